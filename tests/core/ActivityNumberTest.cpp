// Document numbering on a real company: proposals and the stored next number, the free-number
// search, two users saving the same number, typed duplicates, derived numbers, per-account
// numbering, tax number ranges, and the uniqueness test of each document type.
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// The expected texts break their lines with a lone carriage return. The messages are compared
// whole, so a newline in this place would make the comparisons with the question and the "too big"
// message fail.
const QString ActNumTestCR = QStringLiteral("\r");

// Q works in the fixture's own transaction Tr and stands for the first user. Db2, Tr2 and Q2 stay
// null until a test calls OpenSecondUser, so a test that touches Q2 must call that first.
class ActivityNumberTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: Statement reads the default database out of Tr, so Tr
        // must exist by then.
        CompanyTest::SetUp();
        Q = Statement(*Tr);
    }
    void TearDown() override
    {
        // Released from the users down to what they use: the statements point at their
        // transactions, and Tr2 points at Db2. The base comes last because Q still refers to its
        // Tr.
        Q.reset();
        Q2.reset();
        Tr2.reset();
        Db2.reset();
        CompanyTest::TearDown();
    }

    // A second user: another attachment to the same company file with its own transaction.
    void OpenSecondUser()
    {
        // This is a separate attachment, so the second user sees the first user's rows only once
        // they are committed. Data a test prepares for both users therefore goes through Commit.
        Db2 = OpenCompany(Company.Path());
        Tr2 = std::make_unique<TIBTransaction>();
        Tr2->SetDefaultDatabase(Db2.get());
        // With read_committed the second user sees what the first commits even though Tr2 was
        // started earlier. With nowait a lock conflict raises an error at once. Waiting would hang
        // the test, since the holder of the lock runs on the same thread and could not go on to
        // release it.
        Tr2->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Tr2->StartTransaction();
        Q2 = Statement(*Tr2);
    }

    // The statement takes its database from the transaction, so the two cannot differ. It keeps a
    // plain pointer to the transaction, which must outlive it.
    static std::unique_ptr<TIBSQL> Statement(TIBTransaction& tr)
    {
        auto q = std::make_unique<TIBSQL>();
        q->SetDatabase(tr.DefaultDatabase());
        q->SetTransaction(&tr);
        return q;
    }

    // Runs a statement in the fixture's transaction and commits it, leaving a transaction open.
    void Commit(const QString& sql)
    {
        ExecCommit(sql);
        if (!Tr->InTransaction())
            Tr->StartTransaction();
    }

    // Reads as the user who owns the given transaction, so his own uncommitted rows are seen too.
    // A missing row, a null and a stored empty text all come back as an empty string, so an
    // expectation of "" does not tell them apart.
    static QString Value(TIBTransaction& tr, const QString& sql)
    {
        auto q = Statement(tr);
        q->SetSQLText(sql);
        q->ExecQuery();
        return q->Eof() || q->Fields(0).IsNull() ? QString() : q->Fields(0).AsString();
    }

    // The read goes through Tr, also when the number was stored through Q2. The race test relies
    // on seeing the second user's stored number here without restarting Tr.
    QString StoredNext(int moduleID)
    {
        return Value(*Tr, QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(moduleID));
    }

    // A sales-order header dataset on the given transaction, inserting a new order.
    static std::unique_ptr<TIBDataSet> OrderHeader(TIBTransaction& tr)
    {
        // The key -1 selects no row, so the dataset opens empty and serves only for inserting.
        // Post runs the insert statement with the two field values, and that is where the unique
        // index on the number can fail and OnPostError is called.
        auto ds = std::make_unique<TIBDataSet>();
        ds->SetDatabase(tr.DefaultDatabase());
        ds->SetTransaction(&tr);
        ds->SetSelectSQL(QStringLiteral("select SOID, SONO from SO where SOID = -1"));
        ds->SetInsertSQL(QStringLiteral("insert into SO (SOID, SONO) values (:SOID, :SONO)"));
        ds->SetRefreshSQL(QStringLiteral("select SOID, SONO from SO where SOID = :SOID"));
        ds->Open();
        return ds;
    }

    // The server's message for inserting the number a second time: the row is inserted with
    // the key 1 and again with the key 2 (":ID" in the text).
    QString ViolationOf(const QString& insert)
    {
        // Two copies are needed because replace changes the string it is called on: after the
        // first replacement no ":ID" would be left for the second key.
        QString first = insert, second = insert;
        Commit(first.replace(QStringLiteral(":ID"), QStringLiteral("1")));
        try {
            Commit(second.replace(QStringLiteral(":ID"), QStringLiteral("2")));
        } catch (const EIBError& e) {
            // The failed insert leaves the transaction open, so it is rolled back and a new one
            // started for the caller. The first row was committed before and stays in the table;
            // callers count on it or delete it themselves.
            Tr->Rollback();
            Tr->StartTransaction();
            return e.Message();
        }
        // An empty result means the second insert went through, so no unique index guards the
        // number. The callers' checks on the text then fail.
        return {};
    }

    std::unique_ptr<TIBSQL> Q;
    std::unique_ptr<TIBDatabase> Db2;
    std::unique_ptr<TIBTransaction> Tr2;
    std::unique_ptr<TIBSQL> Q2;
};

QString ExistsMessage(const QString& number)
{
    return QStringLiteral("Number '%1' already exist").arg(number);
}

// Each half fills its own %1 before the halves are joined. If they were joined first, a single arg
// call would replace both places with the old number.
QString ChangeQuestion(const QString& oldNumber, const QString& newNumber)
{
    return QStringLiteral("Number '%1' has been used by another user, ").arg(oldNumber) + ActNumTestCR +
           QStringLiteral("Do you wish to change to '%1' ?").arg(newNumber);
}

// ---- proposal, stored next number, free-number search ----

