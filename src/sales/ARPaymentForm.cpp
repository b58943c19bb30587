#include "sales/ARPaymentForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/DocumentGridTemplate.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentsForm.h"
#include "sales/ReceiptText.h"
#include "shell/ShellText.h"
#include "shell/ShowPage.h"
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
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>

using namespace ProjectResourceString;

namespace {

constexpr int ReceiptTemplateType = 11;
constexpr int CertificateTemplateType = 31;
constexpr int PersonNoRole = Qt::UserRole + 1;

std::function<void(TfrxReport&, bool)>& PrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

QString DateText(TDateTime d)
{
    return d.Value() > 0 ? FormatDateTime(QStringLiteral("dd mmm yyyy"), d) : QString();
}

struct ApplyingField {
    bool& Flag;
    explicit ApplyingField(bool& flag) : Flag(flag) { Flag = true; }
    ~ApplyingField() { Flag = false; }
};

// Rows of a statement read in a transaction of the window's own.
template <class Row>
void ReadRows(TIBDatabase* database, const QString& sql, const QVariantList& values, Row&& row)
{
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

// A typed amount; one that is no number is refused with the text typed.
Currency ParseTyped(const QString& text)
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}

QString AmountText(Currency v)
{
    return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble());
}

} // namespace

void TfrmARPayment::SetPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    PrintHook() = std::move(hook);
}

