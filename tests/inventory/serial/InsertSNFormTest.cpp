// The serial-number entry dialog shown and typed into as a clerk types: numbers keyed and
// confirmed with Enter, several at once separated by ";", a run of consecutive numbers, a
// batch's quantity typed in the grid, refusals shown in Indonesian, Esc taking off what was
// added, OK keeping it; then what the line holds in the database.

#include "SerialWindowFixture.h"
#include "Screenshot.h"
#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "inventory/InsertSNForm.h"
#include "inventory/SNText.h"
#include "ui/NvEditAutoComplete.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

class InsertSNFormTest : public SerialWindowTest {
protected:
    QStringList GridNumbers() const
    {
        QStringList list;
        for (int r = 0; r < Form->DBGrid1->rowCount(); ++r)
            list << Form->DBGrid1->item(r, TfrmInsertSN::ColNumber)->text() + QLatin1Char(':') +
                        Form->DBGrid1->item(r, TfrmInsertSN::ColQuantity)->text();
        return list;
    }
};

} // namespace

TEST_F(InsertSNFormTest, AClerkKeysNumbersAndEscTakesOffWhatWasAdded)
{
    Show("S", -1, 3);
    EXPECT_EQ(Form->windowTitle(), Format(SNText::TITLE.Text(), {SNText::SELECT.Text(), QStringLiteral("S"), SNText::SERIAL.Text()}));
    EXPECT_EQ(Form->lblComplete->text(), QStringLiteral("3 Seri/Batch lagi untuk melengkapi!"));
    EXPECT_EQ(Form->btnOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Form->btnCancel->text(), QStringLiteral("&Batal"));
    EXPECT_FALSE(Form->edtQuantity->isVisible());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(GridNumbers(), QStringList{"SN-1:1"});
    EXPECT_EQ(Form->edtSN->text(), QString());
    // two at once, the second unknown: the first is taken, the refusal shown in Indonesian
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-2;SN-9")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(GridNumbers(), (QStringList{"SN-1:1", "SN-2:1"}));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Nomor \"SN-9\" tidak ditemukan")});
    EXPECT_EQ(Form->lblComplete->text(), QStringLiteral("1 Seri/Batch lagi untuk melengkapi!"));
    EXPECT_EQ(Form->lblSelected->text(), QStringLiteral("2 nomor Seri dipilih."));
    SaveScreenshots(Form.get(), QStringLiteral("frmInsertSN"));
    // a single quote is refused where it is typed
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN'3")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Errors.size(), 2);
    EXPECT_EQ(GridNumbers().size(), 2);
    // Esc: the dialog closes and the line holds what it held before
    Form->edtSN->clear();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(5000));
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    EXPECT_EQ(LineRows(), QStringList());
}

TEST_F(InsertSNFormTest, ARunOfConsecutiveNumbersIsCreatedAndOKKeepsIt)
{
    Show("SD", 1, 3);
    EXPECT_TRUE(Form->cbCreate->isChecked());
    EXPECT_FALSE(Form->spnCount->isEnabled());
    QTest::mouseClick(Form->cbConsecutive, Qt::LeftButton, {}, QPoint(5, Form->cbConsecutive->height() / 2));
    EXPECT_TRUE(Form->spnCount->isEnabled());
    Form->spnCount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("3")).Type(5000));
    Form->edtSN->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-0099")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(GridNumbers(), (QStringList{"SN-0099:1", "SN-0100:1", "SN-0101:1"}));
    EXPECT_FALSE(Form->lblComplete->isVisible());
    EXPECT_FALSE(Form->cbConsecutive->isChecked());
    Form->btnOK->click();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LineRows(), (QStringList{"SN-0099|1|1", "SN-0100|1|1", "SN-0101|1|1"}));
}

