#pragma once
// The job-costing and returned-goods work of a cut-off. Job-costing sheets open at the date are
// made again in the new file with what they had collected by then as one opening cost line and
// their lines after the date unchanged; sheets dated after the date are copied whole, and every
// roll-over of a sheet the new file holds is done again there with its own date and number.
// Returned-goods cases open at the date are carried with their actions and what of their
// components was still to be invoiced, those after the date whole. Every document goes through the
// module a clerk uses, each under its own savepoint: one the new file refuses is an error of the
// run naming it, with nothing of it written.

#include "transfer/CutOffSales.h"
#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class TIBSQL;

// Items whose unit a carried line names but the item no longer has in the new file: the unit is
// made one of the item's for the moment, and every item listed gets its units back from the old
// file when the step ends.
class TCutOffUnitRepair {
public:
    explicit TCutOffUnitRepair(TReffCutOff* context) : FContext(context) {}
    ~TCutOffUnitRepair();
    TCutOffUnitRepair(const TCutOffUnitRepair&) = delete;
    TCutOffUnitRepair& operator=(const TCutOffUnitRepair&) = delete;
    // A ratio other than 1 becomes the second unit with that ratio, ratio 1 the first unit.
    void SetItemUnit(const QString& itemNo, const QString& unit, Currency ratio);
    void RestoreItemUnits();

private:
    TReffCutOff* FContext;
    QStringList FItems;
};

// Sheets dated on or before the date that were not finished by then: dated at the date, the cost
// they collected by then on one line of the opening-balance equity, their lines after the date
// as they were. Runs after the item balances, so that the lines after the date take stock at the
// cost the new file holds.
class TImport_JobCosting : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    virtual bool CarriesOpeningCost() const { return true; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Sheets dated after the date, whole and unchanged.
class TImport_JCAfter : public TImport_JobCosting {
public:
    using TImport_JobCosting::TImport_JobCosting;

protected:
    bool CarriesOpeningCost() const override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
};

// Every roll-over whose sheet the new file holds, done again there: to an account as a voucher,
// to finished items as an adjustment, with the roll-over's own date and number.
class TImport_RollOver : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Returned-goods cases dated on or before the date without an action by then, dated at the date.
class TImport_RMA : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Cases dated after the date, unchanged.
class TImport_RMAAfter : public TImport_RMA {
public:
    using TImport_RMA::TImport_RMA;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
};

// Actions dated on or before the date whose components were not all invoiced by then, under
// their cases (made again when the new file lacks them), each component line with what was still
// to invoice.
class TImport_RMAAction : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Actions dated after the date, unchanged, the stock adjustments their saving makes numbered as
// the old file's were.
class TImport_RMAActionAfter : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The key under which TReffCutOff::CarriedSalesLines holds the new line of a carried action's
// component: the action's number and the old line.
QString CutOffComponentKey(const QString& activityNo, int oldSeq);

// The invoice lines after the date that bill components of carried actions, and the carried
// lines of delivery orders by the date that delivered them, pointed at the copies of their
// actions and component lines.
class TImport_RMAInvoiceLinks : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// The contractor projects open at the date: contractor projects not finished, or with material
// used, a sales invoice, a purchase invoice line of one of their budget items or their ending
// after the date.
QString CutOffOpenProjectsSQL();
// The same condition on a project of that alias, with four places for the date.
QString CutOffOpenProjectCondition(const QString& alias = QStringLiteral("p"));

// An open contractor project as the open-project statement lists it.
struct TCutOffProject {
    int id;
    QString number, name;
    int fixed;
    QString servicePC;
    Currency service, rounded, other;
};

// A step over the contractor projects open at the date: the select is theirs, each step says
// what it carries of them.
template <class Base>
class TImportOpenProjects : public Base {
public:
    using Base::Base;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
    virtual bool ImportProjects(const std::vector<TCutOffProject>& projects) = 0;
};

// The structure of every open contractor project made again on its row in the new file through
// the project card's module: its jobs under their own IDs (the documents point at them) with
// their materials, costs and price analyses, its billing terms, budget and contract figures.
class TImport_MasterProject : public TImportOpenProjects<TImportNonThread> {
public:
    using TImportOpenProjects::TImportOpenProjects;

protected:
    bool ImportProjects(const std::vector<TCutOffProject>& projects) override;
};

// The progress of every open project: the highest progress each job had reached by the date in
// one survey dated at the date under the number of the latest one, and every survey after the
// date as it was.
class TImport_Survey : public TImportOpenProjects<TImportNonThread> {
public:
    using TImportOpenProjects::TImportOpenProjects;

protected:
    bool ImportProjects(const std::vector<TCutOffProject>& projects) override;
};

// The endings of the contractor projects the run carried, as they were.
class TImport_ProjectEnding : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The labour-cost payments of each open project up to the date, summed per account and person
// into one voucher at the date (with a pair of lines per expense account so that the project's
// costs per account stay as they were), balanced on the opening-balance equity.
class TImport_ProjectPayment : public TImportOpenProjects<TImportTx> {
public:
    using TImportOpenProjects::TImportOpenProjects;

protected:
    bool ImportProjects(const std::vector<TCutOffProject>& projects) override;
};

// The labour-cost payments after the date, whole.
class TImport_ProjectPaymentAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The bills of the old period (invoices of billing terms dated on or before the date) of every
// open project, each whole under its own number and term, dated at the date, with the serial
// numbers its stock lines took and each down payment it used at what it used of it; its customer
// goes on the stage's list, so that the cut-off receipt that follows leaves each owing what it
// owed. What a bill's lines of stock items took is first handed back to stock at the cost it was
// taken at, so that the stock at the date stays the old file's.
class TImport_Bill : public TImportOpenProjects<TImport_ARInv> {
public:
    using TImportOpenProjects::TImportOpenProjects;

protected:
    virtual bool OldPeriod() const { return true; }
    const class TResString& Caption() const override;
    bool ImportProjects(const std::vector<TCutOffProject>& projects) override;

private:
    int FBackCounter = 0;
};

// The bills after the date of the open projects, each whole with its own date, number and term
// (the invoice copy leaves them to this step).
class TImport_BillAfter : public TImport_Bill {
public:
    using TImport_Bill::TImport_Bill;

protected:
    bool OldPeriod() const override { return false; }
};

// The materials in use of the old period of every open project, each whole under its own number
// at the date. What a document took is first handed back to stock at the cost it was taken at
// (an adjustment on the opening-balance equity in the same savepoint), so that the copy costs the
// project what the original did and the stock at the date stays the old file's. An item the
// project's budget no longer names is budgeted there first as used outside the budget.
class TImport_MIU : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    virtual bool OldPeriod() const { return true; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FCounter = 0;
};

// The materials in use after the date, unchanged: real movements of the new period.
class TImport_MIUAfter : public TImport_MIU {
public:
    using TImport_MIU::TImport_MIU;

protected:
    bool OldPeriod() const override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
};
