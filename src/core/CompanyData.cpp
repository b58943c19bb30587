/*
 * Loads the company's settings and keeps them in one instance for the whole program. LoadFromSQL
 * gathers the company row, the default statement layouts, the native branch and the custom field
 * captions in a copy, and replaces the current values only at the end, so a failing query leaves
 * the old ones intact. The instance exists only between SetCompanyData and FreeCompanyData.
 */
#include "CompanyData.h"

#include "ProjectResourceString.h"
#include "UtilitySQL.h"
#include "fb/IBSQL.h"

#include <map>

namespace CompanyDataDetail {

std::unique_ptr<TCompanyData>& Singleton()
{
    // Created on first use, so it does not depend on the initialization order of other statics; it
    // holds null until data is set.
    static std::unique_ptr<TCompanyData> data;
    return data;
}

// The caption of a default statement layout: statement kind and column format joined by ": ",
// upper-cased, as the layouts store it in FSTMT.ColumnFormat.
QString LayoutCaption(const QString& kind, const QString& columnFormat)
{
    return (kind + QStringLiteral(": ") + columnFormat).toUpper();
}

int FirstInteger(TIBSQL& q, const QString& sql, const QString& column)
{
    ExecSQLText(q, sql);
    // 0 stands for no matching row.
    return q.Eof() ? 0 : q.FieldByName(column).AsInteger();
}

bool TableExists(TIBSQL& q, const char* pattern)
{
    // The system table pads its names with blanks, so callers put % around the name; a longer name
    // that contains it matches as well.
    ExecSQLText(q, QStringLiteral("select * from RDB$RELATION_FIELDS where RDB$RELATION_NAME like '%1'")
                       .arg(QString::fromLatin1(pattern)));
    return !q.Eof();
}

// Numbered column names, built once, so that each load reuses the same name texts (and the
// statement's quick field look-up hits them).
const QStringList& NumberedColumns(const char* stem, int count)
{
    static std::map<QByteArray, QStringList> cache;
    // References into a std::map stay valid when other stems are added, so callers may hold
    // several lists at once. The count matters only in the first call for a stem.
    QStringList& names = cache[QByteArray(stem)];
    if (names.isEmpty())
        for (int i = 1; i <= count; ++i)
            names << QString::fromLatin1(stem) + QString::number(i);
    return names;
}

// Expects q to stand on a row of PERSONCUSTOMFIELD. The amount and date columns are read as text
// too.
void ReadPersonCustomField(TIBSQL& q, TPersonCustomField& target)
{
    const QStringList& fields = NumberedColumns("PERSONCFIELD", 10);
    const QStringList& amounts = NumberedColumns("PERSONCFCURR", 3);
    const QStringList& dates = NumberedColumns("PERSONCFDATE", 2);
    for (int i = 0; i < 10; ++i)
        target.Fields[size_t(i)] = q.FieldByName(fields.at(i)).AsString();
    for (int i = 0; i < 3; ++i)
        target.Amounts[size_t(i)] = q.FieldByName(amounts.at(i)).AsString();
    for (int i = 0; i < 2; ++i)
        target.Dates[size_t(i)] = q.FieldByName(dates.at(i)).AsString();
}

} // namespace CompanyDataDetail

QString& TCompanyValues::ItemCustomField(int n)
{
    QString* fields[] = {&ItemCustomField1, &ItemCustomField2, &ItemCustomField3, &ItemCustomField4, &ItemCustomField5,
                         &ItemCustomField6, &ItemCustomField7, &ItemCustomField8, &ItemCustomField9, &ItemCustomField10};
    // n runs from 1 to 10 and is not checked here.
    return *fields[n - 1];
}

const QString& TCompanyValues::ItemCustomField(int n) const
{
    // The cast only lets both overloads share one table; the result is handed out as const again.
    return const_cast<TCompanyValues*>(this)->ItemCustomField(n);
}

void SplitCompanyMemo(const QString& memo, QString& formSerialNumber, QString& taxRegistrationNumber,
                      QString& taxableCompanyNo)
{
    const QStringList pieces = memo.split(QLatin1Char('|'));
    // Missing pieces become empty and those after the third are ignored: "F12|T34" gives F12, T34
    // and an empty company number.
    const auto piece = [&pieces](int n) { return n <= pieces.size() ? pieces.at(n - 1) : QString(); };
    formSerialNumber = piece(1);
    taxRegistrationNumber = piece(2);
    taxableCompanyNo = piece(3);
}

// ------------------------------------------------------------------ TCompanyData

void TCompanyData::SetupEvents(QStringList& eventNames)
{
    TKestrovaGlobalData::SetupEvents(eventNames);
    eventNames << QStringLiteral("COMPANY");
}

