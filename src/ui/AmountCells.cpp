/*
 * Keeps an exact amount behind a cell's formatted text, so that rounding in the display does not
 * reach the value read back. SetAmountCell stores the raw value and the text it produced; reading
 * and editing trust that value just while the cell still shows the same text, and otherwise treat
 * the text as typed.
 */
#include "ui/AmountCells.h"

#include "core/UtilityAmount.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/TypedAmount.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidgetItem>

#include <optional>

namespace {
// The exact value of the cell and the text it was shown with.
constexpr int AmountValueRole = Qt::UserRole + 40;
constexpr int AmountShownRole = Qt::UserRole + 41;
} // namespace

QString CurrencyAmountFormat(const QString& currencySymbol)
{
    const QString symbol = currencySymbol.trimmed();
    return symbol.isEmpty() ? QStringLiteral("#,##0.####") : GetCurrencyDisplayFormat(symbol);
}

void SetAmountCell(QTableWidgetItem* item, Currency value, const QString& format, bool blankZero)
{
    if (!item)
        return;
    const QString text = blankZero && value.Raw() == 0 ? QString() : FormatCurrUnits(format, value.Raw(), FormatSettings());
    // Both roles are set before the text, so a listener told of the text change finds value and
    // shown text in agreement.
    item->setData(AmountValueRole, QVariant::fromValue<qint64>(value.Raw()));
    item->setData(AmountShownRole, text);
    item->setText(text);
}

Currency AmountCellValue(const QTableWidgetItem* item)
{
    if (!item)
        return Currency();
    const QVariant value = item->data(AmountValueRole);
    // With a two-decimal format 1.2345 shows as 1.23 and still reads back as 1.2345; once the text
    // is changed to 1.24, that text is parsed instead.
    if (value.isValid() && item->text() == item->data(AmountShownRole).toString())
        return Currency::FromRaw(value.toLongLong());
    return ParseTypedAmount(item->text());
}

QString AmountEditText(Currency value)
{
    QString text = value.ToString();
    const QChar mark = FormatSettings().DecimalSeparator;
    if (mark != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), mark);
    return text;
}

namespace {
// The bare number an amount cell's editor starts with; nothing for a cell of no amount or one
// whose shown text was typed over.
std::optional<QString> AmountEditStart(const QModelIndex& index)
{
    const QVariant value = index.data(AmountValueRole);
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!value.isValid() || shown != index.data(AmountShownRole).toString())
        return std::nullopt;
    const Currency amount = Currency::FromRaw(value.toLongLong());
    // A zero shown blank starts the editor blank; a zero shown as digits starts it with a number.
    return amount.Raw() == 0 && shown.isEmpty() ? QString() : AmountEditText(amount);
}
} // namespace

// True lets a caller skip writing back, since the bare number would differ from the formatted text
// and then count as typed over.
bool AmountEditorUnchanged(QWidget* editor, const QModelIndex& index)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    const std::optional<QString> start = AmountEditStart(index);
    return line && start && line->text() == *start;
}

// False leaves the editor untouched, so the caller can fill it another way.
bool SetAmountEditorData(QWidget* editor, const QModelIndex& index)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    const std::optional<QString> start = AmountEditStart(index);
    if (!line || !start)
        return false;
    line->setText(*start);
    line->selectAll();
    return true;
}
