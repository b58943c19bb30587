/*
 * Keeps the template list of a company database: a category list of template types drives a second
 * list with the templates of the current type, and scrolling the first reopens the second.
 * Creating, deleting and re-marking templates run as direct SQL in one work transaction, either
 * the caller's or the module's own, while the categories are read in a separate transaction and so
 * show only what has been committed. Only the module's own transaction is committed or rolled back
 * by the editing methods; with a caller's one, a failure is passed on and the caller decides. The
 * rule kept throughout is one default template per type, restored at opening and preserved by each
 * operation. After a change the lists are reopened and the cursor is put back by identity or row
 * number.
 */
#include "templates/TemplatesDM.h"
#include "templates/UpdateTemplate.h"

#include "core/LockConflictUnit.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"

#include <optional>
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "templates/FieldSelectionDM.h"
#include "templates/TemplateStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace TemplatesDMText {
constinit TResString CANNOT_DELETE_LAST{"TEMPLATES_CANNOT_DELETE_LAST",
                                        "Cannot Delete!\rKESTROVA must have at least\rone Template which is type %s"};
constinit TResString CANNOT_DELETE{"TEMPLATES_CANNOT_DELETE", "Cannot delete %s"};
constinit TResString USED_IN_TRANSACTIONS{"TEMPLATES_USED_IN_TRANSACTIONS", "It is used in transaction(s)"};
constinit TResString LOCKED{"TEMPLATES_LOCKED", "Can not edit/delete, it is being edited/used by another user"};
constinit TResString CANNOT_SAVE{"TEMPLATES_CANNOT_SAVE", "Cannot save template !.\rPlease close opened designed template."};
constinit TResString ALREADY_EXIST{"TEMPLATES_ALREADY_EXIST", "%s already exist"};
constinit TResString THEME{"TEMPLATES_THEME", "Theme"};
// Stored as the group name of the templates made by CreateAllDefaultTemplates, so the text in
// force at that moment is what stays in the database.
constinit TResString DEFAULT_THEME{"TEMPLATES_DEFAULT_THEME", "Default"};

// The message tables translate these texts.
const TResStringGroup TemplatesDMTexts{&CANNOT_DELETE_LAST, &CANNOT_DELETE, &USED_IN_TRANSACTIONS, &LOCKED,
    &CANNOT_SAVE, &ALREADY_EXIST, &THEME, &DEFAULT_THEME};
} // namespace TemplatesDMText

namespace TemplatesDMDetail {

// Shared by the list and the refresh of a single row, so both deliver the same columns; they must
// match the fields added to FTemplates in the constructor.
const QString TemplateSelect = QStringLiteral("select TemplateID, TemplateType, Name, IsDefTemplate, GroupName from Template");
// ToggleCategoryOrder compares the query's last line with this text to learn the present order, so
// the line has to be set from these two constants.
const QString AscendingOrder = QStringLiteral("order by TemplateType");
const QString DescendingOrder = QStringLiteral("order by TemplateType desc");

// The relation exists and has the column (documents of subsystems not yet in a database
// cannot refer to a template).
bool TemplateUsageColumnExists(TIBSQL& q, const QString& table, const QString& column)
{
    // The system tables hold ordinary names in upper case, hence toUpper on both. Asking here
    // first lets DeleteTemplate skip a usage query that would fail on a missing table or column.
    return SelectExists(q,
                        QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? and "
                                       "RDB$FIELD_NAME = ?"),
                        {table.toUpper(), column.toUpper()});
}


} // namespace TemplatesDMDetail

using namespace TemplatesDMDetail;

