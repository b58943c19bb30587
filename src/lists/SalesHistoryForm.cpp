/*
 * Builds a dialog of past sales prices in code, fills it from a database view and hands the picked
 * line back. Open checks the view name, reads the result into FRows and then writes the table from
 * FRows in the same order, so table row i and FRows[i] are the same sale. Chosen depends on that
 * match to turn the current table row back into data. OK and a double click both end in TryOK,
 * which closes the dialog with mrOk when a row is current; Cancel closes it with mrCancel.
 */
#include "lists/SalesHistoryForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {
// The views a window may name: only names the program knows go into the statement.
bool KnownSource(const QString& source)
{
    // A view name cannot be bound as a statement parameter, so it has to match here before Open
    // puts it into the SQL text. Case is ignored, as the database ignores it for unquoted names.
    return source.compare(QLatin1String("View_Last_Item_SalesPrice"), Qt::CaseInsensitive) == 0;
}
} // namespace

TfrmSalesHistory::TfrmSalesHistory(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmSalesHistory"));
    setWindowTitle(QStringLiteral("Item Sales Price History"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tblPrice = new QTableWidget(0, ColCount, this);
    tblPrice->setObjectName(QStringLiteral("tblPrice"));
    tblPrice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPrice->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPrice->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPrice->horizontalHeader()->setSectionResizeMode(ColInvoiceNo, QHeaderView::Stretch);
    // The table's events reach this form's eventFilter before the table handles them.
    tblPrice->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(tblPrice, 1);
    main->addLayout(buttons);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The order must follow the Column enum, because the labels are set by position. The first
    // text completes the lookup key, such as "tblPrice.UNITPRICE"; the second is the English text
    // handed along with it.
    const char* const titles[ColCount][2] = {{"INVOICEDATE", "Date"},     {"INVOICENO", "Invoice No."},
                                             {"QUANTITY", "Qty"},         {"ITEMUNIT", "Unit"},
                                             {"UNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc%"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("tblPrice.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    // This creates the header items. SetPriceCaption looks one of them up and does nothing when it
    // is missing.
    tblPrice->setHorizontalHeaderLabels(headers);
    resize(560, 300);
    connect(btnOK, &QPushButton::clicked, this, [this] { TryOK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(tblPrice, &QTableWidget::cellDoubleClicked, this, [this](int, int) { TryOK(); });
    AfterConstruction();
}

// The language object is a child of this form, so Qt deletes it after this body has run and it can
// still be used here.
TfrmSalesHistory::~TfrmSalesHistory() { LanguageForm1->ReleaseLanguage(); }

void TfrmSalesHistory::SetPriceCaption(const QString& caption)
{
    if (QTableWidgetItem* h = tblPrice->horizontalHeaderItem(ColPrice))
        h->setText(caption);
}

void TfrmSalesHistory::Open(TIBDatabase* database, TIBTransaction* transaction, const QString& source,
                            const QString& itemNo, int customerID)
{
    // Emptied before the name check: after a refused name Chosen finds no row, even if the table
    // still shows an earlier result.
    FRows.clear();
    if (!KnownSource(source))
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {source}));
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    // Sales of one day are ordered by ARINVOICEID, highest first, and the lines of one invoice by
    // SEQ. With invoices 10 and 12 on the same date, the lines of 12 come first.
    ExecSQLValues(q, QStringLiteral("select INVOICEDATE, INVOICENO, QUANTITY, ITEMUNIT, UNITPRICE, ITEMDISCPC from %1 "
                                    "where ITEMNO = ? and CUSTOMERID = ? order by INVOICEDATE desc, ARINVOICEID desc, SEQ")
                         .arg(source),
                  {itemNo, customerID});
    for (; !q.Eof(); q.Next()) {
        Row r;
        // A null date becomes a zero date, which is shown as an empty cell below. Null quantities
        // and prices become 0 and are shown as 0.
        r.InvoiceDate = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
        r.InvoiceNo = q.Fields(1).AsString();
        r.Quantity = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
        r.ItemUnit = q.Fields(3).AsString();
        r.UnitPrice = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        r.ItemDiscPC = q.Fields(5).AsString();
        FRows.push_back(r);
    }
    q.Close();
    const TFormatSettings& fs = FormatSettings();
    tblPrice->setRowCount(int(FRows.size()));
    for (int i = 0; i < int(FRows.size()); ++i) {
        const Row& r = FRows[size_t(i)];
        const QString texts[ColCount] = {
            r.InvoiceDate.Value() > 0 ? FormatDateTime(fs.ShortDateFormat, r.InvoiceDate) : QString(), r.InvoiceNo,
            FormatCurrUnits(QStringLiteral("#,##0.####"), r.Quantity.Raw(), fs), r.ItemUnit,
            FormatCurrUnits(QStringLiteral("#,##0.####"), r.UnitPrice.Raw(), fs), r.ItemDiscPC};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == ColQuantity || c == ColPrice)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so Open can
            // be run again on the same window.
            tblPrice->setItem(i, c, item);
        }
    }
    // The first row is the newest sale, so pressing OK at once picks the latest price.
    if (!FRows.empty())
        tblPrice->setCurrentCell(0, ColDate);
}

// The pointer leads into FRows and is good until the next Open or the end of the form. Without a
// current row the table answers -1, which gives nullptr.
const TfrmSalesHistory::Row* TfrmSalesHistory::Chosen() const
{
    const int row = tblPrice->currentRow();
    return row >= 0 && row < int(FRows.size()) ? &FRows[size_t(row)] : nullptr;
}

void TfrmSalesHistory::TryOK()
{
    if (Chosen())
        SetModalResult(mrOk);
}
