// The window of a monthly VAT return as a clerk uses it, on a company whose documents are saved
// through the sales and purchase modules: the header typed (a sign refused in the year, the
// period chosen), rows classified in both grids with the mouse and with Space, a tax date typed
// and saved with Ctrl+S while its editor is open, the result read back with plain SQL; a stored
// return reopened, Next and Previous, a correction whose period is locked, Esc on a period, and a
// refused save that keeps the window and stores nothing.

#include "support/LayoutFaults.h"
#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "rtl/Format.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Form.h"
#include "tax/PPN1106Grid.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace ledgertest;

namespace vatwindow {

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001', ADDRESSLINE1 = 'Jl. Sudirman 1', "
    "ADDRESSLINE2 = 'Jakarta', ADDRESSLINE3 = '10220'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1 where ID = 10",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
};

class VatReturnWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        Commit();
        testsupport::RecordShownErrors(Errors);
        Dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    }
    void TearDown() override
    {
        delete Form.data();
        testsupport::DeleteOpenForms();
        Dialogs.reset();
        FreeUserPrivilage();
        Preferences.reset();
        LedgerTest::TearDown();
    }

    int SalesInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    int PurchaseInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxDate(date);
        dm->SetInvTaxNo1(QStringLiteral("010"));
        dm->SetInvTaxNo2(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    void MakeDocuments()
    {
        March1 = SalesInvoice(EncodeDate(2026, 3, 4), "3", "1000", QStringLiteral("26.00000001"));
        March2 = SalesInvoice(EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000002"));
        BuyMarch = PurchaseInvoice(EncodeDate(2026, 3, 10), "2", "3000", QStringLiteral("26.10000001"));
        Commit();
    }
    // A return of the months saved through the module; its ID.
    int SavedReturn(int month)
    {
        TdmPPN1106 dm(nullptr, Db.get(), nullptr, 1, -1);
        dm.Connect();
        dm.SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
        dm.SetHeaderValue(QStringLiteral("TOPERIOD"), month);
        dm.SetHeaderValue(QStringLiteral("FROMPERIOD"), month);
        dm.SaveRecord(true);
        return dm.RecordID();
    }
    Tfrm1106* Open(int id, int source = -1)
    {
        Form = new Tfrm1106(nullptr, Db.get(), 1, id, source);
        // Looked at on the screen a reviewer names (KESTROVA_SCREEN), else at 1000 x 640.
        const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN").split(u'x');
        if (screen.size() == 2)
            Form->resize(screen[0].toInt(), screen[1].toInt() - 40);
        else
            Form->resize(1000, 640);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
        QApplication::processEvents();
        return Form.data();
    }
    // The column of a grid under its title as shown.
    static int ColumnTitled(QTableView* grid, const QString& title)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    static QStringList ShownTitles(QTableView* grid)
    {
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    int RowOf(TPPNList& list, int invoiceId)
    {
        const int i = list.Find(QStringLiteral("%1Y").arg(invoiceId));
        EXPECT_GE(i, 0) << invoiceId;
        return i;
    }
    static void ClickCell(QTableView* grid, int row, int column)
    {
        const QModelIndex at = grid->model()->index(row, column);
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        QApplication::processEvents();
    }
    static QString Cell(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data(Qt::AccessibleTextRole).toString();
    }
    void ShowPage(const QString& title)
    {
        QTabWidget* pages = Form->PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).remove(QLatin1Char('&')) == title)
                pages->setCurrentIndex(i);
        QApplication::processEvents();
    }
    QString Shown() const { return Errors.join(QLatin1Char('|')); }
    // The clerk types the year and chooses March in both period boxes, each confirmed with Enter.
    static void ChooseMarch2026(Tfrm1106* w)
    {
        w->edtTahun->setFocus();
        w->edtTahun->selectAll();
        QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
        QTest::keyClick(w->edtTahun, Qt::Key_Tab);
        for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
            combo->setFocus();
            combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
            QTest::keyClick(combo, Qt::Key_Return);
        }
        EXPECT_EQ(w->Module().Header().Int(QStringLiteral("PPNYEAR")), 2026);
        EXPECT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), 3);
    }

    // A tax amount as the return counts it: rounded as the company rounds tax.
    Currency Rounded(Currency v)
    {
        const TPreferenceData* p = GetPreferenceData();
        return p->RoundTaxPerInvoice ? RoundAmount(p->TaxationNumber, p->TaxRoundToInteger, p->TaxRoundUp, v) : v;
    }
    static QString Figure(Currency v)
    {
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
    }
    // The clerk types an amount into a box and leaves it with Tab.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    int Int(const QString& sql) { return SelectInteger(Q(), sql); }
    QString Text(const QString& sql) { return SelectText(Q(), sql); }
    static bool ColumnHidden(QTableView* grid, const QString& title)
    {
        const int c = ColumnTitled(grid, title);
        return c < 0 || grid->isColumnHidden(c);
    }
    static void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QPointer<Tfrm1106> Form;
    QStringList Errors;
    int March1 = 0, March2 = 0, BuyMarch = 0;
};

TEST_F(VatReturnWindowTest, ANewReturnIsTypedClassifiedInBothGridsAndSavedWithCtrlSFromAnOpenCellEditor)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Spt Masa PPN '%1'").arg(w->Module().PPNNo()));
    QStringList tabs;
    for (int i = 0; i < w->PageControl1->count(); ++i)
        tabs << w->PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Perusahaan", "Pajak Keluaran", "Pajak Masukan", "Induk Bagian I", "Induk Bagian II",
                                 "Induk Bagian III", "Saldo Awal", "Ekspor e-SPT/e-Faktur"}));
    EXPECT_EQ(w->edtNamaPKP->text(), QStringLiteral("PT Maju Jaya"));
    EXPECT_TRUE(w->edtTahun->isEnabled());
    EXPECT_TRUE(w->cboFromPeriod->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->edtNOSPT);
    testsupport::ShotOfWindow(w, "vat-return-company");

    // The year: a sign is refused, the digits are taken when the clerk leaves the box.
    w->edtTahun->setFocus();
    w->edtTahun->selectAll();
    QTest::keyClicks(w->edtTahun, QStringLiteral("-2026"));
    EXPECT_EQ(w->edtTahun->text(), QStringLiteral("2026"));
    QTest::keyClick(w->edtTahun, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("PPNYEAR")), 2026);
    // March to March, each chosen and left with Tab.
    for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), 3);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TOPERIOD")), 3);
    EXPECT_EQ(w->lblIsValid->text(), QStringLiteral("Valid"));

    // A new return is liable for the luxury-goods tax until the clerk says otherwise: its
    // columns show.
    EXPECT_TRUE(w->chkWajibPajak->isChecked());
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    EXPECT_EQ(ShownTitles(out), (QStringList{"Pelanggan", "No Faktur Pajak", "Tgl Faktur Pajak", "Tipe Dok", "Pajak 1", "PPN",
                                             "Pajak 2", "PPN BM", "Abaikan", "I.1", "I.2", "I.3", "II.1", "II.2", "II.3", "II.4", "II.5",
                                             "II.6", "II.7", "II.8", "II.9"}));
    const int r1 = RowOf(w->Module().SalesList(), March1), r2 = RowOf(w->Module().SalesList(), March2);
    const int c21 = ColumnTitled(out, QStringLiteral("II.1")), c23 = ColumnTitled(out, QStringLiteral("II.3")),
              ignore = ColumnTitled(out, QStringLiteral("Abaikan"));
    EXPECT_EQ(Cell(out, r1, c21), QStringLiteral("1")) << "the buyer's default class";
    // The mouse moves the tick; Space on the ticked box clears the row's class; a click ticks it again.
    ClickCell(out, r1, c23);
    EXPECT_EQ(Cell(out, r1, c23), QStringLiteral("1"));
    EXPECT_EQ(Cell(out, r1, c21), QStringLiteral("0"));
    QTest::keyClick(out, Qt::Key_Space);
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r1)].TaxType, -1);
    ClickCell(out, r1, c21);
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r1)].TaxType, 1);
    // The second invoice is set aside with the keyboard: to its row, to "Abaikan", Space.
    out->setFocus();
    out->setCurrentIndex(out->model()->index(r2, ignore));
    QTest::keyClick(out, Qt::Key_Space);
    EXPECT_EQ(Cell(out, r2, ignore), QStringLiteral("1"));
    // A letter typed in "Pelanggan" changes nothing.
    out->setCurrentIndex(out->model()->index(r2, ColumnTitled(out, QStringLiteral("Pelanggan"))));
    const QString name = w->Module().SalesList().Rows[std::size_t(r2)].PersonName;
    QTest::keyClicks(out, QStringLiteral("x"));
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r2)].PersonName, name);
    EXPECT_EQ(w->Module().SalesList().Current, r2) << "the row set aside is still being edited";
    testsupport::ShotOfWindow(w, "vat-return-output");

    ShowPage(QStringLiteral("Pajak Masukan"));
    QTableView* in = w->dbg1106B;
    const int b = RowOf(w->Module().PurchaseList(), BuyMarch);
    const int i31 = ColumnTitled(in, QStringLiteral("III.1"));
    in->setFocus();
    in->setCurrentIndex(in->model()->index(b, i31));
    QTest::keyClick(in, Qt::Key_Space);
    EXPECT_EQ(w->Module().PurchaseList().Rows[std::size_t(b)].TaxType, 2);
    testsupport::ShotOfWindow(w, "vat-return-input");

    // A new tax date typed into the first invoice's cell, saved with Ctrl+S before the cell is left.
    ShowPage(QStringLiteral("Pajak Keluaran"));
    const int dateColumn = ColumnTitled(out, QStringLiteral("Tgl Faktur Pajak"));
    out->setFocus();
    out->setCurrentIndex(out->model()->index(r1, dateColumn));
    QTest::keyClick(out, Qt::Key_F2);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell editor";
    editor->selectAll();
    QTest::keyClicks(editor, DateToStr(EncodeDate(2026, 3, 5)));
    for (int i = 0; i < 3; ++i)
        Dialogs->Answer(mrOk);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_FALSE(w->Module().IsNew());

    const int id = w->Module().RecordID();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where ID = %1 and PPNYEAR = 2026 and FROMPERIOD = 3 and "
                                      "TOPERIOD = 3").arg(id)), 1);
    EXPECT_EQ(Amount(QStringLiteral("select TAXTYPE from PPNOUTTAX1 where ID = %1 and INVOICEID = %2").arg(id).arg(March1)),
              Currency(1));
    EXPECT_EQ(Amount(QStringLiteral("select TAXTYPE from PPNOUTTAX1 where ID = %1 and INVOICEID = %2").arg(id).arg(March2)),
              Currency(0));
    EXPECT_EQ(Amount(QStringLiteral("select TAXTYPE from PPNINTAX1 where ID = %1 and INVOICEID = %2").arg(id).arg(BuyMarch)),
              Currency(2));
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TAXDATE = '2026-03-05'")
                           .arg(March1)), 1);
    // Closing the saved return asks nothing.
    const std::size_t asked = Dialogs->Questions().size();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    EXPECT_TRUE(testsupport::WaitFor([&] { return Form.isNull() || !Form->isVisible(); }));
    EXPECT_EQ(Dialogs->Questions().size(), asked);
}

