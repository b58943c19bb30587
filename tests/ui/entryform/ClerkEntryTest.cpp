// A clerk at a shown entry form: a printed-form template (TEMPLATE) with its rows (TEMPLDET) as
// header and lines of a document in a company copy. Keys go to whatever has the focus, as they
// would from a keyboard: into the grid, from cell to cell with Tab and Enter, over old values,
// Esc once and twice, Ctrl+S with the cell editor still open, a message box or a lookup window
// in between, a wheel turn on a new line. Afterwards the test reads what the database holds.
#include "support/CompanyFixture.h"
#include "support/OtherWindow.h"
#include "support/ScriptedDialogs.h"

#include "core/AnchestorDataModule.h"
#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGridInplaceEdit.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <functional>
#include <vector>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtGui/QClipboard>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace testsupport;

namespace clerkentrytest {

// A document module over a template and its rows of section 1.
class TdmTemplateDoc : public TAnchestorActivityDataModule {
public:
    explicit TdmTemplateDoc(const TDMPrerequisite& p) : TAnchestorActivityDataModule(p) {}

    // Holds the single template row whose key is ID(). It has select, modify and refresh
    // statements but none to insert or delete, so a test can rename the template through it and
    // nothing more.
    TIBDataSet Header;
    // Rows arrive in SEQ order, so record number 1 is the Bolt line and 2 the Nut line that
    // ResetLines stores. The tests rely on that match when they call GoTo or check RecNo.
    TIBDataSet Lines;
    // False: the module posts only its header, as some documents do.
    bool PostsLines = true;

    TDataSet* GetMasterDataSet() override { return &Header; }
    TDataSet* GetDetailDataSet() override { return &Lines; }

    // The order matters: SetupTransaction comes before the loop that hands ActiveTransaction() to
    // both data sets, and OpenDocument comes last because opening needs the connection, the
    // statements and the parameter. OnNewRecord is set before opening too, so it is in place for
    // the first line a key press can append.
    void SetupDataSets() override
    {
        SetupTransaction();
        for (TIBDataSet* ds : {&Header, &Lines}) {
            ds->SetDatabase(Database());
            ds->SetTransaction(ActiveTransaction());
        }
        Header.SetSelectSQL(QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATEID = :TEMPLATEID"));
        // The OLD_ prefix makes the data set fill the parameter with the value the field had
        // before the edit, so the row is found by its stored key.
        Header.SetModifySQL(QStringLiteral("update TEMPLATE set NAME = :NAME where TEMPLATEID = :OLD_TEMPLATEID"));
        Header.SetRefreshSQL(QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATEID = :TEMPLATEID"));
        Lines.SetSelectSQL(QStringLiteral("select TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, ORDERNUMBER from TEMPLDET "
                                          "where TEMPLATEID = :TEMPLATEID and SECTION = 1 order by SEQ"));
        Lines.SetInsertSQL(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, ORDERNUMBER) "
                                          "values (:TEMPLATEID, :SECTION, :SEQ, :DEFAULTCAPTION, :ORDERNUMBER)"));
        // Only the caption and the order number are written. The three key columns appear in the
        // where clause alone, so editing a line cannot move it to another template, section or
        // place.
        Lines.SetModifySQL(QStringLiteral("update TEMPLDET set DEFAULTCAPTION = :DEFAULTCAPTION, ORDERNUMBER = :ORDERNUMBER "
                                          "where TEMPLATEID = :OLD_TEMPLATEID and SECTION = :OLD_SECTION and SEQ = :OLD_SEQ"));
        Lines.SetDeleteSQL(QStringLiteral("delete from TEMPLDET where TEMPLATEID = :OLD_TEMPLATEID and SECTION = :OLD_SECTION "
                                          "and SEQ = :OLD_SEQ"));
        // Reads back one row by its current key, without the OLD_ prefix, so that it also finds a
        // line that was just inserted and has no earlier key values.
        Lines.SetRefreshSQL(QStringLiteral("select TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, ORDERNUMBER from TEMPLDET "
                                           "where TEMPLATEID = :TEMPLATEID and SECTION = :SECTION and SEQ = :SEQ"));
        // Fills the three key fields, for which the grid has no columns; without them an inserted
        // line would not belong to this template or section. The counter goes up for each new
        // line, even one that is cancelled later, so SEQ may have gaps but does not repeat within
        // the open document. After ResetLines the highest SEQ is 2, so the first new line gets 3
        // and sorts below Nut.
        Lines.OnNewRecord = [this](TDataSet* ds) {
            ds->FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(ID());
            ds->FieldByName(QStringLiteral("SECTION"))->SetAsInteger(1);
            ds->FieldByName(QStringLiteral("SEQ"))->SetAsInteger(++FLastSeq);
        };
        OpenDocument(ID());
    }

    // Also serves as the reload after SaveAndNew. The ID is set first because OnNewRecord reads it
    // for the lines added later. Both sets are closed before the parameter changes, since the
    // select runs with the new value only when it is opened again.
    void OpenDocument(int id) override
    {
        SetID(id);
        for (TIBDataSet* ds : {&Header, &Lines}) {
            ds->Close();
            ds->ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
            ds->Open();
        }
        // The maximum is taken over all sections of the template, not just section 1, so a new
        // line's number lies above any already stored. When SelectKey yields no value the count
        // starts at 0 and the first new line gets 1.
        FLastSeq = SelectKey(QStringLiteral("select max(SEQ) from TEMPLDET where TEMPLATEID = %1").arg(id)).value_or(0);
        SetRelationID(QString::number(id));
    }