TEST_F(ActivityNumberTest, ProposalAndStoredNextNumber)
{
    TActivityNumber_SalesOrder n;
    // A series without a row starts at 1000. Asking for the proposal does not use it up; only a
    // save moves the series.
    EXPECT_EQ(n.GetNextNumber(Q.get()), "1000") << "no row yet";
    EXPECT_THROW(n.GetNextNumber(nullptr), EAssertionFailed);
    EXPECT_THROW(n.SaveNextNumber(nullptr, QStringLiteral("1"), true), EAssertionFailed);
    // The last argument decides what is stored. With true it is the number after the saved one, so
    // 1000 gives 1001; with false the given number is stored as it stands, as SO-7 below shows.
    n.SaveNextNumber(Q.get(), QStringLiteral("1000"), true);
    EXPECT_EQ(StoredNext(3), "1001") << "the first save inserts the row";
    Commit(QStringLiteral("update NextInvoiceNumber set NextNumber = '1006' where ModuleID = 3"));
    // The stored number stands at 1006, and saving 0500 puts it back to 0501. The leading zero
    // shows that the width of the digits is kept when counting.
    n.SaveNextNumber(Q.get(), QStringLiteral("0500"), true);
    EXPECT_EQ(StoredNext(3), "0501") << "the series follows the last saved document, also downwards";
    n.SaveNextNumber(Q.get(), QStringLiteral("SO-7"), false);
    EXPECT_EQ(n.GetNextNumber(Q.get()), "SO-7");
    // The text has 36 characters, an X and 35 ones, and is cut to the 30 that a number may have.
    n.StoreNextNumber(Q.get(), QStringLiteral("X") + QString(35, u'1'));
    EXPECT_EQ(n.GetNextNumber(Q.get()).size(), 30);
    // All the saves above changed the one row of module 3. A second row would leave it open which
    // of them gives the next proposal.
    EXPECT_EQ(Value(*Tr, QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 3")), "1");
}

TEST_F(ActivityNumberTest, SaveNextNumberCommitsOnItsOwn)
{
    OpenSecondUser();
    TActivityNumber_SalesOrder n;
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (1, '1001')"));
    // The document's transaction is rolled back afterwards; the stored next number stays and
    // the other user sees it at once.
    n.SaveNextNumber(Q.get(), QStringLiteral("1001"), true);
    Tr->Rollback();
    Tr->StartTransaction();
    TActivityNumber_SalesOrder other;
    // Q2's transaction was started before the save, and the first user's own transaction has been
    // rolled back. Seeing 1002 here is possible only if the number was committed apart from both.
    EXPECT_EQ(other.GetNextNumber(Q2.get()), "1002");
    EXPECT_EQ(StoredNext(3), "1002");
}

TEST_F(ActivityNumberTest, SaveNextNumberFailureStoresNothing)
{
    OpenSecondUser();
    TActivityNumber_SalesOrder n;
    // With false the number 1000 itself is stored, so the row exists and can be locked. It is also
    // the value that must still stand after the failed save.
    n.SaveNextNumber(Q.get(), QStringLiteral("1000"), false);
    // The other user holds the row locked: the private write fails at once and is raised.
    auto lock = Statement(*Tr2);
    lock->SetSQLText(QStringLiteral("update NextInvoiceNumber set NextNumber = 'LOCK' where ModuleID = 3"));
    // The update is executed but not committed, which keeps the row locked for other transactions
    // until Tr2 ends.
    lock->ExecQuery();
    EXPECT_THROW(n.SaveNextNumber(Q.get(), QStringLiteral("2000"), true), EIBError);
    // The rollback drops the LOCK value and frees the row, so the check that follows shows whether
    // anything of 2000 was stored.
    Tr2->Rollback();
    EXPECT_EQ(StoredNext(3), "1000");
    EXPECT_TRUE(Tr->InTransaction()) << "the caller's transaction is not touched";
}

TEST_F(ActivityNumberTest, FindFreeNumber)
{
    TActivityNumber_SalesOrder n;
    int id = 0;
    // Taken are 1000 to 1002, 5000 and A-9. The gap after 1002 is what the counting cases run
    // into, while 5000 lies too far away to be met.
    for (const char* no : {"1000", "1001", "1002", "5000", "A-9"})
        Commit(QStringLiteral("insert into SO (SOID, SONO) values (%1, '%2')").arg(++id).arg(QString::fromLatin1(no)));
    struct Case { const char* name; const char* stored; const char* start; const char* expected; };
    // From 1000 with nothing stored, the search passes 1000, 1001 and 1002 and ends at 1003. With
    // 7000 stored, the same start finds 1000 taken and goes straight to 7000, which is free. A-9
    // becomes A-10: only the digits at the end are counted, and they may grow by one place.
    const Case cases[] = {
        {"free start stays", nullptr, "0999", "0999"},
        {"counts past the taken numbers", nullptr, "1000", "1003"},
        {"empty start begins at the stored next number", "1001", "", "1003"},
        {"no stored number begins at 1000", nullptr, "", "1003"},
        {"jumps once to a free stored next number", "7000", "1000", "7000"},
        {"carry crosses the separator", nullptr, "A-9", "A-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets up its own stored number. One left over from the case before would change
        // where the search begins or jumps to.
        Commit(QStringLiteral("delete from NextInvoiceNumber"));
        if (c.stored)
            n.StoreNextNumber(Q.get(), QString::fromLatin1(c.stored));
        // The -1 is the key of the document being numbered. No order has it, so no row is left out
        // as the document's own.
        EXPECT_EQ(n.FindFreeNumber(Q.get(), QString::fromLatin1(c.start), -1), QString::fromLatin1(c.expected));
    }
}

TEST_F(ActivityNumberTest, SearchEndsAtTheFullWidth)
{
    // Every number of 30 digits from the proposed one on is taken: no number is free within
    // the width, and the search says so instead of wrapping round.
    const QString nines(30, u'9');
    // Thirty nines are the largest number the width can hold; the next one would need 31 digits.
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (1, '%1')").arg(nines));
    TActivityNumber_SalesOrder n;
    try {
        n.FindFreeNumber(Q.get(), nines, -1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString(ProjectResourceString::MSG_ERROR_INVOICENO));
        EXPECT_EQ(e.Message(), QStringLiteral("Number is too big!") + ActNumTestCR + QStringLiteral("Enter smaller number."));
    }

    // The same through a post: the user sees the message, the row is not saved.
    n.OnConfirmChange = nullptr;
    // With no question installed and no confirmation required, the renumbering runs silently. The
    // message that reaches the user then comes from the search itself and not from a refusal.
    n.ConfirmRequired = false;
    auto ds = OrderHeader(*Tr);
    QString remembered = nines;
    // The remembered number equals the one in the field, so the conflict is treated as one on an
    // automatic number and a free number is searched for. The exception of that search is thrown
    // inside this handler and leaves through Post.
    ds->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
        n.HandlePostError(Q.get(), remembered, d, action, e, true, false, false, false, QString());
    };
    ds->Insert();
    ds->FieldByName(QStringLiteral("SOID"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("SONO"))->SetAsString(nines);
    try {
        ds->Post();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString(ProjectResourceString::MSG_ERROR_INVOICENO));
    }
    EXPECT_EQ(Value(*Tr, QStringLiteral("select count(*) from SO")), "1");
}

// ---- two users save the same automatic number ----

struct RaceCase {
    // The name is also handed to the test framework as the name of the parameterised test, so it
    // must be unique among the cases and hold only letters and digits, without blanks.
    const char* name;
    bool withForm;         // a focus event is set, so the question has Yes and Cancel
    bool confirmInstalled; // OnConfirmChange left as constructed
    bool confirmRequired;
    int answer;            // the answer to the question, or -1 when none is asked
    const char* saved;     // the second user's saved number, or null when the save stops
    const char* error;     // the message of the stopped save (empty: silent abort)
};

// Runs the two-user save once for each RaceCase with the helpers of ActivityNumberTest. Set-up and
// teardown run around each case, so no case sees the orders or stored numbers of another.
class ActivityNumberRaceTest : public ActivityNumberTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(ActivityNumberRaceTest, SecondSaveIsRenumberedOrRefused)
{
    const RaceCase& c = GetParam();
    OpenSecondUser();
    Commit(QStringLiteral("insert into NextInvoiceNumber (ModuleID, NextNumber) values (3, '1001')"));

    // Both users are offered the same number.
    TActivityNumber_SalesOrder first, second;
    // The remembered number is the proposal a form keeps. Later, a number equal to it counts as
    // automatic and may be replaced, while a different one counts as typed.
    QString remembered1 = first.GetNextNumber(Q.get());
    QString remembered2 = second.GetNextNumber(Q2.get());
    ASSERT_EQ(remembered1, "1001");
    ASSERT_EQ(remembered2, "1001");

    // The first saves and commits.
    auto ds1 = OrderHeader(*Tr);
    ds1->Insert();
    ds1->FieldByName(QStringLiteral("SOID"))->SetAsInteger(1);
    ds1->FieldByName(QStringLiteral("SONO"))->SetAsString(remembered1);
    ds1->Post();
    // The series moves on to 1002 and the order is then committed. The second user's post
    // therefore meets a finished duplicate, and his search can see that 1001 is taken and 1002 is
    // free.
    first.SaveNextNumber(Q.get(), remembered1, true);
    Tr->Commit();
    Tr->StartTransaction();

    // The second one's post fails on the unique index and is resolved.
    int focused = 0;
    if (c.withForm)
        second.OnFocusNumber = [&](void*) { ++focused; };
    if (!c.confirmInstalled)
        second.OnConfirmChange = nullptr;
    second.ConfirmRequired = c.confirmRequired;
    auto ds2 = OrderHeader(*Tr2);
    // The conflict is resolved through Q2, so the search sees the data as the second user does.
    // The handler changes the field and the action, and the dataset then posts again within the
    // same Post call.
    ds2->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
        second.HandlePostError(Q2.get(), remembered2, d, action, e, true, false, false, false, QString());
    };
    ScriptedDialogs dialogs;
    if (c.answer >= 0)
        dialogs.Answer(c.answer);
    ds2->Insert();
    ds2->FieldByName(QStringLiteral("SOID"))->SetAsInteger(2);
    ds2->FieldByName(QStringLiteral("SONO"))->SetAsString(remembered2);
    QString error = QStringLiteral("<none>");
    bool aborted = false;
    try {
        ds2->Post();
    } catch (const EAbort&) {
        // A cancelled question ends in EAbort, which carries nothing to show the user. It is
        // caught ahead of the general handler so that it is recorded as an abort and not as an
        // error message.
        aborted = true;
    } catch (const Exception& e) {
        error = e.Message();
    }

    if (c.answer >= 0) {
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, ChangeQuestion(QStringLiteral("1001"), QStringLiteral("1002")));
        // Without a form there is nowhere to go back to for another number, so the question offers
        // only Yes.
        EXPECT_EQ(dialogs.Questions()[0].buttons, c.withForm ? TMsgDlgButtons(mbYes | mbCancel) : TMsgDlgButtons(mbYes));
    } else {
        EXPECT_TRUE(dialogs.Questions().empty());
    }
    if (c.saved) {
        EXPECT_EQ(error, "<none>");
        EXPECT_FALSE(aborted);
        // The remembered number has to follow the renumbering. Were it still 1001, the saved 1002
        // would be taken for a typed number, and the next line would store the wrong successor.
        EXPECT_EQ(remembered2, QString::fromLatin1(c.saved));
        EXPECT_EQ(Value(*Tr2, QStringLiteral("select SONO from SO where SOID = 2")), QString::fromLatin1(c.saved));
        second.SaveNextNumber(Q2.get(), remembered2, true);
        EXPECT_EQ(StoredNext(3), "1003");
    } else {
        EXPECT_EQ(ds2->FieldByName(QStringLiteral("SONO"))->AsString(), "1001") << "the field is left unchanged";
        EXPECT_EQ(Value(*Tr2, QStringLiteral("select count(*) from SO where SOID = 2")), "0");
        // An empty error text in the case means that the save stops silently, so the abort is
        // checked in place of a message.
        if (*c.error) {
            EXPECT_EQ(error, QString::fromLatin1(c.error));
        } else {
            EXPECT_TRUE(aborted);
        }
    }
    if (c.withForm) {
        EXPECT_GE(focused, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityNumberRaceTest,
    ::testing::Values(
        RaceCase{"FormYes", true, true, true, mrYes, "1002", ""},
        RaceCase{"FormCancel", true, true, true, mrCancel, nullptr, ""},
        RaceCase{"NoFormDefaultQuestionOffersOnlyYes", false, true, true, mrYes, "1002", ""},
        RaceCase{"NoFormSilentWhenNoConfirmationRequired", false, false, false, -1, "1002", ""},
        RaceCase{"NoFormRefusedWhenConfirmationRequired", false, false, true, -1, nullptr, "Number '1001' already exist"}),
    [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// ---- two users save at once: the first has posted but not committed ----

TEST_F(ActivityNumberTest, OverlappingSavesStepPastUncommittedNumbers)
{
    // The first user's orders are posted but not committed, so a query by the second user does not
    // find them; only the unique index reports them. Each failed post therefore gains one number:
    // with 1001 and 1002 held, 1002 is tried, then 1003, which is saved.
    struct Case {
        const char* name;
        int held;           // numbers 1001.. the first user has posted and not committed
        bool withForm;      // questions are asked and answered Yes
        const char* saved;  // the second user's saved number, or null when the save stops
        const char* error;
    };
    // In the last case more numbers are held than there are tries, so the renumbering has to give
    // up. The expected 1011 is ten steps after 1001 and is written out as text: it does not follow
    // MaxRenumberTries, and changing that constant means changing this number too.
    const Case cases[] = {
        {"one held number, no form, no confirmation", 1, false, "1002", ""},
        {"two held numbers, no form, no confirmation", 2, false, "1003", ""},
        {"two held numbers, questions answered Yes", 2, true, "1003", ""},
        {"more held numbers than tries", TActivityNumber::MaxRenumberTries + 1, false, nullptr,
         "Number '1011' already exist"},
    };
    OpenSecondUser();
    Commit(QStringLiteral("insert into NextInvoiceNumber (ModuleID, NextNumber) values (3, '1001')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first user posts his orders and keeps the transaction open.
        auto ds1 = OrderHeader(*Tr);
        // Each pass posts one more order, with keys from 100 and numbers from 1001. None is
        // committed, so the index entries block the second user while the rows stay hidden from
        // him.
        for (int i = 0; i < c.held; ++i) {
            ds1->Insert();
            ds1->FieldByName(QStringLiteral("SOID"))->SetAsInteger(100 + i);
            ds1->FieldByName(QStringLiteral("SONO"))->SetAsString(QString::number(1001 + i));
            ds1->Post();
        }

        TActivityNumber_SalesOrder second;
        QString remembered = second.GetNextNumber(Q2.get());
        ASSERT_EQ(remembered, "1001");
        ScriptedDialogs dialogs;
        if (c.withForm) {
            second.OnFocusNumber = [](void*) {};
            // More answers are laid in than any case uses. The exact number of questions is
            // checked after the save.
            for (int i = 0; i < 20; ++i)
                dialogs.Answer(mrYes);
        } else {
            second.OnConfirmChange = nullptr;
            second.ConfirmRequired = false;
        }
        int tries = 0;
        auto ds2 = OrderHeader(*Tr2);
        ds2->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
            // The bound turns a renumbering that does not end into a failed test. A failed ASSERT
            // leaves this handler before HandlePostError is called, so no further number is
            // chosen.
            ASSERT_LT(++tries, 50) << "the renumbering does not end";
            second.HandlePostError(Q2.get(), remembered, d, action, e, true, false, false, false, QString());
        };
        ds2->Insert();
        ds2->FieldByName(QStringLiteral("SOID"))->SetAsInteger(200);
        ds2->FieldByName(QStringLiteral("SONO"))->SetAsString(remembered);
        QString error;
        try {
            ds2->Post();
        } catch (const Exception& e) {
            error = e.Message();
            // The refused order is still waiting in the dataset as an unsaved insert; Cancel
            // discards it before the dataset goes away.
            ds2->Cancel();
        }
        // No one calls SaveNextNumber in this test, so the stored next number is still 1001. A
        // search that jumps to the stored number finds it free, as the row is hidden, and could
        // offer the number that has just failed.
        for (const auto& q : dialogs.Questions())
            EXPECT_FALSE(q.message.contains(QStringLiteral("change to '1001'"))) << "the failed number proposed again";
        if (c.saved) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(Value(*Tr2, QStringLiteral("select SONO from SO where SOID = 200")), QString::fromLatin1(c.saved));
        } else {
            EXPECT_EQ(error, QString::fromLatin1(c.error));
            EXPECT_EQ(Value(*Tr2, QStringLiteral("select count(*) from SO where SOID = 200")), "0");
        }
        if (c.withForm) {
            // Each held number costs one failed post and one question: two held numbers ask about
            // 1002 and then about 1003.
            EXPECT_EQ(dialogs.Questions().size(), size_t(c.held));
        }
        // Both users end; the first user's orders and the second's stand side by side.
        Tr->Commit();
        // Both commits must succeed, which shows that the numbers the users ended up with do not
        // collide. The transactions are then started again because Q and Q2 are used in the next
        // case.
        Tr2->Commit();
        Tr->StartTransaction();
        Tr2->StartTransaction();
        EXPECT_EQ(Value(*Tr, QStringLiteral("select count(*) from SO where SOID >= 100 and SOID < 200")), QString::number(c.held));
        // Removes the orders of both users so that keys 100 and up, key 200 and the numbers from
        // 1001 can be used again. The stored next number needs no reset, as nothing here has moved
        // it.
        Commit(QStringLiteral("delete from SO"));
    }
}

// ---- a number typed by the user, and an empty number ----

TEST_F(ActivityNumberTest, TypedDuplicateAndEmptyNumber)
{
    Commit(QStringLiteral("insert into NextInvoiceNumber (ModuleID, NextNumber) values (3, '2000')"));
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (1, 'A-7')"));
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (2, '2000')"));
    // An empty text, unlike a null, is a value to the unique index. This row makes a second order
    // without a number collide, which brings the empty number to the post-error handler.
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (3, '')"));
    struct Case { const char* name; const char* typed; bool takeNext; const char* error; const char* saved; const char* storedAfter; };
    // In the second case A-7 is refused, the stored 2000 is tried and collides with order 2, and
    // 2001 is saved. The series then stands at 2002 without a call of SaveNextNumber by the test.
    // In the refused cases it stays at 2000.
    const Case cases[] = {
        {"typed duplicate is refused", "A-7", false, "Number 'A-7' already exist", nullptr, "2000"},
        // The stored next number 2000 is taken too: the retry fails again and takes 2001.
        {"typed duplicate takes the stored series", "A-7", true, "", "2001", "2002"},
        {"empty number", "", false, "Field Invoice No. must have a value", nullptr, "2000"},
    };
    // The keys start at 11, clear of the orders 1 to 3, so a failed post comes from the number and
    // not from the primary key.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that takes the stored series moves it to 2002, so it is put back before each
        // case.
        Commit(QStringLiteral("update NextInvoiceNumber set NextNumber = '2000' where ModuleID = 3"));
        TActivityNumber_SalesOrder n;
        int focused = 0;
        n.OnFocusNumber = [&](void*) { ++focused; };
        // The form proposed 1999; the user typed over it.
        QString remembered = QStringLiteral("1999");
        auto ds = OrderHeader(*Tr);
        ds->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
            n.HandlePostError(Q.get(), remembered, d, action, e, true, c.takeNext, false, false, QString());
        };
        ScriptedDialogs dialogs;
        ds->Insert();
        ds->FieldByName(QStringLiteral("SOID"))->SetAsInteger(++id);
        ds->FieldByName(QStringLiteral("SONO"))->SetAsString(QString::fromLatin1(c.typed));
        QString error;
        try {
            ds->Post();
        } catch (const Exception& e) {
            error = e.Message();
            ds->Cancel();
        }
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_TRUE(dialogs.Questions().empty()) << "no question for a typed number";
        if (c.saved) {
            EXPECT_EQ(Value(*Tr, QStringLiteral("select SONO from SO where SOID = %1").arg(id)), QString::fromLatin1(c.saved));
        } else {
            // A refused number sends the user back to the number field at least once.
            EXPECT_GE(focused, 1);
        }
        EXPECT_EQ(StoredNext(3), QString::fromLatin1(c.storedAfter));
    }
}

TEST_F(ActivityNumberTest, OtherPostErrorsAreLeftAlone)
{
    TActivityNumber_SalesOrder n;
    // The error is a unique violation as well, but it names the primary key and not the index of
    // the order number. A new number would not cure it, so the handler must know its own index by
    // name.
    EIBInterBaseError other(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_SO\" on table \"SO\""), -803, {});
    auto ds = OrderHeader(*Tr);
    ds->Insert();
    ds->FieldByName(QStringLiteral("SONO"))->SetAsString(QStringLiteral("1"));
    QString remembered = QStringLiteral("1");
    TDataAction action = TDataAction::daFail;
    // The handler is called directly, without a post. The number equals the remembered one and
    // taking the stored series is allowed, so renumbering would be open to it if the error were
    // its own; the action and the field must still come back unchanged.
    n.HandlePostError(Q.get(), remembered, ds.get(), action, other, true, true, false, false, QString());
    EXPECT_EQ(action, TDataAction::daFail);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SONO"))->AsString(), "1");
}

