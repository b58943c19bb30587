// The import wizard worked by a clerk, kind by kind: for each kind of master record a small file
// of the kind is written (a text file or a workbook), typed into the shown wizard, read, its
// heading row left out, every column given its field from the map grid's drop-down (the
// translation dialog answered for each lookup column by picking the record each text names),
// the defaults chosen on the default grid, and Import Data. Plain SQL afterwards: every record
// and reference as the file holds it, the opening balances posted with a balanced ledger.

#ifdef FAR
#undef FAR
#endif

#include "importer/ImportData.h"
#include "importer/ImportDM.h"
#include "importer/ImportForm.h"
#include "importer/ImportText.h"
#include "importer/ImportUnit.h"
#include "importer/LookUpFieldForm.h"

#include "ImportWizardClerk.h"

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <gtest/gtest.h>

using namespace importtest;
using namespace testsupport;

namespace {

// One kind as the clerk brings it: the file (its extension names its format), the fields of its
// columns by caption (empty: left unmapped), the defaults chosen on the default grid, and what
// plain SQL reads back afterwards.
struct KindCase {
    // The import type handed to OpenWizard; it decides which kind the wizard works on, and so
    // which captions Fields may name and which table Sql has to read.
    int Type;
    // Write picks the workbook or the text writer by this name. A ".csv" ending also makes
    // ImportAsClerk type the delimiter and queue an answer for the message about the counts, so a
    // text file under another extension would miss both.
    const char* File;
    // The heading row comes first and is part of this list, so ImportAsClerk expects one record
    // fewer than its size: three rows in bagian.csv give two records.
    QList<Row> Rows;
    // Matched to the file's columns by position. The captions are the English ones; MapColumn
    // turns them into what the Indonesian drop-down shows through FieldDisplayName.
    QStringList Fields;
    // Pairs of a field's caption and the text to pick for it, such as "Customer Type" and
    // "Retail". The value is compared whole, so it must be written exactly as the drop-down shows
    // it.
    QList<QPair<QString, QString>> Defaults;
    const char* Sql;
    // One string for each row Sql returns, the columns joined with "|", in the order of the query
    // and not of the file: kategori-wpa.xlsx lists Pondasi before Atap, but the query sorts by
    // name and Atap comes first.
    QStringList Expected;
    // The number the closing message gives, which counts rows of the file and not records made:
    // bom.xlsx builds one BOM from two material rows and still reports 2.
    int Imported;
    // the document the wizard is opened for (the selling prices')
    int RecordID = 0;
};

// Adds to the shared wizard fixture a company seeded with the records the files refer to, and a
// timer that answers the translation dialogs while the test is busy mapping columns. The timer and
// the test share Answered, Unanswered and Translations; all of it runs on one thread, through the
// event loop.
class ImportWizardKindsTest : public ImportWizardCompanyTest {
protected:
    void SetUp() override
    {
        // The base goes first because Rows, called next, reads the company's file from disk.
        ImportWizardCompanyTest::SetUp();
        // The clerk holds every right of the rights record.
        const QStringList rights = Rows(QStringLiteral(
            "select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'USERS' and f.RDB$FIELD_TYPE = 7 and rf.RDB$FIELD_NAME <> 'USERLEVEL'"));
        // The rights are taken from the database's own catalogue, where field type 7 is a
        // SMALLINT, so a right added to USERS later is granted without touching this test.
        // USERLEVEL is left out of the query and keeps its value. The list becomes the body of an
        // "update USERS set A=1,B=1".
        QStringList sets;
        for (const QString& r : rights)
            sets << r + QStringLiteral("=1");
        // The ids and names below are what the cases count on: customer type 3 comes back in the
        // customers' rows, customer 7 as the linked customer of PR-1, warehouse 1 in the items'
        // rows. Changing one here means changing the expected strings too. SignInClerk adds
        // currency 1 before these rows, which the accounts name.
        SignInClerk(sets.join(QLatin1Char(',')), {
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang', 8, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Utang', 13, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Ekuitas Saldo Awal', 16, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4103', 'Potongan Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6401', 'Beban Upah', 19, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. Peny. Kendaraan', 12, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6301', 'Beban Penyusutan', 19, 1)",
                 "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (13, 13, 'Penyesuaian Persediaan')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4103')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
                 "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE) values (7, 'C-1', 'PT Pelanggan', 0)",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('K1', 'Semen', 0, 0, 'SAK')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, LFT, RGT) values ('P-1', 'Rak besi', 0, 3, "
                 "'PCS', 9001, 9002)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, LFT, RGT) values ('M-1', 'Besi siku', 0, 0, "
                 "'BTG', 9003, 9004)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, LFT, RGT) values ('M-2', 'Baut rak', 0, 0, "
                 "'PCS', 9005, 9006)",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (1, 'SP-1', "
                 "'2026-01-05', '2026-01-05', 'Harga Januari')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (1, 'K1', "
                 "100, 10, 20, 30, 40, 50)"});
        // An ASSERT that fails inside SignInClerk leaves only that function, so it has to be asked
        // for here; otherwise the timer would start over a company that is not set up.
        if (HasFatalFailure())
            return;
        // The translation dialog, whenever a lookup column brings it up, is answered as the
        // clerk does: for each text of the file the record it names, picked from the drop-down.
        Translator.setInterval(20);
        // The dialog is modal, so the call that raised it can be waiting for it to close while the
        // event loop still delivers timer ticks. Polling every 20 ms lets the dialog be answered
        // from inside that wait, without the mapping code knowing whether a column brings one up.
        QObject::connect(&Translator, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TfrmLookUpField*>(QApplication::activeModalWidget());
            // Other modal windows give a null cast and are left to their own handling. The second
            // test keeps a later tick from starting again on a dialog that has been dealt with but
            // is still the active one.
            if (!dialog || dialog == Answered.data())
                return;
            // Noted before the first key is sent, so that a tick arriving while the rows are being
            // worked through finds the dialog already taken.
            Answered = dialog;
            TMemTable& rows = dialog->RxLookUpData();
            // Moving through the dataset moves the grid's current row along, and PickInDropDown
            // works on that current row; the two must stay together for a text to get its own
            // record.
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const QString source = rows.FieldByName(QStringLiteral("SourceName"))->AsString();
                // The drop-down may show more than the text of the file, so an entry that contains
                // it is enough. The first such entry in list order wins: a file's "Kelompok 1"
                // would also accept a "Kelompok 10" standing earlier, so seeded names should not
                // contain one another.
                const QString why =
                    PickInDropDown(dialog->GridLookUp, 1, [&](const QString& text) { return text == source || text.contains(source); });
                // A failure is gathered and not asserted, because OK must still be clicked below;
                // a dialog left open would hold up the test. The test reads the list once the
                // columns are mapped.
                if (!why.isEmpty())
                    Unanswered << source + QStringLiteral(": ") + why;
            }
            // Counted so that the first test can show at its end that dialogs did come up, and
            // that the references were not all settled without one.
            ++Translations;
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        Translator.start();
    }

