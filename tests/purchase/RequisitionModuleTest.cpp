// Requisitions through their module and their window: the number's refused characters, the
// Closed box of a requisition that orders took whole, moving off a requisition that has no
// lines left, the sound of a save, and other users' changes reaching an open requisition.

#include "PurchaseFixture.h"
#include "PurchaseOrderFixture.h"
#include "ShownWindow.h"
#include "support/CompanyFixture.h"
#include "support/OtherUserEvents.h"
#include "support/ClerkKeyboard.h"
#include "support/PlayedSounds.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "purchase/RequisitionDM.h"
#include "purchase/RequisitionForm.h"
#include "rtl/Format.h"
#include "ui/NvActivitiesForm.h"
#include "ui/AnchestorForm.h"
#include "core/PreferenceData.h"
#include "support/ScopedPreferences.h"
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>

#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

using namespace ProjectResourceString;
using namespace purchasetest;

namespace {

class RequisitionModuleTest : public PurchaseOrderTest {
protected:
    // A stored requisition of one line of 5 A.
    int SavedRequisition()
    {
        auto req = Requisition();
        req->AppendLine(QStringLiteral("A"));
        req->SetLineQuantity(0, C("5"));
        req->SaveAndCommit();
        return req->Header().ReqID;
    }
};

// A single quote in the number is refused by name, and nothing is stored.
TEST_F(RequisitionModuleTest, ANumberWithAQuoteIsRefusedForItsCharacter)
{
    auto req = Requisition();
    req->AppendLine(QStringLiteral("A"));
    req->CurrentNumber = QStringLiteral("RQ'1");
    EXPECT_EQ(MessageOf([&] { req->SaveData(); }), Format(SValidateField.Text(), {QStringLiteral("Number"), QStringLiteral("'")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION where REQNO = 'RQ''1'")), C("0"));
}

// The Closed box is shut only on a closed requisition that no line still waits an order for.
TEST_F(RequisitionModuleTest, TheClosedBoxOfAClosedWhollyOrderedRequisitionIsShut)
{
    struct Case {
        int closed;
        const char* ordered;
        bool enabled;
    };
    const Case cases[] = {{1, "5", false}, {1, "3", true}, {0, "5", true}, {0, "0", true}};
    for (const Case& c : cases) {
        const int id = SavedRequisition();
        Exec(QStringLiteral("update REQUISITION set ISCLOSED = %1 where REQID = %2").arg(c.closed).arg(id));
        Exec(QStringLiteral("update REQUISITIONDET set QTYORDERED = %1 where REQID = %2").arg(QLatin1String(c.ordered)).arg(id));
        Commit();
        auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, id));
        EXPECT_EQ(form->cbClosed->isEnabled(), c.enabled) << c.closed << " " << c.ordered;
    }
    auto fresh = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_TRUE(fresh->cbClosed->isEnabled());
}

// Previous on a requisition whose lines were all removed leaves it unsaved and opens the last
// requisition of all; its lines stay stored as they were.
TEST_F(RequisitionModuleTest, PreviousOffARequisitionWithoutLinesOpensTheLastOneUnsaved)
{
    const int first = SavedRequisition();
    const int last = SavedRequisition();
    auto req = Requisition(first);
    req->DeleteLine(0);
    ASSERT_EQ(req->LineCount(), 0);
    req->PreviousRequisition();
    EXPECT_EQ(req->Header().ReqID, last);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET where REQID = %1").arg(first)), C("1"));
    // The hold on the first was let go with it: another clerk may change it now.
    auto other = Requisition(first);
    EXPECT_NO_THROW(other->SetDescription(QStringLiteral("changed")));
}

// A save that stored something is sounded once; Save again with nothing changed stores nothing
// and is silent.
TEST_F(RequisitionModuleTest, ASaveThatStoredTheRequisitionIsSoundedOnce)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    const QString& wav = sounds.Wav;
    const QStringList& played = sounds.Played;

    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    form->Module().AppendLine(QStringLiteral("A"));
    form->btnSave->click();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION where REQID = %1").arg(form->Module().Header().ReqID)),
              C("1"));
    EXPECT_EQ(played, QStringList{wav});
    form->btnSave->click();
    EXPECT_EQ(played.size(), 1);
}

