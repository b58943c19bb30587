// The trading path's document windows and lists on a small screen (1024x768): opened from the
// menus as pages of the main window, each shows every button and label whole and inside the page
// area, and the main window keeps to the screen.
#include "TradingWindowsFixture.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemOBForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/PeriodEndForm.h"
#include "sales/ARRefundForm.h"
#include "support/ClerkKeyboard.h"
#include "support/Screenshot.h"
#include "ui/SelectPPH23Form.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "templates/TemplatesDM.h"
#include "ui/ShowPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace shelltest {

namespace smallscreen {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// The buttons and labels of the page that lie, wholly or in part, outside the area's viewport:
// "btnClose "Tutup" lies outside the page area (980,700 90x25 in 0,0 860x650)".
QStringList OutsideTheArea(QWidget* page, QMdiArea* area)
{
    QStringList faults;
    QWidget* viewport = area->viewport();
    const QRect shown(QPoint(0, 0), viewport->size());
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)))
            continue;
        const QString text = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                      : static_cast<QAbstractButton*>(w)->text();
        // A grid's cell editors scroll with the grid.
        bool inGrid = false;
        for (QWidget* p = w->parentWidget(); p && p != page && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<QAbstractItemView*>(p) != nullptr;
        if (text.trimmed().isEmpty() || inGrid)
            continue;
        const QRect at(w->mapTo(viewport, QPoint(0, 0)), w->size());
        if (!shown.contains(at))
            faults << QStringLiteral("%1 \"%2\" lies outside the page area (%3,%4 %5x%6 in %7x%8)")
                          .arg(testsupport::LayoutName(w), text)
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(shown.width())
                          .arg(shown.height());
    }
    return faults;
}

class SmallScreenPages : public TradingWindowsFixture {
protected:
    // A new company's printed forms (the document windows take their captions from them), and
    // a vendor, a customer and a bank of long names, as the lists of a company in use hold them.
    void SetUp() override
    {
        TradingWindowsFixture::SetUp();
        auto db = testsupport::OpenCompany(Company.Path());
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
                 "update COMPANY set DEFAULTCURRENCYID = 1",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values "
                 "(20, '1001', 1, 'CV Pemasok Jaya Sentosa Abadi Makmur', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values "
                 "(21, '2001', 0, 'PT Pelanggan Setia Sejahtera Bersama', 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values "
                 "('110201', 'Bank Central Asia Cabang Utama Jakarta IDR', 7, 1, 1, 2)",
             })
            Exec(*db, sql);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        {
            testsupport::ScopedIndonesianMessages indonesian;
            CreateCompanyDefaultTemplates(db.get(), &tr);
        }
        tr.Commit();
        db->Close();
    }
    // The main window as a screen of 1024x768 holds it.
    void Start() { TradingWindowsFixture::Start(QRect(0, 0, ScreenWidth, ScreenHeight)); }
};

