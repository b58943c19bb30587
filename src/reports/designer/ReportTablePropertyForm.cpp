/*
 * Shows the related tables of a report definition in a grid and lets the user add tables with
 * their join texts. The constructor copies the definition through XML, and FillTables lists what
 * the copy holds. FStates runs parallel to the grid rows: 0 for a row that came from the
 * definition, 1 for one added here. OK runs StoreNewTables, which checks all added rows and then
 * writes them into the copy, after which the window in FTag is told to rebuild. ClearTables
 * changes the copy at once, without waiting for OK.
 */
#include "reports/designer/ReportTablePropertyForm.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/framework/ReportTables.h"

#include "core/UtilitySQL.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/designer/ReportDesignerText.h"
#include "core/CommonText.h"
#include "rtl/Format.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace Txt = ReportDesignerText;

namespace {

// The cell editors take at most what the grid's fields hold: a table name of 100 characters,
// a join text of 500.
class TTableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cast succeeds when the standard editor is a line edit, as it is for plain text; any
    // other editor is passed on without a limit. The limit acts on typing and does not shorten
    // text already in the definition.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(index.column() == 0 ? TfrmRelatedTables::MaxTableNameLength : TfrmRelatedTables::MaxJoinFieldsLength);
        return editor;
    }
};

// A row added and left as it came, with nothing typed into it, is no table.
bool UntouchedRow(const TfrmRelatedTables::TTableRow& row)
{
    // A row with a join text but no table name is not untouched: it goes on to the checks and is
    // refused there. Blanks alone count as nothing typed.
    return row.TableState == 1 && row.TableName.trimmed().isEmpty() && row.JoinFields.trimmed().isEmpty();
}

} // namespace

TfrmRelatedTables::TfrmRelatedTables(QWidget* owner, const TReportDefinition& definition) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmRelatedTables"));
    SetCaption(QStringLiteral("Report Tables Properties"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(640, 360);
    // The form's own copy: the caller's definition is never written.
    FReportDoc.LoadFromXml(definition.ToXml());
    // FRoot refers into FReportDoc, so it is taken after the copy has been loaded. All later
    // reading and writing goes through it.
    FRoot = FReportDoc.Root();
    auto* root = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Related Tables"), this);
    label->setObjectName(QStringLiteral("lblRelatedTables"));
    root->addWidget(label);
    NvDBGrid1 = new QTableWidget(0, 2, this);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Table Name"), QStringLiteral("Join Fields")});
    NvDBGrid1->setColumnWidth(0, 128);
    NvDBGrid1->setColumnWidth(1, 458);
    NvDBGrid1->horizontalHeader()->setStretchLastSection(true);
    NvDBGrid1->verticalHeader()->hide();
    NvDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid does not take ownership of a delegate, so the grid is made its parent and frees it.
    NvDBGrid1->setItemDelegate(new TTableCellDelegate(NvDBGrid1));
    NvDBGrid1->installEventFilter(this);
    root->addWidget(NvDBGrid1, 1);
    auto* buttons = new QHBoxLayout();
    BitBtn1 = new QPushButton(ThemeIcon(QStringLiteral("edit-clear-all"), QStyle::SP_DialogResetButton), QStringLiteral("Clear Tables"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Without this, Enter would press whichever button has the focus; as it is, OK remains the
    // default.
    BitBtn1->setAutoDefault(false);
    auto* add = new QPushButton(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder), QStringLiteral("Add Table"), this);
    add->setObjectName(QStringLiteral("btnAddTable"));
    add->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    btnOk = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnClose = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setProperty("Cancel", true);
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AppendRow(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { ClearTables(); }); });
    // A refused row ends the handler before anything is posted, and the dialog stays open with the
    // rows as typed. The message is posted, not sent, so the rebuild is not carried out inside
    // this handler. Without a window in FTag nobody is told.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (!RunGuarded([this] { StoreNewTables(); }))
            return;
        if (FTag)
            PostMessage(FTag, WM_REPORT_REBUILD, 0, 1);
        SetModalResult(mrOk);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Comes last because it needs both the grid and FRoot.
    FillTables();
}

TfrmRelatedTables::~TfrmRelatedTables()
{
    if (FLanguageForm)
        FLanguageForm->ReleaseLanguage();
}

