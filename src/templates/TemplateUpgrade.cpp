/*
 * Brings templates already stored in a database up to the present default forms, both their
 * TEMPLDET rows and the report text in the Layout column. Most steps pass a selection and a
 * callback to RewriteLayouts, which loads each layout into the shared converter, lets the callback
 * change it and writes it back. ReshapeOldDefaults builds on that for steps that must also change
 * field rows, and ReinsertProject runs a similar loop that inserts rows first. FTemplateID and
 * FConverter describe the template being worked on, so callbacks may rely on them only while such
 * a loop runs. All statements share the caller's transaction.
 */
#include "templates/TemplateUpgrade.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreate.h"
#include "templates/TemplateCreateAR.h"
#include "templates/TemplateFieldText.h"
#include "templates/TemplateStore.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <cmath>

namespace TemplateUpgradeDetail {

// The sales invoice's dataset and columns, as its builder names them in expressions.
const TCreateTemplateSI& SalesInvoice()
{
    // One shared builder, constructed at first use. It serves only to compose expressions and
    // never writes a template.
    static const TCreateTemplateSI builder;
    return builder;
}

// Searches the whole report tree, ignores case and returns the first match, or null when the
// layout has no such query, which callers must test.
TfrxIBXQuery* FindQuery(TfrxReport& report, const QString& name)
{
    for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>())
        if (query->Name().compare(name, Qt::CaseInsensitive) == 0)
            return query;
    return nullptr;
}

} // namespace TemplateUpgradeDetail

using namespace TemplateUpgradeDetail;

// ---------------------------------------------------------------- the project upgrades

TTemplateUpgrade::TTemplateUpgrade(int templateType) : FTemplateType(templateType) {}

TTemplateUpgrade::~TTemplateUpgrade() = default;

// The builder is kept only if it is a TCreateTemplate, whose field and SQL methods the project
// upgrades call. Ownership moves from one smart pointer to the other through release and reset.
// For a null or other builder FBuilder stays unset, and ReinsertProject then skips the type.
void TTemplateUpgrade::CreateBuilder()
{
    std::unique_ptr<TTemplateBuilder> builder = CreateDefaultLayoutBuilder(FTemplateType);
    if (auto* layout = dynamic_cast<TCreateTemplate*>(builder.get())) {
        builder.release();
        FBuilder.reset(layout);
    }
}

// Frees the number seq in one section by moving that row and the later ones up by one. The
// descending order makes the highest row move first, so no row takes a number another still holds:
// for seq 5 with rows 5, 6 and 7, the moves are 7 to 8, 6 to 7 and 5 to 6.
void TTemplate_ReinsertProject::ShiftRows(TIBSQL& q, int templateID, int seq, int section)
{
    q.Close();
    q.SetSQLText(QStringLiteral("Update TemplDet set Seq = Seq + %1 where TemplateID = %2 and Section = %3 and Seq >= %4 "
                                "order by Seq desc ")
                     .arg(1)
                     .arg(templateID)
                     .arg(section)
                     .arg(seq));
    q.ExecQuery();
    q.Close();
}

// A variable that already has this value is left untouched; a missing or different one is set.
void TTemplate_ReinsertProject::SetVariable(TfrxReport& report, const QString& name, const QString& value)
{
    TfrxVariables* v = report.Variables();
    if (v->Contains(name) && v->Value(name).toString() == value)
        return;
    v->Add(name, value);
}

QString TTemplate_ReinsertProject::MasterFieldExpr(const QString& column) const
{
    return FBuilder->MasterFieldExpr(column);
}

// Sets the text of every query with this name, where FindQuery stops at the first. The old SQL is
// replaced as a whole, not merged, and a layout without the query stays as it is.
void TTemplate_ReinsertProject::ReplaceQuery(TfrxReport& report, const QString& dataSetName, const QString& sql)
{
    for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>())
        if (query->Name().compare(dataSetName, Qt::CaseInsensitive) == 0)
            query->SetSQLText(sql);
}

QString TTemplate_ReinsertProjectOnDetail::DetailFieldExpr(const QString& column) const
{
    return FBuilder->DetailFieldExpr(column);
}

