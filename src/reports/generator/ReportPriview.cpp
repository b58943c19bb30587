/*
 * Shows a report in a window where it can be printed, exported, mailed, searched, re-sorted or
 * edited, and prints one without a window. The constructor makes the controls, Build sets up a
 * generator on the window's report, and a separate ShowReport prepares the pages. A new sort,
 * format or table choice replaces the kept definition XML and goes through RebuildReport, while a
 * posted refresh prepares again on the same generator. Events are handled while pages are made, so
 * FReportIdle and FPreparing keep commands out of a running preparation. An opened report file
 * stands in for the report's own pages until the next preparation.
 */
#include "reports/generator/ReportPriview.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportPreview.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/designer/NvReportSaveForm.h"
#include "reports/designer/ReportTablePropertyForm.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"
#include "reports/generator/EditPreparedPageForm.h"
#include "reports/generator/NvModifyFr3ReportForm.h"
#include "rtl/ResString.h"
#include "ui/ShowPage.h"
#include "ui/DocumentPreview.h"
#include "fb/IBDatabase.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/FileDialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace ReportPriviewText {
// A text added here has to be entered in ReportPriviewTexts below too, as that group is what names
// the texts for translation. A %1 or %2 is filled with arg() where the text is used, so a
// translation has to keep these marks.
constinit TResString PDF_FILTER{"RPTPREVIEW_PDF_FILTER", "PDF files (*.pdf)"};
constinit TResString XLSX_FILTER{"RPTPREVIEW_XLSX_FILTER", "Excel workbooks (*.xlsx)"};
constinit TResString CSV_FILTER{"RPTPREVIEW_CSV_FILTER", "CSV files (*.csv)"};
constinit TResString HTML_FILTER{"RPTPREVIEW_HTML_FILTER", "HTML files (*.html)"};
constinit TResString TEXT_FILTER{"RPTPREVIEW_TEXT_FILTER", "Text files (*.txt)"};
constinit TResString XML_FILTER{"RPTPREVIEW_XML_FILTER", "XML spreadsheets (*.xml)"};
constinit TResString RTF_FILTER{"RPTPREVIEW_RTF_FILTER", "RTF documents (*.rtf)"};
constinit TResString BMP_FILTER{"RPTPREVIEW_BMP_FILTER", "BMP pictures (*.bmp)"};
constinit TResString JPEG_FILTER{"RPTPREVIEW_JPEG_FILTER", "JPEG pictures (*.jpg)"};
constinit TResString TIFF_FILTER{"RPTPREVIEW_TIFF_FILTER", "TIFF pictures (*.tif)"};
constinit TResString ODS_FILTER{"RPTPREVIEW_ODS_FILTER", "OpenDocument spreadsheets (*.ods)"};
constinit TResString ODT_FILTER{"RPTPREVIEW_ODT_FILTER", "OpenDocument texts (*.odt)"};
constinit TResString PREPARING{"RPTPREVIEW_PREPARING", "Preparing page %1 ..."};
constinit TResString CANCELLED{"RPTPREVIEW_CANCELLED", "The report was cancelled."};
constinit TResString FP3_ITEM{"RPTPREVIEW_FP3_ITEM", "Report file (fp3)..."};
constinit TResString FP3_FILTER{"RPTPREVIEW_FP3_FILTER", "Report files (*.fp3)"};
constinit TResString SAVE_LAYOUT_ASK{"RPTPREVIEW_SAVE_LAYOUT_ASK", "KESTROVA will save this Layout, do you want to continue ?"};
constinit TResString LAYOUT_SAVED{"RPTPREVIEW_LAYOUT_SAVED", "Layout saved"};
constinit TResString RESET_LAYOUT_ASK{"RPTPREVIEW_RESET_LAYOUT_ASK", "KESTROVA will restore the Default Layout, do you want to continue ?"};
constinit TResString NO_REPORT_CLASS{"RPTPREVIEW_NO_REPORT_CLASS", "The report %1 is not known to this program; its layout cannot be restored."};
constinit TResString FIND_TEXT{"RPTPREVIEW_FIND_TEXT", "Find Text"};
constinit TResString FIND_WHAT{"RPTPREVIEW_FIND_WHAT", "Text to find:"};
constinit TResString TEXT_NOT_FOUND{"RPTPREVIEW_TEXT_NOT_FOUND", "The text '%1' was not found further."};
constinit TResString LOAD_FAILED{"RPTPREVIEW_LOAD_FAILED", "Failed to Load Report. This report was not created using this KESTROVA version."};
constinit TResString NOT_A_REPORT_FILE{"RPTPREVIEW_NOT_A_REPORT_FILE",
                                       "The file %1 cannot be shown; the report was left as it was. %2"};

// The message tables translate these texts.
const TResStringGroup ReportPriviewTexts{&PDF_FILTER, &XLSX_FILTER, &CSV_FILTER, &HTML_FILTER, &TEXT_FILTER, &XML_FILTER, &RTF_FILTER,
                                         &BMP_FILTER, &JPEG_FILTER, &TIFF_FILTER, &ODS_FILTER, &ODT_FILTER, &PREPARING, &CANCELLED,
                                         &FP3_ITEM, &FP3_FILTER, &NOT_A_REPORT_FILE, &SAVE_LAYOUT_ASK, &LAYOUT_SAVED,
                                         &RESET_LAYOUT_ASK, &NO_REPORT_CLASS, &FIND_TEXT, &FIND_WHAT, &TEXT_NOT_FOUND, &LOAD_FAILED};
} // namespace ReportPriviewText

namespace {

// What tests may put in place of a dialog or the printer: one slot for each kind of function.
template <class F>
F& ReplaceableSlot()
{
    // The static belongs to one instantiation of the template, so the function type alone tells
    // the slots apart. A second hook with the signature QString(bool), for instance, would share
    // the slot of ReportFileAsker and overwrite it.
    static F slot;
    return slot;
}

// While the slot is empty, ExportAsked opens the file dialog. A function put here gets the export
// kind and returns the file name; an empty name counts as cancelled.
std::function<QString(TReportExportKind)>& ExportAsker()
{
    return ReplaceableSlot<std::function<QString(TReportExportKind)>>();
}

// The argument tells the direction: true when the Save menu asks for a name to write, false when
// the Open button asks for a file to read.
std::function<QString(bool)>& ReportFileAsker()
{
    return ReplaceableSlot<std::function<QString(bool)>>();
}

// The function is given the text searched for last, just as the input dialog proposes it, and an
// empty answer starts no search.
std::function<QString(const QString&)>& FindTextAsker()
{
    return ReplaceableSlot<std::function<QString(const QString&)>>();
}

std::function<void(TfrxPreparedPages&)>& PagePrinter()
{
    return ReplaceableSlot<std::function<void(TfrxPreparedPages&)>>();
}

// Both the window's Print command and TReportPrinterUnit end here, so one replaced printer
// function catches the output of either.
void PrintPages(TfrxPreparedPages& pages)
{
    if (PagePrinter()) {
        PagePrinter()(pages);
        return;
    }
    TNvFormReport printer;
    printer.Print(pages);
}

// The file name ending an export of each kind is proposed with.
QString ExportSuffix(TReportExportKind kind)
{
    // The switch has no default, which lets a compiler point out an export kind added to the
    // enumeration without an ending here. A value outside the list falls through to the empty
    // string, and the proposed name then has no ending.
    switch (kind) {
    case TReportExportKind::Pdf: return QStringLiteral(".pdf");
    case TReportExportKind::Xlsx: return QStringLiteral(".xlsx");
    case TReportExportKind::Csv: return QStringLiteral(".csv");
    case TReportExportKind::Html: return QStringLiteral(".html");
    case TReportExportKind::Text: return QStringLiteral(".txt");
    case TReportExportKind::Xml: return QStringLiteral(".xml");
    case TReportExportKind::Rtf: return QStringLiteral(".rtf");
    case TReportExportKind::Bmp: return QStringLiteral(".bmp");
    case TReportExportKind::Jpeg: return QStringLiteral(".jpg");
    case TReportExportKind::Tiff: return QStringLiteral(".tif");
    case TReportExportKind::Ods: return QStringLiteral(".ods");
    case TReportExportKind::Odt: return QStringLiteral(".odt");
    }
    return QString();
}

} // namespace

