// The ledger, fixed-asset, production, recurring, adjustment, user and project-analysis objects:
// the voucher's derived values and type words, the stored form of user passwords, a document
// posted by a second user that overlaps ours, views over other classes' rows, and the registry's
// answers and defined settings of these families.
#include "BusinessObjectFixture.h"
#include "core/PreferenceData.h"
#include "core/UtilitySettings.h"
#include "fb/IBError.h"
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjUsers.h"
#include "support/CompanyFixture.h"
#include <QtCore/QRegularExpression>

using namespace botest;

namespace botest {

// Five checks run here, each on objects of its own: the type reported, the type stored, the words
// written to and read from the exchange, the Implicit setting of the type, and the derived amounts
// of a voucher line.
TEST_F(BusinessObjectTest, VoucherTypesAndLineAmountsFollowTheClass)
{
    // The type is the class's own: a plain voucher fills a missing one, a payment always says so.
    auto jv = New<TNvObjJV>();
    // Nothing has set a type yet, so GetTransType supplies the default JV. Once RO is set, the
    // same call hands back RO, so the default must not overwrite a type that is present.
    EXPECT_EQ(jv->GetTransType().GetText(), QStringLiteral("JV"));
    jv->TransType.SetText(QStringLiteral("RO"));
    EXPECT_EQ(jv->GetTransType().GetText(), QStringLiteral("RO"));
    auto pmt = New<TNvObjOtherPayment>();
    // The text is accepted by the property, yet GetTransType ignores it: a payment answers PMT
    // even when JV has been set.
    pmt->TransType.SetText(QStringLiteral("JV"));
    EXPECT_EQ(pmt->GetTransType().GetText(), QStringLiteral("PMT"));
    auto dpt = New<TNvObjOtherDeposit>();
    EXPECT_EQ(dpt->GetTransType().GetText(), QStringLiteral("DPT"));

    // What the class reports is what is stored: a deposit or payment given another type by code
    // stays a deposit or payment in the voucher table.
    const std::pair<const TNvClassInfo*, const char*> stored[] = {
        {&TNvObjOtherPayment::ClassInfo(), "PMT"}, {&TNvObjOtherDeposit::ClassInfo(), "DPT"}, {&TNvObjJV::ClassInfo(), "RO"}};
    // Raised before each use, so the three documents are filled with 61, 62 and 63 rather than the
    // same number.
    int salt = 60;
    for (const auto& [cls, type] : stored) {
        auto doc = New(*cls);
        doc->Append();
        Fill(*doc, ++salt);
        // The cast is unchecked and holds because the three classes in the table all derive from
        // TNvObjCustomJV. A class added to the table must do so too.
        auto& voucher = static_cast<TNvObjCustomJV&>(*doc);
        // Set after Fill, so this is the last type given before the save. Payment and deposit get
        // JV, which their stored PMT and DPT must override, while the plain voucher gets RO, which
        // must be kept.
        voucher.TransType.SetText(cls == &TNvObjJV::ClassInfo() ? QStringLiteral("RO") : QStringLiteral("JV"));
        ASSERT_NO_THROW(SaveUnit(*doc));
        // The comparison is with a list of one entry, so it checks both the type and that exactly
        // one voucher row exists under this id.
        EXPECT_EQ(Rows(QStringLiteral("SELECT TRANSTYPE AS V FROM JV WHERE JVID = ") + nvprop::VariantToText(voucher.Id.GetValue())),
                  QStringList{QLatin1String(type)});
    }

    // Only the project-expense view exchanges the type, as the exchange's words.
    struct Word {
        const char* Code;
        const char* Written;
    };
    // PRJ and JV are both written as "journal voucher", so the words do not lead back to a unique
    // code. The lower-case dpt shows that the code is matched whatever its letter case.
    const Word words[] = {{"PRJ", "journal voucher"}, {"PMT", "other payment"}, {"dpt", "other deposit"}, {"UGL", "period end"},
                          {"DPR", "depreciation"},    {"RO", "rollover"},       {"MFG", "period end manufacture"}, {"JV", "journal voucher"}};
    for (const Word& w : words) {
        auto prj = New<TNvObjJV_ProjExpPay>();
        prj->PrepareXMLKeys();
        prj->TransType.SetText(QLatin1String(w.Code));
        prj->TransType.GetXMLProperty().MarkRead();
        EXPECT_EQ(prj->TransType.GetXMLText().toString(), QLatin1String(w.Written)) << w.Code;
    }
    // Reading also ignores letter case. A word that is not known, or an empty element, becomes JV
    // instead of raising an error.
    const std::pair<const char*, const char*> read[] = {{"OTHER PAYMENT", "PMT"}, {"Period End Manufacture", "MFG"}, {"rollover", "RO"},
                                                        {"nonsense", "JV"},       {"", "JV"}};
    for (const auto& [text, code] : read) {
        auto prj = New<TNvObjJV_ProjExpPay>();
        prj->PrepareXMLKeys();
        prj->TransType.SetXMLValue(Variant(QString::fromLatin1(text)));
        EXPECT_EQ(prj->TransType.GetText(), QLatin1String(code)) << text;
    }
    for (const TNvClassInfo* cls : {&TNvObjJV::ClassInfo(), &TNvObjOtherDeposit::ClassInfo(), &TNvObjOtherPayment::ClassInfo()}) {
        auto doc = New(*cls);
        doc->PrepareXMLKeys();
        EXPECT_TRUE(static_cast<TNvObjCustomJV&>(*doc).TransType.Implicit()) << cls->Name.toStdString();
    }

    // Debit, credit and the prime amount of a line come from its base amount.
    struct Line {
        double Amount;
        const char* Rate; // null: no rate
        // Zero means that no prime amount is stored and it has to be worked out. Any other value
        // is to be returned as it stands.
        double StoredPrime;
        double Debit, Credit, Prime;
    };
    // Debit and credit are never negative: -150 gives credit 150, while the prime amount keeps its
    // sign. The prime amount is the amount divided by the rate, so 1000 at 8 gives 125 and 10 at 3
    // gives 3.3333, to the four decimals of Currency. A zero rate does not divide and gives the
    // amount itself, 1000. A stored prime of 7 wins over the 125 that the rate would give.
    const Line lines[] = {{-150, "1", 0, 0, 150, -150}, {0, "1", 0, 0, 0, 0},        {1000, "8", 0, 1000, 0, 125},
                          {1000, "0", 0, 1000, 0, 1000}, {1000, "8", 7, 1000, 0, 7}, {10, "3", 0, 10, 0, 3.3333},
                          {1000, nullptr, 0, 1000, 0, 0}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.Amount);
        auto line = New<TNvObjJVDet>();
        line->GLAmount.SetCurrency(Currency::FromDouble(l.Amount));
        // A null rate is not the same as a zero one. Left unset, it makes the prime amount 0,
        // whereas the rate "0" makes it equal to the amount.
        if (l.Rate)
            line->Rate.SetCurrency(Currency::FromDouble(QString::fromLatin1(l.Rate).toDouble()));
        line->PrimeAmount.SetCurrency(Currency::FromDouble(l.StoredPrime));
        EXPECT_EQ(line->GetDebit(), Currency::FromDouble(l.Debit));
        EXPECT_EQ(line->GetCredit(), Currency::FromDouble(l.Credit));
        EXPECT_EQ(line->GetPrimeAmount(), Currency::FromDouble(l.Prime));
        // The getters work the values out only while the line is not busy, so the flag must be
        // clear both before and after they are called.
        EXPECT_FALSE(line->Busy());
        // While the line is being filled the stored values stand.
        line->Debit.SetCurrency(Currency::FromDouble(5));
        // The stored debit of 5 differs from each debit expected in the table (0, 10 or 1000), so
        // getting 5 back shows that the getter did not recompute it from GLAmount.
        line->SetBusy(true);
        EXPECT_EQ(line->GetDebit(), Currency::FromDouble(5));
        line->SetBusy(false);
    }
}

