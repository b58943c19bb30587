/*
 * Writes creations and deletions of records into the transaction history through a stored
 * procedure, and answers questions that rest on that history. The routines that are handed a
 * statement run on it, read what they need from the current row and leave the commit to the
 * caller; IsTransactionDeleted alone opens a transaction of its own. What they need to know of the
 * session comes from one shared services object, which sign-in has to fill before the accountant
 * rule or the deletion check can work. Two constant tables supply the page names and the template
 * types.
 */
#include "UtilityTransHistory.h"

#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <memory>

namespace TransHistoryDetail {

// Pairs a page class with the key that its deletion rows carry in Deleted_Transactions.PageName.
// Both are plain Latin-1 literals, turned into QString only at lookup.
struct PageNameEntry {
    const char* PageClass;
    const char* PageName;
};

const PageNameEntry PageNames[] = {
    {"TShowPage_Currency", "AD_CURRENCY"},
    {"TShowPage_ChartOfAccount", "AD_GL_ACCOUNT"},
    {"TShowPage_Department", "AD_DEPARTMENT"},
    {"TShowPage_JournalVoucher", "AD_JV"},
    {"TShowPage_OtherPayment", "AD_OTHPMT"},
    {"TShowPage_OtherDeposit", "AD_OTHDEP"},
    {"TShowPage_Customer", "AD_PERSONDATA_CUSTOMER"},
    {"TShowPage_Vendor", "AD_PERSONDATA_VENDOR"},
    {"TShowPage_Quotation", "AD_QUOTATION"},
    {"TShowPage_SalesOrder", "AD_SO"},
    {"TShowPage_SalesInvoice", "AD_ARINV_SI"},
    {"TShowPage_DeliveryOrder", "AD_ARINV_DO"},
    {"TShowPage_SalesReturn", "AD_ARREFUND"},
    {"TShowPage_CustReceipt", "AD_ARPMT"},
    {"TShowPage_CustomerClaim", "AD_RMA"},
    {"TShowPage_Requisition", "AD_REQUISITION"},
    {"TShowPage_PurchaseOrder", "AD_PO"},
    {"TShowPage_PurchaseInvoice", "AD_APINV_PI"},
    {"TShowPage_ReceiptItem", "AD_APINV_RI"},
    {"TShowPage_PurchaseReturn", "AD_APRETURN"},
    {"TShowPage_VendorPayment", "AD_APCHEQ"},
    {"TShowPage_Item", "AD_ITEM"},
    {"TShowPage_JobCosting", "AD_MFSHT"},
    {"TShowPage_TransactionSerialNumber", "AD_SERIALNUMBERENTRY"},
    {"TShowPage_Warehouse", "AD_WAREHS"},
    {"TShowPage_StockTransfer", "AD_WTRAN"},
    {"TShowPage_InventoryAdjustment", "AD_ITEMADJ"},
    {"TShowPage_ItemCategory", "AD_ITEMCATEGORY"},
    {"TShowPage_MaterialStdCost", "AD_ITEMPRICEADJ"},
    {"TShowPage_FiscalFixedAssetType", "AD_FAFISCAL"},
    {"TShowPage_FixedAssetType", "AD_FASETTYP"},
    {"TShowPage_FixedAsset", "AD_FIXASSET"},
    {"TShowPage_Recurring", "AD_RECURRING"},
    {"TShowPage_Memorize", "AD_MEMORIZEDETAIL"},
    {"TShowPage_Tax", "AD_TAX"},
    {"TShowPage_Term", "AD_TERM"},
    {"TShowPage_Shipment", "AD_SHIPMENT"},
    {"TShowPage_CustomerType", "AD_CUSTTYPE"},
    {"TShowPage_ComissionRange", "AD_COMISSIONRANGE"},
    {"TShowPage_Salesman", "AD_SALESMAN"},
};

// The index is the type code, so a new caption belongs at the end: inserting one earlier would
// shift the code of those behind it. "Inventory Adjustment" stands at 13 and again at 22, so a
// search by caption finds only the first of the two.
const char* const TransactionTypes[] = {
    "Sales Invoice", "Sales Order", "Delivery Order", "Sales Return", "Purchase Invoice", "Receive Item",
    "Purchase Order", "Purchase Return", "Item Transfer", "VAT Local", "Vendor Payment", "Customer Receipt",
    "Job Costing", "Inventory Adjustment", "Journal Voucher", "Other Payment", "Other Deposit", "VAT Foreign",
    "BOM", "Work Order", "WO Formula", "Material Release", "Inventory Adjustment", "Product Result",
    "WO Execution", "Cancel Execution", "Nota Retur", "Sales Quotation", "Purchase Requisition", "RMA",
    "Serial Number Entry", "PPH23", "Material Slip", "RMA Action",
};

} // namespace TransHistoryDetail

// One object for the whole process, built at the first call and handed out by reference, so that
// what sign-in assigns is seen by later callers.
TTransHistoryServices& TransHistoryServices()
{
    static TTransHistoryServices services;
    return services;
}

int AddTransactionHistory(TIBSQL& q, int kindCode, int branchCodeID, int userID)
{
    // The procedure returns its one row and ends there: read in one call.
    ReadOneRow(q, QStringLiteral("select TransactionID from ADDTRANSACTIONSHITORY(?, ?, '', 1, Null, ?)"),
               {kindCode, branchCodeID, userID});
    return q.FieldByName(QStringLiteral("TransactionID")).AsInteger();
}

