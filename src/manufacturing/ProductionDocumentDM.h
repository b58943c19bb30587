#pragma once
// What a material release and a product result share: a header of one work order (and maybe one
// of its jobs) with a template and a warehouse, lines of items in their units, each in a
// warehouse and for a job, with the serial numbers of the line, the lookups of the entry window
// (templates, work orders, jobs, warehouses, units), the other users' changes it follows, the
// checks every header passes before it is saved, the row lock of the document and of its work
// order, and the printed form. What tells one kind from the other (tables, number and date
// columns, the key generator, rights, template type and transaction-history kind) is a
// TProductionDocumentKind; what a kind does beyond this its module adds through the hooks.

#include "manufacturing/ManufactureActivityDM.h"
#include "manufacturing/ManufactureItemHistPost.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "manufacturing/UpdateWODet.h"
#include "inventory/InsertSNDM.h"
#include "data/IBCustomDataSet.h"
#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TfrxReport;
class TIBEvents;

// What a line takes from its item when the item is chosen.
struct TProductionLineItem {
    QString Description, Unit;
    int ForceSN = 0, ManageSN = 0;
    int Warehouse = -1;  // the item's own warehouse, -1 for none
};

// How one kind of production document is stored.
struct TProductionDocumentKind {
    const char* HeaderName;    // the names of the header and line datasets
    const char* LinesName;
    const char* Table;         // header table
    const char* LineTable;     // line table, as the job registration names it
    const char* NumberField;
    const char* DateField;
    const char* NewKeySQL;     // gives a new key
    const char* Event;         // the event of the kind; with the key, of one document
    int TemplateType;
    int HistoryType;           // its kind in the transaction history
    const char* CreateRight;   // USERS columns
    const char* EditRight;
};

class TProductionDocumentDM : public TManufactureDM {
public:
    TProductionDocumentDM(const TDMPrerequisite& prerequisite, const TProductionDocumentKind& kind, TIBDataSet& header, TIBDataSet& lines);

    int GetNewID() override;
    void SetupDataSets() override;
    void OpenDocument(int id) override;
    // The save: the kind's checks before and after the header is posted, its journal and item
    // history written, and the touched jobs' standing brought up to date.
    bool PostPendingEdits() override;
    void RestoreAfterFailedPost() override;
    QString GetTableName() const override { return QString::fromLatin1(FKind.Table); }
    void LockDocument(int id) override;
    // Holds the document's work order; another user's hold is refused naming it.
    void LockWorkOrder();
    // The printed form of the document's template, the document saved first.
    void PrepareReport(TfrxReport& report);
    void SetSerialNumberParams() override;
    virtual void EventAlert(const QString& eventName) = 0;
    TIBEvents* Events() const { return FEvents; }
    // The document's header and lines.
    TIBDataSet& HeaderData() { return FHeader; }
    TIBDataSet& LineData() { return FLines; }

    // The serial numbers of the current line (SetSerialNumberParams points it at the line).
    TIBDataSet tblSNDetail;
    TIBTemplateQuery qryTemplate;
    std::unique_ptr<TIBWOQuery> qryWO;
    std::unique_ptr<TIBWODetQuery> qryWODet;
    TIBWareHsQuery qryWarehouse;
    TIBItemUnitQuery qryUnit;

    bool IsAddingLines = false;

