#include "sales/SalesOrderForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/NvFooterInfo.h"
#include "sales/QuotationDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesOrderDM.h"
#include "shell/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using namespace SalesFormText;

namespace {
bool IsAdministrator(TIBDatabase* database, int userID)
{
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(UserLevel, 3) from Users where UserId = ?"), {userID}) == 0;
    });
}
} // namespace

// ------------------------------------------------------------------ shared

TfrmSalesDocumentEntry::TfrmSalesDocumentEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name,
                                               TdmSalesDocument& module)
    : TfrmSalesEntry(owner, database, userID, name), FDocument(module)
{
}

void TfrmSalesDocumentEntry::AddCommonFields(const QList<QPair<QString, QString>>& pages)
{
    chkClosed = new QCheckBox(QStringLiteral("C&losed"), this);
    chkClosed->setObjectName(QStringLiteral("chkClosed"));
    HeaderGrid->addWidget(chkClosed, 2, 3);
    connect(chkClosed, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { SetClosed(checked); });
        ShowDocument();
    });
    InvoiceButton = new QPushButton(QStringLiteral("Invoice"), this);
    InvoiceButton->setObjectName(QStringLiteral("InvoiceButton"));
    popMakeInvoice = new QMenu(InvoiceButton);
    popMakeInvoice->setObjectName(QStringLiteral("popMakeInvoice"));
    for (const auto& [actionName, page] : pages) {
        QAction* a = popMakeInvoice->addAction(actionName);
        a->setObjectName(actionName);
        connect(a, &QAction::triggered, this, [this, page] { RunAction([&] { MakeDocument(page); }); });
    }
    InvoiceButton->setMenu(popMakeInvoice);
    ActionButtons->addWidget(InvoiceButton);
}

void TfrmSalesDocumentEntry::MakeDocument(const QString& page)
{
    if (!SaveForAction())
        return;
    if (!FDocument.HasOpenLine())
        throw Exception(Format(ORDER_ALREADY_CLOSED.Text(), {FDocument.Header().Number}));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().Int1 = FDocument.Header().CustomerID;
    HandOver(registry->Params());
    registry->ShowPage(page);
}

int TfrmSalesDocumentEntry::LineCount() const { return FDocument.LineCount(); }

TfrmSalesEntry::TGridLine TfrmSalesDocumentEntry::GridLine(int i) const
{
    const TSalesDocumentLine& l = FDocument.Line(i);
    TGridLine g;
    g.Cells[ColItem] = l.ItemNo;
    g.Cells[ColDescription] = l.Description;
    g.Cells[ColQuantity] = Amount(l.Quantity);
    g.Cells[ColUnit] = l.ItemUnit;
    g.Cells[ColPrice] = Amount(l.UnitPrice);
    g.Cells[ColDiscount] = l.DiscPC;
    g.Cells[ColTax] = l.TaxCodes;
    g.Cells[ColAmount] = Amount(l.Amount);
    g.Cells[ColDept] = l.DeptNo;
    g.Cells[ColProject] = l.ProjectNo;
    g.Cells[ColTaken] = Amount(l.Taken);
    g.FromOther = l.QuoteID > 0;
    return g;
}

void TfrmSalesDocumentEntry::AppendLine(const QString& itemNo) { FDocument.AppendLine(itemNo); }

void TfrmSalesDocumentEntry::SetCell(int row, int column, const QString& text)
{
    TdmSalesDocument& m = FDocument;
    switch (column) {
    case ColItem:
        if (text.trimmed() != m.Line(row).ItemNo)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_EDIT.Text(), {ITEM.Text()}));
        break;
    case ColDescription: m.SetLineDescription(row, text); break;
    case ColQuantity: m.SetLineQuantity(row, ParseAmount(text)); break;
    case ColUnit: m.SetLineUnit(row, text.trimmed().toUpper()); break;
    case ColPrice: m.SetLinePrice(row, ParseAmount(text)); break;
    case ColDiscount: m.SetLineDiscount(row, text); break;
    case ColTax: m.SetLineTaxCodes(row, text.trimmed().toUpper()); break;
    case ColDept: m.SetLineDeptNo(row, text.trimmed()); break;
    case ColProject: m.SetLineProjectNo(row, text.trimmed()); break;
    default: break;
    }
}