// The shift must come before the insert, since the new column takes over the number
// GetProjectSeq() in section 2. The builder also has to be pointed at this template first, or it
// would add the row under another identity. The text "[Project]" is what ReinsertProject later
// looks for to tell that a template has been done.
void TTemplate_ReinsertProjectOnDetail::InsertProjectRows(TIBSQL& q, int templateID)
{
    ShiftRows(q, templateID, GetProjectSeq(), 2);
    FBuilder->SetTemplateID(templateID);
    FBuilder->AddDetailColumn(q, GetProjectSeq(), TemplateFieldText::PROJECT.Text(), QStringLiteral("[Project]"), 1, 0, 0,
                              0, 1, false, 2, 30, 45, 0);
    q.Close();
}

// The name "Project" must equal the bracketed name in the inserted row, because the row's text
// refers to the variable by it.
void TTemplate_ReinsertProjectOnDetail::DefineProjectVariables(TfrxReport& report)
{
    SetVariable(report, QStringLiteral("Project"), DetailFieldExpr(QStringLiteral("PROJECTNO")));
    SetVariable(report, QStringLiteral("ProjectName"), DetailFieldExpr(QStringLiteral("ProjectName")));
}

// The variables read project columns from the detail dataset, so a stored query that does not
// select them has to give way to the builder's present detail SQL.
void TTemplate_ReinsertProjectOnDetail::UpdateDataSetSQL(TfrxReport& report)
{
    ReplaceQuery(report, FBuilder->GetDataSetName(false), FBuilder->GetDetailSQL());
}

// Header counterpart of the detail column: one row in section 0 prints number and name together,
// at the position the document type supplies through LabelX, LabelY, FieldX and FieldY. Its text
// also starts with "[Project", which the selection in ReinsertProject depends on.
void TTemplate_ReinsertProjectOnHeader::InsertProjectRows(TIBSQL& q, int templateID)
{
    ShiftRows(q, templateID, GetProjectSeq(), 0);
    FBuilder->SetTemplateID(templateID);
    FBuilder->AddHeaderField(q, GetProjectSeq(), TemplateFieldText::PROJECT.Text(),
                             QStringLiteral("[Project No], [Project Name]"), 1, 1, 0, 0, 1, 1, 1, LabelX(), 213, LabelY(),
                             15, FieldX(), 213, FieldY(), 15, 15, 15);
    q.Close();
}

// Both names, including the space, must match the bracketed names in the header row's text.
void TTemplate_ReinsertProjectOnHeader::DefineProjectVariables(TfrxReport& report)
{
    SetVariable(report, QStringLiteral("Project No"), MasterFieldExpr(QStringLiteral("ProjectNo")));
    SetVariable(report, QStringLiteral("Project Name"), MasterFieldExpr(QStringLiteral("ProjectName")));
}

void TTemplate_ReinsertProjectOnHeader::UpdateDataSetSQL(TfrxReport& report)
{
    ReplaceQuery(report, FBuilder->GetDataSetName(true), FBuilder->GetMasterSQL());
}

// ---------------------------------------------------------------- the upgrade step

TTemplateUpgrade_From415::TTemplateUpgrade_From415(TIBSQL& sql)
    : FSQL(sql), FOwn(std::make_unique<TIBSQL>()), FLayoutData(std::make_unique<TIBSQL>())
{
    // Sharing the caller's transaction lets these statements see rows that FSQL has just written,
    // and puts all changes under a single commit or rollback.
    for (TIBSQL* q : {FOwn.get(), FLayoutData.get()}) {
        q->SetDatabase(sql.Database());
        q->SetTransaction(sql.Transaction());
    }
}

TTemplateUpgrade_From415::~TTemplateUpgrade_From415()
{
    FOwn->Close();
    FLayoutData->Close();
}

// A null paid amount counts as zero, so the payment prints as a number on an unpaid invoice.
QString TTemplateUpgrade_From415::PaymentFormula()
{
    return TCreateTemplate::ExprNullToZero(SalesInvoice().MasterFieldExpr(QStringLiteral("PaidAmount")));
}

