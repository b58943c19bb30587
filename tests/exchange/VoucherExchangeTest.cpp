// Journal vouchers, other payments and other deposits entered in branch B through the voucher
// data module travel to head office A: by plain SQL over both files the headers, the lines
// (accounts, amounts, rates, subsidiaries, departments, projects) and the ledger of each voucher
// are equal by voucher number, every journal of A balances, a second import doubles nothing, a
// voucher naming an account A lacks is refused leaving nothing of it and named in the log, a
// document whose voucher fails under ROLLBACK leaves A as it was, a period-end voucher is
// refused, and deletions in B delete the vouchers in A with their ledger.
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"

#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "rtl/DateTime.h"

#include <QtCore/QFile>
#include <vector>

using namespace exchangetest;

namespace {

Currency VoucherAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

void SeedVoucherBooks(TCompanyRun& run)
{
    for (const char* sql : {
             "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, DIVIDEDMONTH, "
             "DIVIDEDYEAR) values (0, 'PT Uji', 1, 2026, 1, 12, 2025) matching (COMPANYNO)",
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1101', 'Kas', 7, 1, 1, 2)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank USD', 7, 2, 3, 4)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1201', 'Piutang', 8, 1, 5, 6)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('4101', 'Penjualan', 17, 1, 7, 8)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('6201', 'Beban Kantor', 19, 1, 9, 10)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (11, 'C-001', 'Toko Maju', 0, 1)",
             "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, PARENTDEPTID, SUSPENDED) values (1, 'D-01', 'Penjualan', 0, 0)",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED) values (1, 'P-01', "
             "'Gedung', 0, 0, 0)",
         })
        run.Exec(QString::fromLatin1(sql));
}

struct TLine {
    const char* Account;
    const char* Amount; // debit when positive, credit when negative; prime amount of a bank voucher
    const char* Person = nullptr;
    const char* Dept = nullptr;
    const char* Project = nullptr;
};

// A voucher saved through the voucher data module as the entry window saves it.
void SaveVoucher(TCompanyRun& run, int kind, const QString& number, const char* bank, const char* amount,
                 const std::vector<TLine>& lines)
{
    TdmJV m(nullptr, kind, 1, -1, nullptr, run.Db.get());
    m.IsRegisterEvent = false;
    m.AttachDatabase();
    m.OpenVoucher(-1);
    m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(EncodeDate(2026, 3, 10));
    m.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Voucher ") + number);
    m.SetVoucherNo(number);
    if (bank) {
        m.tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(bank));
        // A payment names its cheque and payee; a deposit has neither.
        if (kind == 2) {
            m.tblJV.FieldByName(QStringLiteral("CHEQUENO"))->SetAsString(QStringLiteral("CHQ-") + number);
            m.tblJV.FieldByName(QStringLiteral("PAYEE"))->SetAsString(QStringLiteral("CV Sentosa"));
        }
        m.SetTypedAmount(VoucherAmount(amount));
    }
    TDataSet& d = m.tblJVDet;
    for (const TLine& line : lines) {
        d.Append();
        d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(line.Account));
        const Currency a = VoucherAmount(line.Amount);
        if (bank)
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(a);
        else if (a >= Currency())
            d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        if (line.Person)
            d.FieldByName(QStringLiteral("PERSONNO"))->SetAsString(QString::fromLatin1(line.Person));
        if (line.Dept)
            d.FieldByName(QStringLiteral("DEPTNO"))->SetAsString(QString::fromLatin1(line.Dept));
        if (line.Project)
            d.FieldByName(QStringLiteral("PROJECTNO"))->SetAsString(QString::fromLatin1(line.Project));
        d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Baris ") + QString::fromLatin1(line.Account));
        d.Post();
    }
    m.Save();
}

void DeleteVoucher(TCompanyRun& run, int kind, const QString& number)
{
    const QStringList id = run.Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(number));
    ASSERT_EQ(id.size(), 1);
    TdmJVs list(nullptr, nullptr, kind, 1, run.Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    ASSERT_TRUE(list.DeleteVoucher(id.first().toInt()));
}

