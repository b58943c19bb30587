#pragma once
// Default printed forms of the inventory and manufacturing documents. The family base holds
// what the inventory forms share (the item grid, the ten reserved item columns, the additional
// header, footer and totals, one variable dictionary switched by kind flags); the item
// transfer, the inventory adjustment and the job-costing batch are its flag members. The
// manufacturing members (TemplateCreateMF.h) keep the base mechanics and write their own rows.

#include "templates/TemplateCreate.h"
#include "templates/TemplateFieldText.h"

class TCreateTemplateInv : public TCreateTemplate {
public:
    using TCreateTemplate::TCreateTemplate;

    virtual bool IsItemTransfer() const { return false; }
    virtual bool IsItemAdjustment() const { return false; }
    virtual bool IsJobCosting() const { return false; }
    virtual bool IsRMA() const { return false; }
    virtual void InsertDetailFields(TIBSQL& q);
    virtual void InsertOtherFields(TIBSQL& q);
    virtual void InsertFooterFields(TIBSQL& q);
    virtual void InsertHeaderFields(TIBSQL& q);
    virtual void InsertReservedFields(TIBSQL& q, int& seq);

    // Footer and totals rows of a job-costing batch stand below its expense grid.
    int FooterOffset() const { return IsJobCosting() ? 100 : 0; }
    void InsertSayField(TIBSQL& q, int seq);
    void DefineVariables(TfrxReport& report) override;

    // One row inserted and positioned: switches, label and value boxes, frames, data, type (and
    // the value's font size, 0 for the one its height gives).
    void WriteRow(TIBSQL& q, int section, int seq, const QString& caption, const QString& label,
                  TemplateFieldText::TFlags f, const QString& data, int type, TemplateFieldText::TRect l,
                  TemplateFieldText::TRect v, int labelFrame, int fieldFrame, int showLabel = 1, int showField = 1,
                  int fontSize = 0);
    // A signature cell: the caption, empty lines to sign in, a line and the date caption.
    static QString SignatureBox(const QString& caption, int emptyLines, int underscores = 10);
    // The company's item custom-field name n (1-10) as the manufacturing grids caption it, or
    // the reserved caption with the number when the company has none.
    QString ItemFieldCaption(TIBSQL& q, int n, const QString& reservedFormat);
};

class TCreateTemplateIT : public TCreateTemplateInv {
public:
    TCreateTemplateIT() : TCreateTemplateInv(8) {}
    QString GetTemplateName() const override;
    bool IsItemTransfer() const override { return true; }
    QString GetKeyField() const override { return QStringLiteral("TransferID"); }
    QString GetMasterTable() const override { return QStringLiteral("WTran"); }
    QString GetDetailTable() const override { return QStringLiteral("WTranDet"); }
    QString GetDetailSQL() const override;
    // The master statement, written into the query line by line.
    QString MasterSQL() const;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
};

