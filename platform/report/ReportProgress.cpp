/*
 * Shows the page being prepared and passes a cancel from the button or from closing the window on
 * to the report. Progress processes events itself, so clicks are handled in the middle of the
 * preparation.
 */
#include "report/ReportProgress.h"

#include "report/Report.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrxProgressForm::TfrxProgressForm(TfrxReport* report, QWidget* parent)
    : QDialog(parent), FReport(report), FLabel(new QLabel(this)), FCancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("frxProgress"));
    setWindowTitle(QStringLiteral("Preparing report"));
    FLabel->setObjectName(QStringLiteral("lblProgress"));
    FLabel->setText(QStringLiteral("Preparing report"));
    FLabel->setMinimumWidth(220);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->setText(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FLabel);
    layout->addWidget(FCancel, 0, Qt::AlignHCenter);
    connect(FCancel, &QPushButton::clicked, this, [this] {
        FCancel->setEnabled(false);
        FLabel->setText(QStringLiteral("Cancelling..."));
        FReport->Cancel();
    });
    // Closing the window is cancelling too.
    connect(this, &QDialog::rejected, this, [this] { FReport->Cancel(); });
}

void TfrxProgressForm::Progress(int page)
{
    // The timer is invalid until its first start, so the first call is never skipped.
    if (FLastUpdate.isValid() && FLastUpdate.elapsed() < 50)
        return;
    FLastUpdate.start();
    // A disabled button marks a cancel already requested, whose text must stay.
    if (FCancel->isEnabled())
        FLabel->setText(QStringLiteral("Page %1").arg(page));
    // The cancel handlers can run inside this call, before Progress returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
