#pragma once
// Fixed-asset types and fiscal fixed-asset types. Every fixed asset has a type (FASETTYP), and
// every type names the fiscal type (FAFISCAL) that fixes its depreciation under the tax law:
// the method, the estimated life in years and the rate, which is always computed from the two.
//
// Both modules serve three callers told apart by the mode: 0 one record (the entry windows, the
// import), 1 every record (the lists), 2 every record edited in a grid (the quick setup). In the
// quick setup the choice list of fiscal types begins with a row "<New Fiscal Asset>" (key -1),
// and the fiscal types are typed into an in-memory mirror (TdmFiscalFADummy) whose every row
// and field is written through to the real dataset at once, so that every check applies.

#include "rtl/Currency.h"
#include "core/MasterRecordDM.h"

#include <functional>
#include <memory>

class TIBQuery;
class TMemTable;
class TdmFiscalFADummy;

namespace FixedAssetMethods {
// The depreciation method codes shared by the fixed assets: 10 non depreciable, 11 straight
// line, 12 sum of year digits, 13 declining.
constexpr int NonDepreciable = 10;
constexpr int StraightLine = 11;
constexpr int SumOfYearDigit = 12;
constexpr int Declining = 13;
// The method's text (empty for another code) and back (-1 for another text; exact comparison).
QString MethodText(int code);
int MethodCode(const QString& text);
// The names a fiscal type may have (no sum of year digits) or an asset, in pick-list order.
QStringList FiscalMethodNames();
QStringList AssetMethodNames();
// The fiscal rate of a life in years: 100 / life by straight line, 200 / life declining, 0
// otherwise or for no life; to the nearest 0.0001.
Currency FiscalRate(int method, Currency lifeYears);
} // namespace FixedAssetMethods

class TdmFixAssetType : public TMasterRecordDM {
public:
    // mode 0 one type (-1 a new one), 1 every type, 2 the quick setup's grid.
    TdmFixAssetType(QObject* owner, int mode, int typeID, int userID, TIBTransaction* transaction,
                    TIBDatabase* database);
    ~TdmFixAssetType() override;

    void AttachDatabase() { OpenData(); }
    void OpenData() override;
    TIBDataSet* tblFAType() const { return DataSet(); }
    // The fiscal types to choose from (in mode 2 the "<New Fiscal Asset>" row first).
    TIBQuery* qryLookUp() const { return FLookUp.get(); }
    // The fiscal type chosen for the current type (method, life, rate), read-only.
    TIBQuery* qryFiscal() const { return FFiscal.get(); }
    void OpenFiscalType();
    void ReopenLookup();
    bool IsTypeUsed();
    // Deletes the current type after OnConfirmDel; refused while an asset has it.
    void DeleteType() { DeleteRecord(false); }
    void RefreshTypes() { RefreshKeepPosition(); }
    int Mode() const { return FMode; }
    // false: the module follows no database events (the import's modules).
    bool RunIBEvent = true;

    // The user picked "<New Fiscal Asset>" (mode 2): the change was abandoned.
    TDMNotifyEvent OnNewFisFA;
    TDMNotifyEvent OnFocusFAType, OnFocusFisFA;

protected:
    void DefineFields() override;
    void BuildListSelect(QStringList& select) override;
    bool OneRecordMode() const override { return FMode == 0; }
    bool InsertOnOpen() const override { return FMode == 0 && RecordID() < 0; }
    void CheckSaveRight() const override;
    void BeforeEditWork() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    void CheckDeleteRight() const override;
    QString ConfirmDelText() const override;
    QString DuplicateMessage() const override;
    bool RefreshOnEvent(const QString& eventName) const override;
    void EventReceived(const QString& eventName) override;
    bool ReopenAfterDelete() const override { return FMode != 0; }

private:
    int FMode;
    std::unique_ptr<TIBQuery> FLookUp, FFiscal;
};

class TdmFisFAType : public TMasterRecordDM {
public:
    // mode 0 one fiscal type (-1 or a number that is not there: a new one), 1 every one, 2 the
    // quick setup's grid with its mirror.
    TdmFisFAType(QObject* owner, int mode, int fisTypeID, int userID, HWND ownerHandle, int ownerMessage,
                 TIBTransaction* transaction, TIBDatabase* database);
    ~TdmFisFAType() override;

    void AttachDatabase() { OpenData(); }
    void OpenData() override;
    TIBDataSet* tblFisFAType() const { return DataSet(); }
    // The methods a fiscal type may have (mode 0).
    TMemTable* tblDeprMethod() const { return FMethods.get(); }
    TdmFiscalFADummy* Mirror() const { return FMirror.get(); }
    int Mode() const { return FMode; }
    // -1 none, 0 non depreciable, 1 straight line, 2 declining.
    int MethodIndex() const { return FMethodIndex; }
    void SetMethodIndex(int v) { FMethodIndex = v; }
    void RecalcRate();
    bool IsFisTypeUsed(int fisType);
    void DeleteType() { DeleteRecord(false); }
    // false: the module follows no database events (the import's modules).
    bool RunIBEvent = true;
    // Reloads what another user changed (the mirror too), unless a row is being typed: then
    // after its post.
    void RefreshTypes();
    void RefreshIfPending();

    std::function<void(QObject* sender, int methodIndex)> OnSetDepMethod;
    TDMNotifyEvent OnFocusFisType, OnFocusDepMethod, OnFocusEstLife, OnFocusRate;
    // false before, true after the mirror is reloaded.
    std::function<void(QObject* sender, bool enabled)> OnEnabledDummyFisFA;

protected:
    void DefineFields() override;
    void BuildListSelect(QStringList& select) override;
    bool OneRecordMode() const override { return FMode == 0; }
    bool InsertOnOpen() const override;
    void CheckSaveRight() const override;
    void BeforeEditWork() override;
    void SetNewRecordDefaults() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    void CheckDeleteRight() const override;
    QString ConfirmDelText() const override;
    QString DuplicateMessage() const override;
    bool RefreshOnEvent(const QString& eventName) const override;
    void EventRefresh() override;
    bool ReopenAfterDelete() const override { return FMode != 0; }

private:
    void AfterOpenWork();
    int FMode;
    int FMethodIndex = -1;
    bool FPending = false;
    bool FRecalculating = false;
    std::unique_ptr<TMemTable> FMethods;
    std::unique_ptr<TdmFiscalFADummy> FMirror;
};

// The quick setup's grid of fiscal types: one in-memory row per fiscal type, each typed column
// written through to the real row at once.
class TdmFiscalFADummy : public TAnchestorDataModule {
public:
    explicit TdmFiscalFADummy(QObject* owner);
    ~TdmFiscalFADummy() override;
    TMemTable* tblFiscalFADummy() const { return FDummy.get(); }
    // The real dataset the rows mirror.
    void Bind(TIBDataSet* real);
    // Deletes the real row (after its confirmation and usage check).
    TDMNotifyEvent OnDeleteDummy;
    // After a post: what another user changed meanwhile is read.
    TDMNotifyEvent OnRefreshDummy;

private:
    void Load();
    void Locate();
    void WriteThrough(TField* field);
    void RecalcRate();
    std::unique_ptr<TMemTable> FDummy;
    TIBDataSet* FReal = nullptr;
    bool FLoading = false;
};
