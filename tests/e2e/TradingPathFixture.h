#pragma once
// The trading path of a new company, as its bookkeeper walks it through the shown windows: the
// company made by the quick-setup wizard (one with FIFO costing, one with average costing), then
// purchases, sales, returns and stock work typed into their windows. What the walk shares: the
// company and its clerk, the windows shown one after the other, and plain computations over
// what the company file holds to check the program's own figures against.

#include "setup/QuickSetupFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "purchase/PurchaseForms.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesForms.h"
#include "setup/SetupCardForms.h"
#include "templates/TemplatesDM.h"
#include "rtl/DateTime.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include <QtWidgets/QComboBox>

#include <memory>

// An amount as a failing comparison shows it.
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToString().toStdString(); }

namespace tradingpath {

using namespace testsupport;

inline Currency Magnitude(Currency a) { return a < Currency() ? -a : a; }

// A new company's walk through the shown windows: the wizard's page, the program's own printed
// forms, the entry windows registered, the program in Indonesian as a new installation has it.
class NewCompanyPathTest : public quicksetuptest::QuickSetupWizardTest {
protected:
    void SetUp() override
    {
        quicksetuptest::QuickSetupWizardTest::SetUp();
        // A new installation speaks Indonesian.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // File > New gives a new company the program's own printed forms, in the program's language.
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
        RegisterSetupCardForms();
        RegisterSalesForms();
        RegisterPurchaseForms();
        RegisterReceiptForms();
    }
    void TearDown() override
    {
        if (GetPreferenceData())
            FreePreferenceData();
        // A window that closed itself on its save is gone already.
        for (QPointer<QWidget>& w : Windows)
            delete w.data();
        Windows.clear();
        Messages.RestoreLanguage();
        quicksetuptest::QuickSetupWizardTest::TearDown();
    }

    // What the program reads of a company when it opens it (its settings and preferences), read
    // again as when the bookkeeper opens the company set up.
    static void ReadCompanySettings()
    {
        GetCompanyData()->Reload();
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->Reload();
    }

    // The window shown and made the active one, as the clerk finds it on the screen; it stays
    // open until the next one of its kind is shown or the walk ends.
    template <class F>
    F* Show(std::unique_ptr<F> form)
    {
        F* f = form.get();
        Windows.push_back(QPointer<QWidget>(form.release()));
        f->show();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
    // Into the control: everything in it selected, the text, then Tab.
    static bool TypeInto(QWidget* edit, const QString& text, int key = Qt::Key_Tab)
    {
        edit->setFocus(Qt::TabFocusReason);
        return ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(text).Key(key).Type(5000);
    }
    // Into a cell of a grid: the cell selected, the keys typed.
    static bool TypeAt(QTableWidget* grid, int row, int column, ClerkKeyboard& keys)
    {
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QApplication::processEvents();
        return keys.Type(8000);
    }
    // Into a cell of a grid: the text, then Tab.
    static bool TypeCellAt(QTableWidget* grid, int row, int column, const QString& text)
    {
        ClerkKeyboard keys;
        keys.Text(text).Key(Qt::Key_Tab);
        return TypeAt(grid, row, column, keys);
    }
    // The entry of a closed list box chosen with the arrow keys.
    static void Choose(QComboBox* box, const QString& text)
    {
        box->setFocus();
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        const int key = at > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        for (int i = 0; i < box->count() && box->currentIndex() != at; ++i)
            QTest::keyClick(box, Qt::Key(key));
        QApplication::processEvents();
        ASSERT_EQ(box->currentText(), text);
    }
    // The bank account 110102 chosen in an account box with the down arrow.
    static void ChooseBank(QComboBox* bank)
    {
        bank->setFocus();
        for (int i = 0; i < bank->count() && bank->currentData().toString() != QLatin1String("110102"); ++i)
            QTest::keyClick(bank, Qt::Key_Down);
        ASSERT_EQ(bank->currentData().toString(), QStringLiteral("110102"));
    }

    // The window of the class a page showed last (the program's pages open their windows by
    // name), made the active one.
    template <class F>
    F* ShownPage(const char* objectName)
    {
        F* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<F*>(w); f && f->isVisible() && f->objectName() == QLatin1String(objectName) &&
                                                   !Seen.contains(f))
                    found = f;
            return found != nullptr;
        });
        if (found) {
            Seen << found;
            found->activateWindow();
            QApplication::setActiveWindow(found->window());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found->window()));
        }
        return found;
    }
    void OpenPageByName(const char* page)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QLatin1String(page)); }));
    }
    bool Save(QWidget* from)
    {
        from->setFocus();
        return ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000);
    }
    // What the program said: the questions and messages, the errors shown.
    std::string Said() const { return QString(Dialogs.Messages().join(u'|') + QStringLiteral(" / ") + Shown()).toStdString(); }
    static QString DateText(const QDate& d) { return DateToStr(TDateTime::FromQDate(d)); }
    QString Shown() const { return Errors.join(QLatin1Char('|')); }

    // ---- what the company file holds
    QStringList Committed(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    Currency Amount(const QString& sql)
    {
        const QString v = Scalar(sql);
        return v == QLatin1String("<null>") || v.isEmpty() ? Currency() : Currency::FromString(v);
    }

    // The settings the program writes (language, preferences) go to a folder of the test's own.
    coretest::SettingsSandbox Sandbox;
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::vector<QPointer<QWidget>> Windows;
    QSet<QWidget*> Seen;
};

// The costing method of the company the walk makes: "FIFO" or "AVERAGE".
class TradingPathTest : public NewCompanyPathTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool Fifo() const { return QLatin1String(GetParam()) == QLatin1String("FIFO"); }
};

} // namespace tradingpath
