// What the inventory adjustment window adds to keying lines: the grid laid out for the kind of
// adjustment and by its template, the kind switch, serial numbers entered from the grid, the
// item's custom values on a line, memorized adjustments stored and copied, a new account made
// from the account list, the journal, previous and next, and printing. Each is done in the shown
// window as the clerk does it, and read back from the database.

#include "inventory/adjust/AdjustWindowFixture.h"

#include "core/ProjectResourceString.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNDM.h"
#include "inventory/InsertSNForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "ui/ShowPage.h"
#include "support/OpenForms.h"
#include "support/Screenshot.h"
#include "templates/TemplatesDM.h"
#include "ui/NvActivitiesForm.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;
using C = TAdjustColumn;

namespace {

// Which of the given columns the grid shows.
std::vector<C> Shown(TfrmAdjust& f, std::initializer_list<C> among)
{
    std::vector<C> shown;
    for (C c : among)
        if (!f.DBGrid1->isColumnHidden(TfrmAdjust::col(c)))
            shown.push_back(c);
    return shown;
}

const std::initializer_list<C> Leading{C::ItemNo,       C::ItemUnit, C::CurrentQtyRatio, C::NewQty,         C::QtyDifferentRatio,
                                       C::CurrentValue, C::NewValue, C::ValueDifference};

template <class T>
T* Visible();

// The clerk clicks into the number box of the serial-number entry that stands open.
void ClickIntoTheNumberBox();

template <class T>
T* Visible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

void ClickIntoTheNumberBox()
{
    if (auto* sn = Visible<TfrmInsertSN>())
        QTest::mouseClick(sn->edtSN, Qt::LeftButton);
}

} // namespace

class AdjustWindowFeatureTest : public AdjustWindowTest {
protected:
    void SetUp() override
    {
        AdjustWindowTest::SetUp();
        for (const char* s : {
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, Reserved1, CostMethod) values "
                 "('F', 0, 'PCS', '1301', 'Mur', 'Hitam', 'FIFO')",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN) values "
                 "('S', 0, 'UNT', '1301', 'Bor listrik', 1, 1)",
                 "update Item set Reserved1 = 'Merah' where ItemNo = 'A'",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
                 "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'F', 10, 0, 0, 2026, 1, 'P', "
                 "'2026-01-02', 'Opening', 5000, 500, 0, 0, 2)",
                 "update USERS set ENTERSERIALNUMBER = 1, CREATESERIALNUMBER = 1, INVADJUSTMENTV = 1 where USERID = 1"})
            ExecCommit(QString::fromLatin1(s));
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        ActivityFormServices().PreviewReportPage = {};
        SetInventoryPrintHook({});
        AdjustWindowTest::TearDown();
    }
    // An inventory adjustment template, the default of its type, whose screen rows name the
    // title, the number, the nine leading columns (sequences 0 to 8) and the serial numbers (23).
    void AddTemplate()
    {
        ExecCommit(QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values (70, 13, "
                                  "'Penyesuaian', 1)"));
        const auto row = [&](int section, int seq, const QString& caption, int order) {
            ExecCommit(QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, DefaultCaption, Screen, OrderNumber) "
                                      "values (70, %1, %2, '%3', 1, %4)")
                           .arg(section)
                           .arg(seq)
                           .arg(caption)
                           .arg(order));
        };
        row(0, 0, QStringLiteral("PENYESUAIAN"), 0);
        row(0, 1, QStringLiteral("Nomor"), 0);
        for (int seq = 0; seq <= 8; ++seq)
            row(2, seq, seq == 0 ? QStringLiteral("Kode Barang") : QString(), seq);
        row(2, 23, QString(), 23);
    }
    // A saved quantity adjustment of the item by the difference, made through the module; its id.
    int SavedAdjustment(Currency difference, const QString& item = QStringLiteral("A"))
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(-1);
        m.SetAdjAccount(QStringLiteral("5101"));
        const int i = m.AppendLine();
        m.SetLineItemNo(i, item);
        m.SetLineQtyDifference(i, difference);
        m.PostLine(i);
        m.SaveAndCommit();
        return m.Header().ItemAdjID;
    }
    // From the first item cell: the item, Tab to the new quantity, the quantity.
    static bool TypeItemAndNewQty(const QString& item, const QString& quantity)
    {
        ClerkKeyboard keys;
        return Tabs(keys.Text(item), 4).Text(quantity).Type(5000);
    }
};

