// The journal-voucher and other-payment lists opened by their pages as the menu opens them in a
// new (Indonesian) installation: the date filter (this month at first; off: the kind's first to
// last voucher), the kinds of journal voucher (journal vouchers alone at first) and void or not,
// each against a plain select of the same rows, with the caption telling a filter; the printed
// list's filters; a roll-over voucher warned of before its deletion, and a deletion refused
// without the kind's right.

#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "ledger/JVForm.h"
#include "ledger/JVsForm.h"
#include "ledger/JVsFormDM.h"
#include "ledger/LedgerForms.h"
#include "reports/generator/ReportPriview.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace voucherlists {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

QString Iso(QDate d) { return d.toString(Qt::ISODate); }

class VoucherListsTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "JVL = 1, JVC = 1, JVE = 1, JVD = 1, OPL = 1, OPC = 1, OPE = 1, OPD = 0"; }
    void RegisterForms() override
    {
        RegisterLedgerForms();
        RegisterJournalVoucherForms();
    }
    void SeedCompany() override
    {
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, FISCALYEAR, STARTDATE) values (0, 'PT Uji', "
                                  "%1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        // Vouchers: number, date, source and type, void.
        const struct {
            int Id;
            const char* No;
            QDate Date;
            const char* Source;
            const char* Type;
            int Void;
        } vouchers[] = {{1, "JV-01", Today, "GL", "JV", 0},          {2, "JV-02", MonthStart, "GL", "JV", 0},
                        {3, "JV-03", Today.addDays(-45), "GL", "JV", 0}, {4, "RO-01", Today, "GL", "RO", 0},
                        {5, "PE-01", Today, "GL", "UGL", 0},         {6, "DP-01", Today, "GL", "DPR", 0},
                        {7, "PM-01", Today, "GL", "PMT", 0},         {8, "PM-02", Today, "GL", "PMT", 1},
                        {9, "PM-03", Today.addDays(-45), "GL", "PMT", 0}};
        for (const auto& v : vouchers)
            ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, TRANSDATE, SOURCE, TRANSTYPE, VOIDCHEQUE, JVAMOUNT, "
                                      "TRANSDESCRIPTION) values (%1, '%2', '%3', '%4', '%5', %6, %1 * 1000, 'Bukti %2')")
                           .arg(v.Id)
                           .arg(QLatin1String(v.No), Iso(v.Date), QLatin1String(v.Source), QLatin1String(v.Type))
                           .arg(v.Void));
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    TfrmJVs* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                if (auto* f = dynamic_cast<TfrmJVs*>(w))
                    return f;
        return nullptr;
    }
    static QStringList Shown(TfrmJVs* list)
    {
        QStringList out;
        TDataSet& ds = list->Module()->qryJV;
        if (!ds.Active() || ds.IsEmpty())
            return out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
        ds.First();
        return out;
    }
    // In the list's first order: the newest first.
    QStringList Select(const QString& where)
    {
        return Rows(QStringLiteral("select JVNUMBER from JV where ") + where + QStringLiteral(" order by TRANSDATE desc, JVNUMBER desc"));
    }
};

