/*
 * Shows a dialog of tickable rows and hands back a value for each row ticked. The statement that
 * fills the list, its columns and the field it returns are looked up in a table by SourceKind; a
 * second constructor takes ready-made rows instead. Database, transaction, kind and IDs have to be
 * set before FillList runs, which happens either by a direct call or when the form is shown. A
 * click on a column title changes the order clause and fills the list again with the ticks kept.
 * The free functions at the end carry out the whole exchange for a caller.
 */
#include "ui/ChooseForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QSet>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {
// How FillList turns a field into a cell: Text takes the field's own string, Date goes through
// FormatDateTime, and Amount is formatted for reading while its raw value is stored beside the
// text for AmountAt.
enum class TShow { Text, Date, Amount };
} // namespace

// One column of the list. The place in the vector is the place on screen and is independent of the
// statement's field order: the list of received items shows field 1 in its first column and field
// 0 in its last.
struct TfrmChooseInvoice::TColumnDef {
    const char* Key;       // of the title in the language file
    const char* Title;
    // Zero hides the column, but its cells are still filled, so Cell and ChosenColumn can read a
    // value the clerk does not see.
    int Width;
    Qt::Alignment Align;
    // Counted from 0, as the query's Fields takes it; ColumnClick adds 1 because "order by" counts
    // from 1.
    int Field;             // the statement's field shown
    TShow Show;
    const char* DateFormat; // a date in a format of its own; else the short date format
};

// Everything FillList needs to know about one kind of source. The fields refer to each other by
// position: Params must have a letter for each "?" of the statement, and the Field of each column
// and Returned must be valid field numbers of its select list.
struct TfrmChooseInvoice::TSelector {
    unsigned char Kind;
    // The statement; "?" are, in order, the values named by Params ('P' the person, 'D' the
    // document, 'U' the user); the order line follows it.
    const char* Statement;
    // "DPD", for example, supplies the document, the person and the document again for a statement
    // with three "?". A letter that is neither P nor D is taken as the user.
    const char* Params;
    // Used as long as OrderClause is empty, which it no longer is after a click on a column title.
    const char* DefaultOrder;
    std::vector<TColumnDef> Columns;
    // A field number of the statement, not a column number, and it need not be shown: the
    // down-payment kinds return field 3, the invoice's ID, while their columns show fields 0, 1, 2
    // and 4.
    int Returned;          // the field whose value the kind returns
    int DialogWidth;       // 0: as it is
};

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr const char* LongDate = "dd mmm yyyy";

// The columns of a list the clerk may not type into.
class TNoEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Without an editor the view does not start editing. This is needed because Qt's editable flag
    // belongs to a whole row, so a single column can be opened only by blocking the others.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// The list's amounts, and the role of an amount cell that holds its exact value.
const QString AmountFormat = QStringLiteral("#,##0.####");
// One above Qt::UserRole, because that role already holds the row's returned value in column 0,
// and an amount could stand in the same column.
constexpr int AmountRole = Qt::UserRole + 1;
} // namespace