// ---------------------------------------------------------------- preview window

TfrmReportPriview::TfrmReportPriview(const QByteArray& definitionXml, TIBDatabase* database, TIBTransaction* transaction,
                                     QWidget* owner)
    : TAnchestorForm(owner), FDefinitionXml(definitionXml), FDatabase(database), FTransaction(transaction),
      FReport(std::make_unique<TfrxReport>())
{
    // The controls come first because Build hands FPreview to the generator. No page is made here:
    // whoever creates the window calls ShowReport once it is on the screen.
    CreateControls();
    Build();
}

// Database and transaction stay null in this mode, which makes Build bind the layout's queries to
// the database of GetIBDatabase. FLayoutMode is set before Build runs, since Build takes a
// different path for it.
TfrmReportPriview::TfrmReportPriview(const QString& layoutFileName, const QByteArray& layout, QWidget* owner)
    : TAnchestorForm(owner), FDatabase(nullptr), FTransaction(nullptr), FReport(std::make_unique<TfrxReport>()),
      FLayoutMode(true), FLayoutFileName(layoutFileName)
{
    CreateControls();
    // A designed layout has no definition: its parameters are its own report variables.
    FRightsMode = 2;
    // When a constructor throws, the destructor body of the class is not run, so the handler
    // repeats its two steps before passing the exception on. The preview is a child widget and
    // goes with the base class, after the members, and would otherwise outlive the pages it points
    // to.
    try {
        LoadLayout(layout);
        Build();
    } catch (...) {
        // The window is never shown: its preview lets go of the pages before they go.
        FPreview->SetPages(nullptr);
        // The generator holds a plain pointer to the report, so it is destroyed while the report
        // still exists.
        FGenerator.reset();
        throw;
    }
}

