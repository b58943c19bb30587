#pragma once
// Keeps users from changing a document's form or invoice number by hand unless the company
// preference "Can Edit Invoice Number" is on. A form registers the controls that show
// document numbers (line edits, or chosen columns of a table grid); deleting, inserting,
// typing, pasting, cutting, undoing, dropping and middle-click pasting in them is then
// refused with the message MSG_ERR_EDITINVOICENO. The restriction hooks each control
// itself, and the form's keyboard preview may also pass keys to HandleKeyDown/HandleKeyPress
// (a key refused there never reaches the control; a key let through passes the control's
// hook the same way).

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <memory>
#include <vector>

class QLineEdit;
class QTableView;
class TNvEditNoRestriction;

// The hook on one registered control.
class TNvInvoiceComponent : public QObject {
public:
    // Hooks the control. A line edit or a table grid is supported; another edit-type control
    // raises "EditNoRestriction - Create: Component not found"; any other control is an
    // assertion failure.
    TNvInvoiceComponent(TNvEditNoRestriction* owner, QWidget* control);
    // Puts the control's events back.
    ~TNvInvoiceComponent() override;

    QWidget* GetControl() const { return FControl; }
    // A paste was refused: a change of the text that it still causes is undone.
    void MarkPasteRefused();
    bool PasteRefused() const { return FPasteRefused; }
    // The control's text at the last key-down (a grid's current cell).
    const QString& RememberedText() const { return FRememberedText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsGrid() const;
    QString CurrentText() const;
    void Hook(QWidget* w);
    void TextChanged(QLineEdit* edit);
    bool FilterKey(QObject* watched, QKeyEvent* e);
    bool Refuse(QObject* watched);

    TNvEditNoRestriction* FOwner;
    QPointer<QWidget> FControl;
    QString FRememberedText;
    bool FPasteRefused = false;
    bool FHookedContextMenu = false;
    std::vector<QPointer<QWidget>> FHooked;
    std::vector<QMetaObject::Connection> FConnections;
};

class TNvEditNoRestriction {
public:
    TNvEditNoRestriction();
    // Unhooks every registered control, in registration order.
    virtual ~TNvEditNoRestriction();
    TNvEditNoRestriction(const TNvEditNoRestriction&) = delete;
    TNvEditNoRestriction& operator=(const TNvEditNoRestriction&) = delete;

    // The control (or the grid an in-place editor belongs to) is registered.
    virtual bool IsRestricted(QWidget* control);
    virtual void RegisterControl(QWidget* control);
    // Key-down: Insert and Delete, and Ctrl+V or Ctrl+F7 (paste) in a restricted control need
    // the right. A refusal sets key to 0 and raises the error. Qt key codes.
    void HandleKeyDown(int& key, Qt::KeyboardModifiers shift, QWidget* control);
    // Key press: Backspace and the printable characters "!" to "+" and "-" to "~" in a
    // restricted control need the right; space, comma, other control characters and
    // characters above 126 pass. A refusal sets key to 0 and raises the error.
    virtual void HandleKeyPress(QChar& key, QWidget* control);
    // Nothing when "Can Edit Invoice Number" is on; otherwise raises the refusal.
    static void CheckEditRight();
    // The preference is on (no preferences loaded counts as off).
    static bool CanEditNumber();
    // Index of the control's hook; an unregistered control is an assertion failure.
    int IndexOfControl(QWidget* control) const;
    int Count() const { return int(FList.size()); }
    TNvInvoiceComponent* Items(int index) const { return FList.at(size_t(index)).get(); }

protected:
    // The registered control that is this widget or holds it (an in-place editor), or none.
    QWidget* RegisteredControlOf(QWidget* control) const;

private:
    std::vector<std::unique_ptr<TNvInvoiceComponent>> FList;
};

// Restricts chosen columns of a table grid.
class TNvDrawGridRestriction : public TNvEditNoRestriction {
public:
    TNvDrawGridRestriction();
    ~TNvDrawGridRestriction() override;
    void AddColumn(int column);
    const QStringList& Columns() const { return FColumns; }
    // The control must be a table grid: "Komponen harus TDrawGrid - Restrict Draw Grid".
    void RegisterControl(QWidget* control) override;
    // The grid is registered and its current column is listed.
    bool IsRestricted(QWidget* control) override;

private:
    QStringList FColumns;
};
