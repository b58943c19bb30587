// The purchase return window typed as a clerk types, on a new (Indonesian) installation: the
// vendor by its number, the bill picked with the keyboard, the item keyed into the grid with all
// that is left of it offered, a quantity over what is left refused with its message in between,
// and Ctrl+S with the quantity's editor still open; the cost notice answered. What the company
// holds is read back, the printed return and its VAT return note are saved as PDF from the
// preview and read as text; the description column picks a line of the bill; closing with
// typed lines asks; the list shows and deletes the return.

#include "ReturnFixture.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/DebitMemo.h"
#include "purchase/DebitMemoForm.h"
#include "core/PurchaseText.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/DebitMemosDM.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "support/ProductFeaturesSetting.h"
#include "settings/Registry.h"
#include "ui/ProjectJobSearchForm.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"
#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/PreviewWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "templates/TemplatesDM.h"
#include "ui/DocumentPreview.h"
#include "ui/NvActivitiesForm.h"
#include "vcl/Graphics.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseReturnWindowTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // The company's own printed forms, as a new installation makes them.
        Exec(QStringLiteral("delete from TEMPLATE"));
        Commit();
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
        Bill = SavedInvoice("A", "10", "3000");
    }
    // The object name of the window a key opens over the return ("" for none), left with Esc
    // unless told otherwise.
    static QString ModalOpenedBy(int key, Qt::KeyboardModifiers mods, bool leave = true)
    {
        QString opened;
        ClerkKeyboard keys;
        keys.Key(key, mods).Then([&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QString();
        });
        if (leave)
            keys.Key(Qt::Key_Escape);
        EXPECT_TRUE(keys.Type(5000));
        return opened;
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        SetSerialNumberEntryHook({});
        Form.reset();
        Program.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                w->close();
        Messages.RestoreLanguage();
        ReturnTest::TearDown();
    }
    void Open(int id = -1)
    {
        Form = std::make_unique<TfrmDebitMemo>(nullptr, Db.get(), id, Clerk);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QString Amount(const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); }
    QString Amount(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }
    // The vendor by its number, then the bill chosen with the keyboard in the invoice list.
    void TypeTheHeader()
    {
        Form->edtVendNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(Form->Module().Header().VendorID, Vendor);
        Form->cboInvoiceNo->setFocus();
        for (int i = 0; i < Form->cboInvoiceNo->count() && Form->Module().Header().APInvoiceID != Bill; ++i)
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
        ASSERT_EQ(Form->Module().Header().APInvoiceID, Bill);
    }
    // The item typed into the first row's item cell, then Enter; false when the keys did not get
    // through.
    bool TypeTheItem(const char* item)
    {
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColItem);
        return ClerkKeyboard().Text(QString::fromLatin1(item)).Key(Qt::Key_Return).Type(5000);
    }
    // A bill of two genset lines (SN-1 and SN-2) and a new return of it typed with both lines,
    // the clerk allowed to enter serial numbers.
    bool TypeTwoGensetLinesOfABill()
    {
        auto bill = Invoice({{"N", "1", "3000"}, {"N", "1", "3000"}});
        bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
        bill->SetLineSerialNumbers(1, {QStringLiteral("SN-2")});
        bill->SaveAndCommit();
        Bill = bill->Header().APInvoiceID;
        bill.reset();
        LetTheClerkEnterSerialNumbers();
        Open();
        TypeTheHeader();
        Dialogs.Answer(mrYes);
        Dialogs.Answer(mrYes);
        if (!TypeTheItem("N"))
            return false;
        Form->DBGrid1->setCurrentCell(1, TfrmDebitMemo::ColItem);
        if (!ClerkKeyboard().Text(QStringLiteral("N")).Key(Qt::Key_Return).Type(5000))
            return false;
        EXPECT_EQ(Form->Module().LineCount(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        return Form->Module().LineCount() == 2;
    }
    // The preview window the print opened, saved as PDF and read back as text.
    QString PreviewPdfText(const char* shot)
    {
        QWidget* preview = ShownPreview();
        EXPECT_TRUE(preview);
        if (!preview)
            return QString();
        ShotOfWindow(preview, shot);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        SetDocumentPreviewPdfFileAsker([&] { return pdf; });
        auto* savePdf = preview->findChild<QToolButton*>(QStringLiteral("btnPDF"));
        EXPECT_TRUE(savePdf);
        if (savePdf)
            savePdf->click();
        SetDocumentPreviewPdfFileAsker({});
        preview->close();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    // The serial-number entry works on the program's company connection as the signed-in clerk,
    // who enters serial numbers.
    struct Connection {
        TdmDatabase Dm;
        explicit Connection(TIBDatabase* db)
        {
            Dm.NvDatabase()->Firebird()->AdoptDatabase(db);
            SetDatabaseDM(&Dm);
            SetCurrentUserID(Clerk);
        }
        ~Connection()
        {
            Dm.NvDatabase()->Firebird()->DetachDatabase();
            SetDatabaseDM(nullptr);
        }
    };
    void LetTheClerkEnterSerialNumbers()
    {
        Exec(QStringLiteral("update USERS set ENTERSERIALNUMBER = 1 where USERID = %1").arg(Clerk));
        Commit();
        if (!Program)
            Program = std::make_unique<Connection>(Db.get());
    }
    std::unique_ptr<Connection> Program;
    std::unique_ptr<TfrmDebitMemo> Form;
    int Bill = 0;
};

// The clerk keys a return of four of the ten bought: the window offers all ten when the item is
// typed, five more than is left is refused in between, and Ctrl+S saves with the quantity's
// editor open. The return prints with its number, item and amounts, and its VAT return note in
// two sheets.
TEST_F(PurchaseReturnWindowTest, AClerkKeysAPurchaseReturnAgainstABillAndPrintsIt)
{
    Open();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Retur Pembelian Baru"));
    EXPECT_EQ(QApplication::focusWidget(), Form->edtVendNo);
    // The template names the vendor's label as its printed form does.
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblVendor"))->text(), QStringLiteral("Nama Pemasok"));
    EXPECT_EQ(Form->btnSave->text(), QStringLiteral("&Simpan"));
    ASSERT_GT(Form->Module().Header().TemplateID, 0);
    ShotOfWindow(Form.get(), "purchase-return-new");
    TypeTheHeader();
    EXPECT_TRUE(Form->cbxIsTaxable->isChecked());

    // The item typed: all that is left is offered (Yes), then four typed over it.
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("10"));
    EXPECT_EQ(Form->Module().Line(0).BrutoUnitPrice, C("3000"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColPrice)->text(), Amount("3000"));
    // Eleven is more than the bill bought: refused, the line keeps its ten.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Questions().back().message, QStringLiteral("Tidak dapat meretur melebihi jumlah yang dibeli"));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("10"));
    // Four, saved with Ctrl+S while the editor is open; the notice of the cost answered.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 3u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsModified());
    const TDebitMemoHeader& h = Form->Module().Header();
    EXPECT_EQ(Form->txtReturnAmount->text(), Amount("12000"));
    EXPECT_EQ(Form->txtTax1->text(), Amount("1200"));
    EXPECT_EQ(Form->txtTotal->text(), Amount("13200"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Retur Pembelian ") + h.InvoiceNo);
    // The lines' tab counts them; the serial-number cell of a stock line carries the barcode mark.
    EXPECT_EQ(Form->PageControl1->tabText(0), QStringLiteral("#1 | 1 Barang"));
    ASSERT_TRUE(Form->DBGrid1->item(0, TfrmDebitMemo::ColSN));
    EXPECT_FALSE(Form->DBGrid1->item(0, TfrmDebitMemo::ColSN)->icon().isNull());
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColSN)->background().color(), QColor(Qt::white));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblRate"))->text(), QStringLiteral("Kurs :"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblFiscalRate"))->text(), QStringLiteral("Kurs Pajak"));

    // What the company holds.
    const int id = h.APReturnID;
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APRETURN where APRETURNID = %1 and APINVOICEID = %2")
                       .arg(id)
                       .arg(Bill)),
              C("12000"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1 and ITEMNO = 'A' and INVOICESEQ = 1")
                       .arg(id)),
              C("4"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(Bill)), C("19800"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("6"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
    ShotOfWindow(Form.get(), "purchase-return");

    // The printed return.
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool preview) {
        ++prints;
        EXPECT_TRUE(preview);
    });
    Form->PriviewButton->click();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QString text = PreviewPdfText("purchase-return-preview");
    EXPECT_TRUE(text.contains(h.InvoiceNo)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Semen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("12000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("13200"))) << text.toStdString();

    // The VAT return note through its default template; where the workstation prints tax
    // documents in two sheets, the issuer's and the buyer's.
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteInteger(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 2);
    struct Restore {
        TRegIniFile& Settings;
        ~Restore() { Settings.WriteInteger(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 1); }
    } restore{settings};
    Q_EMIT Form->popPrint->aboutToShow();
    ASSERT_FALSE(Form->NotaRetur1->actions().isEmpty());
    Form->NotaRetur1->actions().first()->trigger();
    ASSERT_EQ(prints, 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    text = PreviewPdfText("purchase-return-nota");
    EXPECT_TRUE(text.contains(h.InvoiceNo)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lembar ke-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lembar ke-2"))) << text.toStdString();
    EXPECT_EQ(Form->PriviewButton->text(), DebitMemoText::NOTA_RETUR.Text());
}

// The description column offers the bill's lines: the clerk picks the second line by keyboard
// and the line takes that line's item, price and what is left of it.
TEST_F(PurchaseReturnWindowTest, TheDescriptionColumnPicksALineOfTheBill)
{
    auto bill = Invoice({{"B", "5", "2000"}, {"A", "3", "4000"}});
    bill->SaveAndCommit();
    Bill = bill->Header().APInvoiceID;
    bill.reset();
    Open();
    TypeTheHeader();
    ASSERT_EQ(Form->InvoiceLinePickList().size(), 2);
    Dialogs.Answer(mrYes);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColDescription);
    // F2 opens the editor; Down moves to the second entry of its list; Enter takes it.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Down).Key(Qt::Key_Down).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Form->Module().Line(0).InvoiceSeq, 2);
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Form->Module().Line(0).BrutoUnitPrice, C("4000"));
}

// Closing with a typed line asks: Cancel stays with the line, No leaves and stores nothing. A
// new return without a vendor closes without a question.
TEST_F(PurchaseReturnWindowTest, ClosingWithTypedLinesAsksAndNoStoresNothing)
{
    Open();
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(Dialogs.Questions().empty());
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Form->Module().LineCount(), 1);
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETURN")), Currency());
}

