// The item card's pages as a clerk uses them on a new (Indonesian) installation: the accounts,
// the custom fields the company captions, the commission ranges, the serial-number settings
// (locked once a number has history) and the notes, dimensions and weight, typed in and saved
// with Ctrl+S while an edit is still open; "Set as default" asks first and stores the item's
// accounts as the company's defaults; a second clerk's card cannot change the commissions of
// an item the first is editing.

#include "ItemWindowFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "inventory/ExtraUnitForm.h"
#include "inventory/ExtraUnitPriceForm.h"
#include "inventory/ItemCustomFieldForm.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemText.h"
#include "ui/ComSearchForm.h"
#include "settings/Registry.h"
#include "shell/ResourceStringUnit.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace testsupport;

namespace {

class ItemCardPagesTest : public ItemWindowFixture {
protected:
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        for (const char* sql : {
                 "update COMPANY set ITEMCFIELD1 = 'Merek', ITEMCFIELD3 = 'Warna', USECATEGORY = 1",
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROMOF) values (1, 'K-A', 1)",
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROMOF) values (2, 'K-B', 1)",
                 "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROMOF) values (3, 'K-X', 0)"})
            ExecCommit(QString::fromLatin1(sql));
        // A company that pays its salesmen commissions.
        LoadPreferences();
        Tr->StartTransaction();
        NewItem(QStringLiteral("KBL-01"), 0);
        NewItem(QStringLiteral("HP-01"), 0);
        Exec(QStringLiteral("update Item set ManageSN = 1, SerialNumberType = 1 where ItemNo = 'HP-01'"));
        Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (1, 'IMEI-1', 1, 'HP-01')"));
        Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (1, 1, 1, 1)"));
        Tr->Commit();
    }
    void BeforeDetach() override { Preferences.reset(); }
    std::unique_ptr<ScopedPreferences> Preferences;
    void LoadPreferences()
    {
        if (Tr->InTransaction())
            Tr->Commit();
        Preferences.reset();
        Preferences = std::make_unique<ScopedPreferences>();
        Tr->StartTransaction();
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Tr->Commit();
    }
    TfrmItem* ShowCard(const QString& itemNo)
    {
        auto* card = CreateForm<TfrmItem>(nullptr, Db.get(), itemNo, 1);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        QApplication::setActiveWindow(card);
        return card;
    }
    static void Page(TfrmItem* card, const char* name)
    {
        QWidget* page = card->pgcItem->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(page) << name;
        card->pgcItem->setCurrentWidget(page);
        QApplication::processEvents();
    }
    static void TypeInto(QWidget* w, const QString& text, int thenKey = Qt::Key_Tab)
    {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        if (thenKey)
            QTest::keyClick(w, Qt::Key(thenKey));
    }
    static void Click(QWidget* w)
    {
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    static void ClickCell(QTableWidget* grid, int row, int column)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // The codes of the commission rows (the empty row below them left out).
    static QStringList GridCodes(TfrmItem* card)
    {
        QStringList codes;
        for (int r = 0; r + 1 < card->NvDBGrid1->rowCount(); ++r)
            codes << card->NvDBGrid1->item(r, 0)->text();
        return codes;
    }
    // The clerk clicks the empty row of the commissions and types the codes, each with Enter.
    static void TypeCommissions(TfrmItem* card, const QStringList& codes)
    {
        Page(card, "tabCommissions");
        ClickCell(card->NvDBGrid1, card->NvDBGrid1->rowCount() - 1, 0);
        ClerkKeyboard keys;
        for (const QString& code : codes)
            keys.Text(code).Key(Qt::Key_Return);
        ASSERT_TRUE(keys.Type());
    }
};

} // namespace

