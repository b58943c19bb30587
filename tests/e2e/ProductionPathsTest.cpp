// A new company's fixed-asset and job-costing paths end to end, through the shown windows as its
// bookkeeper types: the quick-setup wizard makes the company (its materials in stock), then each
// path follows window by window; at the end of each the ledger, the asset accounts, the stock
// and the trial balance are checked against plain computations over what the company file holds.
// Windows are opened by their pages, as their menu items run them.

#include "TradingPathFixture.h"

#include "assets/ConfirmDisposed.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetForm.h"
#include "assets/FixedAssetListForms.h"
#include "ui/NvDBGrid.h"
#include "assets/FixedAssetTypeForms.h"
#include "assets/RevaluationForm.h"
#include "assets/FixedAssetText.h"
#include "core/ProjectResourceString.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "manufacturing/BOMForm.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/MaterialReleaseForm.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProdMatResultForm.h"
#include "manufacturing/ProdMatStatForm.h"
#include "manufacturing/ProductionMasterForms.h"
#include "manufacturing/StandardCostForms.h"
#include "manufacturing/WorkOrderForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoiceForm.h"
#include "sales/SalesOrderDM.h"
#include "sales/SalesOrderForm.h"
#include "setup/PreferenceForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/ConversionCostSelectionForm.h"
#include "ledger/GLAccountForm.h"
#include "ledger/PeriodEndForm.h"
#include "manufacturing/JCRollOverForm.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ContractorProjectForm.h"
#include "projects/LabourCostForms.h"
#include "projects/MatInUsedDM.h"
#include "projects/MatInUsedForm.h"
#include "projects/PriceAnalysisForm.h"
#include "projects/ProjectCostForm.h"
#include "projects/ProjectEndingDM.h"
#include "projects/ProjectEndingForm.h"
#include "projects/ProjectExpensePaymentForm.h"
#include "projects/ProjectForm.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectStdCostForm.h"
#include "projects/ProjectSurveyForm.h"
#include "projects/ProjectsControlForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/PurchaseLineSearch.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "ui/ProjectSelectionForm.h"
#include "ui/JobFormulaSearchForm.h"
#include "ui/ProjectCostSelectionForm.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostForm.h"
#include "ledger/PeriodEndText.h"
#include "model/NvModelRegistration.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "support/AccountSearchClerk.h"
#include "support/ProductFeaturesSetting.h"
#include "support/ReportIndexClerk.h"
#include "support/SignInRebuild.h"
#include "ui/DateForm.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace tradingpath;

namespace {

class ProductionPaths : public NewCompanyPathTest {
protected:
    void SetUp() override
    {
        NewCompanyPathTest::SetUp();
        RegisterFixedAssetForms();
        RegisterJobCostForms();
        RegisterManufactureForms();
        RegisterProductionForms();
        RegisterPreferenceForms();
        RegisterLabourCostForms();
        RegisterProjectForms();
        RegisterMatInUsedForms();
        RegisterProjectSurveyForms();
        RegisterProjectEndingForms();
        RegisterProjectExpensePaymentForm();
        RegisterProjectControlForm();
        // what the program installs at start-up for its reports
        RegisterBusinessObjects();
        InstallReportFramework();
        InstallReportGenerator();
    }
    void TearDown() override
    {
        TfrmReportPriview::SetExportFileAsker({});
        SetReportPreviewService({});
        NewCompanyPathTest::TearDown();
    }

