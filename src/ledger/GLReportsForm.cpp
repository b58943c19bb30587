/*
 * Shows a two-page window: a list of statements with its commands, then the period for which the
 * chosen one is previewed. The row's FORMATINDEX steers the second page, deciding which period
 * controls appear, which report class is created and which date parameters it receives. FormCreate
 * builds the data module and wires its callbacks, so the commands depend on it having run. The
 * visibility of pnlPeriod and the enabled state of btnBack together mark the current page and must
 * change together. Handlers refuse a command by throwing, and the signal connections catch that
 * through RunGuarded.
 */
#include "ledger/GLReportsForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ledger/FinancialStmtText.h"
#include "ledger/GLReportsDM.h"
#include "ledger/InTitleForm.h"
#include "reports/framework/NvxReport.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ListCommandMenu.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace GLReportsFormText {
constinit TResString CAPTION{"GLREPORTS_CAPTION", "Custom Financial Statement"};
constinit TResString SELECT{"GLREPORTS_SELECT", "Select a financial statement."};
constinit TResString RANGE{"GLREPORTS_RANGE", "Select preview range"};
constinit TResString FROM{"GLREPORTS_FROM", "From"};
constinit TResString TO{"GLREPORTS_TO", "To"};
constinit TResString AS_OF{"GLREPORTS_AS_OF", "As of"};
// btnNext carries this text on the list page and PREVIEW on the period page.
constinit TResString NEXT{"GLREPORTS_NEXT", "&Next >"};
constinit TResString PREVIEW{"GLREPORTS_PREVIEW", "&Preview"};
constinit TResString INVALID_DATE{"GLREPORTS_INVALID_DATE", "%s is not a valid date"};
constinit TResString CANCEL_AUTO{"GLREPORTS_CANCEL_AUTO", "Do you wish to cancel Auto Create ?"};
constinit TResString AUTO_DONE{"GLREPORTS_AUTO_DONE", "Auto create complete..."};
// The first %s takes the To label and the second the From label, as ToDateLeft passes them.
constinit TResString MUST_GREATER{"GLREPORTS_MUST_GREATER", "Field %s must be greater than Field %s"};
constinit TResString NO_PREVIEW{"GLREPORTS_NO_PREVIEW", "A statement of this column format has no preview"};

// The message tables translate these texts.
const TResStringGroup GLReportsFormTexts{&CAPTION, &SELECT, &RANGE, &FROM, &TO, &AS_OF, &NEXT, &PREVIEW, &INVALID_DATE,
    &CANCEL_AUTO, &AUTO_DONE, &MUST_GREATER, &NO_PREVIEW};
} // namespace GLReportsFormText

namespace {

using namespace GLReportsFormText;

// The caption of a control without its access-key ampersand, as a message names it.
QString PlainCaption(const QString& text)
{
    QString s = text;
    // Turns "&Next >" into "Next >". Each ampersand goes, so a doubled one meant to be shown would
    // vanish too.
    s.remove(QLatin1Char('&'));
    return s;
}

// The formats whose period is a pair of months with years. This test and the two after it must
// agree with ReportClassOfFormat and with the switch in Preview; 4 and 9 occur in none of them.
bool UsesMonths(int format)
{
    return format == 2 || format == 3 || format == 7 || format == 8;
}

bool UsesFromDate(int format)
{
    return format == 1 || format == 5;
}

// Formats 6 and 10 are here but not in UsesFromDate: they ask for a single date.
bool UsesToDate(int format)
{
    return format == 1 || format == 5 || format == 6 || format == 10;
}

// Makes a number field that belongs to the parent. The handler is connected after setRange, so the
// jump from the initial 0 to the lower limit sets no prefix; FormCreate makes up for that.
QSpinBox* Spin(QWidget* parent, const char* name, int from, int to, int digits)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(from, to);
    // Two digits for a month ("03"), four for a year.
    s->setMinimumWidth(digits == 2 ? 56 : 72);
    // The zero is a prefix and no part of the number: value() still gives 3 where the field shows
    // "03".
    if (digits == 2)
        QObject::connect(s, &QSpinBox::valueChanged, s, [s](int) {
            // the value as the edit shows it, with its leading zero
            s->setPrefix(s->value() < 10 ? QStringLiteral("0") : QString());
        });
    return s;
}

} // namespace

