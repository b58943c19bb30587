#pragma once
// The lists of purchase orders and of purchase requisitions: the documents of a date range (or
// all), each with its status. New and Edit (or Enter, or a double click) open the entry window;
// Delete asks first and removes the document whole, or refuses with the reason and changes
// nothing (an order a receipt, an invoice, a return or a down payment uses; a requisition an
// order was drawn from).

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmPurchaseOrders;
class TdmRequisitions;

// What the two lists share: the buttons, the date range and the grid.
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

    void Requery();
    void btnDeleteClick();
    int CurrentID() const;

protected:
    void Finish(const std::vector<std::pair<const char*, const char*>>& titles, int stretchColumn);
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    virtual void ReadRows() = 0;
    virtual int RowCount() const = 0;
    virtual int RowID(int row) const = 0;
    virtual QStringList RowTexts(int row) const = 0;
    virtual QString RowNumber(int row) const = 0;
    virtual bool DeleteDocument(int id) = 0;
    void FillGrid();
    void Reselect(int id);
};

class TfrmPurchaseOrders : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmPurchaseOrders(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmPurchaseOrders() override;

    enum Column { ColNumber, ColDate, ColVendor, ColDescription, ColAmount, ColStatus, ColCount };
    TdmPurchaseOrders& Module() { return *FModule; }
    // The invoices and receipts made from the selected order.
    QPushButton* btnProceeded = nullptr;

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmPurchaseOrders> FModule;
};

class TfrmRequisitions : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmRequisitions(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmRequisitions() override;

    enum Column { ColNumber, ColDate, ColDescription, ColStatus, ColCount };
    TdmRequisitions& Module() { return *FModule; }

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmRequisitions> FModule;
};
