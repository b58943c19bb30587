/*
 * Builds modal search dialogs that list numbered and named records, narrow the list as the clerk
 * types, and hand the chosen row back to a text or to the fields of a grid's dataset. The base
 * form keeps its statement as numbered lines: a setup says which line takes the find condition and
 * which the order, and a filter step rewrites those lines before the query opens again. Where the
 * setup names database events, the list is read once into memory and later steps are answered from
 * there; a change event drops it, and a statement the memory cannot serve goes to the server. The
 * derived dialogs supply statement, setup and columns. The picker routines at the end create a
 * form, bind it, open it, seed it with the text already entered, show it and read the result, in
 * that order.
 */
#include <QtCore/QDebug>
#include "ui/SearchForms.h"
#include "core/UtilityQuery.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/SearchListMemory.h"
#include "fb/IBEvents.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtCore/QTimer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The hook lives in a static local, built at the first call, so it can be set from anywhere
// without depending on the order in which globals are initialised.
std::function<void(TNvSearchForm*)>& searchShowHook()
{
    static std::function<void(TNvSearchForm*)> hook;
    return hook;
}

// The pickers show their form through here. By then the form is bound, opened and seeded, so a
// hook sees the list as the clerk would find it, and it runs before the modal loop blocks the
// caller.
TModalResult showSearch(TNvSearchForm& form)
{
    if (searchShowHook())
        searchShowHook()(&form);
    return form.ShowModal();
}

// A click on the "Settings" label opens or closes the strip. The label stays a plain label, so
// that the window's language file gives it its caption.
class TLabelClick : public QObject {
public:
    // The label is the parent of this object, so Qt deletes the filter together with the label and
    // the caller keeps no pointer to it.
    TLabelClick(QLabel* label, std::function<void()> onClick) : QObject(label), FOnClick(std::move(onClick))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QLabel*>(watched);
            // A click counts at the release of the left button, and only inside the label:
            // pressing on it and letting go elsewhere does nothing. An empty callback is skipped.
            if (e->button() == Qt::LeftButton && label->rect().contains(e->position().toPoint()) && FOnClick)
                FOnClick();
        }
        // The event goes on to the base filter, so the label still handles the mouse release
        // itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FOnClick;
};

// Tells whether a visible top-level window has this object name. The pickers ask it before they
// build their form, so a second search of the same kind is not stacked on an open one. A hidden
// window of that name does not count.
bool isWindowNamed(const QString& name)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return true;
    return false;
}

} // namespace

// Replaces the hook held before; an empty function switches it off again.
void SetSearchFormShowHook(std::function<void(TNvSearchForm*)> hook)
{
    searchShowHook() = std::move(hook);
}

// ---- the pattern

TNvSearchForm::TNvSearchForm(QWidget* owner, const QString& name, const QString& caption, const TSearchSetup& setup,
                             const QStringList& lines, const QString& noCaption, const QString& nameCaption)
    : TAnchestorForm(owner), FBaseLines(lines), FSetup(setup), FNoHint(noCaption), FNameHint(nameCaption)
{
    // The constructor builds the controls and stores the statement but reads nothing: there is no
    // database until Bind, and the derived constructor has still to add the columns.
    setObjectName(name);
    SetCaption(caption);
    SetKeyPreview(true);
    resize(560, 420);
    // With read_committed and rec_version a reopened list shows what others have committed since,
    // and a row with an uncommitted change is read in its last committed version. nowait reports a
    // lock conflict at once instead of hanging the dialog.
    IBTransaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    Query.SQL() = lines;
    dsQuery.SetDataSet(&Query);

    auto* layout = new QVBoxLayout(this);
    auto* edits = new QHBoxLayout;
    if (setup.Splitter) {
        FSplitter = new QSplitter(Qt::Horizontal, this);
        FSplitter->setObjectName(QStringLiteral("Splitter1"));
        FSplitter->setChildrenCollapsible(false);
        edits->addWidget(FSplitter, 1);
    }
    // With a splitter the boxes go into it and the clerk can shift the border between them;
    // otherwise they sit in the plain row. The stretch gives the name box twice the share of the
    // number box.
    auto addEdit = [&](QLineEdit* edit, int stretch) {
        if (FSplitter) {
            FSplitter->addWidget(edit);
            FSplitter->setStretchFactor(FSplitter->indexOf(edit), stretch);
        } else {
            edits->addWidget(edit, stretch);
        }
    };
    // An empty number caption means a dialog with one find box: editNo then stays null, which is
    // why the methods below test it before use.
    if (!noCaption.isEmpty()) {
        editNo = new QLineEdit(this);
        editNo->setMaxLength(20);
        editNo->setPlaceholderText(noCaption);
        editNo->setObjectName(QStringLiteral("editFindNo"));
        addEdit(editNo, 1);
        // The watch comes after the placeholder is set, because WatchFindEdit records that text as
        // the hint to translate later.
        WatchFindEdit(editNo, QStringLiteral("TimerChangeNo"), [this] { Filter(true); });
    }
    editName = new QLineEdit(this);
    editName->setMaxLength(60);
    editName->setPlaceholderText(nameCaption);
    editName->setObjectName(QStringLiteral("editFindName"));
    addEdit(editName, 2);
    WatchFindEdit(editName, QStringLiteral("TimerChangeDesc"), [this] { Filter(false); });
    layout->addLayout(edits);
    DBGrid1 = new TNvDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&dsQuery);
    DBGrid1->OnDblClick = [this](TDBGrid*) { TryOK(); };
    layout->addWidget(DBGrid1, 1);
    // The strip is appended to the layout, so it has to be built between the grid and the button
    // row. The button row must stay the last item: the account search finds it by that position.
    if (FSetup.SettingCollapsed > 0)
        BuildSettingStrip();
    layout->addLayout(AddOkCancelRow(btnOK, btnCancel, [this] { TryOK(); }));
    if (FSplitter)
        QObject::connect(FSplitter, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });
    // Entering one edit clears the other (which then lists every row again).
    for (QLineEdit* e : {editNo, editName}) {
        if (!e)
            continue;
        e->installEventFilter(this);
    }
    // Passing this as the context ends the connection with the form, although the application
    // object that sends the signal lives on.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A search that was answered keeps the row taken: the focus moving while it closes
        // empties no find box (which would list every row again and lose the row).
        if (FSilent || !FSetup.ClearOtherOnEnter || !now || now->window() != this || ModalResult() != mrNone ||
            !isVisible())
            return;
        // Clearing the box raises textChanged, which brings back the unfiltered list. With "11"
        // left in the number box, entering the name box empties the number box, so the two
        // conditions do not seem to apply together.
        if (now == editNo && editName && !editName->text().isEmpty())
            editName->clear();
        else if (now == editName && editNo && !editNo->text().isEmpty())
            editNo->clear();
    });
}

TNvSearchForm::~TNvSearchForm()
{
    // The grid lets go of the dataset before the query closes, so it does not follow a dataset
    // that is being taken down. Errors are swallowed because an exception must not leave a
    // destructor. Only the form's own transaction is rolled back; one passed to Bind stays as its
    // owner has it.
    DBGrid1->SetDataSource(nullptr);
    try {
        if (FMemoryEvents && FMemoryEvents->Registered())
            FMemoryEvents->UnRegisterEvents();
        Query.Close();
        if (IBTransaction.InTransaction())
            IBTransaction.Rollback();
    } catch (...) {
    }
}

