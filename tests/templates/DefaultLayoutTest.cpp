// The default printed forms of a new company: the field rows each type's builder writes, the
// layout made from them (working page to banded page) as the report engine loads and prints
// it, the rules of the row writers and of the converter, and layout texts that are not what
// they should be.

#include "templates/TemplateLayoutFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "dbadmin/DbAdminFixture.h"

#include "fb/IBSQL.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include "report/Report.h"
#include "rtl/SysUtils.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreate.h"
#include "templates/TemplateCreateAR.h"
#include "templates/TemplateCreateGL.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::RowsOf;
using dbadmintest::Scalar;

namespace {

// Builds the default templates in a test company database and checks them at three depths: the
// field rows in TemplDet, the layout that the report engine loads, and the texts it prints.
// Database tests share Db and Tr; most call CreateDefaults, find a template by type through
// TemplateOf and then query its rows or load its layout. Rows and printed objects are tied by
// name: MEMO, the section, the sequence number, then C for the caption or L for the value, so
// MEMO310L is section 3, row 10. Two tests exchange the shared builder factory and must put the
// former one back. The AccessFRFTest cases drive the converter's classes directly, without a
// database.
class DefaultLayoutTest : public TemplateLayoutTest {
protected:
    // Gives null both when no object has the name and when the object found is not a memo, so a
    // null result does not tell which of the two happened.
    static TfrxMemoView* Memo(TfrxReport& r, const QString& name)
    {
        return qobject_cast<TfrxMemoView*>(r.FindObject(name));
    }
};

// Rows per section of each ledger voucher: (type, section) -> count.
TEST_F(DefaultLayoutTest, NewCompanyLedgerTemplatesHoldTheirRowsPerSection)
{
    CreateDefaults();
    struct Case {
        int Type;
        QString Counts; // "section:count" in section order
    };
    // The strings have no entry for a section without rows, because group by returns no group for
    // it; a stray row in section 4 would therefore fail the comparison too. The journal voucher
    // comes to 3+1+11+7+3 = 25 rows, the number that later tests expect of a whole template.
    const Case cases[] = {
        {14, QStringLiteral("0:3,1:1,2:11,3:7,5:3")},
        {15, QStringLiteral("0:5,1:5,2:7,3:7,5:3")},
        {16, QStringLiteral("0:4,1:3,2:7,3:7,5:3")},
    };
    for (const Case& c : cases) {
        const int id = TemplateOf(c.Type);
        ASSERT_GE(id, 20) << c.Type;
        // Q returns one string for each result row, so the groups are joined with commas to
        // compare all sections at once.
        EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by "
                                   "Section order by Section")
                        .arg(id))
                      .join(QLatin1Char(',')),
                  c.Counts)
            << "type " << c.Type;
        // Every row is positioned; sections 0, 1, 3, 5 have no editable order, the lists do.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and ShowLabel is null").arg(id)),
                  QStringLiteral("0"));
        // OrderNumber has to be null here and not 0, hence the separate null test; the two other
        // order columns hold a plain 0.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section<>2 and "
                                             "(OrderNumber is not null or DefaultOrder<>0 or VisibleOrder<>0)")
                                  .arg(id)),
                  QStringLiteral("0"));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section=2 and "
                                             "(OrderNumber<>Seq or DefaultOrder<>Seq or VisibleOrder<>1)")
                                  .arg(id)),
                  QStringLiteral("0"));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and DefaultScreen<>Screen").arg(id)),
                  QStringLiteral("0"));
        // The template row: standard company switches, default theme, the type's default.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select PrintCompanyName||PrintCompanyAdd||UseLogo||IsDefTemplate from "
                                             "Template where TemplateID=%1")
                                  .arg(id)),
                  QStringLiteral("1101"));
    }
}

// Single rows as the voucher kinds differ: caption, label, switches, rectangles, frames, data, type.
TEST_F(DefaultLayoutTest, NewCompanyLedgerRowsAsEachKindWritesThem)
{
    CreateDefaults();
    struct Case {
        int Type, Section, Seq;
        QString Row;
    };
    // Glues a whole row into one string so that a single comparison covers it. In "10111|11"
    // Screen is 1, EnableScreen 0, Print, DefaultPrint and EnablePrint 1, then ShowLabel and
    // ShowField 1. The coalesce is needed because joining a null in SQL makes the whole string
    // null, and title and user-defined rows have a null FieldData.
    const QString cols = QStringLiteral(
        "Caption||'|'||DefaultCaption||'|'||Screen||EnableScreen||Print||DefaultPrint||EnablePrint||'|'||ShowLabel||"
        "ShowField||'|'||LabelX||','||LabelY||','||LabelDX||','||LabelDY||'|'||FieldX||','||FieldY||','||FieldDX||','||"
        "FieldDY||'|'||LabelFrame||'/'||FieldFrame||'|'||coalesce(FieldData,'<null>')||'|'||FieldType");
    // The rows listed for sections 1 and 2 all start at X 30, whatever their sequence number.
    // These are not the printed places: the layout step sets the printed cells side by side later,
    // which is why Account Name ends up at 140. The ampersand in a default caption marks the
    // accelerator and stays in the row. A \r in the field data separates printed lines.
    const Case cases[] = {
        {14, 0, 0, QStringLiteral("Title|Journal Voucher|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1")},
        {14, 0, 1, QStringLiteral("Voucher No.|Vo&ucher No.|10111|11|35,100,100,15|135,100,100,15|15/15|[Voucher No]|1")},
        {14, 0, 2, QStringLiteral("Date|&Date|11111|11|35,130,100,15|135,130,100,15|15/15|[Voucher Date]|9")},
        {15, 0, 1, QStringLiteral("Paid From|&Paid From|10111|11|345,100,100,15|445,100,250,15|15/15|[Bank]|1")},
        {16, 0, 1, QStringLiteral("Deposit To|De&posit To|10111|11|345,100,100,15|445,100,250,15|15/15|[Bank]|1")},
        {15, 0, 4, QStringLiteral("Payee|Payee|11111|11|345,125,100,15|445,125,250,45|15/15|[Payee]\r \r |1")},
        {14, 1, 0, QStringLiteral("Multi Currency|Multi Currency|00001|11|30,190,100,15|30,205,100,15|15/15|[Multi Currency]|5")},
        {15, 1, 0, QStringLiteral("Rate|&Rate|11111|11|30,190,60,15|30,205,60,15|15/15|[Master Rate]|7")},
        {15, 1, 4, QStringLiteral("Void Cheque|&Void Cheque|11001|11|30,190,100,15|30,205,100,15|15/15|[Void Cheque]|5")},
        {16, 1, 2, QStringLiteral("Currency|Currency|00111|11|30,190,100,15|30,205,100,15|15/15|[Currency Name]|1")},
        {14, 2, 0, QStringLiteral("Sequence No.|No.|00001|11|30,225,20,15|30,240,20,15|15/5|[No]|7")},
        {14, 2, 6, QStringLiteral("Prime Amount |Prime Amount |00001|11|30,225,40,15|30,240,40,15|15/5|[Prime Amount]|7")},
        {14, 2, 8, QStringLiteral("Sub-Ledger|Subsidiary Ledger|00001|11|30,225,100,15|30,240,100,15|15/5|[SubLedger]|1")},
        {14, 2, 10, QStringLiteral("Project|Project|10001|11|30,225,45,15|30,240,45,15|15/5|[Project]|1")},
        {15, 2, 3, QStringLiteral("Amount|Amount|10111|11|30,225,40,15|30,240,40,15|15/5|[Amount]|7")},
        {14, 3, 1, QStringLiteral("Total Credits|Credits|11111|11|470,335,100,15|570,335,120,15|15/15|[Total Credit]|7")},
        {14, 3, 2, QStringLiteral("Say|Say|00111|11|30,320,62,15|95,320,365,15|0/15|[Say]|1")},
        {15, 3, 1, QStringLiteral("Say|Say|11111|11|30,320,62,15|95,320,365,15|0/15|[Say]|1")},
        {14, 3, 3, QStringLiteral("Description|D&escription|11111|11|30,340,190,15|30,355,190,30|15/15|[Voucher Description]\r |1")},
        {16, 3, 0, QStringLiteral("Total Deposit|Total Deposit|11111|11|470,320,100,15|570,320,120,15|15/15|[Total]|7")},
        {16, 3, 2, QStringLiteral("Memo|&Memo|11111|11|30,340,190,15|30,355,190,30|15/15|[Voucher Description]\r |1")},
        {14, 3, 6, QStringLiteral("Approved By|Approved By|00111|01|0,0,0,0|210,440,88,54|0/0|Approved By\r__________\rDate:|1")},
        {15, 3, 4, QStringLiteral("Approved By|Approved By|00111|01|0,0,0,0|120,440,88,54|0/0|Approved By\r__________\rDate:|1")},
        {16, 3, 5, QStringLiteral("Deposit By|Deposit By|00111|01|0,0,0,0|210,440,88,54|0/0|Deposit By\r__________\rDate:|1")},
        {15, 3, 6, QStringLiteral("Received By|Received By|00111|01|0,0,0,0|300,440,88,54|0/0|Received By\r__________\rDate:|1")},
        {16, 5, 2, QStringLiteral("User Define 3|User Define 3|00001|10|345,418,114,13|0,0,0,0|15/15|<null>|1")},
    };
    for (const Case& c : cases) {
        // The column expression goes in first; it holds no percent sign, so the numbers that
        // follow can only land in the markers of the query itself.
        const QStringList got = Q(QStringLiteral("select %1 from TemplDet where TemplateID=%2 and Section=%3 and Seq=%4")
                                      .arg(cols)
                                      .arg(TemplateOf(c.Type))
                                      .arg(c.Section)
                                      .arg(c.Seq));
        EXPECT_EQ(got, QStringList{c.Row}) << "type " << c.Type << " section " << c.Section << " seq " << c.Seq;
    }
    // The journal voucher has no bank line rows; the deposit has no cheque rows.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and FieldData='[Bank]'").arg(TemplateOf(14))),
              QStringLiteral("0"));
    // QString::arg has no escape for a percent sign and leaves the doubled ones as they are. The
    // database thus sees two wildcards in a row, which match the same texts as one.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and FieldData like '%%Cheque%%'")
                              .arg(TemplateOf(16))),
              QStringLiteral("0"));
}