TEST_F(VatReturnWindowTest, AStoredReturnReopensMovesWithNextAndPreviousAndACorrectionLocksItsPeriod)
{
    MakeDocuments();
    const int march = SavedReturn(3), april = SavedReturn(4);
    Tfrm1106* w = Open(march);
    EXPECT_EQ(w->edtTahun->text(), QStringLiteral("2026"));
    EXPECT_EQ(w->cboFromPeriod->currentText(), QStringLiteral("Maret"));
    EXPECT_EQ(w->edtPembetulan->text(), QStringLiteral("0"));
    QTest::mouseClick(w->NextButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Module().RecordID(), april);
    EXPECT_EQ(w->cboFromPeriod->currentText(), QStringLiteral("April"));
    QTest::mouseClick(w->Previousbutton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Module().RecordID(), march);
    EXPECT_EQ(w->cboToPeriod->currentText(), QStringLiteral("Maret"));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    delete Form.data();

    // A correction of March: its year and period stay as the source's and take no typing.
    w = Open(-1, march);
    EXPECT_EQ(w->edtPembetulan->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->edtTahun->isEnabled());
    EXPECT_FALSE(w->cboFromPeriod->isEnabled());
    EXPECT_FALSE(w->cboToPeriod->isEnabled());
    EXPECT_EQ(w->cboFromPeriod->currentText(), QStringLiteral("Maret"));
    testsupport::ShotOfWindow(w, "vat-return-correction");
    for (int i = 0; i < 3; ++i)
        Dialogs->Answer(mrOk);
    QTest::mouseClick(w->btnSaveNew, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where PPNYEAR = 2026 and FROMPERIOD = 3 and PEMBETULAN = 1")), 1);
    // After Save & New the next return is an ordinary one again.
    EXPECT_TRUE(w->Module().IsNew());
    EXPECT_TRUE(w->edtTahun->isEnabled());
    EXPECT_TRUE(w->cboFromPeriod->isEnabled());
}

TEST_F(VatReturnWindowTest, EscOnAPeriodGivesBackTheReturnsMonthAndARefusedSaveKeepsTheWindowAndStoresNothing)
{
    Tfrm1106* w = Open(-1);
    const int month = w->Module().OldFromPeriod();
    w->cboFromPeriod->setFocus();
    w->cboFromPeriod->setCurrentIndex(month == 12 ? 0 : month);
    QTest::keyClick(w->cboFromPeriod, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w->cboFromPeriod->currentData().toInt(), month);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), month);
    ASSERT_FALSE(Form.isNull()) << "Esc that gave the month back closed the window";
    EXPECT_TRUE(w->isVisible());

    // No number: the save is refused with the module's message, nothing is stored.
    w->edtNOSPT->setFocus();
    w->edtNOSPT->selectAll();
    QTest::keyClick(w->edtNOSPT, Qt::Key_Backspace);
    QTest::keyClick(w->edtNOSPT, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Shown().toStdString();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106")), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->edtNOSPT);
}

