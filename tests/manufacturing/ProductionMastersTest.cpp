// The production masters through their modules: conversion costs (the proposed default account,
// the account rule, quotes kept out of the number, the standard cost stored whoever sees it),
// persons in charge and production departments (required fields, a unique department name,
// the work-order rights), each save stamped once and a refused commit storing nothing.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "manufacturing/BOMCategoryDM.h"
#include "manufacturing/ConvertionCostDM.h"
#include "manufacturing/ManufactureText.h"
#include "manufacturing/PersonInChargeDM.h"
#include "manufacturing/ProdDepartmentDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

// Drives the production master modules the way an editing window would and checks what reaches the
// database. Each test opens a module with Open, types into its dataset fields, calls SaveData, and
// reads the stored rows back with Rows, which looks at the company file itself and so sees only
// committed data. Refusals are caught as text by MessageOf, which gives "<no error>" when nothing
// is thrown. Rights and accounts are changed through the fixture's Exec, and a Commit has to
// follow before a module or Rows is asked about them.
class ProductionMastersTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        // These rights let user 1 enter and edit conversion costs, persons in charge and
        // departments. CONVSTDCOSTE is not among them, and the conversion cost test relies on that
        // when it first expects ShowsStandardCost to be false.
        Exec(QStringLiteral("update USERS set STDCOSTC = 1, STDCOSTE = 1, PORDERC = 1, PORDERE = 1 where USERID = 1"));
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6300', 'Factory', 19)"));
        // The range 100 to 103 encloses the 101 to 102 given to 6301 below, so 6300 is a parent
        // account in the tree as well as by PARENTACCOUNT. The tests count on it being refused for
        // posting.
        Exec(QStringLiteral("update GLACCNT set LFT = 100, RGT = 103 where GLACCOUNT = '6300'"));
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT) values ('6301', "
                            "'Labour', 19, '6300')"));
        Exec(QStringLiteral("update GLACCNT set LFT = 101, RGT = 102 where GLACCOUNT = '6301'"));
        // An account of the same type as 6301 and without children, so being suspended is what
        // sets it apart.
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('6399', 'Old', 19, 1)"));
        Commit();
    }
    // An id of -1 opens a new record, any other id a stored one. Passing db puts the module on a
    // second connection, as another clerk would be. A missing insert right is thrown from in here,
    // so callers wrap the whole Open in MessageOf. No transaction is handed over, unlike in the
    // test that saves inside the caller's.
    template <class TModule> std::unique_ptr<TModule> Open(int id = -1, TIBDatabase* db = nullptr)
    {
        TDMPrerequisite p;
        p.Database = db ? db : Db.get();
        p.UserID = 1;
        p.ID = id;
        auto dm = std::make_unique<TModule>(p);
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    void SetDefault(const char* account)
    {
        // Matching on NAME keeps a single CONV_COST row however often a test calls this, so the
        // last account set is the one in force.
        Exec(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('CONV_COST', '%1') matching (NAME)")
                 .arg(QLatin1String(account)));
        Commit();
    }
};

} // namespace

// A new conversion cost proposes the default account only when the list offers it.
TEST_F(ProductionMastersTest, ConversionCostProposesOnlyAnOfferedDefaultAccount)
{
    // 6301 and 5101 can be posted to and are proposed. 6300 has a child account, 6399 is suspended
    // and 4101 has an account type the module does not accept, so for these three the field must
    // stay empty instead of holding an unusable default.
    const struct {
        const char* Default;
        const char* Proposed;
    } cases[] = {{"6301", "6301"}, {"5101", "5101"}, {"6300", ""}, {"6399", ""}, {"4101", ""}};
    for (const auto& c : cases) {
        SetDefault(c.Default);
        // The default is proposed while a new record is being opened, so every case needs a fresh
        // module after SetDefault.
        auto dm = Open<TdmConvertionCost>();
        EXPECT_EQ(dm->tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QLatin1String(c.Proposed)) << c.Default;
        EXPECT_EQ(dm->tblConvCost.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->AsCurrency(), Currency());
    }
}

