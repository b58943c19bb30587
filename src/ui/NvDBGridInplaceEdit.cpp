/*
 * Turns the grid's cell editor into one that can carry a button and a drop-down: a pick list, a
 * lookup list or a calendar. UpdateContents asks ChooseStyle what the selected column needs, and
 * SetEditStyle then creates the matching popup on first use and points FActiveList at it. DropDown
 * fills, places and shows that popup, and CloseUp reads the choice, hides the popup and, if
 * accepted, writes the value to the field. FListVisible ties these together: keys, mouse moves and
 * the application-wide event filter act on the popup only while it is set. The functions at the
 * end are independent of the editor class and judge numeric input key by key.
 */
#include "ui/NvDBGridInplaceEdit.h"

#include "rtl/SysUtils.h"
#include "ui/NVDBDateEdit.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>

namespace nvinplace_detail {

// Drop-downs are windows of their own above everything, shown without taking the focus:
// the editor keeps the keyboard and passes keys on.
void MakeDropDownWindow(QWidget* w)
{
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    // Children get the same focus policy, because a click on one of them could otherwise take the
    // keyboard from the editor. Only children that exist by now are reached, so a popup must be
    // fully built before it is passed in.
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

// Counts from the first call, so a single value means nothing and only differences between two
// calls are useful. An elapsed timer is used because it does not depend on the time of day being
// left unchanged.
qint64 SteadyMilliseconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

bool IsDateType(TFieldType t) { return t == TFieldType::ftDate || t == TFieldType::ftDateTime; }

} // namespace nvinplace_detail


// ------------------------------------------------------------------ TNvPopupListbox

TNvPopupListbox::TNvPopupListbox(TNvDBGridInplaceEdit* owner) : QListWidget(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("PickList"));
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TickCount = [] { return nvinplace_detail::SteadyMilliseconds(); };
    // Entries are at least 11 pixels high, and high enough for the editor's font.
    SetItemHeight(qMax(11, fontMetrics().height() + 2));
    nvinplace_detail::MakeDropDownWindow(this);
}

// Sets the height on the entries present now; entries added later do not get it. That is why
// DropDown calls this again with the unchanged height after refilling the list.
void TNvPopupListbox::SetItemHeight(int v)
{
    FItemHeight = v;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(-1, FItemHeight));
}

// Incremental search: printable characters up to code 255 extend FSearchText and select the first
// entry that starts with it. Backspace and Escape forget the search and then get their normal list
// handling. Keys with Ctrl or Alt and characters outside the range go straight to the list and
// leave the search text alone.
void TNvPopupListbox::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Escape) {
        FSearchText.clear();
        QListWidget::keyPressEvent(e);
        return;
    }
    const char16_t c = t.isEmpty() ? 0 : t.at(0).unicode();
    if (c < 32 || c > 255 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QListWidget::keyPressEvent(e);
        return;
    }
    const qint64 now = TickCount();
    // Two keys belong to one search when at most 2000 ms apart: "b" then "e" after 500 ms looks
    // for "be", but after 2500 ms for "e" alone. Past 32 characters the text stops growing and the
    // same prefix is searched again.
    if (now - FSearchTime > 2000)
        FSearchText.clear();
    FSearchTime = now;
    if (FSearchText.size() < 32)
        FSearchText += t.at(0);
    // The scan starts at the top each time, so the topmost match wins. Without a match the current
    // row stays, and the search text keeps the character that did not fit.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(FSearchText, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            break;
        }
    e->accept();
}

// The list handles the release first, so its current row is settled before CloseUp reads it. The
// position is relative to the viewport; a release outside it closes the list without a value.
void TNvPopupListbox::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < viewport()->width() && p.y() < viewport()->height();
    RunGuarded([&] { FOwner->CloseUp(inside); });
}

// ------------------------------------------------------------------ TNvPopupCalendar

TNvPopupCalendar::TNvPopupCalendar(TNvDBGridInplaceEdit* owner) : TRxCalendarPanel(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("Calendar"));
    setAutoFillBackground(true);
    RefreshCaption();
    nvinplace_detail::MakeDropDownWindow(this);
}

