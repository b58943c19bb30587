// The entry form base over a small document module (currencies of a company copy as document
// headers: the key is the document key, the name its number):
// the action buttons and their order of work, Previous / Next at both ends, the unsaved-data
// question on close, the keyboard rules, the template column layout, the journal drill-down
// and the record-count caption.
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"

#include "core/AnchestorDataModule.h"
#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/SysUtils.h"
#include "ui/NVDBDateEdit.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <map>
#include <memory>
#include <vector>

using namespace testsupport;

namespace entryformtest {

// A document module in the standard form: one header table, lines kept in memory for the grid.
class TdmEntryDoc : public TAnchestorActivityDataModule {
public:
    // The detail lines live in memory, so they need neither database nor transaction: the fields
    // are added first and the table is opened at once, before the grid is bound to it. SEQ is
    // declared as an integer, the other columns as strings.
    explicit TdmEntryDoc(const TDMPrerequisite& p) : TAnchestorActivityDataModule(p)
    {
        for (const char* name : {"SEQ", "ITEMNO", "ITEMDESC", "QTY"})
            Lines.AddField(QString::fromLatin1(name), QString::fromLatin1(name) == QStringLiteral("SEQ")
                                                          ? TFieldType::ftInteger : TFieldType::ftString, 30);
        Lines.Open();
    }

    TIBDataSet Header;
    TMemTable Lines;

    // Draws the next key from the generator, which stands outside transaction control: a key taken
    // by a document that is later discarded is not handed out again. SetUp puts the generator to
    // 100, so the first new document of a test gets 101. If the select yields no value the result
    // is -1.
    int GetNewID() override
    {
        return SelectKey(QStringLiteral("select gen_id(CURRENCY_GEN, 1) from RDB$DATABASE")).value_or(-1);
    }
    TDataSet* GetMasterDataSet() override { return &Header; }
    TDataSet* GetDetailDataSet() override { return &Lines; }

    // The order counts: the transaction is set up before it is handed to Header, and the SQL texts
    // are in place before OpenDocument, which fills the :DOCID parameter that the select text
    // defines.
    void SetupDataSets() override
    {
        SetupTransaction();
        Header.SetDatabase(Database());
        Header.SetTransaction(ActiveTransaction());
        Header.SetSelectSQL(QStringLiteral("select CURRENCYID as DOCID, CURRENCYNAME as DOCNO from CURRENCY "
                                           "where CURRENCYID = :DOCID"));
        Header.SetInsertSQL(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (:DOCID, :DOCNO)"));
        // The OLD_ prefix makes the dataset supply the key as it was read, so the row is found by
        // its stored key and not by whatever the field holds at the moment of posting.
        Header.SetModifySQL(QStringLiteral("update CURRENCY set CURRENCYNAME = :DOCNO where CURRENCYID = :OLD_DOCID"));
        Header.SetRefreshSQL(QStringLiteral("select CURRENCYID as DOCID, CURRENCYNAME as DOCNO from CURRENCY "
                                            "where CURRENCYID = :DOCID"));
        OpenDocument(ID());
    }

    // Shows the document with the given key, or starts a new one for -1. The header is closed
    // first because a changed parameter takes effect when the query is opened again.
    void OpenDocument(int id) override
    {
        SetID(id);
        Header.Close();
        Header.ParamByName(QStringLiteral("DOCID")).SetAsInteger(id);
        Header.Open();
        // No row here has the key -1, so the select comes back empty and Insert starts a record
        // that gets its key at once, for example 101. ID() stays -1 and no relation ID is set on
        // this path, so the key of a new document has to be read from the field, as
        // CurrentDocumentKey does.
        if (id == -1) {
            Header.Insert();
            Header.FieldByName(QStringLiteral("DOCID"))->SetAsInteger(GetNewID());
            return;
        }
        SetRelationID(QString::number(id));
    }

    // Reads the key from the header record, because ID() is still -1 while a new document is being
    // entered. The insert state is tested separately so that the answer for an unposted record
    // does not depend on IsEmpty; with no record at all the ID last set is returned.
    int CurrentDocumentKey() const override
    {
        if (Header.Active() && (Header.State() == TDataSetState::dsInsert || !Header.IsEmpty()))
            return Header.FieldByName(QStringLiteral("DOCID"))->AsInteger();
        return ID();
    }

    // Posts the header if it is being inserted or edited and tells whether it did so; a document
    // that is merely browsed gives false. An empty number raises before Post, so the dataset stays
    // in its insert or edit state and the clerk's data is kept, which
    // AFailingSaveOnYesKeepsTheFormOpenWithItsData relies on.
    bool PostDocument() override
    {
        const TDataSetState state = Header.State();
        if (state != TDataSetState::dsInsert && state != TDataSetState::dsEdit)
            return false;
        if (Header.FieldByName(QStringLiteral("DOCNO"))->AsString().isEmpty()) {
            // The focus is asked for before the throw, since nothing after the throw would run.
            DoSetFocusComponent(QStringLiteral("edtDocNo"), Header.FieldByName(QStringLiteral("DOCNO")));
            throw Exception(QStringLiteral("Document number is empty"));
        }
        // The number is read while the record is still being edited and used for the title after
        // Post, so a post that fails leaves the old title standing.
        const QString number = Header.FieldByName(QStringLiteral("DOCNO"))->AsString();
        Header.Post();
        DoSetCaptionForm(QStringLiteral("Entry ") + number);
        return true;
    }

    // Emptiness is judged by DOCNO alone, because OpenDocument has already filled DOCID of a new
    // record. Writing any number with SetDocNo is therefore enough to make this false.
    bool NewAndEmpty() const
    {
        return Header.State() == TDataSetState::dsInsert && Header.FieldByName(QStringLiteral("DOCNO"))->AsString().isEmpty();
    }

    void SaveData(bool commit) override { StandardSaveData(commit); }
    void SaveAndNew(bool) override { StandardSaveAndNew(); }
    // The smallest key above a given one is the nearest following document: with 10, 20 and 30
    // stored, 20 leads to 30. Above 30 the minimum is null, and the walking test expects a new
    // document in that case.
    void SaveAndNext(bool) override { StandardSaveAndNext(QStringLiteral("select min(CURRENCYID) from CURRENCY where CURRENCYID > %d")); }
    // Two queries serve two starting points: the first finds the last document of all, for leaving
    // a new empty one, and the second the nearest one below a given key. With 10, 20 and 30 stored
    // the first gives 30, and the second gives 10 when asked from 20. NewAndEmpty is evaluated
    // here, before anything is saved or moved.
    void SaveAndPrevious(bool) override
    {
        StandardSaveAndPrevious(NewAndEmpty(), QStringLiteral("select max(CURRENCYID) from CURRENCY"),
                                QStringLiteral("select max(CURRENCYID) from CURRENCY where CURRENCYID < %d"));
    }
};

// An entry form over the module, in the common pattern of the document forms.
class TfrmEntryDoc : public TfrmActivity {
public:
    using TfrmActivity::TCellFields;
    // Builds the controls only; the module and the bindings follow in FormCreate. The object names
    // matter, because SetFocusComponent looks controls up by name. edtNotes is bound to no field,
    // so the keyboard tests can type in it without touching the document.
    TfrmEntryDoc(TIBDatabase* db, int id) : FDb(db), FId(id)
    {
        setObjectName(QStringLiteral("frmEntryDoc"));
        edtDocNo = new TDBEdit(pnlTop);
        edtDocNo->setObjectName(QStringLiteral("edtDocNo"));
        pnlTop->layout()->addWidget(edtDocNo);
        edtNotes = new QLineEdit(pnlTop);
        edtNotes->setObjectName(QStringLiteral("edtNotes"));
        pnlTop->layout()->addWidget(edtNotes);
        // The columns are added in this order, so SEQ is column 0, ITEMNO 1, ITEMDESC 2 and QTY 3.
        // The template, width and Enter tests count on these indexes.
        for (const char* name : {"SEQ", "ITEMNO", "ITEMDESC", "QTY"})
            DBGrid1->Columns().Add()->SetFieldName(QString::fromLatin1(name));
    }
    // HeaderSource and LinesSource are members of this class and are destroyed before the base
    // class and its child widgets. Detaching the edit and the grid here keeps them from holding
    // pointers to sources that no longer exist while the widgets are torn down.
    ~TfrmEntryDoc() override
    {
        edtDocNo->SetDataSource(nullptr);
        DBGrid1->SetDataSource(nullptr);
    }

