#pragma once
// "Transactions Serial Number Entries": the serial-number entry documents of a date range (or
// all), in number order, with the kind, number and date of the transaction each one completes.
// New and Edit (Enter, a double click) open the document window through its page; Delete (or
// Ctrl+Del) asks first and takes away only the document, the numbers it entered stay with their
// transaction. The list follows other clerks' changes through the database's event.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TLanguageForm;
class TdmTransactionSNEntries;

class TfrmTransactionSNEntries : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmTransactionSNEntries(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmTransactionSNEntries() override;

    enum Column { ColEntryNo, ColEntryDate, ColPreparedBy, ColTxType, ColTxNo, ColTxDate, ColCount };

    QCheckBox* cbFilterDate = nullptr;
    QLineEdit* edtStartDate = nullptr;
    QLineEdit* edtEndDate = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    // Previews the serial-number entry list with the dates the window filters by.
    QPushButton* btnPrint = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    TdmTransactionSNEntries& Module() { return *FModule; }
    // Opens a document (-1 a new one); the page registry by default, tests may replace it.
    std::function<void(int entryID)> OpenEntry;

    // The filter as the controls hold it, and the list read again.
    void Requery();
    void btnDeleteClick();
    int CurrentEntryID() const;
    // Goes to the first document whose number begins with the text; false when there is none.
    bool FindEntryNo(const QString& text);

protected:
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void FillGrid();
    std::unique_ptr<TdmTransactionSNEntries> FModule;
    QString FTakenFrom, FTakenTo;
    bool FFilling = false;
};

// Registers the list under its form class name, for the page that opens it.
void RegisterSerialNumberListForm();
