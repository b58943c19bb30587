/*
 * Rewrites the luxury-tax summary memos inside stored VAT invoice layouts. A run selects the
 * template ids of one type on the caller's statement, then handles them one by one: the layout is
 * loaded into a fresh report, named memos get new lines, and the report is stored again. The base
 * class does the loading and storing, the middle class the loop, and the VAT classes the type and
 * the memo changes. The helper statements share the caller's database and transaction, so all
 * reads and writes belong to the same unit of work.
 */
#include "templates/UpdateTemplate.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "templates/TemplateCreateVAT.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

TUpdateTemplate::TUpdateTemplate(TIBSQL& sql, int targetID, int sourceID) : TargetID(targetID), SourceID(sourceID)
{
    FOwnSQL = std::make_unique<TIBSQL>();
    FOwnSQL->SetDatabase(sql.Database());
    FOwnSQL->SetTransaction(sql.Transaction());
    FLayoutData = std::make_unique<TIBSQL>();
    FLayoutData->SetDatabase(sql.Database());
    FLayoutData->SetTransaction(sql.Transaction());
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the complete types.
TUpdateTemplate::~TUpdateTemplate() = default;

void TUpdateTemplate::Init()
{
    FBuilder = CreateBuilder();
}

bool TUpdateTemplate::LoadLayout(int templateID, TfrxReport& report)
{
    ExecSQLValues(*FLayoutData, QStringLiteral("select TemplateID, Layout from Template Where TemplateID=?"), {templateID});
    // Field 1 is Layout. The bytes are copied out before Close, and a missing row and a null
    // layout both end up as an empty array.
    const QByteArray layout = FLayoutData->Eof() || FLayoutData->Fields(1).IsNull() ? QByteArray() : FLayoutData->Fields(1).AsBytes();
    FLayoutData->Close();
    // Cleared before the empty check, so on false the caller's report is blank, not left with
    // earlier content.
    report.Clear();
    if (layout.isEmpty())
        return false;
    report.LoadFromString(QString::fromUtf8(layout));
    return true;
}

void TUpdateTemplate::SaveLayout(int templateID, const TfrxReport& report)
{
    ExecSQLValues(*FLayoutData, QStringLiteral("update Template set Layout = ? Where TemplateID = ?"),
                  {report.SaveToString().toUtf8(), templateID});
    FLayoutData->Close();
}

// ---------------------------------------------------------------------- the run

void TUpdateTemplateIA::SelectTemplates(TIBSQL& sql, int templateID)
{
    // The type condition stays even for a single id, so asking for a template of another type
    // selects nothing and the run does no work.
    if (templateID < 0)
        ExecSQLValues(sql, QStringLiteral("select TemplateID from Template where TemplateType = ?"), {GetTemplateType()});
    else
        ExecSQLValues(sql, QStringLiteral("select TemplateID from Template where TemplateID = ? and TemplateType=?"),
                      {templateID, GetTemplateType()});
}

void TUpdateTemplateIA::Execute(TIBSQL& sql, int templateID)
{
    SelectTemplates(sql, templateID);
    // The ids are gathered and the cursor closed before the first update, so the loop never
    // updates Template while still reading from it.
    QList<int> ids;
    for (; !sql.Eof(); sql.Next())
        ids << sql.Fields(0).AsInteger();
    sql.Close();
    for (const int id : ids) {
        // The try sits inside the loop, so one failing template does not stop those after it.
        try {
            TfrxReport report;
            UpdateTemplateLayout(report, id);
        } catch (...) {
            // A layout that cannot be read, changed or stored stays as it was.
        }
    }
}

void TUpdateTemplateIA::UpdateTemplateLayout(TfrxReport&, int) {}

// ---------------------------------------------------------------------- VAT invoices

std::unique_ptr<TCreateTemplate> TUpdateTemplateVAT::CreateBuilder()
{
    return std::make_unique<TCreateTemplateVATBase>();
}

void TUpdateTemplateVAT::UpdateTemplateLayout(TfrxReport& report, int templateID)
{
    TIBSQL& q = OwnSQL();
    ExecSQLValues(q, QStringLiteral("select rdb$field_name  Field_Name from rdb$relation_fields where "
                                    "rdb$relation_name='ARINV' and rdb$field_name = 'TAXDATE'"));
    // System table names come back padded with blanks, hence the trim before comparing.
    const bool taxDate = !q.Eof() && q.Fields(0).AsString().trimmed() == QLatin1String("TAXDATE");
    q.Close();
    // Without the column the layout is not even loaded, and without a layout nothing is written
    // back.
    if (!taxDate || !LoadLayout(templateID, report))
        return;
    ApplyVATChanges(report);
    SaveLayout(templateID, report);
}

void TUpdateTemplateVAT::ApplyVATChanges(TfrxReport& report)
{
    ApplyTax2Lines(report);
}

void TUpdateTemplateVAT::SetMemoLines(TfrxReport& report, const QString& name, const QStringList& lines)
{
    // A missing object or one of another class gives null from the cast, so customised layouts
    // lacking the memo pass through unchanged.
    if (auto* memo = dynamic_cast<TfrxMemoView*>(report.FindObject(name)))
        memo->Memo()->SetLines(lines);
}

QString TUpdateTemplateVAT::Tax2BaseLine(const TfrxReport& report, bool trailing)
{
    // This form ends in a blank whatever `trailing` says; the flag matters only for the fallback
    // below.
    if (report.Variables()->Contains(QStringLiteral("Grand Total2 Base_")))
        return QStringLiteral(" Rp. [IF([Tax2Amt]=0,'........... ',[FormatFloat('#,##0.##',[Grand Total2 Base_])])] ");
    return QStringLiteral(" Rp. [IF([Tax2Amt]=0,'........... ',[FormatFloat('#,##0.##',[Grand Total Base_])])]") +
        (trailing ? QStringLiteral(" ") : QString());
}

namespace {

QStringList UpdTax2RateLines()
{
    // With Tax2Amt 0 the first line prints dots before the percent sign; with a nonzero amount and
    // Tax2Rate 10 it prints "10 % ". The other two lines are fixed dots.
    return {QStringLiteral("[IF([Tax2Amt]=0,'  ........',[Tax2Rate])] % "), QStringLiteral(" ........ % "),
            QStringLiteral(" ........ % ")};
}

void UpdRateMemo(TfrxReport& report, const QString& name)
{
    if (auto* memo = dynamic_cast<TfrxMemoView*>(report.FindObject(name))) {
        memo->Memo()->SetLines(UpdTax2RateLines());
        memo->SetHAlign(haRight);
    }
}

} // namespace

void TUpdateTemplateVAT::ApplyTax2Lines(TfrxReport& report)
{
    UpdRateMemo(report, QStringLiteral("MEMO36L"));
    SetMemoLines(report, QStringLiteral("MEMO37L"),
                 {Tax2BaseLine(report, false), QStringLiteral(" Rp. ........... "), QStringLiteral(" Rp. ........... ")});
    SetMemoLines(report, QStringLiteral("MEMO38L"),
                 {QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Tax 2 Amount Base_])])]"),
                  QStringLiteral(" Rp. ..........."), QStringLiteral(" Rp. ...........")});
}

