// The import wizard as a clerk works it, in Indonesian, offscreen: the file typed, read with
// Next, the heading row left out, each source column given its field from the drop-down of the
// map grid (the translation dialog answered for a lookup column, a default chosen from the
// default grid), the preview, and Import Data; plain SQL on the file afterwards. Also Esc and
// Cancel leaving nothing, a refused row in the log the text viewer is handed, the kinds the
// wizard offers, and each list's "Import From File" opening the wizard on its kind.

#ifdef FAR
#undef FAR
#endif

#include "importer/ImportData.h"
#include "importer/ImportDataAccount.h"
#include "importer/ImportDM.h"
#include "importer/ImportDataText.h"
#include "importer/ImportForm.h"
#include "importer/ImportDriverRegistry.h"
#include "importer/ImportText.h"
#include "importer/LookUpFieldForm.h"

#include "ImportWizardClerk.h"

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "shell/ResourceStringUnit.h"
#include "shell/ShowPageForms.h"
#include "setup/DepartmentsForm.h"
#include "assets/FixedAssetListForms.h"
#include "lists/ProjectListForms.h"
#include "manufacturing/ProductionListForms.h"
#include "setup/PersonListForm.h"
#include "ledger/GLAccountsForm.h"
#include "inventory/InventoryPages.h"
#include "inventory/ItemsForm.h"
#include "projects/WpaCategoriesForm.h"
#include "ui/MasterRecordList.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace importtest;
using namespace testsupport;

namespace {

QString Name(int importType) { return ImportKindOfType(importType)->EntityName->Text(); }

// Records the files the program hands the desktop to open.
class DesktopViewer : public QObject {
    Q_OBJECT
public:
    DesktopViewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopViewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Opened;
public Q_SLOTS:
    void Open(const QUrl& url) { Opened << url.toLocalFile(); }
};

class ImportWizardTest : public ImportWizardCompanyTest {
protected:
    void SetUp() override
    {
        ImportWizardCompanyTest::SetUp();
        SignInClerk(QStringLiteral("CUSTOMERC=1, CUSTOMERE=1, ITEMC=1, ITEME=1, IMPORTDATA=1"), {
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (4, 'Grosir')",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang', 8, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Ekuitas Saldo Awal', 16, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4103', 'Potongan Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4103')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"});
    }

    // The lines written as a text file, as they stand.
    QString WriteText(const QString& name, const QStringList& lines)
    {
        QList<Row> rows;
        for (const QString& line : lines)
            rows << Row{line};
        return ImportCompanyTest::WriteText(name, rows);
    }

    // The customer columns mapped, the types translated in the dialog as the clerk answers it.
    void MapCustomerColumns()
    {
        MapColumn(1, QStringLiteral("Customer No"));
        MapColumn(2, QStringLiteral("Customer Name"));
        MapColumn(3, QStringLiteral("City"));
        bool translated = false;
        WhenModalShown<TfrmLookUpField>(Wizard.data(), [&](TfrmLookUpField* dialog) {
            EXPECT_EQ(dialog->windowTitle(),
                      Format(QStringLiteral("Tentukan sumber %s Anda"), {Wizard->FieldDisplayName(QStringLiteral("Customer Type"))}));
            ShotOfWindow(dialog, "import-translation");
            TMemTable& rows = dialog->RxLookUpData();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const QString source = rows.FieldByName(QStringLiteral("SourceName"))->AsString();
                Choose(dialog->GridLookUp, 1, source == QLatin1String("Eceran") ? QStringLiteral("Retail") : QStringLiteral("Grosir"));
            }
            translated = true;
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        MapColumn(4, QStringLiteral("Customer Type"));
        ASSERT_TRUE(WaitFor([&] { return translated; }, 30000));
        MapColumn(5, QStringLiteral("Credit Limit"));
    }

    // The customer columns, then the opening balance with its date and its invoice's number.
    void MapCustomerBalanceColumns()
    {
        MapCustomerColumns();
        MapColumn(6, QStringLiteral("Opening Balance"));
        MapColumn(7, QStringLiteral("As of Balance"));
        MapColumn(8, QStringLiteral("Invoice No. OB"));
    }

    QString MapText()
    {
        QStringList rows;
        TMemTable& map = Wizard->Driver()->Module()->RxMemoryMap();
        for (map.First(); !map.Eof(); map.Next())
            rows << map.FieldByName(QStringLiteral("SourceName"))->AsString() + QLatin1Char('=') +
                        map.FieldByName(QStringLiteral("FieldName"))->AsString();
        return rows.join(QLatin1Char(','));
    }

    DesktopViewer Viewer;
};

} // namespace

TEST_F(ImportWizardTest, CustomersFromACsvFileThroughEveryPage)
{
    const QString file = WriteText(QStringLiteral("pelanggan.csv"),
                                   {QStringLiteral("No;Nama;Kota;Tipe;Batas Kredit"), QStringLiteral("C-001;Toko Maju;Jakarta;Eceran;5000000"),
                                    QStringLiteral("C-002;CV Sentosa;Bandung;Grosir;2500000"),
                                    QStringLiteral("C-003;Toko Salah;Bogor;Eceran;12a3"),
                                    QStringLiteral("C-004;UD Makmur;Medan;Grosir;750000")});
    TfrmImport* w = OpenWizard(0);
    EXPECT_EQ(w->windowTitle(), Format(QStringLiteral("Impor %s dari file"), {QStringLiteral("Pelanggan")}));
    EXPECT_EQ(w->CurrentPage(), int(TfrmImport::pgSource));
    EXPECT_EQ(QApplication::focusWidget(), w->EdtFileName);
    ShotOfWindow(w, "import-source");
    TypeFileName(file);
    ASSERT_TRUE(w->pnlCSV->isVisible());
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    // Reading a text file tells its counts.
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("5 baris terbaca, 0 baris gagal dibaca"));
    EXPECT_TRUE(w->cbHeading->isChecked());
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 5);
    ShotOfWindow(w, "import-rows");
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    EXPECT_EQ(w->Driver()->Module()->RxMemView().RecordCount(), 4);
    ShotOfWindow(w, "import-map");

    // The type column names existing types: the translation dialog asks which.
    MapCustomerColumns();
    EXPECT_EQ(MapText(), QStringLiteral("No=Customer No,Nama=Customer Name,Kota=City,Tipe=Customer Type,Batas Kredit=Credit Limit"));
    // A field mapped once leaves the drop-down of the other rows.
    EXPECT_FALSE(w->GridSourceMap->Columns()[1]->PickList().contains(w->FieldDisplayName(QStringLiteral("City"))));
    // The fields read in Indonesian where the message tables know them.
    EXPECT_NE(w->FieldDisplayName(QStringLiteral("City")), QStringLiteral("City"));

    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgPreview));
    ASSERT_EQ(w->grdPreview->columnCount(), 5);
    EXPECT_EQ(w->grdPreview->horizontalHeaderItem(1)->text(), w->FieldDisplayName(QStringLiteral("Customer Name")));
    EXPECT_EQ(w->grdPreview->item(3, 0)->text(), QStringLiteral("C-004"));
    ShotOfWindow(w, "import-preview");
    // Back and forth keeps what was done.
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun));
    ShotOfWindow(w, "import-run");

    // One row is refused: the counts, the log's path and the box to view it, ticked.
    Dialogs.Restart();
    Dialogs.Answer(mrOk, true);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, QStringLiteral("3 data diimpor, 1 data gagal"));
    EXPECT_EQ(Dialogs.Questions()[0].checkCaption, QStringLiteral("Lihat Log Kesalahan"));
    ASSERT_EQ(Viewer.Opened.size(), 1);
    EXPECT_EQ(LastImportLogName(), Viewer.Opened[0]);
    QFile log(Viewer.Opened[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.startsWith(QStringLiteral("C-003;Toko Salah;Bogor;Eceran;12a3 #") + ImportText::STR_ERROR_WORD.Text()))
        << logText.toStdString();
    EXPECT_TRUE(logText.contains(ImportText::STR_INVALID_NUMERIC.Text())) << logText.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, NAME, CITY, CUSTOMERTYPEID, CREDITLIMIT from PERSONDATA where PERSONTYPE = 0 "
                                  "order by PERSONNO")),
              QStringList({QStringLiteral("C-001|Toko Maju|Jakarta|3|5000000"), QStringLiteral("C-002|CV Sentosa|Bandung|4|2500000"),
                           QStringLiteral("C-004|UD Makmur|Medan|4|750000")}));

    // The log, corrected, is imported again: a ".log" name reads with ";" whatever the box held,
    // and its rows come back without their reasons.
    const QString corrected = Logs.filePath(QStringLiteral("koreksi.log"));
    {
        QFile out(corrected);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QString(logText).replace(QStringLiteral("12a3"), QStringLiteral("1250000")).toUtf8());
    }
    w = OpenWizard(0);
    TypeFileName(corrected);
    EXPECT_EQ(w->edtDelimiter->text(), QStringLiteral(";"));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    TMemTable& view = w->Driver()->Module()->RxMemView();
    ASSERT_EQ(view.RecordCount(), 1);
    EXPECT_EQ(view.Fields(4)->AsString(), QStringLiteral("1250000"));
    // a log has no heading row
    EXPECT_FALSE(w->cbHeading->isChecked());
    Next();
    MapCustomerColumns();
    Next();
    Next();
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("1 data diimpor, 0 data gagal")});
    EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, CITY, CUSTOMERTYPEID, CREDITLIMIT from PERSONDATA where PERSONNO = 'C-003'")),
              QStringList{QStringLiteral("C-003|Bogor|3|1250000")});
}