TEST_F(ItemCardPagesTest, AClerkFillsThePagesAndSavesWithCtrlSWhileAnEditIsOpen)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // The seven pages in their order, read in Indonesian; the card opens on the general page.
    QStringList pages, captions;
    for (int i = 0; i < card->pgcItem->count(); ++i) {
        pages << card->pgcItem->widget(i)->objectName();
        captions << card->pgcItem->tabText(i);
    }
    EXPECT_EQ(pages, (QStringList{"tabGeneral", "tabSales", "tabAccounts", "tabCustomFields", "tabCommissions", "tabInvControl",
                                  "tabMiscellaneous"}));
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"Umum", "Penjualan/Pembelian", "&Akun Perkiraan"}));
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabGeneral);
    // Only the custom fields the company captions are shown.
    Page(card, "tabCustomFields");
    EXPECT_EQ(card->lblReserved[0]->text(), QStringLiteral("Merek"));
    EXPECT_TRUE(card->editReserved[0]->isVisible());
    EXPECT_FALSE(card->editReserved[1]->isVisible());
    TypeInto(card->editReserved[0], QStringLiteral("Supreme"));
    TypeInto(card->editReserved[2], QStringLiteral("Merah"), 0);

    Page(card, "tabAccounts");
    ASSERT_TRUE(card->cbAccounts[2]->isVisible());
    card->cbAccounts[2]->setFocus();
    card->cbAccounts[2]->setCurrentIndex(card->cbAccounts[2]->findData(QStringLiteral("4102")));

    TypeCommissions(card, {QStringLiteral("K-B"), QStringLiteral("K-A")});
    EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"}));
    ClickCell(card->NvDBGrid1, 0, 0);
    QTest::keyClick(card->NvDBGrid1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(GridCodes(card), QStringList{"K-A"});

    Page(card, "tabInvControl");
    // The type and the force box follow "Manage Serial Number".
    EXPECT_FALSE(card->dbrbSNType->isEnabled());
    EXPECT_FALSE(card->cbManageExpired->isEnabled());
    Click(card->cbManageSerialNumber);
    EXPECT_TRUE(card->dbrbSNType->isEnabled());
    EXPECT_TRUE(card->cbForceSN->isEnabled());
    Click(card->rbBatchNumber);
    Click(card->cbManageExpired);

    Page(card, "tabMiscellaneous");
    TypeInto(card->memoNotes, QStringLiteral("Gulungan 50 m"), 0);
    TypeInto(card->edtDimLength, QStringLiteral("30"));
    TypeInto(card->edtDimWidth, QStringLiteral("30"));
    TypeInto(card->edtDimHeight, QStringLiteral("12"));
    TypeInto(card->edtWeight, QStringLiteral("4.5"), 0);
    // Ctrl+S with the weight still being typed.
    QTest::keyClick(card->edtWeight, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << "the card closes when saved";

    EXPECT_EQ(Committed(QStringLiteral("select Reserved1, Reserved3, SalesRetGLAccnt, ManageSN, SerialNumberType, ManageExpired, "
                                       "Notes, DimHeight, DimWidth, DimDepth, Weight from Item where ItemNo = 'KBL-01'")),
              QStringList{"Supreme|Merah|4102|1|2|1|Gulungan 50 m|30|30|12|4.5"});
    EXPECT_EQ(Committed(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'KBL-01'")), QStringList{"1"});
}

TEST_F(ItemCardPagesTest, ANumberWithHistoryLocksTheSerialNumberSettings)
{
    struct Case {
        const char* Item;
        bool Locked;
    };
    for (const Case& c : {Case{"HP-01", true}, Case{"KBL-01", false}}) {
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(c.Item));
        Page(card, "tabInvControl");
        EXPECT_EQ(card->cbManageSerialNumber->isEnabled(), !c.Locked) << c.Item;
        EXPECT_EQ(card->cbForceSN->isEnabled(), !c.Locked && card->cbManageSerialNumber->isChecked()) << c.Item;
        EXPECT_EQ(card->dbrbSNType->isEnabled(), !c.Locked && card->cbManageSerialNumber->isChecked()) << c.Item;
        card->close();
        QApplication::processEvents();
    }
}

TEST_F(ItemCardPagesTest, SetAsDefaultAsksThenStoresTheItemsAccountsAsTheCompanysDefaults)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    Page(card, "tabAccounts");
    card->cbAccounts[0]->setCurrentIndex(card->cbAccounts[0]->findData(QStringLiteral("1302")));
    // Cancelled: nothing changes.
    dialogs.Answer(mrCancel);
    Click(card->btnSaveDefault);
    EXPECT_EQ(Committed(QStringLiteral("select GLAccount from DefAccnt where Name = 'ITEM_INVENTORY'")), QStringList{"1301"});
    dialogs.Answer(mrOk);
    Click(card->btnSaveDefault);
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Ini akan menimpa akun bawaan barang di Preferensi. Lanjutkan?"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Name, GLAccount from DefAccnt where Name in ('ITEM_INVENTORY', 'ITEM_SALES', "
                                       "'ITEM_COGS') order by Name")),
              (QStringList{"ITEM_COGS|5101", "ITEM_INVENTORY|1302", "ITEM_SALES|4101"}));
}

TEST_F(ItemCardPagesTest, ASecondClerkCannotChangeTheCommissionsOfAnItemBeingEdited)
{
    QPointer<TfrmItem> first = ShowCard(QStringLiteral("KBL-01"));
    TypeCommissions(first, {QStringLiteral("K-A")});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    QPointer<TfrmItem> second = ShowCard(QStringLiteral("KBL-01"));
    TypeCommissions(second, {QStringLiteral("K-B")});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(GridCodes(second), QStringList{}) << "the refused row is not shown";
    Errors.clear();

    QApplication::setActiveWindow(first);
    first->btnOKClick();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'KBL-01'")), QStringList{"1"});
}

TEST_F(ItemCardPagesTest, ThePriceLevelsAndTheCustomFieldCaptionsAreTypedInTheirDialogs)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // The price levels: a level that is no amount keeps the dialog open; then typed right.
    std::vector<TModalResult> results;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        auto* prices = qobject_cast<TfrmExtraUnitPrice*>(&d);
        if (prices) {
            EXPECT_EQ(prices->windowTitle(), QStringLiteral("Atur harga jual bawaan"));
            TypeInto(prices->DBEdit[1], QStringLiteral("7x"), 0);
            Click(prices->btnOK);
            EXPECT_EQ(d.ModalResult(), mrNone);
            TypeInto(prices->DBEdit[0], QStringLiteral("8000"));
            TypeInto(prices->DBEdit[1], QStringLiteral("7500"));
            TypeInto(prices->DBEdit[4], QStringLiteral("6000"), Qt::Key_Return);
            Click(prices->btnOK);
        } else if (auto* fields = qobject_cast<TfrmCustomField*>(&d)) {
            EXPECT_EQ(fields->editField[0]->text(), QStringLiteral("Merek"));
            TypeInto(fields->editField[1], QStringLiteral("Ukuran"), Qt::Key_Return);
            Click(fields->btnOK);
        }
        results.push_back(d.ModalResult());
        return d.ModalResult();
    });
    Page(card, "tabSales");
    Click(card->btnPrices);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], mrOk);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("'7x' bukan angka yang valid")});
    EXPECT_EQ(card->edtPrice->text(), QStringLiteral("8,000"));

    Page(card, "tabCustomFields");
    Click(card->btnCustomField);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], mrOk);
    EXPECT_EQ(card->lblReserved[1]->text(), QStringLiteral("Ukuran"));
    EXPECT_TRUE(card->editReserved[1]->isVisible());
    EXPECT_EQ(Committed(QStringLiteral("select ItemCField1, ItemCField2, ItemCField3 from Company")),
              QStringList{"Merek|Ukuran|Warna"});
    // Cancelled: the captions stay.
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        if (auto* fields = qobject_cast<TfrmCustomField*>(&d))
            fields->editField[0]->setText(QStringLiteral("Lain"));
        return mrCancel;
    });
    Click(card->btnCustomField);
    SetItemCardDialogHook({});
    EXPECT_EQ(Committed(QStringLiteral("select ItemCField1 from Company")), QStringList{"Merek"});

    Errors.clear();
    card->edtDescription->setFocus();
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select UnitPrice, UnitPrice2, UnitPrice3, UnitPrice5 from Item where ItemNo = 'KBL-01'")),
              QStringList{"8000|7500|0|6000"});
}

