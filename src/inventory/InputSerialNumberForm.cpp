/*
 * Shows one serial-number entry document in a window: header boxes, a grid of the transaction's
 * lines, and buttons to save, move between documents, print and show the journal. The data lives
 * in the module. A box passes its new value to the module through Run or RunGuarded, and
 * ShowHeader, ShowTransactions and ShowLines redraw the window from what the module then holds.
 * The module calls back through its On... functions for the entry number, caption, focus, lines
 * and template layout. FFilling marks the times when the window fills its own boxes, so that a
 * handler doesn't take this for user input. The callbacks and the default titles must be in place
 * before the module opens a document.
 */
#include "inventory/InputSerialNumberForm.h"
#include "ui/BarcodeMark.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InputSerialNumberDM.h"
#include "inventory/InsertSNForm.h"
#include "inventory/SNText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/EntryButtons.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// Groups thousands and shows up to four decimals without trailing zeros: with English separators
// 1234.5 reads 1,234.5 and 3 reads 3. The conversion to double serves the display only; nothing is
// calculated from the text.
QString SneQtyText(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

} // namespace

// The module is created without a QObject owner because the unique_ptr in FModule owns it. The
// body builds the widgets, then sets the module's callbacks, connects the signals, loads the
// language, keeps the default titles and opens the document last, since each step relies on the
// ones before it.
TfrmTransactionSerialNumber::TfrmTransactionSerialNumber(QWidget* owner, TIBDatabase* database, int userID, int entryID)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmTransactionSN>(nullptr, database, userID)), FDatabase(database)
{
    setObjectName(QStringLiteral("frmTransactionSerialNumber"));
    SetCaption(QStringLiteral("Transaction Serial Numbers"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogDetailedView));
    SetTabImageIndex(19);
    resize(780, 480);

    // The object name is more than a tag: findChild looks labels up by it when their default texts
    // are kept and when a template renames or hides them. Renaming a label means changing those
    // lists too.
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* lblTitle = label("lblTitle", "Transaction Serial Numbers");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    auto* header = new QGridLayout;
    header->addWidget(label("lblTxType", "Transaction Type"), 0, 0);
    dbLookTxType = new QComboBox(this);
    dbLookTxType->setObjectName(QStringLiteral("dbLookTxType"));
    header->addWidget(dbLookTxType, 0, 1);
    header->addWidget(label("lblEntryNo", "Entry No."), 0, 2);
    edtEntryNo = new QLineEdit(this);
    edtEntryNo->setObjectName(QStringLiteral("edtEntryNo"));
    edtEntryNo->setMaxLength(30);
    header->addWidget(edtEntryNo, 0, 3);
    header->addWidget(label("lblInvoiceNo", "Transaction No."), 1, 0);
    dbLookInvoiceNo = new QComboBox(this);
    dbLookInvoiceNo->setObjectName(QStringLiteral("dbLookInvoiceNo"));
    dbLookInvoiceNo->setMaxVisibleItems(8);
    header->addWidget(dbLookInvoiceNo, 1, 1);
    header->addWidget(label("lblEntryDate", "Entry Date"), 1, 2);
    edtEntryDate = new TDateEdit(this);
    edtEntryDate->setObjectName(QStringLiteral("edtEntryDate"));
    header->addWidget(edtEntryDate, 1, 3);
    header->addWidget(label("lblTemplate", "Template"), 0, 4);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(170);
    header->addWidget(cboTemplate, 0, 5);
    // Both print choices end in PrintEntry, which gets true for the screen and false for the
    // printer, so both save the document first.
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintEntry(onScreen); });
    btnPreview = preview.Button;
    popPreview = preview.Preview;
    popPrinter = preview.Printer;
    header->addWidget(btnPreview, 1, 5, Qt::AlignLeft);
    header->setColumnStretch(1, 1);
    dbLookTxType->setMinimumWidth(220);
    dbLookInvoiceNo->setMinimumWidth(220);
    edtEntryNo->setMinimumWidth(150);

    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The cells only display. Serial numbers are changed through the entry dialog, and the grid is
    // rebuilt from the module afterwards.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColSN, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 110);
    DBGrid1->setColumnWidth(ColQuantity, 90);
    DBGrid1->setColumnWidth(ColUnit, 60);
    DBGrid1->installEventFilter(this);

    auto* footer = new QHBoxLayout;
    footer->addWidget(label("lblPreparedBy", "Prepared By"));
    edtPreparedBy = new QLineEdit(this);
    edtPreparedBy->setObjectName(QStringLiteral("edtPreparedBy"));
    edtPreparedBy->setMaxLength(80);
    footer->addWidget(edtPreparedBy, 1);
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    btnSaveClose = new QPushButton(QStringLiteral("Save && &Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    btnSaveNew = new QPushButton(QStringLiteral("Save && &New"), this);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    btnSaveNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    btnJurnal = new QPushButton(QStringLiteral("Journal"), this);
    btnJurnal->setObjectName(QStringLiteral("btnJurnal"));
    btnJurnal->setIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogContentsView));
    for (QPushButton* b : {btnPrevious, btnNext, btnJurnal, btnSaveClose, btnSaveNew}) {
        // In a QDialog an auto-default button answers the Enter key. With this off, Enter pressed
        // in a header box can't save or move to another document by accident.
        b->setAutoDefault(false);
        footer->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblTitle);
    main->addLayout(header);
    // the lines on their page, whose tab counts them: "#2 | 5 Items"
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->addTab(DBGrid1, ProjectResourceString::STR_ITEMS.Text());
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmTransactionSN& dm = *FModule;
    dm.OnSetEntryNo = [this](const QString& number) {
        // The earlier value is kept and put back, not simply set to false, because the module may
        // set the number while the window is already filling its boxes. Clearing the flag here
        // would end that outer fill too early.
        const bool filling = FFilling;
        FFilling = true;
        edtEntryNo->setText(number);
        FFilling = filling;
    };
    dm.OnGetEntryNo = [this] { return edtEntryNo->text(); };
    // An empty number stands for a document that has none yet and gives the caption for a new
    // document; otherwise the number follows the document caption after a space.
    dm.OnSetCaptionForm = [this](const QString& number) {
        SetCaption(number.isEmpty() ? SNText::NEW_DOCUMENT.Text()
                                    : SNText::DOCUMENT_CAPTION.Text() + QLatin1Char(' ') + number);
    };
    // Despite its name, this callback puts the focus in the entry number box. The transaction box
    // is reached through OnSetFocusTransactionNo.
    dm.OnSetFocusInvoiceNo = [this] { edtEntryNo->setFocus(); };
    dm.OnSetFocusTransactionType = [this] {
        if (dbLookTxType->isEnabled())
            dbLookTxType->setFocus();
    };
    dm.OnSetFocusTransactionNo = [this] {
        if (dbLookInvoiceNo->isEnabled())
            dbLookInvoiceNo->setFocus();
    };
    dm.OnTransactionIDChange = [this] { ShowLines(); };
    // after every open: the printed forms as they stand now, and the layout of the document's one
    dm.OnDoTemplate = [this] {
        LoadTemplates();
        ApplyTemplate();
    };

    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. The
    // item data holds the type number, so the handler doesn't depend on the position in the list.
    // ShowHeader follows because a new type reloads the transactions and clears the chosen one.
    connect(dbLookTxType, &QComboBox::activated, this, [this](int index) {
        if (FFilling)
            return;
        Run([&] { FModule->SetTransactionType(dbLookTxType->itemData(index).toInt()); });
        ShowHeader();
    });
    connect(dbLookInvoiceNo, &QComboBox::activated, this, [this](int index) {
        if (FFilling)
            return;
        Run([&] { FModule->SetTransactionID(dbLookInvoiceNo->itemData(index).toInt()); });
        ShowHeader();
    });
    // textEdited comes only from typing or pasting by the user. A number set with setText, as
    // OnSetEntryNo does, therefore doesn't count as typed and doesn't put a stored document into
    // edit.
    connect(edtEntryNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!FFilling)
            Run([&] { FModule->EntryNoTyped(text); });
    });
    // a number holds no single quote: one typed is swallowed, one pasted goes when the box is left
    edtEntryNo->installEventFilter(this);
    connect(edtEntryNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtEntryNo->text().contains(QLatin1Char('\'')))
            return;
        QString text = edtEntryNo->text();
        text.remove(QLatin1Char('\''));
        edtEntryNo->setText(text);
        // setText emits no textEdited, so the shortened number has to be handed over here. Pasting
        // A'12 first gives the module A'12 and, on leaving the box, A12.
        Run([&] { FModule->EntryNoTyped(text); });
    });
    connect(edtPreparedBy, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box is left or Enter is pressed without a change, so
        // the module is called only when the text differs from the header.
        if (edtPreparedBy->text() != FModule->Header().PersonCharge)
            Run([&] { FModule->SetPersonCharge(edtPreparedBy->text()); });
    });
    connect(edtEntryDate, &QLineEdit::editingFinished, this, [this] {
        // A date that is not valid is not handed over, so the header keeps its last date until the
        // box holds a valid one.
        if (edtEntryDate->IsValidDate() && edtEntryDate->Date() != FModule->Header().EntryDate)
            Run([&] { FModule->SetEntryDate(edtEntryDate->Date()); });
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { ShowLineCount(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColSN)
            EnterSerialNumbers(row);
    });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        // Save returns false when a step failed; the window then stays open with what was entered.
        if (Save())
            close();
    });
    connect(btnJurnal, &QPushButton::clicked, this, [this] { ShowJournal(); });
    connect(cboTemplate, &QComboBox::activated, this, [this](int index) {
        if (!FFilling)
            Run([&] { FModule->SetTemplateID(cboTemplate->itemData(index).toInt()); });
    });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] {
        Run([&] { FModule->SaveAndNew(); });
        ShowHeader();
        edtPreparedBy->setFocus();
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        Run([&] { FModule->SaveAndNext(); });
        ShowHeader();
        edtPreparedBy->setFocus();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        Run([&] { FModule->SaveAndPrevious(); });
        ShowHeader();
        edtPreparedBy->setFocus();
    });

    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {{"ITEMNO", "Item No"},   {"ITEMDESCRIPTION", "Item Description"},
                                             {"QUANTITY", "Quantity"}, {"ITEMUNIT", "Unit"},
                                             {"SN", "Serial No"}};
    const QStringList headers = GridTitles("DBGrid1", titles);
    DBGrid1->setHorizontalHeaderLabels(headers);
    // Kept after the language is loaded, so that ApplyTemplate falls back to the translated
    // titles. It also compares the size of this list with ColCount to tell whether the titles are
    // ready.
    FDefaultTitles = headers;
    // The names must cover the labels ApplyTemplate goes through. One missing here would have no
    // stored text and would turn blank under a template that says nothing about it.
    for (const char* name : {"lblTitle", "lblEntryNo", "lblEntryDate", "lblInvoiceNo", "lblPreparedBy"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            FDefaultLabels[l->objectName()] = l->text();
    FFilling = true;
    dbLookTxType->addItem(QString(), 0);
    // The types are numbered from 1 to 12 and 0 is the blank choice, as in the header's
    // TransactionType. The list must be filled before ShowHeader, which finds the entry by this
    // number.
    for (int type = 1; type <= 12; ++type)
        dbLookTxType->addItem(TdmTransactionSN::TypeName(type), type);
    FFilling = false;

    dm.SetupDataSets();
    // Opening triggers the module's callbacks, among them the one that loads and applies the
    // template, so the widgets and default titles must exist by now. This call is not guarded: an
    // exception it throws leaves the constructor and no window comes about.
    dm.OpenEntry(entryID);
    ShowHeader();
    AfterConstruction();
}

TfrmTransactionSerialNumber::~TfrmTransactionSerialNumber()
{
    // The members, FModule among them, are destroyed before the base class deletes the child
    // widgets. A box that loses the focus in between could still emit editingFinished, and its
    // handler would then use a module that is gone.
    for (QWidget* w : std::initializer_list<QWidget*>{dbLookTxType, dbLookInvoiceNo, edtEntryNo, edtEntryDate,
                                                      edtPreparedBy, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// For changes the module may refuse. After a failure the boxes are redrawn from the header, so a
// refused value doesn't stay on the screen. The entry number is the exception: ShowHeader leaves
// that box alone, and it changes through OnSetEntryNo.
void TfrmTransactionSerialNumber::Run(const std::function<void()>& action)
{
    if (!RunGuarded(action))
        ShowHeader();
}

void TfrmTransactionSerialNumber::showEvent(QShowEvent* event)
{
    TfrmActivity::showEvent(event);
    dbLookTxType->setFocus();
}

// Ends with FFilling false whatever it was before, as ShowTransactions does, so it should not be
// called in the middle of another fill.
void TfrmTransactionSerialNumber::ShowHeader()
{
    FFilling = true;
    const TSNEntryHeader& h = FModule->Header();
    dbLookTxType->setCurrentIndex(dbLookTxType->findData(h.TransactionType));
    edtEntryDate->SetDate(h.EntryDate);
    // setText moves the cursor to the end, so the box is left alone when its text is already
    // right.
    if (edtPreparedBy->text() != h.PersonCharge)
        edtPreparedBy->setText(h.PersonCharge);
    // findData gives -1 for a template that is not in the list, and max turns this into 0, the
    // blank entry. The header keeps its TemplateID; only the box shows nothing.
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(h.TemplateID)));
    FFilling = false;
    ShowTransactions();
    ShowLines();
    // The journal needs a kind of transaction that posts one and a chosen transaction. Item
    // transfers have an empty source, so the button stays disabled for them.
    btnJurnal->setEnabled(!TdmTransactionSN::JournalSource(h.TransactionType).isEmpty() && h.TransactionID > 0);
}

void TfrmTransactionSerialNumber::LoadTemplates()
{
    std::vector<std::pair<int, QString>> templates;
    // The rows are read into a local list first and the box is cleared only after that worked, so
    // a failed read leaves the earlier choices in place.
    if (!RunGuarded([&] {
            templates = ReadCompany(FDatabase, [](TIBSQL& q) {
                std::vector<std::pair<int, QString>> rows;
                ExecSQLValues(q, QStringLiteral("select TemplateID, Name from Template where TemplateType = 30 order by Name"));
                for (; !q.Eof(); q.Next())
                    rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed());
                q.Close();
                return rows;
            });
        }))
        return;
    // This runs from a module callback, possibly during another fill, so the earlier flag is put
    // back at the end.
    const bool filling = FFilling;
    FFilling = true;
    cboTemplate->clear();
    cboTemplate->addItem(QString(), 0);
    for (const auto& [id, name] : templates)
        cboTemplate->addItem(name, id);
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(FModule->Header().TemplateID)));
    FFilling = filling;
}

