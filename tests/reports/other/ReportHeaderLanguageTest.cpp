// The header blocks of every report family in Indonesian: each report of the report index, and
// the fixed-asset lists opened from their windows, printed over the asset company as a new
// (Indonesian) installation prints it; the filter line ("Disaring Menurut :..."), the column
// titles and the blocks of "caption : value" lines over the groups hold no caption of the
// business objects in English, no coded value in English and no life in English years and months.
#include "OtherReportsFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportExport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/other/FixedAssetReports.h"
#include "shell/Startup.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace otherreporttest;

namespace {

class ReportHeaderLanguageTest : public FixedAssetCompanyTest {
protected:
    // The English texts of the message file that read otherwise in Indonesian.
    static QSet<QString> TranslatedEnglish()
    {
        QFile f(QStringLiteral(KESTROVA_SOURCE_DIR "/resources/Indonesia/Indonesia.Ina"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        static const QRegularExpression entry(QStringLiteral("^![^;]*;\"(.*)\";\"(.*)\"$"));
        QSet<QString> english;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            // (The file is Windows-1252; its captions are plain letters.)
            const auto m = entry.match(QString::fromLatin1(raw).trimmed());
            if (m.hasMatch() && m.captured(1).trimmed() != m.captured(2).trimmed())
                english << m.captured(1).trimmed();
        }
        return english;
    }
    // The captions and coded values of every registered business and query object, and of the
    // objects their lookups refer to, as the program shows them in English.
    static void ObjectTexts(QSet<QString>& captions, QSet<QString>& coded)
    {
        const auto take = [&](TNvObject& o, const auto& self, int depth) -> void {
            for (int i = 1; i <= o.GetPropertyCount(); ++i) {
                TNvObjectProperty* p = o.GetProperty(i);
                if (!p)
                    continue;
                if (!p->Caption().trimmed().isEmpty())
                    captions << p->Caption().trimmed();
                for (const QString& c : p->ListCaptions())
                    if (!c.trimmed().isEmpty())
                        coded << c.trimmed();
                if (auto* lookup = dynamic_cast<TNvLookupProperty*>(p); lookup && depth < 2)
                    if (TNvObject* referenced = lookup->GetLookupObject())
                        self(*referenced, self, depth + 1);
            }
        };
        const TRegisterObject& registry = TRegisterObject::Instance();
        for (int i = 0; i < registry.Count(); ++i) {
            const TNvClassInfo* cls = registry.ClassAt(i);
            if (!cls || !cls->Factory)
                continue;
            std::unique_ptr<TNvObject> o(cls->Factory());
            if (!o)
                continue;
            if (!o->Initialized())
                o->init();
            take(*o, take, 0);
        }
    }
};

} // namespace

TEST_F(ReportHeaderLanguageTest, NoHeaderBlockOfAReportFamilyShowsAnEnglishCaption)
{
    LoadCompanyData();
    // Every report family and business object as the program registers them at start, and a
    // clerk who may open every report.
    RegisterProgramWindows();
    QStringList rights;
    for (const QString& column : Rows(QStringLiteral("select trim(F.RDB$FIELD_NAME) from RDB$RELATION_FIELDS F join RDB$FIELDS T on "
                                                     "T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE where F.RDB$RELATION_NAME = 'USERS' and "
                                                     "T.RDB$FIELD_TYPE = 7 and F.RDB$FIELD_NAME <> 'USERLEVEL'")))
        rights << column + QStringLiteral(" = 1");
    SetClerkRights(rights.join(QStringLiteral(", ")).toLatin1().constData());

    // What is English: the objects' captions and coded values in English that the language
    // files give another Indonesian text.
    QSet<QString> captions, coded;
    Indonesian.reset();
    ObjectTexts(captions, coded);
    Indonesian = std::make_unique<testsupport::ScopedIndonesianMessages>();
    QSet<QString> translated = TranslatedEnglish();
    // (An English word that is Indonesian as well, as the project reports print it.)
    translated.remove(QStringLiteral("Material"));
    captions &= translated;
    coded &= translated;
    ASSERT_TRUE(captions.contains(QStringLiteral("Disposed")));
    ASSERT_TRUE(coded.contains(QStringLiteral("Straight Line Method")));
    ASSERT_TRUE(coded.contains(QStringLiteral("No")));
    // The company's own data is no caption, whatever its language.
    QSet<QString> data;
    for (const char* sql : {"select ACCOUNTNAME from GLACCNT", "select NAME from PERSONDATA", "select FATYPEDESC from FASETTYP",
                            "select FAFISDESC from FAFISCAL", "select ASSETNAME from FIXASSET", "select NAME from WAREHS"})
        for (const QString& t : Rows(QLatin1String(sql)))
            data << t.trimmed();
    static const QRegularExpression englishLife(QStringLiteral("\\b(Yr|Mth)\\b"));
    const QString filteredBy = ProjectResourceString::STR_FILTEREDBY.Text();

    // Each report of the index, and the asset lists the asset windows print.
    std::vector<const TNvxReportClass*> reports;
    const TRegisterReportClass& registry = ReportClassRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (!registry.Items(i).IsLineSpacer() && registry.Items(i).GetIndexGroup() >= 0)
            reports.push_back(&registry.Items(i));
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReportFixedAssetList>(), &ReportClassOf<TNvxReportFixedAssetType>(),
                                     &ReportClassOf<TNvxReportFAList>(), &ReportClassOf<TNvxReportFAPreview>()})
        reports.push_back(c);
    ASSERT_GT(reports.size(), 100u);
    QSet<int> families;
    QStringList found, failed;
    int blocks = 0, printedBlocks = 0;
    static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
    // What a script gives a memo to show: the expression assigned to its text.
    static const QRegularExpression shownText(QStringLiteral("[Mm]emo\\.[Tt]ext\\s*:=((?:[^;']|'(?:[^']|'')*')*);"));
    for (const TNvxReportClass* c : reports) {
        const QString name = c->ClassName;
        const auto english = [&](const QString& text, bool value) {
            const QString t = text.trimmed();
            if (t.isEmpty() || data.contains(t))
                return;
            if ((value ? coded : captions).contains(t) || (value && englishLife.match(t).hasMatch()))
                found << name + QStringLiteral(": ") + t;
        };
        const auto filterLine = [&](const QString& text) {
            if (!text.startsWith(filteredBy))
                return false;
            for (const QString& title : text.mid(filteredBy.size()).split(QStringLiteral(", ")))
                english(title, false);
            return true;
        };
        TNvReportGenerator g;
        TfrxReport layout;
        try {
            auto r = c->Create(false);
            // (A report of a fixed layout file prints no generated header.)
            if (dynamic_cast<TNvxReportFR3*>(r.get()))
                continue;
            r->Definition().SetDate("PARAMDATE1", D(2024, 1, 1));
            r->Definition().SetDate("PARAMDATE2", D(2024, 12, 31));
            if (name == QLatin1String("TNvxReportFixedAssetList"))
                r->AssignReportFilters({QStringLiteral("FIXASSET.DISPOSED#in#('0')"), QStringLiteral("FIXASSET.DEPMETHOD#=#11"),
                                        QStringLiteral("FIXASSET.INTANGIBLE#in#('0')")});
            g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
            g.Report = &layout;
            g.Database = Db.get();
            g.BuildReport();
        } catch (const std::exception& e) {
            failed << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        families << c->GetIndexGroup();
        // The layout: the captions the title, the page header, the column titles and the group
        // headers print (a block's caption, its colon and its value are memos of their own), and
        // every text the report's script gives a memo (the coded values, the life in years and
        // months).
        const std::function<void(TfrxComponent*, bool)> walk = [&](TfrxComponent* parent, bool inHeader) {
            for (TfrxComponent* o : parent->Objects()) {
                const bool header = inHeader || qobject_cast<TfrxGroupHeader*>(o) || qobject_cast<TfrxReportTitle*>(o) ||
                                    qobject_cast<TfrxPageHeader*>(o) || qobject_cast<TfrxHeader*>(o);
                if (auto* m = qobject_cast<TfrxMemoView*>(o); m && header) {
                    const QString text = m->Text().trimmed();
                    if (text == QLatin1String(":"))
                        ++blocks;
                    else if (!text.contains(u'[') && !filterLine(text))
                        english(text, false);
                }
                walk(o, header);
            }
        };
        for (TfrxPage* page : layout.Pages())
            walk(page, false);
        for (auto a = shownText.globalMatch(layout.ScriptText()); a.hasNext();)
            for (auto m = literal.globalMatch(a.next().captured(1)); m.hasNext();)
                english(m.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'")), true);
        // What the report prints over the company: the filter line and the blocks.
        try {
            layout.PrepareReport();
        } catch (const std::exception&) {
            continue; // (a report that cannot print over this company was read from its layout)
        }
        for (const QString& row : frxCsvText(layout.PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")))) {
            const QStringList cells = testsupport::ReportRowCells(QString(row).remove(u'"'));
            for (int k = 0; k < cells.size(); ++k) {
                if (filterLine(cells[k]))
                    continue;
                if (cells[k] == QLatin1String(":")) {
                    ++printedBlocks;
                    if (k > 0)
                        english(cells[k - 1], false);
                    if (k + 1 < cells.size())
                        english(cells[k + 1], true);
                }
            }
        }
    }
    found.removeDuplicates();
    EXPECT_EQ(found, QStringList()) << found.join(u'\n').toStdString();
    // Every family built, and blocks enough to say something.
    EXPECT_EQ(failed, QStringList()) << failed.join(u'\n').toStdString();
    EXPECT_GE(families.size(), 12);
    EXPECT_GT(blocks, 100);
    EXPECT_GT(printedBlocks, 100);
}
