// Selling-price and standard-cost adjustments: bulk recalculation with rounding, the value
// filter, the date filter's condition, and documents saved, reopened with each item's earlier
// values, copied into the items and deleted.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "fb/IBEvents.h"
#include "support/ScriptedDialogs.h"
#include "rtl/Format.h"
#include "core/UtilityQuery.h"
#include "inventory/MaterialStdCostDM.h"
#include "rtl/SysUtils.h"

using namespace testsupport;


TEST(MaterialStdCostPrices, PercentageRoundedUpwardsToFiveHundred)
{
    std::vector<TStdCostRow> rows(1);
    rows[0].Price[0] = Currency(12340);
    TdmMaterialStdCost::AdjustPrices(rows, 11, 1, 1, Currency(), Currency(10));
    EXPECT_EQ(rows[0].Price[0], Currency(13574));
    rows[0].Price[0] = Currency(12340);
    TdmMaterialStdCost::AdjustPrices(rows, 11, 1, 2, Currency(500), Currency(10));
    EXPECT_EQ(rows[0].Price[0], Currency(14000));
    rows[0].Price[0] = Currency(12340);
    TdmMaterialStdCost::AdjustPrices(rows, 11, 1, 3, Currency(500), Currency(10));
    EXPECT_EQ(rows[0].Price[0], Currency(13500));
    // Everything from the actual cost plus a fixed amount.
    rows[0].ActualCost = Currency(1000);
    TdmMaterialStdCost::AdjustPrices(rows, 1, 3, 4, Currency(), Currency(250));
    EXPECT_EQ(rows[0].StandardCost, Currency(1250));
    for (Currency p : rows[0].Price)
        EXPECT_EQ(p, Currency(1250));
}

TEST(MaterialStdCostPrices, DateFilterConditions)
{
    TFilterStdCost f;
    f.SetUseEffectiveDate(false);
    EXPECT_EQ(f.GetWhereClause(QStringLiteral("StandardDate")), QStringLiteral("1=1"));
    f.SetUseEffectiveDate(true);
    f.SetStartEffDate(EncodeDate(2026, 3, 1));
    f.SetEndEffDate(EncodeDate(2026, 3, 31));
    EXPECT_EQ(f.GetWhereClause(QStringLiteral("StandardDate")), QStringLiteral(" EffectiveDate between '3/1/2026' and '3/31/2026'"));
    f.SetUseDate(true);
    f.SetStartDate(EncodeDate(2026, 2, 1));
    f.SetEndDate(EncodeDate(2026, 2, 5));
    EXPECT_EQ(f.GetWhereClause(QStringLiteral("StandardDate")),
              QStringLiteral("StandardDate between '2/1/2026' and '2/5/2026' and  EffectiveDate between '3/1/2026' and '3/31/2026'"));
}

class MaterialStdCostTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, UnitPrice, UnitPrice2) values ('A', 0, 500, 450)"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, UnitPrice) values ('B', 0, 90)"));
        // The signed-in clerk may create, edit and delete price adjustments.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set PRICEADJC = 1, PRICEADJE = 1, PRICEADJD = 1 where USERID = 1"));
    }
    std::unique_ptr<TdmMaterialStdCost> Open(int id, int user = 1)
    {
        auto dm = std::make_unique<TdmMaterialStdCost>(nullptr, false, user, id, nullptr, Db.get());
        dm->SetupDataSets();
        return dm;
    }
};

