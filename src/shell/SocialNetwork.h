#pragma once
// Posting a status message to the user's wall on the social network, and the small window that
// does it. The user's access token is a secret: it lives in the per-user credentials file
// "fbconf" (readable by its owner only), travels only over HTTPS and never reaches a log or a
// window.
//
// "fbconf": one line per local user: local user name, social user ID and access token,
// separated by "=" (blanks separate too; double quotes keep a field with blanks together).

#include "ui/AnchestorForm.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QFrame;
class TShowPage;

// The social network's credentials of one local user.
class TfbApps {
public:
    // Reads the line of localUser from the file (when it exists and is no link to another file).
    TfbApps(const QString& fileName, const QString& localUser);

    QString AppID;
    QString SocialUserID;
    QString LocalUser;
    bool Connected = false;
    QString FileName;
    // The token; never logged or shown.
    const QString& AccessToken() const noexcept { return FAccessToken; }

    // Writes (or replaces) the local user's line; the file is created readable by its owner
    // only before anything is written to it. Raises EInOutError when it cannot be written or a
    // field holds a line break.
    void Save(const QString& socialUserID, const QString& accessToken);

    // The fields of one line of the file.
    static QStringList SplitLine(const QString& line);

private:
    QString FAccessToken;
};

// The per-user credentials file.
QString SocialCredentialsFileName();

class TnvrFaceBook {
public:
    explicit TnvrFaceBook(std::unique_ptr<TfbApps> apps);
    TfbApps& Apps() const { return *FApps; }
    QString FeedOwner;

    // The authorisation page the user signs in at.
    QUrl GetLoginAddress() const;
    // Posts the text; raises "Update failed" unless the answer's status line says OK.
    bool PostMessage(const QString& text);

private:
    std::unique_ptr<TfbApps> FApps;
};

// The social data module: the client of the signed-in user, and the login page when the user has
// no credentials yet.
class TDatafacebook : public QObject {
    Q_OBJECT
public:
    TDatafacebook(QObject* owner, const QString& localUser);
    ~TDatafacebook() override;
    TnvrFaceBook& Client() const { return *FClient; }
    TShowPage* LoginPage() const { return FLoginPage.get(); }

private:
    std::unique_ptr<TnvrFaceBook> FClient;
    std::unique_ptr<TShowPage> FLoginPage;
};

class TfrmFacebook : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmFacebook(QWidget* owner = nullptr);
    ~TfrmFacebook() override;

    QPlainTextEdit* StatusEdit() const noexcept { return FStatus; }
    // True while the grey "What's on your mind?" text stands in the memo.
    bool ShowsPlaceholder() const noexcept { return FPlaceholder; }
    // The account button: makes the social data module of the signed-in user.
    void btnFacebookClick();
    // POST: sends what the user typed (nothing for the grey text).
    void btnShareClick();
    TDatafacebook* DataModule() const { return FData.get(); }
    void SetDataModule(std::unique_ptr<TDatafacebook> data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPlaceholder(bool show);

    QPlainTextEdit* FStatus = nullptr;
    QPushButton* FShare = nullptr;
    QFrame* FBevel = nullptr;
    bool FPlaceholder = true;
    std::unique_ptr<TDatafacebook> FData;
};
