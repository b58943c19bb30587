#include "tax/TaxNumberDM.h"

#include "core/ActivityNumber.h"
#include "core/CrossUserLock.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/TaxText.h"


namespace {

const QString Table = QStringLiteral("TAXNUMBER");

// A number without its fixed text (the first place it stands).
QString WithoutFixed(const QString& number, const QString& fixed)
{
    if (fixed.isEmpty())
        return number;
    QString out = number;
    const int at = out.indexOf(fixed);
    if (at >= 0)
        out.remove(at, fixed.size());
    return out;
}

// The number's form with every digit as "9": two numbers of one range share it.
QString Shape(const QString& number)
{
    QString out = number;
    for (QChar& c : out)
        if (c.isDigit())
            c = QLatin1Char('9');
    return out;
}

} // namespace

TdmTaxNumber::TdmTaxNumber(QObject* owner, bool listMode, int id, TIBTransaction* transaction, TIBDatabase* database,
                           int userID)
    : TMasterRecordDM(owner, database, transaction, 0, 0, listMode ? -1 : id, listMode ? 1 : 0, userID,
                      {Table, QStringLiteral("ID"), QStringLiteral("FROMNUMBER"), QStringLiteral("select * from TAXNUMBER"),
                       QStringLiteral("order by Line"), QStringLiteral("where ID=:TaxNumberId"),
                       QStringLiteral("TaxNumberId"), QStringLiteral("select TaxNumberID from GETTAXNUMBERID"),
                       {QStringLiteral("TAX_NUMBER")}, -1, false})
{
}

void TdmTaxNumber::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("ID"))->SetRequired(true);
    ds->AddField<TIntegerField>(QStringLiteral("LINE"));
    ds->AddField<TStringField>(QStringLiteral("FROMNUMBER"), 30)->SetDisplayLabel(QStringLiteral("From"));
    ds->AddField<TStringField>(QStringLiteral("TONUMBER"), 30)->SetDisplayLabel(QStringLiteral("To"));
    ds->AddField<TStringField>(QStringLiteral("FIXEDNUMBER"), 30)->SetDisplayLabel(QStringLiteral("Fixed"));
    ds->AddField<TSmallintField>(QStringLiteral("ACTIVENUMBER"));
    ds->AddField<TStringField>(QStringLiteral("strActive"), 10, TFieldKind::fkCalculated)
        ->SetDisplayLabel(QStringLiteral("Active"));
    ds->OnCalcFields = [](TDataSet* d) {
        d->FieldByName(QStringLiteral("strActive"))
            ->SetAsString(d->FieldByName(QStringLiteral("ACTIVENUMBER"))->AsInteger() == 1 ? ProjectResourceString::SYES.Text()
                                                                                             : ProjectResourceString::SNO.Text());
    };
    const QStringList columns{QStringLiteral("ID"),          QStringLiteral("FROMNUMBER"),   QStringLiteral("TONUMBER"),
                              QStringLiteral("FIXEDNUMBER"), QStringLiteral("ACTIVENUMBER"), QStringLiteral("LINE")};
    SetWriteStatements(columns, columns.mid(1));
}

void TdmTaxNumber::SetNewRecordDefaults()
{
    Field(QStringLiteral("ACTIVENUMBER"))->SetAsInteger(0);
}

void TdmTaxNumber::BuildListSelect(QStringList& select)
{
    select[0] = FDefinition.SelectLine;
    if (!FListOrder.isEmpty())
        select[1] = QStringLiteral("order by ") + FListOrder;
    else
        select[1] = FLineDescending ? QStringLiteral("order by Line desc") : QStringLiteral("order by Line");
}

QString TdmTaxNumber::ConfirmDelText() const
{
    return Field(QStringLiteral("FROMNUMBER"))->AsString() + QStringLiteral(" - ") +
           Field(QStringLiteral("TONUMBER"))->AsString();
}