TEST_F(ItemCardPagesTest, CtrlSWithTheEditorStillOpenOnEachPageKeepsWhatWasTyped)
{
    struct Case {
        const char* Page;
        QLineEdit* TfrmItem::*Edit;
        int Index; // of the custom field, -1 for a plain edit
        const char* Typed;
        const char* Column;
    };
    const Case cases[] = {
        {"tabCustomFields", nullptr, 0, "Supreme", "Reserved1"},
        {"tabCustomFields", nullptr, 2, "Biru", "Reserved3"},
        {"tabMiscellaneous", &TfrmItem::edtWeight, -1, "2.25", "Weight"},
        {"tabMiscellaneous", &TfrmItem::edtDimHeight, -1, "7", "DimDepth"},
    };
    for (const Case& c : cases) {
        QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
        Page(card, c.Page);
        QLineEdit* edit = c.Index >= 0 ? card->editReserved[c.Index] : card->*c.Edit;
        TypeInto(edit, QString::fromLatin1(c.Typed), 0);
        ASSERT_TRUE(edit->hasFocus()) << c.Column;
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << c.Column << Errors.join(QLatin1Char('|')).toStdString();
        Errors.clear();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << c.Column;
        EXPECT_EQ(Committed(QStringLiteral("select %1 from Item where ItemNo = 'KBL-01'").arg(QString::fromLatin1(c.Column))),
                  QStringList{QString::fromLatin1(c.Typed)})
            << c.Column;
        if (card)
            delete card.data();
    }
}

TEST_F(ItemCardPagesTest, ASaveFailingAtTheCommissionsKeepsNeitherTheItemNorItsCommissionsAndCanBeSavedAgain)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    const QStringList before = Committed(QStringLiteral("select ItemDescription from Item where ItemNo = 'KBL-01'"));
    TypeInto(card->edtDescription, QStringLiteral("Kabel baru"));
    TypeCommissions(card, {QStringLiteral("K-A"), QStringLiteral("K-B")});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    {
        // Another workstation holds the row the card is about to write, not yet committed.
        SecondUser other(Company.Path(), QStringLiteral("insert into ItemComission (ItemNo, ComissionID) values ('KBL-01', 2)"));
        QTest::keyClick(card->NvDBGrid1, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Errors.isEmpty()) << "the refused save is reported";
        Errors.clear();
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible()) << "the card stays open with what was typed";
        EXPECT_EQ(Committed(QStringLiteral("select ItemDescription from Item where ItemNo = 'KBL-01'")), before);
        EXPECT_EQ(Committed(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'KBL-01'")), QStringList{});
        EXPECT_EQ(GridCodes(card).size(), 2);
        other.Commit();
    }
    QTest::keyClick(card->NvDBGrid1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription from Item where ItemNo = 'KBL-01'")), QStringList{"Kabel baru"});
    EXPECT_EQ(Committed(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'KBL-01' order by 1")),
              (QStringList{"1", "2"}));
}

TEST_F(ItemCardPagesTest, CustomFieldCaptionsAreShownAsTypedNeverAsMarkupOrAShortcut)
{
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update COMPANY set ITEMCFIELD1 = '<b>P&G</b>', ITEMCFIELD2 = '<img src=\"x.png\">Foto'"));
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    Page(card, "tabCustomFields");
    struct Case {
        int Index;
        QString Shown;
    };
    for (const Case& c : {Case{0, QStringLiteral("<b>P&G</b>")}, Case{1, QStringLiteral("<img src=\"x.png\">Foto")}}) {
        QLabel* label = card->lblReserved[c.Index];
        ASSERT_TRUE(label->isVisible());
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.Index;
        // With its box as buddy a single ampersand would become a shortcut and vanish.
        QString shown = label->text();
        EXPECT_EQ(shown.replace(QLatin1String("&&"), QLatin1String("&")), c.Shown) << label->text().toStdString();
        EXPECT_FALSE(label->text().remove(QLatin1String("&&")).contains(QLatin1Char('&'))) << label->text().toStdString();
    }
}

TEST_F(ItemCardPagesTest, EveryCaptionOnThePagesIsShownWhole)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    for (int i = 0; i < card->pgcItem->count(); ++i) {
        card->pgcItem->setCurrentIndex(i);
        QApplication::processEvents();
        for (QLabel* l : card->pgcItem->widget(i)->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty() || l->wordWrap())
                continue;
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString() << " " << l->text().toStdString();
        }
    }
}

