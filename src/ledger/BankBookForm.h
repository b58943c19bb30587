#pragma once
// The bank book of one cash or bank account: every ledger movement of the account within a
// date range, one line each in the account's own currency, under an opening line ("As of" the
// day before the range), with the running balance and the date of the reconciliation that
// cleared each movement. A double click opens the document behind the line (a consolidated
// line has none and says so). A click on a column title sorts by it (again: the other way);
// the opening line stays first. A posting saved meanwhile marks the caption stale until the
// book is read again (Refresh, F5, another account or other dates).

#include "ui/AnchestorForm.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class TDateEdit;
class TIBDatabase;
class TIBEvents;
class TIBTransaction;

class TfrmBankBook : public TAnchestorForm {
    Q_OBJECT
public:
    // The account to show; empty: the first bank account of the company's currency.
    TfrmBankBook(QWidget* owner, const QString& bankAccount);
    ~TfrmBankBook() override;

    const QString& BankAccount() const { return FBankAccount; }
    void SetBankAccount(const QString& v) { FBankAccount = v; }

    QComboBox* cboBank = nullptr;
    QLabel* txtCurrName = nullptr;
    TDateEdit* edtStartDate = nullptr;
    TDateEdit* edtEndDate = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnRefresh = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuRefresh = nullptr;
    TIBEvents* IBEvents = nullptr;

    // One line of the book as read: the movement and what opens its document.
    struct TLine {
        TDateTime TxDate;
        QString RefNo, ChqNo, Description;
        Currency Amount, Debit, Credit, Balance;
        QVariant ReconciledDate;
        QString Source, TxType;
        QVariant InvID, FAssetID;
        int GLHistID = 0;
        int Seq = 0;
        bool Opening = false;
    };
    const std::vector<TLine>& Lines() const { return FLines; }
    // The account chosen; empty when none.
    QString SelectedAccount() const;
    // Selects the account in the combo; false when it is not a bank account of the list.
    bool SelectAccount(const QString& account);
    // Reads the book of the chosen account and dates (nothing without an account).
    void LoadBook();
    // Sorts by a column as its title click does.
    void ListView1ColumnClick(int column);
    int SortedColumn() const { return FSortColumn; }
    bool SortDescending() const { return FDescending; }
    // Opens the document of the selected line.
    void ListView1DblClick();
    void btnPrintClick();
    // The order clause the book is read in.
    QString OrderClause() const;

    // Raised after each reading of the book.
    std::function<void(QObject* sender)> OnPopRefreshClick;
    // How a document page is opened (page class, key text); the page registry by default.
    std::function<void(const QString& page, const QString& key)> OpenPage;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void EventAlert(const QString& eventName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillBanks();
    void SetDefaultBankID();
    void DateLeft();
    void ShowCurrency();
    void SizeDescription();

    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    QString FBankAccount;
    TDateTime FStart, FEnd;
    int FSortColumn = 0;
    bool FDescending = false;
    std::vector<TLine> FLines;
    QStringList FCurrencies; // per combo item
    QList<int> FCurrencyIDs;
};
