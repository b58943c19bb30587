// The serial-number import dialog opened from the entry dialog and used as a clerk uses it: the
// file name typed, Extract, a meaning chosen for a column, the header row deleted with
// Ctrl+Delete, a row typed over, Import; a damaged file or a faulty row is named and nothing is
// imported; then what the line holds in the database.

#include "SerialWindowFixture.h"
#include "Screenshot.h"

#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/XlsWriter.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "inventory/ImportSN.h"
#include "inventory/ImportSNDM.h"
#include "inventory/InsertSNForm.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

class ImportSNFormTest : public SerialWindowTest {
protected:
    QString File(const QString& name, const QByteArray& content) { return File(name.toUtf8().constData(), content); }
    QString File(const char* name, const QByteArray& content)
    {
        const QString path = Dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // The clerk types the file name and extracts it.
    static void Extract(TfrmImportSN* d, const QString& path)
    {
        d->edtFileName->setFocus();
        d->edtFileName->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(path).Type(5000));
        d->btnExtract->click();
    }
    static QComboBox* Pick(TfrmImportSN* d, int row) { return qobject_cast<QComboBox*>(d->grdMapping->cellWidget(row, 1)); }
    static void Choose(TfrmImportSN* d, int row, const QString& text)
    {
        QComboBox* box = Pick(d, row);
        ASSERT_NE(box, nullptr);
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        box->activated(i);
    }
    static QStringList Column(QTableWidget* grid, int column)
    {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, column)->text();
        return texts;
    }
    QTemporaryDir Dir;
};

} // namespace

// The header row is a data row until the clerk deletes it; the column chosen as the number is
// titled and widened; a row typed over is imported as typed; Import closes with the numbers on
// the entry dialog's grid, and OK keeps them on the line.
TEST_F(ImportSNFormTest, AClerkExtractsMapsEditsAndImportsTheNumbers)
{
    Show("SD", 1, 3);
    Form->cbCreate->setChecked(true);
    const QString path = File("nomor.csv", "Kode,Nomor\nSD,N-1\nSD,N-2\nSD,N-3\n");
    bool ran = false;
    WhenModalShown<TfrmImportSN>(Form.get(), [&](TfrmImportSN* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Impor Nomor Seri"));
        EXPECT_FALSE(d->btnExtract->isEnabled());
        Extract(d, path);
        ASSERT_EQ(d->grdMapping->rowCount(), 2);
        EXPECT_EQ(Column(d->grdMapping, 0), (QStringList{"Kode", "Nomor"}));
        EXPECT_EQ(d->grdMapping->horizontalHeaderItem(1)->text(), QStringLiteral("Ditetapkan ke Kolom"));
        // A serial item without expiry: neither "Quantity" nor "Expired Date" is offered.
        QStringList offered;
        for (int i = 0; i < Pick(d, 0)->count(); ++i)
            offered << Pick(d, 0)->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Diabaikan", "No. Barang", "Nomor Seri/Batch"}));
        EXPECT_FALSE(Pick(d, 0)->isEditable());
        // Letters typed on the list choose nothing.
        Pick(d, 1)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Pick(d, 1));
        QTest::keyClicks(Pick(d, 1), QStringLiteral("N"));
        EXPECT_EQ(Pick(d, 1)->currentText(), QStringLiteral("Diabaikan"));
        EXPECT_EQ(d->Module().Mapping[1].DefinedIndex, 0);
        ASSERT_EQ(d->DBGrid1->rowCount(), 4);
        EXPECT_EQ(Column(d->DBGrid1, 1), (QStringList{"Nomor", "N-1", "N-2", "N-3"}));
        Choose(d, 1, QStringLiteral("Nomor Seri/Batch"));
        Choose(d, 0, QStringLiteral("No. Barang"));
        EXPECT_EQ(d->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Nomor Seri/Batch"));
        // Widened by their meanings (a title wider than that widens it further).
        EXPECT_GE(d->DBGrid1->columnWidth(1), 100);
        EXPECT_GE(d->DBGrid1->columnWidth(0), 90);
        EXPECT_GT(d->DBGrid1->columnWidth(1),
                  QFontMetrics(d->DBGrid1->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Nomor Seri/Batch")));
        SaveScreenshots(d, QStringLiteral("frmImportSN"));
        // The header row goes with Ctrl+Delete; the last number is typed over.
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(0, 1);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
        ASSERT_EQ(d->DBGrid1->rowCount(), 3);
        d->DBGrid1->setCurrentCell(2, 1);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("N-9")).Key(Qt::Key_Return).Type(3000));
        EXPECT_EQ(Column(d->DBGrid1, 1), (QStringList{"N-1", "N-2", "N-9"}));
        d->btnImport->click();
    });
    Form->btnImportSN->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Form->DBGrid1->rowCount(), 3);
    EXPECT_EQ(Column(Form->DBGrid1, TfrmInsertSN::ColNumber), (QStringList{"N-1", "N-2", "N-9"}));
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), (QStringList{"N-1|1|1", "N-2|1|1", "N-9|1|1"}));
}