// A file whose headings name the fields arrives mapped by them: "Nama" is the customer's name,
// "No" the number, the others by the names the window shows; the type, whose values ask to be
// translated, and a heading that names no field are left. The clerk maps the rest by keys
// alone: typing a field's name opens the list on it and Enter takes it; in the open list the
// arrows move without changing the row's field until Enter, and Esc leaves it as it was.
TEST_F(ImportWizardTest, HeadingsMapTheirColumnsAndTheFieldListIsUsedByKeysAlone)
{
    const QString file = WriteText(QStringLiteral("pelanggan-judul.csv"),
                                   {QStringLiteral("No;Nama;Kota;Tipe;Batas Kredit;Keterangan"),
                                    QStringLiteral("C-001;Toko Maju;Jakarta;Eceran;5000000;Langganan lama"),
                                    QStringLiteral("C-002;CV Sentosa;Bandung;Grosir;2500000;Baru")});
    TfrmImport* w = OpenWizard(0);
    TypeFileName(file);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    EXPECT_EQ(MapText(), QStringLiteral("No=Customer No,Nama=Customer Name,Kota=City,Tipe=,Batas Kredit=Credit Limit,Keterangan="));
    // The mapped fields are no longer offered to the other rows.
    const QStringList offered = w->GridSourceMap->Columns()[1]->PickList();
    EXPECT_FALSE(offered.contains(w->FieldDisplayName(QStringLiteral("City")))) << offered.join(u',').toStdString();

    // Row 6, the field's column, by keys: the name typed opens the list on it.
    TMemTable& map = w->Driver()->Module()->RxMemoryMap();
    TNvDBGrid* grid = w->GridSourceMap;
    grid->setFocus();
    while (map.RecNo() < 6 && !map.Eof())
        QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(map.RecNo(), 6);
    grid->SetSelectedIndex(1);
    const QString notes = w->FieldDisplayName(QStringLiteral("Notes"));
    QTest::keyClicks(QApplication::focusWidget(), notes.left(3));
    auto* editor = dynamic_cast<TNvDBGridInplaceEdit*>(grid->InplaceEditor());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->ListVisible());
    ASSERT_TRUE(editor->PickList()->currentItem());
    EXPECT_EQ(editor->PickList()->currentItem()->text(), notes);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(map.RecNo(), 6);
    EXPECT_EQ(map.FieldByName(QStringLiteral("FieldName"))->AsString(), QStringLiteral("Notes"));

    // The open list: the arrows walk in it, the row keeps its field until Enter; Esc leaves it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    editor = dynamic_cast<TNvDBGridInplaceEdit*>(grid->InplaceEditor());
    ASSERT_TRUE(editor && editor->ListVisible());
    const int from = editor->PickList()->currentRow();
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickList()->currentRow(), from + 2);
    EXPECT_EQ(map.RecNo(), 6);
    EXPECT_EQ(map.FieldByName(QStringLiteral("FieldName"))->AsString(), QStringLiteral("Notes"));
    EXPECT_EQ(editor->text(), notes);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(map.FieldByName(QStringLiteral("FieldName"))->AsString(), QStringLiteral("Notes"));
    EXPECT_EQ(MapText(), QStringLiteral("No=Customer No,Nama=Customer Name,Kota=City,Tipe=,Batas Kredit=Credit Limit,Keterangan=Notes"));
}

