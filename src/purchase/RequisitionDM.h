#pragma once
// The data module of one purchase requisition, and the list of requisitions with their deletion.
// A requisition asks the purchasing department for goods: a header (number, date, description,
// template, closed flag) and lines of items, or of descriptions without an item, with quantity
// and unit, the date needed, notes, custom fields, department and project. Purchase orders draw
// on its lines later; what they ordered and received of a line is counted by the database from
// the order lines and only read here: an ordered line keeps its item and is not deleted, nor cut
// below what was ordered. A save writes header and lines in one step of the working transaction;
// a save that fails stores nothing and leaves the requisition as it was in the module.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "vcl/Dialogs.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TPost_Requisition;
class TPostAudit;
class TProjectJobActivities;
class TIBEvents;

struct TRequisitionHeader {
    int ReqID = -1;
    QString ReqNo;
    TDateTime ReqDate;
    QString Description;
    int TemplateID = 0;
    bool Closed = false;
    int TransactionID = 0;
    int BranchCodeID = 0;
};

struct TRequisitionLine {
    int Seq = -1;
    QString ItemNo;                // empty on a line of a description only
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    TDateTime ReqDate;
    QString Notes;
    std::array<QString, 10> Reserved;
    int DeptID = 0;
    int ProjectID = 0;
    int JobID = 0;                 // the project job (a job given to vendors)
    QString JobDescription;
    Currency QtyOrdered, QtyReceived;
};

// What the company holds of a requisition while a save of it waits for its commit: a commit that
// fails puts the module back there, with the requisition as entered, to be saved again.
using TRequisitionSavedState = TNumberedSavedState;

class TDMRequisition : public TNumberedDocumentSession<TRequisitionSavedState> {
public:
    TDMRequisition(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TDMRequisition() override;

    void ConnectDatabase();
    // Opens a stored requisition, or a new one for an ID below 0.
    void OpenRequisition(int reqID);
    bool IsNewRecord() const { return FNew; }
    bool IsModified() const { return FModified; }
    // Printing a requisition takes the right to enter or to change requisitions.
    bool CanPrint() const { return FRightCreate || FRightEdit; }
    // Browsing back to earlier requisitions takes the right to view or to change them.
    bool CanBrowse() const { return FRightView || FRightEdit; }
    const TRequisitionHeader& Header() const { return FHeader; }
    // The number the clerk sees and types; written into REQNO at the save.
    QString CurrentNumber;
    // The number as the requisition was opened with it (the one proposed for a new one).
    QString LoadedNumber() const { return FNew ? FProposedNo : FHeader.ReqNo; }

    void SetReqDate(TDateTime date);
    void SetDescription(const QString& text);
    void SetTemplateID(int templateID);
    // The kind of printed-form template the document takes.
    int TemplateType() const;
    void SetClosed(bool closed);
    // Whether the clerk may tick or clear the Closed box: a closed requisition whose every line
    // was ordered whole stays closed; an open one may always be closed by hand.
    bool ClosedEnabled() const { return FClosedEnabled; }

    int LineCount() const { return int(FLines.size()); }
    // Counts the times the lines were read from the database (an edit beginning reads them again).
    int LinesRead() const { return FLinesRead; }
    const TRequisitionLine& Line(int i) const { return FLines.at(size_t(i)); }
    // A line of an item (its description, first unit, quantity 1), or of a description only
    // when itemNo is empty.
    int AppendLine(const QString& itemNo, const QString& description = QString());
    void SetLineItem(int i, const QString& itemNo);
    void SetLineDescription(int i, const QString& text);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineUnit(int i, const QString& unit);
    void SetLineReqDate(int i, TDateTime date);
    void SetLineNotes(int i, const QString& text);
    // The number a new requisition's line is stored under, for a copy that keeps the line numbers
    // of its original (orders name the lines by them); refused for a stored requisition or a
    // number another line has.
    void SetLineSeq(int i, int seq);
    void SetLineDeptID(int i, int deptID);
    void SetLineProjectID(int i, int projectID);
    void SetLineReserved(int i, int index, const QString& text);
    void DeleteLine(int i);
    // The units of the line's item, for the unit column's pick list.
    QStringList UnitList(int i);
    void SetLineJobID(int i, int jobID);

    // Memorized requisitions. Keeps the saved requisition as a memorized transaction under the
    // number; its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // Appends the lines of the memorized requisitions (by number, in order); an empty
    // description takes theirs. A failure leaves the requisition as it was.
    void CopyFromMemorized(const QStringList& memorizeNos);
    // Lines for contractor projects: the project budget items ("Id;Seq" each) or the project
    // jobs (IDs) chosen in a dialog, never beyond the budget left unless the clerk may and says
    // so. A failure leaves the requisition as it was.
    void AddLinesFromBudget(const QStringList& items);
    void AddLinesFromJobs(const QStringList& jobs);
    // Asks the clerk (text, kind, buttons; the button pressed): a line over its project's budget.
    std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> OnMessageUser;

    // Writes the requisition in the working transaction; false when there was nothing to save.
    bool SaveData();
    void SaveAndCommit();
    void SaveAndNew();
    void NextRequisition();
    void PreviousRequisition();
    void Cancel();

    // Other users' work, through the company's database events (not followed when false before
    // ConnectDatabase): this requisition changed marks it, and it is read again with a notice
    // (OnInformUser) when the clerk next changes it; an item of its lines changed marks the lines,
    // and a save while they are marked is refused; a template removed while the requisition is
    // being changed gives way to the default one (OnTemplatesChanged lets the window list them again).
    bool IsRegisterEvent = true;
    // Carried by a cut-off: a project's sub-contract item is taken on a line without a job.
    bool IsCutOff = false;
    TIBEvents* Events() const { return FEvents; }
    bool DocumentChangedByOthers() const { return FDocumentChanged; }
    bool ItemsChangedByOthers() const { return FItemsChanged; }
    void EventAlert(const QString& eventName);
    std::function<void(const QString&)> OnInformUser;
    std::function<void()> OnTemplatesChanged;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnSetGUIRequestNO;
    // A save was committed (the window plays its sound).
    std::function<void()> OnPlaySound;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;

private:
    void LoadHeader(int id);
    void LoadLines(int id);
    void BeginEdit();
    TRequisitionLine& EditLine(int i);
    int BeginLineEdit(int i);
    void ChangeLine(int i, const std::function<void(TRequisitionLine&)>& change);
    void LoadItem(TRequisitionLine& l, bool fresh);
    void CheckLine(const TRequisitionLine& l) const;
    bool IsLineOrdered(const TRequisitionLine& l);
    void AddProjectLines(const std::function<void()>& add);
    void CheckSubConItems();
    void WriteHeader();
    void WriteLines();

    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TPost_Requisition> FPoster;
    std::unique_ptr<TPostAudit> FAudit;
    std::unique_ptr<TProjectJobActivities> FProjectJob;
    TRequisitionHeader FHeader;
    std::vector<TRequisitionLine> FLines;
    int FNextSeq = 0;
    int FLinesRead = 0;
    bool FClosedEnabled = true;
    bool FRightView = false;
    void ReadClosedEnabled();
    TIBEvents* FEvents = nullptr;
    bool FDocumentChanged = false;
    bool FItemsChanged = false;
    void RegisterRequisitionEvents();
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TRequisitionSavedState* kept) override;
};