    bool PostDocument() override
    {
        // Counts calls, whether or not the lines are posted. HeldShortcutsActOncePerPress reads it
        // to see that a held Ctrl+N saved a single time.
        ++Posts;
        // CheckBrowseMode posts a changed record and cancels an unchanged one. With PostsLines
        // false an edited line stays in dsEdit although the method still returns true, which is
        // the situation AYesThatSavesNothingSaysSoAndKeepsTheForm needs.
        if (PostsLines)
            Lines.CheckBrowseMode();
        Header.CheckBrowseMode();
        return true;
    }
    void SaveData(bool commit) override { StandardSaveData(commit); }
    // Saves and opens the document again (there is no new template to open here).
    void SaveAndNew(bool) override
    {
        // The commit comes before the document is opened again, so the rows and FLastSeq are read
        // from what was just saved. The ID stays the same.
        StandardSaveData(true);
        OpenDocument(ID());
    }

    int Posts = 0;

private:
    int FLastSeq = 0;
};

class TfrmTemplateDoc : public TfrmActivity {
public:
    // The data module is not made here but in FormCreate, so the arguments are only stored. A null
    // outside means that the caller lends no transaction; only one test passes its own.
    TfrmTemplateDoc(TIBDatabase* db, TIBTransaction* outside, int id) : FDb(db), FOutside(outside), FId(id)
    {
        setObjectName(QStringLiteral("frmTemplateDoc"));
        // The two edits go into the layout in the order in which Enter and Tab are expected to
        // visit them: edtName, then edtGroup, then the grid.
        // HeaderFieldsComeBeforeTheButtonsAndEnterGoesOnToTheGrid depends on this order.
        edtName = new TDBEdit(pnlTop);
        edtName->setObjectName(QStringLiteral("edtName"));
        pnlTop->layout()->addWidget(edtName);
        edtGroup = new QLineEdit(pnlTop);
        edtGroup->setObjectName(QStringLiteral("edtGroup"));
        pnlTop->layout()->addWidget(edtGroup);
        // The order of the names fixes the column indexes: DEFAULTCAPTION is 0 and ORDERNUMBER is
        // 1. Tests use these numbers with SelectedIndex and model()->index, and treat ORDERNUMBER
        // as the last column, from which Enter goes on to the next line.
        for (const char* name : {"DEFAULTCAPTION", "ORDERNUMBER"})
            DBGrid1->Columns().Add()->SetFieldName(QString::fromLatin1(name));
    }
    ~TfrmTemplateDoc() override
    {
        // Members of this class are destroyed before the base class and its child controls. The
        // controls therefore let go of HeaderSource and LinesSource here, while both still exist;
        // otherwise they would be left pointing at destroyed sources.
        edtName->SetDataSource(nullptr);
        DBGrid1->SetDataSource(nullptr);
    }

    // Null until FormCreate has run. The form is passed to the module as its owner, and this class
    // does not delete it.
    TdmTemplateDoc* Module = nullptr;
    TDBEdit* edtName = nullptr;
    QLineEdit* edtGroup = nullptr;
    TDataSource HeaderSource;
    TDataSource LinesSource;
    int SaveCloseClicks = 0;
    int SaveNewClicks = 0;
    // A key the grid's key-down handler fails on.
    int FailingKey = 0;