TEST_F(MaterialStdCostTest, DocumentsKeepEachItemsEarlierValues)
{
    auto dm = Open(-1);
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_TRUE(dm->StandardNo().startsWith(QStringLiteral("$#")));
    EXPECT_THROW(dm->SaveAndNew(), Exception);
    EXPECT_THROW(dm->AddItem(QStringLiteral("0")), Exception);
    EXPECT_THROW(dm->AddItem(QStringLiteral("NOPE")), Exception);
    dm->AddItem(QStringLiteral("A"));
    ASSERT_EQ(dm->Rows.size(), 1u);
    EXPECT_TRUE(dm->Rows[0].IsInsert);
    EXPECT_EQ(dm->Rows[0].DefaultPrice[0], Currency(500));
    EXPECT_EQ(dm->Rows[0].LastCost, Currency());
    dm->Rows[0].StandardCost = Currency(300);
    dm->Rows[0].Price[0] = Currency(600);
    dm->SaveData(true);
    const int first = dm->GetDocumentID();
    EXPECT_FALSE(dm->IsNewDocument());
    EXPECT_FALSE(dm->StandardNo().startsWith(QStringLiteral("$#")));

    auto second = Open(-1);
    second->AddItem(QStringLiteral("A"));
    EXPECT_EQ(second->Rows[0].LastCost, Currency(300));
    EXPECT_EQ(second->Rows[0].LastPrice[0], Currency(600));
    // No earlier adjustment in force, but an earlier one: its prices are the starting point.
    EXPECT_EQ(second->Rows[0].Price[0], Currency(600));
    second->Rows[0].Price[0] = Currency(700);
    second->SaveToDefault();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select UnitPrice from Item where ItemNo = 'A'")), Currency(700));
    EXPECT_EQ(second->ApplyFilter(11, 5, Currency(650)).size(), 1u);
    EXPECT_EQ(second->ApplyFilter(1, 4, Currency(100)).size(), 0u);

    auto reopened = Open(first);
    ASSERT_EQ(reopened->Rows.size(), 1u);
    EXPECT_EQ(reopened->Rows[0].Price[0], Currency(600));
    reopened->DeleteStdCost(false);
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from MATERIALSTDCOSTDET where Id = ?"), {first}), 0);
    EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from MaterialStandardCost")), 1);
    q.Close();
}

// A clerk without the rights saves, edits, deletes and copies into the items nothing.
TEST_F(MaterialStdCostTest, AClerkWithoutTheRightChangesNothing)
{
    auto dm = Open(-1);
    dm->AddItem(QStringLiteral("A"));
    dm->Rows[0].Price[0] = Currency(600);
    dm->SaveData(true);
    const int id = dm->GetDocumentID();
    dm.reset();
    AddUser(2, QStringLiteral("GUDANG"), 2);
    const auto count = [&](const QString& sql) {
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        const int n = SelectInteger(q, sql);
        q.Close();
        return n;
    };

    auto fresh = Open(-1, 2);
    fresh->AddItem(QStringLiteral("B"));
    fresh->Rows[0].Price[0] = Currency(95);
    EXPECT_THROW(fresh->SaveAndNew(), Exception);
    EXPECT_THROW(fresh->SaveData(true), Exception);
    EXPECT_THROW(fresh->SaveToDefault(), Exception);
    fresh.reset();

    auto stored = Open(id, 2);
    stored->Rows[0].Price[0] = Currency(900);
    stored->SetModified();
    try {
        stored->SaveToDefault();
        ADD_FAILURE() << "prices copied without the right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_CANNOT_EDIT.Text());
    }
    try {
        stored->DeleteStdCost(false);
        ADD_FAILURE() << "deleted without the right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    }
    stored.reset();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MaterialStandardCost")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MaterialStdCostDet where Price1 = 600")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Item where (ItemNo = 'A' and UnitPrice = 500) or (ItemNo = 'B' "
                                   "and UnitPrice = 90)")), 2);
}

// A document carries the company's branch into its row and its history, a number with a
// rejected character is refused with that check's words, a deletion keeps the document's branch
// in its history and leaves its mark in the audit trail, and the step past the last document
// opens a new one only for a clerk who may create them.
TEST_F(MaterialStdCostTest, BranchTrailNumberAndTheStepPastTheLastDocument)
{
    ExecCommit(QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (7, 'PST', 'Pusat', 1)"));
    auto company = TKestrovaGlobalData::Create<TCompanyData>();
    company->NativeBranchCodeID = 7;
    SetCompanyData(std::move(company));
    const auto read = [this](const QString& sql) {
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, sql);
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
            rows << cols.join(QLatin1Char('|'));
        }
        q.Close();
        return rows;
    };

    auto dm = Open(-1);
    dm->AddItem(QStringLiteral("A"));
    dm->SetStandardNo(QStringLiteral("SP'1"));
    try {
        dm->SaveData(true);
        ADD_FAILURE() << "a number with a quote was stored";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(ProjectResourceString::SValidateField.Text(),
                                      {ProjectResourceString::Str_StandardNo.Text(), RejectedChars()}));
    }
    dm->SetStandardNo(QStringLiteral("SP-1"));
    dm->SaveData(true);
    const int id = dm->GetDocumentID();
    EXPECT_EQ(read(QStringLiteral("select m.BRANCHCODEID, h.BRANCHCODEID, h.KINDCODE from MaterialStandardCost m "
                                  "join TRANSHISTORY h on h.TRANSACTIONID = m.TRANSACTIONID where m.ID = %1").arg(id)),
              QStringList{QStringLiteral("7|7|20")});

    // The last document: a clerk who may only edit stays on it, one who may create gets a new one.
    AddUser(3, QStringLiteral("EDITOR"), 2);
    ExecCommit(QStringLiteral("update USERS set PRICEADJE = 1 where USERID = 3"));
    dm.reset();
    auto editor = Open(id, 3);
    editor->SetDescription(QStringLiteral("harga baru"));
    editor->SaveAndNext();
    EXPECT_FALSE(editor->IsNewDocument());
    EXPECT_EQ(editor->GetDocumentID(), id);
    editor.reset();
    auto creator = Open(id);
    creator->SaveAndNext();
    EXPECT_TRUE(creator->IsNewDocument());
    creator.reset();

    // The deletion: its history row keeps the branch, the trail its number.
    const QStringList trailBefore = read(QStringLiteral("select count(*) from AUDIT where TRANSTYPE = 'MSC'"));
    auto stored = Open(id);
    stored->DeleteStdCost(false);
    stored.reset();
    EXPECT_EQ(read(QStringLiteral("select BRANCHCODEID, DOCUMENTNO from TRANSHISTORY where KINDCODE = 20 and STATUS = 2 "
                                  "order by TRANSHISTORYID desc rows 1")),
              QStringList{QStringLiteral("7|SP-1")});
    const QStringList trailAfter = read(QStringLiteral("select count(*) from AUDIT where TRANSTYPE = 'MSC'"));
    ASSERT_EQ(trailBefore.size(), 1);
    EXPECT_EQ(trailAfter.value(0).toInt(), trailBefore.value(0).toInt() + 1);
    FreeCompanyData();
}