void TUpdateTemplateVATForeignNew::ApplyTax2Lines(TfrxReport& report)
{
    UpdRateMemo(report, QStringLiteral("MEMO311L"));
    SetMemoLines(report, QStringLiteral("MEMO312L"),
                 {Tax2BaseLine(report, true), QStringLiteral(" Rp. ........... "), QStringLiteral(" Rp. ........... ")});
    SetMemoLines(report, QStringLiteral("MEMO313L"),
                 {QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Tax 2 Amount Base_])])] "),
                  QStringLiteral(" Rp. ..........."), QStringLiteral(" Rp. ...........")});
    // Beyond the tax lines, the foreign layout also has these four memos emptied and recoloured;
    // those it lacks are skipped.
    for (const char* name : {"MEMO23L", "MEMO31L", "MEMO33L", "MEMO35L"})
        if (auto* memo = dynamic_cast<TfrxMemoView*>(report.FindObject(QLatin1String(name)))) {
            memo->Memo()->Clear();
            memo->SetColor(12632256);
        }
}

void RunTemplateVATUpdates(TIBSQL& sql, int templateID)
{
    TUpdateTemplateVATNew local(sql, -1, -1);
    local.Init();
    // Both runs get the same id, but their types differ, so a single template is changed by one at
    // most: an id of type 17 selects nothing here and is handled by the foreign run. An error
    // while selecting here leaves the function before the foreign run starts.
    local.Execute(sql, templateID);
    TUpdateTemplateVATForeignNew foreign(sql, -1, -1);
    foreign.Init();
    foreign.Execute(sql, templateID);
}
