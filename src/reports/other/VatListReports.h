#pragma once
// The VAT lists of report-index group 15 (tax support reports, for a user with the tax report
// right): the output VAT ("Daftar PPN/PPnBM Keluaran"), the input VAT ("Daftar PPN/PPnBM
// Masukan") and their reconciliation into an over- or under-payment ("Rekonsiliasi PPN
// Lebih/Kurang Bayar"), each listing the ledger lines of the tax accounts of a date range per
// account, with the account's opening balance, and each line opening its document.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// The columns the three procedures share: the tax and its account, the account's opening
// balance, the line's date, document number, tax invoice number, fiscal rate, tax amount,
// document type and tax date. Not registered: each list registers its own.
class TNvObjTaxationPPN : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjTaxationPPN)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUTaxCodeProperty Tax{this, "Tax"};
    TNvVarchar100Property AccDesc{this, "AccDesc"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvVarchar100Property TaxDesc{this, "TaxDesc"};
    TNvDateProperty Tanggal{this, "Tanggal"};
    TNvVarchar30Property NoRef{this, "NoRef"};
    TNvVarchar30Property NoFaktur{this, "NoFaktur"};
    TNvCurrencyProperty TKurs{this, "TKurs"};
    TNvCurrencyProperty PPN{this, "PPN"};
    TNvVarchar2Property TipeTrans{this, "TipeTrans"};
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvDateProperty FiscalDate{this, "FiscalDate"};
    TNvIntegerProperty HistoryID{this, "HistoryID"};
    // The account's opening balance on its first row only: summed over a group it counts each
    // account of the group once.
    TNvCurrencyProperty AccountOpening{this, "AccountOpening"};
    void DefineFields() override;

protected:
    // The tax amount, date, reference and tax date open the line's document: each transaction
    // code given opens the page of its document type.
    void DefineDocumentDrill(const QString& source, std::initializer_list<const char*> codes);
};

// PPNKELUAR(from, to): the output VAT lines, the customer of each.
class TNvObjPPNKELUAR : public TNvObjTaxationPPN {
    NV_OBJECT_CLASS(TNvObjPPNKELUAR)
public:
    using TNvObjTaxationPPN::TNvObjTaxationPPN;
    TNvLUCustomerProperty Customer{this, "Customer"};
    void DefineFields() override;
};

// PPNMASUK(from, to): the input VAT lines, the vendor of each.
class TNvObjPPNMASUK : public TNvObjTaxationPPN {
    NV_OBJECT_CLASS(TNvObjPPNMASUK)
public:
    using TNvObjTaxationPPN::TNvObjTaxationPPN;
    TNvLUVendorProperty Vendor{this, "Vendor"};
    void DefineFields() override;
};

// PPNREKONSILIASI(from, to): both, the input lines typed 1 and the output lines -1.
class TNvObjPPNREKONSILIASI : public TNvObjTaxationPPN {
    NV_OBJECT_CLASS(TNvObjPPNREKONSILIASI)
public:
    using TNvObjTaxationPPN::TNvObjTaxationPPN;
    TNvLUPersonDataProperty Person{this, "Person"};
    TNvIntegerProperty TipePPN{this, "TipePPN"};
    void DefineFields() override;
};

// The common list: per account (with its opening balance) and tax, the lines by date; the grand
// total is the closing balance ("Saldo Akhir"). The totals and footer scripts are written again
// each time the definition is generated, so a layout the user changed keeps them right.
class TNvxReportTaxationPPN : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportTaxationPPN)
public:
    static int GetIndexGroup() { return 15; }
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The procedure the list reads (PPNKELUAR, PPNMASUK or PPNREKONSILIASI), set by the
    // subclass's constructor: the generator's own instance prepares the definition unbuilt.
    QString SourceName;

protected:
    virtual void AddSourceTable() {}
    virtual void AddPersonColumn() {}
    QString Column(const char* column) const { return SourceName + QLatin1Char('.') + QLatin1String(column); }
};

class TNvxReportPPNKeluaran : public TNvxReportTaxationPPN {
    NVX_REPORT_CLASS(TNvxReportPPNKeluaran)
public:
    TNvxReportPPNKeluaran() { SourceName = QStringLiteral("PPNKELUAR"); }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;

protected:
    void AddSourceTable() override;
    void AddPersonColumn() override;
};

class TNvxReportPPNMasukan : public TNvxReportTaxationPPN {
    NVX_REPORT_CLASS(TNvxReportPPNMasukan)
public:
    TNvxReportPPNMasukan() { SourceName = QStringLiteral("PPNMASUK"); }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;

protected:
    void AddSourceTable() override;
    void AddPersonColumn() override;
};

// Input VAT before output VAT; the grand total is the signed sum (input positive), described as
// an over-payment, an under-payment or nil.
class TNvxReportPPNRekonsiliasi : public TNvxReportTaxationPPN {
    NVX_REPORT_CLASS(TNvxReportPPNRekonsiliasi)
public:
    TNvxReportPPNRekonsiliasi() { SourceName = QStringLiteral("PPNREKONSILIASI"); }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

protected:
    void AddSourceTable() override;
    void AddPersonColumn() override;
};

// The three query objects, into the object registry.
void RegisterVatListObjects();
