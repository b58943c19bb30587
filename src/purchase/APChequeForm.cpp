#include "purchase/APChequeForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/PaymentText.h"
#include "purchase/PurchaseText.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/TypedAmount.h"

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
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <set>
#include <map>

using namespace ProjectResourceString;

namespace {

struct APChequeApplying {
    bool& Flag;
    explicit APChequeApplying(bool& flag) : Flag(flag) { Flag = true; }
    ~APChequeApplying() { Flag = false; }
};

} // namespace

TfrmAPCheque::TfrmAPCheque(QWidget* owner, TIBDatabase* database, int chequeID, int vendorID, int invoiceID, int userID)
    : TAnchestorForm(owner),
      FModule(std::make_unique<TdmAPCheque>(nullptr, database, nullptr, chequeID > 0 ? chequeID : -1, userID)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmAPCheque"));
    setWindowTitle(QStringLiteral("Vendor Payment"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 600);
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    TdmAPCheque& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNewPayment() && FModule->Header().VendorID <= 0
                           ? Text("NewCaption", "New Payment")
                           : Text("Caption", "Purchase Payment") + QLatin1Char(' ') + FModule->Header().SequenceNo);
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmVoid = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    LanguageForm1->LoadLanguage();
    dm.ConnectDatabase();
    FillLookups();
    OpenInvoice = [database, userID](int apInvoiceID) {
        auto* form = new TfrmAPInvoice(nullptr, database, userID, apInvoiceID, false);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    // A payment of one invoice: its owing, or (asked without a payment kind) its fiscal owing;
    // a down payment of one order shows the orders.
    if (chequeID < 0 && vendorID > 0 && invoiceID > 0)
        RunGuarded([&] {
            if (chequeID == -3) {
                FModule->OpenForOrder(vendorID, invoiceID);
                SetShowPO(true);
                return;
            }
            if (chequeID == -2) {
                FModule->OpenForInvoice(vendorID, invoiceID);
                return;
            }
            FModule->SetVendorID(vendorID);
            FModule->SetFiscalPayment(true);
            for (const TAPOpenInvoice& o : FModule->OpenInvoices())
                if (o.APInvoiceID == invoiceID)
                    FModule->TogglePayment(invoiceID);
        });
    ShowHeader();
    AfterConstruction();
}

TfrmAPCheque::~TfrmAPCheque()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmAPCheque::Text(const char* key, const char* english) const
{
    return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english))
                         : QString::fromLatin1(english);
}