void TNvSearchForm::SetStatement(const QStringList& lines)
{
    QStringList body = lines;
    QString order;
    if (!body.isEmpty() && body.last().trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
        order = body.takeLast();
    // A filter step rewrites its own line and the order line: the caller's condition and order
    // stay on theirs.
    if (body.size() <= FSetup.FilterLine) {
        while (body.size() <= FSetup.FilterLine)
            body << QString();
        if (FSetup.OrderLine >= 0)
            while (body.size() < FSetup.OrderLine)
                body << QString();
    }
    if (!order.isEmpty())
        body << order;
    Query.Close();
    FBaseLines = body;
    Query.SQL() = body;
}

// Changes one line both in the base, which an emptied find box returns to, and in the current
// statement; changing one of them alone would bring the old text back at the next filter step. The
// line must already exist in both. The query is left closed, so the caller opens it again. A list
// in memory need not be dropped here, as its key contains the statement's text.
void TNvSearchForm::ReplaceBaseLine(int line, const QString& text)
{
    Query.Close();
    FBaseLines[line] = text;
    Query.SQL()[line] = text;
}

void TNvSearchForm::BuildSettingStrip()
{
    pnlSetting = new QFrame(this);
    pnlSetting->setObjectName(QStringLiteral("pnlSetting"));
    pnlSetting->setFrameShape(QFrame::StyledPanel);
    // The strip's fixed height is also its state: SettingsExpanded compares it with the expanded
    // height, so there is no separate open flag to keep in step.
    pnlSetting->setFixedHeight(FSetup.SettingCollapsed);
    auto* rows = new QVBoxLayout(pnlSetting);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout;
    MinMaxLink = new QToolButton(pnlSetting);
    MinMaxLink->setObjectName(QStringLiteral("MinMaxLink"));
    MinMaxLink->setAutoRaise(true);
    MinMaxLink->setArrowType(Qt::RightArrow);
    MinMaxLink->setToolTip(QStringLiteral("Settings"));
    auto* label = new QLabel(QStringLiteral("Settings"), pnlSetting);
    label->setObjectName(QStringLiteral("lblsetting"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setCursor(Qt::PointingHandCursor);
    new TLabelClick(label, [this] { RunGuarded([this] { lblsettingClick(); }); });
    lblsetting = label;
    top->addWidget(MinMaxLink);
    top->addWidget(lblsetting);
    top->addStretch(1);
    rows->addLayout(top);
    auto* boxes = new QHBoxLayout;
    cbAutoSearchForm = new QCheckBox(QStringLiteral("Auto pop-up Search"), pnlSetting);
    cbAutoSearchForm->setObjectName(QStringLiteral("cbAutoSearchForm"));
    cbAutoSearchOnDesc = new QCheckBox(QStringLiteral("Search on Description"), pnlSetting);
    cbAutoSearchOnDesc->setObjectName(QStringLiteral("cbAutoSearchOnDesc"));
    boxes->addWidget(cbAutoSearchForm);
    boxes->addWidget(cbAutoSearchOnDesc);
    boxes->addStretch(1);
    rows->addLayout(boxes);
    rows->addStretch(1);
    // Closed at first: the boxes are read when the strip opens.
    cbAutoSearchForm->hide();
    cbAutoSearchOnDesc->hide();
    QObject::connect(MinMaxLink, &QToolButton::clicked, this, [this] { RunGuarded([this] { lblsettingClick(); }); });
    // The boxes are connected through clicked, which Qt sends for the user's click and not for
    // setChecked, so filling them from the stored options does not save them back.
    for (QCheckBox* box : {cbAutoSearchForm, cbAutoSearchOnDesc})
        QObject::connect(box, &QCheckBox::clicked, this, [this] { RunGuarded([this] { SettingBoxClick(); }); });
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlSetting);
}

// setFixedHeight sets the maximum height at once, whereas the actual height follows when the
// layout is applied. With heights of 21 and 65 the strip reads as closed at 21 and open at 65. A
// form without a strip answers false.
bool TNvSearchForm::SettingsExpanded() const
{
    return pnlSetting && pnlSetting->maximumHeight() >= FSetup.SettingExpanded;
}

void TNvSearchForm::lblsettingClick()
{
    if (!pnlSetting)
        return;
    if (SettingsExpanded()) {
        pnlSetting->setFixedHeight(FSetup.SettingCollapsed);
        cbAutoSearchForm->hide();
        cbAutoSearchOnDesc->hide();
    } else {
        pnlSetting->setFixedHeight(FSetup.SettingExpanded);
        // While the stored options are loaded the flag makes SettingBoxClick return early, so a
        // half-loaded pair cannot be written back.
        FLoadingSettings = true;
        LoadSearchFormOptions(cbAutoSearchForm, cbAutoSearchOnDesc);
        FLoadingSettings = false;
        // Searching on the description is a refinement of the automatic search, so its box can be
        // changed only while the first one is ticked.
        cbAutoSearchOnDesc->setEnabled(cbAutoSearchForm->isChecked());
        cbAutoSearchForm->show();
        cbAutoSearchOnDesc->show();
    }
    // The image number has to flip on the same click as the height: 0 goes with the right arrow of
    // a closed strip and 1 with the down arrow of an open one.
    FMinMaxImage = FMinMaxImage == 0 ? 1 : 0;
    MinMaxLink->setArrowType(FMinMaxImage == 0 ? Qt::RightArrow : Qt::DownArrow);
}

void TNvSearchForm::SettingBoxClick()
{
    if (FLoadingSettings)
        return;
    SaveSearchFormOptions(cbAutoSearchForm, cbAutoSearchOnDesc);
    cbAutoSearchOnDesc->setEnabled(cbAutoSearchForm->isChecked());
}

// The number column follows the number edit's width; the name column takes the rest of 510.
void TNvSearchForm::SplitterMoved()
{
    if (!editNo || DBGrid1->Columns().Count() < 2)
        return;
    // A number box 169 pixels wide gives columns of 170 and 340. Dragged to 600, the rest would be
    // 510 - 601 = -91, and the lower bound keeps the name column at 1 instead of a negative width.
    const int number = editNo->width() + 1;
    DBGrid1->Columns().Items(0)->SetWidth(number);
    DBGrid1->Columns().Items(1)->SetWidth(std::max(1, 510 - number));
}

void TNvSearchForm::AddColumn(const QString& field, const QString& title, int width)
{
    TColumn* c = DBGrid1->Columns().Add();
    c->SetFieldName(field);
    c->Title().SetCaption(title);
    c->SetWidth(width);
    // The title as designed is kept at the same index as the grid column. TranslateFindHints pairs
    // the two lists by index, so a column added past this method would shift the pairing.
    FDesignTitles << title;
}

// A find box shows the caption of the column it searches. The designed hint is looked up among the
// designed titles, and the caption which that column carries now is taken: if "Account No." was
// renamed in the grid, the box shows the new caption. A hint that matches no title stays as it is.
// The designed hint is read from the property and not from the visible placeholder, so the method
// can run at every show.
void TNvSearchForm::TranslateFindHints()
{
    const auto shown = [this](const QString& hint) {
        for (int i = 0; i < FDesignTitles.size() && i < DBGrid1->Columns().Count(); ++i)
            if (FDesignTitles.at(i) == hint)
                return DBGrid1->Columns().Items(i)->Title().Caption();
        return hint;
    };
    for (const TWatchedEdit& w : FWatched)
        w.Edit->setPlaceholderText(shown(w.Edit->property("designHint").toString()));
}

// Must come before the first OpenQuery, since the query has no database until then. It may be
// called again to move the form to another database or transaction.
void TNvSearchForm::Bind(TIBDatabase* database, TIBTransaction* transaction)
{
    Query.Close();
    // Another database or transaction: the list held is not its list, nor the events its events.
    ForgetList();
    // Events already registered on the same database are kept. For a different one the object is
    // deleted, and the next read into memory registers a new one; an error while unregistering
    // does not matter then.
    if (FMemoryEvents && FMemoryEvents->Database() != database) {
        try {
            if (FMemoryEvents->Registered())
                FMemoryEvents->UnRegisterEvents();
        } catch (...) {
        }
        delete FMemoryEvents;
        FMemoryEvents = nullptr;
    }
    IBTransaction.SetDefaultDatabase(database);
    Query.SetDatabase(database);
    // Without a transaction from the caller the form's own one is used, which OpenQuery starts and
    // the destructor rolls back.
    Query.SetTransaction(transaction ? transaction : &IBTransaction);
}

void TNvSearchForm::OpenQuery()
{
    // An open query is left alone, with its current row. Whoever changes the statement therefore
    // has to close the query first, or the change would not show.
    if (Query.Active())
        return;
    // The whole list (the caller's condition, no find box's): read into memory when the dialog
    // holds its list there, so that what the clerk types next narrows it at once.
    if (OpenFromMemory(Query.SQL(), {}, {}))
        return;
    TIBTransaction* tr = Query.Transaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    // BeforeOpen is where a derived dialog sets its own parameters. It runs when the statement is
    // final and before it is executed.
    BeforeOpen();
    Query.Open();
}

// A closed query counts as an empty list, so the value readers below can be called at any time.
bool TNvSearchForm::IsEmptyList() const
{
    return !Query.Active() || Query.IsEmpty();
}

QString TNvSearchForm::Value(const QString& fieldName) const
{
    if (IsEmptyList())
        return QString();
    TField* f = Query.FindField(fieldName);
    return f ? f->AsString() : QString();
}

// An empty list, an unknown field and a null all give 0, which a caller cannot tell from a stored
// 0.
int TNvSearchForm::IntValue(const QString& fieldName) const
{
    if (IsEmptyList())
        return 0;
    TField* f = Query.FindField(fieldName);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TNvSearchForm::SetEditSilently(QLineEdit* edit, const QString& text)
{
    // FSilent makes the textChanged handler return, so the text appears without a filter step and
    // the row just located stays current. It also holds off the clearing of the other box.
    FSilent = true;
    edit->setText(text);
    edit->setCursorPosition(text.size());
    FSilent = false;
}

// Seeds the dialog with text from the caller. A lone quote or percent sign, an empty text and one
// with line breaks left in it are ignored, and the form then does not count as seeded. With
// LastLineOnly the last line is cut out first; without it a single line feed is enough to refuse
// the text.
void TNvSearchForm::Find(const QString& typed)
{
    QString text = typed;
    if (FSetup.LastLineOnly)
        text = GetLastLine(text);
    if (text == QLatin1String("'") || text == QLatin1String("%") || text.contains(QLatin1String("\r\n")) ||
        (!FSetup.LastLineOnly && (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))))
        return;
    if (text.isEmpty())
        return;
    // Set only once the text is accepted. FSeeded lets Tab and Ctrl+S be handed back to the caller
    // and makes TypedText answer; FKeepSeed protects the text from the first key typed.
    FKeepSeed = true;
    FSeeded = true;
    // One character is taken as the start of a name when both preferences are on. It goes to the
    // name box through setText, so the name filter runs for it.
    if (FSetup.SingleCharToName && text.size() == 1 && TPreferenceData::GetAutoShowSearchForm() &&
        TPreferenceData::GetAutoSearchFormOnDescription()) {
        editName->setText(text);
        editName->setCursorPosition(text.size());
        FFocusNumberEdit = false;
        return;
    }
    QLineEdit* edit = editNo ? editNo : editName;
    const QString field = editNo ? FSetup.NoField : FSetup.NameField;
    // An exact match on the number keeps the whole list and just moves to the row. Brought "1100"
    // with such a row present, the clerk sees its neighbours too; brought "11" without one, the
    // text goes in normally and the list narrows to the rows that contain it. The list must be
    // open for the first case.
    if (Query.Active() && Query.Locate(field, Variant(text), 0)) {
        SetEditSilently(edit, text);
    } else {
        edit->setText(text);
        edit->setCursorPosition(text.size());
    }
    FFocusNumberEdit = editNo != nullptr;
}

void TNvSearchForm::WatchFindEdit(QLineEdit* edit, const QString& timerName, std::function<void()> filter)
{
    TWatchedEdit watched{edit, nullptr, std::move(filter)};
    edit->setProperty("designHint", edit->placeholderText());
    // Without a delay no timer is created, and the handler below filters at every change of the
    // text.
    if (FSetup.FilterDelay > 0) {
        // The list narrows once the clerk stops typing: every keystroke starts the wait again.
        watched.Timer = new QTimer(this);
        watched.Timer->setObjectName(timerName);
        watched.Timer->setSingleShot(true);
        watched.Timer->setInterval(FSetup.FilterDelay);
        // The lambdas capture copies of the filter and the timer pointer, since watched itself is
        // moved into the list at the end and a reference to it would dangle.
        std::function<void()> run = watched.Filter;
        QObject::connect(watched.Timer, &QTimer::timeout, this, [this, run] { RunGuarded(run); });
    }
    QTimer* timer = watched.Timer;
    std::function<void()> run = watched.Filter;
    QObject::connect(edit, &QLineEdit::textChanged, this, [this, timer, run] {
        if (FSilent)
            return;
        if (timer)
            timer->start();
        else
            run();
    });
    FWatched.push_back(std::move(watched));
}

// True while a typed text has not reached the list yet, that is, while what the rows show is older
// than what the boxes hold.
bool TNvSearchForm::FilterPending() const
{
    for (const TWatchedEdit& w : FWatched)
        if (w.Timer && w.Timer->isActive())
            return true;
    return false;
}

// Runs the filters still waiting for their delay. The timer is stopped before its filter runs, so
// the same text is not filtered a second time when the delay would have ended.
void TNvSearchForm::FlushPendingFilters()
{
    for (const TWatchedEdit& w : FWatched)
        if (w.Timer && w.Timer->isActive()) {
            w.Timer->stop();
            w.Filter();
        }
}

// Compares with the boxes registered through WatchFindEdit rather than with editNo and editName,
// so a further box that is watched the same way gets the same key handling.
bool TNvSearchForm::IsFindEdit(const QObject* sender) const
{
    for (const TWatchedEdit& w : FWatched)
        if (w.Edit == sender)
            return true;
    return false;
}

void TNvSearchForm::Filter(bool byNumber)
{
    QLineEdit* edit = byNumber ? editNo : editName;
    if (!edit)
        return;
    // The number box searches its own column alone. The name box looks in the number column as
    // well when the dialog has a number box, its column is named and NameFindsNumber is set.
    FilterColumn(edit, byNumber ? FSetup.NoColumn : FSetup.NameColumn, byNumber ? FSetup.NoField : FSetup.NameField,
                 byNumber ? FSetup.NoOrder : FSetup.NameOrder,
                 !byNumber && editNo && !FSetup.NoColumn.isEmpty() && FSetup.NameFindsNumber);
}

void TNvSearchForm::FilterColumn(QLineEdit* edit, const QString& column, const QString& locateField,
                                 const QString& order, bool alsoNumber)
{
    const QString text = edit->text();
    // With EmptyTextKeepsList, a text of blanks alone leaves the list as it is. A truly empty text
    // goes on and restores the whole list.
    if (FSetup.EmptyTextKeepsList && text.trimmed().isEmpty() && !text.isEmpty())
        return;
    // A typed "%" or "_" finds itself: the pattern escapes them (and the escape character)
    // before the blanks become wildcards.
    QString pattern = EscapeLikeText(text);
    if (FSetup.BlanksAsWildcard)
        pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    // The step starts from the current statement and not from the base, and overwrites the filter
    // line whole. Two steps in a row therefore replace the condition instead of adding to it.
    QStringList lines = Query.SQL();
    while (lines.size() <= FSetup.FilterLine)
        lines << QString();
    if (text.isEmpty()) {
        lines[FSetup.FilterLine] = FBaseLines.value(FSetup.FilterLine);
    } else {
        // Lines holding a where clause already (the caller's condition) take "and". The name
        // search finds the number too (unless the dialog searches names alone): a clerk who types
        // a number where the list took the first character as a name still finds the row.
        QString condition = QStringLiteral("upper(%1) like :SEARCHPATTERN escape '\\'").arg(column);
        if (alsoNumber)
            condition = QStringLiteral("(upper(%1) like :SEARCHPATTERN escape '\\' or upper(%2) like :SEARCHPATTERN escape '\\')")
                            .arg(column, FSetup.NoColumn);
        const bool hasWhere = [&] {
            for (int i = 0; i < FSetup.FilterLine; ++i)
                if (lines[i].trimmed().startsWith(QLatin1String("where"), Qt::CaseInsensitive) ||
                    lines[i].contains(QLatin1String(" where "), Qt::CaseInsensitive))
                    return true;
            return false;
        }();
        if (FSetup.BareCondition)
            lines[FSetup.FilterLine] = FSetup.ConditionPrefix + condition;
        else
            lines[FSetup.FilterLine] = (hasWhere ? QStringLiteral("and ") : QStringLiteral("where ")) + condition;
    }
    // The order line is set for an emptied box too: clearing the name box brings every row back,
    // still sorted by name. Dialogs without orders of their own skip this and keep the order of
    // their statement.
    if (FSetup.OrderLine >= 0 && FSetup.OrderLine < lines.size() && !order.isEmpty())
        lines[FSetup.OrderLine] = order;
    Query.Close();
    Query.SQL() = lines;
    QString like;
    QStringList compared;
    if (!text.isEmpty()) {
        // The pattern is put in upper case to match upper() around the column, so the search
        // ignores case. The percent signs at both ends find the text anywhere in the value.
        like = QLatin1Char('%') + pattern.toUpper() + QLatin1Char('%');
        Query.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsString(like);
        compared << column;
        if (alsoNumber)
            compared << FSetup.NoColumn;
    }
    // When the memory declines, OpenQuery asks it once more without columns. A find condition on
    // the filter line differs from the base there, so it is declined again and the statement goes
    // to the server with the pattern already set.
    if (!OpenFromMemory(lines, compared, like))
        OpenQuery();
    // The rows contain the text anywhere; this moves to one whose field begins with it. For "100"
    // typed in the name box no name may begin so, and the number field is then tried.
    if (!text.isEmpty() && FSetup.LocateAfterFilter && !locateField.isEmpty() &&
        !Query.Locate(locateField, Variant(text), loCaseInsensitive | loPartialKey) && alsoNumber)
        Query.Locate(FSetup.NoField, Variant(text), loCaseInsensitive | loPartialKey);
}

// ---- the list held in memory

bool TNvSearchForm::ListInMemory() const
{
    return FMemory != nullptr;
}

// Drops the rows held, not the ones on show: the open dataset stays as it is, and the next step
// that would use the memory reads the list again.
void TNvSearchForm::ForgetList()
{
    FMemory.reset();
}

void TNvSearchForm::HoldNoList()
{
    // FMemoryOff outlasts ForgetList and Bind, so from here on the filter steps of this form go to
    // the server.
    FMemoryOff = true;
    FMemory.reset();
}

// Opens the list that lines give (the statement as a filter step or the whole list left it),
// narrowed to the rows where one of the columns is like the pattern (none: every row), from the
// rows held in memory, reading them first when none are held for this statement. False when the
// dialog does not hold its list or the statement is not one the memory can answer: the caller
// then runs it.
bool TNvSearchForm::OpenFromMemory(QStringList lines, const QStringList& columns, const QString& like)
{
    // (lines is a copy: the caller may hand the query's own lines, which a read replaces.)
    if (FMemoryOff || FSetup.Events.isEmpty() || !Query.Database() || !Query.Transaction())
        return false;
    // The statement without the find box's condition, in the order the whole list is read.
    QStringList base = lines;
    // Putting the base text back on the filter and order lines makes the statement the same for
    // every typed text and either box, so one read can answer them.
    for (const int line : {FSetup.FilterLine, FSetup.OrderLine})
        if (line >= 0 && line < base.size())
            base[line] = FBaseLines.value(line);
    // A statement whose filter line holds a condition the memory was not told of.
    if (columns.isEmpty() && FSetup.FilterLine >= 0 && FSetup.FilterLine < lines.size() &&
        lines.at(FSetup.FilterLine) != FBaseLines.value(FSetup.FilterLine))
        return false;
    // stepOrder is the order this step asks for, ownOrder the one of the whole list. They differ,
    // for example, after typing in the account name box: by name against by number.
    QString stepOrder, ownOrder;
    if (!searchmemory::OrderClause(lines, stepOrder) || !searchmemory::OrderClause(base, ownOrder))
        return false;
    std::unique_ptr<searchmemory::TLikePattern> pattern;
    if (!columns.isEmpty()) {
        pattern = std::make_unique<searchmemory::TLikePattern>(like);
        if (!pattern->Valid())
            return false;
    }
    TIBTransaction* tr = Query.Transaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    // The statement with its parameters' values is the list held.
    BeforeOpen();
    // The key identifies the list: the base statement and, for each parameter, its name, type and
    // value. It is built after BeforeOpen, which sets those values, so another value leads to
    // another key and a new read.
    QString key = base.join(QLatin1Char('\n'));
    for (int i = 0; i < Query.ParamCount(); ++i) {
        const TIBSQLParam& p = Query.QSelect().Params(i);
        // The search pattern changes with the typing and is not part of the list; in the key it
        // would force a read at each keystroke.
        if (p.Name().compare(QLatin1String("SEARCHPATTERN"), Qt::CaseInsensitive) == 0)
            continue;
        const Variant v = p.AsVariant();
        key += QStringLiteral("\x1f%1=%2:%3").arg(p.Name(), QString::fromLatin1(v.typeName()), v.toString());
    }
    const bool wholeList = columns.isEmpty() && (stepOrder.isEmpty() || stepOrder.compare(ownOrder, Qt::CaseInsensitive) == 0);
    if (!FMemory || !FMemory->Serves(key, columns, stepOrder)) {
        // The read has replaced the query's statement, so a failure has to put back the caller's
        // lines and set the pattern again before the server can run them.
        if (!ReadListIntoMemory(base, key, columns, stepOrder, ownOrder)) {
            // The statement as the caller left it, to be run.
            Query.Close();
            Query.SQL() = lines;
            if (!like.isEmpty())
                Query.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsString(like);
            return false;
        }
        // A list just read stands open with the rows wanted, so they are not loaded a second time.
        // Only the statement text is put back, because the next filter step starts from
        // Query.SQL().
        if (wholeList && !FMemory->Shape().ReadUnordered) {
            // The dataset shows the whole list as it was read: the statement's own rows.
            Query.SQL() = lines;
            return true;
        }
    }
    // The memory picks out the matching rows in the order of this step. The query then gets the
    // statement and its parameters as if it had run them, but is opened on these rows.
    std::vector<TRecordBuffer> rows = FMemory->Rows(columns, pattern.get(), stepOrder);
    Query.Close();
    Query.SQL() = lines;
    if (!like.isEmpty())
        Query.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsString(like);
    BeforeOpen();
    Query.OpenWithRows(std::move(rows));
    return true;
}

// Reads the whole list of base (the statement without a find box's condition) into memory with
// the values the find boxes compare and the ranks of the orders they sort by, and leaves the
// dataset open on it. False when the statement cannot be read so: the dialog then no longer
// holds its list (every step asks the server).
bool TNvSearchForm::ReadListIntoMemory(const QStringList& base, const QString& key, const QStringList& columns,
                                       const QString& stepOrder, const QString& ownOrder)
{
    TSearchListMemory::TShape shape;
    shape.Key = key;
    shape.OwnOrder = ownOrder;
    // A find box whose condition takes the place of the order line leaves the rows in the order
    // the server gives them unasked (a step without an order): the list is read in that order.
    shape.ReadUnordered = !ownOrder.isEmpty() && stepOrder.isEmpty() && !columns.isEmpty();
    if (!shape.ReadUnordered && !ownOrder.isEmpty() && FSetup.FilterLine >= 0 && FSetup.FilterLine < base.size()) {
        QStringList step = base;
        step[FSetup.FilterLine] = QStringLiteral("and 1=1");
        QString order;
        shape.ReadUnordered = searchmemory::OrderClause(step, order) && order.isEmpty();
    }
    const auto addColumn = [&](const QString& c) {
        if (!c.trimmed().isEmpty() && !shape.Columns.contains(c, Qt::CaseInsensitive))
            shape.Columns << c;
    };
    // Orders are compared with their blanks folded and without regard to case, so two spellings of
    // one clause are not ranked twice. The list's own order is left out, being recorded in
    // OwnOrder.
    const auto addOrder = [&](const QString& o) {
        const QString folded = o.simplified();
        if (!folded.isEmpty() && folded.compare(ownOrder, Qt::CaseInsensitive) != 0 &&
            !shape.Orders.contains(folded, Qt::CaseInsensitive))
            shape.Orders << folded;
    };
    // One read serves both find boxes: their columns and orders come along.
    for (const QString& c : columns)
        addColumn(c);
    addColumn(FSetup.NoColumn);
    addColumn(FSetup.NameColumn);
    addOrder(stepOrder);
    if (FSetup.OrderLine >= 0) {
        addOrder(FSetup.NoOrder);
        addOrder(FSetup.NameOrder);
    }
    // A second read of the same list keeps the columns and orders asked for earlier. What is held
    // thus grows with the requests, and two steps with different needs do not push each other out.
    if (FMemory && FMemory->Shape().Key == key) {
        for (const QString& c : FMemory->Shape().Columns)
            addColumn(c);
        for (const QString& o : FMemory->Shape().Orders)
            addOrder(o);
    }
    // The old list goes after its shape was used above and before the new read, so a failed read
    // leaves nothing outdated behind.
    FMemory.reset();
    auto memory = std::make_unique<TSearchListMemory>(shape);
    int leading = 0;
    // The text to read is the base statement with further columns in front; leading receives how
    // many there are. An empty text means the statement cannot be extended so, and the form stops
    // trying.
    const QString text = memory->LoadText(base, leading);
    if (text.isEmpty()) {
        FMemoryOff = true;
        return false;
    }
    try {
        // Told of changes before the read: what another user saves after it reads again.
        if (!FMemoryEvents) {
            auto* events = new TIBEvents(this);
            events->SetDatabase(Query.Database());
            events->SetEvents(FSetup.Events);
            // The alert just drops the list. Rows on the screen do not change under the clerk; the
            // next filter step reads afresh.
            events->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { ForgetList(); };
            events->RegisterEvents();
            // Kept only after the registration succeeded. If it throws, the member stays null and
            // the handler below turns the memory off, since a list that is not told of changes
            // would go stale.
            FMemoryEvents = events;
        }
        Query.Close();
        Query.SQL() = QStringList{text};
        TSearchListMemory* reading = memory.get();
        // The callback takes the leading values of a row into the memory while the dataset loads
        // its own fields, so one pass over the result fills both.
        Query.SetLeadingColumns(leading, [reading](const TIBSQL& q) { reading->ReadRow(q); });
        BeforeOpen();
        Query.Open();
        // The callback holds a bare pointer to an object this method still owns. It is taken off
        // after the read, and in the handler on failure, so a later open cannot call into a list
        // that is gone.
        Query.SetLeadingColumns(0, {});
    } catch (const Exception&) {
        // A statement the server does not take with the columns in front (a window over an
        // alias of the select list, say): the dialog asks the server at every step.
        Query.SetLeadingColumns(0, {});
        Query.Close();
        FMemoryOff = true;
        return false;
    }
    memory->Finish(Query.AllRecords());
    // Counts the reads of the whole list from the server, including one whose result turns out not
    // to be usable.
    ++FListReads;
    if (!memory->Usable()) {
        Query.Close();
        FMemoryOff = true;
        return false;
    }
    FMemory = std::move(memory);
    return true;
}

// Gives the text of the box the seed went to, with what was typed after it. A form opened without
// a seed gives an empty text, even if the clerk typed something.
QString TNvSearchForm::TypedText() const
{
    if (!FSeeded)
        return QString();
    const QLineEdit* edit = FFocusNumberEdit && editNo ? editNo : editName;
    return edit ? edit->text() : QString();
}

void TNvSearchForm::TryOK()
{
    // Typing and pressing Enter within the delay must take a row that fits the new text, so
    // waiting filters run before the list is judged. If it is empty then, the dialog stays open,
    // unless OkOnEmptyList is set.
    FlushPendingFilters();
    if (IsEmptyList() && !FSetup.OkOnEmptyList)
        return;
    SetModalResult(mrOk);
}

void TNvSearchForm::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    TranslateFindHints();
    // The key to hand back is reset at each show, so a form shown twice does not report the key of
    // its first run.
    FPassOnKey = 0;
    FPassOnModifiers = Qt::NoModifier;
    QLineEdit* edit = FFocusNumberEdit && editNo ? editNo : editName;
    edit->setFocus();
    // The text the clerk typed in the caller goes on being typed: the caret after it, nothing
    // selected that the next key would replace.
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
}

void TNvSearchForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The base form sees the key first. Below, setting key to 0 marks it as used, so the focused
    // control does not act on it as well.
    TAnchestorForm::FormKeyDown(sender, key, shift);
    int move = 0;
    switch (key) {
    case Qt::Key_PageUp: move = -10; break;
    case Qt::Key_PageDown: move = 10; break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A dialog without LineKeys leaves the arrows to the control that has the focus. Otherwise
        // they move the row while the caret stays in the find box, as the page keys do by ten
        // rows.
        if (!FSetup.LineKeys)
            return;
        move = key == Qt::Key_Up ? -1 : 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        TryOK();
        return;
    case Qt::Key_Escape:
        key = 0;
        SetModalResult(mrCancel);
        return;
    case Qt::Key_Tab:
    case Qt::Key_S: {
        // Typed on into a find box of a search the caller opened on typed text: Tab takes the
        // row found and moves on in the caller, Ctrl+S takes it and saves there. The caller hands the key on (PassOnKey).
        const bool tab = key == Qt::Key_Tab && shift == Qt::NoModifier;
        const bool save = key == Qt::Key_S && shift == Qt::ControlModifier;
        QWidget* from = qobject_cast<QWidget*>(sender);
        const bool inFind = from && IsFindEdit(from);
        // Only a search that the caller opened on typed text hands keys back; opened by a
        // button or a double click, Tab walks the dialog's own controls.
        if ((!tab && !save) || !inFind || !FSeeded || IsEmptyList() || !FSetup.PassOnKeys)
            return;
        key = 0;
        // The key is recorded before TryOK closes the dialog; the grid pickers copy it into the
        // caller's TSearchPassOn.
        FPassOnKey = tab ? Qt::Key_Tab : Qt::Key_S;
        FPassOnModifiers = shift;
        TryOK();
        return;
    }
    default: return;
    }
    // A grid that has the focus moves by itself. Moving here too would skip rows, so the key is
    // left to it.
    if (sender == DBGrid1 || qobject_cast<QWidget*>(sender) == DBGrid1 || !Query.Active())
        return;
    if (FSetup.FocusGridOnMove)
        DBGrid1->setFocus();
    // The test for the first and last row avoids a move past the ends. The key is used up in
    // either case, so it does not reach the find box.
    if ((move < 0 && !Query.Bof()) || (move > 0 && !Query.Eof()))
        Query.MoveBy(move);
    key = 0;
}

