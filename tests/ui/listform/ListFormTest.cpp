// The list form base over a real company table: the stale marker after another attachment's
// commit, refresh on request keeping the current row, find boxes and a parameter filter,
// layout files, keys of the grid and the printer keeper of the form.
#include "ui/NvListForm.h"

#include "core/AnchestorDataModule.h"
#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "settings/IniFile.h"
#include "settings/Registry.h"
#include "core/UtilitySettings.h"
#include "ui/NvDBGrid.h"
#include "ui/NvFormProp.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"

#include "../../support/CompanyFixture.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

using testsupport::WaitFor;

namespace listformtest {

// The list shows currencies; its listener follows the event the default-account table posts,
// which another user's setup of a currency touches in the same transaction.
const char* const ListEvent = "DEF_ACCOUNT";

// The list's data module: its own read-committed transaction, the event listener of the
// table and the list query with a bound name filter.
class TListTestDM : public TAnchestorDataModule {
public:
    TListTestDM(QObject* owner, TIBDatabase* db) : TAnchestorDataModule(owner)
    {
        setObjectName(QStringLiteral("dmListTest"));
        Tr = new TIBTransaction(this);
        Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr->SetDefaultDatabase(db);
        Tr->StartTransaction();
        Events = new TIBEvents(this);
        Events->setObjectName(QStringLiteral("IBEvents1"));
        Events->SetDatabase(db);
        Events->SetEvents({QString::fromLatin1(ListEvent)});
        Events->RegisterEvents();
        Query = std::make_unique<TIBQuery>();
        Query->SetDatabase(db);
        Query->SetTransaction(Tr);
        Query->SQL() << QStringLiteral("SELECT CURRENCYID AS ID, CURRENCYSYMBOL AS CODE, CURRENCYNAME AS NAME, "
                                       "EXCHANGERATE AS AMOUNT FROM CURRENCY")
                     << QStringLiteral("WHERE (COALESCE(CAST(:NAMEFILTER AS VARCHAR(60)), '') = '' OR CURRENCYNAME CONTAINING :NAMEFILTER2)")
                     << QStringLiteral("ORDER BY CODE");
        Source = std::make_unique<TDataSource>(Query.get());
    }
    ~TListTestDM() override
    {
        Source.reset();
        Query.reset();
    }
    void Open(const QString& nameFilter)
    {
        Query->Close();
        Query->ParamByName(QStringLiteral("NAMEFILTER")).SetAsString(nameFilter);
        Query->ParamByName(QStringLiteral("NAMEFILTER2")).SetAsString(nameFilter);
        Query->Open();
    }

    TIBTransaction* Tr;
    TIBEvents* Events;
    std::unique_ptr<TIBQuery> Query;
    std::unique_ptr<TDataSource> Source;
};

// A browse list as the program's lists are made on the base.
class TfrmListTest : public TfrmList {
public:
    TfrmListTest(TIBDatabase* db, bool withReport = false)
    {
        setObjectName(QStringLiteral("frmListTest"));
        SetCaption(QStringLiteral("Test List"));
        DM = new TListTestDM(this, db);
        DBGrid->SetDataSource(DM->Source.get());
        DBGrid->SetDataSetOrderIdx(2);
        struct Col { const char* field; int width; };
        for (const Col& c : {Col{"CODE", 80}, Col{"NAME", 160}, Col{"AMOUNT", 90}}) {
            auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
            column->SetFieldName(QLatin1String(c.field));
            column->SetWidth(c.width);
            column->SetOrderSQLAsc(QLatin1String(c.field));
            column->SetOrderSQLDesc(QStringLiteral("%1 DESC").arg(QLatin1String(c.field)));
        }
        edtFilterName = new QLineEdit(FilterBox->widget());
        edtFilterName->setObjectName(QStringLiteral("edtFilterName"));
        FilterBox->widget()->layout()->addWidget(edtFilterName);
        if (withReport) {
            Report = new TNvFormReport(this);
            Report->setObjectName(QStringLiteral("frReport1"));
        }
        DM->Open(QString());
        KeepBookmark();
    }

