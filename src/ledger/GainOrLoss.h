#pragma once
// The realised exchange gain or loss of the documents of the month after a period end rests
// on the balances of the closed month: once the period end has revalued them, those documents
// are saved again through their own document modules, which post their journals anew with the
// rates the revaluation wrote. The classes find the documents; the saving is done by the
// document subsystems, which hand their re-save routines to GainOrLossServices().

#include "posting/GLAccntUpdateUnit.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>

class QProgressBar;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// Re-saves one document (by its key) in the given transaction, without database-event notices,
// keeping its number; the routine's error stops the period end.
using TRepostDocument = std::function<void(TIBDatabase* database, TIBTransaction* transaction, int userID, int id)>;

struct TGainOrLossServices {
    TRepostDocument RepostVendorPayment;     // APCHEQ by CHEQUEID
    TRepostDocument RepostCustomerReceipt;   // ARPMT by PAYMENTID
    TRepostDocument RepostPurchaseInvoice;   // APINV by APINVOICEID
    TRepostDocument RepostSalesInvoice;      // ARINV by ARINVOICEID, journal only
};
TGainOrLossServices& GainOrLossServices();

class TGainOrLoss : public TPostGL {
public:
    QString GetKeyField() const override { return QStringLiteral("JVID"); }
    QString GetTableName() const override { return QStringLiteral("JV"); }
    int GetTemplateType() const override { return -1; }

    // The first and last day of the calendar month after the month of date.
    static void NextMonth(TDateTime date, TDateTime& first, TDateTime& last);

protected:
    // Re-saves the keys of the query's first column in order through the routine.
    void RepostAll(TIBSQL& query, const TRepostDocument& repost, const QString& what, TIBDatabase* database,
                   TIBTransaction* transaction, QProgressBar* bar, int userID);
};

class TPaymentGorL : public TGainOrLoss {
public:
    void RepostVendorPayments(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar, TDateTime date,
                              int userID, int homeCurrencyID, TIBSQL& query);
    void RepostCustomerReceipts(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar, TDateTime date,
                                int userID, int homeCurrencyID, TIBSQL& query);
};

class TDPGainOrLoss : public TGainOrLoss {
public:
    void RepostPurchaseInvoicesWithDP(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                      TDateTime date, int userID, int homeCurrencyID, TIBSQL& query);
    void RepostSalesInvoicesWithDP(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                   TDateTime date, int userID, int homeCurrencyID, TIBSQL& query);
};
