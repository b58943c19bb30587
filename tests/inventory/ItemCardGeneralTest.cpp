// The item card's general and sales pages as a clerk uses them on a new (Indonesian)
// installation: the item's defaults (warehouse, category, department, project) chosen and cleared
// with Delete, its taxes, preferred vendor and reorder level, a sub-item's parent taken from the
// item search (which never offers the item or what lies below it), the rows each kind of item and
// each company switch shows, what is on hand, Next for the next new item, and the company's names
// of the dimensions renamed from the miscellaneous page.

#include "ItemWindowFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/OpenForms.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/PreferenceData.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemSearchForm.h"
#include "data/DB.h"
#include <QtWidgets/QRadioButton>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace testsupport;

namespace {

class ItemCardGeneralTest : public ItemWindowFixture {
protected:
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        for (const char* sql : {"insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Kabel')",
                                "insert into ITEMCATEGORY (CATEGORYID, NAME) values (2, 'Lampu')",
                                "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (1, 'D1', 'Toko')",
                                "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (1, 'P1', 'Gedung A', 0)",
                                "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (7, 'V-01', 1, 'PT Kabel Jaya')",
                                "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (8, 'C-01', 0, 'Toko Pelanggan')",
                                "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, SUSPENDED) values (9, 'V-09', 1, 'PT Lama', 1)",
                                // the taxes the tax codes typed on the card name
                                "insert into TAX (TAXID, TAXCODE, RATE, TAXNAME) values (1, 'P', 11, 'PPN')",
                                "insert into TAX (TAXID, TAXCODE, RATE, TAXNAME) values (2, 'B', 10, 'PPn BM')"})
            ExecCommit(QString::fromLatin1(sql));
        UseSwitches({});
        Tr->StartTransaction();
        NewItem(QStringLiteral("KBL-01"), 0);
        NewItem(QStringLiteral("JASA"), 2);
        NewItem(QStringLiteral("ONGKIR"), 1);
        NewItem(QStringLiteral("STOK"), 0, "5", "1200");
        Tr->Commit();
    }
    void BeforeDetach() override { Preferences.reset(); }

    struct TSwitches {
        bool MultiWarehouse = false, WarehousePerItem = false, MultiDepartment = false, MultiProject = false,
             ControlQty = false, MultiUnit = false;
    };
    // A new installation's preferences, with the switches given turned on.
    void UseSwitches(const TSwitches& on)
    {
        if (Tr->InTransaction())
            Tr->Commit();
        Preferences.reset();
        Preferences = std::make_unique<ScopedPreferences>();
        Tr->StartTransaction();
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Tr->Commit();
        TPreferenceData* p = GetPreferenceData();
        p->MultiWarehouse = on.MultiWarehouse;
        p->WarehousePerItem = on.WarehousePerItem;
        p->MultiDepartment = on.MultiDepartment;
        p->MultiProject = on.MultiProject;
        p->ControlQtyMeasurement = on.ControlQty;
        p->MultiUnit = on.MultiUnit;
    }
    TfrmItem* ShowCard(const QString& itemNo)
    {
        auto* card = CreateForm<TfrmItem>(nullptr, Db.get(), itemNo, 1);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        QApplication::setActiveWindow(card);
        return card;
    }
    static void TypeInto(QWidget* w, const QString& text, int thenKey = Qt::Key_Tab)
    {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, text);
        if (thenKey)
            QTest::keyClick(w, Qt::Key(thenKey));
    }
    // The clerk picks a choice of a list by typing the start of its name.
    static void Choose(QComboBox* c, const QString& start)
    {
        ASSERT_TRUE(c->isVisible()) << c->objectName().toStdString();
        c->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(c, start);
        QApplication::processEvents();
        ASSERT_TRUE(c->currentText().startsWith(start)) << c->objectName().toStdString() << " " << c->currentText().toStdString();
    }
    static void Click(QWidget* w)
    {
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    static void SaveWithCtrlS(TfrmItem* card)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

    std::unique_ptr<ScopedPreferences> Preferences;
};

} // namespace

