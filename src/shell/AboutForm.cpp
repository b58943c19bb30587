/*
 * Shows the program's version, the database server and the maker's notice in a small frameless
 * window. The constructor builds the labels, and FormCreate fills them from the current
 * connection. Having no title bar, the window is closed by Escape or by a click, both of which end
 * in Dismiss; the web address is the one label whose click opens the browser instead.
 * ShowAboutWindow is the entry point and keeps a second window from opening over the first.
 */
#include "shell/AboutForm.h"

#include "shell/MainForm.h"
#include "shell/ShellText.h"
#include "ui/ShowPage.h"
#include "ui/SplashForm.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UtilitySettings.h"
#include "widgets/SkinEngine.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace AboutText {
constinit TResString ABOUT_VERSION{"ABOUT_VERSION", "Version: %1.%2.%3, Build: %4"};
constinit TResString SERVER_VERSION{"ABOUT_SERVER_VERSION", "Server Version: Firebird %1"};

// The message tables translate these texts.
const TResStringGroup AboutFormTexts{&ABOUT_VERSION, &SERVER_VERSION};
} // namespace AboutText

namespace AboutDetail {

// A small window of its own, not a page filling the main window.
constexpr QSize AboutSize(560, 190);

QLabel* AddLabel(QWidget* form, QVBoxLayout* layout, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

} // namespace AboutDetail

// User level 0 is the one that gets to see the path. A name without a server part, or with
// LOCALHOST in it, gives the path alone. For a remote one, anything from the first slash of the
// server part is dropped: "srv/3051" becomes "srv", and the result reads remote name, " : srv, ",
// the word for "on" and the path.
QString AboutDatabaseText(bool connected, const QString& aliasName, int userLevel, const QString& databaseName)
{
    if (!connected || aliasName.isEmpty() || userLevel != 0)
        return {};
    QString server;
    QString path;
    SplitServerAndPath(databaseName, server, path);
    if (server.isEmpty() || server.contains(QLatin1String("LOCALHOST")))
        return path;
    const int slash = server.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        server = server.left(slash);
    return ShellText::STR_REMOTENAME.Text() + QStringLiteral(" : ") + server + QStringLiteral(", ") + ShellText::STR_ON.Text() +
           QLatin1Char(' ') + path;
}

TfrmAbout::TfrmAbout(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    SetCaption(QStringLiteral("About KESTROVA"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing frees the form, which is why ShowAboutWindow holds it through a QPointer.
    SetDefaultCloseAction(caFree);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(28, 28, 32, 24);
    outer->setSpacing(24);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    SetTag(picture, 9999);
    picture->setPixmap(ProgramPicture(QStringLiteral("Pictures/Mark.svg")).pixmap(QSize(96, 96), devicePixelRatioF()));
    outer->addWidget(picture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(6);
    outer->addLayout(layout, 1);
    auto* title = AboutDetail::AddLabel(this, layout, "lblProduct", QStringLiteral("KESTROVA Accounting Software"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    FLicense = AboutDetail::AddLabel(this, layout, "lblLicense");
    FServer = AboutDetail::AddLabel(this, layout, "lblServer");
    FDbName = AboutDetail::AddLabel(this, layout, "lbldbName");
    // A database path can be wider than the fixed window, so it wraps.
    FDbName->setWordWrap(true);
    layout->addSpacing(8);
    FNotice = AboutDetail::AddLabel(this, layout, "lblCopyright");
    // The notice is longer in Indonesian than the window is wide: it takes a second line.
    FNotice->setWordWrap(true);
    FWebAddress = AboutDetail::AddLabel(this, layout, "StaticText1", ReadPreferenceString(QStringLiteral("WebsiteURL"), QString()));
    FWebAddress->setCursor(Qt::PointingHandCursor);
    layout->addStretch(1);
    // Runs after the labels are made, since findChildren sees just those that exist by now. A
    // label added below this loop would not pass its clicks to eventFilter.
    for (QLabel* label : findChildren<QLabel*>())
        label->installEventFilter(this);
    setFixedSize(AboutDetail::AboutSize);
}

void TfrmAbout::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    // Set again after the base class and RemovePageTab have run, so that this size is the one that
    // holds.
    setFixedSize(AboutDetail::AboutSize);
    FLicense->setText(ProgramVersionText(AboutText::ABOUT_VERSION.Text()));
    TIBDatabase* db = GetIBDatabase();
    const bool connected = db && db->Connected();
    QString serverText = ShellText::STR_SERVERNOTCONNECTED.Text();
    QString server;
    QString path;
    if (connected)
        SplitServerAndPath(db->DatabaseName(), server, path);
    if (connected && !server.isEmpty()) {
        // The server's own version, asked over the open connection.
        TIBTransaction tr;
        // The query gets a transaction of its own and leaves any other work on the connection
        // alone. As q is declared after tr, it is destroyed first, also when the query throws.
        tr.SetDefaultDatabase(db);
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as VERSION from rdb$database"));
        q.ExecQuery();
        serverText = AboutText::SERVER_VERSION.Text().arg(q.FieldByName(QStringLiteral("VERSION")).AsString());
        q.Close();
        tr.Commit();
    }
    FServer->setText(serverText);
    TNvDatabase* wrapper = GetNvDatabase();
    // Without a connection the level is passed as -1, which can't be mistaken for the
    // administrator's 0, and db, which may be null, is not touched.
    FDbName->setText(AboutDatabaseText(connected, wrapper ? wrapper->AliasName() : QString(),
                                       connected ? GetCurrentUserLevel() : -1, connected ? db->DatabaseName() : QString()));
    FNotice->setText(MakerNotice());
    if (TfrmMain* main = GetMainForm(); main && main->SkinEngine() && main->SkinEngine()->Active())
        TAnchestorForm::ApplySkin();
}

void TfrmAbout::paintEvent(QPaintEvent* event)
{
    TAnchestorForm::paintEvent(event);
    DrawProgramWindowFrame(this);
}

void TfrmAbout::Dismiss()
{
    SetModalResult(mrCancel);
    // Shown without a modal loop, the result alone does not close it.
    if (isVisible())
        close();
}

void TfrmAbout::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Tested after the base class has seen the key, and just for a plain Escape: with Shift or
    // Ctrl held it is left alone. Setting key to 0 marks it as handled.
    if (key == Qt::Key_Escape && shift == Qt::NoModifier) {
        key = 0;
        Dismiss();
    }
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    TAnchestorForm::mouseReleaseEvent(event);
    Dismiss();
}

// Handles releases on the labels before they reach them. Returning true also keeps the event from
// travelling on to the window, whose mouseReleaseEvent would call Dismiss; that is how a click on
// the web address leaves the window open. An empty address opens nothing, but its click is still
// consumed.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        if (watched == FWebAddress) {
            if (!FWebAddress->text().isEmpty())
                QDesktopServices::openUrl(QUrl(FWebAddress->text()));
        } else {
            Dismiss();
        }
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void ShowAboutWindow()
{
    // The pointer turns null by itself when the form is destroyed. While the modal loop runs it is
    // set, so a second call returns at once; after the loop it tells whether the form still has to
    // be deleted.
    static QPointer<TfrmAbout> open;
    if (open)
        return;
    open = CreateForm<TfrmAbout>(GetMainWindow());
    open->ShowModal();
    if (open)
        open->deleteLater();
}
