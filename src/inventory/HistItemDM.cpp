#include "inventory/HistItemDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

TDMHistItem::TDMHistItem(QObject* owner, const QString& itemNo, int userID, TIBTransaction* transaction,
                         TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FSQL(std::make_unique<TIBSQL>()),
      FItemNo(itemNo)
{
    (void)userID;
    qryItemHist.SQL() = {
        QStringLiteral("select h.ItemHistID, h.InvoiceID, h.TxType, h.TxDate, s.DescHist, h.Quantity, s.SourceNo, p.PricePrime, "
                       "p.PriceBase, h.QtyControl"),
        QStringLiteral("from ItemHist h"),
        QStringLiteral("Left outer join GET_ITEMSRCNO(h.ItemHistID,0) s on h.ItemHistID = s.ItemHistID"),
        QStringLiteral("Left outer join GetItemPricePrime(h.ItemHistId) p on h.ItemHistId = p.ItemHistId"),
        QStringLiteral("where (h.ItemNo = :ItemNo) and (h.TxDate between :FromDate and :ToDate)"),
        QStringLiteral("order by h.TxDate, h.ItemHistID")};
}

TDMHistItem::~TDMHistItem()
{
    try {
        qryItemHist.Close();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

void TDMHistItem::ConnectDatabase()
{
    TIBTransaction* tr = FTransaction;
    if (!tr) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr = FOwnTransaction.get();
    }
    qryItemHist.SetDatabase(FDatabase);
    qryItemHist.SetTransaction(tr);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(tr);
    if (!tr->InTransaction())
        tr->StartTransaction();
    const QDate today = QDate::currentDate();
    FEndDate = TDateTime::FromQDate(today);
    FStartDate = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    if (OnSetStartDate)
        OnSetStartDate(FStartDate);
    if (OnSetEndDate)
        OnSetEndDate(FEndDate);
    OpenHistory();
}

void TDMHistItem::OpenHistory()
{
    qryItemHist.Close();
    qryItemHist.ParamByName(QStringLiteral("ItemNo")).SetAsString(FItemNo);
    qryItemHist.ParamByName(QStringLiteral("FromDate")).SetAsDate(FStartDate);
    qryItemHist.ParamByName(QStringLiteral("ToDate")).SetAsDate(FEndDate);
    TIBTransaction* tr = qryItemHist.Transaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    qryItemHist.Open();
    if (OnAfterOpenData)
        OnAfterOpenData();
}

Currency TDMHistItem::GetOpeningQty(int kind)
{
    TIBTransaction* tr = FSQL->Transaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    // Everything up to the end of the day before the start date, in every warehouse.
    ExecSQLValues(*FSQL, QStringLiteral("select Quantity, ControlQty from GetItemQuantity(?, ?, -1)"),
                  {FItemNo, QVariant::fromValue(FStartDate.ToQDate().addDays(-1))});
    const Currency value = FSQL->Eof() ? Currency() : FSQL->Fields(kind == 1 ? 1 : 0).AsCurrency();
    FSQL->Close();
    return value;
}
