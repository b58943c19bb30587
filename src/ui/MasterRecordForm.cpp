#include "ui/MasterRecordForm.h"

#include <QtWidgets/QLineEdit>

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "core/MasterRecordDM.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <limits>

TfrmMasterRecord::TfrmMasterRecord(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage,
                                   int recordID, int userID)
    : TAnchestorForm(owner), FDatabase(database), FOwnerHandle(ownerHandle), FOwnerMessage(ownerMessage),
      FRecordID(recordID), FUserID(userID), FDataSource(std::make_unique<TDataSource>())
{
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(470, 290);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 4, 462, 236);
    tabGeneral = new QWidget();
    tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    PageControl1->addTab(tabGeneral, QStringLiteral("General"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 244, 470, 46);
    btnOK = new QPushButton(QStringLiteral("&OK"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(220, 10, 75, 25);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), Panel1);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(300, 10, 75, 25);
    btnCancel->setAutoDefault(false);
    btnCancel->setProperty("Cancel", true);
    btnHelp = new QPushButton(QStringLiteral("&Help"), Panel1);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setGeometry(380, 10, 75, 25);
    btnHelp->setAutoDefault(false);
    btnHelp->setVisible(false);
    ::SetTag(btnHelp, 9999);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    FDataSource->SetEnabled(false);
}

TfrmMasterRecord::~TfrmMasterRecord()
{
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
}

QLabel* TfrmMasterRecord::AddLabel(const QString& name, const QString& caption, int x, int y, int w)
{
    auto* label = new QLabel(caption, tabGeneral);
    label->setObjectName(name);
    label->setGeometry(x, y + 3, w, 17);
    return label;
}

TDBEdit* TfrmMasterRecord::AddEdit(const QString& name, const QString& field, int x, int y, int w)
{
    auto* edit = new TDBEdit(tabGeneral);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, 22);
    edit->SetDataSource(FDataSource.get());
    edit->SetDataField(field);
    return edit;
}

void TfrmMasterRecord::FormCreate(QObject* sender)
{
    FModule = CreateModule();
    FModule->OpenData();
    FDataSource->SetDataSet(FModule->DataSet());
    FDataSource->OnDataChange = [this](TDataSource*, TField*) { UpdateCaption(); };
    BuildControls();
    // Tab goes through the controls of the tab page, then to the buttons.
    QWidget* previous = nullptr;
    for (QWidget* w : tabGeneral->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != tabGeneral)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    if (previous) {
        setTabOrder(previous, btnOK);
        setTabOrder(btnOK, btnCancel);
    }
    FDataSource->SetEnabled(true);
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LanguageForm1->LoadLanguage();
    UpdateCaption();
    TAnchestorForm::FormCreate(sender);
    FitToTexts();
}

void TfrmMasterRecord::ApplySkin()
{
    TAnchestorForm::ApplySkin();
    FitToTexts();
}

namespace {

// Room left between a caption and the box beside it.
constexpr int CaptionGap = 6;
// A caption of the left column starts within this many pixels of the page's edge.
constexpr int CaptionColumnEdge = 24;

// The caption column of a page as wide as its widest caption: a caption of the left column
// whose words would come within CaptionGap of the box beside it on its row moves that box, and
// everything as far right as the boxes of the column, to the right by what is missing (a line
// of text across the page with no box beside it is no caption). Returns how far right the page's
// content reaches now.
int FitCaptionColumn(QWidget* page)
{
    const QList<QWidget*> children = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int shift = 0;
    int field = std::numeric_limits<int>::max();
    QList<QLabel*> captions;
    for (QWidget* w : children) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || w->x() >= CaptionColumnEdge || label->wordWrap() || label->text().trimmed().isEmpty())
            continue;
        // The box beside it: the nearest control to its right on its row.
        QWidget* beside = nullptr;
        for (QWidget* o : children)
            if (o != w && !qobject_cast<QLabel*>(o) && o->x() >= w->x() + CaptionColumnEdge && o->y() < w->geometry().bottom() &&
                o->geometry().bottom() > w->y() && (!beside || o->x() < beside->x()))
                beside = o;
        if (!beside)
            continue;
        captions << label;
        field = std::min(field, beside->x());
        shift = std::max(shift, w->x() + label->sizeHint().width() + CaptionGap - beside->x());
    }
    if (shift > 0) {
        for (QWidget* w : children)
            if (w->x() >= field)
                w->move(w->x() + shift, w->y());
        for (QLabel* c : std::as_const(captions))
            c->resize(std::max(c->width(), c->sizeHint().width()), c->height());
    }
    int right = 0;
    for (QWidget* w : children)
        right = std::max(right, w->geometry().right());
    return right;
}

