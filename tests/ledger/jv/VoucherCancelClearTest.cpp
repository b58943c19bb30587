// A new voucher given up half typed, as a clerk gives it up: Cancel clicked over a line that has
// an amount and no account yet, and Clear clicked while a line's amount is still being typed.
// Neither checks the half-typed line: Cancel asks as closing does, Clear leaves no line behind.
#include "ClerkFixture.h"

#include "support/ScriptedDialogs.h"
#include "support/IndonesianMessages.h"
#include "support/ProductFeaturesSetting.h"

#include "core/PreferenceData.h"
#include "ledger/JVForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

using namespace jvtest;
using namespace testsupport;

namespace {

class VoucherCancelClearTest : public ClerkFixture {
protected:
    void TearDown() override
    {
        FreePreferenceData();
        ClerkFixture::TearDown();
    }
    // "ACCOUNT:AMOUNT" of every line the window holds, the one being typed included.
    QStringList Lines()
    {
        TDataSet& lines = Form->Module()->tblJVDet;
        QStringList rows;
        if (lines.State() == TDataSetState::dsInsert || lines.State() == TDataSetState::dsEdit)
            rows << QStringLiteral("editing ") + lines.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() + u':' +
                        lines.FieldByName(QStringLiteral("GLAMOUNT"))->AsString();
        for (lines.First(); !lines.Eof(); lines.Next())
            rows << lines.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() + u':' +
                        lines.FieldByName(QStringLiteral("GLAMOUNT"))->AsString();
        return rows;
    }
    // A debit typed into a new line whose account is still empty, its editor still open.
    void TypeAmountWithoutAccount(const char* amount)
    {
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("DEBIT"));
        Type(QString::fromLatin1(amount));
        ASSERT_TRUE(Form->DBGrid1->EditorMode());
    }
    bool ColumnShown(const char* field) const
    {
        TDBGridColumns& columns = Form->DBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i]->FieldName() == QLatin1String(field))
                return columns[i]->Visible();
        return false;
    }
};

// Cancel over a line with an amount and no account: the window asks whether to save, as its
// closing does; Cancel keeps it with what was typed, No closes it with nothing stored and no
// complaint about the missing account.
TEST_F(VoucherCancelClearTest, CancelOverALineWithoutAccountAsksAndDiscardsIt)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    // The first line, whole, and the second one with its amount only.
    for (bool earlierLine : {false, true}) {
        SCOPED_TRACE(earlierLine ? "after a whole line" : "the first line");
        Errors.clear();
        TfrmJV* f = Open();
        const int before = Count(QStringLiteral("select count(*) from JV"));
        if (earlierLine) {
            Type(QStringLiteral("6201"));
            TabTo("DEBIT");
            Type(QStringLiteral("400"));
            Key(Qt::Key_Down);
        }
        TypeAmountWithoutAccount("250");
        dialogs.Answer(mrCancel);
        QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Remaining(), 0);
        EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1),
                  QStringLiteral("Data has not been saved yet, do you wish to save your data?"));
        ASSERT_FALSE(FormGone());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        dialogs.Answer(mrNo);
        QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Remaining(), 0);
        EXPECT_TRUE(WaitFor([this] { return FormGone(); }));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), before);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    }
}

// Clear while a line's amount is being typed (its account empty or not): every line goes whole,
// the typed text does not come back into a line of its own, and the clerk types the voucher
// anew from an empty grid.
TEST_F(VoucherCancelClearTest, ClearLeavesNoLineWhileAnAmountIsBeingTyped)
{
    enum Where { NewLineWithoutAccount, EarlierLinesAmount, LastLinesMemo };
    for (Where where : {EarlierLinesAmount, LastLinesMemo, NewLineWithoutAccount}) {
        SCOPED_TRACE(int(where));
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TfrmJV* g = Open();
        Type(QStringLiteral("6201"));
        TabTo("DEBIT");
        Type(QStringLiteral("400"));
        Key(Qt::Key_Down);
        if (where == NewLineWithoutAccount) {
            TypeAmountWithoutAccount("250");
        } else {
            SelectGridColumnByField(g->DBGrid1, QStringLiteral("GLACCOUNT"));
            Type(QStringLiteral("1101"));
            Key(Qt::Key_Up);
            if (where == EarlierLinesAmount) {
                GoTo(1, "DEBIT");
                Type(QStringLiteral("999"));
            } else {
                GoTo(2, "DESCRIPTION");
                Type(QStringLiteral("kas"));
            }
            ASSERT_TRUE(g->DBGrid1->EditorMode());
        }
        QTest::mouseClick(g->btnClear, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Lines(), QStringList());
        EXPECT_FALSE(g->DBGrid1->EditorMode());
        g->DBGrid1->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(Lines(), QStringList());
    }
    delete Form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("400"));
    Key(Qt::Key_Down);
    TypeAmountWithoutAccount("250");
    ASSERT_TRUE(f->btnClear->isVisible() && f->btnClear->isEnabled());
    QTest::mouseClick(f->btnClear, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_FALSE(f->DBGrid1->EditorMode());
    EXPECT_EQ(f->lblTotals->text().simplified(), QStringLiteral("Debit: 0 Credit: 0"));
    // The grid entered again, the clerk's keys go into a new first line.
    f->DBGrid1->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines(), QStringList());
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("75"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:75"), QStringLiteral("1:1101:-75")}));
}

// The project and department columns follow the company's preferences: a new company works
// without either, so the grid has neither; switched on in the preferences (with the installation's
// feature switches on), they show.
TEST_F(VoucherCancelClearTest, TheProjectColumnShowsOnlyWhileProjectsAreOn)
{
    const testsupport::TProductFeaturesSetting features;
    struct Case {
        bool Departments, Projects;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.Departments ? "departments" : "no departments") + (c.Projects ? ", projects" : ", no projects"));
        QString flags = PadPreferenceFlags(QString());
        flags[PreferenceFlagMultiDepartment - 1] = c.Departments ? u'1' : u'0';
        flags[PreferenceFlagMultiProject - 1] = c.Projects ? u'1' : u'0';
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        TfrmJV* f = Open();
        EXPECT_EQ(ColumnShown("PROJECTNO"), c.Projects);
        EXPECT_EQ(ColumnShown("DEPTNO"), c.Departments);
        // Still so once a line is typed and after Clear.
        Type(QStringLiteral("6201"));
        TabTo("DEBIT");
        Type(QStringLiteral("10"));
        Key(Qt::Key_Down);
        QTest::mouseClick(f->btnClear, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(ColumnShown("PROJECTNO"), c.Projects);
        EXPECT_EQ(ColumnShown("DEPTNO"), c.Departments);
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The account the work-in-process default stands for, typed into a line of an Indonesian
// installation: the refusal is Indonesian, the account's number and the default's name in it.
TEST_F(VoucherCancelClearTest, TheWorkInProcessAccountIsRefusedInIndonesian)
{
    ScopedIndonesianMessages indonesian;
    Exec(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1501') matching (NAME)"));
    TfrmJV* f = Open();
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1501"));
    Key(Qt::Key_Tab);
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors.first(), QStringLiteral("No. Akun 1501 tidak valid, akun ini adalah Persediaan Barang Dalam Proses.\r"
                                             "Pilih akun lain dari kotak pilihan."));
}

} // namespace
