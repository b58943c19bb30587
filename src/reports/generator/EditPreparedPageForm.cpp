/*
 * Shows the text items of one prepared page in a three-column grid and writes the altered texts
 * back to that same page. The constructor builds FRows, a sorted list of item indexes. The filling
 * of the grid and StoreTexts both go through it, so row r stands for item FRows[r]. The page is
 * held by pointer, not copied: it must outlive the form, and its items must not be added, removed
 * or reordered while the form is open. Edits stay in the grid until OK calls StoreTexts.
 */
#include "EditPreparedPageForm.h"

#include "report/PreparedPages.h"
#include "rtl/ResString.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cmath>

namespace EditPreparedPageText {
constinit TResString TOP{"RPTPREVIEW_EDITPAGE_TOP", "Top (mm)"};
constinit TResString LEFT{"RPTPREVIEW_EDITPAGE_LEFT", "Left (mm)"};
constinit TResString TEXT{"RPTPREVIEW_EDITPAGE_TEXT", "Text"};

// The message tables translate these texts.
const TResStringGroup EditPreparedPageTexts{&TOP, &LEFT, &TEXT};
} // namespace EditPreparedPageText

namespace {

// Must match the place of the text caption in the header labels; columns 0 and 1 hold the top and
// left positions.
constexpr int TextColumn = 2;

// Texts of several lines are typed in an editor that keeps their line breaks.
class TPageTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // StoreTexts finds an open editor by the object name given here, so the two names must change
    // together.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QPlainTextEdit(parent);
        e->setObjectName(QStringLiteral("edtPageText"));
        // Tab moves on to the next cell instead of putting a tab character into the text.
        e->setTabChangesFocus(true);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    // Called by the grid when an edit ends, and directly by StoreTexts for an edit still open. The
    // cast relies on createEditor making nothing but QPlainTextEdit.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
    }
};

// One decimal, so 12.34 shows as 12.3; an infinite or NaN position gives an empty cell.
QString Millimetres(double v) { return std::isfinite(v) ? QString::number(v, 'f', 1) : QString(); }

} // namespace

TfrmEditPreparedPage::TfrmEditPreparedPage(QWidget* owner, TfrxPreparedPage* page) : TAnchestorForm(owner), FPage(page)
{
    setObjectName(QStringLiteral("frmEditPreparedPage"));
    SetCaption(QStringLiteral("Edit Page"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 420);
    auto* root = new QVBoxLayout(this);
    grdItems = new QTableWidget(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setColumnCount(3);
    grdItems->setHorizontalHeaderLabels({EditPreparedPageText::TOP.Text(), EditPreparedPageText::LEFT.Text(), EditPreparedPageText::TEXT.Text()});
    grdItems->horizontalHeader()->setStretchLastSection(true);
    grdItems->verticalHeader()->hide();
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid does not take ownership of a delegate, so the grid is made its parent to have it
    // freed.
    grdItems->setItemDelegateForColumn(TextColumn, new TPageTextDelegate(grdItems));
    root->addWidget(grdItems, 1);
    // Without a page FRows stays empty, the grid gets no rows, and StoreTexts returns 0 without
    // touching the pointer.
    if (FPage) {
        for (size_t i = 0; i < FPage->Items.size(); ++i)
            if (FPage->Items[i].Kind == TfrxItemKind::Text)
                FRows.push_back(i);
        // Down the page, then along each line.
        std::stable_sort(FRows.begin(), FRows.end(), [this](size_t a, size_t b) {
            // A rectangle may have a negative width or height. Normalizing makes top and left the
            // smaller edges: y 20 with height -5 sorts, and is shown below, as top 15.
            const QRectF ra = FPage->Items[a].Bounds.normalized(), rb = FPage->Items[b].Bounds.normalized();
            if (std::abs(ra.top() - rb.top()) > 0.5)
                return ra.top() < rb.top();
            return ra.left() < rb.left();
        });
    }
    grdItems->setRowCount(int(FRows.size()));
    for (int r = 0; r < int(FRows.size()); ++r) {
        const TfrxPreparedItem& it = FPage->Items[FRows[size_t(r)]];
        const QRectF b = it.Bounds.normalized();
        for (int c = 0; c < 2; ++c) {
            auto* cell = new QTableWidgetItem(Millimetres(c == 0 ? b.top() : b.left()));
            // Positions are for finding the text on the page only; StoreTexts never reads these
            // two columns.
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdItems->setItem(r, c, cell);
        }
        grdItems->setItem(r, TextColumn, new QTableWidgetItem(it.Text));
    }
    grdItems->resizeColumnToContents(0);
    grdItems->resizeColumnToContents(1);
    if (!FRows.empty())
        grdItems->setCurrentCell(0, TextColumn);

    auto* buttons = new QHBoxLayout();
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
    // The form closes with mrOk only when RunGuarded returns true; otherwise no modal result is
    // set here.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (RunGuarded([this] { StoreTexts(); }))
            SetModalResult(mrOk);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

int TfrmEditPreparedPage::StoreTexts()
{
    // A text still being typed counts.
    if (auto* e = grdItems->findChild<QPlainTextEdit*>(QStringLiteral("edtPageText")); e && e->isVisible()) {
        // The editor does not know its cell, so the current index tells which row the typed text
        // belongs to. Its text must reach the grid before the loop below compares.
        const QModelIndex at = grdItems->currentIndex();
        if (at.isValid() && at.column() == TextColumn)
            grdItems->itemDelegateForColumn(TextColumn)->setModelData(e, grdItems->model(), at);
    }
    int changed = 0;
    for (int r = 0; r < int(FRows.size()); ++r) {
        TfrxPreparedItem& it = FPage->Items[FRows[size_t(r)]];
        const QString text = grdItems->item(r, TextColumn)->text();
        // An untouched item is skipped and so keeps its Value as well as its text.
        if (text == it.Text)
            continue;
        it.Text = text;
        it.Value = QVariant();
        ++changed;
    }
    return changed;
}