    // Null until FormCreate has run, and GetDataModule hands out the same null until then.
    TdmEntryDoc* Module = nullptr;
    TDBEdit* edtDocNo = nullptr;
    QLineEdit* edtNotes = nullptr;
    TDataSource HeaderSource;
    TDataSource LinesSource;
    // Runs inside each action, while the buttons should be disabled.
    std::function<void()> DuringAction;

    // The base runs first, then the module is created, its events and the data sources are bound,
    // and the datasets are opened last. Binding before SetupDataSets means that whatever opening
    // the document reports already finds the form listening and the controls connected.
    void FormCreate(QObject* sender) override
    {
        TfrmActivity::FormCreate(sender);
        TDMPrerequisite p;
        p.Owner = this;
        p.Database = FDb;
        p.UserID = 1;
        p.ID = FId;
        Module = new TdmEntryDoc(p);
        BindDataModuleEvents();
        BindDataSources();
        Module->SetupDataSets();
    }
    TAnchestorActivityDataModule* GetDataModule() override { return Module; }
    // The header source is disabled while its dataset, the edit and the field name are put
    // together and enabled last, so the edit does not work with a half-made binding. Module must
    // exist by now, because the address of its datasets is taken.
    void BindDataSources() override
    {
        HeaderSource.SetEnabled(false);
        HeaderSource.SetDataSet(&Module->Header);
        edtDocNo->SetDataSource(&HeaderSource);
        edtDocNo->SetDataField(QStringLiteral("DOCNO"));
        HeaderSource.SetEnabled(true);
        LinesSource.SetDataSet(&Module->Lines);
        DBGrid1->SetDataSource(&LinesSource);
    }
    // Through these callbacks the requests PostDocument makes for a caption or a focus reach the
    // form. They capture this, so the module must not call them once the form is gone.
    void BindDataModuleEvents() override
    {
        Module->OnSetCaptionForm = [this](QObject* s, const QString& c) { SetCaptionForm(s, c); };
        Module->OnSetFocusComponent = [this](QObject* s, const QString& n, TField* f) { SetFocusComponent(s, n, f); };
        Module->OnPlaySound = [this](QObject* s) { PlaySuccessSound(s); };
    }
    void DoSaveNew() override { Act([this] { Module->SaveAndNew(true); }); }
    // Save and close are one action: when SaveData raises, Close is not reached and the form stays
    // open with its data.
    void DoSaveClose() override
    {
        Act([this] {
            Module->SaveData(true);
            Close();
        });
    }
    void DoNext() override { Act([this] { Module->SaveAndNext(true); }); }
    void DoPrevious() override { Act([this] { Module->SaveAndPrevious(true); }); }

    // A field can be written only while its record is inserted or edited, so a document in browse
    // state is put into edit first. A new document is already in insert state and is left in it.
    // Setting the number makes the document count as unsaved in the closing tests.
    void SetDocNo(const QString& number)
    {
        if (Module->Header.State() == TDataSetState::dsBrowse)
            Module->Header.Edit();
        Module->Header.FieldByName(QStringLiteral("DOCNO"))->SetAsString(number);
    }
    int Key() const { return Module->CurrentDocumentKey(); }

private:
    // The hook runs before the action, so the button states are recorded even when the action then
    // raises. Nothing here switches the buttons; that has to have happened before the callback is
    // entered, which is what the button test checks.
    void Act(const std::function<void()>& action)
    {
        if (DuringAction)
            DuringAction();
        action();
    }
    TIBDatabase* FDb;
    int FId;
};

// Base of the form tests. It keeps the open form in a guarded pointer, collects the messages of
// exceptions that reach the application handler, and offers helpers to store documents and to
// count what was really committed.
class ActivityFormTest : public CompanyTest {
protected:
    // The base set-up comes first because ExecCommit needs the database. Starting the generator at
    // 100 puts new keys above the hand-written 10, 20 and 30, so a key over 100 marks a new
    // document. The form services are saved and then emptied, so a test begins without a report
    // service unless it installs one.
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("set generator CURRENCY_GEN to 100"));
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        FSavedServices = ActivityFormServices();
        ActivityFormServices() = TActivityFormServices{};
    }
    // The form goes first, while the database it works on still exists; deleting a null pointer is
    // harmless when the form has already closed itself. Deletions still waiting are then carried
    // out, and the handler is removed because it captures this fixture. The company base is torn
    // down last.
    void TearDown() override
    {
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ActivityFormServices() = FSavedServices;
        SetApplicationExceptionHandler(nullptr);
        CompanyTest::TearDown();
    }

    // Opens and shows a form, on a new document by default. The returned pointer is a plain one:
    // after a close that destroyed the form only the guarded Form may be asked, through FormGone.
    TfrmEntryDoc* Open(int id = -1)
    {
        Form = CreateForm<TfrmEntryDoc>(Db.get(), id);
        Form->show();
        return Form.data();
    }
    // Stores and commits one document per key. Both places marked %1 are filled by the single arg
    // call, so key 10 gives the row (10, 'D-10').
    void AddDocs(std::initializer_list<int> keys)
    {
        for (int key : keys)
            ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (%1, 'D-%1')").arg(key));
    }
    // Counts documents in a freshly started transaction. An open transaction may go on reading the
    // state of its own start, so it is ended and begun again to see what the form has committed
    // since, while work the form has not committed does not count. The inner select supplies the
    // names DOCID and DOCNO, so conditions can use them; no condition counts every row.
    int Committed(const QString& where = QString())
    {
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select count(*) from (select CURRENCYID as DOCID, CURRENCYNAME as DOCNO from CURRENCY)") +
                     (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }
    // Deletes what a close left for later and tells whether the form is gone.
    bool FormGone()
    {
        // A deletion put off with deleteLater waits for the event loop, and a test body does not
        // return to that loop by itself. The null receiver means that waiting deletions of all
        // objects are carried out, not just that of the form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Form.isNull();
    }

    QPointer<TfrmEntryDoc> Form;
    QStringList Errors;

private:
    TActivityFormServices FSavedServices;
};

struct ButtonStates {
    bool Next, Previous, SaveNew, SaveClose, Preview, Cancel;
};
// The values are given by position, so their order must follow the fields of ButtonStates: Next,
// Previous, SaveNew, SaveClose, Preview, Cancel.
ButtonStates StatesOf(TfrmActivity& f)
{
    return {f.NextButton->isEnabled(), f.Previousbutton->isEnabled(), f.btnSaveNew->isEnabled(),
            f.btnSaveClose->isEnabled(), f.PriviewButton->isEnabled(), f.buttonCancel->isEnabled()};
}

TEST_F(ActivityFormTest, SaveAndNewPostsTheDocumentAndOpensAnEmptyOne)
{
    TfrmEntryDoc* f = Open();
    const int first = f->Key();
    f->SetDocNo(QStringLiteral("E-001"));
    QTest::mouseClick(f->btnSaveNew, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("DOCNO = 'E-001'")), 1);
    // The title still names the saved document although the form now holds a new one: PostDocument
    // sets the caption, and opening an empty document does not change it.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Entry E-001"));
    EXPECT_EQ(f->Module->Header.State(), TDataSetState::dsInsert);
    // The new document has drawn a later key from the generator, 102 after 101 if nothing else
    // took one in between.
    EXPECT_GT(f->Key(), first);
    EXPECT_TRUE(f->Module->NewAndEmpty());
}

