// Saves whose commit the database refuses (the fixture's commit refusal, made through the
// attachment the modules save on, while the module's transaction carries the mark): nothing is stored, nothing another clerk needs stays held, and the next save
// stores the voucher once; afterwards the test reads what the database holds.
#include "JVFixture.h"

#include "core/ActivityNumber.h"
#include "core/UtilityText.h"
#include "ledger/JVsFormDM.h"
#include "ledger/RecurringInvoice.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Dialogs.h"
#include "support/CompanyFixture.h"

using namespace jvtest;

namespace {

class RefusedCommitTest : public JVTest {
protected:
    void SetUp() override
    {
        JVTest::SetUp();
        testsupport::CreateCommitRefusal(*Db);
    }

    static void Refuse(TdmJV& m, bool on) { testsupport::MarkCommitRefused(*m.Database(), *m.ActiveTransaction(), on); }

    std::unique_ptr<TdmJV> Module(int kind = 1, TIBDatabase* db = nullptr)
    {
        auto m = NewModule(kind, db);
        m->NumberGenerator()->OnConfirmChange = nullptr;
        m->NumberGenerator()->ConfirmRequired = false;
        return m;
    }

    // A payment (kind 2) or a deposit (kind 3) of the amount through the dollar bank, against
    // the expense account.
    std::unique_ptr<TdmJV> BankVoucher(int kind, const char* amount, TIBDatabase* db = nullptr)
    {
        auto m = Module(kind, db);
        m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1102"));
        m->SetTypedAmount(C(amount));
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
        m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C(amount));
        m->tblJVDet.Post();
        return m;
    }

    int Orphans()
    {
        return Count(QStringLiteral("select count(*) from GLHIST H where not exists "
                                    "(select 1 from JV J where J.GLHISTID = H.GLHISTID)"));
    }
};

} // namespace

// A payment and a deposit numbered from their bank's own series: the refused save leaves the
// bank's next number as it was and holds it from nobody; another clerk's voucher of the same
// bank takes it, and the refused voucher saved again takes the one after, its bank line and
// journal stored once.
TEST_F(RefusedCommitTest, ABankVoucherRefusedLeavesItsBanksNumberToTheNextClerk)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        Exec(QStringLiteral("delete from GLHIST"));
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        Exec(QStringLiteral("update GLACCNT set NEXTINVOICENO = 'BK-1' where GLACCOUNT = '1102'"));
        auto m = BankVoucher(kind, "100");
        EXPECT_EQ(m->VoucherNo(), QStringLiteral("BK-1"));
        Refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select NEXTINVOICENO from GLACCNT where GLACCOUNT = '1102'")),
                  QStringList{QStringLiteral("BK-1")});
        EXPECT_TRUE(m->IsNewVoucher());
        EXPECT_EQ(m->VoucherNo(), QStringLiteral("BK-1"));

        auto other = BankVoucher(kind, "7", db2.get());
        EXPECT_EQ(other->VoucherNo(), QStringLiteral("BK-1"));
        EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());

        Refuse(*m, false);
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
        EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
                  (QStringList{QStringLiteral("BK-1:7"), QStringLiteral("BK-2:100")}));
        EXPECT_EQ(Rows(QStringLiteral("select NEXTINVOICENO from GLACCNT where GLACCOUNT = '1102'")),
                  QStringList{QStringLiteral("BK-3")});
        const int jvid = m->JVID();
        const QString sign = kind == 2 ? QStringLiteral("-") : QString();
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, PRIMEAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
                  (QStringList{QStringLiteral("0:1102:") + sign + QStringLiteral("100"), QStringLiteral("1:6201:100")}));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST H join JV J on J.GLHISTID = H.GLHISTID "
                                       "where J.JVID = %1").arg(jvid)), 2);
        EXPECT_EQ(Orphans(), 0);
        EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
    }
}

// Refused while another clerk saves vouchers of the same series between the attempts: every
// voucher gets its own number, none is skipped or repeated, and the series goes on after the
// last.
TEST_F(RefusedCommitTest, NumbersStayApartAndUnbrokenAcrossRefusedSaves)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto m = Module();
    AddLine(*m, "6201", "100");
    AddLine(*m, "1101", nullptr);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
        auto other = Module(1, db2.get());
        AddLine(*other, "6201", "5");
        AddLine(*other, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());
    }
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000:5"), QStringLiteral("1001:5"), QStringLiteral("1002:5"),
                           QStringLiteral("1003:100")}));
    EXPECT_EQ(Module()->VoucherNo(), QStringLiteral("1004"));
    EXPECT_EQ(Orphans(), 0);
}

