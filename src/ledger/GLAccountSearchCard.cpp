// The account search's "&New Account" opens the chart of accounts' card: installed as the library
// loads.

#include "core/DatabaseDM.h"
#include "ledger/GLAccountForm.h"
#include "ui/SearchForms.h"

#include <QtWidgets/QLineEdit>

namespace GLAccountSearchCardDetail {

void OpenNewAccountCard(TIBDatabase* database, HWND caller, QString* target, int currencyID, const QString& typedNumber)
{
    auto* card = CreateForm<TfrmGLAccount>(nullptr, database, QString(), GetCurrentUserID(), caller, 1025, target, 7,
                                           currencyID);
    if (card && !typedNumber.isEmpty() && card->edtGLAccount)
        card->edtGLAccount->setText(typedNumber);
    if (card)
        card->show();
}

const bool Installed = (TfrmGLAccountSearch::SetNewAccountCard(&OpenNewAccountCard), true);

} // namespace GLAccountSearchCardDetail
