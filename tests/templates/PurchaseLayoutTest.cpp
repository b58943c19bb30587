// The default printed forms of the purchase documents: the field rows each kind writes (the
// kind flags switching rows, captions and switches), the stored layouts printing real documents
// of a company, and the company-database procedures their queries read. Also the service forms
// beside them (serial-number entry, PPh 23 slip, RMA, RMA action, material slip).

#include "templates/TemplateLayoutFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "dbadmin/DbAdminFixture.h"

#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreateAP.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QLocale>
#include <QtCore/QMap>

#include "templates/TemplateCreateIN.h"
#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace TemplateServiceText {
// These captions are global objects shared by the whole test program. The test near the end
// assigns other wording to them and puts the original back through a guard. Their names and
// namespace have to match the definitions exactly, or the program does not link.
extern TResString CANCELED;
extern TResString REPAIRED;
extern TResString REPLACED;
extern TResString FULL_RECEIVED;
extern TResString WAITING;
} // namespace TemplateServiceText

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::Scalar;

namespace {

// Shared steps for the tests below. Row reads a template's field row back as text, Load turns a
// stored layout into a report ready to print, Printed runs that report, and All flattens the
// result for failure messages. A printing test creates the default templates first, then the
// master data and its documents, then loads and prints. The templates have to exist because Load
// and Row find them through TemplateOf.
class PurchaseLayoutTest : public TemplateLayoutTest {
protected:
    // Joins one field row into a single string with bars between the groups, so a whole row is
    // compared in one go and a mismatch shows the complete row. A row that does not exist gives an
    // empty string, and if two rows shared the same key they would show up joined by " || ".
    QString Row(int type, int section, int seq)
    {
        // The five digits are Screen, EnableScreen, Print, DefaultPrint and EnablePrint, in that
        // order, so 10111 means on the screen, not switchable there, printed, printed by default
        // and switchable for print. The next two are ShowLabel and ShowField, then come the label
        // and field rectangles as x, y, width and height. In SQL a null operand makes the whole
        // concatenation null, so the columns that may be empty go through coalesce.
        const QString cols = QStringLiteral(
            "Caption||'|'||coalesce(DefaultCaption,'<null>')||'|'||Screen||EnableScreen||Print||DefaultPrint||"
            "EnablePrint||'|'||ShowLabel||ShowField||'|'||LabelX||','||LabelY||','||LabelDX||','||LabelDY||'|'||"
            "FieldX||','||FieldY||','||FieldDX||','||FieldDY||'|'||LabelFrame||'/'||FieldFrame||'|'||"
            "coalesce(FieldData,'<null>')||'|'||FieldType");
        // The column list goes in with the first arg call and the numbers after it. That order
        // works because the column list holds no percent sign that a later arg call could take for
        // a place marker.
        return Q(QStringLiteral("select %1 from TemplDet where TemplateID=%2 and Section=%3 and Seq=%4")
                     .arg(cols)
                     .arg(TemplateOf(type))
                     .arg(section)
                     .arg(seq))
            .join(QStringLiteral(" || "));
    }
    // The stored layout of a type, attached to the company and with the key variable set.
    void Load(int type, TfrxReport& r, const QString& key, int id)
    {
        // A fatal assertion inside a helper returns from that helper and not from its caller, so
        // the failure state is checked here before the report is touched. The same holds for
        // callers of Load: after a failed assertion in here they go on running unless they check
        // it themselves.
        LoadLayout(TemplateOf(type), r);
        if (HasFatalFailure())
            return;
        // The cast gives null both when the layout has no object of that name and when the object
        // is of another class, so the one assertion below covers both. The report's queries have
        // to be attached to the test's own connection and transaction before it prints, so that
        // they see the documents committed by the test.
        auto* db = qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
        ASSERT_NE(db, nullptr);
        db->SetDatabase(Db.get(), Tr.get());
        // A stored layout has to carry its key variable at -1, which stands for no document. Text
        // that is not a number converts to 0 and fails here as well. The check comes before the
        // real key is set, since afterwards the stored value is gone.
        ASSERT_EQ(r.Variables()->Value(key).toInt(), -1) << key.toStdString();
        r.Variables()->SetValue(key, id);
        // The payment form's functions as the printing side offers them; the printed-form
        // functions (amounts in words, discounts, tokens, months) are the program's own.
        r.OnUserFunction = [](const QString& name, QVariantList& args) -> QVariant {
            // The names arrive here in upper case although they are declared below in mixed case,
            // so the comparisons have to use upper case. A name spelled "DayOf" here would not
            // match.
            if (name == QLatin1String("DAYOF") || name == QLatin1String("MONTHOF") || name == QLatin1String("YEAROF")) {
                // Asking the list for value(0) returns an empty variant when no argument was
                // passed, where indexing would fail. An empty variant gives an invalid date, and
                // the day, month and year of an invalid date are 0.
                const QVariant v = args.value(0);
                // A date may arrive as the program's own TDateTime or as a plain Qt date. The
                // exact type comparison matters because canConvert alone also accepts values of
                // other types that can merely be converted. Those take the toDate path.
                const QDate d = v.canConvert<TDateTime>() && v.metaType() == QMetaType::fromType<TDateTime>()
                                    ? v.value<TDateTime>().ToQDate()
                                    : v.toDate();
                return name == QLatin1String("DAYOF") ? d.day() : name == QLatin1String("MONTHOF") ? d.month() : d.year();
            }
            // These three figures have a fixed answer of zero here. A printed text built on the
            // bank balance, the total discount or the total settlement therefore cannot be checked
            // against real documents through this helper.
            if (name == QLatin1String("BANKBALANCE") || name == QLatin1String("TOTALDISCOUNT") ||
                name == QLatin1String("TOTALSETTLEMENT"))
                return 0;
            // An empty variant means that this callback has no answer for the name. The functions
            // built into the program then supply the value, so a real result must not be returned
            // here by accident for a name that is not listed above.
            return QVariant();
        };
        // Declares to the report the six functions that the callback above answers. A function
        // added to one place has to be added to the other, with the same name apart from upper and
        // lower case.
        r.AddFunction(QStringLiteral("function DayOf(D: Variant): Integer"));
        r.AddFunction(QStringLiteral("function MonthOf(D: Variant): Integer"));
        r.AddFunction(QStringLiteral("function YearOf(D: Variant): Integer"));
        r.AddFunction(QStringLiteral("function BankBalance: Variant"));
        r.AddFunction(QStringLiteral("function TotalDiscount: Variant"));
        r.AddFunction(QStringLiteral("function TotalSettlement: Variant"));
    }
    // Every printed text by the object it came from.
    static QMap<QString, QStringList> Printed(TfrxReport& r)
    {
        // The report has to be complete at this point: database attached, key variable set, any
        // extra field placed. Nothing set after this call shows up in the result.
        r.PrepareReport();
        // Texts are gathered in print order, so a list column gives one entry per printed line and
        // an object repeated on several pages gives one entry per page. An object that printed an
        // empty text has an entry with an empty string, while one that did not print has no entry
        // at all. The tests rely on that difference: they compare with an empty string in one case
        // and use contains in the other.
        QMap<QString, QStringList> objects;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text || it.Kind == TfrxItemKind::Barcode)
                    objects[it.Style->Name] << it.Text;
        return objects;
    }
    // Gives one line per object in the form name=text|text. The map iterates in key order, so two
    // dumps of the same print are identical and easy to compare.
    static QString All(const QMap<QString, QStringList>& objects)
    {
        QStringList all;
        for (auto it = objects.begin(); it != objects.end(); ++it)
            all << it.key() + QLatin1Char('=') + it.value().join(QLatin1Char('|'));
        return all.join(QLatin1Char('\n'));
    }

    // A vendor, a warehouse, two items, a tax, accounts: what every purchase document names.
    void MasterData()
    {
        // The currency comes first because the vendor and the accounts below refer to it by its
        // number. The tests add their own rows beside these, so keys such as 931, 9311 and the
        // account numbers here must not be used again for the same tables.
        ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                                  "(931, 'Rupiah Beli', 'RpB', 1)"));
        // The vendor's name holds a quote and a line break on purpose, so each document that
        // prints it also shows that such text survives the way from the database to the page. The
        // doubled quote is how SQL writes a single one. The RMA tests use the same person as their
        // customer.
        ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, AddressLine1, City, "
                                  "CurrencyID, Tax1ExemptionNo) values (9311, 'V-31', 1, 'PT O''Brien\r\nSuplai', "
                                  "'Jl. Industri 3', 'Bekasi', 931, '01.234.567.8-901.000')"));
        ExecCommit(QStringLiteral("insert into WareHS (WarehouseID, Name) values (931, 'Gudang Beli')"));
        // This item has a second unit: one BOX is 100 PCS. The material slip test depends on that
        // ratio when it compares a quantity in boxes with one released in pieces. The other item
        // has a single unit.
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, Unit1, Unit2, Ratio2) values "
                                  "('BL-1', 'Baut', 0, 'PCS', 'BOX', 100)"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, Unit1) values ('BL-2', "
                                  "'Mur', 0, 'PCS')"));
        // The code Q is what document lines carry in their TaxCodes text and what the invoice
        // header names as its tax. The return note picks its lines by matching the two, so
        // changing this code means changing the documents of the tests too.
        ExecCommit(QStringLiteral("insert into Tax (TaxID, TaxName, Rate, TaxCode) values (931, 'PPN Beli', 10, 'Q')"));
        // One arg call replaces both places marked %1, so account 1-9311 gets the name "Akun
        // 1-9311". The tests expect these derived names in the printed and queried texts.
        for (const char* account : {"1-9311", "6-9311", "6-9312"})
            ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                                      "('%1', 'Akun %1', 1, 931)")
                           .arg(QLatin1String(account)));
    }
};

// Rows per section of each purchase kind: (type, "section:count" in section order).
TEST_F(PurchaseLayoutTest, NewCompanyPurchaseTemplatesHoldTheirRowsPerSection)
{
    // Creates the default template of each type in the company's database. What follows reads the
    // rows back, so this test covers what is written and not how it prints.
    CreateDefaults();
    const struct {
        int Type;
        // Each entry is a section number and its count of rows. The purchase order's
        // "0:7,1:7,2:28,3:16,5:10" makes 68 rows, and it has no section 4 or 6. A field row added
        // to or removed from a builder shifts one of these counts, and the text here has to be
        // changed with it.
        const char* Counts;
        // The name the builder itself gives, which differs from the stored template name checked
        // through TypeName. Types 7 and 26 share one name here, so it cannot be used to tell
        // templates apart.
        const char* Name;
    } cases[] = {
        {6, "0:7,1:7,2:28,3:16,5:10", "Purchase Order"},
        {4, "0:7,1:12,2:31,3:14,5:16,6:7", "Purchase Invoice"},
        {5, "0:7,1:6,2:30,3:14,5:10", "Receive Items"},
        {7, "0:5,1:8,2:25,3:9,5:10", "Purchase Return"},
        {10, "0:10,1:6,2:13,3:10,5:8", "Purchase Payment"},
        {26, "0:15,2:5,3:6", "Purchase Return"},
        {28, "0:3,2:23,3:1", "Purchase Requisition"},
    };
    for (const auto& c : cases) {
        const int id = TemplateOf(c.Type);
        // The id goes into each statement below, so a wrong one stops the test here instead of
        // producing a run of failures that all have the same cause.
        ASSERT_GE(id, 20) << c.Type;
        // The query returns one row per section and the join puts them into one text. The ordering
        // in the statement is needed, since grouping alone promises no order and the expected text
        // is in section order.
        EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by "
                                   "Section order by Section")
                        .arg(id))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(c.Counts))
            << "type " << c.Type;
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select Name from Template where TemplateID=%1").arg(id)),
                  TemplateStore::TypeName(c.Type));
        // A builder asked for its own name gives the document's name (the return note the return's).
        EXPECT_EQ(CreateDefaultLayoutBuilder(c.Type) ? static_cast<TCreateTemplate*>(CreateDefaultLayoutBuilder(c.Type).get())->GetTemplateName() : QString(),
                  QString::fromLatin1(c.Name));
        // Every row is positioned; only the lists carry an order; a new row's screen default is its screen.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and ShowLabel is null").arg(id)),
                  QStringLiteral("0"));
        // Sections 2 and 6 are the lists, whose rows are columns that can be moved. Rows elsewhere
        // stay at fixed positions, so they have no order number and their visible order is 0.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section not in (2,6) "
                                             "and (OrderNumber is not null or VisibleOrder<>0)")
                                  .arg(id)),
                  QStringLiteral("0"));
        // In a new template the columns of a list stand in the order of their row numbers. The
        // current and the default order both equal Seq, and the visible order is 1, so going back
        // to the defaults gives the same sequence.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section in (2,6) and "
                                             "(OrderNumber<>Seq or DefaultOrder<>Seq or VisibleOrder<>1)")
                                  .arg(id)),
                  QStringLiteral("0"));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and DefaultScreen<>Screen").arg(id)),
                  QStringLiteral("0"));
        // The three digits are the switches for company name, company address and logo. "110"
        // prints name and address without a logo, and type 26 starts with all three off. The group
        // name follows after the bar.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select PrintCompanyName||PrintCompanyAdd||UseLogo||'|'||GroupName from "
                                             "Template where TemplateID=%1")
                                  .arg(id)),
                  c.Type == 26 ? QStringLiteral("000|Default") : QStringLiteral("110|Default"));
    }
    // The footer numbers leave the gaps of each kind.
    const struct {
        int Type;
        // The sequence numbers as such matter, not just how many there are, because the printed
        // object's name is made from section and sequence. Closing a gap would move the later
        // fields to other names. The invoice's list skips 4, 5 and 10 to 12, which leaves the 14
        // rows counted for its section 3 above.
        const char* Seqs;
    } footers[] = {
        {6, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
        {4, "0,1,2,3,6,7,8,9,13,14,15,16,17,18"},
        {5, "0,1,2,3,6,7,8,9,13,14,15,16,17,18"},
        {7, "0,1,2,4,5,6,7,8,9"},
        {10, "0,1,2,3,4,5,6,7,8,9"},
        {28, "0"},
    };
    for (const auto& f : footers)
        EXPECT_EQ(Q(QStringLiteral("select Seq from TemplDet where TemplateID=%1 and Section=3 order by Seq")
                        .arg(TemplateOf(f.Type)))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(f.Seqs))
            << "type " << f.Type;
}

