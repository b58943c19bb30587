// The company information window as an administrator uses it from the menu: typed into on each
// page, saved with Ctrl+S while the last box is still open, reopened and read back; a quote in
// a tax box refused with the Tax page in front; closing with changes answered No and Cancel;
// a restricted user refused; the default period closed to a non-administrator.

#include "SettingsWindowFixture.h"
#include "support/IndonesianMessages.h"

#include "setup/CompanyDM.h"
#include "setup/CompanyForm.h"
#include "data/IBCustomDataSet.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace setuptest;

namespace {

// Adds one opener to the shared settings fixture. Most tests check the result twice, in the
// widgets or dataset of the window and again with a SQL query through Scalar, so a value that is
// only shown but not stored does not pass.
class CompanyWindowTest : public SettingsWindowTest {
protected:
    // Gives null when the window does not come up or is of another class, because qobject_cast
    // passes null through and rejects foreign types. The tests assert on that before touching a
    // widget, and the restricted-user test expects it. Most callers keep the result in a QPointer,
    // since the window is destroyed after closing and a raw pointer would dangle.
    TfrmCompany* Open()
    {
        return qobject_cast<TfrmCompany*>(ShowPage(QStringLiteral("TShowPage_Company"), QStringLiteral("frmCompany")));
    }
};

// Three pages are filled without a save in between, then one Ctrl+S must store them all. The row
// is read with SQL before the window is reopened, so a failure tells whether writing or reading
// back went wrong.
TEST_F(CompanyWindowTest, EachPageIsTypedSavedAndReadBack)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGeneral);
    EXPECT_TRUE(w->editCompanyName->hasFocus());
    TypeInto(w, "editCompanyName", QStringLiteral("PT Maju Jaya"));
    QTest::keyClick(w->editCompanyName, Qt::Key_Return);  // Enter moves on
    EXPECT_TRUE(w->editAddressLine1->hasFocus());
    QTest::keyClicks(w->editAddressLine1, QStringLiteral("Jl. Sudirman 5"));
    TypeInto(w, "editPhoneNo", QStringLiteral("021-777"));

    w->PageControl1->setCurrentWidget(w->tsPeriod);
    // The two digits are completed to a full year: 27 typed here is 2027 in FISCALYEAR and in the
    // reopened box.
    TypeInto(w, "editFiscalYear", QStringLiteral("27"));
    TypeInto(w, "editWPeriodFromPP", QStringLiteral("2"));
    // Tab leaves the box so that its value is taken. The note and the warning are checked straight
    // afterwards with no wait, so they must be up to date by the time the key has been handled.
    QTest::keyClick(w->editWPeriodFromPP, Qt::Key_Tab);
    EXPECT_TRUE(w->lblNote->isVisible());
    EXPECT_EQ(w->lblWarnNote->text(),
              QStringLiteral("Transactions inserted/edited before period 12 2025 will raise warning message."));

    w->PageControl1->setCurrentWidget(w->tsTax);
    TypeInto(w, "editSN", QStringLiteral("010.000"));
    TypeInto(w, "editTaxNumber", QStringLiteral("01.234.567.8-901.000"));
    TypeInto(w, "edtbranch", QStringLiteral("PST"));
    TypeInto(w, "editKLU", QStringLiteral("46100"));
    // No Tab or Enter comes first, so the save itself has to pick up the text still pending in
    // this box. The 46100 in the KLU column below shows that it did.
    QTest::keyClick(w->editKLU, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // A successful save closes the window, and its deletion may need the event loop, so the test
    // waits for the QPointer to turn null instead of checking at once.
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    // In SQL a null operand makes the whole concatenation null, so this one comparison also proves
    // that none of the nine columns is null. MEMO packs the tax boxes with bars: the serial number
    // comes first, the tax number second, and PST sixth after three empty places. TAXCOMPANYNAME
    // was not typed here, yet it holds the company name.
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME || '/' || ADDRESSLINE1 || '/' || PHONENO || '/' || FISCALYEAR || "
                                    "'/' || WPERIODFROMPP || '/' || WPERIODFROMYYYY || '/' || MEMO || '/' || KLU || '/' || "
                                    "TAXCOMPANYNAME from COMPANY")),
              QStringLiteral("PT Maju Jaya/Jl. Sudirman 5/021-777/2027/2/0/010.000|01.234.567.8-901.000|||"
                             "|PST|/46100/PT Maju Jaya"));

    // The serial number, tax number and branch exist only inside the packed MEMO text, so the
    // reopened boxes also prove that it is split back in the same order.
    w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->editCompanyName->text(), QStringLiteral("PT Maju Jaya"));
    EXPECT_EQ(w->editSN->text(), QStringLiteral("010.000"));
    EXPECT_EQ(w->editTaxNumber->text(), QStringLiteral("01.234.567.8-901.000"));
    EXPECT_EQ(w->edtbranch->text(), QStringLiteral("PST"));
    EXPECT_EQ(w->editFiscalYear->text(), QStringLiteral("2027"));
}