// The stored layout loads in the report engine with the bands, the printed columns side by
// side across the printable width, the information cells in one row, datasets and variables.
TEST_F(DefaultLayoutTest, StoredLedgerLayoutsLoadWithBandsColumnsAndDatasets)
{
    CreateDefaults();
    for (int type : {14, 15, 16}) {
        // A new report for each type keeps objects and variables of the previous layout from
        // answering the lookups below.
        TfrxReport r;
        LoadLayout(TemplateOf(type), r);
        for (const char* band : {"PageHeader1", "MasterHeader1", "MasterData1", "MasterFooter1", "Child1", "PageFooter1"})
            EXPECT_NE(r.FindObject(QString::fromLatin1(band)), nullptr) << type << " " << band;
        // These forms have one list, so there must be no second data band.
        EXPECT_EQ(r.FindObject(QStringLiteral("MasterData2")), nullptr);
        auto* data = qobject_cast<TfrxMasterData*>(r.FindObject(QStringLiteral("MasterData1")));
        ASSERT_NE(data, nullptr);
        // The band finds its rows by this name; it is the name of the detail query looked up
        // further down.
        EXPECT_EQ(data->DataSetName(), QStringLiteral("JVDet"));
        // The title and the company name and address in the page header.
        ASSERT_NE(Memo(r, QStringLiteral("MEMO00C")), nullptr);
        EXPECT_EQ(Memo(r, QStringLiteral("MEMO00C"))->Text(), TemplateStore::TypeName(type));
        EXPECT_EQ(Memo(r, QStringLiteral("MEMO00C"))->ParentComponent()->Name(), QStringLiteral("PageHeader1"));
        // No field row stands behind this object: the ledger types have no rows in section 4.
        ASSERT_NE(Memo(r, QStringLiteral("MEMO40L")), nullptr);
        EXPECT_EQ(Memo(r, QStringLiteral("MEMO40L"))->Text(), QStringLiteral("[Company Name]"));
        // The accelerator mark is not printed.
        EXPECT_EQ(Memo(r, QStringLiteral("MEMO02C"))->Text(), type == 14 ? QStringLiteral("Date") : QStringLiteral("Voucher No."));
        // The key variable starts at -1 and both queries take it.
        EXPECT_EQ(r.Variables()->Value(QStringLiteral("JVID")).toInt(), -1);
        auto* master = qobject_cast<TfrxIBXQuery*>(r.FindObject(QStringLiteral("JV")));
        auto* detail = qobject_cast<TfrxIBXQuery*>(r.FindObject(QStringLiteral("JVDet")));
        ASSERT_TRUE(master && detail);
        // The parameter's value is an expression naming the report variable, so setting the JVID
        // variable before PrepareReport is enough to choose the voucher.
        EXPECT_EQ(master->ParamsText(), QStringList{QStringLiteral("JVID:ftInteger=[JVID]")});
        EXPECT_EQ(master->SQLText().contains(QLatin1String("d.Seq=0")), type != 14) << type;
        EXPECT_EQ(detail->SQLText().contains(QLatin1String("Seq<>0")), type != 14) << type;
        EXPECT_EQ(r.Variables()->Value(QStringLiteral("Voucher Amount")).toString().startsWith(QLatin1String("[if(")),
                  type != 14);
        // Rows not printed have no object: the sequence column and the department column.
        EXPECT_EQ(r.FindObject(QStringLiteral("MEMO20L")), nullptr);
        EXPECT_EQ(r.FindObject(type == 14 ? QStringLiteral("MEMO29L") : QStringLiteral("MEMO25L")), nullptr);
        EXPECT_EQ(r.FindObject(QStringLiteral("MEMO50C")), nullptr);
    }
    // Journal voucher columns: Account No. 40, Account Name 60, Debit 40, Credit 40, Memo 60 of
    // 240 spread over 660 from the left start 30.
    TfrxReport jv;
    LoadLayout(TemplateOf(14), jv);
    // The scale is 660 / 240 = 2.75, so a width of 40 becomes 110 and one of 60 becomes 165. Each
    // left is the previous left plus the previous width: 30, 140, 305, 415, 525, and the last
    // column ends at 690. Rows 25 and 26 are not printed and leave no gap. All these values are
    // exact in binary, so the doubles can be compared for equality.
    const struct {
        const char* Name;
        double Left, Width;
    } columns[] = {{"MEMO21L", 30, 110}, {"MEMO22L", 140, 165}, {"MEMO23L", 305, 110}, {"MEMO24L", 415, 110},
                   {"MEMO27L", 525, 165}};
    for (const auto& c : columns) {
        TfrxMemoView* m = Memo(jv, QString::fromLatin1(c.Name));
        ASSERT_NE(m, nullptr) << c.Name;
        EXPECT_EQ(m->Left(), c.Left) << c.Name;
        EXPECT_EQ(m->Width(), c.Width) << c.Name;
        EXPECT_EQ(m->ParentComponent()->Name(), QStringLiteral("MasterData1"));
    }
    EXPECT_EQ(Memo(jv, QStringLiteral("MEMO23L"))->HAlign(), int(haRight));
    // The format groups thousands and drops decimals that are zero, which is why later tests
    // expect "2,500,000" without a decimal part.
    EXPECT_EQ(Memo(jv, QStringLiteral("MEMO23L"))->DisplayFormat()->FormatStr(), QStringLiteral("#,##0.##"));
    // Payment information row: Rate, Cheque No., Amount and Currency printed: (660 - 40 + 10) / 4.
    TfrxReport op;
    LoadLayout(TemplateOf(15), op);
    // The division gives 157.5 and the width is cut to 157. With the gap of 10 the step is 167:
    // 30, 197, 364, 531, and the last cell ends at 688, inside the 690 of the printable width.
    const double lefts[] = {30, 197, 364, 531};
    for (int seq = 0; seq < 4; ++seq) {
        TfrxMemoView* m = Memo(op, TemplateStore::ValueObjectName(1, seq));
        ASSERT_NE(m, nullptr) << seq;
        EXPECT_EQ(m->Left(), lefts[seq]) << seq;
        EXPECT_EQ(m->Width(), 157) << seq;
    }
    EXPECT_EQ(op.FindObject(QStringLiteral("MEMO14L")), nullptr); // void cheque not printed
    // The signatures stand below the list: they print in the page footer.
    ASSERT_NE(Memo(op, QStringLiteral("MEMO33L")), nullptr);
    EXPECT_EQ(Memo(op, QStringLiteral("MEMO33L"))->ParentComponent()->Name(), QStringLiteral("PageFooter1"));
    // The row holds one string with \r between its parts; in the loaded memo they must have become
    // three separate lines.
    EXPECT_EQ(Memo(op, QStringLiteral("MEMO33L"))->Memo()->Lines(),
              (QStringList{QStringLiteral("Prepared By"), QStringLiteral("__________"), QStringLiteral("Date:")}));
}

