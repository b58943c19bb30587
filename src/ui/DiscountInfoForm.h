#pragma once
// "Discount Information": the discount lines of one paid invoice of a customer receipt or a
// vendor payment, each an amount on an account of its own. The invoice's number, amount, owing
// and terms stand above the lines, with the early-payment discount its terms give when the
// cheque is dated within them. Lines are moved through with Ctrl+N and Ctrl+P, added with
// Ctrl+Insert, removed with Ctrl+Delete. OK takes the lines (refused while one has an amount
// without account or an account without amount); Cancel, Esc or the close box leave them as
// they were.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class TLanguageForm;
struct TARDiscountInfo;
struct TARPaymentDiscount;

class TfrmDiscountInfo : public TAnchestorForm {
    Q_OBJECT
public:
    // accounts: the accounts a line may take (account, name).
    TfrmDiscountInfo(QWidget* owner, const TARDiscountInfo& invoice, const std::vector<TARPaymentDiscount>& lines,
                     const std::vector<std::pair<QString, QString>>& accounts);
    ~TfrmDiscountInfo() override;

    // The lines as typed (no amount and no account: left out); raises for text that is no amount.
    std::vector<TARPaymentDiscount> Lines() const;

    QLabel* lblInvoiceNoValue = nullptr;
    QLabel* lblAmountValue = nullptr;
    QLabel* lblOwingValue = nullptr;
    QLabel* lblTermValue = nullptr;
    QLabel* lblSuggestedValue = nullptr;
    QTableWidget* grdDiscount = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnInsert = nullptr;
    QToolButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    void FormShow(QObject* sender) override;
    // The account list's "<New GL Account>": a new account made on the chart-of-accounts page
    // (which answers with 2049) goes into the line's account. Refused without the right to
    // create accounts (read from the clerk's rights when the dialog is made).
    bool MayCreateAccount = false;
    void NewAccount(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void AddLine(const QString& amount, const QString& account);
    void MoveLine(int step);
    void InsertLine();
    void DeleteLine();
    void Accept();
    // An account typed or picked: its number ("number - name" as the list shows it).
    QString AccountOf(const QString& text) const;

    std::vector<std::pair<QString, QString>> FAccounts;
    QString FNewAccountBuffer;
    int FNewAccountRow = -1;
};
