// Business objects written into an exchange document and read back: the element per object
// with its operation, members in order, lookups as natural keys, person references, lines
// inline, previous-number elements by state, request ids, and the reading rules.
#include "ModelTestClasses.h"
#include "model/xml/NvXMLObj.h"
#include "model/table/NvRecordSet.h"
#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace xmltest {

// Both registries are reached through static calls, so they outlive a single test. The fixture
// fills them before each test and empties them after, so what one test registered cannot leak into
// the next.
class XmlObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The invoices below reach their template, person and currency through GetLookupObject and
        // cast the result to these three types, so a new lookup in the test invoice needs its
        // target added here.
        TNvLookupTargets::Register({&TestTemplateAsLookupTarget(), &XmlTestPersonAsLookupTarget(),
                                    &XmlTestCurrencyAsLookupTarget()});
        // ReadInvoice finds the class to create by element name in this registry; without this
        // entry FindClassByXMLName has no class to match SALESINVOICE with.
        TRegisterObject::Instance().RegisterClasses({&TXmlTestInvoice::ClassInfo()});
    }
    void TearDown() override
    {
        TRegisterObject::Instance().Clear();
        TNvLookupTargets::Clear();
    }
};

// Direct children only, in document order and with repeats kept, so one comparison with a string
// list checks presence, order and number of elements together.
QStringList ChildNames(const TNvXMLNode& node)
{
    QStringList names;
    for (int i = 0; i < node.ChildCount(); ++i)
        names << node.Child(i)->NodeName();
    return names;
}

// An invoice filled the way the document exchange fills one (values through SetXMLValue).
std::unique_ptr<TXmlTestInvoice> NewInvoice(uint8_t state, int personType = 0)
{
    auto inv = NvNew<TXmlTestInvoice>();
    // The state becomes the operation attribute on writing: 0 is Add, 1 is Mod, 2 is Del and 3 is
    // Ret.
    inv->SetState(state);
    // Differs from the new number set next, so a mix-up of the two elements would show in the
    // comparisons.
    inv->OldInvoiceNo.SetXMLValue(QStringLiteral("SI-0009"));
    inv->InvoiceNo.SetXMLValue(QStringLiteral("SI-0010"));
    inv->InvoiceDate.SetXMLValue(QStringLiteral("2024-03-01"));
    // The id and the name are set separately because only the name travels: after reading back,
    // TemplateID is null while its lookup object holds "Faktur".
    inv->TemplateID.SetID(12);
    static_cast<TTestTemplate*>(inv->TemplateID.GetLookupObject())->TemplateName.SetXMLValue(QStringLiteral("Faktur"));
    auto* person = static_cast<TXmlTestPerson*>(inv->Customer.GetLookupObject());
    person->PersonNo.SetXMLValue(QStringLiteral("C-001"));
    // The type decides which element carries the person number: 0 gives CUSTOMERNO, 1 gives
    // VENDORNO.
    person->PersonType.SetSmallint(int16_t(personType));
    auto* cur = static_cast<TXmlTestCurrency*>(inv->CurrencyID.GetLookupObject());
    // This lookup has two keys, so it is written as a CURRENCY element with CODE and COUNTRY
    // inside, where the single-key template becomes plain text.
    cur->Code.SetXMLValue(QStringLiteral("IDR"));
    cur->Country.SetXMLValue(QStringLiteral("Indonesia"));
    // Uses all four decimals that Currency holds, so any rounding on the way would be noticed.
    inv->Amount.SetXMLValue(QStringLiteral("1234567.8912"));
    inv->Terms.SetXMLValue(QStringLiteral("30"));
    inv->Paid.SetXMLValue(QStringLiteral("1"));
    inv->Ref.SetXMLValue(QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    inv->Picture.SetXMLValue(QStringLiteral("00FF10"));
    // Set as ordinary text because Note has no tag: it must be absent from the output and null
    // after reading.
    inv->Note.SetText(QStringLiteral("internal"));
    // Each line gets its own state, independent of the invoice's, so a reader that copied the
    // master's state to its lines would fail.
    const uint8_t lineStates[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        auto* line = static_cast<TXmlTestInvoiceLine*>(inv->Details.ObjectList.AddNew());
        line->SetState(lineStates[i]);
        // Every value depends on the position, so swapped lines are noticed: the first line has
        // Seq 1, "Item 1" and Qty 10, the third has Seq 3, "Item 3" and Qty 30.
        line->Seq.SetXMLValue(QString::number(i + 1));
        line->ItemText.SetXMLValue(QStringLiteral("Item %1").arg(i + 1));
        line->Qty.SetXMLValue(QString::number(10 * (i + 1)));
        line->Price.SetXMLValue(QStringLiteral("0.5"));
    }
    return inv;
}

// Creates the object from the element name alone, as a receiver that does not know the type
// beforehand, then lets the object read itself. The document must stay alive while the reader
// works on its nodes.
std::unique_ptr<TXmlTestInvoice> ReadInvoice(TNvXMLDocument& doc, TNvXMLNode* element)
{
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClassByXMLName(element->NodeName());
    EXPECT_NE(cls, nullptr);
    // Create hands back an owning pointer to a base type; release moves that ownership into a
    // pointer of the concrete type. The cast holds because the fixture registers only
    // TXmlTestInvoice.
    auto obj = std::unique_ptr<TXmlTestInvoice>(static_cast<TXmlTestInvoice*>(cls->Create().release()));
    TNvXMLReaderObj reader(&doc, element);
    obj->ReadXML(reader);
    return obj;
}

} // namespace xmltest

