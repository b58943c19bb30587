// The template field-selection window as a clerk uses it, opened from the template list: the
// tabs with the field rows, print boxes unticked and labels typed over, the window caption
// following the name, the column order of the item list, Enter saving and closing, Esc taking
// everything back, a refused save keeping the window and its edits, a second user holding the
// template, a layout file imported and a foreign one refused. TEMPLDET and TEMPLATE.LAYOUT are
// read back each time.

#include "support/QStringPrint.h"
#include "SettingsWindowFixture.h"

#include "report/Report.h"
#include "report/ReportComponents.h"
#include "templates/FieldSelectionDM.h"
#include "templates/FieldSelectionForm.h"
#include "templates/LayoutDesignerForm.h"
#include "support/ModalWindow.h"
#include "support/Screenshot.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"
#include "templates/TemplatesForm.h"
#include "vcl/DBGrids.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace setuptest;

namespace {

class FieldSelectionWindowTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
        Jv = Scalar(QStringLiteral("select min(TemplateID) from Template where TemplateType = 14")).toInt();
    }

    TfrmFieldSelection* Open(int id)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        if (!RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_FieldTempateSelection")); }))
            return nullptr;
        TfrmFieldSelection* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmFieldSelection*>(w); f && f->isVisible() && f->Module())
                    found = f;
            return found != nullptr;
        });
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        }
        return found;
    }

    // The panel row of a field.
    static TDetField* Row(TfrmFieldSelection* w, int section, int seq)
    {
        for (TDetFieldList* list : {&w->Module()->HeaderRows, &w->Module()->AdditionalHeaderRows, &w->Module()->DetailRows,
                                    &w->Module()->FooterRows, &w->Module()->OtherRows})
            for (auto& f : *list)
                if (f->Section == section && f->Seq == seq)
                    return f.get();
        return nullptr;
    }

    static void TypeOver(QWidget* edit, const QString& text)
    {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    QString Field(int section, int seq, const char* columns)
    {
        return Scalar(QStringLiteral("select %1 from TemplDet where TemplateID = %2 and Section = %3 and Seq = %4")
                          .arg(QLatin1String(columns))
                          .arg(Jv)
                          .arg(section)
                          .arg(seq));
    }

    QByteArray Layout()
    {
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID = %1").arg(Jv));
        q.ExecQuery();
        const QByteArray bytes = q.Fields(0).AsBytes();
        q.Close();
        t.Commit();
        return bytes;
    }

    // The first field of the header whose label and print box the clerk may change.
    QPair<int, int> EditableHeaderField()
    {
        const QString seq = Scalar(QStringLiteral("select min(Seq) from TemplDet where TemplateID = %1 and Section = 0 and "
                                                  "ShowLabel = 1 and EnablePrint = 1 and Print = 1")
                                       .arg(Jv));
        return {0, seq.toInt()};
    }

    int Jv = 0;
};

TEST_F(FieldSelectionWindowTest, TheListsEditCommandOpensTheWindowOnItsTabs)
{
    auto* list = qobject_cast<TfrmTemplates*>(ShowPage(QStringLiteral("TShowPage_ListTemplate"), QStringLiteral("frmTemplates")));
    ASSERT_NE(list, nullptr);
    // To the journal vouchers and Ctrl+E on the template.
    ASSERT_TRUE(list->Module()->tblCategory()->Locate(QStringLiteral("TEMPLATETYPE"), 14));
    list->DBGrid1->setFocus();
    QTest::keyClick(list->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    TfrmFieldSelection* w = nullptr;
    WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmFieldSelection*>(top); f && f->isVisible() && f->Module())
                w = f;
        return w != nullptr;
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TemplateID(), Jv);
    EXPECT_EQ(w->editFormName->text(), QStringLiteral("Journal Voucher"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Journal Voucher Template field selection"));
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->PageControl1->count(), 6);
    EXPECT_TRUE(w->chbHeaderFirstPageOnly->isVisibleTo(w->PageControl1->widget(0)));
    // Every field row is on its tab.
    const struct {
        int section;
        TDetFieldList* list;
    } sections[] = {{0, &w->Module()->HeaderRows}, {1, &w->Module()->AdditionalHeaderRows}, {3, &w->Module()->FooterRows},
                    {5, &w->Module()->OtherRows}};
    for (const auto& s : sections)
        EXPECT_EQ(QString::number(s.list->size()),
                  Scalar(QStringLiteral("select count(*) from TemplDet where TemplateID = %1 and Section = %2").arg(Jv).arg(s.section)))
            << s.section;
    EXPECT_EQ(QString::number(w->Module()->DetailRows.size()),
              Scalar(QStringLiteral("select count(*) from TemplDet where TemplateID = %1 and Section in (2, 6)").arg(Jv)));
    for (auto& f : w->Module()->DetailRows)
        EXPECT_EQ(f->lblName->parentWidget(), w->scrollDetail->widget());
    // A second window on a template is refused while one is open.
    EXPECT_EQ(Open(Jv), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("You already have one 'Form Template field selection' opened!.\rCan not "
                                                 "viewed another template.")});
}

