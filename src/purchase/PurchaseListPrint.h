#pragma once
// "Print" of the purchase document lists: a button beside Refresh that previews the list's report
// with the list's dates (or, when the list is not filtered by date, from the company's start to
// today) and the list's order.

#include <functional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QString;
class TIBDatabase;
class TShowPage_Report;
class TfrmPurchaseDocumentList;

// Adds the button to the list; fill adds what the list filters and sorts on to the request.
QPushButton* AddListPrintButton(TfrmPurchaseDocumentList* list, const char* reportClass,
                                std::function<void(TShowPage_Report&)> fill = {});
// The list's dates into the request.
void FillListDates(const TfrmPurchaseDocumentList& list, TShowPage_Report& page);

// The vendor and currency filters of a purchase document list: two combos ("cboVendor",
// "cboCurrency"), each "<All>" at first, then the vendors by name and the currencies, placed with
// their labels at the end of the list's filter row; a choice reads the list again. Each label
// goes to its combo with its access key: the captions name the key each window keeps free
// ("&Vendor:", "&Currency:" where no other control of the window takes V or C).
struct TListPartyFilters {
    QComboBox* Vendor = nullptr;
    QComboBox* Currency = nullptr;
    // The chosen vendor's or currency's ID; -1 for "<All>".
    int VendorID() const;
    int CurrencyID() const;
    // The chosen names as the printed list's filters on the report's table alias
    // (alias_VENDORID.NAME, alias_VENDORID_CURRENCYID.CURRENCYNAME), each an SQL text with its
    // quotes doubled.
    void AddFilterLines(TShowPage_Report& page, const QString& alias) const;
};
TListPartyFilters AddVendorCurrencyFilters(TfrmPurchaseDocumentList* list, QHBoxLayout* filterRow, TIBDatabase* database,
                                           const char* vendorCaption = "&Vendor:",
                                           const char* currencyCaption = "&Currency:");