// One bad box must block the whole save, including a good value on another page, and the window
// must stay usable afterwards. The second half uses the same unsaved edits to try Cancel and No on
// the closing question.
TEST_F(CompanyWindowTest, QuoteInTaxBoxIsRefusedWithTheTaxPageInFront)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    w->PageControl1->setCurrentWidget(w->tsTax);
    TypeInto(w, "editSN", QStringLiteral("01'2"));
    // Leaves the Tax page before saving. Without this the later check for the Tax page in front
    // would pass even if the refusal did not switch pages.
    w->PageControl1->setCurrentWidget(w->tsGeneral);
    TypeInto(w, "editCountry", QStringLiteral("Indonesia"));
    QTest::keyClick(w->editCountry, Qt::Key_S, Qt::ControlModifier);
    // An assertion that stops the test, because the next line indexes Errors[0] and must not run
    // on an empty list.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Form Serial Number Cannot contain any of the"))) << Errors[0].toStdString();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsTax);
    EXPECT_TRUE(w->editSN->hasFocus());
    EXPECT_EQ(w->editCountry->text(), QStringLiteral("Indonesia"));
    // The coalesce turns a null country into a dash, so a dash means the Indonesia typed on the
    // other page was not written along with the refused save.
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(COUNTRY, '-') from COMPANY")), QStringLiteral("-"));
    // Cancel keeps the window with the changes, No discards them.
    dialogs.Answer(mrCancel);
    // The question is raised and answered while click() runs, so the answer has to be set before
    // it.
    w->btnCancel->click();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->editCountry->text(), QStringLiteral("Indonesia"));
    dialogs.Answer(mrNo);
    w->btnCancel->click();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    // Two identical entries, one for the Cancel round and one for the No round. A missing or an
    // extra question changes the list and fails.
    EXPECT_EQ(dialogs.Messages(), QStringList(2, QStringLiteral("Data has not been saved yet, do you wish to save your data?")));
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(COUNTRY, '-') from COMPANY")), QStringLiteral("-"));
}

// User 2 is tried twice, first as seeded and then with USERLEVEL 1. The second level is enough to
// open the window but not to edit the default period.
TEST_F(CompanyWindowTest, RestrictedUserIsRefusedAndOnlyAdministratorsSetTheDefaultPeriod)
{
    SignIn(2);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Errors.isEmpty());
    Errors.clear();
    ExecCommit(QStringLiteral("update USERS set USERLEVEL = 1 where USERID = 2"));
    // Signs in again after the update so that the window is opened by a session begun with the new
    // level.
    SignIn(2);
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->editDefaultPeriodPP->isEnabled());
    EXPECT_FALSE(w->editDefaultPeriodYYYY->isEnabled());
    // The fiscal year box acts as the control: it shows that the default period boxes are disabled
    // individually, not the whole window.
    EXPECT_TRUE(w->editFiscalYear->isEnabled());
}

