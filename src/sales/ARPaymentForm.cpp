/*
 * Lets a clerk enter, save and print a customer receipt, spreading one amount over open invoices
 * and order down payments. The receipt lives in FModule and the widgets only show it: handlers
 * pass typed text to the module, then ShowHeader, ShowRow, ShowOrder and ShowTotals read its state
 * back, so a refused entry is replaced by what the module holds. FFilling marks the time when
 * code, not the clerk, writes to the widgets, and change handlers must ignore it. Both grids are
 * read again only when their TListKey changes. CommitOpenEditor has to run before saving,
 * printing, sorting or leafing, or text in an open editor would be missed.
 */
#include "sales/ARPaymentForm.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "ledger/APSettlementForm.h"
#include "ui/DPAccountForm.h"
#include "ui/DiscountInfoForm.h"
#include "ui/SelectPPH23Form.h"
#include "ui/ExchangeRateForm.h"
#include "ui/NvActivitiesForm.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ui/DocumentGridTemplate.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "ui/TypedAmount.h"
#include "ui/AmountCells.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryLookups.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentsForm.h"
#include "sales/ReceiptText.h"
#include "ui/ShowPage.h"
#include "ui/DocumentPreview.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>

using namespace ProjectResourceString;

namespace {

constexpr int ReceiptTemplateType = 11;
// Bound to TemplateType when the certificate submenu lists its templates.
constexpr int CertificateTemplateType = 31;
// The order grid's columns have a section of their own among the template's rows, so their
// sequence numbers can overlap those of the invoice grid without a clash.
constexpr int OrderGridSection = 6;
// The custom roles start one above Qt::UserRole because addItem stores an entry's key under
// Qt::UserRole itself; a role reusing that number would overwrite the key that findData and
// currentData look for.
constexpr int PersonNoRole = Qt::UserRole + 1;
constexpr int CurrencyRole = Qt::UserRole + 2;   // a customer's currency name, a bank's
constexpr int AddressRole = Qt::UserRole + 3;
constexpr int SuspendedRole = Qt::UserRole + 4;  // a suspended bank account

// One hook serves every receipt window in the process. The function-local static is built on the
// first call, and the reference lets SetPrintHook replace the very object that DoPreview tests.
std::function<void(TfrxReport&, bool)>& PrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

// A date of the lists in the user's short date form, as the vendor payment shows its bills'.
QString DateText(TDateTime d)
{
    // A date value of zero or less counts as no date and gives an empty cell instead of a
    // formatted day.
    return d.Value() > 0 ? DateToStr(d) : QString();
}

// Rows of a statement read in a transaction of the window's own.
template <class Row>
void ReadRows(TIBDatabase* database, const QString& sql, const QVariantList& values, Row&& row)
{
    // The statement runs from start to commit inside this call, and row is invoked once per record
    // while the query still stands on it. A callback must therefore copy what it wants to keep. An
    // exception from the statement or from row leaves before the commit is reached.
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next())
        row(q);
    q.Close();
    t.Commit();
}

// The bank list: its empty first entry reads "<New Bank>" while the list is dropped down, and
// picking it makes a new cash or bank account.
class TReceiptBankCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Holds the English text until the constructor replaces it with the translated one. It is only
    // put on the entry while the list is open, so setting it later than the items are filled
    // works.
    QString NewEntryText = QStringLiteral("<New Bank>");
    // Runs when the list is dropped down.
    std::function<void()> OnDropDown;

protected:
    void showPopup() override
    {
        // The callback comes before the list opens and so before a click can select another entry;
        // the window uses it to note the account held at that moment, which BankChosen may have to
        // put back.
        if (OnDropDown)
            OnDropDown();
        // The label goes on whatever entry stands at index 0, so FillBanks has to keep its blank
        // entry first. An empty list has no such entry and is skipped.
        if (count() > 0)
            setItemText(0, NewEntryText);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The text is blanked again after the popup closes, so a receipt without a bank shows an
        // empty field and not the label of the new-account entry.
        QComboBox::hidePopup();
        if (count() > 0)
            setItemText(0, QString());
    }
};

} // namespace

void TfrmARPayment::SetPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    // Applies to all receipt windows at once, open ones included, since they share the one hook.
    // Passing an empty function switches it off, because DoPreview tests the hook before calling
    // it.
    PrintHook() = std::move(hook);
}