// The list of requisitions and the deletion of a requisition no order uses.
class TdmRequisitions : public TDocumentSession {
public:
    TdmRequisitions(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database);
    ~TdmRequisitions() override;

    struct Row {
        int ReqID = 0;
        QString ReqNo;
        TDateTime ReqDate;
        QString Description;
        int Status = 0;            // 1 closed, 2 on process (something ordered), 3 waiting
        QString StatusText;
    };

    void ConnectDatabase();
    void ApplyFilter(TDateTime from = TDateTime(), TDateTime to = TDateTime());
    const std::vector<Row>& Rows() const { return FRows; }
    static QString StatusText(int status);
    // Deletes one requisition with its lines; false when it is not there or the clerk said no.
    // Refused while a purchase-order line comes from it.
    bool DeleteRequisition(int reqID);

    std::function<void(const QString&, bool&)> OnConfirmDel;

    // Whether the clerk holds the right to delete requisitions.
    bool MayDelete();

    // ---- the list window: its data set (line 2 the condition, line 3 the order), the dates bound
    // at every open; the states are those of the database's GET_OTHERREQDATA (1 closed, 2 on
    // process, 3 waiting), none meaning every state.
    TIBDataSet qryRequisition;
    TDateTime DateFrom, DateTo;
    QList<int> Statuses;
    // Follows "PODET", "PURCHASE_ORDER" and "REQUISITION" once the list is connected.
    void ConnectList();
    // Reads the list again in a fresh moment of the list's transaction.
    void ApplyListFilter();
    // The first and the last requisition date; today for both when there is none.
    std::pair<TDateTime, TDateTime> DateRange();

private:
    std::unique_ptr<TPost_Requisition> FPoster;
    std::vector<Row> FRows;
    TIBEvents* FEvents = nullptr;
};
