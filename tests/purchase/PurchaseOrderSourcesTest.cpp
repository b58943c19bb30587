// Lines of purchase orders and requisitions from other sources: a contractor project's material
// budget and its jobs (never beyond the budget left, but for a clerk allowed to go over it who
// says so), the project's sub-contract item only for its jobs given to vendors, memorized orders
// and requisitions, and the vendor a window's new document starts with.

#include "PurchaseOrderFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "purchase/APChequeDM.h"
#include "purchase/PurchaseDocumentText.h"
#include "purchase/PurchaseVendorMemory.h"
#include "settings/Registry.h"

using namespace ProjectResourceString;
using namespace purchasetest;

namespace {

class PurchaseSourcesTest : public PurchaseOrderTest {
protected:
    void SetUp() override
    {
        PurchaseOrderTest::SetUp();
        AddContractorProject();
    }

    void AllowOverBudget(bool allow)
    {
        Exec(QStringLiteral("update USERS set QTYUSEDOVER = %1 where USERID = 1").arg(allow ? 1 : 0));
        Commit();
    }

    // A question the module asks: noted, and answered.
    struct Asked {
        QStringList Texts;
        TModalResult Answer = mrYes;
        std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> Callback()
        {
            return [this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
                Texts << text;
                return Answer;
            };
        }
    };
};

// The remember-vendor switch of this workstation, on for one test.
class RememberVendor {
public:
    explicit RememberVendor(bool on) { Write(on); }
    ~RememberVendor() { Write(false); }

private:
    static void Write(bool on)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Vendor"), on);
    }
};

} // namespace