// The grid shows what the kind of adjustment asks for: a new adjustment the current and the new
// quantity (and value for a value adjustment), a stored one the differences, the unit only where
// the company keeps several; a template hiding the new quantity shows the difference instead.
TEST_F(AdjustWindowFeatureTest, TheGridShowsTheColumnsOfTheKindOfAdjustment)
{
    AddTemplate();
    Reopen(-1, [](TPreferenceData& p) { p.MultiUnit = false; });
    ASSERT_EQ(Form->Module().Header().TemplateID, 70);
    EXPECT_EQ(Form->lbTitle->text(), QStringLiteral("PENYESUAIAN"));
    EXPECT_EQ(Form->stAdjNo->text(), QStringLiteral("Nomor"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmAdjust::col(C::ItemNo))->text(), QStringLiteral("Kode Barang"));
    EXPECT_EQ(Shown(*Form, Leading), (std::vector<C>{C::ItemNo, C::CurrentQtyRatio, C::NewQty}));
    Form->resize(1024, 768);
    ShotOfWindow(Form.get(), "adjust-new-quantity");
    // Ticked on the new header it becomes a value adjustment with its value columns.
    Form->ChkBoxAdjCheck->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(Form->Module().Header().AdjCheck, 1);
    EXPECT_EQ(Shown(*Form, Leading), (std::vector<C>{C::ItemNo, C::CurrentQtyRatio, C::NewQty, C::CurrentValue, C::NewValue}));
    // Cleared again, the clerk is told the new value follows the current cost.
    Dialogs.Answer(mrOk);
    Form->ChkBoxAdjCheck->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Nilai baru barang akan dihitung berdasarkan biaya saat ini"));
    EXPECT_EQ(Form->Module().Header().AdjCheck, 0);

    // Typing into the current quantity does nothing; Enter moves on to the new quantity, and from
    // there to the item of the next line.
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("5")).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), TfrmAdjust::col(C::CurrentQtyRatio));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAdjust::col(C::CurrentQtyRatio))->text(), QStringLiteral("80"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Text(QStringLiteral("78")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), TfrmAdjust::col(C::ItemNo));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select CurrentQty, NewQty, QtyDifference from ItAdjDet")), QStringList{QStringLiteral("80|78|-2")});
    const int stored = Form->Module().Header().ItemAdjID;

    // The stored adjustment shows only the differences, with the unit where several are kept.
    Reopen(stored, [](TPreferenceData& p) { p.MultiUnit = true; });
    EXPECT_EQ(Shown(*Form, Leading), (std::vector<C>{C::ItemNo, C::ItemUnit, C::QtyDifferentRatio}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAdjust::col(C::QtyDifferentRatio))->text(), QStringLiteral("(2)"));
    Form->resize(1600, 1000);
    ShotOfWindow(Form.get(), "adjust-stored-quantity");

    // A template that hides the new quantity shows the difference on a new adjustment.
    ExecCommit(QStringLiteral("update TemplDet set Screen = 0 where TemplateID = 70 and Section = 2 and Seq = 4"));
    Reopen(-1, [](TPreferenceData& p) { p.MultiUnit = false; });
    EXPECT_EQ(Shown(*Form, Leading), (std::vector<C>{C::ItemNo, C::CurrentQtyRatio, C::QtyDifferentRatio}));
}

// An adjustment holding a FIFO-costed item cannot become a value adjustment.
TEST_F(AdjustWindowFeatureTest, AFifoItemKeepsTheAdjustmentAQuantityAdjustment)
{
    EXPECT_TRUE(Form->ChkBoxAdjCheck->isEnabled());
    const int plain = SavedAdjustment(Currency(-1));
    const int fifo = SavedAdjustment(Currency(-1), QStringLiteral("F"));
    Reopen(plain);
    EXPECT_TRUE(Form->ChkBoxAdjCheck->isEnabled());
    Reopen(fifo);
    EXPECT_FALSE(Form->ChkBoxAdjCheck->isEnabled());
}

