/*
 * Adds event hooks and checking by text to a Qt list widget. Check box changes reach OnClickCheck
 * through itemChanged, whether they come from the mouse or from SetChecked, while FFilling keeps
 * the building of an item quiet. Indexes outside the list read as empty text and unchecked,
 * because item() returns null for them.
 */
#include "widgets/CheckListBox.h"

#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>

TRxCheckListBox::TRxCheckListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (FFilling || !OnClickCheck)
            return;
        const int index = row(item);
        RunGuarded([&] { OnClickCheck(this, index); });
    });
}

void TRxCheckListBox::AddItem(const QString& text, bool checked)
{
    // The item is already in the list when its flags and check state are set, and setting them
    // raises itemChanged; without the flag OnClickCheck would fire for a half-built item.
    FFilling = true;
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
}

QString TRxCheckListBox::ItemText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool TRxCheckListBox::Checked(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TRxCheckListBox::SetChecked(int index, bool checked)
{
    if (QListWidgetItem* it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList TRxCheckListBox::CheckedItems() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        if (Checked(i))
            result.append(ItemText(i));
    return result;
}

void TRxCheckListBox::SetCheckedItems(const QStringList& texts)
{
    // Items sharing a text are checked together, and a given text that no item has is ignored.
    for (int i = 0; i < count(); ++i)
        SetChecked(i, texts.contains(ItemText(i)));
}

void TRxCheckListBox::SetCtl3D(bool value)
{
    FCtl3D = value;
    setFrameShape(value ? QFrame::StyledPanel : QFrame::Box);
    setFrameShadow(value ? QFrame::Sunken : QFrame::Plain);
    setLineWidth(1);
}

void TRxCheckListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    if (OnExit)
        RunGuarded([&] { OnExit(this); });
}

void TRxCheckListBox::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = QLatin1Char('\r');
    else if (event->key() == Qt::Key_Escape)
        key = QChar(0x1B);
    else if (!event->text().isEmpty())
        key = event->text().at(0);
    // Arrow keys and others without text skip the handler. A handler that swaps in another
    // character changes nothing: the base class still gets the original event.
    if (!key.isNull() && OnKeyPress) {
        RunGuarded([&] { OnKeyPress(this, key); });
        if (key.isNull()) {
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}
