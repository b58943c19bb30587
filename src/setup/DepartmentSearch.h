#pragma once
// The department search: a modal list of departments (number and name) with a box that finds a
// number as it is typed. The caller may replace the first line of the list's statement with its
// own (a narrower source or condition); OK hands back the chosen department's ID and number.

#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TDataSource;
class TNvDBGrid;

class TfrmDepartment : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmDepartment(QWidget* owner, TIBDatabase* database);
    ~TfrmDepartment() override;

    TIBTransaction IBTransaction;
    // Line 1: "select DEPTID, DEPTNO, DEPTNAME from DEPARTMENT where SUSPENDED = 0"; line 2 the order.
    TIBQuery qryDept;
    QLineEdit* edtSearch = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Opens the list (when it is not open) and stands on the first department whose number
    // begins with the text.
    void FindDepartment(const QString& number);
    // The chosen department; 0 and empty when the list is empty.
    int DeptID() const;
    QString DeptNo() const;

protected:
    void FormCreate(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void OpenList();
    TIBDatabase* FDatabase;
    std::unique_ptr<TDataSource> FSource;
};
