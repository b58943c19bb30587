#include "NvEditAutoComplete.h"

#include "NvAutoCompleteList.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QXmlStreamReader>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace NvEditAutoCompleteDetail {

constexpr QChar FieldDelimiter = u';';
constexpr int RowHeight = 17;
constexpr int MaxRowsHeight = 150;
constexpr int CheckListExtraHeight = 45;
constexpr int BottomBarHeight = 29;
constexpr int UnskinnedTag = 9999;
// Item data role keeping the check state last reported for a row.
constexpr int ReportedCheckRole = Qt::UserRole + 1;

// The dark bar colour of the check list ($4B4B4B).
QFrame* MakeBarPanel(QWidget* parent, const QString& name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::NoFrame);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(0x4B, 0x4B, 0x4B));
    p->setPalette(pal);
    p->setFocusPolicy(Qt::NoFocus);
    SetTag(p, UnskinnedTag);
    return p;
}

// Look shared by the three drop-downs: a borderless window of its own, report style.
void SetupDropDown(QTreeWidget* w, bool whiteBackground)
{
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFrameShape(QFrame::Box);
    w->setHeaderHidden(true);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setMouseTracking(true); // hot tracking
    w->setAttribute(Qt::WA_Hover);
    if (whiteBackground) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, Qt::white);
        w->setPalette(pal);
    }
    w->hide();
}

// The first selected top-level row, or none.
QTreeWidgetItem* FirstSelectedRow(const QTreeWidget* w)
{
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        if (w->topLevelItem(i)->isSelected())
            return w->topLevelItem(i);
    return nullptr;
}

// The key character of a key event as the edit's key-press handling sees it (QChar() for
// keys without a character).
QChar KeyCharOf(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace)
        return QChar(8);
    const QString t = e->text();
    return t.size() == 1 ? t.at(0) : QChar();
}

} // namespace NvEditAutoCompleteDetail


// ------------------------------------------------------------------ field routines

void SplitFields(QChar delimiter, const QString& text, QStringList* list)
{
    if (!list)
        throw EAssertionFailed(QStringLiteral("SplitFields needs a list"));
    list->clear();
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        QString field;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
        } else {
            const int start = i;
            while (i < n && text.at(i) != delimiter)
                ++i;
            field = text.mid(start, i - start);
        }
        list->append(field);
        if (i < n && text.at(i) == delimiter) {
            if (i + 1 == n)
                list->append(QString());
            ++i;
        }
    }
}

void ExtractFirstField(QString& rest, QString& field)
{
    const int p = int(rest.indexOf(NvEditAutoCompleteDetail::FieldDelimiter));
    if (p < 0) {
        field = rest;
        rest.clear();
        return;
    }
    field = rest.left(p);
    rest = rest.mid(p + 1);
}

int CountFields(const QStringList& rows)
{
    if (rows.isEmpty())
        return 1;
    QString rest = rows.first();
    QString field;
    int n = 0;
    do {
        ExtractFirstField(rest, field);
        ++n;
    } while (!rest.isEmpty());
    return std::max(1, n);
}

void FillListViewRows(QTreeWidget* view, const QStringList& rows)
{
    if (!view)
        return;
    auto* checkList = dynamic_cast<TNvListView*>(view);
    if (checkList)
        checkList->ClearRows();
    else
        view->clear();
    if (rows.isEmpty())
        return;

    const int n = CountFields(rows);
    QStringList fields;
    SplitFields(NvEditAutoCompleteDetail::FieldDelimiter, rows.first(), &fields);
    const int w = view->fontMetrics().horizontalAdvance(fields.value(0)) + 22;
    const int each = view->width() / n;
    int first = each;
    int other = each;
    if (w > each) {
        first = w;
        other = 94;
    }
    const int needed = first + other * (n - 1);
    if (view->width() < needed)
        view->resize(needed, view->height());

    view->setColumnCount(n);
    view->setHeaderLabels(QStringList(n, QString()));
    view->setColumnWidth(0, first);
    for (int c = 1; c < n; ++c)
        view->setColumnWidth(c, other);

    view->setUpdatesEnabled(false);
    if (checkList)
        checkList->ClearRows();
    else
        view->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QString& line : rows) {
        SplitFields(NvEditAutoCompleteDetail::FieldDelimiter, line, &fields);
        auto* item = new QTreeWidgetItem(fields);
        item->setSizeHint(0, QSize(0, NvEditAutoCompleteDetail::RowHeight));
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 1; c < fields.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (checkList) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, NvEditAutoCompleteDetail::ReportedCheckRole, false);
        }
        items.append(item);
    }
    view->addTopLevelItems(items);
    view->setUpdatesEnabled(true);
}