// A card opened for a new item takes the kind its caller hints at and, for category 3, the
// finished-goods part type; without a hint it begins an inventory part of other material.
TEST_F(ItemCardGeneralTest, ANewCardBeginsTheKindAndPartTypeItsCallerGives)
{
    const struct {
        int hint, category;
        const char* kind;
        int partType;
    } cases[] = {{-1, 0, "rbInventory", 4}, {2, 0, "rbService", 4}, {1, 0, "rbNonInventory", 4}, {0, 3, "rbInventory", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QPointer<TfrmItem> card = CreateForm<TfrmItem>(nullptr, Db.get(), QString(), 1, c.hint, c.category);
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
        auto* kind = card->findChild<QRadioButton*>(QLatin1String(c.kind));
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->isChecked());
        TField* group = card->Module()->dstItem().FieldByName(QStringLiteral("INVENTORYGROUP"));
        EXPECT_EQ(group->IsNull() ? -1 : group->AsInteger(), c.partType);
        delete card.data();
    }
}

// With production in use an inventory part's part type and standard cost stand in their panel
// "Manufacture Information"; the panel goes with them for other kinds of item.
TEST_F(ItemCardGeneralTest, ThePartTypeAndStandardCostStandInTheManufactureInformationPanel)
{
    UseSwitches({});
    GetPreferenceData()->Manufacturing = true;
    for (const char* item : {"KBL-01", "JASA"}) {
        SCOPED_TRACE(item);
        const bool part = QLatin1String(item) == QLatin1String("KBL-01");
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(item));
        auto* panel = card->findChild<QGroupBox*>(QStringLiteral("pnlInvGroup"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->title(), QStringLiteral("Informasi Produksi"));
        EXPECT_EQ(panel->isVisibleTo(card->tabGeneral), part);
        EXPECT_EQ(card->cboInvGroup->isVisibleTo(card->tabGeneral), part);
        if (part)
            for (QWidget* w : {static_cast<QWidget*>(card->cboInvGroup), static_cast<QWidget*>(card->edtDefStdCost)})
                EXPECT_TRUE(panel->geometry().contains(w->geometry())) << w->objectName().toStdString();
        ShotOfWindow(card, part ? "item-card-production" : "item-card-production-service");
        // What follows the panel stands below it, never under it.
        EXPECT_GT(card->cboDefWarehouse->y(), part ? panel->geometry().bottom() : card->edtUnit3->y());
        delete card.data();
    }
}

// A save the item refuses puts the clerk on the box to mend, on the general page, wherever he
// pressed Ctrl+S.
TEST_F(ItemCardGeneralTest, ARefusedSaveFocusesTheBoxToMend)
{
    const struct {
        const char* name;
        const char* number;
        const char* description;
        const char* quantity;
        const char* box;
    } cases[] = {
        {"no number", "", "Barang baru", "", "edtItemNo"},
        {"no description", "BARU-1", "", "", "edtDescription"},
        {"stock without a cost", "BARU-2", "Barang baru", "5", "edtCost"},
        {"a number another item has", "KBL-01", "Barang baru", "", "edtItemNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Errors.clear();
        QPointer<TfrmItem> card = ShowCard(QString());
        TypeInto(card->edtItemNo, QString::fromLatin1(c.number));
        TypeInto(card->edtDescription, QString::fromLatin1(c.description));
        TypeInto(card->edtUnit1, QStringLiteral("PCS"));
        if (*c.quantity)
            TypeInto(card->edtQuantity, QString::fromLatin1(c.quantity));
        card->pgcItem->setCurrentWidget(card->tabSales);
        card->edtPrice->setFocus();
        QApplication::processEvents();
        SaveWithCtrlS(card);
        EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(card->pgcItem->currentWidget(), card->tabGeneral);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(c.box));
        delete card.data();
    }
}

