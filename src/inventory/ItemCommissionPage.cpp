// The item card's commissions page: the item's commission rules in a grid of their codes and
// sentences, with the commission code search, the commission-range card and the grid's keys.

#include "inventory/ItemForm.h"

#include "core/ComDesc.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "inventory/ItemDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ComSearchForm.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {

constexpr int ColCode = 0;
constexpr int ColDescription = 1;

// The search button's picture: three dots.
QIcon SearchDots()
{
    // Drawn in code on a transparent ground: three squares of two pixels, starting at x 3, 7 and
    // 11.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x : {3, 7, 11})
        painter.drawRect(x, 10, 2, 2);
    return QIcon(picture);
}

// The code cell's editor carries the search button at its right edge.
class TCommissionCodeDelegate : public QStyledItemDelegate {
public:
    TCommissionCodeDelegate(QObject* parent, std::function<void()> search) : QStyledItemDelegate(parent), FSearch(std::move(search)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setMaxLength(5);
            QAction* button = edit->addAction(SearchDots(), QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("actSearchCode"));
            button->setText(QStringLiteral("..."));
            // A local copy lets the lambda hold the function itself and not a pointer to the
            // delegate.
            const std::function<void()> search = FSearch;
            // Queued: the editor hands its text over first, as the focus leaves it.
            QObject::connect(button, &QAction::triggered, edit, [search, edit] {
                // The call is queued on the editor's parent, because the editor may be destroyed
                // before the queue is reached, and Qt drops calls queued for a destroyed object.
                QMetaObject::invokeMethod(edit->parentWidget(), [search] { search(); }, Qt::QueuedConnection);
            });
        }
        return editor;
    }

private:
    std::function<void()> FSearch;
};

} // namespace

void TfrmItem::BuildCommissionPage(QWidget* page)
{
    // The grid starts with the single empty row in which a new rule is typed; ShowCommissions
    // keeps such a row at the end.
    NvDBGrid1 = new QTableWidget(1, 2, page);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->setGeometry(8, 8, 680, 250);
    NvDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    // A key typed starts the code; a double-click opens the search instead.
    NvDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    NvDBGrid1->setColumnWidth(ColCode, 90);
    NvDBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    NvDBGrid1->setItemDelegateForColumn(ColCode, new TCommissionCodeDelegate(NvDBGrid1, [this] { ShowSearchCom(); }));
    NvDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The action is added to the menu and to the grid as well: the menu shows it, while the
    // shortcut's context limits the keys to the grid and its children, so they do nothing
    // elsewhere on the card.
    const auto entry = [this](const char* name, const char* caption, QKeySequence keys) {
        QAction* a = PopupMenu1->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        NvDBGrid1->addAction(a);
        return a;
    };
    NewCommission1 = entry("NewCommission1", "New Commission", QKeySequence(Qt::CTRL | Qt::Key_E));
    New1 = entry("New1", "&New", QKeySequence(Qt::CTRL | Qt::Key_I));
    Delete1 = entry("Delete1", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D));
    Refresh1 = entry("Refresh1", "&Refresh", QKeySequence(Qt::CTRL | Qt::Key_R));

    connect(NvDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(NvDBGrid1->viewport()->mapToGlobal(at)); });
    connect(NvDBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // ShowCommissions writes cells too, and each write raises this signal. Without the
        // FLoading test those writes would be taken for typed codes and lead back into
        // SetCommissionCode.
        if (FLoading || column != ColCode)
            return;
        const QString text = NvDBGrid1->item(row, column) ? NvDBGrid1->item(row, column)->text() : QString();
        // The result is kept because the signal cannot return it; HandOverCommissionEditor reads
        // it after closing the editor.
        FCommissionRefused = !SetCommissionCode(row, text);
    });
    connect(NvDBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColCode)
            QMetaObject::invokeMethod(this, [this] { ShowSearchCom(); }, Qt::QueuedConnection);
    });
    // Queued, as every dialog a key opens: the key has done its work first.
    connect(New1, &QAction::triggered, this, [this] { RunGuarded([this] { NewCommissionRow(); }); });
    connect(Delete1, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteCommission(); }); });
    connect(Refresh1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            FModule->RefreshCommissions();
            ShowCommissions();
        });
    });
    connect(NewCommission1, &QAction::triggered, this, [this] { RunGuarded([this] { NewCommissionRange(); }); });
    // The grid left (for a control of the card): its rows begin at the first again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Interested just in focus that leaves the grid or a child of it, such as the open cell
        // editor.
        if (!NvDBGrid1 || !old || !(old == NvDBGrid1 || NvDBGrid1->isAncestorOf(old)))
            return;
        // Moves within the grid do not count, nor does focus lost to another window or
        // application: a search dialog must find the same row current when it closes.
        if (!now || now == NvDBGrid1 || NvDBGrid1->isAncestorOf(now) || now->window() != window())
            return;
        QMetaObject::invokeMethod(this, [this] { CommissionGridLeft(); }, Qt::QueuedConnection);
    });
}

