// The list pages of the quick-setup wizard as a clerk sees them: the grids' titles and widths,
// the panels of the pages, the page headings read as words (no doubled ampersand).

#include "setup/QuickSetupFixture.h"

#include "core/UtilitySettings.h"

#include "support/IndonesianMessages.h"
#include "ui/SearchForms.h"
#include "inventory/ExtraUnitForm.h"
#include "fb/IBSQL.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>

using namespace quicksetuptest;

namespace {

// Drives the quick-setup wizard with keys and mouse clicks and checks both what its grids show and
// what they store. A test opens the wizard, walks its pages with Next in their fixed order, then
// reads widgets, the memory table behind the item grid, the wizard's own transaction or a second
// connection. The fixture below pins the language before a test body runs and puts the earlier
// setting back afterwards, so the wizard must be opened after any change of language. Columns are
// looked up by field name, and the fixture's Errors list serves both as a check and as the message
// of a failed step.
struct TColumnCase {
    const char* grid;
    const char* field;
    const char* title;
    // The least width in pixels; ExpectColumns lets a column exceed it only as far as its title
    // needs.
    int width;
};

class QuickSetupListLayoutTest : public QuickSetupWizardTest {
protected:
    // The captions are read in English; the tests after these read the installation's own language.
    void SetUp() override
    {
        // The base builds the company and its database module first; TearDown goes the other way
        // round and restores the language while they still stand.
        QuickSetupWizardTest::SetUp();
        FLanguageBefore = ReadLanguageSetting();
        // Replaced for the whole test unless the body saves another value, as the customer search
        // test does before it opens the wizard.
        SaveLanguageSetting(0);
    }
    void TearDown() override
    {
        SaveLanguageSetting(FLanguageBefore);
        QuickSetupWizardTest::TearDown();
    }
    // The 1 stands until SetUp has read the real setting. GoogleTest runs TearDown even when SetUp
    // fails, so this is the value written back if the base part throws first.
    int FLanguageBefore = 1;