TfrmARPayment::TfrmARPayment(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int paymentID,
                             int invoiceID, int customerID, int userID)
    : TAnchestorForm(owner),
      FModule(std::make_unique<TdmARPayment>(nullptr, database, transaction, paymentID > 0 ? paymentID : -1, userID)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmARPayment"));
    setWindowTitle(QStringLiteral("Customer Receipt"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1040, 640);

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
    cbCustomer->setMinimumWidth(240);
    top->addWidget(cbCustomer, 1);
    lblCustCurr = new QLabel(this);
    lblCustCurr->setObjectName(QStringLiteral("lblCustCurr"));
    top->addWidget(lblCustCurr);
    cbTemplate = new QComboBox(this);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    cbTemplate->setMinimumWidth(160);
    top->addWidget(cbTemplate);
    Preview = NewPreviewButton(this, [this](bool preview) { DoPreview(preview); });
    // The withholding certificate of the current invoice row, from the certificate templates.
    actPPh23 = new QAction(QStringLiteral("Bukti Potong PPh Ps 23"), Preview.Button);
    actPPh23->setObjectName(QStringLiteral("popPPh23"));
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
    cbBank = new QComboBox(this);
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
    lblAddress = new QLabel(this);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setWordWrap(true);
    left->addWidget(lblAddress, r, 1, 1, 3);
    left->setColumnStretch(1, 1);
    left->setColumnStretch(3, 1);

    auto* tools = new QHBoxLayout;
    btnCalculate = new QPushButton(QStringLiteral("&Calculate"), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setIcon(ThemeIcon(QStringLiteral("accessories-calculator"), QStyle::SP_DialogApplyButton));
    btnAutoApply = new QPushButton(QStringLiteral("Auto Apply"), this);
    btnAutoApply->setObjectName(QStringLiteral("btnAutoApply"));
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    tools->addWidget(btnPrevious);
    tools->addWidget(btnNext);
    tools->addWidget(btnCalculate);
    tools->addWidget(btnAutoApply);
    tools->addStretch(1);

    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    const int widths[ColCount] = {34, 110, 90, 90, 90, 110, 130, 120, 160, 100, 100};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->installEventFilter(this);
    cbCustomer->installEventFilter(this);
    cbBank->installEventFilter(this);
    edtCustNo->installEventFilter(this);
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
    const int orderWidths[OColCount] = {34, 110, 90, 110, 110, 120, 200, 100};
    for (int c = 0; c < OColCount; ++c)
        DBGrid2->setColumnWidth(c, orderWidths[c]);
    DBGrid2->installEventFilter(this);
    DBGrid2->hide();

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
    dm.OnSetCaptionForm = [this](const QString&) {
        const TARPaymentHeader& h = FModule->Header();
        setWindowTitle(FModule->IsNewReceipt() && h.CustomerID <= 0
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Receipt"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Receipt ")) +
                                 h.SequenceNo);
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnMessageWarnOvPay = [](const QString& text, bool& dontShowAgain) {
        bool check = false;
        const bool goOn = MessageDlgWithCheckBox(text, TMsgDlgType::mtInformation, mbYes | mbCancel,
                                                 S_DONOT_SHOW_MESSAGE.Text(), check) == mrYes;
        dontShowAgain = check;
        return goOn;
    };
    dm.OnMessageApplyCrNotReq = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    dm.OnConfirmVoid = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };

    connect(edtCustNo, &QLineEdit::editingFinished, this, [this] { CustomerNoEntered(); });
    connect(cbCustomer, &QComboBox::activated, this, [this](int) { CustomerChosen(); });
    connect(cbBank, &QComboBox::activated, this, [this](int) { BankChosen(); });
    connect(cbTemplate, &QComboBox::activated, this, [this](int) {
        Apply([&] { FModule->SetTemplateID(cbTemplate->currentData().toInt()); });
    });
    for (QWidget* field : std::initializer_list<QWidget*>{edtRate, edtChequeNo, edtChequeDate, edtPaymentDate,
                                                          edtChequeAmount, edtMemo})
        connect(static_cast<QLineEdit*>(field), &QLineEdit::editingFinished, this, [this, field] { ApplyField(field); });
    connect(edtFormNo, &QLineEdit::editingFinished, this, [this] { FormNoEntered(); });
    connect(cbFiscal, &QCheckBox::clicked, this, [this](bool checked) {
        if (!Apply([&] { FModule->SetFiscalPayment(checked); }))
            cbFiscal->setChecked(FModule->Header().FiscalPayment);
        else
            ShowRows();
    });
    connect(cbApplyCredit, &QCheckBox::clicked, this, [this](bool checked) {
        Apply([&] { FModule->SetApplyFromCredit(checked); });
    });
    connect(cbReturnCredit, &QCheckBox::clicked, this, [this](bool checked) {
        Apply([&] { FModule->SetReturnCredit(checked); });
    });
    connect(cbVoid, &QCheckBox::clicked, this, [this](bool checked) {
        Apply([&] { FModule->SetVoid(checked); });
        ShowRows();
    });
    connect(btnCalculate, &QPushButton::clicked, this, [this] {
        if (CommitOpenEditor())
            Apply([&] { FModule->SetChequeAmountToTotal(); });
    });
    connect(btnAutoApply, &QPushButton::clicked, this, [this] {
        if (!CommitOpenEditor())
            return;
        const bool autoApply = btnAutoApply->property("autoApply").toBool();
        if (Apply([&] {
                if (autoApply)
                    FModule->AutoApply();
                else
                    FModule->ClearAllocations();
            }))
            btnAutoApply->setProperty("autoApply", !autoApply);
        btnAutoApply->setText(btnAutoApply->property("autoApply").toBool()
                                  ? LanguageForm1->LanguageText(QStringLiteral("AutoApply"), QStringLiteral("Auto Apply"))
                                  : LanguageForm1->LanguageText(QStringLiteral("Clear"), QStringLiteral("Clear")));
        ShowRows();
    });
    btnAutoApply->setProperty("autoApply", true);
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) { CellChanged(row, column); });
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int row, int column) { OrderCellChanged(row, column); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == OColPay)
            ToggleOrder(row);
    });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColPay)
            TogglePay(row);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColDiscount)
            QMetaObject::invokeMethod(this, [this] { EditDiscounts(); }, Qt::QueuedConnection);
        else if (column == ColPPh23)
            QMetaObject::invokeMethod(this, [this] { EditPPh23(); }, Qt::QueuedConnection);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int) {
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
        if (invoice <= 0 || !GetRegisterShowPage())
            return;
        RunGuarded([&] {
            TRegisterShowPage* pages = GetRegisterShowPage();
            pages->ClearParams();
            pages->SetIDText(QString::number(invoice));
            pages->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
        });
    });
    // The certificate item follows the current invoice row; its templates are listed afresh.
    connect(Preview.Button->menu(), &QMenu::aboutToShow, this, [this] {
        const int row = DBGrid1->currentRow();
        const TARInvoicePayment* paid = nullptr;
        for (const TARInvoicePayment& a : FModule->Allocations())
            if (row >= 0 && a.ARInvoiceID == InvoiceOfRow(row))
                paid = &a;
        actPPh23->setEnabled(paid && paid->PPh23Amount.Raw() != 0);
        actPPh23->setText(paid ? LanguageForm1->LanguageText(QStringLiteral("PPh23Of"), QStringLiteral("PPh Ps.23 of ")) +
                                     QLatin1Char('"') + paid->InvoiceNo + QLatin1Char('"')
                               : QStringLiteral("Bukti Potong PPh Ps 23"));
        QMenu* templates = actPPh23->menu();
        templates->clear();
        const auto add = [&](int id, const QString& name, bool isDefault) {
            QAction* a = templates->addAction(isDefault ? name + QStringLiteral(" *") : name);
            connect(a, &QAction::triggered, this, [this, id] {
                FCertificate = true;
                FCertificateTemplate = id;
                Preview.Button->setText(QStringLiteral("PPh Ps.23"));
                DoPreview(true);
            });
        };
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
            FormNoEntered();
            EnableActions(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            RunGuarded([&] {
                if (b == btnPrevious)
                    FModule->PriorPayment();
                else
                    FModule->NextPayment();
            });
            QApplication::restoreOverrideCursor();
            EnableActions(true);
            btnAutoApply->setProperty("autoApply", false);
            btnAutoApply->setText(LanguageForm1->LanguageText(QStringLiteral("Clear"), QStringLiteral("Clear")));
            ShowHeader();
            if (FModule->IsNewReceipt())
                edtCustNo->setFocus();
        });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsModified() && !FModule->IsNewReceipt() && RunGuarded([&] { FModule->OpenPayment(-1); })) {
            ShowHeader();
            edtCustNo->setFocus();
        }
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    LanguageForm1->LoadLanguage();
    lblDistribute->setToolTip(
        LanguageForm1->LanguageText(QStringLiteral("DistributeHint"), QStringLiteral("Available amount to distrobute")));
    FillLookups();
    FModule->ConnectDatabase();
    OpenInitial(paymentID, invoiceID, customerID);
    ShowHeader();
}