// The password is followed along each way it can arrive: typed, read from an exchange document,
// typed into an object still busy from an import, and loaded from a row. The first three hash a
// plain password, while the last must leave the column alone.
TEST_F(BusinessObjectTest, AUserIsStoredAndExchangedWithItsPasswordHashed)
{
    auto user = New<TNvObjUsers>();
    user->Append();
    Fill(*user, 40);
    // VerifyUserPassword takes the user name together with the password, so the checks below
    // depend on the name set here.
    user->UserName.SetText(QStringLiteral("SITI"));
    user->UserPassword.SetText(QStringLiteral("rahasia"));
    // The hashing happens as the text is set, before any save, so the object does not hold the
    // plain password even in memory.
    EXPECT_NE(user->UserPassword.GetText(), QStringLiteral("rahasia"));
    ASSERT_NO_THROW(SaveUnit(*user));
    const QString stored = Rows(QStringLiteral("SELECT USERPASSWORD AS V FROM USERS WHERE USERNAME = 'SITI'")).value(0);
    EXPECT_FALSE(stored.contains(QLatin1String("rahasia"), Qt::CaseInsensitive));
    // Starts as true so that the false expected after the call can only have been written by
    // VerifyUserPassword. False means that a hash just made is already in the current form.
    bool rehash = true;
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), QStringLiteral("rahasia"), stored, rehash));
    EXPECT_FALSE(rehash);

    // The exchange carries the stored form, never the password; a document that carries a
    // password in the clear has it hashed before it is kept.
    auto loaded = LoadLike(*user);
    EXPECT_EQ(static_cast<TNvObjUsers&>(*loaded).UserPassword.GetText(), stored);
    loaded->Edit();
    MarkForWriting(*loaded);
    QString text = QString::fromUtf8(WriteText(*loaded));
    EXPECT_TRUE(text.contains(QStringLiteral("<USERPASSWORD>") + stored + QStringLiteral("</USERPASSWORD>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<USERID>")));
    // The order of the elements is part of the exchanged form: TAXE is written ahead of TAXD.
    EXPECT_LT(text.indexOf(QStringLiteral("<TAXE>")), text.indexOf(QStringLiteral("<TAXD>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<FAC>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<FASSC>")));
    // The pattern takes whatever stands between the tags, so it does not depend on the hash. The
    // altered text is kept, and the legacy case below swaps hunter2 out of it again.
    text.replace(QRegularExpression(QStringLiteral("<USERPASSWORD>[^<]*</USERPASSWORD>")), QStringLiteral("<USERPASSWORD>hunter2</USERPASSWORD>"));
    auto doc = TNvXMLDocument::LoadFromBytes(text.toUtf8(), QStringLiteral("TRANSACTIONS"));
    auto read = LoadLike(*user);
    // The document is read into an object loaded from the existing row, so the save changes that
    // user and does not add a second SITI.
    ReadDocument(*doc, *read);
    ASSERT_NO_THROW(SaveUnit(*read));
    const QString replaced = Rows(QStringLiteral("SELECT USERPASSWORD AS V FROM USERS WHERE USERNAME = 'SITI'")).value(0);
    EXPECT_NE(replaced, QStringLiteral("hunter2"));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), QStringLiteral("hunter2"), replaced, rehash));

    // A legacy stored form travels as it is; it is replaced at the next sign-in.
    const QString legacy = QStringLiteral("0123456789ABCDEF");
    text.replace(QStringLiteral("<USERPASSWORD>hunter2</USERPASSWORD>"), QStringLiteral("<USERPASSWORD>") + legacy + QStringLiteral("</USERPASSWORD>"));
    auto legacyDoc = TNvXMLDocument::LoadFromBytes(text.toUtf8(), QStringLiteral("TRANSACTIONS"));
    auto again = LoadLike(*user);
    ReadDocument(*legacyDoc, *again);
    // Compared on the object, before any save: reading must recognise the legacy form and not hash
    // it a second time, or the old password would no longer match.
    EXPECT_EQ(static_cast<TNvObjUsers&>(*again).UserPassword.GetText(), legacy);

    // An object filled from an exchange document stays busy: a password typed into it afterwards
    // is hashed all the same, and so stored.
    auto imported = LoadLike(*user);
    // ReadXML is called directly here, with a reader placed on the first transaction of the legacy
    // document. It leaves the object busy, which is the state this case needs.
    TNvXMLReaderObj reader(legacyDoc.get(), legacyDoc->TransactionList().Child(0));
    imported->ReadXML(reader);
    // An assertion that stops the test, because the steps after it prove nothing about a busy
    // object if the flag is already clear.
    ASSERT_TRUE(imported->Busy());
    auto& typed = static_cast<TNvObjUsers&>(*imported).UserPassword;
    typed.SetText(QStringLiteral("mawar"));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), QStringLiteral("mawar"), typed.GetText(), rehash));
    // ReadXML does not clear the flag itself, so the caller does it once the import and the typing
    // are done, ahead of the save.
    imported->SetBusy(false);
    ASSERT_NO_THROW(SaveUnit(*imported));
    const QString afterImport = Rows(QStringLiteral("SELECT USERPASSWORD AS V FROM USERS WHERE USERNAME = 'SITI'")).value(0);
    EXPECT_NE(afterImport, QStringLiteral("mawar"));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), QStringLiteral("mawar"), afterImport, rehash));

    // A password that merely begins like a salted hash is still a password.
    for (const QString& look : {QStringLiteral("PBKDF2-SHA256$kunci"), QStringLiteral("PBKDF2-SHA256$1$abc$")}) {
        // Both texts share the opening of a salted hash but are not complete ones. A stored form
        // must therefore be recognised by its whole shape: going by the prefix alone would keep
        // these passwords in plain text.
        typed.SetText(look);
        EXPECT_NE(typed.GetText(), look);
        EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), look, typed.GetText(), rehash)) << look.toStdString();
        // The same text by the exchange route. This route lets a real stored form through
        // unchanged, so it has to make the same distinction between a hash and a password that
        // only resembles one.
        typed.SetXMLValue(look);
        EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SITI"), look, typed.GetText(), rehash)) << look.toStdString();
    }

    // What a row holds is loaded as it is: a legacy form in any letter case, a deleted user's mark.
    for (const QString& column : {QStringLiteral("0123456789abcdef"), QStringLiteral("-1")}) {
        // The column is written by plain SQL, past the object, so none of the hashing done by the
        // property can touch the value before it is loaded.
        TNvSQL q;
        q.SetDatabase(&Db);
        q.SetTransaction(Orm.Transaction());
        q.ExecSQL(QStringLiteral("UPDATE USERS SET USERPASSWORD = '") + column + QStringLiteral("' WHERE USERNAME = 'SITI'"));
        Commit();
        auto row = LoadLike(*user);
        // The lower-case form must not come back in upper case, and -1 must not be hashed: loading
        // a row is not the same as typing a password.
        EXPECT_EQ(static_cast<TNvObjUsers&>(*row).UserPassword.GetText(), column);
    }

    // Report designers and user lookups see the name, level and full name only.
    EXPECT_EQ(user->UserLevel.ListCaptions(), (QStringList{"Admin", "Supervisor", "User"}));
    EXPECT_EQ(user->TaxR.Caption(), QString());
    auto audit = New<TNvObjAudit>();
    // The audit record holds only the user's id. GetLookupObject turns it into a user object,
    // whose properties are then examined as a lookup shows them.
    audit->UserID.SetValue(loaded->Id.GetValue());
    auto* shown = audit->UserID.GetLookupObject();
    ASSERT_NE(shown, nullptr);
    int captioned = 0;
    // Properties are numbered from 1 up to and including the count, and GetProperty may answer
    // null, hence the check before the caption is read.
    for (int i = 1; i <= shown->GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = shown->GetProperty(i); p && !p->Caption().isEmpty())
            ++captioned;
    EXPECT_EQ(captioned, 3);
    EXPECT_EQ(static_cast<TNvObjUsers*>(shown)->UserName.GetText(), QStringLiteral("SITI"));
}

