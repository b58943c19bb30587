/*
 * Keeps one work order in four linked datasets, the header, its jobs, and the materials and
 * conversion costs of the current job, while it is edited, filled, saved or printed. Moving to
 * another job posts the open detail rows and opens that job's own; posting or deleting a detail
 * row recalculates the job's total and status. FScrolling stops the scroll handlers from reopening
 * details, and BulkFill tells field handlers that a routine sets the fields itself. Saving goes
 * from the details to the jobs and ends with the header, whose checks read the stored rows.
 */
#include "manufacturing/WorkOrderDM.h"

#include "manufacturing/ProductResultCost.h"

#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "core/UtilityPeriod.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringInvoice.h"
#include "manufacturing/ManufactureUtility.h"
#include "manufacturing/ProductionBill.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionLines.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/UpdateWODet.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace PRS = ProjectResourceString;
namespace PT = ProductionText;
namespace PF = ProductionFields;

namespace {
// Keeps a flag set for the length of a scope, whatever way it is left.
struct TFlagScope {
    bool& Flag;
    // The earlier value is put back, not simply false, so scopes can nest: FillFromSalesOrders
    // sets BulkFill, FillFromBOM sets it again inside, and it is still set when the inner call
    // returns.
    bool Kept;
    explicit TFlagScope(bool& flag) : Flag(flag), Kept(flag) { Flag = true; }
    ~TFlagScope() { Flag = Kept; }
};

// Shows up to four decimals and drops those that are not needed, so 12 appears without decimals
// and 12.5 with one.
QString QuantityText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

// The assignments of the insert and update statements of a table's columns.
void SetPostStatements(TIBDataSet& ds, const QString& table, const QStringList& columns, const QString& key)
{
    // For the columns ID and UNIT the update reads "set ID = :ID, UNIT = :UNIT" followed by the
    // key condition. Callers write that condition with OLD_ parameters, so that the row is found
    // by the key it had before the edit.
    QStringList values, sets;
    for (const QString& c : columns) {
        values << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    ds.SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                         values.join(QStringLiteral(", "))));
    ds.SetModifySQL(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), key));
}
} // namespace

TdmWorkOrder::TdmWorkOrder(const TDMPrerequisite& prerequisite) : TManufactureDM(prerequisite)
{
    tblWO.SetName(QStringLiteral("tblWO"));
    tblWODet.SetName(QStringLiteral("tblWODet"));
    tblWODetMat.SetName(QStringLiteral("tblWODetMat"));
    tblWODetExpense.SetName(QStringLiteral("tblWODetExpense"));
    // The template types 20 and 32 are repeated in the SQL of GetDefaultFormulaTemplateID and
    // LocateDefaultSlipTemplate; a change here has to be made there as well.
    qryTemplate.SetTemplateType(19);
    qryFormulaTemplate.SetTemplateType(20);
    qrySlipTemplate.SetTemplateType(32);
    DefineFields();
    // A job's changed cost re-costs the product lines of its stored results in the order's transaction.
    OnRecostProductResults = [](TdmWorkOrder& order, const QList<int>& lineIDs) {
        ProductResultCost::RecostJobs(order.GetMiscSQL(), lineIDs, -1, order.UserID());
    };
}

TdmWorkOrder::~TdmWorkOrder()
{
    // The details are listed before the jobs and the jobs before the header, and the rollback
    // comes last, so changes not committed by then are lost with the module.
    ProductionLines::CloseQuietly(FEvents, {&tblWODetExpense, &tblWODetMat, &tblWODet, &tblWO, &qryTemplate, &qryFormulaTemplate,
                                            &qrySlipTemplate, &qryPersonInCharge, &qryProdDepartment, &qryProductUnit, &qryMaterialUnit});
    RollbackQuietly();
}

