/*
 * Runs the entry windows of sales orders and quotations over a shared base that turns edits of the
 * grid and header into calls on a TdmSalesDocument and reads the values back for showing. The
 * module holds the document; after an edit the widgets are filled from it again, so a refused
 * value gives way to the stored one. A constructor makes the fields, hooks the module's questions
 * to dialogs, connects and opens the document, and then builds the window. Commands that make a
 * further document save this one first and pass its customer and number through the page
 * registry's parameters.
 */
#include "sales/SalesOrderForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/AnchestorForm.h"
#include "ui/ChooseForm.h"
#include "ui/QuoteHistoryForm.h"
#include "ui/SOHistoryForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/NvFooterInfo.h"
#include "sales/QuotationDM.h"
#include "sales/SalesFormText.h"
#include "setup/SetupText.h"
#include "sales/SalesOrderDM.h"
#include "ui/ShowPage.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>

#include <algorithm>
#include <cstring>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace SalesFormText;

namespace {
// Level 0 counts as administrator. A null UserLevel is read as 3, so a user whose level was left
// empty does not pass for one. Both Memorize methods hand the answer to their module, which
// assigns the memorized transaction to a clerk who is not an administrator.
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
    // The department warning of a save: yes goes on, no stops the save at the lines.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    // FDocument refers to the module that the derived window owns as FModule. Members of the
    // derived class are destroyed before this base part, so nothing that runs in the base
    // destructors may use FDocument. The handlers set below capture this window and use its
    // widgets, so the module must not call them once the window is gone.
    FDocument.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    FDocument.OnSetFocusComponent = departmentWarning.Focus;
    FDocument.OnFocusDiscount = [this] {
        if (edtDiskon->isVisible() && edtDiskon->isEnabled())
            edtDiskon->setFocus();
    };
    // The grid's current row is -1 while no cell is current; it is raised to 0 so that the cursor
    // lands on the item cell of the first row instead of nowhere.
    FDocument.OnSetFocusDBGrid = [this](const QString&) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColItem);
    };
    // A department or project number its check refuses opens its search list with the number.
    FDocument.OnSearchLineCode = [this](int line, int tag, const QString& typed) {
        // Tag 1 means the department column; another tag is taken as the project column.
        SearchCellLater(line, tag == 1 ? ColDept : ColProject, typed);
    };
    // The unit of a line changed in the unit column converts its price.
    FDocument.OnCheckSelectedField = [this](const QString& field, bool& same) {
        // SetCell notes the column it is changing in FCellColumn; outside SetCell the grid's
        // current column is used. The answer is true when the reported field belongs to that
        // column. Typing into the unit column gives ITEMUNIT with ColUnit, so true; ITEMUNIT
        // reported while an item number is being entered comes with ColItem, so false, and the
        // unit does not count as changed by the clerk.
        const int column = FCellColumn >= 0 ? FCellColumn : DBGrid1->currentColumn();
        same = (field == QLatin1String("ITEMUNIT") && column == ColUnit) ||
               (field == QLatin1String("ITEMNO") && column == ColItem);
    };
}

// Each entry holds the object name of a menu action, its caption and the page it opens. The list
// must not be empty: the first entry gives the button its caption and is ticked as the default
// through its action pointer, which would be null without entries. The page travels in the
// action's data and comes back to MakeDocument when the clerk chooses.
void TfrmSalesDocumentEntry::AddCommonFields(const QList<std::array<QString, 3>>& pages)
{
    chkClosed = new QCheckBox(QStringLiteral("C&losed"), this);
    chkClosed->setObjectName(QStringLiteral("chkClosed"));
    HeaderChecks->addWidget(chkClosed);
    connect(chkClosed, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] {
            // The flag tells CheckOrderLocked that the change comes from the Closed box, since
            // that is how a closed order may be opened again. The former value is put back on both
            // ways out. Were it left set after a refused change, later edits of a closed order
            // would pass the lock.
            const bool before = FClosingByBox;
            FClosingByBox = true;
            try {
                SetClosed(checked);
            } catch (...) {
                FClosingByBox = before;
                throw;
            }
            FClosingByBox = before;
        });
        // Runs whether or not the change was accepted. Qt flips the tick before it emits clicked,
        // so after a refusal the box would otherwise disagree with the document's Closed flag.
        ShowDocument();
    });
    InvoiceButton = new QPushButton(pages.value(0)[1], this);
    InvoiceButton->setObjectName(QStringLiteral("InvoiceButton"));
    popMakeInvoice = new QMenu(InvoiceButton);
    popMakeInvoice->setObjectName(QStringLiteral("popMakeInvoice"));
    for (const auto& [actionName, caption, page] : pages) {
        QAction* a = popMakeInvoice->addAction(caption);
        a->setObjectName(actionName);
        a->setCheckable(true);
        a->setData(page);
    }
    popMakeInvoice->actions().value(0)->setChecked(true);
    AddChoiceButton(InvoiceButton, popMakeInvoice, ActionButtons, "btnMakeMenu",
                    [this](QAction* chosen) { MakeDocument(chosen->data().toString()); });
}

// Saves first and then looks for an open line, so the document stays saved even when the command
// ends with the message that it is closed. The parameters are cleared before they are filled,
// otherwise values left by an earlier page would travel along. For order "SO-12" of customer 7 the
// page gets Int1 = 7 and Text2 = "SO-12" from the order's HandOver; a quotation puts its number in
// Text3 instead.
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
    g.Price = l.UnitPrice;
    g.Amount = l.Amount;
    g.Cells[ColDept] = l.DeptNo;
    g.Cells[ColProject] = l.ProjectNo;
    g.Cells[ColTaken] = Amount(l.Taken);
    // The ten reserved texts are addressed by offset, so their columns must stay consecutive from
    // ColReserved1 on; k = 9 lands nine columns after it.
    for (int k = 0; k < 10; ++k)
        g.Cells[ColReserved1 + k] = l.Reserved[k];
    // The line keeps the quotation's ID while the grid shows its number, so it is looked up here.
    // An ID of 0 or less means that the line came from no quotation, the same rule by which
    // MayChangeLineItem lets the item be replaced.
    g.Cells[ColQuoteNo] = CodeOfID(FDatabase, "QUOTATION", "QUOTENO", "QUOTEID", l.QuoteID);
    g.FromOther = l.QuoteID > 0;
    g.HasItem = !l.ItemNo.isEmpty();
    g.Closed = l.Closed;
    return g;
}

// A line nothing was shipped or ordered of, and not taken from a quotation, may take another item.
bool TfrmSalesDocumentEntry::MayChangeLineItem(int row) const
{
    if (row < 0 || row >= FDocument.LineCount())
        return false;
    const TSalesDocumentLine& l = FDocument.Line(row);
    return l.Taken.Raw() == 0 && l.QuoteID <= 0;
}

void TfrmSalesDocumentEntry::AppendLine(const QString& itemNo) { FDocument.AppendLine(itemNo); }
void TfrmSalesDocumentEntry::ValueWithoutItem() { TdmSalesDocument::CheckItemEntered(QString()); }