// Title clicks as the grid class orders them: the first title sorts ascending, the same title
// again descending, another title keeps the direction; "SSP" sorts against the flag; the
// "Tgl Pajak - Pajak" item gives the return's own order back. The pop-up menu offers its row
// commands only with rows, and its column items show and hide their columns.
TEST_F(VatReturnWindowTest, TitlesSortAsTheGridOrdersAndThePopupMenuFollowsTheRows)
{
    Tfrm1106* empty = Open(-1);
    QAction* reset = empty->popGridTaxOut1->findChild<QAction*>(QStringLiteral("SetkeDefaultPajak1"));
    QAction* show = empty->popGridTaxOut1->findChild<QAction*>(QStringLiteral("MenampilkanFaktur1"));
    ASSERT_TRUE(reset && show);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    Q_EMIT empty->DBGrid1View->customContextMenuRequested(QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(reset->isEnabled()) << "no row to reset";
    EXPECT_FALSE(show->isEnabled());
    empty->popGridTaxOut1->close();
    delete Form.data();

    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ASSERT_EQ(w->Module().SalesList().Rows.size(), 2u) << Shown().toStdString();
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    const auto clickTitle = [&](const QString& title) {
        const int c = ColumnTitled(out, title);
        QTest::mouseClick(out->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(out->horizontalHeader()->sectionViewportPosition(c) + 5, 5));
        QApplication::processEvents();
    };
    const auto firstDate = [&] { return w->Module().SalesList().Rows.front().TglPajak; };
    struct Step {
        const char* Title;
        bool Descending;
        bool MarchFourthFirst;
    };
    // The first invoice is of 4 March, the second of 20 March: its tax date and its PPN (300
    // against 500) order them the same way.
    const Step steps[] = {{"Tgl Faktur Pajak", false, true}, {"Tgl Faktur Pajak", true, false}, {"PPN", true, false},
                          {"PPN", false, true}};
    for (const Step& step : steps) {
        clickTitle(QString::fromLatin1(step.Title));
        EXPECT_EQ(w->SortDescending(out), step.Descending) << step.Title;
        EXPECT_EQ(firstDate() == EncodeDate(2026, 3, 4), step.MarchFourthFirst) << step.Title;
        EXPECT_EQ(w->Module().OrderOut1, w->OutputModel().Column(ColumnTitled(out, QString::fromLatin1(step.Title))).SortField);
    }
    // The sort item of the return's own order, from the pop-up menu.
    QAction* own = w->popGridTaxOut1->findChild<QAction*>(QStringLiteral("TglPajak1"));
    ASSERT_TRUE(own);
    own->trigger();
    EXPECT_EQ(w->Module().OrderOut1, QStringLiteral("strOrder"));
    EXPECT_EQ(w->SortedColumn(out), -1);
    EXPECT_TRUE(own->isChecked());

    // With rows the menu offers the reset; the "NPWP" item shows its column at width 100.
    Q_EMIT out->customContextMenuRequested(QPoint(5, 5));
    QApplication::processEvents();
    QAction* resetRows = w->popGridTaxOut1->findChild<QAction*>(QStringLiteral("SetkeDefaultPajak1"));
    EXPECT_TRUE(resetRows->isEnabled());
    w->popGridTaxOut1->close();
    const int npwp = w->OutputModel().ColumnOf(QStringLiteral("NPWP"));
    EXPECT_TRUE(out->isColumnHidden(npwp));
    w->popGridTaxOut1->findChild<QAction*>(QStringLiteral("NPWP1"))->trigger();
    EXPECT_FALSE(out->isColumnHidden(npwp));
    EXPECT_EQ(out->columnWidth(npwp), 100);

    // Reset to the default: a row moved to "II.3" comes back to its buyer's class.
    const int r = RowOf(w->Module().SalesList(), March1);
    ClickCell(out, r, ColumnTitled(out, QStringLiteral("II.3")));
    out->setCurrentIndex(out->model()->index(r, ColumnTitled(out, QStringLiteral("II.3"))));
    resetRows->trigger();
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r)].TaxType, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// A locked tax flag stays as it is under a click and under Space; an input row of class 5 shows
// its tick under "I.1"; a tax date that is no date is refused and the row keeps its own.
TEST_F(VatReturnWindowTest, LockedFlagsStayAndAnUntypeableDateIsRefused)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    const int r = RowOf(w->Module().SalesList(), March1);
    const int tax2 = ColumnTitled(out, QStringLiteral("Pajak 2"));
    const int before = w->Module().SalesList().Rows[std::size_t(r)].Tax2DataType;
    ASSERT_GE(before, 2) << "a sale without the luxury-goods tax has its second flag locked";
    EXPECT_TRUE(w->OutputModel().Locked(r, tax2));
    ClickCell(out, r, tax2);
    QTest::keyClick(out, Qt::Key_Space);
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r)].Tax2DataType, before);

    ShowPage(QStringLiteral("Pajak Masukan"));
    QTableView* in = w->dbg1106B;
    const int b = RowOf(w->Module().PurchaseList(), BuyMarch);
    w->Module().PurchaseList().Rows[std::size_t(b)].TaxType = 5;
    EXPECT_EQ(Cell(in, b, ColumnTitled(in, QStringLiteral("I.1"))), QStringLiteral("1"));
    EXPECT_EQ(Cell(in, b, ColumnTitled(in, QStringLiteral("I.2"))), QStringLiteral("0"));

    ShowPage(QStringLiteral("Pajak Keluaran"));
    const int dateColumn = ColumnTitled(out, QStringLiteral("Tgl Faktur Pajak"));
    const QString shown = Cell(out, r, dateColumn);
    out->setFocus();
    out->setCurrentIndex(out->model()->index(r, dateColumn));
    QTest::keyClick(out, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("31/02/2026x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Shown().toStdString();
    EXPECT_EQ(Cell(out, r, dateColumn), shown);
}

// Next saves first: a save the module refuses (no number) shows its message and loads nothing
// else, the typed return stays on screen.
TEST_F(VatReturnWindowTest, NextWhoseSaveIsRefusedLoadsNothingElse)
{
    MakeDocuments();
    const int march = SavedReturn(3);
    SavedReturn(4);
    Tfrm1106* w = Open(march);
    w->edtNOSPT->setFocus();
    w->edtNOSPT->selectAll();
    QTest::keyClick(w->edtNOSPT, Qt::Key_Backspace);
    QTest::mouseClick(w->NextButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1) << Shown().toStdString();
    EXPECT_EQ(w->Module().RecordID(), march);
    EXPECT_EQ(w->cboFromPeriod->currentText(), QStringLiteral("Maret"));
    EXPECT_TRUE(w->edtNOSPT->text().isEmpty());
    EXPECT_TRUE(w->NextButton->isEnabled());
}

// "Induk Bagian I" shows the deliveries of the ticked documents by kind: the figures equal the
// documents' own bases and taxes read with plain SQL, follow a row moved to another kind once
// the clerk turns to the page, and the typed non-taxable amount joins the total of deliveries.
TEST_F(VatReturnWindowTest, TheDeliveriesPageShowsTheTickedDocumentsByKind)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    // Each invoice's base and VAT as its tax invoice shows it, rounded as the company rounds tax.
    struct Figures {
        Currency Dpp, Ppn;
    };
    const auto figures = [&](int invoice) {
        Commit();
        const TPreferenceData* p = GetPreferenceData();
        const auto round = [p](Currency v) {
            return p->RoundTaxPerInvoice ? RoundAmount(p->TaxationNumber, p->TaxRoundToInteger, p->TaxRoundUp, v) : v;
        };
        const Currency tax = Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(invoice));
        const Currency base =
            Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from ARINVDET where ARINVOICEID = %1").arg(invoice));
        return Figures{round(base), round(tax)};
    };
    const Figures one = figures(March1), two = figures(March2);
    ASSERT_NE(one.Ppn, Currency());
    const auto shown = [](Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings()); };

    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblOtherDPP->text(), shown(one.Dpp + two.Dpp));
    EXPECT_EQ(w->lblOtherPPN->text(), shown(one.Ppn + two.Ppn));
    EXPECT_EQ(w->lblCollectorDPP->text(), shown(Currency()));
    EXPECT_EQ(w->lblTotalDPP->text(), shown(one.Dpp + two.Dpp));
    testsupport::ShotOfWindow(w, "vat-return-induk1");

    // The second invoice goes to the VAT collectors ("II.3"); the page follows.
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    ClickCell(out, RowOf(w->Module().SalesList(), March2), ColumnTitled(out, QStringLiteral("II.3")));
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblOtherDPP->text(), shown(one.Dpp));
    EXPECT_EQ(w->lblOtherPPN->text(), shown(one.Ppn));
    EXPECT_EQ(w->lblCollectorDPP->text(), shown(two.Dpp));
    EXPECT_EQ(w->lblCollectorPPN->text(), shown(two.Ppn));
    EXPECT_EQ(w->lblTotalDPP->text(), shown(one.Dpp + two.Dpp));
    EXPECT_EQ(w->lblTotalPPN->text(), shown(one.Ppn + two.Ppn));

    // Not taxable, typed: 1.250,5 joins the deliveries (C), not the taxed total.
    w->edtBag1TdkTerutang->setFocus();
    w->edtBag1TdkTerutang->selectAll();
    QTest::keyClicks(w->edtBag1TdkTerutang, shown(C("1250.5")));
    QTest::keyClick(w->edtBag1TdkTerutang, Qt::Key_Tab);
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("PPNTDKTERUTANG")), C("1250.5"));
    EXPECT_EQ(w->lblAllDeliveries->text(), shown(one.Dpp + two.Dpp + C("1250.5")));
    EXPECT_EQ(w->lblTotalDPP->text(), shown(one.Dpp + two.Dpp));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The clerk types the number another return carries and presses Ctrl+S in the number field: the
// save is refused with the number named, the window stays with the typed number and the cursor
// in the field, and nothing is stored; a free number then saves.
TEST_F(VatReturnWindowTest, ANumberAnotherReturnCarriesIsRefusedOnCtrlS)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    QTest::keyClick(w->edtNOSPT, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    ASSERT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where PPNNO = '1000'")), 1);
    delete Form.data();
    QApplication::processEvents();

    w = Open(-1);
    EXPECT_EQ(w->edtNOSPT->text(), QStringLiteral("1001"));
    w->edtNOSPT->setFocus();
    w->edtNOSPT->selectAll();
    QTest::keyClicks(w->edtNOSPT, QStringLiteral("1000"));
    QTest::keyClick(w->edtNOSPT, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Shown(), QStringLiteral("Number '1000' already exist"));
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106")), 1);
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->edtNOSPT->text(), QStringLiteral("1000"));
    EXPECT_EQ(QApplication::focusWidget(), w->edtNOSPT);
    Errors.clear();
    w->edtNOSPT->selectAll();
    QTest::keyClicks(w->edtNOSPT, QStringLiteral("1000-B"));
    // April has no documents: the clerk saves it without detail.
    Dialogs->Answer(mrOk);
    QTest::keyClick(w->edtNOSPT, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where PPNNO = '1000-B'")), 1);
}

// An amount field is edited without its grouping and shown with it again when the clerk leaves
// it: Tab into the figure, a plain 12345.5 to change; typed over, it is taken and shown grouped.
TEST_F(VatReturnWindowTest, AnAmountFieldIsEditedPlainAndShownGrouped)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Induk Bagian I"));
    QLineEdit* e = w->edtBag1TdkTerutang;
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("12345.5"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("PPNTDKTERUTANG")), C("12345.5"));
    const QString grouped = FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), C("12345.5").Raw(), FormatSettings());
    const QString plain = FormatCurrUnits(QStringLiteral("###0.####"), C("12345.5").Raw(), FormatSettings());
    ASSERT_NE(grouped, plain);
    EXPECT_EQ(e->text(), grouped);
    e->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(e->text(), plain);
    EXPECT_EQ(e->selectedText(), plain);
    testsupport::ShotOfWindow(w, "vat-return-amount-being-edited");
    QTest::keyClicks(e, QStringLiteral("-2000"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("PPNTDKTERUTANG")), C("-2000"));
    EXPECT_EQ(e->text(), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), C("-2000").Raw(), FormatSettings()));
    // A figure left untouched stays as it was.
    e->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(e->text(), FormatCurrUnits(QStringLiteral("###0.####"), C("-2000").Raw(), FormatSettings()));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("PPNTDKTERUTANG")), C("-2000"));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The year's opening balances typed on "Saldo Awal" (a return amount stored negative, the