// Looks up a template row for each label and column by two numbers and falls back to the window's
// own text where there is none. Since every label and column is set again each time, nothing of an
// earlier document's template remains.
void TfrmTransactionSerialNumber::ApplyTemplate()
{
    // Until the constructor has stored the titles there is nothing to fall back to, and the loop
    // below would index past the end of the list.
    if (FDefaultTitles.size() != ColCount)
        return;
    const int templateID = FModule->Header().TemplateID;
    TTemplateLayout layout;
    bool multiUnit = false;
    // The result is not checked on purpose of the fallback: if the layout can't be read it stays
    // empty and the default texts apply, and if only the company's flag can't be read, multiUnit
    // stays false.
    RunGuarded([&] {
        layout = ReadTemplateLayout(FDatabase, templateID);
        multiUnit = ReadCompany(FDatabase, [](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select Reserved1 from Company"));
            const QString flags = q.Eof() ? QString() : q.Fields(0).AsString();
            q.Close();
            return PreferenceFlagOn(flags, 2);
        });
    });
    // the header's labels: the window's own text where the template says nothing
    const std::pair<const char*, std::pair<int, int>> labels[] = {{"lblTitle", {0, 0}},
                                                                  {"lblEntryNo", {0, 1}},
                                                                  {"lblEntryDate", {0, 2}},
                                                                  {"lblInvoiceNo", {0, 4}},
                                                                  {"lblPreparedBy", {3, 0}}};
    for (const auto& [name, key] : labels) {
        auto* l = findChild<QLabel*>(QString::fromLatin1(name));
        if (!l)
            continue;
        const TTemplateLayoutRow* row = FindTemplateRow(layout, key.first, key.second);
        // The template's caption is used as it is, even when empty; the default text serves only
        // when the template has no row for the label.
        l->setText(row ? row->Caption : FDefaultLabels[l->objectName()]);
        l->setVisible(row ? row->Visible : true);
    }
    // the grid: the description and the serial numbers always shown under their own titles, the
    // unit as the template says and only in a company of several units
    QStringList titles = FDefaultTitles;
    for (int c = 0; c < ColCount; ++c) {
        // The column constants double as the second key of the template rows under 2. Changing
        // their order would make the columns take each other's captions and visibility.
        const TTemplateLayoutRow* row = FindTemplateRow(layout, 2, c);
        bool shown = true;
        if (c == ColDescription) {
            titles[c] = FDefaultTitles[c];
        } else if (c == ColSN) {
            // With a template row the title is the fixed serial-number text; without one it stays
            // the translated title. The row's caption and visibility are not used for this column.
            if (row)
                titles[c] = SNText::SERIAL_NUMBER.Text();
        } else if (row) {
            titles[c] = row->Caption;
            // Example: a template row that shows the unit gives a hidden column when multiUnit is
            // false. Without a row this line is not reached and the unit column stays visible.
            shown = row->Visible && (c != ColUnit || multiUnit);
        }
        DBGrid1->setColumnHidden(c, !shown);
    }
    DBGrid1->setHorizontalHeaderLabels(titles);
}

