// The shipped Indonesian texts on shown windows: a window of each kind (entry form, list, card,
// dialog) is opened in English, the language setting is switched to Indonesian and the window
// translated the way a switch at run time does; no English caption may be left but those that
// read the same in Indonesian, and switching back gives every design caption back. A message
// box asks with Indonesian buttons once the message texts are loaded.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "ledger/GLAccountForm.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/JVForm.h"
#include "ledger/LedgerForms.h"
#include "setup/SetupCardForms.h"
#include "shell/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/DateForm.h"
#include "ui/NvLanguage.h"
#include "ui/ResourceStringUnit.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>

using namespace testsupport;

namespace {

// Captions an Indonesian bookkeeper reads as they stand: the part keeps them.
bool SameInBothLanguages(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    static const QStringList same = {
        QStringLiteral("OK"),     QStringLiteral("Debit"),  QStringLiteral("Total"), QStringLiteral("Status"),
        QStringLiteral("Email"),  QStringLiteral("Fax"),    QStringLiteral("No."),   QStringLiteral("Subtotal"),
        QStringLiteral("Memo"),   QStringLiteral("R1"),     QStringLiteral("R2"),    QStringLiteral("Filter"),
    };
    // A caption with no letter (a number, "=", "...") says the same in either language.
    bool letters = false;
    for (const QChar c : text)
        letters = letters || c.isLetter();
    return !letters || same.contains(text, Qt::CaseInsensitive);
}

class IndonesianWindowsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("BUDI"), 2);
        ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1, COAD = 1, COAR = 1, JVC = 1, JVE = 1 "
                                  "where USERID = 1"));
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLedgerForms();
        RegisterSetupCardForms();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                  "STARTMONTH, STARTDATE) values (0, 'PT Uji', 1, 2026, 1, '2026-01-01') "
                                  "matching (COMPANYNO)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) "
                                  "values ('1101', 'Kas', 7, 1, 1, 2)"));
        RecordShownErrors(Errors);
        // The windows open in English.
        SaveLanguageSetting(0);
    }

    void TearDown() override
    {
        SaveLanguageSetting(1);
        RestoreAllTextConstants();
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // The window of the class that a registered page opens.
    template <class T>
    T* OpenPage(const QString& page, const QString& id = QString())
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(id);
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(page); })) << Errors.join(QLatin1Char('|')).toStdString();
        T* form = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
                    form = f;
            return form != nullptr;
        }));
        if (form)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    // Switches the shown window to Indonesian and back, as the language switch does.
    static void ExpectSwitchesToIndonesianAndBack(QWidget* form)
    {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        auto* language = form->findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(language, nullptr) << "every window carries its language component";
        const auto english = language->TranslatableTexts();
        ASSERT_GT(english.size(), 3);
        for (const auto& [key, text] : english)
            EXPECT_EQ(language->ReplacedKeys().indexOf(key), -1) << "opened in English, yet translated: " << key.toStdString();

        SaveLanguageSetting(1);
        language->LoadLanguage();
        QMap<QString, QString> shown;
        for (const auto& [key, text] : language->TranslatableTexts())
            shown.insert(key, text);
        QStringList left;
        for (const auto& [key, text] : english)
            if (shown.value(key) == text && !SameInBothLanguages(text))
                left << key + QStringLiteral(" \"") + text + QLatin1Char('"');
        EXPECT_TRUE(left.isEmpty()) << "English captions left: " << left.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(language->ReplacedKeys().isEmpty());

        SaveLanguageSetting(0);
        language->RestoreLanguage();
        EXPECT_EQ(language->TranslatableTexts(), english) << "switching back gives the design captions back";
    }

    std::unique_ptr<TdmDatabase> Dm;
    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

TEST_F(IndonesianWindowsTest, AWindowOfEachKindSwitchesToIndonesianWithNoEnglishCaptionLeft)
{
    {
        SCOPED_TRACE("list: the chart of accounts");
        ExpectSwitchesToIndonesianAndBack(OpenPage<TfrmGLAccounts>(QStringLiteral("TShowPage_ListChartOfAccount")));
    }
    {
        SCOPED_TRACE("card: a new account");
        ExpectSwitchesToIndonesianAndBack(OpenPage<TfrmGLAccount>(QStringLiteral("TShowPage_ChartOfAccount")));
    }
    {
        SCOPED_TRACE("entry form: the journal voucher");
        QPointer<TfrmJV> voucher = CreateForm<TfrmJV>(nullptr, 1, 1, -1, Db.get());
        voucher->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(voucher.data()));
        ExpectSwitchesToIndonesianAndBack(voucher.data());
    }
    {
        SCOPED_TRACE("dialog: the date prompt");
        TDatefrm prompt;
        prompt.AfterConstruction();
        prompt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
        ExpectSwitchesToIndonesianAndBack(&prompt);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(IndonesianWindowsTest, AWindowOpenedInIndonesianShowsItsIndonesianCaptions)
{
    SaveLanguageSetting(1);
    TfrmGLAccount* card = OpenPage<TfrmGLAccount>(QStringLiteral("TShowPage_ChartOfAccount"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("&Batal"));
}

TEST_F(IndonesianWindowsTest, AMessageBoxAsksWithIndonesianButtons)
{
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel), mrNo);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Tidak"), QStringLiteral("&Ya"), QStringLiteral("Batal")}));
    EXPECT_EQ(title, QStringLiteral("Konfirmasi"));
    messages.RestoreLanguage();
}

} // namespace