// Looks a kind up in a table built on the first call. The pointer stays valid for the life of the
// program because the table is static and const; a kind that is not in the table gives nullptr,
// which FillList turns into an exception.
const TfrmChooseInvoice::TSelector* TfrmChooseInvoice::FindSelector(unsigned char kind)
{
    using C = TColumnDef;
    // The shared columns read field 0 as the number and field 1 as the date, so a statement that
    // uses them has to select the number first and the date second.
    static const C number{"ColNumber", "Invoice No.", 150, Left, 0, TShow::Text, nullptr};
    // The number of an order, a quotation or a requisition.
    static const C docNumber{"ColNo", "Number", 150, Left, 0, TShow::Text, nullptr};
    static const C date{"ColDate", "Date", 100, Centre, 1, TShow::Date, nullptr};
    static const C longDate{"ColDate", "Date", 100, Centre, 1, TShow::Date, LongDate};
    // What is left of a down payment, in numbers: a line of 1000 with 400 used, 150 of that by the
    // invoice being entered, leaves 1000 - 400 + 150 = 750; at 0 the outer condition drops the
    // invoice. The service and work-order statements compare quantities multiplied by UNITRATIO,
    // with null or 0 counted as 1: an order line of 5 with ratio 12 is 60 smallest units, so with
    // 48 taken by work orders it is still listed.
    static const std::vector<TSelector> selectors{
        {skSalesOrder,
         "select distinct m.SONO, m.SODATE, m.PONO from SODET s inner join SO m on m.SOID = s.SOID left outer join ITEM i on "
         "i.ITEMNO = s.ITEMNO where coalesce(s.CLOSED, 0) = 0 and coalesce(i.SUSPENDED, 0) = 0 and m.CUSTOMERID = ?",
         "P", "order by 1", {docNumber, date, {"ColPONo", "PO No.", 80, Left, 2, TShow::Text, nullptr}}, 0, 0},
        {skDeliveryOrder,
         "select distinct A.INVOICENO, A.INVOICEDATE, A.PURCHASEORDERNO, A.ARINVOICEID from ARINV A inner join ARINVDET D on "
         "D.ARINVOICEID = A.ARINVOICEID where A.CUSTOMERID = ? and A.DELIVERYORDER = 1 and coalesce(D.SISTATQTY, 0) < "
         "D.QUANTITY",
         "P", "order by 1", {number, date, {"ColOrderNo", "Order No.", 80, Left, 2, TShow::Text, nullptr}}, 0, 0},
        // What is left of a down-payment invoice is what its down-payment lines have not had
        // used (kept on each line by the database), with what the invoice being entered holds of
        // it given back, since that invoice takes it again. The kind returns the invoice's ID.
        {skSalesDownPayment,
         "select x.INVOICENO, x.INVOICEDATE, x.INVOICEAMOUNT, x.ARINVOICEID, x.LEFTAMOUNT from (select A.INVOICENO, "
         "A.INVOICEDATE, A.INVOICEAMOUNT, A.ARINVOICEID, (select sum(D.BRUTOUNITPRICE - coalesce(D.DPUSED, 0)) from ARINVDET D "
         "where D.ARINVOICEID = A.ARINVOICEID and D.ITEMNO = '-1') + (select coalesce(sum(U.BRUTOUNITPRICE), 0) from ARDPDET U "
         "where U.DPID = A.ARINVOICEID and U.ARINVOICEID = ?) LEFTAMOUNT from ARINV A where A.CUSTOMERID = ? and "
         "A.GETFROMOTHER = 2 and A.ARINVOICEID <> ?) x where x.LEFTAMOUNT > 0",
         "DPD", "order by 1",
         {number, date, {"ColInvoiceAmount", "Invoice Amount", 100, Right, 2, TShow::Amount, nullptr},
          {"ColAmountLeft", "Amount Left", 100, Right, 4, TShow::Amount, nullptr}},
         3, 520},
        {skSalesOrderDP,
         "select s.SONO, s.SODATE, a.SOAMOUNT - coalesce(s.DP, 0) AMOUNT, s.DP, a.SOAMOUNT from SO s left outer join "
         "GET_SOAMOUNT(s.SOID) a on s.SOID = a.SOID where s.CLOSED = 0 and s.CUSTOMERID = ? and coalesce(s.DP, 0) < "
         "a.SOAMOUNT and not exists (select SOID from ARINVDET where ARINVOICEID = ?)",
         "PD", "order by 1", {docNumber, longDate, {"ColAmount", "Amount", 100, Right, 2, TShow::Amount, nullptr}}, 0, 0},
        {skQuotation,
         "select distinct m.QUOTENO, m.QUOTEDATE from QUOTATIONDET q inner join QUOTATION m on m.QUOTEID = q.QUOTEID left "
         "outer join ITEM i on i.ITEMNO = q.ITEMNO where coalesce(q.CLOSED, 0) = 0 and coalesce(i.SUSPENDED, 0) = 0 and "
         "m.CUSTOMERID = ?",
         "P", "order by 1",
         {{"ColNo", "Number", 90, Left, 0, TShow::Text, nullptr}, {"ColDate", "Date", 80, Centre, 1, TShow::Date, nullptr}},
         0, 0},
        // The components a service action used that invoices of the customer have not billed
        // in full (in the components' smallest units); the invoice being entered does not count.
        {skRMAAction,
         "select distinct M.RMANO, M.RMADATE, M.ITEMNO, R.ACTIONACTIVITYID, R.ACTIVITYNO from RMACOMPONENTUSED C inner join ACTIONACTIVITY R "
         "on R.ACTIONACTIVITYID = C.ACTIONACTIVITYID inner join RMA M on M.RMAID = R.RMAID where M.CUSTOMERID = ? and "
         "C.QUANTITY * iif(coalesce(C.UNITRATIO, 0) = 0, 1, C.UNITRATIO) > coalesce((select sum(D.QUANTITY * "
         "iif(coalesce(D.UNITRATIO, 0) = 0, 1, D.UNITRATIO)) from ARINVDET D where D.ACTIONACTIVITYID = C.ACTIONACTIVITYID and "
         "D.RMACOMPONENTSEQ = C.SEQ and D.ARINVOICEID <> ?), 0)",
         "PD", "order by 1, 4",
         {{"ColRMANo", "RMA No.", 90, Left, 0, TShow::Text, nullptr},
          {"ColDate", "Date", 80, Centre, 1, TShow::Date, LongDate},
          {"ColItemNo", "Item No. ", 100, Left, 2, TShow::Text, nullptr},
          // Two actions on one returned item differ by their number.
          {"ColActionNo", "Action No.", 90, Left, 4, TShow::Text, nullptr}},
         3, 0},
        {skPurchaseOrder,
         "select PONO, PODATE, POID, iif(coalesce(INCLUSIVETAX, 0) = 1, '1', '0') INCLUSIVETAX from PO where VENDORID = ? and "
         "coalesce(CLOSED, 0) = 0 and coalesce(PROCEED, 0) = 0",
         "P", "order by 1", {docNumber, date, {"ColInclusiveTax", "Tax Inclusive", 0, Centre, 3, TShow::Text, nullptr}}, 0, 0},
        {skPurchaseOrderDP,
         "select p.PONO, p.PODATE, p.POAMOUNT - coalesce(p.DP, 0) AMOUNT, p.DP, p.POAMOUNT from PO p where p.CLOSED = 0 and "
         "p.VENDORID = ? and coalesce(p.DP, 0) < p.POAMOUNT and not exists (select POID from APITMDET where APINVOICEID = ?)",
         "PD", "order by 1", {docNumber, longDate, {"ColAmount", "Amount", 100, Right, 2, TShow::Amount, nullptr}}, 0, 0},
        // A down-payment invoice of orders has what its down-payment lines have not had used
        // (kept on each line by the database); one billed on an expense line has its amount less
        // what later invoices used. What the invoice being entered holds of it is given back.
        // The kind returns the invoice's ID.
        {skPurchaseDownPayment,
         "select x.INVOICENO, x.INVOICEDATE, x.INVOICEAMOUNT, x.APINVOICEID, x.LEFTAMOUNT from (select A.INVOICENO, "
         "A.INVOICEDATE, A.INVOICEAMOUNT, A.APINVOICEID, coalesce((select sum(D.BRUTOUNITPRICE - coalesce(D.DPUSED, 0)) from "
         "APITMDET D where D.APINVOICEID = A.APINVOICEID and D.ITEMNO = '-1'), coalesce(A.INVOICEAMOUNT, 0) - (select "
         "coalesce(sum(U.BRUTOUNITPRICE), 0) from APDPDET U where U.DPID = A.APINVOICEID)) + (select "
         "coalesce(sum(U.BRUTOUNITPRICE), 0) from APDPDET U where U.DPID = A.APINVOICEID and U.APINVOICEID = ?) LEFTAMOUNT "
         "from APINV A where A.VENDORID = ? and A.ISDPPO = 1 and A.POSTED = 1 and A.APINVOICEID <> ?) x where x.LEFTAMOUNT > 0",
         "DPD", "order by 1",
         {number, date, {"ColInvoiceAmount", "Invoice Amount", 100, Right, 2, TShow::Amount, nullptr},
          {"ColAmountLeft", "Amount Left", 100, Right, 4, TShow::Amount, nullptr}},
         3, 520},
        {skReceiveItem,
         "select distinct m.APINVOICEID, m.SEQUENCENO, m.INVOICENO, m.PURCHASEORDERNO, m.INVOICEDATE from APINV m inner join "
         "APITMDET d on m.APINVOICEID = d.APINVOICEID and d.QUANTITY > coalesce(d.QTYUSED, 0) where m.VENDORID = ? and "
         "m.POSTED = 0",
         "P", "order by 2",
         {{"ColFormNumber", "Form Number", 90, Left, 1, TShow::Text, nullptr},
          {"ColReceiptNumber", "Receipt Number", 90, Left, 2, TShow::Text, nullptr},
          {"ColPONumber", "PO Number", 90, Left, 3, TShow::Text, nullptr},
          {"ColDate", "Date", 70, Centre, 4, TShow::Date, "d mmm yy"},
          {"ColID", "", 0, Left, 0, TShow::Text, nullptr}},
         0, 400},
        {skRequisition,
         "select distinct M.REQNO, M.REQDATE from REQUISITIONDET D inner join REQUISITION M on M.REQID = D.REQID and "
         "coalesce(M.ISCLOSED, 0) = 0 where D.QUANTITY > coalesce(D.QTYORDERED, 0)",
         "", "order by 1", {docNumber, date}, 0, 0},
        // What work orders took of an order line is what their lines made from it (in the
        // smallest unit).
        {skWorkOrderSO,
         "select distinct m.SONO, m.SODATE, m.SOID, p.NAME from SO m left join PERSONDATA p on p.ID = m.CUSTOMERID inner join "
         "SODET d on d.SOID = m.SOID and coalesce(d.CLOSED, 0) = 0 "
         "inner join ITEM i on i.ITEMNO = d.ITEMNO and coalesce(i.SUSPENDED, 0) = 0 and i.ITEMTYPE = 0 and i.INVENTORYGROUP in "
         "(2, 3) where coalesce((select sum(w.QUANTITY * coalesce(nullif(w.UNITRATIO, 0), 1)) from WODET w where w.SOID = "
         "d.SOID and w.SOSEQ = d.SEQ), 0) < d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) and coalesce(d.QTYSHIPPED, 0) < "
         "d.QUANTITY",
         "", "order by 1",
         {docNumber, date, {"ColCustomer", "Customer", 160, Left, 3, TShow::Text, nullptr}, {"ColID", "", 0, Left, 2, TShow::Text, nullptr}},
         2, 0},
        // Every memorized transaction of the type for an administrator; those assigned to him
        // for any other user (the join is added then).
        {skMemorized,
         "select m.ID, m.MEMORIZENO, m.DESCRIPTION from MEMORIZEDETAIL m %JOIN% where m.TRANSTYPE = ?", "D", "order by 2",
         {{"ColMemorizeNo", "Memorize No", 150, Left, 1, TShow::Text, nullptr},
          {"ColDescription", "Description", 220, Left, 2, TShow::Text, nullptr}},
         1, 0},
    };
    const auto found = std::find_if(selectors.begin(), selectors.end(), [&](const TSelector& s) { return s.Kind == kind; });
    return found == selectors.end() ? nullptr : &*found;
}