void TNvSearchForm::FormKeyPress(QObject* sender, QChar& key)
{
    TAnchestorForm::FormKeyPress(sender, key);
    // A single quote is never part of a number or a name searched for.
    if (!key.isNull() && FSetup.SwallowedKeys.contains(key) && IsFindEdit(sender))
        key = QChar();
    // The text brought from the caller is the start of what the clerk goes on typing: the first
    // key typed after it is added to it, never put in its place.
    if (FKeepSeed && !key.isNull() && key.isPrint()) {
        // Any printable key ends the protection, so a text the clerk selects later is replaced as
        // usual. If "AB" was brought along and stands selected, typing C gives "ABC" and not "C".
        // The selection is touched only when it covers the whole text.
        FKeepSeed = false;
        if (auto* edit = qobject_cast<QLineEdit*>(sender); edit && (edit == editNo || edit == editName) &&
            edit->hasSelectedText() && edit->selectedText() == edit->text()) {
            edit->deselect();
            edit->setCursorPosition(edit->text().size());
        }
    }
}

// ---- account search

namespace {
const QStringList accountSearchLines = {
    QStringLiteral("select G.glaccount, G.accountname, (select count(ParentAccount) from GLAccnt where "
                   "ParentAccount=G.GLAccount) ChildCount"),
    QStringLiteral("from glaccnt G"),
    QStringLiteral("Where (g.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where "
                   "ParentAccount=G.GLAccount) = 0) and ((IsRoot = 0) or (IsRoot is Null))"),
    QString(),
    QStringLiteral("Order By G.GLAccount"),
};

TNvSearchForm::TSearchSetup accountSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("GLACCOUNT");
    s.NameField = QStringLiteral("ACCOUNTNAME");
    s.NoColumn = QStringLiteral("G.GLAccount");
    s.NameColumn = QStringLiteral("G.AccountName");
    s.FilterLine = 3;
    s.OrderLine = 4;
    s.NoOrder = QStringLiteral("Order By G.GLAccount");
    s.NameOrder = QStringLiteral("Order By G.AccountName");
    s.FocusGridOnMove = true;
    s.Splitter = true;
    s.SettingCollapsed = 35;
    s.SettingExpanded = 72;
    // Naming an event is what allows the list to be held in memory; it is also what tells the form
    // that the list is out of date. With no event named, each step would be sent to the server.
    s.Events = {QStringLiteral("GLACCNT")};
    return s;
}
} // namespace

