#pragma once
// The memo cells of a grid bound to a page (TfrGrid, templates/AccessFRF.h).

#include "report/ReportComponents.h"

#include <QtCore/QStringList>

class TfrGrid;

// A memo cell of a grid bound to a page: an ordinary memo of the page (it is stored and read back
// as one) that knows the grid keeping its geometry. The designer's inspector offers the memo's
// properties less the four of the geometry (InspectorProperties), which the grid keeps aligned.
// TfrColHeader and TfrColBody tell header cells from body cells.
class TfrGridColElement : public TfrxMemoView {
public:
    TfrGridColElement(QObject* page, TfrGrid* grid);
    // The grid of the cell; none once the grid is gone (the page keeps its cells).
    TfrGrid* Grid() const noexcept { return FGrid; }
    void ForgetGrid() noexcept { FGrid = nullptr; }
    // The names of the properties the inspector offers for a cell: a memo's, less "Left", "Top",
    // "Width" and "Height".
    static QStringList InspectorProperties();

private:
    TfrGrid* FGrid;
};

class TfrColHeader : public TfrGridColElement {
public:
    using TfrGridColElement::TfrGridColElement;
};

class TfrColBody : public TfrGridColElement {
public:
    using TfrGridColElement::TfrGridColElement;
};