// Builds the widgets, gives the module its callbacks, connects the signals, and only then loads
// data: OpenData, the lookup lists, OpenInitial, ShowHeader. That order matters, as ShowHeader
// finds the customer, bank and template by key in lists that must already be filled. Only a
// positive paymentID goes to the module as it is; the special negative ones reach it as -1 and are
// handled later by OpenInitial.
TfrmARPayment::TfrmARPayment(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int paymentID,
                             int invoiceID, int customerID, int userID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmARPayment>(nullptr, database, transaction, paymentID > 0 ? paymentID : -1, userID)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmARPayment"));
    setWindowTitle(QStringLiteral("Customer Receipt"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1040, 640);

    // The object names given here are more than labels for debugging: ApplyTemplateLayout finds
    // several of these labels by name. A renamed one would come back as null there and would no
    // longer follow the template's visibility or caption.
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        return l;
    };
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };

    // The top: who pays, the template and the printing.
    auto* top = new QHBoxLayout;
    lblTitle = label("lblTitle", "Customer Receipt");
    QFont titleFont = lblTitle->font();
    // The title is scaled from the inherited font rather than set to a fixed size, so 10 points
    // become 14 and a larger system font keeps the proportion.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    top->addWidget(lblTitle);
    top->addSpacing(16);
    auto* lblReceiptFrom = label("lblReceiptFrom", "&Receipt From :");
    top->addWidget(lblReceiptFrom);
    edtCustNo = edit("edtCustNo", 30);
    edtCustNo->setMaximumWidth(110);
    lblReceiptFrom->setBuddy(edtCustNo);
    top->addWidget(edtCustNo);
    cbCustomer = new QComboBox(this);
    cbCustomer->setObjectName(QStringLiteral("cbCustomer"));
    // The customers listed by name with their numbers beside.
    auto* customerView = new QTableView(cbCustomer);
    customerView->horizontalHeader()->hide();
    customerView->verticalHeader()->hide();
    customerView->setSelectionBehavior(QAbstractItemView::SelectRows);
    customerView->setShowGrid(false);
    customerView->horizontalHeader()->setStretchLastSection(true);
    // The closed combo box shows only the first model column, the name, while this table view also
    // shows the second column, into which FillCustomers puts the customer number.
    cbCustomer->setView(customerView);
    cbCustomer->setMinimumWidth(170);
    top->addWidget(cbCustomer, 1);
    lblCustCurr = new QLabel(this);
    lblCustCurr->setObjectName(QStringLiteral("lblCustCurr"));
    top->addWidget(lblCustCurr);
    cbTemplate = new QComboBox(this);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    cbTemplate->setMinimumWidth(120);
    top->addWidget(cbTemplate);
    // The button calls DoPreview with true for preview and false for printing. Which document
    // comes out is decided by FCertificate, which the menu's actions set before that call.
    Preview = NewPreviewButton(this, [this](bool preview) { DoPreview(preview); });
    // The withholding certificate of the current invoice row, from the certificate templates.
    actPPh23 = new QAction(QStringLiteral("Bukti Potong PPh Ps 23"), Preview.Button);
    actPPh23->setObjectName(QStringLiteral("popPPh23"));
    // The submenu starts empty and is filled each time the button's menu is about to show, so
    // templates added while the window is open appear too.
    actPPh23->setMenu(new QMenu(Preview.Button));
    actPPh23->menu()->setObjectName(QStringLiteral("popPPh23Templates"));
    Preview.Button->menu()->addSeparator();
    Preview.Button->menu()->addAction(actPPh23);
    top->addWidget(Preview.Button);

    // The payment: bank, rate, cheque, dates, number and amounts.
    auto* left = new QGridLayout;
    int r = 0;
    auto* lblBank = label("lblBank", "&Bank :");
    left->addWidget(lblBank, r, 0);
    // The concrete type matters: the constructor later casts cbBank back to TReceiptBankCombo to
    // set its callback and its translated entry text.
    cbBank = new TReceiptBankCombo(this);
    cbBank->setObjectName(QStringLiteral("cbBank"));
    cbBank->setMinimumWidth(200);
    lblBank->setBuddy(cbBank);
    left->addWidget(cbBank, r, 1);
    lblBankNo = new QLabel(this);
    lblBankNo->setObjectName(QStringLiteral("lblBankNo"));
    left->addWidget(lblBankNo, r, 2);
    lblBankCurr = new QLabel(this);
    lblBankCurr->setObjectName(QStringLiteral("lblBankCurr"));
    left->addWidget(lblBankCurr, r, 3);
    ++r;
    left->addWidget(label("lblRate", "Rate :"), r, 0);
    edtRate = edit("edtRate", 30);
    edtRate->setAlignment(Qt::AlignRight);
    left->addWidget(edtRate, r, 1);
    auto* lblFormNo = label("lblFormNo", "Form No :");
    left->addWidget(lblFormNo, r, 2);
    edtFormNo = edit("edtFormNo", 30);
    lblFormNo->setBuddy(edtFormNo);
    left->addWidget(edtFormNo, r, 3);
    ++r;
    auto* lblChequeNo = label("lblChequeNo", "Che&que No :");
    left->addWidget(lblChequeNo, r, 0);
    edtChequeNo = edit("edtChequeNo", 30);
    lblChequeNo->setBuddy(edtChequeNo);
    left->addWidget(edtChequeNo, r, 1);
    auto* lblChequeDate = label("lblChequeDate", "Cheque &Date :");
    left->addWidget(lblChequeDate, r, 2);
    edtChequeDate = new TDateEdit(this);
    edtChequeDate->setObjectName(QStringLiteral("edtChequeDate"));
    lblChequeDate->setBuddy(edtChequeDate);
    left->addWidget(edtChequeDate, r, 3);
    ++r;
    auto* lblChequeAmount = label("lblChequeAmount", "Cheque A&mount :");
    left->addWidget(lblChequeAmount, r, 0);
    edtChequeAmount = edit("edtChequeAmount", 30);
    edtChequeAmount->setAlignment(Qt::AlignRight);
    lblChequeAmount->setBuddy(edtChequeAmount);
    left->addWidget(edtChequeAmount, r, 1);
    auto* lblPaymentDate = label("lblPaymentDate", "Pa&yment Date :");
    left->addWidget(lblPaymentDate, r, 2);
    edtPaymentDate = new TDateEdit(this);
    edtPaymentDate->setObjectName(QStringLiteral("edtPaymentDate"));
    lblPaymentDate->setBuddy(edtPaymentDate);
    left->addWidget(edtPaymentDate, r, 3);
    ++r;
    left->addWidget(label("lblEquivAmount", "Equiv. Amount :"), r, 0);
    lblEquivAmountValue = value("lblEquivAmountValue");
    left->addWidget(lblEquivAmountValue, r, 1);
    left->addWidget(label("lblExistingCredits", "Existing Credits :"), r, 2);
    lblExistingCreditsValue = value("lblExistingCreditsValue");
    left->addWidget(lblExistingCreditsValue, r, 3);
    ++r;
    auto* lblDistribute = label("lblDistribute", "Distribute Amount :");
    lblDistribute->setToolTip(QStringLiteral("Available amount to distrobute"));
    left->addWidget(lblDistribute, r, 0);
    lblDistributeValue = value("lblDistributeValue");
    left->addWidget(lblDistributeValue, r, 1);
    auto* checks = new QHBoxLayout;
    cbFiscal = new QCheckBox(QStringLiteral("&Fiscal Payment"), this);
    cbFiscal->setObjectName(QStringLiteral("cbFiscal"));
    cbApplyCredit = new QCheckBox(QStringLiteral("&Apply From Credit"), this);
    cbApplyCredit->setObjectName(QStringLiteral("cbApplyCredit"));
    cbReturnCredit = new QCheckBox(QStringLiteral("&Return Overpay"), this);
    cbReturnCredit->setObjectName(QStringLiteral("cbReturnCredit"));
    cbVoid = new QCheckBox(QStringLiteral("Void Cheque"), this);
    cbVoid->setObjectName(QStringLiteral("cbVoid"));
    for (QCheckBox* c : {cbFiscal, cbApplyCredit, cbReturnCredit, cbVoid})
        checks->addWidget(c);
    checks->addStretch(1);
    left->addLayout(checks, r, 2, 1, 2);
    ++r;
    auto* lblMemo = label("lblMemo", "M&emo :");
    left->addWidget(lblMemo, r, 0);
    edtMemo = edit("edtMemo", 2000);
    lblMemo->setBuddy(edtMemo);
    left->addWidget(edtMemo, r, 1, 1, 3);
    ++r;
    lblDept = label("lblDept", "Dept :");
    left->addWidget(lblDept, r, 0);
    lcDept = new QComboBox(this);
    lcDept->setObjectName(QStringLiteral("lcDept"));
    lblDept->setBuddy(lcDept);
    left->addWidget(lcDept, r, 1);
    lblProject = label("lblProject", "Project :");
    left->addWidget(lblProject, r, 2);
    lcProject = new QComboBox(this);
    lcProject->setObjectName(QStringLiteral("lcProject"));
    lblProject->setBuddy(lcProject);
    left->addWidget(lcProject, r, 3);
    // Department and project start hidden and appear only when the module calls OnShowDept or
    // OnShowProject, which are assigned further down, before OpenData.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDept, lcDept, lblProject, lcProject})
        w->hide();
    ++r;
    lblAddress = new QLabel(this);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setWordWrap(true);
    left->addWidget(lblAddress, r, 1, 1, 3);
    // The seal of a receipt marked reconciled in the receipt list.
    imgPaid = new QLabel(this);
    imgPaid->setObjectName(QStringLiteral("imgPaid"));
    // The picture is rendered at 64 by 64 device-independent pixels for this screen's pixel ratio,
    // so it stays sharp on a scaled display.
    imgPaid->setPixmap(ProgramPicture(QStringLiteral("Pictures/Paid.svg")).pixmap(QSize(64, 64), devicePixelRatioF()));
    imgPaid->setToolTip(QStringLiteral("Reconciled"));
    imgPaid->hide();
    // The seal stands in a fifth column of its own across the first three rows, so showing or
    // hiding it does not move the fields.
    left->addWidget(imgPaid, 0, 4, 3, 1, Qt::AlignCenter);
    left->setColumnStretch(1, 1);
    left->setColumnStretch(3, 1);

    auto* tools = new QHBoxLayout;
    btnCalculate = new QPushButton(QStringLiteral("Calc&ulate"), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setIcon(ThemeIcon(QStringLiteral("accessories-calculator"), QStyle::SP_DialogApplyButton));
    btnAutoApply = new QPushButton(QStringLiteral("Auto Apply"), this);
    btnAutoApply->setObjectName(QStringLiteral("btnAutoApply"));
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    btnJournal = new QPushButton(QStringLiteral("&Journal"), this);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    btnJournal->setIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogListView));
    tools->addWidget(btnPrevious);
    tools->addWidget(btnNext);
    tools->addWidget(btnJournal);
    tools->addWidget(btnCalculate);
    tools->addWidget(btnAutoApply);
    tools->addStretch(1);

    // The grid is created without rows; ListInvoiceRows makes them. Of its columns only the
    // payment is typed into, because the other items lose their editable flag there.
    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The Menu key and Shift+F10 open the grid's menu, also from an open cell.
    new TGridMenuKeys(DBGrid1);
    // One width per column in the order of the column constants. The array is sized by ColCount,
    // so a new column without a number here would get width 0 and be invisible until something
    // else widens it.
    const int widths[ColCount] = {34, 110, 90, 90, 90, 110, 130, 120, 160, 100, 100};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    // The payment is shown in its currency and edited as the bare number.
    DBGrid1->setItemDelegate(new TDocumentGridDelegate(DBGrid1));
    // These controls pass their events through eventFilter first, which takes the save key, Esc,
    // Delete, Enter, Space and the Tab moves before the control itself can act on them.
    DBGrid1->installEventFilter(this);
    edtChequeAmount->installEventFilter(this);
    cbCustomer->installEventFilter(this);
    cbBank->installEventFilter(this);
    edtCustNo->installEventFilter(this);
    // Esc gives a typed-over customer number back.
    RestoreOnEscape(edtCustNo, [this] {
        // Only typing by the clerk marks the field as modified. Since setText clears that mark, a
        // second Esc finds nothing to give back, returns false and is left for other uses.
        if (!edtCustNo->isModified())
            return false;
        // Index 0 is the blank entry and -1 means not found, so only a position above 0 carries a
        // real customer number.
        const int current = cbCustomer->findData(FModule->Header().CustomerID);
        edtCustNo->setText(current > 0 ? cbCustomer->itemData(current, PersonNoRole).toString() : QString());
        return true;
    });
    popGrid = new QMenu(DBGrid1);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    QAction* actDiscount = popGrid->addAction(QStringLiteral("Discount/Write-off Info"));
    actDiscount->setObjectName(QStringLiteral("popDiscount"));
    QAction* actGridPPh23 = popGrid->addAction(QStringLiteral("PPh 23"));
    actGridPPh23->setObjectName(QStringLiteral("popGridPPh23"));
    QAction* actShowInvoice = popGrid->addAction(QStringLiteral("Show Invoice"));
    actShowInvoice->setObjectName(QStringLiteral("popShowInvoice"));

    // The totals: owing, payment and overpayment; discount and settlement under them.
    auto* totals = new QGridLayout;
    // Makes a caption and its value label side by side and hands the value label back through v.
    // The value's object name is the caption's plus "Value", so "lblTotalOwing" gives
    // "lblTotalOwingValue". The temporary byte array lives until the call has ended, by which time
    // the name has been copied into a QString.
    const auto total = [&](int row, int column, const char* name, const char* caption, QLabel*& v) {
        QLabel* l = label(name, caption);
        totals->addWidget(l, row, column, Qt::AlignRight);
        v = value(QByteArray(QByteArray(name) + "Value").constData());
        totals->addWidget(v, row, column + 1);
        return l;
    };
    total(0, 0, "lblTotalOwing", "  Total Owing :", lblTotalOwingValue);
    total(0, 2, "lblTotalPayment", "  Total Payment :", lblTotalPaymentValue);
    lblOverPay = total(0, 4, "lblOverPay", "  Over Pay :", lblOverPayValue);
    total(1, 0, "lblTotalDisc", "  Total Disc : ", lblTotalDiscValue);
    total(1, 2, "lblTotalSettlement", "  Total Settlement :", lblTotalSettlementValue);
    totals->setColumnStretch(6, 1);

    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    btnPrint = new QPushButton(QStringLiteral("Pr&int"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setIcon(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_DialogSaveButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);

    DBGrid2 = new QTableWidget(0, OColCount, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    // One width per order column, in the order of the column constants; like the invoice widths, a
    // forgotten one would be 0.
    const int orderWidths[OColCount] = {34, 110, 90, 90, 110, 110, 120, 120, 200, 100};
    for (int c = 0; c < OColCount; ++c)
        DBGrid2->setColumnWidth(c, orderWidths[c]);
    DBGrid2->installEventFilter(this);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    new TGridMenuKeys(DBGrid2);
    // ShowOrders makes the grid visible once the customer has open orders, and hides it again when
    // there are none.
    DBGrid2->hide();
    popOrders = new QMenu(DBGrid2);
    popOrders->setObjectName(QStringLiteral("popOrders"));
    actSelectDPAccount = popOrders->addAction(QStringLiteral("Select DP Account"));
    actSelectDPAccount->setObjectName(QStringLiteral("popSelectDPAccount"));
    actSettlement = popOrders->addAction(QStringLiteral("Settlement"));
    actSettlement->setObjectName(QStringLiteral("popSettlement"));

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(left);
    main->addLayout(tools);
    main->addWidget(DBGrid1, 2);
    main->addWidget(DBGrid2, 1);
    main->addLayout(totals);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmARPayment& dm = *FModule;
    // The text passed by the module is ignored; ShowCaption works the title out from the header,
    // so there is one rule for it wherever the change came from.
    dm.OnSetCaptionForm = [this](QObject*, const QString&) { ShowCaption(); };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    // Going on requires the Yes answer; Cancel or closing the box stops the action. The check box
    // is reported back in both cases, so the clerk can silence the message and still cancel.
    dm.OnMessageWarnOvPay = [](const QString& text, bool& dontShowAgain) {
        bool check = false;
        const bool goOn = MessageDlgWithCheckBox(text, TMsgDlgType::mtInformation, mbYes | mbCancel,
                                                 S_DONOT_SHOW_MESSAGE.Text(), check) == mrYes;
        dontShowAgain = check;
        return goOn;
    };
    dm.OnMessageApplyCrNotReq = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    // The department warning of a save: yes goes on, no stops the save at the department.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    dm.OnShowDept = [this](bool shown) {
        lblDept->setVisible(shown);
        lcDept->setVisible(shown);
    };
    dm.OnShowProject = [this](bool shown) {
        lblProject->setVisible(shown);
        lcProject->setVisible(shown);
    };
    // The module tells the table that changed by name, and LookupChanged refills just the lists
    // built from it.
    dm.OnLookupChanged = [this](const QString& table) { LookupChanged(table); };
    dm.InformRefreshToUser = true;
    dm.OnConfirmVoid = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // The rate question opens after the clerk's action has finished with the receipt.
    dm.OnSetExRate = [this](const QString& currency) {
        // The currency name is captured by value because the call runs later, from the event loop.
        // With the window as the context object, Qt drops the call if the window is destroyed
        // before then.
        QMetaObject::invokeMethod(this, [this, currency] { AskRate(currency); }, Qt::QueuedConnection);
    };
    dm.RememberCustomer = true;

    connect(edtCustNo, &QLineEdit::editingFinished, this, [this] { CustomerNoEntered(); });
    // textEdited fires for typing but not for setText, so a refused number is forgotten only when
    // the clerk changes it, and the same number typed again is reported again.
    connect(edtCustNo, &QLineEdit::textEdited, this, [this] { FRefusedCustNo.clear(); });
    // activated fires only for a choice made by the user. ShowHeader can therefore set the current
    // entry of these combo boxes without starting the handlers below.
    connect(cbCustomer, &QComboBox::activated, this, [this](int) { CustomerChosen(); });
    connect(cbBank, &QComboBox::activated, this, [this](int) { BankChosen(); });
    connect(cbTemplate, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetTemplateID(cbTemplate->currentData().toInt()); });
    });
    connect(lcDept, &QComboBox::activated, this, [this](int) { ApplyShowingHeader([&] { FModule->SetDeptID(lcDept->currentData().toInt()); }); });
    connect(lcProject, &QComboBox::activated, this,
            [this](int) { ApplyShowingHeader([&] { FModule->SetProjectID(lcProject->currentData().toInt()); }); });
    // Notes the account the receipt holds as the list opens, for BankChosen to return to when a
    // suspended account is picked.
    static_cast<TReceiptBankCombo*>(cbBank)->OnDropDown = [this] { FBankDropped = FModule->Header().BankAccount; };
    // These fields share one handler, and the captured pointer tells ApplyField which of them was
    // left. The customer number and the form number have handlers of their own, because they are
    // looked up or checked in other ways.
    for (QWidget* field : std::initializer_list<QWidget*>{edtRate, edtChequeNo, edtChequeDate, edtPaymentDate,
                                                          edtChequeAmount, edtMemo})
        connect(static_cast<QLineEdit*>(field), &QLineEdit::editingFinished, this, [this, field] { ApplyField(field); });
    connect(edtFormNo, &QLineEdit::editingFinished, this, [this] { FormNoEntered(); });
    connect(cbFiscal, &QCheckBox::clicked, this, [this](bool checked) {
        // Qt has already flipped the box when clicked arrives, so a refused change must set it
        // back from the header. An accepted one changes the FiscalPayment part of the list key,
        // which makes ShowRows read the invoices again.
        if (!ApplyShowingHeader([&] { FModule->SetFiscalPayment(checked); }))
            cbFiscal->setChecked(FModule->Header().FiscalPayment);
        else
            ShowRows();
    });
    connect(cbApplyCredit, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetApplyFromCredit(checked); });
    });
    connect(cbReturnCredit, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetReturnCredit(checked); });
    });
    connect(cbVoid, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetVoid(checked); });
        edtChequeNo->setFocus();
    });
    connect(btnCalculate, &QPushButton::clicked, this, [this] {
        // A payment still being typed in a cell has to reach the module first, or the cheque
        // amount would be set to a total without it. A refused cell stops the calculation.
        if (CommitOpenEditor())
            ApplyShowingHeader([&] { FModule->SetChequeAmountToTotal(); });
    });
    connect(btnAutoApply, &QPushButton::clicked, this, [this] {
        if (!CommitOpenEditor())
            return;
        // The button has two jobs, and its autoApply property says which comes next. From true, a
        // click runs AutoApply and turns the property false, so the button reads Clear; the next
        // click clears the allocations and turns it back to true. A refused action leaves the
        // property, and so the caption, as it was.
        const bool autoApply = btnAutoApply->property("autoApply").toBool();
        if (ApplyShowingHeader([&] {
                if (autoApply)
                    FModule->AutoApply();
                else
                    FModule->ClearAllocations();
            }))
            btnAutoApply->setProperty("autoApply", !autoApply);
        ShowApplyButton(btnAutoApply->property("autoApply").toBool());
        ShowRows();
    });
    btnAutoApply->setProperty("autoApply", true);
    // cellChanged also fires when code writes to a cell, which is why the methods that fill the
    // grid hold FFilling while they work.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) { CellChanged(row, column); });
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        grid->horizontalHeader()->setSortIndicatorShown(true);
        grid->horizontalHeader()->setSectionsClickable(true);
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid](int column) { TitleClicked(grid, column); });
    }
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int row, int column) { OrderCellChanged(row, column); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The tick is only a picture of the receipt. Should the click itself flip the box,
        // OrderCellChanged ignores that column, and ShowOrder sets the mark again from the order's
        // payment.
        if (column == OColPay)
            ToggleOrder(row);
    });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColPay)
            TogglePay(row);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this, actShowInvoice](int, int column) {
        // The dialog opens through the event loop, after the grid has finished with the double
        // click, instead of running a modal loop inside the grid's own mouse handling. The payment
        // column is left out below since a double click there opens its editor.
        if (column == ColDiscount)
            QMetaObject::invokeMethod(this, [this] { EditDiscounts(); }, Qt::QueuedConnection);
        else if (column == ColPPh23)
            QMetaObject::invokeMethod(this, [this] { EditPPh23(); }, Qt::QueuedConnection);
        else if (column != ColPay && column != ColPayment)
            // The invoice itself, from any of its facts.
            actShowInvoice->trigger();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int) {
        // FRowInvoices is emptied before the grid's rows are, so while the list is rebuilt this
        // signal can name a row that no longer has an invoice. The range test catches that case.
        if (previousRow < 0 || previousRow >= int(FRowInvoices.size()))
            return;
        for (const TARInvoicePayment& a : FModule->Allocations())
            if (a.ARInvoiceID == FRowInvoices[size_t(previousRow)])
                FLeftInvPmtID = a.InvPmtID;
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popGrid->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(actDiscount, &QAction::triggered, this, [this] { EditDiscounts(); });
    connect(actGridPPh23, &QAction::triggered, this, [this] { EditPPh23(); });
    connect(actShowInvoice, &QAction::triggered, this, [this] {
        const int invoice = InvoiceOfRow(DBGrid1->currentRow());
        // A row outside the list gives invoice 0, and then there is nothing to open.
        if (invoice <= 0 || !GetRegisterShowPage())
            return;
        RunGuarded([&] {
            TRegisterShowPage* pages = GetRegisterShowPage();
            // The page register is shared, so parameters of an earlier call are cleared before the
            // invoice key is set.
            pages->ClearParams();
            pages->SetIDText(QString::number(invoice));
            pages->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
        });
    });
    // The certificate item follows the current invoice row; its templates are listed afresh.
    connect(Preview.Button->menu(), &QMenu::aboutToShow, this, [this] {
        const int row = DBGrid1->currentRow();
        // The pointer looks into the module's allocation list and is used only within this call;
        // it must not be kept, because later changes to the receipt may move the entries.
        const TARInvoicePayment* paid = nullptr;
        for (const TARInvoicePayment& a : FModule->Allocations())
            if (row >= 0 && a.ARInvoiceID == InvoiceOfRow(row))
                paid = &a;
        // Without a withheld amount on the current row there is no certificate to print, so the
        // item is greyed out.
        actPPh23->setEnabled(paid && paid->PPh23Amount.Raw() != 0);
        actPPh23->setText(paid ? LanguageForm1->LanguageText(QStringLiteral("PPh23Of"), QStringLiteral("PPh Ps.23 of ")) +
                                     QLatin1Char('"') + paid->InvoiceNo + QLatin1Char('"')
                               : QStringLiteral("Bukti Potong PPh Ps 23"));
        QMenu* templates = actPPh23->menu();
        templates->clear();
        const auto add = [&](int id, const QString& name, bool isDefault) {
            QAction* a = templates->addAction(isDefault ? name + QStringLiteral(" *") : name);
            // The template key is captured by value because add has long returned when the action
            // is chosen.
            connect(a, &QAction::triggered, this, [this, id] {
                // From here on the button stands for the certificate with this template. Choosing
                // one of the ordinary preview or printer actions sets FCertificate back to false.
                FCertificate = true;
                FCertificateTemplate = id;
                Preview.Button->setText(QStringLiteral("PPh Ps.23"));
                DoPreview(true);
            });
        };
        // Two passes put the default templates, marked with an asterisk, above the others, each
        // group sorted by name. A template whose default flag is null counts as 0 and so falls
        // into the second pass.
        for (const bool isDefault : {true, false})
            ReadRows(FDatabase,
                     QStringLiteral("select TemplateID, Name from Template where TemplateType = ? and "
                                    "coalesce(IsDefTemplate, 0) = ? order by Name"),
                     {CertificateTemplateType, isDefault ? 1 : 0},
                     [&](TIBSQL& q) { add(q.Fields(0).AsInteger(), q.Fields(1).AsString(), isDefault); });
    });
    connect(Preview.Preview, &QAction::triggered, this, [this] { FCertificate = false; });
    connect(Preview.Printer, &QAction::triggered, this, [this] { FCertificate = false; });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // The button always prints the receipt itself on the printer, whatever was last chosen in
        // the preview menu, so both menu marks and the certificate flag are set to match.
        Preview.Preview->setChecked(false);
        Preview.Printer->setChecked(true);
        FCertificate = false;
        DoPreview(false);
    });
    // The receipt before or after this one, the typed work saved first.
    for (QPushButton* b : {btnPrevious, btnNext})
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (!CommitOpenEditor())
                return;
            // CommitOpenEditor deals only with the control that has the focus. This call takes a
            // changed form number even if the field has lost it, and does nothing when the number
            // is the one already entered.
            FormNoEntered();
            EnableActions(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            RunGuarded([&] {
                if (b == btnPrevious)
                    FModule->PriorPayment();
                else
                    FModule->NextPayment();
            });
            // Override cursors are stacked by Qt, so this must run once for the one set above,
            // also after a refused move. It can, because RunGuarded returns to this point with a
            // failure instead of passing it on.
            QApplication::restoreOverrideCursor();
            EnableActions(true);
            // A receipt reached by leafing starts with Clear on the button, so a first click does
            // not spread its amount anew.
            ShowApplyButton(false);
            // The other receipt may belong to the same customer; Reopened forces the lists to be
            // read again in any case.
            Reopened();
            if (FModule->IsNewReceipt())
                edtCustNo->setFocus();
        });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnJournal, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowJournal(); }); });
    // The order grid's menu: Settlement only for an order with down payments to use.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = DBGrid2->currentRow();
        bool any = false;
        // The down payments are looked up when the menu opens, so the item matches the order's
        // present state. If the lookup fails, any stays false and Settlement is greyed out.
        if (row >= 0 && row < int(FOrderRows.size()))
            RunGuarded([&] { any = !FModule->OpenDownPayments(FOrderRows[size_t(row)].SOID).empty(); });
        actSettlement->setEnabled(any);
        actSelectDPAccount->setEnabled(row >= 0);
        popOrders->popup(DBGrid2->viewport()->mapToGlobal(at));
    });
    connect(actSelectDPAccount, &QAction::triggered, this,
            [this] { QMetaObject::invokeMethod(this, [this] { SelectDPAccount(); }, Qt::QueuedConnection); });
    connect(actSettlement, &QAction::triggered, this,
            [this] { QMetaObject::invokeMethod(this, [this] { EditSettlement(); }, Qt::QueuedConnection); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        // Save returns no result, so success is read from the module: a receipt that is still
        // modified or still new stays on screen. A refused save therefore keeps the clerk's
        // entries, and an untouched new receipt is not replaced by another one.
        Save();
        if (!FModule->IsModified() && !FModule->IsNewReceipt() && RunGuarded([&] { FModule->OpenPayment(-1); })) {
            // A new receipt is applied automatically first, whatever the last one's button did.
            ShowApplyButton(true);
            Reopened();
            edtCustNo->setFocus();
        }
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    // Runs after the controls exist and before the header is shown, because ShowCaption and
    // ShowApplyButton take their texts from LanguageForm1.
    LanguageForm1->LoadLanguage();
    imgPaid->setToolTip(LanguageForm1->LanguageText(QStringLiteral("PaidHint"), QStringLiteral("Reconciled")));
    static_cast<TReceiptBankCombo*>(cbBank)->NewEntryText =
        LanguageForm1->LanguageText(QStringLiteral("NewBank"), QStringLiteral("<New Bank>"));
    lblDistribute->setToolTip(
        LanguageForm1->LanguageText(QStringLiteral("DistributeHint"), QStringLiteral("Available amount to distrobute")));
    // The lookup lists are built from what the module has read, so OpenData comes first.
    // OpenInitial then changes the receipt, and a single ShowHeader at the end shows the result of
    // both.
    FModule->OpenData();
    FillLookups();
    // Printing is for those who may make or change receipts; leafing back for those who may
    // see them; the journal for those who may read the financial reports.
    const TUserPrivilage* rights = GetUserPrivilage();
    btnJournal->setVisible(!rights || rights->FINANCIALREPORTR);
    OpenInitial(paymentID, invoiceID, customerID);
    ShowHeader();
    EnableActions(true);
}

TfrmARPayment::~TfrmARPayment()
{
    // A window going away takes the focus from its controls, and an edit hands over what was
    // typed when it loses the focus: nothing of that reaches the receipt, which goes first.
    for (QObject* child : findChildren<QObject*>()) {
        // Only connections from the child to this window are cut; those among the children stay.
        // This must happen before the module goes, as the slots and the event filter use it.
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    // The child widgets live on until the base class destructor deletes them, after this body has
    // ended. From here on nothing may call a method that reads FModule.
    FModule.reset();
}

// Fills the lists only. Clearing a combo box loses its selection, so a caller has to run
// ShowHeader afterwards to select the receipt's entries again.
void TfrmARPayment::FillLookups()
{
    FillCustomers();
    FillBanks();
    FillTemplates();
    FillDepartmentsAndProjects();
}

void TfrmARPayment::FillCustomers()
{
    cbCustomer->clear();
    // The blank entry has key 0, the number the header uses for no customer. It makes index 0 mean
    // "none" throughout this class, hence the many tests for an index above 0.
    cbCustomer->addItem(QString(), 0);
    // The cast relies on QComboBox creating a QStandardItemModel by default. Giving the combo box
    // another model would make this line invalid.
    auto* model = static_cast<QStandardItemModel*>(cbCustomer->model());
    model->setColumnCount(2);
    for (const TReceiptCustomer& c : FModule->Customers()) {
        cbCustomer->addItem(c.Name, c.ID);
        const int i = cbCustomer->count() - 1;
        cbCustomer->setItemData(i, c.PersonNo, PersonNoRole);
        cbCustomer->setItemData(i, c.CurrencyName, CurrencyRole);
        cbCustomer->setItemData(i, c.Address, AddressRole);
        // addItem fills only the first column; the number needs an item of its own in the second
        // to appear in the drop-down table.
        model->setItem(i, 1, new QStandardItem(c.PersonNo));
    }
    if (auto* view = qobject_cast<QTableView*>(cbCustomer->view()))
        view->resizeColumnToContents(0);
    // No receipt has customer -1, so the next ShowHeader takes the currency and address from the
    // new list even if the customer is still the same.
    FShownCustomer = -1;
}

// The accounts the receipt's customer may pay into, the suspended ones among them.
void TfrmARPayment::FillBanks()
{
    // Remembers whose accounts are listed. ShowHeader compares it with the header and calls this
    // method again when the customer has changed.
    FBanksOfCustomer = FModule->Header().CustomerID;
    cbBank->clear();
    // The blank entry carries an empty account, so findData on a receipt without a bank finds
    // index 0 rather than -1. Its place is fixed: the combo box writes the new-account text on
    // index 0, and BankChosen reads that index as a request for a new account.
    cbBank->addItem(QString(), QString());
    for (const TReceiptBank& b : FModule->Banks()) {
        cbBank->addItem(b.Name, b.Account);
        cbBank->setItemData(cbBank->count() - 1, b.CurrencyName, CurrencyRole);
        cbBank->setItemData(cbBank->count() - 1, b.Suspended, SuspendedRole);
    }
}

void TfrmARPayment::FillTemplates()
{
    // Unlike the other lists this one has no blank entry, so a template key that is not listed
    // leaves the combo box without a selection.
    cbTemplate->clear();
    for (const TReceiptLookupRow& t : FModule->Templates())
        cbTemplate->addItem(t.Name, t.ID);
    FitComboToItems(cbTemplate);
}

void TfrmARPayment::FillDepartmentsAndProjects()
{
    // Both lists are built alike: a blank entry with key 0, then code and name together, so code
    // 10 and name Sales read "10 - Sales".
    for (auto [combo, rows] : {std::pair{lcDept, FModule->Departments()}, std::pair{lcProject, FModule->Projects()}}) {
        combo->clear();
        combo->addItem(QString(), 0);
        for (const TReceiptLookupRow& row : rows)
            combo->addItem(row.Code + QStringLiteral(" - ") + row.Name, row.ID);
    }
}

void TfrmARPayment::LookupChanged(const QString& table)
{
    // A table name that is none of the three tested here refills departments and projects, so a
    // new kind of lookup needs its own branch before the last one.
    if (table == QLatin1String("PERSON_DATA"))
        FillCustomers();
    else if (table == QLatin1String("GL_ACCOUNT"))
        FillBanks();
    else if (table == QLatin1String("TEMPLATE"))
        FillTemplates();
    else
        FillDepartmentsAndProjects();
    // Refilling has cleared a selection, and this puts the receipt's own values back into the
    // combo boxes.
    ShowHeader();
}

// A new receipt asked for by an invoice: paying it (at its owing, the cheque amount filled in),
// or as a fiscal receipt of a foreign customer's invoice.
void TfrmARPayment::OpenInitial(int paymentID, int invoiceID, int customerID)
{
    // A positive paymentID names a receipt the module already opens, and without a customer there
    // is nothing to prefill, so the window starts as it is.
    if (paymentID > 0 || customerID <= 0)
        return;
    RunGuarded([&] {
        // The keys -2, -3 and -4 ask for a pending receipt and go to the module together with the
        // invoice and the customer. Key -1 is handled below, and other values leave the new
        // receipt empty.
        if (paymentID == -2 || paymentID == -3 || paymentID == -4) {
            FModule->OpenPending(paymentID, invoiceID, customerID);
            // A conversion keeps the amount the order's down payment was received with.
            if (paymentID != -4)
                FModule->SetChequeAmountToTotal();
            return;
        }
        if (paymentID != -1)
            return;
        // The order of the steps counts: whether the customer is foreign can be asked only once
        // there is one, the receipt becomes fiscal before the invoice is ticked, and the cheque
        // amount is taken from the total after the payment is in it.
        FModule->SetCustomerID(customerID);
        if (invoiceID <= 0 || !FModule->IsForeignCustomer())
            return;
        // A fiscal receipt of a foreign customer's invoice.
        FModule->SetFiscalPayment(true);
        FModule->TogglePayment(invoiceID);
        FModule->SetChequeAmountToTotal();
    });
}

int TfrmARPayment::InvoiceOfRow(int row) const
{
    // Rows outside the list, such as -1 when no cell is current, give 0. Callers treat 0 or less
    // as no invoice.
    return row >= 0 && row < int(FRowInvoices.size()) ? FRowInvoices[size_t(row)] : 0;
}

Currency TfrmARPayment::ParseAmount(const QString& text) const
{
    // A text that is not an amount ends in an exception, so calls from the window stand inside
    // RunGuarded or a try block.
    return ParseTypedAmount(text);
}

// Copies the whole header from the module into the controls. FFilling is set for the duration, so
// the handlers do not take these texts for typing, and it is cleared before ShowRows, whose
// helpers set and restore it themselves. It can be called at any time to undo what the controls
// show.
void TfrmARPayment::ShowHeader()
{
    FFilling = true;
    const TARPaymentHeader& h = FModule->Header();
    const int customer = cbCustomer->findData(h.CustomerID);
    // A customer missing from the list gives -1, which becomes the blank entry.
    cbCustomer->setCurrentIndex(std::max(0, customer));
    edtCustNo->setText(customer > 0 ? cbCustomer->itemData(customer, PersonNoRole).toString() : QString());
    // A receipt marked reconciled keeps its customer.
    edtCustNo->setReadOnly(h.Posted);
    imgPaid->setVisible(h.Posted);
    // The customer's currency and address as the customer list has them; the bank list is the
    // customer's.
    if (h.CustomerID != FShownCustomer) {
        // The currency and address are looked up once per customer and kept, so repeated calls for
        // the same receipt only copy the stored texts.
        FShownCustomer = h.CustomerID;
        FCustomerCurrency = customer > 0 ? cbCustomer->itemData(customer, CurrencyRole).toString() : QString();
        FCustomerAddress = customer > 0 ? cbCustomer->itemData(customer, AddressRole).toString() : QString();
    }
    // The bank list is read again for another customer, and also when the receipt's own account is
    // missing from it, as can be with an account made a moment ago. An empty account matches the
    // blank entry and causes no reading.
    if (h.CustomerID != FBanksOfCustomer || cbBank->findData(h.BankAccount) < 0)
        FillBanks();
    lblCustCurr->setText(FCustomerCurrency);
    lblAddress->setText(FCustomerAddress);
    lblAddress->setVisible(h.CustomerID > 0);
    const int bank = cbBank->findData(h.BankAccount);
    cbBank->setCurrentIndex(std::max(0, bank));
    lblBankNo->setText(h.BankAccount);
    lblBankCurr->setText(bank > 0 ? cbBank->itemData(bank, CurrencyRole).toString() : QString());
    // No clamp to 0 here: the first template is a real one, and selecting it for an unknown key
    // would show a template the receipt does not have.
    cbTemplate->setCurrentIndex(cbTemplate->findData(h.TemplateID));
    lcDept->setCurrentIndex(std::max(0, lcDept->findData(h.DeptID)));
    lcProject->setCurrentIndex(std::max(0, lcProject->findData(h.ProjectID)));
    FCustomerFormat = CurrencyFormat(h.CustomerID > 0 ? h.CustomerCurrencyID : 0);
    // What is paid on a fiscal receipt is shown in the home currency's format, otherwise in the
    // customer's. The formats are set before ShowRows, which writes the amounts.
    FPaidFormat = h.FiscalPayment ? CurrencyFormat(FModule->HomeCurrencyID()) : FCustomerFormat;
    FBankFormat = CurrencyFormat(h.BankAccount.isEmpty() ? 0 : h.BankCurrencyID);
    edtRate->setText(Amount(h.Rate));
    // Rupiah into rupiah has no rate to type.
    edtRate->setReadOnly(!FModule->IsForeignCustomer() && h.BankCurrencyID == h.CustomerCurrencyID);
    edtChequeNo->setText(h.ChequeNo);
    edtChequeDate->SetDate(h.ChequeDate);
    edtPaymentDate->SetDate(h.PaymentDate);
    // Shows the number as entered, which can differ from the header's number until the receipt is
    // saved.
    edtFormNo->setText(FModule->EnteredSequenceNo);
    // While the clerk is in the cheque amount its text is left alone; rewriting it would replace
    // the bare number by the currency form and move the cursor in the middle of typing.
    if (!edtChequeAmount->hasFocus())
        edtChequeAmount->setText(ChequeAmountText(h.ChequeAmount));
    edtMemo->setText(h.Description);
    cbFiscal->setChecked(h.FiscalPayment);
    // A customer in the home currency has no fiscal variant, so the box can be ticked for foreign
    // customers only.
    cbFiscal->setEnabled(FModule->IsForeignCustomer());
    cbApplyCredit->setChecked(h.ApplyFromCredit);
    cbReturnCredit->setChecked(h.ReturnCredit);
    cbVoid->setChecked(h.Void);
    ShowCaption();
    // The column layout comes before the rows are listed. It returns at once while the template is
    // the same, so calling it on each refresh costs little.
    ApplyTemplateLayout();
    FFilling = false;
    ShowRows();
}

// "New Receipt" for a new receipt without a customer, else the receipt's number.
void TfrmARPayment::ShowCaption()
{
    const TARPaymentHeader& h = FModule->Header();
    setWindowTitle(FModule->IsNewReceipt() && h.CustomerID <= 0
                       ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Receipt"))
                       : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Receipt ")) +
                             h.SequenceNo);
}

// The apply button distributes the amount (autoApply) or clears every allocation.
void TfrmARPayment::ShowApplyButton(bool autoApply)
{
    // The property is the state and the caption only shows it; the click handler reads the
    // property, so the two must be set together, here.
    btnAutoApply->setProperty("autoApply", autoApply);
    btnAutoApply->setText(autoApply ? LanguageForm1->LanguageText(QStringLiteral("AutoApply"), QStringLiteral("Auto Apply"))
                                    : LanguageForm1->LanguageText(QStringLiteral("Clear"), QStringLiteral("Clear")));
}

void TfrmARPayment::Reopened()
{
    // A save or a reopening can leave customer, receipt and kind as they were. Raising the
    // generation, say from 3 to 4, makes the key differ anyway, so ShowRows and ShowOrders read
    // the lists again.
    ++FListGeneration;
    ShowHeader();
}

// Chooses between a cheap and a full refresh. With an unchanged key only the rows that have or had
// a payment are rewritten; otherwise the invoices are read, sorted by the chosen column and
// listed. Orders and totals follow in both cases.
void TfrmARPayment::ShowRows()
{
    const TARPaymentHeader& h = FModule->Header();
    // Everything the invoice list depends on belongs in this key. Something left out would leave
    // old rows on screen after it changed.
    const TListKey key{h.CustomerID, h.PaymentID, h.FiscalPayment, FModule->IsConversion(), FListGeneration};
    // The row count is compared too, so a grid that does not match FRowInvoices is built again
    // even with an equal key.
    if (key == FListedKey && DBGrid1->rowCount() == int(FRowInvoices.size())) {
        // Nothing the list depends on changed: only the rows whose payment did are shown again.
        ShowPaidRows();
        ShowOrders();
        ShowTotals();
        return;
    }
    FListedKey = key;
    FInvoiceRows = FModule->OpenInvoices();
    SortInvoiceRows();
    // After reading anew the cursor stays on the same row number and does not follow the invoice,
    // which may no longer be listed.
    ListInvoiceRows(false);
    ShowOrders();
    ShowTotals();
}

// Writes FInvoiceRows to the grid in their present order and rebuilds the lookups that go with it:
// FRowInvoices, FRowOwing and FRowOwingDC by row, FRowOfInvoice by invoice. With keepInvoice the
// cursor follows its invoice to the new place, as after sorting; without it the row number is
// kept.
void TfrmARPayment::ListInvoiceRows(bool keepInvoice)
{
    // The old value is put back at the end instead of false, so a caller that is itself filling
    // the window stays protected.
    const bool filling = FFilling;
    FFilling = true;
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    // Must be read before FRowInvoices is cleared below, since that list is what turns a row into
    // its invoice.
    const int currentInvoice = InvoiceOfRow(currentRow);
    const std::vector<TAROpenInvoice>& rows = FInvoiceRows;
    FRowInvoices.clear();
    FRowOwing.clear();
    FRowOwingDC.clear();
    // The same number of rows listed again (sorted anew, say): the cells stay and take their new
    // texts; otherwise, or while a cell's editor is open, the rows are made anew.
    QWidget* focus = QApplication::focusWidget();
    // An open cell editor is a child of the grid's viewport, so a focused widget inside the
    // viewport means a cell is being edited.
    const bool editing = focus && DBGrid1->viewport()->isAncestorOf(focus);
    const bool reuse =
        !editing && DBGrid1->rowCount() == int(rows.size()) && (rows.empty() || DBGrid1->item(0, ColCount - 1));
    if (!reuse) {
        // Going through 0 throws away the old items and an open editor with them; setting just the
        // new number would keep the cells of the rows that remain.
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(rows.size()));
    }
    FRowOfInvoice.clear();
    FShownPaid.clear();
    // The texts of the dates and amounts met, each formatted once: a customer's invoices share
    // dates and often amounts.
    std::unordered_map<double, QString> dates;
    std::unordered_map<qint64, QString> amounts;
    const auto dateText = [&dates](TDateTime d) -> const QString& {
        // try_emplace adds an entry only for a value not met before, so the formatting runs once
        // per distinct date. The returned reference stays good while the map grows, because
        // unordered_map does not move its elements.
        auto [it, added] = dates.try_emplace(d.Value());
        if (added)
            it->second = DateText(d);
        return it->second;
    };
    const auto amountText = [&amounts, this](Currency v) -> const QString& {
        auto [it, added] = amounts.try_emplace(v.Raw());
        if (added)
            it->second = Amount(v);
        return it->second;
    };
    // What the receipt pays each invoice (the last allocation of an invoice counts, as a row
    // shown on its own takes it).
    std::unordered_map<int, const TARInvoicePayment*> paidOf;
    for (const TARInvoicePayment& a : FModule->Allocations())
        paidOf[a.ARInvoiceID] = &a;
    const bool foreign = FModule->IsForeignCustomer();
    // The rows are set with the grid's model silent and announced once as a whole: a notice per
    // cell would have the view take in every cell of ten thousand rows one by one.
    QAbstractItemModel* model = DBGrid1->model();
    // The row count was set before this point, so the view already knows how many rows there are.
    // Only the cell notices are held back, and the former state is kept in order to be restored.
    const bool wasBlocked = model->blockSignals(true);
    for (int i = 0; i < int(rows.size()); ++i) {
        const TAROpenInvoice& o = rows[size_t(i)];
        FRowOfInvoice[o.ARInvoiceID] = i;
        FRowInvoices.push_back(o.ARInvoiceID);
        // What each invoice owed before this receipt: saved, the receipt still shows what it paid
        // against.
        FRowOwing.push_back(o.OwingBefore);
        FRowOwingDC.push_back(o.OwingDCBefore);
        // The foreign customer's second owing follows the first after a semicolon, and a zero part
        // is left out: 1000 and 70 read "1000; 70", 0 and 70 read just "70".
        QString owing = o.OwingBefore.Raw() != 0 ? amountText(o.OwingBefore) : QString();
        if (foreign && o.OwingDCBefore.Raw() != 0)
            owing += (owing.isEmpty() ? QString() : QStringLiteral("; ")) + amountText(o.OwingDCBefore);
        const auto found = paidOf.find(o.ARInvoiceID);
        const TARInvoicePayment* paid = found == paidOf.end() ? nullptr : found->second;
        // A row counts as paid when it has a payment, a discount or a withheld tax. An invoice
        // settled by discount alone is therefore ticked too.
        const bool ticked =
            paid && (paid->PaymentAmount.Raw() != 0 || paid->Discount().Raw() != 0 || paid->PPh23Amount.Raw() != 0);
        // The texts stand in the order of the column constants, because the loops below use the
        // position as the column number. A new column needs its text at the same place.
        const QString texts[ColCount] = {QString(),
                                         o.InvoiceNo,
                                         dateText(o.InvoiceDate),
                                         dateText(o.DiscDate),
                                         dateText(o.DueDate),
                                         amountText(o.InvoiceAmount),
                                         owing,
                                         paid ? Amount(paid->PaymentAmount) : QString(),
                                         o.Description,
                                         paid && paid->Discount().Raw() != 0 ? Amount(paid->Discount()) : QString(),
                                         paid && paid->PPh23Amount.Raw() != 0 ? Amount(paid->PPh23Amount) : QString()};
        if (reuse) {
            for (int c = 0; c < ColCount; ++c)
                DBGrid1->item(i, c)->setText(texts[c]);
            DBGrid1->item(i, ColPay)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            ShowRowAmounts(i, o.InvoiceAmount, paid);
            continue;
        }
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The payment is the one cell to type in; discount and withholding change through
            // their dialogs and the tick through TogglePay.
            if (c != ColPayment)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColAmount || c == ColOwing || c == ColPayment || c == ColDiscount || c == ColPPh23)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Giving the item a check state is what makes its box appear, so it is set for an
            // unpaid row as well.
            if (c == ColPay)
                item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            DBGrid1->setItem(i, c, item);
        }
        ShowRowAmounts(i, o.InvoiceAmount, paid);
    }
    // The single dataChanged below replaces all the notices held back and has to come after this,
    // or the view would not hear it. An empty list is skipped, as it has no last row to name.
    model->blockSignals(wasBlocked);
    if (!rows.empty())
        Q_EMIT model->dataChanged(model->index(0, 0), model->index(int(rows.size()) - 1, ColCount - 1));
    // Remembers which invoices show a payment now. ShowPaidRows needs that later to clear the rows
    // that have lost theirs.
    for (const TARInvoicePayment& a : FModule->Allocations())
        FShownPaid.insert(a.ARInvoiceID);
    // If the invoice is gone or need not be followed, the old row number is used and held within
    // the list: row 9 of a list that has shrunk to 4 rows becomes row 3.
    if (const auto it = FRowOfInvoice.find(currentInvoice); keepInvoice && it != FRowOfInvoice.end())
        DBGrid1->setCurrentCell(it->second, std::max(0, currentColumn));
    else if (currentRow >= 0 && currentColumn >= 0 && DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    DBGrid1->horizontalHeader()->setSortIndicator(FInvoiceSortColumn,
                                                  FInvoiceSortDown ? Qt::DescendingOrder : Qt::AscendingOrder);
    FFilling = filling;
}

