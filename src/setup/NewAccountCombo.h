#pragma once
// A list of ledger accounts whose first, empty entry reads "<New GL Account>" while the list is
// dropped down: picking it lets the clerk make the account that is missing. Closed again, the
// entry is empty as before, so that choosing it by keyboard still means "no account".

#include <QtWidgets/QComboBox>

class TNewAccountComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TNewAccountComboBox(QWidget* parent = nullptr);

    static QString NewEntryText();
    // The text of the new-account entry of this list (a window may name it its own way); empty:
    // the common "<New GL Account>".
    void SetNewEntryText(const QString& text) { FEntryText = text; }
    QString EntryText() const { return FEntryText.isEmpty() ? NewEntryText() : FEntryText; }
    // Whether the entry the clerk activated is the new-account entry (asked from activated).
    bool IsNewEntry(int index) const;
    // A list from which no new account is made keeps its empty entry empty when dropped down.
    void SetOffersNewEntry(bool offers) { FOffersNewEntry = offers; }

protected:
    void showPopup() override;
    void hidePopup() override;

private:
    void RestoreEmptyEntry();
    bool FOffersNewEntry = true;
    QString FEntryText;
};
