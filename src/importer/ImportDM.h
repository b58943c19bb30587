#pragma once
// The three editable tables of one import: the mapping of source columns to target fields
// (RxMemoryMap, one row a source column), the default values of the fields that may take one
// value for every row (RxMemoryLookUp), and the source rows as the user may correct them
// (RxMemView, one text column a source column). The driver fills them and follows their events;
// the wizard shows them in its grids.

#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;

class TdmImport : public TAnchestorDataModule {
public:
    TdmImport(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmImport() override;

    // Builds the view's columns once ("Column0", "Column1", ...) and fills it with the cells,
    // row after row; the first row is current afterwards.
    void LoadView(const QStringList& cells, int colCount, int rowCount);
    // While locked, a changed FieldName of the map raises no OnMapFieldNameChange.
    void SetMapLocked(bool locked) { FMapLocked = locked; }
    bool MapLocked() const { return FMapLocked; }

    TMemTable& RxMemoryMap() { return *FMap; }
    TMemTable& RxMemoryLookUp() { return *FLookUp; }
    TMemTable& RxMemView() { return *FView; }
    int ViewFieldCount() const { return FViewFieldCount; }
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }

    // The map row number (1-based, the source column) of the row about to be edited or posted.
    std::function<void(TdmImport*, int row)> OnMapBeforeEdit;
    std::function<void(TdmImport*, int row)> OnMapBeforePost;
    std::function<void(TdmImport*)> OnMapFieldNameChange;
    std::function<void(TdmImport*)> OnLookUpValueChange;
    // The view's 0-based row about to be deleted, posted (inserting: appended as a new row).
    std::function<void(int row)> OnViewDelete;
    std::function<void(int row, bool inserting)> OnViewPost;

private:
    int CurrentMapRow() const;

    int FUserID;
    TIBTransaction* FTransaction;
    TIBDatabase* FDatabase;
    std::unique_ptr<TMemTable> FMap, FLookUp, FView;
    int FViewFieldCount = 0;
    bool FMapLocked = false;
};
