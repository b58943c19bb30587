// The root of the object model: published-member order, class records, the class registry,
// the small collection, the utility routines and the processing module's post loop.
#include "ModelTestClasses.h"
#include "fb/IBError.h"
#include "model/NvModelRegistration.h"
#include <gtest/gtest.h>

namespace roottest {

// Forgets the classes a test registered.
struct RegistryGuard {
    // The registry is one instance shared by the whole program, so classes left in it would change
    // the counts and lookups of later tests. Doing this in a destructor covers a failed ASSERT
    // that returns early as well. Clear() empties the registry entirely, not just the entries the
    // test added.
    ~RegistryGuard() { TRegisterObject::Instance().Clear(); }
};

} // namespace roottest

using namespace roottest;

TEST(ObjectModelRoot, PublishedMembersFollowBaseThenDeclarationOrder)
{
    auto t = NvNew<TTestTemplate>();
    const QStringList expected{QStringLiteral("Id"), QStringLiteral("TransactionID"), QStringLiteral("ImportedTransactionID"),
                               QStringLiteral("BranchCodeID"), QStringLiteral("Details"), QStringLiteral("TemplateType"),
                               QStringLiteral("TemplateName"), QStringLiteral("GroupName"), QStringLiteral("Layout"),
                               QStringLiteral("LayoutDate")};
    ASSERT_EQ(t->GetPropertyCount(), expected.size());
    // Positions count from 1 and the expected list from 0, so position 1 is compared with
    // expected[0].
    for (int i = 1; i <= t->GetPropertyCount(); ++i)
        EXPECT_EQ(t->GetPropertyName(i), expected[i - 1]);
    // Position 5 is Details, an object member and not a property. Its info record gives the
    // member's address, while GetProperty answers null, so a loop over all positions has to test
    // for null.
    EXPECT_EQ(t->GetPropertyInfo(5).Object, &t->Details);
    EXPECT_EQ(t->GetProperty(5), nullptr);
    EXPECT_EQ(t->GetPropertyNameOf(&t->GroupName), QStringLiteral("GroupName"));
    // FindProperty goes by column name and PropertyByName by published name, both ignoring case.
    // TemplateName has the column NAME, so "name" finds it in the first call and "templatename" in
    // the second.
    EXPECT_EQ(t->FindProperty(QStringLiteral("name")), &t->TemplateName);
    EXPECT_EQ(t->FindProperty(QStringLiteral("TRANSACTIONID")), nullptr); // its column was removed
    EXPECT_EQ(t->PropertyByName(QStringLiteral("templatename")), &t->TemplateName);
    // There are ten members, so 11 is one past the end and raises an assertion instead of
    // answering null.
    EXPECT_THROW(t->GetPropertyInfo(11), EAssertionFailed);
    t->TemplateName.SetText(QStringLiteral("Faktur"));
    EXPECT_EQ(t->GetPropertyValue(QStringLiteral("NAME")), Variant(QStringLiteral("Faktur")));

    // The document class puts its own members after the same five inherited ones, so Details is
    // again at position 5.
    auto doc = NvNew<TNvObjectMasterDetail>();
    const QStringList docNames{QStringLiteral("Id"), QStringLiteral("TransactionID"), QStringLiteral("ImportedTransactionID"),
                               QStringLiteral("BranchCodeID"), QStringLiteral("Details"), QStringLiteral("OldInvoiceNo"),
                               QStringLiteral("InvoiceNo"), QStringLiteral("InvoiceDate"), QStringLiteral("TemplateID"),
                               QStringLiteral("GLYear"), QStringLiteral("GLPeriod")};
    ASSERT_EQ(doc->GetPropertyCount(), docNames.size());
    for (int i = 1; i <= doc->GetPropertyCount(); ++i)
        EXPECT_EQ(doc->GetPropertyName(i), docNames[i - 1]);
    EXPECT_EQ(doc->GLPeriod.Caption(), QStringLiteral("Period"));
    EXPECT_EQ(doc->TemplateID.FieldName(), QStringLiteral("TEMPLATEID"));
    // A property without a column still keeps its place in the published order; its empty field
    // name is what tells it apart.
    EXPECT_TRUE(doc->InvoiceNo.FieldName().isEmpty());

    // Built directly on the stack, the object gets its init() call by hand. The root class
    // publishes nothing, so a loop from 1 to the count does not run at all.
    TNvObject bare;
    bare.init();
    EXPECT_EQ(bare.GetPropertyCount(), 0);
}