// subtotals following), the figures up to this period turned on from "Induk Bagian I": each is
// the opening balance plus the line of the year's stored returns by plain SQL, and the saved
// return counts in them at once; "Salin ke SPT" writes the grid's bases into the return's lines.
TEST_F(VatReturnWindowTest, TheFiguresUpToThisPeriodAddTheOpeningBalancesToTheYearsReturns)
{
    MakeDocuments();
    const int march = SavedReturn(3);
    Commit();
    Tfrm1106* w = Open(-1);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), 4);

    ShowPage(QStringLiteral("Saldo Awal"));
    EXPECT_EQ(w->lblSaldoAwal->text(), QStringLiteral("Saldo awal tahun 2026"));
    QLineEdit* other = w->OpeningBalanceEdit(false, QStringLiteral("PIHAKLAIN"));
    QLineEdit* returned = w->OpeningBalanceEdit(false, QStringLiteral("PPNRETUR"));
    QLineEdit* exempt = w->OpeningBalanceEdit(false, QStringLiteral("DPPBEBAS"));
    ASSERT_TRUE(other && returned && exempt && w->OpeningBalanceEdit(true, QStringLiteral("DPPA1_75")));
    TypeInto(other, QStringLiteral("1000"));
    TypeInto(exempt, QStringLiteral("300"));
    TypeInto(returned, QStringLiteral("250"));
    EXPECT_EQ(w->Module().OpeningBalance().Cur(QStringLiteral("PPNRETUR")), C("-250"));
    EXPECT_EQ(returned->text(), QStringLiteral("(250)"));
    // Jumlah1 = collectors + own + own use; Jumlah6 = 10% of it and the returned VAT.
    EXPECT_EQ(w->OpeningBalanceFigure(false, QStringLiteral("Jumlah1"))->text(), Figure(C("1000")));
    EXPECT_EQ(w->OpeningBalanceFigure(false, QStringLiteral("Jumlah6"))->text(), Figure(C("-150")));
    TypeInto(w->OpeningBalanceEdit(true, QStringLiteral("DPPA1_75")), QStringLiteral("100"));
    TypeInto(w->OpeningBalanceEdit(true, QStringLiteral("DPPA3_75")), QStringLiteral("300"));
    EXPECT_EQ(w->OpeningBalanceFigure(true, QStringLiteral("PPNOut75Tot"))->text(), Figure(C("300")));
    testsupport::ShotOfWindow(w, "vat-return-opening-balances");

    // The year's stored returns up to this period, summed by plain SQL.
    const auto stored = [&](const char* column) {
        Commit();
        return Amount(QStringLiteral("select coalesce(sum(%1), 0) from PPN1106 where PPNYEAR = 2026 and FROMPERIOD <= 4")
                          .arg(QString::fromLatin1(column)));
    };
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_FALSE(w->lblOtherDPPYear->isVisible()) << "off in a new installation";
    Click(w->chkYearToDate);
    EXPECT_TRUE(w->Module().IsShowTotal());
    EXPECT_TRUE(w->lblOtherDPPYear->isVisible());
    const Currency marchOwn = stored("PIHAKLAIN");
    ASSERT_NE(marchOwn, Currency());
    EXPECT_EQ(w->Module().TaxTotal().YearToDate(QStringLiteral("TotPihakLain")), marchOwn) << march;
    EXPECT_EQ(w->lblOtherDPPYear->text(), Figure(marchOwn + C("1000")));
    EXPECT_EQ(w->lblExemptDPPYear->text(), Figure(stored("DPPBEBAS") + C("300")));
    EXPECT_EQ(w->lblTotalDPPYear->text(),
              Figure(stored("EXPORTTAX1") + marchOwn + stored("DPPPEMUNGUT") + stored("DPPTUNDA") + stored("DPPBEBAS") +
                     C("1300")));
    testsupport::ShotOfWindow(w, "vat-return-induk1-year");

    // An opening balance changed while the figures are shown moves them at once.
    ShowPage(QStringLiteral("Saldo Awal"));
    TypeInto(other, QStringLiteral("1500"));
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblOtherDPPYear->text(), Figure(marchOwn + C("1500")));

    // Saved (nothing of April listed yet: the clerk goes on): April's own line joins the year, the
    // opening balances are stored in their own row.
    Dialogs->Answer(mrOk);
    ASSERT_TRUE(w->Save()) << Shown().toStdString();
    EXPECT_EQ(Amount(QStringLiteral("select PIHAKLAIN from PPNOB where PPNYEAR = 2026")), C("1500"));
    EXPECT_EQ(Amount(QStringLiteral("select PPNRETUR from PPNOB where PPNYEAR = 2026")), C("-250"));
    EXPECT_EQ(Amount(QStringLiteral("select DPPA3_75 from PPNOBBM where PPNYEAR = 2026")), C("300"));
    EXPECT_EQ(w->lblOtherDPPYear->text(), Figure(stored("PIHAKLAIN") + C("1500")));

    // The April invoice ticked in the grid counts in the return's line once copied into it.
    const int april = SalesInvoice(EncodeDate(2026, 4, 8), "4", "1000", QStringLiteral("26.00000004"));
    Commit();
    delete Form.data();
    w = Open(Int(QStringLiteral("select max(ID) from PPN1106")));
    const int row = RowOf(w->Module().SalesList(), april);
    EXPECT_LT(w->Module().SalesList().Rows[std::size_t(row)].TaxType, 0) << "a later document starts unticked";
    ShowPage(QStringLiteral("Pajak Keluaran"));
    ClickCell(w->DBGrid1View, row, ColumnTitled(w->DBGrid1View, QStringLiteral("II.1")));
    ShowPage(QStringLiteral("Induk Bagian I"));
    const Currency listed = w->Module().TaxTotal().DPPPihakLain;
    Click(w->btnCopyTotals);
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("PIHAKLAIN")), listed);
    ASSERT_TRUE(w->Save()) << Shown().toStdString();
    EXPECT_EQ(Amount(QStringLiteral("select PIHAKLAIN from PPN1106 where ID = %1").arg(w->Module().RecordID())), listed);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The figures up to this period, turned on from the keyboard, follow the clerk from return to
