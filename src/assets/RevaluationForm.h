#pragma once
// "Revaluation Fixed Asset": the revaluation of one asset entered in a modal window over its
// module: the date, the book value it starts from, the new value, the gain or loss account, the
// remaining life in years and months, the method, the salvage value and the rate computed from
// them. OK saves (the window stays open on the field at fault when the save is refused) and
// tells the asset's window; Cancel saves nothing.

#include "ui/AnchestorForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TIBDatabase;
class TIBTransaction;
class TdmRevaluation;
struct TDLLData;

class TfrmRevaluation : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmRevaluation(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int assetID, int revaluationID,
                    int userID);
    ~TfrmRevaluation() override;

    // The window told, with the message, once the revaluation was saved.
    void SetCaller(std::uintptr_t window, unsigned message);
    TdmRevaluation* Module() const { return FModule.get(); }
    // OK: the life typed taken over, the revaluation saved, the window closed.
    void Save();

    TDBDateEdit* edtAcqDate = nullptr;
    QLabel* LblLastJurDat = nullptr;
    TDBEdit* edtLastDate = nullptr;
    TDBEdit* edtBookValue = nullptr;
    TDBEdit* edtAmount = nullptr;
    TDBLookupComboBox* dblcbAssetAccount = nullptr;
    QLineEdit* edtEstLife = nullptr;
    QSpinBox* edtEstLifeM = nullptr;
    TDBLookupComboBox* cboDeprMethod = nullptr;
    TDBEdit* dbedtSalvageValue = nullptr;
    TDBEdit* dbedtAccRate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindModule();
    void LifeTyped();
    void TakeLife();

    std::unique_ptr<TdmRevaluation> FModule;
    std::unique_ptr<TDataSource> FRevaluationSource, FAccountSource, FMethodSource;
    std::uintptr_t FCallerWindow = 0;
    unsigned FCallerMessage = 0;
    bool FLifeModified = false;
    bool FFilling = false;
};

// Shows the revaluation window of the asset modally and frees it.
void ShowRevaluation(TIBDatabase* database, TIBTransaction* transaction, int assetID, int revaluationID, int userID,
                     std::uintptr_t window, unsigned message);

// Command 140 shows the revaluation window; any other command does nothing and gives -1.
int ExecuteRevaluationModule(int command, const TDLLData& data);
