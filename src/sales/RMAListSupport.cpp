/*
 * Helpers the claim and action lists share for opening entry windows, checking a right, finding
 * rows and printing. They keep no state of their own: each works on the window, grid or database
 * handed to it. PrintButton ties a list to its report, reading the date filter at the moment of
 * the click, so the preview follows what the filter fields hold then.
 */
#include "sales/RMAListSupport.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/DocumentListForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"
#include "ui/EntryLookups.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace RMAListsImpl {

// The entry window through its page, which checks the user's rights.
void OpenPage(const char* page, int id)
{
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        // Cleared before the ID is set, so that parameters of an earlier opening do not reach this
        // one. An id of 0 or below goes over as an empty text: 25 gives "25", -1 gives "".
        pages->ClearParams();
        pages->SetIDText(id > 0 ? QString::number(id) : QString());
        pages->ShowPage(QString::fromLatin1(page));
    }
}

bool HasRight(TIBDatabase* database, int userID, const char* right)
{
    // The column name is spliced into the statement, so right must be a literal of the program;
    // the user is bound. A null right counts as 0, and a value other than 1 refuses.
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QLatin1String(right)),
                             {userID}) == 1;
    });
}

QLineEdit* FindBox(QWidget* window, const char* name, const QString& placeholder, const QString& hint)
{
    auto* e = new QLineEdit(window);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(placeholder);
    e->setToolTip(hint);
    e->setMaximumWidth(180);
    return e;
}

void FindRow(QTableWidget* grid, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    // The first match from the top wins, even when an exact one stands lower: "12" stops at "120"
    // if that row comes before "12". Cells without an item are passed over.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text().startsWith(text, Qt::CaseInsensitive)) {
            grid->setCurrentCell(r, column);
            return;
        }
    QApplication::beep();
}

QBoxLayout* FilterRow(QWidget* window)
{
    // The filter row is taken to be the second item of the window's main layout, so the layout
    // must be built before this is called. Null comes back when the main layout is not a box
    // layout or that item is not one.
    if (auto* main = qobject_cast<QBoxLayout*>(window->layout()))
        return qobject_cast<QBoxLayout*>(main->itemAt(1)->layout());
    return nullptr;
}

QString DayText(TDateTime d)
{
    return d.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : QString();
}

QPushButton* PrintButton(TfrmPurchaseDocumentList* list, const char* reportClass, std::function<void(TShowPage_Report&)> fill)
{
    auto* button = new QPushButton(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon), QStringLiteral("&Print"), list);
    button->setObjectName(QStringLiteral("btnPrint"));
    button->setAutoDefault(false);
    // The refresh button may sit in a nested row, so the box layouts are searched for the one
    // holding it; indexOf gives -1 for the others.
    for (QBoxLayout* row : list->findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(list->btnRefresh); at >= 0) {
            row->insertWidget(at + 1, button);
            break;
        }
    const QString name = QLatin1String(reportClass);
    // The lambda keeps copies of the name and of fill, so what fill refers to must live as long as
    // the list. With the list as context, the connection ends when the list is destroyed.
    QObject::connect(button, &QPushButton::clicked, list, [list, name, fill] {
        RunGuarded([&] {
            TShowPage_Report page(name);
            if (list->chkDate->isChecked()) {
                page.SetParamDate1(list->edtFromDate->Date());
                page.SetParamDate2(list->edtToDate->Date());
            } else {
                page.SetDefaultPeriod();
            }
            if (fill)
                fill(page);
            page.Preview();
        });
    });
    return button;
}

} // namespace RMAListsImpl
