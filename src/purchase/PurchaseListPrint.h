#pragma once
// "Print" of the purchase document lists: a button beside Refresh that previews the list's report
// with the list's dates (or, when the list is not filtered by date, from the company's start to
// today) and the list's order.

#include <functional>

class QPushButton;
class QString;
class TShowPage_Report;
class TfrmPurchaseDocumentList;

// Adds the button to the list; fill adds what the list filters and sorts on to the request.
QPushButton* AddListPrintButton(TfrmPurchaseDocumentList* list, const char* reportClass,
                                std::function<void(TShowPage_Report&)> fill = {});
// The list's dates into the request.
void FillListDates(const TfrmPurchaseDocumentList& list, TShowPage_Report& page);
