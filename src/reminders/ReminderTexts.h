#pragma once
// The texts the reminder tree and the reminder reports share (captions and titles).

#include "rtl/ResString.h"

namespace ReminderTreeText {
extern TResString RT_ITEM_REORDER;
extern TResString RT_EXPIRED_SN;
extern TResString RT_RECEIVABLE_DUE;
extern TResString RT_RECEIVABLE_DISC_DUE;
extern TResString RT_PAYABLE_DUE;
extern TResString RT_PAYABLE_DISC_DUE;
extern TResString RT_UNRECONCILED;
extern TResString RT_SALES_RECEIPT;
extern TResString RT_PURCHASE_PAYMENT;
extern TResString RT_JOURNAL_VOUCHER;
extern TResString RT_PAYMENT;
extern TResString RT_DEPOSIT;
extern TResString RT_SALES_INVOICE;
extern TResString RT_PURCHASE_INVOICE;
extern TResString RT_RECURRING;
extern TResString RT_TRANSACTION;
extern TResString RT_CALCULATING;
} // namespace ReminderTreeText
