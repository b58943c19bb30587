/*
 * Turns one commission rule into a sentence: the row is read into locals, the statement is closed,
 * and the column codes then choose words from short lists whose order is the meaning of the codes.
 */
#include "core/ComDesc.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

namespace ComDescText {
// Takes nine values in the order GetDescription passes them, so a translation has to keep all nine
// places in that order.
constinit TResString SENTENCE{"COMDESC_SENTENCE", "Calculated base on %s of an %s %s %s %s %s will get %s %s per %s"};
constinit TResString QUANTITY{"COMDESC_QUANTITY", "Quantity"};
constinit TResString AMOUNT{"COMDESC_AMOUNT", "Amount"};
constinit TResString GROSS_PROFIT{"COMDESC_GROSS_PROFIT", "Gross Profit"};
constinit TResString INVOICE{"COMDESC_INVOICE", "Invoice"};
constinit TResString ITEM{"COMDESC_ITEM", "Item"};
constinit TResString IN_RANGE_FROM{"COMDESC_IN_RANGE_FROM", "in range from"};
constinit TResString IF_SOLD_PER{"COMDESC_IF_SOLD_PER", "If sold per"};
constinit TResString TO{"COMDESC_TO", "to"};
constinit TResString ITEMS{"COMDESC_ITEMS", "Items"};
constinit TResString PERIOD{"COMDESC_PERIOD", "Period"};

const TResStringGroup ComDescTexts{&SENTENCE, &QUANTITY,    &AMOUNT, &GROSS_PROFIT, &INVOICE, &ITEM,
                                   &IN_RANGE_FROM, &IF_SOLD_PER, &TO,  &ITEMS,        &PERIOD};
} // namespace ComDescText

namespace {

QString Word(std::initializer_list<const TResString*> words, int index, const char* column)
{
    // Stops a code outside the list before it is used as an offset, and names the column at fault.
    if (index < 0 || index >= int(words.size()))
        throw Exception(QStringLiteral("List index out of bounds (%1) in %2").arg(index).arg(QLatin1String(column)));
    return (*(words.begin() + index))->Text();
}

// Shows up to four decimals, as many as Currency holds, and drops trailing zeros.
QString Number(Currency v)
{
    return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble());
}

} // namespace

QString TComDesc::GetDescription(TIBSQL& q, int comissionID) const
{
    using namespace ComDescText;
    if (comissionID == 0)
        return QString();
    ExecSQLValues(q, QStringLiteral("select CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, TOAMOUNT, COMMISSION, "
                                    "COMTYPE, CALCULATEPER from ComissionRange where ComissionID = ?"),
                  {comissionID});
    if (q.Eof()) {
        q.Close();
        return QString();
    }
    // Null reads as 0 and therefore selects the first word of a list.
    const auto integer = [&](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    const auto amount = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    const int from = integer(0), of = integer(1), range = integer(2), type = integer(6), per = integer(7);
    const Currency fromAmount = amount(3), toAmount = amount(4), commission = amount(5);
    q.Close();
    // Codes all 0 except COMTYPE 1, range 100 to 500 and commission 5 give "Calculated base on
    // Quantity of an Invoice in range from 100 to 500 will get 5 % per Invoice". SELECTRANGE picks
    // two words that belong together. An upper amount of 0 is left blank. COMTYPE 0 drops the
    // percent sign; max() is needed because left() with a negative count returns the whole text.
    return Format(SENTENCE.Text(), {Word({&QUANTITY, &AMOUNT, &GROSS_PROFIT}, from, "CALCULATEFROM"),
                                    Word({&ComDescText::INVOICE, &ComDescText::ITEM}, of, "CALCULATEFROMOF"),
                                    Word({&IN_RANGE_FROM, &IF_SOLD_PER}, range, "SELECTRANGE"), Number(fromAmount),
                                    Word({&TO, &ITEMS}, range, "SELECTRANGE"),
                                    toAmount.Raw() == 0 ? QString() : Number(toAmount), Number(commission),
                                    QStringLiteral("%").left(std::max(0, type)),
                                    Word({&ComDescText::INVOICE, &PERIOD}, per, "CALCULATEPER")});
}