// ---- business objects: the same decision on a number variable ----

TEST_F(ActivityNumberTest, ResolveNumberConflict)
{
    Commit(QStringLiteral("insert into SO (SOID, SONO) values (1, '1001')"));
    // The text "1:ID" turns into the keys 11 and 12, which keeps these rows clear of order 1. Only
    // the index name in the message matters to the resolver, so the same message serves below for
    // the conflict on 1001.
    const QString violation = ViolationOf(QStringLiteral("insert into SO (SOID, SONO) values (1:ID, 'DUP')"));
    ASSERT_TRUE(violation.contains(QStringLiteral("XAKSONO"))) << violation.toStdString();
    TActivityNumber_SalesOrder n;
    n.OnConfirmChange = nullptr;
    n.ConfirmRequired = false;
    QString remembered = QStringLiteral("1001"), number = remembered;
    // Here the number is a plain variable and there is no dataset to post again. The new number
    // comes back in both number and remembered, and the caller has to repeat its own insert.
    n.ResolveNumberConflict(Q.get(), remembered, number, violation, true, false);
    EXPECT_EQ(number, "1002");
    EXPECT_EQ(remembered, "1002");

    // The remembered number is now 1002, so DUP counts as typed: with the last argument false it
    // is refused, and with true it takes the stored series. No series is stored yet, so that gives
    // 1000 and leaves 1001 as the next number.
    number = QStringLiteral("DUP");
    try {
        n.ResolveNumberConflict(Q.get(), remembered, number, violation, true, false);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ExistsMessage(QStringLiteral("DUP")));
    }
    n.ResolveNumberConflict(Q.get(), remembered, number, violation, true, true);
    EXPECT_EQ(number, "1000") << "the stored series";
    EXPECT_EQ(StoredNext(3), "1001");
}