// Gives the share of the cash discount that falls on the taxable part. With a taxable total of
// 800, a discount of 50 and a subtotal of 1000, the result is 800 * 50 / 1000 = 40. The formula
// needs the variables Tax1AmtAR and SubTotalAR, which UpgradeVATDiscount adds where they are
// missing.
QString TTemplateUpgrade_From415::DiscountFormula()
{
    return QStringLiteral("([Tax1AmtAR]*[%1])/[SubTotalAR]")
        .arg(TCreateTemplate::ExprNullToZero(SalesInvoice().MasterFieldExpr(QStringLiteral("CashDiscount"))));
}

QString TTemplateUpgrade_From415::Tax1AmountFormula()
{
    return TCreateTemplate::ExprNullToZero(SalesInvoice().MasterFieldExpr(QStringLiteral("TAXABLETOTAL1")));
}

QString TTemplateUpgrade_From415::SubTotalFormula()
{
    return TCreateTemplate::ExprNullToZero(SalesInvoice().MasterFieldExpr(QStringLiteral("SubTotal")));
}

// Works back from the tax amount to its base and takes off the down-payment part: an amount of 20
// at rate 10 gives 200, and a DP Base of 50 leaves 150. A rate of 0 is replaced by 1 to avoid
// dividing by zero.
QString TTemplateUpgrade_From415::TotalTax2BaseFormula()
{
    return QStringLiteral("[[Tax2Amt] * [100/[IF([Tax2Rate]=0,1,[Tax2Rate])]]]-[DP Base]");
}

// The list is read to its end and the cursor closed before returning. Callers can then update the
// same templates without an open selection on them, and FOwn is free for the next query.
QList<int> TTemplateUpgrade_From415::TemplatesOf(const QString& selection)
{
    QList<int> ids;
    FOwn->Close();
    FOwn->SetSQLText(selection);
    FOwn->ExecQuery();
    for (; !FOwn->Eof(); FOwn->Next())
        ids << FOwn->Fields(0).AsInteger();
    FOwn->Close();
    return ids;
}

bool TTemplateUpgrade_From415::LoadLayout()
{
    ExecSQLValues(*FLayoutData, QStringLiteral("select TemplateID, Layout from Template Where TemplateID=?"), {FTemplateID});
    const QByteArray layout = FLayoutData->Eof() || FLayoutData->Fields(1).IsNull() ? QByteArray() : FLayoutData->Fields(1).AsBytes();
    FLayoutData->Close();
    // Cleared before the test for an empty layout, so the report of the previous template never
    // stays in the shared converter. A NULL and a zero-length layout both return false.
    FConverter->LayoutReport().Clear();
    if (layout.isEmpty())
        return false;
    FConverter->LayoutReport().LoadFromString(QString::fromUtf8(layout));
    return true;
}

// Writes to the row named by FTemplateID, which must still be the template LoadLayout read. The
// text is stored as UTF-8, matching the decoding there.
void TTemplateUpgrade_From415::SaveLayout()
{
    FLayoutData->Close();
    FLayoutData->SetSQLText(QStringLiteral("update Template set Layout = ? Where TemplateID = ?"));
    FLayoutData->Params(0).SetAsBytes(FConverter->LayoutReport().SaveToString().toUtf8());
    FLayoutData->Params(1).SetAsInteger(FTemplateID);
    FLayoutData->ExecQuery();
    FLayoutData->Close();
}