using namespace xmltest;

// State 1 and person type 1 are chosen so that the old number is written and the person appears as
// VENDORNO, which makes the expected element list cover both.
TEST_F(XmlObjectTest, WrittenDocumentReadsBackIntoEqualObjects)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLWriterObj writer(&doc);
    writer.SetWriteRequestID(true);
    auto inv = NewInvoice(1, 1);
    // WriteXML only builds the element; it joins the transaction list when Finish is called, which
    // also leaves the writer without a current node.
    inv->WriteXML(writer);
    writer.Finish();
    EXPECT_EQ(writer.CurrentNode(), nullptr);

    // Through text and back, as between two company files.
    const QByteArray text = doc.SaveToBytes();
    // The list name matches the one given to the constructor, so TransactionList looks for the
    // same element in the loaded document.
    auto loaded = TNvXMLDocument::LoadFromBytes(text, QStringLiteral("TRANSACTIONS"));
    TNvXMLNode& list = loaded->TransactionList();
    // Fatal on failure, because everything below works on the first child.
    ASSERT_EQ(list.ChildCount(), 1);
    TNvXMLNode* element = list.Child(0);
    EXPECT_EQ(element->NodeName(), QStringLiteral("SALESINVOICE"));
    EXPECT_EQ(element->Attribute(QStringLiteral("operation")), QStringLiteral("Mod"));
    EXPECT_EQ(element->Attribute(QStringLiteral("REQUESTID")), QStringLiteral("1"));
    // Members in member order, untagged Note left out, lines inline without a wrapper.
    EXPECT_EQ(ChildNames(*element),
              (QStringList{"INVOICELINE", "INVOICELINE", "INVOICELINE", "OLDINVOICENO", "INVOICENO", "INVOICEDATE", "TEMPLATE",
                           "VENDORNO", "CURRENCY", "AMOUNT", "TERMS", "PAID", "REF", "PICTURE"}));
    // Lookups are written as natural keys: the template's name stands here and its id 12 appears
    // nowhere, since ids differ between databases.
    EXPECT_EQ(element->FirstChild(QStringLiteral("TEMPLATE"))->Text(), QStringLiteral("Faktur"));
    EXPECT_EQ(element->FirstChild(QStringLiteral("VENDORNO"))->Text(), QStringLiteral("C-001"));
    EXPECT_EQ(ChildNames(*element->FirstChild(QStringLiteral("CURRENCY"))), (QStringList{"CODE", "COUNTRY"}));
    EXPECT_EQ(element->FirstChild(QStringLiteral("AMOUNT"))->Text(), QStringLiteral("1234567.8912"));
    EXPECT_EQ(element->FirstChild(QStringLiteral("INVOICEDATE"))->Text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(element->FirstChild(QStringLiteral("PICTURE"))->Text(), QStringLiteral("00FF10"));
    // The first line was given state 0, so it says Add although the invoice around it says Mod.
    EXPECT_EQ(element->Child(0)->Attribute(QStringLiteral("operation")), QStringLiteral("Add"));

    auto back = ReadInvoice(*loaded, element);
    EXPECT_EQ(back->GetState(), 1);
    EXPECT_TRUE(back->Busy()); // stays set for the document exchange
    // Each pair is compared by value and also checked for its read mark; the tag name is printed
    // so a failure tells which member differed.
    for (auto [mine, theirs] : std::initializer_list<std::pair<TNvObjectProperty*, TNvObjectProperty*>>{
             {&inv->OldInvoiceNo, &back->OldInvoiceNo}, {&inv->InvoiceNo, &back->InvoiceNo},
             {&inv->InvoiceDate, &back->InvoiceDate}, {&inv->Amount, &back->Amount}, {&inv->Terms, &back->Terms},
             {&inv->Paid, &back->Paid}, {&inv->Ref, &back->Ref}, {&inv->Picture, &back->Picture}}) {
        EXPECT_TRUE(theirs->IsEqual(mine)) << theirs->GetXMLProperty().TagName().toStdString();
        EXPECT_TRUE(theirs->GetXMLProperty().IsRead());
    }
    EXPECT_TRUE(back->Note.IsNull());
    // Lookups: only the referenced record's keys are filled; the ids are left to the exchange.
    EXPECT_TRUE(back->TemplateID.IsNull());
    EXPECT_EQ(static_cast<TTestTemplate*>(back->TemplateID.GetLookupObject())->TemplateName.GetText(), QStringLiteral("Faktur"));
    EXPECT_TRUE(back->TemplateID.GetXMLProperty().IsRead());
    auto* person = static_cast<TXmlTestPerson*>(back->Customer.GetLookupObject());
    EXPECT_EQ(person->PersonNo.GetText(), QStringLiteral("C-001"));
    // No element carries the type itself; the reader derives 1 from the name VENDORNO.
    EXPECT_EQ(person->PersonType.GetSmallint(), 1);
    auto* cur = static_cast<TXmlTestCurrency*>(back->CurrencyID.GetLookupObject());
    EXPECT_EQ(cur->Code.GetText(), QStringLiteral("IDR"));
    EXPECT_EQ(cur->Country.GetText(), QStringLiteral("Indonesia"));
    // Lines in document order with their own states.
    ASSERT_EQ(back->Details.ObjectList.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        auto* mine = static_cast<TXmlTestInvoiceLine*>(inv->Details.ObjectList.GetItem(i));
        auto* theirs = static_cast<TXmlTestInvoiceLine*>(back->Details.ObjectList.GetItem(i));
        EXPECT_EQ(theirs->GetState(), i - 1);
        EXPECT_TRUE(theirs->IsEqual(mine)) << i;
        // Reading has to attach each new line to the invoice being read, not just store its
        // values.
        EXPECT_EQ(theirs->Master(), back.get());
    }
}