// Another company file as the source: the clerk types its name, the columns arrive mapped with
// the account types translated, and the accounts are imported as that company holds them; the
// other company is only read.
TEST_F(ImportWizardTest, AccountsFromAnotherCompanyFileArriveMappedAndAreImported)
{
    const QString source = SourceCompany(Company, QStringLiteral("SUMBER.GDB"), "PT Sumber", 2026, {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1150', 'Kas Cabang', 7, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6500', 'Beban Cabang', 19, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, SUBACCOUNT) values "
             "('6510', 'Sewa Cabang', 19, 1, '6500', 1)"});
    ASSERT_FALSE(source.isEmpty());
    TfrmImport* w = OpenWizard(5);
    TypeFileName(source);
    EXPECT_FALSE(w->pnlCSV->isVisible());
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(w->Driver()->Module()->RxMemView().RecordCount(), 3);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    const QString map = MapText();
    for (const char* field : {"=Account No", "=Account Name", "=Account Type", "=Parent Account"})
        EXPECT_TRUE(map.contains(QLatin1String(field))) << map.toStdString();
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("3 data diimpor, 0 data gagal")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where "
                                  "GLACCOUNT in ('1150', '6500', '6510') order by GLACCOUNT")),
              QStringList({QStringLiteral("1150|Kas Cabang|7|"), QStringLiteral("6500|Beban Cabang|19|"),
                           QStringLiteral("6510|Sewa Cabang|19|6500")}));
    EXPECT_EQ(RowsOnFile(source, QStringLiteral("select count(*) from GLACCNT")), QStringList({QStringLiteral("3")}));
}

// The selling-price document's own "Import From File" hands the wizard its document: the prices
// of the file go into it, the columns the file leaves out keep theirs.
TEST_F(ImportWizardTest, SellingPricesGoIntoTheDocumentTheyWereImportedFrom)
{
    for (const char* sql : {
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('K1', 'Semen', 0, 0, 'SAK')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('K2', 'Pasir', 0, 0, 'M3')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (1, 'SP-1', "
             "'2026-01-05', '2026-01-05', 'Harga Januari')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (2, 'SP-2', "
             "'2026-02-05', '2026-02-05', 'Harga Februari')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (1, 'K1', "
             "100, 10, 20, 30, 40, 50)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (1, 'K2', "
             "200, 1, 2, 3, 4, 5)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (2, 'K1', "
             "100, 10, 20, 30, 40, 50)"})
        ExecCommit(QString::fromLatin1(sql));
    // the clerk may change selling prices
    ExecCommit(QStringLiteral("update USERS set PRICEADJC=1, PRICEADJE=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    const QString file = WriteText(QStringLiteral("harga.csv"), {QStringLiteral("Barang;Harga 1"), QStringLiteral("K1;15"),
                                                                 QStringLiteral("K2;7")});
    TfrmImport* w = OpenWizard(11, 1);
    TypeFileName(file);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    // The item column names the document's items: the translation dialog asks which, and the
    // clerk picks for each number the item the drop-down shows with it.
    bool translated = false;
    WhenModalShown<TfrmLookUpField>(Wizard.data(), [&](TfrmLookUpField* dialog) {
        TMemTable& rows = dialog->RxLookUpData();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString source = rows.FieldByName(QStringLiteral("SourceName"))->AsString();
            const QString why = PickInDropDown(dialog->GridLookUp, 1, [&](const QString& text) { return text.contains(source); });
            ASSERT_TRUE(why.isEmpty()) << source.toStdString() << ": " << why.toStdString();
        }
        translated = true;
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    MapColumn(1, QStringLiteral("Item No."));
    ASSERT_TRUE(WaitFor([&] { return translated; }, 30000));
    MapColumn(2, QStringLiteral("Selling Price 1"));
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("2 data diimpor, 0 data gagal")}) << LogsText().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2 from MATERIALSTDCOSTDET order by ID, ITEMNO")),
              QStringList({QStringLiteral("1|K1|100|15|20"), QStringLiteral("1|K2|200|7|2"), QStringLiteral("2|K1|100|10|20")}));
}

TEST_F(ImportWizardTest, ItemsFromAWorkbookWithTheirTypeAsTheDefault)
{
    const QString file = WriteXlsx(QStringLiteral("barang.xlsx"),
                                   {{QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Satuan"), QStringLiteral("Harga")},
                                    {QStringLiteral("B-1"), QStringLiteral("Baut"), QStringLiteral("pcs"), QStringLiteral("500")},
                                    {QStringLiteral("B-2"), QStringLiteral("Mur"), QStringLiteral("pcs"), QStringLiteral("250")},
                                    {QStringLiteral("B-3"), QStringLiteral("Ring"), QStringLiteral("pcs"), QStringLiteral("75")}});
    TfrmImport* w = OpenWizard(3);
    TypeFileName(file);
    EXPECT_FALSE(w->pnlCSV->isVisible());
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    // A row the clerk adds by hand is imported with the others.
    w->DBGrid2->setFocus();
    QTest::keyClick(w->DBGrid2, Qt::Key_Insert, Qt::ControlModifier);
    TMemTable& view = w->Driver()->Module()->RxMemView();
    ASSERT_EQ(view.State(), TDataSetState::dsInsert);
    ClerkKeyboard keys;
    keys.Text(QStringLiteral("B-4")).Key(Qt::Key_Tab).Text(QStringLiteral("Cincin")).Key(Qt::Key_Tab).Text(QStringLiteral("pcs"))
        .Key(Qt::Key_Tab).Text(QStringLiteral("90")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    // A row deleted is not: Ctrl+Delete asks first.
    QTest::keyClick(w->DBGrid2, Qt::Key_Up);
    ASSERT_EQ(view.FieldByName(QStringLiteral("Column0"))->AsString(), QStringLiteral("B-3"));
    Dialogs.Answer(mrYes);
    QTest::keyClick(w->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Anda ingin menghapus B-3 ?"));
    Dialogs.Restart();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    EXPECT_EQ(view.RecordCount(), 3);
    MapColumn(1, QStringLiteral("Item No."));
    MapColumn(2, QStringLiteral("Item Description"));
    MapColumn(3, QStringLiteral("Unit 1"));
    MapColumn(4, QStringLiteral("Def. Selling Price 1"));
    // Without a default item type the run names the field, on the default grid.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
    ASSERT_FALSE(Wizard.isNull());
    EXPECT_EQ(Dialogs.Messages().value(1),
              Format(QStringLiteral("Kolom Wajib %s belum ditentukan!"), {w->FieldDisplayName(QStringLiteral("Item Type"))}))
        << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->GridLookUp);
    Choose(w->GridLookUp, 1, ImportText::STR_INVENTORY_PART.Text());
    EXPECT_EQ(w->Driver()->Module()->RxMemoryLookUp().FieldByName(QStringLiteral("FieldValue"))->AsString(),
              ImportText::STR_INVENTORY_PART.Text());
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun));
    // No adjustment template: the clerk goes on without opening stock.
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(Dialogs.Messages().size(), 2u);
    EXPECT_EQ(Dialogs.Messages()[1], QStringLiteral("3 data diimpor, 0 data gagal"));
    EXPECT_TRUE(Viewer.Opened.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE from ITEM where ITEMNO starting with 'B-' "
                                  "order by ITEMNO")),
              QStringList({QStringLiteral("B-1|Baut|0|pcs|500"), QStringLiteral("B-2|Mur|0|pcs|250"),
                           QStringLiteral("B-4|Cincin|0|pcs|90")}));
}

