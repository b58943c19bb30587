// The tax forms read from their layout files, on a layout of the test's own: the working copy
// carries the return's key, the taxpayer number and the rounding handed with the call and reads
// the open company once the preview binds it; it never holds a connection detail the delivered
// layout carried, and nothing of the user's folder holds them after a preview; a layout that is
// missing, empty, no layout, cut short, binary, too large or names a database it does not have
// is refused with a message naming it, and nothing is shown.
#include "OtherReportsFixture.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "support/QStringPrint.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace otherreporttest;
using namespace testsupport;

namespace {

// A form layout: the company's name and the return's key read through a query that takes the
// key as its parameter, and the variables printed. carried: connection parameters the delivered
// file holds.
void WriteFormLayout(const QString& path, bool withDatabase = true, const QStringList& carried = {})
{
    TfrxReport r;
    r.SetReportName(QStringLiteral("Test Form"));
    TfrxDataPage* data = r.DataPage();
    if (withDatabase) {
        auto* db = new TfrxNvIBDatabase(data);
        db->SetName(QStringLiteral("NvxDatabase"));
        db->SetParams(carried);
        if (!carried.isEmpty())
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

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Refusal(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

class TaxFormFileTest : public OtherReportsTest {
protected:
    void SetUp() override
    {
        OtherReportsTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        ExecCommit(QStringLiteral("update COMPANY set COMPANYNAME = 'PT Wajib Pajak', MEMO = '010|01.234.567.8-901.000|PKP-7'"));
        LoadCompanyData();
        Source = Folder.filePath(QStringLiteral("SPT1771.fr3"));
        WriteFormLayout(Source);
    }
    TTaxFormSettings Settings(int id) const
    {
        TTaxFormSettings s;
        s.SourceLayout = Source;
        s.WorkLayout = QDir(GetReportFolder()).filePath(QStringLiteral("SPT1771.fr3"));
        s.RecordID = id;
        return s;
    }
    // The working copy of the form as the preview reads it: bound to the open company, prepared.
    QStringList Printed(const TTaxFormSettings& s)
    {
        CreateTaxFormReport(TNvxReportSPT1771::StaticClassName(), s);
        TfrxReport r;
        r.LoadFromFile(s.WorkLayout);
        BindReportDatabase(r, GetIBDatabase(), nullptr);
        r.PrepareReport();
        QStringList texts;
        for (const auto& p : r.PreparedPages().Pages())
            for (const auto& it : p.Items)
                texts << it.Text;
        return texts;
    }
    QTemporaryDir Folder;
    QString Source;
};

// The key, the company's tax number when none is handed and the rounding of the call; the next
// call's own rounding, not the last one's.
TEST_F(TaxFormFileTest, AFormReadsWhatItsCallHandsIt)
{
    TTaxFormSettings rounded = Settings(42);
    rounded.DecimalPlaces = 2;
    rounded.TaxationNumber = 3;
    rounded.PerInvoice = 1;
    rounded.DecimalAbove = 5;
    QStringList texts = Printed(rounded);
    for (const char* t : {"Perusahaan PT Wajib Pajak", "SPT 42", "NPWP 01.234.567.8-901.000", "Pembulatan 2/3/1/5"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << "\n" << texts.join(u'|').toStdString();
    TTaxFormSettings plain = Settings(43);
    plain.NPWP = QStringLiteral("09.876.543.2-100.000");
    texts = Printed(plain);
    for (const char* t : {"SPT 43", "NPWP 09.876.543.2-100.000", "Pembulatan 0/0/0/0"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << "\n" << texts.join(u'|').toStdString();
}

// A delivered layout that carries a sign-in and a file name: the working copy holds neither, and
// after the preview no file of the user's folders holds the password; the preview still reads the
// open company.
TEST_F(TaxFormFileTest, TheWorkingCopyHoldsNoConnectionDetail)
{
    WriteFormLayout(Source, true, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=LayoutSecret")});
    ASSERT_TRUE(FileBytes(Source).contains("LayoutSecret"));
    const TTaxFormSettings s = Settings(7);
    const int shownBefore = int(QApplication::topLevelWidgets().size());
    ShowTaxFormReport(TNvxReportSPT1771::StaticClassName(), s);
    QApplication::processEvents();
    EXPECT_GT(int(QApplication::topLevelWidgets().size()), shownBefore) << "the preview is shown";
    const QByteArray work = FileBytes(s.WorkLayout);
    ASSERT_FALSE(work.isEmpty());
    EXPECT_FALSE(work.contains("LayoutSecret"));
    EXPECT_FALSE(work.contains("/srv/secret"));
    EXPECT_FALSE(work.contains(GetIBDatabase()->DatabaseName().toUtf8()));
    for (const QString& folder : {GetUserDataFolder(), GetReportFolder()})
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
            EXPECT_FALSE(FileBytes(f.filePath()).contains("LayoutSecret")) << f.filePath().toStdString();
    const QStringList texts = Printed(s);
    EXPECT_TRUE(texts.contains(QStringLiteral("Perusahaan PT Wajib Pajak"))) << texts.join(u'|').toStdString();
}

// Files that are no layout of ours: each refused with a message naming it; nothing shown, no
// working copy written.
TEST_F(TaxFormFileTest, AHostileLayoutIsRefusedWithAMessage)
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
    const int shownBefore = int(QApplication::topLevelWidgets().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TTaxFormSettings s = Settings(1);
        s.SourceLayout = c.Path;
        s.WorkLayout = Folder.filePath(QStringLiteral("work-%1.fr3").arg(QLatin1String(c.Case)));
        const QString message = Refusal([&] { ShowTaxFormReport(TNvxReportSPT1771::StaticClassName(), s); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.Path))) << message.toStdString();
        EXPECT_FALSE(QFile::exists(s.WorkLayout));
    }
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), shownBefore);
}