    // The data sources are bound first, then SetupDataSets opens the sets. The tag must come after
    // that, because FieldByName finds DEFAULTCAPTION only once Lines is open and has its fields.
    void FormCreate(QObject* sender) override
    {
        TfrmActivity::FormCreate(sender);
        TDMPrerequisite p;
        p.Owner = this;
        p.Database = FDb;
        p.Transaction = FOutside;
        p.UserID = 1;
        p.ID = FId;
        Module = new TdmTemplateDoc(p);
        BindDataSources();
        Module->SetupDataSets();
        // The caption column looks items up (a search kind), as the item column of an invoice does.
        Module->Lines.FieldByName(QStringLiteral("DEFAULTCAPTION"))->SetTag(1);
    }
    TAnchestorActivityDataModule* GetDataModule() override { return Module; }
    void BindDataSources() override
    {
        HeaderSource.SetDataSet(&Module->Header);
        edtName->SetDataSource(&HeaderSource);
        edtName->SetDataField(QStringLiteral("NAME"));
        LinesSource.SetDataSet(&Module->Lines);
        DBGrid1->SetDataSource(&LinesSource);
    }
    // If SaveData throws, Close is not reached and the form stays with what was typed. The counter
    // goes up first, so it counts attempts, including those that fail.
    void DoSaveClose() override
    {
        ++SaveCloseClicks;
        Module->SaveData(true);
        Close();
    }
    // The form stays open here, unlike after DoSaveClose, so a test can go on typing into the
    // reloaded document.
    void DoSaveNew() override
    {
        ++SaveNewClicks;
        Module->SaveAndNew(true);
    }
    int EditButtonClicks = 0;
    void DBGrid1EditButtonClick(QObject* sender) override
    {
        ++EditButtonClicks;
        TfrmActivity::DBGrid1EditButtonClick(sender);
    }
    // The exception is thrown before the base class sees the key, so the grid does nothing with
    // it. A FailingKey of 0 lets each key through.
    void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override
    {
        if (FailingKey != 0 && key == FailingKey)
            throw Exception(QStringLiteral("The key failed"));
        TfrmActivity::DBGrid1KeyDown(sender, key, shift);
    }

private:
    // Kept from the constructor because FormCreate needs them later to build the module. The form
    // deletes neither the database nor the transaction.
    TIBDatabase* FDb;
    TIBTransaction* FOutside;
    int FId;
};

// Each test starts from template 1 with two committed lines. The usual course is Open, then GoTo,
// Type and Key, then FormGone to see whether the form closed, and last StoredLines, which reads
// the result through a transaction of the fixture and not through the form's data sets.
class ClerkEntryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME) values (1, 'Invoice')"));
        ResetLines();
        CollectErrors();
    }
    void TearDown() override
    {
        // A form that has already closed leaves the QPointer null, and deleting null does nothing.
        // Pending deferred deletes are delivered next, and the error handler is removed because it
        // captures this fixture. The base class comes last, so the form is gone before the base
        // takes down what it set up.
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        CompanyTest::TearDown();
    }

    // Errors reach Errors; with a message box, they are also shown in one as the program does,
    // and the box takes the focus.
    void CollectErrors(bool inMessageBox = false)
    {
        // Each call replaces the handler set before, so a test can switch to message boxes and
        // back. The text is added to Errors before the box opens. The box waits for an answer, so
        // a test that asks for boxes must queue one in ScriptedDialogs beforehand.
        SetApplicationExceptionHandler([this, inMessageBox](const std::exception& e) {
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
            if (inMessageBox)
                MessageDlg(Errors.last(), TMsgDlgType::mtError, mbOK);
        });
    }
    // The template's two lines, Bolt 5 and Nut 7, and nothing else.
    void ResetLines()
    {
        // Tests that loop over several cases call this again before each one, since the case
        // before has committed its own lines. ExecCommit commits, so the form that is opened next
        // can read the rows.
        ExecCommit(QStringLiteral("delete from TEMPLDET where TEMPLATEID = 1"));
        ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, ORDERNUMBER) "
                                  "values (1, 1, 1, 'Bolt', 5)"));
        ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, ORDERNUMBER) "
                                  "values (1, 1, 2, 'Nut', 7)"));
    }
    // Shows the form, makes it the active window and puts the focus into the grid.
    TfrmTemplateDoc* Open(TIBTransaction* outside = nullptr)
    {
        Form = CreateForm<TfrmTemplateDoc>(Db.get(), outside, 1);
        Form->resize(800, 500);
        Form->show();
        // QApplication::focusWidget returns null while no window of the program is active, and Key
        // and Type would then stop at their first check. That is why the form is activated and
        // waited for before the grid gets the focus.
        QApplication::setActiveWindow(Form);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        Form->DBGrid1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Form->DBGrid1->isVisible());
        return Form.data();
    }
    // What has the keyboard focus now.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // Keys as typed: each goes to the control that has the focus at that moment.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The target is looked up for each key, since the key before may have opened an editor or
        // moved the focus. A failed ASSERT here leaves only this helper; the calling test records
        // the failure and goes on.
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    void Type(const QString& text)
    {
        for (QChar c : text) {
            // The focus is read again for each character: the first one goes to the grid and opens
            // the cell editor, and the rest must go to that editor. The character is sent as
            // Latin-1, and one outside that range would turn into 0, so the texts typed here are
            // plain letters and digits.
            QWidget* target = Focus();
            ASSERT_TRUE(target);
            ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
            QTest::keyClick(target, c.toLatin1());
        }
    }
    TInplaceEdit* Editor() const { return Form->DBGrid1->InplaceEditor(); }
    // Reads the field of the current record, not the text in an open editor. The two differ until
    // the cell is left or saved; use Editor()->text() for what is still being typed.
    QString Cell(const char* field) const { return Form->Module->Lines.FieldByName(QString::fromLatin1(field))->AsString(); }
    void GoTo(int recNo, const char* field)
    {
        // Record numbers start at 1. Moving to another record posts a changed line first, so a
        // GoTo in the middle of a test also finishes the line typed before it. The column is
        // chosen after the move.
        Form->Module->Lines.SetRecNo(recNo);
        SelectGridColumnByField(Form->DBGrid1, QString::fromLatin1(field));
    }
    // The committed rows of section 1, as "caption:order" in sequence order.
    QStringList StoredLines()
    {
        // A fresh transaction sees whatever has been committed up to now, while an older snapshot
        // might not. Changes that the form has posted but not committed stay out of the result.
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select DEFAULTCAPTION, ORDERNUMBER from TEMPLDET where TEMPLATEID = 1 and SECTION = 1 "
                                    "order by SEQ"));
        q.ExecQuery();
        QStringList rows;
        while (!q.Eof()) {
            // An order number that is null reads as empty text, so a line with only a caption
            // comes back as "Spring:".
            rows << q.Fields(0).AsString() + QLatin1Char(':') + q.Fields(1).AsString();
            q.Next();
        }
        return rows;
    }
    bool FormGone()
    {
        // A closing form is deleted by a posted event, which is delivered here, so this call does
        // more than ask. Once it has returned true, the plain pointer that a test got from Open
        // points to a deleted form and must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Form.isNull();
    }
    void Wheel(int delta)
    {
        QWidget* viewport = Form->DBGrid1->viewport();
        ASSERT_TRUE(viewport->isVisible());
        const QPoint at = viewport->rect().center();
        // Qt counts 120 units for one notch of the wheel; a negative value turns it towards the
        // user, which moves down. The event goes to the viewport because that is where a scroll
        // area receives its wheel events.
        QWheelEvent e(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    }

    // A lookup window takes the focus, is typed into and goes away again.
    static void ShowLookupWindow()
    {
        WithOtherWindowInFront([](QLineEdit* search) {
            ASSERT_TRUE(search->isVisible());
            QTest::keyClicks(search, QStringLiteral("bo"));
        });
    }

    // Becomes null by itself when the form is destroyed, which FormGone and TearDown rely on.
    QPointer<TfrmTemplateDoc> Form;
    QStringList Errors;
};