    TDMNotifyEvent OnFocusWorkOrder, OnTemplateChanged, OnJobChanged;
    std::function<void(QObject* sender, const QString& field)> OnFocusDetailField;

protected:
    // The rules of a kind's header and lines, hooked by HookCommonRules.
    virtual void HeaderNewRecord() = 0;
    virtual void HeaderBeforePost() = 0;
    virtual void HeaderJobChange() = 0;
    virtual void LineNewRecord() = 0;
    virtual void LineBeforePost() = 0;
    // The steps of the save that are the kind's own.
    virtual void PrepareSave() = 0;
    virtual void CheckPostedHeader() {}
    virtual void BuildJournalLines() = 0;
    virtual void PostLedgers() = 0;
    // The result whose stored cost the jobs' settlement keeps (none for a release).
    virtual int KeptResult() const { return 0; }
    // After the header's work order changed (id 0 for none) and a job of another one was cleared.
    virtual void WorkOrderChanged(int workOrderID, TField* job) { (void)workOrderID; (void)job; }
    // When the header is read, after the owner was told of its job and template.
    virtual void HeaderOpened() {}
    // What a kind sets up beyond the common part: its numbering and poster classes, its item
    // posting's statement and what of the item history is its own.
    virtual void SetupKind() = 0;
    // The window's caption for a new or a stored document.
    virtual QString Caption(bool isNew) const = 0;
    // After the document and the lookups are open, before the events are followed.
    virtual void DocumentOpened() {}
    // The other users' changes the open document follows.
    virtual void FollowEvents() = 0;
    // Values the printed form takes besides the document's key.
    virtual void SetReportVariables(TfrxReport& report) { (void)report; }

    // Names the datasets, gives the header the fields every kind has (its keys and its number) and
    // hooks the rules every kind has. The kind's own fields follow on the header returned.
    TDataSet& DefineKeyFields();
    // What follows the kind's own header fields: the work-in-process account and the reserved
    // fields.
    static void AddHeaderReservedFields(TDataSet& header);
    // The lines' item in its unit (after their keys), and what follows the kind's own fields: the
    // quantity control, notes, the job and the item's serial-number flags.
    static void AddLineItemFields(TDataSet& lines);
    static void AddLineJobFields(TDataSet& lines);
    // The header and line SQL of a kind: the select of the header with the columns in %1, the
    // insert (%1 columns, %2 values) and the update (%1 assignments, the key left out). The
    // kind's own columns stand after the keys and the number.
    void SetHeaderSQL(const QStringList& ownColumns, const QString& select, const QString& insert,
                             const QString& modify);
    // The lines' SQL: the select (the reserved columns in %1) of a document's lines and of one
    // line, the insert and update of the columns and the reserved ones (every column assigned),
    // and the delete.
    static void SetLineSQL(TIBDataSet& lines, const QString& select, QStringList columns, const QString& lineTable);
    // Closes the datasets and undoes what the document holds (from the kind's destructor).
    void CloseDocument();
    // The defaults of a new header: key, default template, journal key and the first warehouse.
    void HeaderDefaults();
    // The work order the header names, else the clerk is sent to it.
    void RequireWorkOrder();
    // What every header passes before it is posted: a number, a work order, a line, an open
    // period; the jobs of its lines registered for the standing brought up to date after the save.
    void CheckHeader(const TDMNotifyEvent& focusNumber, const QString& numberCaption, const QString& noLinesField);
    void RegisterJobs();
    // Follows the events named (when the module follows other users at all).
    void RegisterDocumentEvents(const QStringList& names);
    // The per-record names of the lines' items ("ITEM" and the item number, each once).
    QStringList LineItemEvents();
    // The event of the stored document itself.
    QString DocumentEvent() const;
    // The serial-number entry of the current line, sign 1 into stock, -1 out of it.
    TInsertSNForm_Data LineSerialNumbers(int sign);

    QString DocumentNumber() const;
    // The item's description, first unit, serial-number flags and own warehouse, read with the
    // kind's select (its columns named as the item table names them).
    TProductionLineItem ReadLineItem(const QString& select, const QString& itemNo);
    // Sends the clerk to the line column named (none when empty) and refuses with the message.
    void Fail(const QString& field, const QString& message);

    const TProductionDocumentKind& FKind;
    TIBDataSet& FHeader;
    TIBDataSet& FLines;
    TManufactureItemHistPost FItemHist;
    TUpdateWODet FUpdateWODet;
    TJurnalLineList FJournal;
    bool FReleaseFreeItems = false;
    bool FWarehouseGuard = false;
    bool FJobGuard = false;
    TIBEvents* FEvents = nullptr;

private:
    void HookCommonRules();
};