// Three outcomes: a release on the day grid accepts the date, one elsewhere inside the panel
// leaves the calendar open so that month navigation works, and one outside closes it without a
// value.
void TNvPopupCalendar::mouseReleaseEvent(QMouseEvent* e)
{
    TRxCalendarPanel::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    RunGuarded([&] {
        if (DayGridRect().contains(p))
            FOwner->CloseUp(true);
        else if (!(p.x() >= 0 && p.y() >= 0 && p.x() <= width() && p.y() <= height()))
            FOwner->CloseUp(false);
    });
}

// ------------------------------------------------------------------ TNvDBGridInplaceEdit

TNvDBGridInplaceEdit::TNvDBGridInplaceEdit(QWidget* grid)
    : TInplaceEdit(dynamic_cast<TDBGrid*>(grid)), FLookupSource(std::make_unique<TDataSource>())
{
    // The cast in the initializer yields null for a parent that is not a TDBGrid. Such a widget
    // still becomes the Qt parent, but GetSelectedColumn will throw for this editor.
    if (!Grid() && grid)
        setParent(grid);
    setObjectName(QStringLiteral("InplaceEdit"));
    SetButtonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    FDateBitmap = NvDateButtonGlyph();
}

TNvDBGridInplaceEdit::~TNvDBGridInplaceEdit()
{
    WatchApplication(false);
    // FLookupSource is a member and is destroyed before the base class deletes child widgets. The
    // list is detached first, so it does not outlive the source it points to.
    if (FDataList)
        FDataList->SetListSource(nullptr);
}

TCustomNVDBGrid* TNvDBGridInplaceEdit::NvGrid() const { return dynamic_cast<TCustomNVDBGrid*>(Grid()); }

// Throws when the editor sits in any grid other than a TCustomNVDBGrid. A null result is a
// different case, a grid without a selected column, and callers have to allow for it.
TnvExColumn* TNvDBGridInplaceEdit::GetSelectedColumn() const
{
    TCustomNVDBGrid* grid = NvGrid();
    if (!grid)
        throw EAssertionFailed(QStringLiteral("The grid of the cell editor is not the program's data grid"));
    return grid->SelectedExColumn();
}

// An explicit button kind on the column decides before the field is looked at, so cbsEllipsis
// works even without a field. Under cbsAuto the order is lookup, pick list, date: a lookup field
// never gets the pick list, even if its column has one.
TNvEditStyle TNvDBGridInplaceEdit::ChooseStyle() const
{
    TnvExColumn* column = GetSelectedColumn();
    if (!column)
        return esSimple;
    TField* field = column->Field();
    switch (column->ButtonStyle()) {
    case cbsEllipsis:
        return esEllipsis;
    case cbsCalendar:
        return field && (field->DataType() == TFieldType::ftString || nvinplace_detail::IsDateType(field->DataType())) && !column->ReadOnly()
                   ? esCalendar
                   : esSimple;
    case cbsAuto:
        break;
    default:
        return esSimple;
    }
    if (!field)
        return esSimple;
    if (field->Lookup()) {
        TDataSet* ds = field->DataSet();
        // Choosing from a lookup list changes the key field, not the lookup field itself, so it is
        // the key that must be modifiable. Only the first name in KeyFields is used, here as well
        // as in DropDown and CloseUp.
        TField* key = ds->FindField(SplitFieldNames(field->KeyFields()).value(0));
        const bool keyModifiable = key && !key->ReadOnly() && !key->Calculated() && ds->CanModify();
        // Only a read-only setting assigned to the column itself blocks the lookup list. The
        // pick-list and date cases below go by ReadOnly() alone.
        const bool columnLocked = column->ReadOnlyAssigned() && column->ReadOnly();
        TDBGrid* grid = Grid();
        const bool gridOpen = !grid->ReadOnly() && grid->DataLink().Active() && grid->DataSet()->CanModify();
        return keyModifiable && !columnLocked && gridOpen ? esDataList : esSimple;
    }
    if (!column->PickList().isEmpty() && !column->ReadOnly())
        return esPickList;
    if (nvinplace_detail::IsDateType(field->DataType()))
        return column->ReadOnly() ? esSimple : esCalendar;
    return esSimple;
}