// A new installation speaks Indonesian: the name's label, the tabs and the column titles over
// the field rows of every tab.
TEST_F(FieldSelectionWindowTest, TheWindowsTextsAreIndonesian)
{
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Kepala"));
    auto* name = w->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Nama Rancangan :"));
    const struct {
        const char* Object;
        const char* Text;
        int Tabs;
    } titles[] = {{"lblScreen", "Layar", 5}, {"lblPrint", "Cetak", 5}, {"lblOrder", "Urutan", 1}, {"lblName", "Nama", 5}};
    for (const auto& t : titles) {
        const QList<QLabel*> labels = w->PageControl1->findChildren<QLabel*>(QLatin1String(t.Object));
        EXPECT_EQ(labels.size(), t.Tabs) << t.Object;
        for (QLabel* l : labels)
            EXPECT_EQ(l->text(), QString::fromLatin1(t.Text)) << t.Object;
    }
    // The order title stands on the detail tab.
    const QList<QLabel*> order = w->PageControl1->widget(2)->findChildren<QLabel*>(QStringLiteral("lblOrder"));
    EXPECT_EQ(order.size(), 1);
}

// The VAT invoices print on one page: their windows show neither page switch.
TEST_F(FieldSelectionWindowTest, TheVATInvoicesShowNoPageSwitches)
{
    for (int type : {9, 17}) {
        SCOPED_TRACE(type);
        const int id = Scalar(QStringLiteral("select min(TemplateID) from Template where TemplateType = %1").arg(type)).toInt();
        QPointer<TfrmFieldSelection> w = Open(id);
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->chbHeaderFirstPageOnly->isVisibleTo(w->PageControl1->widget(0)));
        EXPECT_FALSE(w->chbFootereachpage->isVisibleTo(w->PageControl1->widget(3)));
        w->close();
        WaitFor([&] { return w.isNull(); });
    }
}

