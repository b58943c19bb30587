/*
 * Shows a modal list of departments and moves to a number while it is typed. The list is read
 * through the form's own transaction, opened on the first search and kept until the form is
 * destroyed. A caller changes the statement before that first search, runs the dialog, then reads
 * the choice from the current row.
 */
#include "setup/DepartmentSearch.h"

#include "data/DataSource.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TfrmDepartment::TfrmDepartment(QWidget* owner, TIBDatabase* database) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmDepartment"));
    SetCaption(QStringLiteral("Department"));
    setWindowModality(Qt::ApplicationModal);
    resize(420, 360);
    // The list sees committed rows, reads the last committed version of a row being changed, and
    // does not wait on locks.
    IBTransaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    IBTransaction.SetDefaultDatabase(database);
    qryDept.SetDatabase(database);
    qryDept.SetTransaction(&IBTransaction);
    qryDept.AddField<TIntegerField>(QStringLiteral("DEPTID"));
    qryDept.AddField<TStringField>(QStringLiteral("DEPTNO"), 30)->SetDisplayLabel(QStringLiteral("Dept. No"));
    qryDept.AddField<TStringField>(QStringLiteral("DEPTNAME"), 60)->SetDisplayLabel(QStringLiteral("Dept. Name"));
    // The order stays on its own line so that the first can be replaced alone; a replacement must
    // still deliver the three fields added above.
    qryDept.SQL() = QStringList{QStringLiteral("select DEPTID, DEPTNO, DEPTNAME from DEPARTMENT where SUSPENDED = 0"),
                                QStringLiteral("order by DEPTNO")};
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setGeometry(8, 8, 200, 21);
    DBGrid1 = new TNvDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 36, 404, 280);
    DBGrid1->SetOptions(DBGrid1->Options() & ~TDBGridOptions(dgEditing));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(226, 324, 90, 25);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(322, 324, 90, 25);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // On an empty list DeptID gives 0, so OK leaves the dialog open.
        if (DeptID() > 0)
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // The signal fires for typing, not for text set by code.
    connect(edtSearch, &QLineEdit::textEdited, this, [this](const QString& text) { RunGuarded([&] { FindDepartment(text); }); });
    connect(edtSearch, &QLineEdit::returnPressed, btnOK, &QPushButton::click);
}

TfrmDepartment::~TfrmDepartment()
{
    // Taken down from the user to the used: grid, source, query, then transaction. A failed
    // rollback is swallowed because an exception leaving a destructor would end the program.
    delete DBGrid1;
    DBGrid1 = nullptr;
    FSource.reset();
    qryDept.Close();
    try {
        if (IBTransaction.InTransaction())
            IBTransaction.Rollback();
    } catch (...) {
    }
}

void TfrmDepartment::FormCreate(QObject* sender)
{
    FSource = std::make_unique<TDataSource>(&qryDept);
    DBGrid1->SetDataSource(FSource.get());
    TAnchestorForm::FormCreate(sender);
}

void TfrmDepartment::OpenList()
{
    // An open list is not read again, so later changes to the statement have no effect here.
    if (qryDept.Active())
        return;
    if (!IBTransaction.InTransaction())
        IBTransaction.StartTransaction();
    qryDept.Open();
}

void TfrmDepartment::FindDepartment(const QString& number)
{
    OpenList();
    if (number.isEmpty())
        return;
    const TBookmark start = qryDept.Bookmark();
    // A linear scan in number order, ignoring case: typing "11" in a list of 100, 110, 115 stops
    // at 110. An empty text just opens the list.
    for (qryDept.First(); !qryDept.Eof(); qryDept.Next())
        if (qryDept.FieldByName(QStringLiteral("DEPTNO"))->AsString().startsWith(number, Qt::CaseInsensitive))
            return;
    // Without a match the cursor has run to the end, so it is put back on the row it started from.
    if (qryDept.BookmarkValid(start))
        qryDept.GotoBookmark(start);
}

int TfrmDepartment::DeptID() const
{
    return qryDept.Active() && !qryDept.IsEmpty() ? qryDept.FieldByName(QStringLiteral("DEPTID"))->AsInteger() : 0;
}

QString TfrmDepartment::DeptNo() const
{
    return qryDept.Active() && !qryDept.IsEmpty() ? qryDept.FieldByName(QStringLiteral("DEPTNO"))->AsString() : QString();
}

void TfrmDepartment::FormClose(QObject* sender, TCloseAction& action)
{
    // Hiding instead of freeing lets the caller read the chosen row after the dialog has closed.
    action = caHide;
    TAnchestorForm::FormClose(sender, action);
}
