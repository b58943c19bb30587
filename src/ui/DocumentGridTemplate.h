#pragma once
// A document's printed-form template also lays out its entry window's grids: for each grid
// column the template lists (in the grid's section, by sequence), the caption when one is given, the
// column shown or hidden, and its place among the columns; a column the template does not list
// keeps the window's own caption, visibility and place. A column narrower than its caption widens
// to show it whole.

#include <QtCore/QStringList>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QComboBox;
class QTableWidget;
class TIBDatabase;
class TIBSQL;

// seqs[c] is the template's grid sequence of grid column c (below 0: none); headers[c] its own
// caption. Read in a transaction of its own.
// Columns from firstListedOnly on (the custom fields) are shown only where the template lists
// them as shown.
// section: the template's section of the grid (2, the lines; a document with a second grid has
// it in a section of its own).
void ApplyDocumentGridTemplate(QTableWidget* grid, TIBDatabase* database, int templateID, const std::vector<int>& seqs,
                               QStringList headers, int firstListedOnly = -1, int section = 2);

// After the template's layout: the unit column right behind the quantity column, and the given
// columns last, in the order given (the window's own columns that no template places).
void PlaceOwnColumns(QTableWidget* grid, int quantityColumn, int unitColumn, std::initializer_list<int> lastColumns);

// The templates of the given kind by name, each keeping its TEMPLATEID; read in a transaction of
// its own. The box is made wide enough to show the longest name whole.
void FillTemplateList(QComboBox* box, TIBDatabase* database, int templateType);

// The box at least as wide as its frame and arrow and its widest item (or current text) need.
void FitComboToItems(QComboBox* box);

// What a template's row says of one part of the entry window (a field, a label, a grid column):
// its caption (the template's label as printed; empty: the window's own), whether it shows on
// the screen, and its place among the grid's columns when the row gives one.
struct TTemplateLayoutRow {
    QString Caption;
    bool Visible = true;
    bool HasOrder = false;
    int Order = 0;
};
// The rows by (section, sequence).
using TTemplateLayout = std::map<std::pair<int, int>, TTemplateLayoutRow>;

// The template's rows, read on q (closed afterwards).
TTemplateLayout ReadTemplateLayout(TIBSQL& q, int templateID);
// The same in a transaction of their own (apart from the window's own work, which may stand
// committed and not yet restarted); none for a template ID of 0 or below.
TTemplateLayout ReadTemplateLayout(TIBDatabase* database, int templateID);
// The row of (section, seq); null when the template has none.
const TTemplateLayoutRow* FindTemplateRow(const TTemplateLayout& layout, int section, int seq);