// Single rows as the kinds differ: caption, label, switches, rectangles, frames, data, type.
TEST_F(PurchaseLayoutTest, NewCompanyPurchaseRowsAsEachKindWritesThem)
{
    CreateDefaults();
    const struct {
        int Type, Section, Seq;
        // The expected text in the form that Row builds. For {6, 0, 1} it reads: caption Vendor,
        // default caption Ven&dor, digits 10111, label and field both shown, label at 30,82 with
        // 200 by 15, and field at 30,97, directly below since 82 + 15 = 97. Then come frames
        // 15/15, the field text and the field type. A \r in it is a real carriage return between
        // the lines of a field.
        const char* Row;
    } cases[] = {
        {6, 0, 0, "Title|Purchase Order|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1"},
        {6, 0, 1, "Vendor|Ven&dor|10111|11|30,82,200,15|30,97,200,15|15/15|[Vendor Name]|1"},
        {6, 0, 5, "Vendor Addr.|<null>|11111|01|30,90,200,15|30,112,200,75|15/15|[Address 1]\r[Address 2]\r[City] "
                  "[Zip Code]\r[State/Province]\r[Country]|1"},
        {6, 0, 6, "Vendor taxable|Vendor is Ta&xable|10111|11|590,120,100,15|590,135,100,15|15/15|[Invoice Taxable]|5"},
        {6, 1, 3, "Expected Date|&Expected Date|11111|11|30,190,100,15|30,205,100,15|15/15|[Expected Date]|9"},
        {6, 2, 17, "Cancel Qty|Cancel Qty|01001|11|30,225,40,15|30,240,40,15|15/5|[Cancel Qty]|7"},
        {6, 3, 4, "Est.Freight|Estimated &Freight :|11111|11|470,425,100,15|570,425,100,15|15/15|[Freight]|7"},
        {6, 3, 5, "Total|Total Order :|11111|11|470,455,100,15|570,455,100,15|15/15|[Invoice Amount]|7"},
        {6, 3, 15, "Approved By|Approved By|00111|01|0,0,0,0|210,440,88,54|0/0|Approved By\r__________\rDate:|1"},
        {4, 0, 0, "Title|Purchase Inv|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1"},
        {4, 0, 3, "Invoice No.|&Invoice No.|10111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Number]|1"},
        {4, 0, 5, "Vendor taxable|Vendor is Taxable|00001|11|590,120,100,15|590,135,100,15|15/15|[Invoice Taxable]|5"},
        {4, 1, 1, "Amount|Amou&nt|11111|11|30,190,100,15|30,205,100,15|15/15|[Invoice Amount]|7"},
        {4, 1, 6, "Warehouse|Warehouse|00001|11|30,190,100,15|30,205,100,15|15/15|[Warehouse]|1"},
        {4, 2, 4, "Item Discount|Disc %|11111|11|30,225,32,15|30,240,32,15|15/5|[Item Discount]|1"},
        {4, 2, 24, "RI No.|RI No.|00001|11|30,225,45,15|30,240,45,15|15/5|[RI No]|5"},
        {4, 2, 28, "Warehouse|Warehouse|10000|11|30,225,45,15|30,240,45,15|15/5|[WPIName]|1"},
        {4, 2, 30, "Control Qty|Control Qty|00001|11|30,225,45,15|30,240,100,15|15/5|[QtyControl]|7"},
        {4, 3, 13, "Balance|Balance:|00001|11|470,585,100,15|570,585,100,15|15/15|[Balance]|7"},
        {4, 3, 14, "Say|Say|00111|11|30,420,62,15|95,420,365,15|0/15|[Say]|1"},
        {4, 5, 0, "Tot Itm Amt|Total Item Amount|00001|11|345,557,57,13|402,557,57,13|15/15|[Total Item Amount]|7"},
        {4, 6, 5, "Department|Department|10001|11|30,325,100,15|30,340,80,15|15/5|[Account Dept]|1"},
        {5, 0, 0, "Title|Recv.Item|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1"},
        {5, 0, 3, "Receipt No.|Rece&ipt No.|10111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Number]|1"},
        {5, 0, 4, "Receive Date|Receive &Date|11111|11|470,80,100,15|470,95,100,15|15/15|[Invoice Date]|9"},
        {5, 0, 5, "Vendor taxable|Vendor is Taxable|00000|11|590,120,100,15|590,135,100,15|15/15|[Invoice Taxable]|5"},
        {5, 1, 0, "Term|Ter&ms|01001|11|30,190,100,15|30,205,100,15|15/15|[Term]|1"},
        {5, 2, 3, "Unit Price|Unit Price|01001|11|30,225,40,15|30,240,40,15|15/5|[Unit Price]|7"},
        {5, 3, 0, "Sub Total|Sub Total :|00001|11|470,320,100,15|570,320,100,15|15/15|[Sub Total]|7"},
        {5, 3, 1, "Discount|Discount :|00000|11|470,335,100,15|570,335,100,15|15/15|[Discount]|7"},
        {5, 3, 14, "Say|Say|00001|11|30,320,62,15|95,320,365,15|0/15|[Say]|1"},
        {7, 0, 1, "Vendor|Vendo&r Name|10111|11|30,82,200,15|30,97,200,15|15/15|[Vendor Name]|1"},
        {7, 0, 3, "Return Date|&Date|11111|11|470,80,100,15|470,95,100,15|15/15|[Invoice Date]|9"},
        {7, 1, 0, "Purchase Inv.No.|Receipt/&Inv.No.|10111|11|30,190,100,15|30,205,100,15|15/15|[Purchase No]|1"},
        {7, 1, 5, "Fiscal Rate|Fiscal Rate|00001|11|30,190,100,15|30,205,100,15|15/15|[Fiscal Rate]|7"},
        {7, 1, 6, "Rate|Ra&te|00111|11|30,190,100,15|30,205,100,15|15/15|[Rate]|7"},
        {7, 2, 4, "Tax|Tax|11111|11|30,225,22,15|30,240,22,15|15/5|[Tax Codes]|1"},
        {7, 3, 4, "Total|Total Return :|11111|11|470,455,100,15|570,455,100,15|15/15|[Invoice Amount]|7"},
        {10, 0, 0, "Title|Purchase Payment|11111|10|455,20,255,36|0,0,0,0|2/15|<null>|1"},
        {10, 0, 3, "Payee|Payee :|11111|01|30,90,200,15|30,112,200,75|15/15|[Payee]\r \r \r \r |1"},
        {10, 0, 9, "Project |Pro&ject :|10001|11|476,160,213,15|476,175,213,15|15/15|[Project No], [Project Name]|1"},
        {10, 1, 0, "Bank|&Bank :|10111|11|30,190,100,15|30,205,100,15|15/15|[Bank] : [Bank Name]|1"},
        {10, 2, 0, "Paid|Paid|10001|11|30,225,20,15|30,240,20,15|15/5|[Pay]|5"},
        {10, 2, 11, "PPh.23 Amount|PPh.23 Amount|01001|11|30,225,100,15|30,240,100,15|15/5|[PPH23 Amount]|1"},
        {10, 3, 0, "Total Owing|Total Owing|11111|11|470,420,100,15|570,420,100,15|15/15|[Total Owing]|7"},
        {10, 3, 5, "Memo|Memo|11111|11|30,440,190,15|30,455,190,30|15/15|[Invoice Description]\r |1"},
        {10, 3, 9, "Received By|Received By|00111|01|0,0,0,0|300,540,88,54|0/0|Received By\r__________\rDate:|1"},
        {26, 0, 0, "Title|N O T A   R E T U R|00111|10|240,40,300,25|0,0,0,0|0/0|<null>|1"},
        {26, 0, 14, "No. Pengukuhan PKP|No. Pengukuhan\rP K P          :|00111|11|50,320,120,30|175,335,200,15|0/0|"
                    "[Vendor PKP]|1"},
        {26, 2, 3, "Unit Price (Faktur Pajak)|Harga Satuan\rmenurut\rFaktur Pajak\r(Rp)|00111|11|40,370,200,62|"
                   "40,400,200,18|15/5|[Price Tax PI]|7"},
        {26, 3, 1, "PPN|Pajak Pertambahan Nilai yang diminta kembali|00111|11|40,723,506,20|546,723,176,20|5/7|"
                   "[RoundedTax1Amt_]|7"},
        {28, 0, 1, "Request No.|&Request No.|11111|11|30,82,200,15|30,97,200,15|15/15|[Invoice Number]|1"},
        {28, 2, 15, "Required Date|Required Date|11111|11|30,225,45,15|30,240,45,15|15/5|[Required Date]|1"},
        {28, 3, 0, "Description|Description|11111|11|30,340,190,15|30,355,190,30|15/15|[Invoice Description]\r |1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row(c.Type, c.Section, c.Seq), QString::fromLatin1(c.Row))
            << "type " << c.Type << " section " << c.Section << " seq " << c.Seq;
    // A return has no discount or balance rows; a requisition no price, section-1 or section-5 rows.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and FieldData in "
                                         "('[Item Discount]', '[Discount]', '[Disc Inv %]', '[Balance]')")
                              .arg(TemplateOf(7))),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and (Section in (1,5) or "
                                         "FieldData in ('[Unit Price]', '[Tax Codes]', '[Amount]', '[Say]'))")
                              .arg(TemplateOf(28))),
              QStringLiteral("0"));
    // Custom item fields without names: the language texts with their numbers.
    EXPECT_EQ(Row(6, 2, 7), QStringLiteral("Reserved 1|Resv 1|01001|11|30,225,40,15|30,240,40,15|15/5|[Reserved1]|1"));
}

// With the warehouse kept per line, the line warehouse may be printed and the header one not.
TEST_F(PurchaseLayoutTest, WarehousePerItemSwitchesThePurchaseWarehouseRows)
{
    // The statements below update the company row. On a database without one they would change
    // nothing and raise no error, so a row is put in first.
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    // The templates are created directly through the module and not with CreateDefaults, because
    // the company's switches are read while a template is created and this test needs new ones for
    // each setting.
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // Both strings are 12 characters long and end in 1. They differ in the first character alone,
    // so a change in the rows can come from that switch and from nothing else.
    for (const char* switches : {"100000000001", "000000000001"}) {
        ExecCommit(QStringLiteral("update Company set Reserved1 = '%1'").arg(QLatin1String(switches)));
        for (int type : {4, 5, 7}) {
            // The same name is created once for each switch string, so a search by type could find
            // the template of the earlier pass. The id returned here names the new one for
            // certain.
            const int id = module.CreateDefaultTemplate(type, QStringLiteral("WPI %1").arg(type), QString());
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            const bool perLine = switches[0] == '1';
            // The two digits are Print and EnablePrint. Print is 0 in both rows, so the warehouse
            // is not printed unless the user asks for it. What the switch moves is which row may
            // be turned on: section 2, the lines, with the warehouse per line ("1:00", "2:01"),
            // and section 1, the header, without it ("1:01", "2:00").
            EXPECT_EQ(dbadmintest::RowsOf(q, QStringLiteral("select Section||':'||Print||EnablePrint from TemplDet "
                                                            "where TemplateID=%1 and Caption='Warehouse' order by Section")
                                                 .arg(id)),
                      (QStringList{perLine ? QStringLiteral("1:00") : QStringLiteral("1:01"),
                                   perLine ? QStringLiteral("2:01") : QStringLiteral("2:00")}))
                << switches << " type " << type;
        }
    }
}

// The company's switch string as the template module reads it: the warehouse per line counts
// only while the company also keeps several warehouses; the reading leaves the caller's own
// statement, open on its row, as it was.
TEST_F(PurchaseLayoutTest, WarehousePerItemSwitchIsReadBesideTheCallersStatement)
{
    // Without a company row the updates in the loop would affect nothing, and each case would read
    // the same missing value.
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    const struct {
        // The expected results follow one rule. The first character must be 1, and if the string
        // reaches a twelfth character, that one must be 1 too. So 11 characters starting with 1
        // count as on, "100000000000" is off because its twelfth is 0, and in the 13-character
        // string the last character plays no part. Null and the empty string are off.
        const char* Switches; // null: the column is null
        bool On;
    } cases[] = {
        {"1", true}, {"0", false}, {"", false}, {nullptr, false}, {"10000000000", true},
        {"100000000000", false}, {"100000000001", true}, {"000000000001", false}, {"1000000000011", true},
    };
    for (const auto& c : cases) {
        // Null needs a statement of its own, since text put between the quotes would be stored as
        // a string.
        ExecCommit(c.Switches ? QStringLiteral("update Company set Reserved1 = '%1'").arg(QLatin1String(c.Switches))
                              : QStringLiteral("update Company set Reserved1 = null"));
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        // The caller's statement reads one constant from rdb$database, the Firebird system table
        // with a single row. It is left open on that row on purpose, as a builder would have it
        // while it asks for the switch.
        q.SetSQLText(QStringLiteral("select 7 from rdb$database"));
        q.ExecQuery();
        // The same statement object that is open on its row is handed over. The function may take
        // the database and transaction from it but has to do its reading elsewhere. Reusing the
        // object would replace the SQL text and lose the current row, and the checks below would
        // notice both.
        EXPECT_EQ(TemplateStore::IsWarehousePerItemOn(q), c.On) << (c.Switches ? c.Switches : "<null>");
        EXPECT_EQ(q.SQLText(), QStringLiteral("select 7 from rdb$database"));
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Fields(0).AsInteger(), 7);
        // Closed before the next round, because the loop goes on to update the company row and
        // opens a new statement.
        q.Close();
    }
}

