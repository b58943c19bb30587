#pragma once
// A drop-down check list: a read-only edit with an up-down button beside it, and a check
// list that unfolds under them. The down arrow (or Space in the edit) unfolds the list, the
// up arrow, Enter in the list or leaving the list folds it. What the edit shows is the
// form's business (the combo leaves "Selected Columns ..." as it is).

#include <QtWidgets/QFrame>

#include <QtCore/QPointer>

class QLineEdit;
class TRxCheckListBox;
class TUpDown;
enum class TUpDownDirection;

class TNvComboCheckBox : public QFrame {
    Q_OBJECT
public:
    // The parts are made with the owner form's names (Edit1, UpDown1, CheckList1, ...).
    explicit TNvComboCheckBox(QWidget* owner);
    ~TNvComboCheckBox() override;

    static constexpr int FoldedHeight = 21;
    static constexpr int ListHeight = 121;

    QLineEdit* Edit() const { return FEdit; }
    TUpDown* UpDown() const { return FUpDown; }
    TRxCheckListBox* CheckList() const { return FCheckList; }
    QWidget* Owner() const { return FOwner; }

    // The stem followed by the smallest number n >= 1 for which the owner has no component
    // of that name.
    QString UniqueComponentName(const QString& stem) const;

    void Unfold();
    void Fold();
    bool IsFolded() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpDownChanging(bool& allowChange, TUpDownDirection direction);

    QPointer<QWidget> FOwner;
    QLineEdit* FEdit = nullptr;
    TUpDown* FUpDown = nullptr;
    TRxCheckListBox* FCheckList = nullptr;
};
