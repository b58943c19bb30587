/*
 * Brings tax data up to date with SQL updates: VAT transaction codes, form codes in front of tax
 * numbers, down-payment flags, fiscal rates, foreign-currency tax amounts and the return
 * separator. Each constructor passes its arguments on and names its section; the work sits in
 * DoUpgrade, which writes through Exec and reads through the shared FQuery. Where values must be
 * computed in C++, the rows are collected in a vector, FQuery is closed, and the results are then
 * written back by key. The currency conversion leaves no trace in the rows it changes, so it must
 * not run twice over the same amounts.
 */
#include "dbadmin/UpgradeTaxSteps.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <limits>
#include <vector>

// ------------------------------------------------------------------ TUpgrade_Data_Tax1111

TUpgrade_Data_Tax1111::TUpgrade_Data_Tax1111(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTax1111");
}

void TUpgrade_Data_Tax1111::DoUpgrade()
{
    // Id 10 is only updated, not inserted, so a file without that row stays without it.
    Exec(QStringLiteral("update TAXTYPE_OUT set TAXCODE = '01', TAXNAME = ? where Id = 10"),
         {QStringLiteral("Ekspor BKP Berwujud")});
    // Id 11 stands for the pair: when it is there, 12 is taken to be there too and neither insert
    // runs.
    if (!SelectExists(*FQuery, QStringLiteral("select Id from TAXTYPE_OUT where Id = 11"))) {
        Exec(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (11, '02', ?)"),
             {QStringLiteral("Ekspor BKP Tidak Berwujud")});
        Exec(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (12, '03', ?)"),
             {QStringLiteral("Ekspor JKP")});
    }
    const QString domestic = QStringLiteral("Perolehan dalam negeri");
    const QString notCredited = QStringLiteral("Pajak masukan yg tidak dapat dikreditkan");
    // These three rows get a new code and keep their names: Id 3 becomes 11, Id 6 becomes 12 and
    // Id 4 becomes 13.
    for (const auto& [id, code] : {std::pair{3, "11"}, std::pair{6, "12"}, std::pair{4, "13"}})
        Exec(QStringLiteral("update TAXTYPE_IN set TAXCODE = ? where Id = ?"), {QString::fromLatin1(code), id});
    Exec(QStringLiteral("update TAXTYPE_IN set TAXCODE = '21', TAXNAME = ? where Id = 1"),
         {QString(domestic + QStringLiteral(" - Bukan Pemungut PPN"))});
    Exec(QStringLiteral("update TAXTYPE_IN set TAXCODE = '31', TAXNAME = ? where Id = 2"),
         {QString(notCredited + QStringLiteral(" - Bukan Pemungut PPN"))});
    // The highest Id decides for the whole list. An empty table counts as 0 and gets the rows, as
    // does one ending at 6; one that already holds Id 7 or higher is left alone.
    if (SelectInteger(*FQuery, QStringLiteral("select coalesce(max(Id), 0) from TAXTYPE_IN")) < 7) {
        struct TRow {
            int ID;
            const char* Code;
            QString Name;
        };
        const std::vector<TRow> rows{
            {7, "23", domestic + QStringLiteral(" - Pemungut PPN")},
            {8, "24", domestic + QStringLiteral(" - DPP Nilai Lain")},
            {9, "26", domestic + QStringLiteral(" - Penyerahan Lainnya")},
            {10, "29", domestic + QStringLiteral(" - Penyerahan Aktiva")},
            {11, "32", notCredited + QStringLiteral(" - Pemungut Bendaharawan Pemerintah")},
            {12, "33", notCredited + QStringLiteral(" - Pemungut PPN")},
            {13, "34", notCredited + QStringLiteral(" - DPP Nilai Lain")},
            {14, "36", notCredited + QStringLiteral(" - Penyerahan Lainnya")},
            {15, "37", notCredited + QStringLiteral(" - PPN tidak dipungut")},
            {16, "38", notCredited + QStringLiteral(" - PPN dibebaskan")},
            {17, "39", notCredited + QStringLiteral(" - Penyerahan Aktiva")},
        };
        // Matching on ID makes each statement overwrite a row that has the Id and insert it
        // otherwise, so no duplicate key can arise here.
        for (const TRow& r : rows)
            Exec(QStringLiteral("update or insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (?, ?, ?) matching (ID)"),
                 {r.ID, QString::fromLatin1(r.Code), r.Name});
    }
    // Only an empty TaxNo is filled from the document's own number; a null one does not satisfy
    // the comparison and stays null. Once filled, a row no longer matches.
    Exec(QStringLiteral("update ARRefund set TaxNo = InvoiceNo where TaxNo = '' and CUSTOMERISTAXABLE = 1"));
    Exec(QStringLiteral("update APReturn set TaxNo = InvoiceNo where TaxNo = '' and ISTAXABLE = 1"));
    StepIt();
}