TfrmGLAccountSearch::TfrmGLAccountSearch(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmGLAccountSearch"), QStringLiteral("GL Account"), accountSetup(),
                    accountSearchLines, QStringLiteral("Account No."), QStringLiteral("Account Name"))
{
    editNo->setObjectName(QStringLiteral("editFindGLAccount"));
    editName->setObjectName(QStringLiteral("editFindAccountName"));
    AddColumn(QStringLiteral("GLACCOUNT"), QStringLiteral("Account No."), 120);
    AddColumn(QStringLiteral("ACCOUNTNAME"), QStringLiteral("Account Name"), 380);
    edtNew = new QPushButton(QStringLiteral("&New Account"), this);
    edtNew->setObjectName(QStringLiteral("edtNew"));
    edtNew->setAutoDefault(false);
    // The button stays disabled until a caller allows new accounts through AllowNewAccount.
    edtNew->setEnabled(false);
    // Beside OK and Cancel, at the left of the button row.
    auto* all = static_cast<QVBoxLayout*>(layout());
    if (auto* buttons = qobject_cast<QHBoxLayout*>(all->itemAt(all->count() - 1)->layout()))
        buttons->insertWidget(0, edtNew);
    // A parent account (one with sub-accounts) is drawn in bold, every other row normally.
    DBGrid1->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        TField* children = Query.FindField(QStringLiteral("CHILDCOUNT"));
        TGridCanvas& canvas = grid->Canvas();
        // The standard condition admits accounts without sub-accounts only, so bold rows appear
        // once SetCondition lets parent accounts in. The font is set for every cell, as the canvas
        // would otherwise carry bold over to the next row.
        canvas.Font.setBold(children && !children->IsNull() && children->AsInteger() > 0);
        TField* field = column->Field();
        canvas.FillRect(rect);
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, field ? field->DisplayText() : QString());
    };
    QObject::connect(edtNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { edtNewClick(); }); });
}