    void popRefreshClick() override
    {
        TfrmList::popRefreshClick();
        DM->Open(edtFilterName->text());
    }
    void btnEditClick() override
    {
        TfrmList::btnEditClick();
        ++EditCount;
        EditedId = DM->Query->FieldByName(QStringLiteral("ID"))->AsInteger();
    }
    void edtFindCodeKeyPress(QChar& key) override { FindAsYouType(edtFindCode, QStringLiteral("CODE"), key); }
    void edtFindDescKeyPress(QChar& key) override { FindAsYouType(edtFindDesc, QStringLiteral("NAME"), key); }

    bool FieldHasNoFormat(const QString& name) const
    {
        return DM->Query->FieldByName(name)->DisplayFormat().isEmpty();
    }
    int CurrentId() const { return DM->Query->FieldByName(QStringLiteral("ID"))->AsInteger(); }
    int Rows() const { return DM->Query->RecordCount(); }

    TListTestDM* DM;
    QLineEdit* edtFilterName = nullptr;
    TNvFormReport* Report = nullptr;
    int EditCount = 0;
    int EditedId = 0;
};

void SetPreferenceSwitch(const char* name, bool value)
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QLatin1String(name), value);
}

class ListFormTest : public testsupport::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        struct Row { int id; const char* code; const char* name; const char* amount; };
        const Row rows[] = {
            {1, "C-100", "Alpha Trading", "1500.2500"},  {2, "C-200", "Bintang Jaya", "20"},
            {3, "C-300", "O'Brien & Sons", "-7.5"},      {4, "C-400", "Cahaya Abadi", "0"},
            {5, "C-500", "O'Hara Supplies", "123456.7"},
        };
        for (const Row& r : rows)
            ExecCommit(QStringLiteral("INSERT INTO CURRENCY (CURRENCYID, CURRENCYSYMBOL, CURRENCYNAME, EXCHANGERATE) "
                                      "VALUES (%1, '%2', '%3', %4)")
                           .arg(r.id)
                           .arg(QLatin1String(r.code), QString::fromUtf8(r.name).replace(QLatin1Char('\''), QLatin1String("''")),
                                QLatin1String(r.amount)));
        SetPreferenceSwitch("SavePosition", false);
        SetPreferenceSwitch("SaveOrder", false);
    }
    void TearDown() override
    {
        delete Form;
        Form = nullptr;
        CompanyTest::TearDown();
    }

    TfrmListTest* MakeForm(bool show = true, bool withReport = false)
    {
        Form = CreateForm<TfrmListTest>(Db.get(), withReport);
        if (!Form->FormProperty->SaveForm())
            Form->resize(700, 400);
        if (show) {
            Form->show();
            QApplication::setActiveWindow(Form);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Form));
        }
        return Form;
    }

    // Another attachment (another user) adds a currency with its default account and commits.
    void OtherUserInserts(int id, const QString& code, const QString& name)
    {
        auto other = testsupport::OpenCompany(Company.Path());
        TIBTransaction tr;
        tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        tr.SetDefaultDatabase(other.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("INSERT INTO CURRENCY (CURRENCYID, CURRENCYSYMBOL, CURRENCYNAME, EXCHANGERATE) "
                                    "VALUES (:ID, :CODE, :NAME, 1)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("CODE")).SetAsString(code);
        q.ParamByName(QStringLiteral("NAME")).SetAsString(name);
        q.ExecQuery();
        q.SetSQLText(QStringLiteral("INSERT INTO DEFACCNT (NAME, GLACCOUNT) VALUES (:NAME, NULL)"));
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Exchange ") + code);
        q.ExecQuery();
        tr.Commit();
        other->Close();
    }

    TfrmListTest* Form = nullptr;
};

const QString Marker() { return ProjectResourceString::STR_LISTNEEDREFRESH.Text(); }

// ---------------------------------------------------------------- database events

TEST_F(ListFormTest, OtherUsersCommitMarksListStaleAndRefreshKeepsRow)
{
    MakeForm();
    ASSERT_EQ(Form->IBAlertEvents(), Form->DM->Events);
    ASSERT_EQ(Form->DataModuleOwner(), Form->DM);
    ASSERT_TRUE(WaitFor([&] { return !Form->DM->Events->AwaitingFirstAnswer(); }));
    int refreshedRaised = 0;
    Form->OnPopRefreshClick = [&](QObject*) { ++refreshedRaised; };

    // The user stands on O'Brien (C-300), the third row.
    ASSERT_TRUE(Form->DM->Query->Locate(QStringLiteral("ID"), Variant(3)));
    ASSERT_EQ(Form->DM->Query->RecNo(), 3);
    EXPECT_EQ(Form->Timer1->interval(), 10000);

    // A new row that sorts before the current one, committed by another attachment.
    OtherUserInserts(10, QStringLiteral("A-001"), QStringLiteral("Aardvark Ltd"));
    ASSERT_TRUE(WaitFor([&] { return Form->Timer1->isActive(); }, 10000));

    // Nothing reloads by itself.
    EXPECT_EQ(Form->Rows(), 5);
    EXPECT_EQ(Form->CurrentId(), 3);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Test List"));

    // The caption blinks between the marker and the name (the timer sped up for the test).
    Form->Timer1->setInterval(20);
    Form->Timer1->start();
    ASSERT_TRUE(WaitFor([&] { return Form->Caption() == Marker(); }));
    ASSERT_TRUE(WaitFor([&] { return Form->Caption() == QStringLiteral("Test List"); }));
    ASSERT_TRUE(WaitFor([&] { return Form->Caption() == Marker(); }));
    EXPECT_EQ(Form->Rows(), 5);

    // F5 reloads on request, restores the caption and stays on the same record.
    Form->Timer1->stop(); // hold the marker while the key is pressed
    Form->Timer1->setInterval(10000);
    Form->Timer1->start();
    QTest::keyClick(Form->DBGrid, Qt::Key_F5);
    EXPECT_FALSE(Form->Timer1->isActive());
    EXPECT_EQ(Form->Caption(), QStringLiteral("Test List"));
    EXPECT_EQ(refreshedRaised, 1);
    EXPECT_EQ(Form->Rows(), 6);
    EXPECT_EQ(Form->CurrentId(), 3);
    EXPECT_EQ(Form->DM->Query->RecNo(), 4);
}

TEST_F(ListFormTest, AlertRules)
{
    MakeForm();
    int raised = 0;
    Form->OnPopRefreshClick = [&](QObject*) { ++raised; };
    bool cancel = false;

    // An event the listener does not list changes nothing.
    Form->EventAlert(Form->DM->Events, QStringLiteral("SOMETHING_ELSE"), 1, cancel);
    EXPECT_FALSE(Form->Timer1->isActive());

    // Two alerts start the timer once; the second does not take the caption again.
    Form->EventAlert(Form->DM->Events, QStringLiteral("def_account"), 1, cancel);
    EXPECT_TRUE(Form->Timer1->isActive());
    Form->Timer1Timer();
    EXPECT_EQ(Form->Caption(), Marker());
    Form->EventAlert(Form->DM->Events, QString::fromLatin1(ListEvent), 1, cancel);
    EXPECT_EQ(Form->SavedCaption(), QStringLiteral("Test List"));
    Form->Timer1Timer();
    EXPECT_EQ(Form->Caption(), QStringLiteral("Test List"));

    // Refresh while the name shows only stops the blinking.
    Form->btnRefresh->click();
    EXPECT_FALSE(Form->Timer1->isActive());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Tag(Form->DM->Events), 0);

    // The two change events of codes mark their listener.
    Form->DM->Events->SetEvents({QString::fromLatin1(ListEvent), QStringLiteral("ITEMNOCHANGE")});
    Form->EventAlert(Form->DM->Events, QStringLiteral("ITEMNOCHANGE"), 1, cancel);
    EXPECT_EQ(Tag(Form->DM->Events), 1);
}