// The reading options changed on the way back (separators, date format, delimiter) read the file
// again on Next: a workbook's numbers are written out in the options they were read with, so the
// old cells parsed under the new options would give other amounts.
TEST_F(ImportWizardTest, ReadingOptionsChangedAfterBackReadTheFileAgain)
{
    const QString file = WriteXlsx(QStringLiteral("pelanggan.xlsx"),
                                   {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Kota"), QStringLiteral("Tipe"),
                                     QStringLiteral("Batas Kredit")},
                                    {QStringLiteral("C-001"), QStringLiteral("Toko Maju"), QStringLiteral("Jakarta"),
                                     QStringLiteral("Eceran"), QStringLiteral("1234.5")},
                                    {QStringLiteral("C-002"), QStringLiteral("CV Sentosa"), QStringLiteral("Bandung"),
                                     QStringLiteral("Grosir"), QStringLiteral("20000.25")}});
    TfrmImport* w = OpenWizard(0);
    TypeFileName(file);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    // Back on the source page the clerk swaps the two separators.
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgSource));
    const QString thousand = w->edtThousand->text();
    const QString decimal = w->edtDecimal->text();
    ASSERT_FALSE(thousand.isEmpty());
    ASSERT_FALSE(decimal.isEmpty());
    TypeInto(w->edtThousand, decimal);
    TypeInto(w->edtDecimal, thousand);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    Next();
    MapCustomerColumns();
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, cast(CREDITLIMIT * 100 as integer) from PERSONDATA where PERSONTYPE = 0 "
                                  "order by PERSONNO")),
              QStringList({QStringLiteral("C-001|123450"), QStringLiteral("C-002|2000025")}))
        << Dialogs.Messages().join(u'|').toStdString();

    // A text file read with "," and then given ";" on the way back is split again.
    const QString text = WriteText(QStringLiteral("p.csv"), {QStringLiteral("C-9;Toko Sembilan"), QStringLiteral("C-8;Toko Delapan")});
    w = OpenWizard(0);
    TypeFileName(text);
    TypeInto(w->edtDelimiter, QStringLiteral(","));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(w->Driver()->Reader()->ColCount(), 1);
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(w->Driver()->Reader()->ColCount(), 2);
    // Nothing changed: Back and Next keep what was read.
    TExtractData* reader = w->Driver()->Reader();
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    Next();
    EXPECT_EQ(w->Driver()->Reader(), reader);
}

TEST_F(ImportWizardTest, EscAndCancelLeaveNothing)
{
    const QString file = WriteText(QStringLiteral("p.csv"), {QStringLiteral("C-9,Toko Sembilan"), QStringLiteral("C-8,Toko Delapan")});
    for (const bool esc : {true, false}) {
        TfrmImport* w = OpenWizard(0);
        QTest::keyClicks(w->EdtFileName, file);
        Dialogs.Answer(mrOk);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows));
        // the file has no heading row: the clerk unticks the box
        w->cbHeading->setFocus();
        QTest::keyClick(w->cbHeading, Qt::Key_Space);
        ASSERT_FALSE(w->cbHeading->isChecked());
        Next();
        ASSERT_EQ(w->Driver()->Module()->RxMemView().RecordCount(), 2);
        MapColumn(1, QStringLiteral("Customer No"));
        MapColumn(2, QStringLiteral("Customer Name"));
        if (esc) {
            w->GridSourceMap->setFocus();
            QTest::keyClick(w->GridSourceMap, Qt::Key_Escape);
            QTest::keyClick(w->GridSourceMap, Qt::Key_Escape);
            if (Wizard)
                QTest::keyClick(w, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        }
        ASSERT_TRUE(WaitFor([&] { return Wizard.isNull(); }, 30000)) << (esc ? "Esc" : "Cancel");
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PERSONDATA")), QStringList{QStringLiteral("0")});
}

TEST_F(ImportWizardTest, TheKindsOfTheRegistryAreOfferedAndAnotherKindIsChosen)
{
    TfrmImport* w = OpenWizard(0);
    QStringList offered;
    for (int i = 0; i < w->lstKind->count(); ++i)
        offered << w->lstKind->item(i)->text();
    QStringList registered;
    for (const TImportKind& kind : ImportKinds())
        registered << kind.EntityName->Text();
    EXPECT_EQ(offered, registered);
    EXPECT_TRUE(offered.contains(QStringLiteral("Pelanggan")));
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgKind));
    ShotOfWindow(w, "import-kind");
    EXPECT_EQ(w->lstKind->currentItem()->text(), QStringLiteral("Pelanggan"));
    const auto accounts = w->lstKind->findItems(Name(5), Qt::MatchExactly);
    ASSERT_EQ(accounts.size(), 1);
    w->lstKind->setFocus();
    while (w->lstKind->currentItem() != accounts[0])
        QTest::keyClick(w->lstKind, Qt::Key_Down);
    Next();
    EXPECT_EQ(w->ImportType(), 5);
    EXPECT_EQ(w->CurrentPage(), int(TfrmImport::pgSource));
    EXPECT_EQ(w->windowTitle(), Format(QStringLiteral("Impor %s dari file"), {Name(5)}));
    EXPECT_FALSE(w->cbAddBalanceifExist->isVisibleTo(w));
}