// The purchase and serial-number forms take their captions from the message file under the
// table's own keys, the ones the other forms' rows share: a translator's wording of "Item" or
// "Prepared By" reaches a new purchase or serial-number template as it reaches the others.
TEST_F(PurchaseLayoutTest, NewFormsTakeTheMessageFilesWordsUnderTheTablesKeys)
{
    // Reads the messages from a folder chosen by the test instead of the installed language files.
    // The path is the one thing replaced, so loading, parsing and assigning the texts run through
    // the program's own code.
    class TFolderMessages : public TLanguageResourceMsg {
    public:
        explicit TFolderMessages(QString folder) : FFolder(std::move(folder)) {}
        QString GetLanguagePath() const override { return FFolder; }

    private:
        QString FFolder;
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The inner block ends the life of the file object, which closes the file and writes out
        // its buffer. The messages are loaded after that. Without the block the loader could find
        // the file still empty.
        QFile f(folder.path() + QStringLiteral("/Indonesia.Ina"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line holds a key, the English text and the translation, separated by semicolons.
        // The translations differ from the English and from one another, so a caption taken under
        // the wrong key shows up in the comparison.
        f.write("!STR_ITEM;\"Item\";\"Brg\"\r\n!strItemNo;\"Item No.\";\"Kode Brg\"\r\n!S_TITLE;\"Title\";\"Kepala\"\r\n"
                "!T_PREPAREDBY;\"Prepared By\";\"Dibuat\"\r\n!T_DATE;\"Date:\";\"Tgl:\"\r\n"
                "!STR_VENDOR;\"Vendor\";\"Penjual\"\r\n!S_PAYEE;\"Payee\";\"Dibayar Kepada\"\r\n");
    }
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    // The language setting outlives this test, so the old value is kept and written back once the
    // templates exist. No assertion that ends the test stands between the change and the restore.
    const int setting = ReadLanguageSetting();
    SaveLanguageSetting(1);
    // The folder path from Qt has no slash at its end, and the language path is given with one, so
    // it is added here.
    TFolderMessages messages(folder.path() + QLatin1Char('/'));
    messages.LoadLanguage();
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // The captions are written into the rows when a template is created, so creation has to fall
    // between loading and restoring the language. The rows are read after the restore, which shows
    // that the translated words are stored and not looked up again on reading.
    QMap<int, int> ids;
    for (int type : {6, 10, 30})
        ids[type] = module.CreateDefaultTemplate(type, QStringLiteral("Kata %1").arg(type), QString());
    messages.RestoreLanguage();
    SaveLanguageSetting(setting);
    // Carriage returns in the field text become ~ so that the expected strings stay on one line.
    // The signature field then reads "Dibuat~__________~Tgl:", which is the word for the signer,
    // the line and the word for the date, taken from two different messages. A missing field text
    // reads as empty.
    const auto row = [&](int type, int section, int seq) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        return dbadmintest::RowsOf(q, QStringLiteral("select Caption||'|'||DefaultCaption||'|'||replace(coalesce(FieldData,''), ascii_char(13), '~') from "
                                                     "TemplDet where TemplateID=%1 and Section=%2 and Seq=%3")
                                          .arg(ids[type])
                                          .arg(section)
                                          .arg(seq))
            .join(QLatin1Char(' '));
    };
    const struct {
        int Type, Section, Seq;
        const char* Row;
    } cases[] = {
        {6, 0, 0, "Kepala|Purchase Order|"},
        {6, 0, 1, "Penjual|Pen&jual|[Vendor Name]"},
        {6, 2, 0, "Kode Brg|Brg|[Item No]"},
        {6, 3, 14, "Dibuat|Dibuat|Dibuat~__________~Tgl:"},
        {10, 0, 3, "Dibayar Kepada|Dibayar Kepada :|[Payee]~ ~ ~ ~"},
        {30, 0, 0, "Kepala|Serial Number Entries|"},
        {30, 2, 0, "Kode Brg|Brg|[Item No]"},
        {30, 3, 0, "Dibuat|Dibuat|Dibuat~__________~Tgl:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row(c.Type, c.Section, c.Seq), QString::fromLatin1(c.Row))
            << "type " << c.Type << " section " << c.Section << " seq " << c.Seq;
}

// Each kind's stored layout loads with its datasets, the key variable at -1 and its queries
// prepared against the company.
TEST_F(PurchaseLayoutTest, StoredPurchaseLayoutsHoldTheirDatasetsAndQueriesPrepare)
{
    CreateDefaults();
    const struct {
        int Type;
        // The name of the variable that selects the document. The same name serves as the query
        // parameter and as the report variable, which is what the parameter text below checks.
        const char* Key;
        QStringList DataSets;
    } cases[] = {
        {6, "POID", {"qryPO", "qryPODet"}},
        {4, "APInvoiceID", {"qryAPInv", "qryAPItmDet", "qryPIExpenseDet"}},
        {5, "APInvoiceID", {"qryAPInv", "qryAPItmDet", "qryPIExpenseDet"}},
        {7, "APReturnID", {"qryAPReturn", "qryAPRetDet"}},
        {10, "ChequeID", {"APCheq", "APInvChq", "qryAPPOCheque"}},
        {26, "APReturnID", {"qryAPReturn", "qryAPRetDet"}},
        {28, "ReqID", {"qryRequisition", "qryRequisitionDet"}},
    };
    for (const auto& c : cases) {
        TfrxReport r;
        Load(c.Type, r, QString::fromLatin1(c.Key), -1);
        for (const QString& name : c.DataSets) {
            // A query of another class or name gives null here, so renaming a dataset in a builder
            // fails at this point with the type and name in the message.
            auto* query = qobject_cast<TfrxIBXQuery*>(r.FindObject(name));
            ASSERT_NE(query, nullptr) << c.Type << " " << name.toStdString();
            // Both marks take the key, so for a purchase order the text is
            // "POID:ftInteger=[POID]": an integer parameter filled from the report variable in
            // brackets. The list has exactly one entry, so a query that gained a second parameter
            // fails here.
            EXPECT_EQ(query->ParamsText(), QStringList{QStringLiteral("%1:ftInteger=[%1]").arg(QLatin1String(c.Key))});
            // The statement prepares and runs against the company: no row for the key -1.
            TIBSQL q;
            // The statement runs outside the report, on a plain query object. An SQL error then
            // appears under its own message together with the full text, and not as a failed
            // print.
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            q.SetSQLText(query->SQLText());
            ASSERT_NO_THROW(q.Prepare()) << c.Type << " " << query->SQLText().toStdString();
            // A statement may use the key in more than one place, and each place is a position of
            // its own in this object. The loop below fills the remaining ones, since a position
            // left unset would not stand for the key -1.
            q.Params(0).SetAsInteger(-1);
            for (int i = 1; i < q.ParamCount(); ++i)
                q.Params(i).SetAsInteger(-1);
            ASSERT_NO_THROW(q.ExecQuery()) << c.Type;
            EXPECT_TRUE(q.Eof()) << c.Type;
            q.Close();
        }
        // No document has the key -1: its amount is null, which the amount in words refuses, so
        // the window's own function answers for the missing amount (the library for any other).
        const auto forms = r.OnUserFunction;
        // The new callback keeps a copy of the earlier one and passes other names on to it. The
        // copy has to be taken before the assignment, as afterwards the old callback is gone from
        // the report. An empty amount gets an empty text, and an actual amount still goes the
        // normal way.
        r.OnUserFunction = [forms](const QString& name, QVariantList& args) -> QVariant {
            if (name == QLatin1String("SAYIT") && VarIsNullOrEmpty(args.value(0)))
                return QString();
            return forms ? forms(name, args) : QVariant();
        };
        // The callback is asked for functions the report knows about, so the name it answers has
        // to be declared as well.
        r.AddFunction(QStringLiteral("function SayIt(V: Variant): String"));
        ASSERT_NO_THROW(r.PrepareReport()) << c.Type;
    }
    // The return note lists only lines carrying one of the returned invoice's tax codes.
    TfrxReport note;
    // The text of the query is checked here, since with the key -1 no line is returned and a
    // missing condition would go unnoticed. How the condition acts on real lines is shown in the
    // test that prints the return note.
    Load(26, note, QStringLiteral("APReturnID"), -1);
    const QStringList lines = qobject_cast<TfrxIBXQuery*>(note.FindObject(QStringLiteral("qryAPRetDet")))->SQLText().split(QStringLiteral("\r\n"));
    // The check below reads the second line from the end, and reaching for it in a shorter list
    // would abort the program instead of failing the test.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(lines.size() - 2),
              QStringLiteral("and ((a.TaxCodes containing m.Tax1Code) or (a.TaxCodes containing m.Tax2Code))"));
    EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY a.Seq"));
    EXPECT_EQ(note.Variables()->Value(QStringLiteral("TOTPAGES")).toString(), QStringLiteral("0"));
}

// A purchase order prints from its stored layout: vendor, number, lines with amounts after the
// item discount, the order total; texts with quotes and line breaks print as typed.
TEST_F(PurchaseLayoutTest, StoredPurchaseOrderLayoutPrintsAnOrder)
{
    CreateDefaults();
    MasterData();
    // The amounts fit together: the lines come to 3,000 and 270, the tax of 10 percent on 3,270 is
    // 327, and the order amount is 3,597. The description carries double and single quotes,
    // because it has to come out on the page exactly as entered.
    ExecCommit(QStringLiteral("insert into PO (POID, PONo, PODate, VendorID, POAmount, Rate, InclusiveTax, Tax1Code, "
                              "Tax1Amount, RoundedTax1Amount, Description, ShipTo1, DP) values (931, 'PO-0931', "
                              "'2026-06-01', 9311, 3597, 1, 0, 'Q', 327, 327, 'Kirim \"segera\"''s', 'Gudang Timur', 100)"));
    ExecCommit(QStringLiteral("insert into PODet (POID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC, TaxCodes) values (931, 0, 'BL-1', 'Baut', 2, 'BOX', 1500, 1500, '', 'Q')"));
    // The discount is a text column and holds '10' here, while the first line has an empty one. 10
    // pieces at 30 make 300, less 10 percent is 270, which is the second amount expected below.
    ExecCommit(QStringLiteral("insert into PODet (POID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC, TaxCodes) values (931, 1, 'BL-2', 'Mur ''M8''', 10, 'PCS', 30, 30, "
                              "'10', 'Q')"));
    TfrxReport r;
    Load(6, r, QStringLiteral("POID"), 931);
    // The report is run once and its texts are kept, so the checks below all look at the same
    // print.
    const auto objects = Printed(r);
    const QString all = All(objects);
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 4)), QStringList{QStringLiteral("PO-0931")}) << all.toStdString();
    // The date is stored as 2026-06-01 and printed with the day first.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 3)), QStringList{QStringLiteral("01/06/2026")}) << all.toStdString();
    // Looks for the first line of the vendor's name only, as the stored name goes on after a line
    // break. Asking for value(0) gives an empty text when the object did not print, so the check
    // fails normally instead of crashing.
    EXPECT_TRUE(objects.value(TemplateStore::ValueObjectName(0, 1)).value(0).contains(QLatin1String("PT O'Brien"))) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)), (QStringList{QStringLiteral("BL-1"), QStringLiteral("BL-2")})) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 1)), (QStringList{QStringLiteral("Baut"), QStringLiteral("Mur 'M8'")})) << all.toStdString();
    // The amount column takes quantity, price and the line's discount together: 2 x 1,500 = 3,000
    // and 10 x 30 less 10 percent = 270. The printed numbers carry a thousands separator and no
    // decimals when there are none.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 6)), (QStringList{QStringLiteral("3,000"), QStringLiteral("270")})) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(3, 0)), QStringList{QStringLiteral("3,270")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(3, 2)), QStringList{QStringLiteral("327")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(3, 5)), QStringList{QStringLiteral("3,597")}) << all.toStdString();
    // Compares the beginning only, so whatever the field's own text adds after the description
    // does not matter here.
    EXPECT_TRUE(objects.value(TemplateStore::ValueObjectName(3, 13)).value(0).startsWith(QLatin1String("Kirim \"segera\"'s")))
        << all.toStdString();
}

// A purchase invoice prints its item lines from the line procedure (receipt, order and
// requisition numbers, serial numbers) and its expenses in the second list.
TEST_F(PurchaseLayoutTest, StoredPurchaseInvoiceLayoutPrintsItemsAndExpenses)
{
    CreateDefaults();
    MasterData();
    // These documents form a chain. The requisition is named by the order line, and the order line
    // and the receipt are named by the first invoice line. The numbers printed on the invoice are
    // found by following those links, so the keys 931, 932 and 933 have to agree from row to row.
    ExecCommit(QStringLiteral("insert into Requisition (ReqID, ReqNo, ReqDate) values (931, 'RQ-0931', '2026-05-20')"));
    ExecCommit(QStringLiteral("insert into PO (POID, PONo, PODate, VendorID) values (932, 'PO-0932', '2026-05-25', 9311)"));
    ExecCommit(QStringLiteral("insert into PODet (POID, Seq, ItemNo, Quantity, ReqID) values (932, 0, 'BL-1', 5, 931)"));
    // The receipt is a row of the same table as the invoice that follows. The invoice line points
    // to it through RIID, and it is printed as the line's receipt number.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "InvoiceAmount, Rate, FiscalRate, SequenceNo, Description) values (933, 'RI-0933', "
                              "'2026-06-02', 9311, 931, 0, 1, 1, 'F-33', 'receipt')"));
    // The amount is that of the two item lines, 5 x 1,500 + 1 x 250 = 7,750.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "InvoiceAmount, Rate, FiscalRate, SequenceNo, Description) values (934, 'PI-0934', "
                              "'2026-06-03', 9311, 931, 7750, 1, 1, 'F-34', 'Tagihan Juni')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (9341, "
                              "'SN-Q1', 'BL-1', '2027-01-31')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9342, 'SN-Q2', 'BL-1')"));
    // Both serial numbers hang on one item-history entry, 93401, which the first invoice line
    // names. That makes them two numbers of one line, printed together in one field as "SN-Q1,
    // SN-Q2".
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (93401, 9341, 1, 1)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (93401, 9342, 1, 1)"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, RIID, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC, POID, POSeq, ItemHistID, QtyControl) values "
                              "(934, 0, 933, 'BL-1', 'Baut', 5, 'PCS', 1500, 1500, '', 932, 0, 93401, 5)"));
    // This line has no receipt, order or history entry. It has to print all the same, with empty
    // texts in those columns, which guards against queries that drop a line when a linked document
    // is missing.
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC) values (934, 1, 'BL-2', 'Mur', 1, 'PCS', 250, "
                              "250, '')"));
    ExecCommit(QStringLiteral("insert into APInvDet (APInvoiceID, Seq, GLAccount, GLAmount, Description) values "
                              "(934, 0, '6-9311', 250, 'Ongkos kirim')"));
    // The id is kept because the rows of this template are changed first and the layout is then
    // built again from those rows.
    const int id = TemplateOf(4);
    // The receipt, order, requisition and serial-number columns printed for this test, the
    // custom fields and prices left out to make room.
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=2 and FieldData in "
                              "('[RI No]', '[PO No]', '[Request No]', '[SNLine]')").arg(id));
    ExecCommit(QStringLiteral("update TemplDet set Print = 0 where TemplateID=%1 and Section=2 and Seq between 3 and 16").arg(id));
    // Receives the layout built from the changed rows. The layout stored when the template was
    // created still has the old columns, because updating a row does not rebuild it.
    QByteArray stored;
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        // The builder writes the layout into this object, and the finished bytes are taken from
        // it. Nothing here saves them to the template, so a later Load of type 4 in this test
        // still gets the stored form.
        TAccessFRF a(4);
        TCreateTemplatePI builder;
        builder.BuildLayout(q, id, &a);
        stored = a.LayoutBytes();
    }
    TfrxReport r;
    // The new layout is loaded from text, so the steps that Load does for a stored one are
    // repeated by hand: attaching the database, giving the callback and setting the key.
    r.LoadFromString(QString::fromUtf8(stored));
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    // A second report that is loaded for its callback alone and is not printed. It saves writing
    // the payment functions out again here.
    TfrxReport functions;
    Load(4, functions, QStringLiteral("APInvoiceID"), 934);
    r.OnUserFunction = functions.OnUserFunction;
    r.Variables()->SetValue(QStringLiteral("APInvoiceID"), 934);
    const auto objects = Printed(r);
    const QString all = All(objects);
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 3)), QStringList{QStringLiteral("PI-0934")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 6)), QStringList{QStringLiteral("F-34")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)), (QStringList{QStringLiteral("BL-1"), QStringLiteral("BL-2")})) << all.toStdString();
    // The second line has no order, so its text is empty, yet it still counts as a printed entry.
    // A list with one entry would mean that the line or the column was lost.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 23)), (QStringList{QStringLiteral("PO-0932"), QString()})) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 24)), (QStringList{QStringLiteral("RI-0933"), QString()})) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 25)), (QStringList{QStringLiteral("RQ-0931"), QString()})) << all.toStdString();
    // Two numbers of one line are joined with a comma and a blank. The quantity of 5 does not need
    // to match the two numbers given.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 29)), (QStringList{QStringLiteral("SN-Q1, SN-Q2"), QString()})) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(6, 1)), QStringList{QStringLiteral("6-9311")}) << all.toStdString();
    // The second list has sequence numbers of its own, starting again in section 6, so the same
    // number in section 2 names a different object.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(6, 3)), QStringList{QStringLiteral("250")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(6, 4)), QStringList{QStringLiteral("Ongkos kirim")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(3, 6)), QStringList{QStringLiteral("7,750")}) << all.toStdString();
}

