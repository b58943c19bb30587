#pragma once
// The data module of one RMA claim: a customer brings back one unit of an item, usually under
// warranty, and the claim records who brought it, which item and serial number, the sales
// invoice it was sold on, the problem and when it is expected to be fixed. The claim keeps no
// state of its own; the actions taken on it (RMADM) decide where it stands.
//
// Every field is checked when it is set and is only taken when it passes, so a refused value
// never reaches the database. The first change of a stored claim holds its row (and a chosen
// invoice's row, when nobody else holds it) until the transaction ends; StoreClaim writes the
// claim in the working transaction and SaveData commits it.

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "core/DocumentSession.h"
#include "core/DocumentStatements.h"
#include "posting/GLAccntUpdateUnit.h"
#include "sales/RMAModuleSupport.h"
#include "rtl/DateTime.h"
#include "core/PostAudit.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBEvents;
class TIBSQL;

struct TRMAClaim {
    int RMAID = -1;
    QString RMANo;
    TDateTime RMADate;
    int CustomerID = 0;
    QString PersonNo;
    QString ShipTo;
    QString Phone;
    QString Description;
    int TemplateID = 0;
    TDateTime EstFixedDate;        // none while its value is 0
    QString ItemNo;
    QString ItemDescription;
    QString SerialNumber;
    int InvoiceID = 0;
    QString InvoiceNo;
    QString ProblemDesc;
    int TransactionID = 0;
    int BranchCodeID = 0;
};

// One active customer the claim can name.
struct TRMACustomer {
    int ID = 0;
    QString PersonNo;
    QString Name;
    QString AddressLine1, AddressLine2, City, Country, Phone;
};

struct TRMATemplate {
    int TemplateID = 0;
    QString Name;
};

class TdmCustomerClaim : public TAnchestorActivityDataModule {
public:
    enum class TState { Browse, Insert, Edit };

    explicit TdmCustomerClaim(const TDMPrerequisite& prerequisite);
    ~TdmCustomerClaim() override;

    // ---- the document operations
    int GetNewID() override;
    QString GetNextNumber() override;
    void SetupDataSets() override;
    void SaveData(bool commit) override;
    void SaveAndNew(bool commit) override;
    void SaveAndNext(bool commit) override;
    void SaveAndPrevious(bool commit) override;
    void SaveAndReload(bool commit) override;
    void RefreshLookups() override;
    void OpenDocument(int id) override { OpenClaim(id); }
    int CurrentDocumentKey() const override { return FClaim.RMAID; }

    // Opens a stored claim, or a new one for -1.
    void OpenClaim(int rmaID);
    // Writes the claim in the working transaction; false when it was not being changed.
    bool StoreClaim();

    const TRMAClaim& Claim() const { return FClaim; }
    TState State() const { return FState; }
    bool IsChanging() const { return FState != TState::Browse; }
    // The number the claim had when it was opened (or was proposed for a new one).
    const QString& OpenedNumber() const { return FOpenedNo; }
    // Puts a browsed claim in edit: rights, period, the row lock, a refresh when another user
    // changed what it shows, the audit's old values.
    void EditClaim();

    // ---- fields; each refusal raises its message and leaves the field as it was
    void SetPersonNo(const QString& personNo);
    void SetCustomerID(int customerID);
    void SetRMANo(const QString& number);
    void SetRMADate(TDateTime date);
    void SetEstFixedDate(TDateTime date);
    void SetShipTo(const QString& text);
    void SetPhone(const QString& text);
    void SetDescription(const QString& text);
    void SetTemplateID(int templateID);
    void SetItemNo(const QString& itemNo);
    void SetSerialNumber(const QString& number);
    void SetInvoiceNo(const QString& number);
    void SetProblemDesc(const QString& text);

    // ---- lookups
    void RefreshCustomers();
    void RefreshTemplates();
    const std::vector<TRMACustomer>& Customers() const { return FCustomers; }
    const std::vector<TRMATemplate>& Templates() const { return FTemplates; }
    // Whether the claim's item keeps serial numbers.
    bool ItemManagesSN();

    // A database event by name (the listener's handler; callable directly).
    void EventAlert(const QString& eventName);
    bool IsStale() const { return FStale; }

    TIBTransaction* WorkTransaction() const { return ActiveTransaction(); }
    TIBSQL& Statement() { return *FSQL; }

    bool IsRegisterEvent = true;

    std::function<void(const QString&)> OnSetRMANo;
    // The number typed in the form.
    std::function<QString()> OnGetRMANo;
    std::function<void()> OnFocusClaimNo;
    std::function<void()> OnSetFocusInvoiceNo;
    std::function<void()> OnSetFocusItemNo;
    std::function<void(bool)> OnSetEnableSN;
    // Told once the customers or templates were read again.
    std::function<void()> OnLookupsChanged;
    // For tests: runs right before SaveData commits, after the save's last write; what it throws
    // stands for a commit the server refuses.
    std::function<void()> OnBeforeCommit;

private:
    void StartWork();
    void LoadRights();
    void Change(const std::function<void(TRMAClaim&)>& change);
    void InsertNew();
    void CheckItemFree(const QString& word);
    void CheckSerialNumberFree(const QString& word);
    void CheckBeforePost();
    void WriteNumberedClaim();
    void WriteClaim();
    void FireSN();
    QString CustomerText(const TRMACustomer& c) const;
    void OpenAfterSave(int id);

    std::unique_ptr<TIBSQL> FSQL;
    std::unique_ptr<TIBSQL> FInvoiceLockSQL;
    TActivityNumber_RMA FNumbering;
    TPostAudit_RMA FAudit;
    TPost_RMA FPoster;
    TPost_SI FInvoicePoster;
    TIBEvents* FEvents = nullptr;
    TRMAClaim FClaim;
    TRMAClaim FOpenedClaim;
    TState FState = TState::Browse;
    QString FProposedNo;
    QString FOpenedNo;
    bool FNew = false;
    bool FStale = false;
    bool FRightCreate = false;
    bool FRightEdit = false;
    std::vector<TRMACustomer> FCustomers;
    std::vector<TRMATemplate> FTemplates;
    // What the claim was before the first save its transaction has not committed yet.
    struct TSavedState {
        TState State = TState::Browse;
        bool New = false;
        QString OpenedNo;
        TRMAClaim OpenedClaim;
    };
    // The save's next number and what the claim was before it, kept until the commit.
    TNumberedCommit<TSavedState> FSave;
    void RestoreUncommittedSave(const TSavedState* kept);
    void HoldAgain() noexcept;
};
