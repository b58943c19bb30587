/*
 * Loads one record of a tree-shaped list into a dataset and writes it back as one unit: history
 * entry, row and tree position succeed or fail together. Attach must run first, since it binds the
 * statements and opens the record through Refresh. Refresh and a successful Save both remember the
 * stored parent and indent, which the next Save needs to work out how the tree changes. A failed
 * Save goes through ResumeAfterFailedSave, which restores the edit before the error reaches the
 * caller.
 */
#include "TreeRecordModule.h"

#include "CompanyData.h"
#include "LockConflictUnit.h"
#include "ProjectResourceString.h"
#include "UtilityTransHistory.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QStringList>

TTreeRecordModule::TTreeRecordModule(QObject* owner, const TTreeColumns& columns, int historyKind,
                                     const QString& selectList, int userID, const QString& key,
                                     TIBTransaction* transaction, TIBDatabase* database, TIndentUpdateStr& tree)
    : TAnchestorDataModule(owner), FColumns(columns), FHistoryKind(historyKind), FUserID(userID), FCurrentKey(key),
      FDatabase(database), FOutsideTransaction(transaction), FRecords(std::make_unique<TIBDataSet>()),
      FSQL(std::make_unique<TIBSQL>()), FTree(tree)
{
    if (!FOutsideTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version")
                                  << QStringLiteral("nowait");
    }
    // The column list drives all four statements. With "A, B" the insert becomes "(A, B) values
    // (:A, :B)" and the update sets "A = :A, B = :B", so a column missing from the list is neither
    // read nor saved.
    const QStringList columnsList = selectList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList names, params, sets;
    for (const QString& c : columnsList) {
        const QString name = c.trimmed();
        names << name;
        params << QLatin1Char(':') + name;
        sets << name + QStringLiteral(" = :") + name;
    }
    const QString list = names.join(QStringLiteral(", "));
    const QString byKey = QStringLiteral(" from %1 where %2 = :%2").arg(columns.Table, columns.Key);
    FRecords->SetSelectSQL(QStringLiteral("select ") + list + byKey);
    FRecords->SetRefreshSQL(QStringLiteral("select ") + list + byKey);
    FRecords->SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(columns.Table, list, params.join(QStringLiteral(", "))));
    // The row is found by the key's old value, because the key is itself among the columns and may
    // have been edited.
    FRecords->SetModifySQL(QStringLiteral("update %1 set %2 where %3 = :OLD_%3")
                               .arg(columns.Table, sets.join(QStringLiteral(", ")), columns.Key));
}

TTreeRecordModule::~TTreeRecordModule() = default;

TIBTransaction* TTreeRecordModule::WorkTransaction() const
{
    return FOutsideTransaction ? FOutsideTransaction : FOwnTransaction.get();
}

TDataSet& TTreeRecordModule::Records()
{
    return *FRecords;
}

void TTreeRecordModule::Attach()
{
    if (FOwnTransaction)
        FOwnTransaction->SetDefaultDatabase(FDatabase);
    TIBTransaction* t = WorkTransaction();
    FRecords->Close();
    FRecords->SetDatabase(FDatabase);
    FRecords->SetTransaction(t);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(t);
    // A caller's transaction that is already running is joined as it stands.
    if (!t->InTransaction())
        t->StartTransaction();
    Refresh();
}

void TTreeRecordModule::Refresh()
{
    const bool reopen = FRecords->Active();
    FRecords->Close();
    FRecords->ParamByName(FColumns.Key).SetAsString(FCurrentKey);
    FRecords->Open();
    // Finding nothing is an error only when an open dataset is read again under a non-empty key. A
    // first opening may be empty, as it is for a new record; parent and indent then start as null
    // and 0.
    if (reopen && FRecords->Eof() && !FCurrentKey.isEmpty())
        throw Exception(QStringLiteral("No data found"));
    FOldParent = FRecords->Eof() ? QVariant() : FRecords->FieldByName(FColumns.Parent)->Value();
    FOldIndent = FRecords->Eof() ? 0 : FRecords->FieldByName(FColumns.Indent)->AsInteger();
}