// A voucher posted by a second user and not yet committed overlaps ours: our save of the same
// voucher number's lines is refused as a whole, leaves nothing behind, and the second user's
// voucher is stored whole once committed.
TEST_F(BusinessObjectTest, AVoucherOverlappingASecondUsersUncommittedOneLeavesNothingBehind)
{
    // A connection and transaction of its own to the same company database. Sharing the fixture's
    // connection would make the second voucher part of our own work, and there would be no
    // conflict.
    TNvDatabase otherDb;
    testsupport::ConnectCompany(otherDb, Company.Path());
    TNvTransaction otherTr;
    otherTr.SetDatabase(&otherDb);
    // Under these settings the second user sees committed rows only, in their last committed
    // version, and gets an error at once on a conflict instead of waiting. They are set before
    // StartTransaction because a transaction takes its parameters when it starts.
    otherTr.IBTransaction()->Params() = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    TNvORM other;
    other.SetDatabase(&otherDb);
    other.SetTransaction(&otherTr);
    other.StartTransaction();

    // Both vouchers draw their own id; ours takes the same id as theirs, as a second workstation
    // whose key was read before the first one posted would.
    auto theirs = NvNew<TNvObjJV>();
    theirs->SetORM(&other);
    theirs->Append();
    Fill(*theirs, 900);
    theirs->SetORM(&other);
    AddLines(*theirs, 2, 900);
    // The lines are objects with an ORM of their own, so tying the voucher alone to the second
    // user is not enough: each line in each list is moved over as well.
    for (TNvObjDetailsTable* d : DetailsListsOf(*theirs))
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i))->SetORM(&other);
    LinkLines(*theirs);
    // Saved but deliberately not committed. The row now exists for the second user alone and holds
    // the key until the commit further down.
    ASSERT_NO_THROW(other.SaveMasterDetail(*theirs));

    auto ours = New<TNvObjJV>();
    ours->Append();
    Fill(*ours, 901);
    AddLines(*ours, 2, 901);
    // Replaces the id drawn by Append. The lines have already been added with the earlier one, so
    // the loop below has to give them the new id too.
    ours->KeyProperty().SetValue(theirs->KeyProperty().GetValue());
    // The key of a voucher line is the voucher's id, JVID. Changing the master alone would leave
    // our lines under the id first drawn, outside the overlap this test is about.
    for (TNvObjDetailsTable* d : DetailsListsOf(*ours))
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i))->KeyProperty().SetValue(theirs->KeyProperty().GetValue());
    const QString key = nvprop::VariantToText(theirs->KeyProperty().GetValue());
    try {
        SaveUnit(*ours);
        // Reaching this line means that the save went through, which is reported as a failure
        // without ending the test, so the counts below are still taken.
        ADD_FAILURE() << "saved over the second user's voucher";
    } catch (const EIBError& e) {
        // The second user's uncommitted voucher holds the key: a lock conflict, not a broken save.
        EXPECT_TRUE(e.Message().contains(QRegularExpression(QStringLiteral("lock conflict|deadlock|concurrent|PRIMARY"))))
            << e.Message().toStdString();
    }
    // Zero has two conditions: our refused save left no row, and the second user's row is not
    // visible yet. The line count that follows would show a voucher refused only in part.
    EXPECT_EQ(Count(QStringLiteral("JV WHERE JVID = ") + key), 0);
    EXPECT_EQ(Count(QStringLiteral("JVDET WHERE JVID = ") + key), 0);

    // Their commit comes first. Ours then ends the transaction in which the save failed, so the
    // counts below start afresh and can see the voucher that has just been committed.
    otherTr.Commit();
    Commit();
    EXPECT_EQ(Count(QStringLiteral("JV WHERE JVID = ") + key), 1);
    EXPECT_EQ(Count(QStringLiteral("JVDET WHERE JVID = ") + key), 2);
    auto stored = LoadLike(*theirs);
    // Joining the differences into one text and comparing it with an empty one makes a failure
    // print the columns that differ.
    EXPECT_EQ(Differences(*theirs, *stored, TCompare::Columns, TCompare::Columns).join(QLatin1Char('\n')).toStdString(), "");
}