void AddDeleteHistory(TIBSQL& q, int kindCode, int branchCodeID, const QString& documentNo, int userID, int transactionID)
{
    // Same procedure as for a new record, but with 2 instead of 1 as the fourth argument, and with
    // the document number and the old transaction ID filled in. The returned ID is not needed, so
    // the statement is closed at once.
    ReadOneRow(q, QStringLiteral("select TransactionID from ADDTRANSACTIONSHITORY(?, ?, ?, 2, ?, ?)"),
               {kindCode, branchCodeID, documentNo, transactionID, userID});
    q.Close();
}

bool IsAccountantUser(TIBSQL& q, int userID)
{
    ExecSQLText(q, QStringLiteral("select UserName from USERS where UserID = %1").arg(userID));
    // An unknown user ID gives no row and so false. The comparison is exact: "akuntan" does not
    // match. The name is read before Close, while the row is still there.
    const bool result = !q.Eof() && q.FieldByName(QStringLiteral("UserName")).AsString() == QLatin1String(AccountantUserName);
    q.Close();
    return result;
}

void CheckOwnTransaction(TIBSQL& q, int transactionID)
{
    const TTransHistoryServices& services = TransHistoryServices();
    // The rule binds the accountant user alone; for others, or before sign-in has filled the
    // services, the check passes without reading anything.
    if (!services.SignedInAsAccountant || !services.SignedInAsAccountant())
        return;
    ExecSQLText(q, QStringLiteral("Select UserID from TransHistory where TransactionID=%1").arg(transactionID));
    const bool found = !q.Eof();
    const int creator = found ? q.FieldByName(QStringLiteral("UserID")).AsInteger() : 0;
    q.Close();
    const int current = services.CurrentUserID ? services.CurrentUserID() : 0;
    // A missing history row is kept apart from creator 0 and refuses the deletion, as does an
    // unknown current user. Creator 7 with current user 7 passes; creator 7 with current user 3
    // raises.
    if (!found || !services.CurrentUserID || creator != current)
        throw Exception(ProjectResourceString::MSG_ACCOUNTANTCANNOTDELUSERTRANSACT.Text());
}

QString DeletedTransactionPageName(const QString& pageClassName)
{
    // Compares without regard to case, so "tshowpage_tax" also gives "AD_TAX".
    for (const auto& entry : TransHistoryDetail::PageNames)
        if (pageClassName.compare(QLatin1String(entry.PageClass), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.PageName);
    return {};
}

// Mind the direction of the result: true means that no deletion row was found, false that the
// record is gone.
bool IsTransactionDeleted(const QString& pageClassName, const QString& relationID)
{
    const QString pageName = DeletedTransactionPageName(pageClassName);
    if (pageName.isEmpty())
        return true;
    const TTransHistoryServices& services = TransHistoryServices();
    TIBDatabase* db = services.CompanyDatabase ? services.CompanyDatabase() : nullptr;
    if (!db)
        throw Exception(QStringLiteral("No company database is open"));

    // The transaction is declared before the statement, so the statement is destroyed first and
    // never outlives the transaction it runs in. Read committed lets it see deletions that others
    // have already committed.
    auto tr = std::make_unique<TIBTransaction>();
    tr->SetDefaultDatabase(db);
    tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto q = std::make_unique<TIBSQL>();
    q->SetDatabase(db);
    q->SetTransaction(tr.get());
    tr->StartTransaction();
    q->SetSQLText(QStringLiteral("select RelationID from Deleted_Transactions where PageName = :PAGENAME and RelationID = :RELATIONID"));
    q->ParamByName(QStringLiteral("PAGENAME")).SetAsString(pageName);
    q->ParamByName(QStringLiteral("RELATIONID")).SetAsString(relationID);
    q->ExecQuery();
    const bool alive = q->Eof();
    q->Close();
    // Freeing the transaction ends it without writing, also when an error passes above.
    return alive;
}

void AddUserMemorizedTrans(TIBSQL& q, int memorizeID, int userID)
{
    // The columns are in the opposite order to the parameters: %1 takes the user, %2 the memorized
    // transaction.
    ExecSQLText(q, QStringLiteral("insert into Users_MemTrans(UserID, MemorizeID)\rvalues(%1, %2)").arg(userID).arg(memorizeID));
}

void FillTransactionTypeList(QStringList& list)
{
    list.clear();
    for (const char* caption : TransHistoryDetail::TransactionTypes)
        list.append(QString::fromLatin1(caption));
}

QString GetActionActivityNo(TIBSQL& q, int stockMovementID)
{
    // A single arg call fills both %1 places, so one ID is looked for in both columns.
    ExecSQLText(q, QStringLiteral("select ActivityNo from ActionActivity where ReduceStockID = %1 or AddScrapID = %1").arg(stockMovementID));
    const QString result = q.Eof() ? QString() : q.FieldByName(QStringLiteral("ActivityNo")).AsString();
    q.Close();
    return result;
}

bool SalesInvoiceNoExists(TIBSQL& q, const QString& invoiceNo)
{
    // The number goes into the statement as text, so quotes in it are escaped first; an unescaped
    // one would end the literal early.
    ExecSQLText(q, QStringLiteral("select ARInvoiceID from ARINV where DeliveryOrder=0 and InvoiceNo = '%1'").arg(SQLQuoteEscape(invoiceNo)));
    const bool result = !q.Eof();
    q.Close();
    return result;
}