// The second step of construction can raise. The form is then deleted here, because the caller
// never receives a pointer to it and it would otherwise remain with its owner. The caller gets a
// finished form or the exception.
TfrmRelatedTables* TfrmRelatedTables::CreateOnDefinition(QWidget* owner, const TReportDefinition& definition)
{
    auto* form = new TfrmRelatedTables(owner, definition);
    try {
        form->AfterConstructionOrRaise();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

void TfrmRelatedTables::FormCreate(QObject* /*sender*/)
{
    FLanguageForm = new TLanguageForm(this);
    FLanguageForm->setObjectName(QStringLiteral("LanguageForm1"));
    FLanguageForm->LoadLanguage();
    NvDBGrid1->setHorizontalHeaderLabels(Txt::TableGridTitles());
    LoadColorScheme();
    ApplySkin();
}

// Starts over from the definition: grid and states are emptied together, and each table read gets
// state 0, so StoreNewTables will not add it a second time.
void TfrmRelatedTables::FillTables()
{
    NvDBGrid1->setRowCount(0);
    FStates.clear();
    const TRptList tables = FRoot.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        NvDBGrid1->insertRow(i);
        NvDBGrid1->setItem(i, 0, new QTableWidgetItem(tables[i].Text("TABLENAME")));
        NvDBGrid1->setItem(i, 1, new QTableWidgetItem(tables[i].Text("JOINFIELDS")));
        FStates.push_back(0);
    }
}

// A cell that was never given an item yields null and is read as empty text. A row without an
// entry in FStates counts as added.
std::vector<TfrmRelatedTables::TTableRow> TfrmRelatedTables::Rows() const
{
    std::vector<TTableRow> rows;
    for (int r = 0; r < NvDBGrid1->rowCount(); ++r) {
        TTableRow row;
        row.TableName = NvDBGrid1->item(r, 0) ? NvDBGrid1->item(r, 0)->text() : QString();
        row.JoinFields = NvDBGrid1->item(r, 1) ? NvDBGrid1->item(r, 1)->text() : QString();
        row.TableState = r < int(FStates.size()) ? FStates[size_t(r)] : 1;
        rows.push_back(row);
    }
    return rows;
}

// The state is pushed along with the row to keep the two in step. The new row becomes the current
// one and the grid takes the focus, so that typing goes straight into the table name.
void TfrmRelatedTables::AppendRow()
{
    const int r = NvDBGrid1->rowCount();
    NvDBGrid1->insertRow(r);
    NvDBGrid1->setItem(r, 0, new QTableWidgetItem());
    NvDBGrid1->setItem(r, 1, new QTableWidgetItem());
    FStates.push_back(1);
    NvDBGrid1->setCurrentCell(r, 0);
    NvDBGrid1->setFocus();
}

void TfrmRelatedTables::DeleteCurrentRow()
{
    const int r = NvDBGrid1->currentRow();
    if (r < 0)
        return;
    const QString name = NvDBGrid1->item(r, 0) ? NvDBGrid1->item(r, 0)->text() : QString();
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {name}), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // Row and state go together, otherwise every later row would take the state of its neighbour:
    // with states 0, 0, 1, deleting row 1 must leave 0, 1.
    NvDBGrid1->removeRow(r);
    FStates.erase(FStates.begin() + r);
}

// In an empty grid the current row and the row count less one are both -1, so Down adds the first
// row as well. Returning true uses up the key, so the grid does not also move or edit because of
// it.
bool TfrmRelatedTables::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NvDBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Down on the last row, or Insert, adds a row; Ctrl+Delete deletes one after asking.
        if ((key->key() == Qt::Key_Down && NvDBGrid1->currentRow() == NvDBGrid1->rowCount() - 1) || key->key() == Qt::Key_Insert) {
            AppendRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            RunGuarded([this] { DeleteCurrentRow(); });
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// The used columns and the groups are dropped along with the tables, so the copy keeps none that
// were chosen from them.
void TfrmRelatedTables::ClearTables()
{
    FRoot.Child("RELATEDTABLES").List("TABLE").Clear();
    FRoot.Child("USEDCOLUMNS").List("COLUMN").Clear();
    FRoot.Child("REPORTGROUPS").List("GROUP").Clear();
    NvDBGrid1->setRowCount(0);
    FStates.clear();
}

// Works in two passes, so that a refusal in the third row leaves the copy without the first two as
// well. Rows with state 0 and untouched rows are passed over in both.
void TfrmRelatedTables::StoreNewTables()
{
    // An editor still open gives its text to the grid first.
    if (QWidget* editor = QApplication::focusWidget(); editor && NvDBGrid1->isAncestorOf(editor) && editor != NvDBGrid1)
        NvDBGrid1->setFocus();
    // A letter or underscore first, then letters, digits, underscores or dollar signs: ORDERS_2
    // passes, while 2ORDERS, A.B and an empty name do not.
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*$)"));
    const std::vector<TTableRow> rows = Rows();
    // The tables a row may name are the report's own.
    QStringList own, readable;
    // The two table lists are fetched once, and not at all when there is no added row to check.
    for (const TTableRow& r : rows)
        if (r.TableState == 1 && !UntouchedRow(r)) {
            own = ReportTableList(FRoot);
            readable = ReportReadableTables(FRoot);
            break;
        }
    // Every row is checked before the first one is stored.
    for (const TTableRow& r : rows) {
        if (r.TableState != 1 || UntouchedRow(r))
            continue;
        const QString table = r.TableName.trimmed();
        // A working copy for the check; the text stored later keeps its parameters. "D >=
        // :PARAMDATE1" is tested as "D >= 0", while :PARAMDATE12 is not replaced, because a word
        // must end after the digit.
        QString join = r.JoinFields;
        // The period parameters are the only parameters a join may name.
        join.replace(QRegularExpression(QStringLiteral(R"(:PARAMDATE[1-4]\b)"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("0"));
        if (!name.match(table).hasMatch() || !IsSelfContainedSQLCondition(join))
            throw Exception(Txt::TABLE_REFUSED.Text().arg(table.isEmpty() ? r.JoinFields : table));
        if (!IsReportTable(own, table))
            throw Exception(ReportFrameworkText::TABLE_NOT_OWN.Text().arg(table));
        // Searches the text as typed for a readable table the join may not use; an empty result
        // means none was found.
        const QString foreign = ForeignTableInText(r.JoinFields, readable);
        if (!foreign.isEmpty())
            throw Exception(ReportFrameworkText::TEXT_READS_TABLE.Text().arg(r.JoinFields, table, foreign));
    }
    const TRptList tables = FRoot.Child("RELATEDTABLES").List("TABLE");
    for (const TTableRow& r : rows) {
        if (r.TableState != 1 || UntouchedRow(r))
            continue;
        // The name is stored trimmed, just as it was checked, and the join text exactly as typed.
        const TRptNode t = tables.AddTable(r.TableName.trimmed());
        t.SetText("JOINFIELDS", r.JoinFields);
    }
    // The rows are stored: a second OK adds them no more.
    for (int& s : FStates)
        s = 0;
}