// The account rule, the required fields and the stored record: number without quotes, the
// standard cost, the branch and the history entry of kind 139.
TEST_F(ProductionMastersTest, ConversionCostIsCheckedAndStoredOnce)
{
    auto dm = Open<TdmConvertionCost>();
    TField* account = dm->tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"));
    const QString typeMessage = Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                                       {O_ACCOUNTTYPE.Text(), QStringLiteral("Cost of Goods Sold / Expense / Other Expense")});
    // The rule is applied when the field is set, not at the save. Only the wrong type is held to
    // its exact message; for the parent and the suspended account any refusal will do.
    EXPECT_EQ(MessageOf([&] { account->SetAsString(QStringLiteral("4101")); }), typeMessage);
    EXPECT_NE(MessageOf([&] { account->SetAsString(QStringLiteral("6300")); }), QStringLiteral("<no error>"));
    EXPECT_NE(MessageOf([&] { account->SetAsString(QStringLiteral("6399")); }), QStringLiteral("<no error>"));
    account->SetAsString(QStringLiteral("6301"));

    int focused = 0;
    dm->OnExpenseNameFocus = [&](QObject*) { ++focused; };
    // The quote is dropped on the way to storage: M'S-01 is read back below as MS-01.
    dm->NumberText = QStringLiteral("M'S-01");
    dm->tblConvCost.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(C("12500.1234"));
    // The description is still empty, so the save stops and asks for the focus once. The same
    // module must stay usable, since the next save completes this record.
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_DESCRIPTION.Text()}));
    EXPECT_EQ(focused, 1);
    dm->tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(QStringLiteral("Jam mesin"));
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSENO, EXPENSENAME, GLACCOUNT, DEFSTANDARDCOST, SUSPENDED from PRODEXPENSE")),
              QStringList{QStringLiteral("MS-01|Jam mesin|6301|12500.1234|0")});
    // The join returns one line per history entry, so a save that stamped the record twice would
    // show 139 twice.
    EXPECT_EQ(Rows(QStringLiteral("select h.KINDCODE from PRODEXPENSE e join TRANSHISTORY h on h.TRANSACTIONID = "
                                  "e.TRANSACTIONID")),
              QStringList{QStringLiteral("139")});
    // The cost of 12500.1234 was stored while this was false. The right is granted afterwards and
    // the same open module answers true, so it must not keep the answer from when it was opened.
    EXPECT_FALSE(dm->ShowsStandardCost());
    Exec(QStringLiteral("update USERS set CONVSTDCOSTE = 1 where USERID = 1"));
    Commit();
    EXPECT_TRUE(dm->ShowsStandardCost());
}

// Without a window the number proposed is the one stored, in the caller's transaction, committed
// by the caller; a refused commit stores nothing and the record can be saved again.
TEST_F(ProductionMastersTest, ConversionCostWithoutAWindowAndARefusedCommit)
{
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        // The module works inside the fixture's own transaction. SaveData(false) therefore only
        // posts, the file still shows no row, and the fixture's Commit is what makes the record
        // visible.
        p.Transaction = Tr.get();
        p.UserID = 1;
        TdmConvertionCost dm(p);
        dm.RegisterEvents = false;
        dm.SetupDataSets();
        dm.OpenDocument(-1);
        // Read before the save, so that the comparison below would catch a number reassigned while
        // saving.
        const QString proposed = dm.NumberText;
        dm.tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(QStringLiteral("Listrik"));
        dm.SaveData(false);
        EXPECT_TRUE(Rows(QStringLiteral("select EXPENSENO from PRODEXPENSE")).isEmpty());
        Commit();
        EXPECT_EQ(Rows(QStringLiteral("select EXPENSENO from PRODEXPENSE")), QStringList{proposed});
    }
    auto dm = Open<TdmConvertionCost>();
    dm->tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(QStringLiteral("Upah"));
    // The exception comes just before the commit, when the record has already been posted, so the
    // module has to roll that work back itself.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("server gone")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("server gone"));
    // The one record, like the one history entry below, belongs to Listrik from the block above. A
    // count of 2 would mean that the refused save left something behind.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODEXPENSE")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 139")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(dm->tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->AsString(), QStringLiteral("Upah"));
    dm->OnBeforeCommit = nullptr;
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSENAME from PRODEXPENSE order by EXPENSEID")),
              (QStringList{QStringLiteral("Listrik"), QStringLiteral("Upah")}));
}