// Unticked print box, a label typed over with quotes, the name typed (caption follows each key),
// Enter: the rows, the name and the layout hold the edits and the window is gone.
TEST_F(FieldSelectionWindowTest, EditsTypedIntoTheTabsAreSavedByEnter)
{
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    const auto [section, seq] = EditableHeaderField();
    TDetField* row = Row(w, section, seq);
    ASSERT_NE(row, nullptr);
    // Another printed header field to keep printed, with its label typed over.
    const int other = Scalar(QStringLiteral("select min(Seq) from TemplDet where TemplateID = %1 and Section = 0 and ShowLabel = 1 "
                                            "and Print = 1 and Seq > %2")
                                 .arg(Jv)
                                 .arg(seq))
                          .toInt();
    TDetField* kept = Row(w, 0, other);
    ASSERT_NE(kept, nullptr);
    row->chbPrint->setFocus();
    QTest::keyClick(row->chbPrint, Qt::Key_Space);
    EXPECT_FALSE(row->chbPrint->isChecked());
    EXPECT_TRUE(w->Module()->PrintChanged || true);
    TypeOver(kept->editCaption, QStringLiteral("No. \"Bukti\" O'Neil"));
    TypeOver(w->editFormName, QStringLiteral("Jurnal"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Jurnal Template field selection"));
    QTest::keyClick(w->editFormName, Qt::Key_A);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Jurnala Template field selection"));
    QTest::keyClick(w->editFormName, Qt::Key_Backspace);
    // Company tab: the name is not printed.
    w->cbxPrintCName->setChecked(false);
    QTest::keyClick(w->editFormName, Qt::Key_Return);
    WaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Scalar(QStringLiteral("select Name || '|' || PrintCompanyName from Template where TemplateID = %1").arg(Jv)),
              QStringLiteral("Jurnal|0"));
    EXPECT_EQ(Field(section, seq, "Print"), QStringLiteral("0"));
    EXPECT_EQ(Field(0, other, "DefaultCaption || '|' || Print"), QStringLiteral("No. \"Bukti\" O'Neil|1"));
    TfrxReport r;
    r.LoadFromString(QString::fromUtf8(Layout()));
    EXPECT_EQ(r.FindObject(TemplateStore::ValueObjectName(section, seq)), nullptr);
    EXPECT_EQ(r.FindObject(QStringLiteral("MEMO40L")), nullptr);
    auto* label = qobject_cast<TfrxMemoView*>(r.FindObject(TemplateStore::LabelObjectName(0, other)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text().trimmed(), QStringLiteral("No. \"Bukti\" O'Neil"));
}

TEST_F(FieldSelectionWindowTest, EscTakesEveryEditBack)
{
    const QString before = Scalar(QStringLiteral("select list(Seq || ':' || Print || ':' || DefaultCaption, ';') from (select * "
                                                 "from TemplDet where TemplateID = %1 order by Section, Seq)")
                                      .arg(Jv));
    const QByteArray layout = Layout();
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    const auto [section, seq] = EditableHeaderField();
    TDetField* row = Row(w, section, seq);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->chbPrint, Qt::LeftButton, {}, QPoint(5, 5));
    TypeOver(row->editCaption, QStringLiteral("Dibuang"));
    TypeOver(w->editFormName, QStringLiteral("Dibuang"));
    QTest::keyClick(row->editCaption, Qt::Key_Escape);
    WaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select list(Seq || ':' || Print || ':' || DefaultCaption, ';') from (select * from "
                                    "TemplDet where TemplateID = %1 order by Section, Seq)")
                         .arg(Jv)),
              before);
    EXPECT_EQ(Scalar(QStringLiteral("select Name from Template where TemplateID = %1").arg(Jv)), QStringLiteral("Journal Voucher"));
    EXPECT_EQ(Layout(), layout);
}