void TfrmSalesDocumentEntry::SetCell(int row, int column, const QString& text)
{
    TdmSalesDocument& m = FDocument;
    const int before = FCellColumn;
    // Two module handlers read this column while the setter below runs: the one for
    // OnCheckSelectedField and CheckOrderLocked. The destructor of the small struct puts the
    // former value back, also when the setter raises; a column left behind would be taken for the
    // one being edited in later changes. Saving the former value instead of writing -1 keeps a
    // SetCell that runs inside another one correct.
    FCellColumn = column;
    struct TRestore {
        int& Column;
        int Value;
        ~TRestore() { Column = Value; }
    } restore{FCellColumn, before};
    switch (column) {
    case ColItem:
        m.SetLineItem(row, text);
        break;
    // Blanks and zero differ here: "" or "  " passes nullopt, while "0" passes a price of zero.
    case ColPrice:
        // A price left empty is no price: the document says whether it takes one.
        m.SetLinePrice(row, text.trimmed().isEmpty() ? std::nullopt : std::optional<Currency>(ParseAmount(text)));
        break;
    default:
        SoldLineCellFields(m)
            .Trimmed(ColDept, [&m](int l, const QString& t) { m.SetLineDeptNo(l, t); })
            .Trimmed(ColProject, [&m](int l, const QString& t) { m.SetLineProjectNo(l, t); })
            .Take(row, column, text);
        break;
    }
}

// No line of a closed document is deleted (what later documents took of a line keeps it too).
void TfrmSalesDocumentEntry::DeleteLine(int row)
{
    if (FDocument.Header().Closed)
        throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {ProjectResourceString::STR_THIS_ITEM.Text()}));
    FDocument.DeleteLine(row);
}

bool TfrmSalesDocumentEntry::LineCarriesOthers(int row) const
{
    return row >= 0 && row < FDocument.LineCount() && FDocument.Line(row).ItemType == 3;
}

bool TfrmSalesDocumentEntry::ColumnUsed(int column) const
{
    // Columns are ruled out by name, so a column newly added to the shared grid counts as used by
    // orders and quotations until it is listed here.
    return column != ColWarehouse && column != ColSN && column != ColSONo && column != ColDONo && column != ColInvoiceNo &&
           column != ColWarrantyDate && column != ColQtyControl;
}

// What later documents took, the Closed flags and the quotations a line came from show once the
// document is stored.
bool TfrmSalesDocumentEntry::ColumnShown(int column) const
{
    if (column == ColTaken || column == ColClosed || column == ColQuoteNo)
        return !FDocument.IsNewDocument();
    return TfrmSalesEntry::ColumnShown(column);
}

int TfrmSalesDocumentEntry::CustomerID() const { return FDocument.Header().CustomerID; }
int TfrmSalesDocumentEntry::DocumentCurrencyID() const { return FDocument.Header().CurrencyID; }

// A customer of a foreign currency: its rate is asked for.
void TfrmSalesDocumentEntry::SetCustomer(int customerID)
{
    // The customer goes first because the currency, and with it the question for a rate, follows
    // from the customer. ApplyCustomer is the step the derived windows replace; code that must not
    // raise the question sets the customer on the module directly, as ApplyPageParams does.
    ApplyCustomer(customerID);
    AskRateLater();
}

void TfrmSalesDocumentEntry::ApplyCustomer(int customerID) { FDocument.SetCustomerID(customerID); }

// Gives 0 as long as there is no customer, whatever currency the header holds. The order window
// also decides by this value whether its rate field is shown.
int TfrmSalesDocumentEntry::RateCurrency() const
{
    return FDocument.Header().CustomerID > 0 ? FDocument.Header().CurrencyID : 0;
}

Currency TfrmSalesDocumentEntry::DocumentRate() const { return FDocument.Header().Rate; }
void TfrmSalesDocumentEntry::SetDocumentRate(Currency rate) { FDocument.SetRate(rate); }

TDateTime TfrmSalesDocumentEntry::DocumentDate() const { return FDocument.Header().Date; }
void TfrmSalesDocumentEntry::SetDocumentDate(TDateTime date) { FDocument.SetDate(date); }
QString TfrmSalesDocumentEntry::DocumentDescription() const { return FDocument.Header().Description; }
void TfrmSalesDocumentEntry::SetDocumentDescription(const QString& text) { FDocument.SetDescription(text); }
// Hands out a reference, so what the caller assigns is written straight into the module as the
// typed number. The number the document's header holds comes from StoredNumber.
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
    // A tax the document does not show gets an empty name, and its caption is then not looked up.
    // The amounts are filled in either case, so whoever draws the totals has to go by the name and
    // not by the amount.
    t.Tax1Name = FDocument.TaxShown(1) ? h.Tax1Code : QString();
    t.Tax2Name = FDocument.TaxShown(2) ? h.Tax2Code : QString();
    if (!t.Tax1Name.isEmpty())
        t.Tax1Caption = TaxLineCaption(h.Tax1ID);
    if (!t.Tax2Name.isEmpty())
        t.Tax2Caption = TaxLineCaption(h.Tax2ID);
    t.Total = h.Total;
    t.Inclusive = h.InclusiveTax;
    t.Taxable = h.CustomerIsTaxable;
    return t;
}

void TfrmSalesDocumentEntry::SetInclusive(bool inclusive) { FDocument.SetInclusiveTax(inclusive); }
void TfrmSalesDocumentEntry::SetTaxable(bool taxable) { FDocument.SetCustomerIsTaxable(taxable); }
void TfrmSalesDocumentEntry::SetDiscountFormula(const QString& formula) { FDocument.SetCashDiscPC(formula); }
void TfrmSalesDocumentEntry::SetDiscountAmount(Currency amount) { FDocument.SetCashDiscount(amount); }
void TfrmSalesDocumentEntry::SetFreightAmount(Currency amount) { FDocument.SetFreight(amount); }
bool TfrmSalesDocumentEntry::IsModified() const { return FDocument.IsModified(); }
bool TfrmSalesDocumentEntry::IsNewDocument() const { return FDocument.IsNewDocument(); }
int TfrmSalesDocumentEntry::DocumentID() const { return FDocument.Header().ID; }
// The customer is checked before the number, and each check moves the focus to its field before
// raising, so the clerk lands where the value is missing. The number is taken from the edit
// itself, which catches a field just emptied. A new document with no change and no line skips both
// checks, so closing an untouched window does not ask for a customer; the module's save is called
// in that case too.
void TfrmSalesDocumentEntry::SaveDocument()
{
    // A new document nothing was typed into has nothing to store.
    if (!(FDocument.IsNewDocument() && !FDocument.IsModified() && FDocument.LineCount() == 0)) {
        if (FDocument.Header().CustomerID <= 0) {
            cboCustomer->setFocus();
            throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {CUSTOMER.Text()}));
        }
        if (edtNumber->text().trimmed().isEmpty()) {
            edtNumber->setFocus();
            throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {NumberFieldCaption()}));
        }
    }
    FDocument.SaveAndCommit();
}