// The accounts page shows the rows an item's kind has use for, closed up with no gap: the cost
// of sales and goods in transit for an inventory part alone, no inventory, return or unbilled
// account for a service; a non-inventory part's inventory account reads "Expense Account".
TEST_F(ItemCardPagesTest, TheAccountRowsFollowTheItemsKind)
{
    const struct {
        const char* Item;
        int Kind;
        QList<int> Shown;
        const char* FirstCaption; // the inventory row's caption, when shown
    } cases[] = {
        {"INV-1", 0, {0, 1, 2, 3, 4, 5, 6, 8}, "Akun P&ersediaan"},
        {"NON-1", 1, {0, 1, 2, 3, 5, 8}, "Akun Beban"},
        {"JSA-1", 2, {1, 5}, ""},
        {"GRP-1", 3, {0, 1, 2, 3, 5, 8}, "Akun P&ersediaan"},
    };
    for (const auto& c : cases) {
        NewItem(QString::fromLatin1(c.Item), c.Kind);
        Tr->Commit();
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(c.Item));
        Page(card, "tabAccounts");
        const auto labelOf = [&card](QWidget* box) -> QLabel* {
            for (QLabel* l : card->findChildren<QLabel*>())
                if (l->buddy() == box)
                    return l;
            return nullptr;
        };
        QList<int> shown;
        int lastY = -1;
        for (int tag = 0; tag < 9; ++tag)
            if (card->cbAccounts[tag]->isVisible()) {
                shown << tag;
                EXPECT_EQ(card->cbAccounts[tag]->y(), lastY < 0 ? 8 : lastY + 28) << c.Item << " row " << tag;
                lastY = card->cbAccounts[tag]->y();
                ASSERT_TRUE(labelOf(card->cbAccounts[tag]));
                EXPECT_TRUE(labelOf(card->cbAccounts[tag])->isVisible()) << c.Item << " label " << tag;
            } else {
                QLabel* l = labelOf(card->cbAccounts[tag]);
                EXPECT_FALSE(l && l->isVisible()) << c.Item << " label " << tag;
            }
        EXPECT_EQ(shown, c.Shown) << c.Item;
        if (*c.FirstCaption)
            EXPECT_EQ(labelOf(card->cbAccounts[0])->text(), QString::fromLatin1(c.FirstCaption)) << c.Item;
        EXPECT_EQ(card->windowTitle(), QString::fromLatin1(c.Item));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        card->close();
        QApplication::processEvents();
    }
}

