/*
 * Builds the preferences dialog in code and carries values between its widgets and a TdmEximPref
 * module that does the storing. The constructor creates the widgets and wires their signals;
 * FormCreate then makes the module, reads the branch and currency lists and calls ShowModes, which
 * fills the grids with one row of combo boxes per mapping. From then on the grids are the working
 * copy, and the module's vectors stay as loaded until OK: Collect rebuilds them from the combo
 * boxes, then Save runs. Pages are told apart by tab index, so the order in which the constructor
 * adds them matters.
 */
#include "exchange/EximPreferencesForm.h"
#include "exchange/EximPreferencesDM.h"
#include "exchange/ExchangeText.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// A grid starts without rows. Edit triggers are off because a cell's value lives in the combo box
// placed over it by Cell, not in a table item: text typed into an item would never be seen by
// Collect.
QTableWidget* NewGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* grid = new QTableWidget(0, headers.size(), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Qt makes radio buttons under one parent exclude each other. Each page being the parent of its
// own buttons keeps the customer mode apart from the warehouse and department modes.
QRadioButton* NewRadio(QWidget* parent, const char* name, const char* caption)
{
    auto* r = new QRadioButton(QString::fromLatin1(caption), parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// Returns the number stored with the chosen entry, or -1 when the cell has no combo box or nothing
// is chosen. It suits the cells filled with IDs; branch and currency cells store their text
// instead. Collect decides what -1 becomes.
int CellID(QTableWidget* grid, int row, int column)
{
    auto* box = qobject_cast<QComboBox*>(grid->cellWidget(row, column));
    return box && box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

// A combo box with nothing chosen gives an empty text, the same as a cell without one, so a
// half-filled row still reaches the module, with empty fields.
QString CellText(QTableWidget* grid, int row, int column)
{
    auto* box = qobject_cast<QComboBox*>(grid->cellWidget(row, column));
    return box ? box->currentText() : QString();
}

} // namespace

TfrmEximPref::TfrmEximPref(TIBDatabase* database, QWidget* owner) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmEximPref"));
    SetCaption(QStringLiteral("Export Import Preferences"));
    auto* layout = new QVBoxLayout(this);
    PageControldata = new QTabWidget(this);
    PageControldata->setObjectName(QStringLiteral("PageControldata"));
    layout->addWidget(PageControldata, 1);

    const auto page = [&](const char* name, const char* caption) {
        auto* w = new QWidget(PageControldata);
        w->setObjectName(QString::fromLatin1(name));
        PageControldata->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    QWidget* customer = page("tsCustomer", "Customer");
    rbCustMustExists = NewRadio(customer, "rbCustMustExists", "Must Exists");
    rbCustMapped = NewRadio(customer, "rbCustMapped", "Mapped");
    GridCustomer = NewGrid(customer, "GridCustomer",
                           {ExchangeText::STR_COL_BRANCH.Text(), ExchangeText::STR_COL_WITH_CURRENCY.Text(),
                            ExchangeText::STR_COL_TO_CUSTOMER.Text()});
    QWidget* warehouse = page("tsWarehouse", "Warehouse");
    rbWHMustExists = NewRadio(warehouse, "rbWHMustExists", "Must Exists");
    rbWHMapped = NewRadio(warehouse, "rbWHMapped", "Mapped");
    GridWarehouse = NewGrid(warehouse, "GridWarehouse", {ExchangeText::STR_COL_BRANCH.Text(), ExchangeText::STR_COL_TO_WAREHOUSE.Text()});
    QWidget* department = page("tsDepartment", "Department");
    rbDeptNotImported = NewRadio(department, "rbDeptNotImported", "Not Imported");
    rbDeptMustExists = NewRadio(department, "rbDeptMustExists", "Imported if Exists");
    rbDeptMapped = NewRadio(department, "rbDeptMapped", "Mapped");
    GridDepartment = NewGrid(department, "GridDepartment",
                             {ExchangeText::STR_COL_BRANCH.Text(), ExchangeText::STR_COL_TO_DEPARTMENT.Text()});
    const auto pageLayout = [](QWidget* p, std::initializer_list<QRadioButton*> radios, QTableWidget* grid) {
        auto* v = new QVBoxLayout(p);
        auto* h = new QHBoxLayout;
        for (QRadioButton* r : radios)
            h->addWidget(r);
        h->addStretch(1);
        v->addLayout(h);
        v->addWidget(grid, 1);
    };
    pageLayout(customer, {rbCustMustExists, rbCustMapped}, GridCustomer);
    pageLayout(warehouse, {rbWHMustExists, rbWHMapped}, GridWarehouse);
    pageLayout(department, {rbDeptNotImported, rbDeptMustExists, rbDeptMapped}, GridDepartment);

    auto* folders = new QGroupBox(QStringLiteral("Default Folder"), this);
    folders->setObjectName(QStringLiteral("gbFolder"));
    auto* fl = new QGridLayout(folders);
    // The edit and button parameters are references to the member pointers, so one call creates
    // the row's widgets and also sets the members that ShowModes and Collect use later.
    const auto folderRow = [&](int row, const char* labelName, const char* caption, QLineEdit*& edit, const char* editName,
                               QPushButton*& button, const char* buttonName) {
        auto* label = new QLabel(QString::fromLatin1(caption), folders);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new QLineEdit(folders);
        edit->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(edit);
        button = new QPushButton(QStringLiteral("..."), folders);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setMaximumWidth(40);
        fl->addWidget(label, row, 0);
        fl->addWidget(edit, row, 1);
        fl->addWidget(button, row, 2);
    };
    folderRow(0, "lblExport", "Export", edtPathExtractData, "edtPathExtractData", btnExtractDir, "btnExtractDir");
    folderRow(1, "lblImport", "Import", edtPathImportData, "edtPathImportData", btnImportDir, "btnImportDir");
    layout->addWidget(folders);
    auto* crypt = new QGroupBox(QStringLiteral("Encrypt Decrypt Data"), this);
    crypt->setObjectName(QStringLiteral("gbPassword"));
    auto* cl = new QHBoxLayout(crypt);
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), crypt);
    passwordLabel->setObjectName(QStringLiteral("lblPassword"));
    edtPassword = new QLineEdit(crypt);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(edtPassword);
    cl->addWidget(passwordLabel);
    cl->addWidget(edtPassword, 1);
    layout->addWidget(crypt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(560, 460);

    // A change of mode emits toggled twice, for the button going off and for the one going on.
    // UpdateGrids works from the current states alone, so the repeated call does no harm.
    for (QRadioButton* r : {rbCustMustExists, rbCustMapped, rbWHMustExists, rbWHMapped, rbDeptNotImported, rbDeptMustExists, rbDeptMapped})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateGrids(); });
    // Key presses on the grids go through eventFilter first, which turns Insert, Down and Ctrl+Del
    // into row changes.
    for (QTableWidget* g : {GridCustomer, GridWarehouse, GridDepartment})
        g->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(btnExtractDir, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), edtPathExtractData->text());
        // A cancelled folder dialog returns an empty string; the folder already in the field is
        // then kept.
        if (!d.isEmpty())
            edtPathExtractData->setText(d);
    });
    connect(btnImportDir, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), edtPathImportData->text());
        if (!d.isEmpty())
            edtPathImportData->setText(d);
    });
}

