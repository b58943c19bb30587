#include "UtilityQuery.h"

#include "fb/IBSQL.h"

namespace {

void BindValues(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    q.Close();
    q.SetSQLText(statementText);
    // Each value goes to its parameter by position: a value too many or too few would bind the
    // rest to the wrong places or leave one null, so the statement is refused unrun.
    if (values.size() != q.ParamCount())
        throw EIBClientError(QStringLiteral("The statement has %1 parameters but %2 values were given: %3")
                                 .arg(q.ParamCount())
                                 .arg(values.size())
                                 .arg(statementText.left(200)));
    for (int i = 0; i < values.size(); ++i)
        q.Params(i).SetAsVariant(values[i]);
}

} // namespace

void ExecSQLValues(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    BindValues(q, statementText, values);
    q.ExecQuery();
}

bool ReadOneRow(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    BindValues(q, statementText, values);
    return q.ExecSingleton();
}

namespace UtilityQueryDetail {

// Runs the select and hands its first row (none at the end) to the reader; closes the result.
template <class T, class Read>
T FirstRow(TIBSQL& q, const QString& statementText, const QVariantList& values, T none, Read read, bool oneRow = false)
{
    if (oneRow)
        ReadOneRow(q, statementText, values);
    else
        ExecSQLValues(q, statementText, values);
    T result = none;
    if (!q.Eof() && q.FieldCount() > 0)
        result = read(q.Fields(0));
    q.Close();
    return result;
}

} // namespace UtilityQueryDetail

Variant SelectValue(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, Variant(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? VarNull() : f.AsVariant(); });
}

int SelectInteger(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, 0,
                                        [](const TIBSQLField& f) { return f.IsNull() ? 0 : f.AsInteger(); });
}

Currency SelectCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, Currency(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); });
}

QString SelectText(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, QString(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? QString() : f.AsString(); });
}

int ReadOneInteger(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, 0, [](const TIBSQLField& f) { return f.IsNull() ? 0 : f.AsInteger(); }, true);
}

Currency ReadOneCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, Currency(), [](const TIBSQLField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); },
        true);
}

QString ReadOneText(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, QString(), [](const TIBSQLField& f) { return f.IsNull() ? QString() : f.AsString(); },
        true);
}

bool SelectExists(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    ExecSQLValues(q, statementText, values);
    const bool result = !q.Eof();
    q.Close();
    return result;
}