// Another user's change of an item of the lines, once the requisition is being changed, refuses
// the save by name; another user's change of the requisition itself is told at the next change,
// which shows his text.
TEST_F(RequisitionModuleTest, OtherUsersChangesAreToldAndAChangedItemRefusesTheSave)
{
    const int id = SavedRequisition();
    auto req = Requisition(id);
    ASSERT_TRUE(testsupport::ListenerReady(*req));
    QStringList told;
    req->OnInformUser = [&told](const QString& text) { told << text; };
    req->SetLineQuantity(0, C("6"));
    ExecOnFile(Company.Path(), QStringLiteral("update ITEM set ITEMDESCRIPTION = 'Semen baru' where ITEMNO = 'A'"));
    ASSERT_TRUE(WaitFor([&] { return req->ItemsChangedByOthers(); }));
    EXPECT_EQ(MessageOf([&] { req->SaveAndCommit(); }), Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {QStringLiteral("Items")}));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where REQID = %1").arg(id)), C("5"));

    req->Cancel();
    ASSERT_TRUE(testsupport::ListenerReady(*req));
    ExecOnFile(Company.Path(), QStringLiteral("update REQUISITION set DESCRIPTION = 'lain' where REQID = %1").arg(id));
    ASSERT_TRUE(WaitFor([&] { return req->DocumentChangedByOthers(); }));
    EXPECT_TRUE(told.isEmpty());
    req->SetReqDate(March5);
    EXPECT_EQ(told, QStringList{MSG_TRANSACTIONHASCAHANGED.Text()});
    EXPECT_EQ(req->Header().Description, QStringLiteral("lain"));
    EXPECT_FALSE(req->DocumentChangedByOthers());
}

// A template another user removes from under the requisition being changed gives way to the
// default one.
TEST_F(RequisitionModuleTest, ARemovedTemplateGivesWayToTheDefault)
{
    auto req = Requisition();
    ASSERT_TRUE(testsupport::ListenerReady(*req));
    const int standard = req->Header().TemplateID;
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (91, 'Permintaan lain', 28)"));
    Commit();
    req->SetTemplateID(91);
    int listed = 0;
    req->OnTemplatesChanged = [&listed] { ++listed; };
    ExecOnFile(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = 91"));
    ASSERT_TRUE(WaitFor([&] { return req->Header().TemplateID == standard; }));
    EXPECT_GE(listed, 1);
}

// Preview takes the right to enter or change requisitions, Previous the right to view or change
// them.
TEST_F(RequisitionModuleTest, PreviewAndPreviousFollowTheClerksRights)
{
    const int id = SavedRequisition();
    struct Case {
        int create, edit, view;
        bool preview, previous;
    };
    const Case cases[] = {{1, 1, 1, true, true}, {0, 0, 1, false, true}, {0, 1, 0, true, true}, {1, 0, 0, true, false},
                          {0, 0, 0, false, false}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("update USERS set REQUISITION_C = %1, REQUISITION_E = %2, REQUISITIONV = %3 where USERID = %4")
                 .arg(c.create)
                 .arg(c.edit)
                 .arg(c.view)
                 .arg(Clerk));
        Commit();
        auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, id));
        EXPECT_EQ(form->btnPreview->isEnabled(), c.preview) << c.create << c.edit << c.view;
        EXPECT_EQ(form->btnPrevious->isEnabled(), c.previous) << c.create << c.edit << c.view;
    }
}