// The registry is asked by exchange element, by transaction type and by class name. The first two
// must lead to the same class, since an import and a drill-down both start from one of them.
TEST_F(BusinessObjectTest, RegistryFindsTheLedgerProductionAndAdjustmentFamilies)
{
    TRegisterObject& reg = TRegisterObject::Instance();
    struct Case {
        const char* Element;
        int Type;
        const char* Class;
    };
    // The lower-case "otherpayment" is there on purpose: an element name is found whatever its
    // letter case.
    const Case cases[] = {{"JV", 95, "TNvObjJV"},
                          {"OTHERDEPOSIT", 105, "TNvObjOtherDeposit"},
                          {"otherpayment", 100, "TNvObjOtherPayment"},
                          {"MFSHT", 115, "TNvObjMFSht"},
                          {"PRODEXPENSE", 139, "TNvObjProdExpense"},
                          {"PRODBOM", 140, "TNvObjBOM"},
                          {"WO", 145, "TNvObjWorkOrder"},
                          {"MATRLS", 150, "TNvObjMaterialRelease"},
                          {"PRODRESULT", 155, "TNvObjProductResult"},
                          {"ITEMADJ", 120, "TNvObjItemAdj"},
                          {"MATERIALSTANDARDCOST", 20, "TNvObjMaterialStandardCost"},
                          {"PROJECTPRICEANALYSIS", 24, "TNvObjProjectPriceAnalysis"}};
    for (const Case& c : cases) {
        const TNvClassInfo* byName = reg.FindClassByXMLName(QLatin1String(c.Element));
        // Stops the test on a null answer, because the next check reads the name through this
        // pointer.
        ASSERT_NE(byName, nullptr) << c.Element;
        EXPECT_EQ(byName->Name, QLatin1String(c.Class));
        const TNvClassInfo* byType = reg.FindClassByTransactionType(c.Type);
        ASSERT_NE(byType, nullptr) << c.Type;
        EXPECT_EQ(byType->Name, QLatin1String(c.Class));
    }
    // Element names and class names stand side by side in this list: the same lookup has to answer
    // for both, as with FIXASSET and TNvObjRMA.
    for (const char* element : {"USERS", "RECURRING", "MEMORIZEDETAIL", "AUDIT", "GLHIST", "GLACTUAL", "FIXASSET", "FAFISCAL",
                                "PERIOD_END", "PPACATEGORY", "TNvObjRMA", "TNvObjJV_ProjExpPay", "TNvFARevaluation"})
        EXPECT_NE(reg.FindClassByXMLName(QLatin1String(element)), nullptr) << element;
    // The position in the registry matters, not just the presence: the survey's line class comes
    // before the survey, and the job sheet's line class before the period end.
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjProjectSurveyDet")), reg.IndexOf(QStringLiteral("TNvObjProjectSurvey")));
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjMFShtDet")), reg.IndexOf(QStringLiteral("TNvObjPeriodEnd")));
    // These classes are not to be found by name. TNvObjJVDetOB and TNvObjSimpleFixAsset are still
    // usable, as other tests here create them directly by type.
    for (const char* name : {"TNvObjCustomJV", "TNvObjJVDetOB", "TNvObjSimpleFixAsset", "TNvSPROC_GETRECURRINGID",
                             "TNvSPROC_GETMEMORIZEDETAILID"})
        EXPECT_EQ(reg.FindClass(QLatin1String(name)), nullptr) << name;
}