// The refusals of a range: both numbers, of one length and one form (the same characters
// besides their digits), the fixed text in both, in order, and no number shared with another
// range of the same form.
void TdmTaxNumber::CheckBeforePost()
{
    const QString from = Field(QStringLiteral("FROMNUMBER"))->AsString().trimmed();
    const QString to = Field(QStringLiteral("TONUMBER"))->AsString().trimmed();
    const QString fixed = Field(QStringLiteral("FIXEDNUMBER"))->AsString().trimmed();
    if (from.isEmpty() || to.isEmpty()) {
        DoFocusedCtrl(from.isEmpty() ? 1 : 2);
        throw Exception(TaxText::RANGE_NUMBER_EMPTY.Text());
    }
    if (!fixed.isEmpty() && (!from.contains(fixed) || !to.contains(fixed))) {
        DoFocusedCtrl(3);
        throw Exception(Format(TaxText::RANGE_FIXED_MISSING.Text(), {fixed}));
    }
    if (from.size() != to.size()) {
        DoFocusedCtrl(2);
        throw Exception(TaxText::RANGE_LENGTH.Text());
    }
    if (Shape(from) != Shape(to) || DigitsOnly(WithoutFixed(from, fixed)).isEmpty()) {
        DoFocusedCtrl(2);
        throw Exception(TaxText::RANGE_SHAPE.Text());
    }
    // One form: the digits alone compare as the numbers do.
    const QString low = DigitsOnly(from), high = DigitsOnly(to);
    if (low > high) {
        DoFocusedCtrl(1);
        throw Exception(TaxText::RANGE_ORDER.Text());
    }
    // Another range of the same form shares a number when its digits run into this range's. The
    // lock row makes two clerks saving ranges at once take turns, so that the second sees the
    // first's range once it is committed instead of both passing the check.
    TIBSQL& q = SQL();
    CrossUserLock::Take(q, CrossUserLock::TaxNumberRanges);
    ExecSQLValues(q, QStringLiteral("select FROMNUMBER, TONUMBER from TAXNUMBER where ID <> ? order by LINE"),
                  {Field(QStringLiteral("ID"))->AsInteger()});
    QString clash;
    for (; !q.Eof() && clash.isEmpty(); q.Next()) {
        const QString c = q.Fields(0).AsString().trimmed(), d = q.Fields(1).AsString().trimmed();
        if (Shape(c) != Shape(from) || Shape(d) != Shape(from))
            continue;
        if (DigitsOnly(c) <= high && low <= DigitsOnly(d))
            clash = c + QStringLiteral(" - ") + d;
    }
    q.Close();
    if (!clash.isEmpty()) {
        DoFocusedCtrl(1);
        throw Exception(Format(TaxText::RANGE_OVERLAP.Text(), {clash}));
    }
    if (Field(QStringLiteral("FROMNUMBER"))->AsString() != from)
        Field(QStringLiteral("FROMNUMBER"))->SetAsString(from);
    if (Field(QStringLiteral("TONUMBER"))->AsString() != to)
        Field(QStringLiteral("TONUMBER"))->SetAsString(to);
    // A new range goes to the end of the order.
    if (Field(QStringLiteral("LINE"))->IsNull())
        Field(QStringLiteral("LINE"))->SetAsInteger(SelectInt(QStringLiteral("select max(Line) MaxLine from TaxNumber"), 0) + 1);
    // Whether the range was the active one as stored (another clerk may have moved it on).
    FWasActive = SelectInt(QStringLiteral("select ACTIVENUMBER from TAXNUMBER where ID = %1")
                               .arg(Field(QStringLiteral("ID"))->AsInteger()),
                           0) == 1;
}

void TdmTaxNumber::AfterPostWork(bool inserting)
{
    (void)inserting;
    const bool active = Field(QStringLiteral("ACTIVENUMBER"))->AsInteger() == 1;
    if (active == FWasActive)
        return;
    TIBSQL& q = SQL();
    TActivityNumber_TaxInvoiceNumber numbering;
    if (active) {
        ExecSQLValues(q, QStringLiteral("update TaxNumber set ActiveNumber = 0 where Id <> ?"),
                        {Field(QStringLiteral("ID"))->AsInteger()});
        q.Close();
        // The range's first number is the next one given, so that the range loses none of its
        // numbers (a range of one number gives that one).
        numbering.SaveNextNumber(&q, Field(QStringLiteral("FROMNUMBER"))->AsString().trimmed(), false);
    } else {
        numbering.ActivateNextRange(&q, Field(QStringLiteral("LINE"))->AsInteger(), false, true);
    }
}

void TdmTaxNumber::CheckBeforeDelete()
{
    FDeletedActive = Field(QStringLiteral("ACTIVENUMBER"))->AsInteger() == 1;
    FDeletedLine = Field(QStringLiteral("LINE"))->AsInteger();
}

void TdmTaxNumber::AfterDeleteWork()
{
    if (!FDeletedActive)
        return;
    TActivityNumber_TaxInvoiceNumber numbering;
    numbering.ActivateNextRange(&SQL(), FDeletedLine, false, true);
}

void TdmTaxNumber::DeleteRange(int id)
{
    TIBDataSet* ds = DataSet();
    if (!ds->Active() || ds->IsEmpty() || !ds->Locate(QStringLiteral("ID"), id))
        return;
    DeleteRecord(false);
}

void TdmTaxNumber::MoveUp()
{
    TIBDataSet* ds = DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    const int line = Field(QStringLiteral("LINE"))->AsInteger();
    const int previous =
        SelectInt(QStringLiteral("select coalesce(max(Line), -2147483647) NextLine from TaxNumber where Line < %1").arg(line),
                  -2147483647);
    if (previous != -2147483647 && previous < line)
        Swap(previous);
}

void TdmTaxNumber::MoveDown()
{
    TIBDataSet* ds = DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    const int line = Field(QStringLiteral("LINE"))->AsInteger();
    const int next =
        SelectInt(QStringLiteral("select coalesce(min(Line), -2147483647) NextLine from TaxNumber where Line > %1").arg(line),
                  -2147483647);
    if (next != -2147483647 && next > line)
        Swap(next);
}

// The current range takes the neighbour's place and the neighbour the range's; the selection
// stays on the range moved.
void TdmTaxNumber::Swap(int neighbourLine)
{
    const int line = Field(QStringLiteral("LINE"))->AsInteger();
    const int id = Field(QStringLiteral("ID"))->AsInteger();
    TIBSQL& q = SQL();
    ExecSQLValues(q, QStringLiteral("update TaxNumber set Line = ? where Line = ?"), {line, neighbourLine});
    ExecSQLValues(q, QStringLiteral("update TaxNumber set Line = ? where Id = ?"), {neighbourLine, id});
    q.Close();
    TIBTransaction* t = WorkTransaction();
    if (!ExternalTransaction() && t->InTransaction()) {
        t->Commit();
        t->StartTransaction();
    }
    RefreshKeepPosition();
}

void TdmTaxNumber::ToggleLineOrder()
{
    // Back to the order of LINE from a column's order keeps the direction it had.
    if (FListOrder.isEmpty())
        FLineDescending = !FLineDescending;
    FListOrder.clear();
    RefreshKeepPosition();
}

void TdmTaxNumber::SetListOrder(const QString& order)
{
    FListOrder = order;
    RefreshKeepPosition();
}