TEST_F(ActivityFormTest, ButtonsAreDisabledWhileAnActionRunsAndEnabledAfterwardsAlsoOnFailure)
{
    TfrmEntryDoc* f = Open();
    std::vector<ButtonStates> during;
    // Each run of an action adds one snapshot, so the size of the vector also tells how often the
    // click led to an action.
    f->DuringAction = [&] { during.push_back(StatesOf(*f)); };

    struct Case {
        const char* name;
        bool canBrowsePrevious;
        bool fails;   // the document number is left empty: the save raises
    } cases[] = {
        {"save succeeds", true, false},
        {"save fails", true, true},
        {"previous not allowed", false, false},
    };
    // The cases share one form and follow one another. After the failing case its record is still
    // open in insert state, and the third case gives that same record a number and saves it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        during.clear();
        Errors.clear();
        f->SetCanBrowsePrevious(c.canBrowsePrevious);
        // The current key goes into the number, so the documents saved in different rounds get
        // different numbers; an empty number is what makes PostDocument raise.
        f->SetDocNo(c.fails ? QString() : QStringLiteral("B-%1").arg(f->Key()));
        QTest::mouseClick(f->btnSaveNew, Qt::LeftButton);
        ASSERT_EQ(during.size(), 1u);
        const ButtonStates& d = during.front();
        EXPECT_FALSE(d.Next || d.Previous || d.SaveNew || d.SaveClose || d.Preview || d.Cancel);
        const ButtonStates after = StatesOf(*f);
        EXPECT_TRUE(after.Next && after.SaveNew && after.SaveClose && after.Preview && after.Cancel);
        // Previous is not simply switched on again: it goes back to what SetCanBrowsePrevious
        // allowed, so in the third case it stays disabled after a successful save.
        EXPECT_EQ(after.Previous, c.canBrowsePrevious);
        EXPECT_EQ(Errors, c.fails ? QStringList{QStringLiteral("Document number is empty")} : QStringList{});
    }
}

TEST_F(ActivityFormTest, NextAndPreviousWalkTheDocumentsAndStopAtBothEnds)
{
    AddDocs({10, 20, 30});
    TfrmEntryDoc* f = Open(20);
    ASSERT_EQ(f->Key(), 20);

    // The steps form one walk and each starts where the last one ended: 20, 30, new, 30, 20, 10,
    // 10, 20. Adding or reordering a step changes what the later ones expect.
    struct Step {
        const char* name;
        bool next;
        int expected;  // -1: a new, empty document
    } steps[] = {
        {"next from 20", true, 30},
        {"next from the last opens a new document", true, -1},
        {"previous from a new empty document opens the last", false, 30},
        {"previous from 30", false, 20},
        {"previous from 20", false, 10},
        {"previous from the first stays", false, 10},
        {"next again", true, 20},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The cast gives both branches of the conditional one common pointer type, whichever
        // button is chosen.
        QTest::mouseClick(s.next ? static_cast<QWidget*>(f->NextButton) : f->Previousbutton, Qt::LeftButton);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        if (s.expected == -1) {
            EXPECT_TRUE(f->Module->NewAndEmpty());
            // The generator started at 100, so a key above it shows that a fresh one was drawn and
            // not one of the stored documents opened.
            EXPECT_GT(f->Key(), 100);
        } else {
            EXPECT_EQ(f->Key(), s.expected);
            EXPECT_EQ(f->Module->Header.FieldByName(QStringLiteral("DOCNO"))->AsString(), QStringLiteral("D-%1").arg(s.expected));
        }
    }
    // Still the three documents from the start: the empty one opened at the end of the list was
    // left with Previous without being stored.
    EXPECT_EQ(Committed(), 3);
}

// Two things are checked: the form has moved on to 20, and the change to 10 is already committed,
// since Committed reads from outside the form's own work.
TEST_F(ActivityFormTest, NextSavesAnEditedDocumentBeforeMoving)
{
    AddDocs({10, 20});
    TfrmEntryDoc* f = Open(10);
    f->SetDocNo(QStringLiteral("CHANGED"));
    QTest::mouseClick(f->NextButton, Qt::LeftButton);
    EXPECT_EQ(f->Key(), 20);
    EXPECT_EQ(Committed(QStringLiteral("DOCID = 10 and DOCNO = 'CHANGED'")), 1);
}

TEST_F(ActivityFormTest, ClosingWithUnsavedChangesAsksYesNoCancel)
{
    struct Case {
        const char* name;
        bool edit;
        TModalResult answer;   // mrNone: no question expected
        bool closes;
        int committed;
    } cases[] = {
        {"yes saves and closes", true, mrYes, true, 1},
        {"no discards and closes", true, mrNo, true, 0},
        {"cancel keeps the form open", true, mrCancel, false, 0},
        {"nothing edited asks nothing", false, mrNone, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round may have stored document 10 as UNSAVED, so the table is emptied and the
        // row made anew. Otherwise the count at the end of a round could come from the round
        // before.
        ExecCommit(QStringLiteral("delete from CURRENCY"));
        AddDocs({10});
        TfrmEntryDoc* f = Open(10);
        if (c.edit)
            f->SetDocNo(QStringLiteral("UNSAVED"));
        // The script is made anew in each round, so the questions counted below belong to this
        // close alone. With mrNone no answer is prepared and no question may come.
        ScriptedDialogs dialogs;
        if (c.answer != mrNone)
            dialogs.Answer(c.answer);
        f->close();
        EXPECT_EQ(FormGone(), c.closes);
        ASSERT_EQ(dialogs.Questions().size(), c.answer == mrNone ? 0u : 1u);
        if (c.answer != mrNone) {
            EXPECT_EQ(dialogs.Questions().front().message, ProjectResourceString::MSG_CONFIRM_SAVE.Text());
            EXPECT_EQ(dialogs.Questions().front().buttons, mbYesNoCancel);
            EXPECT_EQ(dialogs.Questions().front().type, TMsgDlgType::mtConfirmation);
        }
        EXPECT_EQ(Committed(QStringLiteral("DOCNO = 'UNSAVED'")), c.committed);
        // After Cancel the form is still alive with its record in edit state. Deleting it here
        // also clears the guarded pointer before the next round opens its own form.
        if (!c.closes) {
            EXPECT_EQ(f->Module->Header.State(), TDataSetState::dsEdit);
            delete f;
        }
    }
}

// Yes leads to a save that PostDocument refuses. The error goes to the application handler, the
// close is given up, and the record stays in insert state because the exception came before Post.
TEST_F(ActivityFormTest, AFailingSaveOnYesKeepsTheFormOpenWithItsData)
{
    TfrmEntryDoc* f = Open();
    f->SetDocNo(QString());   // the save refuses an empty number
    ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    f->close();
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Document number is empty")});
    EXPECT_EQ(f->Module->Header.State(), TDataSetState::dsInsert);
}

// The combination with Shift is sent first, because Ctrl+S closes the form and f must not be used
// afterwards. The checks after the close therefore ask only the guarded pointer and the database.
TEST_F(ActivityFormTest, CtrlSSavesAndClosesAndCtrlShiftSDoesNothing)
{
    TfrmEntryDoc* f = Open();
    f->SetDocNo(QStringLiteral("K-1"));
    f->edtNotes->setFocus();
    QTest::keyClick(f->edtNotes, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Committed(), 0);
    QTest::keyClick(f->edtNotes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Committed(QStringLiteral("DOCNO = 'K-1'")), 1);
}

TEST_F(ActivityFormTest, EnterInAPlainEditMovesToTheNextControl)
{
    TfrmEntryDoc* f = Open();
    // Keyboard focus belongs to the active window, so the form is made active before hasFocus can
    // be relied on.
    QApplication::setActiveWindow(f);
    f->edtNotes->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f->edtNotes->hasFocus(); }));
    f->edtNotes->setText(QStringLiteral("abc"));
    QTest::keyClick(f->edtNotes, Qt::Key_Return);
    EXPECT_FALSE(f->edtNotes->hasFocus());
    // The key moved the focus and left the text as it was, so it was not taken as input either.
    EXPECT_EQ(f->edtNotes->text(), QStringLiteral("abc"));
}

