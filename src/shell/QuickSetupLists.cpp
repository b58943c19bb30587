// The quick-setup wizard's list pages: terms and taxes, customer types and ship via, customers
// and vendors with their opening balances, departments, warehouses and item categories, items
// and services with their opening stock, fiscal asset types, asset types and fixed assets. Each
// grid edits the rows of a module the data module holds; Add, Edit and Delete (the buttons and
// the pop-up menu) act on them as the setup says: in the grid in the basic setup, through the
// cards in the advanced one.
#include "shell/QuickSetupForm.h"

#include "shell/QuickSetupFormText.h"

#include "assets/ExpenditureForm.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "inventory/ExtraUnitForm.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemOBForm.h"
#include "inventory/WarehouseDM.h"
#include "ledger/GLAccDummyForm.h"
#include "ui/SearchForms.h"
#include "ui/DateForm.h"
#include "posting/DeprFAUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CusTypeDM.h"
#include "setup/CurrencyDM.h"
#include "setup/DepartmentDM.h"
#include "projects/ProjectDM.h"
#include "projects/ProjectText.h"
#include "setup/ItemDummyDM.h"
#include "setup/NewAccountCombo.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/PreferenceDM.h"
#include "shell/QuickSetupDM.h"
#include "setup/TaxDM.h"
#include "setup/TermDM.h"
#include "setup/VendorInvoiceForm.h"
#include "setup/VendorOB.h"
#include "setup/shipmentDM.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace QuickSetupText;

namespace {

// The caption is read as Latin-1 and the label is appended to the parent's layout, so the parent
// needs a layout before the call, and the order of calls is the order down the page. Word wrap
// lets the long notes fold rather than set the width of the page.
QLabel* QsListText(QWidget* parent, const char* name, const char* caption)
{
    auto* t = new QLabel(QString::fromLatin1(caption), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setWordWrap(true);
    parent->layout()->addWidget(t);
    return t;
}

// Two lists of a page, one above the other with a splitter between them: the widgets of each
// move from the page into a panel of their own.
void QsSplitLists(QWidget* page, const char* splitterName, const char* topName, std::initializer_list<QWidget*> top,
                  const char* bottomName, std::initializer_list<QWidget*> bottom)
{
    // The cast is unchecked: the page must have a vertical box layout, as the pages built in this
    // file are used throughout. Widgets named in neither list stay where they are, above the
    // splitter, because the splitter is appended last.
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QString::fromLatin1(splitterName));
    // Without this, dragging the handle far enough would shrink one of the two lists to nothing.
    splitter->setChildrenCollapsible(false);
    for (auto [name, widgets] : {std::pair{topName, top}, std::pair{bottomName, bottom}}) {
        auto* panel = new QWidget(splitter);
        panel->setObjectName(QString::fromLatin1(name));
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : widgets) {
            // A widget leaves the page's layout before it gets its new parent, so the two layouts
            // do not both manage it. The order inside the braces becomes the order in the panel:
            // caption, buttons, grid.
            l->removeWidget(w);
            w->setParent(panel);
            pl->addWidget(w);
        }
        splitter->addWidget(panel);
    }
    l->addWidget(splitter, 1);
}

// A plain label has no click signal. The click is taken in eventFilter, so the caller has to
// install the form as the label's event filter, and the name must begin with btnImport or
// lblImport and have an entry in the table of import kinds there. A name without an entry swallows
// the click and opens nothing.
QLabel* QsImportLink(QWidget* parent, const char* name)
{
    auto* l = new QLabel(IMPORT_LINK.Text(), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setCursor(Qt::PointingHandCursor);
    parent->layout()->addWidget(l);
    return l;
}

// The Expense Account cell of an asset row has its ellipsis (the expenditure) only on a split row.
void QsExpenseEllipsis(TNvDBGrid* grid)
{
    // The button style belongs to the whole column, not to one cell, so it has to be set again
    // whenever the current row may have changed. That is why this is called on entering a column,
    // after a mouse release in the grid and after the up and down keys.
    TField* f = grid->SelectedField();
    TDataSet* d = grid->DataSet();
    if (!f || f->FieldName() != QLatin1String("ExpAccName") || !d || !d->Active())
        return;
    grid->ExColumn(grid->SelectedIndex())->SetButtonStyle(d->FieldByName(QStringLiteral("IsSplit"))->AsBoolean() ? cbsEllipsis : cbsAuto);
}

// A null or closed dataset counts as not being edited. The card replies at the end of this file
// ask this before they write, because the row that asked for a new record may have been posted or
// cancelled while the card was open, and a dataset takes field values only in insert or edit
// state.
bool QsRowEditing(const TDataSet* d)
{
    return d && d->Active() && (d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit);
}

// The character is one of a number's: a digit, a separator, a blank or a control key.
bool QsNumberKey(QChar key)
{
    // Control characters pass so that Backspace and Enter keep working in the cell. For example
    // '7', ',' and the Backspace character (8, below 0x20) are accepted, while 'a', '%' and '-'
    // are refused.
    return key.isDigit() || key == QLatin1Char(',') || key == QLatin1Char('.') || key == QLatin1Char(' ') ||
           key.unicode() < 0x20;
}

} // namespace

