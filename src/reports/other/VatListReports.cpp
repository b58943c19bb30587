/*
 * Builds three lists of tax ledger lines, output VAT, input VAT and their reconciliation, each
 * from a stored procedure that takes the date range. A query object describes the columns of each
 * procedure and the page a line opens; a report lays them out. The shared DefineReport calls
 * AddSourceTable and AddPersonColumn of the subclass at fixed points and names its columns through
 * Column, which needs SourceName set beforehand. PrepareRelatedTables then writes the total
 * expressions and footer scripts, which work together through the report variable
 * IsTotalIncludeOB; the reconciliation adds VarValue1 for its signed sum.
 */
#include "reports/other/VatListReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/other/VatListText.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjTaxationPPN, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjTaxationPPN>, {})
NV_IMPLEMENT_CLASS(TNvObjPPNKELUAR, &TNvObjTaxationPPN::ClassInfo(), &NvFactory<TNvObjPPNKELUAR>, {})
NV_IMPLEMENT_CLASS(TNvObjPPNMASUK, &TNvObjTaxationPPN::ClassInfo(), &NvFactory<TNvObjPPNMASUK>, {})
NV_IMPLEMENT_CLASS(TNvObjPPNREKONSILIASI, &TNvObjTaxationPPN::ClassInfo(), &NvFactory<TNvObjPPNREKONSILIASI>, {})

namespace VLTxt = VatListText;

namespace {

// The document types of the ledger lines: code, label, the page that opens the document.
struct TVatDocumentType {
    const char* Code;
    // A pointer, so the text is taken when the fields are defined and not when this table is set
    // up.
    const TResString* Label;
    const char* Page;
};

// The order here is the order of the coded labels. A new type gets its label in all three lists
// from this table alone, but opens a page only once its code is also passed to
// DefineDocumentDrill.
const TVatDocumentType VatDocumentTypes[] = {
    {"1", &VLTxt::TYPE_PURCHASE_INVOICE, "TShowPage_PurchaseInvoice"},
    {"2", &VLTxt::TYPE_PURCHASE_RETURN, "TShowPage_PurchaseReturn"},
    {"3", &VLTxt::TYPE_SALES_INVOICE, "TShowPage_SalesInvoice"},
    {"4", &VLTxt::TYPE_SALES_RETURN, "TShowPage_SalesReturn"},
    {"5", &VLTxt::TYPE_JOURNAL_VOUCHER, "TShowPage_JournalVoucher"},
    {"6", &VLTxt::TYPE_PAYMENT, "TShowPage_OtherPayment"},
    {"7", &VLTxt::TYPE_DEPOSIT, "TShowPage_OtherDeposit"},
    {"8", &VLTxt::TYPE_PURCHASE_PAYMENT, "TShowPage_VendorPayment"},
    {"9", &VLTxt::TYPE_SALES_RECEIPT, "TShowPage_CustReceipt"},
};

// Compares the characters, not the pointers, since the codes come from literals at other places.
// An unknown code gives null, which the caller has to test.
const TVatDocumentType* VatDocumentType(const char* code)
{
    for (const TVatDocumentType& t : VatDocumentTypes)
        if (qstrcmp(t.Code, code) == 0)
            return &t;
    return nullptr;
}

bool VatTaxReportRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("TAXR"));
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjTaxationPPN::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetKeyField(QStringLiteral("INVOICEID"));
    NvDefineColumns({{&Tax, "TAXCODE", "Tax"},
                     {&AccDesc, "ACCDESC", "Nama Akun", 220},
                     {&BaseAmount, "BASEAMOUNT", "Saldo Awal", 180},
                     {&TaxDesc, "TAXDESC", "Kode Pajak"},
                     {&Tanggal, "TANGGAL", "Tanggal"},
                     {&NoRef, "NOREF", "No. Referensi", 120},
                     {&NoFaktur, "NOFAKTUR", "No. Faktur Pajak", 100},
                     {&TKurs, "TKURS", "Kurs Pajak"},
                     {&PPN, "PPN", "Jumlah Pajak", 120},
                     {&TipeTrans, "TIPETRANS", "Tipe Transaksi"},
                     {&GLAccount, "GLACCOUNT", "Nama Akun"},
                     {&FiscalDate, "FISCALDATE", "Tgl. Pajak"},
                     {&AccountOpening, "ACCOUNTOPENING", "Saldo Awal Akun"}});
    // Set apart from the table above because its caption is a translatable text read at run time.
    // GLHISTID is also the last sorting group of the reports.
    HistoryID.SetFieldName(QStringLiteral("GLHISTID"));
    HistoryID.SetCaption(VLTxt::CAP_HISTORY_ID.Text());
    QStringList codes, labels;
    for (const TVatDocumentType& t : VatDocumentTypes) {
        codes << QLatin1String(t.Code);
        labels << t.Label->Text();
    }
    NvSetCoded(TipeTrans, codes, labels);
}

