#pragma once
// The about window (Help > About).

#include "ui/AnchestorForm.h"

class QLabel;

class TfrmAbout : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner = nullptr);

protected:
    void FormCreate(QObject* sender) override;
    // Escape closes the window, as a click on it does.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the window with the modal result Cancel.
    void Dismiss();

    QLabel* FLicense = nullptr;
    QLabel* FServer = nullptr;
    QLabel* FDbName = nullptr;
    QLabel* FNotice = nullptr;
    QLabel* FWebAddress = nullptr;
};

// The text of the about window's database label: empty unless the connection is open, has an
// alias and the signed-in user is an administrator.
QString AboutDatabaseText(bool connected, const QString& aliasName, int userLevel, const QString& databaseName);

// Opens the about window modally unless one is open.
void ShowAboutWindow();
