// Faulty layouts: sizes that are zero, negative or larger than the page, bands that do not
// fit, cyclic child bands. Preparing ends with pages holding every record, or with an error
// naming the object; it never hangs or crashes, and the prepared pages export.

#include "report/Report.h"
#include "report/ReportExport.h"
#include "rtl/SysUtils.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace reportmalformed_detail {

// A page header, the extra bands, and a data band of five rows printing its line number.
QString MalformedLayout(const char* pageAttrs, const char* bandAttrs, const char* extra)
{
    return QStringLiteral("<KestrovaReport Version=\"1\">"
                          "<TfrxReportPage Name=\"Page1\" %1>"
                          "<TfrxPageHeader Name=\"PH\" Height=\"20\">"
                          "<TfrxMemoView Name=\"H\" Width=\"50\" Height=\"20\" Text=\"head\"/></TfrxPageHeader>"
                          "%3"
                          "<TfrxMasterData Name=\"MD\" RowCount=\"5\" %2>"
                          "<TfrxMemoView Name=\"M\" Width=\"50\" Height=\"18\" Text=\"[Line#]\"/></TfrxMasterData>"
                          "</TfrxReportPage></KestrovaReport>")
        .arg(QString::fromLatin1(pageAttrs), QString::fromLatin1(bandAttrs), QString::fromLatin1(extra));
}

int MalformedRowsPrinted(const TfrxPreparedPages& pages)
{
    int n = 0;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& it : pages.Page(p).Items)
            if (it.Style->Name == QLatin1String("M"))
                ++n;
    return n;
}

} // namespace reportmalformed_detail

using namespace reportmalformed_detail;

TEST(ReportMalformed, FaultyLayoutsPrepareOrFailCleanly)
{
    struct Case {
        const char* Page;
        const char* Band;
        const char* Extra;
        const char* Error; // part of the expected error message; nullptr: prepares
    };
    const char* reprintedHeader = "<TfrxHeader Name=\"HD\" Height=\"20\" ReprintOnNewPage=\"True\"/>";
    const Case cases[] = {
        {"PaperHeight=\"0\"", "Height=\"18\"", "", nullptr},
        {"PaperHeight=\"-20\"", "Height=\"18\"", "", nullptr},
        {"TopMargin=\"400\"", "Height=\"18\"", "", nullptr},
        {"PaperWidth=\"0\"", "Height=\"18\"", "", nullptr},
        {"", "Height=\"-18\"", "", nullptr},
        {"", "Height=\"5000\"", "", nullptr},
        {"", "Height=\"18\" StartNewPage=\"True\"", "", nullptr},
        {"", "Height=\"18\" KeepTogether=\"True\"", "<TfrxPageFooter Name=\"PF\" Height=\"2000\"/>", nullptr},
        // A header repeated on every page that does not fit on one.
        {"", "Height=\"18\"", "<TfrxHeader Name=\"HD\" Height=\"2000\" ReprintOnNewPage=\"True\"/>", nullptr},
        {"PaperHeight=\"0\"", "Height=\"18\"", reprintedHeader, nullptr},
        {"", "Height=\"18\" Child=\"C1\"",
         "<TfrxChild Name=\"C1\" Height=\"10\" Child=\"C2\"/><TfrxChild Name=\"C2\" Height=\"10\" Child=\"C1\"/>",
         "without end"},
        {"", "Height=\"18\" DataSetName=\"Nowhere\"", "", "dataset \"Nowhere\" not found"},
        // Sizes far beyond any paper, and page flows pushed to their ends.
        {"", "Height=\"1e6\"", "", nullptr},
        {"PaperHeight=\"1e6\"", "Height=\"18\"", "", nullptr},
        {"Columns=\"1000000\"", "Height=\"18\"", "", nullptr},
        {"Columns=\"-2\"", "Height=\"18\"", "", nullptr},
        {"EndlessHeight=\"True\" PaperHeight=\"0\"", "Height=\"18\"", "", nullptr},
        {"EndlessHeight=\"True\"", "Height=\"1e6\"", "", nullptr},
        {"Columns=\"3\"", "Height=\"5000\"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " | " + c.Band + " | " + c.Extra);
        TfrxReport r;
        r.LoadFromString(MalformedLayout(c.Page, c.Band, c.Extra));
        if (c.Error) {
            try {
                r.PrepareReport();
                ADD_FAILURE() << "prepared without an error";
            } catch (const EReportError& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Error))) << e.Message().toStdString();
            }
            EXPECT_EQ(r.PreparedPages().Count(), 0);
            continue;
        }
        ASSERT_NO_THROW(r.PrepareReport());
        EXPECT_EQ(MalformedRowsPrinted(r.PreparedPages()), 5);
        EXPECT_NO_THROW(frxPlainText(r.PreparedPages(), TfrxTextExportOptions()));
        EXPECT_NO_THROW(frxCsvText(r.PreparedPages(), TfrxCsvExportOptions()));
        EXPECT_NO_THROW(frxHtmlText(r.PreparedPages(), TfrxHtmlExportOptions()));
        QTemporaryDir dir;
        EXPECT_NO_THROW(frxExportToXlsx(r.PreparedPages(), dir.filePath(QStringLiteral("out.xlsx")), TfrxXlsxExportOptions()));
        EXPECT_NO_THROW(frxExportToPdf(r.PreparedPages(), dir.filePath(QStringLiteral("out.pdf")), TfrxPdfExportOptions()));
    }
}