// A null transaction makes the module work in FTransTemplates; otherwise everything but the
// category list runs in the given one. Handlers are attached before DataModuleCreate opens
// anything, because BeforeOpen builds the final text of both queries.
TdmTemplate::TdmTemplate(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, bool listenToEvents)
    : TAnchestorDataModule(owner), FDatabase(database), FOuterTransaction(transaction), FListenToEvents(listenToEvents),
      FTransTemplates(std::make_unique<TIBTransaction>()), FTxList(std::make_unique<TIBTransaction>()),
      FTemplates(std::make_unique<TIBDataSet>()), FCategory(std::make_unique<TIBQuery>()),
      FMisc(std::make_unique<TIBSQL>()), FMisc2(std::make_unique<TIBSQL>()), FEvents(std::make_unique<TIBEvents>())
{
    setObjectName(QStringLiteral("dmTemplate"));
    // With nowait, a row held by another user raises a lock conflict at once instead of blocking,
    // and the editing methods turn that conflict into the LOCKED message. This applies to the
    // module's own transactions; a caller's keeps its own parameters.
    const QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    FTransTemplates->SetParams(params);
    FTxList->SetParams(params);

    FTemplates->SetName(QStringLiteral("tblTemplates"));
    FTemplates->AddField<TIntegerField>(QStringLiteral("TEMPLATEID"));
    FTemplates->AddField<TSmallintField>(QStringLiteral("TEMPLATETYPE"));
    FTemplates->AddField<TStringField>(QStringLiteral("NAME"), 60);
    TField* isDefault = FTemplates->AddField<TSmallintField>(QStringLiteral("ISDEFTEMPLATE"));
    FTemplates->AddField<TStringField>(QStringLiteral("GROUPNAME"), 60);
    // The group name is shown but not written back. The row is found by the identity it had before
    // the edit.
    FTemplates->SetModifySQL(QStringLiteral("update Template set TemplateType = :TEMPLATETYPE, Name = :NAME, "
                                            "IsDefTemplate = :ISDEFTEMPLATE where TemplateID = :OLD_TEMPLATEID"));
    FTemplates->SetRefreshSQL(TemplateSelect + QStringLiteral(" where TemplateID = :TEMPLATEID"));
    FTemplates->BeforeOpen = [this](TDataSet*) {
        // Type -1 stands for no current category; the query then finds nothing, but the list is
        // still open with its fields.
        const int type = FCategory->Active() && !FCategory->IsEmpty() ? CurrentType() : -1;
        FTemplates->SelectSQL() = QStringList{TemplateSelect, QStringLiteral("Where TemplateType=%1").arg(type),
                                              FSortedByName ? QStringLiteral("order by Name")
                                                            : QStringLiteral("order by IsDefTemplate Desc, Name")};
    };
    // A default set in the grid takes the flag from the other templates of the type.
    isDefault->OnValidate = [this](TField* f) {
        // Only switching the flag on touches other rows; writing 0 leaves the rest of the type as
        // it is.
        if (f->ValidatingValue().toInt() != 1)
            return;
        ExecSQLValues(*FMisc, QStringLiteral("Update Template set IsDefTemplate=0 where TemplateType=? and TemplateID<>?"),
                      {FTemplates->FieldByName(QStringLiteral("TEMPLATETYPE"))->AsInteger(),
                       FTemplates->FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger()});
        FMisc->Close();
        // Commit retaining keeps the transaction context, so the list being edited stays open. In
        // a caller's transaction nothing is committed here.
        if (!FOuterTransaction && FTransTemplates->InTransaction())
            FTransTemplates->CommitRetaining();
    };

    FCategory->SetName(QStringLiteral("tblCategory"));
    FCategory->SQL() = QStringList{QStringLiteral("select Distinct(TemplateType) from Template"), QStringLiteral("where 1=1"),
                                   AscendingOrder};
    FCategory->AddField<TSmallintField>(QStringLiteral("TEMPLATETYPE"));
    FCategory->AddField<TStringField>(QStringLiteral("TemplateTypeName"), 60, TFieldKind::fkCalculated);
    FCategory->BeforeOpen = [this](TDataSet*) {
        // Types 18 to 25 and 32 are left out of the list even when templates of them are stored.
        FCategory->SQL()[1] = QStringLiteral("Where (TemplateType between %1 and %2) or (TemplateType between %3 and %4) or "
                                             "(TemplateType = %5)")
                                  .arg(0)
                                  .arg(17)
                                  .arg(26)
                                  .arg(31)
                                  .arg(33);
    };
    // The name is computed for each row and not read from the table; a type the store does not
    // know gets an empty name instead of an error.
    FCategory->OnCalcFields = [](TDataSet* d) {
        const int type = d->FieldByName(QStringLiteral("TEMPLATETYPE"))->AsInteger();
        d->FieldByName(QStringLiteral("TemplateTypeName"))
            ->SetAsString(TemplateStore::IsTemplateType(type) ? GetTemplateTypeName(type) : QString());
    };
    FCategory->AfterScroll = [this](TDataSet*) { ReopenTemplates(); };

    FEvents->SetEvents({QStringLiteral("COMPANY"), QStringLiteral("TEMPLATE")});
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { eventTemplateEventAlert(name); };

    DataModuleCreate();
}

