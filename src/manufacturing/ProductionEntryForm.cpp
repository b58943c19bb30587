#include "manufacturing/ProductionEntryForm.h"

#include "manufacturing/ManufactureActivityDM.h"
#include "manufacturing/ProductionFormParts.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "data/DataSource.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "rtl/SysUtils.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <utility>

void TfrmProductionEntry::DropChanges()
{
    RunGuarded([this] { EntryModule().RollbackDocument(); });
}

bool TfrmProductionEntry::RunMove(const std::function<void()>& move)
{
    const bool ok = RunEntryAction(move);
    AfterMove();
    return ok;
}

bool TfrmProductionEntry::Save()
{
    if (!CommitOpenEditor())
        return false;
    return RunMove([this] { EntryModule().SaveData(true); });
}

bool TfrmProductionEntry::MoveTo(void (TManufactureDM::*move)(bool commit))
{
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunMove([this, move] { (EntryModule().*move)(true); });
    if (QTabWidget* pages = Pages)
        pages->setCurrentIndex(0);
    return ok;
}

bool TfrmProductionEntry::SaveAndNew() { return MoveTo(&TManufactureDM::SaveAndNew); }
bool TfrmProductionEntry::Next() { return MoveTo(&TManufactureDM::SaveAndNext); }
bool TfrmProductionEntry::Previous() { return MoveTo(&TManufactureDM::SaveAndPrevious); }

// ---- building the window

void TfrmProductionEntry::NameEntry(const char* name, const QString& title, int width, int height)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    resize(width, height);
}

void TfrmProductionEntry::OpenEntry(int id, const std::function<void()>& opened)
{
    RunGuarded([&] {
        EntryModule().SetupDataSets();
        EntryModule().OpenDocument(id);
        if (opened)
            opened();
    });
}

void TfrmProductionEntry::BindSources(std::initializer_list<std::pair<std::unique_ptr<TDataSource>*, TDataSet*>> sources)
{
    for (const auto& [source, dataSet] : sources)
        (*source)->SetDataSet(dataSet);
}

TRegisterShowPage* TfrmProductionEntry::NewRecordPage()
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return nullptr;
    registry->ClearParams();
    registry->SetIDText(QStringLiteral("-1"));
    registry->Params().CallerHandle = Handle();
    return registry;
}

TDMPrerequisite TfrmProductionEntry::EntryPrerequisite(TIBDatabase* database, int userID, int id)
{
    TDMPrerequisite p;
    p.Owner = this;
    p.Database = database;
    p.UserID = userID;
    p.ID = id;
    return p;
}

void TfrmProductionEntry::LoadEntryLanguage(std::initializer_list<TNvDBGrid*> grids)
{
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    for (TNvDBGrid* grid : grids)
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn* c = grid->Columns()[i];
            c->Title().SetCaption(LanguageForm1->LanguageText(grid->objectName() + u'.' + c->FieldName(), c->Title().Caption()));
        }
}

void TfrmProductionEntry::MakeSources(std::initializer_list<std::unique_ptr<TDataSource>*> sources)
{
    for (auto* s : sources)
        *s = std::make_unique<TDataSource>();
}

void TfrmProductionEntry::ReleaseSources(std::initializer_list<std::unique_ptr<TDataSource>*> sources)
{
    for (auto* s : sources)
        (*s)->SetDataSet(nullptr);
}

QLabel* TfrmProductionEntry::NewLabel(const char* name, const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent ? parent : this);
    l->setObjectName(QLatin1String(name));
    return l;
}

TDBLookupComboBox* TfrmProductionEntry::NewHeaderLookup(TDataSource* source, const char* name, TDataSource* list, const char* field,
                                                        const char* key, const char* shown)
{
    auto* c = new TDBLookupComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->SetDataSource(source);
    c->SetDataField(QLatin1String(field));
    c->SetListSource(list);
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(shown));
    return c;
}

void TfrmProductionEntry::NewMoveButtons()
{
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("Previousbutton"));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("NextButton"));
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
}

QHBoxLayout* TfrmProductionEntry::NewToolRow()
{
    auto* tools = new QHBoxLayout;
    NewMoveButtons();
    tools->addWidget(btnPrevious);
    tools->addWidget(btnNext);
    return tools;
}

