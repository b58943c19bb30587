#include "inventory/InventoryWindowParts.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"
#include "shell/ShowPage.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

QToolButton* NewEntryToolButton(QWidget* owner, const char* name, const char* text, const char* icon,
                                QStyle::StandardPixmap fallback)
{
    auto* b = new QToolButton(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

TEntryCloseButtons NewEntryCloseButtons(QWidget* owner)
{
    TEntryCloseButtons b;
    const auto button = [owner](const char* name, const char* text, const char* icon, QStyle::StandardPixmap fallback) {
        auto* p = new QPushButton(QString::fromLatin1(text), owner);
        p->setObjectName(QString::fromLatin1(name));
        p->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        p->setAutoDefault(false);
        return p;
    };
    b.SaveClose = button("btnSaveClose", "Save && Close", "document-save", QStyle::SP_DialogSaveButton);
    b.SaveNew = button("btnSaveNew", "Save && New", "document-new", QStyle::SP_FileIcon);
    b.Cancel = button("buttonCancel", "Cancel", "dialog-cancel", QStyle::SP_DialogCancelButton);
    b.Row = new QHBoxLayout;
    b.Row->addStretch(1);
    for (QPushButton* p : {b.SaveClose, b.SaveNew, b.Cancel})
        b.Row->addWidget(p);
    return b;
}

Currency ParseEnteredAmount(const QString& text, bool bracketsNegative)
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    const bool bracketed = bracketsNegative && t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed)
        t = t.mid(1, t.size() - 2).trimmed();
    Currency v;
    if (t.startsWith(QLatin1Char('(')) || (bracketed && t.startsWith(QLatin1Char('-'))) || !Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return bracketed ? -v : v;
}

void OpenRegisteredPage(const QString& page, const QString& idText, const TParamData& params)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    pages->SetIDText(idText);
    pages->Params() = params;
    pages->ShowPage(page);
}

void TNewEntryCombo::showPopup()
{
    SetEntryText(NewEntryText);
    QComboBox::showPopup();
}

void TNewEntryCombo::hidePopup()
{
    QComboBox::hidePopup();
    SetEntryText(QString());
    PickedFromList = true;
    QMetaObject::invokeMethod(this, [this] { PickedFromList = false; }, Qt::QueuedConnection);
}

void TNewEntryCombo::SetEntryText(const QString& text)
{
    if (const int entry = findData(NewEntryData); entry >= 0)
        setItemText(entry, text);
}

QWidget* TReservedValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setMaxLength(80);
    return editor;
}
