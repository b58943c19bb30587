/*
 * Shows prepared report pages in a window with a button bar for paging, zoom, printing, PDF, mail,
 * search and report files. Each action works on the pages that ShownPages returns: the report's
 * own at first, then those of the last report file opened in the window. Click handlers ask for a
 * file name or text first, treat an empty answer as a cancel, and do the work inside RunGuarded.
 * The three askers are process-wide and stand in for the dialogs while they are set.
 * TPreviewButtonBar lays out the buttons and is fitted again on every resize.
 */
#include "ui/DocumentPreview.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "rtl/ResString.h"
#include "ui/AnchestorForm.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/FileDialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace DocumentPreviewText {
// Each text has a name and an English default. A new one must also be entered in
// DocumentPreviewTexts below, the list through which the texts are translated.
constinit TResString PDF_FILTER{"PREVIEW_PDF_FILTER", "PDF files (*.pdf)"};
constinit TResString CAPTION{"PREVIEW_CAPTION", "Kestrova System Report"};
constinit TResString REPORT_FILTER{"PREVIEW_REPORT_FILTER", "Prepared reports (*.fp3)"};
constinit TResString FIND_TEXT{"PREVIEW_FIND_TEXT", "Find Text"};
constinit TResString FIND_WHAT{"PREVIEW_FIND_WHAT", "Text to find:"};
constinit TResString TEXT_NOT_FOUND{"PREVIEW_TEXT_NOT_FOUND", "The text '%1' was not found further."};
// A translation must keep both placeholders: %1 is the file, %2 the reason, which is one of the
// two texts below or the message of the failed load.
constinit TResString NOT_A_REPORT_FILE{"PREVIEW_NOT_A_REPORT_FILE",
                                       "The file %1 cannot be shown; the form was left as it was. %2"};
constinit TResString NOT_A_FILE{"PREVIEW_NOT_A_FILE", "It is no ordinary file."};
constinit TResString FILE_TOO_LARGE{"PREVIEW_FILE_TOO_LARGE", "It is larger than any prepared report."};

// The message tables translate these texts.
const TResStringGroup DocumentPreviewTexts{&PDF_FILTER, &CAPTION, &REPORT_FILTER, &FIND_TEXT, &FIND_WHAT,
                                           &TEXT_NOT_FOUND, &NOT_A_REPORT_FILE, &NOT_A_FILE, &FILE_TOO_LARGE};
} // namespace DocumentPreviewText

