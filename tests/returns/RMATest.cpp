// The returned-goods service through its modules against a real company: a claim taken in and
// read back, its field rules (customer address block, inventory items only, invoices but no
// delivery orders), an action on it read back at every step (Repaired, then Replaced with its
// two stock adjustments at the replacement's cost, back to Repaired with both gone), a save that
// fails half-way storing nothing, two clerks taking one claim at once, a billed component, the
// lists with the claim's standing and their deletions, and claims and actions whose commit the
// server refuses stored once when saved again.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "inventory/SNText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ActionActivitiesDM.h"
#include "sales/CustomerClaimDM.h"
#include "sales/RMADM.h"
#include "sales/RMAText.h"
#include "sales/RMAsDM.h"

#include <QtCore/QThread>

#include <functional>
#include <thread>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

const TDateTime ClaimDay = EncodeDate(2026, 3, 5);
const TDateTime LaterDay = EncodeDate(2026, 3, 9);

const char* const RMASeed[] = {
    // Several warehouses: the replacement leaves the stock warehouse, the returned unit enters
    // the scrap warehouse.
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, RESERVED1 = '1'",
    "update PERSONDATA set ADDRESSLINE1 = 'Jl. Merdeka 1', ADDRESSLINE2 = 'Blok B', CITY = 'Bandung', COUNTRY = '', "
    "PHONE = '022-123' where ID = 10",
    "update ITEM set UNIT1 = 'PCS', INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101' where ITEMNO in ('A', 'B')",
    // 20 of A at 3,000 and 10 of B at 1,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 20, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 10, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('P', 'Induk', 0, 'PCS')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, PARENTITEM) values ('P1', 'Anak', 0, 'PCS', 'P')",
    "update ITEM set INVENTORYGLACCNT = '1301' where ITEMNO = 'P1'",
};

class RMATest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : RMASeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("TEKNISI"), 2);
        Exec(QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, SALESC = 1, SALESE = 1, INVADJUSTMENTC = 1, "
                            "INVADJUSTMENTE = 1, INVADJUSTMENTD = 1, CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where "
                            "USERID = 1"));
        Commit();
        Prefs = std::make_unique<testsupport::ScopedPreferences>(Q());
    }
    void TearDown() override
    {
        Prefs.reset();
        LedgerTest::TearDown();
    }
    std::unique_ptr<TdmCustomerClaim> Claim(int id = -1, TIBDatabase* db = nullptr)
    {
        TDMPrerequisite p;
        p.Database = db ? db : Db.get();
        p.UserID = 1;
        p.ID = id;
        auto dm = std::make_unique<TdmCustomerClaim>(p);
        dm->IsRegisterEvent = false;
        dm->SetupDataSets();
        dm->RefreshLookups();
        dm->OpenClaim(id);
        return dm;
    }
    // A claim of B filled in by this clerk and by another on the attachment given, both offered
    // the same number: the other's is stored first under it.
    void AnotherClerksClaimStoredFirst(TdmCustomerClaim& mine, TIBDatabase* other)
    {
        auto theirs = Claim(-1, other);
        for (auto* c : {&mine, theirs.get()}) {
            c->SetCustomerID(Customer);
            c->SetRMADate(ClaimDay);
            c->SetItemNo(QStringLiteral("B"));
        }
        theirs->SetRMANo(theirs->OpenedNumber());
        theirs->SaveData(true);
    }
    std::unique_ptr<TdmRMA> Action(int id = -1, TIBDatabase* db = nullptr)
    {
        TDMPrerequisite p;
        p.Database = db ? db : Db.get();
        p.UserID = 1;
        p.ID = id;
        auto dm = std::make_unique<TdmRMA>(p);
        dm->IsRegisterEvent = false;
        dm->SetupDataSets();
        dm->RefreshLookups();
        dm->OpenAction(id);
        return dm;
    }
    // A new action replacing claim's item with B x 2 from the main warehouse, the claimed one
    // scrapped into the second.
    std::unique_ptr<TdmRMA> ReplacingAction(int claim)
    {
        auto a = Action();
        a->SetRMAID(claim);
        a->SetActionType(TdmRMA::atReplaced);
        a->SetStockWHID(MainWarehouse);
        a->SetScrapWHID(SecondWarehouse);
        a->SetTechnician(QStringLiteral("Budi"));
        const int line = a->AppendComponent();
        a->SetComponentItemNo(line, QStringLiteral("B"));
        a->SetComponentQuantity(line, C("2"));
        return a;
    }
    // A claim of one unit of the item, stored and committed.
    int SavedClaim(const char* item = "A", const char* number = "RMA-1")
    {
        auto c = Claim();
        c->SetCustomerID(Customer);
        c->SetRMADate(ClaimDay);
        c->SetItemNo(QString::fromLatin1(item));
        c->SetProblemDesc(QStringLiteral("Tidak menyala"));
        c->SetRMANo(QString::fromLatin1(number));
        c->SaveData(true);
        return c->Claim().RMAID;
    }
    QString MessageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<no error>");
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    int Count(const QString& sql)
    {
        Commit();
        return RowCount(sql);
    }
    Currency Stock(const char* item, int warehouse)
    {
        return Read(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and WAREHOUSEID = %2")
                        .arg(QLatin1String(item))
                        .arg(warehouse));
    }
    int Status(int rmaID) { return Count(QStringLiteral("select STATUS from GET_STATUSRMA(%1)").arg(rmaID)); }

    std::unique_ptr<testsupport::ScopedPreferences> Prefs;
};

} // namespace