// Each document window and list of the trading path, opened from the menus of a main window of
// 1024x768: the main window keeps its size, and the page shows every label and button whole and
// within the page area, none beyond its right or bottom edge.
TEST_F(SmallScreenPages, EveryTradingWindowFitsThePageAreaOfASmallScreen)
{
    Start();
    const QList<QStringList> windows = TradingMenuPaths();
    for (const QStringList& path : windows) {
        const std::string what = path.join(QStringLiteral(" > ")).toStdString();
        ASSERT_EQ("", Choose(path)) << what;
        QPointer<TAnchestorForm> page = OnTop();
        ASSERT_TRUE(page) << what << " " << Errors.join(u'|').toStdString();
        Settle();
        EXPECT_EQ(Main->size(), QSize(ScreenWidth, ScreenHeight)) << what;
        const QSize least = Main->minimumSizeHint().expandedTo(Main->minimumSize());
        EXPECT_TRUE(least.width() <= ScreenWidth && least.height() <= ScreenHeight)
            << what << ": the main window needs " << least.width() << "x" << least.height();
        QStringList faults = OutsideTheArea(page, Main->MdiArea());
        for (const QString& f : testsupport::ShownLayoutFaults(page))
            // a grid's titles and the access keys are looked at elsewhere
            if (!f.contains(QStringLiteral(" column \"")) && !f.startsWith(QStringLiteral("access key")))
                faults << f;
        EXPECT_TRUE(faults.isEmpty()) << what << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        Main->CloseAllChildWindows();
        Settle();
        if (page) {
            delete page.data();
            Settle();
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The sales return at 1024x768: the customer number the clerk types ("2001") shows whole in its
// field, and the "Pelanggan" label stands clear of it.
TEST_F(SmallScreenPages, TheSalesReturnShowsTheTypedCustomerNumberWhole)
{
    Start();
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), QStringLiteral("Penjualan"), QStringLiteral("Retur Penjualan")}));
    auto* page = qobject_cast<TfrmARRefund*>(OnTop());
    ASSERT_TRUE(page) << Errors.join(u'|').toStdString();
    Settle();
    page->edtCustNo->setFocus();
    ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QStringLiteral("2001")).Key(Qt::Key_Tab).Type(3000));
    Settle();
    QLineEdit* number = page->edtCustNo;
    EXPECT_EQ(number->text(), QStringLiteral("2001"));
    EXPECT_TRUE(page->cbCustomer->currentText().contains(QStringLiteral("PT Pelanggan"))) << page->cbCustomer->currentText().toStdString();
    // the room the field gives its text: its contents less the margins a line edit keeps
    QStyleOptionFrame option;
    option.initFrom(number);
    option.rect = number->rect();
    option.lineWidth = number->hasFrame() ? number->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, number) : 0;
    const QRect contents = number->style()->subElementRect(QStyle::SE_LineEditContents, &option, number);
    const QMargins margins = number->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    EXPECT_GE(room, number->fontMetrics().horizontalAdvance(number->text()))
        << "\"" << number->text().toStdString() << "\" in " << room << " pixels";
    auto* label = page->findChild<QLabel*>(QStringLiteral("lblCustomer"));
    ASSERT_TRUE(label);
    EXPECT_EQ(QString(label->text()).remove(u'&'), QStringLiteral("Pelanggan"));
    EXPECT_GE(label->width(), label->sizeHint().width());
    const int gap = number->mapTo(page, QPoint(0, 0)).x() - (label->mapTo(page, QPoint(0, 0)).x() + label->width());
    EXPECT_GE(gap, 4) << "the label ends " << gap << " pixels before the field";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    testsupport::ShotOfWindow(Main, "small-screen-sales-return");
}

// The small dialogs a document window opens (a receipt line's PPh 23, the requisitions an order
// takes) come up at the size of what they show, centred on the main window, and take no tab of
// it: they do not cover the whole page area.
TEST_F(SmallScreenPages, SmallDialogsComeUpAtTheirOwnSizeCentredOnTheMainWindow)
{
    Start();
    const int tabs = Main->MainTabBar()->count();
    TPPh23Line line;
    line.AmountBeforeTax = Currency(646000);
    std::vector<std::unique_ptr<TAnchestorForm>> dialogs;
    dialogs.emplace_back(new TfrmSelectPPh23(Main, {{7, QStringLiteral("PPh 23 - 2%"), Currency(2)}}, line, false));
    dialogs.emplace_back(new TfrmChooseInvoice(Main, QStringLiteral("Permintaan"),
                                               {{QStringLiteral("1000"), QStringLiteral("Kopi dan gula")}}));
    for (const auto& dialog : dialogs) {
        const std::string what = dialog->objectName().toStdString();
        dialog->show();
        Settle();
        const QRect at = dialog->frameGeometry();
        const QSize natural = dialog->sizeHint().expandedTo(dialog->minimumSizeHint());
        EXPECT_LE(dialog->width(), std::max(natural.width(), 520) + 10) << what << " is " << dialog->width() << " wide";
        EXPECT_LE(dialog->height(), std::max(natural.height(), 300) + 10) << what << " is " << dialog->height() << " high";
        EXPECT_LT(dialog->width(), Main->MdiArea()->width() * 3 / 4) << what;
        EXPECT_LT(dialog->height(), Main->MdiArea()->height() * 3 / 4) << what;
        const QPoint off = at.center() - Main->frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 40) << what << " stands off the centre by " << off.x() << "," << off.y();
        EXPECT_LE(std::abs(off.y()), 40) << what << " stands off the centre by " << off.x() << "," << off.y();
        EXPECT_EQ(Main->MainTabBar()->count(), tabs) << what;
        dialog->hide();
        Settle();
    }
    dialogs.clear();
    Settle();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The labels of a window that start too close after a box or button on their row, or run into
