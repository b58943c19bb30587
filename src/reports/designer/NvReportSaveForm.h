#pragma once
// "Memorize As": the dialog in which a user names a report before it is memorized. It lists the
// memorized reports of one kind the user may see (all of them for an administrator, those listed
// for him in USERS_MEMREPORTS otherwise), follows other workstations' changes while it is open
// (the event "MEM_REPORTS"), checks whether the name is taken (names are compared without regard
// to letter case, among all stored reports) and whether the user may replace that report, and
// hands back the name, the title and the report to replace. It stores nothing itself: the caller
// memorizes the definition (TNvReportMemorized).
//
// A name is refused with a message when it is empty, too long for the table, holds line breaks
// or tabs, or belongs to a report the user may not replace or to a stored report of another kind.
//
// Main thread only.

#include "ui/AnchestorForm.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBEvents;
class TLanguageForm;
class TNvReportMemorized;

class TfrmNvReportSave : public TAnchestorForm {
    Q_OBJECT
public:
    // On the company connection as the signed-in user, or on a given connection as a given user
    // (another workstation).
    explicit TfrmNvReportSave(QWidget* owner = nullptr, TIBDatabase* database = nullptr, int userID = -1);
    ~TfrmNvReportSave() override;

    QString ReportName() const;
    void SetReportName(const QString& name);
    QString ReportTitle() const;
    void SetReportTitle(const QString& title);
    int ReportType() const { return FReportType; }
    void SetReportType(int type) { FReportType = type; }
    // -1: the name is new; otherwise the report the caller replaces.
    int ReportID() const { return FReportID; }
    int UserID() const { return FUserID; }
    // 0 for an administrator.
    int UserLevel();
    TIBDatabase* Database() const { return FDatabase; }

    // The report of that name (any kind, without regard to letter case) the user may replace;
    // -1 when the name is free. Raises the refusals described above.
    int FindReportByName(const QString& name);
    // Checks the name and asks before replacing: true when the dialog may close with OK.
    bool Confirm();
    // The list of reports read again, the current row kept.
    void ReloadReports();
    // The ReportID of each row of the list.
    const std::vector<int>& ListedReports() const { return FListed; }
    int CurrentListRow() const;

    // The longest name and title the table keeps.
    static constexpr int MaxNameLength = 240;
    static constexpr int MaxTitleLength = 256;

    QLineEdit* edtReportName = nullptr;
    QLineEdit* edtReportTitle = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadReports();
    // The first row whose name begins with the text (without regard to case).
    void GoToName(const QString& prefix);
    void GoToReport(int reportID);

    TIBDatabase* FDatabase;
    int FUserID;
    int FReportType = 0;
    // The kind whose reports the list shows (-1 before it is first read).
    int FListedType = -1;
    int FReportID = -1;
    std::vector<int> FListed;
    // Reads the stored reports in a read_committed transaction of its own.
    std::unique_ptr<TNvReportMemorized> FStore;
    std::unique_ptr<TIBEvents> FEvents;
    TLanguageForm* FLanguageForm = nullptr;
};