// The server refuses the commit of the return the clerk typed: Ctrl+S tells the error and the
// window stays with the return as typed, nothing of it stored, its number still the series'.
// The clerk keys another quantity and saves with Ctrl+S with the editor open: the return is
// stored once, under the number the window showed, with the quantity last keyed.
TEST_F(PurchaseReturnWindowTest, AReturnWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    const auto Text = [&](const QString& sql) {
        Commit();
        return SelectText(Q(), sql);
    };
    const Currency stock = Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'"));
    Open();
    const QString number = Form->editInvoiceNo->text();
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().Line(0).Quantity, C("3"));

    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    const int asked = int(Dialogs.Questions().size());
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    // The cost notice, then the server's refusal.
    ASSERT_EQ(int(Dialogs.Questions().size()), asked + 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Questions().back().message.contains(QStringLiteral("divide by zero")));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->editInvoiceNo->text(), number);
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETURN")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETDET")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), stock);
    EXPECT_EQ(Text(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 2")), QString());

    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Retur Pembelian ") + number);
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from APRETURN")), number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETURN")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET")), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), stock - C("4"));
    EXPECT_EQ(Text(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 2")),
              NextDocumentNumber(number));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The list shows the saved return with its vendor, bill and amount; the clerk deletes it and
// everything it posted goes.
TEST_F(PurchaseReturnWindowTest, TheListShowsAndDeletesAReturn)
{
    const int id = SavedReturn(Bill, 1, "4");
    Exec(QStringLiteral("update APRETURN set INVOICEDATE = current_date where APRETURNID = %1").arg(id));
    Commit();
    TfrmDebitMemos list(nullptr, Db.get(), Clerk);
    list.show();
    ASSERT_EQ(list.DBGrid->rowCount(), 1);
    EXPECT_EQ(list.DBGrid->item(0, TfrmDebitMemos::ColVendor)->text(), QStringLiteral("CV Pemasok"));
    EXPECT_EQ(list.DBGrid->item(0, TfrmDebitMemos::ColAmount)->text(), Amount("13200"));
    ShotOfWindow(&list, "purchase-return-list");
    Dialogs.Answer(mrYes);
    list.btnDeleteClick();
    EXPECT_EQ(list.DBGrid->rowCount(), 0) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETURN")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETDET")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(Bill)), C("33000"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace

// Shift+Tab on the first cell of the first line leaves the grid backwards, with the typed item
// handed over first; on the second line it stays in the grid.
TEST_F(PurchaseReturnWindowTest, ShiftTabOnTheFirstCellLeavesTheGrid)
{
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    Form->DBGrid1->setFocus();
    QHeaderView* h = Form->DBGrid1->horizontalHeader();
    int first = 0;
    while (Form->DBGrid1->isColumnHidden(h->logicalIndex(first)))
        ++first;
    const int firstColumn = h->logicalIndex(first);
    ASSERT_EQ(firstColumn, int(TfrmDebitMemo::ColItem));
    Form->DBGrid1->setCurrentCell(0, firstColumn);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(5000));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("A"));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(focused == Form->DBGrid1 || Form->DBGrid1->isAncestorOf(focused));
    EXPECT_TRUE(Form->isAncestorOf(focused));
    // The second line's first cell goes back to the line before.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(1, firstColumn);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    Form->Module().Cancel();
}

// The bill's window after a return of four of its ten: the clerk's new quantity on the returned
// line is refused in a message box and the line keeps its ten, also after Ctrl+S; the stored
// bill and the return are unchanged.
TEST_F(PurchaseReturnWindowTest, TheBillsReturnedLineRefusesTheClerksChange)
{
    SavedReturn(Bill, 1, "4");
    const Currency owing = Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(Bill));
    auto bill = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, Bill, false);
    bill->show();
    bill->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bill.get()));
    bill->DBGrid2->setFocus();
    bill->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().at(0), MSG_PI_LINE_RETURNS_EXIST.Text());
    EXPECT_EQ(bill->Module().Line(0).Quantity, C("10"));
    EXPECT_EQ(bill->DBGrid2->item(0, TfrmAPInvoice::ColQuantity)->text(), Amount("10"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1 and SEQ = 1").arg(Bill)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(Bill)), owing);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from APRETDET where INVRI = %1").arg(Bill)), C("4"));
    bill.reset();
}

namespace {

QString StockOfSerial(const char* number)
{
    return QStringLiteral("select coalesce(sum(H.QUANTITY * H.SNSIGN), 0) from SNHISTORY H join SERIALNUMBERS S on "
                          "S.SNID = H.SNID where S.SERIALNUMBER = '%1'")
        .arg(QLatin1String(number));
}

// What the serial-number entry showed when it opened, and the numbers on its grid when it closed.
struct TEntrySeen {
    int Shown = 0;
    QString Title;
    QStringList Before, After;
};

QStringList EntryNumbers(TfrmInsertSN& f)
{
    QStringList numbers;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        if (QTableWidgetItem* item = f.DBGrid1->item(r, TfrmInsertSN::ColNumber))
            numbers << item->text();
    return numbers;
}

// The clerk types the numbers into the shown entry, one Enter each, and closes it with OK (or
// Cancel).
void TypeIntoTheEntry(TEntrySeen& seen, QStringList numbers, bool ok = true)
{
    SetSerialNumberEntryHook([&seen, numbers, ok](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ++seen.Shown;
        seen.Title = f.windowTitle();
        seen.Before = EntryNumbers(f);
        for (const QString& number : numbers) {
            f.edtSN->setFocus();
            EXPECT_TRUE(ClerkKeyboard().Text(number).Key(Qt::Key_Return).Type(5000));
        }
        seen.After = EntryNumbers(f);
        (ok ? f.btnOK : f.btnCancel)->click();
        return f.ModalResult();
    });
}

} // namespace

// A refusal of the return puts the clerk on the field it names before its message: a suspended
// vendor typed by its number, a new return dated in no fiscal year saved. Nothing is stored.
TEST_F(PurchaseReturnWindowTest, TheReturnsRefusalsPutTheClerkOnTheirField)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (25, "
                        "'P25', 1, 'UD Lama', 1, 1)"));
    Commit();
    Open();
    Dialogs.Answer(mrOk);
    Form->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P25")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Questions()[0].message,
              Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QStringLiteral(" UD Lama")}));
    EXPECT_TRUE(Form->cboVendorName->hasFocus());
    EXPECT_NE(Form->Module().Header().VendorID, 25);

    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->editDate->setFocus();
    Form->editDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(DateToStr(EncodeDate(1990, 1, 2))).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Restart();
    for (int i = 0; i < 3; ++i)
        Dialogs.Answer(mrOk); // the earlier-date question goes on; the refusal
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(Dialogs.Questions().empty());
    EXPECT_EQ(Dialogs.Questions().back().type, TMsgDlgType::mtError) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Form->editDate->hasFocus());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 0);
}

// A genset line saved without its serial numbers: the serial-number entry opens for the line
// before the return checks them, and the numbers typed there go back with it.
TEST_F(PurchaseReturnWindowTest, ASaveOfALineShortOfItsSerialNumbersOpensTheirEntry)
{
    auto bill = Invoice({{"N", "2", "3000"}});
    bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    bill->SaveAndCommit();
    Bill = bill->Header().APInvoiceID;
    bill.reset();
    LetTheClerkEnterSerialNumbers();
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("N"));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().Line(0).Quantity, C("2"));
    ASSERT_TRUE(Form->Module().Line(0).Serials.isEmpty());
    TEntrySeen seen;
    TypeIntoTheEntry(seen, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    Dialogs.Restart();
    Dialogs.Answer(mrOk); // the cost the return takes, told
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_EQ(seen.Shown, 1);
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(StockOfSerial("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-2")), C("0"));
}

