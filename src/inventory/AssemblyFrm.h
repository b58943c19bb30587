#pragma once
// The grouping window: one item of type 3 that stands for a fixed set of member items, with its
// number, description, five selling prices, sales accounts, tax codes and flags, its member
// lines (item, quantity, unit) and the sales commissions that apply to it. The data, the checks
// and the saving belong to the grouping data module; the window adds the searches behind the
// cells, the account lists with "<New GL Account>", the price levels, previous and next, and the
// printout.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TdmAssembly;
struct TParamData;

class TfrmAssembly : public TfrmActivity {
    Q_OBJECT
public:
    // groupNo "-1": a new grouping.
    TfrmAssembly(QWidget* owner, int userID, const QString& groupNo, TIBDatabase* database);
    ~TfrmAssembly() override;

    TdmAssembly& Module() { return *FModule; }

    QLineEdit* editGroupNo = nullptr;
    QPlainTextEdit* editDescription = nullptr;
    QLineEdit* editUnitPrice = nullptr;
    QPushButton* btnUnitPrice = nullptr;
    QCheckBox* cbAutoCalc = nullptr;
    QLineEdit* editSales = nullptr;
    QComboBox* cboSales = nullptr;
    QLineEdit* editSalesRet = nullptr;
    QComboBox* cboSalesRet = nullptr;
    QLineEdit* edtSlsDiscount = nullptr;
    QComboBox* cboSlsDiscount = nullptr;
    QCheckBox* checkSuspended = nullptr;
    QCheckBox* cboPrint = nullptr;
    QLineEdit* editTaxCode = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* NvDBGrid1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* NewItem1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NewCommission1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Refresh1 = nullptr;

    enum Column { ColItemNo, ColDescription, ColQuantity, ColUnit, ColCount };
    enum ComColumn { ColCode, ColComDescription, ComColCount };
    static inline const QString NewAccountEntry = QStringLiteral("<new>");

    bool Save();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // The item search for the current member line.
    void SearchItem();
    // The commission search for the current commission line.
    void SearchCommission();
    void NewItem();
    void NewCommission();
    void PriceLevels();
    void PrintGrouping(bool preview);
    // The "Unit" column shows only where the company keeps several units.
    void SetMultiUnit(bool multiUnit, bool keepFocus);

    // Opens a page (a card asked for from here); the page registry by default, tests may
    // replace it.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;
    // The commission search on a code; true with the chosen code. The dialog by default.
    std::function<bool(QString& code)> ChooseCommission;

protected:
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void DoSaveClose() override;
    void DoSaveNew() override;
    void DoNext() override;
    void DoPrevious() override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BindModule();
    bool BeginChange();
    void ShowGroup();
    void ShowMembers();
    void ShowCommissions();
    void FillAccounts();
    void TakeHeader();
    void AccountChosen(QComboBox* box, QLineEdit* edit, const QString& field);
    void MemberChanged(int row, int column);
    // What each column of the member lines hands its cell to.
    TCellFields MemberCellFields();
    void CommissionChanged(int row, int column);
    void UpdateCounter();
    void Navigate(const std::function<void()>& step);
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmAssembly> FModule;
    TIBDatabase* FDatabase = nullptr;
    // The 30-character replies of the cards opened from here: an item, an account.
    QString FItemBuffer;
    QString FAccountBuffer;
    QString FAccountField;
};