TEST_F(RMATest, AClaimIsTakenInWithItsCustomerAndReadBack)
{
    auto c = Claim();
    EXPECT_EQ(c->State(), TdmCustomerClaim::TState::Insert);
    EXPECT_TRUE(c->Claim().RMANo.startsWith(QStringLiteral("$#")));
    c->SetCustomerID(Customer);
    // The customer brings his address block (four lines without a country) and telephone.
    EXPECT_EQ(c->Claim().ShipTo.count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(c->Claim().ShipTo.contains(QStringLiteral("Jl. Merdeka 1")));
    EXPECT_EQ(c->Claim().Phone, QStringLiteral("022-123"));
    // Only inventory items, and no parent item, can be claimed.
    EXPECT_EQ(MessageOf([&] { c->SetItemNo(QStringLiteral("S")); }), MSG_ERR_NOT_INV_PART.Text());
    EXPECT_NE(MessageOf([&] { c->SetItemNo(QStringLiteral("P")); }).indexOf(QStringLiteral("\"P\"")), -1);
    EXPECT_EQ(c->Claim().ItemNo, QString());
    c->SetItemNo(QStringLiteral("A"));
    EXPECT_EQ(c->Claim().ItemDescription, QStringLiteral("Semen"));
    // A quote is refused in the serial number.
    EXPECT_NE(MessageOf([&] { c->SetSerialNumber(QStringLiteral("X'1")); }), QStringLiteral("<no error>"));
    c->SetSerialNumber(QStringLiteral("SN-77"));
    c->SetRMANo(QStringLiteral("RMA-7"));
    c->SetEstFixedDate(LaterDay);
    c->SaveData(true);
    const int id = c->Claim().RMAID;
    c.reset();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select RMANO, CUSTOMERID, ITEMNO, SERIALNUMBER, PHONE from RMA")),
              QStringList{QStringLiteral("RMA-7|10|A|SN-77|022-123")});
    auto again = Claim(id);
    EXPECT_EQ(again->Claim().RMANo, QStringLiteral("RMA-7"));
    EXPECT_EQ(again->Claim().EstFixedDate, LaterDay);
    EXPECT_EQ(again->Claim().PersonNo, RowsOnFile(Company.Path(), QStringLiteral("select PERSONNO from PERSONDATA where ID = 10")).value(0));
    EXPECT_EQ(Status(id), 0);
}

TEST_F(RMATest, TheInvoiceNumberIsASalesInvoiceAndADeliveryOrderIsNotFound)
{
    Exec(QStringLiteral("update USERS set DOC = 1, DOE = 1 where USERID = 1"));
    Commit();
    QString invoiceNo, deliveryNo;
    for (bool delivery : {false, true}) {
        TdmARInvoice dm(nullptr, delivery, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(ClaimDay);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.EnteredInvoiceNo = delivery ? QStringLiteral("DO-1") : QStringLiteral("SI-1");
        dm.SaveAndCommit();
        (delivery ? deliveryNo : invoiceNo) = dm.Header().InvoiceNo;
    }
    auto c = Claim();
    bool focused = false;
    c->OnSetFocusInvoiceNo = [&] { focused = true; };
    EXPECT_EQ(MessageOf([&] { c->SetInvoiceNo(deliveryNo); }),
              Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {RMAText::SALES_INVOICE_PREFIX.Text() + deliveryNo}));
    EXPECT_TRUE(focused);
    c->SetInvoiceNo(invoiceNo);
    EXPECT_GT(c->Claim().InvoiceID, 0);
    // Nobody else edits the invoice while the claim holds it.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        TdmARInvoice other(nullptr, false, 1, nullptr, otherDb.get());
        other.ConnectDatabase();
        other.OpenInvoice(c->Claim().InvoiceID);
        EXPECT_NE(MessageOf([&] { other.SetDescription(QStringLiteral("x")); }), QStringLiteral("<no error>"));
    }
    // A second claim of that invoice meanwhile is taken all the same, without its lock.
    auto second = Claim(-1, otherDb.get());
    EXPECT_EQ(MessageOf([&] { second->SetInvoiceNo(invoiceNo); }), QStringLiteral("<no error>"));
    EXPECT_EQ(second->Claim().InvoiceID, c->Claim().InvoiceID);
}