TEST_F(BusinessObjectTest, DefinedSettingsOfTheSecondHalfFamilies)
{
    // New recurring records and schedule lines start with status 0 whatever they held.
    auto rec = New<TNvObjRecurring>();
    // A value other than zero is put in first, so the 0 found after NewRecord shows a reset and
    // not merely an untouched default.
    rec->Status.SetSmallint(4);
    rec->NewRecord();
    EXPECT_EQ(rec->Status.GetSmallint(), 0);
    EXPECT_FALSE(rec->Id.IsNull());
    // An empty field name means that the property has no column. The recurring record inherits
    // these two but does not store them.
    EXPECT_EQ(rec->TransactionID.FieldName(), QString());
    EXPECT_EQ(rec->BranchCodeID.FieldName(), QString());
    auto* line = static_cast<TNvObjRecurringDet*>(rec->Details.ObjectList.AddNew());
    // The line is given its ORM by hand before NewRecord is called on it, since it was added to
    // the list directly and not through the fixture.
    line->SetORM(&Orm);
    line->Status.SetSmallint(3);
    line->NewRecord();
    EXPECT_EQ(line->Status.GetSmallint(), 0);

    auto memo = New<TNvObjMemorizeDetail>();
    EXPECT_EQ(memo->MemorizeType.ListValues().size(), 16);
    // Values and captions are parallel lists, so the caption is fetched by the position of its
    // value. Adding an entry to one list alone would shift the captions after it.
    EXPECT_EQ(memo->MemorizeType.ListCaptions().value(memo->MemorizeType.ListValues().indexOf(QStringLiteral("125"))),
              QStringLiteral("Inventory Adjustment Quantity"));
    EXPECT_EQ(memo->MemorizeType.ListValues().indexOf(QStringLiteral("20")), -1);
    // The order counts as well as the content. 100, 105 and 95 are also the transaction types
    // under which the registry test finds other payment, other deposit and journal voucher.
    EXPECT_EQ(rec->TransType.ListValues(), (QStringList{"65", "80", "100", "105", "95"}));

    auto auditLine = New<TNvObjAuditDet>();
    EXPECT_FALSE(auditLine->Seq.Visible());
    // An audit line has no exchange element for its keys, so preparing them raises an error
    // instead of quietly writing a line without a tag.
    EXPECT_THROW(auditLine->PrepareXMLKeys(), EUndefinedTag);

    auto adj = New<TNvObjItemAdjDet>();
    // Property and column differ in name here: CurrencyQTY is kept in CURRENTQTY. SQL written by
    // hand has to use the column's name.
    EXPECT_EQ(adj->CurrencyQTY.FieldName(), QStringLiteral("CURRENTQTY"));
    EXPECT_EQ(adj->Quantity.FieldName(), QString());
    EXPECT_EQ(adj->WarehouseID.Caption(), QStringLiteral("Warehouse Detail"));

    auto cost = New<TNvObjMaterialStdCostDet>();
    cost->PrepareXMLKeys();
    EXPECT_TRUE(cost->ItemNo.GetXMLProperty().IsKey());
    EXPECT_TRUE(cost->ItemNo.GetXMLProperty().IsRead());

    auto actual = New<TNvObjGLActual>();
    // The table base's id, transaction ids and branch, then the 42 figures.
    EXPECT_EQ(actual->GetPropertyCount(), 4 + 42);
    EXPECT_EQ(actual->BudgetAmount7.FieldName(), QStringLiteral("BUDGETAMOUNT7"));

    auto asset = New<TNvObjFixAsset>();
    EXPECT_EQ(asset->DepMethod.ListValues(), (QStringList{"10", "11", "12", "13"}));
    // The fiscal asset offers the same methods as the asset itself except 12, so the two lists
    // cannot be shared.
    EXPECT_EQ(New<TNvObjFAFiscal>()->DeprMethod.ListValues(), (QStringList{"10", "11", "13"}));
    EXPECT_EQ(asset->EstimatedLife.DisplayScript().value(0), QStringLiteral("if SELFTABLE.ESTIMATEDLIFE = null then begin"));
    auto simple = New<TNvObjSimpleFixAsset>();
    // The simple asset keeps the column, so the account is still loaded, but has no caption to
    // show for it.
    EXPECT_EQ(simple->AssetAccID.FieldName(), QStringLiteral("ASSETACC"));
    EXPECT_EQ(simple->AssetAccID.Caption(), QString());

    auto release = New<TNvObjMatReleaseDet>();
    EXPECT_EQ(release->QtyControl.FieldName(), QStringLiteral("QTYCONTROL"));
    EXPECT_EQ(release->QtyControl.Caption(), QStringLiteral("Control Qty"));
    EXPECT_EQ(release->ItemUnit.FieldName(), QStringLiteral("UNIT"));
    EXPECT_EQ(release->WODetID.Caption(), QStringLiteral("Job det"));
    EXPECT_EQ(New<TNvObjWODetMat>()->ItemReserved3.FieldName(), QStringLiteral("RESERVED3"));
    EXPECT_EQ(New<TNvObjWorkOrderDet>()->ItemReserved3.Caption(), QStringLiteral("CustomField3"));
    auto job = New<TNvObjWorkOrderDet>();
    job->PrepareXMLKeys();
    // A job is identified in an exchange document by its description, so two jobs of one order
    // with the same description could not be told apart there.
    EXPECT_TRUE(job->JobDescription.GetXMLProperty().IsKey());
    auto sheet = New<TNvObjMFSht>();
    sheet->PrepareXMLKeys();
    EXPECT_EQ(sheet->XMLKeys().Count(), 0);
    auto rollover = New<TNvObjJobCostingRO>();
    // Walks whatever properties the class has, inherited ones included, so a column added later in
    // a base class would make this fail. The property's name is printed to tell which one it was.
    for (int i = 1; i <= rollover->GetPropertyCount(); ++i) {
        if (TNvObjectProperty* p = rollover->GetProperty(i)) {
            EXPECT_EQ(p->FieldName(), QString()) << rollover->GetPropertyName(i).toStdString();
        }
    }

    auto hist = New<TNvObjGLHist>();
    // With an inner join, a history row whose account is not found drops out of the result instead
    // of appearing with an empty account.
    EXPECT_TRUE(hist->GLAccountID.InnerJoin());
    EXPECT_EQ(hist->TransDate.DrillDownScript(), QStringList{QStringLiteral("TRANSACTION##SELFTABLE.SOURCE+SELFTABLE.TRANSTYPE")});
    EXPECT_EQ(hist->PersonID.Caption(), QStringLiteral("Customers/Vendors"));

    auto analysis = New<TNvObjProjectPriceAnalysis>();
    analysis->PrepareXMLKeys();
    // Without a tag, neither the category nor the notes of an analysis can travel in an exchange
    // document.
    EXPECT_FALSE(analysis->PPACategoryId.GetXMLProperty().HasTag());
    EXPECT_FALSE(analysis->Notes.GetXMLProperty().HasTag());
}

} // namespace botest

