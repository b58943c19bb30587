#pragma once
// Drill-down items of popup menus: one item of an entry form's popup menu with a submenu of
// the documents made from the current line, read from the company database each time the menu
// opens; choosing one opens its entry form through the page registry.
//
// Two families: a data class runs one query that returns a "Caption" and a "Tag" per row, and
// a controller keeps the menu item. A new drill-down is one subclass of each:
//  - sales invoices made from a delivery-order line: TPopEx_SIfromDO over TPopUpData_SIfromDO;
//  - purchase invoices made from a received-goods line: TPopEx_PIfromRI over TPopUpData_PIfromRI.
//
// Use: create the controller on the form's popup menu and its module's general statement;
// each time the menu pops up on a suitable document call SetDO / SetRI with the document key
// and the current line's sequence, then Refresh. Main thread only.

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QObject;
class TIBDatabase;
class TNvDatabase;
class TNvSQL;
class TNvTransaction;

// ------------------------------------------------------------------ data

class TPopUpMenuExtendData {
public:
    // The statement is not owned (it belongs to the form's data module).
    explicit TPopUpMenuExtendData(TNvSQL* sql = nullptr);
    virtual ~TPopUpMenuExtendData();
    TPopUpMenuExtendData(const TPopUpMenuExtendData&) = delete;
    TPopUpMenuExtendData& operator=(const TPopUpMenuExtendData&) = delete;

    // None once the statement has been freed.
    TNvSQL* SQL() const noexcept;
    void SetSQL(TNvSQL* sql) noexcept;

    // The statement has no current row.
    virtual bool Eof();
    // The column "Tag" of the current row.
    virtual int32_t GetTag();
    // The query whose rows are the entries: columns "Caption" and "Tag".
    virtual QString GetSQLQuery() const = 0;

    // Closes the statement, puts GetSQLQuery in as its text and runs it.
    void Execute();
    // The column "Caption" of the current row.
    QString GetCaption();
    void Next();

protected:
    // The statement; a missing one is a programming error.
    TNvSQL& Statement() const;

private:
    QPointer<TNvSQL> FSQL;
};

// Sales invoices made from one delivery-order line.
class TPopUpData_SIfromDO : public TPopUpMenuExtendData {
public:
    using TPopUpMenuExtendData::TPopUpMenuExtendData;
    int32_t DOID() const noexcept { return FDOID; }
    int32_t DOSeq() const noexcept { return FDOSeq; }
    // The delivery order's key and the line's sequence.
    void SetDO(int32_t doId, int32_t doSeq) noexcept
    {
        FDOID = doId;
        FDOSeq = doSeq;
    }
    QString GetSQLQuery() const override;

private:
    int32_t FDOID = 0;
    int32_t FDOSeq = 0;
};

// Purchase invoices made from one received-goods line.
class TPopUpData_PIfromRI : public TPopUpMenuExtendData {
public:
    using TPopUpMenuExtendData::TPopUpMenuExtendData;
    int32_t RIID() const noexcept { return FRIID; }
    int32_t RISeq() const noexcept { return FRISeq; }
    // The receipt's key and the line's sequence.
    void SetRI(int32_t riId, int32_t riSeq) noexcept
    {
        FRIID = riId;
        FRISeq = riSeq;
    }
    QString GetSQLQuery() const override;

private:
    int32_t FRIID = 0;
    int32_t FRISeq = 0;
};

// ------------------------------------------------------------------ controllers

class TPopUpMenuExtendController {
public:
    // The popup menu is not owned; the data object is. The drill-down item is removed from the
    // menu when the controller goes.
    TPopUpMenuExtendController(QMenu* popupMenu, std::unique_ptr<TPopUpMenuExtendData> data);
    virtual ~TPopUpMenuExtendController();
    TPopUpMenuExtendController(const TPopUpMenuExtendController&) = delete;
    TPopUpMenuExtendController& operator=(const TPopUpMenuExtendController&) = delete;

    QMenu* PopupMenu() const { return FPopupMenu.data(); }
    // The drill-down item (a submenu of the popup menu, owned by it); nullptr before the first
    // Refresh.
    QMenu* MenuItem() const { return FMenuItem.data(); }
    TPopUpMenuExtendData* Data() const noexcept { return FData.get(); }
    // Replaces the data object; the old one is freed.
    void SetData(std::unique_ptr<TPopUpMenuExtendData> data);

    // Makes sure the drill-down item exists, then fills it. Needs the popup menu.
    void Refresh();
    // Shows the item again when it exists (adding it back when the menu was cleared), otherwise
    // creates it with GetCaption at the end of the popup menu.
    void EnsureMenuItem();

    // Empties the item's submenu, runs the query and adds one entry per row; an item without
    // entries is hidden.
    virtual void FillItems();
    // A new entry owned by the drill-down item, with that caption and tag (the component tag),
    // whose click runs ItemClick; not yet added to the submenu.
    virtual QAction* CreateItem(const QString& caption, int32_t tag);
    // The caption of the drill-down item.
    virtual QString GetCaption() const = 0;
    // An entry was chosen.
    virtual void ItemClick(QObject* sender) = 0;

private:
    QPointer<QMenu> FPopupMenu;
    QPointer<QMenu> FMenuItem;
    std::unique_ptr<TPopUpMenuExtendData> FData;
};

// A drill-down that opens the entry form of the chosen document through the page registry.
class TPopUpExtendDrillDown : public TPopUpMenuExtendController {
public:
    using TPopUpMenuExtendController::TPopUpMenuExtendController;
    // Clears the page registry's parameters, sets the entry's tag as the ID text and opens the
    // page of GetShowPageClass.
    void ItemClick(QObject* sender) override;
    // The class name of the page to open.
    virtual QString GetShowPageClass() const = 0;
};

// "Sales Invoices" on a delivery-order line.
class TPopEx_SIfromDO : public TPopUpExtendDrillDown {
public:
    TPopEx_SIfromDO(QMenu* popupMenu, TNvSQL* sql);
    // The delivery order's key and the line's sequence; the data object must be a
    // TPopUpData_SIfromDO.
    void SetDO(int32_t doId, int32_t doSeq);
    QString GetCaption() const override;
    QString GetShowPageClass() const override;
};

// "Purchase Invoices" on a received-goods line.
class TPopEx_PIfromRI : public TPopUpExtendDrillDown {
public:
    TPopEx_PIfromRI(QMenu* popupMenu, TNvSQL* sql);
    // The receipt's key and the line's sequence; the data object must be a TPopUpData_PIfromRI.
    void SetRI(int32_t riId, int32_t riSeq);
    QString GetCaption() const override;
    QString GetShowPageClass() const override;
};

// The statement an entry form's drill-down items read with: a connection of its own on the
// form's database, so that each opening of the menu reads what is committed now, whatever the
// form's own transaction holds. Made on first use; the objects belong to the owner.
class TDrillDownStatement {
public:
    TDrillDownStatement(QObject* owner, TIBDatabase* database);
    TNvSQL* SQL();
    // Runs the refresh in a transaction of its own: committed after, rolled back on a failure,
    // which goes on to the caller.
    void Read(const std::function<void()>& refresh);

private:
    QObject* FOwner;
    TIBDatabase* FDatabase;
    TNvDatabase* FConnection = nullptr;
    TNvTransaction* FTransaction = nullptr;
    TNvSQL* FSQL = nullptr;
};