TfrmARPayment::~TfrmARPayment() = default;

void TfrmARPayment::FillLookups()
{
    cbCustomer->clear();
    cbCustomer->addItem(QString(), 0);
    ReadRows(FDatabase,
             QStringLiteral("select ID, NAME, PERSONNO from PERSONDATA where PERSONTYPE = 0 and coalesce(SUSPENDED, 0) = 0 "
                            "order by NAME"),
             {}, [&](TIBSQL& q) {
                 cbCustomer->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
                 cbCustomer->setItemData(cbCustomer->count() - 1, q.Fields(2).AsString(), PersonNoRole);
             });
    cbBank->clear();
    cbBank->addItem(QString(), QString());
    ReadRows(FDatabase,
             QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 7 and "
                            "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                            "g.GLACCOUNT) order by g.ACCOUNTNAME"),
             {}, [&](TIBSQL& q) { cbBank->addItem(q.Fields(1).AsString(), q.Fields(0).AsString()); });
    cbTemplate->clear();
    ReadRows(FDatabase, QStringLiteral("select TemplateID, Name from Template where TemplateType = ? order by Name"),
             {ReceiptTemplateType}, [&](TIBSQL& q) { cbTemplate->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger()); });
}

// A new receipt asked for by an invoice: paying it (at its owing, the cheque amount filled in),
// or as a fiscal receipt of a foreign customer's invoice.
void TfrmARPayment::OpenInitial(int paymentID, int invoiceID, int customerID)
{
    if (paymentID > 0 || customerID <= 0)
        return;
    RunGuarded([&] {
        if (paymentID == -2 || paymentID == -3) {
            FModule->OpenPending(paymentID, invoiceID, customerID);
            FModule->SetChequeAmountToTotal();
            return;
        }
        if (paymentID != -1)
            return;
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
    return row >= 0 && row < int(FRowInvoices.size()) ? FRowInvoices[size_t(row)] : 0;
}

QString TfrmARPayment::Amount(Currency v) const
{
    return AmountText(v);
}

Currency TfrmARPayment::ParseAmount(const QString& text) const
{
    return ParseTyped(text);
}

void TfrmARPayment::ShowHeader()
{
    FFilling = true;
    const TARPaymentHeader& h = FModule->Header();
    const int customer = cbCustomer->findData(h.CustomerID);
    cbCustomer->setCurrentIndex(std::max(0, customer));
    edtCustNo->setText(customer > 0 ? cbCustomer->itemData(customer, PersonNoRole).toString() : QString());
    QString currency;
    QString address;
    if (h.CustomerID > 0)
        ReadRows(FDatabase,
                 QStringLiteral("select c.CURRENCYNAME, trim(coalesce(p.ADDRESSLINE1, '') || ' ' || coalesce(p.ADDRESSLINE2, "
                                "'')) from PERSONDATA p left join CURRENCY c on c.CURRENCYID = p.CURRENCYID where p.ID = ?"),
                 {h.CustomerID}, [&](TIBSQL& q) {
                     currency = q.Fields(0).AsString();
                     address = q.Fields(1).AsString();
                 });
    lblCustCurr->setText(currency);
    lblAddress->setText(address);
    lblAddress->setVisible(h.CustomerID > 0);
    const int bank = cbBank->findData(h.BankAccount);
    cbBank->setCurrentIndex(std::max(0, bank));
    lblBankNo->setText(h.BankAccount);
    QString bankCurrency;
    if (h.BankCurrencyID > 0)
        ReadRows(FDatabase, QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {h.BankCurrencyID},
                 [&](TIBSQL& q) { bankCurrency = q.Fields(0).AsString(); });
    lblBankCurr->setText(bankCurrency);
    cbTemplate->setCurrentIndex(cbTemplate->findData(h.TemplateID));
    edtRate->setText(Amount(h.Rate));
    // Rupiah into rupiah has no rate to type.
    edtRate->setReadOnly(!FModule->IsForeignCustomer() && h.BankCurrencyID == h.CustomerCurrencyID);
    edtChequeNo->setText(h.ChequeNo);
    edtChequeDate->SetDate(h.ChequeDate);
    edtPaymentDate->SetDate(h.PaymentDate);
    edtFormNo->setText(FModule->EnteredSequenceNo);
    edtChequeAmount->setText(Amount(h.ChequeAmount));
    edtMemo->setText(h.Description);
    cbFiscal->setChecked(h.FiscalPayment);
    cbFiscal->setEnabled(FModule->IsForeignCustomer());
    cbApplyCredit->setChecked(h.ApplyFromCredit);
    cbReturnCredit->setChecked(h.ReturnCredit);
    cbVoid->setChecked(h.Void);
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
    ApplyTemplateLayout();
    FFilling = false;
    ShowRows();
}

void TfrmARPayment::ShowRows()
{
    const bool filling = FFilling;
    FFilling = true;
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    const std::vector<TAROpenInvoice> rows = FModule->OpenInvoices();
    FRowInvoices.clear();
    FRowOwing.clear();
    FRowOwingDC.clear();
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TAROpenInvoice& o = rows[size_t(i)];
        FRowInvoices.push_back(o.ARInvoiceID);
        FRowOwing.push_back(o.Owing);
        FRowOwingDC.push_back(o.OwingDC);
        QString owing = o.Owing.Raw() != 0 ? Amount(o.Owing) : QString();
        if (FModule->IsForeignCustomer() && o.OwingDC.Raw() != 0)
            owing += (owing.isEmpty() ? QString() : QStringLiteral("; ")) + Amount(o.OwingDC);
        const QString texts[ColCount] = {QString(),          o.InvoiceNo, DateText(o.InvoiceDate), DateText(o.DiscDate),
                                         DateText(o.DueDate), Amount(o.InvoiceAmount), owing, QString(),
                                         o.Description,      QString(),   QString()};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c != ColPayment)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColAmount || c == ColOwing || c == ColPayment || c == ColDiscount || c == ColPPh23)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, item);
        }
        ShowRow(i);
    }
    if (currentRow >= 0 && currentColumn >= 0 && DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    FFilling = filling;
    ShowOrders();
    ShowTotals();
}