// A saved payment prints through its stored layout: bank line in the header, the other lines
// in the list, amounts from the voucher.
TEST_F(DefaultLayoutTest, StoredPaymentLayoutPrintsAVoucher)
{
    CreateDefaults();
    // Later rows refer to earlier ones by number: the accounts to currency 901, the voucher lines
    // to voucher 77 and to the accounts.
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(901, 'Rupiah Test', 'RpT', 1)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                              "('1-9001', 'Bank Mandiri', 7, 901)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                              "('6-9001', 'Office Rent', 15, 901)"));
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, TransDescription, JVAmount, "
                              "Payee) values (77, 'OP-0077', 'GL', 'OP', '2026-03-05', 'March rent', 2500000, "
                              "'PT Gedung')"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount, Description) "
                              "values (77, 0, '1-9001', -2500000, 1, -2500000, 'bank')"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount, Description) "
                              "values (77, 1, '6-9001', 2500000, 1, 2500000, 'Rent March')"));
    TfrxReport r;
    LoadLayout(TemplateOf(15), r);
    // The layout's queries read through this component, so it has to be given the test connection
    // and transaction before the report is prepared. The fixture keeps the ownership; the report
    // gets plain pointers.
    auto* db = qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
    ASSERT_NE(db, nullptr);
    db->SetDatabase(Db.get(), Tr.get());
    // Replaces the stored -1, which matches no voucher inserted here.
    r.Variables()->SetValue(QStringLiteral("JVID"), 77);
    // The entry form answers the voucher functions while it prints.
    r.OnUserFunction = [](const QString& name, QVariantList&) -> QVariant {
        if (name == QLatin1String("TOTAL"))
            return 2500000;
        return QVariant();
    };
    r.AddFunction(QStringLiteral("function Total: Variant"));
    r.PrepareReport();
    // Stops here when nothing was printed, since the text checks below would then only repeat that
    // one failure.
    ASSERT_GE(r.PreparedPages().Count(), 1);
    // Every printed text with the object it came from, one per line.
    QString text;
    QStringList objects;
    // Two collections are made in one pass: the plain text for checks that do not care where a
    // value stands, and "object=text" entries for checks that do.
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text) {
                text += it.Text + QLatin1Char('\n');
                objects << it.Style->Name + QLatin1Char('=') + it.Text;
            }
    // The bank account must appear as number and name joined with a hyphen, while the item line
    // has the two in separate cells. The amount must have its thousands grouped.
    for (const QString& expected : {QStringLiteral("OP-0077"), QStringLiteral("1-9001-Bank Mandiri"),
                                    QStringLiteral("6-9001"), QStringLiteral("Office Rent"), QStringLiteral("Rent March"),
                                    QStringLiteral("2,500,000"), QStringLiteral("PT Gedung")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The same report prints the next voucher with that voucher's header, not the one before.
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, JVAmount, Payee) values "
                              "(79, 'OP-0079', 'GL', 'OP', '2026-03-07', 10, 'CV Lain')"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(79, 0, '1-9001', -10, 1, -10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(79, 1, '6-9001', 10, 1, 10)"));
    // One report object is loaded once and prepared twice, so a master query kept open from
    // voucher 77 would show its old number on the second pass.
    TfrxReport again;
    LoadLayout(TemplateOf(15), again);
    qobject_cast<TfrxIBXDatabase*>(again.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    // The shared handler answers 2500000 for voucher 79 as well. That is why the comparison takes
    // the voucher number and the line amount, which come from the queries, and leaves the total
    // out.
    again.OnUserFunction = r.OnUserFunction;
    again.AddFunction(QStringLiteral("function Total: Variant"));
    QStringList numbers;
    for (int id : {77, 79}) {
        again.Variables()->SetValue(QStringLiteral("JVID"), id);
        // Each run must start with empty pages. If the pages of voucher 77 were kept, the second
        // pass would collect its two texts again and the list would hold six entries instead of
        // four.
        again.PrepareReport();
        for (const TfrxPreparedPage& p : again.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text &&
                    (it.Style->Name == QLatin1String("MEMO02L") || it.Style->Name == QLatin1String("MEMO23L")))
                    numbers << it.Text;
    }
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("OP-0077"), QStringLiteral("2,500,000"), QStringLiteral("OP-0079"),
                                    QStringLiteral("10")}));
    // The bank line is in the header, not among the items: one item line printed.
    EXPECT_EQ(objects.filter(QRegularExpression(QStringLiteral("^MEMO21L="))), QStringList{QStringLiteral("MEMO21L=6-9001")});
    EXPECT_FALSE(objects.contains(QStringLiteral("MEMO24L=bank")));
}