// ------------------------------------------------------------------ TNvFilterDateEdit

TNvFilterDateEdit::TNvFilterDateEdit(QWidget* parent) : QLineEdit(parent)
{
    // The order and separator of the settings' short date format, as a hint.
    QString hint = FormatSettings().ShortDateFormat.toLower();
    hint.replace(QLatin1Char('/'), FormatSettings().DateSeparator);
    setPlaceholderText(hint);
    setFrame(true);
}

TDateTime TNvFilterDateEdit::Date() const
{
    TDateTime date;
    return TryStrToDate(text().trimmed(), date, FormatSettings()) ? date : TDateTime();
}

void TNvFilterDateEdit::SetDate(TDateTime value)
{
    if (value.Value() == 0)
        clear();
    else
        setText(DateToStr(value));
}

// ------------------------------------------------------------------ TNvListView

TNvListView::TNvListView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    FBottomPanel = NvEditAutoCompleteDetail::MakeBarPanel(this, QStringLiteral("pnlBottom"));
    FBottomPanel->setFixedHeight(NvEditAutoCompleteDetail::BottomBarHeight);
    FDatePanel = NvEditAutoCompleteDetail::MakeBarPanel(FBottomPanel, QStringLiteral("pnlDates"));
    FDatePanel->setGeometry(0, 0, 162, NvEditAutoCompleteDetail::BottomBarHeight);
    FButtonPanel = NvEditAutoCompleteDetail::MakeBarPanel(FBottomPanel, QStringLiteral("pnlButtons"));
    FButtonPanel->resize(110, NvEditAutoCompleteDetail::BottomBarHeight);

    FFromDate = new TNvFilterDateEdit(FDatePanel);
    FFromDate->setObjectName(QStringLiteral("edtFromDate"));
    FFromDate->setGeometry(2, 4, 85, 20);
    FToDate = new TNvFilterDateEdit(FDatePanel);
    FToDate->setObjectName(QStringLiteral("edtToDate"));
    FToDate->setGeometry(82, 4, 85, 20);
    for (TNvFilterDateEdit* e : {FFromDate, FToDate}) {
        e->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(e, &QLineEdit::textChanged, this, [this] { DateChanged(); });
    }

    FOkButton = new QPushButton(QStringLiteral("Ok"), FButtonPanel);
    FOkButton->setObjectName(QStringLiteral("btnOk"));
    FOkButton->setGeometry(2, 2, 50, 24);
    FCancelButton = new QPushButton(QStringLiteral("Cancel"), FButtonPanel);
    FCancelButton->setObjectName(QStringLiteral("btnCancel"));
    FCancelButton->setGeometry(56, 2, 50, 24);
    for (QPushButton* b : {FOkButton, FCancelButton}) {
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
    }
    QObject::connect(FOkButton, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (OnOk)
                OnOk(this);
            hide();
        });
    });
    QObject::connect(FCancelButton, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (OnCancel)
                OnCancel(this);
            hide();
        });
    });

    QObject::connect(this, &QTreeWidget::itemChanged, this,
                     [this](QTreeWidgetItem* item, int column) { RunGuarded([&] { ItemChanged(item, column); }); });
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this](const QItemSelection& selected, const QItemSelection&) {
                         RunGuarded([&] {
                             if (!OnSelectItem)
                                 return;
                             for (const QModelIndex& ix : selected.indexes())
                                 if (ix.column() == 0)
                                     if (QTreeWidgetItem* it = itemFromIndex(ix))
                                         OnSelectItem(it);
                         });
                     });
    setViewportMargins(0, 0, 0, NvEditAutoCompleteDetail::BottomBarHeight);
}

TNvListView::~TNvListView() = default;

void TNvListView::ClearRows()
{
    const QSignalBlocker block(this);
    clear();
}

QString TNvListView::AllCheckedText() const
{
    QString result;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        if (item->text(0).isEmpty())
            break;
        if (item->checkState(0) == Qt::Checked) {
            if (!result.isEmpty())
                result += NvEditAutoCompleteDetail::FieldDelimiter;
            result += item->text(0);
        }
    }
    return result;
}

