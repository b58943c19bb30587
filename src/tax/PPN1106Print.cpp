// The VAT return window's printing from its grids: the tax invoice of an output invoice row and
// the return note of an input return row, each in its copies with the copy captions.

#include "tax/PPN1106Form.h"

#include "core/UtilitySettings.h"
#include "inventory/DocumentPrint.h"
#include "purchase/DebitMemo.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "sales/SalesTaxInvoicePrint.h"
#include "tax/PPN1106DM.h"
#include "ui/NvCompositeReport.h"
#include "vcl/Controls.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <algorithm>

// Adds one print action to a grid's context menu, just ahead of the action given as before. The
// output flag picks the caption, the object name, the member that keeps the action and the
// document it prints.
void Tfrm1106::AddPrintItems(QMenu* menu, QTableView* grid, bool output, QAction* before)
{
    auto* print = new QAction(output ? QStringLiteral("Cetak Faktur Standard") : QStringLiteral("Cetak Nota Retur"), menu);
    print->setObjectName(output ? QStringLiteral("FakturStandard1") : QStringLiteral("CetakNotaRetur1"));
    menu->insertAction(before, print);
    (output ? FakturStandard1 : CetakNotaRetur1) = print;
    // The row is looked up again at each use, so no pointer into Rows is kept between opening the
    // menu and the click. Without a current row the view's index is -1, which gives null.
    const auto currentRow = [this, grid]() -> const TPPNListRow* {
        TPPNList& list = ListOf(grid);
        const int row = grid->currentIndex().row();
        return row >= 0 && row < int(list.Rows.size()) ? &list.Rows[std::size_t(row)] : nullptr;
    };
    // A tax invoice only for an invoice row with the buyer's tax number; a return note only for a
    // return row.
    connect(menu, &QMenu::aboutToShow, this, [print, output, currentRow] {
        const TPPNListRow* r = currentRow();
        print->setEnabled(r && (output ? r->IsInvoice && !r->NPWP.trimmed().isEmpty() : !r->IsInvoice));
    });
    connect(print, &QAction::triggered, this, [this, output, currentRow] {
        RunGuarded([&] {
            const TPPNListRow* r = currentRow();
            if (!r)
                return;
            // The enabled state dates from the last opening of the menu, so the same conditions
            // are tested again on the row current now.
            if (output && r->IsInvoice && !r->NPWP.trimmed().isEmpty())
                PrintTaxInvoice(r->InvoiceId);
            else if (!output && !r->IsInvoice)
                PrintReturnNote(r->ReturId);
        });
    });
}

// A return note has a fixed count of 1. For a tax invoice the setting is lowered by one and never
// goes below 0: 3 gives 2, 1 gives 0.
int Tfrm1106::GetPrintCopies(bool taxInvoice) const
{
    if (!taxInvoice)
        return 1;
    const int copies = GetVATCopies();
    return copies == 1 ? 0 : std::max(0, copies - 1);
}

void Tfrm1106::AddVatCopyMemo(int copy, TfrxPreparedPage& page)
{
    page.Items.push_back(TNvPajakLabel().CreateVatCopyMemo(copy, false));
}

void Tfrm1106::AddCopyNoteMemo(int copy, TfrxPreparedPage& page)
{
    page.Items.push_back(TNvPajakLabel().CreateCopyNoteMemo(copy));
}

void Tfrm1106::PrintTaxInvoice(int invoiceId)
{
    std::unique_ptr<TfrxReport> report = PrepareSalesTaxInvoiceReport(FDatabase, nullptr, -1, invoiceId);
    // The copies are made while this function still owns the report; the next line moves it into
    // the viewer, after which report is empty.
    PrintCompositeReport(*report, GetPrintCopies(true), [this](int copy, TfrxPreparedPage& page) { AddVatCopyMemo(copy, page); });
    ShowInventoryReport(std::move(report), QStringLiteral("Faktur Pajak"), true);
}

void Tfrm1106::PrintReturnNote(int returId)
{
    std::unique_ptr<TfrxReport> report = TDebitMemo::LoadReturnReport(FDatabase, nullptr, true, returId, -1);
    // The report has to be prepared before its copies are made, because the callback adds the
    // caption to prepared pages.
    report->PrepareReport();
    PrintCompositeReport(*report, GetPrintCopies(false), [this](int copy, TfrxPreparedPage& page) { AddCopyNoteMemo(copy, page); });
    ShowInventoryReport(std::move(report), QStringLiteral("Nota Retur"), true);
}