// ------------------------------------------------------------------ TUpgrade_Data_TaxNo

TUpgrade_Data_TaxNo::TUpgrade_Data_TaxNo(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTaxNo");
}

// Removes the prefix as often as it is repeated: code "010" turns "010-010-123" into "123", while
// "0101-5" stays whole because the dash belongs to the prefix. The prefix holds at least the dash,
// so every pass shortens the text and the loop ends.
QString TUpgrade_Data_TaxNo::WithoutFormCode(const QString& code, const QString& number)
{
    const QString prefix = code + QLatin1Char('-');
    QString rest = number;
    while (!prefix.isEmpty() && rest.startsWith(prefix))
        rest.remove(0, prefix.size());
    return rest;
}

// Strips one table's number column. Table and column names are put into the statement's text,
// since SQL parameters cannot stand for identifiers; the new number and the key are passed as
// parameters.
void TUpgrade_Data_TaxNo::StripColumn(const QString& table, const QString& key, const QString& codeColumn,
                                      const QString& numberColumn)
{
    struct TNumber {
        int ID;
        QString Number;
    };
    std::vector<TNumber> changed;
    // Only the numbers that begin with their code and a dash are read.
    ExecSQLValues(*FQuery, QStringLiteral("select %1, %2, %3 from %4 where coalesce(%1, '') <> '' and coalesce(%2, '') <> '' "
                                          "and %2 starting with %1 || '-'")
                               .arg(codeColumn, numberColumn, key, table));
    for (; !FQuery->Eof(); FQuery->Next()) {
        const QString number = FQuery->Fields(1).AsString();
        const QString rest = WithoutFormCode(FQuery->Fields(0).AsString(), number);
        if (rest != number)
            changed.push_back({FQuery->Fields(2).AsInteger(), rest});
    }
    FQuery->Close();
    // The updates wait until the select is closed, so the table is not changed under an open
    // cursor that filters on the same column.
    for (const TNumber& n : changed) {
        Exec(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(table, numberColumn, key), {n.Number, n.ID});
        StepIt();
    }
}

void TUpgrade_Data_TaxNo::DoUpgrade()
{
    StripColumn(QStringLiteral("APInv"), QStringLiteral("APInvoiceId"), QStringLiteral("INVTAXNO1"),
                QStringLiteral("INVTAXNO2"));
    StepIt();
    StripColumn(QStringLiteral("ARInv"), QStringLiteral("ARInvoiceId"), QStringLiteral("TAXFORMCODE"),
                QStringLiteral("TAXFORMNUMBER"));
}

// ------------------------------------------------------------------ TUpgrade_InvoiceDP

TUpgrade_InvoiceDP::TUpgrade_InvoiceDP(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeInvoiceDP");
}

