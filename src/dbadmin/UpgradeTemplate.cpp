/*
 * Creates and repairs stored print templates, using TdmTemplate to build default layouts and
 * TTemplateUpgrade_From415 to rewrite existing ones. Lookups go through the shared FQuery, so
 * helpers that work on it are confined to a block that ends before the query is closed.
 * TUpgrade_Data_Template has its own Execute with a savepoint and error handling; the other steps
 * only supply DoUpgrade. Where a template is replaced or made the default, the new one is created
 * first, its id looked up, and the references changed afterwards.
 */
#include "dbadmin/UpgradeTemplate.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "templates/FieldSelectionDM.h"
#include "templates/TemplateUpgrade.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <memory>

TUpgrade_Data_Template::TUpgrade_Data_Template(QProgressBar* progressBar, TIBTransaction* transaction,
                                               TIBDatabase* database)
    : TUpgrade_Data(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTemplate");
}

bool TUpgrade_Data_Template::Execute()
{
    try {
        // A failure leaves nothing of the step behind: no template half made, no layout half
        // rewritten.
        InSavepoint([this] {
            CreateMissingDefaultTemplates();
            EnableSerialNumberLine();
            {
                TTemplateUpgrade_From415 upgrade(*FQuery);
                upgrade.ReinsertProjectFields();
                upgrade.UpgradePaymentVariable();
                upgrade.UpgradeTaxInvoiceDiscount();
                upgrade.UpgradeReceiptOwing();
                upgrade.WidenAmountInWordsCaption();
                upgrade.EnlargeSignatureBoxes();
                upgrade.WidenDiscountAndTaxColumns();
                upgrade.HideAbsentSecondTax();
            }
            FQuery->Close();
            // Marked inside the savepoint, so a failure undoes the mark together with the work.
            MarkDone(*FExecQuery);
        });
    } catch (const std::exception& e) {
        // The exception ends here: its text goes to the log, and the caller learns of the failure
        // from the false result and the raised status.
        FLog << QString::fromUtf8(e.what());
        AddStatus(1);
        return false;
    }
    return true;
}

// Looks at the template type only, so a single template of a kind, whatever its name, keeps the
// default from being made. That is also why a second run adds nothing.
void TUpgrade_Data_Template::CreateMissingDefaultTemplates()
{
    static const struct {
        int Type;
        const char* Name;
    } kinds[] = {{27, "Sales Quotation"},
                 {28, "Purchase Requisition"},
                 {29, "RMA"},
                 {30, "Serial Number Entries"},
                 {31, "PPh Ps.23"}};
    std::unique_ptr<TdmTemplate> templates;
    for (const auto& kind : kinds) {
        if (SelectExists(*FQuery, QStringLiteral("select TemplateType from Template where TemplateType = ?"), {kind.Type}))
            continue;
        // The template module is built at the first missing kind and then reused; a file that
        // lacks none never builds it.
        if (!templates)
            templates = std::make_unique<TdmTemplate>(nullptr, FDatabase, FTransaction, false);
        const int id = templates->CreateDefaultTemplate(kind.Type, QString::fromLatin1(kind.Name), QString());
        // Only this kind has a layout file to load, and it goes into the template just created,
        // addressed by its id.
        if (kind.Type == 31) {
            TdmFieldSelection fields(nullptr, FDatabase, FTransaction, id);
            // The model beside the program; a program without it keeps the built layout.
            fields.LoadLayoutFromFile(QDir(QCoreApplication::applicationDirPath())
                                          .filePath(QStringLiteral("Template Model/Default PPh 23.frf")));
        }
        StepIt();
    }
}

// The condition looks at enablescreen alone. Once that is 1 the line is no longer matched, so a
// line hidden later through screen = 0 stays hidden at the next run.
void TUpgrade_Data_Template::EnableSerialNumberLine()
{
    if (SelectExists(*FQuery,
                     QStringLiteral("select 1 from templdet where fielddata = '[SNLine]' and enablescreen = 0")))
    {
        ExecSQLValues(*FExecQuery, QStringLiteral("update templdet set screen = 1, defaultscreen = 1, enablescreen = 1 "
                                                  "where fielddata = '[SNLine]' and enablescreen = 0"));
        FExecQuery->Close();
    }
}

TUpgrade_TemplateVATForeign::TUpgrade_TemplateVATForeign(QProgressBar* progressBar, TIBTransaction* transaction,
                                                         TIBDatabase* database)
    : TUpgrade_Data(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_TemplateVATForeign");
}

void TUpgrade_TemplateVATForeign::DoUpgrade()
{
    {
        TTemplateUpgrade_From415 upgrade(*FQuery);
        upgrade.UpgradeTotalTax2Base();
    }
    FQuery->Close();
    CommitPoint();
}

TUpgrade_TemplateRMAAction::TUpgrade_TemplateRMAAction(QProgressBar* progressBar, TIBTransaction* transaction,
                                                       TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTemplateRMAAction");
}

