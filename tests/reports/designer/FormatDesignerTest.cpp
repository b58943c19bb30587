// The report format designer worked as a clerk works it: opened from the preview's Modify button,
// a column added, a group with a footer total, a column filter and the date range set, OK; the
// preview then shows the report built from the designer's copy. Cancel leaves everything as it
// was, in the window and in the company file.
#include "reports/designer/DesignerFixture.h"

#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/NvReportSetting.h"
#include "rtl/Format.h"
#include "support/Screenshot.h"
#include "vcl/DBCtrls.h"
#include "widgets/CheckListBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <iostream>

using namespace designertest;
using namespace testsupport;

namespace {

QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

void ChoosePageRow(TfrmNvReportFormats* d, int row)
{
    const QRect r = d->lbPageList->visualItemRect(d->lbPageList->item(row));
    QTest::mouseClick(d->lbPageList->viewport(), Qt::LeftButton, {}, r.center(), 30);
    QApplication::processEvents();
}

} // namespace

TEST_F(DesignerTest, AClerkAddsAColumnAGroupAFilterAndDatesAndThePreviewShowsThem)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-003")));
    QPointer<TfrmNvReportFormats> designer;
    int result = -1;
    QTimer::singleShot(0, [&] {
        designer = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(designer, nullptr);
        TfrmNvReportFormats* d = designer;
        QApplication::setActiveWindow(d);
        // The designer opens on the filters and parameters, with the report's date range.
        EXPECT_EQ(d->CurrentPage(), rfpFilters);
        EXPECT_EQ(d->pcFilterParameter->currentWidget(), d->TabSheet2);
        EXPECT_EQ(d->DateFrom->Date(), EncodeDate(2024, 3, 1));
        TypeInto(d->DateFrom, FormatDateTime(d->DateFrom->DateFormat(), EncodeDate(2024, 3, 2)));
        TypeInto(d->DateTo, FormatDateTime(d->DateTo->DateFormat(), EncodeDate(2024, 3, 26)));

        // A column from the catalog: the source of the voucher.
        ChoosePageRow(d, rfpColumns);
        ASSERT_EQ(d->CurrentPage(), rfpColumns);
        QTreeWidgetItem* source = FindNode(d->TreeAvailableColumns, QStringLiteral("Source"));
        ASSERT_NE(source, nullptr);
        d->TreeAvailableColumns->setCurrentItem(source);
        Click(d->btnAddColumn);
        EXPECT_FALSE(d->ListUsedColumns->findItems(QStringLiteral("Source"), Qt::MatchExactly).isEmpty());
        // Added a second time it is refused.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        Click(d->btnAddColumn);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages().front(), ReportDesignerText::ALREADY_EXIST.Text().arg(QStringLiteral("Source")));

        // Shown in the report, and the amounts filtered: more than 600.
        ChoosePageRow(d, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
        QApplication::processEvents();
        ASSERT_TRUE(TickRow(d->lvFilterColumns, QStringLiteral("Source")));
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
        EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNumeric);
        Click(d->rbNumber[5]);
        TypeInto(d->edtNumberAmount, QStringLiteral("6x00"));
        EXPECT_EQ(d->edtNumberAmount->text(), QStringLiteral("600")) << "a letter is no key of a number";

        // Grouped by the source, with the amounts totalled in the group footer.
        ChoosePageRow(d, rfpGroups);
        ASSERT_EQ(d->CurrentPage(), rfpGroups);
        ASSERT_TRUE(Choose(d->cbAvailableGroup, QStringLiteral("Source")));
        ASSERT_EQ(d->GridGroups->rowCount(), 1);
        Click(d->btnMoreGroupSetting);
        EXPECT_TRUE(d->pnlMoreGroupSetting->isVisible());
        // A new group shows its header and footer as the report's groups do; the clerk keeps the
        // header and switches the footer off and on again.
        EXPECT_TRUE(d->cbShowGroupHeader->isChecked());
        ASSERT_TRUE(d->cbShowGroupFooter->isChecked());
        Click(d->cbShowGroupFooter);
        EXPECT_FALSE(d->Definition().Child("REPORTGROUPS").List("GROUP").Items(0).Flag("SHOWGROUPFOOTER"));
        EXPECT_FALSE(d->GroupFooterCol->isEnabled());
        Click(d->cbShowGroupFooter);
        EXPECT_TRUE(d->cbShowGroupHeader->isChecked());
        EXPECT_TRUE(d->cbShowGroupFooter->isChecked());
        EXPECT_TRUE(d->Definition().Child("REPORTGROUPS").List("GROUP").Items(0).Flag("SHOWGROUPFOOTER"));
        EXPECT_TRUE(d->GroupFooterCol->isEnabled());
        d->GroupFooterCol->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(TickRow(d->GroupFooterCol, QStringLiteral("Jumlah")));
        QTest::keyClick(d->GroupFooterCol, Qt::Key_Tab);
        EXPECT_EQ(d->Definition().Child("REPORTGROUPS").List("GROUP").Items(0).List("GROUPCOLUMNTOTAL").Count(), 1);

        // A title of its own.
        ChoosePageRow(d, rfpHeaderFooter);
        TypeInto(d->edtReportTitle, QStringLiteral("Jurnal Maret"));
        ShotOfWindow(d, "ReportFormat");
        Click(d->btnOk);
        if (d->isVisible()) {
            ADD_FAILURE() << "OK left the designer open: " << Errors.join(QLatin1Char('|')).toStdString();
            d->SetModalResult(mrCancel);
        }
    });
    result = w->OpenFormatDesigner(1);
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The rebuild message arrives and the preview builds the designer's copy.
    ASSERT_TRUE(WaitFor([&] { return w->FormatDesigner() == nullptr && w->ReportIdle(); }));
    QApplication::processEvents();
    const QString csv = PagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("Jurnal Maret"))) << csv.toStdString();
    for (const char* shown : {"JV-002", "JV-004", "3,000.00", "700.00", "3,700.00"})
        EXPECT_TRUE(csv.contains(QLatin1String(shown))) << shown << "\n" << csv.toStdString();
    // Outside the dates or not above 600.
    for (const char* left : {"JV-001", "JV-003", "JV-005", "1,500.00"})
        EXPECT_FALSE(csv.contains(QLatin1String(left))) << left << "\n" << csv.toStdString();
    const TReportDefinition shown = TReportDefinition::FromXml(w->DefinitionXml());
    const TRptNode root = shown.Root();
    EXPECT_EQ(root.Date("PARAMDATE1"), EncodeDate(2024, 3, 2));
    EXPECT_EQ(root.Date("PARAMDATE2"), EncodeDate(2024, 3, 26));
    const TRptNode amount = root.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT"));
    EXPECT_EQ(amount.List("FILTERS").Lines(), QStringList{QStringLiteral("JV.JVAMOUNT > 600")});
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups[0].Text("ALIASNAME"), QStringLiteral("JV.SOURCE"));
    EXPECT_TRUE(groups[0].Flag("SHOWGROUPFOOTER"));
    ASSERT_EQ(groups[0].List("GROUPCOLUMNTOTAL").Count(), 1);
    EXPECT_EQ(groups[0].List("GROUPCOLUMNTOTAL").Items(0).Text("ALIASNAME"), QStringLiteral("JV.JVAMOUNT"));
    // Nothing was stored: a report is formatted for this preview only.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});
}