TEST_F(ListFormTest, BookmarkKeptOnlyWithSeveralRows)
{
    MakeForm();
    ASSERT_TRUE(Form->DM->Query->Locate(QStringLiteral("ID"), Variant(4)));
    // Reopened with a filter leaving one row: the row is held for a later open.
    Form->edtFilterName->setText(QStringLiteral("Bintang"));
    Form->popRefreshClick();
    EXPECT_EQ(Form->Rows(), 1);
    EXPECT_TRUE(Form->Bookmarks()->HasBookmark());
    Form->edtFilterName->clear();
    Form->popRefreshClick();
    EXPECT_FALSE(Form->Bookmarks()->HasBookmark());
    EXPECT_EQ(Form->CurrentId(), 4);

    // A row another user deleted leaves the list at the same position.
    ExecCommit(QStringLiteral("DELETE FROM CURRENCY WHERE CURRENCYID = 4"));
    Form->popRefreshClick();
    EXPECT_EQ(Form->Rows(), 4);
    EXPECT_EQ(Form->DM->Query->RecNo(), 4);
    EXPECT_EQ(Form->CurrentId(), 5);
}

// ---------------------------------------------------------------- find boxes and filter

TEST_F(ListFormTest, FindBoxesLocateAsYouType)
{
    MakeForm();
    Form->edtFindDesc->setFocus();
    QTest::keyClicks(Form->edtFindDesc, QStringLiteral("o'h"));
    EXPECT_EQ(Form->edtFindDesc->text(), QStringLiteral("o'h"));
    EXPECT_EQ(Form->CurrentId(), 5);
    // The list is sorted on the searched column.
    EXPECT_EQ(Form->DBGrid->SortedColumn(), 1);
    EXPECT_NE(Form->DM->Query->SQL().join(QLatin1Char('\n')).indexOf(QStringLiteral("ORDER BY NAME")), -1);

    // A key that matches no row is refused.
    QTest::keyClick(Form->edtFindDesc, Qt::Key_Z);
    EXPECT_EQ(Form->edtFindDesc->text(), QStringLiteral("o'h"));
    EXPECT_EQ(Form->CurrentId(), 5);

    // Backspace is left alone; the typed character replaces a selection.
    QTest::keyClick(Form->edtFindDesc, Qt::Key_Backspace);
    EXPECT_EQ(Form->edtFindDesc->text(), QStringLiteral("o'"));
    Form->edtFindDesc->setText(QStringLiteral("bx"));
    Form->edtFindDesc->setSelection(1, 1);
    QTest::keyClicks(Form->edtFindDesc, QStringLiteral("i"));
    EXPECT_EQ(Form->edtFindDesc->text(), QStringLiteral("bi"));
    EXPECT_EQ(Form->CurrentId(), 2);
    Form->edtFindDesc->setText(QStringLiteral("O'"));
    Form->edtFindDesc->setSelection(1, 1);
    QTest::keyClicks(Form->edtFindDesc, QStringLiteral("'B"));
    EXPECT_EQ(Form->CurrentId(), 3);

    // The code box searches the code column.
    Form->edtFindCode->setFocus();
    QTest::keyClicks(Form->edtFindCode, QStringLiteral("c-4"));
    EXPECT_EQ(Form->CurrentId(), 4);
    EXPECT_EQ(Form->DBGrid->SortedColumn(), 0);
}