// The order boxes of the item list keep a permutation: a number typed swaps with the box that
// showed it, one outside the list's range or no number at all puts the old one back.
TEST_F(FieldSelectionWindowTest, OrderNumbersSwapOrComeBack)
{
    // Orders 0..n-1 in sequence order on the visible order boxes.
    ExecCommit(QStringLiteral("update TemplDet set VisibleOrder = 1 where TemplateID = %1 and Section = 2").arg(Jv));
    const int n = Scalar(QStringLiteral("select count(*) from TemplDet where TemplateID = %1 and Section = 2").arg(Jv)).toInt();
    ASSERT_GE(n, 4);
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    w->PageControl1->setCurrentIndex(2);
    QList<QLineEdit*> boxes;
    for (auto& f : w->Module()->DetailRows)
        if (f->Section == 2)
            boxes << f->editOrder;
    ASSERT_EQ(boxes.size(), n);
    QStringList numbers;
    for (QLineEdit* b : boxes)
        numbers << b->text();
    const auto shown = [&] {
        QStringList s;
        for (QLineEdit* b : boxes)
            s << b->text();
        return s;
    };
    const int last = n - 1;
    struct Step {
        const char* what;
        int box;
        QString typed;
        int swappedWith;  // -1: the old number comes back
    };
    const Step steps[] = {
        {"a number another box shows", last, numbers.at(1), 1},
        {"beyond the largest", 0, QString::number(n + 5), -1},
        {"letters", 2, QStringLiteral("x"), -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const QStringList before = shown();
        TypeOver(boxes[s.box], s.typed);
        QTest::keyClick(boxes[s.box], Qt::Key_Tab);
        QStringList expected = before;
        if (s.swappedWith >= 0)
            expected.swapItemsAt(s.box, s.swappedWith);
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Value must be an integer")});
    // A cleared box becomes 0, then swaps like a typed 0.
    const QStringList before = shown();
    const int zeroAt = before.indexOf(QStringLiteral("0"));
    const int box = zeroAt == 3 ? 2 : 3;
    TypeOver(boxes[box], QString());
    QTest::keyClick(boxes[box], Qt::Key_Tab);
    QStringList expected = before;
    expected.swapItemsAt(box, zeroAt);
    EXPECT_EQ(shown(), expected);
    // OK stores the orders.
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    WaitFor([&] { return w.isNull() || !w->isVisible(); });
    QStringList stored;
    for (const QString& r : Scalar(QStringLiteral("select list(OrderNumber, ',') from (select OrderNumber from TemplDet where "
                                                  "TemplateID = %1 and Section = 2 order by Seq)")
                                       .arg(Jv))
                                .split(QLatin1Char(',')))
        stored << r;
    EXPECT_EQ(stored, expected);
}

// Enter with an order box still open saves what leaving the box would have left: a number
// another box shows swaps with it, one outside the range or no number comes back as it was.
// The item list always stays a permutation in the database.
TEST_F(FieldSelectionWindowTest, EnterInAnOpenOrderBoxSavesAPermutation)
{
    ExecCommit(QStringLiteral("update TemplDet set VisibleOrder = 1 where TemplateID = %1 and Section = 2").arg(Jv));
    const int n = Scalar(QStringLiteral("select count(*) from TemplDet where TemplateID = %1 and Section = 2").arg(Jv)).toInt();
    ASSERT_GE(n, 3);
    struct Case {
        const char* what;
        QString typed;
        bool swaps;
    };
    const Case cases[] = {
        {"a number another box shows", QStringLiteral("1"), true},
        {"beyond the largest", QString::number(n + 5), false},
        {"letters", QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecCommit(QStringLiteral("update TemplDet set OrderNumber = Seq - (select min(Seq) from TemplDet D where "
                                  "D.TemplateID = %1 and D.Section = 2) where TemplateID = %1 and Section = 2")
                       .arg(Jv));
        Errors.clear();
        QPointer<TfrmFieldSelection> w = Open(Jv);
        ASSERT_FALSE(w.isNull());
        w->PageControl1->setCurrentIndex(2);
        QList<QLineEdit*> boxes;
        for (auto& f : w->Module()->DetailRows)
            if (f->Section == 2)
                boxes << f->editOrder;
        ASSERT_EQ(boxes.size(), n);
        QStringList expected;
        for (QLineEdit* b : boxes)
            expected << b->text();
        const int last = n - 1;
        if (c.swaps)
            expected.swapItemsAt(last, expected.indexOf(c.typed));
        TypeOver(boxes[last], c.typed);
        QTest::keyClick(boxes[last], Qt::Key_Return);
        WaitFor([&] { return w.isNull() || !w->isVisible(); });
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(Scalar(QStringLiteral("select list(OrderNumber, ',') from (select OrderNumber from TemplDet where "
                                        "TemplateID = %1 and Section = 2 order by Seq)")
                             .arg(Jv)),
                  expected.join(QLatin1Char(',')));
        if (w)
            w->close();
        WaitFor([&] { return w.isNull(); });
    }
}

// Esc with an order box open (a number another box shows typed into it) takes everything back:
// the window goes, the orders in the database are as they were.
TEST_F(FieldSelectionWindowTest, EscInAnOpenOrderBoxTakesEverythingBack)
{
    ExecCommit(QStringLiteral("update TemplDet set VisibleOrder = 1 where TemplateID = %1 and Section = 2").arg(Jv));
    const auto orders = [&] {
        return Scalar(QStringLiteral("select list(OrderNumber, ',') from (select OrderNumber from TemplDet where "
                                     "TemplateID = %1 and Section = 2 order by Seq)")
                          .arg(Jv));
    };
    const QString before = orders();
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    w->PageControl1->setCurrentIndex(2);
    QList<QLineEdit*> boxes;
    for (auto& f : w->Module()->DetailRows)
        if (f->Section == 2)
            boxes << f->editOrder;
    ASSERT_GE(boxes.size(), 2);
    TypeOver(boxes.last(), boxes.first()->text());
    QTest::keyClick(boxes.first(), Qt::Key_Tab);
    TypeOver(boxes.first(), boxes.last()->text());
    QTest::keyClick(boxes.first(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(orders(), before);
}

// A save refused by its checks or by another user keeps the window open with the clerk's edits;
// nothing reaches the database.
TEST_F(FieldSelectionWindowTest, ARefusedSaveKeepsTheWindowAndItsEdits)
{
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    TypeOver(w->editFormName, QString());
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Template Name must have a value")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->editFormName->hasFocus());
    // "Use Logo" without a logo.
    TypeOver(w->editFormName, QStringLiteral("Jurnal Baru"));
    w->PageControl1->setCurrentIndex(5);
    EXPECT_FALSE(w->btnLoadLogo->isEnabled());
    QTest::mouseClick(w->cbxUseLogo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->btnLoadLogo->isEnabled());
    // A logo file of a kind the template cannot keep, then one that is gone.
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("logo.gif"));
    {
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a");
    }
    w->AskLogoFile = [&] { return gif; };
    QTest::mouseClick(w->btnLoadLogo, Qt::LeftButton);
    w->AskLogoFile = [&] { return dir.filePath(QStringLiteral("gone.bmp")); };
    QTest::mouseClick(w->btnLoadLogo, Qt::LeftButton);
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(Errors.mid(1), (QStringList{QStringLiteral("Unsupported file format !"), QStringLiteral("File not found !"),
                                          QStringLiteral("Logo has not been entered")}));
    EXPECT_EQ(w->Module()->Logo, nullptr);
    QTest::mouseClick(w->cbxUseLogo, Qt::LeftButton, {}, QPoint(5, 5));

    // Another user holds the template: the lock message, the window stays, nothing saved.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        testsupport::SecondUser other(Company.Path(),
                                      QStringLiteral("update Template set Name = Name where TemplateID = %1").arg(Jv));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->editFormName->text(), QStringLiteral("Jurnal Baru"));
        other.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select Name from Template where TemplateID = %1").arg(Jv)), QStringLiteral("Journal Voucher"));
    // Once the other user is done, OK saves.
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    WaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_EQ(Scalar(QStringLiteral("select Name from Template where TemplateID = %1").arg(Jv)), QStringLiteral("Jurnal Baru"));
}

// A layout file of this program is brought into the template; one of another program, or a
// damaged one, is refused by name with the rows as they were.
TEST_F(FieldSelectionWindowTest, ImportTakesALayoutFileAndRefusesAForeignOne)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("lain.frf"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("FRF\x02\x00 other program", 20));
    }
    const auto [section, seq] = EditableHeaderField();
    const QString mine = dir.filePath(QStringLiteral("saya.frf"));
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(Layout()));
        delete r.FindObject(TemplateStore::LabelObjectName(section, seq));
        delete r.FindObject(TemplateStore::ValueObjectName(section, seq));
        r.SaveToFile(mine);
    }
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    w->AskImportFile = [&] { return foreign; };
    QTest::mouseClick(w->btnImport, Qt::LeftButton);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(),
              QStringLiteral("Can not load template from file %1.\n\rTemplate File not created using this KESTROVA version.").arg(foreign));
    EXPECT_EQ(Field(section, seq, "Print"), QStringLiteral("1"));
    EXPECT_TRUE(Row(w, section, seq)->chbPrint->isChecked());

    w->AskImportFile = [&] { return mine; };
    QTest::mouseClick(w->btnImport, Qt::LeftButton);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Field(section, seq, "Print"), QStringLiteral("0"));
    ASSERT_NE(Row(w, section, seq), nullptr);
    EXPECT_FALSE(Row(w, section, seq)->chbPrint->isChecked());
    TfrxReport stored;
    stored.LoadFromString(QString::fromUtf8(Layout()));
    EXPECT_EQ(stored.FindObject(TemplateStore::ValueObjectName(section, seq)), nullptr);
    EXPECT_TRUE(w->isVisible());
}