// A journal voucher prints debits and credits from the signed line amounts, a line of 0 as 0
// on both sides, and the sub-ledger only for a line with a person.
TEST_F(DefaultLayoutTest, StoredJournalVoucherLayoutPrintsDebitsCreditsAndSubLedger)
{
    CreateDefaults();
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(902, 'Dollar Test', 'USDT', 15000)"));
    // The account number occurs twice in the statement; QString::arg replaces each occurrence of
    // %1, so '1-9101' gets the name 'Account 1-9101'.
    for (const char* account : {"1-9101", "2-9101", "3-9101"})
        ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                                  "('%1', 'Account %1', 1, 902)")
                       .arg(QLatin1String(account)));
    // The voucher line refers to the person by ID 9101, but the form must show the number and the
    // name, "C-01-Toko Maju".
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name) values (9101, 'C-01', 0, 'Toko Maju')"));
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, JVAmount) values "
                              "(78, 'JV-0078', 'GL', 'JV', '2026-03-06', 100)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount, Subsidiary) values "
                              "(78, 0, '1-9101', 100, 1, 100, 9101)"));
    // GLAmount and PrimeAmount differ here on purpose of the check: a credit of 100 shows that the
    // column is taken from GLAmount, since PrimeAmount would print 50.
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(78, 1, '2-9101', -100, 2, -50)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(78, 2, '3-9101', 0, 1, 0)"));
    // The sub-ledger column is printed for this test.
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=2 and Seq=8").arg(TemplateOf(14)));
    // Declared outside the block so that the bytes outlive the converter and the query, which are
    // both gone before the report starts reading.
    QByteArray stored;
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TAccessFRF a(14);
        TCreateTemplateJV builder;
        // Runs the same layout step as a template's creation but leaves the result in the
        // converter, so the stored template stays as it was.
        builder.BuildLayout(q, TemplateOf(14), &a);
        stored = a.LayoutBytes();
    }
    TfrxReport r;
    r.LoadFromString(QString::fromUtf8(stored));
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    r.Variables()->SetValue(QStringLiteral("JVID"), 78);
    // Answers every function with 100, whatever its name; this serves both totals, because debits
    // and credits are each 100.
    r.OnUserFunction = [](const QString&, QVariantList&) -> QVariant { return QVariant(100); };
    for (const char* f : {"function TotalDebit: Variant", "function TotalCredit: Variant"})
        r.AddFunction(QString::fromLatin1(f));
    r.PrepareReport();
    // Each printed line: account, debit, credit, sub-ledger.
    QMap<QString, QStringList> columns;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                columns[it.Style->Name] << it.Text;
    EXPECT_EQ(columns.value(QStringLiteral("MEMO21L")),
              (QStringList{QStringLiteral("1-9101"), QStringLiteral("2-9101"), QStringLiteral("3-9101")}));
    // The sign decides the side: 100 gives debit 100 and credit 0, -100 gives debit 0 and credit
    // 100. The side that does not apply prints 0 and not an empty cell.
    EXPECT_EQ(columns.value(QStringLiteral("MEMO23L")), (QStringList{QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(columns.value(QStringLiteral("MEMO24L")), (QStringList{QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("0")}));
    // Lines without a person still print the cell, with an empty text. In Qt a null string equals
    // an empty one, so QString() matches either.
    EXPECT_EQ(columns.value(QStringLiteral("MEMO28L")),
              (QStringList{QStringLiteral("C-01-Toko Maju"), QString(), QString()}));
    // The date is stored as 2026-03-06 and printed day first. Reading with value(0) gives an empty
    // string when the cell is missing, so the test fails on the comparison instead of stopping on
    // a bad index.
    EXPECT_EQ(columns.value(QStringLiteral("MEMO02L")).value(0), QStringLiteral("06/03/2026"));
}

// A layout that cannot be made after the rows are written leaves no template behind: neither
// the row nor any field row.
class BrokenLayoutJV : public TCreateTemplateJV {
public:
    // The base class must run first, since it would otherwise write the dataset name again after
    // it was blanked. With no dataset name the layout page cannot be made, and this comes to light
    // only after the field rows are written.
    void DefineVariables(TfrxReport& report) override
    {
        TCreateTemplateJV::DefineVariables(report);
        report.Variables()->SetValue(QStringLiteral("Dataset"), QString());
    }
};

TEST_F(DefaultLayoutTest, LayoutFailingAfterTheRowsLeavesNoTemplateBehind)
{
    // Returns the factory used until now, which must be kept for the restore below. The factory is
    // shared by the whole program, so one left in place would also serve the tests that follow.
    const TTemplateBuilderFactory previous = SetTemplateBuilderFactory([](int type) -> std::unique_ptr<TTemplateBuilder> {
        if (type == 14)
            return std::make_unique<BrokenLayoutJV>();
        return nullptr;
    });
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // EXPECT_THROW catches an exception of another type too and only records the failure, so the
    // factory is restored on the next line in either case.
    EXPECT_THROW(module.CreateDefaultTemplate(14, QStringLiteral("Broken"), QString()), EAssertionFailed);
    SetTemplateBuilderFactory(previous);
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // CreateDefaults was not called, so the company has no other templates and a count of 0 means
    // that nothing remained. The query runs in the same transaction as the creation and would see
    // rows that were written but not yet committed.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from Template")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from TemplDet")), QStringList{QStringLiteral("0")});
    // The same type builds whole again once the fault is gone.
    const int id = module.CreateDefaultTemplate(14, QStringLiteral("Whole"), QString());
    // 25 is the journal voucher's 3+1+11+7+3 rows.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from TemplDet where TemplateID=%1").arg(id)),
              QStringList{QStringLiteral("25")});
    // The field rows alone do not make a whole template; the layout must have been stored as well.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from Template where Layout is not null")),
              QStringList{QStringLiteral("1")});
}

// Another user commits a template of the identity this creation has just chosen, before its
// first row is written: the creation fails on the taken identity, and the other user's template
// stays whole, its row and its field rows.
class OverlappedJV : public TCreateTemplateJV {
public:
    // The database file that the second user's statements run on, apart from the test's own Db and
    // Tr. It must be set before the builder is used.
    QString Path;
    // This call comes when the identity is already chosen and handed in, which is the moment the
    // test needs. Both foreign rows go in before the base class continues, so its own insert meets
    // an identity that is taken.
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override
    {
        ExecOnFile(Path, QStringLiteral("insert into Template (TemplateID, TemplateType, Name) values (%1, 14, "
                                        "'Other user')")
                             .arg(templateID));
        ExecOnFile(Path, QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, Caption) values (%1, 0, 0, "
                                        "'Kept')")
                             .arg(templateID));
        TCreateTemplateJV::InsertTemplateFields(q, name, templateID, groupName);
    }
};

TEST_F(DefaultLayoutTest, CreationOverlappedByAnotherUsersTemplateLeavesThatTemplateWhole)
{
    const QString path = Company.Path();
    // The lambda holds its own copy of the path, because the module calls it later through the
    // stored factory.
    const TTemplateBuilderFactory previous = SetTemplateBuilderFactory([path](int type) -> std::unique_ptr<TTemplateBuilder> {
        if (type != 14)
            return nullptr;
        // Made as the concrete type first, since Path is not part of the base class; the pointer
        // is converted to the base type on return.
        auto builder = std::make_unique<OverlappedJV>();
        builder->Path = path;
        return builder;
    });
    {
        // The module lives in a block of its own, so it is gone before the transaction is
        // committed below.
        TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
        EXPECT_ANY_THROW(module.CreateDefaultTemplate(14, QStringLiteral("Mine"), QString()));
    }
    SetTemplateBuilderFactory(previous);
    // The commit would make permanent whatever the failed creation had left in the transaction, so
    // leftovers would show in the next two queries. The new transaction also sees what the other
    // connection has committed.
    Tr->Commit();
    Tr->StartTransaction();
    // The list must hold exactly this one name: a second entry would be a remnant of the failed
    // creation, and an empty list would mean that its cleanup took the other user's template
    // along.
    EXPECT_EQ(Q(QStringLiteral("select Name from Template")), QStringList{QStringLiteral("Other user")});
    EXPECT_EQ(Q(QStringLiteral("select Caption from TemplDet")), QStringList{QStringLiteral("Kept")});
    // Without the other user in the way the same creation is whole.
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // The restored factory supplies the normal builder, and the identity chosen now is free.
    const int id = module.CreateDefaultTemplate(14, QStringLiteral("Mine"), QString());
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Q(QStringLiteral("select count(*) from TemplDet where TemplateID=%1").arg(id)), QStringList{QStringLiteral("25")});
}