void TNvListView::FilterByDate(TDateTime fromDate, TDateTime toDate)
{
    if (FShorDateFormat.isEmpty())
        FShorDateFormat = QStringLiteral("dd/mm/yyyy");
    TFormatSettings fs = DefaultFormatSettings();
    fs.ShortDateFormat = FShorDateFormat;
    fs.DateSeparator = u'/';
    const int from = DateOf(fromDate).Days();
    const int to = DateOf(toDate).Days();
    QStringList kept;
    QStringList fields;
    for (const QString& line : std::as_const(FSourceRows)) {
        SplitFields(NvEditAutoCompleteDetail::FieldDelimiter, line, &fields);
        const int day = DateOf(StrToDate(fields.isEmpty() ? QString() : fields.last(), fs)).Days();
        if (from <= day && day <= to)
            kept.append(line);
    }
    FillListViewRows(this, kept);
}

void TNvListView::DateChanged()
{
    const TDateTime from = FFromDate->Date();
    const TDateTime to = FToDate->Date();
    if (from.Value() == 0 || to.Value() == 0)
        return;
    RunGuarded([&] { FilterByDate(from, to); });
}

void TNvListView::ItemChanged(QTreeWidgetItem* item, int column)
{
    if (!item || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, NvEditAutoCompleteDetail::ReportedCheckRole).toBool() == checked)
        return;
    item->setData(0, NvEditAutoCompleteDetail::ReportedCheckRole, checked);
    if (OnCheckBoxesState)
        OnCheckBoxesState(this, item, checked);
}

bool TNvListView::IsOwnBarWidget(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

void TNvListView::setVisible(bool visible)
{
    if (visible && !FShownOnce) {
        FShownOnce = true;
        if (!FShowFilterDate) {
            FFromDate->hide();
            FToDate->hide();
        }
    }
    QTreeWidget::setVisible(visible);
}

void TNvListView::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    const QWidget* next = QApplication::focusWidget();
    if (IsOwnBarWidget(next))
        return;
    RunGuarded([this] {
        if (OnKillFocus)
            OnKillFocus(this);
        if (OnExit)
            OnExit();
    });
}

void TNvListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        RunGuarded([this] {
            if (OnBackspace)
                OnBackspace();
        });
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TNvListView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    const int f = frameWidth();
    FBottomPanel->setGeometry(f, height() - f - NvEditAutoCompleteDetail::BottomBarHeight, width() - 2 * f, NvEditAutoCompleteDetail::BottomBarHeight);
    FButtonPanel->move(FBottomPanel->width() - FButtonPanel->width(), 0);
}

// ------------------------------------------------------------------ TNvListBox

TNvListBox::TNvListBox(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        RunGuarded([this] {
            if (OnSelectItem)
                if (QTreeWidgetItem* it = currentItem(); it && it->isSelected())
                    OnSelectItem(it);
        });
    });
}

void TNvListBox::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    RunGuarded([this] {
        if (OnKillFocus)
            OnKillFocus(this);
        if (OnExit)
            OnExit();
    });
}

void TNvListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        RunGuarded([this] {
            if (OnBackspace)
                OnBackspace();
        });
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
    const QChar c = NvEditAutoCompleteDetail::KeyCharOf(event);
    if (c.isLetterOrNumber() || event->key() == Qt::Key_Escape)
        hide();
}

void TNvListBox::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    hide();
}

// ------------------------------------------------------------------ TNvTreeView

namespace NvEditAutoCompleteDetail {

struct XmlNode {
    QString text;                      // own character data
    bool hasElementChildren = false;
    bool firstChildIsText = false;     // decided by the first child node met
    bool firstChildSeen = false;
    QString firstChildText;            // when the first child is character data
    XmlNode* firstChildElement = nullptr;
    QList<QString> attributeValues;
    std::vector<std::unique_ptr<XmlNode>> children;

    bool TextOnly() const { return !hasElementChildren && !text.isEmpty(); }
    QString Caption() const
    {
        if (TextOnly())
            return text;
        if (!firstChildSeen)
            return QString();
        if (firstChildIsText)
            return firstChildText;
        return firstChildElement && firstChildElement->TextOnly() ? firstChildElement->text : QString();
    }
};

void AddTreeNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const XmlNode& node)
{
    for (const auto& child : node.children) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, child->Caption());
        for (const QString& v : child->attributeValues)
            (new QTreeWidgetItem(item))->setText(0, v);
        AddTreeNodes(tree, item, *child);
    }
}

} // namespace NvEditAutoCompleteDetail

