#include "sales/ARInvoiceForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/NvFooterInfo.h"
#include "sales/NvSettlement.h"
#include "sales/SalesFormText.h"
#include "shell/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <algorithm>

using namespace SalesFormText;

TfrmARInvoice::TfrmARInvoice(QWidget* owner, TIBDatabase* database, int userID, int arInvoiceID, bool deliveryOrder)
    : TfrmSalesEntry(owner, database, userID, deliveryOrder ? QStringLiteral("frmDeliveryOrder") : QStringLiteral("frmARInvoice")),
      FModule(std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, userID, nullptr, database)),
      FDeliveryOrder(deliveryOrder)
{
    FFooter = std::make_unique<TNvARFooterInfo>(*FModule);
    FSettlement = TNvSettlementRegFactory().CreateARSettlement();
    FSettlement->SetUserID(userID);
    FSettlement->OnConfirmAutoFiscalSettlement = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };

    auto* lblWarehouse = new QLabel(QStringLiteral("Warehouse"), this);
    lblWarehouse->setObjectName(QStringLiteral("lblWarehouse"));
    HeaderGrid->addWidget(lblWarehouse, 2, 2);
    cboWarehouse = new QComboBox(this);
    cboWarehouse->setObjectName(QStringLiteral("cboWarehouse"));
    HeaderGrid->addWidget(cboWarehouse, 2, 3);
    auto* lblPONo = new QLabel(QStringLiteral("PO No."), this);
    lblPONo->setObjectName(QStringLiteral("lblPONo"));
    HeaderGrid->addWidget(lblPONo, 3, 2);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("edtPONo"));
    edtPONo->setMaxLength(30);
    HeaderGrid->addWidget(edtPONo, 3, 3);
    if (deliveryOrder) {
        MakeInvoiceButton = new QPushButton(QStringLiteral("Invoice"), this);
        MakeInvoiceButton->setObjectName(QStringLiteral("MakeInvoiceButton"));
        ActionButtons->addWidget(MakeInvoiceButton);
        connect(MakeInvoiceButton, &QPushButton::clicked, this, [this] { RunAction([&] { MakeInvoice(); }); });
    } else {
        btnPay = new QPushButton(QStringLiteral("Sales Receipt"), this);
        btnPay->setObjectName(QStringLiteral("btnPay"));
        ActionButtons->addWidget(btnPay);
        connect(btnPay, &QPushButton::clicked, this, [this] { RunAction([&] { PayInvoice(); }); });
    }

    btnSelectData = new QPushButton(QStringLiteral("Select"), this);
    btnSelectData->setObjectName(QStringLiteral("btnSelectData"));
    PopSelectData = new QMenu(btnSelectData);
    PopSelectData->setObjectName(QStringLiteral("PopSelectData"));
    const auto selectItem = [this](const char* name, const char* text, char kind) {
        QAction* a = PopSelectData->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, kind] { RunAction([&] { SelectDocuments(kind); }); });
    };
    selectItem("mnuSelectQuote", "Select Quote", 'Q');
    selectItem("mnuSelectSO", "Select SO", 'S');
    if (!deliveryOrder) {
        selectItem("mnuSelectDO", "Select DO", 'D');
        selectItem("SelectDP1", "Select DP", 'P');
    }
    btnSelectData->setMenu(PopSelectData);
    ActionButtons->insertWidget(0, btnSelectData);

    TdmARInvoice& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const auto ask = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmOverLimit = ask;
    dm.OnGetContinueOverDP = ask;
    dm.OnGetContinueTaxNoIsSame = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.ConnectDatabase();
    dm.OpenInvoice(arInvoiceID);

    cboWarehouse->addItem(QString(), 0);
    ReadCompany(database, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"), {});
        for (; !q.Eof(); q.Next())
            cboWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        return 0;
    });
    connect(cboWarehouse, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetWarehouseID(cboWarehouse->currentData().toInt()); });
        ShowDocument();
    });
    connect(edtPONo, &QLineEdit::editingFinished, this, [this] { ApplyField([this] { return ApplyPONo(); }); });

    if (!deliveryOrder) {
        dbgDPUsed = new QTableWidget(0, DPColCount, this);
        dbgDPUsed->setObjectName(QStringLiteral("dbgDPUsed"));
        dbgDPUsed->horizontalHeader()->setStretchLastSection(true);
        dbgDPUsed->setColumnWidth(DPDescription, 260);
        dbgDPUsed->installEventFilter(this);
        connect(dbgDPUsed, &QTableWidget::cellChanged, this, [this](int r, int c) { DPCellChanged(r, c); });
    }
    auto* lblTerms = new QLabel(QStringLiteral("Terms"), this);
    lblTerms->setObjectName(QStringLiteral("lblTerms"));
    HeaderGrid->addWidget(lblTerms, 3, 0);
    cboTerms = new QComboBox(this);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    cboTerms->setMinimumWidth(160);
    HeaderGrid->addWidget(cboTerms, 3, 1, Qt::AlignLeft);
    cboTerms->addItem(QString(), 0);
    ReadCompany(database, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"), {});
        for (; !q.Eof(); q.Next())
            cboTerms->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        return 0;
    });
    cboTerms->installEventFilter(this);
    connect(cboTerms, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetTermsID(cboTerms->currentData().toInt()); });
        ShowDocument();
    });
    if (!deliveryOrder) {
        lblFreightAccount = new QLabel(QStringLiteral("Freight Account"), this);
        lblFreightAccount->setObjectName(QStringLiteral("lblFreightAccount"));
        cboFreightAccount = new QComboBox(this);
        cboFreightAccount->setObjectName(QStringLiteral("cboFreightAccount"));
        cboFreightAccount->setMinimumWidth(220);
        cboFreightAccount->addItem(QString(), QString());
        // Leaf accounts of the home currency that may carry freight, the one the invoice holds
        // even when it is suspended since.
        ReadCompany(database, [&](TIBSQL& q) {
            ExecSQLValues(q,
                          QStringLiteral("select a.GLACCOUNT, a.ACCOUNTNAME from GLACCNT a where a.ACCOUNTTYPE not in (7, 8, 13) "
                                         "and (coalesce(a.SUSPENDED, 0) = 0 or a.GLACCOUNT = ?) and not exists (select 1 from "
                                         "GLACCNT c where c.PARENTACCOUNT = a.GLACCOUNT) and (a.CURRENCYID is null or "
                                         "a.CURRENCYID = (select first 1 DEFAULTCURRENCYID from COMPANY)) order by a.ACCOUNTNAME"),
                          {FModule->Header().FreightAccount});
            for (; !q.Eof(); q.Next())
                cboFreightAccount->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(0).AsString(),
                                           q.Fields(0).AsString());
            return 0;
        });
        cboFreightAccount->installEventFilter(this);
        FreightExtra->addWidget(lblFreightAccount);
        FreightExtra->addWidget(cboFreightAccount);
        connect(cboFreightAccount, &QComboBox::activated, this, [this](int) {
            RunGuarded([&] { FModule->SetFreight(FModule->Header().Freight, cboFreightAccount->currentData().toString()); });
            ShowDocument();
        });
    }
    BuildWindow();
    if (dbgDPUsed) {
        PageControl1->addTab(dbgDPUsed, LanguageForm1->LanguageText(QStringLiteral("tsDPUsed"), QStringLiteral("Use DP")));
        ShowDPUses();
    }
    setWindowTitle(IsNewDocument() ? NewDocumentCaption() : DocumentCaption());
}

