// The item history window as a clerk uses it in a new (Indonesian) installation: opened from the
// item list's pop-up menu (and refused for an item that is no inventory part), the balance before
// the period and each movement in or out with the running balance against a plain select over
// ITEMHIST and the documents, the dates typed, the control quantities, the document of a row
// opened under the right of its kind, another user's movement shown at once, the print
// previewed, saved as PDF and read back, and Esc closing it.

#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/ScopedPreferences.h"

#include "core/ProjectResourceString.h"
#include "core/MasterRecordDM.h"
#include "ui/MasterRecordList.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/MemTable.h"
#include "inventory/HistItemDM.h"
#include "inventory/ItemByWarehsList.h"
#include "inventory/HistItemForm.h"
#include "inventory/InventoryForms.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemsForm.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using namespace testsupport;

namespace histitem {

class HistItemTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "ITEMC = 1, ITEMR = 1, SALESE = 1"; }
    void RegisterForms() override
    {
        RegisterInventoryForms();
        RegisterInventoryReports();
    }
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                 "values (0, 'PT Uji', 1, 2025, '2025-01-01') matching (COMPANYNO)",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Gudang Pusat')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Gudang Timur')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Barat')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                 "('KBL-01', 'Kabel listrik', 0, 0, 0, 1, 2, 'MTR')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                 "('SMN-40', 'Semen', 0, 0, 0, 3, 4, 'SAK')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                 "('JS-01', 'Jasa pasang', 2, 0, 0, 5, 6, 'JAM')",
                 "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (70, 'ADJ-70', '2026-01-31', 'Saldo awal', 1)",
                 "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (71, 'ADJ-71', '2026-02-10', 'Tambah stok', 1)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, TERMSID, INVOICEAMOUNT, "
                 "OWING, OWINGDC, ISOUTSTANDING, PRINTED) values (80, 'SI-080', 0, '2026-02-01', 101, 1, 0, 0, 0, 0, 0)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (90, 'RI-090', 0)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (91, 'PI-091', 1)",
                 // 100.5 before February; in February 30.25 out, 12.3456 in, 0.9999 in on a
                 // receipt, 2 in on an invoiced purchase, a row of a kind that opens nothing;
                 // March outside the period; another item beside it.
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (1, 'KBL-01', '2026-01-31', 100.5, 10, 4000, 'A', 1, 'Saldo awal', 70)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (2, 'KBL-01', '2026-02-01', -30.25, -3, 4000, 'S', 1, 'Faktur 80', 80)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (3, 'KBL-01', '2026-02-10', 12.3456, 0, 4100, 'A', 1, 'Tambah stok', 71)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (4, 'KBL-01', '2026-02-12', 0.9999, 1, 4100, 'P', 1, 'Terima 90', 90)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (5, 'KBL-01', '2026-02-14', 2, 2, 4100, 'P', 1, 'Beli 91', 91)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (6, 'KBL-01', '2026-02-20', -1, -1, 4000, 'M3', 1, 'Lain', 55)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (7, 'KBL-01', '2026-03-01', -2, 0, 4000, 'S', 1, 'Faktur Maret', 80)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (8, 'SMN-40', '2026-02-05', 7, 0, 50000, 'A', 1, 'Semen masuk', 71)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (10, 'SMN-40', '2026-01-15', 9.5, 0, 50000, 'A', 3, 'Semen barat', 70)"})
            ExecCommit(QString::fromLatin1(sql));
    }

    void SetUp() override
    {
        ReportProgramTest::SetUp();
        Dialogs = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        Dialogs.reset();
        ReportProgramTest::TearDown();
    }

    // The window the item history page opens for the item.
    TfrmHistItem* OpenHistory(const QString& itemNo)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(itemNo);
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ItemHistory")); }))
            << Errors.join(u'|').toStdString();
        return ShownTopLevel<TfrmHistItem>("frmHistItem");
    }

    // The clerk types the date into the edit and leaves it with Tab.
    static void TypeDate(TDateEdit* edit, const QDate& date)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, FormatDateTime(FormatSettings().ShortDateFormat, TDateTime::FromQDate(date)));
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // The rows the window shows: date|document|in|out|balance|document ID|kind.
    static QStringList Shown(TfrmHistItem* w)
    {
        QStringList rows;
        TMemTable& t = w->tblItemHist();
        const auto amount = [&](const char* f) {
            const TField* field = t.FieldByName(QString::fromLatin1(f));
            return field->IsNull() ? QString() : field->AsCurrency().ToString();
        };
        for (t.First(); !t.Eof(); t.Next()) {
            const TField* date = t.FieldByName(QStringLiteral("TxDate"));
            rows << QStringList{date->IsNull() ? QString() : date->AsDateTime().ToQDate().toString(Qt::ISODate),
                                t.FieldByName(QStringLiteral("InvoiceNo"))->AsString(), amount("TxIn"), amount("TxOut"),
                                amount("Quantity"), t.FieldByName(QStringLiteral("InvocieId"))->AsString(),
                                t.FieldByName(QStringLiteral("TxType"))->AsString()}
                        .join(u'|');
        }
        t.First();
        return rows;
    }

    // The same rows from a plain select: the balance of the quantity column before the period,
    // then every movement of the period with its document's number.
    QStringList Expected(const char* itemNo, const QDate& from, const QDate& to, const char* column)
    {
        const QString item = QString::fromLatin1(itemNo);
        const QString col = QString::fromLatin1(column);
        Currency balance = Amount(Rows(QStringLiteral("select coalesce(sum(%1), 0) from ITEMHIST where ITEMNO = '%2' and TXDATE < '%3'")
                                           .arg(col, item, from.toString(Qt::ISODate)))
                                      .value(0));
        QStringList rows{QStringLiteral("||||%1|-1|").arg(balance.ToString())};
        const bool control = col == QLatin1String("QTYCONTROL");
        for (const QString& r :
             Rows(QStringLiteral("select h.TXDATE, coalesce(a.ADJNO, s.INVOICENO, p.SEQUENCENO, ''), coalesce(h.%1, 0), "
                                 "h.INVOICEID, h.TXTYPE from ITEMHIST h "
                                 "left join ITEMADJ a on h.TXTYPE in ('A', 'AV') and a.ITEMADJID = h.INVOICEID "
                                 "left join ARINV s on h.TXTYPE in ('S', 'SD') and s.ARINVOICEID = h.INVOICEID "
                                 "left join APINV p on h.TXTYPE = 'P' and p.APINVOICEID = h.INVOICEID "
                                 "where h.ITEMNO = '%2' and h.TXDATE between '%3' and '%4' order by h.TXDATE, h.ITEMHISTID")
                      .arg(col, item, from.toString(Qt::ISODate), to.toString(Qt::ISODate)))) {
            const QStringList c = r.split(u':');
            const Currency q = Amount(c[2].trimmed());
            balance += q;
            const bool in = control ? q > Currency() : q >= Currency();
            rows << QStringList{c[0].trimmed(), c[1].trimmed(), in ? q.ToString() : QString(),
                                !in && q < Currency() ? (-q).ToString() : QString(), balance.ToString(), c[3].trimmed(),
                                c[4].trimmed()}
                        .join(u'|');
        }
        return rows;
    }

    std::unique_ptr<ScriptedDialogs> Dialogs;
    const QDate From{2026, 2, 1};
    const QDate To{2026, 2, 28};
};