// Budget items and jobs become lines of what the budget has left; what nothing is left of is
// added only for a clerk allowed to go over the budget who says so, once for the whole batch.
TEST_F(PurchaseSourcesTest, ProjectBudgetItemsAndJobsBecomeLinesWithinTheBudgetLeft)
{
    auto first = Order(-1);
    first->AddBudgetItemLines({QStringLiteral("6;1"), QStringLiteral("6;2")});
    ASSERT_EQ(first->LineCount(), 2);
    EXPECT_EQ(first->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(first->Line(0).Quantity, C("10"));
    EXPECT_EQ(first->Line(0).ProjectID, 6);
    EXPECT_EQ(first->Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(first->Line(1).Quantity, C("5"));
    // A job's materials raise the line of the same item and project: the budget has 0 left of A.
    first->AddProjectJobLines({QStringLiteral("100")});
    EXPECT_EQ(first->LineCount(), 2);
    EXPECT_EQ(first->Line(0).Quantity, C("10"));
    // The sub-contract job gives the sub-contract item, with the job and the budget's description.
    first->AddProjectJobLines({QStringLiteral("101")});
    ASSERT_EQ(first->LineCount(), 3);
    EXPECT_EQ(first->Line(2).ItemNo, QStringLiteral("K"));
    EXPECT_EQ(first->Line(2).JobID, 101);
    EXPECT_EQ(first->Line(2).JobDescription, QStringLiteral("Atap borongan"));
    EXPECT_EQ(first->Line(2).Quantity, C("2"));
    first->SetLinePrice(0, C("1000"));
    first->SaveAndCommit();
    const int id = first->Header().POID;
    EXPECT_EQ(Read(QStringLiteral("select JOBID from PODET where POID = %1 and ITEMNO = 'K'").arg(id)), C("101"));
    first.reset();

    // Nothing is left: a clerk who may not go over the budget gets nothing, without a word.
    auto second = Order(-1);
    Asked asked;
    second->OnSetMsgDialog = asked.Callback();
    second->AddBudgetItemLines({QStringLiteral("6;1"), QStringLiteral("6;2")});
    EXPECT_EQ(second->LineCount(), 0);
    EXPECT_TRUE(asked.Texts.isEmpty());
    // One who may is asked once for the batch; No adds nothing, Yes adds the whole requests.
    AllowOverBudget(true);
    asked.Answer = mrNo;
    second->AddBudgetItemLines({QStringLiteral("6;1"), QStringLiteral("6;2")});
    EXPECT_EQ(asked.Texts, QStringList{PurchaseDocumentText::BUDGET_ADD_ANYWAY.Text()});
    EXPECT_EQ(second->LineCount(), 0);
    asked.Answer = mrYes;
    second->AddBudgetItemLines({QStringLiteral("6;1"), QStringLiteral("6;2")});
    EXPECT_EQ(asked.Texts.size(), 2);
    ASSERT_EQ(second->LineCount(), 2);
    EXPECT_EQ(second->Line(0).Quantity, C("10"));
    // Saving it goes over the budget: asked again; No keeps it unsaved.
    asked.Answer = mrNo;
    EXPECT_THROW(second->SaveOrder(), EAbort);   // a silent abort
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 1);
    EXPECT_TRUE(asked.Texts.last().startsWith(Format(PurchaseDocumentText::BUDGET_NOTHING_LEFT.Text(),
                                                     {QStringLiteral("A"), QStringLiteral("P-6")})));
    second->Cancel();
}

// The budget is measured when the document is saved, against what the documents of its kind
// took: more than is left is refused, with what was left; a stored line raised to the whole
// budget passes, its own quantity counting back in; a requisition counts requisitions only.
TEST_F(PurchaseSourcesTest, ALineBeyondTheProjectsBudgetIsRefusedAtTheSave)
{
    auto stored = NewOrder({{"A", "4", "1000"}});
    stored->SetLineProjectID(0, 6);
    stored->SaveAndCommit();
    const int id = stored->Header().POID;
    stored.reset();
    auto more = NewOrder({{"A", "7", "1000"}});
    more->SetLineProjectID(0, 6);
    EXPECT_EQ(MessageOf([&] { more->SaveOrder(); }),
              Format(PurchaseDocumentText::BUDGET_EXCEEDED.Text(), {QStringLiteral("A"), QStringLiteral("P-6"),
                                                                    QStringLiteral("6 PCS")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 1);
    more->SetLineQuantity(0, C("6"));
    more->SaveAndCommit();
    more.reset();
    auto again = Order(id);
    again->SetLineQuantity(0, C("4.0001"));
    EXPECT_NE(MessageOf([&] { again->SaveOrder(); }), QStringLiteral("<no error>"));
    again->Cancel();
    // Orders took the whole budget; a requisition still asks for its own.
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("10"));
    req->SetLineProjectID(0, 6);
    req->SaveAndCommit();
    auto reqMore = Requisition();
    reqMore->AppendLine(QStringLiteral("A"));
    reqMore->SetLineProjectID(0, 6);
    EXPECT_EQ(MessageOf([&] { reqMore->SaveData(); }),
              Format(PurchaseDocumentText::BUDGET_NOTHING_LEFT.Text(), {QStringLiteral("A"), QStringLiteral("P-6")}));
    // A clerk allowed over the budget is asked and goes on.
    AllowOverBudget(true);
    Asked asked;
    reqMore->OnMessageUser = asked.Callback();
    reqMore->SaveAndCommit();
    EXPECT_EQ(asked.Texts.size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), 2);
}

// The project's sub-contract item is ordered, asked for or bought only for the project's jobs
// given to vendors.
TEST_F(PurchaseSourcesTest, TheSubContractItemComesOnlyFromTheProjectsJob)
{
    const QString refused = PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text();
    auto order = NewOrder({{"K", "1", "500"}});
    order->SetLineProjectID(0, 6);
    EXPECT_EQ(MessageOf([&] { order->SaveOrder(); }), refused);
    order->SetLineJobID(0, 101);
    EXPECT_EQ(MessageOf([&] { order->SetLineJobID(0, 100); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Job")}));   // not given to a vendor
    order->SaveAndCommit();
    // Another project for the line takes its job away.
    auto req = Requisition();
    req->AppendLine(QStringLiteral("K"));
    req->SetLineProjectID(0, 6);
    EXPECT_EQ(MessageOf([&] { req->SaveData(); }), refused);
    req->AddLinesFromJobs({QStringLiteral("101")});
    ASSERT_EQ(req->LineCount(), 2);
    req->DeleteLine(0);
    EXPECT_EQ(req->Line(0).JobID, 101);
    req->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select JOBID from REQUISITIONDET where ITEMNO = 'K'")), C("101"));
    auto bill = Invoice({{"K", "1", "500"}});
    bill->SetLineProjectID(0, 6);
    EXPECT_EQ(MessageOf([&] { bill->SaveInvoice(); }), refused);
    // The order's line drawn from the requisition keeps the job, and its bill posts to the
    // project's work in process.
    auto fromReq = Order(-1);
    fromReq->ImportRequisitionLines({req->Header().ReqNo});
    ASSERT_EQ(fromReq->LineCount(), 1);
    EXPECT_EQ(fromReq->Line(0).JobID, 101);
    bill->Cancel();
    auto billed = Module();
    billed->GetFromPOs({order->Header().PONo});
    ASSERT_EQ(billed->LineCount(), 1);
    EXPECT_EQ(billed->Line(0).JobID, 101);
    billed->SaveAndCommit();
    EXPECT_EQ(JournalAmount(billed->Header().GLHistID, Accounts::GoodsInTransit), C("500"));
}

// A memorized order fills only what the new order has not set, and always adds its lines; a
// memorized requisition adds its lines, needed from today and not ordered.
TEST_F(PurchaseSourcesTest, MemorizedOrdersAndRequisitionsFillNewOnes)
{
    auto kept = NewOrder({{"A", "3", "1000"}, {"B", "2", "700"}});
    kept->SetDescription(QStringLiteral("Semen bulanan"));
    kept->SetShipTo(0, QStringLiteral("Gudang Timur"));
    kept->SaveAndCommit();
    kept->Memorize(QStringLiteral("MPO-1"), QStringLiteral("Bulanan"), false);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MEMORIZEDETAIL where TRANSTYPE = 110")), 1);
    EXPECT_EQ(MessageOf([&] { kept->Memorize(QStringLiteral("MPO-1"), QString(), false); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" 'MPO-1'")}));
    kept.reset();

    auto fresh = Order(-1, 0);
    fresh->UseMemorizedTransactions({QStringLiteral("MPO-1")});
    EXPECT_EQ(fresh->Header().VendorID, Vendor);
    EXPECT_EQ(fresh->Header().Description, QStringLiteral("Semen bulanan"));
    EXPECT_EQ(fresh->Header().ShipTo[0], QStringLiteral("Gudang Timur"));
    ASSERT_EQ(fresh->LineCount(), 2);
    EXPECT_EQ(fresh->Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(fresh->Line(1).Quantity, C("2"));
    EXPECT_EQ(fresh->Line(1).UnitPrice, C("700"));
    EXPECT_EQ(fresh->Header().POAmount, C("4840"));   // 4,400 and 10 % tax
    // Its own description stays; the lines come once more.
    fresh->SetDescription(QStringLiteral("Tambahan"));
    fresh->UseMemorizedTransactions({QStringLiteral("MPO-1")});
    EXPECT_EQ(fresh->Header().Description, QStringLiteral("Tambahan"));
    EXPECT_EQ(fresh->LineCount(), 4);
    // A number that names no memorized order adds nothing.
    EXPECT_NE(MessageOf([&] { fresh->UseMemorizedTransactions({QStringLiteral("NONE")}); }), QStringLiteral("<no error>"));
    EXPECT_EQ(fresh->LineCount(), 4);
    fresh->SaveAndCommit();

    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->SetLineQuantity(0, C("5"));
    req->AppendLine(QString(), QStringLiteral("Kertas gambar"));
    req->SetLineNotes(1, QStringLiteral("ukuran A1"));
    req->SetDescription(QStringLiteral("Kantor proyek"));
    req->SaveAndCommit();
    req->Memorize(QStringLiteral("MRQ-1"), QString(), true);
    Commit();
    req.reset();
    auto copy = Requisition();
    copy->CopyFromMemorized({QStringLiteral("MRQ-1")});
    EXPECT_EQ(copy->Header().Description, QStringLiteral("Kantor proyek"));
    ASSERT_EQ(copy->LineCount(), 2);
    EXPECT_EQ(copy->Line(0).Quantity, C("5"));
    EXPECT_EQ(copy->Line(1).ItemNo, QString());
    EXPECT_EQ(copy->Line(1).Description, QStringLiteral("Kertas gambar"));
    EXPECT_EQ(copy->Line(1).Notes, QStringLiteral("ukuran A1"));
    EXPECT_EQ(copy->Line(1).QtyOrdered, Currency());
    // An order's memorized transaction is no requisition.
    EXPECT_NE(MessageOf([&] { copy->CopyFromMemorized({QStringLiteral("MPO-1")}); }), QStringLiteral("<no error>"));
    EXPECT_EQ(copy->LineCount(), 2);
    copy->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITIONDET")), 4);
}

// With the workstation remembering vendors a window's new order, purchase invoice, receipt of
// goods and vendor payment start with the vendor of the last new one of the kind; a module
// driven without a window, or with the switch off, starts without.
TEST_F(PurchaseSourcesTest, AWindowsNewDocumentStartsWithTheLastVendorOfItsKind)
{
    auto order = NewOrder({{"A", "1", "100"}}, DollarVendor);
    order->SetRate(C("15000"));
    order->SaveAndCommit();
    order.reset();
    const int invoiceID = SavedInvoice("A", "1", "100");

    const auto window = [](auto& dm) { dm.OnSetCaptionForm = [](const QString&) {}; };
    {
        const RememberVendor on(false);
        TdmPurchaseOrder o(nullptr, Clerk, nullptr, Db.get());
        window(o);
        o.ConnectDatabase();
        o.OpenOrder(-1);
        EXPECT_EQ(o.Header().VendorID, 0);
    }
    const RememberVendor on(true);
    TdmPurchaseOrder o(nullptr, Clerk, nullptr, Db.get());
    window(o);
    int ratesAsked = 0;
    o.OnGetRate = [&ratesAsked](const QString&) { ++ratesAsked; };
    o.ConnectDatabase();
    o.OpenOrder(-1);
    EXPECT_EQ(o.Header().VendorID, DollarVendor);
    EXPECT_FALSE(o.IsModified());
    // The remembered vendor's rate is not asked for; a vendor the clerk chooses has his asked.
    EXPECT_EQ(ratesAsked, 0);
    o.SetVendorID(Vendor);
    o.SetVendorID(DollarVendor);
    EXPECT_EQ(ratesAsked, 1);
    TdmPurchaseOrder program(nullptr, Clerk, nullptr, Db.get());
    program.ConnectDatabase();
    program.OpenOrder(-1);
    EXPECT_EQ(program.Header().VendorID, 0);

    TdmAPInvoice pi(nullptr, false, Clerk, nullptr, Db.get());
    window(pi);
    pi.ConnectDatabase();
    pi.OpenInvoice(-1);
    EXPECT_EQ(pi.Header().VendorID, Vendor);
    TdmAPInvoice ri(nullptr, true, Clerk, nullptr, Db.get());
    window(ri);
    ri.ConnectDatabase();
    ri.OpenInvoice(-1);
    EXPECT_EQ(ri.Header().VendorID, 0);   // no receipt of goods yet

    auto pay = Payment();
    pay->TogglePayment(invoiceID);
    pay->SaveAndCommit();
    pay.reset();
    TdmAPCheque next(nullptr, Db.get(), nullptr, -1, Clerk);
    window(next);
    next.ConnectDatabase();
    EXPECT_EQ(next.Header().VendorID, Vendor);
    // A vendor suspended since is not taken.
    Exec(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(DollarVendor));
    Commit();
    o.OpenOrder(-1);
    EXPECT_EQ(o.Header().VendorID, 0);
}
