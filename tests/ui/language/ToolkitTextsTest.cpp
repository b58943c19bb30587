/*
 * Reads the texts of real Qt widgets before and after a language load to check that the toolkit's
 * own dialogs follow the program's language. Two helpers build a new file dialog or message box on
 * each call, so they show the texts in force at that moment. A test first takes the English texts
 * as its baseline, then loads through TLanguageResourceMsg or straight through LoadToolkitTexts,
 * and compares. Loaded texts outlive a single test, so the fixture takes them back afterwards.
 */
#include "LanguageTestSupport.h"

#include "ui/ToolkitTexts.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace languagetest;

namespace {

class ToolkitTextsTest : public LanguageFolderTest {
protected:
    // Runs even when an ASSERT ends a test early, so its loaded texts do not reach the next test.
    void TearDown() override { RestoreToolkitTexts(); }

    // The texts of the labels and buttons a file dialog of the toolkit's own shows for saving.
    static QStringList SaveDialogTexts()
    {
        QFileDialog dialog;
        // A native dialog would not expose its labels and buttons as child widgets to be searched.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            texts << l->text();
        for (QAbstractButton* b : dialog.findChildren<QDialogButtonBox*>().value(0)->buttons())
            texts << b->text();
        return texts;
    }

    static QString YesButtonText()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Joins Yes, No and Cancel in this fixed order; the tests rely on it when they cut the
        // result at the bars with section().
        return box.button(QMessageBox::Yes)->text() + QLatin1Char('|') + box.button(QMessageBox::No)->text() +
               QLatin1Char('|') + box.button(QMessageBox::Cancel)->text();
    }
};

} // namespace

TEST_F(ToolkitTextsTest, TheShippedFileSpeaksIndonesianInTheFileDialogAndTheStandardButtons)
{
    const QString english = YesButtonText();
    const QStringList englishDialog = SaveDialogTexts();
    // Proves that the English label is there to begin with; otherwise its absence after the load
    // would mean nothing.
    ASSERT_TRUE(englishDialog.contains(QStringLiteral("File &name:"))) << englishDialog.join(u'|').toStdString();
    TLanguageResourceMsg messages;
    ASSERT_TRUE(QFile::exists(messages.GetLanguagePath() + QStringLiteral("QtDialogs.Ina")));
    messages.LoadLanguage();
    const QStringList dialog = SaveDialogTexts();
    for (const char* text : {"&Nama file:", "Jenis file:", "Cari di:", "&Simpan", "Batal"})
        EXPECT_TRUE(dialog.contains(QString::fromUtf8(text))) << text << " in " << dialog.join(u'|').toStdString();
    EXPECT_FALSE(dialog.contains(QStringLiteral("File &name:")));
    EXPECT_EQ(YesButtonText(), QStringLiteral("&Ya|&Tidak|Batal"));
    // The lookup takes a context and the English source text; the placeholder and the line break
    // must survive translation, as the file name is filled in later.
    EXPECT_EQ(ToolkitText("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
              QStringLiteral("%1 sudah ada.\nApakah Anda ingin menggantinya?"));
    // Back in English the toolkit's own texts return.
    messages.RestoreLanguage();
    EXPECT_EQ(YesButtonText(), english);
    EXPECT_EQ(SaveDialogTexts(), englishDialog);
}

TEST_F(ToolkitTextsTest, AFolderWithoutTheFileOrWithBrokenLinesLeavesTheTextsAsTheyAre)
{
    const QString english = YesButtonText();
    EXPECT_FALSE(LoadToolkitTexts(Folder()));
    EXPECT_EQ(YesButtonText(), english);
    // Lines that are no entries, an entry without a context and one without a translation are
    // skipped; the good entry is taken.
    WriteBytes(Folder() + QStringLiteral("QtDialogs.Ina"), "garbage line\r\n"
                                                          "!NoContext;\"&Yes\";\"&Ya\"\r\n"
                                                          "!QPlatformTheme.No;\"&No\";\"\"\r\n"
                                                          "!QPlatformTheme.Yes;\"&Yes\";\"&Iya\"\r\n"
                                                          "\xff\xfe\x00\r\n");
    EXPECT_TRUE(LoadToolkitTexts(Folder()));
    EXPECT_TRUE(YesButtonText().startsWith(QStringLiteral("&Iya|"))) << YesButtonText().toStdString();
    // section(1) is everything after the first bar, so No and Cancel must still be English.
    EXPECT_EQ(YesButtonText().section(u'|', 1), english.section(u'|', 1));
    // A second load replaces the first instead of stacking on it.
    WriteBytes(Folder() + QStringLiteral("QtDialogs.Ina"), "!QPlatformTheme.Cancel;\"Cancel\";\"Batal\"\r\n");
    EXPECT_TRUE(LoadToolkitTexts(Folder()));
    // Sections 0 to 1 are the English Yes and No: the "&Iya" of the first load must be gone, with
    // only Cancel translated.
    EXPECT_EQ(YesButtonText(), english.section(u'|', 0, 1) + QStringLiteral("|Batal"));
    RestoreToolkitTexts();
    EXPECT_EQ(YesButtonText(), english);
}

TEST_F(ToolkitTextsTest, EnglishUsersKeepTheToolkitsTexts)
{
    // The setting has to be stored before LoadLanguage runs.
    SaveLanguageSetting(0);
    const QString english = YesButtonText();
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    EXPECT_EQ(YesButtonText(), english);
}