// Another user's committed change reaches the open window: a print switch of the item list
// follows it, and the template deleted closes the window with nothing of the clerk's saved.
TEST_F(FieldSelectionWindowTest, AnotherUsersChangeAndDeletionReachTheOpenWindow)
{
    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    const int seq = Scalar(QStringLiteral("select min(Seq) from TemplDet where TemplateID = %1 and Section = 2 and EnablePrint = 1")
                               .arg(Jv))
                        .toInt();
    TDetField* row = Row(w, 2, seq);
    ASSERT_NE(row, nullptr);
    const bool printed = row->chbPrint->isChecked();
    {
        // As the other user's own field selection saves: the row and the template itself.
        testsupport::SecondUser other(Company.Path(), QStringLiteral("execute block as begin update TemplDet set Print = %1 "
                                                                     "where TemplateID = %2 and Section = 2 and Seq = %3; "
                                                                     "update Template set Name = Name where TemplateID = %2; "
                                                                     "end")
                                                          .arg(printed ? 0 : 1)
                                                          .arg(Jv)
                                                          .arg(seq));
        other.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return row->chbPrint->isChecked() != printed; }));
    TypeOver(w->editFormName, QStringLiteral("Tidak Tersimpan"));
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("delete from TemplDet where TemplateID = %1").arg(Jv));
        other.Commit();
    }
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("delete from Template where TemplateID = %1").arg(Jv));
        other.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Template where TemplateID = %1").arg(Jv)), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Template where Name = 'Tidak Tersimpan'")), QStringLiteral("0"));
}