// Builds widgets and handlers only; no module is opened here. The data sources must exist already,
// and they get their rows when the Show methods run. For the same reason the handlers and the list
// entries ask FQS for its module at the moment of the call instead of keeping a pointer from build
// time.
void TfrmQuickSetup::BuildListPages()
{
    // Terms and taxes
    QWidget* p = NewPage(tsCompany3, "tsCompany3", QStringLiteral("Other List"));
    QLabel* termsCaption = QsListText(p, "lblTerms", "Terms of Payment");
    grdTerms = NewGrid(p, "grdTerms", FTermsSource.get(),
                       {{"DISCPC", "Discount %", 89}, {"DISCDAYS", "Discount Days", 108}, {"NETDAYS", "Net Due In", 103},
                        {"TERMNAME", "Name", 165}});
    QLabel* taxesCaption = QsListText(p, "lblTaxes", "Taxes");
    grdTaxes = NewGrid(p, "grdTaxes", FTaxSource.get(),
                       {{"TAXCODE", "Code", 39}, {"TAXNAME", "Name", 94}, {"TAXDESCRIPTION", "Description", 100},
                        {"RATE", "Rate(%)", 54}, {"TAXGLACCOUNT", "Sales Tax", 106}, {"PTAXGLACCOUNT", "Purchase Tax", 108},
                        {"STAXACCNT", "Sls Tax Acc Name", 133}, {"PTAXACCNT", "Pur Tax Acc Name", 134}});
    // The numbers are positions in the column list just above: 4 and 5 are the two account
    // numbers, 6 and 7 the account names that go with them. Inserting or moving a column means
    // changing these numbers too.
    grdTaxes->ExColumn(4)->SetButtonStyle(cbsEllipsis);
    grdTaxes->ExColumn(5)->SetButtonStyle(cbsEllipsis);
    grdTaxes->Columns().Items(0)->SetAlignment(TAlignment::taCenter);
    for (int i = 6; i <= 7; ++i)
        grdTaxes->Columns().Items(i)->SetReadOnly(true);
    // the buttons above each grid: moved in front of it
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        QWidget* termButtons = NewListButtons(p, grdTerms, "btnAddTerm", "btnEditTerm", "btnDelTerm");
        l->insertWidget(l->indexOf(grdTerms), termButtons);
        QWidget* taxButtons = NewListButtons(p, grdTaxes, "btnAddTax", "btnEditTax", "btnDelTax");
        l->insertWidget(l->indexOf(grdTaxes), taxButtons);
        // The split comes last because it takes the grids out of the page's layout. The button
        // rows were placed by the grids' positions in that layout, and those positions would no
        // longer be found afterwards.
        QsSplitLists(p, "Splitter1", "pnlTerms", {termsCaption, termButtons, grdTerms}, "pnlTaxes",
                     {taxesCaption, taxButtons, grdTaxes});
    }
    // A term's name cannot be typed: in that column Enter alone gets through. The discount
    // percentage takes number characters only, so 'x' is dropped and "2.5" can be entered. Setting
    // the key to a null character is how these handlers swallow it.
    grdTerms->OnKeyPress = [this](TDBGrid*, QChar& key) {
        TField* f = grdTerms->SelectedField();
        if (!f)
            return;
        if (f->FieldName() == QLatin1String("TERMNAME") && key != QLatin1Char('\r'))
            key = QChar();
        else if (f->FieldName() == QLatin1String("DISCPC") && !QsNumberKey(key))
            key = QChar();
    };
    // The two account names are shown from the accounts and refuse typing, though Enter passes so
    // that the row can still be walked through. Tax codes are turned to capitals as they are
    // typed: 'v' arrives in the cell as 'V'.
    grdTaxes->OnKeyPress = [this](TDBGrid*, QChar& key) {
        TField* f = grdTaxes->SelectedField();
        if (!f)
            return;
        if ((f->FieldName() == QLatin1String("STAXACCNT") || f->FieldName() == QLatin1String("PTAXACCNT")) && key != QLatin1Char('\r'))
            key = QChar();
        else if (f->FieldName() == QLatin1String("TAXCODE") && key.isLower())
            key = key.toUpper();
    };
    grdTaxes->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickTaxAccount(); }); };
    // The entry is filled by position: grid, first column, card page, key field, dataset, save,
    // delete, another card for Edit, commit before Edit. Four neighbouring members are plain texts
    // or functions, so two swapped values would still compile. The dataset function answers null
    // while the module is not open.
    FLists.append({grdTerms, QStringLiteral("DISCPC"), QStringLiteral("TShowPage_Term"), QStringLiteral("TERMID"),
                   [this] { return FQS->dmTerm() ? static_cast<TDataSet*>(FQS->dmTerm()->DataSet()) : nullptr; },
                   [this] { FQS->dmTerm()->SaveTerm(); }, [this] { FQS->dmTerm()->DeleteTerm(); }, {}, true});
    // For taxes the first column is the code, the leftmost one, which is where a basic Add puts
    // the clerk. Save and delete go through the tax module rather than straight to its dataset, so
    // the module's own handling applies to them.
    FLists.append({grdTaxes, QStringLiteral("TAXCODE"), QStringLiteral("TShowPage_Tax"), QStringLiteral("TAXID"),
                   [this] { return FQS->dmTax() ? static_cast<TDataSet*>(FQS->dmTax()->DataSet()) : nullptr; },
                   [this] { FQS->dmTax()->SaveTax(); }, [this] { FQS->dmTax()->DeleteTax(); }, {}, true});

    // Customer types and ship via
    p = NewPage(tsPersonData, "tsPersonData", QStringLiteral("Cust Type && Shipment"));
    QLabel* typesCaption = QsListText(p, "lblCustType", "Customer Type");
    grdCustType = NewGrid(p, "grdCustType", FCustTypeSource.get(), {{"TYPENAME", "Name", 349}});
    QLabel* shipCaption = QsListText(p, "lblShipment", "Shipment Method");
    grdShipment = NewGrid(p, "grdShipment", FShipmentSource.get(), {{"NAME", "Name", 354}});
    {
        // Same arrangement as on the page before: the button rows are made after the grids they
        // serve, put in front of them, and only then is the page divided by the splitter.
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        QWidget* typeButtons = NewListButtons(p, grdCustType, "btnAddCusType", "btnEditCustType", "btnDelCustType");
        l->insertWidget(l->indexOf(grdCustType), typeButtons);
        QWidget* shipButtons = NewListButtons(p, grdShipment, "btnAddShipment", "btnEditShipment", "btnDelShipment");
        l->insertWidget(l->indexOf(grdShipment), shipButtons);
        QsSplitLists(p, "Splitter2", "pnlCustType", {typesCaption, typeButtons, grdCustType}, "pnlShipment",
                     {shipCaption, shipButtons, grdShipment});
    }
    // the small lists' titles stand centred
    for (TNvDBGrid* g : {grdTerms, grdTaxes, grdCustType, grdShipment})
        for (int i = 0; i < g->Columns().Count(); ++i)
            g->Columns().Items(i)->Title().SetAlignment(TAlignment::taCenter);
    FLists.append({grdCustType, QStringLiteral("TYPENAME"), QStringLiteral("TShowPage_CustomerType"), QStringLiteral("CUSTOMERTYPEID"),
                   [this] { return FQS->dmCusType() ? static_cast<TDataSet*>(FQS->dmCusType()->DataSet()) : nullptr; },
                   [this] { FQS->dmCusType()->SaveData(); },
                   [this] {
                       // The pop-up menu and the buttons exist before the module does, so a delete
                       // with no module open does nothing.
                       if (FQS->dmCusType())
                           FQS->dmCusType()->DeleteData();
                   },
                   {}, true});
    FLists.append({grdShipment, QStringLiteral("NAME"), QStringLiteral("TShowPage_Shipment"), QStringLiteral("SHIPID"),
                   [this] { return FQS->dmShipment() ? static_cast<TDataSet*>(FQS->dmShipment()->DataSet()) : nullptr; },
                   [this] { FQS->dmShipment()->SaveShipment(); }, [this] { FQS->dmShipment()->DeleteShipment(); }, {}, true});

    // Customers and vendors
    for (bool customers : {true, false}) {
        // Both pages come out of one loop body. The handlers below capture the flag and the
        // widgets by value, since the loop's variables are gone or changed by the time a handler
        // runs. A change made here reaches customers and vendors alike unless it is tied to the
        // flag.
        p = customers ? NewPage(tsCustomer, "tsCustomer", QStringLiteral("Customer"))
                      : NewPage(tsVendor, "tsVendor", QStringLiteral("Vendor"));
        // This caption sits in a named panel of its own so that it can be shown or hidden as a
        // whole.
        QWidget* basicCaption = new QWidget(p);
        basicCaption->setObjectName(customers ? QStringLiteral("pnlCustomerBasic") : QStringLiteral("pnlVendorBasic"));
        basicCaption->setLayout(new QVBoxLayout);
        basicCaption->layout()->setContentsMargins(0, 0, 0, 0);
        QsListText(basicCaption, customers ? "lblCustomerIntro" : "lblVendorIntro",
                   customers ? "Enter your Customers with current receivable balance :"
                             : "Enter your Vendors with current payable balance :");
        p->layout()->addWidget(basicCaption);
        auto* top = new QHBoxLayout;
        QPushButton* split = NewButton(p, customers ? "btnSplitCust" : "btnSplitVend", "Opening B&alance", "view-financial-list");
        // Disabled until a row has a name: the data source's OnDataChange further down switches it
        // on and off as the clerk types and moves.
        split->setEnabled(false);
        // A button that takes no focus leaves the caret in the grid when it is clicked, so the
        // click alone does not count as leaving the grid and the current row stays the one the
        // invoices are opened for.
        split->setFocusPolicy(Qt::NoFocus);
        top->addStretch(1);
        QLabel* link = new QLabel(IMPORT_LINK.Text(), p);
        link->setObjectName(customers ? QStringLiteral("btnImportCust") : QStringLiteral("btnImportVendor"));
        link->setCursor(Qt::PointingHandCursor);
        // The form sees the label's mouse release, which opens the import, and the enter and leave
        // events that turn the link red and blue again.
        link->installEventFilter(this);
        top->addWidget(link);
        static_cast<QVBoxLayout*>(p->layout())->addLayout(top);
        QLabel* obNote = QsListText(p, customers ? "lblCustomerOBNote" : "lblVendorOBNote",
                   customers ? "To input Opening Balance, fill/choose one of the Customer Name, then click 'Opening Balance' button "
                               "to insert outstanding invoices."
                             : "To input Opening Balance, fill/choose one of the Vendor Name, then click 'Opening Balance' button "
                               "to insert outstanding invoices.");
        PutWarningImage(obNote);
        // the hint, marked by two small red dashes
        QLabel* hint = QsListText(p, customers ? "lblCustomerHint" : "lblVendorHint",
                                  "You can add, edit and delete directly to the table below. To add use down arrow key on "
                                  "keyboard. To delete, use mouse right click, choose delete.");
        {
            auto* pl = static_cast<QVBoxLayout*>(p->layout());
            // The position is read before the hint leaves the layout, so that the row holding the
            // dashes and the hint goes back to exactly that place.
            const int at = pl->indexOf(hint);
            auto* row = new QWidget(p);
            row->setObjectName(customers ? QStringLiteral("pnlCustomerHint") : QStringLiteral("pnlVendorHint"));
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(0, 0, 0, 0);
            auto* dashes = new QLabel(row);
            dashes->setObjectName(customers ? QStringLiteral("imgCustomerDashes") : QStringLiteral("imgVendorDashes"));
            QPixmap marks(14, 8);
            marks.fill(Qt::transparent);
            {
                // The inner block ends the painter before the pixmap is handed to the label; a
                // pixmap should not be used elsewhere while a painter is still active on it. The
                // two bars are 5 by 2 pixels, at x 0 and x 8, in the 14 by 8 picture.
                QPainter painter(&marks);
                painter.fillRect(QRect(0, 3, 5, 2), Qt::red);
                painter.fillRect(QRect(8, 3, 5, 2), Qt::red);
            }
            dashes->setPixmap(marks);
            pl->removeWidget(hint);
            hint->setParent(row);
            rl->addWidget(dashes, 0, Qt::AlignTop);
            rl->addWidget(hint, 1);
            pl->insertWidget(at, row);
        }
        TNvDBGrid* grid =
            customers ? NewGrid(p, "grdCustomer", FCustomerSource.get(),
                                {{"PersonNo", "Cust. No.", 70}, {"Name", nullptr, 200}, {"CurrencyName", "Currency", 90},
                                 {"AsOf", "As Of", 80}, {"Balance", "Opening Balance", 120}, {"Tax1Name", "Tax 1", 80},
                                 {"Tax2Name", "Tax 2", 80}, {"CustTypeName", "Type", 90}, {"TermName", "Term", 90}})
                      : NewGrid(p, "grdVendors", FVendorSource.get(),
                                {{"PersonNo", "Vendor No.", 70}, {"Name", nullptr, 200}, {"CurrencyName", "Currency", 90},
                                 {"AsOf", "As Of", 80}, {"Balance", "Opening Balance", 120}, {"Tax1Name", "Tax 1", 80},
                                 {"Tax2Name", "Tax 2", 80}, {"TermName", "Terms", 90}});
        // The grid with the opening-balance button beside it, level with the current row (basic setup).
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        auto* gridRow = new QWidget(p);
        gridRow->setObjectName(customers ? QStringLiteral("pnlGridCustomer") : QStringLiteral("pnlGridVendor"));
        {
            const int at = l->indexOf(grid);
            auto* gl = new QHBoxLayout(gridRow);
            gl->setContentsMargins(0, 0, 0, 0);
            gl->setSpacing(0);
            l->removeWidget(grid);
            grid->setParent(gridRow);
            gl->addWidget(grid, 1);
            auto* side = new QWidget(gridRow);
            side->setObjectName(customers ? QStringLiteral("pnlSplitCust") : QStringLiteral("pnlSplitVend"));
            split->setParent(side);
            split->move(5, 0);
            // The button is placed by hand, not by a layout, so the panel needs a fixed width: the
            // button's wish plus the 5 pixels it stands off the grid. PlaceSplitButton uses the
            // same 5 when it moves the button, and the two have to agree.
            side->setFixedWidth(split->sizeHint().width() + 5);
            gl->addWidget(side);
            gl->addStretch(0);
            l->insertWidget(at, gridRow, 1);
            // The filter catches the grid's resize, upon which the columns are laid out again and
            // the button is placed again. Scrolling changes neither the size nor the current
            // record, so the scroll bar is connected separately on the next line.
            grid->installEventFilter(this);
            connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, customers] { PlaceSplitButton(customers); });
        }
        QLabel* total = new QLabel(p);
        total->setObjectName(customers ? QStringLiteral("lblTotalCust") : QStringLiteral("lblTotalVendor"));
        p->layout()->addWidget(total);
        // The button row goes in front of the panel that now holds the grid. The grid itself is no
        // longer in the page's layout, so its own position could not be asked for here.
        l->insertWidget(l->indexOf(gridRow), customers ? NewListButtons(p, grid, "btnAddCust", "btnEditCust", "btnDelCust")
                                                       : NewListButtons(p, grid, "btnAddVend", "btnEditVend", "btnDelVend"));
        (customers ? grdCustomer : grdVendors) = grid;
        (customers ? btnSplitCust : btnSplitVend) = split;
        (customers ? lblTotalCust : lblTotalVendor) = total;
        // The invoice window is modal and takes the focus. Afterwards the grid gets it back, also
        // when RunGuarded dealt with an error, so that the clerk can go on typing in the same row.
        connect(split, &QPushButton::clicked, this, [this, customers, grid] {
            RunGuarded([this, customers] { ShowPersonInvoices(customers); });
            grid->setFocus();
        });
        // The ellipsis on the balance is shown in the advanced setup, where ApplyPersonColumnMode
        // sets it and the button beside the grid is hidden. Both ways end in ShowPersonInvoices.
        grid->OnEditButtonClick = [this, customers](TDBGrid* g) {
            if (g->SelectedField() && g->SelectedField()->FieldName() == QLatin1String("Balance"))
                RunGuarded([this, customers] { ShowPersonInvoices(customers); });
        };
        // The text SPLIT stands in the date cell of a person with several opening invoices. There
        // is no single date to edit then, so the cell editor is not allowed to open.
        grid->OnShowEditor = [](TDBGrid*, TField* field, bool& allow) {
            if (field && field->FieldName() == QLatin1String("AsOf") && field->AsString() == QLatin1String("SPLIT"))
                allow = false;
        };
        grid->OnKeyPress = [this, grid](TDBGrid*, QChar& key) {
            TField* f = grid->SelectedField();
            if (!f || f->FieldName() != QLatin1String("Balance"))
                return;
            TDataSet* d = grid->DataSet();
            // With SPLIT in the date cell any key but Enter is refused, so '5' does nothing there;
            // on an ordinary row '5' is accepted. The letter e is refused in both cases because it
            // would be read as an exponent, as in 1e5.
            const bool split = d && d->FieldByName(QStringLiteral("AsOf"))->AsString() == QLatin1String("SPLIT");
            // No negative opening balance, and none typed over several invoices. A balance typed
            // into the cell (also in the basic setup) is the row's one opening invoice.
            if (key == QLatin1Char('-') || (split && key != QLatin1Char('\r')) || key == QLatin1Char('e') ||
                key == QLatin1Char('E'))
                key = QChar();
        };
        // The handler that NewGrid may have set is captured as "next" before this one replaces it,
        // and keys not handled here go on to it. Assigning a plain handler instead would drop the
        // behaviour it carries.
        grid->OnKeyDown = [this, grid, customers, next = grid->OnKeyDown](TDBGrid* g, int& key, TShiftState shift) {
            if (key == Qt::Key_Delete && !(shift & Qt::ControlModifier)) {
                TField* f = grid->SelectedField();
                TdmPerson* m = customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
                if (f && m && QStringList{QStringLiteral("Tax1Name"), QStringLiteral("Tax2Name"), QStringLiteral("CurrencyName"),
                                          QStringLiteral("TermName"), QStringLiteral("CustTypeName")}
                                 .contains(f->FieldName())) {
                    // The key is cleared first, so the grid does not also treat Delete as an edit
                    // of the cell's text. The column shows a looked-up name; the module's
                    // ClearLookupField is what empties the choice behind it.
                    key = 0;
                    RunGuarded([m, f] { m->GridModule()->ClearLookupField(f); });
                    return;
                }
            }
            if (next)
                next(g, key, shift);
        };
        // Three titles sort: number, name and balance. A click on another title falls through and
        // changes nothing. The grid's titles exist before the module is open, which is why a null
        // module is checked for.
        grid->OnTitleClick = [this, customers](TColumn* column) {
            TdmPerson* m = customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
            if (!m)
                return;
            const QString f = column->FieldName();
            if (f == QLatin1String("PersonNo"))
                RunGuarded([m] { m->SortBy(TSortType::stNo); });
            else if (f == QLatin1String("Name"))
                RunGuarded([m] { m->SortBy(TSortType::stName); });
            else if (f == QLatin1String("Balance"))
                RunGuarded([m] { m->SortBy(TSortType::stBalance); });
        };
        TDataSource* source = customers ? FCustomerSource.get() : FVendorSource.get();
        // This runs when the row, its values or the dataset's state change. An opening balance
        // needs a person to belong to, so a blank or all-space name keeps the button disabled;
        // typing a name into a new row enables it. The button then follows the current row.
        source->OnDataChange = [this, split, source, customers](TDataSource*, TField*) {
            TDataSet* d = source->DataSet();
            split->setEnabled(d && d->Active() && !d->FieldByName(QStringLiteral("Name"))->AsString().trimmed().isEmpty());
            PlaceSplitButton(customers);
        };
        const auto module = [this, customers]() -> TdmPerson* {
            return customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
        };
        // The Save member is left empty here, unlike for terms and taxes: the rows on screen are
        // those of the in-memory grid table, not of a dataset the list saves by itself.
        FLists.append({grid, QStringLiteral("Name"), customers ? QStringLiteral("TShowPage_Customer") : QStringLiteral("TShowPage_Vendor"),
                       QStringLiteral("ID"),
                       [module] { return module() ? static_cast<TDataSet*>(module()->GridModule()->tblDummy()) : nullptr; },
                       {},
                       [module] {
                           TdmPerson* m = module();
                           if (!m)
                               return;
                           // Delete may be chosen when the person dataset is closed, so it is read
                           // again first. The emptiness check after it gives the clerk a message
                           // instead of a failed delete on a table without rows.
                           if (!m->DataSet()->Active())
                               m->Reload();
                           TMemTable* t = m->GridModule()->tblDummy();
                           if (!t->Active() || t->IsEmpty())
                               throw Exception(NO_RECORD_TO_DELETE.Text());
                           // The row is deleted from the memory table shown in the grid. After the
                           // delete, OnAfterDelete, set in ShowPersonPage, brings the total below
                           // the grid up to date.
                           t->Delete();
                       },
                       {}, true});
    }

    // Expenses: captions only, never reached
    p = NewPage(tsExpense, "tsExpense", QStringLiteral("Expenses"));
    QsListText(p, "lblExpenseStep", "Step 5 of 8   - Expense Information");
    QsListText(p, "lblExpenseIntro", "Enter your company expenses below :");

    // Projects and departments (the project page, switched off)
    p = NewPage(tsProject, "tsProject", QStringLiteral("Project && Department"));
    // the projects above, the departments below, a splitter between them
    auto* projectSplitter = new QSplitter(Qt::Vertical, p);
    projectSplitter->setObjectName(QStringLiteral("splProject"));
    projectSplitter->setChildrenCollapsible(false);
    // The splitter is the page's only content; from here on p names one of its two panels, so the
    // helpers below add to the projects panel first and to the departments panel later.
    p->layout()->addWidget(projectSplitter);
    p = new QWidget(projectSplitter);
    p->setObjectName(QStringLiteral("pnlProjects"));
    (new QVBoxLayout(p))->setContentsMargins(0, 0, 0, 0);
    QsListText(p, "lblProjects", "Projects");
    QsListText(p, "lblProjectNote",
               "With Project and Department you can analyze profit or loss for each Project or Department. You can enter "
               "brief information about your project below. More information are available through Project Form");
    QLabel* projectLink = QsImportLink(p, "btnImportProject");
    projectLink->installEventFilter(this);
    grdProject = NewGrid(p, "grdProject", FProjectSource.get(),
                         {{"PROJECTNO", "Project No", 92}, {"PROJECTNAME", "Project Name", 155}, {"BHEADER", "Header", 45},
                          {"SUB_PROJECTNO", "Sub Project", 108}, {"NAME", "Cust. Name", 257}});
    // Column 2 is the header mark. It can only be read here, and its background is tinted to show
    // that. Columns 3 and 4, set below, are the parent project and the customer.
    grdProject->Columns().Items(2)->SetReadOnly(true);
    grdProject->Columns().Items(2)->SetAlignment(TAlignment::taCenter);
    grdProject->Columns().Items(2)->SetColor(0x00F9F9EE);
    // the parent project and the linked customer are picked from the searches
    grdProject->ExColumn(3)->SetButtonStyle(cbsEllipsis);
    grdProject->ExColumn(4)->SetButtonStyle(cbsEllipsis);
    // Both picked columns share one button handler, so the selected field decides which search
    // opens. Another field, or none, opens nothing.
    grdProject->OnEditButtonClick = [this](TDBGrid*) {
        RunGuarded([this] {
            TField* f = grdProject->SelectedField();
            if (f && f->FieldName() == QLatin1String("SUB_PROJECTNO"))
                PickParentProject();
            else if (f && f->FieldName() == QLatin1String("NAME"))
                PickProjectCustomer();
        });
    };
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdProject), NewListButtons(p, grdProject, "btnAddProject", "btnEditProject", "btnDelProject"));
    }
    // The delete passes false to DeleteProject and does nothing while no project module is open.
    FLists.append({grdProject, QStringLiteral("PROJECTNO"), QStringLiteral("TShowPage_SimpleProject"), QStringLiteral("PROJECTID"),
                   [this] { return FQS->dmProject() ? static_cast<TDataSet*>(FQS->dmProject()->DataSet()) : nullptr; },
                   [this] { FQS->dmProject()->SaveProject(); },
                   [this] {
                       if (FQS->dmProject())
                           FQS->dmProject()->DeleteProject(false);
                   },
                   [this] {
                       // A project whose type is not 0 is edited in the contractor card. An
                       // ordinary one (type 0), or a missing module, answers with no page name,
                       // which leaves Edit with the card named earlier in this entry.
                       TdmProject* m = FQS->dmProject();
                       return m && m->DataSet()->FieldByName(QStringLiteral("TYPEOFPROJECT"))->AsInteger() != 0
                                  ? QStringLiteral("TShowPage_ContractorProject")
                                  : QString();
                   },
                   true});
    p = new QWidget(projectSplitter);
    p->setObjectName(QStringLiteral("pnlDepartments"));
    (new QVBoxLayout(p))->setContentsMargins(0, 0, 0, 0);
    QsListText(p, "lblDepartments", "Departments");
    QLabel* deptLink = QsImportLink(p, "lblImportDept");
    deptLink->installEventFilter(this);
    GridDepts = NewGrid(p, "GridDepts", FDeptSource.get(),
                        {{"DEPTNO", "Dept. No", 80}, {"DEPTNAME", "Department Name", 120}, {"DESCRIPTION", "Description", 160},
                         {"bHeader", "Header", 43}, {"SUBDEPTNO", "Sub Dept.", 80}});
    GridDepts->Columns().Items(3)->SetReadOnly(true);
    GridDepts->Columns().Items(3)->SetAlignment(TAlignment::taCenter);
    GridDepts->Columns().Items(3)->SetColor(0x00F9F9EE);
    // the parent department is picked from the search (button or double click)
    GridDepts->ExColumn(4)->SetButtonStyle(cbsEllipsis);
    // The button and the double click run the same method. A double click can happen in any
    // column, so PickParentDepartment checks for itself that the parent column is selected.
    GridDepts->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickParentDepartment(); }); };
    GridDepts->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { PickParentDepartment(); }); };
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(GridDepts), NewListButtons(p, GridDepts, "btnAddDept", "btnEditDept", "btnDelDept"));
    }
    FLists.append({GridDepts, QStringLiteral("DEPTNO"), QStringLiteral("TShowPage_Department"), QStringLiteral("DEPTID"),
                   [this] { return FQS->dmDepartment() ? static_cast<TDataSet*>(FQS->dmDepartment()->DataSet()) : nullptr; },
                   [this] { FQS->dmDepartment()->SaveDepartment(); },
                   [this] {
                       // With no module or no departments the command ends quietly here, while the
                       // person and item lists answer an empty list with a message.
                       if (FQS->dmDepartment() && !FQS->dmDepartment()->DataSet()->IsEmpty())
                           FQS->dmDepartment()->DeleteDepartment();
                   },
                   {}, true});

    // Warehouses and item categories
    p = NewPage(tsWarehouse, "tsWarehouse", QStringLiteral("Warehouse"));
    grdWarehouse = NewGrid(p, "grdWarehouse", FWarehouseSource.get(),
                           {{"NAME", "Warehouse Name", 117}, {"DESCRIPTION", "Description", 193}, {"PIC", "Person In Charge", 141}});
    QsListText(p, "lblItemCategories", "Item Categories");
    QLabel* catLink = QsImportLink(p, "lblImportItemCat");
    catLink->installEventFilter(this);
    grdItemCategory = NewGrid(p, "grdItemCategory", FCategorySource.get(), {{"NAME", "Category Name", 348}});
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdWarehouse), NewListButtons(p, grdWarehouse, "btnAddWH", "btnEditWH", "btnDelWH"));
        l->insertWidget(l->indexOf(grdItemCategory), NewListButtons(p, grdItemCategory, "btnAddCat", "btnEditCat", "btnDelCat"));
    }
    // leaving either grid posts the warehouse being typed
    for (TNvDBGrid* g : {grdWarehouse, grdItemCategory})
        g->installEventFilter(this);
    // The rows are stored by SaveWarehouse, called for this entry and also from eventFilter when
    // the focus leaves one of the page's two grids, so a name typed halfway is stored or refused
    // at that point.
    FLists.append({grdWarehouse, QStringLiteral("NAME"), QStringLiteral("TShowPage_Warehouse"), QStringLiteral("WAREHOUSEID"),
                   [this] { return FQS->dmWarehouse() ? static_cast<TDataSet*>(FQS->dmWarehouse()->DataSet()) : nullptr; },
                   [this] { FQS->dmWarehouse()->SaveWarehouse(); },
                   [this] {
                       if (FQS->dmWarehouse())
                           FQS->dmWarehouse()->DeleteWarehouse();
                   },
                   {}, true});
    FLists.append({grdItemCategory, QStringLiteral("NAME"), QStringLiteral("TShowPage_ItemCategory"), QStringLiteral("CATEGORYID"),
                   [this] { return FQS->dmItemCategory() ? static_cast<TDataSet*>(FQS->dmItemCategory()->DataSet()) : nullptr; },
                   {},
                   [this] {
                       TdmItemCategory* m = FQS->dmItemCategory();
                       if (!m || m->DataSet()->IsEmpty())
                           return;
                       // Cancel raises the silent abort, which unwinds out of the command without
                       // an error message and before anything has been deleted or committed. The
                       // question names the category, so the clerk sees which row is meant.
                       if (MessageDlg(Format(DELETE_ASK.Text(), {m->DataSet()->FieldByName(QStringLiteral("NAME"))->AsString()}),
                                      TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
                           Abort();
                       // asked here: the module does not ask again
                       m->OnConfirmDel = {};
                       m->DeleteCategory();
                       // The deletion is committed at once. Everything else pending in the
                       // wizard's work at this moment is made durable along with it.
                       FQS->CommitWork();
                   },
                   {}, true});
}

// Sets up the item and asset grids with their key, click and drawing rules; the rows are bound
// later by the Show methods. One item grid serves both the items page and the services page, so a
// change to its columns or handlers affects both.
void TfrmQuickSetup::BuildItemAssetPages()
{
    // Items (and, on the services page, the same grid)
    QWidget* p = NewPage(tsItem, "tsItem", QStringLiteral("Items Information"));
    QWidget* basicCaption = new QWidget(p);
    basicCaption->setObjectName(QStringLiteral("pnlItemsBasic"));
    basicCaption->setLayout(new QVBoxLayout);
    basicCaption->layout()->setContentsMargins(0, 0, 0, 0);
    QsListText(basicCaption, "lblItemsIntro", "Enter the Items that you sell or buy with current stock balance :");
    p->layout()->addWidget(basicCaption);
    PutWarningImage(QsListText(p, "lblItemHint", "You can add, edit and delete directly to the table below. To add use down "
                                                 "arrow key on keyboard. To delete, use mouse right click, choose delete."));
    QLabel* itemLink = QsImportLink(p, "btnImportItem");
    itemLink->installEventFilter(this);
    // Names are matched case-sensitively in most places, in two spellings. ApplyItemColumnMode
    // compares the column names as written in this list (UNIT1, QUANTITY), the handlers below
    // compare the names of the dataset's fields (Unit1, Quantity). A new check has to use the
    // spelling of the side it asks.
    grdItem = NewGrid(p, "grdItem", FItemSource.get(),
                      {{"ITEMNO", "Item No.", 90}, {"ITEMDESCRIPTION", "Name", 220}, {"CITEMTYPE", "Type", 130},
                       {"AsOf", "Stock Date", 90}, {"QUANTITY", "Qty", 70}, {"UNIT1", "Unit1", 50},
                       {"COST", "Last purc. price/unit", 120}, {"QtyControl", "Qty Control", 80}, {"NAME", "Warehouse OB", 110},
                       {"TAXCODES", "Sales Tax", 60}, {"PTAXCODES", "Puch Tax", 60}, {"UNITPRICE", "Sales Price", 100},
                       {"DefWHName", "Default Warehouse", 120}});
    // A second name for the same object, not a second grid. ShowItemPage moves it to the page that
    // is opened.
    grdServices = grdItem;
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdItem), NewListButtons(p, grdItem, "btnAddItem", "btnEditItem", "btnDelItem"));
    }
    // Positions in the column list above: 3 is the stock date, 4 the quantity, 6 the cost and 7
    // the controlled quantity. Column 5, the first unit, is left out here because its button
    // depends on the row and is set on entering it.
    grdItem->ExColumn(3)->SetButtonStyle(cbsCalendar);
    for (int i : {4, 6, 7})
        grdItem->ExColumn(i)->SetButtonStyle(cbsEllipsis);
    grdItem->OnColEnter = [this](TDBGrid*) {
        // the blank cells of items with sub-items follow the selected column
        grdItem->viewport()->update();
        // The list offers the captions of types 0, 1 and 2. The key handler below refuses typing
        // in this column, so a pick is the way to change the type, and no text outside the list
        // can get in.
        if (grdItem->SelectedField() && grdItem->SelectedField()->FieldName() == QLatin1String("CItemType"))
            grdItem->SelectedColumn()->SetPickList({TdmItemDummy::CaptionOfItemType(0), TdmItemDummy::CaptionOfItemType(1),
                                                    TdmItemDummy::CaptionOfItemType(2)});
        // the additional units open from the first unit of an inventory part
        if (grdItem->SelectedField() && grdItem->SelectedField()->FieldName() == QLatin1String("Unit1")) {
            TDataSet* d = grdItem->DataSet();
            // Type 0 with a unit filled in gets the ellipsis. An item of type 0 with unit "pcs"
            // has it; the same item with a blank unit, or a type 2 row with "hour", does not.
            // While the unit is still being typed, UpdateUnitButton makes the same decision from
            // the editor's text.
            const bool part = d && d->FieldByName(QStringLiteral("ItemType"))->AsInteger() == 0 &&
                              !d->FieldByName(QStringLiteral("Unit1"))->AsString().trimmed().isEmpty();
            grdItem->ExColumn(5)->SetButtonStyle(part ? cbsEllipsis : cbsAuto);
        }
    };
    // The four cells that describe opening stock: date, quantity, cost and controlled quantity. A
    // missing field counts as not stock, so callers can pass the selected field without checking
    // it.
    const auto isStock = [](TField* f) {
        return f && (f->FieldName() == QLatin1String("AsOf") || f->FieldName() == QLatin1String("Quantity") ||
                     f->FieldName() == QLatin1String("Cost") || f->FieldName() == QLatin1String("QtyControl"));
    };
    // Two cases keep the editor shut. The date cannot be edited when the stock is split over
    // several entries, and none of the stock cells can be edited on an item that has sub-items,
    // because the stock lies with those.
    grdItem->OnShowEditor = [isStock](TDBGrid*, TField* field, bool& allow) {
        TDataSet* d = field ? field->DataSet() : nullptr;
        if (!d)
            return;
        if (field->FieldName() == QLatin1String("AsOf") && d->FieldByName(QStringLiteral("IsSplit"))->AsBoolean())
            allow = false;
        if (isStock(field) && d->FieldByName(QStringLiteral("ChildCount"))->AsInteger() > 0)
            allow = false;
    };
    grdItem->OnKeyPress = [this, isStock](TDBGrid*, QChar& key) {
        TField* f = grdItem->SelectedField();
        TDataSet* d = grdItem->DataSet();
        if (!f || !d)
            return;
        const QString n = f->FieldName();
        // Enter is let through before the other rules so that it still moves from cell to cell,
        // even across cells that refuse typing.
        if (key == QLatin1Char('\r'))
            return;
        // Split stock is changed in the opening-balance window, not in the cell, and the type and
        // the two warehouse names are chosen from lists. Example: on a split item a '3' typed in
        // the quantity is dropped, while the same key in the item number is taken.
        if ((isStock(f) && d->FieldByName(QStringLiteral("IsSplit"))->AsBoolean()) || n == QLatin1String("CItemType") ||
            n == QLatin1String("Name") || n == QLatin1String("DefWHName")) {
            key = QChar();
            return;
        }
        if ((n == QLatin1String("Quantity") || n == QLatin1String("Cost") || n == QLatin1String("UnitPrice") ||
             n == QLatin1String("QtyControl")) &&
            (key == QLatin1Char('-') || key == QLatin1Char('e') || key == QLatin1Char('E')))
            key = QChar();
    };
    grdItem->OnEditButtonClick = [this, isStock](TDBGrid*) {
        TField* f = grdItem->SelectedField();
        // A stock cell opens the opening-balance window. The first unit opens the additional
        // units, after the cell's text has been written to the row; without that step
        // ShowExtraUnits would test and use the unit from before the typing.
        if (isStock(f))
            RunGuarded([this] { ShowItemOBForm(); });
        else if (f && f->FieldName() == QLatin1String("Unit1"))
            RunGuarded([this] {
                // the unit typed into the cell is the one the additional units refer to
                if (grdItem->EditorMode())
                    grdItem->UpdateData();
                ShowExtraUnits();
            });
    };
    // The first unit's ellipsis follows the unit being typed on an inventory part: the editor's
    // keys and the grid's clicks ask again.
    grdItem->viewport()->installEventFilter(this);
    // Leaving the grid for another control of the wizard takes the row being typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The cell editor is a child of the grid, so focus moving between the grid and its own
        // editor counts as staying inside.
        const auto inGrid = [this](QWidget* w) { return w && (w == grdItem || grdItem->isAncestorOf(w)); };
        // Goes on only when the focus moves out of the grid to another control of this same
        // window. With no new control, as when the whole application is left, or with one in
        // another window, the row being typed stays as it is.
        if (!inGrid(old) || inGrid(now) || !now || now->window() != window() || !FQS || !FQS->ItemGrid())
            return;
        // The count is a mark to compare with later. If it reads 4 here and 5 when the queued call
        // runs, another command has tried to post the row in between, and a second attempt would
        // repeat its error message.
        const int attempts = FQS->ItemGrid()->PostAttempts();
        QMetaObject::invokeMethod(this, [this, inGrid, attempts] {
            // not when the control that took the caret has saved the row already (the page's
            // own check, Add, Edit), nor when the grid has the caret again or a message or list
            // of another window is up
            if (!FQS || !FQS->ItemGrid() || FQS->ItemGrid()->PostAttempts() != attempts || inGrid(QApplication::focusWidget()) ||
                QApplication::activeModalWidget())
                return;
            RunGuarded([this] { PostItemRow(); });
        }, Qt::QueuedConnection);
    });
    grdItem->OnTitleClick = [this](TColumn* column) {
        // the number, name and type titles order the rows; any title reads them again
        RunGuarded([this, column] {
            if (!FQS->ItemGrid())
                return;
            const QString f = column ? column->FieldName() : QString();
            const auto is = [&f](const char* name) { return f.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
            if (is("ITEMNO"))
                FQS->ItemGrid()->SetItemOrder(TItemListOrder::ByNumber);
            else if (is("ITEMDESCRIPTION"))
                FQS->ItemGrid()->SetItemOrder(TItemListOrder::ByDescription);
            else if (is("CITEMTYPE"))
                FQS->ItemGrid()->SetItemOrder(TItemListOrder::ByType);
            // The row being typed is posted before the reload, because reading the rows again
            // would lose it. The new order is set first so that this one reload already uses it.
            FQS->PostPendingEdits();
            FQS->ItemGrid()->Reload();
        });
    };
    // While a stock column is selected, the cells of an item with sub-items are blank: their
    // stock lies with the sub-items.
    grdItem->OnDrawColumnCell = [isStock](TDBGrid* grid, const QRect& rect, int, TColumn*, TGridDrawState state) {
        TDataSet* d = grid->DataSet();
        // The selected column decides, not the column being drawn: with the quantity selected, the
        // whole row of an item with sub-items is blanked, and with the name selected it is drawn
        // as usual. Entering another column repaints the grid for this reason.
        if (!d || !d->Active() || !isStock(grid->SelectedField()) || d->FieldByName(QStringLiteral("ChildCount"))->AsInteger() <= 0)
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = state & (gdSelected | gdFocused) ? gridcolors::clHighlight : TColor(0x00EEE8DD);
        // The text colour is set to the colour of the filled background, so any text drawn into
        // the cell with it does not show either.
        canvas.FontColor = canvas.Brush.Color;
        canvas.FillRect(rect);
    };
    // The last value is false here, so Edit on an item does not commit first, unlike on the other
    // lists set up in this file. The Save member is empty as well.
    FLists.append({grdItem, QStringLiteral("ITEMNO"), QStringLiteral("TShowPage_Item"), QStringLiteral("ItemNo"),
                   [this] { return FQS->ItemGrid() ? static_cast<TDataSet*>(FQS->ItemGrid()->DummyItem()) : nullptr; },
                   {},
                   [this] {
                       if (!FQS->ItemGrid())
                           return;
                       TMemTable* t = FQS->ItemGrid()->DummyItem();
                       // The table may not have been opened yet, so it is filled before it is
                       // tested for rows; testing it closed would say nothing about the stored
                       // items.
                       if (!t->Active())
                           FQS->ItemGrid()->Reload();
                       if (t->IsEmpty())
                           throw Exception(NO_RECORD_TO_DELETE.Text());
                       t->Delete();
                   },
                   [this]() -> QString {
                       // Type 3 is edited in the card for item groups. Other types answer with no
                       // page name and so use the ordinary item card of this entry.
                       TDataSet* d = FQS->ItemGrid() ? FQS->ItemGrid()->DummyItem() : nullptr;
                       return d && d->FieldByName(QStringLiteral("ItemType"))->AsInteger() == 3 ? QStringLiteral("TShowPage_ItemGroup")
                                                                                                : QString();
                   },
                   false});

    p = NewPage(tsItemServices, "tsItemServices", QStringLiteral("Services"));
    PutWarningImage(QsListText(p, "lblServicesHint", "You can add, edit and delete directly to the table below. To add use down "
                                                     "arrow key on keyboard. To delete, use mouse right click, choose delete."));
    QsListText(p, "lblServicesIntro", "If your company provides services (not items) like Repair shop, Hair Salon, Consultant, etc, "
                                      "enter the services below :");

    // Fiscal asset types
    p = NewPage(tsFiscalFA, "tsFiscalFA", QStringLiteral("Fiscal Fixed Asset Type"));
    QsListText(p, "lblFiscalNote", "This type to depreciate with Taxation Rule of Indonesia");
    QLabel* fisLink = QsImportLink(p, "btnImportFisFA");
    fisLink->installEventFilter(this);
    grdFiscalFA = NewGrid(p, "grdFiscalFA", FFiscalFASource.get(),
                          {{"FAFISDESC", "Fiscal Type Name", 144}, {"FISESTLIFE", "Useful Life(years)", 144},
                           {"DEPRMETDESC", "Method", 176}, {"FISRATE", "Rate", 68}});
    // Column 3 is the rate. It is read-only and tinted, in the same colour as the header marks of
    // the project and department grids.
    grdFiscalFA->Columns().Items(3)->SetReadOnly(true);
    grdFiscalFA->Columns().Items(3)->SetColor(0x00F9F9EE);
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdFiscalFA), NewListButtons(p, grdFiscalFA, "btnAddFisFA", "btnEditFisFA", "btnDelFisFA"));
    }
    // Column 2 is the depreciation method. Its pick list is filled on entry, and the key handler
    // below refuses typing there, so the stored text is one of the offered names or none. The
    // index 2 is repeated in three handlers and must follow the column's position.
    grdFiscalFA->OnColEnter = [this](TDBGrid*) {
        if (grdFiscalFA->SelectedIndex() == 2)
            grdFiscalFA->SelectedColumn()->SetPickList(FixedAssetMethods::FiscalMethodNames());
    };
    grdFiscalFA->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (grdFiscalFA->SelectedIndex() == 2 && key != QLatin1Char('\r'))
            key = QChar();
    };
    // Delete without Ctrl empties the method, which could otherwise not be undone because the cell
    // takes no typing. Other keys go to the handler that was there before. An empty list is left
    // alone, so the key does not start a new row.
    grdFiscalFA->OnKeyDown = [this, next = grdFiscalFA->OnKeyDown](TDBGrid* g, int& key, TShiftState shift) {
        if (key == Qt::Key_Delete && !(shift & Qt::ControlModifier) && grdFiscalFA->SelectedIndex() == 2) {
            key = 0;
            RunGuarded([this] {
                TDataSet* d = grdFiscalFA->DataSet();
                if (!d || d->IsEmpty())
                    return;
                // A field can be cleared only while the row is in edit or insert state, so a row
                // that is just being looked at is put into edit first.
                if (d->State() == TDataSetState::dsBrowse)
                    d->Edit();
                d->FieldByName(QStringLiteral("DEPRMETDESC"))->Clear();
            });
            return;
        }
        if (next)
            next(g, key, shift);
    };
    FLists.append({grdFiscalFA, QStringLiteral("FAFISDESC"), QStringLiteral("TShowPage_FiscalFixedAssetType"),
                   QStringLiteral("ASSETFISTYPE"),
                   [this] {
                       return FQS->dmFisFAType() ? static_cast<TDataSet*>(FQS->dmFisFAType()->Mirror()->tblFiscalFADummy())
                                                 : nullptr;
                   },
                   {},
                   [this] {
                       // The delete acts on the mirror table the grid shows. With the module
                       // missing, the table closed or no row in it, the command does nothing.
                       TDataSet* d = FQS->dmFisFAType() ? FQS->dmFisFAType()->Mirror()->tblFiscalFADummy() : nullptr;
                       if (d && d->Active() && !d->IsEmpty())
                           d->Delete();
                   },
                   {}, true});

    // Asset types
    p = NewPage(tsFAtype, "tsFAtype", QStringLiteral("Fixed Asset Type"));
    QsListText(p, "lblFATypeNote", "This type to depreciate with Accounting, and clasifying of your Fixed Assets.");
    QLabel* typeLink = QsImportLink(p, "btnImportFAType");
    typeLink->installEventFilter(this);
    grdFAType = NewGrid(p, "grdFAType", FFATypeSource.get(),
                        {{"FATYPEDESC", "Fixed Asset Type", 191}, {"FisTypeDesc", "Fiscal Type", 214}});
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdFAType), NewListButtons(p, grdFAType, "btnAddFAType", "btnEditFAType", "btnDelFAType"));
    }
    // Column 1, the fiscal type, is a looked-up name; it accepts a pick but no typed characters
    // apart from Enter.
    grdFAType->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (grdFAType->SelectedIndex() == 1 && key != QLatin1Char('\r'))
            key = QChar();
    };
    FLists.append({grdFAType, QStringLiteral("FATYPEDESC"), QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("ASSETTYPE"),
                   [this] { return FQS->dmFixAssetType() ? static_cast<TDataSet*>(FQS->dmFixAssetType()->tblFAType()) : nullptr; },
                   {},
                   [this] {
                       if (FQS->dmFixAssetType())
                           FQS->dmFixAssetType()->DeleteType();
                   },
                   {}, true});

    // Fixed assets
    p = NewPage(tsFixedAsset, "tsFixedAsset", QStringLiteral("Fixed Assets List"));
    QLabel* faLink = QsImportLink(p, "btnImportFA");
    faLink->installEventFilter(this);
    grdFixedAsset = NewGrid(p, "grdFixedAsset", FFixedAssetSource.get(),
                            {{"AssetCode", "Code", 80}, {"AssetName", "Asset Description", 180}, {"AssetTypeDesc", "Type", 120},
                             {"DEPTNAME", "Department", 150}, {"PURCHASEDATE", "Purch Date", 101}, {"USAGEDATE", "Usage Date", 90},
                             {"ESTIMATEDLIFEY", "Est Life(year)", 90}, {"ESTIMATEDLIFEM", "Est Life(month)", 102},
                             {"DepMethodDesc", "Depr. Method", 80}, {"AssetAccName", "Asset Account", 150},
                             {"AcmDeprAccName", "Accumulated Depr. Acc", 150}, {"DeprExpAccName", "Depreciation Expense Acc", 150},
                             {"CINTANGIBLE", "Intangible", 60}, {"EXPACCNAME", "Expense Account", 150},
                             {"AssetCost", "Amount", 100}, {"RESIDU", "Salvage Value", 100}, {"CFISCALFA", "Fiscal FA", 60},
                             {"Quantity", nullptr, 80}});
    {
        auto* l = static_cast<QVBoxLayout*>(p->layout());
        l->insertWidget(l->indexOf(grdFixedAsset), NewListButtons(p, grdFixedAsset, "btnAddFA", "btnEditFA", "btnDelFA"));
    }
    // The cells whose text is looked up from another list: type, department, method and the four
    // accounts. The names are those of the dataset's fields, so "DeptName" is meant here although
    // the column was declared as "DEPTNAME"; the comparison heeds case.
    const auto lookupColumn = [this](TField* f) {
        if (!f)
            return false;
        const QString n = f->FieldName();
        return n == QLatin1String("AssetTypeDesc") || n == QLatin1String("DeptName") || n == QLatin1String("DepMethodDesc") ||
               n == QLatin1String("AssetAccName") || n == QLatin1String("AcmDeprAccName") || n == QLatin1String("DeprExpAccName") ||
               n == QLatin1String("ExpAccName");
    };
    // A split row has its cost spread over several expenditure lines. Its amount is then the
    // result of those lines and is changed in the expenditure window, not in the cell.
    const auto splitRow = [this] {
        TDataSet* d = grdFixedAsset->DataSet();
        return d && d->Active() && d->FieldByName(QStringLiteral("IsSplit"))->AsBoolean();
    };
    const auto ellipsisRule = [this] { QsExpenseEllipsis(grdFixedAsset); };
    // a click on another row asks again
    grdFixedAsset->viewport()->installEventFilter(this);
    // Flips one of the two tick cells. The cell shown is a text field; the value lies in a number
    // field beside it, where 1 means ticked. Any value other than 1 becomes 1, and 1 becomes 0.
    // Fields other than the two are ignored, so the callers need not check.
    const auto toggle = [this](TField* f) {
        if (!f || (f->FieldName() != QLatin1String("CIntangible") && f->FieldName() != QLatin1String("CFiscalFA")))
            return;
        TDataSet* d = grdFixedAsset->DataSet();
        if (!d || !d->Active())
            return;
        const char* flag = f->FieldName() == QLatin1String("CIntangible") ? "Intangible" : "FiscalFA";
        // Browsing rows are put into edit before the flag is written. An empty table is left
        // alone: there is no asset to tick.
        if (d->State() == TDataSetState::dsBrowse) {
            if (d->IsEmpty())
                return;
            d->Edit();
        }
        TField* v = d->FieldByName(QLatin1String(flag));
        v->SetAsInteger(v->AsInteger() == 1 ? 0 : 1);
        grdFixedAsset->viewport()->update();
    };
    // Besides filling the method's pick list, entering a column renews the ellipsis rule, since
    // the expense cell may be reached on a row that is split or on one that is not.
    grdFixedAsset->OnColEnter = [this, ellipsisRule](TDBGrid*) {
        TField* f = grdFixedAsset->SelectedField();
        if (f && f->FieldName() == QLatin1String("DepMethodDesc"))
            grdFixedAsset->SelectedColumn()->SetPickList(FixedAssetMethods::AssetMethodNames());
        ellipsisRule();
    };
    // One click on a tick cell flips it. The click passes the column that was hit, and toggle
    // sorts out the columns that have no tick.
    grdFixedAsset->OnCellClick = [this, toggle](TColumn* column) { RunGuarded([toggle, column] { toggle(column->Field()); }); };
    grdFixedAsset->OnKeyPress = [this, lookupColumn, splitRow, toggle](TDBGrid*, QChar& key) {
        TField* f = grdFixedAsset->SelectedField();
        if (!f)
            return;
        // Looked-up cells take no typing, and neither does the amount of a split row. On an
        // unsplit asset '1' can be typed into the amount; on a split one it is dropped.
        if ((lookupColumn(f) || (f->FieldName() == QLatin1String("AssetCost") && splitRow())) && key != QLatin1Char('\r')) {
            key = QChar();
            return;
        }
        // Space acts on a tick cell as a click does. The key is swallowed afterwards, like any
        // other character in those two cells, so that no text is typed over the tick.
        if (key == QLatin1Char(' '))
            RunGuarded([toggle, f] { toggle(f); });
        if (f->FieldName() == QLatin1String("CIntangible") || f->FieldName() == QLatin1String("CFiscalFA"))
            key = QChar();
    };
    grdFixedAsset->OnKeyDown = [this, lookupColumn, ellipsisRule, next = grdFixedAsset->OnKeyDown](TDBGrid* g, int& key, TShiftState shift) {
        // Delete without Ctrl empties a looked-up cell through the mirror, the counterpart of
        // refusing typed text there. The field is taken before the guarded call, so the call works
        // on the cell that was selected when the key was pressed.
        if (key == Qt::Key_Delete && !(shift & Qt::ControlModifier) && lookupColumn(grdFixedAsset->SelectedField()) &&
            FQS->dmFixedAsset()) {
            key = 0;
            TField* f = grdFixedAsset->SelectedField();
            RunGuarded([this, f] { FQS->dmFixedAsset()->Mirror()->ClearLookupField(f); });
            return;
        }
        // The grid moves to the next row only after this handler has returned. The rule is
        // therefore queued; asked right here it would still look at the row being left.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            QMetaObject::invokeMethod(this, [ellipsisRule] { ellipsisRule(); }, Qt::QueuedConnection);
        if (next)
            next(g, key, shift);
    };
    // Paints the two tick cells by hand in place of their text; other columns return early and
    // keep the grid's own drawing. The module may not be open yet while the grid is already being
    // painted, hence the first test.
    grdFixedAsset->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (!FQS || !FQS->dmFixedAsset() || !column->Field())
            return;
        const QString n = column->Field()->FieldName();
        if (n != QLatin1String("CIntangible") && n != QLatin1String("CFiscalFA"))
            return;
        TDataSet* d = column->Field()->DataSet();
        const bool ticked = d->FieldByName(n == QLatin1String("CIntangible") ? QStringLiteral("Intangible") : QStringLiteral("FiscalFA"))
                                ->AsInteger() == 1;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = gridcolors::clWindow;
        canvas.FillRect(rect);
        if (ticked) {
            // The theme may have no icon called "checkbox"; the mark then falls back to
            // "dialog-ok". The picture is 12 by 12, so 6 is taken off the centre in each direction
            // to centre it.
            const QPixmap check = QIcon::fromTheme(QStringLiteral("checkbox")).pixmap(12, 12);
            const QPixmap mark = check.isNull() ? QIcon::fromTheme(QStringLiteral("dialog-ok")).pixmap(12, 12) : check;
            canvas.Draw(rect.center().x() - 6, rect.center().y() - 6, mark);
        }
    };
    // The asset grid's button opens the expenditure lines and is answered in the expense account
    // column only.
    grdFixedAsset->OnEditButtonClick = [this](TDBGrid*) {
        TField* f = grdFixedAsset->SelectedField();
        if (f && f->FieldName() == QLatin1String("ExpAccName"))
            RunGuarded([this] { ShowExpenditure(); });
    };
    FLists.append({grdFixedAsset, QStringLiteral("AssetCode"), QStringLiteral("TShowPage_FixedAsset"), QStringLiteral("AssetID"),
                   [this] { return FQS->dmFixedAsset() ? static_cast<TDataSet*>(FQS->dmFixedAsset()->Mirror()->tblFADummy()) : nullptr; },
                   {},
                   [this] {
                       TDataSet* d = FQS->dmFixedAsset() ? FQS->dmFixedAsset()->Mirror()->tblFADummy() : nullptr;
                       if (d && d->Active() && !d->IsEmpty())
                           d->Delete();
                   },
                   {}, true});
}

