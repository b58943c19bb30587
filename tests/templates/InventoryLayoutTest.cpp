// The default printed forms of the inventory and manufacturing documents: the field rows each
// builder writes, the stored layouts printing real documents of a new company, and the
// company-database procedures their queries call.

#include "templates/TemplateLayoutFixture.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"
#include "support/PreviewWindow.h"
#include "dbadmin/DbAdminFixture.h"

#include "core/PreferenceData.h"
#include "fb/IBSQL.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <functional>
#include <memory>
#include <vector>
#include "report/Report.h"
#include "report/ReportExport.h"
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include "rtl/Currency.h"
#include "templates/TemplateCreateMF.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::RowsOf;
using dbadmintest::Scalar;

namespace {

// Checks stored templates from two sides: the rows and layouts that the builders write into the
// database, and the text those layouts give when a report is run on them. The helpers build on one
// another: AddDocuments calls AddMasters and adds documents with fixed IDs, and Printed loads a
// type's layout, ties it to the fixture's connection, sets the key variable and collects the text.
// Tests that look up a type with TemplateOf call CreateDefaults first; those that make templates
// through a module or a form of their own read them back inside the open transaction. The expected
// amounts depend on the inserted figures, so changing a quantity or cost in the helpers changes
// results in several tests.
class InventoryLayoutTest : public TemplateLayoutTest {
protected:
    // Runs the statements one by one in the order written, so a row that others name by ID or
    // number stands before them in the list. The text goes through fromUtf8 and reaches the
    // database as SQL, so a quote inside a value has to be doubled.
    void Exec(std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements)
            ExecCommit(QString::fromUtf8(sql));
    }
    // Masters every document below names: accounts, warehouses, department, project, items,
    // item-history rows with a serial number, a conversion cost.
    void AddMasters()
    {
        // The figures differ on purpose of telling sources apart: BRG-01 has a default standard
        // cost of 2,500 and a cost of 2,400, BRG-02 has 15,000 and 16,000, so a total shows which
        // column it came from. History row 841 does the same with Cost 2,500 and CostAvr 2,400.
        // SN-B gets the lower ID and the only expiry date, so a list that comes out as SN-A, SN-B
        // was not ordered by ID.
        Exec({"insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values (911, 'Rupiah Uji', 'RpU', 1)",
              "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1-4100', 'Barang Dalam Proses', 4, 911)",
              "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('5-4100', 'Selisih Persediaan', 13, 911)",
              "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('6-4100', 'Biaya Listrik', 15, 911)",
              "insert into WareHS (WarehouseID, Name, Description, Address1, PIC) values (811, 'Gudang Utama', 'Pusat', 'Jl. Merdeka 1', 'Budi')",
              "insert into WareHS (WarehouseID, Name, Description, Address1, PIC) values (812, 'Gudang Timur', 'Cabang', 'Jl. Timur 9', 'Wati')",
              "insert into Department (DeptID, DeptNo, DeptName) values (821, 'D-01', 'Produksi')",
              "insert into Project (ProjectID, ProjectNo, ProjectName) values (831, 'P-01', 'Pabrik Baru')",
              "insert into Item (ItemNo, ItemDescription, Unit1, ItemType, DefStandardCost, Cost) values ('BRG-01', 'Baut \"M8\" O''Ring', 'pcs', 0, 2500, 2400)",
              "insert into Item (ItemNo, ItemDescription, Unit1, ItemType, DefStandardCost, Cost) values ('BRG-02', 'Cat Besi', 'ltr', 0, 15000, 16000)",
              "insert into ItemHist (ItemHistID, ItemNo, TxDate, Quantity, Cost, CostAvr, TxType, WarehouseID) values (841, 'BRG-01', '2026-04-01', -3, 2500, 2400, 'MF', 811)",
              "insert into SerialNumbers (SNID, SerialNumber, ExpiredDate, ItemNo) values (851, 'SN-B', '2027-01-31', 'BRG-01')",
              "insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (852, 'SN-A', 'BRG-01')",
              "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (841, 851, 1, -1)",
              "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (841, 852, 1, -1)",
              "insert into ProdExpense (ExpenseID, ExpenseNo, ExpenseName, DefStandardCost) values (861, 'KONV-01', 'Tenaga Kerja', 20000)",
              "insert into PersonInCharge (InChargeID, InChargeNo, InChargeName) values (871, 'PIC-1', 'Sari')",
              "insert into ProdDepartment (ProdDepartmentID, ProdDepartmentName) values (881, 'Perakitan')"});
    }
    // One document of every inventory and manufacturing type.
    void AddDocuments()
    {
        // The masters go in first because the documents name their warehouses, accounts, items,
        // history row and conversion cost by the IDs and numbers given there. A test that calls
        // this must not call AddMasters as well, or the same keys would be inserted twice.
        AddMasters();
        Exec({"insert into WTran (TransferID, TransferNo, TransferDate, Description, FromWHID, ToWHID, FromWHAddress, ToWHAddress) values (601, 'IT-0601', '2026-04-01', 'Pindah ''rak'' A' || ascii_char(13) || ascii_char(10) || 'baris dua', 811, 812, 'Jl. Merdeka 1', 'Jl. Timur 9')",
              "insert into WTranDet (TransferID, Seq, ItemNo, Quantity, ItemUnit, UnitRatio, ItemHistID) values (601, 0, 'BRG-01', 3, 'pcs', 1, 841)",
              "insert into WTranDet (TransferID, Seq, ItemNo, Quantity, ItemUnit, UnitRatio) values (601, 1, 'BRG-02', 2, 'ltr', 1)",
              "insert into ItemAdj (ItemAdjID, AdjNo, AdjAccount, AdjDate, AdjCheck, Description, WarehouseID) values (602, 'IA-0602', '5-4100', '2026-04-02', 1, 'Stock opname', 811)",
              "insert into ItAdjDet (ItemAdjID, Seq, ItemNo, ItemUnit, UnitRatio, CurrentQty, QtyDifferentRatio, CurrentValue, ValueDifference) values (602, 0, 'BRG-01', 'pcs', 1, 10, 5, 100000, 50000)",
              "insert into ItAdjDet (ItemAdjID, Seq, ItemNo, ItemUnit, UnitRatio, CurrentQty, QtyDifferentRatio, CurrentValue, ValueDifference) values (602, 1, 'BRG-02', 'ltr', 1, 4, -1, 60000, -12500.5)",
              "insert into MfSht (MFID, MfNo, SheetDate, WIPAccount, WarehouseID, Finished, DeptID, ProjectID, Description) values (603, 'JC-0603', '2026-04-03', '1-4100', 811, 1, 821, 831, 'Rangka')",
              "insert into MfShtDet (MFID, Seq, ItemHistID, ItemNo, Quantity, ItemUnit, UnitRatio, ItemOvDesc, MfDate) values (603, 0, 841, 'BRG-01', 3, 'pcs', 1, 'Baut rangka', '2026-04-03')",
              "insert into MfShtGL (MFID, Seq, GLAccount, GLAmount, GLDate, Notes) values (603, 0, '6-4100', 125000, '2026-04-03', 'Listrik April')",
              "insert into ProdBOM (BOMID, BOMNo, Description, ItemNo, QtyBuild, Unit, UnitRatio, MinQty) values (604, 'BOM-0604', 'Resep cat', 'BRG-02', 1, 'ltr', 1, 1)",
              "insert into ProdBOMMat (BOMID, Seq, MaterialNo, MaterialQty, Unit, UnitRatio) values (604, 0, 'BRG-01', 4, 'pcs', 1)",
              "insert into ProdBOMExpense (BOMID, Seq, ProdExpenseID, ConvHour) values (604, 0, 861, 2)",
              "insert into WO (ID, WONo, WODate, ExpectedDate, Description, PersonInChargeID, ProdDepartmentID) values (605, 'WO-0605', '2026-04-05', '2026-04-20', 'Order April', 871, 881)",
              "insert into WODet (ID, WOID, JobDescription, ItemNo, Quantity, Unit, UnitRatio, Status) values (606, 605, 'Rakit rangka', 'BRG-02', 5, 'ltr', 1, 1)",
              "insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values (606, 0, 'BRG-01', 4, 'pcs', 1, 2500)",
              "insert into WODetExpense (WODetID, Seq, ProdExpenseID, Quantity, StandardCost) values (606, 0, 861, 3, 20000)",
              "insert into MatRls (ID, ReleaseNo, ReleaseDate, Description, WODetID, WOID, WarehouseID) values (607, 'MR-0607', '2026-04-06', 'Bahan rangka', 606, 605, 811)",
              "insert into MatRlsDet (ID, Seq, ItemNo, Quantity, Unit, UnitRatio, WOSeq, WarehouseID, Notes, ItemHistID, WODetID) values (607, 0, 'BRG-01', 4, 'pcs', 1, 0, 811, 'Ambil rak 3', 841, 606)",
              "insert into ProdResult (ID, ResultNo, ResultDate, Description, WarehouseID, WODetID, WOID) values (608, 'PR-0608', '2026-04-07', 'Hasil rangka', 812, 606, 605)",
              "insert into ProdResultDet (ID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost, Portion, WarehouseID, WODetID) values (608, 0, 'BRG-02', 5, 'ltr', 1, 14000, 100, 812, 606)"});
    }
    // Every text the stored layout of the type prints for the document, one per line, with
    // the object it came from before it ("MEMO21L=BRG-01").
    QStringList Printed(int type, const QString& key, int id)
    {
        // The report lives only for this call, so each printing starts from the layout as stored
        // and no variable or prepared page carries over from an earlier document.
        TfrxReport r;
        LoadLayout(TemplateOf(type), r);
        // The layout holds its own database component, found by name. It has to be given the
        // test's connection and transaction before the report is prepared, because the layout's
        // queries run through it.
        auto* db = qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
        // A fatal gtest assertion cannot be used in a function that returns a value, so the
        // failure is recorded here and the empty list is returned by hand. The caller's text
        // checks then fail too instead of a null pointer being used.
        EXPECT_NE(db, nullptr);
        if (!db)
            return {};
        db->SetDatabase(Db.get(), Tr.get());
        // A stored layout carries -1 as its key, a value no document here uses. Checking it before
        // setting the real ID shows that the variable exists under this name, and that the
        // document printed is the one chosen by the next line.
        EXPECT_EQ(r.Variables()->Value(key).toInt(), -1) << type;
        r.Variables()->SetValue(key, id);
        // The amount in words comes from the program's printed-form functions, as at start-up.
        r.PrepareReport();
        // Flattens the prepared pages into one list in page order. Items of other kinds, such as
        // lines and pictures, are skipped, and the object's name is put in front of an equals sign
        // so that a failure message shows where a text came from. Callers cut the name off at the
        // first equals sign only, so one inside the text survives.
        QStringList out;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    out << it.Style->Name + QLatin1Char('=') + it.Text;
        return out;
    }
};