TEST(ReportMalformed, LayoutRejectsValuesThatAreNoNumbers)
{
    struct Case { const char* Page; const char* Band; };
    const Case cases[] = {
        {"PaperHeight=\"nan\"", "Height=\"18\""},
        {"", "Height=\"inf\""},
        {"", "Height=\"-inf\""},
        {"LeftMargin=\"ten\"", "Height=\"18\""},
        {"", "Height=\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " | " + c.Band);
        TfrxReport r;
        r.AddReportPage(QStringLiteral("Kept"));
        try {
            r.LoadFromString(MalformedLayout(c.Page, c.Band, ""));
            ADD_FAILURE() << "loaded";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("is not valid"))) << e.Message().toStdString();
        }
        // The report keeps what it had.
        ASSERT_EQ(r.Pages().size(), 1);
        EXPECT_EQ(r.Pages().first()->Name(), QStringLiteral("Kept"));
    }
}

// Values no paper has are refused where the layout is read, and again where a band is printed
// (a script may set them): they would only make the preparation and the exports take all memory.
TEST(ReportMalformed, AbsurdLayoutValuesAreRefusedWithAClearError)
{
    struct Case { const char* Page; const char* Band; const char* Extra; };
    const Case cases[] = {
        {"", "Height=\"99999999\"", ""},
        {"", "Height=\"1e308\"", ""},
        {"PaperHeight=\"1e308\"", "Height=\"18\"", ""},
        {"EndlessHeight=\"True\"", "Height=\"-99999999\"", ""},
        {"LeftMargin=\"1000001\"", "Height=\"18\"", ""},
        {"", "Height=\"18\" Top=\"99999999\"", ""},
        {"", "Height=\"18\"", "<TfrxChild Name=\"C\" Height=\"10\"><TfrxMemoView Name=\"W\" Width=\"99999999\"/></TfrxChild>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " | " + c.Band + " | " + c.Extra);
        TfrxReport r;
        try {
            r.LoadFromString(MalformedLayout(c.Page, c.Band, c.Extra));
            ADD_FAILURE() << "loaded";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("is out of range"))) << e.Message().toStdString();
        }
    }
    // A row count beyond any form's lines, in the layout and set by the script.
    {
        TfrxReport r;
        QString layout = MalformedLayout("", "Height=\"18\"", "");
        EXPECT_THROW(r.LoadFromString(QString(layout).replace(QStringLiteral("RowCount=\"5\""), QStringLiteral("RowCount=\"99999999\""))),
                     EReportError);
        r.LoadFromString(layout);
        r.SetScriptText(QStringLiteral("begin MD.RowCount := 99999999; end."));
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("more than the 100000 rows"))) << e.Message().toStdString();
        }
    }
    // A band the script makes absurdly tall.
    {
        TfrxReport r;
        r.LoadFromString(MalformedLayout("", "Height=\"18\" OnBeforePrint=\"MDBefore\"", ""));
        r.SetScriptText(QStringLiteral("procedure MDBefore(Sender: TfrxComponent); begin MD.Height := 99999999; end; begin end."));
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("out of range"))) << e.Message().toStdString();
        }
    }
}