namespace {

// Rows in the order of one of their values, the listed order kept among equal ones.
template <typename Row, typename Key>
void SortRowsBy(std::vector<Row>& rows, bool down, Key key)
{
    // Descending order swaps the two arguments instead of negating the result. A negated
    // comparison would call equal rows smaller than each other, which std::stable_sort does not
    // allow, and would spoil their kept order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return down ? key(b) < key(a) : key(a) < key(b); });
}

} // namespace

// Sorts the rows in FInvoiceRows, not the grid; ListInvoiceRows has to run afterwards to show
// them. A column number without a case leaves the order in which the rows were read.
void TfrmARPayment::SortInvoiceRows()
{
    // The payments are indexed by invoice once, as the key functions run for every comparison and
    // a search through the allocations each time would be slow on long lists.
    std::unordered_map<int, const TARInvoicePayment*> paid;
    for (const TARInvoicePayment& a : FModule->Allocations())
        paid[a.ARInvoiceID] = &a;
    const auto payment = [&](const TAROpenInvoice& o) {
        const auto it = paid.find(o.ARInvoiceID);
        return it == paid.end() ? nullptr : it->second;
    };
    const bool down = FInvoiceSortDown;
    std::vector<TAROpenInvoice>& rows = FInvoiceRows;
    switch (FInvoiceSortColumn) {
    case ColPay:
        SortRowsBy(rows, down, [&](const TAROpenInvoice& o) {
            const TARInvoicePayment* p = payment(o);
            // The key is true or false, and false sorts first: ascending puts the unticked
            // invoices on top, descending the ticked ones.
            return p && (p->PaymentAmount.Raw() != 0 || p->Discount().Raw() != 0 || p->PPh23Amount.Raw() != 0);
        });
        break;
    case ColInvoiceNo: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.InvoiceNo; }); break;
    case ColDate: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.InvoiceDate; }); break;
    case ColDiscDate: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.DiscDate; }); break;
    case ColDue: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.DueDate; }); break;
    case ColAmount: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.InvoiceAmount; }); break;
    case ColOwing: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.OwingBefore; }); break;
    case ColDescription: SortRowsBy(rows, down, [](const TAROpenInvoice& o) { return o.Description; }); break;
    case ColPayment:
        // An invoice without a payment sorts like one paid with zero.
        SortRowsBy(rows, down, [&](const TAROpenInvoice& o) { return payment(o) ? payment(o)->PaymentAmount : Currency(); });
        break;
    case ColDiscount:
        SortRowsBy(rows, down, [&](const TAROpenInvoice& o) { return payment(o) ? payment(o)->Discount() : Currency(); });
        break;
    case ColPPh23:
        SortRowsBy(rows, down, [&](const TAROpenInvoice& o) { return payment(o) ? payment(o)->PPh23Amount : Currency(); });
        break;
    default: break;
    }
}