// Either right is enough to print. The Print button is searched by object name because a window
// may have none, in which case just the Preview button is set. A window that has one must
// therefore create it, under the name buttonPrint, before calling this.
void TfrmSalesDocumentEntry::OfferPrintingBy(const char* createRight, const char* editRight)
{
    const bool mayPrint = UserRight(createRight) || UserRight(editRight);
    PriviewButton->setEnabled(mayPrint);
    if (QPushButton* print = findChild<QPushButton*>(QStringLiteral("buttonPrint")))
        print->setEnabled(mayPrint);
}
void TfrmSalesDocumentEntry::CancelDocument() { FDocument.Cancel(); }
void TfrmSalesDocumentEntry::OpenDocument(int id) { FDocument.Open(id); }
int TfrmSalesDocumentEntry::TemplateID() const { return FDocument.Header().TemplateID; }
void TfrmSalesDocumentEntry::SetTemplateID(int templateID) { FDocument.SetTemplateID(templateID); }
int TfrmSalesDocumentEntry::TemplateType() const { return FDocument.TemplateType(); }
TIBTransaction* TfrmSalesDocumentEntry::WorkTransaction() const { return FDocument.WorkTransaction(); }
QString TfrmSalesDocumentEntry::ShipToLine(int i) const { return FDocument.Header().ShipTo[i]; }
void TfrmSalesDocumentEntry::SetShipToLine(int i, const QString& text) { FDocument.SetShipTo(i, text); }
int TfrmSalesDocumentEntry::SalesmanID() const { return FDocument.Header().SalesmanID; }
void TfrmSalesDocumentEntry::SetSalesman(int salesmanID) { FDocument.SetSalesmanID(salesmanID); }
int TfrmSalesDocumentEntry::TransactionID() const { return FDocument.Header().TransactionID; }

QStringList TfrmSalesDocumentEntry::BillToLines() const
{
    return FDocument.Header().CustomerID > 0 ? CustomerAddress(FDocument.Header().CustomerID) : QStringList();
}

void TfrmSalesDocumentEntry::ShowHeaderExtra()
{
    const TSalesDocumentHeader& h = FDocument.Header();
    // The box is made by AddCommonFields, later than the base part of the window, hence the test.
    // Setting the tick from code emits no clicked signal, so showing a document does not close or
    // reopen it. The box is disabled without a customer and for a proceeded document, which leaves
    // reopening by the box to documents that are closed but not proceeded.
    if (chkClosed) {
        chkClosed->setChecked(h.Closed);
        chkClosed->setEnabled(h.CustomerID > 0 && !h.Proceed);
    }
    lblCurrency->setText(ForeignCurrencyName(h.CurrencyID));
}

void TfrmSalesDocumentEntry::ShowTotalsExtra()
{
    if (!chkClosed)
        return;
    const TSalesDocumentHeader& h = FDocument.Header();
    const QSignalBlocker blocked(chkClosed);
    chkClosed->setChecked(h.Closed);
    chkClosed->setEnabled(h.CustomerID > 0 && !h.Proceed);
}

// The stamp of a proceeded document, else of a closed one.
QString TfrmSalesDocumentEntry::StampText() const
{
    const TSalesDocumentHeader& h = FDocument.Header();
    if (h.Proceed)
        return LanguageForm1->LanguageText(QStringLiteral("Image1"), QStringLiteral("PROCEEDED"));
    if (h.Closed)
        return LanguageForm1->LanguageText(QStringLiteral("Image2"), QStringLiteral("CLOSED"));
    return QString();
}

void TfrmSalesDocumentEntry::OpenNeighbour(bool next)
{
    if (next)
        FDocument.SaveAndNext();
    else
        FDocument.SaveAndPrevious();
}

// A line's Closed flag follows a click while something of it is left to deliver, or for a
// service; a fully delivered line of goods keeps it.
void TfrmSalesDocumentEntry::ToggleLineClosed(int row)
{
    if (row < 0 || row >= FDocument.LineCount())
        return;
    const TSalesDocumentLine& l = FDocument.Line(row);
    // With 10 ordered and 4 taken the click flips the flag; with 10 of 10 taken a line of goods
    // keeps it, while a service flips even then. The grid's tick is not the source: the new value
    // is the opposite of what the document holds.
    if (l.Taken < l.Quantity || l.ItemType == 2)
        FDocument.SetLineClosed(row, !l.Closed);
}

QList<TfrmSalesEntry::TTemplateControl> TfrmSalesDocumentEntry::TemplateControls() const
{
    QList<TTemplateControl> controls = TfrmSalesEntry::TemplateControls();
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    controls << TTemplateControl{0, 1, find("lblOrderBy"), {find("lblOrderBy"), edtCustNo, cboCustomer}, false};
    return controls;
}

// ------------------------------------------------------------------ sales order

TfrmSalesOrder::TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID)
    : TfrmSalesOrder(owner, database, userID, soID, std::make_unique<TdmSalesOrder>(nullptr, userID, nullptr, database))
{
}

