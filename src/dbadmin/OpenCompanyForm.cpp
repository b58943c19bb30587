#include "dbadmin/OpenCompanyForm.h"
#include "dbadmin/AliasForm.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/DbAdminText.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/IncompleteMark.h"
#include "dbadmin/NvDesktopDocument.h"
#include "dbadmin/NvServerError.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "settings/Registry.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "ui/SplashForm.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <memory>

using namespace DbAdminText;

namespace OpenCompanyDetail {

bool& NewMode()
{
    static bool isNew = false;
    return isNew;
}

TRegIniFile Settings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

constexpr int MaxRecentFiles = 5;
const QString LocalAliasServer = QStringLiteral("LOCALHOST/3051");

// The port a database name goes to: "/port" in its server part, else the connection data's,
// else the program's.
int PortOf(const QString& databaseName, int configured)
{
    const int colon = int(databaseName.indexOf(QLatin1Char(':')));
    const QString server = colon < 0 ? QString() : databaseName.left(colon);
    const int slash = int(server.indexOf(QLatin1Char('/')));
    if (slash >= 0) {
        bool ok = false;
        const int port = server.mid(slash + 1).toInt(&ok);
        if (ok && port > 0)
            return port;
    }
    return configured > 0 ? configured : TNvServerError::ProgramPort;
}

void SetInternetFlag(bool viaInternet)
{
    if (TPreferenceData* prefs = GetPreferenceData())
        prefs->ConnectedOverInternet = viaInternet;
}

} // namespace OpenCompanyDetail

// ---- error box

QString GetServerNotReadyHelpFileName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Server Not Ready.html");
}

void TErrForm::OpenHelpDocument()
{
    if (FHelpDocument.isEmpty())
        return;
    try {
        TNvDesktopDocument document;
        document.OpenDocument(FHelpDocument, true);
    } catch (const Exception& e) {
        Dialogs().MessageDlg(QApplication::applicationDisplayName(), e.Message(), TMsgDlgType::mtError, mbOK);
    }
}

void ShowErrorWithHelp(TErrForm& errorBox, const QString& message)
{
    if (message.isEmpty())
        return;
    // Help opens the document and the box stays.
    while (Dialogs().MessageDlg(QApplication::applicationDisplayName(), message, TMsgDlgType::mtError, mbOK | mbHelp) == mrHelp)
        errorBox.OpenHelpDocument();
}

// ---- the dialog

void TfrmOpenCompany::SetNewMode(bool isNew) { OpenCompanyDetail::NewMode() = isNew; }
bool TfrmOpenCompany::IsNewMode() { return OpenCompanyDetail::NewMode(); }