// A serial-numbered item: Ctrl+O on the line opens the entry of its numbers; the clerk keys two,
// and the adjustment is saved with them. A line taking stock away opens the entry as outgoing for
// the positive quantity; a line whose numbers another adjustment took out cannot turn from plus
// to minus.
TEST_F(AdjustWindowFeatureTest, TheSerialNumbersOfALineAreEnteredFromTheGrid)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(TypeItemAndNewQty(QStringLiteral("S"), QStringLiteral("2")));
    QString shown;
    QStringList errors;
    RecordShownErrors(errors);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_O, Qt::ControlModifier)
                    .Then(ClickIntoTheNumberBox)
                    .Text(QStringLiteral("SN-1"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("SN-2"))
                    .Key(Qt::Key_Return)
                    .Then([&] {
                        if (auto* sn = Visible<TfrmInsertSN>()) {
                            shown = sn->windowTitle();
                            sn->btnOK->click();
                        }
                    })
                    .Type(15000));
    EXPECT_EQ(shown, QStringLiteral("Sisipkan Barang \"S\" Nomor Seri")) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().LineSerialNumberQuantity(0), Currency(2)) << Form->Module().Line(0).ItemHistID;
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(15000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select s.SerialNumber, h.SNSign, h.Quantity from SNHistory h join SerialNumbers s on s.SNID = "
                                  "h.SNID join ItAdjDet d on d.ItemHistID = h.ItemHistID order by 1")),
              (QStringList{QStringLiteral("SN-1|1|1"), QStringLiteral("SN-2|1|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'S'")), QStringList{QStringLiteral("2")});
    const int first = Form->Module().Header().ItemAdjID;

    // Taking one out: the entry opens as outgoing for one number, without the duplicate warning.
    TdmAdjustItem out(nullptr, 1, nullptr, Db.get());
    out.ConnectDatabase();
    out.OpenAdjustment(-1);
    out.SetAdjAccount(QStringLiteral("5101"));
    const int i = out.AppendLine();
    out.SetLineItemNo(i, QStringLiteral("S"));
    out.SetLineQtyDifference(i, Currency(-1));
    const TInsertSNForm_Data data = out.LineSerialNumberData(i);
    EXPECT_EQ(data.SNDirection, -1);
    EXPECT_EQ(data.BaseQuantity, Currency(1));
    EXPECT_FALSE(data.WarnDuplicateSN);
    TdmInsertSN numbers(nullptr, Db.get(), 1);
    numbers.AttachDetail(data);
    numbers.AddSerialNumber(QString(), QStringLiteral("SN-1"), Currency(1), TDateTime(), false, false, false);
    out.SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select sum(h.Quantity * h.SNSign) from SNHistory h join SerialNumbers s on s.SNID = h.SNID "
                                  "where s.SerialNumber = 'SN-1'")),
              QStringList{QStringLiteral("0")});

    // The first adjustment's numbers are in use now: its line cannot turn into a minus line (in a
    // company that lets stock go below zero, so that the stock itself would not stop it).
    Reopen(first, [](TPreferenceData& p) { p.WarehouseQtyCanBeNegative = true; });
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAdjust::col(C::QtyDifferentRatio));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_GE(errors.size(), 1);
    EXPECT_EQ(errors[0], Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {QStringLiteral("(Plus/Minus) Kuantitas")}));
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select QtyDifference from ItAdjDet where ItemAdjID = %1").arg(first)), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSign = 1")), QStringList{QStringLiteral("2")});
}

// A forced serial-numbered line saved without its numbers: the clerk is told, the entry opens; he
// cancels it and nothing is saved; the next time he keys the number and the adjustment is saved.
TEST_F(AdjustWindowFeatureTest, SavingALineWithoutItsForcedNumbersAsksForThem)
{
    QStringList entered;
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        entered << f.windowTitle();
        if (entered.size() == 1) {
            f.btnCancel->click();
        } else {
            EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-7")).Key(Qt::Key_Return).Type(5000));
            f.btnOK->click();
        }
        return f.ModalResult();
    });
    struct Unhook {
        ~Unhook() { SetSerialNumberEntryHook({}); }
    } unhook;
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(TypeItemAndNewQty(QStringLiteral("S"), QStringLiteral("1")));
    // Told twice: the number is missing, and it still is after the entry was cancelled.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_EQ(entered.size(), 1);
    ASSERT_EQ(Dialogs.Messages().size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Barang S harus memiliki Nomor Seri\rHarap Pilih 1 Nomor Seri"));
    EXPECT_TRUE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("0")});
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_EQ(entered.size(), 2);
    EXPECT_EQ(Dialogs.Messages().size(), 3u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select s.SerialNumber, h.SNSign from SNHistory h join SerialNumbers s on s.SNID = h.SNID")),
              QStringList{QStringLiteral("SN-7|1")});
}

