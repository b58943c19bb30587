/*
 * Shows past sales prices of an item for a person and lets the user pick one of them. Open reads
 * the records from a named database procedure into FRows and copies them to the grid row by row.
 * The buttons, a double click or the keyboard end the dialog with a modal result. The caller then
 * asks Chosen for the record behind the current grid row, so Open has to run first.
 */
#include "ui/SalesHistoryForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Dialogs.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

TfrmSalesHistory::TfrmSalesHistory(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmSalesHistory"));
    setWindowTitle(QStringLiteral("Item Sales Price History"));
    resize(560, 260);
    lblItem = new QLabel(this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    grdPrice = new QTableWidget(0, 5, this);
    grdPrice->setObjectName(QStringLiteral("grdPrice"));
    grdPrice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrice->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrice->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPrice->horizontalHeader()->setStretchLastSection(true);
    grdPrice->verticalHeader()->hide();
    grdPrice->setColumnWidth(0, 110);
    grdPrice->setColumnWidth(2, 130);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblItem);
    main->addWidget(grdPrice, 1);
    main->addLayout(buttons);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // Each pair holds a column name, used in the language key such as grdPrice.TXDATE, and the
    // English title used as its default. The order must match the select list and the texts array
    // in Open.
    const char* const titles[5][2] = {{"TXDATE", "Date"}, {"QTY", "Qty"}, {"UNITPRICE", "Unit Price"},
                                      {"ITEMDISCPC", "Disc %"}, {"ITEMUNIT", "Unit"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("grdPrice.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    // This creates the header items; SetPriceCaption changes the one at index 2 and does nothing
    // when it is absent.
    grdPrice->setHorizontalHeaderLabels(headers);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // A double click accepts the row it lands on, because that click has already made the row
    // current.
    connect(grdPrice, &QTableWidget::cellDoubleClicked, this, [this](int, int) { SetModalResult(mrOk); });
}

TfrmSalesHistory::~TfrmSalesHistory()
{
    LanguageForm1->ReleaseLanguage();
}

void TfrmSalesHistory::SetPriceCaption(const QString& caption)
{
    if (auto* item = grdPrice->horizontalHeaderItem(2))
        item->setText(caption);
}

void TfrmSalesHistory::Open(TIBDatabase* database, TIBTransaction* transaction, const QString& sourceName,
                            const QString& itemNo, int personID)
{
    // The source is a name of the program's own, never typed: only letters, digits and "_".
    for (const QChar c : sourceName)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            throw Exception(QStringLiteral("Invalid price source"));
    // The transaction is declared before the query, so the query is destroyed first and never
    // outlives the transaction it points to.
    TIBTransaction own;
    TIBTransaction* tr = transaction;
    // The caller's transaction is used only while it is active, so the list can include its
    // uncommitted changes. Otherwise a private one is started, and the caller's is left untouched.
    if (!tr || !tr->InTransaction()) {
        own.SetDefaultDatabase(database);
        own.StartTransaction();
        tr = &own;
    }
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(tr);
    // A procedure name cannot be bound as a parameter, so it is inserted as text after the
    // character check above. The item and the person are bound as values.
    ExecSQLValues(q, QStringLiteral("select TXDATE, QTY, UNITPRICE, ITEMDISCPC, ITEMUNIT from %1(?, ?, 5)").arg(sourceName),
                  {itemNo, personID});
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.TxDate = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
        r.Qty = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        r.UnitPrice = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
        // The discount is kept and shown as text, without being converted to a number.
        r.ItemDiscPC = q.Fields(3).AsString();
        r.ItemUnit = q.Fields(4).AsString();
        FRows.push_back(r);
    }
    q.Close();
    // Only the private transaction is committed here; ending the caller's would also end work that
    // belongs to the caller.
    if (tr == &own)
        own.Commit();
    // Grid row i shows FRows[i], and Chosen relies on that. Sorting the grid by itself would make
    // it return the wrong record.
    grdPrice->setRowCount(int(FRows.size()));
    for (int i = 0; i < int(FRows.size()); ++i) {
        const Row& r = FRows[size_t(i)];
        // A null quantity or price was read as zero, so it shows as 0. The pattern groups
        // thousands and drops trailing zeros: 1234.5 appears as 1,234.5 with English separators.
        const QString texts[5] = {FormatDateTime(FormatSettings().ShortDateFormat, r.TxDate),
                                  FormatFloat(QStringLiteral("#,##0.####"), r.Qty.ToDouble()),
                                  FormatFloat(QStringLiteral("#,##0.####"), r.UnitPrice.ToDouble()), r.ItemDiscPC,
                                  r.ItemUnit};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Quantity and unit price are right-aligned so that their digits line up; the discount
            // is text and keeps the default alignment.
            if (c == 1 || c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdPrice->setItem(i, c, item);
        }
    }
    // Making the first row current lets the user accept it at once with Enter.
    if (!FRows.empty())
        grdPrice->setCurrentCell(0, 0);
}

const TfrmSalesHistory::Row* TfrmSalesHistory::Chosen() const
{
    // Qt gives -1 when no cell is current, as with an empty list, and the result is then null.
    const int row = grdPrice->currentRow();
    if (row < 0 || row >= int(FRows.size()))
        return nullptr;
    // The pointer refers into FRows, so it is valid until the next Open or the end of the form; a
    // caller that needs the values longer must copy them.
    return &FRows[size_t(row)];
}

void TfrmSalesHistory::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter are separate keys in Qt. Both accept even when the list is
    // empty, so mrOk does not promise a record and the caller has to test Chosen for null.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SetModalResult(mrOk);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}