TfrmOpenCompany::TfrmOpenCompany(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmOpenCompany"));
    SetCaption(QStringLiteral("Create Database"));
    auto* layout = new QGridLayout(this);
    FrbtLocal = new QRadioButton(QStringLiteral("&Local"), this);
    FrbtLocal->setObjectName(QStringLiteral("rbtLocal"));
    FrbtLocal->setChecked(true);
    FrbtRemote = new QRadioButton(QStringLiteral("&Remote"), this);
    FrbtRemote->setObjectName(QStringLiteral("rbtRemote"));
    FrbInternet = new QRadioButton(QStringLiteral("&Internet"), this);
    FrbInternet->setObjectName(QStringLiteral("rbInternet"));
    layout->addWidget(FrbtLocal, 0, 0);
    layout->addWidget(FrbtRemote, 1, 0);
    layout->addWidget(FrbInternet, 2, 0);
    FlblServerName = new QLabel(QStringLiteral("Server Name"), this);
    FlblServerName->setObjectName(QStringLiteral("lblServerName"));
    FeditServerName = new QLineEdit(this);
    FeditServerName->setObjectName(QStringLiteral("editServerName"));
    FlblServerName->setBuddy(FeditServerName);
    FlblServerName->hide();
    FeditServerName->hide();
    layout->addWidget(FlblServerName, 1, 1);
    layout->addWidget(FeditServerName, 1, 2, 1, 2);
    FlblCompanyName = new QLabel(QStringLiteral("File &Name :  (example: c:\\data\\nvr.gdb)"), this);
    FlblCompanyName->setObjectName(QStringLiteral("lblCompanyName"));
    FeditDatabaseName = new QLineEdit(this);
    FeditDatabaseName->setObjectName(QStringLiteral("editDatabaseName"));
    FlblCompanyName->setBuddy(FeditDatabaseName);
    FsbtnSearch = new QPushButton(QStringLiteral("..."), this);
    FsbtnSearch->setObjectName(QStringLiteral("sbtnSearch"));
    FsbtnSearch->setAutoDefault(false);
    layout->addWidget(FlblCompanyName, 3, 0, 1, 4);
    layout->addWidget(FeditDatabaseName, 4, 0, 1, 3);
    layout->addWidget(FsbtnSearch, 4, 3);
    FprogCreate = new QProgressBar(this);
    FprogCreate->setObjectName(QStringLiteral("progCreate"));
    FprogCreate->hide();
    layout->addWidget(FprogCreate, 5, 0, 1, 4);
    FbtnAlias = new QPushButton(QStringLiteral("&Alias"), this);
    FbtnAlias->setObjectName(QStringLiteral("btnAlias"));
    FbtnAlias->setAutoDefault(false);
    FbtnSave = new QPushButton(QStringLiteral("&Save"), this);
    FbtnSave->setObjectName(QStringLiteral("btnSave"));
    FbtnSave->hide();
    FbtnOK = new QPushButton(QStringLiteral("&OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("Cancel", true);
    FbtnCancel->setAutoDefault(false);
    layout->addWidget(FbtnAlias, 6, 0);
    layout->addWidget(FbtnSave, 6, 1);
    layout->addWidget(FbtnOK, 6, 2);
    layout->addWidget(FbtnCancel, 6, 3);
    setTabOrder(FrbtLocal, FeditServerName);
    setTabOrder(FeditServerName, FeditDatabaseName);
    setTabOrder(FeditDatabaseName, FbtnOK);
    setTabOrder(FbtnOK, FbtnCancel);

    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    auto* formProperty = TNvFormProperty::NewForDialog(this);

    for (QRadioButton* rb : {FrbtLocal, FrbtRemote, FrbInternet})
        connect(rb, &QRadioButton::clicked, this, [this] { RunGuarded([this] { rbtRemoteClick(); }); });
    connect(FsbtnSearch, &QPushButton::clicked, this, [this] { RunGuarded([this] { sbtnSearchClick(); }); });
    connect(FbtnAlias, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAliasClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // OK is an OK-kind button: the dialog ends with OK unless the handler asked to stay open.
    connect(FbtnOK, &QPushButton::clicked, this, [this] {
        if (RunOK() || !FKeepOpen)
            SetModalResult(mrOk);
    });
    FeditDatabaseName->installEventFilter(this);
}

TfrmOpenCompany::~TfrmOpenCompany() = default;

void TfrmOpenCompany::FormCreate(QObject* /*sender*/)
{
    FRecentFiles.clear();
    FRecentAliases.clear();
    FAliasName.clear();
    FErrForm.SetHelpDocument(QString());
    FeditDatabaseName->clear();
    if (auto* language = findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly))
        language->LoadLanguage();
    if (auto* formProperty = findChild<TNvFormProperty*>(QStringLiteral("FormProperty"), Qt::FindDirectChildrenOnly)) {
        formProperty->ApplyPreferredFont(logicalDpiY());
    }
    LoadColorScheme();
}

void TfrmOpenCompany::FormShow(QObject* /*sender*/)
{
    using namespace ProjectResourceString;
    SetCaption(IsNewMode() ? strCreateDatabase.Text() : STR_OPEN_DATABASE.Text());
    if (!IsNewMode())
        LoadRecentList();
    FeditDatabaseName->setFocus(Qt::OtherFocusReason);
}

void TfrmOpenCompany::SetData(TDLLData& data)
{
    FDatabase = data.Database;
    FTransaction = data.Transaction;
    FDBInfo = data.DBInfo;
}

void TfrmOpenCompany::rbtRemoteClick()
{
    const bool remote = FrbtRemote->isChecked() || FrbInternet->isChecked();
    FlblServerName->setVisible(remote);
    FeditServerName->setVisible(remote);
    FsbtnSearch->setVisible(FrbtLocal->isChecked());
    FeditServerName->clear();
    // The server edit stands on the row of the chosen button.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = FrbInternet->isChecked() ? 2 : 1;
    grid->removeWidget(FlblServerName);
    grid->removeWidget(FeditServerName);
    grid->addWidget(FlblServerName, row, 1);
    grid->addWidget(FeditServerName, row, 2, 1, 2);
    if (remote)
        FeditServerName->setFocus(Qt::OtherFocusReason);
}

void TfrmOpenCompany::sbtnSearchClick()
{
    QFileDialog dialog(this, IsNewMode() ? STR_NEW_COMPANY_DATABASE.Text() : STR_OPEN_COMPANY_DATABASE.Text(), QDir::currentPath(),
                       QStringLiteral("Kestrova Data (*.gdb *.GDB);;All File (*)"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(IsNewMode() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (IsNewMode())
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Create"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    FeditDatabaseName->setText(dialog.selectedFiles().first());
    if (!FeditDatabaseName->text().isEmpty()) {
        FbtnOK->show();
        FbtnOK->setFocus(Qt::OtherFocusReason);
    }
}

QString TfrmOpenCompany::ChosenServerName() const
{
    return FrbtLocal->isChecked() ? GetDefaultServerName() : FeditServerName->text().trimmed();
}

QString TfrmOpenCompany::BuildDatabaseName(const QString& path) const
{
    // A file on this computer is opened by the embedded engine: its path alone.
    if (FrbtLocal->isChecked())
        return path;
    const QString server = ChosenServerName();
    switch (FDBInfo.Protocol) {
    case 1:
        return server + QLatin1Char('@') + path;
    case 2:
        return QStringLiteral("\\\\") + server + QLatin1Char('\\') + path;
    default:
        return server + QLatin1Char(':') + path;
    }
}

void TfrmOpenCompany::SetControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FbtnOK, FbtnCancel, FbtnAlias, FbtnSave, FrbtLocal, FrbtRemote, FrbInternet,
                                                      FsbtnSearch, FeditServerName, FeditDatabaseName})
        w->setEnabled(enabled);
}

bool TfrmOpenCompany::RunOK()
{
    FKeepOpen = false;
    return RunGuarded([this] { btnOKClick(); });
}

void TfrmOpenCompany::btnOKClick()
{
    using namespace ProjectResourceString;
    if (FeditDatabaseName->text().trimmed().isEmpty()) {
        FKeepOpen = true;
        throw Exception(MSG_ERROR_UPDATEDATA_1.Text().replace(QStringLiteral("%s"), STR_DIRECTORY.Text()));
    }
    const QString path = AddGDBExtension(FeditDatabaseName->text().trimmed());
    FServerName = ChosenServerName();
    const QString databaseName = BuildDatabaseName(path);

    SetControlsEnabled(false);
    const int top = y();
    if (TNvDatabase* nv = GetNvDatabase())
        nv->SetAliasName(FAliasName);
    struct TRestore {
        TfrmOpenCompany* form;
        int top;
        ~TRestore()
        {
            form->SetControlsEnabled(true);
            form->move(form->x(), top);
            OpenCompanyDetail::SetInternetFlag(form->FrbInternet->isChecked());
        }
    } restore{this, top};
    if (IsNewMode()) {
        CreateCompany(databaseName);
    } else {
        move(x(), -300);
        ConnectCompany(databaseName);
    }
}

void TfrmOpenCompany::DiagnoseServerNotReady(Exception& error, const QString& abortText)
{
    const auto* ib = dynamic_cast<const EIBError*>(&error);
    if (!ib || !ib->HasGDSCode(IBErrorCodes::NetworkError))
        return;
    error.SetMessage(ProjectResourceString::ERR_SERVER_NOT_READY.Text());
    TNvServerError diagnosis;
    diagnosis.SetPort(OpenCompanyDetail::PortOf(FDatabase ? FDatabase->DatabaseName() : QString(), FDBInfo.Port));
    diagnosis.Diagnose(FServerName, FrbtLocal->isChecked(), error);
    FErrForm.SetHelpDocument(GetServerNotReadyHelpFileName());
    ShowErrorWithHelp(FErrForm, error.Message());
    throw EAbort(abortText);
}

void TfrmOpenCompany::CreateCompany(const QString& databaseName)
{
    try {
        TdbCreate creator(FprogCreate);
        creator.CreateDatabase(FDatabase, databaseName, false, FDBInfo);
        FDatabaseName = databaseName;
        // The new company is the last company from now on ("Open Last Company" opens it).
        TRegIniFile reg = OpenCompanyDetail::Settings();
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Alias"), FAliasName);
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), FDatabaseName);
        reg.WriteInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), FrbInternet->isChecked() ? 1 : 0);
    } catch (Exception& e) {
        FDatabaseName.clear();
        FKeepOpen = true;
        DiagnoseServerNotReady(e, STR_NO_COMPANY_CREATED.Text());
        throw;
    }
}