// A new requisition given a date and a description but no line closes without a question and
// leaves nothing stored; the number edit does not take a single quote.
TEST_F(RequisitionModuleTest, ARequisitionWithoutLinesClosesWithoutAQuestion)
{
    ScriptedDialogs dialogs;
    const int before = Rows(QStringLiteral("select count(*) from REQUISITION"));
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    form->Module().SetDescription(QStringLiteral("Kertas"));
    form->edtReqNo->setFocus();
    form->edtReqNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("RQ'7")).Type(3000));
    EXPECT_EQ(form->edtReqNo->text(), QStringLiteral("RQ7"));
    form->close();
    QTest::qWait(20);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION")), before);
}

// The English captions and their accelerators, which lead to the edits.
TEST_F(RequisitionModuleTest, TheCaptionsLeadToTheirEdits)
{
    SaveLanguageSetting(0);
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    const struct {
        const char* Label;
        const char* Text;
        QWidget* Buddy;
    } labels[] = {{"lblReqNo", "&Requisition No.", form->edtReqNo},
                  {"lblDate", "Requisition &Date", form->findChild<QWidget*>(QStringLiteral("edtDate"))},
                  {"lblDescription", "D&escription", form->findChild<QWidget*>(QStringLiteral("edtDescription"))}};
    for (const auto& l : labels) {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(l.Label));
        ASSERT_NE(label, nullptr) << l.Label;
        EXPECT_EQ(label->text(), QString::fromLatin1(l.Text));
        EXPECT_EQ(label->buddy(), l.Buddy) << l.Label;
    }
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColOrdered)->text(), QStringLiteral("Qty Ordered"));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColReceived)->text(), QStringLiteral("Qty Received"));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColDept)->text(), QStringLiteral("Dept."));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColProject)->text(), QStringLiteral("Project"));
    form->findChild<QWidget*>(QStringLiteral("edtDescription"))->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_R, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(form->edtReqNo->hasFocus());
}

// The window as the clerk meets it: the lines take the keyboard at once, the number and date
// show in the entry colour, the lines' tab counts the lines, Shift+Tab from the first cell
// leaves the lines, the unit cell takes no typing and no Delete, Esc in the number brings back
// the requisition's own, the description keeps 2000 characters; saving keeps the action
// buttons off under the hourglass until it ends.
TEST_F(RequisitionModuleTest, TheWindowTakesTheKeysAsTheClerkExpectsAndKeepsItsButtonsOffWhileSaving)
{
    ScriptedDialogs dialogs;
    ScopedPreferences preferences(Q());
    GetPreferenceData()->MultiUnit = true;
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_TRUE(WaitFor([&] { return form->DBGrid1->hasFocus(); }, 3000));
    EXPECT_EQ(form->DBGrid1->currentRow(), 0);
    EXPECT_EQ(form->DBGrid1->currentColumn(), int(TfrmRequisition::ColItem));
    EXPECT_EQ(WidgetColor(form->edtReqNo), EditEntryColor);
    EXPECT_EQ(WidgetColor(form->edtDate), EditEntryColor);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(tabs, nullptr);
    const QString items = tabs->tabText(0);
    EXPECT_FALSE(items.startsWith(QLatin1Char('#'))) << items.toStdString();
    for (int row = 0; row < 2; ++row) {
        form->DBGrid1->setFocus();
        form->DBGrid1->setCurrentCell(row, TfrmRequisition::ColItem);
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(row == 0 ? QStringLiteral("A") : QStringLiteral("B"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Tab)
                        .Text(QStringLiteral("5"))
                        .Key(Qt::Key_Return)
                        .Type(3000));
    }
    ASSERT_EQ(form->Module().LineCount(), 2);
    form->DBGrid1->setCurrentCell(1, TfrmRequisition::ColQuantity);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("#2 | 2 ") + items);
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColQuantity);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("#1 | 2 ") + items);

    // The unit cell: typing and Delete change nothing.
    const QString unit = form->Module().Line(0).ItemUnit;
    ASSERT_FALSE(unit.isEmpty());
    ASSERT_FALSE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColUnit));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColUnit);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Text(QStringLiteral("x")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(form->Module().Line(0).ItemUnit, unit);
    EXPECT_EQ(form->DBGrid1->item(0, TfrmRequisition::ColUnit)->text(), unit);
    // Shift+Tab from the first cell of the first line leaves the lines.
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab).Type(3000));
    EXPECT_FALSE(form->DBGrid1->hasFocus());
    EXPECT_TRUE(form->isVisible());

    // Esc in the number brings back the requisition's own.
    const QString number = form->edtReqNo->text();
    form->edtReqNo->setFocus();
    form->edtReqNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("RQ9")).Key(Qt::Key_Escape).Type(3000));
    EXPECT_EQ(form->edtReqNo->text(), number);
    EXPECT_TRUE(form->isVisible());

    // 2001 characters pasted into the description: 2000 stay.
    QApplication::clipboard()->setText(QString(2001, QLatin1Char('k')));
    form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(form->edtDescription->text().size(), 2000);

    const std::vector<QWidget*> buttons{form->btnNext, form->btnPrevious, form->btnSave,
                                        form->btnNew,  form->btnPreview,  form->btnClose};
    for (QWidget* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    std::vector<bool> during;
    bool hourglass = false;
    form->Module().OnPlaySound = [&] {
        during.clear();
        for (QWidget* b : buttons)
            during.push_back(b->isEnabled());
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    form->btnSave->click();
    ASSERT_EQ(during.size(), buttons.size()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(during[i]) << buttons[i]->objectName().toStdString();
        EXPECT_TRUE(buttons[i]->isEnabled()) << buttons[i]->objectName().toStdString();
    }
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Read(QStringLiteral("select char_length(DESCRIPTION) from REQUISITION where REQID = %1")
                       .arg(form->Module().Header().ReqID)),
              C("2000"));
}