    void TearDown() override
    {
        // Stopped before the base deletes the wizard, so that no tick looks at a dialog while its
        // owner is being taken down.
        Translator.stop();
        ImportWizardCompanyTest::TearDown();
    }

    // The rows written as a workbook for a ".xlsx" name, else as a text file.
    QString Write(const QString& name, const QList<Row>& rows)
    {
        // Gives back the path of the file, which is then typed into the wizard as it is. An
        // extension other than ".xlsx" falls to the text writer.
        return name.endsWith(QLatin1String(".xlsx")) ? WriteXlsx(name, rows) : WriteText(name, rows);
    }

    // The default grid's row of the field given its value.
    void ChooseDefault(const QString& field, const QString& value)
    {
        // The walk reads the field names from the dataset behind the grid while the keys move the
        // grid, so the cursor it stops on is the row PickInDropDown will edit.
        TMemTable& defaults = Wizard->Driver()->Module()->RxMemoryLookUp();
        Wizard->GridLookUp->setFocus();
        // The step of this loop is a Down key and not Next(), which moves the row as a clerk
        // would. It relies on Down at the last row raising Eof; that is how a field without a row
        // ends the search. The name is accepted both as the caption and in its Indonesian form.
        for (defaults.First(); !defaults.Eof(); QTest::keyClick(Wizard->GridLookUp, Qt::Key_Down))
            if (defaults.FieldByName(QStringLiteral("FieldName"))->AsString() == field ||
                defaults.FieldByName(QStringLiteral("FieldName"))->AsString() == Wizard->FieldDisplayName(field))
                break;
        // Checked before picking, since after an unsuccessful walk the current row belongs to some
        // other field, whose default would be changed instead.
        ASSERT_FALSE(defaults.Eof()) << field.toStdString() << " has no default row";
        const QString why = PickInDropDown(Wizard->GridLookUp, 1, value);
        EXPECT_TRUE(why.isEmpty()) << field.toStdString() << "=" << value.toStdString() << ": " << why.toStdString();
    }

