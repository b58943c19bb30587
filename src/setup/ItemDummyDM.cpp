#include "setup/ItemDummyDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace ItemDummyText {
constinit TResString NOT_INVENTORY_PART{"ITEMDUMMY_NOT_INVENTORY_PART", "It is not an inventory part item"};
constinit TResString NOT_FOUND{"ITEMDUMMY_NOT_FOUND", "%s not found"};
constinit TResString ITEM_TYPE{"ITEMDUMMY_ITEM_TYPE", "Item Type"};
constinit TResString WAREHOUSE{"ITEMDUMMY_WAREHOUSE", "Warehouse"};
constinit TResString CANNOT_CHANGE{"ITEMDUMMY_CANNOT_CHANGE", "%s cannot be changed... "};
constinit TResString BAD_DATE{"ITEMDUMMY_BAD_DATE", "'%s' is not a valid date"};

// The message tables translate these texts.
const TResStringGroup ItemDummyTexts{&NOT_INVENTORY_PART, &NOT_FOUND, &ITEM_TYPE, &WAREHOUSE, &CANNOT_CHANGE, &BAD_DATE};
} // namespace ItemDummyText

namespace {

struct ItemDummyColumn {
    const char* name;
    TFieldType type;
    int size;
    const char* label;
};

const ItemDummyColumn ItemDummyColumns[] = {
    {"ItemNo", TFieldType::ftString, 30, "Item No"},
    {"ItemDescription", TFieldType::ftString, 240, "Item Description"},
    {"CItemType", TFieldType::ftString, 20, "Item Type"},
    {"Unit1", TFieldType::ftString, 3, "Unit"},
    {"UnitPrice", TFieldType::ftBCD, 0, "Unit Price"},
    {"Quantity", TFieldType::ftBCD, 0, "Quantity"},
    {"Cost", TFieldType::ftBCD, 0, "Cost"},
    {"Name", TFieldType::ftString, 20, "Warehouse"},
    {"AsOf", TFieldType::ftString, 20, "As Of"},
    {"ItemType", TFieldType::ftInteger, 0, nullptr},
    {"WarehouseID", TFieldType::ftInteger, 0, nullptr},
    {"IsSplit", TFieldType::ftBoolean, 0, nullptr},
    {"StoredNo", TFieldType::ftString, 30, nullptr},
};

QString S(TDataSet& d, const char* f)
{
    return d.FieldByName(QLatin1String(f))->AsString();
}

} // namespace

TdmItemDummy::TdmItemDummy(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FUserID(userID),
      FDummy(std::make_unique<TMemTable>())
{
    DataModuleCreate(this);
    FDummy->SetName(QStringLiteral("DummyItem"));
    for (const ItemDummyColumn& c : ItemDummyColumns) {
        TField* f = FDummy->AddField(QLatin1String(c.name), c.type, c.size);
        if (c.label)
            f->SetDisplayLabel(QString::fromLatin1(c.label));
        else
            f->SetVisible(false);
    }
    for (const char* money : {"UnitPrice", "Quantity", "Cost"})
        FDummy->FieldByName(QLatin1String(money))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    // The type caption and the type go together.
    FDummy->FieldByName(QStringLiteral("CItemType"))->OnValidate = [this](TField* f) {
        if (FLoading)
            return;
        const int type = ItemTypeOfCaption(f->AsString());
        if (type < 0 || type > 2)
            throw Exception(Format(ItemDummyText::NOT_FOUND.Text(), {ItemDummyText::ITEM_TYPE.Text()}));
        FLoading = true;
        FDummy->FieldByName(QStringLiteral("ItemType"))->SetAsInteger(type);
        FLoading = false;
    };
    // Only an inventory part takes an opening quantity, cost or warehouse.
    for (const char* ob : {"Quantity", "Cost"})
        FDummy->FieldByName(QLatin1String(ob))->OnValidate = [this](TField* f) {
            if (FLoading || f->IsNull() || f->AsCurrency() == Currency())
                return;
            if (FDummy->FieldByName(QStringLiteral("ItemType"))->AsInteger() != 0)
                throw Exception(ItemDummyText::NOT_INVENTORY_PART.Text());
            if (FDummy->FieldByName(QStringLiteral("IsSplit"))->AsBoolean())
                throw Exception(Format(ItemDummyText::CANNOT_CHANGE.Text(), {f->DisplayLabel()}));
        };
    FDummy->FieldByName(QStringLiteral("Name"))->OnValidate = [this](TField* f) {
        if (FLoading)
            return;
        if (!f->AsString().trimmed().isEmpty() && FDummy->FieldByName(QStringLiteral("ItemType"))->AsInteger() != 0)
            throw Exception(ItemDummyText::NOT_INVENTORY_PART.Text());
        if (FDummy->FieldByName(QStringLiteral("IsSplit"))->AsBoolean())
            throw Exception(Format(ItemDummyText::CANNOT_CHANGE.Text(), {ItemDummyText::WAREHOUSE.Text()}));
        const int id = WarehouseByName(f->AsString());
        FLoading = true;
        if (id < 0)
            FDummy->FieldByName(QStringLiteral("WarehouseID"))->Clear();
        else
            FDummy->FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(id);
        FLoading = false;
    };
    FDummy->FieldByName(QStringLiteral("AsOf"))->OnValidate = [this](TField* f) {
        if (FLoading || f->AsString().trimmed().isEmpty())
            return;
        TDateTime d;
        if (!TryStrToDate(f->AsString().trimmed(), d, FormatSettings()))
            throw Exception(Format(ItemDummyText::BAD_DATE.Text(), {f->AsString()}));
    };
    FDummy->AfterOpen = [this](TDataSet*) { Load(); };
    FDummy->OnNewRecord = [this](TDataSet*) {
        if (FLoading)
            return;
        FLoading = true;
        if (DefaultItemType >= 0) {
            FDummy->FieldByName(QStringLiteral("ItemType"))->SetAsInteger(DefaultItemType);
            FDummy->FieldByName(QStringLiteral("CItemType"))->SetAsString(CaptionOfItemType(DefaultItemType));
        }
        FDummy->FieldByName(QStringLiteral("IsSplit"))->SetAsBoolean(false);
        FLoading = false;
    };
    FDummy->BeforePost = [this](TDataSet*) {
        if (!FLoading)
            SaveRow();
    };
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (!FLoading)
            DeleteRow();
    };
    FDummy->AfterPost = [this](TDataSet*) {
        if (!FLoading && OnAfterPost)
            OnAfterPost(this);
    };
}