// Defined here and not in the header because FModule's unique_ptr needs the complete TdmEximPref
// to delete it, and the header only declares that name.
TfrmEximPref::~TfrmEximPref() = default;

// Module() is null until this has run. The two lists must be read before ShowModes, since each
// branch and currency cell it creates takes its entries from FBranches and FCurrencies.
void TfrmEximPref::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FModule = std::make_unique<TdmEximPref>(FDatabase);
    FModule->Connect();
    FBranches = FModule->ListBranchCodes();
    FCurrencies = FModule->ListCurrencies();
    ShowModes();
    PageControldata->setCurrentIndex(0);
}

// Puts a combo box into a cell and selects the entry whose text is current. With ids given, ids[i]
// is stored behind items[i], so the two lists must run in step; without ids the text itself is
// stored. The grid owns the box and deletes it with its row.
QComboBox* TfrmEximPref::Cell(QTableWidget* grid, int row, int column, const QStringList& items, const QList<int>& ids,
                              const QString& current)
{
    auto* box = new QComboBox(grid);
    box->setObjectName(QStringLiteral("%1_%2_%3").arg(grid->objectName()).arg(row).arg(column));
    for (int i = 0; i < items.size(); ++i)
        box->addItem(items[i], ids.isEmpty() ? QVariant(items[i]) : QVariant(ids[i]));
    // Adding the first entry to an empty combo box selects it. Setting the index afterwards undoes
    // that: a text not in the list gives -1, which shows a blank cell instead of a choice nobody
    // made.
    box->setCurrentIndex(box->findText(current));
    grid->setCellWidget(row, column, box);
    return box;
}

