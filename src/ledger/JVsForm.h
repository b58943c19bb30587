#pragma once
// The list of journal vouchers, other payments or other deposits: one row per voucher with its
// origin; New and Edit open the entry window through its page, Delete deletes the voucher with
// everything that hangs on it (after the period check and a confirmation).

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QRadioButton;
class TDateEdit;
class TdmJVs;
class TIBDatabase;

class TfrmJVs : public TfrmList {
public:
    // kind: 1 journal voucher, 2 other payment, 3 other deposit.
    TfrmJVs(QWidget* owner, int kind, int userID, TIBDatabase* database);
    ~TfrmJVs() override;

    TdmJVs* Module() const { return FModule; }

    // ---- the filter panel: the dates (this month at first; off: the kind's first to last
    // voucher), the kinds of journal voucher (journal vouchers alone at first) and, for the
    // payments, void or not
    QCheckBox* chkDate = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtFromDate = nullptr, *edtToDate = nullptr;
    QCheckBox *cbVoucher = nullptr, *cbRollOver = nullptr, *cbPeriodEnd = nullptr, *cbProductionPeriodEnd = nullptr,
              *cbDepreciation = nullptr, *cbProjectPayment = nullptr;
    QRadioButton *optVoidYes = nullptr, *optVoidNo = nullptr, *optVoidAll = nullptr;
    // Reads the list again with the filter shown, on the clerk's row.
    void ApplyFilter();
    // The printed list's filters, as ApplyFilter last built them.
    const QStringList& ReportFilters() const { return FReportFilters; }
    void FormShow(QObject* sender) override;
    // Opens a voucher's entry window: the page of the kind with the JVID (-1 new).
    std::function<void(const QString& page, int jvid)> OpenVoucher;
    // Asks before a deletion; true to go on.
    std::function<bool(const QString& text)> ConfirmDelete;

    void FormCreate(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    // Journal vouchers: the journal voucher summary from the company's start date to today (the
    // list has no date filter of its own), in the order of the list's sorted column.
    void btnPrintClick() override;
    void popRefreshClick() override;

private:
    QString EntryPage() const;
    void BuildFilterPanel();
    void chkDateClick();
    QStringList FReportFilters;
    bool FSuspended = true;

    int FKind;
    TdmJVs* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
};
