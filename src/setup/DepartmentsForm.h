#pragma once
// "Departments": the department tree as a list, sub-departments indented under their parent and
// parents in bold, filtered to the active, the suspended or both; found by number or name as the
// clerk types; sorted by each column or back in tree order; printed through the department list
// report with the same filter and order. New, Edit and Delete go through the department card and
// its module; "Opening Balance" enters, edits or deletes a department's opening balance (only for
// a department without sub-departments); "Import From File" opens the import of departments.
// Another user's change of the departments marks the list stale until the clerk refreshes it.

#include "ui/MasterRecordList.h"

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class TdmDepartment;
class TIBDatabase;

class TfrmDepartments : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmDepartments(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmDepartments() override;

    QCheckBox* chkActive = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QMenu* mnuOpeningBalance = nullptr;
    QAction *popOpeningBalance = nullptr, *popOBCreate = nullptr, *popOBDelete = nullptr;

    TdmDepartment* Department() const;
    // The condition the list was last read with ("Where suspended in (-1, 0)").
    const QString& WhereText() const { return FWhere; }
    // Applies the two check boxes: the list is read again and the caption says whether it is
    // filtered.
    void ApplyFilter();
    // The opening-balance commands as the current department allows them (run at each pop-up).
    void UpdateOpeningBalanceItems();
    void popOBCreateClick();
    void popOBDeleteClick();
    void ImportFromFileClick();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnFilterCloseClick() override;
    void PopupMenuPopup() override;
    void popRefreshClick() override;
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;

    // Opens a page by class name with the ID text and the two numbers it carries (the department
    // and 0 for a department's opening balance; the import kind). The page registry by default.
    std::function<void(const QString& page, const QString& idText, int int1, int int2)> OpenAnyPage;

private:
    void BuildFilter();
    void SetListCaption();
    int OpeningVoucher(int deptID);

    QString FWhere;
    QString FBaseCaption;
};