void TfrmItem::ShowCommissions()
{
    // The column titles in the user's language, once the card's language is loaded.
    if (auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
        NvDBGrid1->setHorizontalHeaderLabels({language->LanguageText(QStringLiteral("NvDBGrid1.CODE"), QStringLiteral("Code")),
                                              language->LanguageText(QStringLiteral("NvDBGrid1.DESCRIPTION"),
                                                                     QStringLiteral("Description"))});
    // The previous value is restored at the end instead of false, so a call made while the card is
    // loading does not end that state early.
    const bool loading = FLoading;
    FLoading = true;
    const QList<int>& ids = FModule->Commissions();
    const int row = NvDBGrid1->currentRow();
    const int column = std::max(0, NvDBGrid1->currentColumn());
    // One row more than there are rules: three rules give four rows, the last of them empty.
    NvDBGrid1->setRowCount(int(ids.size()) + 1);
    TIBSQL& q = FModule->LookupStatement();
    TComDesc describer;
    for (int r = 0; r <= int(ids.size()); ++r) {
        const int id = r < int(ids.size()) ? ids.at(r) : 0;
        const QString code =
            id > 0 ? SelectText(q, QStringLiteral("select Code from ComissionRange where ComissionID = ?"), {id}).trimmed() : QString();
        // The cells are written in place: the code cell may be the one whose editor is closing.
        const QString shown = code.isEmpty() && id > 0 ? QString::number(id) : code;
        if (QTableWidgetItem* cell = NvDBGrid1->item(r, ColCode))
            cell->setText(shown);
        else
            NvDBGrid1->setItem(r, ColCode, new QTableWidgetItem(shown));
        const QString sentence = id > 0 ? describer.GetDescription(q, id).left(300) : QString();
        if (QTableWidgetItem* cell = NvDBGrid1->item(r, ColDescription)) {
            cell->setText(sentence);
        } else {
            auto* description = new QTableWidgetItem(sentence);
            description->setFlags(description->flags() & ~Qt::ItemIsEditable);
            NvDBGrid1->setItem(r, ColDescription, description);
        }
    }
    // The old position is kept where it still exists. With no current row, -1 becomes 0; after the
    // list shrinks from three rules to two, row 3 becomes 2, the empty row.
    NvDBGrid1->setCurrentCell(std::clamp(row, 0, int(ids.size())), column);
    FLoading = loading;
}

bool TfrmItem::SetCommissionCode(int row, const QString& text)
{
    // A copy, because SetCommissions changes the module's list; the checks below work on the rules
    // as they were before the edit.
    const QList<int> before = FModule->Commissions();
    const bool ok = RunGuarded([&] {
        namespace R = ProjectResourceString;
        const QString code = text.trimmed();
        QList<int> ids = before;
        if (code.isEmpty()) {
            // A rule's code emptied is refused (Delete takes the row off); the empty row stays empty.
            if (row >= 0 && row < int(ids.size()))
                throw Exception(Format(R::MSG_ERROR_UPDATEDATA_1.Text(), {R::SCode.Text()}));
            return;
        }
        TIBSQL& q = FModule->LookupStatement();
        // A code no rule has; then one that names no rule of items, refused the same way: there
        // is no rule of items with it.
        ValidateCommissionCode(q, code);
        const int id = SelectInteger(q, QStringLiteral("select ComissionID from ComissionRange where CalculateFromOf=1 and Code = ?"),
                                     {code});
        if (id <= 0)
            throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_5.Text(),
                                   {R::SCode.Text() + QStringLiteral(" \"") + code + QLatin1Char('"')}));
        // The item holds a rule once.
        const int at = ids.indexOf(id);
        // Retyping a row's own code passes. With rules A and B, typing B into row 0 finds it at 1
        // and is refused, as is typing it into the empty row 2.
        if (at >= 0 && at != row)
            throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_1.Text(), {code}));
        // A row that has a rule gets the new one in its place; the empty row appends.
        if (row >= 0 && row < int(ids.size()))
            ids[row] = id;
        else
            ids << id;
        FModule->SetCommissions(ids);
    });
    // Drawn again after a refusal as well: the module's list is then unchanged, so the refused
    // text gives way to the stored code.
    ShowCommissions();
    return ok;
}