// A new card reads "New Item" until its item has a description; then it is captioned with the
// item's number.
TEST_F(ItemCardPagesTest, ANewCardIsCaptionedNewItemUntilItHasADescriptionThenByItsNumber)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmItem> card = ShowCard(QString());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Barang Baru"));
    auto* number = card->findChild<QLineEdit*>(QStringLiteral("edtItemNo"));
    auto* description = card->findChild<QLineEdit*>(QStringLiteral("edtDescription"));
    ASSERT_TRUE(number && description);
    TypeInto(number, QStringLiteral("BARU-7"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Barang Baru"));
    TypeInto(description, QStringLiteral("Obeng plus"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("BARU-7"));
    dialogs.Answer(mrNo);
    card->close();
    QApplication::processEvents();
}

// Commissions are paid to salesmen: the card of a company that has none shows no commissions page.
TEST_F(ItemCardPagesTest, TheCommissionsPageIsThereOnlyWhenTheCompanyPaysSalesmen)
{
    for (const bool salesmen : {true, false}) {
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ExecCommit(QStringLiteral("update COMPANY set USECATEGORY = %1").arg(salesmen ? 1 : 0));
        LoadPreferences();
        QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
        const int page = card->pgcItem->indexOf(card->pgcItem->findChild<QWidget*>(QStringLiteral("tabCommissions")));
        EXPECT_EQ(card->pgcItem->isTabVisible(page), salesmen);
        card->close();
        QApplication::processEvents();
    }
}

// The selling price (and its other levels) is changed only by a clerk who may keep items and
// adjust selling prices; the accounts only by one who may change an item's accounts.
TEST_F(ItemCardPagesTest, ThePriceAndTheAccountsAreOpenOnlyToClerksWithTheirRights)
{
    const struct {
        const char* Rights;
        bool Price, Accounts;
    } cases[] = {
        {"ITEMC = 1, ITEME = 1, PRICEADJC = 1, PRICEADJE = 1, CHANGEITEMACCOUNT = 1", true, true},
        {"ITEMC = 0, ITEME = 1, PRICEADJC = 0, PRICEADJE = 1, CHANGEITEMACCOUNT = 0", true, false},
        {"ITEMC = 1, ITEME = 1, PRICEADJC = 0, PRICEADJE = 0, CHANGEITEMACCOUNT = 1", false, true},
        {"ITEMC = 0, ITEME = 0, PRICEADJC = 1, PRICEADJE = 1, CHANGEITEMACCOUNT = 1", false, true},
    };
    for (const auto& c : cases) {
        ExecOnFile(Company.Path(), QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(c.Rights)));
        GetUserPrivilage()->Reload();
        QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
        auto* price = card->findChild<QLineEdit*>(QStringLiteral("edtPrice"));
        ASSERT_TRUE(price);
        EXPECT_EQ(price->isEnabled(), c.Price) << c.Rights;
        EXPECT_EQ(card->btnPrices->isEnabled(), c.Price) << c.Rights;
        for (int tag : {0, 1, 4})
            EXPECT_EQ(card->cbAccounts[tag]->isEnabled(), c.Accounts) << c.Rights << " account " << tag;
        card->close();
        QApplication::processEvents();
    }
}

// The default discount is typed of digits and the signs of a discount text; any other key is
// dropped. What was typed is the item's discount once the card is saved.
TEST_F(ItemCardPagesTest, TheDefaultDiscountTakesOnlyTheSignsOfADiscountAndIsSaved)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    auto* discount = card->findChild<QLineEdit*>(QStringLiteral("editDiscPC"));
    ASSERT_TRUE(discount);
    auto* caption = card->findChild<QLabel*>(QStringLiteral("lblDiscPC"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("Diskon Ba&waan:"));
    Page(card, "tabSales");
    EXPECT_LE(caption->sizeHint().width(), caption->width()) << "the caption is shown whole";
    // Beside it, the suspension box says what it does.
    EXPECT_EQ(card->chkSuspended->toolTip(), QStringLiteral("Centang di sini untuk mencegah transaksi berikutnya dimasukkan"));
    TypeInto(discount, QStringLiteral("1a0+#5x.5 %"), 0);
    EXPECT_EQ(discount->text(), QStringLiteral("10+5.5%"));
    QTest::keyClick(discount, Qt::Key_Backspace);
    QTest::keyClick(discount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << "the card closes when saved";
    EXPECT_EQ(Committed(QStringLiteral("select DiscPC from Item where ItemNo = 'KBL-01'")), QStringList{"10+5.5"});
}

// The price levels' dialog closed by its window's own button keeps the levels typed, as "&OK"
// does; one that is no amount keeps the dialog open; Cancel takes nothing.
TEST_F(ItemCardPagesTest, ThePriceLevelsDialogClosedByItsWindowButtonKeepsWhatWasTyped)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    struct Case {
        const char* Name;
        const char* Typed;
        bool ByCancel;
        bool StaysOpen;
        const char* Shown;
    };
    const Case cases[] = {{"closed by the window's button", "9100", false, false, "9,100"},
                          {"a level that is no amount", "9x", false, true, "9,100"},
                          {"closed by Cancel", "9300", true, false, "9,100"}};
    for (const Case& c : cases) {
        Errors.clear();
        bool open = false;
        SetItemCardDialogHook([&](TAnchestorForm& d) {
            auto* prices = qobject_cast<TfrmExtraUnitPrice*>(&d);
            if (!prices)
                return mrCancel;
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            QApplication::setActiveWindow(&d);
            TypeInto(prices->DBEdit[0], QString::fromLatin1(c.Typed), 0);
            if (c.ByCancel) {
                Click(prices->btnCancel);
                return d.ModalResult();
            }
            d.close();
            QApplication::processEvents();
            open = d.isVisible();
            // what the refusal kept open is left with Cancel
            if (open)
                Click(prices->btnCancel);
            return d.ModalResult();
        });
        Page(card, "tabSales");
        Click(card->btnPrices);
        SetItemCardDialogHook({});
        EXPECT_EQ(open, c.StaysOpen) << c.Name;
        EXPECT_EQ(Errors.isEmpty(), !c.StaysOpen) << c.Name;
        EXPECT_EQ(card->edtPrice->text(), QString::fromLatin1(c.Shown)) << c.Name;
    }
}

// "<New GL Account>" of an account box: refused without the right to create accounts; else the
// chart of accounts is asked for an account of the field's type (the inventory account of an
// inventory part type 9 with the kind less one, sales return 17, cost of sales 18, unbilled 14,
// goods in transit 9) and the field takes the account saved there. Delete empties a box.
TEST_F(ItemCardPagesTest, ANewLedgerAccountIsMadeFromAnAccountBoxAndTakenByItsField)
{
    struct Asked {
        QString Page, IDText;
        TParamData Params;
    };
    std::vector<Asked> asked;
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    card->OpenPage = [&asked](const QString& page, const QString& idText, const TParamData& params) {
        asked.push_back({page, idText, params});
    };
    Page(card, "tabAccounts");
    const auto pickNew = [](QComboBox* box) {
        box->setFocus();
        QString shown;
        EXPECT_TRUE(ClerkKeyboard()
                        .Then([box] { box->showPopup(); })
                        .Then([box, &shown] { shown = box->itemText(0); })
                        .Key(Qt::Key_Home)
                        .Key(Qt::Key_Return)
                        .Type(5000));
        QTest::qWait(20);
        QApplication::processEvents();
        return shown;
    };
    const auto field = [&](const char* column) {
        return card->Module()->dstItem().FieldByName(QString::fromLatin1(column))->AsString().trimmed();
    };
    const QString salesReturn = field("SALESRETGLACCNT");

    // Without the right to create accounts.
    EXPECT_EQ(pickNew(card->cbAccounts[2]), QStringLiteral("<Akun Buku Besar Baru>"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak berhak membuat ")});
    EXPECT_EQ(field("SALESRETGLACCNT"), salesReturn) << "the field keeps its account";
    Errors.clear();
    const auto commit = [this](const QString& sql) {
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ExecCommit(sql);
    };
    commit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();

    struct Case {
        int Tag;
        const char* Column;
        int Type, Second;
        const char* Insert;
        const char* Made;
    };
    const Case cases[] = {
        {2, "SALESRETGLACCNT", 17, 0, "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4109', 'Retur Kabel', 17)", "4109"},
        {0, "INVENTORYGLACCNT", 9, -1, "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1309', 'Persediaan Kabel', 9, 1)", "1309"},
        {4, "COGSGLACCNT", 18, 0, "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5109', 'HPP Kabel', 18)", "5109"},
        {8, "UNBILLEDACCOUNT", 14, 0, "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2109', 'Barang Belum Ditagih', 14, 1)", "2109"},
        {6, "GOODSTRANSITACCNT", 9, 0, "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1319', 'Barang Dalam Perjalanan', 9, 1)", "1319"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        ASSERT_TRUE(card->cbAccounts[c.Tag]->isVisible());
        const size_t before = asked.size();
        pickNew(card->cbAccounts[c.Tag]);
        ASSERT_EQ(asked.size(), before + 1);
        const Asked& a = asked.back();
        EXPECT_EQ(a.Page, QStringLiteral("TShowPage_ChartOfAccount"));
        EXPECT_EQ(a.IDText, QStringLiteral(" "));
        EXPECT_EQ(a.Params.Int1, c.Type);
        EXPECT_EQ(a.Params.Int2, c.Second);
        EXPECT_EQ(a.Params.CallerMessage, 1025);
        EXPECT_EQ(a.Params.CallerHandle, card->Handle());
        commit(QString::fromLatin1(c.Insert));
        *static_cast<QString*>(a.Params.ResultBuffer) = QString::fromLatin1(c.Made);
        ASSERT_TRUE(PostMessage(a.Params.CallerHandle, unsigned(a.Params.CallerMessage), 0, 0));
        QTest::qWait(50);
        QApplication::processEvents();
        EXPECT_EQ(field(c.Column), QString::fromLatin1(c.Made));
        EXPECT_EQ(card->cbAccounts[c.Tag]->currentData().toString(), QString::fromLatin1(c.Made));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // Delete empties the sales account's box and the field.
    card->cbAccounts[1]->setFocus();
    QTest::keyClick(card->cbAccounts[1], Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(field("SALESGLACCNT"), QString());
    EXPECT_EQ(card->cbAccounts[1]->currentText(), QString());

    // An item keeps a sales account: saved without one, the card says so at its box.
    card->edtDescription->setFocus();
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Akun Penjualan harus diisi")});
    EXPECT_EQ(QApplication::focusWidget(), card->cbAccounts[1]);
    EXPECT_EQ(Committed(QStringLiteral("select SalesRetGLAccnt from Item where ItemNo = 'KBL-01'")), QStringList{"4102"});
    Errors.clear();
    card->cbAccounts[1]->setCurrentIndex(card->cbAccounts[1]->findData(QStringLiteral("4101")));
    QApplication::processEvents();

    // Saved, the item keeps the accounts made.
    card->edtDescription->setFocus();
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select SalesRetGLAccnt, COGSGLAccnt, UnbilledAccount from Item where ItemNo = 'KBL-01'")),
              QStringList{"4109|5109|2109"});
}

// A clerk who empties an account box the item's type posts to (Delete) and saves with Ctrl+S is
// told which account is missing, with that box focused on the accounts page; nothing is saved.
// An account the type does not use may stay empty.
TEST_F(ItemCardPagesTest, AnAccountBoxTheItemsTypeNeedsEmptiedIsRefusedAtThatBox)
{
    // The company's default accounts would fill an emptied stock account again.
    Tr->StartTransaction();
    NewItem(QStringLiteral("JSA-01"), 1);
    Exec(QStringLiteral("delete from DEFACCNT where NAME starting with 'ITEM_'"));
    Tr->Commit();
    struct Case {
        const char* item;
        int box;
        const char* column;
        const char* refused;
    };
    const Case cases[] = {
        {"KBL-01", 0, "INVENTORYGLACCNT", "Field Akun Persediaan harus diisi"},
        {"KBL-01", 1, "SALESGLACCNT", "Field Akun Penjualan harus diisi"},
        {"KBL-01", 2, "SALESRETGLACCNT", "Field Akun Retur Penjualan harus diisi"},
        {"KBL-01", 5, "SALESDISCOUNTACCNT", "Field Akun Diskon Penjualan Barang harus diisi"},
        {"KBL-01", 3, "PURCHASERETGLACCNT", "Field Akun Retur Pembelian harus diisi"},
        {"KBL-01", 4, "COGSGLACCNT", "Field Akun HPP harus diisi"},
        {"JSA-01", 0, "INVENTORYGLACCNT", "Field Akun Beban harus diisi"},
        {"KBL-01", 8, "UNBILLEDACCOUNT", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.column);
        const QString sql = QStringLiteral("select %1 from Item where ItemNo = '%2'").arg(QLatin1String(c.column), QLatin1String(c.item));
        const QStringList before = Committed(sql);
        QPointer<TfrmItem> card = ShowCard(QString::fromLatin1(c.item));
        Page(card, "tabAccounts");
        QComboBox* box = card->cbAccounts[c.box];
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Delete);
        QApplication::processEvents();
        ASSERT_EQ(card->Module()->dstItem().FieldByName(QString::fromLatin1(c.column))->AsString(), QString());
        Page(card, "tabGeneral");
        card->edtDescription->setFocus();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        if (c.refused) {
            EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.refused)});
            EXPECT_EQ(card->pgcItem->currentWidget()->objectName(), QStringLiteral("tabAccounts"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(Committed(sql), before);
        } else {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Committed(sql), QStringList{"null"});
        }
        Errors.clear();
        testsupport::DeleteOpenForms();
    }
}

// "New Commission" opens the commission-range card with the item card to answer; the range it
// saves goes on the item's list (a card closed unsaved, -1, changes nothing) and is stored with
// the item.
TEST_F(ItemCardPagesTest, ANewCommissionRangeMadeInItsCardGoesOnTheItem)
{
    struct Asked {
        QString Page;
        TParamData Params;
    };
    std::vector<Asked> asked;
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    card->OpenPage = [&asked](const QString& page, const QString&, const TParamData& params) { asked.push_back({page, params}); };
    Page(card, "tabCommissions");
    EXPECT_EQ(card->NewCommission1->text(), QStringLiteral("Komisi Baru"));
    ClickCell(card->NvDBGrid1, 0, 0);
    QTest::keyClick(card->NvDBGrid1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Page, QStringLiteral("TShowPage_ComissionRange"));
    EXPECT_EQ(asked[0].Params.CallerHandle, card->Handle());
    EXPECT_EQ(asked[0].Params.CallerMessage, 1034);
    const auto listed = [&] { return GridCodes(card); };
    const QStringList before = listed();
    ASSERT_TRUE(PostMessage(card->Handle(), 1034, 0, -1));
    QTest::qWait(30);
    EXPECT_EQ(listed(), before) << "a card closed unsaved";
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ExecCommit(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROMOF) values (4, 'K-C', 1)"));
    ASSERT_TRUE(PostMessage(card->Handle(), 1034, 0, 4));
    QTest::qWait(30);
    QApplication::processEvents();
    EXPECT_EQ(listed(), before + QStringList{QStringLiteral("K-C")});
    EXPECT_EQ(card->NvDBGrid1->item(card->NvDBGrid1->currentRow(), 0)->text(), QStringLiteral("K-C"));
    card->edtDescription->setFocus();
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'KBL-01' and ComissionID = 4")),
              QStringList{"4"});
}

// Enter moves from edit to edit in the item card's small dialogs (the last price level's Enter
// goes on to the buttons); in the custom-field dialog Enter on a button presses it.
TEST_F(ItemCardPagesTest, EnterMovesThroughTheSmallDialogsAndPressesTheButtonItReaches)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    QStringList focusAfterLastLevel;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        if (auto* prices = qobject_cast<TfrmExtraUnitPrice*>(&d)) {
            TypeInto(prices->DBEdit[3], QStringLiteral("6100"), Qt::Key_Return);
            TypeInto(prices->DBEdit[4], QStringLiteral("6000"), Qt::Key_Return);
            focusAfterLastLevel << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            EXPECT_EQ(d.ModalResult(), mrNone) << "Enter on the last level moves on, it does not close";
            Click(prices->btnOK);
        } else if (auto* fields = qobject_cast<TfrmCustomField*>(&d)) {
            TypeInto(fields->editField[9], QStringLiteral("Asal"), Qt::Key_Return);
            focusAfterLastLevel << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            // Enter on the button presses it.
            if (QWidget* w = QApplication::focusWidget(); w && d.isAncestorOf(w)) {
                QTest::keyClick(w, Qt::Key_Return);
                QApplication::processEvents();
            }
        }
        return d.ModalResult();
    });
    Page(card, "tabSales");
    Click(card->btnPrices);
    Page(card, "tabCustomFields");
    Click(card->btnCustomField);
    SetItemCardDialogHook({});
    EXPECT_EQ(focusAfterLastLevel, (QStringList{QStringLiteral("btnOK"), QStringLiteral("btnOK")}));
    EXPECT_EQ(Committed(QStringLiteral("select ItemCField10 from Company")), QStringList{"Asal"});
    Errors.clear();
    card->edtDescription->setFocus();
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select UnitPrice4, UnitPrice5 from Item where ItemNo = 'KBL-01'")),
              QStringList{"6100|6000"});
}

