#pragma once
// Small routines of forms and their grids (Enter-key navigation of entry grids, the search-list
// message, column fitting, item pictures, finding an open child window) and the printer keeper
// TNvPrinter, with which every form remembers the printer and paper last used by its printed
// forms. Main thread only.

#include "rtl/SysUtils.h"
#include "vcl/Messages.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <exception>
#include <functional>

class QWidget;
class TColumn;
class TCustomNVDBGrid;
class TDBGrid;
class TNvDBGrid;
class TfrxPreparedPages;

// Window message that asks a form to open the search list of its edit or grid.
inline constexpr unsigned WM_NV_SHOWSEARCHFORM = 2058;

// ---- grid routines

// Enter-key navigation of an entry grid: the next visible column of the row, else column 0 of
// the next record, appending a record past the last one.
void GridGotoNextCell(TDBGrid* grid);
// Starts editing the selected cell (fields with a tag above 0 only) with its text selected.
void BeginGridCellEdit(TCustomNVDBGrid* grid);
// Posts 2058 (searchKind, searchKind) to the window when the search list may open for the
// selected cell: AutoShowSearchForm on, field tag above 0, an editor that is empty or fully
// selected, and a field name without "RESERVED". True when the message was posted.
bool PostGridSearchKey(HWND window, int searchKind, TCustomNVDBGrid* grid);
// From a grid's cell click: a column of field ITEMIMAGE (or none) opens the picture of the item.
void ShowItemImageFromGrid(TColumn* column, const QString& itemNo);
// The item picture window is the inventory's; it installs its opener here. Returns the one
// it replaces.
using TShowItemImageProc = std::function<void(const QString& itemNo)>;
TShowItemImageProc SetShowItemImageProc(TShowItemImageProc proc);

// Every column's design width = its present width.
void StoreGridDesignWidths(TCustomNVDBGrid* grid);
// The same for every TNvDBGrid among the form's components.
void StoreFormGridDesignWidths(QObject* form);
// Fits the columns of every TNvDBGrid of the form whose layout key differs, unless the form's
// settings component keeps the user's saved widths.
void FitFormGridColumns(QObject* form, int layoutKey);
// Widens the visible columns in proportion to their design widths to fill the grid (width
// less 30); never narrows them.
void FitGridColumns(TCustomNVDBGrid* grid);
// The width FitGridColumns gives a column: designWidth * room / sum, rounded to four decimals
// and then to a whole number, halves to even.
int FittedColumnWidth(int designWidth, int room, int sum);

// ---- windows

// The first child window of the main window with that component name (ignoring case).
QWidget* FindMDIChildByName(const QString& name);

// ---- printer settings

enum class TPrinterOrientation { poPortrait, poLandscape };

// The printer and paper the report engine prints with next. Paper width and height are in
// millimetres; PaperSize is the drivers' paper code (9 = A4); Bin the paper source.
struct TNvPageInfo {
    QString PrinterName;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    int PaperSize = 9;
    int PaperWidth = 210;
    int PaperHeight = 297;
    int Bin = 0;
    bool operator==(const TNvPageInfo&) const = default;
};
// The report engine's one printer setup (shared by every report of the program).
TNvPageInfo& ReportEnginePrinter();

// Raised when printing fails.
class ENvPrinterError : public Exception {
public:
    using Exception::Exception;
};

// What a report component offers a form besides its events: the printer-settings hook, called
// with restore true before printing and before the page-setup dialog, and with false after it
// printed, previewed or designed and after the page-setup dialog; and the print-error hook,
// called with the failure after the print job was aborted.
class TNvReportHooks {
public:
    virtual ~TNvReportHooks() = default;
    std::function<void(bool restore)> OnPrinterSettings;
    std::function<void(const std::exception& error)> OnPrintError;
};

// A printed-form report component of a form: page setup and printing of prepared pages
// through the engine's printer setup, calling the hooks around them.
class TNvFormReport : public QObject, public TNvReportHooks {
public:
    explicit TNvFormReport(QObject* owner = nullptr);

    // The page-setup dialog: it edits the engine's setup; false when cancelled. Tests and
    // callers pass their own; without one the setup is taken as it is.
    using TPageSetupDialog = std::function<bool(TNvPageInfo& setup)>;
    bool PageSetup(const TPageSetupDialog& dialog);
    // Prints the pages on the engine's printer with its paper and orientation (to a PDF file
    // instead when outputFile is given). A failure aborts the job and goes to the print-error
    // hook (raised as it is without one). The setup printed with is kept in LastPrinted.
    void Print(TfrxPreparedPages& pages, const QString& outputFile = QString());
    const TNvPageInfo& LastPrinted() const { return FLastPrinted; }

private:
    void Sync(bool restore);
    TNvPageInfo FLastPrinted;
};

// The printer keeper of one form.
class TNvPrinter {
public:
    TNvPrinter() = default;

    QString PrinterName;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    int PaperSize = 0;
    int PaperWidth = 0;
    int PaperHeight = 0;
    int Bin = 0;

    // Points the report's hooks at this keeper (nothing for none). The keeper must outlive the
    // report's use of them, as the form owns both.
    void Attach(TNvReportHooks* report);
    // Attaches to every report component among the form's descendants.
    void AttachAll(QObject* form);
    // restore: the kept printer and paper into the engine (nothing while none was kept);
    // otherwise the engine's into the keeper (its printer name only when not empty).
    void SyncPrinterSettings(bool restore);
    // Raises ENvPrinterError with STR_PRINTERNOTREADY.
    [[noreturn]] void RaisePrinterError(const std::exception& error);
    // Whether a setup was taken from the engine yet.
    bool Kept() const { return FKept; }

private:
    bool FKept = false;
};
