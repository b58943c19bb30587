#include "ui/NvxPopUpMenuExtendData.h"

#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "ui/ShowPage.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

// ------------------------------------------------------------------ TPopUpMenuExtendData

TPopUpMenuExtendData::TPopUpMenuExtendData(TNvSQL* sql)
    : FSQL(sql)
{
}

// The statement belongs to the data module: only the reference goes.
TPopUpMenuExtendData::~TPopUpMenuExtendData() = default;

TNvSQL* TPopUpMenuExtendData::SQL() const noexcept { return FSQL.data(); }

void TPopUpMenuExtendData::SetSQL(TNvSQL* sql) noexcept { FSQL = sql; }

TNvSQL& TPopUpMenuExtendData::Statement() const
{
    if (!FSQL)
        throw EAssertionFailed(QStringLiteral("The drill-down data has no statement"));
    return *FSQL;
}

bool TPopUpMenuExtendData::Eof()
{
    return Statement().Eof();
}

int32_t TPopUpMenuExtendData::GetTag()
{
    return Statement().FieldAsInteger(QStringLiteral("Tag"));
}

void TPopUpMenuExtendData::Execute()
{
    TNvSQL& sql = Statement();
    sql.Close();
    const QString query = GetSQLQuery();
    sql.SetSQL(QStringList{query});
    sql.ExecSQL(query);
}

QString TPopUpMenuExtendData::GetCaption()
{
    return Statement().FieldAsString(QStringLiteral("Caption"));
}

void TPopUpMenuExtendData::Next()
{
    Statement().Next();
}

// The keys are whole numbers formatted in decimal, so the texts hold no outside text.
QString TPopUpData_SIfromDO::GetSQLQuery() const
{
    return Format(QStringLiteral("select a.InvoiceNo Caption, a.ARInvoiceID Tag from ARInvDet d inner join ARInv a on "
                                 "d.ARInvoiceID = a.ARInvoiceID where d.DOID = %d and d.DOSeq = %d "),
                  {int(FDOID), int(FDOSeq)});
}

QString TPopUpData_PIfromRI::GetSQLQuery() const
{
    return Format(QStringLiteral("select a.InvoiceNo Caption, a.APInvoiceID Tag from APItmDet d inner join APInv a on "
                                 "d.APInvoiceID = a.APInvoiceID where d.RIID = %d and d.RISeq = %d "),
                  {int(FRIID), int(FRISeq)});
}

// ------------------------------------------------------------------ TPopUpMenuExtendController

TPopUpMenuExtendController::TPopUpMenuExtendController(QMenu* popupMenu, std::unique_ptr<TPopUpMenuExtendData> data)
    : FPopupMenu(popupMenu)
    , FData(std::move(data))
{
}

// The drill-down item goes with the controller: its entries call back into the controller,
// so an item left behind in the menu would run a controller that no longer exists.
TPopUpMenuExtendController::~TPopUpMenuExtendController()
{
    delete FMenuItem.data();
}

void TPopUpMenuExtendController::SetData(std::unique_ptr<TPopUpMenuExtendData> data)
{
    FData = std::move(data);
}

void TPopUpMenuExtendController::Refresh()
{
    if (!FPopupMenu)
        throw EAssertionFailed(QStringLiteral("The drill-down has no popup menu"));
    EnsureMenuItem();
    FillItems();
}

void TPopUpMenuExtendController::EnsureMenuItem()
{
    if (!FPopupMenu)
        throw EAssertionFailed(QStringLiteral("The drill-down has no popup menu"));
    if (FMenuItem) {
        // A menu cleared in between has let go of the item: put it back at the end.
        if (!FPopupMenu->actions().contains(FMenuItem->menuAction()))
            FPopupMenu->addMenu(FMenuItem);
        FMenuItem->menuAction()->setVisible(true);
        return;
    }
    auto* item = new QMenu(GetCaption(), FPopupMenu);
    item->setObjectName(QStringLiteral("miDrillDown"));
    FPopupMenu->addMenu(item);
    FMenuItem = item;
}