// The customer's open orders, under the invoices; shown while there are any.
void TfrmARPayment::ShowOrders()
{
    const bool filling = FFilling;
    FFilling = true;
    FOrderRows = FModule->OpenOrders();
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(FOrderRows.size()));
    for (int i = 0; i < int(FOrderRows.size()); ++i) {
        const TAROpenOrder& o = FOrderRows[size_t(i)];
        const QString texts[OColCount] = {QString(),      o.SONo,        DateText(o.SODate), Amount(o.Amount),
                                          Amount(o.Owing), QString(),    o.Description,      QString()};
        for (int c = 0; c < OColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c != OColPayment && c != OColDPAccount)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == OColAmount || c == OColOwing || c == OColPayment)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid2->setItem(i, c, item);
        }
        ShowOrder(i);
    }
    DBGrid2->setVisible(!FOrderRows.empty());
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
    const QString account = DBGrid2->item(row, OColDPAccount)->text();
    RunGuarded([&] { FModule->SetOrderPayment(o.SOID, paid ? Currency() : o.Owing, account); });
    ShowOrder(row);
    ShowTotals();
    DBGrid2->setCurrentCell(row, OColPayment);
}

void TfrmARPayment::OrderCellChanged(int row, int column)
{
    if (FFilling || (column != OColPayment && column != OColDPAccount) || row < 0 || row >= int(FOrderRows.size()))
        return;
    const int soID = FOrderRows[size_t(row)].SOID;
    const QString amount = DBGrid2->item(row, OColPayment)->text();
    const QString account = DBGrid2->item(row, OColDPAccount)->text();
    if (!RunGuarded([&] { FModule->SetOrderPayment(soID, ParseAmount(amount), account); }))
        FCellRefused = true;
    ShowOrder(row);
    ShowTotals();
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
    const bool ticked = paid && (paid->PaymentAmount.Raw() != 0 || paid->Discount().Raw() != 0 || paid->PPh23Amount.Raw() != 0);
    DBGrid1->item(row, ColPay)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    DBGrid1->item(row, ColPayment)->setText(paid ? Amount(paid->PaymentAmount) : QString());
    DBGrid1->item(row, ColDiscount)->setText(paid && paid->Discount().Raw() != 0 ? Amount(paid->Discount()) : QString());
    DBGrid1->item(row, ColPPh23)->setText(paid && paid->PPh23Amount.Raw() != 0 ? Amount(paid->PPh23Amount) : QString());
    FFilling = filling;
}