// Sets up the fields, the statements and the rules of the four datasets, in that order, since the
// rules are attached to fields found by name. A new stored column needs its field, its place in
// the select and its entry in the list of written columns.
void TdmWorkOrder::DefineFields()
{
    // ---- the header
    TDataSet& h = tblWO;
    h.AddField<TIntegerField>(QStringLiteral("ID"));
    h.AddField<TStringField>(QStringLiteral("WONO"), 30);
    h.AddField<TDateField>(QStringLiteral("WODATE"));
    h.AddField<TDateField>(QStringLiteral("EXPECTEDDATE"));
    h.AddField<TIntegerField>(QStringLiteral("PERSONINCHARGEID"));
    h.AddField<TIntegerField>(QStringLiteral("PRODDEPARTMENTID"));
    h.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 240);
    h.AddField<TSmallintField>(QStringLiteral("FINISHED"));
    for (const QString& r : PF::Numbered("RESERVED", 5))
        h.AddField<TStringField>(r, 80);
    for (const char* name : {"TEMPLATEID", "FORMULATEMPLATEID", "TRANSACTIONID", "IMPORTEDTRANSACTIONID", "BRANCHCODEID"})
        h.AddField<TIntegerField>(QString::fromLatin1(name));
    h.AddField<TSmallintField>(QStringLiteral("UPDATEMR"));
    QStringList headerColumns{QStringLiteral("ID"),          QStringLiteral("WONO"),           QStringLiteral("WODATE"),
                              QStringLiteral("EXPECTEDDATE"), QStringLiteral("PERSONINCHARGEID"), QStringLiteral("PRODDEPARTMENTID"),
                              QStringLiteral("DESCRIPTION"), QStringLiteral("FINISHED")};
    headerColumns << PF::Numbered("RESERVED", 5);
    headerColumns << QStringList{QStringLiteral("TEMPLATEID"),    QStringLiteral("FORMULATEMPLATEID"),
                                 QStringLiteral("TRANSACTIONID"), QStringLiteral("IMPORTEDTRANSACTIONID"),
                                 QStringLiteral("BRANCHCODEID"),  QStringLiteral("UPDATEMR")};
    // One statement serves for opening and for refreshing, because the header is found by its ID
    // in both cases.
    const QString headerSelect =
        QStringLiteral("select %1 from WO where ID = :ID").arg(headerColumns.join(QStringLiteral(", ")));
    tblWO.SetSelectSQL(headerSelect);
    tblWO.SetRefreshSQL(headerSelect);
    SetPostStatements(tblWO, QStringLiteral("WO"), headerColumns, QStringLiteral("ID = :OLD_ID"));
    // The update leaves FINISHED as it is.
    {
        // This statement replaces the update that SetPostStatements has just built, and it omits
        // the key as well. The insert from that call stays in use and does write FINISHED, with
        // the 0 given by HeaderNewRecord.
        QStringList sets;
        for (const QString& c : headerColumns)
            if (c != QLatin1String("ID") && c != QLatin1String("FINISHED"))
                sets << c + QStringLiteral(" = :") + c;
        tblWO.SetModifySQL(QStringLiteral("update WO set %1 where ID = :OLD_ID").arg(sets.join(QStringLiteral(", "))));
    }

    // ---- the jobs
    TDataSet& l = tblWODet;
    l.AddField<TIntegerField>(QStringLiteral("ID"));
    l.AddField<TIntegerField>(QStringLiteral("WOID"));
    l.AddField<TStringField>(QStringLiteral("ITEMNO"), 30)->SetTag(2);
    PF::Money(l, "QUANTITY");
    l.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    PF::Money(l, "UNITRATIO");
    PF::Money(l, "TOTALCOST");
    l.AddField<TIntegerField>(QStringLiteral("SOID"));
    l.AddField<TIntegerField>(QStringLiteral("SOSEQ"));
    l.AddField<TStringField>(QStringLiteral("SONO"), 30);
    l.AddField<TSmallintField>(QStringLiteral("STATUS"));
    for (const QString& r : PF::Numbered("ITEMRESERVED", 10))
        l.AddField<TStringField>(r, 80);
    l.AddField<TStringField>(QStringLiteral("JOBDESCRIPTION"), 125);
    // This FINISHED is a text for display, unlike the stored number of the same name in the
    // header. LineCalcFields fills it and CLOSE, and neither is written to the table.
    l.AddField(QStringLiteral("FINISHED"), TFieldType::ftString, 60, TFieldKind::fkCalculated);
    l.AddField(QStringLiteral("CLOSE"), TFieldType::ftBoolean, 0, TFieldKind::fkCalculated);
    // TOTALCOST comes from a database procedure and SONO from the sales order. Both are therefore
    // missing from the written columns below, although code sets them in the dataset to keep the
    // display and the cost tracking up to date.
    const QString lineColumns = QStringLiteral(
        "select d.ID, d.WOID, d.ItemNo, d.Quantity, d.Unit, d.UnitRatio, t.TotalCost, d.SOID, d.SOSeq, SO.SONo, d.Status, "
        "%1, d.JobDescription from WODet d left join SO on d.SOID = SO.SOID "
        "left join Get_WODetTotalCost(d.ID) t on d.ID = t.WODetID ")
                                    .arg(PF::Numbered("d.ItemReserved", 10).join(QStringLiteral(", ")));
    tblWODet.SetSelectSQL(lineColumns + QStringLiteral("where d.WOID = :WOID order by d.ID"));
    tblWODet.SetRefreshSQL(lineColumns + QStringLiteral("where d.ID = :ID"));
    QStringList lineWritten{QStringLiteral("ID"),       QStringLiteral("WOID"),      QStringLiteral("ITEMNO"),
                            QStringLiteral("QUANTITY"), QStringLiteral("UNIT"),      QStringLiteral("UNITRATIO"),
                            QStringLiteral("STATUS"),   QStringLiteral("SOID"),      QStringLiteral("SOSEQ"),
                            QStringLiteral("JOBDESCRIPTION")};
    lineWritten << PF::Numbered("ITEMRESERVED", 10);
    SetPostStatements(tblWODet, QStringLiteral("WODET"), lineWritten, QStringLiteral("ID = :OLD_ID"));
    tblWODet.SetDeleteSQL(QStringLiteral("delete from WODET where ID = :OLD_ID"));
    l.OnCalcFields = [this](TDataSet* ds) { LineCalcFields(ds); };

    // ---- the materials of the current job
    TDataSet& m = tblWODetMat;
    m.AddField<TIntegerField>(QStringLiteral("WODETID"));
    m.AddField<TIntegerField>(QStringLiteral("SEQ"));
    m.AddField<TStringField>(QStringLiteral("ITEMNO"), 30)->SetTag(3);
    m.AddField<TStringField>(QStringLiteral("ITEMDESCRIPTION"), 240);
    PF::Money(m, "QUANTITY");
    PF::Money(m, "QTYTAKEN");
    PF::Money(m, "UNITRATIO");
    m.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    PF::Money(m, "COST");
    for (const QString& r : PF::Numbered("RESERVED", 10))
        m.AddField<TStringField>(r, 80);
    PF::Money(m, "TOTALCOST", TFieldKind::fkCalculated);
    // What releases took of the material, in its unit, exact.
    const QString materialColumns =
        QStringLiteral("select m.WODetID, m.Seq, m.ItemNo, i.ItemDescription, m.Quantity, cast(coalesce(t.QtyTaken, 0) / "
                       "coalesce(nullif(m.UnitRatio, 0), 1) as numeric(18,4)) QtyTaken, m.UnitRatio, m.Unit, m.Cost, %1 "
                       "from WODetMat m left join Get_WODetMatTakenQty(m.WODetID, m.ItemNo, m.Seq) t on 1 = 1 "
                       "left join Item i on m.ItemNo = i.ItemNo ")
            .arg(PF::Numbered("m.Reserved", 10).join(QStringLiteral(", ")));
    // The refresh needs both WODETID and SEQ, as a material's number is unique only within its
    // job.
    tblWODetMat.SetSelectSQL(materialColumns + QStringLiteral("where m.WODetID = :WODETID order by m.Seq"));
    tblWODetMat.SetRefreshSQL(materialColumns + QStringLiteral("where m.WODetID = :WODETID and m.Seq = :SEQ"));
    // ITEMDESCRIPTION and QTYTAKEN are read through joins and so are left out here.
    QStringList materialWritten{QStringLiteral("WODETID"), QStringLiteral("SEQ"),       QStringLiteral("ITEMNO"),
                                QStringLiteral("QUANTITY"), QStringLiteral("UNITRATIO"), QStringLiteral("UNIT"),
                                QStringLiteral("COST")};
    materialWritten << PF::Numbered("RESERVED", 10);
    SetPostStatements(tblWODetMat, QStringLiteral("WODETMAT"), materialWritten,
                      QStringLiteral("WODETID = :OLD_WODETID and SEQ = :OLD_SEQ"));
    tblWODetMat.SetDeleteSQL(QStringLiteral("delete from WODETMAT where WODETID = :OLD_WODETID and SEQ = :OLD_SEQ"));
    // The total stays empty while the cost or the quantity is missing, rather than showing 0. COST
    // is per unit of the row, so the unit ratio plays no part: 3 boxes at 60 a box make 180.
    m.OnCalcFields = [](TDataSet* ds) {
        TField* total = ds->FieldByName(QStringLiteral("TOTALCOST"));
        if (ds->FieldByName(QStringLiteral("COST"))->IsNull() || ds->FieldByName(QStringLiteral("QUANTITY"))->IsNull())
            total->Clear();
        else
            total->SetAsCurrency(PF::ValueOf(*ds, "COST") * PF::ValueOf(*ds, "QUANTITY"));
    };

    // ---- the conversion costs of the current job
    TDataSet& e = tblWODetExpense;
    e.AddField<TIntegerField>(QStringLiteral("WODETID"));
    e.AddField<TIntegerField>(QStringLiteral("SEQ"));
    e.AddField<TIntegerField>(QStringLiteral("PRODEXPENSEID"));
    e.AddField<TStringField>(QStringLiteral("EXPENSENO"), 30)->SetTag(5);
    e.AddField<TStringField>(QStringLiteral("EXPENSENAME"), 60);
    PF::Money(e, "QUANTITY");
    PF::Money(e, "STANDARDCOST");
    for (const QString& r : PF::Numbered("RESERVED", 10))
        e.AddField<TStringField>(r, 80);
    PF::Money(e, "TotalCost", TFieldKind::fkCalculated);
    const QString expenseColumns =
        QStringLiteral("select d.WODetID, d.Seq, d.ProdExpenseID, e.ExpenseNo, e.ExpenseName, d.Quantity, d.StandardCost, %1 "
                       "from WODetExpense d left join ProdExpense e on d.ProdExpenseID = e.ExpenseID ")
            .arg(PF::Numbered("d.Reserved", 10).join(QStringLiteral(", ")));
    tblWODetExpense.SetSelectSQL(expenseColumns + QStringLiteral("where d.WODetID = :WODETID order by d.Seq"));
    tblWODetExpense.SetRefreshSQL(expenseColumns + QStringLiteral("where d.WODetID = :WODETID and d.Seq = :SEQ"));
    QStringList expenseWritten{QStringLiteral("WODETID"), QStringLiteral("SEQ"), QStringLiteral("PRODEXPENSEID"),
                               QStringLiteral("QUANTITY"), QStringLiteral("STANDARDCOST")};
    expenseWritten << PF::Numbered("RESERVED", 10);
    SetPostStatements(tblWODetExpense, QStringLiteral("WODETEXPENSE"), expenseWritten,
                      QStringLiteral("WODETID = :OLD_WODETID and SEQ = :OLD_SEQ"));
    tblWODetExpense.SetDeleteSQL(QStringLiteral("delete from WODETEXPENSE where WODETID = :OLD_WODETID and SEQ = :OLD_SEQ"));
    // Follows the same rule as the materials' total: empty until both the standard cost and the
    // quantity are known.
    e.OnCalcFields = [](TDataSet* ds) {
        TField* total = ds->FieldByName(QStringLiteral("TotalCost"));
        if (ds->FieldByName(QStringLiteral("STANDARDCOST"))->IsNull() || ds->FieldByName(QStringLiteral("QUANTITY"))->IsNull())
            total->Clear();
        else
            total->SetAsCurrency(PF::ValueOf(*ds, "STANDARDCOST") * PF::ValueOf(*ds, "QUANTITY"));
    };

    // ---- the rules
    h.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    h.BeforePost = [this](TDataSet*) { ValidateHeader(); };
    h.AfterOpen = [this](TDataSet*) {
        Notify(OnDoTemplate);
        Notify(OnDoFormulaTemplate);
        // Remembers whether the option was already on when the order was opened.
        // UpdateMaterialsFromReleases works only when it has been switched on since then.
        FUpdateMROnOpen = tblWO.FieldByName(QStringLiteral("UPDATEMR"))->AsInteger() == 1;
    };
    h.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) { Notify(OnDoTemplate); };
    h.FieldByName(QStringLiteral("FORMULATEMPLATEID"))->OnChange = [this](TField*) { Notify(OnDoFormulaTemplate); };

    l.OnNewRecord = [this](TDataSet*) { LineNewRecord(); };
    l.BeforeEdit = [this](TDataSet*) { LineBeforeEdit(); };
    l.BeforePost = [this](TDataSet*) { LineBeforePost(); };
    l.BeforeDelete = [this](TDataSet*) { LineBeforeDelete(); };
    // Rows still being edited belong to the job that is about to be left, so they are posted
    // before the cursor moves. A routine that posts the job itself sets FScrolling to keep this
    // from running.
    l.BeforeScroll = [this](TDataSet*) {
        if (!FScrolling)
            PostLineDetails();
    };
    l.AfterScroll = [this](TDataSet*) {
        if (FScrolling)
            return;
        // Opening the details can post the job, which may scroll again; the flag ends that circle
        // at the first level.
        const TFlagScope scrolling(FScrolling);
        // The key -1 opens both detail datasets empty when there is no job. A job being inserted
        // is excepted, because LineNewRecord has given it an ID although no row may be stored yet.
        OpenLineDetails(tblWODet.IsEmpty() && tblWODet.State() != TDataSetState::dsInsert
                            ? -1
                            : tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) { LineItemValidate(f); };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { LineItemChange(); };
    l.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) { LineUnitValidate(f); };
    l.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField*) { LineUnitChange(); };
    // This check runs only when the field is assigned. A quantity never touched is caught by
    // LineBeforePost, and there only for a job with a product.
    l.FieldByName(QStringLiteral("QUANTITY"))->OnValidate = [this](TField*) { CheckPositive(tblWODet, "QUANTITY"); };
    l.FieldByName(QStringLiteral("QUANTITY"))->OnChange = [this](TField*) { LineQuantityChange(); };
    l.FieldByName(QStringLiteral("UNITRATIO"))->OnChange = [this](TField*) { LineRatioChange(); };
    // RecalcLine assigns this field after each change to the details, and this handler is how the
    // change of cost gets noted for the product results.
    l.FieldByName(QStringLiteral("TOTALCOST"))->OnChange = [this](TField* f) {
        TrackLineCostChange(f->IsNull() ? Currency() : f->AsCurrency());
    };

    m.BeforeInsert = [this](TDataSet*) { MaterialBeforeInsert(); };
    m.OnNewRecord = [this](TDataSet*) { MaterialNewRecord(); };
    m.BeforeEdit = [this](TDataSet*) { MaterialBeforeEdit(); };
    m.BeforePost = [this](TDataSet*) {
        // A ratio of zero is stored as 1, since quantities and costs are multiplied and divided by
        // it elsewhere.
        if (PF::ValueOf(tblWODetMat, "UNITRATIO") == Currency())
            tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        if (tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
            throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_ITEMNO.Text()}));
        CheckPositive(tblWODetMat, "QUANTITY");
    };
    // The job is recalculated after the post and not before, because the total and the status are
    // worked out from the stored rows.
    m.AfterPost = [this](TDataSet*) { RecalcLine(); };
    m.BeforeDelete = [this](TDataSet*) { MaterialBeforeDelete(); };
    m.AfterDelete = [this](TDataSet*) { RecalcLine(); };
    m.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) { MaterialValidate(f); };
    m.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { MaterialChange(); };
    m.FieldByName(QStringLiteral("QUANTITY"))->OnValidate = [this](TField*) { CheckPositive(tblWODetMat, "QUANTITY"); };
    // A fill skips this check because it takes the unit from a bill, a memorized document or the
    // item itself.
    m.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) {
        if (!BulkFill)
            ProductionLines::ValidateUnit(GetMiscSQL(), tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString(),
                                          f->AsString());
    };
    // Unlike the job's unit, this one sets the ratio during a bulk fill too. FillFromBOM depends
    // on that: it assigns only the unit, and the ratio and then the cost follow from here. An
    // empty unit leaves the ratio as it is.
    m.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField* f) {
        if (f->AsString().isEmpty())
            return;
        tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))
            ->SetAsCurrency(GetUnitRatio(tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString(), f->AsString()));
    };
    m.FieldByName(QStringLiteral("UNITRATIO"))->OnChange = [this](TField*) { MaterialRatioChange(); };

    e.BeforeInsert = [this](TDataSet*) { ExpenseBeforeInsert(); };
    e.OnNewRecord = [this](TDataSet*) { ExpenseNewRecord(); };
    e.BeforeEdit = [this](TDataSet*) { EnsureJobLine(); };
    e.BeforePost = [this](TDataSet*) { ExpenseBeforePost(); };
    e.AfterPost = [this](TDataSet*) { RecalcLine(); };
    // The job has to be in edit before the row goes, so that RecalcLine can put the new total and
    // status into it afterwards.
    e.BeforeDelete = [this](TDataSet*) { PF::EditIfBrowsing(tblWODet); };
    e.AfterDelete = [this](TDataSet*) { RecalcLine(); };
    // The expense number and the expense ID each fill in the other. FExpenseGuard is shared by
    // these handlers so that the assignment made by one does not start the other.
    ProductionBill::HookExpenseFields(
        e, [this]() -> TIBSQL& { return GetMiscSQL(); }, FExpenseGuard, [this] { ExpenseNoValidate(); }, [this] { ExpenseIDChange(); },
        [this] { ExpenseNoChange(); });
    e.FieldByName(QStringLiteral("QUANTITY"))->OnValidate = [this](TField*) { CheckPositive(tblWODetExpense, "QUANTITY"); };
}

int TdmWorkOrder::GetNewID() { return SelectInteger(GetMiscSQL(), QStringLiteral("select WOID from GetWorkOrderID")); }

void TdmWorkOrder::SetupDataSets()
{
    BindTransaction();
    BindDataSets({&tblWO, &tblWODet, &tblWODetMat, &tblWODetExpense, &qryTemplate, &qryFormulaTemplate, &qrySlipTemplate,
                  &qryPersonInCharge, &qryProdDepartment, &qryProductUnit, &qryMaterialUnit});
    // Memorize stores its documents under the same transaction type 145, so the two numbers have
    // to agree.
    NameHeader(tblWO, QStringLiteral("ID"), QStringLiteral("WONO"), 145);
    DetailDataSet1 = &tblWODet;
    DetailDataSet2 = &tblWODetMat;
    DetailDataSet3 = &tblWODetExpense;
    DescriptionField = tblWO.FieldByName(QStringLiteral("DESCRIPTION"));
    SetDocumentClasses<TActivityNumber_WO, TPostAudit_WO, TPost_WO>(QStringLiteral("PORDERC"), QStringLiteral("PORDERE"));
    HookDataSetEvents();
}

