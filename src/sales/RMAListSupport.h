#pragma once
// What the lists of the returned-goods service share: opening an entry window through its page,
// the user's delete right, the find boxes and the filter row.

#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class TShowPage_Report;
class TfrmPurchaseDocumentList;
class QLineEdit;
class QTableWidget;
class QWidget;
class TIBDatabase;

namespace RMAListsImpl {
void OpenPage(const char* page, int id);
bool HasRight(TIBDatabase* database, int userID, const char* right);
QLineEdit* FindBox(QWidget* window, const char* name, const QString& placeholder, const QString& hint);
// Goes to the first row whose number in column begins with the text; none beeps.
void FindRow(QTableWidget* grid, int column, const QString& text);
QBoxLayout* FilterRow(QWidget* window);
QString DayText(TDateTime d);
// "Print" after the list's refresh button: previews the report class with the list's dates (the
// default period when the list shows every date) and what fill adds.
QPushButton* PrintButton(TfrmPurchaseDocumentList* list, const char* reportClass, std::function<void(TShowPage_Report&)> fill);
} // namespace RMAListsImpl
