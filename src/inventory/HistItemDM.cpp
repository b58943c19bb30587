/*
 * Reads one item's movements for an inclusive date range and passes them to a window through
 * callbacks. ConnectDatabase has to come first: it binds the query, starts listening for the
 * history event, sets the default dates and opens. Every opening shows its rows through
 * OnAfterOpenData, where the window walks the query and asks for the opening balance; an alert
 * that arrives during that walk is put off until it ends.
 */
#include "inventory/HistItemDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QScopedValueRollback>

TDMHistItem::TDMHistItem(QObject* owner, const QString& itemNo, int userID, TIBTransaction* transaction,
                         TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FItemNo(itemNo)
{
    // The outer joins keep a movement for which a procedure returns no row. The order by date,
    // then ID, is the one a running balance is added up in.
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
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    try {
        qryItemHist.Close();
    } catch (...) {
    }
}

void TDMHistItem::ConnectDatabase()
{
    ConnectSession();
    qryItemHist.SetDatabase(FDatabase);
    qryItemHist.SetTransaction(FTransaction);
    if (!IBEvents1) {
        IBEvents1 = new TIBEvents(this);
        IBEvents1->setObjectName(QStringLiteral("IBEvents1"));
        IBEvents1->SetDatabase(FDatabase);
        IBEvents1->SetEvents({QStringLiteral("ITEM_HISTORY")});
        IBEvents1->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { HistoryAlert(); }); };
        try {
            IBEvents1->RegisterEvents();
        } catch (...) {
            // Without the notices the history still shows and refreshes on request.
            delete IBEvents1;
            IBEvents1 = nullptr;
        }
    }
    const QDate today = QDate::currentDate();
    // Both dates are stored before either is reported, so a callback sees the whole new period.
    // Opened on 17 March, it runs from 1 to 17 March.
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
    // The window's recent-forms entry names the item.
    SetRelationID(FItemNo);
    {
        const QScopedValueRollback<bool> showing(FShowing, true);
        if (OnAfterOpenData)
            OnAfterOpenData();
    }
    // An alert that came while the rows were being shown reopens once they are.
    if (FReopenPending) {
        FReopenPending = false;
        // Queued, so that this opening returns to its caller before the next one starts.
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { HistoryAlert(); }); }, Qt::QueuedConnection);
    }
}

// Another user committed a change of the item history: the history is read again with the
// period it was last opened with.
void TDMHistItem::HistoryAlert()
{
    // The window lets events through between rows; reopening here would close the query it is
    // reading.
    if (FShowing) {
        FReopenPending = true;
        return;
    }
    if (!qryItemHist.Active())
        return;
    OpenHistory();
    if (OnHistoryChanged)
        OnHistoryChanged();
}

Currency TDMHistItem::GetOpeningQty(int kind)
{
    StartTransaction();
    // Everything up to the end of the day before the start date, in every warehouse.
    ExecSQLValues(*FSQL, QStringLiteral("select Quantity, ControlQty from GetItemQuantity(?, ?, -1)"),
                  {FItemNo, QVariant::fromValue(FStartDate.ToQDate().addDays(-1))});
    // No row counts as zero, and a kind other than 1 gives the quantity. With a start date of 1
    // March the balance is that of the last day of February.
    const Currency value = FSQL->Eof() ? Currency() : FSQL->Fields(kind == 1 ? 1 : 0).AsCurrency();
    FSQL->Close();
    return value;
}
