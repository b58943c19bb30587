// The search dialogs as a clerk uses them on screen: typing narrows the list, Enter takes the
// row, Esc leaves; the settings strip opens with this workstation's two search switches and what
// the clerk ticks there holds for the next search; parent accounts are drawn in bold and the
// voucher refuses them; sub-projects are listed indented.
#include "ClerkFixture.h"
#include "SearchSteps.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "support/IndonesianMessages.h"
#include "ui/SearchForms.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

#include <map>
#include <memory>

using namespace jvtest;
using namespace testsupport;

namespace {

bool Switch(const char* name)
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .ReadBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), true);
}

void SetSwitch(const char* name, bool on)
{
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .WriteBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), on);
}

void Click(QWidget* w)
{
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

} // namespace

class SearchDialogTest : public ClerkFixture {
protected:
    void SetUp() override
    {
        ClerkFixture::SetUp();
        SetSwitch("AutoSearchFormOnDescription", true);
        const char* rows[] = {
            // A header account with one detail account under it.
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6200', 'Operating expenses', 19, 17, 20)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, RGT) "
            "values ('6202', 'Travel', 19, '6200', 18, 19)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'ADM', 'Administration', 0, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (1, 'C-01', 'Ani', 0, 1, 0)",
            // A project of type 0 with one sub-project, and a project of type 1 one level down.
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, INDENTLEVEL) "
            "values (1, 'P-100', 'Bridge', 0, 0, 0, 0, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, INDENTLEVEL, "
            "SUBPROJECTID) values (3, 'P-110', 'Bridge deck', 0, 0, 0, 0, 1, 1)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, INDENTLEVEL) "
            "values (2, 'P-200', 'Tower', 1, 0, 0, 0, 1)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        SetSearchFormShowHook(nullptr);
        SetSwitch("AutoSearchFormOnDescription", true);
        ClerkFixture::TearDown();
    }
    std::unique_ptr<TfrmGLAccountSearch> AccountSearch(const QString& condition = QString())
    {
        auto f = std::make_unique<TfrmGLAccountSearch>(nullptr);
        f->AfterConstruction();
        f->Bind(Db.get());
        if (!condition.isEmpty())
            f->SetCondition(condition);
        f->OpenQuery();
        return f;
    }
    // Shows the dialog modally; the step is the clerk at the shown dialog.
    TModalResult ShowWith(TNvSearchForm& f, std::function<void(TNvSearchForm*)> step)
    {
        OnNextSearch(Shown, [step](TNvSearchForm* d) {
            // The clerk's keys go to the dialog on top.
            QApplication::setActiveWindow(d);
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // A step that failed half-way must not leave the test waiting for ever.
            QTimer::singleShot(20000, d, [d] {
                ADD_FAILURE() << "the dialog was left open";
                d->SetModalResult(mrCancel);
            });
            step(d);
        });
        return ShowSearchForm(f);
    }
    static void Keys(QWidget* w, const QString& text)
    {
        ASSERT_TRUE(w->isVisible());
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    static void Press(int key)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key));
    }

    // The dialog made, bound to the company and its list opened (the person search on customers).
    void Prepare(TNvSearchForm& f)
    {
        f.AfterConstruction();
        f.Bind(Db.get());
        if (auto* p = dynamic_cast<TfrmSearchPerson*>(&f))
            p->SelectKind(false);
        else
            f.OpenQuery();
    }

    QStringList Shown;
};