void TfrmOpenCompany::ConnectCompany(const QString& databaseName)
{
    std::unique_ptr<QWidget> splash;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSplash"))
            shown = w;
    if (!shown) {
        splash = std::make_unique<TfrmSplash>();
        shown = splash.get();
    }
    shown->show();
    shown->repaint();

    if (FDatabase->Connected())
        FDatabase->Close();
    FDatabase->SetDatabaseName(AddPortToServer(databaseName, FDBInfo.Port));
    FDatabase->Params().clear();
    FDatabase->Params() << QStringLiteral("USER_NAME=") + FDBInfo.ServerUser
                        << QStringLiteral("PASSWORD=") + ConnectionPassword(FDBInfo);
    try {
        FDatabase->Open();
    } catch (EIBError& e) {
        FDatabaseName.clear();
        DiagnoseServerNotReady(e, STR_NO_COMPANY_OPENED.Text());
        if (e.IBErrorCode() != 335544344)
            throw;
        if (e.Message().contains(QLatin1String("it is being used by another process")))
            throw Exception(STR_DB_USED_BY_OTHER.Text());
        throw Exception(STR_DB_NAME_NOT_FOUND.Text());
    }
    // A file whose making (a cut-off, a data move, a copy) stopped part-way lacks rows: it is
    // never opened as if complete.
    bool unfinished = false;
    try {
        unfinished = HoldsIncompleteMark(*FDatabase);
    } catch (const Exception&) {
        FDatabase->Close();
        FDatabaseName.clear();
        throw;
    }
    if (unfinished) {
        FDatabase->Close();
        FDatabaseName.clear();
        throw Exception(IncompleteFileText());
    }
    // The company itself, left holding the mark of a copy's backup by a copy stopped then.
    ForgetOwnCopyBackupMark(*FDatabase);
    FDatabaseName = databaseName;
    RememberFile(FeditDatabaseName->text());
}

