/*
 * Steps a number with two arrow buttons. Both buttons go through Press, which works out the
 * target, asks OnChangingEx and reports to OnClick; SetPosition, SetMin and SetMax can move the
 * value without calling either.
 */
#include "widgets/UpDown.h"

#include "vcl/Controls.h"

#include <QtWidgets/QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this))
{
    FUp->setObjectName(QStringLiteral("btnUp"));
    FDown->setObjectName(QStringLiteral("btnDown"));
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    FUp->setFocusPolicy(Qt::NoFocus);
    FDown->setFocusPolicy(Qt::NoFocus);
    FUp->setAutoRepeat(true);
    FDown->setAutoRepeat(true);
    connect(FUp, &QToolButton::clicked, this, [this] { RunGuarded([this] { Press(TUpDownDirection::updUp); }); });
    connect(FDown, &QToolButton::clicked, this, [this] { RunGuarded([this] { Press(TUpDownDirection::updDown); }); });
    resize(DefaultWidth, 21);
}

void TUpDown::SetPosition(int value)
{
    // The inner max keeps the bounds valid for std::clamp while Min exceeds Max, in which case Min
    // wins.
    FPosition = std::clamp(value, FMin, std::max(FMin, FMax));
}

void TUpDown::SetMin(int value)
{
    FMin = value;
    SetPosition(FPosition);
}

void TUpDown::SetMax(int value)
{
    FMax = value;
    SetPosition(FPosition);
}

void TUpDown::Press(TUpDownDirection direction)
{
    if (direction == TUpDownDirection::updNone)
        return;
    // Computed in 64 bits so that a step near the int limits cannot overflow. From 95 with
    // Increment 10 and Max 100, 105 becomes 100, or Min when wrapping; the excess is not carried
    // over.
    long long next = static_cast<long long>(FPosition) + (direction == TUpDownDirection::updUp ? FIncrement : -static_cast<long long>(FIncrement));
    if (next > FMax)
        next = FWrap ? FMin : FMax;
    else if (next < FMin)
        next = FWrap ? FMax : FMin;
    bool allow = true;
    if (OnChangingEx)
        OnChangingEx(this, allow, int(next), direction);
    if (allow)
        FPosition = int(next);
    // Called after a refused press as well.
    if (OnClick)
        OnClick(this, direction);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}
