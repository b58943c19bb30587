// The search list that opens by itself when an entered code does not exist: for items, GL
// accounts, project costs and production expenses, message 2058 goes to the edit control and
// the validation ends silently; a known code, the switch off, no handler or no control do
// nothing. Also the internet-connection refusal that reads the company's preferences.

#include "SettingsSandbox.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "support/CompanyFixture.h"

#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "vcl/Messages.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <vector>

using testsupport::CompanyTest;

namespace searchpostingtest {

using TPostSearch = void (*)(TIBSQL&, const QString&, QObject*, int, bool);

// knownCode must be a code that SetUp inserts into the table this routine searches; change the two
// together, or the "known code" case turns into a second unknown one.
struct Routine {
    const char* name;
    TPostSearch post;
    const char* knownCode;
};

const Routine Routines[] = {
    {"item", &PostItemSearchIfNotFound, "BRG-01"},
    {"account", &PostAccountSearchIfNotFound, "1100"},
    {"project cost", &PostProjectCostSearchIfNotFound, "PC-01"},
    {"production expense", &PostProdExpenseSearchIfNotFound, "EXP-01"},
};

class SearchPostingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use its Db and Tr. The four rows supply the
        // knownCode values of Routines.
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ISROOT) values ('BRG-01', 'Bolt', 0)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1100', 'Cash', 7)"));
        ExecCommit(QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO) values (1, 'PC-01')"));
        ExecCommit(QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO) values (1, 'EXP-01')"));
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        // The handler stores what reaches Edit in Received. Handle is kept so that another
        // control's handle can be compared with it.
        Handle = RegisterWindow(&Edit, [this](const TMessageEvent& m) { Received.push_back({m.Msg, m.WParam, m.LParam}); });
    }

    void TearDown() override
    {
        // Q holds plain pointers to the base's Db and Tr, so it is closed before the base tears
        // down.
        Q.Close();
        CompanyTest::TearDown();
    }

    static void SetAutoShow(bool on)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), on);
    }

    // True when the call ended with the silent abort; false when it returned.
    static bool Aborted(const std::function<void()>& call)
    {
        // Only EAbort counts as the silent end. Any other exception leaves this function and fails
        // the test, so an error with a message cannot pass for an abort.
        try {
            call();
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }

    struct Message {
        unsigned msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    // As a member it is built before SetUp runs, so the environment already points at the
    // temporary folder when the base sets up.
    coretest::SettingsSandbox Sandbox;
    TIBSQL Q;
    QLineEdit Edit;
    HWND Handle = 0;
    std::vector<Message> Received;
};

TEST_F(SearchPostingTest, UnknownCodeOpensTheSearchListAndAbortsSilently)
{
    // The first row meets every condition for posting, and each other row changes just one flag of
    // it, so a failing row names the condition that was ignored.
    struct Case {
        const char* what;
        bool autoShow;
        bool handler;
        bool control;
        bool known;
        bool posts;
    } cases[] = {
        {"unknown code", true, true, true, false, true},
        {"known code", true, true, true, true, false},
        {"switch off", false, true, true, false, false},
        {"no handler", true, false, true, false, false},
        {"no control", true, true, false, false, false},
    };
    EXPECT_EQ(WM_SHOWSEARCHFORM, 2058u);
    // The number rises before each call, from 101 to 120 over the four routines and five cases, so
    // a message left from an earlier case would carry the wrong number.
    int value = 100;
    for (const Routine& r : Routines)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.what);
            // Written anew for each case: on, on, off, on, on. A routine that read the switch once
            // and kept it would fail the third row.
            SetAutoShow(c.autoShow);
            Received.clear();
            ++value;
            const QString code = c.known ? QString::fromLatin1(r.knownCode) : QStringLiteral("NO-SUCH-CODE");
            // c.posts is also the expected abort: the message and the abort come together or not
            // at all.
            EXPECT_EQ(Aborted([&] { r.post(Q, code, c.control ? &Edit : nullptr, value, c.handler); }), c.posts);
            // The message is queued, not sent directly, so Received stays empty until the events
            // are processed. Without this line the cases that expect nothing would prove nothing.
            QCoreApplication::processEvents();
            if (c.posts) {
                ASSERT_EQ(Received.size(), 1u);
                EXPECT_EQ(Received[0].msg, 2058u);
                EXPECT_EQ(Received[0].wParam, value);
                EXPECT_EQ(Received[0].lParam, value);
            } else {
                EXPECT_TRUE(Received.empty());
            }
        }
}

TEST_F(SearchPostingTest, AControlWithoutAHandleGetsOne)
{
    QLineEdit bare;
    // A handle of 0 means that the control has none yet; the call below has to create it.
    ASSERT_EQ(WindowHandleOf(&bare), 0u);
    EXPECT_TRUE(Aborted([&] { PostAccountSearchIfNotFound(Q, QStringLiteral("9999"), &bare, 7, true); }));
    const HWND handle = WindowHandleOf(&bare);
    ASSERT_NE(handle, 0u);
    EXPECT_NE(handle, Handle);
    // The control takes the queued message once it listens on its handle.
    std::vector<WPARAM> got;
    // The handler is registered after the post but before the events are processed, which is early
    // enough for a queued message. The 7 it collects is the value passed to the call.
    RegisterWindow(&bare, [&got](const TMessageEvent& m) { if (m.Msg == WM_SHOWSEARCHFORM) got.push_back(m.WParam); });
    QCoreApplication::processEvents();
    EXPECT_EQ(got, std::vector<WPARAM>{7});
}

TEST_F(SearchPostingTest, TheCallersHookOnlyCountsAsAssigned)
{
    int calls = 0;
    std::function<void(QObject*, const QString&)> hook = [&calls](QObject*, const QString&) { ++calls; };
    std::function<void(QObject*, const QString&)> none;
    // A std::function does not convert to bool by itself, so these calls use a different form of
    // the routine from the one in Routines. An assigned hook acts like true there and an empty one
    // like false.
    EXPECT_TRUE(Aborted([&] { PostItemSearchIfNotFound(Q, QStringLiteral("X"), &Edit, 4, hook); }));
    EXPECT_FALSE(Aborted([&] { PostItemSearchIfNotFound(Q, QStringLiteral("X"), &Edit, 4, none); }));
    EXPECT_EQ(calls, 0);
    QCoreApplication::processEvents();
    // The one message comes from the first call; the call with the empty hook added none.
    EXPECT_EQ(Received.size(), 1u);
}

TEST(InternetConnection, RefusedWhenThePreferencesSaySo)
{
    // The preferences are global, so the test clears them first and goes through three states: no
    // object, a new object, and the flag set. Only the last refuses.
    FreePreferenceData();
    EXPECT_NO_THROW(CheckNotInternetConnection());
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    EXPECT_NO_THROW(CheckNotInternetConnection());
    GetPreferenceData()->ConnectedOverInternet = true;
    try {
        CheckNotInternetConnection();
        ADD_FAILURE() << "no error";
    } catch (const EAbort&) {
        // EAbort is caught ahead of Exception so that a silent end is reported as a failure: this
        // refusal has to carry a message for the user.
        ADD_FAILURE() << "silent abort";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_CANNOTRUNFUNCTIONBYWAN.Text());
    }
    FreePreferenceData();
}

} // namespace searchpostingtest
