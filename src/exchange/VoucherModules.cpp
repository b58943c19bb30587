/*
 * Turns an imported journal voucher, other payment or other deposit into a voucher of the ledger,
 * deletes one again, and reads a stored one back into a result document. The three kinds share one
 * base class and differ in their object class, name and voucher kind. An insert creates the
 * voucher data module, fills its header, then its lines, then rate and total, and saves; the
 * header and line datasets of that one module are the state all steps work on. The document's key
 * property carries the voucher ID from the insert to the reading back. A deletion works through
 * the voucher list module instead.
 */
#include "exchange/VoucherModules.h"
#include "exchange/ExchangeText.h"

#include "core/UtilityQuery.h"
#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjPersonData.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

namespace {

TField* JvField(TDataSet& data, const char* name) { return data.FieldByName(QString::fromLatin1(name)); }


// The person type a subsidiary reference names (-1 when it names none).
int JvPersonTypeOf(TNvLookupProperty& subsidiary)
{
    // A reference without a person object, or a person whose type is null, gives -1, which
    // InsertLine treats like every type other than 0.
    auto* person = dynamic_cast<TNvObjPersonData*>(subsidiary.GetLookupObject());
    return person && !person->PersonType.IsNull() ? int(person->PersonType.GetSmallint()) : -1;
}

} // namespace

TNvCustomJVModule::~TNvCustomJVModule() = default;

// Creates the voucher data module for the ID in the document's key property, so the key must be
// set before the call; InsertRecord sets it to -1 for that reason. No voucher is opened here:
// InsertRecord and CompleteResult do that themselves.
void TNvCustomJVModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FVoucher = std::make_unique<TdmJV>(nullptr, VoucherKind(), Context().UserID, Document().KeyProperty().GetValue().toInt(),
                                       Context().Transaction, Context().Database);
    FVoucher->IsRegisterEvent = false;
    // A payment's or deposit's number is the sender's, whatever its bank account's numbering
    // would give it here.
    FVoucher->NumberByBankAccount = false;
    FVoucher->AttachDatabase();
}

void TNvCustomJVModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjCustomJV&>(Document());
    // Vouchers of a period end are made by the period end of the file they belong to.
    if (HasValue(doc.Source) && doc.Source.GetText().trimmed().compare(QLatin1String("PE"), Qt::CaseInsensitive) == 0)
        throw EDataModuleException(Format(ExchangeText::STR_CANNOT_INSERT.Text(), {ExchangeText::STR_PERIOD_END.Text()}));
    // The key goes in before RetrieveRecord, which hands it to the data module's constructor; -1
    // stands for a voucher that has no ID yet.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmJV& jv = *FVoucher;
    jv.OpenVoucher(-1);
    // Stays off while header and lines are filled, so that amounts are stored as sent; InsertLine
    // switches it on only around the one amount the module has to convert.
    jv.UpdateChange = false;
    if (jv.tblJV.State() != TDataSetState::dsInsert)
        jv.tblJV.Insert();
    try {
        TDataSet& h = jv.tblJV;
        // The number is the sender's; the save checks it against this file's vouchers.
        if (HasValue(doc.InvoiceNo))
            jv.SetVoucherNo(doc.InvoiceNo.GetText().trimmed());
        AssignField(JvField(h, "TRANSDATE"), doc.InvoiceDate);
        AssignField(JvField(h, "TRANSDESCRIPTION"), doc.TransDescription);
        if (HasValue(doc.Source))
            JvField(h, "SOURCE")->SetAsString(doc.Source.GetText().trimmed().toUpper());
        JvField(h, "TRANSTYPE")->SetAsString(doc.GetTransType().GetText());
        // An account sent empty clears the field, while one not sent at all leaves the field as
        // the data module set it.
        if (TNvAssignField::IsPresent(doc.GLAccountID)) {
            const QString bank = TNvAssignField::KeyText(doc.GLAccountID);
            if (bank.isEmpty())
                JvField(h, "GLACCOUNT")->Clear();
            else
                JvField(h, "GLACCOUNT")->SetAsString(bank);
        }
        AssignField(JvField(h, "JVAMOUNT"), doc.JVAmount);
        AssignField(JvField(h, "CHEQUENO"), doc.ChequeNo);
        AssignField(JvField(h, "PAYEE"), doc.Payee);
        // Written even when the sender gives none, as null. DeleteRecord later looks the voucher
        // up by transaction ID.
        JvField(h, "IMPORTEDTRANSACTIONID")->SetValue(doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue());
        const int branch = DocumentBranchID();
        if (branch > 0)
            JvField(h, "BRANCHCODEID")->SetAsInteger(branch);

        // The object list counts from 1, so the test for the first line below is i == 1.
        for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i) {
            auto* line = dynamic_cast<TNvObjJVDet*>(doc.Details.ObjectList.GetItem(i));
            if (!line)
                continue;
            // Only lines in the insert state are entered; others add nothing to the voucher,
            // though the first item still gives its rate below.
            if (line->GetState() == TNvCustomObjectTable::stInsert)
                InsertLine(*line);
            // The first line's rate is a fallback for a document without a header rate. With 15000
            // on the first line and 15500 in the header, SetRate is called with 15000 here and
            // with 15500 after the loop, so the header has the last word.
            if (i == 1 && HasValue(line->Rate))
                jv.SetRate(line->Rate.GetCurrency());
        }
        // The header's rate is the bank's: lines in the bank's currency take it.
        if (HasValue(doc.Rate))
            jv.SetRate(doc.Rate.GetCurrency());
        // Replaces the -1 with the voucher's own ID, by which CompleteResult opens it again.
        doc.KeyProperty().SetValue(Variant(jv.JVID()));
        // Cheque number and payee are assigned a second time, after lines and rates are in, so the
        // sender's values are the ones that stand at the save.
        if (VoucherKind() != 1) {
            AssignField(JvField(h, "CHEQUENO"), doc.ChequeNo);
            AssignField(JvField(h, "PAYEE"), doc.Payee);
            // The amount of a payment or deposit is the bank line's: the sender's, which the
            // save checks against the lines.
            const Currency amount = HasValue(doc.JVAmount) ? doc.JVAmount.GetCurrency() : jv.TotalPrime();
            // The same amount goes to both calls. A sent amount of 500 is used even if the lines
            // add up to 480, leaving the difference to the save's check; with no amount sent, the
            // lines' own total of 480 is used.
            jv.AdjustTotal(amount);
            jv.SetTypedAmount(amount);
        }
        jv.SaveData(false);
    } catch (...) {
        // Nothing of a refused voucher stays: its lines and its header as far as they were stored.
        try {
            // Pending edits are cancelled before the deletes, lines ahead of their header. A
            // failure during this cleanup is swallowed, so that the caller gets the exception that
            // refused the voucher and not a later one.
            for (TDataSet* ds : {static_cast<TDataSet*>(&jv.tblJVDet), static_cast<TDataSet*>(&jv.tblJV)})
                if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert)
                    ds->Cancel();
            ExecSQLValues(SQL(), QStringLiteral("delete from JVDET where JVID = ?"), {jv.JVID()});
            ExecSQLValues(SQL(), QStringLiteral("delete from JV where JVID = ?"), {jv.JVID()});
        } catch (...) {
        }
        throw;
    }
}