// A clerk who numbers a new non-inventory item "0" makes the opening-balance item, which the
// program would otherwise make when first needed: he is asked first; Cancel saves nothing, OK
// stores it (answering the warnings about its accounts).
TEST_F(ItemCardGeneralTest, AClerkMakingTheOpeningBalanceItemIsAskedFirst)
{
    RecordShownErrors(Errors, true);
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    QPointer<TfrmItem> card = ShowCard(QString());
    TypeInto(card->edtItemNo, QStringLiteral("0"));
    TypeInto(card->edtDescription, QStringLiteral("Saldo awal"));
    Click(card->rbNonInventory);
    card->edtDescription->setFocus();
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    // "%s = %s" with "Item Opening Balance", a line break and "Do you want to continue ?"
    EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("0 = Saldo Awal Barang\rApakah Anda ingin melanjutkan ?"));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from Item where ItemNo = '0'")), QStringList{QStringLiteral("0")});
    for (int i = 0; i < 12; ++i)
        dialogs.Answer(mrOk);
    card->edtDescription->setFocus();
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Questions()[1].message, QStringLiteral("0 = Saldo Awal Barang\rApakah Anda ingin melanjutkan ?"));
    EXPECT_EQ(Committed(QStringLiteral("select ItemType, ItemDescription from Item where ItemNo = '0'")),
              QStringList{QStringLiteral("1|Saldo awal")});
}

// The defaults of the general page are chosen from their lists, the taxes, vendor and reorder level
// of the sales page typed; Ctrl+S stores them with the item. Delete on a default clears it.
TEST_F(ItemCardGeneralTest, TheItemsDefaultsTaxesAndVendorAreChosenSavedAndClearedWithDelete)
{
    UseSwitches({.MultiWarehouse = true, .WarehousePerItem = true, .MultiDepartment = true, .MultiProject = true});
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblDefWarehouse"))->text(), QStringLiteral("Gudang Ba&waan"));
    Choose(card->cboDefWarehouse, QStringLiteral("Cab"));
    Choose(card->cboItemCategory, QStringLiteral("Lam"));
    Choose(card->cboDefDept, QStringLiteral("Tok"));
    Choose(card->cboDefProj, QStringLiteral("Ged"));
    ShotOfWindow(card, "item-card-general");
    card->pgcItem->setCurrentWidget(card->tabSales);
    QApplication::processEvents();
    ShotOfWindow(card, "item-card-sales");
    EXPECT_EQ(card->editTaxCodes->toolTip(), QStringLiteral("Pajak yang berlaku.  contoh: PB  (PPN dan PPn BM)"));
    TypeInto(card->editTaxCodes, QStringLiteral("pb"));
    // Only vendors are offered, and not a suspended one.
    EXPECT_EQ(card->cboPreferVendor->count(), 1);
    Choose(card->cboPreferVendor, QStringLiteral("PT"));
    TypeInto(card->editMinimumQty, QStringLiteral("25"));
    TypeInto(card->editPTaxCodes, QStringLiteral("p"), 0);
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, CategoryID, DeptID, ProjectID, TaxCodes, PTaxCodes, PreferedVendor, "
                                       "MinimumQty from Item where ItemNo = 'KBL-01'")),
              QStringList{"2|2|1|1|PB|P|7|25"});

    // Opened again, the card shows them; Delete on the category and the department clears them.
    card = ShowCard(QStringLiteral("KBL-01"));
    EXPECT_EQ(card->cboItemCategory->currentText(), QStringLiteral("Lampu"));
    EXPECT_EQ(card->cboPreferVendor->currentText(), QStringLiteral("PT Kabel Jaya"));
    for (QComboBox* c : {card->cboItemCategory, card->cboDefDept}) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Delete);
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    }
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, coalesce(CategoryID, -1), coalesce(DeptID, -1), ProjectID from Item "
                                       "where ItemNo = 'KBL-01'")),
              QStringList{"2|-1|-1|1"});
}