TEST_F(HistItemTest, OpensFromTheItemListInIndonesianAndEscClosesIt)
{
    auto* list = OpenListPage<TfrmItems>("TShowPage_ListItem", "frmItems");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(list->popItemHistory->text(), QStringLiteral("H&istori Barang"));

    // An item that is no inventory part: not offered, and refused when asked for all the same.
    ASSERT_TRUE(list->Locate(QStringLiteral("JS-01")));
    Q_EMIT list->PopupMenu->aboutToShow();
    EXPECT_FALSE(list->popItemHistory->isEnabled());
    Dialogs->Answer(mrOk);
    list->ItemHistoryClick();
    EXPECT_EQ(Dialogs->Messages(), QStringList{ProjectResourceString::MSG_ERR_NOT_INV_PART.Text()});
    EXPECT_EQ(Dialogs->Messages().value(0), QStringLiteral("Ini bukan barang persediaan"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmHistItem") && w->isVisible());

    // An inventory part: offered to a clerk with the item report right only.
    ASSERT_TRUE(list->Locate(QStringLiteral("KBL-01")));
    for (const bool right : {false, true}) {
        ExecOnFile(Company.Path(), QStringLiteral("update USERS set ITEMR = %1 where USERID = 1").arg(right ? 1 : 0));
        GetUserPrivilage()->Reload();
        Q_EMIT list->PopupMenu->aboutToShow();
        EXPECT_EQ(list->popItemHistory->isEnabled(), right);
    }
    list->popItemHistory->trigger();
    QPointer<TfrmHistItem> window = ShownTopLevel<TfrmHistItem>("frmHistItem");
    ASSERT_TRUE(window);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Histori KBL-01"));
    EXPECT_EQ(window->lblItemDescription->text(), QStringLiteral("Kabel listrik"));
    // A new installation: no base price, no control quantities.
    QStringList titles;
    for (int i = 0; i < window->gridItemHist->Columns().Count(); ++i)
        if (window->gridItemHist->Columns().Items(i)->Visible())
            titles << window->gridItemHist->Columns().Items(i)->Title().Caption();
    EXPECT_EQ(titles, (QStringList{"Tanggal", "Keterangan", "No. Faktur", "Masuk", "Keluar", "Saldo"}));
    EXPECT_FALSE(window->cbSwitchQty->isVisible());
    EXPECT_FALSE(window->PricePrime1->isVisible());
    EXPECT_EQ(window->btnPrint->text(), QStringLiteral("&Cetak"));
    EXPECT_EQ(window->btnRefresh->text(), QStringLiteral("Se&garkan"));
    EXPECT_EQ(window->ViewInvoice1->text(), QStringLiteral("&Lihat Faktur"));
    // The period proposed: the first of this month to today.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window->edtStartdate->Date(), TDateTime::FromQDate(QDate(today.year(), today.month(), 1)));
    EXPECT_EQ(window->edtEndDate->Date(), TDateTime::FromQDate(today));
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    ShotsOnScreens(window, "item-history", "1600x1000");
    EXPECT_TRUE(ClosesWithEsc(window, window->gridItemHist));
}

TEST_F(HistItemTest, TheRowsAreThePlainSelectsWithTheBalanceBeforeAndTheRunningBalance)
{
    TfrmHistItem* window = OpenHistory(QStringLiteral("KBL-01"));
    ASSERT_NE(window, nullptr);
    int opened = 0;
    const auto fill = window->Module()->OnAfterOpenData;
    window->Module()->OnAfterOpenData = [&] {
        ++opened;
        fill();
    };
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(window->Module()->RelationID(), QStringLiteral("KBL-01")) << "the window's recent-forms entry names the item";
    const QStringList shown = Shown(window);
    EXPECT_EQ(shown, Expected("KBL-01", From, To, "QUANTITY"));
    // The balance row's text, and the exact decimals: 100.5 - 30.25 + 12.3456 + 0.9999 + 2 - 1.
    TMemTable& t = window->tblItemHist();
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("Description"))->AsString(),
              QStringLiteral("Stok per ") + FormatDateTime(FormatSettings().ShortDateFormat, TDateTime::FromQDate(From)));
    EXPECT_EQ(window->RunningQuantity(), Amount("84.5955"));
    EXPECT_EQ(shown.size(), 6);

    // The same start date typed again does not read the history again.
    TypeDate(window->edtStartdate, From);
    EXPECT_EQ(opened, 2);

    // The control quantities: a movement without one shows neither in nor out.
    window->cbSwitchQty->setCurrentIndex(1);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(Shown(window), Expected("KBL-01", From, To, "QTYCONTROL"));
    EXPECT_EQ(window->RunningQuantity(), Amount("9"));

    // A period without movements: only the balance.
    TypeDate(window->edtStartdate, QDate(2026, 4, 1));
    TypeDate(window->edtEndDate, QDate(2026, 4, 30));
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("||||%1|-1|").arg(Amount("9").ToString())}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(HistItemTest, ARowOpensItsDocumentUnderTheRightOfItsKind)
{
    TfrmHistItem* window = OpenHistory(QStringLiteral("KBL-01"));
    ASSERT_NE(window, nullptr);
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    QStringList opened;
    window->OpenPage = [&](const QString& page, int id) { opened << QStringLiteral("%1 %2").arg(page).arg(id); };
    struct Case {
        int Row;             // in the window, 0 the balance row
        const char* Rights;  // the clerk's rights of the kind at the time
        const char* Opened;  // null: nothing opens
        bool Refused;
    };
    for (const Case& c : {
             Case{0, "SALESE = 1", nullptr, false},
             Case{1, "SALESE = 1, SALESC = 0", "TShowPage_SalesInvoice 80", false},
             Case{1, "SALESE = 0, SALESC = 0", nullptr, true},
             Case{2, "ITEMC = 1", "TShowPage_InventoryAdjustment 71", false},
             // A receipt not yet invoiced opens the receipt; an invoiced one the invoice.
             Case{3, "RECEIVEITEMC = 0, RECEIVEITEME = 1", "TShowPage_ReceiptItem 90", false},
             Case{3, "RECEIVEITEMC = 0, RECEIVEITEME = 0, PURCHASEC = 1", nullptr, true},
             Case{4, "PURCHASEC = 1", "TShowPage_PurchaseInvoice 91", false},
             Case{4, "PURCHASEC = 0, PURCHASEE = 0, RECEIVEITEMC = 1", nullptr, true},
             // A kind that opens no document.
             Case{5, "ITEMC = 1, ITEME = 1", nullptr, true},
         }) {
        const std::string what = std::to_string(c.Row) + " " + c.Rights;
        ExecOnFile(Company.Path(), QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(c.Rights)));
        opened.clear();
        Errors.clear();
        TMemTable& t = window->tblItemHist();
        t.First();
        for (int i = 0; i < c.Row; ++i)
            t.Next();
        // Enter on the row in the grid, as the clerk opens it.
        window->gridItemHist->setFocus();
        QTest::keyClick(window->gridItemHist, Qt::Key_Return);
        EXPECT_EQ(opened, c.Opened ? QStringList{QLatin1String(c.Opened)} : QStringList()) << what;
        EXPECT_EQ(Errors, c.Refused ? QStringList{ProjectResourceString::strMsg.Text()}
                                    : QStringList())
            << what << Errors.join(u'|').toStdString();
    }
}