void TfrmAPCheque::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NamedLabel(this, name, text); };
    const auto edit = [this](const char* name, int maxLength, bool right) { return NamedEdit(this, name, maxLength, right); };
    auto* header = new QGridLayout;
    lblCaption = label("lblCaption", "Vendor Payment");
    QFont big = lblCaption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblCaption->setFont(big);
    header->addWidget(lblCaption, 0, 0, 1, 2);
    header->addWidget(label("lblVendor", "Vend&or :"), 1, 0);
    auto* vendor = new QHBoxLayout;
    editVendorNo = edit("editVendorNo", 30, false);
    editVendorNo->setMaximumWidth(110);
    cboVendor = new QComboBox(this);
    cboVendor->setObjectName(QStringLiteral("cboVendor"));
    cboVendor->setMinimumWidth(240);
    vendor->addWidget(editVendorNo);
    vendor->addWidget(cboVendor, 1);
    header->addLayout(vendor, 1, 1);
    header->addWidget(label("lblBank", "&Bank :"), 2, 0);
    auto* bank = new QHBoxLayout;
    cboBank = new QComboBox(this);
    cboBank->setObjectName(QStringLiteral("cboBank"));
    cboBank->setMinimumWidth(240);
    txtBankCurr = label("txtBankCurr", "");
    bank->addWidget(cboBank, 1);
    bank->addWidget(label("lblCurrency", "Currency:"));
    bank->addWidget(txtBankCurr);
    header->addLayout(bank, 2, 1);
    header->addWidget(label("lblRate", "Ra&te :"), 3, 0);
    editRate = edit("editRate", 0, true);
    editRate->setMaximumWidth(140);
    header->addWidget(editRate, 3, 1, Qt::AlignLeft);
    header->addWidget(label("lblCaptionBalance", "Bank Balance :"), 4, 0);
    lblBankBalance = label("lblBankBalance", "");
    header->addWidget(lblBankBalance, 4, 1);
    auto* checks = new QHBoxLayout;
    chkFiscalPayment = new QCheckBox(QStringLiteral("&Fiscal Payment"), this);
    chkFiscalPayment->setObjectName(QStringLiteral("chkFiscalPayment"));
    chkVoid = new QCheckBox(QStringLiteral("Vo&id Cheque"), this);
    chkVoid->setObjectName(QStringLiteral("chkVoid"));
    checks->addWidget(chkFiscalPayment);
    checks->addWidget(chkVoid);
    checks->addStretch(1);
    header->addLayout(checks, 5, 1);
    header->addWidget(label("lblFormNo", "For&m No :"), 0, 2);
    edtSequenceNo = edit("edtSequenceNo", 30, false);
    header->addWidget(edtSequenceNo, 0, 3);
    header->addWidget(label("lblPaymentDate", "Pa&yment Date :"), 1, 2);
    editPaymentDate = new TDateEdit(this);
    editPaymentDate->setObjectName(QStringLiteral("editPaymentDate"));
    header->addWidget(editPaymentDate, 1, 3);
    header->addWidget(label("lblChequeNo", "Che&que No :"), 2, 2);
    editChequeNo = edit("editChequeNo", 20, false);
    header->addWidget(editChequeNo, 2, 3);
    header->addWidget(label("lblChequeDate", "Cheque &Date :"), 3, 2);
    editChequeDate = new TDateEdit(this);
    editChequeDate->setObjectName(QStringLiteral("editChequeDate"));
    header->addWidget(editChequeDate, 3, 3);
    header->addWidget(label("lblAmountInBank", "Cheque Amount :"), 4, 2);
    txtAmountInBank = label("txtAmountInBank", "");
    txtAmountInBank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(txtAmountInBank, 4, 3);
    header->addWidget(label("lblTemplate", "Template :"), 5, 2);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    header->addWidget(cboTemplate, 5, 3);
    header->setColumnStretch(1, 1);

    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[ColCount] = {60, 120, 90, 90, 90, 120, 120, 120, 100, 100, 100, 200};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);

    auto* footer = new QHBoxLayout;
    footer->addWidget(label("lblMemo", "M&emo :"));
    editDescription = edit("editDescription", 2000, false);
    footer->addWidget(editDescription, 1);
    lblDiscSuggestion = label("lblDiscSuggestion", "");
    footer->addWidget(lblDiscSuggestion);
    lblFooter = label("lblFooter", "");
    lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(lblFooter, 1);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowDiscSuggestion(row); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });

    btnPreview = new QToolButton(this);
    btnPreview->setText(QStringLiteral("Pre&view"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setIcon(ThemeIcon(QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView));
    btnPreview->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnPreview->setPopupMode(QToolButton::MenuButtonPopup);
    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowBack));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward));
    btnJournal = new QPushButton(QStringLiteral("&Journal"), this);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    btnJournal->setIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogListView));
    buttons->insertWidget(0, btnPrevious);
    buttons->insertWidget(1, btnNext);
    buttons->insertWidget(2, btnJournal);
    BuildOrderControls();
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(Splitter1, 1);
    main->addWidget(cboShowPO);
    main->addLayout(footer);
    main->addLayout(buttons);

    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, cboVendor, cboBank, cboTemplate, editVendorNo, editRate,
                                                       edtSequenceNo, editPaymentDate, editChequeNo, editChequeDate,
                                                       editDescription, chkFiscalPayment, chkVoid})
        w->installEventFilter(this);
    connect(cboVendor, &QComboBox::activated, this, [this](int) {
        const int id = cboVendor->currentData().toInt();
        if (id != FModule->Header().VendorID)
            ApplyShowingHeader([&] { FModule->SetVendorID(id); });
    });
    connect(editVendorNo, &QLineEdit::editingFinished, this, [this] { VendorNoEntered(); });
    connect(cboBank, &QComboBox::activated, this, [this](int) {
        const QString account = cboBank->currentData().toString();
        if (account != FModule->Header().BankAccount)
            ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
    });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] {
            // The template is part of the payment: a change of it is an edit like any other.
            const int id = cboTemplate->currentData().toInt();
            if (id > 0 && id != FModule->Header().TemplateID)
                FModule->SetTemplateID(id);
        });
    });
    for (QLineEdit* e : {edtSequenceNo, editRate, editChequeNo, editDescription})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ApplyField(e); });
    connect(editPaymentDate, &QLineEdit::editingFinished, this, [this] { ApplyField(editPaymentDate); });
    connect(editChequeDate, &QLineEdit::editingFinished, this, [this] { ApplyField(editChequeDate); });
    connect(chkFiscalPayment, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] {
            FModule->SetFiscalPayment(checked);
            // Nothing owed in the home currency leaves nothing to pay fiscally.
            if (checked && FModule->Header().FiscalPayment) {
                bool owed = false;
                for (const TAPOpenInvoice& o : FModule->OpenInvoices())
                    owed = owed || o.Owing.Raw() != 0;
                if (!owed) {
                    FModule->SetFiscalPayment(false);
                    throw Exception(PaymentText::NOTHING_TO_PAY.Text());
                }
            }
        });
    });
    connect(chkVoid, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetVoid(checked); });
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        CommitOpenEditor();
        ApplyShowingHeader([&] {
            FModule->ClearInvoicePayments();
            const std::vector<TAPChequeOrder> orders = FModule->Orders();
            for (const TAPChequeOrder& o : orders)
                FModule->SetOrderDownPayment(o.POID, Currency());
        });
    });
    connect(btnPreview, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Navigate(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navigate(true); });
    connect(btnJournal, &QPushButton::clicked, this, [this] { ShowJournal(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsNewPayment() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenCheque(-1);
                ShowHeader();
                editVendorNo->setFocus();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmAPCheque::FillLookups()
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    cboVendor->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                    "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboVendor->addItem(q.Fields(2).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboBank->addItem(QString(), QString());
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 7 and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                    "c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboBank->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
    q.Close();
    ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 10 order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboTemplate->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
}

Currency TfrmAPCheque::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}

QString TfrmAPCheque::Amount(Currency v) const { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

bool TfrmAPCheque::HasRight(const char* column) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const int right = SelectInteger(
        q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)), {FUserID});
    t.Commit();
    return right == 1;
}

