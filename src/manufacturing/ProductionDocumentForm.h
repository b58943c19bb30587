#pragma once
// What the material-release and product-result windows share: the data sources of the document,
// its lookups and lines, the Previous, Next, Save & New, Save & Close and Cancel buttons with
// Ctrl+S and the number box, the line grid's new, deleted and searched lines, and the question
// on closing. The module is the window's own; the base reaches it as a production document.

#include "manufacturing/ProductionEntryForm.h"
#include "vcl/DBCtrls.h"
#include "core/AnchestorDataModule.h"
#include "fb/IBSQL.h"

#include <QtCore/QList>

#include <functional>
#include "ui/DocumentGridTemplate.h"

#include <initializer_list>
#include <optional>
#include <memory>

class QVBoxLayout;
class TColumn;
class TProductionDocumentDM;
class TfrmWODetSelection;
struct TInsertSNForm_Data;

class TfrmProductionDocument : public TfrmProductionEntry {
    Q_OBJECT
public:
    TfrmProductionDocument(QWidget* owner, TIBDatabase* database);
    ~TfrmProductionDocument() override;

    QLabel* lblInvoice = nullptr;
    TDBLookupComboBox* cboWO = nullptr;
    TDBLookupComboBox* cboWODet = nullptr;
    TDBLookupComboBox* cboWarehouse = nullptr;
    TDBLookupComboBox* cboTemplate = nullptr;
    TDBEdit* EdtReserved[4] = {};
    TNvDBGrid* DBGrid1 = nullptr;
    QMenu* popLines = nullptr;

    // A new line in the grid, the item searched for it at once.
    void NewLine();
    void DeleteLine();
    // The item of the current line from the search (what was typed into the cell first).
    void PickItem();

    // The item search, replaceable by tests.
    std::function<QString(const QString& typed)> SearchItem;
    // The serial numbers of the current line (a line of an item that keeps them).
    void EnterSerialNumbers();
    // Saves the document and previews or prints it through its template; refused without the
    // create or the edit right of the kind.
    void PrintDocument(bool preview);

protected:
    TProductionDocumentDM& Document() { return *FDocument; }
    // The window takes the module it was made for; the kind's own pointer to it is handed back.
    template <class Module>
    Module* Adopt(std::unique_ptr<Module> module)
    {
        Module* typed = module.get();
        FDocument = std::move(module);
        return typed;
    }
    // Sends the clerk to the grid for a new line.
    virtual void FocusGrid();
    // Whether the text typed into the item cell is what the search starts from.
    virtual bool SearchesTypedText() const { return false; }

    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    TManufactureDM& EntryModule() override;
    // The item search the grid asked for; the number box's own keys.
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;


    // The grid column of a field, or none.
    TColumn* ColumnOf(const char* field) const;
    // The line columns as the template's section-2 rows 1..n lay them out, fields in template order
    // (n of them): caption, visibility and place. A layout older than the job column (no row n)
    // numbers the rows after the job's place one lower. shownBy gives a column its own rule
    // (preferences, rights) over the template's visibility where it has one.
    void ApplyLineTemplate(const TTemplateLayout& rows, const QStringList& fields,
                           const std::function<std::optional<bool>(const QString& field)>& shownBy);