// Journal vouchers: this month's journal vouchers alone at first; the other kinds one by one;
// none ticked lists none; the dates off list the kind's whole range; the printed list's filters
// follow; a roll-over voucher is warned of before its deletion.
TEST_F(VoucherListsTest, TheJournalVoucherListFiltersByDateAndKindAsAPlainSelect)
{
    TfrmJVs* list = OpenList("TShowPage_ListJournalVoucher", "TfrmJVs_1");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QString month = QStringLiteral("TRANSDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_TRUE(list->cbVoucher->isChecked());
    EXPECT_FALSE(list->cbRollOver->isChecked());
    EXPECT_EQ(Shown(list), Select(month + QStringLiteral(" and TRANSTYPE = 'JV'")));
    EXPECT_TRUE(list->Caption().endsWith(PRS::STR_SFiltered.Text())) << list->Caption().toStdString();
    EXPECT_EQ(list->cbRollOver->text(), QStringLiteral("Roll &Over Barang"));
    ShotsOnScreens(list, "TfrmJVs_1", "1600x1000");
    list->cbRollOver->click();
    list->cbPeriodEnd->click();
    EXPECT_EQ(Shown(list), Select(month + QStringLiteral(" and TRANSTYPE in ('JV', 'RO', 'UGL')")));
    EXPECT_EQ(list->ReportFilters(), QStringList{QStringLiteral("JV.TRANSTYPE#in#('JV','RO','UGL')")});
    for (QCheckBox* b : {list->cbVoucher, list->cbRollOver, list->cbPeriodEnd})
        b->click();
    EXPECT_TRUE(Shown(list).isEmpty());
    EXPECT_TRUE(list->ReportFilters().isEmpty());
    list->cbVoucher->click();
    list->cbDepreciation->click();
    // The dates off: the kind's first to last voucher, every one of the ticked kinds.
    list->chkDate->click();
    EXPECT_EQ(list->edtFromDate->Date().ToQDate(), Today.addDays(-45));
    EXPECT_EQ(list->edtToDate->Date().ToQDate(), Today);
    EXPECT_EQ(Shown(list), Select(QStringLiteral("TRANSTYPE in ('JV', 'DPR')")));
    // "Sort by": number, date (marked at first), type, amount, description in Indonesian; each
    // orders by its column, a new column ascending, and marks only itself.
    QStringList items;
    for (QAction* a : list->popSortby->menu()->actions())
        if (a->isVisible())
            items << a->text();
    EXPECT_EQ(items, (QStringList{"&Nomor", "&Tanggal", "T&ipe", "Ni&lai", "&Keterangan"}));
    const struct {
        const char* Item;
        const char* Order;
    } sorts[] = {{"Number1", "JVNUMBER"}, {"Type1", "TRANSTYPE, JVNUMBER"}, {"Amount1", "JVAMOUNT, JVNUMBER"},
                 {"Description1", "TRANSDESCRIPTION, JVNUMBER"}};
    for (const auto& s : sorts) {
        QAction* item = list->SortItem(QLatin1String(s.Item));
        ASSERT_NE(item, nullptr) << s.Item;
        item->trigger();
        for (QAction* a : list->SortItems())
            EXPECT_EQ(a->isChecked(), a == item) << a->objectName().toStdString();
        const QStringList shown = Shown(list);
        const QStringList ascending = Rows(QStringLiteral("select JVNUMBER from JV where TRANSTYPE in ('JV', 'DPR') order by ") +
                                           QLatin1String(s.Order));
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_TRUE(shown == ascending || shown == descending) << s.Item;
    }
    // A roll-over voucher: the warning above the question; declined, nothing goes.
    list->cbRollOver->click();
    ASSERT_TRUE(list->Module()->qryJV.Locate(QStringLiteral("JVNUMBER"), QStringLiteral("RO-01"), {}));
    QStringList asked;
    list->ConfirmDelete = [&](const QString& text) {
        asked << text;
        return false;
    };
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(asked.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(asked[0].contains(u'\r'));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Roll Over"))) << asked[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("9")});
}

// Other payments: void only, valid only, both; a deletion without the kind's delete right is
// refused with the menu's message and asks nothing.
TEST_F(VoucherListsTest, ThePaymentListFiltersVoidAndRefusesADeletionWithoutTheRight)
{
    TfrmJVs* list = OpenList("TShowPage_ListOtherPayment", "TfrmJVs_2");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // No kinds of payment: no type to sort by.
    EXPECT_FALSE(list->SortItem(QStringLiteral("Type1"))->isVisible());
    EXPECT_EQ(list->cbVoucher, nullptr);
    const QString month = QStringLiteral("TRANSDATE between '%1' and '%2' and TRANSTYPE = 'PMT'").arg(Iso(MonthStart), Iso(Today));
    EXPECT_TRUE(list->optVoidAll->isChecked());
    EXPECT_EQ(Shown(list), Select(month));
    list->optVoidYes->click();
    EXPECT_EQ(Shown(list), Select(month + QStringLiteral(" and VOIDCHEQUE = 1")));
    EXPECT_TRUE(list->ReportFilters().contains(QStringLiteral("JV.VOIDCHEQUE#in#('1')")));
    EXPECT_TRUE(list->Caption().endsWith(PRS::STR_SFiltered.Text()));
    list->optVoidNo->click();
    EXPECT_EQ(Shown(list), Select(month + QStringLiteral(" and coalesce(VOIDCHEQUE, 0) = 0")));
    list->chkDate->click();
    EXPECT_EQ(Shown(list), Select(QStringLiteral("TRANSTYPE = 'PMT' and coalesce(VOIDCHEQUE, 0) = 0")));
    list->optVoidAll->click();
    EXPECT_FALSE(list->Caption().endsWith(PRS::STR_SFiltered.Text())) << list->Caption().toStdString();
    bool asked = false;
    list->ConfirmDelete = [&](const QString&) { return asked = true; };
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_FALSE(asked);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("9")});
}

} // namespace voucherlists
