#pragma once
// The opening balance of a department or a project: what it had earned and spent on the
// income-statement accounts before the company began to record it here. It is kept as one
// journal voucher whose lines move each amount onto the department (or project) without
// changing the account's own balance, and one row of DEPTPROJECTOB tying the voucher to its
// owner. A department or project has at most one.
//
// The module writes the voucher through the journal-voucher module (numbering, posting to the
// ledger) and the row in one step: everything or nothing. Without a caller's transaction it
// commits; with one (the cut-off) it leaves the commit to the caller.

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

// One journal line as the opening balance hands it over. Marker 1: the line carries the
// opening balance's department and project; -1: neither; 0: as read (no owner).
struct TOBJournalLine {
    QString Account;
    Currency Base;
    Currency Prime;
    QString Text;
    int Marker = 0;
};
using TOBJournalLines = std::vector<TOBJournalLine>;

class TdmOBDP : public TAnchestorDataModule {
public:
    // obType 0 department, 1 project; jvid -1 a new opening balance. transaction: none for
    // the module's own.
    TdmOBDP(QObject* owner, TIBDatabase* database, int deptProjectID, int jvid, int obType, int userID,
            TIBTransaction* transaction);
    ~TdmOBDP() override;

    TIBDataSet TblOBDP;
    TIBQuery qryDept;
    TIBQuery qryProject;
    TIBSQL SQLMisc;
    TIBTransaction Transaction;
    TIBTransaction TransCheck;

    int OBType = 0;
    // The department or project a new row gets; -1 none.
    int DeptProjectID = -1;
    int JVID() const { return FJVID; }
    TIBTransaction* WorkTransaction() { return FOutside ? FOutside : &Transaction; }
    // The owner's look-up list (departments or projects).
    TIBQuery& OwnerList() { return OBType == 1 ? qryProject : qryDept; }
    // The number of the department or project of the open row.
    QString OwnerNumber();

    std::function<void(QObject* sender, const QString& text)> OnSetCaption;
    std::function<void(QObject* sender, const QString& text)> Onraise;

    void AttachDatabase();
    void OpenOB(int jvid);
    // Whether the row has changes not yet saved.
    bool Editing() const;
    // Puts the row into edit mode, holding a saved opening balance's voucher against other
    // users. False, with nothing changed, when another user has rewritten the voucher since
    // its lines were last loaded: they are to be loaded again first.
    bool EditRow();
    // Writes the voucher with these lines and the row. Only while the row is new or edited.
    void SaveOB(const TOBJournalLines& lines);
    // The lines of the open opening balance's voucher.
    void LoadJournalLines(TOBJournalLines& lines);
    // Gives up what is not saved: the own transaction is rolled back and started again.
    void Rollback();

private:
    void NewRow();
    // Holds a saved opening balance's voucher against other users (raises when another holds
    // it or deleted it); false when it was rewritten since its lines were last loaded.
    bool HoldVoucher();
    void ReadJournalLines(TOBJournalLines& lines);
    static QString LinesText(const TOBJournalLines& lines);
    // The voucher's lines as last loaded.
    QString FLoadedLines;
    void OwnerChanged(TField* field);
    int FJVID = -1;
    int FUserID;
    TIBDatabase* FDatabase;
    TIBTransaction* FOutside;
    Variant FPreviousOwner;
    bool FRestoring = false;
};
