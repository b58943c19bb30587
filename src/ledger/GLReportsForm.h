#pragma once
// "Custom Financial Statement": the company's own statement layouts (balance sheets and
// profit-and-loss statements) in a short grid with New, Edit, Delete and Auto Create, and a
// two-page wizard: the first page picks a statement, the second asks its period (dates, or
// months and years, as the statement's column format needs) and previews it through the
// statement report of its format. The list follows other users' changes of the layouts by
// itself, staying on the row it stood on.

#include "ui/AnchestorForm.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;
class TDataSource;
class TDateEdit;
class TdmGLReports;
class TIBDatabase;
class TNvDBGrid;
class TNvxReport;

class TfrmGLReports : public TAnchestorForm {
    Q_OBJECT
public:
    // The database and the signed-in user are the program's.
    explicit TfrmGLReports(QWidget* owner = nullptr);
    ~TfrmGLReports() override;

    // ---- page 1
    QWidget* PanelStmt = nullptr;
    QLabel* lblSelect = nullptr;
    TNvDBGrid* grdStmts = nullptr;
    QPushButton *btnNew = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnCreate = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // ---- page 2
    QWidget* pnlPeriod = nullptr;
    QLabel* lblRange = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    TDateEdit *deAwal = nullptr, *deAkhir = nullptr;
    QSpinBox *PerMonthFrom = nullptr, *PerMonthTo = nullptr, *PerYearFrom = nullptr, *PerYearTo = nullptr;
    // ---- bottom bar and pop-up
    QPushButton *btnBack = nullptr, *btnNext = nullptr, *btnCancel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *popNew = nullptr, *popEdit = nullptr, *popDelete = nullptr, *popCreate = nullptr;

    TdmGLReports* Module() const { return FModule; }
    // The statement format of the current row (0 when the list is empty).
    int CurrentFormat() const;
    // The report class that previews a statement format; empty for a format without one.
    static QString ReportClassOfFormat(int formatIndex);
    // Page 2 shows.
    bool OnPeriodPage() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCreateClick();
    void btnNextClick();
    void btnBackClick();

    // Opens the statement editor page (an ID text; empty: a new statement). The page registry
    // by default.
    std::function<void(const QString& idText)> OpenPage;
    // Shows the report made for the preview; the report's own Show by default.
    std::function<void(TNvxReport& report)> ShowReport;

private:
    void BuildDesign();
    void SetEnableButtons(bool hasRows);
    void ShowPeriodControls(int formatIndex);
    void CheckDateEdit(TDateEdit* edit);
    // The from date may not pass the to date: refused with the two labels' texts; a hidden
    // from date follows a to date set before it.
    void FromDateLeft();
    void ToDateLeft();
    void Preview();

    TIBDatabase* FDatabase;
    TdmGLReports* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
    bool FHasRows = false;
};
