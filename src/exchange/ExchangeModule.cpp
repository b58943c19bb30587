/*
 * Runs one exchange document against the database: TNvXMLExecuteModule::Execute finds the
 * registered module for the document's class, and the module inserts, updates, deletes or
 * retrieves by the document's state and fills a result of the same class. References travel as
 * readable numbers and names, so TNvLocator turns these into local ids on the way in and ids back
 * into them on the way out, with TNvAssignField moving the values. The context supplies database
 * and transaction, and its optional Cards store shares statements, looked-up keys, preference
 * modes and one card between records. Nothing here commits or rolls back; that stays with the
 * transaction's owner.
 */
#include "exchange/ExchangeModule.h"
#include "exchange/ExchangeText.h"

#include "core/MasterRecordDM.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "model/objects/NvObjBranchCodes.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

#include "data/DB.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QByteArray>
#include <map>

namespace {

// The XML keys win over the unique keys as soon as there is one of them, so PrepareXMLKeys has to
// run before the count is read. The collections count from 1. Entries that are no
// TNvObjectProperty are skipped, and with no keys at all the list is empty, which LocateKey and
// LocateUniqueKeys treat differently: the first returns true, the second false.
std::vector<TNvObjectProperty*> KeyPropertiesOf(TNvCustomObjectTable& obj)
{
    obj.PrepareXMLKeys();
    std::vector<TNvObjectProperty*> keys;
    TNvCollection& xmlKeys = obj.XMLKeys().Count() > 0 ? obj.XMLKeys() : obj.UniqueKeys();
    for (int i = 1; i <= xmlKeys.Count(); ++i)
        if (auto* p = dynamic_cast<TNvObjectProperty*>(xmlKeys.GetItem(i)))
            keys.push_back(p);
    return keys;
}

// For an object being updated or deleted, the "Old" counterpart of a key property (its number
// as it was), where the object has one.
TNvObjectProperty* MappedKey(TNvCustomObjectTable& obj, TNvObjectProperty* key)
{
    // An update may change the key itself, so the record must be searched by the number it still
    // has in the table. A missing or null "Old" property means the number did not change, and the
    // key serves.
    const uint8_t state = obj.GetState();
    if (state != TNvCustomObjectTable::stUpdate && state != TNvCustomObjectTable::stDelete)
        return key;
    const QString name = obj.GetPropertyNameOf(key);
    TNvObjectProperty* old = obj.PropertyByName(QStringLiteral("Old") + name);
    return old && !old->IsNull() ? old : key;
}

QString TableOf(TNvCustomObjectTable& obj) { return obj.GetTableName(); }

} // namespace

// Runs the text and returns the statement still open on its result. With Cards the statement is
// shared by everyone who runs the same text; without them it is the one in own, reused for
// whatever text comes next. In both cases read and close the result before running another
// statement through here, and keep own alive as long as the reference is used.
TIBSQL& ExecRunStatement(TNvExchangeContext& context, std::unique_ptr<TIBSQL>& own, const QString& text, const QVariantList& values)
{
    TIBSQL* q = nullptr;
    if (context.Cards) {
        q = &context.Cards->Statement(context.Database, context.Transaction, text);
    } else {
        if (!own) {
            own = std::make_unique<TIBSQL>();
            own->SetDatabase(context.Database);
            own->SetTransaction(context.Transaction);
        }
        q = own.get();
    }
    ExecSQLValues(*q, text, values);
    return *q;
}

// The read mark is what IsPresent tests. Without it a value set by code would count as absent from
// the document, while a null set here counts as present and empty.
void SetExchangedValue(TNvObjectProperty& prop, const Variant& value)
{
    prop.SetValue(value);
    if (prop.HasXMLProperty())
        prop.GetXMLProperty().MarkRead();
}

// ------------------------------------------------------------------ locators

bool TNvLocator::LocateKey(TNvCustomObjectTable& obj)
{
    // Builds one condition per key and takes the record only if exactly one row fits. With key A =
    // " 12 " and key B null the search is "Trim(A) = ? and (Trim(B) = '' or B is null)" with the
    // single value "12". True is also returned when there was nothing to search by, and the
    // object's key property is then left as it was, so callers that need an id must test it for
    // null as well.
    QStringList conditions;
    QVariantList values;
    bool anyNull = false, anyValue = false;
    for (TNvObjectProperty* key : KeyPropertiesOf(obj)) {
        TNvObjectProperty* p = MappedKey(obj, key);
        // The column comes from the key itself even when the value comes from its "Old"
        // counterpart, because the table has the old number in the ordinary column.
        const QString column = key->FieldName();
        if (column.isEmpty())
            continue;
        // A null key matches blank as well as null columns, and adds no value to the list, so the
        // question marks and the values stay in step.
        if (p->IsNull()) {
            anyNull = true;
            conditions << QStringLiteral("(Trim(%1) = '' or %1 is null)").arg(column);
        } else {
            anyValue = true;
            conditions << QStringLiteral("Trim(%1) = ?").arg(column);
            const Variant v = p->GetValue();
            // Text is trimmed to match the Trim around the column; other types are bound
            // unchanged.
            values << (v.typeId() == QMetaType::QString ? Variant(v.toString().trimmed()) : v);
        }
    }
    // With null keys alone the search would pick records merely for having blank columns, so no
    // query is run.
    if (conditions.isEmpty() || !anyValue)
        return true;
    const QString keyColumn = obj.GetKeyFieldName();
    if (keyColumn.isEmpty())
        return true;
    std::unique_ptr<TIBSQL> own;
    TIBSQL& q = ExecRunStatement(
        FContext, own, QStringLiteral("select %1 from %2 where %3").arg(keyColumn, TableOf(obj), conditions.join(QLatin1String(" and "))),
        values);
    int rows = 0;
    Variant found;
    // The rows are read to the end because the count decides: none or two and more leave the key
    // property untouched and return false.
    while (!q.Eof()) {
        found = q.Fields(0).AsVariant();
        ++rows;
        q.Next();
    }
    q.Close();
    if (rows == 1)
        obj.KeyProperty().SetValue(found);
    (void)anyNull;
    return rows == 1;
}

