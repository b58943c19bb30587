// The tax forms printed from their layout files: each form class registered under its title and
// out of the report index; a form prepared from a layout of the test's own reads the return's
// key, the taxpayer number (the company's when none is given) and the rounding its caller handed
// with that call, from the open company; the working copy is made afresh each time and never
// holds a connection detail the delivered layout carried; a missing, oversized, damaged or
// database-less layout is refused with a message naming it.
#include "OtherReportsFixture.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "support/QStringPrint.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;

namespace {

// A form layout of our own: the company's name read through a query, the return's key read
// through a query that takes it as its parameter, and the variables printed.
void WriteFormLayout(const QString& path, bool withDatabase = true, const QStringList& carriedParams = {})
{
    TfrxReport r;
    r.SetReportName(QStringLiteral("Test Form"));
    TfrxDataPage* data = r.DataPage();
    if (withDatabase) {
        auto* db = new TfrxNvIBDatabase(data);
        db->SetName(QStringLiteral("NvxDatabase"));
        db->SetParams(carriedParams);
        if (!carriedParams.isEmpty())
            db->SetDatabaseName(QStringLiteral("/srv/secret/company.fdb"));
    }
    auto* q = new TfrxIBXQuery(data);
    q->SetName(QStringLiteral("Q"));
    q->SetDatabaseName(QStringLiteral("NvxDatabase"));
    q->SetSQLText(QStringLiteral("SELECT FIRST 1 COMPANYNAME, CAST(:ID AS INTEGER) AS RETURNID FROM COMPANY"));
    q->AddParam(QStringLiteral("ID"), QStringLiteral("ftInteger"), QStringLiteral("<ID>"));
    for (const char* v : {"ID", "NoNPWP", "DecimalPlaces", "TaxationNumber", "PerInvoice", "DecimalAbove"})
        r.Variables()->Add(QLatin1String(v), QStringLiteral("0"));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* band = new TfrxMasterData(page);
    band->SetName(QStringLiteral("MasterData1"));
    band->SetTop(1);
    band->SetHeight(20);
    band->SetDataSetName(QStringLiteral("Q"));
    const struct {
        const char* Name;
        const char* Text;
    } memos[] = {{"CompanyMemo", "Perusahaan [<Q.\"COMPANYNAME\">]"},
                 {"ReturnMemo", "SPT [<Q.\"RETURNID\">]"},
                 {"NPWPMemo", "NPWP [<NoNPWP>]"},
                 {"RoundingMemo", "Pembulatan [<DecimalPlaces>]/[<TaxationNumber>]/[<PerInvoice>]/[<DecimalAbove>]"}};
    double left = 0;
    for (const auto& m : memos) {
        auto* memo = new TfrxMemoView(band);
        memo->SetName(QLatin1String(m.Name));
        memo->SetLeft(left);
        memo->SetWidth(180);
        memo->SetHeight(18);
        memo->SetText(QString::fromUtf8(m.Text));
        left += 180;
    }
    r.SaveToFile(path);
}

QStringList PreparedTexts(TfrxReport& r)
{
    QStringList texts;
    for (const auto& p : r.PreparedPages().Pages())
        for (const auto& it : p.Items)
            texts << it.Text;
    return texts;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TaxFormReportsTest : public OtherReportsTest {
protected:
    void SetUp() override
    {
        OtherReportsTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        ExecCommit(QStringLiteral("update COMPANY set COMPANYNAME = 'PT Wajib Pajak', MEMO = '010|01.234.567.8-901.000|PKP-7'"));
        LoadCompanyData();
        Source = Folder.filePath(QStringLiteral("PPN1111.fr3"));
        WriteFormLayout(Source);
    }
    TTaxFormSettings Settings(int id) const
    {
        TTaxFormSettings s = TaxFormLayout(QStringLiteral("PPN1111.fr3"));
        s.SourceLayout = Source;
        s.RecordID = id;
        return s;
    }
    // The form of the class prepared on the open company: its printed texts.
    QStringList Printed(const char* className, const TTaxFormSettings& s)
    {
        std::unique_ptr<TNvxReportTaxFromFile> r = CreateTaxFormReport(QLatin1String(className), s);
        std::unique_ptr<TfrxReport> layout = r->PrepareLayout(GetIBDatabase());
        layout->PrepareReport();
        return PreparedTexts(*layout);
    }
    static QString Refusal(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    QTemporaryDir Folder;
    QString Source;
};

// Every form class under its title, in the registry and out of the index; another class is no
// tax form.
TEST_F(TaxFormReportsTest, TheFormClassesAreRegisteredUnderTheirTitles)
{
    const struct {
        const char* Class;
        const char* Title;
    } forms[] = {{"TNvxReportPPN1107", "Report PPN1107"},     {"TNvxReportPPN1107A", "Report PPN1107A"},
                 {"TNvxReportPPN1107B", "Report PPN1107B"},   {"TNvxReportFPSederhana", "Report Faktur Pajak Sederhana"},
                 {"TNvxReportPPN1108", "Report PPN1108"},     {"TNvxReportPPN1108A", "Report PPN1108A"},
                 {"TNvxReportPPN1108B", "Report PPN1108B"},   {"TNvxReportPPN1111", "Report PPN111"},
                 {"TNvxReportPPN1111AB", "Report PPN111AB"},  {"TNvxReportPPN1111A1", "Report PPN111A1"},
                 {"TNvxReportPPN1111A2", "Report PPN111A2"},  {"TNvxReportPPN1111B1", "Report PPN111B1"},
                 {"TNvxReportPPN1111B2", "Report PPN111B2"},  {"TNvxReportPPN1111B3", "Report PPN111B3"},
                 {"TNvxReportSPT1771", "SPT 1771"},           {"TNvxReportSPT1771I", "SPT 1771I"},
                 {"TNvxReportSPT1771II", "SPT 1771II"},       {"TNvxReportSPT1771III", "SPT 1771III"},
                 {"TNvxReportSPT1771IV", "SPT 1771IV"},       {"TNvxReportSPT1771V", "SPT 1771V"},
                 {"TNvxReportSPT1771VI", "SPT 1771VI"},       {"TNvxReportSPT_PAFISKAL", "SPT PAFISKAL"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Class);
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(QLatin1String(f.Class));
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetReportTitle(), QLatin1String(f.Title));
        EXPECT_EQ(cls->GetIndexGroup(), -1);
        EXPECT_TRUE(cls->GetReportDescription().isEmpty());
    }
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportTaxFromFile")), nullptr);
    EXPECT_FALSE(Refusal([&] { CreateTaxFormReport(QStringLiteral("TNvxReportTax"), Settings(1)); }).isEmpty());
    EXPECT_FALSE(Refusal([&] { CreateTaxFormReport(QStringLiteral("TNvxReportNoSuch"), Settings(1)); }).isEmpty());
}

// The return's key and the company's tax number when none is handed; a number handed is used;
// the rounding is each call's own: a form given none prints zeros after one given some.
TEST_F(TaxFormReportsTest, AFormReadsWhatItsCallHandsIt)
{
    TTaxFormSettings rounded = Settings(42);
    rounded.DecimalPlaces = 2;
    rounded.TaxationNumber = 3;
    rounded.PerInvoice = 1;
    rounded.DecimalAbove = 5;
    QStringList texts = Printed("TNvxReportPPN1111A1", rounded);
    for (const char* t : {"Perusahaan PT Wajib Pajak", "SPT 42", "NPWP 01.234.567.8-901.000", "Pembulatan 2/3/1/5"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << "\n" << texts.join(u'|').toStdString();

    TTaxFormSettings plain = Settings(43);
    plain.NPWP = QStringLiteral("09.876.543.2-100.000");
    texts = Printed("TNvxReportPPN1111", plain);
    for (const char* t : {"SPT 43", "NPWP 09.876.543.2-100.000", "Pembulatan 0/0/0/0"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << "\n" << texts.join(u'|').toStdString();
    // The number handed once is not kept for the next form.
    texts = Printed("TNvxReportPPN1111AB", Settings(44));
    EXPECT_TRUE(texts.contains(QStringLiteral("NPWP 01.234.567.8-901.000"))) << texts.join(u'|').toStdString();
}

// The working copy goes to the user's report folder, is made afresh from the delivered layout
// each time, and holds neither the connection parameters nor the file name the delivered layout
// carried; no file of the user's folder holds them after the preview.
TEST_F(TaxFormReportsTest, TheWorkingCopyIsFreshAndHoldsNoConnection)
{
    WriteFormLayout(Source, true, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=LayoutSecret")});
    const TTaxFormSettings s = Settings(7);
    EXPECT_TRUE(s.WorkLayout.startsWith(GetReportFolder())) << s.WorkLayout.toStdString();
    QWidget* preview = ShowTaxFormReport(QStringLiteral("TNvxReportPPN1111B1"), s);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report PPN111B1"));
    const QByteArray work = FileBytes(s.WorkLayout);
    ASSERT_FALSE(work.isEmpty());
    EXPECT_FALSE(work.contains("LayoutSecret"));
    EXPECT_FALSE(work.contains("/srv/secret"));
    EXPECT_TRUE(work.contains("SELECT FIRST 1 COMPANYNAME"));
    const QString companyFile = GetIBDatabase()->DatabaseName();
    for (const QFileInfo& f : QDir(GetUserDataFolder()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        EXPECT_FALSE(FileBytes(f.filePath()).contains("LayoutSecret")) << f.filePath().toStdString();
    for (const QFileInfo& f : QDir(GetReportFolder()).entryInfoList(QDir::Files)) {
        EXPECT_FALSE(FileBytes(f.filePath()).contains("LayoutSecret")) << f.filePath().toStdString();
        EXPECT_FALSE(FileBytes(f.filePath()).contains(companyFile.toUtf8())) << f.filePath().toStdString();
    }
    preview->close();
    // Something a user saved into the working copy does not survive the next preview.
    {
        QFile f(s.WorkLayout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("changed by hand");
    }
    const QStringList texts = Printed("TNvxReportPPN1111B1", s);
    EXPECT_TRUE(texts.contains(QStringLiteral("SPT 7"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(FileBytes(s.WorkLayout).contains("changed by hand"));
}

// Layouts that are no layout of ours: each refused with a message naming the file, nothing shown.
TEST_F(TaxFormReportsTest, AHostileLayoutIsRefusedWithAMessage)
{
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = Folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString huge = Folder.filePath(QStringLiteral("huge.fr3"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(17 * 1024 * 1024));
    }
    const QString noDatabase = Folder.filePath(QStringLiteral("nodb.fr3"));
    WriteFormLayout(noDatabase, false);
    const struct {
        QString Path;
        const char* Case;
    } cases[] = {
        {Folder.filePath(QStringLiteral("missing.fr3")), "missing"},
        {write(QStringLiteral("empty.fr3"), QByteArray()), "empty"},
        {write(QStringLiteral("text.fr3"), "not a layout at all"), "text"},
        {write(QStringLiteral("other.fr3"), "<html><body>x</body></html>"), "another XML"},
        {write(QStringLiteral("cut.fr3"), FileBytes(Source).left(200)), "cut short"},
        {write(QStringLiteral("binary.fr3"), QByteArray("\x00\xff\xfe<Kestrova\x01", 12)), "binary"},
        {huge, "too large"},
        {noDatabase, "a data set without a database"},
    };
    int before = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        before += w->isVisible();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TTaxFormSettings s = Settings(1);
        s.SourceLayout = c.Path;
        const QString message = Refusal([&] { ShowTaxFormReport(QStringLiteral("TNvxReportPPN1111"), s); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.Path))) << message.toStdString();
    }
    int after = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        after += w->isVisible();
    EXPECT_EQ(after, before);
}