void TfrmSalesDocumentEntry::DeleteLine(int row) { FDocument.DeleteLine(row); }
bool TfrmSalesDocumentEntry::ColumnUsed(int column) const { return column != ColWarehouse; }
int TfrmSalesDocumentEntry::CustomerID() const { return FDocument.Header().CustomerID; }
TDateTime TfrmSalesDocumentEntry::DocumentDate() const { return FDocument.Header().Date; }
void TfrmSalesDocumentEntry::SetDocumentDate(TDateTime date) { FDocument.SetDate(date); }
QString TfrmSalesDocumentEntry::DocumentDescription() const { return FDocument.Header().Description; }
void TfrmSalesDocumentEntry::SetDocumentDescription(const QString& text) { FDocument.SetDescription(text); }
QString& TfrmSalesDocumentEntry::EnteredNumber() { return FDocument.EnteredNumber; }
QString TfrmSalesDocumentEntry::StoredNumber() const { return FDocument.Header().Number; }

TfrmSalesEntry::TTotals TfrmSalesDocumentEntry::Totals() const
{
    const TSalesDocumentHeader& h = FDocument.Header();
    TTotals t;
    t.Subtotal = h.Subtotal;
    t.Discount = h.CashDiscount;
    t.DiscountFormula = h.CashDiscPC;
    t.Freight = h.Freight;
    t.Tax1 = h.Tax1DocAmount;
    t.Tax2 = h.Tax2DocAmount;
    t.Tax1Name = h.Tax1ID > 0 ? h.Tax1Code : QString();
    t.Tax2Name = h.Tax2ID > 0 ? h.Tax2Code : QString();
    t.Total = h.Total;
    t.Inclusive = h.InclusiveTax;
    t.Taxable = h.CustomerIsTaxable;
    return t;
}

void TfrmSalesDocumentEntry::SetInclusive(bool inclusive) { FDocument.SetInclusiveTax(inclusive); }
void TfrmSalesDocumentEntry::SetTaxable(bool taxable) { FDocument.SetCustomerIsTaxable(taxable); }
void TfrmSalesDocumentEntry::SetDiscountFormula(const QString& formula) { FDocument.SetCashDiscPC(formula); }
void TfrmSalesDocumentEntry::SetFreightAmount(Currency amount) { FDocument.SetFreight(amount); }
bool TfrmSalesDocumentEntry::IsModified() const { return FDocument.IsModified(); }
bool TfrmSalesDocumentEntry::IsNewDocument() const { return FDocument.IsNewDocument(); }
int TfrmSalesDocumentEntry::DocumentID() const { return FDocument.Header().ID; }
void TfrmSalesDocumentEntry::SaveDocument() { FDocument.SaveAndCommit(); }
void TfrmSalesDocumentEntry::CancelDocument() { FDocument.Cancel(); }
void TfrmSalesDocumentEntry::OpenDocument(int id) { FDocument.Open(id); }
int TfrmSalesDocumentEntry::TemplateID() const { return FDocument.Header().TemplateID; }
TIBTransaction* TfrmSalesDocumentEntry::WorkTransaction() const { return FDocument.WorkTransaction(); }

void TfrmSalesDocumentEntry::ShowHeaderExtra()
{
    if (chkClosed)
        chkClosed->setChecked(FDocument.Header().Closed);
}

// ------------------------------------------------------------------ sales order

TfrmSalesOrder::TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID)
    : TfrmSalesOrder(owner, database, userID, soID, std::make_unique<TdmSalesOrder>(nullptr, userID, nullptr, database))
{
}