// The reverse of LocateKey: takes the id in the key property and fills the readable keys from the
// table. Returns false, with the keys unchanged, when there are no keys, the id is null or the row
// does not exist.
bool TNvLocator::LocateUniqueKeys(TNvCustomObjectTable& obj)
{
    const std::vector<TNvObjectProperty*> keys = KeyPropertiesOf(obj);
    if (keys.empty() || obj.KeyProperty().IsNull())
        return false;
    // Columns are selected in the order of the keys, so field i of the row, and value i of a kept
    // list, belongs to keys[i].
    QStringList columns;
    for (TNvObjectProperty* k : keys)
        columns << k->FieldName();
    const QString text = QStringLiteral("select %1 from %2 where %3 = ?").arg(columns.join(QLatin1String(", ")), TableOf(obj),
                                                                               obj.GetKeyFieldName());
    const Variant id = obj.KeyProperty().GetValue();
    // The type is part of the cache key, so that the number 12 ("int:12") and the text 12
    // ("QString:12") do not share an entry.
    const QString idText = QString::fromLatin1(id.typeName()) + QLatin1Char(':') + id.toString();
    if (FContext.Cards)
        if (const std::vector<Variant>* kept = FContext.Cards->KeptKeys(text, idText)) {
            // The statement text names the same columns in the same order, so the kept list has a
            // value for each key. The values are marked as read just as after a query.
            for (size_t i = 0; i < keys.size(); ++i)
                SetExchangedValue(*keys[i], (*kept)[i]);
            return true;
        }
    std::unique_ptr<TIBSQL> own;
    TIBSQL& q = ExecRunStatement(FContext, own, text, {id});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    // The values are copied out before Close, since the row cannot be read afterwards.
    std::vector<Variant> values;
    for (size_t i = 0; i < keys.size(); ++i)
        values.push_back(q.Fields(int(i)).AsVariant());
    q.Close();
    // The properties are set before the list is handed to the cache, because the move below
    // empties it. A row that was not found is not kept, and is asked for again next time.
    for (size_t i = 0; i < keys.size(); ++i)
        SetExchangedValue(*keys[i], values[i]);
    if (FContext.Cards)
        FContext.Cards->KeepKeys(text, idText, std::move(values));
    return true;
}

// Names the keys by the same rule LocateKey searched with, so the message shows the old number for
// an update or deletion. Two keys captioned Number = 12 and Name = null read "Number 12 And Name
// is empty"; a key without a caption goes by its column name.
QString TNvLocator::NotFoundText(TNvCustomObjectTable& obj)
{
    QStringList parts;
    for (TNvObjectProperty* key : KeyPropertiesOf(obj)) {
        TNvObjectProperty* p = MappedKey(obj, key);
        const QString caption = key->Caption().isEmpty() ? key->FieldName() : key->Caption();
        parts << (p->IsNull() ? Format(QStringLiteral("%s is empty"), {caption})
                              : Format(QStringLiteral("%s %s"), {caption, p->GetValue().toString()}));
    }
    return Format(ExchangeText::STR_CANNOT_GET.Text(),
                  {TableOf(obj), parts.isEmpty() ? QString() : QStringLiteral(": ") + parts.join(QLatin1String(" And "))});
}

// ------------------------------------------------------------------ field assignment

bool TNvAssignField::IsPresent(TNvObjectProperty& prop)
{
    // Present is not the same as filled: an element read as empty is present and null, and clears
    // a field, while a missing one leaves the field alone.
    return prop.HasXMLProperty() && prop.GetXMLProperty().IsRead();
}

// Takes the first key alone, even if the target has several. No target, no keys or a null first
// key give an empty text.
QString TNvAssignField::KeyText(TNvLookupProperty& lookup)
{
    auto* target = dynamic_cast<TNvCustomObjectTable*>(lookup.GetLookupObject());
    const std::vector<TNvObjectProperty*> keys = target ? KeyPropertiesOf(*target) : std::vector<TNvObjectProperty*>{};
    return keys.empty() || keys.front()->IsNull() ? QString() : keys.front()->GetValue().toString().trimmed();
}

// Turns the keys read into the lookup object into the local id. Empty keys set the lookup to null;
// a record found sets its id; a record not found gives null when optional and raises
// ELookupNotFound otherwise.
void TNvAssignField::ResolveLookup(TNvLookupProperty& lookup, bool optional)
{
    auto* target = dynamic_cast<TNvCustomObjectTable*>(lookup.GetLookupObject());
    if (!target)
        return;
    bool empty = true;
    // One filled key is enough to make the reference count as given; text of blanks counts as
    // empty.
    for (TNvObjectProperty* key : KeyPropertiesOf(*target))
        if (!key->IsNull() && !(key->GetValue().typeId() == QMetaType::QString && key->GetValue().toString().trimmed().isEmpty()))
            empty = false;
    if (empty) {
        lookup.SetNull();
        return;
    }
    // LocateKey is also true when it had nothing to search by, so the id itself is tested too.
    if (FLocator.LocateKey(*target) && !target->KeyProperty().IsNull()) {
        lookup.SetValue(target->KeyProperty().GetValue());
        return;
    }
    if (optional) {
        lookup.SetNull();
        return;
    }
    throw ELookupNotFound(TNvLocator::NotFoundText(*target));
}

// Without overwrite a value goes only into a field that is still null. A field the data set lacks
// or an element missing from the document changes nothing.
void TNvAssignField::AssignToField(TField* field, TNvObjectProperty& prop, bool overwrite, bool optional)
{
    if (!field || !(overwrite || field->IsNull()) || !IsPresent(prop))
        return;
    // For an optional property a failure in resolving or setting is swallowed and the import goes
    // on without it; for others it reaches the caller.
    try {
        if (auto* lookup = dynamic_cast<TNvLookupProperty*>(&prop)) {
            ResolveLookup(*lookup, optional);
            // A reference that was given as empty, or an optional one that was not found, clears
            // the field.
            if (lookup->IsNull()) {
                field->Clear();
                return;
            }
        }
        field->SetValue(prop.IsNull() ? VarNull() : prop.GetValue());
    } catch (const Exception&) {
        if (!optional)
            throw;
    }
}