// Covers both branch buttons: deleting the default branch is refused, and a row begun with the add
// button is stored by the OK of the company window.
TEST_F(CompanyWindowTest, BranchIsAddedInTheGridAndSavedWithTheCompany)
{
    // With ISNATIVE set to 1 this row counts as the default branch, which is what the refused
    // delete below relies on.
    ExecCommit(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('PST', 'Pusat', 1)"));
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    w->PageControl1->setCurrentWidget(w->tsBranch);
    w->btnDeleteBranch->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot delete It is Default Branch.")});
    // Emptied so that the check after OK sees only errors from adding and saving.
    Errors.clear();
    w->btnAddBranch->click();
    // The dataset is reached through the window's own module, so it is used only while the window
    // is open; after OK the result is read with SQL.
    TIBDataSet* b = w->dmCompany()->tblBranchCodes();
    ASSERT_EQ(b->State(), TDataSetState::dsInsert);
    // The values go straight into the dataset and nothing posts the row here. OK therefore has to
    // post the pending insert before it saves.
    b->FieldByName(QStringLiteral("BRANCHCODE"))->SetAsString(QStringLiteral("SBY"));
    b->FieldByName(QStringLiteral("BRANCHNAME"))->SetAsString(QStringLiteral("Surabaya"));
    w->btnOK->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    // The inner query sorts first so that list() joins the codes in a fixed order.
    EXPECT_EQ(Scalar(QStringLiteral("select list(BRANCHCODE, ',') from (select BRANCHCODE from BRANCHCODES order by 1)")),
              QStringLiteral("PST,SBY"));
}

// "<New Currency>" at the end of the open default-currency list opens the currency card; the
// currency saved there becomes the default currency. Delete in the box clears it, and the
// company is saved with the new one.
TEST_F(CompanyWindowTest, NewCurrencyFromTheListBecomesTheDefaultAndDeleteClearsIt)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    TDBLookupComboBox* box = w->cboCurrency;
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Delete);
    // The field is null in memory before anything is saved. The wait further down depends on this:
    // it takes the first non-null value as the sign that the new currency has arrived.
    EXPECT_TRUE(w->dmCompany()->tblCompany()->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->IsNull());

    // Called through QComboBox, where showPopup is public. It is virtual, so an override in the
    // derived box still runs.
    static_cast<QComboBox*>(box)->showPopup();
    QApplication::processEvents();
    const int last = box->count() - 1;
    ASSERT_EQ(box->itemText(last), QStringLiteral("<New Currency>"));
    // Marks the row in the open list and confirms it with Return in the view, the keyboard way of
    // choosing, so the box reacts as it would to a user.
    box->view()->setCurrentIndex(box->view()->model()->index(last, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QApplication::processEvents();
    QWidget* card = nullptr;
    // The card is a separate top-level window that may appear only after further events, so it is
    // looked for by object name until it is visible.
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmCurrency") && t->isVisible())
                card = t;
        return card != nullptr;
    })) << Errors.join(QLatin1Char('|')).toStdString();
    // The entry belongs to the open list only. Left in the closed box, it could be taken for a
    // real currency.
    EXPECT_EQ(box->findText(QStringLiteral("<New Currency>")), -1);
    TypeInto(card, "editCurrencyName", QStringLiteral("SGD"));
    TypeInto(card, "editExchangeRate", QStringLiteral("1"));
    // Sent to the focused widget because the rate box was typed into last and is still open, so
    // the card too must save a pending value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] {
        return !w->dmCompany()->tblCompany()->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->IsNull();
    })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(box->currentText(), QStringLiteral("SGD"));
    // Sent to a box of the company window by name, so this saves the company whatever the closing
    // card left focused.
    QTest::keyClick(w->editCompanyName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); })) << Errors.join(QLatin1Char('|')).toStdString();
    // The inner join returns no row when the company has no currency or an unknown one, so SGD
    // proves that the id was saved and points to the new card.
    EXPECT_EQ(Scalar(QStringLiteral("select c.CURRENCYNAME from COMPANY p join CURRENCY c on c.CURRENCYID = p.DEFAULTCURRENCYID")),
              QStringLiteral("SGD"));
}

