#pragma once
// The query objects of the subsidiary ledgers and histories of both sides: a person's ledger
// movements on its receivable and payable accounts, and the movements summed by kind for a
// customer and for a vendor.
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// VIEW_ARAPGLHIST(person, from, to): the person's movements; every shown cell opens the
// movement's document, on the page its kind selects.
class TNvObjView_ARAPGLHist : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ARAPGLHist)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty PrimeAmount{this, "PrimeAmount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvVarchar10Property SrcData{this, "SrcData"};
    TNvVarchar40Property SourceNo{this, "SourceNo"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvCurrencyProperty BDebit{this, "BDebit"};
    TNvCurrencyProperty BCredit{this, "BCredit"};
    TNvCurrencyProperty PDebit{this, "PDebit"};
    TNvCurrencyProperty PCredit{this, "PCredit"};
    TNvVarchar40Property InvoiceNo{this, "InvoiceNo"};
    TNvSmallintProperty BaseCurr{this, "BaseCurr"};
    void DefineFields() override;
};

// VIEW_AR_SUBS(customer, from, to): a customer's movements by kind; every amount opens the
// receivables subsidiary ledger detail of that customer over the same dates.
class TNvObjView_AR_Subs : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_AR_Subs)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SI{this, "SI"};
    TNvCurrencyProperty SITax{this, "SITax"};
    TNvCurrencyProperty DLO{this, "DLO"};
    TNvCurrencyProperty DLOTax{this, "DLOTax"};
    TNvCurrencyProperty PMT{this, "PMT"};
    TNvCurrencyProperty PMTTax{this, "PMTTax"};
    TNvCurrencyProperty SR{this, "SR"};
    TNvCurrencyProperty SRTax{this, "SRTax"};
    TNvCurrencyProperty DP{this, "DP"};
    TNvCurrencyProperty DPTax{this, "DPTax"};
    TNvCurrencyProperty JVAmt{this, "JVAmt"};
    TNvCurrencyProperty JVAmtTax{this, "JVAmtTax"};
    TNvIntegerProperty Movements{this, "Movements"};
    TNvIntegerProperty PersonID{this, "PersonID"};
    void DefineFields() override;
};

// VIEW_PERSONSUBS(vendor, from, to): a vendor's movements by kind; every amount opens the
// payables subsidiary ledger detail of that vendor over the same dates.
class TNvObjView_PersonSubs : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_PersonSubs)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty PI{this, "PI"};
    TNvCurrencyProperty PITax{this, "PITax"};
    TNvCurrencyProperty RI{this, "RI"};
    TNvCurrencyProperty RITax{this, "RITax"};
    TNvCurrencyProperty Pmt{this, "Pmt"};
    TNvCurrencyProperty PmtTax{this, "PmtTax"};
    TNvCurrencyProperty PR{this, "PR"};
    TNvCurrencyProperty PRTax{this, "PRTax"};
    TNvCurrencyProperty DP{this, "DP"};
    TNvCurrencyProperty DPTax{this, "DPTax"};
    TNvCurrencyProperty JVAmt{this, "JVAmt"};
    TNvCurrencyProperty JVAmtTax{this, "JVAmtTax"};
    TNvIntegerProperty Movements{this, "Movements"};
    void DefineFields() override;
};

// Adds the classes to the object registry (again without harm).
void RegisterPersonLedgerObjects();
