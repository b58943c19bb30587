#pragma once
// The welcome window, shown while no company is open: pictures and captions of the start
// commands, always shown, over the window's own dark background; the chosen command goes back to the main window as the modal result OK with
// Command set (0 new company, 1 open, 2 open the last company, 3 sample company, 4 close,
// 5 repair, 6 restore).

#include "ui/AnchestorForm.h"

#include <QtGui/QIcon>

class QLabel;
class TNvImage;

class TfrmWelcome : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmWelcome(QWidget* owner = nullptr);

    int Command() const noexcept { return FCommand; }
    const QString& LastDirectory() const noexcept { return FLastDirectory; }
    bool LastConnectByWAN() const noexcept { return FLastConnectByWAN; }
    const QString& LastAlias() const noexcept { return FLastAlias; }

    // Chooses a command as a click on its picture does.
    void ChooseCommand(int code);
    // The pointer over a command picture (hover picture and caption) and leaving it.
    void HoverCommand(int code);
    void LeaveCommand();

    void ApplyColorScheme() override;

protected:
    void FormCreate(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ReadLastCompany();

    int FCommand = -1;
    QString FLastDirectory;
    bool FLastConnectByWAN = false;
    QString FLastAlias;
    QList<TNvImage*> FButtons;
    QList<QLabel*> FCaptions;
    QLabel* FVersion = nullptr;
    QLabel* FTitle = nullptr;
    QLabel* FSubtitle = nullptr;
    QIcon FBackground;
    QPoint FDragStart;
};