TfrmARInvoice::~TfrmARInvoice() = default;

int TfrmARInvoice::LineCount() const { return FModule->LineCount(); }

TfrmSalesEntry::TGridLine TfrmARInvoice::GridLine(int i) const
{
    const TARInvoiceLine& l = FModule->Line(i);
    TGridLine g;
    g.Cells[ColItem] = l.ItemNo;
    g.Cells[ColDescription] = l.Description;
    g.Cells[ColQuantity] = Amount(l.Quantity);
    g.Cells[ColUnit] = l.ItemUnit;
    g.Cells[ColPrice] = Amount(l.BrutoUnitPrice);
    g.Cells[ColDiscount] = l.ItemDiscPC;
    g.Cells[ColTax] = l.TaxCodes;
    g.Cells[ColAmount] = Amount(l.ExtAmount);
    g.Cells[ColWarehouse] = l.WarehouseID > 0 ? WarehouseName(l.WarehouseID) : QString();
    g.Cells[ColDept] = CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID);
    g.FromOther = l.DOID > 0 || l.SOID > 0 || l.QuoteID > 0;
    return g;
}

void TfrmARInvoice::AppendLine(const QString& itemNo) { FModule->AppendLine(itemNo); }

void TfrmARInvoice::SetCell(int row, int column, const QString& text)
{
    TdmARInvoice& m = *FModule;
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
    case ColWarehouse: m.SetLineWarehouseID(row, WarehouseID(text)); break;
    case ColDept: {
        const QString code = text.trimmed();
        int id = 0;
        if (!code.isEmpty()) {
            id = IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(DEPTID), 0) from DEPARTMENT where DEPTNO = ?"), code);
            if (id <= 0)
                throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {code}));
        }
        m.SetLineDeptID(row, id);
        break;
    }
    default: break;
    }
}