void TfrmOpenCompany::LoadRecentList()
{
    const TRegIniFile reg = OpenCompanyDetail::Settings();
    const int count = reg.ReadInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 0);
    if (count <= 0)
        return;
    FRecentFiles.clear();
    FRecentAliases.clear();
    for (int i = 1; i <= count; ++i) {
        FRecentFiles << reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i), QString());
        FRecentAliases << reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("Alias_%1").arg(i), QString());
    }
    FRecentIndex = -1;
}

void TfrmOpenCompany::RememberFile(const QString& fileName)
{
    if (FRecentFiles.size() <= 1)
        LoadRecentList();
    for (int i = int(FRecentFiles.size()) - 1; i >= 0; --i)
        if (FRecentFiles[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            FRecentFiles.removeAt(i);
            FRecentAliases.removeAt(i);
        }
    FRecentFiles << fileName;
    FRecentAliases << FAliasName;
    for (int i = int(FRecentFiles.size()) - 1; i >= 0; --i)
        if (FRecentFiles[i].trimmed().isEmpty()) {
            FRecentFiles.removeAt(i);
            FRecentAliases.removeAt(i);
        }
    while (FRecentFiles.size() > OpenCompanyDetail::MaxRecentFiles) {
        FRecentFiles.removeFirst();
        FRecentAliases.removeFirst();
    }
    if (FRecentFiles.isEmpty())
        return;
    TRegIniFile reg = OpenCompanyDetail::Settings();
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("Alias"), FAliasName);
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), FDatabaseName);
    reg.WriteInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), FrbInternet->isChecked() ? 1 : 0);
    reg.WriteInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), int(FRecentFiles.size()));
    for (int i = 0; i < FRecentFiles.size(); ++i) {
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i + 1), FRecentFiles[i]);
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("Alias_%1").arg(i + 1), FRecentAliases[i]);
    }
}

void TfrmOpenCompany::ShowRecent(int index)
{
    FRecentIndex = index;
    FeditDatabaseName->setText(FRecentFiles.value(index));
    FAliasName = FRecentAliases.value(index);
}