void TfrmItem::ShowSearchCom()
{
    if (Closing() || !NvDBGrid1)
        return;
    // Row and code are taken before the dialog opens, so the choice lands in the row the search
    // was started from.
    const int row = std::max(0, NvDBGrid1->currentRow());
    QString code = NvDBGrid1->item(row, ColCode) ? NvDBGrid1->item(row, ColCode)->text().trimmed() : QString();
    bool chosen = false;
    RunGuarded([&] {
        TIBTransaction* transaction = FModule->WorkTransaction();
        // The search reads in the module's transaction, which may have ended with the last save.
        if (!transaction->InTransaction())
            transaction->StartTransaction();
        TfrmComSearch search(this, FDatabase, transaction, QStringLiteral("Where CalculateFromOf=1"));
        search.LocateCode(code);
        if (search.ShowModal() != mrOk)
            return;
        // Copied out here, since the search form is gone once the lambda ends.
        code = search.GetSelectedCode().trimmed();
        chosen = !code.isEmpty();
    });
    if (!chosen)
        return;
    NvDBGrid1->setCurrentCell(row, ColCode);
    SetCommissionCode(row, code);
    NvDBGrid1->setFocus();
}

void TfrmItem::NewCommissionRow()
{
    // An open editor is closed first, so that its text is stored under its own row before the
    // current cell moves. The row count is read afterwards, as storing may have added a row.
    HandOverCommissionEditor();
    NvDBGrid1->setCurrentCell(NvDBGrid1->rowCount() - 1, ColCode);
    QMetaObject::invokeMethod(this, [this] { ShowSearchCom(); }, Qt::QueuedConnection);
}

void TfrmItem::DeleteCommission()
{
    const int row = NvDBGrid1->currentRow();
    QList<int> ids = FModule->Commissions();
    // The empty row's index equals the number of rules, so there is nothing to remove for it.
    if (row < 0 || row >= int(ids.size()))
        return;
    ids.removeAt(row);
    FModule->SetCommissions(ids);
    ShowCommissions();
}

void TfrmItem::NewCommissionRange()
{
    TParamData params;
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(WM_NEWCOMMISSIONRANGE);
    if (OpenPage)
        OpenPage(QStringLiteral("TShowPage_ComissionRange"), QString(), params);
    else
        OpenPageWith(QStringLiteral("TShowPage_ComissionRange"), QString(), params);
}

bool TfrmItem::HandOverCommissionEditor()
{
    QWidget* focused = QApplication::focusWidget();
    // Reset before the focus moves, since a refusal from an earlier edit would otherwise be
    // reported again.
    FCommissionRefused = false;
    // Focus on the grid makes Qt's delegate commit and close the cell editor. That raises
    // cellChanged and runs SetCommissionCode before setFocus returns, so the flag is up to date on
    // the next line.
    if (NvDBGrid1 && focused && focused != NvDBGrid1 && NvDBGrid1->isAncestorOf(focused))
        NvDBGrid1->setFocus();
    return !FCommissionRefused;
}

void TfrmItem::CommissionGridEnter()
{
    // A refused code keeps the clerk in the grid.
    if (!HandOverCommissionEditor())
        return;
    const int row = NvDBGrid1->currentRow();
    if (row >= 0 && row < int(FModule->Commissions().size())) {
        // A row with its rule: the next row (the empty one after the last), at its code.
        NvDBGrid1->setCurrentCell(row + 1, ColCode);
        return;
    }
    // Enter on the empty row ends the entry of rules and goes on to the card's next control.
    SelectNextControl(this, true);
}

void TfrmItem::CommissionGridLeft()
{
    // The call was queued, so the card may be closing by now or the focus may be back on the grid;
    // the row then stays where it is.
    if (Closing() || !NvDBGrid1 || NvDBGrid1->hasFocus())
        return;
    const bool loading = FLoading;
    FLoading = true;
    NvDBGrid1->setCurrentCell(0, ColCode);
    FLoading = loading;
}
