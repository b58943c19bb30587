#pragma once
// Lookup properties: a column that holds the key of a record of another table and hands out
// that record as a business object, created on first request and loaded lazily whenever the
// stored key has changed (never while the owner is busy, never without a mapper).
//
// Each lookup class is one line below; what it creates and which captions it sets on the
// created object is one row of the table in NvLookupProperty.cpp. The referenced business
// classes are found by name among the lookup targets, which each business-object family adds
// in its registration function.

#include "model/property/NvObjectProperty.h"

// The business classes that lookups may create, by class name (ignoring case).
class TNvLookupTargets {
public:
    static void Register(const TNvClassInfo& cls);
    static void Register(std::initializer_list<const TNvClassInfo*> classes);
    static const TNvClassInfo* Find(const QString& className);
    static void Clear();
};

// The declaration of one lookup class: the class it creates, whether the referenced key is
// a text (an account number) rather than an integer id, and captions it sets on the created
// object (an empty caption clears it).
struct TNvLookupCaption {
    const char* Property;
    const char* Caption;
    // A display width to set as well; 0 leaves it.
    int Width = 0;
};

struct TNvLookupClassDef {
    const char* LookupClass;
    // The lookup class it extends (its captions are set first), or null.
    const char* BaseLookup;
    // Null: the class its base lookup creates.
    const char* TargetClass;
    bool TextKey;
    std::vector<TNvLookupCaption> Captions;
    // Further report settings on the created object, run after the captions.
    void (*Extra)(TNvObject& created) = nullptr;
};

// The declarations of every lookup class, and the one of a class name (null when none).
const std::vector<TNvLookupClassDef>& NvLookupClassDefs();
const TNvLookupClassDef* NvFindLookupClassDef(const QString& lookupClassName);

class TNvLookupProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvLookupProperty)
public:
    TNvLookupProperty(TNvObject* owner, const char* name);
    ~TNvLookupProperty() override;

    // An integer id, or a text for text-keyed lookups; null when IsNull.
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    void Initialize(TNvObject* owner) override;
    void Assign(const TNvObjectProperty& source) override;
    bool IsEqual(const TNvPersistent* other) const override;
    void Clear() override;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;

    int32_t GetID() const { return FID; }
    virtual void SetID(int32_t id);
    // Text-keyed lookups: the referenced record's key text.
    const QString& GetKeyText() const { return FKeyText; }
    void SetKeyText(const QString& key);
    bool TextKey() const;

    // The referenced record, created when missing and reloaded when the key has changed.
    TNvObject* GetLookupObject();
    // The referenced object as created, when there is one (no loading).
    TNvObject* LookupObjectIfCreated() const { return FLookupObject.get(); }
    // The referenced object's key value (creating the object, without reloading it).
    Variant GetLookupID();

    bool InnerJoin() const { return FInnerJoin; }
    void SetInnerJoin(bool v) { FInnerJoin = v; }

protected:
    // A new object of the referenced class, with the lookup's captions set.
    virtual std::unique_ptr<TNvObject> CreateLookupObject();

private:
    TNvObject& EnsureLookupObject();
    int32_t FID = 0;
    QString FKeyText;
    std::unique_ptr<TNvObject> FLookupObject;
    bool FInnerJoin = false;
    mutable const TNvLookupClassDef* FDef = nullptr;
    mutable bool FDefLooked = false;
};

#define NV_LOOKUP_PROPERTY(Cls, Base) \
    class Cls : public Base {         \
        NV_PROPERTY_CLASS(Cls)        \
    public:                           \
        using Base::Base;             \
    };

