#pragma once
// "Settlement": which down payments made against an order the payment being entered settles,
// and for how much. The dialog owns no data: it edits the caller's down-payment rows in place
// (PAY "1" used or " ", FORMNO, PAYMENTDATE, RATE, OWING the open amount, SETLMENTAMOUNT) and
// toggles a row through the caller's routine. Vendor payments use it for the down payments of a
// purchase order, customer receipts for those of a sales order.

#include "ui/AnchestorForm.h"

#include <QtGui/QPixmap>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataSet;
class TDataSource;
class TNvDBGrid;

// The toggle of one down-payment row, alike on both sides: a row not in use (no amount, PAY
// not "1") is used for its whole open amount; any other is cleared.
void ToggleDownPayment(TDataSet& rows);

class TfrmAPSettlement : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmAPSettlement(QWidget* owner = nullptr);
    ~TfrmAPSettlement() override;

    QLabel* lblNumber = nullptr;
    QLineEdit* editNumber = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // What the caller hands in: the side, the order's number, the rows and its toggle routine
    // (none: ToggleDownPayment).
    void Setup(bool purchaseSide, const QString& orderNo, TDataSet* rows, std::function<void()> toggle = {});
    // The entry form's ticked-box glyph, drawn centred in the "Use" cell of a row in use.
    void SetTickGlyph(const QPixmap& glyph) { FTick = glyph; }
    bool PurchaseSide() const { return FPurchaseSide; }

    void FormClose(QObject* sender, TCloseAction& action) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UseClicked();
    void PostPending();

    std::unique_ptr<TDataSource> FSource;
    TDataSet* FRows = nullptr;
    QPixmap FTick;
    std::function<void()> FToggle;
    bool FPurchaseSide = true;
};