QLabel* TfrmProductionEntry::NewTitle(const char* name, const char* text)
{
    QLabel* title = NewLabel(name, text);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    return title;
}

TfrmProductionEntry::TMemorizeCommands TfrmProductionEntry::NewMemorizeButton(const char* getText, const char* getName,
                                                                            const char* saveName)
{
    QToolButton* button = NewEntryToolButton(this, "MemorizeButton", getText, "bookmark-new", QStyle::SP_DialogSaveButton);
    auto* pop = new QMenu(this);
    pop->setObjectName(QStringLiteral("popMemorize"));
    QAction* get = pop->addAction(QString::fromLatin1(getText));
    get->setObjectName(QLatin1String(getName));
    QAction* save = pop->addAction(QStringLiteral("Save Memorize"));
    save->setObjectName(QLatin1String(saveName));
    button->setMenu(pop);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return {button, get, save};
}

QLineEdit* TfrmProductionEntry::AddNumberBox(QGridLayout* header, const char* labelName, const char* labelText, const char* editName,
                                             QLabel** label)
{
    auto* lblNo = NewLabel(labelName, labelText);
    header->addWidget(lblNo, 0, 0);
    auto* number = new QLineEdit(this);
    number->setObjectName(QLatin1String(editName));
    number->setMaxLength(30);
    lblNo->setBuddy(number);
    header->addWidget(number, 0, 1);
    if (label)
        *label = lblNo;
    return number;
}

void TfrmProductionEntry::FollowNumberEdit(QLineEdit* number, TDataSet& header)
{
    number->installEventFilter(this);
    connect(number, &QLineEdit::textEdited, this, [this, &header](const QString& text) {
        RunGuarded([&] {
            if (header.State() == TDataSetState::dsBrowse)
                header.Edit();
            EntryModule().NumberText = text;
        });
    });
}

void TfrmProductionEntry::AddSaveButtons(QHBoxLayout* row)
{
    row->addStretch(1);
    btnSaveNew = new QPushButton(QStringLiteral("Save && &New"), this);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    btnSaveClose = new QPushButton(QStringLiteral("Save && &Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    for (QPushButton* b : {btnSaveNew, btnSaveClose, buttonCancel})
        row->addWidget(b);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, [this] { SaveEntry(); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
}

// ---- the line grids

void TfrmProductionEntry::AddColumns(TNvDBGrid* grid, std::initializer_list<TLineColumn> columns)
{
    for (const TLineColumn& c : columns) {
        TColumn* col = grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QString::fromLatin1(c.title));
        col->SetWidth(c.width);
        if (c.readOnly)
            col->SetReadOnly(true);
    }
}

void TfrmProductionEntry::AddReservedColumns(TNvDBGrid* grid, const char* field, const char* title, int count)
{
    for (int i = 1; i <= count; ++i) {
        TColumn* col = grid->Columns().Add();
        col->SetFieldName(QLatin1String(field) + QString::number(i));
        col->Title().SetCaption(QString::fromLatin1(title).arg(i));
        col->SetWidth(80);
    }
}

TNvDBGrid* TfrmProductionEntry::NewColumnGrid(QWidget* page, const char* name, TDataSource* source,
                                              std::initializer_list<TLineColumn> columns)
{
    auto* grid = new TNvDBGrid(page);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSource(source);
    AddColumns(grid, columns);
    return grid;
}

QTabWidget* TfrmProductionEntry::NewLinePages(const char* materialsName, const char* costsName)
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* materials = new QWidget(pages);
    materials->setObjectName(QLatin1String(materialsName));
    auto* costs = new QWidget(pages);
    costs->setObjectName(QLatin1String(costsName));
    pages->addTab(materials, ProjectResourceString::STR_MATERIAL.Text());
    pages->addTab(costs, ProjectResourceString::STR_COST.Text());
    return pages;
}

QMenu* TfrmProductionEntry::NewLineMenu(TNvDBGrid* grid, const char* name, const QString& newName, const QString& deleteName,
                                        const std::function<void()>& onNew, const std::function<void()>& onDelete,
                                        const std::function<QList<QAction*>(QMenu*)>& ownCommands, const QKeySequence& newKey,
                                        std::function<void()> shown)
{
    auto* pop = new QMenu(this);
    pop->setObjectName(QLatin1String(name));
    QAction* add = pop->addAction(QStringLiteral("New"));
    add->setObjectName(newName);
    add->setShortcut(newKey);
    QAction* remove = pop->addAction(QStringLiteral("Delete"));
    remove->setObjectName(deleteName);
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QList<QAction*> actions{add, remove};
    if (ownCommands)
        actions << ownCommands(pop);
    for (QAction* a : actions) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(a);
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [pop, grid, shown = std::move(shown)](const QPoint& at) {
        if (shown)
            shown();
        pop->popup(grid->mapToGlobal(at));
    });
    // The search comes once the key is over, as a window the key brings up.
    connect(add, &QAction::triggered, this, [this, onNew] {
        QMetaObject::invokeMethod(this, [this, onNew] { RunGuarded(onNew); }, Qt::QueuedConnection);
    });
    connect(remove, &QAction::triggered, this, [this, onDelete] { RunGuarded(onDelete); });
    return pop;
}