// The bytes win over the file name: FLayoutFileName is read from disk just when no bytes were
// given. With bytes present the name serves the caption alone.
void TfrmReportPriview::LoadLayout(const QByteArray& layout)
{
    if (layout.isEmpty()) {
        // A layout file that is not there shows an empty report.
        if (!FLayoutFileName.isEmpty() && QFileInfo::exists(FLayoutFileName))
            FReport->LoadFromFile(FLayoutFileName);
        return;
    }
    // A stored layout goes through a file of the report folder, which is gone again afterwards.
    const QString file = QStringLiteral("%1%2.fr3").arg(GetReportFolder(), QStringLiteral("ReportComp"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A file left by an earlier run is removed first, so that what is loaded below is what was
    // written here.
    QFile::remove(file);
    try {
        QFile out(file);
        // A short write counts as a failure like a file that cannot be opened: if 4096 bytes were
        // given and write returns 4000, the layout is refused rather than loaded cut off.
        if (!out.open(QIODevice::WriteOnly) || out.write(layout) != layout.size())
            throw EInOutError(out.errorString());
        // Closing writes out the buffered bytes before the report opens the same file by name.
        out.close();
        FReport->LoadFromFile(file);
    } catch (const std::exception&) {
        FLoadFailed = true;
        // The temporary file is removed on this path as well, because the throw below skips the
        // removal at the end. The caller sees the general load message and not the text of the
        // original error.
        QFile::remove(file);
        throw Exception(ReportPriviewText::LOAD_FAILED.Text());
    }
    QFile::remove(file);
}

// Runs once, from either constructor, before there is a generator. The handlers connected here
// therefore look at FGenerator when they are called and do not capture it, which also lets
// RebuildReport replace the generator without connecting anything again.
void TfrmReportPriview::CreateControls()
{
    setObjectName(QStringLiteral("frmReportPriview"));
    // The window frees itself when it is closed. Code that holds the pointer returned by one of
    // the Show functions must not use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(39);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The commands take a second row when the window is too narrow for one (Fit).
    FButtons = std::make_unique<TPreviewButtonBar>(this);
    QWidget* bar = FButtons->Widget();
    const auto button = [&](const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback) {
        return FButtons->AddButton(name, text, icon, fallback);
    };
    // The letter after each & is the button's Alt shortcut, and the buttons of this bar use
    // distinct ones: O, A, T, X, N, V, M, Z, E, S, D, B, P, Y, R, I, U, C and L. A new button that
    // repeats one makes that shortcut ambiguous, and Qt then clicks neither button.
    FModify = button("btnModify", QStringLiteral("M&odify"), "document-edit", QStyle::SP_FileDialogDetailedView);
    FAnalysis = button("Analysis", QStringLiteral("&Analysis"), "office-chart-bar", QStyle::SP_FileDialogContentsView);
    FPrint = button("btnPrint", QStringLiteral("Prin&t"), "document-print", QStyle::SP_DialogSaveButton);
    FExport = button("BtnExcel", QStringLiteral("E&xport"), "document-export", QStyle::SP_DialogSaveButton);
    FOpen = button("btnOpen", QStringLiteral("Ope&n"), "document-open", QStyle::SP_DialogOpenButton);
    FSave = button("btnSave", QStringLiteral("Sa&ve"), "document-save-as", QStyle::SP_DialogSaveButton);
    FEmail = button("btnEmail", QStringLiteral("E&mail"), "mail-send", QStyle::SP_ArrowRight);
    FMemorize = button("btnMemorize", QStringLiteral("Memori&ze"), "bookmark-new", QStyle::SP_DialogSaveButton);
    FRefresh = button("btnRefresh", QStringLiteral("R&efresh"), "view-refresh", QStyle::SP_BrowserReload);
    FDesigner = button("btnDesigner", QStringLiteral("De&signer"), "document-properties", QStyle::SP_FileDialogDetailedView);
    FFind = button("btnFind", QStringLiteral("Fin&d Text"), "edit-find", QStyle::SP_FileDialogContentsView);
    FTables = button("btnRelatedTables", QStringLiteral("Ta&bles"), "view-list-details", QStyle::SP_FileDialogListView);
    FEditPage = button("btnEditPage", QStringLiteral("Edit &Page"), "document-edit", QStyle::SP_FileDialogDetailedView);
    FSaveLayout = button("btnSaveLayout", QStringLiteral("Save La&yout"), "document-save", QStyle::SP_DialogSaveButton);
    FResetLayout = button("btnResetLayout", QStringLiteral("&Reset Layout"), "edit-undo", QStyle::SP_DialogResetButton);
    // Shown for the report classes that offer them (SetupPreview).
    FSaveLayout->hide();
    FResetLayout->hide();
    auto* zoomIn = button("btnZoomIn", QStringLiteral("Zoom &In"), "zoom-in", QStyle::SP_ArrowUp);
    auto* zoomOut = button("btnZoomOut", QStringLiteral("Zoom O&ut"), "zoom-out", QStyle::SP_ArrowDown);
    FCancel = button("btnCancel", QStringLiteral("&Cancel"), "process-stop", QStyle::SP_BrowserStop);
    // Cancel has the opposite state of the other commands: SetButtonEnabled turns it on while
    // pages are being made and off again afterwards.
    FCancel->setEnabled(false);
    FStatus = new QLabel(bar);
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    FButtons->AddWidget(FStatus);
    FButtons->AddStretch();
    auto* closeButton = button("btnClose", QStringLiteral("C&lose"), "window-close", QStyle::SP_DialogCloseButton);
    auto* menu = new QMenu(FExport);
    menu->setObjectName(QStringLiteral("ExportPopup"));
    QAction* pdf = menu->addAction(QStringLiteral("PDF..."), this, [this] { ExportAsked(TReportExportKind::Pdf); });
    QAction* xlsx = menu->addAction(QStringLiteral("Excel (XLSX)..."), this, [this] { ExportAsked(TReportExportKind::Xlsx); });
    QAction* csv = menu->addAction(QStringLiteral("CSV..."), this, [this] { ExportAsked(TReportExportKind::Csv); });
    QAction* html = menu->addAction(QStringLiteral("HTML..."), this, [this] { ExportAsked(TReportExportKind::Html); });
    QAction* text = menu->addAction(QStringLiteral("Text (TXT)..."), this, [this] { ExportAsked(TReportExportKind::Text); });
    QAction* xml = menu->addAction(QStringLiteral("XML (Excel 2003)..."), this, [this] { ExportAsked(TReportExportKind::Xml); });
    QAction* rtf = menu->addAction(QStringLiteral("RTF..."), this, [this] { ExportAsked(TReportExportKind::Rtf); });
    QAction* bmp = menu->addAction(QStringLiteral("BMP..."), this, [this] { ExportAsked(TReportExportKind::Bmp); });
    QAction* jpeg = menu->addAction(QStringLiteral("JPEG..."), this, [this] { ExportAsked(TReportExportKind::Jpeg); });
    QAction* tiff = menu->addAction(QStringLiteral("TIFF..."), this, [this] { ExportAsked(TReportExportKind::Tiff); });
    QAction* ods = menu->addAction(QStringLiteral("ODS (OpenDocument)..."), this, [this] { ExportAsked(TReportExportKind::Ods); });
    QAction* odt = menu->addAction(QStringLiteral("ODT (OpenDocument)..."), this, [this] { ExportAsked(TReportExportKind::Odt); });
    // Save offers the prepared report itself first, then the same exports.
    auto* saveMenu = new QMenu(FSave);
    saveMenu->setObjectName(QStringLiteral("SavePopup"));
    // The true asks for a name to write. The title of the window is proposed as the name, and an
    // empty answer leaves without saving.
    QAction* fp3 = saveMenu->addAction(ReportPriviewText::FP3_ITEM.Text(), this, [this] {
        const QString f = ReportFileAsker() ? ReportFileAsker()(true)
                                            : AskSaveFileName(this, QString(), windowTitle() + QStringLiteral(".fp3"),
                                                              ReportPriviewText::FP3_FILTER.Text());
        if (!f.isEmpty())
            RunGuarded([&] { SaveReportFile(f); });
    });
    fp3->setObjectName(QStringLiteral("mnSaveReportFile"));
    saveMenu->addSeparator();
    // These are the same action objects as in the Export menu, which owns them; addActions does
    // not take them over. A text or state changed on one shows in both menus, and the Export menu
    // must live as long as this one.
    saveMenu->addActions({pdf, xlsx, csv, html, text, xml, rtf, bmp, jpeg, tiff, ods, odt});
    FSave->setMenu(saveMenu);
    FSave->setPopupMode(QToolButton::InstantPopup);
    FExport->setMenu(menu);
    FExport->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(bar);
    FPreview = new TfrxPreview(this);
    FPreview->setObjectName(QStringLiteral("ReportPriview"));
    // The preview works on pages it does not own, so every place that frees or swaps pages has to
    // point it elsewhere first.
    FPreview->SetPages(&FReport->PreparedPages());
    layout->addWidget(FPreview, 1);
    // The pages of an opened file are only read: their marks belong to no report of this window.
    FPreview->OnPreviewClick = [this](const TfrxPreviewMouse& m) {
        // A negative page or item means the click hit no item. Both state flags are tested because
        // closeEvent can set FReportIdle to true while a preparation is still running.
        if (m.Page < 0 || m.Item < 0 || !FReportIdle || FPreparing || ShowingFile())
            return false;
        // The item is copied, not referenced: a click that changes the sort prepares the report
        // again, and the page holding the original is gone before the handler returns. The const
        // access reads the page without asking for a writable one.
        const TfrxPreparedItem item = std::as_const(FReport->PreparedPages()).Page(m.Page).Items[size_t(m.Item)];
        bool acted = false;
        RunGuarded([&] { acted = ItemClicked(item); });
        return acted;
    };
    FPreview->OnPreviewDblClick = [this](const TfrxPreviewMouse& m) {
        if (m.Page < 0 || m.Item < 0 || !FReportIdle || FPreparing || ShowingFile())
            return false;
        // Copied for the same reason as in the click handler, as a double click may sort the
        // report anew.
        const TfrxPreparedItem item = std::as_const(FReport->PreparedPages()).Page(m.Page).Items[size_t(m.Item)];
        bool acted = false;
        RunGuarded([&] { acted = ItemDoubleClicked(item); });
        return acted;
    };
    // Translates the cursor numbers given by the preview into Qt shapes. Number 214 gives the
    // pointing hand, 216 the vertical size cursor, and a number without a case, such as 0, the
    // plain arrow.
    FPreview->CursorFor = [](int id) {
        switch (id) {
        case 213:
        case 214: return QCursor(Qt::PointingHandCursor);
        case 215:
        case 216: return QCursor(Qt::SizeVerCursor);
        case -14: return QCursor(Qt::SplitHCursor); // the width mark behind a column title
        default: return QCursor(Qt::ArrowCursor);
        }
    };
    connect(FModify, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            // A designed layout has only its parameters to change (one without any is made
            // again at once); a generated report its format.
            if (FRightsMode != 2)
                OpenFormatDesigner(1);
            else if (TfrmModifyDesignedReport::HasParameters(*FReport))
                ModifyDesignedReport();
            else
                ShowReport();
        });
    });
    // Analysis opens the same designer as Modify and differs from it in the opening mode alone.
    connect(FAnalysis, &QToolButton::clicked, this, [this] { RunGuarded([this] { OpenFormatDesigner(6); }); });
    connect(FMemorize, &QToolButton::clicked, this, [this] { RunGuarded([this] { MemorizeReport(); }); });
    connect(FTables, &QToolButton::clicked, this, [this] { RunGuarded([this] { OpenRelatedTables(); }); });
    connect(FPrint, &QToolButton::clicked, this, [this] { RunGuarded([this] { PrintReport(); }); });
    // The false asks for a file to read, and an empty answer leaves the window as it is.
    connect(FOpen, &QToolButton::clicked, this, [this] {
        const QString f = ReportFileAsker() ? ReportFileAsker()(false)
                                            : QFileDialog::getOpenFileName(this, QString(), QString(), ReportPriviewText::FP3_FILTER.Text());
        if (!f.isEmpty())
            RunGuarded([&] { OpenReportFile(f); });
    });
    connect(FEmail, &QToolButton::clicked, this, [this] { RunGuarded([this] { EmailReport(); }); });
    connect(FDesigner, &QToolButton::clicked, this, [this] { RunGuarded([this] { OpenDesigner(); }); });
    connect(FSaveLayout, &QToolButton::clicked, this, [this] { RunGuarded([this] { SaveLayout(); }); });
    connect(FResetLayout, &QToolButton::clicked, this, [this] { RunGuarded([this] { ResetLayout(); }); });
    // The last search text is proposed again, so pressing the button and accepting it goes on to
    // the next match: FindText sees the unchanged text and does not start over.
    connect(FFind, &QToolButton::clicked, this, [this] {
        const QString text = FindTextAsker() ? FindTextAsker()(FFindText)
                                             : QInputDialog::getText(this, ReportPriviewText::FIND_TEXT.Text(),
                                                                     ReportPriviewText::FIND_WHAT.Text(), QLineEdit::Normal, FFindText);
        if (!text.isEmpty())
            RunGuarded([&] { FindText(text); });
    });
    // The preview's own menu: the zoom.
    auto* zoomMenu = new QMenu(FPreview);
    zoomMenu->setObjectName(QStringLiteral("popRightMenu"));
    // The percentage is captured by value, so each action keeps its own number: the entry for 150
    // calls SetZoom(1.5) and is named Z150.
    for (const int percent : {200, 150, 100, 75, 50, 25, 10}) {
        QAction* a = zoomMenu->addAction(QStringLiteral("%1 %").arg(percent), FPreview, [this, percent] { FPreview->SetZoom(percent / 100.0); });
        a->setObjectName(QStringLiteral("Z%1").arg(percent));
    }
    const struct {
        const char* Name;
        const char* Text;
        TfrxZoomMode Mode;
    } modes[] = {{"PageWidth1", "Page Width", TfrxZoomMode::PageWidth},
                 {"WholePage1", "Whole Page", TfrxZoomMode::WholePage},
                 {"woPage1", "Two Page", TfrxZoomMode::ManyPages}};
    for (const auto& m : modes) {
        // The mode is copied out of the local table because the action runs long after this
        // method, and the table with it, is gone.
        const TfrxZoomMode mode = m.Mode;
        QAction* a = zoomMenu->addAction(QString::fromLatin1(m.Text), FPreview, [this, mode] { FPreview->SetZoomMode(mode); });
        a->setObjectName(QString::fromLatin1(m.Name));
    }
    zoomMenu->addSeparator();
    FEditPageItem = zoomMenu->addAction(QStringLiteral("Edit Page"), this, [this] { RunGuarded([this] { EditPreviewPage(); }); });
    FEditPageItem->setObjectName(QStringLiteral("mnEditPage"));
    connect(FEditPage, &QToolButton::clicked, this, [this] { RunGuarded([this] { EditPreviewPage(); }); });
    FPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the preview's own coordinates while a popup needs screen
    // coordinates, hence the mapping.
    connect(FPreview, &QWidget::customContextMenuRequested, zoomMenu,
            [this, zoomMenu](const QPoint& at) { zoomMenu->popup(FPreview->mapToGlobal(at)); });
    connect(FRefresh, &QToolButton::clicked, this, [this] { RunGuarded([this] { RebuildReport(); }); });
    connect(zoomIn, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomIn(); });
    connect(zoomOut, &QToolButton::clicked, FPreview, [this] { FPreview->ZoomOut(); });
    // Asks the running preparation to stop and does nothing else here. ShowReport is still on the
    // stack and tidies up when the abort reaches it.
    connect(FCancel, &QToolButton::clicked, this, [this] {
        if (!FReportIdle)
            FReport->Cancel();
    });
    connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
    // The Cancel button is answered while the pages are made.
    FReport->OnProgress = [this](int page) {
        FStatus->setText(ReportPriviewText::PREPARING.Text().arg(page + 1));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    resize(1000, 700);
}

