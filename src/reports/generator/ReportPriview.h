#pragma once
// The report preview window: shows a report built from its definition by a report generator,
// leafs and zooms through its pages, sorts it by a click on a column title, opens what stands
// behind a value on a double click (a document or another report), prints it and exports it
// to PDF, XLSX, CSV, HTML or plain text. A long preparation shows its progress and can be cancelled. Modify and
// Analysis open the format designer on the report's definition, Tables the report tables
// dialog; their OK posts WM_REPORT_REBUILD and the report is built again from their copy.
// Memorize stores the definition under a name chosen in "Memorize As". Open shows a prepared
// report saved before (Save, "Report file (fp3)..."), E-mail hands the report as a PDF to the
// desktop's mail program, Designer opens the format designer on the report's columns.
//
// The report printer prints a definition without the window.
//
// InstallReportGenerator makes both the program's preview and print services for the report
// classes (NvxReport.h).
//
// Main thread only.

#include "ui/AnchestorForm.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TPreviewButtonBar;
class QToolButton;
class QLabel;
class TfrxPreview;
class TfrxReport;
class TfrxPreparedPages;
class TfrxPreparedItem;
class TNvReportGenerator;
class TReportDefinition;
class TIBDatabase;
class TIBTransaction;
class TNvxReport;
class TfrmNvReportFormats;
class TfrmRelatedTables;

enum class TReportExportKind { Pdf, Xlsx, Csv, Html, Text, Xml, Rtf, Bmp, Jpeg, Tiff, Ods, Odt };

class TfrmReportPriview : public TAnchestorForm {
    Q_OBJECT
public:
    // Builds the report of the definition (the company's connection unless one is given).
    explicit TfrmReportPriview(const QByteArray& definitionXml, TIBDatabase* database = nullptr,
                               TIBTransaction* transaction = nullptr, QWidget* owner = nullptr);
    // Shows a designed layout: the file, or the stored layout when one is given (a file that is
    // not there shows an empty report). A stored layout that cannot be loaded raises "Failed to
    // Load Report. ..." and nothing of it is left in the report folder.
    TfrmReportPriview(const QString& layoutFileName, const QByteArray& layout, QWidget* owner = nullptr);
    ~TfrmReportPriview() override;
    bool LoadFailed() const { return FLoadFailed; }
    // Whether the window shows a designed layout (no definition of its own).
    bool ShowsLayout() const { return FLayoutMode; }
    const QString& LayoutFileName() const { return FLayoutFileName; }
    // The caption: the definition's title, else the layout's report name, else the layout file's name.
    void UpdateCaption();

    TNvReportGenerator* Generator() const { return FGenerator.get(); }
    TfrxReport* Report() const { return FReport.get(); }
    TfrxPreview* Preview() const { return FPreview; }
    QToolButton* CancelButton() const { return FCancel; }
    bool ReportIdle() const { return FReportIdle; }
    // The message of the last preparation that failed; empty when it succeeded.
    const QString& LastError() const { return FLastError; }

    // Prepares and shows the pages; a Cancel leaves the window open with no pages.
    void ShowReport();
    // Builds the report again from the current definition and shows it.
    void RebuildReport();
    // Sorts by the used column: ascending first, the same column again descending; an empty
    // name clears the sort.
    void SortByColumn(const QString& aliasName);
    // A click on a prepared item: the sort arrow beside a title clears the sort. True when it
    // acted.
    bool ItemClicked(const TfrxPreparedItem& item);
    // A double click on a prepared item: a column title sorts by its column; any other item's
    // drill tag opens what stands behind it.
    bool ItemDoubleClicked(const TfrxPreparedItem& item);
    // Exports the prepared pages to the file.
    void ExportTo(TReportExportKind kind, const QString& fileName);
    void PrintReport();

    // The flags of the report class that opened the window: which commands it offers, whether
    // its view right was tested, the memorized report it came from, whether its columns change.
    void SetupPreview(const TNvxReport& report);
    int RightsMode() const { return FRightsMode; }
    int MemorizedReportID() const { return FMemorizedReportID; }
    // The definition the window builds from.
    const QByteArray& DefinitionXml() const { return FDefinitionXml; }
    // Modify (opening page 1) and Analysis (page 6): the format designer, modal; its OK posts the
    // rebuild message. Returns the designer's result.
    int OpenFormatDesigner(int openingMode = 1);
    int OpenRelatedTables();
    // Modify of a designed layout: its date, period or year parameters (when it has them), then
    // the pages made again after OK.
    int ModifyDesignedReport();
    // Memorize: "Memorize As", then the definition (without its catalog of columns) is stored.
    // Returns the stored report's ID, -1 when nothing was stored.
    int MemorizeReport();
    TfrmNvReportFormats* FormatDesigner() const;
    TfrmRelatedTables* TablesForm() const;