// A damaged file is named by its row and leaves the rows read before; a faulty row is named at
// Import, the dialog stays, and nothing reaches the line; a file of another kind is not read.
TEST_F(ImportSNFormTest, ADamagedFileOrAFaultyRowIsNamedAndNothingIsImported)
{
    Show("SD", 1, 3);
    Form->cbCreate->setChecked(true);
    const QString good = File("baik.csv", "N-1\nN-2\n");
    struct Case {
        const char* name;
        QByteArray content;
        QString error;
    };
    const Case damaged[] = {
        {"kutip.csv", "N-1\n\"N-2\n", QStringLiteral("Data tidak dapat dibuka!, Kesalahan baca pada baris 2.\r\nPastikan format data Anda benar.")},
        {"biner.csv", QByteArray("N-1\nN\0-2\n", 9), QStringLiteral("Baris 2: file ini bukan teks yang dapat dibaca")},
        {"latin.csv", "N-1\nN-\xff\n", QStringLiteral("Baris 2: file ini bukan teks yang dapat dibaca")},
        {"panjang.csv", "N-1\n" + QByteArray(3000, 'x') + "\n", QStringLiteral("Baris 2: teksnya lebih panjang dari 1024 karakter")},
    };
    bool ran = false;
    WhenModalShown<TfrmImportSN>(Form.get(), [&](TfrmImportSN* d) {
        ran = true;
        Extract(d, good);
        ASSERT_EQ(d->DBGrid1->rowCount(), 2);
        for (const Case& c : damaged) {
            Errors.clear();
            Extract(d, File(c.name, c.content));
            EXPECT_EQ(Errors, QStringList{c.error}) << c.name;
            EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"N-1", "N-2"})) << c.name;
        }
        Errors.clear();
        Extract(d, Dir.filePath(QStringLiteral("hilang.csv")));
        EXPECT_EQ(Errors, QStringList{QStringLiteral("File tidak ditemukan !")});
        Errors.clear();
        Extract(d, File("teks.txt", "N-7\n"));
        EXPECT_TRUE(Errors.isEmpty());
        EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"N-1", "N-2"}));

        // No column is the number yet: nothing to import.
        d->btnImport->click();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("File ini tidak berisi nomor seri")});
        EXPECT_TRUE(d->isVisible());
        Choose(d, 0, QStringLiteral("Nomor Seri/Batch"));
        // The second row typed as the first: named at Import, and the dialog stays.
        Errors.clear();
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(1, 0);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("N-1")).Key(Qt::Key_Return).Type(3000));
        d->btnImport->click();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Baris 2: nomor \"N-1\" sudah ada di baris 1")});
        EXPECT_TRUE(d->isVisible());
        d->btnCancel->click();
    });
    Form->btnImportSN->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(Form->DBGrid1->rowCount(), 0);
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), QStringList());
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'SD'"), 0);
}