// Enter and Tab in a find box move on, as in the other boxes of the window: through the filter
// controls the list adds (the filter panel stands before the grid), never stopping on the box
// that holds them or on a tool button, and never taken as a character to find.
TEST_F(ListFormTest, EnterAndTabFromAFindBoxGoOnThroughTheFilterControlsToTheGrid)
{
    MakeForm();
    const auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("none");
    };
    struct Case {
        const char* name;
        QWidget* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    } const cases[] = {
        {"Enter in the name box", Form->edtFindDesc, Qt::Key_Return, Qt::NoModifier, Form->edtFilterName},
        {"Tab in the name box", Form->edtFindDesc, Qt::Key_Tab, Qt::NoModifier, Form->edtFilterName},
        {"Tab in the code box", Form->edtFindCode, Qt::Key_Tab, Qt::NoModifier, Form->edtFindDesc},
        {"Shift+Tab in the name box", Form->edtFindDesc, Qt::Key_Backtab, Qt::ShiftModifier, Form->edtFindCode},
        {"Tab in the filter box", Form->edtFilterName, Qt::Key_Tab, Qt::NoModifier, Form->DBGrid},
        {"Shift+Tab in the filter box", Form->edtFilterName, Qt::Key_Backtab, Qt::ShiftModifier, Form->edtFindDesc},
        // From the grid Tab goes round to the find boxes: the tool buttons are no stops.
        {"Tab in the grid", Form->DBGrid, Qt::Key_Tab, Qt::NoModifier, Form->edtFindCode},
        {"Shift+Tab in the code box", Form->edtFindCode, Qt::Key_Backtab, Qt::ShiftModifier, Form->DBGrid},
    };
    Form->edtFindDesc->setText(QStringLiteral("bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus();
        ASSERT_TRUE(WaitFor([&] { return c.from->hasFocus(); }));
        QTest::keyClick(c.from, c.key, c.modifiers);
        EXPECT_TRUE(WaitFor([&] { return c.to->hasFocus(); })) << focused();
        EXPECT_EQ(Form->edtFindDesc->text(), QStringLiteral("bin"));
        EXPECT_EQ(Form->EditCount, 0);
    }
    Form->edtFilterName->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Form->edtFilterName->hasFocus(); }));
    QTest::keyClicks(Form->edtFilterName, QStringLiteral("Bin"));
    EXPECT_EQ(Form->edtFilterName->text(), QStringLiteral("Bin"));
}

