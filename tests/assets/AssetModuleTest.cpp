// The asset module's entry of a new asset and its save on the document session: the code the
// series proposes shown while the row holds its placeholder, two expenditure lines making the cost,
// the acquisition journal balanced; a commit refused before it goes through stores nothing and
// keeps what was typed, one save after the correction stores it once; two clerks at once: the lock
// message for one asset, never one code for two new ones; the field rules of the card.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "core/ActivityNumber.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <memory>

using namespace assettest;
using ledgertest::C;

namespace {

// A module together with what its events reported. It lives on the heap because the handlers keep
// a raw pointer to it, so its address has to stay the same while the module can still call them.
struct TCard {
    std::unique_ptr<TdmFixedAsset> M;
    QString ShownCode;
    QString Caption;
    int ConfirmedEdits = 0;
};

} // namespace

// Adds the asset types to the seeded company. Type 1 leads to fiscal type 1, while type 2 has no
// fiscal type.
class AssetModuleTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, "
                            "'Kelompok 1', 25, 4, 11)"));
        Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)"));
        Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (2, 'Bangunan')"));
        Commit();
    }
    // Opens a card as the form would. An asset ID of -1 starts a new asset in insert state, and
    // any other ID loads the stored one. Each call builds a module of its own, so two cards can
    // stand for two clerks.
    static std::unique_ptr<TCard> Card(TIBDatabase* db, int assetID)
    {
        auto c = std::make_unique<TCard>();
        c->M = std::make_unique<TdmFixedAsset>(nullptr, db, nullptr, 1, assetID, 0);
        TCard* p = c.get();
        c->M->RunIBEvent = false;
        // The handlers are set before AttachDatabase because loading already fires events. The
        // proposed code of a new asset, for one, would otherwise be missed.
        c->M->OnSetAssetCode = [p](QObject*, const QString& t) { p->ShownCode = t; };
        c->M->OnSetCaptionForm = [p](QObject*, const QString& t) { p->Caption = t; };
        // Stands for a clerk who answers yes. Leaving abandon false lets the edit go on, and the
        // counter shows whether the question was put at all.
        c->M->OnConfirmEdit = [p](QObject*, bool& abandon) {
            ++p->ConfirmedEdits;
            abandon = false;
        };
        c->M->AttachDatabase();
        return c;
    }
    // The value goes through the field, not through SQL, so the module's field rules run and a
    // refusal is thrown from here.
    static void Set(TDataSet* d, const char* name, const QVariant& v) { d->FieldByName(QLatin1String(name))->SetValue(Variant(v)); }
    // What a clerk types on a new card before its lines: type, description, dates, life and
    // method, accounts.
    static void Header(TdmFixedAsset& m, const char* name)
    {
        // The cost is not set, since it comes from the expenditure lines. With method 11 and 48
        // months the rate becomes 25.
        TDataSet* a = m.tblFixAsset();
        Set(a, "ASSETTYPE", 1);
        Set(a, "ASSETNAME", QString::fromLatin1(name));
        Set(a, "PURCHASEDATE", QVariant::fromValue(D(2024, 3, 1)));
        Set(a, "USAGEDATE", QVariant::fromValue(D(2024, 3, 1)));
        Set(a, "DEPMETHOD", 11);
        Set(a, "ESTIMATEDLIFE", 48);
        Set(a, "ASSETACC", QString::fromLatin1(Accounts::Asset));
        Set(a, "ACMDEPRACC", QString::fromLatin1(Accounts::AccumDepr));
        Set(a, "DEPREXPACC", QString::fromLatin1(Accounts::DeprExpense));
    }
    // Adds one expenditure line and returns the refusal text, or "<no error>". A refused line can
    // stay open in the dataset, so the caller cancels it before adding another. The first line
    // also posts the new asset itself, which is why errors about the asset can come out of here.
    static QString Line(TdmFixedAsset& m, const char* account, const char* amount)
    {
        return MessageOf([&] {
            TDataSet* l = m.tblFAsetDet();
            l->Append();
            Set(l, "GLACCOUNT", QString::fromLatin1(account));
            Set(l, "GLAMOUNT", QVariant::fromValue(C(amount)));
            l->Post();
        });
    }
    QStringList Assets() { return Rows(QStringLiteral("select ASSETCODE, ASSETNAME, ASSETCOST, ASSETFISTYPE from FIXASSET order by ASSETID")); }
    QStringList Acquisitions()
    {
        // Amounts run downwards, so the debit of the asset account comes first and the credits
        // follow from the smallest to the largest, as in 12000.5, -5000.5, -7000.
        return Rows(QStringLiteral("select FASSETID, GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'ACQ' "
                                   "order by FASSETID, BASEAMOUNT desc, GLACCOUNT"));
    }
};