void TfrmARPayment::ShowTotals()
{
    const TARPaymentHeader& h = FModule->Header();
    Currency owing;
    for (size_t i = 0; i < FRowOwing.size(); ++i)
        owing += h.FiscalPayment ? FRowOwingDC[i] : FRowOwing[i];
    Currency payment;
    Currency discount;
    Currency settled;
    for (const TARInvoicePayment& a : FModule->Allocations()) {
        payment += a.PaymentAmount;
        discount += a.Discount();
        settled += a.Settled();
    }
    for (const TAROrderPayment& o : FModule->OrderPayments())
        payment += o.PaymentAmount;
    lblTotalOwingValue->setText(Amount(owing));
    lblTotalPaymentValue->setText(Amount(payment));
    lblTotalDiscValue->setText(Amount(discount));
    lblTotalSettlementValue->setText(Amount(settled));
    const Currency over = FModule->OverPay();
    lblOverPayValue->setText(Amount(over));
    const bool showOver = over.Raw() >= 0 && lblOverPay->property("templateShows").toBool() != false;
    lblOverPay->setVisible(showOver);
    lblOverPayValue->setVisible(showOver);
    lblEquivAmountValue->setText(Amount(FModule->EquivalentAmount()));
    lblExistingCreditsValue->setText(Amount(FModule->AvailableCredit()));
    lblDistributeValue->setText(Amount(FModule->AmountToDistribute()));
    cbApplyCredit->setVisible(FModule->AvailableCredit().Raw() > 0 || h.ApplyFromCredit);
    // Paying credit back excludes paying invoices.
    cbReturnCredit->setChecked(h.ReturnCredit);
    cbReturnCredit->setVisible(FModule->ReturnCreditAllowed() || h.ReturnCredit);
    if (!edtChequeAmount->hasFocus())
        edtChequeAmount->setText(Amount(h.ChequeAmount));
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
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    std::vector<int> seqs;
    for (int c = 0; c < ColCount; ++c)
        seqs.push_back(c);
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers);
    const char* const orderTitles[OColCount][2] = {
        {"PAY", "Pay"},   {"SONO", "SO No."},           {"SODATE", "Date"},         {"INVAMOUNT", "Amount"},
        {"OWING", "Owing"}, {"PAYMENTAMOUNT", "Payment Amount"}, {"DESCRIPTION", "Description"}, {"DPACCOUNT", "DP Account"}};
    QStringList orderHeaders;
    for (const auto& t : orderTitles)
        orderHeaders << LanguageForm1->LanguageText(QStringLiteral("DBGrid2.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid2->setHorizontalHeaderLabels(orderHeaders);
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
        bool Shown = true;
    };
    std::map<std::pair<int, int>, TRow> rows;
    if (templateID > 0)
        ReadRows(FDatabase,
                 QStringLiteral("select SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN from TEMPLDET where TEMPLATEID = ? and "
                                "SECTION in (0, 1, 3)"),
                 {templateID}, [&](TIBSQL& q) {
                     rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                         q.Fields(2).AsString().trimmed(), q.Fields(3).AsString(),
                         q.Fields(4).IsNull() || q.Fields(4).AsInteger() == 1};
                 });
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
            if (auto* l = qobject_cast<QLabel*>(item.Label))
                l->setText(caption + QStringLiteral(" :"));
            else if (auto* b = qobject_cast<QAbstractButton*>(item.Label))
                b->setText(caption);
        }
    }
    // The Over Pay line of the totals, as the template shows it.
    const auto over = rows.find({3, 3});
    lblOverPay->setProperty("templateShows", over == rows.end() || over->second.Shown);
}

bool TfrmARPayment::Apply(const std::function<void()>& apply)
{
    bool ok = true;
    {
        ApplyingField applying(FApplying);
        ok = RunGuarded(apply);
    }
    ShowHeader();
    return ok;
}

// A header field hands its text to the receipt when the clerk leaves it (or saves while still
// in it); a refused text shows why and the field shows what the receipt holds again.
bool TfrmARPayment::ApplyField(QWidget* field)
{
    if (FApplying || FFilling)
        return true;
    const TARPaymentHeader& h = FModule->Header();
    // An amount field: a text that is no amount is refused with its message and the field
    // shows the receipt's amount again; an unchanged amount is left alone.
    const auto applyAmount = [&](QLineEdit* edit, Currency stored, const std::function<void(Currency)>& set) {
        Currency typed;
        try {
            typed = ParseAmount(edit->text());
        } catch (const Exception&) {
            return Apply([&] { (void)ParseAmount(edit->text()); });
        }
        if (typed == stored)
            return true;
        return Apply([&] { set(typed); });
    };
    if (field == edtRate) {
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
        return Apply([&] { FModule->SetChequeNo(text); });
    }
    if (field == edtMemo) {
        if (edtMemo->text() == h.Description)
            return true;
        return Apply([&] { FModule->SetDescription(edtMemo->text()); });
    }
    if (field == edtChequeDate || field == edtPaymentDate) {
        auto* date = static_cast<TDateEdit*>(field);
        if (!date->IsValidDate())
            return true;
        const TDateTime value = date->Date();
        if (value == (field == edtChequeDate ? h.ChequeDate : h.PaymentDate))
            return true;
        return Apply([&] {
            if (field == edtChequeDate)
                FModule->SetChequeDate(value);
            else
                FModule->SetPaymentDate(value);
        });
    }
    return true;
}

void TfrmARPayment::FormNoEntered()
{
    const QString text = edtFormNo->text().trimmed();
    if (FFilling || text == FModule->EnteredSequenceNo)
        return;
    FModule->EnteredSequenceNo = text;
    edtFormNo->setText(text);
}