namespace {

// The largest prepared-report file the preview reads.
constexpr qint64 MaxReportFileSize = 256LL * 1024 * 1024;

// The function-local static is built on first use, so a setter may be called at any time, even
// during static initialisation. While the function is empty the preview shows its own dialog.
std::function<QString()>& PdfAsker()
{
    static std::function<QString()> asker;
    return asker;
}

// The argument tells the two uses apart: true asks for a name to save to, false for a file to
// show.
std::function<QString(bool)>& ReportFileAsker()
{
    static std::function<QString(bool)> asker;
    return asker;
}

// The argument is the text searched for last, which the dialog offers as its default.
std::function<QString(const QString&)>& FindTextAsker()
{
    static std::function<QString(const QString&)> asker;
    return asker;
}

// The preview of one printed document; it owns its report. Its captions come from the language
// file "frmTemplatePriview".
class TfrmDocumentPreview : public TAnchestorForm {
public:
    // The report must not be null: its prepared pages are taken here. FButtons and FBar have to be
    // set before a resize or a colour scheme reaches the window, because resizeEvent and
    // ApplyColorScheme use them unchecked.
    TfrmDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title,
                        const TDocumentPreviewOptions& options = TDocumentPreviewOptions())
        : TAnchestorForm(nullptr), FReport(std::move(report)), FOptions(options)
    {
        setObjectName(QStringLiteral("frmTemplatePriview"));
        setAttribute(Qt::WA_DeleteOnClose);
        SetDefaultCloseAction(caFree);
        // The window title also becomes the file name proposed when saving, with .pdf or .fp3
        // added.
        SetCaption(title.isEmpty() ? DocumentPreviewText::CAPTION.Text() : title);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The pages and the zoom, as a reader leafs through a printed document.
        FButtons = std::make_unique<TPreviewButtonBar>(this);
        QWidget* bar = FButtons->Widget();
        // The skin leaves the bar alone; the colour scheme gives it its gradient.
        SetTag(bar, 9999);
        FBar = bar;
        const auto button = [&](const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback) {
            return FButtons->AddButton(name, text, icon, fallback);
        };
        auto* first = button("btnFirst", QStringLiteral("&First"), "go-first", QStyle::SP_MediaSkipBackward);
        auto* prior = button("btnPrior", QStringLiteral("&Prior"), "go-previous", QStyle::SP_ArrowLeft);
        auto* next = button("btnNext", QStringLiteral("&Next"), "go-next", QStyle::SP_ArrowRight);
        auto* last = button("btnLast", QStringLiteral("&Last"), "go-last", QStyle::SP_MediaSkipForward);
        auto* zoomIn = button("btnZoomIn", QStringLiteral("Zoom &In"), "zoom-in", QStyle::SP_ArrowUp);
        auto* zoomOut = button("btnZoomOut", QStringLiteral("Zoom &Out"), "zoom-out", QStyle::SP_ArrowDown);
        auto* print = button("btnPrint", QStringLiteral("P&rint"), "document-print", QStyle::SP_DialogSaveButton);
        auto* pdf = button("btnPDF", QStringLiteral("P&DF"), "document-save-as", QStyle::SP_DialogSaveButton);
        auto* open = button("btnOpen", QStringLiteral("Op&en"), "document-open", QStyle::SP_DialogOpenButton);
        auto* save = button("btnSave", QStringLiteral("&Save"), "document-save", QStyle::SP_DialogSaveButton);
        auto* email = button("btnEmail", QStringLiteral("E&mail"), "mail-send", QStyle::SP_DirIcon);
        // Kept for the clerks who know it: the pages shown are already the document's.
        button("btnRefresh", QStringLiteral("Refres&h"), "view-refresh", QStyle::SP_BrowserReload);
        auto* find = button("btnFind", QStringLiteral("Find &Text"), "edit-find", QStyle::SP_FileDialogContentsView);
        // Buttons added before this call are commands that Fit may move to the second row; Close
        // comes after it and so stays at the right of the first row.
        FButtons->AddStretch();
        auto* closeButton = button("btnClose", QStringLiteral("&Close"), "window-close", QStyle::SP_DialogCloseButton);
        layout->addWidget(bar);
        FPreview = new TfrxPreview(this);
        FPreview->setObjectName(QStringLiteral("Preview"));
        // The preview gets a pointer to pages that live inside the report, so FReport has to stay
        // alive while they are shown.
        FPreview->SetPages(&FReport->PreparedPages());
        layout->addWidget(FPreview, 1);
        FPrinter = new TNvFormReport(this);
        connect(first, &QToolButton::clicked, FPreview, [this] { FPreview->First(); });
        connect(prior, &QToolButton::clicked, FPreview, [this] { FPreview->Prior(); });
        connect(next, &QToolButton::clicked, FPreview, [this] { FPreview->Next(); });
        connect(last, &QToolButton::clicked, FPreview, [this] { FPreview->Last(); });
        connect(zoomIn, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomIn(); });
        connect(zoomOut, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomOut(); });
        // Options are applied once, here; a later change in the caller's copy has no effect on an
        // open window.
        print->setEnabled(FOptions.AllowPrint);
        pdf->setEnabled(FOptions.AllowPrint);
        save->setEnabled(FOptions.AllowSave);
        // Sending the form hands it out as printing does.
        email->setEnabled(FOptions.AllowPrint);
        // BeforePrint and Printed are both optional. A false answer from BeforePrint ends the
        // click before anything is printed, and an exception from it or from Print leaves before
        // Printed is called.
        connect(print, &QToolButton::clicked, this, [this] {
            RunGuarded([this] {
                if (FOptions.BeforePrint && !FOptions.BeforePrint())
                    return;
                FPrinter->Print(ShownPages());
                if (FOptions.Printed)
                    FOptions.Printed();
            });
        });
        // The same Print call with a file name writes a PDF instead of using the printer.
        // BeforePrint and Printed belong to the Print button alone and are not called here.
        connect(pdf, &QToolButton::clicked, this, [this] {
            const QString file = PdfAsker() ? PdfAsker()()
                                            : AskSaveFileName(this, QString(), windowTitle() + QStringLiteral(".pdf"),
                                                              DocumentPreviewText::PDF_FILTER.Text());
            if (!file.isEmpty())
                RunGuarded([&] { FPrinter->Print(ShownPages(), file); });
        });
        connect(open, &QToolButton::clicked, this, [this] {
            const QString file = ReportFileAsker() ? ReportFileAsker()(false)
                                                   : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                                  DocumentPreviewText::REPORT_FILTER.Text());
            if (!file.isEmpty())
                RunGuarded([&] { OpenReportFile(file); });
        });
        connect(save, &QToolButton::clicked, this, [this] {
            const QString file = ReportFileAsker() ? ReportFileAsker()(true)
                                                   : AskSaveFileName(this, QString(), windowTitle() + QStringLiteral(".fp3"),
                                                                     DocumentPreviewText::REPORT_FILTER.Text());
            if (!file.isEmpty())
                RunGuarded([&] { SaveReportFile(file); });
        });
        connect(email, &QToolButton::clicked, this, [this] { RunGuarded([this] { EmailPages(); }); });
        connect(find, &QToolButton::clicked, this, [this] {
            const QString text = FindTextAsker() ? FindTextAsker()(FFindText)
                                                 : QInputDialog::getText(this, DocumentPreviewText::FIND_TEXT.Text(),
                                                                         DocumentPreviewText::FIND_WHAT.Text(),
                                                                         QLineEdit::Normal, FFindText);
            if (!text.isEmpty())
                RunGuarded([&] { FindText(text); });
        });
        connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
        resize(800, 600);
    }

