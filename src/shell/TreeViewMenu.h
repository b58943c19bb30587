#pragma once
// The navigation pane at the side of the main window: the user's tree menu (recently and
// frequently opened forms, the user's groups of shortcuts), the "Add" drop-down that makes
// groups, the links panel filled from "NavigationLinks.xml", and the column of section buttons
// that opens the explorer window at a section.
//
// Page forms report their closing with 2178 (counts the page's use; the third use makes it a
// frequent page) and 2138 (the document goes to the recently opened folder). The main window
// asks for a load (2128, 0) after a company opened and a save that empties the trees (2128, 1)
// before it closes.

#include "shell/TreeMenuDocument.h"

#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr unsigned WM_NV_ADDTOGROUP = 2188;

// What a tree node carries (item data roles of the two trees).
struct TTreeNodeProperty {
    QString PageName;
    QString RelationID;
    int FolderType = 0;
    int TabImageIndex = 0;
};

// What a link carries.
struct TNavigationLinkProperty {
    QString PageName;
    QString PageValue;
    int ImageIndex = 0;
};

// The links of "NavigationLinks.xml" (NAVIGATIONLINK/LINK with PAGENAME, PAGETITLE, PAGEVALUE,
// IMAGEINDEX); the three default links when the file does not exist. A file that is not
// well-formed raises.
struct TNavigationLink {
    QString PageTitle;
    TNavigationLinkProperty Link;
};
std::vector<TNavigationLink> LoadNavigationLinkFile(const QString& fileName);

class TfrmTreeViewMenu : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmTreeViewMenu(QWidget* owner = nullptr);
    ~TfrmTreeViewMenu() override;

    QTreeWidget* MainTreeMenu() const noexcept { return FMainTreeMenu; }
    QTreeWidget* TreeBufferFrequently() const noexcept { return FBuffer; }
    QListWidget* ListLink() const noexcept { return FListLink; }

    // The record of a node; none for a node without one.
    static bool NodeProperty(const QTreeWidgetItem* node, TTreeNodeProperty& property);
    static void SetNodeProperty(QTreeWidgetItem* node, const TTreeNodeProperty& property);

    // Rebuilds both trees from the signed-in user's stored document.
    void LoadTreeMenu();
    // Stores both trees (buffer first) in the user's row; empties them afterwards when asked.
    void SaveTreeMenu(bool clearAfterwards);
    // The trees as a document (what SaveTreeMenu stores).
    TTreeMenu TreeMenuDocument() const;
    void LoadNavigationLinks();
    void AddLink(const QString& caption, int imageIndex, const QString& pageValue, const QString& pageName);
    // True: the tree with its "Add" header; false: the explorer's section buttons.
    void ShowSection(bool treeMenu);
    void ShowExplorerSection(int section);
    // The section buttons of manufacturing and projects, shown as the main menu shows their
    // menus (both hidden until a company is open and its product switch is on).
    void ShowProductSections(bool manufacture, bool project);
    void Recolor(TColor light, TColor dark);

    // ---- commands
    void Group1Click();
    // Renames a top-level node; raises when another group has that name.
    void RenameNode(QTreeWidgetItem* node, const QString& caption);
    void DeleteTreeMenuClick();
    void ClearFolderContentClick();
    // Opens the page of a shortcut node (the double click).
    void OpenShortcut(QTreeWidgetItem* node);
    void OpenLink(QListWidgetItem* item);
    // The moves a drop allows: a node goes only among its siblings.
    static bool CanDropOn(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target);
    void MoveNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    // ---- the notices of page forms (also reachable by message)
    void CountPageUse(TAnchestorForm* form);
    void RecordClosedForm(TAnchestorForm* form);
    void AddFormToGroup(int groupIndex, TAnchestorForm* form);

protected:
    void WndProc(const TMessageEvent& message) override;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void BuildWindow();
    void ClearTrees();
    QTreeWidgetItem* FirstProgramFolder(QTreeWidget* tree, int folderType) const;
    QString ShortcutCaption(TAnchestorForm* form, bool useRegistryCaption) const;
    static TAnchestorForm* PageFormOf(LPARAM handle);
    static void TrimFolder(QTreeWidgetItem* folder, int maxChildren);
    void StoreRename(QTreeWidgetItem* node, const QString& oldCaption);

    QFrame* FHeader = nullptr;
    QToolButton* FAddButton = nullptr;
    QMenu* FPopupAdd = nullptr;
    QTreeWidget* FMainTreeMenu = nullptr;
    QTreeWidget* FBuffer = nullptr;
    QWidget* FExplorer = nullptr;
    QFrame* FLinkPanel = nullptr;
    QListWidget* FListLink = nullptr;
    QMenu* FTreePopup = nullptr;
    std::vector<TNavigationLinkProperty> FLinks;
    QPointer<QWidget> FImageFlow;
    bool FRenaming = false;
    bool FManufactureSection = false;
    bool FProjectSection = false;
};
