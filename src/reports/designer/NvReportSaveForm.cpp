/*
 * Lets the user give a report a name and a title beside a list of the reports already memorized,
 * and works out which stored report, if any, would be replaced. FormCreate sets up the store and
 * the event listener and fills the list; FormShow fills it again when the kind was changed in
 * between. Save runs Confirm, which passes the name through FindReportByName and leaves the
 * outcome in FReportID for the caller. Refusals travel as exceptions, so the dialog stays open.
 * FListed and the grid rows run in parallel and are refilled together by LoadReports.
 */
#include "reports/designer/NvReportSaveForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/Format.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace Txt = ReportDesignerText;

namespace {

// A given connection is returned as it is, connected or not; the connected test applies to the
// shared one. Because this runs in the constructor's initializer list, a refusal stops the form
// before any of its widgets exist.
TIBDatabase* RptSaveDatabase(TIBDatabase* given)
{
    if (given)
        return given;
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        throw Exception(ProjectResourceString::STR_NOTAVAILABLE.Text());
    return db;
}

} // namespace

// A negative userID stands for the signed-in user, so 0 counts as a real user number and is kept.
TfrmNvReportSave::TfrmNvReportSave(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(RptSaveDatabase(database)), FUserID(userID < 0 ? GetCurrentUserID() : userID)
{
    setObjectName(QStringLiteral("frmNvReportSave"));
    SetCaption(QStringLiteral("Memorize As"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(520, 340);
    auto* root = new QVBoxLayout(this);
    auto* fields = new QGridLayout();
    auto* nameLabel = new QLabel(QStringLiteral("Report &Name:"), this);
    nameLabel->setObjectName(QStringLiteral("lblReportName"));
    edtReportName = new QLineEdit(this);
    edtReportName->setObjectName(QStringLiteral("edtReportName"));
    // The field takes 260 characters although 240 are allowed. A name of 245 characters can
    // therefore be entered and is refused with a message by FindReportByName, instead of being cut
    // without notice.
    edtReportName->setMaxLength(MaxNameLength + 20);
    nameLabel->setBuddy(edtReportName);
    auto* titleLabel = new QLabel(QStringLiteral("Report &Title:"), this);
    titleLabel->setObjectName(QStringLiteral("lblReportTitle"));
    edtReportTitle = new QLineEdit(this);
    edtReportTitle->setObjectName(QStringLiteral("edtReportTitle"));
    // The same margin for the title: 276 can be entered, 256 pass the check.
    edtReportTitle->setMaxLength(MaxTitleLength + 20);
    titleLabel->setBuddy(edtReportTitle);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(edtReportName, 0, 1);
    fields->addWidget(titleLabel, 1, 0);
    fields->addWidget(edtReportTitle, 1, 1);
    root->addLayout(fields);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Report Name"), QStringLiteral("Report Title"), ReportFrameworkText::LAST_MODIFIED.Default()});
    DBGrid1->setColumnWidth(0, 119);
    DBGrid1->setColumnWidth(1, 251);
    DBGrid1->setColumnWidth(2, 108);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    root->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    btnCancel->setFocusPolicy(Qt::ClickFocus);
    // Keeps Enter with Save: an auto-default button would become the default one as soon as it had
    // the focus.
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Two outcomes keep the dialog open: Confirm raised a refusal, or it returned false
        // because the user declined the replacement. Both must be ruled out before the result is
        // set.
        bool ok = false;
        if (RunGuarded([&] { ok = Confirm(); }) && ok)
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // A double click takes over name and title of the row and then presses Save, so it passes the
    // same checks and the same replacement question as a typed name.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < 0 || row >= DBGrid1->rowCount())
            return;
        SetReportName(DBGrid1->item(row, 0)->text());
        SetReportTitle(DBGrid1->item(row, 1)->text());
        btnOK->click();
    });
    edtReportName->installEventFilter(this);
}

TfrmNvReportSave::~TfrmNvReportSave()
{
    // FEvents is null when FormCreate did not get that far, and is no longer registered after
    // FormClose. The exception is caught here because one that leaves a destructor ends the
    // program.
    if (FEvents && FEvents->Registered()) {
        try {
            FEvents->UnRegisterEvents();
        } catch (const std::exception&) {
            // A lost connection: nothing left to listen to.
        }
    }
    if (FLanguageForm)
        FLanguageForm->ReleaseLanguage();
}

QString TfrmNvReportSave::ReportName() const
{
    return edtReportName->text();
}

void TfrmNvReportSave::SetReportName(const QString& name)
{
    edtReportName->setText(name);
}

QString TfrmNvReportSave::ReportTitle() const
{
    return edtReportTitle->text();
}

void TfrmNvReportSave::SetReportTitle(const QString& title)
{
    edtReportTitle->setText(title);
}

// The order matters: LoadReports reads through FStore, so the store comes first. The listener is
// registered before the first read, so that a change made while the list is being read still
// raises an alert.
void TfrmNvReportSave::FormCreate(QObject* /*sender*/)
{
    FReportID = -1;
    auto* property = TNvFormProperty::NewForDialog(this);
    property->ApplyPreferredFont(logicalDpiY());
    FStore = std::make_unique<TNvReportMemorized>(*FDatabase, FUserID, false);
    // Reports memorized, renamed or deleted at another workstation show in the list at once.
    FEvents = std::make_unique<TIBEvents>();
    FEvents->SetDatabase(FDatabase);
    FEvents->SetEvents({QStringLiteral("MEM_REPORTS")});
    FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { ReloadReports(); }); };
    FEvents->RegisterEvents();
    LoadReports();
    FLanguageForm = new TLanguageForm(this);
    FLanguageForm->setObjectName(QStringLiteral("LanguageForm1"));
    FLanguageForm->LoadLanguage();
    // Replaces the English headings the constructor gave the grid.
    DBGrid1->setHorizontalHeaderLabels({Txt::REPORT_NAME.Text(), Txt::REPORT_TITLE.Text(), ReportFrameworkText::LAST_MODIFIED.Text()});
    LoadColorScheme();
    ApplySkin();
}

