#pragma once
// What the contractor project window's parts share: its constants, cells, dates, the header
// choices of the RAB and the drop-down buttons.

#include "core/CommonText.h"
#include "core/ExactAmount.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include <QtGui/QActionGroup>
#include "ui/ChooseForm.h"
#include "ui/ExchangeRateForm.h"
#include "projects/ContractorProjectDM.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectPlanExchange.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "reports/framework/NvxReport.h"
#include "rtl/FormatLocale.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "sales/SalesEntryForm.h"
#include "rtl/SysUtils.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/JobFormulaSearchForm.h"
#include "ui/NvLanguage.h"
#include "ui/ProjectCostSearchForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <functional>
#include <utility>

namespace contractorwindow {


inline constexpr int MemorizedProjectType = 25;
inline const char* const AccountColumns[4] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};
// The account types the chart of accounts makes a new project account of, in the same order.
inline const int NewAccountTypes[4] = {10, 14, 17, 18};
// The answers of the cards of a new record.
inline constexpr unsigned WM_ACCOUNT_CREATED = 1044, WM_CUSTOMER_CREATED = 1045, WM_ITEM_CREATED = 1046, WM_SEARCH_ITEM_CREATED = 1030;
// The pages of the project control entries, in their order.
inline const char* const ControlPages[6] = {"TShowPage_MatInUsed",   "TShowPage_ProjectExpensePayment", "TShowPage_ProjectSurvey",
                                     "TShowPage_SalesInvoice", "TShowPage_ProjectControl",        "TShowPage_ProjectEnding"};

inline QString AmountText(Currency v)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
}

// The unit cell of a material line: a pick list of the item's units when the company keeps
// several units an item, else a plain cell.
class TUnitPickDelegate : public QStyledItemDelegate {
public:
    TUnitPickDelegate(QObject* parent, std::function<QStringList(int row)> units) : QStyledItemDelegate(parent), FUnits(std::move(units)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList units = FUnits(index.row());
        if (units.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboUnit"));
        box->setEditable(true);
        box->addItems(units);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QStringList(int row)> FUnits;
};

// The background of addendum RAB lines, budget lines entered by hand and down-payment terms.
inline const QColor ManualLineColour(251, 231, 227);

inline QTableWidgetItem* Cell(const QString& text, bool editable, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

inline QString DateText(const QDate& d)
{
    return d.isValid() ? DateToStr(TDateTime::FromQDate(d), FormatSettings()) : QString();
}

// A date typed into a cell: empty is none; what is no date is refused.
inline QDate TypedDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    TDateTime d;
    if (!TryStrToDate(text.trimmed(), d, FormatSettings()))
        throw Exception(ProjectResourceString::MSG_INVALID_DATE.Text());
    return d.ToQDate();
}

// A header as the "Total in Line" column shows and takes it: its number and description.
inline QString HeaderChoice(const TRabLine& header)
{
    return QString(header.JobNo + QStringLiteral(" -- ") + header.Description).left(240);
}

// The header a typed "Total in Line" names: by the text the column shows, its number or its
// description (case ignored); 0 when the text is empty.
inline int TypedHeader(const TProjectRab& rab, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const auto& same : std::initializer_list<std::function<QString(const TRabLine&)>>{
             [](const TRabLine& h) { return HeaderChoice(h); }, [](const TRabLine& h) { return h.JobNo; },
             [](const TRabLine& h) { return h.Description; }})
        for (const TRabLine& l : rab.Lines())
            if (l.IsHeader() && same(l).trimmed().compare(t, Qt::CaseInsensitive) == 0)
                return l.ID;
    throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::HEADER.Text()}));
}

inline QString CellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The entries of a drop-down button's menu as choices: the one at checked ticked; a click on the
// button runs the ticked one; choosing one ticks it and, but for the previews (whose button keeps
// its caption), puts its caption on the button.
inline void MakeChoices(QToolButton* button, QMenu* menu, int checked)
{
    const bool caption = menu->objectName() != QLatin1String("popPreviewMenu");
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    int i = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        a->setCheckable(true);
        group->addAction(a);
        if (i++ == checked) {
            a->setChecked(true);
            if (caption)
                button->setText(a->text());
        }
        if (caption)
            QObject::connect(a, &QAction::triggered, button, [button, a] { button->setText(a->text()); });
    }
    button->setPopupMode(QToolButton::MenuButtonPopup);
    QObject::connect(button, &QToolButton::clicked, button, [group] {
        if (QAction* a = group->checkedAction())
            a->trigger();
    });
}

// Opens a date box's calendar as a click on its arrow does.
inline void OpenCalendar(QDateEdit* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint at = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}


} // namespace contractorwindow