void TfrmTransactionSerialNumber::ShowJournal()
{
    RunGuarded([this] {
        const TSNEntryHeader& h = FModule->Header();
        const QString source = TdmTransactionSN::JournalSource(h.TransactionType);
        // Repeats the condition that enables the button, so that the method does nothing when
        // called without a journal source or a chosen transaction.
        if (source.isEmpty() || h.TransactionID <= 0)
            return;
        auto& services = ActivityFormServices();
        // The report page is a hook filled in elsewhere. Calling an empty one would fail with a
        // less helpful error, so the missing report class is named here.
        if (!services.PreviewReportPage)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {QString::fromLatin1(TransactionJournalReportClass)}));
        TShowRptJournalProperty journal;
        journal.SourceTrans = source;
        // The number and date are taken from the loaded transaction list. Start and end are the
        // same day, which narrows the journal to the day of the transaction.
        for (const TSNEntryTransaction& t : FModule->Transactions())
            if (t.TxID == h.TransactionID) {
                journal.StartDate = journal.EndDate = t.TxDate;
                journal.SourceNo = t.TxNo;
            }
        services.PreviewReportPage(QString::fromLatin1(TransactionJournalReportClass), JournalFilterLines(journal));
    });
}

// Each entry reads number, date and name, separated by semicolons; the name is left out when
// empty. The item data holds the transaction id, with 0 for the blank first entry, which is also
// shown when the chosen id is not in the list.
void TfrmTransactionSerialNumber::ShowTransactions()
{
    FFilling = true;
    dbLookInvoiceNo->clear();
    dbLookInvoiceNo->addItem(QString(), 0);
    for (const TSNEntryTransaction& t : FModule->Transactions())
        dbLookInvoiceNo->addItem(t.TxNo + QStringLiteral("; ") + DateToStr(t.TxDate) +
                                     (t.Name.isEmpty() ? QString() : QStringLiteral("; ") + t.Name),
                                 t.TxID);
    dbLookInvoiceNo->setCurrentIndex(std::max(0, dbLookInvoiceNo->findData(FModule->Header().TransactionID)));
    FFilling = false;
}

