// The settlement dialog at the hands of a clerk: "Use" clicked and pressed with the space bar,
// an amount typed (a minus sign refused), the window closed with the amount still in the
// editor; the caller's rows read afterwards.
#include "PeriodEndFixture.h"

#include "data/MemTable.h"
#include "ledger/APSettlementForm.h"
#include "ledger/PeriodEndText.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class SettlementDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rows.AddField<TStringField>(QStringLiteral("PAY"), 1);
        Rows.AddField<TStringField>(QStringLiteral("FORMNO"), 30);
        Rows.AddField<TDateField>(QStringLiteral("PAYMENTDATE"));
        Rows.AddField<TBCDField>(QStringLiteral("RATE"));
        Rows.AddField<TBCDField>(QStringLiteral("OWING"));
        Rows.AddField<TBCDField>(QStringLiteral("SETLMENTAMOUNT"));
        Rows.Open();
        const struct {
            const char* No;
            int Owing;
            int Settled;
        } rows[] = {{"DP-1", 1000, 0}, {"DP-2", 500, 50}};
        for (const auto& r : rows) {
            Rows.Append();
            Rows.FieldByName(QStringLiteral("PAY"))->SetAsString(QStringLiteral(" "));
            Rows.FieldByName(QStringLiteral("FORMNO"))->SetAsString(QString::fromLatin1(r.No));
            Rows.FieldByName(QStringLiteral("PAYMENTDATE"))->SetAsDateTime(EncodeDate(2024, 1, 10));
            Rows.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
            Rows.FieldByName(QStringLiteral("OWING"))->SetAsCurrency(Currency(r.Owing));
            Rows.FieldByName(QStringLiteral("SETLMENTAMOUNT"))->SetAsCurrency(Currency(r.Settled));
            Rows.Post();
        }
        Rows.First();
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e))
                return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
        Form = CreateForm<TfrmAPSettlement>(nullptr);
        Form->Setup(true, QStringLiteral("PO-7"), &Rows, [this] {
            ++Toggles;
            ToggleDownPayment(Rows);
        });
        Form->show();
        QApplication::setActiveWindow(Form.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.data()));
    }
    void TearDown() override
    {
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
    }
    void ClickCell(int column, int row)
    {
        TNvDBGrid* g = Form->DBGrid1;
        const QRect r = g->CellRect(column + g->IndicatorOffset(), row + g->TitleOffset());
        // The cell is in the grid's own coordinates; the mouse goes to its viewport.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->viewport()->mapFrom(g, r.center()));
        // Clicks further apart than a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QCoreApplication::processEvents();
    }
    QString Row(int recNo)
    {
        Rows.SetRecNo(recNo);
        return Rows.FieldByName(QStringLiteral("PAY"))->AsString() + QLatin1Char(':') +
               Rows.FieldByName(QStringLiteral("SETLMENTAMOUNT"))->AsCurrency().ToString();
    }
    TMemTable Rows;
    QPointer<TfrmAPSettlement> Form;
    QStringList Errors;
    int Toggles = 0;
};

