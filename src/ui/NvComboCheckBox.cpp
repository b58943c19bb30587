/*
 * Builds a drop-down check list from three child widgets and switches it between two states by
 * changing sizes. The height of the check list is the state itself: zero means folded, so no
 * separate flag can drift from what is on screen. Arrow clicks, Space in the edit, Enter in the
 * list and leaving the list all end in Unfold or Fold. Both may be called in either state.
 */
#include "ui/NvComboCheckBox.h"

#include "vcl/Controls.h"
#include "widgets/CheckListBox.h"
#include "widgets/UpDown.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

TNvComboCheckBox::TNvComboCheckBox(QWidget* owner)
    : QFrame(owner), FOwner(owner)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    resize(146, FoldedHeight);

    FEdit = new QLineEdit(this);
    FEdit->setObjectName(UniqueComponentName(QStringLiteral("Edit")));
    FEdit->setGeometry(0, 0, 131, FEdit->sizeHint().height());
    FEdit->setReadOnly(true);
    FEdit->setText(QStringLiteral("Selected Columns ..."));
    FEdit->installEventFilter(this);

    FUpDown = new TUpDown(this);
    FUpDown->setObjectName(UniqueComponentName(QStringLiteral("UpDown")));
    FUpDown->setGeometry(130, 0, TUpDown::DefaultWidth, FoldedHeight);
    FUpDown->SetMin(-32768);
    FUpDown->SetMax(32767);
    FUpDown->SetPosition(1);
    // Only the direction of a click matters here; the wide range around position 1 leaves room for
    // both arrows.
    FUpDown->OnChangingEx = [this](QObject*, bool& allowChange, int, TUpDownDirection direction) {
        UpDownChanging(allowChange, direction);
    };

    FCheckList = new TRxCheckListBox(this);
    FCheckList->setObjectName(UniqueComponentName(QStringLiteral("CheckList")));
    FCheckList->setGeometry(0, FoldedHeight, 145, 0);
    FCheckList->SetCtl3D(false);
    FCheckList->hide();
    FCheckList->OnExit = [this](QObject*) { Fold(); };
    FCheckList->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) {
            Fold();
            key = QChar();
        }
    };
}

TNvComboCheckBox::~TNvComboCheckBox()
{
    // The parts go first, then the panel; no handler of theirs may reach a half-destroyed combo.
    FCheckList->OnExit = nullptr;
    FCheckList->OnKeyPress = nullptr;
    FEdit->removeEventFilter(this);
    delete FCheckList;
    delete FUpDown;
    delete FEdit;
}

QString TNvComboCheckBox::UniqueComponentName(const QString& stem) const
{
    // Names are looked up below the owner, or below the combo itself once the owner is gone or was
    // null. With Edit1 and Edit3 taken, the result is Edit2.
    const QObject* owner = FOwner ? static_cast<const QObject*>(FOwner.data()) : this;
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!FindComponent(owner, name))
            return name;
    }
}

bool TNvComboCheckBox::IsFolded() const
{
    return FCheckList->height() == 0;
}

void TNvComboCheckBox::Unfold()
{
    // The unfolded list reaches over whatever lies below the combo, so the frame has to come to
    // the front among its siblings. The sizes are absolute (121 + 21 = 142 high), so a repeated
    // call changes nothing.
    raise();
    FCheckList->resize(FEdit->width(), ListHeight);
    resize(width(), ListHeight + FoldedHeight);
    FCheckList->show();
    FCheckList->setFocus(Qt::OtherFocusReason);
}

void TNvComboCheckBox::Fold()
{
    FCheckList->hide();
    // The frame shrinks by the list's current height, 142 - 121 = 21, so this must precede setting
    // that height to 0. On a folded combo it subtracts 0, which also makes a nested call from
    // OnExit harmless.
    resize(width(), height() - FCheckList->height());
    FCheckList->resize(FCheckList->width(), 0);
}

void TNvComboCheckBox::UpDownChanging(bool& allowChange, TUpDownDirection direction)
{
    if (direction == TUpDownDirection::updDown)
        Unfold();
    else if (direction == TUpDownDirection::updUp)
        Fold();
}

bool TNvComboCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && IsFolded())
            RunGuarded([this] { Unfold(); }); // the key goes on to the (read-only) edit
    }
    return QFrame::eventFilter(watched, event);
}