// The way out, from field to document. The value is marked as read even when null, and a lookup
// gets its readable keys too, since the id by itself means nothing in another company file.
void TNvAssignField::AssignToProperty(TNvObjectProperty& prop, TField* field)
{
    if (!field)
        return;
    SetExchangedValue(prop, field->IsNull() ? VarNull() : field->Value());
    if (auto* lookup = dynamic_cast<TNvLookupProperty*>(&prop); lookup && !field->IsNull())
        FillLookupKeys(*lookup);
}

void TNvAssignField::FillLookupKeys(TNvLookupProperty& lookup)
{
    // A lookup object that already exists is used before one is asked for, so that the keys are
    // filled into the one it already holds.
    auto* target = dynamic_cast<TNvCustomObjectTable*>(lookup.LookupObjectIfCreated() ? lookup.LookupObjectIfCreated()
                                                                                          : lookup.GetLookupObject());
    if (!target)
        return;
    target->KeyProperty().SetValue(lookup.GetValue());
    // The answer is not used: for an id without a row the keys simply stay as they were.
    FLocator.LocateUniqueKeys(*target);
}

// ------------------------------------------------------------------ module base

TNvEximModes LoadEximModes(TIBSQL& q)
{
    // One row is read. A null column counts as 0, and with an empty table the modes keep their
    // initial values.
    TNvEximModes modes;
    ExecSQLValues(q, QStringLiteral("select CustomerData, WarehouseData, DepartmentData from EximPreference"));
    if (!q.Eof()) {
        modes.Customer = q.Fields(0).AsVariant().isNull() ? 0 : q.Fields(0).AsVariant().toInt();
        modes.Warehouse = q.Fields(1).AsVariant().isNull() ? 0 : q.Fields(1).AsVariant().toInt();
        modes.Department = q.Fields(2).AsVariant().isNull() ? 0 : q.Fields(2).AsVariant().toInt();
    }
    q.Close();
    return modes;
}

TNvDataModuleObject::TNvDataModuleObject(TNvExchangeContext& context)
    : FContext(context), FSQL(std::make_unique<TIBSQL>()), FLocator(context), FAssign(context)
{
    // The statement must have its database and transaction before the next step, which may run a
    // query on it.
    FSQL->SetDatabase(context.Database);
    FSQL->SetTransaction(context.Transaction);
    // With Cards the preferences are read once and shared, so a change to them during the run is
    // not seen by later modules.
    FModes = context.Cards ? context.Cards->Modes(*FSQL) : LoadEximModes(*FSQL);
}

TNvDataModuleObject::~TNvDataModuleObject() = default;

TIBSQL& TNvDataModuleObject::SQL() { return *FSQL; }

// The result stays open and belongs to a statement that later calls may reuse. Copy what is needed
// and close it before calling another method that queries, as the branch helpers below do.
TIBSQL& TNvDataModuleObject::Query(const QString& text, const QVariantList& values)
{
    return ExecRunStatement(FContext, FQuery, text, values);
}

// The class name without its six-letter prefix: TNvObjBranchCodes gives BranchCodes.
QString TNvDataModuleObject::KindName() const
{
    QString name = ObjectClass().Name;
    if (name.startsWith(QLatin1String("TNvObj")))
        name = name.mid(6);
    return name;
}