// The same for the orders: works on FOrderRows and leaves the showing to ShowOrders. An order
// without a payment counts as zero.
void TfrmARPayment::SortOrderRows()
{
    std::unordered_map<int, Currency> paid;
    for (const TAROrderPayment& p : FModule->OrderPayments())
        paid[p.SOID] = p.PaymentAmount;
    const auto payment = [&](const TAROpenOrder& o) {
        const auto it = paid.find(o.SOID);
        return it == paid.end() ? Currency() : it->second;
    };
    const bool down = FOrderSortDown;
    std::vector<TAROpenOrder>& rows = FOrderRows;
    switch (FOrderSortColumn) {
    case OColPay: SortRowsBy(rows, down, [&](const TAROpenOrder& o) { return payment(o).Raw() != 0; }); break;
    case OColSONo: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.SONo; }); break;
    case OColDate: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.SODate; }); break;
    case OColDue: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.DueDate; }); break;
    case OColAmount: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.Amount; }); break;
    case OColOwing: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.Owing; }); break;
    case OColPayment:
    // The equivalent is the payment times the one rate of the receipt, or the payment itself, so
    // both columns share the payment as their key.
    case OColPaymentBase: SortRowsBy(rows, down, payment); break;
    case OColDescription: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.Description; }); break;
    case OColDPAccount: SortRowsBy(rows, down, [](const TAROpenOrder& o) { return o.DPAccount; }); break;
    default: break;
    }
}