    // The basic setup walked on to its Item page, the company named.
    void ToItems(TfrmQuickSetup* w, ScriptedDialogs& dialogs)
    {
        // Leaves the wizard on tsCurrency2, the page with the company name. The scripted dialogs
        // must outlive this call because one of them answers the question asked on the way.
        ToCompanyPage(w, dialogs);
        w->editCompanyName->setFocus();
        QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Uji"));
        // One Next per page, in the order the basic setup shows them, so a failed walk reports the
        // page where it stopped. An ASSERT here ends this helper and not the test that called it.
        for (int page : {TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCustomer, TfrmQuickSetup::tsVendor,
                         TfrmQuickSetup::tsCostMethod, TfrmQuickSetup::tsItem}) {
            Click(w->btnNext);
            ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
        }
    }
    // The item numbers in the grid's order.
    static QStringList ItemNumbers(TfrmQuickSetup* w)
    {
        TMemTable* t = w->dmQS()->ItemGrid()->DummyItem();
        QStringList numbers;
        // Rows count from 0, so a number's place in the returned list is also its row in the
        // table. The painting test relies on this to find the grid row of C-3.
        for (int row = 0; row < t->RecordCount(); ++row)
            t->WithRowAsCurrent(row, [&] { numbers << t->FieldByName(QStringLiteral("ItemNo"))->AsString(); });
        return numbers;
    }
    // A click on the title of the field's column, as the clerk clicks it.
    static void ClickTitle(TNvDBGrid* g, const char* field)
    {
        TColumn* c = ColumnOf(g, field);
        ASSERT_NE(c, nullptr) << field;
        // The titles are handled by the header's viewport, so the click goes there and not to the
        // grid itself.
        QWidget* header = g->horizontalHeader()->viewport();
        // CellRect counts the indicator column, hence the offset added to the column's index; row
        // 0 is the title row. The centre is then mapped from grid to header coordinates.
        const QPoint at = header->mapFrom(g, g->CellRect(c->Index() + g->IndicatorOffset(), 0).center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The release carries no held buttons, as Qt reports the state after the button has
            // gone up; the press carries the left one.
            QMouseEvent e(type, QPointF(at), QPointF(header->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header, &e);
        }
        QApplication::processEvents();
    }
    static void SelectField(TNvDBGrid* g, const char* field)
    {
        TColumn* c = ColumnOf(g, field);
        ASSERT_NE(c, nullptr) << field;
        g->setFocus();
        // The selected index counts data columns without the indicator, unlike the column number
        // CellRect takes in ClickTitle.
        g->SetSelectedIndex(c->Index());
        QApplication::processEvents();
    }

    // Gives the first column bound to the field, hidden ones included, or null when there is none,
    // so callers assert before using it. Case is ignored: "ITEMNO" also finds a column declared as
    // "ItemNo".
    static TColumn* ColumnOf(TDBGrid* grid, const char* field)
    {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return grid->Columns().Items(i);
        return nullptr;
    }
    // The grid's columns in the order given, each with its title and width.
    static void ExpectColumns(TfrmQuickSetup* w, std::initializer_list<TColumnCase> cases)
    {
        QString grid;
        // The place expected for the next case within its grid. It restarts at 0 when the grid's
        // name changes, so the cases of one grid must stand together and in column order: the five
        // of grdProject take places 0 to 4, then DEPTNO of GridDepts is expected at 0 again.
        int at = 0;
        for (const TColumnCase& c : cases) {
            // The search goes through the whole wizard by object name, so grids on pages that are
            // not in front are found too and no walking is needed.
            auto* g = w->findChild<TNvDBGrid*>(QString::fromLatin1(c.grid));
            ASSERT_NE(g, nullptr) << c.grid;
            if (grid != QLatin1String(c.grid))
                at = 0;
            grid = QString::fromLatin1(c.grid);
            TColumn* col = ColumnOf(g, c.field);
            ASSERT_NE(col, nullptr) << c.grid << "." << c.field;
            // The place counts every column of the grid, so a hidden one standing in between would
            // shift those after it.
            EXPECT_EQ(g->Columns().Items(at), col) << c.grid << "." << c.field << " in place " << at;
            EXPECT_EQ(col->Title().Caption(), QString::fromLatin1(c.title)) << c.grid << "." << c.field;
            // the width given, or wider only as far as the title needs to stand whole
            EXPECT_GE(col->Width(), c.width) << c.grid << "." << c.field;
            // With 92 given for "Project No", a width of 92 passes at once, while 120 passes only
            // if the title measures at least 96 pixels in the grid's font.
            if (col->Width() > c.width)
                EXPECT_LE(col->Width(), g->fontMetrics().horizontalAdvance(col->Title().Caption()) + 24)
                    << c.grid << "." << c.field;
            ++at;
        }
    }
};

TEST_F(QuickSetupListLayoutTest, TheListPagesShowTheirColumnsAndPanels)
{
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ExpectColumns(w, {{"grdProject", "PROJECTNO", "Project No", 92},
                      {"grdProject", "PROJECTNAME", "Project Name", 155},
                      {"grdProject", "BHEADER", "Header", 45},
                      {"grdProject", "SUB_PROJECTNO", "Sub Project", 108},
                      {"grdProject", "NAME", "Cust. Name", 257},
                      {"GridDepts", "DEPTNO", "Dept. No", 80},
                      {"GridDepts", "DEPTNAME", "Department Name", 120},
                      {"GridDepts", "DESCRIPTION", "Description", 160},
                      {"GridDepts", "BHEADER", "Header", 43},
                      {"GridDepts", "SUBDEPTNO", "Sub Dept.", 80},
                      {"grdWarehouse", "NAME", "Warehouse Name", 117},
                      {"grdWarehouse", "DESCRIPTION", "Description", 193},
                      {"grdWarehouse", "PIC", "Person In Charge", 141},
                      {"grdItemCategory", "NAME", "Category Name", 348},
                      {"grdFiscalFA", "FAFISDESC", "Fiscal Type Name", 144},
                      {"grdFiscalFA", "FISESTLIFE", "Useful Life(years)", 144},
                      {"grdFiscalFA", "DEPRMETDESC", "Method", 176},
                      {"grdFiscalFA", "FISRATE", "Rate", 68},
                      {"grdFAType", "FATYPEDESC", "Fixed Asset Type", 191},
                      {"grdFAType", "FisTypeDesc", "Fiscal Type", 214},
                      {"grdFixedAsset", "AssetCode", "Code", 80},
                      {"grdFixedAsset", "AssetName", "Asset Description", 180},
                      {"grdFixedAsset", "AssetTypeDesc", "Type", 120},
                      {"grdFixedAsset", "DEPTNAME", "Department", 150},
                      {"grdFixedAsset", "PURCHASEDATE", "Purch Date", 101},
                      {"grdFixedAsset", "USAGEDATE", "Usage Date", 90},
                      {"grdFixedAsset", "ESTIMATEDLIFEY", "Est Life(year)", 90},
                      {"grdFixedAsset", "ESTIMATEDLIFEM", "Est Life(month)", 102},
                      {"grdFixedAsset", "DepMethodDesc", "Depr. Method", 80},
                      {"grdFixedAsset", "AssetAccName", "Asset Account", 150},
                      {"grdFixedAsset", "AcmDeprAccName", "Accumulated Depr. Acc", 150},
                      {"grdFixedAsset", "DeprExpAccName", "Depreciation Expense Acc", 150},
                      {"grdFixedAsset", "CINTANGIBLE", "Intangible", 60},
                      {"grdFixedAsset", "EXPACCNAME", "Expense Account", 150},
                      {"grdFixedAsset", "AssetCost", "Amount", 100},
                      {"grdFixedAsset", "RESIDU", "Salvage Value", 100},
                      {"grdFixedAsset", "CFISCALFA", "Fiscal FA", 60}});

    // The projects above, the departments below, with a splitter between them that the clerk drags.
    QWidget* page = w->PageControl1->widget(TfrmQuickSetup::tsProject);
    auto* splitter = page->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    // Fatal because both panes are dereferenced below.
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(w->grdProject));
    EXPECT_TRUE(splitter->widget(0)->findChild<QLabel*>(QStringLiteral("lblProjects")));
    // Looked up as a QLabel despite its prefix; a search for a push button would not find it.
    EXPECT_TRUE(splitter->widget(0)->findChild<QLabel*>(QStringLiteral("btnImportProject")));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(w->GridDepts));
    EXPECT_TRUE(splitter->widget(1)->findChild<QLabel*>(QStringLiteral("lblDepartments")));
    EXPECT_TRUE(splitter->widget(1)->findChild<QLabel*>(QStringLiteral("lblImportDept")));