TEST_F(ListFormTest, InsertKeyIntoText)
{
    struct Case { const char* text; int selStart; int selLength; char key; const char* expected; };
    const Case cases[] = {
        {"", -1, 0, 'a', "a"},
        {"abc", -1, 0, 'd', "abcd"},
        {"abcdef", 1, 2, 'X', "aXdef"},
        {"abc", 0, 3, 'q', "q"},
        {"o'b", 1, 1, '\'', "o'b"},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        edit.setText(QLatin1String(c.text));
        if (c.selStart >= 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(0); // the caret does not matter without a selection
        EXPECT_EQ(TfrmList::InsertKeyIntoText(&edit, QLatin1Char(c.key)), QLatin1String(c.expected)) << c.text;
    }
}

TEST_F(ListFormTest, FilterWithQuotesNarrowsRows)
{
    MakeForm();
    struct Case { const char* filter; int rows; };
    const Case cases[] = {
        {"O'", 2}, {"O'Brien", 1}, {"'; DELETE FROM CURRENCY; --", 0}, {"Jaya", 1}, {"", 5},
    };
    for (const Case& c : cases) {
        Form->edtFilterName->setText(QLatin1String(c.filter));
        Form->btnRefresh->click();
        EXPECT_EQ(Form->Rows(), c.rows) << c.filter;
    }
    ExecCommit(QStringLiteral("UPDATE CURRENCY SET EXCHANGERATE = EXCHANGERATE")); // the table is intact
}

TEST_F(ListFormTest, FilterPanelAndFindPanelLayout)
{
    MakeForm(false);
    Form->edtFindCode->hide();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    // The filter button shows: the panel opens and the button and menu item are disabled.
    EXPECT_TRUE(Form->FilterPanel->isVisible());
    EXPECT_FALSE(Form->btnFilter->isEnabled());
    EXPECT_EQ(Form->edtFindDesc->pos(), QPoint(12, 17));
    EXPECT_EQ(Form->pnlFind->height(), 63 - Form->edtFindCode->height());
    EXPECT_TRUE(Form->lblFind->isVisibleTo(Form));

    Form->btnFilterClose->click();
    EXPECT_FALSE(Form->FilterPanel->isVisible());
    EXPECT_TRUE(Form->btnFilter->isEnabled());
    Form->PopupMenuPopup();
    EXPECT_TRUE(Form->popFilter->isEnabled());
    Form->btnFilter->click();
    EXPECT_TRUE(Form->FilterPanel->isVisible());
    Form->PopupMenuPopup();
    EXPECT_FALSE(Form->popFilter->isEnabled());

    // Both boxes hidden: no find panel at all.
    Form->edtFindDesc->hide();
    Form->hide();
    Form->show();
    EXPECT_EQ(Form->pnlFind->height(), 0);
    EXPECT_FALSE(Form->lblFind->isVisibleTo(Form));
}

// ---------------------------------------------------------------- keys of the grid

TEST_F(ListFormTest, EnterOpensRecordAndCtrlDeleteDoesNothing)
{
    MakeForm();
    Form->DBGrid->setFocus();
    ASSERT_TRUE(Form->DM->Query->Locate(QStringLiteral("ID"), Variant(2)));
    QTest::keyClick(Form->DBGrid, Qt::Key_Return);
    EXPECT_EQ(Form->EditCount, 1);
    EXPECT_EQ(Form->EditedId, 2);
    QTest::keyClick(Form->DBGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Form->Rows(), 5);
    EXPECT_EQ(Form->DM->Query->State(), TDataSetState::dsBrowse);
    // Not maximized: the next title click is not skipped.
    EXPECT_FALSE(Form->DBGrid->SkipTitleClick());
}

TEST_F(ListFormTest, AmountColumnsAndRowColour)
{
    MakeForm();
    TField* amount = Form->DM->Query->FieldByName(QStringLiteral("AMOUNT"));
    EXPECT_EQ(amount->DisplayFormat(), QStringLiteral("#,##0.####;(#,##0.####)"));
    EXPECT_TRUE(Form->FieldHasNoFormat(QStringLiteral("CODE")));
    EXPECT_EQ(Form->DBGrid->RowColors().EvenRow, Form->SchemeForm());

    // The colour item picks the even-row colour, starting from the present one.
    TColor offered = 0;
    Form->ColorDialog1 = [&](TColor& color) { offered = color; color = 0x00336699; return true; };
    Form->popColor->trigger();
    EXPECT_EQ(offered, Form->SchemeForm());
    EXPECT_EQ(Form->DBGrid->RowColors().EvenRow, 0x00336699u);
    Form->ColorDialog1 = [](TColor&) { return false; };
    Form->popColor->trigger();
    EXPECT_EQ(Form->DBGrid->RowColors().EvenRow, 0x00336699u);
}

// ---------------------------------------------------------------- layout files

TEST_F(ListFormTest, LayoutFileRoundTrip)
{
    SetPreferenceSwitch("SavePosition", true);
    SetPreferenceSwitch("SaveOrder", true);
    MakeForm();
    EXPECT_TRUE(Form->FormProperty->SaveForm());
    EXPECT_TRUE(Form->FormProperty->SaveGridColumns());
    EXPECT_TRUE(Form->FormProperty->SaveGridOrder());
    Form->setGeometry(40, 30, 640, 380);
    const QRect placed = Form->geometry();
    const QPoint placedPos = Form->pos(); // the frame's corner
    Form->DBGrid->Columns().Items(1)->SetWidth(222);
    Form->DBGrid->RowColors().EvenRow = 0x00123456;
    const QString gridFile = Form->GridLayoutFile();
    EXPECT_TRUE(Form->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form = nullptr;

    ASSERT_TRUE(QFileInfo::exists(gridFile));
    TIniFile ini(FormLayoutFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("frmListTest"), QStringLiteral("RowColor"), QString()),
              ColorToString(0x00123456));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("frmListTest"), QStringLiteral("Width"), 0), placed.width());

    MakeForm(false);
    EXPECT_EQ(Form->DBGrid->Columns().Items(1)->Width(), 222);
    EXPECT_EQ(Form->width(), placed.width());
    EXPECT_EQ(Form->height(), placed.height());
    EXPECT_EQ(Form->pos(), placedPos);
    // The saved widths rule: the columns are not fitted.
    Form->show();
    EXPECT_EQ(Form->DBGrid->Columns().Items(1)->Width(), 222);
}