// Buttons of a row closer than this stand together: a row that makes room moves them as one.
constexpr int ButtonRunGap = 12;

// The buttons standing one after the other beside `button` on its row, towards the left (dir
// below 0) or the right.
QList<QWidget*> ButtonRun(QPushButton* button, int dir)
{
    QList<QPushButton*> row;
    for (QPushButton* b : button->parentWidget()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b != button && !b->isHidden() && b->y() < button->geometry().bottom() && b->geometry().bottom() > button->y())
            row << b;
    QList<QWidget*> run;
    QRect edge = button->geometry();
    for (;;) {
        QPushButton* next = nullptr;
        for (QPushButton* b : std::as_const(row)) {
            if (run.contains(b))
                continue;
            const QRect g = b->geometry();
            if (dir < 0 && g.right() < edge.left() && edge.left() - g.right() <= ButtonRunGap && (!next || g.x() > next->x()))
                next = b;
            if (dir > 0 && g.left() > edge.right() && g.left() - edge.right() <= ButtonRunGap && (!next || g.x() < next->x()))
                next = b;
        }
        if (!next)
            return run;
        run << next;
        edge = next->geometry();
    }
}

// A button as wide as its text needs in its style (a skin's padding counted). It grows to the
// side where it covers none of its neighbours: to the left first (a row of buttons keeps its
// right edge), else to the right; when the buttons of its row stand in the way, they move aside
// with it where there is room for them. Where there is none it stays as it is: a button never
// comes to lie over another.
void FitButtonText(QPushButton* button)
{
    QString text = button->text();
    if (text.trimmed().isEmpty())
        return;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int need = button->fontMetrics().horizontalAdvance(text) + 4;
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    const int wanted = need + (button->width() - contents.width());
    if (wanted <= button->width())
        return;
    const int more = wanted - button->width();
    QWidget* parent = button->parentWidget();
    // A page of the page control may not be laid out yet: its room is the control's.
    int room = parent->width();
    if (auto* stack = qobject_cast<QStackedWidget*>(parent->parentWidget()))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            room = tabs->width() - 6;
    const QRect leftward(button->x() - more, button->y(), wanted, button->height());
    const QRect rightward(button->x(), button->y(), wanted, button->height());
    // Whether r lies within the parent and covers none of the widgets shown there but those named.
    const auto free = [button, parent, room](const QRect& r, const QList<QWidget*>& moving) {
        if (r.left() < 0 || r.right() >= room)
            return false;
        for (QWidget* o : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (o != button && !o->isHidden() && !moving.contains(o) && o->geometry().intersects(r))
                return false;
        return true;
    };
    // The run of buttons beside it moved by dx, when every one of them lands on free room.
    const auto moveRun = [&](int dir, const QRect& grown) {
        const QList<QWidget*> run = ButtonRun(button, dir);
        if (run.isEmpty())
            return false;
        const int dx = dir < 0 ? -more : more;
        QList<QWidget*> moving = run;
        moving << button;
        for (QWidget* b : run)
            if (!free(b->geometry().translated(dx, 0), moving))
                return false;
        for (QWidget* b : run)
            if (grown.intersects(b->geometry().translated(dx, 0)))
                return false;
        for (QWidget* b : run)
            b->move(b->x() + dx, b->y());
        button->setGeometry(grown);
        return true;
    };
    if (free(leftward, {}))
        button->setGeometry(leftward);
    else if (free(rightward, {}))
        button->setGeometry(rightward);
    else if (!moveRun(-1, leftward) && !moveRun(1, rightward)) {
        // The free room on either side, the left first.
        int left = 0, right = room;
        const QRect g = button->geometry();
        for (QWidget* o : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect r = o->geometry();
            if (o == button || o->isHidden() || r.top() > g.bottom() || r.bottom() < g.top() || r.intersects(g))
                continue;
            if (r.right() < g.left())
                left = std::max(left, r.right() + 1);
            else if (r.left() > g.right())
                right = std::min(right, r.left());
        }
        const int x = std::max(left, g.left() - more);
        button->setGeometry(x, g.y(), std::max(g.right() + 1, std::min(right, x + wanted)) - x, g.height());
    }
}

} // namespace