// A line carries the item's custom values, which the clerk may change; they are stored with it.
TEST_F(AdjustWindowFeatureTest, ALineCarriesTheItemsCustomValues)
{
    // The company's template shows the first two custom values.
    AddTemplate();
    ExecCommit(QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, DefaultCaption, Screen, OrderNumber) values (70, 2, 9, "
                              "'Warna', 1, 9)"));
    ExecCommit(QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, DefaultCaption, Screen, OrderNumber) values (70, 2, 10, "
                              "'Lokasi', 1, 10)"));
    Reopen(-1);
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmAdjust::col(C::Reserved1))->text(), QStringLiteral("Warna"));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmAdjust::col(C::Reserved1) + 1));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmAdjust::col(C::Reserved1) + 2));
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    // Item, Tab over the description to the current and the new quantity, the quantity, Tab to the
    // first custom value.
    ClerkKeyboard keys;
    ASSERT_TRUE(Tabs(keys.Text(QStringLiteral("A")), 3).Text(QStringLiteral("79")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), TfrmAdjust::col(C::Reserved1));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAdjust::col(C::Reserved1))->text(), QStringLiteral("Merah"));
    Form->DBGrid1->setCurrentCell(0, TfrmAdjust::col(C::Reserved1) + 1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Rak 3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemReserved1, ItemReserved2, ItemReserved3 from ItAdjDet")),
              QStringList{QStringLiteral("Merah|Rak 3|<null>")});
}

// A saved adjustment is memorized from the window; a new one takes its lines with "Get from
// Memorize" (new quantity = current + memorized difference), and so does one the page opens with a
// memorized transaction. A memorized line the company can no longer take copies nothing.
TEST_F(AdjustWindowFeatureTest, MemorizedAdjustmentsAreStoredAndCopied)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(TypeItemAndNewQty(QStringLiteral("A"), QStringLiteral("77")));
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] {
                        QMetaObject::invokeMethod(Form.get(), [this] { Form->MemorizeTransaction1->trigger(); },
                                                  Qt::QueuedConnection);
                    })
                    .Text(QStringLiteral("MEM-1"))
                    .Key(Qt::Key_Return)
                    .Type(10000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select MemorizeNo, TransType from MemorizeDetail")), QStringList{QStringLiteral("MEM-1|125")});
    EXPECT_EQ(Form->MemorizeButton->text(), Form->MemorizeTransaction1->text());

    // A new adjustment: "Get from Memorize" with the stored one ticked.
    QString asked;
    Form->ChooseMemorized = [&](const QString& caption, const QList<QStringList>& rows) {
        asked = caption + QStringLiteral(": ") + rows.value(0).value(0);
        return QStringList{QStringLiteral("MEM-1")};
    };
    Form->btnSaveNew->click();
    ASSERT_TRUE(Form->Module().IsNewDocument());
    Form->GetfromMemorize1->trigger();
    EXPECT_EQ(asked, QStringLiteral("Transaksi Tersimpan: MEM-1"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).NewQty, Currency(74));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Rows(QStringLiteral("select count(*), sum(QtyDifference) from ItAdjDet")), QStringList{QStringLiteral("2|-6")});

    // The page hands over the memorized transaction: the new window takes its lines at once.
    const QString id = Rows(QStringLiteral("select ID from MemorizeDetail")).value(0);
    Reopen(-1);
    Form->MemorizedID = id.toInt();
    PostMessage(Form->Handle(), 2248, 0, 0);
    QTest::qWait(100);
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).NewQty, Currency(71));

    // Once the item is suspended, the copy is refused and the adjustment keeps what it had.
    ExecCommit(QStringLiteral("update Item set Suspended = 1 where ItemNo = 'A'"));
    Reopen(-1);
    Form->ChooseMemorized = [](const QString&, const QList<QStringList>&) { return QStringList{QStringLiteral("MEM-1")}; };
    Dialogs.Answer(mrOk);
    Form->GetfromMemorize1->trigger();
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Form->Module().LineCount(), 0);
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("2")});
}