// The three dialogs of the card take the workstation's large-font and font-name settings, as the
// card itself does.
TEST_F(ItemCardPagesTest, TheSmallDialogsTakeTheWorkstationsFontSettings)
{
    // A company with more units than one, so that the card offers the extra units.
    Tr->StartTransaction();
    Exec(QStringLiteral("update Company set Reserved1 = '0100000000000000000000000000'"));
    Tr->Commit();
    LoadPreferences();
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    card->edtUnit1->setFocus();
    TypeInto(card->edtUnit1, QStringLiteral("PCS"));
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    struct Seen {
        QString Dialog;
        QString Family;
        int Size;
    };
    std::vector<Seen> seen;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        QWidget* edit = nullptr;
        if (auto* units = qobject_cast<TfrmExtraUnit*>(&d))
            edit = units->editUnit2;
        else if (auto* prices = qobject_cast<TfrmExtraUnitPrice*>(&d))
            edit = prices->DBEdit[0];
        else if (auto* fields = qobject_cast<TfrmCustomField*>(&d))
            edit = fields->editField[0];
        if (edit)
            seen.push_back({d.objectName(), edit->font().family(), edit->font().pointSize()});
        return mrCancel;
    });
    const auto openAll = [&] {
        Page(card, "tabGeneral");
        Click(card->btnAddUnit);
        Page(card, "tabSales");
        Click(card->btnPrices);
        Page(card, "tabCustomFields");
        Click(card->btnCustomField);
    };
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), false);
    settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    openAll();
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), true);
    openAll();
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"));
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    SetItemCardDialogHook({});
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(seen[i].Dialog.toStdString());
        EXPECT_EQ(seen[i].Family, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(seen[i + 3].Family, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(seen[i + 3].Size, seen[i].Size + 2) << "large fonts grow the dialog's text";
    }
}