// return: each return counts the year's returns up to its own period, an earlier period's
// correction in place of the return it corrects; turned off, the module holds none of them.
TEST_F(VatReturnWindowTest, TheFiguresUpToThisPeriodFollowNextAndPreviousAndCountACorrectionOnce)
{
    MakeDocuments();
    const int march = SavedReturn(3), april = SavedReturn(4);
    {
        TdmPPN1106 dm(nullptr, Db.get(), nullptr, 1, -1, march);
        dm.Connect();
        dm.SetHeaderValue(QStringLiteral("PIHAKLAIN"), QVariant::fromValue(C("777")));
        dm.SaveRecord(true);
    }
    Commit();
    ASSERT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where FROMPERIOD = 3 and PEMBETULAN = 1")), 1);
    // The year's returns up to a month by plain SQL: of each period only its highest correction.
    const auto upTo = [&](int month) {
        Commit();
        return Amount(QStringLiteral("select coalesce(sum(p.PIHAKLAIN), 0) from PPN1106 p where p.PPNYEAR = 2026 and "
                                     "p.FROMPERIOD <= %1 and not exists (select 1 from PPN1106 q where q.PPNYEAR = "
                                     "p.PPNYEAR and q.FROMPERIOD = p.FROMPERIOD and q.PEMBETULAN > p.PEMBETULAN)")
                          .arg(month));
    };
    ASSERT_EQ(upTo(3), C("777"));

    Tfrm1106* w = Open(april);
    ShowPage(QStringLiteral("Induk Bagian I"));
    w->chkYearToDate->setFocus();
    QTest::keyClick(w->chkYearToDate, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_TRUE(w->Module().IsShowTotal());
    EXPECT_TRUE(w->lblOtherDPPYear->isVisible());
    EXPECT_EQ(w->Module().TaxTotal().YearToDate(QStringLiteral("TotPihakLain")), upTo(4));
    EXPECT_EQ(w->lblOtherDPPYear->text(), Figure(upTo(4)));

    QTest::mouseClick(w->Previousbutton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(w->Module().RecordID(), april);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), 3);
    EXPECT_TRUE(w->chkYearToDate->isChecked());
    EXPECT_TRUE(w->lblOtherDPPYear->isVisible());
    // A return of the year's first period counts itself alone, whichever of March's it is.
    EXPECT_EQ(w->lblOtherDPPYear->text(),
              Figure(Amount(QStringLiteral("select PIHAKLAIN from PPN1106 where ID = %1").arg(w->Module().RecordID()))));

    QTest::mouseClick(w->NextButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Module().RecordID(), april);
    EXPECT_EQ(w->lblOtherDPPYear->text(), Figure(upTo(4)));

    w->chkYearToDate->setFocus();
    QTest::keyClick(w->chkYearToDate, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(w->Module().IsShowTotal());
    EXPECT_FALSE(w->lblOtherDPPYear->isVisible());
    for (const QString& name : TTaxTotal::YearToDateNames())
        EXPECT_EQ(w->Module().TaxTotal().YearToDate(name), Currency()) << name.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// "Set Semua ke Default Pajak" from either grid's menu puts every ticked row of both grids back
// to its partner's tax type; an unticked row stays unticked.
TEST_F(VatReturnWindowTest, EveryRowGoesBackToItsPartnersTaxTypeFromTheGridMenu)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    TPPNList& sales = w->Module().SalesList();
    ClickCell(out, RowOf(sales, March2), ColumnTitled(out, QStringLiteral("II.3")));
    ClickCell(out, RowOf(sales, March1), ColumnTitled(out, QStringLiteral("II.1")));
    EXPECT_EQ(sales.Rows[std::size_t(RowOf(sales, March2))].TaxType, 3);
    EXPECT_LT(sales.Rows[std::size_t(RowOf(sales, March1))].TaxType, 0) << "unticked";
    QAction* all = w->popGridTaxIn1->findChild<QAction*>(QStringLiteral("SetSemuakeDefaultPajak2"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(), QStringLiteral("Set Semua ke Default Pajak"));
    all->trigger();
    QApplication::processEvents();
    const int partnerType = Int(QStringLiteral("select TAXTYPE from PERSONDATA where ID = %1").arg(Customer));
    EXPECT_EQ(sales.Rows[std::size_t(RowOf(sales, March2))].TaxType, partnerType);
    EXPECT_LT(sales.Rows[std::size_t(RowOf(sales, March1))].TaxType, 0);
    EXPECT_EQ(Cell(out, RowOf(sales, March2), ColumnTitled(out, QStringLiteral("II.3"))), QStringLiteral("0"));
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblCollectorDPP->text(), Figure(Currency()));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Every kind of delivery of "Induk Bagian I" from rows the clerk classifies (an export with
// the mouse, VAT not collected with Space, an exempt delivery with the mouse), saved with Ctrl+S
// and reopened: each line and the totals equal the invoices' bases and taxes by plain SQL, and
// none of them is VAT the clerk collects (line 2 and II.A stay nil).
TEST_F(VatReturnWindowTest, EveryKindOfDeliveryShowsOnItsLineAfterAReopen)
{
    MakeDocuments();
    const int march3 = SalesInvoice(EncodeDate(2026, 3, 25), "4", "1500", QStringLiteral("26.00000003"));
    Commit();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    ClickCell(out, RowOf(w->Module().SalesList(), March1), ColumnTitled(out, QStringLiteral("I.1")));
    out->setFocus();
    out->setCurrentIndex(out->model()->index(RowOf(w->Module().SalesList(), March2), ColumnTitled(out, QStringLiteral("II.7"))));
    QTest::keyClick(out, Qt::Key_Space);
    ClickCell(out, RowOf(w->Module().SalesList(), march3), ColumnTitled(out, QStringLiteral("II.8")));
    for (int i = 0; i < 3; ++i)
        Dialogs->Answer(mrOk);
    QTest::keyClick(out, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    const int id = w->Module().RecordID();
    delete Form.data();

    Commit();
    const auto base = [&](int invoice) {
        return Rounded(Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from ARINVDET where ARINVOICEID = %1").arg(invoice)));
    };
    const auto tax = [&](int invoice) {
        return Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(invoice)));
    };
    // What the return stored for each invoice, by plain SQL.
    EXPECT_EQ(Text(QStringLiteral("select list(TAXTYPE, ',') from (select TAXTYPE from PPNOUTTAX1 where ID = %1 and INVOICEID in "
                                  "(%2, %3, %4) order by INVOICEID)")
                       .arg(id)
                       .arg(March1)
                       .arg(March2)
                       .arg(march3)),
              QStringLiteral("10,2,6"));
    w = Open(id);
    ShowPage(QStringLiteral("Induk Bagian I"));
    const struct {
        QLabel* Label;
        Currency Wanted;
    } lines[] = {
        {w->lblExportDPP, base(March1)},
        {w->lblOtherDPP, Currency()},
        {w->lblOtherPPN, Currency()},
        {w->lblNotCollectedDPP, base(March2)},
        {w->lblNotCollectedPPN, tax(March2)},
        {w->lblExemptDPP, base(march3)},
        {w->lblExemptPPN, tax(march3)},
        {w->lblTotalDPP, base(March1) + base(March2) + base(march3)},
        {w->lblTotalPPN, tax(March2) + tax(march3)},
        {w->lblAllDeliveries, base(March1) + base(March2) + base(march3)},
        {w->lblIIA, Currency()},
    };
    for (const auto& l : lines)
        EXPECT_EQ(l.Label->text(), Figure(l.Wanted)) << l.Label->objectName().toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Ctrl+S pressed in an open cell editor of a return whose documents the clerk left without a
// class: the save's question comes in between; Cancel stores nothing and keeps the typed date,
// the rows and the window; Ctrl+S again, answered OK, stores the return and the date.
TEST_F(VatReturnWindowTest, ASaveQuestionDeclinedFromAnOpenCellEditorKeepsWhatWasTyped)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    // Each row's class is taken off: a click on its ticked class box.
    const auto unclassify = [&](QTableView* grid, TPPNList& list, int document, const QString& ticked) {
        const int row = RowOf(list, document);
        ASSERT_EQ(Cell(grid, row, ColumnTitled(grid, ticked)), QStringLiteral("1")) << ticked.toStdString();
        ClickCell(grid, row, ColumnTitled(grid, ticked));
        EXPECT_EQ(list.Rows[std::size_t(row)].TaxType, -1);
    };
    for (int invoice : {March1, March2})
        unclassify(out, w->Module().SalesList(), invoice, QStringLiteral("II.1"));
    ShowPage(QStringLiteral("Pajak Masukan"));
    QTableView* in = w->dbg1106B;
    unclassify(in, w->Module().PurchaseList(), BuyMarch, QStringLiteral("II.1"));
    ShowPage(QStringLiteral("Pajak Keluaran"));
    const int r1 = RowOf(w->Module().SalesList(), March1);
    const int dateColumn = ColumnTitled(out, QStringLiteral("Tgl Faktur Pajak"));
    out->setFocus();
    out->setCurrentIndex(out->model()->index(r1, dateColumn));
    QTest::keyClick(out, Qt::Key_F2);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell editor";
    editor->selectAll();
    const QString typed = DateToStr(EncodeDate(2026, 3, 6));
    QTest::keyClicks(editor, typed);
    Dialogs->Restart();
    Dialogs->Answer(mrCancel);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Questions().size(), 1u) << "no question in between";
    // The clerk's Cancel is no error (the program's handler shows no abort).
    Errors.removeAll(EAbort().Message());
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    Errors.clear();
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TAXDATE = '2026-03-06'").arg(March1)), 0);
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(w->Module().IsNew());
    const int r1After = RowOf(w->Module().SalesList(), March1);
    EXPECT_EQ(Cell(out, r1After, dateColumn), typed) << "the typed date is lost";
    EXPECT_EQ(w->Module().SalesList().Rows[std::size_t(r1After)].TaxType, -1);

    Dialogs->Restart();
    for (int i = 0; i < 5; ++i)
        Dialogs->Answer(mrOk);
    QTest::keyClick(out, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    Commit();
    const int id = w->Module().RecordID();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106 where ID = %1").arg(id)), 1);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TAXDATE = '2026-03-06'").arg(March1)), 1);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPNOUTTAX1 where ID = %1 and TAXTYPE >= 0").arg(id)), 0);
}

// The input grid's dates as a clerk types them: a tax date left with Tab is taken and the next
// cell is current; Esc in an open editor gives the cell its value back and leaves the window open;
// Enter takes an SSP date; "Simpan & Tutup" stores both on the bill.
TEST_F(VatReturnWindowTest, InputDatesTakenWithTabAndEnterAndEscInTheEditorKeepsTheWindow)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Masukan"));
    QTableView* in = w->dbg1106B;
    const int b = RowOf(w->Module().PurchaseList(), BuyMarch);
    const int taxDate = ColumnTitled(in, QStringLiteral("Tgl Faktur Pajak"));
    const auto typeInto = [&](int column, const QString& text, Qt::Key leave) {
        in->setFocus();
        in->setCurrentIndex(in->model()->index(b, column));
        QTest::keyClick(in, Qt::Key_F2);
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) {
            ADD_FAILURE() << "no cell editor";
            return;
        }
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, leave);
        QApplication::processEvents();
    };
    typeInto(taxDate, DateToStr(EncodeDate(2026, 3, 11)), Qt::Key_Tab);
    EXPECT_EQ(w->Module().PurchaseList().Rows[std::size_t(b)].TglPajak, EncodeDate(2026, 3, 11));
    EXPECT_NE(in->currentIndex().column(), taxDate) << "Tab stays in the cell";

    const QString before = Cell(in, b, taxDate);
    typeInto(taxDate, DateToStr(EncodeDate(2026, 3, 15)), Qt::Key_Escape);
    ASSERT_FALSE(Form.isNull()) << "Esc in the cell editor closed the window";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Cell(in, b, taxDate), before);
    EXPECT_EQ(w->Module().PurchaseList().Rows[std::size_t(b)].TglPajak, EncodeDate(2026, 3, 11));

    const int ssp = ColumnTitled(in, QStringLiteral("Tgl SSP"));
    if (in->isColumnHidden(ssp))
        in->setColumnHidden(ssp, false);
    typeInto(ssp, DateToStr(EncodeDate(2026, 3, 12)), Qt::Key_Return);
    EXPECT_EQ(w->Module().PurchaseList().Rows[std::size_t(b)].TglSSP, EncodeDate(2026, 3, 12));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();

    for (int i = 0; i < 4; ++i)
        Dialogs->Answer(mrOk);
    QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_TRUE(testsupport::WaitFor([&] { return Form.isNull() || !Form->isVisible(); }));
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and TAXDATE = '2026-03-11'").arg(BuyMarch)), 1);
}

