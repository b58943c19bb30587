#pragma once
// The select of what a receipt's invoice grid shows of a customer's open invoices (the
// customer bound as its one parameter), for the benches' raw sides: the key, number, date,
// amount, owing, owing in the tax's currency, the last day of the early-payment discount, the
// due date and the description, in the grid's order.
inline constexpr const char* RawReceiptOpenInvoicesSql =
    "select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, a.OWINGDC, "
    "iif(coalesce(t.DISCPC, '') not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to a.INVOICEDATE), null), "
    "dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), a.DESCRIPTION from ARINV a left join TERMOPMT t on "
    "t.TERMID = a.TERMSID where a.CUSTOMERID = ? and coalesce(a.DELIVERYORDER, 0) = 0 and (a.OWING <> 0 or "
    "a.OWINGDC <> 0) order by a.INVOICENO";