// The sales invoice: rows per section and the rows as its family writes them.
TEST_F(DefaultLayoutTest, NewCompanySalesInvoiceTemplateHoldsItsRows)
{
    CreateDefaults();
    const int id = TemplateOf(0);
    // In all 5+13+31+18+14 = 81 rows.
    EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by Section "
                               "order by Section")
                    .arg(id))
                  .join(QLatin1Char(',')),
              QStringLiteral("0:5,1:13,2:31,3:18,5:14"));
    struct Case {
        int Section, Seq;
        QString Row;
    };
    const QString cols = QStringLiteral(
        "Caption||'|'||DefaultCaption||'|'||Screen||EnableScreen||Print||DefaultPrint||EnablePrint||'|'||ShowLabel||"
        "ShowField||'|'||LabelX||','||LabelY||','||LabelDX||','||LabelDY||'|'||FieldX||','||FieldY||','||FieldDX||','||"
        "FieldDY||'|'||LabelFrame||'/'||FieldFrame||'|'||coalesce(FieldData,'<null>')||'|'||FieldType");
    // Positions follow the sequence number. In section 5 the step is 13: row 4 stands at 340 +
    // 4*13 = 392 and row 6 at 418; row 10 stands in the second column at 379 and row 13 three
    // steps lower, again at 418. The totals of section 3 step by 15: row 5 at 380, row 7 at 410,
    // row 12 at 485. Rows that are not printed have a place too. The two Warehouse rows differ in
    // the last switch: the header cell may be printed, the line column may not.
    const Case cases[] = {
        {0, 1, QStringLiteral("Bill To|Bill To|11111|11|30,90,200,15|30,105,200,75|15/15|[Customer Name]\r[Address 1]\r"
                              "[Address 2]\r[City] [Zip Code]\r[State/Province] [Country]|1")},
        {0, 3, QStringLiteral("Invoice Date|Invoice D&ate|11111|11|470,80,100,15|470,95,100,15|15/15|[Invoice Date]|9")},
        {0, 4, QStringLiteral("Invoice No.|In&voice No.|10111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Number]|1")},
        {1, 0, QStringLiteral("Terms|Ter&ms|11111|11|30,190,100,15|30,205,100,15|15/15|[Terms]|1")},
        {1, 1, QStringLiteral("FOB|FO&B|11111|11|30,190,100,15|30,205,100,15|15/15|[FOB]|1")},
        {1, 3, QStringLiteral("Ship Date|&Ship Date|11111|11|30,190,100,15|30,205,100,15|15/15|[Ship Date]|9")},
        {1, 8, QStringLiteral("Warehouse|Warehouse|00001|11|30,190,100,15|30,205,100,15|15/15|[Warehouse]|1")},
        {1, 12, QStringLiteral("Inv. Tax No.|Inv. Tax No.|00001|11|30,190,100,15|30,205,100,15|15/15|[Inv Tax No]|1")},
        {2, 1, QStringLiteral("Item Descrip'n|Item Description|11111|11|30,225,81,15|30,240,81,15|15/5|[Item Description]|1")},
        {2, 4, QStringLiteral("Item Discount|Disc %|11111|11|30,225,32,15|30,240,32,15|15/5|[Item Discount]|1")},
        {2, 7, QStringLiteral("Reserved 1|Resv 1|01001|11|30,225,40,15|30,240,40,15|15/5|[Reserved1]|1")},
        {2, 16, QStringLiteral("Reserved 10|Resv 10|01001|11|30,225,40,15|30,240,40,15|15/5|[Reserved10]|1")},
        {2, 17, QStringLiteral("Sequence No.|No.|00001|11|30,225,20,15|30,240,20,15|15/5|[No]|7")},
        {2, 22, QStringLiteral("Default Unit|Def.Unit|00001|11|30,225,45,15|30,240,45,15|15/5|[Default Unit]|1")},
        {2, 24, QStringLiteral("DO No.|DO No.|00001|11|30,225,45,15|30,240,45,15|15/5|[DO No]|1")},
        {2, 27, QStringLiteral("Warehouse|Warehouse|00000|11|30,225,45,15|30,240,45,15|15/5|[WPIName]|1")},
        {2, 29, QStringLiteral("Serial Number|Serial Number|11001|11|30,225,100,15|30,240,100,15|15/5|[SNLine]|1")},
        {2, 30, QStringLiteral("Control Qty|Control Qty|00001|11|30,225,45,15|30,240,100,15|15/5|[QtyControl]|7")},
        {3, 0, QStringLiteral("Sub Total|Sub Total :|11111|11|470,320,100,15|570,320,100,15|15/15|[SubTot]|7")},
        {3, 1, QStringLiteral("Discount|Discoun&t :|11111|11|470,335,100,15|570,335,100,15|15/15|[Discount]|7")},
        {3, 2, QStringLiteral("Description|D&escription:|11111|11|30,340,190,15|30,355,190,30|15/15|[Invoice Description]\r |1")},
        {3, 5, QStringLiteral("Tax 1|[Tax 1 Name] :|11111|11|470,380,100,15|570,380,100,15|15/15|[Tax 1 Amount]|7")},
        {3, 7, QStringLiteral("Sub Tot Tax|Sub Tot After Tax :|00001|11|470,410,100,15|570,410,100,15|15/15|[Sub Tot After Tax]|7")},
        {3, 10, QStringLiteral("Total Invoice|Total Invoice :|11111|11|470,455,100,15|570,455,100,15|15/15|[Invoice Amount]|7")},
        {3, 11, QStringLiteral("Payment|Payment :|11111|11|470,470,100,15|570,470,100,15|15/15|[Down Payment]|7")},
        {3, 12, QStringLiteral("Balance|Balance :|00001|11|470,485,100,15|570,485,100,15|15/15|[Balance]|7")},
        {3, 13, QStringLiteral("Say|Say|00111|11|30,320,62,15|95,320,365,15|0/15|[Say]|1")},
        {3, 16, QStringLiteral("Shipped By|Shipped By|00111|01|0,0,0,0|210,440,88,54|0/0|Shipped By\r__________\rDate:|1")},
        {5, 0, QStringLiteral("Freight Account|Freight Account|00001|11|225,340,57,13|282,340,57,13|15/15|[Freight Account]|1")},
        {5, 4, QStringLiteral("Total Item|Total Item|00001|11|225,392,57,13|282,392,57,13|15/15|[TotalItem]|7")},
        {5, 6, QStringLiteral("Cust. Phone|Customer Phone|00001|01|0,0,0,0|225,418,114,13|15/15|[Phone]|1")},
        {5, 10, QStringLiteral("Cust. Web Page|Cust. Web Page|00001|01|345,379,114,13|345,379,114,13|15/15|[Web]|1")},
        {5, 13, QStringLiteral("User Define 3|User Define 3|00001|10|345,418,114,13|345,418,114,13|15/15|<null>|1")},
    };
    // EXPECT lets the loop go on after a difference, so one run reports every row that is wrong;
    // section and sequence number in the message tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(Q(QStringLiteral("select %1 from TemplDet where TemplateID=%2 and Section=%3 and Seq=%4")
                        .arg(cols)
                        .arg(id)
                        .arg(c.Section)
                        .arg(c.Seq)),
                  QStringList{c.Row})
            << "section " << c.Section << " seq " << c.Seq;
}

// A company keeping the warehouse per item line: the line column is printable, the header cell not.
TEST_F(DefaultLayoutTest, WarehousePerItemSwitchesTheSalesInvoiceWarehouseRows)
{
    // An update on an empty table changes nothing and raises no error, so a company row has to
    // exist before the switch is set.
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    ExecCommit(QStringLiteral("update Company set Reserved1 = '1'"));
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // The template is created after the switch is set, because the builder takes the company's
    // setting into the rows as it writes them.
    const int id = module.CreateDefaultTemplate(0, QStringLiteral("Per line"), QString());
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // Both values are the reverse of the standard company's, where the header cell has 1 and the
    // line column 0.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select Section||':'||EnablePrint from TemplDet where TemplateID=%1 and "
                                       "Caption='Warehouse' order by Section")
                            .arg(id)),
              (QStringList{QStringLiteral("1:0"), QStringLiteral("2:1")}));
}