TfrmSalesOrder::TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID,
                               std::unique_ptr<TdmSalesOrder> module)
    : TfrmSalesDocumentEntry(owner, database, userID, QStringLiteral("frmSalesOrder"), *module), FModule(std::move(module))
{
    setObjectName(QStringLiteral("frmSalesOrder"));
    FFooter = std::make_unique<TNvSOFooterInfo>(*FModule);
    AddCommonFields({{QStringLiteral("popDO"), QStringLiteral("TShowPage_DeliveryOrder")},
                     {QStringLiteral("popSalesInvoice"), QStringLiteral("TShowPage_SalesInvoice")}});
    popMakeInvoice->actions().value(0)->setText(QStringLiteral("DO"));
    popMakeInvoice->actions().value(1)->setText(QStringLiteral("Sales Inv."));
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    HeaderGrid->addWidget(label("lblPONo", "PO No."), 3, 2);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("edtPONo"));
    edtPONo->setMaxLength(30);
    HeaderGrid->addWidget(edtPONo, 3, 3);
    HeaderGrid->addWidget(label("lblShipDate", "Ship Date"), 4, 2);
    editShipDate = new TDateEdit(this);
    editShipDate->setObjectName(QStringLiteral("editShipDate"));
    HeaderGrid->addWidget(editShipDate, 4, 3);
    HeaderGrid->addWidget(label("lblDP", "Down Payment"), 3, 0);
    edtDP = new QLineEdit(this);
    edtDP->setObjectName(QStringLiteral("edtDP"));
    edtDP->setAlignment(Qt::AlignRight);
    edtDP->setMaximumWidth(160);
    HeaderGrid->addWidget(edtDP, 3, 1, Qt::AlignLeft);

    TdmSalesOrder& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const auto ask = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes; };
    dm.OnConfirmEditUsed = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.OnConfirmOverLimit = ask;
    dm.OnGetContinueOverDP = ask;
    dm.OnConfirmInclusiveTax = ask;
    dm.OnConfirmSuspendedItems = ask;
    dm.ConnectDatabase();
    dm.OpenOrder(soID);

    connect(edtPONo, &QLineEdit::editingFinished, this, [this] { ApplyField([this] { return ApplyOrderField(edtPONo); }); });
    connect(editShipDate, &QLineEdit::editingFinished, this,
            [this] { ApplyField([this] { return ApplyOrderField(editShipDate); }); });
    connect(edtDP, &QLineEdit::editingFinished, this, [this] { ApplyField([this] { return ApplyOrderField(edtDP); }); });
    BuildWindow();
}

TfrmSalesOrder::~TfrmSalesOrder() = default;

void TfrmSalesOrder::SetCustomer(int customerID) { FModule->SetCustomerID(customerID); }

QString TfrmSalesOrder::ColumnTitle(int column) const
{
    if (column == ColTaken)
        return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.QTYSHIPPED"), QStringLiteral("Qty Shipped"));
    return TfrmSalesEntry::ColumnTitle(column);
}

QString TfrmSalesOrder::FooterText(bool) { return FFooter->GetText(); }

QString TfrmSalesOrder::DocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Order"));
}

QString TfrmSalesOrder::NewDocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Order"));
}

int TfrmSalesOrder::Memorize(const QString& number, const QString& description)
{
    const int id = FModule->Memorize(number, description, IsAdministrator(FDatabase, FUserID));
    FModule->SaveAndCommit();
    return id;
}

// The purchase order number, ship date and down payment as typed; a refused value is shown
// with its message and the field shows the order's own value again.
bool TfrmSalesOrder::ApplyOrderField(QWidget* field)
{
    bool ok = true;
    if (field == edtPONo) {
        if (edtPONo->text() == FModule->PONo())
            return true;
        ok = RunGuarded([&] { FModule->SetPONo(edtPONo->text()); });
        if (!ok)
            edtPONo->setText(FModule->PONo());
    } else if (field == editShipDate) {
        if (editShipDate->IsValidDate() && editShipDate->Date() == FModule->EstShipDate())
            return true;
        ok = RunGuarded([&] {
            CheckTypedDate(editShipDate, true);
            FModule->SetEstShipDate(editShipDate->Date());
        });
        if (!ok) {
            if (FModule->EstShipDate().Value() > 0)
                editShipDate->SetDate(FModule->EstShipDate());
            else
                editShipDate->ClearDate();
        }
    } else if (field == edtDP) {
        ok = RunGuarded([&] {
            const Currency dp = ParseAmount(edtDP->text());
            if (dp != FModule->DP())
                FModule->SetDP(dp);
        });
        if (!ok)
            edtDP->setText(Amount(FModule->DP()));
        LblFooter->setText(FooterText(false));
    }
    return ok;
}