void TfrmProductionEntry::HookLineKeys(TNvDBGrid* grid, std::function<bool(QChar&)> ownKey, bool swallowCtrlEnter,
                                       std::function<void()> vertical)
{
    // A key typed in an empty number cell opens the search of that cell.
    grid->OnKeyPress = [this, grid, ownKey = std::move(ownKey)](TDBGrid*, QChar& key) {
        if (key == QChar(u'\x1b') || key == QChar(u'\r') || key == QLatin1Char('\t'))
            return;
        if (ownKey && ownKey(key))
            return;
        TField* f = grid->SelectedField();
        if (f && f->Tag() > 0)
            PostGridSearchKey(Handle(), f->Tag(), grid);
    };
    // Enter goes on to the next cell, from the last one to the first cell of the next line.
    grid->OnKeyDown = [this, grid, swallowCtrlEnter, vertical = std::move(vertical)](TDBGrid*, int& key, TShiftState shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!(shift & Qt::ControlModifier)) {
                key = 0;
                RunGuarded([grid] { GridGotoNextCell(grid); });
            } else if (swallowCtrlEnter) {
                key = 0;
            }
            return;
        }
        const bool upOrDown = key == Qt::Key_Up || key == Qt::Key_Down;
        if (vertical && upOrDown)
            QMetaObject::invokeMethod(this, vertical, Qt::QueuedConnection);
        // Any other key but Esc puts the cell into edit.
        if (key != Qt::Key_Escape && !(shift & Qt::ControlModifier) && !(vertical && upOrDown))
            BeginGridCellEdit(grid);
    };
}

QString TfrmProductionEntry::TypedInGrid(TNvDBGrid* grid, const QString& stored)
{
    // The text of the open cell editor (a single typed character is taken out of it).
    const QString text = ProductionFormParts::TakeTypedInGrid(grid);
    return text.isEmpty() ? stored : text;
}

void TfrmProductionEntry::PickGridLine(TNvDBGrid* grid, TDataSet& lines, const QString& field, int nextColumn, bool& searching,
                                       const std::function<QString(const QString&)>& search)
{
    // One search at a time: the search's own keys never open another.
    if (searching)
        return;
    const QString typed = TypedInGrid(grid, lines.FieldByName(field)->AsString());
    QString chosen;
    {
        const bool before = std::exchange(searching, true);
        struct TRestore {
            bool& Flag;
            bool Value;
            ~TRestore() { Flag = Value; }
        } restore{searching, before};
        chosen = search(typed);
    }
    if (chosen.isEmpty())
        return;
    // The open cell editor shows the number set (and no longer counts as typed into).
    if (lines.State() == TDataSetState::dsBrowse)
        lines.Edit();
    lines.FieldByName(field)->SetAsString(chosen);
    grid->SetSelectedIndex(std::min(nextColumn, grid->Columns().Count() - 1));
}

