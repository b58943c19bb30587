// The option pages of the report format designer worked in the shown window: numbers with the
// header and footer, the analysis (a cross-tab or a chart, split or comparing periods) and the
// page set-up with the font samples.
#include "reports/designer/DesignerFixture.h"

#include "reports/designer/ReportDesignerText.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <iostream>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

TReportDefinition PreparedCopy(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

// A used column added to a definition as a report class adds it.
TRptNode AddUsedColumnTo(const TReportDefinition& def, const QString& alias, const QString& title, int dataType)
{
    const TRptNode c = def.Root().Child("USEDCOLUMNS").List("COLUMN").Add();
    c.SetText("ALIASNAME", alias);
    c.SetText("TITLE", title);
    c.SetInteger("DATATYPE", dataType);
    c.SetFlag("ENABLED", true);
    c.SetFlag("VISIBLEONMODIFY", true);
    c.SetFlag("VISIBLEONVIEW", true);
    return c;
}

QStringList AliasesOf(const TRptList& list)
{
    QStringList a;
    for (int i = 0; i < list.Count(); ++i)
        a << list[i].Text("ALIASNAME");
    return a;
}

} // namespace

class DesignerOptionsTest : public DesignerTest {
protected:
    bool PressOK(TfrmNvReportFormats* d)
    {
        Click(d->btnOk);
        if (d->ModalResult() != mrOk && !Errors.isEmpty())
            std::cerr << "OK refused: " << Errors.join(QLatin1Char('|')).toStdString() << std::endl;
        return d->ModalResult() == mrOk;
    }
    // A page chosen in the page list as the clerk chooses it.
    void Choose(TfrmNvReportFormats* d, int page)
    {
        d->lbPageList->setCurrentRow(page);
        QApplication::processEvents();
    }
    ScriptedDialogs Dialogs;
};

// ------------------------------------------------------------------------------ numbers, header and footer

TEST_F(DesignerOptionsTest, AnEmptyNumberFieldIsToldAndKeepsTheFocus)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpNumbers);
    for (QLineEdit* e : {d->edtDecimalPlaces, d->edtDividedBy}) {
        SCOPED_TRACE(e->objectName().toStdString());
        Errors.clear();
        TypeInto(e, QString());
        EXPECT_EQ(Errors.value(0), Txt::CANNOT_BE_EMPTY.Text().arg(e == d->edtDecimalPlaces ? Txt::DECIMAL_PLACES.Text() : Txt::DIVIDED_BY.Text()));
        EXPECT_TRUE(e->hasFocus());
        TypeInto(e, QStringLiteral("2"));
    }
    delete d;
}

TEST_F(DesignerOptionsTest, AHiddenReportHeaderKeepsItsLinesAndOtherPageNumbersPrintInParentheses)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    def.Root().SetText("FORMATDATE", QStringLiteral("yyyy-mm-dd"));
    def.Root().SetText("FORMATPAGENUM", QStringLiteral("Lembar [PAGE#]"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpHeaderFooter);
    EXPECT_EQ(d->cbPrintDate->currentIndex(), 0) << "a pattern that is none of the ten";
    EXPECT_EQ(d->cbPageNumberStyle->currentIndex(), 3);
    d->chkSubtitle->setChecked(true);
    ASSERT_TRUE(d->chkShowReportHeader->isChecked());
    Click(d->chkShowReportHeader);
    for (QWidget* w : std::initializer_list<QWidget*>{d->chkCompanyName, d->edtCompanyName, d->chkReportTitle, d->chkSubtitle, d->chkFilteredBy,
                                                      d->chkColumnTitle, d->chkHeaderEachPage, d->chkColumnHeaderEachPage,
                                                      d->chkPrintedDate, d->cbPrintDate})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->chkSubtitle->isChecked());
    EXPECT_TRUE(d->chkReportTitle->isChecked());
    d->chkPageNumber->setChecked(true);
    ASSERT_TRUE(PressOK(d));
    const TRptNode r = d->Definition();
    EXPECT_FALSE(r.Child("REPORTHEADERS").Flag("VISIBLE"));
    const TRptList headers = r.Child("REPORTHEADERS").List("HEADER");
    QList<int> types;
    for (int i = 0; i < headers.Count(); ++i)
        types << headers[i].Integer("HEADERTYPE");
    EXPECT_TRUE(types.contains(2) && types.contains(3)) << types.size();
    EXPECT_EQ(r.Text("FORMATDATE"), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(r.Text("FORMATPAGENUM"), QStringLiteral("([PAGE#])"));
    const TRptList footers = r.Child("REPORTFOOTERS").List("FOOTER");
    ASSERT_GT(footers.Count(), 0);
    EXPECT_EQ(footers[footers.Count() - 1].Integer("FOOTERTYPE"), 2);
    EXPECT_EQ(footers[footers.Count() - 1].Text("TITLE"), QStringLiteral("([PAGE#])"));
    delete d;
}

