#include "shell/AboutForm.h"

#include "shell/MainForm.h"
#include "shell/ShellText.h"
#include "ui/ShowPage.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UtilitySettings.h"
#include "widgets/SkinEngine.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace AboutText {
constinit TResString ABOUT_VERSION{"ABOUT_VERSION", "Version: %1.%2.%3, Build: %4"};
constinit TResString SPLASH_VERSION{"SPLASH_VERSION", "Version: %1.%2.%3. Build %4"};
constinit TResString SERVER_VERSION{"ABOUT_SERVER_VERSION", "Server Version: Firebird %1"};
constinit TResString COPYRIGHT{"ABOUT_COPYRIGHT", "Copyright © 2005-%1 Norvane. All rights reserved."};

// The message tables translate these texts.
const TResStringGroup AboutFormTexts{&ABOUT_VERSION, &SPLASH_VERSION, &SERVER_VERSION, &COPYRIGHT};
} // namespace AboutText

namespace AboutDetail {

// Small windows of their own, not pages filling the main window.
constexpr QSize AboutSize(560, 190);
constexpr QSize SplashSize(480, 210);

QString VersionText(const QString& pattern)
{
    int major = 0, minor = 0, release = 0, build = 0;
    try {
        GetFileVersion(QString(), major, minor, release, build);
    } catch (const std::exception&) {
        // A process that has not set the program's version: the version this program was
        // built as.
        const QStringList parts = QStringLiteral(KESTROVA_PROGRAM_VERSION).split(QLatin1Char('.'));
        major = parts.value(0).toInt();
        minor = parts.value(1).toInt();
        release = parts.value(2).toInt();
        build = parts.value(3).toInt();
    }
    return pattern.arg(major).arg(minor).arg(release).arg(build);
}

QLabel* AddLabel(QWidget* form, QVBoxLayout* layout, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

} // namespace AboutDetail

QString MakerNotice()
{
    return AboutText::COPYRIGHT.Text().arg(QDate::currentDate().year());
}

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
    FDbName->setWordWrap(true);
    layout->addSpacing(8);
    FNotice = AboutDetail::AddLabel(this, layout, "lblCopyright");
    // The notice is longer in Indonesian than the window is wide: it takes a second line.
    FNotice->setWordWrap(true);
    FWebAddress = AboutDetail::AddLabel(this, layout, "StaticText1", ReadPreferenceString(QStringLiteral("WebsiteURL"), QString()));
    FWebAddress->setCursor(Qt::PointingHandCursor);
    layout->addStretch(1);
    for (QLabel* label : findChildren<QLabel*>())
        label->installEventFilter(this);
    setFixedSize(AboutDetail::AboutSize);
}

void TfrmAbout::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    setFixedSize(AboutDetail::AboutSize);
    FLicense->setText(AboutDetail::VersionText(AboutText::ABOUT_VERSION.Text()));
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
    FDbName->setText(AboutDatabaseText(connected, wrapper ? wrapper->AliasName() : QString(),
                                       connected ? GetCurrentUserLevel() : -1, connected ? db->DatabaseName() : QString()));
    FNotice->setText(MakerNotice());
    if (TfrmMain* main = GetMainForm(); main && main->SkinEngine() && main->SkinEngine()->Active())
        TAnchestorForm::ApplySkin();
}

namespace AboutDetail {

// The borderless windows get a thin frame in the mark's blue.
void DrawFrame(QWidget* window)
{
    QPainter painter(window);
    painter.setPen(QPen(QColor(0x1E, 0x63, 0xC4), 2));
    painter.drawRect(window->rect().adjusted(1, 1, -1, -1));
}

} // namespace AboutDetail

void TfrmAbout::paintEvent(QPaintEvent* event)
{
    TAnchestorForm::paintEvent(event);
    AboutDetail::DrawFrame(this);
}

void TfrmSplash::paintEvent(QPaintEvent* event)
{
    TAnchestorForm::paintEvent(event);
    AboutDetail::DrawFrame(this);
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    TAnchestorForm::mouseReleaseEvent(event);
    SetModalResult(mrCancel);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        if (watched == FWebAddress) {
            if (!FWebAddress->text().isEmpty())
                QDesktopServices::openUrl(QUrl(FWebAddress->text()));
        } else {
            SetModalResult(mrCancel);
        }
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void ShowAboutWindow()
{
    static QPointer<TfrmAbout> open;
    if (open)
        return;
    open = CreateForm<TfrmAbout>(GetMainWindow());
    open->ShowModal();
    if (open)
        open->deleteLater();
}

TfrmSplash::TfrmSplash(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    SetCaption(QStringLiteral("Splash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(16);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    SetTag(picture, 9999);
    picture->setPixmap(ProgramPicture(QStringLiteral("Pictures/Mark.svg")).pixmap(QSize(80, 80), devicePixelRatioF()));
    head->addWidget(picture, 0, Qt::AlignVCenter);
    auto* title = new QLabel(QStringLiteral("KESTROVA 5"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 14);
    title->setFont(f);
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor(0x15, 0x3E, 0x75));
    title->setPalette(tp);
    SetTag(title, 9999);
    head->addWidget(title, 1, Qt::AlignVCenter);
    layout->addLayout(head);
    auto* rule = new QLabel(this);
    rule->setObjectName(QStringLiteral("imgRule"));
    SetTag(rule, 9999);
    rule->setFixedHeight(3);
    rule->setAutoFillBackground(true);
    QPalette rp = rule->palette();
    rp.setColor(QPalette::Window, QColor(0x2F, 0x80, 0xED));
    rule->setPalette(rp);
    layout->addWidget(rule);
    FVersion = AboutDetail::AddLabel(this, layout, "lblVersion");
    FNotice = AboutDetail::AddLabel(this, layout, "lblCopyright");
    // The notice is longer in Indonesian than the window is wide: it takes a second line.
    FNotice->setWordWrap(true);
    SetColor(0x00FFFFFF);
    setFixedSize(AboutDetail::SplashSize);
}

void TfrmSplash::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    setFixedSize(AboutDetail::SplashSize);
}

void TfrmSplash::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    FVersion->setText(AboutDetail::VersionText(AboutText::SPLASH_VERSION.Text()));
    FNotice->setText(MakerNotice());
}
