/*
 * Builds the windows that import another company, undo such an import and import balances from
 * older tables, and opens them by a letter code. Each window checks what was typed, hands the work
 * to an engine class (TCompanyConsol, TUndoConsolidation, TBalanceImport) and shows its progress
 * and result; refusals are thrown as Exception from code that runs inside RunGuarded. The engines
 * run on the window's own thread, so their callbacks call processEvents to keep the window
 * painted, and the import form disables its main controls meanwhile. The undo form holds one
 * transaction from its construction until OK commits it or any other way out rolls it back.
 */
#include "transfer/ConsolidationForms.h"
#include "core/UtilitySettings.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/NvDesktopDocument.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "transfer/CompanyConsol.h"
#include "transfer/ConsolidationText.h"
#include "transfer/ImportBal.h"
#include "transfer/MergingAccountForm.h"
#include "transfer/UndoConsolidation.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// The object name lets code find the label by name. With a buddy, the & in the text becomes a
// shortcut that moves the focus to that field; without one, QLabel shows an & as it stands.
QLabel* ConsolLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The OK and Cancel buttons at the right of a row; Esc presses Cancel.
QHBoxLayout* OkCancel(QWidget* form, QPushButton*& ok, QPushButton*& cancel)
{
    // Both references are filled here, so a constructor can connect btnOK and btnCancel only after
    // this call. OK is the default button and answers Enter.
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = Button(form, "btnOK", QStringLiteral("&OK"));
    ok->setDefault(true);
    cancel = Button(form, "btnCancel", QStringLiteral("&Cancel"));
    cancel->setProperty("Cancel", true);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// Looks for a TLanguageForm directly under the form and asks it for the text of the key; a form
// without one shows the English text. The lookup runs at each call, so a language object added
// after the constructor is still found.
QString FormText(const QWidget* form, const char* key, const QString& english)
{
    if (auto* language = form->findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
        return language->LanguageText(QString::fromLatin1(key), english);
    return english;
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to a
// scope keeps the stack balanced when an exception leaves the block, and lets one waiting step run
// inside another.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// One folder shared by all balance forms of the process, created at the first call. The reference
// is returned so that callers can assign through it; nothing here writes it to disk, so it starts
// empty in each run of the program.
QString& TargetFolderSetting()
{
    static QString folder;
    return folder;
}

const QString SingleQuoteText = QStringLiteral("File Name Cannot contain ' (single quote) character");

} // namespace

// ---- the login of the other company

TfrmImportLogin::TfrmImportLogin(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmImportLogin"));
    SetCaption(QStringLiteral("Import Database Validation"));
    auto* layout = new QVBoxLayout(this);
    auto* info = ConsolLabel(this, "lblInfo", QStringLiteral("Please Insert User ID and Password of the imported database"));
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* grid = new QGridLayout;
    editUser = new QLineEdit(this);
    editUser->setObjectName(QStringLiteral("editUser"));
    editPassword = new QLineEdit(this);
    editPassword->setObjectName(QStringLiteral("editPassword"));
    editPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(ConsolLabel(this, "lblUser", QStringLiteral("&User ID"), editUser), 0, 0);
    grid->addWidget(editUser, 0, 1);
    grid->addWidget(ConsolLabel(this, "lblPassword", QStringLiteral("&Password"), editPassword), 1, 0);
    grid->addWidget(editPassword, 1, 1);
    layout->addLayout(grid);
    auto* admin = ConsolLabel(this, "lblAdmin", QStringLiteral("Only Users with Level ADMIN can process this."));
    admin->setWordWrap(true);
    layout->addWidget(admin);
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    // Neither button checks the login. The dialog only hands back what was typed, and the engine
    // that asked for it decides whether it is good.
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    resize(420, 200);
}

// Both fields are emptied at each showing, so neither name nor password of an earlier showing
// stays in the window.
void TfrmImportLogin::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    editUser->clear();
    editPassword->clear();
    editUser->setFocus();
}

// Returned as typed, with no trimming of spaces; GetPassword does the same.
QString TfrmImportLogin::GetUserName() const
{
    return editUser->text();
}

QString TfrmImportLogin::GetPassword() const
{
    return editPassword->text();
}

// ---- the import of another company

TfrmConsolidation::TfrmConsolidation(QWidget* owner, TIBDatabase* database, int userID, int serverPort)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FServerPort(serverPort)
{
    setObjectName(QStringLiteral("frmConsolidation"));
    SetCaption(QStringLiteral("Import Financial Statement"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    rbLocal = new QRadioButton(QStringLiteral("&Local"), this);
    rbLocal->setObjectName(QStringLiteral("rbLocal"));
    rbLocal->setChecked(true);
    rbRemote = new QRadioButton(QStringLiteral("&Remote"), this);
    rbRemote->setObjectName(QStringLiteral("rbRemote"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbLocal);
    kinds->addWidget(rbRemote);
    kinds->addStretch();
    grid->addLayout(kinds, 0, 1, 1, 2);
    editServerName = new QLineEdit(this);
    editServerName->setObjectName(QStringLiteral("editServerName"));
    lblServerName = ConsolLabel(this, "lblServerName", QStringLiteral("Server &Name"), editServerName);
    grid->addWidget(lblServerName, 1, 0);
    grid->addWidget(editServerName, 1, 1, 1, 2);
    edtLocation = new QLineEdit(this);
    edtLocation->setObjectName(QStringLiteral("edtLocation"));
    edtLocation->setMinimumWidth(320);
    SBtnSearch = Button(this, "SBtnSearch", QStringLiteral("..."));
    // An auto-default button in a dialog takes Enter for itself when it has the focus; switching
    // that off leaves Enter to OK.
    SBtnSearch->setAutoDefault(false);
    // The width follows the font, so the three dots are not cut off when a larger font is set; the
    // 24 pixels leave room for the frame.
    SBtnSearch->setFixedWidth(SBtnSearch->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    grid->addWidget(ConsolLabel(this, "lblLocation", QStringLiteral("&Database Location"), edtLocation), 2, 0);
    grid->addWidget(edtLocation, 2, 1);
    grid->addWidget(SBtnSearch, 2, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    pnlGauge = new QFrame(this);
    pnlGauge->setObjectName(QStringLiteral("pnlGauge"));
    auto* gaugeLayout = new QVBoxLayout(pnlGauge);
    gaugeLayout->setContentsMargins(0, 0, 0, 0);
    Gauge = new QProgressBar(pnlGauge);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    gaugeLayout->addWidget(Gauge);
    pnlGauge->setVisible(false);
    layout->addWidget(pnlGauge);
    layout->addStretch();
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    // rbLocal was checked before any signal was connected, so the first layout for a local file
    // has to be set by hand.
    SetRemote(false);

    // The file dialog and the viewer of the error file are function members with defaults set
    // here, so a caller can put others in their place after construction. An empty ChooseFile
    // counts as a cancelled choice, and an empty OpenErrorFile means that the log is written but
    // not opened.
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, FormText(this, "strOpenCompanyFile", QStringLiteral("Open Company File")), QDir::currentPath(),
                                            FormText(this, "strFilter", QStringLiteral("Company Data (*.fdb *.FDB *.gdb *.GDB)")));
    };
    OpenErrorFile = [](const QString& file) {
        TNvDesktopDocument document;
        document.OpenDocument(file, true);
    };
    // A change of choice fires toggled on both radio buttons, one with false and one with true.
    // Acting only on true gives one SetRemote call for each change.
    connect(rbLocal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetRemote(false);
    });
    connect(rbRemote, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetRemote(true);
    });
    connect(SBtnSearch, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString file = ChooseFile ? ChooseFile() : QString();
            if (!file.isEmpty())
                edtLocation->setText(file);
        });
    });
    // Keep the RunGuarded wrapper: btnOkClick reports refusals by throwing, and Qt does not
    // support exceptions that leave a slot.
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    resize(560, 170);
}