// Writes one IF chain on TIPETRANS and gives it to four columns. For PPNKELUAR and the codes 3 and
// 4 the lines are: IF (PPNKELUAR.TIPETRANS) = '3' THEN BEGIN, PAGENAME##TShowPage_SalesInvoice,
// END ELSE IF (PPNKELUAR.TIPETRANS) = '4' THEN BEGIN, PAGENAME##TShowPage_SalesReturn, END; At
// least one known code is needed, or only the closing END; is left.
void TNvObjTaxationPPN::DefineDocumentDrill(const QString& source, std::initializer_list<const char*> codes)
{
    QStringList lines;
    bool first = true;
    for (const char* code : codes) {
        const TVatDocumentType* t = VatDocumentType(code);
        // An unknown code is skipped with first untouched, so the chain still opens with a plain
        // IF.
        if (!t)
            continue;
        lines << QStringLiteral("%1IF (%2.TIPETRANS) = '%3' THEN BEGIN")
                     .arg(first ? QString() : QStringLiteral("END ELSE "), source, QLatin1String(t->Code));
        lines << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(t->Page)});
        first = false;
    }
    lines << QStringLiteral("END;");
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&PPN, &Tanggal, &NoRef, &FiscalDate}) {
        p->DrillDownScript() = lines;
        p->SetDrillDown(true);
    }
}

void TNvObjPPNKELUAR::DefineFields()
{
    TNvObjTaxationPPN::DefineFields();
    SetTableName(QStringLiteral("PPNKELUAR"));
    Customer.SetFieldName(QStringLiteral("PERSONID"));
    Customer.SetCaption(VLTxt::CAP_CUSTOMER.Text());
    // TableName() is read here, so SetTableName has to come before. Sales documents and receipts
    // are listed with the three general types; the purchase codes 1, 2 and 8 have no branch and
    // open no page.
    DefineDocumentDrill(TableName(), {"3", "4", "9", "5", "6", "7"});
}

void TNvObjPPNMASUK::DefineFields()
{
    TNvObjTaxationPPN::DefineFields();
    SetTableName(QStringLiteral("PPNMASUK"));
    Vendor.SetFieldName(QStringLiteral("PERSONID"));
    Vendor.SetCaption(VLTxt::CAP_VENDOR.Text());
    DefineDocumentDrill(TableName(), {"1", "2", "8", "5", "6", "7"});
}

void TNvObjPPNREKONSILIASI::DefineFields()
{
    TNvObjTaxationPPN::DefineFields();
    SetTableName(QStringLiteral("PPNREKONSILIASI"));
    Person.SetFieldName(QStringLiteral("PERSONID"));
    Person.SetCaption(VLTxt::CAP_PERSON.Text());
    TipePPN.SetFieldName(QStringLiteral("TIPEPPN"));
    TipePPN.SetCaption(VLTxt::CAP_TYPE.Text());
    // The code doubles as the sign of the line: the grand total of the reconciliation multiplies
    // by it.
    NvSetCoded(TipePPN, {QStringLiteral("1"), QStringLiteral("-1")},
               {QStringLiteral("Daftar PPN Masukan"), QStringLiteral("Daftar PPN Keluaran")});
    DefineDocumentDrill(TableName(), {"1", "2", "3", "4", "8", "9", "5", "6", "7"});
}

void RegisterVatListObjects()
{
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjPPNKELUAR::ClassInfo(), &TNvObjPPNMASUK::ClassInfo(), &TNvObjPPNREKONSILIASI::ClassInfo()});
}

// ------------------------------------------------------------------ the common list

bool TNvxReportTaxationPPN::HasViewRight() const
{
    return VatTaxReportRight();
}