// Rows per section of each type, and the company switches of its template row.
TEST_F(InventoryLayoutTest, NewCompanyHoldsEveryInventoryTemplateWithItsRowsPerSection)
{
    // The default templates have to exist before TemplateOf can give an ID for a type, so this
    // comes first in the tests that read them.
    CreateDefaults();
    struct Case {
        int Type;
        const char* Counts;
        const char* Switches; // PrintCompanyName, PrintCompanyAdd, UseLogo, IsDefTemplate
    };
    // Each Counts text lists section and row count as the query below joins them: for type 8,
    // "0:5,2:20,3:5,5:5" means 5 rows in section 0, 20 in section 2 and 5 each in sections 3 and
    // 5, 35 in all. A section without rows gives no group, so its absence from the text is part of
    // the check: type 8 must have nothing in section 1 or 6.
    const Case cases[] = {
        {8, "0:5,2:20,3:5,5:5", "1101"},          {12, "0:7,1:1,2:25,3:5,5:7,6:8", "1101"},
        {13, "0:4,1:2,2:25,3:6,5:3", "1101"},     {18, "0:8,1:5,2:18,3:5,5:4,6:16", "0001"},
        {19, "0:7,1:5,2:21,3:5,5:1", "1001"},     {20, "0:9,1:15,2:18,3:5,5:4,6:16", "0001"},
        {21, "0:7,1:4,2:21,3:2,5:1", "0001"},     {23, "0:8,1:4,2:24,3:2,5:3", "0001"},
    };
    for (const Case& c : cases) {
        const int id = TemplateOf(c.Type);
        // Fatal rather than a plain expectation, since the queries that follow are built around
        // this ID and would only report confusing differences for a template that is not there.
        ASSERT_GE(id, 20) << c.Type;
        // Group by with order by makes the joined text comparable as a whole, so an extra section,
        // a missing one or a wrong count shows up in one comparison.
        EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by "
                                   "Section order by Section")
                        .arg(id))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(c.Counts))
            << "type " << c.Type;
        // The four switches are joined into one text in the order given in the case table: "1101"
        // means company name and address printed, no logo, default template. In SQL a null in any
        // of them makes the whole joined text null, so an unset switch also fails the comparison.
        EXPECT_EQ(S(QStringLiteral("select PrintCompanyName||PrintCompanyAdd||UseLogo||IsDefTemplate from Template "
                                   "where TemplateID=%1")
                        .arg(id)),
                  QString::fromLatin1(c.Switches))
            << "type " << c.Type;
        EXPECT_EQ(S(QStringLiteral("select Name from Template where TemplateID=%1").arg(id)), TemplateStore::TypeName(c.Type));
        // Lists are ordered by their sequence; the other sections have no editable order;
        // every row is positioned; the screen default is the screen switch.
        EXPECT_EQ(S(QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and ((Section in (2, 6) and "
                                   "(OrderNumber<>Seq or DefaultOrder<>Seq or VisibleOrder<>1)) or (Section not in (2, 6) "
                                   "and (OrderNumber is not null or DefaultOrder<>0 or VisibleOrder<>0)) or ShowLabel is "
                                   "null or DefaultScreen<>Screen)")
                        .arg(id)),
                  QStringLiteral("0"))
            << "type " << c.Type;
    }
    // The item transfer's grid skips sequence 18; it has no additional header.
    EXPECT_EQ(S(QStringLiteral("select list(Seq) from TemplDet where TemplateID=%1 and Section=2 and Seq>=15").arg(TemplateOf(8))),
              QStringLiteral("15,16,17,19,20"));
}

// Single rows as the kinds differ: caption, label, switches, boxes, frames, data, type.
TEST_F(InventoryLayoutTest, NewCompanyInventoryRowsAsEachTypeWritesThem)
{
    // The cases are samples from rows written by the builders, picked where the types differ, and
    // are compared as one text per row so that a change in any property of a sampled row is
    // caught.
    CreateDefaults();
    // Joins a row into eight groups split by bars: both captions, the five screen and print
    // switches, ShowLabel with ShowField, the label box, the value box, the two frames, the data
    // and the type. Only FieldData is wrapped in coalesce, because a title row has none; a null in
    // any other column makes the whole text null and fails the case.
    const QString cols = QStringLiteral(
        "Caption||'|'||DefaultCaption||'|'||Screen||EnableScreen||Print||DefaultPrint||EnablePrint||'|'||ShowLabel||"
        "ShowField||'|'||LabelX||','||LabelY||','||LabelDX||','||LabelDY||'|'||FieldX||','||FieldY||','||FieldDX||','||"
        "FieldDY||'|'||LabelFrame||'/'||FieldFrame||'|'||coalesce(FieldData,'<null>')||'|'||FieldType");
    struct Case {
        int Type, Section, Seq;
        const char* Row;
    };
    // To read one: type 8, section 0, row 1 is captioned "Transfer No.", is on screen but may not
    // be switched there (10), prints by default and may be switched (111), shows label and value
    // (11), and puts its value box at y 95, right under the 15 high label box at y 80. The
    // ampersand appears in default captions only, and a lone carriage return separates the lines
    // of a data text.
    const Case cases[] = {
        {8, 0, 0, "Title|Item Transfer|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1"},
        {8, 0, 1, "Transfer No.|Transfer &No.|10111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Number]|1"},
        {8, 0, 3, "Transfer From|Transfer &From|10111|11|30,90,200,15|30,105,200,60|15/15|[From Name]\r[From Description]\r[From WH Address]\r[From PIC]|1"},
        {8, 2, 0, "Item No.|Item|10111|11|30,225,60,15|30,240,60,15|15/5|[Item No]|1"},
        {8, 2, 4, "Unit Price|Unit Price|01001|11|30,225,40,15|30,240,40,15|15/5|[Unit Price]|7"},
        {8, 2, 19, "Control Qty|Control Qty|00001|11|30,225,45,15|30,240,100,15|15/5|[QtyControl]|7"},
        {8, 3, 3, "Transferred By|Transferred By|00111|01|0,0,0,0|210,440,102,54|0/0|Transferred By\r____________\rDate:|1"},
        {8, 5, 0, "Total Item|Total Item|00001|11|225,392,57,13|282,392,57,13|15/15|[TotalItem]|7"},
        {13, 0, 0, "Title|Inventory Adjustment|11111|10|405,20,305,36|0,0,0,0|2/15|<null>|1"},
        {13, 0, 3, "Adj. Account|Adj. Account|11111|11|30,150,100,15|130,150,300,15|15/15|[Account] : [Account Name]|1"},
        {13, 1, 0, "Value Adjustment|&Value Adjustment|10111|11|30,190,100,15|30,205,100,15|15/15|[Value Adjustment]|5"},
        {13, 1, 1, "Warehouse|Warehouse|00111|11|30,190,100,15|30,205,100,15|15/15|[Warehouse]|1"},
        {13, 2, 2, "Unit|Unit|10001|11|30,225,45,15|30,240,45,15|15/5|[Unit]|1"},
        {13, 2, 9, "Reserved 1|Resv 1|01001|11|30,225,40,15|30,240,40,15|15/5|[Reserved1]|1"},
        {13, 2, 22, "Warehouse|Warehouse|00000|11|30,225,45,15|30,240,45,15|15/5|[WPIName]|1"},
        {13, 3, 2, "Tot Adj Qty|Total Adj Qty|00001|11|470,335,100,15|570,335,100,15|15/15|[Total Adj Qty]|7"},
        {13, 3, 4, "Prepared By|Prepared By|00111|01|0,0,0,0|30,440,88,54|0/0|Prepared By\r__________\rDate:|1"},
        {12, 0, 5, "Dept.|De&pt. :|10001|11|474,115,213,15|474,130,213,15|15/15|[Dept No], [Dept Name]|1"},
        {12, 2, 1, "Date|Date|11111|11|30,225,100,15|30,240,100,15|15/5|[Item Date]|9"},
        {12, 3, 0, "Total|Total Job Cost|11111|11|470,420,100,15|570,420,100,15|15/15|[Invoice Amount]|7"},
        {12, 3, 2, "Description|Descrip&tion|11111|11|30,440,190,15|30,455,190,30|15/15|[Invoice Description]\r |1"},
        {12, 5, 0, "Tot Itm Amt|Total Item Amount|00111|11|225,466,57,13|282,466,57,13|15/15|[Total Item Amount]|7"},
        {12, 6, 6, "Department|Department|00001|11|30,325,100,15|30,340,80,15|15/5|[Account Dept]|1"},
        {18, 0, 7, "Product Item|Product Item|00001|01|0,0,0,0|645,21,100,52|0/15|[Master Item Image]|15"},
        {18, 1, 1, "Reserved 2|Reserved 2|01011|11|177,137,143,15|177,152,143,15|15/15|[BOM Reserved 2]|1"},
        {18, 2, 17, "Item Image|Image|01001|11|30,175,80,15|30,190,80,15|15/5|[Detail Item Image]|1"},
        {18, 3, 2, "Estimated By|Estimated By|00111|01|0,0,0,0|30,850,104,102|0/0|Estimated By\r\r\r\r__________\rDate:|1"},
        {18, 6, 2, "Cost Description|Cost Description|11111|11|30,605,230,15|30,620,80,15|15/5|[Cost Description]|1"},
        {20, 0, 0, "Title|Work Order Formula|00111|10|30,32,400,36|0,0,0,0|2/15|<null>|1"},
        {20, 1, 14, "Product Reserved 10|Product Reserved 10|00011|11|30,137,100,15|267,152,100,15|15/15|[Product Reserved 10]|1"},
        {20, 2, 5, "Qty Taken|Qty Taken|11000|11|30,175,60,15|30,190,60,15|15/5|[Quantity]|7"},
        {20, 2, 17, "Reserved 10|Reserved 10|01001|11|30,175,80,15|30,190,80,15|15/5|[Material Reserved 10]|1"},
        {20, 3, 0, "Total|Total Amount|10111|11|380,862,215,16|595,862,150,16|15/15|[Total Product Cost]|7"},
        {19, 0, 5, "Prod Department|Pr&od Department|10011|11|30,115,100,15|30,115,100,15|0/0|[Department]|1"},
        {19, 0, 6, "Description|D&escription|10111|11|30,100,670,16|30,116,670,16|13/7|[WO Description]|1"},
        {19, 2, 0, "Sequence No.|No.|00111|11|30,157,25,15|30,172,20,15|15/5|[No]|7"},
        {19, 2, 8, "Finished|Finished|10001|11|30,157,100,15|30,172,100,15|15/5|<null>|1"},
        {19, 5, 0, "Total Quantity|Total Quantity|00001|01|0,0,0,0|570,365,80,16|15/15|[Total Product Qty]|7"},
        {21, 0, 6, "Warehouse|Wareho&use|10001|11|530,132,100,16|634,132,100,16|0/0|: [Warehouse Name]|1"},
        {21, 2, 5, "Warehouse|Warehouse|10101|11|30,170,100,15|30,185,100,15|15/5|[Warehouse]|1"},
        {21, 2, 19, "Serial Number|Serial Number|11001|11|30,225,100,15|30,185,100,15|15/5|[SNLine]|1"},
        {23, 0, 3, "Result Time|Result Ti&me|10111|11|530,73,100,16|634,73,100,16|0/0|: [Result Time]|11"},
        {23, 2, 6, "Type|Portion|11001|11|30,170,70,15|30,185,70,15|15/5|[Portion]|1"},
        {23, 3, 0, "Received By|Received By|00111|01|0,0,0,0|30,870,115,102|0/0|Received By\r\r\r\r__________\rDate:|1"},
    };
    // The result is compared with a list of exactly one text, so a row that is missing and a row
    // that was written twice under the same section and sequence both fail.
    for (const Case& c : cases)
        EXPECT_EQ(Q(QStringLiteral("select %1 from TemplDet where TemplateID=%2 and Section=%3 and Seq=%4")
                        .arg(cols)
                        .arg(TemplateOf(c.Type))
                        .arg(c.Section)
                        .arg(c.Seq)),
                  QStringList{QString::fromLatin1(c.Row)})
            << "type " << c.Type << " section " << c.Section << " seq " << c.Seq;
}