// What the purchase queries read of the company database: the owing of an invoice after
// payments, discounts and returns (void payments not counted), the discount accounts of a
// payment line, the serial numbers of an item-history entry; unknown keys give no value.
TEST_F(PurchaseLayoutTest, PurchaseQueryProceduresReturnTheDocumentsValues)
{
    // No templates are created, since the statements here call the database procedures directly.
    // An error in a procedure then shows by itself and not through a wrong printed text.
    MasterData();
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, InvoiceAmount, "
                              "FiscalRate) values (941, 'F-41', 'PI-0941', '2026-06-05', 9311, 1000000.5, 2)"));
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, InvoiceAmount) "
                              "values (942, 'F-42', 'PI-0942', '2026-06-05', 9311, 750)"));
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, VendorID, ChequeAmount, Void) values (941, 'VP-41', 9311, 300000, 0)"));
    // Apart from its number and amount, this payment differs from the first in being void.
    // Counting it would make the owing of invoice 941 lower by 500, which the exact expected value
    // would show.
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, VendorID, ChequeAmount, Void) values (942, 'VP-42', 9311, 500, 1)"));
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount, Discount) "
                              "values (941, 0, 9411, 941, 300000, 20000.25)"));
    // This payment line has no discount accounts. Asking for it has to give one row with two
    // nulls, not an empty result.
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount) values "
                              "(942, 0, 9421, 941, 500)"));
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, VendorID, APInvoiceID, InvoiceAmount) "
                              "values (941, 'PR-0941', 9311, 941, 100000)"));
    // The account with the higher sequence goes in first. The expected list starts with 6-9311,
    // the account at sequence 1, so it cannot have come from the order of insertion.
    ExecCommit(QStringLiteral("insert into APInvChq_Disc (InvChqID, Seq, Discount, DiscAccount) values (9411, 2, 5, '6-9312')"));
    ExecCommit(QStringLiteral("insert into APInvChq_Disc (InvChqID, Seq, Discount, DiscAccount) values (9411, 1, 5, '6-9311')"));
    // The number entered first has the later expiry date. The expected line shows a single date,
    // 2027-02-01, which is the earlier of the two.
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (9413, 'B-2', "
                              "'BL-1', '2027-03-01')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (9414, 'B-1', "
                              "'BL-1', '2027-02-01')"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (94101, 9413, 1, 1)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (94101, 9414, 1, 1)"));
    const struct {
        const char* Sql;
        // One entry per row of the result. A count gives a single row with "0", which is not the
        // same as a query that returns no rows.
        QStringList Rows;
    } cases[] = {
        // 1,000,000.50 - (300,000 + 20,000.25) - 100,000; the void payment is not counted; the vendor's
        // currency is not the home one and the invoice has no tax, so no tax part is owed.
        {"select APInvoiceID||'|'||PrimeOwing||'|'||BaseOwing from Get_Value_PI(941)", {"941|580000.2500|0.0000"}},
        // Nothing paid, no fiscal rate: the amount itself.
        {"select APInvoiceID||'|'||PrimeOwing||'|'||BaseOwing from Get_Value_PI(942)", {"942|750.0000|0.0000"}},
        {"select count(*) from Get_Value_PI(-5)", {"0"}},
        {"select INVCHEQ_ID||'|'||List_AccNo||'|'||List_AccName from Get_DiscAcc_VP(9411)",
         {"9411|6-9311, 6-9312|Akun 6-9311, Akun 6-9312"}},
        {"select INVCHEQ_ID||'|'||coalesce(List_AccNo,'<null>')||'|'||coalesce(List_AccName,'<null>') from "
         "Get_DiscAcc_VP(9421)",
         {"9421|<null>|<null>"}},
        {"select ItemHistID||'|'||SNLine||'|'||ExpDateLine from View_Sn_ByItemHist(94101, 0)", {"94101|B-2, B-1|2027-02-01"}},
        {"select coalesce(SNLine,'<null>')||'|'||coalesce(ExpDateLine,'<null>') from View_Sn_ByItemHist(-1, 0)",
         {"<null>|<null>"}},
        {"select count(*) from TEMPLATE_APITMDET(-1)", {"0"}},
    };
    for (const auto& c : cases) {
        QStringList rows = Q(QString::fromLatin1(c.Sql));
        // The order of serial numbers in one line is the database's: compare as a set of numbers.
        if (QString::fromLatin1(c.Sql).contains(QLatin1String("View_Sn_ByItemHist(94101")) && !rows.isEmpty()) {
            // The numbers are taken out, sorted and checked by themselves. The text is then put
            // back in the order of the expected value, so the comparison after the loop body still
            // checks the id and the expiry date exactly.
            QStringList parts = rows[0].split(QLatin1Char('|'));
            QStringList numbers = parts.value(1).split(QStringLiteral(", "));
            numbers.sort();
            EXPECT_EQ(numbers, (QStringList{QStringLiteral("B-1"), QStringLiteral("B-2")}));
            parts[1] = QStringLiteral("B-2, B-1");
            rows[0] = parts.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows, c.Rows) << c.Sql;
    }
}

// What a vendor payment prints as an invoice's owing: for a vendor in the home currency one owing
// with the tax in it, less what was paid, discounted, withheld (PPh 23), returned with its tax and
// paid on the invoice itself; for a vendor in another currency the part before tax in that
// currency and the tax part, owed in the home currency at the fiscal rate, apart.
TEST_F(PurchaseLayoutTest, InvoiceOwingFollowsPaymentsReturnsAndTheTaxPart)
{
    // The first vendor and currency 931 come from here. The company row written next makes that
    // currency the home one, and this decides whether an invoice has one owing or two.
    MasterData();
    // The company keeps its books in the currency of the first vendor.
    ExecCommit(QStringLiteral("update or insert into Company (CompanyNo, CompanyName, DefaultCurrencyID) values "
                              "(0, 'PT Pembeli', 931) matching (CompanyNo)"));
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(932, 'Dolar Beli', 'USB', 15000)"));
    // The vendor with the foreign currency. His invoices are the ones whose tax part is kept apart
    // and owed in the home currency.
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, CurrencyID) values "
                              "(9312, 'V-32', 1, 'Acme Ltd', 932)"));
    // Home vendor: 1,000,000 before tax and 100,000 tax, 50,000 paid on the invoice itself.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, VendorID, InvoiceAmount, Tax1Amount, "
                              "Rate, FiscalRate, Payment) values (951, 'F-51', 'PI-0951', 9311, 1100000, 100000, 1, 1, 50000)"));
    // Foreign vendor: 100 before tax and 10 tax, the tax kept at the fiscal rate 15,000.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, VendorID, InvoiceAmount, Tax1Amount, "
                              "Rate, FiscalRate) values (952, 'F-52', 'PI-0952', 9312, 110, 150000, 15000, 15000)"));
    // Foreign vendor paid at once with 7,500,000 from a home-currency account at the rate 15,000.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, VendorID, InvoiceAmount, Rate, "
                              "FiscalRate, Payment, PaidFrom) values (953, 'F-53', 'PI-0953', 9312, 1000, 15000, 15000, "
                              "7500000, '1-9311')"));
    // FiscalPmt tells the two payments of invoice 952 apart. With 0 the 60 is taken from the part
    // before tax in the vendor's currency, and with 1 the 100,000 is taken from the tax part in
    // the home currency. Mixing them up would change both owings.
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, VendorID, ChequeAmount, Void, FiscalPmt) values "
                              "(951, 'VP-51', 9311, 500000, 0, 0)"));
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, VendorID, ChequeAmount, Void, FiscalPmt) values "
                              "(952, 'VP-52', 9312, 60, 0, 0)"));
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, VendorID, ChequeAmount, Void, FiscalPmt) values "
                              "(953, 'VP-53', 9312, 100000, 0, 1)"));
    // Three figures reduce the owing of the home invoice here: 500,000 paid, 10,000 discount and
    // 20,000 withheld, together 530,000.
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount, Discount, "
                              "PPh23Amount) values (951, 0, 9511, 951, 500000, 10000, 20000)"));
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount) values "
                              "(952, 0, 9521, 952, 60)"));
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount) values "
                              "(953, 0, 9531, 952, 100000)"));
    // Returns: one priced before tax, one with the tax inside its amount.
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, VendorID, APInvoiceID, InvoiceAmount, "
                              "Tax1Amount, InclusiveTax) values (951, 'PR-51', 9311, 951, 100000, 10000, 0)"));
    // With the tax inside its amount, this return lowers the owing by 55,000 and not by 60,000.
    // The one before it is priced before tax, so its tax comes on top and it counts as 110,000.
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, VendorID, APInvoiceID, InvoiceAmount, "
                              "Tax1Amount, InclusiveTax) values (952, 'PR-52', 9311, 951, 55000, 5000, 1)"));
    // The amount of 20 is in the vendor's currency, while its tax of 30,000 is in the home
    // currency. The return lowers each of the two owings by its own part.
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, VendorID, APInvoiceID, InvoiceAmount, "
                              "Tax1Amount, InclusiveTax) values (953, 'PR-53', 9312, 952, 20, 30000, 0)"));
    const struct {
        int Invoice;
        // The text holds the invoice, the owing in its own currency and the owing of tax in the
        // home currency. An empty text stands for no row, because joining an empty list gives an
        // empty text.
        const char* Owing;
    } cases[] = {
        // 1,100,000 - 500,000 - 10,000 - 20,000 - (100,000 + 10,000) - 55,000 - 50,000; one owing.
        {951, "951|355000.0000|0.0000"},
        // 110 - 150,000 / 15,000 - 60 - 20 before tax; 150,000 - 100,000 - 30,000 of tax in the home
        // currency.
        {952, "952|20.0000|20000.0000"},
        // 7,500,000 / 15,000 = 500 in the invoice's currency.
        {953, "953|500.0000|0.0000"},
        // No such invoice: no row.
        {-5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QStringLiteral("select APInvoiceID||'|'||PrimeOwing||'|'||BaseOwing from Get_Value_PI(%1)")
                        .arg(c.Invoice))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(c.Owing))
            << c.Invoice;
}