TEST_F(SearchDialogTest, TheClerkNarrowsTheListByTypingTakesTheRowWithEnterAndLeavesWithEsc)
{
    struct Case {
        const char* Name;
        std::function<void(TNvSearchForm*)> Step;
        TModalResult Result;
        const char* Account;
    };
    const Case cases[] = {
        // Part of a name, then Down into the list (the focus goes with it) and Enter.
        {"name, Down, Enter",
         [](TNvSearchForm* f) {
             Keys(f->editName, QStringLiteral("exp"));
             EXPECT_EQ(ListRows(*f, "GLACCOUNT"), QStringList{"6201"});
             Press(Qt::Key_Down);
             EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);
             Press(Qt::Key_Return);
         },
         mrOk, "6201"},
        // Part of a number; Down moves one row on, Enter takes it.
        {"number, Down, Enter",
         [](TNvSearchForm* f) {
             Keys(f->editNo, QStringLiteral("150"));
             EXPECT_EQ(ListRows(*f, "GLACCOUNT"), (QStringList{"1501", "1502"}));
             Press(Qt::Key_Down);
             Press(Qt::Key_Down);
             Press(Qt::Key_Return);
         },
         mrOk, "1502"},
        // Esc leaves without a choice, whatever was typed.
        {"Esc",
         [](TNvSearchForm* f) {
             Keys(f->editNo, QStringLiteral("4101"));
             Press(Qt::Key_Escape);
         },
         mrCancel, "4101"},
        // Enter on an empty list keeps the dialog open; Esc then leaves it.
        {"empty list",
         [](TNvSearchForm* f) {
             Keys(f->editName, QStringLiteral("nothing like this"));
             Press(Qt::Key_Return);
             QCoreApplication::processEvents();
             EXPECT_TRUE(f->isVisible());
             Press(Qt::Key_Escape);
         },
         mrCancel, ""},
    };
    for (const Case& c : cases) {
        auto f = AccountSearch();
        EXPECT_EQ(ShowWith(*f, c.Step), c.Result) << c.Name;
        EXPECT_EQ(f->GetGLAccount(), QString::fromLatin1(c.Account)) << c.Name;
    }
    EXPECT_EQ(Shown.size(), 4);
}

TEST_F(SearchDialogTest, TheSettingsStripOpensWithTheSwitchesAndWhatIsTickedThereHoldsForTheNextSearch)
{
    // Closed at first: the boxes are not shown; the label opens it with both switches ticked.
    auto first = AccountSearch();
    bool ok = false;
    ShowWith(*first, [&](TNvSearchForm* f) {
        EXPECT_FALSE(f->SettingsExpanded());
        EXPECT_EQ(f->pnlSetting->height(), 35);
        EXPECT_FALSE(f->cbAutoSearchForm->isVisible());
        EXPECT_EQ(f->MinMaxImage(), 0);
        Click(f->lblsetting);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->SettingsExpanded());
        EXPECT_EQ(f->pnlSetting->height(), 72);
        EXPECT_EQ(f->MinMaxImage(), 1);
        EXPECT_TRUE(f->cbAutoSearchForm->isChecked());
        EXPECT_TRUE(f->cbAutoSearchOnDesc->isChecked());
        EXPECT_TRUE(f->cbAutoSearchOnDesc->isEnabled());
        // Each click writes both switches at once.
        Click(f->cbAutoSearchOnDesc);
        EXPECT_FALSE(Switch("AutoSearchFormOnDescription"));
        EXPECT_TRUE(Switch("AutoShowSearchForm"));
        Click(f->cbAutoSearchForm);
        EXPECT_FALSE(Switch("AutoShowSearchForm"));
        EXPECT_FALSE(f->cbAutoSearchOnDesc->isEnabled()) << "description search only with the pop-up search";
        // The button closes it again.
        Click(f->MinMaxLink);
        EXPECT_FALSE(f->SettingsExpanded());
        EXPECT_FALSE(f->cbAutoSearchForm->isVisible());
        EXPECT_EQ(f->MinMaxImage(), 0);
        ok = true;
        Press(Qt::Key_Escape);
    });
    ASSERT_TRUE(ok);

    // The next search: one typed character now searches the numbers, and the strip shows the
    // switches as they were left.
    auto second = AccountSearch();
    second->Find(QStringLiteral("6"));
    EXPECT_EQ(second->editNo->text(), QStringLiteral("6"));
    EXPECT_TRUE(second->editName->text().isEmpty());
    ok = false;
    ShowWith(*second, [&](TNvSearchForm* f) {
        EXPECT_EQ(QApplication::focusWidget(), f->editNo);
        Click(f->MinMaxLink);
        EXPECT_FALSE(f->cbAutoSearchForm->isChecked());
        EXPECT_FALSE(f->cbAutoSearchOnDesc->isChecked());
        EXPECT_FALSE(f->cbAutoSearchOnDesc->isEnabled());
        // Both back on, by keyboard: Space on the focused box.
        f->cbAutoSearchForm->setFocus();
        Press(Qt::Key_Space);
        EXPECT_TRUE(f->cbAutoSearchOnDesc->isEnabled());
        f->cbAutoSearchOnDesc->setFocus();
        Press(Qt::Key_Space);
        ok = true;
        Press(Qt::Key_Escape);
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Switch("AutoShowSearchForm"));
    EXPECT_TRUE(Switch("AutoSearchFormOnDescription"));
    auto third = AccountSearch();
    third->Find(QStringLiteral("6"));
    EXPECT_EQ(third->editName->text(), QStringLiteral("6"));
    EXPECT_FALSE(third->FocusNumberEdit());
}

