#include "model/objects/NvObjJV.h"
#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "model/objects/NvObjDefine.h"
#include "model/objects/NvObjPersonData.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace NvObjJVText {
// What a report shows for a voucher's source and type codes.
constinit TResString SOURCE_GENERAL{"OBJJV_SOURCE_GENERAL", "General"};
constinit TResString SOURCE_PERIOD_END{"OBJJV_SOURCE_PERIOD_END", "Period End"};
constinit TResString SOURCE_FIXED_ASSET{"OBJJV_SOURCE_FIXED_ASSET", "Fixed Asset"};
constinit TResString TYPE_VOUCHER{"OBJJV_TYPE_VOUCHER", "Voucher"};
constinit TResString TYPE_ROLL_OVER{"OBJJV_TYPE_ROLL_OVER", "Roll Over Goods"};
constinit TResString TYPE_PROJECT_PAYMENT{"OBJJV_TYPE_PROJECT_PAYMENT", "Project Expense Payment"};
constinit TResString TYPE_DEPRECIATION{"OBJJV_TYPE_DEPRECIATION", "Depreciation Asset"};
constinit TResString TYPE_PERIOD_END_GAIN_LOSS{"OBJJV_TYPE_PERIOD_END_GAIN_LOSS", "Period End(Gain/Loss)"};
constinit TResString TYPE_PRODUCTION_PERIOD_END{"OBJJV_TYPE_PRODUCTION_PERIOD_END", "Production Period End"};
const TResStringGroup Texts{&SOURCE_GENERAL, &SOURCE_PERIOD_END, &SOURCE_FIXED_ASSET, &TYPE_VOUCHER, &TYPE_ROLL_OVER,
                            &TYPE_PROJECT_PAYMENT, &TYPE_DEPRECIATION, &TYPE_PERIOD_END_GAIN_LOSS, &TYPE_PRODUCTION_PERIOD_END};
} // namespace NvObjJVText

NV_IMPLEMENT_CLASS(TNvObjCustomJV, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjCustomJV>,
                   { info.SetModuleCode(QStringLiteral("GL")); })
NV_IMPLEMENT_CLASS(TNvObjJV, &TNvObjCustomJV::ClassInfo(), &NvFactory<TNvObjJV>, {
    info.SetXMLName(QStringLiteral("JV")).SetDocumentCode(QStringLiteral("JV")).SetTransactionType(95);
})
NV_IMPLEMENT_CLASS(TNvObjOtherDeposit, &TNvObjCustomJV::ClassInfo(), &NvFactory<TNvObjOtherDeposit>, {
    info.SetXMLName(QStringLiteral("OTHERDEPOSIT")).SetDocumentCode(QStringLiteral("DPT")).SetTransactionType(105);
})
NV_IMPLEMENT_CLASS(TNvObjOtherPayment, &TNvObjCustomJV::ClassInfo(), &NvFactory<TNvObjOtherPayment>, {
    info.SetXMLName(QStringLiteral("OTHERPAYMENT")).SetDocumentCode(QStringLiteral("PMT")).SetTransactionType(100);
})
NV_IMPLEMENT_CLASS(TNvObjJV_ProjExpPay, &TNvObjCustomJV::ClassInfo(), &NvFactory<TNvObjJV_ProjExpPay>,
                   { info.SetDocumentCode(QString()).SetTransactionType(-1); })
NV_IMPLEMENT_CLASS(TNvObjJVDet, &TNvObjDetailAccount::ClassInfo(), &NvFactory<TNvObjJVDet>,
                   { info.SetDetailXMLName(QStringLiteral("ACCOUNTLINE")); })
NV_IMPLEMENT_CLASS(TNvObjJVDetOB, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjJVDetOB>, {})
NV_IMPLEMENT_CLASS(TNvObjDeptProjectOB, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjDeptProjectOB>,
                   { info.SetXMLName(QStringLiteral("DEPTPROJECTOB")); })
NV_IMPLEMENT_CLASS(TNvObjProjectOB, &TNvObjDeptProjectOB::ClassInfo(), &NvFactory<TNvObjProjectOB>, {})
NV_IMPLEMENT_CLASS(TNvObjGLHist, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjGLHist>,
                   { info.SetXMLName(QStringLiteral("GLHIST")); })
NV_IMPLEMENT_CLASS(TNvObjGLActual, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjGLActual>,
                   { info.SetXMLName(QStringLiteral("GLACTUAL")); })
NV_IMPLEMENT_CLASS(TNvObjConsolidation, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjConsolidation>, {})

