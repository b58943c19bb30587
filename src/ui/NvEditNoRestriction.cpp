#include "ui/NvEditNoRestriction.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QTimer>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace editnorestriction_detail {

bool IsEditTypeControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}

// A key that changes the text without being a typed character: cutting, undoing, redoing.
bool IsHiddenEditKey(QKeyEvent* e)
{
    return e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
           e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord) ||
           e->matches(QKeySequence::DeleteEndOfLine);
}

} // namespace editnorestriction_detail


// ------------------------------------------------------------------ TNvEditNoRestriction

TNvEditNoRestriction::TNvEditNoRestriction() = default;

TNvEditNoRestriction::~TNvEditNoRestriction()
{
    for (auto& item : FList)
        item.reset();
    FList.clear();
}

void TNvEditNoRestriction::RegisterControl(QWidget* control)
{
    FList.push_back(std::make_unique<TNvInvoiceComponent>(this, control));
}

QWidget* TNvEditNoRestriction::RegisteredControlOf(QWidget* control) const
{
    for (QWidget* w = control; w; w = w->parentWidget())
        for (const auto& item : FList)
            if (item->GetControl() == w)
                return w;
    return nullptr;
}

bool TNvEditNoRestriction::IsRestricted(QWidget* control)
{
    return control && RegisteredControlOf(control) != nullptr;
}

int TNvEditNoRestriction::IndexOfControl(QWidget* control) const
{
    QWidget* registered = RegisteredControlOf(control);
    for (size_t i = 0; i < FList.size(); ++i)
        if (registered && FList[i]->GetControl() == registered)
            return int(i);
    throw EAssertionFailed(QStringLiteral("EditNoRestriction - control is not registered"));
}

bool TNvEditNoRestriction::CanEditNumber()
{
    const TPreferenceData* prefs = GetPreferenceData();
    return prefs && prefs->CanEditInvoiceNumber;
}

void TNvEditNoRestriction::CheckEditRight()
{
    if (!CanEditNumber())
        throw Exception(ProjectResourceString::MSG_ERR_EDITINVOICENO.Text());
}

void TNvEditNoRestriction::HandleKeyDown(int& key, Qt::KeyboardModifiers shift, QWidget* control)
{
    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        if (IsRestricted(control)) {
            try {
                CheckEditRight();
            } catch (...) {
                key = 0;
                throw;
            }
        }
    } else if ((shift & Qt::ControlModifier) && (key == Qt::Key_V || key == Qt::Key_F7) && IsRestricted(control)) {
        try {
            CheckEditRight();
        } catch (...) {
            key = 0;
            FList.at(size_t(IndexOfControl(control)))->MarkPasteRefused();
            throw;
        }
    }
}

void TNvEditNoRestriction::HandleKeyPress(QChar& key, QWidget* control)
{
    const char16_t c = key.unicode();
    const bool guarded = c == 8 || (c >= 33 && c <= 43) || (c >= 45 && c <= 126);
    if (!guarded || !IsRestricted(control))
        return;
    try {
        CheckEditRight();
    } catch (...) {
        key = QChar();
        throw;
    }
}

// ------------------------------------------------------------------ TNvDrawGridRestriction

TNvDrawGridRestriction::TNvDrawGridRestriction() = default;

TNvDrawGridRestriction::~TNvDrawGridRestriction() { FColumns.clear(); }

void TNvDrawGridRestriction::AddColumn(int column) { FColumns.append(QString::number(column)); }

void TNvDrawGridRestriction::RegisterControl(QWidget* control)
{
    if (!qobject_cast<QTableView*>(control))
        throw EAssertionFailed(QStringLiteral("Komponen harus TDrawGrid - Restrict Draw Grid"));
    TNvEditNoRestriction::RegisterControl(control);
}

bool TNvDrawGridRestriction::IsRestricted(QWidget* control)
{
    auto* grid = qobject_cast<QTableView*>(RegisteredControlOf(control));
    if (!grid)
        return false;
    return FColumns.contains(QString::number(grid->currentIndex().column()));
}

// ------------------------------------------------------------------ TNvInvoiceComponent

TNvInvoiceComponent::TNvInvoiceComponent(TNvEditNoRestriction* owner, QWidget* control)
    : FOwner(owner), FControl(control)
{
    if (!control || (!qobject_cast<QTableView*>(control) && !editnorestriction_detail::IsEditTypeControl(control)))
        throw EAssertionFailed(QStringLiteral("EditNoRestriction - Create: control is not an edit or a grid"));
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        Hook(edit);
        FConnections.push_back(connect(edit, &QLineEdit::textChanged, this, [this, edit] { TextChanged(edit); }));
        FHookedContextMenu = true;
    } else if (auto* grid = qobject_cast<QTableView*>(control)) {
        Hook(grid);
        // In-place editors are children of the viewport: hook each one as it appears.
        grid->viewport()->installEventFilter(this);
        FHooked.emplace_back(grid->viewport());
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            Hook(editor);
        // Without a menu of its own, the grid shows none while the number is protected.
        FHookedContextMenu = grid->contextMenuPolicy() == Qt::DefaultContextMenu;
    } else {
        throw Exception(QStringLiteral("EditNoRestriction - Create: Component not found"));
    }
}