// Ctrl+Enter in the program's date box opens its calendar and stays there (the plain date box
// opens on Alt+Down); Enter moves on. Enter in a memo starts a new line.
TEST_F(ActivityFormTest, CtrlEnterInADateBoxOpensItsCalendarWhereEnterMovesOn)
{
    TfrmEntryDoc* f = Open();
    QApplication::setActiveWindow(f);
    auto* memo = new TDBMemo(f->pnlTop);
    memo->setObjectName(QStringLiteral("memNotes"));
    auto* plainDate = new TDBDateEdit(f->pnlTop);
    plainDate->setObjectName(QStringLiteral("dtpPlain"));
    auto* date = new TNvDBDateEdit(f->pnlTop);
    date->setObjectName(QStringLiteral("dtpDate"));
    // Enter in the date box needs a control to go to; this one is created last and stands after
    // it.
    auto* after = new QLineEdit(f->pnlTop);
    after->setObjectName(QStringLiteral("edtAfter"));
    for (QWidget* w : std::initializer_list<QWidget*>{memo, plainDate, date, after}) {
        f->pnlTop->layout()->addWidget(w);
        w->show();
    }
    const auto focusOn = [](QWidget* w) {
        w->setFocus();
        return WaitFor([w] { return w->hasFocus(); });
    };
    // The main Return key and the Enter key of the number pad arrive as different key codes, the
    // latter with the keypad modifier, so both are tried on the program's date box. The plain box
    // is opened with its own Alt+Down.
    const struct {
        TDBDateEdit* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{date, Qt::Key_Return, Qt::ControlModifier}, {date, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
                 {plainDate, Qt::Key_Down, Qt::AltModifier}};
    for (const auto& c : cases) {
        TDBDateEdit* box = c.box;
        SCOPED_TRACE(box->objectName().toStdString() + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
        ASSERT_TRUE(focusOn(box));
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_TRUE(box->PopupVisible());
        EXPECT_TRUE(box->hasFocus() || box->PopupVisible());
        // Escape is sent to the calendar itself, and only if it is open. It must close the
        // calendar alone, which the check that the form is still there confirms.
        if (box->PopupVisible())
            QTest::keyClick(box->PopupWindow(), Qt::Key_Escape);
        EXPECT_FALSE(box->PopupVisible());
        EXPECT_FALSE(FormGone());
        // The focus is asked for again, since the calendar may have taken it. Now a bare Return
        // must leave the box without opening the calendar.
        ASSERT_TRUE(focusOn(box));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(box->PopupVisible());
        EXPECT_FALSE(box->hasFocus());
    }
    // The memo is the exception to the rule that Enter moves on: Return between "ab" and "cd"
    // becomes a line break and the focus stays.
    ASSERT_TRUE(focusOn(memo));
    QTest::keyClicks(memo, QStringLiteral("ab"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("cd"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(ActivityFormTest, TemplateLayoutHidesRenamesAndReordersGridColumns)
{
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME) values (7, 'Entry layout')"));
    // Section 2 lists the detail columns: SEQ 1 ITEMNO, 2 ITEMDESC, 3 QTY (SEQ itself has no row).
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (7, 2, 1, 'Item No.', 1, 3)"));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (7, 2, 2, 'Description', 0, 4)"));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (7, 2, 3, 'Quantity', 1, 1)"));
    // A row of another section. It is loaded with the rest, making four rows, but must have no
    // effect on the grid, which is laid out from section 2.
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (7, 0, 1, 'Header field', 1, 1)"));
    TfrmEntryDoc* f = Open();
    // Maps a field name to its row number in the template, counted from 1: ITEMNO is 1 and QTY is
    // 3. SEQ is not in the list and gives -1, so the template has nothing to say about that
    // column.
    const auto seqOf = [](const QString& field) {
        const QStringList order{QStringLiteral("ITEMNO"), QStringLiteral("ITEMDESC"), QStringLiteral("QTY")};
        const int i = order.indexOf(field);
        return i < 0 ? -1 : i + 1;
    };
    const auto fields = [&] {
        QStringList names;
        for (int i = 0; i < f->DBGrid1->Columns().Count(); ++i)
            names << f->DBGrid1->Columns()[i]->FieldName();
        return names;
    };

    // A template without rows changes nothing.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    f->LoadTemplateLayout(q, 99);
    EXPECT_EQ(f->TemplateLayout->RecordCount(), 0);
    f->ApplyTemplateToGrid(f->DBGrid1, 99, 2, seqOf);
    EXPECT_EQ(fields(), (QStringList{"SEQ", "ITEMNO", "ITEMDESC", "QTY"}));

    f->LoadTemplateLayout(q, 7);
    EXPECT_EQ(f->TemplateLayout->RecordCount(), 4);
    // These starting values are markers: a search that finds nothing must leave them as they are,
    // so a caller can preset its defaults.
    QString caption = QStringLiteral("kept");
    bool visible = true;
    int order = -5;
    EXPECT_FALSE(f->FindTemplateColumn(7, 2, 9, caption, visible, order));
    EXPECT_EQ(caption, QStringLiteral("kept"));
    EXPECT_EQ(order, -5);
    ASSERT_TRUE(f->FindTemplateColumn(7, 2, 2, caption, visible, order));
    EXPECT_EQ(caption, QStringLiteral("Description"));
    EXPECT_FALSE(visible);
    EXPECT_EQ(order, 4);

    f->ApplyTemplateToGrid(f->DBGrid1, 7, 2, seqOf);
    // The place numbers count from 1: QTY has 1 and goes to index 0, ITEMNO has 3 and goes to
    // index 2, ITEMDESC has 4 and goes to index 3. SEQ has no row and ends up in the place left
    // over, index 1.
    EXPECT_EQ(fields(), (QStringList{"QTY", "SEQ", "ITEMNO", "ITEMDESC"}));
    TDBGridColumns& cols = f->DBGrid1->Columns();
    EXPECT_EQ(cols[0]->Title().Caption(), QStringLiteral("Quantity"));
    EXPECT_EQ(cols[2]->Title().Caption(), QStringLiteral("Item No."));
    EXPECT_TRUE(cols[0]->Visible());
    // A switched-off column is hidden but stays in the collection, so indexes go on counting it.
    EXPECT_FALSE(cols[3]->Visible());
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(f->DBGrid1->DesignID(), 7);

    // Appending keeps the rows already loaded.
    f->LoadTemplateLayout(q, 7, true);
    // The same four rows were added a second time without the table being cleared, hence eight.
    // Without the last argument the load replaces the contents, as the step from template 99 to
    // template 7 suggests.
    EXPECT_EQ(f->TemplateLayout->RecordCount(), 8);

    // The grid has four columns, so valid indexes run from 0 to 3: -3 is raised to 0, while 4 and
    // 99 are lowered to 3.
    struct Clamp {
        int index, expected;
    } clamps[] = {{-3, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {99, 3}};
    for (const Clamp& c : clamps)
        EXPECT_EQ(TfrmActivity::ClampGridColumnIndex(f->DBGrid1, c.index), c.expected) << c.index;
    // With no columns the upper limit would be -1, yet the result must be 0 and not negative.
    TNvDBGrid empty;
    EXPECT_EQ(TfrmActivity::ClampGridColumnIndex(&empty, 5), 0);
}

// Every entry window reads a template's rows alike: the label as printed (trimmed), else the
// row's name in the template's editor; a row without a place keeps the window's.
TEST_F(ActivityFormTest, TemplateLayoutShowsThePrintedLabelElseTheRowsName)
{
    // Row 1 has both texts and shows DEFAULTCAPTION without its blanks. Rows 2 and 3 have it empty
    // and null and fall back to CAPTION, so both kinds of nothing are treated alike. The place is
    // null in one row and not given in the other, and both are read as 0.
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME) values (8, 'Labels')"));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (8, 2, 1, 'Item', '  Barang  ', 1, 2)"));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                              "values (8, 2, 2, 'Description', '', 1, null)"));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN) "
                              "values (8, 2, 3, 'Quantity', null, 0)"));
    TfrmEntryDoc* f = Open();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    f->LoadTemplateLayout(q, 8);
    const struct {
        int Seq;
        const char* Caption;
        bool Visible;
        int Order;
    } rows[] = {{1, "Barang", true, 2}, {2, "Description", true, 0}, {3, "Quantity", false, 0}};
    for (const auto& r : rows) {
        QString caption;
        // The flag starts as the opposite of what is expected and the order as -1, so the checks
        // pass only if the search really wrote both values.
        bool visible = !r.Visible;
        int order = -1;
        ASSERT_TRUE(f->FindTemplateColumn(8, 2, r.Seq, caption, visible, order)) << r.Seq;
        EXPECT_EQ(caption, QString::fromLatin1(r.Caption)) << r.Seq;
        EXPECT_EQ(visible, r.Visible) << r.Seq;
        EXPECT_EQ(order, r.Order) << r.Seq;
    }
}

