#pragma once
// "Auto Create": which default statements to make (balance sheet, profit and loss), their
// titles and column formats, and whether detail lines name accounts one by one. Proposes free
// titles; refuses an empty title and one another user statement already carries.

#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TfrmInTitle : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmInTitle(QWidget* owner, TIBTransaction* transaction, TIBDatabase* database);
    ~TfrmInTitle() override;

    QWidget* Panel1 = nullptr;
    QCheckBox* cbBalanceSheet = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edtBS = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboBSFormat = nullptr;
    QCheckBox* cbIncomeStat = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtIS = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cboISFormat = nullptr;
    QCheckBox* cbAccount = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The chosen formats as statement format indexes (balance sheet 6-10, profit and loss 1-5).
    int BalanceSheetFormat() const;
    int ProfitLossFormat() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    // The panel and the two statement boxes in the scheme's panel colour (this program's scheme
    // colours its panels with the form colour), the detail box in the form colour.
    void ApplyColorScheme() override;
    void cbBalanceSheetClick();
    void cbIncomeStatClick();
    void BitBtn1Click();

private:
    bool TitleUsed(const QString& title);
    QString FreeTitle(const QString& base);
    void CheckTitle(QLineEdit* edit, QLabel* label);

    TIBTransaction* FTransaction;
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBSQL> sqlMisc;
};