// The company's item custom-field names caption the reserved columns (cut to 20 characters),
// and warehouse-per-item switches the adjustment's warehouse from the header to the lines.
TEST_F(InventoryLayoutTest, CustomFieldNamesAndWarehousePerItemShapeNewTemplates)
{
    // The update that follows changes existing rows only, so a company without its row needs one
    // first; otherwise the custom names would silently go nowhere and the templates would keep
    // their "Reserved n" captions.
    if (S(QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
    // These settings have to be in place before the templates are made, because captions and
    // switches are written into the template rows at that moment. One name contains quotes, one is
    // 30 characters long and one is null, so that quoting, cutting and the fallback are each met
    // by a field.
    ExecCommit(QStringLiteral("update Company set ItemCField1 = 'Warna ''Cat''', ItemCField2 = 'Nama yang panjang sekali "
                              "lebih', ItemCField3 = null, Reserved1 = '1'"));
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    struct Case {
        int Type, Section, Seq;
        const char* Caption;
    };
    // Fields follow one another by sequence: row 9 of the adjustment's grid is the first custom
    // field, row 10 the second and row 11 the third, which is null and falls back to "Reserved 3".
    // The second name shows that the cut belongs to the adjustment: type 13 keeps the first 20 of
    // its 30 characters, "Nama yang panjang se", while the bill of materials, type 18, keeps the
    // whole name.
    const Case cases[] = {
        {13, 2, 9, "Warna 'Cat'|Warna 'Cat'"},
        {13, 2, 10, "Nama yang panjang se|Nama yang panjang se"},
        {13, 2, 11, "Reserved 3|Resv 3"},
        {18, 2, 7, "Warna 'Cat'|Warna 'Cat'"},
        {18, 2, 8, "Nama yang panjang sekali lebih|Nama yang panjang sekali lebih"},
        {20, 1, 7, "Product Reserved 3|Product Reserved 3"},
        {21, 2, 11, "Reserved 3|Reserved 3"},
    };
    // Keeps the ID that each creation returns. These templates are extra ones made by this test,
    // so the rows are looked up by these IDs and not through TemplateOf.
    QMap<int, int> ids;
    for (int type : {13, 18, 20, 21})
        ids[type] = module.CreateDefaultTemplate(type, QStringLiteral("Uji \"%1\"").arg(type), QString());
    // The rows are read in the module's own transaction, not yet committed.
    TIBSQL q;
    // The query shares the transaction the module was given, which is what lets it see rows that
    // have not been committed.
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    for (const Case& c : cases)
        EXPECT_EQ(RowsOf(q, QStringLiteral("select Caption||'|'||DefaultCaption from TemplDet where TemplateID=%1 and "
                                           "Section=%2 and Seq=%3")
                                .arg(ids[c.Type])
                                .arg(c.Section)
                                .arg(c.Seq)),
                  QStringList{QString::fromUtf8(c.Caption)})
            << c.Type << "/" << c.Seq;
    // The name given to the builder contains double quotes and must come back unchanged.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select Name from Template where TemplateID=%1").arg(ids[13])),
              QStringList{QStringLiteral("Uji \"13\"")});
    // Reads Print and EnablePrint of the two warehouse rows. In the default adjustment the header
    // row in section 1 has 11 and the grid row in section 2 has 00; with warehouse-per-item on
    // they change places, so only the lines can print a warehouse.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select Section||':'||Print||EnablePrint from TemplDet where TemplateID=%1 and "
                               "Caption='Warehouse' order by Section")
                    .arg(ids[13])),
              (QStringList{QStringLiteral("1:00"), QStringLiteral("2:11")}));
}

// The captions, labels, signatures and names a builder writes are the language's at the time of
// writing: forms made while the program runs in Indonesian keep their Indonesian texts once it
// is back in English, the fixed texts ("No.") as they are.
TEST_F(InventoryLayoutTest, FormsKeepTheLanguageTheyWereMadeIn)
{
    // The module is created while the program is in English and outlives the Indonesian scope
    // below, so the language found in the rows can only come from the time the builder ran.
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    QMap<int, int> ids;
    {
        // The language changes with this object's lifetime: it is in force for the creations
        // inside the braces and ends at the closing brace, before anything is read back. Moving a
        // read or a creation across the brace would change what the test proves.
        ScopedIndonesianMessages indonesian;
        for (int type : {8, 19, 20})
            ids[type] = module.CreateDefaultTemplate(type, QString(), QString());
    }
    // Stops the test if the program is still Indonesian at this point. Without this the later
    // checks could pass merely because the texts were being looked up again in the same language.
    ASSERT_EQ(InvTemplateText::ITEM.Text(), QStringLiteral("Item"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    struct Case {
        int Type, Section, Seq;
        const char* Row; // caption | default caption | field data
    };
    // Captions, labels and signature texts are translated, but the names in brackets are not:
    // "Dicadangkan 1" still carries [Reserved1], because the brackets name data in the layout. The
    // signature's date line, "Tanggal:", is part of the stored data text and so is translated with
    // it. In row 15 of the transfer's grid the caption changes to "No. Urut" while the label stays
    // "No.".
    const Case cases[] = {
        {8, 0, 0, "Judul|Pemindahan Barang|<null>"},
        {8, 0, 1, "No. Pemindahan|No. Pemi&ndahan|[Invoice Number]"},
        {8, 2, 0, "No. Barang|Barang|[Item No]"},
        {8, 2, 5, "Dicadangkan 1|Cad 1|[Reserved1]"},
        {8, 2, 15, "No. Urut|No.|[No]"},
        {8, 3, 1, "Disiapkan Oleh|Disiapkan Oleh|Disiapkan Oleh\r__________\rTanggal:"},
        {19, 0, 1, "No. Perintah Kerja|&No. Perintah Kerja|[WO No]"},
        {19, 0, 5, "Departemen Produksi|De&partemen Produksi|[Department]"},
        {19, 2, 10, "Dicadangkan 1|Dicadangkan 1|[Product Reserved 1]"},
        {20, 1, 5, "Produk Dicadangkan 1|Produk Dicadangkan 1|[Product Reserved 1]"},
    };
    // The rows are found by ID, section and sequence and never by caption, since the captions are
    // what is being tested.
    for (const Case& c : cases)
        EXPECT_EQ(RowsOf(q, QStringLiteral("select Caption||'|'||DefaultCaption||'|'||coalesce(FieldData, '<null>') from "
                                           "TemplDet where TemplateID=%1 and Section=%2 and Seq=%3")
                                .arg(ids[c.Type])
                                .arg(c.Section)
                                .arg(c.Seq)),
                  QStringList{QString::fromUtf8(c.Row)})
            << c.Type << "/" << c.Section << "/" << c.Seq;
    // The templates above were created with an empty name, so the builder used its own name for
    // the type, and that too is the Indonesian one.
    EXPECT_EQ(RowsOf(q, QStringLiteral("select Name from Template where TemplateID=%1").arg(ids[19])),
              QStringList{QStringLiteral("Perintah Kerja")});
    // The work order's closed mark prints the Indonesian yes and no.
    TfrxReport r;
    // The layout is read through the query that shares the creating transaction, since the
    // template has not been committed.
    q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(ids[19]));
    q.ExecQuery();
    // The stored bytes are decoded as UTF-8 into the text that the report loads. This has to
    // happen before the query is closed, while its row is still current.
    r.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
    q.Close();
    // The two words are written into the expression as quoted constants, so the printed mark no
    // longer depends on the language the program runs in when the form is printed.
    EXPECT_EQ(r.Variables()->Value(QStringLiteral("Status Closed")).toString(), QStringLiteral("[IF([Closed]=1,'Ya','Tidak')]"));
}

// A form of the family with none of the kind flags (as the withholding-tax form): the item grid
// of item number, description, ten reserved columns and sequence number, the description and
// two signatures, the three free labels; the signatures of the service kinds stand higher.
class TTestPlainInventoryForm : public TCreateTemplateInv {
public:
    // The flag is the only thing in which two instances differ. It comes back through IsRMA, so
    // one class serves for both the plain kind and the service kind.
    explicit TTestPlainInventoryForm(bool rma) : TCreateTemplateInv(31), FRma(rma) {}
    QString GetTemplateName() const override { return QStringLiteral("Plain"); }
    bool IsRMA() const override { return FRma; }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    QString GetMasterTable() const override { return QStringLiteral("M"); }
    QString GetDetailTable() const override { return QStringLiteral("D"); }
    // Left empty because the test looks at the field rows only; the form has no queries of its own
    // to put into a layout.
    void CreateDataSets(TfrxReport&) override {}
    using TCreateTemplate::InsertTemplateFields;
    // Writes the template row first, as the field rows belong to it, and then only the detail,
    // footer and other groups. The header groups are left out, which is why the test below expects
    // no rows in sections 0 and 1.
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override
    {
        InsertTemplateRow(q, templateID, name, groupName);
        InsertDetailFields(q);
        InsertFooterFields(q);
        InsertOtherFields(q);
    }

private:
    bool FRma;
};

// Creates the plain form twice, once with the service flag off and once with it on, and reads the
// rows back in the same transaction. No default templates are needed, since the form is built
// directly from the test class above.
TEST_F(InventoryLayoutTest, FormsWithoutKindFlagsGetTheSharedRowsOnly)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    struct Case {
        bool Rma;
        const char* Rows;
    };
    // Each part is section, sequence and caption, and a row without a label adds its value box as
    // x, y and height. So "3:1:Prepared By@30/440/54" is a signature at x 30, y 440, 54 high. With
    // the service flag the description row disappears, the signatures move up to sequences 0 and
    // 1, and their boxes start at 390 and are 90 high.
    const Case cases[] = {
        {false, "2:0:Item No.,2:1:Item Descrip'n,2:2:Reserved 1,2:11:Reserved 10,2:12:Sequence No.,3:0:Description,"
                "3:1:Prepared By@30/440/54,3:2:Approved By@120/440/54,5:0:User Define 1,5:2:User Define 3"},
        {true, "2:0:Item No.,2:1:Item Descrip'n,2:2:Reserved 1,2:11:Reserved 10,2:12:Sequence No.,"
               "3:0:Prepared By@30/390/90,3:1:Approved By@120/390/90,5:0:User Define 1,5:2:User Define 3"},
    };
    for (const Case& c : cases) {
        TTestPlainInventoryForm form(c.Rma);
        // The name contains single quotes around the flag's number, such as Plain '0', so the
        // creation would fail if the name were put into SQL without care for quotes.
        const int id = form.CreateTemplate(q, QStringLiteral("Plain '%1'").arg(int(c.Rma)), QString());
        // 13 rows are the item number, the description, ten reserved columns and the sequence
        // number: 1 + 1 + 10 + 1. This count covers the middle reserved rows that the condensed
        // text further down leaves out.
        EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section=2").arg(id)),
                  QStringList{QStringLiteral("13")});
        EXPECT_EQ(RowsOf(q, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section in (1, 0)").arg(id)),
                  QStringList{QStringLiteral("0")});
        // Condenses the template to the rows worth comparing: from the grid only the two fixed
        // columns, the first and last reserved one and the sequence number, and from section 5 the
        // first and third label. The box is added only where ShowLabel is 0, which is what singles
        // out the signatures.
        EXPECT_EQ(RowsOf(q, QStringLiteral("select list(Section||':'||Seq||':'||Caption||iif(ShowLabel=0, '@'||FieldX||'/'||"
                                           "FieldY||'/'||FieldDY, ''), ',') from (select * from TemplDet where "
                                           "TemplateID=%1 and (Section<>2 or Seq in (0, 1, 2, 11, 12)) and not "
                                           "(Section=5 and Seq=1) order by Section, Seq)")
                                .arg(id))
                      .join(QString()),
                  QString::fromLatin1(c.Rows))
            << c.Rma;
        // The service kinds' signatures leave room for a signature: four line breaks.
        EXPECT_EQ(RowsOf(q, QStringLiteral("select FieldData from TemplDet where TemplateID=%1 and Section=3 and "
                                           "Caption='Prepared By'")
                                .arg(id)),
                  QStringList{c.Rma ? QStringLiteral("Prepared By\r\r\r\r__________\rDate:")
                                    : QStringLiteral("Prepared By\r__________\rDate:")});
    }
}