TEST_F(ClerkEntryTest, TheDetailPageAndItsGridShowWithoutATab)
{
    TfrmTemplateDoc* f = Open();
    EXPECT_TRUE(f->TabSheet1->isVisible());
    EXPECT_TRUE(f->DBGrid1->isVisible());
    EXPECT_FALSE(f->PageControl1->tabBar()->isVisible());
    // A grid can count as visible and still be squeezed to nothing by its layout, so the height is
    // checked too.
    EXPECT_GT(f->DBGrid1->height(), 0);
}

// Ctrl+Enter in a cell with a lookup button opens the lookup and stays in the cell; it is not
// Enter, which goes on to the next cell.
TEST_F(ClerkEntryTest, CtrlEnterInACellWithALookupButtonOpensTheLookupAndStaysInTheCell)
{
    TfrmTemplateDoc* f = Open();
    auto* caption = dynamic_cast<TnvExColumn*>(SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION")));
    ASSERT_TRUE(caption);
    caption->SetButtonStyle(cbsEllipsis);
    // The Enter key of the number pad carries KeypadModifier in addition to Ctrl, so a comparison
    // with Ctrl alone would miss it. Both keys must open the lookup.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
        f->EditButtonClicks = 0;
        // Throws away the "B" typed in the round before, so each round starts with an unchanged
        // line. In the first round there is nothing to cancel.
        f->Module->Lines.Cancel();
        GoTo(1, "DEFAULTCAPTION");
        f->DBGrid1->setFocus(Qt::MouseFocusReason);
        Type(QStringLiteral("B"));
        ASSERT_TRUE(f->DBGrid1->EditorMode());
        Key(modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, modifiers);
        EXPECT_EQ(f->EditButtonClicks, 1);
        // Index 0 is still the caption column. Had the key counted as plain Enter, the grid would
        // now stand at 1.
        EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
        EXPECT_EQ(f->Module->Lines.RecNo(), 1);
        EXPECT_TRUE(f->DBGrid1->EditorMode());
    }
    f->Module->Lines.Cancel();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A cell's open pick list takes the keys before the window's own rules: the arrows move in the
// list, Enter takes the entry into the cell and then goes on to the next cell as Enter does,
// Esc closes the list and leaves the cell as it was.
TEST_F(ClerkEntryTest, AnOpenPickListTakesTheKeysAndEnterTakesItsEntryThenMovesOn)
{
    TfrmTemplateDoc* f = Open();
    auto* caption = dynamic_cast<TnvExColumn*>(SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION")));
    ASSERT_TRUE(caption);
    caption->PickList() = QStringList{QStringLiteral("Bolt"), QStringLiteral("Nut"), QStringLiteral("Screw")};
    struct Case {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        const char* caption;
        int column;  // where the grid stands afterwards
    } const cases[] = {
        {"Down, Enter", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}, "Nut", 1},
        {"a letter searched, Enter", {{Qt::Key_S, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}, "Screw", 1},
        {"Down, Up, keypad Enter", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}, "Bolt", 1},
        {"Down, Esc", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}}, "Bolt", 0},
    };
    // The cell holds Bolt at the start of each case, so the list begins at its first entry. Down
    // goes to Nut, S jumps to Screw, and Down followed by Up returns to Bolt. Enter then moves on
    // to column 1, while Esc leaves the grid in column 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->Module->Lines.Cancel();
        GoTo(1, "DEFAULTCAPTION");
        Key(Qt::Key_F2);
        auto* editor = dynamic_cast<TNvDBGridInplaceEdit*>(Editor());
        ASSERT_TRUE(editor);
        // Alt+Down opens the list. A plain Down is a grid key as long as the list is closed, and
        // would leave the line.
        Key(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(editor->ListVisible());
        for (const auto& [key, modifiers] : c.keys)
            Key(key, modifiers);
        EXPECT_FALSE(editor->ListVisible());
        EXPECT_EQ(Cell("DEFAULTCAPTION"), QString::fromLatin1(c.caption));
        EXPECT_EQ(f->DBGrid1->SelectedIndex(), c.column);
        EXPECT_EQ(f->Module->Lines.RecNo(), 1);
    }
    // The entry taken is what Ctrl+S saves.
    f->Module->Lines.Cancel();
    GoTo(1, "DEFAULTCAPTION");
    Key(Qt::Key_F2);
    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // Both lines read Nut: the first took it from the list and kept its order number 5, the second
    // had it from ResetLines.
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Nut:5"), QStringLiteral("Nut:7")}));
}