// A bill took in three numbered gensets; an earlier return sent SN-3 back, and SN-9 was entered
// once but never came in. The clerk keys the genset on a return of the bill, types its quantity
// and, with the quantity's editor still open, asks for its serial numbers with Ctrl+O: only the
// two still in stock are taken by the serial-number entry; she types them and saves with Ctrl+S. Both
// numbers leave stock on the return's own history row; reopened, the return shows them ticked.
TEST_F(PurchaseReturnWindowTest, TheClerkChoosesTheSerialNumbersThatGoBackWithALine)
{
    auto bill = Invoice({{"N", "3", "3000"}});
    bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2"), QStringLiteral("SN-3")});
    bill->SaveAndCommit();
    Bill = bill->Header().APInvoiceID;
    bill.reset();
    {
        auto earlier = Return();
        earlier->SetInvoiceID(Bill);
        const int i = earlier->AddSourceLine(1);
        earlier->SetLineQuantity(i, C("1"));
        earlier->SetLineSerialNumbers(i, {QStringLiteral("SN-3")});
        earlier->SaveAndCommit();
    }
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (9000, 'SN-9', 1, 'N')"));
    Commit();
    ASSERT_EQ(Read(StockOfSerial("SN-3")), C("0"));

    LetTheClerkEnterSerialNumbers();
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("N"));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("N"));
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    // SN-3 went back already and SN-9 never came in: the entry refuses both, and takes the two
    // in stock.
    TEntrySeen seen;
    TypeIntoTheEntry(seen, {QStringLiteral("SN-3"), QStringLiteral("SN-9"), QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_O, Qt::ControlModifier).Type(8000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(seen.Shown, 1);
    EXPECT_TRUE(seen.Before.isEmpty());
    EXPECT_EQ(seen.After, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    const QString refusals = Dialogs.Messages().join(QStringLiteral(" / "));
    EXPECT_TRUE(refusals.contains(QStringLiteral("\"SN-3\" tidak mempunyai stok"))) << refusals.toStdString();
    EXPECT_TRUE(refusals.contains(QStringLiteral("\"SN-9\" tidak mempunyai stok"))) << refusals.toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("2"));
    ASSERT_EQ(Form->Module().Line(0).Serials, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColSN)->toolTip(), QStringLiteral("SN-1, SN-2"));
    EXPECT_FALSE(Form->DBGrid1->item(0, TfrmDebitMemo::ColSN)->icon().isNull());

    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = Form->Module().Header().APReturnID;
    const int hist = Form->Module().Line(0).ItemHistID;
    ASSERT_GT(hist, 0);
    EXPECT_EQ(Read(StockOfSerial("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-2")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-3")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-9")), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY H join SERIALNUMBERS S on S.SNID = H.SNID where "
                                  "H.ITEMHISTID = %1 and H.SNSIGN = -1 and H.QUANTITY = 1 and S.SERIALNUMBER in ('SN-1', "
                                  "'SN-2')")
                       .arg(hist)),
              2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ITEMHIST where ITEMHISTID = %1").arg(hist)), C("-2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'N'")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), C("2"));
    // The genset has no costing method of its own: the company's costs it, in its history and
    // in the return's journal alike.
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());

    // Opened again, the line's numbers are ticked and nothing else is in stock to offer.
    Form.reset();
    Open(id);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColItem);
    TEntrySeen again;
    TypeIntoTheEntry(again, {}, false);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(again.Shown, 1);
    EXPECT_EQ(again.Before, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    EXPECT_EQ(Form->Module().Line(0).Serials, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    Form->Module().Cancel();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where ITEMHISTID = %1 and SNSIGN = -1").arg(hist)), 2);
}

// A number the bill never took in, or one that went back already, is refused when the return
// is saved, whatever the line was given; the clerk's window keeps the line and nothing is stored.
// The same for a number another clerk sent back after this one ticked it.
TEST_F(PurchaseReturnWindowTest, ANumberNotInStockIsRefusedAndNothingIsStored)
{
    auto bill = Invoice({{"N", "2", "3000"}});
    bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    bill->SaveAndCommit();
    Bill = bill->Header().APInvoiceID;
    bill.reset();
    // Another bill of the genset, which the other clerk returns against.
    auto second = Invoice({{"N", "1", "3000"}});
    second->SetLineSerialNumbers(0, {QStringLiteral("SN-5")});
    second->SaveAndCommit();
    const int otherBill = second->Header().APInvoiceID;
    second.reset();
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (9000, 'SN-9', 1, 'N')"));
    Commit();

    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("N"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
    const Currency itemHistory = Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'N'"));

    const struct {
        const char* Number;
        bool SentBackByAnother;
    } cases[] = {{"SN-9", false}, {"SN-X", false}, {"SN-1", true}};
    std::unique_ptr<TIBDatabase> other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        Dialogs.Restart();
        Form->Module().SetLineSerialNumbers(0, {QString::fromLatin1(c.Number)});
        if (c.SentBackByAnother) {
            other = testsupport::OpenCompany(Company.Path());
            auto theirs = Return(-1, Vendor, other.get());
            theirs->SetInvoiceID(otherBill);
            const int i = theirs->AddSourceLine(1);
            theirs->SetLineQuantity(i, C("1"));
            theirs->SetLineSerialNumbers(i, {QString::fromLatin1(c.Number)});
            theirs->SaveAndCommit();
        }
        // The cost notice; where the other clerk took the proposed number, the next one; the refusal.
        Dialogs.Answer(mrOk);
        if (c.SentBackByAnother)
            Dialogs.Answer(mrYes);
        Dialogs.Answer(mrOk);
        Form->DBGrid1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_TRUE(Form->Module().IsNew());
        EXPECT_TRUE(Dialogs.Messages().contains(Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {QString::fromLatin1(c.Number)})))
            << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Dialogs.Remaining(), 0);
        EXPECT_EQ(Form->Module().LineCount(), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), c.SentBackByAnother ? 1 : 0);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 1);
    EXPECT_EQ(Read(StockOfSerial("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-2")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'N'")), itemHistory - C("1"));
    Form->Module().Cancel();
}

// The clerk with message boxes that stand on the screen and take the focus: the item keyed and
// the offer of all that is left declined, Enter along the line to the quantity, three typed and
// Tab to the price, a price typed and dropped with Esc, an item that the bill does not have
// refused in between, and two typed over the three with Ctrl+S while its editor is open. The
// company holds the return of two at the bill's price; the printed return says so.
TEST_F(PurchaseReturnWindowTest, AClerkKeysThroughMessageBoxesAndSavesWithTheEditorOpen)
{
    Dialogs.SetShowWindow(true);
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, Currency());
    for (int i = 0; i < 4 && Form->DBGrid1->currentColumn() != TfrmDebitMemo::ColQty; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    ASSERT_EQ(Form->DBGrid1->currentColumn(), int(TfrmDebitMemo::ColQty));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmDebitMemo::ColPrice));
    // The price's editor stands open for the clerk's next key.
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(editor && Form->DBGrid1->isAncestorOf(editor));
    // A price typed and dropped.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Key(Qt::Key_Escape).Type(5000));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Module().Line(0).BrutoUnitPrice, C("3000"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColPrice)->text(), Amount("3000"));
    EXPECT_EQ(Form->txtReturnAmount->text(), Amount("9000"));
    // An item the bill does not have, on the next line: refused in a message box.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setCurrentCell(1, TfrmDebitMemo::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Questions().back().message, DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    EXPECT_EQ(Form->Module().LineCount(), 1);
    // Two over the three, saved with the editor open; the cost notice answered.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsModified());
    EXPECT_EQ(Dialogs.Remaining(), 0);
    const TDebitMemoHeader& h = Form->Module().Header();
    const int id = h.APReturnID;
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from APRETDET where APRETURNID = %1").arg(id)), C("3000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETDET where APRETURNID = %1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APRETURN where APRETURNID = %1").arg(id)), C("6000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(Bill)), C("26400"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("8"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Form->txtTotal->text(), Amount("6600"));

    SetInventoryPrintHook([](TfrxReport&, bool) {});
    Form->PriviewButton->click();
    const QString text = PreviewPdfText("purchase-return-two");
    EXPECT_TRUE(text.contains(h.InvoiceNo)) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("6000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("6600"))) << text.toStdString();
    EXPECT_FALSE(text.contains(Amount("9000"))) << text.toStdString();
}

// The cost notice of a save, in the clerk's language with its "do not show" box: ticked, the
// workstation keeps it off and the next return saves without it. The window, closed, names the
// stored return it showed for the list of recently opened records, and none for a new one.
TEST_F(PurchaseReturnWindowTest, TheCostNoticeGoesOnceTickedOffAndTheWindowNamesItsStoredReturn)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    struct Restore {
        TRegIniFile& Settings;
        ~Restore() { Settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("Show_DM_Cost_Info")); }
    } restore{settings};
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("Show_DM_Cost_Info"));
    const QString notice = QStringLiteral("Biaya saat ini akan dipakai sebagai biaya retur. \rJika berbeda dari harga "
                                          "retur, selisihnya dibebankan ke HPP");
    // The notice, where it is awaited, answered with its box ticked.
    const auto typeAndSave = [&](const char* quantity, bool notice) {
        TypeTheHeader();
        Dialogs.Answer(mrNo);
        ASSERT_TRUE(TypeTheItem("A"));
        ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        if (notice)
            Dialogs.Answer(mrOk, true);
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(quantity)).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    };
    Open();
    typeAndSave("2", true);
    EXPECT_EQ(Dialogs.Remaining(), 0);
    const auto shown = [&] {
        int n = 0;
        for (const auto& q : Dialogs.Questions())
            if (q.message == notice) {
                ++n;
                EXPECT_EQ(q.checkCaption, QStringLiteral("Jangan tampilkan pesan ini lagi"));
            }
        return n;
    };
    EXPECT_EQ(shown(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(settings.ReadBool(QStringLiteral("Preferences"), QStringLiteral("Show_DM_Cost_Info"), true));
    const int first = Form->Module().Header().APReturnID;
    Form->close();
    EXPECT_EQ(Form->RelationID(), QString::number(first));
    Form.reset();

    // A second return: no notice.
    Open();
    typeAndSave("1", false);
    EXPECT_EQ(shown(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 2);
    Form.reset();

    // Opened again, the stored return is named; a new return closed untouched names none.
    Open(first);
    Form->close();
    EXPECT_EQ(Form->RelationID(), QString::number(first));
    Form.reset();
    Open();
    Form->close();
    EXPECT_EQ(Form->RelationID(), QStringLiteral("-1"));
}

// A stored return renumbered and nothing else: closing asks, and Yes stores the new number.
TEST_F(PurchaseReturnWindowTest, ARenumberedReturnAsksBeforeItCloses)
{
    const int id = SavedReturn(Bill, 1, "4");
    Open(id);
    Form->editInvoiceNo->setFocus();
    Form->editInvoiceNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("RT-77")).Key(Qt::Key_Tab).Type(5000));
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    EXPECT_TRUE(Form->close());
    ASSERT_GE(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions().front().buttons, mbYes | mbNo | mbCancel);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1 and INVOICENO = 'RT-77'").arg(id)), 1);
}

