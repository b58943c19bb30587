#pragma once
// What a bill of materials and a work order share around their lines of materials and conversion
// costs: the values of a memorized document, the product that may not stand among its own
// materials, the conversion cost typed by its key or its number, the user's cost rights and the
// printed form's layout with the costs hidden from a user who may not see them.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;
class TfrxReport;
class TIBDatabase;
class TIBSQL;
class TNvXMLDocument;
class TNvXMLNode;

namespace ProductionBill {
// ---- memorized documents
// The elements of a memorized document's material and conversion lines.
inline const QString MaterialElement = QStringLiteral("MATERIAL");
inline const QString ConversionElement = QStringLiteral("CONVERSION");
// The memorized documents of the numbers, each read and checked (one document of the element, else
// notOne is refused) before anything is copied.
std::vector<std::unique_ptr<TNvXMLDocument>> LoadMemorized(TIBSQL& q, const QStringList& memorizeNos, const QString& element,
                                                          const QString& notOne);
// The field's value into the node (nothing for an empty field).
void PutField(TNvXMLNode& node, const TDataSet& ds, const QString& name);
// Sets the field from the node when the node holds the value, through the field's rules.
void TakeField(TDataSet& ds, const TNvXMLNode& node, const QString& name);

// ---- the lines
// The product of a bill or a job may not be one of its materials: select names the materials of
// the document keyed :<keyParam> that are the item (:ITEMNO); a parent item is refused too.
void CheckProductNotMaterial(TIBSQL& q, const QString& select, const QString& keyParam, int key, const QString& item);
// The next line number of a document's lines in the table, those of the key column's value.
int NextSeq(TIBSQL& q, const char* table, const char* keyColumn, const char* param, int key);
// A conversion cost chosen by its key (none for an empty one) must not be suspended.
void CheckExpenseID(TIBSQL& q, const TField* id);
// The conversion line's key and number: the key checked (not while a fill under way sets guard),
// the number checked by checkNumber (sql gives the statement of the checks), and a change of either running its handler.
void HookExpenseFields(TDataSet& lines, std::function<TIBSQL&()> sql, const bool& guard, std::function<void()> checkNumber,
                       std::function<void()> keyChanged, std::function<void()> numberChanged);
// A conversion cost typed by its number must exist (the number itself when exact) and not be
// suspended; onUnknown runs before an unknown number is refused.
void CheckExpenseNo(TIBSQL& q, const QString& number, bool exact, const std::function<void()>& onUnknown = {});

// ---- rights and the printed form
// Whether the user has the right, one of the known Boolean columns of USERS.
bool UserHasRight(TIBSQL& q, int userID, const QStringList& known, const QString& column);
// The template's layout into the report; a template without one is refused with noLayout.
void LoadLayout(TfrxReport& report, TIBSQL& q, int templateID, const QString& noLayout);
// Zero costs and "Not Available" for a user without both standard-cost rights, and the report's
// databases pointed at the company's.
void HideCosts(TfrxReport& report, bool mayView, TIBDatabase* database);
} // namespace ProductionBill