// A purchase return, its VAT return note, a vendor payment and a requisition print from their
// stored layouts with the documents' values.
TEST_F(PurchaseLayoutTest, StoredReturnPaymentAndRequisitionLayoutsPrintTheirDocuments)
{
    CreateDefaults();
    MasterData();
    // The vendor's currency becomes the home currency, so the payment form shows one owing with
    // the tax in it. The 320 expected further down depends on this.
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 931"));
    // The invoice the goods go back against. Its tax code Q selects the lines of the return note,
    // and its two tax number columns print there as one text with a blank between them.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "InvoiceAmount, Rate, FiscalRate, Tax1Code, InvTaxNo1, InvTaxNo2) values (962, 'F-62', 'PI-0962', "
                              "'2026-06-06', 9311, 931, 1000, 1, 1, 'Q', '010.000-26', '00000962')"));
    // The price of 160 differs from the 150 on the return line on purpose. It tells whether the
    // note takes the price of the invoice or of the return.
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, ItemUnit, UnitRatio, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC) values (962, 0, 'BL-1', 5, 'PCS', 1, 160, 160, '')"));
    // The return amounts to 350 before tax, made of 300 and 50. The tax of 30 comes on top because
    // InclusiveTax is 0, so the form totals 380.
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "APInvoiceID, InvoiceAmount, InclusiveTax, Tax1Amount, Tax2Amount, RoundedTax1Amount, "
                              "RoundedTax2Amount, Freight, TaxNo) values (961, 'PR-0961', '2026-06-07', 9311, 931, 962, "
                              "350, 0, 30, 0, 30, 0, 0, 'NR-01')"));
    // INVRI and INVOICESEQ tie this line to the first line of invoice 962, from which the note
    // gets the price of 160. The line's own amount stays 2 x 150 = 300.
    ExecCommit(QStringLiteral("insert into APRetDet (APReturnID, Seq, ItemNo, ItemDescription, Quantity, ItemUnit, "
                              "UnitRatio, BrutoUnitPrice, UnitPrice, TaxCodes, INVRI, INVOICESEQ) values (961, 0, 'BL-1', "
                              "'Baut', 2, 'PCS', 1, 150, 150, 'Q', 962, 0)"));
    // Without a tax code this line belongs to the return but not to its tax note. The return form
    // therefore lists two items and the note lists one.
    ExecCommit(QStringLiteral("insert into APRetDet (APReturnID, Seq, ItemNo, ItemDescription, Quantity, ItemUnit, "
                              "UnitRatio, BrutoUnitPrice, UnitPrice, TaxCodes) values (961, 1, 'BL-2', 'Mur', 1, 'PCS', "
                              "1, 50, 50, '')"));
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, ChequeNo, PaymentDate, VendorID, BankAccnt, "
                              "ChequeAmount, Rate, FiscalPmt, Void, Payee) values (951, 'VP-951', 'CQ-951', '2026-06-08', "
                              "9311, '1-9311', 280, 1, 0, 0, 'Toko ''A''')"));
    ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount, Discount) "
                              "values (951, 0, 9511, 962, 280, 20)"));
    ExecCommit(QStringLiteral("insert into APInvChq_Disc (InvChqID, Seq, Discount, DiscAccount) values (9511, 1, 20, '6-9311')"));
    // Gives the payment an order with a down payment besides its invoice. The invoice columns and
    // the paid total of 280 expected below have to come out without that 50 mixed in.
    ExecCommit(QStringLiteral("insert into PO (POID, PONo, PODate, VendorID, POAmount, DP, DPUsed, DPAccount) values "
                              "(952, 'PO-0952', '2026-06-01', 9311, 900, 50, 0, '1-9311')"));
    ExecCommit(QStringLiteral("insert into APPOChq (ChequeID, POID, POCheqID, Seq, PaymentAmount) values (951, 952, 9512, 1, 50)"));
    // The description has a line break and the line's note has double quotes, so this form also
    // has to deal with such text, although only the note is compared.
    ExecCommit(QStringLiteral("insert into Requisition (ReqID, ReqNo, ReqDate, Description) values (971, 'RQ-0971', "
                              "'2026-06-09', 'Minta\r\nbarang')"));
    ExecCommit(QStringLiteral("insert into RequisitionDet (ReqID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "QtyOrdered, QtyReceived, Notes) values (971, 0, 'BL-1', 'Baut', 4, 'PCS', 1, 0, "
                              "'untuk \"proyek\"')"));
    const struct {
        int Type;
        const char* Key;
        int ID;
        // Pairs of an object's name and its texts in print order. For a list column the number of
        // texts is the number of lines, so a line too many fails as surely as a wrong value.
        QList<QPair<QString, QStringList>> Expected;
    } cases[] = {
        {7, "APReturnID", 961,
         {{TemplateStore::ValueObjectName(0, 2), {"PR-0961"}},
          {TemplateStore::ValueObjectName(1, 0), {"PI-0962"}},
          {TemplateStore::ValueObjectName(2, 0), {"BL-1", "BL-2"}},
          {TemplateStore::ValueObjectName(2, 5), {"300", "50"}},
          {TemplateStore::ValueObjectName(3, 0), {"350"}},
          {TemplateStore::ValueObjectName(3, 1), {"30"}},
          {TemplateStore::ValueObjectName(3, 4), {"380"}}}},
        // The note lists only the line taxed with the invoice's tax, at the invoice's price.
        {26, "APReturnID", 961,
         {{TemplateStore::ValueObjectName(0, 1), {"NR-01"}},
          {TemplateStore::ValueObjectName(0, 3), {"010.000-26 00000962"}},
          {TemplateStore::ValueObjectName(2, 1), {"Baut"}},
          {TemplateStore::ValueObjectName(2, 3), {"160"}},
          {TemplateStore::ValueObjectName(2, 4), {"300"}}}},
        {10, "ChequeID", 951,
         {{TemplateStore::ValueObjectName(0, 2), {"VP-951"}},
          {TemplateStore::ValueObjectName(0, 5), {"CQ-951"}},
          {TemplateStore::ValueObjectName(0, 7), {"280"}},
          {TemplateStore::ValueObjectName(2, 1), {"PI-0962"}},
          // 1,000 less this payment's 280 and 20 discount, less the return of 350 and its tax of 30
          // (the 380 its own form totals).
          {TemplateStore::ValueObjectName(2, 6), {"320"}},
          {TemplateStore::ValueObjectName(2, 7), {"280"}},
          {TemplateStore::ValueObjectName(2, 9), {"20"}},
          {TemplateStore::ValueObjectName(3, 0), {"320"}},
          {TemplateStore::ValueObjectName(3, 2), {"280"}}}},
        {28, "ReqID", 971,
         {{TemplateStore::ValueObjectName(0, 1), {"RQ-0971"}},
          {TemplateStore::ValueObjectName(2, 0), {"BL-1"}},
          {TemplateStore::ValueObjectName(2, 16), {"untuk \"proyek\""}},
          {TemplateStore::ValueObjectName(2, 17), {"1"}}}},
    };
    for (const auto& c : cases) {
        TfrxReport r;
        Load(c.Type, r, QString::fromLatin1(c.Key), c.ID);
        // Declared outside the assertion because the macro wraps its statement in a block of its
        // own, where a variable declared inside would be lost.
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r)) << c.Type;
        const QString all = All(objects);
        for (const auto& e : c.Expected)
            EXPECT_EQ(objects.value(e.first), e.second) << "type " << c.Type << " " << e.first.toStdString() << "\n"
                                                        << all.toStdString();
    }
}

// The payment's cheque amount on its form, by the vendor's and the bank account's currencies: a
// foreign vendor paid from a home account is the amount times the rate, a home vendor paid from
// a foreign account the amount divided by it; otherwise the amount as paid.
TEST_F(PurchaseLayoutTest, PaymentChequeAmountFollowsTheVendorsAndTheBanksCurrency)
{
    // The templates come first, the two currencies follow, and the four payments go in last, since
    // they name a vendor and a bank account that must exist by then.
    CreateDefaults();
    MasterData();
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 931"));
    // The rate of 4 divides 125 into 31.25 exactly, so multiplying, dividing and leaving the
    // amount alone give three different texts, with no rounding involved.
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(932, 'Dolar Beli', 'DB', 4)"));
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, CurrencyID) values (9321, 'V-32', "
                              "1, 'Foreign Supply', 932)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1-9321', "
                              "'Bank Dolar', 1, 932)"));
    // The four rows cover each pairing of home and foreign for vendor and bank. Two of them need a
    // conversion. The last one, foreign on both sides, shows that a foreign currency alone does
    // not cause one.
    const struct {
        int ChequeID, Vendor;
        const char* Bank;
        const char* Printed;
    } cases[] = {
        {941, 9321, "1-9311", "500"}, // foreign vendor, home bank: 125 x 4
        {942, 9311, "1-9321", "31.25"}, // home vendor, foreign bank: 125 / 4
        {943, 9311, "1-9311", "125"}, // both at home
        {944, 9321, "1-9321", "125"}, // both foreign
    };
    // The payments differ in vendor and bank account alone, with an amount of 125 and a rate of 4
    // for each. The first mark is used three times, so the key also makes the two document
    // numbers.
    for (const auto& c : cases)
        ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, ChequeNo, PaymentDate, VendorID, BankAccnt, "
                                  "ChequeAmount, Rate, FiscalPmt, Void) values (%1, 'VP-%1', 'CQ-%1', '2026-06-08', %2, "
                                  "'%3', 125, 4, 0, 0)")
                       .arg(c.ChequeID)
                       .arg(c.Vendor)
                       .arg(QLatin1String(c.Bank)));
    // A new report is loaded for each payment, so neither variables nor pages of the previous one
    // can carry over.
    for (const auto& c : cases) {
        TfrxReport r;
        Load(10, r, QStringLiteral("ChequeID"), c.ChequeID);
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r)) << c.ChequeID;
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 7)), QStringList{QString::fromLatin1(c.Printed)})
            << "cheque " << c.ChequeID << "\n" << All(objects).toStdString();
    }
}

// The serial-number entry prints the numbers of the transaction it completes, one line per
// number with its line's count and total; the PPh 23 slip is a template row with its one query
// and no field rows.
TEST_F(PurchaseLayoutTest, SerialNumberEntryAndWithholdingSlipTemplates)
{
    CreateDefaults();
    // Type 30 has field rows like the other forms. Type 31 is a template whose layout is fixed, so
    // it is the stored layout and not its rows that gets checked.
    const int sn = TemplateOf(30), slip = TemplateOf(31);
    EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by Section "
                               "order by Section")
                    .arg(sn))
                  .join(QLatin1Char(',')),
              QStringLiteral("0:5,2:5,3:1"));
    // Same text form as in the table of purchase rows. A digit that differs from the purchase
    // forms here is a difference of this form and not of the reading.
    EXPECT_EQ(Row(30, 0, 0), QStringLiteral("Title|Serial Number Entries|11111|10|405,20,305,36|0,0,0,0|2/15|<null>|1"));
    EXPECT_EQ(Row(30, 0, 4), QStringLiteral("Transaction No.|Transaction No.|11111|11|280,125,245,15|280,140,245,15|15/15|"
                                            "[Invoice No]|1"));
    EXPECT_EQ(Row(30, 2, 1), QStringLiteral("Item Descrip'n|Item Description & Serial/Batch Number|11111|11|"
                                            "30,225,100,15|30,240,100,15|15/5|[Item Description]|1"));
    EXPECT_EQ(Row(30, 2, 4), QStringLiteral("Barcode|Barcode|00111|11|30,225,90,15|30,240,90,15|15/5|[SN Barcode]|1"));
    // The field text is the signature block: the signer's caption, a line and the date, each on a
    // line of its own. The label has no rectangle because the caption is part of the text.
    EXPECT_EQ(Row(30, 3, 0), QStringLiteral("Prepared By|Prepared By|11111|11|0,0,0,0|30,440,80,45|0/0|"
                                            "Prepared By\r__________\rDate:|1"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1").arg(slip)), QStringLiteral("0"));
    // Having no rows must not mean having no form, so the layout column is checked as well.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template where TemplateID=%1 and Layout is not null").arg(slip)),
              QStringLiteral("1"));
    {
        TfrxReport r;
        Load(31, r, QStringLiteral("PersonID"), -1);
        EXPECT_NE(r.FindObject(QStringLiteral("PersonData")), nullptr);
        // A variable may hold an expression instead of a value. This one passes another variable
        // through a function, and the check compares the expression's text, not its result.
        EXPECT_EQ(r.Variables()->Value(QStringLiteral("NPWP")).toString(), QStringLiteral("GetAlphaNumeric([NPWP_])"));
        EXPECT_EQ(r.Variables()->Value(QStringLiteral("Wajib Pajak")).toString(), QStringLiteral("''"));
    }

    MasterData();
    // The receipt that the serial-number entry completes. The entry below refers to it by
    // transaction type 3 and its key.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "Description) values (981, 'F-81', 'RI-0981', '2026-06-10', 9311, 931, 'Terima \"A\"')"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, ItemHistID) "
                              "values (981, 0, 'BL-1', 'Baut', 3, 'PCS', 98101)"));
    // This line has no item-history entry, so it cannot have serial numbers. It still has to be
    // listed, with its own quantity of 7.
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit) values "
                              "(981, 1, 'BL-2', 'Mur', 7, 'PCS')"));
    // LOT-B is entered before LOT-A, while the lines are expected with LOT-A first, so the order
    // of the result does not come from the order of entry.
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9811, 'LOT-B', 'BL-1')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9812, 'LOT-A', 'BL-1')"));
    // The line of 3 is split over two numbers, 2 under one and 1 under the other. Each printed
    // line shows the quantity of its number, while the count of 2 and the total of 3 belong to the
    // whole item line and repeat on both.
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (98101, 9811, 2, 1)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (98101, 9812, 1, 1)"));
    ExecCommit(QStringLiteral("insert into SerialNumberEntry (EntryID, EntryNo, EntryDate, TransactionType, TransactionID, "
                              "PersonCharge) values (981, 'SNE-0981', '2026-06-11', 3, 981, 'Budi ''B''')"));
    // No document has the key -77. The entry itself exists, so its header has to appear with an
    // empty transaction number rather than vanish.
    ExecCommit(QStringLiteral("insert into SerialNumberEntry (EntryID, EntryNo, TransactionType, TransactionID) values "
                              "(982, 'SNE-0982', 3, -77)"));
    const struct {
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        {"select EntryNo||'|'||EntryDate||'|'||InvoiceNo||'|'||Description||'|'||PreparedBy from Template_SerialNumber(981)",
         {"SNE-0981|2026-06-11|RI-0981|Terima \"A\"|Budi 'B'"}},
        {"select Seq||'|'||ItemNo||'|'||coalesce(SerialNumber,'-')||'|'||Quantity||'|'||SNCount||'|'||SNTotalQty from "
         "TemplateDet_SerialNumber(981)",
         {"0|BL-1|LOT-A|1.0000|2|3.0000", "0|BL-1|LOT-B|2.0000|2|3.0000", "1|BL-2|-|7.0000|0|0.0000"}},
        // An entry whose transaction is gone: the entry without number and no lines; no entry: nothing.
        {"select EntryNo||'|'||coalesce(InvoiceNo,'<null>') from Template_SerialNumber(982)", {"SNE-0982|<null>"}},
        {"select count(*) from TemplateDet_SerialNumber(982)", {"0"}},
        {"select count(*) from Template_SerialNumber(-1)", {"0"}},
        {"select count(*) from TemplateDet_SerialNumber(-1)", {"0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QString::fromLatin1(c.Sql)), c.Rows) << c.Sql;
    // The printed form is checked after the procedures it reads. When the procedures pass and a
    // text here is wrong, the layout is the place to look.
    TfrxReport r;
    Load(30, r, QStringLiteral("EntryID"), 981);
    const auto objects = Printed(r);
    const QString all = All(objects);
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 1)), QStringList{QStringLiteral("SNE-0981")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 4)), QStringList{QStringLiteral("RI-0981")}) << all.toStdString();
    // The item appears twice because it has two serial numbers, and the last entry is the line
    // without one. The three lists checked here line up position by position.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)),
              (QStringList{QStringLiteral("BL-1"), QStringLiteral("BL-1"), QStringLiteral("BL-2")}))
        << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 2)),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")}))
        << all.toStdString();
    // The numbers print as bar codes.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 4)),
              (QStringList{QStringLiteral("LOT-A"), QStringLiteral("LOT-B"), QString()}))
        << all.toStdString();
}