void TfrmMasterRecord::FitToTexts()
{
    // The pages' room inside the page control's frame (the pages themselves may not be laid
    // out yet).
    const int room = PageControl1->width() - 6;
    int grow = 0;
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* page = PageControl1->widget(i);
        const int before = [page] {
            int right = 0;
            for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                right = std::max(right, w->geometry().right());
            return right;
        }();
        const int after = FitCaptionColumn(page);
        // What the moving pushed out widens the window, and so does a control shown beyond the
        // page's edge.
        if (after > before)
            grow = std::max(grow, after + 2 - std::max(room, before));
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                grow = std::max(grow, w->geometry().right() + 2 - room);
    }
    if (grow > 0) {
        resize(width() + grow, height());
        PageControl1->resize(PageControl1->width() + grow, PageControl1->height());
        Panel1->resize(Panel1->width() + grow, Panel1->height());
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        FitButtonText(b);
}

void TfrmMasterRecord::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    PageControl1->setCurrentIndex(0);
    if (QWidget* first = FirstControl(); first && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

QString TfrmMasterRecord::CaptionText() const
{
    const TMasterRecordDM* m = FModule;
    if (!m || !m->DataSet()->Active())
        return NewCaption();
    const QString name = m->DataSet()->FieldByName(m->Definition().NameField)->AsString();
    return name.isEmpty() ? NewCaption() : name;
}

void TfrmMasterRecord::UpdateCaption()
{
    SetCaption(CaptionText());
}

void TfrmMasterRecord::FocusControl(QWidget* control)
{
    if (!control)
        return;
    PageControl1->setCurrentWidget(tabGeneral);
    control->setVisible(true);
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool TfrmMasterRecord::SaveData()
{
    return FModule->SaveRecord();
}

void TfrmMasterRecord::btnOKClick()
{
    btnOK->setEnabled(false);
    const bool saved = RunGuarded([this] { SaveData(); });
    btnOK->setEnabled(true);
    if (!saved)
        return;
    FSavedByOK = true;
    if (!Close())
        FSavedByOK = false;
}

void TfrmMasterRecord::btnCancelClick()
{
    Close();
}

bool TfrmMasterRecord::OwnTransactionActive() const
{
    return FModule && FModule->OwnTransaction()->InTransaction();
}

void TfrmMasterRecord::RollbackOwn()
{
    if (!OwnTransactionActive())
        return;
    if (FModule->Editing())
        FModule->DataSet()->Cancel();
    FModule->OwnTransaction()->Rollback();
}

void TfrmMasterRecord::PostCancelToOwner()
{
    if (FOwnerHandle > 0 && FOwnerMessage > 0)
        PostMessage(FOwnerHandle, unsigned(FOwnerMessage), 0, -1);
}

void TfrmMasterRecord::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FModule || !FModule->Editing())
        return;
    TIBDataSet* ds = FModule->DataSet();
    bool typed = ds->Modified() || !ds->FieldByName(FModule->Definition().NameField)->AsString().isEmpty();
    // Text typed into an edit that its field has not taken (a refused value) counts too.
    // (TDBEdit has no meta-object of its own: every line edit is looked at and the data-aware
    // ones picked out.)
    for (QLineEdit* line : findChildren<QLineEdit*>())
        if (auto* edit = dynamic_cast<TDBEdit*>(line))
            typed = typed || edit->DataLink().IsModified();
    if (!typed)
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation,
                       mbYesNoCancel)) {
    case mrYes:
        canClose = RunGuarded([this] { SaveData(); });
        if (canClose)
            FSavedByOK = true;
        break;
    case mrNo:
        RollbackOwn();
        break;
    default:
        canClose = false;
        break;
    }
}

void TfrmMasterRecord::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    NotifyOwnerOnClose(FSavedByOK);
    if (FModule && FModule->Events()) {
        RunGuarded([this] {
            if (FModule->Events()->Registered())
                FModule->Events()->UnRegisterEvents();
        });
    }
    RunGuarded([this] { RollbackOwn(); });
    TAnchestorForm::FormClose(sender, action);
}

void TfrmMasterRecord::FormDestroy(QObject* sender)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
    TAnchestorForm::FormDestroy(sender);
}

void TfrmMasterRecord::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        btnOKClick();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EnterMovesNext()) {
        QWidget* focused = QApplication::focusWidget();
        // A push button takes Enter as its click; a check box is a field like any other.
        if (qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}