// ---- list pages on show

void TfrmQuickSetup::ShowOtherListPage()
{
    // While a regrouping is under way the modules and sources stay as they are, and just the focus
    // is set. The Show methods after this one keep the same rule.
    if (!FRegrouping) {
        if (!FQS->dmTerm()) {
            FQS->OpenTerms();
            FQS->dmTerm()->OnFocusedCtrl = [this](QObject*, int field) {
                // Turns the term module's field numbers into columns: 1 is the net days, 2 the
                // discount days, 3 the discount percentage. Place 0 is unused, and a number
                // outside 1 to 3 selects nothing.
                const char* columns[] = {nullptr, "NETDAYS", "DISCDAYS", "DISCPC"};
                if (field >= 1 && field <= 3)
                    SelectColumn(grdTerms, QString::fromLatin1(columns[field]));
            };
        }
        FTermsSource->SetDataSet(FQS->dmTerm()->DataSet());
        // The tax module can be open already without this page having been shown. The second half
        // of the test catches that, so the grid's focus requests are hooked in that case too.
        if (!FQS->dmTax() || !FTaxSource->DataSet()) {
            FQS->OpenTaxes();
            const auto focus = [this](int field) {
                const char* columns[] = {nullptr, "TAXNAME", "TAXCODE", "TAXDESCRIPTION", "TAXGLACCOUNT", "PTAXGLACCOUNT", "RATE"};
                if (field >= 1 && field <= 6)
                    SelectColumn(grdTaxes, QString::fromLatin1(columns[field]));
            };
            FQS->dmTax()->OnFocusedCtrl = [focus](QObject*, int field) { focus(field); };
            // This second request has no field number of its own and goes to place 2 of the table,
            // the tax code.
            FQS->dmTax()->OnFocuseditTax = [focus](QObject*) { focus(2); };
        }
        FTaxSource->SetDataSet(FQS->dmTax()->DataSet());
    }
    grdTerms->setFocus();
}