// Sets the document and result that the other methods work on, then chooses the step by the
// document's state. Both objects belong to the caller, and the pointers stay set after the call,
// so they must outlive the use of the module.
void TNvDataModuleObject::Execute(TNvCustomObjectTable& result, TNvCustomObjectTable& document)
{
    FDocument = &document;
    FResult = &result;
    // The steps copy between document and result property by property, so both must be of one
    // class; the comparison ignores letter case.
    if (QString::compare(result.ClassName(), document.ClassName(), Qt::CaseInsensitive) != 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    result.Clear();
    result.SetBusy(true);
    switch (document.GetState()) {
    case TNvCustomObjectTable::stInsert:
        InsertRecord();
        CompleteResult();
        break;
    case TNvCustomObjectTable::stUpdate:
        UpdateRecord();
        CompleteResult();
        break;
    case TNvCustomObjectTable::stDelete:
        // After a deletion there is no record to read back, so the result is a copy of the
        // document instead of being completed.
        DeleteRecord();
        result.Assign(document);
        break;
    default:
        RetrieveRecord();
        CompleteResult();
        break;
    }
}

bool TNvDataModuleObject::LocateByUniqueKey() { return FLocator.LocateKey(*FDocument); }

// Fills the document's key property: -1 for an insert, which has no record yet, and otherwise the
// id found by transaction number, raising when there is none. Objects without a key column are
// left alone.
void TNvDataModuleObject::ResolveRecordID()
{
    if (FDocument->GetKeyFieldName().isEmpty())
        return;
    if (FDocument->GetState() == TNvCustomObjectTable::stInsert)
        FDocument->KeyProperty().SetValue(Variant(-1));
    else
        FDocument->KeyProperty().SetValue(Variant(FindIDByTransactionID()));
}

int TNvDataModuleObject::FindIDByTransactionID()
{
    const QString key = FDocument->GetKeyFieldName(), table = FDocument->GetTableName();
    const int transactionID = FDocument->TransactionID.GetInteger();
    // A change or deletion names the record imported from the sender's transaction, or the one
    // made here under it when the document comes from this file's own branch. The record
    // imported under the number goes first: this file's own numbers run on past the ones its
    // accountant's copy gives its new records.
    const bool sent = FDocument->GetState() == TNvCustomObjectTable::stDelete || FDocument->GetState() == TNvCustomObjectTable::stUpdate;
    QStringList conditions;
    // For the remaining states the number is this file's own transaction number, so neither the
    // branch nor the imported number plays a part.
    if (sent) {
        conditions << ImportedTransactionCondition();
        if (FromOwnBranch())
            conditions << MadeHereCondition();
    } else
        conditions << QStringLiteral("TRANSACTIONID = ?");
    // The conditions are tried one by one instead of being joined by "or", because the first that
    // finds a row must win. Each holds exactly one question mark for the transaction number.
    for (const QString& condition : conditions) {
        TIBSQL& q = Query(QStringLiteral("select %1 from %2 where ").arg(key, table) + condition, {transactionID});
        if (!q.Eof()) {
            const int id = q.Fields(0).AsVariant().toInt();
            q.Close();
            return id;
        }
        q.Close();
    }
    throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// A document without a branch code is taken as this file's own. Codes are compared without regard
// to letter case or outer blanks.
bool TNvDataModuleObject::FromOwnBranch()
{
    const QString code = DocumentBranchCode();
    if (code.isEmpty())
        return true;
    TIBSQL& q = Query(QStringLiteral("select first 1 1 from BRANCHCODES where ISNATIVE = 1 and upper(trim(BRANCHCODE)) = upper(?)"), {code});
    const bool own = !q.Eof();
    q.Close();
    return own;
}

// Gives SQL text for the branch of a row, to be put into a larger query on the same table. With
// both columns it is the row's own branch or else the registered one; with TRANSACTIONID alone the
// registered one; with BRANCHCODEID alone that column; with neither it is empty, and the callers
// then leave out the test by branch.
QString TNvDataModuleObject::RecordBranchExpression()
{
    const QString table = FDocument->GetTableName();
    // Asks the database's own catalogue. The table name is put in upper case by the query, the
    // column name is not, so it must be given in upper case.
    const auto hasColumn = [&](const char* column) {
        TIBSQL& q = Query(QStringLiteral("select first 1 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = upper(?) and "
                                         "RDB$FIELD_NAME = ?"),
                          {table, QString::fromLatin1(column)});
        const bool found = !q.Eof();
        q.Close();
        return found;
    };
    // Without a branch of its own (or with none filled in) the record's registration keeps the
    // branch it was imported from.
    const QString registered = QStringLiteral("(select first 1 h.BRANCHCODEID from TRANSHISTORY h where h.TRANSACTIONID = "
                                              "%1.TRANSACTIONID and h.STATUS = 1)")
                                   .arg(table);
    // The registration is found through TRANSACTIONID, so without that column it cannot serve as
    // the fallback.
    if (!hasColumn("TRANSACTIONID"))
        return hasColumn("BRANCHCODEID") ? QStringLiteral("%1.BRANCHCODEID").arg(table) : QString();
    return hasColumn("BRANCHCODEID") ? QStringLiteral("coalesce(%1.BRANCHCODEID, %2)").arg(table, registered) : registered;
}

// Returns 0 when no branch is marked as native; MadeHereCondition then goes by the imported number
// alone.
int TNvDataModuleObject::NativeBranchID()
{
    TIBSQL& q = Query(QStringLiteral("select first 1 BRANCHCODEID from BRANCHCODES where ISNATIVE = 1"));
    const int id = q.Eof() ? 0 : q.Fields(0).AsVariant().toInt();
    q.Close();
    return id;
}

QString TNvDataModuleObject::ImportedTransactionCondition()
{
    // What was imported is told apart by the branch it came from: two branches' files number
    // their transactions each on their own. A record whose branch is not known is taken as the
    // document's.
    const QString branchOf = RecordBranchExpression();
    // The id is 0 for a code this file does not know. The condition below then fits just the rows
    // whose branch is unknown.
    const int branch = DocumentBranchID();
    if (branchOf.isEmpty() || DocumentBranchCode().isEmpty())
        return QStringLiteral("(IMPORTEDTRANSACTIONID = ?)");
    // For branch 7 the test is coalesce(branch, 7) = 7: rows of branch 7 and rows without a branch
    // fit, rows of branch 9 do not.
    return QStringLiteral("(IMPORTEDTRANSACTIONID = ? and coalesce(%1, %2) = %2)").arg(branchOf).arg(branch);
}

QString TNvDataModuleObject::MadeHereCondition()
{
    // This file's own transaction number names what was made here, and what came here from
    // another branch (this file registered it under a number of its own, which is the one its
    // accountant's copy knows it by); not what came back from the copy itself, which the
    // copy names by its own number.
    const QString branchOf = RecordBranchExpression();
    const int native = NativeBranchID();
    if (branchOf.isEmpty() || native <= 0)
        return QStringLiteral("(TRANSACTIONID = ? and IMPORTEDTRANSACTIONID is null)");
    // For native branch 1 the test is coalesce(branch, 1) <> 1: an imported row of branch 3 fits,
    // one of branch 1 or of unknown branch does not.
    return QStringLiteral("(TRANSACTIONID = ? and (IMPORTEDTRANSACTIONID is null or coalesce(%1, %2) <> %2))").arg(branchOf).arg(native);
}

// Both forms hold two question marks, so the caller binds the transaction number twice whichever
// is returned. For a foreign branch the second one stands beside "1 = 0", which matches no row and
// merely keeps the count of values right.
QString TNvDataModuleObject::SentTransactionCondition()
{
    // A transaction number of another branch's file says nothing of the records made here: the
    // same number there and here is chance, and another record of this file must not be
    // changed or deleted by it.
    return FromOwnBranch() ? QStringLiteral("(%1 or %2)").arg(ImportedTransactionCondition(), MadeHereCondition())
                           : QStringLiteral("(%1 or (TRANSACTIONID = ? and 1 = 0))").arg(ImportedTransactionCondition());
}

void TNvDataModuleObject::RetrieveRecord() { ResolveRecordID(); }

void TNvDataModuleObject::UpdateRecord()
{
    throw EDataModuleException(Format(ExchangeText::STR_NO_UPDATE.Text(), {KindName()}));
}

void TNvDataModuleObject::DeleteRecord()
{
    throw EDataModuleException(Format(ExchangeText::STR_NO_DELETE.Text(), {KindName()}));
}

// Runs after the module's own step, so the document's transaction number and branch replace
// whatever that step put there, and the sender can match the answer to its request. The branch
// code is copied separately because it lives in the lookup object, not in the id.
void TNvDataModuleObject::CompleteResult()
{
    SetExchangedValue(FResult->TransactionID, FDocument->TransactionID.GetValue());
    SetExchangedValue(FResult->BranchCodeID, FDocument->BranchCodeID.GetValue());
    if (auto* from = dynamic_cast<TNvObjBranchCodes*>(FDocument->BranchCodeID.GetLookupObject()))
        if (auto* to = dynamic_cast<TNvObjBranchCodes*>(FResult->BranchCodeID.GetLookupObject()))
            SetExchangedValue(to->BranchCode, from->BranchCode.GetValue());
}

QString TNvDataModuleObject::DocumentBranchCode()
{
    auto* branch = dynamic_cast<TNvObjBranchCodes*>(FDocument->BranchCodeID.GetLookupObject());
    return branch && !branch->BranchCode.IsNull() ? branch->BranchCode.GetText().trimmed() : QString();
}

// An id already in the document wins over the code. Otherwise the code is looked up and the id is
// written into the document, so that later calls need no query. Returns 0 when there is no code or
// no such branch.
int TNvDataModuleObject::DocumentBranchID()
{
    if (!FDocument->BranchCodeID.IsNull())
        return FDocument->BranchCodeID.GetID();
    const QString code = DocumentBranchCode();
    if (code.isEmpty())
        return 0;
    TIBSQL& q = Query(QStringLiteral("select BRANCHCODEID from BRANCHCODES where upper(trim(BRANCHCODE)) = upper(?)"), {code});
    const int id = q.Eof() ? 0 : q.Fields(0).AsVariant().toInt();
    q.Close();
    if (id > 0)
        FDocument->BranchCodeID.SetValue(Variant(id));
    return id;
}

// To be called before a record is inserted: makes sure the sender's branch exists and, if asked,
// that the record was not imported before. Without a branch code neither is done.
void TNvDataModuleObject::PrepareInsert(bool checkImported)
{
    const QString code = DocumentBranchCode();
    if (code.isEmpty())
        return;
    if (DocumentBranchID() == 0) {
        ExecSQLValues(*FSQL, QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME) values (?, ?)"),
                      {code, QStringLiteral("[New Branch]")});
        // Called again for its effect: the first call found nothing and stored nothing, this one
        // reads the new row's id into the document. It comes before the check below, which
        // compares by that id.
        DocumentBranchID();
    }
    if (checkImported)
        CheckNotImported();
}

// Raises ERedundantData when the sender's transaction is already here. With 50 imported from
// branch 3, another 50 from branch 3 is refused and a 50 from branch 4 passes. Without a known
// branch the number alone decides, unless byBranch is set, which skips the check. Rows of unknown
// branch do not count in the comparison by branch, unlike in ImportedTransactionCondition.
void TNvDataModuleObject::CheckNotImported(bool byBranch)
{
    if (FDocument->TransactionID.IsNull())
        return;
    const QString branchOf = RecordBranchExpression();
    const int branch = DocumentBranchCode().isEmpty() ? 0 : DocumentBranchID();
    if (byBranch && branch <= 0)
        return;
    TIBSQL& q = branch > 0 && !branchOf.isEmpty()
                    ? Query(QStringLiteral("select first 1 1 from %1 where IMPORTEDTRANSACTIONID = ? and %2 = ?").arg(FDocument->GetTableName(), branchOf),
                            {FDocument->TransactionID.GetInteger(), branch})
                    : Query(QStringLiteral("select first 1 1 from %1 where IMPORTEDTRANSACTIONID = ?").arg(FDocument->GetTableName()),
                            {FDocument->TransactionID.GetInteger()});
    const bool exists = !q.Eof();
    q.Close();
    if (exists)
        throw ERedundantData(Format(ExchangeText::STR_ALREADY_EXISTS.Text(), {QStringLiteral("Data")}));
}

// Keeps the sender's branch in the record's registration, where RecordBranchExpression later finds
// it under the same status. transactionID is the number this file registered the record under, not
// the sender's. Nothing is written without a branch or number.
void TNvDataModuleObject::RecordImportedBranch(int transactionID)
{
    const int branch = DocumentBranchCode().isEmpty() ? 0 : DocumentBranchID();
    if (branch <= 0 || transactionID <= 0)
        return;
    ExecSQLValues(*FSQL, QStringLiteral("update TRANSHISTORY set BRANCHCODEID = ? where TRANSACTIONID = ? and STATUS = 1"),
                  {branch, transactionID});
}

// The answer has three meanings: no value leaves the target alone, a null value empties it, and
// anything else is the local department id.
std::optional<Variant> TNvDataModuleObject::MappedDepartment(TNvLookupProperty& department)
{
    if (!TNvAssignField::IsPresent(department))
        return std::nullopt;
    auto* target = dynamic_cast<TNvCustomObjectTable*>(department.GetLookupObject());
    TNvObjectProperty* number = target ? target->PropertyByName(QStringLiteral("DeptNo")) : nullptr;
    const bool named = number && !number->IsNull() && !number->GetValue().toString().trimmed().isEmpty();
    if (FModes.Department == 0) {
        if (!named)
            return std::nullopt;
        // A department this file has as a parent of others, or suspended, is not taken.
        ExecSQLValues(*FSQL,
                      QStringLiteral("select d.DEPTID, coalesce(d.SUSPENDED, 0), (select count(*) from DEPARTMENT s where "
                                     "s.SUBDEPTID = d.DEPTID) from DEPARTMENT d where d.DEPTNO = ?"),
                      {number->GetValue().toString().trimmed()});
        const bool exists = !FSQL->Eof();
        // Taken before Close, like the id. A department that is suspended or has departments below
        // it gives no value, whereas a number not found at all gives null.
        const bool unusable = exists && (FSQL->Fields(1).AsVariant().toInt() == 1 || FSQL->Fields(2).AsVariant().toInt() > 0);
        const Variant id = exists ? FSQL->Fields(0).AsVariant() : Variant();
        FSQL->Close();
        if (unusable)
            return std::nullopt;
        return exists ? id : VarNull();
    }
    if (FModes.Department != 1)
        return std::nullopt;
    ExecSQLValues(*FSQL, QStringLiteral("select D.DEPTNO from EXIMPREFDEPARTMENT E inner join DEPARTMENT D on D.DEPTID = E.DEPTID "
                                        "where upper(E.BRANCHCODE) = upper(?)"),
                  {DocumentBranchCode()});
    // In mode 1 the department set for the sender's branch replaces the one named: a document with
    // 20 from a branch mapped to 5 is resolved as 5. A document that names none stays without one,
    // and a branch without a mapping keeps its own number.
    if (!FSQL->Eof() && named)
        number->SetValue(FSQL->Fields(0).AsVariant());
    FSQL->Close();
    // Not optional here, so a number that fits no department raises ELookupNotFound.
    FAssign.ResolveLookup(department);
    return department.IsNull() ? VarNull() : department.GetValue();
}

// Answers like MappedDepartment, but resolves the warehouse as optional: a name not found gives
// null instead of an error. Mode 1 puts the name set for the branch in place of the document's,
// mode 0 takes the document's, and other modes give no value.
std::optional<Variant> TNvDataModuleObject::MappedWarehouse(TNvLookupProperty& warehouse)
{
    if (!TNvAssignField::IsPresent(warehouse))
        return std::nullopt;
    if (FModes.Warehouse == 1) {
        auto* target = dynamic_cast<TNvCustomObjectTable*>(warehouse.GetLookupObject());
        TNvObjectProperty* name = target ? target->PropertyByName(QStringLiteral("Name")) : nullptr;
        ExecSQLValues(*FSQL, QStringLiteral("select W.NAME from EXIMPREFWAREHOUSE E inner join WAREHS W on W.WAREHOUSEID = "
                                            "E.WAREHOUSEID where upper(E.BRANCHCODE) = upper(?)"),
                      {DocumentBranchCode()});
        if (!FSQL->Eof() && name && !name->IsNull())
            name->SetValue(FSQL->Fields(0).AsVariant());
        FSQL->Close();
    } else if (FModes.Warehouse != 0) {
        return std::nullopt;
    }
    FAssign.ResolveLookup(warehouse, true);
    return warehouse.IsNull() ? VarNull() : warehouse.GetValue();
}

// A null is written here, so an empty or unknown department empties the field.
void TNvDataModuleObject::AssignDepartmentField(TField* field, TNvLookupProperty& department)
{
    if (const auto value = MappedDepartment(department))
        field->SetValue(*value);
}

void TNvDataModuleObject::AssignWarehouseField(TField* field, TNvLookupProperty& warehouse)
{
    // Unlike with departments, a null is dropped, and the field keeps the warehouse it has.
    if (const auto value = MappedWarehouse(warehouse))
        if (!value->isNull())
            field->SetValue(*value);
}

void TNvDataModuleObject::SetReference(TNvLookupProperty& lookup, const Variant& value)
{
    SetExchangedValue(lookup, value);
    if (!value.isNull())
        FAssign.FillLookupKeys(lookup);
}

// In mode 1 the customer set for the branch and currency replaces the document's, provided the
// document gave a number. The result reads as in MappedDepartment, except that a number not found
// raises.
std::optional<Variant> TNvDataModuleObject::MappedCustomer(TNvLookupProperty& customer, const QString& currencyName)
{
    if (FModes.Customer == 1) {
        auto* target = dynamic_cast<TNvCustomObjectTable*>(customer.GetLookupObject());
        TNvObjectProperty* number = target ? target->PropertyByName(QStringLiteral("PersonNo")) : nullptr;
        ExecSQLValues(*FSQL, QStringLiteral("select P.PERSONNO from EXIMPREFCUSTOMER E inner join PERSONDATA P on P.ID = "
                                            "E.CUSTOMERID where upper(E.BRANCHCODE) = upper(?) and E.CURRENCYNAME = ?"),
                      {DocumentBranchCode(), currencyName});
        if (!FSQL->Eof() && number && !number->IsNull())
            number->SetValue(FSQL->Fields(0).AsVariant());
        FSQL->Close();
    } else if (FModes.Customer != 0) {
        return std::nullopt;
    }
    if (!TNvAssignField::IsPresent(customer))
        return std::nullopt;
    FAssign.ResolveLookup(customer);
    return customer.IsNull() ? VarNull() : customer.GetValue();
}

// Folds missing, empty and, when optional, failed references into 0. Callers that must tell a
// missing element from an empty one need IsPresent.
int TNvDataModuleObject::ResolvedID(TNvLookupProperty& lookup, bool optional)
{
    if (!TNvAssignField::IsPresent(lookup))
        return 0;
    try {
        FAssign.ResolveLookup(lookup, optional);
    } catch (const Exception&) {
        if (!optional)
            throw;
        return 0;
    }
    return lookup.IsNull() ? 0 : lookup.GetValue().toInt();
}

void TNvDataModuleObject::AssignCustomerField(TField* field, TNvLookupProperty& customer, const QString& currencyName)
{
    if (FModes.Customer == 1) {
        auto* target = dynamic_cast<TNvCustomObjectTable*>(customer.GetLookupObject());
        TNvObjectProperty* number = target ? target->PropertyByName(QStringLiteral("PersonNo")) : nullptr;
        ExecSQLValues(*FSQL, QStringLiteral("select P.PERSONNO from EXIMPREFCUSTOMER E inner join PERSONDATA P on P.ID = "
                                            "E.CUSTOMERID where upper(E.BRANCHCODE) = upper(?) and E.CURRENCYNAME = ?"),
                      {DocumentBranchCode(), currencyName});
        if (!FSQL->Eof() && number && !number->IsNull())
            number->SetValue(FSQL->Fields(0).AsVariant());
        FSQL->Close();
    } else if (FModes.Customer != 0) {
        return;
    }
    // The number may have been replaced above, so the ordinary assignment resolves the mapped
    // customer. A missing element leaves the field, an empty one clears it and an unknown number
    // raises.
    FAssign.AssignToField(field, customer, true);
}

// Writes the project's number or its id, as asNumber says. A project that is empty or not usable
// clears the field instead of stopping the import.
void TNvDataModuleObject::AssignProjectField(TField* field, TNvLookupProperty& project, bool asNumber)
{
    if (!TNvAssignField::IsPresent(project))
        return;
    const QString number = TNvAssignField::KeyText(project);
    if (number.isEmpty() || !GetUsableProjectID(*FSQL, number)) {
        field->Clear();
        return;
    }
    if (asNumber) {
        field->SetAsString(number);
        return;
    }
    FAssign.ResolveLookup(project, true);
    if (project.IsNull())
        field->Clear();
    else
        field->SetValue(project.GetValue());
}

// The same test as AssignProjectField for callers that need an id; 0 stands for missing, empty,
// not usable or not found.
int TNvDataModuleObject::UsableProjectID(TNvLookupProperty& project)
{
    if (!TNvAssignField::IsPresent(project))
        return 0;
    const QString number = TNvAssignField::KeyText(project);
    if (number.isEmpty() || !GetUsableProjectID(SQL(), number))
        return 0;
    return ResolvedID(project, true);
}

int TNvDataModuleObject::MappedDepartmentID(TNvLookupProperty& department)
{
    const std::optional<Variant> dept = MappedDepartment(department);
    return dept && !dept->isNull() ? dept->toInt() : 0;
}

void TNvDataModuleObject::CopyToFields(TDataSet& data, const std::vector<TNvFieldMap>& fields, bool update)
{
    CopyObjectToFields(data, *FDocument, fields, update);
}

// Works through the maps in order, so for a field named twice the later entry has the last word.
// Fields or properties that do not exist are passed over, which lets one list serve tables that
// lack some columns.
void TNvDataModuleObject::CopyObjectToFields(TDataSet& data, TNvCustomObjectTable& object, const std::vector<TNvFieldMap>& fields, bool update)
{
    for (const TNvFieldMap& map : fields) {
        if (map.Flags & TNvFieldMap::ExportOnly)
            continue;
        TField* field = data.FindField(QString::fromLatin1(map.Field));
        TNvObjectProperty* prop = object.PropertyByName(QString::fromLatin1(map.Property));
        if (!field || !prop || (update && !TNvAssignField::IsPresent(*prop)))
            continue;
        auto* lookup = dynamic_cast<TNvLookupProperty*>(prop);
        // The kinds of reference are tested before Optional, so a warehouse or department keeps
        // its own rules even if the map has that flag as well. On a property that is no lookup
        // these flags have no effect.
        if (lookup && (map.Flags & TNvFieldMap::Warehouse))
            AssignWarehouseField(field, *lookup);
        else if (lookup && (map.Flags & TNvFieldMap::Department))
            AssignDepartmentField(field, *lookup);
        else if (lookup && (map.Flags & TNvFieldMap::NumberText)) {
            // Stores the readable number as text without resolving it, so a number unknown in this
            // file is taken too.
            if (!TNvAssignField::IsPresent(*lookup))
                continue;
            const QString number = TNvAssignField::KeyText(*lookup);
            if (number.isEmpty())
                field->Clear();
            else
                field->SetAsString(number);
        } else if (map.Flags & TNvFieldMap::Optional)
            FAssign.AssignToField(field, *prop, true, true);
        else
            FAssign.AssignToField(field, *prop, true);
    }
}

void TNvDataModuleObject::CopyToResult(TDataSet& data, const std::vector<TNvFieldMap>& fields)
{
    CopyFieldsToObject(data, *FResult, fields);
}

// The counterpart of CopyObjectToFields: skips the maps meant for import, and marks what it copies
// as read, nulls included.
void TNvDataModuleObject::CopyFieldsToObject(TDataSet& data, TNvCustomObjectTable& object, const std::vector<TNvFieldMap>& fields)
{
    for (const TNvFieldMap& map : fields)
        if (TField* field = (map.Flags & TNvFieldMap::ImportOnly) ? nullptr : data.FindField(QString::fromLatin1(map.Field)))
            if (TNvObjectProperty* prop = object.PropertyByName(QString::fromLatin1(map.Property)))
                FAssign.AssignToProperty(*prop, field);
}

bool HasValue(TNvObjectProperty& prop) { return TNvAssignField::IsPresent(prop) && !prop.IsNull(); }
QString ValueText(TNvObjectProperty& prop) { return HasValue(prop) ? prop.GetValue().toString() : QString(); }
QString TrimmedValueText(TNvObjectProperty& prop) { return ValueText(prop).trimmed(); }
Variant MoneyValue(const Currency& c) { return Variant::fromValue(c); }
// Turns the 0 that ResolvedID, UsableProjectID and MappedDepartmentID return for "none" into null,
// so that no reference to a record 0 is stored.
Variant OptionalKey(int id) { return id > 0 ? Variant(id) : VarNull(); }
Variant OptionalText(const QString& s) { return s.isEmpty() ? VarNull() : Variant(s); }

// Prefixes "Field" and "Prop" with count 2 give the pairs Field1/Prop1 and Field2/Prop2, each with
// the same flags. A count of 0 gives an empty list.
std::vector<TNvFieldMap> NumberedFieldMaps(const char* fieldPrefix, const char* propertyPrefix, int count, unsigned flags)
{
    // The names live as long as the program: the maps hold them as plain texts.
    static std::map<QByteArray, QByteArray> names;
    std::vector<TNvFieldMap> maps;
    for (int i = 1; i <= count; ++i) {
        const QByteArray field = QByteArray(fieldPrefix) + QByteArray::number(i);
        const QByteArray property = QByteArray(propertyPrefix) + QByteArray::number(i);
        // try_emplace leaves a name that is already there as it is, and a std::map does not move
        // its entries, so pointers handed out earlier remain valid.
        const char* f = names.try_emplace(field, field).first->second.constData();
        const char* p = names.try_emplace(property, property).first->second.constData();
        maps.push_back({f, p, flags});
    }
    return maps;
}

std::vector<TNvFieldMap> JoinFieldMaps(std::initializer_list<std::vector<TNvFieldMap>> parts)
{
    std::vector<TNvFieldMap> maps;
    for (const auto& part : parts)
        maps.insert(maps.end(), part.begin(), part.end());
    return maps;
}

// The insert state makes MappedKey use the line's own keys and not their "Old" counterparts. The
// list must hold objects derived from TNvCustomObjectTable, since the cast is not checked.
TNvCustomObjectTable& NewResultLine(TNvObjDetailsTable& list)
{
    auto* line = static_cast<TNvCustomObjectTable*>(list.ObjectList.AddNew());
    line->PrepareXMLKeys();
    line->SetState(TNvCustomObjectTable::stInsert);
    return *line;
}

// ------------------------------------------------------------------ cards kept for a run

TNvModuleCache::TNvModuleCache() = default;
TNvModuleCache::~TNvModuleCache() = default;

// Hands over the kept card if it is of the wanted kind; ownership goes to the caller, and the
// store is empty until Keep is called. Another kind drops the card, as there is room for one.
std::unique_ptr<TMasterRecordDM> TNvModuleCache::Take(const void* kind)
{
    if (kind != FKind) {
        Reset();
        return nullptr;
    }
    if (FCard)
        ++FReused;
    return std::move(FCard);
}

void TNvModuleCache::Keep(const void* kind, std::unique_ptr<TMasterRecordDM> card)
{
    FKind = kind;
    FCard = std::move(card);
}

// Drops the card alone; statements, looked-up keys and modes stay for the rest of the run.
void TNvModuleCache::Reset()
{
    FCard.reset();
    FKind = nullptr;
}

// Database and transaction are set when a text is first used and ignored later, so one store must
// serve a single database and transaction.
TIBSQL& TNvModuleCache::Statement(TIBDatabase* database, TIBTransaction* transaction, const QString& text)
{
    std::unique_ptr<TIBSQL>& q = FStatements[text];
    if (!q) {
        q = std::make_unique<TIBSQL>();
        q->SetDatabase(database);
        q->SetTransaction(transaction);
    }
    return *q;
}

// The pointer leads into the store itself and is to be read at once, before more keys are kept.
// Null means not kept, or that keeping is switched off.
const std::vector<Variant>* TNvModuleCache::KeptKeys(const QString& text, const QString& id) const
{
    if (!FKeysKept)
        return nullptr;
    const auto found = FKeys.find({text, id});
    return found == FKeys.end() ? nullptr : &found->second;
}

void TNvModuleCache::KeepKeys(const QString& text, const QString& id, std::vector<Variant> values)
{
    if (FKeysKept)
        FKeys[{text, id}] = std::move(values);
}

// The first call runs a query on q and so replaces any result open there; later calls leave q
// alone.
const TNvEximModes& TNvModuleCache::Modes(TIBSQL& q)
{
    if (!FModes)
        FModes = std::make_unique<TNvEximModes>(LoadEximModes(q));
    return *FModes;
}

// ------------------------------------------------------------------ registry and execution

TRegisterDMO& TRegisterDMO::Instance()
{
    // Created at the first call, so modules can register from the start-up code of other source
    // files whatever order that runs in.
    static TRegisterDMO registry;
    return registry;
}

// The first registration of a module name stays and later ones are ignored. If two modules serve
// one object class, FindModuleClass returns the one registered first.
void TRegisterDMO::RegisterClass(const QString& moduleName, const QString& objectClassName, TFactory factory)
{
    for (const TEntry& e : FEntries)
        if (e.ModuleName.compare(moduleName, Qt::CaseInsensitive) == 0)
            return;
    FEntries.push_back({moduleName, objectClassName, std::move(factory)});
}

const TRegisterDMO::TEntry* TRegisterDMO::FindModuleClass(const QString& objectClassName) const
{
    for (const TEntry& e : FEntries)
        if (e.ObjectClassName.compare(objectClassName, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Turns exceptions into a result: false, with the reason in FLastError, so one bad record need not
// stop a run. Both values are reset first and describe the latest call.
bool TNvXMLExecuteModule::Execute(TNvCustomObjectTable& result, TNvCustomObjectTable& document)
{
    FLastError.clear();
    FFailed = false;
    try {
        const TRegisterDMO::TEntry* entry = TRegisterDMO::Instance().FindModuleClass(document.ClassName());
        if (!entry)
            throw EDataModuleException(ExchangeText::STR_NOT_IMPLEMENTED.Text());
        std::unique_ptr<TNvDataModuleObject> module = entry->Factory(FContext);
        module->Execute(result, document);
        // Reached only when the module finished without raising, so a card left half-way by a
        // failure is not offered to the next record.
        if (FContext.Cards)
            module->KeepForNext(*FContext.Cards);
    } catch (const Exception& e) {
        FLastError = e.Message();
        FFailed = true;
    } catch (const std::exception& e) {
        FLastError = QString::fromUtf8(e.what());
        FFailed = true;
    }
    // A failed record's card is not handed on.
    if (FFailed && FContext.Cards)
        FContext.Cards->Reset();
    return !FFailed;
}