TdmTemplate::~TdmTemplate()
{
    // Detached first, so that closing the categories cannot reopen the template list while the
    // module is being taken down.
    FCategory->AfterScroll = nullptr;
    FTemplates->Close();
    FCategory->Close();
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FMisc->Close();
    FMisc2->Close();
    // Whatever was not committed is dropped. A caller's transaction is never ended here:
    // FTransTemplates is not started when one was given.
    if (FTransTemplates->InTransaction())
        FTransTemplates->Rollback();
    if (FTxList->InTransaction())
        FTxList->Rollback();
}

// The one place that chooses between the caller's transaction and the module's own; SQL that
// changes templates goes through it.
TIBTransaction* TdmTemplate::WorkTransaction() const
{
    return FOuterTransaction ? FOuterTransaction : FTransTemplates.get();
}

// The order matters: connections and transactions are set first, the default flags are repaired
// before the lists read them, and events are registered last, since an alert calls Refresh, which
// works on the open lists.
void TdmTemplate::DataModuleCreate()
{
    FTransTemplates->SetDefaultDatabase(FDatabase);
    FTxList->SetDefaultDatabase(FDatabase);
    TIBTransaction* work = WorkTransaction();
    FTemplates->SetDatabase(FDatabase);
    FTemplates->SetTransaction(work);
    FCategory->SetDatabase(FDatabase);
    FCategory->SetTransaction(FTxList.get());
    FMisc->SetDatabase(FDatabase);
    FMisc->SetTransaction(work);
    FMisc2->SetDatabase(FDatabase);
    FMisc2->SetTransaction(work);
    FEvents->SetDatabase(FDatabase);
    if (!work->InTransaction())
        work->StartTransaction();
    NormaliseDefaults();
    OpenCategory();
    if (FListenToEvents && !FEvents->Registered())
        FEvents->RegisterEvents();
}

// Restores one default per type in three steps: null flags become 0, a type without a default gets
// one, and surplus defaults are cleared.
void TdmTemplate::NormaliseDefaults()
{
    // Done before the sums, because SUM skips nulls and gives null, not 0, for a type whose flags
    // are all null.
    ExecSQLValues(*FMisc, QStringLiteral("Update Template set IsDefTemplate=0 where IsDefTemplate Is Null"));
    FMisc->Close();
    ExecSQLValues(*FMisc, QStringLiteral("Select TemplateType, sum(IsDefTemplate) from Template group by TemplateType"));
    while (!FMisc->Eof()) {
        // For a type with templates 4, 6 and 9 all flagged 0 the sum is 0 and template 4 becomes
        // the default. The update needs FMisc2, as FMisc still holds the open cursor of the sums.
        if (FMisc->Fields(1).AsInteger() == 0) {
            ExecSQLValues(*FMisc2,
                          QStringLiteral("Update Template set IsDefTemplate=1 where TemplateID=(Select Min(TemplateID) from "
                                         "Template where TemplateType=?)"),
                          {FMisc->Fields(0).AsInteger()});
            FMisc2->Close();
        }
        FMisc->Next();
    }
    FMisc->Close();
    // Two defaults of one type (left by older versions or by hand): the lowest one stays.
    ExecSQLValues(*FMisc, QStringLiteral("update Template T set IsDefTemplate=0 where IsDefTemplate=1 and exists (select 1 "
                                         "from Template O where O.TemplateType=T.TemplateType and O.IsDefTemplate=1 and "
                                         "O.TemplateID<T.TemplateID)"));
    FMisc->Close();
    CommitIfOwn();
}

void TdmTemplate::OpenCategory()
{
    if (!FTxList->InTransaction())
        FTxList->StartTransaction();
    FCategory->Open();
    // Opening a filled category list already opens the templates through AfterScroll. This covers
    // the case where it did not, so that FTemplates is open in either case.
    if (!FTemplates->Active())
        ReopenTemplates();
}

