// The report generator while its report is shown: the red highlight of the drill and sort memos
// under the mouse, the column-width drag, and the sort by a column title. Both of the last make
// the bands again on the same generator.
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include "report/Report.h"
#include "report/ReportPreview.h"

#include <cmath>

using namespace NvReportGeneratorDetail;

void TNvReportGenerator::AttachPreview(TfrxPreview* preview)
{
    // A preview left behind no longer calls into this generator.
    if (FPreviewAlive && FPreview != preview) {
        FPreview->OnMouseOverItem = {};
        FPreview->ColumnDragFilter = {};
        FPreview->OnColumnDrag = {};
    }
    FPreview = preview;
    FPreviewAlive = preview;
    if (!preview)
        return;
    preview->OnMouseOverItem = [this](const TfrxPreviewMouse& m) { PreviewMouseOver(m.Page, m.Item); };
    preview->ColumnDragFilter = [this](const TfrxPreparedItem& item) {
        if (FPreparing || FPagesStale || item.TagStr != SplitterTag)
            return false;
        FDragColumnIndex = item.Style->Tag;
        return FDragColumnIndex >= 0;
    };
    // The width follows the mouse at any zoom: the move is taken in report units.
    preview->OnColumnDrag = [this](const TfrxColumnDrag& drag) {
        if (EndColumnDrag(frxMmToPixels(drag.DeltaMm)) && OwnerWindow)
            PostMessage(OwnerWindow, WM_REPORT_REFRESH, 0, 0);
    };
}

void TNvReportGenerator::ReleaseHighlight()
{
    if (FHighlightPage >= 0 && Report) {
        TfrxPreparedPages& pages = Report->PreparedPages();
        if (FHighlightPage < pages.Count() && FHighlightItem >= 0 && FHighlightItem < pages.ItemCount(FHighlightPage)) {
            pages.Page(FHighlightPage).Items[size_t(FHighlightItem)].Edit().FontColor = FHighlightColor;
            // The page as it was again: kept packed, not unpacked for the rest of the session.
            pages.Pack(FHighlightPage);
        }
    }
    FHighlightPage = FHighlightItem = -1;
}

void TNvReportGenerator::PreviewMouseOver(int page, int item)
{
    if (!Report)
        return;
    TfrxPreparedPages& pages = Report->PreparedPages();
    const bool valid = page >= 0 && page < pages.Count() && item >= 0 && item < pages.ItemCount(page);
    FDragColumnIndex = -1;
    if (!valid) {
        // Off every item: a memo left red takes its colour again.
        if (FHighlightPage >= 0) {
            ReleaseHighlight();
            if (FPreviewAlive)
                FPreview->viewport()->update();
        }
        return;
    }
    // Read only: a page the mouse passes over stays as it was kept. What is needed of the item
    // is taken now: giving the highlight back packs its page again.
    const TfrxPreparedItem& it = std::as_const(pages).Page(page).Items[size_t(item)];
    const bool text = it.Kind == TfrxItemKind::Text;
    const bool splitter = it.TagStr == SplitterTag;
    const int styleTag = splitter ? it.Style->Tag : -1;
    if (text) {
        const int cursor = it.Style->Cursor;
        const bool hot = cursor == CursorDrillModule || cursor == CursorDrillReport || cursor == CursorSort;
        const bool same = page == FHighlightPage && item == FHighlightItem;
        bool changed = false;
        if (FHighlightPage >= 0 && !same) {
            ReleaseHighlight();
            changed = true;
        }
        if (hot && !same) {
            TfrxPreparedItem& target = pages.Page(page).Items[size_t(item)];
            FHighlightColor = target.Style->FontColor;
            target.Edit().FontColor = QColor(Qt::red);
            FHighlightPage = page;
            FHighlightItem = item;
            changed = true;
        } else if (!hot) {
            FHighlightPage = FHighlightItem = -1;
        }
        if (changed && FPreviewAlive)
            FPreview->viewport()->update();
    }
    if (splitter)
        FDragColumnIndex = styleTag;
}

bool TNvReportGenerator::StartColumnDrag(int page, int item)
{
    PreviewMouseOver(page, item);
    return !FPreparing && FDragColumnIndex >= 0;
}

bool TNvReportGenerator::EndColumnDrag(double deltaUnits)
{
    const int column = FDragColumnIndex;
    FDragColumnIndex = -1;
    if (FPreparing || !FDefinition || column < 0)
        return false;
    const TRptList cols = UsedColumns().List("COLUMN");
    if (column >= cols.Count())
        return false;
    const TRptNode c = cols[column];
    int width = c.Integer("WIDTH") + int(std::lround(deltaUnits));
    if (width <= 4)
        width = 5;
    if (width == c.Integer("WIDTH"))
        return false;
    // The width is the definition's: a memorized report or a saved format keeps it.
    c.SetInteger("WIDTH", width);
    RebuildBands();
    return true;
}

void TNvReportGenerator::SortTheColumn(const QString& aliasName)
{
    if (!FDefinition || !Report)
        return;
    const TRptNode uc = UsedColumns();
    if (!aliasName.isEmpty()) {
        if (aliasName != uc.Text("SORTALIASNAME"))
            uc.SetFlag("SORTASCENDING", true);
        else
            uc.SetFlag("SORTASCENDING", !uc.Flag("SORTASCENDING"));
    }
    uc.SetText("SORTALIASNAME", aliasName);
    if (!FReportPage)
        FReportPage = qobject_cast<TfrxReportPage*>(Report->FindObject(QStringLiteral("ReportPage")));
    if (!FReportPage)
        return;
    BuildQueryParts();
    BuildSQL();
    RebuildBands();
    if (OwnerWindow)
        PostMessage(OwnerWindow, WM_REPORT_REFRESH, 0, 0);
}