// A batch item's file: "Quantity" is offered and taken; a quantity that is no number is named.
TEST_F(ImportSNFormTest, ABatchFileTakesItsQuantitiesAndNamesAWrongOne)
{
    Show("BT", -1, 6);
    Form->cbBatchFromStock->setChecked(false);
    const QString path = File("batch.csv", "B-4,2\nB-20,abc\n");
    bool ran = false;
    WhenModalShown<TfrmImportSN>(Form.get(), [&](TfrmImportSN* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Impor Nomor Batch"));
        Extract(d, path);
        Choose(d, 0, QStringLiteral("Nomor Seri/Batch"));
        Choose(d, 1, QStringLiteral("Kuantitas"));
        EXPECT_GE(d->DBGrid1->columnWidth(1), 60);
        d->btnImport->click();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Baris 2: kuantitas abc bukan angka di atas nol")});
        Errors.clear();
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(1, 1);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_Return).Type(3000));
        d->btnImport->click();
    });
    Form->btnImportSN->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), (QStringList{"B-20|4|-1", "B-4|2|-1"}));
}

namespace {

const QString NotWorkbook = QStringLiteral("File ini bukan buku kerja Excel 97-2003 (.xls).\rSimpan lembar kerja dalam format itu atau "
                                           "sebagai file CSV.");
const QString Damaged = QStringLiteral("Buku kerja ini rusak atau tidak lengkap dan tidak dapat dibaca.");

// The batch numbers of the workbook and of the CSV file below, with their quantities and expiry
// dates; the third number is a number cell.
std::vector<std::vector<XlsValue>> BatchSheet()
{
    return {{QStringLiteral("Batch"), QStringLiteral("Qty"), QStringLiteral("Expired")},
            {QStringLiteral("B-4"), 2.0, XlsDate{46418}},
            {QStringLiteral("B-77"), 3.0, XlsDate{46419}},
            {7001.0, 1.5, XlsDate{46420}}};
}
const char* const BatchCsv = "Batch,Qty,Expired\nB-4,2,2027-01-31\nB-77,3,2027-02-01\n7001,1.5,2027-02-02\n";

QStringList Described(const std::vector<TSerialNumberImportRow>& rows)
{
    QStringList out;
    for (const TSerialNumberImportRow& r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.Line).arg(r.Number, r.Quantity.ToString(),
                                                           r.HasExpiry ? QString::number(r.Expiry.Value()) : QString());
    return out;
}

} // namespace

// A workbook is extracted into the same columns and rows as the equal CSV file, and the same rows
// come out of the checks; in the dialog the clerk extracts it, maps its columns, deletes the
// header row and imports: the numbers reach the line with their quantities and expiry dates.
TEST_F(ImportSNFormTest, AWorkbookImportsTheSameRowsAsTheEqualCsvFile)
{
    ExecCommit(QStringLiteral("update Item set ManageExpired = 1 where ItemNo = 'BT'"));
    const QString xls = File("batch.xls", XlsWorkbook(BatchSheet()));
    const QString csv = File("batch.csv", BatchCsv);
    TdmImportSN fromXls;
    TdmImportSN fromCsv;
    fromXls.ReadExcelFile(xls);
    fromCsv.ReadCSVFile(csv);
    ASSERT_EQ(fromXls.Mapping.size(), 3u);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_EQ(fromXls.Mapping[c].SourceColumn, fromCsv.Mapping[c].SourceColumn);
    EXPECT_EQ(fromXls.Data, fromCsv.Data);
    EXPECT_EQ(fromXls.Data[3], (QStringList{"7001", "1.5", "2027-02-02"}));
    for (TdmImportSN* m : {&fromXls, &fromCsv}) {
        m->DeleteRow(0);
        m->SetDefinedIndex(0, TdmImportSN::SerialNumber);
        m->SetDefinedIndex(1, TdmImportSN::Quantity);
        m->SetDefinedIndex(2, TdmImportSN::ExpiredDate);
    }
    const QStringList rows = Described(fromXls.ImportRows(2, true));
    EXPECT_EQ(rows, Described(fromCsv.ImportRows(2, true)));
    EXPECT_EQ(rows.size(), 3);

    Show("BT", 1, 7);
    Form->cbCreate->setChecked(true);
    bool ran = false;
    WhenModalShown<TfrmImportSN>(Form.get(), [&](TfrmImportSN* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Impor Nomor Batch"));
        Extract(d, xls);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(d->grdMapping->rowCount(), 3);
        EXPECT_EQ(Column(d->grdMapping, 0), (QStringList{"Batch", "Qty", "Expired"}));
        EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"Batch", "B-4", "B-77", "7001"}));
        EXPECT_EQ(Column(d->DBGrid1, 1), (QStringList{"Qty", "2", "3", "1.5"}));
        EXPECT_EQ(Column(d->DBGrid1, 2), (QStringList{"Expired", "2027-01-31", "2027-02-01", "2027-02-02"}));
        Choose(d, 0, QStringLiteral("Nomor Seri/Batch"));
        Choose(d, 1, QStringLiteral("Kuantitas"));
        Choose(d, 2, QStringLiteral("Tgl. Kedaluwarsa"));
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(0, 0);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
        ASSERT_EQ(d->DBGrid1->rowCount(), 3);
        d->btnImport->click();
    });
    Form->btnImportSN->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Form->DBGrid1->rowCount(), 3);
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), (QStringList{"7001|1.5|1", "B-4|2|1", "B-77|3|1"}));
    // New numbers take the sheet's expiry date; B-4 came in before and keeps its own.
    EXPECT_EQ(Rows(QStringLiteral("select SERIALNUMBER, EXPIREDDATE from SerialNumbers where ItemNo = 'BT' and "
                                  "SERIALNUMBER in ('B-4', 'B-77', '7001') order by 1")),
              (QStringList{"7001|2027-02-02", "B-4|<null>", "B-77|2027-02-01"}));
}