    // The whole of the clerk's work on one kind; the message the run ends with.
    void ImportAsClerk(const KindCase& c)
    {
        // Each page is asserted before the next step, because keys and clicks sent to the wrong
        // page would fail later and far from the cause. An ASSERT leaves only this method; the
        // calling test has to ask HasFatalFailure before it goes on.
        const QString file = Write(QLatin1String(c.File), c.Rows);
        TfrmImport* w = OpenWizard(c.Type, c.RecordID);
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgSource));
        // The name is typed and left with Tab before the other boxes are touched, as whether the
        // date format box is visible is asked only after the source is known.
        TypeFileName(file);
        const bool text = file.endsWith(QLatin1String(".csv"));
        // Replaces whatever delimiter the box holds, so the columns split the same way whatever
        // the wizard starts with.
        if (text)
            TypeInto(w->edtDelimiter, QStringLiteral(";"));
        // Typed only where the wizard shows the boxes for the source. The day comes first in the
        // files: "01/03/2026" of aset.csv has to arrive as 2026-03-01, and read month first it
        // would be the third of January. The point as decimal sign is what makes "1.5" in
        // analisa.csv one and a half.
        if (w->edtDateFormat->isVisible()) {
            TypeInto(w->edtDateFormat, QStringLiteral("dd/MM/yyyy"));
            TypeInto(w->edtThousand, QStringLiteral(","));
            TypeInto(w->edtDecimal, QStringLiteral("."));
        }
        // Starts the record of boxes afresh, so the messages printed by a failing ASSERT below
        // belong to this kind and not to the one before. The answer has to be queued before Next
        // is clicked, because the box appears during that click.
        Dialogs.Restart();
        // a text file's counts are told
        if (text)
            Dialogs.Answer(mrOk);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
        // Space toggles the box, so it is pressed only when the box is clear; pressed on a ticked
        // box it would bring the heading row back as data.
        if (!w->cbHeading->isChecked()) {
            w->cbHeading->setFocus();
            QTest::keyClick(w->cbHeading, Qt::Key_Space);
        }
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap)) << Dialogs.Messages().join(u'|').toStdString();
        // Shows that the heading row was really left out and that no row was lost or split:
        // pelanggan.xlsx has three rows, so two records must remain.
        ASSERT_EQ(w->Driver()->Module()->RxMemView().RecordCount(), c.Rows.size() - 1);
        // The list counts from 0 and MapColumn from 1. A lookup column may raise the translation
        // dialog in the middle of MapColumn, where the timer answers it.
        for (int col = 0; col < c.Fields.size(); ++col)
            if (!c.Fields[col].isEmpty())
                MapColumn(col + 1, c.Fields[col]);
        // Asked here because the dialogs have been answered by now, and a text without a record
        // explains a wrong reference better than the SQL at the end does. The list is not emptied
        // between kinds, so one failure shows again for the kinds that follow.
        EXPECT_TRUE(Unanswered.isEmpty()) << Unanswered.join(u'|').toStdString();
        // The default grid is worked on the same page as the map, after the columns have their
        // fields.
        for (const auto& [field, value] : c.Defaults)
            ChooseDefault(field, value);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgPreview)) << Dialogs.Messages().join(u'|').toStdString();
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
        // Emptied again so that the last message is the result of the run, with one OK queued to
        // close it.
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        // The wizard is gone when this succeeds, so w must not be used after it; Dialogs and the
        // fixture's own members may be. The wait is twice the usual 30 seconds.
        ASSERT_TRUE(ImportAndWaitClosed(60000)) << Dialogs.Messages().join(u'|').toStdString();
    }

    QTimer Translator;
    // A QPointer goes null when its dialog is deleted, so a later dialog created at the same
    // address is not mistaken for one already answered.
    QPointer<TfrmLookUpField> Answered;
    QStringList Unanswered;
    int Translations = 0;
};

// The whole closing message, with the count of failed rows fixed at 0: Imported(2) is "2 data
// diimpor, 0 data gagal", so a single refused row makes the comparison fail.
QString Imported(int ok) { return QStringLiteral("%1 data diimpor, 0 data gagal").arg(ok); }

} // namespace