// Makes the module's own changes final and starts the next transaction at once, so later
// statements find one running. It does nothing in a caller's transaction. Callers that show the
// list reopen it afterwards.
void TdmTemplate::CommitIfOwn()
{
    if (!FOuterTransaction && FTransTemplates->InTransaction()) {
        FTransTemplates->Commit();
        FTransTemplates->StartTransaction();
    }
}

// Closing and opening makes BeforeOpen rebuild the query for the current type and sort order. The
// cursor position is lost, so callers that need it locate the row again.
void TdmTemplate::ReopenTemplates()
{
    FTemplates->Close();
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    FTemplates->Open();
}

// The choice stays in force for later reopenings; until then the default template comes first,
// followed by the others by name.
void TdmTemplate::SortByName()
{
    FSortedByName = true;
    ReopenTemplates();
}

// Reads both lists anew and returns to the type and template that were current, as far as they
// still exist.
void TdmTemplate::Refresh()
{
    const int type = FCategory->Active() && !FCategory->IsEmpty() ? CurrentType() : -1;
    const int id = CurrentTemplateID();
    // Detached while the list is closed, opened and positioned, so the templates are reopened once
    // at the end and not on every step in between.
    FCategory->AfterScroll = nullptr;
    FCategory->Close();
    // The list transaction is read committed: a new one is not needed, but a long-lived one is
    // let go so that it does not hold old record versions.
    if (FTxList->InTransaction())
        FTxList->Commit();
    FTxList->StartTransaction();
    FCategory->Open();
    if (type >= 0)
        FCategory->Locate(QStringLiteral("TEMPLATETYPE"), type);
    FCategory->AfterScroll = [this](TDataSet*) { ReopenTemplates(); };
    ReopenTemplates();
    if (id > 0)
        FTemplates->Locate(QStringLiteral("TEMPLATEID"), id);
}

void TdmTemplate::ToggleCategoryOrder()
{
    FCategory->Close();
    // The direction is taken from the query text itself, and the flag only follows it. The last
    // line is then replaced while the list is closed.
    FCategoryDescending = FCategory->SQL()[2] == AscendingOrder;
    FCategory->SQL()[2] = FCategoryDescending ? DescendingOrder : AscendingOrder;
    OpenCategory();
    ReopenTemplates();
}

QString TdmTemplate::GetTemplateTypeName(int type)
{
    return TemplateStore::TypeName(type);
}

QString TdmTemplate::GetUsageTableName(int type)
{
    return TemplateStore::UsageTable(type);
}

// Names need to differ only within a type: the same name under two types is not reported as
// existing.
bool TdmTemplate::TemplateNameExists(const QString& name, int type)
{
    return SelectExists(*FMisc, QStringLiteral("SELECT NAME FROM TEMPLATE WHERE NAME=? and TEMPLATETYPE=?"), {name, type});
}

// Templates without a theme, whether null or empty, contribute nothing to the list.
QStringList TdmTemplate::TemplateThemes()
{
    QStringList themes;
    ExecSQLValues(*FMisc, QStringLiteral("select distinct GroupName from Template where GroupName is not null and "
                                         "GroupName <> '' order by GroupName"));
    while (!FMisc->Eof()) {
        themes << FMisc->Fields(0).AsString();
        FMisc->Next();
    }
    FMisc->Close();
    return themes;
}

// Gives 0 when the list is closed or empty; callers take 0 as no template.
int TdmTemplate::CurrentTemplateID() const
{
    if (!FTemplates->Active() || FTemplates->IsEmpty())
        return 0;
    return FTemplates->FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger();
}

// Gives -1 for no category, since 0 is itself a template type.
int TdmTemplate::CurrentType() const
{
    if (!FCategory->Active() || FCategory->IsEmpty())
        return -1;
    return FCategory->FieldByName(QStringLiteral("TEMPLATETYPE"))->AsInteger();
}

QString TdmTemplate::CurrentName() const
{
    if (!FTemplates->Active() || FTemplates->IsEmpty())
        return {};
    return FTemplates->FieldByName(QStringLiteral("NAME"))->AsString();
}

