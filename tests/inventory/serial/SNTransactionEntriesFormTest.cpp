// The list of serial-number entry documents on a new (Indonesian) installation: the documents
// of this month in number order with the transaction each completes, all of them with the date
// filter off, the number box going to a document as it is typed, Enter opening the current one,
// Ctrl+Del asking first (No keeps it) and deleting only the document, and a document another
// attachment saves showing without a key through the database's event.

#include "SerialFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/WholeTitles.h"

#include "core/UtilitySettings.h"
#include "inventory/SNText.h"
#include "inventory/SNTransactionEntriesForm.h"
#include "ledger/GLAccountForm.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

class SNTransactionEntriesFormTest : public SerialFixture {
protected:
    void SetUp() override
    {
        SerialFixture::SetUp();
        ExecCommit(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) "
                                  "values (71, 'TR-71', '2026-03-05', 0, 1, 'Pindah')"));
        ExecCommit(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO) values "
                                  "(71, 1, 'S', 2, 'PCS', 1)"));
        // Two of this month (numbered against their order of entry), one of long ago, one whose
        // transaction no longer exists.
        Entry(11, "SN-B", "current_date", 9, 71, "Budi");
        Entry(12, "SN-A", "current_date", 9, 71, "Ani");
        Entry(13, "SN-0", "'2020-01-02'", 9, 71, "Lama");
        Entry(14, "SN-C", "current_date", 9, 999, "Citra");
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = std::make_unique<TfrmTransactionSNEntries>(nullptr, Db.get(), 1);
        Form->OpenEntry = [this](int id) { Opened << id; };
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        SerialFixture::TearDown();
    }
    void Entry(int id, const char* number, const char* date, int type, int txID, const char* by)
    {
        ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID, "
                                  "PERSONCHARGE) values (%1, '%2', %3, %4, %5, '%6')")
                       .arg(id)
                       .arg(QLatin1String(number), QLatin1String(date))
                       .arg(type)
                       .arg(txID)
                       .arg(QLatin1String(by)));
    }
    QStringList Shown() const
    {
        QStringList rows;
        for (int r = 0; r < Form->DBGrid->rowCount(); ++r) {
            QStringList cells;
            for (int c : {TfrmTransactionSNEntries::ColEntryNo, TfrmTransactionSNEntries::ColPreparedBy,
                          TfrmTransactionSNEntries::ColTxType, TfrmTransactionSNEntries::ColTxNo,
                          TfrmTransactionSNEntries::ColTxDate})
                cells << Form->DBGrid->item(r, c)->text();
            rows << cells.join(u'|');
        }
        return rows;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmTransactionSNEntries> Form;
    QList<int> Opened;
};

} // namespace

TEST_F(SNTransactionEntriesFormTest, TheClerkFindsOpensAndDeletesDocumentsAndSeesOthersSaved)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Daftar Pengisian Nomor Seri Transaksi"));
    EXPECT_EQ(Form->DBGrid->horizontalHeaderItem(TfrmTransactionSNEntries::ColTxType)->text(), QStringLiteral("Tipe Transaksi"));
    const QString transferDay = GLCardDateText(EncodeDate(2026, 3, 5));
    const QString transfer = SNText::TypeNameText(9);
    EXPECT_NE(transfer, QStringLiteral("Item Transfer"));
    EXPECT_EQ(Shown(), (QStringList{"SN-A|Ani|" + transfer + "|TR-71|" + transferDay, "SN-B|Budi|" + transfer + "|TR-71|" + transferDay,
                                    "SN-C|Citra|" + transfer + "||"}));
    ShotOfWindow(Form.get(), "serial-number-entry-list");
    EXPECT_EQ(CutTitles(Form->DBGrid), QStringList());

    // The date filter off: the document of long ago too.
    Form->cbFilterDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(Form->DBGrid->rowCount(), 4);
    EXPECT_EQ(Form->DBGrid->item(0, 0)->text(), QStringLiteral("SN-0"));
    EXPECT_FALSE(Form->edtStartDate->isEnabled());

    // The number box goes to the document as it is typed; a number no document has beeps and stays.
    Form->edtFindCode->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("sn-b")).Type(3000));
    EXPECT_EQ(Form->CurrentEntryID(), 11);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x")).Type(3000));
    EXPECT_EQ(Form->CurrentEntryID(), 11);

    // Enter on the grid opens the current document.
    Form->DBGrid->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Opened, QList<int>{11});

    // Ctrl+Del: No keeps it; Yes deletes only the document row.
    const QStringList history = Rows(QStringLiteral("select count(*) from SNHistory"));
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("'SN-B'"))) << Dialogs.Questions()[0].message.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{"4"});
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY order by ENTRYNO")),
              (QStringList{"SN-0", "SN-A", "SN-C"}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory")), history);
    EXPECT_EQ(Form->DBGrid->rowCount(), 3);

    // Another attachment saves a document: the list shows it without a key pressed.
    ExecOnFile(Company.Path(), QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, "
                                              "TRANSACTIONID, PERSONCHARGE) values (15, 'SN-D', current_date, 9, 71, 'Dewi')"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->DBGrid->rowCount() == 4; }, 10000));
    EXPECT_EQ(Form->DBGrid->item(3, 0) ? Form->DBGrid->item(3, 0)->text() : QString(), QStringLiteral("SN-D"));
}

namespace {

// Answers Yes; while the question stands, another clerk's document arrives in the list.
class ArrivingWhileAsked : public TDialogService {
public:
    std::function<void()> WhileAsked;
    QStringList Asked;
    TModalResult MessageDlg(const QString&, const QString& message, TMsgDlgType, TMsgDlgButtons, int) override
    {
        Asked << message;
        if (WhileAsked)
            WhileAsked();
        return mrYes;
    }
    TModalResult MessageDlgWithCheck(const QString&, const QString& message, TMsgDlgType, TMsgDlgButtons, const QString&,
                                     bool&) override
    {
        Asked << message;
        return mrCancel;
    }
    void ShowMessage(const QString& message) override { Asked << message; }
};

} // namespace

// Ctrl+Del on SN-B; while the clerk is asked, another clerk's document that sorts before it
// arrives and the list refreshes under the question: Yes deletes SN-B, the document asked
// about, and no other.
TEST_F(SNTransactionEntriesFormTest, YesDeletesTheDocumentAskedAboutThoughTheListChangedMeanwhile)
{
    Form->edtFindCode->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-B")).Type(3000));
    ASSERT_EQ(Form->CurrentEntryID(), 11);
    auto* service = new ArrivingWhileAsked;
    service->WhileAsked = [&] {
        ExecOnFile(Company.Path(), QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, "
                                                  "TRANSACTIONID, PERSONCHARGE) values (16, 'SN-0A', current_date, 9, 71, 'Eko')"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->DBGrid->rowCount() == 4; }, 10000));
    };
    auto previous = SetDialogService(std::unique_ptr<TDialogService>(service));
    Form->DBGrid->setFocus();
    const bool typed = ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000);
    const QStringList asked = service->Asked;
    SetDialogService(std::move(previous));
    ASSERT_TRUE(typed);
    ASSERT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("'SN-B'"))) << asked[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY order by ENTRYNO")),
              (QStringList{"SN-0", "SN-0A", "SN-A", "SN-C"}));
}