// The job-costing batch stands its footer and totals below its expense grid: every footer and
// totals row it shares with the adjustment is the adjustment's row moved 100 down, label and
// value alike (the signatures print their value box only).
TEST_F(InventoryLayoutTest, JobCostingFooterAndTotalsStandAHundredBelowTheAdjustments)
{
    // Both templates come from the same set of defaults, so the comparison is between what the two
    // builders write and not against stored coordinates.
    CreateDefaults();
    // Rows are paired by section and caption because their sequences differ: row 2 of section 3 is
    // "Description" in the job costing but "Tot Adj Qty" in the adjustment. The join drops rows
    // that only one of the two has. A result such as "3:Say:100/100:same boxes" gives the label's
    // shift, the value's shift and whether x, width and height agree; a row without a label shows
    // a dash for the first.
    const QStringList shared = Q(QStringLiteral(
        "select j.Section||':'||j.Caption||':'||iif(j.ShowLabel=1, j.LabelY-a.LabelY, '-')||'/'||"
        "(j.FieldY-a.FieldY)||':'||"
        "iif(j.LabelX=a.LabelX and j.FieldX=a.FieldX and j.LabelDX=a.LabelDX and j.FieldDX=a.FieldDX and "
        "j.LabelDY=a.LabelDY and j.FieldDY=a.FieldDY, 'same boxes', 'other boxes') from TemplDet j join TemplDet a "
        "on a.Section=j.Section and a.Caption=j.Caption where j.TemplateID=%1 and a.TemplateID=%2 and j.Section in "
        "(3, 5) and j.Caption<>'Total' order by j.Section, j.Seq")
                                     .arg(TemplateOf(12))
                                     .arg(TemplateOf(13)));
    EXPECT_EQ(shared, (QStringList{"3:Say:100/100:same boxes", "3:Description:100/100:same boxes",
                                   "3:Prepared By:-/100:same boxes", "3:Approved By:-/100:same boxes",
                                   "5:User Define 1:100/100:same boxes", "5:User Define 2:100/100:same boxes",
                                   "5:User Define 3:100/100:same boxes"}));
    // The job cost total stands where the adjustment's total does, 100 lower.
    EXPECT_EQ(Q(QStringLiteral("select LabelY||'/'||FieldY from TemplDet where Section=3 and Caption='Total' and "
                               "TemplateID in (%1, %2) order by LabelY")
                    .arg(TemplateOf(12))
                    .arg(TemplateOf(13))),
              (QStringList{"320/320", "420/420"}));
}

// The work-order formula's material grid is the bill of materials' grid with "Qty Taken" after
// the unit and without the item image; the rows after it stand one place later.
TEST_F(InventoryLayoutTest, TheFormulaGridIsTheBillsWithQtyTakenAndWithoutTheImage)
{
    // The formula's grid is checked against the bill's grid from the same set of defaults, so a
    // row added to one builder and not to the other fails here even if no fixed text was updated.
    CreateDefaults();
    // Gives a grid as "sequence:caption:data" texts in sequence order, so that position in the
    // list and sequence number can be compared together.
    const auto grid = [this](int type) {
        return Q(QStringLiteral("select Seq||':'||Caption||':'||FieldData from TemplDet where TemplateID=%1 and "
                                "Section=2 order by Seq")
                     .arg(TemplateOf(type)));
    };
    QStringList bill = grid(18), formula = grid(20);
    // Both sizes are asserted before last() and at(5) are used, as those calls need the elements
    // to exist. They are equal because the formula gains one row and loses one.
    ASSERT_EQ(bill.size(), 18);
    ASSERT_EQ(formula.size(), 18);
    EXPECT_EQ(bill.last(), QStringLiteral("17:Item Image:[Detail Item Image]"));
    EXPECT_EQ(formula.at(5), QStringLiteral("5:Qty Taken:[Quantity]"));
    // Builds the formula's grid out of the bill's. Rows 0 to 4 keep their number and rows 5 to 16
    // move up by one, so the bill's "7:Reserved 1" becomes "8:Reserved 1", matching the case where
    // the formula's reserved columns begin at 8.
    QStringList expected;
    // Taking 17 of the 18 rows leaves out the last, the item image, which was checked by itself
    // above.
    for (const QString& row : bill.mid(0, 17)) {
        // Only the text before the first colon is the number. The rest is taken from the second
        // part to the end, so colons inside the caption or data would be kept.
        const int seq = row.section(QLatin1Char(':'), 0, 0).toInt();
        expected << QStringLiteral("%1:%2").arg(seq < 5 ? seq : seq + 1).arg(row.section(QLatin1Char(':'), 1));
    }
    // The extra row is put in from the formula itself, as its exact text has already been checked.
    // Its index equals its sequence only because the rows before it are numbered 0 to 4.
    expected.insert(5, formula.at(5));
    EXPECT_EQ(formula, expected);
    // The second grid, the totals block and the signatures are the bill's, the footer total
    // naming the product cost.
    for (int section : {3, 5, 6})
        EXPECT_EQ(Q(QStringLiteral("select Seq||':'||Caption||':'||replace(FieldData, 'Product Cost', 'BOM Amount') "
                                   "from TemplDet where TemplateID=%1 and Section=%2 order by Seq")
                        .arg(TemplateOf(20))
                        .arg(section)),
                  Q(QStringLiteral("select Seq||':'||Caption||':'||FieldData from TemplDet where TemplateID=%1 and "
                                   "Section=%2 order by Seq")
                        .arg(TemplateOf(18))
                        .arg(section)))
            << section;
}

// A company that names none of its item fields: the inventory grids caption the ten reserved
// columns "Reserved n" and label them "Resv n", the manufacturing grids caption and label them
// "Reserved n", and the formula's ten product fields of the header read "Product Reserved n",
// written one on top of another and not printed until the user asks.
TEST_F(InventoryLayoutTest, UnnamedItemFieldsCaptionTheReservedRowsOfEveryForm)
{
    // The templates are made from the company as a new database has it, without any custom names
    // being set first. That state is confirmed by the next check.
    CreateDefaults();
    // The expected captions hold only when none of the ten names is set. Coalesce gives the first
    // that is not null, so the count is 0 both when each name is null and when there is no company
    // row at all.
    ASSERT_EQ(S(QStringLiteral("select count(*) from Company where coalesce(ItemCField1, ItemCField2, ItemCField3, "
                               "ItemCField4, ItemCField5, ItemCField6, ItemCField7, ItemCField8, ItemCField9, "
                               "ItemCField10) is not null")),
              QStringLiteral("0"));
    struct Case {
        int Type, Section, FirstSeq;
        const char* Caption;
        const char* Label;
        const char* Data;
    };
    // FirstSeq is where the ten reserved rows begin in that section, and %1 stands for the field's
    // number from 1 to 10. For the transfer, FirstSeq 5 means rows 5 to 14 and so [Reserved1] to
    // [Reserved10]; the bracketed name changes with the form, from [Reserved%1] to [Material
    // Reserved %1] or [Item Reserved %1].
    const Case cases[] = {
        {8, 2, 5, "Reserved %1", "Resv %1", "[Reserved%1]"},
        {13, 2, 9, "Reserved %1", "Resv %1", "[Reserved%1]"},
        {12, 2, 6, "Reserved %1", "Resv %1", "[Reserved%1]"},
        {18, 2, 7, "Reserved %1", "Reserved %1", "[Material Reserved %1]"},
        {20, 2, 8, "Reserved %1", "Reserved %1", "[Material Reserved %1]"},
        {19, 2, 10, "Reserved %1", "Reserved %1", "[Product Reserved %1]"},
        {21, 2, 9, "Reserved %1", "Reserved %1", "[Item Reserved %1]"},
        {23, 2, 12, "Reserved %1", "Reserved %1", "[Item Reserved %1]"},
        {20, 1, 5, "Product Reserved %1", "Product Reserved %1", "[Product Reserved %1]"},
    };
    for (const Case& c : cases) {
        QStringList expected;
        // The inner calls put the number into caption, label and data, and the outer call then
        // joins the three with bars. For the transfer and n = 3 this gives "Reserved 3|Resv
        // 3|[Reserved3]".
        for (int n = 1; n <= 10; ++n)
            expected << QStringLiteral("%1|%2|%3")
                            .arg(QString::fromLatin1(c.Caption).arg(n), QString::fromLatin1(c.Label).arg(n),
                                 QString::fromLatin1(c.Data).arg(n));
        // The range runs from FirstSeq to FirstSeq + 9, both ends included, which is ten rows.
        // Ordering by sequence is needed because the expected list is compared position by
        // position.
        EXPECT_EQ(Q(QStringLiteral("select Caption||'|'||DefaultCaption||'|'||FieldData from TemplDet where "
                                   "TemplateID=%1 and Section=%2 and Seq between %3 and %4 order by Seq")
                        .arg(TemplateOf(c.Type))
                        .arg(c.Section)
                        .arg(c.FirstSeq)
                        .arg(c.FirstSeq + 9)),
                  expected)
            << "type " << c.Type << " section " << c.Section;
    }
    // With distinct, one single row in the result proves that the ten product fields share the
    // same switches and the same boxes. The switches 00011 read as not on screen, not printed, but
    // printed by default and open to being switched on.
    EXPECT_EQ(Q(QStringLiteral("select distinct Screen||EnableScreen||Print||DefaultPrint||EnablePrint||'|'||LabelX||','||"
                               "LabelY||','||LabelDX||','||LabelDY||'|'||FieldX||','||FieldY||','||FieldDX||','||FieldDY "
                               "from TemplDet where TemplateID=%1 and Section=1 and Seq between 5 and 14")
                    .arg(TemplateOf(20))),
              QStringList{QStringLiteral("00011|30,137,100,15|267,152,100,15")});
}

// Which builders answer the master and third-dataset statements the template upgrades ask for:
// the adjustment and the job costing give theirs; the item transfer and the manufacturing forms
// write their statements into the queries themselves and refuse with the base's assertion.
TEST_F(InventoryLayoutTest, BuildersThatWriteTheirStatementsThemselvesRefuseTheStatementQuestions)
{
    // Turns a builder's answer into one text that can be compared: the last line of the statement,
    // which is enough to tell the statements apart, or "refused: " and the message when the
    // assertion is raised. Only EAssertionFailed is caught, so an exception of another kind still
    // fails the test.
    const auto answer = [](const std::function<QString()>& f) -> QString {
        try {
            const QString sql = f();
            return sql.section(QLatin1Char('\n'), -1);
        } catch (const EAssertionFailed& e) {
            return QStringLiteral("refused: ") + e.Message();
        }
    };
    const QString refused = QStringLiteral("refused: Function not implemented");
    struct Case {
        std::unique_ptr<TCreateTemplate> Builder;
        QString Master, Other;
    };
    // A case owns its builder through a unique_ptr and therefore cannot be copied. That is why the
    // vector is filled with push_back from temporaries and not from an initializer list, which
    // would need copies.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TCreateTemplateIT>(), refused, refused});
    cases.push_back({std::make_unique<TCreateTemplateIA>(), QStringLiteral("Where m.ItemAdjID=:ItemAdjID"), refused});
    // The job costing is the one case that answers both questions, because its expense lines are a
    // third dataset besides the master and the item lines. The adjustment has only the two, so it
    // refuses the second question.
    cases.push_back({std::make_unique<TCreateTemplateJC>(), QStringLiteral("Where m.MFID=:MFID"), QStringLiteral("ORDER BY w.Seq")});
    cases.push_back({std::make_unique<TCreateTemplateBOM>(), refused, refused});
    cases.push_back({std::make_unique<TCreateTemplateWOFormula>(), refused, refused});
    cases.push_back({std::make_unique<TCreateTemplateWO>(), refused, refused});
    cases.push_back({std::make_unique<TCreateTemplateMaterialRelease>(), refused, refused});
    cases.push_back({std::make_unique<TCreateTemplateProductResult>(), refused, refused});
    for (const Case& c : cases) {
        // The case is const, but the pointer's constness does not extend to what it points to, so
        // the builder can still be used through an ordinary reference.
        TCreateTemplate& b = *c.Builder;
        // GetTemplateType is added to the message so that a failure names the kind of form, as the
        // cases themselves carry no type number.
        EXPECT_EQ(answer([&b] { return b.GetMasterSQL(); }), c.Master) << b.GetTemplateType();
        EXPECT_EQ(answer([&b] { return b.GetOtherDetailSQL(); }), c.Other) << b.GetTemplateType();
        // Every one of them gives its item lines' statement.
        EXPECT_FALSE(answer([&b] { return b.GetDetailSQL(); }).startsWith(QLatin1String("refused"))) << b.GetTemplateType();
    }
}

