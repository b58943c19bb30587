// Commission rules read as sentences, and salesmen kept through their module: names required
// and unique whatever the letter case, commission rules added once each, and a salesman that
// documents or customers name kept from deletion.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "dbadmin/DBComparerDM.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "core/ComDesc.h"
#include "ui/ComSearchForm.h"
#include "sales/SalesmanDM.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

class SalesmanTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, "
                 "TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (1, 'K1', 1, 0, 0, 1000000, 5000000, 2.5, 1, 0)",
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, "
                 "TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (2, 'K2', 0, 1, 1, 10, 0, 500, 0, 1)",
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, "
                 "TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (3, 'BAD', 3, 0, 0, 0, 0, 0, 0, 0)"})
            Exec(QString::fromLatin1(s));
        Commit();
    }
    std::unique_ptr<TdmSalesman> Module(int id = -1)
    {
        auto dm = std::make_unique<TdmSalesman>(nullptr, Db.get(), nullptr, 1);
        dm->ConnectDatabase();
        dm->OpenSalesman(id);
        return dm;
    }
    int NewSalesman(const char* first, const char* last)
    {
        auto dm = Module();
        dm->Change([&](TSalesmanRecord& s) {
            s.FirstName = QString::fromLatin1(first);
            s.LastName = QString::fromLatin1(last);
        });
        dm->SaveAndCommitSalesman();
        return dm->Salesman().SalesmanID;
    }
};

} // namespace

