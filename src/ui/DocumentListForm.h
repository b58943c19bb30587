#pragma once
// What the lists of documents share (purchase orders and requisitions, invoices, payments,
// returns, claims): the buttons New, Edit, Delete and Refresh, the date range and the grid. A
// list names its columns and reads, shows and deletes its own rows; Delete asks first and
// removes the document whole, or refuses with the reason and changes nothing.

#include "ui/AnchestorForm.h"
#include "vcl/Dialogs.h"

#include <QtCore/QStringList>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class TIBDatabase;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QTimer;
class TDateEdit;
class TLanguageForm;

class TfrmPurchaseDocumentList : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmPurchaseDocumentList(QWidget* owner, const char* name, const char* caption);
    ~TfrmPurchaseDocumentList() override;

    QCheckBox* chkDate = nullptr;
    TDateEdit* edtFromDate = nullptr;
    TDateEdit* edtToDate = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Opens a document (-1 a new one) in its entry window; tests may replace it.
    std::function<void(int id)> OpenDocument;
    // From now on the documents open as the named page of the main window (with the clerk's
    // rights checked) instead of a window of their own; the list comes back.
    TfrmPurchaseDocumentList* OpenAsPage(const QString& pageName);

    void Requery();
    void btnDeleteClick();
    int CurrentID() const;
    // Another user's change marks the list stale: its caption alternates with
    // "[ Need to be Refreshed ! ]" until the list is read again (Refresh, or a filter changed).
    bool IsStale() const;
    QTimer* StaleTimer() const { return FStaleTimer; }

protected:
    QHBoxLayout* FilterRow = nullptr;
    std::vector<int> FAmountColumns;   // shown right-aligned
    TMsgDlgButtons FDeleteButtons = mbYes | mbNo; // of the question before a deletion
    void Finish(const std::vector<std::pair<const char*, const char*>>& titles, int stretchColumn);
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    virtual void ReadRows() = 0;
    virtual int RowCount() const = 0;
    virtual int RowID(int row) const = 0;
    virtual QStringList RowTexts(int row) const = 0;
    virtual QString RowNumber(int row) const = 0;
    virtual bool DeleteDocument(int id) = 0;
    // Raises when the clerk may not delete at all: nothing is asked then.
    virtual void CheckMayDelete() {}
    // The question asked before the row's document is deleted.
    virtual QString DeleteQuestion(int row) const;
    void FillGrid();
    void Reselect(int id);
    // After each reading of the list, on the row kept: the commands that follow the current row.
    virtual void RowsShown() {}
    // The date switch turned on shows this month in the date edits; turned off, the first and the
    // last date of the list's documents (the statement's one row of two dates; today for both
    // when there is none), so that the edits say what the list spans; either way the list is read
    // again.
    void ResetDatesWithDateFilter(TIBDatabase* database, const QString& rangeSelect);
    void ResetDateRange();
    // From now on the list is not read again when it is activated: the company's events call
    // MarkStale instead, and the next reading takes the mark away.
    void UseStaleMarker();
    void MarkStale();

private:
    TIBDatabase* FRangeDatabase = nullptr;
    QString FRangeSelect;
    QTimer* FStaleTimer = nullptr;
    QString FCurrentCaption; // the caption the stale mark alternates with
};