// An entry completing an item transfer, a product result or a material in use names the
// transaction by its number; a product result lists its lines with their serial numbers.
TEST_F(PurchaseLayoutTest, SerialNumberEntryOfTransfersResultsAndMaterialsInUse)
{
    // Supplies the items named by the product result and its serial number. No template is needed,
    // as the procedures are called directly.
    MasterData();
    // The transfer is entered without a description and without lines, so its header is expected
    // with a null description and its list is empty.
    ExecCommit(QStringLiteral("insert into WTran (TransferID, TransferNo) values (991, 'TR-0991')"));
    ExecCommit(QStringLiteral("insert into ProdResult (ID, ResultNo, Description) values (992, 'HP-0992', 'Hasil \"A\"')"));
    // The line stores no description of its own. The "Baut" expected below is the item's, so the
    // procedure has to look it up in the item table.
    ExecCommit(QStringLiteral("insert into ProdResultDet (ID, Seq, ItemNo, Quantity, Unit, ItemHistID) values "
                              "(992, 0, 'BL-1', 2, 'PCS', 99201)"));
    ExecCommit(QStringLiteral("insert into MatInUsed (ID, UsedNo, Description) values (993, 'MU-0993', 'Pakai')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9921, 'SN-921', 'BL-1')"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (99201, 9921, 2, 1)"));
    const struct {
        int Entry;
        // The kind of transaction decides in which table the key is looked up: 9 for the transfer,
        // 11 for the product result and 12 for the material in use. The documents have different
        // numbers, so reading the wrong table cannot give the expected header by chance.
        int Type;
        int Transaction;
        QStringList Header;
        QStringList Lines;
    } cases[] = {
        {991, 9, 991, {"TR-0991|<null>"}, {}},
        {992, 11, 992, {"HP-0992|Hasil \"A\""}, {"0|BL-1|Baut|SN-921|2.0000|1"}},
        {993, 12, 993, {"MU-0993|Pakai"}, {}},
    };
    for (const auto& c : cases) {
        // The entry takes the same key as the transaction it completes. That is for convenience
        // here, the link itself runs through type and transaction key.
        ExecCommit(QStringLiteral("insert into SerialNumberEntry (EntryID, EntryNo, TransactionType, TransactionID) values "
                                  "(%1, 'SNE-%1', %2, %3)")
                       .arg(c.Entry)
                       .arg(c.Type)
                       .arg(c.Transaction));
        EXPECT_EQ(Q(QStringLiteral("select coalesce(InvoiceNo,'<null>')||'|'||coalesce(Description,'<null>') from "
                                   "Template_SerialNumber(%1)")
                        .arg(c.Entry)),
                  c.Header)
            << c.Type;
        EXPECT_EQ(Q(QStringLiteral("select Seq||'|'||ItemNo||'|'||coalesce(ItemOvDesc,'<null>')||'|'||"
                                   "coalesce(SerialNumber,'-')||'|'||Quantity||'|'||SNCount from TemplateDet_SerialNumber(%1)")
                        .arg(c.Entry)),
                  c.Lines)
            << c.Type;
    }
}

// A receive item prints the goods received and nothing monetary: no price, amount or total.
TEST_F(PurchaseLayoutTest, StoredReceiveItemLayoutPrintsGoodsWithoutPrices)
{
    CreateDefaults();
    MasterData();
    // The receipt does have an amount of 4,500 and a line price of 1,500 (3 x 1,500 = 4,500).
    // Their absence from the page is therefore the form's doing and not a matter of missing data.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "InvoiceAmount, Rate, FiscalRate) values (991, 'F-91', 'RI-0991', '2026-06-12', 9311, 931, "
                              "4500, 1, 1)"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC) values (991, 0, 'BL-1', 'Baut', 3, 'BOX', 1500, "
                              "1500, '')"));
    TfrxReport r;
    Load(5, r, QStringLiteral("APInvoiceID"), 991);
    const auto objects = Printed(r);
    const QString all = All(objects);
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 3)), QStringList{QStringLiteral("RI-0991")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)), QStringList{QStringLiteral("BL-1")}) << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 2)), QStringList{QStringLiteral("3")}) << all.toStdString();
    // Unit price, amount, term, invoice amount, sub total, total, say: none printed.
    for (const auto& [section, seq] : {std::pair{2, 3}, {2, 6}, {1, 0}, {1, 1}, {3, 0}, {3, 6}, {3, 14}})
        EXPECT_FALSE(objects.contains(TemplateStore::ValueObjectName(section, seq))) << section << "/" << seq << "\n"
                                                                                      << all.toStdString();
    // The check above asks for certain objects by name. Searching the whole dump for the two
    // figures also catches an amount printed by some other object.
    EXPECT_FALSE(all.contains(QLatin1String("4,500"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("1,500"))) << all.toStdString();
}

// A payment of more invoices than a page holds totals the owing of every invoice, not of the last
// page only.
TEST_F(PurchaseLayoutTest, PaymentOfManyInvoicesTotalsTheOwingOfEveryPage)
{
    CreateDefaults();
    MasterData();
    // The payment amount of 280 is what the 40 lines below add up to at 7 apiece.
    ExecCommit(QStringLiteral("insert into APCheq (ChequeID, SequenceNo, ChequeNo, PaymentDate, VendorID, BankAccnt, "
                              "ChequeAmount, Rate, FiscalPmt, Void) values (955, 'VP-955', 'CQ-955', '2026-06-08', 9311, "
                              "'1-9311', 280, 1, 0, 0)"));
    // The counter serves as the line's sequence, and 7000 plus the counter serves as both the
    // invoice key and the payment-line key. Each invoice is worth 100 with 7 paid, which leaves
    // 93.
    for (int i = 0; i < 40; ++i) {
        ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, VendorID, InvoiceAmount) values "
                                  "(%1, 'F%1', 'PI%1', 9311, 100)")
                       .arg(7000 + i));
        ExecCommit(QStringLiteral("insert into APInvChq (ChequeID, Seq, InvChqID, APInvoiceID, PaymentAmount) values "
                                  "(955, %1, %2, %2, 7)")
                       .arg(i)
                       .arg(7000 + i));
    }
    TfrxReport r;
    Load(10, r, QStringLiteral("ChequeID"), 955);
    const auto objects = Printed(r);
    // If the 40 lines ever fitted on one page, the total would come out right even when it covered
    // a single page, and the test would prove nothing. So the page count is a condition for going
    // on.
    ASSERT_GT(r.PreparedPages().Pages().size(), 1);
    // The lines of all pages are gathered under the one object name, so the list has to hold 40
    // texts, with none lost or repeated at a page break.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 1)).size(), 40);
    // 40 invoices owing 93 each.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(3, 0)), QStringList{QStringLiteral("3,720")}) << All(objects).toStdString();
}

// The service forms of a new company: rows per section, the rows the family flags and the
// custom fields decide, and the template row of the material slip.
TEST_F(PurchaseLayoutTest, NewCompanyServiceTemplatesHoldTheirRows)
{
    CreateDefaults();
    const struct {
        int Type;
        // The same section and count form as for the purchase kinds. RMA, type 29, is the one of
        // these four with a section 1, the additional header about the returned item.
        const char* Sections;
    } sections[] = {
        {29, "0:8,1:5,2:1,3:2"},
        {33, "0:16,2:5,3:2"},
        {32, "0:10,2:19,3:2"},
        {30, "0:5,2:5,3:1"},
    };
    for (const auto& c : sections)
        EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by "
                                   "Section order by Section")
                        .arg(TemplateOf(c.Type)))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(c.Sections))
            << c.Type;
    const struct {
        int Type, Section, Seq;
        // Read as in the purchase table. In the signature rows the four carriage returns between
        // caption and line leave blank lines for signing, which is why their fields are 90 or 96
        // high where the serial-number form needs 45 for its single return.
        const char* Row;
    } rows[] = {
        {29, 0, 0, "Title|RMA|11111|10|405,20,305,36|0,0,0,0|2/15|<null>|1"},
        {29, 0, 5, "Ship To|Ship To|11111|11|30,125,245,15|30,140,245,70|15/15|[Ship To]|1"},
        {29, 1, 1, "Item No.|Item|10111|11|30,225,120,15|30,240,150,15|15/15|[Item No]|1"},
        {29, 1, 4, "Invoice Date|Invoice Date|00011|11|30,225,120,15|30,240,100,15|15/15|[Invoice Date]|9"},
        {29, 2, 0, "Problem Description|Problem Description|11111|11|30,290,200,15|30,305,200,15|15/5|"
                   "[Problem Description]|1"},
        // The family footer of the RMA forms: no description, signatures with room to sign.
        {29, 3, 0, "Prepared By|Prepared By|00111|01|0,0,0,0|30,390,80,90|0/0|Prepared By\r\r\r\r__________\rDate:|1"},
        {33, 3, 1, "Approved By|Approved By|00111|01|0,0,0,0|120,390,80,90|0/0|Approved By\r\r\r\r__________\rDate:|1"},
        {33, 0, 1, "RMA Action No.|&RMA Action No.|10111|11|30,85,155,15|30,100,155,15|15/15|[Action No]|1"},
        {33, 0, 2, "Entry Date|Ent&ry Date|10111|11|195,85,100,15|195,100,100,15|15/15|[Entry Date]|11"},
        {33, 0, 7, "Item Description|Item &Description|10111|11|305,120,250,15|305,135,250,15|15/15|"
                   "[Item Description]|1"},
        {33, 0, 9, "Replaced|Replaced Item with|10111|10|30,155,180,15|0,0,0,0|2/0|<null>|1"},
        {33, 0, 10, "Item No. (Replaced)|Item No.|10111|11|30,175,160,15|30,190,160,15|15/15|[Item Replace]|1"},
        {33, 0, 11, "Item Description (Replaced)|Item Description|10111|11|200,175,270,15|200,190,270,15|15/15|"
                    "[Item Desc Replace]|1"},
        {33, 0, 12, "Serial Number (Replaced)|Serial Number|10111|11|480,175,160,15|480,190,160,15|15/15|[SN Replace]|1"},
        {33, 0, 14, "Scrap Warehouse|Scrap Warehouse|11111|11|480,210,160,15|480,225,160,15|15/15|[Scrap Warehs]|1"},
        {33, 0, 15, "Component|Components/Service used|10111|10|30,240,180,15|0,0,0,0|2/0|<null>|1"},
        {33, 2, 3, "Quantity|Quantity|10111|11|30,258,75,15|30,273,118,15|15/5|[Quantity Used]|7"},
        {32, 0, 0, "Title|Material Slip|11111|10|30,32,714,57|0,0,0,0|13/13|<null>|1"},
        {32, 0, 3, "Expected Date|Expecte&d Date|10111|11|490,73,100,16|594,73,140,16|0/0|[Expected Date]|11"},
        {32, 0, 6, "Prod Department|Prod De&partment|10111|11|30,121,120,16|150,121,594,16|4/1|: [Department]|1"},
        {32, 0, 9, "Warehouse|Wa&rehouse|00101|11|30,169,120,16|150,169,594,16|6/3|: [Master Warehouse]|1"},
        {32, 2, 3, "Required Qty|Required Qty|10111|11|30,186,75,15|30,201,75,15|15/5|[Qty Required_]|7"},
        {32, 2, 6, "Standard Cost|Standard Cost|01001|11|30,186,100,15|30,201,100,15|15/5|[StdCostPerUnit]|7"},
        {32, 2, 8, "Status|Status|00111|11|30,186,80,15|30,201,80,15|15/5|[Status]|1"},
        // A company without custom field names: numbered reserved columns.
        {32, 2, 9, "Reserved 1|Reserved 1|01001|11|30,186,80,15|30,201,80,15|15/5|[Material Reserved 1]|1"},
        {32, 2, 18, "Reserved 10|Reserved 10|01001|11|30,186,80,15|30,201,80,15|15/5|[Material Reserved 10]|1"},
        {32, 3, 1, "Warehouse|Warehouse|00111|01|0,0,0,0|175,886,115,96|0/0|Warehouse\r\r\r\r_______________\rDate:|1"},
    };
    for (const auto& c : rows)
        EXPECT_EQ(Row(c.Type, c.Section, c.Seq), QString::fromLatin1(c.Row)) << c.Type << "/" << c.Section << "/" << c.Seq;
    // The three digits are company name, company address and logo. The material slip, type 32,
    // starts with all of them off, the two RMA forms print name and address.
    EXPECT_EQ(Q(QStringLiteral("select TemplateType||':'||PrintCompanyName||PrintCompanyAdd||UseLogo from Template "
                               "where TemplateType in (29, 32, 33) order by TemplateType")),
              (QStringList{QStringLiteral("29:110"), QStringLiteral("32:000"), QStringLiteral("33:110")}));
}

// The company's custom field names caption the material slip's reserved columns.
TEST_F(PurchaseLayoutTest, MaterialSlipTakesTheCompanysCustomFieldNames)
{
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    // The names are set before the templates are created, because captions are written into the
    // rows at that moment. Two of the ten fields get a name, one of them with quotes in it, and
    // the rest stay unnamed.
    ExecCommit(QStringLiteral("update Company set ItemCField2 = 'Warna ''Cat''', ItemCField10 = 'Ukuran'"));
    CreateDefaults();
    // The custom field n sits at sequence 8 + n, so fields 1, 2 and 10 are the rows 9, 10 and 18.
    // A name replaces both captions, while the field text keeps its numbered variable, so the
    // printed value does not depend on the name.
    EXPECT_EQ(Q(QStringLiteral("select Caption||'|'||DefaultCaption||'|'||FieldData from TemplDet where TemplateID=%1 "
                               "and Section=2 and Seq in (9, 10, 18) order by Seq")
                    .arg(TemplateOf(32))),
              (QStringList{QStringLiteral("Reserved 1|Reserved 1|[Material Reserved 1]"),
                           QStringLiteral("Warna 'Cat'|Warna 'Cat'|[Material Reserved 2]"),
                           QStringLiteral("Ukuran|Ukuran|[Material Reserved 10]")}));
}

// The stored service layouts: their datasets, parameters and key variables; every query
// prepares and runs against the company.
TEST_F(PurchaseLayoutTest, StoredServiceLayoutsHoldTheirDatasetsAndQueriesPrepare)
{
    CreateDefaults();
    const struct {
        int Type;
        const char* Key;
        QStringList DataSets;
        // The parameters as the layout stores them. The material slip needs two, the work-order
        // line and the warehouse, and the entries have to stand in this order because the lists
        // are compared as they are.
        QStringList Params;
    } cases[] = {
        {29, "RMAID", {"RMA", "RMADET"}, {"RMAID:ftInteger=[RMAID]"}},
        {33, "ACTIONACTIVITYID", {"RMAAction", "RMAActionDet"}, {"ACTIONACTIVITYID:ftInteger=[ACTIONACTIVITYID]"}},
        {31, "PersonID", {"PersonData"}, {"PersonID:ftInteger=[PersonID]"}},
        {30, "EntryID", {"TEMPLATE_SERIALNUMBER", "TEMPLATEDET_SERIALNUMBER"}, {"EntryID:ftInteger=[EntryID]"}},
        {32, "WODETID", {"MaterialSlip", "MaterialSlipDet"},
         {"MASTERWAREHOUSEID:ftInteger=[MASTERWAREHOUSEID]", "WODETID:ftInteger=[WODETID]"}},
    };
    for (const auto& c : cases) {
        TfrxReport r;
        // Sets the key to -1, the value it already has. The slip's second variable, the warehouse,
        // is not touched by Load and keeps what the layout stores.
        Load(c.Type, r, QString::fromLatin1(c.Key), -1);
        for (const QString& name : c.DataSets) {
            auto* query = qobject_cast<TfrxIBXQuery*>(r.FindObject(name));
            ASSERT_NE(query, nullptr) << c.Type << " " << name.toStdString();
            EXPECT_EQ(query->ParamsText(), c.Params) << c.Type;
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            q.SetSQLText(query->SQLText());
            ASSERT_NO_THROW(q.Prepare()) << c.Type << " " << query->SQLText().toStdString();
            // Fills each position with -1, whatever the parameter is called. For the slip this
            // covers the warehouse as well as the work-order line.
            for (int i = 0; i < q.ParamCount(); ++i)
                q.Params(i).SetAsInteger(-1);
            ASSERT_NO_THROW(q.ExecQuery()) << c.Type;
            EXPECT_TRUE(q.Eof()) << c.Type;
            q.Close();
        }
        ASSERT_NO_THROW(r.PrepareReport()) << c.Type;
    }
    TfrxReport slip;
    Load(32, slip, QStringLiteral("WODETID"), -1);
    // The warehouse starts at -1, so a test that wants materials on the slip has to set this
    // variable itself after Load.
    EXPECT_EQ(slip.Variables()->Value(QStringLiteral("MasterWarehouseId")).toInt(), -1);
    EXPECT_EQ(slip.Variables()->Value(QStringLiteral("Dataset")).toString(), QStringLiteral("MaterialSlipDet"));
    // The withholding slip carries the family's dictionary too.
    TfrxReport pph;
    Load(31, pph, QStringLiteral("PersonID"), -1);
    EXPECT_EQ(pph.Variables()->Value(QStringLiteral("Invoice Number")).toString(),
              QStringLiteral("<PersonData.\"InvoiceNo\">"));
}