void TfrmARInvoice::DeleteLine(int row) { FModule->DeleteLine(row); }

bool TfrmARInvoice::ColumnUsed(int column) const { return column != ColProject && column != ColTaken; }

int TfrmARInvoice::CustomerID() const { return FModule->Header().CustomerID; }
void TfrmARInvoice::SetCustomer(int customerID) { FModule->SetCustomerID(customerID); }
TDateTime TfrmARInvoice::DocumentDate() const { return FModule->Header().InvoiceDate; }
void TfrmARInvoice::SetDocumentDate(TDateTime date) { FModule->SetInvoiceDate(date); }
QString TfrmARInvoice::DocumentDescription() const { return FModule->Header().Description; }
void TfrmARInvoice::SetDocumentDescription(const QString& text) { FModule->SetDescription(text); }
QString& TfrmARInvoice::EnteredNumber() { return FModule->EnteredInvoiceNo; }
QString TfrmARInvoice::StoredNumber() const { return FModule->Header().InvoiceNo; }

TfrmSalesEntry::TTotals TfrmARInvoice::Totals() const
{
    const TARInvoiceHeader& h = FModule->Header();
    TTotals t;
    t.Subtotal = h.Subtotal;
    t.Discount = h.CashDiscount;
    t.DiscountFormula = h.CashDiscPC;
    t.Freight = h.Freight;
    t.Tax1 = h.Tax1DocAmount;
    t.Tax2 = h.Tax2DocAmount;
    t.Tax1Name = h.Tax1ID > 0 ? h.Tax1Code : QString();
    t.Tax2Name = h.Tax2ID > 0 ? h.Tax2Code : QString();
    t.Total = h.InvoiceAmount;
    t.Inclusive = h.InclusiveTax;
    t.Taxable = h.CustomerIsTaxable;
    return t;
}

void TfrmARInvoice::SetInclusive(bool inclusive) { FModule->SetInclusiveTax(inclusive); }
void TfrmARInvoice::SetTaxable(bool taxable) { FModule->SetCustomerIsTaxable(taxable); }
void TfrmARInvoice::SetDiscountFormula(const QString& formula) { FModule->SetCashDiscPC(formula); }
void TfrmARInvoice::SetFreightAmount(Currency amount) { FModule->SetFreight(amount, FModule->Header().FreightAccount); }
bool TfrmARInvoice::IsModified() const { return FModule->IsModified(); }
bool TfrmARInvoice::IsNewDocument() const { return FModule->IsNewDocument(); }
int TfrmARInvoice::DocumentID() const { return FModule->Header().ARInvoiceID; }
void TfrmARInvoice::SaveDocument() { FModule->SaveAndCommit(); }
void TfrmARInvoice::CancelDocument() { FModule->Cancel(); }
void TfrmARInvoice::OpenDocument(int id) { FModule->OpenInvoice(id); }
int TfrmARInvoice::TemplateID() const { return FModule->Header().TemplateID; }
TIBTransaction* TfrmARInvoice::WorkTransaction() const { return FModule->WorkTransaction(); }

QString TfrmARInvoice::FooterText(bool reload) { return FFooter->FooterText(reload); }

QString TfrmARInvoice::DocumentCaption() const
{
    return FDeliveryOrder ? LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Delivery Order"))
                          : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Invoice"));
}

QString TfrmARInvoice::NewDocumentCaption() const
{
    return FDeliveryOrder ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Delivery Order"))
                          : LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Invoice"));
}

int TfrmARInvoice::Memorize(const QString& number, const QString& description)
{
    const bool administrator = ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(UserLevel, 3) from Users where UserId = ?"), {FUserID}) == 0;
    });
    const int id = FModule->MemorizeInvoice(number, description, administrator);
    FModule->SaveAndCommit();
    return id;
}