// The vendor by its number: an unknown number is refused and the box shows the payment's own.
void TfrmAPCheque::VendorNoEntered()
{
    if (FApplying || FFilling)
        return;
    const QString number = editVendorNo->text().trimmed();
    // No vendor typed on a payment without one: nothing to change.
    if (number.isEmpty() && FModule->Header().VendorID <= 0)
        return;
    int id = 0;
    {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        id = SelectInteger(q, QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                             "upper(PERSONNO) = upper(?)"),
                           {number});
        t.Commit();
    }
    if (id == FModule->Header().VendorID && !number.isEmpty())
        return;
    ApplyShowingHeader([&] {
        if (!number.isEmpty() && id <= 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        FModule->SetVendorID(id);
    });
}

// The header's captions and the grid's columns as the payment's printed-form template names
// them; entries the template does not list keep the window's own.
void TfrmAPCheque::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ColCount][2] = {{"PAY", "Pay"},
                                             {"INVOICENO", "Invoice No."},
                                             {"INVOICEDATE", "Date"},
                                             {"DISCDATE", "Disc. Date"},
                                             {"DUEDATE", "Due"},
                                             {"INVOICEAMOUNT", "Amount"},
                                             {"StrOwing", "Owing"},
                                             {"PAYMENTAMOUNT", "Payment Amount"},
                                             {"DISCOUNT", "Discount"},
                                             {"DISCACCOUNT", "Disc. Account"},
                                             {"PPH23AMOUNT", "PPh 23"},
                                             {"DESCRIPTION", "Description"}};
    // The template's sequences of the grid section, in the grid's own order.
    static const int seqs[ColCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 8};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    std::map<std::pair<int, int>, std::tuple<QString, bool, int>> rows;
    if (templateID > 0) {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        // The header's labels are the printed labels (the default captions; the caption names
        // the entry in the template's editor); the grid's titles are the captions.
        ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, iif(SECTION = 2, CAPTION, coalesce(nullif(trim(DEFAULTCAPTION), "
                                        "''), CAPTION)), SCREEN, ORDERNUMBER from TEMPLDET where TEMPLATEID = ? and SECTION "
                                        "in (0, 1, 2, 3)"),
                      {templateID});
        for (; !q.Eof(); q.Next())
            rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                q.Fields(2).AsString().trimmed().remove(QLatin1Char('&')), !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1,
                q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger()};
        q.Close();
        t.Commit();
    }
    QHeaderView* h = DBGrid1->horizontalHeader();
    for (int c = 0; c < ColCount; ++c)
        h->moveSection(h->visualIndex(c), c);
    std::vector<std::pair<int, int>> places;
    for (int c = 0; c < ColCount; ++c) {
        const auto found = rows.find({2, seqs[c]});
        if (found == rows.end()) {
            DBGrid1->setColumnHidden(c, false);
            continue;
        }
        if (!std::get<0>(found->second).isEmpty())
            headers[c] = std::get<0>(found->second);
        // What the clerk types stays in view: the tick, the amount and the discount with its account.
        DBGrid1->setColumnHidden(c, !std::get<1>(found->second) && c != ColPayment && c != ColPay && c != ColDiscount &&
                                        c != ColDiscAccount);
        if (std::get<2>(found->second) >= 0)
            places.push_back({std::clamp(std::get<2>(found->second), 0, ColCount - 1), c});
    }
    std::stable_sort(places.begin(), places.end());
    for (const auto& [place, column] : places)
        h->moveSection(h->visualIndex(column), place);
    DBGrid1->setHorizontalHeaderLabels(headers);
    struct Entry {
        int Section, Seq;
        const char* Label;
    };
    static const Entry entries[] = {{0, 0, "lblCaption"},      {0, 1, "lblVendor"},      {0, 2, "lblFormNo"},
                                    {0, 4, "lblPaymentDate"},  {0, 5, "lblChequeNo"},    {0, 6, "lblChequeDate"},
                                    {0, 7, "lblAmountInBank"}, {1, 0, "lblBank"},        {1, 1, "lblRate"},
                                    {1, 2, "lblCurrency"},     {1, 3, "lblCaptionBalance"}, {3, 5, "lblMemo"}};
    for (const Entry& e : entries) {
        const auto found = rows.find({e.Section, e.Seq});
        if (found != rows.end() && !std::get<0>(found->second).isEmpty())
            if (auto* l = findChild<QLabel*>(QString::fromLatin1(e.Label)))
                l->setText(std::get<0>(found->second));
    }
    // The bank balance shows when the template asks for it.
    const auto balance = rows.find({1, 3});
    const bool showBalance = balance != rows.end() && std::get<1>(balance->second);
    lblBankBalance->setVisible(showBalance);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblCaptionBalance")))
        l->setVisible(showBalance);
}