TNvInvoiceComponent::~TNvInvoiceComponent()
{
    for (const auto& c : FConnections)
        disconnect(c);
    for (const QPointer<QWidget>& w : FHooked)
        if (w)
            w->removeEventFilter(this);
    FHooked.clear();
    FControl = nullptr;
}

void TNvInvoiceComponent::Hook(QWidget* w)
{
    for (const QPointer<QWidget>& h : FHooked)
        if (h == w)
            return;
    w->installEventFilter(this);
    FHooked.emplace_back(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit != FControl)
        FConnections.push_back(connect(edit, &QLineEdit::textChanged, this, [this, edit] { TextChanged(edit); }));
}

bool TNvInvoiceComponent::IsGrid() const { return qobject_cast<QTableView*>(FControl.data()) != nullptr; }

QString TNvInvoiceComponent::CurrentText() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(FControl.data()))
        return edit->text();
    if (auto* grid = qobject_cast<QTableView*>(FControl.data())) {
        if (auto* editor = grid->viewport()->findChild<QLineEdit*>(); editor && editor->isVisible())
            return editor->text();
        return grid->currentIndex().data(Qt::EditRole).toString();
    }
    return QString();
}

void TNvInvoiceComponent::MarkPasteRefused()
{
    FPasteRefused = true;
    // A change that the refused key still causes comes before control returns to the event
    // loop; after that the mark has nothing left to undo and must not touch later changes.
    QPointer<TNvInvoiceComponent> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->FPasteRefused = false;
    });
}

void TNvInvoiceComponent::TextChanged(QLineEdit* edit)
{
    if (!FPasteRefused)
        return;
    FPasteRefused = false;
    edit->setText(FRememberedText);
}

bool TNvInvoiceComponent::Refuse(QObject*)
{
    // The message goes to the application's exception handler, as a refused key's does.
    return !RunGuarded([] { TNvEditNoRestriction::CheckEditRight(); });
}

bool TNvInvoiceComponent::FilterKey(QObject* watched, QKeyEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    FRememberedText = CurrentText();
    int key = e->key();
    bool refused = false;
    RunGuarded([&] {
        try {
            FOwner->HandleKeyDown(key, e->modifiers(), w);
        } catch (...) {
            refused = true;
            throw;
        }
    });
    if (refused)
        return true;
    if (editnorestriction_detail::IsHiddenEditKey(e) && FOwner->IsRestricted(w))
        return Refuse(watched);
    QChar ch;
    if (e->key() == Qt::Key_Backspace)
        ch = QChar(8);
    else if (!e->text().isEmpty())
        ch = e->text().at(0);
    if (ch.isNull())
        return false;
    RunGuarded([&] {
        try {
            FOwner->HandleKeyPress(ch, w);
        } catch (...) {
            refused = true;
            throw;
        }
    });
    return refused;
}

bool TNvInvoiceComponent::eventFilter(QObject* watched, QEvent* event)
{
    if (!FControl)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ChildPolished:
        // A new in-place editor of a hooked grid (whole by the time it is polished).
        if (IsGrid() && watched == static_cast<QTableView*>(FControl.data())->viewport())
            if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
                Hook(editor);
        return false;
    case QEvent::KeyPress:
        return FilterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        // Text committed by an input method arrives without a key event.
        auto* im = static_cast<QInputMethodEvent*>(event);
        if ((!im->commitString().isEmpty() || !im->preeditString().isEmpty()) && FOwner->IsRestricted(w))
            return Refuse(watched);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection: the same right as a paste.
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::MiddleButton && FOwner->IsRestricted(w) && !TNvEditNoRestriction::CanEditNumber())
            return event->type() == QEvent::MouseButtonRelease ? Refuse(watched) : true;
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Taken here (the control never sees it) so that the drop comes and can be refused
        // with the message instead of silently.
        if (FOwner->IsRestricted(w) && !TNvEditNoRestriction::CanEditNumber()) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        return false;
    case QEvent::Drop:
        if (FOwner->IsRestricted(w) && !TNvEditNoRestriction::CanEditNumber()) {
            event->ignore();
            Refuse(watched);
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        // No menu, so no paste or cut from it, while the number is protected; a form's own
        // handler installed after this one still sees the request first.
        if ((watched != FControl || FHookedContextMenu) && FOwner->IsRestricted(w) && !TNvEditNoRestriction::CanEditNumber()) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}