TNvTreeView::TNvTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void TNvTreeView::FillFromXml(const QString& xml)
{
    clear();
    if (xml.trimmed().isEmpty())
        return;
    NvEditAutoCompleteDetail::XmlNode document;
    std::vector<NvEditAutoCompleteDetail::XmlNode*> stack{&document};
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        NvEditAutoCompleteDetail::XmlNode* cur = stack.back();
        if (r.isStartElement()) {
            auto node = std::make_unique<NvEditAutoCompleteDetail::XmlNode>();
            for (const QXmlStreamAttribute& a : r.attributes())
                node->attributeValues.append(a.value().toString());
            NvEditAutoCompleteDetail::XmlNode* raw = node.get();
            if (!cur->firstChildSeen) {
                cur->firstChildSeen = true;
                cur->firstChildElement = raw;
            }
            cur->hasElementChildren = true;
            cur->children.push_back(std::move(node));
            stack.push_back(raw);
        } else if (r.isEndElement()) {
            stack.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            if (!cur->firstChildSeen) {
                cur->firstChildSeen = true;
                cur->firstChildIsText = true;
                cur->firstChildText = r.text().toString();
            }
            cur->text += r.text();
        }
    }
    if (r.hasError())
        throw EConvertError(QStringLiteral("Tree source is not well-formed XML: %1").arg(r.errorString()));
    // The source element's own children are the top nodes.
    if (!document.children.empty())
        NvEditAutoCompleteDetail::AddTreeNodes(this, nullptr, *document.children.front());
}

// ------------------------------------------------------------------ TNvEditAutoComplete

TNvEditAutoComplete::TNvEditAutoComplete(QWidget* parent)
    : QLineEdit(parent), FAutoComplete(std::make_unique<TNvAutoComplete>())
{
    auto* hint = new QLabel(nullptr, Qt::ToolTip);
    hint->hide();
    FHintWindow.reset(hint);

    FListBox = new TNvListBox(this);
    FListBox->setObjectName(QStringLiteral("ListBox"));
    NvEditAutoCompleteDetail::SetupDropDown(FListBox, true);
    FListBox->setFocusPolicy(Qt::ClickFocus);

    FTreeView = new TNvTreeView(this);
    FTreeView->setObjectName(QStringLiteral("TreeView"));
    NvEditAutoCompleteDetail::SetupDropDown(FTreeView, false);
    FTreeView->setFocusPolicy(Qt::StrongFocus);

    FListView = new TNvListView(this);
    FListView->setObjectName(QStringLiteral("CheckList"));
    NvEditAutoCompleteDetail::SetupDropDown(FListView, true);
    FListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListView->setFocusPolicy(Qt::StrongFocus);

    FDropDownButton = new QToolButton(nullptr);
    FDropDownButton->setObjectName(QStringLiteral("DropDownButton"));
    FDropDownButton->setText(QStringLiteral("..."));
    FDropDownButton->setFocusPolicy(Qt::NoFocus);
    FDropDownButton->hide();
    QObject::connect(FDropDownButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DropDownButtonClick(); }); });

    FListView->OnCheckBoxesState = [this](QObject*, QTreeWidgetItem* item, bool checked) { CheckBoxesState(item, checked); };
    FListView->OnOk = [this](QObject*) { CheckListOk(); };
    FListView->OnKillFocus = [this](QObject*) { HideDropDowns(); };
    FListView->OnSelectItem = [this](QTreeWidgetItem* item) { ListSelectItem(item); };
    FListView->OnBackspace = [this] { ListBackspace(); };
    FListView->OnExit = [this] { ListExit(); };
    FListBox->OnSelectItem = [this](QTreeWidgetItem* item) { ListSelectItem(item); };
    FListBox->OnBackspace = [this] { ListBackspace(); };
    FListBox->OnExit = [this] { ListExit(); };

    QObject::connect(this, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { TextChanged(); }); });
}

TNvEditAutoComplete::~TNvEditAutoComplete()
{
    FAutoSearchList = nullptr;
    WatchCancelMode(false);
    if (FHintWindow)
        FHintWindow->close();
    FHintWindow.reset();
    FAutoComplete.reset();
    delete FDropDownButton.data();
}

void TNvEditAutoComplete::SetShowFilterDate(bool v)
{
    if (v == FShowFilterDate)
        return;
    FShowFilterDate = v;
    FListView->SetShowFilterDate(v);
}