TEST_F(SearchDialogTest, TheOtherSearchesHaveTheNarrowStripAndThePersonSearchHidesItWhenAsked)
{
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TNvSearchForm>()> Make;
        bool Visible;
    };
    const Case cases[] = {
        {"department", [] { return std::make_unique<TfrmDepartment>(nullptr); }, true},
        {"project", [] { return std::make_unique<TfrmProjectSearch>(nullptr); }, true},
        {"person", [] { return std::make_unique<TfrmSearchPerson>(nullptr); }, true},
        {"person without settings",
         [] {
             auto p = std::make_unique<TfrmSearchPerson>(nullptr);
             p->ShowSettings = false;
             return p;
         },
         false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TNvSearchForm> f = c.Make();
        Prepare(*f);
        std::map<const char*, int> heights;
        bool visible = !c.Visible;
        ShowWith(*f, [&](TNvSearchForm* d) {
            visible = d->pnlSetting->isVisible();
            if (visible) {
                heights["closed"] = d->pnlSetting->height();
                Click(d->lblsetting);
                QCoreApplication::processEvents();
                heights["open"] = d->pnlSetting->height();
                EXPECT_TRUE(d->cbAutoSearchForm->isVisible()) << c.Name;
            }
            Press(Qt::Key_Return);
        });
        EXPECT_EQ(visible, c.Visible) << c.Name;
        if (c.Visible) {
            EXPECT_EQ(heights["closed"], 21) << c.Name;
            EXPECT_EQ(heights["open"], 65) << c.Name;
        }
        // Enter took the first row in every dialog.
        EXPECT_EQ(f->IsEmptyList(), false) << c.Name;
    }
}

// In Indonesian the grey hints of the find boxes name what they find in Indonesian, as the
// columns' titles do.
TEST_F(SearchDialogTest, TheFindBoxesHintInTheLanguageOfTheWindow)
{
    ScopedIndonesianMessages indonesian;
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TNvSearchForm>()> Make;
        QString No, Name_;
    };
    const Case cases[] = {
        {"account", [] { return std::make_unique<TfrmGLAccountSearch>(nullptr); }, QStringLiteral("No. Akun"),
         QStringLiteral("Nama Akun")},
        {"person", [] { return std::make_unique<TfrmSearchPerson>(nullptr); }, QString(), QString()},
    };
    QStringList shown;
    for (const Case& c : cases) {
        std::unique_ptr<TNvSearchForm> f = c.Make();
        Prepare(*f);
        QString no, name, titleNo, titleName;
        ShowWith(*f, [&](TNvSearchForm* d) {
            no = d->editNo->placeholderText();
            name = d->editName->placeholderText();
            titleNo = d->DBGrid1->Columns().Items(0)->Title().Caption();
            titleName = d->DBGrid1->Columns().Items(1)->Title().Caption();
            Press(Qt::Key_Escape);
        });
        // the hints read as the titles of the columns they search
        EXPECT_EQ(no, titleNo) << c.Name;
        EXPECT_EQ(name, titleName) << c.Name;
        if (!c.No.isEmpty()) {
            EXPECT_EQ(no, c.No) << c.Name;
            EXPECT_EQ(name, c.Name_) << c.Name;
        }
    }
}