TEST(ObjectModelRoot, ClassLevelAnswersAreInherited)
{
    struct Case {
        const TNvClassInfo* Cls;
        QString XmlName;
        int TransactionType;
    };
    // The element name is the class's own name for TNvObject and TNvSproc_GETSOID, a separate text
    // such as DETAILLINE for others, and empty for TNvObjectMasterDataReff, so callers must cope
    // with an empty one. A transaction type of -1 means the class has none.
    const Case cases[] = {
        {&TNvObject::ClassInfo(), QStringLiteral("TNvObject"), -1},
        {&TNvObjectMasterDetail::ClassInfo(), QStringLiteral("TNvObjectMasterDetail"), -1},
        {&TNvCustomObjectDetail::ClassInfo(), QStringLiteral("DETAILLINE"), -1},
        {&TNvObjectMasterDataReff::ClassInfo(), QString(), -1},
        {&TTestTemplDet::ClassInfo(), QStringLiteral("TEMPLATELINE"), -1},
        {&TTestTemplate::ClassInfo(), QStringLiteral("TEMPLATE"), 901},
        {&TNvSproc_GETSOID::ClassInfo(), QStringLiteral("TNvSproc_GETSOID"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Cls->GetXMLName(), c.XmlName) << c.Cls->Name.toStdString();
        EXPECT_EQ(c.Cls->GetTransactionType(), c.TransactionType) << c.Cls->Name.toStdString();
    }
    // Descent from TNvCustomObjectTable separates the objects stored in a table from the procedure
    // objects, whose records answer false here.
    EXPECT_TRUE(TTestTemplDet::ClassInfo().InheritsFrom(TNvCustomObjectTable::ClassInfo()));
    EXPECT_FALSE(TNvSproc_GETSOID::ClassInfo().InheritsFrom(TNvCustomObjectTable::ClassInfo()));
    // Create() hands back an object that is already initialized, so no init() call follows as it
    // does for an object built by hand.
    auto obj = TTestTemplDet::ClassInfo().Create();
    EXPECT_EQ(obj->ClassName(), QStringLiteral("TTestTemplDet"));
    EXPECT_TRUE(obj->Initialized());
    EXPECT_THROW(TNvObject::ClassInfo().Create(), EAssertionFailed); // no factory
}

TEST(ObjectModelRoot, RegistryFindsClassesIgnoringCaseFirstRegisteredWins)
{
    RegistryGuard guard;
    TRegisterObject& reg = TRegisterObject::Instance();
    // The records are static because the registry keeps the addresses it is given, and the guard,
    // declared first, clears it only after the later locals are gone.
    static const TNvClassInfo sameNameOtherCase("ttesttemplate", &TNvCustomObjectTable::ClassInfo(), nullptr);
    static TNvClassInfo secondTemplateElement("TTestTemplateCopy", &TNvCustomObjectTable::ClassInfo(), nullptr);
    // The copy shares the element name and the type 901 with TTestTemplate but has its own class
    // name. It is therefore registered, and both kinds of lookup below have two candidates to
    // choose from.
    secondTemplateElement.SetXMLName(QStringLiteral("TEMPLATE")).SetTransactionType(901);
    static TNvClassInfo queryWithElement("TTestQueryElement", &TNvCustomObjSPROC::ClassInfo(), nullptr);
    // The query class gets an element name and a type of its own, so a lookup that misses it does
    // so because of its descent and not for want of a value.
    queryWithElement.SetXMLName(QStringLiteral("QUERYROW")).SetTransactionType(555);

    // The order matters: the query class takes index 0, and TTestTemplate has to come before both
    // its namesake and its copy to win. Six records go in and five stay.
    reg.RegisterClasses({&TNvSproc_GETCURRENCYID::ClassInfo(), &queryWithElement, &TTestTemplate::ClassInfo(),
                         &sameNameOtherCase, &secondTemplateElement, &TTestAccount::ClassInfo()});
    EXPECT_EQ(reg.Count(), 5); // the second "TTestTemplate" is ignored
    EXPECT_EQ(reg.FindClass(QStringLiteral("TTESTTEMPLATE")), &TTestTemplate::ClassInfo());
    // Registry indexes count from 0 and -1 means not found, unlike the positions of properties and
    // collections, which count from 1.
    EXPECT_EQ(reg.IndexOf(QStringLiteral("tnvsproc_getcurrencyid")), 0);
    EXPECT_EQ(reg.FindClass(QStringLiteral("TNvObjNothing")), nullptr);

    struct XmlCase {
        QString Element;
        const TNvClassInfo* Found;
    };
    const XmlCase xmlCases[] = {
        {QStringLiteral("template"), &TTestTemplate::ClassInfo()},
        {QStringLiteral("ACCOUNT"), &TTestAccount::ClassInfo()},
        {QStringLiteral("QUERYROW"), nullptr},               // query objects are skipped
        {QStringLiteral("TNvSproc_GETCURRENCYID"), nullptr}, // as is a query object's class name
        {QStringLiteral("NOTHING"), nullptr},
    };
    for (const XmlCase& c : xmlCases)
        EXPECT_EQ(reg.FindClassByXMLName(c.Element), c.Found) << c.Element.toStdString();
    EXPECT_EQ(reg.IndexOfXMLName(QStringLiteral("QUERYROW")), -1);

    // Both TTestTemplate and its copy answer 901, and the one registered earlier is returned.
    EXPECT_EQ(reg.FindClassByTransactionType(901), &TTestTemplate::ClassInfo());
    EXPECT_EQ(reg.FindClassByTransactionType(10), &TTestAccount::ClassInfo());
    EXPECT_EQ(reg.FindClassByTransactionType(555), nullptr);
    EXPECT_EQ(reg.FindClassByTransactionType(-1), nullptr); // query objects answer -1 but are skipped
}

TEST(ObjectModelRoot, IsEqualAtRootLevel)
{
    auto a = NvNew<TTestTemplDet>();
    auto b = NvNew<TTestTemplDet>();
    auto other = NvNew<TTestAccountLine>();
    EXPECT_TRUE(a->IsEqual(a.get()));
    EXPECT_FALSE(a->IsEqual(nullptr));
    // Two separate new objects of one class are equal, so the comparison goes by content and not
    // by address.
    EXPECT_TRUE(a->IsEqual(b.get()));
    EXPECT_FALSE(a->IsEqual(other.get()));
    b->Caption.SetText(QStringLiteral("Qty"));
    EXPECT_FALSE(a->IsEqual(b.get()));
    // Assign carries the changed caption over, which makes the two equal again. Edit() then alters
    // nothing but the state of b, and that alone is enough to make them differ.
    a->Assign(*b);
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->Edit();
    EXPECT_FALSE(a->IsEqual(b.get())); // states differ
}

TEST(ObjectModelRoot, AssignCopiesOnlyBetweenObjectsOfOneClass)
{
    auto a = NvNew<TTestTemplDet>();
    auto other = NvNew<TTestAccountLine>();
    other->Note.SetText(QStringLiteral("x"));
    a->Caption.SetText(QStringLiteral("kept"));
    // Assigning from another class is ignored without an exception, and the target keeps its text.
    // Busy has to be off afterwards, because a busy object also skips the character check that the
    // singleton test exercises.
    a->Assign(*other);
    EXPECT_EQ(a->Caption.GetText(), QStringLiteral("kept"));
    EXPECT_FALSE(a->Busy());
}

TEST(ObjectModelRoot, CollectionPositions)
{
    TNvObject owner;
    // The properties are locals that name owner as their parent, so owner is declared before them.
    // The collection must not delete what it holds.
    TNvIntegerProperty p1(&owner, "P1"), p2(&owner, "P2"), p3(&owner, "P3");
    TNvCollection keys(false);
    // Add answers an index from 0, while GetItem and IndexOf count from 1 and IndexOf uses 0 for
    // not found. Here p2 is added at 1 but fetched with GetItem(2), so the result of Add cannot be
    // passed on to GetItem as it is.
    EXPECT_EQ(keys.Add(&p1), 0);
    EXPECT_EQ(keys.Add(&p2), 1);
    EXPECT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.GetItem(2), &p2);
    EXPECT_EQ(keys.IndexOf(&p1), 1);
    EXPECT_EQ(keys.IndexOf(&p3), 0);
    EXPECT_THROW(keys.GetItem(3), EAssertionFailed);
    keys.Clear();
    EXPECT_EQ(keys.Count(), 0);
}