// A saved sales invoice prints through its stored layout: customer block, number, lines with
// their amounts after the item discount, the item query's lines in order.
TEST_F(DefaultLayoutTest, StoredSalesInvoiceLayoutPrintsAnInvoice)
{
    CreateDefaults();
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(903, 'Rupiah Jual', 'RpJ', 1)"));
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, AddressLine1, City, CurrencyID) "
                              "values (9301, 'C-77', 0, 'CV Sinar Terang', 'Jl. Merdeka 7', 'Bandung', 903)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                              "InvoiceAmount, Rate, FiscalRate, Description) values (501, 'SI-0501', 0, '2026-04-02', "
                              "9301, 270, 1, 1, 'April order')"));
    // The gross price is 100 and the net price 90 after the discount of 10 percent, so the line
    // amount must be 2 * 90 = 180. The gross price would give 200.
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC) values (501, 0, 'BRG-1', 'Kertas A4', 2, 100, 90, '10')"));
    // The second line adds 90 without a discount, and 180 + 90 is the invoice amount of 270.
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC) values (501, 1, 'BRG-2', 'Tinta', 1, 90, 90, '')"));
    TfrxReport r;
    LoadLayout(TemplateOf(0), r);
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    r.Variables()->SetValue(QStringLiteral("ARINVOICEID"), 501);
    // The percentage and the amount in words come from the program's printed-form functions.
    r.PrepareReport();
    QMap<QString, QStringList> objects;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                objects[it.Style->Name] << it.Text;
    EXPECT_EQ(objects.value(QStringLiteral("MEMO00C")), QStringList{QStringLiteral("Sales Invoice")});
    EXPECT_EQ(objects.value(QStringLiteral("MEMO04L")), QStringList{QStringLiteral("SI-0501")});
    EXPECT_EQ(objects.value(QStringLiteral("MEMO03L")), QStringList{QStringLiteral("02/04/2026")});
    // Only the beginning is compared, since the address lines follow the name in the same cell.
    EXPECT_TRUE(objects.value(QStringLiteral("MEMO01L")).value(0).startsWith(QLatin1String("CV Sinar Terang")))
        << objects.value(QStringLiteral("MEMO01L")).join(QLatin1Char('|')).toStdString();
    // The lists are in line order: BRG-1 with Seq 0 comes before BRG-2 with Seq 1.
    EXPECT_EQ(objects.value(QStringLiteral("MEMO20L")), (QStringList{QStringLiteral("BRG-1"), QStringLiteral("BRG-2")}));
    EXPECT_EQ(objects.value(QStringLiteral("MEMO22L")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(objects.value(QStringLiteral("MEMO26L")), (QStringList{QStringLiteral("180"), QStringLiteral("90")}));
    EXPECT_EQ(objects.value(QStringLiteral("MEMO310L")), QStringList{QStringLiteral("270")});
}

// Every cell of the sales invoice that the user may switch on prints from the invoice: the
// cheque it was paid with, the item's notes and serial numbers, the quantity in the first unit,
// the counts of goods lines and quantities, and the totals after discount, tax and freight.
TEST_F(DefaultLayoutTest, SalesInvoiceCellsSwitchedOnPrintFromTheInvoice)
{
    CreateDefaults();
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(904, 'Rupiah Opsi', 'RpO', 1)"));
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, CurrencyID) values "
                              "(9401, 'C-88', 0, 'PT Opsi', 904)"));
    // The second unit holds 12 of the first, so the 2 BOX sold below must print as 24 in the first
    // unit.
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, Unit1, Unit2, Ratio2, Notes) values "
                              "('BRG-9', 'Kertas', 0, 'PCS', 'BOX', 12, 'Keep dry')"));
    // An item of another type, sold on the same invoice to show that the counts of goods leave it
    // out.
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, Unit1) values ('SVC-9', 'Servis', 3, 'JAM')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9401, 'SN-A', 'BRG-9')"));
    ExecCommit(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (9402, 'SN-B', 'BRG-9')"));
    // The serial numbers reach the invoice line through ItemHistID 94010, which the first line
    // below carries as well. The service line has no such number, so its cell stays empty.
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (94010, 9401, 1, -1)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (94010, 9402, 1, -1)"));
    // The amounts are chosen so that each total has a different result. The stored InvoiceAmount
    // of 2405 also differs from the 2305 that the lines, discount, tax and freight add up to,
    // which shows which of the two a cell uses.
    ExecCommit(QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                              "InvoiceAmount, Rate, FiscalRate, CashDiscount, Payment, RoundedTax1Amount, "
                              "RoundedTax2Amount, Tax1Amount, Tax2Amount, InclusiveTax, Freight, ChequeNo, ChequeDate) "
                              "values (601, 'SI-0601', 0, '2026-05-04', 9401, 2405, 1, 2, 100, 300, 110, 0, 110, 0, 0, 50, "
                              "'BG-771', '2026-05-06')"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC, ItemHistID) values (601, 0, 'BRG-9', 'Kertas', 2, "
                              "'BOX', 1000, 900, '10', 94010)"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, ItemUnit, "
                              "BrutoUnitPrice, UnitPrice, ItemDiscPC) values (601, 1, 'SVC-9', 'Servis', 5, 'JAM', 100, "
                              "100, '')"));
    const int id = TemplateOf(0);
    // Every switchable cell on; the item custom fields and the price columns off to leave room;
    // the project column shows the item's notes.
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and EnablePrint=1").arg(id));
    // Has to come after the update above, which has just switched these same rows on.
    ExecCommit(QStringLiteral("update TemplDet set Print = 0 where TemplateID=%1 and Section=2 and Seq between 3 and 16").arg(id));
    // The project cell keeps its place and object name and only gets another variable, so the
    // notes are expected in MEMO226L.
    ExecCommit(QStringLiteral("update TemplDet set FieldData = '[Item Notes]' where TemplateID=%1 and Section=2 and Seq=26").arg(id));
    QByteArray stored;
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TAccessFRF a(0);
        TCreateTemplateSI builder;
        // The layout is built again because the stored one was made before the rows were changed.
        builder.BuildLayout(q, id, &a);
        stored = a.LayoutBytes();
    }
    TfrxReport r;
    r.LoadFromString(QString::fromUtf8(stored));
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    r.Variables()->SetValue(QStringLiteral("ARINVOICEID"), 601);
    // The percentage and the amount in words come from the program's printed-form functions.
    ASSERT_NO_THROW(r.PrepareReport());
    QMap<QString, QStringList> objects;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                objects[it.Style->Name] << it.Text;
    // List cells have one text for each invoice line, the others a single text. Sub total 2*900 +
    // 5*100 = 2,300; less the discount of 100 gives 2,200; the tax of 110 at fiscal rate 2 is 55,
    // giving 2,255; with freight of 50 it is 2,305. The balance is the stored 2405 less the
    // payment of 300, so 2,105 and not 2,005. The item discount is 2 * (1000 - 900) = 200.
    const struct {
        const char* Object;
        QStringList Texts;
    } cases[] = {
        {"MEMO51L", {QStringLiteral("BG-771")}},                          // cheque number
        {"MEMO52L", {QStringLiteral("06/05/2026")}},                      // cheque date
        {"MEMO226L", {QStringLiteral("Keep dry"), QString()}},            // item notes
        {"MEMO229L", {QStringLiteral("SN-A, SN-B"), QString()}},          // serial numbers of the line
        {"MEMO221L", {QStringLiteral("24"), QStringLiteral("5")}},        // quantity in the first unit
        {"MEMO220L", {QStringLiteral("200"), QStringLiteral("0")}},       // item discount amount
        {"MEMO54L", {QStringLiteral("1")}},                               // goods lines (the service not counted)
        {"MEMO55L", {QStringLiteral("2")}},                               // their quantity
        {"MEMO30L", {QStringLiteral("2,300")}},                           // sub total
        {"MEMO34L", {QStringLiteral("2,200")}},                           // after the invoice discount
        {"MEMO35L", {QStringLiteral("55")}},                              // tax 1 in the invoice currency
        {"MEMO37L", {QStringLiteral("2,255")}},                           // after tax
        {"MEMO39L", {QStringLiteral("2,305")}},                           // after freight
        {"MEMO312L", {QStringLiteral("2,105")}},                          // balance after the down payment
    };
    // A cell that was not printed gives an empty list from the map and fails on the comparison,
    // with the object name in the message.
    for (const auto& c : cases)
        EXPECT_EQ(objects.value(QString::fromLatin1(c.Object)), c.Texts) << c.Object;
}

// Row writers: order numbers, screen defaults, custom-field captions, template names as typed.
class RowWriterProbe : public TCreateTemplateJV {
public:
    using TCreateTemplate::InsertTemplDet;
    using TCreateTemplate::LoadItemCustomFields;
};