protected:
    // The bar is coloured after the base class has done its part. FBar is a plain QWidget, so the
    // gradient colours are dynamic properties: whatever paints the bar must read them under these
    // exact names and as uint.
    void ApplyColorScheme() override
    {
        TAnchestorForm::ApplyColorScheme();
        SetWidgetColor(FBar, SchemeForm());
        FBar->setProperty("GradientStartColor", QVariant::fromValue<uint>(SchemeForm()));
        FBar->setProperty("GradientEndColor", QVariant::fromValue<uint>(SchemeGradientEnd()));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        TAnchestorForm::resizeEvent(event);
        FButtons->Fit(width());
    }

    // Esc closes the preview as its Close button does.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only a bare Esc closes; with Shift, Ctrl or Alt held the key goes on to the base class.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            close();
            return;
        }
        TAnchestorForm::keyPressEvent(event);
    }

private:
    // The pages on show: a prepared-report file opened in the window, else the document's.
    TfrxPreparedPages& ShownPages() { return FFilePages ? *FFilePages : FReport->PreparedPages(); }

    // Read whole before anything is shown: a damaged or foreign file leaves the window as it was.
    void OpenReportFile(const QString& fileName)
    {
        // Loading goes into a separate object, so an exception drops the half-read pages and
        // leaves FFilePages, the preview and the caption untouched.
        auto pages = std::make_unique<TfrxPreparedPages>();
        try {
            // Only an ordinary file of a sane size: a pipe would hold the window for ever, a
            // device would never end.
            const QFileInfo info(fileName);
            // A name that does not exist fails here as well, since isFile is false for it.
            if (!info.isFile())
                throw Exception(DocumentPreviewText::NOT_A_FILE.Text());
            // The limit itself is still allowed: 256 * 1024 * 1024 = 268435456 bytes is read, one
            // byte more is refused.
            if (info.size() > MaxReportFileSize)
                throw Exception(DocumentPreviewText::FILE_TOO_LARGE.Text());
            pages->LoadFromFile(fileName);
        } catch (const Exception& e) {
            // The two refusals above are caught here too, so every Exception names the file and
            // then the reason. Both values go into one arg call, which fills the placeholders in a
            // single pass: a file called a%2.fp3 keeps its name instead of having the reason put
            // into it.
            throw Exception(DocumentPreviewText::NOT_A_REPORT_FILE.Text().arg(QDir::toNativeSeparators(fileName), e.Message()));
        }
        // The preview is switched to the new pages before the move below frees the ones of an
        // earlier file; in the other order it would for a moment point to freed pages.
        FPreview->SetPages(pages.get());
        FFilePages = std::move(pages);
        // Only the last suffix is cut: list.a.fp3 gives the caption list.a.
        SetCaption(QFileInfo(fileName).completeBaseName());
    }

    void SaveReportFile(QString fileName)
    {
        // A suffix is added only where there is none: list becomes list.fp3, while list.bak is
        // kept as typed.
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += QStringLiteral(".fp3");
        ShownPages().SaveToFile(fileName);
    }

    // The pages as a PDF in a new export file of the temporary folder, attached to a new mail
    // message; nothing is sent when the file cannot be written.
    void EmailPages()
    {
        const QString file = GetExportFileName(QStringLiteral(".pdf"));
        FPrinter->Print(ShownPages(), file);
        if (!QFileInfo(file).isFile())
            return;
        // A false result is turned into an exception, so that it reaches the RunGuarded call
        // around the button's click.
        if (!SendFileByMail(file))
            throw Exception(ProjectResourceString::MSG_ERR_SENDMAIL.Text());
    }

    // Searches on from the last hit when the same text is asked for again, otherwise starts
    // afresh. Returns false after telling the clerk that nothing further was found.
    bool FindText(const QString& text)
    {
        // This must be worked out before FFindText is overwritten, or every search would look like
        // a repeat. Looking for "abc" first gives again = false and passes true; asking for "abc"
        // once more while a found page is set passes false.
        const bool again = text == FFindText && FPreview->FoundPage() >= 0;
        FFindText = text;
        if (FPreview->FindText(text, !again))
            return true;
        MessageDlg(DocumentPreviewText::TEXT_NOT_FOUND.Text().arg(text), TMsgDlgType::mtInformation, mbOK);
        return false;
    }

    // Kept for the whole life of the window, even while the pages of a file are shown.
    std::unique_ptr<TfrxReport> FReport;
    // Null until a report file is opened. Nothing sets it back to null, so after the first opened
    // file the document's own pages do not return in this window.
    std::unique_ptr<TfrxPreparedPages> FFilePages;
    QString FFindText;
    TDocumentPreviewOptions FOptions;
    std::unique_ptr<TPreviewButtonBar> FButtons;
    QWidget* FBar = nullptr;
    TfrxPreview* FPreview = nullptr;
    TNvFormReport* FPrinter = nullptr;
};

} // namespace