// "<New GL Account>" needs the right to create accounts; with it the chart-of-account card
// opens, and the account it saves becomes the adjustment account.
TEST_F(AdjustWindowFeatureTest, ANewAccountMadeFromTheAccountListBecomesTheAdjustmentAccount)
{
    QStringList opened;
    QString* buffer = nullptr;
    Form->OpenPage = [&](const QString& page, const QString&, const TParamData& params) {
        opened << page + QLatin1Char('/') + QString::number(params.CallerMessage);
        buffer = static_cast<QString*>(params.ResultBuffer);
    };
    const auto pickNewAccount = [this] {
        Form->ComboAcc->setFocus();
        return ClerkKeyboard()
            .Then([this] { Form->ComboAcc->showPopup(); })
            .Key(Qt::Key_End)
            .Key(Qt::Key_Return)
            .Type(5000);
    };
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(pickNewAccount());
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_CANNOT_INSERT.Text());
    EXPECT_TRUE(opened.isEmpty());
    ExecCommit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    ASSERT_TRUE(pickNewAccount());
    ASSERT_EQ(opened, QStringList{QStringLiteral("TShowPage_ChartOfAccount/2053")});
    ASSERT_NE(buffer, nullptr);
    // The card saves account 5102 and answers.
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5102', 'Selisih opname', 19)"));
    *buffer = QStringLiteral("5102");
    PostMessage(Form->Handle(), 2053, 0, 0);
    QTest::qWait(100);
    EXPECT_EQ(Form->Module().Header().AdjAccount, QStringLiteral("5102"));
    EXPECT_EQ(Form->editAccntNo->text(), QStringLiteral("5102"));
}

// The journal button shows the adjustment's journal; Previous and Next walk the stored
// adjustments; Preview saves and prints through the template with the adjustment's key.
TEST_F(AdjustWindowFeatureTest, JournalPreviousNextAndPreview)
{
    const int first = SavedAdjustment(Currency(-1));
    const int second = SavedAdjustment(Currency(-2));
    QStringList journal;
    ActivityFormServices().PreviewReportPage = [&](const QString& report, const QStringList& filters) {
        journal << report << filters;
    };
    Form->Previousbutton->click();
    EXPECT_EQ(Form->Module().Header().ItemAdjID, second);
    Form->Previousbutton->click();
    EXPECT_EQ(Form->Module().Header().ItemAdjID, first);
    Form->btnJurnal->click();
    const QString date = Rows(QStringLiteral("select lpad(extract(day from AdjDate), 2, '0') || '/' || lpad(extract(month from "
                                             "AdjDate), 2, '0') || '/' || extract(year from AdjDate) from ItemAdj where ItemAdjID "
                                             "= %1").arg(first)).value(0);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("TNvxReportTransactionJournal"),
                                    QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('ITADJ')"), QStringLiteral("PARAMDATE1#=#") + date,
                                    QStringLiteral("PARAMDATE2#=#") + date,
                                    QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('%1')").arg(Form->Module().Header().AdjNo)}));
    Form->NextButton->click();
    EXPECT_EQ(Form->Module().Header().ItemAdjID, second);
    Form->NextButton->click();
    EXPECT_TRUE(Form->Module().IsNewDocument());

    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Reopen(second);
    EXPECT_EQ(Form->Module().Header().TemplateID, 0);
    // The clerk picks the company's template; printing saves the choice with the adjustment.
    Form->cboTemplate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_GT(Form->Module().Header().TemplateID, 0);
    int printed = 0;
    QVariant key;
    SetInventoryPrintHook([&](TfrxReport& r, bool preview) {
        ++printed;
        EXPECT_TRUE(preview);
        key = r.Variables()->Value(QStringLiteral("ItemAdjID"));
    });
    Form->popPreview->trigger();
    EXPECT_EQ(printed, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview"))
            w->close();
    EXPECT_EQ(key.toInt(), second);
    EXPECT_EQ(Rows(QStringLiteral("select TemplateID from ItemAdj where ItemAdjID = %1").arg(second)),
              QStringList{QString::number(Form->Module().Header().TemplateID)});
}

// Closing with unsaved lines asks: Cancel keeps the window and the lines, No drops them.
TEST_F(AdjustWindowFeatureTest, ClosingWithUnsavedLinesAsks)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(TypeItemAndNewQty(QStringLiteral("A"), QStringLiteral("70")));
    Dialogs.Answer(mrCancel);
    Form->buttonCancel->click();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAdjust::col(C::ItemNo))->text(), QStringLiteral("A"));
    Dialogs.Answer(mrNo);
    Form->buttonCancel->click();
    QTest::qWait(50);
    EXPECT_FALSE(Form->isVisible());
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("1")});
}