// Appends one line to the open voucher and posts it. An exception before the post leaves the
// dataset in insert state, which InsertRecord's handler cancels.
void TNvCustomJVModule::InsertLine(TNvObjJVDet& line)
{
    TdmJV& jv = *FVoucher;
    TDataSet& d = jv.tblJVDet;
    d.Append();
    AssignField(JvField(d, "SEQ"), line.Seq);
    if (TNvAssignField::IsPresent(line.GLAccountID))
        JvField(d, "GLACCOUNT")->SetAsString(TNvAssignField::KeyText(line.GLAccountID));
    // The rate has to be in the line before the base amount, because the module works out the
    // prime amount from both.
    AssignField(JvField(d, "RATE"), line.Rate);
    // A prime amount of zero counts as not sent. A line with base 1500000 and prime 100 keeps both
    // figures; the same line with prime 0 has its prime amount worked out by the module.
    if (HasValue(line.PrimeAmount) && line.PrimeAmount.GetCurrency() != Currency()) {
        // Both amounts as sent.
        AssignField(JvField(d, "GLAMOUNT"), line.GLAmount);
        AssignField(JvField(d, "PRIMEAMOUNT"), line.PrimeAmount);
    } else {
        // The prime amount is the module's, from the base amount and the line's rate.
        jv.UpdateChange = true;
        AssignField(JvField(d, "GLAMOUNT"), line.GLAmount);
        jv.UpdateChange = false;
    }
    // A person of type 0 is looked up as a customer, together with the line's currency name, or an
    // empty text when there is none. Every other type, and a reference without a type, is assigned
    // directly. An empty key leaves the field alone.
    if (TNvAssignField::IsPresent(line.Subsidiary) && !TNvAssignField::KeyText(line.Subsidiary).isEmpty()) {
        if (JvPersonTypeOf(line.Subsidiary) == 0)
            AssignCustomerField(JvField(d, "SUBSIDIARY"), line.Subsidiary, line.CurrencyName.IsNull() ? QString() : line.CurrencyName.GetText());
        else
            AssignField(JvField(d, "SUBSIDIARY"), line.Subsidiary);
    }
    AssignField(JvField(d, "DESCRIPTION"), line.Description);
    AssignDepartmentField(JvField(d, "DEPTID"), line.DeptID);
    AssignProjectField(JvField(d, "PROJECTID"), line.ProjectID);
    d.Post();
}

// Reads the rate of the voucher's line with SEQ 0, taking a null rate as 1. It queries the stored
// lines, so the voucher must be open for its ID to be right.
Currency TNvCustomJVModule::GetMasterLineRate()
{
    return SelectCurrency(FVoucher->sqlMisc, QStringLiteral("select coalesce(j.RATE, 1) from JVDET j where j.JVID = ? and j.SEQ = 0"),
                          {FVoucher->JVID()});
}

void TNvCustomJVModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjCustomJV&>(Document());
    // The voucher imported from the sender's transaction (or made here under it); none is
    // refused with "Data not found".
    const int jvid = FindIDByTransactionID();
    TdmJVs list(nullptr, Context().Transaction, VoucherKind(), Context().UserID, Context().Database);
    list.IsRegisterEvent = false;
    list.SetCondition(QStringLiteral("JVID = %1").arg(jvid));
    list.AttachDatabase();
    if (!list.qryJV.Locate(QStringLiteral("JVID"), Variant(jvid)))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    // Number and type are copied into the document while the row still exists; the number is also
    // needed for the message when the deletion is refused.
    SetExchangedValue(doc.InvoiceNo, list.qryJV.FieldByName(QStringLiteral("JVNUMBER"))->Value());
    SetExchangedValue(doc.TransType, list.qryJV.FieldByName(QStringLiteral("TRANSTYPE"))->Value());
    if (!list.DeleteVoucher(jvid))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_DELETED.Text(), {KindName(), doc.InvoiceNo.GetText()}));
}