    // A box of the header choosing from the list.
    TDBLookupComboBox* NewLookup(const char* name, TDataSource* list, const char* field, const char* key, const char* shown);
    // The top row: Previous, Next, the window's title and the template box; the caller adds what
    // else it holds and the row to the window.
    QHBoxLayout* NewTopRow(const char* title);
    // The date box (row 1) of the header with its label, beside the number box (row 0).
    TDBDateEdit* AddDateBox(QGridLayout* header, const char* labelName, const char* editName, const char* field);
    // The work order, job and warehouse boxes in rows 0 to 2 beside them, the labels the boxes'
    // buddies when asked.
    void AddWorkOrderBoxes(QGridLayout* header, bool buddies);
    // The four reserved fields at the right of the header.
    void AddReservedBoxes(QGridLayout* header);
    // The header under the top row (its box columns stretched) and the pages under it.
    void AddHeaderAndPages(QVBoxLayout* main, QGridLayout* header);
    // The line grid on the page, its item column searched with the ellipsis.
    void NewLineGrid(QWidget* page, std::initializer_list<TLineColumn> columns);
    // The grid's menu: New (Ctrl+Ins), Delete (Ctrl+Del), the kind's own commands and the line's
    // serial numbers, their shortcuts working in the grid.
    void AddLineMenu(const std::function<QList<QAction*>(QMenu* menu)>& ownCommands, std::function<TInsertSNForm_Data()> serialNumbers);
    // Just before the grid's menu is shown.
    virtual void LineMenuShown() {}
    // The serial-number and picture cells: the serial-number cell of a line with an item shows the
    // bar-code picture, the picture cell the item's picture marker; a click on the picture cell
    // opens the item's picture.
    void HookLineCells();
    // The hidden button of the work-order entry the toolbar keeps (named, captioned).
    void AddHiddenWorkOrderButton(QHBoxLayout* tools, const char* name, const char* caption);
    // The grid's keys: the ellipsis searches the item, a search key typed into the item cell opens
    // the search, Enter goes to the next cell and any other key opens the cell, unless the cell
    // is locked for the current line.
    void HookGridKeys(std::function<bool()> cellLocked);

    // The window shown with the module: the data sources on its datasets, the caption, the sound
    // of a save, the number shown as the module numbers the document, and the cursor sent where
    // the module's refusals point (the number, the job, a line's column).
    void BindDocument(QLineEdit* number);
    // The cursor to the control, shown first (nothing for a disabled one).
    void FocusOn(QWidget* w);
    // The lines chosen for the header's work order (refused without one): by the test's chooser
    // when there is one, else by the window's dialog; none when an open editor refuses its value.
    QStringList ChooseForWorkOrder(const std::function<QStringList()>& replaced, const std::function<QStringList(int workOrder)>& choose);

    // The keys the clerk ticks in the selection of the work order's lines (of the job's alone
    // when one is given); none when the selection is closed without them.
    template <class Selection>
    QStringList ChooseWorkOrderLines(int workOrder, int job, const QString& caption)
    {
        TIBSQL& q = Document().GetMiscSQL();
        QStringList keys;
        Selection selection(this, q.Database(), q.Transaction(), &keys);
        return ShowSelection(selection, workOrder, job, caption) ? keys : QStringList();
    }
    bool ShowSelection(TfrmWODetSelection& selection, int workOrder, int job, const QString& caption);

    // The window's name, caption and size.
    void StartWindow(const char* name, const QString& caption);
    // What the window's module is made with.
    TDMPrerequisite DocumentPrerequisite(int userID, int documentID);
    // The window in the workstation's language, the grid's column titles with it.
    void TranslateWindow();
    // The module set up and the document opened (a new one of the work order given, when one is).
    void OpenDocumentOf(int documentID, int workOrderID);
    // The item search offered: the items the where line leaves; an item the search hands over
    // while it stays open comes through the window's buffer (message 1030).
    void UseItemSearch(const QString& whereLine);
    // Previous only for a clerk who may see or edit the kind (USERS columns).
    void EnablePrevious(const char* viewRight, const char* editRight, int userID);
    // The rights that let the clerk print (USERS columns).
    void SetPrintRights(const char* createRight, const char* editRight) { FPrintRights = {createRight, editRight}; }
    // The number box takes the cursor once the window is shown.
    void FocusNumberWhenShown(QLineEdit* number);

    // The Save & New, Save & Close and Cancel row at the bottom, Ctrl+S, the number box handed to
    // the module as it is typed, and the moves of the buttons.
    void AddSaveButtons(QVBoxLayout* main, QLineEdit* number);

    TIBDatabase* FDatabase;
    QLineEdit* FNumber = nullptr;
    std::unique_ptr<TDataSource> FHeaderSource, FLineSource, FWOSource, FJobSource, FWarehouseSource, FTemplateSource;
    bool FSearching = false;
    QAction* FSerialNo = nullptr;
    QPushButton* btnWOE = nullptr;
    // An item number the item search hands over while it stays open (message 1030).
    QString FNewItemBuffer;

private:
    std::pair<const char*, const char*> FPrintRights{nullptr, nullptr};
    int FUserID = 0;
    // The data sources let go of the module's datasets before the module goes.
    void DetachSources();

    std::unique_ptr<TProductionDocumentDM> FDocument;
};