TEST_F(ImportWizardKindsTest, EveryKindIsImportedThroughTheShownWizardAsTheFileHoldsIt)
{
    // the texts a clerk of the Indonesian program reads in the drop-downs
    const QString straight = ImportText::STR_STRAIGHT_LINE.Text(), declining = ImportText::STR_DECLINING.Text();
    // These texts go into the files as a clerk would write them, and the expected rows show the
    // codes they must become: the inventory part ITEMTYPE 0, the straight line DEPRMETHOD 11, the
    // declining one 13.
    const QString part = ImportText::STR_INVENTORY_PART.Text();
    // Asked from the program by number, so the names follow its language; the same 7, 19 and 14
    // must come back in ACCOUNTTYPE.
    const QString cash = ImportAccountTypeName(7), expense = ImportAccountTypeName(19), liability = ImportAccountTypeName(14);
    // The kinds run in this order in one company, and later files name what earlier ones brought
    // in: aset.csv needs the type Truk of jenis-aset.csv, and analisa.csv needs the item B-1 of
    // barang.csv and the labour cost LC-1 of upah.csv. Moving a case up, or dropping one, can
    // leave such a name without a record.
    const QList<KindCase> cases = {
        {7, "bagian.csv",
         {{"No", "Nama", "Kontak"}, {"D-01", "Penjualan", "Budi"}, {"D-02", "Gudang", ""}},
         {"Dept. No.", "Dept. Name", "Contact Name"},
         {},
         "select DEPTNO, DEPTNAME, coalesce(CONTACT_NAME, '') from DEPARTMENT where coalesce(ISROOT, 0) = 0 order by DEPTNO",
         {"D-01|Penjualan|Budi", "D-02|Gudang|"},
         2},
        {8, "proyek.xlsx",
         {{"Nomor", "Nama", "Pelanggan"}, {"PR-1", "Gedung A", "PT Pelanggan"}, {"PR-2", "Gedung B", ""}},
         {"Project No", "Project Name", "Linked Customer"},
         {},
         "select PROJECTNO, PROJECTNAME, coalesce(LINKEDCUSTOMER, -1) from PROJECT where coalesce(ISROOT, 0) = 0 order by PROJECTNO",
         {"PR-1|Gedung A|7", "PR-2|Gedung B|-1"},
         2},
        {9, "kategori.csv",
         {{"Kategori"}, {"Bahan"}, {"Jasa"}},
         {"Category Name"},
         {},
         "select NAME from ITEMCATEGORY order by NAME",
         {"Bahan", "Jasa"},
         2},
        {13, "kategori-wpa.xlsx",
         {{"Kategori"}, {"Pondasi"}, {"Atap"}},
         {"Category Name"},
         {},
         "select NAME from PPACATEGORY order by NAME",
         {"Atap", "Pondasi"},
         2},
        {14, "upah.csv",
         {{"No", "Nama", "Akun"}, {"LC-1", "Tukang batu", "6401"}, {"LC-2", "Mandor", "6401"}},
         {"Cost No", "Description", "Expense Account"},
         {},
         "select PROJECTCOSTNO, DESCRIPTION, EXPENSEACCOUNT from PROJECTCOST order by PROJECTCOSTNO",
         {"LC-1|Tukang batu|6401", "LC-2|Mandor|6401"},
         2},
        {2, "fiskal.xlsx",
         {{"Nama", "Metode", "Umur"}, {"Kelompok 2", straight, "8"}, {"Bangunan Permanen", declining, "20"}},
         {"Fiscal Fixed Asset Type", "Fiscal Depreciation Method", "Fiscal Estimated Life"},
         {},
         "select FAFISDESC, DEPRMETHOD, FISESTLIFE from FAFISCAL where ASSETFISTYPE <> 1 order by FAFISDESC",
         {"Bangunan Permanen|13|20", "Kelompok 2|11|8"},
         2},
        {4, "jenis-aset.csv",
         {{"Jenis", "Fiskal"}, {"Truk", "Kelompok 1"}, {"Gedung", "Kelompok 1"}},
         {"Fixed Asset Type", "Fiscal Fixed Asset Type"},
         {},
         "select t.FATYPEDESC, f.FAFISDESC from FASETTYP t join FAFISCAL f on f.ASSETFISTYPE = t.AFISTYPEID order by t.FATYPEDESC",
         {"Gedung|Kelompok 1", "Truk|Kelompok 1"},
         2},
        {5, "akun.csv",
         {{"No", "Nama", "Tipe", "Saldo", "Per"},
          {"1100", "Kas Besar", cash, "1500000", "15/01/2026"},
          {"6200", "Beban Kantor", expense, "", ""},
          {"2200", "Utang Gaji", liability, "250000", ""}},
         {"Account No", "Account Name", "Account Type", "Opening Balance", "As of Balance"},
         {},
         "select a.GLACCOUNT, a.ACCOUNTNAME, a.ACCOUNTTYPE, coalesce((select sum(h.BASEAMOUNT) from GLHIST h where h.GLACCOUNT = "
         "a.GLACCOUNT), 0) from GLACCNT a where a.GLACCOUNT in ('1100', '6200', '2200') order by a.GLACCOUNT",
         {"1100|Kas Besar|7|1500000", "2200|Utang Gaji|14|-250000", "6200|Beban Kantor|19|0"},
         3},
        {1, "pemasok.csv",
         {{"No", "Nama", "Kota", "Saldo", "Per", "Faktur"},
          {"V-01", "PT Pemasok", "Surabaya", "2000000", "10/01/2026", "OB-01"},
          {"V-02", "CV Dua", "Solo", "", "", ""}},
         {"Vendor No", "Vendor Name", "City", "Opening Balance", "As of Balance", "Invoice No. OB"},
         {},
         "select p.PERSONNO, p.NAME, p.CITY, coalesce((select sum(i.INVOICEAMOUNT) from APINV i where i.VENDORID = p.ID), 0) "
         "from PERSONDATA p where p.PERSONTYPE = 1 order by p.PERSONNO",
         {"V-01|PT Pemasok|Surabaya|2000000", "V-02|CV Dua|Solo|0"},
         2},
        {0, "pelanggan.xlsx",
         {{"No", "Nama", "Kota", "Saldo", "Per", "Faktur"},
          {"C-10", "Toko Maju", "Jakarta", "3000000", "05/01/2026", "OB-10"},
          {"C-11", "CV Sentosa", "Bandung", "", "", ""}},
         {"Customer No", "Customer Name", "City", "Opening Balance", "As of Balance", "Invoice No. OB"},
         {{"Customer Type", "Retail"}},
         "select p.PERSONNO, p.NAME, p.CITY, p.CUSTOMERTYPEID, coalesce((select sum(i.INVOICEAMOUNT) from ARINV i where "
         "i.CUSTOMERID = p.ID), 0) from PERSONDATA p where p.PERSONTYPE = 0 and p.PERSONNO in ('C-10', 'C-11') order by p.PERSONNO",
         {"C-10|Toko Maju|Jakarta|3|3000000", "C-11|CV Sentosa|Bandung|3|0"},
         2},
        {3, "barang.csv",
         {{"Kode", "Nama", "Jenis", "Jumlah", "Nilai", "Gudang", "Satuan", "Per"},
          {"B-1", "Baut", part, "4", "10", "Pusat", "pcs", "15/01/2026"},
          {"B-2", "Mur", part, "3", "9", "Pusat", "pcs", ""},
          {"B-3", "Ring", part, "", "", "", "pcs", ""}},
         {"Item No.", "Item Description", "Item Type", "Quantity", "Total Cost", "Warehouse", "Unit 1", "As of"},
         {},
         "select ITEMNO, ITEMDESCRIPTION, ITEMTYPE, QUANTITY, UNIT1, coalesce(WAREHOUSEID, 0) from ITEM where ITEMNO starting with "
         "'B-' order by ITEMNO",
         {"B-1|Baut|0|4|pcs|1", "B-2|Mur|0|3|pcs|1", "B-3|Ring|0|0|pcs|0"},
         3},
        {6, "aset.csv",
         {{"Kode", "Nama", "Jenis", "Beli", "Pakai", "Tahun", "Metode", "Akun", "Akum", "Beban", "Harga", "Dari"},
          {"FA-01", "Truk boks", "Truk", "01/03/2026", "01/03/2026", "4", straight, "1801", "1802", "6301", "80000000", "1101"}},
         {"Asset Code", "Asset Description", "Fixed Asset Type", "Purchase Date", "Usage Date", "Estimated Life (Year)",
          "Depreciation Method", "Asset Account", "Accumulated Depr. Account", "Depr. Expense Account", "Expenditure",
          "Expenditure Account"},
         {},
         "select a.ASSETCODE, a.ASSETNAME, t.FATYPEDESC, a.PURCHASEDATE, a.DEPMETHOD, a.ESTIMATEDLIFE, a.ASSETCOST, a.ASSETACC, "
         "(select sum(BASEAMOUNT) from GLHIST h where h.GLACCOUNT = '1801') from FIXASSET a join FASETTYP t on t.ASSETTYPE = "
         "a.ASSETTYPE order by a.ASSETCODE",
         {"FA-01|Truk boks|Truk|2026-03-01|11|48|80000000|1801|80000000"},
         1},
        {10, "analisa.csv",
         {{"No", "Uraian", "Barang", "Upah", "Jml"}, {"A1", "Dinding", "B-1", "", "2"}, {"", "", "", "LC-1", "1.5"}},
         {"Analysis No", "Description", "Item No.", "Labour Cost", "Quantity"},
         {},
         "select a.ANALYSISNO, a.DESCRIPTION, m.ITEMNO, m.QUANTITY, m.UNIT, (select p.PROJECTCOSTNO from PPACOST c join PROJECTCOST "
         "p on p.ID = c.COSTID where c.ID = a.ID), (select c.QUANTITY from PPACOST c where c.ID = a.ID) from PROJECTPRICEANALYSIS "
         "a join PPAMATERIAL m on m.ID = a.ID",
         {"A1|Dinding|B-1|2|pcs|LC-1|1.5"},
         2},
        {12, "bom.xlsx",
         {{"No", "Uraian", "Produk", "Jml Produk", "Bahan", "Jml"},
          {"BM-1", "Rak besi", "P-1", "1", "M-1", "4"},
          {"", "", "", "", "M-2", "2"}},
         {"BOM No.", "Description", "Product No", "Product Qty", "Item No.", "Quantity"},
         {},
         "select b.BOMNO, b.DESCRIPTION, b.ITEMNO, b.QTYBUILD, m.MATERIALNO, m.MATERIALQTY from PRODBOMMAT m join PRODBOM b on "
         "b.BOMID = m.BOMID order by m.MATERIALNO",
         {"BM-1|Rak besi|P-1|1|M-1|4", "BM-1|Rak besi|P-1|1|M-2|2"},
         2},
        {11, "harga.csv",
         {{"Barang", "Harga 1"}, {"K1", "15"}},
         {"Item No.", "Selling Price 1"},
         {},
         "select ITEMNO, STANDARDCOST, PRICE1, PRICE2 from MATERIALSTDCOSTDET where ID = 1",
         {"K1|100|15|20"},
         1,
         1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.File);
        ImportAsClerk(c);
        // Stops at the first kind that could not be finished, since kinds after it may refer to
        // its records and would fail only as a consequence.
        if (HasFatalFailure())
            return;
        // The last message counts, as a kind may show others before it. With no message at all the
        // index is -1, for which value() gives an empty string, so the comparison fails instead of
        // reading outside the list. The error logs are printed along to tell which row was
        // refused.
        EXPECT_EQ(Dialogs.Messages().value(Dialogs.Messages().size() - 1), Imported(c.Imported))
            << Dialogs.Messages().join(u'|').toStdString() << LogsText().toStdString();
        QStringList expected;
        for (const QString& e : c.Expected)
            expected << e;
        // The expected rows hold converted values too: an estimated life of 4 years in aset.csv is
        // stored as 48, and the liability's opening balance of 250000 stands in the ledger as
        // -250000, credits being negative. A blank first column in analisa.csv and bom.xlsx
        // continues the record above it.
        EXPECT_EQ(Rows(QLatin1String(c.Sql)), expected);
        // whatever was posted balances
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST")), QStringList{QStringLiteral("0")});
    }
    // the opening stock: each item's quantity and value the plain sums over its history
    EXPECT_EQ(Rows(QStringLiteral("select i.ITEMNO, i.QUANTITY, coalesce((select sum(h.QUANTITY) from ITEMHIST h where h.ITEMNO = "
                                  "i.ITEMNO), 0), coalesce((select sum(h.QUANTITY * h.COST) from ITEMHIST h where h.ITEMNO = "
                                  "i.ITEMNO), 0) from ITEM i where i.ITEMNO starting with 'B-' order by i.ITEMNO")),
              QStringList({QStringLiteral("B-1|4|4|10"), QStringLiteral("B-2|3|3|9"), QStringLiteral("B-3|0|0|0")}));
    // The inventory account holds the total costs of the file, 10 for B-1 and 9 for B-2; B-3 came
    // without a quantity and adds nothing. The costs are totals, so the 10 of B-1 spreads over 4
    // pieces at 2.5 each.
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301'")), QStringList{QStringLiteral("19")});
    // the accounts' and the vendor's opening balances were posted
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLACCOUNT in ('1100', '2200', '2101')")).value(0).toInt() >= 3, true);
    // A lower bound is enough, as the number of dialogs depends on how many lookup columns the
    // files have.
    EXPECT_GE(Translations, 3);
}