// A customer number typed: looked up among the customers; one not found is refused with the
// typed number and the field keeps the focus.
void TfrmARPayment::CustomerNoEntered()
{
    if (FFilling || FApplying)
        return;
    const QString text = edtCustNo->text().trimmed();
    const int current = cbCustomer->findData(FModule->Header().CustomerID);
    const QString stored = current > 0 ? cbCustomer->itemData(current, PersonNoRole).toString() : QString();
    if (text == stored)
        return;
    int found = -1;
    for (int i = 1; i < cbCustomer->count() && found < 0; ++i)
        if (cbCustomer->itemData(i, PersonNoRole).toString().compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    if (text.isEmpty())
        found = 0;
    if (found < 0) {
        ApplyingField applying(FApplying);
        MessageDlg(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Bill to No'") + text + QLatin1Char('\'')}),
                   TMsgDlgType::mtError, mbOK);
        edtCustNo->setFocus();
        return;
    }
    if (!Apply([&] { FModule->SetCustomerID(cbCustomer->itemData(found).toInt()); }))
        edtCustNo->setFocus();
}

void TfrmARPayment::CustomerChosen()
{
    if (cbCustomer->currentData().toInt() == FModule->Header().CustomerID)
        return;
    Apply([&] { FModule->SetCustomerID(cbCustomer->currentData().toInt()); });
}

void TfrmARPayment::BankChosen()
{
    const QString account = cbBank->currentData().toString();
    if (account == FModule->Header().BankAccount)
        return;
    Apply([&] { FModule->SetBankAccount(account); });
}

void TfrmARPayment::TogglePay(int row)
{
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    RunGuarded([&] { FModule->TogglePayment(invoice); });
    ShowRow(row);
    ShowTotals();
    DBGrid1->setCurrentCell(row, ColPayment);
}

void TfrmARPayment::CellChanged(int row, int column)
{
    if (FFilling || column != ColPayment)
        return;
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    const QString text = DBGrid1->item(row, column)->text();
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
    FCellRefused = false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != DBGrid1 && DBGrid1->isAncestorOf(focused))
        DBGrid1->setFocus();
    if (focused && focused != DBGrid2 && DBGrid2->isAncestorOf(focused))
        DBGrid2->setFocus();
    if (FCellRefused)
        return false;
    if (focused == edtFormNo)
        FormNoEntered();
    if (focused == edtCustNo) {
        CustomerNoEntered();
        return edtCustNo->text().trimmed().isEmpty() || FModule->Header().CustomerID > 0;
    }
    return ApplyField(focused);
}

void TfrmARPayment::Save()
{
    if (!CommitOpenEditor())
        return;
    FormNoEntered();
    if (edtMemo->text() != FModule->Header().Description && !ApplyField(edtMemo))
        return;
    EnableActions(false);
    const bool saved = RunGuarded([&] { FModule->SaveAndCommit(); });
    EnableActions(true);
    if (saved)
        ShowHeader();
}

void TfrmARPayment::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    if (column < ColPayment) {
        int next = column + 1;
        while (next < ColPayment && DBGrid1->isColumnHidden(next))
            ++next;
        DBGrid1->setCurrentCell(row, next);
        return;
    }
    // The amounts are typed down the payment column.
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColPayment);
}

void TfrmARPayment::EditDiscounts()
{
    CommitOpenEditor();
    const int row = DBGrid1->currentRow();
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    std::vector<TARPaymentDiscount> lines;
    QString number = DBGrid1->item(row, ColInvoiceNo)->text();
    for (const TARInvoicePayment& a : FModule->Allocations())
        if (a.ARInvoiceID == invoice)
            lines = a.Discounts;
    TfrmDiscountInfo dialog(this, FDatabase, number, FRowOwing[size_t(row)], lines);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunGuarded([&] { FModule->SetInvoiceDiscounts(invoice, dialog.Lines()); });
    ShowRow(row);
    ShowTotals();
}

void TfrmARPayment::EditPPh23()
{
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
    TfrmSelectPPh23 dialog(this, FDatabase, paid->TaxPPh23, paid->PPh23Number, paid->PPh23Amount);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int taxID = dialog.cbTax->currentData().toInt();
    const QString number = dialog.edtNumber->text();
    const bool typed = dialog.AmountTyped;
    const QString amount = dialog.edtAmount->text();
    RunGuarded([&] {
        FModule->SetInvoicePPh23(invoice, taxID, number);
        if (typed && taxID > 0)
            FModule->SetInvoicePPh23Amount(invoice, ParseAmount(amount));
    });
    ShowRow(row);
    ShowTotals();
}