bool TfrmSalesOrder::CommitHeaderExtra()
{
    for (QWidget* field : {static_cast<QWidget*>(edtPONo), static_cast<QWidget*>(editShipDate), static_cast<QWidget*>(edtDP)})
        if (!ApplyOrderField(field))
            return false;
    return true;
}

void TfrmSalesOrder::ShowHeaderExtra()
{
    TfrmSalesDocumentEntry::ShowHeaderExtra();
    edtPONo->setText(FModule->PONo());
    if (FModule->EstShipDate().Value() > 0)
        editShipDate->SetDate(FModule->EstShipDate());
    else
        editShipDate->ClearDate();
    edtDP->setText(Amount(FModule->DP()));
}

void TfrmSalesOrder::SetClosed(bool closed) { FModule->SetClosed(closed); }

void TfrmSalesOrder::HandOver(TParamData& params) const { params.Text2 = FModule->Header().Number; }

void TfrmSalesOrder::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        ApplyPageParams();
        return;
    }
    TfrmSalesDocumentEntry::WndProc(message);
}

// A new order handed a quotation number (with its customer) takes the quotation's open lines;
// one handed a memorized order takes its lines.
void TfrmSalesOrder::ApplyPageParams()
{
    if (!FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        if (FPageCustomerID > 0 && FModule->Header().CustomerID != FPageCustomerID)
            FModule->SetCustomerID(FPageCustomerID);
        if (!QuoteNumber.trimmed().isEmpty())
            FModule->CopyQuotations({IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(QUOTEID), 0) from QUOTATION "
                                                                         "where QUOTENO = ?"),
                                                QuoteNumber)});
        if (MemorizedID > 0)
            FModule->LoadMemorizedTransaction(MemorizedID);
    });
    QuoteNumber.clear();
    MemorizedID = 0;
    ShowDocument();
}

// ------------------------------------------------------------------ quotation

TfrmQuotation::TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID)
    : TfrmQuotation(owner, database, userID, quoteID, std::make_unique<TdmQuotation>(nullptr, userID, nullptr, database))
{
}

TfrmQuotation::TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID,
                             std::unique_ptr<TdmQuotation> module)
    : TfrmSalesDocumentEntry(owner, database, userID, QStringLiteral("frmQuotation"), *module), FModule(std::move(module))
{
    setObjectName(QStringLiteral("frmQuotation"));
    AddCommonFields({{QStringLiteral("popSO"), QStringLiteral("TShowPage_SalesOrder")},
                     {QStringLiteral("popDO"), QStringLiteral("TShowPage_DeliveryOrder")},
                     {QStringLiteral("popSalesInvoice"), QStringLiteral("TShowPage_SalesInvoice")}});
    InvoiceButton->setText(QStringLiteral("Make"));
    popMakeInvoice->actions().value(0)->setText(QStringLiteral("Sales Order"));
    popMakeInvoice->actions().value(1)->setText(QStringLiteral("Delivery Order"));
    popMakeInvoice->actions().value(2)->setText(QStringLiteral("Sales Invoice"));
    TdmQuotation& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const auto ask = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes; };
    dm.OnConfirmEditUsed = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.ConnectDatabase();
    dm.OpenQuotation(quoteID);
    BuildWindow();
}

TfrmQuotation::~TfrmQuotation() = default;

void TfrmQuotation::SetCustomer(int customerID) { FModule->SetCustomerID(customerID); }

QString TfrmQuotation::ColumnTitle(int column) const
{
    if (column == ColTaken)
        return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.QTYORDERED"), QStringLiteral("Qty Ordered"));
    return TfrmSalesEntry::ColumnTitle(column);
}

QString TfrmQuotation::DocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Quotation"));
}

QString TfrmQuotation::NewDocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Quotation"));
}

int TfrmQuotation::Memorize(const QString& number, const QString& description)
{
    const int id = FModule->Memorize(number, description, IsAdministrator(FDatabase, FUserID));
    FModule->SaveAndCommit();
    return id;
}

void TfrmQuotation::SetClosed(bool closed) { FModule->SetClosed(closed); }

void TfrmQuotation::HandOver(TParamData& params) const { params.Text3 = FModule->Header().Number; }