TEST_F(DesignerTest, CancelLeavesThePreviewAndTheCompanyFileAsTheyWere)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    const QByteArray before = w->DefinitionXml();
    const QString csvBefore = PagesCsv(*w);
    const QStringList formatsBefore = RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTSETTING from REPORTSAVEDFORMAT order by 1"));
    const TNvReportGenerator* generator = w->Generator();
    for (const bool byEscape : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
            ASSERT_NE(d, nullptr);
            QApplication::setActiveWindow(d);
            ChoosePageRow(d, rfpColumns);
            d->TreeAvailableColumns->setCurrentItem(FindNode(d->TreeAvailableColumns, QStringLiteral("Source")));
            Click(d->btnAddColumn);
            ChoosePageRow(d, rfpGroups);
            Choose(d->cbAvailableGroup, QStringLiteral("Jumlah"));
            ChoosePageRow(d, rfpHeaderFooter);
            TypeInto(d->edtReportTitle, QStringLiteral("Tidak jadi"));
            ChoosePageRow(d, rfpNumbers);
            TypeInto(d->edtDecimalPlaces, QStringLiteral("0"));
            if (byEscape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                Click(d->btnClose);
        });
        EXPECT_EQ(w->OpenFormatDesigner(1), mrCancel);
        QApplication::processEvents();
        EXPECT_EQ(w->FormatDesigner(), nullptr);
        EXPECT_EQ(w->DefinitionXml(), before);
        EXPECT_EQ(w->Generator(), generator) << "nothing was built again";
        EXPECT_EQ(PagesCsv(*w), csvBefore);
    }
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTSETTING from REPORTSAVEDFORMAT order by 1")), formatsBefore);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A value the designer refuses is told once, whichever way the clerk leaves the field for OK or
// "Save Format" (a click, Enter), with a message window standing in between: the designer stays
// open, nothing is stored, and the report is not built again.
TEST_F(DesignerTest, ARefusedValueIsToldOnceAndOKStaysOpen)
{
    const TReportDefinition def = JournalClassDefinition();
    const QStringList formatsBefore = RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTSETTING from REPORTSAVEDFORMAT order by 1"));
    const QString empty = ReportDesignerText::CANNOT_BE_EMPTY.Text().arg(ReportDesignerText::DECIMAL_PLACES.Text());
    const QString margin = ReportDesignerText::NOT_WHOLE_NUMBER.Text().arg(ReportDesignerText::MARGIN.Text()).arg(0).arg(999);
    enum class TWay { ClickOK, EnterInField, ClickSaveFormat };
    const struct {
        TWay Way;
        bool Margin;
        QString Message;
    } cases[] = {{TWay::ClickOK, false, empty}, {TWay::EnterInField, false, empty}, {TWay::ClickSaveFormat, false, empty},
                 {TWay::ClickOK, true, margin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Way) * 10 + int(c.Margin));
        TfrmNvReportFormats* d = ShowDesigner(def, true, c.Margin ? rfpFonts : rfpNumbers);
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        Errors.clear();
        QLineEdit* field = c.Margin ? d->edtLeftMargin : d->edtDecimalPlaces;
        // The saved-format buttons show once a page is chosen in the list.
        if (c.Way == TWay::ClickSaveFormat)
            ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpNumbers)->text()));
        TypeInto(field, QString(), false);
        if (c.Way == TWay::EnterInField)
            QTest::keyClick(field, Qt::Key_Return);
        else if (c.Way == TWay::ClickOK)
            Click(d->btnOk);
        else
            Click(d->btnSaveFormat);
        EXPECT_EQ(Errors, QStringList{c.Message});
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << "no question before the value is mended";
        EXPECT_NE(d->ModalResult(), mrOk);
        EXPECT_TRUE(d->isVisible());
        if (!c.Margin)
            EXPECT_TRUE(field->hasFocus()) << "the focus is back on the field";
        // Mended, OK closes the designer.
        TypeInto(field, QStringLiteral("2"), false);
        Errors.clear();
        Click(d->btnOk);
        EXPECT_EQ(d->ModalResult(), mrOk) << Errors.join(u'|').toStdString();
        EXPECT_EQ(d->Definition().Integer(c.Margin ? "LEFTMARGIN" : "DECIMALPLACES"), 2);
        delete d;
    }
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTSETTING from REPORTSAVEDFORMAT order by 1")), formatsBefore);
}

// The separators of the Numbers page are those of the report the preview shows; the program's
// own separators stay as they were.
TEST_F(DesignerTest, TheSeparatorsOfTheNumbersPageReachThePreview)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    const QChar thousand = FormatSettings().ThousandSeparator, decimal = FormatSettings().DecimalSeparator;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        ChoosePageRow(d, rfpNumbers);
        TypeInto(d->edtThousandSep, QStringLiteral("."));
        TypeInto(d->edtDecimalSep, QStringLiteral(","));
        Click(d->btnOk);
        if (d->isVisible())
            d->SetModalResult(mrCancel);
    });
    ASSERT_EQ(w->OpenFormatDesigner(1), mrOk);
    ASSERT_TRUE(WaitFor([&] { return w->FormatDesigner() == nullptr && w->ReportIdle(); }));
    const QString csv = PagesCsv(*w);
    for (const char* shown : {";1.500,00", ";3.000,00", ";5.950,00"})
        EXPECT_TRUE(csv.contains(QLatin1String(shown))) << shown << "\n" << csv.toStdString();
    EXPECT_EQ(FormatSettings().ThousandSeparator, thousand);
    EXPECT_EQ(FormatSettings().DecimalSeparator, decimal);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