// Each stored layout: its paper, the queries of its data page taking the document's key from
// the key variable, and one list band per item grid.
TEST_F(InventoryLayoutTest, StoredInventoryLayoutsHoldTheirPaperQueriesAndLists)
{
    // Looks at the layouts as loaded and never prepares them, so no documents are needed here and
    // the key variable still has its stored value.
    CreateDefaults();
    struct Case {
        int Type;
        int Paper;
        const char* Key;
        QStringList Queries;
    };
    // The order of the names matters: the first is the document's head, the second feeds the first
    // list and a third, where there is one, feeds the second list. The checks below rely on these
    // positions.
    const Case cases[] = {
        {8, 256, "TransferID", {"WTran", "WTranDet"}},
        {12, 1, "MFID", {"MfSht", "MfShtDet", "qryJCExpenseDet"}},
        {13, 256, "ItemAdjID", {"ItemAdj", "ItAdjDet"}},
        {18, 1, "BOMID", {"qryBOM", "Get_BOMMaterial", "qryBOMConversionCost"}},
        {19, 256, "WOID", {"qryWorkOrder", "qryWorkOrderDet"}},
        {20, 1, "WODETID", {"QryWorkOrderDet", "QryWOFormulaMaterial", "QryWOFormulaCost"}},
        {21, 1, "ID", {"qryMatRls", "qryMatRlsDet"}},
        {23, 1, "ID", {"ProductResult", "ProductResultDet"}},
    };
    for (const Case& c : cases) {
        TfrxReport r;
        LoadLayout(TemplateOf(c.Type), r);
        // The report's pages include kinds other than printed ones, for which the cast gives null.
        // The loop therefore keeps the first page that is a TfrxReportPage and leaves it alone
        // once found.
        TfrxReportPage* page = nullptr;
        for (TfrxPage* p : r.Pages())
            if (!page)
                page = qobject_cast<TfrxReportPage*>(p);
        ASSERT_NE(page, nullptr) << c.Type;
        EXPECT_EQ(page->PaperSize(), c.Paper) << c.Type;
        // In these cases the height follows from the paper number: 279.4 goes with paper 1 and 140
        // with the others, so a layout saved with the right number but the wrong height is caught.
        EXPECT_EQ(page->PaperHeight(), c.Paper == 1 ? 279.4 : 140.0) << c.Type;
        const QString key = QString::fromLatin1(c.Key);
        EXPECT_EQ(r.Variables()->Value(key).toInt(), -1) << c.Type;
        for (const QString& name : c.Queries) {
            // Finds the query by name and checks its type in one step, as the cast of another kind
            // of component also gives null.
            auto* query = qobject_cast<TfrxIBXQuery*>(r.FindObject(name));
            ASSERT_NE(query, nullptr) << c.Type << " " << name.toStdString();
            // For the transfer the text is "TransferID:ftInteger=[TransferID]": the parameter
            // takes its value from the variable of the same name in brackets. That is why setting
            // one variable before preparing the report moves the head query and the list queries
            // to the same document.
            EXPECT_EQ(query->ParamsText(), QStringList{key + QStringLiteral(":ftInteger=[") + key + QLatin1Char(']')})
                << c.Type << " " << name.toStdString();
        }
        // The first band must list the second query, the item lines. The first query holds the
        // document's head, and listing it would print the heading's single row as a line.
        auto* first = qobject_cast<TfrxMasterData*>(r.FindObject(QStringLiteral("MasterData1")));
        ASSERT_NE(first, nullptr) << c.Type;
        EXPECT_EQ(first->DataSetName(), c.Queries.at(1)) << c.Type;
        auto* second = qobject_cast<TfrxMasterData*>(r.FindObject(QStringLiteral("MasterData2")));
        // Checks both directions: a layout with three queries must have a second list band, and
        // one with two must not have a left over band without data.
        EXPECT_EQ(second != nullptr, c.Queries.size() == 3) << c.Type;
        if (second)
            EXPECT_EQ(second->DataSetName(), c.Queries.at(2)) << c.Type;
    }
}

// Every stored layout prints a real document of its type: the header, the lines from the
// item query, totals computed by the database procedures, and texts with quotes and line
// breaks as typed.
TEST_F(InventoryLayoutTest, StoredInventoryLayoutsPrintTheirDocuments)
{
    // The templates and the documents are independent of each other, but both have to be there
    // before Printed is called with a type and an ID.
    CreateDefaults();
    AddDocuments();
    struct Case {
        int Type;
        const char* Key;
        int Id;
        QStringList Expected;
    };
    // The expected texts are what the form shows, with thousands separated. The adjustment's
    // 37,499.5 is 50,000 - 12,500.5; the job costing's 132,500 is 3 x 2,500 for the item and
    // 125,000 of expenses, and the amount in words is that same total. The product result's 70,000
    // is 5 x 14,000.
    const Case cases[] = {
        {8, "TransferID", 601,
         {"IT-0601", "Gudang Utama", "Gudang Timur", "Jl. Timur 9", "BRG-01", "Baut \"M8\" O'Ring", "Cat Besi",
          "Pindah 'rak' A", "baris dua"}},
        {13, "ItemAdjID", 602, {"IA-0602", "5-4100 : Selisih Persediaan", "Yes", "37,499.5", "50,000", "-12,500.5"}},
        {12, "MFID", 603, {"JC-0603", "1-4100 : Barang Dalam Proses", "Baut rangka", "132,500",
                           "Seratus tiga puluh dua ribu lima ratus", "Listrik April",
                           "6-4100", "Biaya Listrik", "125,000"}},
        {18, "BOMID", 604, {"BOM-0604", "BRG-02 : Cat Besi", "Resep cat", "BRG-01", "2,500", "10,000", "KONV-01",
                             "Tenaga Kerja", "40,000", "50,000"}},
        {19, "WOID", 605, {"WO-0605", "Order April", "Rakit rangka", "BRG-02", "5"}},
        {20, "WODETID", 606, {"WO-0605", "BRG-02 : Cat Besi", "Rakit rangka", "BRG-01", "10,000", "KONV-01", "60,000",
                               "70,000"}},
        {21, "ID", 607, {": MR-0607", "WO-0605", "Rakit rangka", "Bahan rangka", "BRG-01", "Ambil rak 3"}},
        {23, "ID", 608, {": PR-0608", "WO-0605", "Rakit rangka", "Hasil rangka", "BRG-02", "14,000", "70,000"}},
    };
    for (const Case& c : cases) {
        // One printing serves all the expected texts of a case, so the listing in the failure
        // message is the complete output in which the text was not found.
        const QStringList printed = Printed(c.Type, QString::fromLatin1(c.Key), c.Id);
        // Each expected text is one printed text or whole lines of one (the address blocks).
        QStringList lines;
        // Keeps each text both whole and split into its lines. The address block prints several
        // lines as one text, so "Jl. Timur 9" is found only in the split form, while a text of one
        // line is found either way.
        for (const QString& p : printed) {
            const QString text = p.section(QLatin1Char('='), 1);
            lines << text << text.split(QRegularExpression(QStringLiteral("\r?\n")));
        }
        // The comparison is for an equal entry and not for a part of one, so the expected "5" of
        // the work order must be a text or a line by itself and cannot be met by a 5 inside a date
        // or number.
        for (const QString& e : c.Expected)
            EXPECT_TRUE(lines.contains(e)) << "type " << c.Type << ": " << e.toStdString() << "\n"
                                           << printed.join(QLatin1Char('\n')).toStdString();
    }
}

// The result's time prints as the time of day it holds, midnight too, never as a day.
TEST_F(InventoryLayoutTest, TheResultsTimePrintsAsATimeOfDay)
{
    CreateDefaults();
    AddDocuments();
    // Midnight is the awkward value, since a time of day stored as a fraction of a day is then
    // zero and can be taken for a missing time or for a bare date. It must print like the other
    // one, with hours, minutes and seconds.
    for (const auto& [stored, shown] : {std::pair{"14:30", ": 14:30:00"}, std::pair{"00:00", ": 00:00:00"}}) {
        // Changes the same product result on each pass, so the layout is loaded and printed afresh
        // for each time. The colon and blank in the expected text come from the row's data, ":
        // [Result Time]".
        ExecCommit(QStringLiteral("update ProdResult set ResultTime = '%1' where ID = 608").arg(QLatin1String(stored)));
        const QStringList printed = Printed(23, QStringLiteral("ID"), 608);
        QStringList texts;
        for (const QString& p : printed)
            texts << p.section(QLatin1Char('='), 1);
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << stored << "\n" << printed.join(QLatin1Char('\n')).toStdString();
        // Day zero of a Delphi-style date value is 30 December 1899. A time printed as a date
        // would therefore show that year, so finding 1899 in any text means the time was treated
        // as a day.
        EXPECT_TRUE(texts.filter(QStringLiteral("1899")).isEmpty()) << printed.join(QLatin1Char('\n')).toStdString();
    }
}

// The totals of the bill of materials, the work-order formula and the work order add every
// line of their lists, not the first or the last: each printed total is the plain sum of the
// document's rows.
TEST_F(InventoryLayoutTest, ManufacturingTotalsAddEveryLineOfTheirLists)
{
    CreateDefaults();
    AddDocuments();
    // Adds a second line to each list, with a different amount from the first, so that a total
    // taking only the first or last line cannot equal the sum. For the formula the material
    // becomes 4 x 2,500 + 2 x 16,000 = 42,000 and the conversion 3 x 20,000 + 0.5 x 20,000 =
    // 70,000.
    Exec({"insert into ProdBOMMat (BOMID, Seq, MaterialNo, MaterialQty, Unit, UnitRatio) values (604, 1, 'BRG-02', 3, 'ltr', 1)",
          "insert into ProdBOMExpense (BOMID, Seq, ProdExpenseID, ConvHour) values (604, 1, 861, 1.5)",
          "insert into WODetMat (WODetID, Seq, ItemNo, Quantity, Unit, UnitRatio, Cost) values (606, 1, 'BRG-02', 2, 'ltr', 1, 16000)",
          "insert into WODetExpense (WODetID, Seq, ProdExpenseID, Quantity, StandardCost) values (606, 1, 861, 0.5, 20000)",
          "insert into WODet (ID, WOID, JobDescription, ItemNo, Quantity, Unit, UnitRatio, Status) values (609, 605, 'Rakit roda', 'BRG-01', 2, 'pcs', 1, 0)"});
    // Formats a sum as the forms print it, without decimals and with commas between thousands. The
    // English locale is named outright so that the result does not follow the machine's settings.
    const auto amount = [this](const QString& sql) {
        return QLocale(QLocale::English).toString(S(sql).toDouble(), 'f', 0);
    };
    // The expected value is summed straight from the document's rows, apart from the layout's own
    // totals. With no cost adjustment entered the defaults count: 4 x 2,500 + 3 x 15,000 = 55,000.
    const QString material = amount(QStringLiteral(
        "select sum(b.MaterialQty * c.StandardCost * b.UnitRatio) from ProdBOMMat b left join "
        "Get_LastStdCostEE(b.MaterialNo, current_date) c on c.ItemNo = b.MaterialNo where b.BOMID = 604"));
    // Hours times the conversion's cost for one hour: (2 + 1.5) x 20,000 = 70,000, the default
    // cost again being the one in force.
    const QString conversion = amount(QStringLiteral(
        "select sum(m.ConvHour * c.StandardCost) from ProdBOMExpense m left join "
        "Get_ConversionStandardCost(m.ProdExpenseID, current_date) c on c.ExpenseID = m.ProdExpenseID where m.BOMID = 604"));
    // Adds the two sums in the database before formatting, giving 55,000 + 70,000 = 125,000.
    // Adding the formatted texts would not work, as they contain separators. The table
    // rdb$database has exactly one row, which makes it fit for selecting a single expression.
    const QString bill = amount(QStringLiteral(
        "select (select sum(b.MaterialQty * c.StandardCost * b.UnitRatio) from ProdBOMMat b left join "
        "Get_LastStdCostEE(b.MaterialNo, current_date) c on c.ItemNo = b.MaterialNo where b.BOMID = 604) + "
        "(select sum(m.ConvHour * c.StandardCost) from ProdBOMExpense m left join "
        "Get_ConversionStandardCost(m.ProdExpenseID, current_date) c on c.ExpenseID = m.ProdExpenseID where "
        "m.BOMID = 604) from rdb$database"));
    // The work order keeps its own cost on each material line, so this sum uses WODetMat.Cost and
    // not the standard cost procedure that the bill of materials uses.
    const QString formulaMaterial =
        amount(QStringLiteral("select sum(Quantity * Cost) from WODetMat where WODetID = 606"));
    const QString formulaConversion =
        amount(QStringLiteral("select sum(Quantity * StandardCost) from WODetExpense where WODetID = 606"));
    const QString formula = amount(QStringLiteral(
        "select (select sum(Quantity * Cost) from WODetMat where WODetID = 606) + (select sum(Quantity * "
        "StandardCost) from WODetExpense where WODetID = 606) from rdb$database"));
    // The work order's total adds its lines' product costs (the items' costs).
    const QString order = amount(QStringLiteral(
        "select sum(i.Cost) from WODet d join Item i on i.ItemNo = d.ItemNo where d.WOID = 605"));
    // Two of the computed sums are pinned to fixed numbers. If the inserts failed, the computed
    // sums and the form could otherwise agree on an empty or zero total and the test would prove
    // nothing.
    ASSERT_EQ(material, QStringLiteral("55,000"));
    ASSERT_EQ(formula, QStringLiteral("112,000"));
    struct Case {
        int Type;
        const char* Key;
        int Id;
        QStringList Totals;
    };
    const Case cases[] = {
        {18, "BOMID", 604, {material, conversion, bill}},
        {20, "WODETID", 606, {formulaMaterial, formulaConversion, formula}},
        {19, "WOID", 605, {order}},
    };
    // The totals are looked for as whole printed texts, whatever object prints them, so moving a
    // total on the form does not break this test while a wrong sum does.
    for (const Case& c : cases) {
        QStringList texts;
        for (const QString& p : Printed(c.Type, QString::fromLatin1(c.Key), c.Id))
            texts << p.section(QLatin1Char('='), 1);
        for (const QString& total : c.Totals)
            EXPECT_TRUE(texts.contains(total)) << "type " << c.Type << ": " << total.toStdString() << "\n"
                                               << texts.join(QLatin1Char('\n')).toStdString();
    }
}

