/*
 * Lets the clerk find an invoice number by typing it or by choosing it in a grid. The caller
 * passes the connection to Bind, may replace the query through SetStatement, and then calls
 * Reopen, the only method that reads the database. Grid row r always shows FRows[r], and
 * searching, key handling and GetSelectedInvoiceNo all rest on that match. FMatched carries the
 * outcome of the last search from ShowMatch to Accept.
 */
#include "ui/InvoiceNoSearchForm.h"

#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/DocumentText.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/IconTheme.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

TfrmInvoiceNoSearch::TfrmInvoiceNoSearch(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmInvoiceNoSearch"));
    setWindowTitle(DocumentText::INVOICES_CAPTION.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    resize(460, 420);
    // Lets FormKeyDown see the keys while the find box has the focus.
    SetKeyPreview(true);
    editFindInvoiceNo = new QLineEdit(this);
    editFindInvoiceNo->setObjectName(QStringLiteral("editFindInvoiceNo"));
    editFindInvoiceNo->setMaxLength(20);
    lblNoMatch = new QLabel(this);
    lblNoMatch->setObjectName(QStringLiteral("lblNoMatch"));
    lblNoMatch->setVisible(false);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(1, 130);
    DBGrid1->verticalHeader()->setVisible(false);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(editFindInvoiceNo);
    main->addWidget(lblNoMatch);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The workstation's font settings.
    FormProperty = TNvFormProperty::NewForDialog(this);
    FormProperty->ApplyPreferredFont(logicalDpiY());
    DBGrid1->setHorizontalHeaderLabels(
        {LanguageForm1->LanguageText(QStringLiteral("DBGrid1.INVOICENO"), QStringLiteral("Invoice No.")),
         LanguageForm1->LanguageText(QStringLiteral("DBGrid1.INVOICEDATE"), QStringLiteral("Invoice Date"))});
    // textEdited comes only from the clerk's own edits, so the setText in LocateInvoice does not
    // start the search again.
    connect(editFindInvoiceNo, &QLineEdit::textEdited, this, [this](const QString& text) { LocateInvoice(text); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // A double click is on a row by itself, so it closes with mrOk without the check in Accept.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { SetModalResult(mrOk); });
    // The hint goes when the program loses the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            lblNoMatch->setVisible(false);
    });
    AfterConstruction();
}

TfrmInvoiceNoSearch::~TfrmInvoiceNoSearch()
{
    LanguageForm1->ReleaseLanguage();
}

void TfrmInvoiceNoSearch::Bind(TIBDatabase* database, TIBTransaction* transaction)
{
    // Only the pointers are kept: both objects must still exist whenever Reopen runs.
    FDatabase = database;
    FTransaction = transaction;
}

void TfrmInvoiceNoSearch::SetStatement(const QString& text, const QVariantList& values)
{
    // Reopen reads the columns by position, so a statement must select the ID, the number and the
    // date in this order. An empty text brings back the built-in query, which does not use the
    // values.
    FStatement = text;
    FValues = values;
}

void TfrmInvoiceNoSearch::Reopen()
{
    // Cleared before the test, so a dialog that is not bound shows an empty grid instead of old
    // rows.
    FRows.clear();
    if (FDatabase && FTransaction) {
        // A transaction started here is left running after the read; ending it is up to its owner.
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        // The coalesce counts a null DELIVERYORDER as 0, so rows with null are listed too.
        if (FStatement.isEmpty())
            ExecSQLValues(q, QStringLiteral("select ARINVOICEID, INVOICENO, INVOICEDATE from ARINV where "
                                            "coalesce(DELIVERYORDER, 0) = 0 order by INVOICENO, INVOICEDATE"));
        else
            ExecSQLValues(q, FStatement, FValues);
        for (; !q.Eof(); q.Next())
            FRows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                             q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime()});
        q.Close();
    }
    DBGrid1->setRowCount(int(FRows.size()));
    for (int r = 0; r < int(FRows.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(FRows[size_t(r)].InvoiceNo));
        const TDateTime d = FRows[size_t(r)].InvoiceDate;
        // A null date was stored as an empty TDateTime; values of 0 or below show as a blank cell
        // and not as a day in 1899.
        DBGrid1->setItem(r, 1, new QTableWidgetItem(d.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : QString()));
    }
    // Making the first row current also selects it, so OK without any typing takes the first
    // invoice.
    if (!FRows.empty())
        DBGrid1->setCurrentCell(0, 0);
}