// Base classes are initialised before members, so the base receives *module while the pointer
// still owns it, and the move into FModule comes after. The steps in the body build on each other:
// the fields come before the lists that fill them, the questions before the order is opened, and
// BuildWindow after the order and its own fields exist.
TfrmSalesOrder::TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID,
                               std::unique_ptr<TdmSalesOrder> module)
    : TfrmSalesDocumentEntry(owner, database, userID, QStringLiteral("frmSalesOrder"), *module), FModule(std::move(module))
{
    setObjectName(QStringLiteral("frmSalesOrder"));
    FFooter = std::make_unique<TNvSOFooterInfo>(*FModule);
    editShipDate = new TDateEdit(this);
    editShipDate->setObjectName(QStringLiteral("editShipDate"));
    AddHeaderField("lblShipDate", "S&hip Date", editShipDate);
    cboTerms = new TSalesLookupCombo(this, QStringLiteral("cboTerms"));
    cboTerms->setMinimumWidth(110);
    AddHeaderField("lblTerms", "Ter&ms", cboTerms);
    cboShipVia = new TSalesLookupCombo(this, QStringLiteral("cboShipVia"));
    AddHeaderField("lblShipVia", "Ship &Via", cboShipVia);
    cboFOB = new QComboBox(this);
    cboFOB->setObjectName(QStringLiteral("cboFOB"));
    AddHeaderField("lblFOB", "&FOB", cboFOB);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("edtPONo"));
    edtPONo->setMaxLength(30);
    AddHeaderField("lblPONo", "&PO No.", edtPONo);
    edtRate = new QLineEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setAlignment(Qt::AlignRight);
    AddHeaderField("lblRate", "Rate", edtRate);
    edtDP = new QLineEdit(this);
    edtDP->setObjectName(QStringLiteral("edtDP"));
    edtDP->setAlignment(Qt::AlignRight);
    AddHeaderField("lblDP", "Down Payment", edtDP);
    cboDPAccount = new TSalesLookupCombo(this, QStringLiteral("cboDPAccount"));
    cboDPAccount->setMinimumWidth(110);
    AddHeaderField("lblARAccount", "DP Account", cboDPAccount);
    AddCommonFields({{QStringLiteral("popDO"), QStringLiteral("D&O"), QStringLiteral("TShowPage_DeliveryOrder")},
                     {QStringLiteral("popSalesInvoice"), QStringLiteral("Sales &Inv."), QStringLiteral("TShowPage_SalesInvoice")}});
    DPButton = new QPushButton(QStringLiteral("Down Payment"), this);
    DPButton->setObjectName(QStringLiteral("DPButton"));
    // A click on a button without focus policy leaves the focus in the field being typed into.
    // That field has then not reported the end of its editing, but CommitHeaderExtra can still
    // find it by its focus and apply it.
    DPButton->setFocusPolicy(Qt::NoFocus);
    ActionButtons->insertWidget(0, DPButton);
    QuoteButton = new QPushButton(QStringLiteral("Quotation"), this);
    QuoteButton->setObjectName(QStringLiteral("QuoteButton"));
    QuoteButton->setFocusPolicy(Qt::NoFocus);
    // Both buttons are inserted at position 0, so the later one stands first: Quotation, then Down
    // Payment, then what the row already had.
    ActionButtons->insertWidget(0, QuoteButton);
    connect(DPButton, &QPushButton::clicked, this, [this] { RunAction([&] { MakeDownPayment(); }); });
    buttonPrint = new QPushButton(QStringLiteral("Pr&int"), this);
    buttonPrint->setObjectName(QStringLiteral("buttonPrint"));
    buttonPrint->setIcon(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_DialogSaveButton));
    BottomButtons->addWidget(buttonPrint);
    connect(QuoteButton, &QPushButton::clicked, this, [this] { RunAction([&] { SelectQuotations(); }); });

    TdmSalesOrder& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // Closing the dialog in another way than by Yes counts as no. For the credit limit and the
    // down payments a no gives up the save; for mixed tax prices and suspended items it gives up
    // the copying of quotations.
    const auto ask = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes; };
    dm.OnConfirmEditUsed = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.OnConfirmOverLimit = ask;
    dm.OnGetContinueOverDP = ask;
    dm.OnConfirmInclusiveTax = ask;
    dm.OnConfirmSuspendedItems = ask;
    // Set before OpenOrder, because a new order takes over the remembered customer as it starts.
    // The same holds for the handlers above and below: those assigned after the opening could not
    // answer what is asked during it.
    dm.RememberCustomer = true;
    dm.OnRaiseFulRecvCloseSO = [this](bool raise, bool& locked) { CheckOrderLocked(raise, locked); };
    dm.InformRefreshToUser = true;
    dm.OnLookupChanged = [this](const QString& eventName) { OrderListChanged(eventName); };
    dm.ConnectDatabase();
    dm.OpenOrder(soID);

    SetupLookup(cboTerms, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"),
                ProjectResourceString::STR_NEWTERM.Text(), QStringLiteral("TShowPage_Term"), [this](int id) { FModule->SetTerms(id); });
    SetupLookup(cboShipVia, QStringLiteral("select SHIPID, NAME from SHIPMENT order by NAME"), SetupText::SHIP_NEW_CAPTION.Text(),
                QStringLiteral("TShowPage_Shipment"), [this](int id) { FModule->SetShipVia(id); });
    // A new advance account is an other current liability of the order's currency; a new freight
    // account an income account.
    SetupAccountBox(
        cboDPAccount, 14, WM_NEW_ACCOUNT,
        [this](const QString& account) {
            // The list is kept per currency, and a new account does not change the currency.
            // Writing -1 makes the comparison in FillDPAccounts fail, so the accounts are read
            // again and the new one is in the list before the order takes it.
            FDPAccountsCurrency = -1;
            FillDPAccounts();
            FModule->SetDPAccount(account);
        },
        [this] { return FModule->Header().CurrencyID > 0 ? FModule->Header().CurrencyID : FHomeCurrency; });
    lblFreightAcc = new QLabel(QStringLiteral("Freight Account"), this);
    lblFreightAcc->setObjectName(QStringLiteral("lblFreightAcc"));
    // ShowTotalsExtra uses this label without testing for null, so it has to exist before the
    // totals are first shown.
    lblTaxInc = NewLabel("lblTaxInc", "(Tax Included)");
    TotalsGrid->addWidget(lblTaxInc, 6, 1);
    lblTaxInc->setVisible(false);
    lcFreightAcc = new TSalesLookupCombo(this, QStringLiteral("lcFreightAcc"));
    lcFreightAcc->setMinimumWidth(200);
    lblFreightAcc->setBuddy(lcFreightAcc);
    FreightExtra->addWidget(lblFreightAcc);
    FreightExtra->addWidget(lcFreightAcc);
    // An order posts nothing: the account it keeps for the invoices made of it is not shown.
    SetShown(lblFreightAcc, false);
    SetShown(lcFreightAcc, false);
    // The order's account is passed as the parameter of the query too, not just as the one to
    // show: the query uses it to keep a suspended account in the list when the order already holds
    // it.
    FillAccountBox(lcFreightAcc, FreightAccountsSql(), {FModule->FreightAccount()}, FModule->FreightAccount());
    SetupAccountBox(lcFreightAcc, 17, WM_NEW_ACCOUNT, [this](const QString& account) {
        FillAccountBox(lcFreightAcc, FreightAccountsSql(), {account}, account);
        FModule->SetFreightAccount(account);
    });
    for (QWidget* w : {static_cast<QWidget*>(cboTerms), static_cast<QWidget*>(cboShipVia), static_cast<QWidget*>(cboFOB),
                       static_cast<QWidget*>(cboDPAccount), static_cast<QWidget*>(lcFreightAcc)})
        w->installEventFilter(this);
    AddRateEdit(edtRate);
    // The signal activated comes from a choice by the clerk, not from a change made in code, so
    // filling the boxes in ShowHeaderExtra does not write values back into the order. The edits
    // below use editingFinished for the same reason: setText does not emit it.
    for (QComboBox* combo : {static_cast<QComboBox*>(cboTerms), static_cast<QComboBox*>(cboShipVia), cboFOB,
                             static_cast<QComboBox*>(cboDPAccount), static_cast<QComboBox*>(lcFreightAcc)})
        connect(combo, &QComboBox::activated, this, [this, combo](int) { ApplyField([this, combo] { return ApplyOrderField(combo); }); });
    for (QLineEdit* edit : {edtPONo, static_cast<QLineEdit*>(editShipDate), edtDP, edtRate})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ApplyField([this, edit] { return ApplyOrderField(edit); }); });
    BuildWindow();
    InvoiceButton->setText(popMakeInvoice->actions().value(0)->text());
    // Print checks the printer item of the Preview button and prints.
    connect(buttonPrint, &QPushButton::clicked, this, [this] {
        if (QMenu* printMenu = PriviewButton->menu())
            if (QAction* printer = printMenu->findChild<QAction*>(QStringLiteral("popPrinter"))) {
                // The ticks are moved by hand so that Print finds the printer chosen. Entries that
                // are not checkable are plain commands and stay as they are. Since setChecked does
                // not emit triggered, the text of the Preview button has to be changed here as
                // well; the ampersand of the menu caption is taken out, or the button would turn
                // it into a shortcut.
                for (QAction* a : printMenu->actions())
                    if (a->isCheckable())
                        a->setChecked(a == printer);
                PriviewButton->setText(printer->text().remove(QLatin1Char('&')));
            }
        RunAction([&] { Print(false); });
    });
    // Only a clerk who may create or change orders prints them.
    OfferPrintingBy("SOC", "SOE");
    // "New" is Ctrl+Insert here.
    mnuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnuProceededBy = PopupMenu1->addAction(QStringLiteral("Proceeded &By"));
    mnuProceededBy->setObjectName(QStringLiteral("ProceededBy1"));
    mnuProceededBy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuProceededBy->setShortcutVisibleInContextMenu(true);
    // The action is already in the menu, at its end; inserting it again moves it in front of N1.
    // If no action of that name is found, Qt gets a null position and leaves the entry at the end.
    PopupMenu1->insertAction(PopupMenu1->findChild<QAction*>(QStringLiteral("N1")), mnuProceededBy);
    LanguageForm1->TranslateComponent(mnuProceededBy);
    connect(mnuProceededBy, &QAction::triggered, this, [this] { RunGuarded([this] { ShowProceededBy(DBGrid1->currentRow()); }); });
}

TfrmSalesOrder::~TfrmSalesOrder() = default;