// A company with a warehouse per line: Ctrl+Enter on a line's warehouse cell opens the warehouse
// search, and the warehouse the clerk finds there with the keyboard becomes the line's (after the
// stock question of a warehouse without the item).
TEST_F(PurchaseReturnWindowTest, TheWarehouseCellOpensTheWarehouseSearch)
{
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select first 1 RESERVED1 from COMPANY"));
        QString flags = PadPreferenceFlags(q.Eof() ? QString() : q.Fields(0).AsString());
        q.Close();
        flags[0] = QLatin1Char('1');  // several warehouses
        flags[10] = QLatin1Char('1'); // a warehouse's stock may go below nothing (asked)
        flags[11] = QLatin1Char('1'); // one per line
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (7, 'GUDANG TIMUR')"));
        Commit();
        ReloadPreferences();
    }
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    ASSERT_FALSE(Form->DBGrid1->isColumnHidden(TfrmDebitMemo::ColWarehouse));
    ASSERT_NE(Form->Module().Line(0).WarehouseID, 7);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColWarehouse);
    QString searched, offered;
    Dialogs.Answer(mrYes); // none of the item lies in that warehouse: the clerk goes on
    EXPECT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([&] {
                        QWidget* modal = QApplication::activeModalWidget();
                        searched = modal ? modal->objectName() : QString();
                    })
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("GUD"))
                    .Then([&] {
                        auto* s = qobject_cast<TfrmWarehouseSearch*>(QApplication::activeModalWidget());
                        offered = s ? s->GetWarehouseName() : QString();
                    })
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(searched, QStringLiteral("frmWarehouseSearch"));
    EXPECT_EQ(offered, QStringLiteral("GUDANG TIMUR"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Module().Line(0).WarehouseID == 7; }, 5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColWarehouse)->text(), QStringLiteral("GUDANG TIMUR"));

    // Typed by its name: while the search lists open by themselves, a name no warehouse has
    // opens the warehouse search from it; with them off it is refused naming it, the line
    // keeping its warehouse; a name in other letters is the warehouse's (after the stock
    // question).
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (8, 'GUDANG UTARA')"));
    Commit();
    const auto searchesPopUp = [](bool on) {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
            .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), on);
    };
    const struct {
        const char* Typed;
        bool SearchesPopUp;
        QString Refusal;  // none: the search opens (popping up) or the name is taken
        int Warehouse;
    } typed[] = {
        {"Gudang Barat", true, QString(), 7},
        {"Gudang Barat", false,
         Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(), {STR_WAREHOUSE.Text() + QStringLiteral(" \"Gudang Barat\"")}), 7},
        {"gudang utara", false, QString(), 8},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.Typed) + (t.SearchesPopUp ? " searches pop up" : ""));
        searchesPopUp(t.SearchesPopUp);
        Dialogs.Restart();
        if (!t.SearchesPopUp)
            Dialogs.Answer(t.Refusal.isEmpty() ? mrYes : mrOk);
        QString opened;
        if (t.SearchesPopUp)
            WhenModalShown<QDialog>(Form.get(), [&](QDialog* d) {
                opened = d->objectName();
                d->reject();
            });
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColWarehouse);
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QString::fromLatin1(t.Typed))
                        .Key(Qt::Key_Return)
                        .Type(5000));
        if (t.SearchesPopUp) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
            EXPECT_EQ(opened, QStringLiteral("frmWarehouseSearch"));
            EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        } else {
            QTest::qWait(50);
            ASSERT_EQ(Dialogs.Questions().size(), 1u);
            if (t.Refusal.isEmpty())
                EXPECT_NE(Dialogs.Questions()[0].type, TMsgDlgType::mtError) << Dialogs.Questions()[0].message.toStdString();
            else
                EXPECT_EQ(Dialogs.Questions()[0].message, t.Refusal);
        }
        EXPECT_EQ(Form->Module().Line(0).WarehouseID, t.Warehouse);
    }
    searchesPopUp(true);
}

// A return without invoice takes any item: Ctrl+I on its lines goes to the new line and opens the
// item search for it at once. Against a bill that lets only its own lines go back, Ctrl+I just
// goes to the new line.
TEST_F(PurchaseReturnWindowTest, CtrlIOpensTheItemSearchWhereLinesMayBeAddedFreely)
{
    AllowReturnsBeyondInvoices();
    Open();
    Form->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    Form->cboInvoiceNo->setFocus();
    for (int i = 0; i < Form->cboInvoiceNo->count() && !Form->Module().Header().WithoutPI; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_TRUE(Form->Module().Header().WithoutPI) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColDescription);
    QString searched = ModalOpenedBy(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(searched, QStringLiteral("frmItemSearch"));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmDebitMemo::ColItem));
    // Without a bill's lines to pick, the description's button (Ctrl+Enter) is the item search's
    // too.
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColDescription);
    searched = ModalOpenedBy(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(searched, QStringLiteral("frmItemSearch"));

    Form.reset();
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select first 1 RESERVED1 from COMPANY"));
        QString flags = PadPreferenceFlags(q.Eof() ? QString() : q.Fields(0).AsString());
        q.Close();
        flags[6] = QLatin1Char('0'); // only the bill's own lines go back
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        Commit();
        ReloadPreferences();
    }
    Open();
    TypeTheHeader();
    ASSERT_FALSE(Form->Module().CanAddLinesFreely());
    Form->DBGrid1->setFocus();
    searched = ModalOpenedBy(Qt::Key_I, Qt::ControlModifier, false);
    EXPECT_TRUE(searched.isEmpty()) << searched.toStdString();
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmDebitMemo::ColItem));
}

// The accountant closes the books up to the month of a stored return while a clerk has it open
// with a new memo typed: Save & Close refuses it with the closed period's message, the window
// stays with the date field focused, and the memo is not stored.
TEST_F(PurchaseReturnWindowTest, AReturnInAPeriodClosedMeanwhileIsRefusedAtItsDate)
{
    const int id = SavedReturn(Bill, 1, "4");
    Open(id);
    Form->memoDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("sent back late")).Key(Qt::Key_Tab).Type(5000));
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = (select extract(month from INVOICEDATE) from APRETURN where "
                        "APRETURNID = %1), DIVIDEDYEAR = (select extract(year from INVOICEDATE) from APRETURN where "
                        "APRETURNID = %1)")
             .arg(id));
    Commit();
    const int shown = int(Dialogs.Messages().size());
    Dialogs.Answer(mrOk);
    QTest::mouseClick(Form->btnSave, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(int(Dialogs.Messages().size()), shown);
    const QString closed = STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD.Text();
    EXPECT_TRUE(Dialogs.Messages().last().startsWith(closed.left(closed.indexOf(QLatin1String("%s")))))
        << Dialogs.Messages().last().toStdString();
    EXPECT_TRUE(Form->isVisible());
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("editDate"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1 and DESCRIPTION = 'sent back late'")
                       .arg(id)),
              0);
}