void TPopUpMenuExtendController::FillItems()
{
    if (!FMenuItem)
        throw EAssertionFailed(QStringLiteral("The drill-down item does not exist"));
    if (!FData)
        throw EAssertionFailed(QStringLiteral("The drill-down has no data"));
    // Entries go later rather than at once: the clear may run while one of them is still
    // delivering its click.
    const QList<QAction*> old = FMenuItem->actions();
    for (QAction* action : old) {
        FMenuItem->removeAction(action);
        if (action->parent() == FMenuItem)
            action->deleteLater();
    }
    FData->Execute();
    while (!FData->Eof()) {
        FMenuItem->addAction(CreateItem(FData->GetCaption(), FData->GetTag()));
        FData->Next();
    }
    FMenuItem->menuAction()->setVisible(!FMenuItem->actions().isEmpty());
}

QAction* TPopUpMenuExtendController::CreateItem(const QString& caption, int32_t tag)
{
    if (!FMenuItem)
        throw EAssertionFailed(QStringLiteral("The drill-down item does not exist"));
    auto* action = new QAction(caption, FMenuItem);
    SetTag(action, tag);
    QObject::connect(action, &QAction::triggered, action, [this, action] {
        RunGuarded([&] { ItemClick(action); });
    });
    return action;
}

// ------------------------------------------------------------------ TPopUpExtendDrillDown

void TPopUpExtendDrillDown::ItemClick(QObject* sender)
{
    if (!sender)
        throw EAssertionFailed(QStringLiteral("A drill-down entry was chosen without sender"));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        throw EAssertionFailed(QStringLiteral("The page registry does not exist"));
    registry->ClearParams();
    registry->SetIDText(QString::number(Tag(sender)));
    registry->ShowPage(GetShowPageClass());
}

// ------------------------------------------------------------------ the two drill-downs

TPopEx_SIfromDO::TPopEx_SIfromDO(QMenu* popupMenu, TNvSQL* sql)
    : TPopUpExtendDrillDown(popupMenu, std::make_unique<TPopUpData_SIfromDO>(sql))
{
}

void TPopEx_SIfromDO::SetDO(int32_t doId, int32_t doSeq)
{
    auto* data = dynamic_cast<TPopUpData_SIfromDO*>(Data());
    if (!data)
        throw EAssertionFailed(QStringLiteral("The sales-invoice drill-down needs delivery-order line data"));
    data->SetDO(doId, doSeq);
}

QString TPopEx_SIfromDO::GetCaption() const
{
    return ProjectResourceString::SSalesInvoices;
}

QString TPopEx_SIfromDO::GetShowPageClass() const
{
    return QStringLiteral("TShowPage_SalesInvoice");
}

TPopEx_PIfromRI::TPopEx_PIfromRI(QMenu* popupMenu, TNvSQL* sql)
    : TPopUpExtendDrillDown(popupMenu, std::make_unique<TPopUpData_PIfromRI>(sql))
{
}

void TPopEx_PIfromRI::SetRI(int32_t riId, int32_t riSeq)
{
    auto* data = dynamic_cast<TPopUpData_PIfromRI*>(Data());
    if (!data)
        throw EAssertionFailed(QStringLiteral("The purchase-invoice drill-down needs received-goods line data"));
    data->SetRI(riId, riSeq);
}

QString TPopEx_PIfromRI::GetCaption() const
{
    return ProjectResourceString::SPurchaseInv;
}

QString TPopEx_PIfromRI::GetShowPageClass() const
{
    return QStringLiteral("TShowPage_PurchaseInvoice");
}

// ------------------------------------------------------------------ statement

TDrillDownStatement::TDrillDownStatement(QObject* owner, TIBDatabase* database) : FOwner(owner), FDatabase(database) {}

TNvSQL* TDrillDownStatement::SQL()
{
    if (!FSQL) {
        FConnection = new TNvDatabase(FOwner);
        FConnection->Firebird()->AdoptDatabase(FDatabase);
        FTransaction = new TNvTransaction(FOwner);
        FTransaction->SetDatabase(FConnection);
        FSQL = new TNvSQL(FOwner);
        FSQL->SetDatabase(FConnection);
        FSQL->SetTransaction(FTransaction);
    }
    return FSQL;
}

void TDrillDownStatement::Read(const std::function<void()>& refresh)
{
    SQL();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    try {
        refresh();
    } catch (...) {
        FTransaction->Rollback();
        throw;
    }
    FTransaction->Commit();
}