// Refills the customer cell of a row with the customers of the currency chosen in column 1. The ID
// chosen before is looked up again in the new list; if it is not there, findData returns -1 and
// the cell goes blank.
void TfrmEximPref::FillCustomers(int row)
{
    const QString currency = CellText(GridCustomer, row, 1);
    auto* box = qobject_cast<QComboBox*>(GridCustomer->cellWidget(row, 2));
    if (!box)
        return;
    const int keep = box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
    box->clear();
    for (const TEximCustomerChoice& c : FModule->CustomerChoices(currency))
        box->addItem(c.Caption, c.ID);
    box->setCurrentIndex(box->findData(keep));
}

// Appends a row in an order that matters: the currency cell first, because FillCustomers reads it,
// then the customer list, then the selection of customerID. An ID not among the currency's choices
// leaves the cell blank, and the next OK collects it as 0.
void TfrmEximPref::AddCustomerRow(const QString& branch, const QString& currency, int customerID)
{
    const int row = GridCustomer->rowCount();
    GridCustomer->insertRow(row);
    Cell(GridCustomer, row, 0, FBranches, {}, branch);
    QComboBox* currencyBox = Cell(GridCustomer, row, 1, FCurrencies, {}, currency);
    Cell(GridCustomer, row, 2, {}, {}, QString());
    FillCustomers(row);
    if (auto* box = qobject_cast<QComboBox*>(GridCustomer->cellWidget(row, 2)))
        box->setCurrentIndex(box->findData(customerID));
    // A changed currency offers only its customers and clears the chosen one.
    connect(currencyBox, &QComboBox::currentIndexChanged, this, [this, currencyBox] {
        // The row is searched for by its combo box and not captured as a number, because deleting
        // a row above moves this one up: after row 0 goes, the box made in row 2 sits in row 1.
        for (int r = 0; r < GridCustomer->rowCount(); ++r)
            if (GridCustomer->cellWidget(r, 1) == currencyBox) {
                FillCustomers(r);
                // FillCustomers selects the former ID again when the new list also holds it, so
                // the choice has to be cleared explicitly.
                if (auto* box = qobject_cast<QComboBox*>(GridCustomer->cellWidget(r, 2)))
                    box->setCurrentIndex(-1);
            }
    });
}