TdmItemDummy::~TdmItemDummy()
{
    FDummy->Close();
}

int TdmItemDummy::ItemTypeOfCaption(const QString& caption)
{
    const QString c = caption.trimmed();
    const TResString* captions[] = {&STR_INVENTORYPART, &STR_NON_INVENTORYPART, &STR_SERVICE, &STR_GROUPING};
    for (int i = 0; i < 4; ++i)
        if (c.compare(captions[i]->Text(), Qt::CaseInsensitive) == 0 ||
            c.compare(captions[i]->Default(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TdmItemDummy::CaptionOfItemType(int type)
{
    switch (type) {
    case 0: return STR_INVENTORYPART.Text();
    case 1: return STR_NON_INVENTORYPART.Text();
    case 2: return STR_SERVICE.Text();
    case 3: return STR_GROUPING.Text();
    default: return QString();
    }
}

std::unique_ptr<TdmItem> TdmItemDummy::Module(const QString& itemNo)
{
    auto m = std::make_unique<TdmItem>(nullptr, 0, itemNo, FUserID, FTransaction, FDatabase);
    m->SetIsRegisterEvent(false);
    m->ConnectDatabase(true);
    return m;
}

int TdmItemDummy::WarehouseByName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return -1;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    const QString id = SelectText(q, QStringLiteral("select first 1 WAREHOUSEID from WAREHS where upper(NAME) = upper(?) "
                                                    "order by WAREHOUSEID"), {n});
    if (id.isEmpty())
        throw Exception(Format(ItemDummyText::NOT_FOUND.Text(), {ItemDummyText::WAREHOUSE.Text()}));
    return id.toInt();
}

void TdmItemDummy::Reload()
{
    if (FDummy->Active())
        FDummy->Close();
    FDummy->Open();
}

void TdmItemDummy::Load()
{
    FLoading = true;
    try {
        TdmItem list(nullptr, 2, QString(), FUserID, FTransaction, FDatabase);
        list.SetIsRegisterEvent(false);
        list.SetQuickSetupType(FTypeFilter == 0 ? -1 : FTypeFilter);
        list.ConnectDatabase(true);
        list.OpenList();
        TDataSet& l = list.tblList();
        for (l.First(); !l.Eof(); l.Next()) {
            const int type = l.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
            if (type == 3 || (FTypeFilter == 0 && type != 0 && type != 1))
                continue;
            // the program's own items ("0" carries opening balances, "-1" stands for none) are not the clerk's
            const QString no = S(l, "ITEMNO").trimmed();
            if (no == QLatin1String("0") || no == QLatin1String("-1"))
                continue;
            FDummy->Append();
            FDummy->FieldByName(QStringLiteral("ItemNo"))->SetAsString(S(l, "ITEMNO"));
            FDummy->FieldByName(QStringLiteral("StoredNo"))->SetAsString(S(l, "ITEMNO"));
            FDummy->FieldByName(QStringLiteral("ItemDescription"))->SetAsString(S(l, "ITEMDESCRIPTION"));
            FDummy->FieldByName(QStringLiteral("ItemType"))->SetAsInteger(type);
            FDummy->FieldByName(QStringLiteral("CItemType"))->SetAsString(CaptionOfItemType(type));
            FDummy->FieldByName(QStringLiteral("Unit1"))->SetAsString(S(l, "UNIT1"));
            FDummy->FieldByName(QStringLiteral("UnitPrice"))->SetAsCurrency(l.FieldByName(QStringLiteral("UNITPRICE"))->AsCurrency());
            FDummy->FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(l.FieldByName(QStringLiteral("QTY"))->AsCurrency());
            FDummy->FieldByName(QStringLiteral("Cost"))->SetAsCurrency(l.FieldByName(QStringLiteral("COST"))->AsCurrency());
            const int entries = l.FieldByName(QStringLiteral("COUNTOB"))->AsInteger();
            FDummy->FieldByName(QStringLiteral("IsSplit"))->SetAsBoolean(entries > 1);
            if (entries > 1) {
                FDummy->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("SPLIT"));
                FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(QStringLiteral("SPLIT"));
                FDummy->FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(-1);
            } else if (entries == 1) {
                FDummy->FieldByName(QStringLiteral("Name"))->SetAsString(S(l, "OBWAREHOUSENAME"));
                FDummy->FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(l.FieldByName(QStringLiteral("OBWAREHOUSEID"))->AsInteger());
                FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(l.FieldByName(QStringLiteral("ADJDATE"))->AsDateTime()));
            }
            FDummy->Post();
        }
        FDummy->First();
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
}

void TdmItemDummy::SaveRow()
{
    TDataSet& r = *FDummy;
    const bool inserting = r.State() == TDataSetState::dsInsert;
    if (r.FieldByName(QStringLiteral("CItemType"))->AsString().trimmed().isEmpty() ||
        r.FieldByName(QStringLiteral("ItemType"))->IsNull())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemDummyText::ITEM_TYPE.Text()}));
    const int type = r.FieldByName(QStringLiteral("ItemType"))->AsInteger();
    const QString stored = S(r, "StoredNo");
    auto m = Module(inserting ? QString() : stored);
    TDataSet& d = m->dstItem();
    if (inserting || stored.isEmpty()) {
        m->NewItem(type);
    } else {
        m->LoadOpeningBalanceState();
        m->EditItem();
        if (d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() != type)
            d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(type);
    }
    const QString no = S(r, "ItemNo").trimmed();
    if (!no.isEmpty())
        d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(no);
    d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(S(r, "ItemDescription"));
    d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(S(r, "Unit1"));
    d.FieldByName(QStringLiteral("UNITPRICE"))->SetAsCurrency(r.FieldByName(QStringLiteral("UnitPrice"))->AsCurrency());
    if (type == 0 && !r.FieldByName(QStringLiteral("IsSplit"))->AsBoolean()) {
        d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(r.FieldByName(QStringLiteral("Quantity"))->AsCurrency());
        d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(r.FieldByName(QStringLiteral("Cost"))->AsCurrency());
        TField* wh = r.FieldByName(QStringLiteral("WarehouseID"));
        if (!wh->IsNull() && wh->AsInteger() >= 0)
            m->SetCardWarehouseID(wh->AsInteger());
        const QString asOf = S(r, "AsOf").trimmed();
        if (!asOf.isEmpty())
            m->SetCardAsOfDate(StrToDate(asOf));
    }
    m->SaveItem();
    // What the item module made of the row: its number, and the opening balance's place.
    FLoading = true;
    r.FieldByName(QStringLiteral("ItemNo"))->SetAsString(S(d, "ITEMNO"));
    r.FieldByName(QStringLiteral("StoredNo"))->SetAsString(S(d, "ITEMNO"));
    if (type == 0 && r.FieldByName(QStringLiteral("Quantity"))->AsCurrency() != Currency()) {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select first 1 j.ADJDATE, w.NAME, j.WAREHOUSEID from ITEMOBLIST o join ITEMADJ j on "
                                        "j.ITEMADJID = o.ITEMADJID left join WAREHS w on w.WAREHOUSEID = j.WAREHOUSEID "
                                        "where o.ITEMNO = ? order by j.ADJNO"),
                      {S(d, "ITEMNO")});
        if (!q.Eof()) {
            r.FieldByName(QStringLiteral("AsOf"))->SetAsString(DateToStr(q.Fields(0).AsDateTime()));
            r.FieldByName(QStringLiteral("Name"))->SetAsString(q.Fields(1).AsString());
            r.FieldByName(QStringLiteral("WarehouseID"))->SetAsInteger(q.Fields(2).AsInteger());
        }
        q.Close();
    }
    FLoading = false;
}

void TdmItemDummy::DeleteRow()
{
    const QString stored = S(*FDummy, "StoredNo");
    if (stored.isEmpty())
        return;
    if (OnConfirmDelete) {
        bool cancel = false;
        OnConfirmDelete(S(*FDummy, "ItemDescription"), cancel);
        if (cancel)
            Abort();
    }
    auto m = Module(stored);
    m->DeleteItem();
}