void TfrmQuickSetup::ShowPersonDataPage()
{
    // Both lists are opened again each time the page is entered, not just the first time as terms
    // and taxes are, so changes made elsewhere in the wizard show up.
    if (!FRegrouping) {
        FQS->OpenCustomerTypes();
        FCustTypeSource->SetDataSet(FQS->dmCusType()->DataSet());
        FQS->OpenShipVias();
        FShipmentSource->SetDataSet(FQS->dmShipment()->DataSet());
    }
    grdCustType->setFocus();
}

// Decides which person columns the current setup shows. It has to run again when the setup or the
// number of currencies may have changed, which is why ShowPersonPage calls it on every full
// showing.
void TfrmQuickSetup::ApplyPersonColumnMode(bool customers)
{
    TNvDBGrid* grid = customers ? grdCustomer : grdVendors;
    const bool basic = BasicMode();
    // The open currency list gives the count without a query; otherwise the table is counted. In
    // the basic setup exactly one currency hides the currency column, as there is nothing to
    // choose; with two it is shown. The advanced setup shows it in either case.
    const int currencies = FCurrencySource->DataSet() && FCurrencySource->DataSet()->Active()
                               ? FCurrencySource->DataSet()->RecordCount()
                               : SelectInteger(FQS->IBSQL(), QStringLiteral("select count(*) from CURRENCY"));
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* c = grid->Columns().Items(i);
        const QString f = c->FieldName();
        if (f == QLatin1String("PersonNo") || f == QLatin1String("AsOf") || f == QLatin1String("Tax1Name") ||
            f == QLatin1String("Tax2Name") || f == QLatin1String("TermName") || f == QLatin1String("CustTypeName"))
            c->SetVisible(!basic);
        else if (f == QLatin1String("CurrencyName"))
            c->SetVisible(!(basic && currencies == 1));
        else if (f == QLatin1String("Balance")) {
            // In the basic setup the balance is typed into the cell or entered through the button
            // beside the grid, so the cell has no ellipsis and is tinted; the advanced setup has
            // the ellipsis instead.
            grid->ExColumn(i)->SetButtonStyle(basic ? cbsAuto : cbsEllipsis);
            c->SetColor(basic ? 0x00EAEAEA : gridcolors::clWindow);
        }
    }
}

