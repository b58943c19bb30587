#pragma once
// The ending of a contractor project (PROJECTENDING): its date and remark; saving it marks the
// project finished so that documents and pick lists no longer offer it, deleting it reopens the
// project. Choosing the project tells what is left unbilled of its contract and what its
// work-in-process account still holds, both from exact sums over its invoices and ledger rows.
// A project has one ending at most; its row is held while the ending is changed.

#include "projects/ProjectDocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

struct TProjectEndingWarnings {
    Currency Outstanding;   // contract value not billed by the terms' invoices (never below 0)
    Currency PDPAmount;     // what the work-in-process account still holds of the project
};

struct TProjectEndingListRow {
    int ID = 0;
    QString ProjectNo;
    QString ProjectName;
    TDateTime EndingDate;
    QString Description;
};

class TFilterProjectEnding {
public:
    TFilterProjectEnding();
    bool UseDate = true;
    TDateTime StartDate, EndDate;
    QString GetWhereClause(QVariantList& values) const;
};

class TdmProjectEnding : public TProjectDocumentSession {
public:
    TdmProjectEnding(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID, int userID,
                     bool listMode);
    ~TdmProjectEnding() override;

    void ConnectDatabase();
    void OpenEnding(int id);
    void BeginEdit() override;
    void SetEndingDate(TDateTime d);
    void SetDescription(const QString& text);
    void SetProjectNo(const QString& projectNo);
    void SetProjectID(int projectID);
    bool SaveData(bool commit);
    void SaveAndReload(bool commit);
    void DeleteEnding(bool commit);

    // The two warnings of the project (its work-in-process account given).
    static TProjectEndingWarnings ComputeWarnings(TIBSQL& q, int projectID, const QString& pdpAccount);

    int EndingID() const { return FId; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    TDateTime EndingDate;
    QString Description;
    QString ProjectNo;
    QString ProjectName;
    QString PDPAccount;
    QString COGSAccount;
    int GLHistID = 0;
    TProjectEndingWarnings Warnings;
    std::vector<TProjectEndingListRow> ListRows;
    TFilterProjectEnding Filter;

    std::function<void(const QString&)> OnSetCaptionForm;
    // A billing term has no invoice: true goes on.
    std::function<bool(const QString&)> OnMessageConfirm;
    std::function<void(Currency outstanding, Currency pdp)> OnEndingWarning;
    // A project was added, changed or ended: the projects an ending may take are to be read again.
    std::function<void()> OnProjectsChanged;
    std::function<void()> OnPlaySound;

private:
    void Caption();
    QString ProjectHeldMessage() const override;
    void ChooseProject(int projectID, const QString& typed, bool byNumber);
    void FinishProject(TIBSQL& q, int oldID, int newID);

    int FStoredProject = -1;
    QString FNumberAtOpen;
    QString FDescriptionAtOpen;
};