    // The wizard's basic setup: the company starting five months back, a customer and a vendor,
    // the costing method a new company is offered, the materials with the stock held then.
    void QuickSetup()
    {
        TfrmQuickSetup* w = OpenWizard();
        ASSERT_NE(w, nullptr);
        ToCompanyPage(w, Dialogs);
        w->editCompanyName->setFocus();
        QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Karya Mandiri"));
        QTest::keyClick(w->editCompanyName, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jl. Industri 12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jepara"));
        w->editStartDate->setFocus();
        QTest::keyClick(w->editStartDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->editStartDate, DateText(Start));
        QTest::keyClick(w->editStartDate, Qt::Key_Tab);
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Shown().toStdString();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Shown().toStdString();
        NewRow(w->grdCustomer);
        TypeCell(w->grdCustomer, QStringLiteral("PT Griya Asri"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Shown().toStdString();
        NewRow(w->grdVendors);
        TypeCell(w->grdVendors, QStringLiteral("CV Sumber Bahan"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Shown().toStdString();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Shown().toStdString();
        // number (proposed), name, stock date (the day), quantity, unit, cost, sales price
        const struct {
            const char *name, *qty, *unit, *cost, *price;
        } items[] = {{"Kayu Jati", "100", "M3", "50000", "80000"},
                     {"Lem Kayu", "50", "KG", "20000", "30000"},
                     {"Semen", "200", "SAK", "60000", "75000"}};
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
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Shown().toStdString();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCongratulation) << Shown().toStdString();
        QPointer<TfrmQuickSetup> alive(w);
        Click(w->btnQuit);
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        ASSERT_TRUE(alive.isNull() || !alive->isVisible());
        ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        Wood = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Kayu Jati'"));
        Glue = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Lem Kayu'"));
        Cement = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Semen'"));
        Customer = Scalar(QStringLiteral("select PERSONNO from PERSONDATA where NAME = 'PT Griya Asri'"));
        Vendor = Scalar(QStringLiteral("select PERSONNO from PERSONDATA where NAME = 'CV Sumber Bahan'"));
        ASSERT_FALSE(Wood.isEmpty() || Glue.isEmpty() || Cement.isEmpty() || Customer.isEmpty() || Vendor.isEmpty());
        ReadCompanySettings();
    }

    // ---- the windows

    // The window a page shows for the record (-1 a new one), as a menu item or a list opens it.
    template <class F>
    F* Page(const char* page, const char* objectName, int id = -1)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QLatin1String(page)); })) << Said();
        return ShownPage<F>(objectName);
    }
    static QWidget* Control(QWidget* form, const char* name)
    {
        auto* w = form ? form->findChild<QWidget*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Into the named control of the window: everything in it replaced by the text, then Tab.
    static bool TypeIn(QWidget* form, const char* name, const QString& text)
    {
        QWidget* w = Control(form, name);
        return w && Typed(w, text);
    }
    // What the clerk sees besides: where the cursor is, which window is in front, what was said.
    std::string Said() const
    {
        QWidget* f = QApplication::focusWidget();
        QWidget* m = QApplication::activeModalWidget();
        QWidget* a = QApplication::activeWindow();
        return NewCompanyPathTest::Said() + " / focus " + (f ? f->objectName().toStdString() : std::string("none")) + ", modal " +
               (m ? m->objectName().toStdString() : std::string("none")) + ", active " +
               (a ? a->objectName().toStdString() + " " + a->metaObject()->className() + " " + a->windowTitle().toStdString() : std::string("none"));
    }
    // What the clerk does in the modal window of the class once a key brought it up inside its own
    // handler (the keyboard's keys wait behind that key until the window closes).
    template <class W>
    void WhenModal(const std::function<void(W*)>& act)
    {
        auto* timer = new QTimer;
        timer->setInterval(20);
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act, tries] {
            if (++*tries > 500) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no " << W::staticMetaObject.className() << " came up";
                return;
            }
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                QApplication::setActiveWindow(w);
                QPointer<W> alive(w);
                act(w);
                // a window the clerk's keys did not close is told and closed, the walk goes on
                if (!alive.isNull() && alive->isVisible()) {
                    QWidget* f = QApplication::focusWidget();
                    ADD_FAILURE() << alive->objectName().toStdString() << " is still open, the cursor on "
                                  << (f ? f->objectName().toStdString() : std::string("nothing"));
                    alive->close();
                }
            }
        });
        timer->start();
    }
    // The clerk clicks into the control: its window the active one, the cursor in it.
    static void Activate(QWidget* w)
    {
        QApplication::setActiveWindow(w->window());
        QTest::qWait(10);
        w->setFocus(Qt::OtherFocusReason);
        QTest::qWait(10);
    }
    // Into the control, its window the active one: everything in it replaced by the text, Tab.
    static bool Typed(QWidget* w, const QString& text)
    {
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        return true;
    }
    // The entry of a list box dropped down, picked with the arrow keys and Enter.
    static void Pick(QComboBox* box, const QString& text, Qt::MatchFlags match = Qt::MatchExactly)
    {
        ASSERT_NE(box, nullptr);
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        const int index = box->findText(text, match);
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        ASSERT_GE(index, 0) << box->objectName().toStdString() << " has no " << text.toStdString() << " of "
                            << offered.join(u'|').toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(WaitFor([&] { return view->isVisible(); })) << box->objectName().toStdString();
        view->setCurrentIndex(view->model()->index(0, box->modelColumn()));
        for (int step = 0; view->currentIndex().row() != index && step <= box->count(); ++step)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        // the list closes (after the flash of the entry chosen) and its window gives the keys back
        WaitFor([&] { return !view->isVisible() && !QApplication::activePopupWidget(); });
        // (offscreen, the closed list takes the activation a moment later: the window gets it back)
        QTest::qWait(200);
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(box->currentIndex(), index) << box->currentText().toStdString();
    }
    static void Pick(QWidget* form, const char* name, const QString& text) { Pick(qobject_cast<QComboBox*>(Control(form, name)), text); }
    void Ok(QWidget* form)
    {
        QPointer<QWidget> guard(form);
        QTest::mouseClick(qobject_cast<QPushButton*>(Control(form, "btnOK")), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return !guard || !guard->isVisible(); })) << form->objectName().toStdString() << ": " << Said();
    }


    // Lists > Chart of Accounts, New: the number, the name and the type, Ctrl+S.
    void NewAccount(const QString& number, const QString& name, const QString& type)
    {
        auto* card = Show(std::unique_ptr<TfrmGLAccount>(CreateForm<TfrmGLAccount>(nullptr, Db.get(), QString(), 1)));
        QPointer<TfrmGLAccount> alive(card);
        ASSERT_TRUE(Typed(card->edtGLAccount, number));
        ASSERT_TRUE(Typed(card->edtAccName, name));
        ASSERT_NO_FATAL_FAILURE(Pick(card->cbAccType, type));
        card->edtAccName->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        ASSERT_EQ(Account(name), number) << Said();
        if (!alive.isNull())
            alive->close();
    }
    // Lists > Items, New: the number proposed (Enter), the name, the unit and the price, Ctrl+S.
    QString NewItem(const QString& name, const QString& unit, const QString& price, const QString& partType = QString())
    {
        auto* card = Show(std::unique_ptr<TfrmItem>(CreateForm<TfrmItem>(nullptr, Db.get(), QString(), 1)));
        QPointer<TfrmItem> alive(card);
        card->edtItemNo->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Text(name).Key(Qt::Key_Tab).Type());
        card->edtUnit1->setFocus();
        // the unit, then the price on the sales page (Ctrl+Tab) and back to the general page
        EXPECT_TRUE(ClerkKeyboard()
                        .Text(unit)
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Tab, Qt::ControlModifier)
                        .Text(price)
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)
                        .Type());
        // the item's defaults follow the last row shown, the production rows or the third unit,
        // with no gap where rows are hidden, and the opening balance follows them
        {
            auto* opening = card->findChild<QGroupBox*>(QStringLiteral("grpOpening"));
            EXPECT_TRUE(opening);
            const bool manufacturing = GetPreferenceData() && GetPreferenceData()->Manufacturing;
            EXPECT_EQ(card->cboInvGroup->isVisible(), manufacturing);
            // (below the production panel, or the third unit's row)
            EXPECT_EQ(card->cboDefWarehouse->y(),
                      manufacturing ? card->pnlInvGroup->geometry().bottom() + 7 : card->edtUnit3->y() + 28)
                << "manufacturing " << manufacturing;
            if (opening)
                EXPECT_EQ(opening->y(), card->cboDefDept->y() + 36) << "manufacturing " << manufacturing;
        }
        if (!partType.isEmpty()) {
            EXPECT_TRUE(card->cboInvGroup->isVisible()) << "the part type is not offered";
            Pick(card->cboInvGroup, partType);
            ShotOfWindow(card, "production-item");
        }
        card->edtDescription->setFocus();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Shown().isEmpty()) << Said();
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        if (!alive.isNull())
            alive->close();
        const QString no = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = '%1'").arg(name));
        EXPECT_FALSE(no.isEmpty()) << name.toStdString() << ": " << Said();
        return no;
    }


    // Lists > Items, the item opened: its part type picked from the list, Ctrl+S.
    void PartType(const QString& item, const QString& partType)
    {
        auto* card = Show(std::unique_ptr<TfrmItem>(CreateForm<TfrmItem>(nullptr, Db.get(), item, 1)));
        QPointer<TfrmItem> alive(card);
        ASSERT_TRUE(card->cboInvGroup->isVisible()) << "the part type is not offered";
        ASSERT_NO_FATAL_FAILURE(Pick(card->cboInvGroup, partType));
        card->edtDescription->setFocus();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Shown().isEmpty()) << Said();
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        if (!alive.isNull())
            alive->close();
    }
    // Setup > Preferences: the manufacturing module ticked on "Feature"; on the production page
    // the work-in-process, variance and conversion-cost accounts typed; OK.
    void ManufacturingPreference(const QString& wip, const QString& variance, const QString& conversion)
    {
        OpenPageByName("TShowPage_Preferences");
        QPointer<TfrmPreference> w = ShownPage<TfrmPreference>("frmPreference");
        ASSERT_FALSE(w.isNull()) << Said();
        const auto page = [&](const char* caption) {
            QListWidgetItem* item = w->PageItem(QLatin1String(caption));
            ASSERT_NE(item, nullptr) << caption;
            QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, w->lstSelection->visualItemRect(item).center());
            QApplication::processEvents();
        };
        ASSERT_NO_FATAL_FAILURE(page("Feature"));
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkManufacturing"));
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->isChecked());
        ASSERT_NO_FATAL_FAILURE(page("Production Def. Accnt."));
        for (const auto& [name, account] : {std::pair<const char*, QString>{"editWIPInventory", wip}, {"editVariance", variance},
                                            {"EditConvCost", conversion}}) {
            QWidget* edit = Control(w, name);
            ASSERT_TRUE(edit && edit->isVisible()) << name;
            ASSERT_TRUE(TypeInto(edit, account)) << name;
        }
        ShotOfWindow(w, "production-preferences");
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        ASSERT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << Said();
        EXPECT_EQ(DefaultAccount(QStringLiteral("WIP_INVENTORY")), wip);
        // every open window reads the company's preferences as they follow the save
        ASSERT_TRUE(WaitFor([] { return GetPreferenceData()->Manufacturing; }, 10000));
    }

    // In a multi-row selection: each number typed into its find box, the row found ticked with
    // the space bar; Enter takes them.
    static bool TickInSelection(TfrmDataSelection* d, const QStringList& numbers)
    {
        ClerkKeyboard keys;
        for (const QString& n : numbers)
            keys.Then([d] { d->editFindItemNo->setFocus(); })
                .Key(Qt::Key_A, Qt::ControlModifier)
                .Text(n)
                .Then([d] {
                    QTest::qWait(400);
                    d->DBGrid1->setFocus();
                })
                .Key(Qt::Key_Space);
        keys.Then([d] { d->DBGrid1->setFocus(); }).Key(Qt::Key_Return);
        return keys.Type(20000);
    }
    // A standard-cost adjustment: effective from the date, "Pilih ..." and the rows ticked, each
    // new cost typed into its row, Ctrl+S.
    template <class W, class S>
    void StandardCosts(const char* page, const char* name, const QDate& from, const QList<std::pair<QString, QString>>& costs)
    {
        auto* w = Page<W>(page, name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Typed(w->edtEffectiveDate, DateText(from)));
        QStringList numbers;
        for (const auto& c : costs)
            numbers << c.first;
        bool ticked = false;
        WhenModal<S>([&](S* d) { ticked = TickInSelection(d, numbers); });
        QTest::mouseClick(w->btnSelectItem, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return ticked && !QApplication::activeModalWidget(); }, 30000)) << Said();
        ASSERT_EQ(w->DBGrid1->rowCount(), costs.size()) << Said();
        for (const auto& [number, amount] : costs) {
            int row = -1;
            for (int r = 0; r < w->DBGrid1->rowCount(); ++r)
                if (w->DBGrid1->item(r, TfrmStandardCostAdjustment::ColNo)->text() == number)
                    row = r;
            ASSERT_GE(row, 0) << number.toStdString();
            Activate(w->DBGrid1);
            w->DBGrid1->setCurrentCell(row, TfrmStandardCostAdjustment::ColStandardCost);
            ASSERT_TRUE(ClerkKeyboard().Text(amount).Key(Qt::Key_Return).Type()) << Said();
        }
        ShotOfWindow(w, name);
        Activate(w->DBGrid1);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        w->close();
    }
    // The item search a key opened: the number typed into its find box, Enter.
    void FindInItemSearch(const QString& number, bool* found)
    {
        WhenModal<TfrmItemSearch>([number, found](TfrmItemSearch* s) {
            *found = ClerkKeyboard()
                         .Then([s] { s->editFindItemNo->setFocus(); })
                         .Key(Qt::Key_A, Qt::ControlModifier)
                         .Text(number)
                         .Then([] { QTest::qWait(400); })
                         .Key(Qt::Key_Return)
                         .Type(20000);
        });
    }
    // Lists > Bills of Materials, New: the description, the product (its number typed, found in
    // the item search), default; each material by its number through the item search, its
    // quantity; on the second page the conversion cost and its hours; Ctrl+S from the open cell.
    int NewBill(const QString& description, const QString& product, const QList<std::pair<QString, QString>>& materials,
                const QString& hours)
    {
        auto* w = Page<TfrmBOM>("TShowPage_BOM", "frmBOM");
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        EXPECT_TRUE(Typed(w->edtDescription, description));
        if (!w->cbReferenceToProduct->isChecked())
            QTest::mouseClick(w->cbReferenceToProduct, Qt::LeftButton, {}, QPoint(6, w->cbReferenceToProduct->height() / 2));
        // the product's number typed whole
        EXPECT_TRUE(Typed(w->edtItemNo, product));
        EXPECT_EQ(w->edtItemNo->text(), product) << Said();
        EXPECT_TRUE(Shown().isEmpty()) << Said();
        bool found = false;
        if (!w->chkDefault->isChecked())
            QTest::mouseClick(w->chkDefault, Qt::LeftButton, {}, QPoint(6, w->chkDefault->height() / 2));
        w->Pages->setCurrentIndex(0);
        for (const auto& [item, qty] : materials) {
            found = false;
            FindInItemSearch(item, &found);
            Activate(w->grdMaterial);
            w->grdMaterial->SetSelectedIndex(TfrmBOM::mcItemNo);
            EXPECT_TRUE(ClerkKeyboard().Text(item.left(1)).Type(30000)) << Said();
            EXPECT_TRUE(WaitFor([&] { return found && !QApplication::activeModalWidget(); }, 30000)) << Said();
            Activate(w->grdMaterial);
            w->grdMaterial->SetSelectedIndex(TfrmBOM::mcQuantity);
            EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(qty).Key(Qt::Key_Return).Type()) << Said();
            Activate(w->grdMaterial);
            EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type()) << Said();
        }
        w->Pages->setCurrentIndex(1);
        bool picked = false;
        WhenModal<TfrmSearchExpense>([&](TfrmSearchExpense*) {
            picked = ClerkKeyboard().Then([] { QTest::qWait(300); }).Key(Qt::Key_Return).Type(20000);
        });
        Activate(w->grdExpense);
        w->grdExpense->SetSelectedIndex(TfrmBOM::ecCostNo);
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("U")).Type(30000)) << Said();
        EXPECT_TRUE(WaitFor([&] { return picked && !QApplication::activeModalWidget(); }, 30000)) << Said();
        Activate(w->grdExpense);
        w->grdExpense->SetSelectedIndex(TfrmBOM::ecHour);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(hours).Type()) << Said();
        ShotOfWindow(w, "production-bill");
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
        EXPECT_TRUE(Shown().isEmpty()) << Said();
        const QString id = Scalar(QStringLiteral("select BOMID from PRODBOM where DESCRIPTION = '%1'").arg(description));
        w->close();
        return id.toInt();
    }

    // ---- what the file holds

    QString Account(const QString& name) { return Scalar(QStringLiteral("select GLACCOUNT from GLACCNT where ACCOUNTNAME = '%1'").arg(name)); }
    QString DefaultAccount(const QString& name)
    {
        return Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '%1'").arg(name));
    }
    Currency LedgerBalance(const QString& account, const QString& where = QString())
    {
        return Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'%2").arg(account, where));
    }

    // The period end of the month of the date, through its window: the month picked with the
    // arrow keys, its year typed, OK.
    void MonthEnd(const QDate& month)
    {
        Dialogs.Restart();
        QPointer<TfrmPeriodEnd> pe = CreateForm<TfrmPeriodEnd>(nullptr, Db.get(), 1, nullptr);
        Windows.push_back(QPointer<QWidget>(pe.data()));
        pe->show();
        QApplication::setActiveWindow(pe.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(pe.data()));
        ASSERT_NO_FATAL_FAILURE(Choose(pe->cboPeriod, pe->cboPeriod->itemText(month.month() - 1)));
        pe->editYear->setFocus(Qt::TabFocusReason);
        pe->editYear->selectAll();
        QTest::keyClicks(pe->editYear, QString::number(month.year()));
        QTest::keyClick(pe->editYear, Qt::Key_Return);
        const QDate last(month.year(), month.month(), month.daysInMonth());
        const bool early = last > QDate::currentDate();
        if (early)
            Dialogs.Answer(mrYes);
        Dialogs.Answer(mrOk);
        QTest::mouseClick(pe->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(Dialogs.Messages().isEmpty()) << Said();
        ASSERT_EQ(Dialogs.Messages().last(), PeriodEndText::COMPLETE.Text()) << Said();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERIOD_END where PERIOD = %1 and TAHUN = %2").arg(month.month()).arg(month.year())),
                  QStringLiteral("1"));
        if (!pe.isNull())
            pe->close();
    }

    // ---- the books

    // What the program runs when the company is opened next, then: every voucher of the ledger
    // balanced, and the trial balance of the balance table equal to a plain sum over the ledger.
    void LedgerAndTrialBalance()
    {
        const QString error = SignInRebuildError(Company.Path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(Committed(QStringLiteral("select GLHISTID, sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
                  QStringList());
        EXPECT_EQ(Committed(QStringLiteral("select JVID from JVDET group by JVID having sum(GLAMOUNT) <> 0")), QStringList());
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST_UPDATE")), QStringLiteral("0")) << "the queue is folded in";
        const QString sumActual = QStringLiteral(
            "coalesce(BASEAMOUNTOPBAL, 0) + coalesce(BASEAMOUNT1, 0) + coalesce(BASEAMOUNT2, 0) + coalesce(BASEAMOUNT3, 0) + "
            "coalesce(BASEAMOUNT4, 0) + coalesce(BASEAMOUNT5, 0) + coalesce(BASEAMOUNT6, 0) + coalesce(BASEAMOUNT7, 0) + "
            "coalesce(BASEAMOUNT8, 0) + coalesce(BASEAMOUNT9, 0) + coalesce(BASEAMOUNT10, 0) + coalesce(BASEAMOUNT11, 0) + "
            "coalesce(BASEAMOUNT12, 0)");
        // per year: the balance table's columns of the year against the ledger rows dated in it
        for (const QString& y : Committed(QStringLiteral("select distinct extract(year from TRANSDATE) from GLHIST"))) {
            SCOPED_TRACE(y.toStdString());
            QMap<QString, Currency> trial, ledger;
            for (const QString& row : Committed(
                     QStringLiteral("select GLACCOUNT, sum(%1) from GLACTUAL where GLYEAR = %2 group by GLACCOUNT").arg(sumActual, y))) {
                const QStringList f = row.split(u'|');
                if (Currency::FromString(f[1]) != Currency())
                    trial[f[0]] = Currency::FromString(f[1]);
            }
            for (const QString& row :
                 Committed(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where extract(year from TRANSDATE) = %1").arg(y))) {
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
        }
    }

    // Stock per warehouse from the program against the item history, and what is left of each
    // item worth, at the running average, what the program values it at.
    void StockAndCosts(const QStringList& items)
    {
        const QString farDate = QStringLiteral("2099-12-31");
        for (const QString& item : items) {
            SCOPED_TRACE(item.toStdString());
            QMap<int, Currency> held;
            for (const QString& row : Committed(QStringLiteral("select WAREHOUSEID, QUANTITY from ITEMHIST where ITEMNO = '%1'").arg(item))) {
                const QStringList f = row.split(u'|');
                held[f[0].toInt()] += Currency::FromString(f[1]);
            }
            for (auto it = held.begin(); it != held.end(); ++it)
                EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('%1', '%2', %3)").arg(farDate, item).arg(it.key())),
                          it.value())
                    << "warehouse " << it.key();
            // the history in its order: what came in at its own cost, what went out first in first
            // out or at the running average, as the company costs its stock
            const bool fifo = Scalar(QStringLiteral("select RESERVED3 from COMPANY")) == QLatin1String("FIFO");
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
                    const Currency unit = fifo && f[0] == QLatin1String("A") ? cost / qty : cost;
                    layers.push_back({qty, unit});
                    value += qty * unit;
                } else if (fifo) {
                    Currency wanted = -qty;
                    for (Layer& l : layers) {
                        const Currency taken = l.qty < wanted ? l.qty : wanted;
                        value -= taken * l.unit;
                        l.qty -= taken;
                        wanted -= taken;
                    }
                } else if (onHand != Currency()) {
                    value += qty * (value / onHand);
                }
                onHand += qty;
            }
            if (onHand == Currency())
                continue;
            const Currency program =
                Amount(QStringLiteral("select COST from GET_ITEMCOST('%1', '%2', %3, -1)").arg(item, farDate, onHand.ToString()));
            EXPECT_LE(Magnitude(program - value), Currency(1)) << "the program values what is left at " << program.ToString().toStdString()
                                                               << ", the history at " << value.ToString().toStdString();
        }
    }

    // The company starts at the end of the month five months back.
    const QDate Today = QDate::currentDate();
    const QDate FirstMonth = QDate(Today.year(), Today.month(), 1).addMonths(-4);
    const QDate Start = FirstMonth.addDays(-1);
    QString Wood, Glue, Cement, Customer, Vendor;
};

// ---- fixed assets

// Setup > Fiscal Fixed Asset Types and Fixed Asset Types: "Kelompok 2" (eight years straight
// line) and "Kendaraan". Activities > Fixed Assets: a delivery van of ten units bought on the
// first day of the first month for 120,000,000, 20,000,000 of it in cash and the rest owed to the
// vendor, straight line over four years; the period end of three months; its life changed to
// five years from the middle of the fourth month; revalued at the fourth month's end; two of the
// ten units sold in this month; the undo of that last change.
TEST_F(ProductionPaths, FixedAssets)
{
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    const QString straight = FixedAssetMethods::MethodText(FixedAssetMethods::StraightLine);

    auto* fiscal = Page<TAnchestorForm>("TShowPage_FiscalFixedAssetType", "frmFisFAType");
    ASSERT_NE(fiscal, nullptr);
    ASSERT_TRUE(TypeIn(fiscal, "edtFisType", QStringLiteral("Kelompok 2")));
    ASSERT_NO_FATAL_FAILURE(Pick(fiscal, "cboDepMethod", straight));
    ASSERT_TRUE(TypeIn(fiscal, "edtEstLife", QStringLiteral("8")));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(fiscal, "edtRate"))->text(), QStringLiteral("12.5"));
    ShotOfWindow(fiscal, "assets-fiscal-type");
    Ok(fiscal);
    ASSERT_TRUE(Shown().isEmpty()) << Said();

    auto* type = Page<TAnchestorForm>("TShowPage_FixedAssetType", "frmFAType");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(TypeIn(type, "edtFAType", QStringLiteral("Kendaraan")));
    ASSERT_NO_FATAL_FAILURE(Pick(type, "cboFisFAType", QStringLiteral("Kelompok 2")));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(type, "edtFisLife"))->text(), QStringLiteral("8"));
    ShotOfWindow(type, "assets-type");
    Ok(type);
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select t.FATYPEDESC, f.FAFISDESC, f.FISESTLIFE from FASETTYP t join FAFISCAL f on "
                                       "f.ASSETFISTYPE = t.AFISTYPEID")),
              QStringList{QStringLiteral("Kendaraan|Kelompok 2|8")});

    // The card: type, dates, description, ten units; the life, method and accounts on the first
    // page; the cash and the payable on the expenditure lines, saved with Ctrl+S from the open cell.
    const QString cash = Account(QStringLiteral("Kas"));
    // The vendor's bill of the van is not one of the trade payables the vendors' ledger keeps:
    // it is owed on an account of the other current liabilities.
    const QString payable = Account(QStringLiteral("Biaya Yang Masih Harus Dibayar"));
    ASSERT_FALSE(cash.isEmpty() || payable.isEmpty());
    auto* card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset");
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(Pick(card->dblcbAssetType, QStringLiteral("Kendaraan")));
    ASSERT_TRUE(Typed(card->edtAcqDate, DateText(FirstMonth)));
    ASSERT_TRUE(Typed(card->edtUsageDate, DateText(FirstMonth)));
    ASSERT_TRUE(Typed(card->editAssetDesc, QStringLiteral("Mobil boks")));
    ASSERT_TRUE(Typed(card->edtQuantity, QStringLiteral("10")));
    card->Pages->setCurrentIndex(0);
    // a life no van lives is refused, and the box keeps nothing of it
    Errors.clear();
    ASSERT_TRUE(Typed(card->edtEstLife, QStringLiteral("455")));
    EXPECT_EQ(Errors, QStringList{Format(FixedAssetText::LIFE_TOO_LONG.Text(),
                                         {ProjectResourceString::STR_ESTIMATEDLIFE.Text(), QStringLiteral("100")})});
    EXPECT_TRUE(Errors.isEmpty() || Errors[0].startsWith(QStringLiteral("Perkiraan Umur tidak boleh"))) << Shown().toStdString();
    Errors.clear();
    ASSERT_TRUE(Typed(card->edtEstLife, QStringLiteral("4")));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    ASSERT_NO_FATAL_FAILURE(Pick(card, "cboAccDeprMethod", straight));
    ASSERT_NO_FATAL_FAILURE(Pick(card, "dblcbAssetAccount", QStringLiteral("Kendaraan")));
    ASSERT_NO_FATAL_FAILURE(Pick(card, "dblcbAccumAccnt", QStringLiteral("Akumulasi Penyusutan Kendaraan")));
    ASSERT_NO_FATAL_FAILURE(Pick(card, "dblcbDeprAccnt", QStringLiteral("Beban Penyusutan")));
    EXPECT_EQ(card->dbedtAccRate->text(), QStringLiteral("25"));
    // the page of the lines, its grid taking the cursor
    card->Pages->setCurrentIndex(1);
    ASSERT_TRUE(WaitFor([&] { return card->Lines->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == card->Lines; }))
        << Said();
    // "New" opens the account search: the account typed there and taken with Enter; then Tab
    // past the date and the description the account gives, amount
    bool taken = false;
    TakeFromAccountSearch(card, cash, cash, &taken);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(taken) << Said();
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("20000000"))
                    .Key(Qt::Key_Return)
                    .Text(payable)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("100000000"))
                    .Type(10000))
        << Said();
    ShotOfWindow(card, "assets-card-lines");
    // at the card's own size every column of the lines is in sight, the amount too
    EXPECT_FALSE(card->Lines->horizontalScrollBar()->isVisible());
    EXPECT_LE(card->Lines->columnViewportPosition(3) + card->Lines->columnWidth(3), card->Lines->viewport()->width());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    const int asset = Scalar(QStringLiteral("select ASSETID from FIXASSET where ASSETNAME = 'Mobil boks'")).toInt();
    ASSERT_GT(asset, 0) << Said();
    const QString assetAccount = Account(QStringLiteral("Kendaraan"));
    const QString accumAccount = Account(QStringLiteral("Akumulasi Penyusutan Kendaraan"));
    const QString expenseAccount = Account(QStringLiteral("Beban Penyusutan"));
    // One account's rows of the asset, summed here row by row.
    const auto assetRows = [&](const QString& account) {
        Currency sum;
        for (const QString& v : Committed(QStringLiteral("select BASEAMOUNT from GLHIST where FASSETID = %1 and GLACCOUNT = '%2'")
                                              .arg(asset)
                                              .arg(account)))
            sum += Currency::FromString(v);
        return sum;
    };
    // What the card shows of the asset's accumulated depreciation and book value, against those
    // rows: the depreciation is what the accumulated-depreciation account was credited, the book
    // value the asset account's rows and those credits together.
    const auto cardAgreesWithLedger = [&](TfrmFixedAsset* shown, const char* step) {
        SCOPED_TRACE(step);
        const Currency cost = assetRows(assetAccount), accumulated = assetRows(accumAccount);
        EXPECT_EQ(shown->edtDeprAmount->text(), TfrmActivity::ShownAmount(-accumulated));
        EXPECT_EQ(shown->edtBookValue->text(), TfrmActivity::ShownAmount(cost + accumulated));
        return cost + accumulated;
    };
    EXPECT_EQ(Committed(QStringLiteral("select ASSETCOST, ESTIMATEDLIFE, QUANTITY from FIXASSET where ASSETID = %1").arg(asset)),
              QStringList{QStringLiteral("120000000|48|10")});
    EXPECT_EQ(LedgerBalance(assetAccount), Currency(120000000));
    EXPECT_EQ(LedgerBalance(cash, QStringLiteral(" and FASSETID = %1").arg(asset)), Currency(-20000000));
    EXPECT_EQ(LedgerBalance(payable, QStringLiteral(" and FASSETID = %1").arg(asset)), Currency(-100000000));
    card->close();

    // Three month ends: 120,000,000 over 48 months is 2,500,000 a month.
    for (int m = 0; m < 3; ++m)
        ASSERT_NO_FATAL_FAILURE(MonthEnd(FirstMonth.addMonths(m))) << m;
    EXPECT_EQ(LedgerBalance(accumAccount), Currency(-7500000));
    EXPECT_EQ(LedgerBalance(expenseAccount), Currency(7500000));
    const QDate thirdEnd = FirstMonth.addMonths(3).addDays(-1);
    EXPECT_EQ(Scalar(QStringLiteral("select LASTJOURNALDATE from FIXASSET where ASSETID = %1").arg(asset)), thirdEnd.toString(Qt::ISODate));

    // The life changed to five years from the 15th of the fourth month: the card asks whether to
    // edit the asset (OK) and from which date (typed, Yes).
    const QDate changed = FirstMonth.addMonths(3).addDays(14);
    card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset", asset);
    ASSERT_NE(card, nullptr);
    card->Pages->setCurrentIndex(0);
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    QString prompt;
    WhenModal<TDatefrm>([&](TDatefrm* d) {
        prompt = d->objectName();
        d->edtDate->setFocus();
        QTest::keyClick(d->edtDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->edtDate, DateText(changed));
        QTest::keyClick(d->edtDate, Qt::Key_Tab);
        QTest::mouseClick(d->BtnYes, Qt::LeftButton);
    });
    Activate(card->edtEstLife);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("5")).Type(10000)) << Said();
    EXPECT_EQ(prompt, QStringLiteral("Datefrm"));
    // what the key that asked left in the box is typed over
    Activate(card->edtEstLife);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Key(Qt::Key_Home, Qt::ShiftModifier).Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(10000))
        << Said();
    EXPECT_EQ(card->edtEstLife->text(), QStringLiteral("5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select ESTIMATEDLIFE, LASTJOURNALDATE from FIXASSET where ASSETID = %1").arg(asset)),
              QStringList{QStringLiteral("60|") + changed.toString(Qt::ISODate)});
    EXPECT_GE(Scalar(QStringLiteral("select count(*) from FACHANGES where ASSETID = %1").arg(asset)).toInt(), 1);
    // the card, read again, shows the depreciation to the change date at the old life: a month
    // counts from its 16th, so the 15th adds nothing to the three months closed
    card->close();
    card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset", asset);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(LedgerBalance(accumAccount), assetRows(accumAccount));
    EXPECT_EQ(assetRows(accumAccount), Currency(-7500000));
    cardAgreesWithLedger(card, "life changed");

    // Revalued at the fourth month's end at 100,000,000, the gain or loss to other income, four
    // years and no months left.
    const QDate revalued = FirstMonth.addMonths(4).addDays(-1);
    ASSERT_TRUE(WaitFor([&] { return card->RevaluationButton->isEnabled(); }));
    // the gain or loss of the asset's values goes to an account of its own among the other income
    ASSERT_NO_FATAL_FAILURE(NewAccount(QStringLiteral("810102"), QStringLiteral("Laba Rugi Aktiva Tetap"), QStringLiteral("Pendapatan Lain-lain")));
    const QString otherIncome = QStringLiteral("810102");
    card->activateWindow();
    QApplication::setActiveWindow(card);
    Activate(card->RevaluationButton);
    QString revaluation;
    bool typed = false;
    WhenModal<QDialog>([&](QDialog* d) {
        revaluation = d->objectName();
        typed = ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(DateText(revalued))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("100000000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("Laba"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("4"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("0"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        ShotOfWindow(d, "assets-revaluation");
                        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
                    })
                    .Type(20000);
    });
    QTest::mouseClick(card->RevaluationButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !revaluation.isEmpty() && !QApplication::activeModalWidget(); }, 30000)) << Said();
    EXPECT_TRUE(typed) << Said();
    EXPECT_EQ(revaluation, QStringLiteral("frmRevaluation"));
    ASSERT_TRUE(WaitFor([&] {
        return Scalar(QStringLiteral("select count(*) from FAREVALUATION where ASSETID = %1").arg(asset)) == QLatin1String("1");
    })) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select REVDATE, AMOUNT, GAINORLOSSACNT, ESTLIFE from FAREVALUATION where ASSETID = %1").arg(asset)),
              QStringList{revalued.toString(Qt::ISODate) + QStringLiteral("|100000000|") + otherIncome + QStringLiteral("|48")});
    // the book value (cost less depreciation, over the asset's ledger rows) is the new value
    EXPECT_EQ(Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and GLACCOUNT in ('%2', '%3')")
                         .arg(asset)
                         .arg(Account(QStringLiteral("Kendaraan")), Account(QStringLiteral("Akumulasi Penyusutan Kendaraan")))),
              Currency(100000000));
    card->close();

    // Two of the ten units sold on the first of this month for 25,000,000 into the cash, the
    // gain or loss to other income: the card opened again, Dispose, the dialog typed, Yes.
    const QDate sold(Today.year(), Today.month(), 1);
    card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset", asset);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->DisposeButton->isEnabled());
    QString disposal;
    WhenModal<QDialog>([&](QDialog* d) {
        disposal = d->objectName();
        typed = ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(DateText(sold))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("Laba"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("2"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("25000000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("Kas"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        ShotOfWindow(d, "assets-disposal");
                        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnYes")), Qt::LeftButton);
                    })
                    .Type(20000);
    });
    QTest::mouseClick(card->DisposeButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !disposal.isEmpty() && !QApplication::activeModalWidget(); }, 30000)) << Said();
    EXPECT_TRUE(typed) << Said();
    EXPECT_EQ(disposal, QStringLiteral("frmConfirmDisposed"));
    ASSERT_TRUE(WaitFor([&] {
        return Scalar(QStringLiteral("select count(*) from FADISPOSED where ASSETID = %1").arg(asset)) == QLatin1String("1");
    })) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select cast(QUANTITY as integer), DISPOSEDDATE from FADISPOSED where ASSETID = %1").arg(asset)),
              QStringList{QStringLiteral("2|") + sold.toString(Qt::ISODate)});
    EXPECT_EQ(LedgerBalance(cash, QStringLiteral(" and FASSETID = %1 and TRANSTYPE = 'DIS'").arg(asset)), Currency(25000000));

    // The books with the sale: each account of the asset against a plain sum of its rows; what
    // the card shows of its cost, depreciation and book value.
    const Currency costAfterSale = assetRows(assetAccount);
    const Currency accumAfterSale = assetRows(accumAccount);
    EXPECT_EQ(LedgerBalance(assetAccount), costAfterSale);
    EXPECT_EQ(LedgerBalance(accumAccount), accumAfterSale);
    card->close();
    card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset", asset);
    ASSERT_NE(card, nullptr);
    card->Pages->setCurrentIndex(1);
    EXPECT_EQ(card->edtBookValue->text(), TfrmActivity::ShownAmount(costAfterSale + accumAfterSale));
    ShotOfWindow(card, "assets-card-sold");

    card->close();

    // The undo of the last change: the sale taken back from the list of assets, the asset's row
    // clicked, its menu opened with the right button, "Hapus Perubahan Terakhir" by its key.
    auto* list = Page<TfrmFixedAssets>("TShowPage_ListFixedAsset", "frmFixedAssets");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Locate(Scalar(QStringLiteral("select ASSETCODE from FIXASSET where ASSETID = %1").arg(asset))));
    ASSERT_EQ(list->CurrentID(), asset);
    ShotOfWindow(list, "assets-list");
    Activate(list->DBGrid);
    EXPECT_EQ(list->DeleteLastEdit1->text(), QStringLiteral("Hapus &Perubahan Terakhir"));
    Dialogs.Restart();
    const QRect row = list->DBGrid->visualRect(list->DBGrid->currentIndex());
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, row.center(), list->DBGrid->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(list->DBGrid->viewport(), &menuEvent);
    ASSERT_TRUE(WaitFor([&] { return list->PopupMenu->isVisible(); })) << Said();
    EXPECT_TRUE(list->DeleteLastEdit1->isEnabled());
    // asked first, OK
    Dialogs.Answer(mrOk);
    QTest::keyClick(list->PopupMenu, Qt::Key_P);
    ASSERT_TRUE(WaitFor([&] {
        return Scalar(QStringLiteral("select count(*) from FADISPOSED where ASSETID = %1").arg(asset)) == QLatin1String("0");
    })) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Said();
    EXPECT_TRUE(Dialogs.Messages()[0].startsWith(QStringLiteral("Apakah Anda ingin menghapus Aktiva Tetap"))) << Said();
    EXPECT_EQ(LedgerBalance(cash, QStringLiteral(" and FASSETID = %1 and TRANSTYPE = 'DIS'").arg(asset)), Currency());
    list->close();
    // the card after the undo shows the asset as revalued, nothing sold
    card = Page<TfrmFixedAsset>("TShowPage_FixedAsset", "frmFixedAsset", asset);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(cardAgreesWithLedger(card, "sale undone"), Currency(100000000));
    EXPECT_EQ(card->edtDisposed->text(), TfrmActivity::ShownAmount(Currency()));
    card->close();

    ASSERT_NO_FATAL_FAILURE(LedgerAndTrialBalance());
    // each account of the asset: the program's balance of the asset against its ledger rows
    for (const QString& account : {assetAccount, accumAccount}) {
        SCOPED_TRACE(account.toStdString());
        EXPECT_EQ(LedgerBalance(account), assetRows(account));
    }
    // the sale taken back, revalued to 100,000,000 with nothing depreciated since: the book
    // value is the new value again
    EXPECT_EQ(assetRows(assetAccount) + assetRows(accumAccount), Currency(100000000));
}