// The page opens the wizard preset to the kind it is given, as the lists' "Import From File" and
// the quick setup's links give theirs, and one window per kind; a kind whose driver is not built
// yet says so and opens nothing.
TEST_F(ImportWizardTest, TheImportPageOpensTheWizardOnTheKindOfEachList)
{
    QWidget main;
    const HWND mainHandle = RegisterWindow(&main, [](const TMessageEvent&) {});
    SetMainWindowHandle(mainHandle);
    RegisterShowPageForms(CreateRegisterShowPage());
    RegisterImportForms();
    const auto windows = [&main] {
        QList<TfrmImport*> found;
        for (TfrmImport* f : main.findChildren<TfrmImport*>())
            found << f;
        return found;
    };
    const auto cleanUp = [&] {
        for (TfrmImport* f : windows())
            delete f;
    };
    TRegisterShowPage* registry = GetRegisterShowPage();
    const auto show = [&](int kind) -> QString {
        registry->ClearParams();
        registry->Params().Int1 = kind;
        try {
            registry->ShowPage(QStringLiteral("TShowPage_Import"));
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    };
    // A number that is no kind: the clerk is told, and no window opens.
    EXPECT_EQ(ImportKinds().size(), 15u);
    EXPECT_EQ(show(15), QStringLiteral("Impor 15 dari file belum tersedia."));
    EXPECT_TRUE(windows().isEmpty());

    // projects, labour costs, price analyses, fixed assets, bills of material, departments and the
    // quick setup's customers, vendors, fiscal asset types, items, asset types and accounts
    for (const int kind : {8, 14, 10, 6, 12, 7, 0, 1, 2, 3, 4, 5}) {
        EXPECT_EQ(show(kind), QString()) << kind;
        QList<TfrmImport*> open;
        for (TfrmImport* f : windows())
            if (f->ImportType() == kind)
                open << f;
        ASSERT_EQ(open.size(), 1) << kind;
        EXPECT_EQ(Tag(open[0]), kind);
        EXPECT_EQ(open[0]->windowTitle(), Format(QStringLiteral("Impor %s dari file"), {Name(kind)})) << kind;
        EXPECT_EQ(open[0]->lblDateFormat->isVisibleTo(open[0]), TfrmImport::HasFormatOptions(kind)) << kind;
        EXPECT_EQ(!open[0]->cbCreateNew->isHidden(), kind == 10 || kind == 11 || kind == 12) << kind;
        // the same kind again: the open window stays the only one
        EXPECT_EQ(show(kind), QString());
        int same = 0;
        for (TfrmImport* f : windows())
            same += f->ImportType() == kind ? 1 : 0;
        EXPECT_EQ(same, 1) << kind;
    }
    EXPECT_EQ(windows().size(), 12);
    cleanUp();

    // The department list's button, under the create right.
    ExecCommit(QStringLiteral("update USERS set DEPTC=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    {
        TfrmDepartments list(&main, Db.get(), 41);
        list.AfterConstruction();
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QTest::mouseClick(list.btnReserved1, Qt::LeftButton);
        ASSERT_EQ(windows().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(windows()[0]->ImportType(), 7);
        cleanUp();
        ExecCommit(QStringLiteral("update USERS set DEPTC=0 where USERID=41"));
        GetUserPrivilage()->Reload();
        Dialogs.Answer(mrOk);
        QTest::mouseClick(list.btnReserved1, Qt::LeftButton);
        EXPECT_TRUE(windows().isEmpty());
        EXPECT_EQ(Dialogs.Messages().size(), 1u);
    }

    // The item list's button, under the item create right, and the category lists' buttons.
    {
        TfrmItems list(&main, Db.get(), 41);
        list.AfterConstruction();
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        ASSERT_TRUE(list.btnReserved1->isVisible());
        EXPECT_EQ(list.btnReserved1->text(), QStringLiteral("Impor dari Berkas"));
        QTest::mouseClick(list.btnReserved1, Qt::LeftButton);
        ASSERT_EQ(windows().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(windows()[0]->ImportType(), 3);
        cleanUp();
        ExecCommit(QStringLiteral("update USERS set ITEMC=0 where USERID=41"));
        GetUserPrivilage()->Reload();
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        QTest::mouseClick(list.btnReserved1, Qt::LeftButton);
        EXPECT_TRUE(windows().isEmpty());
        EXPECT_EQ(Dialogs.Messages().size(), 1u);
        ExecCommit(QStringLiteral("update USERS set ITEMC=1 where USERID=41"));
        GetUserPrivilage()->Reload();
    }
    for (const int kind : {9, 13}) {
        std::unique_ptr<TfrmMasterRecordList> list(kind == 9 ? new TfrmMasterRecordList(&main, ItemCategoryListKind(), Db.get(), 41)
                                                             : new TfrmWpaCategories(&main, Db.get(), 41));
        list->AfterConstruction();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        ASSERT_TRUE(list->btnReserved1->isVisible()) << kind;
        EXPECT_EQ(list->btnReserved1->text(), QStringLiteral("Impor dari Berkas")) << kind;
        QTest::mouseClick(list->btnReserved1, Qt::LeftButton);
        ASSERT_EQ(windows().size(), 1) << kind << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(windows()[0]->ImportType(), kind);
        cleanUp();
    }
    // The customer, vendor and account lists: the button beside their own spare one, under the
    // right to create the records; without it the clerk is told and nothing opens.
    struct ListCase {
        int kind;
        const char* right;
    };
    for (const ListCase& c : {ListCase{0, "CUSTOMERC"}, ListCase{1, "VENDORC"}, ListCase{5, "COAC"}}) {
        SCOPED_TRACE(c.kind);
        ExecCommit(QStringLiteral("update USERS set %1=1 where USERID=41").arg(QLatin1String(c.right)));
        GetUserPrivilage()->Reload();
        std::unique_ptr<TfrmList> list;
        if (c.kind == 5)
            list.reset(new TfrmGLAccounts(&main, Db.get(), 41));
        else
            list.reset(new TfrmPersonList(&main, c.kind == 0, Db.get(), 41));
        list->AfterConstruction();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // the list's own spare button keeps its command beside the import's
        QToolButton* button = nullptr;
        QToolButton* own = nullptr;
        if (auto* accounts = qobject_cast<TfrmGLAccounts*>(list.get())) {
            button = accounts->btnImportFromFile;
            own = accounts->btnHistory;
        } else if (auto* persons = qobject_cast<TfrmPersonList*>(list.get())) {
            button = persons->btnImportFromFile;
            own = persons->btnExportTax;
        }
        ASSERT_NE(own, nullptr);
        if (!qEnvironmentVariable("KESTROVA_SCREENSHOTS").isEmpty()) {
            // as wide as the screen it is looked at on, as the main window gives a list
            const QStringList wh = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800")).split(u'x');
            if (wh.size() == 2)
                list->resize(wh[0].toInt(), wh[1].toInt() - 120);
            ShotOfWindow(list.get(), c.kind == 0 ? "import-list-customers" : c.kind == 1 ? "import-list-vendors" : "import-list-accounts");
        }
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(own->isVisible());
        EXPECT_NE(button, own);
        EXPECT_EQ(button->text(), QStringLiteral("Impor dari Berkas"));
        Dialogs.Restart();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(windows().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(windows()[0]->ImportType(), c.kind);
        EXPECT_EQ(windows()[0]->windowTitle(), Format(QStringLiteral("Impor %s dari file"), {Name(c.kind)}));
        cleanUp();
        ExecCommit(QStringLiteral("update USERS set %1=0 where USERID=41").arg(QLatin1String(c.right)));
        GetUserPrivilage()->Reload();
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(windows().isEmpty());
        ASSERT_EQ(Dialogs.Messages().size(), 1u);
        EXPECT_TRUE(Dialogs.Messages()[0].startsWith(QStringLiteral("Anda tidak"))) << Dialogs.Messages()[0].toStdString();
    }
    FreeRegisterShowPage();
    SetMainWindowHandle(0);
    UnregisterWindow(mainHandle);
}

// The lists of projects, labour costs, price analyses, bills of material, fixed assets and both
// asset types: the clerk finds "Impor dari Berkas" among the list's buttons, it opens the wizard
// on the list's kind, and without the create right the clerk is told and nothing opens.
TEST_F(ImportWizardTest, TheOtherListsButtonsOpenTheWizardOnTheirKindUnderTheirRight)
{
    QWidget main;
    const HWND mainHandle = RegisterWindow(&main, [](const TMessageEvent&) {});
    SetMainWindowHandle(mainHandle);
    RegisterShowPageForms(CreateRegisterShowPage());
    RegisterImportForms();
    const auto windows = [&main] { return main.findChildren<TfrmImport*>(); };
    struct Case {
        int kind;
        const char* right;
        std::function<TAnchestorForm*()> make;
    };
    const Case cases[] = {
        {8, "PROJC", [&] { return new TfrmProjects(&main); }},
        {14, "PROJECTCOSTC", [&] { return new TfrmProjectCosts(&main); }},
        {10, "PROJANALYSISC", [&] { return new TfrmPriceAnalysises(&main); }},
        {12, "BOMC", [&] { return new TfrmBOMList(&main); }},
        {6, "FAC", [&] { return new TfrmFixedAssets(&main); }},
        {4, "FAC", [&] { return new TfrmFATypes(&main, Db.get(), 41); }},
        {2, "FAC", [&] { return new TfrmFisFATypes(&main, Db.get(), 41); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ExecCommit(QStringLiteral("update USERS set %1=1 where USERID=41").arg(QLatin1String(c.right)));
        GetUserPrivilage()->Reload();
        std::unique_ptr<TAnchestorForm> list(c.make());
        list->AfterConstruction();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        QToolButton* button = nullptr;
        for (QToolButton* b : list->findChildren<QToolButton*>())
            if (b->isVisible() && b->text().remove(u'&') == QLatin1String("Impor dari Berkas"))
                button = b;
        ASSERT_NE(button, nullptr);
        Dialogs.Restart();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(windows().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(windows()[0]->ImportType(), c.kind);
        // the wizard closes with Esc as it opened from its menu
        QPointer<TfrmImport> wizard = windows()[0];
        wizard->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.data()));
        QTest::keyClick(wizard.data(), Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return wizard.isNull() || !wizard->isVisible(); }, 10000));
        for (TfrmImport* f : windows())
            delete f;
        ExecCommit(QStringLiteral("update USERS set %1=0 where USERID=41").arg(QLatin1String(c.right)));
        GetUserPrivilage()->Reload();
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(windows().isEmpty());
        EXPECT_EQ(Dialogs.Messages().size(), 1u);
        list.reset();
    }
    FreeRegisterShowPage();
    SetMainWindowHandle(0);
    UnregisterWindow(mainHandle);
}

// The map grid's drop-down and the default grid name every field of each of the fifteen kinds
// in Indonesian: no English name is left for a clerk to read.
TEST_F(ImportWizardTest, EveryFieldOfEveryKindReadsInIndonesian)
{
    // Names that read the same in both languages.
    const QStringList same = {QStringLiteral("NPPKP"), QStringLiteral("Email"), QStringLiteral("PKP No"), QStringLiteral("NIK"),
                              QStringLiteral("Memo")};
    QStringList english;
    for (const TImportKind& kind : ImportKinds()) {
        std::unique_ptr<TImportData> driver =
            CreateImportDriver(kind.Type, nullptr, Company.FileInFolder(QStringLiteral("x.csv")), 41, nullptr, Db.get());
        ASSERT_NE(driver, nullptr) << kind.Type;
        const QMap<QString, QString> names = TfrmImport::FieldDisplayNames(*driver);
        EXPECT_GT(names.size(), 2) << kind.Type;
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            if (it.value() == it.key() && !same.contains(it.key()) &&
                it.key().contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
                english << QStringLiteral("%1: %2").arg(Name(kind.Type), it.key());
        // and no two fields read alike
        QStringList shown = names.values();
        shown.removeDuplicates();
        EXPECT_EQ(shown.size(), names.size()) << kind.Type;
    }
    EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral("\n")).toStdString();
}

// Every caption of the wizard and of its translation dialog has its Indonesian text.
TEST_F(ImportWizardTest, EveryCaptionOfTheWindowsHasItsIndonesianText)
{
    const auto texts = [](QWidget* form) {
        QMap<QString, QString> byKey;
        auto* language = form->findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly);
        EXPECT_NE(language, nullptr);
        if (language)
            for (const auto& [key, text] : language->TranslatableTexts())
                if (!byKey.contains(key))
                    byKey.insert(key, text);
        return byKey;
    };
    const auto both = [&](const std::function<QWidget*()>& make) {
        Messages.RestoreLanguage();
        SaveLanguageSetting(0);
        std::unique_ptr<QWidget> english(make());
        const QMap<QString, QString> before = texts(english.get());
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        std::unique_ptr<QWidget> indonesian(make());
        const QMap<QString, QString> after = texts(indonesian.get());
        EXPECT_GT(before.size(), 4);
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString text = QString(it.value()).remove(u'&');
            if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))) || text == QLatin1String("OK"))
                continue;
            EXPECT_NE(after.value(it.key()), it.value()) << it.key().toStdString() << " stays " << it.value().toStdString();
        }
    };
    both([this]() -> QWidget* {
        auto* w = new TfrmImport(nullptr, Db.get(), nullptr, 41, 0, 0, 0, 0);
        w->AfterConstruction();
        return w;
    });
    both([]() -> QWidget* {
        auto* d = new TfrmLookUpField(nullptr);
        d->AfterConstruction();
        return d;
    });
}

