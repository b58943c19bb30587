#pragma once
// The splash window the open-company dialog shows while it connects, and what it shares with
// the about window: the maker's notice, the program's version in a pattern, the thin frame.

#include "ui/AnchestorForm.h"

class QLabel;

// The maker's notice, its year span ending with the current year.
QString MakerNotice();
// The program's version put into pattern's %1.%2.%3 and %4 (build).
QString ProgramVersionText(const QString& pattern);
// The borderless windows get a thin frame in the mark's blue.
void DrawProgramWindowFrame(QWidget* window);

class TfrmSplash : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner = nullptr);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* FVersion = nullptr;
    QLabel* FNotice = nullptr;
};