// Called through the order's own type on purpose. TdmSalesOrder declares SetCustomerID without
// override, so the same call through the base's TdmSalesDocument reference need not reach the
// order's version, with its refusal once the order has lines or a billed down payment.
void TfrmSalesOrder::ApplyCustomer(int customerID) { FModule->SetCustomerID(customerID); }

QString TfrmSalesOrder::ColumnTitle(int column) const
{
    const auto title = [this](const char* field, const char* text) {
        // The key is made of the grid's name and the field, for example DBGrid1.QTYSHIPPED, and
        // the English text goes along as the wording to start from. The quotation window titles
        // the same ColTaken column under another field, QTYSHIP.
        return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(field), QString::fromLatin1(text));
    };
    switch (column) {
    case ColItem: return title("ITEMNO", "Item");
    case ColTaken: return title("QTYSHIPPED", "Shipped");
    case ColDept: return title("DEPTNO", "Dept.");
    case ColProject: return title("PROJECTNO", "Project ");
    case ColQuoteNo: return title("QUOTENO", "Quote No");
    default: return TfrmSalesEntry::ColumnTitle(column);
    }
}

// The order's own words for the labels of the shared window.
const char* TfrmSalesOrder::LabelCaption(const char* name, const char* text) const
{
    static const std::pair<const char*, const char*> captions[] = {
        {"lblNumber", "SO No."},       {"lblDate", "SO &Date"}, {"lblSubTotal", "Sub Total:"},
        {"lblDiscount", "Disco&unt:"},  {"lblFreight", "Estimated Freight:"},
        {"lblTotal", "Total:"},         {"lblDescription", "Desc&ription"},
    };
    // The names are compared by content, because equal literals from different source files need
    // not share an address. A label not in the table keeps the shared window's text. The returned
    // pointers are string literals, so the caller may keep them.
    for (const auto& [label, caption] : captions)
        if (std::strcmp(label, name) == 0)
            return caption;
    return text;
}

bool TfrmSalesOrder::ColumnUsed(int column) const { return TfrmSalesDocumentEntry::ColumnUsed(column); }

QList<int> TfrmSalesOrder::TrailingColumns() const { return {ColTaken, ColDept, ColProject, ColQuoteNo, ColClosed}; }

QString TfrmSalesOrder::FooterText(bool) { return FFooter->GetText(); }

QString TfrmSalesOrder::DocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Order"));
}

QString TfrmSalesOrder::NewDocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Order"));
}

void TfrmSalesOrder::CopyMemorized(const QStringList& numbers) { FModule->LoadMemorizedTransactions(numbers); }

int TfrmSalesOrder::Memorize(const QString& number, const QString& description)
{
    // Memorizing goes first and the order's own save follows, so asking to memorize also stores
    // the order. If either call raises, the caller gets no ID.
    const int id = FModule->Memorize(number, description, IsAdministrator(FDatabase, FUserID));
    FModule->SaveAndCommit();
    return id;
}

bool TfrmSalesOrder::MayBrowse() const { return UserRight("SOV") || UserRight("SOE"); }

bool TfrmSalesOrder::MayChangePrices() const { return UserRight("CHANGESELLINGPRICE"); }

QPair<QString, int> TfrmSalesOrder::SourceDocument(int row, int column) const
{
    // The row is used without a check and must be one of the document's lines. For a line that
    // came from no quotation the ID returned is not positive, so the caller has to test it before
    // opening the page.
    if (column == ColQuoteNo)
        return {QStringLiteral("TShowPage_Quotation"), FModule->Line(row).QuoteID};
    return {};
}

// Shift+Tab from the first cell goes back to the FOB.
QWidget* TfrmSalesOrder::BacktabTarget() const { return cboFOB->isVisible() ? cboFOB : nullptr; }

void TfrmSalesOrder::UpdatePopupMenu(int row) { mnuProceededBy->setEnabled(!FModule->IsNewDocument() && row >= 0); }

// The purchase order number, ship date, terms, shipment, FOB, rate and the down payment as
// typed; a refused value is shown with its message and the field shows the order's own value
// again.
bool TfrmSalesOrder::ApplyOrderField(QWidget* field)
{
    // Each branch compares with the module's value before it calls the setter. Fields report the
    // end of editing also when the clerk merely tabs through them, and the window may refuse a
    // change of a closed or proceeded order by raising. Without the comparison, passing through an
    // untouched field could bring up that refusal or count as a change.
    TdmSalesOrder& m = *FModule;
    const bool ok = RunGuarded([&] {
        if (field == edtPONo) {
            if (edtPONo->text() != m.PONo())
                m.SetPONo(edtPONo->text());
        } else if (field == editShipDate) {
            // This return leaves the lambda and not the method, so the outcome is success and the
            // document is shown again as after a change. A text that is no valid date does not
            // stop here but goes on to CheckTypedDate, before the order is given the date.
            if (editShipDate->IsValidDate() && editShipDate->Date() == m.EstShipDate())
                return;
            CheckTypedDate(editShipDate, true);
            m.SetEstShipDate(editShipDate->Date());
        } else if (field == edtDP) {
            const Currency dp = ParseAmount(edtDP->text());
            if (dp != m.DP())
                m.SetDP(dp);
        } else if (field == edtRate) {
            const Currency rate = ParseAmount(edtRate->text());
            if (rate != m.Header().Rate)
                m.SetRate(rate);
        } else if (field == cboTerms) {
            if (cboTerms->CurrentID() != m.Terms())
                m.SetTerms(cboTerms->CurrentID());
        } else if (field == cboShipVia) {
            if (cboShipVia->CurrentID() != m.ShipVia())
                m.SetShipVia(cboShipVia->CurrentID());
        } else if (field == cboFOB) {
            if (cboFOB->currentText() != m.FOB())
                m.SetFOB(cboFOB->currentText());
        } else if (field == cboDPAccount) {
            if (cboDPAccount->currentData().toString() != m.DPAccount())
                m.SetDPAccount(cboDPAccount->currentData().toString());
        } else if (field == lcFreightAcc) {
            if (lcFreightAcc->currentData().toString() != m.FreightAccount())
                m.SetFreightAccount(lcFreightAcc->currentData().toString());
        }
    });
    if (ok)
        ShowDocument();
    else
        ShowDocumentAsHeld();
    return ok;
}

bool TfrmSalesOrder::CommitHeaderExtra()
{
    // These four apply their text when editing ends, which has not happened yet for the one that
    // still has the focus, for instance when a shortcut starts the save. The boxes are left out
    // because they apply at the moment of choice. The first refusal returns false, so the caller
    // can stop before it works with a value the order did not take.
    for (QWidget* field : {static_cast<QWidget*>(edtPONo), static_cast<QWidget*>(editShipDate), static_cast<QWidget*>(edtDP),
                           static_cast<QWidget*>(edtRate)})
        if (field->hasFocus() && !ApplyOrderField(field))
            return false;
    return true;
}

QList<QWidget*> TfrmSalesOrder::HeaderTabOrder() const
{
    return {editShipDate, cboTerms, cboShipVia, cboFOB, edtPONo, edtRate, edtDP, cboDPAccount};
}

