#pragma once
// Salesmen: one salesman with the commission rules that apply to him (card mode), or the list
// of salesmen (list mode). A salesman needs a first or a last name, no two salesmen share both
// (whatever the letter case), and one that documents or customers name cannot be deleted. A
// save is one step of the module's transaction; SaveAndCommitSalesman commits it (or nothing).

#include "core/DocumentSession.h"
#include "core/ComDesc.h"
#include "core/PostAudit.h"
#include "vcl/Messages.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBEvents;

struct TSalesmanRecord {
    int SalesmanID = -1;
    QString LastName, FirstName, JobTitle;
    QString BusinessPhone, BusinessPhoneExt, BusinessPhone2, BusinessPhone2Ext;
    QString HomePhone, Fax, Cellular, Pager, Email, Notes;
    bool Suspended = false;
    int TransactionID = 0;
    int BranchCodeID = 0;
    // First and last name with a blank between when both are filled, else the two together.
    QString FullName() const;
};

struct TSalesmanCommission {
    int ComissionID = 0;
    QString Code;
    QString Description;           // the rule's sentence
};

class TdmSalesman : public TDocumentSession {
public:
    TdmSalesman(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmSalesman() override;

    void ConnectDatabase();
    // Opens the salesman; a negative ID starts a new one.
    void OpenSalesman(int salesmanID);
    bool IsNew() const { return FNew; }
    bool IsModified() const { return FModified; }
    const TSalesmanRecord& Salesman() const { return FSalesman; }
    // Changes the salesman's fields; a name with a single quote is refused.
    void Change(const std::function<void(TSalesmanRecord&)>& change);
    // Refuses a first or last name with a single quote.
    static void CheckName(const QString& name);

    const std::vector<TSalesmanCommission>& Commissions() const { return FCommissions; }
    // Adds the rule of the code; an empty or unknown code, or one the salesman has, is refused.
    void AddCommission(const QString& code);
    void DeleteCommission(int i);

    // Writes the salesman and his rules in the transaction; false when nothing was changed.
    bool SaveSalesman();
    void SaveAndCommitSalesman();
    // Deletes a salesman that nothing names, with his rules, and commits.
    void DeleteSalesman(int salesmanID);

    // List mode: 0 active salesmen, 1 suspended ones, 2 all; ordered by first and last name.
    std::vector<TSalesmanRecord> List(int suspendedFilter);

    TIBTransaction* WorkTransaction() const { return FTransaction; }
    std::function<void()> OnSetFocusSalesmanName;
    // Another user (or window) stored or removed a salesman.
    std::function<void()> OnRefresh;
    // The window a saved salesman's ID is posted to (as the message's second parameter).
    void SetReply(HWND window, unsigned message)
    {
        FReplyWindow = window;
        FReplyMessage = message;
    }
    // Listen to the salesman event (a caller without a window switches it off).
    bool IsRegisterEvent = true;

private:
    TIBSQL& Sql() { return *FSQL; }

    TComDesc FComDesc;
    TSalesmanRecord FSalesman;
    std::vector<TSalesmanCommission> FCommissions;
    bool FNew = true;
    bool FModified = false;
    bool FSavedUncommitted = false; // written by SaveSalesman, not yet committed
    TPostAudit_Salesman FAudit;
    TIBEvents* FEvents = nullptr;
    HWND FReplyWindow = 0;
    unsigned FReplyMessage = 0;
};
