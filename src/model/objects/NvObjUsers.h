#pragma once
// The users of a company: identity, level, full name, the stored form of the password and the
// rights the object carries, one flag per right column.

#include "model/table/NvCustomObject.h"

// The stored form of a user password. A value given by the program or read from an exchange
// document that is not already a stored form is hashed before it is kept, so the object never
// holds or writes a password in the clear; a value loaded from the database is kept as stored
// (a legacy form is replaced at the user's next sign-in).
class TNvUserPasswordProperty : public TNvVarchar120Property {
    NV_PROPERTY_CLASS(TNvUserPasswordProperty)
public:
    using TNvVarchar120Property::TNvVarchar120Property;
    void SetText(const QString& text) override;
    void SetXMLText(const Variant& value) override;
    // A salted hash, or the legacy enciphered form (upper-case hexadecimal DES blocks).
    static bool IsStoredForm(const QString& text);
};

class TNvObjUsers : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjUsers)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar30Property UserName{this, "UserName"};
    TNvSmallintProperty UserLevel{this, "UserLevel"};
    TNvVarchar30Property FullName{this, "FullName"};
    TNvUserPasswordProperty UserPassword{this, "UserPassword"};
    TNvBooleanProperty SalesC{this, "SalesC"};
    TNvBooleanProperty SalesE{this, "SalesE"};
    TNvBooleanProperty SalesR{this, "SalesR"};
    TNvBooleanProperty SOC{this, "SOC"};
    TNvBooleanProperty SOE{this, "SOE"};
    TNvBooleanProperty SOR{this, "SOR"};
    TNvBooleanProperty DOC{this, "DOC"};
    TNvBooleanProperty DOE{this, "DOE"};
    TNvBooleanProperty DOR{this, "DOR"};
    TNvBooleanProperty CashReceiveC{this, "CashReceiveC"};
    TNvBooleanProperty CashReceiveE{this, "CashReceiveE"};
    TNvBooleanProperty CashReceiveR{this, "CashReceiveR"};
    TNvBooleanProperty CMC{this, "CMC"};
    TNvBooleanProperty CME{this, "CME"};
    TNvBooleanProperty CMR{this, "CMR"};
    TNvBooleanProperty PrintSalesInvoice{this, "PrintSalesInvoice"};
    TNvBooleanProperty ChangeCInfo{this, "ChangeCInfo"};
    TNvBooleanProperty ChangeSellingPrice{this, "ChangeSellingPrice"};
    TNvBooleanProperty POC{this, "POC"};
    TNvBooleanProperty POE{this, "POE"};
    TNvBooleanProperty POR{this, "POR"};
    TNvBooleanProperty PurchaseC{this, "PurchaseC"};
    TNvBooleanProperty PurchaseE{this, "PurchaseE"};
    TNvBooleanProperty PurchaseR{this, "PurchaseR"};
    TNvBooleanProperty ReceiveItemC{this, "ReceiveItemC"};
    TNvBooleanProperty ReceiveItemE{this, "ReceiveItemE"};
    TNvBooleanProperty ReceiveItemR{this, "ReceiveItemR"};
    TNvBooleanProperty MakePaymentC{this, "MakePaymentC"};
    TNvBooleanProperty MakePaymentE{this, "MakePaymentE"};
    TNvBooleanProperty MakePaymentR{this, "MakePaymentR"};
    TNvBooleanProperty DMC{this, "DMC"};
    TNvBooleanProperty DME{this, "DME"};
    TNvBooleanProperty DMR{this, "DMR"};
    TNvBooleanProperty ItemC{this, "ItemC"};
    TNvBooleanProperty ItemE{this, "ItemE"};
    TNvBooleanProperty ItemR{this, "ItemR"};
    TNvBooleanProperty WarehouseC{this, "WarehouseC"};
    TNvBooleanProperty WarehouseE{this, "WarehouseE"};
    TNvBooleanProperty WarehouseR{this, "WarehouseR"};
    TNvBooleanProperty ItemTransferC{this, "ItemTransferC"};
    TNvBooleanProperty ItemTransferE{this, "ItemTransferE"};
    TNvBooleanProperty ItemTransferR{this, "ItemTransferR"};
    TNvBooleanProperty GroupingC{this, "GroupingC"};
    TNvBooleanProperty GroupingE{this, "GroupingE"};
    TNvBooleanProperty GroupingR{this, "GroupingR"};
    TNvBooleanProperty JobCostingC{this, "JobCostingC"};
    TNvBooleanProperty JobCostingE{this, "JobCostingE"};
    TNvBooleanProperty JobCostingR{this, "JobCostingR"};
    TNvBooleanProperty ChangeItemAccount{this, "ChangeItemAccount"};
    TNvBooleanProperty ChangePrice{this, "ChangePrice"};
    TNvBooleanProperty JVC{this, "JVC"};
    TNvBooleanProperty JVE{this, "JVE"};
    TNvBooleanProperty JVR{this, "JVR"};
    TNvBooleanProperty FinancialReportC{this, "FinancialReportC"};
    TNvBooleanProperty FinancialReportE{this, "FinancialReportE"};
    TNvBooleanProperty FinancialReportR{this, "FinancialReportR"};
    TNvBooleanProperty BudgetC{this, "BudgetC"};
    TNvBooleanProperty BudgetE{this, "BudgetE"};
    TNvBooleanProperty BudgetR{this, "BudgetR"};
    TNvBooleanProperty CustomerC{this, "CustomerC"};
    TNvBooleanProperty CustomerE{this, "CustomerE"};
    TNvBooleanProperty CustomerR{this, "CustomerR"};
    TNvBooleanProperty VendorC{this, "VendorC"};
    TNvBooleanProperty VendorE{this, "VendorE"};
    TNvBooleanProperty VendorR{this, "VendorR"};
    TNvBooleanProperty BOMC{this, "BOMC"};
    TNvBooleanProperty BOME{this, "BOME"};
    TNvBooleanProperty BOMR{this, "BOMR"};
    TNvBooleanProperty POrderC{this, "POrderC"};
    TNvBooleanProperty POrderE{this, "POrderE"};
    TNvBooleanProperty POrderR{this, "POrderR"};
    TNvBooleanProperty PAdjC{this, "PAdjC"};
    TNvBooleanProperty PAdjE{this, "PAdjE"};
    TNvBooleanProperty PAdjR{this, "PAdjR"};
    TNvBooleanProperty PDisC{this, "PDisC"};
    TNvBooleanProperty PDisE{this, "PDisE"};
    TNvBooleanProperty PDisR{this, "PDisR"};
    TNvBooleanProperty FGC{this, "FGC"};
    TNvBooleanProperty FGE{this, "FGE"};
    TNvBooleanProperty FGR{this, "FGR"};
    TNvBooleanProperty PCLSC{this, "PCLSC"};
    TNvBooleanProperty PCLSE{this, "PCLSE"};
    TNvBooleanProperty PCLSR{this, "PCLSR"};
    TNvBooleanProperty AllowOvLimit{this, "AllowOvLimit"};
    TNvBooleanProperty BankBook{this, "BankBook"};
    TNvBooleanProperty COAC{this, "COAC"};
    TNvBooleanProperty COAE{this, "COAE"};
    TNvBooleanProperty COAR{this, "COAR"};
    TNvBooleanProperty AllowOvQTY{this, "AllowOvQTY"};
    TNvBooleanProperty BRC{this, "BRC"};
    TNvBooleanProperty BRE{this, "BRE"};
    TNvBooleanProperty BRR{this, "BRR"};
    TNvBooleanProperty OPC{this, "OPC"};
    TNvBooleanProperty OPE{this, "OPE"};
    TNvBooleanProperty OPR{this, "OPR"};
    TNvBooleanProperty ODC{this, "ODC"};
    TNvBooleanProperty ODE{this, "ODE"};
    TNvBooleanProperty ODR{this, "ODR"};
    TNvBooleanProperty FAssC{this, "FAssC"};
    TNvBooleanProperty FAssE{this, "FAssE"};
    TNvBooleanProperty FAssR{this, "FAssR"};
    TNvBooleanProperty FARev{this, "FARev"};
    TNvBooleanProperty FADis{this, "FADis"};
    TNvBooleanProperty DeptC{this, "DeptC"};
    TNvBooleanProperty DeptE{this, "DeptE"};
    TNvBooleanProperty DeptR{this, "DeptR"};
    TNvBooleanProperty ProjC{this, "ProjC"};
    TNvBooleanProperty ProjE{this, "ProjE"};
    TNvBooleanProperty ProjR{this, "ProjR"};
    TNvBooleanProperty Commission{this, "Commission"};
    TNvBooleanProperty APReminder{this, "APReminder"};
    TNvBooleanProperty ARReminder{this, "ARReminder"};
    TNvBooleanProperty ItemReminder{this, "ItemReminder"};
    TNvBooleanProperty WOEC{this, "WOEC"};
    TNvBooleanProperty WOEE{this, "WOEE"};
    TNvBooleanProperty WOER{this, "WOER"};
    TNvBooleanProperty MRC{this, "MRC"};
    TNvBooleanProperty MRE{this, "MRE"};
    TNvBooleanProperty MRR{this, "MRR"};
    TNvBooleanProperty CWOC{this, "CWOC"};
    TNvBooleanProperty CWOE{this, "CWOE"};
    TNvBooleanProperty CWOR{this, "CWOR"};
    TNvBooleanProperty QExpC{this, "QExpC"};
    TNvBooleanProperty QExpE{this, "QExpE"};
    TNvBooleanProperty QExpR{this, "QExpR"};
    TNvBooleanProperty QExpA{this, "QExpA"};
    TNvBooleanProperty QSlsC{this, "QSlsC"};
    TNvBooleanProperty QSlsE{this, "QSlsE"};
    TNvBooleanProperty QSlsR{this, "QSlsR"};
    TNvBooleanProperty QSlsA{this, "QSlsA"};
    TNvBooleanProperty QPchC{this, "QPchC"};
    TNvBooleanProperty QPchE{this, "QPchE"};
    TNvBooleanProperty QPchR{this, "QPchR"};
    TNvBooleanProperty QPchA{this, "QPchA"};
    TNvBooleanProperty QPayC{this, "QPayC"};
    TNvBooleanProperty QPayE{this, "QPayE"};
    TNvBooleanProperty QPayR{this, "QPayR"};
    TNvBooleanProperty QPayA{this, "QPayA"};
    TNvBooleanProperty STDCostC{this, "STDCostC"};
    TNvBooleanProperty STDCostE{this, "STDCostE"};
    TNvBooleanProperty STDCostR{this, "STDCostR"};
    TNvBooleanProperty ConvSTDCostC{this, "ConvSTDCostC"};
    TNvBooleanProperty ConvSTDCostE{this, "ConvSTDCostE"};
    TNvBooleanProperty ConvSTDCostR{this, "ConvSTDCostR"};
    TNvBooleanProperty TaxC{this, "TaxC"};
    TNvBooleanProperty TaxE{this, "TaxE"};
    TNvBooleanProperty TaxD{this, "TaxD"};
    TNvBooleanProperty TaxR{this, "TaxR"};
    void DefineFields() override;
    void DefineXML() override;
};