// The invoice holds an old number in all four cases, so a missing OLDINVOICENO comes from the
// state alone: it is written for Mod and Del and left out for Add and Ret.
TEST_F(XmlObjectTest, OldElementsFollowTheRecordState)
{
    struct Case {
        uint8_t State;
        const char* Operation;
        bool WritesOld;
    };
    const Case cases[] = {{0, "Add", false}, {1, "Mod", true}, {2, "Del", true}, {3, "Ret", false}};
    for (const Case& c : cases) {
        TNvXMLDocument doc(QStringLiteral("KESTROVA"));
        TNvXMLWriterObj writer(&doc);
        auto inv = NewInvoice(c.State);
        inv->WriteXML(writer);
        writer.Finish();
        TNvXMLNode* element = doc.TransactionList().Child(0);
        EXPECT_EQ(element->Attribute(QStringLiteral("operation")), QLatin1String(c.Operation));
        EXPECT_EQ(element->FirstChild(QStringLiteral("OLDINVOICENO")) != nullptr, c.WritesOld) << c.Operation;
        EXPECT_NE(element->FirstChild(QStringLiteral("INVOICENO")), nullptr);
        EXPECT_FALSE(element->HasAttribute(QStringLiteral("REQUESTID"))); // request ids are off
    }
}

// Numbers are given per finished object, counting from 1, while the counter itself starts at 0.
// The three invoices get 1 to 3 and the unsupported reply takes 4.
TEST_F(XmlObjectTest, RequestIdsNumberEachFinishedObject)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLWriterObj writer(&doc);
    EXPECT_EQ(writer.RequestID(), QStringLiteral("0"));
    // Numbering is off until asked for; without this call the elements carry no REQUESTID
    // attribute.
    writer.SetWriteRequestID(true);
    for (int i = 0; i < 3; ++i) {
        // The invoice is destroyed at the end of each pass, while its element stays in the
        // document and is checked after the loop.
        auto inv = NewInvoice(0);
        writer.WriteTable(*inv);
        // On the first pass the list is still empty here and has one child after Finish, on the
        // second it has one and then two.
        EXPECT_EQ(doc.TransactionList().ChildCount(), i); // appended only by Finish
        writer.Finish();
    }
    // A refusal is an object of its own in the list, so it uses up a request id like a real record
    // and must also be completed with Finish.
    writer.WriteUnsupported(QStringLiteral("PAYROLL"));
    writer.Finish();
    QStringList ids;
    for (int i = 0; i < doc.TransactionList().ChildCount(); ++i)
        ids << doc.TransactionList().Child(i)->Attribute(QStringLiteral("REQUESTID"));
    EXPECT_EQ(ids, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(doc.TransactionList().Child(3)->Attribute(QStringLiteral("StatusMessage")), QStringLiteral("Unsupported Request"));
}

TEST_F(XmlObjectTest, PersonReferenceIsWrittenByTheReferencedType)
{
    struct Case {
        int Type; // -1: no type
        const char* Element;
    };
    const Case cases[] = {{0, "CUSTOMERNO"}, {1, "VENDORNO"}, {-1, nullptr}};
    for (const Case& c : cases) {
        TNvXMLDocument doc(QStringLiteral("KESTROVA"));
        TNvXMLWriterObj writer(&doc);
        // NewInvoice always sets a type, so the case without one starts as a customer and has its
        // type cleared afterwards. The person number stays filled, which shows that a number
        // without a type is not written at all.
        auto inv = NewInvoice(0, c.Type < 0 ? 0 : c.Type);
        if (c.Type < 0)
            static_cast<TXmlTestPerson*>(inv->Customer.GetLookupObject())->PersonType.SetNull();
        writer.WriteTable(*inv);
        writer.Finish();
        TNvXMLNode* element = doc.TransactionList().Child(0);
        const bool customer = element->FirstChild(QStringLiteral("CUSTOMERNO")) != nullptr;
        const bool vendor = element->FirstChild(QStringLiteral("VENDORNO")) != nullptr;
        // The null test comes first because the typeless case has no element name; it then expects
        // both flags to be false. For type 1 this line expects false and the next one true.
        EXPECT_EQ(customer, c.Element && QLatin1String(c.Element) == QLatin1String("CUSTOMERNO")) << c.Type;
        EXPECT_EQ(vendor, c.Element && QLatin1String(c.Element) == QLatin1String("VENDORNO")) << c.Type;
    }
}