// ---- job costing

// Lists > Chart of Accounts: the job cost account "Pekerjaan Dalam Proses". Lists > Items: the
// finished item "Lemari Jati". Activities > Job Costing: a sheet of 4 m3 of teak and 2 kg of glue
// from the stock and 1,500,000 of wages, saved with Ctrl+S; "Finishing..." rolls it over into
// two wardrobes through the roll-over dialog.
TEST_F(ProductionPaths, JobCosting)
{
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ASSERT_NO_FATAL_FAILURE(NewAccount(QStringLiteral("110503"), QStringLiteral("Pekerjaan Dalam Proses"), QStringLiteral("Persediaan")));
    const QString wardrobe = NewItem(QStringLiteral("Lemari Jati"), QStringLiteral("PCS"), QStringLiteral("4500000"));
    ASSERT_FALSE(wardrobe.isEmpty());
    const QString wages = Account(QStringLiteral("Beban Gaji"));

    auto* w = Page<TfrmJobCost>("TShowPage_JobCosting", "frmJobCost");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), w->edtWipaccnt);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("110503")).Key(Qt::Key_Tab).Type());
    Activate(w->edtDescription);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Lemari pesanan")).Type());
    // the items: number, Enter, a click into the quantity (the company's template puts the date
    // after the item), quantity, Enter
    w->PageControl1->setCurrentIndex(0);
    for (const auto& [item, quantity] : {std::pair{Wood, QStringLiteral("4")}, std::pair{Glue, QStringLiteral("2")}}) {
        Activate(w->DBGrid1);
        const int row = w->DBGrid1->rowCount() - 1;
        w->DBGrid1->setCurrentCell(row, TfrmJobCost::icItemNo);
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(item)
                        .Key(Qt::Key_Return)
                        .Then([w, row] { w->DBGrid1->setCurrentCell(row, TfrmJobCost::icQuantity); })
                        .Text(quantity)
                        .Key(Qt::Key_Return)
                        .Type())
            << Said();
    }
    // the expense: account, Enter, a click into the amount, amount; saved with its editor still open
    w->PageControl1->setCurrentIndex(1);
    Activate(w->DBGrid2);
    const int expenseRow = w->DBGrid2->rowCount() - 1;
    w->DBGrid2->setCurrentCell(expenseRow, TfrmJobCost::ecAccount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(wages)
                    .Key(Qt::Key_Return)
                    .Then([w, expenseRow] { w->DBGrid2->setCurrentCell(expenseRow, TfrmJobCost::ecAmount); })
                    .Text(QStringLiteral("1500000"))
                    .Type())
        << Said();
    ShotOfWindow(w, "jobcost-sheet");
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    const int sheet = w->Module().Sheet().MFID;
    ASSERT_GT(sheet, 0);
    // 4 x 50,000 + 2 x 20,000 + 1,500,000
    EXPECT_EQ(LedgerBalance(QStringLiteral("110503")), Currency(1740000));
    EXPECT_EQ(w->edtTotalJC->text(), TfrmActivity::ShownAmount(Currency(1740000)));

    // Finishing...: asked whether to roll the sheet over (Yes), the dialog: into an item, the
    // wardrobe and its quantity typed into the grid, OK.
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    QString dialogName;
    bool typed = false;
    WhenModal<TfrmJCRollOver>([&](TfrmJCRollOver* d) {
        dialogName = d->objectName();
        if (!d->rbToItem->isChecked())
            QTest::mouseClick(d->rbToItem, Qt::LeftButton);
        d->grdItem->setFocus(Qt::OtherFocusReason);
        d->grdItem->setCurrentCell(0, 0);
        typed = ClerkKeyboard()
                    .Text(wardrobe)
                    .Key(Qt::Key_Tab)
                    .Then([d] { d->grdItem->setCurrentCell(0, 2); })
                    .Text(QStringLiteral("2"))
                    .Key(Qt::Key_Tab)
                    .Then([d] {
                        ShotOfWindow(d, "jobcost-rollover");
                        QTest::mouseClick(d->btnOk, Qt::LeftButton);
                    })
                    .Type(20000);
    });
    QTest::mouseClick(w->FinishButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dialogName.isEmpty() && !QApplication::activeModalWidget(); }, 30000)) << Said();
    EXPECT_TRUE(typed) << Said();
    EXPECT_EQ(dialogName, QStringLiteral("frmJCRollOver"));
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Scalar(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(sheet)), QStringLiteral("1"));
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, cast(QTYDIFFERENCE as integer), VALUEDIFFERENCE from ITADJDET where ITEMNO = '%1'").arg(wardrobe)),
              QStringList{wardrobe + QStringLiteral("|2|1740000")});

    ASSERT_NO_FATAL_FAILURE(LedgerAndTrialBalance());
    // the rolled-over sheet leaves nothing on the job cost account
    EXPECT_EQ(LedgerBalance(QStringLiteral("110503")), Currency());
    StockAndCosts({Wood, Glue, wardrobe});
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(Wood)), Currency(96));
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(wardrobe)), Currency(2));
    // the inventory account holds what the stock is worth
    Currency worth;
    for (const QString& item : {Wood, Glue, Cement, wardrobe})
        worth += Amount(QStringLiteral("select COST from GET_ITEMCOST('%1', '2099-12-31', %2, -1)")
                            .arg(item, Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(item)).ToString()));
    EXPECT_LE(Magnitude(LedgerBalance(DefaultAccount(QStringLiteral("ITEM_INVENTORY"))) - worth), Currency(1)) << worth.ToString().toStdString();

    // The item rows keep the opening balances entered for the items (the wizard's stock of the
    // wood and the glue, none for the wardrobe): the sheet and its roll-over moved the stock, not
    // those. The reorder reminder reads the stock the history holds.
    ExecOnFile(Company.Path(), QStringLiteral("update ITEM set MINIMUMQTY = 1000 where ITEMNO in ('%1', '%2', '%3')").arg(Wood, Glue, wardrobe));
    for (const QString& item : {Wood, Glue, wardrobe}) {
        SCOPED_TRACE(item.toStdString());
        EXPECT_EQ(Committed(QStringLiteral("select cast(coalesce(QUANTITY, 0) as numeric(18,4)), cast(coalesce(COST, 0) as numeric(18,4)) "
                                           "from ITEM where ITEMNO = '%1'").arg(item)),
                  Committed(QStringLiteral("select cast(coalesce(sum(d.QTYDIFFERENCE), 0) as numeric(18,4)), "
                                           "cast(coalesce(sum(d.VALUEDIFFERENCE) / nullif(sum(d.QTYDIFFERENCE), 0), 0) as numeric(18,4)) "
                                           "from ITEMOBLIST o join ITADJDET d on d.ITEMADJID = o.ITEMADJID where o.ITEMNO = '%1'").arg(item)));
        const Currency onHand = Amount(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and "
                                                      "TXDATE <= current_date").arg(item));
        EXPECT_EQ(Amount(QStringLiteral("select QTYITEM from REMINDER(0, current_date, -1, -1, 0) where INVNO = '%1'").arg(item)), onHand);
    }
    EXPECT_EQ(Amount(QStringLiteral("select QTYITEM from REMINDER(0, current_date, -1, -1, 0) where INVNO = '%1'").arg(wardrobe)), Currency(2));
}


