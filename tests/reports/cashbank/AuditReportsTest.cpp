// The audit reports on the same company: the audit trail's rows and journal lines, the working
// paper's balances and the inventory accounts against the items' value, each against a plain
// computation over the audit tables, the ledger and the item history.
#include "CashBankFixture.h"

#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "reports/other/AuditReports.h"
#include "support/QStringPrint.h"

#include <QtCore/QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

using namespace cashbanktest;

class AuditReportsTest : public CashBankTest {
protected:
    TDateTime Today() const { return Date(); }
};

// Each audit row's status and kind: a journal's first posting is its insertion, a later one an
// update, its removal from the ledger a deletion row of its own; the kind is its source and type.
TEST_F(AuditReportsTest, TheAuditTrailGivesEachChangeItsStatusKindAndLines)
{
    const QStringList plain = Rows(QStringLiteral(
        "select A.AUDITID, iif(A.STATUS = 3, 3, iif(exists(select 1 from AUDIT B where B.GLHISTID = A.GLHISTID and B.AUDITID < A.AUDITID), 4, "
        "0)), trim(A.SOURCE) || trim(A.TRANSTYPE) from AUDIT A where A.GLHISTID > 0 order by 1"));
    const QStringList source = Rows(QStringLiteral("select A.AUDITID, V.STATUS, V.TYPECODE from AUDIT A left join VIEW_AUDIT_TRAIL(A.AUDITID, "
                                                   "A.SOURCE, A.TRANSTYPE, A.COUPLEID, A.STATUS) V on 1 = 1 where A.GLHISTID > 0 order by 1"));
    EXPECT_EQ(source, plain);
    // The voucher made, changed and deleted: its first posting inserted, the second (its change,
    // taken out and posted again in one transaction) an update, and its removal a deletion.
    const QStringList changed = Rows(QStringLiteral("select V.STATUS from AUDIT A left join VIEW_AUDIT_TRAIL(A.AUDITID, A.SOURCE, A.TRANSTYPE, "
                                                    "A.COUPLEID, A.STATUS) V on 1 = 1 where A.TRANSDESCRIPTION containing 'JV-EDIT' or "
                                                    "A.GLHISTID = (select max(GLHISTID) from AUDIT) order by A.AUDITID"));
    EXPECT_EQ(changed, (QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("3")}));
    // The removed lines stand under the deletion as they were posted.
    EXPECT_EQ(Rows(QStringLiteral("select D.GLACCOUNT, D.BASEAMOUNT from AUDIT A join AUDITDET D on D.AUDITID = A.AUDITID where A.STATUS = 3 "
                                  "and (A.TRANSDESCRIPTION containing 'JV-EDIT' or A.GLHISTID = (select max(GLHISTID) from AUDIT)) order by D.SEQ")),
              (QStringList{QStringLiteral("6201:1500"), QStringLiteral("3101:-1500")}));

    // Printed: one summary line per audit row of the day, each with its kind; the detail's lines
    // are the stored journal lines with their amounts.
    const QString summary = Joined(Printed(*Report<TNvxReportAuditTrailSummary>(Today(), Today())));
    const int rows = Rows(QStringLiteral("select count(*) from AUDIT where cast(MODIDATE as date) = current_date and SOURCE <> 'EA'")).value(0).toInt();
    EXPECT_GE(rows, 19);
    // The kind's name stands in its column, after the clerk's name and before the number: the
    // voucher's own, the empty one of an invoice's posting.
    const auto count = [&](const char* kind, const char* number) {
        return int(summary.count(QRegularExpression(QStringLiteral(";BUDI;%1;%2;").arg(QLatin1String(kind), QLatin1String(number)))));
    };
    EXPECT_EQ(count("Bukti Jurnal Umum", "JV-[A-Z]+"),
              Rows(QStringLiteral("select count(*) from AUDIT where SOURCE = 'GL' and TRANSTYPE = 'JV'")).value(0).toInt())
        << summary.toStdString();
    EXPECT_EQ(count("Faktur Penjualan", ""), 3) << summary.toStdString();
    EXPECT_EQ(int(summary.count(QStringLiteral(";Dihapus"))), 1) << summary.toStdString();
    EXPECT_EQ(int(summary.count(QStringLiteral(";Diperbarui"))), 1) << summary.toStdString();
    EXPECT_EQ(int(summary.count(QStringLiteral(";Ditambahkan"))), rows - 2) << summary.toStdString();
    const QString detail = Joined(Printed(*Report<TNvxReportAuditTrailDetail>(Today(), Today())));
    for (const QString& line : Rows(QStringLiteral("select distinct abs(BASEAMOUNT) from AUDITDET")))
        EXPECT_TRUE(detail.contains(Money(Amount(line)))) << line.toStdString() << "\n" << detail.toStdString();
    // A range that ends before today lists nothing.
    const QString before = Joined(Printed(*Report<TNvxReportAuditTrailSummary>(D(2026, 1, 1), D(2026, 1, 31))));
    EXPECT_FALSE(before.contains(QStringLiteral("Jurnal Umum"))) << before.toStdString();
}

