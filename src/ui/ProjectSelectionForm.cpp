#include "ui/ProjectSelectionForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {
// The windows' names, which their language files bear.
constexpr const char* BudgetSelectionName = "frmProjectBudgetItemSelection";
constexpr const char* POBudgetSelectionName = "frmProjectBudgetItemPOSelection";
constexpr const char* ReqBudgetSelectionName = "frmProjectBudgetItemReqSelection";
constexpr const char* PIBudgetSelectionName = "frmProjectBudgetItemPISelection";
constexpr const char* RIBudgetSelectionName = "frmProjectBudgetItemRISelection";
constexpr const char* JobSelectionName = "frmProjectJobSelection";
} // namespace

TfrmDataSelectionProjectFiltered::TfrmDataSelectionProjectFiltered(QWidget* owner, TIBDatabase* database,
                                                                   const char* name, const char* caption,
                                                                   const QStringList& columns)
    : TAnchestorForm(owner), FDatabase(database), FColumns(columns)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    resize(620, 420);
    lblProject = new QLabel(QStringLiteral("Project"), this);
    lblProject->setObjectName(QStringLiteral("lblProject"));
    cboFilterValue = new QComboBox(this);
    cboFilterValue->setObjectName(QStringLiteral("cboFilterValue"));
    cboFilterValue->setMinimumWidth(260);
    lblProject->setBuddy(cboFilterValue);
    lblFind = new QLabel(QStringLiteral("Description"), this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    editFindDescription = new QLineEdit(this);
    editFindDescription->setObjectName(QStringLiteral("editFindDescription"));
    lblFind->setBuddy(editFindDescription);
    DBGrid1 = new QTableWidget(0, 1 + int(columns.size()), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 30);
    btnSelectAll = new QPushButton(QStringLiteral("Select &All"), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblProject);
    top->addWidget(cboFilterValue, 1);
    top->addWidget(lblFind);
    top->addWidget(editFindDescription, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectAll);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    QStringList headers{QString()};
    for (const QString& column : columns)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + column.section(QLatin1Char('|'), 0, 0),
                                               column.section(QLatin1Char('|'), 1));
    DBGrid1->setHorizontalHeaderLabels(headers);

    connect(cboFilterValue, &QComboBox::activated, this, [this](int) { ChooseProject(cboFilterValue->currentData().toInt()); });
    connect(editFindDescription, &QLineEdit::textChanged, this, [this](const QString& text) { FilterDescription(text); });
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 0)
            return;
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && index < int(FTicked.size()))
            FTicked[size_t(index)] = item->checkState() == Qt::Checked;
    });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        TakeResult();
        SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TfrmDataSelectionProjectFiltered::~TfrmDataSelectionProjectFiltered() { LanguageForm1->ReleaseLanguage(); }

void TfrmDataSelectionProjectFiltered::ChooseProject(int projectID)
{
    FRows.clear();
    if (projectID > 0)
        FRows = ReadCompany(FDatabase, [&](TIBSQL& q) { return ReadRows(q, projectID); });
    // Another project: what was ticked is dropped.
    FTicked.assign(FRows.size(), false);
    const int index = cboFilterValue->findData(projectID);
    if (index >= 0 && index != cboFilterValue->currentIndex())
        cboFilterValue->setCurrentIndex(index);
    ShowRows();
}

void TfrmDataSelectionProjectFiltered::FilterDescription(const QString& text)
{
    if (editFindDescription->text() != text)
        editFindDescription->setText(text);
    else
        ShowRows();
}

