/*
 * Copies general journal vouchers dated after the cut-off from the old company file into the new
 * one. GetSourceSQL supplies the query and ImportRows takes its rows; it first reads the voucher
 * heads into memory, then for each head reads the lines from the old file and saves the whole
 * voucher through the TdmJV module on the new file's transaction. A voucher that fails is logged
 * and skipped, and the others still go in.
 */
#include "cutoff/CutOffJournals.h"
#include "core/UtilityQuery.h"
#include "cutoff/CutOffContext.h"
#include "cutoff/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <vector>

void TImport_JVAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The comparison is strict: with a cut-off of 31 December, a voucher of that day stays out and
    // one of 1 January comes in. JVId settles the order within a day, so repeated runs copy in the
    // same sequence.
    sql = QStringLiteral("select JVId, JVNumber, TransDate, TransDescription from JV where TransDate > ? and Source = 'GL' and TransType = 'JV' "
                         "order by TransDate, JVId");
    values = {Context->GetCutOffDate()};
}

bool TImport_JVAfter::ImportRows(TIBSQL& source)
{
    // The heads are collected before any voucher is written, so the source statement can be closed
    // before the work on the new file starts. A null description becomes a null QString, which is
    // later left unwritten.
    struct Voucher { int id; QString number; TDateTime date; QString description; };
    std::vector<Voucher> vouchers;
    for (; !source.Eof(); source.Next())
        vouchers.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsString().trimmed(), source.Fields(2).AsDateTime(),
                            source.Fields(3).IsNull() ? QString() : QString(source.Fields(3).AsString())});
    source.Close();
    TdmJV jv(nullptr, 1, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    jv.IsRegisterEvent = false;
    jv.IsRefreshSubsidiary = false;
    jv.UpdateChange = false;
    jv.AttachDatabase();
    // Lines come from the old file on its own transaction, while the module above writes to the
    // new one; the two must not be mixed up.
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    bool written = false;
    for (const Voucher& v : vouchers) {
        try {
            jv.OpenVoucher(-1);
            jv.tblJV.Edit();
            jv.SetVoucherNo(v.number);
            jv.tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(v.number);
            jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(v.date);
            if (!v.description.isNull())
                jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(v.description);
            ExecSQLValues(lines, QStringLiteral("select d.GLAccount, d.GLAmount, d.PrimeAmount, d.Rate, d.Subsidiary, d.Description, d.DeptId, "
                                                "d.ProjectId from JVDet d where d.JVId = ? order by d.Seq"),
                          {v.id});
            struct Line { QString account; Currency base, prime, rate; QVariant person, dept, project; QString memo; };
            std::vector<Line> rows;
            const auto opt = [&lines](int i) { return lines.Fields(i).IsNull() ? QVariant() : QVariant(lines.Fields(i).AsInteger()); };
            // The values follow the order of the struct, not of the select: memo is column 5 but
            // comes last. A null rate counts as 1, and a null person, department or project stays
            // an invalid QVariant, so its field is not set below.
            for (; !lines.Eof(); lines.Next())
                rows.push_back({lines.Fields(0).AsString().trimmed(), lines.Fields(1).AsCurrency(), lines.Fields(2).AsCurrency(),
                                lines.Fields(3).IsNull() ? Currency(1) : lines.Fields(3).AsCurrency(), opt(4), opt(6), opt(7),
                                lines.Fields(5).IsNull() ? QString() : lines.Fields(5).AsString()});
            lines.Close();
            for (const Line& l : rows) {
                TDataSet& d = jv.tblJVDet;
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(l.account);
                // Rate, amount in the account's currency and base as the old voucher holds them.
                d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(l.rate);
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(l.prime);
                d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(l.base);
                if (!l.person.isNull())
                    d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.person.toInt());
                if (!l.dept.isNull())
                    d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept.toInt());
                if (!l.project.isNull())
                    d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project.toInt());
                if (!l.memo.isEmpty())
                    d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(l.memo);
                d.Post();
            }
            jv.Save();
            written = true;
        } catch (const std::exception& e) {
            // The error may have struck while the lines were still being read, so the statement is
            // closed here before the next voucher uses it.
            lines.Close();
            try {
                jv.OpenVoucher(-1);
            } catch (const std::exception&) {
                // the next voucher opens the module again
            }
            LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_JOURNAL_VOUCHER.Text(), v.number, QString::fromUtf8(e.what())}));
        }
        // Stands outside the try, so a failed voucher moves the progress as well.
        Context->StepProgress();
    }
    // True as soon as one voucher was saved, even if others failed; false when there were none or
    // each of them failed.
    return written;
}