void TfrmProductionEntry::AppendLine(TDataSet& lines)
{
    if (lines.State() == TDataSetState::dsEdit || lines.State() == TDataSetState::dsInsert)
        lines.Post();
    lines.Append();
}

void TfrmProductionEntry::DeleteCurrentLine(TDataSet& lines)
{
    if (!lines.Active() || lines.IsEmpty())
        return;
    if (lines.State() == TDataSetState::dsInsert) {
        lines.Cancel();
        return;
    }
    lines.Delete();
}

void TfrmProductionEntry::PutNewItem(TNvDBGrid* grid, TDataSet& lines, const QString& field, const QString& item)
{
    if (lines.State() == TDataSetState::dsBrowse)
        lines.Edit();
    lines.FieldByName(field)->SetAsString(item);
    if (grid->SelectedIndex() < grid->Columns().Count() - 1)
        grid->SetSelectedIndex(grid->SelectedIndex() + 1);
}

// ---- the searches and memorized documents

QString TfrmProductionEntry::SearchItemDialog(TIBDatabase* database, TIBTransaction* transaction, const QString& where, HWND caller,
                                              QString* newItem, const QString& typed)
{
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database, transaction);
    search.SetWhereLine(where);
    search.CallerHandle = caller;
    search.AllowNewItem(newItem);
    search.OpenItems();
    search.StartSearch(typed);
    return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
}

QString TfrmProductionEntry::SearchExpenseDialog(TIBDatabase* database, TIBTransaction* transaction, const QString& typed)
{
    TfrmSearchExpense search(nullptr);
    search.AfterConstruction();
    search.Bind(database, transaction);
    search.OpenQuery();
    search.StartSearch(typed);
    return search.ShowModal() == mrOk ? search.GetSelectedExpenseNo().trimmed() : QString();
}

void TfrmProductionEntry::GetFromMemorize()
{
    if (!CommitOpenEditor())
        return;
    QStringList chosen;
    RunGuarded([&] {
        if (ChooseMemorized) {
            chosen = ChooseMemorized();
            return;
        }
        TfrmChooseInvoice choose(this, QStringLiteral("Memorize Transaction"),
                                 MemorizedTransactionsForUser(FMemorized.Database, FMemorized.Kind, FMemorized.UserID));
        choose.AfterConstruction();
        if (choose.ShowModal() == mrOk)
            chosen = choose.Chosen();
    });
    if (chosen.isEmpty())
        return;
    RunGuarded([&] { FMemorized.Copy(chosen); });
    AfterMove();
}

void TfrmProductionEntry::SaveMemorize()
{
    if (!CommitOpenEditor())
        return;
    if (!RunMove([this] { EntryModule().SaveAndReload(true); }))
        return;
    RunGuarded([this] {
        TfrmMemorizeDetail detail(this, FMemorized.Database, EntryModule().CurrentDocumentKey(), FMemorized.Kind, FMemorized.UserID);
        detail.MemorizeDocument = [this](TIBSQL&, const QString& number, const QString& description, bool administrator) {
            return FMemorized.Memorize(number, description, administrator);
        };
        detail.AfterConstruction();
        detail.ShowModal();
    });
}

void TfrmProductionEntry::PrintEntry(const std::function<bool(const QString&)>& hasRight, const char* createRight,
                                     const char* editRight, const std::function<void()>& print)
{
    if (!CommitOpenEditor())
        return;
    RunMove([&] {
        if (!hasRight(QLatin1String(createRight)) && !hasRight(QLatin1String(editRight)))
            throw Exception(ProjectResourceString::strMsg.Text());
        print();
    });
}

bool TfrmProductionEntry::RunAskedSearch(const TMessageEvent& message, std::initializer_list<std::pair<int, std::function<void()>>> searches)
{
    if (message.Msg != WM_SHOWSEARCHFORM)
        return false;
    for (const auto& [kind, search] : searches)
        if (message.LParam == kind) {
            RunGuarded(search);
            break;
        }
    return true;
}

void TfrmProductionEntry::TakeNewItem(QString& buffer, const std::function<void(const QString&)>& put)
{
    if (!buffer.isEmpty())
        RunGuarded([&] { put(std::exchange(buffer, QString())); });
}