NV_LOOKUP_PROPERTY(TNvLUTermopmtProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUTemplateProperty, TNvLookupProperty)
// A person: in XML its element is CUSTOMERNO or VENDORNO by the referenced person's type.
class TNvLUPersonDataProperty : public TNvLookupProperty {
    NV_PROPERTY_CLASS(TNvLUPersonDataProperty)
public:
    using TNvLookupProperty::TNvLookupProperty;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;
};
NV_LOOKUP_PROPERTY(TNvLUBranchCodesProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUGLAccntProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleGLAccntProperty, TNvLUGLAccntProperty)
NV_LOOKUP_PROPERTY(TNvLUSimplePersonDataProperty, TNvLUPersonDataProperty)
NV_LOOKUP_PROPERTY(TNvLUCustomerProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleCustomerProperty, TNvLUCustomerProperty)
NV_LOOKUP_PROPERTY(TNvLUVendorProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleVendorProperty, TNvLUVendorProperty)
NV_LOOKUP_PROPERTY(TNvLUItemProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleItemProperty, TNvLUItemProperty)
NV_LOOKUP_PROPERTY(TNvLUQuotationProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleQuotationProperty, TNvLUQuotationProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesOrderProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleSalesOrderProperty, TNvLUSalesOrderProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesInvoiceProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUARInvoiceProperty, TNvLUSalesInvoiceProperty)
NV_LOOKUP_PROPERTY(TNvLUDeliveryOrderProperty, TNvLUSalesInvoiceProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleDeliveryOrderProperty, TNvLUDeliveryOrderProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesDPInvoiceProperty, TNvLUSalesInvoiceProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesInvoiceSlsByItemDetProperty, TNvLUSalesInvoiceProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesInvoiceDetProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesByItemInvoiceDetProperty, TNvLUSalesInvoiceDetProperty)
NV_LOOKUP_PROPERTY(TNvLUOtherDataSIProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUOtherDataDOProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUOtherDataPIProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUOtherDataRIProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLURequisitionProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseOrderProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimplePurchaseOrderProperty, TNvLUPurchaseOrderProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseInvoiceProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseDPInvoiceProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseInvoicePurcbyItemDetProperty, TNvLUPurchaseInvoiceProperty)
NV_LOOKUP_PROPERTY(TNvLUReceiveItemProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleReceiveItemProperty, TNvLUReceiveItemProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseInvoiceBySeq, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUCustomerReceiptProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUCustomerReceiptSlsByItemDetProperty, TNvLUCustomerReceiptProperty)
NV_LOOKUP_PROPERTY(TNvLUVendorPaymentProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleVendorPaymentProperty, TNvLUVendorPaymentProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleVendorPaymentPurchbyItemDetProperty, TNvLUSimpleVendorPaymentProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesReturnProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesReturnSimpleProperty, TNvLUSalesReturnProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseReturnProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPurchaseReturnSimpleProperty, TNvLUPurchaseReturnProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleBankAccntProperty, TNvLUSimpleGLAccntProperty)
NV_LOOKUP_PROPERTY(TNvLUReorderItemProperty, TNvLUItemProperty)
NV_LOOKUP_PROPERTY(TNvLUItemParentProperty, TNvLUSimpleItemProperty)
NV_LOOKUP_PROPERTY(TNvLUGroupProperty, TNvLUItemParentProperty)
NV_LOOKUP_PROPERTY(TNvLUCurrencyProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUReconciliationProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleReconciliationProp, TNvLUReconciliationProp)
NV_LOOKUP_PROPERTY(TNvLUDepartmentProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleDepartmentProperty, TNvLUDepartmentProperty)
NV_LOOKUP_PROPERTY(TNvLUTaxProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleTaxProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUTaxCodeProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUComissionRangeProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSalesmanProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleSalesmanProperty, TNvLUSalesmanProperty)
NV_LOOKUP_PROPERTY(TNvLUCustTypeProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUItemCategoryProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUWareHSProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleWareHSProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUItemHistProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUItemStandardCostProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUShipmentProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUProjectProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleProjectProperty, TNvLUProjectProperty)
NV_LOOKUP_PROPERTY(TNvLUProjectJobProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleProjectJobProperty, TNvLUProjectJobProperty)
NV_LOOKUP_PROPERTY(TNvLUProjectCostProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUProjectSurveyProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPPACategoryProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPPAProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUMatInUsedProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSerialNumberProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUJVProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUJVDetOBProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUConsolidationProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUFAFiscalProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUFAsetTypProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUFixAssetProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUSimpleFixAssetProperty, TNvLUFixAssetProperty)
NV_LOOKUP_PROPERTY(TNvLUFARevaluationProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPersonInChargeProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUProdDepartmentProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUProdExpenseProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUWorkOrderProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUWorkOrderDetProp, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPeriodEndProperty, TNvLookupProperty)
NV_LOOKUP_PROPERTY(TNvLUPEProdProperty, TNvLookupProperty)
// The user of an audit row: shown by name, level and full name only.
NV_LOOKUP_PROPERTY(TNvObjLUSimpleUsers, TNvLookupProperty)