// Persons in charge: number and name required, the work-order rights, the number stored.
TEST_F(ProductionMastersTest, PersonInChargeNeedsNumberNameAndWorkOrderRights)
{
    auto dm = Open<TdmPersonInCharge>();
    int numberFocus = 0;
    dm->OnPICNoFocus = [&](QObject*) { ++numberFocus; };
    // A number of blanks counts as empty. The name is missing too at this point, yet the message
    // is about the number, so the number is checked first.
    dm->NumberText = QStringLiteral("  ");
    dm->OnNumberChanged = [](QObject*, const QString&) {};
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {ManufactureText::PIC_NUMBER.Text()}));
    EXPECT_EQ(numberFocus, 1);
    dm->NumberText = QStringLiteral("PJ-1");
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_CHARGENAME.Text()}));
    dm->tblPersonInCharge.FieldByName(QStringLiteral("INCHARGENAME"))->SetAsString(QStringLiteral("Budi"));
    dm->tblPersonInCharge.FieldByName(QStringLiteral("JOBTITLE"))->SetAsString(QStringLiteral("Mandor"));
    int notified = 0;
    // The handler receives the key of the stored record, which is compared with INCHARGEID below
    // and used later to open the record again.
    dm->OnAfterPosting = [&](QObject*, int id) { notified = id; };
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE from PERSONINCHARGE")),
              QStringList{QStringLiteral("%1|PJ-1|Budi|Mandor").arg(notified)});

    Exec(QStringLiteral("update USERS set PORDERC = 0, PORDERE = 0 where USERID = 1"));
    Commit();
    EXPECT_EQ(MessageOf([&] { Open<TdmPersonInCharge>(); }), MSG_CANNOT_INSERT.Text());
    // Without the rights a stored record still opens; the refusal comes only when EditMaster is
    // called. A new record is refused already on opening.
    auto stored = Open<TdmPersonInCharge>(notified);
    EXPECT_EQ(MessageOf([&] { stored->EditMaster(); }), MSG_CANNOT_EDIT.Text());
}