// Fills the widgets from the module. It appends rows without emptying the grids first, so it is
// meant to run once, as FormCreate does.
void TfrmEximPref::ShowModes()
{
    // Only 1 means mapped here. Any other customer or warehouse value shows as "Must Exists", and
    // any department value besides -1 and 1 as "Imported if Exists", so each page ends up with one
    // checked button.
    rbCustMapped->setChecked(FModule->CustomerData == 1);
    rbCustMustExists->setChecked(FModule->CustomerData != 1);
    rbWHMapped->setChecked(FModule->WarehouseData == 1);
    rbWHMustExists->setChecked(FModule->WarehouseData != 1);
    rbDeptNotImported->setChecked(FModule->DepartmentData == -1);
    rbDeptMapped->setChecked(FModule->DepartmentData == 1);
    rbDeptMustExists->setChecked(FModule->DepartmentData != -1 && FModule->DepartmentData != 1);
    for (const TEximCustomerMap& m : FModule->Customers)
        AddCustomerRow(m.BranchCode, m.CurrencyName, m.CustomerID);
    // The warehouse and department lists are read in a short transaction of their own, committed
    // before the cells are made, which leaves the module's transaction alone.
    TIBSQL q;
    q.SetDatabase(FDatabase);
    TIBTransaction tr;
    tr.SetDefaultDatabase(FDatabase);
    tr.StartTransaction();
    q.SetTransaction(&tr);
    QStringList names, departments;
    QList<int> ids, deptIDs;
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"));
    // Each pass appends to both lists, so the ID and the name of one warehouse share an index.
    // Cell and the lookups below depend on that.
    for (; !q.Eof(); q.Next())
        ids << q.Fields(0).AsVariant().toInt(), names << q.Fields(1).AsString().trimmed();
    q.Close();
    // Offers departments that are not suspended, have a PARENTDEPTID and are named by no other
    // row's SUBDEPTID.
    ExecSQLValues(q, QStringLiteral("select d.DEPTID, d.DEPTNAME from DEPARTMENT d where coalesce(d.SUSPENDED, 0) = 0 and "
                                    "d.PARENTDEPTID is not null and not exists (select 1 from DEPARTMENT s where s.SUBDEPTID = "
                                    "d.DEPTID) order by d.DEPTNAME"));
    for (; !q.Eof(); q.Next())
        deptIDs << q.Fields(0).AsVariant().toInt(), departments << q.Fields(1).AsString().trimmed();
    q.Close();
    tr.Commit();
    // The lists are kept as dynamic properties so that AddRow can fill the cells of new rows
    // without querying again. The property names must match those AddRow reads.
    setProperty("warehouseNames", names);
    setProperty("departmentNames", departments);
    GridWarehouse->setProperty("ids", QVariant::fromValue(ids));
    GridDepartment->setProperty("ids", QVariant::fromValue(deptIDs));
    for (const TEximWarehouseMap& m : FModule->Warehouses) {
        const int row = GridWarehouse->rowCount();
        GridWarehouse->insertRow(row);
        Cell(GridWarehouse, row, 0, FBranches, {}, m.BranchCode);
        // A mapped warehouse missing from the list, for instance a suspended one, gives indexOf
        // -1, for which value() returns an empty text. The cell is then blank, and OK collects -1
        // for it.
        Cell(GridWarehouse, row, 1, names, ids, names.value(ids.indexOf(m.WarehouseID)));
    }
    for (const TEximDepartmentMap& m : FModule->Departments) {
        const int row = GridDepartment->rowCount();
        GridDepartment->insertRow(row);
        Cell(GridDepartment, row, 0, FBranches, {}, m.BranchCode);
        Cell(GridDepartment, row, 1, departments, deptIDs, departments.value(deptIDs.indexOf(m.DeptID)));
    }
    edtPathExtractData->setText(FModule->PathExtract);
    edtPathImportData->setText(FModule->PathImport);
    edtPassword->setText(FModule->Password);
    UpdateGrids();
}

// A grid can be used only while its page is in mapped mode. Its rows are kept when the mode
// changes, and Collect reads them in either state.
void TfrmEximPref::UpdateGrids()
{
    GridCustomer->setEnabled(rbCustMapped->isChecked());
    GridWarehouse->setEnabled(rbWHMapped->isChecked());
    GridDepartment->setEnabled(rbDeptMapped->isChecked());
}