TfrmGLAccountSearch::~TfrmGLAccountSearch() = default;

void TfrmGLAccountSearch::SetCondition(const QString& condition)
{
    ReplaceBaseLine(2, condition);
}

QString TfrmGLAccountSearch::GetGLAccount() const
{
    return Value(QStringLiteral("GLACCOUNT"));
}

void TfrmGLAccountSearch::AllowNewAccount(QString* target)
{
    // The pointer is kept and passed on when the button is clicked, so the caller's string has to
    // live as long as the dialog can be used.
    FNewAccountTarget = target;
    FNewAllowed = true;
    edtNew->setEnabled(true);
}

void TfrmGLAccountSearch::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    edtNew->setEnabled(FNewAllowed);
}

namespace GLAccountSearchDetail {
TfrmGLAccountSearch::TNewAccountCard& InstalledNewAccountCard()
{
    // Null until a card is installed; the button then opens nothing and just closes the search.
    static TfrmGLAccountSearch::TNewAccountCard open = nullptr;
    return open;
}
} // namespace GLAccountSearchDetail

void TfrmGLAccountSearch::SetNewAccountCard(TNewAccountCard open)
{
    GLAccountSearchDetail::InstalledNewAccountCard() = open;
}

void TfrmGLAccountSearch::edtNewClick()
{
    if (!FNewAllowed)
        return;
    const TUserPrivilage* rights = GetUserPrivilage();
    // The right is tested when the privileges are available; the refusal leaves the search open.
    if (rights && !rights->HasRight(QStringLiteral("COAC"))) {
        MessageDlg(ProjectResourceString::MSG_CANNOT_INSERT.Text() + ProjectResourceString::STR_ACCOUNT.Text(),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    const TCompanyData* company = GetCompanyData();
    // The card gets the text of the number box, which may be the account number the clerk looked
    // for in vain. Without company data the currency is passed as 0.
    if (const TNewAccountCard open = GLAccountSearchDetail::InstalledNewAccountCard())
        open(Query.Database(), CallerWindow, FNewAccountTarget, company ? company->DefaultCurrencyID : 0, editNo->text());
    // The search ends as cancelled, so the caller does not take the row that happened to be
    // current. The new account reaches it through the target handed to the card.
    SetModalResult(mrCancel);
}

// ---- department search

namespace {
TNvSearchForm::TSearchSetup departmentSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("DEPTNO");
    s.NameField = QStringLiteral("DEPTNAME");
    s.NoColumn = QStringLiteral("D.DeptNo");
    s.NameColumn = QStringLiteral("D.DeptName");
    s.FilterLine = 2;
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    s.Events = {QStringLiteral("DEPARTMENT")};
    return s;
}
} // namespace

TfrmDepartment::TfrmDepartment(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmDepartment"), QStringLiteral("Department"), departmentSetup(),
                    {QStringLiteral("SELECT D.DEPTID, D.DEPTNO, D.DEPTNAME, D.INDENTLEVEL FROM DEPARTMENT D"),
                     QStringLiteral("where D.SUSPENDED<>1 and coalesce(d.IsRoot,0)=0 and not Exists(select DeptNo from "
                                    "department where SUBDEPTID=D.DEPTID)"),
                     QStringLiteral("and 1=1"), QStringLiteral("ORDER BY D.DEPTNO, D.DEPTNAME")},
                    QStringLiteral("Department No."), QStringLiteral("Department Name"))
{
    editNo->setObjectName(QStringLiteral("editFindItemNo"));
    editName->setObjectName(QStringLiteral("editFindItemDescription"));
    AddColumn(QStringLiteral("DEPTNO"), QStringLiteral("Department No."), 120);
    AddColumn(QStringLiteral("DEPTNAME"), QStringLiteral("Department Name"), 380);
}

TfrmDepartment::TfrmDepartment(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, TField* deptNoField)
    : TfrmDepartment(owner)
{
    // The list is opened before the department is looked up, because an exact number can only be
    // located in an open list. A null field or an empty number leaves the list as it opened.
    Bind(database, transaction);
    OpenQuery();
    if (deptNoField && !deptNoField->AsString().isEmpty())
        FindDepartment(deptNoField->AsString());
}

void TfrmDepartment::SetCondition(const QString& whereLine)
{
    ReplaceBaseLine(1, whereLine);
}

// ---- project search

namespace {
TNvSearchForm::TSearchSetup projectSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("PROJECTNO");
    s.NameField = QStringLiteral("PROJECTNAME");
    s.NoColumn = QStringLiteral("ProjectNo");
    s.NameColumn = QStringLiteral("ProjectName");
    s.FilterLine = 3;
    s.OrderLine = 6;
    s.NoOrder = QStringLiteral("order by ProjectNo");
    s.NameOrder = QStringLiteral("order by ProjectName");
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    s.Events = {QStringLiteral("PROJECTDATA")};
    return s;
}
} // namespace