// ---- derived numbers ----

TEST_F(ActivityNumberTest, DeriveNumber)
{
    TActivityNumber_SalesInvoice n;
    const QString field = QStringLiteral("InvoiceNo");
    // The forms are tried in a fixed order: SR- in front, then -SR behind, then the plain number.
    // Each insert below takes the form just returned and so forces the next one.
    EXPECT_EQ(n.DeriveNumber(Q.get(), QStringLiteral("0042"), field, QString()), "SR-0042");
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO) values (1, 'SR-0042')"));
    EXPECT_EQ(n.DeriveNumber(Q.get(), QStringLiteral("0042"), field, QString()), "0042-SR");
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO) values (2, '0042-SR')"));
    EXPECT_EQ(n.DeriveNumber(Q.get(), QStringLiteral("0042"), field, QString()), "0042");
    // The last argument narrows the rows in which the number is looked for. The two invoices above
    // do not have the delivery-order flag at 1, so they no longer count and SR-0042 is free again.
    EXPECT_EQ(n.DeriveNumber(Q.get(), QStringLiteral("0042"), field, QStringLiteral("DeliveryOrder = 1")), "SR-0042");

    // With three characters added, the 29 would become 32, over the limit of 30. The original is
    // cut to 27: the form with SR- in front keeps its last 27 characters, the form with -SR behind
    // keeps its first 27.
    const QString long29 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
    EXPECT_EQ(n.DeriveNumber(Q.get(), long29, field, QString()), QStringLiteral("SR-") + long29.right(27));
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO) values (3, 'SR-%1')").arg(long29.right(27)));
    EXPECT_EQ(n.DeriveNumber(Q.get(), long29, field, QString()), long29.left(27) + QStringLiteral("-SR"));

    TActivityNumber_SalesOrder plain;
    // Sales orders have no derived numbers, so asking for one is a programming error and fails an
    // assertion.
    EXPECT_THROW(plain.DeriveNumber(Q.get(), QStringLiteral("1"), QStringLiteral("SONO"), QString()), EAssertionFailed);
}

