#include "ui/NvPrinter.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "report/PreparedPages.h"
#include "report/ReportPrint.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvFormProp.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace NvPrinterDetail {

TShowItemImageProc& ItemImageProc()
{
    static TShowItemImageProc proc;
    return proc;
}

// num / den rounded to a whole number, ties to even (den > 0).
std::int64_t DivRoundHalfEven(std::int64_t num, std::int64_t den)
{
    const bool negative = num < 0;
    const std::int64_t a = negative ? -num : num;
    std::int64_t q = a / den;
    const std::int64_t r = a % den;
    if (r * 2 > den || (r * 2 == den && (q % 2) != 0))
        ++q;
    return negative ? -q : q;
}

// The grids of exactly the program's grid class among the form's components. The grid has no
// Qt meta-class of its own, so the class is checked through the C++ type.
std::vector<TNvDBGrid*> ExactNvGrids(QObject* form)
{
    std::vector<TNvDBGrid*> grids;
    if (!form)
        return grids;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (auto* grid = dynamic_cast<TNvDBGrid*>(widget); grid && typeid(*grid) == typeid(TNvDBGrid))
            grids.push_back(grid);
    return grids;
}

} // namespace NvPrinterDetail

// ---------------------------------------------------------------- grid routines

void GridGotoNextCell(TDBGrid* grid)
{
    if (!grid)
        return;
    TDBGridColumns& columns = grid->Columns();
    for (int i = grid->SelectedIndex() + 1; i < columns.Count(); ++i)
        if (columns.Items(i)->Visible()) {
            grid->SetSelectedIndex(i);
            return;
        }
    grid->SetSelectedIndex(0);
    TDataSet* ds = grid->DataSet();
    if (!ds || !ds->Active())
        return;
    ds->Next();
    if (ds->Eof())
        ds->Append();
}

void BeginGridCellEdit(TCustomNVDBGrid* grid)
{
    if (!grid)
        return;
    TField* field = grid->SelectedField();
    if (!field || field->Tag() <= 0 || grid->EditorMode())
        return;
    grid->SetEditorMode(true);
    if (TInplaceEdit* editor = grid->InplaceEditor())
        editor->selectAll();
}

bool PostGridSearchKey(HWND window, int searchKind, TCustomNVDBGrid* grid)
{
    if (!grid || !TPreferenceData::GetAutoShowSearchForm())
        return false;
    TField* field = grid->SelectedField();
    if (!field || field->Tag() <= 0)
        return false;
    TInplaceEdit* editor = grid->InplaceEditor();
    if (!editor)
        return false;
    const QString text = editor->text();
    const bool wholeSelected = editor->hasSelectedText() && editor->selectedText() == text;
    if (!text.isEmpty() && !wholeSelected)
        return false;
    if (field->FieldName().contains(QLatin1String("RESERVED"), Qt::CaseSensitive))
        return false;
    return PostMessage(window, WM_NV_SHOWSEARCHFORM, WPARAM(searchKind), LPARAM(searchKind));
}

TShowItemImageProc SetShowItemImageProc(TShowItemImageProc proc)
{
    TShowItemImageProc old = std::move(NvPrinterDetail::ItemImageProc());
    NvPrinterDetail::ItemImageProc() = std::move(proc);
    return old;
}

void ShowItemImageFromGrid(TColumn* column, const QString& itemNo)
{
    if (itemNo.isEmpty())
        return;
    if (column) {
        if (column->FieldName().toUpper() != QLatin1String("ITEMIMAGE"))
            return;
        const int index = column->Index();
        if (index > 0 && column->Grid())
            column->Grid()->SetSelectedIndex(index - 1);
    }
    if (NvPrinterDetail::ItemImageProc())
        NvPrinterDetail::ItemImageProc()(itemNo);
}

void StoreGridDesignWidths(TCustomNVDBGrid* grid)
{
    if (!grid)
        return;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (TnvExColumn* column = grid->ExColumn(i)) {
            // A width the column works out from its field and title is pinned here: the header
            // drew it before the window's language renamed the titles, and it is the width the
            // fitting starts from.
            const int width = column->Width();
            column->SetWidth(width);
            column->SetDesignWidth(width);
        }
}

void StoreFormGridDesignWidths(QObject* form)
{
    for (TNvDBGrid* grid : NvPrinterDetail::ExactNvGrids(form))
        StoreGridDesignWidths(grid);
}

void FitFormGridColumns(QObject* form, int layoutKey)
{
    if (!form)
        return;
    for (QObject* child : form->findChildren<QObject*>())
        if (auto* property = dynamic_cast<TNvFormProperty*>(child);
            property && typeid(*property) == typeid(TNvFormProperty) && property->SaveGridColumns())
            return;
    for (TNvDBGrid* grid : NvPrinterDetail::ExactNvGrids(form))
        if (grid->DesignID() != layoutKey) {
            FitGridColumns(grid);
            grid->SetDesignID(layoutKey);
        }
}

int FittedColumnWidth(int designWidth, int room, int sum)
{
    if (sum <= 0)
        return designWidth;
    // Ten-thousandths of a pixel, rounded at the fourth decimal, then to a whole pixel.
    const std::int64_t scaled =
        NvPrinterDetail::DivRoundHalfEven(std::int64_t(designWidth) * room * 10000, sum);
    return int(NvPrinterDetail::DivRoundHalfEven(scaled, 10000));
}

