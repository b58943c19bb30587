/*
 * Holds an import's mapping, default values and editable source rows in memory tables and turns
 * their dataset events into callbacks for the driver. The callbacks are tested when an event
 * fires, so they may be set, swapped or cleared at any time after construction. Map rows are
 * reported 1-based and view rows 0-based.
 */
#include "importer/ImportDM.h"

#include "data/DB.h"

TdmImport::TdmImport(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FUserID(userID), FTransaction(transaction), FDatabase(database),
      FMap(std::make_unique<TMemTable>()), FLookUp(std::make_unique<TMemTable>()), FView(std::make_unique<TMemTable>())
{
    FMap->AddField<TStringField>(QStringLiteral("SourceName"), 500);
    TField* fieldName = FMap->AddField<TStringField>(QStringLiteral("FieldName"), 100);
    FLookUp->AddField<TStringField>(QStringLiteral("FieldName"), 60);
    TField* fieldValue = FLookUp->AddField<TStringField>(QStringLiteral("FieldValue"), 60);
    FLookUp->AddField<TIntegerField>(QStringLiteral("Value"));
    FLookUp->AddField<TStringField>(QStringLiteral("sValue"), 20);

    FMap->BeforeEdit = [this](TDataSet*) {
        if (OnMapBeforeEdit)
            OnMapBeforeEdit(this, CurrentMapRow());
    };
    FMap->BeforePost = [this](TDataSet*) {
        if (OnMapBeforePost)
            OnMapBeforePost(this, CurrentMapRow());
    };
    fieldName->OnChange = [this](TField*) {
        if (!FMapLocked && OnMapFieldNameChange)
            OnMapFieldNameChange(this);
    };
    fieldValue->OnChange = [this](TField*) {
        if (OnLookUpValueChange)
            OnLookUpValueChange(this);
    };
    FView->BeforeDelete = [this](TDataSet* ds) {
        if (OnViewDelete)
            OnViewDelete(ds->RecNo() - 1);
    };
    FView->BeforePost = [this](TDataSet* ds) {
        if (!OnViewPost)
            return;
        // RecordCount does not yet include the pending row: with 5 rows in the view, a new one is
        // reported as index 5, while an edit of the third is reported as 2.
        const bool inserting = ds->State() == TDataSetState::dsInsert;
        // A new row is added behind the last one, wherever the grid's cursor was.
        OnViewPost(inserting ? ds->RecordCount() : ds->RecNo() - 1, inserting);
    };
}

TdmImport::~TdmImport()
{
    // The events are cleared before Close so that closing the view cannot call back into the
    // driver.
    FView->BeforeDelete = nullptr;
    FView->BeforePost = nullptr;
    FView->Close();
}

int TdmImport::CurrentMapRow() const
{
    if (FMap->State() == TDataSetState::dsInsert)
        return FMap->RecordCount() + 1;
    return FMap->RecNo();
}

void TdmImport::LoadView(const QStringList& cells, int colCount, int rowCount)
{
    // The columns are built on the first load only; later loads reuse them, and columns beyond
    // that first count are not shown.
    if (FViewFieldCount == 0) {
        FView->Close();
        for (int c = 0; c < colCount; ++c)
            FView->AddField<TStringField>(QStringLiteral("Column%1").arg(c), 256);
        FViewFieldCount = colCount;
    }
    // The rows are loaded without the view's post events: they are the reader's own cells.
    auto post = std::move(FView->BeforePost);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    FView->BeforePost = nullptr;
    FView->Close();
    FView->Open();
    const int columns = qMin(colCount, FViewFieldCount);
    for (int r = 0; r < rowCount; ++r) {
        FView->Append();
        for (int c = 0; c < columns; ++c) {
            // The step is the source's full colCount, even if fewer columns are shown: with 4
            // columns, row 2 and column 1 give cell 9.
            const qsizetype at = qsizetype(r) * colCount + c;
            FView->Fields(c)->SetAsString(at < cells.size() ? cells.at(at).left(256) : QString());
        }
        FView->Post();
    }
    FView->BeforePost = std::move(post);
    FView->First();
}