// A stored voucher of three lines loses its middle one and is refused: the stored voucher is as
// it was; saved again, its two lines are numbered without a gap and its journal has two rows.
TEST_F(RefusedCommitTest, AStoredVoucherWithALineDeletedIsStoredWholeAfterARefusal)
{
    auto first = Module();
    AddLine(*first, "6201", "100");
    AddLine(*first, "4101", "-40");
    AddLine(*first, "1101", nullptr);
    ASSERT_EQ(ErrorOf([&] { first->Save(); }), QString());
    const int jvid = first->JVID();
    first.reset();

    auto m = Module();
    m->OpenVoucher(jvid);
    m->tblJVDet.First();
    m->tblJVDet.Next();
    m->tblJVDet.Delete();
    m->tblJVDet.Last();
    m->tblJVDet.Edit();
    m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("100"));
    m->tblJVDet.Post();
    Refuse(*m, true);
    EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("0:6201:100"), QStringLiteral("1:4101:-40"), QStringLiteral("2:1101:-60")}));
    EXPECT_EQ(m->tblJVDet.RecordCount(), 2);
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("0:6201:100"), QStringLiteral("1:1101:-100")}));
    const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
    EXPECT_EQ(Journal(glHistID), (QStringList{QStringLiteral("6201:100:100"), QStringLiteral("1101:-100:-100")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(Orphans(), 0);
}

// The audit trail switched on: a refused save leaves no trail; the accepted one leaves one
// record for the journal with a line for each of its rows.
TEST_F(RefusedCommitTest, TheAuditTrailOfARefusedThenAcceptedSaveIsWrittenOnce)
{
    Exec(QStringLiteral("alter trigger AUDIT_TRIG active"));
    auto m = Module();
    AddLine(*m, "6201", "100");
    AddLine(*m, "1101", nullptr);
    Refuse(*m, true);
    EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDITDET")), 0);
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(m->JVID()));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from AUDIT where GLHISTID = %1").arg(glHistID)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDITDET")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT")), 1);
}

// A refused save given up: the module goes (its window closed without saving) and nothing of
// the voucher is stored; a stored voucher so given up is as it was and free for the next clerk.
TEST_F(RefusedCommitTest, ARefusedSaveGivenUpStoresNothingAndHoldsNothing)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    {
        auto m = Module();
        AddLine(*m, "6201", "100");
        AddLine(*m, "1101", nullptr);
        Refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    auto stored = Module();
    AddLine(*stored, "6201", "100");
    AddLine(*stored, "1101", nullptr);
    ASSERT_EQ(ErrorOf([&] { stored->Save(); }), QString());
    EXPECT_EQ(stored->VoucherNo(), QStringLiteral("1000"));
    const int jvid = stored->JVID();
    stored.reset();
    {
        auto m = Module();
        m->OpenVoucher(jvid);
        m->tblJVDet.First();
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("300"));
        m->tblJVDet.Post();
        m->tblJVDet.Last();
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("300"));
        m->tblJVDet.Post();
        Refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    }
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("100"), QStringLiteral("-100")}));
    auto next = Module(1, db2.get());
    next->OpenVoucher(jvid);
    next->tblJVDet.First();
    next->tblJVDet.Edit();
    next->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("200"));
    next->tblJVDet.Post();
    next->tblJVDet.Last();
    next->tblJVDet.Edit();
    next->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("200"));
    next->tblJVDet.Post();
    EXPECT_EQ(ErrorOf([&] { next->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("200"), QStringLiteral("-200")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(Orphans(), 0);
}

// A due row of a monthly schedule filled into a voucher and refused: the row is still held by
// the voucher (another clerk cannot fill it) and not marked; saved again, the row is marked done
// with the voucher and the schedule's number leaves the voucher counter alone.
TEST_F(RefusedCommitTest, ARecurringVoucherRefusedMarksItsRowOnceWhenSavedAgain)
{
    auto first = Module();
    first->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2021, 3, 15)));
    AddLine(*first, "6201", "150000");
    AddLine(*first, "1101", nullptr);
    ASSERT_EQ(ErrorOf([&] { first->Save(); }), QString());
    const int firstID = first->JVID();
    first.reset();
    int id = 0;
    {
        testsupport::CompanySession s(*Db);
        id = TRecurringObj::CreateFromDocument(
            s.Q, Count(QStringLiteral("select TRANSACTIONID from JV where JVID = %1").arg(firstID)),
            VoucherTypeCode::JournalVoucher);
        s.T.Commit();
    }
    Exec(QStringLiteral("update RECURRINGDETAIL set ESTINVOICENO = 'RENT-04' where ID = %1 and SEQ = 2").arg(id));
    auto m = Module();
    m->FillFromRecurring(id, 2);
    ASSERT_TRUE(m->NumberFromRecurring());
    Refuse(*m, true);
    EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    EXPECT_TRUE(m->NumberFromRecurring());
    EXPECT_EQ(m->VoucherNo(), QStringLiteral("RENT-04"));
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("0:null")});
    auto db2 = testsupport::OpenCompany(Company.Path());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto second = Module(1, db2.get());
        EXPECT_THROW(second->FillFromRecurring(id, 2), EAbort);
    }
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    const int made = m->JVID();
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, RECURRINGID from JV where JVID = %1").arg(made)),
              QStringList{QStringLiteral("RENT-04:%1").arg(id)});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("1:%1").arg(made)});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST H join JV J on J.GLHISTID = H.GLHISTID "
                                   "where J.JVID = %1").arg(made)), 2);
    EXPECT_EQ(Orphans(), 0);
    EXPECT_EQ(Module()->VoucherNo(), QStringLiteral("1001"));
}

