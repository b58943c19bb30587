#pragma once
// The lists of customers and vendors: the person module in list mode with today's balances,
// filtered by status, currency and (customers) customer type, sorted by a column title, searched
// by number or name, and the tax counterpart file of the persons shown.

#include "ui/MasterRecordList.h"

#include <functional>

class QComboBox;
class TdmPerson;

class TfrmPersonList : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmPersonList(QWidget* owner, bool customers, TIBDatabase* database, int userID);

    TdmPerson* dmPerson() const;
    bool IsCustomer() const { return FCustomers; }

    // Status: "Active", "Suspended", "All"; currency and customer type: "All" then the rows.
    QComboBox* cboStatus = nullptr;
    QComboBox* cboCurrency = nullptr;
    QComboBox* cboCustomerType = nullptr;
    QToolButton* btnExportTax = nullptr;
    // Below the sort menu: mails the partner (only with an address) and opens the partner's
    // account history.
    QAction* popEmail = nullptr;
    QAction* History1 = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnDeleteClick() override;
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;
    // The chosen filters to the module, which reads the list again.
    void ApplyFilter();
    // Asks for the file and writes the counterparts of the persons listed.
    void btnExportTaxClick();
    // The vendor list prints "Vendor List" with today's balances, the list's status and currency
    // and its order.
    void btnPrintClick() override;
    void popEmailClick();
    void History1Click();

    // The file the export writes; empty gives up. By default a save dialog; tests replace it.
    std::function<QString()> AskExportFile;

private:
    void UpdateEmailItem();
    void FillLookup(QComboBox* box, const QString& select);
    bool FCustomers;
};