// Reads the voucher back from the data module, so the result shows what was stored, with the
// number, period and amounts the save left, and not what was sent. Needs the module RetrieveRecord
// created and the key InsertRecord set.
void TNvCustomJVModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjCustomJV&>(Result());
    TdmJV& jv = *FVoucher;
    jv.OpenVoucher(Document().KeyProperty().GetValue().toInt());
    TDataSet& h = jv.tblJV;
    AssignProperty(result.KeyProperty(), JvField(h, "JVID"));
    AssignProperty(result.InvoiceNo, JvField(h, "JVNUMBER"));
    AssignProperty(result.InvoiceDate, JvField(h, "TRANSDATE"));
    AssignProperty(result.GLPeriod, JvField(h, "GLPERIOD"));
    AssignProperty(result.GLYear, JvField(h, "GLYEAR"));
    AssignProperty(result.TransDescription, JvField(h, "TRANSDESCRIPTION"));
    AssignProperty(result.JVAmount, JvField(h, "JVAMOUNT"));
    AssignProperty(result.VoidCheque, JvField(h, "VOIDCHEQUE"));
    AssignProperty(result.Source, JvField(h, "SOURCE"));
    AssignProperty(result.TransType, JvField(h, "TRANSTYPE"));
    AssignProperty(result.ChequeNo, JvField(h, "CHEQUENO"));
    AssignProperty(result.Payee, JvField(h, "PAYEE"));
    // A null account is skipped, so the result carries no empty reference; subsidiary, department
    // and project of the lines are handled the same way.
    if (!JvField(h, "GLACCOUNT")->IsNull())
        AssignProperty(result.GLAccountID, JvField(h, "GLACCOUNT"));
    // The header rate is given only for kinds other than 1, the same kinds whose total
    // InsertRecord adjusts.
    if (VoucherKind() != 1)
        SetExchangedValue(result.Rate, Variant::fromValue(GetMasterLineRate()));
    TDataSet& d = jv.tblJVDet;
    for (d.First(); !d.Eof(); d.Next()) {
        auto* line = static_cast<TNvObjJVDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        // Marked as inserts, the only state in which InsertRecord enters a line.
        line->SetState(TNvCustomObjectTable::stInsert);
        AssignProperty(line->Seq, JvField(d, "SEQ"));
        AssignProperty(line->GLAccountID, JvField(d, "GLACCOUNT"));
        AssignProperty(line->GLAmount, JvField(d, "GLAMOUNT"));
        if (!JvField(d, "SUBSIDIARY")->IsNull()) {
            AssignProperty(line->Subsidiary, JvField(d, "SUBSIDIARY"));
            // The person type travels with the reference, since InsertLine needs it to tell
            // customers from other persons.
            if (auto* person = dynamic_cast<TNvObjPersonData*>(line->Subsidiary.GetLookupObject()))
                SetExchangedValue(person->PersonType, JvField(d, "PERSONTYPE")->Value());
        }
        AssignProperty(line->Description, JvField(d, "DESCRIPTION"));
        AssignProperty(line->Rate, JvField(d, "RATE"));
        AssignProperty(line->PrimeAmount, JvField(d, "PRIMEAMOUNT"));
        if (!JvField(d, "DEPTID")->IsNull())
            AssignProperty(line->DeptID, JvField(d, "DEPTID"));
        if (!JvField(d, "PROJECTID")->IsNull())
            AssignProperty(line->ProjectID, JvField(d, "PROJECTID"));
        AssignProperty(line->CurrencyName, JvField(d, "CURRENCYNAME"));
    }
}

const TNvClassInfo& TNvJVModule::ObjectClass() const { return TNvObjJV::ClassInfo(); }
QString TNvJVModule::KindName() const { return ExchangeText::STR_KIND_JOURNAL_VOUCHER.Text(); }
const TNvClassInfo& TNvOtherPaymentModule::ObjectClass() const { return TNvObjOtherPayment::ClassInfo(); }
QString TNvOtherPaymentModule::KindName() const { return ExchangeText::STR_KIND_OTHER_PAYMENT.Text(); }
const TNvClassInfo& TNvOtherDepositModule::ObjectClass() const { return TNvObjOtherDeposit::ClassInfo(); }
QString TNvOtherDepositModule::KindName() const { return ExchangeText::STR_KIND_OTHER_DEPOSIT.Text(); }

// Each module is registered with the same object class that its ObjectClass returns; the two have
// to be changed together.
void RegisterVoucherModules()
{
    RegisterModule<TNvJVModule, TNvObjJV>("TNvJVModule");
    RegisterModule<TNvOtherDepositModule, TNvObjOtherDeposit>("TNvOtherDepositModule");
    RegisterModule<TNvOtherPaymentModule, TNvObjOtherPayment>("TNvOtherPaymentModule");
}