// Printing on paper needs the print right of the kind: delivery orders their create or edit
// right, invoices the invoice print right.
void TfrmARInvoice::CheckPrintRight() const
{
    const bool allowed = ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select coalesce(USERLEVEL, 3), coalesce(DOC, 0), coalesce(DOE, 0), "
                                        "coalesce(PRINTSALESINVOICE, 0) from USERS where USERID = ?"),
                      {FUserID});
        if (q.Eof())
            return false;
        if (q.Fields(0).AsInteger() == 0)
            return true;
        return FDeliveryOrder ? q.Fields(1).AsInteger() == 1 || q.Fields(2).AsInteger() == 1 : q.Fields(3).AsInteger() == 1;
    });
    if (!allowed)
        throw Exception(ProjectResourceString::strMsg.Text());
}

void TfrmARInvoice::Printed()
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("update ARINV set PRINTED = 1 where ARINVOICEID = ? and coalesce(PRINTED, 0) = 0"),
                  {FModule->Header().ARInvoiceID});
    q.Close();
    FModule->SaveAndCommit();
}

bool TfrmARInvoice::ApplyPONo()
{
    if (edtPONo->text() == FModule->Header().PurchaseOrderNo)
        return true;
    const bool ok = RunGuarded([&] { FModule->SetPurchaseOrderNo(edtPONo->text()); });
    if (!ok)
        edtPONo->setText(FModule->Header().PurchaseOrderNo);
    return ok;
}

bool TfrmARInvoice::CommitHeaderExtra() { return ApplyPONo(); }

void TfrmARInvoice::ShowHeaderExtra()
{
    cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(FModule->Header().WarehouseID)));
    edtPONo->setText(FModule->Header().PurchaseOrderNo);
    cboTerms->setCurrentIndex(std::max(0, cboTerms->findData(FModule->Header().TermsID)));
    if (cboFreightAccount) {
        const QString account = FModule->Header().FreightAccount;
        int index = cboFreightAccount->findData(account);
        if (index < 0 && !account.isEmpty()) {
            cboFreightAccount->addItem(account, account);
            index = cboFreightAccount->count() - 1;
        }
        cboFreightAccount->setCurrentIndex(std::max(0, index));
        const bool shown = FModule->Header().Freight.Raw() != 0 || !account.isEmpty();
        lblFreightAccount->setVisible(shown);
        cboFreightAccount->setVisible(shown);
    }
    if (dbgDPUsed)
        ShowDPUses();
}