// By voucher number: what each file holds of the vouchers.
const QStringList VoucherComparisons{
    QStringLiteral("select JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT, coalesce(CHEQUENO, '-'), "
                   "coalesce(PAYEE, '-'), GLYEAR, GLPERIOD from JV order by 1"),
    QStringLiteral("select j.JVNUMBER, d.SEQ, d.GLACCOUNT, d.GLAMOUNT, d.PRIMEAMOUNT, d.RATE, coalesce(p.PERSONNO, '-'), "
                   "coalesce(dp.DEPTNO, '-'), coalesce(pr.PROJECTNO, '-'), d.DESCRIPTION from JVDET d join JV j on j.JVID = d.JVID "
                   "left join PERSONDATA p on p.ID = d.SUBSIDIARY left join DEPARTMENT dp on dp.DEPTID = d.DEPTID "
                   "left join PROJECT pr on pr.PROJECTID = d.PROJECTID order by 1, 2"),
    // The ledger of each voucher, by account.
    QStringLiteral("select j.JVNUMBER, h.GLACCOUNT, sum(h.BASEAMOUNT), sum(h.PRIMEAMOUNT), coalesce(p.PERSONNO, '-') from GLHIST h "
                   "join JV j on j.GLHISTID = h.GLHISTID left join PERSONDATA p on p.ID = h.PERSONID "
                   "group by 1, 2, 5 order by 1, 2, 5"),
};

const QString UnbalancedVouchers = QStringLiteral("select GLHISTID, sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0");

} // namespace

class VoucherExchangeTest : public BranchToHeadOfficeTest {
protected:
    void SetUp() override
    {
        BranchToHeadOfficeTest::SetUp();
        SeedVoucherBooks(*A);
        SeedVoucherBooks(*B);
        // Head office lists the branch it takes documents from.
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    }
    void EnterVouchers()
    {
        SaveVoucher(*B, 1, QStringLiteral("JV-01"), nullptr, nullptr,
                    {{"6201", "250000", nullptr, "D-01", "P-01"}, {"1201", "-250000", "C-001"}});
        SaveVoucher(*B, 2, QStringLiteral("PMT-01"), "1102", "100", {{"6201", "100", nullptr, "D-01"}});
        SaveVoucher(*B, 3, QStringLiteral("DPT-01"), "1101", "500000", {{"4101", "500000"}});
    }
    void ExpectEqual() { ExpectEqualOn(VoucherComparisons); }
};

TEST_F(VoucherExchangeTest, VouchersPaymentsAndDepositsTravelEqualByNumberWithTheirLedger)
{
    EnterVouchers();
    ASSERT_EQ(B->Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("3")});
    const QString file = Export(QStringLiteral("voucher.xml"));
    EXPECT_EQ(Import(file), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("3 success, 0 fail"));
    ExpectEqual();
    // What the comparison stands on: the lines as entered, the bank lines, the subsidiary,
    // the department and the project.
    EXPECT_EQ(A->Rows(VoucherComparisons[1]),
              (QStringList{QStringLiteral("DPT-01|0|1101|500000|500000|1|-|-|-|<null>"),
                           QStringLiteral("DPT-01|1|4101|500000|500000|1|-|-|-|Baris 4101"),
                           QStringLiteral("JV-01|0|6201|250000|250000|1|-|D-01|P-01|Baris 6201"),
                           QStringLiteral("JV-01|1|1201|-250000|-250000|1|C-001|-|-|Baris 1201"),
                           QStringLiteral("PMT-01|0|1102|-1500000|-100|15000|-|-|-|<null>"),
                           QStringLiteral("PMT-01|1|6201|100|100|1|-|D-01|-|Baris 6201")}))
        << A->Rows(VoucherComparisons[1]).join(u'\n').toStdString();
    EXPECT_EQ(A->Rows(UnbalancedVouchers), QStringList());
    // Each voucher of A names the sender's transaction and branch.
    EXPECT_EQ(A->Rows(QStringLiteral("select j.JVNUMBER, b.BRANCHCODE from JV j join BRANCHCODES b on b.BRANCHCODEID = j.BRANCHCODEID "
                                     "order by 1")),
              (QStringList{QStringLiteral("DPT-01|SBY"), QStringLiteral("JV-01|SBY"), QStringLiteral("PMT-01|SBY")}));
    const QString sent = QStringLiteral("select JVNUMBER, TRANSACTIONID from JV order by 1");
    QStringList imported = A->Rows(QStringLiteral("select JVNUMBER, IMPORTEDTRANSACTIONID from JV order by 1"));
    EXPECT_EQ(imported, B->Rows(sent));

    // A second import of the same file doubles nothing.
    const QStringList again = Import(file);
    EXPECT_EQ(again.size(), 3);
    for (const QString& m : again)
        EXPECT_TRUE(m.endsWith(QStringLiteral("Data already exists"))) << m.toStdString();
    ExpectEqual();

    // Deletions in B delete the vouchers in A with their ledger.
    DeleteVoucher(*B, 1, QStringLiteral("JV-01"));
    DeleteVoucher(*B, 2, QStringLiteral("PMT-01"));
    EXPECT_EQ(Import(Export(QStringLiteral("deleted.xml"))), QStringList());
    ExpectEqual();
    EXPECT_EQ(A->Rows(QStringLiteral("select JVNUMBER from JV")), QStringList{QStringLiteral("DPT-01")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from GLHIST h where not exists (select 1 from JV j where j.GLHISTID = h.GLHISTID)")),
              QStringList{QStringLiteral("0")});
    // A deletion whose voucher A never took is refused.
    const QStringList again2 = Import(File(QStringLiteral("deleted.xml")));
    ASSERT_EQ(again2.size(), 2);
    for (const QString& m : again2)
        EXPECT_TRUE(m.endsWith(QStringLiteral("Data not found"))) << m.toStdString();
}