TfrmConsolidation::~TfrmConsolidation() = default;

// The browse button goes with the local choice, because a file dialog here cannot show the files
// of a server. The server name is emptied at each switch, so a name typed earlier does not come
// back unseen.
void TfrmConsolidation::SetRemote(bool remote)
{
    lblServerName->setVisible(remote);
    editServerName->setVisible(remote);
    SBtnSearch->setVisible(!remote);
    editServerName->clear();
}

// The import calls processEvents while it runs, so clicks still arrive; with OK disabled, a second
// click cannot start another import inside the first. The gauge is visible only while busy.
void TfrmConsolidation::SetBusy(bool busy)
{
    // The list mixes buttons and edit fields, and a braced list in a for loop needs one element
    // type, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(SBtnSearch),
                       static_cast<QWidget*>(edtLocation), static_cast<QWidget*>(editServerName)})
        w->setEnabled(!busy);
    pnlGauge->setVisible(busy);
}

// Returns the path to open, or throws with the reason, after putting the focus on the location
// field for faults of its text. The tests of the text come before the split into local and remote,
// so a path on a server must be absolute too. The field itself is not rewritten with the completed
// path.
QString TfrmConsolidation::CheckedLocation()
{
    QString location = edtLocation->text().trimmed();
    // The text is already trimmed, so an entry of spaces alone counts as empty, and the field is
    // cleared to show that.
    if (location.isEmpty()) {
        edtLocation->clear();
        edtLocation->setFocus();
        throw Exception(Format(ConsolidationText::STR_MUST_HAVE_VALUE.Text(), {ConsolidationText::STR_DATABASE_LOCATION.Text()}));
    }
    if (location.contains(QLatin1Char('\''))) {
        edtLocation->setFocus();
        throw Exception(FormText(this, "strSingleQuote", SingleQuoteText));
    }
    // A path of this system: absolute, with no Windows drive or backslash.
    if (!location.startsWith(QLatin1Char('/')) || location.contains(QLatin1Char('\\'))) {
        edtLocation->setFocus();
        throw Exception(Format(ConsolidationText::STR_BAD_LOCATION.Text(), {location}));
    }
    // The upper-case copy serves only the comparison; the path keeps its own case, which matters
    // on a case-sensitive file system. Without a known ending one is added: "/data/acme" and
    // "/data/acme/" both become "/data/acme.fdb", "/data/acme." gets only "fdb", and
    // "/data/ACME.GDB" stays as it is.
    const QString upper = location.toUpper();
    if (!upper.endsWith(QStringLiteral(".FDB")) && !upper.endsWith(QStringLiteral(".GDB"))) {
        while (location.size() > 1 && location.endsWith(QLatin1Char('/')))
            location.chop(1);
        location += location.endsWith(QLatin1Char('.')) ? QStringLiteral("fdb") : QStringLiteral(".fdb");
    }
    // Only a local file can be looked for from here. For a server the one test is that a name was
    // given; whether the file exists shows when the connection is opened.
    if (rbLocal->isChecked()) {
        if (!QFileInfo(location).isFile())
            throw Exception(ConsolidationText::STR_FILE_NOT_FOUND.Text());
        // Canonical paths resolve links and "..", so the open company is recognised under another
        // spelling of its path. A name that is no local path gives an empty canonical path, which
        // cannot equal that of the existing file; such cases are left to IsSameDatabase once the
        // connection is open.
        if (FDatabase && QFileInfo(location).canonicalFilePath() == QFileInfo(FDatabase->DatabaseName()).canonicalFilePath())
            throw Exception(ConsolidationText::STR_SAME_COMPANY.Text());
    } else if (editServerName->text().trimmed().isEmpty()) {
        throw Exception(ConsolidationText::STR_SERVER_NOT_FOUND.Text());
    }
    return location;
}

