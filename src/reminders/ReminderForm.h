#pragma once
// The reminder window (TfrmReminder): the tree of what needs attention in the open company,
// read in a transaction of its own. It follows other users' changes through database events:
// the first alert marks it stale and its caption blinks until the user refreshes. From a row it
// opens the document behind it, opens the entry form that settles it (receipt, payment,
// purchase order, bank reconciliation or the due recurring document), prints the report of the
// focused kind and saves the tree as a text file. Pages are opened through the page registry.

#include "ui/AnchestorForm.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TRmdTreeControllerList;

class TfrmReminder : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmReminder(QWidget* owner, TIBDatabase* database);
    ~TfrmReminder() override;

    QTreeWidget* vtReminder = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnRefresh = nullptr;
    QToolButton* btnPrint = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ShowTransaction1 = nullptr;
    QAction* CreateTransaction1 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* SaveAsText1 = nullptr;
    QTimer* Timer1 = nullptr;
    TIBEvents* RIBEvents = nullptr;

    // The database events that mark the window stale.
    static QStringList EventNames();
    // The caption a stale window blinks with.
    static QString StaleCaption();
    TRmdTreeControllerList& Controllers() const { return *FControllers; }
    QString SavedCaption() const { return FSavedCaption; }

    // 0 when nothing is focused; a group node gives the kind of the rows below it; the
    // recurring parent gives 0.
    int GetFocusedReminderKind() const;
    static QString GetReportClassName(int kind);
    void ShowTransaction(int kind, int id, const QString& key);
    void CreateTransaction(int kind, int id, const QString& key);
    void OpenFocusedNode(bool create);
    void MarkStale(const QString& eventName);
    void btnRefreshClick();
    void btnPrintClick();
    void SaveAsText1Click();
    void PopupMenu1Popup();
    // One tick of the blinking caption.
    void Timer1Timer();

    // The file the tree is saved to (a save dialog unless a test replaces it); empty cancels.
    std::function<QString()> AskFileName;

protected:
    void FormClose(QObject* sender, TCloseAction& action) override;
    void ApplyColorScheme() override;

private:
    void BuildWindow();
    void FocusChanged();
    void SetColumnCaptions();
    void FitDescriptionColumn();

    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    std::unique_ptr<TRmdTreeControllerList> FControllers;
    QString FSavedCaption;
};

// Registers the window with the page registry.
void RegisterReminderForms();
