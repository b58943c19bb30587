/*
 * Checks which path a save dialog proposes and what it remembers, with HOME pointed at a temporary
 * folder. A proposal joins a cleaned file name to the first folder that applies: the one last
 * saved into while it exists, then Documents under HOME, then HOME itself. The remembered folder
 * and the dialog hook outlive a single call, so the fixture clears them between tests. A hook
 * answers in place of a real dialog, which lets the asking function run unattended.
 */
#include "vcl/FileDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// HOME pointed at a folder of the test's own while it runs, so the documents folder is known.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHome = qgetenv("HOME");
        ASSERT_TRUE(FHome.isValid());
        qputenv("HOME", QFile::encodeName(FHome.path()));
        // A configuration folder set here could name a documents folder outside the test's HOME.
        qunsetenv("XDG_CONFIG_HOME");
        ForgetSavedFolder();
    }
    void TearDown() override
    {
        qputenv("HOME", FOldHome);
        ForgetSavedFolder();
        // The hooks capture a test's local variables by reference, so none may stay installed
        // after the test body ends.
        SetSaveFileDialogHook({});
    }
    QTemporaryDir FHome;
    QByteArray FOldHome;
};

} // namespace

TEST_F(FileDialogsTest, ProposesTheDocumentsFolderThenTheHomeFolderNeverTheProgramsFolder)
{
    EXPECT_EQ(SaveFileProposal(QStringLiteral("Faktur Penjualan.pdf")), FHome.filePath(QStringLiteral("Faktur Penjualan.pdf")));
    ASSERT_TRUE(QDir(FHome.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(SaveFileProposal(QStringLiteral("Faktur Penjualan.pdf")),
              FHome.filePath(QStringLiteral("Documents/Faktur Penjualan.pdf")));
    // An empty name gives the folder alone, with no slash at its end.
    EXPECT_EQ(SaveFileProposal(QString()), FHome.filePath(QStringLiteral("Documents")));
    EXPECT_FALSE(SaveFileProposal(QStringLiteral("x.pdf")).startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
}

TEST_F(FileDialogsTest, TheFolderLastSavedIntoIsProposedNextUntilItIsGone)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    NoteSavedFile(other.filePath(QStringLiteral("first.pdf")));
    EXPECT_EQ(SaveFileProposal(QStringLiteral("second.pdf")), other.filePath(QStringLiteral("second.pdf")));
    NoteSavedFile(QString()); // a cancelled dialog changes nothing
    EXPECT_EQ(SaveFileProposal(QStringLiteral("second.pdf")), other.filePath(QStringLiteral("second.pdf")));
    const QString gone = other.path();
    other.remove();
    // No Documents folder was made here, so with the remembered folder gone the proposal falls
    // through to HOME.
    EXPECT_EQ(SaveFileProposal(QStringLiteral("second.pdf")), FHome.filePath(QStringLiteral("second.pdf"))) << gone.toStdString();
}

TEST_F(FileDialogsTest, AProposedNameKeepsNoFolderAndNoCharacterAFileNameCannotHold)
{
    const struct {
        const char* name;
        const char* proposed;
    } cases[] = {
        {"Preview of Journal Voucher : 1000.pdf", "Preview of Journal Voucher 1000.pdf"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/elsewhere/report.csv", "report.csv"},
        {"a\\b\\c.xlsx", "c.xlsx"},
        {"..hidden.pdf", "hidden.pdf"},
        {"tab\there?.pdf", "tabhere.pdf"},
        {"<>|*", ""},
    };
    for (const auto& c : cases) {
        // A name with nothing left after cleaning, such as "<>|*", gives the bare folder. In the
        // first case the colon goes and the two spaces around it become one.
        const QString expected = *c.proposed ? FHome.filePath(QString::fromUtf8(c.proposed)) : FHome.path();
        EXPECT_EQ(SaveFileProposal(QString::fromUtf8(c.name)), expected) << c.name;
    }
}

TEST_F(FileDialogsTest, TheAskedFileIsRememberedAndACancelIsNot)
{
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    QString proposed;
    SetSaveFileDialogHook([&](const QString& proposal, const QString& filter) {
        proposed = proposal;
        EXPECT_EQ(filter, QStringLiteral("PDF files (*.pdf)"));
        return chosen.filePath(QStringLiteral("kept.pdf"));
    });
    EXPECT_EQ(AskSaveFileName(nullptr, QString(), QStringLiteral("Nota.pdf"), QStringLiteral("PDF files (*.pdf)")),
              chosen.filePath(QStringLiteral("kept.pdf")));
    EXPECT_EQ(proposed, FHome.filePath(QStringLiteral("Nota.pdf")));
    SetSaveFileDialogHook([&](const QString& proposal, const QString&) {
        proposed = proposal;
        return QString();
    });
    EXPECT_TRUE(AskSaveFileName(nullptr, QString(), QStringLiteral("Nota 2.pdf"), QString()).isEmpty());
    EXPECT_EQ(proposed, chosen.filePath(QStringLiteral("Nota 2.pdf")));
    // The cancelled second ask returned an empty path, yet the folder of kept.pdf still stands.
    EXPECT_EQ(SaveFileProposal(QStringLiteral("x")), chosen.filePath(QStringLiteral("x")));
}
