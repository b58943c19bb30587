/*
 * Lets a clerk tick down-payment rows and type settlement amounts straight into a dataset that the
 * caller owns. Setup must run before the dialog is of use: it binds the rows to the grid, makes
 * the columns and hooks the drawing, click and key events. Ticking goes through FToggle, while a
 * typed amount waits in the grid's editor until PostPending moves it into the row and posts it.
 * OK, closing the window and leaving the grid all call PostPending inside RunGuarded.
 */
#include "ledger/APSettlementForm.h"

#include "data/DataSource.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Currency.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Both states count, since either leaves values in the row buffer that still wait for Post or
// Cancel.
bool Editing(const TDataSet& rows)
{
    return rows.State() == TDataSetState::dsEdit || rows.State() == TDataSetState::dsInsert;
}

// Either sign is enough: an amount typed by hand counts while PAY is still blank, and PAY "1"
// counts with a zero amount. The cell's text and its drawing both ask here, so they agree.
bool RowInUse(const TDataSet& rows)
{
    return rows.FieldByName(QStringLiteral("SETLMENTAMOUNT"))->AsCurrency() != Currency() ||
           rows.FieldByName(QStringLiteral("PAY"))->AsString() == QLatin1String("1");
}

} // namespace

// Leaves the row in edit state and posts nothing. With OWING 250.00, PAY blank and no amount, the
// first call gives PAY "1" and 250.00, the next PAY " " and zero. A row with 40.00 typed by hand
// is cleared by the first call, not raised to 250.00.
void ToggleDownPayment(TDataSet& rows)
{
    if (!Editing(rows))
        rows.Edit();
    TField* pay = rows.FieldByName(QStringLiteral("PAY"));
    TField* amount = rows.FieldByName(QStringLiteral("SETLMENTAMOUNT"));
    // This is the exact opposite of RowInUse; change the two together, or the tick and the toggle
    // disagree.
    if (amount->AsCurrency() == Currency() && pay->AsString() != QLatin1String("1")) {
        pay->SetAsString(QStringLiteral("1"));
        amount->SetAsCurrency(rows.FieldByName(QStringLiteral("OWING"))->AsCurrency());
    } else {
        amount->SetAsCurrency(Currency());
        pay->SetAsString(QStringLiteral(" "));
    }
}

TfrmAPSettlement::TfrmAPSettlement(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmAPSettlement"));
    SetCaption(QStringLiteral("Settlement"));
    setFixedSize(560, 330);
    lblNumber = new QLabel(this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    lblNumber->setGeometry(12, 12, 110, 20);
    editNumber = new QLineEdit(this);
    editNumber->setObjectName(QStringLiteral("editNumber"));
    editNumber->setReadOnly(true);
    editNumber->setFocusPolicy(Qt::NoFocus);
    editNumber->setGeometry(126, 10, 160, 23);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 42, 560, 240);
    Label1 = new QLabel(QStringLiteral("Select which DP you want to use to make settlement...."), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 4, 536, 20);
    DBGrid1 = new TNvDBGrid;
    DBGrid1->setParent(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(12, 28, 536, 206);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(468, 292, 80, 26);
    btnOK->setAutoDefault(false);
    // A click on OK leaves the focus in the amount being typed: OK takes it, or tells once why not.
    btnOK->setFocusPolicy(Qt::TabFocus);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    btnCancel->hide();
    // mrOk is set only after the pending amount has been posted, so this handler does not report
    // success for a refused one.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // An amount that cannot be taken keeps the dialog open for the clerk to mend.
        if (!RunGuarded([this] { PostPending(); }))
            return;
        SetModalResult(mrOk);
        Close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Only a pending edit of the current row is taken back.
        RunGuarded([this] {
            if (FRows && Editing(*FRows))
                FRows->Cancel();
        });
    });
    DBGrid1->installEventFilter(this);
}

TfrmAPSettlement::~TfrmAPSettlement()
{
    // FSource is a member and is destroyed before the child widgets are, so the grid is detached
    // first and does not keep a pointer to a freed source.
    if (DBGrid1)
        DBGrid1->SetDataSource(nullptr);
}

