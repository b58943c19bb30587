/*
 * Builds the small widgets an entry window is put together from, wires its buttons to callbacks,
 * and handles the typing details of amounts, document numbers and grid cells. The free functions
 * keep nothing between calls: widgets go to a Qt owner and callbacks are copied into the
 * connections. The combo box does hold state, a flag that outlives the closing of its list until
 * the event loop runs again.
 */
#include "inventory/InventoryWindowParts.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/TypedAmount.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

QToolButton* NewEntryToolButton(QWidget* owner, const char* name, const char* text, const char* icon,
                                QStyle::StandardPixmap fallback)
{
    auto* b = new QToolButton(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QLabel* NewBuddyLabel(QWidget* owner, const char* name, const char* text, QWidget* buddy)
{
    auto* l = new QLabel(QString::fromLatin1(text), owner);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

TEntryCloseButtons NewEntryCloseButtons(QWidget* owner)
{
    TEntryCloseButtons b;
    const auto button = [owner](const char* name, const char* text, const char* icon, QStyle::StandardPixmap fallback) {
        auto* p = new QPushButton(QString::fromLatin1(text), owner);
        p->setObjectName(QString::fromLatin1(name));
        p->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        // Push buttons in a dialog are auto-default, so without this Enter in a field could press
        // one of them.
        p->setAutoDefault(false);
        return p;
    };
    // The doubled ampersand shows as one; a single one would mark a mnemonic.
    b.SaveClose = button("btnSaveClose", "Save && Close", "document-save", QStyle::SP_DialogSaveButton);
    b.SaveNew = button("btnSaveNew", "Save && New", "document-new", QStyle::SP_FileIcon);
    b.Cancel = button("buttonCancel", "Cancel", "dialog-cancel", QStyle::SP_DialogCancelButton);
    // The row has no parent yet: the caller adds it to a layout, which then owns it.
    b.Row = new QHBoxLayout;
    b.Row->addStretch(1);
    for (QPushButton* p : {b.SaveClose, b.SaveNew, b.Cancel})
        b.Row->addWidget(p);
    return b;
}

void ConnectEntryMoves(QWidget* window, QAbstractButton* previous, QAbstractButton* next, QAbstractButton* saveNew,
                       QAbstractButton* saveClose, QAbstractButton* cancel, const TEntryMoves& moves)
{
    // The callbacks are copied, so moves may be a temporary. With window as the context the
    // connections end when it is destroyed. An empty callback would throw when its button is
    // clicked.
    QObject::connect(previous, &QAbstractButton::clicked, window, [f = moves.Previous] { f(); });
    QObject::connect(next, &QAbstractButton::clicked, window, [f = moves.Next] { f(); });
    QObject::connect(saveNew, &QAbstractButton::clicked, window, [f = moves.SaveNew] { f(); });
    QObject::connect(saveClose, &QAbstractButton::clicked, window, [window, save = moves.Save] {
        if (save())
            window->close();
    });
    QObject::connect(cancel, &QAbstractButton::clicked, window, [window] { window->close(); });
}

Currency ParseEnteredAmount(const QString& text, bool bracketsNegative)
{
    const QString t = text.trimmed();
    // A negative typed as the grids show it, in brackets.
    if (bracketsNegative && t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // With the flag on, "(1250)" is parsed as 1250 and negated. A second sign inside, as in
        // "((5))" or "(-5)", is refused, since it would turn the amount positive again.
        const QString inner = t.mid(1, t.size() - 2).trimmed();
        if (inner.startsWith(QLatin1Char('(')) || inner.startsWith(QLatin1Char('-')))
            throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + t + QLatin1Char('\'')}));
        try {
            return -ParseTypedAmount(inner);
        } catch (const Exception&) {
            // Raised anew so that the message quotes the whole text with its brackets, not just
            // the inner part.
            throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + t + QLatin1Char('\'')}));
        }
    }
    return ParseTypedAmount(text);
}

void OpenRegisteredPage(const QString& page, const QString& idText, const TParamData& params)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // The registry object is shared, so what an earlier call left is cleared first; the key and
    // parameters must be set before ShowPage, which is given just the page name.
    pages->ClearParams();
    pages->SetIDText(idText);
    pages->Params() = params;
    pages->ShowPage(page);
}

bool NumberBoxRefusesKey(QLineEdit* box, QKeyEvent* key)
{
    const QString text = key->text();
    if (text == QStringLiteral("'"))
        return true;
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.at(0);
    const bool replaces = c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('/');
    const int caret = box->cursorPosition();
    // Selecting one character makes the box overwrite it when it handles the key. With a maximum
    // of 5, "12345" and the caret after the 2, typing 9 gives "12945". At the end of a full box
    // nothing is selected.
    if (replaces && box->text().size() >= box->maxLength() && !box->hasSelectedText() && caret < box->text().size())
        box->setSelection(caret, 1);
    return false;
}

void CommitGridEditor(QTableWidget* grid)
{
    // Moving the focus to the grid makes the open editor lose it, which is when the delegate
    // commits and closes. If the grid itself has the focus there is nothing to commit.
    if (QWidget* editor = grid->focusWidget(); editor && editor != grid && grid->isAncestorOf(editor))
        grid->setFocus();
}

void SetGridCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

QString TakeGridEditorText(QTableWidget* grid, const QString& held, const QString& typed)
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !grid->isAncestorOf(editor))
        return typed;
    // The typed text is taken before held replaces it, because the focus change commits whatever
    // the editor contains then. Pending events run before the return, so handlers may already have
    // run when the caller goes on.
    const QString text = editor->text();
    editor->setText(held);
    grid->setFocus();
    QApplication::processEvents();
    return text;
}

void TNewEntryCombo::showPopup()
{
    SetEntryText(NewEntryText);
    QComboBox::showPopup();
}

void TNewEntryCombo::hidePopup()
{
    QComboBox::hidePopup();
    SetEntryText(QString());
    // Raised after the list has closed and lowered by a queued call, so handlers that run before
    // control returns to the event loop still see it set.
    PickedFromList = true;
    QMetaObject::invokeMethod(this, [this] { PickedFromList = false; }, Qt::QueuedConnection);
}

void TNewEntryCombo::SetEntryText(const QString& text)
{
    // Without an entry carrying NewEntryData the list stays unchanged.
    if (const int entry = findData(NewEntryData); entry >= 0)
        setItemText(entry, text);
}

QWidget* TReservedValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setMaxLength(80);
    return editor;
}