// Takes effect in windows already open too, because the click handlers fetch the asker at each
// click.
void SetDocumentPreviewPdfFileAsker(std::function<QString()> asker)
{
    PdfAsker() = std::move(asker);
}

void SetDocumentPreviewReportFileAsker(std::function<QString(bool forSave)> asker)
{
    ReportFileAsker() = std::move(asker);
}

void SetDocumentPreviewFindTextAsker(std::function<QString(const QString& last)> asker)
{
    FindTextAsker() = std::move(asker);
}

// The default options allow printing and saving and have no callbacks. The returned pointer is
// valid only until the window is closed, as it deletes itself then.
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
    // Called on the finished object, where virtual calls reach the overrides of
    // TfrmDocumentPreview; from the base constructor they would not.
    window->AfterConstruction();
    window->show();
    return window;
}

// The parent owns the bar widget; this class has no destructor that deletes it, and FBar must not
// be used once the parent is gone.
TPreviewButtonBar::TPreviewButtonBar(QWidget* parent) : FBar(new QWidget(parent))
{
    FBar->setObjectName(QStringLiteral("PriviewToolBar"));
    auto* rows = new QVBoxLayout(FBar);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(0);
    FFirstRow = new QHBoxLayout;
    FSecondRow = new QHBoxLayout;
    // This stretch stays last in the second row: Fit inserts its buttons in front of it, which
    // keeps them to the left.
    FSecondRow->addStretch(1);
    rows->addLayout(FFirstRow);
    rows->addLayout(FSecondRow);
    // Without this and the Ignored width policy below, the buttons' total width would become a
    // minimum for the window, and it could never get narrow enough for Fit to choose a tighter
    // arrangement.
    rows->setSizeConstraint(QLayout::SetNoConstraint);
    FBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QToolButton* TPreviewButtonBar::AddButton(const char* name, const QString& text, const char* icon,
                                          QStyle::StandardPixmap fallback)
{
    auto* b = new QToolButton(FBar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setToolTip(QString(text).remove(QLatin1Char('&')));
    FFirstRow->addWidget(b);
    // Buttons added after AddStretch are left out of FCommands, so Fit changes their style but not
    // their place.
    if (!FTrailing)
        FCommands << b;
    return b;
}

void TPreviewButtonBar::AddWidget(QWidget* widget)
{
    widget->setParent(FBar);
    FFirstRow->addWidget(widget);
}

void TPreviewButtonBar::AddStretch()
{
    FFirstRow->addStretch(1);
    FTrailing = true;
}

// Tries the arrangements from the roomiest to the tightest and keeps the first whose size hint is
// within width. Calling it again is harmless, since each try lays out all commands anew.
void TPreviewButtonBar::Fit(int width)
{
    const QList<QToolButton*> all = FBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    const auto arrange = [&](int rows, Qt::ToolButtonStyle style) {
        // With the preview's 13 commands, one row takes all 13; two rows take (13 + 1) / 2 = 7 and
        // the remaining 6.
        const int first = rows == 1 ? int(FCommands.size()) : int(FCommands.size() + 1) / 2;
        // A button may be in either row from an earlier try; removing it from a layout that does
        // not hold it does nothing.
        for (QToolButton* b : FCommands) {
            FFirstRow->removeWidget(b);
            FSecondRow->removeWidget(b);
        }
        // Positions count from 0 in each row, so commands stand ahead of the stretch and whatever
        // follows it. With 7 in the first row, command 7 gets position 0 of the second.
        for (int i = 0; i < int(FCommands.size()); ++i) {
            if (i < first)
                FFirstRow->insertWidget(i, FCommands[i]);
            else
                FSecondRow->insertWidget(i - first, FCommands[i]);
        }
        for (QToolButton* b : all)
            b->setToolButtonStyle(style);
        // Layouts cache their size hint; it has to be dropped for the new rows and style to be
        // measured.
        FBar->layout()->invalidate();
        return FBar->layout()->sizeHint().width() <= width;
    };
    const struct {
        int Rows;
        Qt::ToolButtonStyle Style;
    } tries[] = {{1, Qt::ToolButtonTextBesideIcon}, {2, Qt::ToolButtonTextBesideIcon}, {2, Qt::ToolButtonTextUnderIcon}};
    bool fitted = false;
    for (const auto& t : tries)
        if ((fitted = arrange(t.Rows, t.Style)))
            break;
    // Icons alone are the last resort, so the result of this try is not looked at.
    if (!fitted)
        arrange(2, Qt::ToolButtonIconOnly);
    // A caption changed by the language file is the tool tip too.
    for (QToolButton* b : all)
        b->setToolTip(b->text().remove(QLatin1Char('&')));
    // One or two rows differ in height, so the surrounding layout has to ask for the bar's size
    // again.
    FBar->updateGeometry();
}