void TUpgrade_TemplateRMAAction::DoUpgrade()
{
    constexpr int rmaActionType = 33;
    // Everything hangs on this test: if a template of the type already exists, neither the default
    // flag nor the actions are touched.
    if (!SelectExists(*FQuery, QStringLiteral("select TemplateType from Template where TemplateType = ?"), {rmaActionType})) {
        {
            TdmTemplate templates(nullptr, FDatabase, FTransaction, false);
            templates.CreateDefaultTemplate(rmaActionType, QStringLiteral("RMA Action"), QString());
        }
        // No template of this type existed before, so the highest id is that of the one just
        // created.
        const int id = SelectInteger(*FQuery, QStringLiteral("select Max(TemplateId) Id from Template where TemplateType = ?"),
                                     {rmaActionType});
        Exec(QStringLiteral("update Template set ISDEFTEMPLATE = 1 where TemplateId = ?"), {id});
        // Without a condition, this replaces the layout of every action, including one already
        // set.
        Exec(QStringLiteral("update ActionActivity set TemplateId = ?"), {id});
    }
    StepIt();
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_TemplateEE

TUpgrade_TemplateEE::TUpgrade_TemplateEE(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTemplateEE");
}

// A number is always added, directly after the name: "Work Order" gives "Work Order1", or "Work
// Order3" when 1 and 2 are taken. The same name under another type does not count. The name is not
// reserved, so the template must be created before the next call for the same type.
QString TUpgrade_TemplateEE::FreeName(int templateType, const QString& baseName)
{
    for (int n = 1;; ++n) {
        const QString candidate = baseName + QString::number(n);
        if (!SelectExists(*FQuery, QStringLiteral("select NAME from Template where TemplateType = ? and NAME = ?"),
                          {templateType, candidate}))
            return candidate;
    }
}

void TUpgrade_TemplateEE::DoUpgrade()
{
    // A single row in ProdBom ends the step before anything is changed, so layouts already used by
    // production documents are kept.
    if (SelectExists(*FQuery, QStringLiteral("select 1 from ProdBom")))
        return;
    struct TKind {
        int Type;
        const char* Name;
    };
    static const TKind kinds[] = {{18, "Bill of Material"}, {19, "Work Order"}, {20, "Work Order Formula"},
                                  {21, "Material Release"}, {23, "Product and Material Result"}};
    {
        TdmTemplate templates(nullptr, FDatabase, FTransaction, false);
        for (const TKind& k : kinds)
            templates.CreateDefaultTemplate(k.Type, FreeName(k.Type, QLatin1String(k.Name)), QString());
    }
    StepIt();
    for (const TKind& k : kinds) {
        // The highest id is the template created above, as long as ids rise; older templates of
        // the type remain but lose the default flag.
        const int id = SelectInteger(*FQuery, QStringLiteral("select Max(TemplateId) from Template where TemplateType = ?"),
                                     {k.Type});
        // The flag is cleared for the whole type before it is set on one row; in the reverse order
        // the new default would be cleared as well.
        Exec(QStringLiteral("update Template set ISDEFTEMPLATE = 0 where TemplateType = ?"), {k.Type});
        Exec(QStringLiteral("update Template set ISDEFTEMPLATE = 1 where TemplateId = ?"), {id});
        StepIt();
    }
    // The manufacturing documents' references to layouts, in the tables this file has (older
    // and newer files name some of them differently).
    QStringList present;
    // Lists the file's layout columns as "TABLE.COLUMN", for example "WORKORDER.TEMPLATEID".
    // Firebird pads its system names with blanks, hence the trims, and rows with a view definition
    // are left out so that only tables remain.
    ExecSQLValues(*FQuery, QStringLiteral("select trim(f.RDB$RELATION_NAME) || '.' || trim(f.RDB$FIELD_NAME) from "
                                          "RDB$RELATION_FIELDS f inner join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
                                          "f.RDB$RELATION_NAME where r.RDB$VIEW_BLR is null and f.RDB$FIELD_NAME in "
                                          "('TEMPLATEID', 'FORMULATEMPLATEID')"));
    for (; !FQuery->Eof(); FQuery->Next())
        present << FQuery->Fields(0).AsString().trimmed().toUpper();
    FQuery->Close();
    // Each pair is checked against that list first, because an update naming a table or column the
    // file lacks would fail and end the step.
    for (const char* table : {"BOM", "WORKORDER", "WO", "MATERIALRELEASE", "MATRLS", "PRODUCTRESULT", "PRODRESULT",
                              "WOEXECUTION", "CANCELWOE", "MTRLADJ"})
        for (const char* column : {"TEMPLATEID", "FORMULATEMPLATEID"})
            if (present.contains(QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column))))
                Exec(QStringLiteral("update %1 set %2 = null").arg(QLatin1String(table), QLatin1String(column)));
    // These types are not among the ones created above. The detail lines go first, since they are
    // found through their Template rows and could no longer be selected by type once those are
    // deleted.
    for (int type : {22, 24, 25}) {
        Exec(QStringLiteral("delete from TemplDet where TemplateId in (select TemplateId from Template where TemplateType = "
                            "?)"),
             {type});
        Exec(QStringLiteral("delete from Template where TemplateType = ?"), {type});
    }
    CommitPoint();
}