// If the lines can't be read the list stays empty and so does the grid, so that no lines of an
// earlier transaction remain under the new header.
void TfrmTransactionSerialNumber::ShowLines()
{
    std::vector<TSNEntryLine> lines;
    RunGuarded([&] { lines = FModule->Lines(); });
    // FLineSeqs gives the Seq of the line in each grid row. It is rebuilt together with the rows,
    // since EnterSerialNumbers relies on both having the same order and length.
    FLineSeqs.clear();
    DBGrid1->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TSNEntryLine& l = lines[size_t(i)];
        FLineSeqs.push_back(l.Seq);
        const auto cell = [&](int column, const QString& text, bool right = false) {
            auto* item = new QTableWidgetItem(text);
            if (right)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, column, item);
        };
        cell(ColItem, l.ItemNo);
        cell(ColDescription, l.Description);
        cell(ColQuantity, SneQtyText(l.Quantity), true);
        cell(ColUnit, l.Unit);
        const bool takesNumbers = TdmTransactionSN::LineTakesSerialNumbers(FModule->Header().TransactionType, l);
        // Shows the entered against the needed quantity in base units. For two boxes of 12 with
        // three numbers entered, the quantity column reads 2 and this one 3 / 24.
        cell(ColSN, takesNumbers ? SneQtyText(l.SNQuantity) + QStringLiteral(" / ") + SneQtyText(l.BaseQuantity)
                                 : QString());
        // setRowCount keeps the rows that remain, and replacing an item doesn't remove the widget
        // over it. Without this a line that takes no serial numbers could keep the button of the
        // line shown there before.
        DBGrid1->removeCellWidget(i, ColSN);
        if (takesNumbers) {
            DBGrid1->item(i, ColSN)->setIcon(SerialNumberBarcodeIcon());
            DBGrid1->item(i, ColSN)->setBackground(Qt::white);
            // the cell's ellipsis button opens the line's numbers, as a double click does
            auto* holder = new QWidget;
            holder->setAttribute(Qt::WA_TranslucentBackground);
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            row->addStretch(1);
            auto* button = new QToolButton(holder);
            button->setObjectName(QStringLiteral("btnSN%1").arg(i));
            button->setText(QStringLiteral("..."));
            button->setFocusPolicy(Qt::NoFocus);
            row->addWidget(button);
            // after the click has ended: the entry rebuilds these cells
            connect(button, &QToolButton::clicked, this, [this, i] {
                // EnterSerialNumbers ends in ShowLines, which removes the very button whose click
                // is being handled, hence the queued call. The row number captured stays right
                // because the buttons are made anew whenever the rows are.
                QMetaObject::invokeMethod(this, [this, i] {
                    DBGrid1->setCurrentCell(i, ColSN);
                    EnterSerialNumbers(i);
                }, Qt::QueuedConnection);
            });
            DBGrid1->setCellWidget(i, ColSN, holder);
        }
    }
    ShowLineCount();
}

