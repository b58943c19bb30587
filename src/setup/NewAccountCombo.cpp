/*
 * Shows a label on the empty first entry only while the list is open, and takes it off again once
 * the pick has been handled, so IsNewEntry can recognise the choice by that label.
 */
#include "setup/NewAccountCombo.h"

#include "setup/SetupText.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

TNewAccountComboBox::TNewAccountComboBox(QWidget* parent) : QComboBox(parent) {}

QString TNewAccountComboBox::NewEntryText()
{
    return SetupText::TAX_NEW_GL_ACCOUNT.Text();
}

bool TNewAccountComboBox::IsNewEntry(int index) const
{
    return index == 0 && count() > 0 && itemData(0).toString().isEmpty() && itemText(0) == EntryText();
}

void TNewAccountComboBox::showPopup()
{
    // A first entry that carries data is a real account and keeps its own text.
    if (FOffersNewEntry && count() > 0 && itemData(0).toString().isEmpty())
        setItemText(0, EntryText());
    QComboBox::showPopup();
}

void TNewAccountComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Put back once the pick has been handled (activated comes after the list has closed).
    QTimer::singleShot(0, this, [guard = QPointer<TNewAccountComboBox>(this)] {
        if (guard)
            guard->RestoreEmptyEntry();
    });
}

void TNewAccountComboBox::RestoreEmptyEntry()
{
    // Text other than the label is left as it is.
    if (count() > 0 && itemData(0).toString().isEmpty() && itemText(0) == EntryText())
        setItemText(0, QString());
}