QVariant TfrmARPayment::ReportFunction(const QString& upperName)
{
    const auto amount = [](Currency c) { return QVariant::fromValue(c); };
    if (upperName == QLatin1String("EXISTINGCREDIT"))
        return amount(FModule->AvailableCredit());
    if (upperName == QLatin1String("TOTALOWING")) {
        Currency owing;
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

void TfrmARPayment::DoPreview(bool preview)
{
    if (!CommitOpenEditor())
        return;
    FormNoEntered();
    EnableActions(false);
    struct Enable {
        TfrmARPayment* Form;
        ~Enable() { Form->EnableActions(true); }
    } enable{this};
    const bool certificate = FCertificate;
    // The row of the certificate: the current one, else the one the clerk last left.
    int invPmtID = FLeftInvPmtID;
    const int invoice = InvoiceOfRow(DBGrid1->currentRow());
    RunGuarded([&] {
        auto report = std::make_unique<TfrxReport>();
        int certificateInvoice = 0;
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
        ShowHeader();
        for (const char* f : {"Function ExistingCredit: Currency", "Function TotalOwing: Currency",
                              "Function TotalSettlement: Currency"})
            report->AddFunction(QString::fromLatin1(f), QStringLiteral("Kestrova"));
        report->OnUserFunction = [this](const QString& name, QVariantList&) { return ReportFunction(name); };
        report->PrepareReport();
        report->OnUserFunction = nullptr;
        if (PrintHook())
            PrintHook()(*report, preview || certificate);
        if (preview || certificate) {
            ShowDocumentPreview(std::move(report), Caption());
        } else {
            TNvFormReport printer(this);
            printer.Print(report->PreparedPages());
        }
    });
}

void TfrmARPayment::EnableActions(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnSave, btnNew, btnClose, btnPrint, Preview.Button, btnPrevious, btnNext})
        w->setEnabled(enabled);
}

void TfrmARPayment::FormCloseQuery(QObject* sender, bool& canClose)
{
    CommitOpenEditor();
    const bool mayClose = ConfirmCloseWithChanges(
        FModule->IsModified() && FModule->Header().CustomerID > 0,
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

void TfrmARPayment::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier && DBGrid1->rowCount() > 0) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColPay);
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmARPayment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A combo box takes Ctrl+S for its keyboard search: the window saves instead.
        if ((watched == cbCustomer || watched == cbBank || watched == DBGrid1 || watched == DBGrid2) && IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
        if (watched == edtCustNo && key->key() == Qt::Key_Escape) {
            const int current = cbCustomer->findData(FModule->Header().CustomerID);
            edtCustNo->setText(current > 0 ? cbCustomer->itemData(current, PersonNoRole).toString() : QString());
            return true;
        }
        if ((watched == cbCustomer || watched == cbBank) && key->key() == Qt::Key_Delete &&
            key->modifiers() == Qt::NoModifier) {
            if (watched == cbCustomer)
                Apply([&] { FModule->SetCustomerID(0); });
            return true;
        }
        if (watched == DBGrid2) {
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && DBGrid2->currentColumn() == OColPay)
                return RunOncePerPress(key, [this] { ToggleOrder(DBGrid2->currentRow()); });
            // A down payment is never typed negative.
            if (key->key() == Qt::Key_Minus && DBGrid2->currentColumn() == OColPayment)
                return true;
        }
        if (watched == DBGrid1) {
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColPay)
                return RunOncePerPress(key, [this] { TogglePay(DBGrid1->currentRow()); });
            if (IsPlainEnter(key)) {
                const int column = DBGrid1->currentColumn();
                if (column == ColDiscount || column == ColPPh23) {
                    QMetaObject::invokeMethod(
                        this, [this, column] { column == ColDiscount ? EditDiscounts() : EditPPh23(); },
                        Qt::QueuedConnection);
                    return true;
                }
                // After the cell editor has handed over its text (queued before this).
                QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
                return true;
            }
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// ---- the discount lines of one invoice

TfrmDiscountInfo::TfrmDiscountInfo(QWidget* owner, TIBDatabase* database, const QString& invoiceNo, Currency owing,
                                   const std::vector<TARPaymentDiscount>& lines)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDiscountInfo"));
    setWindowTitle(QStringLiteral("Discount Information"));
    auto* layout = new QVBoxLayout(this);
    auto* invoice = new QHBoxLayout;
    auto* lblInvoice = new QLabel(QStringLiteral("Invoice No :"), this);
    lblInvoice->setObjectName(QStringLiteral("lblInvoice"));
    invoice->addWidget(lblInvoice);
    // The invoice's own number and owing (no caption to translate).
    auto* info = new QLabel(QStringLiteral("%1   %2").arg(invoiceNo, AmountText(owing)), this);
    invoice->addWidget(info, 1);
    layout->addLayout(invoice);
    grdDiscount = new QTableWidget(0, 2, this);
    grdDiscount->setObjectName(QStringLiteral("grdDiscount"));
    grdDiscount->setHorizontalHeaderLabels({QStringLiteral("Discount Amount"), QStringLiteral("Discount Account")});
    grdDiscount->horizontalHeader()->setStretchLastSection(true);
    grdDiscount->setColumnWidth(0, 140);
    for (const TARPaymentDiscount& d : lines) {
        const int r = grdDiscount->rowCount();
        grdDiscount->insertRow(r);
        grdDiscount->setItem(r, 0, new QTableWidgetItem(AmountText(d.Amount)));
        grdDiscount->setItem(r, 1, new QTableWidgetItem(d.Account));
    }
    // A line more to type the next discount into.
    grdDiscount->insertRow(grdDiscount->rowCount());
    layout->addWidget(grdDiscount, 1);
    Q_UNUSED(database);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 260);
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    grdDiscount->setHorizontalHeaderLabels(
        {language->LanguageText(QStringLiteral("grdDiscount.DISCOUNT"), QStringLiteral("Discount Amount")),
         language->LanguageText(QStringLiteral("grdDiscount.DISCACCOUNT"), QStringLiteral("Discount Account"))});
    grdDiscount->setCurrentCell(0, 0);
    grdDiscount->setFocus();
}

