#pragma once
// The preview window a print opened, found among the shown windows, and its pages saved through
// its own PDF button into a file the test names.

#include "ui/DocumentPreview.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace testsupport {

// The last shown preview window, or null when none is shown.
inline QWidget* ShownPreview()
{
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            preview = w;
    return preview;
}

// The preview's PDF button clicked with pdf as the file asked for; false when it has no such button.
inline bool SavePreviewPdf(QWidget* preview, const QString& pdf)
{
    auto* savePdf = preview->findChild<QToolButton*>(QStringLiteral("btnPDF"));
    if (!savePdf)
        return false;
    SetDocumentPreviewPdfFileAsker([pdf] { return pdf; });
    savePdf->click();
    SetDocumentPreviewPdfFileAsker({});
    return true;
}

} // namespace testsupport