// Production departments: a name is required and unique, also against another clerk's.
TEST_F(ProductionMastersTest, ProductionDepartmentNamesAreRequiredAndUnique)
{
    auto first = Open<TdmProdDepartment>();
    int focus = 0;
    first->OnProdDepartmentNameFocus = [&](QObject*) { ++focus; };
    EXPECT_EQ(MessageOf([&] { first->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_PRODDEPARTMENTNAME.Text()}));
    first->tblProdDepartment.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->SetAsString(QStringLiteral("Perakitan"));
    first->tblProdDepartment.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Lantai 1"));
    first->SaveData(true);

    auto second = Open<TdmProdDepartment>();
    second->OnProdDepartmentNameFocus = [&](QObject*) { ++focus; };
    // The name differs from the stored Perakitan only in its first letter's case and still counts
    // as a duplicate. The message repeats it as typed.
    second->tblProdDepartment.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->SetAsString(QStringLiteral("perakitan"));
    EXPECT_EQ(MessageOf([&] { second->SaveData(true); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("perakitan")}));
    // Both modules raise the same counter: once for the empty name, once for the duplicate.
    EXPECT_EQ(focus, 2);
    EXPECT_TRUE(second->IsEditing());

    // Two clerks typing the same new name: the one who saves second is told, nothing is stored twice.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto mine = Open<TdmProdDepartment>();
    auto theirs = Open<TdmProdDepartment>(-1, otherDb.get());
    // Both names are typed before either is saved, so a check made while typing would find
    // nothing. The refusal of the second save has to come from a check that sees what the other
    // connection has committed since.
    for (auto* d : {mine.get(), theirs.get()})
        d->tblProdDepartment.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->SetAsString(QStringLiteral("Cat"));
    theirs->SaveData(true);
    EXPECT_EQ(MessageOf([&] { mine->SaveData(true); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Cat")}));
    EXPECT_EQ(Rows(QStringLiteral("select PRODDEPARTMENTNAME from PRODDEPARTMENT order by PRODDEPARTMENTID")),
              (QStringList{QStringLiteral("Perakitan"), QStringLiteral("Cat")}));
}

// A department is known in the audit trail by its name, the one it had and the one it was given;
// a department posted by a save without its commit is committed by the next save.
TEST_F(ProductionMastersTest, ADepartmentIsAuditedByItsNameAndASecondSaveCommitsTheFirst)
{
    auto dm = Open<TdmProdDepartment>();
    dm->tblProdDepartment.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->SetAsString(QStringLiteral("Pengecatan"));
    dm->SaveData(false);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODDEPARTMENT")), QStringList{QStringLiteral("0")});
    // Nothing is typed between the two saves, so this one must commit the pending record even
    // though there is no new change to post.
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select PRODDEPARTMENTNAME from PRODDEPARTMENT")), QStringList{QStringLiteral("Pengecatan")});
    // The key has to be taken before the module is released, as it is needed to open the stored
    // department.
    const int id = dm->CurrentDocumentKey();
    dm.reset();

    auto stored = Open<TdmProdDepartment>(id);
    stored->EditMaster();
    stored->tblProdDepartment.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->SetAsString(QStringLiteral("Finishing"));
    stored->SaveData(true);
    // The two saves of the new department leave a single row. The rename adds two: the new name
    // with STATUS 1, then the old one with STATUS 0.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICENO from AUDIT where TRANSTYPE = 'PRD' order by AUDITID")),
              (QStringList{QStringLiteral("1|Pengecatan"), QStringLiteral("1|Finishing"), QStringLiteral("0|Pengecatan")}));
}

// Product categories: a name required, without quotes, at most 60 characters and unique; a
// refused commit is told and keeps the category as typed; the bill-of-materials rights.
TEST_F(ProductionMastersTest, ProductCategoriesKeepUniqueNames)
{
    Exec(QStringLiteral("update USERS set BOMC = 1, BOME = 1 where USERID = 1"));
    Commit();
    // A step of 0 reads the generator without advancing it, so the check itself uses up no key.
    const QString generator = QStringLiteral("select gen_id(BOMCATEGORY_GEN, 0) from RDB$DATABASE");
    const int lastKey = Rows(generator).value(0).toInt();
    auto dm = Open<TDMBOMCategory>();
    // A new category has no key until it is stored.
    EXPECT_EQ(dm->tblBOMCategory.FieldByName(QStringLiteral("CATEGORYID"))->AsInteger(), -1);
    EXPECT_EQ(Rows(generator).value(0).toInt(), lastKey);
    TField* name = dm->tblBOMCategory.FieldByName(QStringLiteral("DESCRIPTION"));
    int focus = 0;
    dm->OnNameFocus = [&](QObject*) { ++focus; };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CATEGORYNAME.Text()}));
    // A quote is refused here as soon as the field is set, whereas the conversion cost number
    // silently loses it.
    EXPECT_EQ(MessageOf([&] { name->SetAsString(QStringLiteral("Meja 'bundar'")); }),
              Format(SValidateField.Text(), {STR_CATEGORYNAME.Text(), QStringLiteral("'")}));
    // 61 characters is one over the limit of 60.
    EXPECT_EQ(MessageOf([&] { name->SetAsString(QString(61, u'x')); }), QStringLiteral("Can not more than 60 character"));
    // One focus request each for the empty name at the save, the quote and the overlong name.
    EXPECT_EQ(focus, 3);
    name->SetAsString(QStringLiteral("Mebel"));
    int replied = 0;
    dm->OnAfterPosting = [&](QObject*, int id) { replied = id; };
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("server gone")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("server gone"));
    EXPECT_TRUE(Rows(QStringLiteral("select CATEGORYID from BOMCATEGORY")).isEmpty());
    // OnAfterPosting must not run for a save that was rolled back, or a listener would be given
    // the key of a category that does not exist.
    EXPECT_EQ(replied, 0);
    EXPECT_EQ(name->AsString(), QStringLiteral("Mebel"));
    dm->OnBeforeCommit = nullptr;
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select CATEGORYID, DESCRIPTION from BOMCATEGORY")),
              QStringList{QStringLiteral("%1|Mebel").arg(replied)});
    // Only a greater key is asked for, not the next one: generators stand outside transactions, so
    // a value drawn by the failed save would stay spent.
    EXPECT_GT(replied, lastKey);

    auto twin = Open<TDMBOMCategory>();
    twin->tblBOMCategory.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Mebel"));
    // The message here names the field, while the department's duplicate message names the value
    // typed.
    EXPECT_EQ(MessageOf([&] { twin->SaveData(true); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_CATEGORYNAME.Text()}));
    EXPECT_TRUE(twin->IsEditing());

    // BOME stays granted, so the refusal to open a new category depends on BOMC alone.
    Exec(QStringLiteral("update USERS set BOMC = 0 where USERID = 1"));
    Commit();
    EXPECT_EQ(MessageOf([&] { Open<TDMBOMCategory>(); }), MSG_CANNOT_INSERT.Text());
}