// A main project with sub-projects of its own typed into a line's project opens the project
// search instead of a refusal; the sub-project is taken.
TEST_F(RequisitionModuleTest, AMainProjectTypedInALineOpensTheProjectSearch)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (901, 'PM-1', 'Induk', 0)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECTID) values (902, "
                        "'PS-1', 'Anak', 0, 901)"));
    Commit();
    ScriptedDialogs dialogs;
    ScopedPreferences preferences(Q());
    GetPreferenceData()->MultiProject = true;
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("5")).Key(Qt::Key_Return).Type(3000));
    ASSERT_EQ(form->Module().LineCount(), 1);
    ASSERT_FALSE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColProject));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColProject);
    QString search;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("PM-1"))
                    .Key(Qt::Key_Return)
                    .Then([&] {
                        if (QWidget* modal = QApplication::activeModalWidget())
                            search = modal->objectName();
                    })
                    .Key(Qt::Key_Escape)
                    .Type(8000));
    EXPECT_FALSE(search.isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(form->Module().Line(0).ProjectID, 0);
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColProject);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PS-1")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(form->Module().Line(0).ProjectID, 902);
    dialogs.Answer(mrNo);
    form->close();
}

// The requisition's template captions and shows its number, date and description; one that
// does not list them gives the window's own back.
TEST_F(RequisitionModuleTest, TheTemplateLaysOutTheNumberDateAndDescription)
{
    for (const char* sql : {
             "update TEMPLATE set ISDEFTEMPLATE = 0 where TEMPLATETYPE = 28",
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (81, 28, 'AAA Ringkas', 1)",
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (82, 28, 'AAB Polos', 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (81, 0, 1, 'Nomor Minta', 1, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (81, 0, 2, '', 0, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (81, 3, 0, 'Catatan', 1, 0)"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    ASSERT_EQ(form->Module().Header().TemplateID, 81);
    const auto label = [&](const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name)); };
    const QString designDate = label("lblDate")->text();
    EXPECT_EQ(label("lblReqNo")->text(), QStringLiteral("Nomor Minta"));
    EXPECT_EQ(label("lblDescription")->text(), QStringLiteral("Catatan"));
    EXPECT_FALSE(label("lblDate")->isVisible());
    EXPECT_FALSE(form->edtDate->isVisible());
    EXPECT_TRUE(form->edtReqNo->isVisible());
    EXPECT_TRUE(form->edtDescription->isVisible());

    form->cboTemplate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(form->Module().Header().TemplateID, 82);
    EXPECT_NE(label("lblReqNo")->text(), QStringLiteral("Nomor Minta"));
    EXPECT_NE(label("lblDescription")->text(), QStringLiteral("Catatan"));
    EXPECT_TRUE(label("lblDate")->isVisible());
    EXPECT_TRUE(form->edtDate->isVisible());
    EXPECT_EQ(label("lblDate")->text(), designDate);
}

} // namespace

// What a line refuses, worded as the clerk reads it: the down-payment item, an item no one has
// (also on a line an order took, whose item is otherwise fixed), a line an order took being
// deleted, and a project with sub-projects of its own.
TEST_F(RequisitionModuleTest, ALineRefusesWithTheWordsOfItsRule)
{
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (60, 'M-60', "
                              "'Induk', 0)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECTID) values "
                              "(61, 'S-61', 'Anak', 0, 60)"));
    const int ordered = SavedRequisition();
    ExecCommit(QStringLiteral("update REQUISITIONDET set QTYORDERED = 2 where REQID = %1").arg(ordered));
    auto fresh = Requisition();
    fresh->AppendLine(QStringLiteral("A"));
    auto taken = Requisition(ordered);
    const QString notFound = QStringLiteral("Item \"NOPE\" not found.\rPress Esc or enter a different value");
    struct Case {
        std::function<void()> Do;
        QString Refusal;
    } cases[] = {
        {[&] { fresh->AppendLine(QStringLiteral("-1")); }, QStringLiteral("Item -1 can not be used")},
        {[&] { fresh->SetLineItem(0, QStringLiteral("-1")); }, QStringLiteral("Item -1 can not be used")},
        {[&] { fresh->AppendLine(QStringLiteral("NOPE")); }, notFound},
        {[&] { fresh->SetLineItem(0, QStringLiteral("NOPE")); }, notFound},
        {[&] { taken->SetLineItem(0, QStringLiteral("NOPE")); }, notFound},
        {[&] { taken->SetLineItem(0, QStringLiteral("B")); }, QStringLiteral("This Item cannot be changed... It is used in transaction(s)")},
        {[&] { taken->DeleteLine(0); }, QStringLiteral("Cannot delete A. It is used in transaction(s)")},
        {[&] { fresh->SetLineProjectID(0, 60); }, QStringLiteral("M-60 not found")},
        {[&] { fresh->SetLineProjectID(0, 61); }, QStringLiteral("<no error>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.Do), c.Refusal);
    EXPECT_EQ(taken->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(fresh->Line(0).ProjectID, 61);
}

// A project's sub-contract item on a line without a job: refused when typed, taken when a cut-off
// carries it.
TEST_F(RequisitionModuleTest, ASubContractItemWithoutAJobIsTakenOnlyFromACutOff)
{
    AddContractorProject();
    for (const bool cutOff : {false, true}) {
        auto req = Requisition();
        req->IsCutOff = cutOff;
        req->AppendLine(QStringLiteral("K"));
        req->SetLineProjectID(0, 6);
        EXPECT_EQ(MessageOf([&] { req->SaveData(); }),
                  cutOff ? QStringLiteral("<no error>") : QStringLiteral("Cannot manual insert Sub Con Item.\rPlease select from Project Job!"));
    }
}

// A project set on a line, even the one it has, leaves the line without a job.
TEST_F(RequisitionModuleTest, SettingTheProjectClearsTheJob)
{
    AddContractorProject();
    auto req = Requisition();
    req->AppendLine(QStringLiteral("K"));
    req->SetLineProjectID(0, 6);
    req->SetLineJobID(0, 101);
    ASSERT_EQ(req->Line(0).JobID, 101);
    req->SetLineProjectID(0, 6);
    EXPECT_EQ(req->Line(0).JobID, 0);
    EXPECT_TRUE(req->Line(0).JobDescription.isEmpty());
}