// Previous belongs to those who may view or edit returns, Preview to those who may create or
// edit them; a window of a stored return shows both as the rights say.
TEST_F(PurchaseReturnWindowTest, PreviousAndPreviewFollowTheClerksRights)
{
    const int id = SavedReturn(Bill, 1, "1");
    const struct {
        const char* Rights;
        bool Previous, Preview;
    } cases[] = {{"DMC = 0, DME = 0, DMV = 1", true, false},
                 {"DMC = 1, DME = 0, DMV = 0", false, true},
                 {"DMC = 0, DME = 1, DMV = 0", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rights);
        Exec(QStringLiteral("update USERS set %1 where USERID = %2").arg(QLatin1String(c.Rights)).arg(Clerk));
        Commit();
        Form = std::make_unique<TfrmDebitMemo>(nullptr, Db.get(), id, Clerk);
        EXPECT_EQ(Form->btnPrevious->isEnabled(), c.Previous);
        EXPECT_EQ(Form->PriviewButton->isEnabled(), c.Preview);
        Form.reset();
    }
}

// A template picked in the window's list lays out the grid: the quantity it names first (a
// place below the first), renamed; the description past the last column; the unit behind the
// quantity; the warehouse, department, project, control quantity and serial numbers close the
// line whatever the template says; the price the template does not list keeps its caption.
TEST_F(PurchaseReturnWindowTest, ThePickedTemplateLaysOutTheGrid)
{
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (701, 7, 'Tata Letak', 0)"));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (701, 2, 2, "
                        "'Jml Retur', 1, -3)"));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (701, 2, 1, "
                        "'Uraian', 1, 99)"));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (701, 2, 23, "
                        "'SN', 1, 0)"));
    Commit();
    Open();
    const QString priceTitle = Form->DBGrid1->horizontalHeaderItem(TfrmDebitMemo::ColPrice)->text();
    Form->cboTemplate->setFocus();
    for (int i = 0; i < Form->cboTemplate->count() && Form->Module().Header().TemplateID != 701; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(Form->Module().Header().TemplateID, 701);
    QHeaderView* h = Form->DBGrid1->horizontalHeader();
    const int last = Form->DBGrid1->columnCount() - 1;
    EXPECT_EQ(h->visualIndex(TfrmDebitMemo::ColQty), 0);
    EXPECT_EQ(h->visualIndex(TfrmDebitMemo::ColUnit), 1);
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmDebitMemo::ColQty)->text(), QStringLiteral("Jml Retur"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmDebitMemo::ColPrice)->text(), priceTitle);
    EXPECT_EQ(h->visualIndex(TfrmDebitMemo::ColDescription), last - 6);
    const int trailing[] = {TfrmDebitMemo::ColWarehouse, TfrmDebitMemo::ColDept,       TfrmDebitMemo::ColProject,
                            TfrmDebitMemo::ColJob,       TfrmDebitMemo::ColQtyControl, TfrmDebitMemo::ColSN};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(h->visualIndex(trailing[k]), last - 5 + k) << k;
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmDebitMemo::ColDescription));
}

// One character typed into the item cell and Ctrl+Enter with the editor still open: the item
// search opens with that character, and the cell keeps nothing of it.
TEST_F(PurchaseReturnWindowTest, CtrlEnterInTheItemCellsEditorSearchesWhatWasTyped)
{
    Open();
    TypeTheHeader();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColItem);
    QString searched, prefilled;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([&] {
                        auto* s = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget());
                        searched = s ? s->objectName() : QString();
                        if (s)
                            prefilled = s->editFindItemNo->text() + QLatin1Char('|') + s->editFindItemDescription->text();
                    })
                    .Key(Qt::Key_Escape)
                    .Type(5000));
    EXPECT_EQ(searched, QStringLiteral("frmItemSearch"));
    EXPECT_TRUE(prefilled.split(QLatin1Char('|')).contains(QStringLiteral("A"))) << prefilled.toStdString();
    EXPECT_EQ(Form->Module().LineCount(), 0);
    QTableWidgetItem* cell = Form->DBGrid1->item(0, TfrmDebitMemo::ColItem);
    EXPECT_TRUE(!cell || cell->text().isEmpty());
}

// The return's window, activated, gives the five captions of its numbers and dates the scheme's
// label colour and its number and date edits the entry colour.
TEST_F(PurchaseReturnWindowTest, TheNumberAndDateCaptionsAndEditsTakeTheSchemesColours)
{
    Open();
    QApplication::processEvents();
    for (const char* name : {"lblPurchaseNo", "lblDMNo", "lblDMDate", "lblFiscalDate", "lblTaxNo"}) {
        auto* l = Form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(l) << name;
        EXPECT_TRUE(l->autoFillBackground()) << name;
        EXPECT_EQ(l->palette().color(QPalette::Window), ColorToQColor(Form->SchemeLabel())) << name;
        EXPECT_NE(l->palette().color(QPalette::WindowText), l->palette().color(QPalette::Window)) << name;
    }
    ShotOfWindow(Form.get(), "purchase-return-captions");
    for (QLineEdit* e : {Form->edtVendNo, Form->editInvoiceNo, static_cast<QLineEdit*>(Form->editDate)})
        EXPECT_EQ(e->palette().color(QPalette::Base), ColorToQColor(EditEntryColor)) << e->objectName().toStdString();
}

// A dollar bill's return shows its rates with two decimals, and all four once the clerk clicks
// into one; Tab never stops on them, and a rate looked at and left stays as it was.
TEST_F(PurchaseReturnWindowTest, TheRatesShowTwoDecimalsAndAreNoTabStops)
{
    int dollarBill = 0;
    {
        auto bill = Invoice({{"A", "2", "100"}}, DollarVendor);
        bill->SetRate(C("14500.1234"));
        bill->SetFiscalRate(C("14600.5678"));
        bill->SaveAndCommit();
        dollarBill = bill->Header().APInvoiceID;
    }
    const int id = SavedReturn(dollarBill, 1, "1", DollarVendor);
    Commit();
    Open(id);
    ASSERT_TRUE(Form->edtRate->isVisible());
    const auto shown = [](const char* v, const char* format) {
        return FormatCurrUnits(QString::fromLatin1(format), C(v).Raw(), FormatSettings());
    };
    EXPECT_EQ(Form->edtRate->text(), shown("14500.1234", "#,##0.##;-#,##0.##"));
    EXPECT_EQ(Form->edtFiscalRate->text(), shown("14600.5678", "#,##0.##;-#,##0.##"));
    for (QLineEdit* rate : {Form->edtRate, Form->edtFiscalRate})
        EXPECT_EQ(rate->focusPolicy(), Qt::ClickFocus) << rate->objectName().toStdString();
    QTest::mouseClick(Form->edtRate, Qt::LeftButton);
    ASSERT_TRUE(Form->edtRate->hasFocus());
    EXPECT_EQ(Form->edtRate->text(), shown("14500.1234", "#,##0.####"));
    Form->editInvoiceNo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form->edtRate->text(), shown("14500.1234", "#,##0.##;-#,##0.##"));
    EXPECT_EQ(Form->Module().Rate(), C("14500.1234"));
    EXPECT_FALSE(Form->Module().IsModified());
}

// The list filters the returns by vendor and by the vendors' currency, all of them at first; the
// filter holds when another user's change reads the list again.
TEST_F(PurchaseReturnWindowTest, TheReturnListIsFilteredByVendorAndCurrency)
{
    const int dollarBill = SavedInvoice("A", "2", "100", DollarVendor);
    const int rupiah = SavedReturn(Bill, 1, "4");
    const int dollar = SavedReturn(dollarBill, 1, "1", DollarVendor);
    Commit();
    TfrmDebitMemos list(nullptr, Db.get(), Clerk);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.chkDate->setChecked(false);
    list.Requery();
    ASSERT_EQ(list.Module().Rows().size(), 2u);
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("lblVendorFilter"))->text(), QStringLiteral("&Pemasok:"));
    const auto shown = [&] {
        std::vector<int> ids;
        for (const auto& r : list.Module().Rows())
            ids.push_back(r.APReturnID);
        return ids;
    };
    const auto pick = [](QComboBox* box, int id) {
        const int index = box->findData(id);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    };
    pick(list.cboVendor, DollarVendor);
    EXPECT_EQ(shown(), std::vector<int>{dollar});
    pick(list.cboVendor, -1);
    pick(list.cboCurrency, 1);
    EXPECT_EQ(shown(), std::vector<int>{rupiah});
    list.Module().EventAlert(QStringLiteral("AP_RETURN"));
    EXPECT_EQ(shown(), std::vector<int>{rupiah});
    EXPECT_EQ(list.DBGrid->rowCount(), 1);
}