// The working paper: each account's debit or credit balance on the date, with its sub-accounts.
TEST_F(AuditReportsTest, TheWorkingPaperShowsEachAccountsBalanceOnItsSide)
{
    const TDateTime day = D(2026, 1, 31);
    const QStringList plain = Rows(QStringLiteral(
        "select A.GLACCOUNT, iif(coalesce(sum(H.BASEAMOUNT), 0) > 0, coalesce(sum(H.BASEAMOUNT), 0), 0), "
        "iif(coalesce(sum(H.BASEAMOUNT), 0) < 0, -coalesce(sum(H.BASEAMOUNT), 0), 0) from GLACCNT A left join GLHIST H on H.GLACCOUNT = "
        "A.GLACCOUNT and H.TRANSDATE <= '2026-01-31' where A.GLACCOUNT in ('1101', '1102', '1301', '3101', '4102', '6201') group by 1 order by 1"));
    const QStringList source = Rows(QStringLiteral("select A.GLACCOUNT, W.DEBET, W.KREDIT from GLACCNT A left join VIEW_WPTRIALBALANCE(A.GLACCOUNT, "
                                                   "'2026-01-31') W on 1 = 1 where A.GLACCOUNT in ('1101', '1102', '1301', '3101', '4102', "
                                                   "'6201') order by 1"));
    EXPECT_EQ(source, plain);
    const QString printed = Joined(Printed(*Report<TNvxReportAuditWorkingPaper>(day, day)));
    for (const QString& row : plain) {
        const QStringList r = row.split(u':');
        const Currency side = Amount(r[1]) + Amount(r[2]);
        EXPECT_TRUE(printed.contains(Money(side))) << row.toStdString() << "\n" << printed.toStdString();
    }
    // The parent of the cash account carries the cash with it.
    const Currency cash = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= '2026-01-31'"));
    EXPECT_EQ(Sum(QStringLiteral("select DEBET from VIEW_WPTRIALBALANCE('1100', '2026-01-31')")), cash);
}

// The inventory accounts against the items: the difference is the account's balance less the
// items' value, and the voucher posted to the inventory account explains it.
TEST_F(AuditReportsTest, TheInventoryDifferenceIsTheAccountLessTheItemsAndTheVoucherExplainsIt)
{
    const TDateTime day = D(2026, 1, 31);
    const Currency balance = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301' and TRANSDATE <= '2026-01-31'"));
    const Currency items = Sum(QStringLiteral("select sum(cast(QUANTITY * COST as numeric(18,4))) from ITEMHIST where TXDATE <= '2026-01-31' "
                                              "and ITEMNO in ('A', 'B')"));
    ASSERT_NE(items, Currency());
    EXPECT_EQ(balance - items, Amount("75000"));
    const QStringList blocks = Rows(QStringLiteral("select BLOCKEXPLAINATION, BLOCKTYPE, TRANSACTIONTYPE, DETAILNO, AMOUNT from "
                                                   "INVBSTOVALUATION_RPT('2026-01-31') order by 1, 2, 4"));
    EXPECT_EQ(blocks, (QStringList{QStringLiteral("0:00:null:1301:%1").arg(balance.ToString()),
                                   QStringLiteral("0:01:null:null:%1").arg((-items).ToString()),
                                   QStringLiteral("1:10:1010:JV-INV:75000")}));
    const QString printed = Joined(Printed(*Report<TNvxReportItemValueToInvBalance>(day, day)));
    for (const Currency c : {balance, -items, Amount("75000")})
        EXPECT_TRUE(printed.contains(Money(c))) << Money(c).toStdString() << "\n" << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("JV-INV"))) << printed.toStdString();
}
// Who made each change: the clerk who posted it, by the name the users' table gives, on every
// row of the summary and in the change header of the detail; the column titles are the audit
// table's captions in the clerk's language.
TEST_F(AuditReportsTest, EachChangeShowsTheClerkWhoPostedIt)
{
    const QStringList users = Rows(QStringLiteral("select distinct coalesce(U.USERNAME, '-') from AUDIT A left join USERS U on U.USERID = "
                                                  "A.USERID where A.GLHISTID > 0"));
    EXPECT_EQ(users, QStringList{QStringLiteral("BUDI")});
    const int rows = Rows(QStringLiteral("select count(*) from AUDIT where cast(MODIDATE as date) = current_date and SOURCE <> 'EA'")).value(0).toInt();
    const QStringList summary = Printed(*Report<TNvxReportAuditTrailSummary>(Today(), Today()));
    EXPECT_TRUE(summary.contains(QStringLiteral("Waktu Diubah;Nama Pengguna;Tipe Trans.;Nomor;Keterangan;Status"))) << Joined(summary).toStdString();
    EXPECT_EQ(summary.filter(QRegularExpression(QStringLiteral("^[^;]+;BUDI;"))).size(), rows) << Joined(summary).toStdString();
    const QStringList detail = Printed(*Report<TNvxReportAuditTrailDetail>(Today(), Today()));
    EXPECT_TRUE(detail.contains(QStringLiteral(";;Tgl. Trans.;;No. Akun;;Nama Akun;;Jumlah;"))) << Joined(detail).toStdString();
    EXPECT_EQ(detail.filter(QRegularExpression(QStringLiteral("^;[^;]+;;BUDI;"))).size(), rows) << Joined(detail).toStdString();
}