void TfrmTransactionSerialNumber::ShowLineCount()
{
    const int count = DBGrid1->rowCount();
    const int current = count > 0 ? std::max(0, DBGrid1->currentRow()) + 1 : 0;
    ShowLineCounter(PageControl1, 0, current, count, ProjectResourceString::STR_ITEMS.Text(), false);
}

void TfrmTransactionSerialNumber::EnterSerialNumbers(int row)
{
    // The row comes from the grid's current row, which is -1 when no cell is current.
    if (row < 0 || row >= int(FLineSeqs.size()))
        return;
    const int seq = FLineSeqs[size_t(row)];
    RunGuarded([&] {
        // This call holds the document and the transaction before the dialog opens. If it throws,
        // for instance because the transaction can't be held, the dialog is not shown.
        const TInsertSNForm_Data data = FModule->SerialNumberData(seq);
        ShowSerialNumberEntry(data);
    });
    // Runs after a failure or a cancelled dialog too, because preparing the line may already have
    // changed the document. The current cell is then set again so that the user can go on from the
    // same line.
    ShowLines();
    DBGrid1->setCurrentCell(row, ColSN);
}

// Each step must succeed before the next, and SaveData comes last, so a refused date or name saves
// nothing. RunGuarded is used here, not Run, so that after a refusal the typed text stays in the
// boxes to be corrected.
bool TfrmTransactionSerialNumber::Save()
{
    // What is typed in the header boxes counts even while a box still has the focus.
    if (edtEntryDate->IsValidDate() && edtEntryDate->Date() != FModule->Header().EntryDate &&
        !RunGuarded([&] { FModule->SetEntryDate(edtEntryDate->Date()); }))
        return false;
    if (edtPreparedBy->text() != FModule->Header().PersonCharge &&
        !RunGuarded([&] { FModule->SetPersonCharge(edtPreparedBy->text()); }))
        return false;
    if (!RunGuarded([&] { FModule->SaveData(); }))
        return false;
    ShowHeader();
    return true;
}

