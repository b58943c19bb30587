/*
 * Gives a report's script a set of callable functions: fixed-asset history texts, commissions,
 * balances, rounded tax, amounts in words, running totals and drill-down or sort requests.
 * RegisterScriptFunctions declares them to the report and installs one handler; the handler passes
 * the upper-cased name and arguments to CallScriptFunction, which finds the name's position and
 * switches on it. Functions that read the database run their work through WithCompanyStatement, in
 * a short transaction of their own, or through WithReportStatement, in the report's snapshot when
 * there is one. CalcSum keeps its totals in the object between calls, so its results depend on the
 * order in which the script calls it.
 */
#include "reports/functions/NvReportScriptFunctions.h"

#include "core/AmountInWords.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "model/ObjectCaptionText.h"
#include "fb/IBSQL.h"
#include "posting/ProductionPEUnit.h"
#include "report/Report.h"
#include "report/script/FsValue.h"
#include "reports/forms/NVRFunctionLibrary.h"
#include "reports/framework/ReportConst.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "rtl/Variant.h"
#include "core/TaxData.h"

namespace {

// The values are positions in scriptFunctionNames: CallScriptFunction casts the index it finds
// straight to this type. Both lists must keep the same order, or a call runs another function's
// code. A new function needs an entry in both, a declaration in Declarations and a case in the
// switch.
enum TScriptFunction {
    sfDrillMemo,
    sfSortTheColumn,
    sfGetComDesc,
    sfGetFAOldValue,
    sfGetTransDrill,
    sfGetTransTypeDrill,
    sfGetTransName,
    sfGetCommissionInvoicePeriod,
    sfGetCommissionItemPeriod,
    sfGetFAHistDescription,
    sfGetDateFromParamDate,
    sfGetMonthDesc,
    sfGetFSBalTotal,
    sfPembulatanTax,
    sfGetAlphaNumeric,
    sfGetStrMonthInd,
    sfSayInInd,
    sfQtyInOtherUnit,
    sfCalcSum,
    sfGetWIPAmount,
};

// The names the calls arrive under, in the order of the declarations.
const char* const scriptFunctionNames[] = {
    "DRILLMEMO",         "SORTTHECOLUMN",  "GETCOMDESC",       "GETFAOLDVALUE",     "GETTRANSDRILL",
    "GETTRANSTYPEDRILL", "GETTRANSNAME",   "GETCOMMISSIONINVOICEPERIOD", "GETCOMMISSIONITEMPERIOD",
    "GETFAHISTDESCRIPTION", "GETDATEFROMPARAMDATE", "GETMONTHDESC", "GETFSBALTOTAL", "PEMBULATANTAX",
    "GETALPHANUMERIC",   "GETSTRMONTHIND", "SAYININD",         "QTYINOTHERUNIT",    "CALCSUM",
    "GETWIPAMOUNT",
};

// The position of a name among the declarations (compared exactly), -1 for none.
int scriptFunctionIndex(const QString& upperName)
{
    // The comparison is case-sensitive, so the caller must pass the name in capitals:
    // "PEMBULATANTAX" gives 13, which is sfPembulatanTax, while "PembulatanTax" gives -1.
    for (int i = 0; i < int(std::size(scriptFunctionNames)); ++i)
        if (upperName == QLatin1String(scriptFunctionNames[i]))
            return i;
    return -1;
}

// Lets the report's handler tell a known function that gave no value from a name that does not
// belong here, as CallScriptFunction returns an invalid QVariant for both.
bool IsScriptFunctionName(const QString& upperName)
{
    return scriptFunctionIndex(upperName) >= 0;
}

QString withoutBlanks(const QString& text)
{
    // Only the space character goes, inside the text as well as at its ends; tabs and line breaks
    // stay, which is why some callers trim first.
    QString r = text;
    r.remove(u' ');
    return r;
}

// A number written with two decimals and a point, as the statements and texts of the
// fixed-asset functions take it.
QString twoDecimals(Currency value)
{
    // Works on a copy of the settings, so the forced point applies here alone. The result can
    // stand as a number inside script text whatever the user's decimal separator is: 1234.5 gives
    // "1234.50".
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    return FormatFloat(QStringLiteral("0.00"), value.ToDouble(), fs);
}

// The shortest general text of a number (no thousands separators, no trailing zeros).
QString generalNumber(const QVariant& v)
{
    // Null and empty values count as zero, so a history line shows "0" rather than a gap.
    if (VarIsNullOrEmpty(v))
        return QStringLiteral("0");
    // A text passes through unchanged, so a value that is already a name or caption is not forced
    // into a number.
    if (v.metaType() == QMetaType::fromType<QString>())
        return v.toString();
    return FloatToStr(fsscript::ToFloat(v, FormatSettings()));
}

} // namespace