void TdmWorkOrder::OpenDocument(int id)
{
    {
        // With the flag set, opening the jobs does not open their details as a side effect. They
        // are opened once below, when header and jobs are both in place.
        const TFlagScope scrolling(FScrolling);
        tblWODetExpense.Close();
        tblWODetMat.Close();
        tblWODet.Close();
        tblWO.Close();
        OpenFor(tblWO, QStringLiteral("ID"), id);
        OpenFor(tblWODet, QStringLiteral("WOID"), id);
    }
    OpenLineDetails(tblWODet.IsEmpty() ? -1 : tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    // The noted cost changes belong to the order shown before and would otherwise re-cost jobs
    // under the new one.
    FChangedCosts.clear();
    ShowDocument(tblWO, id, PRS::strNewWorkOrder.Text(), PRS::strWorkOrder.Text(), QStringLiteral("WONO"));
    for (TIBCustomDataSet* d : std::initializer_list<TIBCustomDataSet*>{&qryTemplate, &qryFormulaTemplate, &qrySlipTemplate,
                                                                         &qryPersonInCharge, &qryProdDepartment}) {
        d->Close();
        d->Open();
    }
    // Comes last because one of the event names is built from the key of the order now shown, and
    // a new order has no such name.
    FollowEvents();
}

// Replaces the details shown with those of the given job; -1 gives two empty datasets. WODETID,
// and not a link between the datasets, decides which rows appear, so every change of the current
// job has to pass through here.
void TdmWorkOrder::OpenLineDetails(int lineID)
{
    // Closing a dataset drops a row still being edited, so pending rows are posted first. After an
    // ordinary scroll BeforeScroll has already done it and nothing is left to do.
    PostLineDetails();
    FExpenseGuard = false;
    tblWODetMat.Close();
    OpenFor(tblWODetMat, QStringLiteral("WODETID"), lineID);
    tblWODetExpense.Close();
    OpenFor(tblWODetExpense, QStringLiteral("WODETID"), lineID);
}

void TdmWorkOrder::CloseLineDetails()
{
    PostLineDetails();
    tblWODetMat.Close();
    tblWODetExpense.Close();
}

// Posts the detail rows being edited and then the job they changed. It returns at once when
// neither detail is in edit, even if the job is; callers that need the job stored post it
// themselves afterwards, as FillFromSalesOrders does.
void TdmWorkOrder::PostLineDetails()
{
    const bool material = tblWODetMat.Active() && PF::Editing(tblWODetMat);
    const bool expense = tblWODetExpense.Active() && PF::Editing(tblWODetExpense);
    if (!material && !expense)
        return;
    // An inserted row without a key and without a quantity was opened but never filled in. It is
    // cancelled, because posting it would raise an error just for moving away.
    const auto emptyInsert = [](TDataSet& ds, const char* key) {
        return ds.State() == TDataSetState::dsInsert && ds.FieldByName(QString::fromLatin1(key))->IsNull() &&
               PF::ValueOf(ds, "QUANTITY") == Currency();
    };
    if (material) {
        // A material without an item is cancelled even when it has a quantity. For an existing row
        // whose item was cleared this brings the stored material back.
        if (emptyInsert(tblWODetMat, "ITEMNO") || tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
            tblWODetMat.Cancel();
        else
            tblWODetMat.Post();
    }
    if (expense) {
        // A conversion cost with a quantity but no expense is posted all the same, and
        // ExpenseBeforePost then refuses it, so what was typed is not dropped silently.
        if (emptyInsert(tblWODetExpense, "PRODEXPENSEID"))
            tblWODetExpense.Cancel();
        else
            tblWODetExpense.Post();
    }
    // Adding, changing or deleting a detail has put the job into edit through EnsureJobLine and
    // RecalcLine. It is posted with FScrolling set so that the details just posted stay open.
    if (tblWODet.State() == TDataSetState::dsEdit) {
        const TFlagScope scrolling(FScrolling);
        tblWODet.Post();
    }
}

// ---- other users' changes

void TdmWorkOrder::FollowEvents()
{
    if (!RegisterEvents)
        return;
    QStringList names{QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSONINCHARGE"), QStringLiteral("PROD_DEPARTMENT"),
                      QStringLiteral("TEMPLATE"), QStringLiteral("WORK_ORDER")};
    // The event of a single order carries its key, as in WORK_ORDER12 for the order 12. A new
    // order has nothing that others could change, so it listens only to the general names.
    if (!IsNew())
        names << QStringLiteral("WORK_ORDER") + QString::number(CurrentDocumentKey());
    FollowEventNames(FEvents, names, [this](const QString& name) { EventAlert(name); });
}

void TdmWorkOrder::EventAlert(const QString& eventName)
{
    // Rereads a lookup list and, only while the header is in edit, clears a chosen value that is
    // no longer in it. With a fallback the default takes its place; a fallback of 0 leaves the
    // field empty.
    const auto reopen = [this](TIBCustomDataSet& list, const char* field, const char* key, const std::function<int()>& fallback) {
        list.Close();
        list.Open();
        TField* f = tblWO.FieldByName(QString::fromLatin1(field));
        if (!PF::Editing(tblWO) || f->IsNull() || list.Locate(QString::fromLatin1(key), Variant(f->AsInteger()), 0))
            return;
        f->Clear();
        const int other = fallback ? fallback() : 0;
        if (other > 0)
            f->SetAsInteger(other);
    };
    if (eventName == QLatin1String("PERSONINCHARGE"))
        reopen(qryPersonInCharge, "PERSONINCHARGEID", "INCHARGEID", {});
    else if (eventName == QLatin1String("PROD_DEPARTMENT"))
        reopen(qryProdDepartment, "PRODDEPARTMENTID", "PRODDEPARTMENTID", {});
    else if (eventName == QLatin1String("TEMPLATE")) {
        reopen(qryTemplate, "TEMPLATEID", "TemplateID", [this] { return GetDefaultTemplateID(); });
        reopen(qryFormulaTemplate, "FORMULATEMPLATEID", "TemplateID", [this] { return GetDefaultFormulaTemplateID(); });
        // The slip template is not stored in the header, so its list is only reread and there is
        // no field to correct.
        qrySlipTemplate.Close();
        qrySlipTemplate.Open();
    } else if (!IsNew() && eventName == QStringLiteral("WORK_ORDER") + QString::number(CurrentDocumentKey()))
        MarkChangedByOthers();
}

// ---- the header

void TdmWorkOrder::HeaderNewRecord()
{
    NewHeaderKey(tblWO, QStringLiteral("ID"));
    tblWO.FieldByName(QStringLiteral("FINISHED"))->SetAsInteger(0);
    tblWO.FieldByName(QStringLiteral("UPDATEMR"))->SetAsInteger(0);
    tblWO.FieldByName(QStringLiteral("WODATE"))->SetAsDateTime(Date());
    tblWO.FieldByName(QStringLiteral("EXPECTEDDATE"))->SetAsDateTime(Date());
    // A result of 0 means that there is no formula template at all; the field then stays null
    // instead of pointing to a template that does not exist.
    const int formula = GetDefaultFormulaTemplateID();
    if (formula > 0)
        tblWO.FieldByName(QStringLiteral("FORMULATEMPLATEID"))->SetAsInteger(formula);
}

// The date for which the standard costs of newly entered items and expenses are looked up, and the
// one checked against the accounting period. An empty start date counts as today.
TDateTime TdmWorkOrder::StartDate() const
{
    const TField* f = tblWO.FieldByName(QStringLiteral("WODATE"));
    return f->IsNull() ? Date() : f->AsDateTime();
}

// Runs before the header is posted and stops the save with an exception at the first rule broken.
// For the number and the expected date the window is told first, so that it can move to the right
// box before the message appears.
void TdmWorkOrder::ValidateHeader()
{
    if (tblWO.FieldByName(QStringLiteral("WONO"))->AsString().trimmed().isEmpty()) {
        if (OnWONoFocus)
            OnWONoFocus(this);
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::str_WONO.Text()}));
    }
    const TField* start = tblWO.FieldByName(QStringLiteral("WODATE"));
    const TField* expected = tblWO.FieldByName(QStringLiteral("EXPECTEDDATE"));
    // The same day is allowed for both dates, and the comparison is left out when either is empty.
    if (!start->IsNull() && !expected->IsNull() && start->AsDateTime() > expected->AsDateTime()) {
        if (OnExpectedDateFocus)
            OnExpectedDateFocus(this);
        throw Exception(Format(PRS::STR_SAMEORGREATER.Text(), {PRS::STR_EXP_DATE.Text(), PRS::STR_StartDate.Text()}));
    }
    if (tblWODet.IsEmpty())
        throw Exception(PRS::MSG_DETAIL_MUSTHAVE_VALUE.Text());
    CheckTransactionPeriod(GetMiscSQL(), PRS::STR_DATE.Text(), nullptr, StartDate(), false);
    TIBSQL& q = GetMiscSQL();
    // Looks in the database, not in the datasets, for a job with neither a material nor a
    // conversion cost. This holds only if jobs and details were posted before the header, which is
    // the order PostPendingEdits keeps.
    q.SetSQLText(QStringLiteral("select m.ID from WODet m where m.WOId = :WOID and not exists(select WODETID from WODetMat "
                                "where WODETID = m.Id) and not exists(select WODetId from WODetExpense where WODetId = m.Id)"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(CurrentDocumentKey());
    q.ExecQuery();
    const bool bare = !q.Eof();
    q.Close();
    if (bare)
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PT::MATERIAL_EXPENSE.Text()}));
    if (tblWO.FieldByName(QStringLiteral("UPDATEMR"))->IsNull())
        tblWO.FieldByName(QStringLiteral("UPDATEMR"))->SetAsInteger(0);
}

bool TdmWorkOrder::IsModified() const
{
    if (tblWO.State() == TDataSetState::dsInsert) {
        const auto set = [this](const char* f) { return !tblWO.FieldByName(QString::fromLatin1(f))->IsNull(); };
        return !tblWO.FieldByName(QStringLiteral("WONO"))->AsString().isEmpty() &&
               !tblWO.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().isEmpty() && set("WODATE") &&
               set("EXPECTEDDATE") && set("PERSONINCHARGEID") && set("PRODDEPARTMENTID");
    }
    return TManufactureDM::IsModified();
}

bool TdmWorkOrder::PostPendingEdits()
{
    if (!IsEditing())
        return false;
    TManufactureDM::PostPendingEdits();
    // The details go first because posting them changes the job's total and status and puts the
    // job back into edit. Posting the job earlier would leave those changes pending.
    PF::PostIfEditing(tblWODetExpense);
    PF::PostIfEditing(tblWODetMat);
    {
        const TFlagScope scrolling(FScrolling);
        PF::PostIfEditing(tblWODet);
    }
    // This may add materials and so change a job's total, so it comes before the re-costing that
    // works from the noted changes. The header follows last, when its check for jobs without
    // details can see the final rows.
    UpdateMaterialsFromReleases();
    RecostProductResults();
    PostMaster();
    return true;
}

// ---- the jobs

void TdmWorkOrder::LineNewRecord()
{
    tblWODet.FieldByName(QStringLiteral("WOID"))->SetAsInteger(CurrentDocumentKey());
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select WODetID from GetWorkOrderDetID"));
    q.ExecQuery();
    // The key is drawn when the job is started and not when it is posted, because the details
    // opened for the new job already use it.
    tblWODet.FieldByName(QStringLiteral("ID"))->SetAsInteger(q.Fields(0).AsInteger());
    q.Close();
    tblWODet.FieldByName(QStringLiteral("STATUS"))->SetAsInteger(0);
    tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    // These are the values the change handlers compare with. A quantity of 0 counts as 1 in
    // RescaleLineDetails, so the first quantity of 10 multiplies details entered before it by 10.
    FLineQuantity = Currency();
    FLineRatio = Currency(1);
    FLineTotal = Currency();
    // Marks a job that has no stored status yet, which makes TakeStoredStatus leave it alone.
    FLineStatus = -1;
}

// Keeps the values from before the edit, as a change handler only sees the new one. Quantity and
// ratio serve the rescaling of the details, the total serves TrackLineCostChange, and the status
// lets TakeStoredStatus see whether it was changed here.
void TdmWorkOrder::LineBeforeEdit()
{
    FLineQuantity = PF::ValueOf(tblWODet, "QUANTITY");
    FLineRatio = PF::ValueOf(tblWODet, "UNITRATIO");
    FLineTotal = PF::ValueOf(tblWODet, "TOTALCOST");
    const TField* status = tblWODet.FieldByName(QStringLiteral("STATUS"));
    FLineStatus = status->IsNull() ? 0 : status->AsInteger();
}

void TdmWorkOrder::CheckPositive(const TDataSet& ds, const char* field)
{
    if (PF::ValueOf(ds, field) <= Currency())
        throw Exception(Format(PRS::MSG_MUST_BIGGER_THAN_ZERO.Text(), {PRS::STR_QUANTITY.Text()}));
}

// An empty product is allowed, for a job that only describes work. A product must not be among the
// job's own materials; MaterialValidate guards the same rule from the other side.
void TdmWorkOrder::LineItemValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    TIBSQL& q = GetMiscSQL();
    ValidateItemNo(q, item, inkFinishedWIP);
    ProductionBill::CheckProductNotMaterial(q, QStringLiteral("select ItemNo from WODetMat where WODetId = :ID and ItemNo = :ITEMNO"),
                                            QStringLiteral("ID"), tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger(), item);
}