void TfrmDataSelectionProjectFiltered::ShowRows()
{
    const QSignalBlocker blocker(DBGrid1);
    const QString filter = editFindDescription->text().trimmed();
    DBGrid1->setRowCount(0);
    for (size_t i = 0; i < FRows.size(); ++i) {
        const Row& r = FRows[i];
        if (!r.Heading && !filter.isEmpty() && !r.Description.contains(filter, Qt::CaseInsensitive))
            continue;
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        auto* tick = new QTableWidgetItem;
        tick->setData(Qt::UserRole, int(i));
        if (r.Heading)
            tick->setFlags(Qt::ItemIsEnabled);
        else {
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            tick->setCheckState(FTicked[i] ? Qt::Checked : Qt::Unchecked);
        }
        DBGrid1->setItem(row, 0, tick);
        for (int c = 0; c < r.Cells.size(); ++c) {
            auto* item = new QTableWidgetItem(r.Cells[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r.Heading) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            if (r.Highlight)
                item->setForeground(palette().color(QPalette::Highlight));
            if (c + 1 == FQuantityColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(row, c + 1, item);
        }
    }
    DBGrid1->resizeColumnsToContents();
    DBGrid1->setColumnWidth(0, 30);
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

int TfrmDataSelectionProjectFiltered::RowCount() const { return DBGrid1->rowCount(); }

QString TfrmDataSelectionProjectFiltered::RowKey(int row) const
{
    const QTableWidgetItem* tick = DBGrid1->item(row, 0);
    const int index = tick ? tick->data(Qt::UserRole).toInt() : -1;
    return index >= 0 && index < int(FRows.size()) ? FRows[size_t(index)].Key : QString();
}

void TfrmDataSelectionProjectFiltered::SetTicked(int row, bool ticked)
{
    QTableWidgetItem* tick = DBGrid1->item(row, 0);
    if (tick && (tick->flags() & Qt::ItemIsUserCheckable))
        tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmDataSelectionProjectFiltered::SelectAll()
{
    for (int row = 0; row < DBGrid1->rowCount(); ++row)
        SetTicked(row, true);
}

void TfrmDataSelectionProjectFiltered::TakeResult()
{
    ResultList.clear();
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FTicked[i] && !FRows[i].Heading)
            ResultList << FRows[i].Key;
}

void TfrmDataSelectionProjectFiltered::keyPressEvent(QKeyEvent* event)
{
    // Space ticks or unticks the current row; Enter answers OK, Esc Cancel.
    if (event->key() == Qt::Key_Space && DBGrid1->hasFocus() && DBGrid1->currentRow() >= 0) {
        const QTableWidgetItem* tick = DBGrid1->item(DBGrid1->currentRow(), 0);
        SetTicked(DBGrid1->currentRow(), !(tick && tick->checkState() == Qt::Checked));
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        btnCancel->click();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

namespace {
void FillProjects(QComboBox* box, TIBDatabase* database, const QString& sql, const QString& emptyText)
{
    box->addItem(emptyText, 0);
    const QList<QPair<int, QString>> projects = ReadCompany(database, [&](TIBSQL& q) {
        QList<QPair<int, QString>> rows;
        ExecSQLValues(q, sql, {});
        for (; !q.Eof(); q.Next())
            rows << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString());
        return rows;
    });
    for (const auto& p : projects)
        box->addItem(p.second, p.first);
}
} // namespace

// ---- budget items

TfrmProjectBudgetItemSelection::TfrmProjectBudgetItemSelection(QWidget* owner, TIBDatabase* database,
                                                               TProjectJobDocument kind, int userID, const char* name)
    : TfrmDataSelectionProjectFiltered(owner, database, name ? name : BudgetSelectionName, "Project Budget Material",
                                       {QStringLiteral("ITEMNO|Item No."), QStringLiteral("ITEMDESCRIPTION|Description"),
                                        QStringLiteral("REQQTY|Qty"), QStringLiteral("UNIT|Unit")}),
      FKind(kind), FUserID(userID)
{
    FillProjects(cboFilterValue, database, ProjectsStatement(),
                 LanguageForm1->LanguageText(QStringLiteral("SelectProject"), QStringLiteral("<Select Project>")));
}

QString TfrmProjectBudgetItemSelection::ProjectsStatement() const
{
    return QStringLiteral("select distinct p.PROJECTID, p.PROJECTNO, p.PROJECTNAME from PROJECTBUDGETITEM i inner join "
                          "PROJECT p on i.ID = p.PROJECTID and coalesce(p.SUSPENDED, 0) = 0 and coalesce(p.FINISHED, 0) "
                          "= 0 order by p.PROJECTNAME");
}

std::vector<TfrmDataSelectionProjectFiltered::Row> TfrmProjectBudgetItemSelection::ReadRows(TIBSQL& q, int projectID)
{
    struct Budget {
        int Seq, JobID;
        QString ItemNo, Description, Unit;
    };
    std::vector<Budget> budgets;
    ExecSQLValues(q, QStringLiteral("select i.SEQ, coalesce(i.JOBID, 0), i.ITEMNO, it.ITEMDESCRIPTION, i.UNIT from "
                                    "PROJECTBUDGETITEM i inner join ITEM it on it.ITEMNO = i.ITEMNO where i.ID = ? "
                                    "order by i.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next())
        budgets.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString(),
                           q.Fields(3).AsString(), q.Fields(4).AsString()});
    q.Close();
    TProjectJobActivities activities(FKind, FUserID);
    std::vector<Row> rows;
    for (const Budget& b : budgets) {
        // What the documents of the kind have not taken yet; nothing left, nothing offered.
        const Currency left = activities.GetRemainingBudget(q, projectID, b.JobID, b.ItemNo).InBudgetUnit();
        if (left.Raw() <= 0)
            continue;
        Row r;
        r.Key = QString::number(projectID) + QLatin1Char(';') + QString::number(b.Seq);
        r.Cells = {b.ItemNo, b.Description, FormatFloat(QStringLiteral("#,##0.####"), left.ToDouble()), b.Unit};
        r.Description = b.ItemNo + QLatin1Char(' ') + b.Description;
        rows.push_back(r);
    }
    return rows;
}

TfrmProjectBudgetItemPOSelection::TfrmProjectBudgetItemPOSelection(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmProjectBudgetItemSelection(owner, database, TProjectJobDocument::PurchaseOrder, userID, POBudgetSelectionName)
{
}

TfrmProjectBudgetItemReqSelection::TfrmProjectBudgetItemReqSelection(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmProjectBudgetItemSelection(owner, database, TProjectJobDocument::Requisition, userID, ReqBudgetSelectionName)
{
}

TfrmProjectBudgetItemPISelection::TfrmProjectBudgetItemPISelection(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmProjectBudgetItemSelection(owner, database, TProjectJobDocument::PurchaseInvoice, userID, PIBudgetSelectionName)
{
}

TfrmProjectBudgetItemRISelection::TfrmProjectBudgetItemRISelection(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmProjectBudgetItemSelection(owner, database, TProjectJobDocument::ReceiveItem, userID, RIBudgetSelectionName)
{
}

// ---- jobs

TfrmProjectJobSelection::TfrmProjectJobSelection(QWidget* owner, TIBDatabase* database)
    : TfrmDataSelectionProjectFiltered(owner, database, JobSelectionName, "Job",
                                       {QStringLiteral("JOBNO|No."), QStringLiteral("DESCRIPTION|Description"),
                                        QStringLiteral("QUANTITY|Qty"), QStringLiteral("JOBUNIT|Unit")})
{
    FillProjects(cboFilterValue, database, ProjectsStatement(),
                 LanguageForm1->LanguageText(QStringLiteral("SelectProject"), QStringLiteral("<Select Project>")));
}

QString TfrmProjectJobSelection::ProjectsStatement() const
{
    return QStringLiteral("select distinct p.PROJECTID, p.PROJECTNO, p.PROJECTNAME from PROJECTJOB j inner join PROJECT p "
                          "on j.PROJECTID = p.PROJECTID and coalesce(p.SUSPENDED, 0) = 0 and coalesce(p.FINISHED, 0) = 0 "
                          "order by p.PROJECTNAME");
}

std::vector<TfrmDataSelectionProjectFiltered::Row> TfrmProjectJobSelection::ReadRows(TIBSQL& q, int projectID)
{
    // The job lines (with the sub-contractors' ones when shown) under every heading line.
    ExecSQLValues(q, QStringLiteral("select j.ID, j.LINETYPE, j.JOBNO, j.DESCRIPTION, j.QUANTITY, j.JOBUNIT, "
                                    "coalesce(j.ISTOVENDOR, 0), j.TOTALID from PROJECTJOB j where j.PROJECTID = ? and "
                                    "((j.LINETYPE = 1 and coalesce(j.ISTOVENDOR, 0) in (0, ?)) or j.LINETYPE = 0) "
                                    "order by j.LINENO"),
                  {projectID, ShowSubConJob ? 1 : 0});
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.Key = q.Fields(0).AsString();
        r.Heading = q.Fields(1).AsInteger() == 0;
        const QString indent = !r.Heading && !q.Fields(7).IsNull() ? QStringLiteral("  ") : QString();
        r.Description = q.Fields(3).AsString();
        r.Cells = {q.Fields(2).AsString(), indent + r.Description,
                   r.Heading || q.Fields(4).IsNull() ? QString()
                                                     : FormatFloat(QStringLiteral("#,##0.####"), q.Fields(4).AsCurrency().ToDouble()),
                   q.Fields(5).AsString()};
        r.Highlight = q.Fields(6).AsInteger() == 1;
        rows.push_back(r);
    }
    q.Close();
    return rows;
}