void TfrmConsolidation::btnOkClick()
{
    // The check comes first, so a refused entry throws before the modal result is set and before
    // anything is opened.
    const QString location = CheckedLocation();
    SetModalResult(mrOk);
    RunImport(location);
}

// Opens the other company, refuses it if it is the open one, wires the engine's questions and
// reports to this window, and runs it. Cancels and refusals leave as exceptions; FSucceeded
// becomes true only after a completed import.
void TfrmConsolidation::RunImport(const QString& location)
{
    // The choices are copied before the first processEvents, so later changes in the window cannot
    // alter a run under way. A remote name is built as server/port:path: server "srv", port 3050
    // and "/data/acme.fdb" give "srv/3050:/data/acme.fdb".
    const bool remote = rbRemote->isChecked();
    const QString server = editServerName->text().trimmed();
    // This computer's file through the embedded engine; a server's through its port.
    const QString connectionName = remote ? QStringLiteral("%1/%2:%3").arg(server).arg(FServerPort).arg(location) : location;
    TWaitCursor wait;
    SetBusy(true);
    // Ends the busy state on every way out, by return or by exception. It is declared before the
    // source connection and the engine, so these are destroyed first and the buttons come back
    // only when both are gone.
    struct TIdle {
        TfrmConsolidation* form;
        ~TIdle() { form->SetBusy(false); }
    } idle{this};
    StatusBar->showMessage(remote ? ConsolidationText::STR_TRY_CONNECTING.Text() : ConsolidationText::STR_PREPARING.Text());
    QCoreApplication::processEvents();
    TIBDatabase source;
    source.SetDatabaseName(connectionName);
    // The connection takes the same parameters as the open company's. The administrator's login of
    // the other company is a separate question, asked later through OnAskLogin.
    source.SetParams(FDatabase->Params());
    source.SetLoginPrompt(false);
    try {
        source.Open();
    } catch (const std::exception&) {
        // For a server, whatever the driver reported is replaced by a message naming that server;
        // for a local file the driver's own error goes on unchanged.
        if (remote)
            throw Exception(Format(ConsolidationText::STR_REMOTE_NOT_FOUND.Text(), {server}));
        throw;
    }
    // However it was named, the open company itself is refused before anything is asked.
    if (IsSameDatabase(FDatabase, &source))
        throw Exception(ConsolidationText::STR_SAME_COMPANY.Text());
    // The box has only an OK button, so it informs and does not ask. The user can still cancel at
    // the login or in the merge form.
    MessageDlg(Format(ConsolidationText::STR_WARN_IMPORT.Text(), {connectionName}), TMsgDlgType::mtWarning, mbOK);
    // The engine borrows both connections, so it must stay declared after the source: locals are
    // destroyed in reverse order, and the engine is gone before its connection.
    TCompanyConsol engine(&source, FDatabase, FUserID);
    engine.SetConnection(connectionName, server, location, remote);
    // The two strings are filled only on OK; any other way of closing the dialog returns false,
    // which the engine takes as the user's cancel.
    engine.OnAskLogin = [this](QString& user, QString& password) {
        TfrmImportLogin login(this);
        login.AfterConstruction();
        if (login.ShowModal() != mrOk)
            return false;
        user = login.GetUserName();
        password = login.GetPassword();
        return true;
    };
    // The merge form lives only for this call, so its rows, filter and dates are handed over
    // before it is destroyed. On cancel none of the four arguments is touched.
    engine.OnAskMerge = [this, &source](TMergeAccountList& list, bool& filter, QDate& from, QDate& to) {
        TfrmMergeAccount merge(nullptr);
        merge.AfterConstruction();
        merge.SetDatabases(&source, FDatabase);
        if (merge.ShowModal() != mrOk)
            return false;
        list.AddFrom(merge.MergeList());
        filter = merge.IsFilterByDate();
        from = merge.FromDate();
        to = merge.ToDate();
        return true;
    };
    engine.OnErrorList = [this](const QStringList& errors) { WriteErrorLog(errors); };
    engine.OnStatus = [this](const QString& text) {
        StatusBar->showMessage(text);
        QCoreApplication::processEvents();
    };
    // The range is set each time because the total arrives with each call. A total of 0 would give
    // the range 0 to 0, which QProgressBar shows as a moving busy sign.
    engine.OnProgress = [this](int position, int total) {
        Gauge->setRange(0, total);
        Gauge->setValue(position);
        QCoreApplication::processEvents();
    };
    // Called when all callbacks above are in place and before the run starts, so the hook can
    // replace or wrap any of them.
    if (OnEngineCreated)
        OnEngineCreated(engine);
    // A false result is the stop on parent accounts, which are reported through OnErrorList; the
    // method then ends without a success message and FSucceeded keeps its value.
    const bool imported = engine.Execute();
    source.Close();
    if (!imported)
        return;
    FSucceeded = true;
    StatusBar->showMessage(ConsolidationText::STR_FINISHED.Text());
    QCoreApplication::processEvents();
    MessageDlg(engine.SuccessText(), TMsgDlgType::mtInformation, mbOK);
}

