/*
 * Fills business objects for export straight from stored rows of projects and price analyses, and
 * refuses to insert either. The record's key is resolved first and left in the document's key
 * property. CompleteResult then reads the main row by that key and the detail tables after it.
 * ReadRow matches columns to properties by field name, so the statements use "select *" and hold
 * no column list. ReadLines turns each row of a detail table into a new line of the result and can
 * call back per line, which is how a project's jobs load their own sub-tables.
 */
#include "exchange/ProjectModules.h"
#include "exchange/ExchangeText.h"

#include "model/objects/NvObjProject.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include "fb/IBSQL.h"
#include "rtl/Format.h"

namespace {

// Walks the properties from 1, as GetPropertyCount is inclusive, and returns the first whose field
// name equals the column's, ignoring case. Properties without a field name are passed over. Null
// means the object has no place for the column.
TNvObjectProperty* PjPropertyOfColumn(TNvCustomObjectTable& object, const QString& column)
{
    for (int i = 1; i <= object.GetPropertyCount(); ++i)
        if (TNvObjectProperty* prop = object.GetProperty(i); prop && !prop->FieldName().isEmpty()
                                                              && prop->FieldName().compare(column, Qt::CaseInsensitive) == 0)
            return prop;
    return nullptr;
}

} // namespace

void TNvReadOnlyDocumentModule::InsertRecord()
{
    // The preparation runs before the refusal, so a document it rejects gets that more exact
    // message instead.
    PrepareInsert();
    throw EDataModuleException(Format(ExchangeText::STR_READ_ONLY_KIND.Text(), {KindName()}));
}

void TNvReadOnlyDocumentModule::ResolveRecordID()
{
    // An insert keeps the base class's way; in other states the number in TransactionID is taken
    // as the key itself.
    if (Document().GetState() == TNvCustomObjectTable::stInsert) {
        TNvDataModuleObject::ResolveRecordID();
        return;
    }
    // The column and table names come from the object's own definition, which lets one statement
    // serve both kinds; the sent number is bound as a parameter.
    const QString key = Document().GetKeyFieldName();
    TIBSQL& q = Query(QStringLiteral("select %1 from %2 where %1 = ?").arg(key, Document().GetTableName()),
                      {Document().TransactionID.GetInteger()});
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    const int id = q.Fields(0).AsVariant().toInt();
    q.Close();
    // CompleteResult reads the record by this property, so it has to hold the stored key before
    // then.
    Document().KeyProperty().SetValue(Variant(id));
}

void TNvReadOnlyDocumentModule::ReadRow(TIBSQL& q, TNvCustomObjectTable& object)
{
    for (int i = 0; i < q.FieldCount(); ++i) {
        TNvObjectProperty* prop = PjPropertyOfColumn(object, q.Fields(i).Name());
        // Columns without a property are skipped, and so are these three properties, so the stored
        // row does not overwrite what the object holds in them.
        if (!prop || prop == &object.TransactionID || prop == &object.BranchCodeID || prop == &object.ImportedTransactionID)
            continue;
        const Variant value = q.Fields(i).IsNull() ? VarNull() : q.Fields(i).AsVariant();
        // Lookups are told apart first because a plain value would carry just the local key, which
        // means nothing to the receiver.
        if (auto* lookup = dynamic_cast<TNvLookupProperty*>(prop))
            SetReference(*lookup, value);
        else
            SetExchangedValue(*prop, value);
    }
}

// The statement must name its parameter KEY. A statement of its own is used because the callback
// may call ReadLines again for a line's children.
void TNvReadOnlyDocumentModule::ReadLines(const QString& sql, int key, TNvObjDetailsTable& list,
                                          const std::function<void(TNvCustomObjectTable&)>& each)
{
    // Read whole before the lines' own reads use the statements.
    std::vector<TNvCustomObjectTable*> lines;
    // The vector holds plain pointers to lines that belong to the list; they are used again once
    // the rows are read and the statement closed.
    TIBSQL q;
    q.SetDatabase(Context().Database);
    q.SetTransaction(Context().Transaction);
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("KEY")).SetAsInteger(key);
    q.ExecQuery();
    for (; !q.Eof(); q.Next()) {
        TNvCustomObjectTable& line = NewResultLine(list);
        ReadRow(q, line);
        lines.push_back(&line);
    }
    q.Close();
    if (each)
        for (TNvCustomObjectTable* line : lines)
            each(*line);
}

// ------------------------------------------------------------------ projects

const TNvClassInfo& TNvProjectModule::ObjectClass() const { return TNvObjProject::ClassInfo(); }
QString TNvProjectModule::KindName() const { return ExchangeText::STR_KIND_PROJECT.Text(); }

// Loads the project row, then its jobs, then three sub-tables per job, each job's being read after
// the whole job list.
void TNvProjectModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjProject&>(Result());
    const int id = Document().KeyProperty().GetValue().toInt();
    TIBSQL& q = Query(QStringLiteral("select * from PROJECT where PROJECTID = ?"), {id});
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    ReadRow(q, result);
    q.Close();
    // ID settles the order of jobs that share a LINENO: with LINENO 2 on jobs 14 and 9, job 9
    // comes first.
    ReadLines(QStringLiteral("select * from PROJECTJOB where PROJECTID = :KEY order by LINENO, ID"), id, result.Details,
              [this](TNvCustomObjectTable& line) {
                  auto& job = static_cast<TNvObjProjectJob&>(line);
                  // ReadRow has filled the job from its row by the time the callback runs, so its
                  // Id can serve as the key of the three sub-tables.
                  const int jobID = job.Id.GetValue().toInt();
                  ReadLines(QStringLiteral("select * from PROJECTJOBITEM where ID = :KEY order by SEQ"), jobID, job.Details);
                  ReadLines(QStringLiteral("select * from PROJECTJOBCOST where ID = :KEY order by SEQ"), jobID, job.DetailsCost);
                  ReadLines(QStringLiteral("select * from PROJECTJOBMULTI where ID = :KEY order by SEQ"), jobID, job.DetailsMulti);
              });
}

// ------------------------------------------------------------------ price analyses

const TNvClassInfo& TNvWPAModule::ObjectClass() const { return TNvObjProjectPriceAnalysis::ClassInfo(); }
QString TNvWPAModule::KindName() const { return ExchangeText::STR_KIND_PRICE_ANALYSIS.Text(); }

// Needs no callback, unlike the project: the three detail tables hang directly on the analysis and
// share its ID.
void TNvWPAModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjProjectPriceAnalysis&>(Result());
    const int id = Document().KeyProperty().GetValue().toInt();
    TIBSQL& q = Query(QStringLiteral("select * from PROJECTPRICEANALYSIS where ID = ?"), {id});
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    ReadRow(q, result);
    q.Close();
    ReadLines(QStringLiteral("select * from PPAMATERIAL where ID = :KEY order by SEQ"), id, result.Details);
    ReadLines(QStringLiteral("select * from PPACOST where ID = :KEY order by SEQ"), id, result.DetailsCost);
    ReadLines(QStringLiteral("select * from PPAMULTI where ID = :KEY order by SEQ"), id, result.DetailsMulti);
}

void RegisterProjectModules()
{
    RegisterModule<TNvProjectModule, TNvObjProject>("TNvProjectModule");
    RegisterModule<TNvWPAModule, TNvObjProjectPriceAnalysis>("TNvWPAModule");
}