void TfrmARInvoice::ShowDPUses()
{
    FFillingDP = true;
    const char* const titles[DPColCount][2] = {{"ITEMOVDESC", "Description"}, {"TAXCODES", "Tax"},
                                               {"BRUTOUNITPRICE", "Total DP"},  {"INVOICENO", "Invoice No"},
                                               {"SONO", "SO No"},               {"sInclusiveTax", "Inclusive Tax"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("dbgDPUsed.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    dbgDPUsed->setHorizontalHeaderLabels(headers);
    dbgDPUsed->setRowCount(FModule->DPUseCount());
    Currency total;
    for (int i = 0; i < FModule->DPUseCount(); ++i) {
        const TARInvoiceDPUse& d = FModule->DPUse(i);
        total += d.BrutoUnitPrice;
        const QString texts[DPColCount] = {d.Description, d.TaxCodes, Amount(d.BrutoUnitPrice), d.InvoiceNo,
                                           d.SOID > 0 ? ReadCompany(FDatabase, [&](TIBSQL& q) {
                                               return SelectText(q, QStringLiteral("select SONO from SO where SOID = ?"), {d.SOID});
                                           })
                                                      : QString(),
                                           QString()};
        for (int c = 0; c < DPColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c != DPTotal)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == DPInclusive)
                item->setCheckState(d.InclusiveTax ? Qt::Checked : Qt::Unchecked);
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgDPUsed->setItem(i, c, item);
        }
    }
    PageControl1->setTabText(1, LanguageForm1->LanguageText(QStringLiteral("tsDPUsed"), QStringLiteral("Use DP")) +
                                    (FModule->DPUseCount() > 0 ? QStringLiteral(" (") + Amount(total) + QLatin1Char(')') : QString()));
    FFillingDP = false;
}

void TfrmARInvoice::DPCellChanged(int row, int column)
{
    if (FFillingDP || column != DPTotal || row >= FModule->DPUseCount())
        return;
    QTableWidgetItem* item = dbgDPUsed->item(row, column);
    if (!RunGuarded([&] { FModule->SetDPUseAmount(row, ParseAmount(item ? item->text() : QString())); }))
        CellRefused();
    QMetaObject::invokeMethod(this, [this] { ShowDocument(); }, Qt::QueuedConnection);
}

void TfrmARInvoice::SelectDocuments(char kind)
{
    const TARInvoiceHeader& h = FModule->Header();
    if (h.CustomerID <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {CUSTOMER.Text()}));
    struct TKind {
        char Kind;
        const TResString* Caption;
        const char* List;     // number and description of the customer's documents
        const char* IDOf;     // the ID of a number
    };
    static const TKind kinds[] = {
        {'Q', &QUOTATION,
         "select QUOTENO, DESCRIPTION from QUOTATION where CUSTOMERID = ? and coalesce(CLOSED, 0) = 0 order by QUOTENO",
         "select coalesce(max(QUOTEID), 0) from QUOTATION where QUOTENO = ?"},
        {'S', &SALES_ORDER, "select SONO, DESCRIPTION from SO where CUSTOMERID = ? and coalesce(CLOSED, 0) = 0 order by SONO",
         "select coalesce(max(SOID), 0) from SO where SONO = ?"},
        {'D', &DELIVERY_ORDER,
         "select a.INVOICENO, a.DESCRIPTION from ARINV a where a.CUSTOMERID = ? and a.DELIVERYORDER = 1 and exists (select 1 "
         "from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID and coalesce(d.SISTATQTY, 0) < d.QUANTITY) order by a.INVOICENO",
         "select coalesce(max(ARINVOICEID), 0) from ARINV where INVOICENO = ? and DELIVERYORDER = 1"},
        {'P', &DOWN_PAYMENT,
         "select INVOICENO, DESCRIPTION from ARINV where CUSTOMERID = ? and coalesce(DELIVERYORDER, 0) = 0 and "
         "GETFROMOTHER = 2 order by INVOICENO",
         "select coalesce(max(ARINVOICEID), 0) from ARINV where INVOICENO = ? and coalesce(DELIVERYORDER, 0) = 0"},
    };
    const TKind* k = std::find_if(std::begin(kinds), std::end(kinds), [&](const TKind& x) { return x.Kind == kind; });
    if (k == std::end(kinds))
        return;
    const QList<QStringList> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QStringList> r;
        ExecSQLValues(q, QString::fromLatin1(k->List), {h.CustomerID});
        for (; !q.Eof(); q.Next())
            if (!(kind == 'P' && q.Fields(0).AsString() == h.InvoiceNo))
                r << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString()};
        return r;
    });
    TfrmChooseInvoice choose(this, k->Caption->Text(), rows);
    if (choose.ShowModal() != mrOk)
        return;
    std::vector<int> ids;
    for (const QString& number : choose.Chosen())
        if (const int id = IDOfNumber(FDatabase, QString::fromLatin1(k->IDOf), number); id > 0)
            ids.push_back(id);
    if (ids.empty())
        return;
    RunGuarded([&] {
        switch (kind) {
        case 'Q':
            for (int id : ids)
                FModule->CopyQuotation(id);
            break;
        case 'S':
            for (int id : ids)
                FModule->CopySalesOrder(id);
            break;
        case 'D':
            for (int id : ids)
                FModule->CopyDeliveryOrder(id);
            break;
        default: FModule->UseDPInvoices(ids); break;
        }
    });
    ShowDocument();
    DBGrid1->setCurrentCell(0, ColItem);
}