QList<TfrmSalesEntry::TTemplateControl> TfrmSalesOrder::TemplateControls() const
{
    QList<TTemplateControl> controls = TfrmSalesDocumentEntry::TemplateControls();
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    controls << TTemplateControl{0, 5, find("lblSalesman"), {}, true}
             << TTemplateControl{1, 0, find("lblTerms"), {find("lblTerms"), cboTerms}, false}
             << TTemplateControl{1, 1, find("lblFOB"), {find("lblFOB"), cboFOB}, false}
             << TTemplateControl{1, 2, find("lblShipVia"), {find("lblShipVia"), cboShipVia}, false}
             << TTemplateControl{1, 3, find("lblShipDate"), {find("lblShipDate"), editShipDate}, false}
             << TTemplateControl{1, 4, find("lblPONo"), {find("lblPONo"), edtPONo}, false}
             << TTemplateControl{1, 5, cbCustTaxAble, {}, true} << TTemplateControl{1, 6, cbTaxInc, {}, true}
             << TTemplateControl{1, 7, find("lblRate"), {}, true};
    return controls;
}

// The advance accounts of the customer's currency that may hold its down payments (payables, the
// kind a new company's advance sales account is, and other current liabilities).
void TfrmSalesOrder::FillDPAccounts()
{
    // Called each time the header is shown, so the query runs just when the currency differs from
    // the one last listed. For a currency of 2 the list holds accounts in currency 2 and those
    // without a currency; without a currency on the order, the home currency is used. The order's
    // own value, possibly 0, is what is remembered, not the home currency put in its place. To
    // have changed accounts read again, set FDPAccountsCurrency to -1.
    const int currency = FModule->Header().CurrencyID;
    if (currency == FDPAccountsCurrency)
        return;
    FDPAccountsCurrency = currency;
    FillAccountBox(cboDPAccount,
                   QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE in (13, 14) and "
                                  "coalesce(g.SUSPENDED, 0) = 0 and (g.CURRENCYID = ? or g.CURRENCYID is null) and not "
                                  "exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by "
                                  "g.ACCOUNTNAME"),
                   {currency > 0 ? currency : FHomeCurrency}, FModule->DPAccount());
}

// The income accounts in use that may take the order's freight, and the one it holds.
QString TfrmSalesOrder::FreightAccountsSql()
{
    // The one parameter is the account the order holds. It lifts the rule against suspended
    // accounts for that account alone, so an order keeps showing an account suspended later.
    // Accounts with subaccounts stay out even when they are the one held, as the test for children
    // has no such exception.
    return QStringLiteral("select a.GLACCOUNT, a.ACCOUNTNAME from GLACCNT a where a.ACCOUNTTYPE in (17, 21) and "
                          "(coalesce(a.SUSPENDED, 0) = 0 or a.GLACCOUNT = ?) and not exists (select 1 from GLACCNT c "
                          "where c.PARENTACCOUNT = a.GLACCOUNT) order by a.ACCOUNTNAME");
}

void TfrmSalesOrder::ShowHeaderExtra()
{
    TfrmSalesDocumentEntry::ShowHeaderExtra();
    TdmSalesOrder& m = *FModule;
    edtPONo->setText(m.PONo());
    // Fields that KeepTyped reports are left alone here, since the header is also shown again
    // after changes elsewhere, such as an event from another user, and the clerk's unfinished text
    // would be lost. A ship date of value 0 means none and shows as an empty field.
    if (!KeepTyped(editShipDate)) {
        if (m.EstShipDate().Value() > 0)
            editShipDate->SetDate(m.EstShipDate());
        else
            editShipDate->ClearDate();
    }
    if (!KeepTyped(edtDP))
        edtDP->setText(Amount(m.DP()));
    cboTerms->ShowID(m.Terms());
    cboShipVia->ShowID(m.ShipVia());
    ShowFOB(cboFOB, m.FOB());
    // The list has to match the order's currency before the account is picked in it, so the
    // filling comes first.
    FillDPAccounts();
    ShowAccount(cboDPAccount, m.DPAccount());
    ShowAccount(lcFreightAcc, m.FreightAccount());
    // The rate and its label appear just for an order with a customer whose currency has a foreign
    // name; RateCurrency gives 0 before a customer is chosen.
    const bool foreign = !ForeignCurrencyName(RateCurrency()).isEmpty();
    SetShown(edtRate, foreign);
    SetShown(findChild<QLabel*>(QStringLiteral("lblRate")), foreign);
    if (!KeepTyped(edtRate))
        edtRate->setText(Amount(m.Header().Rate));
    DPButton->setEnabled(!m.Header().Closed && !m.Header().Proceed);
}

void TfrmSalesOrder::SetClosed(bool closed) { FModule->SetClosed(closed); }

QString TfrmSalesOrder::NumberFieldCaption() const { return SO_NUMBER_FIELD.Text(); }

void TfrmSalesOrder::HandOver(TParamData& params) const { params.Text2 = FModule->Header().Number; }

// The order saved, a down-payment invoice of it: the page gives the new invoice the customer and
// the order, and the invoice bills the order's down payment.
void TfrmSalesOrder::MakeDownPayment()
{
    TdmSalesOrder& m = *FModule;
    if (m.Header().CustomerID <= 0)
        return;
    // Tested before the save, so that an order without the account is not stored by a command that
    // then fails. The box may be hidden at this point, so it is shown before the focus goes to it
    // and the message names it.
    if (m.DPAccount().isEmpty()) {
        SetShown(cboDPAccount, true);
        if (cboDPAccount->isEnabled())
            cboDPAccount->setFocus();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(),
                               {LanguageForm1->LanguageText(QStringLiteral("lblARAccount"), QStringLiteral("DP Account"))}));
    }
    if (!SaveForAction())
        return;
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().Int1 = m.Header().CustomerID;
    // Here the order goes along by its ID in Int4, read after the save. MakeDocument opens the
    // same invoice page with the order's number in Text2, so the two ways in differ by the
    // parameter filled and must be kept apart.
    registry->Params().Int4 = m.Header().ID;
    registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
}

void TfrmSalesOrder::SelectQuotations()
{
    TdmSalesOrder& m = *FModule;
    if (m.Header().CustomerID <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {CUSTOMER.Text()}));
    // The quotations of the customer with lines left to order of items in use.
    const QStringList chosen = ChooseSourceDocuments(this, FDatabase, m.WorkTransaction(), TfrmChooseInvoice::skQuotation, QUOTATION.Text(),
                                                     m.Header().CustomerID, 0, FUserID);
    // The chooser returns numbers, while the module copies by ID. They are looked up on the
    // module's work transaction, the same one the chooser was given. A number not found gives 0
    // and is dropped, and the order of choice is kept, because the lines are appended in it: with
    // "Q2" as ID 8, "Q9" not found and "Q1" as ID 5, the result is 8, 5. An empty result, as after
    // a cancelled choice, changes nothing.
    std::vector<int> ids;
    for (const QString& number : chosen)
        if (const int id = ReadOnTransaction(FDatabase, m.WorkTransaction(), [&](TIBSQL& q) {
                return SelectInteger(q, QStringLiteral("select coalesce(max(QUOTEID), 0) from QUOTATION where QUOTENO = ?"),
                                     {number.trimmed()});
            });
            id > 0)
            ids.push_back(id);
    if (ids.empty())
        return;
    RunGuarded([&] { m.CopyQuotations(ids); });
    ShowDocument();
}

