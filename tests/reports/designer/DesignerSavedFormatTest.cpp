// The button panel of the report format designer and the calculated-column page, worked in the
// shown window: when the saved-format buttons show, what "Default" brings back for a report
// opened from a memorized one and for any other, the questions of the two save buttons, and
// columns put into an expression by a double click.
#include "reports/designer/DesignerFixture.h"

#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/NvReportSetting.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// A double click on the middle of a row of a list.
bool DoubleClickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->scrollToItem(found.front());
    const QPoint at = list->visualItemRect(found.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at, 30);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
}

} // namespace

class DesignerSavedFormatTest : public DesignerTest {
protected:
    QStringList SavedFormats()
    {
        return RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTSETTING from REPORTSAVEDFORMAT order by 1"));
    }
    // The designer as the preview opens it for a report with these rights and memorized report.
    TfrmNvReportFormats* ShowFor(const TReportDefinition& def, int rightsMode, int memorizedID)
    {
        auto* d = new TfrmNvReportFormats(nullptr, true, def);
        d->SetOpeningMode(rfpFonts);
        d->SetRightsMode(rightsMode);
        d->SetMemorizedReportID(memorizedID);
        d->AfterConstructionOrRaise();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }
    ScriptedDialogs Dialogs;
};

// "Default" of a report opened from a memorized report brings back that report's format; any
// other report gets the built-in format. Nothing is asked and nothing is stored either way.
TEST_F(DesignerSavedFormatTest, DefaultBringsBackTheMemorizedFormatOrTheBuiltInOne)
{
    TReportDefinition memorized = JournalClassDefinition();
    memorized.Root().SetInteger("LEFTMARGIN", 25);
    memorized.Root().SetText("FORMATDATE", QStringLiteral("dd/mm/yy"));
    TNvReportMemorized store(*Db, 1, true);
    const int id = store.Memorize(memorized, -1, QStringLiteral("Jurnal sempit"), QStringLiteral("Jurnal"));
    ASSERT_GT(id, 0);
    const struct {
        int RightsMode;
        int MemorizedID;
        const char* LeftMargin;
        int DatePattern; // row of the date list: 0 dd/mm/yy, 3 dd mmm yyyy (the built-in one)
    } cases[] = {{1, id, "25", 0}, {0, id, "10", 3}, {1, -1, "10", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RightsMode * 1000 + c.MemorizedID);
        const QStringList formatsBefore = SavedFormats();
        TfrmNvReportFormats* d = ShowFor(JournalClassDefinition(), c.RightsMode, c.MemorizedID);
        ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpFonts)->text()));
        TypeInto(d->edtLeftMargin, QStringLiteral("40"));
        const int asked = int(Dialogs.Messages().size());
        Errors.clear();
        Click(d->btnDefaultFormat);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(int(Dialogs.Messages().size()), asked);
        EXPECT_EQ(d->edtLeftMargin->text(), QLatin1String(c.LeftMargin));
        EXPECT_EQ(d->cbPrintDate->currentIndex(), c.DatePattern);
        EXPECT_EQ(SavedFormats(), formatsBefore);
        Click(d->btnOk);
        ASSERT_EQ(d->ModalResult(), mrOk) << Errors.join(u'|').toStdString();
        EXPECT_EQ(d->Definition().Integer("LEFTMARGIN"), QString::fromLatin1(c.LeftMargin).toInt());
        delete d;
    }
}

// The saved-format buttons wait until the clerk chooses a page in the list; each save asks its
// question first, and Cancel stores nothing and leaves the window as it was.
TEST_F(DesignerSavedFormatTest, TheSaveButtonsShowOnceAPageIsChosenAndAskFirst)
{
    TfrmNvReportFormats* d = ShowFor(JournalClassDefinition(), 0, -1);
    EXPECT_FALSE(d->pnlSaveFormat->isVisible()) << "the page the designer opens on is not the clerk's choice";
    // By key: the page list takes the focus and the clerk moves to the next page.
    d->lbPageList->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->lbPageList, Qt::Key_Up);
    EXPECT_EQ(d->CurrentPage(), rfpFonts - 1);
    EXPECT_TRUE(d->pnlSaveFormat->isVisible());
    ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpNumbers)->text()));
    TypeInto(d->edtDecimalPlaces, QStringLiteral("3"));
    const QStringList formatsBefore = SavedFormats();
    const struct {
        QPushButton* Button;
        QString Question;
    } buttons[] = {{d->btnSaveFormat, Txt::SAVE_FORMAT.Text().arg(d->edtReportTitle->text())},
                   {d->btnSaveFormatToAll, Txt::SAVE_FORMAT_ALL.Text()}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button->objectName().toStdString());
        Dialogs.Answer(mrCancel);
        Click(b.Button);
        EXPECT_EQ(Dialogs.Messages().value(Dialogs.Messages().size() - 1), b.Question);
        EXPECT_EQ(SavedFormats(), formatsBefore);
        EXPECT_EQ(d->edtDecimalPlaces->text(), QStringLiteral("3"));
        EXPECT_TRUE(d->isVisible());
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    delete d;
}