void TfrmTransactionSerialNumber::PrintEntry(bool preview)
{
    // What is on the screen is saved and committed first, then printed as stored; a save that
    // fails prints nothing. The window is disabled only after the save: a box losing the focus
    // would otherwise try its text first and, refused, put the stored text back unseen by the save.
    if (!Save() || FModule->IsNew() || FModule->IsChanged())
        return;
    // This point is reached only with a stored and unchanged document. Save also returns true when
    // there was nothing to store, so an untouched new document, whose EntryID is still -1, is
    // stopped by the IsNew test above.
    setEnabled(false);
    // The destructor enables the window again however the method ends, an exception included.
    struct Enable {
        TfrmTransactionSerialNumber* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("EntryID");
    print.KeyValue = FModule->Header().EntryID;
    print.Caption = Caption();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

bool TfrmTransactionSerialNumber::HasUnsavedWork()
{
    // A new document counts as changed from the start, so the chosen type decides: without one it
    // holds nothing worth keeping.
    return FModule->IsChanged() && FModule->Header().TransactionType > 0;
}

// What was entered since the last save goes with the document's transaction.
void TfrmTransactionSerialNumber::DropChanges()
{
    FModule->CancelChanges();
}

void TfrmTransactionSerialNumber::keyPressEvent(QKeyEvent* event)
{
    // In the number box Escape puts back the proposed number, or the stored one for an existing
    // document, and goes no further, so the base class doesn't see the key. With 105 proposed and
    // 200 typed, the box shows 105 again.
    if (event->key() == Qt::Key_Escape && edtEntryNo->hasFocus()) {
        edtEntryNo->setText(FModule->ProposedNumber());
        return;
    }
    TfrmActivity::keyPressEvent(event);
}

bool TfrmTransactionSerialNumber::eventFilter(QObject* watched, QEvent* event)
{
    // The typed character is compared, not the key code, so this works on any keyboard layout.
    // Returning true keeps the key from reaching the box.
    if (watched == edtEntryNo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'"))
        return true;
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // lines are not deleted here
        if (IsCtrlKey(key, Qt::Key_Delete))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) &&
            DBGrid1->currentColumn() == ColSN) {
            // A held key repeats; the repeats are swallowed without opening the dialog again. In
            // the other columns these keys go on to the grid as usual.
            if (!key->isAutoRepeat())
                EnterSerialNumbers(DBGrid1->currentRow());
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

void RegisterSerialNumberForms()
{
    RegisterPageForm(QStringLiteral("TfrmTransactionSerialNumber"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        // A record id that is not a number, an empty one included, opens a new document: "17"
        // opens document 17 and "" gives -1, which OpenEntry takes as new.
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmTransactionSerialNumber>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok ? id : -1);
    });
}