// A line grid's cells go to the line through the window's bindings: as typed, trimmed, as an
// amount of the window's parser (a refusal leaves the line as it was), a run of custom fields
// by index; a column without a binding is not taken.
TEST(ActivityCellFieldsTest, EachBoundColumnHandsItsCellToTheLine)
{
    // Stands in for the document line: each setter stores what it was handed under its own number,
    // with the row in front. Text "b" for row 3 is held as "3:b", which shows that both row and
    // text arrived.
    std::map<int, QString> line;
    const auto keep = [&](int column) {
        return [&line, column](int l, const QString& t) { line[column] = QString::number(l) + QLatin1Char(':') + t; };
    };
    // The parser is given once and serves the Amount binding. It raises on text that is no amount,
    // and since the setter needs the parsed value, a refusal comes before the line is touched.
    // "1.5" becomes 15000, because the raw value counts ten-thousandths.
    const TfrmEntryDoc::TCellFields fields =
        TfrmEntryDoc::TCellFields([](const QString& t) {
            Currency v;
            if (!Currency::TryFromString(t.trimmed(), v))
                throw Exception(QStringLiteral("not an amount"));
            return v;
        })
            .Text(0, keep(0))
            .Trimmed(1, keep(1))
            .Amount(2, [&line](int l, Currency v) { line[2] = QString::number(l) + QLatin1Char(':') + QString::number(v.Raw()); })
            .Fields(5, 7, 1, [&line](int l, int i, const QString& t) {
                // The run covers columns 5 to 7 and counts its fields from 1, so column 5 is field
                // 1 and lands under 11, and column 7 is field 3 and lands under 13. The offset of
                // 10 keeps these entries apart from those of the single columns.
                line[10 + i] = QString::number(l) + QLatin1Char(':') + t;
            });
    // Columns 3 and 8 have no binding; 8 lies just past the end of the run and checks its upper
    // limit.
    const struct {
        int Column;
        const char* Text;
        bool Taken;
        int Key;
        const char* Held;
    } cases[] = {{0, " a ", true, 0, "3: a "},  {1, " b ", true, 1, "3:b"},   {2, "1.5", true, 2, "3:15000"},
                 {5, "x", true, 11, "3:x"},     {7, "z", true, 13, "3:z"},    {3, "c", false, 3, ""},
                 {8, "w", false, 14, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(fields.Take(3, c.Column, QString::fromLatin1(c.Text)), c.Taken) << c.Column;
        // Asking the map for a missing key creates an empty string, so an empty expected text
        // means that nothing was stored there.
        EXPECT_EQ(line[c.Key], QString::fromLatin1(c.Held)) << c.Column;
        EXPECT_EQ(fields.Binds(c.Column), c.Taken) << c.Column;
    }
    line[2] = QStringLiteral("kept");
    EXPECT_THROW(fields.Take(3, 2, QStringLiteral("abc")), Exception);
    EXPECT_EQ(line[2], QStringLiteral("kept"));
}

TEST_F(ActivityFormTest, JournalDrillDownSendsItsFiltersOrFailsWithoutTheReportService)
{
    TfrmEntryDoc* f = Open();
    f->JournalProperty.SourceTrans = QStringLiteral("ITADJ");
    f->JournalProperty.StartDate = EncodeDate(2026, 1, 5);
    f->JournalProperty.EndDate = EncodeDate(2026, 12, 31);
    f->JournalProperty.SourceNo = QStringLiteral("O'NEIL-1");

    // No report service is installed yet, because SetUp emptied the services. The click must end
    // in one reported error and not pass silently.
    RunGuarded([&] { f->btnJurnalClick(f->btnJurnal); });   // the button is hidden without the report right
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.front().contains(QStringLiteral("not available"))) << Errors.front().toStdString();

    QString reportClass;
    QStringList filters;
    ActivityFormServices().PreviewReportPage = [&](const QString& c, const QStringList& l) {
        reportClass = c;
        filters = l;
    };
    Errors.clear();
    RunGuarded([&] { f->btnJurnalClick(f->btnJurnal); });
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(reportClass, QStringLiteral("TNvxReportTransactionJournal"));
    // Dates are passed as day/month/year, so 5 January 2026 is 05/01/2026. The apostrophe in the
    // source number is doubled, as an SQL text literal requires: O'NEIL-1 becomes 'O''NEIL-1'.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('ITADJ')"),
                                    QStringLiteral("PARAMDATE1#=#05/01/2026"), QStringLiteral("PARAMDATE2#=#31/12/2026"),
                                    QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('O''NEIL-1')")}));
    // No wait cursor may be left set once the drill-down is over.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->btnJurnal->isHidden());
}

// The printed form in copies: copy 1 of every page, then copy 2, after the report's own pages;
// the form's handler captions each copy and, once its copies are made, the page itself, so a
// copy never carries the caption of the page it was made from.
TEST_F(ActivityFormTest, PrintingCopiesAppendsThemAndTheFormCaptionsEach)
{
    TfrmEntryDoc* f = Open();
    TfrxReport report;
    for (const char* text : {"Halaman 1", "Halaman 2"}) {
        TfrxPreparedPage page;
        TfrxPreparedItem item;
        item.Bounds = QRectF(10, 10, 60, 5);
        item.Text = QString::fromLatin1(text);
        page.Items.push_back(item);
        report.PreparedPages().AddPage(page);
    }
    // Copy numbers reach the handler from 0, and 0 means the report's own page, which is why one
    // is added for the printed text. The handler appends an item, so a page captioned twice would
    // show it.
    const auto caption = [](int copy, TfrxPreparedPage& page) {
        TfrxPreparedItem item;
        item.Text = QStringLiteral("Lembar ke-%1").arg(copy + 1);
        page.Items.push_back(item);
    };
    // No copies: the pages stay as they are and nothing is captioned.
    int asked = 0;
    f->PrintCompositeReport(report, 0, [&](int, TfrxPreparedPage&) { ++asked; });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(report.PreparedPages().Count(), 2);
    // Two pages with two copies give 2 + 2 x 2 = 6 pages. If the report's own pages were captioned
    // before they were copied, the later ones would read "Halaman 1+Lembar ke-1+Lembar ke-2".
    f->PrintCompositeReport(report, 2, caption);
    QStringList pages;
    for (const TfrxPreparedPage& p : report.PreparedPages().Pages()) {
        QStringList texts;
        for (const TfrxPreparedItem& i : p.Items)
            texts << i.Text;
        pages << texts.join(QLatin1Char('+'));
    }
    EXPECT_EQ(pages, (QStringList{"Halaman 1+Lembar ke-1", "Halaman 2+Lembar ke-1", "Halaman 1+Lembar ke-2",
                                  "Halaman 2+Lembar ke-2", "Halaman 1+Lembar ke-3", "Halaman 2+Lembar ke-3"}));
    // Without a handler the copies are the pages as they were.
    TfrxReport plain;
    // One already captioned page serves as the source; without a handler its copy must equal it in
    // full, with nothing added to either.
    plain.PreparedPages().AddPage(report.PreparedPages().Page(0));
    f->PrintCompositeReport(plain, 1, {});
    ASSERT_EQ(plain.PreparedPages().Count(), 2);
    EXPECT_TRUE(plain.PreparedPages().Page(1) == plain.PreparedPages().Page(0));
    EXPECT_EQ(Tag(f->frReport1), 5120);
}

TEST_F(ActivityFormTest, PreviewMenuRemembersScreenOrPrinter)
{
    // The menu choice is a lasting state of the form: it changes what PreviewToPrinter reports and
    // the text of the button together. The ampersand in the text marks the access key.
    TfrmEntryDoc* f = Open();
    EXPECT_FALSE(f->PreviewToPrinter());
    f->popPrinter->trigger();
    EXPECT_TRUE(f->PreviewToPrinter());
    EXPECT_EQ(f->PriviewButton->text(), QStringLiteral("Pr&inter"));
    f->popPreview->trigger();
    EXPECT_FALSE(f->PreviewToPrinter());
    EXPECT_EQ(f->PriviewButton->text(), QStringLiteral("Pre&view"));
}

TEST_F(ActivityFormTest, RecordCountCaptionOfTheDetailTab)
{
    TfrmEntryDoc* f = Open();
    TMemTable& lines = f->Module->Lines;
    // With no lines the tab shows the bare word, without a position or count.
    f->SetRecordCountCaption(f->TabSheet1, &f->LinesSource);
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("Items"));
    for (int i = 1; i <= 12; ++i) {
        lines.Append();
        lines.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(i);
        lines.Post();
    }
    lines.SetRecNo(3);
    f->SetRecordCountCaption(f->TabSheet1, &f->LinesSource);
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("#3 | 12 Items"));
    f->SetRecordCountCaption(f->TabSheet1, &f->LinesSource, QStringLiteral("Lines"));
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("#3 | 12 Lines"));
}