// Binds a person grid to its module and adjusts it to the setup. The first part opens the data and
// hooks the module's requests; the part after it runs in a regrouping as well and touches only
// visibility, widths and focus.
void TfrmQuickSetup::ShowPersonPage(bool customers)
{
    if (!FRegrouping) {
        TdmPerson* m = nullptr;
        if (customers) {
            FQS->OpenCustomers();
            // Customers refer to a customer type, so a general one is created when there is none
            // before the clerk starts typing customers.
            if (FQS->HasNoCustomerType())
                FQS->CreateGeneralCustomerType();
            m = FQS->dmCustomer();
            FQS->dmCustomer()->OnFocusCustType = [this](QObject*) { SelectColumn(grdCustomer, QStringLiteral("CustTypeName")); };
        } else {
            FQS->OpenVendors();
            m = FQS->dmVendor();
        }
        TNvDBGrid* grid = customers ? grdCustomer : grdVendors;
        TDataSource* source = customers ? FCustomerSource.get() : FVendorSource.get();
        // The source is switched off while its dataset is exchanged, so the grid and the
        // OnDataChange handler do not react to a half-bound state, and is switched on once the
        // rows are in place.
        source->SetEnabled(false);
        source->SetDataSet(m->GridModule()->tblDummy());
        source->SetEnabled(true);
        // When the module refuses a row, it asks for the field to be mended; these hooks select
        // the matching column in this grid.
        m->OnFocusNo = [this, grid](QObject*) { SelectColumn(grid, QStringLiteral("PersonNo")); };
        m->OnFocusName = [this, grid](QObject*) { SelectColumn(grid, QStringLiteral("Name")); };
        m->OnFocusCurrency = [this, grid](QObject*) { SelectColumn(grid, QStringLiteral("CurrencyName")); };
        TdmDummyPerson* g = m->GridModule();
        g->OnNewTax = [this](QObject*, TFormInsertTax_QS which) {
            // The row waiting for the new tax is remembered by a number before the card opens. The
            // card answers with a posted message that brings the ID but not the target, so
            // NewTaxReply has to read it from here.
            FNewTaxTarget = int(which);
            OpenCard(QStringLiteral("TShowPage_Tax"), QString(), WM_NEWTAX);
        };
        g->OnNewCurrency = [this](QObject*, TFormInsertCurrency_QS which) {
            // 3 stands for the customer grid and 4 for the vendor grid; 0 means that nothing is
            // waiting. NewCurrencyReply decodes the same numbers.
            FNewCurrencyTarget = which == TFormInsertCurrency_QS::ficCustomer ? 3 : 4;
            OpenCard(QStringLiteral("TShowPage_Currency"), QString(), WM_NEWCURRENCY);
        };
        g->OnNewType = [this](QObject*, int) {
            FNewTypeTarget = 0;
            OpenCard(QStringLiteral("TShowPage_CustomerType"), QString(), WM_NEWCUSTTYPE);
        };
        g->OnNewTerm = [this](QObject*, int which) {
            // 0 is the customer grid and 1 the vendor grid, so the resting value of this target is
            // -1 and not 0.
            FNewTermTarget = which;
            OpenCard(QStringLiteral("TShowPage_Term"), QString(), WM_NEWTERM);
        };
        QLabel* total = customers ? lblTotalCust : lblTotalVendor;
        // The total is worked out again after each posted or deleted row. The handler holds the
        // label itself, so the customer and vendor pages update their own totals.
        g->OnAfterPost = [this, total, customers](QObject*) { total->setText(PersonTotalText(customers)); };
        g->OnAfterDelete = [this, total, customers](QObject*) { total->setText(PersonTotalText(customers)); };
        ApplyPersonColumnMode(customers);
        g->tblDummy()->First();
        // The number column is hidden in the basic setup, so the name is selected there. The last
        // argument keeps SelectColumn from taking the focus; the page sets it at the end.
        SelectColumn(grid, BasicMode() ? QStringLiteral("Name") : QStringLiteral("PersonNo"), false);
        total->setText(BasicMode() ? PersonTotalText(customers) : QString());
    }
    (customers ? lblTotalCust : lblTotalVendor)->setVisible(BasicMode());
    if (QWidget* dashes = findChild<QWidget*>(customers ? QStringLiteral("pnlCustomerHint") : QStringLiteral("pnlVendorHint")))
        dashes->setVisible(BasicMode());
    if (QWidget* link = findChild<QWidget*>(customers ? QStringLiteral("btnImportCust") : QStringLiteral("btnImportVendor")))
        link->setVisible(!BasicMode());
    if (QWidget* side = findChild<QWidget*>(customers ? QStringLiteral("pnlSplitCust") : QStringLiteral("pnlSplitVend")))
        side->setVisible(BasicMode());
    // Widths are set after the visibility of columns and side panel is settled, and the button is
    // placed last, because the cell it lines up with depends on both.
    LayoutPersonColumns(customers);
    (customers ? grdCustomer : grdVendors)->setFocus();
    PlaceSplitButton(customers);
}

void TfrmQuickSetup::LayoutPersonColumns(bool customers)
{
    TNvDBGrid* grid = customers ? grdCustomer : grdVendors;
    if (!grid)
        return;
    const bool basic = BasicMode();
    // the basic grid is 600 pixels wide; the advanced one fills the page
    if (basic) {
        grid->setFixedWidth(600);
    } else {
        // Fixing the width set both a minimum and a maximum. Both are lifted here, or the grid
        // would stay 600 pixels wide after a change from the basic to the advanced setup.
        grid->setMinimumWidth(0);
        grid->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const int width = basic ? 600 : grid->width();
    struct TShare { const char* field; int parts, total; };
    // A width is the grid's width times parts over total. In the basic setup that gives 600 x 12 /
    // 28 = 257 for the name, 86 for the currency and 236 for the balance, 579 together, which
    // leaves 21 pixels over.
    static const TShare basicShares[] = {{"Name", 12, 28}, {"CurrencyName", 4, 28}, {"Balance", 11, 28}};
    static const TShare customerShares[] = {{"PersonNo", 3, 31}, {"Name", 9, 31},      {"Tax1Name", 2, 31},
                                            {"Tax2Name", 2, 31}, {"CustTypeName", 2, 31}, {"CurrencyName", 2, 17},
                                            {"Balance", 4, 31},  {"AsOf", 3, 31},        {"TermName", 2, 31}};
    static const TShare vendorShares[] = {{"PersonNo", 3, 28}, {"Name", 8, 28},    {"Tax1Name", 2, 28},
                                          {"Tax2Name", 2, 28}, {"CurrencyName", 2, 17}, {"Balance", 4, 28},
                                          {"AsOf", 3, 28},     {"TermName", 2, 28}};
    // Columns are found by their declared name, so their order in the grid does not matter, and a
    // share without a matching column is passed over.
    const auto apply = [grid, width](const TShare* shares, size_t count) {
        for (size_t s = 0; s < count; ++s)
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns().Items(i)->FieldName() == QLatin1String(shares[s].field))
                    grid->Columns().Items(i)->SetWidth(qRound(double(width) * shares[s].parts / shares[s].total));
    };
    // The selected column is noted before the widths change and restored if the selection has
    // moved, so a resize does not put the clerk into another cell.
    const int selected = grid->SelectedIndex();
    if (basic)
        apply(basicShares, std::size(basicShares));
    else if (customers)
        apply(customerShares, std::size(customerShares));
    else
        apply(vendorShares, std::size(vendorShares));
    if (selected >= 0 && grid->SelectedIndex() != selected)
        grid->SetSelectedIndex(selected);
}

void TfrmQuickSetup::PlaceSplitButton(bool customers)
{
    TNvDBGrid* grid = customers ? grdCustomer : grdVendors;
    QPushButton* button = customers ? btnSplitCust : btnSplitVend;
    if (!grid || !button || button->isHidden())
        return;
    // level with the current row: its cell's top less two pixels
    const QRect cell = grid->Row() >= 0 ? grid->CellRect(std::max(0, grid->Col()), grid->Row()) : QRect();
    // A cell whose top is at 42 puts the button at 40. A cell at 1 would give -1, and the limit
    // makes that 0, as does a current row that is not visible.
    const int top = cell.isEmpty() ? 0 : std::max(0, cell.top() - 2);
    // Moves the button only when its place differs, since this runs on every data change and every
    // step of the scroll bar.
    if (button->y() != top)
        button->move(5, top);
}

// Makes the line below the person grid: the opening balances added up per currency. Without an
// open module there is nothing to add and the text is empty.
QString TfrmQuickSetup::PersonTotalText(bool customers)
{
    TdmPerson* m = customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
    if (!m)
        return QString();
    const QList<QPair<int, Currency>> amounts = m->GridModule()->BalanceTotals();
    QMap<int, QString> names;
    TIBSQL& q = FQS->IBSQL();
    // Names the currencies for the totals by their symbol, and by their full name where no symbol
    // is stored, so that an amount does not stand without a currency.
    ExecSQLValues(q, QStringLiteral("select CURRENCYID, coalesce(nullif(trim(CURRENCYSYMBOL), ''), CURRENCYNAME) from CURRENCY"));
    for (; !q.Eof(); q.Next())
        names[q.Fields(0).AsInteger()] = q.Fields(1).AsString();
    q.Close();
    return TOTAL_OB.Text() + CurrencyTotals(amounts, names);
}

