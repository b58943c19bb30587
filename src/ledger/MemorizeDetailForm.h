#pragma once
// The dialogs of memorized transactions on the entry forms: "Memorize Detail", which stores a
// saved document under a number and a description, and the choice of memorized transactions
// to copy into a document.

#include "ui/AnchestorForm.h"
#include "ui/ChooseForm.h"

#include <QtCore/QStringList>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TIBDatabase;
class TIBSQL;

class TfrmMemorizeDetail : public TAnchestorForm {
    Q_OBJECT
public:
    // The document of the transaction ID with its type code, memorized for the user.
    TfrmMemorizeDetail(QWidget* owner, TIBDatabase* database, int transactionID, int typeCode, int userID);

    QLineEdit* edtMemorizeNo = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Stores the memorized transaction in a transaction of its own, committed at once; on an
    // error nothing is stored and the error goes on (the dialog stays open).
    void SaveMemorize();
    int MemorizedID() const { return FMemorizedID; }
    // Stores a document of another kind (an order, a requisition ...) under the number and the
    // description on the statement given and returns its ID; unset, the dialog keeps the
    // journal voucher of the transaction.
    std::function<int(TIBSQL& q, const QString& number, const QString& description, bool administrator)>
        MemorizeDocument;

private:
    TIBDatabase* FDatabase;
    int FTransactionID;
    int FTypeCode;
    int FUserID;
    int FMemorizedID = 0;
};

// The entries the clerk ticks in the list shown modally over owner; none when he cancels.
QStringList ChooseFromList(QWidget* owner, const QString& title, const QList<QStringList>& rows);

// The memorized transactions of a type that the user may pick: all of them for an
// administrator, those assigned to him for any other user.
QList<QStringList> MemorizedTransactionsForUser(TIBDatabase* database, int typeCode, int userID);

// Runs work on a statement in a read-committed transaction of its own on the database:
// committed when the work returns, rolled back when it raises.
void RunInOwnTransaction(TIBDatabase* database, const std::function<void(TIBSQL&)>& work);