// Customers with their opening balances through the shown wizard, the date format typed without
// separators: a day the calendar lacks and a date a digit short are refused with their rows; the
// balances post, the receivable holds the invoices and the ledger balances; the corrected log
// brings the two refused customers with their invoices.
TEST_F(ImportWizardTest, OpeningBalancesWithDatesWithoutSeparatorsPostAndTheCorrectedLogBringsTheRest)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4101')"));
    const QString file = WriteText(QStringLiteral("saldo.csv"),
                                   {QStringLiteral("No;Nama;Kota;Tipe;Batas Kredit;Saldo;Per;Faktur"),
                                    QStringLiteral("C-101;Toko A;Jakarta;Eceran;0;1000000;15012026;OB-A"),
                                    QStringLiteral("C-102;Toko B;Bogor;Grosir;0;500000;31022026;OB-B"),
                                    QStringLiteral("C-103;Toko C;Depok;Eceran;0;250000;3122026;OB-C"),
                                    QStringLiteral("C-104;Toko D;Medan;Grosir;0;;;")});
    const auto run = [&](const QString& source, bool heading, const QString& expected) {
        TfrmImport* w = OpenWizard(0);
        TypeFileName(source);
        TypeInto(w->edtDelimiter, QStringLiteral(";"));
        TypeInto(w->edtDateFormat, QStringLiteral("ddMMyyyy"));
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(w->cbHeading->isChecked(), heading);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
        MapCustomerBalanceColumns();
        Next();
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
        Dialogs.Restart();
        Dialogs.Answer(mrOk, true);
        ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
        const QStringList said = Said();
        EXPECT_TRUE(said.contains(expected)) << said.join(u'|').toStdString();
    };
    const auto owing = [&] {
        return Rows(QStringLiteral("select p.PERSONNO, i.INVOICENO, i.INVOICEAMOUNT, i.INVOICEDATE from ARINV i join PERSONDATA p "
                                   "on p.ID = i.CUSTOMERID order by p.PERSONNO"));
    };
    const auto ledgerBalances = [&] {
        // The receivable against the invoices, and debits against credits.
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1201'")),
                  Rows(QStringLiteral("select coalesce(sum(INVOICEAMOUNT), 0) from ARINV")));
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST")), QStringList{QStringLiteral("0")});
    };
    run(file, true, QStringLiteral("2 data diimpor, 2 data gagal"));
    EXPECT_EQ(Rows(QStringLiteral("select PERSONNO from PERSONDATA where PERSONTYPE = 0 order by PERSONNO")),
              QStringList({QStringLiteral("C-101"), QStringLiteral("C-104")}));
    EXPECT_EQ(owing(), QStringList{QStringLiteral("C-101|OB-A|1000000|2026-01-15")});
    ledgerBalances();
    ASSERT_EQ(Viewer.Opened.size(), 1);
    const QString logName = Viewer.Opened[0];
    QFile log(logName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logName.toStdString();
    QString text = QString::fromUtf8(log.readAll());
    log.close();
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("C-102;Toko B;Bogor;Grosir;0;500000;31022026;OB-B #"))) << text.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("C-103;Toko C;Depok;Eceran;0;250000;3122026;OB-C #"))) << text.toStdString();
    // The refusals name the field as the clerk reads it, in Indonesian.
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QStringLiteral(" ") + ImportFieldCaption(QStringLiteral("As of Balance")) + QLatin1Char('=')))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("As of Balance"))) << line.toStdString();
        EXPECT_TRUE(line.contains(ImportText::STR_INVALID_DATE.Text())) << line.toStdString();
    }

    const QString corrected = Logs.filePath(QStringLiteral("saldo-koreksi.log"));
    {
        QFile out(corrected);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.replace(QStringLiteral("31022026"), QStringLiteral("28022026"))
                      .replace(QStringLiteral("3122026"), QStringLiteral("03122026"))
                      .toUtf8());
    }
    run(corrected, false, QStringLiteral("2 data diimpor, 0 data gagal"));
    EXPECT_EQ(owing(), QStringList({QStringLiteral("C-101|OB-A|1000000|2026-01-15"), QStringLiteral("C-102|OB-B|500000|2026-02-28"),
                                    QStringLiteral("C-103|OB-C|250000|2026-12-03")}));
    ledgerBalances();
}