TEST_F(ActivityNumberTest, DerivedPostError)
{
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO) values (1, '0042')"));
    auto ds = std::make_unique<TIBDataSet>();
    ds->SetDatabase(Db.get());
    ds->SetTransaction(Tr.get());
    ds->SetSelectSQL(QStringLiteral("select ARINVOICEID, INVOICENO from ARINV where ARINVOICEID = -1"));
    ds->SetInsertSQL(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO) values (:ARINVOICEID, :INVOICENO)"));
    ds->Open();
    TActivityNumber_SalesInvoice n;
    QString remembered;
    ds->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
        // The remembered number is empty and the third flag asks for a derived number. When 0042
        // fails on the index, the handler puts SR-0042 into the field and the same Post call
        // stores it, without a question.
        n.HandlePostError(Q.get(), remembered, d, action, e, false, false, true, false, QString());
    };
    ds->Insert();
    ds->FieldByName(QStringLiteral("ARINVOICEID"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("INVOICENO"))->SetAsString(QStringLiteral("0042"));
    ds->Post();
    EXPECT_EQ(Value(*Tr, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = 2")), "SR-0042");
}

// ---- per-account numbering ----

TEST_F(ActivityNumberTest, BankAccountNumbers)
{
    // Each bank account keeps its own next number, and the numbers used under it are spread over
    // receipts, vendor cheques and vouchers. For account 1-110, CR-001 to CR-003 are taken, one in
    // each of these tables.
    Commit(QStringLiteral("insert into GLACCNT (GLACCOUNT, NEXTINVOICENO) values ('1-110', 'CR-001')"));
    Commit(QStringLiteral("insert into GLACCNT (GLACCOUNT, NEXTINVOICENO) values ('1-120', null)"));
    Commit(QStringLiteral("insert into GLACCNT (GLACCOUNT, NEXTINVOICENO) values ('6-100', null)"));
    Commit(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT) values (5, 'CR-001', '1-110')"));
    Commit(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT) values (6, 'CR-002', '1-110')"));
    Commit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (7, 'CR-003', 'GL', 'PMT')"));
    Commit(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (7, 0, '1-110')"));
    Commit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (8, 'CR-004', 'GL', 'DPT')"));
    // The deposit's first line is on 6-100 and 1-110 comes second. A voucher belongs to the
    // account of its first line, so CR-004 stays free for 1-110.
    Commit(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (8, 0, '6-100')"));
    Commit(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (8, 1, '1-110')"));

    TActivityNumber_CustomerReceipt n;
    EXPECT_EQ(n.GetBankNextNumber(Q.get(), QStringLiteral("1-110")), "CR-001");
    // An account without a stored number and an account that does not exist both give an empty
    // proposal. There is no start at 1000 as in the general series.
    EXPECT_EQ(n.GetBankNextNumber(Q.get(), QStringLiteral("1-120")), "");
    EXPECT_EQ(n.GetBankNextNumber(Q.get(), QStringLiteral("9-999")), "");

    {
        SCOPED_TRACE("remembered number used by a receipt, a vendor payment and a payment voucher");
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        n.OnFocusNumber = [](void*) {};
        QString remembered = QStringLiteral("CR-001"), number = remembered;
        // The search passes CR-001, CR-002 and CR-003 and asks one question, about the final
        // CR-004. No document here has the key 99, so nothing is left out as the receipt's own.
        n.MakeUniqueBankNumber(Q.get(), BankNumberKind::CustomerReceipt, 99, QStringLiteral("1-110"), remembered, number);
        EXPECT_EQ(number, "CR-004") << "a voucher whose first line is elsewhere does not count";
        EXPECT_EQ(remembered, "CR-004");
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, ChangeQuestion(QStringLiteral("CR-001"), QStringLiteral("CR-004")));
    }
    {
        SCOPED_TRACE("refused: the remembered number comes back");
        ScriptedDialogs dialogs;
        dialogs.Answer(mrCancel);
        QString remembered = QStringLiteral("CR-002"), number = remembered;
        // The cancelled question ends in EAbort, and both strings still hold CR-002, so the caller
        // can show the old number again.
        EXPECT_THROW(n.MakeUniqueBankNumber(Q.get(), BankNumberKind::CustomerReceipt, 99, QStringLiteral("1-110"), remembered, number), EAbort);
        EXPECT_EQ(number, "CR-002");
    }
    {
        SCOPED_TRACE("the document's own number is not a conflict; other kinds' numbers are");
        ScriptedDialogs dialogs;
        QString remembered = QStringLiteral("CR-001"), number = remembered;
        // Key 5 is the receipt that holds CR-001 itself, so saving it again is no conflict. The
        // same goes for payment voucher 7 and CR-003 below.
        n.MakeUniqueBankNumber(Q.get(), BankNumberKind::CustomerReceipt, 5, QStringLiteral("1-110"), remembered, number);
        EXPECT_EQ(number, "CR-001");
        remembered = number = QStringLiteral("CR-003");
        n.MakeUniqueBankNumber(Q.get(), BankNumberKind::OtherPayment, 7, QStringLiteral("1-110"), remembered, number);
        EXPECT_EQ(number, "CR-003");
        remembered = number = QStringLiteral("CR-001");
        // Numbers need to be unique only within one bank account: CR-001 is used under 1-110 but
        // free under 1-120.
        n.MakeUniqueBankNumber(Q.get(), BankNumberKind::CustomerReceipt, 1, QStringLiteral("1-120"), remembered, number);
        EXPECT_EQ(number, "CR-001") << "another account";
        n.MakeUniqueBankNumber(Q.get(), 12, 1, QStringLiteral("1-110"), remembered, number);
        EXPECT_EQ(number, "CR-001") << "an unknown kind finds nothing used";
        EXPECT_TRUE(dialogs.Questions().empty());
    }
    {
        SCOPED_TRACE("a typed number that is used");
        // The remembered CR-009 differs from CR-002, so the number counts as typed and is refused
        // without a question. This message does not name the number, unlike that of the other
        // documents.
        QString remembered = QStringLiteral("CR-009"), number = QStringLiteral("CR-002");
        try {
            n.MakeUniqueBankNumber(Q.get(), BankNumberKind::VendorPayment, 1, QStringLiteral("1-110"), remembered, number);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invoice No. already exist");
        }
    }

    // SaveBankNextNumber is given no number, so the general save has to come first: it moves
    // CR-004 on to CR-005, which is then written to the account.
    n.SaveNextNumber(Q.get(), QStringLiteral("CR-004"), true);
    n.SaveBankNextNumber(Q.get(), QStringLiteral("1-110"));
    EXPECT_EQ(n.GetBankNextNumber(Q.get(), QStringLiteral("1-110")), "CR-005");
    // The general series is committed on its own, but the account's number is written in the
    // caller's transaction. The rollback takes CR-005 back to CR-001, so an abandoned document
    // does not move the account's series.
    Tr->Rollback();
    Tr->StartTransaction();
    EXPECT_EQ(Value(*Tr, QStringLiteral("select NEXTINVOICENO from GLACCNT where GLACCOUNT = '1-110'")), "CR-001")
        << "the account's number goes with the document's transaction";
}

// ---- the uniqueness test of each document type ----

struct TypeCase {
    const char* name;
    // A factory and not an object, so that the table can be written down with classes of different
    // types and each case gets a fresh object.
    std::function<std::unique_ptr<TActivityNumber>()> make;
    // A row of the type's own kind holding the number N-1; inserting it twice gives the
    // server's violation message.
    const char* row;
    // A type sharing the table that must not count that row, or none.
    std::function<std::unique_ptr<TActivityNumber>()> sibling;
    // The key of the series in NextInvoiceNumber. Types that number the same documents share it,
    // such as the sales invoice and the customer opening balance with 4.
    int moduleID;
};

// A type whose table holds only its own documents: the row is made from the type's own table
// and number column, so the class and the database must agree on every name.
TypeCase ActNumPlainCase(const char* name, std::function<std::unique_ptr<TActivityNumber>()> make, const char* key, int moduleID)
{
    // For these types the row field holds only the name of the key column and not a whole insert.
    // The test tells the two apart by the leading word "insert" and builds the statement itself.
    return {name, std::move(make), key, {}, moduleID};
}

template <class T>
std::function<std::unique_ptr<TActivityNumber>()> ActNumMake()
{
    // The object is made as T but handed out as the base class, so the test reaches each type
    // through the virtual interface it shares with the others.
    return [] { return std::unique_ptr<TActivityNumber>(new T()); };
}

TEST_F(ActivityNumberTest, EachTypeTestsItsOwnRows)
{
    // Siblings share a table and are told apart by a flag: the delivery flag in ARINV, POSTED in
    // APINV, the source and type in JV, the person type in PERSONDATA. The journal voucher's row
    // comes from the period end (PE, DPR), so it must count vouchers that were not entered by
    // hand. The rows of items and accounts have no ":ID", and their second insert simply repeats
    // the first.
    const TypeCase cases[] = {
        {"SalesOrder", ActNumMake<TActivityNumber_SalesOrder>(), "insert into SO (SOID, SONO) values (:ID, 'N-1')", {}, 3},
        {"PurchaseOrder", ActNumMake<TActivityNumber_PurchaseOrder>(), "insert into PO (POID, PONO) values (:ID, 'N-1')", {}, 1},
        {"SalesInvoice", ActNumMake<TActivityNumber_SalesInvoice>(),
         "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (:ID, 'N-1', 0)",
         ActNumMake<TActivityNumber_DeliveryOrder>(), 4},
        {"CustomerOB", ActNumMake<TActivityNumber_CustomerOB>(),
         "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (:ID, 'N-1', 0)",
         ActNumMake<TActivityNumber_DeliveryOrder>(), 4},
        {"DeliveryOrder", ActNumMake<TActivityNumber_DeliveryOrder>(),
         "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (:ID, 'N-1', 1)",
         ActNumMake<TActivityNumber_SalesInvoice>(), 18},
        {"PurchaseInvoice", ActNumMake<TActivityNumber_PurchaseInvoice>(),
         "insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (:ID, 'N-1', 1)",
         ActNumMake<TActivityNumber_ReceiveInventory>(), 13},
        {"VendorOB", ActNumMake<TActivityNumber_VendorOB>(),
         "insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (:ID, 'N-1', 1)",
         ActNumMake<TActivityNumber_ReceiveInventory>(), 13},
        {"ReceiveInventory", ActNumMake<TActivityNumber_ReceiveInventory>(),
         "insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (:ID, 'N-1', 0)",
         ActNumMake<TActivityNumber_PurchaseInvoice>(), 14},
        {"CustomerReceipt", ActNumMake<TActivityNumber_CustomerReceipt>(),
         "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT) values (:ID, 'N-1', '1-110')", {}, 19},
        {"VendorPayment", ActNumMake<TActivityNumber_VendorPayment>(),
         "insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT) values (:ID, 'N-1', '1-110')", {}, 17},
        {"JournalVoucher", ActNumMake<TActivityNumber_JournalVoucher>(),
         "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (:ID, 'N-1', 'PE', 'DPR')",
         ActNumMake<TActivityNumber_OtherPayment>(), 7},
        {"OtherPayment", ActNumMake<TActivityNumber_OtherPayment>(),
         "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (:ID, 'N-1', 'GL', 'PMT')",
         ActNumMake<TActivityNumber_JournalVoucher>(), 20},
        {"OtherDeposit", ActNumMake<TActivityNumber_OtherDeposit>(),
         "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (:ID, 'N-1', 'GL', 'DPT')",
         ActNumMake<TActivityNumber_OtherPayment>(), 21},
        {"Item", ActNumMake<TActivityNumber_Item>(), "insert into ITEM (ITEMNO) values ('N-1')", {}, 24},
        {"Account", ActNumMake<TActivityNumber_Account>(), "insert into GLACCNT (GLACCOUNT) values ('N-1')", {}, 25},
        {"Customer", ActNumMake<TActivityNumber_Customer>(),
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE) values (:ID, 'N-1', 0)", ActNumMake<TActivityNumber_Vendor>(), 26},
        {"Vendor", ActNumMake<TActivityNumber_Vendor>(),
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE) values (:ID, 'N-1', 1)", ActNumMake<TActivityNumber_Customer>(), 27},
        {"Department", ActNumMake<TActivityNumber_Department>(),
         "insert into DEPARTMENT (DEPTID, DEPTNO) values (:ID, 'N-1')", {}, 15},
        ActNumPlainCase("PurchaseReturn", ActNumMake<TActivityNumber_PurchaseReturn>(), "APRETURNID", 2),
        ActNumPlainCase("SalesReturn", ActNumMake<TActivityNumber_SalesReturn>(), "ARREFUNDID", 5),
        ActNumPlainCase("JobCosting", ActNumMake<TActivityNumber_JobCosting>(), "MFID", 6),
        ActNumPlainCase("FixedAsset", ActNumMake<TActivityNumber_FixedAsset>(), "ASSETID", 8),
        ActNumPlainCase("ItemTransfer", ActNumMake<TActivityNumber_ItemTransfer>(), "TRANSFERID", 9),
        ActNumPlainCase("BOM", ActNumMake<TActivityNumber_BOM>(), "BOMID", 10),
        ActNumPlainCase("InventoryAdjustment", ActNumMake<TActivityNumber_InventoryAdjustment>(), "ITEMADJID", 23),
        ActNumPlainCase("ItemOB", ActNumMake<TActivityNumber_ItemOB>(), "ITEMADJID", 23),
        ActNumPlainCase("SPTPP", ActNumMake<TActivityNumber_SPTPP>(), "SPTPPWPBID", 28),
        ActNumPlainCase("InCharge", ActNumMake<TActivityNumber_InCharge>(), "INCHARGEID", 29),
        ActNumPlainCase("ProdExpense", ActNumMake<TActivityNumber_ProdExpense>(), "EXPENSEID", 30),
        ActNumPlainCase("WO", ActNumMake<TActivityNumber_WO>(), "ID", 31),
        ActNumPlainCase("MaterialRelease", ActNumMake<TActivityNumber_MaterialRelease>(), "ID", 34),
        ActNumPlainCase("ProdResult", ActNumMake<TActivityNumber_ProdResult>(), "ID", 35),
        ActNumPlainCase("StandardCost", ActNumMake<TActivityNumber_StandardCost>(), "ID", 38),
        ActNumPlainCase("ConversionStandardCost", ActNumMake<TActivityNumber_ConversionStandardCost>(), "ID", 40),
        ActNumPlainCase("PPN1106", ActNumMake<TActivityNumber_PPN1106>(), "ID", 41),
        ActNumPlainCase("Recurring", ActNumMake<TActivityNumber_Recurring>(), "ID", 43),
        ActNumPlainCase("Quotation", ActNumMake<TActivityNumber_Quotation>(), "QUOTEID", 44),
        ActNumPlainCase("Requisition", ActNumMake<TActivityNumber_Requisition>(), "REQID", 45),
        ActNumPlainCase("MemorizeDet", ActNumMake<TActivityNumber_MemorizeDet>(), "ID", 46),
        ActNumPlainCase("RMA", ActNumMake<TActivityNumber_RMA>(), "RMAID", 47),
        ActNumPlainCase("ProjectCost", ActNumMake<TActivityNumber_ProjectCost>(), "ID", 50),
        ActNumPlainCase("ProjectStdCost", ActNumMake<TActivityNumber_ProjectStdCost>(), "ID", 51),
        ActNumPlainCase("ItemStdCost", ActNumMake<TActivityNumber_ItemStdCost>(), "ID", 52),
        ActNumPlainCase("ActionActivity", ActNumMake<TActivityNumber_ActionActivity>(), "ACTIONACTIVITYID", 53),
        ActNumPlainCase("PPAnalysis", ActNumMake<TActivityNumber_PPAnalysis>(), "ID", 55),
        ActNumPlainCase("SNEntry", ActNumMake<TActivityNumber_SNEntry>(), "ENTRYID", 56),
        ActNumPlainCase("MatInUsed", ActNumMake<TActivityNumber_MatInUsed>(), "ID", 57),
        ActNumPlainCase("ProjectSurvey", ActNumMake<TActivityNumber_ProjectSurvey>(), "ID", 58),
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = c.make();
        EXPECT_EQ(n->GetModuleID(), c.moduleID);
        // The number must be free before the row is inserted. For types that share a table this
        // depends on the clearing at the end of the loop.
        EXPECT_FALSE(n->NumberExists(Q.get(), QStringLiteral("N-1"), -1));
        const QString row = c.sibling || QString::fromLatin1(c.row).startsWith(QLatin1String("insert"))
                                ? QString::fromLatin1(c.row)
                                : QStringLiteral("insert into %1 (%2, %3) values (:ID, 'N-1')")
                                      .arg(n->GetTableName(), QString::fromLatin1(c.row), n->GetNumberField());
        // Besides giving the message, this leaves one committed row with N-1, which the checks
        // below look for.
        const QString violation = ViolationOf(row);
        EXPECT_TRUE(n->IsUniqueKeyError(violation)) << violation.toStdString();
        // The server reports the index name as it is stored, so a match that ignored letter case
        // could hide a wrongly written name in the class.
        EXPECT_FALSE(n->IsUniqueKeyError(violation.toLower())) << "the index name is matched in its own letter case";
        EXPECT_TRUE(n->NumberExists(Q.get(), QStringLiteral("N-1"), -1));
        EXPECT_EQ(n->FindFreeNumber(Q.get(), QStringLiteral("N-1"), -1), "N-2");
        // The sibling must not see the row, and its own search stops at N-1. Otherwise a delivery
        // order, for example, would skip numbers that only invoices use.
        if (c.sibling) {
            auto s = c.sibling();
            EXPECT_FALSE(s->NumberExists(Q.get(), QStringLiteral("N-1"), -1)) << "a row of another kind in the same table";
            EXPECT_EQ(s->FindFreeNumber(Q.get(), QStringLiteral("N-1"), -1), "N-1");
        }
        // The stored series is the type's own.
        n->SaveNextNumber(Q.get(), QStringLiteral("N-1"), true);
        EXPECT_EQ(StoredNext(c.moduleID), "N-2");
        // Both the series and the table are cleared because later types may share them: the
        // customer opening balance uses the invoice's series 4 and the same table ARINV.
        Commit(QStringLiteral("delete from NextInvoiceNumber"));
        Commit(QStringLiteral("delete from %1").arg(n->GetTableName()));
    }
}

// ---- hierarchical masters ----

TEST_F(ActivityNumberTest, ParentChangeQuestion)
{
    struct Case { std::function<std::unique_ptr<TActivityNumber_ParentChild>()> make; const char* caption; };
    const Case cases[] = {
        {[] { return std::make_unique<TActivityNumber_Account>(); }, "Account"},
        {[] { return std::make_unique<TActivityNumber_Item>(); }, "Item"},
        {[] { return std::make_unique<TActivityNumber_Department>(); }, "Department"},
        {[] { return std::make_unique<TActivityNumber_Project>(); }, "Project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto n = c.make();
        ScriptedDialogs dialogs;
        // The answers are used up in order: the first call gets Yes and goes on, the second gets
        // Cancel and returns false. The last call runs without a question, so it needs no third
        // answer.
        dialogs.Answer(mrYes);
        dialogs.Answer(mrCancel);
        EXPECT_TRUE(n->ConfirmParentChange(QStringLiteral("1-100"), QStringLiteral("1-100.1")));
        EXPECT_FALSE(n->ConfirmParentChange(QStringLiteral("1-100"), QStringLiteral("1-100.1")));
        ASSERT_EQ(dialogs.Questions().size(), 2u);
        EXPECT_EQ(dialogs.Questions()[0].message,
                  QStringLiteral("In order to set '1-100' to parent %1, Number '1-100' will automatically changed to "
                                 "'1-100.1'. Do you wish to continue  ?").arg(QString::fromLatin1(c.caption)));
        EXPECT_EQ(dialogs.Questions()[0].buttons, TMsgDlgButtons(mbYes | mbCancel));
        // Without the handler the change counts as agreed. Code that runs without a form therefore
        // changes the number without asking.
        n->OnParentChange = nullptr;
        EXPECT_TRUE(n->ConfirmParentChange(QStringLiteral("1-100"), QStringLiteral("1-100.1"))) << "no form: no question";
    }
}

// ---- tax invoice numbers ----

TEST_F(ActivityNumberTest, TaxRangeMovesOnToItsNextLine)
{
    Commit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                          "values (1, 1, '0001', '0003', '', 1)"));
    Commit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                          "values (2, 5, '0101', '0200', '', 0)"));
    TActivityNumber_TaxInvoiceNumber t;
    EXPECT_EQ(t.GetNextNumber(Q.get()), "0001") << "no stored number: the active range's first number";
    EXPECT_EQ(t.IncrementNumber(Q.get(), QStringLiteral("0002")), "0003");
    // The query lists the keys of all active ranges, so the result "1" also shows that no second
    // range is active.
    EXPECT_EQ(Value(*Tr, QStringLiteral("select list(ID) from TAXNUMBER where ACTIVENUMBER = 1")), "1");
    // 0003 is the last number of the first range. The increment jumps to 0101, the first of the
    // next range, and moves the active flag to that range.
    EXPECT_EQ(t.IncrementNumber(Q.get(), QStringLiteral("0003")), "0101") << "the range is used up";
    EXPECT_EQ(Value(*Tr, QStringLiteral("select list(ID) from TAXNUMBER where ACTIVENUMBER = 1")), "2");
    EXPECT_FALSE(t.OutOfRange);
    // With no further range the count simply goes on to 0201. OutOfRange is set and the last range
    // stays active, so there is still an active one.
    EXPECT_EQ(t.IncrementNumber(Q.get(), QStringLiteral("0200")), "0201") << "no range after the last one";
    EXPECT_TRUE(t.OutOfRange);
    EXPECT_EQ(Value(*Tr, QStringLiteral("select list(ID) from TAXNUMBER where ACTIVENUMBER = 1")), "2");

    // The next question tells that the number is outside the ranges.
    ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    t.OnFocusNumber = [](void*) {};
    // The question is called directly on the same object. It adds the line about the range because
    // OutOfRange is still set from the increment above, so the order of the two matters.
    EXPECT_TRUE(t.OnConfirmChange(nullptr, QStringLiteral("0200"), QStringLiteral("0201")));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, ChangeQuestion(QStringLiteral("0200"), QStringLiteral("0201")) +
                                                  QStringLiteral("\r\r=Tax Number 0201 is not in range="));
}