// The VAT return note's menu lists its templates, the default first and the others by name, and
// only for a return with tax; a note chosen there prints through its own template, the button
// through the default one (the first note template when none is default). Without a note
// template the note is refused with its message. A workstation whose lines-per-page setting is
// not a number prints five lines a page.
TEST_F(PurchaseReturnWindowTest, TheNoteMenuListsItsTemplatesAndPrintsThroughTheChosenOne)
{
    const int taxed = SavedReturn(Bill, 1, "4");
    // Three note templates with the company's own note layout in place of the one it made.
    for (const char* values : {"2601, 26, 'Z Nota', 1", "2602, 26, 'B Nota', 0", "2603, 26, 'A Nota', 0"})
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, LAYOUT) select %1, LAYOUT "
                            "from TEMPLATE where TEMPLATETYPE = 26 and TEMPLATEID < 2601 rows 1")
                 .arg(QLatin1String(values)));
    Exec(QStringLiteral("delete from TEMPLATE where TEMPLATETYPE = 26 and TEMPLATEID < 2601"));
    Commit();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from TEMPLATE where TEMPLATETYPE = 26 and LAYOUT is not null")), 3);
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteString(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL"), QStringLiteral("banyak"));
    struct Restore {
        TRegIniFile& Settings;
        ~Restore() { Settings.DeleteKey(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL")); }
    } restore{settings};
    Open(taxed);
    Q_EMIT Form->popPrint->aboutToShow();
    ASSERT_TRUE(Form->NotaRetur1->isEnabled());
    QStringList names;
    for (QAction* a : Form->NotaRetur1->actions())
        names << a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Z Nota"), QStringLiteral("A Nota"), QStringLiteral("B Nota")}));
    QList<QVariant> lines;
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport& report, bool) {
        ++prints;
        lines << report.Variables()->Value(QStringLiteral("MaxInvDet"));
    });
    Form->NotaRetur1->actions().at(1)->trigger();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Form->NotaRetur1->menuAction()->isChecked());
    EXPECT_EQ(lines.value(0).toInt(), 5);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Form.get() && w->isVisible() && w->objectName() != QLatin1String("frmDebitMemo"))
            w->close();
    // The chosen note's template and the default one, as the print resolves them.
    EXPECT_EQ(TDebitMemo::ResolveTemplateID(Db.get(), nullptr, true, taxed, 2603), 2603);
    EXPECT_EQ(TDebitMemo::ResolveTemplateID(Db.get(), nullptr, true, taxed, -1), 2601);
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 0 where TEMPLATEID = 2601"));
    Commit();
    EXPECT_EQ(TDebitMemo::ResolveTemplateID(Db.get(), nullptr, true, taxed, -1), 2601);
    // No note template at all: the button, still on the note, is refused with the message.
    Exec(QStringLiteral("delete from TEMPLATE where TEMPLATETYPE = 26"));
    Commit();
    Dialogs.Answer(mrOk);
    Form->PriviewButton->click();
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(Dialogs.Messages().contains(
        Format(DebitMemoText::CREATE_TEMPLATE_FIRST.Text(), {DebitMemoText::NOTA_RETUR.Text()})))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form.reset();

    // A return without tax offers no note.
    auto untaxed = Return();
    untaxed->SetInvoiceID(Bill);
    untaxed->SetIsTaxable(false);
    const int i = untaxed->AddSourceLine(1);
    untaxed->SetLineQuantity(i, C("1"));
    untaxed->SaveAndCommit();
    const int plain = untaxed->Header().APReturnID;
    untaxed.reset();
    Open(plain);
    Q_EMIT Form->popPrint->aboutToShow();
    EXPECT_FALSE(Form->NotaRetur1->isEnabled());
    EXPECT_TRUE(Form->NotaRetur1->actions().isEmpty());
}

// Page Down from the header goes to the grid's first line; in the grid it goes to the empty line
// for a new one. Tab out of that empty line's description hands the focus to Save & Close.
TEST_F(PurchaseReturnWindowTest, PageDownAndTheEmptyLineLeadOnToSaving)
{
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->memoDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmDebitMemo::ColItem));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    Form->DBGrid1->setCurrentCell(1, TfrmDebitMemo::ColDescription);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), Form->btnSave);
    EXPECT_EQ(Form->Module().LineCount(), 1);
    Form->Module().Cancel();
}

// A return number of single quotes alone is no number: the quotes are not taken, and leaving
// the emptied number is refused with its message; the number the return had comes back.
TEST_F(PurchaseReturnWindowTest, ANumberOfQuotesAloneIsRefused)
{
    Open();
    const QString proposed = Form->editInvoiceNo->text();
    ASSERT_FALSE(proposed.isEmpty());
    Form->editInvoiceNo->setFocus();
    Form->editInvoiceNo->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Text(QStringLiteral("'''")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    EXPECT_EQ(Form->editInvoiceNo->text(), proposed);
    EXPECT_EQ(QApplication::focusWidget(), Form->editInvoiceNo);
}

// Two lines of the genset from the bill's two lines: the number entered on the first line is
// refused on the second.
TEST_F(PurchaseReturnWindowTest, ANumberOnOneLineIsRefusedOnAnother)
{
    ASSERT_TRUE(TypeTwoGensetLinesOfABill());
    TEntrySeen first, second;
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    TypeIntoTheEntry(first, {QStringLiteral("SN-1")});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(first.After, QStringList{QStringLiteral("SN-1")});
    ASSERT_EQ(Form->Module().Line(0).Serials, QStringList{QStringLiteral("SN-1")});
    // SN-1 goes back on the first line already: the second line's entry refuses it.
    Form->DBGrid1->setCurrentCell(1, TfrmDebitMemo::ColQty);
    TypeIntoTheEntry(second, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(second.After, QStringList{QStringLiteral("SN-2")});
    EXPECT_TRUE(Dialogs.Messages().join(QStringLiteral(" / ")).contains(QStringLiteral("\"SN-1\" tidak mempunyai stok")));
    ASSERT_EQ(Form->Module().Line(1).Serials, QStringList{QStringLiteral("SN-2")});
    Form->DBGrid1->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(StockOfSerial("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfSerial("SN-2")), C("0"));
    Form->Module().Cancel();
}

// The clerk gives both lines their numbers in the entry and then deletes the first line: the
// number it had stays in stock, the other goes back alone.
TEST_F(PurchaseReturnWindowTest, ADeletedLineTakesItsEnteredNumberWithIt)
{
    ASSERT_TRUE(TypeTwoGensetLinesOfABill());
    TEntrySeen first, second;
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    TypeIntoTheEntry(first, {QStringLiteral("SN-1")});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    Form->DBGrid1->setCurrentCell(1, TfrmDebitMemo::ColQty);
    TypeIntoTheEntry(second, {QStringLiteral("SN-2")});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Form->Module().Line(1).Serials, QStringList{QStringLiteral("SN-2")});
    Form->Module().DeleteLine(0);
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(StockOfSerial("SN-1")), C("1"));
    EXPECT_EQ(Read(StockOfSerial("SN-2")), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), 1);
}

// A return entered without invoice, deleted from the list: the invoice it made goes with it,
// both deletions are in the transaction history, the goods are back and the books balance.
TEST_F(PurchaseReturnWindowTest, TheListDeletesAReturnWithoutInvoiceWithTheInvoiceItMade)
{
    AllowReturnsBeyondInvoices();
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("2"));
    dm->SetLinePrice(i, C("2500"));
    dm->SetInvoiceDate(EncodeDate(2026, 3, 10));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    const int made = dm->Header().APInvoiceID;
    const QString number = dm->Header().InvoiceNo;
    dm.reset();
    ASSERT_GT(made, 0);
    TfrmDebitMemos list(nullptr, Db.get(), Clerk);
    list.show();
    list.chkDate->setChecked(false);
    list.Requery();
    ASSERT_EQ(list.Module().Rows().size(), 1u);
    list.DBGrid->setCurrentCell(0, 0);
    Dialogs.Answer(mrYes);
    list.btnDeleteClick();
    EXPECT_EQ(list.DBGrid->rowCount(), 0) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(made)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1").arg(made)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 90 and STATUS = 2 and DOCUMENTNO = "
                                  "'%1'")
                       .arg(number)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 80 and STATUS = 2")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("10"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Ctrl+H on a line with its quantity's editor open shows the vendor's purchase prices of the
// item, the last first; OK takes it as the line's price, the quantity typed kept.
TEST_F(PurchaseReturnWindowTest, CtrlHTakesTheVendorsLastPurchasePrice)
{
    auto later = Invoice({{"A", "1", "3100"}});
    later->SetInvoiceDate(EncodeDate(2026, 3, 6));
    later->SaveAndCommit();
    later.reset();
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    int rows = -1;
    QString caption;
    WhenModalShown<TfrmSalesHistory>(Form.get(), [&](TfrmSalesHistory* d) {
        rows = d->grdPrice->rowCount();
        caption = d->windowTitle();
        d->btnOK->click();
    });
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(caption.contains(QStringLiteral("A"))) << caption.toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("2"));
    EXPECT_EQ(Form->Module().Line(0).BrutoUnitPrice, C("3100"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColPrice)->text(), Amount("3100"));
    Form->Module().Cancel();
}