void TfrmQuickSetup::ShowPersonInvoices(bool customers)
{
    TdmPerson* m = customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
    if (!m)
        return;
    TdmDummyPerson* g = m->GridModule();
    TMemTable* row = g->tblDummy();
    // An empty table is refused unless a row is just being inserted: the very first person, not
    // yet posted, may already get invoices.
    if (!row->Active() || (row->IsEmpty() && row->State() != TDataSetState::dsInsert))
        return;
    if (row->State() == TDataSetState::dsInsert) {
        // For a new row the date is filled in and the person's invoice list is bound before the
        // window reads it. A stored row is put into edit instead, because the results of the
        // window are written back into it.
        g->DefaultAsOf();
        m->Person()->BindOBList();
    } else {
        if (row->State() == TDataSetState::dsBrowse)
            row->Edit();
        g->DefaultAsOf();
    }
    if (customers)
        g->DoSetEditedOB();
    // Marks the opening balance as touched before the window opens, so this holds whichever way
    // the window is closed.
    m->OBEdited = true;
    TField* termsField = m->DataSet()->FieldByName(QStringLiteral("TERMSID"));
    // A person without terms passes an empty variant rather than 0, which keeps "no terms" apart
    // from a term's ID.
    const Variant terms = termsField->IsNull() ? Variant() : Variant(termsField->AsInteger());
    // The invoices are tied to the key of the current row before the window adds to the list.
    m->Person()->OBList().PersonID = m->CurrentKey();
    TIBSQL& q = FQS->IBSQL();
    const TDateTime start = GetCompanyStartDate(q);
    // The customer window is held through the vendor window's type, so the calls below serve both.
    // The guarded pointer turns null if the window is destroyed while it is shown, and deleting
    // null does nothing.
    QPointer<TfrmVendorInv> window = customers ? CreateForm<TfrmCustomerInv>(this, m) : CreateForm<TfrmVendorInv>(this, m);
    window->SetIsBasicMode(BasicMode());
    window->SetPersonName(row->FieldByName(QStringLiteral("Name"))->AsString());
    window->SetExchangeRate(m->GetExchangeRate());
    window->SetOpeningBalance(&m->Person()->OBList(), terms, start);
    window->LoadTerms(m->Terms());
    window->ShowModal();
    delete window.data();
    // Taken over after the window is gone, whatever its answer was: the window has worked on the
    // module's own list. The total is refreshed afterwards because the balance comes from that
    // list.
    m->ApplyOBList();
    if (BasicMode())
        (customers ? lblTotalCust : lblTotalVendor)->setText(PersonTotalText(customers));
}

void TfrmQuickSetup::ShowProjectPage()
{
    // Projects and departments are opened once each, on the first showing; later showings keep the
    // modules, their hooks and the rows as they are.
    if (!FRegrouping && !FQS->dmProject()) {
        FQS->OpenProjects();
        FProjectSource->SetDataSet(FQS->dmProject()->DataSet());
        FQS->dmProject()->OnProjectNoSetFocus = [this](QObject*) { SelectColumn(grdProject, QStringLiteral("PROJECTNO")); };
        FQS->dmProject()->OnProjectNameSetFocus = [this](QObject*) { SelectColumn(grdProject, QStringLiteral("PROJECTNAME")); };
    }
    if (!FRegrouping && !FQS->dmDepartment()) {
        FQS->OpenDepartments();
        FDeptSource->SetEnabled(false);
        FDeptSource->SetDataSet(FQS->dmDepartment()->DataSet());
        FDeptSource->SetEnabled(true);
        FQS->dmDepartment()->OnDeptNoSetFocus = [this](QObject*) { SelectColumn(GridDepts, QStringLiteral("DEPTNO")); };
        FQS->dmDepartment()->OnDeptNameSetFocusQS = [this](QObject*) { SelectColumn(GridDepts, QStringLiteral("DEPTNAME")); };
        FQS->dmDepartment()->OnDeptNameSetFocus = [this](QObject*) { SelectColumn(GridDepts, QStringLiteral("DEPTNAME")); };
        // The hooks are set before the department is opened, so a focus request made while opening
        // already finds its column.
        FQS->dmDepartment()->OpenDepartment(0);
    }
    GridDepts->setFocus();
}

void TfrmQuickSetup::PickParentProject()
{
    TdmProject* m = FQS->dmProject();
    if (!m)
        return;
    TDataSet* d = m->DataSet();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursorOn = true;
    // The wait cursor is to be taken off before the search is shown, but also when an error leaves
    // the method earlier. The flag makes the second call harmless: each override is restored once,
    // since restoring twice would undo a cursor set by someone else.
    const auto cursorOff = [&] {
        if (cursorOn)
            QApplication::restoreOverrideCursor();
        cursorOn = false;
    };
    const auto restore = qScopeGuard(cursorOff);
    TfrmProjectSearch search(nullptr);
    search.AfterConstruction();
    // The search reads in the wizard's own transaction and so sees projects that have been saved
    // but not yet committed.
    search.Bind(FDatabase, FQS->TransMaster());
    // a saved project is offered the year's project list; a new one the search's own list
    const int id = d->FieldByName(QStringLiteral("PROJECTID"))->AsInteger();
    if (id > 0 && d->State() != TDataSetState::dsInsert) {
        const QDate today = QDate::currentDate();
        search.SetLine(1, QStringLiteral("FROM LIST_PROJECT( %1, '%2', '%3', 2) p")
                              .arg(id)
                              .arg(DateToMDYStr(TDateTime::FromQDate(QDate(today.year(), 1, 1))),
                                   DateToMDYStr(TDateTime::FromQDate(today))));
        search.SetLine(2, QStringLiteral("where SUSPENDED<>1"));
    }
    search.OpenQuery();
    search.FindProject(d->FieldByName(QStringLiteral("SUB_PROJECTNO"))->AsString());
    cursorOff();
    const TModalResult answer = ShowSearchForm(search);
    if (isVisible() && grdProject->isVisible())
        grdProject->setFocus(Qt::OtherFocusReason);
    // The answer is read after the dialog has closed. OK without a row gives no positive ID and is
    // treated like Cancel: the project keeps its parent.
    const int chosen = search.IntValue(QStringLiteral("PROJECTID"));
    if (answer != mrOk || chosen <= 0)
        return;
    // The cell editor is closed before the parent is set, so the cell is drawn from the row again
    // and not from text left in the editor.
    if (grdProject->EditorMode())
        grdProject->HideEditor();
    m->SetParent(chosen);
    grdProject->InvalidateGrid();
}

void TfrmQuickSetup::PickProjectCustomer()
{
    TdmProject* m = FQS->dmProject();
    if (!m)
        return;
    TfrmSearchPerson search(nullptr);
    search.AfterConstruction();
    search.Bind(FDatabase, FQS->TransMaster());
    // The person search handles both kinds. It is set to customers and the choice is hidden,
    // because a project is linked to a customer; the row's present customer is located so that the
    // clerk starts from it.
    search.radioCustomer->setChecked(true);
    search.radioCustomer->setVisible(false);
    search.radioVendor->setVisible(false);
    search.SetCaption(ProjectText::LIST_CUSTOMERS.Text());
    search.SelectKind(false);
    search.LocatePerson(m->DataSet()->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger());
    const TModalResult answer = ShowSearchForm(search);
    if (isVisible() && grdProject->isVisible())
        grdProject->setFocus(Qt::OtherFocusReason);
    // As with the parent project, OK with no person chosen changes nothing.
    const int person = search.GetPersonID();
    if (answer != mrOk || person <= 0)
        return;
    if (grdProject->EditorMode())
        grdProject->HideEditor();
    m->SetLinkedCustomer(person);
    grdProject->InvalidateGrid();
}

void TfrmQuickSetup::PickParentDepartment()
{
    TdmDepartment* m = FQS->dmDepartment();
    TField* f = GridDepts->SelectedField();
    // Both the cell button and a double click anywhere in the grid lead here; outside the parent
    // column nothing happens.
    if (!m || !f || f->FieldName() != QLatin1String("SUBDEPTNO"))
        return;
    TDataSet* d = m->DataSet();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        bool On = true;
        void Off()
        {
            if (On)
                QApplication::restoreOverrideCursor();
            On = false;
        }
        // Restores the cursor when the method is left by an error before Off was called. After Off
        // it does nothing more, so the cursor is restored once on every path.
        ~TCursor() { Off(); }
    } cursor;
    TfrmDepartment search(nullptr);
    search.AfterConstruction();
    // the departments the wizard has saved so far (not yet committed) are offered too
    search.Bind(FDatabase, FQS->TransMaster());
    // any department that is not suspended, headers and the root included, but never this
    // department's own sub-departments at any depth (a department not yet saved has none)
    TField* key = d->FieldByName(QStringLiteral("DEPTID"));
    // A department without a key, or with one not above 0, is asked for as -1. Department 5 gives
    // CHILD_DEPARTMENT(5, 0), which keeps it from being hung below one of its own children and so
    // forming a loop.
    const int id = key->IsNull() || key->AsInteger() <= 0 ? -1 : key->AsInteger();
    search.SetCondition(QStringLiteral("where D.SUSPENDED = 0 and D.DEPTID not in (select DEPTID from CHILD_DEPARTMENT(%1, 0))").arg(id));
    search.OpenQuery();
    search.FindDepartment(d->FieldByName(QStringLiteral("SUBDEPTNO"))->AsString());
    cursor.Off();
    const TModalResult answer = ShowSearchForm(search);
    // the clerk goes on in the grid either way
    if (isVisible() && GridDepts->isVisible())
        GridDepts->setFocus(Qt::OtherFocusReason);
    if (answer != mrOk || search.DeptID() <= 0)
        return;
    if (GridDepts->EditorMode())
        GridDepts->HideEditor();
    // The parent is handed over as ID and number together: the ID is what links the rows, and the
    // number is what the cell shows.
    m->SetParent(search.DeptID(), search.GetDeptNo());
    GridDepts->InvalidateGrid();
}

void TfrmQuickSetup::ShowWarehousePage()
{
    if (!FRegrouping) {
        // Focus requests are hooked once, when the module is opened, while the sources are bound
        // on each showing. The warehouse module's request ignores the field number and goes to the
        // name.
        if (!FQS->dmWarehouse()) {
            FQS->OpenWarehouses();
            FQS->dmWarehouse()->OnFocusedCtrl = [this](QObject*, int) { SelectColumn(grdWarehouse, QStringLiteral("NAME")); };
        }
        FWarehouseSource->SetDataSet(FQS->dmWarehouse()->DataSet());
        if (!FQS->dmItemCategory())
            FQS->OpenItemCategories();
        FCategorySource->SetDataSet(FQS->dmItemCategory()->DataSet());
    }
    grdWarehouse->setFocus();
}

// Shows the columns that suit the page and the setup. The names compared are those given to
// NewGrid, in that spelling. A column missing from the tests, such as the sales price, stays as it
// is on both pages.
void TfrmQuickSetup::ApplyItemColumnMode(bool itemPage)
{
    const bool basic = BasicMode();
    // The controlled quantity depends on a preference as well as on the page; without loaded
    // preferences it is not shown.
    const bool control = GetPreferenceData() && GetPreferenceData()->ControlQtyMeasurement;
    for (int i = 0; i < grdItem->Columns().Count(); ++i) {
        TColumn* c = grdItem->Columns().Items(i);
        const QString f = c->FieldName();
        if (f == QLatin1String("ITEMNO"))
            c->Title().SetCaption(itemPage ? COL_ITEM_NO.Text() : COL_CODE.Text());
        else if (f == QLatin1String("CITEMTYPE"))
            c->SetVisible(itemPage && !basic);
        else if (f == QLatin1String("UNIT1") || f == QLatin1String("QUANTITY") || f == QLatin1String("COST") || f == QLatin1String("AsOf"))
            c->SetVisible(itemPage);
        else if (f == QLatin1String("NAME"))
            c->SetVisible(!basic);
        else if (f == QLatin1String("QtyControl"))
            c->SetVisible(itemPage && control);
        else if (f == QLatin1String("TAXCODES") || f == QLatin1String("PTAXCODES") || f == QLatin1String("DefWHName"))
            c->SetVisible(itemPage && !basic);
    }
    // Starts at the first column, which is visible on both pages, because the column selected
    // before may just have been hidden.
    grdItem->SetSelectedIndex(0);
}

void TfrmQuickSetup::ShowItemPage(int itemType)
{
    // Type 2 is the services page; any other value means the items page. In the basic setup the
    // value also filters the rows, in the advanced one it does not.
    const bool servicePage = itemType == 2;
    const int page = servicePage ? tsItemServices : tsItem;
    if (FRegrouping)
        return;
    // Items need default accounts. The advanced setup has a page for them, the basic one does not,
    // so the standard accounts are filled in here, committed, and loaded into the boxes so that a
    // later save of the boxes does not work from old values.
    if (!servicePage && BasicMode() && !FQS->AreItemDefaultAccountsSet()) {
        FQS->SetStandardItemDefaultAccounts();
        FQS->CommitWork();
        LoadDefaultAccountBoxes();
    }
    // one grid for both pages: it goes to the page shown
    QWidget* home = Page(page);
    for (const char* name : {"pnlButtons_grdItem", "btnImportItem"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)); w && w->parentWidget() != home) {
            // Changing the parent hides a widget, even one that was visible, so it has to be shown
            // again. The link and the buttons are moved before the grid, and appending keeps them
            // above it.
            w->setParent(home);
            home->layout()->addWidget(w);
            w->show();
        }
    if (grdItem->parentWidget() != home) {
        grdItem->setParent(home);
        home->layout()->addWidget(grdItem);
        grdItem->show();
    }
    FItemSource->SetEnabled(false);
    // Basic setup: only rows of the page's own type, so type 2 lists services. Advanced setup: -1,
    // and the grid lists items without that restriction.
    const int filter = BasicMode() ? itemType : -1;
    FQS->OpenItems(filter);
    TdmItemDummy* g = FQS->ItemGrid();
    // The type a new row starts with. In the basic setup it is the page's type, and on the
    // advanced services page 2; on the advanced items page -1 stands for no preset, as the type
    // column is there to choose from.
    g->DefaultItemType = BasicMode() ? itemType : (servicePage ? 2 : -1);
    g->OnMultiWHOB = [this](QObject*) { ShowItemOBForm(); };
    // A refused row: the cell to mend is selected (and the grid shown and focused, unless the row
    // is posted because the caret left the grid).
    g->OnBindItemModule = [this](TdmItem& m) {
        const auto select = [this](const char* field) {
            // The regrouping flag is read when the refusal happens, not when the hook is set. That
            // is how a row posted by leaving the grid can select its cell without pulling the
            // focus back.
            return [this, field] { SelectColumn(grdItem, QLatin1String(field), !FRegrouping); };
        };
        m.OnItemNoSetFocus = select("ItemNo");
        m.OnFocusItemDesc = select("ItemDescription");
        m.OnFocusItemType = select("CItemType");
        m.OnFocusCost = select("Cost");
        m.OnShowOBForm = [this] { ShowItemOBForm(); };
    };
    g->OnNewWH = [this](QObject*, TFormInsertWH_QS which) {
        // 1 asks for the opening-stock warehouse and 2 for the default warehouse.
        // NewWarehouseReply writes the new ID into the field this number stands for.
        FNewWarehouseTarget = which == TFormInsertWH_QS::fiwWarehouseOB ? 1 : 2;
        OpenCard(QStringLiteral("TShowPage_Warehouse"), QString(), WM_NEWWAREHOUSE);
    };
    FItemSource->SetDataSet(g->DummyItem());
    FItemSource->SetEnabled(true);
    ApplyItemColumnMode(!servicePage);
    if (QWidget* link = findChild<QWidget*>(QStringLiteral("btnImportItem")))
        link->setVisible(!BasicMode());
    grdItem->setFocus();
}