// Two clerks on the same stored return: the first moves a row to "II.3" and so holds the return;
// the second's click on the same row is refused with the lock message, and the second window
// shows the row as it is stored, its figures unchanged. The first saves; the second, told of the
// change, then sees the row in "II.3".
TEST_F(VatReturnWindowTest, ASecondClerkOnTheSameReturnIsRefusedAndSeesTheFirstOnesSave)
{
    MakeDocuments();
    const int id = SavedReturn(3);
    Tfrm1106* w = Open(id);
    auto otherDb = testsupport::OpenCompany(Company.Path());
    QPointer<Tfrm1106> second = new Tfrm1106(nullptr, otherDb.get(), 1, id, -1);
    second->resize(1000, 640);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.data()));
    QApplication::processEvents();

    // The first clerk.
    w->activateWindow();
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    const int r = RowOf(w->Module().SalesList(), March1);
    const int c23 = ColumnTitled(out, QStringLiteral("II.3")), c21 = ColumnTitled(out, QStringLiteral("II.1"));
    ClickCell(out, r, c23);
    ASSERT_EQ(w->Module().SalesList().Rows[std::size_t(r)].TaxType, 3);
    ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();

    // The second clerk, on the same row.
    second->activateWindow();
    second->PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    QTableView* out2 = second->DBGrid1View;
    const int r2 = RowOf(second->Module().SalesList(), March1);
    const QString otherDPP = second->lblOtherDPP->text(), collectorDPP = second->lblCollectorDPP->text();
    Dialogs->Answer(mrOk);
    ClickCell(out2, r2, c23);
    const QString told = (Errors + Dialogs->Messages()).join(u'|');
    EXPECT_TRUE(told.contains(ProjectResourceString::MSG_CANNOT_LOCKED.Text())) << told.toStdString();
    EXPECT_EQ(second->Module().SalesList().Rows[std::size_t(r2)].TaxType, 1);
    EXPECT_EQ(Cell(out2, r2, c21), QStringLiteral("1"));
    EXPECT_EQ(Cell(out2, r2, c23), QStringLiteral("0"));
    EXPECT_EQ(second->lblOtherDPP->text(), otherDPP);
    EXPECT_EQ(second->lblCollectorDPP->text(), collectorDPP);
    Errors.clear();

    // The first saves.
    for (int i = 0; i < 3; ++i)
        Dialogs->Answer(mrOk);
    QTest::keyClick(out, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    ASSERT_TRUE(testsupport::WaitFor([&] { return second->Module().RefreshMark(); }));
    // The second clerk's next click is told of the change and shows the stored return.
    Dialogs->Restart();
    Dialogs->Answer(mrOk);
    ClickCell(out2, r2, c21);
    QApplication::processEvents();
    const int r3 = RowOf(second->Module().SalesList(), March1);
    EXPECT_EQ(second->Module().SalesList().Rows[std::size_t(r3)].TaxType, 3) << (Errors + Dialogs->Messages()).join(u'|').toStdString();
    EXPECT_EQ(Cell(out2, r3, c23), QStringLiteral("1"));
    delete second.data();
}

// A sale carrying the luxury-goods tax, classified "II.1": "Induk Bagian III" shows its
// luxury-goods tax as self-collected (plain SQL over the invoice); with its VAT tick taken off
// (the second tax alone ticked) line 2 of "Induk Bagian I" takes its luxury-goods base in place
// of its VAT base and none of its VAT, while the luxury-goods tax stays.
TEST_F(VatReturnWindowTest, TheLuxuryGoodsTaxOfASaleShowsOnBothPages)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', "
                        "'1601', 'PPnBM')"));
    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO = 'S'"));
    Commit();
    auto sale = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    sale->ConnectDatabase();
    sale->OpenInvoice(-1);
    sale->SetCustomerID(Customer);
    sale->SetInvoiceDate(EncodeDate(2026, 3, 9));
    sale->SetTaxDate(true, EncodeDate(2026, 3, 9));
    sale->SetTaxFormCode(QStringLiteral("010"));
    sale->SetTaxes(1, 2);
    const int line = sale->AppendLine(QStringLiteral("S"));
    sale->SetLineQuantity(line, C("2"));
    sale->SetLinePrice(line, C("10000"));
    sale->SetLineTaxCodes(line, QStringLiteral("PL"));
    sale->SetTaxFormNumber(QStringLiteral("26.00000009"));
    sale->SaveAndCommit();
    const int luxury = sale->Header().ARInvoiceID;
    sale.reset();
    Commit();
    const Currency vat = Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(luxury)));
    const Currency tax2 = Rounded(Amount(QStringLiteral("select TAX2AMOUNT from ARINV where ARINVOICEID = %1").arg(luxury)));
    const Currency base1 =
        Rounded(Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from ARINVDET where ARINVOICEID = %1").arg(luxury)));
    const Currency base2 =
        Rounded(Amount(QStringLiteral("select sum(TAXABLEAMOUNT2) from ARINVDET where ARINVOICEID = %1").arg(luxury)));
    ASSERT_GT(tax2, Currency());

    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Induk Bagian III"));
    EXPECT_EQ(w->lblBMSendiri->text(), Figure(tax2));
    EXPECT_EQ(w->lblBMKurang->text(), Figure(tax2));
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblOtherDPP->text(), Figure(base1));
    EXPECT_EQ(w->lblOtherPPN->text(), Figure(vat));

    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    const int r = RowOf(w->Module().SalesList(), luxury);
    const int tax1 = ColumnTitled(out, QStringLiteral("Pajak 1"));
    ASSERT_FALSE(w->OutputModel().Locked(r, tax1));
    ClickCell(out, r, tax1);
    ASSERT_NE(w->Module().SalesList().Rows[std::size_t(r)].Tax1DataType, 1) << Shown().toStdString();
    ShowPage(QStringLiteral("Induk Bagian I"));
    EXPECT_EQ(w->lblOtherDPP->text(), Figure(base2));
    EXPECT_EQ(w->lblOtherPPN->text(), Figure(Currency()));
    ShowPage(QStringLiteral("Induk Bagian III"));
    EXPECT_EQ(w->lblBMSendiri->text(), Figure(tax2));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// "Induk Bagian II" computes the payment from the ticked documents (plain SQL gives the VAT of