// Fixed assets from another company file with "With Depreciation Amount" ticked: the assets with
// their later expenditures, the depreciation their source journalled and the change history come
// along; plain SQL on the ledger afterwards.
TEST_F(ImportWizardKindsTest, FixedAssetsOfAnotherCompanyComeWithTheirDepreciationThroughTheWizard)
{
    // The source calls its asset type Mobil as well, so the translation dialog has a record of
    // that name to pick. It hangs on the fiscal type 1 seeded in SetUp.
    ExecCommit(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Mobil', 1)"));
    // The figures are made to add up: 60,000,000 and 40,000,000 at purchase and 5,000,000 in June
    // give the cost of 105,000,000, and the two journals give a depreciation of 3,000,000 plus
    // 2,000,000. The ledger rows here are on 1802 alone, so what is later found on 6301 was posted
    // by the import. Account 2105 is in this company and not among the accounts seeded in the
    // importing one.
    const QString source = SourceCompany(Company, QStringLiteral("SUMBER.GDB"), "PT Sumber", 2025, {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2105', 'Utang Leasing', 14, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. Peny. Kendaraan', 12, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6301', 'Beban Penyusutan', 19, 1)",
             "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (1, 'Mobil')",
             "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, PURCHASEDATE, USAGEDATE, DEPMETHOD, ESTIMATEDLIFE, "
             "ASSETCOST, RESIDU, ASSETACC, ACMDEPRACC, DEPREXPACC, QUANTITY) values (5, 'S-1', 'Truk', 1, '2026-02-01', "
             "'2026-02-01', 11, 60, 100000000, 0, '1801', '1802', '6301', 1)",
             "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 1, '1101', 60000000, "
             "'Uang muka', '2026-02-01')",
             "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 2, '2105', 40000000, "
             "'Sisa leasing', '2026-02-01')",
             "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 3, '1101', 5000000, "
             "'Bak baru', '2026-06-01')",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) "
             "values (901, 1, '1802', 'GL', 'JV', '2026-04-30', -3000000, -3000000, 5, 901)",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) "
             "values (902, 1, '1802', 'GL', 'JV', '2026-08-31', -2000000, -2000000, 5, 902)",
             "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (1, 5, 1, 48, '2026-05-31')",
             "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (2, 5, 9, 0, '2026-08-31')",
             "update FIXASSET set LASTJOURNALDATE = '2026-08-31', ASSETCOST = 105000000 where ASSETID = 5"});
    ASSERT_FALSE(source.isEmpty());

    TfrmImport* w = OpenWizard(6);
    TypeFileName(source);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
    // One asset makes one record, however many expenditures it has; there is no heading row to
    // leave out here.
    EXPECT_EQ(w->Driver()->Module()->RxMemView().RecordCount(), 1);
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
    ASSERT_TRUE(w->cbDepreciation->isVisible());
    // The clerk gives the type and the accounts their fields, on the rows of their columns.
    for (const char* caption : {"Fixed Asset Type", "Asset Account", "Accumulated Depr. Account", "Depr. Expense Account"}) {
        // Stays 0 when the target list has no entry of that caption, which the ASSERT below turns
        // into a clear failure; MapColumn counts its rows from 1.
        int column = 0;
        for (const TMapingRecord& t : w->Driver()->TargetList())
            if (t.Name == QLatin1String(caption))
                column = t.Value;
        ASSERT_GT(column, 0) << caption;
        MapColumn(column, QLatin1String(caption));
    }
    EXPECT_TRUE(Unanswered.isEmpty()) << Unanswered.join(u'|').toStdString();
    w->cbDepreciation->setFocus();
    // Toggles the box, so the state is asserted afterwards: had it been ticked already, the key
    // would have cleared it and the run would go without the depreciation.
    QTest::keyClick(w->cbDepreciation, Qt::Key_Space);
    ASSERT_TRUE(w->cbDepreciation->isChecked());
    // Two clicks, past the preview to the run page; the check that follows covers both.
    Next();
    Next();
    ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRun)) << Dialogs.Messages().join(u'|').toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ImportAndWaitClosed(60000)) << Dialogs.Messages().join(u'|').toStdString();
    // The count is of assets and not of their details, so the three expenditures, two journals and
    // two changes still give 1.
    EXPECT_EQ(Dialogs.Messages().value(0), Imported(1)) << Dialogs.Messages().join(u'|').toStdString();
    // The later expenditure must stay a line of its own with its own date, and the leasing line
    // must keep account 2105.
    EXPECT_EQ(Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT, d.EXPDATE from FASETDET d join FIXASSET a on a.ASSETID = d.ASSETID "
                                  "where a.ASSETCODE = 'S-1' order by d.SEQ")),
              QStringList({QStringLiteral("1101|60000000|2026-02-01"), QStringLiteral("2105|40000000|2026-02-01"),
                           QStringLiteral("1101|5000000|2026-06-01")}));
    // The cost includes the later expenditure, and the date of the last journal comes along from
    // the source.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCOST, LASTJOURNALDATE from FIXASSET where ASSETCODE = 'S-1'")),
              QStringList({QStringLiteral("105000000|2026-08-31")}));
    // the cost on the asset account, the accumulated depreciation as the source journalled it
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1801'")), QStringList{QStringLiteral("105000000")});
    // The accumulated depreciation is a credit and therefore negative, 3,000,000 and 2,000,000
    // together; the same amount stands as a debit on the expense account in the next check.
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1802'")), QStringList{QStringLiteral("-5000000")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6301'")), QStringList{QStringLiteral("5000000")});
    // With the cost and the depreciation both posted, the ledger has to come out at zero over all
    // accounts.
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST")), QStringList{QStringLiteral("0")});
    // Sorted by date, so the change of May comes before the one of August; the old values must
    // arrive unaltered, the 0 included.
    EXPECT_EQ(Rows(QStringLiteral("select c.CHANGECODE, c.OLDVALUE, c.CHANGEDATE from FACHANGES c join FIXASSET a on a.ASSETID = "
                                  "c.ASSETID where a.ASSETCODE = 'S-1' order by c.CHANGEDATE")),
              QStringList({QStringLiteral("1|48|2026-05-31"), QStringLiteral("9|0|2026-08-31")}));
    // the source was only read
    EXPECT_EQ(RowsOnFile(source, QStringLiteral("select count(*) from FIXASSET")), QStringList{QStringLiteral("1")});
}

