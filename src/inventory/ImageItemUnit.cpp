/*
 * Fetches all that the picture window shows of an item with one query and turns each row into an
 * entry of ready-to-show values. The item number must be set and ConnectItemImage called first,
 * because LoadData throws when no transaction is active. Each load replaces the collection, so a
 * reference taken from Items() does not outlive the next load. The transaction stays open after
 * reading and is rolled back in the destructor.
 */
#include "inventory/ImageItemUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

namespace ImageItemText {
constinit TResString OTHER_MATERIAL{"IMAGEITEM_OTHER_MATERIAL", "Other Material"};

// The message tables translate these texts.
const TResStringGroup ImageItemUnitTexts{&OTHER_MATERIAL};
} // namespace ImageItemText

TLUImageItemModul::TLUImageItemModul() : FSQL(std::make_unique<TIBSQL>()), FTransaction(std::make_unique<TIBTransaction>())
{
    // With these Firebird options a read sees the last committed version of a record, even if
    // another user is changing it, and a lock conflict fails at once instead of waiting.
    FTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
}

TLUImageItemModul::~TLUImageItemModul()
{
    // The module only reads, so the rollback discards nothing.
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

void TLUImageItemModul::ConnectItemImage(TIBDatabase* database)
{
    FTransaction->SetDefaultDatabase(database);
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    // A repeated call keeps the running transaction instead of starting a second one.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

QString TLUImageItemModul::PartTypeCaption(int type)
{
    switch (type) {
    case 0: return ProjectResourceString::STR_INVENTORYPARTTYPERM.Text();
    case 1: return ProjectResourceString::STR_INVENTORYPARTTYPESM.Text();
    case 2: return ProjectResourceString::STR_INVENTORYPARTTYPEWIP.Text();
    case 3: return ProjectResourceString::STR_INVENTORYPARTTYPEGOODS.Text();
    case 4: return ImageItemText::OTHER_MATERIAL.Text();
    default: return QString();
    }
}

void TLUImageItemModul::LoadData()
{
    if (!FTransaction->InTransaction())
        throw EAssertionFailed(QStringLiteral("Assertion failure (Source\\Manufaktur\\ImageItemUnit, line 387)"));
    FItems.clear();
    // LoadData reads the fields by position, so the order here is binding: a column added in the
    // middle shifts every index used below. These take positions 0 to 18.
    QString columns = QStringLiteral("I.ITEMNO, I.ITEMDESCRIPTION, I.ITEMTYPE, I.INVENTORYGROUP, W.NAME, C.NAME, I.UNIT1, "
                                     "I.UNIT2, I.UNIT3, I.WEIGHT, I.DELIVERYLEADTIME, I.DIMHEIGHT, I.DIMWIDTH, I.DIMDEPTH, "
                                     "L.ITEMDIMLENGTH, L.ITEMDIMWIDTH, L.ITEMDIMHEIGHT, I.LOGO, I.FORMAT_LOGO");
    // Each pass adds a caption and its value: ITEMCFIELD1 and RESERVED1 land at 19 and 20,
    // ITEMCFIELD10 and RESERVED10 at 37 and 38.
    for (int i = 1; i <= 10; ++i)
        columns += QStringLiteral(", L.ITEMCFIELD%1, I.RESERVED%1").arg(i);
    // The left joins keep the item when it has no warehouse or category. The join on 1 = 1 puts
    // the single company row, which holds the captions, beside the item.
    ExecSQLValues(*FSQL,
                  QStringLiteral("select %1 from Item I left outer join Warehs W on W.WarehouseID = I.WarehouseID "
                                 "left outer join ItemCategory C on C.CategoryID = I.CategoryID left outer join "
                                 "(select first 1 * from Company) L on 1 = 1 where I.ItemNo = ?")
                      .arg(columns),
                  {FItemNo});
    for (TIBSQL& q = *FSQL; !q.Eof(); q.Next()) {
        TLUImageItemCol c;
        // NULL and blank text both become an empty string, so later tests need only isEmpty.
        const auto text = [&q](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString().trimmed(); };
        c.ItemNo = text(0);
        c.ItemDescription = text(1);
        c.ItemType = q.Fields(2).AsInteger();
        c.InventoryPartType = q.Fields(3).IsNull() ? QString() : PartTypeCaption(q.Fields(3).AsInteger());
        c.DefaultWarehouse = text(4);
        c.Category = text(5);
        // Empty units are skipped, so "PCS", NULL and "BOX" give "PCS, BOX" without a stray comma.
        QStringList units;
        for (int i = 6; i <= 8; ++i)
            if (!text(i).isEmpty())
                units << text(i);
        c.UnitMeasure = units.join(QStringLiteral(", "));
        c.Weight = q.Fields(9).AsCurrency();
        c.DeliveryLeadTime = q.Fields(10).AsCurrency();
        for (int i = 0; i < 3; ++i) {
            c.ValueDimension[i] = q.Fields(11 + i).AsCurrency();
            c.TitleDimension[i] = text(14 + i);
        }
        if (!q.Fields(17).IsNull())
            c.ImageItem = q.Fields(17).AsBytes();
        c.ImageFormat = text(18);
        for (int i = 0; i < 10; ++i) {
            c.TitleItemReserved[i] = text(19 + 2 * i);
            c.ValueItemReserved[i] = text(20 + 2 * i);
        }
        FItems.push_back(std::move(c));
    }
    FSQL->Close();
}