// Runs after the base class has handled the event, and gives the button bar the new width so that
// it can choose between one row and two.
void TfrmReportPriview::resizeEvent(QResizeEvent* event)
{
    TAnchestorForm::resizeEvent(event);
    FButtons->Fit(width());
}

// The order matters: the preview, a child widget, is destroyed by the base class after the
// members, so it drops the pages now. The generator goes next, while the report it points to still
// exists.
TfrmReportPriview::~TfrmReportPriview()
{
    FPreview->SetPages(nullptr);
    FGenerator.reset();
}

// Sets up a fresh generator on the existing report, for the constructors and for RebuildReport. It
// prepares no pages. In layout mode it stops after binding the database, since there is no
// definition to load and no bands to generate.
void TfrmReportPriview::Build()
{
    FGenerator = std::make_unique<TNvReportGenerator>();
    FGenerator->Database = FDatabase;
    FGenerator->Transaction = FTransaction;
    FGenerator->Report = FReport.get();
    if (FLayoutMode) {
        // The generator posts its refresh message to this handle after a column drag or a sort,
        // and WndProc answers it.
        FGenerator->OwnerWindow = Handle();
        // The layout's own statements query the company that is open now, with the functions of
        // the generated reports at hand.
        FGenerator->RegisterScriptFunctions();
        // FDatabase is null for a window opened on a layout, so the database open at this moment
        // is taken.
        BindReportDatabase(*FReport, FDatabase ? FDatabase : GetIBDatabase(), FTransaction);
        UpdateCaption();
        return;
    }
    // The generator parses its own document from the XML. Whatever BuildReport adds there does not
    // reach FDefinitionXml, which is what the next rebuild reads.
    FGenerator->DefinitionDoc.LoadFromXml(FDefinitionXml);
    FGenerator->OwnerWindow = Handle();
    // Every build starts from the definition as it was opened (with the user's sort): the build
    // completes its copy, and completing a completed one again would add its filter line twice.
    FGenerator->BuildReport();
    // The red highlight under the mouse and the column-width drag are the generator's.
    FGenerator->AttachPreview(FPreview);
    UpdateCaption();
}

// Takes the first title that is not empty: the generator's, then the report's name, then the
// layout's file name without its last ending, so "stock.2.fr3" gives "stock.2". When all are empty
// the caption stays unchanged. SetupPreview may put the class's title over it later.
void TfrmReportPriview::UpdateCaption()
{
    SetRelationID(QStringLiteral("-"));
    const QString title = FGenerator && !FLayoutMode ? FGenerator->GetReportTitle() : QString();
    if (!title.isEmpty())
        SetCaption(title);
    else if (!FReport->ReportName().isEmpty())
        SetCaption(FReport->ReportName());
    else if (!FLayoutFileName.isEmpty())
        SetCaption(QFileInfo(FLayoutFileName).completeBaseName());
}

// Combines the state of the window with what the report class allows: a command is on when the
// window is idle and its flag is set. With enabled false all commands go off and Cancel comes on.
// ShowReport calls it with false at the start and with true on each way out.
void TfrmReportPriview::SetButtonEnabled(bool enabled)
{
    FModify->setEnabled(enabled && FCanModify);
    FAnalysis->setEnabled(enabled && FCanAnalyse);
    FPrint->setEnabled(enabled && FCanPrint);
    FExport->setEnabled(enabled && FCanExport);
    FOpen->setEnabled(enabled && FCanOpen);
    FSave->setEnabled(enabled && FCanSave);
    FEmail->setEnabled(enabled);
    // The designer follows the right to modify, and a layout has no definition for it to open.
    FDesigner->setEnabled(enabled && FCanModify && !FLayoutMode);
    FFind->setEnabled(enabled && FCanFind);
    FSaveLayout->setEnabled(enabled);
    FResetLayout->setEnabled(enabled);
    FMemorize->setEnabled(enabled && FCanMemorize);
    FRefresh->setEnabled(enabled && FCanRefresh);
    FTables->setEnabled(enabled && FCanEditTables);
    FEditPage->setEnabled(enabled && MayEditPages());
    if (FEditPageItem)
        FEditPageItem->setEnabled(enabled && MayEditPages());
    FCancel->setEnabled(!enabled);
}

// Copies the permissions of the report class into the window and keeps no reference to the report.
// It is called after construction and before ShowReport, so that the first preparation ends with
// the right buttons enabled.
void TfrmReportPriview::SetupPreview(const TNvxReport& report)
{
    SetPageName(report.ClassName());
    FCanModify = report.CanModify;
    FCanPrint = report.CanPrint;
    FCanExport = report.CanExport;
    FCanOpen = report.CanOpen;
    FCanSave = report.CanSave;
    FCanFind = report.CanFind;
    FSaveLayout->setVisible(report.ShowSaveLayout);
    FResetLayout->setVisible(report.ShowResetLayout);
    FCanMemorize = report.CanMemorize;
    FCanRefresh = report.CanRefresh;
    FCanEditTables = report.CanEditTables;
    FCanAnalyse = report.CanAnalyse;
    FRightsMode = report.RightsMode;
    // Stands after the copying above, as the flags of the class would otherwise switch these
    // commands on again for a layout.
    if (FLayoutMode) {
        // A designed layout has no definition to format, analyse, memorize or keep as a layout.
        FRightsMode = 2;
        FCanAnalyse = FCanMemorize = FCanEditTables = false;
        FSaveLayout->hide();
        FResetLayout->hide();
    }
    FMemorizedReportID = report.MemorizedReportID;
    FColumnsChangeable = report.ColumnsChangeable;
    // Applied once the flags are complete. A window in the middle of a preparation keeps its
    // commands off, and ShowReport turns them on at its end using the new flags.
    SetButtonEnabled(FReportIdle && !FPreparing);
    // A class may come without a title function, which is why the pointer is tested before the
    // call. An empty title leaves the caption chosen by UpdateCaption.
    const QString title = report.ClassRef().GetReportTitle ? report.ClassRef().GetReportTitle() : QString();
    if (!title.isEmpty())
        SetCaption(title);
}

