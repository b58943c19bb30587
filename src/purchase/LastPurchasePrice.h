#pragma once
// The item's last prices bought from a vendor, shown for the clerk to pick one: the purchase
// invoice and the purchase return windows take the picked price.

#include "ui/SalesHistoryForm.h"

#include <optional>

class QWidget;
class TIBDatabase;

// None when the clerk leaves the list or it cannot be read (the reason is shown).
std::optional<TfrmSalesHistory::Row> ChooseLastPurchasePrice(QWidget* owner, TIBDatabase* database, const QString& itemNo,
                                                             int vendorID, const QString& title, const QString& priceCaption);
