#pragma once
// "Edit Page": the texts of one prepared page, as the preview shows it, changed before it is
// printed or exported. One row per text item, from the top of the page down (left to right on
// a line); OK writes the changed texts into the page, Cancel changes nothing. A changed text
// no longer carries the value it was made from, so exports read the text as it now stands.
// The pages are made again by the next preparation; what was typed here is not kept.
//
// Main thread only.

#include "ui/AnchestorForm.h"

#include <vector>

class QPushButton;
class QTableWidget;
struct TfrxPreparedPage;

class TfrmEditPreparedPage : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmEditPreparedPage(QWidget* owner, TfrxPreparedPage* page);

    // The items the rows show, in row order (indexes into the page's items).
    const std::vector<size_t>& RowItems() const { return FRows; }
    // Writes the rows' texts into the page; returns the number of texts changed.
    int StoreTexts();

    QTableWidget* grdItems = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;

private:
    TfrxPreparedPage* FPage;
    std::vector<size_t> FRows;
};