TfrmNvReportFormats* TfrmReportPriview::FormatDesigner() const
{
    return FFormatDesigner;
}

TfrmRelatedTables* TfrmReportPriview::TablesForm() const
{
    return FTablesForm;
}

// Shows the format designer on the generator's definition and returns its modal result, or
// mrCancel when the window is busy or closing. The edited definition is not read here: OK sends
// WM_REPORT_REBUILD to the handle given as the tag, and WndProc takes the copy and rebuilds.
int TfrmReportPriview::OpenFormatDesigner(int openingMode)
{
    if (!FGenerator || !FReportIdle || FPreparing || Closing())
        return mrCancel;
    auto* designer = new TfrmNvReportFormats(this, false, FGenerator->DefinitionDoc);
    // Set before ShowModal, because the rebuild message can arrive during the modal loop and
    // WndProc finds the dialog through this member.
    FFormatDesigner = designer;
    designer->SetOpeningMode(openingMode);
    designer->SetRightsMode(FRightsMode);
    designer->SetMemorizedReportID(FMemorizedReportID);
    if (!FColumnsChangeable)
        designer->EnableColumnChoice(false);
    designer->SetTag(Handle());
    int result = mrCancel;
    try {
        THourGlass wait;
        designer->AfterConstructionOrRaise();
        // The wait cursor covers the construction only and is taken back before the user gets the
        // dialog.
        wait.Restore();
        result = designer->ShowModal();
    } catch (...) {
        delete designer;
        throw;
    }
    // After OK the copy is taken when the rebuild message arrives; otherwise it goes now, and so
    // does a designer whose copy was taken while its modal loop still ran.
    if (result != mrOk || FFormatDesigner != designer)
        delete designer;
    return result;
}

// The value -2 means the level has not been asked for yet; the answer is then kept for the life of
// the window. Levels 0 and 1 may edit pages, while 2 and above may not.
bool TfrmReportPriview::MayEditPages() const
{
    if (FUserLevel == -2)
        FUserLevel = GetCurrentUserLevel();
    // -1: no company is open, so no user is signed in.
    return FUserLevel >= 0 && FUserLevel < 2;
}

// Edits the page now in view, be it from the report or from an opened file. The dialog gets the
// prepared page and not the definition, so a change to one of the report's own pages lasts until
// the pages are made again.
int TfrmReportPriview::EditPreviewPage()
{
    if (!MayEditPages() || !FReportIdle || FPreparing || Closing())
        return mrCancel;
    TfrxPreparedPages& pages = ShownPages();
    const int index = FPreview->PageIndex();
    // The index may be out of range, for example when there are no pages at all, and Page must not
    // be called with it then.
    if (index < 0 || index >= pages.Count())
        return mrCancel;
    // A title or value shown red under the mouse is edited in its own colour.
    if (FGenerator && !ShowingFile())
        FGenerator->PreviewMouseOver(-1, -1);
    TfrmEditPreparedPage dialog(this, &pages.Page(index));
    const int result = dialog.ShowModal();
    if (result == mrOk)
        FPreview->Refresh();
    return result;
}

// The dialog works on the report object itself, so after OK it is enough to prepare the pages
// again with the same generator. Without parameters there is nothing to ask and mrCancel is
// returned.
int TfrmReportPriview::ModifyDesignedReport()
{
    if (!FReportIdle || FPreparing || Closing() || !TfrmModifyDesignedReport::HasParameters(*FReport))
        return mrCancel;
    TfrmModifyDesignedReport dialog(this, FReport.get());
    const int result = dialog.ShowModal();
    if (result == mrOk)
        ShowReport();
    return result;
}

// The same protocol as OpenFormatDesigner, with the tables form kept in FTablesForm. WndProc
// recognises its message by an LParam of 1.
int TfrmReportPriview::OpenRelatedTables()
{
    if (!FGenerator || !FReportIdle || FPreparing || Closing())
        return mrCancel;
    TfrmRelatedTables* tables = TfrmRelatedTables::CreateOnDefinition(this, FGenerator->DefinitionDoc);
    FTablesForm = tables;
    tables->SetTag(Handle());
    const int result = tables->ShowModal();
    // As with the format designer: freed here unless its copy is still to be taken.
    if (result != mrOk || FTablesForm != tables)
        delete tables;
    return result;
}

// Returns what the store gives back, or -1 when there is no generator, the window is closing or
// the user cancels.
int TfrmReportPriview::MemorizeReport()
{
    if (!FGenerator || Closing())
        return -1;
    std::unique_ptr<TfrmNvReportSave> dialog;
    {
        // The block ends the wait cursor before the dialog is shown below.
        THourGlass wait;
        dialog.reset(CreateForm<TfrmNvReportSave>(this));
    }
    const QString title = FGenerator->GetReportTitle();
    dialog->SetReportName(title);
    dialog->SetReportTitle(title);
    dialog->SetReportType(0);
    if (dialog->ShowModal() != mrOk)
        return -1;
    TNvReportMemorized store(*dialog->Database(), dialog->UserID(), true);
    // The chosen name is set as the title before the definition is cloned, so that the stored copy
    // carries it. The open window's generator keeps the new title too.
    FGenerator->SetReportTitle(dialog->ReportName());
    TReportDefinition copy = FGenerator->DefinitionDoc.Clone();
    // The catalog of offered columns is made again whenever the report is built.
    copy.Root().Child("BODYCOLUMNS").List("COLUMN").Clear();
    return store.Memorize(copy, dialog->ReportID(), dialog->ReportName(), dialog->ReportTitle());
}

void TfrmReportPriview::WndProc(const TMessageEvent& message)
{
    // The generator made its bands again (a column dragged wider, a sort from the report's
    // script): the pages are made anew once the window is idle.
    if (message.Msg == WM_REPORT_REFRESH) {
        // The generator posts this message instead of calling the window, so its own method has
        // returned by the time the pages are made again. The bands are already up to date, hence
        // ShowReport and not RebuildReport.
        if (FGenerator && FReportIdle && !FPreparing && !Closing())
            RunGuarded([this] { ShowReport(); });
        return;
    }
    if (message.Msg == WM_REPORT_PROGRESS)
        return;
    if (message.Msg != WM_REPORT_REBUILD) {
        TAnchestorForm::WndProc(message);
        return;
    }
    // OK posts this message before the dialog's modal loop has returned, so it may arrive while
    // that loop still runs: the dialog is then freed by the call that showed it, once ShowModal
    // is done with it, never from here under its running loop.
    QByteArray xml;
    // LParam tells the sender: 0 the format designer, 1 the related tables. The definition is
    // turned into bytes first, because the form may be freed afterwards. A message whose form is
    // no longer known leaves xml empty.
    if (message.LParam == 0 && FFormatDesigner) {
        xml = FFormatDesigner->ReportDoc().ToXml();
        if (!FFormatDesigner->InModalLoop())
            FFormatDesigner->deleteLater();
    } else if (message.LParam == 1 && FTablesForm) {
        xml = FTablesForm->ReportDoc().ToXml();
        if (!FTablesForm->InModalLoop())
            FTablesForm->deleteLater();
    }
    // Clearing the members marks the copy as taken. OpenFormatDesigner and OpenRelatedTables
    // compare them with their own pointer after ShowModal and then delete the form themselves.
    FFormatDesigner = nullptr;
    FTablesForm = nullptr;
    if (xml.isEmpty())
        return;
    // The edited definition becomes the starting point for this rebuild and for later ones,
    // including the sorts made by SortByColumn.
    FDefinitionXml = xml;
    RebuildReport();
}