void TNvEditAutoComplete::SetTreeSource(const QString& xml)
{
    FTreeSource = xml;
    FTreeView->FillFromXml(xml);
}

void TNvEditAutoComplete::HideHint()
{
    if (FHintWindow)
        FHintWindow->hide();
}

void TNvEditAutoComplete::HideDropDowns()
{
    FListBox->hide();
    FTreeView->hide();
    FListView->hide();
    FDroppedDown = 0;
    WatchCancelMode(false);
}

void TNvEditAutoComplete::CloseUp(bool accept)
{
    setFocus();
    if (accept) {
        if (QTreeWidgetItem* node = FTreeView->currentItem(); node && node->isSelected()) {
            setText(node->text(0));
            FTreeView->hide();
        }
        if (QTreeWidgetItem* row = NvEditAutoCompleteDetail::FirstSelectedRow(FListBox)) {
            setText(row->text(0));
            FListBox->hide();
        }
        if (QTreeWidgetItem* row = NvEditAutoCompleteDetail::FirstSelectedRow(FListView)) {
            setText(row->text(0));
            FListView->hide();
        }
    }
    FDroppedDown = 0;
    if (OnCloseUp)
        OnCloseUp(this);
    update();
}

void TNvEditAutoComplete::TextChanged()
{
    if (OnChange)
        OnChange(this);
    if (FEnabledDD)
        PlaceDropDownButton();
    if (text().isEmpty())
        FListBox->hide();
    if (FAutoSearchList) {
        HideHint();
        const bool isMatch = TNvAutoComplete::IsTextInList(this, FAutoSearchList);
        if (OnMatchAutoComplete)
            OnMatchAutoComplete(this, isMatch);
        if (!isMatch && FShowNotFoundHint && OnShowHintAutoComplete)
            OnShowHintAutoComplete(this);
    }
}

void TNvEditAutoComplete::PlaceDropDownButton()
{
    QWidget* p = parentWidget();
    if (!p || !FDropDownButton)
        return;
    if (FDropDownButton->parentWidget() != p)
        FDropDownButton->setParent(p);
    const int w = height();
    FDropDownButton->setGeometry(x() + width() - w - 1, y() + 1, w, height() - 2);
    FDropDownButton->setText(QStringLiteral("..."));
    FDropDownButton->setFocusPolicy(Qt::NoFocus);
    FDropDownButton->show();
    FDropDownButton->raise();
}

void TNvEditAutoComplete::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (FEnabledDD && FDropDownButton && FDropDownButton->isVisible())
        PlaceDropDownButton();
}

void TNvEditAutoComplete::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    if (FEnabledDD && FDropDownButton && FDropDownButton->isVisible())
        PlaceDropDownButton();
}

QStringList TNvEditAutoComplete::FirstFields() const
{
    QStringList r;
    if (!FAutoSearchList)
        return r;
    r.reserve(FAutoSearchList->size());
    for (const QString& line : std::as_const(*FAutoSearchList)) {
        QString rest = line;
        QString field;
        ExtractFirstField(rest, field);
        r.append(field);
    }
    return r;
}

void TNvEditAutoComplete::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Enter (no other modifier, no mouse button) presses the drop-down button.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::ControlModifier
        && QApplication::mouseButtons() == Qt::NoButton) {
        RunGuarded([this] { DropDownButtonClick(); });
        event->accept();
        return;
    }

    QChar key = NvEditAutoCompleteDetail::KeyCharOf(event);
    if (key.isNull() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar original = key;
    const bool ok = RunGuarded([&] {
        const char16_t c = key.unicode();
        if (c == 8 || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))
            HideDropDowns();
        if (FAutoSearchList) {
            if (FEnabledBox)
                FEnabledBox = FAutoSearchList->isEmpty();
            if (FEnabledBox) {
                const QStringList firstFields = FirstFields();
                if (OnBeforeSetListData)
                    OnBeforeSetListData(this);
                FAutoComplete->CompleteKeyPress(this, key, cursorPosition(), firstFields);
                FListBox->hide();
                FDroppedDown = 0;
            }
        }
        if (OnKeyPress && !key.isNull())
            OnKeyPress(this, key);
    });
    if (!ok || key.isNull()) {
        event->accept();
        return;
    }
    if (key == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), key == QChar(8) ? int(Qt::Key_Backspace) : 0, event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TNvEditAutoComplete::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (FAutoSearchList)
        FEnabledBox = FAutoSearchList->isEmpty();
}