void TfrmNvReportSave::FormShow(QObject* /*sender*/)
{
    // The kind is set after creation: the list shows the reports of the kind asked for.
    if (FListedType != FReportType)
        LoadReports();
    // An empty name is the beginning of every name, so the first row is selected then. A name set
    // beforehand opens the list at the first report it begins.
    GoToName(edtReportName->text());
}

// Hiding instead of freeing keeps the form alive, so the caller can still read the name, the title
// and ReportID after the dialog has closed.
void TfrmNvReportSave::FormClose(QObject* /*sender*/, TCloseAction& action)
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    action = caHide;
}

int TfrmNvReportSave::UserLevel()
{
    return FStore->UserLevel();
}

// Keeps the rule that FListed[r] is the ReportID of grid row r: both are emptied first and then
// grow by one entry per report. Emptying the grid also loses the current row, which ReloadReports
// therefore remembers itself.
void TfrmNvReportSave::LoadReports()
{
    FListed.clear();
    DBGrid1->setRowCount(0);
    FListedType = FReportType;
    for (const TMemReportRow& row : FStore->ListReports(FReportType)) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        FListed.push_back(row.ReportID);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(row.ReportName));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(row.ReportTitle));
        // A report without a valid modification time gets an empty cell. In this format nn stands
        // for the minutes.
        const QString modified = row.LastModified.isValid()
                                     ? FormatDateTime(FormatSettings().ShortDateFormat + QStringLiteral(" hh:nn"), TDateTime::FromQDateTime(row.LastModified))
                                     : QString();
        DBGrid1->setItem(r, 2, new QTableWidgetItem(modified));
    }
}

int TfrmNvReportSave::CurrentListRow() const
{
    return DBGrid1->currentRow();
}