TfrmProjectSearch::TfrmProjectSearch(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmProjectSearch"), QStringLiteral("Project"), projectSetup(),
                    {QStringLiteral("SELECT PROJECTID, PROJECTNO, PROJECTNAME, INDENTLEVEL, TypeOfProject"),
                     QStringLiteral("FROM Project p"),
                     QStringLiteral("where SUSPENDED<>1 and Finished<>1 and coalesce(isroot, 0)=0"),
                     QStringLiteral("and 1=1"), QStringLiteral("and 1=1"),
                     QStringLiteral("and ((not Exists (select ProjectID from Project where SUBPROJECTID=p.PROJECTID) and "
                                    "TypeOfProject=0) or TypeOfProject=1)"),
                     QStringLiteral("order by projectNo")},
                    QStringLiteral("Project No."), QStringLiteral("Project Name"))
{
    editNo->setObjectName(QStringLiteral("editFindItemNo"));
    editName->setObjectName(QStringLiteral("editFindItemDescription"));
    AddColumn(QStringLiteral("PROJECTNO"), QStringLiteral("Project No."), 120);
    AddColumn(QStringLiteral("PROJECTNAME"), QStringLiteral("Project Name"), 380);
    // Sub-projects are shown indented by their level (see IndentedText).
    Query.AfterOpen = [this](TDataSet*) {
        // The handler is attached after each open, to the fields found then; a field the statement
        // does not return is passed over.
        for (const char* name : {"PROJECTNO", "PROJECTNAME"}) {
            TField* field = Query.FindField(QString::fromLatin1(name));
            if (!field)
                continue;
            field->OnGetText = [this](TField* sender, QString& text, bool displayText) {
                text = sender->AsString();
                // The blanks are for display alone. Where the text is asked for otherwise, it
                // stays as stored, without the indent.
                if (!displayText)
                    return;
                TField* level = Query.FindField(QStringLiteral("INDENTLEVEL"));
                TField* type = Query.FindField(QStringLiteral("TYPEOFPROJECT"));
                text = IndentedText(text, level && !level->IsNull() ? level->AsInteger() : 0,
                                    type && !type->IsNull() ? type->AsInteger() : 0);
            };
        }
    };
}