void TfrmInvoiceNoSearch::ShowMatch(bool matched)
{
    FMatched = matched;
    const QString text = editFindInvoiceNo->text();
    lblNoMatch->setText(Format(LanguageForm1->LanguageText(QStringLiteral("NoMatch"), QStringLiteral("%s not found")),
                               {QLatin1Char('\'') + text + QLatin1Char('\'')}));
    // An empty box is no failed search, so the hint stays hidden for it, and also while the dialog
    // itself is not on screen.
    lblNoMatch->setVisible(!matched && !text.isEmpty() && isVisible());
}

void TfrmInvoiceNoSearch::LocateInvoice(const QString& typed)
{
    QString text = typed;
    RemoveLineBreaks(text);
    // Written back only when a line break was removed, since setText would move the cursor to the
    // end at each key typed.
    if (editFindInvoiceNo->text() != text)
        editFindInvoiceNo->setText(text);
    // Only the whole number matches, with upper and lower case told apart: INV-1 finds neither
    // INV-10 nor inv-1. Of equal numbers the first row is taken.
    const auto it = std::find_if(FRows.begin(), FRows.end(), [&](const Row& r) { return r.InvoiceNo == text; });
    if (it != FRows.end()) {
        const int row = int(it - FRows.begin());
        DBGrid1->setCurrentCell(row, 0);
        DBGrid1->selectRow(row);
        ShowMatch(true);
        return;
    }
    if (!FRows.empty())
        DBGrid1->setCurrentCell(0, 0);
    // Must follow setCurrentCell, which selects the row it goes to. The first row stays current
    // but unselected, so GetSelectedInvoiceNo returns an empty text after a failed search.
    DBGrid1->clearSelection();
    ShowMatch(false);
}

QString TfrmInvoiceNoSearch::GetSelectedInvoiceNo() const
{
    // The current row alone is not a choice, as a failed search leaves one behind; a selected row
    // is needed too.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= int(FRows.size()) || DBGrid1->selectionModel()->selectedRows().isEmpty())
        return {};
    return FRows[size_t(r)].InvoiceNo;
}

// The check applies while the focus is in the find box, as when Enter there presses the default
// button. With the focus elsewhere the dialog closes with mrOk even if no row is selected, so a
// caller must expect an empty number.
void TfrmInvoiceNoSearch::Accept()
{
    // From the find box with nothing matching, OK keeps the dialog open.
    if (editFindInvoiceNo->hasFocus() && !FMatched && GetSelectedInvoiceNo().isEmpty()) {
        QApplication::beep();
        return;
    }
    SetModalResult(mrOk);
}

void TfrmInvoiceNoSearch::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    editFindInvoiceNo->setFocus();
}

void TfrmInvoiceNoSearch::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The keys below are taken over only outside the grid, which handles them itself. The test for
    // rows also keeps the clamp in go valid, as its upper bound would be -1 without any.
    if (!DBGrid1->hasFocus() && !FRows.empty()) {
        const int row = std::max(0, DBGrid1->currentRow());
        // Moves to the row, held within the list: of 25 rows, Page Down from 20 asks for 30 and
        // lands on 24, and Page Up from 4 lands on 0. A key set to 0 counts as dealt with.
        const auto go = [&](int to) {
            DBGrid1->setFocus();
            DBGrid1->setCurrentCell(std::clamp(to, 0, int(FRows.size()) - 1), 0);
            DBGrid1->selectRow(DBGrid1->currentRow());
            key = 0;
        };
        switch (key) {
        case Qt::Key_PageUp: go(row - 10); return;
        case Qt::Key_PageDown: go(row + 10); return;
        // The first press only hands the focus to the grid, with the current row kept; the next
        // one moves.
        case Qt::Key_Up:
        case Qt::Key_Down:
            DBGrid1->setFocus();
            key = 0;
            return;
        default: break;
        }
    }
    TAnchestorForm::FormKeyDown(sender, key, shift);
}