// Prepares the pages with the present generator and shows them. FReportIdle is false and
// FPreparing true while it runs, and each way out passes through ended. A cancelled preparation
// returns normally with its text in FLastError; other exceptions are thrown on to the caller.
void TfrmReportPriview::ShowReport()
{
    // An opened file is dropped first, so that the preview is back on the report's pages before
    // they are made anew.
    ShowOwnPages();
    FReportIdle = false;
    FLastError.clear();
    SetButtonEnabled(false);
    FPreparing = true;
    const auto ended = [this] {
        FPreparing = false;
        FReportIdle = true;
        SetButtonEnabled(true);
        FPreview->Refresh();
        // A close asked for during the preparation is carried out now. It is queued and not called
        // directly, because closing frees the window and this method is still running on it.
        if (FCloseWhenPrepared) {
            FCloseWhenPrepared = false;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    };
    try {
        FGenerator->ShowReport();
        FStatus->clear();
    } catch (const EAbort&) {
        // Stands before the handler for Exception because handlers are tried in order and the
        // general one would treat a cancel as a failure and throw it on.
        FStatus->setText(ReportPriviewText::CANCELLED.Text());
        FLastError = ReportPriviewText::CANCELLED.Text();
    } catch (const Exception& e) {
        FStatus->clear();
        FLastError = e.Message();
        // The state is put back before the exception leaves, so the window can be used again, or
        // closed, while the error is being handled.
        ended();
        throw;
    } catch (...) {
        ended();
        throw;
    }
    ended();
}

// Makes a new generator from FDefinitionXml and prepares the pages again. A call during a
// preparation does nothing, since the generator it would destroy is the one at work.
void TfrmReportPriview::RebuildReport()
{
    if (!FReportIdle || FPreparing)
        return;
    if (FLayoutMode) {
        // A designed layout is prepared again from its own statements.
        ShowReport();
        return;
    }
    // The preview lets go before the file pages and the generator are freed. The report object
    // stays the same through the rebuild, so its pages can be given back to the preview once Build
    // is done.
    FPreview->SetPages(nullptr);
    FFilePages.reset();
    FGenerator.reset();
    Build();
    FPreview->SetPages(&FReport->PreparedPages());
    ShowReport();
}

// Writes the sort into the kept XML and rebuilds from it. The name is compared without regard to
// case: with AMOUNT sorted ascending, "amount" turns the order to descending, while "NAME" starts
// a new sort in ascending order.
void TfrmReportPriview::SortByColumn(const QString& aliasName)
{
    TReportDefinition def = TReportDefinition::FromXml(FDefinitionXml);
    const TRptNode uc = def.Root().Child("USEDCOLUMNS");
    if (uc.Text("SORTALIASNAME").compare(aliasName, Qt::CaseInsensitive) == 0) {
        uc.SetFlag("SORTASCENDING", !uc.Flag("SORTASCENDING"));
    } else {
        uc.SetText("SORTALIASNAME", aliasName);
        uc.SetFlag("SORTASCENDING", true);
    }
    FDefinitionXml = def.ToXml();
    RebuildReport();
}

bool TfrmReportPriview::ItemClicked(const TfrxPreparedItem& item)
{
    // The arrow beside the sorted column's title clears the sort (its tag is empty).
    if (!FGenerator || item.Style->Cursor != NvReportGeneratorDetail::CursorDeleteSort)
        return false;
    // The empty tag differs from the name of the sorted column, so SortByColumn stores an empty
    // column name and sets the order back to ascending.
    SortByColumn(item.TagStr);
    return true;
}

// A sort title whose name is not among the used columns, like any other item, is passed to
// DrillMemo, and its answer becomes the result.
bool TfrmReportPriview::ItemDoubleClicked(const TfrxPreparedItem& item)
{
    if (!FGenerator)
        return false;
    // A column title carries its column's name: a double click sorts by it, again the other way.
    if (item.Style->Cursor == NvReportGeneratorDetail::CursorSort && !item.TagStr.isEmpty()
        && FGenerator->UsedColumnNames.contains(item.TagStr, Qt::CaseInsensitive)) {
        SortByColumn(item.TagStr);
        return true;
    }
    return FGenerator->DrillMemo(item.TagStr);
}

// Writes the pages now in view, whether the report's own or those of an opened file, without
// asking for a name. EmailReport uses it directly, and the menu commands come through ExportAsked.
void TfrmReportPriview::ExportTo(TReportExportKind kind, const QString& fileName)
{
    // A title or value shown red under the mouse is written in its own colour.
    if (FGenerator && !ShowingFile())
        FGenerator->PreviewMouseOver(-1, -1);
    const TfrxPreparedPages& pages = ShownPages();
    switch (kind) {
    case TReportExportKind::Pdf: {
        TfrxPdfExportOptions o;
        o.Title = windowTitle();
        frxExportToPdf(pages, fileName, o);
        break;
    }
    case TReportExportKind::Xlsx: {
        TfrxXlsxExportOptions o;
        // Numbers are read with the separators the report prints them with.
        const TRptNode root = FGenerator && !ShowingFile() ? FGenerator->Definition() : TRptNode();
        // Only the first character of the setting is used, and an empty one leaves the default of
        // the options. For an opened file root is an empty node, since the generator's definition
        // says nothing about how that file was printed.
        if (root && !root.Text("DECIMALSEPARATOR").isEmpty())
            o.DecimalSeparator = root.Text("DECIMALSEPARATOR").at(0);
        if (root && !root.Text("THOUSANDSEPARATOR").isEmpty())
            o.ThousandSeparator = root.Text("THOUSANDSEPARATOR").at(0);
        frxExportToXlsx(pages, fileName, o);
        break;
    }
    case TReportExportKind::Csv: frxExportToCsv(pages, fileName); break;
    case TReportExportKind::Html: frxExportToHtml(pages, fileName); break;
    case TReportExportKind::Text: frxExportToText(pages, fileName); break;
    case TReportExportKind::Xml:
    case TReportExportKind::Rtf:
    case TReportExportKind::Ods:
    case TReportExportKind::Odt: {
        // The four office formats share one set of options and split up again at the export call
        // below.
        TfrxOfficeExportOptions o;
        const TRptNode root = FGenerator && !ShowingFile() ? FGenerator->Definition() : TRptNode();
        if (root && !root.Text("DECIMALSEPARATOR").isEmpty())
            o.DecimalSeparator = root.Text("DECIMALSEPARATOR").at(0);
        if (root && !root.Text("THOUSANDSEPARATOR").isEmpty())
            o.ThousandSeparator = root.Text("THOUSANDSEPARATOR").at(0);
        if (kind == TReportExportKind::Ods) {
            // The spreadsheet shows the amounts as the report prints them.
            o.RightAlignedAsNumber = true;
            if (root) {
                // A negative number of places is raised to 0: a setting of -1 exports without
                // decimals, and 2 stays 2.
                o.DecimalPlaces = std::max(0, root.Integer("DECIMALPLACES"));
                o.NegativeInRed = root.Flag("NEGATIFPRINTINRED");
                o.DecimalOption = root.Integer("CENTOPTION");
                o.NegativeSign = root.Integer("NEGATIFNUMOPTION");
            }
        }
        if (kind == TReportExportKind::Xml)
            frxExportToXmlSpreadsheet(pages, fileName, o);
        else if (kind == TReportExportKind::Rtf)
            frxExportToRtf(pages, fileName, o);
        else if (kind == TReportExportKind::Ods)
            frxExportToOds(pages, fileName, o);
        else
            frxExportToOdt(pages, fileName, o);
        break;
    }
    case TReportExportKind::Bmp:
    case TReportExportKind::Jpeg:
    case TReportExportKind::Tiff: {
        // One picture per page: the file itself for one page, <name>_<page> for more.
        TfrxImageExportOptions o;
        o.Format = kind == TReportExportKind::Bmp ? QByteArray("BMP") : kind == TReportExportKind::Jpeg ? QByteArray("JPEG") : QByteArray("TIFF");
        // Quality is set for JPEG alone; the other two formats keep the default of the options.
        if (kind == TReportExportKind::Jpeg)
            o.Quality = 90;
        frxExportToImages(pages, fileName, o);
        break;
    }
    }
}

void TfrmReportPriview::PrintReport()
{
    // A position of -1, -1 counts as off every item, which makes the generator give a red title
    // its own colour back before the page is printed.
    if (FGenerator && !ShowingFile())
        FGenerator->PreviewMouseOver(-1, -1);
    PrintPages(ShownPages());
}

void TfrmReportPriview::ExportAsked(TReportExportKind kind)
{
    // The starting value keeps the pointer from being null if a kind without a case is passed;
    // each kind listed below replaces it.
    const TResString* filter = &ReportPriviewText::CSV_FILTER;
    switch (kind) {
    case TReportExportKind::Pdf: filter = &ReportPriviewText::PDF_FILTER; break;
    case TReportExportKind::Xlsx: filter = &ReportPriviewText::XLSX_FILTER; break;
    case TReportExportKind::Csv: filter = &ReportPriviewText::CSV_FILTER; break;
    case TReportExportKind::Html: filter = &ReportPriviewText::HTML_FILTER; break;
    case TReportExportKind::Text: filter = &ReportPriviewText::TEXT_FILTER; break;
    case TReportExportKind::Xml: filter = &ReportPriviewText::XML_FILTER; break;
    case TReportExportKind::Rtf: filter = &ReportPriviewText::RTF_FILTER; break;
    case TReportExportKind::Bmp: filter = &ReportPriviewText::BMP_FILTER; break;
    case TReportExportKind::Jpeg: filter = &ReportPriviewText::JPEG_FILTER; break;
    case TReportExportKind::Tiff: filter = &ReportPriviewText::TIFF_FILTER; break;
    case TReportExportKind::Ods: filter = &ReportPriviewText::ODS_FILTER; break;
    case TReportExportKind::Odt: filter = &ReportPriviewText::ODT_FILTER; break;
    }
    // For a window titled "Sales" the PDF command proposes "Sales.pdf". A replaced asker returns
    // the name itself, and the filter is then not used.
    const QString f = ExportAsker() ? ExportAsker()(kind)
                                    : AskSaveFileName(this, QString(), windowTitle() + ExportSuffix(kind), filter->Text());
    if (!f.isEmpty())
        RunGuarded([&] { ExportTo(kind, f); });
}

// The one place that decides which pages print, export, save and page editing work on: the opened
// file's while FFilePages is set, otherwise the report's.
TfrxPreparedPages& TfrmReportPriview::ShownPages()
{
    return FFilePages ? *FFilePages : FReport->PreparedPages();
}

// Undoes OpenReportFile. The preview is moved to the report's pages before the file's are freed,
// and the generator is attached again so that its highlight and column drag work. Without an
// opened file it does nothing.
void TfrmReportPriview::ShowOwnPages()
{
    if (!FFilePages)
        return;
    FPreview->SetPages(&FReport->PreparedPages());
    FFilePages.reset();
    if (FGenerator)
        FGenerator->AttachPreview(FPreview);
    UpdateCaption();
}

void TfrmReportPriview::OpenReportFile(const QString& fileName)
{
    if (!FReportIdle || FPreparing || Closing())
        return;
    // Read whole before anything is shown: a damaged or foreign file leaves the window as it was.
    auto pages = std::make_unique<TfrxPreparedPages>();
    // The pages are loaded into a local object, so a failure frees them and leaves the members and
    // the preview untouched. The message names the file and carries the reason.
    try {
        pages->LoadFromFile(fileName);
    } catch (const Exception& e) {
        throw Exception(ReportPriviewText::NOT_A_REPORT_FILE.Text().arg(QDir::toNativeSeparators(fileName), e.Message()));
    }
    // If a file is already shown the generator was detached when that one was opened, and nothing
    // is left to give back.
    if (FGenerator && !ShowingFile()) {
        FGenerator->PreviewMouseOver(-1, -1);
        // The generator's highlight and column drag work on its own pages only.
        FGenerator->AttachPreview(nullptr);
    }
    // The preview lets go of a file shown before only once it shows the new one.
    FPreview->SetPages(pages.get());
    // The move frees the pages of the file shown before. The address given to the preview stays
    // valid, because moving a unique_ptr does not move the object it owns.
    FFilePages = std::move(pages);
    SetCaption(QFileInfo(fileName).completeBaseName());
    FStatus->clear();
}

// Returns the name really written: "sales" becomes "sales.fp3", while a name with an ending, such
// as "sales.old", is kept as it is.
QString TfrmReportPriview::SaveReportFile(const QString& fileName)
{
    QString name = fileName;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".fp3");
    if (FGenerator && !ShowingFile())
        FGenerator->PreviewMouseOver(-1, -1);
    ShownPages().SaveToFile(name);
    return name;
}