TEST_F(ClerkEntryTest, TypedCellsReachTheDatabaseWhenCtrlSSavesWithTheEditorOpen)
{
    TfrmTemplateDoc* f = Open();
    GoTo(1, "DEFAULTCAPTION");
    // The first character opens the editor and is its first character.
    Type(QStringLiteral("Widget"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    EXPECT_EQ(Editor()->text(), QStringLiteral("Widget"));
    // Tab moves to the next cell with its text selected: typing replaces the old value.
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("ORDERNUMBER"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("5"));
    Type(QStringLiteral("3"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("3"));
    // Ctrl+S while the cell is still being typed: its text is saved too.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // Read before FormGone, because that call deletes the form f points to.
    EXPECT_EQ(f->SaveCloseClicks, 1);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Widget:3"), QStringLiteral("Nut:7")}));
}

TEST_F(ClerkEntryTest, EnterMovesFromCellToCellAndOnToANewLineThatIsSaved)
{
    TfrmTemplateDoc* f = Open();
    // The last column of the last line, so Enter has no existing cell to go to and must append a
    // line.
    GoTo(2, "ORDERNUMBER");
    Type(QStringLiteral("9"));
    // Enter in the last column: the first column of the next line, here a new one.
    Key(Qt::Key_Return);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("DEFAULTCAPTION"));
    Type(QStringLiteral("Washer"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("12"));
    // Saved by the button while the editor is open.
    ASSERT_TRUE(f->btnSaveClose->isVisible());
    QTest::mouseClick(f->btnSaveClose, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    // The 9 replaced the 7 when Enter left the line. Washer got SEQ 3 from OnNewRecord and
    // therefore comes third.
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Nut:9"), QStringLiteral("Washer:12")}));
}

TEST_F(ClerkEntryTest, EscRevertsTheCellThenCancelsTheLine)
{
    TfrmTemplateDoc* f = Open();
    GoTo(1, "DEFAULTCAPTION");
    Type(QStringLiteral("Rivet"));
    // Tab hands Rivet over to the field, so the caption is no longer text in an editor when Esc is
    // pressed in the next cell.
    Key(Qt::Key_Tab);
    Type(QStringLiteral("8"));
    // The first Esc gives the cell back its value; what was typed in the other cell stays.
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsEdit);
    EXPECT_EQ(Cell("ORDERNUMBER"), QStringLiteral("5"));
    EXPECT_EQ(Cell("DEFAULTCAPTION"), QStringLiteral("Rivet"));
    EXPECT_FALSE(FormGone());
    // The second one cancels the line.
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cell("DEFAULTCAPTION"), QStringLiteral("Bolt"));
    EXPECT_FALSE(FormGone());
    // Nothing is left to save, yet Ctrl+S must still close the form and leave both rows as they
    // were.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Nut:7")}));
}

TEST_F(ClerkEntryTest, AWheelTurnOnANewLineKeepsItAsTyped)
{
    TfrmTemplateDoc* f = Open();
    GoTo(2, "ORDERNUMBER");
    Key(Qt::Key_Down);  // a new line below the last
    ASSERT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION"));
    Type(QStringLiteral("Spring"));
    // One notch down and one up, since either direction could carry the grid off the new line and
    // so post or drop it before it is finished.
    Wheel(-120);
    Wheel(120);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Editor()->text(), QStringLiteral("Spring"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Nut:7"), QStringLiteral("Spring:")}));
}

TEST_F(ClerkEntryTest, ALookupWindowInBetweenLeavesTheLineAndTheCellAsTheyWere)
{
    TfrmTemplateDoc* f = Open();
    GoTo(2, "ORDERNUMBER");
    Type(QStringLiteral("11"));
    ShowLookupWindow();
    EXPECT_EQ(f->Module->Lines.RecNo(), 2);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsEdit);
    EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("ORDERNUMBER"));
    // The 2 must be added to the 11 already in the editor, giving 112. If the editor had been
    // closed or its text selected again when the focus came back, the result would be 2.
    Type(QStringLiteral("2"));
    // A new, still empty line with the grid itself focused (F2 closed the editor) stays too.
    Key(Qt::Key_Down);
    ASSERT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
    // The new line may or may not open its editor by itself. F2 is pressed only when it is open,
    // so that the grid itself has the focus in both cases.
    if (f->DBGrid1->EditorMode())
        Key(Qt::Key_F2);
    ASSERT_EQ(Focus(), f->DBGrid1);
    ShowLookupWindow();
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
    // Down kept the column, so the grid still stands on ORDERNUMBER; without this step Pin would
    // be typed into the number cell.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION"));
    Type(QStringLiteral("Pin"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Nut:112"), QStringLiteral("Pin:")}));
}

TEST_F(ClerkEntryTest, CloseAsksAboutTypedLinesWithAMessageBoxInBetween)
{
    TfrmTemplateDoc* f = Open();
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    GoTo(2, "DEFAULTCAPTION");
    Type(QStringLiteral("Clip"));
    // Cancel keeps the form, the line and the cell as typed.
    dialogs.Answer(mrCancel);
    f->close();
    ASSERT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(f->Module->Lines.RecNo(), 2);
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsEdit);
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    EXPECT_EQ(Editor()->text(), QStringLiteral("Clip"));
    // Added to the end of Clip, this gives Clips. A cell whose text had been selected again after
    // the message box would now hold just "s".
    Type(QStringLiteral("s"));
    // Yes saves the line and closes.
    dialogs.Answer(mrYes);
    f->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Clips:7")}));
}

TEST_F(ClerkEntryTest, AYesThatSavesNothingSaysSoAndKeepsTheForm)
{
    TfrmTemplateDoc* f = Open();
    f->Module->PostsLines = false;
    ScriptedDialogs dialogs;
    GoTo(1, "ORDERNUMBER");
    Type(QStringLiteral("6"));
    // Two answers are needed: Yes to the question, then OK to the notice that nothing was saved.
    // PostDocument reports success here, so the form has to notice for itself that the line is
    // still being edited.
    dialogs.Answer(mrYes);
    dialogs.Answer(mrOk);
    f->close();
    EXPECT_EQ(dialogs.Messages(), (QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                                               ProjectResourceString::MSG_DATA_NOT_SAVED.Text()}));
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsEdit);
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    EXPECT_EQ(Editor()->text(), QStringLiteral("6"));
    // The module that posts its lines saves them.
    f->Module->PostsLines = true;
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:6"), QStringLiteral("Nut:7")}));
}

