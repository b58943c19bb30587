#pragma once
// A list box whose items carry a check box, with the notifications forms hook into: leaving
// the list, a key press that the handler may consume, and a click on an item's check box.

#include <QtWidgets/QListWidget>

#include <functional>

class TRxCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TRxCheckListBox(QWidget* parent = nullptr);

    // Items.
    int Count() const { return count(); }
    void AddItem(const QString& text, bool checked = false);
    QString ItemText(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // The texts of the checked items, in list order.
    QStringList CheckedItems() const;
    // Checks exactly the items whose texts are given (compared exactly).
    void SetCheckedItems(const QStringList& texts);

    // Flat look (no 3-D frame).
    bool Ctl3D() const noexcept { return FCtl3D; }
    void SetCtl3D(bool value);

    // The input focus left the list.
    std::function<void(QObject* sender)> OnExit;
    // A character key; the handler sets the key to a null character to consume it. Enter
    // arrives as '\r', Escape as 0x1B.
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;
    // An item's check box changed.
    std::function<void(QObject* sender, int index)> OnClickCheck;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FCtl3D = true;
    bool FFilling = false;
};