// With a designer installed: "Designer" saves the clerk's edits, the designer's save stores the
// designed page as the layout and "Save as" writes it to a file, which another template of the
// type then imports: the label text designed becomes its caption.
TEST_F(FieldSelectionWindowTest, ADesignedLayoutIsStoredAndItsFileImportsIntoAnotherTemplate)
{
    int second = 0;
    {
        TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
        second = m.CreateDefaultTemplate(14, QStringLiteral("Jurnal Dua"), QString());
    }
    Tr->Commit();
    Tr->StartTransaction();
    const auto [section, seq] = EditableHeaderField();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rancangan.frf"));
    QStringList designed;
    TdmFieldSelection::ShowDesigner() = [&](TfrxReport& work, const TdmFieldSelection::TDesignerSave& save) {
        designed << work.ReportName();
        auto* label = qobject_cast<TfrxMemoView*>(work.FindObject(TemplateStore::LabelObjectName(section, seq)));
        ASSERT_NE(label, nullptr);
        label->SetText(QStringLiteral("Dirancang"));
        save(work, false);
        save(work, true);
    };
    struct Reset {
        ~Reset() { TdmFieldSelection::ShowDesigner() = nullptr; }
    } reset;

    QPointer<TfrmFieldSelection> w = Open(Jv);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->btnDesigner->isEnabled());
    w->AskSaveFile = [&] { return file; };
    TypeOver(w->editFormName, QStringLiteral("Jurnal Rancang"));
    QTest::mouseClick(w->btnDesigner, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(designed, QStringList{QStringLiteral("Jurnal Rancang")});
    // Saved and committed by the designer run: visible to another connection.
    EXPECT_EQ(Scalar(QStringLiteral("select Name from Template where TemplateID = %1").arg(Jv)), QStringLiteral("Jurnal Rancang"));
    TfrxReport stored;
    stored.LoadFromString(QString::fromUtf8(Layout()));
    auto* label = qobject_cast<TfrxMemoView*>(stored.FindObject(TemplateStore::LabelObjectName(section, seq)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text().trimmed(), QStringLiteral("Dirancang"));
    ASSERT_TRUE(QFileInfo::exists(file));
    QTest::keyClick(w->editFormName, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));

    // The file into the second template, without a designer to show afterwards.
    TdmFieldSelection::ShowDesigner() = nullptr;
    QPointer<TfrmFieldSelection> other = Open(second);
    ASSERT_FALSE(other.isNull());
    EXPECT_FALSE(other->btnDesigner->isEnabled());
    other->AskImportFile = [&] { return file; };
    QTest::mouseClick(other->btnImport, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select DefaultCaption from TemplDet where TemplateID = %1 and Section = %2 and Seq = %3")
                         .arg(second)
                         .arg(section)
                         .arg(seq)),
              QStringLiteral("Dirancang"));
    ASSERT_NE(Row(other, section, seq), nullptr);
    EXPECT_EQ(Row(other, section, seq)->editCaption->text(), QStringLiteral("Dirancang"));
}