void TNvDBGridInplaceEdit::SetEditStyle(TNvEditStyle style)
{
    if (style != FEditStyle) {
        // Must come before FActiveList changes, because CloseUp hides and reads whatever
        // FActiveList points to. Switching first would leave the old popup on screen.
        CloseUp(false);
        FEditStyle = style;
        switch (style) {
        case esPickList:
            if (!FPickList) {
                FPickList = new TNvPopupListbox(this);
                FPickList->hide();
            }
            FActiveList = FPickList;
            break;
        case esDataList:
            if (!FDataList) {
                FDataList = new TPopupDataList(this);
                FDataList->setObjectName(QStringLiteral("DataList"));
                FDataList->setFrameShape(QFrame::Box);
                nvinplace_detail::MakeDropDownWindow(FDataList);
                FDataList->OnMouseUp = [this](Qt::MouseButton b, const QPoint& p) { ListMouseUp(b, p); };
                FDataList->hide();
            }
            FActiveList = FDataList;
            break;
        case esCalendar:
            if (!FCalendar) {
                FCalendar = new TNvPopupCalendar(this);
                // A mouse release on the day grid also asks for CloseUp(true). If both arrive, the
                // second finds FListVisible already false and returns, so the date is written
                // once.
                FCalendar->OnDatePicked = [this] { CloseUp(true); };
                FCalendar->hide();
            }
            FActiveList = FCalendar;
            break;
        default:
            // The simple and ellipsis styles have no popup; the null pointer makes DropDown return
            // at once for them.
            FActiveList = nullptr;
            break;
        }
    }
    // Done even when the style is unchanged, since the editor may have moved to another column
    // with the same style but a different read-only state.
    if (TnvExColumn* column = GetSelectedColumn())
        setReadOnly(column->ReadOnly());
    SetButtonVisible(FEditStyle != esSimple);
    update();
}

void TNvDBGridInplaceEdit::UpdateContents()
{
    const TNvEditStyle style = ChooseStyle();
    SetEditStyle(style);
    TInplaceEdit::UpdateContents();
    if (TnvExColumn* column = GetSelectedColumn()) {
        setFont(column->Font());
        setReadOnly(column->ReadOnly());
    }
    // The platform step set the button of the base styles; the program's styles rule.
    SetButtonVisible(FEditStyle != esSimple);
}

// Goes by the column's button kind alone: cbsAuto and cbsNone both give esSimple here. The field's
// type, lookup and pick list are weighed only in ChooseStyle, which UpdateContents runs.
void TNvDBGridInplaceEdit::ApplyColumnButtonStyle()
{
    TnvExColumn* column = GetSelectedColumn();
    TNvEditStyle style = esSimple;
    if (column) {
        if (column->ButtonStyle() == cbsEllipsis)
            style = esEllipsis;
        else if (column->ButtonStyle() == cbsCalendar)
            style = esCalendar;
    }
    SetEditStyle(style);
    UpdateTextMargins();
    update();
}