// The rows must not be null, as they are used here at once, and they must outlive the dialog's use
// of them, since only a plain pointer is kept.
void TfrmAPSettlement::Setup(bool purchaseSide, const QString& orderNo, TDataSet* rows, std::function<void()> toggle)
{
    FPurchaseSide = purchaseSide;
    FRows = rows;
    FToggle = toggle ? std::move(toggle) : std::function<void()>([this] { ToggleDownPayment(*FRows); });
    lblNumber->setText(purchaseSide ? PeriodEndText::FROM_PO_NO.Text() : PeriodEndText::FROM_SO_NO.Text());
    editNumber->setText(orderNo);
    FSource = std::make_unique<TDataSource>(rows);
    DBGrid1->SetDataSource(FSource.get());
    DBGrid1->Columns().Clear();
    struct TCol {
        const char* Field;
        const char* Title;
        int Width;
        bool Editable;
    };
    // "Use" keeps the grid's default width.
    const TCol cols[] = {{"PAY", "Use", 0, false},           {"FORMNO", "Form No", 70, false},
                         {"PAYMENTDATE", "Payment Date", 89, false}, {"RATE", "Rate", 70, false},
                         {"OWING", "DP Amount", 92, false},   {"SETLMENTAMOUNT", "Settlement Amount", 119, true}};
    for (const TCol& c : cols) {
        TColumn* column = DBGrid1->Columns().Add();
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        if (c.Width > 0)
            column->SetWidth(c.Width);
        // SETLMENTAMOUNT is the one column open to typing; in this dialog PAY changes through the
        // toggle.
        column->SetReadOnly(!c.Editable);
    }
    // The "Use" cell shows a tick for a row in use: marked, or with an amount typed by hand.
    rows->FieldByName(QStringLiteral("PAY"))->OnGetText = [](TField* sender, QString& text, bool) {
        // The handler sits on the caller's field and this class does not take it off, so it finds
        // the dataset through the sender and captures nothing of the dialog.
        text = RowInUse(*sender->DataSet()) ? QStringLiteral("\u2714") : QString();
    };
    // Drawn: a white cell with the tick centred for a row in use, blank otherwise.
    DBGrid1->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (!column || column->FieldName().compare(QStringLiteral("PAY"), Qt::CaseInsensitive) != 0 || !FRows)
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Pen.Color = 0x00FFFFFF;
        canvas.Brush.Color = 0x00FFFFFF;
        canvas.Brush.Clear = false;
        canvas.FillRect(rect);
        // The glyph's corner lies 4 pixels before the cell's middle, which centres a glyph of 8 by
        // 8: in a cell starting at 12 and 40 wide, x is 12 + 20 - 4 = 28. Without a glyph the cell
        // stays blank.
        if (RowInUse(*FRows) && !FTick.isNull())
            canvas.Draw(rect.left() + rect.width() / 2 - 4, rect.top() + rect.height() / 2 - 4, FTick);
    };
    DBGrid1->OnCellClick = [this](TColumn* column) {
        if (column && column->FieldName().compare(QStringLiteral("PAY"), Qt::CaseInsensitive) == 0)
            RunGuarded([this] { UseClicked(); });
    };
    // Setting the key to a null character swallows it: the space that toggles a row is not typed
    // as well, and a minus sign does not get into the amount.
    DBGrid1->OnKeyPress = [this](TDBGrid*, QChar& key) {
        TColumn* column = DBGrid1->SelectedColumn();
        const QString field = column ? column->FieldName().toUpper() : QString();
        if (key == QLatin1Char(' ') && field == QLatin1String("PAY")) {
            key = QChar();
            UseClicked();
        } else if (key == QLatin1Char('-') && field == QLatin1String("SETLMENTAMOUNT")) {
            key = QChar();
        }
    };
    // The columns are made here, after the window was translated: their titles are translated now.
    if (auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
        language->TranslateComponent(DBGrid1);
    else
        LoadOwnLanguage();
}

void TfrmAPSettlement::UseClicked()
{
    if (!FRows || FRows->IsEmpty())
        return;
    // The routine is given no row and works on the current one, which is why an empty dataset is
    // turned away first. The selection then moves to the amount, ready to be corrected.
    FToggle();
    DBGrid1->SetSelectedField(FRows->FieldByName(QStringLiteral("SETLMENTAMOUNT")));
}

// The order matters: the editor's text goes into the field first, then the editor is hidden, then
// the row is posted. Posting first would leave out what was just typed. Errors are not caught here
// but reach the caller's RunGuarded.
void TfrmAPSettlement::PostPending()
{
    if (!FRows)
        return;
    if (DBGrid1->EditorMode()) {
        DBGrid1->UpdateData();
        DBGrid1->HideEditor();
    }
    if (Editing(*FRows))
        FRows->Post();
}

void TfrmAPSettlement::FormClose(QObject* sender, TCloseAction& action)
{
    if (!RunGuarded([this] { PostPending(); })) {
        // caNone keeps the window open, and the inherited close handling is not reached.
        action = caNone;
        return;
    }
    TAnchestorForm::FormClose(sender, action);
}

// Only watches and does not consume the event, so the grid still handles its own focus changes.
bool TfrmAPSettlement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && FRows) {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming in from within the dialog starts at FORMNO; coming back from another window
            // or a popup leaves the selected cell as it was.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                DBGrid1->SetSelectedField(FRows->FieldByName(QStringLiteral("FORMNO")));
        } else if (event->type() == QEvent::FocusOut) {
            const QWidget* now = QApplication::focusWidget();
            // Focus that goes to nothing, to another window or to a child of the grid, such as a
            // cell editor, does not count as leaving. Only a move to another widget of this dialog
            // posts the row.
            if (now && now != DBGrid1 && !DBGrid1->isAncestorOf(now) && now->window() == window())
                RunGuarded([this] {
                    // Posting comes before First: if the amount is refused, the exception skips
                    // the rest and the cursor stays on the row to be mended.
                    PostPending();
                    if (FRows->Active())
                        FRows->First();
                    DBGrid1->SetSelectedIndex(0);
                });
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
