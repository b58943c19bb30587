#pragma once
// What the production entry windows (work orders, material releases, product results) share:
// handing the text of an open editor or bound box to the document, and the document-number
// edit that never takes a quote, gives back the proposed number on Esc and drops quotes pasted;
// the lines' "Serial No." command of releases and results.

#include <QtCore/QString>

#include <functional>
#include <initializer_list>

class QAction;
class QEvent;
class QMenu;
class TDataSet;
struct TInsertSNForm_Data;
class QLineEdit;
class QWidget;
class TNvDBGrid;

namespace ProductionFormParts {
// The focused bound box of the window and every open cell editor of the grids write their text.
void CommitEditors(QWidget* window, std::initializer_list<TNvDBGrid*> grids);
// What the clerk typed into the open cell editor of the grid to open a search (empty when the
// editor is closed or empty). A single character is taken out of the cell: the editor is emptied
// and the grid holds the field's own text again, so that nothing typed reaches the field before
// the search's choice does.
QString TakeTypedInGrid(TNvDBGrid* grid);
// The number edit's keys and leaving: true when the event is taken.
bool FilterNumberEdit(QLineEdit* edit, QEvent* event, QString& numberText);
// "Serial No." (Ctrl+O) on the lines' menu and the grid, enabled on a line of an item that keeps
// serial numbers: the open cell is handed over, the module gives the line's entry data and the
// serial-number entry opens on it; the grid shows the line again afterwards.
QAction* AddSerialNumberCommand(QMenu* menu, TNvDBGrid* grid, TDataSet& lines, std::function<bool()> commitEditors,
                                std::function<TInsertSNForm_Data()> lineData);
} // namespace ProductionFormParts