// Leaves the list empty: the kind and the IDs are not known yet, so filling waits for FillList or
// FormShow.
TfrmChooseInvoice::TfrmChooseInvoice(QWidget* owner) : TAnchestorForm(owner), sqlSearch(std::make_unique<TIBSQL>())
{
    Build();
}

// Lists rows the caller already has, without a statement. The first cell of each row is also its
// returned value until SetReturnedValues replaces it.
TfrmChooseInvoice::TfrmChooseInvoice(QWidget* owner, const QString& title, const QList<QStringList>& rows,
                                     const QStringList& titles)
    : TAnchestorForm(owner), sqlSearch(std::make_unique<TIBSQL>())
{
    Build();
    SetCaption(title);
    // At least two columns, more when a row is longer. Rows of four cells give the titles
    // "Number", "Description" and two empty ones, which the caller's titles may then replace;
    // titles beyond the last column are ignored.
    int columns = 2;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    std::vector<TColumnDef> defs;
    static const char* keys[] = {"ColNo", "ColDescription"};
    static const char* english[] = {"Number", "Description"};
    for (int c = 0; c < columns; ++c)
        defs.push_back({c < 2 ? keys[c] : "", c < 2 ? english[c] : "", c == 0 ? 150 : 220, Left, c, TShow::Text, nullptr});
    SetColumns(defs);
    for (int c = 0; c < titles.size() && c < columns; ++c)
        listInvoice->headerItem()->setText(c, titles.at(c));
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem(listInvoice, row);
        // The row gets its box from the check state set next; the user-checkable flag is what lets
        // the clerk change it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // value(0) gives an empty string for a row without cells, where at(0) would fail.
        item->setData(0, Qt::UserRole, row.value(0));
    }
    if (listInvoice->topLevelItemCount() > 0)
        listInvoice->setCurrentItem(listInvoice->topLevelItem(0));
    // Tells FormShow that the rows are in place, so that it does not run a statement over them.
    FFilled = true;
}