// The main script of a report runs before its first page is begun: printing a band or asking
// for a new page from there is refused with an error naming the call, never a crash. A stored
// printed form may carry such a script.
TEST(ReportMalformed, EngineCallsBeforeTheFirstPageAreRefused)
{
    const char* scripts[] = {
        "begin Engine.ShowBand(MD); end.",
        "begin Engine.NewPage; end.",
        "begin Engine.ShowBand(PH); Engine.NewPage; end.",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        TfrxReport r;
        r.LoadFromString(MalformedLayout("", "Height=\"18\"", ""));
        r.SetScriptText(QString::fromLatin1(script));
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("no page has been begun yet"))) << e.Message().toStdString();
        }
        // The same report without the call prepares its five rows.
        r.SetScriptText(QStringLiteral("begin end."));
        ASSERT_NO_THROW(r.PrepareReport());
        EXPECT_EQ(MalformedRowsPrinted(r.PreparedPages()), 5);
    }
}

// A script text doubled in a loop stops at the cap with a clear error instead of taking
// gigabytes; so do replacing and inserting that grow a text past it.
TEST(ReportMalformed, ScriptTextsAreCappedWithAClearError)
{
    const char* scripts[] = {
        "var s: String; i: Integer; begin s := 'x'; for i := 1 to 40 do s := s + s; end.",
        "var s: String; i: Integer; begin s := 'xx'; for i := 1 to 40 do s := StringReplace(s, 'x', 'xx', rfReplaceAll); end.",
        "var s: String; i: Integer; begin s := 'x'; for i := 1 to 40 do Insert(s, s, 1); end.",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        TfrxReport r;
        r.LoadFromString(MalformedLayout("", "Height=\"18\"", ""));
        r.SetScriptText(QString::fromLatin1(script));
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Text too long"))) << e.Message().toStdString();
        }
    }
    // Below the cap a script text is whole.
    TfrxReport r;
    r.LoadFromString(MalformedLayout("", "Height=\"18\"", ""));
    r.SetScriptText(QStringLiteral("var s: String; i: Integer; begin s := 'x'; for i := 1 to 20 do s := s + s; end."));
    ASSERT_NO_THROW(r.PrepareReport());
}

// The text and table exports refuse pages whose items stand beyond any paper (a script may
// have put them there) instead of making a grid of that size.
TEST(ReportMalformed, ExportsRefusePagesBeyondTheirGrid)
{
    TfrxReport r;
    r.LoadFromString(MalformedLayout("", "Height=\"18\"", ""));
    ASSERT_NO_THROW(r.PrepareReport());
    TfrxPreparedPages& pages = r.PreparedPages();
    ASSERT_GT(pages.Page(0).Items.size(), 1u);
    TfrxPreparedItem far = pages.Page(0).Items.back();
    far.Bounds.moveTop(26'000'000.0);
    pages.Page(0).Items.push_back(far);
    EXPECT_THROW(frxPlainText(pages, TfrxTextExportOptions()), EReportError);
    TfrxPreparedItem wide = pages.Page(0).Items.front();
    wide.Bounds.moveLeft(-1e300);
    pages.Page(0).Items.back() = wide;
    EXPECT_THROW(frxPlainText(pages, TfrxTextExportOptions()), EReportError);
}

#include "fb/IBSQL.h"

namespace reportdata_detail {
void BindParam(TIBSQLParam& param, const QString& dataType, const QVariant& value);
}

TEST(ReportQueryParams, WholeNumbersStayWholeAbove53Bits)
{
    TIBSQL q;
    q.SetSQLText(QStringLiteral("select cast(:P as bigint) from rdb$database"));
    TIBSQLParam& p = q.ParamByName(QStringLiteral("P"));
    const qint64 big = (qint64(1) << 53) + 1;
    const struct Case {
        const char* name;
        QVariant value;
        qint64 expected;
    } cases[] = {
        {"int64", QVariant::fromValue(big), big},
        {"text", QVariant(QString::number(big)), big},
        {"int", QVariant(-42), -42},
        {"double truncates", QVariant(12.9), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportdata_detail::BindParam(p, QStringLiteral("ftLargeint"), c.value);
        EXPECT_EQ(p.AsVariant().toLongLong(), c.expected);
    }
}
