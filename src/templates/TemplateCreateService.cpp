#include "templates/TemplateCreateService.h"

#include "report/Report.h"
#include "rtl/ResString.h"
#include "templates/TemplateStore.h"

namespace TemplateServiceText {
constinit TResString TITLE{"TEMPLATE_SN_TITLE", "Title"};
constinit TResString ENTRY_NO{"TEMPLATE_SN_ENTRY_NO", "Entry No"};
constinit TResString DATE{"TEMPLATE_SN_DATE", "Date"};
constinit TResString DESCRIPTION{"TEMPLATE_SN_DESCRIPTION", "Description"};
constinit TResString TRANSACTION_NO{"TEMPLATE_SN_TRANSACTION_NO", "Transaction No."};
constinit TResString ITEM_NO{"TEMPLATE_SN_ITEM_NO", "Item No."};
constinit TResString ITEM{"TEMPLATE_SN_ITEM", "Item"};
constinit TResString ITEM_DESCRIPN{"TEMPLATE_SN_ITEM_DESCRIPN", "Item Descrip'n"};
constinit TResString ITEM_DESCRIPTION{"TEMPLATE_SN_ITEM_DESCRIPTION", "Item Description"};
constinit TResString SERIAL_BATCH{"TEMPLATE_SN_SERIAL_BATCH", "Serial/Batch Number"};
constinit TResString QUANTITY{"TEMPLATE_SN_QUANTITY", "Quantity"};
constinit TResString UNIT{"TEMPLATE_SN_UNIT", "Unit"};
constinit TResString PREPARED_BY{"TEMPLATE_SN_PREPARED_BY", "Prepared By"};
} // namespace TemplateServiceText

namespace SNT = TemplateServiceText;

// ---- serial-number entry ----

QString TCreateTemplateInputSerialNumber::GetTemplateName() const
{
    return TemplateStore::TypeName(30);
}

void TCreateTemplateInputSerialNumber::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                            const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, SNT::TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    SetFieldLayout(q, 0, 0, 1, 0, 405, 305, 20, 36, 0, 0, 0, 0, 2, 15, QString(), 1, 0);
    struct Row {
        const TResString& Caption;
        const char* Data;
        int Type, S, Font, LabelX, LabelY, FieldX, FieldY, Width;
    };
    const Row rows[] = {
        {SNT::ENTRY_NO, "[Entry No]", 1, 1, 0, 415, 90, 415, 105, 175},
        {SNT::DATE, "[Entry Date]", 9, 1, 0, 594, 90, 594, 105, 100},
        {SNT::DESCRIPTION, "[Description]", 1, 1, 0, 30, 90, 30, 105, 245},
        {SNT::TRANSACTION_NO, "[Invoice No]", 1, 1, 9, 280, 125, 280, 140, 245},
    };
    int seq = 1;
    for (const Row& r : rows) {
        const QString caption = r.Caption.Text();
        // The transaction number may be taken off the screen; the others stay.
        const int enableScreen = seq == 4 ? 1 : 0;
        InsertTemplDet(q, caption, caption, 0, seq, r.S, enableScreen, 1, 1, 1, -1, r.Font);
        SetFieldLayout(q, 0, seq, 1, 1, r.LabelX, r.Width, r.LabelY, 15, r.FieldX, r.Width, r.FieldY, 15, 15, 15,
                       QString::fromLatin1(r.Data), r.Type, r.Font);
        ++seq;
    }
    InsertDetailFields(q);
    InsertFooterFields(q);
}

