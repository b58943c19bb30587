#pragma once
// The trading path walked step by step: each step a window of the walk typed into as its
// bookkeeper types, checked against what the company file holds. The trading path test walks it
// whole and reads the books; the report walk goes on from its period end.

#include "TradingPathFixture.h"

#include "inventory/ItemForm.h"
#include "inventory/ItemOBForm.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockOpnameForm.h"
#include "inventory/StockTransDM.h"
#include "inventory/StockTransForm.h"
#include "inventory/WarehouseForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndForm.h"
#include "ledger/PeriodEndText.h"
#include "purchase/APChequeDM.h"
#include "purchase/APChequeForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoForm.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/RequisitionDM.h"
#include "purchase/RequisitionForm.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoiceForm.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentForm.h"
#include "sales/ARRefundForm.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesForms.h"
#include "ui/SelectPPH23Form.h"
#include "support/PopupMenuKeys.h"
#include "sales/SalesOrderDM.h"
#include "sales/SalesOrderForm.h"
#include "setup/PersonForm.h"
#include "setup/PreferenceForm.h"
#include "setup/SetupCardForms.h"
#include "setup/TaxForm.h"
#include "setup/TaxDM.h"
#include "rtl/Format.h"
#include "ui/ShowPage.h"
#include "support/PreviewWindow.h"
#include "support/SignInRebuild.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

namespace tradingpath {

class TradingPath : public TradingPathTest {
protected:
    // The walk from the wizard to the month's period end, each step through its windows.
    void WalkToPeriodEnd()
    {
        ASSERT_NO_FATAL_FAILURE(QuickSetup());
        ASSERT_NO_FATAL_FAILURE(Taxes());
        ASSERT_NO_FATAL_FAILURE(MultiWarehousePreference());
        ASSERT_NO_FATAL_FAILURE(SecondWarehouseAndItsStock());
        ReadCompanySettings();
        ASSERT_NO_FATAL_FAILURE(PersonTaxes());
        ASSERT_NO_FATAL_FAILURE(Purchases());
        ASSERT_NO_FATAL_FAILURE(VendorPayment());
        ASSERT_NO_FATAL_FAILURE(Sales());
        ASSERT_NO_FATAL_FAILURE(CustomerReceipt());
        ASSERT_NO_FATAL_FAILURE(Returns());
        ASSERT_NO_FATAL_FAILURE(TransferAndCount());
        ASSERT_NO_FATAL_FAILURE(PeriodEnd());
    }

    // The wizard's basic setup: the company starting at the end of last month, a customer and a
    // vendor, the costing method of the walk, two items with the stock held now.
    void QuickSetup()
    {
        TfrmQuickSetup* w = OpenWizard();
        ASSERT_NE(w, nullptr);
        ToCompanyPage(w, Dialogs);
        w->editCompanyName->setFocus();
        QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Dagang Makmur"));
        QTest::keyClick(w->editCompanyName, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jl. Pemuda 7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Semarang"));
        w->editStartDate->setFocus();
        QTest::keyClick(w->editStartDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->editStartDate, DateText(Start));
        QTest::keyClick(w->editStartDate, Qt::Key_Tab);
        ShotOfWindow(w, "trading-company");
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Shown().toStdString();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Shown().toStdString();
        NewRow(w->grdCustomer);
        TypeCell(w->grdCustomer, QStringLiteral("Toko Maju"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Shown().toStdString();
        NewRow(w->grdVendors);
        TypeCell(w->grdVendors, QStringLiteral("CV Pemasok Jaya"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Shown().toStdString();
        QRadioButton* method = Fifo() ? w->rbFIFO : w->rbAverage;
        method->setFocus();
        QTest::keyClick(method, Qt::Key_Space);
        ASSERT_TRUE(method->isChecked());
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Shown().toStdString();
        // number (proposed), name, stock date (the day), quantity, unit, cost, sales price
        const struct {
            const char *name, *qty, *unit, *cost, *price;
        } items[] = {{"Kopi Bubuk", "10", "PCS", "15000", "25000"}, {"Gula Pasir", "40", "KG", "12000", "16000"}};
        for (const auto& i : items) {
            NewRow(w->grdItem);
            QTest::keyClick(w->grdItem, Qt::Key_Tab);
            TypeCell(w->grdItem, QString::fromLatin1(i.name));
            TypeCell(w->grdItem, QString());
            TypeCell(w->grdItem, QString::fromLatin1(i.qty));
            TypeCell(w->grdItem, QString::fromLatin1(i.unit));
            TypeCell(w->grdItem, QString::fromLatin1(i.cost));
            TypeCell(w->grdItem, QString::fromLatin1(i.price));
        }
        ShotOfWindow(w, "trading-items");
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Shown().toStdString();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCongratulation) << Shown().toStdString();
        QPointer<TfrmQuickSetup> alive(w);
        Click(w->btnQuit);
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        ASSERT_TRUE(alive.isNull() || !alive->isVisible());
        ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();

        Coffee = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Kopi Bubuk'"));
        Sugar = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Gula Pasir'"));
        Customer = Scalar(QStringLiteral("select PERSONNO from PERSONDATA where NAME = 'Toko Maju'"));
        Vendor = Scalar(QStringLiteral("select PERSONNO from PERSONDATA where NAME = 'CV Pemasok Jaya'"));
        CustomerID = Scalar(QStringLiteral("select ID from PERSONDATA where NAME = 'Toko Maju'")).toInt();
        VendorID = Scalar(QStringLiteral("select ID from PERSONDATA where NAME = 'CV Pemasok Jaya'")).toInt();
        ASSERT_FALSE(Coffee.isEmpty() || Sugar.isEmpty() || Customer.isEmpty() || Vendor.isEmpty());
        EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")), QLatin1String(GetParam()));
        EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = '%1'").arg(Sugar)),
                  QStringLiteral("40"));
    }

    // List > Taxes, twice: the VAT (PPN) of sales and purchases, and the PPh 23 customers withhold.
    void Taxes()
    {
        const struct {
            const char *name, *rate, *code, *description, *sales, *purchase;
        } taxes[] = {{"PPN", "10", "P", "Pajak Pertambahan Nilai", "210301", "110601"},
                     {"PPh 23", "2", "W", "Pajak Penghasilan Pasal 23", "110602", "210303"}};
        for (const auto& t : taxes) {
            auto* card = Show(std::make_unique<TfrmTax>(nullptr, Db.get(), -1, 0, 0, 1));
            const std::pair<QWidget*, const char*> fields[] = {{card->TaxName, t.name},         {card->Rate, t.rate},
                                                               {card->TaxCode, t.code},         {card->TaxDescription, t.description},
                                                               {card->TaxGLAccount, t.sales},   {card->PTAXGLACCOUNT, t.purchase}};
            for (const auto& [edit, text] : fields) {
                edit->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(edit, QString::fromUtf8(text));
                QTest::keyClick(edit, Qt::Key_Tab);
            }
            card->PTAXGLACCOUNT->setFocus();
            QTest::keyClick(card->PTAXGLACCOUNT, Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_TRUE(Shown().isEmpty()) << Shown().toStdString();
            ASSERT_EQ(Scalar(QStringLiteral("select TAXCODE || '|' || cast(RATE as integer) || '|' || TAXGLACCOUNT || '|' || "
                                            "PTAXGLACCOUNT from TAX where TAXNAME = '%1'").arg(QString::fromUtf8(t.name))),
                      QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(t.code), QLatin1String(t.rate), QLatin1String(t.sales),
                                                         QLatin1String(t.purchase)));
        }
    }

    // List > Customers and List > Vendors: the card of the customer and of the vendor the wizard
    // made, its first tax set to the VAT, saved with Ctrl+S.
    void PersonTaxes()
    {
        const struct {
            const char *page, *formName;
            int id;
        } persons[] = {{"TShowPage_Customer", "frmCustomer", CustomerID}, {"TShowPage_Vendor", "frmVendor", VendorID}};
        for (const auto& p : persons) {
            TRegisterShowPage* registry = GetRegisterShowPage();
            registry->ClearParams();
            registry->SetIDText(QString::number(p.id));
            ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QLatin1String(p.page)); }));
            QPointer<TfrmPerson> card;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(p.formName) && f->isVisible())
                    card = f;
            ASSERT_FALSE(card.isNull()) << p.formName;
            card->activateWindow();
            QApplication::setActiveWindow(card->window());
            for (int i = 0; i < card->PageControl1->count(); ++i)
                if (card->PageControl1->widget(i)->isAncestorOf(card->cboTax1))
                    card->PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            card->cboTax1->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(card->cboTax1, QStringLiteral("PPN"));
            QTest::keyClick(card->cboTax1, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_TRUE(Shown().isEmpty()) << Shown().toStdString();
            ASSERT_EQ(Scalar(QStringLiteral("select t.TAXCODE from PERSONDATA p join TAX t on t.TAXID = p.TAX1ID where p.ID = %1")
                                 .arg(p.id)),
                      QStringLiteral("P"));
            if (!card.isNull())
                card->close();
        }
    }

