// The mark a company puts into the backup of its accountant's copy: a file restored from that
// backup is refused at opening until the copy is prepared; the company itself, left holding the
// mark by a copy stopped during its backup, opens (and loses the mark when no one else is on
// it); a backup taken while the mark stood restores to a company that opens.
#include "DbAdminFixture.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/IncompleteMark.h"
#include "support/CompanyFixture.h"
#include "support/KilledRun.h"
#include <optional>

using namespace dbadmintest;

namespace {

const QString MarkRows = QStringLiteral("select count(*) from UPGRADE where OBJECTNAME starting with '%1'").arg(QLatin1String(CopyBackupMark));

// The mark committed into the file as the accountant's copy commits it into the company.
void Mark(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    WriteCopyBackupMark(q);
    tr.Commit();
    db->Close();
}

} // namespace

TEST(CopyBackupMarkTest, AtOpeningTheMarkRefusesOnlyAFileOtherThanTheCompanyItMarked)
{
    struct Case {
        const char* what;
        bool otherDate;        // the mark names a creation date that is not the file's
        bool otherAttachment;  // another user is on the file while it is opened
        bool opens;
        const char* marksAfter;
    };
    const Case cases[] = {
        {"the company itself after a copy stopped during its backup", false, false, true, "0"},
        {"the same with another user on it, who may be making a copy now", false, true, true, "1"},
        {"a file restored from the copy's backup", true, false, false, "1"},
        {"the same with another user on it", true, true, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempCompany company;
        Mark(company.Path());
        EXPECT_EQ(testsupport::RowsOnFile(company.Path(), MarkRows), QStringList{"1"});
        if (c.otherDate)
            testsupport::ExecOnFile(company.Path(), QStringLiteral("update UPGRADE set OBJECTNAME = '%1 2001-02-03 04:05:06.0000' "
                                                                   "where OBJECTNAME starting with '%1'")
                                                        .arg(QLatin1String(CopyBackupMark)));
        std::unique_ptr<TIBDatabase> other;
        if (c.otherAttachment)
            other = testsupport::OpenCompany(company.Path());
        const testsupport::TOpening opening = testsupport::OpenThroughProgram(company.Path());
        EXPECT_EQ(opening.Opened, c.opens);
        EXPECT_EQ(opening.Refusal, c.opens ? QString() : IncompleteFileText());
        if (other)
            other->Close();
        EXPECT_EQ(testsupport::RowsOnFile(company.Path(), MarkRows), QStringList{QString::fromLatin1(c.marksAfter)});
    }
}

TEST(CopyBackupMarkTest, ABackupTakenWhileTheMarkStoodRestoresToACompanyThatOpens)
{
    testsupport::TempCompany company;
    Mark(company.Path());
    const QString backupFile = company.FileInFolder(QStringLiteral("company.GBK"));
    QString error;
    TdbBackup backup;
    ASSERT_TRUE(backup.BackupDatabase(QString(), company.Path(), backupFile, QStringLiteral("SYSDBA"), QString(), nullptr, error))
        << error.toStdString();

    // The program's restore hands over a company; the copy's own restore keeps the mark for the
    // copy's preparation, and its file is refused until then.
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "the copy's restore" : "the program's restore");
        const QString target = company.FileInFolder(keeps ? QStringLiteral("copy.GDB") : QStringLiteral("restored.GDB"));
        TdbRestore restore;
        restore.KeepsCopyBackupMark = keeps;
        ASSERT_TRUE(restore.RestoreDatabase(QString(), target, backupFile, QStringLiteral("SYSDBA"), QString(), 0, true, nullptr))
            << restore.Output.join(u'\n').toStdString();
        EXPECT_EQ(testsupport::RowsOnFile(target, MarkRows), QStringList{keeps ? QStringLiteral("1") : QStringLiteral("0")});
        const testsupport::TOpening opening = testsupport::OpenThroughProgram(target);
        EXPECT_EQ(opening.Opened, !keeps);
        EXPECT_EQ(opening.Refusal, keeps ? IncompleteFileText() : QString());
    }
    // The company it was taken of opens as well.
    EXPECT_TRUE(testsupport::OpenThroughProgram(company.Path()).Opened);
}