// Every field a stored layout's dictionary offers reads a column its query returns, so a
// variable the user places on the form prints instead of failing the form with "Field not
// found"; where the document keeps no such value the column is there and empty, and the
// product result's notes are its own.
TEST_F(InventoryLayoutTest, EveryDictionaryFieldReadsAColumnItsQueryReturns)
{
    CreateDefaults();
    AddDocuments();
    // Gives two of the checked columns a real value: the result's own notes, and a category for
    // BRG-02, which is the product of the work order's line.
    Exec({"update ProdResult set Notes = 'Catatan hasil' where ID = 608",
          "insert into ItemCategory (CategoryID, Name) values (895, 'Cat Logam')",
          "update Item set CategoryID = 895 where ItemNo = 'BRG-02'"});
    const struct {
        int Type;
        int Id;
    } cases[] = {{8, 601}, {13, 602}, {12, 603}, {18, 604}, {20, 606}, {19, 605}, {21, 607}, {23, 608}};
    // Holds the first row's value of a few chosen columns. An entry that is absent reads back as
    // an empty text, so "<null>" as an expected value proves that the column exists and is empty.
    QMap<QString, QString> sample; // "type:query.column" -> the value over the document
    for (const auto& c : cases) {
        // The report is loaded only to get at its dictionary and the texts of its queries. The
        // queries are then run directly, one after another, without preparing the report.
        TfrxReport r;
        LoadLayout(TemplateOf(c.Type), r);
        QMap<QString, QSet<QString>> columns;
        // Walks the components of the data page, and those nested in them, and picks the queries
        // by type, so a query added to a layout is included without naming it here.
        for (TfrxComponent* component : r.DataPage(false)->findChildren<TfrxComponent*>()) {
            auto* query = qobject_cast<TfrxIBXQuery*>(component);
            if (!query)
                continue;
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            q.SetSQLText(query->SQLText());
            q.Prepare();
            // Gives the document's ID to each parameter of the query. This works because the
            // layouts' queries take the document's key and nothing else, as the paper and queries
            // test confirms for the queries it names.
            for (int i = 0; i < q.ParamCount(); ++i)
                q.Params(i).SetAsInteger(c.Id);
            q.ExecQuery();
            // Column names are collected even when the query returns no row, since the field list
            // belongs to the statement. Names are put in upper case on both levels so that the
            // spelling in a layout's dictionary need not match.
            for (int i = 0; i < q.FieldCount(); ++i) {
                const QString name = q.Fields(i).Name().toUpper();
                columns[query->Name().toUpper()].insert(name);
                // Values are taken only while a row is current; after an empty result there is
                // nothing to read. Null is written as "<null>" so that it stays different from an
                // empty text and from a column that was never seen.
                if (!q.Eof() && (name == QLatin1String("MASTERNOTES") || name.startsWith(QLatin1String("REFERENCE")) ||
                                 name == QLatin1String("ITEMCATEGORYNAME") || name == QLatin1String("UNITPRICE")))
                    sample[QStringLiteral("%1:%2.%3").arg(c.Type).arg(query->Name(), name)] =
                        q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString();
            }
            q.Close();
        }
        // An empty list means that each dictionary entry that names a query's field found it among
        // the columns collected above. Otherwise the list itself shows which entries did not.
        EXPECT_EQ(UnknownVariableFields(r, columns), QStringList()) << "type " << c.Type;
    }
    EXPECT_EQ(sample.value(QStringLiteral("23:ProductResult.MASTERNOTES")), QStringLiteral("Catatan hasil"));
    EXPECT_EQ(sample.value(QStringLiteral("19:qryWorkOrder.MASTERNOTES")), QStringLiteral("<null>"));
    EXPECT_EQ(sample.value(QStringLiteral("21:qryMatRlsDet.REFERENCENO")), QStringLiteral("<null>"));
    EXPECT_EQ(sample.value(QStringLiteral("13:ItAdjDet.UNITPRICE")), QStringLiteral("<null>"));
    // The work order's lines name their product's category as the other manufacturing forms do.
    EXPECT_EQ(sample.value(QStringLiteral("19:qryWorkOrderDet.ITEMCATEGORYNAME")),
              S(QStringLiteral("select c.Name from Item i join ItemCategory c on c.CategoryID = i.CategoryID "
                               "where i.ItemNo = 'BRG-02'")));
}

// Every name a default row prints between brackets is a variable of its layout's dictionary, a
// built-in of the report, or a column of the dataset its band lists; the release's heading
// warehouse, switched on to print, prints the release's warehouse.
TEST_F(InventoryLayoutTest, EveryNameARowPrintsIsKnownToItsLayout)
{
    // The first part needs only the templates; the documents are there for the printing of release
    // 607 at the end.
    CreateDefaults();
    AddDocuments();
    // Matches the names between square brackets one at a time. In "[Account] : [Account Name]" it
    // finds "Account" and "Account Name", as a match cannot run across another bracket. Being
    // static, the expression is compiled once for the whole test.
    static const QRegularExpression name(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    for (int type : {8, 13, 12, 18, 20, 19, 21, 23}) {
        TfrxReport r;
        LoadLayout(TemplateOf(type), r);
        // Lists the columns of a dataset by preparing its statement only; the field list is known
        // then, so neither parameters nor documents are needed. A dataset name that leads to no
        // query gives an empty set, so forms with a single list need no special case.
        const auto columnsOf = [this, &r](const QString& dataset) {
            QSet<QString> columns;
            auto* query = qobject_cast<TfrxIBXQuery*>(r.FindObject(dataset));
            if (!query)
                return columns;
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            q.SetSQLText(query->SQLText());
            q.Prepare();
            for (int i = 0; i < q.FieldCount(); ++i)
                columns.insert(q.Fields(i).Name().toUpper());
            return columns;
        };
        // The layout's dictionary tells which dataset feeds which list, through the variables
        // "Dataset" and "Dataset1". A layout without the second gives an empty name, which in turn
        // gives no columns.
        const auto datasetOf = [&r](const char* variable) {
            const int i = r.Variables()->IndexOf(QString::fromLatin1(variable));
            return i < 0 ? QString() : r.Variables()->Items(i).Value.toString();
        };
        const QString detail = datasetOf("Dataset"), other = datasetOf("Dataset1");
        // Only sections 2 and 6 are printed by a band that has a dataset, so only their rows may
        // name a column directly. For the other sections the map gives an empty set, and the name
        // has to be in the dictionary.
        const QMap<int, QSet<QString>> listColumns{{2, columnsOf(detail)}, {6, columnsOf(other)}};
        QStringList unknown;
        for (const QString& row : Q(QStringLiteral("select Section||':'||Seq||':'||FieldData from TemplDet where "
                                                   "TemplateID=%1 and FieldData is not null")
                                        .arg(TemplateOf(type)))) {
            // The row's text is cut at its first two colons only: the part before the first is the
            // section, and the rest from the third part on is the data, with any colons of its
            // own, as in ": [Warehouse Name]".
            const int section = row.section(QLatin1Char(':'), 0, 0).toInt();
            for (auto it = name.globalMatch(row.section(QLatin1Char(':'), 2)); it.hasNext();) {
                const QString n = it.next().captured(1);
                // A name passes if the dictionary has it, or else if it is a column of this
                // section's list. Column names are compared in upper case, because that is how
                // they were collected.
                if (r.Variables()->IndexOf(n) < 0 && !listColumns.value(section).contains(n.toUpper()))
                    unknown << row.section(QLatin1Char(':'), 0, 1) + QLatin1Char(' ') + n;
            }
        }
        EXPECT_EQ(unknown, QStringList()) << "type " << type;
    }
    // The release's heading warehouse as the form prints it once the user switches it on.
    TfrxReport r;
    // A fresh report is loaded, separate from those in the loop, because this one is changed and
    // really printed.
    LoadLayout(TemplateOf(21), r);
    TfrxBand* heading = qobject_cast<TfrxBand*>(r.FindObject(QStringLiteral("PageHeader1")));
    ASSERT_NE(heading, nullptr);
    // Stands in for what happens when the user switches the row on: a memo with the row's stored
    // data text is put into the page heading. The row is not printed by default, so the stored
    // layout alone would not show it.
    auto* memo = new TfrxMemoView(heading);
    // The name is how the memo's text is picked out of the prepared pages below, so the two must
    // stay the same.
    memo->SetName(QStringLiteral("MemoWarehouse"));
    memo->SetText(S(QStringLiteral("select FieldData from TemplDet where TemplateID=%1 and Section=0 and Caption='Warehouse'")
                        .arg(TemplateOf(21))));
    memo->SetWidth(200);
    memo->SetHeight(15);
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    r.Variables()->SetValue(QStringLiteral("ID"), 607);
    // Asserted not to throw because an unknown name in the memo's text would show up as an
    // exception while preparing. The connection and the key have to be set before this call.
    ASSERT_NO_THROW(r.PrepareReport());
    QStringList printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text && it.Style->Name == QLatin1String("MemoWarehouse"))
                printed << it.Text;
    // The printed list must hold the text exactly once, so a warehouse that is missing or repeated
    // fails. The expected name is read from the release's own header, with the colon and blank
    // from the row's data in front.
    EXPECT_EQ(printed, QStringList{QStringLiteral(": ") + S(QStringLiteral("select w.Name from MatRls m join WareHS w on "
                                                                          "w.WarehouseID = m.WarehouseID where m.ID = 607"))});
}