    // The Warehouse page: "Warehouse" over its grid, "Item Categories" over the categories.
    QWidget* wh = w->PageControl1->widget(TfrmQuickSetup::tsWarehouse);
    auto* head = wh->findChild<QLabel*>(QStringLiteral("lblHead_tsWarehouse"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text(), QStringLiteral("Warehouse"));
    EXPECT_TRUE(wh->findChild<QLabel*>(QStringLiteral("lblItemCategories")));
}

// The customer search of a project row speaks the clerk's language: its title is the program's
// "List Customers" in Indonesian.
TEST_F(QuickSetupListLayoutTest, TheProjectsCustomerSearchIsTitledInTheClerksLanguage)
{
    // Overrides the 0 saved in SetUp and must come before the wizard opens. TearDown still
    // restores the value that stood before the test.
    SaveLanguageSetting(1);
    ScopedIndonesianMessages indonesian;
    QString title;
    bool customerOnly = false;
    // Runs when a search form is shown and keeps what the test checks at the end. If no form
    // opens, the title stays empty and customerOnly false, so both checks fail.
    SetSearchFormShowHook([&](TNvSearchForm* f) {
        title = f->windowTitle();
        // Customers only means that the customer choice is set while neither choice is offered to
        // the clerk. Another kind of search form leaves the flag false.
        if (auto* s = dynamic_cast<TfrmSearchPerson*>(f))
            customerOnly = s->radioCustomer->isChecked() && !s->radioCustomer->isVisible() && !s->radioVendor->isVisible();
        // Escape is put off until the event loop runs, after the form has finished showing.
        // Passing the form as context drops the call if the form is destroyed first.
        QTimer::singleShot(0, f, [f] { QTest::keyClick(f, Qt::Key_Escape); });
    });
    // The hook refers to local variables, so it must be gone before they are. Declared after them,
    // the guard runs first, also when an ASSERT leaves the test early.
    const auto unhook = qScopeGuard([] { SetSearchFormShowHook(nullptr); });
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // the advanced setup with its currency; the page's hidden tab brought up as its group's button does
    Click(w->btnNext);
    // The advanced choice makes Next lead to tsCurrency, where the basic setup goes straight to
    // tsCurrency2.
    Click(w->rbAdvance);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(u'\n').toStdString();
    // The empty third cell is passed with Enter alone, since TypeCell types nothing for an empty
    // text.
    TypeRow(w->grdCurrency, {"IDR", "1", "", "Indonesia", "Rp"});
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(u'\n').toStdString();
    // The dates follow the day of the run. In 2030 the start date is 31 December 2029, the fiscal
    // year is typed as 29 and the default period as 1 and 30. Padding keeps two digits, so 2008
    // would give 08.
    const int lastYear = QDate::currentDate().year() - 1;
    // Selecting the old text makes the typed one replace it, and Tab leaves the field so that its
    // exit handling takes the value.
    const auto type = [](auto* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    type(w->editCompanyName, QStringLiteral("PT Uji Proyek"));
    type(w->editStartDate, DateToStr(TDateTime::FromQDate(QDate(lastYear, 12, 31))));
    type(w->editFiscalYear, QString::number(lastYear % 100).rightJustified(2, u'0'));
    type(w->editDefaultPeriodPP, QStringLiteral("1"));
    type(w->editDefaultPeriodYYYY, QString::number((lastYear + 1) % 100).rightJustified(2, u'0'));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(u'\n').toStdString();
    // Calls click() directly, because the fixture's Click demands a visible button to put the
    // mouse on.
    w->BtnTabExpenses->click();
    QApplication::processEvents();
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsProject) << Errors.join(u'\n').toStdString();
    NewRow(w->grdProject);
    TColumn* name = ColumnOf(w->grdProject, "NAME");
    ASSERT_NE(name, nullptr);
    w->grdProject->SetSelectedIndex(name->Index());
    // Selecting the cell may already have opened its editor, so F2 is sent only when it has not.
    if (!w->grdProject->EditorMode())
        QTest::keyClick(w->grdProject, Qt::Key_F2);
    ASSERT_TRUE(w->grdProject->EditorMode());
    // Ctrl+Enter inside the cell's editor opens the customer search; the hook set above reads it
    // and closes it.
    QTest::keyClick(w->grdProject->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(title, QStringLiteral("Daftar Pelanggan"));
    EXPECT_TRUE(customerOnly);
}

// The items of the basic setup: a title click orders them by number, name or type; while a
// stock column is selected the cells of an item with sub-items are painted blank.
TEST_F(QuickSetupListLayoutTest, TheItemTitlesOrderTheItemsAndAParentsRowIsBlankWhileAStockColumnIsSelected)
{
    // Inserted before the wizard opens, so that its item list includes them. The descriptions run
    // against the numbers (A-1 is Zaitun, B-2 is Apel), which makes the two orders tell apart. C-4
    // names C-3 as its parent, giving the list one item with a sub-item.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('B-2', 'Apel', 0, 'PCS', 0)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('A-1', 'Zaitun', 0, 'PCS', 0)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('C-3', 'Induk', 0, 'PCS', 0)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, PARENTITEM) values "
                              "('C-4', 'Anak', 0, 'PCS', 0, 'C-3')"));
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TNvDBGrid* g = w->grdItem;
    // The steps depend on each other and must run in this order: a second click on ITEMNO reverses
    // the first, and the last step shows that going back to the description starts upwards again.
    // MISC is expected too, though the inserts above do not make it.
    const struct {
        const char* title;
        QStringList numbers;
    } steps[] = {
        {"ITEMDESCRIPTION", {"C-4", "B-2", "MISC", "C-3", "A-1"}},
        {"ITEMNO", {"A-1", "B-2", "C-3", "C-4", "MISC"}},
        {"ITEMNO", {"MISC", "C-4", "C-3", "B-2", "A-1"}}, // the same title again: the other way round
        {"ITEMDESCRIPTION", {"C-4", "B-2", "MISC", "C-3", "A-1"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        ClickTitle(g, step.title);
        EXPECT_EQ(ItemNumbers(w), step.numbers);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // The parent C-3 (not the current row): blank on a stock column, as usual on another.
    TMemTable* t = w->dmQS()->ItemGrid()->DummyItem();
    // Moves the current row away from C-3, so that the colours read below are not those of the
    // current row.
    ASSERT_TRUE(t->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("A-1"))));
    // After the last step the order is C-4, B-2, MISC, C-3, A-1, so this gives 3; the title offset
    // is added when the cell is located.
    const int parentRow = int(ItemNumbers(w).indexOf(QStringLiteral("C-3")));
    const auto colourAt = [&](const char* field) {
        const QRect cell = g->CellRect(ColumnOf(g, field)->Index() + g->IndicatorOffset(), parentRow + g->TitleOffset());
        // Each call paints the grid afresh, so the colour belongs to the column selected at that
        // moment. Three pixels in from the corner reads the background beside the cell's border.
        return QColor(g->grab().toImage().pixel(cell.topLeft() + QPoint(3, 3)));
    };
    // The background expected for a blanked cell. The description is tested as well as the
    // quantity because the blanking covers the parent's row and not just the stock column.
    const QColor blank(0xDD, 0xE8, 0xEE);
    SelectField(g, "QUANTITY");
    EXPECT_EQ(colourAt("QUANTITY"), blank);
    EXPECT_EQ(colourAt("ITEMDESCRIPTION"), blank);
    // The same two cells are read again with another column selected, which proves that the colour
    // comes from the selection and is not the row's usual one.
    SelectField(g, "ITEMDESCRIPTION");
    EXPECT_NE(colourAt("QUANTITY"), blank);
    EXPECT_NE(colourAt("ITEMDESCRIPTION"), blank);
}

// The hint of the basic setup stands with its warning picture on both item pages.
TEST_F(QuickSetupListLayoutTest, BothItemPagesOfTheBasicSetupShowTheHintWithItsPicture)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    const QString hint = QStringLiteral("You can add, edit and delete directly to the table below. To add use down arrow key on "
                                        "keyboard. To delete, use mouse right click, choose delete.");
    for (int page : {int(TfrmQuickSetup::tsItem), int(TfrmQuickSetup::tsItemServices)}) {
        SCOPED_TRACE(page);
        // ToItems already stands on the first of the two pages, so Next is needed for the second
        // alone.
        if (page == TfrmQuickSetup::tsItemServices) {
            Click(w->btnNext);
            ASSERT_EQ(w->ActivePage(), page) << Errors.join(u'\n').toStdString();
        }
        QWidget* p = w->PageControl1->widget(page);
        bool text = false, picture = false;
        for (QLabel* l : p->findChildren<QLabel*>()) {
            // Visibility counts here: a label that exists but is hidden does not satisfy the
            // check. The text and the picture may come from two different labels.
            text = text || (l->isVisible() && l->text() == hint);
            picture = picture || (l->isVisible() && !l->pixmap().isNull());
        }
        EXPECT_TRUE(text);
        EXPECT_TRUE(picture);
    }
}