// the next one: "lblCost "Biaya Satuan" starts 0 pixels after edtQuantity".
QStringList CrowdedLabels(QWidget* window)
{
    QStringList faults;
    const auto at = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
            continue;
        const QRect l = at(label);
        const int textRight = l.left() + label->fontMetrics().horizontalAdvance(QString(label->text()).remove(u'&'));
        for (QWidget* box : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (box == label || !box->isVisibleTo(window) || qobject_cast<QLabel*>(box) ||
                !(qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractButton*>(box)))
                continue;
            const QRect b = at(box);
            if (b.bottom() < l.top() || b.top() > l.bottom())
                continue;
            if (b.right() < l.left() && l.left() - b.right() - 1 < 4)
                faults << QStringLiteral("%1 \"%2\" starts %3 pixels after %4")
                              .arg(testsupport::LayoutName(label), label->text())
                              .arg(l.left() - b.right() - 1)
                              .arg(testsupport::LayoutName(box));
            if (b.left() > l.left() && b.left() < textRight)
                faults << QStringLiteral("%1 \"%2\" runs into %3").arg(testsupport::LayoutName(label), label->text(),
                                                                          testsupport::LayoutName(box));
        }
    }
    return faults;
}

// The item card opened as a page, its opening balance split and the period end, on a small
// screen and on a wide one: the card shows every label and button whole, within the page area
// and clear of the boxes beside it; the two dialogs come up at the size of what they show,
// centred on the main window, and take no tab of it.
class ItemAndPeriodEndScreens : public SmallScreenPages {
protected:
    void Check(const QSize screen)
    {
        TradingWindowsFixture::Start(QRect(QPoint(0, 0), screen));
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        qputenv("KESTROVA_SCREEN", size.toLatin1());
        GetRegisterShowPage()->ShowPage(QStringLiteral("TShowPage_Item"));
        Settle();
        QPointer<TfrmItem> card = qobject_cast<TfrmItem*>(OnTop());
        ASSERT_TRUE(card) << Shown().toStdString();
        const QStringList outside = OutsideTheArea(card, Main->MdiArea());
        EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
        const QStringList crowded = CrowdedLabels(card);
        EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
        testsupport::ShotOfWindow(Main, "item-card");
        const int tabs = Tabs();
        std::vector<std::unique_ptr<TAnchestorForm>> dialogs;
        auto* ob = new TfrmItemOB(card, 0, 0, 0, card->Module());
        ob->LoadWarehouses();
        dialogs.emplace_back(ob);
        dialogs.emplace_back(CreateForm<TfrmPeriodEnd>(Main, GetIBDatabase(), 801));
        for (const auto& dialog : dialogs) {
            const std::string what = dialog->objectName().toStdString();
            dialog->show();
            Settle();
            testsupport::ShotOfWindow(dialog.get(), dialog->objectName().toLatin1().constData());
            EXPECT_LT(dialog->width(), 800) << what << " is " << dialog->width() << " wide";
            EXPECT_LT(dialog->height(), 480) << what << " is " << dialog->height() << " high";
            // (Centred where the screen the tests run on holds the whole main window.)
            const QPoint off = dialog->frameGeometry().center() - Main->frameGeometry().center();
            if (dialog->screen()->availableGeometry().contains(Main->frameGeometry())) {
                EXPECT_LE(std::abs(off.x()), 40) << what << " stands off the centre by " << off.x() << "," << off.y();
                EXPECT_LE(std::abs(off.y()), 40) << what << " stands off the centre by " << off.x() << "," << off.y();
            }
            EXPECT_EQ(Tabs(), tabs) << what;
            // What it holds fits it, with no room left over beside it.
            const QRect inside = dialog->rect();
            QRect used;
            for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    used |= w->geometry();
            EXPECT_TRUE(inside.contains(used)) << what;
            EXPECT_LE(inside.right() - used.right(), 16) << what << ": " << inside.right() - used.right() << " pixels unused at the right";
            dialog->hide();
            Settle();
        }
        // The opening balance's columns fill its grid.
        const QHeaderView* header = ob->Grid1->horizontalHeader();
        EXPECT_EQ(header->length(), header->viewport()->width()) << "columns " << header->length() << " in " << header->viewport()->width();
        dialogs.clear();
        Scripted->Answer(mrNo);
        card->close();
        Settle();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }
};

TEST_F(ItemAndPeriodEndScreens, OnASmallScreen)
{
    Check(QSize(1024, 768));
}

TEST_F(ItemAndPeriodEndScreens, OnAWideScreen)
{
    Check(QSize(1920, 1080));
}

} // namespace smallscreen
} // namespace shelltest