void TdmTemplate::SetAsDefault()
{
    const int id = CurrentTemplateID();
    if (id == 0)
        return;
    const int type = FTemplates->FieldByName(QStringLiteral("TEMPLATETYPE"))->AsInteger();
    try {
        // The chosen template first: one another user has deleted since the list was read takes
        // nothing from the type's present default.
        ExecSQLValues(*FMisc, QStringLiteral("Update Template Set IsDefTemplate=1 where TemplateID=?"), {id});
        // Read before the statement is closed. When it is 0 the template is gone, the second
        // update is skipped and the old default keeps its flag.
        const bool exists = FMisc->RowsAffected() > 0;
        FMisc->Close();
        if (exists) {
            ExecSQLValues(*FMisc, QStringLiteral("Update Template Set IsDefTemplate=0 where TemplateType=? and TemplateID<>?"),
                          {type, id});
            FMisc->Close();
        }
    } catch (const std::exception& e) {
        FMisc->Close();
        // Takes back the new flag when clearing the others failed, so the type is not left with
        // two defaults. In a caller's transaction the rollback is the caller's to do.
        if (!FOuterTransaction && FTransTemplates->InTransaction())
            FTransTemplates->RollbackRetaining();
        if (IsRowLockConflict(e))
            throw Exception(TemplatesDMText::LOCKED.Text());
        throw;
    }
    CommitIfOwn();
    ReopenTemplates();
    FTemplates->Locate(QStringLiteral("TEMPLATEID"), id);
}

// Makes the theme's templates the defaults of their types. All types are handled in one
// transaction, so in the module's own a failure at a later type also undoes the earlier ones.
void TdmTemplate::SetThemeAsDefault(const QString& groupName)
{
    try {
        for (int type = 0; type <= 31; ++type) {
            // A type for which the theme has no template keeps its present default; without this
            // test the next update would leave it with none.
            if (!SelectExists(*FMisc, QStringLiteral("select TemplateID from Template where templateType=? and GroupName=?"),
                              {type, groupName}))
                continue;
            ExecSQLValues(*FMisc, QStringLiteral("Update Template Set IsDefTemplate=0 where TemplateType=?"), {type});
            // One default per type, also when the theme holds several templates of the type.
            ExecSQLValues(*FMisc,
                          QStringLiteral("Update Template Set IsDefTemplate=1 where TemplateID=(select min(TemplateID) from "
                                         "Template where TemplateType=? and GroupName=?)"),
                          {type, groupName});
            FMisc->Close();
        }
    } catch (const std::exception& e) {
        FMisc->Close();
        if (!FOuterTransaction && FTransTemplates->InTransaction())
            FTransTemplates->RollbackRetaining();
        if (IsRowLockConflict(e))
            throw Exception(TemplatesDMText::LOCKED.Text());
        throw;
    }
    CommitIfOwn();
    if (FCategory->Active())
        Refresh();
}

// Meant to be called before a new theme is made: it raises the error when at least one template,
// of whatever type, already carries the group name.
void TdmTemplate::CheckThemeName(const QString& groupName)
{
    if (SelectExists(*FMisc, QStringLiteral("select TemplateID from Template where GroupName=?"), {groupName}))
        throw Exception(Format(TemplatesDMText::ALREADY_EXIST.Text(),
                               {TemplatesDMText::THEME.Text() + QLatin1Char(' ') + groupName}));
}