// Another user's movement of the item reaches the open window through the history's event: the
// history is read again at once, with the period last shown, and the running balance follows.
TEST_F(HistItemTest, AnotherUsersMovementIsShownAtOnce)
{
    TfrmHistItem* window = OpenHistory(QStringLiteral("KBL-01"));
    ASSERT_NE(window, nullptr);
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    ASSERT_TRUE(WaitFor([&] { return window->Module()->IBEvents1 && !window->Module()->IBEvents1->AwaitingFirstAnswer(); }));
    EXPECT_TRUE(window->Module()->IBEvents1->Events().contains(QStringLiteral("ITEM_HISTORY")));
    const QString caption = window->windowTitle();
    const QStringList before = Shown(window);
    ExecOnFile(Company.Path(), QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, "
                                              "TXTYPE, WAREHOUSEID, DESCRIPTION, INVOICEID) values (9, 'KBL-01', '2026-02-15', "
                                              "-0.0001, 0, 4000, 'S', 1, 'Faktur lain', 80)"));
    ASSERT_TRUE(WaitFor([&] { return Shown(window) != before; }));
    EXPECT_EQ(Shown(window), Expected("KBL-01", From, To, "QUANTITY"));
    EXPECT_EQ(window->RunningQuantity(), Amount("84.5954"));
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Part of an item number typed opens the item search with it; Enter there takes the item.
TEST_F(HistItemTest, PartOfANumberTypedFindsTheItem)
{
    TfrmHistItem* window = OpenHistory(QString());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(window).size(), 1);
    bool searched = false;
    QTimer::singleShot(100, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                searched = true;
                EXPECT_EQ(s->editFindItemNo->text(), QStringLiteral("smn"));
                QTest::qWait(400);
                QTest::keyClick(s->editFindItemNo, Qt::Key_Return);
            }
    });
    window->edtItemNo->setFocus();
    QTest::keyClicks(window->edtItemNo, QStringLiteral("smn"));
    QTest::keyClick(window->edtItemNo, Qt::Key_Return);
    EXPECT_TRUE(searched);
    // The search has closed: the window is the active one again.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_EQ(window->edtItemNo->text(), QStringLiteral("SMN-40"));
    EXPECT_EQ(window->lblItemDescription->text(), QStringLiteral("Semen"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Histori SMN-40"));
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    EXPECT_EQ(Shown(window), Expected("SMN-40", From, To, "QUANTITY"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// "Cetak" previews the item history list of the item and the dates shown; its PDF holds the
// movements of the period and the closing balance of the plain sum, nothing of other items or
// other months.
TEST_F(HistItemTest, PrintPreviewsTheHistoryListOfTheItemAndDatesShown)
{
    TfrmHistItem* window = OpenHistory(QStringLiteral("KBL-01"));
    ASSERT_NE(window, nullptr);
    TypeDate(window->edtStartdate, From);
    TypeDate(window->edtEndDate, To);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(window->btnPrint, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("itemhistory"), files));
    const Currency closing = Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'KBL-01' and TXDATE <= '2026-02-28'"));
    EXPECT_EQ(closing, Amount("84.5955"));
    for (const char* text : {"SI-080", "ADJ-71", "RI-090", "PI-091", "KBL-01"})
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(text))) << text << "\n" << files.PdfText.toStdString();
    for (const char* text : {"Faktur Maret", "Semen"})
        EXPECT_FALSE(files.PdfText.contains(QLatin1String(text))) << text << "\n" << files.PdfText.toStdString();
    // The list prints its quantities to two decimals: the closing balance of the plain sum so.
    const QString printed = FormatFloat(QStringLiteral("#,##0.00"), closing.ToDouble());
    EXPECT_TRUE(files.PdfText.contains(printed)) << printed.toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("KBL-01"))) << files.XlsxXml.left(2000).toStdString();
    ShotsOnScreens(preview, "item-history-report", "1600x1000");
    preview->close();
    delete preview;
}