    // Setup > Preferences, page "Feature": "Multi Warehouse" ticked, OK; the list of warehouses
    // opens from then on.
    void MultiWarehousePreference()
    {
        RegisterPreferenceForms();
        OpenPageByName("TShowPage_Preferences");
        QPointer<TfrmPreference> w = ShownPage<TfrmPreference>("frmPreference");
        ASSERT_FALSE(w.isNull()) << Said();
        QListWidgetItem* page = w->PageItem(QStringLiteral("Feature"));
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, w->lstSelection->visualItemRect(page).center());
        QApplication::processEvents();
        auto* multi = w->findChild<QCheckBox*>(QStringLiteral("chkMultiWarehouse"));
        ASSERT_TRUE(multi && multi->isVisible() && multi->isEnabled());
        ASSERT_FALSE(multi->isChecked());
        QTest::mouseClick(multi, Qt::LeftButton, {}, QPoint(6, multi->height() / 2));
        ASSERT_TRUE(multi->isChecked());
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Shown().toStdString();
        ASSERT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); }));
        EXPECT_EQ(Scalar(QStringLiteral("select substring(RESERVED1 from 1 for 1) from COMPANY")), QStringLiteral("1"));
    }

    // List > Warehouses: a second warehouse, "Gudang Cabang". List > Items: a new item, tea, with
    // its opening stock split over the two warehouses in the item card's opening-balance window
    // (10 boxes in the main warehouse at 20,000, 15 in the branch at 21,000).
    void SecondWarehouseAndItsStock()
    {
        auto* wh = Show(std::unique_ptr<TfrmWarehouse>(CreateForm<TfrmWarehouse>(nullptr, Db.get(), HWND(0), 0, -1, 1)));
        wh->editName->setFocus();
        QTest::keyClicks(wh->editName, QStringLiteral("Gudang Cabang"));
        QTest::keyClick(wh->editName, Qt::Key_Tab);
        wh->editAddress1->setFocus();
        QTest::keyClicks(wh->editAddress1, QStringLiteral("Jl. Kaligawe 3"));
        QTest::keyClick(wh->editAddress1, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Shown().toStdString();
        Branch = Scalar(QStringLiteral("select WAREHOUSEID from WAREHS where NAME = 'Gudang Cabang'")).toInt();
        ASSERT_GT(Branch, 0);
        MainWarehouse = Scalar(QStringLiteral("select WAREHOUSEID from WAREHS where NAME = 'Gudang Utama'")).toInt();

        auto* card = Show(std::unique_ptr<TfrmItem>(CreateForm<TfrmItem>(nullptr, Db.get(), QString(), 1)));
        QPointer<TfrmItem> alive(card);
        card->edtItemNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Text(QStringLiteral("Teh Celup")).Key(Qt::Key_Tab).Type());
        card->edtUnit1->setFocus();
        // the unit, then the price on the sales page (Ctrl+Tab) and back to the general page
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("BOX"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Tab, Qt::ControlModifier)
                        .Text(QStringLiteral("30000"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)
                        .Type());
        TModalResult result = mrNone;
        SetItemCardDialogHook([&](TAnchestorForm& d) {
            auto* ob = qobject_cast<TfrmItemOB*>(&d);
            if (!ob)
                return mrCancel;
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            QApplication::setActiveWindow(&d);
            // number (proposed), date (kept), warehouse, quantity, cost, serial numbers (passed), each
            // taken with Enter (the last one finishes the line: the company keeps no control quantities)
            const auto line = [](const QString& warehouse, const char* qty, const char* cost) {
                ClerkKeyboard keys;
                keys.Key(Qt::Key_Return).Key(Qt::Key_Return).Text(warehouse).Key(Qt::Key_Return).Text(QLatin1String(qty))
                    .Key(Qt::Key_Return).Text(QLatin1String(cost)).Key(Qt::Key_Return).Key(Qt::Key_Return);
                return keys;
            };
            ClerkKeyboard first = line(QStringLiteral("Gudang Utama"), "10", "20000");
            EXPECT_TRUE(TypeAt(ob->Grid1, 0, TfrmItemOB::ColNumber, first)) << Said();
            ClerkKeyboard second = line(QStringLiteral("Gudang Cabang"), "15", "21000");
            EXPECT_TRUE(second.Type(5000)) << Said();
            ShotOfWindow(ob, "trading-item-opening-balance");
            QTest::mouseClick(ob->btnOK, Qt::LeftButton);
            result = d.ModalResult();
            return result;
        });
        QTest::mouseClick(card->btnSplit, Qt::LeftButton, {}, QPoint(8, card->btnSplit->height() / 2));
        SetItemCardDialogHook({});
        ASSERT_EQ(result, mrOk) << Said();
        QApplication::setActiveWindow(card);
        card->edtDescription->setFocus();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Shown().toStdString();
        ASSERT_TRUE(WaitFor([&] { return alive.isNull() || !alive->isVisible(); })) << "the saved card closes";
        Tea = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Teh Celup'"));
        EXPECT_EQ(Committed(QStringLiteral("select WAREHOUSEID, cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = '%1' "
                                           "group by 1 order by 1").arg(Tea)),
                  (QStringList{QStringLiteral("%1|10").arg(MainWarehouse), QStringLiteral("%1|15").arg(Branch)}));
    }

    // Activities > Item Transfer: ten kilos of sugar from the main warehouse to the branch.
    // Activities > Stock Count: the main warehouse counted, one pack of coffee short.
    void TransferAndCount()
    {
        auto* tr = Show(std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1));
        ASSERT_NO_FATAL_FAILURE(Choose(tr->cbFrom, QStringLiteral("Gudang Utama")));
        ASSERT_NO_FATAL_FAILURE(Choose(tr->cbTo, QStringLiteral("Gudang Cabang")));
        ASSERT_EQ(tr->Module().Header().FromWHID, MainWarehouse);
        ASSERT_EQ(tr->Module().Header().ToWHID, Branch);
        ASSERT_TRUE(TypeCellAt(tr->DBGrid1, 0, TfrmStockTrans::ColItem, Sugar)) << Said();
        ClerkKeyboard qty;
        qty.Text(QStringLiteral("10")).Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(TypeAt(tr->DBGrid1, 0, TfrmStockTrans::ColQuantity, qty)) << Said();
        ASSERT_FALSE(tr->Module().IsNew()) << Said();

        auto* count = Show(std::make_unique<TfrmStockOpname>(nullptr, Db.get(), 1, -1));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(5000));
        ASSERT_TRUE(count->cboDefWarehouse->isVisible());
        ASSERT_NO_FATAL_FAILURE(Choose(count->cboDefWarehouse, QStringLiteral("Gudang Utama")));
        Q_EMIT count->cboDefWarehouse->activated(count->cboDefWarehouse->currentIndex());
        count->NvDBGrid1->setFocus();
        count->NvDBGrid1->setCurrentCell(count->NvDBGrid1->rowCount() - 1, TfrmStockOpname::ColItemNo);
        ASSERT_TRUE(ClerkKeyboard().Text(Coffee).Key(Qt::Key_Tab).Text(QStringLiteral("23")).Key(Qt::Key_Return).Type(5000)) << Said();
        ASSERT_TRUE(Save(count->NvDBGrid1)) << Said();
        ASSERT_FALSE(count->Module().IsNew()) << Said();
        EXPECT_EQ(Committed(QStringLiteral("select cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = '%1' and "
                                           "WAREHOUSEID = %2").arg(Coffee).arg(MainWarehouse)),
                  QStringList{QStringLiteral("23")});
    }

    // Activities > Period End: this month, picked with the arrow keys, its year typed in two
    // digits, OK.
    void PeriodEnd()
    {
        Dialogs.Restart();
        QPointer<TfrmPeriodEnd> pe = CreateForm<TfrmPeriodEnd>(nullptr, Db.get(), 1, nullptr);
        Windows.push_back(QPointer<QWidget>(pe.data()));
        pe->show();
        QApplication::setActiveWindow(pe.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(pe.data()));
        ASSERT_NO_FATAL_FAILURE(Choose(pe->cboPeriod, pe->cboPeriod->itemText(Today.month() - 1)));
        pe->editYear->setFocus(Qt::TabFocusReason);
        pe->editYear->selectAll();
        QTest::keyClicks(pe->editYear, QString::number(Today.year() % 100));
        QTest::keyClick(pe->editYear, Qt::Key_Return);
        ASSERT_EQ(pe->editYear->text(), QString::number(Today.year()));
        // Before the month's last day the window asks whether to go on: Yes.
        const bool early = Today.day() < Today.daysInMonth();
        if (early)
            Dialogs.Answer(mrYes);
        Dialogs.Answer(mrOk);
        QTest::mouseClick(pe->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Dialogs.Messages().size(), early ? 2 : 1) << Said();
        ASSERT_EQ(Dialogs.Messages().last(), PeriodEndText::COMPLETE.Text()) << Said();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERIOD_END where PERIOD = %1 and TAHUN = %2")
                             .arg(Today.month())
                             .arg(Today.year())),
                  QStringLiteral("1"));
    }

    // The stock of each item in each warehouse: its item history, and the transfers between
    // the warehouses (a transfer keeps no item history of its own).
    QMap<QPair<QString, int>, Currency> PlainStock(const QString& upTo = QStringLiteral("2099-12-31"))
    {
        QMap<QPair<QString, int>, Currency> stock;
        for (const QString& row : Committed(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY from ITEMHIST where TXDATE <= '%1'").arg(upTo))) {
            const QStringList f = row.split(u'|');
            stock[{f[0], f[1].toInt()}] += Currency::FromString(f[2]);
        }
        for (const QString& row : Committed(QStringLiteral("select d.ITEMNO, w.FROMWHID, w.TOWHID, d.QUANTITY, d.UNITRATIO from "
                                                           "WTRANDET d join WTRAN w on w.TRANSFERID = d.TRANSFERID where w.TRANSFERDATE <= '%1'").arg(upTo))) {
            const QStringList f = row.split(u'|');
            const Currency ratio = f[4] == QLatin1String("<null>") || Currency::FromString(f[4]) == Currency() ? Currency(1)
                                                                                                                : Currency::FromString(f[4]);
            const Currency moved = Currency::FromString(f[3]) * ratio;
            stock[{f[0], f[1].toInt()}] -= moved;
            stock[{f[0], f[2].toInt()}] += moved;
        }
        return stock;
    }

    // What the program runs when the company is opened next: the balance tables brought up to
    // date with the ledger (and item costs with their history), on a connection of its own.
    void RebuildAsAtSignIn()
    {
        const QString error = SignInRebuildError(Company.Path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The books at the end of the walk, as the program has them when the company is opened
    // next, each figure of the program against a plain computation over what the file holds.
    void ReadTheBooks()
    {
        ASSERT_NO_FATAL_FAILURE(RebuildAsAtSignIn());
        const QString farDate = QStringLiteral("2099-12-31");
        const QStringList items{Coffee, Sugar, Tea};

        // ---- stock per warehouse: the item history of each warehouse and the transfers between them
        const QMap<QPair<QString, int>, Currency> stock = PlainStock();
        // what the walk moved: coffee 10 + 20 bought - 8 sold + 2 returned - 1 short at the count;
        // sugar 40 + 50 - 30 sold - 5 sent back - 10 to the branch; tea 10 and 15 at the opening
        const struct {
            QString item;
            int warehouse;
            int expected;
        } held[] = {{Coffee, MainWarehouse, 23}, {Coffee, Branch, 0}, {Sugar, MainWarehouse, 45},
                    {Sugar, Branch, 10},       {Tea, MainWarehouse, 10},  {Tea, Branch, 15}};
        for (const auto& h : held) {
            SCOPED_TRACE(QString(h.item + QLatin1Char('@') + QString::number(h.warehouse)).toStdString());
            EXPECT_EQ(stock.value({h.item, h.warehouse}), Currency(h.expected));
            EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('%1', '%2', %3)").arg(farDate, h.item).arg(h.warehouse)),
                      stock.value({h.item, h.warehouse}))
                << "the program's stock of the warehouse";
        }

        // ---- item costs: the history in its order, what came in at its own cost, what went out
        // first in first out or at the running average; what is left is worth the rest
        Currency inventoryValue;
        for (const QString& item : items) {
            SCOPED_TRACE(item.toStdString());
            struct Layer {
                Currency qty, unit;
            };
            std::vector<Layer> layers;
            Currency onHand, value;
            for (const QString& row : Committed(QStringLiteral("select TXTYPE, QUANTITY, COST from ITEMHIST where ITEMNO = '%1' "
                                                               "order by TXDATE, ITEMHISTID").arg(item))) {
                const QStringList f = row.split(u'|');
                const Currency qty = Currency::FromString(f[1]);
                const Currency cost = Currency::FromString(f[2]);
                if (qty > Currency()) {
                    // under FIFO an adjustment's history keeps its whole value, every other row its unit cost
                    const Currency unit = Fifo() && f[0] == QLatin1String("A") ? cost / qty : cost;
                    layers.push_back({qty, unit});
                    onHand += qty;
                    value += qty * unit;
                } else if (Fifo()) {
                    Currency wanted = -qty;
                    for (Layer& l : layers) {
                        const Currency taken = l.qty < wanted ? l.qty : wanted;
                        value -= taken * l.unit;
                        l.qty -= taken;
                        wanted -= taken;
                    }
                    onHand += qty;
                } else {
                    value += qty * (value / onHand);
                    onHand += qty;
                }
            }
            const Currency program =
                Amount(QStringLiteral("select COST from GET_ITEMCOST('%1', '%2', %3, -1)").arg(item, farDate, onHand.ToString()));
            EXPECT_LE(Magnitude(program - value), Currency(1)) << "the program values what is left at " << program.ToString().toStdString()
                                                          << ", the history at " << value.ToString().toStdString();
            inventoryValue += value;
        }
        const QString inventoryAccount = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'"));
        EXPECT_LE(Magnitude(Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'").arg(inventoryAccount)) -
                      inventoryValue),
                  Currency(1))
            << "the inventory account holds what the stock is worth: " << inventoryValue.ToString().toStdString();
        if (Fifo())
            // 1 coffee at 15,000, 20 at 16,000 and the 2 returned at 15,000; 5 kilos of sugar at 12,000
            // and 50 at 12,500; tea at its opening costs
            EXPECT_EQ(inventoryValue, Currency(365000 + 685000 + 515000));
        else
            // coffee: 470,000 for 30, 8 sold and 2 back at the average, 1 short: 23 x 15,666.67;
            // sugar: 1,105,000 for 90, 30 sold and 5 sent back at the average: 55 x 12,277.78; tea
            EXPECT_LE(Magnitude(inventoryValue - Currency::FromString(QStringLiteral("1550611.11"))), Currency(1))
                << inventoryValue.ToString().toStdString();

        // ---- what customers and vendors owe, per document: the amount less what was paid or
        // withheld against it and what came back
        const auto owing = [&](const QString& documents, const QString& settled) {
            QStringList wrong;
            Currency total;
            for (const QString& row : Committed(documents)) {
                const QStringList f = row.split(u'|');
                const Currency computed = Currency::FromString(f[1]) -
                                          Amount(settled.arg(f[0]));
                total += computed;
                if (computed != Currency::FromString(f[2]))
                    wrong << QStringLiteral("%1: %2 stored, %3 computed").arg(f[0], f[2], computed.ToString());
            }
            EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
            return total;
        };
        const Currency receivable = owing(
            QStringLiteral("select ARINVOICEID, INVOICEAMOUNT, OWING from ARINV where DELIVERYORDER = 0"),
            QStringLiteral("select coalesce((select sum(PAYMENTAMOUNT + coalesce(PPH23AMOUNT, 0) + coalesce(DISCTAKENAMOUNT, 0)) "
                           "from ARINVPMT where ARINVOICEID = %1), 0) + coalesce((select sum(INVOICEAMOUNT) from ARREFUND where "
                           "ARINVOICEID = %1), 0) from RDB$DATABASE"));
        const Currency payable = owing(
            QStringLiteral("select APINVOICEID, INVOICEAMOUNT, OWING from APINV where POSTED = 1"),
            QStringLiteral("select coalesce((select sum(PAYMENTAMOUNT + coalesce(DISCOUNT, 0)) from APINVCHQ where APINVOICEID = %1), 0) "
                           "+ coalesce((select sum(INVOICEAMOUNT + coalesce(TAX1AMOUNT, 0) + coalesce(TAX2AMOUNT, 0)) from APRETURN "
                           "where APINVOICEID = %1), 0) from RDB$DATABASE"));
        // paid in full, the goods that came back are owed to the customer and by the vendor
        EXPECT_EQ(receivable, Currency(-52250));
        EXPECT_EQ(payable, Currency(-68750));
        const auto ledgerOf = [&](const char* role) {
            const QString account = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = (select CURRENCYID from "
                                                          "CURRENCY where CURRENCYNAME = 'IDR') || ' %1'").arg(QLatin1String(role)));
            return Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'").arg(account));
        };
        EXPECT_EQ(ledgerOf("Account Receivable"), receivable);
        EXPECT_EQ(ledgerOf("Account Payable"), -payable);

        // ---- the ledger: every voucher balances
        EXPECT_EQ(Committed(QStringLiteral("select GLHISTID, sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
                  QStringList());
        EXPECT_GE(Scalar(QStringLiteral("select count(distinct GLHISTID) from GLHIST")).toInt(), 12);

        // ---- the trial balance from the balance table against a plain sum over the ledger
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST_UPDATE")), QStringLiteral("0")) << "the queue is folded in";
        const QString sumActual = QStringLiteral(
            "coalesce(BASEAMOUNTOPBAL, 0) + coalesce(BASEAMOUNT1, 0) + coalesce(BASEAMOUNT2, 0) + coalesce(BASEAMOUNT3, 0) + "
            "coalesce(BASEAMOUNT4, 0) + coalesce(BASEAMOUNT5, 0) + coalesce(BASEAMOUNT6, 0) + coalesce(BASEAMOUNT7, 0) + "
            "coalesce(BASEAMOUNT8, 0) + coalesce(BASEAMOUNT9, 0) + coalesce(BASEAMOUNT10, 0) + coalesce(BASEAMOUNT11, 0) + "
            "coalesce(BASEAMOUNT12, 0)");
        QMap<QString, Currency> trial, ledger;
        for (const QString& row : Committed(QStringLiteral("select GLACCOUNT, sum(%1) from GLACTUAL where GLYEAR = %2 group by GLACCOUNT")
                                                .arg(sumActual)
                                                .arg(Today.year()))) {
            const QStringList f = row.split(u'|');
            if (Currency::FromString(f[1]) != Currency())
                trial[f[0]] = Currency::FromString(f[1]);
        }
        for (const QString& row : Committed(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where extract(year from TRANSDATE) = %1")
                                                .arg(Today.year()))) {
            const QStringList f = row.split(u'|');
            ledger[f[0]] += Currency::FromString(f[1]);
        }
        for (auto it = ledger.begin(); it != ledger.end();)
            it = it.value() == Currency() ? ledger.erase(it) : std::next(it);
        EXPECT_EQ(trial, ledger);
        Currency sum;
        for (const Currency& c : trial)
            sum += c;
        EXPECT_EQ(sum, Currency()) << "debits and credits agree";
        // Every year's columns together are each account's balance in the ledger; the opening
        // column holds nothing of its own.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACTUAL where coalesce(BASEAMOUNTOPBAL, 0) <> 0")),
                  QStringLiteral("0"));
        EXPECT_EQ(Committed(QStringLiteral("select a.GLACCOUNT, a.T from (select GLACCOUNT, sum(%1) T from GLACTUAL group by "
                                           "GLACCOUNT) a full join (select GLACCOUNT, sum(BASEAMOUNT) T from GLHIST group by "
                                           "GLACCOUNT) h on h.GLACCOUNT = a.GLACCOUNT where coalesce(a.T, 0) <> coalesce(h.T, 0)")
                                .arg(sumActual)),
                  QStringList());
    }

    // The sales invoice opened again and printed: Preview, then the preview's PDF button. Its
    // text carries the number, the amounts and the amount in words in Indonesian.
    void PrintedInvoice()
    {
        auto* invoice = Show(std::make_unique<TfrmARInvoice>(nullptr, Db.get(), 1, InvoiceID, false));
        ASSERT_GT(invoice->Module().Header().TemplateID, 0);
        QTest::mouseClick(invoice->PriviewButton, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* preview = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (preview = ShownPreview()) != nullptr; })) << Said();
        ShotOfWindow(preview, "trading-invoice-preview");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("faktur.pdf"));
        ASSERT_TRUE(SavePreviewPdf(preview, pdf));
        preview->close();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.read(5).startsWith("%PDF"));
        file.close();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        const auto shown = [](int amount) { return FormatFloat(QStringLiteral("#,##0.####"), amount); };
        for (const QString& expected : {InvoiceNo, shown(680000), shown(34000), shown(64600), shown(710600)})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in: " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("tujuh ratus sepuluh ribu enam ratus"), Qt::CaseInsensitive)) << text.toStdString();
    }

    // The page a window asked for, as the program would open it.
    struct OpenedPage {
        QString Page, IDText;
        TParamData Params;
    };
    // A command that opens a dialog, run as a click runs it: once the event loop turns, so that
    // the keys that follow go into the dialog it shows.
    static void Later(std::function<void()> command) { QMetaObject::invokeMethod(qApp, std::move(command), Qt::QueuedConnection); }

    // Activities > Purchases: a requisition of coffee and sugar, the order made of it with the
    // vendor's prices and the VAT, the goods received from the order into the main warehouse, the
    // purchase invoice of the receipt with the vendor's bill number, the freight and the VAT, and
    // the payment of the bill.
    void Purchases()
    {
        // The requisition.
        auto* req = Show(std::make_unique<TfrmRequisition>(nullptr, Db.get(), 1, -1));
        const struct {
            QString item;
            const char *qty, *price;
        } lines[] = {{Coffee, "20", "16000"}, {Sugar, "50", "12500"}};
        for (int row = 0; row < 2; ++row) {
            ASSERT_TRUE(TypeCellAt(req->DBGrid1, row, TfrmRequisition::ColItem, lines[row].item)) << Said();
            ASSERT_TRUE(TypeCellAt(req->DBGrid1, row, TfrmRequisition::ColQuantity, QString::fromLatin1(lines[row].qty))) << Said();
        }
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(req->Module().IsNewRecord()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        const QString reqNo = Scalar(QStringLiteral("select REQNO from REQUISITION"));
        ASSERT_EQ(Scalar(QStringLiteral("select count(*) from REQUISITIONDET")), QStringLiteral("2"));

        // The order: the vendor, the requisition ticked in the list of open ones, the prices.
        auto* po = Show(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), 1, -1));
        std::vector<OpenedPage> pages;
        po->OpenPage = [&](const QString& page, const QString& id, const TParamData& params) { pages.push_back({page, id, params}); };
        po->cbVendor->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Vendor).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(po->Module().Header().VendorID, VendorID);
        QStringList offered;
        Later([po] { po->btnRequisition->click(); });
        ASSERT_TRUE(ClerkKeyboard()
                        .Then([&] {
                            if (auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget()))
                                for (int r = 0; r < choose->RowCount(); ++r)
                                    offered << choose->Cell(r, 0);
                        })
                        .Key(Qt::Key_Space)
                        .Key(Qt::Key_Return)
                        .Type(5000));
        ASSERT_EQ(offered, QStringList{reqNo});
        ASSERT_EQ(po->Module().LineCount(), 2) << Dialogs.Messages().join(u'|').toStdString();
        // the vendor charges VAT
        if (!po->dbVendTaxable->isChecked())
            QTest::mouseClick(po->dbVendTaxable, Qt::LeftButton, {}, QPoint(4, po->dbVendTaxable->height() / 2));
        ASSERT_TRUE(po->dbVendTaxable->isChecked());
        for (int row = 0; row < 2; ++row) {
            ASSERT_TRUE(TypeCellAt(po->DBGrid1, row, TfrmPurchaseOrder::ColPrice, QString::fromLatin1(lines[row].price))) << Said();
            ASSERT_TRUE(TypeCellAt(po->DBGrid1, row, TfrmPurchaseOrder::ColTax, QStringLiteral("p"))) << Said();
            ASSERT_EQ(po->Module().Line(row).TaxCodes, QStringLiteral("P"));
        }
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(po->Module().IsNewOrder()) << Dialogs.Messages().join(u'|').toStdString();
        // 20 x 16,000 + 50 x 12,500 = 945,000 and its VAT 94,500
        EXPECT_EQ(Amount(QStringLiteral("select POAMOUNT from PO")), Currency(1039500));
        EXPECT_EQ(Amount(QStringLiteral("select sum(QTYORDERED) from REQUISITIONDET")), Currency(70));

        // The goods received from the order.
        Choice(po->MakeInvoiceButton, TfrmPurchaseOrder::MakeReceiveItem)->trigger();
        ASSERT_EQ(pages.size(), 1u) << Dialogs.Messages().join(u'|').toStdString();
        auto* receipt = OpenPurchasePage(pages[0]);
        ASSERT_EQ(receipt->Module().LineCount(), 2);
        receipt->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SJ-0815")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(receipt->Module().IsNewDocument()) << Said();
        EXPECT_EQ(Amount(QStringLiteral("select sum(QTYRECV) from PODET")), Currency(70));
        EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(Coffee)), Currency(30));

        // The invoice of the receipt: the vendor's bill number, the freight, the VAT.
        std::vector<OpenedPage> invoicePages;
        receipt->OpenPage = [&](const QString& page, const QString& id, const TParamData& params) {
            invoicePages.push_back({page, id, params});
        };
        receipt->btnMakeInvoice->click();
        ASSERT_EQ(invoicePages.size(), 1u) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        auto* bill = OpenPurchasePage(invoicePages[0]);
        ASSERT_EQ(bill->Module().LineCount(), 2);
        bill->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV/CPJ/0815")).Key(Qt::Key_Tab).Type(5000));
        if (!bill->cboVendorTaxable->isChecked())
            QTest::mouseClick(bill->cboVendorTaxable, Qt::LeftButton, {}, QPoint(4, bill->cboVendorTaxable->height() / 2));
        bill->PageControl1->setCurrentWidget(bill->tsExpenses);
        ClerkKeyboard freight;
        freight.Text(QStringLiteral("610104")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("150000")).Key(Qt::Key_Return);
        ASSERT_TRUE(TypeAt(bill->DBGrid1, 0, TfrmAPInvoice::ExpAccount, freight));
        ASSERT_EQ(bill->Module().ExpenseCount(), 1);
        bill->PageControl1->setCurrentWidget(bill->tsItems);
        bill->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(bill->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString();
        BillID = bill->Module().Header().APInvoiceID;
        // The bill keeps the warehouse its goods came into, which its printed form names.
        EXPECT_EQ(Committed(QStringLiteral("select w.NAME from APINV a join WAREHS w on w.WAREHOUSEID = a.WAREHOUSEID "
                                           "where a.APINVOICEID = %1").arg(BillID)),
                  QStringList{QStringLiteral("Gudang Utama")});
        // 945,000 of goods, 150,000 of freight, the VAT of the goods 94,500
        EXPECT_EQ(Committed(QStringLiteral("select cast(INVOICEAMOUNT as integer), cast(OWING as integer), "
                                           "cast(TAX1AMOUNT as integer) from APINV where APINVOICEID = %1").arg(BillID)),
                  QStringList{QStringLiteral("1189500|1189500|94500")});
    }
    // Activities > Payments: the vendor's bill paid in full from the bank, with the cheque number.
    void VendorPayment()
    {
        auto* pay = Show(std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, 1));
        pay->editVendorNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Vendor).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(pay->Module().Header().VendorID, VendorID);
        ChooseBank(pay->cboBank);
        ASSERT_EQ(pay->DBGrid1->rowCount(), 1);
        pay->DBGrid1->setFocus();
        pay->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pay->Module().Allocations().size() == 1; }, 3000));
        pay->editChequeNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("CEK-0815")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(pay->Module().IsNewPayment()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        EXPECT_EQ(Amount(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUENO = 'CEK-0815'")), Currency(1189500));
        EXPECT_EQ(Amount(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(BillID)), Currency());
        // The bill opened again owes nothing: its footer shows the balance 0 and the payment.
        {
            auto* bill = Show(std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), 1, BillID, false, 0, 0, QString(), 0));
            QApplication::processEvents();
            const QStringList footer = bill->lblFooter->text().split(QStringLiteral("   "), Qt::SkipEmptyParts);
            ASSERT_GE(footer.size(), 2) << bill->lblFooter->text().toStdString();
            EXPECT_EQ(footer[0], QStringLiteral("Saldo 0"));
            EXPECT_EQ(footer[1], QStringLiteral("Dibayar ") + FormatFloat(QStringLiteral("#,##0.####"), 1189500));
        }
    }
    static void TriggerMake(TfrmSalesDocumentEntry* f, const char* action)
    {
        for (QAction* a : f->popMakeInvoice->actions())
            if (a->objectName() == QLatin1String(action)) {
                a->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no " << action;
    }

    // Activities > Sales: a quotation of coffee and sugar with the VAT, the order made of it, the
    // delivery order of the order from the main warehouse, the invoice of the delivery order with
    // a discount of 5 %, and the receipt of the invoice into the bank with the PPh 23 withheld.
    void Sales()
    {
        OpenPageByName("TShowPage_Quotation");
        auto* quote = ShownPage<TfrmQuotation>("frmQuotation");
        ASSERT_TRUE(quote);
        quote->cboCustomer->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Toko")).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(quote->Module().Header().CustomerID, CustomerID);
        const struct {
            QString item;
            const char *qty, *price;
        } lines[] = {{Coffee, "8", "25000"}, {Sugar, "30", "16000"}};
        for (int row = 0; row < 2; ++row) {
            ASSERT_TRUE(TypeCellAt(quote->DBGrid1, row, TfrmSalesEntry::ColItem, lines[row].item)) << Said();
            ASSERT_TRUE(TypeCellAt(quote->DBGrid1, row, TfrmSalesEntry::ColQuantity, QString::fromLatin1(lines[row].qty))) << Said();
            ASSERT_TRUE(TypeCellAt(quote->DBGrid1, row, TfrmSalesEntry::ColPrice, QString::fromLatin1(lines[row].price))) << Said();
            ASSERT_TRUE(TypeCellAt(quote->DBGrid1, row, TfrmSalesEntry::ColTax, QStringLiteral("p"))) << Said();
            ASSERT_EQ(quote->Module().Line(row).TaxCodes, QStringLiteral("P"));
        }
        if (!quote->cbCustTaxAble->isChecked())
            QTest::mouseClick(quote->cbCustTaxAble, Qt::LeftButton, {}, QPoint(4, quote->cbCustTaxAble->height() / 2));
        ASSERT_TRUE(Save(quote->edtDescription));
        ASSERT_FALSE(quote->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY * UNITPRICE) from QUOTATIONDET")), Currency(680000));

        TriggerMake(quote, "popSO");
        auto* order = ShownPage<TfrmSalesOrder>("frmSalesOrder");
        ASSERT_TRUE(order) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        ASSERT_EQ(order->Module().LineCount(), 2);
        ASSERT_TRUE(Save(order->edtDescription));
        ASSERT_FALSE(order->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();

        TriggerMake(order, "popDO");
        auto* delivery = ShownPage<TfrmARInvoice>("frmDeliveryOrder");
        ASSERT_TRUE(delivery) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        ASSERT_EQ(delivery->Module().LineCount(), 2);
        // The warehouse it leaves from is chosen in its header, which offers both warehouses.
        EXPECT_TRUE(delivery->cboWarehouse->isVisible());
        EXPECT_EQ(delivery->cboWarehouse->currentText(), QStringLiteral("Gudang Utama"));
        EXPECT_GE(delivery->cboWarehouse->findText(QStringLiteral("Gudang Cabang")), 0);
        ASSERT_TRUE(Save(delivery->edtDescription));
        ASSERT_FALSE(delivery->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(Coffee)), Currency(22));

        delivery->MakeInvoiceButton->click();
        auto* invoice = ShownPage<TfrmARInvoice>("frmARInvoice");
        ASSERT_TRUE(invoice) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        ASSERT_EQ(invoice->Module().LineCount(), 2);
        ASSERT_TRUE(TypeInto(invoice->edtDiskPersen, QStringLiteral("5")));
        ASSERT_TRUE(Save(invoice->edtDescription));
        ASSERT_FALSE(invoice->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        InvoiceID = invoice->Module().Header().ARInvoiceID;
        // 680,000 less 5 % (34,000), its VAT 64,600
        EXPECT_EQ(Committed(QStringLiteral("select cast(INVOICEAMOUNT as integer), cast(OWING as integer), cast(TAX1AMOUNT as "
                                           "integer), cast(CASHDISCOUNT as integer) from ARINV where ARINVOICEID = %1")
                                .arg(InvoiceID)),
                  QStringList{QStringLiteral("710600|710600|64600|34000")});
        InvoiceNo = invoice->Module().Header().InvoiceNo;
        // The order delivered whole and billed: nothing of it is left to deliver.
        EXPECT_EQ(Committed(QStringLiteral("select d.SEQ, cast(d.QUANTITY as integer), cast(coalesce(d.QTYSHIPPED, 0) as integer) "
                                           "from SODET d order by d.SEQ")),
                  (QStringList{QStringLiteral("1|8|8"), QStringLiteral("2|30|30")}));
        EXPECT_EQ(Committed(QStringLiteral("select s.STATUS, coalesce(o.PROCEED, 0), coalesce(o.CLOSED, 0) from SO o cross "
                                           "join GET_OTHERSODATA(o.SOID) s")),
                  QStringList{QStringLiteral("0|1|0")});
        // So is the quotation it came from.
        EXPECT_EQ(Committed(QStringLiteral("select coalesce(PROCEED, 0), coalesce(CLOSED, 0) from QUOTATION")),
                  QStringList{QStringLiteral("1|0")});
    }

    // Activities > Receipts: the customer pays the invoice into the bank, withholding 2 % PPh 23
    // of its amount before tax (646,000): the withholding slip's number typed in the PPh 23 dialog.
    void CustomerReceipt()
    {
        auto* receipt = Show(std::make_unique<TfrmARPayment>(nullptr, Db.get(), nullptr, -1, 0, 0, 1));
        receipt->edtCustNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Customer).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(receipt->Module().Header().CustomerID, CustomerID);
        ChooseBank(receipt->cbBank);
        ASSERT_TRUE(TypeInto(receipt->edtChequeAmount, QStringLiteral("697680")));
        ASSERT_EQ(receipt->DBGrid1->rowCount(), 1);
        receipt->DBGrid1->setFocus();
        receipt->DBGrid1->setCurrentCell(0, TfrmARPayment::ColPay);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        // The new company's receipt template leaves the withholding column out: the grid's
        // pop-up menu on the row, its entry "PPh 23".
        EXPECT_TRUE(receipt->DBGrid1->isColumnHidden(TfrmARPayment::ColPPh23));
        QString offered;
        QStringList entries;
        ASSERT_TRUE(ClerkKeyboard()
                        .Then(PressMenuKey)
                        .Then([&] { entries = ChoosePopupEntry(1); })
                        .Then([&] {
                            auto* d = qobject_cast<TfrmSelectPPh23*>(QApplication::activeModalWidget());
                            ASSERT_TRUE(d) << "no withholding dialog";
                            d->edtPPHNumber->setFocus();
                            QTest::keyClicks(d->edtPPHNumber, QStringLiteral("BP-23/0815"));
                            QTest::keyClick(d->edtPPHNumber, Qt::Key_Tab);
                            d->cboPPH23->setFocus();
                            for (int i = 0; i <= d->cboPPH23->count() && !d->cboPPH23->currentText().startsWith(u"PPh 23"); ++i)
                                QTest::keyClick(d->cboPPH23, Qt::Key_Down);
                            offered = d->cboPPH23->currentText();
                            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
                        })
                        .Type(8000));
        ASSERT_TRUE(offered.startsWith(u"PPh 23")) << offered.toStdString();
        EXPECT_EQ(entries.value(1), QStringLiteral("PPh Pasal 23")) << entries.join(u'|').toStdString();
        receipt->edtChequeNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("TRF-0815")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(receipt->Module().IsNewReceipt()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        EXPECT_EQ(Committed(QStringLiteral("select cast(PAYMENTAMOUNT as integer), cast(PPH23AMOUNT as integer), PPH23NUMBER "
                                           "from ARINVPMT where ARINVOICEID = %1").arg(InvoiceID)),
                  QStringList{QStringLiteral("697680|12920|BP-23/0815")});
        EXPECT_EQ(Amount(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(InvoiceID)), Currency());
    }

    // Activities > Sales Return: two packs of coffee of the invoice come back. Activities >
    // Purchase Return: five kilos of sugar of the vendor's bill go back. Each takes the document
    // picked with the arrow keys, the item typed into the grid (all that is left is offered: Yes),
    // the quantity typed over it and Ctrl+S.
    void Returns()
    {
        auto* sr = Show(std::make_unique<TfrmARRefund>(nullptr, Db.get(), 1, -1));
        sr->edtCustNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Customer).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(sr->Module().Header().CustomerID, CustomerID);
        sr->cbInvoice->setFocus();
        for (int i = 0; i < sr->cbInvoice->count() && sr->Module().Header().ARInvoiceID != InvoiceID; ++i)
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
        ASSERT_EQ(sr->Module().Header().ARInvoiceID, InvoiceID);
        Dialogs.Answer(mrYes);
        ClerkKeyboard item;
        item.Text(Coffee).Key(Qt::Key_Tab);
        ASSERT_TRUE(TypeAt(sr->DBGrid1, 0, TfrmARRefund::ColItem, item));
        ASSERT_EQ(sr->Module().LineCount(), 1) << Dialogs.Messages().join(u'|').toStdString();
        ClerkKeyboard qty;
        qty.Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(TypeAt(sr->DBGrid1, 0, TfrmARRefund::ColQty, qty));
        ASSERT_FALSE(sr->Module().IsNew()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        // 2 x 25,000 less the invoice's 5 %, and its VAT
        EXPECT_EQ(Committed(QStringLiteral("select cast(r.INVOICEAMOUNT as integer), cast(r.TAX1AMOUNT as integer), "
                                           "cast(d.QUANTITY as integer) from ARREFUND r join ARREFDET d on d.ARREFUNDID = r.ARREFUNDID")),
                  QStringList{QStringLiteral("52250|4750|2")});

        auto* pr = Show(std::make_unique<TfrmDebitMemo>(nullptr, Db.get(), -1, 1));
        pr->edtVendNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Vendor).Key(Qt::Key_Tab).Type(5000));
        ASSERT_EQ(pr->Module().Header().VendorID, VendorID);
        pr->cboInvoiceNo->setFocus();
        for (int i = 0; i < pr->cboInvoiceNo->count() && pr->Module().Header().APInvoiceID != BillID; ++i)
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
        ASSERT_EQ(pr->Module().Header().APInvoiceID, BillID);
        // The goods go back out of the warehouse the bill took them into.
        EXPECT_EQ(pr->cboWarehouse->currentText(), QStringLiteral("Gudang Utama"));
        EXPECT_GE(pr->cboWarehouse->findText(QStringLiteral("Gudang Cabang")), 0);
        Dialogs.Answer(mrYes);
        ClerkKeyboard sugar;
        sugar.Text(Sugar).Key(Qt::Key_Return);
        ASSERT_TRUE(TypeAt(pr->DBGrid1, 0, TfrmDebitMemo::ColItem, sugar));
        ASSERT_EQ(pr->Module().LineCount(), 1) << Dialogs.Messages().join(u'|').toStdString();
        Dialogs.Answer(mrOk);   // the notice of the cost
        ClerkKeyboard five;
        five.Text(QStringLiteral("5")).Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(TypeAt(pr->DBGrid1, 0, TfrmDebitMemo::ColQty, five));
        ASSERT_FALSE(pr->Module().IsNew()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
        // 5 x 12,500 and its VAT
        EXPECT_EQ(Committed(QStringLiteral("select cast(r.INVOICEAMOUNT as integer), cast(r.TAX1AMOUNT as integer), "
                                           "cast(d.QUANTITY as integer) from APRETURN r join APRETDET d on d.APRETURNID = r.APRETURNID")),
                  QStringList{QStringLiteral("62500|6250|5")});
        EXPECT_EQ(Dialogs.Remaining(), 0) << Said();
    }

    TfrmAPInvoice* OpenPurchasePage(const OpenedPage& page)
    {
        return Show(std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), 1, -1, page.Page == QLatin1String("TShowPage_ReceiptItem"),
                                                     page.Params.Int1, page.Params.Int2, page.Params.Text1, page.Params.Int5));
    }
    static QAction* Choice(const TChoiceButton& button, int index) { return button.Choices.at(size_t(index)); }

    // The company starts at the end of last month: the walk's documents fall in this month.
    const QDate Today = QDate::currentDate();
    const QDate Start = QDate(Today.year(), Today.month(), 1).addDays(-1);
    QString Coffee, Sugar, Customer, Vendor;
    int CustomerID = 0, VendorID = 0, BillID = 0, InvoiceID = 0;
    QString InvoiceNo, Tea;
    int MainWarehouse = 0, Branch = 0;
};

} // namespace tradingpath