TEST_F(InsertSNFormTest, ABatchQuantityIsTypedInTheGridAndCheckedAgainstTheStock)
{
    Show("BT", -1, 10);
    EXPECT_TRUE(Form->edtQuantity->isVisible());
    EXPECT_TRUE(Form->cbBatchFromStock->isChecked());
    QTest::mouseClick(Form->cbBatchFromStock, Qt::LeftButton, {}, QPoint(5, Form->cbBatchFromStock->height() / 2));
    EXPECT_FALSE(Form->cbBatchFromStock->isChecked());
    Form->edtSN->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B-20")).Key(Qt::Key_Tab).Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("5")).Type(5000));
    EXPECT_EQ(Form->edtSN->text(), QStringLiteral("B-20"));
    EXPECT_EQ(Form->edtQuantity->text(), QStringLiteral("5"));
    EXPECT_TRUE(Form->btnAddSN->isEnabled());
    QTest::mouseClick(Form->btnAddSN, Qt::LeftButton);
    EXPECT_EQ(GridNumbers(), QStringList{"B-20:5"});
    EXPECT_EQ(Form->lblTotalBatch->text(), QStringLiteral("5 total kuantitas batch dipilih."));
    // the quantity typed over in the grid: above the stock refused, then corrected
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmInsertSN::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("30")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Tidak dapat ditambah!, Nomor \"B-20\" tidak mempunyai stok.")});
    EXPECT_EQ(GridNumbers(), QStringList{"B-20:5"});
    Form->DBGrid1->setCurrentCell(0, TfrmInsertSN::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(GridNumbers(), QStringList{"B-20:12"});
    EXPECT_EQ(Form->lblComplete->text(), QStringLiteral("2 Seri/Batch berlebih!"));
    // Remove asks first
    Dialogs.Answer(mrYes);
    Form->btnRemoveSN->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Apakah Anda ingin menghapus B-20 ?")});
    EXPECT_EQ(Form->DBGrid1->rowCount(), 0);
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), QStringList());
}

TEST_F(InsertSNFormTest, ARunThatOutgrowsTheLongestNumberStopsWithOneMessage)
{
    Show("SD", 1, 5);
    QTest::mouseClick(Form->cbConsecutive, Qt::LeftButton, {}, QPoint(5, Form->cbConsecutive->height() / 2));
    Form->spnCount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("5")).Type(5000));
    Form->edtSN->setFocus();
    // fifty nines: the next number would need a fifty-first digit
    const QString last(50, QLatin1Char('9'));
    ASSERT_TRUE(ClerkKeyboard().Text(last).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(GridNumbers(), QStringList{last + QStringLiteral(":1")});
    // said once, in Indonesian, and no question asked for the numbers that cannot follow
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Nomor terlalu besar!\rMasukkan nomor yang lebih kecil.")});
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), QStringList{last + QStringLiteral("|1|1")});
}

// An import and a long run go on the line whole and the grid and the labels follow them; a file
// with a malformed line is refused naming the line, and nothing of it is imported.
TEST_F(InsertSNFormTest, AnImportAndALongRunFillTheLineAndAMalformedFileImportsNothing)
{
    Show("SD", 1, 600);
    Form->ImportContent(QByteArrayLiteral("I-0001\nI-0002\n\"I-0003\n"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Data tidak dapat dibuka!, Kesalahan baca pada baris 3.\r\nPastikan format data "
                                                 "Anda benar.")});
    EXPECT_EQ(Form->DBGrid1->rowCount(), 0);

    QByteArray file;
    for (int i = 1; i <= 600; ++i)
        file += QStringLiteral("I-%1\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
    Form->ImportContent(file);
    EXPECT_EQ(Errors.size(), 1);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 600);
    EXPECT_EQ(Form->DBGrid1->item(599, TfrmInsertSN::ColNumber)->text(), QStringLiteral("I-0600"));
    EXPECT_EQ(Form->lblSelected->text(), QStringLiteral("600 nomor Seri dipilih."));
    EXPECT_FALSE(Form->lblComplete->isVisible());

    Form->cbConsecutive->setChecked(true);
    Form->spnCount->setValue(300);
    Form->edtSN->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("R-001")).Key(Qt::Key_Return).Type(20000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    ASSERT_EQ(Form->DBGrid1->rowCount(), 900);
    EXPECT_EQ(Form->lblSelected->text(), QStringLiteral("900 nomor Seri dipilih."));
    EXPECT_EQ(Form->lblComplete->text(), QStringLiteral("300 Seri/Batch berlebih!"));
    Form->btnOK->click();
    Line.Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*), min(S.SERIALNUMBER), max(S.SERIALNUMBER) from SNHistory H inner join "
                                  "SerialNumbers S on S.SNID = H.SNID where H.ItemHistID = 5000")),
              QStringList{"900|I-0001|R-300"});
}