// ---- production

// Lists > Chart of Accounts: work in process, the production variance and the factory overhead
// the conversion costs go to. Setup > Preferences: the manufacturing module on, those accounts on
// its production page. Lists > Conversion Costs: the wages of the joiners, 25,000 an hour;
// Persons in Charge: the foreman; Production Departments: the joinery. Lists > Items: the teak
// and the glue made raw materials, a frame (work in process) and the wardrobe (finished goods).
// Standard item and conversion costs from the first day of the month. Bills of materials: the
// frame of 2 m3 of teak, 1 kg of glue and 3 hours; the wardrobe, its default bill, of one frame,
// 1 kg of glue and 2 hours.
TEST_F(ProductionPaths, Production)
{
    // the installation's manufacturing switch on, as the path starts
    testsupport::TProductFeaturesSetting features(true, false, false);
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ASSERT_NO_FATAL_FAILURE(NewAccount(QStringLiteral("110503"), QStringLiteral("Barang Dalam Proses"), QStringLiteral("Persediaan")));
    ASSERT_NO_FATAL_FAILURE(
        NewAccount(QStringLiteral("510109"), QStringLiteral("Selisih Biaya Produksi"), QStringLiteral("Harga Pokok Penjualan")));
    ASSERT_NO_FATAL_FAILURE(NewAccount(QStringLiteral("610109"), QStringLiteral("Biaya Overhead Pabrik"), QStringLiteral("Beban")));
    ASSERT_NO_FATAL_FAILURE(ManufacturingPreference(QStringLiteral("110503"), QStringLiteral("510109"), QStringLiteral("610109")));

    // the conversion cost, typed and saved with Ctrl+S from the open box
    auto* cost = Page<TAnchestorForm>("TShowPage_ConversionStandardCost", "frmConvertionCost");
    ASSERT_NE(cost, nullptr);
    ASSERT_TRUE(TypeIn(cost, "edtExpenseNo", QStringLiteral("UPAH")));
    ASSERT_TRUE(TypeIn(cost, "edtAccount", QStringLiteral("610109")));
    ASSERT_TRUE(TypeIn(cost, "edtStdCost", QStringLiteral("25000")));
    Activate(Control(cost, "edtDescription"));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Upah tukang kayu")).Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select EXPENSENO, EXPENSENAME, GLACCOUNT, DEFSTANDARDCOST from PRODEXPENSE")),
              QStringList{QStringLiteral("UPAH|Upah tukang kayu|610109|25000")});

    auto* person = Page<TAnchestorForm>("TShowPage_PersonInCharge", "frmInCharge");
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(TypeIn(person, "editChargeNo", QStringLiteral("PJ-1")));
    ASSERT_TRUE(TypeIn(person, "edtName", QStringLiteral("Slamet")));
    ASSERT_TRUE(TypeIn(person, "edtJobTitle", QStringLiteral("Mandor")));
    Ok(person);
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    auto* department = Page<TAnchestorForm>("TShowPage_ProdDepartment", "frmProdDepartment");
    ASSERT_NE(department, nullptr);
    ASSERT_TRUE(TypeIn(department, "edtName", QStringLiteral("Perkayuan")));
    Activate(Control(department, "memDescription"));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Bengkel kayu")).Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select INCHARGENO, INCHARGENAME from PERSONINCHARGE")), QStringList{QStringLiteral("PJ-1|Slamet")});
    EXPECT_EQ(Committed(QStringLiteral("select PRODDEPARTMENTNAME from PRODDEPARTMENT")), QStringList{QStringLiteral("Perkayuan")});

    // the part types: what the bills may hold
    const QString raw = TdmItem::InventoryGroupText(0), wip = TdmItem::InventoryGroupText(2), goods = TdmItem::InventoryGroupText(3);
    ASSERT_NO_FATAL_FAILURE(PartType(Wood, raw));
    ASSERT_NO_FATAL_FAILURE(PartType(Glue, raw));
    const QString frame = NewItem(QStringLiteral("Rangka Lemari"), QStringLiteral("PCS"), QStringLiteral("0"), wip);
    const QString wardrobe = NewItem(QStringLiteral("Lemari Jati"), QStringLiteral("PCS"), QStringLiteral("4500000"), goods);
    ASSERT_FALSE(frame.isEmpty() || wardrobe.isEmpty());
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, INVENTORYGROUP from ITEM where ITEMNO in ('%1', '%2', '%3', '%4') order by INVENTORYGROUP, ITEMNO")
                            .arg(Wood, Glue, frame, wardrobe)),
              (QStringList{Wood < Glue ? Wood + QStringLiteral("|0") : Glue + QStringLiteral("|0"),
                           Wood < Glue ? Glue + QStringLiteral("|0") : Wood + QStringLiteral("|0"), frame + QStringLiteral("|2"),
                           wardrobe + QStringLiteral("|3")}));

    // the standard costs from the first day of this month: the teak and the glue; the wages
    const QDate month(Today.year(), Today.month(), 1);
    ASSERT_NO_FATAL_FAILURE((StandardCosts<TfrmItemsStandardCost, TfrmItemProdSelection>(
        "TShowPage_ItemStandardCostAdj", "frmItemsStandardCost", month,
        {{Wood, QStringLiteral("52000")}, {Glue, QStringLiteral("21000")}})));
    ASSERT_NO_FATAL_FAILURE((StandardCosts<TfrmConversionsStandardCost, TfrmConversionCostSelection>(
        "TShowPage_ConversionStandardCostAdj", "frmConversionsStandardCost", month, {{QStringLiteral("UPAH"), QStringLiteral("27500")}})));
    EXPECT_EQ(Committed(QStringLiteral("select d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST h join ITEMSTANDARDCOSTDET d on d.ID = h.ID "
                                       "where h.EFFECTIVEDATE = '%1' order by d.STANDARDCOST").arg(month.toString(Qt::ISODate))),
              (QStringList{Glue + QStringLiteral("|21000"), Wood + QStringLiteral("|52000")}));
    EXPECT_EQ(Committed(QStringLiteral("select d.RATEPERHOUR from CONVERSIONSTANDARDCOST h join CONVERSIONSTANDARDCOSTDET d on d.ID = h.ID")),
              QStringList{QStringLiteral("27500")});

    // the two levels of the wardrobe's bill
    const int frameBill = NewBill(QStringLiteral("Rangka lemari jati"), frame, {{Wood, QStringLiteral("2")}, {Glue, QStringLiteral("1")}},
                                  QStringLiteral("3"));
    ASSERT_GT(frameBill, 0) << Said();
    const int wardrobeBill = NewBill(QStringLiteral("Lemari jati"), wardrobe, {{frame, QStringLiteral("1")}, {Glue, QStringLiteral("1")}},
                                     QStringLiteral("2"));
    ASSERT_GT(wardrobeBill, 0) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select b.ITEMNO, m.MATERIALNO, m.MATERIALQTY from PRODBOM b join PRODBOMMAT m on m.BOMID = b.BOMID "
                                       "where b.BOMISDEFAULT = 1 order by b.BOMID, m.SEQ")),
              (QStringList{frame + u'|' + Wood + QStringLiteral("|2"), frame + u'|' + Glue + QStringLiteral("|1"),
                           wardrobe + u'|' + frame + QStringLiteral("|1"), wardrobe + u'|' + Glue + QStringLiteral("|1")}));

    // The frame's bill relies on it as work in process: the up arrow on its part type (to the
    // subsidiary materials) is refused and the card keeps what it is.
    {
        auto* card = Show(std::unique_ptr<TfrmItem>(CreateForm<TfrmItem>(nullptr, Db.get(), frame, 1)));
        QPointer<TfrmItem> alive(card);
        ASSERT_EQ(card->cboInvGroup->currentText(), wip);
        Errors.clear();
        Activate(card->cboInvGroup);
        QTest::keyClick(card->cboInvGroup, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(Errors, QStringList{Format(ItemText::PART_TYPE_IN_USE.Text(), {TdmItem::InventoryGroupText(1)})});
        EXPECT_EQ(card->cboInvGroup->currentText(), wip);
        Errors.clear();
        // nothing was changed: it closes without a question
        card->close();
        EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << Said();
        EXPECT_EQ(Scalar(QStringLiteral("select INVENTORYGROUP from ITEM where ITEMNO = '%1'").arg(frame)), QStringLiteral("2"));
    }

    // Activities > Sales Order: two wardrobes for the customer.
    OpenPageByName("TShowPage_SalesOrder");
    auto* order = ShownPage<TfrmSalesOrder>("frmSalesOrder");
    ASSERT_TRUE(order) << Said();
    order->cboCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PT Griya")).Key(Qt::Key_Tab).Type(5000)) << Said();
    ASSERT_TRUE(TypeCellAt(order->DBGrid1, 0, TfrmSalesEntry::ColItem, wardrobe)) << Said();
    ASSERT_TRUE(TypeCellAt(order->DBGrid1, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"))) << Said();
    ASSERT_TRUE(TypeCellAt(order->DBGrid1, 0, TfrmSalesEntry::ColPrice, QStringLiteral("4500000"))) << Said();
    ASSERT_TRUE(Save(order->edtDescription));
    ASSERT_FALSE(order->Module().IsNewDocument()) << Said();
    const QString salesOrder = Scalar(QStringLiteral("select SONO from SO"));
    order->close();

    // Activities > Work Order: the foreman and the joinery; "Select SO", the order ticked, OK;
    // saved with Ctrl+S.
    OpenPageByName("TShowPage_WorkOrder");
    auto* wo = ShownPage<TfrmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo) << Said();
    ASSERT_TRUE(Typed(wo->edtDescription, QStringLiteral("Pesanan lemari")));
    ASSERT_NO_FATAL_FAILURE(Pick(wo->cboPersonInCharge, QStringLiteral("Slamet")));
    ASSERT_NO_FATAL_FAILURE(Pick(wo->cboProdDepartment, QStringLiteral("Perkayuan")));
    bool chosen = false;
    QStringList offered;
    WhenModal<TfrmChooseInvoice>([&](TfrmChooseInvoice* d) {
        for (int i = 0; i < d->RowCount(); ++i)
            offered << d->Cell(i, 0);
        d->listInvoice->setFocus();
        d->listInvoice->setCurrentItem(d->listInvoice->topLevelItem(0));
        chosen = ClerkKeyboard().Key(Qt::Key_Space).Then([d] { QTest::mouseClick(d->BitBtn1, Qt::LeftButton); }).Type(10000);
    });
    Dialogs.Restart();
    for (int i = 0; i < 4; ++i)
        Dialogs.Answer(mrYes);
    QTest::mouseClick(wo->btnSelectSO, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return chosen && !QApplication::activeModalWidget(); }, 30000)) << Said();
    EXPECT_EQ(offered.size(), 1) << offered.join(u'|').toStdString();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    // The wardrobes' job, and one of its own for the frames they are made of.
    ASSERT_GE(wo->grdJob->model()->rowCount(), 2) << Said();
    // Everything the window shows is in the program's language: its labels, its title and the
    // titles of its grids, the template's as well.
    {
        QStringList shown;
        for (QLabel* l : wo->findChildren<QLabel*>())
            if (l->isVisible())
                shown << QString(l->text()).remove(u'&');
        for (TNvDBGrid* grid : {wo->grdJob, wo->grdMaterial, wo->grdExpense})
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns()[i]->Visible())
                    shown << grid->Columns()[i]->Title().Caption();
        for (const char* english : {"Work Order", "WO No.", "Start Date", "Expected Date", "Person In Charge", "Prod Department",
                                    "Description", "Item No.", "Quantity", "Unit", "Total Cost", "SO No", "Finished", "Closed",
                                    "Item Description", "Qty Taken", "Standard Cost", "Cost No", "Hour"})
            EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << " in " << shown.join(u'|').toStdString();
    }
    ShotOfWindow(wo, "production-workorder");
    Activate(wo->edtWONo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    const QString woid = Scalar(QStringLiteral("select ID from WO"));
    ASSERT_FALSE(woid.isEmpty() || woid == QLatin1String("<null>")) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select d.ITEMNO, cast(d.QUANTITY as integer), d.JOBDESCRIPTION from WODET d order by d.ID")),
              (QStringList{wardrobe + QStringLiteral("|2|Lemari jati"), frame + QStringLiteral("|2|Rangka lemari jati")}))
        << salesOrder.toStdString();
    // the frames' job plans their teak and glue; the wardrobes' values a frame at what its bill
    // costs to build: 2 m3 x 52,000 + 1 kg x 21,000 + 3 hours x 27,500
    EXPECT_EQ(Committed(QStringLiteral("select m.ITEMNO, cast(m.QUANTITY as integer), m.COST from WODETMAT m join WODET d on d.ID = "
                                       "m.WODETID order by d.ID, m.SEQ")),
              (QStringList{frame + QStringLiteral("|2|207500"), Glue + QStringLiteral("|2|21000"), Wood + QStringLiteral("|4|52000"),
                           Glue + QStringLiteral("|2|21000")}));

    // Releases from the work order's "Release": the job picked in the window's list, each
    // material found by the item search that Ctrl+Insert opens, the job's plan proposed; a
    // quantity typed over it where the clerk takes less; Ctrl+S.
    struct Take {
        QString item, typed;
        Currency proposed;
    };
    const auto release = [&](const QString& job, const QList<Take>& takes) {
        QAction* menu = wo->findChild<QAction*>(QStringLiteral("mnuRelease"));
        ASSERT_NE(menu, nullptr);
        menu->trigger();
        auto* r = ShownPage<TfrmMaterialRelease>("frmMaterialRelease");
        ASSERT_TRUE(r) << Said();
        ASSERT_NO_FATAL_FAILURE(Pick(r->cboWODet, job));
        for (const Take& t : takes) {
            SCOPED_TRACE(t.item.toStdString());
            bool found = false;
            FindInItemSearch(t.item, &found);
            Activate(r->DBGrid1);
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type(30000)) << Said();
            ASSERT_TRUE(WaitFor([&] { return found && !QApplication::activeModalWidget(); }, 30000)) << Said();
            EXPECT_EQ(r->Module().tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), t.item) << Said();
            EXPECT_EQ(r->Module().tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), t.proposed) << Said();
            if (!t.typed.isEmpty()) {
                Activate(r->DBGrid1);
                r->DBGrid1->SetSelectedIndex(TfrmMaterialRelease::cQuantity);
                ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(t.typed).Key(Qt::Key_Return).Type())
                    << Said();
            }
        }
        ShotOfWindow(r, "production-release");
        Activate(r->DBGrid1);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        if (r->isVisible())
            r->close();
    };
    // The result from the work order's "Result": the job picked brings what it makes at 100 %;
    // Ctrl+S.
    const auto result = [&](const QString& job) {
        QAction* menu = wo->findChild<QAction*>(QStringLiteral("mnuResult"));
        ASSERT_NE(menu, nullptr);
        menu->trigger();
        auto* made = ShownPage<TfrmProdMatResult>("frmProdMatResult");
        ASSERT_TRUE(made) << Said();
        ASSERT_NO_FATAL_FAILURE(Pick(made->cboWODet, job));
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        TDataSet& lines = made->Module().tblProdResultDet;
        ASSERT_EQ(lines.RecordCount(), 1);
        EXPECT_EQ(lines.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), Currency(2));
        EXPECT_EQ(lines.FieldByName(QStringLiteral("PORTION"))->AsCurrency(), Currency(100));
        ShotOfWindow(made, "production-result");
        Activate(made->edtResultNo);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        if (made->isVisible())
            made->close();
    };
    // The frames first: their teak and glue, then the two frames made.
    ASSERT_NO_FATAL_FAILURE(release(QStringLiteral("Rangka lemari jati"), {{Wood, QString(), Currency(4)}, {Glue, QString(), Currency(2)}}));
    ASSERT_NO_FATAL_FAILURE(result(QStringLiteral("Rangka lemari jati")));
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(frame)), Currency(2));
    // Then the wardrobes: the frames and 1 kg of the glue typed over the 2 kg planned; the 1 kg
    // still planned the second time.
    ASSERT_NO_FATAL_FAILURE(
        release(QStringLiteral("Lemari jati"), {{frame, QString(), Currency(2)}, {Glue, QStringLiteral("1"), Currency(2)}}));
    ASSERT_NO_FATAL_FAILURE(release(QStringLiteral("Lemari jati"), {{Glue, QString(), Currency(1)}}));
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'MR' and ITEMNO = '%1'").arg(Glue)), Currency(-4));
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'MR' and ITEMNO = '%1'").arg(frame)), Currency(-2));
    // what left the stock is in work in process, less the frames made of it and back in stock
    // (a row that takes stock out keeps its whole value under FIFO, its unit cost at the running
    // average)
    const bool fifo = Scalar(QStringLiteral("select RESERVED3 from COMPANY")) == QLatin1String("FIFO");
    const Currency released =
        fifo ? Amount(QStringLiteral("select sum(COST) from ITEMHIST where TXTYPE = 'MR'"))
             : -Amount(QStringLiteral("select cast(sum(QUANTITY * COST) as numeric(18,4)) from ITEMHIST where TXTYPE = 'MR'"));
    const Currency frames = Amount(QStringLiteral("select cast(sum(QUANTITY * COST) as numeric(18,4)) from ITEMHIST where TXTYPE = 'RG'"));
    EXPECT_GT(frames, Currency()) << "the frames are worth their teak and glue";
    EXPECT_EQ(LedgerBalance(QStringLiteral("110503")), released - frames);
    ASSERT_NO_FATAL_FAILURE(result(QStringLiteral("Lemari jati")));
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, cast(QUANTITY as integer) from ITEMHIST where TXTYPE = 'RG' order by ITEMHISTID")),
              (QStringList{frame + QStringLiteral("|2"), wardrobe + QStringLiteral("|2")}));
    wo->close();

    // the month end
    ASSERT_NO_FATAL_FAILURE(MonthEnd(month));

    // Lists > Product & Material Status, Print: the preview's PDF holds the products and the
    // materials; the wardrobes made are on hand as the status says.
    OpenPageByName("TShowPage_ListProductMaterialStatus");
    auto* status = dynamic_cast<TfrmProdMatStat*>(ShownPage<TfrmList>("frmProdMatStat"));
    ASSERT_TRUE(status) << Said();
    ShotOfWindow(status, "production-status");
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(status->btnPrint, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return testsupport::NewReportPreview(before) != nullptr; }, 30000)) << Said();
    TfrmReportPriview* preview = testsupport::NewReportPreview(before);
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*preview, QStringLiteral("production-status"), files));
    for (const char* item : {"Lemari Jati", "Rangka Lemari", "Kayu Jati", "Lem Kayu"})
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(item))) << item << "\n" << files.PdfText.toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select cast(ONHAND as integer) from PRODUCTMATERIALSTATUS where ITEMNO = '%1'").arg(wardrobe)),
              QStringList{QStringLiteral("2")});
    ShotOfWindow(preview, "production-status-report");
    preview->close();
    status->close();

    ASSERT_NO_FATAL_FAILURE(LedgerAndTrialBalance());
    StockAndCosts({Wood, Glue, frame, wardrobe});
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(frame)), Currency());
    // the finished jobs leave nothing of their own in work in process
    EXPECT_EQ(LedgerBalance(QStringLiteral("110503")), Currency());
    EXPECT_EQ(Amount(QStringLiteral("select cast(sum(QUANTITY * COST) as numeric(18,4)) from ITEMHIST where TXTYPE = 'RG'")), released);
    // Job by job: what each job's result brought into stock is exactly what was released to it;
    // the frames go into the wardrobes at what their own job made them for.
    const QString releasedValue = fifo ? QStringLiteral("h.COST") : QStringLiteral("-(h.QUANTITY * h.COST)");
    const auto releasedTo = [&](const QString& job, const QString& item) {
        return Amount(QStringLiteral("select cast(sum(%1) as numeric(18,4)) from ITEMHIST h join MATRLSDET d on d.ITEMHISTID = "
                                     "h.ITEMHISTID join WODET w on w.ID = d.WODETID where w.JOBDESCRIPTION = '%2'%3")
                          .arg(releasedValue, job, item.isEmpty() ? QString() : QStringLiteral(" and d.ITEMNO = '%1'").arg(item)));
    };
    const auto madeBy = [&](const QString& job) {
        return Amount(QStringLiteral("select cast(sum(r.QUANTITY * r.COST) as numeric(18,4)) from PRODRESULTDET r join WODET w on w.ID = "
                                     "r.WODETID where w.JOBDESCRIPTION = '%1'")
                          .arg(job));
    };
    const Currency frameJob = madeBy(QStringLiteral("Rangka lemari jati"));
    EXPECT_EQ(frameJob, releasedTo(QStringLiteral("Rangka lemari jati"), QString()));
    EXPECT_EQ(frameJob, Currency(4 * 50000 + 2 * 20000)) << "the frames' teak and glue at what they cost in stock";
    EXPECT_EQ(releasedTo(QStringLiteral("Lemari jati"), frame), frameJob);
    EXPECT_EQ(madeBy(QStringLiteral("Lemari jati")), releasedTo(QStringLiteral("Lemari jati"), QString()));
    EXPECT_EQ(madeBy(QStringLiteral("Lemari jati")), frameJob + releasedTo(QStringLiteral("Lemari jati"), Glue));
}