void TdmTemplate::DeleteTemplate()
{
    const int id = CurrentTemplateID();
    if (id == 0)
        return;
    const int type = FTemplates->FieldByName(QStringLiteral("TEMPLATETYPE"))->AsInteger();
    const QString name = CurrentName();
    // Remembered so the cursor can stay at the same place in the list after the row is gone.
    const int row = FTemplates->RecNo();
    int successor = -1;
    try {
        // Every template of the type is held first: another user deleting or re-marking one of
        // them at the same time (not yet committed) is a lock conflict here, so that the count
        // and the default flag read below are the ones the delete leaves behind.
        ExecSQLValues(*FMisc, QStringLiteral("update Template set IsDefTemplate = IsDefTemplate where TemplateType=?"),
                      {type});
        FMisc->Close();
        // The last template of a type is refused. The count is taken after the rows are held, so
        // two users deleting at the same time cannot both see two and leave none.
        if (SelectInteger(*FMisc, QStringLiteral("select count(TEMPLATEID) from TEMPLATE where TEMPLATETYPE=?"), {type}) < 2)
            throw Exception(Format(TemplatesDMText::CANNOT_DELETE_LAST.Text(), {GetTemplateTypeName(type)}));
        // The flag as stored, not as the list last showed it.
        if (SelectInteger(*FMisc, QStringLiteral("select coalesce(IsDefTemplate, 0) from Template where TemplateID=?"), {id}) ==
            1) {
            // Only a default needs a successor: the first remaining template by name takes the
            // flag. For any other template the successor stays -1 and no flag is touched.
            ExecSQLValues(*FMisc,
                          QStringLiteral("select TemplateID from Template where TemplateType=? and TemplateID<>? order by Name"),
                          {type, id});
            if (!FMisc->Eof())
                successor = FMisc->Fields(0).AsInteger();
            FMisc->Close();
        }
        const QString table = TemplateStore::UsageTable(type);
        const QString column = TemplateStore::UsageColumn(type);
        // Only the fixed table and column names of the type are formatted in.
        if (TemplateUsageColumnExists(*FMisc, table, column) &&
            SelectExists(*FMisc, QStringLiteral("select first 1 1 from %1 where %2=?").arg(table, column), {id}))
            throw Exception(Format(TemplatesDMText::CANNOT_DELETE.Text(), {name}) + QStringLiteral("\r\n") +
                            TemplatesDMText::USED_IN_TRANSACTIONS.Text());
        // The successor is marked only after the delete, in the same transaction, so the type is
        // not seen by others without a default in between.
        TemplateStore::DeleteTemplateRows(*FMisc, id);
        if (successor > 0) {
            ExecSQLValues(*FMisc, QStringLiteral("Update Template Set IsDefTemplate=1 where TemplateID=?"), {successor});
            FMisc->Close();
        }
    } catch (const std::exception& e) {
        // The refusals raised above pass through here too, so the update that held the type's rows
        // is rolled back as well before the message goes on to the caller.
        FMisc->Close();
        if (WorkTransaction()->InTransaction() && !FOuterTransaction)
            WorkTransaction()->RollbackRetaining();
        if (IsRowLockConflict(e))
            throw Exception(TemplatesDMText::LOCKED.Text());
        throw;
    }
    CommitIfOwn();
    ReopenTemplates();
    // Deleting row 5 of 5 leaves 4 records, and min(5, 4) selects row 4; deleting row 2 selects
    // the one that moved up into its place.
    if (!FTemplates->IsEmpty())
        FTemplates->SetRecNo(std::min(row, FTemplates->RecordCount()));
}

// Writes the rows and layout of a new template from the type's builder and returns its identity.
// Nothing is committed on success: that is left to the caller, which may still add a model or more
// templates to the same transaction.
int TdmTemplate::CreateDefaultTemplate(int type, const QString& name, const QString& groupName)
{
    std::unique_ptr<TTemplateBuilder> builder = CreateTemplateBuilder(type);
    // A failure takes back exactly the rows this creation wrote. Deleting by the identity would
    // not do: when another user has committed a template of the identity chosen here, the
    // insert fails and that user's template holds it.
    FMisc->Close();
    std::optional<TIBSavepoint> creation(std::in_place, FMisc->Database(), WorkTransaction());
    // The statement is closed before the savepoint is rolled back. Work done in the transaction
    // before this creation is kept.
    const auto undo = [this, &creation] {
        FMisc->Close();
        creation->Rollback();
    };
    int result = -1;
    try {
        builder->WarehousePerItem = TemplateStore::IsWarehousePerItemOn(*FMisc);
        result = builder->CreateTemplate(*FMisc, name, groupName);
        QByteArray layout = builder->BuildLayout(*FMisc);
        // The VAT invoice types need their built layout adjusted, so the text is loaded into a
        // report, changed and written back before it is stored. An empty layout is neither
        // adjusted nor stored.
        if (!layout.isEmpty() && (type == 9 || type == 17)) {
            TfrxReport report;
            report.LoadFromString(QString::fromUtf8(layout));
            AdjustVATLayout(type, report);
            layout = report.SaveToString().toUtf8();
        }
        if (!layout.isEmpty())
            TemplateStore::StoreLayout(*FMisc, result, layout);
        // The first template of a type is its default; any other is not.
        ExecSQLValues(*FMisc,
                      QStringLiteral("update Template T set IsDefTemplate = case when exists (select 1 from Template O "
                                     "where O.TemplateType = T.TemplateType and O.TemplateID <> T.TemplateID and "
                                     "O.IsDefTemplate = 1) then 0 else 1 end where T.TemplateID = ?"),
                      {result});
        FMisc->Close();
        creation->Release();
    } catch (const Exception& e) {
        // Nothing half-made stays behind.
        undo();
        // The rows are already taken back, so the commit keeps nothing of this creation; the raw
        // error is then replaced by the message about an open designed template.
        if (e.Message().contains(QLatin1String("qryCompany"))) {
            CommitIfOwn();
            throw Exception(TemplatesDMText::CANNOT_SAVE.Text());
        }
        throw;
    } catch (...) {
        // Any other failure passes on, without the rows written so far.
        undo();
        throw;
    }
    return result;
}