TEST_F(SalesmanTest, ACommissionRuleReadsAsASentence)
{
    TComDesc desc;
    struct Case {
        int ID;
        const char* Sentence;
    } const cases[] = {
        {1, "Calculated base on Amount of an Invoice in range from 1,000,000 to 5,000,000 will get 2.5 % per Invoice"},
        // No upper bound and a fixed amount: their places stay empty.
        {2, "Calculated base on Quantity of an Item If sold per 10 Items  will get 500  per Period"},
        {0, ""},
        {99, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desc.GetDescription(Q(), c.ID), QString::fromLatin1(c.Sentence)) << c.ID;
    EXPECT_NE(MessageOf([&] { desc.GetDescription(Q(), 3); }), QStringLiteral("<no error>"));
}

TEST_F(SalesmanTest, ASalesmanNeedsANameThatNoOtherHas)
{
    auto none = Module();
    EXPECT_EQ(MessageOf([&] { none->SaveSalesman(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Salesman Name")}));
    EXPECT_NE(MessageOf([&] { none->Change([](TSalesmanRecord& s) { s.FirstName = QStringLiteral("O'Neil"); }); }),
              QStringLiteral("<no error>"));
    none.reset();
    // A last name alone is enough.
    const int id = NewSalesman("", "Santoso");
    EXPECT_GT(id, 0);
    NewSalesman("Budi", "Hartono");
    auto twin = Module();
    bool focused = false;
    twin->OnSetFocusSalesmanName = [&] { focused = true; };
    twin->Change([](TSalesmanRecord& s) {
        s.FirstName = QStringLiteral("BUDI");
        s.LastName = QStringLiteral("hartono");
    });
    EXPECT_EQ(MessageOf([&] { twin->SaveSalesman(); }), QStringLiteral("Salesman Name already exists"));
    EXPECT_TRUE(focused);
    twin.reset();
    Commit();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from SALESMAN")), 2);
    auto list = Module();
    const std::vector<TSalesmanRecord> all = list->List(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].FullName(), QStringLiteral("Santoso"));
    EXPECT_EQ(all[1].FullName(), QStringLiteral("Budi Hartono"));
}

TEST_F(SalesmanTest, CommissionRulesAreAddedOnceAndUnknownCodesRefused)
{
    auto dm = Module();
    dm->Change([](TSalesmanRecord& s) { s.LastName = QStringLiteral("Wijaya"); });
    dm->AddCommission(QStringLiteral("k1"));
    EXPECT_EQ(MessageOf([&] { dm->AddCommission(QStringLiteral("K1")); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("K1")}));
    EXPECT_NE(MessageOf([&] { dm->AddCommission(QStringLiteral("ZZ")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { dm->AddCommission(QString()); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Code")}));
    dm->AddCommission(QStringLiteral("K2"));
    ASSERT_EQ(dm->Commissions().size(), 2u);
    EXPECT_TRUE(dm->Commissions()[0].Description.startsWith(QStringLiteral("Calculated base on Amount")));
    dm->SaveAndCommitSalesman();
    const int id = dm->Salesman().SalesmanID;
    dm.reset();
    auto again = Module(id);
    ASSERT_EQ(again->Commissions().size(), 2u);
    again->DeleteCommission(0);
    again->SaveAndCommitSalesman();
    again.reset();
    Commit();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from SALESMANCOMISSION where SALESMANID = ?"), {id}), 1);
}

TEST_F(SalesmanTest, ASalesmanInUseIsNotDeleted)
{
    const int id = NewSalesman("Rina", "Kusuma");
    struct Case {
        QString Use;
        QString Undo;
        QString Message;
    } const cases[] = {
        {QStringLiteral("insert into SO (SOID, SONO, SALESMANID) values (1, 'SO1', %1)").arg(id),
         QStringLiteral("delete from SO"),
         QStringLiteral("Unable to delete 'Kusuma Rina'...\rSales Order(s) exist for this salesman")},
        {QStringLiteral("update PERSONDATA set SALESMANID = %1 where ID = 10").arg(id),
         QStringLiteral("update PERSONDATA set SALESMANID = null"),
         QStringLiteral("Unable to delete 'Rina'...\rCustomer(s) exist for this salesman")},
    };
    auto dm = Module();
    for (const Case& c : cases) {
        Exec(c.Use);
        Commit();
        EXPECT_EQ(MessageOf([&] { dm->DeleteSalesman(id); }), c.Message);
        Exec(c.Undo);
        Commit();
    }
    dm->DeleteSalesman(id);
    Commit();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from SALESMAN")), 0);
}

// The code search lists the rules by code with their sentences; typing goes to the first code
// that begins with what is typed, and a character no code continues is refused.
TEST_F(SalesmanTest, TheCodeSearchTakesOnlyWhatSomeCodeContinues)
{
    Exec(QStringLiteral("delete from COMISSIONRANGE where COMISSIONID = 3"));
    Commit();
    TfrmComSearch search(nullptr, Db.get(), Tr.get());
    ASSERT_EQ(search.grdCom->rowCount(), 2);
    EXPECT_TRUE(search.grdCom->item(0, 1)->text().contains(QStringLiteral("2.5")));
    search.LocateCode(QStringLiteral("k2"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K2"));
    search.LocateCode(QStringLiteral("none"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K1"));
    search.show();
    QApplication::setActiveWindow(&search);
    search.edtSearch->setFocus();
    QTest::keyClicks(search.edtSearch, QStringLiteral("kx2"));
    EXPECT_EQ(search.edtSearch->text(), QStringLiteral("k2"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K2"));
    QTest::keyClick(search.edtSearch, Qt::Key_Up);
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K1"));
    // Only rules of items when the caller asks for them.
    TfrmComSearch items(nullptr, Db.get(), Tr.get(), QStringLiteral("Where CalculateFromOf=1"));
    ASSERT_EQ(items.grdCom->rowCount(), 1);
    EXPECT_EQ(items.grdCom->item(0, 0)->text(), QStringLiteral("K2"));
}

// Typing over a selection or before the text: what is checked against the codes is the text as it
// would stand after the key, and the list follows it. Leaving the search edit empties it.
TEST_F(SalesmanTest, TheCodeSearchJudgesTheTextAsItWouldStand)
{
    Exec(QStringLiteral("delete from COMISSIONRANGE where COMISSIONID = 3"));
    Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                        "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (4, 'XK', 1, 0, 0, 0, 0, 1, 1, 0)"));
    Commit();
    TfrmComSearch search(nullptr, Db.get(), Tr.get());
    search.show();
    QApplication::setActiveWindow(&search);
    search.edtSearch->setFocus();
    QTest::keyClicks(search.edtSearch, QStringLiteral("k2"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K2"));
    // Everything selected and typed over.
    search.edtSearch->selectAll();
    QTest::keyClicks(search.edtSearch, QStringLiteral("k1"));
    EXPECT_EQ(search.edtSearch->text(), QStringLiteral("k1"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K1"));
    // A letter typed before the text: "xk1" begins no code, "xk" does after the 1 is removed.
    QTest::keyClick(search.edtSearch, Qt::Key_Home);
    QTest::keyClick(search.edtSearch, Qt::Key_X);
    EXPECT_EQ(search.edtSearch->text(), QStringLiteral("k1"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("K1"));
    QTest::keyClick(search.edtSearch, Qt::Key_End);
    QTest::keyClick(search.edtSearch, Qt::Key_Backspace);
    QTest::keyClick(search.edtSearch, Qt::Key_Home);
    QTest::keyClick(search.edtSearch, Qt::Key_X);
    EXPECT_EQ(search.edtSearch->text(), QStringLiteral("xk"));
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("XK"));
    // Left for the list, the edit is empty again.
    search.grdCom->setFocus();
    EXPECT_TRUE(search.edtSearch->text().isEmpty());
    EXPECT_EQ(search.GetSelectedCode(), QStringLiteral("XK"));
}

// Away from the grid (in the search edit or on a button) Page Down and Page Up move the list ten
// rules, Up and Down one; Esc closes the dialog as Cancel; the dialog takes the workstation's font.
TEST_F(SalesmanTest, TheCodeSearchMovesFromItsButtonsAndClosesOnEsc)
{
    Exec(QStringLiteral("delete from COMISSIONRANGE where COMISSIONID = 3"));
    for (int i = 10; i < 30; ++i)
        Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                            "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (%1, 'M%1', 1, 0, 0, 0, 0, 1, 1, 0)")
                 .arg(i));
    Commit();
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    TfrmComSearch search(nullptr, Db.get(), Tr.get());
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    EXPECT_EQ(search.grdCom->font().family(), QStringLiteral("DejaVu Serif"));
    search.show();
    QApplication::setActiveWindow(&search);
    ASSERT_EQ(search.grdCom->rowCount(), 22);
    struct Step {
        QWidget* Where;
        Qt::Key Key;
        const char* Code;
    } const steps[] = {
        {search.btnOK, Qt::Key_PageDown, "M18"},  {search.btnCancel, Qt::Key_Down, "M19"},
        {search.edtSearch, Qt::Key_PageDown, "M29"}, {search.btnOK, Qt::Key_PageDown, "M29"},
        {search.btnOK, Qt::Key_PageUp, "M19"},    {search.btnCancel, Qt::Key_Up, "M18"},
    };
    search.LocateCode(QStringLiteral("K1"));
    for (const Step& s : steps) {
        s.Where->setFocus();
        QTest::keyClick(s.Where, s.Key);
        EXPECT_EQ(search.GetSelectedCode(), QString::fromLatin1(s.Code)) << s.Where->objectName().toStdString();
    }
    search.edtSearch->setFocus();
    QTest::keyClick(search.edtSearch, Qt::Key_Escape);
    EXPECT_EQ(search.ModalResult(), mrCancel);
}

// Two clerks on two attachments key the same salesman, the second while the first has saved and
// not committed, in the same or another letter case: the second is refused with the message a
// duplicate name gets, and one salesman of that name is stored.
TEST_F(SalesmanTest, TwoClerksCannotStoreTheSameSalesmanTwice)
{
    auto otherDb = testsupport::OpenCompany(Company.Path());
    for (const char* typed : {"Hartono", "HARTONO", "hartono", " Hartono "}) {
        SCOPED_TRACE(typed);
        Exec(QStringLiteral("delete from SALESMAN"));
        Commit();
        auto first = Module();
        first->Change([](TSalesmanRecord& s) {
            s.FirstName = QStringLiteral("Budi");
            s.LastName = QStringLiteral("Hartono");
        });
        ASSERT_TRUE(first->SaveSalesman());   // saved, not committed
        auto second = std::make_unique<TdmSalesman>(nullptr, otherDb.get(), nullptr, 1);
        second->ConnectDatabase();
        second->OpenSalesman(-1);
        second->Change([&](TSalesmanRecord& s) {
            s.FirstName = QStringLiteral("Budi");
            s.LastName = QString::fromLatin1(typed);
        });
        const QString refused = MessageOf([&] { second->SaveAndCommitSalesman(); });
        first->SaveAndCommitSalesman();
        first.reset();
        const QString after = MessageOf([&] { second->SaveAndCommitSalesman(); });
        second.reset();
        const QString message = refused != QStringLiteral("<no error>") ? refused : after;
        EXPECT_TRUE(message.contains(QStringLiteral("already exists"))) << refused.toStdString() << " / " << after.toStdString();
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from SALESMAN")),
                  QStringList{QStringLiteral("1")});
    }
}

// A salesman written and not yet committed is committed by the save-and-commit that follows,
// though nothing changed in between.
TEST_F(SalesmanTest, SaveAndCommitCommitsWhatAnEarlierSaveWrote)
{
    auto dm = Module();
    dm->Change([](TSalesmanRecord& s) { s.LastName = QStringLiteral("Santoso"); });
    ASSERT_TRUE(dm->SaveSalesman());
    dm->SaveAndCommitSalesman();
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select LASTNAME from SALESMAN")),
              QStringList{QStringLiteral("Santoso")});
}

// With the audit trail switched on, the card's new, changed and deleted salesman are told by name
// (a change as the name after and before); switched off, they leave nothing.
TEST_F(SalesmanTest, TheAuditTrailHoldsEachNewChangedAndDeletedSalesman)
{
    struct Round {
        const char* Alter;
        int Rows;
    };
    for (const Round& round : {Round{"alter trigger AUDIT_TRIG active", 4}, Round{"alter trigger AUDIT_TRIG inactive", 0}}) {
        SCOPED_TRACE(round.Alter);
        Exec(QString::fromLatin1(round.Alter));
        Commit();
        Exec(QStringLiteral("delete from AUDIT"));
        Commit();
        const int id = NewSalesman("Budi", "Hartono");
        {
            auto dm = Module(id);
            dm->Change([](TSalesmanRecord& s) { s.FirstName = QStringLiteral("Bambang"); });
            dm->SaveAndCommitSalesman();
        }
        {
            auto dm = Module(id);
            dm->DeleteSalesman(id);
        }
        const QStringList rows = testsupport::RowsOnFile(
            Company.Path(), QStringLiteral("select SOURCE || '|' || TRANSTYPE || '|' || STATUS || '|' || "
                                           "coalesce(TRANSDESCRIPTION, '') || '|' || USERID from AUDIT order by AUDITID"));
        ASSERT_EQ(rows.size(), round.Rows) << rows.join(QLatin1Char('\n')).toStdString();
        if (round.Rows == 0)
            continue;
        // The change is told as the name after and the name before, coupled.
        const QStringList expected{QStringLiteral("AC|SLS|1|Hartono, Budi|1"), QStringLiteral("AC|SLS|1|Hartono, Bambang|1"),
                                   QStringLiteral("AC|SLS|0|Hartono, Budi|1"), QStringLiteral("AC|SLS|0|Hartono, Bambang|1")};
        EXPECT_EQ(rows, expected);
        const QStringList couples = testsupport::RowsOnFile(
            Company.Path(), QStringLiteral("select count(distinct COUPLEID) from AUDIT"));
        EXPECT_EQ(couples, QStringList{QStringLiteral("3")});
    }
}

// A company kept at the structure before the name key, whose salesmen already share a name in
// two letter cases, is upgraded all the same (the key stays empty on the rows as they were); the
// two can then be renamed apart and changed, and a third of that name is still refused.
TEST_F(SalesmanTest, ACompanyWhoseSalesmenClashInLetterCaseUpgradesAndRenamesThemApart)
{
    Commit();
    for (const char* s : {"DROP TRIGGER SALESMAN_BIU_NAMEKEY", "DROP INDEX XAKSALESMANNAMEKEY", "ALTER TABLE SALESMAN DROP NAMEKEY"})
        Exec(QString::fromLatin1(s));
    Commit();
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, SUSPENDED) values (1, 'Andi', 'Budi', 0)"));
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, SUSPENDED) values (2, 'ANDI', 'BUDI', 0)"));
    Commit();
    EXPECT_EQ(CompareDatabaseWith(Db.get(), QStringLiteral(KESTROVA_DATA_SQL)), 1);
    Commit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'XAKSALESMANNAMEKEY'")),
              QStringList{QStringLiteral("1")});
    auto dm = Module(2);
    dm->Change([](TSalesmanRecord& s) { s.FirstName = QStringLiteral("Andika"); });
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommitSalesman(); }), QStringLiteral("<no error>"));
    dm.reset();
    auto first = Module(1);
    first->Change([](TSalesmanRecord& s) { s.JobTitle = QStringLiteral("Sales"); });
    EXPECT_EQ(MessageOf([&] { first->SaveAndCommitSalesman(); }), QStringLiteral("<no error>"));
    first.reset();
    auto again = Module();
    again->Change([](TSalesmanRecord& s) {
        s.FirstName = QStringLiteral("andi");
        s.LastName = QStringLiteral("budi");
    });
    EXPECT_NE(MessageOf([&] { again->SaveAndCommitSalesman(); }), QStringLiteral("<no error>"));
    again.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from SALESMAN")), QStringList{QStringLiteral("2")});
}