TEST_F(ClerkEntryTest, NoUndoesTheFormsOwnWorkButNeverTheCallersTransaction)
{
    // The caller has work of its own in the transaction it gives the form.
    TIBTransaction caller;
    caller.SetDefaultDatabase(Db.get());
    // Read committed with rec_version lets this transaction read rows others have committed, and
    // nowait turns a lock conflict into an immediate error instead of a test that hangs.
    caller.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    caller.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&caller);
    q.SetSQLText(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME) values (2, 'Caller')"));
    // The row is still uncommitted when the form opens. A rollback of the whole transaction by the
    // form would lose it.
    q.ExecQuery();

    TfrmTemplateDoc* f = Open(&caller);
    ScriptedDialogs dialogs;
    f->edtName->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f->edtName->isVisible());
    f->edtName->selectAll();
    Type(QStringLiteral("Changed"));
    dialogs.Answer(mrNo);
    f->close();
    EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_TRUE(FormGone());
    // The form must have neither committed nor rolled back the caller's transaction; it still has
    // to be open here for the caller to decide.
    ASSERT_TRUE(caller.InTransaction());
    // This commit would also store anything of the form's that was left in the transaction. The
    // list would then read "Changed,Caller" instead of "Invoice,Caller".
    caller.Commit();
    Tr->Commit();
    Tr->StartTransaction();
    TIBSQL check;
    check.SetDatabase(Db.get());
    check.SetTransaction(Tr.get());
    check.SetSQLText(QStringLiteral("select list(NAME, ',') from (select NAME from TEMPLATE order by TEMPLATEID)"));
    check.ExecQuery();
    EXPECT_EQ(check.Fields(0).AsString(), QStringLiteral("Invoice,Caller"));
}