// Builds the default template first and then, when a model file is given, loads it over the
// default layout. Like CreateDefaultTemplate it leaves the commit to the caller.
int TdmTemplate::CreateTemplateFromModel(int type, const QString& modelFile, const QString& name, const QString& groupName)
{
    // Without a name the template takes the type's name and, like any named template, the next
    // free identity.
    const int id = CreateDefaultTemplate(type, name.isEmpty() ? GetTemplateTypeName(type) : name, groupName);
    if (!modelFile.isEmpty()) {
        try {
            // A chosen model that is gone or no plain file is refused by name; the model itself
            // is brought into the rows and layout through the field selection.
            if (!QFileInfo(modelFile).isFile())
                TemplateStore::ReadLayoutFile(modelFile);
            // Works in the same transaction, so it sees the template just created, which is not
            // yet committed.
            TdmFieldSelection fields(nullptr, FDatabase, WorkTransaction(), id);
            fields.LoadLayoutFromFile(modelFile);
        } catch (...) {
            FMisc->Close();
            // Deleting by identity is right at this point, unlike inside CreateDefaultTemplate:
            // the insert has succeeded, so the identity belongs to this template.
            TemplateStore::DeleteTemplateRows(*FMisc, id);
            throw;
        }
    }
    return id;
}

// Asks for name, model and type through the OnGetTemplateType handler. Returns -1 without creating
// anything when no handler is set or the name is blank after trimming.
int TdmTemplate::NewTemplateFromDialog()
{
    QString name;
    QString modelFile;
    int type = -1;
    if (OnGetTemplateType)
        OnGetTemplateType(this, name, modelFile, type);
    name = name.trimmed();
    if (name.isEmpty())
        return -1;
    int id = -1;
    try {
        id = CreateTemplateFromModel(type, modelFile, name, QString());
    } catch (...) {
        if (!FOuterTransaction && FTransTemplates->InTransaction())
            FTransTemplates->RollbackRetaining();
        throw;
    }
    // Committed before the refresh, because the category list reads in its own transaction and
    // would not see a type whose first template is still uncommitted.
    CommitIfOwn();
    if (FCategory->Active()) {
        Refresh();
        // Refresh returns to the type that was current before; moving to the new type reopens its
        // templates, and only then can the new one be located.
        FCategory->Locate(QStringLiteral("TEMPLATETYPE"), type);
        FTemplates->Locate(QStringLiteral("TEMPLATEID"), id);
    }
    return id;
}