// Creates the controls and connects them, for both constructors. It ends with a usable set of
// default columns, so the list has a header even before a kind is known.
void TfrmChooseInvoice::Build()
{
    setObjectName(QStringLiteral("frmChooseInvoice"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    listInvoice = new QTreeWidget(this);
    listInvoice->setObjectName(QStringLiteral("listInvoice"));
    listInvoice->setRootIsDecorated(false);
    listInvoice->setItemsExpandable(false);
    listInvoice->setUniformRowHeights(true);
    listInvoice->setSelectionBehavior(QAbstractItemView::SelectRows);
    listInvoice->setSelectionMode(QAbstractItemView::SingleSelection);
    listInvoice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listInvoice->setAllColumnsShowFocus(true);
    listInvoice->header()->setSectionsClickable(true);
    listInvoice->header()->setSectionsMovable(false);
    listInvoice->header()->setStretchLastSection(true);
    listInvoice->header()->setSortIndicatorShown(true);
    btnSelectAll = new QPushButton(QStringLiteral("Select &All"), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnUnSelectAll = new QPushButton(QStringLiteral("&Unselect All"), this);
    btnUnSelectAll->setObjectName(QStringLiteral("btnUnSelectAll"));
    BitBtn1 = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"),
                              this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Esc answers Cancel.
    BitBtn2->setProperty("Cancel", true);
    // In a Qt dialog an auto-default button becomes the default one while it has the focus.
    // Turning that off keeps Enter on OK after the clerk has used one of these buttons.
    for (QPushButton* b : {btnSelectAll, btnUnSelectAll, BitBtn2})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnUnSelectAll);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* root = new QVBoxLayout(this);
    root->addWidget(listInvoice, 1);
    root->addLayout(buttons);
    resize(380, 300);
    SetOwnSizeDialog();
    // The default columns until a kind sets its own.
    SetColumns({{"ColNumber", "Invoice No.", 150, Left, 0, TShow::Text, nullptr},
                {"ColDate", "Date", 100, Centre, 1, TShow::Text, nullptr},
                {"ColR", "R", 0, Centre, 2, TShow::Text, nullptr}});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(btnUnSelectAll, &QPushButton::clicked, this, [this] { SelectAll(false); });
    // The refill behind a title click can fail in the database, so it runs under the application's
    // exception handler and the error does not escape into Qt's signal code.
    connect(listInvoice->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunGuarded([&] { ColumnClick(column); }); });
    // A double click on a row flips its tick, as a click on its box does.
    connect(listInvoice, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        // Column 0 is left out because it holds the box, which handles clicks itself, and the
        // editable column because a double click there opens its editor; flipping the tick as well
        // would be an unwanted second effect.
        if (item && column != 0 && column != FEditableColumn)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    LanguageForm1->LoadLanguage();
    ShowSortMark();
}

// The query is closed while the transaction it was bound to can still be expected to exist; a
// caller has to keep that transaction alive longer than the form.
TfrmChooseInvoice::~TfrmChooseInvoice()
{
    sqlSearch->Close();
    LanguageForm1->ReleaseLanguage();
}

QString TfrmChooseInvoice::Text(const char* key, const char* english) const
{
    return LanguageForm1->LanguageText(QLatin1String(key), QString::fromLatin1(english));
}

// Has to come before FillList, which runs its statements on sqlSearch. The transaction need not be
// running yet: FillList starts it when necessary.
void TfrmChooseInvoice::BindSearch(TIBDatabase* database, TIBTransaction* transaction)
{
    FDatabase = database;
    FTransaction = transaction;
    sqlSearch->SetDatabase(database);
    sqlSearch->SetTransaction(transaction);
}

// Replaces the titles, alignments and widths, and records the field behind each column for
// ColumnClick. FColumnFields therefore has one entry per column, in screen order.
void TfrmChooseInvoice::SetColumns(const std::vector<TColumnDef>& columns)
{
    listInvoice->setColumnCount(int(columns.size()));
    QStringList titles;
    FColumnFields.clear();
    for (const TColumnDef& c : columns) {
        // A column without a key, such as the third and later ones of ready-made rows, keeps its
        // literal title and is not looked up in the language file.
        titles << (*c.Key ? Text(c.Key, c.Title) : QString::fromLatin1(c.Title));
        FColumnFields.push_back(c.Field);
    }
    listInvoice->setHeaderLabels(titles);
    for (int i = 0; i < int(columns.size()); ++i) {
        const TColumnDef& c = columns[size_t(i)];
        listInvoice->headerItem()->setTextAlignment(i, c.Align);
        // The call matters for visible columns too: the third default column is hidden, and a kind
        // that shows its amount there needs it brought back.
        listInvoice->setColumnHidden(i, c.Width == 0);
        if (c.Width > 0)
            listInvoice->setColumnWidth(i, c.Width + (i == 0 ? 24 : 0));   // the first column holds the box
    }
}

// Fills the list on showing if nobody has done so. After ChooseSourceRows, which fills first, or
// with ready-made rows, the list is left as it is.
void TfrmChooseInvoice::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (!FFilled && SourceKind != 0)
        RunGuarded([this] { FillList(); });
    listInvoice->setFocus();
}

// Runs the kind's statement and rebuilds the rows from its result. It may be called repeatedly, as
// ColumnClick does for a new order; ticks are carried over, but values set by SetReturnedValues
// are replaced by the statement's own.
void TfrmChooseInvoice::FillList()
{
    const TSelector* s = FindSelector(SourceKind);
    if (!s)
        throw Exception(QStringLiteral("Unknown kind of source document: %1").arg(int(SourceKind)));
    // The columns are set on the first fill, or when their number differs. A refill for a new
    // order thus keeps the widths the clerk has dragged and the titles given through
    // SetColumnTitle.
    if (!FFilled || int(FColumnFields.size()) != int(s->Columns.size())) {
        SetColumns(s->Columns);
        if (s->DialogWidth > 0)
            resize(s->DialogWidth, height());
    }
    // Set after the test above, which needs the old value, and before the statement runs, so a
    // fill that raised an error is not repeated by FormShow.
    FFilled = true;
    QString statement = QString::fromLatin1(s->Statement);
    QVariantList values;
    TIBSQL& q = *sqlSearch;
    // A transaction already running is used as it stands, so the list sees what the caller has
    // changed in it so far.
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    if (SourceKind == skMemorized) {
        // Any user but an administrator sees only what is assigned to him.
        const bool administrator =
            SelectInteger(q, QStringLiteral("select coalesce(USERLEVEL, 3) from USERS where USERID = ?"), {UserID}) == 0;
        if (administrator) {
            // The mark has to go in both branches, since it is not SQL and the statement could not
            // be prepared with it.
            statement.replace(QStringLiteral("%JOIN%"), QString());
        } else {
            // The join stands before the where clause, so its "?" is the first one and the user
            // has to be added before the loop over Params. With UserID 7 and DocumentID 3 (the
            // transaction type for this kind) the values are 7, 3.
            statement.replace(QStringLiteral("%JOIN%"),
                              QStringLiteral("inner join USERS_MEMTRANS u on m.ID = u.MEMORIZEID and u.USERID = ?"));
            values << UserID;
        }
    }
    for (const char* p = s->Params; *p; ++p)
        values << (*p == 'P' ? PersonID : *p == 'D' ? DocumentID : UserID);
    statement += QLatin1Char('\n') + (OrderClause.isEmpty() ? QString::fromLatin1(s->DefaultOrder) : OrderClause);

    // The rows ticked before stay ticked while they are listed.
    QSet<QString> ticked;
    // Read before the list is cleared, since the ticks live in the rows themselves. They are
    // matched by returned value and not by row number, because a new order moves the rows.
    for (const QString& v : Chosen())
        ticked.insert(v);
    listInvoice->clear();
    const TFormatSettings& fs = FormatSettings();
    try {
        // sqlSearch is used again by the next fill, so it is closed on both ways out: after the
        // last row, and before an error is passed on.
        ExecSQLValues(q, statement, values);
        for (; !q.Eof(); q.Next()) {
            auto* item = new QTreeWidgetItem(listInvoice);
            for (int c = 0; c < int(s->Columns.size()); ++c) {
                const TColumnDef& def = s->Columns[size_t(c)];
                const TIBSQLField& f = q.Fields(def.Field);
                QString text;
                // A null field leaves the cell empty. A null amount also gets no stored value, and
                // AmountAt reads it as zero.
                if (!f.IsNull()) {
                    switch (def.Show) {
                    case TShow::Date:
                        text = FormatDateTime(def.DateFormat ? QString::fromLatin1(def.DateFormat) : fs.ShortDateFormat,
                                              f.AsDateTime());
                        break;
                    case TShow::Amount:
                        text = FormatCurrUnits(AmountFormat, f.AsCurrency().Raw(), fs);
                        // The raw integer keeps the amount exact; the text beside it carries
                        // grouping signs and depends on the format settings.
                        item->setData(c, AmountRole, QVariant::fromValue<qlonglong>(f.AsCurrency().Raw()));
                        break;
                    case TShow::Text: text = f.AsString(); break;
                    }
                }
                item->setText(c, text);
                item->setTextAlignment(c, def.Align);
            }
            const QString returned = q.Fields(s->Returned).AsString();
            item->setData(0, Qt::UserRole, returned);
            // Editing is not among these flags, so rows built by a refill need SetColumnEditable
            // again before they can be typed into.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, ticked.contains(returned) ? Qt::Checked : Qt::Unchecked);
        }
        q.Close();
    } catch (...) {
        q.Close();
        throw;
    }
    if (listInvoice->topLevelItemCount() > 0)
        listInvoice->setCurrentItem(listInvoice->topLevelItem(0));
    ShowSortMark();
}

// The arrow on the sorted column's title points up for an ascending order, down for a
// descending one (the header draws its ascending mark as a triangle pointing down).
void TfrmChooseInvoice::ShowSortMark()
{
    listInvoice->header()->setSortIndicator(SortColumn, SortDescending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The same title twice turns the order round; another title keeps the direction. The order
// follows the statement's field of the column clicked.
void TfrmChooseInvoice::ColumnClick(int column)
{
    if (column < 0 || column >= int(FColumnFields.size()))
        return;
    if (column == SortColumn)
        SortDescending = !SortDescending;
    SortColumn = column;
    // Uses the field behind the column, not the column's own place: in the list of received items
    // the date is the fourth column but field 4, so the clause becomes "order by 5".
    OrderClause = QStringLiteral("order by %1%2").arg(FColumnFields[size_t(column)] + 1).arg(SortDescending ? QStringLiteral(" desc") : QString());
    // Rows from a statement are sorted by the database, so dates and amounts follow their values
    // and not their formatted text. Ready-made rows have no statement and are sorted by the list
    // itself.
    if (SourceKind != 0)
        FillList();
    else
        listInvoice->sortItems(column, SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    ShowSortMark();
}

void TfrmChooseInvoice::SelectAll(bool tick)
{
    for (int i = 0; i < listInvoice->topLevelItemCount(); ++i)
        listInvoice->topLevelItem(i)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
}

int TfrmChooseInvoice::RowCount() const { return listInvoice->topLevelItemCount(); }

// A row outside the list gives an empty string, because topLevelItem returns null for it. The
// other methods that take a row number rely on the same behaviour.
QString TfrmChooseInvoice::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = listInvoice->topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool TfrmChooseInvoice::Ticked(int row) const
{
    const QTreeWidgetItem* item = listInvoice->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void TfrmChooseInvoice::SetTicked(int row, bool ticked)
{
    if (QTreeWidgetItem* item = listInvoice->topLevelItem(row))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// Collects the returned values of the ticked rows in the order now on screen, which a click on a
// column title can change.
QStringList TfrmChooseInvoice::Chosen() const
{
    QStringList chosen;
    for (int i = 0; i < listInvoice->topLevelItemCount(); ++i)
        if (listInvoice->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << listInvoice->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return chosen;
}

// Answers for a row whether or not it is ticked; callers that want the choice combine it with
// Ticked.
QString TfrmChooseInvoice::Returned(int row) const
{
    const QTreeWidgetItem* item = listInvoice->topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Reads the raw value FillList stored, not the cell's text. A text or date column, a null amount
// and a row outside the list all give zero.
Currency TfrmChooseInvoice::AmountAt(int row, int column) const
{
    const QTreeWidgetItem* item = listInvoice->topLevelItem(row);
    return item ? Currency::FromRaw(item->data(column, AmountRole).toLongLong()) : Currency();
}

// Walks the rows in the same order as Chosen, so entries with the same index in the two lists
// belong to the same row. The values are the texts as shown, with dates and amounts formatted.
QStringList TfrmChooseInvoice::ChosenColumn(int column) const
{
    QStringList chosen;
    for (int i = 0; i < listInvoice->topLevelItemCount(); ++i)
        if (listInvoice->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << listInvoice->topLevelItem(i)->text(column);
    return chosen;
}

// Pairs values with rows by position, so it belongs before any sorting. With three values for five
// rows the last two rows keep what they had, and surplus values are ignored.
void TfrmChooseInvoice::SetReturnedValues(const QStringList& values)
{
    for (int i = 0; i < listInvoice->topLevelItemCount() && i < values.size(); ++i)
        listInvoice->topLevelItem(i)->setData(0, Qt::UserRole, values.at(i));
}

void TfrmChooseInvoice::SetColumnTitle(int column, const char* key, const char* english)
{
    listInvoice->headerItem()->setText(column, Text(key, english));
}

// Opens one column for typing and blocks the others. The editable flag is put on the rows present
// at the time, so the list must be filled first.
void TfrmChooseInvoice::SetColumnEditable(int column)
{
    FEditableColumn = column;
    // The view does not take ownership of a column's delegate, so the list is made its parent; one
    // object serves all the blocked columns.
    auto* fixed = new TNoEditDelegate(listInvoice);
    for (int c = 0; c < listInvoice->columnCount(); ++c)
        if (c != column)
            listInvoice->setItemDelegateForColumn(c, fixed);
    listInvoice->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    for (int i = 0; i < listInvoice->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listInvoice->topLevelItem(i);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

// Shows the dialog for one kind and returns the ticked rows with all their cells. Cancel and OK
// without a tick both give an empty result, so a caller cannot tell them apart; a failing
// statement raises an exception.
std::vector<TChosenSource> ChooseSourceRows(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                           unsigned char kind, const QString& caption, int personID, int documentID,
                                           int userID)
{
    TIBTransaction own;
    if (!transaction) {
        own.SetDefaultDatabase(database);
        // Reads the latest committed version of each record and does not wait on records another
        // transaction is changing, so opening the list does not hang on another user's work.
        own.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transaction = &own;
    }
    std::vector<TChosenSource> chosen;
    {
        // The dialog lives in a block of its own, so its query is closed and destroyed before the
        // transaction is committed below.
        TfrmChooseInvoice choose(owner);
        choose.BindSearch(database, transaction);
        choose.SourceKind = kind;
        choose.PersonID = personID;
        choose.DocumentID = documentID;
        choose.UserID = userID;
        choose.SetCaption(caption);
        choose.AfterConstruction();
        // A statement that fails raises here, before the dialog shows.
        choose.FillList();
        if (choose.ShowModal() == mrOk)
            for (int r = 0; r < choose.RowCount(); ++r)
                if (choose.Ticked(r)) {
                    TChosenSource row;
                    row.Returned = choose.Returned(r);
                    // Hidden columns are included, so a caller finds an ID such as that of a work
                    // order's source in Cells. Cells and Amounts have the same length and share
                    // the column number as index.
                    for (int c = 0; c < choose.listInvoice->columnCount(); ++c) {
                        row.Cells << choose.Cell(r, c);
                        row.Amounts.push_back(choose.AmountAt(r, c));
                    }
                    chosen.push_back(row);
                }
    }
    // Ends only the local transaction. One passed in by the caller stays open, even if FillList
    // had to start it, and is the caller's to finish.
    if (transaction == &own && own.InTransaction())
        own.Commit();
    return chosen;
}

// A simpler form of ChooseSourceRows that returns just the values. When cells is given, one entry
// is added per chosen row, in the same order as the result; the list is not emptied first, so old
// entries would shift the pairing.
QStringList ChooseSourceDocuments(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, unsigned char kind,
                                  const QString& caption, int personID, int documentID, int userID, QList<QStringList>* cells)
{
    QStringList chosen;
    for (const TChosenSource& row : ChooseSourceRows(owner, database, transaction, kind, caption, personID, documentID, userID)) {
        chosen << row.Returned;
        if (cells)
            *cells << row.Cells;
    }
    return chosen;
}