// A claim and its action read back at every step: Repaired moves no stock; Replaced takes one
// unit of the replacement out of the stock warehouse and puts the returned unit into the scrap
// warehouse at what the replacement cost; back to Repaired both adjustments go. The claim's
// standing follows, and its item cannot change once an action refers to it.
TEST_F(RMATest, AnActionRepairsThenReplacesThenRepairsAgainAndTheStockFollows)
{
    const int claim = SavedClaim("A");
    auto a = Action();
    a->SetRMAID(claim);
    EXPECT_EQ(a->Header().ItemNo, QStringLiteral("A"));
    a->SetActionType(TdmRMA::atRepaired);
    a->SetTechnician(QStringLiteral("Budi"));
    const int line = a->AppendComponent();
    a->SetComponentItemNo(line, QStringLiteral("B"));
    a->SetComponentQuantity(line, C("2"));
    a->SetActivityNo(QStringLiteral("ACT-1"));
    a->SaveData(true);
    const int id = a->Header().ActionActivityID;
    a.reset();
    EXPECT_EQ(Status(claim), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMNO, QUANTITY, UNIT, UNITRATIO from RMACOMPONENTUSED")),
              QStringList{QStringLiteral("B|2|PCS|1")});
    {
        auto c = Claim(claim);
        EXPECT_EQ(MessageOf([&] { c->SetItemNo(QStringLiteral("B")); }),
                  Format(RMAText::ITEM_USED_IN_ACTION.Text(), {RMAText::EDIT_WORD.Text(), QStringLiteral("ACT-1")}));
        // Repaired: the serial number may still change.
        EXPECT_EQ(MessageOf([&] { c->SetSerialNumber(QStringLiteral("SN-2")); }), QStringLiteral("<no error>"));
    }

    auto r = Action(id);
    r->SetActionType(TdmRMA::atReplaced);
    EXPECT_EQ(r->Header().ItemNoReplace, QStringLiteral("A"));
    r->SetStockWHID(MainWarehouse);
    r->SetScrapWHID(SecondWarehouse);
    r->SaveData(true);
    const int reduce = r->Header().ReduceStockID, scrap = r->Header().AddScrapID;
    r.reset();
    EXPECT_GT(reduce, 0);
    EXPECT_GT(scrap, 0);
    EXPECT_EQ(Status(claim), 3);
    EXPECT_EQ(Stock("A", MainWarehouse), C("19"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("1"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ADJCHECK, DESCRIPTION from ITEMADJ order by ITEMADJID")),
              (QStringList{QStringLiteral("0|Replacement Item RMA Action ACT-1"), QStringLiteral("1|Scrap Item RMA Action ACT-1")}));
    // The returned unit enters the scrap warehouse at the replacement's average cost.
    EXPECT_EQ(Read(QStringLiteral("select VALUEDIFFERENCE from ITADJDET where ITEMADJID = %1").arg(scrap)), C("3000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    {
        // Replaced: the claim's serial number is the scrapped unit's now.
        auto c = Claim(claim);
        EXPECT_EQ(MessageOf([&] { c->SetSerialNumber(QStringLiteral("SN-3")); }),
                  Format(RMAText::SN_USED_IN_ACTION.Text(), {RMAText::EDIT_WORD.Text(), QStringLiteral("ACT-1")}));
    }

    // Replaced stays Replaced with another date: the adjustments follow it.
    auto d = Action(id);
    d->SetEntryDate(LaterDay);
    d->SaveData(true);
    EXPECT_EQ(d->Header().ReduceStockID, reduce);
    d.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ where ADJDATE = '2026-03-09'")), 2);

    auto back = Action(id);
    back->SetActionType(TdmRMA::atRepaired);
    back->SaveData(true);
    EXPECT_EQ(back->Header().ReduceStockID, 0);
    EXPECT_EQ(back->Header().AddScrapID, 0);
    back.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(Stock("A", MainWarehouse), C("20"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("0"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ACTIONTYPE, REDUCESTOCKID, ADDSCRAPID from ACTIONACTIVITY")),
              QStringList{QStringLiteral("1|<null>|<null>")});
    EXPECT_EQ(Status(claim), 2);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Refusals before anything is written and a failure half-way leave the database as it was and
// the action as the clerk typed it, with the adjustments it had.
TEST_F(RMATest, ARefusedOrFailedReplacementStoresNothing)
{
    const int claim = SavedClaim("A");
    auto a = Action();
    a->SetRMAID(claim);
    a->SetActionType(TdmRMA::atReplaced);
    a->SetStockWHID(MainWarehouse);
    a->SetScrapWHID(MainWarehouse);
    bool focused = false;
    a->OnSetFocusBinWarehouse = [&] { focused = true; };
    EXPECT_EQ(MessageOf([&] { a->SaveData(true); }), RMAText::SAME_WAREHOUSES.Text());
    EXPECT_TRUE(focused);
    // A replacement item with no value in stock cannot be used: nothing of the save stays.
    a->SetScrapWHID(SecondWarehouse);
    a->SetItemNoReplace(QStringLiteral("P1"));
    EXPECT_EQ(MessageOf([&] { a->SaveData(true); }), RMAText::ZERO_VALUE_REPLACEMENT.Text());
    EXPECT_EQ(a->Header().ReduceStockID, 0);
    EXPECT_EQ(a->State(), TdmRMA::TState::Insert);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY")), 0);
    // Corrected, the same action saves.
    a->SetItemNoReplace(QStringLiteral("B"));
    a->SaveData(true);
    const int id = a->Header().ActionActivityID;
    a.reset();
    EXPECT_EQ(Stock("B", MainWarehouse), C("9"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("1"));
    // The scrapped unit of A takes B's average cost.
    EXPECT_EQ(Read(QStringLiteral("select sum(VALUEDIFFERENCE) from ITADJDET where ITEMNO = 'A'")), C("1000"));

    // A change failing after the stock phase (the replacement now short of stock) leaves the
    // stored adjustments and the action as they were.
    auto b = Action(id);
    const int reduce = b->Header().ReduceStockID;
    b->SetStockWHID(SecondWarehouse);
    b->SetScrapWHID(MainWarehouse);
    EXPECT_EQ(MessageOf([&] { b->SetItemNoReplace(QStringLiteral("S")); }), MSG_ERR_NOT_INV_PART.Text());
    EXPECT_EQ(b->Header().ItemNoReplace, QStringLiteral("B"));
    const QString failed = MessageOf([&] { b->SaveData(true); });
    EXPECT_NE(failed, QStringLiteral("<no error>"));
    EXPECT_EQ(b->Header().ReduceStockID, reduce);
    EXPECT_EQ(b->Header().StockWHID, SecondWarehouse);
    b.reset();
    EXPECT_EQ(Stock("B", MainWarehouse), C("9"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("1"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select STOCKWHID, SCRAPWHID from ACTIONACTIVITY")),
              QStringList{QStringLiteral("1|2")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks cannot act on one claim at once, nor change one action at once.
TEST_F(RMATest, TwoClerksCannotTakeOneClaimOrOneActionAtOnce)
{
    const int claim = SavedClaim("A");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Action();
    auto second = Action(-1, otherDb.get());
    first->SetRMAID(claim);
    EXPECT_EQ(MessageOf([&] { second->SetRMAID(claim); }), MSG_CANNOT_LOCKED.Text());
    first->SaveData(true);
    const int id = first->Header().ActionActivityID;
    // Once the action is stored, the claim is no longer offered to a new action.
    second->RefreshOpenClaims();
    EXPECT_TRUE(std::none_of(second->OpenClaims().begin(), second->OpenClaims().end(),
                             [&](const TRMAOpenClaim& c) { return c.RMAID == claim; }));
    auto editing = Action(id);
    editing->SetTechnician(QStringLiteral("Ani"));
    auto other = Action(id, otherDb.get());
    EXPECT_EQ(MessageOf([&] { other->SetTechnician(QStringLiteral("Budi")); }), MSG_CANNOT_LOCKED.Text());
    editing->SaveData(true);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select TECHNICIAN from ACTIONACTIVITY")), QStringList{QStringLiteral("Ani")});
}

// A component a sales invoice bills can neither change nor go, and the action cannot be deleted
// (its adjustments stay); the claim with an action cannot be deleted; the lists show the
// standing and delete what may go.
TEST_F(RMATest, BilledComponentsAndActionsStayAndTheListsDeleteWhatMayGo)
{
    const int claim = SavedClaim("A");
    auto a = Action();
    a->SetRMAID(claim);
    a->SetActionType(TdmRMA::atReplaced);
    a->SetStockWHID(MainWarehouse);
    a->SetScrapWHID(SecondWarehouse);
    const int line = a->AppendComponent();
    a->SetComponentItemNo(line, QStringLiteral("B"));
    a->SetComponentQuantity(line, C("1"));
    a->SetActivityNo(QStringLiteral("ACT-9"));
    a->SaveData(true);
    const int id = a->Header().ActionActivityID;
    a.reset();
    // A sales invoice that bills the component.
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE) values "
                        "(900, 'SI-900', 0, 10, '2026-03-10')"));
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ACTIONACTIVITYID, RMACOMPONENTSEQ) values "
                        "(900, 1, 'B', 1, %1, 1)").arg(id));
    Commit();
    EXPECT_EQ(Status(claim), 4);
    {
        auto b = Action(id);
        EXPECT_EQ(MessageOf([&] { b->SetComponentQuantity(0, C("3")); }),
                  Format(RMAText::COMPONENT_BILLED_EDIT.Text(), {QStringLiteral("ACT-9"), QStringLiteral("SI-900")}));
        EXPECT_EQ(MessageOf([&] { b->DeleteComponent(0); }),
                  Format(RMAText::COMPONENT_BILLED_DELETE.Text(), {QStringLiteral("B"), QStringLiteral("SI-900")}));
    }
    TdmActionActivities actions(nullptr, Db.get(), 1);
    actions.ClearDateFilter();
    actions.ConnectDatabase();
    actions.RefreshList();
    ASSERT_EQ(actions.Rows().size(), 1u);
    EXPECT_EQ(MessageOf([&] { actions.DeleteActionActivity(id); }),
              Format(MSG_CANNOT_DELETE.Text(), {QStringLiteral("ACT-9")}) + QStringLiteral(". ") + MSG_TRANSACTIONS_EXIST.Text());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMACOMPONENTUSED")), 1);

    TdmRMAs claims(nullptr, Db.get(), 1);
    claims.ClearDateFilter();
    claims.ConnectDatabase();
    claims.RefreshList();
    ASSERT_EQ(claims.Rows().size(), 1u);
    EXPECT_EQ(claims.Rows()[0].StatusName, RMAText::RETURNED.Text());
    EXPECT_EQ(MessageOf([&] { claims.DeleteRMA(claim); }),
              Format(RMAText::CLAIM_HAS_ACTION.Text(), {QStringLiteral("RMA-1"), QStringLiteral("ACT-9")}));
    // With every standing box off the list is empty.
    claims.StatusFlags = {false, false, false, false, false};
    EXPECT_EQ(claims.GetStatusFilter(), QStringLiteral("-1"));
    claims.RefreshList();
    EXPECT_TRUE(claims.Rows().empty());
    claims.StatusFlags = {true, false, false, true, false};
    EXPECT_EQ(claims.GetStatusFilter(), QStringLiteral("'0','3'"));

    // Unbilled, the action goes with its components and both adjustments; then the claim can go.
    Exec(QStringLiteral("delete from ARINVDET where ARINVOICEID = 900"));
    Commit();
    actions.RefreshList();
    actions.DeleteActionActivity(id);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMACOMPONENTUSED")), 0);
    EXPECT_EQ(Stock("A", MainWarehouse), C("20"));
    claims.StatusFlags = {true, true, true, true, true};
    claims.RefreshList();
    claims.DeleteRMA(claim);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMA")), 0);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The replacement unit's serial number is one of the replacement item's, with stock, unless the
// item may be delivered without serial-number stock.
TEST_F(RMATest, TheReplacementsSerialNumberMustBeInStockUnlessTheItemSaysOtherwise)
{
    for (const char* s : {"update ITEM set MANAGESN = 1, DELIVERNOSTOCKSN = 0 where ITEMNO = 'B'",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (501, 'SN-1', 'B')",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (502, 'SN-2', 'B')",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (503, 'SN-A', 'A')",
                          // SN-1 came in and went out again; SN-2 came in.
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-91, 501, 1, 1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-92, 501, 1, -1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-93, 502, 1, 1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-94, 503, 1, 1)"})
        Exec(QString::fromLatin1(s));
    Commit();
    const int claim = SavedClaim("A");
    const struct {
        const char* Number;
        bool WithoutStock;     // the item may be delivered without serial-number stock
        QString Refusal;
        int SNID;
    } cases[] = {
        {"SN-9", false, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}), 0},
        {"SN-A", false, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}), 0},
        {"SN-1", false, Format(SNText::NO_STOCK.Text(), {QStringLiteral("SN-1")}), 0},
        {"SN-2", false, QString(), 502},
        {"SN-1", true, QString(), 501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Number) + (c.WithoutStock ? " without stock" : ""));
        Exec(QStringLiteral("update ITEM set DELIVERNOSTOCKSN = %1 where ITEMNO = 'B'").arg(c.WithoutStock ? 1 : 0));
        Commit();
        auto a = Action();
        a->SetRMAID(claim);
        a->SetActionType(TdmRMA::atReplaced);
        a->SetItemNoReplace(QStringLiteral("B"));
        EXPECT_EQ(MessageOf([&] { a->SetSerialNumber(QString::fromLatin1(c.Number)); }),
                  c.Refusal.isEmpty() ? QStringLiteral("<no error>") : c.Refusal);
        EXPECT_EQ(a->Header().SNID, c.SNID);
        EXPECT_EQ(a->Header().SerialNumber, c.Refusal.isEmpty() ? QString::fromLatin1(c.Number) : QString());
    }
}

// Save and previous on a new action without a claim stores nothing and opens the action before.
TEST_F(RMATest, SaveAndPreviousOnANewActionWithoutAClaimOpensTheActionBeforeUnsaved)
{
    const int claim = SavedClaim("A");
    int stored = 0;
    {
        auto a = Action();
        a->SetRMAID(claim);
        a->SetActivityNo(QStringLiteral("ACT-1"));
        a->SaveData(true);
        stored = a->Header().ActionActivityID;
    }
    auto a = Action();
    a->SetTechnician(QStringLiteral("Budi"));
    a->SaveAndPrevious(true);
    EXPECT_EQ(a->Header().ActionActivityID, stored);
    EXPECT_EQ(a->State(), TdmRMA::TState::Browse);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY where TECHNICIAN = 'Budi'")), 0);
}

// Reopened (by the clerk or another user's claim or action), each list stays on the row it stood
// on, wherever that row now falls.
TEST_F(RMATest, TheListsStayOnTheirRowWhenReopened)
{
    const int older = SavedClaim("A", "RMA-1");
    const int newer = SavedClaim("A", "RMA-2");
    Exec(QStringLiteral("update RMA set RMADATE = RMADATE - 1 where RMAID = %1").arg(older));
    Commit();
    for (const int claim : {older, newer}) {
        auto a = Action();
        a->SetRMAID(claim);
        a->SetActivityNo(QStringLiteral("ACT-%1").arg(claim));
        a->SaveData(true);
    }
    Exec(QStringLiteral("update ACTIONACTIVITY set ENTRYDATE = ENTRYDATE - 1 where RMAID = %1").arg(older));
    Commit();
    TdmRMAs claims(nullptr, Db.get(), 1);
    claims.ClearDateFilter();
    claims.ConnectDatabase();
    claims.RefreshList();
    TdmActionActivities actions(nullptr, Db.get(), 1);
    actions.ClearDateFilter();
    actions.ConnectDatabase();
    actions.RefreshList();
    ASSERT_EQ(claims.Rows().size(), 2u);
    ASSERT_EQ(actions.Rows().size(), 2u);
    ASSERT_TRUE(claims.tblRMAs.Locate(QStringLiteral("RMAID"), older));
    const int olderAction = actions.Rows()[1].ActionActivityID;
    ASSERT_TRUE(actions.tblActionActivities.Locate(QStringLiteral("ACTIONACTIVITYID"), olderAction));
    // A newest claim and action above them, stored by another clerk.
    const int newest = SavedClaim("A", "RMA-3");
    Exec(QStringLiteral("update RMA set RMADATE = RMADATE + 1 where RMAID = %1").arg(newest));
    Commit();
    {
        auto a = Action();
        a->SetRMAID(newest);
        a->SetActivityNo(QStringLiteral("ACT-N"));
        a->SaveData(true);
    }
    Exec(QStringLiteral("update ACTIONACTIVITY set ENTRYDATE = ENTRYDATE + 1 where ACTIVITYNO = 'ACT-N'"));
    Commit();
    claims.RefreshList();
    actions.RefreshList();
    ASSERT_EQ(claims.Rows().size(), 3u);
    ASSERT_EQ(actions.Rows().size(), 3u);
    EXPECT_EQ(claims.tblRMAs.FieldByName(QStringLiteral("RMAID"))->AsInteger(), older);
    EXPECT_EQ(actions.tblActionActivities.FieldByName(QStringLiteral("ACTIONACTIVITYID"))->AsInteger(), olderAction);
}

// A Replaced action another clerk has open is refused by the list at once and keeps both its stock
// adjustments and their postings, also after the list has deleted another action since.
TEST_F(RMATest, AHeldReplacedActionKeepsItsAdjustmentsThroughTheListsNextDelete)
{
    const int heldClaim = SavedClaim("A", "RMA-1");
    const int freeClaim = SavedClaim("A", "RMA-2");
    int held = 0;
    int free = 0;
    for (const int claim : {heldClaim, freeClaim}) {
        auto a = ReplacingAction(claim);
        a->SetActivityNo(QStringLiteral("ACT-%1").arg(claim));
        a->SaveData(true);
        (claim == heldClaim ? held : free) = a->Header().ActionActivityID;
    }
    const auto adjustments = [&](int action) {
        return Count(QStringLiteral("select count(*) from ITEMADJ j join ACTIONACTIVITY a on j.ITEMADJID in (a.REDUCESTOCKID, "
                                    "a.ADDSCRAPID) where a.ACTIONACTIVITYID = %1")
                         .arg(action));
    };
    const auto postings = [&](int action) {
        return Count(QStringLiteral("select count(*) from GLHIST h join ITEMADJ j on h.GLHISTID = j.GLHISTID join "
                                    "ACTIONACTIVITY a on j.ITEMADJID in (a.REDUCESTOCKID, a.ADDSCRAPID) where "
                                    "a.ACTIONACTIVITYID = %1")
                         .arg(action));
    };
    ASSERT_EQ(adjustments(held), 2);
    const int heldPostings = postings(held);
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto editing = Action(held, otherDb.get());
    editing->SetTechnician(QStringLiteral("Ani"));
    TdmActionActivities actions(nullptr, Db.get(), 1);
    actions.ClearDateFilter();
    actions.ConnectDatabase();
    actions.RefreshList();
    EXPECT_EQ(MessageOf([&] { actions.DeleteActionActivity(held); }), MSG_CANNOT_LOCKED.Text());
    actions.DeleteActionActivity(free);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY where ACTIONACTIVITYID = %1").arg(free)), 0);
    editing.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY where ACTIONACTIVITYID = %1").arg(held)), 1);
    EXPECT_EQ(adjustments(held), 2);
    EXPECT_EQ(postings(held), heldPostings);
    EXPECT_GT(heldPostings, 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 2);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A clerk whose list of open claims was read before another clerk's action on a claim was
// stored cannot take that claim for a second action.
TEST_F(RMATest, AClaimAnotherClerksActionTookIsRefusedFromAStaleList)
{
    const int claim = SavedClaim("A");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Action();
    auto second = Action(-1, otherDb.get());
    first->SetRMAID(claim);
    first->SaveData(true);
    first.reset();
    ASSERT_TRUE(std::any_of(second->OpenClaims().begin(), second->OpenClaims().end(),
                            [&](const TRMAOpenClaim& c) { return c.RMAID == claim; }));
    EXPECT_EQ(MessageOf([&] { second->SetRMAID(claim); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_RMANO.Text()}));
    EXPECT_EQ(second->Header().RMAID, 0);
    EXPECT_TRUE(std::none_of(second->OpenClaims().begin(), second->OpenClaims().end(),
                             [&](const TRMAOpenClaim& c) { return c.RMAID == claim; }));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY")), 1);
}

// A Replaced action moved to another claim of another item: the replacement is that claim's item
// now (a line new to the stored adjustment, valued at what it takes out), and the unit scrapped
// is the one that claim brought, not the first claim's.
TEST_F(RMATest, AReplacedActionMovedToAnotherClaimScrapsThatClaimsUnit)
{
    const int claimA = SavedClaim("A", "RMA-1");
    const int claimB = SavedClaim("B", "RMA-2");
    auto a = Action();
    a->SetRMAID(claimA);
    a->SetActionType(TdmRMA::atReplaced);
    a->SetStockWHID(MainWarehouse);
    a->SetScrapWHID(SecondWarehouse);
    a->SaveData(true);
    const int id = a->Header().ActionActivityID;
    a.reset();
    EXPECT_EQ(Stock("A", SecondWarehouse), C("1"));
    auto b = Action(id);
    b->SetRMAID(claimB);
    EXPECT_EQ(b->Header().ItemNoReplace, QStringLiteral("B"));
    b->SaveData(true);
    b.reset();
    EXPECT_EQ(Stock("A", SecondWarehouse), C("0"));
    EXPECT_EQ(Stock("B", SecondWarehouse), C("1"));
    EXPECT_EQ(Stock("A", MainWarehouse), C("20"));
    EXPECT_EQ(Stock("B", MainWarehouse), C("9"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The server refuses the commit of a new replacing action, twice: nothing of it is stored (its
// components, its two adjustments and their stock), its series and the adjustments' still
// propose their next numbers, the module holds it as new with what the clerk entered, and the
// save after that stores it once with both adjustments, under the adjustments' next two numbers. A stored action changed and refused the same way keeps what is
// stored; saved again, the change is stored once.
TEST_F(RMATest, AnActionWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    const int claim = SavedClaim("A");
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 53");
    const QStringList before = RowsOnFile(Company.Path(), nextNumber);
    const QString adjustmentNext =
        QStringLiteral("select coalesce(max(NextNumber), '') from NextInvoiceNumber where ModuleID = 23");
    const QStringList adjustmentsBefore = RowsOnFile(Company.Path(), adjustmentNext);
    auto a = ReplacingAction(claim);
    a->SetActivityNo(QStringLiteral("ACT-7"));
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        testsupport::MarkCommitRefused(*Db, *a->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { a->SaveData(true); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIONACTIVITY")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from RMACOMPONENTUSED")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
        EXPECT_EQ(Stock("A", MainWarehouse), C("20"));
        EXPECT_EQ(Stock("A", SecondWarehouse), C("0"));
        EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), before);
        EXPECT_EQ(RowsOnFile(Company.Path(), adjustmentNext), adjustmentsBefore);
        EXPECT_EQ(a->State(), TdmRMA::TState::Insert);
        EXPECT_EQ(a->Header().ReduceStockID, 0);
        EXPECT_EQ(a->Header().AddScrapID, 0);
        EXPECT_EQ(a->Header().ActivityNo, QStringLiteral("ACT-7"));
        EXPECT_EQ(a->Header().Technician, QStringLiteral("Budi"));
        ASSERT_EQ(a->ComponentCount(), 1);
        EXPECT_EQ(a->Component(0).Quantity, C("2"));
    }
    EXPECT_EQ(MessageOf([&] { a->SaveData(true); }), QStringLiteral("<no error>"));
    const int id = a->Header().ActionActivityID;
    EXPECT_EQ(a->State(), TdmRMA::TState::Browse);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ACTIVITYNO, TECHNICIAN from ACTIONACTIVITY")),
              QStringList{QStringLiteral("ACT-7|Budi")});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMNO, QUANTITY from RMACOMPONENTUSED")),
              QStringList{QStringLiteral("B|2")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ where ITEMADJID in (%1, %2)")
                        .arg(a->Header().ReduceStockID)
                        .arg(a->Header().AddScrapID)),
              2);
    EXPECT_EQ(Stock("A", MainWarehouse), C("19"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("1"));
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("ACT-8")});
    const QString firstAdjustment = adjustmentsBefore.value(0).isEmpty() ? QStringLiteral("1000") : adjustmentsBefore.value(0);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ADJNO from ITEMADJ order by ITEMADJID")),
              (QStringList{firstAdjustment, NextDocumentNumber(firstAdjustment)}));
    EXPECT_EQ(RowsOnFile(Company.Path(), adjustmentNext),
              QStringList{NextDocumentNumber(NextDocumentNumber(firstAdjustment))});
    EXPECT_EQ(Status(claim), 3);
    EXPECT_TRUE(UnbalancedJournals().empty());
    a.reset();

    // Back to repaired, refused: both adjustments stay stored; saved again they go.
    auto back = Action(id);
    const int reduce = back->Header().ReduceStockID, scrap = back->Header().AddScrapID;
    back->SetActionType(TdmRMA::atRepaired);
    back->SetComponentQuantity(0, C("3"));
    testsupport::MarkCommitRefused(*Db, *back->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { back->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 2);
    EXPECT_EQ(Stock("A", MainWarehouse), C("19"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ACTIONTYPE, QUANTITY from ACTIONACTIVITY join RMACOMPONENTUSED "
                                                        "using (ACTIONACTIVITYID)")),
              QStringList{QStringLiteral("%1|2").arg(TdmRMA::atReplaced)});
    EXPECT_EQ(back->State(), TdmRMA::TState::Edit);
    EXPECT_EQ(back->Header().ReduceStockID, reduce);
    EXPECT_EQ(back->Header().AddScrapID, scrap);
    EXPECT_EQ(back->Header().ActionType, TdmRMA::atRepaired);
    // Held again: another clerk cannot change it meanwhile.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto other = Action(id, otherDb.get());
    EXPECT_EQ(MessageOf([&] { other->SetTechnician(QStringLiteral("Ani")); }), MSG_CANNOT_LOCKED.Text());
    other.reset();
    EXPECT_EQ(MessageOf([&] { back->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(Stock("A", MainWarehouse), C("20"));
    EXPECT_EQ(Stock("A", SecondWarehouse), C("0"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ACTIONTYPE, QUANTITY from ACTIONACTIVITY join RMACOMPONENTUSED "
                                                        "using (ACTIONACTIVITYID)")),
              QStringList{QStringLiteral("%1|3").arg(TdmRMA::atRepaired)});
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("ACT-8")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The server refuses the commit of a new claim, twice: nothing of it is stored, its series still
// proposes the next number, the module holds it as new with what the clerk entered, and the save
// after that stores it once. A stored claim changed and refused the same way keeps what is
// stored and stays held from other clerks; saved again, the change is stored once.
TEST_F(RMATest, AClaimWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    SavedClaim("A", "RMA-1");
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 47");
    const QStringList before = RowsOnFile(Company.Path(), nextNumber);
    ASSERT_EQ(before, QStringList{QStringLiteral("RMA-2")});
    auto c = Claim();
    c->SetCustomerID(Customer);
    c->SetRMADate(ClaimDay);
    c->SetItemNo(QStringLiteral("B"));
    c->SetProblemDesc(QStringLiteral("Retak"));
    c->SetRMANo(QStringLiteral("RMA-2"));
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        testsupport::MarkCommitRefused(*Db, *c->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { c->SaveData(true); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from RMA")), 1);
        EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), before);
        EXPECT_EQ(c->State(), TdmCustomerClaim::TState::Insert);
        EXPECT_EQ(c->Claim().RMANo, QStringLiteral("RMA-2"));
        EXPECT_EQ(c->Claim().ItemNo, QStringLiteral("B"));
    }
    EXPECT_EQ(MessageOf([&] { c->SaveData(true); }), QStringLiteral("<no error>"));
    const int id = c->Claim().RMAID;
    EXPECT_EQ(c->State(), TdmCustomerClaim::TState::Browse);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select RMANO, ITEMNO, PROBLEMDESC from RMA where RMAID = %1").arg(id)),
              QStringList{QStringLiteral("RMA-2|B|Retak")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMA")), 2);
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("RMA-3")});
    c.reset();

    auto changed = Claim(id);
    changed->SetProblemDesc(QStringLiteral("Retak dan bocor"));
    testsupport::MarkCommitRefused(*Db, *changed->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { changed->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROBLEMDESC from RMA where RMAID = %1").arg(id)),
              QStringList{QStringLiteral("Retak")});
    EXPECT_EQ(changed->State(), TdmCustomerClaim::TState::Edit);
    EXPECT_EQ(changed->Claim().ProblemDesc, QStringLiteral("Retak dan bocor"));
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto other = Claim(id, otherDb.get());
    EXPECT_EQ(MessageOf([&] { other->SetDescription(QStringLiteral("x")); }), MSG_CANNOT_LOCKED.Text());
    other.reset();
    EXPECT_EQ(MessageOf([&] { changed->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROBLEMDESC from RMA where RMAID = %1").arg(id)),
              QStringList{QStringLiteral("Retak dan bocor")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMA")), 2);
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("RMA-3")});
}

// Two clerks take in claims at the same moment, each on an attachment of its own, both offered
// the same number: the second saves while the first has written its next number and not yet
// committed. The second's claim moves on to the next free number (the clerk is told), and the
// series proposes the one after the last.
TEST_F(RMATest, TwoClerksSavingClaimsAtTheSameMomentNeverShareANumber)
{
    SavedClaim("A", "RMA-1");
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 47");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Claim();
    auto second = Claim(-1, otherDb.get());
    for (auto* c : {first.get(), second.get()}) {
        c->SetCustomerID(Customer);
        c->SetRMADate(ClaimDay);
        c->SetItemNo(QStringLiteral("B"));
        c->SetRMANo(QStringLiteral("RMA-2"));
    }
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveData(true); }, [&] { return MessageOf([&] { second->SaveData(true); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    ASSERT_EQ(dialogs.Messages().size(), 1) << "the clerk is told of the next free number";
    EXPECT_EQ(second->State(), TdmCustomerClaim::TState::Browse);
    EXPECT_EQ(second->Claim().RMANo, QStringLiteral("RMA-3"));
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select RMANO from RMA order by RMANO")),
              (QStringList{QStringLiteral("RMA-1"), QStringLiteral("RMA-2"), QStringLiteral("RMA-3")}));
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("RMA-4")});
}

// A new replacing action whose save fails half-way (its typed number is another action's,
// refused as it is written, after its adjustments were made): nothing of it stays, nor do the
// adjustments' numbers; given a free number it is stored with the adjustments under the first
// numbers of their series.
TEST_F(RMATest, AnActionFailingHalfWayLeavesTheAdjustmentsSeriesAsItWas)
{
    const int claim = SavedClaim("A");
    {
        auto first = Action();
        first->SetRMAID(claim);
        first->SetActionType(TdmRMA::atRepaired);
        first->SetTechnician(QStringLiteral("Ani"));
        first->SetActivityNo(QStringLiteral("ACT-5"));
        ASSERT_EQ(MessageOf([&] { first->SaveData(true); }), QStringLiteral("<no error>"));
    }
    const QString adjustmentNext = QStringLiteral("select coalesce(max(NextNumber), '') from NextInvoiceNumber where ModuleID = 23");
    const QStringList before = RowsOnFile(Company.Path(), adjustmentNext);
    const int claim2 = SavedClaim("A", "RMA-2");
    auto a = ReplacingAction(claim2);
    a->SetActivityNo(QStringLiteral("ACT-5"));
    EXPECT_NE(MessageOf([&] { a->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMADJ")), 0);
    EXPECT_EQ(RowsOnFile(Company.Path(), adjustmentNext), before);
    a->SetActivityNo(QStringLiteral("ACT-6"));
    EXPECT_EQ(MessageOf([&] { a->SaveData(true); }), QStringLiteral("<no error>"));
    const QString first = before.value(0).isEmpty() ? QStringLiteral("1000") : before.value(0);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ADJNO from ITEMADJ order by ITEMADJID")),
              (QStringList{first, NextDocumentNumber(first)}));
}

// Two clerks take in claims, both offered the next number of the series. The other clerk's
// claim is stored first under it: this clerk's claim, saved with the number shown, moves on to
// the next free number, is shown under it, and the series proposes the one after. A number the
// clerk typed that is taken stays refused.
TEST_F(RMATest, AClaimWhoseProposedNumberAnotherClerkTookTakesTheNextFreeNumber)
{
    SavedClaim("A", "RMA-1");
    Exec(QStringLiteral("insert into RMA (RMAID, RMANO, CUSTOMERID, RMADATE, ITEMNO) select 9000, 'RMA-3', CUSTOMERID, "
                        "RMADATE, ITEMNO from RMA where RMANO = 'RMA-1'"));
    Commit();
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 47");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto mine = Claim();
    QString shown = mine->OpenedNumber();
    mine->OnSetRMANo = [&](const QString& number) { shown = number; };
    mine->OnGetRMANo = [&] { return shown; };
    ASSERT_EQ(shown, QStringLiteral("RMA-2"));
    AnotherClerksClaimStoredFirst(*mine, otherDb.get());
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageOf([&] { mine->SaveData(true); }), QStringLiteral("<no error>"));
    ASSERT_EQ(dialogs.Messages().size(), 1) << "the clerk is told of the new number";
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("RMA-4"))) << dialogs.Messages()[0].toStdString();
    EXPECT_EQ(shown, QStringLiteral("RMA-4")) << "RMA-3 was taken as well";
    EXPECT_EQ(mine->Claim().RMANo, QStringLiteral("RMA-4"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select RMANO from RMA order by RMANO")),
              (QStringList{QStringLiteral("RMA-1"), QStringLiteral("RMA-2"), QStringLiteral("RMA-3"), QStringLiteral("RMA-4")}));
    EXPECT_EQ(RowsOnFile(Company.Path(), nextNumber), QStringList{QStringLiteral("RMA-5")});
    mine.reset();

    auto typed = Claim();
    typed->SetCustomerID(Customer);
    typed->SetRMADate(ClaimDay);
    typed->SetItemNo(QStringLiteral("B"));
    typed->SetRMANo(QStringLiteral("RMA-1"));
    EXPECT_EQ(MessageOf([&] { typed->SaveData(true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" 'RMA-1'")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMA")), 4);
}

// The same in the claim window (the number box can take the focus): the clerk is asked whether
// the claim moves on to the next free number. A refusal stops the save silently with the
// number box focused and nothing stored; saved again and agreed, it is stored under it.
TEST_F(RMATest, AClerkInTheWindowMayRefuseTheNextFreeNumber)
{
    SavedClaim("A", "RMA-1");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto mine = Claim();
    QString shown = mine->OpenedNumber();
    int focused = 0;
    mine->OnSetRMANo = [&](const QString& number) { shown = number; };
    mine->OnGetRMANo = [&] { return shown; };
    mine->OnFocusClaimNo = [&] { ++focused; };
    AnotherClerksClaimStoredFirst(*mine, otherDb.get());
    const QString rows = QStringLiteral("select RMANO from RMA order by RMANO");
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    EXPECT_THROW(mine->SaveData(true), EAbort);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("RMA-3"))) << dialogs.Messages()[0].toStdString();
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(mine->State(), TdmCustomerClaim::TState::Insert);
    EXPECT_EQ(RowsOnFile(Company.Path(), rows), (QStringList{QStringLiteral("RMA-1"), QStringLiteral("RMA-2")}));
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageOf([&] { mine->SaveData(true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(mine->Claim().RMANo, QStringLiteral("RMA-3"));
    EXPECT_EQ(shown, QStringLiteral("RMA-3"));
    EXPECT_EQ(RowsOnFile(Company.Path(), rows),
              (QStringList{QStringLiteral("RMA-1"), QStringLiteral("RMA-2"), QStringLiteral("RMA-3")}));
}