TEST_F(ActivityFormTest, GridLayoutFilesFollowTheSavePositionSwitch)
{
    const QString file = ActivityGridLayoutFileName(QStringLiteral("frmEntryDoc"), QStringLiteral("DBGrid1"));
    // A file left from an earlier run would make the round with the switch off fail, so it is
    // removed first. For the same reason that round must come before the one that writes the file.
    QFile::remove(file);
    TRegIniFile settings{QString::fromLatin1(KestrovaRegistryKey)};
    AddDocs({10});   // a document being browsed closes without a question
    struct Case {
        const char* name;
        bool savePosition;
    } cases[] = {{"switch off", false}, {"switch on", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is written before the form is opened, and the check after opening shows that
        // the form has taken it over. Only the grid columns follow it; SaveForm stays false in
        // both rounds.
        settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SavePosition"), c.savePosition);
        TfrmEntryDoc* f = Open(10);
        EXPECT_EQ(f->FormProperty->SaveGridColumns(), c.savePosition);
        EXPECT_FALSE(f->FormProperty->SaveForm());
        // A width unlike a default one, so finding 211 in the next form can only come from the
        // saved layout.
        f->DBGrid1->Columns()[1]->SetWidth(211);
        f->close();
        ASSERT_TRUE(FormGone());
        EXPECT_EQ(QFileInfo::exists(file), c.savePosition);
    }
    // The next form of the same name gets the saved width back.
    TfrmEntryDoc* f = Open(10);
    EXPECT_EQ(f->DBGrid1->Columns()[1]->Width(), 211);
    // The setting lies outside the form and the company data, so it is switched off at the end
    // lest forms opened later write layout files.
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SavePosition"), false);
}

TEST_F(ActivityFormTest, EnterInTheDetailGridMovesToTheNextCellAndAppendsAfterTheLastRow)
{
    TfrmEntryDoc* f = Open();
    QApplication::setActiveWindow(f);
    TMemTable& lines = f->Module->Lines;
    lines.Append();
    lines.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(1);
    lines.Post();
    f->DBGrid1->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f->DBGrid1->hasFocus(); }));
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);   // entering the grid selects the first column
    // Starts one column before the end: the first Return goes from index 2 to 3 and adds no row.
    // The second leaves the last column of the last row, so it wraps to index 0 and puts the table
    // into insert state.
    f->DBGrid1->SetSelectedIndex(2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 3);
    EXPECT_EQ(lines.RecordCount(), 1);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(lines.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f->DBGrid1->hasFocus());
}

TEST_F(ActivityFormTest, SetFocusComponentFocusesAnEnabledVisibleControlByName)
{
    TfrmEntryDoc* f = Open();
    QApplication::setActiveWindow(f);
    // The name is given in capitals on purpose: control names are matched without regard to case.
    // The form may set the focus a little later, hence the wait.
    f->SetFocusComponent(f->Module, QStringLiteral("EDTNOTES"), nullptr);
    EXPECT_TRUE(WaitFor([&] { return f->edtNotes->hasFocus(); }));
    f->edtDocNo->setEnabled(false);
    f->SetFocusComponent(f->Module, QStringLiteral("edtDocNo"), nullptr);
    // Events still waiting are carried out first, so a focus change that was merely put off would
    // show up. A disabled control, and below it an unknown name, must leave the focus where it was
    // without raising.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->edtNotes->hasFocus());
    f->SetFocusComponent(f->Module, QStringLiteral("noSuchControl"), nullptr);
    EXPECT_TRUE(f->edtNotes->hasFocus());
}

// The template-layout table belongs to the form: freeing the form frees it too (a source
// still pointing at it learns that its dataset is gone).
TEST_F(ActivityFormTest, FreeingTheFormFreesItsTemplateLayoutTable)
{
    TfrmEntryDoc* f = Open();
    // The watcher knows the table but does not own it, so its dataset turning null can only mean
    // that the table itself was destroyed with the form.
    TDataSource watcher(f->TemplateLayout);
    ASSERT_EQ(watcher.DataSet(), f->TemplateLayout);
    delete Form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(watcher.DataSet(), nullptr);
}

// A window that lays itself out: a number box that gives back the document's number on Esc,
// a party box that gives back only what was typed over, and Cancel.
class TfrmOwnEntry : public TfrmActivity {
public:
    // The tag argument selects the base constructor for windows that build their own controls, so
    // the layout, the boxes and the button are made here.
    TfrmOwnEntry() : TfrmActivity(nullptr, TOwnLayout{})
    {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit** box : {&edtNumber, &edtParty, &edtNotes}) {
            *box = new QLineEdit(this);
            layout->addWidget(*box);
        }
        btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
        // This property marks the button that Escape presses when no box has used the key.
        btnCancel->setProperty("Cancel", true);
        layout->addWidget(btnCancel);
        connect(btnCancel, &QPushButton::clicked, this, [this] { ++Cancelled; });
        // The chain begins with the notes box although it was created last of the three, so a
        // passing Tab test follows this list and not the order of creation. The null entry takes
        // no place: Tab goes from the notes straight to the number.
        SetTabChain({edtNotes, nullptr, edtNumber, edtParty, btnCancel});
        // The callback returns true when it has used the key and false to let Escape go on to
        // Cancel. This box returns true whatever it holds, so Escape in it does not cancel the
        // window.
        RestoreOnEscape(edtNumber, [this] {
            edtNumber->setText(Number);
            return true;
        });
        // Typing sets the modified mark, and giving the value back clears it. The first Escape
        // after typing therefore restores the party, and a second one finds nothing to restore and
        // reaches Cancel.
        RestoreOnEscape(edtParty, [this] {
            if (!edtParty->isModified())
                return false;
            edtParty->setText(Party);
            edtParty->setModified(false);
            return true;
        });
    }
    QLineEdit* edtNumber = nullptr;
    QLineEdit* edtParty = nullptr;
    QLineEdit* edtNotes = nullptr;
    QPushButton* btnCancel = nullptr;
    QString Number = QStringLiteral("SO-7");
    QString Party = QStringLiteral("C-1");
    int Cancelled = 0;
    bool Filling() const { return FFilling; }
    // This and the small methods around it open protected parts of the base to the tests;
    // RefuseCell does what a window's cell handler would do on bad input.
    QWidget* HandOver(const QList<QTableWidget*>& grids) { return HandOverCellEditors(grids); }
    void RefuseCell() { FCellRefused = true; }
    bool CellRefused() const { return FCellRefused; }
};

// Esc in a box of the header gives back what the document holds; with nothing to give back, and
// in a box without the rule, Esc is the window's Cancel. The Tab order is the one the window gives.
TEST_F(ActivityFormTest, EscGivesBackTheDocumentsValueOrCancelsAndTabFollowsTheWindowsChain)
{
    TfrmOwnEntry f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edtNumber->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f.edtNumber->hasFocus(); }));
    QTest::keyClicks(f.edtNumber, QStringLiteral("X"));
    QTest::keyClick(f.edtNumber, Qt::Key_Escape);
    EXPECT_EQ(f.edtNumber->text(), QStringLiteral("SO-7"));
    EXPECT_EQ(f.Cancelled, 0);
    // Tab goes on to the party box, the next control of the chain.
    QTest::keyClick(f.edtNumber, Qt::Key_Tab);
    ASSERT_TRUE(WaitFor([&] { return f.edtParty->hasFocus(); }));
    QTest::keyClicks(f.edtParty, QStringLiteral("C-9"));
    QTest::keyClick(f.edtParty, Qt::Key_Escape);
    EXPECT_EQ(f.edtParty->text(), QStringLiteral("C-1"));
    EXPECT_EQ(f.Cancelled, 0);
    // The value was just given back and the box counts as unmodified, so the same key now falls
    // through to Cancel.
    QTest::keyClick(f.edtParty, Qt::Key_Escape);
    EXPECT_EQ(f.Cancelled, 1);
    f.edtNotes->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f.edtNotes->hasFocus(); }));
    QTest::keyClicks(f.edtNotes, QStringLiteral("abc"));
    // The notes box has no restore rule, so the first Escape already cancels, and the typed text
    // is left as it is.
    QTest::keyClick(f.edtNotes, Qt::Key_Escape);
    EXPECT_EQ(f.edtNotes->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.Cancelled, 2);
    QTest::keyClick(f.edtNotes, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([&] { return f.edtNumber->hasFocus(); }));
}