// Hostile files typed into the shown wizard: each is refused on Next with its Indonesian message,
// the wizard stays on the file page, Esc then closes it and nothing is written.
TEST_F(ImportWizardTest, HostileFilesAreRefusedOnNextInIndonesianAndEscLeavesNothing)
{
    const QString renamed = WriteText(QStringLiteral("pelanggan.xlsx"), {QStringLiteral("C-1;Toko Satu"), QStringLiteral("C-2;Toko Dua")});
    const QString noCompany = WriteText(QStringLiteral("BUKAN.GDB"), {QStringLiteral("C-1;Toko Satu")});
    const QString workbook = WriteXlsx(QStringLiteral("potong.xlsx"), {{QStringLiteral("No"), QStringLiteral("Nama")},
                                                                       {QStringLiteral("C-1"), QStringLiteral("Toko Satu")}});
    {
        QFile f(workbook);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    // bytes that are no database, a page and more of them
    const QString garbage = Company.FileInFolder(QStringLiteral("ACAK.GDB"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 1024, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        f.write(bytes);
    }
    struct Case {
        QString file;
        QString message;
    } const cases[] = {
        {renamed, QStringLiteral("File pelanggan.xlsx bukan file")},
        {noCompany, QStringLiteral("Silakan pilih database yang benar")},
        {garbage, QStringLiteral("Silakan pilih database yang benar")},
        {workbook, QStringLiteral("potong.xlsx")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TfrmImport* w = OpenWizard(0);
        TypeFileName(c.file);
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        Next();
        ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 30000));
        EXPECT_EQ(w->CurrentPage(), int(TfrmImport::pgSource));
        const QString said = Dialogs.Messages().join(u'|');
        EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
        // no English text of the faults is left
        for (const char* english : {"is not a", "damaged", "Please choose", "Can't open"})
            EXPECT_FALSE(said.contains(QLatin1String(english))) << said.toStdString();
        w->EdtFileName->setFocus();
        QTest::keyClick(w->EdtFileName, Qt::Key_Escape);
        if (Wizard)
            QTest::keyClick(w, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return Wizard.isNull(); }, 30000));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PERSONDATA")), QStringList{QStringLiteral("0")});
}