// A voucher one clerk posted and another deletes: the deletion is a row of its own with the
// deleting clerk's name, beside the insertion with the poster's.
TEST_F(AuditReportsTest, TheDeletionShowsTheClerkWhoDeletedIt)
{
    AddUser(2, QStringLiteral("SITI"), 0, QString());
    const int jvid = Voucher("JV-SITI", D(2026, 1, 27), {{"6201", "2500", 0}, {"3101", "-2500", 0}});
    const QString histid = Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid)).value(0);
    {
        TdmJVs list(nullptr, nullptr, 1, 2, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(jvid));
    }
    EXPECT_EQ(Rows(QStringLiteral("select V.STATUS, U.USERNAME from AUDIT A join USERS U on U.USERID = A.USERID left join "
                                  "VIEW_AUDIT_TRAIL(A.AUDITID, A.SOURCE, A.TRANSTYPE, A.COUPLEID, A.STATUS) V on 1 = 1 where A.GLHISTID = %1 "
                                  "order by A.AUDITID")
                       .arg(histid)),
              (QStringList{QStringLiteral("0:BUDI"), QStringLiteral("3:SITI")}));
    // The deletion carries the document's number, as its posting did, and the removal's text.
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(INVOICENO, '-'), STATUS, TRANSDESCRIPTION from AUDIT where GLHISTID = %1 and STATUS = 3")
                       .arg(histid)),
              QStringList{QStringLiteral("JV-SITI:3:Delete JV")});
    const QStringList summary = Printed(*Report<TNvxReportAuditTrailSummary>(Today(), Today()));
    EXPECT_EQ(summary.filter(QRegularExpression(QStringLiteral("^[^;]+;SITI;.*;Dihapus"))).size(), 1) << Joined(summary).toStdString();
}

// A journal voucher's audit rows carry its number: its posting, its change (posted again) and its
// deletion; a voucher renumbered in its change carries the new number from then on, its first
// posting keeping the old one.
TEST_F(AuditReportsTest, AVouchersAuditRowsCarryItsNumber)
{
    const auto numbers = [&](int glHistID) {
        return Rows(QStringLiteral("select STATUS, coalesce(INVOICENO, '-') from AUDIT where GLHISTID = %1 order by AUDITID").arg(glHistID));
    };
    EXPECT_EQ(numbers(Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(InventoryVoucher)).value(0).toInt()),
              QStringList{QStringLiteral("1:JV-INV")});
    // The voucher made, changed and deleted in the company's making.
    const int changed = Rows(QStringLiteral("select max(GLHISTID) from AUDIT where STATUS = 3 and TRANSDESCRIPTION = 'Delete JV'")).value(0).toInt();
    EXPECT_EQ(numbers(changed), (QStringList{QStringLiteral("1:JV-EDIT"), QStringLiteral("1:JV-EDIT"), QStringLiteral("3:JV-EDIT")}));

    const int jvid = Voucher("JV-LAMA", D(2026, 1, 28), {{"6201", "3000", 0}, {"3101", "-3000", 0}});
    const int histid = Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid)).value(0).toInt();
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, 1, jvid, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(jvid);
        m->NumberGenerator()->OnConfirmChange = nullptr;
        m->NumberGenerator()->ConfirmRequired = false;
        m->tblJV.Edit();
        m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-BARU"));
        m->Save();
    }
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(jvid));
    }
    EXPECT_EQ(numbers(histid), (QStringList{QStringLiteral("1:JV-LAMA"), QStringLiteral("1:JV-BARU"), QStringLiteral("3:JV-BARU")}));
    // Printed with its number.
    const QStringList summary = Printed(*Report<TNvxReportAuditTrailSummary>(Today(), Today()));
    EXPECT_EQ(summary.filter(QStringLiteral(";JV-BARU;")).size(), 2) << Joined(summary).toStdString();
}
