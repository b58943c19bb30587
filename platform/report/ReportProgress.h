#pragma once
// The window shown while a report is prepared: the page being filled and a Cancel button that
// stops the preparation (scripts in a loop included).

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;
class TfrxReport;

class TfrxProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrxProgressForm(TfrxReport* report, QWidget* parent = nullptr);
    // Shows the page being filled and lets the window answer clicks (at most every 50 ms).
    void Progress(int page);

private:
    TfrxReport* FReport;
    QLabel* FLabel;
    QPushButton* FCancel;
    QElapsedTimer FLastUpdate;
};