// the sales and of the purchase), the VAT paid in advance typed on the page makes it an
// over-payment, which brings the choices forward with compensation stored; compensating to a
// chosen period starts at the month after the return's, a target not after the return is refused
// and the stored one kept, a refund enables its criteria, and the choice comes back on reopening.
TEST_F(VatReturnWindowTest, ThePaymentPageComputesTheOverPaymentAndKeepsItsChoiceAcrossAReload)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    Commit();
    const Currency sales =
        Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(March1))) +
        Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(March2)));
    const Currency bought = Rounded(Amount(QStringLiteral("select TAX1AMOUNT from APINV where APINVOICEID = %1").arg(BuyMarch)));
    ASSERT_GT(sales, bought);

    ShowPage(QStringLiteral("Induk Bagian II"));
    testsupport::ShotOfWindow(w, "vat-return-induk2");
    EXPECT_EQ(w->lblIIA->text(), Figure(sales));
    EXPECT_EQ(w->lblIIC->text(), Figure(bought));
    EXPECT_EQ(w->lblIID->text(), Figure(sales - bought));
    EXPECT_EQ(w->lblIIF->text(), Figure(Currency())) << "no correction";
    EXPECT_EQ(w->Module().TaxTotal().PPNPayable, sales - bought) << "the window's balance in the module's totals";
    EXPECT_TRUE(w->rb2D->isChecked());
    EXPECT_FALSE(w->rb2F->isEnabled());
    EXPECT_FALSE(w->rbkompensasi->isEnabled()) << "nothing paid too much";
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 0);

    // Exactly what is owed paid in advance: D is 0, still no over-payment.
    TypeInto(w->DBEdit5, Figure(sales - bought));
    EXPECT_EQ(w->lblIID->text(), Figure(Currency()));
    EXPECT_FALSE(w->rbkompensasi->isEnabled());
    // 100 more: paid too much; compensation with the next period is chosen and stored.
    TypeInto(w->DBEdit5, Figure(sales - bought + C("100")));
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("AMOUNTTAXOUT1")), sales - bought + C("100"));
    EXPECT_EQ(w->lblIID->text(), QStringLiteral("(100)"));
    EXPECT_TRUE(w->rbkompensasi->isEnabled());
    EXPECT_TRUE(w->rbkompensasi->isChecked());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 1);
    EXPECT_FALSE(w->rbKriteria1->isEnabled());
    EXPECT_FALSE(w->cbKompensasiKe->isEnabled());

    // To a chosen period: April 2026, the month after the return's.
    Click(w->rbKompensasiKe);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 3);
    EXPECT_TRUE(w->cbKompensasiKe->isEnabled());
    EXPECT_EQ(w->cbKompensasiKe->currentText(), QStringLiteral("April"));
    EXPECT_EQ(w->edtKompensasiKe->value(), 2026);
    EXPECT_EQ(w->Module().Detail().Date(QStringLiteral("PERIODEKOMPENSASI")), EncodeDate(2026, 4, 1));
    // February is not after March: refused, April kept, the clerk back in the month box.
    w->cbKompensasiKe->setFocus();
    w->cbKompensasiKe->setCurrentIndex(w->cbKompensasiKe->findText(QStringLiteral("Februari")));
    QTest::keyClick(w->cbKompensasiKe, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Kompensasi must be greater than Masa Pajak")});
    EXPECT_EQ(w->Module().Detail().Date(QStringLiteral("PERIODEKOMPENSASI")), EncodeDate(2026, 4, 1));
    EXPECT_EQ(QApplication::focusWidget(), w->cbKompensasiKe)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
    Errors.clear();
    // May is taken.
    w->cbKompensasiKe->setCurrentIndex(w->cbKompensasiKe->findText(QStringLiteral("Mei")));
    QTest::keyClick(w->cbKompensasiKe, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->Module().Detail().Date(QStringLiteral("PERIODEKOMPENSASI")), EncodeDate(2026, 5, 1));

    // A refund: its criteria open, none chosen for a return that is no correction; the clerk
    // picks the preliminary refund of article 17C.
    Click(w->rbRestitusi);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 2);
    EXPECT_TRUE(w->rbKriteria2->isEnabled());
    EXPECT_FALSE(w->cbKompensasiKe->isEnabled());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 0);
    Click(w->rbKriteria2);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 2);
    // Back to compensating to May: the criterion goes.
    Click(w->rbKompensasiKe);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 0);
    EXPECT_FALSE(w->rbKriteria2->isChecked());
    EXPECT_EQ(w->cbKompensasiKe->currentText(), QStringLiteral("Mei"));

    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    const int id = w->Module().RecordID();
    Commit();
    EXPECT_EQ(Int(QStringLiteral("select TIPELEBIHBAYAR from PPN1106 where ID = %1").arg(id)), 3);
    EXPECT_EQ(Amount(QStringLiteral("select AMOUNTTAXOUT1 from PPN1106 where ID = %1").arg(id)), sales - bought + C("100"));
    EXPECT_EQ(Text(QStringLiteral("select cast(PERIODEKOMPENSASI as varchar(10)) from PPN1195DET where ID = %1").arg(id)),
              QStringLiteral("2026-05-01"));

    delete Form.data();
    w = Open(id);
    ShowPage(QStringLiteral("Induk Bagian II"));
    EXPECT_EQ(w->lblIID->text(), QStringLiteral("(100)"));
    EXPECT_TRUE(w->rbKompensasiKe->isChecked());
    EXPECT_TRUE(w->rbKompensasiKe->isEnabled());
    EXPECT_EQ(w->cbKompensasiKe->currentText(), QStringLiteral("Mei"));
    EXPECT_EQ(w->edtKompensasiKe->value(), 2026);
    EXPECT_EQ(w->DBEdit5->text(), Tfrm1106::ShownAmount(sales - bought + C("100"), true));
    // Owing again: the choices close and the stored one stays.
    TypeInto(w->DBEdit5, Figure(Currency()));
    EXPECT_FALSE(w->rbKompensasiKe->isEnabled());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 3);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The deemed input tax: ticked with Space under the input grid, its rates and amounts open, the
// import columns leave the grid, and line C takes the deemed tax instead of the purchases.
TEST_F(VatReturnWindowTest, TheDeemedInputTaxReplacesThePurchasesInLineC)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Masukan"));
    EXPECT_FALSE(w->edtItemRate->isEnabled());
    EXPECT_FALSE(ColumnHidden(w->dbg1106B, QStringLiteral("I.1")));
    w->cbPedoman->setFocus();
    QTest::keyClick(w->cbPedoman, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("ISUSEROLEIN1")), 1);
    EXPECT_TRUE(w->edtItemRate->isEnabled());
    EXPECT_TRUE(ColumnHidden(w->dbg1106B, QStringLiteral("I.1")));
    TypeInto(w->edtItemRate, QStringLiteral("10"));
    TypeInto(w->edtItemAmount, Figure(C("1500")));
    EXPECT_EQ(w->edtItemTotal->text(), Tfrm1106::ShownAmount(Rounded(C("150")), true));
    TypeInto(w->edtKompensasi, Figure(C("20")));
    testsupport::ShotOfWindow(w, "vat-return-input-pedoman");
    ShowPage(QStringLiteral("Induk Bagian II"));
    EXPECT_EQ(w->lblIIC->text(), Figure(Rounded(C("150")) + C("20")));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// "Induk Bagian III": self-construction, the luxury-goods figures while the return is liable for
// that tax, the attachments and the signatory, stored and shown again on reopening.
TEST_F(VatReturnWindowTest, TheAttachmentsPageIsStoredAndShownAgain)
{
    MakeDocuments();
    Tfrm1106* w = Open(-1);
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Induk Bagian III"));
    EXPECT_TRUE(w->PanelBM1106->isVisible());
    TypeInto(w->edtBuild, Figure(C("2000")));
    TypeInto(w->edtBuildDate, DateToStr(EncodeDate(2026, 3, 15)));
    TypeInto(w->edtBuildNTPP, QStringLiteral("NTPN-77"));
    TypeInto(w->DBEdit6, Figure(C("40")));
    EXPECT_EQ(w->lblBMKurang->text(), QStringLiteral("(40)"));
    EXPECT_EQ(w->lblBMPembetulan->text(), Figure(Currency()));
    Click(w->cb1111A1);
    Click(w->cbSuratKuasa);
    Click(w->cbLapiran1);
    Click(w->rbPKP2);
    TypeInto(w->edtnama, QStringLiteral("Budi Santoso"));
    testsupport::ShotOfWindow(w, "vat-return-induk3");
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEPKP")), 2);
    // Not liable after all: the luxury-goods part leaves the page.
    ShowPage(QStringLiteral("Perusahaan"));
    Click(w->chkWajibPajak);
    ShowPage(QStringLiteral("Induk Bagian III"));
    EXPECT_FALSE(w->PanelBM1106->isVisible());
    w->edtJabatan->setFocus();
    QTest::keyClicks(w->edtJabatan, QStringLiteral("Direktur"));
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    const int id = w->Module().RecordID();
    Commit();
    EXPECT_EQ(Amount(QStringLiteral("select BUILDAMOUNT from PPN1106 where ID = %1").arg(id)), C("2000"));
    EXPECT_EQ(Text(QStringLiteral("select BUILDNTPP || '|' || BUILDDATE || '|' || NAMA || '|' || JABATAN || '|' || "
                                  "TIPEPKP || '|' || LAMPIRANKE1 from PPN1106 where ID = %1")
                       .arg(id)),
              QStringLiteral("NTPN-77|2026-03-15|Budi Santoso|Direktur|2|1"));
    const QString flags = Text(QStringLiteral("select LAMPIRANBM from PPN1195DET where ID = %1").arg(id));
    EXPECT_EQ(flags.mid(1, 1), QStringLiteral("1")) << "Surat Kuasa Khusus";
    EXPECT_EQ(flags.mid(11, 1), QStringLiteral("1")) << "1111 A1";
    EXPECT_EQ(flags.mid(10, 1), QStringLiteral("0")) << "1111 AB";
    EXPECT_EQ(Amount(QStringLiteral("select SETORMUKABM from PPN1195DET where ID = %1").arg(id)), C("40"));

    delete Form.data();
    w = Open(id);
    ShowPage(QStringLiteral("Induk Bagian III"));
    EXPECT_EQ(w->edtnama->text(), QStringLiteral("Budi Santoso"));
    EXPECT_EQ(w->edtBuildDate->Date(), EncodeDate(2026, 3, 15));
    EXPECT_TRUE(w->cb1111A1->isChecked());
    EXPECT_FALSE(w->cb1111AB->isChecked());
    EXPECT_TRUE(w->cbSuratKuasa->isChecked());
    EXPECT_TRUE(w->cbLapiran1->isChecked());
    EXPECT_TRUE(w->rbPKP2->isChecked());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Spt Masa PPN '%1'").arg(w->Module().PPNNo()));
    EXPECT_FALSE(w->Module().Header().Editing()) << "showing a stored return changes nothing";
}