void TdmWorkOrder::LineItemChange()
{
    // A routine that fills the job sets the unit and ratio itself, and must not set off a second
    // fill from here.
    if (BulkFill)
        return;
    const QString item = tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (item.isEmpty()) {
        tblWODet.FieldByName(QStringLiteral("UNIT"))->Clear();
        tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        return;
    }
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select Unit1 from Item where ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
    q.ExecQuery();
    const QString unit = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    {
        // Without the flag the new unit and ratio would run their change handlers and rescale the
        // details, although only the product was replaced. FLineRatio is therefore set by hand
        // below.
        const TFlagScope bulk(BulkFill);
        tblWODet.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    }
    FLineRatio = Currency(1);
    const QString job = tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString();
    // A bill is looked up only when a description has been typed, AutoBOM is on and the job has no
    // details, neither stored ones nor any in the open datasets. Existing rows are thus never
    // mixed with those of a bill found automatically.
    if (job.isEmpty() || !AutoBOM || LineHasDetails(tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger()) ||
        !tblWODetMat.IsEmpty() || !tblWODetExpense.IsEmpty())
        return;
    // The bill must be for this product and bear the job's description, compared without regard to
    // upper and lower case.
    q.SetSQLText(QStringLiteral("select BOMID from ProdBom where upper(Description) = :JOB and ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("JOB")).SetAsString(job.toUpper());
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
    q.ExecQuery();
    const int bom = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    // With false the description and product just entered stay, and the bill gives its quantity
    // only if the job has none.
    if (bom > 0)
        FillFromBOM(bom, false);
}

// Reads the stored rows only, so a detail still being edited does not count. The table
// rdb$database has exactly one row in Firebird, which makes the query return one row or none.
bool TdmWorkOrder::LineHasDetails(int lineID)
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select 1 from rdb$database where exists(select 1 from WODetMat where WODetID = :A) or "
                                "exists(select 1 from WODetExpense where WODetID = :B)"));
    q.ParamByName(QStringLiteral("A")).SetAsInteger(lineID);
    q.ParamByName(QStringLiteral("B")).SetAsInteger(lineID);
    q.ExecQuery();
    const bool has = !q.Eof();
    q.Close();
    return has;
}

// Gives the number of base units in one of the given unit. With PCS as first unit and BOX as
// second at a ratio of 12, BOX gives 12 and PCS gives 1. An unknown unit, an unknown item and a
// ratio of zero or null all give 1 too, so the result can be used as a divisor.
Currency TdmWorkOrder::GetUnitRatio(const QString& itemNo, const QString& unit)
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select Unit1, Unit2, Unit3, Ratio2, Ratio3 from Item where ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
    q.ExecQuery();
    Currency ratio(1);
    if (!q.Eof() && !unit.isEmpty()) {
        if (!q.Fields(1).AsString().isEmpty() && unit == q.Fields(1).AsString())
            ratio = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
        else if (!q.Fields(2).AsString().isEmpty() && unit == q.Fields(2).AsString())
            ratio = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
    }
    q.Close();
    return PF::OneIfZero(ratio);
}

void TdmWorkOrder::LineUnitValidate(TField* f)
{
    if (!BulkFill)
        ProductionLines::ValidateUnit(GetMiscSQL(), tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), f->AsString());
}

// Only the ratio is assigned here; that runs LineRatioChange, which rescales the materials and
// costs to the new size of the job.
void TdmWorkOrder::LineUnitChange()
{
    const QString unit = tblWODet.FieldByName(QStringLiteral("UNIT"))->AsString();
    if (BulkFill || unit.isEmpty())
        return;
    tblWODet.FieldByName(QStringLiteral("UNITRATIO"))
        ->SetAsCurrency(GetUnitRatio(tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), unit));
}

// Keeps the details in proportion to the quantity: going from 10 to 25 turns a material quantity
// of 4 into 10. The new value is then remembered, so that a further change in the same edit starts
// from 25.
void TdmWorkOrder::LineQuantityChange()
{
    if (BulkFill)
        return;
    const Currency now = PF::ValueOf(tblWODet, "QUANTITY");
    RescaleLineDetails(now, FLineQuantity);
    FLineQuantity = now;
}

void TdmWorkOrder::LineRatioChange()
{
    if (BulkFill)
        return;
    const Currency now = PF::ValueOf(tblWODet, "UNITRATIO");
    // Compares the job's size in base units before and after. For a quantity of 2 and a ratio
    // going from 1 to 12 that is 2 against 24, so the details are multiplied by 12. With no
    // quantity yet, both sides are 0 and nothing is rescaled.
    if (now != Currency() && FLineRatio != Currency()) {
        const Currency quantity = PF::ValueOf(tblWODet, "QUANTITY");
        RescaleLineDetails(now * quantity, FLineRatio * quantity);
    }
    FLineRatio = now;
}

// Multiplies the quantities of all open materials and conversion costs by newValue over oldValue.
// A zero on either side counts as 1, which avoids dividing by zero and makes the first quantity
// work as a plain factor.
void TdmWorkOrder::RescaleLineDetails(Currency newValue, Currency oldValue)
{
    newValue = PF::OneIfZero(newValue);
    oldValue = PF::OneIfZero(oldValue);
    if (newValue == oldValue)
        return;
    for (TDataSet* d : {static_cast<TDataSet*>(&tblWODetMat), static_cast<TDataSet*>(&tblWODetExpense)}) {
        if (!d->Active())
            continue;
        // A row still in edit is posted first, so that the quantity just typed is rescaled with
        // the others.
        PF::PostIfEditing(*d);
        d->DisableControls();
        try {
            // Each row goes through Edit and Post, so the usual checks apply and every post
            // recalculates the job. Afterwards the cursor stands on the first row, wherever it was
            // before.
            for (d->First(); !d->Eof(); d->Next()) {
                d->Edit();
                TField* q = d->FieldByName(QStringLiteral("QUANTITY"));
                q->SetAsCurrency(PF::Scaled(PF::ValueOf(*d, "QUANTITY"), newValue, oldValue));
                d->Post();
            }
        } catch (...) {
            d->EnableControls();
            throw;
        }
        d->First();
        d->EnableControls();
    }
}

void TdmWorkOrder::LineBeforePost()
{
    TField* job = tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"));
    if (job->AsString().trimmed().isEmpty())
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PT::JOB_DESCRIPTION.Text()}));
    const int lineID = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    // Tells whether another job of this order has the description, ignoring upper and lower case.
    // The job's own ID is left out, so saving it unchanged is no conflict.
    const auto used = [this, lineID](const QString& description) {
        // The lines already stored and the other lines of the dataset (a fill posts them one by one).
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select WOId from WODet where WOId = :WOID and Id <> :ID and upper(JobDescription) = :JOB"));
        q.ParamByName(QStringLiteral("WOID")).SetAsInteger(CurrentDocumentKey());
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
        q.ParamByName(QStringLiteral("JOB")).SetAsString(description.toUpper());
        q.ExecQuery();
        const bool found = !q.Eof();
        q.Close();
        return found;
    };
    const QString description = job->AsString();
    if (used(description)) {
        const auto refuse = [&description] {
            throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(),
                                   {PT::JOB_DESCRIPTION.Text() + QStringLiteral(" \"") + description + u'"'}));
        };
        // Only a fill may alter the description; a duplicate typed by the clerk is refused.
        if (!BulkFill)
            refuse();
        // A filled job whose description another job has takes the first free suffix, the whole
        // description kept: "_1" to "_99" while they fit; from "10" on a description of 122 or 123
        // characters takes the number alone, and one of 124 only "1" to "9"; one of 125 has no room.
        const int length = int(description.size());
        // The first free suffix wins: with "Cut" and "Cut_1" both taken, the job becomes "Cut_2".
        // If nothing fits or all 99 are taken, the job is refused like a typed duplicate.
        QString chosen;
        for (int suffix = 1; suffix < 100 && chosen.isEmpty(); ++suffix) {
            QString candidate;
            if (length <= 121 || (length <= 123 && suffix < 10))
                candidate = QStringLiteral("%1_%2").arg(description).arg(suffix);
            else if (length <= 123 || (length == 124 && suffix < 10))
                candidate = QStringLiteral("%1%2").arg(description).arg(suffix);
            else
                break;
            if (!used(candidate))
                chosen = candidate;
        }
        if (chosen.isEmpty())
            refuse();
        job->SetAsString(chosen);
    }
    if (tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty()) {
        // A job without a product has no unit, and its ratio is 1. The flag keeps the assignment
        // of the ratio from rescaling the details.
        const TFlagScope bulk(BulkFill);
        tblWODet.FieldByName(QStringLiteral("UNIT"))->Clear();
        tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    } else {
        // The quantity must be positive only for a job that makes a product; one without a product
        // may be stored without a quantity.
        CheckPositive(tblWODet, "QUANTITY");
    }
    TakeStoredStatus();
}

void TdmWorkOrder::TakeStoredStatus()
{
    // A job this clerk did not close or open again keeps what the releases and results of other
    // clerks made of it since he read it: a job they finished stays finished, one closed stays closed.
    TField* status = tblWODet.FieldByName(QStringLiteral("STATUS"));
    // Nothing is taken over for a new job, nor when the status now differs from the one read at
    // the start of the edit, as after ToggleLineClosed; in that case the value set here is stored.
    if (tblWODet.State() != TDataSetState::dsEdit || FLineStatus < 0 || (!status->IsNull() && status->AsInteger() != FLineStatus))
        return;
    const int lineID = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select Status from WODet where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    q.ExecQuery();
    const bool stored = !q.Eof() && !q.Fields(0).IsNull();
    const int storedStatus = stored ? q.Fields(0).AsInteger() : 0;
    q.Close();
    if (!stored || storedStatus == FLineStatus)
        return;
    // A stored 2 is taken as it is. Any other status is worked out again instead of copied, so
    // that it fits the materials as they now stand in this transaction.
    const int now = storedStatus == 2 ? 2 : (TUpdateWODet::IsLineComplete(GetMiscSQL(), lineID) ? 1 : 0);
    if (status->IsNull() || status->AsInteger() != now)
        status->SetAsInteger(now);
}

// Refuses to delete a job that releases, results or a period end refer to, and otherwise removes
// its materials and conversion costs with it. All checks come before the first delete, so a
// refused job keeps its details.
void TdmWorkOrder::LineBeforeDelete()
{
    PostLineDetails();
    const int lineID = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    // An order that was never saved cannot be referred to by other documents, so the three queries
    // are left out.
    if (!IsNew()) {
        TIBSQL& q = GetMiscSQL();
        const auto exists = [&q, lineID](const QString& sql) {
            q.SetSQLText(sql);
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
            q.ExecQuery();
            const bool found = !q.Eof();
            q.Close();
            return found;
        };
        // A release or result names the job in its header or in one of its lines.
        if (exists(QStringLiteral("select first 1 1 from MatRls r where r.WODetID = :ID or exists(select 1 from "
                                  "MatRlsDet d where d.Id = r.Id and d.WODetID = :ID)")))
            throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PRS::STR_MTRLRELEASE.Text()}));
        if (exists(QStringLiteral("select first 1 1 from ProdResult r where r.WODetID = :ID or exists(select 1 from "
                                  "ProdResultDet d where d.Id = r.Id and d.WODetID = :ID)")))
            throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PRS::TypeProductResult.Text()}));
        if (exists(QStringLiteral("select first 1 1 from PEEXPENSEPROD where WODetID = :ID")))
            throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PT::PRODUCTION_PERIOD_END.Text()}));
    }
    TIBSQL& q = GetMiscSQL();
    // The rows are deleted by statement and not through the datasets, so the handlers that would
    // check each row and recalculate the dying job do not run.
    for (const char* sql : {"delete from WODetMat where WODetID = :ID", "delete from WODetExpense where WODetID = :ID"}) {
        q.SetSQLText(QString::fromLatin1(sql));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
        q.ExecQuery();
        q.Close();
    }
    // The open datasets still hold rows that are gone from the table. They are closed here and
    // opened again when a current job is shown.
    tblWODetMat.Close();
    tblWODetExpense.Close();
    // A deleted job has no results left to re-cost.
    FChangedCosts.remove(lineID);
}