void TfrmQuickSetup::UpdateUnitButton()
{
    TField* f = grdItem->SelectedField();
    TDataSet* d = grdItem->DataSet();
    TInplaceEdit* editor = grdItem->InplaceEditor();
    // Works only while the first unit is open in the cell editor. The name is compared without
    // regard to case, since field and column spell it differently. On an unopened cell the entry
    // handler of the grid has already set the style.
    if (!f || !d || !d->Active() || f->FieldName().compare(QLatin1String("Unit1"), Qt::CaseInsensitive) != 0 || !editor ||
        !grdItem->EditorMode())
        return;
    const bool part = d->FieldByName(QStringLiteral("ItemType"))->AsInteger() == 0 && !editor->text().trimmed().isEmpty();
    TnvExColumn* column = grdItem->ExColumn(grdItem->SelectedIndex());
    // If the style is already right the editor is left untouched, so ordinary typing does not
    // rebuild it at every key. The change comes with the first character typed into a blank unit
    // and with the last one removed.
    const TNvColumnButtonStyle style = part ? cbsEllipsis : cbsAuto;
    if (!column || column->ButtonStyle() == style)
        return;
    column->SetButtonStyle(style);
    // the editor takes the button, keeping what is typed and where the caret is
    const QString typed = editor->text();
    const int caret = editor->cursorPosition();
    // UpdateContents loads the editor from the field, which does not hold the typed text yet. That
    // is why the text and the caret's place are saved before and put back after.
    editor->UpdateContents();
    editor->SetEditText(typed);
    editor->setCursorPosition(caret);
}

void TfrmQuickSetup::PostItemRow()
{
    TdmItemDummy* g = FQS ? FQS->ItemGrid() : nullptr;
    // Nothing to do when the row has been posted or cancelled already; posting a row that is not
    // being edited would fail.
    if (!g || !QsRowEditing(g->DummyItem()))
        return;
    // What stands in the open cell editor goes into the row first, or the last typed value would
    // be missing from the posted row.
    if (grdItem->EditorMode())
        grdItem->UpdateData();
    // posted as a regrouping: the module's focus requests do not show the page again
    FRegrouping = true;
    FPageValidated = false;
    // The flag is cleared when the method is left, also by a refused post that raises. Left set,
    // it would keep the Show methods from opening their data.
    const auto done = qScopeGuard([this] { FRegrouping = false; });
    g->DummyItem()->Post();
}

void TfrmQuickSetup::ShowItemOBForm()
{
    TdmItemDummy* g = FQS->ItemGrid();
    if (!g)
        return;
    // The row is put into edit and its item module is fetched afterwards, since the window works
    // on that module's opening balance. The stock lines are taken over only after OK; Cancel
    // leaves the row's cells as they were.
    g->EditRow();
    TdmItem* m = g->RowModule();
    ItemOB::TItemOpeningBalance& ob = m->OpeningBalance();
    TfrmItemOB window(this, 2, ob.LoadedCount, ob.EntryCount, m);
    window.AfterConstruction();
    window.LoadWarehouses();
    window.LoadLines();
    if (window.ShowModal() == mrOk)
        g->TakeOpeningBalance();
}

void TfrmQuickSetup::ShowExtraUnits()
{
    TdmItemDummy* g = FQS->ItemGrid();
    if (!g)
        return;
    TDataSet* d = g->DummyItem();
    // Additional units are counted in the first unit, so a blank one is refused with the message
    // "Field ... must have a value" before the window is built.
    if (d->FieldByName(QStringLiteral("Unit1"))->AsString().trimmed().isEmpty())
        throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {COL_UNIT.Text()}));
    g->EditRow();
    TdmItem* m = g->RowModule();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmExtraUnit window(this, m);
    window.AfterConstruction();
    QApplication::restoreOverrideCursor();
    window.ShowModal();
    // Taken over whatever the window answered, unlike the opening balance, which asks for OK.
    g->TakeExtraUnits();
}

void TfrmQuickSetup::ShowFiscalFAPage()
{
    if (!FRegrouping && !FQS->dmFisFAType()) {
        FQS->OpenFiscalAssetTypes();
        TdmFisFAType* m = FQS->dmFisFAType();
        m->OnFocusFisType = [this](QObject*) { SelectColumn(grdFiscalFA, QStringLiteral("FAFISDESC")); };
        m->OnFocusDepMethod = [this](QObject*) { SelectColumn(grdFiscalFA, QStringLiteral("DEPRMETDESC")); };
        m->OnFocusEstLife = [this](QObject*) { SelectColumn(grdFiscalFA, QStringLiteral("FISESTLIFE")); };
        // The module switches the grid off and on through this hook while it refills the mirror
        // table. The dataset is bound again when switching on, so the source points to the current
        // table.
        m->OnEnabledDummyFisFA = [this, m](QObject*, bool on) {
            if (on)
                FFiscalFASource->SetDataSet(m->Mirror()->tblFiscalFADummy());
            FFiscalFASource->SetEnabled(on);
        };
        // The module opened before the hook existed, so the hook is called by hand, off and then
        // on, to bind the rows for the first time.
        m->OnEnabledDummyFisFA(m, false);
        m->OnEnabledDummyFisFA(m, true);
    }
    grdFiscalFA->setFocus();
}

void TfrmQuickSetup::ShowFATypePage()
{
    if (!FRegrouping && !FQS->dmFixAssetType()) {
        FQS->OpenAssetTypes();
        TdmFixAssetType* m = FQS->dmFixAssetType();
        FFATypeSource->SetDataSet(m->tblFAType());
        m->OnFocusFAType = [this](QObject*) { SelectColumn(grdFAType, QStringLiteral("FATYPEDESC")); };
        m->OnFocusFisFA = [this](QObject*) { SelectColumn(grdFAType, QStringLiteral("FisTypeDesc")); };
        m->OnNewFisFA = [this](QObject*) { OpenCard(QStringLiteral("TShowPage_FiscalFixedAssetType"), QString(), WM_NEWFISCALTYPE); };
    } else if (FQS->dmFixAssetType() && !FRegrouping) {
        // On a later showing the lookup is read again, because fiscal types may have been added or
        // changed on the page before this one.
        FQS->dmFixAssetType()->ReopenLookup();
    }
    grdFAType->setFocus();
}

