/*
 * Writes and reads single values of a stored document and saves a finished document as a memorized
 * transaction. The Put functions leave out empty and zero values, and the readers turn a missing
 * element into the same default, so a value survives the round trip. Warehouse numbers have their
 * own pair because 0 is a real value there. Memorize runs all its queries and the caller's
 * callback on one statement, one after the other.
 */
#include "StoredDocumentFields.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace StoredDocumentFields {

// A missing element and an empty one give the same result, so callers cannot tell them apart.
QString Text(const TNvXMLNode& parent, const char* name)
{
    const TNvXMLNode* child = parent.FirstChild(QString::fromLatin1(name));
    return child ? child->Text() : QString();
}

Currency Amount(const TNvXMLNode& parent, const char* name)
{
    const QString text = Text(parent, name);
    if (text.isEmpty())
        return Currency();
    Currency value;
    if (!Currency::TryFromString(text, value))
        throw EDocumentInvalid();
    return value;
}

int Int(const TNvXMLNode& parent, const char* name)
{
    const QString text = Text(parent, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Text such as "12.5" or "3000000000" does not fit an int, so ok turns false and the document
    // is refused.
    const int value = text.toInt(&ok);
    if (!ok)
        throw EDocumentInvalid();
    return value;
}

void Put(TNvXMLNode& parent, const char* name, const QString& value)
{
    if (!value.isEmpty())
        parent.AddChild(QString::fromLatin1(name))->SetText(value);
}

void Put(TNvXMLNode& parent, const char* name, int value)
{
    if (value != 0)
        Put(parent, name, QString::number(value));
}

int Warehouse(const TNvXMLNode& parent, const char* name)
{
    // The empty test must come first, since Int would turn a missing element into 0, which names a
    // warehouse.
    return Text(parent, name).isEmpty() ? -1 : Int(parent, name);
}

void PutWarehouse(TNvXMLNode& parent, const char* name, int warehouseID)
{
    if (warehouseID >= 0)
        Put(parent, name, QString::number(warehouseID));
}

void Put(TNvXMLNode& parent, const char* name, Currency value)
{
    if (value.Raw() != 0)
        Put(parent, name, value.ToString());
}

int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

int Memorize(TIBSQL& q, const std::function<QByteArray()>& data, int typeCode, const QString& memorizeNo, const QString& description,
             int userID, bool isAdministrator)
{
    // Trimmed before both checks and the insert, so " 12 " collides with a stored "12" and a
    // number of blanks counts as empty.
    const QString number = memorizeNo.trimmed();
    if (number.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_Number.Text()}));
    if (SelectExists(q, QStringLiteral("select ID from MemorizeDetail where MemorizeNo = ?"), {number}))
        throw Exception(
            Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    // Runs on the same statement in the callers' callbacks, so it has to finish before the insert
    // is executed. If it raises, no ID has been drawn and no row written.
    const QByteArray document = data();
    const int id = SelectInteger(q, QStringLiteral("select MemorizeID from GetMemorizeDetailID"));
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, Description, MemorizeData, TransType) "
                                    "values (?, ?, ?, ?, ?)"),
                  {id, number, description.left(256), document, typeCode});
    q.Close();
    // The second row needs the ID drawn above. Nothing is committed here, so both rows depend on
    // the caller's transaction.
    if (!isAdministrator) {
        ExecSQLValues(q, QStringLiteral("insert into Users_MemTrans (UserID, MemorizeID) values (?, ?)"), {userID, id});
        q.Close();
    }
    return id;
}

} // namespace StoredDocumentFields