void TfrmProjectSearch::SetLine(int line, const QString& text)
{
    // The other lines have owners: 0 holds the fields the grid and the pickers read, 3 the find
    // condition, 4 the project type and 6 the order. Replacing one of those is refused with an
    // exception.
    if (line != 1 && line != 2 && line != 5)
        throw Exception(QStringLiteral("Line %1 of the project search cannot be replaced").arg(line));
    ReplaceBaseLine(line, text);
}

QString TfrmProjectSearch::IndentedText(const QString& text, int indentLevel, int typeOfProject) const
{
    const bool indent = typeOfProject == 1 || FBaseLines.value(5).trimmed().isEmpty();
    if (!indent || indentLevel <= 0)
        return text;
    return QString(indentLevel * 2, QLatin1Char(' ')) + text;
}

// Closes the query, so it belongs between Bind and the opening of the list, as the pickers below
// do it.
void TfrmProjectSearch::SetProjectType(int projectType)
{
    // 0 and 1 keep that type; -1 (any) and 2 or more list both.
    ReplaceBaseLine(4, projectType == 0 || projectType == 1 ? QStringLiteral(" and TypeOfProject = %1 ").arg(projectType)
                                                            : QStringLiteral("and 1=1"));
}

// ---- person search

namespace {
TNvSearchForm::TSearchSetup personSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("PERSONNO");
    s.NameField = QStringLiteral("NAME");
    s.NoColumn = QStringLiteral("PersonNo");
    s.NameColumn = QStringLiteral("Name");
    s.FilterLine = 2;
    // A blank in a name matches a blank and nothing else here, and an apostrophe may be typed
    // because no key is swallowed.
    s.BlanksAsWildcard = false;
    s.LastLineOnly = false;
    s.FocusGridOnMove = false;
    s.SwallowedKeys.clear();
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    s.Events = {QStringLiteral("PERSON_DATA")};
    return s;
}
} // namespace

TfrmSearchPerson::TfrmSearchPerson(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchPerson"), QStringLiteral("Search Subsidiary Ledger"), personSetup(),
                    {QStringLiteral("select ID, PersonNo, Name from PersonData"), QStringLiteral("where PersonType=0"),
                     QStringLiteral("ORDER BY PERSONNO")},
                    QStringLiteral("No."), QStringLiteral("Name"))
{
    editNo->setObjectName(QStringLiteral("editPersonNo"));
    editName->setObjectName(QStringLiteral("editPersonName"));
    AddColumn(QStringLiteral("PERSONNO"), QStringLiteral("No."), 120);
    AddColumn(QStringLiteral("NAME"), QStringLiteral("Name"), 380);
    auto* kinds = new QHBoxLayout;
    radioCustomer = new QRadioButton(QStringLiteral("&Customer"), this);
    radioCustomer->setObjectName(QStringLiteral("radioCustomer"));
    radioVendor = new QRadioButton(QStringLiteral("&Vendor"), this);
    radioVendor->setObjectName(QStringLiteral("radioVendor"));
    kinds->addWidget(radioCustomer);
    kinds->addWidget(radioVendor);
    kinds->addStretch(1);
    // The row goes in at the top, which leaves the button row last in the layout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, kinds);
    // setChecked does not send clicked, so SelectKind can set the button itself without being
    // called again.
    for (QRadioButton* r : {radioCustomer, radioVendor})
        QObject::connect(r, &QRadioButton::clicked, this, [this, r] { RunGuarded([this, r] { SelectKind(r == radioVendor); }); });
}

void TfrmSearchPerson::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    if (pnlSetting)
        pnlSetting->setVisible(ShowSettings);
}

void TfrmSearchPerson::SelectKind(bool vendors)
{
    (vendors ? radioVendor : radioCustomer)->setChecked(true);
    // Vendors limited to currency 3 give "Where PersonType=1 and suspended<>1 and CurrencyID = 3".
    // Customers have type 0.
    QString line = QStringLiteral("Where PersonType=%1 and suspended<>1").arg(vendors ? 1 : 0);
    if (FilterByCurrency)
        line += QStringLiteral(" and CurrencyID = %1").arg(FilterCurrencyID);
    // Choosing the kind already on show changes nothing: the typed text and the current row are
    // kept.
    if (Query.SQL().value(1) == line && Query.Active())
        return;
    ReplaceBaseLine(1, line);
    // The kind's list, filtered again by whatever the edits hold.
    if (!editName->text().isEmpty() || !editNo->text().isEmpty()) {
        // The texts are copied before the boxes are emptied. One of them is put back and filters
        // the new list; when both held something, the number wins.
        const QString no = editNo->text(), name = editName->text();
        editNo->clear();
        editName->clear();
        OpenQuery();
        if (!no.isEmpty())
            editNo->setText(no);
        else
            editName->setText(name);
    } else {
        OpenQuery();
    }
}

void TfrmSearchPerson::LocatePerson(int id)
{
    // Does nothing on a closed list, so the kind has to be selected or the list opened first.
    if (Query.Active())
        Query.Locate(QStringLiteral("ID"), Variant(id), 0);
}

// ---- picker routines

QString TakeGridEditorText(TDBGrid* grid)
{
    // Without a grid, or with no cell being edited, there is nothing to take and the text is
    // empty.
    if (!grid || !grid->EditorMode() || !grid->InplaceEditor())
        return QString();
    const QString text = grid->InplaceEditor()->text();
    // A single character is moved to the search: it is removed from the cell, so cancelling does
    // not leave it there. A longer text is only copied and stays in the editor.
    if (text.size() == 1)
        grid->InplaceEditor()->SetEditText(QString());
    return text;
}

namespace {
bool pickForGrid(TNvSearchForm& form, TDataSet& dataSet, TField& numberField, TField& idField, TDBGrid* grid,
                 const QString& numberColumn, const QString& idColumn, TSearchPassOn* passOn)
{
    // Cleared first, so that after a cancelled search the caller finds no key to act on.
    if (passOn)
        *passOn = TSearchPassOn();
    // The list is opened before Find, which locates in it. The field's present number is the first
    // seed; text taken from the cell comes second and replaces it.
    form.OpenQuery();
    if (!numberField.AsString().isEmpty())
        form.Find(numberField.AsString());
    const QString typed = TakeGridEditorText(grid);
    if (!typed.isEmpty())
        form.Find(typed);
    if (showSearch(form) != mrOk)
        return false;
    if (passOn) {
        passOn->Key = form.PassOnKey();
        passOn->Modifiers = form.PassOnModifiers();
    }
    const QString number = form.Value(numberColumn);
    const int id = form.IntValue(idColumn);
    if (grid && grid->EditorMode())
        grid->HideEditor();
    // A dataset in browse state has to be put into edit before its fields can be written; one
    // already in insert or edit is left in that state. On cancel the method has returned before
    // this, with fields and state untouched.
    if (dataSet.State() == TDataSetState::dsBrowse)
        dataSet.Edit();
    numberField.SetAsString(number);
    idField.SetAsInteger(id);
    if (grid) {
        // The cell now stands for the row chosen: no stale text typed before the search is
        // written over it when the caret leaves the cell.
        if (grid->SelectedField() == &numberField)
            grid->SetEditText(grid->Col(), grid->Row(), numberField.Text());
        grid->InvalidateGrid();
    }
    return true;
}
} // namespace

bool SelectDepartmentForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& numberField,
                             TField& idField, TDBGrid* grid, TSearchPassOn* passOn)
{
    if (isWindowNamed(QStringLiteral("frmDepartment")))
        return false;
    // The form lives on the stack and is gone when the picker returns, so the result is copied
    // into the fields before that. AfterConstruction is called by hand once the object is
    // complete, and before Bind.
    TfrmDepartment form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    return pickForGrid(form, dataSet, numberField, idField, grid, QStringLiteral("DEPTNO"), QStringLiteral("DEPTID"), passOn);
}

