/*
 * Signs a user in through a dialog and has an administrator who signs in with an empty password
 * asked to set one. ShowLogin first tries a given password without showing the form, then falls
 * back to the modal dialog; both ways go through btnOKClick, which calls SignInUser and, for an
 * empty password, SetFirstAdministratorPasswordOf. The modal result carries the outcome, and the
 * edit fields carry name and password back to the caller. A refusal to set a password on a local
 * company file is remembered in the user's settings, keyed by the file's path.
 */
#include "shell/Login.h"

#include "shell/MainForm.h"
#include "vcl/Dialogs.h"
#include "fb/IBDatabase.h"
#include "core/ProjectResourceString.h"
#include "core/DatabaseDM.h"
#include "shell/MainCommands.h"
#include "core/CompanyServices.h"
#include "shell/ChangePassword.h"
#include "shell/ShellText.h"

#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace LoginDetail {


// The hourglass for the length of a sign-in check.
class THourGlass {
public:
    // Override cursors form a stack, so each push needs one pop; the destructor gives it on every
    // way out, and copying is barred because a copy would pop a second time.
    THourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourGlass() { QGuiApplication::restoreOverrideCursor(); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

// The company files on this computer whose administrator chose to keep the empty password
// (answered No to setting one): the sign-in asks no more for them. One value a file, named by a
// digest of its whole path (linked folders followed, so that one file has one name), in the
// user's settings.
const QString DeclinedSection = QStringLiteral("AdminPasswordDeclined");

QString DeclinedName(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path stands in then.
    // The SHA-1 digest turns a path of any length into a value name of 40 hex digits, without
    // separators.
    const QByteArray whole = (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha1).toHex());
}

bool AdminPasswordDeclined(const QString& path)
{
    try {
        return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).ReadBool(DeclinedSection, DeclinedName(path), false);
    } catch (...) {
        return false; // unreadable settings: the question is asked
    }
}

void RememberAdminPasswordDeclined(const QString& path)
{
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(DeclinedSection, DeclinedName(path), true);
}

} // namespace LoginDetail

// Returns false only when a company reached through a server is left without an administrator
// password; the sign-in must then not go on. True also covers users whose level is not 0 and a No
// on a local file. The password argument is written only after the change dialog was accepted, so
// a caller passing an empty string can tell a new password by its being non-empty.
bool SetFirstAdministratorPasswordOf(const QString& userName, const QString& databaseName, QString& password)
{
    // The level is that of the current user, so SignInUser has to have succeeded before this is
    // called.
    if (GetCurrentUserLevel() != 0)
        return true;
    TIBDatabase* db = GetIBDatabase();
    if (!db)
        return true;
    QString server, path;
    SplitAliasServerAndPath(databaseName, server, path);
    // Any server name but LOCAL, in upper or lower case, counts as a server, an empty one
    // included.
    const bool throughServer = server.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) != 0;
    TDBInfo info;
    info.LastUserName = userName;
    info.IsLocal = !throughServer;
    if (!throughServer) {
        // Asked until the administrator answers No for this file: then the choice stands.
        if (LoginDetail::AdminPasswordDeclined(path))
            return true;
        if (Dialogs().MessageDlg(QApplication::applicationName(), ProjectResourceString::MSG_SETADMINPASSWORDASK.Text(),
                                 TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
            LoginDetail::RememberAdminPasswordDeclined(path);
            return true;
        }
        // A Yes followed by a cancelled change is not remembered, so the question returns at the
        // next sign-in with the empty password.
        if (ShowChangePassword(db, info))
            password = info.UserPassword;
        return true;
    }
    Dialogs().MessageDlg(QApplication::applicationName(), ProjectResourceString::MSG_SETADMINPASSWORD.Text(),
                         TMsgDlgType::mtInformation, mbOK);
    if (!ShowChangePassword(db, info) || info.UserPassword.isEmpty())
        return false;
    password = info.UserPassword;
    return true;
}