void TCreateTemplateInputSerialNumber::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const char* data, int type, int s, int es, int p,
                   int dp, int ep, int w) {
        InsertDetailField(q, caption, label, seq, s, es, p, dp, ep, seq);
        SetFieldLayout(q, 2, seq, 1, 1, 30, w, 225, 15, 30, w, 240, 15, 15, 5, QString::fromLatin1(data), type, 0);
        ++seq;
    };
    col(SNT::ITEM_NO.Text(), SNT::ITEM.Text(), "[Item No]", 1, 1, 0, 1, 1, 1, 40);
    col(SNT::ITEM_DESCRIPN.Text(), SNT::ITEM_DESCRIPTION.Text() + QStringLiteral(" & ") + SNT::SERIAL_BATCH.Text(),
        "[Item Description]", 1, 1, 1, 1, 1, 1, 100);
    col(SNT::QUANTITY.Text(), SNT::QUANTITY.Text(), "[Quantity]", 7, 1, 1, 1, 1, 1, 40);
    col(SNT::UNIT.Text(), SNT::UNIT.Text(), "[Unit]", 1, 1, 0, 0, 0, 1, 30);
    col(QStringLiteral("Barcode"), QStringLiteral("Barcode"), "[SN Barcode]", 1, 0, 0, 1, 1, 1, 90);
}

void TCreateTemplateInputSerialNumber::InsertFooterFields(TIBSQL& q)
{
    const QString caption = SNT::PREPARED_BY.Text();
    InsertFooterField(q, caption, caption, 0, 1, 1, 1, 1, 1);
    SetFieldLayout(q, 3, 0, 1, 1, 0, 0, 0, 0, 30, 80, 440, 45, 0, 0, SignatureText(caption), 1, 0);
}

QString TCreateTemplateInputSerialNumber::GetMasterSQL() const
{
    return QStringLiteral("Select * \r\nFrom Template_SerialNumber(:%1)").arg(GetKeyField());
}

QString TCreateTemplateInputSerialNumber::GetDetailSQL() const
{
    return QStringLiteral("select v.*, i.ItemType from TemplateDet_SerialNumber(:%1) v \r\n"
                          "left outer join Item I on I.ItemNo=v.ItemNo\r\n"
                          "ORDER BY v.Seq")
        .arg(GetKeyField());
}

void TCreateTemplateInputSerialNumber::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    add("Entry No", m("EntryNo"));
    add("Entry Date", m("EntryDate"));
    add("Invoice No", m("InvoiceNo"));
    add("Description", m("Description"));
    add("Prepare By", m("PreparedBy"));
    v->Add(GetKeyField(), -1);
    add("SerialNumberCount", d("SNCount"));
    add("SerialNumberTotalQty", d("SNTotalQty"));
    add("TotalItem", QStringLiteral("0"));
    add("TotalQuantity", QStringLiteral("0"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemOvDesc"));
    add("Quantity", d("Quantity"));
    add("Unit", d("ItemUnit"));
    add("SN Barcode", d("SerialNumber"));
}

// ---- PPh 23 slip ----

QString TCreateTemplatePPh23::GetTemplateName() const
{
    return TemplateStore::TypeName(31);
}

void TCreateTemplatePPh23::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // The slip is a designed form: its texts come from the printing code, not from field rows.
    InsertTemplateRow(q, templateID, name, groupName);
}

QString TCreateTemplatePPh23::GetMasterSQL() const
{
    return QStringLiteral("select * from PersonData\r\nwhere ID=:%1").arg(GetKeyField());
}

void TCreateTemplatePPh23::CreateDataSets(TfrxReport& report)
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, GetMasterSQL());
}

void TCreateTemplatePPh23::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    v->Add(QStringLiteral("NPWP_"), QStringLiteral("GetToken([Company Memo], 2)"));
    // The company's tax number without its punctuation.
    v->Add(QStringLiteral("NPWP"), QStringLiteral("GetAlphaNumeric([NPWP_])"));
    v->Add(GetKeyField(), -1);
    for (const char* name : {"Nomor Bukti", "Pemotong Pajak", "Alamat Pemotong Pajak", "NPWP Pemotong Pajak",
                             "Wajib Pajak", "Alamat Wajib Pajak", "NPWP Wajib Pajak"})
        v->Add(QString::fromLatin1(name), QStringLiteral("''"));
}