void TNvEditAutoComplete::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        HideDropDowns();
}

bool TNvEditAutoComplete::IsInsideDropDown(const QObject* o) const
{
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w)
        return false;
    if (w == this || w == FDropDownButton.data())
        return true;
    for (const QWidget* d : {static_cast<const QWidget*>(FListView), static_cast<const QWidget*>(FListBox),
                             static_cast<const QWidget*>(FTreeView)})
        if (w == d || d->isAncestorOf(w))
            return true;
    return false;
}

void TNvEditAutoComplete::WatchCancelMode(bool on)
{
    if (on == FWatching || !qApp)
        return;
    FWatching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TNvEditAutoComplete::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press anywhere else cancels the drop-downs, as a pop-up's cancel mode does.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress)
        && watched->isWidgetType() && !IsInsideDropDown(watched))
        RunGuarded([this] { HideDropDowns(); });
    return QLineEdit::eventFilter(watched, event);
}

void TNvEditAutoComplete::DropDownButtonClick()
{
    if (!FAutoSearchList)
        return;
    setFocus();
    if (FDroppedDown != 0) {
        HideDropDowns();
        return;
    }
    HideDropDowns();
    if (OnBeforeSetListData)
        OnBeforeSetListData(this);
    if (!FAutoSearchList)
        return;
    QStringList rows;
    const QString typed = text();
    if (typed.isEmpty())
        rows = *FAutoSearchList;
    else
        for (const QString& line : std::as_const(*FAutoSearchList)) {
            QString rest = line;
            QString field;
            ExtractFirstField(rest, field);
            if (field.contains(typed, Qt::CaseSensitive))
                rows.append(line);
        }
    ShowCheckList(rows);
}

int TNvEditAutoComplete::DropDownHeight(int extraHeight, int rows)
{
    return extraHeight + std::min(NvEditAutoCompleteDetail::RowHeight * std::max(0, rows), NvEditAutoCompleteDetail::MaxRowsHeight);
}

void TNvEditAutoComplete::ShowCheckList(const QStringList& rows)
{
    FCheckedText.clear();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    FListView->setGeometry(origin.x(), FListView->y(), width(), FListView->height());
    {
        const QSignalBlocker a(FListView->FromDate());
        const QSignalBlocker b(FListView->ToDate());
        FListView->FromDate()->clear();
        FListView->ToDate()->clear();
    }
    FillListViewRows(FListView, rows);
    FListView->SetSourceRows(rows);
    if (FEnabledBox) {
        FDroppedDown = 1;
        FListView->show();
        WatchCancelMode(true);
    }
    SetDropDownBounds(FListView, NvEditAutoCompleteDetail::CheckListExtraHeight, int(rows.size()));
}

void TNvEditAutoComplete::SetDropDownBounds(QWidget* dropDown, int extraHeight, int rows)
{
    const int h = DropDownHeight(extraHeight, rows);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    int top = origin.y() + height();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenHeight = s ? s->geometry().height() : 0;
    if (s && top + h > screenHeight)
        top = origin.y() - h;
    dropDown->setGeometry(dropDown->x(), top, dropDown->width(), h);
    dropDown->update();
}

void TNvEditAutoComplete::CheckBoxesState(QTreeWidgetItem* item, bool checked)
{
    if (!item)
        return;
    const QString caption = item->text(0);
    if (checked) {
        if (!FCheckedText.isEmpty())
            FCheckedText += NvEditAutoCompleteDetail::FieldDelimiter;
        FCheckedText += caption;
        return;
    }
    QStringList entries = FCheckedText.split(NvEditAutoCompleteDetail::FieldDelimiter);
    entries.removeIf([&](const QString& e) { return e.compare(caption, Qt::CaseInsensitive) == 0; });
    FCheckedText = entries.join(NvEditAutoCompleteDetail::FieldDelimiter);
}

void TNvEditAutoComplete::CheckListOk()
{
    setText(FCheckedText);
    FMultiValue = true;
    if (OnOkButton)
        OnOkButton(this, FMultiValue, text());
}

void TNvEditAutoComplete::ListSelectItem(QTreeWidgetItem* item)
{
    if (item)
        setText(item->text(0));
}

void TNvEditAutoComplete::ListBackspace()
{
    setFocus();
    FListBox->hide();
    FDroppedDown = 0;
}

void TNvEditAutoComplete::ListExit()
{
    FListBox->hide();
    FDroppedDown = 0;
}