TEST_F(VoucherExchangeTest, AVoucherOnAnAccountHeadOfficeLacksLeavesNothingAndIsNamedInTheLog)
{
    B->Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('6299', 'Beban Cabang', 19, 1, 11, 12)"));
    EnterVouchers();
    SaveVoucher(*B, 1, QStringLiteral("JV-02"), nullptr, nullptr, {{"6299", "75000"}, {"1101", "-75000"}});
    const QString file = Export(QStringLiteral("branch.xml"));
    const QStringList failed = Import(file);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(Summary, QStringLiteral("3 success, 1 fail"));
    EXPECT_EQ(A->Rows(QStringLiteral("select JVNUMBER from JV order by 1")),
              (QStringList{QStringLiteral("DPT-01"), QStringLiteral("JV-01"), QStringLiteral("PMT-01")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from JVDET d where not exists (select 1 from JV j where j.JVID = d.JVID)")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(UnbalancedVouchers), QStringList());
    // The log names the refused voucher by its number.
    QFile log(File(QStringLiteral("branch_Log.xml")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("JV-02")) << text.toStdString();
    EXPECT_FALSE(text.contains("DPT-01")) << text.toStdString();

    // The same document under ROLLBACK into a fresh head office leaves it as it was.
    A->Exec(QStringLiteral("delete from JV"));
    A->Exec(QStringLiteral("delete from GLHIST"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    in.close();
    ASSERT_TRUE(doc.contains("OnError=\"CONTINUE\""));
    doc.replace("OnError=\"CONTINUE\"", "OnError=\"ROLLBACK\"");
    const QString undone = File(QStringLiteral("undone.xml"));
    WriteFile(undone, doc);
    Import(undone);
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
}

TEST_F(VoucherExchangeTest, APeriodEndVoucherIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QRDXML EximID=\"7\" BranchCode=\"SBY\" ACCOUNTANTCOPYID=\"\">"
        "<TRANSACTIONS OnError=\"CONTINUE\"><JV operation=\"Add\" REQUESTID=\"1\"><TRANSACTIONID>501</TRANSACTIONID>"
        "<BRANCHCODEID>SBY</BRANCHCODEID><SOURCE>PE</SOURCE><JVNUMBER>PE-01</JVNUMBER><TRANSDATE>2026-03-31</TRANSDATE>"
        "</JV></TRANSACTIONS></QRDXML>\n";
    WriteFile(File(QStringLiteral("pe.xml")), doc);
    const QStringList failed = Import(File(QStringLiteral("pe.xml")));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().endsWith(QStringLiteral("Cannot insert Period End."))) << failed.first().toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
}