void TdmWorkOrder::LineCalcFields(TDataSet* ds)
{
    // The box is ticked for a finished job as well as for one the clerk closed; only status 0
    // leaves it empty.
    ds->FieldByName(QStringLiteral("CLOSE"))->SetAsBoolean(ds->FieldByName(QStringLiteral("STATUS"))->AsInteger() != 0);
    TField* finished = ds->FieldByName(QStringLiteral("FINISHED"));
    if (ds->FieldByName(QStringLiteral("ID"))->IsNull() || !MasterDataSet) {
        finished->Clear();
        return;
    }
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("Select FinishedQty, FinishedPortion from Get_WODetFinishedPortion(:ID)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(ds->FieldByName(QStringLiteral("ID"))->AsInteger());
    q.ExecQuery();
    const Currency qty = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    const Currency portion = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
    QString text;
    // A job with a product shows quantity and portion, such as "5 BOX, 50 %"; one without a
    // product shows only "50 %". When the unit is empty a general word for pieces stands in its
    // place.
    if (!ds->FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty()) {
        const QString unit = ds->FieldByName(QStringLiteral("UNIT"))->AsString();
        text = QuantityText(qty) + (unit.isEmpty() ? QStringLiteral(" ") + PT::FINISHED_PCS.Text() : QStringLiteral(" ") + unit) +
               QStringLiteral(", ");
    }
    finished->SetAsString(text + QuantityText(portion) + QStringLiteral(" %"));
}

// Puts the job's total and status in step with its stored details. It leaves the job in edit:
// PostLineDetails or the save posts it later. The depth counter makes a nested call return at
// once, and it is lowered again on an exception, as otherwise no job would be recalculated any
// more.
void TdmWorkOrder::RecalcLine()
{
    if (!tblWODet.Active() || tblWODet.IsEmpty() || FRecalcDepth > 0)
        return;
    ++FRecalcDepth;
    try {
        PF::EditIfBrowsing(tblWODet);
        const int lineID = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
        const Currency total = ManufactureUtility::GetWODetTotalCost(GetMiscSQL(), lineID);
        TField* totalField = tblWODet.FieldByName(QStringLiteral("TOTALCOST"));
        // The field is assigned only when the amount differs, so its change handler notes real
        // changes of cost only.
        if (totalField->IsNull() || totalField->AsCurrency() != total)
            totalField->SetAsCurrency(total);
        TField* status = tblWODet.FieldByName(QStringLiteral("STATUS"));
        // A job closed by the clerk stays closed whatever happens to its details; otherwise the
        // status follows the completeness in both directions.
        if (status->AsInteger() != 2) {
            const int now = TUpdateWODet::IsLineComplete(GetMiscSQL(), lineID) ? 1 : 0;
            if (status->IsNull() || status->AsInteger() != now)
                status->SetAsInteger(now);
        }
    } catch (...) {
        --FRecalcDepth;
        throw;
    }
    --FRecalcDepth;
}

// Collects, for each job of a stored order, the total before the first change and the latest one.
// If one edit takes the total from 100 to 120, the entry is 100 and 120; a later edit to 130 makes
// it 100 and 130, and a later one back to 100 removes it. RecostProductResults reads the entries
// when the order is saved.
void TdmWorkOrder::TrackLineCostChange(Currency newTotal)
{
    if (IsNew() || newTotal == FLineTotal)
        return;
    const int lineID = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    auto it = FChangedCosts.find(lineID);
    if (it == FChangedCosts.end())
        FChangedCosts.insert(lineID, TChangedCost{FLineTotal, newTotal});
    else if (newTotal == it->OldCost)
        FChangedCosts.erase(it);
    else
        it->NewCost = newTotal;
}

// Switches between open and closed and posts the job at once. A finished job, status 1, is left as
// it is, since that status comes from its results and releases. The new value differs from the one
// read, so TakeStoredStatus does not overwrite it.
void TdmWorkOrder::ToggleLineClosed()
{
    if (!tblWODet.Active() || tblWODet.IsEmpty())
        return;
    TField* status = tblWODet.FieldByName(QStringLiteral("STATUS"));
    if (status->AsInteger() == 1)
        return;
    PF::EditIfBrowsing(tblWODet);
    status->SetAsInteger(status->AsInteger() == 2 ? 0 : 2);
    const TFlagScope scrolling(FScrolling);
    tblWODet.Post();
}

// ---- materials and conversion costs

void TdmWorkOrder::EnsureJobLine()
{
    // Called before a detail is added or edited. It makes sure that a job exists and is stored,
    // because the detail row carries its ID, and leaves the job in edit so that RecalcLine can
    // write to it.
    if (tblWODet.IsEmpty() && tblWODet.State() != TDataSetState::dsInsert)
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_JOB.Text()}));
    if (tblWODet.FieldByName(QStringLiteral("ID"))->IsNull())
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_JOB.Text()}));
    // Posting the new job here runs its own checks, so a job without a description stops the entry
    // of its first material too. FScrolling keeps the details from being reopened while a row is
    // being added to them.
    if (tblWODet.State() == TDataSetState::dsInsert) {
        const TFlagScope scrolling(FScrolling);
        tblWODet.Post();
    }
    PF::EditIfBrowsing(tblWODet);
}

void TdmWorkOrder::MaterialBeforeInsert()
{
    EnsureJobLine();
    // A new row starts with a ratio of 1 and no earlier item. The empty item is what makes
    // MaterialValidate skip the question whether the material was already released.
    FMaterialRatio = Currency(1);
    FMaterialItem.clear();
    FCheckMaterialChange = true;
}

void TdmWorkOrder::MaterialNewRecord()
{
    tblWODetMat.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    tblWODetMat.FieldByName(QStringLiteral("QTYTAKEN"))->SetAsCurrency(Currency());
    tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    // Every material row is stored as it is posted: the next number is above the stored ones.
    const int seq =
        ProductionBill::NextSeq(GetMiscSQL(), "WODetMat", "WODetId", "ID", tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    tblWODetMat.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(seq);
}

// Keeps the ratio, from which MaterialRatioChange rescales the cost, and the item, which
// MaterialValidate needs in order to find releases of the material being replaced.
void TdmWorkOrder::MaterialBeforeEdit()
{
    EnsureJobLine();
    FMaterialRatio = PF::ValueOf(tblWODetMat, "UNITRATIO");
    FMaterialItem = tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    FCheckMaterialChange = true;
}

void TdmWorkOrder::MaterialValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    // The product of a job cannot be one of its materials; LineItemValidate makes the opposite
    // check when the product is entered.
    if (item == tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString())
        throw Exception(PRS::MSG_ERROR_ITEMRECURSIVETOPRODREF.Text());
    TIBSQL& q = GetMiscSQL();
    ValidateItemNo(q, item, inkRawSubsidiaryWIP);
    q.Close();
    TPostItem::CheckItemNotParent(GetMiscSQL(), item);
    // The search for releases is needed only when a material of a stored order is exchanged for a
    // different one.
    if (!FCheckMaterialChange || IsNew() || FMaterialItem.isEmpty() || FMaterialItem == item)
        return;
    // The query runs once per edit, and the flag is raised again when the change is refused, so
    // that a second attempt is checked as well.
    FCheckMaterialChange = false;
    TIBSQL& r = GetMiscSQL();
    // The search uses the old item together with its SEQ, which release lines keep in WOSeq. The
    // same item planned twice in one job is thereby told apart.
    r.SetSQLText(QStringLiteral("select d.ItemNo from MatRls m inner join MatRlsDet d on m.Id = d.Id and d.ItemNo = :ITEMNO "
                                "and d.WOSeq = :SEQ where m.WOId = :WOID and d.WODetId = :WODETID"));
    r.ParamByName(QStringLiteral("ITEMNO")).SetAsString(FMaterialItem);
    r.ParamByName(QStringLiteral("SEQ")).SetAsInteger(tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger());
    r.ParamByName(QStringLiteral("WOID")).SetAsInteger(CurrentDocumentKey());
    r.ParamByName(QStringLiteral("WODETID")).SetAsInteger(tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    r.ExecQuery();
    const bool released = !r.Eof();
    r.Close();
    if (released) {
        FCheckMaterialChange = true;
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_3.Text(), {PRS::STR_MATERIAL.Text()}) + QLatin1Char('\r') +
                        Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PRS::STR_MTRLRELEASE.Text()}));
    }
}

void TdmWorkOrder::MaterialChange()
{
    const QString item = tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select ItemDescription, Unit1 from Item where ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
    q.ExecQuery();
    const QString description = q.Eof() ? QString() : q.Fields(0).AsString();
    const QString unit = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    tblWODetMat.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description);
    // Entering an item always sets the quantity to 1, so code that fills a row has to assign the
    // item before the quantity.
    tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
    const Currency standard = ManufactureUtility::GetLastStandardCost(GetMiscSQL(), item, StartDate());
    if (!BulkFill) {
        tblWODetMat.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        // Set ahead of the field, so that MaterialRatioChange finds no difference and does not
        // scale a cost that is about to be replaced.
        FMaterialRatio = Currency(1);
        tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    }
    // The cost is per unit of the line: the base unit's standard cost times the ratio.
    tblWODetMat.FieldByName(QStringLiteral("COST"))->SetAsCurrency(standard * PF::RatioOf(tblWODetMat));
    FMaterialRatio = PF::RatioOf(tblWODetMat);
    FMaterialItem = item;
}

// Keeps the cost per unit in line with the unit. A cost of 60 for a box of 12 becomes 5 when the
// ratio goes back to 1; an empty cost stays empty.
void TdmWorkOrder::MaterialRatioChange()
{
    const Currency now = PF::ValueOf(tblWODetMat, "UNITRATIO");
    if (now == FMaterialRatio)
        return;
    TField* cost = tblWODetMat.FieldByName(QStringLiteral("COST"));
    if (!cost->IsNull())
        cost->SetAsCurrency(PF::Scaled(cost->AsCurrency(), now, FMaterialRatio));
    FMaterialRatio = now;
}

// A material that a release refers to by its SEQ cannot be deleted from a stored order. Otherwise
// the job is put into edit, ready for the new total that RecalcLine sets after the deletion.
void TdmWorkOrder::MaterialBeforeDelete()
{
    if (!IsNew()) {
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select first 1 d.ItemNo from MatRls m inner join MatRlsDet d on m.Id = d.Id where "
                                    "d.WODetId = :WODETID and d.WOSeq = :SEQ"));
        q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(tblWODetMat.FieldByName(QStringLiteral("WODETID"))->AsInteger());
        q.ParamByName(QStringLiteral("SEQ")).SetAsInteger(tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger());
        q.ExecQuery();
        const bool released = !q.Eof();
        q.Close();
        if (released)
            throw Exception(Format(PRS::MSG_ERRDEL.Text(), {PRS::STR_MATERIAL.Text()}) + QLatin1Char('\r') +
                            Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PRS::STR_MTRLRELEASE.Text()}));
    }
    PF::EditIfBrowsing(tblWODet);
}

void TdmWorkOrder::ExpenseBeforeInsert() { EnsureJobLine(); }

void TdmWorkOrder::ExpenseNewRecord()
{
    tblWODetExpense.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    const int job = tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    tblWODetExpense.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(ProductionBill::NextSeq(GetMiscSQL(), "WODetExpense", "WODetId", "ID", job));
}

void TdmWorkOrder::ExpenseNoValidate()
{
    const QString number = tblWODetExpense.FieldByName(QStringLiteral("EXPENSENO"))->AsString();
    if (FExpenseGuard || number.isEmpty())
        return;
    ProductionBill::CheckExpenseNo(GetMiscSQL(), number, false);
}

// Fills the row from the number the clerk typed; ExpenseIDChange does the same from the ID. The
// guard is held meanwhile, as assigning the ID would otherwise start that other handler.
void TdmWorkOrder::ExpenseNoChange()
{
    if (FExpenseGuard)
        return;
    const TFlagScope guard(FExpenseGuard);
    TDataSet& e = tblWODetExpense;
    const QString number = e.FieldByName(QStringLiteral("EXPENSENO"))->AsString();
    if (number.isEmpty()) {
        for (const char* f : {"PRODEXPENSEID", "EXPENSENAME", "STANDARDCOST", "QUANTITY"})
            e.FieldByName(QString::fromLatin1(f))->Clear();
        return;
    }
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select e.ExpenseID, e.ExpenseName from ProdExpense e where e.ExpenseNo = :NO"));
    q.ParamByName(QStringLiteral("NO")).SetAsString(number);
    q.ExecQuery();
    // A number that is not found changes nothing else in the row.
    if (q.Eof()) {
        q.Close();
        return;
    }
    const int id = q.Fields(0).AsInteger();
    const QString name = q.Fields(1).AsString();
    q.Close();
    e.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(id);
    e.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(name);
    // The standard cost is the one valid on the order's start date, or today's if that date is
    // empty.
    e.FieldByName(QStringLiteral("STANDARDCOST"))->SetAsCurrency(ManufactureUtility::GetConversionStandardCost(GetMiscSQL(), id, StartDate()));
    e.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
}