// Serves both ways the module asks. With raise false, as the clerk starts changing the order, the
// answer is written to locked and nothing is raised; with raise true, before a change, a locked
// order raises its message and the change does not happen. The reset at the top belongs to the
// first way, so an answer from an earlier order does not linger.
void TfrmSalesOrder::CheckOrderLocked(bool raise, bool& locked)
{
    if (!raise)
        locked = false;
    const TSalesDocumentHeader& h = FModule->Header();
    QString text;
    // A proceeded order is judged by its lines further down, whether or not it is also closed. A
    // closed one that has not proceeded is locked except while the Closed box is being clicked or
    // has the focus; without that exception it could not be opened again.
    if (!h.Proceed) {
        // A closed order may be opened again by its own box.
        if (h.Closed && !FClosingByBox && !(chkClosed && chkClosed->hasFocus()))
            text = SO_LOCKED_CLOSED.Text();
    } else {
        const int row = DBGrid1->currentRow();
        const int column = FCellColumn >= 0 ? FCellColumn : DBGrid1->currentColumn();
        const bool service = row >= 0 && row < FModule->LineCount() && FModule->Line(row).ItemType == 2;
        // Of a proceeded order just service lines can still change. An open service may change in
        // any column; a closed one in the Closed column, which opens it again. So a new price on a
        // closed service is refused, as is a quantity on a line of goods. The column is the one
        // SetCell is writing, or the grid's current one outside SetCell.
        if (!(service && (!FModule->Line(row).Closed || column == ColClosed)))
            text = SO_LOCKED_PROCEEDED.Text();
    }
    if (text.isEmpty())
        return;
    if (raise)
        throw Exception(text);
    locked = true;
}

void TfrmSalesOrder::ShowTotalsExtra()
{
    TfrmSalesDocumentEntry::ShowTotalsExtra();
    const TSalesDocumentHeader& h = FModule->Header();
    // Shown when prices include tax and the two taxes together come to more than zero; a
    // tax-inclusive order whose items carry no tax does not claim one.
    lblTaxInc->setVisible(h.InclusiveTax && (h.Tax1Amount + h.Tax2Amount).Raw() > 0);
}

void TfrmSalesOrder::OrderListChanged(const QString& eventName)
{
    // An event not named below refills no list but still leads to the document being shown again.
    // The loop at the end climbs from the focused widget through its parents: Qt makes cell
    // editors children of the grid's viewport, so reaching a widget with that parent means that a
    // cell is being edited.
    if (eventName == QLatin1String("PERSON_DATA"))
        RefillLookup(cboCustomer);
    else if (eventName == QLatin1String("SALESMAN"))
        RefillLookup(cboSalesman);
    else if (eventName == QLatin1String("TERMS_OF_PMT"))
        RefillLookup(cboTerms);
    else if (eventName == QLatin1String("SHIPMENT"))
        RefillLookup(cboShipVia);
    else if (eventName == QLatin1String("TEMPLATE"))
        RefillTemplates();
    else if (eventName == QLatin1String("GL_ACCOUNT")) {
        // The down-payment accounts are marked as outdated here and read at the next showing of
        // the header. If a cell is being edited now, the mark stays, so the list is still renewed
        // later. The freight accounts have no such mark and are read at once.
        FDPAccountsCurrency = -1;
        FillAccountBox(lcFreightAcc, FreightAccountsSql(), {FModule->FreightAccount()}, FModule->FreightAccount());
    }
    // A cell being typed into keeps what is typed; the next showing brings the rest.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->parentWidget() == DBGrid1->viewport())
            return;
    ShowDocument();
}

void TfrmSalesOrder::ShowProceededBy(int row)
{
    if (FModule->IsNewDocument())
        return;
    // A row outside the document, such as -1 for no current cell, passes -1 as the line and an
    // empty item number along with the order.
    const bool hasLine = row >= 0 && row < FModule->LineCount();
    TfrmSOHistory::ShowHistory(FDatabase, FModule->WorkTransaction(), UserRight("SALESC"), UserRight("SALESE"),
                               edtNumber->text(), FModule->Header().ID, hasLine ? FModule->Line(row).Seq : -1,
                               hasLine ? FModule->Line(row).ItemNo : QString(), FUserID);
}

bool TfrmSalesOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && IsCtrlKey(static_cast<QKeyEvent*>(event), Qt::Key_Insert))
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { mnuNew->trigger(); });
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && IsCtrlKey(static_cast<QKeyEvent*>(event), Qt::Key_B))
        return RunOncePerPress(static_cast<QKeyEvent*>(event),
                               [this] { RunGuarded([this] { ShowProceededBy(DBGrid1->currentRow()); }); });
    // Delete on the terms, shipment, FOB or down-payment account leaves the order without it.
    if (event->type() == QEvent::KeyPress &&
        (watched == cboTerms || watched == cboShipVia || watched == cboFOB || watched == cboDPAccount ||
         watched == lcFreightAcc)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape clears the FOB as well, but not the other boxes. A setter runs just when there is
        // something to clear, so pressing Delete on an empty box is no change of the order. The
        // key is used up in either case, and the document is shown again so that a refused
        // clearing leaves the box with the order's value.
        if ((key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) ||
            (watched == cboFOB && key->key() == Qt::Key_Escape)) {
            TdmSalesOrder& m = *FModule;
            RunGuarded([&] {
                if (watched == cboTerms && m.Terms() > 0)
                    m.SetTerms(0);
                else if (watched == cboShipVia && m.ShipVia() > 0)
                    m.SetShipVia(0);
                else if (watched == cboFOB && !m.FOB().isEmpty())
                    m.SetFOB(QString());
                else if (watched == cboDPAccount && !m.DPAccount().isEmpty())
                    m.SetDPAccount(QString());
                else if (watched == lcFreightAcc && !m.FreightAccount().isEmpty())
                    m.SetFreightAccount(QString());
            });
            ShowDocument();
            return true;
        }
    }
    return TfrmSalesDocumentEntry::eventFilter(watched, event);
}

void TfrmSalesOrder::WndProc(const TMessageEvent& message)
{
    // The quotation number and the memorized ID are members and not constructor arguments, so they
    // can be filled once the window exists. This message is the signal that they are in place.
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
    // The customer has to come first: the order refuses another customer once it has lines, which
    // both steps below add. As one guarded block, a refusal at one step also skips those after it,
    // so no memorized lines are added when the quotation could not be taken.
    RunGuarded([&] {
        // Taken from a quotation, the quotation's rate holds: no rate is asked.
        if (FPageCustomerID > 0 && FModule->Header().CustomerID != FPageCustomerID)
            FModule->SetCustomerID(FPageCustomerID);
        if (!QuoteNumber.trimmed().isEmpty())
            FModule->CopyQuotations({IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(QUOTEID), 0) from QUOTATION "
                                                                         "where QUOTENO = ?"),
                                                QuoteNumber)});
        if (MemorizedID > 0)
            FModule->LoadMemorizedTransaction(MemorizedID);
    });
    // Emptied after a refusal too. A second message would otherwise append the same lines again to
    // an order that is still new.
    QuoteNumber.clear();
    MemorizedID = 0;
    ShowDocument();
}

// ------------------------------------------------------------------ quotation

TfrmQuotation::TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID)
    : TfrmQuotation(owner, database, userID, quoteID, std::make_unique<TdmQuotation>(nullptr, userID, nullptr, database))
{
}