void TfrmAPCheque::ShowHeader()
{
    FFilling = true;
    const TAPChequeHeader& h = FModule->Header();
    cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(h.VendorID)));
    {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        editVendorNo->setText(h.VendorID > 0 ? SelectText(q, QStringLiteral("select PERSONNO from PERSONDATA where ID = ?"),
                                                          {h.VendorID})
                                             : QString());
        txtBankCurr->setText(h.BankCurrencyID > 0 ? SelectText(q, QStringLiteral("select CURRENCYNAME from CURRENCY where "
                                                                                 "CURRENCYID = ?"),
                                                               {h.BankCurrencyID})
                                                  : QString());
        const Currency balance = h.BankAccount.isEmpty()
                                     ? Currency()
                                     : SelectCurrency(q, QStringLiteral("select coalesce(sum(PRIMEAMOUNT), 0) from GLHIST where "
                                                                        "GLACCOUNT = ?"),
                                                      {h.BankAccount});
        lblBankBalance->setText(FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), balance.ToDouble()));
        if (FHomeCurrencyID <= 0)
            FHomeCurrencyID = SelectInteger(q, QStringLiteral("select first 1 coalesce(DEFAULTCURRENCYID, 0) from COMPANY"), {});
        t.Commit();
    }
    cboBank->setCurrentIndex(std::max(0, cboBank->findData(h.BankAccount)));
    cboTemplate->setCurrentIndex(cboTemplate->findData(h.TemplateID));
    edtSequenceNo->setText(FModule->EnteredSequenceNo.isEmpty() ? h.SequenceNo : FModule->EnteredSequenceNo);
    editPaymentDate->SetDate(h.PaymentDate);
    editChequeDate->SetDate(h.ChequeDate);
    editChequeNo->setText(h.ChequeNo);
    editRate->setText(Amount(h.Rate));
    editRate->setReadOnly(h.VendorCurrencyID == h.BankCurrencyID && !h.FiscalPayment);
    editDescription->setText(h.Description);
    chkVoid->setChecked(h.Void);
    chkFiscalPayment->setChecked(h.FiscalPayment);
    // Only a vendor in another currency owes apart what its invoices' taxes owe in the home one.
    chkFiscalPayment->setEnabled(h.VendorCurrencyID > 0 && h.VendorCurrencyID != FHomeCurrencyID);
    ApplyTemplateLayout();
    FFilling = false;
    ShowInvoices();
    ShowOrders();
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
}

