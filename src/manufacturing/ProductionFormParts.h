#pragma once
// What the production entry windows (work orders, material releases, product results) share:
// handing the text of an open editor or bound box to the document, and the document-number
// edit that never takes a quote, gives back the proposed number on Esc and drops quotes pasted.

#include <QtCore/QString>

#include <initializer_list>

class QEvent;
class QLineEdit;
class QWidget;
class TNvDBGrid;

namespace ProductionFormParts {
// The focused bound box of the window and every open cell editor of the grids write their text.
void CommitEditors(QWidget* window, std::initializer_list<TNvDBGrid*> grids);
// The number edit's keys and leaving: true when the event is taken.
bool FilterNumberEdit(QLineEdit* edit, QEvent* event, QString& numberText);
} // namespace ProductionFormParts