// The base gets *module before the pointer is moved into FModule, as in the order window. The
// notes field is made before the quotation is opened, but its change signal is connected after the
// window is built, so the first filling of the notes is not written back as an edit.
TfrmQuotation::TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID,
                             std::unique_ptr<TdmQuotation> module)
    : TfrmSalesDocumentEntry(owner, database, userID, QStringLiteral("frmQuotation"), *module), FModule(std::move(module))
{
    setObjectName(QStringLiteral("frmQuotation"));
    AddCommonFields({{QStringLiteral("popSO"), QStringLiteral("S&O"), QStringLiteral("TShowPage_SalesOrder")},
                     {QStringLiteral("popDO"), QStringLiteral("D&O"), QStringLiteral("TShowPage_DeliveryOrder")},
                     {QStringLiteral("popSalesInvoice"), QStringLiteral("Sales &Inv."), QStringLiteral("TShowPage_SalesInvoice")}});
    memoNotes = new QPlainTextEdit(this);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setTabChangesFocus(true);
    TdmQuotation& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const auto ask = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes; };
    dm.OnConfirmEditUsed = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.RememberCustomer = true;
    dm.ConnectDatabase();
    dm.OpenQuotation(quoteID);
    BuildWindow();
    InvoiceButton->setText(popMakeInvoice->actions().value(0)->text());
    // Only a clerk who may create or change quotations prints them.
    OfferPrintingBy("QUOTATION_C", "QUOTATION_E");
    PageControl1->addTab(memoNotes, LanguageForm1->LanguageText(QStringLiteral("tsNotes"), QStringLiteral("Notes")));
    mnuProceededBy = PopupMenu1->addAction(QStringLiteral("Proceeded &By"));
    mnuProceededBy->setObjectName(QStringLiteral("ProceededBy1"));
    mnuProceededBy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // With this context the shortcut works while the focus is in a widget that holds the action or
    // in a child of it. It therefore needs the addAction on the grid below, which also covers a
    // cell being edited. The order window catches the same keys in its event filter instead.
    mnuProceededBy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mnuProceededBy->setShortcutVisibleInContextMenu(true);
    PopupMenu1->insertAction(PopupMenu1->findChild<QAction*>(QStringLiteral("N1")), mnuProceededBy);
    DBGrid1->addAction(mnuProceededBy);
    LanguageForm1->TranslateComponent(mnuProceededBy);
    connect(mnuProceededBy, &QAction::triggered, this, [this] { RunGuarded([this] { ShowProceededBy(DBGrid1->currentRow()); }); });
    connect(memoNotes, &QPlainTextEdit::textChanged, this, [this] {
        // As much as the quotation keeps.
        const QString text = memoNotes->toPlainText();
        // Pasting 520 characters cuts the text to the first 500. The setPlainText call emits
        // textChanged again, so this handler runs a second time inside the first, now with 500
        // characters, and stores them through ApplyNotes; the outer run must return without
        // applying anything. The cursor is moved because setPlainText puts it back at the start.
        if (text.size() > 500) {
            memoNotes->setPlainText(text.left(500));
            memoNotes->moveCursor(QTextCursor::End);
            return;
        }
        ApplyNotes();
    });
    ShowHeaderExtra();
}

TfrmQuotation::~TfrmQuotation() = default;

void TfrmQuotation::ShowProceededBy(int row)
{
    if (FModule->IsNewDocument())
        return;
    // A line without an item number counts here as no line, so its history is asked for with -1
    // and an empty item.
    const bool hasLine = row >= 0 && row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty();
    TfrmQuoteHistory::ShowHistory(FDatabase, FModule->WorkTransaction(), edtNumber->text(), FModule->Header().ID,
                                  hasLine ? FModule->Line(row).Seq : -1, hasLine ? FModule->Line(row).ItemNo : QString());
}

void TfrmQuotation::ApplyCustomer(int customerID) { FModule->SetCustomerID(customerID); }

QString TfrmQuotation::ColumnTitle(int column) const
{
    const auto title = [this](const char* field, const char* text) {
        return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(field), QString::fromLatin1(text));
    };
    switch (column) {
    case ColItem: return title("ITEMNO", "Item");
    case ColTaken: return title("QTYSHIP", "Proceeded");
    case ColDept: return title("DEPTNO", "Dept.");
    default: return TfrmSalesEntry::ColumnTitle(column);
    }
}

bool TfrmQuotation::ColumnUsed(int column) const
{
    // Quotation lines come from no other quotation, so that column drops out on top of those the
    // shared rule excludes.
    return column != ColQuoteNo && TfrmSalesDocumentEntry::ColumnUsed(column);
}

QList<int> TfrmQuotation::TrailingColumns() const { return {ColDept, ColProject, ColTaken, ColClosed}; }

QString TfrmQuotation::DocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Quotation"));
}

QString TfrmQuotation::NewDocumentCaption() const
{
    return LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Quotation"));
}

void TfrmQuotation::CopyMemorized(const QStringList& numbers) { FModule->LoadMemorizedTransactions(numbers); }

int TfrmQuotation::Memorize(const QString& number, const QString& description)
{
    const int id = FModule->Memorize(number, description, IsAdministrator(FDatabase, FUserID));
    FModule->SaveAndCommit();
    return id;
}

bool TfrmQuotation::MayBrowse() const { return UserRight("QUOTATIONV") || UserRight("QUOTATION_E"); }

bool TfrmQuotation::ApplyNotes()
{
    // Runs for each change of the text and once more before a save through CommitHeaderExtra.
    // Equal text returns true at once, so that second call makes no change when the typing was
    // already stored.
    if (!memoNotes || memoNotes->toPlainText() == FModule->Notes())
        return true;
    const bool ok = RunGuarded([&] { FModule->SetNotes(memoNotes->toPlainText()); });
    if (!ok) {
        // Without the block, putting the old text back would emit textChanged and start this
        // method again from within. The former state is restored instead of simply unblocking, so
        // a block set further out stays in force.
        const bool blocked = memoNotes->blockSignals(true);
        memoNotes->setPlainText(FModule->Notes());
        memoNotes->blockSignals(blocked);
    }
    return ok;
}

bool TfrmQuotation::CommitHeaderExtra() { return ApplyNotes(); }

void TfrmQuotation::ShowHeaderExtra()
{
    TfrmSalesDocumentEntry::ShowHeaderExtra();
    // The text is replaced just when it differs and is not being typed: setPlainText also resets
    // the cursor and the undo history, which the clerk would lose at each showing of the document.
    // The null test covers a call that comes before the constructor has made the field.
    if (memoNotes && !KeepTyped(memoNotes) && memoNotes->toPlainText() != FModule->Notes()) {
        const bool blocked = memoNotes->blockSignals(true);
        memoNotes->setPlainText(FModule->Notes());
        memoNotes->blockSignals(blocked);
    }
}

QList<TfrmSalesEntry::TTemplateControl> TfrmQuotation::TemplateControls() const
{
    QList<TTemplateControl> controls = TfrmSalesDocumentEntry::TemplateControls();
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    controls << TTemplateControl{0, 5, find("lblSalesman"), {}, true} << TTemplateControl{1, 0, cbCustTaxAble, {}, true}
             << TTemplateControl{1, 1, cbTaxInc, {}, true};
    return controls;
}

void TfrmQuotation::SetClosed(bool closed) { FModule->SetClosed(closed); }

void TfrmQuotation::HandOver(TParamData& params) const { params.Text3 = FModule->Header().Number; }

QString TfrmQuotation::NumberFieldCaption() const { return QUOTATION.Text(); }

void TfrmSalesDocumentEntry::RegisterNumberEdits()
{
    AddRestrictedEdit(edtNumber);
}
