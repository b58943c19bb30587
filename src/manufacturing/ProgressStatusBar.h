#pragma once
// The status bar under a planning view's grid with the progress bar of its load: the bar spans
// the status bar less one pixel, 16 high and 3 from its top, and follows it when it is resized.

#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

class TProgressStatusBar : public QStatusBar {
public:
    explicit TProgressStatusBar(QWidget* parent) : QStatusBar(parent), Bar(new QProgressBar(this))
    {
        setObjectName(QStringLiteral("StatusBar1"));
        setSizeGripEnabled(false);
        setMinimumHeight(22);
        Bar->setObjectName(QStringLiteral("ProgressBar"));
        Bar->setTextVisible(false);
        Bar->setValue(0);
        Bar->setGeometry(0, 3, width() - 1, 16);
    }
    QProgressBar* const Bar;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QStatusBar::resizeEvent(e);
        Bar->setGeometry(0, 3, width() - 1, 16);
    }
};