// ---- a contractor project

// Lists > Projects: the labour cost of a bricklayer, its cost and price adjusted from the first
// of the month; a work price analysis of a square metre of brick wall (cement and the
// bricklayer's hours); Lists > Items: the service the project is billed with. Then the project:
// its owner, its bill item, its billing terms (half at the first term), its RAB of a header and
// a job taken from the analysis, the budget it generates.
TEST_F(ProductionPaths, ContractorProject)
{
    // the installation's project switch on, as the path starts
    testsupport::TProductFeaturesSetting features(false, false, true);
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    const QDate month(Today.year(), Today.month(), 1);
    const QString wages = Account(QStringLiteral("Beban Gaji"));
    ASSERT_FALSE(wages.isEmpty());

    // the labour cost: name, unit, price, cost, its expense account; Ctrl+S; not made the defaults
    auto* labour = Page<TfrmProjectCost>("TShowPage_ProjectCost", "frmProjectCost");
    ASSERT_NE(labour, nullptr);
    const QString labourNo = labour->editNo->text();
    Dialogs.Restart();
    Dialogs.Answer(mrNo);
    Activate(labour->editDescription);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("Tukang batu"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("OH"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("150000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("120000"))
                    .Key(Qt::Key_Tab)
                    .Text(wages)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(10000))
        << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ShotOfWindow(labour, "project-labour-cost");
    EXPECT_EQ(Committed(QStringLiteral("select PROJECTCOSTNO, DESCRIPTION, UNIT, DEFAULTPRICE, DEFAULTCOST, EXPENSEACCOUNT from PROJECTCOST")),
              QStringList{labourNo + QStringLiteral("|Tukang batu|OH|150000|120000|") + wages});
    if (labour->isVisible())
        labour->close();

    // its adjustment from the first of the month: "Pilih ...", the cost ticked; cost and price typed
    auto* adjustment = Page<TfrmProjectStdCost>("TShowPage_ProjectStdCost", "frmProjectStdCost");
    ASSERT_NE(adjustment, nullptr);
    ASSERT_TRUE(Typed(adjustment->edtEffectiveDate, DateText(month)));
    bool ticked = false;
    WhenModal<TfrmProjectcostSelection>([&](TfrmProjectcostSelection* d) { ticked = TickInSelection(d, {labourNo}); });
    QTest::mouseClick(adjustment->btnSelectItem, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return ticked && !QApplication::activeModalWidget(); }, 30000)) << Said();
    ASSERT_EQ(adjustment->DBGrid1->rowCount() >= 1, true) << Said();
    Activate(adjustment->DBGrid1);
    adjustment->DBGrid1->setCurrentCell(0, TfrmProjectStdCost::ColStandardCost);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("125000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("160000"))
                    .Key(Qt::Key_Return)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(10000))
        << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ShotOfWindow(adjustment, "project-labour-adjustment");
    EXPECT_EQ(Committed(QStringLiteral("select h.EFFECTIVEDATE, d.STANDARDCOST, d.PRICE1 from PROJECTSTANDARDCOST h join PROJECTSTANDARDCOSTDET d "
                                       "on d.ID = h.ID")),
              QStringList{month.toString(Qt::ISODate) + QStringLiteral("|125000|160000")});
    if (adjustment->isVisible())
        adjustment->close();

    // the analysis: estimator, description; 0.25 sack of cement and 0.5 hours of the bricklayer
    // per square metre, each typed by its number
    auto* analysis = Page<TfrmPriceAnalysis>("TShowPage_PriceAnalysis", "frmPriceAnalysis");
    ASSERT_NE(analysis, nullptr);
    const QString analysisNo = analysis->editAnalysisNo->text();
    Activate(analysis->edtEstimator);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Text(QStringLiteral("Pasangan bata")).Type(10000)) << Said();
    const auto cell = [&](int page, QTableWidget* grid, int row, int column) {
        analysis->PageControl1->setCurrentIndex(page);
        Activate(grid);
        grid->setCurrentCell(row, column);
    };
    cell(0, analysis->DBGrid1, 0, TfrmPriceAnalysis::ColNumber);
    ASSERT_TRUE(ClerkKeyboard().Text(Cement).Key(Qt::Key_Return).Type(10000)) << Said();
    cell(0, analysis->DBGrid1, 0, TfrmPriceAnalysis::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0.25")).Key(Qt::Key_Return).Type(10000)) << Said();
    cell(1, analysis->dbgCost, 0, TfrmPriceAnalysis::ColNumber);
    ASSERT_TRUE(ClerkKeyboard().Text(labourNo).Key(Qt::Key_Return).Type(10000)) << Said();
    cell(1, analysis->dbgCost, 0, TfrmPriceAnalysis::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0.5")).Key(Qt::Key_Return).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ShotOfWindow(analysis, "project-price-analysis");
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select ANALYSISNO, DESCRIPTION, ESTIMATOR from PROJECTPRICEANALYSIS")),
              QStringList{analysisNo + QStringLiteral("|Pasangan bata|Budi")});
    if (analysis->isVisible())
        analysis->close();
    // the service the project is billed with: Lists > Items, New, its type picked first
    QString service;
    {
        auto* card = Show(std::unique_ptr<TfrmItem>(CreateForm<TfrmItem>(nullptr, Db.get(), QString(), 1)));
        QPointer<TfrmItem> alive(card);
        ASSERT_EQ(card->rbNonInventory->text(), ItemText::TypeName(1));
        QTest::mouseClick(card->rbNonInventory, Qt::LeftButton, {}, QPoint(6, card->rbNonInventory->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(card->rbNonInventory->isChecked()) << Said();
        card->edtItemNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Text(QStringLiteral("Jasa Konstruksi")).Key(Qt::Key_Tab).Type()) << Said();
        card->edtUnit1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("LS")).Key(Qt::Key_Tab).Type()) << Said();
        card->edtDescription->setFocus();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        if (!alive.isNull())
            alive->close();
        service = Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Jasa Konstruksi' and ITEMTYPE = 1"));
        ASSERT_FALSE(service.isEmpty()) << Said();
    }

    // Lists > Projects > Project, New: the name, the owner, the bill item; the four accounts the
    // company lacks as its defaults picked from their lists; half billed at half the work done
    auto* project = Page<TfrmContractorProject>("TShowPage_ContractorProject", "frmContractorProject");
    ASSERT_NE(project, nullptr);
    const QString projectNo = project->edtProjectNo->text();
    Activate(project->edtProjectName);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Rumah Tinggal Jepara")).Key(Qt::Key_Tab).Type(10000)) << Said();
    project->PageControl1->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(Pick(project->cboOwner, Customer, Qt::MatchStartsWith));
    ASSERT_NO_FATAL_FAILURE(Pick(project->cboItemBill, service, Qt::MatchStartsWith));
    QStringList accounts;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GT(project->cboAccount[k]->count(), 0) << "account list " << k;
        if (project->cboAccount[k]->currentIndex() < 0 || project->cboAccount[k]->currentText().isEmpty())
            ASSERT_NO_FATAL_FAILURE(Pick(project->cboAccount[k], project->cboAccount[k]->itemText(project->cboAccount[k]->count() > 1 ? 1 : 0)));
        accounts << project->cboAccount[k]->currentText();
    }
    Activate(project->dbgTerms);
    project->dbgTerms->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(QStringLiteral("50")).Key(Qt::Key_Tab).Key(Qt::Key_F2).Text(QStringLiteral("50")).Key(Qt::Key_Return).Type(10000))
        << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ShotOfWindow(project, "project-general");

    // the RAB: a header, then the job; the analysis taken into it by "Get from Formula" (the
    // search, Enter); its volume, 40 square metres
    const auto rabCell = [&](QTableWidget* grid, int row, int column) {
        project->PageControl1->setCurrentIndex(1);
        if (grid != project->dbgJob)
            project->pgDetail->setCurrentWidget(grid);
        Activate(grid);
        grid->setCurrentCell(row, column);
    };
    rabCell(project->dbgJob, 0, TfrmContractorProject::JcDescription);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(QStringLiteral("Pekerjaan Dinding")).Key(Qt::Key_Return).Type(10000)) << Said();
    rabCell(project->dbgJob, 1, TfrmContractorProject::JcDescription);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(QStringLiteral("Dinding bata")).Key(Qt::Key_Return).Type(10000)) << Said();
    ASSERT_EQ(project->Module().Rab().Lines().size(), 2u) << Said();
    rabCell(project->dbgJob, 1, TfrmContractorProject::JcQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(QStringLiteral("40")).Key(Qt::Key_Return).Type(10000))
        << Said();
    rabCell(project->dbgJob, 1, TfrmContractorProject::JcDescription);
    bool taken = false;
    WhenModal<TfrmSearchJob>([&](TfrmSearchJob*) {
        taken = ClerkKeyboard().Then([] { QTest::qWait(300); }).Key(Qt::Key_Return).Type(20000);
    });
    QTest::mouseClick(project->btnGetFormula, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return taken && !QApplication::activeModalWidget(); }, 30000)) << Said();
    // (the labour cost's save asked whether its accounts become the labour costs' defaults: no)
    Errors.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("Apakah Anda ingin memakai akun-akun ini sebagai Akun Standar")); });
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    const TRabLine& job = project->Module().Rab().Line(1);
    EXPECT_EQ(job.Costs.size(), 1u);
    EXPECT_EQ(job.Materials.size(), 1u);
    ShotOfWindow(project, "project-rab");
    // the budget page generates the budget from the RAB
    project->PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    ShotOfWindow(project, "project-budget");
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    Dialogs.Restart();
    Dialogs.Answer(mrNo);
    Activate(project->edtProjectName);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said() << Dialogs.Messages().join(u'|').toStdString();
    const int projectID = Scalar(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = '%1'").arg(projectNo)).toInt();
    ASSERT_GT(projectID, 0) << Said() << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select j.LINETYPE, j.DESCRIPTION, cast(j.QUANTITY as integer) from PROJECTJOB j where j.PROJECTID = %1 "
                                       "and j.LINETYPE = 1 order by j.LINENO").arg(projectID)),
              QStringList{QStringLiteral("1|Dinding bata|40")});
    // the job holds the analysis' cement and bricklayer's hours for its 40 square metres:
    // 0.25 x 40 = 10 sacks, 0.5 x 40 = 20 hours at the adjusted price 160,000
    EXPECT_EQ(Committed(QStringLiteral("select i.ITEMNO, cast(i.QUANTITY as integer) from PROJECTJOBITEM i join PROJECTJOB j on j.ID = i.ID "
                                       "where j.PROJECTID = %1").arg(projectID)),
              QStringList{Cement + QStringLiteral("|10")});
    EXPECT_EQ(Committed(QStringLiteral("select cast(c.QUANTITY as integer), cast(c.STANDARDPRICE as integer) from PROJECTJOBCOST c join PROJECTJOB j "
                                       "on j.ID = c.ID where j.PROJECTID = %1").arg(projectID)),
              QStringList{QStringLiteral("20|160000")});
    // the RAB is the whole job priced: its details summed by plain SQL
    EXPECT_EQ(Amount(QStringLiteral("select RABAMOUNT from PROJECT where PROJECTID = %1").arg(projectID)),
              Amount(QStringLiteral("select (select coalesce(sum(i.QUANTITY * i.STANDARDPRICE), 0) from PROJECTJOBITEM i join PROJECTJOB j on j.ID = i.ID "
                                    "where j.PROJECTID = %1) + (select coalesce(sum(c.QUANTITY * c.STANDARDPRICE), 0) from PROJECTJOBCOST c "
                                    "join PROJECTJOB j on j.ID = c.ID where j.PROJECTID = %1) from RDB$DATABASE").arg(projectID)));
    EXPECT_GE(Amount(QStringLiteral("select RABAMOUNT from PROJECT where PROJECTID = %1").arg(projectID)), Currency(3200000));
    // the budget generated holds the whole job's cement and the bricklayer's hours
    EXPECT_EQ(Committed(QStringLiteral("select c.PROJECTCOSTNO, cast(b.QUANTITY as integer) from PROJECTBUDGETCOST b join PROJECTCOST c "
                                       "on c.ID = b.COSTID where b.ID = %1").arg(projectID)),
              QStringList{labourNo + QStringLiteral("|20")});
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, cast(QUANTITY * UNITRATIO as integer) from PROJECTBUDGETITEM where ID = %1").arg(projectID)),
              QStringList{Cement + QStringLiteral("|10")});
    EXPECT_EQ(Committed(QStringLiteral("select SEQ, JOBPERCENTAGE, BILLPERCENTAGE from PROJECTPAYMENT where ID = %1").arg(projectID)),
              QStringList{QStringLiteral("1|50|50")});

    // Setup > Preferences: projects kept on the documents ("Cost & Profit Center", "Multi
    // Project" on "Feature"), so that the purchase windows take lines from a project; OK.
    {
        OpenPageByName("TShowPage_Preferences");
        QPointer<TfrmPreference> w = ShownPage<TfrmPreference>("frmPreference");
        ASSERT_FALSE(w.isNull()) << Said();
        QListWidgetItem* item = w->PageItem(QStringLiteral("Feature"));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, w->lstSelection->visualItemRect(item).center());
        QApplication::processEvents();
        for (const char* name : {"chkCostCenter", "chkMultiProject"}) {
            auto* box = w->findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << name;
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            ASSERT_TRUE(box->isChecked()) << name;
        }
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        ASSERT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << Said();
        ASSERT_TRUE(WaitFor([] { return GetPreferenceData()->MultiProject; }, 10000));
    }

    // Activities > Purchase Order: the vendor, "From Project(Budget)", the project picked in the
    // selection, Select All, OK: the budget's ten sacks of cement; the price typed; Ctrl+S. The
    // goods received from the order.
    {
        Dialogs.Restart();
        auto* po = Show(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), 1, -1));
        struct Opened {
            QString Page, IDText;
            TParamData Params;
        };
        std::vector<Opened> pages;
        po->OpenPage = [&](const QString& page, const QString& id, const TParamData& params) { pages.push_back({page, id, params}); };
        ASSERT_TRUE(po->FromProjectButton.Button->isVisible());
        po->cbVendor->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(Vendor).Key(Qt::Key_Tab).Type(5000)) << Said();
        ASSERT_GT(po->Module().Header().VendorID, 0) << Said();
        const QString savedNo = Scalar(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = %1").arg(projectID)).trimmed();
        TfrmDataSelectionProjectFiltered* shown = nullptr;
        QStringList offered;
        QMetaObject::invokeMethod(qApp, [po] { po->FromProjectButton.Choices.at(FromProjectBudget)->trigger(); }, Qt::QueuedConnection);
        ASSERT_TRUE(ClerkKeyboard()
                        .Then([&] {
                            shown = qobject_cast<TfrmDataSelectionProjectFiltered*>(QApplication::activeModalWidget());
                            if (!shown)
                                return;
                            // the project picked with the arrow keys
                            QComboBox* box = shown->cboFilterValue;
                            box->setFocus();
                            for (int i = 0; i <= box->count() && !box->currentText().contains(savedNo); ++i)
                                QTest::keyClick(box, Qt::Key_Down);
                            QApplication::processEvents();
                            for (int r = 0; r < shown->RowCount(); ++r)
                                offered << shown->DBGrid1->item(r, 1)->text() + QLatin1Char('=') + shown->DBGrid1->item(r, 3)->text();
                            ShotOfWindow(shown, "project-po-budget-selection");
                            shown->btnSelectAll->setFocus();
                        })
                        .Key(Qt::Key_Space)
                        .Then([&] {
                            if (shown)
                                shown->btnOK->setFocus();
                        })
                        .Key(Qt::Key_Space)
                        .Type(10000))
            << Said();
        ASSERT_NE(shown, nullptr) << Said();
        EXPECT_EQ(offered, QStringList{Cement + QStringLiteral("=10")});
        ASSERT_EQ(po->Module().LineCount(), 1) << Said();
        EXPECT_EQ(po->Module().Line(0).ItemNo, Cement);
        EXPECT_EQ(po->Module().Line(0).Quantity, Currency(10));
        EXPECT_EQ(po->Module().Line(0).ProjectID, projectID);
        ASSERT_TRUE(TypeCellAt(po->DBGrid1, 0, TfrmPurchaseOrder::ColPrice, QStringLiteral("60000"))) << Said();
        ShotOfWindow(po, "project-purchase-order");
        ASSERT_TRUE(Save(po->DBGrid1)) << Said();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        ASSERT_FALSE(po->Module().IsNewOrder()) << Said();
        EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, cast(QUANTITY as integer), PROJECTID from PODET where POID = %1").arg(po->Module().Header().POID)),
                  QStringList{Cement + QStringLiteral("|10|") + QString::number(projectID)});
        const Currency before = Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(Cement));
        po->MakeInvoiceButton.Choices.at(TfrmPurchaseOrder::MakeReceiveItem)->trigger();
        ASSERT_EQ(pages.size(), 1u) << Said();
        auto* receipt = Show(std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), 1, -1, pages[0].Page == QLatin1String("TShowPage_ReceiptItem"),
                                                             pages[0].Params.Int1, pages[0].Params.Int2, pages[0].Params.Text1, pages[0].Params.Int5));
        ASSERT_EQ(receipt->Module().LineCount(), 1) << Said();
        receipt->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SJ-PRJ-01")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000)) << Said();
        ASSERT_TRUE(Shown().isEmpty()) << Said();
        ASSERT_FALSE(receipt->Module().IsNewDocument()) << Said();
        ShotOfWindow(receipt, "project-receipt");
        EXPECT_EQ(Amount(QStringLiteral("select sum(QTYRECV) from PODET where POID = %1").arg(po->Module().Header().POID)), Currency(10));
        EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(Cement)), before + Currency(10));
        receipt->close();
        po->close();
    }

    // Material in use, from the project's control menu: the warehouse picked, ten sacks of the
    // cement typed by its number, Ctrl+S; the budget holds them, so nothing is asked.
    const QString pdp = Scalar(QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = %1").arg(projectID)).trimmed();
    ASSERT_FALSE(pdp.isEmpty());
    Dialogs.Restart();
    project->popControl->actions().at(0)->trigger();
    auto* used = ShownPage<TfrmMatInUsed>("frmMatInUsed");
    ASSERT_TRUE(used) << Said();
    EXPECT_EQ(used->edtProjectNo->text(), projectNo);
    ASSERT_GT(used->lcWarehouse->count(), 0);
    // a new document starts from the company's first warehouse (warehouse 0), as the module gives it
    EXPECT_EQ(used->Module().WarehouseID, 0);
    EXPECT_EQ(used->lcWarehouse->currentData().toInt(), 0) << used->lcWarehouse->currentText().toStdString();
    ASSERT_NO_FATAL_FAILURE(Pick(used->lcWarehouse, used->lcWarehouse->itemText(0)));
    // (the company's first warehouse is warehouse 0)
    const int warehouse = Scalar(QStringLiteral("select WAREHOUSEID from WAREHS where NAME = '%1'").arg(used->lcWarehouse->itemText(0))).toInt();
    EXPECT_EQ(used->Module().WarehouseID, warehouse);
    Activate(used->gdMaterial);
    used->gdMaterial->setCurrentCell(0, TfrmMatInUsed::ColItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(Cement).Key(Qt::Key_Return).Type(10000)) << Said();
    // each line names the warehouse it takes from: the one of the header typed
    Activate(used->gdMaterial);
    used->gdMaterial->setCurrentCell(0, TfrmMatInUsed::ColWarehouse);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(used->lcWarehouse->currentText()).Key(Qt::Key_Return).Type(10000)) << Said();
    Activate(used->gdMaterial);
    used->gdMaterial->setCurrentCell(0, TfrmMatInUsed::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("10")).Key(Qt::Key_Return).Type(10000))
        << Said();
    ShotOfWindow(used, "project-material-in-use");
    ASSERT_EQ(used->Module().Lines.size(), 1u);
    EXPECT_EQ(used->Module().Lines[0].WarehouseID, warehouse) << Said();
    Activate(used->gdMaterial);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000)) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Said();
    EXPECT_EQ(Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'IU' and ITEMNO = '%1'").arg(Cement)), Currency(-10));
    // ten sacks at 60,000 into the project's work in process
    EXPECT_EQ(LedgerBalance(pdp, QStringLiteral(" and PROJECTID = %1").arg(projectID)), Currency(600000));
    if (used->isVisible())
        used->close();

    // The survey, from the same menu: 24 of the 40 square metres done, typed into the job's
    // progress, Ctrl+S.
    Dialogs.Restart();
    project->popControl->actions().at(2)->trigger();
    auto* survey = ShownPage<TfrmProjectSurvey>("frmProjectSurvey");
    ASSERT_TRUE(survey) << Said();
    EXPECT_EQ(survey->edtProjectNo->text(), projectNo);
    int jobRow = -1;
    for (int r = 0; r < survey->DBGrid1->rowCount(); ++r)
        if (survey->DBGrid1->item(r, TfrmProjectSurvey::ColDescription) &&
            survey->DBGrid1->item(r, TfrmProjectSurvey::ColDescription)->text() == QLatin1String("Dinding bata"))
            jobRow = r;
    ASSERT_GE(jobRow, 0) << Said();
    Activate(survey->DBGrid1);
    survey->DBGrid1->setCurrentCell(jobRow, TfrmProjectSurvey::ColProgress);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("24")).Key(Qt::Key_S, Qt::ControlModifier).Type(10000))
        << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said() << Dialogs.Messages().join(u'|').toStdString();
    ShotOfWindow(survey, "project-survey");
    EXPECT_EQ(Committed(QStringLiteral("select cast(d.PROGRESS as integer) from PROJECTSURVEYDET d join PROJECTSURVEY s on s.ID = d.ID "
                                       "where s.PROJECTID = %1 and d.PROGRESS <> 0").arg(projectID)),
              QStringList{QStringLiteral("24")});
    if (survey->isVisible())
        survey->close();

    // The project bill of the first term, from the same menu: the sales invoice starts for the
    // owner on the project; the term picked brings the bill item at half the contract; saved.
    Dialogs.Restart();
    project->popControl->actions().at(3)->trigger();
    auto* bill = ShownPage<TfrmARInvoice>("frmARInvoice");
    ASSERT_TRUE(bill) << Said();
    EXPECT_EQ(bill->Module().Header().ProjectID, projectID);
    ASSERT_TRUE(bill->cboProjectTermin && bill->cboProjectTermin->isVisible()) << Said();
    ASSERT_GT(bill->cboProjectTermin->count(), 0);
    // the term is known by its line, the job's progress and its share of the bill
    ASSERT_NO_FATAL_FAILURE(Pick(bill->cboProjectTermin, QStringLiteral("1: Kemajuan  50%, Tagihan  50%")));
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ASSERT_EQ(bill->Module().LineCount(), 1) << Said();
    ShotOfWindow(bill, "project-bill");
    ASSERT_TRUE(Save(bill->edtDescription));
    ASSERT_FALSE(bill->Module().IsNewDocument()) << Dialogs.Messages().join(u'|').toStdString() << Shown().toStdString();
    const int billID = bill->Module().Header().ARInvoiceID;
    const Currency contract = Amount(QStringLiteral("select PROJECTAMOUNT from PROJECT where PROJECTID = %1").arg(projectID));
    EXPECT_GT(contract, Currency());
    EXPECT_EQ(Committed(QStringLiteral("select PROJECTID, PROJECTPMTSEQ from ARINV where ARINVOICEID = %1").arg(billID)),
              QStringList{QString::number(projectID) + QStringLiteral("|1")});
    // half the contract on the bill item
    EXPECT_EQ(Amount(QStringLiteral("select sum(BRUTOUNITPRICE) from ARINVDET where ARINVOICEID = %1 and ITEMNO = '%2'").arg(billID).arg(service)),
              contract / Currency(2));
    if (bill->isVisible())
        bill->close();

    // The expense payment, from the same menu, a dialog of its own: paid from the cash, the
    // bricklayer's wages of 1,250,000 on the labour cost's expense account; OK.
    Dialogs.Restart();
    const Currency billed = LedgerBalance(pdp, QStringLiteral(" and PROJECTID = %1").arg(projectID));
    bool paid = false;
    WhenModal<TfrmProjectExpensePayment>([&](TfrmProjectExpensePayment* payment) {
        EXPECT_EQ(payment->cboProject->currentData().toInt(), projectID) << payment->cboProject->currentText().toStdString();
        Pick(payment->cboPaid, Account(QStringLiteral("Kas")), Qt::MatchStartsWith);
        Activate(payment->grdExpense);
        payment->grdExpense->setCurrentCell(0, TfrmProjectExpensePayment::ColAccount);
        // The account's first digit opens the account search; the clerk types the rest there
        // and takes it with Enter, which leaves the line on its amount.
        bool searched = false;
        TakeFromAccountSearch(payment, wages.mid(1), wages, &searched);
        EXPECT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(wages.left(1))
                        .Text(QStringLiteral("1250000"))
                        .Key(Qt::Key_Return)
                        .Type(10000))
            << Said();
        EXPECT_TRUE(searched) << Said();
        EXPECT_TRUE(Shown().isEmpty()) << Said();
        ShotOfWindow(payment, "project-expense-payment");
        QPointer<TfrmProjectExpensePayment> paying(payment);
        QTest::mouseClick(payment->btnOK, Qt::LeftButton);
        paid = WaitFor([&] { return paying.isNull() || !paying->isVisible(); });
    });
    project->popControl->actions().at(1)->trigger();
    ASSERT_TRUE(paid) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(LedgerBalance(Account(QStringLiteral("Kas")), QStringLiteral(" and PROJECTID = %1").arg(projectID)), Currency(-1250000));
    // the wages go into the project's work in process beside the cement and the bill
    EXPECT_EQ(LedgerBalance(pdp, QStringLiteral(" and PROJECTID = %1").arg(projectID)), billed + Currency(1250000));

    // The control, from the same menu: the project's budget against what it used.
    Dialogs.Restart();
    project->popControl->actions().at(4)->trigger();
    auto* control = ShownPage<TfrmProjectsControl>("frmProjectsControl");
    ASSERT_TRUE(control) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    ShotOfWindow(control, "project-control");
    {
        bool cement = false;
        for (QTableWidget* grid : {control->DBGrid, control->DBGrid2})
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c) && grid->item(r, c)->text() == QLatin1String("Semen"))
                        cement = true;
        EXPECT_TRUE(cement) << "the control lists the cement";
    }
    if (control->isVisible())
        control->close();

    // The ending, from the same menu: it warns of what is still in process on the project.
    Dialogs.Restart();
    project->popControl->actions().at(5)->trigger();
    auto* ending = ShownPage<TfrmProjectEnding>("frmProjectEnding");
    ASSERT_TRUE(ending) << Said();
    ShotOfWindow(ending, "project-ending");
    // (the ending counts what was billed less what was spent: the in-process account's balance
    // with its sign turned)
    const Currency inProcess = LedgerBalance(pdp, QStringLiteral(" and PROJECTID = %1").arg(projectID));
    EXPECT_NE(inProcess, Currency());
    EXPECT_EQ(ending->Module().Warnings.PDPAmount, -inProcess);
    EXPECT_TRUE(ending->Memo1->toPlainText().contains(TfrmActivity::ShownAmount(-inProcess))) << ending->Memo1->toPlainText().toStdString();
    // OK ends the project: its one term is billed, so nothing is asked
    QPointer<TfrmProjectEnding> ended(ending);
    QTest::mouseClick(ending->btnOK, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return ended.isNull() || !ended->isVisible(); })) << Said();
    ASSERT_TRUE(Shown().isEmpty()) << Said();
    EXPECT_EQ(Scalar(QStringLiteral("select FINISHED from PROJECT where PROJECTID = %1").arg(projectID)), QStringLiteral("1")) << Said();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTENDING where PROJECTID = %1").arg(projectID)), QStringLiteral("1"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Said();
    if (project->isVisible())
        project->close();

    ASSERT_NO_FATAL_FAILURE(LedgerAndTrialBalance());
    StockAndCosts({Cement});
}

} // namespace