TfrmGLReports::TfrmGLReports(QWidget* owner)
    : TAnchestorForm(owner), FDatabase(GetIBDatabase()), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmGLReports"));
    SetCaption(CAPTION.Text());
    SetHelpContext(35000);
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(560, 400);
    // OpenPage and ShowReport are stored functions, so another action can be put in their place.
    // An empty id text asks for a new statement; old parameters are cleared first so that none
    // reaches the page opened now.
    OpenPage = [](const QString& idText) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(idText);
        registry->ShowPage(QStringLiteral("TShowPage_CustomFinancialStatment"));
    };
    ShowReport = [](TNvxReport& report) { report.Show(); };
    BuildDesign();
}

TfrmGLReports::~TfrmGLReports()
{
    // FSource is a member and dies before the child widgets do, so the grid must let go of it
    // here.
    grdStmts->SetDataSource(nullptr);
}

// Builds both pages into one layout, with the button bar below them. Hiding one page gives its
// space to the other, so turning a page needs no more than hide and show.
void TfrmGLReports::BuildDesign()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);

    // ---- page 1: the statements
    PanelStmt = new QWidget(this);
    PanelStmt->setObjectName(QStringLiteral("PanelStmt"));
    auto* page1 = new QVBoxLayout(PanelStmt);
    page1->setContentsMargins(0, 0, 0, 0);
    lblSelect = new QLabel(SELECT.Text(), PanelStmt);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    page1->addWidget(lblSelect);
    auto* row = new QHBoxLayout;
    grdStmts = new TNvDBGrid(PanelStmt);
    grdStmts->setObjectName(QStringLiteral("grdStmts"));
    grdStmts->SetReadOnly(true);
    grdStmts->SetOptions(grdStmts->Options() | dgRowSelect);
    grdStmts->setContextMenuPolicy(Qt::CustomContextMenu);
    row->addWidget(grdStmts, 1);
    auto* buttons = new QVBoxLayout;
    // Buttons stack in the order of the calls below. Without autoDefault the Enter key is left to
    // btnNext, the default button.
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), PanelStmt);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnNew = button("btnNew", "Ne&w");
    btnEdit = button("btnEdit", "&Edit");
    btnDelete = button("btnDelete", "&Delete");
    btnCreate = button("btnCreate", "&Auto Create");
    buttons->addStretch(1);
    row->addLayout(buttons);
    page1->addLayout(row, 1);
    ProgressBar1 = new QProgressBar(PanelStmt);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // Stays hidden until btnCreateClick needs it.
    ProgressBar1->hide();
    page1->addWidget(ProgressBar1);
    root->addWidget(PanelStmt, 1);

    // ---- page 2: the period
    pnlPeriod = new QWidget(this);
    pnlPeriod->setObjectName(QStringLiteral("pnlPeriod"));
    auto* page2 = new QVBoxLayout(pnlPeriod);
    page2->setContentsMargins(0, 0, 0, 0);
    lblRange = new QLabel(RANGE.Text(), pnlPeriod);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    page2->addWidget(lblRange);
    auto* grid = new QGridLayout;
    Label1 = new QLabel(FROM.Text(), pnlPeriod);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(TO.Text(), pnlPeriod);
    Label2->setObjectName(QStringLiteral("Label2"));
    deAwal = new TDateEdit(pnlPeriod);
    deAwal->setObjectName(QStringLiteral("deAwal"));
    deAkhir = new TDateEdit(pnlPeriod);
    deAkhir->setObjectName(QStringLiteral("deAkhir"));
    PerMonthFrom = Spin(pnlPeriod, "PerMonthFrom", 1, 12, 2);
    PerYearFrom = Spin(pnlPeriod, "PerYearFrom", 1945, 9999, 4);
    PerMonthTo = Spin(pnlPeriod, "PerMonthTo", 1, 12, 2);
    PerYearTo = Spin(pnlPeriod, "PerYearTo", 1945, 9999, 4);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(deAwal, 0, 1);
    grid->addWidget(PerMonthFrom, 0, 2);
    grid->addWidget(PerYearFrom, 0, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(deAkhir, 1, 1);
    grid->addWidget(PerMonthTo, 1, 2);
    grid->addWidget(PerYearTo, 1, 3);
    // The empty fifth column takes the spare width and keeps the period fields together on the
    // left.
    grid->setColumnStretch(4, 1);
    page2->addLayout(grid);
    page2->addStretch(1);
    // This hidden flag is what OnPeriodPage reads, so the form starts on the list page.
    pnlPeriod->hide();
    root->addWidget(pnlPeriod, 1);

    // ---- bottom bar
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btnBack = new QPushButton(QStringLiteral("< &Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    // SetEnableButtons takes a disabled btnBack as the sign of the list page.
    btnBack->setEnabled(false);
    btnBack->setAutoDefault(false);
    btnNext = new QPushButton(NEXT.Text(), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    for (QPushButton* b : {btnBack, btnNext, btnCancel})
        bar->addWidget(b);
    root->addLayout(bar);

    // ---- pop-up menu: its keys name the buttons' commands
    const auto run = [this](void (TfrmGLReports::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // Menu entry and button share one handler, so both make the same rights checks. The addresses
    // of popEdit and popDelete are handed over because SetEnableButtons works on these entries
    // later.
    PopupMenu1 = NewListCommandMenu(
        this, grdStmts,
        {{btnNew, &popNew, "popNew", "New", Qt::ALT | Qt::Key_W, run(&TfrmGLReports::btnNewClick)},
         {btnEdit, &popEdit, "popEdit", "Edit", Qt::ALT | Qt::Key_E, run(&TfrmGLReports::btnEditClick)},
         {btnDelete, &popDelete, "popDelete", "Delete", Qt::ALT | Qt::Key_D, run(&TfrmGLReports::btnDeleteClick)},
         {btnCreate, &popCreate, "popCreate", "Auto Create", Qt::ALT | Qt::Key_A, run(&TfrmGLReports::btnCreateClick)}});
    const auto guarded = [this](void (TfrmGLReports::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    // Qt does not support exceptions that leave a slot, so these handlers run inside RunGuarded.
    connect(btnNext, &QPushButton::clicked, this, guarded(&TfrmGLReports::btnNextClick));
    connect(btnBack, &QPushButton::clicked, this, guarded(&TfrmGLReports::btnBackClick));
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    grdStmts->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
    // A date is checked both when its field is left or Enter is pressed and when OnDateChanged
    // fires.
    connect(deAwal, &QLineEdit::editingFinished, this, guarded(&TfrmGLReports::FromDateLeft));
    connect(deAkhir, &QLineEdit::editingFinished, this, guarded(&TfrmGLReports::ToDateLeft));
    deAwal->OnDateChanged = [this] { RunGuarded([this] { FromDateLeft(); }); };
    deAkhir->OnDateChanged = [this] { RunGuarded([this] { ToDateLeft(); }); };
}

void TfrmGLReports::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FModule = new TdmGLReports(this);
    FModule->SetDatabase(FDatabase);
    FModule->SetUserID(GetCurrentUserID());
    // Both callbacks are set before ConnectDatabase, because opening the list already reports
    // through OnSetEnable_Btn.
    FModule->OnSetEnable_Btn = [this](QObject*, bool hasRows) { SetEnableButtons(hasRows); };
    FModule->OnConfirmDelete = [this](QObject*, const QString& question, bool& cancel) {
        // Any answer but OK, closing the box included, cancels the deletion.
        cancel = MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
        update();
    };
    // The columns sort the list by their title: the order is the statement's second line.
    TIBDataSet* list = FModule->tblFStmt;
    // The statement must be split before the list is opened. Index 1, counted from 0, is the
    // "order by" line that a column's sort text belongs to; with the module's one-line SQL there
    // would be no such line.
    list->SelectSQL() = QStringList{QStringLiteral("select * from FStmt where IsDefault = 0 "), QStringLiteral("order by StmtTitle")};
    FSource->SetDataSet(list);
    grdStmts->SetDataSetOrderIdx(1);
    const auto column = [this](const char* field, const QString& title, const char* order, int width) {
        auto* c = static_cast<TnvExColumn*>(grdStmts->Columns().Add());
        c->SetFieldName(QLatin1String(field));
        c->Title().SetCaption(title);
        c->SetOrderSQLAsc(QLatin1String(order));
        c->SetOrderSQLDesc(QLatin1String(order) + QStringLiteral(" Desc"));
        c->SetWidth(width);
    };
    column("STMTTITLE", FinancialStmtText::TITLE.Text(), "StmtTitle", 260);
    column("COLUMNFORMAT", FinancialStmtText::FORMAT.Text(), "COLUMNFORMAT", 200);
    FModule->ConnectDatabase();
    // The grid is attached once the list is open and the columns exist.
    grdStmts->SetDataSource(FSource.get());
    SetEnableButtons(!list->IsEmpty());

    // The period proposed: this month so far, and the last three months.
    const QDate today = QDate::currentDate();
    deAwal->SetDate(TDateTime::FromQDate(QDate(today.year(), today.month(), 1)));
    deAkhir->SetDate(TDateTime::FromQDate(today));
    PerMonthTo->setValue(today.month());
    PerYearTo->setValue(today.year());
    // Two months back plus the current one makes three: on 15 January 2024 the fields show 11/2023
    // to 01/2024. addMonths shortens the day where needed, so 30 April gives the end of February
    // and not a day in March.
    const QDate earlier = today.addMonths(-2);
    PerMonthFrom->setValue(earlier.month());
    PerYearFrom->setValue(earlier.year());
    // In January setValue(1) changes nothing, as the range already forced the field to 1, and
    // valueChanged stays silent. The prefixes are therefore set here directly.
    for (QSpinBox* s : {PerMonthFrom, PerMonthTo})
        s->setPrefix(s->value() < 10 ? QStringLiteral("0") : QString());
}

void TfrmGLReports::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // On the period page the button must keep its preview caption when the form is shown again.
    if (!OnPeriodPage())
        btnNext->setText(NEXT.Text());
    if (!grdStmts->DataSource())
        grdStmts->SetDataSource(FSource.get());
    grdStmts->setFocus(Qt::OtherFocusReason);
}

void TfrmGLReports::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Set after the inherited handler, so that the form is freed whatever that one chose.
    action = caFree;
}

void TfrmGLReports::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt does not close the form.
    // Setting the key to 0 marks it as used.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

bool TfrmGLReports::OnPeriodPage() const
{
    // Asks for the panel's own flag: isVisible would also be false while the form itself is not
    // shown.
    return !pnlPeriod->isHidden();
}

// Gives 0 when there is no module, no open list or no row. No report class belongs to 0, so
// btnNextClick then refuses to go on.
int TfrmGLReports::CurrentFormat() const
{
    TIBDataSet* list = FModule ? FModule->tblFStmt : nullptr;
    if (!list || !list->Active() || list->IsEmpty())
        return 0;
    return list->FieldByName(QStringLiteral("FORMATINDEX"))->AsInteger();
}

// Maps a statement's format to the name under which Preview looks up the report. An empty result,
// as for 0, 4 or 9, means there is no preview. A new format also needs its period controls and its
// parameters in Preview.
QString TfrmGLReports::ReportClassOfFormat(int formatIndex)
{
    switch (formatIndex) {
    case 1: return QStringLiteral("TNvxReportProfitLoss_Standard");
    case 2: return QStringLiteral("TNvxReportProfitLoss_MultiPeriod");
    case 3: return QStringLiteral("TNvxReportProfitLoss_ComparePeriod");
    case 5: return QStringLiteral("TNvxReportProfitLoss_CompareBudget");
    case 6: return QStringLiteral("TNvxReportBalanceSheet_Standard");
    case 7: return QStringLiteral("TNvxReportBalanceSheet_Multiperiod");
    case 8: return QStringLiteral("TNvxReportBalanceSheet_ComparePeriod");
    case 10: return QStringLiteral("TNvxReportBalanceSheet_CompareBudget");
    default: return {};
    }
}

void TfrmGLReports::SetEnableButtons(bool hasRows)
{
    // Remembered because the list can change while the period page is open, for instance after a
    // database event. btnNext is then left alone, and btnBackClick applies the remembered value.
    FHasRows = hasRows;
    for (QWidget* w : {static_cast<QWidget*>(btnEdit), static_cast<QWidget*>(btnDelete)})
        w->setEnabled(hasRows);
    popEdit->setEnabled(hasRows);
    popDelete->setEnabled(hasRows);
    if (!btnBack->isEnabled())
        btnNext->setEnabled(hasRows);
}

void TfrmGLReports::btnNewClick()
{
    // Missing rights data counts as no right.
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->FINANCIALREPORTC)
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    OpenPage(QString());
}

void TfrmGLReports::btnEditClick()
{
    TIBDataSet* list = FModule->tblFStmt;
    // With no row to edit the command becomes New, including its check of the insert right. A
    // double-click on an empty list ends up here as well.
    if (!list->Active() || list->IsEmpty() || list->FieldByName(QStringLiteral("STMTID"))->IsNull()) {
        btnNewClick();
        return;
    }
    OpenPage(list->FieldByName(QStringLiteral("STMTID"))->AsString());
}

void TfrmGLReports::btnDeleteClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->FINANCIALREPORTD)
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    // The module checks the rights once more, asks through OnConfirmDelete and reopens the list
    // itself.
    FModule->DeleteStatement();
}

// Collects the choices in a modal dialog, copies them out, deletes the dialog and then lets the
// module build the statements. The QPointer turns null if the dialog is destroyed elsewhere, which
// the loop and the cleanup both rely on.
void TfrmGLReports::btnCreateClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->FINANCIALREPORTC)
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    // One dialog at a time: an open one is shown again.
    QPointer<TfrmInTitle> dialog;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<TfrmInTitle*>(w); open && open->objectName() == QLatin1String("frmInTitle"))
            dialog = open;
    const auto make = [&] {
        dialog = new TfrmInTitle(nullptr, FModule->TransLook(), FDatabase);
        dialog->AfterConstruction();
    };
    if (!dialog)
        make();
    struct Release {
        QPointer<TfrmInTitle>& D;
        // Runs on each way out, Abort and exceptions included. It holds a reference to the pointer
        // and so deletes the dialog in use at that time; deleting null does nothing.
        ~Release() { delete D.data(); }
    } release{dialog};
    // Not closed with OK: the clerk is asked whether to give up; No shows the dialog again.
    for (;;) {
        if (dialog->ShowModal() == mrOk)
            break;
        if (MessageDlg(CANCEL_AUTO.Text(), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            Abort();
        // Closing may have destroyed the dialog, in which case a new one with fresh fields is
        // shown.
        if (!dialog)
            make();
    }
    const QString bsTitle = dialog->edtBS->text();
    const QString isTitle = dialog->edtIS->text();
    const bool detail = dialog->cbAccount->isChecked();
    const bool balanceSheet = dialog->cbBalanceSheet->isChecked();
    const bool profitLoss = dialog->cbIncomeStat->isChecked();
    const int bsFormat = dialog->BalanceSheetFormat();
    const int isFormat = dialog->ProfitLossFormat();
    // The values above are copies, so the dialog can go before the long work starts. The pointer
    // is null from here on and Release finds nothing left to delete.
    delete dialog.data();
    if (!balanceSheet && !profitLoss)
        return;
    THourGlass wait;
    // Nine steps for the balance sheet and two for the income statement: 11 for both, 9 or 2 for
    // one alone.
    ProgressBar1->setRange(0, (balanceSheet ? 9 : 0) + (profitLoss ? 2 : 0));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    struct HideBar {
        QProgressBar* Bar;
        // Hides the bar when AutoCreate throws, too.
        ~HideBar() { Bar->hide(); }
    } hide{ProgressBar1};
    // Mind the order: the titles go balance sheet first, but the two flags and the two formats go
    // profit and loss first. Swapped arguments have the same types and would still compile. The
    // true makes AutoCreate commit.
    FModule->AutoCreate(bsTitle, isTitle, profitLoss, balanceSheet, isFormat, bsFormat, detail, true, FModule->Transaction(),
                        ProgressBar1);
    // Hidden now so that the bar is not left standing behind the message; the second hide on
    // leaving has no effect.
    ProgressBar1->hide();
    MessageDlg(AUTO_DONE.Text(), TMsgDlgType::mtInformation, mbOK);
}

// Format 2 shows months and years between From and To, format 1 shows two dates, and format 6
// leaves one date labelled "As of". CheckDateEdit and the two date handlers go by this visibility,
// so it decides what is checked as well.
void TfrmGLReports::ShowPeriodControls(int format)
{
    const bool months = UsesMonths(format);
    for (QWidget* w : {PerMonthFrom, PerMonthTo, PerYearFrom, PerYearTo})
        w->setVisible(months);
    deAwal->setVisible(UsesFromDate(format));
    deAkhir->setVisible(UsesToDate(format));
    const bool range = months || UsesFromDate(format);
    Label1->setVisible(range);
    Label2->setText(range ? TO.Text() : AS_OF.Text());
}

void TfrmGLReports::btnNextClick()
{
    const int format = CurrentFormat();
    // A format no statement report prints asks no period: the clerk stays on the list.
    if (ReportClassOfFormat(format).isEmpty())
        throw Exception(NO_PREVIEW.Text());
    // Runs before the page is turned, so the page appears with the right fields.
    ShowPeriodControls(format);
    if (!OnPeriodPage()) {
        btnNext->setText(PREVIEW.Text());
        btnBack->setEnabled(true);
        PanelStmt->hide();
        pnlPeriod->show();
        return;
    }
    const TUserPrivilage* rights = GetUserPrivilage();
    // The right to preview is checked at this point, not when the page is turned. The refusal is a
    // message and the period page stays open.
    if (!rights || !rights->FINANCIALREPORTR) {
        ShowMessage(ProjectResourceString::strMsg.Text());
        return;
    }
    Preview();
}

void TfrmGLReports::CheckDateEdit(TDateEdit* edit)
{
    // A hidden field takes no part in the current format and must not block the preview.
    if (!edit->isVisible())
        return;
    bool valid = !edit->IsEmpty() && edit->IsValidDate();
    if (valid) {
        try {
            // A date of zero counts as no date, and a failing conversion counts as invalid rather
            // than ending in its own error.
            valid = edit->Date() != TDateTime(0);
        } catch (const std::exception&) {
            valid = false;
        }
    }
    // The cursor goes to the faulty field before the exception stops the preview.
    if (!valid) {
        edit->setFocus(Qt::OtherFocusReason);
        throw Exception(Format(INVALID_DATE.Text(), {edit->text()}));
    }
}

void TfrmGLReports::Preview()
{
    for (TDateEdit* e : {deAwal, deAkhir})
        CheckDateEdit(e);
    const int format = CurrentFormat();
    const QString className = ReportClassOfFormat(format);
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
    // The format has a class name but no report is registered under it, so nothing is shown.
    if (!cls)
        return;
    std::unique_ptr<TNvxReport> report = cls->Create(false);
    const TRptNode root = report->Definition();
    const int fromMonth = PerMonthFrom->value(), fromYear = PerYearFrom->value();
    const int toMonth = PerMonthTo->value(), toYear = PerYearTo->value();
    switch (format) {
    case 1:
    case 5:
        root.SetDate("PARAMDATE1", deAwal->Date());
        root.SetDate("PARAMDATE2", deAkhir->Date());
        break;
    case 2:
    case 7:
    case 8:
        // Both dates are the first of their month: 11/2023 to 01/2024 passes 1 November 2023 and 1
        // January 2024.
        root.SetDate("PARAMDATE1", TDateTime::FromQDate(QDate(fromYear, fromMonth, 1)));
        root.SetDate("PARAMDATE2", TDateTime::FromQDate(QDate(toYear, toMonth, 1)));
        break;
    case 3:
        // Two separate whole months, each with first and last day: 11/2023 and 01/2024 give 1 to
        // 30 November and 1 to 31 January. EndOfMonthDate takes the month first, QDate the year.
        root.SetDate("PARAMDATE1", TDateTime::FromQDate(QDate(fromYear, fromMonth, 1)));
        root.SetDate("PARAMDATE2", EndOfMonthDate(fromMonth, fromYear));
        root.SetDate("PARAMDATE3", TDateTime::FromQDate(QDate(toYear, toMonth, 1)));
        root.SetDate("PARAMDATE4", EndOfMonthDate(toMonth, toYear));
        break;
    default: // 6 and 10: as of one date
        root.SetDate("PARAMDATE1", deAkhir->Date());
        break;
    }
    // Taken from the row that is current now, the same one CurrentFormat read above.
    root.SetInteger("FINANCIALSTATMENTID", FModule->tblFStmt->FieldByName(QStringLiteral("STMTID"))->AsInteger());
    // The report is freed when this method returns, so a function put in ShowReport must not keep
    // the reference.
    ShowReport(*report);
}

void TfrmGLReports::btnBackClick()
{
    pnlPeriod->hide();
    PanelStmt->show();
    // Disabled again to mark the list page. btnNext gets the remembered state, which may have
    // changed while this page was open.
    btnBack->setEnabled(false);
    btnNext->setText(NEXT.Text());
    btnNext->setEnabled(FHasRows);
    grdStmts->setFocus(Qt::OtherFocusReason);
}

void TfrmGLReports::FromDateLeft()
{
    // Compares only when both fields are shown, as for formats 1 and 5, and both hold a full date;
    // a half-typed one raises no message here. Equal dates pass as a range of one day.
    if (!deAwal->isVisible() || !deAkhir->isVisible() || deAwal->IsEmpty() || deAkhir->IsEmpty() || !deAwal->IsValidDate() ||
        !deAkhir->IsValidDate())
        return;
    if (deAwal->Date() > deAkhir->Date())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_3.Text(),
                               {PlainCaption(Label1->text()), PlainCaption(Label2->text())}));
}

void TfrmGLReports::ToDateLeft()
{
    if (deAkhir->IsEmpty() || !deAkhir->IsValidDate() || deAwal->IsEmpty() || !deAwal->IsValidDate())
        return;
    if (deAkhir->Date() >= deAwal->Date())
        return;
    // A from date the clerk does not see follows the to date.
    if (!deAwal->isVisible()) {
        // With format 6 on 15 March the hidden from date is 1 March; choosing 28 February moves it
        // to 28 February too. A later change to format 1 then starts with a range in order.
        deAwal->SetDate(deAkhir->Date());
        return;
    }
    throw Exception(Format(MUST_GREATER.Text(), {PlainCaption(Label2->text()), PlainCaption(Label1->text())}));
}
