#include "shell/SocialNetwork.h"

#include "shell/MainForm.h"
#include "shell/ShellText.h"
#include "ui/ShowPage.h"

#include "core/UtilitySettings.h"
#include "net/HttpClient.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtCore/QUrlQuery>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SocialDetail {

QString Setting(const char* name, const char* defaultValue)
{
    return ReadPreferenceString(QString::fromLatin1(name), QString::fromLatin1(defaultValue));
}

} // namespace SocialDetail

QString SocialCredentialsFileName()
{
    return GetUserDataFolder() + QStringLiteral("fbconf");
}

QStringList TfbApps::SplitLine(const QString& line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    bool any = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == QLatin1Char('=') || c.isSpace())) {
            if (any || c == QLatin1Char('='))
                fields << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        fields << current;
    return fields;
}

TfbApps::TfbApps(const QString& fileName, const QString& localUser) : LocalUser(localUser), FileName(fileName)
{
    AppID = SocialDetail::Setting("SocialAppID", "");
    QFile file(fileName);
    // A link is not followed: the permissions put right below would be those of another file.
    if (QFileInfo(fileName).isSymLink()) {
        qWarning().noquote() << "The social network credentials file is a link to another file; it is not read";
        return;
    }
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // A token file others may read is put back to owner-only at once.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
        qWarning().noquote() << "The social network credentials file was readable by others; it is made owner-only";
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = SplitLine(in.readLine());
        if (fields.size() >= 1 && fields[0] == LocalUser) {
            SocialUserID = fields.value(1);
            FAccessToken = fields.value(2);
            Connected = true;
            return;
        }
    }
}

void TfbApps::Save(const QString& socialUserID, const QString& accessToken)
{
    // One line per user: a line break inside a field would start a line of another user.
    for (const QString& field : {LocalUser, socialUserID, accessToken})
        if (field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
            throw EInOutError(QStringLiteral("Cannot write file \"%1\": a field holds a line break").arg(FileName));
    QStringList lines;
    {
        QFile old(FileName);
        if (old.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&old);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (SplitLine(line).value(0) != LocalUser && !line.trimmed().isEmpty())
                    lines << line;
            }
        }
    }
    const auto quote = [](const QString& s) -> QString { return QLatin1Char('"') + QString(s).remove(QLatin1Char('"')) + QLatin1Char('"'); };
    lines << quote(LocalUser) + QLatin1Char('=') + quote(socialUserID) + QLatin1Char('=') + quote(accessToken);
    const QByteArray data = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // A new file made owner-only from its first byte, then put in place of the old one.
    const QByteArray temp = QFile::encodeName(FileName + QStringLiteral(".new"));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\"").arg(FileName));
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == data.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.constData(), QFile::encodeName(FileName).constData()) != 0) {
        ::unlink(temp.constData());
        throw EInOutError(QStringLiteral("Cannot write file \"%1\"").arg(FileName));
    }
    SocialUserID = socialUserID;
    FAccessToken = accessToken;
    Connected = true;
}

TnvrFaceBook::TnvrFaceBook(std::unique_ptr<TfbApps> apps) : FApps(std::move(apps))
{
    FeedOwner = FApps->SocialUserID.isEmpty() ? QStringLiteral("me") : FApps->SocialUserID;
}

QUrl TnvrFaceBook::GetLoginAddress() const
{
    QUrl url(SocialDetail::Setting("SocialAuthURL", "https://www.facebook.com") + QStringLiteral("/oauth/authorize"));
    const QString redirect = SocialDetail::Setting("SocialAuthURL", "https://www.facebook.com") + QStringLiteral("/connect/login_success.html");
    url.setQuery(QStringLiteral("client_id=") + FApps->AppID + QStringLiteral("&redirect_uri=") + redirect +
                 QStringLiteral("&type=user_agent&display=popup&scope=publish_stream,read_stream,offline_access"));
    return url;
}

bool TnvrFaceBook::PostMessage(const QString& text)
{
    const QByteArray body = QByteArrayLiteral("message=") + QUrl::toPercentEncoding(text) + QByteArrayLiteral("&access_token=") +
                            QUrl::toPercentEncoding(FApps->AccessToken());
    const QUrl url(SocialDetail::Setting("SocialGraphURL", "https://graph.facebook.com") + QStringLiteral("/%1/feed").arg(FeedOwner));
    const THttpResponse response = HttpPost(url, body, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!response.Completed || !response.StatusLine.contains(QLatin1String("OK"))) {
        qWarning().noquote() << "Posting to the social network failed:" << (response.Completed ? response.StatusLine : response.Error);
        throw Exception(ShellText::MSG_UPDATEFAILED.Text());
    }
    return true;
}