void TNvDBGridInplaceEdit::DropDown()
{
    if (FListVisible || !FActiveList)
        return;
    TnvExColumn* column = GetSelectedColumn();
    TField* field = column ? column->Field() : nullptr;
    // Both lists start at the editor's width, and the pick list may widen below. The calendar
    // keeps its natural size.
    if (FActiveList != FCalendar)
        FActiveList->setFixedWidth(width());
    QPalette pal = FActiveList->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Base));
    if (FActiveList == FDataList && field) {
        FDataList->setPalette(pal);
        FDataList->setFont(font());
        // The source is connected only while the list is open; CloseUp disconnects it again.
        // Dataset and field names are in place before SetListSource, so the list never attaches
        // with those of another column.
        FLookupSource->SetDataSet(field->LookupDataSet());
        FDataList->SetKeyField(field->LookupKeyFields());
        FDataList->SetListField(field->LookupResultField());
        FDataList->SetRowCount(column->DropDownRows());
        FDataList->SetListSource(FLookupSource.get());
        // the list serves every lookup column: what was typed into it for another starts no
        // search here (an empty search forgets it, and the row of the cell is chosen after it)
        FDataList->keyboardSearch(QString());
        TField* key = field->DataSet()->FindField(SplitFieldNames(field->KeyFields()).value(0));
        FDataList->SetKeyValue(key ? key->Value() : VarNull());
    } else if (FActiveList == FPickList) {
        FPickList->setPalette(pal);
        FPickList->setFont(font());
        FPickList->clear();
        FPickList->addItems(column ? column->PickList() : QStringList());
        FPickList->SetItemHeight(FPickList->ItemHeight());
        const int rows = column ? column->DropDownRows() : 7;
        // The list is no taller than its entries need: 3 entries of 20 pixels with 7 rows allowed
        // give 3 * 20 + 4 = 64 pixels.
        const int shown = FPickList->count() < rows ? FPickList->count() : rows;
        FPickList->setFixedHeight(FPickList->ItemHeight() * shown + 4);
        // Starts with nothing chosen. If the cell's text matches no entry, accepting the list then
        // yields no value and the typed text survives.
        FPickList->setCurrentRow(-1);
        FPickList->clearSelection();
        FPickList->ClearSearch();
        if (field && !field->IsNull()) {
            const QString text = field->Text();
            for (int i = 0; i < FPickList->count(); ++i)
                if (FPickList->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
                    FPickList->setCurrentRow(i);
                    break;
                }
        }
        // The list grows for long entries but never gets narrower than the editor: with an
        // 80-pixel editor and a longest text of 120 pixels it becomes 128 wide.
        int widest = width();
        for (int i = 0; i < FPickList->count(); ++i)
            widest = qMax(widest, FPickList->fontMetrics().horizontalAdvance(FPickList->item(i)->text()) + 8);
        FPickList->setFixedWidth(widest);
    } else if (FActiveList == FCalendar) {
        FCalendar->RefreshCaption();
        // An empty cell opens the calendar on today's date.
        const QDate shown = field && !field->IsNull() ? field->AsDateTime().ToQDate() : ::Date().ToQDate();
        FCalendar->SetCalendarDate(shown);
        FCalendar->adjustSize();
    }
    const QPoint p = mapToGlobal(QPoint(0, 0));
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect desk = scr->geometry();
    const QSize size = FActiveList->size();
    // The popup goes below the editor, or above it when it would pass the bottom edge. On a screen
    // of height 1080 starting at 0, an editor at y 1000 with height 20 and a 200-pixel popup give
    // 1220, so y becomes 800. The + 1 is needed because QRect::bottom() is the last pixel inside,
    // here 1079.
    int y = p.y() + height();
    if (y + size.height() > desk.bottom() + 1)
        y = p.y() - size.height();
    int x = p.x();
    if (FActiveList == FCalendar) {
        if (x + size.width() > desk.right() + 1)
            x = desk.right() + 1 - size.width();
        x = qMax(x, 0);
    }
    FActiveList->move(x, y);
    FActiveList->show();
    FListVisible = true;
    WatchApplication(true);
    update();
    setFocus();
}

// The order matters: the value is read while the list still has its source, then the popup is
// hidden and the state reset, and only then is the field written. As FListVisible is false by that
// time, a nested call caused by the write returns at once.
void TNvDBGridInplaceEdit::CloseUp(bool accept)
{
    if (!FListVisible)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    Variant value = VarNull();
    if (FActiveList == FDataList) {
        value = FDataList->KeyValue();
    } else if (FActiveList == FCalendar) {
        value = FCalendar->DateText();
    } else if (FActiveList == FPickList) {
        // Without a chosen entry there is no value: what the clerk typed stays.
        const QListWidgetItem* item = FPickList->currentItem();
        if (item && FPickList->currentRow() >= 0)
            value = Variant(item->text());
    }
    FActiveList->hide();
    FListVisible = false;
    FListDragTarget = nullptr;
    WatchApplication(false);
    if (FActiveList == FDataList) {
        FDataList->SetListSource(nullptr);
        FLookupSource->SetDataSet(nullptr);
    }
    update();
    if (!accept)
        return;
    TnvExColumn* column = GetSelectedColumn();
    TField* field = column ? column->Field() : nullptr;
    if (!field)
        return;
    if (FActiveList == FDataList) {
        TField* key = field->DataSet()->FindField(SplitFieldNames(field->KeyFields()).value(0));
        // The dataset must be in edit mode before the key is set. A null key value is written too,
        // unlike in the text branch below. The text shown is then taken from the lookup field, not
        // from the key.
        if (key && !key->ReadOnly() && Grid()->DataLink().Edit()) {
            key->SetValue(value);
            SetEditText(field->Text());
        }
    } else if (!VarIsNull(value)) {
        // The field receives the choice as text, and the editor reloads the field's own text, so
        // the cell shows the form the field gives it.
        if (Grid()->CanEditModify()) {
            field->SetText(value.toString());
            SetEditText(field->Text());
            selectAll();
        }
    }
}