TEST_F(SettlementDialogTest, UseFillsTheWholeOpenAmountAndClearsItAgain)
{
    EXPECT_EQ(Form->lblNumber->text(), PeriodEndText::FROM_PO_NO.Text());
    EXPECT_EQ(Form->editNumber->text(), QStringLiteral("PO-7"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pelunasan"));
    EXPECT_FALSE(Form->btnCancel->isVisible());
    // The hand-typed amount of DP-2 shows as used.
    Rows.SetRecNo(2);
    EXPECT_EQ(Rows.FieldByName(QStringLiteral("PAY"))->DisplayText(), QStringLiteral("\u2714"));
    Rows.SetRecNo(1);
    EXPECT_EQ(Rows.FieldByName(QStringLiteral("PAY"))->DisplayText(), QString());
    ClickCell(0, 0);
    EXPECT_EQ(Toggles, 1);
    EXPECT_EQ(Form->DBGrid1->SelectedField()->FieldName(), QStringLiteral("SETLMENTAMOUNT"));
    ClickCell(1, 0);    // another column toggles nothing
    EXPECT_EQ(Toggles, 1);
    ClickCell(0, 0);
    EXPECT_EQ(Toggles, 2);
    ClickCell(0, 1);    // one click clears the hand-typed amount
    EXPECT_EQ(Toggles, 3);
    EXPECT_EQ(Rows.RecNo(), 2);
    Form->btnOK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Row(1), QStringLiteral(" :0"));
    EXPECT_EQ(Row(2), QStringLiteral(" :0"));
}

// The "Use" cell draws the entry form's tick glyph for a row in use (marked, or with an amount
// typed by hand) on white, and nothing for a row not in use.
TEST_F(SettlementDialogTest, TheUseCellShowsTheEntryFormsTickForARowInUse)
{
    QPixmap tick(9, 9);
    tick.fill(Qt::red);
    Form->SetTickGlyph(tick);
    TNvDBGrid* g = Form->DBGrid1;
    g->viewport()->update();
    QCoreApplication::processEvents();
    const auto redIn = [&](int row) {
        const QRect r = g->CellRect(g->IndicatorOffset(), row + g->TitleOffset());
        const QImage shot = g->grab(r).toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red))
                    ++red;
        return red;
    };
    EXPECT_EQ(redIn(0), 0) << "DP-1 is not in use";
    EXPECT_EQ(redIn(1), 81) << "DP-2's hand-typed amount: the whole glyph";
    ClickCell(0, 0);
    g->viewport()->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(redIn(0), 81) << "DP-1 used now";
}

TEST_F(SettlementDialogTest, TheClerkUsesARowWithTheSpaceBarAndTypesAnAmountWithoutMinus)
{
    // The clerk tabs from OK into the grid.
    Form->btnOK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form->btnOK, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->SelectedField()->FieldName(), QStringLiteral("FORMNO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(Form->DBGrid1->SelectedField()->FieldName(), QStringLiteral("PAY"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Toggles, 1);
    ASSERT_EQ(Form->DBGrid1->SelectedField()->FieldName(), QStringLiteral("SETLMENTAMOUNT"));
    // The clerk types over the amount: a minus sign is not taken.
    for (QChar c : QStringLiteral("-250")) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    // Closed with the close box, the amount in the editor is kept.
    Form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Row(1), QStringLiteral("1:250"));
}

// A minus typed into the open editor after the amount's first digit is refused as the first one
// is: the amount stays positive.
TEST_F(SettlementDialogTest, AMinusTypedAfterTheFirstDigitIsRefusedToo)
{
    ClickCell(5, 0);
    ASSERT_EQ(Form->DBGrid1->SelectedField()->FieldName(), QStringLiteral("SETLMENTAMOUNT"));
    for (QChar c : QStringLiteral("3-0-0")) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(Form->DBGrid1->EditorMode());
    EXPECT_EQ(Form->DBGrid1->InplaceEditor()->text(), QStringLiteral("300"));
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Toggles, 0);
    EXPECT_EQ(Row(1), QStringLiteral(" :300"));
}

// An amount that is no number, still in the editor when OK is clicked, is told once and keeps the
// dialog open for the clerk to mend; the mended amount then goes in.
TEST_F(SettlementDialogTest, AnAmountThatIsNoNumberKeepsTheDialogOpenUntilItIsMended)
{
    ClickCell(5, 0);
    ClickCell(5, 0);
    for (QChar c : QStringLiteral("1.2.3")) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(Form->DBGrid1->EditorMode());
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->ModalResult(), mrNone);
    Errors.clear();
    // The close box likewise.
    Form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    Errors.clear();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : QStringLiteral("120")) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Row(1), QStringLiteral(" :120"));
}

} // namespace