void TfrmARPayment::TitleClicked(QTableWidget* grid, int column)
{
    // Listing the rows again would throw away a cell being typed in, so its text is taken first,
    // and a refused one stops the sorting.
    if (!CommitOpenEditor())
        return;
    if (grid == DBGrid1) {
        // The direction is worked out before the column is stored: a new column starts ascending,
        // the same column clicked again turns to descending, and a third click turns back.
        FInvoiceSortDown = column == FInvoiceSortColumn && !FInvoiceSortDown;
        FInvoiceSortColumn = column;
        SortInvoiceRows();
        ListInvoiceRows(true);
        return;
    }
    FOrderSortDown = column == FOrderSortColumn && !FOrderSortDown;
    FOrderSortColumn = column;
    // The order under the cursor is noted before sorting moves the rows; the loop below finds it
    // again by its key. With no current row the 0 stands for none.
    const int currentOrder = DBGrid2->currentRow() >= 0 && DBGrid2->currentRow() < int(FOrderRows.size())
                                 ? FOrderRows[size_t(DBGrid2->currentRow())].SOID
                                 : 0;
    SortOrderRows();
    FOrdersKey = TListKey{};  // the rows filled again in their new order, not read again
    ShowOrders(false);
    for (int i = 0; i < int(FOrderRows.size()); ++i)
        if (FOrderRows[size_t(i)].SOID == currentOrder)
            DBGrid2->setCurrentCell(i, std::max(0, DBGrid2->currentColumn()));
}

// The rows that showed a payment, and those that have one now.
void TfrmARPayment::ShowPaidRows()
{
    // Starts with the rows that showed a payment before and adds those that have one now. If 7 and
    // 9 were shown and the receipt now pays 9 and 12, rows 7, 9 and 12 are written, and 7 becomes
    // empty.
    std::set<int> invoices = FShownPaid;
    FShownPaid.clear();
    for (const TARInvoicePayment& a : FModule->Allocations()) {
        invoices.insert(a.ARInvoiceID);
        FShownPaid.insert(a.ARInvoiceID);
    }
    for (int invoice : invoices)
        if (auto it = FRowOfInvoice.find(invoice); it != FRowOfInvoice.end())
            ShowRow(it->second);
}

// The customer's open orders, under the invoices; shown while there are any.
void TfrmARPayment::ShowOrders(bool read)
{
    const bool filling = FFilling;
    FFilling = true;
    const TARPaymentHeader& h = FModule->Header();
    const TListKey key{h.CustomerID, h.PaymentID, h.FiscalPayment, FModule->IsConversion(), FListGeneration};
    // Listed again only for another customer, receipt or kind, or after a save; otherwise the
    // rows show what the receipt pays now.
    if (key != FOrdersKey || DBGrid2->rowCount() != int(FOrderRows.size())) {
        FOrdersKey = key;
        if (read) {
            FOrderRows = FModule->OpenOrders();
            SortOrderRows();
        }
        DBGrid2->setRowCount(0);
        DBGrid2->setRowCount(int(FOrderRows.size()));
        for (int i = 0; i < int(FOrderRows.size()); ++i) {
            const TAROpenOrder& o = FOrderRows[size_t(i)];
            const QString texts[OColCount] = {QString(),       o.SONo,    DateText(o.SODate), DateText(o.DueDate),
                                              Amount(o.Amount), Amount(o.Owing), QString(),       QString(),
                                              o.Description,    QString()};
            for (int c = 0; c < OColCount; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                // Payment and down-payment account can be typed; the remaining cells only show the
                // order.
                if (c != OColPayment && c != OColDPAccount)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c == OColAmount || c == OColOwing || c == OColPayment || c == OColPaymentBase)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid2->setItem(i, c, item);
            }
        }
    }
    // The payment columns were left empty above and are filled here, also when the rows themselves
    // did not need listing again.
    for (int i = 0; i < int(FOrderRows.size()); ++i)
        ShowOrder(i);
    DBGrid2->horizontalHeader()->setSortIndicator(FOrderSortColumn, FOrderSortDown ? Qt::DescendingOrder : Qt::AscendingOrder);
    DBGrid2->setVisible(!FOrderRows.empty());
    // The equivalent of the amounts in the home currency, only for a fiscal receipt that uses
    // down payments.
    DBGrid2->setColumnHidden(OColPaymentBase, !FModule->HasFiscalSettlement());
    FFilling = filling;
}

void TfrmARPayment::ShowOrder(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TAROpenOrder& o = FOrderRows[size_t(row)];
    const TAROrderPayment* paid = nullptr;
    for (const TAROrderPayment& p : FModule->OrderPayments())
        if (p.SOID == o.SOID)
            paid = &p;
    DBGrid2->item(row, OColPay)->setCheckState(paid && paid->PaymentAmount.Raw() != 0 ? Qt::Checked : Qt::Unchecked);
    DBGrid2->item(row, OColPayment)->setText(paid ? Amount(paid->PaymentAmount) : QString());
    const TARPaymentHeader& h = FModule->Header();
    // A fiscal receipt shows the payment times its rate, so 100 at a rate of 15 reads 1500; other
    // receipts repeat the payment.
    DBGrid2->item(row, OColPaymentBase)
        ->setText(paid ? Amount(h.FiscalPayment ? paid->PaymentAmount * h.Rate : paid->PaymentAmount) : QString());
    // An account chosen for this receipt goes before the one on the order.
    DBGrid2->item(row, OColDPAccount)->setText(paid ? paid->DPAccount : o.DPAccount);
    FFilling = filling;
}

// A down payment received on the order: its rest ticked, or typed; a down-payment account of
// the clerk's own instead of the order's.
void TfrmARPayment::ToggleOrder(int row)
{
    if (row < 0 || row >= int(FOrderRows.size()))
        return;
    const TAROpenOrder& o = FOrderRows[size_t(row)];
    bool paid = false;
    for (const TAROrderPayment& p : FModule->OrderPayments())
        if (p.SOID == o.SOID && p.PaymentAmount.Raw() != 0)
            paid = true;
    const QString account = DBGrid2->item(row, OColDPAccount)->text().trimmed();
    if (!paid && o.Owing.Raw() != 0 && account.isEmpty()) {
        PayOrderAskingAccount(o.SOID, o.Owing);
        return;
    }
    // The last argument is the account shown in the cell, so one typed there earlier is kept when
    // the order is ticked.
    RunGuarded([&] { FModule->SetOrderPayment(o.SOID, paid ? Currency() : o.Owing, account); });
    ShowOrder(row);
    ShowTotals();
    // The cursor goes to the payment so that a smaller amount can be typed over the proposed one.
    DBGrid2->setCurrentCell(row, OColPayment);
}

// A down payment for an order without a down-payment account: the account dialog opens (once
// the grid's own event is over, or at once when a save or print takes the typed cell first); with
// an account chosen the order takes the amount.
void TfrmARPayment::PayOrderAskingAccount(int soID, Currency amount)
{
    // There is room for a single question, and a newer one replaces it. The amount waits here and
    // is not yet part of the receipt.
    FPendingDPAsk = std::make_pair(soID, amount);
    QMetaObject::invokeMethod(this, [this] { AskPendingDPAccount(); }, Qt::QueuedConnection);
}