// Used when the ID is assigned directly, as FillFromBOM and CopyFromMemorized do. Clearing the ID
// empties the whole entry, quantity included.
void TdmWorkOrder::ExpenseIDChange()
{
    if (FExpenseGuard)
        return;
    const TFlagScope guard(FExpenseGuard);
    TDataSet& e = tblWODetExpense;
    TField* id = e.FieldByName(QStringLiteral("PRODEXPENSEID"));
    if (id->IsNull()) {
        for (const char* f : {"EXPENSENO", "EXPENSENAME", "STANDARDCOST", "QUANTITY"})
            e.FieldByName(QString::fromLatin1(f))->Clear();
        return;
    }
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select e.ExpenseNo, e.ExpenseName from ProdExpense e where e.ExpenseID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id->AsInteger());
    q.ExecQuery();
    const QString number = q.Eof() ? QString() : q.Fields(0).AsString();
    const QString name = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    e.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(number);
    e.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(name);
    e.FieldByName(QStringLiteral("STANDARDCOST"))
        ->SetAsCurrency(ManufactureUtility::GetConversionStandardCost(GetMiscSQL(), id->AsInteger(), StartDate()));
    // The quantity starts at 1 here too, so a routine that sets the ID must assign its own
    // quantity afterwards.
    e.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
}

void TdmWorkOrder::ExpenseBeforePost()
{
    if (tblWODetExpense.FieldByName(QStringLiteral("PRODEXPENSEID"))->IsNull())
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_PRODEXPENSENO.Text()}));
    CheckPositive(tblWODetExpense, "QUANTITY");
}