TEST_F(DefaultLayoutTest, RowWritersKeepOrderNumbersScreenDefaultsAndCustomFieldCaptions)
{
    if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    // Three cases for the captions: a null name, a short one, and one of 25 characters that is
    // longer than the caption may be.
    ExecCommit(QStringLiteral("update Company set ItemCField3 = null, ItemCField4 = 'Colour', "
                              "ItemCField5 = 'A field name of 25 chars.'"));
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // The quotes would end an SQL string, and the other marks have a meaning in the layout text;
    // the name must come back from the table exactly as typed.
    const QString odd = QStringLiteral("Voucher 'A' \"B\" <C> & ]]>");
    const int id = module.CreateDefaultTemplate(14, odd, QStringLiteral("Theme 'X'"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    EXPECT_EQ(RowsOf(q, QStringLiteral("select Name, GroupName from Template where TemplateID=%1").arg(id)),
              QStringList{odd + QStringLiteral("|Theme 'X'")});
    // The probe's using declarations open the base class's row writers to the test.
    RowWriterProbe probe;
    probe.LoadItemCustomFields(q);
    // The arrays count from 0, so index 2 is custom field 3. A field without a name falls back to
    // "Reserved 3" and, for the short caption, "Resv 3".
    EXPECT_EQ(probe.ItemCustomFieldCaption[2], QStringLiteral("Reserved 3"));
    EXPECT_EQ(probe.ItemCustomFieldShortCaption[2], QStringLiteral("Resv 3"));
    EXPECT_EQ(probe.ItemCustomFieldCaption[3], QStringLiteral("Colour"));
    EXPECT_EQ(probe.ItemCustomFieldShortCaption[3], QStringLiteral("Colour"));
    // The 25 characters are cut to the first 20.
    EXPECT_EQ(probe.ItemCustomFieldCaption[4], QStringLiteral("A field name of 25 c"));
    // The probe writes into the template just made (its identity is that template's).
    const int probeID = probe.CreateTemplate(q, QStringLiteral("Probe"), QString());
    // After section 6 and row 90 come the switches Screen 1, EnableScreen 0, Print 0, DefaultPrint
    // 1 and EnablePrint 1, then order number -1 and font size 0. There is no argument for
    // DefaultScreen; the writer copies Screen into it.
    probe.InsertTemplDet(q, QStringLiteral("X"), QStringLiteral("Y"), 6, 90, 1, 0, 0, 1, 1, -1, 0);
    // Order number 0 is a real position, unlike -1, so this row keeps 0 and gets VisibleOrder 1.
    probe.InsertTemplDet(q, QStringLiteral("X"), QStringLiteral("Y"), 6, 91, 0, 1, 1, 0, 1, 0, 8);
    // Null is shown as -9, so an order number of -1 written as it came would not pass for null.
    // The ledger builder writes no rows in section 6, so the two probe rows are the only ones
    // found.
    const QStringList rows = RowsOf(q, QStringLiteral("select coalesce(OrderNumber, -9)||','||DefaultOrder||','||"
                                                      "VisibleOrder||','||Screen||DefaultScreen||','||Print||DefaultPrint||','||FontSize "
                                                      "from TemplDet where TemplateID=%1 and Section=6 order by Seq")
                                           .arg(probeID));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("-9,0,0,11,01,0"), QStringLiteral("0,0,1,00,10,8")}));
}