    // The pages shown: the report's own, or those of a prepared-report file that was opened.
    TfrxPreparedPages& ShownPages();
    bool ShowingFile() const { return FFilePages != nullptr; }
    // Open: shows the prepared report of the file in place of the report's pages (Refresh makes
    // the report again). A file that is no prepared report raises and changes nothing.
    void OpenReportFile(const QString& fileName);
    // Save, "Report file (fp3)...": the shown pages to the file (".fp3" added when the name has
    // no extension); a failed save leaves an existing file as it was. Returns the file written.
    QString SaveReportFile(const QString& fileName);
    // E-mail: the shown pages as a PDF in the temporary folder, handed to the mail program.
    // Returns that file; raises when no mail program took it.
    QString EmailReport();
    // Designer: the format designer on the report's columns (as Modify, its OK rebuilds).
    int OpenDesigner();
    // Save Layout: after the clerk's Yes, the definition (without its catalog of columns) becomes
    // the clerk's own layout of the report class, which opens in its place from now on. True
    // when it was saved.
    bool SaveLayout();
    // Reset Layout: after the clerk's Yes, the saved layout of the class is deleted and the report
    // is built again from the class's own definition. True when it was reset.
    bool ResetLayout();
    // Find Text: the next text of the pages holding the text (from the first page when the text
    // changed); false, with a message, when there is none further.
    bool FindText(const QString& text);
    // Edit Page: the texts of the page shown, edited in "Edit Page" (modal) and written into the
    // shown pages after OK; only for a signed-in user below the user level (supervisors and
    // administrators). Returns the dialog's result.
    int EditPreviewPage();
    bool MayEditPages() const;

    // The file an export writes to: a save dialog by default; tests may replace it (an empty
    // name exports nothing).
    static void SetExportFileAsker(std::function<QString(TReportExportKind)> asker);
    // The prepared-report file Open reads (save false) or Save writes (save true): a file dialog
    // by default; tests may replace it (an empty name does nothing).
    static void SetReportFileAsker(std::function<QString(bool save)> asker);
    // The text Find Text looks for: an input dialog by default; tests may replace it (an empty
    // text finds nothing).
    static void SetFindTextAsker(std::function<QString(const QString& last)> asker);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void SetButtonEnabled(bool enabled);
    void CreateControls();
    void LoadLayout(const QByteArray& layout);
    void Build();
    // Back from an opened file to the report's own pages.
    void ShowOwnPages();
    void ExportAsked(TReportExportKind kind);

    QByteArray FDefinitionXml;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TNvReportGenerator> FGenerator;
    TfrxPreview* FPreview = nullptr;
    QToolButton* FModify = nullptr;
    QToolButton* FAnalysis = nullptr;
    QToolButton* FMemorize = nullptr;
    QToolButton* FTables = nullptr;
    QToolButton* FPrint = nullptr;
    QToolButton* FExport = nullptr;
    QToolButton* FOpen = nullptr;
    QToolButton* FSave = nullptr;
    QToolButton* FEmail = nullptr;
    QToolButton* FDesigner = nullptr;
    QToolButton* FFind = nullptr;
    QToolButton* FSaveLayout = nullptr;
    QToolButton* FResetLayout = nullptr;
    QToolButton* FEditPage = nullptr;
    QAction* FEditPageItem = nullptr;
    mutable int FUserLevel = -2; // read once, when first asked
    QString FFindText;
    std::unique_ptr<TPreviewButtonBar> FButtons;
    QToolButton* FRefresh = nullptr;
    QToolButton* FCancel = nullptr;
    QLabel* FStatus = nullptr;
    // The pages of an opened prepared-report file, shown instead of the report's own.
    std::unique_ptr<TfrxPreparedPages> FFilePages;
    bool FReportIdle = true;
    // The pages are being made below us on the stack (a close only stops them then); a second
    // close meanwhile closes the window once the preparation has ended.
    bool FPreparing = false;
    bool FCloseWhenPrepared = false;
    QString FLastError;
    int FRightsMode = 0;
    int FMemorizedReportID = -1;
    bool FColumnsChangeable = true;
    bool FCanModify = true, FCanAnalyse = true, FCanPrint = true, FCanExport = true, FCanMemorize = true, FCanRefresh = true,
         FCanEditTables = true, FCanOpen = true, FCanSave = true, FCanFind = true;
    bool FLayoutMode = false;
    QString FLayoutFileName;
    bool FLoadFailed = false;
    QPointer<TfrmNvReportFormats> FFormatDesigner;
    QPointer<TfrmRelatedTables> FTablesForm;
};

// Prints a report definition without the preview window: builds it with a generator of its
// own, prepares it and prints the pages.
class TReportPrinterUnit {
public:
    explicit TReportPrinterUnit(const TReportDefinition& definition, TIBDatabase* database = nullptr,
                                TIBTransaction* transaction = nullptr);
    ~TReportPrinterUnit();
    TNvReportGenerator* Generator() const { return FGenerator.get(); }
    TfrxReport* Report() const { return FReport.get(); }
    void PrintReport();

    // Where prepared pages are printed: the program's printer by default; tests replace it.
    static void SetPagePrinter(std::function<void(TfrxPreparedPages&)> printer);

private:
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TNvReportGenerator> FGenerator;
};

// Points the database components of a loaded layout at the connection (the open company).
void BindReportDatabase(TfrxReport& report, TIBDatabase* database, TIBTransaction* transaction);
// Opens the preview window of a definition; returns the shown window.
TfrmReportPriview* ShowReportPreview(const QByteArray& definitionXml);
// The preview of a report object: its definition, the window set up by the report's flags.
TfrmReportPriview* ShowReportObjectPreview(TNvxReport& report, const QByteArray& definitionXml);
// The preview of a designed layout (a file, or the stored layout when one is given).
TfrmReportPriview* ShowLayoutPreview(TNvxReport& report, const QString& layoutFile, const QByteArray& layout);
// A report formatted before its first preview: the format designer on a completed copy of the
// report's definition; OK shows the preview of the designer's copy, anything else shows
// nothing. Returns the preview, or nullptr.
TfrmReportPriview* ModifyReportThenPreview(TNvxReport& report);
// Installs the preview and print services of the report classes.
void InstallReportGenerator();
