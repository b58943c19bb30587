#pragma once
// The reports of the reminder window: one per reminder kind, each repeating the kind's
// reminder condition against the report date PARAMDATE1 with the look-ahead days the user's
// reminder preferences give (read when the definition is built). Only the item-reorder report
// is listed in the report index; the window's Print button opens the others by class name.
// The query objects describe the two reminder procedures for the report generator.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// REMINDER(kind, date, person, currency, days).
class TCObjGeneralReminder : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TCObjGeneralReminder)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty InvID{this, "InvID"};
    TNvIntegerProperty CustID{this, "CustID"};
    TNvIntegerProperty CurID{this, "CurID"};
    TNvDateProperty InvDate{this, "InvDate"};
    TNvIntegerProperty NDays{this, "NDays"};
    TNvCurrencyProperty OWE{this, "OWE"};
    TNvVarchar2000Property Descr{this, "Descr"};
    TNvVarchar20Property CurName{this, "CurName"};
    TNvVarchar2000Property VName{this, "VName"};
    TNvCurrencyProperty QtyItem{this, "QtyItem"};
    void DefineFields() override;
};

class TNvObjReminder : public TCObjGeneralReminder {
    NV_OBJECT_CLASS(TNvObjReminder)
public:
    using TCObjGeneralReminder::TCObjGeneralReminder;
    TNvVarchar30Property InvNo{this, "InvNo"};
    void DefineFields() override;
};

// The procedure as the item-reorder report joins it (REMINDERITEMREORDER), its item a lookup.
class TNvObjReminderItemReorder : public TCObjGeneralReminder {
    NV_OBJECT_CLASS(TNvObjReminderItemReorder)
public:
    using TCObjGeneralReminder::TCObjGeneralReminder;
    TNvLUReorderItemProperty InvNo{this, "InvNo"};
    void DefineFields() override;
};

// GET_EXPIREDITEM_REMINDER(first expiry date, last expiry date).
class TNvObjGet_ExpiredItem_Reminder : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ExpiredItem_Reminder)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvLUSerialNumberProperty SNID{this, "SNID"};
    TNvCurrencyProperty AvailableQty{this, "AvailableQty"};
    void DefineFields() override;
};

class TNvxReportReminder : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportReminder)
public:
    // A look-ahead day count of the user's reminder preferences, 0 when none is stored.
    static int ReadReminderDays(const QString& valueName);
};

class TNvxReportReminderARDue : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderARDue)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderARDiscountDue : public TNvxReportReminderARDue {
    NVX_REPORT_CLASS(TNvxReportReminderARDiscountDue)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderAPDue : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderAPDue)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderAPDiscountDue : public TNvxReportReminderAPDue {
    NVX_REPORT_CLASS(TNvxReportReminderAPDiscountDue)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderUnreconciledARPayment : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderUnreconciledARPayment)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderUnreconciledAPPayment : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderUnreconciledAPPayment)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderRecurring : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderRecurring)
public:
    void DefineReport() override;
    virtual int GetTransType() const { return 0; }
    virtual int GetDaysAhead() const { return 0; }
};

class TNvxReportReminderRecurringSalesInvoice : public TNvxReportReminderRecurring {
    NVX_REPORT_CLASS(TNvxReportReminderRecurringSalesInvoice)
public:
    static QString GetReportTitle();
    void DefineReport() override;
    int GetTransType() const override { return 65; }
    int GetDaysAhead() const override;
};

class TNvxReportReminderRecurringPurchaseInvoice : public TNvxReportReminderRecurring {
    NVX_REPORT_CLASS(TNvxReportReminderRecurringPurchaseInvoice)
public:
    static QString GetReportTitle();
    void DefineReport() override;
    int GetTransType() const override { return 80; }
    int GetDaysAhead() const override;
};

class TNvxReportReminderRecurringOtherPayment : public TNvxReportReminderRecurring {
    NVX_REPORT_CLASS(TNvxReportReminderRecurringOtherPayment)
public:
    static QString GetReportTitle();
    void DefineReport() override;
    int GetTransType() const override { return 100; }
    int GetDaysAhead() const override;
};

class TNvxReportReminderRecurringOtherDeposit : public TNvxReportReminderRecurring {
    NVX_REPORT_CLASS(TNvxReportReminderRecurringOtherDeposit)
public:
    static QString GetReportTitle();
    void DefineReport() override;
    int GetTransType() const override { return 105; }
    int GetDaysAhead() const override;
};

class TNvxReportReminderRecurringJournalVoucher : public TNvxReportReminderRecurring {
    NVX_REPORT_CLASS(TNvxReportReminderRecurringJournalVoucher)
public:
    static QString GetReportTitle();
    int GetTransType() const override { return 95; }
    int GetDaysAhead() const override;
};

class TNvxReportReminderExpiredSN : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderExpiredSN)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

class TNvxReportReminderItemReorder : public TNvxReportReminder {
    NVX_REPORT_CLASS(TNvxReportReminderItemReorder)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// Registers the query objects and the thirteen report classes.
void RegisterReminderReports();