namespace botest {

// Views over rows another class writes: a voucher line's opening balance and a consolidation
// source kept among the persons.
TEST_F(BusinessObjectTest, ViewsReadTheRowsOtherClassesWrite)
{
    auto jv = New<TNvObjJV>();
    jv->Append();
    Fill(*jv, 950);
    // Just one line, because the opening-balance view is loaded by the voucher's id alone and must
    // find this line and no other.
    AddLines(*jv, 1, 950);
    ASSERT_NO_THROW(SaveUnit(*jv));
    auto* line = static_cast<TNvObjJVDet*>(jv->Details.ObjectList.GetItem(1));
    auto ob = New<TNvObjJVDetOB>();
    ASSERT_TRUE(ob->Load(jv->Id.GetValue()));
    EXPECT_EQ(ValueText(ob->GLAccountID), ValueText(line->GLAccountID));
    EXPECT_EQ(ValueText(ob->GLAmount), ValueText(line->GLAmount));

    // Inserted by plain SQL in the ORM's own transaction, so the load below sees the row without a
    // commit. The name is left null on purpose: the view must report it as null and leave the
    // replacement text to the display script.
    Orm.GetSQL().ExecSQL(QStringLiteral("INSERT INTO PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, NOTES) VALUES (9901, 'C-9', 0, NULL, 'Branch Bandung')"));
    auto source = New<TNvObjConsolidation>();
    ASSERT_TRUE(source->Load(Variant(9901)));
    EXPECT_EQ(source->PersonNo.GetText(), QStringLiteral("C-9"));
    EXPECT_TRUE(source->Name.IsNull());
    EXPECT_EQ(source->Notes.GetText(), QStringLiteral("Branch Bandung"));
    // Checked first so that the single script line read next is known to exist. Only its beginning
    // is compared, up to the opening quote of the text.
    ASSERT_EQ(source->Name.DisplayScript().size(), 1);
    EXPECT_TRUE(source->Name.DisplayScript().value(0).startsWith(QStringLiteral("If SELFTABLE.NAME = Null then TfrxMemoView(Sender).Memo.Text := '")));
}

} // namespace botest