// Another user saves the return the clerk has open: the clerk's next keystroke is told so, the
// window shows the other user's text and the clerk's edit does not begin.
TEST_F(VatReturnWindowTest, AnotherUsersSaveIsToldAndShownBeforeTheClerkEdits)
{
    MakeDocuments();
    const int id = SavedReturn(3);
    Tfrm1106* w = Open(id);
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        TdmPPN1106 other(nullptr, otherDb.get(), nullptr, 1, id);
        other.Connect();
        other.SetHeaderValue(QStringLiteral("NAMA"), QStringLiteral("Sari"));
        other.SaveRecord(true);
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().RefreshMark(); }));
    ShowPage(QStringLiteral("Induk Bagian III"));
    Dialogs->Answer(mrOk);
    TypeInto(w->edtJabatan, QStringLiteral("Manajer"));
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Messages().value(0),
              QStringLiteral("Another user has changed this transaction,\rKESTROVA will refresh it before you edit it."));
    EXPECT_EQ(w->edtnama->text(), QStringLiteral("Sari"));
    EXPECT_EQ(w->Module().Header().Text(QStringLiteral("JABATAN")), QString());
    EXPECT_FALSE(w->Module().RefreshMark());
}

// A return another user deleted while the clerk had it open: the clerk's next edit is told the
// return is gone (not refreshed into an empty return with messages about its empty fields), and
// no save brings back a return, or rows of one, that no longer exists.
TEST_F(VatReturnWindowTest, AReturnAnotherUserDeletedIsNotSavedBack)
{
    MakeDocuments();
    const int id = SavedReturn(3);
    ASSERT_GT(RowCount(QStringLiteral("select count(*) from PPNOUTTAX1 where ID = %1").arg(id)), 0);
    Tfrm1106* w = Open(id);
    {
        testsupport::SecondUser other(Company.Path(),
                                      QStringLiteral("execute block as begin "
                                                     "delete from PPNOUTTAX1 where ID = %1; delete from PPNOUTTAX2 where ID = %1; "
                                                     "delete from PPNINTAX1 where ID = %1; delete from PPNINTAX2 where ID = %1; "
                                                     "delete from PPN1195DET where ID = %1; delete from PPN1106 where ID = %1; end")
                                          .arg(id));
        other.Commit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().RefreshMark(); }));
    ShowPage(QStringLiteral("Induk Bagian III"));
    for (int i = 0; i < 4; ++i)
        Dialogs->Answer(mrOk);
    TypeInto(w->edtJabatan, QStringLiteral("Manajer"));
    QApplication::processEvents();
    QTest::keyClick(w->edtJabatan, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    Commit();
    const QString told = (Errors + Dialogs->Messages()).join(u'|');
    // Told once, plainly, and the window still shows the return the clerk had.
    EXPECT_EQ(Errors.value(0), ProjectResourceString::MSG_DATAHASDELETE.Text()) << told.toStdString();
    EXPECT_TRUE(Dialogs->Messages().isEmpty()) << told.toStdString();
    EXPECT_EQ(w->cboFromPeriod->currentText(), QStringLiteral("Maret"));
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("ID")), id);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PPN1106")), 0) << told.toStdString();
    EXPECT_EQ(RowCount(QStringLiteral("select (select count(*) from PPNOUTTAX1) + (select count(*) from PPNINTAX1) + "
                                      "(select count(*) from PPN1195DET) from ABS(1)")),
              0)
        << told.toStdString();
}

// A correction: the payment of the correction takes the place of that of an under-payment, the
// amount of the corrected return is typed as E, and with "Lebih bayar" beside F only F decides:
// F = D - E below 0 opens the choices with compensation stored, a refund of a correction starts
// at the ordinary procedure of article 17C, and back to D (owed) the choices close, the stored
// one kept.
TEST_F(VatReturnWindowTest, ACorrectionDecidesTheOverPaymentByLineF)
{
    MakeDocuments();
    const int march = SavedReturn(3);
    Commit();
    const Currency sales =
        Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(March1))) +
        Rounded(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(March2)));
    const Currency bought = Rounded(Amount(QStringLiteral("select TAX1AMOUNT from APINV where APINVOICEID = %1").arg(BuyMarch)));
    Tfrm1106* w = Open(-1, march);
    ShowPage(QStringLiteral("Induk Bagian II"));
    EXPECT_TRUE(w->edtTglPembetulan->isVisible());
    EXPECT_FALSE(w->edtTglKurangBayar->isVisible());
    EXPECT_TRUE(w->edtPembetulan07->isEnabled());
    EXPECT_TRUE(w->rb2F->isEnabled());
    EXPECT_EQ(w->lblIID->text(), Figure(sales - bought));

    TypeInto(w->edtPembetulan07, Figure(sales - bought + C("300")));
    EXPECT_EQ(w->Module().Header().Cur(QStringLiteral("JUMLAHPEMBETULAN")), sales - bought + C("300"));
    EXPECT_EQ(w->lblIIF->text(), QStringLiteral("(300)"));
    Click(w->rb2D);
    EXPECT_FALSE(w->Module().IsLebihBayarPembetulan());
    EXPECT_FALSE(w->rbkompensasi->isEnabled()) << "D is owed";
    Click(w->rb2F);
    EXPECT_TRUE(w->Module().IsLebihBayarPembetulan());
    EXPECT_TRUE(w->rbkompensasi->isEnabled());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 1);
    Click(w->rbRestitusi);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 2);
    EXPECT_TRUE(w->rbKriteria1->isChecked());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 1);
    // Unticking a criterion that is not the stored one changes nothing stored.
    w->Module().SetIsPengembalian(false);
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 1);
    Click(w->rb2D);
    EXPECT_FALSE(w->rbRestitusi->isEnabled());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 2);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();

    // Stored and reopened: the corrected return owed more (E above 0), so no over-payment choice
    // is shown checked, while the stored refund stays.
    for (int i = 0; i < 3; ++i)
        Dialogs->Answer(mrOk);
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    const int id = w->Module().RecordID();
    ASSERT_GT(id, march);
    delete Form.data();
    w = Open(id);
    ShowPage(QStringLiteral("Induk Bagian II"));
    EXPECT_EQ(w->edtPembetulan07->text(), Figure(sales - bought + C("300")));
    EXPECT_FALSE(w->rbRestitusi->isChecked());
    EXPECT_FALSE(w->rbkompensasi->isChecked());
    EXPECT_EQ(w->Module().Header().Int(QStringLiteral("TIPELEBIHBAYAR")), 2);
    EXPECT_TRUE(w->rb2D->isChecked());
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The default target of compensating to a chosen period is the month after the return's, across
// the year's end; a return that owes nothing offers no choice until the advance paid exceeds it.
TEST_F(VatReturnWindowTest, TheDefaultCompensationTargetIsTheNextMonth)
{
    struct Case {
        int Month;
        const char* Shown;
        int Year;
    };
    for (const Case c : {Case{12, "Januari", 2027}, Case{6, "Juli", 2026}}) {
        SCOPED_TRACE(c.Month);
        Tfrm1106* w = Open(-1);
        w->edtTahun->setFocus();
        w->edtTahun->selectAll();
        QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
        QTest::keyClick(w->edtTahun, Qt::Key_Tab);
        for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
            combo->setFocus();
            combo->setCurrentIndex(c.Month - 1);
            QTest::keyClick(combo, Qt::Key_Return);
        }
        ShowPage(QStringLiteral("Induk Bagian II"));
        EXPECT_FALSE(w->rbKompensasiKe->isEnabled());
        TypeInto(w->DBEdit5, QStringLiteral("100"));
        EXPECT_EQ(w->lblIID->text(), QStringLiteral("(100)"));
        Click(w->rbKompensasiKe);
        EXPECT_EQ(w->cbKompensasiKe->currentText(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(w->edtKompensasiKe->value(), c.Year);
        EXPECT_EQ(w->Module().Detail().Date(QStringLiteral("PERIODEKOMPENSASI")), EncodeDate(c.Year, c.Month % 12 + 1, 1));
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        delete Form.data();
    }
}

// The buttons at the window's foot are pressed from the keyboard: each save caption marks a key
// no other control of the window marks, and that key, typed in the header, presses that button.
// (Their work is cut off first: only the press is watched here.) The header and pages leave no
// letter of "Batal" free; Cancel keeps the word every window uses and is pressed by Esc.
TEST_F(VatReturnWindowTest, EachButtonAtTheFootIsPressedByItsOwnAccessKey)
{
    Tfrm1106* w = Open(-1);
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    // The foot shows under every page: its keys are clear of each page's captions.
    for (int page = 0; page < w->PageControl1->count(); ++page) {
        w->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ShownAccessKeyClashes(w), QStringList()) << w->PageControl1->tabText(page).toStdString();
    }
    w->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(w->buttonCancel->text(), QStringLiteral("Batal"));
    EXPECT_TRUE(w->buttonCancel->property("Cancel").toBool()) << "Esc presses Cancel";
    for (QPushButton* button : {w->btnSaveClose, w->btnSaveNew}) {
        SCOPED_TRACE(button->objectName().toStdString() + " " + button->text().toStdString());
        const QChar key = testsupport::AccessKeyOf(button->text());
        ASSERT_FALSE(key.isNull()) << "no access key";
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        w->edtNOSPT->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.unicode()), Qt::AltModifier);
        EXPECT_TRUE(clicked.wait(1000) || clicked.size() == 1) << "Alt+" << QString(key).toStdString() << " did not press it";
        EXPECT_EQ(clicked.size(), 1);
    }
}

} // namespace vatwindow