// What the entry windows share for their lines and totals: amounts shown to the ten-thousandth
// exactly, however large; the line grid's editing keys and widths; when a tax line shows.
TEST_F(ActivityFormTest, AmountsLineGridsAndTaxLinesOfTheEntryWindows)
{
    // Raw counts ten-thousandths, so 15000 shows as 1.5 with trailing zeros dropped. The first
    // amount is the largest 64-bit value and lies beyond what a double holds exactly, so its last
    // digits come out right only with whole-number arithmetic. Brackets replace the minus sign and
    // leave zero alone.
    const struct {
        int64_t Raw;
        bool Brackets;
        const char* Shown;
    } amounts[] = {
        {922337203685477LL * 10000 + 5807, false, "922,337,203,685,477.5807"},
        {1234567890123456LL, false, "123,456,789,012.3456"},
        {-12345, false, "-1.2345"},
        {-12345, true, "(1.2345)"},
        {0, true, "0"},
        {15000, false, "1.5"},
    };
    for (const auto& a : amounts)
        EXPECT_EQ(TfrmActivity::ShownAmount(Currency::FromRaw(a.Raw), a.Brackets), QString::fromLatin1(a.Shown)) << a.Shown;

    QWidget owner;
    QTableWidget* lines = TfrmActivity::NewLineGrid(&owner, "DBGrid1", 1, 4);
    EXPECT_EQ(lines->objectName(), QStringLiteral("DBGrid1"));
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->editTriggers(),
              QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // The list sets the first columns, here 0 and 1; those after it get the common width of 70.
    TfrmActivity::SetColumnWidths(lines, {90, 200}, 70);
    EXPECT_EQ(lines->columnWidth(1), 200);
    EXPECT_EQ(lines->columnWidth(3), 70);
    // With the last argument false a double click does not open the cell editor, which leaves it
    // free for another use; typing and the edit key still do.
    QTableWidget* searched = TfrmActivity::NewLineGrid(&owner, "DBGrid2", 0, 2, false);
    EXPECT_EQ(searched->editTriggers(), QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);

    // A tax line needs the switch on and a code of its own. It then shows when it has an amount,
    // even if no line uses the code, or when some line's code contains it: S is found in PS. With
    // a count of 1 only P is looked at, so S with a zero amount is not shown.
    const QStringList lineCodes{QStringLiteral("P"), QStringLiteral("PS")};
    const auto codes = [&](int i) { return lineCodes[i]; };
    EXPECT_FALSE(TfrmActivity::TaxLineShown(false, QStringLiteral("P"), Currency::FromRaw(10000), 2, codes));
    EXPECT_FALSE(TfrmActivity::TaxLineShown(true, QString(), Currency::FromRaw(10000), 2, codes));
    EXPECT_TRUE(TfrmActivity::TaxLineShown(true, QStringLiteral("X"), Currency::FromRaw(1), 2, codes));
    EXPECT_TRUE(TfrmActivity::TaxLineShown(true, QStringLiteral("S"), Currency(), 2, codes));
    EXPECT_FALSE(TfrmActivity::TaxLineShown(true, QStringLiteral("S"), Currency(), 1, codes));
}

// The totals the window gives as figures: an amount to the ten-thousandth, a formula as it
// stands, a tax line with its caption shown or left out (hidden, or in its place emptied), a box
// the clerk is typing in kept; no figure counts as typing; the page of lines counts them.
TEST_F(ActivityFormTest, TheTotalsShowTheFiguresTheWindowGives)
{
    TfrmOwnEntry f;
    auto* subtotal = new QLabel(&f);
    auto* taxCaption = new QLabel(QStringLiteral("Tax"), &f);
    auto* tax = new QLabel(&f);
    auto* discount = f.edtNotes;
    auto* formula = f.edtParty;
    int typing = 0;
    // Counts text changes made outside a fill. ShowTotalFigures must raise the Filling mark while
    // it writes, so that a window does not take its own figures for typing.
    QObject::connect(discount, &QLineEdit::textChanged, &f, [&] {
        if (!f.Filling())
            ++typing;
    });
    // Shown before the checks, because isVisible is true only when the parents of a widget are
    // shown too.
    f.show();
    using F = TfrmActivity::TTotalFigure;
    f.ShowTotalFigures({F{.Value = subtotal, .Amount = Currency::FromRaw(1234567895)},
                        F{.Value = discount, .Amount = Currency::FromRaw(-5)},
                        F{.Value = formula, .Text = QStringLiteral("10+5")},
                        F{.Value = tax, .Amount = Currency::FromRaw(110000), .Shown = true, .Caption = taxCaption,
                          .CaptionText = QStringLiteral("PPN 11% :")}});
    EXPECT_EQ(subtotal->text(), QStringLiteral("123,456.7895"));
    EXPECT_EQ(discount->text(), QStringLiteral("-0.0005"));
    EXPECT_EQ(formula->text(), QStringLiteral("10+5"));
    EXPECT_EQ(taxCaption->text(), QStringLiteral("PPN 11% :"));
    EXPECT_EQ(tax->text(), QStringLiteral("11"));
    EXPECT_TRUE(tax->isVisible() && taxCaption->isVisible());
    EXPECT_EQ(typing, 0);

    // Left out: hidden with its caption, its amount still set; a box being typed in keeps its text.
    discount->setText(QStringLiteral("7,5"));
    // The setText above ran outside a fill and was counted, so the counter starts again from zero.
    typing = 0;
    // The tax figure brings no caption text this time, so the caption is hidden but keeps its
    // wording. Keep protects the box being typed in: 10000 would show as 1, yet "7,5" stays.
    f.ShowTotalFigures({F{.Value = tax, .Amount = Currency::FromRaw(20000), .Shown = false, .Caption = taxCaption},
                        F{.Value = discount, .Amount = Currency::FromRaw(10000), .Keep = true}});
    EXPECT_FALSE(tax->isVisible() || taxCaption->isVisible());
    EXPECT_EQ(tax->text(), QStringLiteral("2"));
    EXPECT_EQ(taxCaption->text(), QStringLiteral("PPN 11% :"));
    EXPECT_EQ(discount->text(), QStringLiteral("7,5"));
    // A figure that does not say whether it shows keeps its showing.
    f.ShowTotalFigures({F{.Value = tax, .Amount = Currency::FromRaw(30000)}});
    EXPECT_FALSE(tax->isVisible());
    EXPECT_EQ(tax->text(), QStringLiteral("3"));

    // Left out in its place: caption and amount emptied, both still shown.
    tax->show();
    taxCaption->show();
    // With Blank a figure that is not shown keeps its place: both labels stay visible and are
    // emptied, even though an amount and a caption text were given.
    f.ShowTotalFigures({F{.Value = tax, .Amount = Currency::FromRaw(20000), .Shown = false, .Caption = taxCaption,
                          .CaptionText = QStringLiteral("PPN :")}},
                       TfrmActivity::THiddenFigure::Blank);
    EXPECT_TRUE(tax->isVisible() && taxCaption->isVisible());
    EXPECT_EQ(tax->text(), QString());
    EXPECT_EQ(taxCaption->text(), QString());
    EXPECT_EQ(typing, 0);

    QTabWidget pages;
    pages.addTab(new QWidget, QString());
    TfrmActivity::ShowLineCounter(&pages, 0, 3, 12, QStringLiteral("Items"));
    EXPECT_EQ(pages.tabText(0), QStringLiteral("#3 | 12 Items"));
    // Unlike SetRecordCountCaption on an empty table, this counter prints a count of 0 too. The
    // last argument set to false leaves the bare caption.
    TfrmActivity::ShowLineCounter(&pages, 0, 1, 0, QStringLiteral("Items"));
    EXPECT_EQ(pages.tabText(0), QStringLiteral("#1 | 0 Items"));
    TfrmActivity::ShowLineCounter(&pages, 0, 1, 0, QStringLiteral("Items"), false);
    EXPECT_EQ(pages.tabText(0), QStringLiteral("Items"));
}