// An ID that is not listed leaves the selection alone. FindReportByName can cause this, since it
// searches all stored reports while the list holds those the user may see.
void TfrmNvReportSave::GoToReport(int reportID)
{
    for (size_t r = 0; r < FListed.size(); ++r)
        if (FListed[r] == reportID) {
            DBGrid1->setCurrentCell(int(r), 0);
            DBGrid1->selectRow(int(r));
            return;
        }
}

// Remembers the report by its ID, since row numbers shift when reports come or go: report 42 in
// row 3 is found again in row 4 after one was inserted above it. If it was deleted meanwhile, no
// row is selected.
void TfrmNvReportSave::ReloadReports()
{
    const int row = CurrentListRow();
    const int current = row >= 0 && row < int(FListed.size()) ? FListed[size_t(row)] : -1;
    LoadReports();
    if (current >= 0)
        GoToReport(current);
}

void TfrmNvReportSave::GoToName(const QString& prefix)
{
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 0)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentCell(r, 0);
            DBGrid1->selectRow(r);
            return;
        }
}

bool TfrmNvReportSave::eventFilter(QObject* watched, QEvent* event)
{
    // Typing a name moves the list to the first report it begins; the name stays as typed.
    if (watched == edtReportName && event->type() == QEvent::KeyPress) {
        // The key arrives here before the field has taken it in, so its character is added by
        // hand: with "Sal" in the field and "e" pressed, the search is for "Sale". Backspace is
        // left out, and the event still goes on to the field.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Backspace && !key->text().isEmpty() && key->text().at(0).isPrint())
            GoToName(edtReportName->text() + key->text());
    }
    return TAnchestorForm::eventFilter(watched, event);
}

int TfrmNvReportSave::FindReportByName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw Exception(Txt::NAME_EMPTY.Text());
    // Measured without the surrounding spaces, so 240 characters with a blank behind them pass.
    // The title below is measured as it stands, blanks included.
    if (trimmed.size() > MaxNameLength)
        throw Exception(Txt::NAME_TOO_LONG.Text().arg(MaxNameLength));
    if (ReportTitle().size() > MaxTitleLength)
        throw Exception(Txt::TITLE_TOO_LONG.Text().arg(MaxTitleLength));
    // Looks at the untrimmed name, so a tab at its very start is refused too, although trimming
    // would have removed it.
    for (const QString& text : {name, ReportTitle()})
        for (const QChar c : text)
            if (c.category() == QChar::Other_Control)
                throw Exception(Txt::NAME_CONTROL.Text());
    const TNvReportMemorized::TNamedReport found = FStore->FindAnyReportByName(trimmed);
    if (found.ReportID < 0)
        return -1;
    // Done before the refusals below, so that the list already shows the report in question while
    // the message is read.
    GoToReport(found.ReportID);
    // Level 0 may replace anybody's report, other users their own. As this comes before the test
    // of the kind, a foreign report of another kind is reported as taken.
    if (UserLevel() != 0 && found.OwnerUserID != FUserID)
        throw Exception(Txt::NAME_TAKEN.Text().arg(trimmed));
    // A designed layout or a saved layout of that name is no memorized report to replace.
    if (found.ReportType != FReportType)
        throw Exception(Txt::NAME_OTHER_KIND.Text().arg(trimmed));
    return found.ReportID;
}

// When the check raises, the assignment does not happen and FReportID keeps its former value.
// After a declined question it already holds the report found, so it counts only once the dialog
// has closed with OK.
bool TfrmNvReportSave::Confirm()
{
    FReportID = FindReportByName(edtReportName->text());
    // Puts the trimmed name into the field, so that ReportName() gives the caller exactly the name
    // that was looked up.
    SetReportName(edtReportName->text().trimmed());
    if (FReportID > 0)
        return MessageDlg(Txt::NAME_REPLACE.Text().arg(edtReportName->text()), TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    return true;
}
