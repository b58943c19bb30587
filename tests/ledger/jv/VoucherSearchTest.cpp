// The search lists of the voucher window: the account search as a dialog (what its list holds
// after typed text, hostile text, OK on an empty list), and the clerk at the shown window: an
// account number that does not exist opens the account search, the edit button of the
// department column the department search, a project that does not exist the project search,
// the subsidiary column the person search of the line's currency; what the clerk picks there
// is what the line holds.
#include "ClerkFixture.h"
#include "SearchSteps.h"

#include "ui/SearchForms.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace jvtest;
using namespace testsupport;

class VoucherSearchTest : public ClerkFixture {
protected:
    void SetUp() override
    {
        ClerkFixture::SetUp();
        const char* rows[] = {
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'ADM', 'Administration', 0, 0)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (2, 'OLD', 'Closed office', 1, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT) "
            "values (1, 'P-100', 'Bridge', 0, 0, 0, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT) "
            "values (2, 'P-200', 'Tower', 1, 0, 0, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (1, 'C-01', 'Ani', 0, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (2, 'C-02', 'Budi', 0, 2, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (3, 'V-01', 'Citra', 1, 1, 0)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromLatin1(sql));
    }
    static void Press(QWidget* w, int key)
    {
        QTest::keyClick(w, Qt::Key(key));
    }
    QString Line(const char* field) { return Form->Module()->tblJVDet.FieldByName(QString::fromLatin1(field))->AsString(); }
};

TEST_F(VoucherSearchTest, TheAccountSearchNarrowsItsListByTypedTextAndRefusesHostileText)
{
    TfrmGLAccountSearch f(nullptr);
    f.AfterConstruction();
    f.Bind(Db.get());
    f.OpenQuery();
    const QStringList all{"1101", "1102", "1201", "1501", "1502", "4101", "6201"};
    EXPECT_EQ(ListRows(f, "GLACCOUNT"), all) << "suspended accounts are not offered";

    struct Case {
        const char* Typed;
        QStringList Rows;
        const char* NumberEdit;
        const char* NameEdit;
        const char* Current;
    };
    const Case cases[] = {
        // An exact number keeps the whole list, standing on it.
        {"1102", all, "1102", "", "1102"},
        // A part of a number narrows the list.
        {"50", {"1501", "1502"}, "50", "", "1501"},
        // One character searches the names (both workstation switches are on by default).
        {"e", {"1201", "1501", "1502", "4101", "6201"}, "", "e", nullptr},
        // Only the last line of a pasted text counts.
        {"junk\n1201", all, "1201", "", "1201"},
        // A quote or a bare wildcard seeds nothing.
        {"'", all, "", "", nullptr},
        {"%", all, "", "", nullptr},
    };
    for (const Case& c : cases) {
        f.editNo->clear();
        f.editName->clear();
        f.Find(QString::fromLatin1(c.Typed));
        // An emptied edit lists every row again, ordered by its own column: compare as sets.
        QStringList rows = ListRows(f, "GLACCOUNT");
        rows.sort();
        QStringList expected = c.Rows;
        expected.sort();
        EXPECT_EQ(rows, expected) << c.Typed;
        EXPECT_EQ(f.editNo->text(), QString::fromLatin1(c.NumberEdit)) << c.Typed;
        EXPECT_EQ(f.editName->text(), QString::fromLatin1(c.NameEdit)) << c.Typed;
        if (c.Current)
            EXPECT_EQ(f.GetGLAccount(), QString::fromLatin1(c.Current)) << c.Typed;
    }
    // Two words in the name edit must both be found, in that order; text that is SQL stays text.
    f.editNo->clear();
    f.editName->setText(QStringLiteral("office exp"));
    EXPECT_EQ(ListRows(f, "GLACCOUNT"), QStringList{"6201"});
    f.editName->setText(QStringLiteral("x' or '1'='1"));
    EXPECT_TRUE(f.IsEmptyList());
    EXPECT_EQ(f.GetGLAccount(), QString());
}