// In Indonesian every search with a settings strip names it "Pengaturan", its switches in
// Indonesian too.
TEST_F(SearchDialogTest, TheSettingsStripReadsIndonesianInEverySearchThatHasIt)
{
    ScopedIndonesianMessages indonesian;
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TNvSearchForm>()> Make;
    };
    const Case cases[] = {
        {"account", [] { return std::make_unique<TfrmGLAccountSearch>(nullptr); }},
        {"department", [] { return std::make_unique<TfrmDepartment>(nullptr); }},
        {"project", [] { return std::make_unique<TfrmProjectSearch>(nullptr); }},
        {"person", [] { return std::make_unique<TfrmSearchPerson>(nullptr); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TNvSearchForm> f = c.Make();
        Prepare(*f);
        QString strip, autoSearch;
        ShowWith(*f, [&](TNvSearchForm* d) {
            strip = d->lblsetting->text();
            autoSearch = d->cbAutoSearchForm->text();
            Press(Qt::Key_Escape);
        });
        EXPECT_EQ(strip, QStringLiteral("Pengaturan")) << c.Name;
        EXPECT_EQ(autoSearch, QStringLiteral("Pencarian Muncul Otomatis")) << c.Name;
    }
}

TEST_F(SearchDialogTest, AParentAccountIsDrawnBoldAndTheVoucherRefusesIt)
{
    // A caller whose condition lets header accounts in.
    auto f = AccountSearch(QStringLiteral("Where (g.Suspended <> 1) and ((IsRoot = 0) or (IsRoot is Null))"));
    EXPECT_TRUE(ListRows(*f, "GLACCOUNT").contains(QStringLiteral("6200")));
    std::map<QString, bool> bold;
    const auto draw = f->DBGrid1->OnDrawColumnCell;
    ASSERT_TRUE(draw);
    f->DBGrid1->OnDrawColumnCell = [&](TDBGrid* grid, const QRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        draw(grid, rect, dataCol, column, state);
        const QString account = f->Query.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        bold[account] = bold[account] || grid->Canvas().Font.bold();
    };
    ShowWith(*f, [&](TNvSearchForm* d) {
        d->resize(560, 600);
        d->DBGrid1->grab();
        Press(Qt::Key_Escape);
    });
    ASSERT_TRUE(bold.count(QStringLiteral("6200")));
    ASSERT_TRUE(bold.count(QStringLiteral("6202")));
    EXPECT_TRUE(bold[QStringLiteral("6200")]);
    EXPECT_FALSE(bold[QStringLiteral("6202")]);
    EXPECT_FALSE(bold[QStringLiteral("1101")]);
    f.reset();

    // The voucher's search offers detail accounts only: a number no account has opens it (on
    // the whole list, since nothing was typed into the cell).
    Open();
    TdmJV* m = Form->Module();
    Shown.clear();
    QStringList offered;
    OnNextSearch(Shown, [&](TNvSearchForm* d) {
        offered = ListRows(*d, "GLACCOUNT");
        QTest::keyClick(d->editNo, Qt::Key_Escape);
    });
    m->tblJVDet.Append();
    EXPECT_THROW(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("62")), EAbort);
    ASSERT_TRUE(WaitFor([&] { return !Shown.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(offered.contains(QStringLiteral("6202"))) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("6200")));
    SetSearchFormShowHook(nullptr);
    m->tblJVDet.Cancel();

    // Typed straight into the line, the header account is refused with the parent message and
    // nothing is stored.
    Errors.clear();
    QApplication::setActiveWindow(Form.data());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.data()));
    Form->DBGrid1->setFocus();
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6200"));
    Key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.last().contains(QStringLiteral("is a parent"))) << Errors.last().toStdString();
    EXPECT_NE(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("6200"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where GLACCOUNT = '6200'")), 0);
}

TEST_F(SearchDialogTest, SubProjectsAreListedIndentedByTheirLevel)
{
    TfrmProjectSearch f(nullptr);
    f.AfterConstruction();
    f.Bind(Db.get());
    f.OpenQuery();
    auto shown = [&] {
        QStringList rows;
        f.Query.First();
        while (!f.Query.Eof()) {
            rows << f.Query.FieldByName(QStringLiteral("PROJECTNO"))->DisplayText() + QLatin1Char('|') +
                        f.Query.FieldByName(QStringLiteral("PROJECTNAME"))->DisplayText();
            f.Query.Next();
        }
        return rows;
    };
    // Leaf projects of type 0 are not indented; type 1 always is.
    EXPECT_EQ(shown(), (QStringList{"P-110|Bridge deck", "  P-200|  Tower"}));
    // A picker of parent projects lists both levels, the sub-project under its parent indented.
    f.SetLine(5, QString());
    f.OpenQuery();
    EXPECT_EQ(shown(), (QStringList{"P-100|Bridge", "  P-110|  Bridge deck", "  P-200|  Tower"}));
    // What the dialog hands back is the number itself.
    ASSERT_TRUE(f.Query.Locate(QStringLiteral("PROJECTNO"), Variant(QStringLiteral("P-110")), 0));
    EXPECT_EQ(f.GetProjectNo(), QStringLiteral("P-110"));
    EXPECT_THROW(f.SetLine(0, QStringLiteral("select 1 from rdb$database")), Exception);
}

TEST_F(SearchDialogTest, TheNumberColumnFollowsTheSplitterBetweenTheEdits)
{
    auto f = AccountSearch();
    std::vector<std::pair<int, int>> widths;
    ShowWith(*f, [&](TNvSearchForm* d) {
        auto* splitter = d->findChild<QSplitter*>(QStringLiteral("Splitter1"));
        ASSERT_TRUE(splitter);
        for (int number : {90, 200}) {
            splitter->setSizes({number, splitter->width() - number - splitter->handleWidth()});
            QCoreApplication::processEvents();
            Q_EMIT splitter->splitterMoved(number, 1);
            widths.emplace_back(d->DBGrid1->Columns().Items(0)->Width(), d->DBGrid1->Columns().Items(1)->Width());
            EXPECT_EQ(widths.back().first, d->editNo->width() + 1);
        }
        Press(Qt::Key_Escape);
    });
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_LT(widths[0].first, widths[1].first);
    for (const auto& [number, name] : widths)
        EXPECT_EQ(number + name, 510);
}

// The clerk reaches the settings strip with Tab, opens it and ticks its boxes with Space, and
// goes on with the search by keys: Down and Enter still take a row; Esc leaves from anywhere.
TEST_F(SearchDialogTest, TheStripIsWorkedByKeysBetweenTypingAndChoosing)
{
    const auto tabTo = [](TNvSearchForm* d, QWidget* target) {
        for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };
    auto f = AccountSearch();
    bool reached = false;
    EXPECT_EQ(ShowWith(*f,
                       [&](TNvSearchForm* d) {
                           Keys(d->editName, QStringLiteral("e"));
                           const QStringList narrowed = ListRows(*d, "GLACCOUNT");
                           ASSERT_GE(narrowed.size(), 2);
                           ASSERT_TRUE(tabTo(d, d->MinMaxLink)) << "the strip's button is reached by Tab";
                           Press(Qt::Key_Space);
                           QCoreApplication::processEvents();
                           EXPECT_TRUE(d->SettingsExpanded());
                           ASSERT_TRUE(tabTo(d, d->cbAutoSearchOnDesc));
                           Press(Qt::Key_Space);
                           EXPECT_FALSE(d->cbAutoSearchOnDesc->isChecked());
                           EXPECT_FALSE(Switch("AutoSearchFormOnDescription"));
                           // The typed text and its list are untouched by the strip.
                           EXPECT_EQ(d->editName->text(), QStringLiteral("e"));
                           EXPECT_EQ(ListRows(*d, "GLACCOUNT"), narrowed);
                           // Down from the box goes to the list, one row on; Enter takes it.
                           Press(Qt::Key_Down);
                           EXPECT_EQ(QApplication::focusWidget(), d->DBGrid1);
                           reached = true;
                           Press(Qt::Key_Return);
                       }),
              mrOk);
    ASSERT_TRUE(reached);
    const QStringList all = ListRows(*f, "GLACCOUNT");
    EXPECT_EQ(f->GetGLAccount(), all.value(1));

    // Esc while the strip's box has the focus leaves without a choice, and the next dialog opens
    // with its strip closed.
    auto g = AccountSearch();
    EXPECT_EQ(ShowWith(*g,
                       [&](TNvSearchForm* d) {
                           EXPECT_FALSE(d->SettingsExpanded());
                           d->lblsettingClick();
                           EXPECT_FALSE(d->cbAutoSearchOnDesc->isChecked()) << "the switch as it was left";
                           d->cbAutoSearchForm->setFocus();
                           Press(Qt::Key_Escape);
                       }),
              mrCancel);
}

// An account that gets a sub-account from another user while the clerk works is refused as a
// parent: picked in the search after it changed, or typed before and saved after.
TEST_F(SearchDialogTest, AnAccountThatBecameAParentMeanwhileIsRefused)
{
    Open();
    TdmJV* m = Form->Module();
    Shown.clear();
    Errors.clear();
    bool picked = false;
    OnNextSearch(Shown, [&](TNvSearchForm* d) {
        ASSERT_TRUE(ListRows(*d, "GLACCOUNT").contains(QStringLiteral("6202")));
        // Another user files a sub-account under it while the list is on screen.
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, RGT) "
                                  "values ('6203', 'Travel abroad', 19, '6202', 900, 901)"));
        ASSERT_TRUE(d->Query.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6202")), 0));
        picked = true;
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    });
    m->tblJVDet.Append();
    EXPECT_THROW(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("62")), EAbort);
    ASSERT_TRUE(WaitFor([&] { return !Shown.isEmpty() && !QApplication::activeModalWidget(); }));
    SetSearchFormShowHook(nullptr);
    ASSERT_TRUE(picked);
    QCoreApplication::processEvents();
    EXPECT_NE(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("6202"));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.last().contains(QStringLiteral("is a parent"))) << Errors.last().toStdString();
    EXPECT_NE(m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("6202"));
    m->tblJVDet.Cancel();
    delete Form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Typed while it was a detail account, saved after it got a sub-account: refused, nothing
    // is stored or posted.
    Errors.clear();
    Open();
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("100"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Another user files a sub-account under it as the account card does: the parent row is
    // touched first in a no-wait transaction, then the sub-account is written.
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction tr;
        tr.SetDefaultDatabase(other.get());
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&tr);
        bool committed = false;
        try {
            ExecSQLValues(q, QStringLiteral("update GLACCNT set GLACCOUNT = GLACCOUNT where GLACCOUNT = '6201'"));
            ExecSQLValues(q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, "
                                            "RGT) values ('6209', 'Sub of 6201', 19, '6201', 902, 903)"));
            tr.Commit();
            committed = true;
        } catch (const Exception&) {
            tr.Rollback();
        }
        ASSERT_TRUE(committed) << "the voucher's line does not hold the account";
    }
    Key(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.join(QLatin1Char('|')).contains(QStringLiteral("is a parent"))) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(FormGone()) << "the voucher stays open for the clerk to correct";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    // The clerk puts a detail account on the line and saves again: the voucher is whole.
    Errors.clear();
    TdmJV* m2 = Form->Module();
    if (Form->DBGrid1->EditorMode())
        Form->DBGrid1->HideEditor();
    m2->tblJVDet.CheckBrowseMode();
    m2->tblJVDet.First();
    m2->tblJVDet.Edit();
    m2->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("4101"));
    m2->tblJVDet.Post();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Form->DBGrid1->setFocus();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("4101:100"), QStringLiteral("1101:-100")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("4101:100"), QStringLiteral("1101:-100")}));
}

// A "%" or "_" the clerk types finds itself, not any text: "10%" finds the 10% discount and not
// the 100 one, "a_k" the account with the underscore and not the one with another letter there.
TEST_F(SearchDialogTest, ATypedPercentOrUnderscoreFindsItself)
{
    for (const char* sql : {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6301', 'Diskon 10% tunai', 19, 31, 32)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6302', 'Diskon 100 ribu', 19, 33, 34)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6303', 'Biaya_kirim', 19, 35, 36)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6304', 'BiayaXkirim', 19, 37, 38)",
         })
        ExecCommit(QString::fromLatin1(sql));
    struct Case {
        const char* Typed;
        QStringList Found;
    };
    const Case cases[] = {{"10%", {"6301"}}, {"a_k", {"6303"}}, {"diskon 10", {"6301", "6302"}}};
    for (const Case& c : cases) {
        auto f = AccountSearch();
        ShowWith(*f, [&](TNvSearchForm* d) {
            Keys(d->editName, QString::fromLatin1(c.Typed));
            EXPECT_EQ(ListRows(*d, "GLACCOUNT"), c.Found) << c.Typed;
            Press(Qt::Key_Escape);
        });
    }
}