// Esc in the translation dialog closes only the dialog; the types left untranslated are not
// imported as customers without their type: the run names the field and writes nothing.
TEST_F(ImportWizardTest, EscInTheTranslationDialogLeavesTheTypesUntranslatedAndNothingIsImportedWithoutThem)
{
    const QString file = WriteText(QStringLiteral("tipe.csv"), {QStringLiteral("No;Nama;Kota;Tipe;Batas Kredit"),
                                                                QStringLiteral("C-201;Toko A;Jakarta;Eceran;0"),
                                                                QStringLiteral("C-202;Toko B;Bogor;Grosir;0")});
    TfrmImport* w = OpenWizard(0);
    TypeFileName(file);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows));
    Next();
    MapColumn(1, QStringLiteral("Customer No"));
    MapColumn(2, QStringLiteral("Customer Name"));
    bool shown = false;
    WhenModalShown<TfrmLookUpField>(Wizard.data(), [&](TfrmLookUpField* dialog) {
        shown = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    MapColumn(4, QStringLiteral("Customer Type"));
    ASSERT_TRUE(WaitFor([&] { return shown; }, 30000));
    ASSERT_TRUE(Wizard);
    EXPECT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    Dialogs.Restart();
    for (int i = 0; i < 4; ++i)
        Dialogs.Answer(mrOk);
    Next();
    Next();
    if (Wizard && w->CurrentPage() == int(TfrmImport::pgRun))
        QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
    const QStringList said = Said();
    const QStringList rows = Rows(QStringLiteral("select PERSONNO, coalesce(CUSTOMERTYPEID, -1) from PERSONDATA order by PERSONNO"));
    // Either the run is stopped naming the field, or the rows are refused: none without its type.
    for (const QString& r : rows)
        EXPECT_FALSE(r.endsWith(QStringLiteral("|-1"))) << r.toStdString() << " / " << said.join(u'|').toStdString();
    EXPECT_TRUE(rows.isEmpty()) << rows.join(u',').toStdString();
    // The message names the field as the clerk reads it.
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said[0], Format(QStringLiteral("%s belum dipetakan"), {w->FieldDisplayName(QStringLiteral("Customer Type"))}));
    EXPECT_FALSE(said[0].contains(QStringLiteral("Customer Type"))) << said[0].toStdString();
    if (Wizard)
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull(); }, 30000));
}

// The question about the missing adjustment template answered with Cancel stops the run before
// any row: nothing is written, the wizard stays for the clerk, and Esc closes it.
TEST_F(ImportWizardTest, CancelToTheMissingTemplateQuestionWritesNoItem)
{
    const QString file = WriteText(QStringLiteral("barang.csv"), {QStringLiteral("B-1;Baut;pcs"), QStringLiteral("B-2;Mur;pcs")});
    TfrmImport* w = OpenWizard(3);
    TypeFileName(file);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    w->cbHeading->setFocus();
    if (w->cbHeading->isChecked())
        QTest::keyClick(w->cbHeading, Qt::Key_Space);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    MapColumn(1, QStringLiteral("Item No."));
    MapColumn(2, QStringLiteral("Item Description"));
    MapColumn(3, QStringLiteral("Unit 1"));
    w->GridLookUp->setFocus();
    Choose(w->GridLookUp, 1, ImportText::STR_INVENTORY_PART.Text());
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrCancel);
    Dialogs.Answer(mrOk);
    QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 30000));
    EXPECT_TRUE(Dialogs.Messages()[0].startsWith(ImportDataText::STR_NO_ADJ_TEMPLATE.Text())) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEM")), QStringList{QStringLiteral("0")}) << Dialogs.Messages().join(u'|').toStdString();
    if (Wizard) {
        QTest::keyClick(w, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return Wizard.isNull(); }, 30000));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEM")), QStringList{QStringLiteral("0")});
}

// A customer whose opening-balance invoice fails after the customer itself was written leaves
// neither: the invoice number another customer's invoice holds already, and a balance beyond
// what an amount holds.
TEST_F(ImportWizardTest, ACustomerWhoseOpeningInvoiceFailsIsNotWrittenAtAll)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4101')"));
    const QString file = WriteText(QStringLiteral("gagal.csv"),
                                   {QStringLiteral("C-301;Toko A;Jakarta;Eceran;0;1000;OB-X"),
                                    QStringLiteral("C-302;Toko B;Bogor;Grosir;0;2000;OB-X"),
                                    QStringLiteral("C-303;Toko C;Depok;Grosir;0;999999999999999;OB-Y")});
    TfrmImport* w = OpenWizard(0);
    TypeFileName(file);
    TypeInto(w->edtDelimiter, QStringLiteral(";"));
    Dialogs.Answer(mrOk);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    w->cbHeading->setFocus();
    if (w->cbHeading->isChecked())
        QTest::keyClick(w->cbHeading, Qt::Key_Space);
    Next();
    MapCustomerColumns();
    MapColumn(6, QStringLiteral("Opening Balance"));
    MapColumn(7, QStringLiteral("Invoice No. OB"));
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrOk, false);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("1 data diimpor, 2 data gagal"))) << said.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONNO from PERSONDATA order by PERSONNO")), QStringList{QStringLiteral("C-301")});
    EXPECT_EQ(Rows(QStringLiteral("select INVOICENO, INVOICEAMOUNT from ARINV")), QStringList{QStringLiteral("OB-X|1000")});
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1201'")),
              QStringList{QStringLiteral("1000")});
}

// A workbook's date cell is a date whatever the format typed in the wizard: with "ddMMyyyy" the
// opening invoice takes the cell's day.
TEST_F(ImportWizardTest, AWorkbooksDateCellKeepsItsDayUnderADateFormatWithoutSeparators)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4101')"));
    const QString file = Company.FileInFolder(QStringLiteral("tanggal.xlsx"));
    {
        lxw_workbook* book = workbook_new(file.toLocal8Bit().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        const char* heading[] = {"No", "Nama", "Kota", "Tipe", "Batas Kredit", "Saldo", "Per", "Faktur"};
        for (int c = 0; c < 8; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), heading[c], nullptr);
        worksheet_write_string(sheet, 1, 0, "C-401", nullptr);
        worksheet_write_string(sheet, 1, 1, "Toko Tanggal", nullptr);
        worksheet_write_string(sheet, 1, 2, "Solo", nullptr);
        worksheet_write_string(sheet, 1, 3, "Eceran", nullptr);
        worksheet_write_number(sheet, 1, 4, 0, nullptr);
        worksheet_write_number(sheet, 1, 5, 125000, nullptr);
        lxw_datetime day = {2026, 3, 17, 0, 0, 0};
        worksheet_write_datetime(sheet, 1, 6, &day, date);
        worksheet_write_string(sheet, 1, 7, "OB-T", nullptr);
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    }
    TfrmImport* w = OpenWizard(0);
    TypeFileName(file);
    TypeInto(w->edtDateFormat, QStringLiteral("ddMMyyyy"));
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    Next();
    MapCustomerBalanceColumns();
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrOk, false);
    ASSERT_TRUE(ImportAndWaitClosed()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select INVOICENO, INVOICEAMOUNT, INVOICEDATE from ARINV")),
              QStringList{QStringLiteral("OB-T|125000|2026-03-17")})
        << Dialogs.Messages().join(u'|').toStdString();
}

#include "ImportWizardTest.moc"