// Which rows the card shows follows the item's kind and the company's switches.
TEST_F(ItemCardGeneralTest, TheRowsOfTheCardFollowTheItemsKindAndTheCompanysSwitches)
{
    struct TCase {
        const char* Item;
        TSwitches On;
        // default warehouse, department, project, opening control quantity, on-hand control
        // quantity, extra units, opening balance, on hand, purchase panel, reorder level
        bool DefWarehouse, Dept, Project, ControlOB, ControlOnHand, AddUnit, Opening, OnHand, Purchase, Reorder;
    };
    const TSwitches all{true, true, true, true, true, true};
    const TCase cases[] = {
        {"KBL-01", {}, false, false, false, false, false, false, true, true, true, true},
        {"KBL-01", all, true, true, true, true, true, true, true, true, true, true},
        {"KBL-01", {.MultiWarehouse = true}, false, false, false, false, false, false, true, true, true, true},
        {"ONGKIR", all, false, true, true, false, false, false, false, false, true, false},
        {"JASA", all, false, true, true, false, false, false, false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        UseSwitches(c.On);
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(c.Item));
        const auto shown = [&](QWidget* w) {
            return w->isVisibleTo(card->tabGeneral) || w->isVisibleTo(card->tabSales);
        };
        EXPECT_EQ(shown(card->cboDefWarehouse), c.DefWarehouse);
        EXPECT_EQ(shown(card->cboDefDept), c.Dept);
        EXPECT_EQ(shown(card->cboDefProj), c.Project);
        EXPECT_EQ(shown(card->edtQtyControlOB), c.ControlOB);
        EXPECT_EQ(shown(card->txtQtyControl), c.ControlOnHand);
        EXPECT_EQ(shown(card->btnAddUnit), c.AddUnit);
        EXPECT_EQ(shown(card->edtQuantity), c.Opening);
        EXPECT_EQ(shown(card->grpOnHand), c.OnHand);
        EXPECT_EQ(shown(card->pnlPurchInfo), c.Purchase);
        EXPECT_EQ(shown(card->editMinimumQty), c.Reorder);
        delete card.data();
    }
}

// What is on hand is what the item's history holds up to today; the quantities on order and on
// sales orders and the date of the last count are shown only when the item has them.
TEST_F(ItemCardGeneralTest, TheOnHandPanelShowsWhatTheItemsHistoryHolds)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("STOK"));
    Tr->StartTransaction();
    const QStringList history = Rows(QStringLiteral("select cast(sum(Quantity) as integer), cast(sum(Quantity * Cost) as integer) "
                                                    "from ItemHist where ItemNo = 'STOK'"));
    Tr->Commit();
    ASSERT_EQ(history, QStringList{"5|6000"});
    EXPECT_EQ(card->txtQuantity->text(), QStringLiteral("5"));
    EXPECT_EQ(card->txtCost->text(), QStringLiteral("1,200"));
    EXPECT_EQ(card->lblOHTotalValue->text(), QStringLiteral("6,000"));
    EXPECT_FALSE(card->txtOnOrder->isVisibleTo(card->tabGeneral));
    EXPECT_FALSE(card->txtOnSales->isVisibleTo(card->tabGeneral));
    EXPECT_FALSE(card->txtStockOpnameDate->isVisibleTo(card->tabGeneral));
    delete card.data();

    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update ITEM set ONORDER = 3, ONSALES = 2, STOCKOPNAMEDATE = '2026-03-31' where ITEMNO = 'STOK'"));
    card = ShowCard(QStringLiteral("STOK"));
    EXPECT_EQ(card->txtOnOrder->text(), QStringLiteral("3"));
    EXPECT_EQ(card->txtOnSales->text(), QStringLiteral("2"));
    EXPECT_TRUE(card->txtOnOrder->isVisibleTo(card->tabGeneral));
    EXPECT_TRUE(card->txtOnSales->isVisibleTo(card->tabGeneral));
    EXPECT_TRUE(card->txtStockOpnameDate->isVisibleTo(card->tabGeneral));
    EXPECT_TRUE(card->txtStockOpnameDate->text().startsWith(QStringLiteral("31 "))) << card->txtStockOpnameDate->text().toStdString();
    EXPECT_TRUE(card->txtStockOpnameDate->text().endsWith(QStringLiteral(" 2026"))) << card->txtStockOpnameDate->text().toStdString();
}