namespace {

// Voucher types and their words in the exchange documents.
struct TJVSourceWord {
    const char* Code;
    const char* Word;
};
constexpr TJVSourceWord JVSourceWords[] = {{"PMT", "other payment"}, {"DPT", "other deposit"},  {"UGL", "period end"},
                                           {"DPR", "depreciation"},  {"RO", "rollover"},        {"MFG", "period end manufacture"}};

} // namespace

// ------------------------------------------------------------------ voucher

QString TNvJVTransTypeProperty::GetText() const
{
    // The class's rule only stores its own type; it never reads the text back.
    if (auto* voucher = dynamic_cast<TNvObjCustomJV*>(Owner()))
        voucher->GetTransType();
    return StoredText();
}

QString TNvObjCustomJV::JVSourceToText(const QString& code)
{
    for (const TJVSourceWord& w : JVSourceWords)
        if (code.compare(QLatin1String(w.Code), Qt::CaseInsensitive) == 0)
            return QLatin1String(w.Word);
    return QStringLiteral("journal voucher");
}

QString TNvObjCustomJV::TextToJVSource(const QString& text)
{
    for (const TJVSourceWord& w : JVSourceWords)
        if (text.compare(QLatin1String(w.Word), Qt::CaseInsensitive) == 0)
            return QLatin1String(w.Code);
    return QStringLiteral("JV");
}

TNvObjCustomJV::TNvObjCustomJV() : FUserPrevilege(std::make_unique<TNvUserPrevilege>(this))
{
    SetKeyProcedure(NvNew<TNvSproc_GETJVID>());
}

TNvObjCustomJV::~TNvObjCustomJV() = default;

void TNvObjCustomJV::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("JV"));
    SetKeyField(QStringLiteral("JVID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    NvDefineColumns({{&Source, "SOURCE", "Source"},
                     {&TransType, "TRANSTYPE", "Type", 100},
                     {&TransDescription, "TRANSDESCRIPTION", "Description", 180},
                     {&JVAmount, "JVAMOUNT", "Amount", 120},
                     {&Posted, "POSTED", ""},
                     {&GLHistID, "GLHISTID", "Account History"},
                     {&ChequeNo, "CHEQUENO", "Cheque No"},
                     {&Payee, "PAYEE", "Payee"},
                     {&VoidCheque, "VOIDCHEQUE", "Void Cheque"},
                     {&ReconcileID, "RECONCILEID", "Reconciled"},
                     {&GLAccountID, "", ""},
                     {&MultiCurrency, "", ""},
                     {&Rate, "", ""},
                     {&InvoiceNo, "JVNUMBER", "JV No", 120},
                     {&InvoiceDate, "TRANSDATE", "JV Date"},
                     {&GLYear, "GLYEAR", "Year"},
                     {&GLPeriod, "GLPERIOD", "Period"},
                     {&TemplateID, "TEMPLATEID", "Template"},
                     {&OldInvoiceNo, "", ""}});
    using namespace NvObjJVText;
    NvSetCoded(Source, {QStringLiteral("GL"), QStringLiteral("PE"), QStringLiteral("FA")},
               {SOURCE_GENERAL.Text(), SOURCE_PERIOD_END.Text(), SOURCE_FIXED_ASSET.Text()});
    NvSetCoded(TransType,
               {QStringLiteral("JV"), QStringLiteral("RO"), QStringLiteral("PRJ"), QStringLiteral("DPR"), QStringLiteral("UGL"),
                QStringLiteral("MFG")},
               {TYPE_VOUCHER.Text(), TYPE_ROLL_OVER.Text(), TYPE_PROJECT_PAYMENT.Text(), TYPE_DEPRECIATION.Text(),
                TYPE_PERIOD_END_GAIN_LOSS.Text(), TYPE_PRODUCTION_PERIOD_END.Text()});
    NvSetYesNo(VoidCheque);
    UniqueKeys().Add(&InvoiceNo);
    UniqueKeys().Add(&TransType);
    Details.ObjectList.SetItemClass(&TNvObjJVDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    GetTransType();
}

void TNvObjCustomJV::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Source, "SOURCE"},
                  {&TransType, "TRANSTYPE", true},
                  {&TransDescription, "TRANSDESCRIPTION"},
                  {&JVAmount, "JVAMOUNT"},
                  {&InvoiceNo, "JVNUMBER", true},
                  {&InvoiceDate, "TRANSDATE"},
                  {&OldInvoiceNo, "OLD_JVNUMBER"}});
    TransType.OnGetXMLValue = [this](TNvObjectProperty&, Variant& value) { value = JVSourceToText(GetTransType().GetText()); };
    TransType.OnSetXMLValue = [this](TNvObjectProperty&, const Variant& value) {
        GetTransType().SetText(TextToJVSource(VarIsNullOrEmpty(value) ? QString() : nvprop::VariantToText(value)));
    };
}