// The signature boxes of the inventory and manufacturing forms made in Indonesian print their
// captions whole on one line ("Disiapkan Oleh") and the date line under them inside the box, as
// the other families' forms do.
TEST_F(InventoryLayoutTest, SignatureBoxesPrintTheirCaptionsAndDateWhole)
{
    // The words are checked in the exported file, for which the external tool pdftotext is needed.
    // Without it the test is reported as skipped and not as failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Has to come before CreateDefaults, as the signature captions are written into the templates
    // when they are made. It lives until the end of the test, so printing takes place in
    // Indonesian as well.
    ScopedIndonesianMessages indonesian;
    CreateDefaults();
    AddDocuments();
    for (const auto& [type, key, id] : {std::tuple{8, "TransferID", 601}, std::tuple{13, "ItemAdjID", 602}, std::tuple{12, "MFID", 603},
                                        std::tuple{18, "BOMID", 604}, std::tuple{19, "WOID", 605}, std::tuple{20, "WODETID", 606},
                                        std::tuple{21, "ID", 607}, std::tuple{23, "ID", 608}}) {
        // Adds the form's type to the message of any failure in this pass, including the fatal
        // ones, which would otherwise not say which form was being printed.
        SCOPED_TRACE(type);
        TfrxReport r;
        LoadLayout(TemplateOf(type), r);
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(QLatin1String(key), id);
        ASSERT_NO_THROW(r.PrepareReport());
        // Each pass has a directory of its own that disappears with the object, so the same file
        // name can be used for each form and no words of an earlier one can be read by mistake.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        frxExportToPdf(r.PreparedPages(), pdf);
        const QList<testsupport::TPrintedWord> words = testsupport::PrintedWords(pdf);
        // The boxes are read from the template's rows and the words from the finished file, so the
        // comparison is between where a signature should stand and where it was printed.
        const QList<testsupport::TSignatureBox> boxes = testsupport::SignatureBoxes(*Db, *Tr, TemplateOf(type));
        // With no boxes the list of unfit signatures would be empty and the check would pass
        // without testing anything, so at least two are demanded first.
        ASSERT_GE(boxes.size(), 2);
        QStringList all;
        for (const testsupport::TPrintedWord& w : words)
            all << w.Text;
        // "Tanggal:" is the Indonesian date line as stored in the signatures' data text. The whole
        // output is added to the message so that a cut or wrapped caption can be recognised.
        EXPECT_EQ(testsupport::UnfitSignatures(words, boxes, QStringLiteral("Tanggal:")), QStringList())
            << all.join(u' ').toStdString();
    }
}

// The empty rows that fill a page below the last line stop where a whole row no longer fits:
// however many lines a document has (so whatever room its last page leaves, a fraction of a
// row included), printing ends after the pages its lines need, with one list or two.
TEST_F(InventoryLayoutTest, StoredInventoryLayoutsFillTheLastPageAndStop)
{
    CreateDefaults();
    AddDocuments();
    for (int k = 2; k < 24; ++k) {
        // The marker %1 stands twice in the statement and one argument fills both, so the line's
        // sequence and its quantity are the same number.
        ExecCommit(QStringLiteral("insert into WTranDet (TransferID, Seq, ItemNo, Quantity, ItemUnit, UnitRatio) values "
                                  "(601, %1, 'BRG-02', %1, 'ltr', 1)")
                       .arg(k));
        // The job costing grows through its expense lines, the second list of its layout, while
        // its item list stays as it is. Together with the transfer this covers a form with one
        // list and a form with two.
        ExecCommit(QStringLiteral("insert into MfShtGL (MFID, Seq, GLAccount, GLAmount, GLDate, Notes) values (603, %1, "
                                  "'6-4100', 1000, '2026-04-03', 'Listrik')")
                       .arg(k));
        for (const auto& [type, key, id] : {std::tuple{8, "TransferID", 601}, std::tuple{12, "MFID", 603}}) {
            TfrxReport r;
            LoadLayout(TemplateOf(type), r);
            auto* db = qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
            ASSERT_NE(db, nullptr);
            db->SetDatabase(Db.get(), Tr.get());
            r.Variables()->SetValue(QString::fromLatin1(key), id);
            // A loop that starts page after page is stopped here rather than left to run.
            bool stopped = false;
            // Called with the page number while the report is being prepared. The highest number
            // of lines here is 24, so passing page 40 can only mean that filling does not end; the
            // flag makes sure that Cancel is called once and lets the test tell its own stop from
            // any other ending.
            r.OnProgress = [&r, &stopped](int page) {
                if (page > 40 && !stopped) {
                    stopped = true;
                    r.Cancel();
                }
            };
            // A run that was cancelled may end in an exception, and that one is accepted here so
            // that the next check can report it properly. An exception without a stop is a real
            // error and fails at once.
            try {
                r.PrepareReport();
            } catch (const std::exception&) {
                ASSERT_TRUE(stopped) << type << " with " << k + 1 << " lines";
            }
            EXPECT_FALSE(stopped) << type << " with " << k + 1 << " lines";
            // A loose upper limit of one page per line of the transfer. It catches runs that end
            // before page 40 but still add blank pages after the last line.
            EXPECT_LE(r.PreparedPages().Pages().size(), k + 1) << type << " with " << k + 1 << " lines";
        }
    }
}