void TfrmARPayment::AskPendingDPAccount()
{
    // Both the queued call and CommitOpenEditor come here. Whichever is first takes the question,
    // and the other finds none and returns.
    if (!FPendingDPAsk)
        return;
    // The pair is copied out and the question removed before the dialog opens. The dialog runs its
    // own event loop, in which the queued call could otherwise arrive and ask a second time.
    const auto [soID, amount] = *FPendingDPAsk;
    FPendingDPAsk.reset();
    // The order is found by its key and not by a remembered row, because the list may have been
    // sorted or read again in the meantime.
    const auto rowOf = [&] {
        for (int i = 0; i < int(FOrderRows.size()); ++i)
            if (FOrderRows[size_t(i)].SOID == soID)
                return i;
        return -1;
    };
    int row = rowOf();
    if (row < 0 || Closing())
        return;
    DBGrid2->setCurrentCell(row, OColDPAccount);
    SelectDPAccount();
    // Looked up once more, since the rows may have changed while the dialog was open.
    row = rowOf();
    if (row < 0)
        return;
    // If the order still has no account, the amount is dropped and ShowOrder puts back what the
    // receipt holds.
    const QString account = FOrderRows[size_t(row)].DPAccount;
    if (!account.isEmpty())
        RunGuarded([&] { FModule->SetOrderPayment(soID, amount, account); });
    ShowOrder(row);
    ShowTotals();
    DBGrid2->setCurrentCell(row, OColPayment);
}

void TfrmARPayment::OrderCellChanged(int row, int column)
{
    // Only text the clerk has typed into the payment or account cell goes on; writes by code and
    // changes of the tick column end here.
    if (FFilling || (column != OColPayment && column != OColDPAccount) || row < 0 || row >= int(FOrderRows.size()))
        return;
    const int soID = FOrderRows[size_t(row)].SOID;
    // Both texts are copied before the module is called, because showing the row afterwards
    // overwrites the cells.
    const QString amount = DBGrid2->item(row, OColPayment)->text();
    const QString account = DBGrid2->item(row, OColDPAccount)->text().trimmed();
    const TAROrderPayment* stored = nullptr;
    for (const TAROrderPayment& p : FModule->OrderPayments())
        if (p.SOID == soID)
            stored = &p;
    bool ask = false;
    Currency typed;
    if (!RunGuarded([&] {
            if (column == OColDPAccount) {
                FModule->SetOrderDPAccount(soID, account);
                return;
            }
            typed = ParseAmount(amount);
            // No account on the row, nor on the order: it is asked for first.
            ask = typed.Raw() > 0 && account.isEmpty() && (!stored || stored->DPAccount.isEmpty()) &&
                  FOrderRows[size_t(row)].DPAccount.isEmpty();
            if (!ask)
                FModule->SetOrderPayment(soID, typed, account);
        }))
        FCellRefused = true;
    // Also after a refusal the row is written from the receipt, which removes the rejected text.
    ShowOrder(row);
    ShowTotals();
    // Asked last, after the row has been shown again, so the typed amount disappears from the cell
    // until an account has been chosen.
    if (ask)
        PayOrderAskingAccount(soID, typed);
}

// A row shows what the receipt pays its invoice.
void TfrmARPayment::ShowRow(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const int invoice = InvoiceOfRow(row);
    const TARInvoicePayment* paid = nullptr;
    for (const TARInvoicePayment& a : FModule->Allocations())
        if (a.ARInvoiceID == invoice)
            paid = &a;
    // The same rule as in ListInvoiceRows; the two must agree, or a row's tick would change with
    // the way it was refreshed.
    const bool ticked = paid && (paid->PaymentAmount.Raw() != 0 || paid->Discount().Raw() != 0 || paid->PPh23Amount.Raw() != 0);
    DBGrid1->item(row, ColPay)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    ShowRowAmounts(row, std::nullopt, paid);
    FFilling = filling;
}

// The grid columns as the receipt's template lays them out.
void TfrmARPayment::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ColCount][2] = {
        {"PAY", "Pay"},          {"INVOICENO", "Invoice No."}, {"INVOICEDATE", "Date"},
        {"DISCDATE", "Disc.Date"}, {"DUEDATE", "Due"},           {"INVOICEAMOUNT", "Amount"},
        {"StrOwing", "Owing"},   {"PAYMENTAMOUNT", "Payment Amount"}, {"DESCRIPTION", "Description"},
        {"DiscTakenAmount", "Disc. Taken"}, {"PPH23AMOUNT", "PPh Ps 23"}};
    const QStringList headers = GridTitles("DBGrid1", titles);
    std::vector<int> seqs;
    // The invoice columns use their own numbers, counted from 0, as sequence numbers, while the
    // order columns below count from 1.
    for (int c = 0; c < ColCount; ++c)
        seqs.push_back(c);
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers);
    const char* const orderTitles[OColCount][2] = {
        {"PAY", "Pay"},
        {"SONO", "SO No."},
        {"SODATE", "Date"},
        {"DUEDATE", "Due"},
        {"INVAMOUNT", "Amount"},
        {"OWING", "Owing"},
        {"PAYMENTAMOUNT", "Payment Amount"},
        {"PaymentAmountBase", "Payment Equiv Amt"},
        {"DESCRIPTION", "Description"},
        {"DPACCOUNT", "DP Account"}};
    const QStringList orderHeaders = GridTitles("DBGrid2", orderTitles);
    // The order grid in its own section: sequences 1 to 10 in the order of its columns; the
    // equivalent of the payment then right after the payment.
    std::vector<int> orderSeqs;
    for (int c = 0; c < OColCount; ++c)
        orderSeqs.push_back(c + 1);
    ApplyDocumentGridTemplate(DBGrid2, FDatabase, templateID, orderSeqs, orderHeaders, -1, OrderGridSection);
    QHeaderView* orderHeader = DBGrid2->horizontalHeader();
    // Positions are visual, so they hold whatever order the template chose. With the payment at 6
    // and the equivalent at 9, it moves to 7. With the equivalent at 2, taking it out shifts the
    // payment to 5, so target 6 is again the place right after it.
    const int payment = orderHeader->visualIndex(OColPayment);
    const int base = orderHeader->visualIndex(OColPaymentBase);
    orderHeader->moveSection(base, base < payment ? payment : payment + 1);
    // The tick columns show their titles whole.
    DBGrid1->resizeColumnToContents(ColPay);
    DBGrid2->resizeColumnToContents(OColPay);
    // The clerk always types the payment and ticks the invoices.
    DBGrid1->setColumnHidden(ColPay, false);
    DBGrid1->setColumnHidden(ColInvoiceNo, false);
    DBGrid1->setColumnHidden(ColPayment, false);
    // The header's and the totals' items as the template shows them: each shown or hidden, and
    // a caption the template renamed. (Dept and Project stay hidden; Apply From Credit takes
    // only its caption, it is shown while there is credit.)
    struct TItem {
        int Section, Seq;
        QWidget* Label;
        std::vector<QWidget*> Fields;
        bool CaptionOnly;
    };
    // The items below refer to these labels by position, so a new one belongs at the end, or the
    // indexes have to be changed with it.
    QLabel* const labelOf[] = {findChild<QLabel*>(QStringLiteral("lblReceiptFrom")), findChild<QLabel*>(QStringLiteral("lblFormNo")),
                               findChild<QLabel*>(QStringLiteral("lblPaymentDate")), findChild<QLabel*>(QStringLiteral("lblChequeNo")),
                               findChild<QLabel*>(QStringLiteral("lblChequeDate")), findChild<QLabel*>(QStringLiteral("lblChequeAmount")),
                               findChild<QLabel*>(QStringLiteral("lblBank")), findChild<QLabel*>(QStringLiteral("lblRate")),
                               findChild<QLabel*>(QStringLiteral("lblEquivAmount")), findChild<QLabel*>(QStringLiteral("lblExistingCredits")),
                               findChild<QLabel*>(QStringLiteral("lblDistribute")), findChild<QLabel*>(QStringLiteral("lblMemo"))};
    const std::vector<TItem> items = {
        {0, 0, lblTitle, {}, false},
        {0, 1, labelOf[0], {edtCustNo, cbCustomer}, false},
        {0, 2, labelOf[1], {edtFormNo}, false},
        {0, 3, labelOf[2], {edtPaymentDate}, false},
        {0, 4, labelOf[3], {edtChequeNo}, false},
        {0, 5, labelOf[4], {edtChequeDate}, false},
        {0, 6, labelOf[5], {edtChequeAmount}, false},
        {1, 0, labelOf[6], {cbBank, lblBankNo}, false},
        {1, 1, labelOf[7], {edtRate}, false},
        {1, 2, nullptr, {lblCustCurr, lblBankCurr}, false},
        {1, 3, cbFiscal, {}, false},
        {1, 4, cbApplyCredit, {}, true},
        {1, 5, labelOf[8], {lblEquivAmountValue}, false},
        {1, 6, labelOf[9], {lblExistingCreditsValue}, false},
        {1, 7, labelOf[10], {lblDistributeValue}, false},
        {3, 6, labelOf[11], {edtMemo}, false},
    };
    struct TRow {
        QString Caption, Designed;
        // An item stays visible unless a template row says otherwise.
        bool Shown = true;
    };
    std::map<std::pair<int, int>, TRow> rows;
    // Without a template the map stays empty, and every item keeps its caption and is shown.
    if (templateID > 0)
        ReadRows(FDatabase,
                 QStringLiteral("select SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN from TEMPLDET where TEMPLATEID = ? and "
                                "SECTION in (0, 1, 3)"),
                 {templateID}, [&](TIBSQL& q) {
                     // A null SCREEN value counts as shown, as does 1; other numbers hide the
                     // item.
                     rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                         q.Fields(2).AsString().trimmed(), q.Fields(3).AsString(),
                         q.Fields(4).IsNull() || q.Fields(4).AsInteger() == 1};
                 });
    // Reduces a caption to its bare words for comparison: "&Bank :" becomes "Bank". A template
    // caption that differs from the designed one only by the shortcut mark, the colon or blanks is
    // thus not taken for a renaming.
    const auto plain = [](QString text) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    };
    for (const TItem& item : items) {
        const auto found = rows.find({item.Section, item.Seq});
        const bool shown = found == rows.end() || found->second.Shown;
        if (!item.CaptionOnly) {
            if (item.Label)
                item.Label->setVisible(shown);
            for (QWidget* w : item.Fields)
                w->setVisible(shown);
        }
        // A caption the template renamed replaces the window's own (the title row names the
        // title, it is not its text).
        if (found != rows.end() && item.Label && item.Label != lblTitle && !found->second.Caption.isEmpty() &&
            plain(found->second.Caption) != plain(found->second.Designed)) {
            const QString caption = found->second.Caption;
            // Labels get the colon added here, so the template's caption should come without one;
            // a check box takes the caption as it is.
            if (auto* l = qobject_cast<QLabel*>(item.Label))
                l->setText(caption + QStringLiteral(" :"));
            else if (auto* b = qobject_cast<QAbstractButton*>(item.Label))
                b->setText(caption);
        }
    }
    // The Over Pay line of the totals, as the template shows it.
    const auto over = rows.find({3, 3});
    // The answer is stored on the label as a property and the visibility is not touched here, so
    // the code that shows the overpayment has to read it.
    lblOverPay->setProperty("templateShows", over == rows.end() || over->second.Shown);
}

// A header field hands its text to the receipt when the clerk leaves it (or saves while still
// in it); a refused text shows why and the field shows what the receipt holds again.
bool TfrmARPayment::ApplyField(QWidget* field)
{
    // A message box raised during a change takes the focus from the field, which fires
    // editingFinished again. FApplying stops that second round.
    if (FApplying || FFilling)
        return true;
    const TARPaymentHeader& h = FModule->Header();
    // An amount field: a text that is no amount is refused with its message and the field
    // shows the receipt's amount again; an unchanged amount is left alone.
    const auto applyAmount = [&](QLineEdit* edit, Currency stored, const std::function<void(Currency)>& set) {
        // The cheque amount as shown in the bank's currency: the clerk changed nothing.
        if (edit == edtChequeAmount && edit->text() == ChequeAmountText(stored))
            return true;
        Currency typed;
        try {
            typed = ParseAmount(edit->text());
        } catch (const Exception&) {
            // The text is parsed again on purpose: inside ApplyShowingHeader the same exception
            // leads to the message and to the field being reset, so bad amounts take the same path
            // as refusals by the module.
            return ApplyShowingHeader([&] { (void)ParseAmount(edit->text()); });
        }
        if (typed == stored) {
            // Left with its amount unchanged, the cheque shows in the bank's currency again.
            if (edit == edtChequeAmount && !edit->hasFocus())
                edit->setText(ChequeAmountText(stored));
            // Compared as amounts and not as text, so the same number written differently is no
            // change.
            return true;
        }
        return ApplyShowingHeader([&] { set(typed); });
    };
    if (field == edtRate) {
        // A rate that cannot be typed has nothing to hand over.
        if (edtRate->isReadOnly())
            return true;
        return applyAmount(edtRate, h.Rate, [&](Currency v) { FModule->SetRate(v); });
    }
    if (field == edtChequeAmount)
        return applyAmount(edtChequeAmount, h.ChequeAmount, [&](Currency v) { FModule->SetChequeAmount(v); });
    if (field == edtChequeNo) {
        const QString text = edtChequeNo->text().trimmed();
        if (text == h.ChequeNo)
            return true;
        return ApplyShowingHeader([&] { FModule->SetChequeNo(text); });
    }
    if (field == edtMemo) {
        if (edtMemo->text() == h.Description)
            return true;
        return ApplyShowingHeader([&] { FModule->SetDescription(edtMemo->text()); });
    }
    if (field == edtChequeDate || field == edtPaymentDate) {
        auto* date = static_cast<TDateEdit*>(field);
        // An incomplete or impossible date is not passed on, and the receipt keeps the date it
        // has.
        if (!date->IsValidDate())
            return true;
        const TDateTime value = date->Date();
        if (value == (field == edtChequeDate ? h.ChequeDate : h.PaymentDate))
            return true;
        return ApplyShowingHeader([&] {
            if (field == edtChequeDate)
                FModule->SetChequeDate(value);
            else
                FModule->SetPaymentDate(value);
        });
    }
    // CommitOpenEditor passes whichever control had the focus, or none; what is not a header field
    // needs no handling here.
    return true;
}

