/*
 * Builds, fills and places a small read-only grid window. NewProceededByGrid creates the columns
 * and their titles, FillProceededByGrid replaces the rows and decides which of the two figure
 * columns shows, and ShowProceededByWindow sizes the window before placing it. The Column order
 * ties the titles, the cell texts and the hidden columns together.
 */
#include "ui/ProceededByWindow.h"

#include "core/UtilityPeriod.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {
// The titles and the row texts are arrays in this order, and ColCount sizes both; a new column
// needs an entry in each at the same place.
enum Column { ColDate, ColNumber, ColSource, ColAmount, ColQtyUsed, ColCount };
}

QTableWidget* NewProceededByGrid(QWidget* window, TLanguageForm* language)
{
    auto* grid = new QTableWidget(0, ColCount, window);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(ColNumber, QHeaderView::Stretch);
    auto* main = new QVBoxLayout(window);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(grid);
    const char* const titles[ColCount][2] = {{"INVOICEDATE", "Date"},
                                             {"INVOICENO", "Invoice No."},
                                             {"SOURCE", "Source"},
                                             {"INVOICEAMOUNT", "Invoice Amount"},
                                             {"QTYUSED", "Qty Used"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << language->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    grid->setHorizontalHeaderLabels(headers);
    return grid;
}

void FillProceededByGrid(QTableWidget* grid, const QList<TProceededByRow>& rows)
{
    const TFormatSettings& fs = FormatSettings();
    // Dates as the preferences show them.
    const QString dateFormat = GetPreferenceDateFormat(fs);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TProceededByRow& r = rows[i];
        const QString texts[ColCount] = {r.Date.Value() > 0 ? FormatDateTime(dateFormat, r.Date, fs) : QString(), r.Number,
                                         r.Source, FormatCurrUnits(QStringLiteral("#,##0.####"), r.Amount.Raw(), fs),
                                         FormatCurrUnits(QStringLiteral("#,##0.####"), r.QtyUsed.Raw(), fs)};
        for (int c = 0; c < ColCount; ++c) {
            // setItem hands the item to the table, which deletes the one it replaces, so the grid
            // can be filled again without leaking.
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == ColAmount || c == ColQtyUsed)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(i, c, item);
        }
    }
    const Currency first = rows.isEmpty() ? Currency() : rows.front().QtyUsed;
    // The first row alone decides for the whole grid: a quantity of 2 hides the amounts and shows
    // the quantities, while 0 or an empty list does the reverse.
    grid->setColumnHidden(ColAmount, first.Raw() != 0);
    grid->setColumnHidden(ColQtyUsed, first.Raw() <= 0);
}

void ShowProceededByWindow(QWidget* window)
{
    window->resize(std::max(window->width(), 427), std::max(window->height(), 115));
    // right() is the last pixel inside the area, hence the + 1: with pixels 0 to 1919 and a width
    // of 427 the window starts at 1493 and ends on 1919.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().right() - window->frameGeometry().width() + 1,
                     screen->availableGeometry().top());
    window->show();
    window->raise();
}
