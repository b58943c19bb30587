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
            MarkDone(*FExecQuery);
        });
    } catch (const std::exception& e) {
        FLog << QString::fromUtf8(e.what());
        AddStatus(1);
        return false;
    }
    return true;
}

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
        if (!templates)
            templates = std::make_unique<TdmTemplate>(nullptr, FDatabase, FTransaction, false);
        const int id = templates->CreateDefaultTemplate(kind.Type, QString::fromLatin1(kind.Name), QString());
        if (kind.Type == 31) {
            TdmFieldSelection fields(nullptr, FDatabase, FTransaction, id);
            // The model beside the program; a program without it keeps the built layout.
            fields.LoadLayoutFromFile(QDir(QCoreApplication::applicationDirPath())
                                          .filePath(QStringLiteral("Template Model/Default PPh 23.frf")));
        }
        StepIt();
    }
}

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
    if (!SelectExists(*FQuery, QStringLiteral("select TemplateType from Template where TemplateType = ?"), {rmaActionType})) {
        {
            TdmTemplate templates(nullptr, FDatabase, FTransaction, false);
            templates.CreateDefaultTemplate(rmaActionType, QStringLiteral("RMA Action"), QString());
        }
        const int id = SelectInteger(*FQuery, QStringLiteral("select Max(TemplateId) Id from Template where TemplateType = ?"),
                                     {rmaActionType});
        Exec(QStringLiteral("update Template set ISDEFTEMPLATE = 1 where TemplateId = ?"), {id});
        Exec(QStringLiteral("update ActionActivity set TemplateId = ?"), {id});
    }
    StepIt();
    CommitPoint();
}