bool TNvObjCustomJV::Load(const Variant& id)
{
    const bool found = TNvObjectMasterDetail::Load(id);
    GetTransType();
    return found;
}

void TNvObjCustomJV::DoClear()
{
    TNvObjectMasterDetail::DoClear();
    GetTransType();
}

TNvVarchar3Property& TNvObjJV::GetTransType()
{
    if (TransType.IsNull())
        TransType.SetText(QStringLiteral("JV"));
    return TransType;
}

void TNvObjJV::DefineXML()
{
    TNvObjCustomJV::DefineXML();
    GetTransType().SetImplicit(true);
}

TNvVarchar3Property& TNvObjOtherDeposit::GetTransType()
{
    TransType.SetText(QStringLiteral("DPT"));
    return TransType;
}

void TNvObjOtherDeposit::DefineXML()
{
    TNvObjCustomJV::DefineXML();
    NvDefineTags({{&GLAccountID, "GLACCOUNT"}, {&Rate, "RATE"}});
    GetTransType().SetImplicit(true);
}

TNvVarchar3Property& TNvObjOtherPayment::GetTransType()
{
    TransType.SetText(QStringLiteral("PMT"));
    return TransType;
}

void TNvObjOtherPayment::DefineXML()
{
    TNvObjCustomJV::DefineXML();
    NvDefineTags({{&GLAccountID, "GLACCOUNT"}, {&Rate, "RATE"}});
    GetTransType().SetImplicit(true);
    NvDefineTags({{&ChequeNo, "CHEQUENO"}, {&Payee, "PAYEE"}, {&VoidCheque, "VOIDCHEQUE"}});
}

void TNvObjJV_ProjExpPay::DefineFields()
{
    TNvObjCustomJV::DefineFields();
    SetReportSourceName(QStringLiteral("JV_PRJ"));
    NvDefineColumns({{&InvoiceNo, nullptr, "Voucher No."}, {&InvoiceDate, nullptr, "Payment Date"}, {&TransDescription, nullptr, "Description"}});
    NvClearCaptions({&Source, &TransType, &JVAmount, &GLHistID, &ChequeNo, &Payee, &VoidCheque, &ReconcileID, &TemplateID});
}

// ------------------------------------------------------------------ voucher line

void TNvObjJVDet::DefineFields()
{
    TNvObjDetailAccount::DefineFields();
    SetTableName(QStringLiteral("JVDET"));
    SetKeyField(QStringLiteral("JVID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Subsidiary, "SUBSIDIARY", "Subsidiary"},
                     {&Description, "DESCRIPTION", "Memo"},
                     {&Rate, "RATE", "Rate"},
                     {&PrimeAmount, "PRIMEAMOUNT", "Prime Amount"},
                     {&TxDate, "TXDATE", ""},
                     {&ReconcileID, "RECONCILEID", "Reconciled"},
                     {&Posted, "POSTED", ""},
                     {&FixAssetID, "FIXASSETID", "Fixed Asset"},
                     {&GLAccountNo, "", ""},
                     {&Debit, "", ""},
                     {&Credit, "", ""},
                     {&DeptNo, "", ""},
                     {&ProjectNo, "", ""},
                     {&PersonNo, "", ""},
                     {&CurrencyName, "", ""},
                     {&Seq, "SEQ", "Sequence No."},
                     {&GLAccountID, "GLACCOUNT", "GL Account"},
                     {&DeptID, "DEPTID", "Dept."},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&GLAmount, "GLAMOUNT", "Base Amount"}});
    SetSecondKeyFieldName(Seq.FieldName());
    // Values of the document exchange's data sets without a column of their own.
    GLAccountNo.SetDataFieldName(QStringLiteral("GLACCOUNTNO"));
    Debit.SetDataFieldName(QStringLiteral("DEBIT"));
    Credit.SetDataFieldName(QStringLiteral("CREDIT"));
    DeptNo.SetDataFieldName(QStringLiteral("DEPTNO"));
    ProjectNo.SetDataFieldName(QStringLiteral("PROJECTNO"));
    PersonNo.SetDataFieldName(QStringLiteral("PERSONNO"));
    GLAccountNo.SetIDProperty(&GLAccountID);
    DeptNo.SetIDProperty(&DeptID);
    ProjectNo.SetIDProperty(&ProjectID);
    PersonNo.SetIDProperty(&Subsidiary);
    PersonNo.OnGetPersonType = [this] {
        auto* person = dynamic_cast<TNvObjPersonData*>(Subsidiary.GetLookupObject());
        return person && !person->PersonType.IsNull() ? int(person->PersonType.GetSmallint()) : -1;
    };
}