TEST_F(ListFormTest, AListFreedWithoutClosingSavesItsLayoutToo)
{
    SetPreferenceSwitch("SavePosition", true);
    MakeForm();
    Form->DBGrid->Columns().Items(1)->SetWidth(233);
    Form->DBGrid->RowColors().EvenRow = 0x00654321;
    const QString gridFile = Form->GridLayoutFile();
    QFile::remove(gridFile);
    delete Form;
    Form = nullptr;

    ASSERT_TRUE(QFileInfo::exists(gridFile));
    TIniFile ini(FormLayoutFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("frmListTest"), QStringLiteral("RowColor"), QString()),
              ColorToString(0x00654321));
    MakeForm(false);
    EXPECT_EQ(Form->DBGrid->Columns().Items(1)->Width(), 233);
}

TEST_F(ListFormTest, ColumnsFittedWithoutSavedLayout)
{
    MakeForm(false);
    Form->DBGrid->resize(530, 200);
    Form->DBGrid->setFixedWidth(530);
    Form->AdjustGridColumns();
    // Design widths 80, 160, 90 (330) spread over 500.
    EXPECT_EQ(Form->DBGrid->Columns().Items(0)->Width(), 121);
    EXPECT_EQ(Form->DBGrid->Columns().Items(1)->Width(), 242);
    EXPECT_EQ(Form->DBGrid->Columns().Items(2)->Width(), 136);
    EXPECT_EQ(Form->DBGrid->DesignID(), -1);
}