// The commissions grid as the clerk works it from the keyboard: "&New" (Ctrl+I) opens the
// commission code search over the rules of items, whose typed beginning and Enter take a rule;
// Enter on a row with a code goes to the next row, on the empty row to the next control, and
// the grid left starts at its first row again; a typed code the item cannot take, or a rule's
// code emptied, is refused with its message; a double-click opens the search at the row's code
// (Cancel takes nothing); Ctrl+D deletes the current row and does nothing on an empty list;
// Ctrl+S with a code still being typed saves it.
TEST_F(ItemCardPagesTest, TheCommissionsGridTakesRulesFromTheCodeSearchAndByTypedCodes)
{
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ExecCommit(QStringLiteral("update COMISSIONRANGE set CALCULATEFROM = 1, SELECTRANGE = 0, FROMAMOUNT = 1000000, "
                              "TOAMOUNT = 5000000, COMMISSION = 2.5, COMTYPE = 1, CALCULATEPER = 0 where COMISSIONID = 2"));
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    Page(card, "tabCommissions");
    QTableWidget* grid = card->NvDBGrid1;
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Kode"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Keterangan"));
    QStringList menu;
    for (QAction* a : card->PopupMenu1->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Komisi Baru", "&Baru", "&Hapus", "&Segarkan"}));
    ClickCell(grid, 0, 0);
    // Delete on the empty list does nothing.
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    QStringList listed;
    ClerkKeyboard keys;
    keys.Key(Qt::Key_I, Qt::ControlModifier)
        .Then([&] {
            auto* search = qobject_cast<TfrmComSearch*>(QApplication::activeModalWidget());
            ASSERT_TRUE(search) << "the commission code search is open";
            for (int r = 0; r < search->grdCom->rowCount(); ++r)
                listed << search->grdCom->item(r, 0)->text();
        })
        .Text(QStringLiteral("k-b"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(listed, (QStringList{"K-A", "K-B"})) << "only the rules of items";
    ASSERT_EQ(GridCodes(card), QStringList{"K-B"});
    const QString sentence = grid->item(0, 1)->text();
    for (const char* part : {"1,000,000", "5,000,000", "2.5 %"})
        EXPECT_TRUE(sentence.contains(QLatin1String(part))) << sentence.toStdString();
    EXPECT_EQ(grid->currentRow(), 0);

    // Enter on the rule's row goes to the empty row; a code typed there and Enter takes it and
    // goes on; Enter on the empty row leaves the grid, which starts at its first row again.
    keys.Key(Qt::Key_Return).Text(QStringLiteral("K-A")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"}));
    EXPECT_EQ(grid->currentRow(), 2);
    keys.Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_FALSE(grid->hasFocus()) << "the next control";
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // Codes the item cannot take: none such, a rule of invoices, a rule the item has.
    struct Refused {
        const char* Code;
        const char* Message;
    };
    for (const Refused& r : {Refused{"ZZ", "Kode \"ZZ\" tidak ditemukan."}, Refused{"K-X", "Kode \"K-X\" tidak ditemukan."},
                             Refused{"K-B", "K-B sudah ada"}}) {
        ClickCell(grid, 2, 0);
        keys.Text(QString::fromLatin1(r.Code)).Key(Qt::Key_Return);
        ASSERT_TRUE(keys.Type());
        ASSERT_EQ(Errors.size(), 1) << r.Code;
        EXPECT_TRUE(Errors.at(0).startsWith(QString::fromLatin1(r.Message))) << Errors.at(0).toStdString();
        Errors.clear();
        EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"})) << r.Code;
    }
    // A rule's code emptied is refused; the row keeps its rule.
    ClickCell(grid, 1, 0);
    keys.Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Delete).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Kode harus diisi")});
    Errors.clear();
    EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"}));

    // A double-click opens the search at the row's code; Cancel takes nothing.
    QString located;
    bool opened = false;
    ClickCell(grid, 1, 0);
    keys.Then([&] {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
        })
        .Then([&] {
            auto* search = qobject_cast<TfrmComSearch*>(QApplication::activeModalWidget());
            opened = search != nullptr;
            if (!search)
                return;
            located = search->GetSelectedCode();
            QTest::mouseClick(search->btnCancel, Qt::LeftButton);
        });
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(opened);
    EXPECT_EQ(located, QStringLiteral("K-A"));
    EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"}));
    // The button of the code's cell editor opens it too; OK there takes the rule chosen.
    ClickCell(grid, 0, 0);
    ASSERT_TRUE(keys.Key(Qt::Key_F2).Type());
    QToolButton* dots = nullptr;
    for (auto* b : grid->viewport()->findChildren<QToolButton*>())
        if (b->isVisible())
            dots = b;
    ASSERT_TRUE(dots) << "the code's editor shows its search button";
    located.clear();
    keys.Then([&] { QTest::mouseClick(dots, Qt::LeftButton); })
        .Then([&] {
            if (auto* search = qobject_cast<TfrmComSearch*>(QApplication::activeModalWidget())) {
                located = search->GetSelectedCode();
                QTest::mouseClick(search->btnCancel, Qt::LeftButton);
            }
        });
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(located, QStringLiteral("K-B"));
    EXPECT_EQ(GridCodes(card), (QStringList{"K-B", "K-A"}));

    // Ctrl+D deletes the current row; Ctrl+S with a code still in the cell editor saves it.
    ClickCell(grid, 0, 0);
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(GridCodes(card), QStringList{"K-A"});
    ClickCell(grid, 1, 0);
    keys.Text(QStringLiteral("K-B")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << "the card closes when saved";
    EXPECT_EQ(Committed(QStringLiteral("select r.Code from ItemComission c join ComissionRange r on r.ComissionID = c.ComissionID "
                                       "where c.ItemNo = 'KBL-01' order by r.Code")),
              (QStringList{"K-A", "K-B"}));
}

// An account box reads the chart of accounts each time it is dropped down: an account another
// user made after the card opened is there to pick, and the box keeps the account it shows.
TEST_F(ItemCardPagesTest, AnAccountBoxDroppedDownListsTheAccountsAsTheyAreNow)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    Page(card, "tabAccounts");
    QComboBox* box = card->cbAccounts[1];
    const QString held = box->currentData().toString();
    ASSERT_EQ(box->findData(QStringLiteral("4199")), -1);
    {
        SecondUser other(Company.Path(), QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, ParentAccount) "
                                                        "select '4199', 'Penjualan Lain', AccountType, ParentAccount from GLAccnt "
                                                        "where GLAccount = '4101'"));
        other.Commit();
    }
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_GE(box->findData(QStringLiteral("4199")), 0) << "the new account is listed";
    EXPECT_EQ(box->currentData().toString(), held);
    box->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