// Saving or closing with a cell being typed: the open editor hands its text to the cell, the
// grid takes the focus back and the window learns whether the cell refused it; with the caret in
// a box of the header the grid is left alone and the box is named.
TEST_F(ActivityFormTest, TheOpenCellEditorHandsItsTextOverAndARefusalIsKnown)
{
    TfrmOwnEntry f;
    QTableWidget* lines = TfrmActivity::NewLineGrid(&f, "DBGrid1", 2, 2);
    f.layout()->addWidget(lines);
    QStringList taken;
    // The grid reports a change once the editor's text has reached the item, so the list records
    // what was handed over and when.
    QObject::connect(lines, &QTableWidget::itemChanged, &f, [&](QTableWidgetItem* item) {
        taken << item->text();
        if (item->text() == QStringLiteral("bad"))
            f.RefuseCell();
    });
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Typing the first character opens the editor, and the rest has to go to that editor, not to
    // the grid. The wait lasts until a child of the grid holds the focus; "12" is therefore sent
    // as "1" to the grid and "2" to the editor.
    const auto typeInCell = [&](const QString& text) {
        lines->setFocus();
        lines->setCurrentCell(0, 1);
        QTest::keyClicks(lines, text.left(1));
        if (!WaitFor([&] { return QApplication::focusWidget() != lines && lines->isAncestorOf(QApplication::focusWidget()); }))
            return false;
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        return true;
    };
    ASSERT_TRUE(typeInCell(QStringLiteral("12")));
    QWidget* editor = QApplication::focusWidget();
    // The hand-over returns the widget that had the focus when it began. The editor may be on its
    // way out by then, so its address is only compared and not used.
    EXPECT_EQ(f.HandOver({lines}), editor);
    EXPECT_EQ(taken, QStringList{QStringLiteral("12")});
    EXPECT_EQ(lines->item(0, 1)->text(), QStringLiteral("12"));
    EXPECT_TRUE(lines->hasFocus());
    EXPECT_FALSE(f.CellRefused());

    ASSERT_TRUE(typeInCell(QStringLiteral("bad")));
    f.HandOver({lines});
    EXPECT_TRUE(f.CellRefused());

    f.edtParty->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f.edtParty->hasFocus(); }));
    taken.clear();
    EXPECT_EQ(f.HandOver({lines}), f.edtParty);
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(f.edtParty->hasFocus());
    // The cell before was refused, yet the mark is down again: each hand-over starts without a
    // refusal and reports its own result alone.
    EXPECT_FALSE(f.CellRefused());
}

// The template lays out the window's parts: a row's caption (when it has one) on the part's
// label, check box or group, the label and its controls shown as the row's screen switch says, a
// part that takes the caption only left shown, a part the template has no row for left as it
// is. The grids' own titles come from the language in use, the built-in ones without it.
TEST_F(ActivityFormTest, TheTemplateLaysOutTheWindowsPartsAndTheGridsTitles)
{
    TfrmOwnEntry f;
    auto* number = new QLabel(QStringLiteral("No."), &f);
    auto* date = new QLabel(QStringLiteral("Date"), &f);
    auto* title = new QLabel(QStringLiteral("Order"), &f);
    auto* taxable = new QCheckBox(QStringLiteral("Taxable"), &f);
    auto* address = new QGroupBox(QStringLiteral("Address"), &f);
    auto* untouched = new QLabel(QStringLiteral("Notes"), &f);
    f.show();
    struct TRow {
        QString Caption;
        bool Visible = true;
    };
    // The key is section and row number. The first row has no caption but is switched off, so it
    // can hide its part while leaving the text as it is.
    const std::map<std::pair<int, int>, TRow> rows{{{0, 0}, {QString(), false}},
                                                    {{0, 1}, {QStringLiteral("Nomor"), false}},
                                                    {{0, 2}, {QStringLiteral("Tanggal"), false}},
                                                    {{1, 1}, {QStringLiteral("Kena pajak"), true}},
                                                    {{0, 4}, {QStringLiteral("Alamat"), true}}};
    // Each part names its section and row, the widget that takes the caption, the controls that go
    // with it and, where given, whether it follows the screen switch. The date has false there and
    // stays shown although its row is switched off. No row exists for {3, 0}, so the notes keep
    // text and showing.
    TfrmActivity::ApplyTemplateParts(rows, {{0, 0, title},
                                            {0, 1, number, {f.edtNumber}},
                                            {0, 2, date, {f.edtParty}, false},
                                            {1, 1, taxable},
                                            {0, 4, address},
                                            {3, 0, untouched, {f.edtNotes}}});
    EXPECT_EQ(title->text(), QStringLiteral("Order"));
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(number->text(), QStringLiteral("Nomor"));
    EXPECT_FALSE(number->isVisible() || f.edtNumber->isVisible());
    EXPECT_EQ(date->text(), QStringLiteral("Tanggal"));
    EXPECT_TRUE(date->isVisible() && f.edtParty->isVisible());
    EXPECT_EQ(taxable->text(), QStringLiteral("Kena pajak"));
    EXPECT_TRUE(taxable->isVisible());
    EXPECT_EQ(address->title(), QStringLiteral("Alamat"));
    EXPECT_EQ(untouched->text(), QStringLiteral("Notes"));
    EXPECT_TRUE(untouched->isVisible() && f.edtNotes->isVisible());

    // The language object is given no texts here, so the titles written in the code are what must
    // come back, in the order of the columns.
    f.LanguageForm1 = new TLanguageForm(&f);
    const char* const titles[2][2] = {{"ITEMNO", "Item No."}, {"QUANTITY", "Qty"}};
    EXPECT_EQ(f.GridTitles("DBGrid1", titles), (QStringList{QStringLiteral("Item No."), QStringLiteral("Qty")}));
}

// A window of typed work whose hand-over is refused as it closes: with the refusal keeping the
// window open it stays without a question; otherwise the closing question still comes. Its save
// runs as an action of the window, its buttons off meanwhile.
class TfrmRefusingEntry : public TfrmOwnEntry {
public:
    // keepsOpen decides what a refused hand-over means on closing: stay open without a word, or go
    // on to the usual question. Cancel is registered as an entry button so that it is switched off
    // during an action.
    explicit TfrmRefusingEntry(bool keepsOpen)
    {
        FRefusalKeepsOpen = keepsOpen;
        SetEntryButtons({btnCancel, nullptr});
    }
    bool Refuses = true;
    int Handed = 0;
    bool CancelWasOff = false;
    // False means that the open editor's value was refused. The counter shows that closing really
    // asks for the hand-over.
    bool CommitOpenEditor() override
    {
        ++Handed;
        return !Refuses;
    }
    bool HasUnsavedWork() override { return true; }
    // The button is looked at from inside the action, the only moment at which it should be off.
    // The value returned tells whether the save succeeded, so a window that still refuses does not
    // save.
    bool SaveEntry() override
    {
        return SaveAsEntryAction([this] {
            CancelWasOff = !btnCancel->isEnabled();
            return !Refuses;
        });
    }
    void DropChanges() override {}
};

TEST_F(ActivityFormTest, ARefusedValueAsTheWindowClosesKeepsItOpenWhereTheWindowSaysSo)
{
    for (const bool keepsOpen : {true, false}) {
        SCOPED_TRACE(keepsOpen ? "keeps open" : "asks");
        // The window deletes itself on close, so the guarded pointer turning null is the sign that
        // the close went through.
        QPointer<TfrmRefusingEntry> f = new TfrmRefusingEntry(keepsOpen);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        ScriptedDialogs dialogs;
        if (!keepsOpen)
            dialogs.Answer(mrNo);
        f->close();
        EXPECT_EQ(dialogs.Questions().size(), keepsOpen ? 0u : 1u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(f.isNull(), !keepsOpen);
        // In the second round the question came, No was answered and the window is gone, so
        // nothing more can be asked of it.
        if (!keepsOpen)
            continue;
        EXPECT_EQ(f->Handed, 1);
        // Once the value is put right the question comes, and Yes saves with the buttons off.
        f->Refuses = false;
        dialogs.Answer(mrYes);
        f->close();
        // One question in total: the first close was stopped by the refusal before any was put.
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(f->CancelWasOff);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        if (f) {
            EXPECT_TRUE(f->btnCancel->isEnabled());
            delete f;
        }
    }
}

} // namespace entryformtest