void TTemplateUpgrade_From415::ReinsertProject(TTemplate_ReinsertProject& upgrade)
{
    // A type whose default layout is not built yet has neither rows nor layout to extend.
    if (!upgrade.Builder())
        return;
    FConverter = std::make_unique<TAccessFRF>(upgrade.Builder()->TemplateType());
    // Picks the templates of this type that have no field row starting with "[Project". The rows
    // inserted below start that way, so a template already treated is not picked again and a
    // repeated run adds no second project field.
    const QList<int> ids = TemplatesOf(
        QStringLiteral("select templateid from template where templatetype=%1 and (select first 1 1 from templdet where "
                       "fielddata like '%2' and templdet.templateid=template.templateid) is null order by templateid ")
            .arg(upgrade.Builder()->TemplateType())
            .arg(QStringLiteral("[Project%")));
    for (const int id : ids) {
        FTemplateID = id;
        // The rows are inserted even when no layout is stored; only the variables and the SQL need
        // one.
        upgrade.InsertProjectRows(FSQL, id);
        if (LoadLayout()) {
            upgrade.DefineProjectVariables(FConverter->LayoutReport());
            upgrade.UpdateDataSetSQL(FConverter->LayoutReport());
            SaveLayout();
        }
    }
    FConverter.reset();
}

// ReinsertProject drops the converter itself when it succeeds. The handler covers a failure
// halfway, so no converter of a half-finished type outlives the step, and the exception still
// reaches the caller, who decides about the transaction.
void TTemplateUpgrade_From415::ReinsertProjectFields()
{
    try {
        TTemplate_UpgradeSI si;
        ReinsertProject(si);
        TTemplate_UpgradeSO so;
        ReinsertProject(so);
        TTemplate_UpgradeDO d;
        ReinsertProject(d);
        TTemplate_UpgradeSR sr;
        ReinsertProject(sr);
        TTemplate_UpgradeVP vp;
        ReinsertProject(vp);
        TTemplate_UpgradeCR cr;
        ReinsertProject(cr);
    } catch (...) {
        FConverter.reset();
        throw;
    }
}

// The selection alone decides which templates are visited, while templateType only sets up the
// converter; the two need not agree as long as the callback touches nothing but the report.
// Templates without a stored layout are passed over.
void TTemplateUpgrade_From415::RewriteLayouts(int templateType, const QString& selection,
                                              const std::function<void(TfrxReport&)>& change)
{
    FConverter = std::make_unique<TAccessFRF>(templateType);
    try {
        for (const int id : TemplatesOf(selection)) {
            // Set before the callback runs, because callbacks read it to know which template they
            // have in hand.
            FTemplateID = id;
            if (!LoadLayout())
                continue;
            change(FConverter->LayoutReport());
            // Saved whatever the callback did, so a callback that backs out has to do so before it
            // changes anything in the report.
            SaveLayout();
        }
    } catch (...) {
        FConverter.reset();
        throw;
    }
    FConverter.reset();
}

void TTemplateUpgrade_From415::UpgradeSalesInvoicePayment()
{
    RewriteLayouts(0, QStringLiteral("select TemplateID from template where TemplateType = 0"), [](TfrxReport& report) {
        TfrxVariables* v = report.Variables();
        // Only an existing variable with another formula is replaced. A layout without "Payment"
        // does not receive one.
        if (v->Contains(QStringLiteral("Payment")) && v->Value(QStringLiteral("Payment")).toString() != PaymentFormula())
            v->Add(QStringLiteral("Payment"), PaymentFormula());
    });
}

void TTemplateUpgrade_From415::UpgradeForeignVATTax2Base()
{
    RewriteLayouts(0, QStringLiteral("select TemplateID from template where TemplateType = %1").arg(17),
                   [](TfrxReport& report) {
                       TfrxVariables* v = report.Variables();
                       // The formula is set wherever the variable exists, without comparing first;
                       // doing it again gives the same result.
                       if (v->Contains(QStringLiteral("Total Tax2 Base")))
                           v->Add(QStringLiteral("Total Tax2 Base"), TotalTax2BaseFormula());
                   });
}