// Works on the shown page and does nothing while that page's grid is disabled. New cells start
// with nothing chosen.
void TfrmEximPref::AddRow()
{
    switch (PageControldata->currentIndex()) {
    case 0:
        if (GridCustomer->isEnabled())
            AddCustomerRow(QString(), QString(), 0);
        break;
    case 1:
        if (GridWarehouse->isEnabled()) {
            const int row = GridWarehouse->rowCount();
            GridWarehouse->insertRow(row);
            Cell(GridWarehouse, row, 0, FBranches, {}, QString());
            Cell(GridWarehouse, row, 1, property("warehouseNames").toStringList(), GridWarehouse->property("ids").value<QList<int>>(),
                 QString());
        }
        break;
    default:
        if (GridDepartment->isEnabled()) {
            const int row = GridDepartment->rowCount();
            GridDepartment->insertRow(row);
            Cell(GridDepartment, row, 0, FBranches, {}, QString());
            Cell(GridDepartment, row, 1, property("departmentNames").toStringList(),
                 GridDepartment->property("ids").value<QList<int>>(), QString());
        }
        break;
    }
}

void TfrmEximPref::DeleteClick()
{
    QTableWidget* grid = PageControldata->currentIndex() == 0 ? GridCustomer
                         : PageControldata->currentIndex() == 1 ? GridWarehouse
                                                                : GridDepartment;
    // Without a current cell currentRow is -1, which max turns into 0, so the first row is
    // removed. The rowCount test keeps an empty grid out.
    if (grid->rowCount() > 0)
        grid->removeRow(std::max(0, grid->currentRow()));
}

bool TfrmEximPref::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = qobject_cast<QTableWidget*>(watched);
        if (grid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeleteClick();
            return true;
        }
        // In an empty grid currentRow is -1 and rowCount - 1 is also -1, so Down adds the first
        // row too. With three rows it adds one only from row 2; higher up the key moves the cursor
        // as usual.
        if (grid && (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && grid->currentRow() == grid->rowCount() - 1))) {
            AddRow();
            // Moving to the new row makes it the one that Ctrl+Del would delete, and lets a
            // further Down append again.
            grid->setCurrentCell(grid->rowCount() - 1, 0);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Overwrites the module's values with what the widgets show. The vectors are cleared first, so
// calling it again after a refused save does not double the mappings.
void TfrmEximPref::Collect()
{
    FModule->CustomerData = rbCustMapped->isChecked() ? 1 : 0;
    FModule->WarehouseData = rbWHMapped->isChecked() ? 1 : 0;
    FModule->DepartmentData = rbDeptNotImported->isChecked() ? -1 : rbDeptMapped->isChecked() ? 1 : 0;
    FModule->Customers.clear();
    // No customer chosen is -1 from CellID and is stored as 0, the unset value of
    // TEximCustomerMap. Departments follow the same rule; warehouses keep -1, because that is the
    // unset value of their struct.
    for (int r = 0; r < GridCustomer->rowCount(); ++r)
        FModule->Customers.push_back({CellText(GridCustomer, r, 0), CellText(GridCustomer, r, 1), std::max(0, CellID(GridCustomer, r, 2))});
    FModule->Warehouses.clear();
    for (int r = 0; r < GridWarehouse->rowCount(); ++r)
        FModule->Warehouses.push_back({CellText(GridWarehouse, r, 0), CellID(GridWarehouse, r, 1)});
    FModule->Departments.clear();
    for (int r = 0; r < GridDepartment->rowCount(); ++r)
        FModule->Departments.push_back({CellText(GridDepartment, r, 0), std::max(0, CellID(GridDepartment, r, 1))});
    FModule->PathExtract = edtPathExtractData->text().trimmed();
    FModule->PathImport = edtPathImportData->text().trimmed();
    // The folders are trimmed, but the password is taken exactly as typed, since blanks can be
    // part of it.
    FModule->Password = edtPassword->text();
}

// When Save raises, SetModalResult is skipped and the exception passes to the RunGuarded call in
// the constructor, so the dialog is not closed.
void TfrmEximPref::btnOKClick()
{
    Collect();
    FModule->Save(true);
    SetModalResult(mrOk);
}