// Exports the pages in view to a PDF file and hands it to the mail function. The path is returned
// and the file is not deleted here. An empty result means that the window was busy; a failed mail
// raises an exception.
QString TfrmReportPriview::EmailReport()
{
    if (!FReportIdle || FPreparing)
        return QString();
    const QString file = GetExportFileName(QStringLiteral(".pdf"));
    ExportTo(TReportExportKind::Pdf, file);
    if (!SendFileByMail(file))
        throw Exception(ProjectResourceString::MSG_ERR_SENDMAIL.Text());
    return file;
}

int TfrmReportPriview::OpenDesigner()
{
    return OpenFormatDesigner(rfpColumns);
}

// Returns true only after the layout was stored; a cancelled question gives false. The copy is
// filed under the report's class name, which is the key ResetLayout deletes by.
bool TfrmReportPriview::SaveLayout()
{
    if (!FGenerator || !FReportIdle || FPreparing || Closing())
        return false;
    if (MessageDlg(ReportPriviewText::SAVE_LAYOUT_ASK.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return false;
    // The clone is what gets its columns cleared; the generator goes on working with the full
    // catalog.
    TReportDefinition copy = FGenerator->DefinitionDoc.Clone();
    // The catalog of offered columns is made again whenever the report is built.
    copy.Root().Child("BODYCOLUMNS").List("COLUMN").Clear();
    TNvReportSaved store(true);
    store.SaveLayout(copy, copy.Root().Text("REPORTCLASSNAME"));
    MessageDlg(ReportPriviewText::LAYOUT_SAVED.Text(), TMsgDlgType::mtInformation, mbOK);
    return true;
}

bool TfrmReportPriview::ResetLayout()
{
    if (!FGenerator || !FReportIdle || FPreparing || Closing())
        return false;
    if (MessageDlg(ReportPriviewText::RESET_LAYOUT_ASK.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return false;
    const QString className = FGenerator->DefinitionDoc.Root().Text("REPORTCLASSNAME");
    // The class is looked up before anything is deleted, so an unknown name raises the error with
    // the stored layout still in place.
    const TNvxReportClass* reportClass = ReportClassRegistry().FindReportClass(className);
    if (!reportClass)
        throw Exception(ReportPriviewText::NO_REPORT_CLASS.Text().arg(className));
    SetButtonEnabled(false);
    // The buttons come back with the next preparation, or now when the class cannot be made.
    struct Enable {
        // If deleting the layout or making the report throws, the destructor of this object turns
        // the buttons on again on the way out.
        TfrmReportPriview* Form;
        bool Done = false;
        ~Enable()
        {
            if (!Done)
                Form->SetButtonEnabled(true);
        }
    } enable{this};
    // Lets the disabled buttons be painted before the database work. User input is held back, so
    // no click or key can start another command in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    {
        TNvReportSaved store(true);
        store.DeleteLayout(className);
    }
    // The class's own definition, its view right tested as when it is opened.
    const std::unique_ptr<TNvxReport> report = reportClass->Create(false);
    FDefinitionXml = report->SaveDefinition();
    // From here on ShowReport switches the buttons itself, and the guard has nothing left to do.
    enable.Done = true;
    RebuildReport();
    return true;
}

bool TfrmReportPriview::FindText(const QString& text)
{
    // Compared before FFindText is overwritten. The same text with a match still marked continues
    // the search: entering "Total" twice finds the first and then the next one. Another text, or
    // no match so far, starts from the beginning.
    const bool again = text == FFindText && FPreview->FoundPage() >= 0;
    FFindText = text;
    if (FPreview->FindText(text, !again))
        return true;
    MessageDlg(ReportPriviewText::TEXT_NOT_FOUND.Text().arg(text), TMsgDlgType::mtInformation, mbOK);
    return false;
}

// The slot is shared by all preview windows of the process and not tied to one of them. Passing an
// empty function brings the file dialog back.
void TfrmReportPriview::SetExportFileAsker(std::function<QString(TReportExportKind)> asker)
{
    ExportAsker() = std::move(asker);
}

void TfrmReportPriview::SetReportFileAsker(std::function<QString(bool)> asker)
{
    ReportFileAsker() = std::move(asker);
}

void TfrmReportPriview::SetFindTextAsker(std::function<QString(const QString&)> asker)
{
    FindTextAsker() = std::move(asker);
}

void TfrmReportPriview::closeEvent(QCloseEvent* event)
{
    // A close while the pages are made stops the preparation; the next close closes.
    if (!FReportIdle || FPreparing) {
        // The first close during a preparation finds FReportIdle false: it cancels, sets the flag
        // to true and is refused, as the preparation still runs on this object. A second close
        // before the end finds the flag true with FPreparing still set, so it is remembered in
        // FCloseWhenPrepared and ShowReport closes the window at its end.
        if (FReportIdle)
            FCloseWhenPrepared = true;
        FReport->Cancel();
        FReportIdle = true;
        event->ignore();
        return;
    }
    TAnchestorForm::closeEvent(event);
}

void TfrmReportPriview::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the preview as its Close button does (a preparation under way stops first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The key is marked as handled before close, and the method returns at once so that
        // nothing touches the window afterwards.
        event->accept();
        close();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

// ---------------------------------------------------------------- printer

TReportPrinterUnit::TReportPrinterUnit(const TReportDefinition& definition, TIBDatabase* database, TIBTransaction* transaction)
    : FReport(std::make_unique<TfrxReport>()), FGenerator(std::make_unique<TNvReportGenerator>())
{
    // OwnerWindow is not set here, as there is no window: the generator tests it before posting
    // and sends no refresh messages.
    FGenerator->Database = database;
    FGenerator->Transaction = transaction;
    FGenerator->Report = FReport.get();
    // The definition goes through XML so that the generator completes a document of its own and
    // the caller's stays unchanged.
    FGenerator->DefinitionDoc.LoadFromXml(definition.ToXml());
    FGenerator->BuildReport();
}

TReportPrinterUnit::~TReportPrinterUnit()
{
    // Destroyed by hand before the members go, so that the generator ends while its report still
    // exists.
    FGenerator.reset();
}

// Prepares and prints in one call, without progress or a Cancel button. Exceptions from either
// step reach the caller.
void TReportPrinterUnit::PrintReport()
{
    FGenerator->ShowReport();
    PrintPages(FReport->PreparedPages());
}

// Fills the same slot that the Print command of the preview window reads, so it takes effect there
// too.
void TReportPrinterUnit::SetPagePrinter(std::function<void(TfrxPreparedPages&)> printer)
{
    PagePrinter() = std::move(printer);
}

// ---------------------------------------------------------------- services

void BindReportDatabase(TfrxReport& report, TIBDatabase* database, TIBTransaction* transaction)
{
    // Goes from each query to the database component it names and connects that component. Two
    // queries naming the same component simply give it the same values twice.
    const QList<TfrxDataSet*> sets = report.DataSets();
    for (TfrxDataSet* ds : sets) {
        auto* q = qobject_cast<TfrxIBXQuery*>(ds);
        if (!q)
            continue;
        if (auto* db = qobject_cast<TfrxIBXDatabase*>(report.FindObject(q->DatabaseName()))) {
            // Turned off even when no database is given, so that no login dialog appears. With a
            // null database the connection keeps the settings stored in the report.
            db->SetLoginPrompt(false);
            if (database) {
                db->SetDatabaseName(database->DatabaseName());
                db->SetDatabase(database, transaction);
            }
        }
    }
}

// SetupPreview is not called here, so the permissions keep the defaults of the window. The window
// is shown before the pages are made, which lets the user see the progress and cancel.
TfrmReportPriview* ShowReportPreview(const QByteArray& definitionXml)
{
    auto* window = new TfrmReportPriview(definitionXml);
    window->AfterConstruction();
    ShowPageForm(window);
    RunGuarded([window] { window->ShowReport(); });
    return window;
}

// As ShowReportPreview, with the permissions and title of the report class applied before the
// window appears.
TfrmReportPriview* ShowReportObjectPreview(TNvxReport& report, const QByteArray& definitionXml)
{
    auto* window = new TfrmReportPriview(definitionXml);
    window->AfterConstruction();
    window->SetupPreview(report);
    ShowPageForm(window);
    RunGuarded([window] { window->ShowReport(); });
    return window;
}

TfrmReportPriview* ShowLayoutPreview(TNvxReport& report, const QString& layoutFile, const QByteArray& layout)
{
    // A layout that cannot be loaded raises from the constructor: no window is left behind.
    auto* window = new TfrmReportPriview(layoutFile, layout);
    window->AfterConstruction();
    // The class's own title, when it has one, stands over the layout's name.
    window->SetupPreview(report);
    ShowPageForm(window);
    RunGuarded([window] { window->ShowReport(); });
    return window;
}

// Lets the user change the format first and returns null when the designer is cancelled. The
// definition in the report object is not replaced: the edited one goes straight to the new window
// as XML.
TfrmReportPriview* ModifyReportThenPreview(TNvxReport& report)
{
    std::unique_ptr<TfrmNvReportFormats> designer;
    {
        THourGlass wait;
        designer = std::make_unique<TfrmNvReportFormats>(nullptr, true, report.ReportDoc());
        designer->SetOpeningMode(1);
        designer->SetRightsMode(report.RightsMode);
        designer->SetMemorizedReportID(report.MemorizedReportID);
        // A tag of 0 names no window to notify. The result is read from the designer directly
        // after ShowModal, so no rebuild message is needed.
        designer->SetTag(0);
        if (!report.ColumnsChangeable)
            designer->EnableColumnChoice(false);
        designer->AfterConstructionOrRaise();
    }
    if (designer->ShowModal() != mrOk)
        return nullptr;
    // This wait cursor lasts until the function returns and so covers building the window and
    // making its pages.
    THourGlass wait;
    return ShowReportObjectPreview(report, designer->ReportDoc().ToXml());
}

// Has to run before a report is previewed or printed through the service, as it puts these
// functions in place.
void InstallReportGenerator()
{
    TReportPreviewService s;
    // The definition is taken from the report at the moment of the call, so changes made to it
    // after registration are included.
    s.Preview = [](TNvxReport& report) { ShowReportObjectPreview(report, report.SaveDefinition()); };
    s.ModifyThenPreview = [](TNvxReport& report) { ModifyReportThenPreview(report); };
    s.Print = [](const TReportDefinition& definition) {
        // The unit lives for this one call: PrintReport has handed the pages to the printer before
        // the report and generator are destroyed.
        TReportPrinterUnit printer(definition);
        printer.PrintReport();
    };
    // A fixed layout queries the company that is open now.
    s.PreviewLayout = [](TNvxReport& report, const QString& layoutFile, const QByteArray& layout) {
        ShowLayoutPreview(report, layoutFile, layout);
    };
    SetReportPreviewService(std::move(s));
}