// Renews the cost with the standard cost valid today, whereas entering an item takes the one of
// the order's start date. The base unit's cost is multiplied by the row's ratio, and the post
// recalculates the job.
void TdmWorkOrder::GetMaterialStandardCost()
{
    TDataSet& m = tblWODetMat;
    if (!m.Active() || m.IsEmpty() || m.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
        return;
    PF::EditIfBrowsing(m);
    const Currency standard =
        ManufactureUtility::GetLastStandardCost(GetMiscSQL(), m.FieldByName(QStringLiteral("ITEMNO"))->AsString(), Date());
    m.FieldByName(QStringLiteral("COST"))->SetAsCurrency(standard * PF::RatioOf(m));
    m.Post();
}

void TdmWorkOrder::GetExpenseStandardCost()
{
    TDataSet& e = tblWODetExpense;
    if (!e.Active() || e.IsEmpty() || e.FieldByName(QStringLiteral("PRODEXPENSEID"))->IsNull())
        return;
    PF::EditIfBrowsing(e);
    e.FieldByName(QStringLiteral("STANDARDCOST"))
        ->SetAsCurrency(ManufactureUtility::GetConversionStandardCost(
            GetMiscSQL(), e.FieldByName(QStringLiteral("PRODEXPENSEID"))->AsInteger(), Date()));
    e.Post();
}

// Goes through both details of the current job only. Each call posts its row, so the total is up
// to date after every step and the cursors end at the first rows.
void TdmWorkOrder::UpdateLineStandardCosts()
{
    for (tblWODetMat.Last(); !tblWODetMat.Bof(); tblWODetMat.Prior())
        GetMaterialStandardCost();
    for (tblWODetExpense.Last(); !tblWODetExpense.Bof(); tblWODetExpense.Prior())
        GetExpenseStandardCost();
}

// Deletes row by row through the datasets, so the checks of MaterialBeforeDelete apply: a released
// material stops the loop with an exception. A row being inserted is cancelled instead, since it
// is not stored yet.
void TdmWorkOrder::DeleteLineDetails()
{
    for (TDataSet* d : {static_cast<TDataSet*>(&tblWODetMat), static_cast<TDataSet*>(&tblWODetExpense)}) {
        if (!d->Active())
            continue;
        if (d->State() == TDataSetState::dsInsert)
            d->Cancel();
        d->First();
        while (!d->IsEmpty())
            d->Delete();
    }
}

// The pending rows are posted first because LineHasDetails sees only stored ones. The loop moves
// on only when a job is kept, as after a deletion the next job is already the current one.
void TdmWorkOrder::DeleteEmptyLines()
{
    PostLineDetails();
    tblWODet.First();
    while (!tblWODet.Eof()) {
        if (LineHasDetails(tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger()))
            tblWODet.Next();
        else
            tblWODet.Delete();
    }
    tblWODet.First();
}

bool TdmWorkOrder::LockLine(int workOrderID)
{
    // The lock is taken on the whole work order with this ID, not on a single job.
    TPost_WO poster;
    return poster.LockRecord(GetMiscSQL(), workOrderID, false);
}

// ---- filling the jobs

void TdmWorkOrder::FillFromBOM(int bomID, bool replaceHeader)
{
    // Fills the current job from a bill of material: it asks about suspended entries, takes the
    // bill's header, stores the job and then appends materials and conversion costs. With
    // replaceHeader the job's description, product and details give way to the bill's; without it,
    // existing details stay and the new rows are added.
    const TFlagScope bulk(BulkFill);
    TIBSQL& q = GetMiscSQL();
    // Suspended materials and costs are left out, once the clerk agrees.
    QStringList suspendedItems, suspendedCosts;
    q.SetSQLText(QStringLiteral("select m.MaterialNo from ProdBOMMat m inner join Item i on m.MaterialNo = i.ItemNo where "
                                "m.BOMID = :ID and i.suspended = 1 order by m.Seq"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(bomID);
    for (q.ExecQuery(); !q.Eof(); q.Next())
        suspendedItems << q.Fields(0).AsString();
    q.Close();
    q.SetSQLText(QStringLiteral("select e.ExpenseNo from ProdBOMExpense d inner join ProdExpense e on d.ProdExpenseId = "
                                "e.ExpenseId where d.BOMID = :ID and e.Suspended = 1 order by d.Seq"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(bomID);
    for (q.ExecQuery(); !q.Eof(); q.Next())
        suspendedCosts << q.Fields(0).AsString();
    q.Close();
    if (!suspendedItems.isEmpty() || !suspendedCosts.isEmpty()) {
        QStringList parts;
        if (!suspendedItems.isEmpty())
            parts << QStringLiteral("** ") + Format(PRS::MSG_ERROR_SUSPENDED.Text(),
                                                    {PRS::STR_ITEMNO.Text() + u' ' + suspendedItems.join(QStringLiteral(", "))});
        if (!suspendedCosts.isEmpty())
            parts << QStringLiteral("** ") + Format(PRS::MSG_ERROR_SUSPENDED.Text(),
                                                    {PRS::STR_PRODEXPENSENO.Text() + u' ' + suspendedCosts.join(QStringLiteral(", "))});
        // The answer starts as no, so without a handler to ask the clerk a bill with suspended
        // entries is not filled in. Nothing in the job has been changed up to here.
        bool answer = false;
        if (OnConfirmFromSO)
            OnConfirmFromSO(this, parts.join(QLatin1Char('\r')) + QLatin1Char('\r') + PRS::MSG_DO_YOU_WANT_CONT.Text(), answer);
        if (!answer)
            Abort();
    }
    q.SetSQLText(QStringLiteral("select b.Description, b.ItemNo, b.MINQTY, b.QtyBuild, b.Unit, b.UnitRatio, %1 from ProdBOM b "
                                "left outer join Item i on b.ItemNo = i.Itemno where b.BOMID = :ID")
                     .arg(PF::Numbered("i.Reserved", 10).join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(bomID);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        return;
    }
    const QString description = q.Fields(0).AsString();
    const QString product = q.Fields(1).AsString();
    const Currency minQty = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
    const Currency build = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
    const QString unit = q.Fields(4).AsString();
    const Currency ratio = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
    // These ten texts come from the product's item record and not from the bill, and they are
    // copied only when the bill names a product.
    QStringList reserved;
    for (int i = 0; i < 10; ++i)
        reserved << q.Fields(6 + i).AsString();
    q.Close();

    if (tblWODet.IsEmpty() && tblWODet.State() != TDataSetState::dsInsert)
        tblWODet.Append();
    PF::EditIfBrowsing(tblWODet);
    TDataSet& l = tblWODet;
    // The factor applied to the bill's quantities. A bill that builds 10 with a minimum quantity
    // of 50 gives 50 over 10, so a material of 3 becomes 15. Both stay 1 when the job keeps a
    // quantity it already had.
    Currency numerator(1), denominator(1);
    const auto takeHeader = [&] {
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::OneIfZero(minQty));
        if (product.isEmpty()) {
            l.FieldByName(QStringLiteral("UNIT"))->Clear();
            l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        } else {
            l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
            l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(PF::OneIfZero(ratio));
        }
        numerator = PF::OneIfZero(minQty);
        denominator = PF::OneIfZero(build);
    };
    if (replaceHeader) {
        l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(description);
        // BulkFill is set, so the product does not bring its own unit and ratio; takeHeader below
        // sets those of the bill.
        l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(product);
        if (!product.isEmpty())
            for (int i = 0; i < 10; ++i)
                l.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(i + 1))->SetAsString(reserved[i]);
        takeHeader();
        DeleteLineDetails();
    } else if (PF::ValueOf(l, "QUANTITY") == Currency()) {
        takeHeader();
    }
    if (l.State() == TDataSetState::dsInsert) {
        // The job is stored first: its materials and costs refer to it.
        if (l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString().isEmpty())
            l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(description);
        // The scroll handlers are held back while the job is stored, and the details are then
        // opened on purpose for its ID. Opening them may post the job again, hence the second call
        // to put it into edit.
        const TFlagScope scrolling(FScrolling);
        l.Post();
        l.Edit();
        OpenLineDetails(l.FieldByName(QStringLiteral("ID"))->AsInteger());
        PF::EditIfBrowsing(l);
    }

    struct TMaterial {
        QString Item, Unit;
        Currency Quantity;
        QStringList Reserved;
    };
    // The rows are collected before the first one is appended, because the handlers that run on
    // Append, on each assignment and on Post use the shared query from GetMiscSQL themselves.
    std::vector<TMaterial> materials;
    TIBSQL& m = GetMiscSQL();
    m.SetSQLText(QStringLiteral("select m.MaterialNo, m.MaterialQty, m.Unit, %1 from ProdBOMMat m inner join Item i on "
                                "m.MaterialNo = i.ItemNo where m.BOMID = :ID and i.suspended = 0 order by m.Seq")
                     .arg(PF::Numbered("m.ItemReserved", 10).join(QStringLiteral(", "))));
    m.ParamByName(QStringLiteral("ID")).SetAsInteger(bomID);
    for (m.ExecQuery(); !m.Eof(); m.Next()) {
        TMaterial row{m.Fields(0).AsString(), m.Fields(2).AsString(), m.Fields(1).IsNull() ? Currency() : m.Fields(1).AsCurrency(), {}};
        for (int i = 0; i < 10; ++i)
            row.Reserved << m.Fields(3 + i).AsString();
        materials.push_back(row);
    }
    m.Close();
    for (const TMaterial& row : materials) {
        tblWODetMat.Append();
        // The order of the assignments counts. The item sets the quantity to 1 and the cost for
        // the base unit; the bill's quantity then replaces the 1, and the unit brings its ratio,
        // which rescales the cost: a standard cost of 5 becomes 60 for a box of 12.
        tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(row.Item);
        tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::Scaled(row.Quantity, numerator, denominator));
        tblWODetMat.FieldByName(QStringLiteral("UNIT"))->SetAsString(row.Unit);
        for (int i = 0; i < 10; ++i)
            tblWODetMat.FieldByName(QStringLiteral("RESERVED%1").arg(i + 1))->SetAsString(row.Reserved[i]);
        tblWODetMat.Post();
    }

    struct TCost {
        int ExpenseID;
        Currency Hours;
        QStringList Reserved;
    };
    std::vector<TCost> costs;
    TIBSQL& c = GetMiscSQL();
    c.SetSQLText(QStringLiteral("select d.ProdExpenseID, d.ConvHour, %1 from ProdBOMExpense d inner join ProdExpense e on "
                                "d.ProdExpenseId = e.ExpenseId where d.BOMID = :ID and e.Suspended = 0 order by d.Seq")
                     .arg(PF::Numbered("d.Reserved", 10).join(QStringLiteral(", "))));
    c.ParamByName(QStringLiteral("ID")).SetAsInteger(bomID);
    for (c.ExecQuery(); !c.Eof(); c.Next()) {
        TCost row{c.Fields(0).AsInteger(), c.Fields(1).IsNull() ? Currency() : c.Fields(1).AsCurrency(), {}};
        for (int i = 0; i < 10; ++i)
            row.Reserved << c.Fields(2 + i).AsString();
        costs.push_back(row);
    }
    c.Close();
    for (const TCost& row : costs) {
        tblWODetExpense.Append();
        // The ID comes first, as it fetches number, name and standard cost and sets the quantity
        // to 1, which the scaled hours then replace.
        tblWODetExpense.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(row.ExpenseID);
        tblWODetExpense.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::Scaled(row.Hours, numerator, denominator));
        for (int i = 0; i < 10; ++i)
            tblWODetExpense.FieldByName(QStringLiteral("RESERVED%1").arg(i + 1))->SetAsString(row.Reserved[i]);
        tblWODetExpense.Post();
    }
    tblWODetMat.First();
    tblWODetExpense.First();
}

void TdmWorkOrder::FillFromSalesOrders(const QList<int>& salesOrderIDs)
{
    // Adds a job for every sales order line with something still to be made, and below it the jobs
    // for the semi-finished materials it needs. Rows in edit are posted first, so that appending
    // does not disturb them.
    const TFlagScope bulk(BulkFill);
    EditMaster();
    PostLineDetails();
    {
        const TFlagScope scrolling(FScrolling);
        PF::PostIfEditing(tblWODet);
    }
    // The sales orders are read and locked with a query of their own in the same transaction,
    // apart from the shared one that the fills and handlers use.
    TIBSQL orders;
    orders.SetDatabase(Database());
    orders.SetTransaction(ActiveTransaction());
    for (const int soID : salesOrderIDs) {
        struct TOrderLine {
            int Seq;
            QString Item, Description, Unit, SONo;
            Currency Remaining, Ratio;
        };
        std::vector<TOrderLine> lines;
        // What is still to be made of each open line, in the line's unit: the smaller of what is
        // not shipped and what the work orders do not hold yet (their jobs in base units).
        orders.SetSQLText(QStringLiteral(
            "select d.Seq, d.ItemNo, d.ItemOvDesc, d.ItemUnit, coalesce(nullif(d.UnitRatio, 0), 1), m.SONo, "
            "d.Quantity - coalesce(d.QtyShipped, 0), "
            "d.Quantity - cast(coalesce((select sum(w.Quantity * coalesce(nullif(w.UnitRatio, 0), 1)) from WODet w "
            "where w.SOID = d.SOID and w.SOSeq = d.Seq), 0) / coalesce(nullif(d.UnitRatio, 0), 1) as numeric(18,4)) "
            "from SO m inner join SODet d on m.SOId = d.SOId and coalesce(d.Closed, 0) = 0 inner join Item i on d.ItemNo = "
            "i.ItemNo and i.ItemType = 0 and i.Suspended = 0 and i.InventoryGroup in (2, 3) where d.SOId = :SOID "
            "order by d.Seq"));
        orders.ParamByName(QStringLiteral("SOID")).SetAsInteger(soID);
        for (orders.ExecQuery(); !orders.Eof(); orders.Next()) {
            // For a line of 100 with 30 shipped and 60 already on work orders, 70 and 40 are left,
            // and the job is made for 40. A line with nothing left is skipped.
            const Currency notShipped = orders.Fields(6).IsNull() ? Currency() : orders.Fields(6).AsCurrency();
            const Currency notOnOrders = orders.Fields(7).IsNull() ? Currency() : orders.Fields(7).AsCurrency();
            lines.push_back(TOrderLine{orders.Fields(0).AsInteger(), orders.Fields(1).AsString(), orders.Fields(2).AsString(),
                                       orders.Fields(3).AsString(), orders.Fields(5).AsString(),
                                       std::min(notShipped, notOnOrders), orders.Fields(4).AsCurrency()});
        }
        orders.Close();
        bool locked = false;
        for (const TOrderLine& line : lines) {
            if (line.Remaining <= Currency())
                continue;
            // The sales order is locked once, and only when one of its lines really leads to a
            // job. If the lock fails, the whole fill ends with an exception.
            if (!locked) {
                TPost_SO poster;
                if (!poster.LockRecord(orders, soID, false))
                    throw Exception(Format(PRS::MSG_PI_ORDER_BEING_EDITED.Text(), {line.SONo}));
                locked = true;
            }
            tblWODet.Append();
            TIBSQL& q = GetMiscSQL();
            // Prefers the product's default bill and otherwise takes the one with the lowest ID.
            q.SetSQLText(QStringLiteral("select BOMID from ProdBOM where ItemNo = :ITEMNO order by BOMISDEFAULT desc, BOMID"));
            q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(line.Item);
            q.ExecQuery();
            const int bom = q.Eof() ? -1 : q.Fields(0).AsInteger();
            q.Close();
            if (bom > 0) {
                FillFromBOM(bom, true);
                PF::EditIfBrowsing(tblWODet);
            } else {
                // Without a bill the job gets only product and description. Its quantity and unit
                // follow below, as the question that could turn them down is asked only for a
                // bill.
                tblWODet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(line.Item);
                tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(line.Description);
                tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
            }
            // The job's size as the bill set it, in base units. It is read before the quantity is
            // replaced, because the details were made for this size and are rescaled from it.
            const Currency base = PF::ValueOf(tblWODet, "QUANTITY") * PF::RatioOf(tblWODet);
            bool apply = true;
            // The clerk is asked only when the bill's minimum is more than the order needs. With a
            // minimum of 50 pieces and 2 boxes of 12 still to be made, 50 stands against 24. On a
            // refusal the job keeps 50 and its details; without a handler the order's quantity is
            // taken.
            if (bom > 0 && base > line.Ratio * line.Remaining && OnConfirmFromSO) {
                const QString question =
                    Format(PT::SO_QUANTITY_QUESTION.Text(),
                           {PRS::TypeSalesOrder.Text(), QuantityText(line.Remaining), line.Unit, PT::MIN_QTY_PRODUCTION.Text(),
                            QuantityText(PF::ValueOf(tblWODet, "QUANTITY")), tblWODet.FieldByName(QStringLiteral("UNIT"))->AsString()}) +
                    PT::CHANGE_IT.Text();
                OnConfirmFromSO(this, question, apply);
            }
            if (apply) {
                // The handlers do not rescale during a bulk fill, so quantity, unit and ratio can
                // change one after the other; the details are rescaled once, below, from the old
                // size to the new.
                tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(line.Remaining);
                tblWODet.FieldByName(QStringLiteral("UNIT"))->SetAsString(line.Unit);
                tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(line.Ratio);
            }
            // This link is what the query above counts by: the next fill finds the job under its
            // sales order line and does not order the same quantity again.
            tblWODet.FieldByName(QStringLiteral("SOID"))->SetAsInteger(soID);
            tblWODet.FieldByName(QStringLiteral("SOSEQ"))->SetAsInteger(line.Seq);
            tblWODet.FieldByName(QStringLiteral("SONO"))->SetAsString(line.SONo);
            if (bom > 0 && apply && base != Currency())
                RescaleLineDetails(line.Ratio * line.Remaining, base);
            PostLineDetails();
            {
                const TFlagScope scrolling(FScrolling);
                PF::PostIfEditing(tblWODet);
            }
            // Called after the job is posted, while its materials are still the open ones, because
            // the method reads them from the dataset.
            if (bom > 0)
                AddSubAssemblyJobs({bom});
        }
    }
}

void TdmWorkOrder::AddSubAssemblyJobs(QList<int> path)
{
    struct TNeed {
        QString Item, Unit;
        int Bill;
        Currency Quantity;
    };
    // The needs are collected first, since appending a job replaces the open materials with those
    // of the new job.
    std::vector<TNeed> needs;
    if (!tblWODetMat.Active())
        return;
    TIBSQL& q = GetMiscSQL();
    for (tblWODetMat.First(); !tblWODetMat.Eof(); tblWODetMat.Next()) {
        const QString item = tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        // Taken in base units, because the new job is stated in the item's first unit with a ratio
        // of 1.
        const Currency quantity = PF::ValueOf(tblWODetMat, "QUANTITY") * PF::RatioOf(tblWODetMat);
        if (item.isEmpty() || quantity <= Currency())
            continue;
        q.SetSQLText(QStringLiteral("select first 1 b.BOMID, i.UNIT1 from PRODBOM b inner join ITEM i on i.ITEMNO = b.ITEMNO and "
                                    "i.INVENTORYGROUP = 2 and i.SUSPENDED = 0 where b.ITEMNO = :ITEMNO and b.BOMISDEFAULT = 1 and "
                                    "coalesce(b.SUSPENDED, 0) = 0 order by b.BOMID"));
        q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
        q.ExecQuery();
        // The path holds the bills from the sales order's product down to here. A bill already on
        // it is skipped; if A needs B and B needs A, the second A gets no job and the recursion
        // ends. The same bill in two separate branches still gets a job in each.
        if (!q.Eof() && !path.contains(q.Fields(0).AsInteger()))
            needs.push_back(TNeed{item, q.Fields(1).AsString(), q.Fields(0).AsInteger(), quantity});
        q.Close();
    }
    for (const TNeed& need : needs) {
        tblWODet.Append();
        FillFromBOM(need.Bill, true);
        PF::EditIfBrowsing(tblWODet);
        const Currency base = PF::ValueOf(tblWODet, "QUANTITY") * PF::RatioOf(tblWODet);
        tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(need.Quantity);
        tblWODet.FieldByName(QStringLiteral("UNIT"))->SetAsString(need.Unit);
        tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        // If the bill yields 10 and 30 are needed, all materials and costs of the new job are
        // tripled. The quantity itself was assigned above without any rescaling, since BulkFill is
        // set.
        if (base != Currency())
            RescaleLineDetails(need.Quantity, base);
        PostLineDetails();
        {
            const TFlagScope scrolling(FScrolling);
            PF::PostIfEditing(tblWODet);
        }
        // Each branch gets its own extended copy of the path, so neighbouring materials do not
        // block each other's bills.
        AddSubAssemblyJobs(path + QList<int>{need.Bill});
    }
}

// ---- after the jobs are posted

void TdmWorkOrder::UpdateMaterialsFromReleases()
{
    // Runs only for a stored order whose option was switched on after opening. It turns released
    // items that no planned material accounts for into materials of their jobs.
    if (IsNew() || FUpdateMROnOpen || tblWO.FieldByName(QStringLiteral("UPDATEMR"))->AsInteger() != 1)
        return;
    struct TReleased {
        int LineID;
        QString Item;
        Currency Quantity;
    };
    std::vector<TReleased> rows;
    TIBSQL& q = GetMiscSQL();
    // Takes release lines without a WOSeq, that is, not tied to a planned material, and adds them
    // up per job and item in base units. The job named in the line comes before the one in the
    // release's header.
    q.SetSQLText(QStringLiteral("select coalesce(d.WODetId, m.WODetID), d.ItemNo, sum(d.Quantity * coalesce(nullif(d.UnitRatio, "
                                "0), 1)) QtyTotal from MatRls m inner join MatRlsDet d on m.Id = d.Id and d.WOSeq is Null "
                                "where m.WOId = :WOID group by 1, 2 order by 1, 2"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(CurrentDocumentKey());
    for (q.ExecQuery(); !q.Eof(); q.Next())
        rows.push_back(TReleased{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency()});
    q.Close();
    if (rows.empty())
        return;
    const TBookmark at = tblWODet.GetBookmark();
    const TFlagScope bulk(BulkFill);
    for (const TReleased& row : rows) {
        // Moving to the job also opens its materials through the scroll handler, so the append
        // below lands in the right job. A release whose job is not in this order is passed over.
        if (!tblWODet.Locate(QStringLiteral("ID"), Variant(row.LineID), 0))
            continue;
        tblWODetMat.Append();
        tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(row.Item);
        // With an empty unit the unit's change handler does nothing. The quantity is a total in
        // base units, so the ratio is set to 1 and the item's first unit is filled in afterwards.
        tblWODetMat.FieldByName(QStringLiteral("UNIT"))->SetAsString(QString());
        tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(row.Quantity);
        {
            TIBSQL& u = GetMiscSQL();
            u.SetSQLText(QStringLiteral("select Unit1 from Item where ItemNo = :ITEMNO"));
            u.ParamByName(QStringLiteral("ITEMNO")).SetAsString(row.Item);
            u.ExecQuery();
            const QString unit = u.Eof() ? QString() : u.Fields(0).AsString();
            u.Close();
            tblWODetMat.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        }
        const int seq = tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        tblWODetMat.Post();
        // Writes the new material's number into the release lines that were added up. From then on
        // they count as releases of this material, and a later run no longer finds them without a
        // WOSeq.
        TIBSQL& u = GetMiscSQL();
        u.SetSQLText(QStringLiteral("update MatRlsDet d set d.WOSeq = :SEQ where d.Id in (select Id from MatRls where WOId = "
                                    ":WOID) and d.ItemNo = :ITEMNO and d.WOSeq is Null and coalesce(d.WODetId, (select "
                                    "r.WODetID from MatRls r where r.Id = d.Id)) = :WODETID"));
        u.ParamByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        u.ParamByName(QStringLiteral("WOID")).SetAsInteger(CurrentDocumentKey());
        u.ParamByName(QStringLiteral("ITEMNO")).SetAsString(row.Item);
        u.ParamByName(QStringLiteral("WODETID")).SetAsInteger(row.LineID);
        u.ExecQuery();
        u.Close();
        // Posting the material has already recalculated the job, but the release lines were not
        // tied to it then. The status can only be right after the update above.
        RecalcLine();
        const TFlagScope scrolling(FScrolling);
        PF::PostIfEditing(tblWODet);
    }
    if (tblWODet.BookmarkValid(at))
        tblWODet.GotoBookmark(at);
    // Keeps a second save of the same open order from running this again.
    FUpdateMROnOpen = true;
}

void TdmWorkOrder::RecostProductResults()
{
    // The product results of a job take a share of its cost: a job whose planned cost changed
    // re-costs their product lines. Done by the product-result module where it is made.
    if (OnRecostProductResults && !FChangedCosts.isEmpty()) {
        QList<int> lines;
        // An entry whose two costs agree needs no work. The list is cleared at the end in any
        // case, so the next save starts from new changes.
        for (auto it = FChangedCosts.cbegin(); it != FChangedCosts.cend(); ++it)
            if (it->NewCost != it->OldCost)
                lines << it.key();
        if (!lines.isEmpty())
            OnRecostProductResults(*this, lines);
    }
    FChangedCosts.clear();
}

// ---- memorized work orders (transaction type 145)

namespace {
using namespace ProductionBill;
const QString WOElement = QStringLiteral("WO");
const QString JobElement = QStringLiteral("JOB");

// This list and the two below serve both for writing a memorized order and for reading it back, so
// a field added here is handled in both directions.
QStringList JobFields()
{
    return QStringList{QStringLiteral("JOBDESCRIPTION"), QStringLiteral("ITEMNO"), QStringLiteral("QUANTITY"),
                       QStringLiteral("UNIT"), QStringLiteral("UNITRATIO")} +
           PF::Numbered("ITEMRESERVED", 10);
}
// The order matters on reading back. The item resets quantity and cost, and unit and ratio rescale
// the cost, so the memorized cost has to come last to survive.
QStringList MaterialFields()
{
    return QStringList{QStringLiteral("ITEMNO"), QStringLiteral("QUANTITY"), QStringLiteral("UNIT"), QStringLiteral("UNITRATIO"),
                       QStringLiteral("COST")} +
           PF::Numbered("RESERVED", 10);
}
// The ID has to stay first, since assigning it sets the quantity to 1 and the current standard
// cost, which the memorized values then replace.
QStringList ConversionFields()
{
    return QStringList{QStringLiteral("PRODEXPENSEID"), QStringLiteral("QUANTITY"), QStringLiteral("STANDARDCOST")} +
           PF::Numbered("RESERVED", 10);
}
} // namespace

// Writes the order's description and its jobs with their details as XML. The number, the dates,
// the status and the links to sales orders are left out, as they belong to this one order.
QByteArray TdmWorkOrder::MemorizedDocument()
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode& root = *doc.TransactionList().AddChild(WOElement);
    PutField(root, tblWO, QStringLiteral("DESCRIPTION"));
    const TBookmark at = tblWODet.GetBookmark();
    // Moving to a job opens its materials and conversion costs through the scroll handler, so the
    // inner loops always read those of the job being written. The bookmark brings the clerk back
    // to the job he was on.
    for (tblWODet.First(); !tblWODet.Eof(); tblWODet.Next()) {
        TNvXMLNode& job = *root.AddChild(JobElement);
        for (const QString& name : JobFields())
            PutField(job, tblWODet, name);
        for (tblWODetMat.First(); !tblWODetMat.Eof(); tblWODetMat.Next()) {
            TNvXMLNode& n = *job.AddChild(MaterialElement);
            for (const QString& name : MaterialFields())
                PutField(n, tblWODetMat, name);
        }
        for (tblWODetExpense.First(); !tblWODetExpense.Eof(); tblWODetExpense.Next()) {
            TNvXMLNode& n = *job.AddChild(ConversionElement);
            for (const QString& name : ConversionFields())
                PutField(n, tblWODetExpense, name);
        }
    }
    if (tblWODet.BookmarkValid(at))
        tblWODet.GotoBookmark(at);
    return doc.SaveToBytes();
}

int TdmWorkOrder::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    return MemorizeDocument(145, memorizeNo, description, isAdministrator, [this] { return MemorizedDocument(); });
}

void TdmWorkOrder::CopyFromMemorized(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    const auto documents = LoadMemorized(GetMiscSQL(), memorizeNos, WOElement, PT::MEMORIZED_NOT_ONE_WO.Text());
    EditMaster();
    // With the flag set, the product does not start an automatic fill from a bill, and a job whose
    // description is already used in this order gets a suffix instead of being refused.
    const TFlagScope bulk(BulkFill);
    for (const auto& doc : documents) {
        const TNvXMLNode& root = *doc->TransactionList().Child(0);
        for (int j = 0; j < root.ChildCount(); ++j) {
            const TNvXMLNode& job = *root.Child(j);
            if (job.NodeName() != JobElement)
                continue;
            // Rows still open belong to the job before and are posted before a new one is
            // appended.
            PostLineDetails();
            tblWODet.Append();
            for (const QString& name : JobFields())
                TakeField(tblWODet, job, name);
            if (tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty()) {
                tblWODet.FieldByName(QStringLiteral("UNIT"))->Clear();
                tblWODet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
            }
            for (int k = 0; k < job.ChildCount(); ++k) {
                const TNvXMLNode& n = *job.Child(k);
                if (n.NodeName() == MaterialElement) {
                    // The first detail appended stores the new job through EnsureJobLine, so its
                    // fields, including the description, must be complete by now.
                    tblWODetMat.Append();
                    for (const QString& name : MaterialFields())
                        TakeField(tblWODetMat, n, name);
                    tblWODetMat.Post();
                } else if (n.NodeName() == ConversionElement) {
                    tblWODetExpense.Append();
                    for (const QString& name : ConversionFields())
                        TakeField(tblWODetExpense, n, name);
                    tblWODetExpense.Post();
                }
            }
            // Posts the job with the total and status its details have given it. A job without
            // details is stored only here.
            const TFlagScope scrolling(FScrolling);
            PF::PostIfEditing(tblWODet);
        }
    }
    tblWODet.First();
}

// ---- the printed forms

bool TdmWorkOrder::UserHasRight(const QString& column)
{
    static const QStringList known{QStringLiteral("STDCOSTR"), QStringLiteral("CONVSTDCOSTR"), QStringLiteral("STDCOSTC"),
                                   QStringLiteral("STDCOSTE"), QStringLiteral("CONVSTDCOSTC"), QStringLiteral("CONVSTDCOSTE"),
                                   QStringLiteral("PORDERC"),  QStringLiteral("PORDERE"),      QStringLiteral("PORDERV")};
    return ProductionBill::UserHasRight(GetMiscSQL(), UserID(), known, column);
}

// Prefers the template marked as default and falls back on the lowest ID. It returns 0 when there
// is none, which the callers take as a reason to leave the field empty.
int TdmWorkOrder::GetDefaultFormulaTemplateID()
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select TemplateID from Template Where TemplateType = 20 and IsDefTemplate = 1"));
    q.ExecQuery();
    int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (id > 0)
        return id;
    q.SetSQLText(QStringLiteral("select min(TemplateID) TemplateID from Template Where TemplateType = 20"));
    q.ExecQuery();
    // A minimum over no rows still returns one row, holding null, so checking for the end of the
    // result is not enough.
    id = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

// Moves the list of slip templates to the default one, or to the one with the lowest ID.
// PrepareMaterialSlipReport prints with whatever row is current, so the position is the real
// result; false means that no row could be chosen.
bool TdmWorkOrder::LocateDefaultSlipTemplate()
{
    qrySlipTemplate.Close();
    qrySlipTemplate.Open();
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select TemplateID from Template where TemplateType = 32 and IsDefTemplate = 1"));
    q.ExecQuery();
    int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (id <= 0) {
        q.SetSQLText(QStringLiteral("select min(TemplateID) TemplateID from Template Where TemplateType = 32"));
        q.ExecQuery();
        id = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        q.Close();
    }
    return id > 0 && qrySlipTemplate.Locate(QStringLiteral("TemplateID"), Variant(id), 0);
}

void TdmWorkOrder::LoadTemplate(TfrxReport& report, int templateID)
{
    ProductionBill::LoadLayout(report, GetMiscSQL(), templateID, PT::WO_NO_LAYOUT.Text());
}

void TdmWorkOrder::HideCosts(TfrxReport& report)
{
    // Costs count as permitted only if the user may read both the items' and the conversions'
    // standard costs; one right alone is not enough.
    ProductionBill::HideCosts(report, UserHasRight(QStringLiteral("STDCOSTR")) && UserHasRight(QStringLiteral("CONVSTDCOSTR")),
                              Database());
}

void TdmWorkOrder::PrepareWorkOrderReport(TfrxReport& report)
{
    // The report receives only the order's ID, so changes are saved first and can then be found
    // under it.
    SaveAndReload(true);
    LoadTemplate(report, tblWO.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger());
    report.Variables()->SetValue(QStringLiteral("WOID"), CurrentDocumentKey());
    // The costs have to be dealt with after the layout is loaded and before the report is
    // prepared, since preparing builds the pages.
    HideCosts(report);
    report.PrepareReport();
}

// Prints the current job only, with the formula template chosen in the header. Unlike the
// work-order report it does not save first.
void TdmWorkOrder::PrepareFormulaReport(TfrxReport& report)
{
    LoadTemplate(report, tblWO.FieldByName(QStringLiteral("FORMULATEMPLATEID"))->AsInteger());
    report.Variables()->SetValue(QStringLiteral("WODETID"), tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    HideCosts(report);
    report.PrepareReport();
}

// Takes the layout from the current row of the slip template list, so a template has to be
// selected there beforehand, for instance by LocateDefaultSlipTemplate. The slip covers the
// current job and the given warehouse.
void TdmWorkOrder::PrepareMaterialSlipReport(TfrxReport& report, int warehouseID)
{
    LoadTemplate(report, qrySlipTemplate.FieldByName(QStringLiteral("TemplateID"))->AsInteger());
    report.Variables()->SetValue(QStringLiteral("WODETID"), tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
    report.Variables()->SetValue(QStringLiteral("MASTERWAREHOUSEID"), warehouseID);
    HideCosts(report);
    report.PrepareReport();
}