bool TfrmOpenCompany::CompleteFromRecent(QKeyEvent* key)
{
    QString text = FeditDatabaseName->text();
    const int selStart = FeditDatabaseName->hasSelectedText() ? FeditDatabaseName->selectionStart() : -1;
    const int selLength = int(FeditDatabaseName->selectedText().size());
    const int cursor = FeditDatabaseName->cursorPosition();
    int caret;
    if (key->key() == Qt::Key_Backspace) {
        if (selStart >= 0) {
            text.remove(selStart, selLength);
            caret = selStart - 1;
        } else if (cursor > 0) {
            text.remove(cursor - 1, 1);
            caret = cursor - 1;
        } else {
            return false;
        }
    } else {
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (selStart >= 0) {
            text.replace(selStart, selLength, typed);
            caret = selStart + 1;
        } else {
            text.insert(cursor, typed);
            caret = cursor + 1;
        }
    }
    if (text.isEmpty())
        return false;
    for (int i = int(FRecentFiles.size()) - 1; i >= 0; --i) {
        if (!FRecentFiles[i].startsWith(text, Qt::CaseInsensitive))
            continue;
        FeditDatabaseName->setText(FRecentFiles[i]);
        FAliasName = FRecentAliases[i];
        caret = std::max(0, caret);
        FeditDatabaseName->setSelection(int(FRecentFiles[i].size()), caret - int(FRecentFiles[i].size()));
        return true;
    }
    FAliasName.clear();
    return false;
}

bool TfrmOpenCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FeditDatabaseName && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !FRecentFiles.isEmpty()) {
            const int n = int(FRecentFiles.size());
            int index = FRecentIndex;
            if (key->key() == Qt::Key_Up)
                index = index <= 0 ? n - 1 : index - 1;
            else
                index = index < 0 || index >= n - 1 ? 0 : index + 1;
            ShowRecent(index);
            return true;
        }
        if (!IsNewMode() && CompleteFromRecent(key))
            return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmOpenCompany::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Enter runs the handler itself; the dialog ends with OK only when it succeeded.
        if (FbtnOK->isEnabled() && RunOK())
            SetModalResult(mrOk);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (FbtnCancel->isEnabled())
            FbtnCancel->click();
        event->accept();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

void TfrmOpenCompany::btnAliasClick()
{
    TfrmAlias alias(this);
    alias.AfterConstruction();
    if (alias.ShowModal() != mrOk)
        return;
    if (alias.Server() == OpenCompanyDetail::LocalAliasServer) {
        FrbtLocal->setChecked(true);
        rbtRemoteClick();
    } else {
        (alias.ConnectByWAN() ? FrbInternet : FrbtRemote)->setChecked(true);
        rbtRemoteClick();
        FeditServerName->setText(alias.Server());
    }
    FeditDatabaseName->setText(alias.Directory());
    FAliasName = alias.AliasName();
    FbtnOK->click();
}

int ShowOpenCompany(bool isNew, TDLLData& data)
{
    TfrmOpenCompany::SetNewMode(isNew);
    std::unique_ptr<TfrmOpenCompany> form;
    {
        THourGlass hourGlass;
        form = std::make_unique<TfrmOpenCompany>();
        form->AfterConstruction();
    }
    form->rbInternet()->setVisible(!isNew);
    form->btnAlias()->setVisible(!isNew);
    form->SetData(data);
    if (data.Silent == 1) {
        if (form->ShowModal() == mrOk) {
            data.DBInfo.IsLocal = form->rbtLocal()->isChecked();
            data.DBInfo.ServerName = form->ServerName();
            data.DBInfo.ConnectByWAN = form->rbInternet()->isChecked();
        }
    } else {
        const QString name = data.DBInfo.DatabaseName;
        data.DBInfo.ServerName = GetDelimitedToken(name, QStringLiteral(":"), 1);
        form->DBInfo() = data.DBInfo;
        if (isNew) {
            for (QWidget* w : std::initializer_list<QWidget*>{form->btnOK(), form->btnCancel(), form->rbtLocal(), form->rbtRemote(),
                                                              form->sbtnSearch(), form->editServerName(), form->editDatabaseName()})
                w->setEnabled(false);
            form->editDatabaseName()->setText(name);
            form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            form->show();
            form->CreateCompany(name);
        } else {
            // A name without a server part is a file on this computer: shown as it is.
            const int colon = int(name.indexOf(QLatin1Char(':')));
            form->editDatabaseName()->setText(colon < 0 ? name : name.mid(colon + 1));
            if (data.DBInfo.ConnectByWAN)
                form->rbInternet()->setChecked(true);
            if (TNvDatabase* nv = GetNvDatabase())
                form->SetAliasName(nv->AliasName());
            form->ConnectCompany(name);
            OpenCompanyDetail::SetInternetFlag(data.DBInfo.ConnectByWAN);
        }
    }
    data.DBInfo.DatabaseName = form->ResultDatabaseName();
    return 0;
}