bool SelectProjectForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& numberField,
                          TField& idField, TDBGrid* grid, int projectType, TSearchPassOn* passOn)
{
    if (isWindowNamed(QStringLiteral("frmProjectSearch")))
        return false;
    TfrmProjectSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    // The type is set before pickForGrid opens the list; set later, it would close the list again.
    form.SetProjectType(projectType);
    return pickForGrid(form, dataSet, numberField, idField, grid, QStringLiteral("PROJECTNO"), QStringLiteral("PROJECTID"), passOn);
}

namespace {
// The version for a plain text: the number passed in seeds the search and is overwritten only
// after OK, so a cancelled search leaves it as it was. Text typed by the clerk comes second and
// replaces the first seed.
bool pickNumber(TNvSearchForm& form, QString& number, const QString& typed, const QString& numberColumn)
{
    form.OpenQuery();
    if (!number.isEmpty())
        form.Find(number);
    if (!typed.isEmpty())
        form.Find(typed);
    if (showSearch(form) != mrOk)
        return false;
    number = form.Value(numberColumn);
    return true;
}
} // namespace

bool SelectDepartmentNo(TIBDatabase* database, TIBTransaction* transaction, QString& number, const QString& typed)
{
    if (isWindowNamed(QStringLiteral("frmDepartment")))
        return false;
    TfrmDepartment form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    return pickNumber(form, number, typed, QStringLiteral("DEPTNO"));
}

bool SelectProjectNo(TIBDatabase* database, TIBTransaction* transaction, int projectType, QString& number, const QString& typed)
{
    if (isWindowNamed(QStringLiteral("frmProjectSearch")))
        return false;
    TfrmProjectSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    form.SetProjectType(projectType);
    return pickNumber(form, number, typed, QStringLiteral("PROJECTNO"));
}

// ---- item custom-field values

namespace {
TNvSearchForm::TSearchSetup itemReservedSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NameField = QStringLiteral("RESERVEDDISTINCT");
    s.NameColumn = QStringLiteral("RESERVEDDISTINCT");
    s.FilterLine = 2;
    s.SingleCharToName = false;
    // OK is accepted with no row found. The caller then keeps its old value, as
    // SelectItemReservedValue shows below.
    s.OkOnEmptyList = true;
    return s;
}
} // namespace

TfrmItemReservedSearch::TfrmItemReservedSearch(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmItemReservedSearch"), QStringLiteral("Item Reserveds"), itemReservedSetup(),
                    {QStringLiteral("select distinct RESERVEDDISTINCT from GET_DISTINCTITEMRESERVED(:RESERVEDINDEX)"),
                     QStringLiteral("where RESERVEDDISTINCT is not null"), QStringLiteral("AND 1=1"),
                     QStringLiteral("order by 1")},
                    QString(), QStringLiteral("Value"))
{
    editName->setObjectName(QStringLiteral("editFindItemNo"));
    editName->setMaxLength(80);
    AddColumn(QStringLiteral("RESERVEDDISTINCT"), QStringLiteral("Value"), 300);
    resize(340, 380);
}

void TfrmItemReservedSearch::SetReservedIndex(int index)
{
    // Closed because the index is a parameter: rows of the previous index must not stay on show,
    // and the next open reads with the new one.
    Query.Close();
    FReservedIndex = index;
}

void TfrmItemReservedSearch::BeforeOpen()
{
    // Runs before every open, because a filter step writes a new statement and the index has to be
    // given to it again.
    Query.ParamByName(QStringLiteral("RESERVEDINDEX")).SetAsInteger(FReservedIndex);
}

void TfrmItemReservedSearch::FindValue(const QString& value)
{
    if (!Query.Active())
        return;
    // Looks for the value exactly as stored. An empty value or one not in the list puts the cursor
    // on the first row.
    if (value.isEmpty() || !Query.Locate(QStringLiteral("RESERVEDDISTINCT"), Variant(value), 0))
        Query.First();
}

void TfrmItemReservedSearch::FormShow(QObject* sender)
{
    // The edit starts empty: the list is on the value the field holds, not narrowed to it.
    const bool silent = editName->signalsBlocked();
    // With the signals blocked, clearing the box starts no filter, which would reopen the list and
    // lose the row FindValue chose. The former state is restored rather than simply switched on.
    editName->blockSignals(true);
    editName->clear();
    editName->blockSignals(silent);
    TNvSearchForm::FormShow(sender);
}

void TfrmItemReservedSearch::resizeEvent(QResizeEvent* event)
{
    TNvSearchForm::resizeEvent(event);
    // The single column follows the form: 340 wide gives 311. The lower bound of 40 keeps it
    // visible in a very narrow window.
    if (DBGrid1->Columns().Count() > 0)
        DBGrid1->Columns().Items(0)->SetWidth(std::max(40, width() - 29));
}

bool SelectItemReservedValue(TIBDatabase* database, TIBTransaction* transaction, int index, QString& value)
{
    // The index runs from 1 to 10; any other is refused before a form is built, and value stays as
    // it was.
    if (index < 1 || index > 10)
        return false;
    TfrmItemReservedSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    form.SetReservedIndex(index);
    form.OpenQuery();
    form.FindValue(value);
    if (showSearch(form) != mrOk)
        return false;
    // OK on an empty list still returns true, with the value unchanged.
    if (!form.IsEmptyList())
        value = form.GetValue();
    return true;
}

bool SelectItemReservedValue(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& field,
                             int index)
{
    // The field's content goes in as the value to start on, and the dataset is touched only after
    // OK.
    QString value = field.AsString();
    if (!SelectItemReservedValue(database, transaction, index, value))
        return false;
    if (dataSet.State() == TDataSetState::dsBrowse)
        dataSet.Edit();
    field.SetAsString(value);
    return true;
}

// Shown modally by callers that build the dialog themselves.
TModalResult ShowSearchForm(TNvSearchForm& form)
{
    // Goes the same way as the pickers, so an installed hook runs for these forms too.
    return showSearch(form);
}

// ---- warehouse search

namespace {
TNvSearchForm::TSearchSetup warehouseSetup()
{
    TNvSearchForm::TSearchSetup s;
    // A warehouse has no number here: its name takes the part of the number, with its own box and
    // exact location, and the description takes the part of the name.
    s.NoField = QStringLiteral("NAME");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("W.Name");
    s.NameColumn = QStringLiteral("W.Description");
    s.FilterLine = 2;
    // A warehouse is found by its name: one typed character searches the names too.
    s.SingleCharToName = false;
    s.SwallowedKeys.clear();
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    s.Events = {QStringLiteral("WAREHOUSES")};
    return s;
}
} // namespace

TfrmWarehouseSearch::TfrmWarehouseSearch(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmWarehouseSearch"), QStringLiteral("Warehouse"), warehouseSetup(),
                    {QStringLiteral("SELECT W.WAREHOUSEID, W.NAME, W.DESCRIPTION FROM WAREHS W"),
                     QStringLiteral("where coalesce(W.SUSPENDED, 0) = 0"), QStringLiteral("and 1=1"),
                     QStringLiteral("ORDER BY W.NAME")},
                    QStringLiteral("Warehouse"), QStringLiteral("Description"))
{
    editNo->setObjectName(QStringLiteral("editFindName"));
    editName->setObjectName(QStringLiteral("editFindDescription"));
    AddColumn(QStringLiteral("NAME"), QStringLiteral("Warehouse"), 160);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 340);
}

bool SelectWarehouse(TIBDatabase* database, TIBTransaction* transaction, QString& name, int& id, const QString& typed)
{
    if (isWindowNamed(QStringLiteral("frmWarehouseSearch")))
        return false;
    TfrmWarehouseSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    if (!pickNumber(form, name, typed, QStringLiteral("NAME")) || form.IsEmptyList())
        return false;
    // The id is read while the form still exists, and only after a row was taken, so a cancelled
    // search leaves the caller's id alone.
    id = form.WarehouseID();
    return true;
}

bool SelectWarehouseForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& nameField,
                            TField& idField, TDBGrid* grid, TSearchPassOn* passOn)
{
    if (isWindowNamed(QStringLiteral("frmWarehouseSearch")))
        return false;
    TfrmWarehouseSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    // The name goes into the field that holds the number in the other grid pickers, and
    // WAREHOUSEID into the id field.
    return pickForGrid(form, dataSet, nameField, idField, grid, QStringLiteral("NAME"), QStringLiteral("WAREHOUSEID"), passOn);
}
