#include "ledger/LedgerForms.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "ledger/BankBookForm.h"
#include "ledger/BankReconcileForm.h"
#include "ledger/FinancialStmtForm.h"
#include "ledger/GLAccountForm.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/GLBalancesForm.h"
#include "ledger/GLReportsForm.h"
#include "ledger/GLBudgetAccountForm.h"
#include "ledger/GLBudgetForm.h"
#include "ledger/GLHistoryForm.h"
#include "ledger/RecurringForm.h"
#include "reports/financial/FinancialReports.h"
#include "reports/financial/LedgerReportRegistry.h"
#include "reports/ledger/JournalReports.h"
#include "reports/ledger/LedgerReports.h"
#include "ui/ShowPage.h"
#include "rtl/SysUtils.h"
#include "ui/AnchestorForm.h"

namespace {
// The page's text key; a page asked without one carries "-1".
QString LedgerPageKey(const TShowPage& page)
{
    const QString key = page.RecordIDText().trimmed();
    return key == QLatin1String("-1") ? QString() : key;
}
} // namespace

void RegisterLedgerForms()
{
    RegisterRecurringForms();
    // The ledger reports the report index lists and the ledger windows print through; their query
    // objects first, in their one order.
    RegisterLedgerReportQueryObjects();
    RegisterLedgerReports();
    RegisterJournalReports();
    RegisterFinancialReports();
    RegisterPageForm(QStringLiteral("TfrmGLAccount"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmGLAccount>(nullptr, GetIBDatabase(), LedgerPageKey(page), GetCurrentUserID(),
                                         page.Params().CallerHandle, page.Params().CallerMessage,
                                         page.Params().ResultBuffer, page.Params().Int1, page.Params().Int2);
    });
    RegisterPageForm(QStringLiteral("TfrmGLAccounts"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmGLAccounts>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmGLBudget"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmGLBudget>(nullptr);
    });
    RegisterPageForm(QStringLiteral("TfrmGLBalances"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmGLBalances>(nullptr);
    });
    RegisterPageForm(QStringLiteral("TfrmGLReports"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmGLReports>(nullptr);
    });
    // Every bank book page opens a window of its own, on the account of the page's key.
    RegisterPageForm(QStringLiteral("TfrmBankBook"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmBankBook>(nullptr, LedgerPageKey(page));
    });
    RegisterPageForm(QStringLiteral("TfrmGLHistory"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // A partner's history (the customer and vendor lists) names the person in Int1.
        return CreateForm<TfrmGLHistory>(nullptr, GetIBDatabase(), LedgerPageKey(page),
                                         page.Params().Int1 > 0 ? page.Params().Int1 : -1);
    });
    // A bank reconciliation: a negative key starts a new one, else the stored one opens.
    RegisterPageForm(QStringLiteral("TfrmBankReconcile"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmBankReconcile>(nullptr, GetIBDatabase(), page.RecordID() > 0 ? page.RecordID() : -1,
                                             QString(), GetCurrentUserID());
    });
    // A custom statement: -1 a new one (the create right), else the one to edit (the edit right).
    RegisterPageForm(QStringLiteral("TfrmFinancialStmt"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const int id = page.RecordID() > 0 ? page.RecordID() : -1;
        if (const TUserPrivilage* rights = GetUserPrivilage();
            rights && !(id < 0 ? rights->FINANCIALREPORTC : rights->FINANCIALREPORTE))
            throw Exception(ProjectResourceString::strMsg.Text());
        return CreateForm<TfrmFinancialStmt>(nullptr, id);
    });
}

int ExecuteBudgetModule(int command, TIBDatabase* database, const QString& key, const QString& account, int year,
                        int userID)
{
    if (command != 18)
        return -1;
    return ShowBudgetForAccount(database, key, account, year, userID);
}