// Ticked, the sub-item box reads "Sub Barang dari" and shows the parent's number and its search;
// the search offers items of the same kind outside the item's own part of the tree, never the
// item or its children; the number chosen is the item's parent once saved.
TEST_F(ItemCardGeneralTest, ASubItemsParentIsChosenInTheSearchWhichNeverOffersTheItemOrItsChildren)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("INDUK"), 0);
    NewItem(QStringLiteral("ANAK"), 0);
    {
        auto m = Module(QStringLiteral("ANAK"));
        m->EditItem();
        m->dstItem().FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("INDUK"));
        m->SaveItem();
    }
    Tr->Commit();
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("INDUK"));
    EXPECT_EQ(card->cbxSubItem->text(), QStringLiteral("Su&b Barang"));
    EXPECT_FALSE(card->editParentItem->isVisible());
    Click(card->cbxSubItem);
    EXPECT_EQ(card->cbxSubItem->text(), QStringLiteral("Su&b Barang dari"));
    ASSERT_TRUE(card->editParentItem->isVisible());
    EXPECT_TRUE(card->btnSearchSub->isVisible());
    QStringList offered;
    WhenModalShown<TfrmItemSearch>(card, [&](TfrmItemSearch* search) {
        TDataSet& items = search->qryItem;
        for (items.First(); !items.Eof(); items.Next())
            offered << items.FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
        search->editFindItemNo->setFocus();
        QTest::keyClicks(search->editFindItemNo, QStringLiteral("KBL"));
        search->TimerChangeNoTimer();
        search->btnOKClick();
    });
    Click(card->btnSearchSub);
    offered.sort();
    // The item itself, its child, the services and non-inventory parts are not offered.
    EXPECT_EQ(offered, (QStringList{"KBL-01", "STOK"}));
    EXPECT_EQ(card->editParentItem->text(), QStringLiteral("KBL-01"));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select ParentItem, SubItem from Item where ItemNo = 'INDUK'")), QStringList{"KBL-01|1"});
}

// Next is there while a new item is typed: it saves it and begins the next new item on the same
// card; a stored item's card has no Next.
TEST_F(ItemCardGeneralTest, NextSavesTheNewItemAndBeginsTheNextOne)
{
    QPointer<TfrmItem> stored = ShowCard(QStringLiteral("KBL-01"));
    EXPECT_FALSE(stored->btnNext->isVisible());
    delete stored.data();

    QPointer<TfrmItem> card = ShowCard(QString());
    // A new card starts at the number on the general page.
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabGeneral);
    EXPECT_EQ(QApplication::focusWidget(), card->edtItemNo);
    ASSERT_TRUE(card->btnNext->isVisible());
    EXPECT_EQ(card->btnNext->text(), QStringLiteral("Lanjut"));
    for (const char* no : {"BARU-1", "BARU-2"}) {
        card->edtItemNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QString::fromLatin1(no))
                        .Key(Qt::Key_Return)
                        .Text(QStringLiteral("Barang ") + QString::fromLatin1(no))
                        .Key(Qt::Key_Tab)
                        .Type());
        if (QByteArray(no) == "BARU-1") {
            Click(card->btnNext);
            ASSERT_FALSE(card.isNull());
            EXPECT_TRUE(card->isVisible());
            EXPECT_EQ(card->windowTitle(), QStringLiteral("Barang Baru"));
            EXPECT_EQ(QApplication::focusWidget(), card->edtItemNo);
            EXPECT_TRUE(card->edtDescription->text().isEmpty());
        } else {
            SaveWithCtrlS(card);
        }
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select ItemNo, ItemDescription from Item where ItemNo starting with 'BARU' order by 1")),
              (QStringList{"BARU-1|Barang BARU-1", "BARU-2|Barang BARU-2"}));
}