TEST(ObjectModelRoot, IncrementNumberText)
{
    // The digits are raised where they stand and the text after them is kept. Leading zeros hold
    // the width (009 becomes 010), a full number grows by a digit (99 becomes 100), and a text
    // without digits gets a 1 at its end.
    const std::pair<const char*, const char*> cases[] = {
        {"INV-009", "INV-010"}, {"A9", "A10"}, {"X1Y", "X2Y"}, {"AB", "AB1"}, {"", "1"},
        {"99", "100"},          {"9", "10"},   {"A-0", "A-1"}, {"SO/19/A", "SO/20/A"}, {"P-99-X", "P-100-X"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TNvUtility::IncrementNumberText(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(ObjectModelRoot, GuidTextConversions)
{
    const QString braced = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    const QString compact = QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    // The compact form is 32 lower-case hex digits without braces or hyphens. Each function
    // accepts either form and answers in lower case, so the upper-case input does not come back
    // letter for letter.
    EXPECT_EQ(TNvUtility::GUIDToCompact(braced), compact);
    EXPECT_EQ(TNvUtility::CompactToGUID(compact), braced.toLower());
    EXPECT_EQ(TNvUtility::CompactToGUID(braced), braced.toLower());
    EXPECT_EQ(TNvUtility::GUIDToCompact(compact), compact);
    // The answer depends on the type the variant holds and not on what it looks like: true counts
    // as ordinal, while the text "5" and a null do not.
    EXPECT_TRUE(TNvUtility::IsOrdinalValue(5));
    EXPECT_TRUE(TNvUtility::IsOrdinalValue(true));
    EXPECT_FALSE(TNvUtility::IsOrdinalValue(2.5));
    EXPECT_FALSE(TNvUtility::IsOrdinalValue(QStringLiteral("5")));
    EXPECT_FALSE(TNvUtility::IsOrdinalValue(VarNull()));
}

namespace roottest {

// A module whose write fails with a database error a given number of times.
class TTestModul : public TNvModul {
public:
    // The number of DoPost calls that are still to fail. Writes counts every attempt, so two
    // failures followed by a success make three writes.
    int Failures = 0;
    int Writes = 0, Handled = 0, Commits = 0;
    // When false, the error goes on to the inherited handler, and the test then sees it leave Post
    // as an exception.
    bool Repair = true;
    std::vector<std::string> Steps;
    void BeforePost() override { Steps.push_back("BeforePost"); }
    void PrepareWrite() override { Steps.push_back("PrepareWrite"); }
    void DoPost() override
    {
        ++Writes;
        Steps.push_back("DoPost");
        if (Failures > 0) {
            // Counted down before the throw, so the repeated write finds one failure fewer and the
            // loop can reach a success.
            --Failures;
            throw EIBInterBaseError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), -803, {IBErrorCodes::UniqueKeyViolation});
        }
    }
    void Commit() override { ++Commits; Steps.push_back("Commit"); }
    // Returning normally tells the post loop that the cause is repaired and the write may be tried
    // again.
    void HandleDatabaseError(const QString& message) override
    {
        ++Handled;
        Steps.push_back("Handle");
        if (!Repair)
            TNvModul::HandleDatabaseError(message);
    }
};

} // namespace roottest

TEST(ObjectModelRoot, ModulePostRepeatsTheWriteAfterARepairedDatabaseError)
{
    TTestModul m;
    m.Post(true);
    EXPECT_EQ(m.Writes, 0); // browse state: nothing happens
    m.Open();
    EXPECT_EQ(m.State(), TModulState::msEdit);
    // With two failures the run is write, handle, write, handle, write, commit. BeforePost stands
    // ahead of the loop and runs once however often the write is repeated.
    m.Failures = 2;
    m.Post(true);
    EXPECT_EQ(m.Writes, 3);
    EXPECT_EQ(m.Handled, 2);
    EXPECT_EQ(m.Commits, 1);
    EXPECT_EQ(m.Steps.front(), "BeforePost");
    EXPECT_EQ(std::count(m.Steps.begin(), m.Steps.end(), "BeforePost"), 1);

    TTestModul refusing;
    // The state is set directly, so this module posts from insert without an Open().
    refusing.SetState(TModulState::msInsert);
    refusing.Failures = 1;
    refusing.Repair = false;
    try {
        refusing.Post(false);
        // Reached only if Post returns normally, which would mean that the database error was
        // swallowed.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    }
    EXPECT_EQ(refusing.Commits, 0);
}

TEST(ObjectModelRoot, OwnClassesRegisterExplicitly)
{
    RegistryGuard guard;
    // Linking the classes in does not register them; they are found only after the explicit call.
    // This check also relies on earlier tests having left the registry without them.
    EXPECT_EQ(TRegisterObject::Instance().FindClass(QStringLiteral("TNvObjDef_Currency_Exist")), nullptr);
    RegisterObjectModelClasses();
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClass(QStringLiteral("tnvobjdef_currency_exist"));
    ASSERT_NE(cls, nullptr);
    auto obj = cls->Create();
    // The mapper has no database here, as building the select text needs no connection.
    TNvORM orm;
    EXPECT_EQ(orm.BuildSelect(*static_cast<TNvCustomObject*>(obj.get())), QStringLiteral("SELECT EXIST FROM IS_DEF_CURRENCY_EXIST"));
    // The class is registered, yet its class name does not serve as an element name, just as for
    // the query objects in the registry test.
    EXPECT_EQ(TRegisterObject::Instance().FindClassByXMLName(QStringLiteral("TNvObjDef_Currency_Exist")), nullptr);
}

TEST(ObjectModelRoot, SingletonHoldsTheDefaultConnectionAndMapper)
{
    TNvSingleton& s = TNvSingleton::Instance();
    EXPECT_EQ(&TNvSingleton::Instance(), &s);
    ASSERT_NE(s.GetDatabase(), nullptr);
    auto row = NvNew<TTestTemplDet>();
    row->Caption.SetCaption(QStringLiteral("Caption"));
    EXPECT_NO_THROW(s.ValidateRejectedChar(row->Caption, QStringLiteral("plain")));
    EXPECT_THROW(s.ValidateRejectedChar(row->Caption, QStringLiteral("it's")), Exception);
    // A busy object is exempt from the check, so the same apostrophe that was refused a moment ago
    // now passes.
    row->SetBusy(true);
    EXPECT_NO_THROW(s.ValidateRejectedChar(row->Caption, QStringLiteral("it's")));
    // Comes last because s refers to the instance that is released here.
    TNvSingleton::Release();
}