// The vendor's open invoices and those the payment pays, each with what the payment gives it.
void TfrmAPCheque::ShowInvoices()
{
    const bool filling = FFilling;
    FFilling = true;
    const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    if (FHalfDiscountsOf != std::pair<int, int>(FModule->Header().ChequeID, FModule->Header().VendorID))
        FHalfDiscounts.clear();
    FShown.clear();
    if (FModule->Header().VendorID > 0)
        RunGuarded([&] { FShown = FModule->OpenInvoices(); });
    SortShown();
    DBGrid1->setRowCount(int(FShown.size()));
    FOwingTotal = Currency();
    for (size_t i = 0; i < FShown.size(); ++i) {
        const TAPOpenInvoice& o = FShown[i];
        FOwingTotal += o.Owing;
        const TAPChequeAllocation* a = nullptr;
        for (const TAPChequeAllocation& x : FModule->Allocations())
            if (x.APInvoiceID == o.APInvoiceID)
                a = &x;
        const Currency paid = a ? a->PaymentAmount : Currency();
        const Currency discount = a ? a->Discount() : Currency();
        const auto half = FHalfDiscounts.find(o.APInvoiceID);
        const bool halfTyped = half != FHalfDiscounts.end();
        const QString account = halfTyped ? half->second.Account
                                          : (a && !a->Discounts.empty() ? a->Discounts.front().Account : QString());
        const auto day = [](TDateTime d) { return d.Value() == 0 ? QString() : DateToStr(d); };
        const QString texts[ColCount] = {QString(),
                                         o.InvoiceNo,
                                         DateToStr(o.InvoiceDate),
                                         day(o.DiscDate),
                                         day(o.DueDate),
                                         Amount(o.InvoiceAmount),
                                         Amount(o.Owing),
                                         paid.Raw() == 0 ? QString() : Amount(paid),
                                         halfTyped ? half->second.Amount
                                                   : (discount.Raw() == 0 ? QString() : Amount(discount)),
                                         account,
                                         a && a->PPh23Amount.Raw() != 0 ? Amount(a->PPh23Amount) : QString(),
                                         o.Description};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            const bool editable = c == ColPayment || c == ColDiscount || c == ColDiscAccount;
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColPay) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(a ? Qt::Checked : Qt::Unchecked);
            }
            if (c >= ColInvoiceAmount && c <= ColDiscount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == ColPPh23)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(int(i), c, item);
        }
    }
    if (row >= 0 && row < DBGrid1->rowCount() && column >= 0)
        DBGrid1->setCurrentCell(row, column);
    FFilling = filling;
    ShowDiscSuggestion(DBGrid1->currentRow());
    ShowFooter();
}

// A title click: what is typed in the grid is handed over first, then the bills are shown in
// the column's order; the bill in the current row stays current.
void TfrmAPCheque::SortBy(int column)
{
    static const std::set<int> sortable = {ColInvoiceNo, ColInvoiceDate, ColDiscDate, ColDueDate,
                                           ColInvoiceAmount, ColOwing, ColDescription};
    if (!sortable.count(column) || !CommitOpenEditor())
        return;
    const int row = DBGrid1->currentRow();
    const int current = row >= 0 && row < int(FShown.size()) ? FShown[size_t(row)].APInvoiceID : 0;
    FSortDescending = column == FSortColumn && !FSortDescending;
    FSortColumn = column;
    ShowInvoices();
    for (size_t i = 0; i < FShown.size(); ++i)
        if (FShown[i].APInvoiceID == current)
            DBGrid1->setCurrentCell(int(i), std::max(0, DBGrid1->currentColumn()));
}

void TfrmAPCheque::SortShown()
{
    if (FSortColumn < 0)
        return;
    const auto before = [this](const TAPOpenInvoice& a, const TAPOpenInvoice& b) {
        switch (FSortColumn) {
        case ColInvoiceNo: return a.InvoiceNo.compare(b.InvoiceNo, Qt::CaseInsensitive) < 0;
        case ColInvoiceDate: return a.InvoiceDate.Value() < b.InvoiceDate.Value();
        case ColDiscDate: return a.DiscDate.Value() < b.DiscDate.Value();
        case ColDueDate: return a.DueDate.Value() < b.DueDate.Value();
        case ColInvoiceAmount: return a.InvoiceAmount < b.InvoiceAmount;
        case ColOwing: return a.Owing < b.Owing;
        case ColDescription: return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
        default: return false;
        }
    };
    std::stable_sort(FShown.begin(), FShown.end(), [&](const TAPOpenInvoice& a, const TAPOpenInvoice& b) {
        return FSortDescending ? before(b, a) : before(a, b);
    });
}