// The procedures the layouts' queries call, on a small fixture: amounts to the last rupiah,
// a missing row, an unknown key.
TEST_F(InventoryLayoutTest, InventoryProceduresReturnTheirValues)
{
    // Only rows and procedures are used here, so no templates are created.
    AddDocuments();
    Exec({"insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (891, 'SC-1', '2026-01-01')",
          "insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (892, 'SC-2', '2026-03-01')",
          "insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (893, 'SC-3', '2026-03-01')",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (891, 'BRG-01', 2600)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (892, 'BRG-01', 2700.25)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (893, 'BRG-01', 2800.75)",
          "insert into ConversionStandardCost (ID, ConversionStdCostNo, StdCostDate, EffectiveDate) values (895, 'CC-1', '2026-02-01', '2026-02-01')",
          "insert into ConversionStandardCostDet (ID, CostID, RatePerHour) values (895, 861, 22500)",
          "insert into ItemHist (ItemHistID, ItemNo, TxDate, Quantity, Cost, TxType) values (842, 'BRG-02', '2026-04-01', -2, 15000.5, 'MF')",
          "insert into MfShtDet (MFID, Seq, ItemHistID, ItemNo, Quantity) values (603, 1, 842, 'BRG-02', 2)",
          "insert into MfShtDet (MFID, Seq, ItemHistID, ItemNo, Quantity) values (603, 2, null, 'BRG-02', 1)",
          "insert into MatRls (ID, ReleaseNo, WODetID, WOID) values (609, 'MR-0609', 606, 605)",
          "insert into MatRlsDet (ID, Seq, ItemNo, Quantity, UnitRatio, WOSeq) values (609, 0, 'BRG-01', 2, 12, 0)"});
    struct Case {
        const char* Sql;
        const char* Expected;
    };
    // A value joined to other text keeps the decimals of its column, as in 37499.5000, while one
    // read alone loses the closing zeros, as in 7500. The flag of Get_CostItemJC picks the cost: 1
    // gives 3 x 2,500 and 0 gives 3 x 2,400 from CostAvr. An unknown document still returns a row
    // with zero, whereas an unknown item or conversion cost returns no row.
    const Case cases[] = {
        {"select ItAdjID||':'||TotalValue from Get_ItemAdjTotalValue(602)", "602:37499.5000"},
        {"select ItAdjID||':'||TotalValue from Get_ItemAdjTotalValue(999)", "999:0.0000"},
        {"select ValueDifference from Get_ItAdjDetDiffValue(602, 1, null)", "-12500.5"},
        {"select ValueDifference from Get_ItAdjDetDiffValue(602, 9, null)", "0"},
        {"select Cost from Get_CostItemJC(841, 1)", "7500"},
        {"select Cost from Get_CostItemJC(841, 0)", "7200"},
        {"select Cost from Get_CostItemJC(null, 1)", "0"},
        // 3 x 2,500 + 2 x 15,000.50 for the items; 125,000 of expenses on top.
        {"select AmountItem||':'||AmountJC from Get_AmountJobCost(603)", "37501.0000:162501.0000"},
        {"select AmountItem||':'||AmountJC from Get_AmountJobCost(999)", "0.0000:0.0000"},
        // The latest adjustment on or before the date, the highest ID among one date, the
        // earliest before any, the item's default without any, nothing for no item.
        {"select ItemNo||':'||StandardCost from Get_LastStdCostEE('BRG-01', '2026-04-01')", "BRG-01:2800.7500"},
        {"select StandardCost from Get_LastStdCostEE('BRG-01', '2026-02-15')", "2600"},
        {"select StandardCost from Get_LastStdCostEE('BRG-01', '2025-12-31')", "2600"},
        {"select StandardCost from Get_LastStdCostEE('BRG-02', '2026-04-01')", "15000"},
        {"select count(*) from Get_LastStdCostEE('NONE', '2026-04-01')", "0"},
        {"select ExpenseID||':'||StandardCost from Get_ConversionStandardCost(861, '2026-04-01')", "861:22500.0000"},
        {"select StandardCost from Get_ConversionStandardCost(861, '2026-01-01')", "22500"},
        {"select count(*) from Get_ConversionStandardCost(999, '2026-01-01')", "0"},
        {"select SNLine||'|'||ExpDateLine from View_SN_ByItemHist(841, 0)", "SN-A, SN-B|2027-01-31"},
        {"select SNLine from View_SN_ByItemHist(841, 1)", "SN-A\r\nSN-B"},
        {"select ItemHistID||':'||coalesce(SNLine, '')||'|'||coalesce(ExpDateLine, '') from View_SN_ByItemHist(842, 0)", "842:|"},
        // Both numbers of the document's lines, in whatever order the list gathers them.
        {"select iif(SNList in ('SN-A, SN-B', 'SN-B, SN-A'), 'both', SNList) from View_SN_ByTrans(601, 'ITTR')", "both"},
        {"select iif(SNList in ('SN-A, SN-B', 'SN-B, SN-A'), 'both', SNList) from View_SN_ByTrans(603, 'PRJOB')", "both"},
        {"select ID||':'||coalesce(SNList, '<null>') from View_SN_ByTrans(602, 'ITADJ')", "602:<null>"},
        // 4 released on the first release, 2 x 12 on the second (the release's job).
        {"select QtyTaken from Get_WODetMatTakenQty(606, 'BRG-01', 0)", "28"},
        {"select QtyTaken from Get_WODetMatTakenQty(606, 'BRG-02', 0)", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(QString::fromLatin1(c.Sql)), QString::fromLatin1(c.Expected)) << c.Sql;
}

// The job-costing procedures read item-history rows as the job-costing posting writes them: the
// row's cost is a unit cost under the average method and the whole line's cost under FIFO. Either
// way a line of 3 units costing 7,500.75 in all counts 7,500.75, and the batch's total adds the
// expense line to it.
TEST_F(InventoryLayoutTest, JobCostingProceduresReadTheCostAsThePostingStoresIt)
{
    AddDocuments();
    // Runs the same posting under both methods. The stored cost differs between them, 2,500.25 for
    // one unit or 7,500.75 for the line, and the procedures must reach the same amount from
    // either.
    for (const char* method : {"AVERAGE", "FIFO"}) {
        // The costing method is kept in the company's Reserved3. The update comes first and
        // changes nothing if there is no company row; the insert below then creates one with the
        // method already in it, and the second pass finds that row to update.
        ExecCommit(QStringLiteral("update Company set Reserved3 = '%1'").arg(QString::fromLatin1(method)));
        if (S(QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
            ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved3) values (1, 'PT Uji', '%1')")
                           .arg(QString::fromLatin1(method)));
        // Both passes post under history ID 845, so the row of the first has to go before the
        // second can write its own.
        ExecCommit(QStringLiteral("delete from ItemHist where ItemHistID = 845"));
        // The posting reads the costing method from the preferences, loaded for this company.
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        // Releases the preferences at the end of each pass, however the pass is left, so the next
        // one creates and loads new ones and does not go on with the earlier method.
        struct Unload {
            ~Unload() { FreePreferenceData(); }
        } unload;
        // Loaded after the company row has been changed, since the method is taken over at this
        // moment; loading earlier would post with the old one.
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        // Describes the line as the posting expects it: 3 units worth 7,500.75 together, with
        // NewValue holding the amount of the whole line and not of one unit. The amount is read
        // from text, so no rounding of a binary fraction gets into it.
        TItemList lines;
        TItemRecord r;
        r.LineSeq = 0;
        r.ItemNo = QStringLiteral("BRG-01");
        r.NewQty = Currency(3);
        r.NewValue = Currency::FromString(QStringLiteral("7500.75"));
        r.ItemHistID = 845;
        r.NewWarehouseID = 811;
        r.LineDate = EncodeDate(2026, 4, 3);
        AddItemRecord(lines, r);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TPostItem_JC poster;
        poster.PostJobCost(q, 603, 811, QStringLiteral("JC-0603"), lines);
        // Makes the posted row permanent and opens the transaction again at once, because the
        // queries that follow use the same transaction object and need it active.
        Tr->Commit();
        Tr->StartTransaction();
        // Moves the sheet's line from history row 841 to the new row 845. The job cost finds its
        // amounts through this link and would otherwise still count the row from the helpers.
        ExecCommit(QStringLiteral("update MfShtDet set ItemHistID = 845 where MFID = 603 and Seq = 0"));
        // Three units at 2,500.25 or one line at 7,500.75 have to give the same result. Which way
        // the stored cost must be read depends on the method set in the company row.
        EXPECT_EQ(S(QStringLiteral("select Cost from Get_CostItemJC(845, 1)")), QStringLiteral("7500.75")) << method;
        // The sheet has this one item line, so the item amount is the line's 7,500.75, and with
        // 125,000 of expenses the whole is 132,500.75.
        EXPECT_EQ(S(QStringLiteral("select AmountItem||':'||AmountJC from Get_AmountJobCost(603)")),
                  QStringLiteral("7500.7500:132500.7500"))
            << method;
    }
}

// The serial numbers of one history row as two texts of at most 8,000 characters: short
// numbers with expiry dates (the dates' text grows faster than the numbers'), long numbers, and
// both one a line. Only whole numbers are listed, each with its own date.
TEST_F(InventoryLayoutTest, SerialNumberTextsOfAHistoryRowStayWithinTheirLength)
{
    // Only the items are needed, as the history rows and their serial numbers are inserted by the
    // test itself.
    AddMasters();
    struct Case {
        // The serial numbers of a case get the IDs from FirstSnid upward, 10000 to 10899 and 20000
        // to 20199, so the two cases do not collide with each other or with IDs 851 and 852 of the
        // masters.
        int Hist, Count, FirstSnid;
        const char* Format; // serial number i, in C++ and in SQL
        const char* Sql;
    };
    // The first case fits: 900 numbers of 5 characters with separators of 2 make 900 x 7 - 2 =
    // 6,298. The second does not: 200 numbers of 47 characters make 200 x 49 - 2 = 9,798, of which
    // 163 whole numbers fit, with 163 x 49 - 2 = 7,985 characters. Format and Sql must build the
    // same text, one here and one in the database.
    const Case cases[] = {
        {843, 900, 10000, "S%1", "'S' || lpad(:i, 4, '0')"},
        {844, 200, 20000, "NOMOR-SERI-PANJANG-SEKALI-UNTUK-BARANG-INI-%1",
         "'NOMOR-SERI-PANJANG-SEKALI-UNTUK-BARANG-INI-' || lpad(:i, 4, '0')"},
    };
    for (const Case& c : cases) {
        ExecCommit(QStringLiteral("insert into ItemHist (ItemHistID, ItemNo, TxDate, Quantity, Cost, TxType) values "
                                  "(%1, 'BRG-01', '2026-04-01', -%2, 2500, 'MF')")
                       .arg(c.Hist)
                       .arg(c.Count));
        // Inserts the numbers in a loop inside the database, as one statement, instead of sending
        // up to 1,800 inserts one by one. The counter serves both as the offset of the ID and as
        // the number in the text, so serial number i has the ID FirstSnid + i.
        ExecCommit(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                  "insert into SerialNumbers (SNID, SerialNumber, ExpiredDate, ItemNo) values (%2 + :i, %3, "
                                  "'2027-01-31', 'BRG-01'); "
                                  "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (%4, %2 + :i, 1, -1); "
                                  "i = i + 1; end end")
                       .arg(c.Count)
                       .arg(c.FirstSnid)
                       .arg(QString::fromLatin1(c.Sql))
                       .arg(c.Hist));
        // The flag 0 asks for a list with commas and 1 for one number a line. Both separators are
        // two characters long, so the same count of numbers is expected either way.
        for (int separateLines : {0, 1}) {
            // Fatal, because the following reads take one value and would say little about a
            // procedure that returned no row or several.
            ASSERT_EQ(Q(QStringLiteral("select count(*) from View_SN_ByItemHist(%1, %2)").arg(c.Hist).arg(separateLines)),
                      QStringList{QStringLiteral("1")})
                << c.Hist << "/" << separateLines;
            const QString snLine =
                S(QStringLiteral("select SNLine from View_SN_ByItemHist(%1, %2)").arg(c.Hist).arg(separateLines));
            const QString dateLine =
                S(QStringLiteral("select ExpDateLine from View_SN_ByItemHist(%1, %2)").arg(c.Hist).arg(separateLines));
            EXPECT_LE(snLine.size(), 8000) << c.Hist;
            const QString separator = separateLines ? QStringLiteral("\r\n") : QStringLiteral(", ");
            const QStringList numbers = snLine.split(separator);
            // Guards against a result that is within the length only because it is nearly empty.
            // Both cases have room for well over 100 numbers.
            EXPECT_GT(numbers.size(), 100) << c.Hist;
            // Whole numbers only: when all of them would pass the length, the last ones are left out.
            const qsizetype whole = c.Count * (numbers.first().size() + separator.size()) - separator.size();
            // The first case takes the second branch and must list all 900, and the second takes
            // this one and must list fewer than 200. Leaving numbers out is accepted only when the
            // whole list would be too long.
            if (whole > 8000)
                EXPECT_LT(numbers.size(), c.Count) << c.Hist;
            else
                EXPECT_EQ(numbers.size(), c.Count) << c.Hist;
            EXPECT_EQ(numbers.first(), QString::fromLatin1(c.Format).arg(0, 4, 10, QLatin1Char('0'))) << c.Hist;
            // If n numbers are listed, the last must be number n - 1 in full, so nothing was cut
            // in the middle and the ones left out are those at the end. With 163 listed, the last
            // ends in 0162.
            EXPECT_EQ(numbers.last(), QString::fromLatin1(c.Format).arg(numbers.size() - 1, 4, 10, QLatin1Char('0')))
                << c.Hist;
            // All the numbers of a case have the same expiry date, and it is printed once.
            // Repeated 900 times it would take 900 x 12 - 2 = 10,798 characters, which is more
            // than the limit even where the numbers themselves fit.
            EXPECT_EQ(dateLine, QStringLiteral("2027-01-31")) << c.Hist;
        }
    }
}

// The standard cost in force at a date comes from one adjustment: the latest effective on or
// before the date (the earliest when none is that early), the highest ID among one date. An item
// or conversion cost without a line in that adjustment takes its default, even when an older
// adjustment has a line for it; an adjustment without an effective date is never in force.
TEST_F(InventoryLayoutTest, StandardCostsComeFromTheAdjustmentInForce)
{
    // The masters give the default costs that count when no adjustment applies: 2,500 for BRG-01,
    // 15,000 for BRG-02 and 20,000 for conversion cost 861.
    AddMasters();
    // A second conversion cost is needed so that each of the two adjustments further down can have
    // a line for one of them and none for the other.
    Exec({"insert into ProdExpense (ExpenseID, ExpenseNo, ExpenseName, DefStandardCost) values (862, 'KONV-02', 'Listrik', 7000)"});
    struct Case {
        const char* Sql;
        const char* Expected;
    };
    // Used once before any adjustment exists and once after, so the same query can be seen to
    // change from the default to an adjusted cost. The statement is added to the message, as the
    // line of the failure is the same for every case.
    const auto check = [this](std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(S(QString::fromLatin1(c.Sql)), QString::fromLatin1(c.Expected)) << c.Sql;
    };
    // Without any adjustment: the defaults.
    check({{"select StandardCost from Get_LastStdCostEE('BRG-01', '2026-04-01')", "2500"},
           {"select StandardCost from Get_ConversionStandardCost(861, '2026-04-01')", "20000"}});
    // SC-4 has no effective date but the highest ID and a line of 9,999, so that figure would turn
    // up at once if it were ever chosen. SC-2 has a cost for BRG-01, but SC-3, with the same date
    // and a higher ID, takes its place and has a line for BRG-02 only.
    Exec({"insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (891, 'SC-1', '2026-01-01')",
          "insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (892, 'SC-2', '2026-03-01')",
          "insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (893, 'SC-3', '2026-03-01')",
          "insert into ItemStandardCost (ID, StdCostAdjNo, EffectiveDate) values (894, 'SC-4', null)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (891, 'BRG-01', 2600)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (891, 'BRG-02', 15500)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (892, 'BRG-01', 2700.25)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (893, 'BRG-02', 17000.5)",
          "insert into ItemStandardCostDet (ID, ItemNo, StandardCost) values (894, 'BRG-01', 9999)",
          "insert into ConversionStandardCost (ID, ConversionStdCostNo, EffectiveDate) values (895, 'CC-1', '2026-02-01')",
          "insert into ConversionStandardCost (ID, ConversionStdCostNo, EffectiveDate) values (896, 'CC-2', '2026-03-01')",
          "insert into ConversionStandardCostDet (ID, CostID, RatePerHour) values (895, 861, 22500)",
          "insert into ConversionStandardCostDet (ID, CostID, RatePerHour) values (896, 862, 8000.25)"});
    // Conversion cost 861 shows the rule most plainly: in February CC-1 gives 22,500, but from
    // March CC-2 is in force without a line for it, so the default of 20,000 returns. Cost 862 in
    // January falls to CC-1, the earliest, which has no line for it, hence 7,000. A null date is
    // treated like one before the first adjustment and gives the 2,600 of SC-1.
    check({{"select StandardCost from Get_LastStdCostEE('BRG-01', '2026-02-15')", "2600"},
           {"select StandardCost from Get_LastStdCostEE('BRG-02', '2026-02-15')", "15500"},
           // SC-3 is in force from March: it has no line of BRG-01, so its default counts.
           {"select ItemNo||':'||StandardCost from Get_LastStdCostEE('BRG-01', '2026-04-01')", "BRG-01:2500.0000"},
           {"select StandardCost from Get_LastStdCostEE('BRG-02', '2026-03-01')", "17000.5"},
           {"select StandardCost from Get_LastStdCostEE('BRG-01', '2025-12-31')", "2600"},
           {"select StandardCost from Get_LastStdCostEE('BRG-01', null)", "2600"},
           {"select StandardCost from Get_ConversionStandardCost(861, '2026-02-15')", "22500"},
           {"select StandardCost from Get_ConversionStandardCost(861, '2026-03-02')", "20000"},
           {"select StandardCost from Get_ConversionStandardCost(862, '2026-03-02')", "8000.25"},
           {"select StandardCost from Get_ConversionStandardCost(862, '2026-01-01')", "7000"}});
}

} // namespace