void TNvDBGridInplaceEdit::ListMouseUp(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::LeftButton || !FActiveList)
        return;
    QRect area = FActiveList->rect();
    if (auto* view = qobject_cast<QAbstractScrollArea*>(FActiveList))
        area = view->viewport()->rect();
    CloseUp(area.contains(pos));
}

// Returns true when the key is used up. Enter accepts and Escape cancels an open list, Alt+Up or
// Alt+Down toggles it (closing accepts), and every other key goes to the list while it is open.
// With the list closed the rest returns false, so typing reaches the editor.
bool TNvDBGridInplaceEdit::DropDownKey(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && FListVisible && !alt) {
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
        if (FListVisible)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    if (FListVisible) {
        // Typing searches in the list and arrows move in it.
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        QApplication::sendEvent(FActiveList, &copy);
        return true;
    }
    return false;
}

void TNvDBGridInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // A held Ctrl+Enter opens the lookup once.
    if (IsRepeatedCtrlEnter(e)) {
        e->accept();
        return;
    }
    bool consumed = false;
    const bool ran = RunGuarded([&] {
        const bool alt = e->modifiers() & Qt::AltModifier;
        // The keypad flag is masked out so that Ctrl with the numeric keypad's Enter counts as
        // well. Ctrl+Shift+Enter does not.
        const bool ctrlOnly = (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        const int key = e->key();
        if (FEditStyle == esPickList || FEditStyle == esDataList) {
            consumed = DropDownKey(e);
        } else if (FEditStyle == esEllipsis && ctrlOnly && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            DoEditButtonClick();
            consumed = true;
        } else if (FEditStyle == esCalendar && FListVisible && key != Qt::Key_Escape) {
            // Arrows move the day, Enter picks it, characters go there too.
            QWidget* days = FCalendar->Calendar()->findChild<QTableView*>();
            // The day table inside the calendar widget is what handles these keys; the panel
            // itself is the fallback. Escape is kept out by the condition above and goes on to the
            // base class.
            QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
            QApplication::sendEvent(days ? days : FCalendar, &copy);
            consumed = true;
        } else if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            // Only the list styles drop down from the keyboard.
            consumed = true;
        }
    });
    // A key whose handling failed was handled: its error is not shown a second time.
    if (consumed || !ran) {
        e->accept();
        return;
    }
    TInplaceEdit::keyPressEvent(e);
}

bool TNvDBGridInplaceEdit::KeyDown(int key, TShiftState shift)
{
    // Ctrl+Enter raises the edit button only in the ellipsis style; elsewhere it is an Enter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (shift & Qt::ControlModifier) && FEditStyle != esEllipsis)
        shift &= ~Qt::ControlModifier;
    return TInplaceEdit::KeyDown(key, shift);
}

void TNvDBGridInplaceEdit::PaintButton(QPainter& painter, const QRect& r, bool pressed)
{
    if (FEditStyle == esSimple)
        return;
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = r;
    if (FEditStyle == esPickList || FEditStyle == esDataList) {
        opt.state = (FActiveList ? QStyle::State_Enabled : QStyle::State_None) |
                    (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = r.adjusted(3, 3, -3, -3).translated(pressed ? 1 : 0, pressed ? 1 : 0);
        if (!FActiveList)
            arrow.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
        return;
    }
    const QPixmap* picture = nullptr;
    QPixmap columnBitmap;
    if (FEditStyle == esCalendar) {
        picture = FDateBitmap.isNull() ? nullptr : &FDateBitmap;
    } else {
        // NvGrid is checked first because GetSelectedColumn throws in another kind of grid, and a
        // paint must not end in an exception. Such a grid gets the plain ellipsis.
        TnvExColumn* column = NvGrid() ? GetSelectedColumn() : nullptr;
        if (!column || column->Bitmap().isNull()) {
            // The ellipsis: three squares on a raised button.
            TInplaceEdit::PaintButton(painter, r, pressed);
            return;
        }
        columnBitmap = column->Bitmap();
        picture = &columnBitmap;
    }
    opt.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, this);
    if (picture) {
        // The image is stretched to the button less 2 pixels on each side: a 17 x 20 button gives
        // 13 x 16, whatever the image's own proportions. A pressed button shifts it by one pixel.
        QRect target = r.adjusted(2, 2, -2, -2);
        if (pressed)
            target.translate(1, 1);
        painter.drawPixmap(target, *picture);
    }
}