TEST_F(ActivityNumberTest, TaxNumberProposalAndRanges)
{
    TActivityNumber_TaxInvoiceNumber t;
    // The proposal looks first at the stored number, then at the first number of the active range,
    // then at the largest tax number among the invoices. Here all three are missing.
    EXPECT_EQ(t.GetNextNumber(Q.get()), "") << "no stored number, no range, no invoice";
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, TAXFORMNUMBER) values (1, 'I-1', '0499')"));
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, TAXFORMNUMBER) values (2, 'I-2', '0500')"));
    EXPECT_EQ(t.GetNextNumber(Q.get()), "0501") << "after the largest tax number";

    // A fixed part of the numbers stays out of the count.
    Commit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                          "values (1, 1, '0001.24', '0999.24', ' .24 ', 1)"));
    // The fixed part is taken off before counting and put back after: 0099 becomes 0100 and .24
    // follows again. Without it the 24 at the end would be counted up. The blanks around the
    // stored .24 do not count as part of it.
    EXPECT_EQ(t.IncrementNumber(Q.get(), QStringLiteral("0099.24")), "0100.24");

    // The active range is deleted: the next one is activated and its first number stored on its
    // own as the next one, so that the range loses none of its numbers.
    Commit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                          "values (2, 2, '0101', '0200', '', 0)"));
    // Range 1 was the active one, so after the deletion no range is active until ActivateNextRange
    // picks the one that follows it.
    Commit(QStringLiteral("delete from TAXNUMBER where ID = 1"));
    EXPECT_TRUE(t.ActivateNextRange(Q.get(), 1, true, true));
    // The first number is stored as it stands, not its successor, so the proposal below is 0101.
    // Storing the number after it would lose 0101.
    EXPECT_EQ(StoredNext(42), "0101");
    EXPECT_EQ(t.GetNextNumber(Q.get()), "0101");
    // No range follows the second. The call reports false and leaves that range active.
    EXPECT_FALSE(t.ActivateNextRange(Q.get(), 2, true, true));
    EXPECT_EQ(Value(*Tr, QStringLiteral("select ACTIVENUMBER from TAXNUMBER where ID = 2")), "1");
}