// The lines' price and amount show in the vendor's currency with its symbol; the price is
// edited as the bare number and read back exactly.
TEST_F(PurchaseReturnWindowTest, TheLinesPriceAndAmountShowInTheReturnsCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    const TDebitMemoLine& line = Form->Module().Line(0);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColPrice)->text(), QStringLiteral("Rp ") + Amount(line.BrutoUnitPrice));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColAmount)->text(), QStringLiteral("Rp ") + Amount(line.ExtAmount()));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    const QString bare = line.BrutoUnitPrice.ToString();
    EXPECT_EQ(editor->text(), bare);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("5")).Key(Qt::Key_Return).Type(3000));
    QApplication::processEvents();
    const TDebitMemoLine& typed = Form->Module().Line(0);
    const QByteArray expected = (bare + QLatin1Char('5')).toLatin1();
    EXPECT_EQ(typed.BrutoUnitPrice, C(expected.constData()));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColPrice)->text(), QStringLiteral("Rp ") + Amount(expected.constData()));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColAmount)->text(), QStringLiteral("Rp ") + Amount(typed.ExtAmount()));
    Form->Module().Cancel();
}

// While the clerk keys a return, another user gives its item a box of twelve and commits: Ctrl+S
// with the quantity's editor open shows that the return cannot go on, stores nothing, and the
// window starts afresh; Close then shuts it without a question. A clerk without the right to create returns saves a stored return with
// Save & New and is told that no new one opens; the window stays on the saved return.
TEST_F(PurchaseReturnWindowTest, AnItemChangedByAnotherUserAndTheCreateRightAreToldInTheWindow)
{
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 12 where ITEMNO = 'A'"));
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_TRUE(Dialogs.Messages().last().startsWith(QStringLiteral("KESTROVA mendeteksi bahwa pengguna lain")))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages().last().contains(QStringLiteral("dibuang"))) << Dialogs.Messages().last().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 0);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("10"));
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->Module().LineCount(), 0);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmDebitMemo::ColItem) ? Form->DBGrid1->item(0, TfrmDebitMemo::ColItem)->text()
                                                            : QString(),
              QString());
    // Nothing is left to save: Close shuts the window without a question.
    const size_t asked = Dialogs.Questions().size();
    Form->btnClose->click();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Questions().size(), asked) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 0);
    Form.reset();

    const int id = SavedReturn(Bill, 1, "2");
    Exec(QStringLiteral("update USERS set DMC = 0 where USERID = %1").arg(Clerk));
    Commit();
    Open(id);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Tab).Type(5000));
    const int before = int(Dialogs.Messages().size());
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    Form->btnNew->click();
    QTest::qWait(50);
    ASSERT_GT(int(Dialogs.Messages().size()), before);
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Anda tidak berhak membuat "))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Header().APReturnID, id);
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRETDET where APRETURNID = %1").arg(id)), C("3"));
}

// A batch item: the bill took in LOT-1 with 3 and LOT-2 with 2. The clerk keys three on a return
// and, with the quantity's editor open, types the batches into the serial-number entry with their
// quantities (the entry's "what is left" switch ticked off): four of LOT-1 is more than it has
// and is refused in between; two of LOT-1 and one
// of LOT-2 are taken, and Ctrl+S saves them so: each batch leaves stock by its own quantity.
TEST_F(PurchaseReturnWindowTest, TheClerkTypesTheBatchesThatGoBackWithTheirQuantities)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = 0, SERIALNUMBERTYPE = 2 where ITEMNO = 'B'"));
    Commit();
    Bill = SavedInvoice("B", "5", "1000");
    const int histID = Rows(QStringLiteral("select ITEMHISTID from APITMDET where APINVOICEID = %1").arg(Bill));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (901, 'LOT-1', 'B', 2)"));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (902, 'LOT-2', 'B', 2)"));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, 901, 3, 1)").arg(histID));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, 902, 2, 1)").arg(histID));
    Exec(QStringLiteral("update ITEM set FORCESN = 1 where ITEMNO = 'B'"));
    Commit();
    LetTheClerkEnterSerialNumbers();
    Open();
    TypeTheHeader();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(TypeTheItem("B"));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    int shown = 0;
    const std::vector<std::pair<QString, QString>> typed{
        {QStringLiteral("LOT-1"), QStringLiteral("4")}, {QStringLiteral("LOT-1"), QStringLiteral("2")},
        {QStringLiteral("LOT-2"), QStringLiteral("1")}};
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ++shown;
        // The clerk types the quantities herself: the batch no longer takes what is left.
        EXPECT_TRUE(f.cbBatchFromStock->isVisible() && f.cbBatchFromStock->isChecked());
        f.cbBatchFromStock->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        EXPECT_FALSE(f.cbBatchFromStock->isChecked());
        for (const auto& [number, quantity] : typed) {
            f.edtQuantity->setFocus();
            f.edtQuantity->selectAll();
            EXPECT_TRUE(ClerkKeyboard().Text(quantity).Type(3000));
            f.edtSN->setFocus();
            EXPECT_TRUE(ClerkKeyboard().Text(number).Key(Qt::Key_Return).Type(5000));
        }
        f.btnOK->click();
        return f.ModalResult();
    });
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_O, Qt::ControlModifier).Type(8000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Dialogs.Messages().join(QStringLiteral(" / ")).contains(QStringLiteral("\"LOT-1\"")))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("3"));
    ASSERT_EQ(Form->Module().Line(0).Serials, (QStringList{QStringLiteral("LOT-1"), QStringLiteral("LOT-2")}));
    EXPECT_EQ(Form->Module().Line(0).SerialQuantities.value(QStringLiteral("LOT-1")), C("2"));
    EXPECT_EQ(Form->Module().Line(0).SerialQuantities.value(QStringLiteral("LOT-2")), C("1"));

    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int hist = Form->Module().Line(0).ItemHistID;
    const auto stockOf = [&](int snID) {
        return Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = %1").arg(snID));
    };
    EXPECT_EQ(stockOf(901), C("1"));
    EXPECT_EQ(stockOf(902), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SNHISTORY where ITEMHISTID = %1 and SNID = 901 and SNSIGN = -1")
                       .arg(hist)),
              C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ITEMHIST where ITEMHISTID = %1").arg(hist)), C("-3"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
}

// The company's first return without invoice, keyed in the window ("None" picked in the invoice
// list with the keyboard), is saved with Ctrl+S and the price's editor open while another
// clerk's first return without invoice is saved on her own connection and not yet committed:
// both are saved, each with an invoice of its own, the opening-balance item made once.
TEST_F(PurchaseReturnWindowTest, TheFirstReturnWithoutInvoiceSavesBesideAnotherClerksUncommittedOne)
{
    AllowReturnsBeyondInvoices();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from ITEM where ITEMNO = '0'")), 0);
    auto other = testsupport::OpenCompany(Company.Path());
    auto second = Return(-1, Vendor, other.get());
    second->SetWithoutInvoice(true);
    second->SetLineQuantity(second->AppendLine(QStringLiteral("A")), C("1"));
    second->SetLinePrice(0, C("3000"));
    second->EnteredNo = QStringLiteral("RT-2");
    ASSERT_TRUE(second->SaveReturn());

    Open();
    Form->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    Form->cboInvoiceNo->setFocus();
    for (int i = 0; i < Form->cboInvoiceNo->count() && !Form->Module().Header().WithoutPI; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_TRUE(Form->Module().Header().WithoutPI) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().Line(0).Quantity, C("2")) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColPrice);
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2500")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = Form->Module().Header().APReturnID;
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY * BRUTOUNITPRICE from APRETDET where APRETURNID = %1").arg(id)),
              C("5000"));
    second->SaveAndCommit();
    second.reset();
    other.reset();
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where WITHOUTPI = 1")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct r.APINVOICEID) from APRETURN r join APINV a on a.APINVOICEID = "
                                  "r.APINVOICEID where a.INVFROMPR = 1")),
              2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEM where ITEMNO = '0'")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("7"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The return's proposed number is taken by another clerk, so Ctrl+S chooses the next one, and the
// server refuses the commit: the window shows the number chosen. Another clerk then takes that
// number; the next Ctrl+S stores the return under the next free number instead of refusing the
// shown one as typed.
TEST_F(PurchaseReturnWindowTest, ARefusedReturnWhoseChosenNumberIsTakenIsStoredByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    const int billB = SavedInvoice("A", "10", "3000"), billC = SavedInvoice("A", "10", "3000");
    const auto otherClerksReturn = [&](int bill) {
        auto dm = Return();
        dm->SetInvoiceID(bill);
        dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
        dm->SaveAndCommit();
        return dm->Header().InvoiceNo;
    };
    Open();
    const QString n0 = Form->editInvoiceNo->text(), n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
    TypeTheHeader();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(otherClerksReturn(billB), n0);

    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    // The cost notice, the change of the taken number, the refusal.
    for (TModalResult r : {mrOk, mrYes, mrOk})
        Dialogs.Answer(r);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->editInvoiceNo->text(), n1);
    EXPECT_EQ(otherClerksReturn(billC), n1);

    Dialogs.Restart();
    // The cost notice, the change of the number taken since.
    for (TModalResult r : {mrOk, mrYes})
        Dialogs.Answer(r);
    QApplication::setActiveWindow(Form.get());
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->editInvoiceNo->text(), n2);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETURN where INVOICENO = '%1'").arg(n2)), C("1"));
    // The three bills' thirty pieces, less the bill's ten returned once and the other clerks' one each.
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("18"));
}