TNvReportScriptFunctions::TNvReportScriptFunctions() = default;

// The script-side signatures, built once on the first call and shared afterwards. The name in
// each, in capitals, has to match an entry of scriptFunctionNames, otherwise the script accepts
// the call but nothing here answers it. The argument order is what CallScriptFunction relies on
// when it reads arguments by position.
const QStringList& TNvReportScriptFunctions::Declarations()
{
    static const QStringList declarations{
        QStringLiteral("Procedure DrillMemo(TagStr : String)"),
        QStringLiteral("Procedure SortTheColumn(TagStr : String)"),
        QStringLiteral("Function GetComDesc(ComissionCode : String) : String"),
        QStringLiteral("Function GetFAOldValue(OldVal : Integer; ChangeCode : Integer) : String"),
        QStringLiteral("Function GetTransDrill(TransactionCode : String) : String"),
        QStringLiteral("Function GetTransTypeDrill(TransactionCode : String) : String"),
        QStringLiteral("Function GetTransName(Source : String; TransType : String) : String"),
        QStringLiteral("Function GetCommissionInvoicePeriod(SalesmanID:Integer; SalesAmount, GrossProfit : Extended) : Extended"),
        QStringLiteral("Function GetCommissionItemPeriod(SalesmanID:Integer; ItemNo : String; Quantity, SalesAmount, GrossProfit : "
                       "Extended) : Extended"),
        QStringLiteral("Function GetFAHistDescription(FA_Desc : String; iCode : Integer; OldVal : Integer; cOldVal : Extended; "
                       "FA_ASSETCOST : Extended; FA_DEPREXP : Currency; FA_ACMDEPR : Extended) : String"),
        QStringLiteral("Function GetDateFromParamDate(Format : String; ParamDate_Value : String ) : String"),
        QStringLiteral("Function GetMonthDesc(ParamMonth_Value : Integer ) : String"),
        QStringLiteral("Function GetFSBalTotal(StmID : Integer; FromDate : String; ToDate : String; TotalType : Integer) : Extended"),
        QStringLiteral("Function PembulatanTax( iRate, iAmount : Currency) : Currency"),
        QStringLiteral("Function GetAlphaNumeric( iData : String ): String"),
        QStringLiteral("Function GetStrMonthInd( iMonth : Integer): String"),
        QStringLiteral("Function SayInInd( iAmount : Currency): String"),
        QStringLiteral("Function QtyInOtherUnit( iItemNo : String; iQty : Currency, iUnitType : Integer): String"),
        QStringLiteral("Function CalcSum( iType : Integer; iAlias: String; iValue: Currency): Currency"),
        QString::fromLatin1(WIPAmountScriptDeclaration),
    };
    return declarations;
}