void TfrmQuickSetup::ShowFixedAssetPage()
{
    if (!FRegrouping && !FQS->dmFixedAsset()) {
        FQS->OpenFixedAssets();
        TdmFixedAsset* m = FQS->dmFixedAsset();
        const auto select = [this](const char* field) {
            // Builds a focus hook for a column. The name is a literal and outlives the hook, which
            // may therefore keep the bare pointer.
            return [this, field](QObject*) { SelectColumn(grdFixedAsset, QString::fromLatin1(field)); };
        };
        m->OnFocusAssetCode = select("AssetCode");
        m->OnFocusAcqDate = select("PURCHASEDATE");
        m->OnFocusUsageDate = select("USAGEDATE");
        m->OnFocusAssetType = select("AssetTypeDesc");
        m->OnFocusAssetName = select("AssetName");
        m->OnFocusEstLife = select("ESTIMATEDLIFEY");
        m->OnFocusActiveComp = select("ESTIMATEDLIFEY");
        m->OnFocusField0 = select("EXPACCNAME");
        m->OnFocusDepMethod = select("DepMethodDesc");
        m->OnFocusAssetAcc = select("AssetAccName");
        m->OnFocusAcmDepr = select("AcmDeprAccName");
        m->OnFocusDeprExp = select("DeprExpAccName");
        // The module asks whether to abandon the change of an asset that was already depreciated.
        // The flag is the reverse of the answer: anything but OK, closing the box included,
        // abandons it.
        m->OnConfirmEdited_QS = [](QObject*, bool& abandon) {
            abandon = MessageDlg(Format(ALREADY_DEPRECIATED.Text(), {STR_FIXED_ASSET_WORD.Text()}) + QStringLiteral("\r") +
                                     CONTINUE_ASK.Text(),
                                 TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
        };
        m->OnViewDateForm = [this](QObject*, bool& goOn) { goOn = ConfirmAssetDateChange(); };
        m->OnEnabledDummyFA = [this, m](QObject*, bool on) {
            if (on)
                FFixedAssetSource->SetDataSet(m->Mirror()->tblFADummy());
            FFixedAssetSource->SetEnabled(on);
        };
        TdmFADummy* g = m->Mirror();
        // Accounts, asset types and departments missing from a lookup are made in their cards. For
        // an account the field number is passed along as the target, so the reply can find the
        // cell that asked.
        g->OnNewAccount = [this](QObject*, int field, int type) { OpenNewAccountCard(field, type); };
        g->OnNewAssetType = [this](QObject*) { OpenCard(QStringLiteral("TShowPage_FixedAssetType"), QString(), WM_NEWASSETTYPE); };
        g->OnNewDept = [this](QObject*) { OpenCard(QStringLiteral("TShowPage_Department"), QString(), WM_NEWDEPARTMENT); };
        g->OnViewExpenditure = [this](QObject*) { ShowExpenditure(); };
        m->OnEnabledDummyFA(m, false);
        m->OnEnabledDummyFA(m, true);
    }
    grdFixedAsset->setFocus();
}

void TfrmQuickSetup::ShowExpenditure()
{
    TdmFixedAsset* m = FQS->dmFixedAsset();
    if (!m)
        return;
    TdmFADummy* g = m->Mirror();
    TMemTable* row = g->tblFADummy();
    // The grid row is put into edit, the real asset row is found, and that one is put into edit
    // too, before the checks. The expenditure window writes to the real row's details, so it must
    // already be on the asset the grid shows.
    g->EnsureEditing();
    g->LocateRealRow();
    m->EnsureEdit();
    m->CheckDepreciationFields();
    // An unsplit asset hands its single account and amount over as the starting line. A split one
    // has its lines stored already and hands over nothing.
    if (!row->FieldByName(QStringLiteral("IsSplit"))->AsBoolean())
        m->SetExpenditureQS(row->FieldByName(QStringLiteral("ExpenditureAcc"))->AsString(),
                            row->FieldByName(QStringLiteral("AssetCost"))->AsCurrency());
    else
        m->SetExpenditureQS(QString(), Currency());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmExpenditure window(this);
    window.AfterConstruction();
    window.dsExpenditure()->SetDataSet(m->tblFAsetDet());
    window.SetStatementRunner(&m->sqlMisc());
    QApplication::restoreOverrideCursor();
    window.ShowModal();
    // The dataset belongs to the module and outlives the window, so it is taken off the window's
    // source before the window goes.
    window.dsExpenditure()->SetDataSet(nullptr);
    // The results can be written back only into a row still being edited; if the editing ended
    // meanwhile, the cells are left alone.
    if (row->State() != TDataSetState::dsInsert && row->State() != TDataSetState::dsEdit)
        return;
    // Moves on to the next column when the expense cell was selected.
    if (grdFixedAsset->SelectedField() && grdFixedAsset->SelectedField()->FieldName() == QLatin1String("ExpAccName"))
        grdFixedAsset->SetSelectedIndex(grdFixedAsset->SelectedIndex() + 1);
    const int id = row->FieldByName(QStringLiteral("AssetID"))->AsInteger();
    // InitDummy is set around the three assignments below and cleared after them. The cells then
    // show what the details hold: several lines read " Split" with the total as amount, one line
    // shows its account.
    g->InitDummy = true;
    row->FieldByName(QStringLiteral("IsSplit"))->SetAsBoolean(g->HasSplitExpenditure(id));
    row->FieldByName(QStringLiteral("ExpenditureAcc"))
        ->SetAsString(g->HasSplitExpenditure(id) ? QStringLiteral(" Split") : g->GetSingleExpenditureAccount(id));
    row->FieldByName(QStringLiteral("AssetCost"))->SetAsCurrency(m->tblFixAsset()->FieldByName(QStringLiteral("ASSETCOST"))->AsCurrency());
    g->InitDummy = false;
}

bool TfrmQuickSetup::ConfirmAssetDateChange()
{
    TdmFixedAsset* m = FQS->dmFixedAsset();
    if (!m)
        return false;
    TDataSet* a = m->tblFixAsset();
    const int life = a->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->AsInteger();
    // an asset that is not depreciated changes from its purchase
    if (life == 0) {
        // A life of 0 means no depreciation to recompute, so the change counts from the purchase
        // date without asking.
        m->SetdChangeFA(a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime());
        return true;
    }
    // the date from which the change counts: from the last journal (or the purchase) to the end of the asset's life
    TDatefrm* prompt = findChild<TDatefrm*>(QStringLiteral("Datefrm"));
    std::unique_ptr<TDatefrm> own;
    // A date window that already hangs on the form under this name is used again. Otherwise one is
    // made for this question and destroyed on return, which is why its date is read before the
    // method ends.
    if (!prompt) {
        own = std::make_unique<TDatefrm>(this);
        own->setObjectName(QStringLiteral("Datefrm"));
        own->AfterConstruction();
        prompt = own.get();
    }
    TField* last = a->FieldByName(QStringLiteral("LASTJOURNALDATE"));
    // The earliest date is that of the last journal; a null date or the value 0 means there has
    // been none, and the purchase date takes its place. An asset bought on 5 May and last
    // journalled on 31 July cannot be changed from June.
    prompt->SetMinDate(last->IsNull() || last->AsDateTime().Value() == 0 ? a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime()
                                                                          : last->AsDateTime());
    // The latest date is the usage date with the life in months added. A change after the end of
    // the asset's life would have nothing left to depreciate.
    prompt->SetMaxDate(DeprFA::AddLifeMonths(life, false, a->FieldByName(QStringLiteral("USAGEDATE"))->AsDateTime()));
    prompt->edtDate->SetDate(m->dChangeFA());
    // The window answers Yes to go on; other answers, closing it included, give false and leave
    // the stored change date as it was.
    if (prompt->ShowModal() != mrYes)
        return false;
    m->SetdChangeFA(prompt->edtDate->Date());
    return true;
}

void TfrmQuickSetup::PickTaxAccount()
{
    TDataSet* tax = FQS->dmTax() ? FQS->dmTax()->DataSet() : nullptr;
    TField* f = grdTaxes->SelectedField();
    // Only the two account number columns open the search; the account names beside them are not
    // picked from.
    if (!tax || !f || (f->FieldName() != QLatin1String("TAXGLACCOUNT") && f->FieldName() != QLatin1String("PTAXGLACCOUNT")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    TfrmGLAccountSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(FDatabase);
    search.OpenQuery();
    if (TInplaceEdit* editor = grdTaxes->InplaceEditor(); editor && grdTaxes->EditorMode()) {
        // What was typed in the cell is used to find the starting account. A single character is
        // taken as the start of a search, so it is removed from the cell again; longer text stays.
        const QString typed = editor->text();
        search.FindAccount(typed);
        if (typed.size() == 1)
            editor->clear();
    }
    // An account created from within the search is reported to this window by a message, and
    // NewTaxAccountReply then puts it into the tax row. The buffer is a member, filled with 30
    // null characters, because the search gets its address and not a copy.
    search.CallerWindow = Handle();
    FNewAccountBuffer.fill(QChar(0), 30);
    search.AllowNewAccount(&FNewAccountBuffer);
    search.TableAlias = QStringLiteral("G");
    QApplication::restoreOverrideCursor();
    if (ShowSearchForm(search) != mrOk)
        return;
    // The row is put into edit only after an account was chosen, so cancelling the search leaves a
    // browsed row unchanged. The field was noted before the dialog, and the account goes into that
    // one.
    if (tax->State() == TDataSetState::dsBrowse)
        tax->Edit();
    f->SetAsString(search.GetGLAccount());
}

// ---- the replies of the cards

void TfrmQuickSetup::NewCurrencyReply(int id)
{
    // The target is taken and reset before anything else, so it does not stay behind for a later
    // reply when the method returns early. The other replies that keep a target do the same.
    const int target = FNewCurrencyTarget;
    FNewCurrencyTarget = 0;
    TdmPerson* m = target == 3 ? static_cast<TdmPerson*>(FQS->dmCustomer()) : target == 4 ? static_cast<TdmPerson*>(FQS->dmVendor()) : nullptr;
    if (!m)
        return;
    TMemTable* row = m->GridModule()->tblDummy();
    if (!QsRowEditing(row))
        return;
    // The currency list is closed and opened again so that it contains the new record before the
    // row refers to it. An ID of 0 or less refreshes the list and leaves the row's currency as it
    // is.
    m->Currencies()->Close();
    m->Currencies()->Open();
    if (id > 0)
        row->FieldByName(QStringLiteral("CurrencyID"))->SetAsInteger(id);
}

void TfrmQuickSetup::NewTaxReply(int id)
{
    const int target = FNewTaxTarget;
    FNewTaxTarget = 0;
    // The target names both the grid and the column: customer or vendor, first or second tax. With
    // 0 nothing is waiting, and the reply is dropped.
    const bool customers = target == int(TFormInsertTax_QS::fitCustomer1) || target == int(TFormInsertTax_QS::fitCustomer2);
    TdmPerson* m = customers ? static_cast<TdmPerson*>(FQS->dmCustomer()) : static_cast<TdmPerson*>(FQS->dmVendor());
    if (!m || target == 0)
        return;
    TMemTable* row = m->GridModule()->tblDummy();
    if (!QsRowEditing(row))
        return;
    m->Taxes()->Close();
    m->Taxes()->Open();
    const bool first = target == int(TFormInsertTax_QS::fitCustomer1) || target == int(TFormInsertTax_QS::fitVendor1);
    TField* f = row->FieldByName(first ? QStringLiteral("Tax1ID") : QStringLiteral("Tax2ID"));
    // Three answers are told apart: -1 clears the tax, a positive ID sets it, and 0 leaves what
    // the row had. The customer type, term and warehouse replies follow the same rule.
    if (id == -1)
        f->Clear();
    else if (id > 0)
        f->SetAsInteger(id);
}

void TfrmQuickSetup::NewCustomerTypeReply(int id)
{
    const int target = FNewTypeTarget;
    FNewTypeTarget = -1;
    // Only customers have a type, so 0 is the one valid target and -1 means nothing is waiting.
    if (target != 0 || !FQS->dmCustomer())
        return;
    TMemTable* row = FQS->dmCustomer()->GridModule()->tblDummy();
    if (!QsRowEditing(row))
        return;
    FQS->dmCustomer()->CustomerTypes()->Close();
    FQS->dmCustomer()->CustomerTypes()->Open();
    TField* f = row->FieldByName(QStringLiteral("CustomerTypeID"));
    if (id == -1)
        f->Clear();
    else if (id > 0)
        f->SetAsInteger(id);
}

void TfrmQuickSetup::NewTermReply(int id)
{
    const int target = FNewTermTarget;
    FNewTermTarget = -1;
    // 0 leads to the customer row and 1 to the vendor row; the resting value -1 fits neither and
    // ends the reply.
    TdmPerson* m = target == 0 ? static_cast<TdmPerson*>(FQS->dmCustomer()) : target == 1 ? static_cast<TdmPerson*>(FQS->dmVendor()) : nullptr;
    if (!m)
        return;
    TMemTable* row = m->GridModule()->tblDummy();
    if (!QsRowEditing(row))
        return;
    m->Terms()->Close();
    m->Terms()->Open();
    TField* f = row->FieldByName(QStringLiteral("TermsID"));
    if (id == -1)
        f->Clear();
    else if (id > 0)
        f->SetAsInteger(id);
}

void TfrmQuickSetup::NewWarehouseReply(int id)
{
    const int target = FNewWarehouseTarget;
    FNewWarehouseTarget = 0;
    TdmItemDummy* g = FQS->ItemGrid();
    if (!g || target == 0)
        return;
    TMemTable* row = g->DummyItem();
    if (!QsRowEditing(row))
        return;
    // The warehouse lists are read again first, so the new ID has a name to show once it is set.
    g->ReopenWarehouses();
    TField* f = row->FieldByName(target == 1 ? QStringLiteral("WarehouseID") : QStringLiteral("DefWarehouseID"));
    if (id == -1)
        f->Clear();
    else if (id > 0)
        f->SetAsInteger(id);
}

void TfrmQuickSetup::NewFiscalTypeReply(int id)
{
    TdmFixAssetType* m = FQS->dmFixAssetType();
    if (!m)
        return;
    // The lookup is refreshed even if no row is being edited, as the new type should be on offer
    // either way. There is no stored target: the asset type row has one such cell.
    m->ReopenLookup();
    TDataSet* d = m->tblFAType();
    if (!QsRowEditing(d))
        return;
    // Here 0 and negative IDs clear the cell; unlike in the tax and term replies there is no value
    // that leaves it unchanged.
    if (id <= 0)
        d->FieldByName(QStringLiteral("AFISTYPEID"))->Clear();
    else
        d->FieldByName(QStringLiteral("AFISTYPEID"))->SetAsInteger(id);
}

void TfrmQuickSetup::NewAssetTypeReply(int id)
{
    TdmFixedAsset* m = FQS->dmFixedAsset();
    if (!m)
        return;
    // The asset types are read again before the check of the row, so the list is current even when
    // the asset has been posted meanwhile.
    m->qryFAsetType()->Close();
    m->qryFAsetType()->Open();
    TMemTable* row = m->Mirror()->tblFADummy();
    if (!QsRowEditing(row))
        return;
    if (id <= 0)
        row->FieldByName(QStringLiteral("AssetType"))->Clear();
    else
        row->FieldByName(QStringLiteral("AssetType"))->SetAsInteger(id);
}

void TfrmQuickSetup::NewDepartmentReply(int id)
{
    TdmFixedAsset* m = FQS->dmFixedAsset();
    // Without a valid ID the department reply ends at once: the list is not read again and the row
    // keeps its department.
    if (!m || id <= 0)
        return;
    m->qryDepartment()->Close();
    m->qryDepartment()->Open();
    TMemTable* row = m->Mirror()->tblFADummy();
    if (!QsRowEditing(row))
        return;
    row->FieldByName(QStringLiteral("DeptID"))->SetAsInteger(id);
}

// ---- mouse and keys of the pages' own controls

bool TfrmQuickSetup::eventFilter(QObject* watched, QEvent* event)
{
    // the setup and language buttons: a double click acts as Next
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == rbBasic || watched == rbAdvance || watched == rbAverage || watched == rbFIFO) {
            // Queued, so that the radio button finishes its own handling of the double click,
            // which selects it, before the page changes. Returning false lets the event go on to
            // the button.
            QMetaObject::invokeMethod(this, [this] { btnNextClick(); }, Qt::QueuedConnection);
            return false;
        }
        if (watched == rbEnglish || watched == rbIndonesia) {
            const bool english = watched == rbEnglish;
            // The setting holds 0 for English and 1 for Indonesian. If the language double-clicked
            // is already the active one, this is simply Next; otherwise the language is changed
            // first, and the true passed along asks for the step forward afterwards.
            if (ReadLanguageSetting() == (english ? 0 : 1))
                QMetaObject::invokeMethod(this, [this] { btnNextClick(); }, Qt::QueuedConnection);
            else
                AfterLanguageChange(english, true);
            return false;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString name = watched->objectName();
        // The captions beside the radio buttons act like the buttons themselves. The button is
        // checked and the mode set explicitly, so the result does not depend on which signal the
        // button sends.
        if (name == QLatin1String("lblBasiSetup")) {
            rbBasic->setChecked(true);
            SetBasicMode(true);
        } else if (name == QLatin1String("lblAdvanceSetup")) {
            rbAdvance->setChecked(true);
            SetBasicMode(false);
        } else if (name.startsWith(QLatin1String("btnImport")) || name.startsWith(QLatin1String("lblImport"))) {
            // Each link's name gives the kind of import and whether a reply to this window is
            // wanted. The names are the object names set when the pages were built; renaming a
            // link there without changing this table disables it.
            static const QMap<QString, std::pair<int, bool>> kinds{
                {QStringLiteral("btnImportCust"), {0, false}},   {QStringLiteral("btnImportVendor"), {1, false}},
                {QStringLiteral("btnImportFisFA"), {2, false}},  {QStringLiteral("btnImportItem"), {3, false}},
                {QStringLiteral("btnImportFAType"), {4, false}}, {QStringLiteral("btnImportAccount"), {5, false}},
                {QStringLiteral("btnImportFA"), {6, false}},     {QStringLiteral("lblImportDept"), {7, true}},
                {QStringLiteral("btnImportProject"), {8, true}},
                {QStringLiteral("lblImportItemCat"), {9, true}}};
            if (kinds.contains(name))
                RunGuarded([this, name] {
                    // Rows still being typed are posted before the import opens. If the chart of
                    // accounts refuses its row, the silent abort stops here and no import window
                    // opens on top of the unfinished row.
                    if (name == QLatin1String("btnImportCust"))
                        FQS->PostCustomerGrid();
                    else if (name == QLatin1String("btnImportVendor"))
                        FQS->PostVendorGrid();
                    else if (name == QLatin1String("btnImportAccount") && frmChartOfAccount && !frmChartOfAccount->PostRow())
                        Abort();
                    OpenImport(kinds.value(name).first, kinds.value(name).second);
                });
            return true;
        }
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // The links are recognised by their text rather than by name, so other labels watched by
        // this filter keep their colour.
        if (auto* link = qobject_cast<QLabel*>(watched); link && link->text() == IMPORT_LINK.Text())
            link->setStyleSheet(event->type() == QEvent::Enter ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    }
    // the person grids lay their columns out again and keep the button level with the row
    if (event->type() == QEvent::Resize && (watched == grdCustomer || watched == grdVendors) && FQS &&
        (watched == grdCustomer ? FQS->dmCustomer() != nullptr : FQS->dmVendor() != nullptr)) {
        const bool customers = watched == grdCustomer;
        // Queued, so that the grid has finished resizing and the new width can be read. The module
        // test above skips the resizes that come while the pages are being built.
        QMetaObject::invokeMethod(this, [this, customers] {
            LayoutPersonColumns(customers);
            PlaceSplitButton(customers);
        }, Qt::QueuedConnection);
    }
    if (grdFixedAsset && event->type() == QEvent::MouseButtonRelease && watched == grdFixedAsset->viewport())
        QMetaObject::invokeMethod(this, [this] { QsExpenseEllipsis(grdFixedAsset); }, Qt::QueuedConnection);
    if (grdItem && event->type() == QEvent::ChildAdded && watched == grdItem->viewport())
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    if (grdItem && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) &&
        (watched == grdItem->viewport() || (grdItem->InplaceEditor() && watched == grdItem->InplaceEditor())))
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { UpdateUnitButton(); }); }, Qt::QueuedConnection);
    // leaving the warehouse page's grids posts the warehouse being typed
    if (event->type() == QEvent::FocusOut && (watched == grdWarehouse || watched == grdItemCategory) && FQS && FQS->dmWarehouse()) {
        // A switch to another application or an opened pop-up menu is not leaving the grid, so the
        // row stays open then. The state is tested again inside the queued call because the row
        // may have been saved in the meantime.
        auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason &&
            QsRowEditing(FQS->dmWarehouse()->DataSet()))
            QMetaObject::invokeMethod(this, [this] {
                RunGuarded([this] {
                    if (QsRowEditing(FQS->dmWarehouse()->DataSet()))
                        FQS->dmWarehouse()->SaveWarehouse();
                });
            }, Qt::QueuedConnection);
    }
    // the default-account pairs
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The entry edits of the default accounts carry their slot number in the property "Tag"; an
    // edit without it, such as a grid's cell editor, is passed over.
    if (edit && edit->property("Tag").isValid() && FQS) {
        const int slot = edit->property("Tag").toInt();
        // The text on entry is what Escape restores and what leaving is compared with. When the
        // focus is put back after a refused account it is not noted again, or the refused text
        // would count as the original and go unchecked next time.
        if (event->type() == QEvent::FocusIn) {
            if (FKeepTextOnEnter)
                FKeepTextOnEnter = false;
            else
                FTextOnEnter = edit->text();
        } else if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            // Text that is unchanged apart from surrounding blanks is not checked again. The check
            // is queued behind the focus change and skipped if the edit has been destroyed or has
            // the focus once more.
            if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason &&
                edit->text().trimmed() != FTextOnEnter.trimmed())
                QMetaObject::invokeMethod(this, [this, slot, guard = QPointer<QLineEdit>(edit)] {
                    if (guard && !guard->hasFocus())
                        RunGuarded([this, slot] { SlotEditExit(slot); });
                }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            edit->setText(FTextOnEnter);
            return true;
        }
    }
    auto* combo = qobject_cast<TNewAccountComboBox*>(watched);
    if (combo && combo->property("Tag").isValid() && event->type() == QEvent::KeyPress && FQS) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int slot = combo->property("Tag").toInt();
        const bool equity = slot == 20 || slot == 21;
        // Delete empties the pair in every slot. Escape does so too, except in slots 20 and 21,
        // where the key goes on to the combo's own handling.
        if (key == Qt::Key_Delete || (key == Qt::Key_Escape && !equity)) {
            // The combo and the entry edit show the same account, so both are emptied together.
            // Slot 21 is also stored at once through the preference module; the other slots wait
            // for the normal save of the default accounts.
            ShowSlotAccount(slot, QString());
            SlotEdits[size_t(slot)]->clear();
            if (slot == 21)
                RunGuarded([this] { FQS->dmPreference()->SaveOpeningBalanceEquityAccount(QString()); });
            return true;
        }
    }
    // Events not used up above go on to the base form's filter, including those that only started
    // a queued call, so the watched widgets keep their usual behaviour.
    return TAnchestorForm::eventFilter(watched, event);
}