TEST_F(VoucherSearchTest, OneCharacterTypedIntoTheAccountCellOpensTheSearchWithItAndOkOnAnEmptyListKeepsItOpen)
{
    Open();
    bool stayedOpen = false;
    QString nameEdit;
    OnSearch([&](TNvSearchForm* f) {
        nameEdit = f->editName->text();
        // No account name holds a 7: the list is empty and OK is refused without a word.
        Press(f->editName, Qt::Key_Return);
        QCoreApplication::processEvents();
        stayedOpen = f->isVisible();
        Press(f->editName, Qt::Key_Escape);
    });
    Type(QStringLiteral("7"));
    ASSERT_TRUE(WaitFor([&] { return !Shown.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(Shown, QStringList{"frmGLAccountSearch"});
    EXPECT_EQ(nameEdit, QStringLiteral("7"));
    EXPECT_TRUE(stayedOpen);
    // The character went to the search; left with Esc, the cell holds it again as typed and
    // nothing was stored.
    EXPECT_EQ(Form->DBGrid1->InplaceEditor()->text(), QStringLiteral("7"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Line("GLACCOUNT").isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

TEST_F(VoucherSearchTest, AnAccountThatDoesNotExistOpensTheSearchAndThePickedAccountFillsTheLine)
{
    Open();
    TdmJV* m = Form->Module();
    OnSearch([](TNvSearchForm* f) {
        // The clerk searches by name and takes the account with Enter.
        f->editName->setFocus();
        QTest::keyClicks(f->editName, QStringLiteral("office"));
        QTest::keyClick(f->editName, Qt::Key_Return);
    });
    // A number pasted into the line that no account has.
    m->tblJVDet.Append();
    EXPECT_THROW(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("99")), EAbort);
    ASSERT_TRUE(WaitFor([&] { return Line("GLACCOUNT") == QLatin1String("6201"); }));
    EXPECT_EQ(Shown, QStringList{"frmGLAccountSearch"});
    EXPECT_EQ(Line("ACCOUNTNAME"), QStringLiteral("Office expense"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("2500"));
    m->tblJVDet.Post();
    AddLine(*m, "1101", "-2500");
    m->Save();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{"6201:2500", "1101:-2500"}));
}

TEST_F(VoucherSearchTest, DepartmentProjectAndSubsidiarySearchesFillTheirColumns)
{
    Open();
    TdmJV* m = Form->Module();
    m->tblJVDet.Append();
    m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1201"));
    m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("100"));
    // The edit button of the department column: only departments in use are offered.
    QStringList departments;
    OnSearch([&](TNvSearchForm* f) {
        departments = ListRows(*f, "DEPTNO");
        QTest::keyClick(f, Qt::Key_Return);
    });
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("DEPTNO"));
    Form->DBGrid1->EditButtonClick();
    EXPECT_EQ(departments, QStringList{"ADM"});
    EXPECT_EQ(Line("DEPTNO"), QStringLiteral("ADM"));
    EXPECT_EQ(Line("DEPTID"), QStringLiteral("1"));

    // A project number that does not exist: the project search, projects of both kinds.
    QStringList projects;
    OnSearch([&](TNvSearchForm* f) {
        projects = ListRows(*f, "PROJECTNO");
        QTest::keyClick(f, Qt::Key_Return);
    });
    EXPECT_THROW(m->tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->SetAsString(QStringLiteral("P-9")), EAbort);
    ASSERT_TRUE(WaitFor([&] { return Line("PROJECTNO") == QLatin1String("P-100"); }))
        << Line("PROJECTNO").toStdString() << " " << Shown.join(QLatin1Char(',')).toStdString() << " "
        << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(projects, (QStringList{"P-100", "P-200"}));
    EXPECT_EQ(Line("PROJECTID"), QStringLiteral("1"));

    // The subsidiary of a receivable line in rupiah: customers in rupiah only.
    QStringList people;
    bool vendors = true;
    OnSearch([&](TNvSearchForm* f) {
        auto* p = static_cast<TfrmSearchPerson*>(f);
        people = ListRows(*f, "PERSONNO");
        vendors = p->radioVendor->isChecked();
        QTest::keyClick(f, Qt::Key_Return);
    });
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("PERSONNO"));
    Form->OpenColumnSearch(5);
    EXPECT_FALSE(vendors);
    EXPECT_EQ(people, QStringList{"C-01"});
    EXPECT_EQ(Line("PERSONNO"), QStringLiteral("C-01"));
    EXPECT_EQ(Line("SUBSIDIARY"), QStringLiteral("1"));
    m->tblJVDet.Post();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Shown, (QStringList{"frmDepartment", "frmProjectSearch", "frmSearchPerson"}));
    EXPECT_EQ(Line("GLACCOUNT") + Line("DEPTID") + Line("PROJECTID") + Line("SUBSIDIARY"), QStringLiteral("1201111"));
}