// The handler keeps a pointer to this object, so the object must live as long as the report can
// still run scripts. Setting OnUserFunction replaces a handler set on the report before.
void TNvReportScriptFunctions::RegisterScriptFunctions(TfrxReport& report)
{
    for (const QString& declaration : Declarations())
        report.AddFunction(declaration, QString(), QString());
    report.OnUserFunction = [this](const QString& upperName, QVariantList& args) -> QVariant {
        QVariant result = CallScriptFunction(upperName, args);
        // A call of one of these names is answered here even when it gives no value: the
        // printed-form library knows some of the same names with other arguments
        // (PembulatanTax), and must not answer in their place.
        if (!result.isValid() && IsScriptFunctionName(upperName))
            return VarNull();
        // A name that is not one of these leaves here as an invalid value, which marks the call as
        // unanswered.
        return result;
    };
}

// Runs the work in the transaction ReportSnapshot supplies, so a figure computed by the script
// agrees with the rows the report itself reads there. Without the hook, or when it returns null,
// the work falls back to a transaction of its own on the company database.
QVariant TNvReportScriptFunctions::WithReportStatement(const std::function<QVariant(TIBSQL& q)>& work)
{
    TIBTransaction* snapshot = ReportSnapshot ? ReportSnapshot() : nullptr;
    if (!snapshot)
        return WithCompanyStatement(work);
    // The snapshot belongs to the report: only the statement is closed here, on success and on
    // failure, and the transaction is neither committed nor rolled back. Ending it would take it
    // away from the report while it is still running.
    TIBSQL q;
    q.SetDatabase(snapshot->DefaultDatabase());
    q.SetTransaction(snapshot);
    try {
        QVariant result = work(q);
        q.Close();
        return result;
    } catch (...) {
        q.Close();
        throw;
    }
}