// The first unit's ellipsis follows what the clerk types into it on an inventory part, and
// opens the additional units of the unit typed, still in the cell's editor.
TEST_F(QuickSetupListLayoutTest, TheUnitEllipsisFollowsTheTypedUnitAndOpensItsAdditionalUnits)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TNvDBGrid* g = w->grdItem;
    NewRow(g);
    TypeCell(g, QStringLiteral("PK-1"));
    TypeCell(g, QStringLiteral("Paku"));
    SelectField(g, "UNIT1");
    TColumn* unit = ColumnOf(g, "UNIT1");
    // The new row has no unit yet, so the ellipsis found later must come from the typing.
    EXPECT_NE(g->ExColumn(unit->Index())->ButtonStyle(), cbsEllipsis);
    if (!g->EditorMode())
        QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->EditorMode());
    QTest::keyClicks(g->InplaceEditor(), QStringLiteral("KG"));
    QApplication::processEvents();
    // Checked while KG is still in the editor and the row has not been posted.
    EXPECT_EQ(g->ExColumn(unit->Index())->ButtonStyle(), cbsEllipsis);
    // the additional units of "KG"
    QString reference, caption;
    // Queued before the key that opens the window, because the window holds up that key call until
    // it closes. The timer fires meanwhile, reads the texts and cancels the window. Were no window
    // to open, both texts would stay empty and fail the checks below.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmExtraUnit*>(top); f && f->isVisible()) {
                reference = f->lblRefUnit2->text();
                caption = f->windowTitle();
                f->SetModalResult(mrCancel);
            }
    });
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(caption, QStringLiteral("Addtional Unit"));
    EXPECT_EQ(reference, QStringLiteral("X    KG"));
    // The window was cancelled, yet the unit typed in the cell has reached the field.
    EXPECT_EQ(w->dmQS()->ItemGrid()->DummyItem()->FieldByName(QStringLiteral("Unit1"))->AsString(), QStringLiteral("KG"));
    // a unit typed away takes the button with it
    QApplication::setActiveWindow(w);
    SelectField(g, "UNIT1");
    if (!g->EditorMode())
        QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->EditorMode());
    // Selecting everything lets one Backspace empty the editor; the button must go on that change,
    // without the row being posted.
    g->InplaceEditor()->selectAll();
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_NE(g->ExColumn(unit->Index())->ButtonStyle(), cbsEllipsis);
}