// Run without a required column or with a lookup column left unmapped, the wizard names the field
// as the clerk reads it in the Indonesian program, stays open on the map page and writes nothing.
TEST_F(ImportWizardKindsTest, AFieldLeftUnmappedIsNamedInTheWindowsLanguage)
{
    // The message is a pattern whose %s is filled with the field's Indonesian name. Count is a
    // query that must give 0 after the refused run, so it has to look at rows that neither SetUp
    // nor an earlier case has written.
    struct Case {
        int Type;
        const char* Mapped;   // the field given to the second column
        const char* Missing;  // the field the message names
        const char* Message;
        const char* Count;
    } const cases[] = {
        // the labour cost's expense account is a lookup without a default
        {14, "Description", "Expense Account", "%s belum dipetakan", "select count(*) from PROJECTCOST"},
        // an account cannot be imported without its number
        {5, "Account Name", "Account No", "Sumber %s belum ditentukan!", "select count(*) from GLACCNT where GLACCOUNT = 'X-1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        // headings that name no field: nothing is mapped by them
        const QString file = Write(QStringLiteral("kurang.csv"), {{"Kolom A", "Kolom B"}, {"X-1", "Tanpa"}});
        TfrmImport* w = OpenWizard(c.Type);
        TypeFileName(file);
        TypeInto(w->edtDelimiter, QStringLiteral(";"));
        Dialogs.Restart();
        // Queued before Next for the message that tells the counts of the text file; without it
        // the box would have no answer.
        Dialogs.Answer(mrOk);
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgRows)) << Dialogs.Messages().join(u'|').toStdString();
        Next();
        ASSERT_EQ(w->CurrentPage(), int(TfrmImport::pgMap));
        // The second column alone gets a field, which leaves the first, with the number X-1,
        // unmapped.
        MapColumn(2, QLatin1String(c.Mapped));
        const QString missing = w->FieldDisplayName(QLatin1String(c.Missing));
        // If the display name were the English caption itself, the message check below would pass
        // without showing that the field is named in Indonesian.
        ASSERT_NE(missing, QLatin1String(c.Missing));
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        // Import Data is clicked straight from the map page, without going through the preview, so
        // the refusal has to come from the run's own check of the mapping.
        QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
        // The wizard is meant to stay open, so its closing cannot be waited for; the sign that the
        // refusal was shown is that the queued answer has been used up.
        ASSERT_TRUE(WaitFor([&] { return Dialogs.Remaining() == 0; }, 30000));
        // The whole list is compared, so a second message would fail the test as surely as a wrong
        // text.
        EXPECT_EQ(Dialogs.Messages(), QStringList{Format(QLatin1String(c.Message), {missing})});
        ASSERT_FALSE(Wizard.isNull());
        EXPECT_EQ(Rows(QLatin1String(c.Count)), QStringList{QStringLiteral("0")});
        // Deleted before the next case, because OpenWizard puts a new wizard into the same pointer
        // and the old one would stay alive with nothing left to delete it. The pointer is null
        // afterwards, which TearDown allows for.
        delete Wizard.data();
    }
}