void TfrmAPCheque::ShowDiscSuggestion(int row)
{
    const bool any = row >= 0 && row < int(FShown.size()) && FShown[size_t(row)].SuggestedDiscount.Raw() > 0;
    lblDiscSuggestion->setText(any ? Format(Text("DiscSuggestion", "Suggested discount : %s"),
                                            {Amount(FShown[size_t(row)].SuggestedDiscount)})
                                   : QString());
    lblDiscSuggestion->setVisible(any);
}

void TfrmAPCheque::ShowFooter()
{
    const TAPChequeHeader& h = FModule->Header();
    Currency discount;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        discount += a.Discount();
    lblFooter->setText(Text("FooterOwing", "Owing") + QStringLiteral(" : ") + Amount(FOwingTotal) + QStringLiteral("    ") +
                       Text("FooterDiscount", "Discount") + QStringLiteral(" : ") + Amount(discount) +
                       QStringLiteral("    ") + Text("FooterAmount", "Amount") + QStringLiteral(" : ") +
                       Amount(h.ChequeAmount));
    // What leaves the bank, in the bank's currency.
    Currency inBank = h.ChequeAmount;
    if (h.BankCurrencyID > 0 && h.BankCurrencyID != h.VendorCurrencyID && h.Rate.Raw() != 0)
        inBank = h.VendorRateType == 0 ? h.ChequeAmount * h.Rate : h.ChequeAmount / h.Rate;
    txtAmountInBank->setText(Amount(inBank));
}

void TfrmAPCheque::CellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FShown.size()))
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    const int invoice = FShown[size_t(row)].APInvoiceID;
    bool halfTyped = false;
    const bool accepted = RunGuarded([&] {
        switch (column) {
        case ColPay: {
            bool paid = false;
            for (const TAPChequeAllocation& a : FModule->Allocations())
                paid = paid || a.APInvoiceID == invoice;
            if (paid != (item && item->checkState() == Qt::Checked))
                FModule->TogglePayment(invoice);
            break;
        }
        case ColPayment: FModule->SetInvoicePayment(invoice, ParseAmount(text)); break;
        case ColDiscount:
        case ColDiscAccount: {
            const Currency amount = ParseAmount(DBGrid1->item(row, ColDiscount) ? DBGrid1->item(row, ColDiscount)->text()
                                                                                : QString());
            const QString account =
                DBGrid1->item(row, ColDiscAccount) ? DBGrid1->item(row, ColDiscAccount)->text().trimmed() : QString();
            // The discount waits for its account (and the account for its amount).
            if (amount.Raw() == 0 && account.isEmpty()) {
                FModule->SetInvoiceDiscounts(invoice, {});
                break;
            }
            if (amount.Raw() == 0 || account.isEmpty()) {
                halfTyped = true;
                FHalfDiscountsOf = {FModule->Header().ChequeID, FModule->Header().VendorID};
                FHalfDiscounts[invoice] = {
                    DBGrid1->item(row, ColDiscount) ? DBGrid1->item(row, ColDiscount)->text().trimmed() : QString(),
                    account};
                return;
            }
            FModule->SetInvoiceDiscounts(invoice, {TAPChequeDiscount{account, amount}});
            break;
        }
        default: return;
        }
    });
    if (!accepted)
        FCellRefused = true;
    if (!halfTyped && (column == ColDiscount || column == ColDiscAccount))
        FHalfDiscounts.erase(invoice);
    const bool pending = accepted && (column == ColDiscount || column == ColDiscAccount);
    if (!pending || !accepted) {
        QMetaObject::invokeMethod(this, [this] { ShowInvoices(); }, Qt::QueuedConnection);
        return;
    }
    // A discount still without its account keeps what was typed until the other cell comes.
    bool complete = false;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        complete = complete || (a.APInvoiceID == invoice && a.Discount().Raw() != 0);
    if (complete || text.trimmed().isEmpty())
        QMetaObject::invokeMethod(this, [this] { ShowInvoices(); }, Qt::QueuedConnection);
    else
        ShowFooter();
}

bool TfrmAPCheque::ApplyShowingHeader(const std::function<void()>& apply)
{
    bool ok = true;
    {
        APChequeApplying applying(FApplying);
        ok = RunGuarded(apply);
    }
    ShowHeader();
    return ok;
}