// Each document is read into a fresh invoice. The operation is matched with its case, so "add"
// leaves state 3, as does a missing one. The object's element name ignores case, so "salesinvoice"
// is accepted, and blanks around a value are dropped, so " B " becomes "B".
TEST_F(XmlObjectTest, ReadingRules)
{
    struct Case {
        const char* Xml;
        uint8_t State;
        bool Read; // the element's own name matched
        std::function<void(TXmlTestInvoice&)> Check;
    };
    const Case cases[] = {
        {"<SALESINVOICE operation=\"add\"><INVOICENO>A</INVOICENO></SALESINVOICE>", 3, true,
         [](TXmlTestInvoice& inv) { EXPECT_EQ(inv.InvoiceNo.GetText(), QStringLiteral("A")); }},
        {"<SALESINVOICE><INVOICENO> B </INVOICENO></SALESINVOICE>", 3, true,
         [](TXmlTestInvoice& inv) { EXPECT_EQ(inv.InvoiceNo.GetText(), QStringLiteral("B")); }},
        {"<salesinvoice operation=\"Del\"><TERMS/><AMOUNT></AMOUNT><INVOICEDATE/></salesinvoice>", 2, true,
         [](TXmlTestInvoice& inv) {
             // An empty element still counts as read, and its effect depends on the member's type:
             // the integer becomes null, the amount becomes zero without being null, and the date
             // gets the day value 0.
             EXPECT_TRUE(inv.Terms.IsNull());
             EXPECT_TRUE(inv.Terms.GetXMLProperty().IsRead());
             EXPECT_FALSE(inv.Amount.IsNull());
             EXPECT_EQ(inv.Amount.GetCurrency(), Currency());
             EXPECT_EQ(inv.InvoiceDate.GetDate().Value(), 0);
             EXPECT_FALSE(inv.InvoiceNo.GetXMLProperty().IsRead()); // missing: untouched, unmarked
         }},
        {"<SALESINVOICE operation=\"Add\"><terms>5</terms><vendorNo>V-9</vendorNo><CustomerNo>C-7</CustomerNo></SALESINVOICE>", 0, true,
         [](TXmlTestInvoice& inv) {
             EXPECT_TRUE(inv.Terms.IsNull()); // tags match exactly
             // Unlike ordinary tags, person element names match in any case: vendorNo first gives
             // V-9 with type 1, then CustomerNo replaces both number and type.
             auto* p = static_cast<TXmlTestPerson*>(inv.Customer.GetLookupObject());
             EXPECT_EQ(p->PersonNo.GetText(), QStringLiteral("C-7")); // the later element decides
             EXPECT_EQ(p->PersonType.GetSmallint(), 0);
         }},
        {"<SALESINVOICE operation=\"Mod\"><vendorno>V-9</vendorno><CURRENCY><CODE>USD</CODE></CURRENCY></SALESINVOICE>", 1, true,
         [](TXmlTestInvoice& inv) {
             auto* p = static_cast<TXmlTestPerson*>(inv.Customer.GetLookupObject());
             // The lower-case vendorno is enough to set the vendor type, with no other element
             // naming it.
             EXPECT_EQ(p->PersonType.GetSmallint(), 1);
             auto* c = static_cast<TXmlTestCurrency*>(inv.CurrencyID.GetLookupObject());
             EXPECT_EQ(c->Code.GetText(), QStringLiteral("USD"));
             // Inside a CURRENCY element a missing key is set to null and marked as read, whereas
             // a missing member of the invoice itself is left unmarked.
             EXPECT_TRUE(c->Country.IsNull()); // a missing key element gives null
             EXPECT_TRUE(c->Country.GetXMLProperty().IsRead());
         }},
        {"<PURCHASEINVOICE operation=\"Add\"><INVOICENO>X</INVOICENO></PURCHASEINVOICE>", 3, false,
         [](TXmlTestInvoice& inv) { EXPECT_TRUE(inv.InvoiceNo.IsNull()); }},
    };
    // The trace prints the document with every failure, since the checks inside the lambdas report
    // only their own line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Xml);
        auto doc = TNvXMLDocument::LoadFromBytes(QByteArray(c.Xml));
        auto inv = NvNew<TXmlTestInvoice>();
        // The root is the record here, without a list around it; the reader takes any element as
        // its starting point.
        TNvXMLReaderObj reader(doc.get(), &doc->Root());
        reader.ReadTable(*inv);
        EXPECT_EQ(inv->GetState(), c.State);
        // ReadTable gives no result that is used here, so Busy tells whether the element was
        // accepted. PURCHASEINVOICE leaves it false, and the state is still 3 despite the Add in
        // that document.
        EXPECT_EQ(inv->Busy(), c.Read);
        c.Check(*inv);
    }
}