TEST_F(ClerkEntryTest, HeldShortcutsActOncePerPress)
{
    TfrmTemplateDoc* f = Open();
    GoTo(1, "ORDERNUMBER");
    Type(QStringLiteral("4"));
    // Ctrl+N held down: the keyboard repeats it as release and press pairs.
    QWidget* target = Focus();
    ASSERT_TRUE(target && target->isVisible());
    // The events are built by hand because QTest::keyClick does not set the auto-repeat flag. The
    // first press and the last release go without it, the three pairs between them with it; "\x0e"
    // is the control character that belongs to Ctrl+N.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    QApplication::sendEvent(target, &first);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"), true);
        // Saving opens the document again and may move the focus, so the repeated events go to
        // whatever has it now and not to the widget that got the first press.
        QApplication::sendEvent(Focus(), &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"), true);
        QApplication::sendEvent(Focus(), &down);
    }
    QKeyEvent last(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    QApplication::sendEvent(Focus(), &last);
    EXPECT_EQ(f->SaveNewClicks, 1);
    EXPECT_EQ(f->Module->Posts, 1);
    // Ctrl+Enter held in a cell with a lookup button opens the lookup once.
    auto* caption = dynamic_cast<TnvExColumn*>(SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION")));
    ASSERT_TRUE(caption);
    caption->SetButtonStyle(cbsEllipsis);
    f->DBGrid1->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("B"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    // Only the first press is a real one. The three repeats come without releases in between, the
    // other way in which a held key can arrive.
    for (const bool repeated : {false, true, true, true}) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\n"), repeated);
        QApplication::sendEvent(Focus(), &down);
    }
    EXPECT_EQ(f->EditButtonClicks, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // The 4 was saved by Ctrl+N. The "B" typed afterwards has not been saved, so the stored
    // caption is still Bolt.
    EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:4"), QStringLiteral("Nut:7")}));
}

TEST_F(ClerkEntryTest, AFailingKeyShowsOneError)
{
    TfrmTemplateDoc* f = Open();
    GoTo(1, "ORDERNUMBER");
    Type(QStringLiteral("2"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    f->FailingKey = Qt::Key_Down;
    Key(Qt::Key_Down);
    // One entry means that the failure was reported once, even though the key was pressed in the
    // cell editor and handled by the grid. The line and the typed 2 must be untouched by it.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("The key failed")});
    EXPECT_EQ(f->Module->Lines.RecNo(), 1);
    EXPECT_EQ(Editor()->text(), QStringLiteral("2"));
}

TEST_F(ClerkEntryTest, HeaderFieldsComeBeforeTheButtonsAndEnterGoesOnToTheGrid)
{
    TfrmTemplateDoc* f = Open();
    f->edtName->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f->edtName->isVisible());
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), f->edtGroup);
    Key(Qt::Key_Return);
    // The grid may open its cell editor as soon as it gets the focus, so the focused widget is
    // either the grid or something inside it.
    EXPECT_TRUE(Focus() == f->DBGrid1 || f->DBGrid1->isAncestorOf(Focus()))
        << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    // Tab goes the same way: from the last header field into the grid.
    f->edtGroup->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focus() == f->DBGrid1 || f->DBGrid1->isAncestorOf(Focus()))
        << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
}


TEST_F(ClerkEntryTest, ARefusedCellStaysTypedThroughTheMessageBoxAndIsNeverSavedAsTheOldValue)
{
    struct Case {
        const char* how;
        std::function<void()> enter;  // puts the refused text into the number cell of line 1
        QString refused;
        QString error;
    };
    const std::vector<Case> cases{
        {"typed, refused by the field's check", [this] { Type(QStringLiteral("500")); }, QStringLiteral("500"),
         QStringLiteral("Too big")},
        {"pasted, not a number",
         [this] {
             QApplication::clipboard()->setText(QStringLiteral("50x"));
             // The 1 opens the editor so that there is something to paste into. It is selected and
             // replaced, so the cell holds 50x and not 150x.
             Type(QStringLiteral("1"));
             Editor()->selectAll();
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("50x"), QStringLiteral("'50x' is not a valid integer value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ResetLines();
        TfrmTemplateDoc* f = Open();
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        CollectErrors(true);
        // Runs when the field is about to take a value: 100 passes and 101 is refused. The pasted
        // 50x does not get this far, because it already fails to convert to a number.
        f->Module->Lines.FieldByName(QStringLiteral("ORDERNUMBER"))->OnValidate = [](TField* fld) {
            if (fld->AsInteger() > 100)
                throw Exception(QStringLiteral("Too big"));
        };
        GoTo(1, "ORDERNUMBER");
        c.enter();
        ASSERT_EQ(Editor()->text(), c.refused);
        // Queued before Tab, since leaving the cell raises the error and opens its box within that
        // key press.
        dialogs.Answer(mrOk);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Errors, QStringList{c.error});
        EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("ORDERNUMBER"));
        ASSERT_TRUE(f->DBGrid1->EditorMode());
        EXPECT_EQ(Editor()->text(), c.refused);
        // Ctrl+S is refused the same way: the form stays and nothing is saved.
        dialogs.Answer(mrOk);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Errors, (QStringList{c.error, c.error}));
        ASSERT_FALSE(FormGone());
        EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:5"), QStringLiteral("Nut:7")}));
        // The clerk goes on typing in the cell and saves.
        ASSERT_TRUE(f->DBGrid1->EditorMode());
        // One character less turns both 500 and 50x into 50, a number that the check accepts. That
        // is why both cases end with Bolt:50.
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Editor()->text(), QStringLiteral("50"));
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Errors.size(), 2);
        EXPECT_TRUE(FormGone());
        EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:50"), QStringLiteral("Nut:7")}));
        // Both queued answers were used, so each refusal opened its own message box.
        EXPECT_EQ(dialogs.Remaining(), 0);
        Errors.clear();
        CollectErrors();
    }
}

