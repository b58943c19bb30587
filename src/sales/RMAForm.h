#pragma once
// The RMA Action window: the service department picks a claim, says what was done with it
// (Canceled, Repaired, Replaced), who did it and the components and services used; for a
// replacement it names the replacement item, its serial number and the stock and scrap
// warehouses. The rules and the stock the action moves live in the action module; the window
// shows it, hands what is typed to it (a refused value is shown with its message and the field
// shows the action's own value again), offers the item searches and prints the action.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QSet>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmRMA;

class TfrmRMAAction : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    enum Column { ColItem, ColDescription, ColQuantity, ColUnit, ColCount };

    TfrmRMAAction(QWidget* owner, TIBDatabase* database, int userID, int actionActivityID);
    ~TfrmRMAAction() override;

    TdmRMA& Module() { return *FModule; }

    QComboBox* cboTemplate = nullptr;
    QLineEdit* edtActivityNo = nullptr;
    TDateEdit* edtRMADate = nullptr;
    QComboBox* cboRMANo = nullptr;
    QLineEdit* edtTechnician = nullptr;
    QLineEdit* edtClaimItemNo = nullptr;
    QLineEdit* edtClaimItemDescription = nullptr;
    QLineEdit* edtClaimSN = nullptr;
    QComboBox* cbActionType = nullptr;
    QGroupBox* grpReplace = nullptr;
    QLineEdit* edtItemNo = nullptr;
    QToolButton* btnReplace_Item = nullptr;
    QLineEdit* edtReplaceDescription = nullptr;
    QLineEdit* edtSN = nullptr;
    QComboBox* cbReplaceStokWH = nullptr;
    QComboBox* cbReplaceScrapWH = nullptr;
    QTableWidget* NvDBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* popNew = nullptr;
    QAction* popDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    bool Save();
    void SearchComponentItem(const QString& typed = QString());
    void SearchReplacementItem();
    void UpdateReplaceControls();
    void ApplyTemplateLayout();
    void Print(bool preview);
    static void SetPrintHook(std::function<void(int templateID, int actionActivityID, bool preview)> hook);

protected:
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The fields and the line being typed are handed over first: a refusal keeps the window open.
    bool CommitOpenEditor() override { return TakeFields() && CommitGrid(); }
    // An action being changed once it names its claim.
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return SaveAsEntryAction([this] { return Save(); }); }

private:
    void ShowAction();
    void ShowLines();
    void FillLookups();
    void CellChanged(int row, int column);
    bool TakeFields();
    bool TakeField(QWidget* field);
    bool CommitGrid();
    void NewLine();
    void DeleteLine();
    void UpdateLineCaption();
    Currency ParseQuantity(const QString& text) const;
    QString Quantity(Currency v) const;

    TIBDatabase* FDatabase;
    std::unique_ptr<TdmRMA> FModule;
    QString FNewItemBuffer;
    QSet<QWidget*> FDirty;
    bool FTaking = false;
    int FRefusals = 0;
};