void TNvObjJVDet::DefineXML()
{
    TNvObjDetailAccount::DefineXML();
    NvDefineTags({{&Subsidiary, "SUBSIDIARY"},
                  {&Description, "DESCRIPTION"},
                  {&Rate, "RATE"},
                  {&PrimeAmount, "PRIMEAMOUNT"},
                  {&TxDate, "TXDATE"},
                  {&Posted, "POSTED"},
                  {&FixAssetID, "FIXASSETID"},
                  {&CurrencyName, "CURRENCYNAME"},
                  {&Seq, "KeyID", true}});
}

Currency TNvObjJVDet::GetDebit()
{
    if (Busy())
        return Debit.GetCurrency();
    TNvBusyScope busy(*this);
    const Currency amount = GLAmount.GetCurrency();
    Debit.SetCurrency(amount >= Currency() ? amount : Currency());
    return Debit.GetCurrency();
}

Currency TNvObjJVDet::GetCredit()
{
    if (Busy())
        return Credit.GetCurrency();
    TNvBusyScope busy(*this);
    const Currency amount = GLAmount.GetCurrency();
    Credit.SetCurrency(amount > Currency() ? Currency() : Currency() - amount);
    return Credit.GetCurrency();
}

Currency TNvObjJVDet::GetPrimeAmount()
{
    if (!Busy() && !GLAmount.IsNull() && !Rate.IsNull() && PrimeAmount.GetCurrency() == Currency()) {
        const Currency rate = Rate.GetCurrency();
        PrimeAmount.SetCurrency(rate == Currency() ? GLAmount.GetCurrency() : GLAmount.GetCurrency() / rate);
    }
    return PrimeAmount.GetCurrency();
}

// ------------------------------------------------------------------ opening balances

void TNvObjJVDetOB::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("JVDET"));
    SetKeyField(QStringLiteral("JVID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&GLAccountID, "GLACCOUNT", "Account"}, {&GLAmount, "GLAMOUNT", "Amount", 120}});
}

void TNvObjDeptProjectOB::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("DEPTPROJECTOB"));
    SetKeyField(QStringLiteral("DEPTID"));
    SetPageClassName(QStringLiteral("TShowPage_Department"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&JVID, "JVID", "Journal Voucher"},
                     {&DeptID, "DEPTID", "Dept."},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&IsDept, "ISDEPT", ""},
                     {&OBDate, "OBDATE", "OB Date"}});
    SetSecondKeyFieldName(JVID.FieldName());
}

void TNvObjDeptProjectOB::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&JVID, "JVID"}, {&DeptID, "DEPTID"}, {&ProjectID, "PROJECTID"}, {&IsDept, "ISDEPT"}, {&OBDate, "OBDATE"}});
}

void TNvObjProjectOB::DefineFields()
{
    TNvObjDeptProjectOB::DefineFields();
    SetReportSourceName(QStringLiteral("PROJECTOB"));
    SetKeyField(QStringLiteral("PROJECTID"));
    SetPageClassName(QStringLiteral("TShowPage_SimpleProject"));
    NvDefineColumns({{&OBDet, "JVID", "Opening Balance"}});
    NvClearCaptions({&JVID, &DeptID, &IsDept});
}

// ------------------------------------------------------------------ account history