namespace botest {

// A work order saves its jobs, and each job its materials and expenses, as one unit: a material of
// the last job that fails leaves neither the order nor any job, material or expense behind.
TEST_F(BusinessObjectTest, AWorkOrderWhoseLastJobFailsLeavesNothing)
{
    // The order gets two jobs, filled from 700, and each job gets two lines in each of its lists,
    // filled from 701 and 702.
    auto order = New<TNvObjWorkOrder>();
    order->Append();
    Fill(*order, 700);
    AddLines(*order, 2, 700);
    for (int j = 1; j <= order->Details.ObjectList.Count(); ++j) {
        auto& job = *static_cast<TNvObjWorkOrderDet*>(order->Details.ObjectList.GetItem(j));
        AddLines(job, 2, 700 + j);
        // A job is itself the owner of materials and expenses, so its lines are linked to it here.
        // The jobs are linked to the order after the loop.
        LinkLines(job);
    }
    LinkLines(*order);
    auto& last = *static_cast<TNvObjWorkOrderDet*>(order->Details.ObjectList.GetItem(2));
    auto& material = *static_cast<TNvObjWODetMat*>(last.Details.ObjectList.GetItem(2));
    // The number is kept so that the same order can be put right and saved again further down.
    const Variant seq = material.Seq.GetValue();
    // Two materials of one job now carry the same sequence number, which the database refuses. The
    // second material of the second job is used so that there is earlier work to be undone.
    material.Seq.SetValue(static_cast<TNvObjWODetMat*>(last.Details.ObjectList.GetItem(1))->Seq.GetValue());
    const QString key = nvprop::VariantToText(order->Id.GetValue());
    // Materials and expenses name their job, not the order, so the ids of the jobs are needed to
    // count them.
    QStringList jobs;
    for (int j = 1; j <= order->Details.ObjectList.Count(); ++j)
        jobs << nvprop::VariantToText(static_cast<TNvObjWorkOrderDet*>(order->Details.ObjectList.GetItem(j))->Id.GetValue());
    const QString inJobs = QStringLiteral(" WHERE WODETID IN (") + jobs.join(QLatin1Char(',')) + QLatin1Char(')');
    const auto counts = [&] {
        return QList<int>{Count(QStringLiteral("WO WHERE ID = ") + key), Count(QStringLiteral("WODET WHERE WOID = ") + key),
                          Count(QStringLiteral("WODETMAT") + inJobs), Count(QStringLiteral("WODETEXPENSE") + inJobs)};
    };
    // Nothing is rolled back by the test before the counts are taken, so rows left behind by the
    // failed save would show up in them.
    EXPECT_THROW(Orm.SaveMasterDetail(*order), EIBError);
    EXPECT_EQ(counts(), (QList<int>{0, 0, 0, 0}));

    // The very same objects are saved again. That works only if the failed save left them still
    // marked as new records, with their keys intact.
    material.Seq.SetValue(seq);
    ASSERT_NO_THROW(SaveUnit(*order));
    // One order, two jobs, then 2 jobs x 2 materials = 4 and 2 jobs x 2 expenses = 4.
    EXPECT_EQ(counts(), (QList<int>{1, 2, 4, 4}));
}

} // namespace botest