// "Customize" opens the company's names of the dimensions; none may be left empty; "Set Name"
// stores them for the company at once (a card closed without saving its item keeps them) and the
// dimension boxes are captioned with them.
TEST_F(ItemCardGeneralTest, TheCompanysDimensionNamesAreRenamedAndNeverLeftEmpty)
{
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update COMPANY set PREFIXITEMDIMENSION = 'LxWxH', ITEMDIMLENGTH = 'Length (L)', "
                              "ITEMDIMWIDTH = 'Width (W)', ITEMDIMHEIGHT = 'Height (H)'"));
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    card->pgcItem->setCurrentWidget(card->tabMiscellaneous);
    QApplication::processEvents();
    EXPECT_FALSE(card->grpCustomize->isVisible());
    Click(card->btnCustomize);
    ASSERT_TRUE(card->grpCustomize->isVisible());
    EXPECT_EQ(card->edtDimNameLength->text(), QStringLiteral("Length (L)"));
    EXPECT_EQ(card->edtDimNamePrefix->text(), QStringLiteral("LxWxH"));
    TypeInto(card->edtDimNamePrefix, QStringLiteral("PxLxT"));
    TypeInto(card->edtDimNameLength, QStringLiteral("Panjang"));
    TypeInto(card->edtDimNameWidth, QString());
    TypeInto(card->edtDimNameHeight, QStringLiteral("Tinggi"));
    Click(card->btnSetName);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Awalan, Panjang, Lebar, dan Tinggi tidak boleh kosong")});
    EXPECT_TRUE(card->grpCustomize->isVisible()) << "the names stay open to be mended";
    EXPECT_EQ(Committed(QStringLiteral("select PrefixItemDimension, ItemDimLength, ItemDimWidth, ItemDimHeight from Company")),
              QStringList{"LxWxH|Length (L)|Width (W)|Height (H)"});
    Errors.clear();
    TypeInto(card->edtDimNameWidth, QStringLiteral("Lebar"));
    Click(card->btnSetName);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(card->grpCustomize->isVisible());
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblDimLength"))->text(), QStringLiteral("Panjang"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblDimWidth"))->text(), QStringLiteral("Lebar"));
    // Closed without saving the item: the company's names stay.
    QTest::keyClick(card, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select PrefixItemDimension, ItemDimLength, ItemDimWidth, ItemDimHeight from Company")),
              QStringList{"PxLxT|Panjang|Lebar|Tinggi"});
}

// A tax code the company has no tax for is refused at the save with its message, the card staying
// open on the sales page with the cursor in the box that holds it and nothing stored; mended,
// the codes are saved.
TEST_F(ItemCardGeneralTest, AnUnknownTaxCodeIsRefusedAtItsBox)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    const auto saveFromTheGeneralPage = [&] {
        card->pgcItem->setCurrentWidget(card->tabGeneral);
        card->edtItemNo->setFocus();
        QApplication::processEvents();
        SaveWithCtrlS(card);
    };
    const auto stored = [&] {
        return Committed(QStringLiteral("select coalesce(TaxCodes, '') || '/' || coalesce(PTaxCodes, '') from Item where "
                                        "ItemNo = 'KBL-01'"));
    };
    card->pgcItem->setCurrentWidget(card->tabSales);
    QApplication::processEvents();
    TypeInto(card->editTaxCodes, QStringLiteral("PX"));
    TypeInto(card->editPTaxCodes, QStringLiteral("Q"), 0);
    saveFromTheGeneralPage();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("'X' tidak berlaku sebagai kode pajak")});
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabSales);
    EXPECT_EQ(QApplication::focusWidget(), card->editTaxCodes);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("/")});

    Errors.clear();
    TypeInto(card->editTaxCodes, QStringLiteral("P"));
    saveFromTheGeneralPage();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("'Q' tidak berlaku sebagai kode pajak")});
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabSales);
    EXPECT_EQ(QApplication::focusWidget(), card->editPTaxCodes);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("/")});

    Errors.clear();
    TypeInto(card->editPTaxCodes, QStringLiteral("B"), 0);
    saveFromTheGeneralPage();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("P/B")});
}