void TNvObjGLHist::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("GLHIST"));
    SetKeyField(QStringLiteral("INVOICEID"));
    Id.SetCaption(QString());
    NvNoBranchColumn(*this);
    NvDefineColumns({{&GLHistID, "GLHISTID", "History ID"},
                     {&SEQ, "SEQ", "Seq"},
                     {&GLAccountID, "GLACCOUNT", "Account"},
                     {&GLYear, "GLYEAR", "Year"},
                     {&GLPeriod, "GLPERIOD", "Period"},
                     {&Source, "SOURCE", "Source", 100},
                     {&TransType, "TRANSTYPE", "Trans. Type"},
                     {&TransDate, "TRANSDATE", "Date"},
                     {&BaseAmount, "BASEAMOUNT", "Base Amount"},
                     {&PrimeAmount, "PRIMEAMOUNT", "Prime Amount"},
                     {&TransDescription, "TRANSDESCRIPTION", "Description", 160},
                     {&InvoiceID, "INVOICEID", ""},
                     {&PersonID, "PERSONID", nullptr},
                     {&FAssetID, "FASSETID", "Fixed Asset"},
                     {&DeptID, "DEPTID", "Dept."},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&ConsolidationID, "CONSOLIDATIONID", "Consolidation"}});
    PersonID.SetCaption(Format(QStringLiteral("%s/%s"), {QStringLiteral("Customers"), QStringLiteral("Vendors")}));
    SetSecondKeyFieldName(SEQ.FieldName());
    // The captions a report shows, in the language of the program.
    TransDate.SetCaption(ProjectResourceString::STR_DATE.Text());
    TransDescription.SetCaption(ProjectResourceString::STR_DESCRIPTION.Text());
    GLHistID.SetVisible(false);
    SEQ.SetVisible(false);
    GLAccountID.SetInnerJoin(true);
    // A cell opens the transaction named by the row's source and type.
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.SOURCE+SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSACTION")});
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&GLYear, &GLPeriod, &Source, &TransType, &TransDate,
                                                                          &BaseAmount, &PrimeAmount, &TransDescription}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = QStringList{drill};
    }
}

void TNvObjGLHist::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&Id, "GLHISTID"},
                  {&SEQ, "KeyID"},
                  {&GLAccountID, "GLACCOUNT"},
                  {&GLYear, "GLYEAR"},
                  {&GLPeriod, "GLPERIOD"},
                  {&Source, "SOURCE"},
                  {&TransType, "TRANSTYPE"},
                  {&TransDate, "TRANSDATE"},
                  {&BaseAmount, "BASEAMOUNT"},
                  {&PrimeAmount, "PRIMEAMOUNT"},
                  {&TransDescription, "TRANSDESCRIPTION"},
                  {&InvoiceID, "INVOICEID"},
                  {&PersonID, "PERSONID"},
                  {&FAssetID, "FASSETID"},
                  {&DeptID, "DEPTID"},
                  {&ProjectID, "PROJECTID"}});
}

// ------------------------------------------------------------------ actual and budget figures

void TNvObjGLActual::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("GLACTUAL"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    NvNoBranchColumn(*this);
    const QString current = QStringLiteral("Current Value");
    NvDefineColumns({{&GLAccountID, "GLACCOUNT", "Account"},
                     {&GLYear, "GLYEAR", "Year", 40},
                     {&ActualBudget, "ACTUALBUDGET", "ACTUALBUDGET"},
                     {&BaseAmountOpBal, "BASEAMOUNTOPBAL", nullptr, 120},
                     {&PrimeAmountOpBal, "PRIMEAMOUNTOPBAL", nullptr, 120},
                     {&BudgetAmountOpBal, "BUDGETAMOUNTOPBAL", "Budget Op.Balance", 120}});
    BaseAmountOpBal.SetCaption(Format(QStringLiteral("%s (%s)"), {QStringLiteral("Base Op. Balance"), current}));
    PrimeAmountOpBal.SetCaption(Format(QStringLiteral("%s (%s)"), {QStringLiteral("Prime Op. Balance"), current}));
    for (const char* prefix : {"BaseAmount", "PrimeAmount", "BudgetAmount"}) {
        const auto run = NvNumberedRun(*this, prefix, 12);
        for (size_t i = 0; i < run.size(); ++i) {
            run[i]->SetFieldName(QLatin1String(prefix).toString().toUpper() + QString::number(i + 1));
            run[i]->SetCaption(QStringLiteral("Period %1").arg(i + 1));
        }
    }
    SetSecondKeyFieldName(GLYear.FieldName());
    AddRowKeyFieldName(ActualBudget.FieldName());
}

void TNvObjGLActual::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvTagEveryColumn(*this);
}

// ------------------------------------------------------------------ consolidation source

void TNvObjConsolidation::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PERSONDATA"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&PersonNo, "PERSONNO", "No."}, {&Name, "NAME", "Name", 150}, {&Notes, "NOTES", "Source", 250}});
    // A row without a name prints as the own company.
    const TCompanyData* company = GetCompanyData();
    QString own = company ? company->CompanyName : QString();
    own = QLatin1Char('\'') + own.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    Name.DisplayScript() = QStringList{
        Format(QStringLiteral("If SELFTABLE.NAME = Null then TfrxMemoView(Sender).Memo.Text := %s;"), {own})};
}
