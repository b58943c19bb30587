#pragma once
// The selections with which a purchase document takes lines from a contractor project: the
// material budget items of a project ("Project Budget Material") that the documents of its kind
// have not taken whole yet, or the jobs of a project ("Job"). The clerk picks the project, may
// narrow the list by a text of the description, ticks rows (Space or a click; Select All ticks
// every row shown) and answers OK or Cancel; OK leaves the keys of the ticked rows in
// ResultList, in list order: "ID;Seq" of a budget item, the ID of a job. Each reads in a read
// transaction of its own and writes nothing.

#include "core/ProjectJobActivities.h"
#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBSQL;
class TLanguageForm;

class TfrmDataSelectionProjectFiltered : public TAnchestorForm {
    Q_OBJECT
public:
    ~TfrmDataSelectionProjectFiltered() override;

    QLabel* lblProject = nullptr;
    QComboBox* cboFilterValue = nullptr;     // the projects
    QLabel* lblFind = nullptr;
    QLineEdit* editFindDescription = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The keys of the ticked rows once OK was pressed.
    QStringList ResultList;
    // Lists the rows of the project (its ID; 0 lists nothing).
    void ChooseProject(int projectID);
    // Shows only the rows whose description holds the text (any letter case); headings stay.
    void FilterDescription(const QString& text);
    void SelectAll();
    // The rows shown and their keys, for the callers' checks.
    int RowCount() const;
    QString RowKey(int row) const;
    void SetTicked(int row, bool ticked);

protected:
    struct Row {
        QString Key;
        QStringList Cells;       // the texts of the columns after the tick
        QString Description;     // what the filter looks in
        bool Heading = false;    // a heading of jobs: shown bold, never ticked
        bool Highlight = false;  // a job given to a sub-contractor
    };
    TfrmDataSelectionProjectFiltered(QWidget* owner, TIBDatabase* database, const char* name, const char* caption,
                                     const QStringList& columns);
    // The projects the clerk may choose (ID, number, name), read once when the dialog is made.
    virtual QString ProjectsStatement() const = 0;
    virtual std::vector<Row> ReadRows(TIBSQL& q, int projectID) = 0;
    void keyPressEvent(QKeyEvent* event) override;
    TIBDatabase* FDatabase;

private:
    void ShowRows();
    void TakeResult();
    std::vector<Row> FRows;
    std::vector<bool> FTicked;
    QStringList FColumns;

protected:
    int FQuantityColumn = 3;   // the grid's column of quantities, shown right-aligned
};

// The budget items of a project, each with what the documents of the kind have not taken of it
// yet (in the budget's unit); only items with something left are offered.
class TfrmProjectBudgetItemSelection : public TfrmDataSelectionProjectFiltered {
    Q_OBJECT
public:
    TfrmProjectBudgetItemSelection(QWidget* owner, TIBDatabase* database, TProjectJobDocument kind, int userID,
                                   const char* name = nullptr);

protected:
    QString ProjectsStatement() const override;
    std::vector<Row> ReadRows(TIBSQL& q, int projectID) override;

private:
    TProjectJobDocument FKind;
    int FUserID;
};

class TfrmProjectBudgetItemPOSelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemPOSelection(QWidget* owner, TIBDatabase* database, int userID);
};

class TfrmProjectBudgetItemReqSelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemReqSelection(QWidget* owner, TIBDatabase* database, int userID);
};

class TfrmProjectBudgetItemPISelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemPISelection(QWidget* owner, TIBDatabase* database, int userID);
};

class TfrmProjectBudgetItemRISelection : public TfrmProjectBudgetItemSelection {
    Q_OBJECT
public:
    TfrmProjectBudgetItemRISelection(QWidget* owner, TIBDatabase* database, int userID);
};

// The jobs of a project under their headings; with ShowSubConJob also the jobs given to
// sub-contractors (painted apart).
class TfrmProjectJobSelection : public TfrmDataSelectionProjectFiltered {
    Q_OBJECT
public:
    TfrmProjectJobSelection(QWidget* owner, TIBDatabase* database);
    bool ShowSubConJob = true;

protected:
    QString ProjectsStatement() const override;
    std::vector<Row> ReadRows(TIBSQL& q, int projectID) override;
};