void TfrmARInvoice::EnterSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->LineCount())
        return;
    const TARInvoiceLine& l = FModule->Line(row);
    // Delivered goods left with their numbers on the delivery order.
    if (l.ItemNo.isEmpty() || !l.ManageSN || l.DOID > 0 || l.ItemType != 0)
        return;
    const QString itemNo = l.ItemNo;
    QStringList held;
    for (const TARInvoiceSerial& s : l.Serials)
        held << s.SerialNumber;
    const QList<QStringList> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QStringList> r;
        ExecSQLValues(q, QStringLiteral("select SERIALNUMBER from SERIALNUMBERS where ITEMNO = ? order by SERIALNUMBER"), {itemNo});
        for (; !q.Eof(); q.Next())
            r << QStringList{q.Fields(0).AsString()};
        return r;
    });
    TfrmChooseInvoice choose(this, Format(SERIAL_NUMBERS.Text(), {itemNo}), rows);
    for (int i = 0; i < choose.lstInvoices->count(); ++i) {
        QListWidgetItem* item = choose.lstInvoices->item(i);
        item->setCheckState(held.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    if (choose.ShowModal() != mrOk)
        return;
    std::vector<TARInvoiceSerial> numbers;
    for (const QString& number : choose.Chosen())
        numbers.push_back({0, number, Currency(1)});
    RunGuarded([&] { FModule->SetLineSerialNumbers(row, numbers); });
    ShowDocument();
}

bool TfrmARInvoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && IsCtrlKey(static_cast<QKeyEvent*>(event), Qt::Key_O))
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { EnterSerialNumbers(DBGrid1->currentRow()); });
    if (dbgDPUsed && watched == dbgDPUsed && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete)) {
            return RunOncePerPress(key, [this] {
                const int row = dbgDPUsed->currentRow();
                if (row < 0 || row >= FModule->DPUseCount())
                    return;
                RunGuarded([&] { FModule->DeleteDPUse(row); });
                ShowDocument();
            });
        }
    }
    // Delete on the terms or the freight account leaves the invoice without them.
    if (watched == cboTerms && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            if (FModule->Header().TermsID > 0)
                RunGuarded([&] { FModule->SetTermsID(0); });
            ShowDocument();
            return true;
        }
    }
    if (cboFreightAccount && watched == cboFreightAccount && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            if (!FModule->Header().FreightAccount.isEmpty())
                RunGuarded([&] { FModule->SetFreight(FModule->Header().Freight, QString()); });
            ShowDocument();
            return true;
        }
    }
    return TfrmSalesEntry::eventFilter(watched, event);
}

void TfrmARInvoice::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        ApplyPageParams();
        return;
    }
    TfrmSalesEntry::WndProc(message);
}

// A new document handed a customer and a delivery order, sales order or quotation number by
// its page takes that document's lines.
void TfrmARInvoice::ApplyPageParams()
{
    if (!FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        if (FPageCustomerID > 0 && FModule->Header().CustomerID != FPageCustomerID)
            FModule->SetCustomerID(FPageCustomerID);
        if (!DONumber.trimmed().isEmpty())
            FModule->CopyDeliveryOrder(IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(ARINVOICEID), 0) from ARINV where "
                                                                "INVOICENO = ? and DELIVERYORDER = 1"),
                                                  DONumber));
        if (!SONumber.trimmed().isEmpty())
            FModule->CopySalesOrder(IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(SOID), 0) from SO where SONO = ?"), SONumber));
        if (!QuoteNumber.trimmed().isEmpty())
            FModule->CopyQuotation(
                IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(QUOTEID), 0) from QUOTATION where QUOTENO = ?"), QuoteNumber));
    });
    DONumber.clear();
    SONumber.clear();
    QuoteNumber.clear();
    ShowDocument();
}

void TfrmARInvoice::PayInvoice()
{
    if (FDeliveryOrder || !SaveForAction())
        return;
    const TARInvoiceHeader& h = FModule->Header();
    FSettlement->SetTransaction(FModule->WorkTransaction());
    FSettlement->SetInvoiceID(h.ARInvoiceID);
    FSettlement->SetPersonID(h.CustomerID);
    FSettlement->SetRate(h.Rate);
    FSettlement->SetFiscalRate(h.FiscalRate);
    FSettlement->LoadSummary();
    if (!FSettlement->HasOwing())
        throw Exception(NO_INVOICE_OWING.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(QStringLiteral("-2"));
    registry->Params().Int1 = h.CustomerID;
    registry->Params().Int2 = h.ARInvoiceID;
    registry->ShowPage(QStringLiteral("TShowPage_CustReceipt"));
}

void TfrmARInvoice::MakeInvoice()
{
    if (!FDeliveryOrder || !SaveForAction())
        return;
    const TARInvoiceHeader& h = FModule->Header();
    const bool open = ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectExists(q, QStringLiteral("select ARINVOICEID from ARINVDET where ARINVOICEID = ? and "
                                              "coalesce(SISTATQTY, 0) < QUANTITY"),
                            {h.ARInvoiceID});
    });
    if (!open)
        throw Exception(Format(DO_ALREADY_INVOICED.Text(), {h.InvoiceNo}));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().Int1 = h.CustomerID;
    registry->Params().Text1 = h.InvoiceNo;
    registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
}