void TTemplateUpgrade_From415::UpgradeVATDiscount()
{
    RewriteLayouts(0, QStringLiteral("select TemplateID from template where TemplateType in (9,17)"), [](TfrxReport& report) {
        TfrxVariables* v = report.Variables();
        // The new formula refers to Tax1AmtAR and SubTotalAR, so both are added when absent.
        // Definitions already in the layout are kept, and all three stay untouched if "Discount"
        // is missing or already has the new formula.
        if (v->Contains(QStringLiteral("Discount")) && v->Value(QStringLiteral("Discount")).toString() != DiscountFormula()) {
            v->Add(QStringLiteral("Discount"), DiscountFormula());
            if (!v->Contains(QStringLiteral("Tax1AmtAR")))
                v->Add(QStringLiteral("Tax1AmtAR"), Tax1AmountFormula());
            if (!v->Contains(QStringLiteral("SubTotalAR")))
                v->Add(QStringLiteral("SubTotalAR"), SubTotalFormula());
        }
        if (TfrxIBXQuery* query = FindQuery(report, QStringLiteral("qrySIARInv"))) {
            // The closing bracket is part of the search text. Once the second argument is in place
            // the text no longer matches, so a repeated run does not add it twice.
            const QString oldCall = QStringLiteral("GET_AR_SUBTOTAL(:ARINVOICEID)");
            QStringList lines = query->SQL();
            for (QString& line : lines) {
                const qsizetype at = line.indexOf(oldCall);
                if (at < 0)
                    continue;
                line.replace(at, oldCall.size(), QStringLiteral("GET_AR_SUBTOTAL(:ARINVOICEID, 1)"));
                // Only the first line with the call is changed, and only its first occurrence;
                // case and spacing must match exactly.
                break;
            }
            query->SetSQLText(lines.join(QLatin1Char('\n')));
        }
    });
}