TEST_F(ActivityNumberTest, CheckTaxNumber)
{
    Commit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                          "values (1, 1, '0001', '0009', '', 1)"));
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERISTAXABLE, TAXFORMNUMBER) values (1, 'I-1', 1, '0001')"));
    // Delivery orders and invoices to customers who are not taxable do not count.
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERISTAXABLE, TAXFORMNUMBER) values (2, 'I-2', 0, '0002')"));
    Commit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERISTAXABLE, TAXFORMNUMBER) "
                          "values (3, 'D-1', 1, 1, '0003')"));
    auto ds = std::make_unique<TIBDataSet>();
    ds->SetDatabase(Db.get());
    ds->SetTransaction(Tr.get());
    ds->SetSelectSQL(QStringLiteral("select ARINVOICEID, INVOICENO, TAXFORMNUMBER from ARINV where ARINVOICEID = -1"));
    ds->SetInsertSQL(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, TAXFORMNUMBER) values (:ARINVOICEID, :INVOICENO, :TAXFORMNUMBER)"));
    ds->Open();
    ds->Insert();
    // Key 10 belongs to no stored invoice, so the dataset stands for a new invoice. The key
    // matters because the test for a used number leaves out the row that has it.
    ds->FieldByName(QStringLiteral("ARINVOICEID"))->SetAsInteger(10);
    TField* tax = ds->FieldByName(QStringLiteral("TAXFORMNUMBER"));

    TActivityNumber_TaxInvoiceNumber t;
    tax->SetAsString(QStringLiteral("0002"));
    EXPECT_FALSE(t.TaxNumberUsed(Q.get(), ds.get()));
    tax->SetAsString(QStringLiteral("0001"));
    EXPECT_TRUE(t.TaxNumberUsed(Q.get(), ds.get()));
    // Under key 1 the dataset is the stored invoice that holds 0001, and its own number is no
    // duplicate. The key is then set back to 10 for the checks that follow.
    ds->FieldByName(QStringLiteral("ARINVOICEID"))->SetAsInteger(1);
    EXPECT_FALSE(t.TaxNumberUsed(Q.get(), ds.get())) << "the invoice itself";
    ds->FieldByName(QStringLiteral("ARINVOICEID"))->SetAsInteger(10);

    QString remembered = QStringLiteral("0001");
    // The question about keeping a duplicate is not installed yet, so the used 0001 is let through
    // unchanged.
    t.CheckTaxNumber(Q.get(), remembered, true, ds.get());
    EXPECT_EQ(tax->AsString(), "0001") << "without the question nothing is tested";

    QStringList continued;
    bool keep = true;
    // The handler reads keep through a reference, so setting the variable later changes the answer
    // without installing the handler again.
    t.OnContinueSameNumber = [&](void*, const QString& number, const QString&) { continued << number; return keep; };
    t.CheckTaxNumber(Q.get(), remembered, true, ds.get());
    EXPECT_EQ(tax->AsString(), "0001") << "the user keeps the duplicate";

    keep = false;
    int focused = 0;
    t.OnFocusNumber = [&](void*) { ++focused; };
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        // The user does not keep the duplicate. The field still equals the remembered 0001, so the
        // number counts as automatic, and after a Yes it moves to 0002, as does the remembered
        // number.
        t.CheckTaxNumber(Q.get(), remembered, true, ds.get());
        EXPECT_EQ(tax->AsString(), "0002") << "0002 belongs to a customer who is not taxable";
        EXPECT_EQ(remembered, "0002");
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, ChangeQuestion(QStringLiteral("0001"), QStringLiteral("0002")));
    }
    {
        ScriptedDialogs dialogs;
        // The remembered number is 0002 by now, so 0001 in the field counts as typed. It is not
        // replaced: the user is sent back to the field and the save is aborted.
        tax->SetAsString(QStringLiteral("0001"));
        focused = 0;
        EXPECT_THROW(t.CheckTaxNumber(Q.get(), remembered, true, ds.get()), EAbort) << "a typed tax number";
        EXPECT_GE(focused, 1);
        EXPECT_EQ(tax->AsString(), "0001");
        EXPECT_TRUE(dialogs.Questions().empty());
    }
    // The message concerns the invoice number's index. Duplicate tax numbers are found by
    // CheckTaxNumber and not by an index, so this class must not claim the error as its own.
    EXPECT_FALSE(t.IsUniqueKeyError(QStringLiteral("attempt to store duplicate value in unique index \"XAK1ARINV\"")));
}

} // namespace