// Runs the work on the company connection in a transaction opened for this one call: committed
// when the work returns, rolled back when it throws, with the exception passed on to the caller.
// It throws when no company database is open. The work must return plain values, since the
// statement is closed before the result reaches the caller.
QVariant TNvReportScriptFunctions::WithCompanyStatement(const std::function<QVariant(TIBSQL& q)>& work)
{
    TIBDatabase* db = GetIBDatabase();
    if (!db)
        throw Exception(CommonText::MSG_OPENDATABASEFIRST.Text());
    // Declared before the statement, so it is destroyed after it and the statement never outlives
    // its transaction.
    TIBTransaction tr;
    tr.SetDefaultDatabase(db);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    if (!tr.InTransaction())
        tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    try {
        QVariant result = work(q);
        // The statement is closed before the transaction that it reads in is ended; the failure
        // path keeps the same order.
        q.Close();
        if (tr.InTransaction())
            tr.Commit();
        return result;
    } catch (...) {
        q.Close();
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

// Finds the function by name and converts its arguments by position. An invalid QVariant comes
// back when the object is disabled, when the name is unknown and from the two procedures,
// DrillMemo and SortTheColumn, which have no result.
QVariant TNvReportScriptFunctions::CallScriptFunction(const QString& upperName, QVariantList& args)
{
    if (!FEnabled)
        return QVariant();
    const int index = scriptFunctionIndex(upperName);
    if (index < 0)
        return QVariant();
    const TFormatSettings& fs = FormatSettings();
    // An argument the script did not pass reads as Null instead of running past the end of the
    // list.
    const auto arg = [&args](int n) { return n < args.size() ? args.at(n) : VarNull(); };
    const auto text = [&](int n) { return fsscript::ToStr(arg(n), fs); };
    const auto integer = [&](int n) { return fsscript::ToInt32(arg(n), fs); };
    const auto money = [&](int n) { return fsscript::ToCurrency(arg(n), fs); };
    const auto moneyValue = [](Currency c) { return QVariant::fromValue(c); };
    switch (TScriptFunction(index)) {
    case sfDrillMemo: {
        const QString tag = text(0);
        // An empty tag means there is nothing to drill into, so the hook is not called;
        // SortTheColumn below passes its tag on even when it is empty.
        if (!tag.isEmpty() && OnDrillMemo)
            OnDrillMemo(tag);
        return QVariant();
    }
    case sfSortTheColumn:
        if (OnSortTheColumn)
            OnSortTheColumn(text(0));
        return QVariant();
    case sfGetComDesc: {
        const QString code = text(0);
        return WithCompanyStatement([&](TIBSQL& q) -> QVariant {
            ExecSQLValues(q, QStringLiteral("select COMISSIONID from COMISSIONRANGE where CODE = ?"), {code});
            // An unknown code becomes id 0 and still goes to DescribeCommission, which therefore
            // has to cope with 0.
            const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
            // The same statement is handed to DescribeCommission for its own query, so the
            // finished one is closed first.
            q.Close();
            return DescribeCommission ? DescribeCommission(q, id) : QString();
        });
    }
    case sfGetFAOldValue: {
        const Currency oldValue = money(0);
        const int changeCode = integer(1);
        return WithCompanyStatement([&](TIBSQL& q) -> QVariant { return GetFAOldValueText(&q, oldValue, changeCode); });
    }
    case sfGetTransDrill:
        // The first argument selects what TransactionTable looks up: 1 for the drill, 2 for the
        // type drill, 3 for the name. The key goes in without blanks, so " AB 1 " is looked up as
        // "AB1".
        return TransactionTable ? TransactionTable(1, withoutBlanks(text(0).trimmed())) : QString();
    case sfGetTransTypeDrill:
        return TransactionTable ? TransactionTable(2, withoutBlanks(text(0).trimmed())) : QString();
    case sfGetTransName:
        // The key is the source and the type joined into one text: "AB" and "C 1" give "ABC1".
        return TransactionTable ? TransactionTable(3, withoutBlanks(text(0) + text(1))) : QString();
    case sfGetCommissionInvoicePeriod: {
        const QVariantList values{integer(0), moneyValue(money(1)), moneyValue(money(2))};
        return WithCompanyStatement([&](TIBSQL& q) -> QVariant {
            ExecSQLValues(q, QStringLiteral("Select Commission from GET_COMMISSIONINVOICEPERPERIOD(?,?,?)"), values);
            // No row from the procedure counts as a commission of zero.
            return moneyValue(q.Eof() ? Currency() : q.Fields(0).AsCurrency());
        });
    }
    case sfGetCommissionItemPeriod: {
        const QVariantList values{integer(0), text(1), moneyValue(money(2)), moneyValue(money(3)), moneyValue(money(4))};
        return WithCompanyStatement([&](TIBSQL& q) -> QVariant {
            ExecSQLValues(q, QStringLiteral("Select Commission from GET_COMMISSIONITEMPERPERIOD(?,?,?,?,?)"), values);
            return moneyValue(q.Eof() ? Currency() : q.Fields(0).AsCurrency());
        });
    }
    case sfGetFAHistDescription:
        // Takes the raw arguments, because it treats Null in its own way and needs some values
        // before any conversion.
        return GetFAHistDescription(args);
    case sfGetDateFromParamDate:
        return GetDateFromParamDate(text(0), text(1));
    case sfGetMonthDesc:
        return GetMonthDesc(integer(0));
    case sfGetFSBalTotal: {
        // The dates are SQL date values as the report holds them: a quoted month/day/year
        // literal or Null; anything else is refused rather than put into the statement.
        const auto sqlDate = [](const QString& value) -> QVariant {
            // Turns '03/15/2024', quotes included, into the date 15 March 2024. An empty text or
            // the word null in any case becomes a Null parameter.
            const QString t = value.trimmed();
            if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                return VarNull();
            QString unquoted = t;
            unquoted.remove(u'\'');
            return MDYStrToDate(unquoted).ToQDate();
        };
        // The order follows the question marks in the statement, not the script's arguments: both
        // dates first, then the statement's id, then the total type.
        const QVariantList values{sqlDate(text(1)), sqlDate(text(2)), integer(0), integer(3)};
        return WithReportStatement([&](TIBSQL& q) -> QVariant {
            ExecSQLValues(q,
                          QStringLiteral("SELECT G.BALANCE FROM FSTMTLIN F LEFT JOIN  GET_FS_BALANCE (Null, ?, ?, F.STMTLINID, 0, "
                                         "Null, Null, Null) G ON F.STMTLINID = G.STMTLINID WHERE F.STMTID = ? AND F.LINETYPE = "
                                         "'Total' AND F.TOTALTYPE = ?"),
                          values);
            // Only the first row counts. The left join keeps the total line even when the
            // procedure gives no balance for it, so Null has to be checked besides the end of the
            // rows.
            const Currency balance = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
            // A zero, Null or missing balance is returned as 1, so a script that divides by this
            // total does not divide by zero. The result therefore cannot be used to tell whether
            // the balance is really zero.
            return balance.Raw() == 0 ? 1.0 : balance.ToDouble();
        });
    }
    case sfPembulatanTax:
        return moneyValue(PembulatanTax(money(0), money(1)));
    case sfGetAlphaNumeric:
        return GetAlphaNumeric(text(0));
    case sfGetStrMonthInd:
        return GetStrMonthInd(integer(0));
    case sfSayInInd:
        return AmountToWords(true, money(0));
    case sfQtyInOtherUnit: {
        const QString itemNo = text(0);
        const Currency quantity = money(1);
        const int unitType = integer(2);
        // Only units 2 and 3 can be asked for; another number gives an empty text before any
        // transaction is opened.
        if (unitType != 2 && unitType != 3)
            return QString();
        return WithCompanyStatement([&](TIBSQL& q) -> QVariant {
            return unitType == 2 ? GetItemUnit2(q, itemNo, quantity) : GetItemUnit3(q, itemNo, quantity);
        });
    }
    case sfCalcSum: {
        // A Null or empty value adds nothing to the total instead of going through the currency
        // conversion.
        const Currency value = VarIsNullOrEmpty(arg(2)) ? Currency() : money(2);
        return CalcSum(integer(0), text(1), value);
    }
    case sfGetWIPAmount: {
        // This function takes the connection itself rather than a statement, so it does not go
        // through WithCompanyStatement and needs its own check for an open database.
        TIBDatabase* db = GetIBDatabase();
        if (!db)
            throw Exception(CommonText::MSG_OPENDATABASEFIRST.Text());
        QVariant result;
        CallWIPAmountScriptFunction(db, upperName, args, result);
        return result;
    }
    }
    return QVariant();
}

// One script function serves as both command and query. Types 0 to 3 reset, open a level, close a
// level and add a value, and return zero; types 4 and 5 return the alias's inner and grand totals.
// Unknown types change nothing and also return zero. The totals stay in FAggregate until type 0
// clears them, so a script that starts a new run of sums has to reset first.
QVariant TNvReportScriptFunctions::CalcSum(int type, const QString& alias, Currency value)
{
    switch (type) {
    case 0: FAggregate.Reset(); break;
    case 1: FAggregate.OpenLevel(); break;
    case 2: FAggregate.CloseLevel(); break;
    case 3: FAggregate.Add(alias, value); break;
    case 4: return QVariant::fromValue(FAggregate.InnerTotal(alias));
    case 5: return QVariant::fromValue(FAggregate.GrandTotal(alias));
    default: break;
    }
    return QVariant::fromValue(Currency());
}

// Shared by both fixed-asset texts. An empty result marks an unknown method, and
// GetFAHistDescription tests for it to leave out its caption.
QString TNvReportScriptFunctions::DepreciationMethodName(int method)
{
    using namespace ProjectResourceString;
    switch (method) {
    case 10: return STR_DEPMETHOD_NONDEPRECIABLE.Text();
    case 11: return STR_DEPMETHOD_STRAIGHTLINE.Text();
    case 12: return STR_DEPMETHOD_SUM_YEAR_DIGIT.Text();
    case 13: return STR_DEPMETHOD_D_DECLINING.Text();
    default: return QString();
    }
}

// What oldValue means depends on the change code: a depreciation method for 2, a row's key for 8,
// 13 and 16, and an amount for the codes that share the last text. Other codes give an empty text.
// A null q is allowed: the key lookups then give an empty text, and the rest needs no database.
QString TNvReportScriptFunctions::GetFAOldValueText(TIBSQL* q, Currency oldValue, int changeCode)
{
    const auto lookup = [&](const QString& sql) -> QString {
        // The keys are whole numbers: a value with a fraction names no row.
        if (!q || oldValue.HasFraction())
            return QString();
        // The fraction was ruled out above, so Trunc loses nothing: 12 is looked up as 12, while
        // 12.5 never reaches the query.
        ExecSQLValues(*q, sql, {qint64(oldValue.Trunc())});
        const QString r = q->Eof() ? QString() : q->Fields(0).AsString();
        q->Close();
        return r;
    };
    switch (changeCode) {
    case 2:
        return oldValue.HasFraction() ? QString() : DepreciationMethodName(int(oldValue.Trunc()));
    case 8: return lookup(QStringLiteral("select DEPTNAME from DEPARTMENT where DEPTID = ?"));
    case 13: return lookup(QStringLiteral("select FATYPEDESC from FASETTYP where ASSETTYPE = ?"));
    case 16: return lookup(QStringLiteral("select FAFISDESC from FAFISCAL where ASSETFISTYPE = ?"));
    case 1:
    case 3:
    case 4:
    case 9:
    case 11:
    case 17:
        // The amount comes back as an expression, not as a formatted number, so currency format
        // and divider are taken from the report's variables when the expression is evaluated.
        // 1500.5 puts 1500.50 into it; a decimal comma there would split the number into two
        // arguments.
        return QStringLiteral("<<FormatFloat(Report.Variables['CurrFormat'], %1 / Report.Variables['NumDivider'])>>")
            .arg(twoDecimals(oldValue));
    default: return QString();
    }
}

// Builds the line for one change of an asset. Negative codes stand for events such as disposals,
// positive ones for changed fields, and a code without a case returns the description passed in.
// The old value comes from OldVal or cOldVal depending on the code, so the two are not
// interchangeable.
QString TNvReportScriptFunctions::GetFAHistDescription(const QVariantList& args)
{
    using namespace ReportConst;
    const TFormatSettings& fs = FormatSettings();
    const auto arg = [&args](int n) { return n < args.size() ? args.at(n) : VarNull(); };
    // Nulls read as empty text and 0.
    const auto text = [&](int n) { return VarIsNullOrEmpty(arg(n)) ? QString() : fsscript::ToStr(arg(n), fs); };
    const auto integer = [&](int n) { return VarIsNullOrEmpty(arg(n)) ? 0 : fsscript::ToInt32(arg(n), fs); };
    const auto money = [&](int n) { return VarIsNullOrEmpty(arg(n)) ? Currency() : fsscript::ToCurrency(arg(n), fs); };
    const QString description = text(0);
    const int code = integer(1);
    const QVariant oldValue = arg(2);
    const QVariant cOldValue = arg(3);
    // OldVal as a whole number, read only by the codes that count with it.
    const auto oldNumber = [&] { return integer(2); };
    // The sign of the decider picks the wording: above zero it reads "from", at zero or below it
    // reads "to". The number shown is cOldVal in both cases, never the decider itself.
    const auto fromTo = [&](const QString& caption, Currency decider) {
        return QStringLiteral("%1 %2 %3").arg(caption, decider.Raw() > 0 ? STR_CHANGEFROM.Text() : STR_CHANGETO.Text(),
                                              generalNumber(cOldValue));
    };
    switch (code) {
    case -2:
        // A disposal with quantity 0 or Null shows the caption alone; with 5 it adds the 5 and the
        // quantity word.
        return oldNumber() == 0 ? STR_FADISPOSALS.Text()
                              : QStringLiteral("%1 %2 %3").arg(STR_FADISPOSALS.Text(), generalNumber(oldValue),
                                                               ProjectResourceString::STR_QTY.Text());
    case -1: return STR_GLOPBLC.Text();
    case 1: {
        // OldVal holds the life in months: 30 leaves a remainder of 6, and (30 - 6) / 12 gives 2,
        // so the line says 2 years and 6 months.
        const int months = oldNumber();
        // The life before, in years and months in the program's language.
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(STR_CHANGECODE1.Text(), QString::number((months - months % 12) / 12), ObjectCaptionText::LIFE_YEARS.Text(),
                 QString::number(months % 12), ObjectCaptionText::LIFE_MONTHS.Text());
    }
    case 2: {
        const QString method = DepreciationMethodName(oldNumber());
        // An unknown method gives an empty line, not the description that unknown codes fall back
        // to.
        return method.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(STR_CHANGECODE2.Text(), method);
    }
    case 3: return STR_CHANGECODE3.Text();
    case 4: return QStringLiteral("%1 %2").arg(STR_CHANGECODE4.Text(), generalNumber(oldValue));
    case 5: return fromTo(STR_CHANGECODE5.Text(), money(4));
    case 6: return fromTo(STR_CHANGECODE6.Text(), money(5));
    case 7: return fromTo(STR_CHANGECODE7.Text(), money(6));
    case 8: return QStringLiteral("%1 %2").arg(STR_CHANGECODE8.Text(), generalNumber(cOldValue));
    case 9: return STR_CHANGECODE9.Text();
    case 11: return QStringLiteral("%1 %2").arg(STR_CHANGECODE11.Text(), generalNumber(oldValue));
    default: return description;
    }
}

// Formats a date parameter that arrives as quoted month/day/year text: '12/31/2024' is 31
// December. An empty format means the short date format of the default settings.
QString TNvReportScriptFunctions::GetDateFromParamDate(const QString& format, const QString& paramDate)
{
    QString value = paramDate;
    value.remove(u'\'');
    const TDateTime date = MDYStrToDate(value);
    const TFormatSettings fs = DefaultFormatSettings();
    return FormatDateTime(format.isEmpty() ? fs.ShortDateFormat : format, date, fs);
}

QString TNvReportScriptFunctions::GetMonthDesc(int month)
{
    using namespace ProjectResourceString;
    const TResString* const months[] = {&STR_MONTHJAN, &STR_MONTHFEB, &STR_MONTHMAR, &STR_MONTHAPR,
                                        &STR_MONTHMAY, &STR_MONTHJUN, &STR_MONTHJUL, &STR_MONTHAUG,
                                        &STR_MONTHSEP, &STR_MONTHOCT, &STR_MONTHNOV, &STR_MONTHDEC};
    // A month outside 1 to 12 gives an empty text; the check also keeps the index inside the
    // table.
    return month >= 1 && month <= 12 ? months[month - 1]->Text() : QString();
}

QString TNvReportScriptFunctions::GetStrMonthInd(int month)
{
    return GetMonthNameByLanguage(month, 1);
}

// Computes the tax on an amount and rounds it by the company's preferences. The rate is a
// percentage: 11 on 1000 gives 110 before rounding. The work is done on a local TTaxData, so no
// document's tax data is touched.
Currency TNvReportScriptFunctions::PembulatanTax(Currency rate, Currency amount)
{
    TTaxData tax;
    const TPreferenceData* p = GetPreferenceData();
    // Without preference data the three rounding options are off.
    tax.SetRoundTax(p && p->RoundTaxPerInvoice);
    tax.SetRoundToInteger(p && p->TaxRoundToInteger);
    tax.SetRoundUp(p && p->TaxRoundUp);
    tax.SetFiscalRate(Currency(1));
    tax.SetTax1Amount(Currency::FromExtended(amount.ToExtended() * rate.ToExtended() / 100));
    return tax.RoundedTax1Amount();
}