void TNvDBGridInplaceEdit::ButtonMouseDown(TMouseButton button, TShiftState shift, const QPoint& pos)
{
    (void)shift;
    (void)pos;
    if (button != TMouseButton::mbLeft || FEditStyle == esSimple)
        return;
    // A press on the button of an open list only closes it, without a value and without starting
    // to track the mouse.
    if (FListVisible) {
        CloseUp(false);
        return;
    }
    // The press holds the mouse for the editor until the release.
    FTracking = true;
    SetPressed(true);
    if (FActiveList)
        DropDown();
}

// Handles press, drag and release in one gesture. The button looks pressed only while the pointer
// is over it. Once the pointer enters the open popup, tracking ends and a made-up press is sent
// there; from then on mouseMoveEvent and mouseReleaseEvent pass the mouse on through
// FListDragTarget.
void TNvDBGridInplaceEdit::ButtonMouseMove(TShiftState shift, const QPoint& pos)
{
    (void)shift;
    if (!FTracking)
        return;
    SetPressed(ButtonRect().contains(pos));
    if (FListVisible && FActiveList) {
        const QPoint global = mapToGlobal(pos);
        const QPoint inList = FActiveList->mapFromGlobal(global);
        if (FActiveList->rect().contains(inList)) {
            // Pressed on the button, dragged into the list: the list takes the press.
            FTracking = false;
            SetPressed(false);
            FListDragTarget = ListTargetAt(inList);
            ForwardMouse(QEvent::MouseButtonPress, global);
        }
    }
}

void TNvDBGridInplaceEdit::ButtonMouseUp(TMouseButton button, TShiftState shift, const QPoint& pos)
{
    (void)shift;
    (void)pos;
    // Read before SetPressed(false) clears it. Moving off the button has already reset it, so
    // dragging away and releasing cancels the click.
    const bool wasPressed = ButtonPressed();
    FTracking = false;
    SetPressed(false);
    if (button == TMouseButton::mbLeft && FEditStyle == esEllipsis && wasPressed)
        DoEditButtonClick();
}

// Scrolling views take mouse input on their viewport, not on the frame widget. In the calendar the
// child under the pointer gets it, or the panel where there is no child.
QWidget* TNvDBGridInplaceEdit::ListTargetAt(const QPoint& listPos) const
{
    if (auto* view = qobject_cast<QAbstractScrollArea*>(FActiveList))
        return view->viewport();
    QWidget* child = FActiveList->childAt(listPos);
    return child ? child : FActiveList;
}

void TNvDBGridInplaceEdit::ForwardMouse(QEvent::Type type, const QPoint& globalPos)
{
    QWidget* target = FListDragTarget;
    if (!target)
        return;
    const QPointF local = target->mapFromGlobal(globalPos);
    QMouseEvent ev(type, local, QPointF(globalPos), Qt::LeftButton,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

void TNvDBGridInplaceEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (FListDragTarget) {
        ForwardMouse(QEvent::MouseMove, e->globalPosition().toPoint());
        e->accept();
        return;
    }
    TInplaceEdit::mouseMoveEvent(e);
}

void TNvDBGridInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (FListDragTarget) {
        const QPoint global = e->globalPosition().toPoint();
        const QPoint inList = FActiveList->mapFromGlobal(global);
        // A release over the popup is passed on, and the popup's own handler decides whether to
        // accept. Elsewhere the popup closes without a value. The drag target is cleared either
        // way, so the next gesture starts fresh.
        if (FActiveList->rect().contains(inList)) {
            ForwardMouse(QEvent::MouseButtonRelease, global);
        } else {
            FListDragTarget = nullptr;
            RunGuarded([&] { CloseUp(false); });
        }
        FListDragTarget = nullptr;
        e->accept();
        return;
    }
    TInplaceEdit::mouseReleaseEvent(e);
}

void TNvDBGridInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    // The platform step closes the list without accepting and lets the grid take the value.
    TInplaceEdit::focusOutEvent(e);
}

// The filter sees the events of the whole application, so it is installed only while a popup is
// open. FWatching keeps installing and removing paired; asking for the current state again does
// nothing.
void TNvDBGridInplaceEdit::WatchApplication(bool on)
{
    if (on == FWatching || !qApp)
        return;
    FWatching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TNvDBGridInplaceEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A press anywhere but on the editor and the open list closes the list without a value.
    if (FListVisible && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // The editor counts as ours so that a press on its button arrives in ButtonMouseDown with
        // the list still open. If it were closed here first, that press would open it again.
        const bool ours = w == this || (FActiveList && (w == FActiveList || FActiveList->isAncestorOf(w)));
        if (!ours)
            RunGuarded([this] { CloseUp(false); });
    }
    // The press is not swallowed: it closes the popup and still acts on the widget it hit.
    return TInplaceEdit::eventFilter(watched, event);
}

// ------------------------------------------------------------------ the numeric-input rule

QString NormalizeDecimalSeparators(const QString& text, const TFormatSettings& settings)
{
    // A typed point or comma becomes the decimal separator unless it is the thousand separator.
    // With decimal ',' and thousand ' ', "1.5" becomes "1,5"; with thousand '.', it stays "1.5".
    QString t = text;
    const QChar dec = settings.DecimalSeparator;
    const QChar thousand = settings.ThousandSeparator;
    if (dec != u'.' && thousand != u'.')
        t.replace(QLatin1Char('.'), dec);
    if (dec != u',' && thousand != u',')
        t.replace(QLatin1Char(','), dec);
    // An empty text and a lone minus are completed to numbers, so that input which is only begun
    // passes the check and the clerk can type on.
    if (t.isEmpty())
        return QStringLiteral("0");
    if (t == QLatin1String("-"))
        return QStringLiteral("-0");
    return t;
}

QString NormalizeDecimalSeparators(const QString& text) { return NormalizeDecimalSeparators(text, FormatSettings()); }

bool IsValidNumberText(const QString& text, const TFormatSettings& settings)
{
    // Only digits, signs and the decimal separator pass, which keeps out exponents, blanks and
    // thousand separators before the conversion is tried. The conversion sees at most the first 63
    // characters, and its value is not used.
    for (const QChar c : text)
        if (!(c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || c == settings.DecimalSeparator))
            return false;
    long double value = 0;
    return TryStrToFloat(text.left(63), value, settings);
}

bool IsValidNumberText(const QString& text) { return IsValidNumberText(text, FormatSettings()); }

// Builds the text as it would be after the key, with any selection replaced, and tests that; the
// editor is not changed. A control character such as backspace is inserted like any other and
// gives false.
bool IsValidNumericKey(const QLineEdit* editor, QChar key, const TFormatSettings& settings)
{
    QString text = editor->text();
    int start = editor->cursorPosition();
    if (editor->hasSelectedText()) {
        start = editor->selectionStart();
        text.remove(start, editor->selectedText().size());
    }
    text.insert(start, key);
    text = NormalizeDecimalSeparators(text, settings);
    const int dot = text.indexOf(settings.DecimalSeparator);
    // At most four decimals. With '.' as separator, "12.3456" has its dot at 2 and size 7, so 7 -
    // 2 - 1 = 4 passes; one more digit at the end gives 5 and is refused.
    if (dot >= 0 && text.size() - dot - 1 > 4)
        return false;
    return IsValidNumberText(text, settings);
}

bool IsValidNumericKey(const QLineEdit* editor, QChar key) { return IsValidNumericKey(editor, key, FormatSettings()); }

// Removes only events still waiting in the queue. With a null window Qt removes that kind for
// every object. For the quit kind a new event is posted to the application afterwards, and the
// event queue takes ownership of it.
void KillMessage(QObject* window, QEvent::Type kind)
{
    QCoreApplication::removePostedEvents(window, kind);
    if (kind == QEvent::Quit)
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}
