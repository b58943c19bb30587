#pragma once
// The base of the production entry windows (bills of materials, work orders, material releases,
// product results): Save, Save & New, Next and Previous hand the open editors over, run the
// module's save or move with its refusals shown, show the first page again after a move and let
// the window show again what it derives from the document; closing without saving drops the
// module's changes. It also builds what the windows show alike: the move and save buttons with
// Ctrl+S, the number box, the title, the memorized-document button, the line grids with their
// menus and keys, and the item and conversion-cost searches.

#include "core/AnchestorDataModule.h"
#include "ui/NvActivitiesForm.h"
#include "vcl/Messages.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSet;
class TDataSource;
class TDBLookupComboBox;
class TIBDatabase;
class TIBTransaction;
class TManufactureDM;
class TRegisterShowPage;
class TNvDBGrid;

class TfrmProductionEntry : public TfrmActivity {
    Q_OBJECT
public:
    explicit TfrmProductionEntry(QWidget* owner) : TfrmActivity(owner, TOwnLayout{}) {}

    // The moves of the window, as its buttons run them; false when refused (the message shown).
    bool Save();
    bool SaveAndNew();
    bool Next();
    bool Previous();

    // The memorized documents of the window's kind: those ticked copied in (what the window
    // derives shown again after), or the saved document memorized through the clerk's dialog.
    void GetFromMemorize();
    void SaveMemorize();
    // The memorized choice, replaceable by tests: the memorized numbers ticked.
    std::function<QStringList()> ChooseMemorized;

    // The window's pages (the first shown again after a move).
    QTabWidget* Pages = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;

protected:
    // The module the window edits.
    virtual TManufactureDM& EntryModule() = 0;
    // What the window shows again after a save or a move (none by default).
    virtual void AfterMove() {}
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    // Runs a save or move with its refusals shown, then AfterMove.
    bool RunMove(const std::function<void()>& move);

    // ---- building the window
    // The window named, titled and sized.
    void NameEntry(const char* name, const QString& title, int width, int height);
    // The module's datasets set up and the document opened (refusals shown), then opened run.
    void OpenEntry(int id, const std::function<void()>& opened = {});
    // The data sources on their datasets.
    static void BindSources(std::initializer_list<std::pair<std::unique_ptr<TDataSource>*, TDataSet*>> sources);
    // The page registry cleared for a new record of the page shown next, answering this window
    // (none without a registry).
    TRegisterShowPage* NewRecordPage();
    // What the window's module is made with.
    TDMPrerequisite EntryPrerequisite(TIBDatabase* database, int userID, int id);
    // The window's language read, the grids' column titles included.
    void LoadEntryLanguage(std::initializer_list<TNvDBGrid*> grids);
    // The data sources of the window made, and let go of their datasets (before the module goes).
    static void MakeSources(std::initializer_list<std::unique_ptr<TDataSource>*> sources);
    static void ReleaseSources(std::initializer_list<std::unique_ptr<TDataSource>*> sources);
    QLabel* NewLabel(const char* name, const char* text, QWidget* parent = nullptr);
    // A box of the header (on source) choosing from the list.
    TDBLookupComboBox* NewHeaderLookup(TDataSource* source, const char* name, TDataSource* list, const char* field, const char* key,
                                       const char* shown);
    // Previous and Next, wired to the moves; the caller places them.
    void NewMoveButtons();
    // The top row with Previous and Next in it.
    QHBoxLayout* NewToolRow();
    // The window's title in the top row's large bold font.
    QLabel* NewTitle(const char* name, const char* text);
    // The memorized-document button and its menu: the caption of the get command, the object
    // names of both commands.
    struct TMemorizeCommands {
        QToolButton* Button;
        QAction* Get;
        QAction* Save;
    };
    TMemorizeCommands NewMemorizeButton(const char* getText, const char* getName, const char* saveName);
    // The number box (row 0) of the header with its label (given back in label when asked).
    QLineEdit* AddNumberBox(QGridLayout* header, const char* labelName, const char* labelText, const char* editName,
                            QLabel** label = nullptr);
    // What the clerk types into the number box goes to the module, the header put into edit first.
    void FollowNumberEdit(QLineEdit* number, TDataSet& header);
    // Save & New, Save & Close and Cancel at the end of the row, wired to the moves, and Ctrl+S.
    void AddSaveButtons(QHBoxLayout* row);