// Two clerks on one document: the first change takes the document (the second clerk's change
// is refused at once, not at the save); another user's saved change reaches the open document
// as its event and is shown, told, before the clerk's next change, which is dropped; the clerk's
// own save is no change by another user. An empty number focuses the number box.
TEST_F(MaterialStdCostTest, AnotherClerksWorkIsShownBeforeTheNextChangeAndHeldWhileEdited)
{
    auto first = Open(-1);
    first->AddItem(QStringLiteral("A"));
    first->Rows[0].Price[0] = Currency(600);
    first->SetStandardNo(QString());
    bool focused = false;
    first->OnFocusNumber = [&focused] { focused = true; };
    try {
        first->SaveData(true);
        ADD_FAILURE() << "saved without a number";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::Str_StandardNo.Text()}));
    }
    EXPECT_TRUE(focused);
    first->SetStandardNo(QStringLiteral("SP-7"));
    first->SaveData(true);
    const int id = first->GetDocumentID();
    first.reset();

    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    auto mine = Open(id);
    mine->ShowChangeMessages = true;
    ASSERT_TRUE(WaitFor([&] { return mine->Events() && !mine->Events()->AwaitingFirstAnswer(); }));

    // Another user raises the price and commits: the document's event marks it, nothing moves yet.
    {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("update MATERIALSTDCOSTDET set PRICE1 = 650 where ID = ?"), {id});
        ExecSQLValues(s.Q, QStringLiteral("update MaterialStandardCost set DESCRIPTION = 'dari kasir lain' where ID = ?"), {id});
        s.T.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return mine->ChangedByOther(); }));
    EXPECT_EQ(mine->Rows[0].Price[0], Currency(600));
    // The clerk's next change: told, shown again, and the change dropped.
    EXPECT_THROW(mine->SetRowValue(0, 11, Currency(700)), EAbort);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(mine->Rows[0].Price[0], Currency(650));
    EXPECT_EQ(mine->Description, QStringLiteral("dari kasir lain"));
    EXPECT_FALSE(mine->ChangedByOther());

    // Changed again, the document is the clerk's: a second clerk's change is refused at once.
    mine->SetRowValue(0, 11, Currency(700));
    auto second = Open(id);
    try {
        second->SetDescription(QStringLiteral("juga"));
        ADD_FAILURE() << "two clerks changed the document together";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    second.reset();
    mine->SaveData(true);
    // The clerk's own save raises the document's event too: the next change goes through.
    mine->EventAlert(QStringLiteral("MATERIAL_STDCOST%1").arg(id));
    ASSERT_TRUE(mine->ChangedByOther());
    EXPECT_NO_THROW(mine->SetRowValue(0, 12, Currency(10)));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    // A renumbered item: told with the items' message and shown again.
    mine->SaveData(true);
    mine->EventAlert(QStringLiteral("ITEMNOCHANGE"));
    EXPECT_THROW(mine->SetDescription(QStringLiteral("lagi")), EAbort);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(mine->Rows[0].Price[1], Currency(10));
}