// The drop-down offers what is in stock now: a number this line took leaves it; the import is
// offered where numbers come in or go out, not on a transfer line.
TEST_F(InsertSNFormTest, TheDropDownFollowsTheStockAndTheImportIsOfferedWhereNumbersComeInOrGoOut)
{
    Show("S", -1, 3);
    EXPECT_EQ(Form->DropDownEntries(), (QStringList{"SN-1", "SN-2", "SN-3"}));
    EXPECT_TRUE(Form->btnImportSN->isEnabled());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DropDownEntries(), (QStringList{"SN-2", "SN-3"}));
    Form->btnRemoveSN->setFocus();
    Dialogs.Answer(mrYes);
    Form->btnRemoveSNClick();
    EXPECT_EQ(Form->DropDownEntries(), (QStringList{"SN-1", "SN-2", "SN-3"}));

    struct Case {
        int Direction;
        bool ImportOffered;
    };
    for (const Case& c : {Case{1, true}, Case{-1, true}, Case{0, false}}) {
        Form.reset();
        Show("S", c.Direction, 1, 5001);
        EXPECT_EQ(Form->btnImportSN->isEnabled(), c.ImportOffered) << c.Direction;
    }
}

// Leaving the number edit with a single quote in it is refused there, the focus stays, and the
// click that left it adds nothing.
TEST_F(InsertSNFormTest, LeavingTheNumberEditWithAQuoteIsRefusedAndTheFocusStays)
{
    Show("S", -1, 3);
    const QString refusal = Error([] { CheckRejectedChars(QStringLiteral("SN'1"), SNText::SERIAL_NUMBER.Text()); });
    ASSERT_FALSE(refusal.isEmpty());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN'1")).Key(Qt::Key_Tab).Type(5000));
    QTest::qWait(50);
    EXPECT_EQ(Errors, QStringList{refusal});
    EXPECT_TRUE(Form->edtSN->hasFocus());
    QTest::mouseClick(Form->btnAddSN, Qt::LeftButton);
    QTest::qWait(50);
    for (const QString& e : Errors)
        EXPECT_EQ(e, refusal);
    EXPECT_EQ(Form->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(Form->edtSN->hasFocus());
    // mended, the number leaves the edit and goes on the line
    Form->edtSN->clear();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Tab).Type(5000));
    QTest::qWait(50);
    EXPECT_FALSE(Form->edtSN->hasFocus());
    Form->edtSN->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DBGrid1->rowCount(), 1);
}

// Enter in the number edit adds a number the item has even where the Add button waits for the
// right to create numbers.
TEST_F(InsertSNFormTest, EnterAddsAKnownNumberOnAnIncomingLineWithoutTheRightToCreateNumbers)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&Line);
    ExecSQLValues(q, QStringLiteral("update USERS set CREATESERIALNUMBER = 0 where USERID = 1"), {});
    ExecSQLValues(q, QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-9, 'SN-9', 1, 'S')"), {});
    q.Close();
    Show("S", 1, 1);
    EXPECT_FALSE(Form->cbCreate->isChecked());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-9")).Type(5000));
    EXPECT_FALSE(Form->btnAddSN->isEnabled());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LineRows(), QStringList{"SN-9|1|1"});
}

// A batch quantity typed in the grid and refused when the clerk leaves the grid keeps the clerk
// in the grid on that cell.
TEST_F(InsertSNFormTest, AQuantityRefusedOnLeavingTheGridKeepsTheFocusThere)
{
    Show("BT", -1, 10);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B-20")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 1);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmInsertSN::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("30")).Type(5000));
    // the clerk clicks into the number edit with the quantity still being typed
    QTest::mouseClick(Form->edtSN, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Tidak dapat ditambah!, Nomor \"B-20\" tidak mempunyai stok.")});
    EXPECT_TRUE(Form->DBGrid1->hasFocus());
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmInsertSN::ColQuantity));
    EXPECT_NE(Form->DBGrid1->item(0, TfrmInsertSN::ColQuantity)->text(), QStringLiteral("30"));
}