void TNvxReportTaxationPPN::DefineReport()
{
    TNvxReport::DefineReport();
    // TAX goes in first because the join of the two single lists refers to TAX.TAXID.
    AddRelatedTable(QStringLiteral("TAX"), QString(), QString(), QString());
    AddSourceTable();
    AddUsedColumn(Column("TANGGAL"), true);
    AddUsedColumn(Column("FISCALDATE"), true);
    AddUsedColumn(Column("TIPETRANS"), false);
    AddUsedColumn(Column("NOREF"), true);
    AddUsedColumn(Column("NOFAKTUR"), false);
    AddPersonColumn();
    // The column just added by the subclass is the last one, so it is the person that gets hidden
    // on view; this has to run before another column is added.
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    if (const TRptNode last = columns.Last())
        last.SetFlag("VISIBLEONVIEW", false);
    AddUsedColumn(Column("TKURS"), false).SetFlag("SHOWGRANDTOTAL", false);
    AddUsedColumn(Column("PPN"), true);
    AddUsedColumn(Column("ACCDESC"), false);
    const TRptNode opening = AddUsedColumn(Column("BASEAMOUNT"), false);
    // Inserting at position 1 puts the caption before the amount: 1,500 prints as Saldo Awal :
    // 1,500.
    opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("  Insert('%s : ', TfrxMemoView(Sender).Memo.Text, 1 );"),
                                               {QStringLiteral("Saldo Awal")}));
    opening.List("USERSCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).HAlign := haLeft;"));

    // Groups nest in the order they are added: account, then tax, then date and ledger line. Each
    // column total follows directly after the group it belongs to.
    const TRptNode account = AddReportGroup(Column("ACCDESC"), QStringLiteral("ASC"), true, true, true, true, QString(), QString());
    account.List("GROUPCOLUMN").Add().SetText("ALIASNAME", Column("ACCDESC"));
    account.List("GROUPCOLUMN").Add().SetText("ALIASNAME", Column("BASEAMOUNT"));
    AddGroupColumnTotal(Column("PPN"));
    AddReportGroup(Column("TAXDESC"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    AddGroupColumnTotal(Column("PPN"));
    // These two only sort; GLHISTID settles the order of lines with the same date.
    AddReportGroup(Column("TANGGAL"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(Column("GLHISTID"), QString(), false, false, false, false, QString(), QString());

    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 1);
    const TRptNode total = root.Child("REPORTGRANDTOTAL");
    total.SetFlag("VISIBLE", true);
    total.SetInteger("FONTSIZE", 10);
    total.SetColour("FONTCOLOR", 255);
    total.SetText("GRANDTOTALDESC", QStringLiteral("Saldo Akhir"));
    // USERTOTALTEXT reads this variable and the footer scripts set it, so it has to exist; 0
    // leaves the opening out.
    root.List("REPORTVARIABLE").AddVariable(QStringLiteral("IsTotalIncludeOB")).SetText("VARIABLEVALUE", QStringLiteral("0"));
}

void TNvxReportTaxationPPN::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const QString ppnAlias = Column("PPN").toUpper(), openingAlias = Column("BASEAMOUNT").toUpper();
    int ppn = -1, opening = -1;
    for (int i = 0; i < columns.Count(); ++i) {
        const QString alias = columns[i].Text("ALIASNAME").toUpper();
        if (alias == ppnAlias)
            ppn = i;
        else if (alias == openingAlias) {
            opening = i;
            columns[i].SetFlag("COLUMNISREQUIRED", true);
        }
    }
    // The opening balance is fetched even if the layout dropped it, but stays hidden. The index in
    // ppn was taken before, so added columns must go to the end of the list.
    if (opening < 0) {
        const TRptNode c = columns.AddColumn(Column("BASEAMOUNT"));
        c.SetFlag("VISIBLEONVIEW", false);
        c.SetFlag("COLUMNISREQUIRED", true);
    }
    // Every row carries its account's opening balance, so a total over several accounts (a side
    // of the reconciliation, the whole list) cannot add the opening of one row: it adds the
    // opening each account carries on its first row only.
    TRptNode once = columns.FindColumn(Column("ACCOUNTOPENING"));
    if (!once)
        once = columns.AddColumn(Column("ACCOUNTOPENING"));
    once.SetFlag("VISIBLEONVIEW", false);
    once.SetFlag("COLUMNISREQUIRED", true);
    once.SetFlag("SHOWGRANDTOTAL", false);
    const int openings = TNvxReport::IndexOfUsedColumn(root, Column("ACCOUNTOPENING"));
    if (ppn >= 0) {
        const TRptNode c = columns[ppn];
        c.SetFlag("COLUMNISREQUIRED", true);
        // The closing balance: openings plus tax amounts. COLUMNVALUE_ counts from 1 while the
        // indexes count from 0, so PPN at 7 and ACCOUNTOPENING at 10 give COLUMNVALUE_11 +
        // COLUMNVALUE_8. With two accounts opening at 100 and 50 and tax amounts of 30 in all, the
        // total is 180.
        c.SetText("GRANDTOTALTEXT", Format(QStringLiteral(" <SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0)> + <SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0)>"),
                                           {openings + 1, ppn + 1}));
        // Group totals choose by the variable: with 1 they add the openings as above, with 0 they
        // sum the tax amounts alone.
        c.SetText("USERTOTALTEXT",
                  Format(QStringLiteral(" IIF( Report.Variables['IsTotalIncludeOB'] = 1,  <SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0)> + "
                                        "<SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0)>, <SUM(<First_Query.\"COLUMNVALUE_%d\">,0,0)>)"),
                         {openings + 1, ppn + 1, ppn + 1}));
    }
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    const QString accountAlias = Column("ACCDESC").toUpper(), typeAlias = Column("TIPEPPN").toUpper();
    for (int i = 0; i < groups.Count(); ++i) {
        const TRptNode g = groups[i];
        const QString alias = g.Text("ALIASNAME").toUpper();
        // Emptied first because this runs each time the definition is prepared, and the lines
        // would pile up.
        g.List("FOOTERSCRIPTS").Clear();
        // An opening belongs to an account, not to one of its taxes: it sits on the account's
        // first row, so a tax footer that included it would give the whole opening to whichever
        // tax holds that row. Groups on other columns get 0 as well.
        g.List("FOOTERSCRIPTS").AddLine(alias == accountAlias || alias == typeAlias
                                            ? QStringLiteral("  Report.Variables['IsTotalIncludeOB'] := 1")
                                            : QStringLiteral("  Report.Variables['IsTotalIncludeOB'] := 0"));
    }
}

// ------------------------------------------------------------------ output VAT

QString TNvxReportPPNKeluaran::GetReportTitle()
{
    return VLTxt::KELUARAN_TITLE.Text();
}

QString TNvxReportPPNKeluaran::GetReportDescription()
{
    return VLTxt::KELUARAN_DESC.Text();
}

void TNvxReportPPNKeluaran::DefineReport()
{
    TNvxReportTaxationPPN::DefineReport();
}

void TNvxReportPPNKeluaran::AddSourceTable()
{
    // The join text starts with the arguments of the procedure, giving PPNKELUAR (PARAMDATE1,
    // PARAMDATE2) ON PPNKELUAR.TAXID=TAX.TAXID. Rows without a document are dropped.
    AddRelatedTable(SourceName, QString(), QStringLiteral("AND PPNKELUAR.INVOICEID IS NOT NULL"),
                    Format(QStringLiteral("(%s, %s) ON PPNKELUAR.TAXID=TAX.TAXID"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
}

void TNvxReportPPNKeluaran::AddPersonColumn()
{
    AddUsedColumn(QStringLiteral("PPNKELUAR_PERSONID.NAME"), true);
}

// ------------------------------------------------------------------ input VAT

QString TNvxReportPPNMasukan::GetReportTitle()
{
    return VLTxt::MASUKAN_TITLE.Text();
}

QString TNvxReportPPNMasukan::GetReportDescription()
{
    return VLTxt::MASUKAN_DESC.Text();
}

void TNvxReportPPNMasukan::DefineReport()
{
    TNvxReportTaxationPPN::DefineReport();
}

void TNvxReportPPNMasukan::AddSourceTable()
{
    AddRelatedTable(SourceName, QString(), QStringLiteral("AND PPNMASUK.INVOICEID IS NOT NULL"),
                    Format(QStringLiteral("(%s, %s) ON PPNMASUK.TAXID=TAX.TAXID"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
}

void TNvxReportPPNMasukan::AddPersonColumn()
{
    AddUsedColumn(QStringLiteral("PPNMASUK_PERSONID.NAME"), true);
}

// ------------------------------------------------------------------ reconciliation

QString TNvxReportPPNRekonsiliasi::GetReportTitle()
{
    return VLTxt::REKONSILIASI_TITLE.Text();
}

QString TNvxReportPPNRekonsiliasi::GetReportDescription()
{
    return VLTxt::REKONSILIASI_DESC.Text();
}

void TNvxReportPPNRekonsiliasi::DefineReport()
{
    // The type group comes first, so that it is the outermost: input VAT (1) before output (-1).
    TNvxReport::DefineReport();
    // The shared DefineReport below runs the base definition once more, and that call must leave
    // this group standing.
    AddReportGroup(QStringLiteral("PPNREKONSILIASI.TIPEPPN"), QStringLiteral("DESC"), true, true, false, true, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("PPNREKONSILIASI.PPN"));
    TNvxReportTaxationPPN::DefineReport();
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
}

void TNvxReportPPNRekonsiliasi::AddSourceTable()
{
    // The framework's first table becomes the procedure; the taxes are joined to it.
    const TRptList tables = Definition().Child("RELATEDTABLES").List("TABLE");
    if (const TRptNode first = tables.First()) {
        first.SetText("TABLENAME", SourceName);
        first.SetText("JOINFIELDS", Format(QStringLiteral("(%s,%s)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    }
    // The reverse of the single lists: here TAX follows the procedure, because its join names
    // PPNREKONSILIASI.
    AddRelatedTable(QStringLiteral("TAX"), QString(), QString(), QStringLiteral("ON PPNREKONSILIASI.TAXID=TAX.TAXID"));
}

void TNvxReportPPNRekonsiliasi::AddPersonColumn()
{
    AddUsedColumn(QStringLiteral("PPNREKONSILIASI_PERSONID.NAME"), true);
}

void TNvxReportPPNRekonsiliasi::PrepareRelatedTables(const TRptNode& root)
{
    // Runs first, since it writes the GRANDTOTALTEXT of PPN that is replaced below; its
    // USERTOTALTEXT for the groups is kept.
    TNvxReportTaxationPPN::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // The opening enters the running sum with the sign of its side. Input opening 100 and tax 40
    // against output opening 50 and tax 120 give 100 + 40 - 50 - 120 = -30, an under-payment.
    if (const TRptNode opening = columns.FindColumn(QStringLiteral("PPNREKONSILIASI.BASEAMOUNT"))) {
        opening.List("GHSCRIPTS").Clear();
        opening.List("GHSCRIPTS").AddLine(QStringLiteral(
            "  Report.variables['VarValue1'] := Report.variables['VarValue1']+(PPNREKONSILIASI.BASEAMOUNT* PPNREKONSILIASI.TIPEPPN);"));
    }
    const TRptNode ppn = columns.FindColumn(QStringLiteral("PPNREKONSILIASI.PPN"));
    if (!ppn)
        return;
    const TRptNode total = root.Child("REPORTGRANDTOTAL");
    total.SetText("GRANDTOTALDESC", QStringLiteral("Total PPN"));
    ppn.List("USERSCRIPTS").Clear();
    ppn.List("USERSCRIPTS").AddLine(
        QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1']+(PPNREKONSILIASI.PPN* PPNREKONSILIASI.TIPEPPN);"));
    // %0:s takes the first argument again, so the variable is written twice; a variable that is
    // still null gives 0.
    ppn.SetText("GRANDTOTALTEXT", Format(QStringLiteral("IIF(%s <> NULL, %0:s, 0)"), {QStringLiteral("Report.variables['VarValue1']")}));
    const TRptList desc = total.List("DESCSCRIPTS");
    desc.Clear();
    // Pascal allows no semicolon before else, so only the last line has one. A sum of exactly 0
    // reads Nihil.
    for (const char* line : {"if (Report.variables['VarValue1'] > 0) then", "  ReportGrandTotalDesc.memo.text := 'Total Lebih Bayar PPN'",
                             "else if (Report.variables['VarValue1'] < 0) then", "  ReportGrandTotalDesc.memo.text := 'Total Kurang Bayar PPN'",
                             "else", "  ReportGrandTotalDesc.memo.text := 'Nihil';"})
        desc.AddLine(QLatin1String(line));
}
