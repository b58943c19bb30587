#pragma once
// The opening-balance invoices of one vendor (TfrmVendorInv) or customer (TfrmCustomerInv) in
// a small modal window: a four-column grid (number, date, amount, terms) over a working copy
// of the person's invoice list. Rows are added with the down arrow, Enter in the last column
// or "New", removed with "Delete" (Ctrl+Del); OK writes the copy back into the person's list,
// Cancel leaves it as it was. Nothing is written to the database here: the person's module
// stores the invoices when the person is saved.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include <exception>
#include "rtl/Variant.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QTableWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TDataSet;
class TNvDrawGridRestriction;
class TOpeningBalance;
class TdmPerson;

// The grid: the open cell editor can be committed and closed by the window.
class TOBInvoiceGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // Hands the open editor's text to the window and closes it. True when one was open.
    bool CommitOpenEditor();
    bool Editing() const { return state() == QAbstractItemView::EditingState && FEditor; }
    // Set by the grid's delegate while one of its editors is open.
    void SetOpenEditor(QWidget* editor) { FEditor = editor; }
    // While CommitOpenEditor hands the text over, a refused value is kept here and raised once
    // the editor is closed (never shown while the editor is still being committed).
    bool Committing() const { return FCommitting; }
    void SetCommitError(std::exception_ptr error) { FCommitError = std::move(error); }

private:
    QPointer<QWidget> FEditor;
    bool FCommitting = false;
    std::exception_ptr FCommitError;
};

class TfrmVendorInv : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmVendorInv(QWidget* owner, TdmPerson* module);
    ~TfrmVendorInv() override;

    QLabel* lblOutstandingInv = nullptr;
    QLabel* lblWarnServices = nullptr;
    TOBInvoiceGrid* Grid1 = nullptr;
    QLabel* lblInvoiceTotal = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* actNew = nullptr;
    QAction* actDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void SetPersonID(int id);
    Currency ExchangeRate() const { return FExchangeRate; }
    void SetExchangeRate(Currency rate);
    bool IsBasicMode() const { return FBasicMode; }
    void SetIsBasicMode(bool value);

    // An empty name keeps the person word.
    void SetPersonName(const QString& name);
    // The working list becomes a copy of the list, which OK will overwrite.
    void SetOpeningBalance(TOpeningBalance* list, const Variant& defaultTerms, TDateTime defaultDate);
    // Term names and keys from the first row to the end.
    void LoadTerms(TDataSet* terms);

    TOpeningBalance& WorkingList() const { return *FList; }
    // The text a cell shows, and the text its editor starts with.
    QString CellText(int row, int column) const;
    QString EditText(int row, int column) const;
    const QStringList& TermNames() const { return FTermNames; }
    // A value typed into a cell (grid row from 0): the checks and the list's item.
    void SetCellText(int row, int column, const QString& text);
    QString TotalText() const;
    // A value refused while the grid committed an editor on its own (Tab, a click elsewhere):
    // the cursor goes back to the cell and the error is shown.
    void ShowCellError(int row, int column, const std::exception_ptr& error);

    // Row operations, as the keys and the popup run them.
    void FinishRow();
    void AppendRowBelow();
    void DropEmptyTrailingRow();
    // The focus left the grid: an empty trailing row is dropped, the cursor goes to the top.
    void LeaveGrid();
    void NewRow();
    void DeleteRow();
    void btnOKClick();

protected:
    TfrmVendorInv(QWidget* owner, TdmPerson* module, std::unique_ptr<TOpeningBalance> list);
    virtual QString GetPersonWord() const { return QStringLiteral("Vendor"); }
    virtual void CheckCanDelete(int liveIndex);
    virtual void CheckCanEdit(int liveIndex);
    virtual void ValidateList();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

    void RefreshGrid();
    int GridRowCount() const;
    void SetCurrent(int row, int column);
    void CheckItemUnused(int liveIndex, const QString& message);

    TdmPerson* FModule;
    std::unique_ptr<TOpeningBalance> FList;
    TOpeningBalance* FCallerList = nullptr;
    Variant FDefaultTerms;
    TDateTime FDefaultDate;
    QStringList FTermNames, FTermKeys;
    QString FPersonName;
    Currency FExchangeRate = Currency(1);
    bool FBasicMode = false;
    bool FRefreshing = false;
    std::unique_ptr<TNvDrawGridRestriction> FRestriction;
};

class TfrmCustomerInv : public TfrmVendorInv {
    Q_OBJECT
public:
    TfrmCustomerInv(QWidget* owner, TdmPerson* module);

protected:
    QString GetPersonWord() const override { return QStringLiteral("Customer"); }
    // Numbers already in use are left to the sales invoices' numbering when saving.
    void ValidateList() override {}
};
