// Business objects in the exchange documents: hostile documents (values of the wrong type,
// unknown elements, elements nested too deep, a missing natural key), of every family, give
// their error and leave the stored rows and lines as they were; the element order and value texts of the classes; the registry's answers by name,
// element and transaction type.
#include "BusinessObjectFixture.h"
#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjUsers.h"
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjPersonData.h"
#include "model/objects/NvObjSales.h"
#include <QtCore/QRegularExpression>

using namespace botest;

namespace {

// One row of the table in the first test. Class and Lines say what to store, Edit turns the good
// document into the hostile one, and AsNew and Error say how to read it and what must come out.
// Class is a reference, so the class information has to outlive the table.
struct HostileCase {
    const char* Name;
    const TNvClassInfo& Class;
    int Lines;
    // Edits the document text.
    std::function<QString(QString)> Edit;
    // Read into a new object (an added record) rather than over the stored one.
    bool AsNew;
    // A part of the error message; empty: no error.
    const char* Error;
};

// Changes every occurrence of the element, in the header and in lines alike. The pattern covers an
// element written without attributes whose content is plain text; an empty one in the short form,
// or one with child elements, is left as it is.
QString SetElement(QString text, const QString& tag, const QString& value)
{
    const QRegularExpression re(QStringLiteral("<%1>[^<]*</%1>").arg(tag));
    return text.replace(re, QStringLiteral("<%1>%2</%1>").arg(tag, value));
}

// Also takes out the short empty form, so that the element is really missing and not merely empty.
// The opening bracket belongs to the pattern: dropping CURRENCYNAME leaves OLD_CURRENCYNAME in the
// document.
QString DropElement(QString text, const QString& tag)
{
    return text.remove(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>|<%1/>").arg(tag)));
}

// Replaces by position, so later elements of the same name keep their values. When nothing
// matches, the text comes back unchanged, and the caller has to notice that.
QString SetFirstElement(QString text, const QString& tag, const QString& value)
{
    const QRegularExpression re(QStringLiteral("<%1>[^<]*</%1>").arg(tag));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    return text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<%1>%2</%1>").arg(tag, value));
}

// Cuts the text at the last opening tag and lets SetFirstElement work on the tail. In a document
// with lines this reaches the last line that has the element, so the reader has passed good values
// before it meets the bad one.
QString SetLastElement(QString text, const QString& tag, const QString& value)
{
    const int last = text.lastIndexOf(QStringLiteral("<%1>").arg(tag));
    return last < 0 ? text : text.left(last) + SetFirstElement(text.mid(last), tag, value);
}

// The document with a document type whose internal subset holds the declarations.
QString WithDocumentType(QString text, const QString& declarations)
{
    // The new declaration takes the place of the XML declaration, because a document type must
    // come before the root element and an XML declaration is allowed only at the very start. A
    // text that does not begin with a declaration stays as it is.
    return text.replace(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")),
                        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE KESTROVA [") + declarations + QStringLiteral("]>"));
}

// Turns the operation of a changed record into that of an added one wherever it occurs. Elements
// with another operation, such as lines written with "Ret", keep theirs.
QString AsNew(QString text) { return text.replace(QStringLiteral("operation=\"Mod\""), QStringLiteral("operation=\"Add\"")); }

} // namespace

TEST_F(BusinessObjectTest, HostileDocumentsGiveTheirErrorAndChangeNothing)
{
    // Error is matched as a part of the message, so a row fixes the reason and the element at
    // fault but not the full wording. Rows whose bad value sits in a line use two lines.
    const std::vector<HostileCase> cases = {
        {"amount that is no number", TNvObjCurrency::ClassInfo(), 0,
         [](QString t) { return SetElement(t, QStringLiteral("EXCHANGERATE"), QStringLiteral("12,5x")); }, false,
         "Invalid XML value for EXCHANGERATE"},
        {"date that is no date", TNvObjSalesInvoice::ClassInfo(), 2,
         [](QString t) { return SetElement(t, QStringLiteral("INVOICEDATE"), QStringLiteral("2024-13-45")); }, false,
         "Invalid XML value for INVOICEDATE"},
        {"line amount that is no number", TNvObjSalesInvoice::ClassInfo(), 2,
         [](QString t) -> QString {
             // Limits SetElement to the tail that starts at the last UNITPRICE, since on the whole
             // text it would spoil each line. An earlier line with a good price must not be stored
             // either when a later one fails.
             const int last = t.lastIndexOf(QStringLiteral("<UNITPRICE>"));
             return t.left(last) + SetElement(t.mid(last), QStringLiteral("UNITPRICE"), QStringLiteral("abc"));
         },
         false, "Invalid XML value for UNITPRICE"},
        {"integer that is no number", TNvObjItem::ClassInfo(), 0,
         [](QString t) { return SetElement(t, QStringLiteral("FORCESN"), QStringLiteral("1e99")); }, false,
         "Invalid XML value for FORCESN"},
        {"unknown elements", TNvObjCustomer::ClassInfo(), 0,
         [](QString t) {
             // Two made-up elements and one real property name that customer documents do not
             // write. PERSONTYPE 1 is the vendor's type: the document is accepted without an
             // error, yet the customer must keep its type 0, which the comparison of the columns
             // at the end of the loop watches.
             return t.replace(QStringLiteral("<NAME>"), QStringLiteral("<HACKED>x</HACKED><NAME>"))
                 .replace(QStringLiteral("</CUSTOMER>"), QStringLiteral("<PERSONTYPE>1</PERSONTYPE><EXTRA>1</EXTRA></CUSTOMER>"));
         },
         false, ""},
        {"element nested deeply", TNvObjCurrency::ClassInfo(), 0,
         [](QString t) {
             // 20000 elements are opened and the same number closed, so the document is well
             // formed and the depth alone is the reason for refusal. The expected message stops
             // before the limit, which may change without touching this row.
             return t.replace(QStringLiteral("<CURRENCYNAME>"),
                              QStringLiteral("<X>").repeated(20000) + QStringLiteral("</X>").repeated(20000) + QStringLiteral("<CURRENCYNAME>"));
         },
         false, "elements nested deeper than"},
        {"new currency without its name", TNvObjCurrency::ClassInfo(), 0,
         [](QString t) {
             // The operation must say "Add" as well, because the document was written from a
             // record being edited. The name is the natural key of a currency, and the error has
             // to mention its element.
             return DropElement(t, QStringLiteral("CURRENCYNAME")).replace(QStringLiteral("operation=\"Mod\""), QStringLiteral("operation=\"Add\""));
         },
         true, "CURRENCYNAME"},
        {"new invoice without its number", TNvObjSalesInvoice::ClassInfo(), 2,
         [](QString t) {
             // Dropping the number leaves the invoice without its natural key while its two lines
             // stay in the document. The loop gives the new invoice an id before saving, so the
             // error has to be about INVOICENO and not about a missing id.
             return DropElement(t, QStringLiteral("INVOICENO")).replace(QStringLiteral("operation=\"Mod\""), QStringLiteral("operation=\"Add\""));
         },
         true, "INVOICENO"},
        {"voucher amount that is no number", TNvObjJV::ClassInfo(), 2,
         [](QString t) { return SetFirstElement(t, QStringLiteral("JVAMOUNT"), QStringLiteral("12,5x")); }, false,
         "Invalid XML value for JVAMOUNT"},
        {"voucher line amount that is no number", TNvObjOtherPayment::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("GLAMOUNT"), QStringLiteral("abc")); }, false,
         "Invalid XML value for GLAMOUNT"},
        {"asset date that is no date", TNvObjFixAsset::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("PURCHASEDATE"), QStringLiteral("2024-13-45")); }, false,
         "Invalid XML value for PURCHASEDATE"},
        {"work-order date that is no date", TNvObjWorkOrder::ClassInfo(), 2,
         [](QString t) { return SetFirstElement(t, QStringLiteral("WODATE"), QStringLiteral("yesterday")); }, false,
         "Invalid XML value for WODATE"},
        {"expense cost of a bill that is no number", TNvObjBOM::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("CONVHOUR"), QStringLiteral("--")); }, false,
         "Invalid XML value for CONVHOUR"},
        {"adjusted quantity that is no number", TNvObjItemAdj::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("NEWQTY"), QStringLiteral("1e99")); }, false,
         "Invalid XML value for NEWQTY"},
        {"price-analysis line quantity that is no number", TNvObjProjectPriceAnalysis::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("QUANTITY"), QStringLiteral("1/2")); }, false,
         "Invalid XML value for QUANTITY"},
        {"user level that is no number", TNvObjUsers::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("USERLEVEL"), QStringLiteral("admin")); }, false,
         "Invalid XML value for USERLEVEL"},
        {"result elements nested deeply", TNvObjProductResult::ClassInfo(), 2,
         [](QString t) {
             // The same depth as for the currency, here in a document that also has lines: neither
             // the header nor the lines may change.
             return t.replace(QStringLiteral("<RESULTDATE>"),
                              QStringLiteral("<X>").repeated(20000) + QStringLiteral("</X>").repeated(20000) + QStringLiteral("<RESULTDATE>"));
         },
         false, "elements nested deeper than"},
        {"new production expense without its number", TNvObjProdExpense::ClassInfo(), 0,
         [](QString t) { return AsNew(t.remove(QRegularExpression(QStringLiteral("<EXPENSENO>[^<]*</EXPENSENO>")))); }, true,
         "EXPENSENO"},
        {"new release whose line number is no number", TNvObjMaterialRelease::ClassInfo(), 2,
         [](QString t) { return AsNew(SetLastElement(t, QStringLiteral("KeyID"), QStringLiteral("two"))); }, true,
         "Invalid XML value for KeyID"},
        {"new fiscal type without its description", TNvObjFAFiscal::ClassInfo(), 0,
         [](QString t) { return AsNew(DropElement(t, QStringLiteral("FAFISDESC"))); }, true, "FAFISDESC"},
        {"new asset type without its description", TNvObjFAsetTyp::ClassInfo(), 0,
         [](QString t) { return AsNew(DropElement(t, QStringLiteral("FATYPEDESC"))); }, true, "FATYPEDESC"},
        {"new price-analysis category without its name", TNvObjWpaCategory::ClassInfo(), 0,
         [](QString t) { return AsNew(DropElement(t, QStringLiteral("NAME"))); }, true, "NAME"},
        {"job-costing sheet date that is no date", TNvObjMFSht::ClassInfo(), 2,
         [](QString t) { return SetFirstElement(t, QStringLiteral("SHEETDATE"), QStringLiteral("31/02/2024x")); }, false,
         "Invalid XML value for SHEETDATE"},
        {"standard cost of a material that is no number", TNvObjMaterialStandardCost::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("STANDARDCOST"), QStringLiteral("1.2.3")); }, false,
         "Invalid XML value for STANDARDCOST"},
        {"survey progress that is no number", TNvObjProjectSurvey::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("PROGRESS"), QStringLiteral("half")); }, false,
         "Invalid XML value for PROGRESS"},
        {"account history amount that is no number", TNvObjGLHist::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("BASEAMOUNT"), QStringLiteral("0x10")); }, false,
         "Invalid XML value for BASEAMOUNT"},
        {"opening-balance date that is no date", TNvObjDeptProjectOB::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("OBDATE"), QStringLiteral("tomorrow")); }, false,
         "Invalid XML value for OBDATE"},
        {"asset cost beyond the range of amounts", TNvObjFixAsset::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("ASSETCOST"), QStringLiteral("99999999999999999999")); }, false,
         "Invalid XML value for ASSETCOST"},
        {"deposit line prime amount in exponent form", TNvObjOtherDeposit::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("PRIMEAMOUNT"), QStringLiteral("1e400")); }, false,
         "Invalid XML value for PRIMEAMOUNT"},
        {"estimated life beyond the range of integers", TNvObjFixAsset::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("ESTIMATEDLIFE"), QStringLiteral("99999999999")); }, false,
         "Invalid XML value for ESTIMATEDLIFE"},
        {"right flag beyond the range of small integers", TNvObjUsers::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("TAXD"), QStringLiteral("70000")); }, false,
         "Invalid XML value for TAXD"},
        {"entity of an outside file", TNvObjFixAsset::ClassInfo(), 0,
         [](QString t) {
             // The entity x stands for the content of a file outside the document, and NOTES
             // refers to it. The document must be refused, so that the file's text never becomes
             // the value of NOTES.
             return SetFirstElement(WithDocumentType(t, QStringLiteral("<!ENTITY x SYSTEM \"file:///etc/hostname\">")), QStringLiteral("NOTES"),
                                    QStringLiteral("&x;"));
         },
         false, "Invalid Document"},
        {"entity of an outside document type", TNvObjBOM::ClassInfo(), 2,
         [](QString t) {
             // Here the document type has no declarations of its own and names an outside one
             // instead, so x could only be declared there. The expected answer is the same refusal
             // as for an entity declared in the document.
             return SetFirstElement(t.replace(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")),
                                              QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE KESTROVA SYSTEM \"http://127.0.0.1/x.dtd\">")),
                                    QStringLiteral("DESCRIPTION"), QStringLiteral("&x;"));
         },
         false, "Invalid Document"},
        {"entities expanding without end", TNvObjItemAdj::ClassInfo(), 2,
         [](QString t) {
             // Each level refers ten times to the one below it. a0 has 10 characters, a1 has 100,
             // and a8 would have 10 to the power of 9, about a gigabyte from a document of a few
             // hundred characters. The refusal has to come without building that text.
             QString decl = QStringLiteral("<!ENTITY a0 \"aaaaaaaaaa\">");
             // The first arg call fills %1 with the level and the second fills %2 with ten
             // references to the level before, so i = 3 declares a3 as ten times "&a2;".
             for (int i = 1; i <= 8; ++i)
                 decl += QStringLiteral("<!ENTITY a%1 \"%2\">").arg(i).arg(QStringLiteral("&a%1;").arg(i - 1).repeated(10));
             return SetFirstElement(WithDocumentType(t, decl), QStringLiteral("DESCRIPTION"), QStringLiteral("&a8;"));
         },
         false, "Invalid Document"},
    };
    // The salt goes up with each case. Several cases store a record of the same class, and the
    // loop removes none of them, so each is filled from a number of its own.
    int salt = 300;
    for (const HostileCase& c : cases) {
        // Names the case in the failure messages, which would otherwise show only the line inside
        // the loop.
        SCOPED_TRACE(c.Name);
        auto made = New(c.Class);
        made->Append();
        Fill(*made, ++salt);
        // Type 0 is an inventory part. It is set after Fill, which would otherwise have the last
        // word on the type.
        if (auto* item = dynamic_cast<TNvObjItem*>(made.get()))
            item->ItemType.SetInteger(0);
        AddLines(*made, c.Lines, salt);
        // An assertion and not an expectation: without a stored record there is nothing that could
        // be left unchanged, and the rest of the case would prove nothing.
        ASSERT_NO_THROW(SaveUnit(*made));
        // Every table the document writes, with its rows before the reading.
        QStringList tables{made->GetTableName()};
        // The first line of a list tells the table of that list; GetItem counts from 1, hence the
        // check for an empty list. A table that turns up in two lists is counted twice, which does
        // no harm.
        for (TNvObjDetailsTable* d : DetailsListsOf(*made))
            if (d->ObjectList.Count() > 0)
                if (const QString t = static_cast<TNvCustomObject*>(d->ObjectList.GetItem(1))->GetTableName(); !t.isEmpty())
                    tables << t;
        // Runs parallel to tables, so before[i] belongs to tables[i]. It is taken after the save
        // and thus includes the record itself; the expected change is zero rows, for the cases
        // read as new records too.
        std::vector<int> before;
        for (const QString& t : tables)
            before.push_back(Count(t));

        // The document is written from a freshly loaded copy and not from made, so made stays as
        // the record of what was stored. Edit puts the copy into the state in which its operation
        // is written as "Mod", the text the edits for new records look for.
        auto loaded = LoadLike(*made);
        loaded->Edit();
        MarkForWriting(*loaded);
        const QByteArray hostile = c.Edit(QString::fromUtf8(WriteText(*loaded))).toUtf8();
        // An edit that does not find its element returns the text unchanged. Without this check
        // such a case would run on a good document and test nothing.
        ASSERT_NE(hostile, WriteText(*loaded));

        QString error;
        // Parsing, reading and saving share one try block because a case may be refused at any of
        // these steps. Only the message counts, not the step. Anything thrown that is not an
        // Exception still fails the test.
        try {
            auto doc = TNvXMLDocument::LoadFromBytes(hostile, QStringLiteral("TRANSACTIONS"));
            std::unique_ptr<TNvCustomObjectTable> target;
            if (c.AsNew) {
                // A new object holds no values from the database, so a natural key missing in the
                // document stays missing. Read over the stored record, the key would already be
                // there and the lack would go unnoticed.
                target = New(c.Class);
                ReadDocument(*doc, *target);
                // The exchange gives a new record its id; the natural key stays missing.
                if (target->GetKeyFieldName() == QLatin1String("ARINVOICEID"))
                    target->KeyProperty().SetValue(NextId++);
            } else {
                target = LoadLike(*made);
                ReadDocument(*doc, *target);
            }
            // Reached only when the reading has passed. For the unknown elements this really
            // writes the record, and the checks below then show that the save changed nothing.
            SaveUnit(*target);
        } catch (const Exception& e) {
            error = e.Message();
        }
        if (*c.Error) {
            EXPECT_TRUE(error.contains(QLatin1String(c.Error))) << error.toStdString();
        } else {
            // Comparing with an empty text, instead of testing for emptiness, puts the unexpected
            // message into the failure output.
            EXPECT_EQ(error, QString());
        }
        // What the database holds: the stored row and its lines as they were, nothing added.
        for (int i = 0; i < int(tables.size()); ++i)
            EXPECT_EQ(Count(tables[i]), before[size_t(i)]) << tables[i].toStdString();
        // Loads once more from the database, since target may hold half-read values. The row
        // counts above would not notice a changed value in an existing row; this comparison does.
        auto after = LoadLike(*made);
        EXPECT_EQ(Differences(*made, *after, TCompare::Columns, TCompare::Columns).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// A document whose line names another record of its class (a changed, deleted or added line
// carrying the other record's id) is refused as a whole: neither record nor any of their lines
// changes. A voucher line given another voucher's id by code is refused the same way.
TEST_F(BusinessObjectTest, ALineNamingAnotherRecordIsRefusedAndChangesNothing)
{
    // The bill of materials comes twice because it has two kinds of lines, each with its own
    // element name.
    const std::pair<const TNvClassInfo*, const char*> families[] = {
        {&TNvObjBOM::ClassInfo(), "PRODBOMMAT"}, {&TNvObjBOM::ClassInfo(), "PRODBOMEXPENSE"},
        {&TNvObjMaterialRelease::ClassInfo(), "MATRLSDET"}, {&TNvObjProductResult::ClassInfo(), "PRODUCTRESULTDET"}};
    int salt = 600;
    for (const auto& [cls, lineElement] : families)
        for (const char* operation : {"Mod", "Del", "Add"}) {
            SCOPED_TRACE(cls->Name.toStdString() + " " + lineElement + " " + operation);
            std::vector<std::unique_ptr<TNvCustomObjectTable>> records;
            // Two stored records of one class with two lines each: ours is the one the document is
            // about, theirs is the one its line will name.
            for (int r = 0; r < 2; ++r) {
                records.push_back(New(*cls));
                records.back()->Append();
                Fill(*records.back(), ++salt);
                AddLines(*records.back(), 2, salt);
                ASSERT_NO_THROW(SaveUnit(*records.back()));
            }
            TNvCustomObjectTable& ours = *records[0];
            TNvCustomObjectTable& theirs = *records[1];
            auto loaded = LoadLike(ours);
            loaded->Edit();
            MarkForWriting(*loaded);
            QString text = QString::fromUtf8(WriteText(*loaded));
            // The first such line of ours names the other record.
            const auto* line = static_cast<TNvCustomObjectTable*>(DetailsListsOf(ours)[0]->ObjectList.GetItem(1));
            // The key property of a line holds the id of the record it belongs to, so its tag is
            // the element to redirect. The tag is taken from the first list and used for the line
            // elements of both lists of a bill; should it not fit, the match below fails.
            const QString tag = line->KeyProperty().GetXMLProperty().TagName();
            ASSERT_FALSE(tag.isEmpty());
            // With our id 17 and the other record's id 18, a line that starts with operation "Ret"
            // and the key 17 becomes one with, say, operation "Del" and the key 18. The pattern
            // wants the key element directly after the line's opening tag, with nothing but white
            // space between them, which is captured and put back.
            const QRegularExpression element(QStringLiteral("<%1 operation=\"Ret\">(\\s*)<%2>%3</%2>")
                                                 .arg(QLatin1String(lineElement), tag, nvprop::VariantToText(ours.KeyProperty().GetValue())));
            const QRegularExpressionMatch m = element.match(text);
            ASSERT_TRUE(m.hasMatch());
            text.replace(m.capturedStart(), m.capturedLength(),
                         QStringLiteral("<%1 operation=\"%2\">%3<%4>%5</%4>")
                             .arg(QLatin1String(lineElement), QLatin1String(operation), m.captured(1), tag,
                                  nvprop::VariantToText(theirs.KeyProperty().GetValue())));

            QString error;
            try {
                auto doc = TNvXMLDocument::LoadFromBytes(text.toUtf8(), QStringLiteral("TRANSACTIONS"));
                // The target is our own stored record. The document's header still carries our id,
                // so the line is the only part that points elsewhere.
                auto target = LoadLike(ours);
                ReadDocument(*doc, *target);
                SaveUnit(*target);
            } catch (const Exception& e) {
                error = e.Message();
            }
            EXPECT_TRUE(error.contains(QStringLiteral("belongs to another record"))) << error.toStdString();
            // Both records are compared: ours for a partly applied document, theirs for a line
            // that was changed, deleted or added under its id.
            for (TNvCustomObjectTable* record : {&ours, &theirs}) {
                auto after = LoadLike(*record);
                EXPECT_EQ(Differences(*record, *after, TCompare::Columns, TCompare::Columns).join(QLatin1Char('\n')).toStdString(), "");
            }
        }

    auto first = New<TNvObjJV>();
    first->Append();
    Fill(*first, ++salt);
    AddLines(*first, 2, salt);
    ASSERT_NO_THROW(SaveUnit(*first));
    auto second = New<TNvObjJV>();
    second->Append();
    Fill(*second, ++salt);
    AddLines(*second, 1, salt);
    // Done after AddLines and before the save, so the wrong id is in place when SaveUnit looks at
    // the line. No document takes part here; the refusal has to come from saving itself.
    static_cast<TNvCustomObjectTable*>(second->Details.ObjectList.GetItem(1))->KeyProperty().SetValue(first->Id.GetValue());
    // Read before the failing save, so that the count below asks for the id under which the second
    // voucher would have been stored.
    const QString key = nvprop::VariantToText(second->Id.GetValue());
    EXPECT_THROW(SaveUnit(*second), Exception);
    // The condition travels inside the table name passed to Count. Zero rows means that the
    // voucher's header was not stored although only its line was wrong.
    EXPECT_EQ(Count(QStringLiteral("JV WHERE JVID = ") + key), 0);
    // The first voucher keeps its own two lines; a count of 3 would mean that the foreign line had
    // been stored under it.
    EXPECT_EQ(Count(QStringLiteral("JVDET WHERE JVID = ") + nvprop::VariantToText(first->Id.GetValue())), 2);
}

TEST_F(BusinessObjectTest, CodedValuesTravelAsTheirTexts)
{
    // One row checks both directions on the same object: Code must be written as Written, then
    // Read is given as a text and must leave the code ReadBack. The two halves need not have the
    // same value.
    struct Case {
        int Code;
        const char* Written;
        const char* Read;
        int ReadBack;
    };
    // Account types: the exchange's words, "Cash/Bank" for unknown codes and texts.
    const Case accounts[] = {{18, "COGS", "cash/BANK", 7}, {5, "Cash/Bank", "12", 12}, {22, "Cash/Bank", "abc", 7}, {6, "Other Asset", "Equity", 16}};
    // Code 18 is written as "COGS", while 5 has no word and falls back to "Cash/Bank". In reading,
    // "cash/BANK" gives 7 whatever its letter case, "12" is taken as the code itself, and "abc"
    // falls back to 7.
    for (const Case& c : accounts) {
        auto acc = New<TNvObjGLAccnt>();
        acc->PrepareXMLKeys();
        acc->AccountType.SetSmallint(int16_t(c.Code));
        acc->AccountType.GetXMLProperty().MarkRead();
        EXPECT_EQ(acc->AccountType.GetXMLText().toString(), QLatin1String(c.Written)) << c.Code;
        acc->AccountType.SetXMLValue(QString::fromLatin1(c.Read));
        EXPECT_EQ(acc->AccountType.GetSmallint(), c.ReadBack) << c.Read;
    }
    auto acc = New<TNvObjGLAccnt>();
    acc->PrepareXMLKeys();
    // 9 differs from the fallback 7, so a null value treated like an unknown text would show here.
    acc->AccountType.SetSmallint(9);
    acc->AccountType.SetXMLValue(Variant());
    EXPECT_EQ(acc->AccountType.GetSmallint(), 9); // a null value leaves the type
    // The captions start at code 6, so code 18 is at index 12. The caption is the wording of the
    // list and differs from the exchange's word "COGS" for the same code.
    EXPECT_EQ(acc->AccountType.ListCaptions().value(18 - 6), QStringLiteral("Cost of Goods Sold"));

    // Item types: words, anything else is an inventory part.
    const Case items[] = {{2, "service", "Group", 3}, {1, "noninventory", "abc", 0}, {7, "inventory", "", 0}};
    // Code 7 has no word and is written as "inventory". The empty Read of that row is passed as a
    // null value, which sets the type to 0 here, whereas a null value leaves an account type
    // alone.
    for (const Case& c : items) {
        auto item = New<TNvObjItem>();
        item->PrepareXMLKeys();
        item->ItemType.SetInteger(c.Code);
        item->ItemType.GetXMLProperty().MarkRead();
        EXPECT_EQ(item->ItemType.GetXMLText().toString(), QLatin1String(c.Written)) << c.Code;
        item->ItemType.SetXMLValue(*c.Read ? Variant(QString::fromLatin1(c.Read)) : Variant());
        EXPECT_EQ(item->ItemType.GetInteger(), c.ReadBack) << c.Read;
    }
}

TEST_F(BusinessObjectTest, ElementsFollowThePropertyOrderAndTheRecordState)
{
    auto cur = New<TNvObjCurrency>();
    cur->Append();
    Fill(*cur, 1);
    ASSERT_NO_THROW(SaveUnit(*cur));
    auto loaded = LoadLike(*cur);
    MarkForWriting(*loaded);
    // Collects the element names of the first object in the document, in the order in which they
    // stand; Child counts from 0, unlike GetItem of the line lists.
    const auto names = [](TNvXMLDocument& doc) {
        QStringList out;
        TNvXMLNode* e = doc.TransactionList().Child(0);
        for (int i = 0; i < e->ChildCount(); ++i)
            out << e->Child(i)->NodeName();
        return out;
    };
    // The state is set directly, so the same object with the same values is written twice and the
    // state is the only difference between the two documents.
    loaded->SetState(TNvCustomObjectTable::stInsert);
    auto added = WriteDocument(*loaded);
    EXPECT_EQ(names(*added), (QStringList{"CURRENCYID", "TRANSACTIONID", "BRANCHCODEID", "CURRENCYNAME", "EXCHANGERATE",
                                          "COUNTRYNAME", "CURRENCYSYMBOL", "EXCHANGERATETYPE"}));
    // A changed record has one more element, OLD_CURRENCYNAME, directly before the new name. An
    // added record has no earlier name and must not write it.
    loaded->SetState(TNvCustomObjectTable::stUpdate);
    auto changed = WriteDocument(*loaded);
    EXPECT_EQ(names(*changed), (QStringList{"CURRENCYID", "TRANSACTIONID", "BRANCHCODEID", "OLD_CURRENCYNAME", "CURRENCYNAME",
                                            "EXCHANGERATE", "COUNTRYNAME", "CURRENCYSYMBOL", "EXCHANGERATETYPE"}));

    // A customer's type is implicit, a vendor's untagged: neither writes PERSONTYPE.
    for (const TNvClassInfo* cls : {&TNvObjCustomer::ClassInfo(), &TNvObjVendor::ClassInfo()}) {
        auto person = New(*cls);
        person->Append();
        Fill(*person, 2);
        MarkForWriting(*person);
        auto doc = WriteDocument(*person);
        EXPECT_EQ(doc->TransactionList().Child(0)->FirstChild(QStringLiteral("PERSONTYPE")), nullptr) << cls->Name.toStdString();
        // The type is left out of the document but still set in the object: 0 for a customer and 1
        // for a vendor. The class has to supply it, since the document cannot.
        EXPECT_EQ(static_cast<TNvObjPersonData&>(*person).PersonType.GetSmallint(), cls == &TNvObjCustomer::ClassInfo() ? 0 : 1);
    }
}

TEST_F(BusinessObjectTest, RegistryFindsTheFamiliesByNameElementAndType)
{
    TRegisterObject& reg = TRegisterObject::Instance();
    // One row ties together the three ways to name a class; both lookups have to end at the same
    // one.
    struct Case {
        const char* Element;
        int Type;
        const char* Class;
    };
    const Case cases[] = {{"CURRENCY", 0, "TNvObjCurrency"},       {"ACCOUNT", 10, "TNvObjGLAccnt"},
                          {"TAX", 40, "TNvObjTax"},                 {"SALESMAN", 30, "TNvObjSalesman"},
                          {"CUSTOMERTYPE", 35, "TNvObjCustType"},   {"CUSTOMER", 45, "TNvObjCustomer"},
                          {"vendor", 50, "TNvObjVendor"},           {"ITEM", 15, "TNvObjItem"},
                          {"PROJECT", 25, "TNvObjProject"},         {"TNvObjQuotation", 54, "TNvObjQuotation"},
                          {"SALESORDER", 55, "TNvObjSalesOrder"},   {"DELIVERYORDER", 60, "TNvObjDeliveryOrder"},
                          {"SALESINVOICE", 65, "TNvObjSalesInvoice"}, {"COMISSIONRANGE", 5, "TNvObjComissionRange"},
                          {"REQUISITION", 79, "TNvObjRequisition"}, {"PO", 110, "TNvObjPurchaseOrder"},
                          {"PURCHASEINVOICE", 80, "TNvObjPurchaseInvoice"}, {"RECIEVEITEM", 135, "TNvObjReceiveItem"},
                          {"CUSTOMERRECEIPT", 70, "TNvObjCustomerReceipt"}, {"VENDORPAYMENT", 85, "TNvObjVendorPayment"},
                          {"SALESRETURN", 75, "TNvObjSalesReturn"}, {"PURCHASERETURN", 90, "TNvObjPurchaseReturn"}};
    for (const Case& c : cases) {
        // The lookup ignores letter case, as the row "vendor" shows. A quotation is found under
        // its class name, and the spellings in the table are the exchange format's own, so
        // correcting one would break the match.
        const TNvClassInfo* byName = reg.FindClassByXMLName(QLatin1String(c.Element));
        ASSERT_NE(byName, nullptr) << c.Element;
        EXPECT_EQ(byName->Name, QLatin1String(c.Class));
        const TNvClassInfo* byType = reg.FindClassByTransactionType(c.Type);
        ASSERT_NE(byType, nullptr) << c.Type;
        EXPECT_EQ(byType->Name, QLatin1String(c.Class));
    }
    // Registration order within the families as documented.
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjTemplate")), reg.IndexOf(QStringLiteral("TNvSproc_GETCURRENCYID")));
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjDefAccnt")), reg.IndexOf(QStringLiteral("TNvObjCurrency")));
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjCurrency")), reg.IndexOf(QStringLiteral("TNvObjGLAccnt")));
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjVendor")), reg.IndexOf(QStringLiteral("TNvObjSimpleVendor")));
    EXPECT_LT(reg.IndexOf(QStringLiteral("TNvObjSalesDPInvoice")), reg.IndexOf(QStringLiteral("TNvObjDeliveryOrder")));
    // Not registered: simple variants and line bases that documents only use.
    for (const char* name : {"TNvObjSimpleTax", "TNvObjPersonData", "TNvObjARInvoice", "TNvObjUsedDPDet", "TNvObjCustomProject"})
        EXPECT_EQ(reg.FindClass(QLatin1String(name)), nullptr) << name;

    // The delivery flag is the class's own from the start.
    auto inv = New<TNvObjSalesInvoice>();
    auto dlv = New<TNvObjDeliveryOrder>();
    // Both classes share one table, so the flag is what tells a delivery order from an invoice
    // there.
    EXPECT_EQ(inv->GetTableName(), dlv->GetTableName());
    EXPECT_EQ(inv->ReceiveDelivery.GetSmallint(), 0);
    EXPECT_EQ(dlv->ReceiveDelivery.GetSmallint(), 1);
    // Clear must bring the flag back to the class's own value 1. If it fell to 0, a delivery order
    // reused after Clear would look like an invoice.
    dlv->Clear();
    EXPECT_EQ(dlv->ReceiveDelivery.GetSmallint(), 1);
}

// An adjustment line's allocated share is kept to four decimals: loaded, written to XML, read
// back and saved again it stays 33.3333, and a share read from XML with four decimals is stored
// as it is given.
TEST_F(BusinessObjectTest, AdjustmentLineShareKeepsItsFourDecimalsThroughTheExchange)
{
    auto made = New<TNvObjItemAdj>();
    made->Append();
    Fill(*made, 911);
    AddLines(*made, 1, 911);
    ASSERT_NO_THROW(SaveUnit(*made));
    const QString key = nvprop::VariantToText(made->KeyProperty().GetValue());
    // The share is written straight into the table, so the stored value is known exactly and does
    // not depend on what Fill chose. The adjustment has a single line, so one row changes.
    Rows(QStringLiteral("UPDATE ITADJDET SET ALLOCATED = 33.3333 WHERE ITEMADJID = ") + key);
    Commit();

    auto loaded = LoadLike(*made);
    loaded->Edit();
    MarkForWriting(*loaded);
    const QString text = QString::fromUtf8(WriteText(*loaded));
    EXPECT_TRUE(text.contains(QLatin1String("<ALLOCATED>33.3333</ALLOCATED>"))) << text.toStdString();

    auto located = LoadLike(*made);
    // The document is read over a second copy loaded from the database and then saved, so the
    // value passes once through the text and back into the column. Rounding to two decimals on the
    // way would leave 33.33.
    ReadDocument(*WriteDocument(*loaded), *located);
    ASSERT_NO_THROW(SaveUnit(*located));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ALLOCATED AS V FROM ITADJDET WHERE ITEMADJID = ") + key),
              QStringList{QStringLiteral("33.3333")});

    // A share typed in the exchange file with four decimals is read as it is given.
    QString edited = text;
    edited.replace(QLatin1String("<ALLOCATED>33.3333</ALLOCATED>"), QLatin1String("<ALLOCATED>66.6667</ALLOCATED>"));
    // Makes sure that the replacement found its element; otherwise the last check would fail for a
    // reason that has nothing to do with reading the share.
    ASSERT_NE(edited, text);
    auto fresh = New<TNvObjItemAdj>();
    // Read into an empty object that is not saved, so 66.6667 can come only from the document and
    // not from the stored line, which holds 33.3333.
    ReadDocument(*TNvXMLDocument::LoadFromBytes(edited.toUtf8(), QStringLiteral("TRANSACTIONS")), *fresh);
    const std::vector<TNvObjDetailsTable*> lists = DetailsListsOf(*fresh);
    ASSERT_FALSE(lists.empty());
    // Checked before the line is fetched by its number, because the reading itself has to create
    // the line in the new object.
    ASSERT_EQ(lists[0]->ObjectList.Count(), 1);
    const auto* line = static_cast<TNvObjItemAdjDet*>(lists[0]->ObjectList.GetItem(1));
    EXPECT_EQ(ValueText(line->Allocated), QStringLiteral("66.6667"));
}
