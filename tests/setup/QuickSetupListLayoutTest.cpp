// The list pages of the quick-setup wizard as a clerk sees them: the grids' titles and widths,
// the panels of the pages, the page headings read as words (no doubled ampersand).

#include "setup/QuickSetupFixture.h"

#include "core/UtilitySettings.h"

#include "support/IndonesianMessages.h"
#include "ui/SearchForms.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QSplitter>

using namespace quicksetuptest;

namespace {

struct TColumnCase {
    const char* grid;
    const char* field;
    const char* title;
    int width;
};

class QuickSetupListLayoutTest : public QuickSetupWizardTest {
protected:
    // The captions are read in English; the tests after these read the installation's own language.
    void SetUp() override
    {
        QuickSetupWizardTest::SetUp();
        FLanguageBefore = ReadLanguageSetting();
        SaveLanguageSetting(0);
    }
    void TearDown() override
    {
        SaveLanguageSetting(FLanguageBefore);
        QuickSetupWizardTest::TearDown();
    }
    int FLanguageBefore = 1;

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
        int at = 0;
        for (const TColumnCase& c : cases) {
            auto* g = w->findChild<TNvDBGrid*>(QString::fromLatin1(c.grid));
            ASSERT_NE(g, nullptr) << c.grid;
            if (grid != QLatin1String(c.grid))
                at = 0;
            grid = QString::fromLatin1(c.grid);
            TColumn* col = ColumnOf(g, c.field);
            ASSERT_NE(col, nullptr) << c.grid << "." << c.field;
            EXPECT_EQ(g->Columns().Items(at), col) << c.grid << "." << c.field << " in place " << at;
            EXPECT_EQ(col->Title().Caption(), QString::fromLatin1(c.title)) << c.grid << "." << c.field;
            // the width given, or wider only as far as the title needs to stand whole
            EXPECT_GE(col->Width(), c.width) << c.grid << "." << c.field;
            if (col->Width() > c.width)
                EXPECT_LE(col->Width(), g->fontMetrics().horizontalAdvance(col->Title().Caption()) + 24)
                    << c.grid << "." << c.field;
            ++at;
        }
    }
};

TEST_F(QuickSetupListLayoutTest, TheProjectDepartmentAndWarehousePagesShowTheirColumnsAndPanels)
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
                      {"grdItemCategory", "NAME", "Category Name", 348}});

    // The projects above, the departments below, with a splitter between them that the clerk drags.
    QWidget* page = w->PageControl1->widget(TfrmQuickSetup::tsProject);
    auto* splitter = page->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(w->grdProject));
    EXPECT_TRUE(splitter->widget(0)->findChild<QLabel*>(QStringLiteral("lblProjects")));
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
    SaveLanguageSetting(1);
    ScopedIndonesianMessages indonesian;
    QString title;
    bool customerOnly = false;
    SetSearchFormShowHook([&](TNvSearchForm* f) {
        title = f->windowTitle();
        if (auto* s = dynamic_cast<TfrmSearchPerson*>(f))
            customerOnly = s->radioCustomer->isChecked() && !s->radioCustomer->isVisible() && !s->radioVendor->isVisible();
        QTimer::singleShot(0, f, [f] { QTest::keyClick(f, Qt::Key_Escape); });
    });
    const auto unhook = qScopeGuard([] { SetSearchFormShowHook(nullptr); });
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // the advanced setup with its currency; the page's hidden tab brought up as its group's button does
    Click(w->btnNext);
    Click(w->rbAdvance);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(u'\n').toStdString();
    TypeRow(w->grdCurrency, {"IDR", "1", "", "Indonesia", "Rp"});
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(u'\n').toStdString();
    const int lastYear = QDate::currentDate().year() - 1;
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
    w->BtnTabExpenses->click();
    QApplication::processEvents();
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsProject) << Errors.join(u'\n').toStdString();
    NewRow(w->grdProject);
    TColumn* name = ColumnOf(w->grdProject, "NAME");
    ASSERT_NE(name, nullptr);
    w->grdProject->SetSelectedIndex(name->Index());
    if (!w->grdProject->EditorMode())
        QTest::keyClick(w->grdProject, Qt::Key_F2);
    ASSERT_TRUE(w->grdProject->EditorMode());
    QTest::keyClick(w->grdProject->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(title, QStringLiteral("Daftar Pelanggan"));
    EXPECT_TRUE(customerOnly);
}

} // namespace