bool TfrmAPCheque::ApplyField(QWidget* field)
{
    if (FApplying || FFilling)
        return true;
    const TAPChequeHeader& h = FModule->Header();
    if (field == edtSequenceNo) {
        const QString number = edtSequenceNo->text().trimmed();
        if (number.length() > 30) {
            MessageDlg(MSG_ERROR_INVOICENO.Text(), TMsgDlgType::mtError, mbOK);
            ShowHeader();
            return false;
        }
        FModule->EnteredSequenceNo = number == h.SequenceNo ? QString() : number;
        return true;
    }
    if (field == editChequeNo)
        return editChequeNo->text().trimmed() == h.ChequeNo ||
               ApplyShowingHeader([&] { FModule->SetChequeNo(editChequeNo->text().trimmed()); });
    if (field == editDescription)
        return editDescription->text() == h.Description ||
               ApplyShowingHeader([&] { FModule->SetDescription(editDescription->text()); });
    if (field == editRate)
        return editRate->isReadOnly() || ApplyShowingHeader([&] {
                   const Currency rate = ParseAmount(editRate->text());
                   if (rate != h.Rate)
                       FModule->SetRate(rate);
               });
    if (field == editPaymentDate) {
        if (!RefuseUnreadableDate(editPaymentDate))
            return false;
        if (editPaymentDate->IsEmpty() || editPaymentDate->Date() == h.PaymentDate)
            return true;
        return ApplyShowingHeader([&] { FModule->SetPaymentDate(editPaymentDate->Date()); });
    }
    if (field == editChequeDate) {
        if (!RefuseUnreadableDate(editChequeDate))
            return false;
        if (editChequeDate->IsEmpty() || editChequeDate->Date() == h.ChequeDate)
            return true;
        return ApplyShowingHeader([&] { FModule->SetChequeDate(editChequeDate->Date()); });
    }
    return true;
}

// A date the box cannot read is refused with its reason; the box keeps the focus and the text.
bool TfrmAPCheque::RefuseUnreadableDate(TDateEdit* box)
{
    if (box->IsValidDate())
        return true;
    MessageDlg(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + box->text().trimmed() + QLatin1Char('\'')}),
               TMsgDlgType::mtError, mbOK);
    box->setFocus();
    box->selectAll();
    return false;
}

bool TfrmAPCheque::CommitOpenEditor()
{
    FCellRefused = false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != DBGrid1 && DBGrid1->isAncestorOf(focused))
        DBGrid1->setFocus();
    QApplication::processEvents();
    if (FCellRefused || !ApplyHalfTypedDiscounts() || !RefuseUnreadableDate(editPaymentDate) ||
        !RefuseUnreadableDate(editChequeDate))
        return false;
    if (focused == editVendorNo) {
        VendorNoEntered();
        return true;
    }
    for (QWidget* field : std::initializer_list<QWidget*>{edtSequenceNo, editRate, editChequeNo, editDescription,
                                                           editPaymentDate, editChequeDate})
        if (focused == field)
            return ApplyField(field);
    if (editDescription->text() != FModule->Header().Description && !ApplyField(editDescription))
        return false;
    if (editChequeNo->text().trimmed() != FModule->Header().ChequeNo && !ApplyField(editChequeNo))
        return false;
    return ApplyField(edtSequenceNo);
}

bool TfrmAPCheque::ApplyHalfTypedDiscounts()
{
    for (int row = 0; row < int(FShown.size()); ++row) {
        const int invoice = FShown[size_t(row)].APInvoiceID;
        const auto half = FHalfDiscounts.find(invoice);
        if (half == FHalfDiscounts.end())
            continue;
        const HalfDiscount typed = half->second;
        // Handed to the payment as typed: it names what is missing.
        const bool ok = RunGuarded([&] {
            FModule->SetInvoiceDiscounts(invoice, {TAPChequeDiscount{typed.Account, ParseAmount(typed.Amount)}});
        });
        if (!ok) {
            DBGrid1->setFocus();
            DBGrid1->setCurrentCell(row, typed.Account.isEmpty() ? ColDiscAccount : ColDiscount);
            return false;
        }
        FHalfDiscounts.erase(invoice);
        ShowInvoices();
    }
    return true;
}

void TfrmAPCheque::Save()
{
    if (!CommitOpenEditor())
        return;
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
}

QVariant TfrmAPCheque::ReportFunction(const QString& name)
{
    Currency discount;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        discount += a.Discount();
    if (name == QLatin1String("TOTALDISCOUNT"))
        return discount.ToDouble();
    if (name == QLatin1String("TOTALSETTLEMENT")) {
        Currency settled;
        for (const TAPChequeOrder& o : FModule->Orders())
            for (const TAPChequeSettlement& s : o.Settlements)
                settled += s.Amount;
        return settled.ToDouble();
    }
    if (name == QLatin1String("BANKBALANCE"))
        return ParseAmount(lblBankBalance->text().remove(QLatin1Char('(')).remove(QLatin1Char(')'))).ToDouble();
    return {};
}