    // ---- the line grids
    struct TLineColumn {
        const char* field;
        const char* title;
        int width;
        bool readOnly;
    };
    static void AddColumns(TNvDBGrid* grid, std::initializer_list<TLineColumn> columns);
    // count free-field columns: field and title (with %1) numbered from 1.
    static void AddReservedColumns(TNvDBGrid* grid, const char* field, const char* title, int count);
    TNvDBGrid* NewColumnGrid(QWidget* page, const char* name, TDataSource* source, std::initializer_list<TLineColumn> columns);
    // The pages of a bill's materials and conversion costs (their object names).
    QTabWidget* NewLinePages(const char* materialsName, const char* costsName);
    // A grid's menu: New (newKey) and Delete (Ctrl+Del) with their object names, the window's own
    // commands after them; the commands' shortcuts work in the grid and New runs once its key is
    // over; shown runs just before the menu shows.
    QMenu* NewLineMenu(TNvDBGrid* grid, const char* name, const QString& newName, const QString& deleteName,
                       const std::function<void()>& onNew, const std::function<void()>& onDelete,
                       const std::function<QList<QAction*>(QMenu*)>& ownCommands = {},
                       const QKeySequence& newKey = QKeySequence(Qt::CTRL | Qt::Key_I), std::function<void()> shown = {});
    // The grid's keys: a key typed into a searched cell opens its search (ownKey first, true when
    // it took the key); Enter goes on to the next cell (Ctrl+Enter swallowed when asked); any other
    // key but Esc puts the cell into edit, Up and Down only moving when vertical is given (then run
    // after the move).
    void HookLineKeys(TNvDBGrid* grid, std::function<bool(QChar&)> ownKey, bool swallowCtrlEnter,
                      std::function<void()> vertical);
    // The search of a line's number cell (one at a time, searching holding it): what was typed into
    // the cell, else the stored number, goes to the search; the number chosen is the line's and the
    // cursor moves on to nextColumn.
    void PickGridLine(TNvDBGrid* grid, TDataSet& lines, const QString& field, int nextColumn, bool& searching,
                      const std::function<QString(const QString&)>& search);
    static QString TypedInGrid(TNvDBGrid* grid, const QString& stored);
    // A new line after the one being typed is posted.
    static void AppendLine(TDataSet& lines);
    // The current line deleted (a new one only cancelled).
    static void DeleteCurrentLine(TDataSet& lines);
    // An item the item search made, into the line's field, the cursor moved on.
    static void PutNewItem(TNvDBGrid* grid, TDataSet& lines, const QString& field, const QString& item);

    // ---- the searches and memorized documents
    static QString SearchItemDialog(TIBDatabase* database, TIBTransaction* transaction, const QString& where, HWND caller,
                                    QString* newItem, const QString& typed);
    static QString SearchExpenseDialog(TIBDatabase* database, TIBTransaction* transaction, const QString& typed);
    // The window's memorized documents: their kind, the module's copy of those chosen and its
    // memorizing of the saved document.
    struct TMemorized {
        TIBDatabase* Database = nullptr;
        int Kind = 0;
        int UserID = 0;
        std::function<void(const QStringList& numbers)> Copy;
        std::function<int(const QString& number, const QString& description, bool administrator)> Memorize;
    };
    void SetMemorized(TMemorized memorized) { FMemorized = std::move(memorized); }
    // The print of the document: the open editor handed over, the user's create or edit right
    // asked (refused without either), the print run as a move.
    void PrintEntry(const std::function<bool(const QString& right)>& hasRight, const char* createRight, const char* editRight,
                    const std::function<void()>& print);
    // The search a typed unknown number asks for (WM_SHOWSEARCHFORM), by its kind; true when the
    // message was one.
    bool RunAskedSearch(const TMessageEvent& message, std::initializer_list<std::pair<int, std::function<void()>>> searches);
    // The item the item search made (in buffer) handed to put, once.
    void TakeNewItem(QString& buffer, const std::function<void(const QString& item)>& put);

private:
    TMemorized FMemorized;
    bool MoveTo(void (TManufactureDM::*move)(bool commit));
};
