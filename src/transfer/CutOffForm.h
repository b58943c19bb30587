#pragma once
// The cut-off wizard: the cut-off date, keeping or switching the costing method, what moves and
// what is ignored, the period end of the cut-off month, the new file's place, the run with its
// eight tasks and the result with the log. The data-file entry opens it with command 6.

#include "core/CompanyServices.h"
#include "ui/AnchestorForm.h"
#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QStackedWidget;
class QTableWidget;
class TCutOff;
class TIBDatabase;
class TLanguageForm;

class TformCutOff : public TAnchestorForm {
    Q_OBJECT
public:
    TformCutOff(QWidget* owner, TIBDatabase* database, int userID, const TDBInfo& info);
    ~TformCutOff() override;

    // The period end of the cut-off month: the program's window unless a test puts another.
    std::function<int(TIBDatabase* database, int userID, QStringList* periods)> RunPeriodEndWindow;
    // Opens the log (the system's text viewer unless a test puts another).
    std::function<void(const QString& file)> OpenLog;

    TCutOff& Driver() { return *FDriver; }
    int ActivePage() const;
    void GoToPage(int index, bool forward);
    bool Succeeded() const { return FSuccess; }
    const TDBInfo& ConnectionData() const { return FInfo; }

    QStackedWidget* Pages() const { return FPages; }
    QPushButton* btnPrior() const { return FbtnPrior; }
    QPushButton* btnNext() const { return FbtnNext; }
    QPushButton* btnCancel() const { return FbtnCancel; }
    QDateEdit* edtCutOffDate() const { return FedtCutOffDate; }
    QLineEdit* edtServerName() const { return FedtServerName; }
    QLineEdit* edtFileName() const { return FedtFileName; }
    QCheckBox* chkDelete() const { return FchkDelete; }

protected:
    void FormCreate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    QWidget* AddPage(const QString& name, const QString& heading, const QStringList& lines);
    void BuildCostPage(QWidget* page);
    void BuildMovePage(QWidget* page);
    void BuildStartPage(QWidget* page);
    void BuildRunPage(QWidget* page);
    void BuildEndPage(QWidget* page);
    void UpdateButtons(int index, bool enabled);
    void ShowPage(int index);
    void FillMoveList();
    void ChangeCost(bool toOther);
    void CheckCompany();
    void CheckDate(bool onDatePage);
    bool RunPeriodEnd();
    void ProposeFileName();
    void RunCutOff();
    void SetTask(int task, bool finished);
    QString Text(const char* name, const QString& english) const;

    std::unique_ptr<TCutOff> FDriver;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    TDBInfo FInfo;
    bool FSuccess = false;
    bool FCompleted = false;
    // While the run goes the window stays: what it makes is decided on the end page.
    bool FRunning = false;
    QStackedWidget* FPages = nullptr;
    QPushButton* FbtnPrior = nullptr;
    QPushButton* FbtnNext = nullptr;
    QPushButton* FbtnCancel = nullptr;
    QDateEdit* FedtCutOffDate = nullptr;
    QLabel* FlblCurrentCost = nullptr;
    QLabel* FlblChangeCost = nullptr;
    QLabel* FLblNewCost = nullptr;
    QLabel* FlblUndo = nullptr;
    QTableWidget* FgrdMove = nullptr;
    QLabel* FlblPE2 = nullptr;
    QLineEdit* FedtServerName = nullptr;
    QLineEdit* FedtFileName = nullptr;
    QList<QLabel*> FTaskStatus;
    QList<QLabel*> FTaskLabels;
    QProgressBar* FProgress = nullptr;
    QLabel* FlblSuccess = nullptr;
    QLabel* FlblNewDB = nullptr;
    QPlainTextEdit* FmmDBName = nullptr;
    QLabel* FlblWarning = nullptr;
    QPlainTextEdit* FmmWarning = nullptr;
    QPushButton* FbtnShowLog = nullptr;
    QCheckBox* FchkDelete = nullptr;
    // What a run with errors left out, and what keeping its file means.
    QLabel* FlblNotCarried = nullptr;
    QLabel* FlblKeepIncomplete = nullptr;
    TLanguageForm* FLanguage = nullptr;
};

// Shows the wizard modally; on success the connection data names the new company (1), else -1.
int ShowCutOff(TIBDatabase* database, int userID, TDBInfo& info);
// Puts the wizard behind command 6 of the data-file entry.
void InstallCutOffCommand();