void TCompanyData::LoadFromSQL(TIBSQL& q)
{
    using namespace CompanyDataDetail;
    // Starting from the present values means that whatever is not read below, such as custom
    // fields when their table is absent, keeps its value.
    TCompanyValues v = *this;

    ExecSQLText(q, QStringLiteral("Select A.*, C.CurrencyName from Company A left outer join Currency C on "
                                  "C.CurrencyID=A.DefaultCurrencyID"));
    const bool hasRow = !q.Eof();
    // These readers return empty values when Company has no row, so the rest of the load needs no
    // separate branch for that.
    const auto text = [&q, hasRow](const QString& column) {
        return hasRow ? q.FieldByName(column).AsString() : QString();
    };
    const auto integer = [&q, hasRow](const QString& column) {
        return hasRow ? q.FieldByName(column).AsInteger() : 0;
    };
    const auto date = [&q, hasRow](const QString& column) {
        return hasRow && !q.FieldByName(column).IsNull() ? q.FieldByName(column).AsDateTime() : TDateTime();
    };
    v.CompanyName = text(QStringLiteral("COMPANYNAME"));
    v.AddressLine1 = text(QStringLiteral("ADDRESSLINE1"));
    v.AddressLine2 = text(QStringLiteral("ADDRESSLINE2"));
    v.AddressLine3 = text(QStringLiteral("ADDRESSLINE3"));
    v.AddressLine4 = text(QStringLiteral("ADDRESSLINE4"));
    v.AddressLine5 = text(QStringLiteral("ADDRESSLINE5"));
    v.ZipCode = text(QStringLiteral("ZIPCODE"));
    v.PhoneNo = text(QStringLiteral("PHONENO"));
    v.FaxNo = text(QStringLiteral("FAXNO"));
    v.Country = text(QStringLiteral("COUNTRY"));
    v.DefaultCurrencyName = text(QStringLiteral("CURRENCYNAME"));
    v.DefaultCurrencyID = integer(QStringLiteral("DEFAULTCURRENCYID"));
    v.StartDate = date(QStringLiteral("STARTDATE"));
    v.FiscalYear = integer(QStringLiteral("FISCALYEAR"));
    SplitCompanyMemo(text(QStringLiteral("MEMO")), v.FormSerialNumber, v.TaxRegistrationNumber, v.TaxableCompanyNo);
    v.TaxDate = v.StartDate;
    // A database without the TAXDATE column falls back to the start date; a column that is there
    // but null gives an empty date instead.
    if (q.FieldIndex(QStringLiteral("TAXDATE")) >= 0)
        v.TaxDate = date(QStringLiteral("TAXDATE"));
    v.BusinessType = text(QStringLiteral("JENISUSAHA"));
    // Any text other than exactly FIFO, an empty one included, gives false.
    v.CostingIsFIFO = text(QStringLiteral("RESERVED3")) == QLatin1String("FIFO");
    for (int n = 1; n <= 10; ++n) {
        const QString caption = text(NumberedColumns("ITEMCFIELD", 10).at(n - 1));
        // An empty caption is replaced by a numbered name, such as CustomField3 for the third.
        v.ItemCustomField(n) = caption.isEmpty() ? QStringLiteral("CustomField%1").arg(n) : caption;
    }
    v.TotalItemCount = 0;
    if (q.FieldIndex(QStringLiteral("TOTALITEMCOUNT")) >= 0)
        v.TotalItemCount = integer(QStringLiteral("TOTALITEMCOUNT"));
    // 50000 items are not yet large, 50001 are.
    v.LargeItemCount = v.TotalItemCount > 50000;

    // The captions in the words of the current language, as the layout editor stored them.
    using namespace ProjectResourceString;
    const QString balance = LayoutCaption(STR_BALANCE.Text(), STR_FSTMT_STANDARD.Text());
    const QString profitLoss = LayoutCaption(STR_FSTMT_PROFITLOSS.Text(), STR_FSTMT_STANDARD.Text());
    const QString layoutSQL = QStringLiteral("Select STMTID from FSTMT where FormatIndex=%1 and IsDefault=%2 and Upper(ColumnFormat)='%3' ");
    // The caption is filled in last, so a percent sign and digit inside it cannot be mistaken for
    // a place marker. The query upper-cases the stored format because LayoutCaption did the same
    // to the text.
    v.DefaultBalanceSheetID = FirstInteger(q, layoutSQL.arg(6).arg(1).arg(SQLQuoteEscape(balance)), QStringLiteral("STMTID"));
    v.DefaultProfitLossID = FirstInteger(q, layoutSQL.arg(1).arg(1).arg(SQLQuoteEscape(profitLoss)), QStringLiteral("STMTID"));
    v.DefaultCashFlowID = FirstInteger(q, layoutSQL.arg(6).arg(3).arg(SQLQuoteEscape(balance)), QStringLiteral("STMTID"));

    if (TableExists(q, "%BRANCHCODES%"))
        v.NativeBranchCodeID = FirstInteger(q, QStringLiteral("select BranchCodeID from BranchCodes where IsNative=1"),
                                            QStringLiteral("BRANCHCODEID"));
    else
        v.NativeBranchCodeID = -1;

    if (TableExists(q, "%PERSONCUSTOMFIELD%")) {
        ExecSQLText(q, QStringLiteral("select * from PERSONCUSTOMFIELD"));
        for (; !q.Eof(); q.Next()) {
            const int personType = q.FieldByName(QStringLiteral("PERSONTYPE")).AsInteger();
            // Rows of other person types are skipped; if a type has several rows, the last one
            // read remains.
            if (personType == 0)
                ReadPersonCustomField(q, v.CustomerCustomFields);
            else if (personType == 1)
                ReadPersonCustomField(q, v.VendorCustomFields);
        }
    }
    q.Close();
    // Assigns only the TCompanyValues part, leaving the rest of the object as it was.
    static_cast<TCompanyValues&>(*this) = std::move(v);
}

// ------------------------------------------------------------------ accessors

TCompanyData* GetCompanyData()
{
    // The caller gets a borrowed pointer: null before the first SetCompanyData and after
    // FreeCompanyData, and dangling once the instance it points to is replaced.
    return CompanyDataDetail::Singleton().get();
}

void SetCompanyData(std::unique_ptr<TCompanyData> data)
{
    // Takes ownership and destroys the previous instance.
    CompanyDataDetail::Singleton() = std::move(data);
}

void FreeCompanyData()
{
    CompanyDataDetail::Singleton().reset();
}