std::vector<TARPaymentDiscount> TfrmDiscountInfo::Lines() const
{
    std::vector<TARPaymentDiscount> lines;
    for (int r = 0; r < grdDiscount->rowCount(); ++r) {
        const QString amount = grdDiscount->item(r, 0) ? grdDiscount->item(r, 0)->text() : QString();
        const QString account = grdDiscount->item(r, 1) ? grdDiscount->item(r, 1)->text().trimmed() : QString();
        const Currency value = ParseTyped(amount);
        if (value.Raw() == 0 && account.isEmpty())
            continue;
        TARPaymentDiscount d;
        d.Amount = value;
        d.Account = account;
        lines.push_back(d);
    }
    return lines;
}

// A line with an amount and no account, or an account and no amount, is not taken.
void TfrmDiscountInfo::accept()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && grdDiscount->isAncestorOf(focused))
        grdDiscount->setFocus();
    // An amount that is no amount is refused with its message; the dialog stays.
    std::vector<TARPaymentDiscount> lines;
    if (!RunGuarded([&] { lines = Lines(); }))
        return;
    for (const TARPaymentDiscount& d : lines)
        if (d.Amount.Raw() == 0 || d.Account.isEmpty()) {
            MessageDlg(ReceiptText::DISCOUNT_INCOMPLETE.Text(), TMsgDlgType::mtError, mbOK);
            return;
        }
    QDialog::accept();
}

// ---- the withholding of one invoice

TfrmSelectPPh23::TfrmSelectPPh23(QWidget* owner, TIBDatabase* database, int taxID, const QString& number, Currency amount)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectPPh23"));
    setWindowTitle(QStringLiteral("PPh Ps. 23 Information"));
    auto* grid = new QGridLayout(this);
    auto* lblTax = new QLabel(QStringLiteral("PPh 23 :"), this);
    lblTax->setObjectName(QStringLiteral("lblTax"));
    grid->addWidget(lblTax, 0, 0);
    cbTax = new QComboBox(this);
    cbTax->setObjectName(QStringLiteral("cbTax"));
    cbTax->addItem(QString(), 0);
    ReadRows(database,
             QStringLiteral("select TAXID, coalesce(TAXNAME, TAXCODE), RATE from TAX where RATE < 100 and "
                            "coalesce(TAXGLACCOUNT, '') <> '' order by TAXCODE"),
             {}, [&](TIBSQL& q) {
                 cbTax->addItem(QStringLiteral("%1 (%2 %)").arg(q.Fields(1).AsString(), AmountText(q.Fields(2).AsCurrency())),
                                q.Fields(0).AsInteger());
             });
    cbTax->setCurrentIndex(std::max(0, cbTax->findData(taxID)));
    grid->addWidget(cbTax, 0, 1);
    auto* lblNumber = new QLabel(QStringLiteral("Certificate No :"), this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    grid->addWidget(lblNumber, 1, 0);
    edtNumber = new QLineEdit(number, this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setMaxLength(30);
    grid->addWidget(edtNumber, 1, 1);
    auto* lblAmount = new QLabel(QStringLiteral("PPh 23 Amount :"), this);
    lblAmount->setObjectName(QStringLiteral("lblAmount"));
    grid->addWidget(lblAmount, 2, 0);
    edtAmount = new QLineEdit(AmountText(amount), this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    edtAmount->setAlignment(Qt::AlignRight);
    grid->addWidget(edtAmount, 2, 1);
    connect(edtAmount, &QLineEdit::textEdited, this, [this] { AmountTyped = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // A typed amount that is no amount is refused with its message; the dialog stays.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (AmountTyped && !RunGuarded([&] { (void)ParseTyped(edtAmount->text()); }))
            return;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    cbTax->setFocus();
}

void RegisterReceiptForms()
{
    // A receipt page asked without a key starts a new receipt; its first integer is the
    // customer, its second the invoice that the new receipt pays.
    RegisterPageForm(QStringLiteral("TfrmARPayment"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const int id = page.RecordID() > 0 || page.RecordID() == -2 || page.RecordID() == -3 ? int(page.RecordID()) : -1;
        return CreateForm<TfrmARPayment>(nullptr, GetIBDatabase(), nullptr, id, int(page.Params().Int2),
                                         int(page.Params().Int1), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmARPayments"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmARPayments>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