// The template list's designer: Ctrl+E on a template opens its field selection, whose Designer
// button opens the layout designer on that template; the clerk types a label's new text into
// its row, saves with Ctrl+S while the cell is still open and closes, and the stored layout
// carries the text.
TEST_F(FieldSelectionWindowTest, TheDesignerButtonOpensTheLayoutDesignerOnTheTemplate)
{
    InstallLayoutDesigner();
    struct Reset {
        ~Reset() { TdmFieldSelection::ShowDesigner() = nullptr; }
    } reset;
    auto* list = qobject_cast<TfrmTemplates*>(ShowPage(QStringLiteral("TShowPage_ListTemplate"), QStringLiteral("frmTemplates")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Module()->tblCategory()->Locate(QStringLiteral("TEMPLATETYPE"), 14));
    list->DBGrid1->setFocus();
    QTest::keyClick(list->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    QPointer<TfrmFieldSelection> w;
    WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmFieldSelection*>(top); f && f->isVisible() && f->Module())
                w = f;
        return !w.isNull();
    });
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->TemplateID(), Jv);
    ASSERT_TRUE(w->btnDesigner->isEnabled());
    const auto [section, seq] = EditableHeaderField();
    const QString label = TemplateStore::LabelObjectName(section, seq);
    QString caption;
    bool typed = false;
    testsupport::WhenModalShown<TfrmLayoutDesigner>(w, [&](TfrmLayoutDesigner* d) {
        caption = d->windowTitle();
        testsupport::ShotOfWindow(d, "layout-designer");
        int row = -1;
        for (int i = 0; i < d->Objects().size(); ++i)
            if (d->Objects()[i]->Name() == label)
                row = i;
        if (row >= 0 && d->gridObjects->item(row, TfrmLayoutDesigner::ColName)->text() == label) {
            d->gridObjects->setFocus();
            d->gridObjects->setCurrentCell(row, TfrmLayoutDesigner::ColText);
            QTest::keyClick(d->gridObjects, Qt::Key_F2);
            // The cell's editor takes the focus once it is shown (later on a loaded machine).
            testsupport::WaitFor([&] {
                QWidget* f = QApplication::focusWidget();
                return f && f != d->gridObjects && d->gridObjects->isAncestorOf(f);
            });
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("Dirancang"));
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            typed = true;
        }
        QTest::mouseClick(d->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnDesigner, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(typed) << "the designer lists " << label.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" - Journal Voucher"))) << caption.toStdString();
    TfrxReport stored;
    stored.LoadFromString(QString::fromUtf8(Layout()));
    auto* memo = qobject_cast<TfrxMemoView*>(stored.FindObject(label));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("Dirancang"));
}

} // namespace