TDatafacebook::TDatafacebook(QObject* owner, const QString& localUser) : QObject(owner)
{
    setObjectName(QStringLiteral("Datafacebook"));
    FClient = std::make_unique<TnvrFaceBook>(std::make_unique<TfbApps>(SocialCredentialsFileName(), localUser));
    if (!FClient->Apps().Connected) {
        if (TRegisterShowPage* registry = GetRegisterShowPage()) {
            registry->ClearParams();
            registry->Params().Text1 = FClient->GetLoginAddress().toString();
            registry->Params().Int1 = 36;
            registry->Params().Int2 = 1;
            FLoginPage = registry->CreatePage(QStringLiteral("TShowPage_WEBBrowser"));
        }
    }
}

TDatafacebook::~TDatafacebook() = default;

TfrmFacebook::TfrmFacebook(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmFacebook"));
    SetCaption(QStringLiteral("Social Network"));
    SetDefaultCloseAction(caFree);
    resize(360, 170);
    FStatus = new QPlainTextEdit(this);
    FStatus->setObjectName(QStringLiteral("edtUpdateStatus"));
    FStatus->setGeometry(8, 40, 344, 21);
    FStatus->installEventFilter(this);
    FShare = new QPushButton(QStringLiteral("POST"), this);
    FShare->setObjectName(QStringLiteral("btnShare"));
    FShare->setGeometry(272, 98, 80, 24);
    FBevel = new QFrame(this);
    FBevel->setObjectName(QStringLiteral("Bevel1"));
    FBevel->setFrameShape(QFrame::HLine);
    FBevel->setGeometry(8, 62, 344, 2);
    auto* account = new QPushButton(QStringLiteral("f"), this);
    account->setObjectName(QStringLiteral("btnFacebook"));
    account->setToolTip(QStringLiteral("Facebook account"));
    account->setGeometry(8, 8, 24, 24);
    auto* twitter = new QPushButton(QStringLiteral("t"), this);
    twitter->setObjectName(QStringLiteral("btnTwitter"));
    twitter->setToolTip(QStringLiteral("Twitter account"));
    twitter->setGeometry(36, 8, 24, 24);
    connect(account, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnFacebookClick(); }); });
    connect(FShare, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnShareClick(); }); });
    ShowPlaceholder(true);
}

TfrmFacebook::~TfrmFacebook() = default;

void TfrmFacebook::ShowPlaceholder(bool show)
{
    FPlaceholder = show;
    QPalette p = FStatus->palette();
    p.setColor(QPalette::Text, show ? QColor(Qt::gray) : palette().color(QPalette::WindowText));
    FStatus->setPalette(p);
    if (show) {
        FStatus->setPlainText(ShellText::STR_WHATSONYOURMIND.Text());
        FStatus->setFixedHeight(21);
        FShare->move(FShare->x(), 98);
        FBevel->move(FBevel->x(), 62);
    } else {
        FStatus->clear();
        FStatus->setFixedHeight(52);
        FShare->move(FShare->x(), 125);
        FBevel->move(FBevel->x(), 94);
    }
}

bool TfrmFacebook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FStatus) {
        if (event->type() == QEvent::FocusIn && FPlaceholder)
            ShowPlaceholder(false);
        else if (event->type() == QEvent::FocusOut && FStatus->toPlainText().isEmpty())
            ShowPlaceholder(true);
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmFacebook::SetDataModule(std::unique_ptr<TDatafacebook> data)
{
    FData = std::move(data);
}

void TfrmFacebook::btnFacebookClick()
{
    if (FData)
        return;
    const TfrmMain* main = GetMainForm();
    FData = std::make_unique<TDatafacebook>(nullptr, main ? main->SignedInUser() : QString());
}

void TfrmFacebook::btnShareClick()
{
    const QString text = FStatus->toPlainText();
    if (FPlaceholder || text.isEmpty())
        return;
    if (!FData)
        btnFacebookClick();
    FData->Client().PostMessage(text);
    ShowPlaceholder(true);
}
