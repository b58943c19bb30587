#pragma once
// The accountant's copy of the open company: a new database file beside the company's own, made
// by a backup and a restore, in which only the user "AKUNTAN" signs in, with a password made for
// this copy alone (shown once to the company's user and stored as the program's salted hash);
// every document number series starts with "AC_", document numbers cannot be edited and the
// warning and error periods are off. The company records that the copy was handed out (its
// accountant-copy ID and the dividing period).
//
// The copy is restored and prepared under a working name, marked unfinished from the restore's
// end to the preparation's commit, and given its name only when it is whole; a failure removes
// it, unmarks the company and says why. A file the server holds cannot be renamed from here: on
// a server the copy is restored and prepared under its own name. The backup carries the
// company's mark of a copy's backup (IncompleteMark.h), so whatever is restored from it is
// refused at opening until the preparation's commit, even when the restore goes on inside the
// server after this program is gone. A run stopped outright (the program killed) leaves under
// the copy's name no file, or one refused as unfinished, or the prepared copy; besides, at most
// the working file (refused, or the prepared copy not yet renamed), the backup and the company's
// mark of a copy handed out, which cancelling the accountant's copy takes away. The company's
// own users are never touched: the accountant user is written into the copy only. On this
// computer the full backup is written owner-only and removed once the copy is restored; on a
// server the server writes it in the company's folder there, and it stays.

#include "core/AnchestorDataModule.h"
#include "core/CompanyServices.h"
#include <QtCore/QString>
#include <functional>

class TIBDatabase;
class TIBSQL;
class TDateTime;

class TdmCreateAccountantCopy : public TAnchestorDataModule {
public:
    // database: the open company (default the program's connection); info: its connection data
    // (default the program's).
    explicit TdmCreateAccountantCopy(QObject* owner = nullptr, TIBDatabase* database = nullptr);
    ~TdmCreateAccountantCopy() override;

    // The copy's file name in the company folder, with ".GDB".
    QString FileName;
    int DividedMonth = 0;
    int DividedYear = 0;
    std::function<void(QObject* sender, const QString& message)> OnShowMessageDBResult;
    std::function<void(QObject* sender)> OnSetFocusFileName;
    // Each step's name as it starts ("mark", "backup", "restore", "prepare", "rename"); a test
    // raises here to see a failure half-way.
    std::function<void(const QString& step)> OnStep;

    // True: the copy exists and is prepared. False: it failed, its text went to
    // OnShowMessageDBResult and the company is unmarked. Raises for a name that exists already
    // (after OnSetFocusFileName; nothing written).
    bool CreateCopy();

    // The password of the accountant user of the last copy made (empty before); the form shows
    // it once.
    const QString& AccountantPassword() const { return FPassword; }
    // The copy's full name (server part included when there is one).
    QString TargetName() const;
    // The company's server name ("" on this computer) and the folder of its file, with "/".
    QString ServerName() const;
    QString CompanyFolder() const;

    // The user name of the accountant.
    static QString AccountantUserName();
    // The row of UPGRADE in which the copy keeps its dividing period (Status: year * 100 +
    // month). The copy's company row carries none, so that nothing the accountant enters is
    // refused by it; the export of the accountant's changes reads it from here.
    static QString DividingPeriodMark();
    // The state of the registration of a record that the copy holds from the company and that
    // is dated after the dividing period: the company goes on working with it, so what the
    // accountant does to it stays in the copy.
    static constexpr int AfterDividingPeriodState = 1;
    // The date of the record a registration stands for (a null date when it has none or is
    // gone): the date its list shows, a material release's date read from its text as its data
    // module reads it (a text that is no date gives none).
    static TDateTime RegisteredRecordDate(TIBSQL& q, int transType, int transactionID);
    // The registration kind of material releases.
    static constexpr int MaterialReleaseType = 150;
    // A password of 12 letters and digits from the system's random source (no 0/O, 1/I/L).
    static QString NewAccountantPassword();
    // "AC_" followed by the first 27 characters of a number series.
    static QString AccountantNumber(const QString& nextNumber);
    // The preference flags with the 20th ("edit document numbers") off; shorter ones unchanged.
    static QString WithoutNumberEditing(const QString& reserved1);

private:
    void Step(const QString& name);
    void SplitName(QString& server, QString& path) const;
    QString Join(const QString& server, const QString& path) const;
    bool TargetExists(const QString& name) const;
    void MarkCompany(const QString& copyID);
    void UnmarkCompany();
    // Commits the copy's backup mark into the company, or takes it away.
    void MarkBackup(bool mark);
    void PrepareCopy(const QString& name);
    void MarkUnprepared(const QString& name);
    void DropFile(const QString& name);
    void MarkAfterDividingPeriod(TIBSQL& q, TIBSQL& rows);
    static TDateTime ReleaseDateOf(TIBSQL& q, const QString& text);
    TIBDatabase* FDatabase;
    QString FPassword;
};