// "Gudang" of the item list: every warehouse with the item's quantity in it, sorted by the
// quantity, then by a click on a title by the warehouse; another item refills the one window.
TEST_F(HistItemTest, TheWarehousesPopupListsEveryWarehouseWithTheQuantityOfThePlainSum)
{
    auto* list = OpenListPage<TfrmItems>("TShowPage_ListItem", "frmItems");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(list->popWarehouses->text(), QStringLiteral("Gu&dang"));
    const auto plain = [&](const char* item, const char* order) {
        QStringList rows;
        for (const QString& r : Rows(QStringLiteral("select w.NAME, coalesce(sum(h.QUANTITY), 0) from WAREHS w left join ITEMHIST h "
                                                    "on h.WAREHOUSEID = w.WAREHOUSEID and h.ITEMNO = '%1' group by w.NAME order by %2")
                                         .arg(QLatin1String(item), QLatin1String(order)))) {
            const QStringList c = r.split(u':');
            rows << c[0].trimmed() + u'|' + FormatFloat(QStringLiteral("#,##0.####"), Amount(c[1].trimmed()).ToDouble());
        }
        return rows;
    };
    const auto shown = [](TfrmItemByWareHSList* w) {
        QStringList rows;
        for (int r = 0; r < w->RowCount(); ++r)
            rows << w->Cell(r, 0) + u'|' + w->Cell(r, 1);
        return rows;
    };
    ASSERT_TRUE(list->Locate(QStringLiteral("SMN-40")));
    list->WarehousesClick();
    auto* popup = THistoryPopup::Find<TfrmItemByWareHSList>("frmItemByWareHSList");
    ASSERT_NE(popup, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("No. Barang SMN-40"));
    EXPECT_EQ(popup->DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Gudang"));
    EXPECT_EQ(popup->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Kuantitas"));
    EXPECT_EQ(shown(popup), plain("SMN-40", "2, 1"));
    ShotsOnScreens(popup, "item-warehouses", "1600x1000");
    QTest::mouseClick(popup->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(popup->DBGrid1->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(shown(popup), plain("SMN-40", "1"));
    // Another item: the same window, refilled.
    ASSERT_TRUE(list->Locate(QStringLiteral("KBL-01")));
    list->WarehousesClick();
    EXPECT_EQ(THistoryPopup::Find<TfrmItemByWareHSList>("frmItemByWareHSList"), popup);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("No. Barang KBL-01"));
    EXPECT_EQ(shown(popup), plain("KBL-01", "1"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    popup->close();
}

// A clerk who may read the warehouse reports, with movements of this month.
class HistItemWarehouseTest : public HistItemTest {
protected:
    const char* ClerkRights() const override { return "ITEMC = 1, ITEMR = 1, SALESE = 1, WAREHOUSER = 1, WAREHOUSEE = 1"; }
    void SetUp() override
    {
        HistItemTest::SetUp();
        // Movements of this month, which the report's default period (the month so far) holds.
        for (const char* sql : {
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (20, 'KBL-01', current_date, -1.5, 0, 4000, 'A', 1, 'Susut', 71)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (21, 'KBL-01', current_date, 5, 0, 4000, 'A', 2, 'Tiba', 71)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                 "DESCRIPTION, INVOICEID) values (22, 'SMN-40', current_date, 3, 0, 50000, 'A', 1, 'Semen pusat', 71)"})
            ExecCommit(QString::fromLatin1(sql));
    }
    // The preview the action brings up, its pages as PDF text.
    QString PreviewOf(QAction* action, const char* stem)
    {
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        action->trigger();
        EXPECT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        if (!preview)
            return {};
        EXPECT_EQ(preview->windowTitle().contains(QStringLiteral("Mutasi")), true) << preview->windowTitle().toStdString();
        PreviewExports files;
        ExportPreview(*preview, QString::fromLatin1(stem), files);
        ShotsOnScreens(preview, stem, "1600x1000");
        preview->close();
        delete preview;
        return files.PdfText;
    }
    // An item's balance in a warehouse as the report prints it: the plain sum of its history.
    QString Balance(const char* item, int warehouse)
    {
        const Currency sum = Amount(Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and "
                                                        "WAREHOUSEID = %2 and TXDATE <= current_date")
                                             .arg(QLatin1String(item))
                                             .arg(warehouse))
                                        .value(0));
        return FormatFloat(QStringLiteral("#,##0.00"), sum.ToDouble());
    }
};

// "Mutasi per Gudang" of the item list previews the movements of the selected item alone in
// each warehouse with its balance there; it is offered for an inventory part to a clerk with
// the warehouse report right. "Cetak per Gudang" of the warehouse list previews the movements
// in the selected warehouse alone.
TEST_F(HistItemWarehouseTest, TheItemAndWarehouseListsPreviewTheMutationByItemByWarehouse)
{
    ScopedPreferences preferences;
    auto* items = OpenListPage<TfrmItems>("TShowPage_ListItem", "frmItems");
    ASSERT_NE(items, nullptr) << Errors.join(u'|').toStdString();
    items->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(items));
    QAction* mutation = items->popMutationByWarehouse;
    EXPECT_EQ(mutation->text(), QStringLiteral("&Mutasi per Gudang"));
    // Shown only while the company keeps several warehouses.
    ASSERT_TRUE(items->Locate(QStringLiteral("KBL-01")));
    items->PopupMenuPopup();
    EXPECT_FALSE(mutation->isVisible());
    GetPreferenceData()->MultiWarehouse = true;
    ASSERT_TRUE(items->Locate(QStringLiteral("JS-01")));
    items->PopupMenuPopup();
    EXPECT_TRUE(mutation->isVisible());
    EXPECT_FALSE(mutation->isEnabled());
    ASSERT_TRUE(items->Locate(QStringLiteral("KBL-01")));
    items->PopupMenuPopup();
    EXPECT_TRUE(mutation->isEnabled());
    // The pop-up menu as the clerk sees it.
    items->PopupMenu->popup(items->mapToGlobal(QPoint(40, 80)));
    QApplication::processEvents();
    ShotsOnScreens(items->PopupMenu, "item-list-menu", "1600x1000");
    items->PopupMenu->hide();
    QString pdf = PreviewOf(mutation, "mutation-item");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    for (const QString& text : {QStringLiteral("KBL-01"), QStringLiteral("Gudang Pusat"), QStringLiteral("Gudang Timur"),
                                QStringLiteral("Susut"), QStringLiteral("Tiba"), Balance("KBL-01", 1), Balance("KBL-01", 2)})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QLatin1String("Semen"))) << pdf.toStdString();

    auto* warehouses = OpenListPage<TfrmMasterRecordList>("TShowPage_ListWarehouse", "frmWarehouses");
    ASSERT_NE(warehouses, nullptr) << Errors.join(u'|').toStdString();
    warehouses->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(warehouses));
    auto* print = warehouses->findChild<QAction*>(QStringLiteral("popPrintbyWarehouse"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("&Cetak per Gudang"));
    ASSERT_TRUE(warehouses->Module()->DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Gudang Timur")), 0));
    warehouses->PopupMenu->popup(warehouses->mapToGlobal(QPoint(40, 80)));
    QApplication::processEvents();
    ShotsOnScreens(warehouses->PopupMenu, "warehouse-list-menu", "1600x1000");
    warehouses->PopupMenu->hide();
    pdf = PreviewOf(print, "mutation-warehouse");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    for (const QString& text : {QStringLiteral("KBL-01"), QStringLiteral("Gudang Timur"), QStringLiteral("Tiba"), Balance("KBL-01", 2)})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
    for (const char* text : {"Gudang Pusat", "Susut", "Semen"})
        EXPECT_FALSE(pdf.contains(QLatin1String(text))) << text << "\n" << pdf.toStdString();
    warehouses->close();
    items->close();
}

} // namespace histitem