class TCreateTemplateIA : public TCreateTemplateInv {
public:
    TCreateTemplateIA() : TCreateTemplateInv(13) {}
    QString GetTemplateName() const override;
    bool IsItemAdjustment() const override { return true; }
    QString GetKeyField() const override { return QStringLiteral("ItemAdjID"); }
    QString GetMasterTable() const override { return QStringLiteral("ItemAdj"); }
    QString GetDetailTable() const override { return QStringLiteral("ItAdjDet"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
};

class TCreateTemplateJC : public TCreateTemplateInv {
public:
    TCreateTemplateJC() : TCreateTemplateInv(12) {}
    QString GetTemplateName() const override;
    bool IsJobCosting() const override { return true; }
    QString GetKeyField() const override { return QStringLiteral("MFID"); }
    QString GetMasterTable() const override { return QStringLiteral("MfSht"); }
    QString GetDetailTable() const override { return QStringLiteral("MfShtDet"); }
    QString GetOtherDetailTable() const override { return QStringLiteral("qryJCExpenseDet"); }
    int GetPageSize() const override { return 1; }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    QString GetOtherDetailSQL() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void InsertExpenseFields(TIBSQL& q);
};

// Captions of the inventory and manufacturing forms: language texts, read when a row is written.
namespace InvTemplateText {
#define INV_TEXT(name) extern TResString name;
INV_TEXT(ITEM) INV_TEXT(ITEM_NO) INV_TEXT(DATE) INV_TEXT(ITEM_DESC) INV_TEXT(ITEM_DESCRIPN) INV_TEXT(QUANTITY)
INV_TEXT(UNIT) INV_TEXT(UNIT_PRICE) INV_TEXT(COST) INV_TEXT(CURRENT_QTY) INV_TEXT(NEW_QTY) INV_TEXT(QTY_DIFF)
INV_TEXT(QTY_DIFFERENT) INV_TEXT(CURRENT_VALUE) INV_TEXT(NEW_VALUE) INV_TEXT(VAL_DIFF) INV_TEXT(VAL_DIFFERENT)
INV_TEXT(SEQ_NO) INV_TEXT(DEF_COST_LABEL) INV_TEXT(DEF_COST) INV_TEXT(DEF_QTY_LABEL) INV_TEXT(DEFAULT_QTY)
INV_TEXT(DEF_UNIT_LABEL) INV_TEXT(DEFAULT_UNIT) INV_TEXT(DEPARTMENT) INV_TEXT(O_DEPARTMENT) INV_TEXT(PROJECT)
INV_TEXT(PROJ) INV_TEXT(WAREHOUSE) INV_TEXT(SERIAL_NUMBER) INV_TEXT(CONTROL_QTY) INV_TEXT(SAY)
INV_TEXT(TOTAL_JOBCOST) INV_TEXT(DESCRIPTION) INV_TEXT(TOTAL_ADJ_QTY) INV_TEXT(TOT_ADJ_QTY) INV_TEXT(PREPARED_BY)
INV_TEXT(DATE_COLON) INV_TEXT(APPROVED_BY) INV_TEXT(TRANSFERRED_BY) INV_TEXT(RECEIVED_BY)
INV_TEXT(TOTAL_ITEM_AMOUNT) INV_TEXT(TOT_ITM_AMT) INV_TEXT(TOTAL_EXPENSE) INV_TEXT(TOTAL_ITEM) INV_TEXT(TOTAL_QTY)
INV_TEXT(VALUE_ADJ) INV_TEXT(TITLE) INV_TEXT(TRANSFER_NO) INV_TEXT(TRANSFER_FROM) INV_TEXT(TRANSFER_TO)
INV_TEXT(ADJ_NO_LABEL) INV_TEXT(ADJ_NO) INV_TEXT(ADJ_DATE_LABEL) INV_TEXT(ADJ_DATE) INV_TEXT(ADJ_ACCOUNT)
INV_TEXT(ADJ_ACCOUNT_LABEL) INV_TEXT(BATCH_NO) INV_TEXT(JOB_ACC) INV_TEXT(ACCOUNT) INV_TEXT(FINISHED)
INV_TEXT(ACCOUNT_NO) INV_TEXT(ACCOUNT_NAME) INV_TEXT(NOTES) INV_TEXT(AMOUNT) INV_TEXT(COST_NO) INV_TEXT(COST_DESC)
INV_TEXT(HOUR) INV_TEXT(STANDARD_COST) INV_TEXT(TOTAL_COST) INV_TEXT(RESERVED) INV_TEXT(BOM_NO)
INV_TEXT(PRODUCT_DESC) INV_TEXT(BUILT_FOR) INV_TEXT(MIN_QTY) INV_TEXT(QTY_TAKEN) INV_TEXT(IMAGE)
INV_TEXT(ITEM_IMAGE) INV_TEXT(TOTAL_AMOUNT) INV_TEXT(ESTIMATED_BY) INV_TEXT(TOTAL_MATERIAL_AMOUNT)
INV_TEXT(TOTAL_CONVERSION_AMOUNT) INV_TEXT(TOTAL_MATERIAL_QTY) INV_TEXT(TOTAL_CONVERSION_HOUR) INV_TEXT(WO_NO)
INV_TEXT(START_DATE) INV_TEXT(EXPECTED_DATE) INV_TEXT(EXPECT_DATE) INV_TEXT(PIC) INV_TEXT(CLOSED)
INV_TEXT(REVIEWED_BY) INV_TEXT(YES) INV_TEXT(NO) INV_TEXT(WORK_ORDER_NO) INV_TEXT(JOB) INV_TEXT(PRODUCT_RESERVED)
INV_TEXT(RELEASE_NO) INV_TEXT(RELEASE_DATE) INV_TEXT(RELEASE_BY) INV_TEXT(RESULT_NO) INV_TEXT(RESULT_DATE)
INV_TEXT(RESULT_TIME) INV_TEXT(LINE_TYPE) INV_TEXT(UNIT_COST) INV_TEXT(TOTAL_UNIT_COST) INV_TEXT(PRODUCT_ITEM) INV_TEXT(WO_SO_NO)
INV_TEXT(PROD_DEPARTMENT)
#undef INV_TEXT
} // namespace InvTemplateText