// A voucher's proposed number, of the vouchers' own series or of its bank's, is taken by another
// clerk, so its save chooses the next free one, and the server refuses its commit; another clerk
// then saves a voucher, offered the number the save chose. Saved again, the refused voucher takes
// the next free number, none skipped or repeated, and the series goes on after it.
TEST_F(RefusedCommitTest, ARefusedVoucherWhoseChosenNumberIsTakenSinceTakesTheNextFreeOne)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    struct Case {
        const char* Name;
        int Kind; // 1 a journal voucher, 2 a payment from the bank
    };
    for (const Case& c : {Case{"journal voucher", 1}, Case{"bank payment", 2}}) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from GLHIST"));
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        Exec(QStringLiteral("update GLACCNT set NEXTINVOICENO = 'BK-1' where GLACCOUNT = '1102'"));
        const auto voucher = [&](const char* amount, TIBDatabase* db) {
            if (c.Kind == 2)
                return BankVoucher(2, amount, db);
            auto m = Module(1, db);
            AddLine(*m, "6201", amount);
            AddLine(*m, "1101", nullptr);
            return m;
        };
        auto m = voucher("100", nullptr);
        const QString n0 = m->VoucherNo(), n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
        if (c.Kind == 2)
            EXPECT_EQ(n0, QStringLiteral("BK-1"));
        EXPECT_EQ(ErrorOf([&] { voucher("7", db2.get())->Save(); }), QString());
        Refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
        {
            auto other = voucher("8", db2.get());
            EXPECT_EQ(other->VoucherNo(), n1);
            EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());
        }
        Refuse(*m, false);
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
        EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
                  (QStringList{n0 + QStringLiteral(":7"), n1 + QStringLiteral(":8"), n2 + QStringLiteral(":100")}));
        if (c.Kind == 2)
            EXPECT_EQ(Rows(QStringLiteral("select NEXTINVOICENO from GLACCNT where GLACCOUNT = '1102'")),
                      QStringList{NextDocumentNumber(n2)});
        else
            EXPECT_EQ(Module()->VoucherNo(), NextDocumentNumber(n2));
        EXPECT_EQ(Orphans(), 0);
    }
}

// A deletion from the list whose commit is refused: the voucher, its lines and its journal stay,
// the list goes on showing it, and the next deletion removes it whole.
TEST_F(RefusedCommitTest, ADeletionRefusedLeavesTheVoucherListedAndTheNextOneDeletesIt)
{
    auto m = Module();
    AddLine(*m, "6201", "10");
    AddLine(*m, "1101", nullptr);
    m->Save();
    const int jvid = m->JVID();
    m.reset();
    const QStringList ledger = Ledger();
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    testsupport::MarkCommitRefused(*Db, list.TransMD, true);
    EXPECT_FALSE(ErrorOf([&] { list.DeleteVoucher(jvid); }).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = %1").arg(jvid)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = %1").arg(jvid)), 2);
    EXPECT_EQ(Ledger(), ledger);
    ASSERT_TRUE(list.qryJV.Active());
    EXPECT_TRUE(list.qryJV.Locate(QStringLiteral("JVID"), Variant(jvid))) << "the list still shows the voucher";
    EXPECT_TRUE(list.DeleteVoucher(jvid));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
    EXPECT_EQ(list.qryJV.RecordCount(), 0);
}
