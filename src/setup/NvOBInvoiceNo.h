#pragma once
// Numbers of the opening-balance documents of one window: each new document gets the next
// number of its series that neither a stored document nor an unsaved document of the same
// window already carries. A number proposed twice without being used stays the same; once
// used (MarkUsed) it is the base the next proposal moves on from.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TActivityNumber;
class TIBDatabase;
class TIBTransaction;

class TCurrentInvoiceNo {
public:
    using TNumberingFactory = std::function<std::unique_ptr<TActivityNumber>()>;
    // The series: a factory of TActivityNumber_CustomerOB, _VendorOB or _ItemOB.
    explicit TCurrentInvoiceNo(TNumberingFactory numbering);
    ~TCurrentInvoiceNo();

    // The proposed number; the transaction is required.
    QString GetNextNumber(TIBDatabase* database, TIBTransaction* transaction);
    // The current number is taken: it becomes the base. False (nothing changes) for another.
    bool MarkUsed(const QString& number);
    // Stores the base, incremented, as the series' next number (nothing for an empty base).
    void SaveNextNumber(TIBDatabase* database, TIBTransaction* transaction);
    void SetBaseNumber(const QString& number) { FBaseNumber = number; }
    const QString& GetBaseNumber() const { return FBaseNumber; }
    bool GetAdvance() const { return FAdvance; }
    void TakeCurrentAsBase() { FBaseNumber = FCurrentNumber; }
    void SetAdvance() { FAdvance = true; }
    // Base number and advance flag of another numberer (a copied opening balance).
    void Assign(const TCurrentInvoiceNo& other);
    const QStringList& HandedOut() const { return FHandedOut; }

private:
    TNumberingFactory FNumbering;
    QString FCurrentNumber;
    QString FBaseNumber;
    bool FAdvance = false;
    QStringList FHandedOut;
};
