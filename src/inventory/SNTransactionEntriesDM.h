#pragma once
// The list of serial-number entry documents of a date range, with the number and date of the
// transaction each one completes; it follows other users' changes through the database event
// "SERIALNUMBERENTRY" and deletes a document (only the document: the serial numbers it put into
// its transaction stay there) in a transaction of its own, committed at once.

#include "core/DocumentSession.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBEvents;

class TdmTransactionSNEntries : public TDocumentSession {
public:
    struct Row {
        int EntryID = 0;
        TDateTime EntryDate;
        int TransactionType = 0;
        int TransactionID = 0;
        QString EntryNo;
        QString PersonCharge;
        QString TxNo;
        bool HasTxDate = false;
        TDateTime TxDate;
        QString TxTypeName;
    };

    TdmTransactionSNEntries(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction = nullptr);
    ~TdmTransactionSNEntries() override;

    void ConnectDatabase();
    // Reads the list again, keeping the current document when it is still listed.
    void RefreshEntries();
    void FilterByDate();
    void ShowAllDates();
    // Deletes the current document (nothing when there is none).
    void DeleteEntry();

    const std::vector<Row>& Rows() const { return FRows; }
    int Current() const { return FCurrent; }
    void SetCurrent(int row);

    TDateTime EntryFromDate;
    TDateTime EntryToDate;
    // Told after every refresh.
    std::function<void()> OnRefreshed;

private:
    TIBEvents* FEvents = nullptr;
    bool FByDate = true;
    std::vector<Row> FRows;
    int FCurrent = -1;
};
