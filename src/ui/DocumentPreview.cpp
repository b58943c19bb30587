#include "ui/DocumentPreview.h"

#include "report/Report.h"
#include "report/ReportPreview.h"
#include "rtl/ResString.h"
#include "ui/AnchestorForm.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/FileDialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace DocumentPreviewText {
constinit TResString PDF_FILTER{"PREVIEW_PDF_FILTER", "PDF files (*.pdf)"};

// The message tables translate these texts.
const TResStringGroup DocumentPreviewTexts{&PDF_FILTER};
} // namespace DocumentPreviewText

namespace {

std::function<QString()>& PdfAsker()
{
    static std::function<QString()> asker;
    return asker;
}

// The preview of one printed document; it owns its report. Its captions come from the language
// file "frmTemplatePriview".
class TfrmDocumentPreview : public TAnchestorForm {
public:
    TfrmDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title,
                        const TDocumentPreviewOptions& options = TDocumentPreviewOptions())
        : TAnchestorForm(nullptr), FReport(std::move(report)), FOptions(options)
    {
        setObjectName(QStringLiteral("frmTemplatePriview"));
        setAttribute(Qt::WA_DeleteOnClose);
        SetDefaultCloseAction(caFree);
        SetCaption(title);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The pages and the zoom, as a reader leafs through a printed document.
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("ToolBar"));
        auto* buttons = new QHBoxLayout(bar);
        buttons->setContentsMargins(4, 2, 4, 2);
        const auto button = [&](const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback) {
            return AddPreviewButton(bar, buttons, name, text, icon, fallback);
        };
        auto* first = button("btnFirst", QStringLiteral("&First"), "go-first", QStyle::SP_MediaSkipBackward);
        auto* prior = button("btnPrior", QStringLiteral("&Prior"), "go-previous", QStyle::SP_ArrowLeft);
        auto* next = button("btnNext", QStringLiteral("&Next"), "go-next", QStyle::SP_ArrowRight);
        auto* last = button("btnLast", QStringLiteral("&Last"), "go-last", QStyle::SP_MediaSkipForward);
        auto* zoomIn = button("btnZoomIn", QStringLiteral("Zoom &In"), "zoom-in", QStyle::SP_ArrowUp);
        auto* zoomOut = button("btnZoomOut", QStringLiteral("Zoom &Out"), "zoom-out", QStyle::SP_ArrowDown);
        auto* print = button("btnPrint", QStringLiteral("P&rint"), "document-print", QStyle::SP_DialogSaveButton);
        auto* pdf = button("btnPDF", QStringLiteral("P&DF"), "document-save-as", QStyle::SP_DialogSaveButton);
        buttons->addStretch(1);
        auto* closeButton = button("btnClose", QStringLiteral("&Close"), "window-close", QStyle::SP_DialogCloseButton);
        layout->addWidget(bar);
        FPreview = new TfrxPreview(this);
        FPreview->setObjectName(QStringLiteral("Preview"));
        FPreview->SetPages(&FReport->PreparedPages());
        layout->addWidget(FPreview, 1);
        FPrinter = new TNvFormReport(this);
        connect(first, &QToolButton::clicked, FPreview, [this] { FPreview->First(); });
        connect(prior, &QToolButton::clicked, FPreview, [this] { FPreview->Prior(); });
        connect(next, &QToolButton::clicked, FPreview, [this] { FPreview->Next(); });
        connect(last, &QToolButton::clicked, FPreview, [this] { FPreview->Last(); });
        connect(zoomIn, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomIn(); });
        connect(zoomOut, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomOut(); });
        print->setEnabled(FOptions.AllowPrint);
        pdf->setEnabled(FOptions.AllowPrint);
        connect(print, &QToolButton::clicked, this, [this] {
            RunGuarded([this] {
                if (FOptions.BeforePrint && !FOptions.BeforePrint())
                    return;
                FPrinter->Print(FReport->PreparedPages());
                if (FOptions.Printed)
                    FOptions.Printed();
            });
        });
        connect(pdf, &QToolButton::clicked, this, [this] {
            const QString file = PdfAsker() ? PdfAsker()()
                                            : AskSaveFileName(this, QString(), windowTitle() + QStringLiteral(".pdf"),
                                                              DocumentPreviewText::PDF_FILTER.Text());
            if (!file.isEmpty())
                RunGuarded([&] { FPrinter->Print(FReport->PreparedPages(), file); });
        });
        connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
        resize(800, 600);
    }

protected:
    // Esc closes the preview as its Close button does.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            close();
            return;
        }
        TAnchestorForm::keyPressEvent(event);
    }

private:
    std::unique_ptr<TfrxReport> FReport;
    TDocumentPreviewOptions FOptions;
    TfrxPreview* FPreview = nullptr;
    TNvFormReport* FPrinter = nullptr;
};

} // namespace

void SetDocumentPreviewPdfFileAsker(std::function<QString()> asker)
{
    PdfAsker() = std::move(asker);
}

QWidget* ShowDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title)
{
    auto* window = new TfrmDocumentPreview(std::move(report), title);
    window->AfterConstruction();
    window->show();
    return window;
}

QWidget* ShowDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title, const TDocumentPreviewOptions& options)
{
    auto* window = new TfrmDocumentPreview(std::move(report), title, options);
    window->AfterConstruction();
    window->show();
    return window;
}

QToolButton* AddPreviewButton(QWidget* bar, QHBoxLayout* buttons, const char* name, const QString& text,
                              const char* icon, QStyle::StandardPixmap fallback)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    buttons->addWidget(b);
    return b;
}
