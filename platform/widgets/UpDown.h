#pragma once
// An up-down button pair: a press of either arrow asks OnChangingEx (which may refuse and
// learns the direction of the press), then moves Position by Increment within Min and Max.

#include <QtWidgets/QWidget>

#include <functional>

class QToolButton;

enum class TUpDownDirection { updNone, updUp, updDown };

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    static constexpr int DefaultWidth = 17;

    int Position() const noexcept { return FPosition; }
    void SetPosition(int value);
    int Min() const noexcept { return FMin; }
    void SetMin(int value);
    int Max() const noexcept { return FMax; }
    void SetMax(int value);
    int Increment() const noexcept { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    // Wraps from one end of the range to the other.
    bool Wrap() const noexcept { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }

    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

    // A press of an arrow, as by the mouse.
    void Press(TUpDownDirection direction);

    // Before a press changes Position: set allowChange to false to refuse.
    std::function<void(QObject* sender, bool& allowChange, int newValue, TUpDownDirection direction)> OnChangingEx;
    // After a press.
    std::function<void(QObject* sender, TUpDownDirection direction)> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
    int FIncrement = 1;
    bool FWrap = false;
    QToolButton* FUp;
    QToolButton* FDown;
};