// Leaving the item grid for another control of the wizard takes the row being typed.
TEST_F(QuickSetupListLayoutTest, LeavingTheItemGridPostsTheRowBeingTyped)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TNvDBGrid* g = w->grdItem;
    NewRow(g);
    TypeCell(g, QStringLiteral("PK-2"));
    TypeCell(g, QStringLiteral("Paku Beton"));
    TMemTable* t = w->dmQS()->ItemGrid()->DummyItem();
    // Shows that typing two cells has not posted the row, so the change to browse state below is
    // due to leaving the grid.
    ASSERT_EQ(t->State(), TDataSetState::dsInsert);
    // Focus moves without a click, so the wizard stays on its page and the post cannot come from
    // turning the page.
    w->bntPrior->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A second pass handles events that the first one queued.
    QApplication::processEvents();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    TIBSQL q(nullptr);
    q.SetDatabase(w->dmQS()->TransMaster()->DefaultDatabase());
    // Reads through the wizard's own transaction, which sees its uncommitted rows; this proves
    // that the row was posted, not that it was committed.
    q.SetTransaction(w->dmQS()->TransMaster());
    q.SetSQLText(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'PK-2'"));
    q.ExecQuery();
    // With no row found, an empty text is compared, so the test fails on the value and does not
    // read a field that is not there.
    EXPECT_EQ(q.Eof() ? QString() : q.Fields(0).AsString(), QStringLiteral("Paku Beton"));
    q.Close();
}

// A currency the clerk types into the currency grid is made durable as soon as its row is
// posted: another connection reads it while the wizard is still on the page.
TEST_F(QuickSetupListLayoutTest, ACurrencyPostedInTheGridIsCommittedAtOnce)
{
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    Click(w->btnNext);
    Click(w->rbAdvance);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(u'\n').toStdString();
    TypeRow(w->grdCurrency, {"IDR", "1", "", "Indonesia", "Rp"});
    TDataSet* currencies = w->dmQS()->dmCurrency()->DataSet();
    // If the row is still being edited after its last cell, moving up leaves it and so posts it.
    if (currencies->State() != TDataSetState::dsBrowse) {
        QTest::keyClick(w->grdCurrency, Qt::Key_Up);
        QApplication::processEvents();
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Still on the currency page, so the commit checked next cannot have come from Next.
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency);
    // Scalar reads through a separate connection, which sees committed rows only. A count of 1
    // also rules out a currency stored twice.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'IDR'")), QStringLiteral("1"));
}

} // namespace
