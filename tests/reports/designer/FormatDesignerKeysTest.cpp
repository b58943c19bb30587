// The report format window worked from the keyboard alone, as a clerk at month end works it: from
// the window's opening focus Tab reaches the range's "Dari" and "Sampai" boxes in reading order,
// and their captions' access keys take him to each box, the keys unique within the window.
#include "reports/designer/DesignerFixture.h"

#include "rtl/DateTime.h"
#include "support/LayoutFaults.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace designertest;
using namespace testsupport;

namespace {

// A date typed by keys into the control that has the focus, its old text replaced.
void TypeDateIntoFocus(TDateEdit* format, TDateTime date)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, FormatDateTime(format->DateFormat(), date));
    QApplication::processEvents();
}

void PressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
    QApplication::processEvents();
}

} // namespace

class FormatDesignerKeysTest : public DesignerTest {
protected:
    TfrmNvReportFormats* ShowOnRange()
    {
        TfrmNvReportFormats* d = ShowDesigner(JournalClassDefinition(), true, rfpFilters);
        d->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(d->DateFrom->isVisible() && d->DateTo->isVisible());
        return d;
    }
};

TEST_F(FormatDesignerKeysTest, TabFromTheOpeningFocusReachesFromThenTo)
{
    TfrmNvReportFormats* d = ShowOnRange();
    // Tab, Tab, ... until the range's start has the focus: the clerk types the start there, and
    // one more Tab takes him to its end.
    int presses = 0;
    while (QApplication::focusWidget() != d->DateFrom && presses < 10) {
        ASSERT_NE(QApplication::focusWidget(), d->DateTo) << "Tab reached Sampai before Dari";
        ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Tab));
        ++presses;
    }
    ASSERT_EQ(QApplication::focusWidget(), d->DateFrom) << "ten Tab presses did not reach Dari";
    ASSERT_NO_FATAL_FAILURE(TypeDateIntoFocus(d->DateFrom, EncodeDate(2024, 4, 1)));
    ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), d->DateTo) << "Tab from Dari did not go to Sampai";
    ASSERT_NO_FATAL_FAILURE(TypeDateIntoFocus(d->DateTo, EncodeDate(2024, 4, 30)));
    ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Tab));
    EXPECT_EQ(d->DateFrom->Date(), EncodeDate(2024, 4, 1));
    EXPECT_EQ(d->DateTo->Date(), EncodeDate(2024, 4, 30));
    // On from there, by the other parameters, Tab comes to OK.
    for (presses = 0; QApplication::focusWidget() != d->btnOk && presses < 30; ++presses)
        ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), d->btnOk);
    // Shift+Tab from the range's end goes back to its start, not round by the page's check boxes.
    d->DateTo->setFocus(Qt::TabFocusReason);
    ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(QApplication::focusWidget(), d->DateFrom);
}

TEST_F(FormatDesignerKeysTest, AccessKeysOfDariAndSampaiGoToTheirBoxes)
{
    TfrmNvReportFormats* d = ShowOnRange();
    auto* from = d->findChild<QLabel*>(QStringLiteral("lblParamDateFrom"));
    auto* to = d->findChild<QLabel*>(QStringLiteral("lblParamDateTo"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->buddy(), d->DateFrom);
    EXPECT_EQ(to->buddy(), d->DateTo);
    EXPECT_EQ(ShownAccessKeyClashes(d), QStringList());
    struct TCase {
        QLabel* Label;
        TDateEdit* Box;
        TDateTime Date;
    };
    // Each in turn from the other box, and from the page list where the window opens.
    for (const TCase& c : {TCase{to, d->DateTo, EncodeDate(2024, 5, 31)}, TCase{from, d->DateFrom, EncodeDate(2024, 5, 1)}}) {
        SCOPED_TRACE(from->text().toStdString() + " / " + c.Label->text().toStdString());
        const QChar key = AccessKeyOf(c.Label->text());
        ASSERT_FALSE(key.isNull()) << c.Label->text().toStdString() << " has no access key";
        for (QWidget* start : {static_cast<QWidget*>(d->lbPageList), static_cast<QWidget*>(c.Box == d->DateFrom ? d->DateTo : d->DateFrom)}) {
            start->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key(key.unicode()), Qt::AltModifier));
            ASSERT_EQ(QApplication::focusWidget(), c.Box) << "Alt+" << QString(key).toStdString() << " from " << start->objectName().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(TypeDateIntoFocus(c.Box, c.Date));
        ASSERT_NO_FATAL_FAILURE(PressInFocus(Qt::Key_Tab));
        EXPECT_EQ(c.Box->Date(), c.Date);
    }
}