// An RMA and the actions done on it print from their stored layouts; quotes and line breaks
// print as typed, and the action's kind prints as its name.
TEST_F(PurchaseLayoutTest, StoredRMAAndActionLayoutsPrintTheirDocuments)
{
    CreateDefaults();
    MasterData();
    // A second warehouse beside the one from the master data. The action names one for stock and
    // one for scrap, and two different names show that the form does not swap them.
    ExecCommit(QStringLiteral("insert into WareHS (WarehouseID, Name, Description) values (932, 'Gudang Rusak', "
                              "'Barang \"rusak\"')"));
    ExecCommit(QStringLiteral("insert into ARInv (ARInvoiceID, InvoiceNo, InvoiceDate, CustomerID) values (951, "
                              "'SI-0951', '2026-05-02', 9311)"));
    // The first number belongs to the item under repair and the second to the item given in
    // exchange. Each is tied to a different item, as the case and the replacement print side by
    // side on the action form.
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9511, 'SN-951', 'BL-1')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9512, 'SN-952 baru', 'BL-2')"));
    // The line break in the address is put together from character codes 13 and 10 in SQL and is
    // expected on the page as the same two characters. The other texts carry quotes of both kinds.
    ExecCommit(QStringLiteral("insert into RMA (RMAID, RMANo, CustomerID, RMADate, ItemNo, SerialNumber, ShipTo, "
                              "Description, Phone, EstFixedDate, ProblemDesc, InvoiceID) values (951, 'RMA-0951', 9311, "
                              "'2026-06-20', 'BL-1', 'SN-951', 'Jl. \"Mawar\"' || ascii_char(13) || ascii_char(10) || "
                              "'No. 5', 'Rusak O''Neil', '021-555', '2026-06-30', 'Tidak ''menyala''', 951)"));
    ExecCommit(QStringLiteral("insert into ActionActivity (ActionActivityID, ActivityNo, RMAID, EntryDate, Technician, "
                              "ActionType, StockWHID, ScrapWHID, ItemNoReplace, SNID) values (951, 'ACT-0951', 951, "
                              "'2026-06-22', 'Joko ''Teknik''', 2, 931, 932, 'BL-2', 9512)"));
    // The component with sequence 1 is entered before the one with sequence 0, yet the form is
    // expected to list BL-2 first. The order on the page thus has to come from the sequence. The
    // quantity of 1.5 shows that decimals are printed when there are some.
    ExecCommit(QStringLiteral("insert into RMAComponentUsed (ActionActivityID, Seq, ItemNo, Quantity, Unit, UnitRatio) "
                              "values (951, 1, 'BL-1', 1.5, 'BOX', 100)"));
    ExecCommit(QStringLiteral("insert into RMAComponentUsed (ActionActivityID, Seq, ItemNo, Quantity, Unit, UnitRatio) "
                              "values (951, 0, 'BL-2', 3, 'PCS', 1)"));
    {
        TfrxReport r;
        // The RMA is printed from its own layout first, in a block of its own, so its report and
        // texts are gone before the action's prints begin.
        Load(29, r, QStringLiteral("RMAID"), 951);
        const auto objects = Printed(r);
        const QString all = All(objects);
        const struct {
            int Section, Seq;
            QString Text;
        } printed[] = {
            {0, 1, QStringLiteral("RMA-0951")},
            {0, 2, QStringLiteral("20/06/2026")},
            {0, 3, QStringLiteral("30/06/2026")},
            {0, 4, QStringLiteral("PT O'Brien\r\nSuplai")},
            {0, 5, QStringLiteral("Jl. \"Mawar\"\r\nNo. 5")},
            {0, 6, QStringLiteral("021-555")},
            {0, 7, QStringLiteral("Rusak O'Neil")},
            // The additional header reads the one line of the case.
            {1, 0, QStringLiteral("SN-951")},
            {1, 1, QStringLiteral("BL-1")},
            {1, 2, QStringLiteral("Baut")},
            {1, 3, QStringLiteral("SI-0951")},
            {2, 0, QStringLiteral("Tidak 'menyala'")},
        };
        for (const auto& p : printed)
            EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(p.Section, p.Seq)), QStringList{p.Text})
                << p.Section << "/" << p.Seq << "\n" << all.toStdString();
        // The invoice date is off the print by default.
        EXPECT_FALSE(objects.contains(TemplateStore::ValueObjectName(1, 4))) << all.toStdString();
    }
    // The action prints its case, its replacement, its warehouses and the components in order.
    const struct {
        // The stored number of the action's kind: 2 is replaced, 1 repaired and 0 canceled. The
        // list starts with 2 because that is the kind the action was entered with.
        int ActionType;
        const char* Name;
    } kinds[] = {{2, "Replaced"}, {1, "Repaired"}, {0, "Canceled"}};
    for (const auto& k : kinds) {
        // The one action is changed and printed again for each kind, with a newly loaded report,
        // since the value is read when the report runs.
        ExecCommit(QStringLiteral("update ActionActivity set ActionType=%1 where ActionActivityID=951").arg(k.ActionType));
        TfrxReport r;
        Load(33, r, QStringLiteral("ACTIONACTIVITYID"), 951);
        const auto objects = Printed(r);
        const QString all = All(objects);
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 5)), QStringList{QString::fromLatin1(k.Name)})
            << all.toStdString();
        // The remaining fields do not depend on the kind in this test, so they are compared once,
        // for the kind that has a replacement item.
        if (k.ActionType != 2)
            continue;
        const struct {
            int Section, Seq;
            QStringList Text;
        } printed[] = {
            {0, 1, {"ACT-0951"}},
            {0, 2, {"22/06/2026"}},
            {0, 3, {"RMA-0951"}},
            {0, 4, {"Joko 'Teknik'"}},
            {0, 6, {"BL-1"}},
            {0, 7, {"Baut"}},
            {0, 8, {"SN-951"}},
            {0, 10, {"BL-2"}},
            {0, 11, {"Mur"}},
            {0, 12, {"SN-952 baru"}},
            {0, 13, {"Gudang Beli"}},
            {0, 14, {"Gudang Rusak"}},
            {2, 1, {"BL-2", "BL-1"}},
            {2, 2, {"Mur", "Baut"}},
            {2, 3, {"3", "1.5"}},
            {2, 4, {"PCS", "BOX"}},
        };
        for (const auto& p : printed)
            EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(p.Section, p.Seq)), p.Text)
                << p.Section << "/" << p.Seq << "\n" << all.toStdString();
    }
}

// Serial numbers are unique per item only (a company holds a number of an item once): an RMA
// whose serial number another item also carries still prints its one case line once.
TEST_F(PurchaseLayoutTest, StoredRMALayoutPrintsItsCaseOnceWhateverItsSerialNumberMatches)
{
    CreateDefaults();
    MasterData();
    // The RMA names its item and number directly as text. No row of the serial-number table exists
    // yet when the first print is made.
    ExecCommit(QStringLiteral("insert into RMA (RMAID, RMANo, CustomerID, RMADate, ItemNo, SerialNumber, ProblemDesc) "
                              "values (981, 'RMA-0981', 9311, '2026-06-20', 'BL-1', '001', 'Patah')"));
    // The same number for two items. The first row matches the item of the RMA, the second belongs
    // to the other item and must not produce a second case line.
    const char* serials[] = {"(9811, '001', 'BL-1')", "(9812, '001', 'BL-2')"};
    // Three prints with none, one and two matching rows in the table. With none the case still has
    // to print, and "001" then comes from the RMA itself. With two, a join on the number alone
    // would print the case twice.
    for (int n = 0; n <= 2; ++n) {
        if (n > 0)
            ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values %1")
                           .arg(QLatin1String(serials[n - 1])));
        TfrxReport r;
        Load(29, r, QStringLiteral("RMAID"), 981);
        const auto objects = Printed(r);
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)), QStringList{QStringLiteral("Patah")})
            << n << "\n" << All(objects).toStdString();
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(1, 0)), QStringList{QStringLiteral("001")})
            << n << "\n" << All(objects).toStdString();
    }
}

// Texts typed into the documents that look like the layouts' own expressions print as typed.
TEST_F(PurchaseLayoutTest, ServiceLayoutsPrintBracketedTextsAsTyped)
{
    CreateDefaults();
    MasterData();
    // The text imitates a variable, a dataset field and a sum. If it were evaluated on the way,
    // [1+1] would print as 2 and the bracketed name as the RMA's number, so any such step changes
    // the text and fails the comparison.
    const QString hostile = QStringLiteral("Lihat [RMA No] <RMA.\"RMANO\"> [1+1] 'x' & %d");
    // The same text as an SQL literal, with the inner quotes doubled. The two have to be changed
    // together. It is inserted with one arg call, so its percent sign is not searched for place
    // markers by a further one.
    const QString sqlText = QStringLiteral("'Lihat [RMA No] <RMA.\"RMANO\"> [1+1] ''x'' & %d'");
    ExecCommit(QStringLiteral("insert into RMA (RMAID, RMANo, CustomerID, RMADate, ItemNo, Description, ProblemDesc) "
                              "values (991, 'RMA-0991', 9311, '2026-06-20', 'BL-1', %1, %1)")
                   .arg(sqlText));
    ExecCommit(QStringLiteral("insert into ActionActivity (ActionActivityID, ActivityNo, RMAID, EntryDate, Technician, "
                              "ActionType) values (991, 'ACT-0991', 991, '2026-06-22', %1, 1)")
                   .arg(sqlText));
    {
        TfrxReport r;
        Load(29, r, QStringLiteral("RMAID"), 991);
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r));
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 7)), QStringList{hostile}) << All(objects).toStdString();
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 0)), QStringList{hostile}) << All(objects).toStdString();
    }
    {
        TfrxReport r;
        Load(33, r, QStringLiteral("ACTIONACTIVITYID"), 991);
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r));
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 4)), QStringList{hostile}) << All(objects).toStdString();
    }
    // The slip lists the materials of one warehouse, so the material item is given that warehouse.
    // The product BL-2 has none here, and the slip is expected to print all the same.
    ExecCommit(QStringLiteral("update Item set WarehouseID=931 where ItemNo='BL-1'"));
    // The text goes into the order's description and, below, into the job description of its line.
    // These come out in two different fields of the slip's header.
    ExecCommit(QStringLiteral("insert into WO (ID, WONo, WODate, Description) values (991, 'WO-0991', '2026-07-01', %1)")
                   .arg(sqlText));
    ExecCommit(QStringLiteral("insert into WODet (ID, WOID, ItemNo, Quantity, Status, JobDescription) values (992, 991, "
                              "'BL-2', 1, 0, %1)")
                   .arg(sqlText));
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(992, 0, 'BL-1', 1, 'PCS', 1, 10)"));
    TfrxReport r;
    Load(32, r, QStringLiteral("WODETID"), 992);
    // Load sets the work-order line only. The warehouse has to be set as well before printing,
    // because the stored -1 matches no warehouse.
    r.Variables()->SetValue(QStringLiteral("MasterWarehouseId"), 931);
    QMap<QString, QStringList> objects;
    ASSERT_NO_THROW(objects = Printed(r));
    // The colon and blank in front belong to the form's own field text. Fixed text and document
    // text share one field here, and the part from the document must still be left unevaluated.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 4)), QStringList{QStringLiteral(": ") + hostile})
        << All(objects).toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 8)), QStringList{QStringLiteral(": ") + hostile})
        << All(objects).toStdString();
}

// A material line without a unit ratio counts in its item's own unit.
TEST_F(PurchaseLayoutTest, StoredMaterialSlipLayoutReadsAMissingUnitRatioAsOne)
{
    CreateDefaults();
    MasterData();
    // Both items are materials of this order, so both need the warehouse that is set on the
    // report. Otherwise their lines would be missing from the slip.
    ExecCommit(QStringLiteral("update Item set WarehouseID=931 where ItemNo in ('BL-1', 'BL-2')"));
    ExecCommit(QStringLiteral("insert into WO (ID, WONo, WODate) values (985, 'WO-0985', '2026-07-01')"));
    ExecCommit(QStringLiteral("insert into WODet (ID, WOID, ItemNo, Quantity, Status) values (986, 985, 'BL-2', 1, 0)"));
    // The first material has no ratio at all and the one below has 0. Both have to count as 1, as
    // a null would make the computed quantity null and a 0 cannot be divided by.
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(986, 0, 'BL-1', 10, 'PCS', null, 7)"));
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(986, 1, 'BL-2', 3, 'PCS', 0, 5)"));
    ExecCommit(QStringLiteral("insert into MatRls (ID, ReleaseNo, WODetID, WOID) values (987, 'MR-0987', 986, 985)"));
    // The release is tied to the first material by WOSeq 0, through the release header that names
    // the work-order line. It takes 4 of the 10 pieces.
    ExecCommit(QStringLiteral("insert into MatRlsDet (ID, Seq, ItemNo, Quantity, Unit, UnitRatio, WOSeq) values "
                              "(987, 0, 'BL-1', 4, 'PCS', 1, 0)"));
    TfrxReport r;
    Load(32, r, QStringLiteral("WODETID"), 986);
    r.Variables()->SetValue(QStringLiteral("MasterWarehouseId"), 931);
    QMap<QString, QStringList> objects;
    ASSERT_NO_THROW(objects = Printed(r));
    const QString all = All(objects);
    // 10 - 4 = 6 remain of the first material. Nothing was released of the second, so its whole 3
    // remain.
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 3)), (QStringList{QStringLiteral("6"), QStringLiteral("3")}))
        << all.toStdString();
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 8)), (QStringList{QStringLiteral("Waiting"), QStringLiteral("Waiting")}))
        << all.toStdString();
}