// Saves and commits the payment, then prints its voucher through the payment's template.
void TfrmAPCheque::Preview(bool toPreview)
{
    if (!HasRight("MAKEPAYMENTC") && !HasRight("MAKEPAYMENTE")) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    Save();
    if (FModule->IsModified() || FModule->IsNewPayment() || FModule->Header().ChequeID <= 0)
        return;
    PrintThrough(FModule->Header().TemplateID, {{QStringLiteral("ChequeID"), FModule->Header().ChequeID}}, toPreview);
}

// A stored template's layout, filled for the payment and shown in the preview (or printed).
void TfrmAPCheque::PrintThrough(int templateID, const std::vector<std::pair<QString, QVariant>>& variables,
                                bool toPreview, const std::vector<std::pair<QString, QVariant>>& blanks)
{
    setEnabled(false);
    struct Enable {
        TfrmAPCheque* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    RunGuarded([&] {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"), {templateID});
        const QByteArray layout = q.Eof() || q.Fields(0).IsNull() ? QByteArray() : q.Fields(0).AsBytes();
        q.Close();
        t.Commit();
        if (layout.trimmed().isEmpty())
            throw Exception(Text("NoLayout", "The printed form of this payment has no layout"));
        auto report = std::make_unique<TfrxReport>();
        report->LoadFromString(QString::fromUtf8(layout));
        for (TfrxIBXDatabase* db : report->findChildren<TfrxIBXDatabase*>())
            db->SetDatabase(FDatabase);
        for (const auto& [name, value] : variables)
            report->Variables()->SetValue(name, value);
        for (const auto& [name, value] : blanks) {
            const QString now = report->Variables()->Value(name).toString().trimmed();
            if (now.isEmpty() || now == QLatin1String("''"))
                report->Variables()->SetValue(name, value);
        }
        for (const char* f : {"Function BANKBALANCE: Currency", "Function TOTALDISCOUNT: Currency",
                              "Function TOTALSETTLEMENT: Currency"})
            report->AddFunction(QString::fromLatin1(f), QStringLiteral("Kestrova"));
        report->OnUserFunction = [this](const QString& name, QVariantList&) { return ReportFunction(name); };
        report->PrepareReport();
        report->OnUserFunction = nullptr;
        ShowInventoryReport(std::move(report), windowTitle(), toPreview);
    });
}

void TfrmAPCheque::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    if (column < ColPayment)
        DBGrid1->setCurrentCell(row, ColPayment);
    else if (column < ColDiscAccount)
        DBGrid1->setCurrentCell(row, column + 1);
    else if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColPayment);
}

void TfrmAPCheque::FormCloseQuery(QObject* sender, bool& canClose)
{
    CommitOpenEditor();
    const bool mayClose = ConfirmCloseWithChanges(
        FModule->IsModified() && FModule->Header().VendorID > 0,
        [&] {
            Save();
            return !FModule->IsModified();
        },
        [&] { RunGuarded([&] { FModule->Cancel(); }); });
    if (!mayClose) {
        canClose = false;
        return;
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmAPCheque::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmAPCheque::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TAnchestorForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsSaveKey(key))
        return RunOncePerPress(key, [this] { Save(); });
    // Esc gives the vendor's number back; the rate takes no sign.
    if (watched == editVendorNo && key->key() == Qt::Key_Escape) {
        const bool filling = FFilling;
        FFilling = true;
        ShowHeader();
        FFilling = filling;
        return true;
    }
    if (watched == editRate && (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")))
        return true;
    if (watched == cboVendor && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetVendorID(0); });
        return true;
    }
    if (watched == DBGrid2 && OrderGridKey(key))
        return true;
    // Page Down from the header goes to the first invoice.
    if (key->key() == Qt::Key_PageDown && watched != DBGrid1 && watched != DBGrid2 && DBGrid1->rowCount() > 0) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(0, ColPay);
        return true;
    }
    if (watched == DBGrid1) {
        if (key->key() == Qt::Key_Space && DBGrid1->currentColumn() == ColPay && DBGrid1->currentRow() >= 0) {
            const int row = DBGrid1->currentRow();
            if (QTableWidgetItem* item = DBGrid1->item(row, ColPay))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
        if (IsPlainEnter(key)) {
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