// Files named .xls that are no good workbook, a sheet too large and a cell too long are named and
// leave the rows read before; a workbook row that fails the checks is named at Import; nothing
// reaches the line or the numbers.
TEST_F(ImportSNFormTest, AHostileWorkbookIsRefusedAndNothingIsImported)
{
    Show("SD", 1, 3);
    Form->cbCreate->setChecked(true);
    const QByteArray good = XlsWorkbook(std::vector<std::vector<XlsValue>>{{QStringLiteral("N-1")}, {QStringLiteral("N-2")}});
    QByteArray noise(5000, '\0');
    QRandomGenerator random(44);
    for (char& b : noise)
        b = char(random.bounded(256));
    std::vector<std::vector<XlsValue>> huge(1100, std::vector<XlsValue>(240, 1.0));
    std::vector<std::vector<XlsValue>> longCell{{QStringLiteral("N-1")}, {QString(1500, QLatin1Char('x'))}};
    const struct {
        const char* name;
        QByteArray content;
        QStringList errors;
    } cases[] = {
        {"kosong.xls", QByteArray(), {NotWorkbook}},
        {"teks.xls", "N-7\nN-8\n", {NotWorkbook}},
        {"acak.xls", noise, {NotWorkbook}},
        {"baru.xlsx", QByteArray("PK\x03\x04", 4) + noise, {NotWorkbook}},
        {"potong.xls", good.left(good.size() / 2), {Damaged, NotWorkbook}},
        {"besar.xls", XlsWorkbook(huge), {QStringLiteral("Lembar kerja terlalu besar: paling banyak 65536 baris, 256 kolom, dan "
                                                          "262144 sel yang dibaca.")}},
        {"panjang.xls", XlsWorkbook(longCell), {QStringLiteral("Baris 2: teksnya lebih panjang dari 1024 karakter")}},
    };
    bool ran = false;
    WhenModalShown<TfrmImportSN>(Form.get(), [&](TfrmImportSN* d) {
        ran = true;
        Extract(d, File("baik.csv", "N-1\nN-2\n"));
        ASSERT_EQ(d->DBGrid1->rowCount(), 2);
        for (const auto& c : cases) {
            Errors.clear();
            Extract(d, File(c.name, c.content));
            ASSERT_EQ(Errors.size(), 1) << c.name;
            EXPECT_TRUE(c.errors.contains(Errors[0])) << c.name << ": " << Errors[0].toStdString();
            EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"N-1", "N-2"})) << c.name;
        }
        // A workbook with nothing in it leaves the rows as they are.
        Errors.clear();
        Extract(d, File("hampa.xls", XlsWorkbook(std::vector<std::vector<XlsValue>>{})));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"N-1", "N-2"}));
        Extract(d, Dir.filePath(QStringLiteral("hilang.xls")));
        EXPECT_EQ(Errors, QStringList{QStringLiteral("File tidak ditemukan !")});

        // A good workbook whose second row repeats the first: named at Import, nothing taken.
        Errors.clear();
        Extract(d, File("ganda.xls", XlsWorkbook(std::vector<std::vector<XlsValue>>{{QStringLiteral("N-5")},
                                                                                      {QStringLiteral("N-6")},
                                                                                      {QStringLiteral("N-5")}})));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Column(d->DBGrid1, 0), (QStringList{"N-5", "N-6", "N-5"}));
        Choose(d, 0, QStringLiteral("Nomor Seri/Batch"));
        d->btnImport->click();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Baris 3: nomor \"N-5\" sudah ada di baris 1")});
        EXPECT_TRUE(d->isVisible());
        d->btnCancel->click();
    });
    Form->btnImportSN->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(Form->DBGrid1->rowCount(), 0);
    Form->btnOK->click();
    EXPECT_EQ(LineRows(), QStringList());
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'SD'"), 0);
}

