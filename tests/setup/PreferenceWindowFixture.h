#pragma once
// The preferences window opened from the menu by a signed-in administrator of a company with a
// small chart of accounts, and the clerk's moves in it: a page chosen in the list at the left,
// a box clicked, an account typed and left with Tab, OK.

#include "SettingsWindowFixture.h"
#include "core/SettingsSandbox.h"

#include "setup/PreferenceForm.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace setuptest {

class PreferenceWindowTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        const char* accounts[][4] = {
            {"110100", "Persediaan", "9", "null"},  {"410100", "Penjualan", "17", "null"},
            {"410200", "Retur Penjualan", "17", "null"}, {"510100", "HPP", "18", "null"},
            {"110300", "Piutang IDR", "8", "1"},    {"210100", "Hutang IDR", "13", "1"},
            {"310100", "Laba Ditahan", "16", "null"}, {"610100", "Pajak Penghasilan", "20", "null"},
            {"910100", "Selisih Kurs", "19", "null"}, {"111000", "Kas", "7", "null"},
        };
        for (const auto& a : accounts)
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) "
                                      "values ('%1', '%2', %3, %4, 0)")
                           .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3])));
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('RETAINED_EARNING', '310100')"));
    }

    TfrmPreference* Open()
    {
        return qobject_cast<TfrmPreference*>(ShowPage(QStringLiteral("TShowPage_Preferences"), QStringLiteral("frmPreference")));
    }

    // Clicks the page's entry in the list at the left.
    static void ChoosePage(TfrmPreference* w, const QString& caption)
    {
        // The list names the pages in the language of the setting; the entry is found by the page.
        QListWidgetItem* item = w->PageItem(caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        const QRect r = w->lstSelection->visualItemRect(item);
        QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    static void Click(QWidget* w, const char* name)
    {
        QWidget* c = Control(w, name);
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << name;
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    static void TypeAccount(QWidget* w, const char* name, const QString& account)
    {
        TypeInto(w, name, account);
        QTest::keyClick(Control(w, name), Qt::Key_Tab);
        QApplication::processEvents();
    }

    static void Save(TfrmPreference* w)
    {
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        QApplication::processEvents();
    }

    coretest::SettingsSandbox Sandbox;
};

} // namespace setuptest