// The two identity rules of a new template: a named one takes the next free identity, one
// created without a name is the type's own (type + 1 and the type's name) whatever identities
// exist; the data module's creation from a model fills the type's name and so stays named.
TEST_F(DefaultLayoutTest, TemplateWithoutANameIsTheTypesOwnWhateverIdentitiesExist)
{
    // A high identity is put in first, so that the next free one, 42, cannot be confused with the
    // type's own, 13 + 1 = 14.
    ExecCommit(QStringLiteral("insert into Template (TemplateID, TemplateType, Name) values (41, 14, 'Tinggi')"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    std::unique_ptr<TTemplateBuilder> builder = CreateTemplateBuilder(13);
    // The empty name selects the type's own identity: 14 comes back although 41 already exists.
    EXPECT_EQ(builder->CreateTemplate(q, QString(), QString()), 14);
    EXPECT_EQ(RowsOf(q, QStringLiteral("select TemplateType||'|'||Name from Template where TemplateID=14")),
              QStringList{QStringLiteral("13|Inventory Adjustment")});
    // The title row carries the same name.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select DefaultCaption from TemplDet where TemplateID=14 and Section=0 and Seq=0")),
              QStringList{QStringLiteral("Inventory Adjustment")});
    // A type whose own identity is taken fails with the database's error and writes nothing more.
    std::unique_ptr<TTemplateBuilder> taken = CreateTemplateBuilder(13);
    EXPECT_ANY_THROW(taken->CreateTemplate(q, QString(), QString()));
    // Ends the failed statement before the same query object is used for the checks below.
    q.Close();
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    // The module puts the type's name in place of the empty one before it calls the builder, so
    // this counts as a named template and gets 41 + 1 = 42.
    EXPECT_EQ(module.CreateTemplateFromModel(13, QString(), QString(), QString()), 42);
    EXPECT_EQ(RowsOf(q, QStringLiteral("select TemplateType||'|'||Name from Template where TemplateID=42")),
              QStringList{QStringLiteral("13|Inventory Adjustment")});
}

// The converter on its own: list columns deleted close the gap, rescaling spreads the
// original widths, a missing dataset name stops the conversion, an existing value keeps its
// text while labels follow their captions.
TEST(AccessFRFTest, GridColumnsCloseGapsAndRescaleFromTheOriginalWidth)
{
    TfrGrid grid(2);
    grid.Left = 30;
    for (int seq : {0, 1, 2}) {
        // NewColumnWidth applies to the column added next. The loop makes widths 100, 150 and 200
        // with order numbers 2, 1 and 0, so the sort order is the reverse of the order of adding.
        grid.NewColumnWidth = 100 + seq * 50;
        grid.AddColumn(seq, 2 - seq);
    }
    // Must come before the deletion: it records the total of 100 + 150 + 200 = 450 that Rescale
    // measures against.
    grid.MarkOriginalWidth();
    grid.DeleteColumn(grid.IndexOfSeq(1));
    EXPECT_EQ(grid.ColumnCount(), 2);
    // The column behind the deleted one moves up to 30 + 100 = 130.
    EXPECT_EQ(grid.ColumnLeft(1), 130);
    // The factor is 450 / 450 = 1, so the widths stay at 100 and 200. Measured against the
    // remaining 300, it would be 1.5 and the columns would become 150 and 300.
    grid.Rescale(450);
    EXPECT_EQ(grid.Column(0).Width, 100);
    EXPECT_EQ(grid.Column(1).Width, 200);
    grid.SortByOrder();
    // Row 2 has order number 0 and therefore comes first after the sort.
    EXPECT_EQ(grid.Column(0).Seq, 2);
}

TEST(AccessFRFTest, ShowHideScriptShowsObjectsOnTheConditionOnly)
{
    // The three calls go to the same list, which must stay empty until there are both an object
    // and a condition. The object is still there for the last call, so a call without a condition
    // does not use it up.
    TShowMemoScript s;
    s.SetIndent(2);
    QStringList script;
    s.WriteTo(QStringLiteral("[Page#] = 1"), true, &script);
    EXPECT_TRUE(script.isEmpty()); // nothing stored
    s.AddObject(QStringLiteral("MEMO00C"));
    s.WriteTo(QString(), true, &script);
    EXPECT_TRUE(script.isEmpty()); // no condition
    s.WriteTo(QStringLiteral("[Page#] = 1"), true, &script);
    // The script sets Visible in both branches, because the property keeps its value from one page
    // to the next; with the first branch alone an object once shown would stay shown. Each level
    // is indented by the 2 spaces set above.
    EXPECT_EQ(script, (QStringList{QStringLiteral("begin"), QStringLiteral("  if [Page#] = 1 then begin"),
                                   QStringLiteral("    MEMO00C.Visible := True;"), QStringLiteral("  end else begin"),
                                   QStringLiteral("    MEMO00C.Visible := False;"), QStringLiteral("  end;"),
                                   QStringLiteral("end;")}));
    // A negative indent is taken as 0.
    s.SetIndent(-3);
    EXPECT_EQ(s.Indent(), 0);
}

TEST(AccessFRFTest, ObjectsKeepValuesTakeLabelsAndDropTheFirstAccelerator)
{
    TAccessFRF a(0);
    // Only the first ampersand is dropped. In "A&&B & C" this leaves "A&B & C", so the doubled
    // mark becomes a single one and the later mark stays.
    a.PutFieldObject(QStringLiteral("MEMO01C"), QStringLiteral("A&&B & C"), 30, 100, 20, 15, 15, 1, 0, QString(), false, 0);
    // The frame number 5 must come out as a right and a left line in the engine's own flags.
    a.PutFieldObject(QStringLiteral("MEMO01L"), QStringLiteral("[Old]"), 30, 100, 35, 15, 5, 7, 0, QString(), false, 0);
    auto* label = qobject_cast<TfrxMemoView*>(a.WorkPage()->FindObject(QStringLiteral("MEMO01C")));
    auto* value = qobject_cast<TfrxMemoView*>(a.WorkPage()->FindObject(QStringLiteral("MEMO01L")));
    ASSERT_TRUE(label && value);
    EXPECT_EQ(label->Text(), QStringLiteral("A&B & C"));
    EXPECT_EQ(label->Font()->Size(), 9);
    EXPECT_EQ(value->Frame()->Typ(), ftRight | ftLeft);
    // A second call with the same name works on the object that is already there, so the pointers
    // taken above stay valid and show the change. The label takes its new caption, whereas the
    // value keeps the text it has, as a user may have edited it.
    a.PutFieldObject(QStringLiteral("MEMO01C"), QStringLiteral("&New"), 300, 100, 200, 15, 15, 1, 0, QString(), false, 0);
    a.PutFieldObject(QStringLiteral("MEMO01L"), QStringLiteral("[New]"), 300, 100, 200, 15, 15, 1, 0, QString(), false, 0);
    EXPECT_EQ(label->Text(), QStringLiteral("New"));
    EXPECT_EQ(value->Text(), QStringLiteral("[Old]"));
    EXPECT_EQ(value->Left(), 30); // not repositioned
    // From here a call for an existing object also moves it to the position given; before, the
    // value stayed at 30 although 300 was passed.
    a.Reposition = true;
    a.PutFieldObject(QStringLiteral("MEMO01L"), QStringLiteral("[New]"), 300, 100, 200, 15, 15, 1, 0, QString(), false, 0);
    EXPECT_EQ(value->Left(), 300);
    // A list without a dataset name cannot be laid out.
    a.DetailGrid.AddColumn(0, 0);
    EXPECT_THROW(a.BuildLayoutPage(), EAssertionFailed);
}

// Layout texts that are not layouts, or are cut short, or carry hostile field texts: loading
// fails with a report error and leaves the report as it was; field texts stay texts.
TEST_F(DefaultLayoutTest, HostileLayoutTextsFailCleanlyAndFieldTextsStayText)
{
    CreateDefaults();
    const int id = TemplateOf(14);
    // Holds what could end the memo's text in the layout or open another element: closing tags,
    // both kinds of quotes, an ampersand, a CDATA section, and a control character that XML 1.0
    // does not allow.
    const QString hostile = QStringLiteral("</Memo><Script>begin end.</Script>\"'&<![CDATA[x]]>\x01");
    // Each single quote is doubled to stand inside the SQL string. The replacement works on a
    // copy, since replace changes the string it is called on.
    ExecCommit(QStringLiteral("update TemplDet set FieldData = '%1' where TemplateID=%2 and Section=2 and Seq=1")
                   .arg(QString(hostile).replace(QLatin1Char('\''), QLatin1String("''")))
                   .arg(id));
    QByteArray stored;
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TAccessFRF a(14);
        // No builder takes part here, so the test sets the dataset name that a builder would
        // otherwise define.
        a.WorkReport().Variables()->Add(QStringLiteral("Dataset"), QStringLiteral("JVDet"));
        a.ApplyTemplDet(q, id);
        stored = a.SaveToBytes();
    }
    TfrxReport r;
    r.LoadFromString(QString::fromUtf8(stored));
    auto* m = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("MEMO21L")));
    ASSERT_NE(m, nullptr);
    // The control character cannot stand in the layout text; everything else is kept as typed.
    EXPECT_TRUE(m->Text().startsWith(QStringLiteral("</Memo><Script>begin end.</Script>\"'&<![CDATA[x]]>"))) << m->Text().toStdString();
    // The script element inside the field text must not have been read as the report's own script.
    EXPECT_EQ(r.ScriptText(), QString());

    // This report stays loaded through the whole loop; its saved text is the measure for
    // "unchanged" after each failed load.
    TfrxReport good;
    LoadLayout(id, good);
    const QString before = good.SaveToString();
    const QString full = before;
    // The texts fail at different points: an empty text, no markup at all, an unknown component
    // class, a layout cut in half, a foreign root element, and a position that is not a number.
    // The half layout begins with valid components, so a loader that replaced the report's content
    // while still reading would leave some of them behind.
    const QStringList bad{QString(), QStringLiteral("not a layout"), QStringLiteral("<KestrovaReport><TfrxNoSuch/></KestrovaReport>"),
                          full.left(full.size() / 2), QStringLiteral("<html><body>x</body></html>"),
                          QString(full).replace(QLatin1String("Left=\"30\""), QLatin1String("Left=\"NaN\""))};
    for (const QString& text : bad) {
        EXPECT_THROW(good.LoadFromString(text), EReportError) << text.left(60).toStdString();
        // Compared after each text and not once at the end, so the failure shows which text
        // changed the report.
        EXPECT_EQ(good.SaveToString(), before);
    }
}

} // namespace

// Every field the stored layout of every template type offers in its dictionary reads a column
// its query returns, so a variable the user places on a form prints instead of failing the form
// with "Field not found".
TEST_F(DefaultLayoutTest, EveryDictionaryFieldOfEveryTypeReadsAColumnItsQueryReturns)
{
    CreateDefaults();
    const QStringList types = Q(QStringLiteral("select distinct TemplateType from Template where Layout is not null order by 1"));
    // Without this lower limit the test would pass with nothing checked if no layouts had been
    // stored.
    ASSERT_GE(types.size(), 30);
    QStringList unknown;
    for (const QString& type : types) {
        TfrxReport r;
        LoadLayout(TemplateOf(type.toInt()), r);
        // Query and column names are kept in capitals on both sides, so differences in letter case
        // between the queries and the dictionary do not count as missing fields.
        QMap<QString, QSet<QString>> columns;
        // findChildren goes through the whole tree below the data page, so queries inside other
        // components are found too; components of other kinds are skipped.
        for (TfrxComponent* component : r.DataPage(false)->findChildren<TfrxComponent*>()) {
            auto* query = qobject_cast<TfrxIBXQuery*>(component);
            if (!query)
                continue;
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            q.SetSQLText(query->SQLText());
            // Preparing the statement is enough to learn which columns it returns. It is never
            // run, so its parameters need no values and the tables may be empty.
            q.Prepare();
            for (int i = 0; i < q.FieldCount(); ++i)
                columns[query->Name().toUpper()].insert(q.Fields(i).Name().toUpper());
        }
        for (const QString& fault : UnknownVariableFields(r, columns))
            unknown << QStringLiteral("type %1 %2").arg(type, fault);
    }
    // The faults of all types are collected first, so a single run lists them all.
    EXPECT_EQ(unknown, QStringList()) << unknown.join(u'\n').toStdString();
}