void FitGridColumns(TCustomNVDBGrid* grid)
{
    if (!grid)
        return;
    std::int64_t sum = 0;
    const int count = grid->Columns().Count();
    for (int i = 0; i < count; ++i)
        if (TnvExColumn* column = grid->ExColumn(i); column && column->Visible())
            sum += column->DesignWidth();
    // The room is the grid's width as its window places it now. A window resized or a panel
    // shown just before leaves the new placing queued; read before it, the grid still has the
    // whole window's width and the columns come out far wider than the grid that draws them.
    std::vector<QWidget*> outer;
    for (QWidget* w = grid->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        outer.push_back(w);
    for (auto it = outer.rbegin(); it != outer.rend(); ++it) {
        if (QLayout* layout = (*it)->layout())
            layout->activate();
        if (auto* splitter = qobject_cast<QSplitter*>(*it))
            splitter->refresh();
    }
    const int room = grid->width() - 30;
    if (sum < 1 || sum >= room)
        return;
    grid->BeginUpdateLayout();
    try {
        for (int i = 0; i < count; ++i) {
            TnvExColumn* column = grid->ExColumn(i);
            if (!column || !column->Visible())
                continue;
            const int width = FittedColumnWidth(column->DesignWidth(), room, int(sum));
            if (width != 0)
                column->SetWidth(width);
        }
    } catch (...) {
        grid->EndUpdateLayout();
        throw;
    }
    grid->EndUpdateLayout();
}

QWidget* FindMDIChildByName(const QString& name)
{
    QWidget* main = GetMainWindow();
    if (!main)
        return nullptr;
    for (QWidget* child : main->findChildren<QWidget*>()) {
        if (!child->isWindow() && !qobject_cast<TAnchestorForm*>(child))
            continue;
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

// ---------------------------------------------------------------- printer settings

TNvPageInfo& ReportEnginePrinter()
{
    static TNvPageInfo engine;
    return engine;
}

TNvFormReport::TNvFormReport(QObject* owner) : QObject(owner) {}

void TNvFormReport::Sync(bool restore)
{
    if (OnPrinterSettings)
        OnPrinterSettings(restore);
}

bool TNvFormReport::PageSetup(const TPageSetupDialog& dialog)
{
    Sync(true);
    const bool accepted = dialog ? dialog(ReportEnginePrinter()) : true;
    Sync(false);
    return accepted;
}

void TNvFormReport::Print(TfrxPreparedPages& pages, const QString& outputFile)
{
    Sync(true);
    const TNvPageInfo setup = ReportEnginePrinter();
    QPrinter printer(QPrinter::HighResolution);
    try {
        if (!outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
        } else {
            printer.setPrinterName(setup.PrinterName);
            if (!printer.isValid())
                throw EInOutError(QStringLiteral("The printer \"%1\" is not available").arg(setup.PrinterName));
        }
        // The pages take the kept paper and orientation.
        const bool landscape = setup.Orientation == TPrinterOrientation::poLandscape;
        for (int i = 0; i < pages.Count(); ++i) {
            TfrxPreparedPage& page = pages.PaperToChange(i);
            if (setup.PaperWidth > 0 && setup.PaperHeight > 0) {
                const int shortSide = std::min(setup.PaperWidth, setup.PaperHeight);
                const int longSide = std::max(setup.PaperWidth, setup.PaperHeight);
                page.PaperWidth = landscape ? longSide : shortSide;
                page.PaperHeight = landscape ? shortSide : longSide;
            }
            page.PaperSize = setup.PaperSize;
            page.Orientation = landscape ? TfrxPageOrientation::Landscape : TfrxPageOrientation::Portrait;
        }
        frxPrintPages(pages, printer);
    } catch (const std::exception& e) {
        printer.abort();
        if (!OnPrintError)
            throw;
        OnPrintError(e);
        return;
    }
    FLastPrinted = setup;
    Sync(false);
}

void TNvPrinter::Attach(TNvReportHooks* report)
{
    if (!report)
        return;
    report->OnPrinterSettings = [this](bool restore) { SyncPrinterSettings(restore); };
    report->OnPrintError = [this](const std::exception& error) { RaisePrinterError(error); };
}

void TNvPrinter::AttachAll(QObject* form)
{
    if (!form)
        return;
    for (QObject* child : form->findChildren<QObject*>())
        Attach(dynamic_cast<TNvReportHooks*>(child));
}

void TNvPrinter::SyncPrinterSettings(bool restore)
{
    TNvPageInfo& engine = ReportEnginePrinter();
    if (restore) {
        // A keeper that never took a setup leaves the engine's as it is.
        if (!FKept)
            return;
        engine.PrinterName = PrinterName;
        engine.PaperSize = PaperSize;
        engine.PaperWidth = PaperWidth;
        engine.PaperHeight = PaperHeight;
        engine.Bin = Bin;
        engine.Orientation = Orientation;
        return;
    }
    if (!engine.PrinterName.isEmpty())
        PrinterName = engine.PrinterName;
    PaperSize = engine.PaperSize;
    PaperWidth = engine.PaperWidth;
    PaperHeight = engine.PaperHeight;
    Bin = engine.Bin;
    Orientation = engine.Orientation;
    FKept = true;
}

void TNvPrinter::RaisePrinterError(const std::exception& error)
{
    (void)error;
    throw ENvPrinterError(ProjectResourceString::STR_PRINTERNOTREADY.Text());
}