// A form number typed: one with a rejected character or longer than a number may be is refused
// at once and the number the receipt holds is shown again; one taken names the window. (An
// empty one is refused by the save.)
void TfrmARPayment::FormNoEntered()
{
    const QString text = edtFormNo->text().trimmed();
    if (FFilling || text == FModule->EnteredSequenceNo)
        return;
    if (!text.isEmpty() && !RunGuarded([&] {
            // Both checks report by throwing, so RunGuarded turns a bad number into its message
            // and a false result.
            CheckRejectedChars(text, STR_FORMNO.Text());
            CheckNumberLength(text);
        })) {
        edtFormNo->setText(FModule->EnteredSequenceNo);
        return;
    }
    // The number goes into EnteredSequenceNo and not into the header, so comparing with this
    // member tells whether the field has changed. The trimmed text is written back so that both
    // match exactly.
    FModule->EnteredSequenceNo = text;
    edtFormNo->setText(text);
    if (!text.isEmpty())
        setWindowTitle(LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Receipt ")) + text);
}

// A customer number typed: looked up among the customers; one not found is refused with the
// typed number and the field keeps the focus.
bool TfrmARPayment::CustomerNoEntered()
{
    // A window going away (its close accepted) hands nothing over any more.
    if (FFilling || FApplying || FClosing)
        return true;
    const QString text = edtCustNo->text().trimmed();
    // The number the field should show is rebuilt from the customer list, so leaving the field
    // without a change has no effect.
    const int current = cbCustomer->findData(FModule->Header().CustomerID);
    const QString stored = current > 0 ? cbCustomer->itemData(current, PersonNoRole).toString() : QString();
    if (text == stored)
        return true;
    // The search skips the blank entry at index 0, ignores upper and lower case and takes the
    // first match. An empty text is then mapped to index 0, whose key 0 takes the customer off the
    // receipt.
    int found = -1;
    for (int i = 1; i < cbCustomer->count() && found < 0; ++i)
        if (cbCustomer->itemData(i, PersonNoRole).toString().compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    if (text.isEmpty())
        found = 0;
    if (found < 0) {
        // The clerk is told once of a number; it stays refused until it is typed again.
        if (text != FRefusedCustNo) {
            FRefusedCustNo = text;
            // Held while the message is open: the box takes the focus and so fires editingFinished
            // for this same text, which then returns at the first test.
            TApplyingField applying(FApplying);
            MessageDlg(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Bill to No'") + text + QLatin1Char('\'')}),
                       TMsgDlgType::mtError, mbOK);
        }
        edtCustNo->setFocus();
        return false;
    }
    if (!ApplyShowingHeader([&] { FModule->SetCustomerID(cbCustomer->itemData(found).toInt()); })) {
        edtCustNo->setFocus();
        return false;
    }
    return true;
}

void TfrmARPayment::CustomerChosen()
{
    // Picking the customer already on the receipt must not count as a change.
    if (cbCustomer->currentData().toInt() == FModule->Header().CustomerID)
        return;
    ApplyShowingHeader([&] { FModule->SetCustomerID(cbCustomer->currentData().toInt()); });
}

void TfrmARPayment::BankChosen()
{
    // Read before ShowHeader runs, which sets the combo box back to the receipt's bank. The name
    // of a suspended account is saved early for the same reason.
    const QString account = cbBank->currentData().toString();
    // The empty entry makes a new account (once the list has closed).
    if (cbBank->currentIndex() == 0) {
        // Puts the receipt's bank back first, so the blank entry does not stay selected if no
        // account comes of it.
        ShowHeader();
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { NewBankAccount(); }); }, Qt::QueuedConnection);
        return;
    }
    if (account == FModule->Header().BankAccount)
        return;
    // A suspended account is not taken: the account shown when the list was dropped down returns.
    if (cbBank->currentData(SuspendedRole).toBool()) {
        const QString name = cbBank->currentText();
        ShowHeader();
        MessageDlg(Format(MSG_ERROR_SUSPENDED.Text(), {name}), TMsgDlgType::mtConfirmation, mbOK);
        // Needed only if the receipt's account changed while the list was open; normally
        // ShowHeader has restored it already.
        if (!FBankDropped.isEmpty() && FBankDropped != FModule->Header().BankAccount)
            ApplyShowingHeader([&] { FModule->SetBankAccount(FBankDropped); });
        return;
    }
    ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
}

void TfrmARPayment::TogglePay(int row)
{
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    // The module decides what ticking means for this invoice. The row and the totals are read back
    // afterwards, so a refused tick disappears again.
    RunGuarded([&] { FModule->TogglePayment(invoice); });
    ShowRow(row);
    ShowTotals();
    // Leaves the cursor on the amount, ready to be typed over.
    DBGrid1->setCurrentCell(row, ColPayment);
}

void TfrmARPayment::CellChanged(int row, int column)
{
    // Ignores cells written by code and columns other than the payment, the only one typed into.
    if (FFilling || column != ColPayment)
        return;
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    const QString text = DBGrid1->item(row, column)->text();
    // Parsing and storing share one guard, so text that is no amount and an amount the module
    // refuses end alike. FCellRefused carries the result to CommitOpenEditor, which has no other
    // way to learn it.
    if (!RunGuarded([&] { FModule->SetInvoicePayment(invoice, ParseAmount(text)); }))
        FCellRefused = true;
    // The row shows what the receipt holds, also after a refusal.
    ShowRow(row);
    ShowTotals();
}

// A cell editor or a header field still open hands its text over before the receipt is saved
// or printed; false when it was refused.
bool TfrmARPayment::CommitOpenEditor()
{
    // Closing the editors runs the cell handlers before this call returns, so the refusal flag
    // below is up to date. The result is the control that had the focus, which may be a header
    // field still holding typed text.
    QWidget* focused = HandOverCellEditors({DBGrid1, DBGrid2});
    // A down payment just typed for an order without account gets its account before it is saved.
    AskPendingDPAccount();
    if (FCellRefused)
        return false;
    if (focused == edtFormNo)
        FormNoEntered();
    // A header field with the focus has not yet fired editingFinished, so its handler is called
    // directly: the number fields by their own methods, the others through ApplyField.
    if (focused == edtCustNo)
        return CustomerNoEntered();
    return ApplyField(focused);
}

void TfrmARPayment::Save()
{
    if (!CommitOpenEditor())
        return;
    FormNoEntered();
    // The memo is compared even when it does not have the focus, so its text goes into the save in
    // any case; a refusal stops the save.
    if (edtMemo->text() != FModule->Header().Description && !ApplyField(edtMemo))
        return;
    // The buttons are off while the save runs, so a message or dialog in between cannot start a
    // second one.
    EnableActions(false);
    const bool saved = RunGuarded([&] { FModule->SaveAndCommit(); });
    EnableActions(true);
    if (saved)
        Reopened();
    else
        // After a refused commit the number the save chose is the one the receipt proposes.
        edtFormNo->setText(FModule->EnteredSequenceNo);
}

// Enter in a grid moves to the next column; from the seventh column on it goes back to the first
// column and the invoice rows move on to the next (from the order grid too).
void TfrmARPayment::EnterPressed(QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (row < 0)
        return;
    const QHeaderView* header = grid->horizontalHeader();
    // Walks the columns in the order seen on screen, which a template or the clerk may have
    // changed, and skips hidden ones. From position 2 with position 3 hidden it finds 4; with
    // nothing left it returns -1.
    const auto shownAt = [&](int from) {
        for (int v = from; v < grid->columnCount(); ++v)
            if (const int logical = header->logicalIndex(v); !grid->isColumnHidden(logical))
                return logical;
        return -1;
    };
    const int visual = header->visualIndex(grid->currentColumn());
    if (visual < SeventhColumn)
        if (const int next = shownAt(visual + 1); next >= 0) {
            grid->setCurrentCell(row, next);
            return;
        }
    const int first = shownAt(0);
    if (grid == DBGrid1) {
        // On the last row the cursor only returns to the first column, as min holds the row number
        // within the list.
        DBGrid1->setCurrentCell(std::min(row + 1, DBGrid1->rowCount() - 1), first);
        return;
    }
    grid->setCurrentCell(row, first);
    // After an order line the invoice grid moves on by one row too, and it keeps its column.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(std::min(DBGrid1->currentRow() + 1, DBGrid1->rowCount() - 1),
                                std::max(0, DBGrid1->currentColumn()));
}