// The dialog takes the workstation's large-font and font-name settings.
TEST_F(InsertSNFormTest, TheDialogTakesTheWorkstationsFontSettings)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), false);
    settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    Show("S", -1, 3);
    const QFont plain = Form->edtSN->font();
    Form.reset();
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), true);
    Show("S", -1, 3);
    const QFont large = Form->edtSN->font();
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"));
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    EXPECT_EQ(plain.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(large.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(large.pointSize(), plain.pointSize() + 2);
}

// On an incoming line, which offers no drop-down, "Create new number if number not found" is set
// when the dialog shows; a clerk who unticks it keeps it unticked while adding numbers, so that a
// mistyped number is refused instead of created.
TEST_F(InsertSNFormTest, CreateNewNumberUntickedOnAnIncomingLineStaysUnticked)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&Line);
    ExecSQLValues(q, QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-9, 'SN-9', 1, 'S')"), {});
    q.Close();
    Show("S", 1, 2);
    ASSERT_TRUE(Form->cbCreate->isChecked());
    Form->cbCreate->setFocus();
    QTest::keyClick(Form->cbCreate, Qt::Key_Space);
    ASSERT_FALSE(Form->cbCreate->isChecked());
    Form->edtSN->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-9")).Key(Qt::Key_Return).Type(5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Form->cbCreate->isChecked()) << "the clerk's choice stays after a number was added";
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-99")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Nomor \"SN-99\" tidak ditemukan")});
    EXPECT_EQ(LineRows(), QStringList{"SN-9|1|1"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SerialNumbers where SerialNumber = 'SN-99'")), QStringList{"0"})
        << "the mistyped number is not created";
}

// Where the item keeps expiry dates, the number edit's check list ("..." or Ctrl+Enter) shows
// the numbers in stock with their expiry and the two dates of its filter: the numbers expiring
// within the dates stay (both ends included), and Ok adds the ones checked to the line. An item
// without expiry dates has no filter; an incoming line has no check list.
TEST_F(InsertSNFormTest, TheNumbersCheckListFiltersByExpiryDateAndOkAddsTheCheckedOnes)
{
    for (const char* sql : {"update Item set ManageExpired = 1 where ItemNo = 'S'",
                            "update SerialNumbers set ExpiredDate = '2027-01-31' where SNID = -1",
                            "update SerialNumbers set ExpiredDate = '2027-06-30' where SNID = -2",
                            "update SerialNumbers set ExpiredDate = '2027-12-31' where SNID = -3"})
        ExecCommit(QString::fromLatin1(sql));
    Show("S", -1, 3);
    TNvListView* list = Form->edtSN->CheckList();
    const auto shown = [list] {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(list->columnCount() - 1);
        return rows;
    };
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(list->isVisible()) << "Ctrl+Enter opens the check list";
    EXPECT_EQ(shown(), (QStringList{"SN-1|31/01/2027", "SN-2|30/06/2027", "SN-3|31/12/2027"}));
    ASSERT_TRUE(list->FromDate()->isVisible() && list->ToDate()->isVisible()) << "the expiry-date filter";
    list->FromDate()->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("30/06/2027")).Type(5000));
    list->ToDate()->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("31/12/2027")).Type(5000));
    EXPECT_EQ(shown(), (QStringList{"SN-2|30/06/2027", "SN-3|31/12/2027"}));
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(list->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GridNumbers(), (QStringList{"SN-2:1", "SN-3:1"}));
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), (QStringList{"SN-2|1|-1", "SN-3|1|-1"}));

    // Without expiry dates the check list has no filter; an incoming line has no check list.
    Form.reset();
    Show("BT", -1, 1);
    EXPECT_FALSE(Form->edtSN->ShowFilterDate());
    Form.reset();
    Show("S", 1, 1);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(Form->edtSN->CheckList()->isVisible());
}
