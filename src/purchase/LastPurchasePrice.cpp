/*
 * Runs the price history dialog for one item and vendor and returns a copy of the picked row,
 * which outlives the dialog.
 */
#include "purchase/LastPurchasePrice.h"

#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

std::optional<TfrmSalesHistory::Row> ChooseLastPurchasePrice(QWidget* owner, TIBDatabase* database, const QString& itemNo,
                                                             int vendorID, const QString& title, const QString& priceCaption)
{
    TfrmSalesHistory history(owner);
    history.AfterConstruction();
    history.SetPriceCaption(priceCaption);
    history.setWindowTitle(title);
    // A failed read returns here, before the dialog is shown.
    if (!RunGuarded([&] {
            history.Open(database, nullptr, QStringLiteral("View_Last_Item_Purchase_Price"), itemNo, vendorID);
        }))
        return std::nullopt;
    if (history.ShowModal() != mrOk || !history.Chosen())
        return std::nullopt;
    return *history.Chosen();
}