void TUpgrade_InvoiceDP::DoUpgrade()
{
    // "-1" is the item number of a down-payment line.
    const QString downPayment = QStringLiteral("-1");
    // An invoice is marked when it has at least one down-payment line and no line with another
    // item: lines "-1", "-1" qualify, "-1" with "A100" does not. An invoice without lines fails
    // the exists test and stays 0.
    Exec(QStringLiteral("update APInv a set IsDPPO = 1 where IsDPPO = 0 and exists (select ItemNo from APItmDet where "
                        "APInvoiceId = a.APInvoiceId and ItemNo = ?) and not exists (select ItemNo from APItmDet where "
                        "APInvoiceId = a.APInvoiceId and ItemNo <> ?)"),
         {downPayment, downPayment});
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_PPh23FiscalRate

TUpgrade_PPh23FiscalRate::TUpgrade_PPh23FiscalRate(QProgressBar* progressBar, TIBTransaction* transaction,
                                                   TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradePPh23FiscalRate");
}

void TUpgrade_PPh23FiscalRate::DoUpgrade()
{
    // Each payment line takes the rate of the invoice it refers to. Rates already present are
    // kept, and a line whose invoice is not found, or has no rate, stays null.
    Exec(QStringLiteral("update APInvChq a set PPh23FiscalRate = (select FiscalRate from APInv where APInvoiceId = "
                        "a.APInvoiceId) where PPh23FiscalRate is null"));
    Exec(QStringLiteral("update ARInvPmt a set PPh23FiscalRate = (select FiscalRate from ARInv where ARInvoiceId = "
                        "a.ARInvoiceId) where PPh23FiscalRate is null"));
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_TaxAmountTransaction

TUpgrade_TaxAmountTransaction::TUpgrade_TaxAmountTransaction(QProgressBar* progressBar, TIBTransaction* transaction,
                                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_TaxAmountTransaction");
}

namespace {

// amount / rate of two four-place numbers, rounded once to four places with halves away from
// nought, as the file's engine rounds a cast; false when the quotient leaves the column's range.
bool DivideAtFourPlaces(Currency amount, Currency rate, Currency& result)
{
    // Both raw values carry the factor Scale, which cancels out in the quotient, so the dividend
    // is scaled once more to keep four places. For 100 / 3 this is 1000000 * 10000 / 30000 =
    // 333333, or 33.3333. The product can outgrow 64 bits, hence the wide type. The rate must not
    // be 0; the caller's select leaves such rows out.
    const __int128 dividend = __int128(amount.Raw()) * Currency::Scale;
    const __int128 divisor = rate.Raw();
    __int128 q = dividend / divisor;
    const __int128 r = dividend % divisor;
    const __int128 absR = r < 0 ? -r : r;
    const __int128 absD = divisor < 0 ? -divisor : divisor;
    // Integer division cuts towards nought, so a remainder of half the divisor or more moves the
    // result one unit outwards. The sign comes from the operands because q may be 0: -0.0001 / 2
    // gives q = 0 with half a unit left over, and becomes -0.0001.
    if (2 * absR >= absD)
        q += (dividend < 0) != (divisor < 0) ? -1 : 1;
    // Tested after the rounding, which may itself step over the limit, and before the narrowing,
    // which would otherwise lose the high bits.
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        return false;
    result = Currency::FromRaw(int64_t(q));
    return true;
}

} // namespace

// For each table, rows with RateType 0 or null are multiplied in SQL and rows with RateType 1 are
// divided in C++. The two sets do not overlap, so no row is converted twice in one run. Neither
// path changes the rate or RateType, so a converted row looks like an unconverted one and a second
// run would convert it again.
void TUpgrade_TaxAmountTransaction::DoUpgrade()
{
    struct TBlock {
        const char* Table;
        const char* Key;
        QStringList Amounts;
        // the rate as the statement reads it, and what else selects the rows
        const char* Rate;
        const char* Condition;
    };
    const QStringList four{QStringLiteral("Tax1Amount"), QStringLiteral("Tax2Amount"), QStringLiteral("Tax1AmountDP"),
                           QStringLiteral("Tax2AmountDP")};
    const QStringList two{QStringLiteral("Tax1Amount"), QStringLiteral("Tax2Amount")};
    const std::vector<TBlock> blocks{
        {"ARInv", "ARInvoiceID", four, "FiscalRate", ""},
        {"APInv", "APInvoiceID", four, "FiscalRate", ""},
        {"ARRefund", "ARRefundID", two, "FiscalRate", " and (Tax1Rate is not null or Tax2Rate is not null)"},
        {"APReturn", "APReturnID", two, "(select i.FiscalRate from APInv i where i.APInvoiceId = APReturn.APInvoiceId)", ""},
        {"SO", "SOID", two, "Rate", ""},
        {"PO", "POID", two, "Rate", ""},
    };
    for (const TBlock& b : blocks) {
        // A missing rate counts as 1, and rows with rate 1 are skipped. This also covers a
        // purchase return whose invoice is not found, as its rate is read from that invoice.
        const QString rate = QStringLiteral("coalesce(%1, 1)").arg(QLatin1String(b.Rate));
        // Multiplied by the rate: a product of two four-place numbers has eight places, which
        // hold amounts up to 92 billion only, so the whole part of the rate is multiplied
        // exactly at four places and only the fraction's product is rounded, which is the
        // product rounded.
        QStringList sets;
        // With amount 12.5 and rate 9000.1234, the whole part gives 12.5 * 9000 = 112500 and the
        // fraction 12.5 * 0.1234 = 1.5425, together 112501.5425. A null amount in a selected row
        // becomes 0.
        for (const QString& a : b.Amounts)
            sets << QStringLiteral("%1 = coalesce(%1, 0) * cast(trunc(%2) as bigint) + cast(coalesce(%1, 0) * (%2 - "
                                   "trunc(%2)) as numeric(18,4))")
                        .arg(a, rate);
        Exec(QStringLiteral("update %1 set %2 where %3 <> 1 and %3 <> 0 and coalesce(RateType, 0) = 0%4")
                 .arg(QLatin1String(b.Table), sets.join(QStringLiteral(", ")), rate, QLatin1String(b.Condition)));
        StepIt();

        // Divided by the rate: a quotient of two four-place numbers has eight places as well,
        // and no split of the amount keeps it exact there, so each document is divided here in
        // wide integers and written back.
        struct TRow {
            int ID = 0;
            std::vector<Currency> Amounts;
        };
        std::vector<TRow> rows;
        // The column order is fixed: key, rate, then the amounts in the order of b.Amounts, which
        // is why amount i is read from field 2 + i.
        ExecSQLValues(*FQuery, QStringLiteral("select %1, %2, %3 from %4 where %2 <> 1 and %2 <> 0 and RateType = 1%5")
                                   .arg(QLatin1String(b.Key), rate, b.Amounts.join(QStringLiteral(", ")),
                                        QLatin1String(b.Table), QLatin1String(b.Condition)));
        for (; !FQuery->Eof(); FQuery->Next()) {
            TRow row;
            row.ID = FQuery->Fields(0).AsInteger();
            const Currency r = FQuery->Fields(1).AsCurrency();
            for (int i = 0; i < int(b.Amounts.size()); ++i) {
                // A null amount is divided as 0 and written back as 0, the same result as in the
                // multiplying statement.
                const Currency amount = FQuery->Fields(2 + i).IsNull() ? Currency() : FQuery->Fields(2 + i).AsCurrency();
                Currency converted;
                // One quotient out of range stops the whole step. By then earlier tables and this
                // table's multiplied rows have already been changed, so the step relies on its
                // work being undone as a whole. The message ends in the table and key, such as
                // ";ARInv=17".
                if (!DivideAtFourPlaces(amount, r, converted))
                    throw Exception(QStringLiteral("%1 of %2 %3 divided by its rate %4 is beyond the largest amount the "
                                                   "file holds;%2=%3")
                                        .arg(b.Amounts.at(i), QLatin1String(b.Table))
                                        .arg(row.ID)
                                        .arg(r.ToString()));
                row.Amounts.push_back(converted);
            }
            rows.push_back(std::move(row));
        }
        FQuery->Close();
        QStringList assign;
        for (const QString& a : b.Amounts)
            assign << QStringLiteral("%1 = ?").arg(a);
        // The parameters are positional: the amounts in the order of b.Amounts and the key last,
        // as the values are filled below.
        const QString update = QStringLiteral("update %1 set %2 where %3 = ?")
                                   .arg(QLatin1String(b.Table), assign.join(QStringLiteral(", ")), QLatin1String(b.Key));
        for (const TRow& row : rows) {
            QVariantList values;
            for (const Currency& c : row.Amounts)
                values << QVariant::fromValue(c);
            values << row.ID;
            Exec(update, values);
        }
        StepIt();
    }
    // Reached only after all six tables are converted, never between two of them.
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_SeparatorTax

TUpgrade_SeparatorTax::TUpgrade_SeparatorTax(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeSeparatorTax");
}

void TUpgrade_SeparatorTax::DoUpgrade()
{
    // There is no condition, so rows that already hold a different separator are overwritten too.
    Exec(QStringLiteral("update PPN1106 set SEPARATORTAX = '-'"));
    CommitPoint();
}