// ---------------------------------------------------------------- printer keeper

TEST_F(ListFormTest, FormPrinterAttachedToReports)
{
    MakeForm(false, true);
    ASSERT_NE(Form->FormPrinter(), nullptr);
    EXPECT_TRUE(bool(Form->Report->OnPrinterSettings));
    EXPECT_TRUE(bool(Form->Report->OnPrintError));
}

// A dataset freed before its bookmark keeper: the keeper lets go of it and never writes its
// handlers back into the freed memory (nor reads it when asked to keep or go to a row).
TEST(BookMarkListTest, ADatasetFreedFirstIsLeftAlone)
{
    alignas(TMemTable) unsigned char storage[sizeof(TMemTable)];
    auto* table = new (storage) TMemTable;
    table->AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    table->Open();
    table->AfterOpen = [](TDataSet*) {};
    {
        TBookMarkList marks;
        marks.SetDataSet(table);
        ASSERT_EQ(marks.DataSet(), table);
        table->~TMemTable();
        std::memset(storage, 0, sizeof storage);
        ASSERT_EQ(marks.DataSet(), nullptr);
        marks.KeepCurrent();
        marks.GotoKept();
        EXPECT_FALSE(marks.HasBookmark());
    }
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char b) { return b == 0; }));
}

} // namespace listformtest

namespace listformtest {

// Every shown tool button of a list carries a picture of the program's icon theme.
TEST_F(ListFormTest, ToolButtonsShowThemePictures)
{
    MakeForm();
    ASSERT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    const struct {
        const char* button;
        const char* icon;
    } buttons[] = {{"btnNew", "document-new"},   {"btnEdit", "document-edit"},  {"btnDelete", "edit-delete"},
                   {"btnFilter", "view-filter"}, {"btnRefresh", "view-refresh"}, {"btnPrint", "document-print"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        auto* button = Form->findChild<QToolButton*>(QString::fromLatin1(b.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QIcon::hasThemeIcon(QString::fromLatin1(b.icon)));
        EXPECT_EQ(button->icon().name(), QString::fromLatin1(b.icon));
        EXPECT_FALSE(button->icon().pixmap(22, 22).isNull());
    }
    for (QToolButton* button : Form->ToolBar->findChildren<QToolButton*>())
        if (button->isVisibleTo(Form) && button->toolButtonStyle() != Qt::ToolButtonTextOnly && !button->text().isEmpty())
            EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
}

} // namespace listformtest
