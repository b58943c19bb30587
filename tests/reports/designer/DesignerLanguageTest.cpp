// The format designer, "Memorize As" and "Report Tables Properties" opened once in English and
// once anew in Indonesian, as on a new installation: no text a clerk reads (captions, list
// entries, column titles, tips) stays English, apart from the report's own data and the words
// both languages share. Each page of the designer is pictured for review.
#include "reports/designer/DesignerFixture.h"

#include "core/UtilitySettings.h"
#include "support/Screenshot.h"
#include "support/WindowTexts.h"
#include "widgets/CheckListBox.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QMap>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

using namespace designertest;
using namespace testsupport;

namespace {

// Controls that show the report's data (its column titles and looked-up values), not the window's texts.
const QStringList DataControls{QStringLiteral("TreeAvailableColumns"), QStringLiteral("ListUsedColumns"), QStringLiteral("lvFilterColumns"),
                               QStringLiteral("GroupHeaderCol"), QStringLiteral("GroupFooterCol"), QStringLiteral("ListColReportCustom"),
                               QStringLiteral("cbAvailableGroup"), QStringLiteral("cbColumnField"), QStringLiteral("cbRowField"),
                               QStringLiteral("cbRowChartField"), QStringLiteral("ChLiBoxAnalysis"), QStringLiteral("cboFontName"),
                               QStringLiteral("cbPrintDate"), QStringLiteral("cboPaperSize"), QStringLiteral("edtReportName"),
                               QStringLiteral("edtReportTitle"), QStringLiteral("NvDBGrid1"), QStringLiteral("lblFilterColumn")};

// Tells whether a text found equal in both languages may stay so: it has no letters at all, or it
// is one of the words listed here, in either case of letters. "&Data " is trimmed to "Data" and
// passes, "10" passes for want of letters, while "&Font" becomes "Font" and counts as
// untranslated.
bool SameInBothLanguages(QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    static const QStringList same{QStringLiteral("OK"), QStringLiteral("Parameter"), QStringLiteral("Operator"), QStringLiteral("Data"),
                                  QStringLiteral("Area"), QStringLiteral("X"), QStringLiteral("(x)")};
    bool letters = false;
    for (const QChar c : text)
        letters = letters || c.isLetter();
    return !letters || same.contains(text, Qt::CaseInsensitive);
}

} // namespace

class DesignerLanguageTest : public DesignerTest {
protected:
    // Runs even when an ASSERT ends the test early, so language 1 (Indonesian) is set again
    // whatever the test left behind.
    void TearDown() override
    {
        SaveLanguageSetting(1);
        DesignerTest::TearDown();
    }

    // The texts of the three windows, opened in the language set.
    QMap<QString, QMap<QString, QString>> OpenAll(bool pictures)
    {
        // The outer key is the window's object name, the inner one the key ReadableTexts gives a
        // text. The two openings are matched by these keys, so they must not depend on the
        // language.
        QMap<QString, QMap<QString, QString>> texts;
        TReportDefinition def = JournalClassDefinition();
        // A journal has no aging page of its own; this flag adds it, and with it the last name in
        // the list of pages is used.
        def.Root().SetFlag("OPTIONAGINGRANGE", true);
        TfrmNvReportFormats* d = ShowDesigner(def, true, rfpColumns);
        d->resize(d->sizeHint().boundedTo(QSize(1000, 700)));
        // In the order of the page rows: p picks the row, the name and the rfp constant alike, so
        // a new page needs its name here at the same position.
        static const char* const pages[] = {"columns", "filters", "groups", "numbers", "header-footer", "fonts", "analysis", "aging"};
        for (int p = 0; p < d->PageRowCount(); ++p) {
            d->ChoosePage(p);
            // The comma keeps both calls under the one condition: a group is chosen first, then
            // its further settings are unfolded.
            if (p == rfpGroups && d->pnlMoreGroupSetting->isHidden())
                designertest::Choose(d->cbAvailableGroup, QStringLiteral("Jumlah")), Click(d->btnMoreGroupSetting);
            // A click toggles the box, so it is clicked only while unticked.
            if (p == rfpAnalysis && !d->cbShowasAnalysis->isChecked()) {
                Click(d->cbShowasAnalysis);
                designertest::Choose(d->cbColumnField, QStringLiteral("No. Bukti"));
                d->ChLiBoxAnalysis->SetChecked(0, true);
            }
            QApplication::processEvents();
            if (pictures)
                ShotOfWindow(d, (std::string("ReportFormat-") + pages[p]).c_str());
            // The selected columns lie on a second tab, turned to only after the page's first
            // picture is taken.
            if (p == rfpFilters) {
                d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
                ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah"));
                if (pictures)
                    ShotOfWindow(d, "ReportFormat-filters-columns");
            }
        }
        // Read once, after the loop, so that the texts filled in by visiting pages and choosing
        // rows are there too.
        texts.insert(d->objectName(), ReadableTexts(d, DataControls, false));
        delete d;
        auto* save = new TfrmNvReportSave(nullptr, Db.get(), 1);
        save->AfterConstructionOrRaise();
        save->show();
        QApplication::processEvents();
        if (pictures)
            ShotOfWindow(save, "MemorizeAs");
        texts.insert(save->objectName(), ReadableTexts(save, DataControls, false));
        delete save;
        TfrmRelatedTables* tables = TfrmRelatedTables::CreateOnDefinition(nullptr, def);
        tables->show();
        QApplication::processEvents();
        if (pictures)
            ShotOfWindow(tables, "ReportTables");
        texts.insert(tables->objectName(), ReadableTexts(tables, DataControls, false));
        delete tables;
        return texts;
    }
};

TEST_F(DesignerLanguageTest, NoTextOfTheDialogsOpenedInIndonesianIsLeftInEnglish)
{
    SaveLanguageSetting(0);
    const auto english = OpenAll(false);
    // Windows with the same object name would overwrite each other in the map, so three entries
    // also prove the names distinct.
    ASSERT_EQ(english.size(), 3);
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    const auto indonesian = OpenAll(true);
    messages.RestoreLanguage();
    for (auto window = english.begin(); window != english.end(); ++window) {
        SCOPED_TRACE(window.key().toStdString());
        // A window missing from the second opening gives an empty map here; the count below then
        // fails, where the loop alone would find nothing to report.
        const QMap<QString, QString> shown = indonesian.value(window.key());
        EXPECT_GT(shown.size(), 5);
        QStringList left;
        // Texts whose key is absent from the Indonesian window are passed over. The rest are
        // gathered first, so one run names every text left.
        for (auto it = window.value().begin(); it != window.value().end(); ++it)
            if (shown.contains(it.key()) && shown.value(it.key()) == it.value() && !SameInBothLanguages(it.value()))
                left << it.key() + QStringLiteral(" \"") + it.value() + u'"';
        EXPECT_TRUE(left.isEmpty()) << "English left: " << left.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