// With one warehouse for the whole return, warehouse 0 (the one a new company is made with) is
// offered under its name: a return of a bill that took its goods into CENTRE shows CENTRE, the
// clerk moving it to Pusat and back with the keyboard keeps CENTRE, and the return stored takes
// its goods out of it.
TEST_F(PurchaseReturnWindowTest, TheHeaderOffersAndKeepsWarehouseZero)
{
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select first 1 RESERVED1 from COMPANY"));
        QString flags = PadPreferenceFlags(q.Eof() ? QString() : q.Fields(0).AsString());
        q.Close();
        flags[0] = QLatin1Char('1');   // several warehouses, one per document
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
        Commit();
        ReloadPreferences();
    }
    {
        auto bill = Invoice({{"A", "5", "3000"}});
        bill->SetWarehouseID(0);
        bill->SaveAndCommit();
        Bill = bill->Header().APInvoiceID;
    }
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from APINV where APINVOICEID = %1").arg(Bill)), C("0"));
    Open();
    TypeTheHeader();
    ASSERT_TRUE(Form->cboWarehouse->isVisible());
    EXPECT_EQ(Form->Module().Header().WarehouseID, 0);
    EXPECT_EQ(Form->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    const int centre = Form->cboWarehouse->currentIndex();
    const int pusat = Form->cboWarehouse->findText(QStringLiteral("Pusat"));
    ASSERT_GT(pusat, centre);
    Form->cboWarehouse->setFocus();
    ClerkKeyboard there;
    for (int i = centre; i < pusat; ++i)
        there.Key(Qt::Key_Down);
    ASSERT_TRUE(there.Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().WarehouseID, MainWarehouse);
    Form->cboWarehouse->setFocus();
    ClerkKeyboard back;
    for (int i = centre; i < pusat; ++i)
        back.Key(Qt::Key_Up);
    ASSERT_TRUE(back.Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().WarehouseID, 0);
    EXPECT_EQ(Form->cboWarehouse->currentText(), QStringLiteral("CENTRE"));

    Dialogs.Answer(mrYes);
    ASSERT_TRUE(TypeTheItem("A"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmDebitMemo::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = Form->Module().Header().APReturnID;
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from APRETURN where APRETURNID = %1").arg(id)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 0")),
              C("1"));
    Form.reset();
    Open(id);
    EXPECT_EQ(Form->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
}

namespace {
// The first column of a statement's rows, as the company holds them now.
QStringList StringRowsOf(TIBSQL& q, const QString& sql)
{
    QStringList rows;
    ExecSQLValues(q, sql);
    for (; !q.Eof(); q.Next())
        rows << q.Fields(0).AsString().trimmed();
    q.Close();
    return rows;
}
} // namespace

// A project's sub-contract item returned without invoice goes back against one of the project's
// jobs given to vendors. Saved without a job the return is refused with the job's message and
// nothing is stored; Ctrl+Enter on the line's "Pekerjaan" cell opens the job search over the
// project's jobs; Esc leaves the cell empty; the clerk opens it again, narrows by description and
// takes a job with Enter; Ctrl+S stores the line with that job.
TEST_F(PurchaseReturnWindowTest, ASubContractItemGoesBackAgainstTheJobChosenInTheJobSearch)
{
    // Projects are in use only where the installation turns them on.
    testsupport::TProductFeaturesSetting features;
    for (const char* s : {"insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                          "INDENTLEVEL, ITEMVENDOR, PDPACCOUNT) values (71, 'K-71', 'Gedung', 1, 0, 0, 0, 0, 'A', '1301')",
                          "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values "
                          "(11, 71, 2, 'J-2', 'Pondasi', 1)",
                          "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values "
                          "(12, 71, 1, 'J-1', 'Cat dinding', 1)",
                          "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values "
                          "(13, 71, 3, 'J-3', 'Atap', 0)"})
        Exec(QString::fromLatin1(s));
    // Projects kept, returns allowed beyond (and without) invoices.
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select first 1 RESERVED1 from COMPANY"));
        QString flags = PadPreferenceFlags(q.Eof() ? QString() : q.Fields(0).AsString());
        q.Close();
        flags[6] = QLatin1Char('1');
        flags[9] = QLatin1Char('1');
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
    }
    Commit();
    ReloadPreferences();
    Open();
    QTableWidget* grid = Form->DBGrid1;
    ASSERT_FALSE(grid->isColumnHidden(TfrmDebitMemo::ColJob));
    EXPECT_EQ(grid->horizontalHeaderItem(TfrmDebitMemo::ColJob)->text(), QStringLiteral("Pekerjaan"));
    Form->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    Form->cboInvoiceNo->setFocus();
    for (int i = 0; i < Form->cboInvoiceNo->count() && !Form->Module().Header().WithoutPI; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_TRUE(Form->Module().Header().WithoutPI);
    grid->setFocus();
    grid->setCurrentCell(0, TfrmDebitMemo::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const auto typeInto = [&](int column, const char* text) {
        grid->setCurrentCell(0, column);
        return ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QString::fromLatin1(text)).Key(Qt::Key_Tab).Type(5000);
    };
    ASSERT_TRUE(typeInto(TfrmDebitMemo::ColQty, "2"));
    ASSERT_TRUE(typeInto(TfrmDebitMemo::ColPrice, "2500"));
    ASSERT_TRUE(typeInto(TfrmDebitMemo::ColProject, "K-71"));
    ASSERT_EQ(Form->Module().Line(0).ProjectID, 71) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int asked = int(Dialogs.Messages().size());

    // Saved without a job: the cost notice, then refused, nothing stored.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    grid->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Form->Module().IsNew());
    ASSERT_GT(Dialogs.Messages().size(), asked);
    EXPECT_EQ(Dialogs.Messages().last(), Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::JOB.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 0);

    // Esc in the job search leaves the cell as it was.
    const QString vendorJobs =
        QStringLiteral("select DESCRIPTION from PROJECTJOB where PROJECTID = 71 and ISTOVENDOR = 1 order by LINENO");
    QStringList listed;
    const auto listRows = [](TNvSearchForm* d) {
        QStringList r;
        TDataSet& ds = d->Query;
        const int at = ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        ds.SetRecNo(at);
        return r;
    };
    bool shown = false;
    WhenModalShown<TfrmProjectJobSearch>(Form.get(), [&](TfrmProjectJobSearch* d) {
        shown = true;
        listed = listRows(d);
        QTest::keyClick(d->editName, Qt::Key_Escape);
    });
    grid->setFocus();
    grid->setCurrentCell(0, TfrmDebitMemo::ColJob);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(listed, StringRowsOf(Q(), vendorJobs));
    EXPECT_EQ(Form->Module().Line(0).JobID, 0);
    EXPECT_TRUE(grid->item(0, TfrmDebitMemo::ColJob)->text().isEmpty());

    // Narrowed by description, Enter takes the job.
    shown = false;
    WhenModalShown<TfrmProjectJobSearch>(Form.get(), [&](TfrmProjectJobSearch* d) {
        shown = true;
        d->editName->setFocus();
        QTest::keyClicks(d->editName, QStringLiteral("Cat"));
        listed = listRows(d);
        QTest::keyClick(d->editName, Qt::Key_Return);
    });
    grid->setFocus();
    grid->setCurrentCell(0, TfrmDebitMemo::ColJob);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(listed, StringRowsOf(Q(), QStringLiteral("select DESCRIPTION from PROJECTJOB where PROJECTID = 71 and ISTOVENDOR = 1 and "
                                                "upper(DESCRIPTION) like '%CAT%' order by DESCRIPTION")));
    EXPECT_EQ(Form->Module().Line(0).JobID, 12);
    EXPECT_EQ(grid->item(0, TfrmDebitMemo::ColJob)->text(), QStringLiteral("Cat dinding"));
    ShotOfWindow(Form.get(), "purchase-return-job");

    // Typing into the job cell changes nothing: the job is chosen.
    grid->setCurrentCell(0, TfrmDebitMemo::ColJob);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x")).Type(3000));
    EXPECT_EQ(Form->Module().Line(0).JobID, 12);

    // The cost notice and the invoice the return without invoice makes.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    grid->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsNew()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Remaining(), 0);
    Commit();
    EXPECT_EQ(StringRowsOf(Q(), QStringLiteral("select d.ITEMNO || '|' || d.PROJECTID || '|' || d.JOBID from APRETDET d join APRETURN r on "
                                        "r.APRETURNID = d.APRETURNID")),
              QStringList{QStringLiteral("A|71|12")});
}
