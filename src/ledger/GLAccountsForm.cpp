#include "ledger/GLAccountsForm.h"

#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace GLAccountsText {
constinit TResString FIND_CODE_HINT{"GLACCOUNTS_FIND_CODE_HINT", "Find by account no."};
constinit TResString FIND_DESC_HINT{"GLACCOUNTS_FIND_DESC_HINT", "Find by account name"};

// The message tables translate these texts.
const TResStringGroup GLAccountsFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT};
} // namespace GLAccountsText

TfrmGLAccounts::TfrmGLAccounts(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FModule(std::make_unique<TdmGLAccount>(nullptr, 1, userID, QString(), nullptr, database)),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmGLAccounts"));
    SetCaption(QStringLiteral("Chart of Accounts"));
    SetDefaultCloseAction(caFree);
    FModule->CheckRights = true;
    FModule->ApplyRules = true;
    FModule->OnConfirmDel = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::DELETE_SURE.Text(), {text}),
                            TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
    };
    FModule->OnConfirmUseInDefAcc = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::USED_IN_DEFAULT.Text(), {text}) + GLAccountText::ContinueAsk(),
                            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes;
    };
    OpenPage = [](const QString& page, const QString& key) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(key);
        registry->ShowPage(page);
    };
    // History is the list's own command: the first spare button of the tool bar, with its
    // picture, beside the list's other commands.
    btnHistory = btnReserved1;
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    btnHistory->setText(QStringLiteral("Hi&story"));
    btnHistory->setIcon(ThemeIcon(QStringLiteral("view-history"), QStyle::SP_FileDialogInfoView));
    btnHistory->setVisible(true);
    connect(btnHistory, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString account = SelectedAccount();
            if (!account.isEmpty())
                OpenPage(QStringLiteral("TShowPage_GLHistory"), account);
        });
    });
    FSource->SetDataSet(&FModule->tblList());
    DBGrid->SetDataSource(FSource.get());
    edtFindCode->setToolTip(GLAccountsText::FIND_CODE_HINT.Text());
    edtFindDesc->setToolTip(GLAccountsText::FIND_DESC_HINT.Text());
}

TfrmGLAccounts::~TfrmGLAccounts()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmGLAccounts::FormCreate(QObject* sender)
{
    FModule->AttachDatabase(true);
    FModule->OpenList();
    const struct {
        const char* Field;
        const char* Title;
    } columns[] = {{"GLACC", "Account No."},   {"ACCNAME", "Account Name"}, {"AccountTypeName", "Type"},
                   {"CURRENCYNAME", "Currency"},   {"BALANCE", "Balance"}};
    // The grid built a column for every field when the list opened; it shows these alone.
    DBGrid->Columns().Clear();
    for (const auto& c : columns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
    }
    TDataSet& ds = FModule->tblList();
    ds.FieldByName(QStringLiteral("BALANCE"))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    TfrmList::FormCreate(sender);
}

QString TfrmGLAccounts::SelectedAccount() const
{
    TDataSet& ds = FModule->tblList();
    if (!ds.Active() || (ds.Eof() && ds.Bof()))
        return {};
    return ds.FieldByName(QStringLiteral("GLACCOUNT"))->Value().toString();
}

// The number and the name behind the indented columns: the chart keeps its tree order.
void TfrmGLAccounts::edtFindCodeKeyPress(QChar& key)
{
    FindAsYouType(edtFindCode, QStringLiteral("GLACCOUNT"), key);
}

void TfrmGLAccounts::edtFindDescKeyPress(QChar& key)
{
    FindAsYouType(edtFindDesc, QStringLiteral("ACCOUNTNAME"), key);
}

bool TfrmGLAccounts::Locate(const QString& account)
{
    return FModule->tblList().Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

void TfrmGLAccounts::Reopen()
{
    FModule->RefreshAndKeepPosition();
}

void TfrmGLAccounts::btnNewClick()
{
    OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QString());
}

void TfrmGLAccounts::btnEditClick()
{
    const QString account = SelectedAccount();
    if (!account.isEmpty())
        OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), account);
}

void TfrmGLAccounts::btnDeleteClick()
{
    const QString account = SelectedAccount();
    if (account.isEmpty())
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    FModule->SetCurrentAccount(account);
    FModule->RefreshAccounts();
    try {
        FModule->DeleteAccount();
    } catch (...) {
        Reopen();
        throw;
    }
    Reopen();
}

void TfrmGLAccounts::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportAccountList"));
    page.Preview();
}

void TfrmGLAccounts::btnRefreshClick()
{
    Reopen();
}

void TfrmGLAccounts::popRefreshClick()
{
    Reopen();
}