void TTemplateUpgrade_From415::UpgradeReceiptOwing()
{
    RewriteLayouts(11, QStringLiteral("select TemplateID from template where TemplateType = 11"), [](TfrxReport& report) {
        // Accepts any letter case and optional spaces around the brackets, but requires the alias
        // a. The new name continues with "_AtPayment" where the pattern expects a bracket, so
        // replaced calls do not match again.
        static const QRegularExpression owingNow(QStringLiteral("\\bGet_Value_SI\\s*\\(\\s*a\\.ARInvoiceID\\s*\\)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // Goes through all queries of the layout, whatever their names. SQL is set again only for
        // queries where a line really changed.
        for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>()) {
            QStringList lines = query->SQL();
            bool changed = false;
            for (QString& line : lines)
                if (line.contains(owingNow)) {
                    line.replace(owingNow, QStringLiteral("Get_Value_SI_AtPayment(a.ARInvoiceID, a.PaymentID)"));
                    changed = true;
                }
            if (changed)
                query->SetSQLText(lines.join(QLatin1Char('\n')));
        }
    });
}

// Changes layouts and field rows together for templates still in their old default form. rowsSql
// must return type, template, sequence and field data in that order. The callback reshape edits
// the layout and returns true, or returns false with the layout untouched; store then updates the
// rows, for accepted templates only. A template without a stored layout never reaches reshape, so
// its rows stay as they are too.
void TTemplateUpgrade_From415::ReshapeOldDefaults(const QString& rowsSql,
                                                  const std::function<bool(TfrxReport&, const QList<TOldRow>&)>& reshape,
                                                  const std::function<void(int, const QList<TOldRow>&)>& store)
{
    // Grouped by type because RewriteLayouts needs a converter for each type. Rows of a template
    // keep the order the query gave them.
    QMap<int, QMap<int, QList<TOldRow>>> byType; // type -> template -> rows
    FOwn->Close();
    FOwn->SetSQLText(rowsSql);
    FOwn->ExecQuery();
    for (; !FOwn->Eof(); FOwn->Next())
        byType[FOwn->Fields(0).AsInteger()][FOwn->Fields(1).AsInteger()].append(
            {FOwn->Fields(2).AsInteger(), FOwn->Fields(3).AsString()});
    FOwn->Close();
    for (auto type = byType.cbegin(); type != byType.cend(); ++type) {
        QStringList ids;
        for (const int id : type->keys())
            ids << QString::number(id);
        // Collects the accepted templates while the layouts are rewritten. The rows are updated
        // only after all layouts of the type are done, so reshape still finds the old row values
        // in the database.
        QSet<int> reshaped;
        RewriteLayouts(type.key(), QStringLiteral("select TemplateID from Template where TemplateID in (%1)").arg(ids.join(u',')),
                       [&](TfrxReport& report) {
                           if (reshape(report, type->value(FTemplateID)))
                               reshaped.insert(FTemplateID);
                       });
        for (auto it = type->cbegin(); it != type->cend(); ++it)
            if (reshaped.contains(it.key()))
                store(it.key(), it.value());
        FSQL.Close();
    }
}

void TTemplateUpgrade_From415::WidenAmountInWordsCaption()
{
    namespace R = AmountInWordsRow;
    // Selects the "[Say]" rows whose positions and widths are still the old defaults and whose
    // label and field share a line. Rows already widened no longer fit these numbers, so they are
    // not selected again.
    ReshapeOldDefaults(
        QStringLiteral("select t.TemplateType, d.TemplateID, d.Seq, d.FieldData from TemplDet d join Template t on "
                       "t.TemplateID = d.TemplateID where d.Section = 3 and d.FieldData = '[Say]' and d.LabelX = %1 and "
                       "d.LabelDX = %2 and d.FieldX = %3 and d.FieldDX = %4 and d.LabelY = d.FieldY")
            .arg(R::LabelX)
            .arg(R::OldLabelWidth)
            .arg(R::OldFieldX)
            .arg(R::OldFieldWidth),
        [](TfrxReport& report, const QList<TOldRow>& rows) {
            // Only the first selected row of a template is used, here and in the update below. The
            // list cannot be empty, since a template is known here only through its rows.
            TfrxComponent* label = report.FindObject(TemplateStore::LabelObjectName(3, rows.value(0).Seq));
            TfrxComponent* words = report.FindObject(TemplateStore::ValueObjectName(3, rows.value(0).Seq));
            // a caption or words moved in the designer stay where the user put them
            if (!label || !words || label->Left() != R::LabelX || label->Width() != R::OldLabelWidth ||
                words->Left() != R::OldFieldX || words->Width() != R::OldFieldWidth)
                return false;
            label->SetWidth(R::LabelWidth);
            words->SetLeft(R::FieldX);
            words->SetWidth(R::FieldWidth);
            return true;
        },
        [this](int id, const QList<TOldRow>& rows) {
            // Writes the same three values the layout objects received, so a layout later built
            // from the rows agrees with the stored one.
            ExecSQLValues(FSQL,
                          QStringLiteral("update TemplDet set LabelDX = ?, FieldX = ?, FieldDX = ? where TemplateID = ? and "
                                         "Section = 3 and Seq = ?"),
                          {R::LabelWidth, R::FieldX, R::FieldWidth, id, rows.value(0).Seq});
        });
}

void TTemplateUpgrade_From415::EnlargeSignatureBoxes()
{
    namespace S = SignatureBox;
    // The operator "containing" takes underscores literally, where "like" would let each stand for
    // any character. Rows with a font size of their own are left out.
    ReshapeOldDefaults(
        QStringLiteral("select t.TemplateType, d.TemplateID, d.Seq, d.FieldData from TemplDet d join Template t on "
                       "t.TemplateID = d.TemplateID where d.Section = 3 and d.FieldData containing '__________' and "
                       "d.FieldDX = %1 and d.FieldDY = %2 and coalesce(d.FontSize, 0) = 0 order by d.TemplateID, d.Seq")
            .arg(S::OldWidth)
            .arg(S::OldHeight),
        [](TfrxReport& report, const QList<TOldRow>& rows) {
            // All boxes are found and checked before the first is changed. One missing or resized
            // box therefore rejects the whole template with its layout intact, and signatures of
            // one form never end up in two sizes.
            QList<TfrxComponent*> boxes;
            for (const TOldRow& row : rows) {
                TfrxComponent* box = report.FindObject(TemplateStore::ValueObjectName(3, row.Seq));
                // a box sized in the designer stays as the user made it
                if (!box || box->Width() != S::OldWidth || box->Height() != S::OldHeight)
                    return false;
                boxes << box;
            }
            for (TfrxComponent* box : boxes) {
                box->SetWidth(S::Width);
                box->SetHeight(S::Height);
                // Only a memo view is given the font size; another kind of component is just
                // resized.
                if (auto* memo = qobject_cast<TfrxMemoView*>(box))
                    memo->Font()->SetSize(S::FontSize);
            }
            return true;
        },
        [this](int id, const QList<TOldRow>& rows) {
            for (const TOldRow& row : rows)
                ExecSQLValues(FSQL,
                              QStringLiteral("update TemplDet set FieldDX = ?, FieldDY = ?, FontSize = ? where TemplateID = ? "
                                             "and Section = 3 and Seq = ?"),
                              {S::Width, S::Height, S::FontSize, id, row.Seq});
        });
}

namespace {

// One column's change of width, in the units of the field rows and not in printed units. Data is
// the exact field text by which the row is recognised.
struct TColumnWidening {
    const char* Data;
    int OldWidth;
    int Width;
};

// The old widths 100, 20 and 15 also stand as plain numbers in the SQL of
// WidenDiscountAndTaxColumns, so a change here has to be made there as well.
const TColumnWidening PrintedColumnWidenings[] = {{"[Item Description]", 100, PrintedColumns::DescriptionWidth},
                                                  {"[Item Discount]", 20, PrintedColumns::DiscountWidth},
                                                  {"[Tax Codes]", 15, PrintedColumns::TaxWidth}};

// Compares the whole text, case included, and returns null for any other column. The pointer leads
// into the constant table, so it stays valid and must not be freed.
const TColumnWidening* WideningOf(const QString& data)
{
    for (const TColumnWidening& w : PrintedColumnWidenings)
        if (data == QLatin1String(w.Data))
            return &w;
    return nullptr;
}

} // namespace

void TTemplateUpgrade_From415::WidenDiscountAndTaxColumns()
{
    QStringList old;
    // Builds one condition for each column, such as (d.FieldData = '[Tax Codes]' and d.LabelDX =
    // 15 and d.FieldDX = 15). The marker %2 occurs twice and a single arg call fills both places.
    for (const TColumnWidening& w : PrintedColumnWidenings)
        old << QStringLiteral("(d.FieldData = '%1' and d.LabelDX = %2 and d.FieldDX = %2)").arg(QLatin1String(w.Data)).arg(w.OldWidth);
    // Templates with the description and tax columns as made, and any discount column too.
    const QString rows =
        QStringLiteral("select t.TemplateType, d.TemplateID, d.Seq, d.FieldData from TemplDet d join Template t on "
                       "t.TemplateID = d.TemplateID where d.Section = 2 and (%1) and exists (select 1 from TemplDet x where "
                       "x.TemplateID = d.TemplateID and x.Section = 2 and x.FieldData = '[Tax Codes]' and x.FieldDX = 15) "
                       "and exists (select 1 from TemplDet x where x.TemplateID = d.TemplateID and x.Section = 2 and "
                       "x.FieldData = '[Item Description]' and x.FieldDX = 100) and not exists (select 1 from TemplDet x "
                       "where x.TemplateID = d.TemplateID and x.Section = 2 and x.FieldData = '[Item Discount]' and "
                       "(x.LabelDX <> 20 or x.FieldDX <> 20)) order by d.TemplateID, d.Seq")
            .arg(old.join(QStringLiteral(" or ")));
    ReshapeOldDefaults(
        rows,
        [this](TfrxReport& report, const QList<TOldRow>& rows) {
            // The layout spreads the printed columns over the printable width: a column prints
            // its row's width times that width over the sum of the printed rows' widths, in
            // whole units; the three columns keep that sum.
            const int sum = SelectInteger(FSQL,
                                          QStringLiteral("select sum(LabelDX) from TemplDet where TemplateID = ? and "
                                                         "Section = 2 and Print = 1 and LabelDX is not null"),
                                          {FTemplateID});
            FSQL.Close();
            // The sum is still that of the old widths, because rows are updated only after the
            // layouts. It is the divisor below, so a template with no printed width is turned
            // down.
            if (sum <= 0)
                return false;
            const double available = FConverter->PrintableWidth();
            // With 700 units available and a sum of 400, a width of 15 prints as 15 * 700 / 400 =
            // 26.25, rounded down to 26.
            const auto printed = [&](int width) { return std::floor(double(width) * available / sum); };
            struct TColumn {
                double Left, Width, NewWidth;
            };
            // Holds the old left edge and width of each column next to its new width. The values
            // are copies, so moving the heading itself later does not disturb the comparisons for
            // other cells.
            QList<TColumn> changed;
            for (const TOldRow& row : rows) {
                const TColumnWidening* w = WideningOf(row.Data);
                // The heading stands for its whole column: it must still have the width computed
                // from the old row width. The small tolerance allows for decimals in the stored
                // layout.
                TfrxComponent* header = report.FindObject(TemplateStore::LabelObjectName(2, row.Seq));
                // a column resized in the designer: the user's line stays
                if (!w || !header || std::abs(header->Width() - printed(w->OldWidth)) > 0.01)
                    return false;
                changed.append({header->Left(), header->Width(), printed(w->Width)});
            }
            // The same shifts are applied in each of these bands, which keeps headings and values
            // under one another. A band the layout lacks is skipped, and only components placed
            // directly in the band are moved.
            for (const char* name : {"MasterHeader1", "MasterData1", "Child1"}) {
                TfrxComponent* band = report.FindObject(QLatin1String(name));
                if (!band)
                    continue;
                for (TfrxComponent* cell : band->findChildren<TfrxComponent*>(QString(), Qt::FindDirectChildrenOnly)) {
                    // The old position and width are read once, before any change, since the loop
                    // compares them with the old column edges.
                    const double left = cell->Left(), width = cell->Width();
                    double shift = 0;
                    // A cell moves by the total growth of the changed columns to its left, and a
                    // cell with a column's own edge and width takes the new width. If a column at
                    // 100 grows from 20 to 30, a cell at 140 moves to 150. A cell that shares the
                    // edge but not the width is neither resized nor moved by that column.
                    for (const TColumn& c : changed) {
                        if (c.Left < left - 0.5)
                            shift += c.NewWidth - c.Width;
                        else if (std::abs(c.Left - left) <= 0.5 && std::abs(c.Width - width) <= 0.5)
                            cell->SetWidth(c.NewWidth);
                    }
                    cell->SetLeft(left + shift);
                }
            }
            return true;
        },
        [this](int id, const QList<TOldRow>& rows) {
            // WideningOf cannot return null here, because reshape has already turned down any
            // template with a row it does not know. Label and field get the same width, as they
            // had before.
            for (const TOldRow& row : rows)
                ExecSQLValues(FSQL,
                              QStringLiteral("update TemplDet set LabelDX = ?, FieldDX = ? where TemplateID = ? and Section = 2 "
                                             "and Seq = ?"),
                              {WideningOf(row.Data)->Width, WideningOf(row.Data)->Width, id, row.Seq});
        });
}

void TTemplateUpgrade_From415::HideAbsentSecondTax()
{
    // The types are collected first and the cursor closed, because RewriteLayouts runs its own
    // selection on FOwn. One pass for each type then gives every layout a converter of its own
    // type.
    QList<int> types;
    FOwn->Close();
    FOwn->SetSQLText(QStringLiteral("select distinct t.TemplateType from Template t where exists (select 1 from TemplDet d "
                                    "where d.TemplateID = t.TemplateID and d.Section = 3 and d.FieldData = '[Tax 2 Amount]')"));
    FOwn->ExecQuery();
    for (; !FOwn->Eof(); FOwn->Next())
        types << FOwn->Fields(0).AsInteger();
    FOwn->Close();
    for (const int type : types)
        RewriteLayouts(type,
                       QStringLiteral("select t.TemplateID from Template t where t.TemplateType = %1 and exists (select 1 "
                                      "from TemplDet d where d.TemplateID = t.TemplateID and d.Section = 3 and d.FieldData = "
                                      "'[Tax 2 Amount]')")
                           .arg(type),
                       [this](TfrxReport&) { FConverter->HideAbsentSecondTax(); });
}