// Follows one new asset from the proposed code to the stored journal, then tries a second card
// whose code was emptied.
TEST_F(AssetModuleTest, ANewAssetShowsItsCodeAndIsStoredWithItsAcquisitionJournal)
{
    // Fixes the next number of the series, so the code shown, the code stored and the number left
    // afterwards can all be predicted.
    Exec(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (8, 'AT-0007') matching (ModuleID)"));
    Commit();
    auto c = Card(Db.get(), -1);
    TdmFixedAsset& m = *c->M;
    ASSERT_EQ(m.tblFixAsset()->State(), TDataSetState::dsInsert);
    const int id = m.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    EXPECT_EQ(c->ShownCode, QStringLiteral("AT-0007"));
    // The row holds "$#" and the asset's ID until the save, so the proposed number is not yet
    // taken by a card that may be dropped.
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString(), QStringLiteral("$#%1").arg(id));
    Header(m, "Mobil boks");
    // The fiscal type comes from the asset type, the rate from the method and life.
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETFISTYPE"))->AsInteger(), 1);
    // 48 months are 4 years, and 100 / 4 gives 25.
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("DEPRECIATIONRATE"))->AsCurrency(), C("25"));
    // Cash and an other current liability make the cost; a foreign-currency bank is refused.
    EXPECT_EQ(Line(m, "1102", "10"), QStringLiteral("Expenditure Account must be Default Currency"));
    // Drops the refused line, so it neither blocks the next Append nor counts in the cost.
    m.tblFAsetDet()->Cancel();
    EXPECT_EQ(Line(m, "1101", "7000"), QStringLiteral("<no error>"));
    EXPECT_EQ(Line(m, "2201", "5000.5"), QStringLiteral("<no error>"));
    // The cost follows the lines at once, before any save: 7000 + 5000.5.
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCOST"))->AsCurrency(), C("12000.5"));
    EXPECT_EQ(MessageOf([&] { m.SaveAsset(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Assets(), QStringList{QStringLiteral("AT-0007:Mobil boks:12000.5:1")});
    EXPECT_EQ(Acquisitions(), (QStringList{QStringLiteral("%1:1801:12000.5").arg(id), QStringLiteral("%1:2201:-5000.5").arg(id),
                                           QStringLiteral("%1:1101:-7000").arg(id)}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    // The series moves on by one with the save, from AT-0007 to AT-0008.
    EXPECT_EQ(Rows(QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 8")), QStringList{QStringLiteral("AT-0008")});
    EXPECT_EQ(c->Caption, QStringLiteral("Fixed Asset Mobil boks"));
    // A clerk that empties the code box is told so.
    auto again = Card(Db.get(), -1);
    Header(*again->M, "Gudang");
    EXPECT_EQ(Line(*again->M, "1101", "100"), QStringLiteral("<no error>"));
    // The code is emptied in both places that hold it, the text typed on the card and the field of
    // the row.
    again->M->SetTypedCode(QString());
    again->M->tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->SetAsString(QString());
    EXPECT_EQ(MessageOf([&] { again->M->SaveAsset(); }), QStringLiteral("Asset Code has not been entered"));
}

// The first save fails at the last moment and the second succeeds on the same card, so any rest of
// the failed attempt would show up as a doubled row or a skipped number.
TEST_F(AssetModuleTest, ACommitRefusedStoresNothingKeepsWhatWasTypedAndTheNextSaveStoresItOnce)
{
    Exec(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (8, 'AT-0001') matching (ModuleID)"));
    Commit();
    auto c = Card(Db.get(), -1);
    TdmFixedAsset& m = *c->M;
    Header(m, "Mobil boks");
    ASSERT_EQ(Line(m, "1101", "7000"), QStringLiteral("<no error>"));
    ASSERT_EQ(Line(m, "2201", "5000"), QStringLiteral("<no error>"));
    // Kept for comparison after the failure, when the row has to show the placeholder again and
    // not the number it was about to get.
    const QString placeholder = m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString();
    bool refuse = true;
    // The hook runs just before the commit, when the save has done its writing, so the failure has
    // to undo all of it. It reads refuse by reference, so clearing the flag lets the next save
    // through without a new handler.
    m.OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("the server refused the commit"));
    };
    EXPECT_EQ(MessageOf([&] { m.SaveAsset(); }), QStringLiteral("the server refused the commit"));
    // Nothing stands for the others; the card is still the new asset as typed, lines and all.
    EXPECT_EQ(Assets(), QStringList());
    EXPECT_EQ(Acquisitions(), QStringList());
    // The number series is undone together with the asset, so the failed save uses up no code.
    EXPECT_EQ(Rows(QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 8")), QStringList{QStringLiteral("AT-0001")});
    // The state is dsEdit and not dsInsert because the first expenditure line had already posted
    // the new asset within the session.
    EXPECT_EQ(m.tblFixAsset()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString(), placeholder);
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETNAME"))->AsString(), QStringLiteral("Mobil boks"));
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCOST"))->AsCurrency(), C("12000"));
    EXPECT_EQ(m.tblFAsetDet()->RecordCount(), 2);
    EXPECT_EQ(c->ShownCode, QStringLiteral("AT-0001"));
    refuse = false;
    EXPECT_EQ(MessageOf([&] { m.SaveAsset(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Assets(), QStringList{QStringLiteral("AT-0001:Mobil boks:12000:1")});
    // One debit for the asset and one credit for each of the two expenditure lines.
    EXPECT_EQ(Acquisitions().size(), 3);
    // Two lines, not four: the retry doesn't write the lines of the first attempt again.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FASETDET")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows(QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 8")), QStringList{QStringLiteral("AT-0002")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// Uses two connections to one company file. The first half lets both clerks save a new asset under
// the same proposed code, and the second half lets both edit one stored asset.
TEST_F(AssetModuleTest, TwoClerksGetTheLockMessageAndNeverOneCodeForTwoAssets)
{
    Exec(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (8, 'AT-0001') matching (ModuleID)"));
    Commit();
    // Declared before the cards that use it, so it is destroyed after them and their modules never
    // outlive their connection.
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto first = Card(Db.get(), -1);
    auto second = Card(db2.get(), -1);
    // Both are offered the same code; both have entered their rows.
    EXPECT_EQ(first->ShownCode, QStringLiteral("AT-0001"));
    EXPECT_EQ(second->ShownCode, QStringLiteral("AT-0001"));
    Header(*first->M, "Mobil boks");
    Header(*second->M, "Truk");
    ASSERT_EQ(Line(*first->M, "1101", "100"), QStringLiteral("<no error>"));
    ASSERT_EQ(Line(*second->M, "1101", "200"), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { first->M->SaveAsset(); }), QStringLiteral("<no error>"));
    // The proposal AT-0001 is gone by now, and this save takes the next number without an error
    // instead of failing on a duplicate.
    EXPECT_EQ(MessageOf([&] { second->M->SaveAsset(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Assets(), (QStringList{QStringLiteral("AT-0001:Mobil boks:100:1"), QStringLiteral("AT-0002:Truk:200:1")}));
    // The card is told of the code it really got, in place of the one it first showed.
    EXPECT_EQ(second->ShownCode, QStringLiteral("AT-0002"));
    // One clerk edits the first asset; the other is told it is held.
    const int id = first->M->tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    auto a = Card(Db.get(), id);
    auto b = Card(db2.get(), id);
    // Starting the edit is what takes the hold on the asset. It lasts until the save further down.
    a->M->tblFixAsset()->Edit();
    EXPECT_EQ(a->ConfirmedEdits, 1);
    // This note is the mark by which the other card later proves that it has read the asset
    // afresh.
    a->M->tblFixAsset()->FieldByName(QStringLiteral("NOTES"))->SetAsString(QStringLiteral("di gudang"));
    EXPECT_EQ(MessageOf([&] { b->M->tblFixAsset()->Edit(); }), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    // A refused edit leaves the dataset browsing, so nothing can be typed into it.
    EXPECT_EQ(b->M->tblFixAsset()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(MessageOf([&] { a->M->SaveAsset(); }), QStringLiteral("<no error>"));
    // Saved, the asset is free again: the other clerk's first key shows it as the first one left
    // it (his card read it before), and he edits that.
    EXPECT_EQ(MessageOf([&] { b->M->tblFixAsset()->Edit(); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(b->M->tblFixAsset()->FieldByName(QStringLiteral("NOTES"))->AsString(), QStringLiteral("di gudang"));
    // The aborted attempt refreshed the card, so the second one finds current data and goes
    // through.
    EXPECT_EQ(MessageOf([&] { b->M->tblFixAsset()->Edit(); }), QStringLiteral("<no error>"));
    b->M->tblFixAsset()->Cancel();
}

// Three tables of rules: single fields checked as they are set, the life against the method, and
// the rate worked out from both.
TEST_F(AssetModuleTest, TheFieldRulesOfTheCard)
{
    // A null error means that some refusal is expected, whatever its text.
    struct Case {
        const char* name;
        const char* field;
        QVariant value;
        const char* error;
    };
    // The limits are tested on both sides. 1200 months are exactly 100 years and pass, while 1201
    // fail. A salvage value equal to the cost of 1200 passes, and one ten-thousandth more fails.
    const Case cases[] = {
        {"a negative life", "ESTIMATEDLIFE", -1, "Estimated Life Invalid"},
        {"a hundred years", "ESTIMATEDLIFE", 1200, "<no error>"},
        {"a hundred years and a month", "ESTIMATEDLIFE", 1201, "Estimated Life may not be more than 100 years"},
        {"nine thousand years", "ESTIMATEDLIFE", 9999 * 12, "Estimated Life may not be more than 100 years"},
        {"a negative salvage value", "RESIDU", QVariant::fromValue(C("-1")), "Salvage Value Invalid"},
        {"salvage value equal to the cost", "RESIDU", QVariant::fromValue(C("1200")), "<no error>"},
        {"salvage value above the cost", "RESIDU", QVariant::fromValue(C("1200.0001")),
         "Field Salvage Value must be less than Field Book Value"},
        {"no units", "QUANTITY", QVariant::fromValue(C("0")), "Quantity must be bigger than zero"},
        {"a single quote in the description", "ASSETNAME", QStringLiteral("Truk 'A'"), nullptr},
    };
    // The cost of 1200 is the bound for the salvage cases below.
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh card for each case keeps a refused value or an open edit from reaching the next
        // one.
        auto c = Card(Db.get(), 1);
        c->M->tblFixAsset()->Edit();
        // The rule answers at the assignment itself, so no post is needed to see the message.
        const QString error = MessageOf([&] { Set(c->M->tblFixAsset(), k.field, k.value); });
        if (k.error)
            EXPECT_EQ(error, QString::fromLatin1(k.error));
        else
            EXPECT_NE(error, QStringLiteral("<no error>"));
        c->M->tblFixAsset()->Cancel();
    }
    // The life against the method, at the save.
    struct Life {
        int method;
        int months;
        const char* error;
    };
    // Methods 11 and 12 need at least 12 months, so 11 fail and 12 pass under method 11. Method 13
    // needs more than 24, so exactly 24 fail. Method 10 accepts a single month.
    const Life lives[] = {
        {11, 11, "Estimated Life must be greater than or same as 1 Year(s)"},
        {12, 11, "Estimated Life must be greater than or same as 1 Year(s)"},
        {13, 24, "Estimated Life must be greater than 2 Year(s)"},
        {10, 1, "<no error>"},
        {11, 12, "<no error>"},
    };
    for (const Life& l : lives) {
        SCOPED_TRACE(l.months);
        auto c = Card(Db.get(), -1);
        Header(*c->M, "Gudang");
        Set(c->M->tblFixAsset(), "DEPMETHOD", l.method);
        Set(c->M->tblFixAsset(), "ESTIMATEDLIFE", l.months);
        // The refusal comes out of the first line, because adding it posts the asset and so checks
        // the life against the method.
        EXPECT_EQ(Line(*c->M, "1101", "100"), QString::fromLatin1(l.error));
    }
    // The rate from method and life.
    auto c = Card(Db.get(), -1);
    // Method 11 gives 100 divided by the years, so 60 months make 20 and 36 make 33.3333. Method
    // 13 gives twice that, 40 for 60 months. Methods 12 and 10 carry no rate and show 0. The rate
    // is read only after both fields are set, since in between it belongs to the previous row's
    // life.
    for (const auto& [method, months, rate] : {std::tuple{11, 60, "20"}, {13, 60, "40"}, {12, 60, "0"}, {10, 60, "0"}, {11, 36, "33.3333"}}) {
        Set(c->M->tblFixAsset(), "DEPMETHOD", method);
        Set(c->M->tblFixAsset(), "ESTIMATEDLIFE", months);
        EXPECT_EQ(c->M->tblFixAsset()->FieldByName(QStringLiteral("DEPRECIATIONRATE"))->AsCurrency(), C(rate)) << method << " " << months;
    }
}

// Three assets that differ in method, type, dates and disposal are listed under one filter after
// another.
TEST_F(AssetModuleTest, TheListShowsTheAssetsItsFilterLetThrough)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
    AddAsset({2, "FA-2", 13, "900", "0", 36, D(2024, 6, 10)});
    AddAsset({3, "FA-3", 11, "500", "0", 24, D(2023, 2, 1)});
    // FA-3 becomes the only disposed asset and FA-2, below, the only intangible one and the only
    // one of type 2, so each filter picks out a known set.
    Exec(QStringLiteral("update FIXASSET set DISPOSED = 1 where ASSETID = 3"));
    Exec(QStringLiteral("update FIXASSET set ASSETTYPE = 2, INTANGIBLE = 1 where ASSETID = 2"));
    Commit();
    // The last argument is 1 here, where a card passes 0, and the module serves as the list.
    TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, -1, 1);
    m.RunIBEvent = false;
    // Collects each report of whether the list is unfiltered, since one reopening may report more
    // than once.
    QList<bool> whole;
    m.OnSetCaptionFiltered = [&](QObject*, bool w) { whole << w; };
    m.AttachDatabase();
    // Reopens the list under the current filter and joins the codes in the order shown. An empty
    // list gives an empty string.
    const auto codes = [&] {
        m.ReopenAssets();
        QStringList c;
        for (m.tblFixAsset()->First(); !m.tblFixAsset()->Eof(); m.tblFixAsset()->Next())
            c << m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString();
        return c.join(QLatin1Char(','));
    };
    // set changes the defaults only where the case needs it, and whole is the flag expected from
    // the caption event.
    struct Case {
        const char* name;
        std::function<void(TAssetFilter&)> set;
        const char* shown;
        bool whole;
    };
    // whole is true only when active and disposed assets are shown and nothing else narrows the
    // list. The method filter has numbers of its own: 4 finds FA-2, which is stored with method
    // 13.
    const Case cases[] = {
        {"the defaults: active only", [](TAssetFilter&) {}, "FA-1,FA-2", false},
        {"active and disposed", [](TAssetFilter& f) { f.ShowDisposed = true; }, "FA-1,FA-2,FA-3", true},
        {"disposed only", [](TAssetFilter& f) { f.ShowActive = false; f.ShowDisposed = true; }, "FA-3", false},
        {"neither", [](TAssetFilter& f) { f.ShowActive = false; }, "", false},
        {"declining method", [](TAssetFilter& f) { f.DeprMethod = 4; }, "FA-2", false},
        {"type 2", [](TAssetFilter& f) { f.AssetType = 2; }, "FA-2", false},
        {"not intangible", [](TAssetFilter& f) { f.Intangible = 0; }, "FA-1", false},
        {"used in June 2024, bounds included",
         [](TAssetFilter& f) {
             f.UsageRange = true;
             // The range starts on the very day FA-2 was first used, so a lower bound that left
             // out its own day would lose it.
             f.UsageFrom = D(2024, 6, 10);
             f.UsageTo = D(2024, 6, 30);
         },
         "FA-2", false},
        {"acquired in 2023, disposed too",
         [](TAssetFilter& f) {
             // FA-3 is disposed, so the range alone would not show it. The date range also keeps
             // whole false although both states are shown.
             f.ShowDisposed = true;
             f.AcquisitionRange = true;
             f.AcquisitionFrom = D(2023, 1, 1);
             f.AcquisitionTo = D(2023, 12, 31);
         },
         "FA-3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the filter back to its defaults, so no case inherits a setting from the one
        // before.
        m.ResetFilter();
        c.set(m.Filter);
        // Emptied before the reopening, so the last flag read below comes from this case.
        whole.clear();
        EXPECT_EQ(codes(), QString::fromLatin1(c.shown));
        // Stops here if no event came, because last() must not be called on an empty list.
        ASSERT_FALSE(whole.isEmpty());
        EXPECT_EQ(whole.last(), c.whole);
    }
}

// A company divided at June 2024 refuses changes to an asset of January and accepts a new one
// dated 1 July, the first day after the period.
TEST_F(AssetModuleTest, TheDividingPeriodOfAnAccountantsCopyKeepsTheAssetsDatedInIt)
{
    AddAsset({50, "FA-50", 11, "4800", "0", 48, D(2024, 1, 5)});
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = 6, DIVIDEDYEAR = 2024"));
    Commit();
    // The expected text is taken from the period check itself, so the test compares the module
    // with that rule and not with a copied message.
    const QString closed = MessageOf([&] { CheckTransactionPeriod(Q(), QStringLiteral("Acquisition Date"), nullptr, D(2024, 1, 5), true); });
    // Without a real refusal here, the comparisons below would be satisfied by "<no error>" and
    // prove nothing.
    ASSERT_NE(closed, QStringLiteral("<no error>"));
    // The stored asset is neither edited nor deleted.
    {
        auto c = Card(Db.get(), 50);
        EXPECT_EQ(MessageOf([&] { c->M->tblFixAsset()->Edit(); }), closed);
        // The period is checked before the clerk is asked, so no confirmation is put for an edit
        // that can't happen.
        EXPECT_EQ(c->ConfirmedEdits, 0);
        EXPECT_EQ(MessageOf([&] { c->M->DeleteAsset(false); }), closed);
    }
    EXPECT_EQ(Rows(QStringLiteral("select ASSETNAME from FIXASSET")), QStringList{QStringLiteral("Truck")});
    // A new one dated in it is refused as soon as it is posted (its first line); dated after
    // it, it is stored.
    auto c = Card(Db.get(), -1);
    TdmFixedAsset& m = *c->M;
    Header(m, "Mobil boks");
    EXPECT_EQ(Line(m, "1101", "7000"), closed);
    // The refused line may still be open. It is dropped before the dates change, so the next line
    // starts from a clean state.
    if (m.tblFAsetDet()->State() != TDataSetState::dsBrowse)
        m.tblFAsetDet()->Cancel();
    // The usage date moves first, so the purchase date is not later than it at any step.
    Set(m.tblFixAsset(), "USAGEDATE", QVariant::fromValue(D(2024, 7, 1)));
    Set(m.tblFixAsset(), "PURCHASEDATE", QVariant::fromValue(D(2024, 7, 1)));
    ASSERT_EQ(Line(m, "1101", "7000"), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { m.SaveAsset(); }), QStringLiteral("<no error>"));
    // The untouched FA-50 and the new asset.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FIXASSET")), QStringList{QStringLiteral("2")});
}

// Each asset but 4 and 5 has one reason against its deletion, so every message is tied to a single
// cause.
TEST_F(AssetModuleTest, AnAssetIsDeletedOnlyWithoutHistoryAndTheClerkIsToldWhy)
{
    // 1 was depreciated, 2 was given in exchange for 4, 3 has a recorded change, 5 has nothing.
    AddDepreciatedAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)}, "50", D(2024, 6, 30));
    AddAsset({2, "FA-2", 11, "800", "0", 24, D(2024, 1, 5)});
    AddAsset({3, "FA-3", 11, "900", "0", 24, D(2024, 1, 5)});
    AddAsset({4, "FA-4", 11, "700", "0", 24, D(2024, 1, 5)});
    AddAsset({5, "FA-5", 11, "600", "0", 24, D(2024, 1, 5)});
    // The names carry the IDs, so the question and the error text show which asset they speak of.
    Exec(QStringLiteral("update FIXASSET set ASSETNAME = 'Truk ' || ASSETID"));
    // The exchange is recorded on the line of asset 4, yet it is asset 2, the one given away, that
    // it protects.
    Exec(QStringLiteral("update FASETDET set EXCASSETID = 2 where ASSETID = 4"));
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, CHANGEDATE, OLDVALUE) values (1, 3, 1, '2024-03-01', '24')"));
    Commit();
    const struct {
        int id;
        const char* error;
    } cases[] = {
        {1, "Unable to delete Fixed Asset 'Truk 1' ...\rit already has depreciation"},
        {2, "Unable to delete Fixed Asset 'Truk 2' ...\ris an exchange Asset"},
        {3, "Edited already exist"},
        {5, "<no error>"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        auto c = Card(Db.get(), k.id);
        QString asked;
        // Card sets no handler for this question. This one keeps the text and lets the deletion go
        // on.
        c->M->OnConfirmDelete = [&](QObject*, const QString& text, bool& abandon) {
            asked = text;
            abandon = false;
        };
        EXPECT_EQ(MessageOf([&] { c->M->DeleteAsset(true); }), QString::fromLatin1(k.error));
        // The clerk is asked by name in every case, also where the deletion is then refused.
        EXPECT_EQ(asked, QStringLiteral("Fixed Asset Truk %1").arg(k.id));
    }
    EXPECT_EQ(Rows(QStringLiteral("select ASSETID from FIXASSET order by ASSETID")), (QStringList{"1", "2", "3", "4"}));
    // The expenditure lines go with the deleted asset, so none are left without an owner.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FASETDET where ASSETID = 5")), QStringList{"0"});
}

// Tries to change lines and fields that earlier postings rest on, first for an asset still being
// depreciated and then for one whose life has run out.
TEST_F(AssetModuleTest, WhatWasPostedBeforeTheChangeDateStaysAsItWas)
{
    // Depreciated to 30 June; the change counts from 31 December.
    AddDepreciatedAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)}, "50", D(2024, 6, 30));
    Exec(QStringLiteral("update FASETDET set DESCRIPTION = 'Kas'"));
    Commit();
    auto c = Card(Db.get(), 1);
    TdmFixedAsset& m = *c->M;
    // Sets the change date directly, without the date form. The delete refusal below names this
    // date.
    m.SetdChangeFA(D(2024, 12, 31));
    TDataSet* lines = m.tblFAsetDet();
    // The asset itself is not in edit, and that alone refuses the line, before any date is looked
    // at.
    EXPECT_EQ(MessageOf([&] { lines->Edit(); }), QStringLiteral("Expenditures cannot be changed"));
    // With the asset in edit the first check passes and the next reason shows: the line of 5
    // January lies before the last journal date of 30 June.
    m.tblFixAsset()->Edit();
    EXPECT_EQ(MessageOf([&] { lines->Edit(); }), QStringLiteral("Can not edit Expenditure.\r\nIt's date is prior to Last Journal Date"));
    EXPECT_EQ(MessageOf([&] { lines->Delete(); }), QStringLiteral("Expenditure before 31/12/2024 can't be deleted"));
    EXPECT_EQ(MessageOf([&] { Set(m.tblFixAsset(), "QUANTITY", QVariant::fromValue(C("2"))); }),
              QStringLiteral("Quantity cannot be changed... "));
    m.tblFixAsset()->Cancel();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLAMOUNT, EXPDATE from FASETDET")), QStringList{"0:1200:2024-01-05"});

    // An asset whose life ran out by its last journal date keeps its life and salvage value.
    AddDepreciatedAsset({2, "FA-2", 11, "1200", "0", 12, D(2024, 1, 5)}, "100", D(2025, 3, 31));
    // Twelve months from January 2024 end with that year, and the last journal date is 31 March
    // 2025.
    auto done = Card(Db.get(), 2);
    done->M->tblFixAsset()->Edit();
    EXPECT_EQ(MessageOf([&] { Set(done->M->tblFixAsset(), "ESTIMATEDLIFE", 24); }), QStringLiteral("Estimated Life cannot be changed... "));
    // The salvage value is already 0, so the refusal comes from the attempt to set the field and
    // not from a difference in value.
    EXPECT_EQ(MessageOf([&] { Set(done->M->tblFixAsset(), "RESIDU", QVariant::fromValue(C("0"))); }),
              QStringLiteral("Salvage Value cannot be changed... "));
    done->M->tblFixAsset()->Cancel();
}

// Moves only the purchase date and expects one save to carry it to the expenditure line and to the
// acquisition journal.
TEST_F(AssetModuleTest, ANewAcquisitionDateDatesTheLinesAndTheJournalWithIt)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
    // AddAsset leaves the type empty, so it is filled in before the card is opened and saved.
    Exec(QStringLiteral("update FIXASSET set ASSETTYPE = 1"));
    Exec(QStringLiteral("update FASETDET set DESCRIPTION = 'Kas'"));
    Commit();
    auto c = Card(Db.get(), 1);
    TdmFixedAsset& m = *c->M;
    m.tblFixAsset()->Edit();
    EXPECT_EQ(MessageOf([&] {
                  // 2 January lies before the usage date of 5 January, so the purchase date stays
                  // on the allowed side of it.
                  Set(m.tblFixAsset(), "PURCHASEDATE", QVariant::fromValue(D(2024, 1, 2)));
                  m.SaveAsset();
              }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select EXPDATE from FASETDET")), QStringList{"2024-01-02"});
    // AddAsset wrote no journal, so these rows come from the save. A single distinct date shows
    // that every row of the journal carries the new one.
    EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDATE from GLHIST where FASSETID = 1 and SOURCE = 'FA' and TRANSTYPE = 'ACQ'")),
              QStringList{"2024-01-02"});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// Picking an exchanged asset fills in the line, after which its amount is fixed and the line can
// only be posted while exchanges are allowed.
TEST_F(AssetModuleTest, AnExchangeLineBringsTheExchangedAssetsBookValueAndNothingElse)
{
    // Asset 2 was disposed of whole and undepreciated: its book value is its cost.
    AddAsset({2, "FA-2", 11, "800", "0", 24, D(2024, 1, 5)});
    Exec(QStringLiteral("update FIXASSET set DISPOSED = 1, LASTJOURNALDATE = '2024-02-01' where ASSETID = 2"));
    Commit();
    auto c = Card(Db.get(), -1);
    TdmFixedAsset& m = *c->M;
    Header(m, "Mobil tukar");
    TDataSet* l = m.tblFAsetDet();
    l->Append();
    // This one assignment brings both the account, the exchanged asset's own 1801, and the amount,
    // its cost of 800 less no depreciation.
    Set(l, "EXCASSETID", 2);
    EXPECT_EQ(l->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1801"));
    EXPECT_EQ(l->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("800"));
    EXPECT_EQ(MessageOf([&] { Set(l, "GLAMOUNT", QVariant::fromValue(C("900"))); }), QStringLiteral("Amount an Exchange Asset cannot be changed"));
    // The flag is read when the line is posted, not when the asset is picked, so turning it off
    // now still stops the line.
    m.ExchangeAllowed = false;
    Set(l, "DESCRIPTION", QStringLiteral("Tukar"));
    EXPECT_EQ(MessageOf([&] { l->Post(); }), QStringLiteral("An Exchange Asset cannot be changed"));
    m.ExchangeAllowed = true;
    // The refused post left the line open with its values, so the same line goes through once the
    // flag is back.
    EXPECT_EQ(MessageOf([&] { l->Post(); }), QStringLiteral("<no error>"));
}

// The quick setup's grid of assets: what is typed into a row reaches the asset under its rules.
TEST_F(AssetModuleTest, TheQuickSetupRowsWriteThroughUnderTheAssetsRules)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
    // A second line on FA-1 makes its expenditure account ambiguous in the grid, while FA-3 keeps
    // a single one.
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (1, 1, '2201', 300, '2024-01-05')"));
    Commit();
    AddDepreciatedAsset({2, "FA-2", 11, "1200", "0", 24, D(2024, 1, 5)}, "50", D(2024, 6, 30));
    AddAsset({3, "FA-3", 11, "600", "0", 24, D(2024, 1, 5)});
    // The last argument is 2 here, and the test works on the rows of the grid that mirrors the
    // assets.
    TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, -1, 2);
    m.RunIBEvent = false;
    m.AttachDatabase();
    TMemTable* rows = m.Mirror()->tblFADummy();
    // Moves the one shared table to the row with this code and returns that table. Whatever is
    // then done through rows applies to the row located last.
    const auto row = [&](const char* code) {
        EXPECT_TRUE(rows->Locate(QStringLiteral("AssetCode"), Variant(QString::fromLatin1(code))));
        return rows;
    };
    // Two expenditure lines show as " Split", one as its account.
    EXPECT_EQ(row("FA-1")->FieldByName(QStringLiteral("ExpenditureAcc"))->AsString(), QStringLiteral(" Split"));
    EXPECT_EQ(row("FA-3")->FieldByName(QStringLiteral("ExpenditureAcc"))->AsString(), QStringLiteral("1101"));
    struct Case {
        const char* code;
        const char* field;
        QVariant value;
        const char* error;
    };
    // FA-3 shows the rules of an asset without depreciation: months run from 0 to 11, and with
    // both dates on 5 January a purchase on the 6th or a usage on the 4th breaks their order. FA-2
    // has been depreciated, so its dates are refused even where the order would hold.
    const Case cases[] = {
        {"FA-3", "EstimatedLifeM", 12, "Estimated Life month must have a value between 0 and 11"},
        {"FA-3", "EstimatedLifeY", -1, "Estimated Life cannot be less than zero"},
        {"FA-3", "AssetCost", QVariant::fromValue(C("-1")), "Asset Cost cannot be less than zero"},
        {"FA-3", "PurchaseDate", QVariant::fromValue(D(2024, 1, 6)), "Field Purchase Date must be less than or same as Field Usage Date"},
        {"FA-3", "UsageDate", QVariant::fromValue(D(2024, 1, 4)), "Field Usage Date must be greater than or same as Field Purchase Date"},
        {"FA-2", "PurchaseDate", QVariant::fromValue(D(2024, 1, 2)), "Acquisition Date cannot be changed"},
        {"FA-2", "UsageDate", QVariant::fromValue(D(2024, 1, 8)), "Usage Date cannot be changed"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " " + k.field);
        // The edit has to open without an error, so the message checked next can only come from
        // the field.
        ASSERT_EQ(MessageOf([&] { row(k.code)->Edit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(MessageOf([&] { rows->FieldByName(QLatin1String(k.field))->SetValue(Variant(k.value)); }), QString::fromLatin1(k.error));
        // Closes the row before the next case moves to another one.
        rows->Cancel();
    }
    // 5 years and 11 months are 71 months on the asset.
    row("FA-3")->Edit();
    Set(rows, "EstimatedLifeY", 5);
    Set(rows, "EstimatedLifeM", 11);
    // Read from the asset while the grid row is still open, so the value gets there with the
    // typing and not with a post: 5 x 12 + 11.
    EXPECT_EQ(m.tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->AsInteger(), 71);
    rows->Cancel();
}

TEST_F(AssetModuleTest, UnitsShowWithTheirFourDecimalsAndAmountsWithTwo)
{
    // Cost and quantity get the same digits, so any difference in the display comes from the
    // format of the field.
    AddAsset({1, "FA-1", 11, "1234.5678", "0", 24, D(2024, 1, 5), 0, "1234.5678"});
    auto c = Card(Db.get(), 1);
    TDataSet* a = c->M->tblFixAsset();
    EXPECT_EQ(a->FieldByName(QStringLiteral("QUANTITY"))->DisplayText(), QStringLiteral("1,234.5678"));
    // Only the text is rounded to two decimals here, from 1234.5678 to 1,234.57.
    EXPECT_EQ(a->FieldByName(QStringLiteral("ASSETCOST"))->DisplayText(), QStringLiteral("1,234.57"));
}

// Checks what the load reports to the form, then the order of questions at the first edit and when
// they are no longer asked.
TEST_F(AssetModuleTest, TheLoadTellsTheLifeAndMethodAndTheFirstEditAsksTheChangeDate)
{
    // 30 months are to be shown as 2 years and 6 months.
    AddAsset({1, "FA-1", 13, "1200", "0", 30, D(2024, 1, 5)});
    Commit();
    // Built by hand because Card attaches the database before it returns, too early for the
    // handlers set here.
    auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
    m->RunIBEvent = false;
    // The values start at -1, so an event that never fired can't pass for a reported one.
    int years = -1, months = -1, method = -1, asked = 0, confirmed = 0;
    bool answer = false;
    m->OnSetEstimatedLife = [&](QObject*, int v) { years = v; };
    m->OnSetEstLifeMonth = [&](QObject*, int v) { months = v; };
    m->OnSetDeprMethod = [&](QObject*, int v) { method = v; };
    m->OnConfirmEdit = [&](QObject*, bool& abandon) {
        ++confirmed;
        abandon = false;
    };
    // The change date asked after the confirmation, also for an asset never posted after its
    // acquisition; false abandons the edit.
    m->OnViewDateForm = [&](QObject*, bool& goOn) {
        // At the first edit one confirmation has come before any date question, at the second two
        // before one. A date asked first would break this.
        EXPECT_EQ(confirmed, asked + 1);
        ++asked;
        goOn = answer;
    };
    m->AttachDatabase();
    EXPECT_EQ(years, 2);
    EXPECT_EQ(months, 6);
    EXPECT_EQ(method, 13);
    TDataSet* a = m->tblFixAsset();
    // The date handler answers false here, and that abandons the edit although the confirmation
    // had agreed to it.
    EXPECT_EQ(MessageOf([&] { a->Edit(); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(a->State(), TDataSetState::dsBrowse);
    answer = true;
    EXPECT_EQ(MessageOf([&] { a->Edit(); }), QStringLiteral("<no error>"));
    // The abandoned edit did not count as asked and answered, so the date question comes again.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(a->State(), TDataSetState::dsEdit);
    // once edited, the checks do not run again until the asset is loaded again
    a->Cancel();
    EXPECT_EQ(MessageOf([&] { a->Edit(); }), QStringLiteral("<no error>"));
    // The cancelled edit had been opened, so the count stays at 2 when the asset is edited again.
    EXPECT_EQ(asked, 2);
}

// An asset never depreciated whose life is changed from a date after its acquisition: the date
// chosen at the first edit holds, the months before it are depreciated at the old life and the
// change is recorded on that date.
TEST_F(AssetModuleTest, AnAssetNeverPostedChangedFromALaterDateIsDepreciatedUpToIt)
{
    // SetUp has already stored type 1, so this rewrites its description and adds no second row.
    Exec(QStringLiteral("update or insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (1, 'Kendaraan') matching (ASSETTYPE)"));
    Commit();
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
    ExecCommit(QStringLiteral("update FIXASSET set ASSETTYPE = 1 where ASSETID = 1"));
    auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
    m->RunIBEvent = false;
    TdmFixedAsset* mp = m.get();
    m->OnViewDateForm = [mp](QObject*, bool& goOn) {
        // The handler plays the date form: it stores the chosen date in the module and lets the
        // edit go on.
        mp->SetdChangeFA(D(2024, 7, 1));
        goOn = true;
    };
    m->AttachDatabase();
    // Before the form is shown, the change date is the acquisition date. The date of July can
    // therefore only come from the handler.
    ASSERT_EQ(m->dChangeFA().Value(), D(2024, 1, 5).Value());
    EXPECT_EQ(MessageOf([&] {
                  m->tblFixAsset()->Edit();
                  m->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->SetAsInteger(36);
                  m->SaveAsset();
              }),
              QStringLiteral("<no error>"));
    // The save moves the last journal date to the change date and stores the new life of 36
    // months.
    EXPECT_EQ(Rows(QStringLiteral("select LASTJOURNALDATE, ESTIMATEDLIFE from FIXASSET")), QStringList{QStringLiteral("2024-07-01:36")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FACHANGES where ASSETID = 1 and CHANGEDATE = '2024-07-01'")),
              QStringList{QStringLiteral("1")});
    // January to June at 1,200 over 24 months: 6 x 50.
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("300"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}