void TfrmARPayment::EditPPh23()
{
    // Takes over a payment still being typed, so the dialog works from the current amounts.
    CommitOpenEditor();
    const int row = DBGrid1->currentRow();
    const int invoice = InvoiceOfRow(row);
    const TARInvoicePayment* paid = nullptr;
    for (const TARInvoicePayment& a : FModule->Allocations())
        if (invoice > 0 && a.ARInvoiceID == invoice)
            paid = &a;
    if (!paid || (paid->PaymentAmount.Raw() == 0 && paid->Discount().Raw() == 0 && paid->PPh23Amount.Raw() == 0)) {
        MessageDlg(ReceiptText::SELECT_INVOICE_FIRST.Text(), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // The taxes of the withholding kind: rates below 100%, by name.
    std::vector<TPPh23Tax> taxes;
    ReadRows(FDatabase, QStringLiteral("select TAXID, coalesce(TAXNAME, TAXCODE), RATE from TAX where RATE < 100 order by "
                                       "coalesce(TAXNAME, TAXCODE)"),
             {}, [&](TIBSQL& q) {
                 const Currency rate = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
                 taxes.push_back({q.Fields(0).AsInteger(),
                                  q.Fields(1).AsString() + QStringLiteral(" - ") + Amount(rate) + QLatin1Char('%'), rate});
             });
    // The dialog gets a copy of the row's values, so cancelling it leaves the receipt as it was.
    TPPh23Line line;
    line.TaxID = paid->TaxPPh23;
    line.Number = paid->PPh23Number;
    line.FiscalRate = paid->FiscalRate;
    line.IncomeKind = paid->PPh23Type;
    line.Amount = paid->PPh23Amount;
    line.AmountBeforeTax = paid->AmountBeforeTax;
    line.Rate = paid->PPh23Rate;
    QPointer<TfrmSelectPPh23> dialog = CreateForm<TfrmSelectPPh23>(this, taxes, line, FModule->IsForeignCustomer());
    const bool accepted = dialog->ShowModal() == mrOk;
    // The answers are copied out before the dialog is deleted, since they are not available
    // afterwards.
    const TPPh23Line chosen = dialog->Line();
    const bool typed = dialog->AmountTyped();
    delete dialog.data();
    if (!accepted)
        return;
    RunGuarded([&] {
        // The tax goes first, and the payment is then looked up anew, as the pointer found before
        // the dialog may no longer hold and the row may be gone. Income kind and fiscal rate are
        // written only if they differ, and the amount only if the clerk typed it and chose a tax.
        FModule->SetInvoicePPh23(invoice, chosen.TaxID, chosen.Number);
        if (const TARInvoicePayment* still = FModule->FindPayment(invoice)) {
            if (still->PPh23Type != chosen.IncomeKind || still->FiscalRate != chosen.FiscalRate)
                FModule->SetInvoicePPh23Info(invoice, chosen.IncomeKind, chosen.FiscalRate);
            if (typed && chosen.TaxID > 0)
                FModule->SetInvoicePPh23Amount(invoice, chosen.Amount);
        }
    });
    ShowRow(row);
    ShowTotals();
}

void TfrmARPayment::ShowJournal()
{
    // Uses the number in the field, even one not yet saved, together with the cheque date.
    ShowDocumentJournal(QStringLiteral("ARPMT"), FModule->Header().ChequeDate, edtFormNo->text().trimmed());
}

// The rate of a currency the receipt took, for the clerk to state: asked again while it is 0.
void TfrmARPayment::AskRate(const QString& currencyName)
{
    // The question comes through the event loop, so by now the window may be closing or hidden, or
    // another rate question may be open already. In these cases it is dropped.
    if (Closing() || FAskingRate || !isVisible())
        return;
    // Resets the flag on each way out, an exception included; left set, it would silence all later
    // questions.
    const QScopedValueRollback<bool> asking(FAskingRate, true);
    AskPaymentRate(this, currencyName, FModule->Header().Rate, [this](Currency typed) {
        ApplyShowingHeader([&] { FModule->SetRate(typed); });
    });
}

// A new cash or bank account made on the chart-of-accounts page, which answers with 2050.
void TfrmARPayment::NewBankAccount()
{
    // The buffer is a member because the answer arrives later as a message to WndProc, long after
    // this method has returned. It is emptied first so that an old answer cannot be taken for the
    // new one.
    FAccountBuffer.clear();
    OpenPageAnswering(QStringLiteral("TShowPage_ChartOfAccount"), Handle(), 2050, &FAccountBuffer);
}

// Receives answers from other pages: 2049 brings a customer key in LParam, 2050 says that the
// account buffer has been filled. Everything else goes to the base class.
void TfrmARPayment::WndProc(const TMessageEvent& message)
{
    // A customer page answers with the customer it made.
    if (message.Msg == 2049) {
        const int customer = int(message.LParam);
        if (customer > 0) {
            // The new customer has to be in the list before the receipt takes it, because
            // ShowHeader looks up its name, number and currency there.
            FillCustomers();
            ApplyShowingHeader([&] { FModule->SetCustomerID(customer); });
        }
        return;
    }
    if (message.Msg == 2050) {
        // The account is copied and the buffer emptied before the message box opens, which runs an
        // event loop in which another answer could arrive.
        const QString account = FAccountBuffer.trimmed();
        FAccountBuffer.clear();
        MessageDlg(account, TMsgDlgType::mtInformation, mbOK);
        if (!account.isEmpty()) {
            ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
            // The list was read before the account existed, so it is read again and the header
            // then selects the new entry.
            FillBanks();
            ShowHeader();
        }
        return;
    }
    TfrmActivity::WndProc(message);
}

// Answers the functions that DoPreview registers with the report. The comparison is
// case-sensitive, so the name must come in capitals; an unknown one gives an empty variant.
QVariant TfrmARPayment::ReportFunction(const QString& upperName)
{
    const auto amount = [](Currency c) { return QVariant::fromValue(c); };
    if (upperName == QLatin1String("EXISTINGCREDIT"))
        return amount(FModule->AvailableCredit());
    if (upperName == QLatin1String("TOTALOWING")) {
        Currency owing;
        // Adds up what the listed invoices owed before this receipt, with FRowOwingDC for a fiscal
        // one and FRowOwing otherwise. ListInvoiceRows fills both lists together, so one index
        // fits both.
        for (size_t i = 0; i < FRowOwing.size(); ++i)
            owing += cbFiscal->isChecked() ? FRowOwingDC[i] : FRowOwing[i];
        return amount(owing);
    }
    if (upperName == QLatin1String("TOTALSETTLEMENT")) {
        Currency settled;
        for (const TARInvoicePayment& a : FModule->Allocations())
            settled += a.Settled();
        return amount(settled);
    }
    return QVariant();
}

// Takes over open entries, prepares the report and sends it to the preview or the printer. A
// certificate is always previewed, even when printing was asked for.
void TfrmARPayment::DoPreview(bool preview)
{
    if (!CommitOpenEditor())
        return;
    FormNoEntered();
    EnableActions(false);
    // A guard object switches the buttons on again when the method is left, by whatever path.
    struct Enable {
        TfrmARPayment* Form;
        ~Enable() { Form->EnableActions(true); }
    } enable{this};
    // The choice is copied now, so the rest of the run keeps to one document even if the menu
    // changes the member meanwhile.
    const bool certificate = FCertificate;
    // The row of the certificate: the current one, else the one the clerk last left.
    int invPmtID = FLeftInvPmtID;
    const int invoice = InvoiceOfRow(DBGrid1->currentRow());
    RunGuarded([&] {
        // Printed by those who may make or change receipts.
        FModule->CheckAccessRight();
        auto report = std::make_unique<TfrxReport>();
        int certificateInvoice = 0;
        // Notes the invoice if the current row has a payment. Otherwise it stays 0, no allocation
        // matches in the loop after the certificate, and the key of the row last left is used.
        for (const TARInvoicePayment& a : FModule->Allocations())
            if (a.ARInvoiceID == invoice)
                certificateInvoice = a.ARInvoiceID;
        if (certificate) {
            FModule->PrintPPh23Certificate(*report, -1, FCertificateTemplate);
            // The saved row of the invoice carries its key now.
            for (const TARInvoicePayment& a : FModule->Allocations())
                if (a.ARInvoiceID == certificateInvoice)
                    invPmtID = a.InvPmtID;
            report->Variables()->SetValue(QStringLiteral("INVCHQID"), invPmtID);
        } else {
            FModule->PrintReceipt(*report);
        }
        // Preparing the document can change the receipt, so the window is refreshed before the
        // report asks it for totals: ReportFunction reads the row lists and the fiscal box.
        ShowHeader();
        // The functions have to be known to the report before PrepareReport runs the expressions
        // that call them.
        for (const char* f : {"Function ExistingCredit: Currency", "Function TotalOwing: Currency",
                              "Function TotalSettlement: Currency"})
            report->AddFunction(QString::fromLatin1(f), QStringLiteral("Kestrova"));
        report->OnUserFunction = [this](const QString& name, QVariantList&) { return ReportFunction(name); };
        report->PrepareReport();
        // The handler captures this window, while the report may pass to a preview that outlives
        // it. It is removed as soon as the pages are ready.
        report->OnUserFunction = nullptr;
        if (PrintHook())
            PrintHook()(*report, preview || certificate);
        if (preview || certificate) {
            // Ownership of the report moves to the preview here, so it must not be used
            // afterwards; on the printer path it is deleted at the end of this block.
            ShowDocumentPreview(std::move(report), Caption());
        } else {
            TNvFormReport printer(this);
            printer.Print(report->PreparedPages());
        }
    });
}

void TfrmARPayment::EnableActions(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnSave, btnNew, btnClose, btnNext})
        w->setEnabled(enabled);
    // Enabling does not override the user's rights: printing needs MayPrint, leafing back needs
    // MayView. Calling this with true is therefore fine for every user.
    btnPrint->setEnabled(enabled && FModule->MayPrint());
    Preview.Button->setEnabled(enabled && FModule->MayPrint());
    btnPrevious->setEnabled(enabled && FModule->MayView());
}

bool TfrmARPayment::HasUnsavedWork()
{
    // Changes on a receipt without a customer do not count as work to be saved, so such a window
    // closes without a question.
    return FModule->IsModified() && FModule->Header().CustomerID > 0;
}

bool TfrmARPayment::SaveEntry()
{
    // Save reports nothing, so the module's modified flag tells whether it worked.
    Save();
    return !FModule->IsModified();
}

void TfrmARPayment::DropChanges()
{
    FModule->Cancel();
}

void TfrmARPayment::FormCloseQuery(QObject* sender, bool& canClose)
{
    TfrmActivity::FormCloseQuery(sender, canClose);
    // The window loses the focus as it hides: what the clerk left typed was handed over above
    // (or let go with the changes) and is not asked about again.
    FClosing = canClose;
}

void TfrmARPayment::showEvent(QShowEvent* event)
{
    // A window hidden by closing can be shown again, and CustomerNoEntered would ignore the field
    // for as long as the flag stayed set.
    FClosing = false;
    TfrmActivity::showEvent(event);
}

bool TfrmARPayment::GoToFirstLine()
{
    // False tells the caller that there is no line to go to. Otherwise the cursor stays on its
    // row, or takes the first one if there was none, in the tick column.
    if (DBGrid1->rowCount() == 0)
        return false;
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColPay);
    return true;
}

// Sees the events of the watched controls before they do; true means the event is used up,
// anything else goes on to the base class. The save key is tested first, so it works from each of
// these controls.
bool TfrmARPayment::eventFilter(QObject* watched, QEvent* event)
{
    if (SaveKeyPressed(watched, event))
        return true;
    // The clerk types the cheque amount as the bare number, not as the bank's currency shows it.
    if (watched == edtChequeAmount && event->type() == QEvent::FocusIn &&
        edtChequeAmount->text() == ChequeAmountText(FModule->Header().ChequeAmount))
        edtChequeAmount->setText(FModule->Header().ChequeAmount.Raw() == 0 && edtChequeAmount->text().isEmpty()
                                     ? QString()
                                     : AmountEditText(FModule->Header().ChequeAmount));
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (EscapeRestored(watched, event))
            return true;
        if ((watched == cbCustomer || watched == cbBank) && key->key() == Qt::Key_Delete &&
            key->modifiers() == Qt::NoModifier) {
            // Delete empties the customer or bank through the module, like any other change, so a
            // refusal brings the old entry back.
            ApplyShowingHeader([&] {
                if (watched == cbCustomer)
                    FModule->SetCustomerID(0);
                else
                    FModule->SetBankAccount(QString());
            });
            return true;
        }
        // Shift+Tab can arrive as its own key or as Tab with the Shift modifier, so both forms
        // count.
        const bool backTab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (watched == DBGrid2) {
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && DBGrid2->currentColumn() == OColPay)
                return RunOncePerPress(key, [this] { ToggleOrder(DBGrid2->currentRow()); });
            if (DBGrid2->currentColumn() == OColPayment) {
                // A down payment is never typed negative; a row that uses earlier down payments
                // takes its amount from them (the Settlement menu), never from the keys.
                if (key->key() == Qt::Key_Minus)
                    return true;
                // Only keys that bring text would start typing in the cell; arrows and the like
                // still move the cursor. Tab and Enter are let through, so the clerk can leave a
                // cell that is closed to typing.
                const int row = DBGrid2->currentRow();
                if (row >= 0 && row < int(FOrderRows.size()) && !key->text().isEmpty() && key->key() != Qt::Key_Tab &&
                    key->key() != Qt::Key_Backtab && !IsPlainEnter(key))
                    for (const TAROrderPayment& p : FModule->OrderPayments())
                        if (p.SOID == FOrderRows[size_t(row)].SOID && !p.Settlements.empty())
                            return true;
                // Delete is tested by itself because it need not carry any text and could then
                // slip past the test above.
                if (key->key() == Qt::Key_Delete && row >= 0 && row < int(FOrderRows.size()))
                    for (const TAROrderPayment& p : FModule->OrderPayments())
                        if (p.SOID == FOrderRows[size_t(row)].SOID && !p.Settlements.empty())
                            return true;
            }
            // At or below 0 covers both the first cell and a grid without a current cell, whose
            // row and column are -1. Elsewhere in the grid Shift+Tab moves between cells as usual.
            if (backTab && DBGrid2->currentRow() <= 0 && DBGrid2->currentColumn() <= 0) {
                cbVoid->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
        if (watched == DBGrid1 && backTab && DBGrid1->currentRow() <= 0 && DBGrid1->currentColumn() <= 0) {
            edtPaymentDate->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        if (watched == DBGrid1) {
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColPay)
                return RunOncePerPress(key, [this] { TogglePay(DBGrid1->currentRow()); });
            // Ctrl+Enter is the editor button of the payment, discount and withholding cells.
            const int column = DBGrid1->currentColumn();
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier) &&
                (column == ColPayment || column == ColDiscount || column == ColPPh23)) {
                // The column is captured now, as the cursor could have moved by the time the
                // queued dialog opens. Payment and discount cells share the discount dialog.
                QMetaObject::invokeMethod(
                    this, [this, column] { column == ColPPh23 ? EditPPh23() : EditDiscounts(); }, Qt::QueuedConnection);
                return true;
            }
        }
        if ((watched == DBGrid1 || watched == DBGrid2) && IsPlainEnter(key)) {
            auto* grid = static_cast<QTableWidget*>(watched);
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this, grid] { EnterPressed(grid); }, Qt::QueuedConnection);
            return true;
        }
    }
    // Entering a grid from another control selects its second column; leaving the order grid
    // puts it back on its first row and column.
    if ((watched == DBGrid1 || watched == DBGrid2) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* grid = static_cast<QTableWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only keyboard moves between controls place the cursor. After a mouse click the clicked
        // cell must stay current, and a return from another window must not move it.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (event->type() == QEvent::FocusIn && moved && grid->rowCount() > 0)
            grid->setCurrentCell(std::max(0, grid->currentRow()), 1);
        if (event->type() == QEvent::FocusOut && moved && grid == DBGrid2 && grid->rowCount() > 0)
            grid->setCurrentCell(0, 0);
    }
    return TfrmActivity::eventFilter(watched, event);
}

void RegisterReceiptForms()
{
    // A receipt page asked without a key starts a new receipt; its first integer is the
    // customer, its second the invoice that the new receipt pays.
    RegisterPageForm(QStringLiteral("TfrmARPayment"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Passes on a saved receipt's key and the pending kinds -2 to -4 and turns everything else
        // into -1: 12 stays 12, -3 stays -3, while 0 and -9 both start a new receipt.
        const int id = page.RecordID() > 0 || (page.RecordID() <= -2 && page.RecordID() >= -4) ? int(page.RecordID()) : -1;
        // Mind the order: the constructor takes the invoice before the customer, so the second
        // page parameter comes first here.
        return CreateForm<TfrmARPayment>(nullptr, GetIBDatabase(), nullptr, id, int(page.Params().Int2),
                                         int(page.Params().Int1), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmARPayments"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmARPayments>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
}

void TfrmARPayment::RegisterNumberEdits()
{
    AddRestrictedEdit(edtFormNo);
}