// A material slip prints, per material of the work-order line, what is still to be taken: the
// remaining quantity and a line to write on while something remains, the released quantity and
// "Full Received" when nothing remains, "Closed" once the line is closed.
TEST_F(PurchaseLayoutTest, StoredMaterialSlipLayoutPrintsWhatRemainsToBeTaken)
{
    CreateDefaults();
    MasterData();
    ExecCommit(QStringLiteral("update Item set WarehouseID=931 where ItemNo in ('BL-1', 'BL-2')"));
    // The person and the department are referred to by key from the work order and print under
    // their names in the slip's header.
    ExecCommit(QStringLiteral("insert into PersonInCharge (InChargeID, InChargeNo, InChargeName) values (961, 'PIC-1', "
                              "'Sari ''S''')"));
    ExecCommit(QStringLiteral("insert into ProdDepartment (ProdDepartmentID, ProdDepartmentName) values (961, 'Perakitan')"));
    ExecCommit(QStringLiteral("insert into WO (ID, WONo, WODate, ExpectedDate, Description, PersonInChargeID, "
                              "ProdDepartmentID) values (961, 'WO-0961', '2026-07-01', '2026-07-10', 'Rakit \"meja\"', "
                              "961, 961)"));
    // The line of the work order for which the slip is printed. Its product is BL-2, which also
    // occurs below as a material, and the header shows the product's description "Mur".
    ExecCommit(QStringLiteral("insert into WODet (ID, WOID, JobDescription, ItemNo, Quantity, Status) values (962, 961, "
                              "'Meja kayu', 'BL-2', 5, 0)"));
    // The required quantity is in boxes of 100, while the release below is entered in pieces. 200
    // pieces / 100 = 2 boxes, so nothing remains of this material.
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(962, 0, 'BL-1', 2, 'BOX', 100, 1000)"));
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(962, 1, 'BL-2', 10, 'PCS', 1, 30)"));
    // Both boxes released (200 pieces); 4 of the 10 nuts.
    ExecCommit(QStringLiteral("insert into MatRls (ID, ReleaseNo, WODetID, WOID) values (963, 'MR-0963', 962, 961)"));
    ExecCommit(QStringLiteral("insert into MatRlsDet (ID, Seq, ItemNo, Quantity, Unit, UnitRatio, WOSeq) values "
                              "(963, 0, 'BL-1', 200, 'PCS', 1, 0)"));
    // This release belongs to the material at sequence 1 and is in the same unit, so 10 - 4 = 6
    // remain.
    ExecCommit(QStringLiteral("insert into MatRlsDet (ID, Seq, ItemNo, Quantity, Unit, UnitRatio, WOSeq) values "
                              "(963, 1, 'BL-2', 4, 'PCS', 1, 1)"));
    // Loads and prints the slip from scratch on each call, so a change to the database between two
    // calls is seen. The report ends with the call, and the texts are returned on their own.
    const auto print = [&](int warehouse) {
        TfrxReport r;
        Load(32, r, QStringLiteral("WODETID"), 962);
        r.Variables()->SetValue(QStringLiteral("MasterWarehouseId"), warehouse);
        return Printed(r);
    };
    QMap<QString, QStringList> objects = print(931);
    QString all = All(objects);
    const struct {
        int Section, Seq;
        // The two entries of a list column are the two materials in order. The first is fully
        // received and shows its released 2 in both quantity columns. The second shows the 6 that
        // remain and a line to write on.
        QStringList Text;
    } printed[] = {
        {0, 1, {"WO-0961"}},
        {0, 2, {"01/07/2026"}},
        {0, 3, {"10/07/2026"}},
        {0, 4, {": Rakit \"meja\""}},
        {0, 5, {": Sari 'S'"}},
        {0, 6, {": Perakitan"}},
        {0, 7, {": Mur"}},
        {0, 8, {": Meja kayu"}},
        {0, 9, {": Gudang Beli"}},
        {2, 1, {"BL-1", "BL-2"}},
        {2, 2, {"Baut", "Mur"}},
        {2, 3, {"2", "6"}},
        {2, 4, {"2", "________"}},
        {2, 5, {"BOX", "PCS"}},
        {2, 8, {"Full Received", "Waiting"}},
    };
    for (const auto& p : printed)
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(p.Section, p.Seq)), p.Text)
            << p.Section << "/" << p.Seq << "\n" << all.toStdString();
    // Costs are off the print by default.
    EXPECT_FALSE(objects.contains(TemplateStore::ValueObjectName(2, 6))) << all.toStdString();
    EXPECT_FALSE(objects.contains(TemplateStore::ValueObjectName(2, 7))) << all.toStdString();

    // Closing the line takes precedence over the quantities: the second material still lacks 6
    // pieces, and even so both are expected to read "Closed".
    ExecCommit(QStringLiteral("update WODet set Status=1 where ID=962"));
    objects = print(931);
    all = All(objects);
    EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 8)), (QStringList{QStringLiteral("Closed"), QStringLiteral("Closed")}))
        << all.toStdString();
    // A warehouse the company does not have: no slip and none of the materials.
    EXPECT_FALSE(All(print(999)).contains(QLatin1String("BL-1")));
}

// Translated texts that the layouts quote inside their expressions (the action's kind, the
// material's status) print as translated, quotes and brackets included.
TEST_F(PurchaseLayoutTest, ServiceLayoutsPrintTranslatedTextsWithQuotesAsTyped)
{
    // The order of this table matters, because the checks below pick the texts by index. Entries 0
    // to 2 match the action kinds 0 to 2, entry 3 is the text for fully received, 4 for waiting
    // and 5 for closed.
    const struct {
        TResString& Text;
        const char* Translated;
    } texts[] = {
        {TemplateServiceText::CANCELED, "Batal 'semua'"},
        {TemplateServiceText::REPAIRED, "Diperbaiki [ok]"},
        {TemplateServiceText::REPLACED, "Diganti'"},
        {TemplateServiceText::FULL_RECEIVED, "'Lengkap'"},
        {TemplateServiceText::WAITING, "Tunggu ']"},
        {InvTemplateText::CLOSED, "Tutup ''"},
    };
    // Puts the original captions back when the test is left, also when an assertion ends it early.
    // The captions are shared by the whole program, so without this the later tests would see the
    // changed words.
    struct Restore {
        const decltype(texts)& T;
        ~Restore()
        {
            for (const auto& t : T)
                t.Text.Restore();
        }
    } restore{texts};
    // The texts are changed after the guard exists and before the templates are created, since the
    // layouts take them in while they are built. Changed later, they would not reach the stored
    // expressions.
    for (const auto& t : texts)
        t.Text.Assign(QString::fromUtf8(t.Translated));
    CreateDefaults();
    MasterData();
    ExecCommit(QStringLiteral("insert into RMA (RMAID, RMANo, CustomerID, RMADate, ItemNo) values (971, 'RMA-0971', "
                              "9311, '2026-06-20', 'BL-1')"));
    ExecCommit(QStringLiteral("insert into ActionActivity (ActionActivityID, ActivityNo, RMAID, EntryDate, ActionType) "
                              "values (971, 'ACT-0971', 971, '2026-06-22', 0)"));
    // The kind is also the index of the expected text in the table above. The quotes and brackets
    // in these texts would end a string or open an expression if the layout did not escape them,
    // so the print must neither throw nor alter them.
    for (const int kind : {0, 1, 2}) {
        ExecCommit(QStringLiteral("update ActionActivity set ActionType=%1 where ActionActivityID=971").arg(kind));
        TfrxReport r;
        Load(33, r, QStringLiteral("ACTIONACTIVITYID"), 971);
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r)) << kind;
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(0, 5)), QStringList{QString::fromUtf8(texts[kind].Translated)})
            << kind << "\n" << All(objects).toStdString();
    }
    ExecCommit(QStringLiteral("update Item set WarehouseID=931 where ItemNo in ('BL-1', 'BL-2')"));
    ExecCommit(QStringLiteral("insert into WO (ID, WONo, WODate) values (971, 'WO-0971', '2026-07-01')"));
    ExecCommit(QStringLiteral("insert into WODet (ID, WOID, ItemNo, Quantity, Status) values (972, 971, 'BL-2', 1, 0)"));
    // A required quantity of 0 leaves nothing to take, so this material counts as fully received
    // without any release. That yields both status texts from one slip.
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(972, 0, 'BL-1', 0, 'PCS', 1, 10)"));
    ExecCommit(QStringLiteral("insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values "
                              "(972, 1, 'BL-2', 3, 'PCS', 1, 10)"));
    // With status 0 the two materials show different texts, with status 1 both show the text for
    // closed.
    for (const int status : {0, 1}) {
        ExecCommit(QStringLiteral("update WODet set Status=%1 where ID=972").arg(status));
        TfrxReport r;
        Load(32, r, QStringLiteral("WODETID"), 972);
        r.Variables()->SetValue(QStringLiteral("MasterWarehouseId"), 931);
        QMap<QString, QStringList> objects;
        ASSERT_NO_THROW(objects = Printed(r)) << status;
        const QStringList expected = status == 0 ? QStringList{QString::fromUtf8(texts[3].Translated), QString::fromUtf8(texts[4].Translated)}
                                                 : QStringList{QString::fromUtf8(texts[5].Translated), QString::fromUtf8(texts[5].Translated)};
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 8)), expected) << status << "\n" << All(objects).toStdString();
        // Nothing released yet: all of it remains to be taken.
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 3)), (QStringList{QStringLiteral("0"), QStringLiteral("3")}))
            << All(objects).toStdString();
        // The write-on line depends on the remaining quantity and not on the status, so the same
        // two texts are expected whether the line is open or closed.
        EXPECT_EQ(objects.value(TemplateStore::ValueObjectName(2, 4)), (QStringList{QStringLiteral("0"), QStringLiteral("________")}))
            << All(objects).toStdString();
    }
}

} // namespace

// A dictionary field the user places on a purchase form prints the document's value: a return
// (and its VAT return note) prints its own discount and down payment and the terms, FOB and
// shipment of the invoice returned against, the note the vendor's tax address; the invoice
// keeps no ship-to address or cheque number, so those print empty instead of failing the form.
TEST_F(PurchaseLayoutTest, DictionaryFieldsPlacedOnTheFormsPrintTheDocumentsValues)
{
    // This test stands outside the unnamed namespace that holds the fixture. It can still use it,
    // since names in an unnamed namespace are visible in the rest of the same source file.
    CreateDefaults();
    MasterData();
    // The terms and the shipment are referred to by the invoice, not by the return. A return has
    // to reach them through the invoice it was made against.
    ExecCommit(QStringLiteral("insert into TermOPmt (TermID, TermName, TermMemo, NetDays) values (931, 'N30', 'Net 30 hari', 30)"));
    ExecCommit(QStringLiteral("insert into Shipment (ShipID, Name) values (931, 'Kapal Laut')"));
    ExecCommit(QStringLiteral("update PersonData set TaxAddress1 = 'Jl. Pajak 9', TaxAddress2 = 'Bekasi Barat' where ID = 9311"));
    // Keeps the terms, shipment and FOB that the return forms are expected to show. It is also the
    // document printed for types 4 and 5, whose placed fields have no value.
    ExecCommit(QStringLiteral("insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "InvoiceAmount, Rate, FiscalRate, Tax1Code, TermsID, ShipVia, FOB) values (962, 'F-62', 'PI-0962', "
                              "'2026-06-06', 9311, 931, 1000, 1, 1, 'Q', 931, 931, 'Gudang Kami')"));
    // The link to invoice 962 and the cash discount of 5 are what the cases below read. No down
    // payment is entered, so that case compares with 0.
    ExecCommit(QStringLiteral("insert into APReturn (APReturnID, InvoiceNo, InvoiceDate, VendorID, WarehouseID, "
                              "APInvoiceID, InvoiceAmount, InclusiveTax, Tax1Amount, Tax2Amount, RoundedTax1Amount, "
                              "RoundedTax2Amount, Freight, TaxNo, CashDiscPC) values (961, 'PR-0961', '2026-06-07', 9311, 931, "
                              "962, 350, 0, 30, 0, 30, 0, 0, 'NR-01', '5')"));
    // The expected value is read from the database by a statement of its own, so a case stays
    // right when the documents above are changed.
    const struct {
        int Type;
        const char* Key;
        int Id;
        const char* Variable;
        const char* Source; // the value as the database holds it; null: printed empty
    } cases[] = {
        {7, "APReturnID", 961, "Term", "select TermName from TermOPmt where TermID = 931"},
        {7, "APReturnID", 961, "TermsDesc", "select TermMemo from TermOPmt where TermID = 931"},
        {7, "APReturnID", 961, "FOB", "select FOB from APInv where APInvoiceID = 962"},
        {7, "APReturnID", 961, "Ship Via", "select Name from Shipment where ShipID = 931"},
        {7, "APReturnID", 961, "Disc Inv %", "select CashDiscPC from APReturn where APReturnID = 961"},
        {7, "APReturnID", 961, "Down Payment", "select coalesce(DPAmount, 0) from APReturn where APReturnID = 961"},
        {26, "APReturnID", 961, "Term", "select TermName from TermOPmt where TermID = 931"},
        {26, "APReturnID", 961, "Tax Address 1", "select TaxAddress1 from PersonData where ID = 9311"},
        {26, "APReturnID", 961, "Tax Address 2", "select TaxAddress2 from PersonData where ID = 9311"},
        {4, "APInvoiceID", 962, "Ship to 1", nullptr},
        {4, "APInvoiceID", 962, "Cheque No", nullptr},
        {5, "APInvoiceID", 962, "Ship to 5", nullptr},
    };
    for (const auto& c : cases) {
        // Adds the type and the variable to each failure message in this round, including those
        // raised inside the helpers.
        SCOPED_TRACE(std::string("type ") + std::to_string(c.Type) + " " + c.Variable);
        TfrxReport r;
        Load(c.Type, r, QLatin1String(c.Key), c.Id);
        // An assertion that fails inside Load ends Load alone. Without this check the loop would
        // go on with a report that was only partly set up.
        if (HasFatalFailure())
            return;
        // The field is placed after loading and before printing. It sits on the page heading under
        // the name MemoPlaced, by which its text is found afterwards.
        ASSERT_NE(PlaceVariableOnHeading(r, QLatin1String(c.Variable)), nullptr);
        QMap<QString, QStringList> printed;
        // An expression that cannot be evaluated throws while the report runs. It is caught and
        // recorded as a failure, so the remaining variables are still tried and one run shows each
        // one that does not work.
        try {
            printed = Printed(r);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Taking the first entry of an empty list is not allowed, so a field that did not print at
        // all stops the test here. A field that printed an empty text passes, because its list has
        // one entry.
        ASSERT_FALSE(printed.value(QStringLiteral("MemoPlaced")).isEmpty());
        // The heading repeats on each page, so the first entry is enough. Blanks around the text
        // are dropped before the comparison.
        const QString text = printed.value(QStringLiteral("MemoPlaced")).first().trimmed();
        if (!c.Source) {
            EXPECT_EQ(text, QString());
            continue;
        }
        // The database gives the plain value while the page shows a formatted one, so the
        // comparison goes through a helper instead of a direct check for equal texts.
        ExpectPrintedAs(text, Scalar(*Db, QString::fromLatin1(c.Source)));
    }
}
