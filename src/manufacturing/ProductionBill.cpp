/*
 * Helpers a production document calls while its lines are typed, copied and printed; they keep no
 * state of their own. The checks and lookups run on the caller's TIBSQL, copy out what they need
 * and close it before returning or refusing, so one statement can serve several checks in turn. A
 * refusal is an Exception carrying the text for the user. HookExpenseFields ties the key check and
 * the caller's handlers to the events of a line dataset.
 */
#include "manufacturing/ProductionBill.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringInvoice.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/ItemUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

namespace ProductionBill {

std::vector<std::unique_ptr<TNvXMLDocument>> LoadMemorized(TIBSQL& q, const QStringList& memorizeNos, const QString& element,
                                                          const QString& notOne)
{
    // The handler throws, so the first number it is called for ends the whole load and the caller
    // gets no partial list.
    return TObjCopyDetail::LoadSingleDocuments(&q, memorizeNos, element, [&notOne](const QString&) { throw Exception(notOne); });
}

void PutField(TNvXMLNode& node, const TDataSet& ds, const QString& name)
{
    const TField* f = ds.FieldByName(name);
    // An empty field leaves no element, which TakeField later meets as empty text.
    if (f->IsNull())
        return;
    if (f->DataType() == TFieldType::ftBCD)
        StoredDocumentFields::Put(node, qPrintable(name), f->AsCurrency());
    else
        StoredDocumentFields::Put(node, qPrintable(name), f->AsString());
}

// The field's own type picks the reading, not the look of the text: "2" becomes an amount in an
// ftBCD field, a whole number in an ftInteger or ftSmallint one and stays text elsewhere. Missing
// text keeps the value the field already has instead of clearing it.
void TakeField(TDataSet& ds, const TNvXMLNode& node, const QString& name)
{
    const QString text = StoredDocumentFields::Text(node, qPrintable(name));
    if (text.isEmpty())
        return;
    TField* f = ds.FieldByName(name);
    if (f->DataType() == TFieldType::ftBCD)
        f->SetAsCurrency(StoredDocumentFields::Amount(node, qPrintable(name)));
    else if (f->DataType() == TFieldType::ftInteger || f->DataType() == TFieldType::ftSmallint)
        f->SetAsInteger(StoredDocumentFields::Int(node, qPrintable(name)));
    else
        f->SetAsString(text);
}

void CheckProductNotMaterial(TIBSQL& q, const QString& select, const QString& keyParam, int key, const QString& item)
{
    q.Close();
    q.SetSQLText(select);
    q.ParamByName(keyParam).SetAsInteger(key);
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
    q.ExecQuery();
    // One row is enough to prove the use. The answer is kept because q is closed before the throw
    // and is needed again by CheckItemNotParent.
    const bool used = !q.Eof();
    q.Close();
    if (used)
        throw Exception(PRS::MSG_MATBOMNOMUSTDIFFER.Text() + QLatin1Char('\r') + PRS::MSG_ESC.Text());
    TPostItem::CheckItemNotParent(q, item);
}

int NextSeq(TIBSQL& q, const char* table, const char* keyColumn, const char* param, int key)
{
    q.SetSQLText(QStringLiteral("select max(Seq) MaxSeq from %1 where %2 = :%3")
                     .arg(QLatin1String(table), QLatin1String(keyColumn), QLatin1String(param)));
    q.ParamByName(QLatin1String(param)).SetAsInteger(key);
    q.ExecQuery();
    const int seq = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return seq + 1;
}

namespace {
[[noreturn]] void RefuseSuspended(const QString& number)
{
    throw Exception(Format(PRS::MSG_ERROR_SUSPENDED.Text(), {PRS::STR_EXPENSE.Text() + QStringLiteral(" \"") + number + u'"'}));
}
} // namespace

void CheckExpenseID(TIBSQL& q, const TField* id)
{
    if (id->IsNull())
        return;
    q.SetSQLText(QStringLiteral("select Suspended, ExpenseNo from ProdExpense where EXPENSEID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id->AsInteger());
    q.ExecQuery();
    // Only a row marked 1 is refused; a key without a row passes here.
    const bool suspended = !q.Eof() && q.Fields(0).AsInteger() == 1;
    const QString number = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    if (suspended)
        RefuseSuspended(number);
}

void HookExpenseFields(TDataSet& lines, std::function<TIBSQL&()> sql, const bool& guard, std::function<void()> checkNumber,
                       std::function<void()> keyChanged, std::function<void()> numberChanged)
{
    TField* key = lines.FieldByName(QStringLiteral("PRODEXPENSEID"));
    TField* number = lines.FieldByName(QStringLiteral("EXPENSENO"));
    // guard is held by reference and read at each check, so the caller's flag must outlive these
    // handlers. OnValidate runs before a new value is taken and refuses it by throwing; OnChange
    // runs after.
    key->OnValidate = [sql = std::move(sql), &guard](TField* f) {
        if (!guard)
            CheckExpenseID(sql(), f);
    };
    key->OnChange = [changed = std::move(keyChanged)](TField*) { changed(); };
    number->OnValidate = [check = std::move(checkNumber)](TField*) { check(); };
    number->OnChange = [changed = std::move(numberChanged)](TField*) { changed(); };
}

void CheckExpenseNo(TIBSQL& q, const QString& number, bool exact, const std::function<void()>& onUnknown)
{
    q.SetSQLText(QStringLiteral("select ExpenseNo, Suspended from ProdExpense where EXPENSENO = :NO"));
    q.ParamByName(QStringLiteral("NO")).SetAsString(number);
    q.ExecQuery();
    // The server's = ignores trailing blanks, so a typed "A1 " finds the row "A1"; with exact,
    // this second comparison counts that as not found.
    const bool found = !q.Eof() && (!exact || q.Fields(0).AsString() == number);
    const bool suspended = found && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (!found) {
        // q is already closed, so onUnknown may use it. The refusal follows even when onUnknown
        // returns normally.
        if (onUnknown)
            onUnknown();
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_5.Text(), {number}));
    }
    if (suspended)
        RefuseSuspended(number);
}

bool UserHasRight(TIBSQL& q, int userID, const QStringList& known, const QString& column)
{
    // A column name cannot be a parameter and goes into the statement's text, so only a name
    // listed in known gets that far.
    if (!known.contains(column))
        return false;
    q.SetSQLText(QStringLiteral("select %1 from USERS where USERID = :USERID").arg(column));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(userID);
    q.ExecQuery();
    const bool has = !q.Eof() && q.Fields(0).AsInteger() == 1;
    q.Close();
    return has;
}

void LoadLayout(TfrxReport& report, TIBSQL& q, int templateID, const QString& noLayout)
{
    QByteArray layout;
    q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(templateID);
    q.ExecQuery();
    if (!q.Eof() && !q.Fields(0).IsNull())
        layout = q.Fields(0).AsBytes();
    q.Close();
    // A missing row, a null and a layout of nothing but white space all end here.
    if (layout.trimmed().isEmpty())
        throw Exception(noLayout);
    report.LoadFromString(QString::fromUtf8(layout));
}

void HideCosts(TfrxReport& report, bool mayView, TIBDatabase* database)
{
    if (!mayView) {
        for (const char* name : {"StdCostPerUnit", "Item Total Cost", "Conv Standard Cost", "Conv Cost", "Total BOM Amount",
                                 "Total Material Amount", "Total Conversion Cost"})
            report.Variables()->SetValue(QLatin1String(name), 0);
        // A report variable's value is an expression, so the text carries its own quotes to be
        // read as a string.
        report.Variables()->SetValue(QStringLiteral("Say"), QStringLiteral("'%1'").arg(PRS::STR_NOTAVAILABLE.Text()));
    }
    // Done whatever mayView says. The databases are objects of the loaded layout, so LoadLayout
    // must have run before.
    for (TfrxIBXDatabase* db : report.findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(database);
}

} // namespace ProductionBill