void TTreeRecordModule::Save()
{
    TDataSet& ds = *FRecords;
    if (ds.State() != TDataSetState::dsInsert && ds.State() != TDataSetState::dsEdit)
        return;
    const bool inserting = ds.State() == TDataSetState::dsInsert;
    QString code = ds.FieldByName(FColumns.Key)->AsString();
    std::vector<Variant> typed;
    FKeyTakenAtPost = false;
    // Copied before any hook or tree routine can change a field, so a failed save can give back
    // exactly what was typed.
    for (int i = 0; i < ds.FieldCount(); ++i)
        typed.push_back(ds.Fields(i)->Value());
    try {
        RunInSavepoint(*FSQL, [&] {
            BeforePostWork(*FSQL, inserting);
            // Read again because BeforePostWork may have changed the key; the error messages and
            // FCurrentKey use this value.
            code = ds.FieldByName(FColumns.Key)->AsString();
            if (ds.State() == TDataSetState::dsInsert)
                ds.FieldByName(QStringLiteral("TRANSACTIONID"))
                    ->SetAsInteger(AddTransactionHistory(*FSQL, FHistoryKind,
                                                         GetCompanyData() ? GetCompanyData()->NativeBranchCodeID : 0,
                                                         FUserID));
            // Runs before the post, while FOldParent and FOldIndent still describe the stored row;
            // the resulting edit tells PlaceTreeRecord what to move once the row exists.
            const TTreeEdit edit = PrepareTreeRecord(*FSQL, ds, FColumns, FOldParent, FOldIndent);
            try {
                ds.Post();
            } catch (const EIBError& e) {
                FKeyTakenAtPost = e.HasGDSCode(IBErrorCodes::UniqueKeyViolation) || e.HasGDSCode(IBErrorCodes::NoDup);
                throw;
            }
            PlaceTreeRecord(*FSQL, FTree, FColumns, edit);
            AfterPostWork(*FSQL, inserting);
        });
    } catch (const EIBError& e) {
        // The kind puts its own state back first, then the dataset is restored, and only then is
        // the error translated and raised.
        SaveRolledBack();
        ResumeAfterFailedSave(inserting, typed);
        if (IsUniqueKeyError(e))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {code}));
        if (IsRowHeldError(e))
            throw Exception(FormatEditedByOtherMsg(FColumns.Table, code));
        throw;
    } catch (...) {
        SaveRolledBack();
        ResumeAfterFailedSave(inserting, typed);
        throw;
    }
    // Retaining keeps the transaction open after the commit, so the dataset can go on being used
    // without another Attach.
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->CommitRetaining();
    FCurrentKey = code;
    FOldParent = ds.FieldByName(FColumns.Parent)->Value();
    FOldIndent = ds.FieldByName(FColumns.Indent)->AsInteger();
}

void TTreeRecordModule::ResumeAfterFailedSave(bool inserting, const std::vector<Variant>& typed)
{
    // The record may have been posted before the tree update failed; the savepoint took the row
    // back, so the dataset shows the stored record again, in the clerk's edit with what was
    // typed, and saving again writes it.
    TDataSet& ds = *FRecords;
    // Still in insert or edit means the post never went through, so the typed values are still in
    // place.
    if (ds.State() == TDataSetState::dsInsert || ds.State() == TDataSetState::dsEdit)
        return;
    try {
        Refresh();
    } catch (const Exception&) {
        return; // the record has gone meanwhile: the caller reports the save's own error
    }
    if (inserting)
        ds.Insert();
    else if (ds.Eof())
        return;
    else
        ds.Edit();
    for (int i = 0; i < ds.FieldCount() && i < int(typed.size()); ++i)
        ds.Fields(i)->SetValue(typed[size_t(i)]);
}