// Writes one account error per line, opens the file for the user and returns its path, or an empty
// string when it cannot be created.
QString TfrmConsolidation::WriteErrorLog(const QStringList& errors)
{
    // The time is read once, so all parts of the name belong to one moment. The numbers are not
    // padded: 5 March 2024 at 9:07:02 gives "ImportAccountErrLog202435972.txt". A file that
    // already has the name is replaced.
    const QDateTime now = QDateTime::currentDateTime();
    const QString name = QStringLiteral("ImportAccountErrLog%1%2%3%4%5%6.txt")
                             .arg(now.date().year())
                             .arg(now.date().month())
                             .arg(now.date().day())
                             .arg(now.time().hour())
                             .arg(now.time().minute())
                             .arg(now.time().second());
    const QString file = QDir(GetUserDataFolder()).filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QString();
    QTextStream stream(&out);
    for (const QString& line : errors)
        stream << line << '\n';
    // Closed before the viewer starts, so that it finds the whole text on disk and not a part
    // still in the buffer.
    out.close();
    if (OpenErrorFile && QFileInfo::exists(file)) {
        // The log is already written, so a viewer that fails is only noted as a warning. Let
        // through, the exception would travel out of the engine's callback and hide the real
        // reason for the stop.
        try {
            OpenErrorFile(file);
        } catch (const std::exception& e) {
            qWarning().noquote() << "The error file" << file << "was not opened:" << QString::fromUtf8(e.what());
        }
    }
    return file;
}