namespace botest {

// A deleted document takes its stored lines with it, nested ones included; the objects keep their
// record states.
TEST_F(BusinessObjectTest, ADeletedDocumentLeavesNoLinesBehind)
{
    int salt = 800;
    for (const TNvClassInfo* cls :
         {&TNvObjBOM::ClassInfo(), &TNvObjItemAdj::ClassInfo(), &TNvObjWorkOrder::ClassInfo(), &TNvObjMaterialRelease::ClassInfo(),
          &TNvObjProductResult::ClassInfo(), &TNvObjMFSht::ClassInfo(), &TNvObjProjectPriceAnalysis::ClassInfo(),
          &TNvObjProjectSurvey::ClassInfo(), &TNvObjMaterialStandardCost::ClassInfo(), &TNvObjJV::ClassInfo()}) {
        SCOPED_TRACE(cls->Name.toStdString());
        auto doc = New(*cls);
        doc->Append();
        Fill(*doc, ++salt);
        AddLines(*doc, 2, salt);
        // Only jobs of a work order have lines of their own. The dynamic cast gives null for the
        // lines of the other classes, which are passed over.
        for (TNvObjDetailsTable* d : DetailsListsOf(*doc))
            for (int i = 1; i <= d->ObjectList.Count(); ++i)
                if (auto* job = dynamic_cast<TNvObjWorkOrderDet*>(d->ObjectList.GetItem(i))) {
                    // Keeps the nested numbers apart from those of the documents: the work order
                    // is third in the list, with 803, so its jobs use 8031 and 8032.
                    AddLines(*job, 2, salt * 10 + i);
                    LinkLines(*job);
                }
        ASSERT_NO_THROW(SaveUnit(*doc));
        const QString key = nvprop::VariantToText(doc->KeyProperty().GetValue());
        // Rows of the document and of every line list, each counted by the column naming its owner.
        const auto rows = [&] {
            int n = Count(doc->GetTableName() + QStringLiteral(" WHERE ") + doc->GetKeyFieldName() + QStringLiteral(" = ") + key);
            for (TNvObjDetailsTable* d : DetailsListsOf(*doc)) {
                auto* line = static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(1));
                // The first line speaks for its list. Where a line has no separate link column,
                // its key column holds the owner's id, as JVID does in JVDET.
                QString link = line->MasterLinkFieldName().isEmpty() ? line->GetKeyFieldName() : line->MasterLinkFieldName();
                n += Count(line->GetTableName() + QStringLiteral(" WHERE ") + link + QStringLiteral(" = ") + key);
                if (auto* job = dynamic_cast<TNvObjWorkOrderDet*>(line))
                    for (TNvObjDetailsTable* jd : DetailsListsOf(*job))
                        n += Count(static_cast<TNvCustomObjectTable*>(jd->ObjectList.GetItem(1))->GetTableName()
                                   + QStringLiteral(" WHERE WODETID IN (SELECT ID FROM WODET WHERE WOID = ") + key + QLatin1Char(')'));
            }
            return n;
        };
        // One document row and two lines already make 3. This shows that there was something to
        // delete, without which the zero expected later would prove nothing.
        ASSERT_GT(rows(), 2);
        // A freshly loaded copy is deleted and the first object is left as it was, because the
        // counting still takes the table and column names from its lines.
        auto stored = LoadLike(*doc);
        stored->Delete();
        ASSERT_NO_THROW(SaveUnit(*stored));
        EXPECT_EQ(rows(), 0);
        // Deleting the document removes the stored lines but does not mark the line objects as
        // deleted: their state stays stNone.
        for (TNvObjDetailsTable* d : DetailsListsOf(*stored))
            for (int i = 1; i <= d->ObjectList.Count(); ++i)
                EXPECT_EQ(static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i))->GetState(), TNvCustomObjectTable::stNone);
    }
}

} // namespace botest

namespace botest {

// The job-costing sheet shows its warehouse on the sheet or on its lines, as the company's
// warehouse-per-line preference says; both keep the column and the tag.
TEST_F(BusinessObjectTest, TheSheetsWarehouseCaptionFollowsTheWarehousePerLinePreference)
{
    for (bool perLine : {false, true}) {
        SCOPED_TRACE(perLine);
        // A new preference object for each pass, so nothing set in the first pass carries over
        // into the second.
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        // Set before the sheet and its line are created, because their captions are settled from
        // this preference.
        GetPreferenceData()->WarehousePerItem = perLine;
        auto sheet = New<TNvObjMFSht>();
        auto line = New<TNvObjMFShtDet>();
        sheet->PrepareXMLKeys();
        line->PrepareXMLKeys();
        // One of the two has the caption in each pass, never both: the sheet when the preference
        // is off, the line when it is on.
        EXPECT_EQ(sheet->WarehouseID.Caption(), perLine ? QString() : QStringLiteral("Warehouse"));
        EXPECT_EQ(line->WarehouseID.Caption(), perLine ? QStringLiteral("Warehouse") : QString());
        // The two warehouse properties are cast to their common base so that one list can hold
        // both.
        for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&sheet->WarehouseID), static_cast<TNvObjectProperty*>(&line->WarehouseID)}) {
            EXPECT_EQ(p->FieldName(), QStringLiteral("WAREHOUSEID"));
            EXPECT_EQ(p->GetXMLProperty().TagName(), QStringLiteral("WAREHOUSEID"));
        }
    }
    // The preferences are global, so they are released here and not left behind for the tests that
    // run afterwards.
    FreePreferenceData();
}

} // namespace botest