// In Indonesian the open default-currency list ends with the new currency in Indonesian, and
// choosing it still opens the currency card.
TEST_F(CompanyWindowTest, TheDefaultCurrencyListOffersTheNewCurrencyInIndonesian)
{
    ScriptedDialogs dialogs;
    // Set up before Open so that the window and its list are created under the Indonesian texts.
    testsupport::ScopedIndonesianMessages indonesian;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    TDBLookupComboBox* box = w->cboCurrency;
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QComboBox*>(box)->showPopup();
    QApplication::processEvents();
    const int last = box->count() - 1;
    ASSERT_EQ(box->itemText(last), QStringLiteral("<Mata Uang Baru>"));
    // The entry must be replaced, not added beside the English one.
    EXPECT_EQ(box->findText(QStringLiteral("<New Currency>")), -1);
    box->view()->setCurrentIndex(box->view()->model()->index(last, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QApplication::processEvents();
    QWidget* card = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmCurrency") && t->isVisible())
                card = t;
        return card != nullptr;
    })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(box->findText(QStringLiteral("<Mata Uang Baru>")), -1) << "the entry goes with the list";
    // Closed with nothing typed. Only the opening is under test here, and the last check makes
    // sure that leaving the card reports no error.
    card->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The branch grid's popup menu answers its key: Ctrl+Insert in the grid starts a new branch row.
TEST_F(CompanyWindowTest, CtrlInsertInTheBranchGridStartsANewRow)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    ASSERT_NE(w->popBranch, nullptr);
    EXPECT_EQ(w->popBranchAdd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    w->PageControl1->setCurrentWidget(w->tsBranch);
    w->dbgBranchCodes->setFocus();
    // The popup menu is not opened. The key goes to the focused grid alone, so the shortcut has to
    // work from there.
    QTest::keyClick(w->dbgBranchCodes, Qt::Key_Insert, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->dmCompany()->tblBranchCodes()->State(), TDataSetState::dsInsert);
}

// Opened and closed untouched with the close button, twice: no question. A box edited and the
// window closed: the question, answered No.
TEST_F(CompanyWindowTest, ClosedUntouchedAsksNothingAndClosedAfterAnEditAsks)
{
    ScriptedDialogs dialogs;
    // The second round catches state that the first opening leaves behind and that would mark a
    // fresh window as changed.
    for (const int round : {1, 2}) {
        QPointer<TfrmCompany> w = Open();
        ASSERT_FALSE(w.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(w->isVisible());
        // Lets events queued by the opening run before the close, so that a late update that marks
        // the data as changed shows up as a question.
        QApplication::processEvents();
        w->close();
        // Either a destroyed or a hidden window counts as closed. The null test must come first,
        // because it keeps the second half from using a window that is gone.
        EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << round;
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << round << " " << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    }
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    TypeInto(w, "editPhoneNo", QStringLiteral("021-888"));
    dialogs.Answer(mrNo);
    w->close();
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Data has not been saved yet, do you wish to save your data?")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The clerk closes the list and drops it down again at once (a second click on the box): the
// "<New Currency>" entry is still there, shown as a row of the open list, in the list's colours.
TEST_F(CompanyWindowTest, NewCurrencyStaysInTheListDroppedDownAgain)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    auto* box = static_cast<QComboBox*>(w->cboCurrency);
    box->setFocus(Qt::MouseFocusReason);
    // The assertions inside leave only this lambda, not the test, so later stages still run after
    // a failure. The trace text tells which stage failed.
    const auto expectShown = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        ASSERT_TRUE(box->view()->isVisible());
        const int at = box->findText(QStringLiteral("<New Currency>"));
        ASSERT_GE(at, 0);
        const QModelIndex index = box->view()->model()->index(at, 0);
        // Scrolls first because visualRect is relative to the viewport: in a long list the last
        // row would lie outside it even though it is present.
        box->view()->scrollTo(index);
        const QRect rect = box->view()->visualRect(index);
        EXPECT_TRUE(box->view()->viewport()->rect().intersects(rect)) << "the entry lies outside the list";
        EXPECT_GT(rect.height(), 0);
        const QVariant colour = index.data(Qt::ForegroundRole);
        // A model without a colour of its own for the row leaves the view to draw with the
        // palette's text colour, so that is the one compared with the background.
        const QColor text = colour.isValid() ? colour.value<QBrush>().color() : box->view()->palette().color(QPalette::Text);
        EXPECT_NE(text, box->view()->palette().color(QPalette::Base)) << "drawn in the list's background colour";
    };
    box->showPopup();
    expectShown("dropped down");
    // No events are handled between hiding and showing, so anything the closing has put off, such
    // as taking the entry out, is still pending when the list is open again.
    box->hidePopup();
    box->showPopup();
    expectShown("dropped down again at once");
    // One more round of events, after which a delayed clean-up from the first closing must not
    // have removed the entry from the list now open.
    QApplication::processEvents();
    expectShown("once the closing had been handled");
    box->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(box->findText(QStringLiteral("<New Currency>")), -1) << "taken out of the closed list";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// "<New Currency>" chosen from the list and the currency card left with Esc: nothing was changed,
// so the window closed afterwards asks nothing, and the company keeps its currency.
TEST_F(CompanyWindowTest, ANewCurrencyCardLeftWithEscLeavesTheWindowUntouched)
{
    ScriptedDialogs dialogs;
    // A missing currency becomes -1, so that no currency before and none after still compare as
    // equal, definite values.
    const QString before = Scalar(QStringLiteral("select coalesce(DEFAULTCURRENCYID, -1) from COMPANY"));
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    QApplication::processEvents();
    TDBLookupComboBox* box = w->cboCurrency;
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QComboBox*>(box)->showPopup();
    QApplication::processEvents();
    const int last = box->count() - 1;
    ASSERT_EQ(box->itemText(last), QStringLiteral("<New Currency>"));
    box->view()->setCurrentIndex(box->view()->model()->index(last, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QApplication::processEvents();
    // A QPointer here, since Esc may destroy the card and the wait below then has to see null.
    QPointer<QWidget> card;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmCurrency") && t->isVisible())
                card = t;
        return !card.isNull();
    })) << Errors.join(QLatin1Char('|')).toStdString();
    QWidget* name = card->findChild<QWidget*>(QStringLiteral("editCurrencyName"));
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << Errors.join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    // An answer is ready although no question is expected. If one does come, it is recorded in
    // Messages and the check below reports it.
    dialogs.Answer(mrNo);
    w->close();
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(DEFAULTCURRENCYID, -1) from COMPANY")), before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// Keys as a clerk types them: each one goes to whatever holds the focus (a grid's first key
// opens its cell editor, the rest go to the editor).
void TypeAtFocus(const QString& text)
{
    for (const QChar c : text) {
        // The focus is read again for each key because the first key opens the cell editor, which
        // then receives the rest. A pointer kept from before the loop would send everything to the
        // grid.
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        // Only Latin-1 text can be typed this way; toLatin1 gives 0 for other characters.
        QTest::keyClick(at, c.toLatin1());
    }
}

// A branch typed into the grid with Enter between the cells: Enter steps to the name, then to a
// new row; clicking back into the general page posts the typed branch and drops the empty row;
// closing then asks, and Yes saves the branch with the company.
TEST_F(CompanyWindowTest, BranchTypedWithEnterIsPostedOnLeavingTheGridAndSavedOnClosing)
{
    // The one branch present at the start, so the count of 2 further down means this row plus SBY
    // and no empty row.
    ExecCommit(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('PST', 'Pusat', 1)"));
    ScriptedDialogs dialogs;
    QPointer<TfrmCompany> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->dbgBranchCodes->Columns().Items(0)->Title().Alignment(), TAlignment::taCenter);
    EXPECT_EQ(w->dbgBranchCodes->Columns().Items(1)->Title().Alignment(), TAlignment::taCenter);
    w->PageControl1->setCurrentWidget(w->tsBranch);
    w->dbgBranchCodes->setFocus();
    QTest::keyClick(w->dbgBranchCodes, Qt::Key_Insert, Qt::ControlModifier);
    QApplication::processEvents();
    TIBDataSet* b = w->dmCompany()->tblBranchCodes();
    ASSERT_EQ(b->State(), TDataSetState::dsInsert);
    TypeAtFocus(QStringLiteral("SBY"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Column 1 is the name, so Enter went on to the next cell of the same row. After the second
    // Enter the index is 0 again, now on a new row.
    EXPECT_EQ(w->dbgBranchCodes->SelectedIndex(), 1);
    TypeAtFocus(QStringLiteral("Surabaya"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->dbgBranchCodes->SelectedIndex(), 0);
    EXPECT_EQ(b->State(), TDataSetState::dsInsert) << "Enter past the last cell starts a new row";

    w->PageControl1->setCurrentWidget(w->tsGeneral);
    // A real click moves the focus into another box, which is how a user leaves the grid. This is
    // where the typed branch must be kept and the blank row given up.
    QTest::mouseClick(w->editPhoneNo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(b->RecordCount(), 2) << "the empty new row is dropped";
    // The company record was not edited itself, yet it is in edit state after the branch change.
    // The closing question below comes from a window in which only a branch was typed.
    EXPECT_EQ(w->dmCompany()->tblCompany()->State(), TDataSetState::dsEdit);

    dialogs.Answer(mrYes);
    w->close();
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Data has not been saved yet, do you wish to save your data?")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Reads codes with names, so a branch saved without the text of its second cell would fail
    // here.
    EXPECT_EQ(Scalar(QStringLiteral("select list(BRANCHCODE || '=' || BRANCHNAME, ',') from "
                                    "(select BRANCHCODE, BRANCHNAME from BRANCHCODES order by 1)")),
              QStringLiteral("PST=Pusat,SBY=Surabaya"));
}

} // namespace