// ---- the undo

TfrmUndoConsolidation::TfrmUndoConsolidation(QWidget* owner, TIBDatabase* database)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(std::make_unique<TIBTransaction>())
{
    setObjectName(QStringLiteral("frmUndoConsolidation"));
    SetCaption(QStringLiteral("Undo Import Company"));
    auto* layout = new QVBoxLayout(this);
    auto* header = ConsolLabel(this, "pnlHeader", QStringLiteral("Company Name"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    ListCompany = new QListWidget(this);
    ListCompany->setObjectName(QStringLiteral("ListCompany"));
    ListCompany->setMouseTracking(true);
    layout->addWidget(ListCompany, 1);
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    // With nowait, a row locked by another user raises an error at once and does not leave the
    // window hanging; read_committed lets the list and the undo see what others have committed
    // meanwhile. FUndo works in this transaction by a borrowed pointer, so the transaction has to
    // outlive it.
    FTransaction->SetDefaultDatabase(database);
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FTransaction->StartTransaction();
    FUndo = std::make_unique<TUndoConsolidation>(database, FTransaction.get());
    // A click on the row that is already current does not change the row, so itemClicked is
    // connected too and brings the hint back.
    connect(ListCompany, &QListWidget::currentRowChanged, this, [this] { ShowHint(); });
    connect(ListCompany, &QListWidget::itemClicked, this, [this] { ShowHint(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        SetModalResult(mrCancel);
    });
    resize(420, 340);
}

TfrmUndoConsolidation::~TfrmUndoConsolidation()
{
    // FUndo goes first because it works on the transaction that is rolled back next. After a
    // commit there is no transaction left, hence the test.
    FUndo.reset();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

// Fills the list in the order LoadCompanies gives. Row i must stay in step with FUndo's IDs and
// Notes at i, because the hint and the undo look them up by row number; sorting the list would
// break that.
void TfrmUndoConsolidation::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    QStringList names;
    FUndo->LoadCompanies(names);
    ListCompany->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, ListCompany);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ListCompany->setToolTip(ConsolidationText::STR_CHOOSE_COMPANY.Text());
    // Selecting the first row fires currentRowChanged, so ShowHint replaces the general tooltip
    // with that company's note. An empty list keeps the general text.
    if (ListCompany->count() > 0)
        ListCompany->setCurrentRow(0);
    ListCompany->setFocus();
}

void TfrmUndoConsolidation::FormClose(QObject* sender, TCloseAction& action)
{
    // Closing the window by any route drops what was not committed; after a successful undo
    // nothing is open and this does nothing.
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    TAnchestorForm::FormClose(sender, action);
}

void TfrmUndoConsolidation::ShowHint()
{
    const int row = ListCompany->currentRow();
    // The row is -1 when nothing is selected, and the notes may not be filled yet while the list
    // changes, so both ends are tested.
    if (row >= 0 && row < FUndo->Notes().size()) {
        const QString hint = ConsolidationText::STR_LAST_IMPORT.Text() + FUndo->Notes().at(row);
        ListCompany->setToolTip(hint);
        StatusBar->showMessage(hint);
    } else {
        ListCompany->setToolTip(ConsolidationText::STR_CHOOSE_COMPANY.Text());
        StatusBar->clearMessage();
    }
}

// Undoes all ticked companies in one transaction: if the second of three fails, the first is
// restored as well and the third is not tried.
void TfrmUndoConsolidation::btnOKClick()
{
    SetModalResult(mrOk);
    StatusBar->showMessage(ConsolidationText::STR_SEARCHING.Text());
    QCoreApplication::processEvents();
    if (ListCompany->count() == 0) {
        Dialogs().ShowMessage(ConsolidationText::STR_NO_COMPANY.Text());
        return;
    }
    TWaitCursor wait;
    bool any = false;
    try {
        // An earlier commit or rollback in this window ended the transaction, so a further OK has
        // to start a new one.
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        for (int i = 0; i < ListCompany->count(); ++i) {
            QListWidgetItem* item = ListCompany->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            any = true;
            StatusBar->showMessage(ConsolidationText::STR_UNDO_FROM.Text() + item->text());
            QCoreApplication::processEvents();
            const int id = FUndo->IDs().at(i);
            // The hook runs inside the try, so an exception thrown by it rolls everything back
            // just as a failed undo does.
            if (OnUndoCompany)
                OnUndoCompany(id);
            FUndo->UndoCompany(id);
        }
        if (any)
            FTransaction->Commit();
    } catch (const std::exception& e) {
        // The rollback comes before the message, so the locks are released before the user reads
        // it. The program's own Exception carries its text as a QString; the text of other
        // exceptions is read as UTF-8.
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        const auto* shown = dynamic_cast<const Exception*>(&e);
        throw Exception(ConsolidationText::STR_UNDO_ERROR.Text() + QLatin1Char('\n') + (shown ? shown->Message() : QString::fromUtf8(e.what())));
    }
    if (!any)
        return;
    // The fold works in its own transaction, so it must follow the commit to see the changes. It
    // stands outside the try because the undo is already final: a failure here is not reported as
    // a failed undo.
    FoldLedgerQueue(FDatabase);
    StatusBar->showMessage(ConsolidationText::STR_UNDO_FINISHED.Text());
    MessageDlg(ConsolidationText::STR_UNDO_SUCCESS.Text(), TMsgDlgType::mtInformation, mbOK);
}

// ---- the balance import of the older tables

QString BalanceTargetFolder()
{
    return TargetFolderSetting();
}

// Takes effect at the next TfrmBalance that is made; the form reads the setting only in its
// constructor.
void SetBalanceTargetFolder(const QString& folder)
{
    TargetFolderSetting() = folder;
}

TfrmBalance::TfrmBalance(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmBalance"));
    SetCaption(QStringLiteral("Import Balance"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    edtLocation = new QLineEdit(this);
    edtLocation->setObjectName(QStringLiteral("edtLocation"));
    edtLocation->setMinimumWidth(300);
    btnBrowse = Button(this, "btnBrowse", QStringLiteral("..."));
    btnBrowse->setAutoDefault(false);
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    grid->addWidget(ConsolLabel(this, "lblLocation", QStringLiteral("&Database Location"), edtLocation), 0, 0);
    grid->addWidget(edtLocation, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    cboyear = new QComboBox(this);
    cboyear->setObjectName(QStringLiteral("cboyear"));
    grid->addWidget(ConsolLabel(this, "lblYear", QStringLiteral("&Fiscal year"), cboyear), 1, 0);
    grid->addWidget(cboyear, 1, 1);
    edtTarget = new QLineEdit(this);
    edtTarget->setObjectName(QStringLiteral("edtTarget"));
    // With no folder remembered, the program's current directory is offered.
    edtTarget->setText(TargetFolderSetting().isEmpty() ? QDir::currentPath() : TargetFolderSetting());
    grid->addWidget(ConsolLabel(this, "lblTarget", QStringLiteral("&Target folder"), edtTarget), 2, 0);
    grid->addWidget(edtTarget, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setVisible(false);
    layout->addWidget(ProgressBar);
    layout->addStretch();
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    ChooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, FormText(this, "strChooseFolder", QStringLiteral("Database Location")),
                                                 QCoreApplication::applicationDirPath());
    };
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString folder = ChooseFolder ? ChooseFolder() : QString();
            if (!folder.isEmpty())
                LoadYears(folder);
        });
    });
    // editingFinished comes on Enter and again when the field loses the focus. The modified flag,
    // set only by typing, is cleared before loading, so one entry loads the years once, even if
    // the loading fails.
    connect(edtLocation, &QLineEdit::editingFinished, this, [this] {
        if (edtLocation->isModified() && !edtLocation->text().trimmed().isEmpty()) {
            edtLocation->setModified(false);
            RunGuarded([this] { LoadYears(edtLocation->text().trimmed()); });
        }
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    resize(520, 170);
}

// The old years are removed first, so if reading the folder throws, the list stays empty and OK
// refuses, rather than offering years of another folder.
void TfrmBalance::LoadYears(const QString& folder)
{
    TWaitCursor wait;
    cboyear->clear();
    edtLocation->setText(folder);
    edtLocation->setModified(false);
    cboyear->addItems(TBalanceImport::Years(folder));
    if (cboyear->count() > 0)
        cboyear->setCurrentIndex(0);
}

void TfrmBalance::btnOKClick()
{
    SetModalResult(mrOk);
    // An empty year list has the index -1, which also covers a form where no folder was chosen
    // yet.
    if (cboyear->currentIndex() < 0)
        throw Exception(ConsolidationText::STR_NO_YEAR.Text());
    const int year = cboyear->currentText().toInt();
    TWaitCursor wait;
    const QString target = edtTarget->text().trimmed();
    // Remembered before the import, so the next form offers the same target even when this run
    // fails.
    TargetFolderSetting() = target;
    TBalanceImport import(target);
    import.OnProgress = [this](int position, int total) {
        ProgressBar->setRange(0, total);
        ProgressBar->setValue(position);
        QCoreApplication::processEvents();
    };
    import.OnRecordWritten = OnRecordWritten;
    ProgressBar->setVisible(true);
    // Hides the bar again on every way out, also when the import throws.
    struct THide {
        QProgressBar* bar;
        ~THide() { bar->setVisible(false); }
    } hide{ProgressBar};
    const TBalanceImport::TResult result = import.Import(edtLocation->text().trimmed(), year);
    // The message names the chosen year and the one after it: for 2023 it gives 2023 and 2024.
    MessageDlg(Format(ConsolidationText::STR_BALANCE_FINISHED.Text(), {QString::number(year), QString::number(year + 1), import.TargetFolder(),
                                                                       QString::number(result.AccountsAdded), QString::number(result.BalancesWritten)}),
               TMsgDlgType::mtInformation, mbOK);
}

// ---- the entry

namespace {

// Makes a form, shows it and destroys it on return. The result is 1 once the window was shown,
// whatever the user did in it, and -1 when it could not be made. The name must match the object
// name set in the form's constructor, since an older object is searched by it.
template <class TForm, class... TArgs>
int ShowEntryForm(const char* name, TArgs&&... args)
{
    std::unique_ptr<TForm> form;
    {
        // The block ends before ShowModal, so the wait cursor is gone when the user starts to work
        // in the window.
        TWaitCursor wait;
        if (QObject* old = qApp->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            delete old;
        // A constructor may fail, as the undo form's can when it starts its transaction. The
        // failure goes to the log and the caller sees only -1; errors raised after this block are
        // not caught here.
        try {
            form = std::make_unique<TForm>(nullptr, std::forward<TArgs>(args)...);
            form->AfterConstruction();
        } catch (const std::exception& e) {
            qWarning().noquote() << "The window" << name << "could not be made:" << QString::fromUtf8(e.what());
            return -1;
        }
    }
    form->ShowModal();
    return 1;
}

} // namespace

int ShowConsolidation(TIBDatabase* database, int userID, int serverPort)
{
    return ShowEntryForm<TfrmConsolidation>("frmConsolidation", database, userID, serverPort);
}

int ShowUndoConsolidation(TIBDatabase* database)
{
    return ShowEntryForm<TfrmUndoConsolidation>("frmUndoConsolidation", database);
}

int ShowImportBalance()
{
    return ShowEntryForm<TfrmBalance>("frmBalance");
}

// The code is a letter in its numeric form, so 104 opens the company import ('h' in ASCII). Any
// other code gives -1, the same answer as a window that could not be made. The balance import
// takes nothing from data.
int ExecuteConsolidationModule(int code, TDLLData& data)
{
    switch (code) {
    case 'g':
        return ShowImportBalance();
    case 'h':
        return ShowConsolidation(data.Database, data.UserID, data.DBInfo.Port);
    case 'j':
        return ShowUndoConsolidation(data.Database);
    default:
        return -1;
    }
}
