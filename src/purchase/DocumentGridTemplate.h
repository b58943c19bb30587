#pragma once
// A document's printed-form template also lays out its entry window's grids: for each grid
// column the template lists (in the grid's section, by sequence), the caption when one is given, the
// column shown or hidden, and its place among the columns; a column the template does not list
// keeps the window's own caption, visibility and place.

#include <QtCore/QStringList>
#include <vector>

class QTableWidget;
class TIBDatabase;

// seqs[c] is the template's grid sequence of grid column c (below 0: none); headers[c] its own
// caption. Read in a transaction of its own.
// Columns from firstListedOnly on (the custom fields) are shown only where the template lists
// them as shown.
// section: the template's section of the grid (2, the lines; a document with a second grid has
// it in a section of its own).
void ApplyDocumentGridTemplate(QTableWidget* grid, TIBDatabase* database, int templateID, const std::vector<int>& seqs,
                               QStringList headers, int firstListedOnly = -1, int section = 2);