// The aging range holds digits only, however they come: typed letters are dropped and pasted
// text with anything but digits is refused whole.
TEST_F(DesignerSavedFormatTest, TheAgingRangeHoldsDigitsOnlyTypedOrPasted)
{
    TReportDefinition def = JournalClassDefinition();
    def.Root().SetFlag("OPTIONAGINGRANGE", true);
    def.Root().SetInteger("AGINGRANGE", 30);
    TfrmNvReportFormats* d = ShowDesigner(def, true, rfpAging);
    const struct {
        const char* Pasted;
        const char* Shown;
    } cases[] = {{"7b9", "30"}, {"-5", "30"}, {"1 2", "30"}, {"45", "45"}, {"12345", "123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pasted);
        d->edtAgingRange->setText(QStringLiteral("30"));
        d->edtAgingRange->setFocus(Qt::MouseFocusReason);
        d->edtAgingRange->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.Pasted));
        QTest::keyClick(d->edtAgingRange, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d->edtAgingRange->text(), QLatin1String(c.Shown));
    }
    TypeInto(d->edtAgingRange, QStringLiteral("9x0"));
    EXPECT_EQ(d->edtAgingRange->text(), QStringLiteral("90"));
    Click(d->btnOk);
    ASSERT_EQ(d->ModalResult(), mrOk) << Errors.join(u'|').toStdString();
    EXPECT_EQ(d->Definition().Integer("AGINGRANGE"), 90);
    delete d;
}

// A column double-clicked in the list of the calculated-column page takes the place of the
// selected text of the expression; a calculated column is refused and changes nothing.
TEST_F(DesignerSavedFormatTest, ADoubleClickedColumnTakesThePlaceOfTheSelection)
{
    TReportDefinition def = JournalClassDefinition();
    {
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(def.ToXml());
        g.PrepareDefinition();
        def = g.DefinitionDoc.Clone();
    }
    const TRptNode calc = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    calc.SetText("TITLE", QStringLiteral("Selisih"));
    calc.SetInteger("DATATYPE", 8);
    calc.SetText("CUSTOMVALUE", QStringLiteral("1 - 2"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    QApplication::processEvents();
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Selisih")));
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsCustomFieldValue);
    EXPECT_EQ(d->edtReportCustomFieldValue->toPlainText(), QStringLiteral("1 - 2"));
    // The list offers the rows of the selected columns, in their order.
    ASSERT_EQ(d->ListColReportCustom->count(), d->lvFilterColumns->count());
    for (int r = 0; r < d->lvFilterColumns->count(); ++r)
        EXPECT_EQ(d->ListColReportCustom->item(r)->text(), d->lvFilterColumns->item(r)->text());
    // "2" selected, then the amount double-clicked in its place.
    d->edtReportCustomFieldValue->setFocus();
    QTextCursor cursor = d->edtReportCustomFieldValue->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    d->edtReportCustomFieldValue->setTextCursor(cursor);
    ASSERT_TRUE(DoubleClickRow(d->ListColReportCustom, QStringLiteral("Jumlah")));
    EXPECT_EQ(d->edtReportCustomFieldValue->toPlainText(), QStringLiteral("1 - [JV.JVAMOUNT]"));
    EXPECT_TRUE(d->edtReportCustomFieldValue->hasFocus());
    // The calculated column itself: the message, and the expression as it was.
    Errors.clear();
    ASSERT_TRUE(DoubleClickRow(d->ListColReportCustom, QStringLiteral("Selisih")));
    EXPECT_EQ(Errors, QStringList{Txt::CUSTOM_FIELD_ADD.Text()});
    EXPECT_EQ(d->edtReportCustomFieldValue->toPlainText(), QStringLiteral("1 - [JV.JVAMOUNT]"));
    Errors.clear();
    Click(d->btnOk);
    ASSERT_EQ(d->ModalResult(), mrOk) << Errors.join(u'|').toStdString();
    EXPECT_EQ(d->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")).Text("CUSTOMVALUE"),
              QStringLiteral("1 - [JV.JVAMOUNT]"));
    delete d;
}