TfrmLogin::TfrmLogin(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmLogin"));
    SetCaption(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    outer->addWidget(panel);
    auto* layout = new QGridLayout(panel);

    FlblLogin = new QLabel(QStringLiteral(" Login"), panel);
    FlblLogin->setObjectName(QStringLiteral("lblLogin"));
    FlblLogin->setAutoFillBackground(true);
    QFont f = FlblLogin->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    FlblLogin->setFont(f);
    layout->addWidget(FlblLogin, 0, 0, 1, 3);

    auto* label1 = new QLabel(QStringLiteral("User ID"), panel);
    label1->setObjectName(QStringLiteral("Label1"));
    FeditUser = new QLineEdit(panel);
    FeditUser->setObjectName(QStringLiteral("editUser"));
    label1->setBuddy(FeditUser);
    layout->addWidget(label1, 1, 0);
    layout->addWidget(FeditUser, 1, 1, 1, 2);

    auto* label2 = new QLabel(QStringLiteral("Password"), panel);
    label2->setObjectName(QStringLiteral("Label2"));
    FeditPassword = new QLineEdit(panel);
    FeditPassword->setObjectName(QStringLiteral("editPassword"));
    FeditPassword->setMaxLength(MaxPasswordLength);
    FeditPassword->setEchoMode(QLineEdit::Password);
    label2->setBuddy(FeditPassword);
    layout->addWidget(label2, 2, 0);
    layout->addWidget(FeditPassword, 2, 1, 1, 2);

    auto* label3 = new QLabel(QStringLiteral("The administrator of a new company signs in as SUPERVISOR."), panel);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    layout->addWidget(label3, 3, 0, 1, 3);

    FbtnOK = new QPushButton(QStringLiteral("&OK"), panel);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("E&xit"), panel);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("Cancel", true);
    layout->addWidget(FbtnOK, 4, 1);
    layout->addWidget(FbtnCancel, 4, 2);
    setTabOrder(FeditUser, FeditPassword);
    setTabOrder(FeditPassword, FbtnOK);
    setTabOrder(FbtnOK, FbtnCancel);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    FormProperty->SetSaveGridColumns(false);
    FormProperty->SetSaveGridOrder(false);

    connect(FbtnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TfrmLogin::~TfrmLogin()
{
    // FormDestroy may have released the language already; the flag keeps it to one release.
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
}

void TfrmLogin::FormCreate(QObject* /*sender*/)
{
    SetHelpFileName(QString());
    // Language and font come before adjustSize, since both change the space the labels need. The
    // width is then at least 320: 280 grows to 320, 400 stays.
    LanguageForm1->LoadLanguage();
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LoadColorScheme();
    ApplySkin();
    adjustSize();
    resize(std::max(width(), 320), height());
}

void TfrmLogin::FormShow(QObject* /*sender*/)
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // A password from an earlier attempt is not shown again; the focus goes to the first field
    // still to be filled.
    FeditPassword->clear();
    if (!FeditUser->text().isEmpty())
        FeditPassword->setFocus(Qt::OtherFocusReason);
    else
        FeditUser->setFocus(Qt::OtherFocusReason);
}

void TfrmLogin::FormDestroy(QObject* /*sender*/)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
}

void TfrmLogin::FormActivate(QObject* /*sender*/)
{
    RefreshColors(this);
}

void TfrmLogin::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    QPalette p = FlblLogin->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    FlblLogin->setPalette(p);
    SetWidgetColor(FlblLogin, SchemeBase());
}

void TfrmLogin::btnOKClick()
{
    // Cleared first, so that each early return below leaves the dialog open and ShowLogin does not
    // take an older result for success.
    SetModalResult(mrNone);
    if (FeditUser->text().isEmpty()) {
        FeditUser->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool signedIn = false;
    {
        LoginDetail::THourGlass hourGlass;
        const QString password = FeditPassword->text();
        if (TfrmMain* main = GetMainForm())
            main->SetSignInPassword(password);
        try {
            // A false result means the sign-in was refused and ends in the login-failed message;
            // an exception means the check itself could not be made and gets its own message.
            signedIn = SignInUser(FeditUser->text(), password);
        } catch (const std::exception&) {
            // The users table or one of its right columns is missing, or the query failed.
            Dialogs().MessageDlg(QApplication::applicationName(),
                                 ShellText::MSG_NOTFOUND.Text().replace(QLatin1String("%s"), ShellText::STR_USERTABLE.Text()),
                                 TMsgDlgType::mtError, mbOK);
            return;
        }
    }
    if (signedIn) {
        if (FeditPassword->text().isEmpty()) {
            QString newPassword;
            if (!SetFirstAdministratorPasswordOf(FeditUser->text().toUpper(), GetIBDatabase() ? GetIBDatabase()->DatabaseName() : QString(), newPassword)) {
                // A company on a server is not opened while its administrator has no password.
                FeditPassword->setFocus(Qt::OtherFocusReason);
                return;
            }
            // Empty here means nothing was changed and the typed empty password stands. Otherwise
            // the field and the main form, which got the old one above, both take the new
            // password; ShowLogin returns the field's text.
            if (!newPassword.isEmpty()) {
                FeditPassword->setText(newPassword);
                if (TfrmMain* main = GetMainForm())
                    main->SetSignInPassword(newPassword);
            }
        }
        SetModalResult(mrOk);
        return;
    }
    Dialogs().MessageDlg(QApplication::applicationName(), ShellText::MSG_LOGINFAILED.Text(), TMsgDlgType::mtError, mbOK);
    FeditPassword->setFocus(Qt::OtherFocusReason);
    FeditPassword->clear();
}

// The name and password go in as a first proposal and come out as the fields stand at the end,
// after a cancel as well; only the return value tells whether the sign-in succeeded.
bool ShowLogin(QString& userName, QString& password, QWidget* owner)
{
    TfrmLogin form(owner);
    form.AfterConstruction();
    form.editUser()->setText(userName);
    bool signedIn = false;
    // A given password is tried at once with the form still hidden, and success never shows it.
    // This call is not wrapped in RunGuarded, so an exception that btnOKClick lets through reaches
    // ShowLogin's caller.
    if (!password.isEmpty()) {
        form.editPassword()->setText(password.left(TfrmLogin::MaxPasswordLength));
        form.btnOKClick();
        signedIn = form.ModalResult() == mrOk;
    }
    if (!signedIn)
        signedIn = form.ShowModal() == mrOk;
    userName = form.editUser()->text();
    password = form.editPassword()->text();
    return signedIn;
}
