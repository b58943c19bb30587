// What other clerks do while a vendor payment is open. The payment's own event only marks it: it
// is read again when the next change begins. A vendor, bank account or template another clerk
// deletes (or moves out of the payment's list) is let go of while the payment is being entered,
// so that its save does not meet a record that is gone; the window is told to read its lists.

#include "APChequeDM.h"

#include "core/UtilityEvents.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"

namespace {

const QString ChequeEvent = QStringLiteral("AP_CHEQUE");

} // namespace

QStringList TdmAPCheque::EventNames()
{
    return {ChequeEvent,
            QStringLiteral("DEPARTMENT"),
            QStringLiteral("GL_ACCOUNT"),
            QStringLiteral("PERSON_DATA"),
            QStringLiteral("PROJECTDATA"),
            QStringLiteral("TEMPLATE")};
}

void TdmAPCheque::ListenForEvents()
{
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, EventNames(), [this](const QString& name) { EventAlert(name); });
}

// The listener follows the payment shown by its own name as well; a new one has none yet.
void TdmAPCheque::RegisterChequeEvents()
{
    FChangedByOther = false;
    if (!FEvents)
        return;
    QStringList names;
    if (!FNew && FHeader.ChequeID > 0)
        names << ChequeEvent + QString::number(FHeader.ChequeID);
    ReplaceRecordEvents(FEvents, {ChequeEvent}, names, EventNames());
}

void TdmAPCheque::EventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    if (name == ChequeEvent || (name.startsWith(ChequeEvent) && name.size() > ChequeEvent.size())) {
        if (!FNew && FHeader.ChequeID > 0 && name == ChequeEvent + QString::number(FHeader.ChequeID))
            FChangedByOther = true;
        return;
    }
    if (!EventNames().contains(name))
        return;
    ClearGoneValues(name);
    if (OnLookupChanged)
        OnLookupChanged(name);
}

// Only a payment being entered lets go of a value, never one a save is writing.
void TdmAPCheque::ClearGoneValues(const QString& name)
{
    if ((!FNew && !FEditing) || FSavingNow)
        return;
    TGoneValues v(FDatabase, FTransaction);
    TAPChequeHeader& h = FHeader;
    if (name == QLatin1String("PERSON_DATA")) {
        // A vendor whose invoices or orders the payment carries stays: the save refuses it then.
        if (FAllocations.empty() && FOrders.empty() &&
            v.Gone(h.VendorID, "select 1 from PERSONDATA where ID = ? and PERSONTYPE = 1")) {
            h.VendorID = 0;
            h.VendorCurrencyID = 0;
            h.VendorRateType = 0;
            h.FiscalPayment = false;
        }
    } else if (name == QLatin1String("GL_ACCOUNT")) {
        if (v.Gone(h.BankAccount, "select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE = 7 and not exists "
                                  "(select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)"))
            SetPaymentBank(h, QString(), 0, 0);
    } else if (name == QLatin1String("TEMPLATE")) {
        if (v.Gone(h.TemplateID, "select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 10")) {
            FDefaultTemplate = FPoster.GetDefaultTemplateID(v.Statement());
            v.Statement().Close();
            h.TemplateID = FDefaultTemplate;
        }
    }
}