// A control quantity typed on the card counts goods its quantity and cost bring in: without both
// the save is refused naming what is missing, the card stays open and nothing is stored; with both
// the opening balance carries it.
TEST_F(ItemCardGeneralTest, AControlQuantityWithoutItsQuantityOrCostIsRefusedNamingWhatIsMissing)
{
    UseSwitches({.ControlQty = true});
    QPointer<TfrmItem> card = ShowCard(QString());
    card->edtItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("KTR-01"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("Kain meteran"))
                    .Key(Qt::Key_Tab)
                    .Type());
    TypeInto(card->edtUnit1, QStringLiteral("ROL"));
    TypeInto(card->edtQtyControlOB, QStringLiteral("3"));
    TypeInto(card->edtUnitControl, QStringLiteral("MTR"));
    struct TCase {
        const char *Quantity, *Cost, *Said;
    };
    // (one of the two missing is named by the item's required fields, which are checked first)
    for (const TCase& c : {TCase{"0", "0", "Kuantitas dan Biaya belum diisi"}, TCase{"2", "0", "Field Biaya harus diisi"},
                           TCase{"0", "100", "Field Kuantitas harus diisi"}}) {
        SCOPED_TRACE(c.Said);
        Errors.clear();
        TypeInto(card->edtQuantity, QString::fromLatin1(c.Quantity));
        TypeInto(card->edtCost, QString::fromLatin1(c.Cost), 0);
        SaveWithCtrlS(card);
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.Said)}) << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(Committed(QStringLiteral("select count(*) from Item where ItemNo = 'KTR-01'")), QStringList{"0"});
    }
    Errors.clear();
    TypeInto(card->edtQuantity, QStringLiteral("2"));
    TypeInto(card->edtCost, QStringLiteral("100"), 0);
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select cast(Quantity as integer), cast(QtyControl as integer), UnitControl from Item "
                                       "where ItemNo = 'KTR-01'")),
              QStringList{"2|3|MTR"});
    EXPECT_EQ(Committed(QStringLiteral("select cast(sum(Quantity) as integer), cast(sum(QtyControl) as integer) from ItemHist "
                                       "where ItemNo = 'KTR-01'")),
              QStringList{"2|3"});
}

// An item with sub-items says "Barang Induk" where its unit would be and has no standard cost of
// its own; its sub-item has both.
TEST_F(ItemCardGeneralTest, AParentItemShowsItIsOneAndHasNoUnitOrStandardCost)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("INDUK"), 0);
    NewItem(QStringLiteral("ANAK"), 0);
    {
        auto m = Module(QStringLiteral("ANAK"));
        m->EditItem();
        m->dstItem().FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("INDUK"));
        m->SaveItem();
    }
    Tr->Commit();
    GetPreferenceData()->Manufacturing = true;
    for (const bool parent : {true, false}) {
        SCOPED_TRACE(parent ? "parent" : "sub-item");
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(parent ? "INDUK" : "ANAK"));
        auto* mark = card->findChild<QLabel*>(QStringLiteral("lblParentItem"));
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->isVisible(), parent);
        EXPECT_EQ(mark->text(), QStringLiteral("Barang Induk"));
        EXPECT_EQ(card->edtUnit1->isVisible(), !parent);
        EXPECT_EQ(card->edtDefStdCost->isVisible(), !parent);
        EXPECT_TRUE(card->cboInvGroup->isVisible());
        EXPECT_EQ(card->cbxSubItem->isChecked(), !parent);
        delete card.data();
    }
}