// A file is read into the document IMPORTSERIALNUMBER first, a LINE a row and a COLUMN a cell with
// its ORDER from 1, DATATYPE 0 and VALUE; the tables come from the document, its first line
// naming the columns and being a data row too; a source with no row keeps what was read before.
TEST_F(ImportSNFormTest, AFileIsReadIntoTheImportDocumentAndTheTablesComeFromIt)
{
    TdmImportSN m;
    m.ReadCSVContent(QByteArrayLiteral("SN,Qty\nA,1\nB,2\nC,3\n"));
    QString expected = QStringLiteral("<IMPORTSERIALNUMBER>");
    for (const auto& [first, second] : std::vector<std::pair<QString, QString>>{{"SN", "Qty"}, {"A", "1"}, {"B", "2"}, {"C", "3"}})
        expected += QStringLiteral("<LINE><COLUMN><ORDER>1</ORDER><DATATYPE>0</DATATYPE><VALUE>%1</VALUE></COLUMN>"
                                   "<COLUMN><ORDER>2</ORDER><DATATYPE>0</DATATYPE><VALUE>%2</VALUE></COLUMN></LINE>")
                        .arg(first, second);
    expected += QStringLiteral("</IMPORTSERIALNUMBER>");
    EXPECT_EQ(m.Document.toString(-1).remove(QLatin1Char('\n')), expected);
    ASSERT_EQ(m.Mapping.size(), 2u);
    EXPECT_EQ(m.Mapping[0].SourceColumn, QStringLiteral("SN"));
    EXPECT_EQ(m.Mapping[1].SourceColumn, QStringLiteral("Qty"));
    EXPECT_EQ(m.Data, (std::vector<QStringList>{{"SN", "Qty"}, {"A", "1"}, {"B", "2"}, {"C", "3"}}));

    // the tables follow what the document says, the meaning of a column included
    TXMLIMPORTSERIALNUMBERType doc = m.IMPORTSERIALNUMBER();
    TXMLLINEType line = doc.Insert(0);
    TXMLCOLUMNType column = line.Add();
    column.SetORDER(1);
    column.SetDATATYPE(TdmImportSN::SerialNumber);
    column.SetVALUE(QStringLiteral("Nomor"));
    m.LoadFromDocument();
    ASSERT_EQ(m.Mapping.size(), 1u);
    EXPECT_EQ(m.Mapping[0].SourceColumn, QStringLiteral("Nomor"));
    EXPECT_EQ(m.Mapping[0].DefinedIndex, int(TdmImportSN::SerialNumber));
    EXPECT_EQ(m.ColumnOf(TdmImportSN::SerialNumber), 0);
    EXPECT_EQ(m.Data, (std::vector<QStringList>{{"Nomor"}, {"SN"}, {"A"}, {"B"}, {"C"}}));

    // no row: the document is emptied, the tables keep what they held
    m.ReadCSVContent(QByteArray());
    EXPECT_EQ(m.IMPORTSERIALNUMBER().Count(), 0);
    EXPECT_EQ(m.Data.size(), 5u);

    // the dialog's mapping grid stands on its first row after Extract
    TfrmImportSN dialog(nullptr, 1, false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Extract(&dialog, File("two.csv", QByteArrayLiteral("SN,Qty\nA,1\n")));
    EXPECT_EQ(dialog.grdMapping->rowCount(), 2);
    EXPECT_EQ(dialog.grdMapping->currentRow(), 0);
}