// Sequences a clerk may type that end in Ctrl+S, with what the database then holds.
TEST_F(ClerkEntryTest, SequencesEndingInCtrlSSaveWhatTheGridShows)
{
    // The steps receive an open form and stop just before the Ctrl+S, which the loop presses. A
    // failed ASSERT inside them leaves only the steps, and the loop still saves and compares.
    struct Case {
        const char* sequence;
        std::function<void(TfrmTemplateDoc*)> steps;
        QStringList stored;
    };
    const std::vector<Case> cases{
        {"Shift+Tab back across cells and onto the line above",
         [this](TfrmTemplateDoc* f) {
             GoTo(2, "ORDERNUMBER");
             Type(QStringLiteral("9"));
             Key(Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("DEFAULTCAPTION"));
             ASSERT_TRUE(f->DBGrid1->EditorMode());
             EXPECT_EQ(Editor()->selectedText(), QStringLiteral("Nut"));
             Type(QStringLiteral("Cog"));
             Key(Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_EQ(f->Module->Lines.RecNo(), 1);
             EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("ORDERNUMBER"));
             ASSERT_TRUE(f->DBGrid1->EditorMode());
             EXPECT_EQ(Editor()->selectedText(), QStringLiteral("5"));
             Type(QStringLiteral("1"));
         },
         {QStringLiteral("Bolt:1"), QStringLiteral("Cog:9")}},
        {"typing, then a click on a cell of another line",
         [this](TfrmTemplateDoc* f) {
             GoTo(1, "DEFAULTCAPTION");
             Type(QStringLiteral("Gear"));
             QWidget* viewport = f->DBGrid1->viewport();
             ASSERT_TRUE(viewport->isVisible());
             // The model counts from 0, so index(1, 1) is the order number of record 2. visualRect
             // gives viewport coordinates, which suits a click sent to the viewport.
             const QRect nutOrder = f->DBGrid1->visualRect(f->DBGrid1->model()->index(1, 1));
             QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, nutOrder.center());
             EXPECT_EQ(f->Module->Lines.RecNo(), 2);
             EXPECT_EQ(f->DBGrid1->SelectedField()->FieldName(), QStringLiteral("ORDERNUMBER"));
             EXPECT_EQ(Form->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Gear"));
             Type(QStringLiteral("3"));
         },
         {QStringLiteral("Gear:5"), QStringLiteral("Nut:3")}},
        {"a lookup window in front picks the value of the cell being typed",
         [this](TfrmTemplateDoc* f) {
             GoTo(1, "DEFAULTCAPTION");
             Type(QStringLiteral("bo"));
             WithOtherWindowInFront([f](QLineEdit* search) {
                 ASSERT_TRUE(search->isVisible());
                 QTest::keyClicks(search, QStringLiteral("bolt"));
                 f->Module->Lines.FieldByName(QStringLiteral("DEFAULTCAPTION"))->SetAsString(QStringLiteral("Bolt M8"));
             });
             // The picked value went straight into the field while the editor still held "bo". The
             // editor has to show the new value, or Tab would write the old text back over it.
             ASSERT_TRUE(f->DBGrid1->EditorMode());
             EXPECT_EQ(Editor()->text(), QStringLiteral("Bolt M8"));
             Key(Qt::Key_Tab);
         },
         {QStringLiteral("Bolt M8:5"), QStringLiteral("Nut:7")}},
        {"Esc on the cell of a new line: the untouched line is not saved",
         [this](TfrmTemplateDoc* f) {
             GoTo(2, "DEFAULTCAPTION");
             Key(Qt::Key_Down);
             ASSERT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
             Type(QStringLiteral("Z"));
             // The line stays in dsInsert but counts as unchanged, since the key fields filled by
             // OnNewRecord do not mark it as modified. On saving, CheckBrowseMode cancels such a
             // line instead of posting it.
             Key(Qt::Key_Escape);
             EXPECT_EQ(f->Module->Lines.State(), TDataSetState::dsInsert);
         },
         {QStringLiteral("Bolt:5"), QStringLiteral("Nut:7")}},
        {"Ctrl+N with the editor open, then the next value",
         [this](TfrmTemplateDoc* f) {
             GoTo(1, "ORDERNUMBER");
             Type(QStringLiteral("6"));
             Key(Qt::Key_N, Qt::ControlModifier);
             EXPECT_EQ(StoredLines(), (QStringList{QStringLiteral("Bolt:6"), QStringLiteral("Nut:7")}));
             EXPECT_EQ(Cell("ORDERNUMBER"), QStringLiteral("6"));
             // The reloaded document must stand on the same cell with its value ready to be
             // replaced, so the 2 gives Bolt:2 and not Bolt:62.
             Type(QStringLiteral("2"));
         },
         {QStringLiteral("Bolt:2"), QStringLiteral("Nut:7")}},
        {"Ctrl+S with the pick list open keeps the typed text",
         [this](TfrmTemplateDoc* f) {
             auto* caption =
                 dynamic_cast<TnvExColumn*>(SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEFAULTCAPTION")));
             ASSERT_TRUE(caption);
             caption->SetPickList({QStringLiteral("Alpha"), QStringLiteral("Beta")});
             GoTo(1, "DEFAULTCAPTION");
             Type(QStringLiteral("Be"));
             // Beta starts with the typed "Be", but an entry is taken by Enter only. Saving with
             // the list open must therefore store "Be" itself.
             Key(Qt::Key_Down, Qt::AltModifier);
         },
         {QStringLiteral("Be:5"), QStringLiteral("Nut:7")}},
        {"typed and pasted text longer than the field is cut at its size",
         [this](TfrmTemplateDoc*) {
             GoTo(1, "DEFAULTCAPTION");
             Type(QString(70, QLatin1Char('w')));
             EXPECT_EQ(Editor()->text(), QString(60, QLatin1Char('w')));
             GoTo(2, "DEFAULTCAPTION");
             QApplication::clipboard()->setText(QString(100, QLatin1Char('p')));
             Type(QStringLiteral("x"));
             Editor()->selectAll();
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         {QString(60, QLatin1Char('w')) + QStringLiteral(":5"), QString(60, QLatin1Char('p')) + QStringLiteral(":7")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        ResetLines();
        TfrmTemplateDoc* f = Open();
        c.steps(f);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FormGone());
        EXPECT_EQ(StoredLines(), c.stored);
        // Normally null by now. If the form failed to close, it is removed here so that it cannot
        // hold the focus or its transaction during the next case.
        delete Form.data();
        Errors.clear();
    }
}

TEST_F(ClerkEntryTest, TheWheelOnALineThatIsNotBeingTypedScrolls)
{
    TfrmTemplateDoc* f = Open();
    GoTo(1, "ORDERNUMBER");
    // Nothing has been typed, so the line is not being edited and one notch moves the grid by one
    // record: from 1 to 2, and back to 1 with the next.
    Wheel(-120);
    EXPECT_EQ(f->Module->Lines.RecNo(), 2);
    Wheel(120);
    EXPECT_EQ(f->Module->Lines.RecNo(), 1);
}

} // namespace clerkentrytest