// Sets alignment and bold of named memos on the first page. Types other than 9 and 17, and a
// report without pages, are left unchanged.
void TdmTemplate::AdjustVATLayout(int type, TfrxReport& report)
{
    if ((type != 9 && type != 17) || report.Pages().isEmpty())
        return;
    TfrxPage* page = report.Pages().first();
    // Objects are found by name; one the layout does not hold is skipped.
    const auto memo = [page](const QString& name) { return dynamic_cast<TfrxMemoView*>(page->FindObject(name)); };
    const auto footerLabel = [&memo](int n) { return memo(QStringLiteral("MEMO3%1C").arg(n)); };
    const auto centrePlain = [](TfrxMemoView* m) {
        if (!m)
            return;
        m->SetHAlign(haCenter);
        m->Font()->SetStyle(m->Font()->Style() & ~fsBold);
    };
    for (const char* name : {"MEMO01L", "MEMO03L"})
        if (TfrxMemoView* m = memo(QLatin1String(name)))
            m->Font()->SetStyle(m->Font()->Style() | fsBold);
    if (TfrxMemoView* m = memo(QStringLiteral("MEMO08C")))
        m->SetHAlign(haLeft);
    // The foreign form has a rupiah line beside each footer line: its labels go two at a time.
    const int step = type == 9 ? 1 : 2;
    // For type 9 the left-aligned labels are 0 to 4, and n ends at 5; for type 17 they are 0, 2,
    // 4, 6 and 8, and n ends at 10.
    int n = 0;
    for (int i = 0; i < 5; ++i, n += step)
        if (TfrxMemoView* m = footerLabel(n))
            m->SetHAlign(haLeft);
    // Raises n before use: labels 6 to 9 for type 9, and 11 to 14 for type 17.
    for (int i = 0; i < 4; ++i)
        centrePlain(footerLabel(++n));
    // Continues from the last label used: 9 + 2 = 11 for type 9, and 14 + 3 = 17 for type 17. The
    // label after it, 12 or 18, is the last one changed.
    n += 1 + step;
    centrePlain(footerLabel(n));
    // Centred at the foot of its cell.
    if (TfrxMemoView* m = memo(QStringLiteral("MEMO3%1L").arg(n))) {
        m->SetHAlign(haCenter);
        m->SetVAlign(vaBottom);
    }
    centrePlain(footerLabel(++n));
}

// Returns a reference to one function shared by the whole program, so assigning to it replaces the
// update for each module. RunTemplateVATUpdates is used until then.
std::function<void(TIBSQL& q, int templateID)>& TdmTemplate::VATUpdates()
{
    static std::function<void(TIBSQL& q, int templateID)> updates = &RunTemplateVATUpdates;
    return updates;
}

void TdmTemplate::ApplyVATUpdates(int templateID)
{
    // The shared function may have been set empty, and calling an empty std::function throws.
    if (!VATUpdates())
        return;
    VATUpdates()(*FMisc, templateID);
    FMisc->Close();
    if (WorkTransaction()->InTransaction())
        WorkTransaction()->CommitRetaining();
}

// Creates one template for each type that has a default layout, with a model from the program
// folder where one is found. The commit comes once after the loop, so in the module's own
// transaction a failure part-way leaves none of them committed.
void TdmTemplate::CreateAllDefaultTemplates(const QString& programFolder)
{
    const QString modelRoot = QDir(programFolder).filePath(QStringLiteral("Template Model"));
    const QDir modelFolder(QDir(modelRoot).filePath(QStringLiteral("A5 Form")));
    const QStringList folders = TemplateStore::ModelFolders();
    for (int type = 0; type <= TemplateStore::LastTemplateType; ++type) {
        if (!TemplateStore::HasDefaultLayout(type))
            continue;
        QString modelFile;
        // This type takes its model from a fixed file in the root folder, not from the form
        // folders.
        if (type == 31) {
            const QFileInfo pph(QDir(modelRoot).filePath(QStringLiteral("Default PPh 23.frf")));
            if (pph.isFile())
                modelFile = pph.filePath();
        } else if (modelFolder.exists() && type < folders.size()) {
            // The type number is the index into the folder list, so type 2 reads the folder at
            // position 2. The first layout file by name is taken; with none there the builder's
            // own layout stays.
            const QDir sub(modelFolder.filePath(folders.at(type)));
            const QStringList files = sub.exists() ? sub.entryList({QStringLiteral("*.frf")}, QDir::Files, QDir::Name)
                                                   : QStringList();
            if (!files.isEmpty())
                modelFile = sub.filePath(files.first());
        }
        CreateTemplateFromModel(type, modelFile, QString(), TemplatesDMText::DEFAULT_THEME.Text());
    }
    CommitIfOwn();
}

void TdmTemplate::eventTemplateEventAlert(const QString& eventName)
{
    // Both events are registered, but only TEMPLATE makes the lists reload.
    if (eventName == QLatin1String("TEMPLATE"))
        Refresh();
}

// Builds a temporary module on the given transaction, without listening to events. Committing is
// left to the owner of that transaction; if it is null, the module commits its own.
void CreateCompanyDefaultTemplates(TIBDatabase* database, TIBTransaction* transaction)
{
    TdmTemplate module(nullptr, database, transaction, false);
    module.CreateAllDefaultTemplates(QCoreApplication::applicationDirPath());
}