TEST_F(XmlObjectTest, ValuesUseFixedFormatsWhateverTheProgramSettings)
{
    // A copy of the settings, because FormatSettings returns the shared object that the next lines
    // change.
    const TFormatSettings saved = FormatSettings();
    // With these separators a value formatted for display would put a comma before the decimals
    // and the day before the month, so any use of the program settings in the writer changes the
    // expected text.
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    TNvXMLWriterObj writer(&doc);
    auto inv = NvNew<TXmlTestInvoice>();
    inv->SetState(0);
    // The raw value counts ten-thousandths, so -12345678 stands for -1234.5678.
    inv->Amount.SetCurrency(Currency::FromRaw(-12345678)); // -1234.5678
    inv->InvoiceDate.SetDate(EncodeDate(2023, 12, 31));
    inv->Terms.SetInteger(1000000);
    // The typed setters do not mark a member, and the writer puts out a value only for marked
    // members, so the mark is set by hand. Without it these elements would be empty like PAID
    // below.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&inv->Amount, &inv->InvoiceDate, &inv->Terms})
        p->GetXMLProperty().MarkRead();
    inv->Paid.SetSmallint(1); // assigned but not marked: written empty
    writer.WriteTable(*inv);
    writer.Finish();
    // Restored as soon as the text exists and before the checks, so a fatal assertion further down
    // cannot leave the changed settings to later tests.
    FormatSettings() = saved;
    TNvXMLNode* element = doc.TransactionList().Child(0);
    EXPECT_EQ(element->FirstChild(QStringLiteral("AMOUNT"))->Text(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(element->FirstChild(QStringLiteral("INVOICEDATE"))->Text(), QStringLiteral("2023-12-31"));
    EXPECT_EQ(element->FirstChild(QStringLiteral("TERMS"))->Text(), QStringLiteral("1000000"));
    // The element must exist before its text is looked at: an unmarked member is written as an
    // empty element, not left out.
    ASSERT_NE(element->FirstChild(QStringLiteral("PAID")), nullptr);
    EXPECT_TRUE(element->FirstChild(QStringLiteral("PAID"))->Text().isEmpty());
    // Empty lookups write nothing.
    EXPECT_EQ(element->FirstChild(QStringLiteral("TEMPLATE")), nullptr);
    EXPECT_EQ(element->FirstChild(QStringLiteral("CURRENCY")), nullptr);
}

TEST_F(XmlObjectTest, ProgrammingAndDocumentErrors)
{
    // A missing document raises the document error, while a missing node or an empty name is
    // treated as a programming mistake and raises the assertion error.
    EXPECT_THROW(TNvXMLWriterObj(nullptr), EDocumentInvalid);
    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    EXPECT_THROW(TNvXMLReaderObj(nullptr, &doc.Root()), EDocumentInvalid);
    EXPECT_THROW(TNvXMLReaderObj(&doc, nullptr), EAssertionFailed);
    TNvXMLWriterObj writer(&doc);
    auto inv = NvNew<TXmlTestInvoice>();
    EXPECT_THROW(writer.WriteObject(*inv, QString()), EAssertionFailed);
    // The refused call must not leave a half-open element behind, as the same writer is used again
    // below.
    EXPECT_EQ(writer.CurrentNode(), nullptr);
    // Lines go straight into the element being written, and no element is open at this point.
    EXPECT_THROW(writer.WriteList(inv->Details.ObjectList), EAssertionFailed);
    EXPECT_THROW(writer.WriteUnsupported(QString()), EAssertionFailed);
    EXPECT_THROW(TNvXMLDocument::LoadFromBytes("<A><B></A>"), EDocumentInvalid);

    // A value that does not convert names the tag.
    auto bad = TNvXMLDocument::LoadFromBytes("<SALESINVOICE operation=\"Add\"><TERMS>tiga</TERMS></SALESINVOICE>");
    TNvXMLReaderObj reader(bad.get(), &bad->Root());
    // Caught by hand rather than with EXPECT_THROW because the message matters too. Only its
    // beginning is compared, so the wording after the tag name is free to change.
    try {
        reader.ReadTable(*inv);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid XML value for TERMS : "))) << e.Message().toStdString();
    }
}

// Preparing a class for XML must not change the SQL built for it. The invoice's insert is compared
// before and after writing; the template, which has no transaction columns, is prepared and must
// still not mention TRANSACTIONID.
TEST_F(XmlObjectTest, TableWithoutTransactionColumnsKeepsThemAwayAfterXmlUse)
{
    auto inv = NvNew<TXmlTestInvoice>();
    const QString before = TNvORM().BuildInsert(*inv);
    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    TNvXMLWriterObj writer(&doc);
    writer.WriteTable(*inv);
    writer.Finish();
    EXPECT_EQ(TNvORM().BuildInsert(*inv), before);
    EXPECT_TRUE(before.contains(QLatin1String("TRANSACTIONID"))); // this table has them
    auto tmpl = NvNew<TTestTemplate>();
    tmpl->PrepareXMLKeys();
    EXPECT_FALSE(TNvORM().BuildInsert(*tmpl).contains(QLatin1String("TRANSACTIONID")));
}

// One field of each exchanged type goes through text and back. The first row fills them all and
// the second only the ID, so nulls are covered as well.
TEST_F(XmlObjectTest, RecordSetTravelsWithItsFieldsAndRows)
{
    TNvRecordSet rs;
    rs.init();
    TMemTable& t = rs.MemTable();
    // The fields have to be defined before Open, and their order here is the order compared by
    // index after reading.
    t.AddField<TIntegerField>(QStringLiteral("ID"));
    t.AddField<TStringField>(QStringLiteral("NAME"), 40);
    t.AddField<TCurrencyField>(QStringLiteral("AMOUNT"));
    t.AddField<TDateField>(QStringLiteral("D"));
    t.AddField<TDateTimeField>(QStringLiteral("DT"));
    t.AddField<TTimeField>(QStringLiteral("T"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("ID"))->SetAsInteger(7);
    // The ampersand has to be escaped in the attribute and restored on reading.
    t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Kas & Bank"));
    // -15000 ten-thousandths is -1.5, and the text is expected without trailing zeros.
    t.FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(Currency::FromRaw(-15000));
    t.FieldByName(QStringLiteral("D"))->SetAsDateTime(EncodeDate(2024, 2, 29));
    t.FieldByName(QStringLiteral("DT"))->SetAsDateTime(TDateTime::FromQDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))));
    // A time is stored on day 0: 8:05 is 29,100,000 milliseconds after midnight and must be
    // written as 08:05:00 with no date part.
    t.FieldByName(QStringLiteral("T"))->SetAsDateTime(TDateTime::FromDayAndMSecs(0, QTime(8, 5, 0).msecsSinceStartOfDay()));
    t.Post();
    t.Append();
    t.FieldByName(QStringLiteral("ID"))->SetAsInteger(8);
    t.Post();

    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    TNvXMLWriterObj writer(&doc);
    rs.WriteXML(writer);
    writer.Finish();
    // The loaded copy is used from here on, so the attributes checked below have been through the
    // real text form.
    auto loaded = TNvXMLDocument::LoadFromBytes(doc.SaveToBytes());
    TNvXMLNode* element = loaded->TransactionList().Child(0);
    EXPECT_EQ(element->NodeName(), QStringLiteral("RECORDSET"));
    EXPECT_EQ(ChildNames(*element), (QStringList{"METADATA", "ROWDATA"}));
    TNvXMLNode* row = element->FirstChild(QStringLiteral("ROWDATA"))->Child(0);
    EXPECT_EQ(row->Attribute(QStringLiteral("AMOUNT")), QStringLiteral("-1.5"));
    EXPECT_EQ(row->Attribute(QStringLiteral("D")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(row->Attribute(QStringLiteral("T")), QStringLiteral("08:05:00"));
    // A field of a class the record set does not exchange is skipped.
    TNvXMLNode* extra = element->FirstChild(QStringLiteral("METADATA"))->AddChild(QStringLiteral("FIELD"));
    extra->SetAttribute(QStringLiteral("name"), QStringLiteral("PIC"));
    extra->SetAttribute(QStringLiteral("type"), QStringLiteral("TBlobField"));

    TNvRecordSet back;
    back.init();
    TNvXMLReaderObj reader(loaded.get(), element);
    back.ReadXML(reader);
    TMemTable& b = back.MemTable();
    ASSERT_EQ(b.FieldCount(), 6);
    // Index 2 is AMOUNT; the class has to survive as well as the value, since it decides how the
    // text is converted.
    EXPECT_EQ(TNvRecordSet::FieldClassName(*b.Fields(2)), QStringLiteral("TCurrencyField"));
    b.First();
    // Both tables are stepped together. The assertion inside stops the test if the copy has fewer
    // rows, and the Eof check after the loop catches extra ones.
    for (t.First(); !t.Eof(); t.Next(), b.Next()) {
        ASSERT_FALSE(b.Eof());
        for (int i = 0; i < t.FieldCount(); ++i)
            EXPECT_EQ(TNvRecordSet::FieldText(*b.Fields(i)), TNvRecordSet::FieldText(*t.Fields(i))) << i;
    }
    EXPECT_TRUE(b.Eof());
    // Moving past the end leaves the cursor on the last row, so this reads the row with ID 8 and
    // confirms that null did not turn into an empty string.
    EXPECT_TRUE(b.FieldByName(QStringLiteral("NAME"))->IsNull()); // the second row had no name

    // A row attribute that names no field is the data set's error.
    row->SetAttribute(QStringLiteral("NOSUCH"), QStringLiteral("1"));
    TNvRecordSet strict;
    strict.init();
    TNvXMLReaderObj again(loaded.get(), element);
    EXPECT_THROW(strict.ReadXML(again), EDatabaseError);
}

namespace xmltest {

// A line whose writing fails, as when a value cannot be put into text.
class TXmlTestBadLine : public TXmlTestInvoiceLine {
    NV_OBJECT_CLASS(TXmlTestBadLine)
public:
    void WriteXML(TNvXMLWriterObj& writer) override
    {
        // The base class writes first, so the failure comes when the line's element already has
        // content. That is the partial output which has to disappear.
        TXmlTestInvoiceLine::WriteXML(writer);
        throw Exception(QStringLiteral("the line cannot be written"));
    }
};

} // namespace xmltest

// Stands outside the namespace and uses the qualified name. The class info made here carries the
// factory, which lets the invoice's list create such a line from AddNew.
NV_IMPLEMENT_CLASS(xmltest::TXmlTestBadLine, &TXmlTestInvoiceLine::ClassInfo(), &NvFactory<xmltest::TXmlTestBadLine>, {})

namespace xmltest {

// An object whose writing fails half-way (its third line) leaves nothing in the output.
TEST_F(XmlObjectTest, AnObjectThatFailsToWriteLeavesNothing)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLWriterObj writer(&doc);
    // A good invoice goes first, so the test also shows that a later failure does not touch what
    // is already in the list.
    auto good = NewInvoice(0);
    good->WriteXML(writer);
    writer.Finish();

    auto bad = NewInvoice(0);
    // Changes the class for lines added from now on; the three that NewInvoice made stay ordinary.
    // The failing line is thus the fourth, reached after three have been written.
    bad->Details.ObjectList.SetItemClass(&TXmlTestBadLine::ClassInfo());
    bad->Details.ObjectList.AddNew();
    EXPECT_THROW(bad->WriteXML(writer), Exception);
    // Called after the failure on purpose: with nothing pending it must append nothing, so the
    // count stays at one.
    writer.Finish();
    ASSERT_EQ(doc.TransactionList().ChildCount(), 1);
    EXPECT_EQ(ChildNames(*doc.TransactionList().Child(0)).count(QStringLiteral("INVOICELINE")), 3);

    // Through another writer: the failed element never reaches the document.
    TNvXMLNode* holder = doc.TransactionList().Child(0);
    const int before = holder->ChildCount();
    // A second writer on the same document, with WriteObject called directly. Neither the existing
    // element nor the saved text may show traces of the failed invoice.
    TNvXMLWriterObj inner(&doc);
    EXPECT_THROW(inner.WriteObject(*bad, QStringLiteral("SALESINVOICE")), Exception);
    EXPECT_EQ(holder->ChildCount(), before);
    EXPECT_EQ(TNvXMLDocument::LoadFromBytes(doc.SaveToBytes(), QStringLiteral("TRANSACTIONS"))->TransactionList().ChildCount(), 1);
}

// Reading outside input: too deep or too large is refused with a message that says so,
// without a crash; a deep tree built in memory is freed without recursion.
TEST_F(XmlObjectTest, HostileDocumentsAreRefusedAndDeepTreesFreed)
{
    // The limits are shared by all loading, so the changed size must be put back before anything
    // else is read.
    const TNvXMLLimits saved = TNvXMLDocument::Limits();
    QByteArray deep;
    // None of these elements is closed, yet the message has to name the depth: reading stops at
    // level 257, long before the missing end tags could matter.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    try {
        TNvXMLDocument::LoadFromBytes(deep);
        ADD_FAILURE() << "a document 100000 levels deep was read";
    } catch (const EDocumentInvalid& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Document: elements nested deeper than 256 levels"));
    }
    TNvXMLDocument::Limits().MaxBytes = 1000;
    try {
        // 2007 bytes in all, which is over the limit of 1000 set just before.
        TNvXMLDocument::LoadFromBytes("<a>" + QByteArray(2000, 'x') + "</a>");
        ADD_FAILURE() << "a document over the size limit was read";
    } catch (const EDocumentInvalid& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Document: larger than 1000 bytes"));
    }
    TNvXMLDocument::Limits() = saved;
    EXPECT_THROW(TNvXMLDocument::LoadFromBytes("<a><b></a>"), EDocumentInvalid);

    {
        // The depth limit applies to reading only, so AddChild can build a chain far deeper than
        // 256 levels.
        TNvXMLDocument tree(QStringLiteral("ROOT"));
        TNvXMLNode* n = &tree.Root();
        for (int i = 0; i < 500000; ++i)
            n = n->AddChild(QStringLiteral("N"));
    } // freed here; a recursive free would overflow the stack
    // Getting here is the whole check, as a stack overflow would have ended the program.
    SUCCEED();
}

// Carriage returns and control characters in texts and attributes come back as they went.
TEST_F(XmlObjectTest, ControlCharactersSurviveARoundTrip)
{
    // The blank after \x1f is needed: a hex escape takes every hex digit that follows, so an "e"
    // directly behind it would become part of the character.
    const QString text = QStringLiteral("line 1\r\nline 2\ttab \x01\x1f end & <x> \"q\"");
    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    TNvXMLNode* e = doc.Root().AddChild(QStringLiteral("NOTE"));
    e->SetText(text);
    e->SetAttribute(QStringLiteral("memo"), text);
    const QByteArray bytes = doc.SaveToBytes();
    // XML parsers turn a bare carriage return into a line feed, so it survives only when written
    // as a character reference.
    EXPECT_TRUE(bytes.contains("&#13;")) << bytes.constData();
    auto back = TNvXMLDocument::LoadFromBytes(bytes);
    TNvXMLNode* note = back->Root().FirstChild(QStringLiteral("NOTE"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Text(), text);
    EXPECT_EQ(note->Attribute(QStringLiteral("memo")), text);
}

// A record set of 80,000 rows is read from its text in one pass; a bad row stops the reading
// and leaves the table browsing the rows before it.
TEST_F(XmlObjectTest, LargeRecordSetsReadAndABadRowLeavesTheTableBrowsing)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"));
    TNvXMLNode* rs = doc.Root().AddChild(QStringLiteral("RECORDSET"));
    TNvXMLNode* f = rs->AddChild(QStringLiteral("METADATA"))->AddChild(QStringLiteral("FIELD"));
    // The structure is built by hand in the form a record set writes: field definitions under
    // METADATA, then one ROW per record with its values as attributes.
    f->SetAttribute(QStringLiteral("name"), QStringLiteral("ID"));
    f->SetAttribute(QStringLiteral("type"), QStringLiteral("TIntegerField"));
    TNvXMLNode* rows = rs->AddChild(QStringLiteral("ROWDATA"));
    constexpr int RowCount = 80000;
    // Each ID equals its row number, so the ID of the last row confirms both the count and the
    // order.
    for (int i = 1; i <= RowCount; ++i)
        rows->AddChild(QStringLiteral("ROW"))->SetAttribute(QStringLiteral("ID"), QString::number(i));
    {
        // Through the written text, as a document from outside arrives.
        auto back = TNvXMLDocument::LoadFromBytes(doc.SaveToBytes());
        TNvRecordSet set;
        set.init();
        TNvXMLReaderObj reader(back.get(), back->Root().FirstChild(QStringLiteral("RECORDSET")));
        set.ReadXML(reader);
        EXPECT_EQ(set.MemTable().RecordCount(), RowCount);
        set.MemTable().Last();
        EXPECT_EQ(set.MemTable().FieldByName(QStringLiteral("ID"))->AsInteger(), RowCount);
    }
    // Child counts from 0, so this is the third row and two good rows come before it.
    rows->Child(2)->SetAttribute(QStringLiteral("NOSUCH"), QStringLiteral("1"));
    TNvRecordSet set;
    set.init();
    TNvXMLReaderObj reader(&doc, rs);
    EXPECT_THROW(set.ReadXML(reader), EDatabaseError);
    // The failed row must not leave the table in an insert state, and its partial record is
    // dropped, so exactly the first two rows remain.
    EXPECT_EQ(set.MemTable().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(set.MemTable().RecordCount(), 2);
}

} // namespace xmltest

namespace xmltest {

// Outside input read as text: each document either gives the element's text and its "v"
// attribute (the same expected value for both) or is refused.
TEST(XmlHostileInput, EachDocumentReadsAsWrittenOrIsRefused)
{
    // Private-use characters are tested beside control characters to make sure the reader keeps
    // them apart: U+E000 followed by a reference to character 1 must give exactly those two
    // characters.
    const QString pua1 = QString(QChar(char16_t(0xE001)));
    const QString pua0 = QString(QChar(char16_t(0xE000)));
    // Built from a QChar so that the string really holds one zero character; QString keeps its own
    // length and does not end there.
    const QString nul = QString(QChar(char16_t(0)));
    // Some inputs are the same character in several forms: U+E001 is 57345 in decimal and the
    // bytes EE 80 81 in UTF-8. In the nested entities, a is 10 characters and each of the seven
    // levels from b to h multiplies by ten, so a short document would grow to 100 million
    // characters.
    const struct {
        const char* name;
        QByteArray input;
        bool refused;
        // Looked at only for accepted documents; the refused ones carry an empty string here.
        QString expected;
    } cases[] = {
        {"decimal reference to a control character", "<a v=\"&#1;\">&#1;</a>", false, QStringLiteral("\x01")},
        {"hex reference with leading zeros", "<a v=\"&#x0001F;\">&#x0001F;</a>", false, QStringLiteral("\x1f")},
        {"reference to U+0000", "<a v=\"x&#0;y\">x&#0;y</a>", false, QStringLiteral("x") + nul + QStringLiteral("y")},
        {"private-use character as it stands", "<a v=\"\xEE\x80\x81\">\xEE\x80\x81</a>", false, pua1},
        {"private-use character by reference", "<a v=\"&#57345;\">&#xE001;</a>", false, pua1},
        {"first private-use character", "<a v=\"\xEE\x80\x80&#x1;\">\xEE\x80\x80&#x1;</a>", false, pua0 + QStringLiteral("\x01")},
        {"reference text inside CDATA stays text", "<a v=\"&amp;#1;\"><![CDATA[&#1;]]></a>", false, QStringLiteral("&#1;")},
        {"entity carrying a private-use character",
         "<!DOCTYPE a [<!ENTITY e \"&#57345;\">]><a v=\"&e;\">&e;</a>", false, pua1},
        {"entities expanding a billion times",
         "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
         "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
         "<a v=\"&h;\">&h;</a>",
         true, QString()},
        {"invalid UTF-8", "<a v=\"x\">\xff\xfe\xc3</a>", true, QString()},
        {"truncated", "<a v=\"x\"><b>tex", true, QString()},
        {"truncated reference", "<a v=\"x\">&#1</a>", true, QString()},
        {"reference past Unicode", "<a v=\"x\">&#x110000;</a>", true, QString()},
        {"two roots", "<a v=\"x\"></a><b/>", true, QString()},
        {"nothing", "", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the try block because the result is compared after it.
        std::unique_ptr<TNvXMLDocument> doc;
        try {
            doc = TNvXMLDocument::LoadFromBytes(c.input);
        } catch (const EDocumentInvalid&) {
            // Only the document error counts as a refusal; an exception of another type leaves the
            // loop and fails the test.
            EXPECT_TRUE(c.refused);
            continue;
        }
        // A document that should have been refused but was read ends the test here, as there is no
        // expected value to compare it with.
        ASSERT_FALSE(c.refused);
        EXPECT_EQ(doc->Root().Text(), c.expected);
        EXPECT_EQ(doc->Root().Attribute(QStringLiteral("v")), c.expected);
    }
}

// Whatever a user typed, private-use and control characters included, comes back as it went.
TEST(XmlHostileInput, EveryTextSurvivesARoundTrip)
{
    // All 128 ASCII characters, including zero, tab and both line ends, followed by 288
    // private-use characters from U+E000 to U+E11F, in one string.
    QString all;
    for (char16_t c = 0; c < 0x80; ++c)
        all += QChar(c);
    for (char16_t c = 0xE000; c < 0xE120; ++c)
        all += QChar(c);
    // Besides the full set, two short strings put special characters side by side, where a
    // sequence could be mistaken for a single encoded character.
    const QString texts[] = {
        all,
        QString(QChar(char16_t(0xE000))) + QChar(char16_t(0xE001)),
        QString(QChar(char16_t(0xE001))) + QStringLiteral("\x01"),
        QStringLiteral("plain"),
    };
    for (const QString& text : texts) {
        TNvXMLDocument doc(QStringLiteral("KESTROVA"));
        TNvXMLNode* e = doc.Root().AddChild(QStringLiteral("NOTE"));
        e->SetText(text);
        e->SetAttribute(QStringLiteral("memo"), text);
        auto back = TNvXMLDocument::LoadFromBytes(doc.SaveToBytes());
        TNvXMLNode* note = back->Root().FirstChild(QStringLiteral("NOTE"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Text(), text);
        EXPECT_EQ(note->Attribute(QStringLiteral("memo")), text);
    }
}

// Nesting up to the limit is read; one level more is refused.
TEST(XmlHostileInput, NestingAtTheLimitAndOneOver)
{
    // Taken from the settings rather than written as 256, so the test follows a changed default.
    const int limit = TNvXMLDocument::Limits().MaxDepth;
    for (const int depth : {limit, limit + 1}) {
        // As many end tags as start tags, for depth 2 "<a><a></a></a>", so the text is well formed
        // and the depth is the only ground for refusing it.
        QByteArray text = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
        if (depth <= limit)
            EXPECT_NO_THROW(TNvXMLDocument::LoadFromBytes(text)) << depth;
        else
            EXPECT_THROW(TNvXMLDocument::LoadFromBytes(text), EDocumentInvalid) << depth;
    }
    // A huge attribute within the size limit is read whole.
    const QByteArray big(20 * 1024 * 1024, 'x');
    auto doc = TNvXMLDocument::LoadFromBytes("<a v=\"" + big + "\"/>");
    EXPECT_EQ(doc->Root().Attribute(QStringLiteral("v")).size(), big.size());
}

} // namespace xmltest
