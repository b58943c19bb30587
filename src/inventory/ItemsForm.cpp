#include "inventory/ItemsForm.h"

#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

TfrmItems::TfrmItems(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FDatabase(database), FUserID(userID),
      FModule(std::make_unique<TdmItem>(nullptr, 1, QString(), userID, nullptr, database)),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmItems"));
    SetCaption(QStringLiteral("Items"));
    SetDefaultCloseAction(caFree);
    OpenCard = [this](const QString& itemNo) {
        auto* card = CreateForm<TfrmItem>(nullptr, FDatabase, itemNo, FUserID);
        card->setAttribute(Qt::WA_DeleteOnClose);
        connect(card, &QObject::destroyed, this, [this] { RunGuarded([this] { Reopen(); }); });
        card->show();
    };
    FSource->SetDataSet(&FModule->tblList());
    DBGrid->SetDataSource(FSource.get());
}

TfrmItems::~TfrmItems()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmItems::FormCreate(QObject* sender)
{
    FModule->ConnectDatabase(true);
    FModule->OpenList();
    const struct {
        const char* Field;
        const char* Title;
        int Width;
    } columns[] = {{"ITEMNO", "Item No.", 110},  {"ITEMDESCRIPTION", "Item Description", 280}, {"ITEMTYPENAME", "Type", 130},
                   {"UNIT1", "Unit", 50},        {"UNITPRICE", "Selling Price", 110},         {"QTY", "Quantity", 90}};
    TDataSet& ds0 = FModule->tblList();
    for (const auto& c : columns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        column->SetWidth(c.Width);
        ds0.FieldByName(QString::fromLatin1(c.Field))->SetDisplayWidth(c.Width / 8);
    }
    TDataSet& ds = FModule->tblList();
    ds.FieldByName(QStringLiteral("UNITPRICE"))->SetDisplayFormat(QStringLiteral("#,##0.####"));
    ds.FieldByName(QStringLiteral("QTY"))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    TfrmList::FormCreate(sender);
    // the list's own widths
    for (int i = 0; i < int(std::size(columns)) && i < DBGrid->Columns().Count(); ++i)
        DBGrid->Columns().Items(i)->SetWidth(columns[i].Width);
}

QString TfrmItems::SelectedItem() const
{
    TDataSet& ds = FModule->tblList();
    if (!ds.Active() || (ds.Eof() && ds.Bof()))
        return {};
    return ds.FieldByName(QStringLiteral("ITEMNO"))->AsString();
}

bool TfrmItems::Locate(const QString& itemNo)
{
    return FModule->tblList().Locate(QStringLiteral("ITEMNO"), QVariantList{itemNo}, {});
}

void TfrmItems::Reopen()
{
    const QString current = SelectedItem();
    FModule->OpenList();
    if (!current.isEmpty())
        Locate(current);
}

void TfrmItems::btnNewClick()
{
    OpenCard(QString());
}

void TfrmItems::btnEditClick()
{
    const QString item = SelectedItem();
    if (!item.isEmpty())
        OpenCard(item);
}

void TfrmItems::btnDeleteClick()
{
    const QString item = SelectedItem();
    if (item.isEmpty())
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    if (MessageDlg(Format(ItemText::CONFIRM_DELETE.Text(), {item}), TMsgDlgType::mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    FModule->SetSItemNo(item);
    FModule->RefreshItemList();
    try {
        FModule->DeleteItem();
    } catch (...) {
        Reopen();
        throw;
    }
    Reopen();
}

void TfrmItems::btnRefreshClick()
{
    Reopen();
}

void TfrmItems::popRefreshClick()
{
    Reopen();
}
