/*
 * Shows the user's folders and shortcuts as a tree, beside a list of links and the explorer's
 * section buttons, and keeps the tree in step with the pages the user works with. LoadTreeMenu
 * fills the visible tree and a hidden buffer tree from the stored document, and SaveTreeMenu turns
 * both back into one. A node carries its page, relation, folder kind and image in item data roles,
 * which NodeProperty and SetNodeProperty read and write. Window messages handled in WndProc start
 * loading, saving, counting of page uses, recording of closed forms and language changes. Code
 * that alters nodes itself sets FRenaming meanwhile, so that the change is not taken for a rename
 * typed by the user.
 */
#include "shell/TreeViewMenu.h"
#include "ui/NvLanguage.h"

#include "rtl/SysUtils.h"

#include "shell/ImageFlowForm.h"
#include "shell/ShellText.h"
#include "shell/ShellWidgets.h"
#include "ui/ShowPage.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "core/UtilityTransHistory.h"
#include "vcl/Controls.h"
#include "widgets/SkinEngine.h"

#include "vcl/IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace TreeViewMenuText {
constinit TResString LINKS{"TREEMENU_LINKS", "Links"};
// The links the side pane offers when no link file is beside the program.
constinit TResString LINK_SOLUTION_CENTER{"TREEMENU_LINK_SOLUTION_CENTER", "Solution Center"};
constinit TResString LINK_FORUM{"TREEMENU_LINK_FORUM", "Forum"};
constinit TResString LINK_WEBSITE{"TREEMENU_LINK_WEBSITE", "Norvane website"};

// The message tables translate these texts.
const TResStringGroup TreeViewMenuTexts{&LINKS, &LINK_SOLUTION_CENTER, &LINK_FORUM, &LINK_WEBSITE};
} // namespace TreeViewMenuText

namespace TreeViewMenuDetail {

// Data slots of the tree nodes, kept on column 0, and of the link rows. They start one past
// Qt::UserRole because that slot is taken: on a tree node it holds the last accepted caption, on a
// link row the index into FLinks.
enum Role {
    RoleHasRecord = Qt::UserRole + 1,
    RolePageName,
    RoleRelationID,
    RoleFolderType,
    RoleTabImageIndex,
    // A folder's name as the tree menu stores it (the caption shown may be its translation).
    RoleStoredName,
    // A link the program offers by itself: the text constant of its title, which follows the language.
    RoleLinkTitle
};

// The text constant whose text (in the language in force) a link title is, or nullptr.
TResString* DefaultLinkTitle(const QString& title)
{
    // Matched by the text in the language in force, so a link from a file or another window that
    // bears the same title is found too.
    for (TResString* t : {&TreeViewMenuText::LINK_SOLUTION_CENTER, &TreeViewMenuText::LINK_FORUM, &TreeViewMenuText::LINK_WEBSITE})
        if (t->Text() == title)
            return t;
    return nullptr;
}
// Image index given to the folder records made in this window. It is not written to the stored
// document, so LoadTreeMenu sets it again.
constexpr int FolderImage = 34;
// Limit for the recent and the frequent folder. New entries go in at the top and TrimFolder cuts
// from the bottom, so the eleventh entry pushes out the one added longest ago.
constexpr int MaxProgramFolderEntries = 10;

// Puts the argument in place of the first "%s"; a text without one comes back unchanged. The
// replacement goes by position, so a caption that itself holds "%s" or "%1" is inserted as it
// stands.
QString Fmt(const TResString& text, const QString& arg)
{
    QString t = text.Text();
    const int i = t.indexOf(QLatin1String("%s"));
    return i < 0 ? t : t.replace(i, 2, arg);
}

// The visible tree: a node may be dropped only among its siblings.
class TMenuTree : public QTreeWidget {
public:
    TMenuTree(TfrmTreeViewMenu* menu, QWidget* parent) : QTreeWidget(parent), FMenu(menu) {}

protected:
    // Gives the cursor feedback during a drag by the same rule dropEvent applies, so a place shown
    // as allowed is one where the drop works.
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        if (TfrmTreeViewMenu::CanDropOn(currentItem(), target))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        QTreeWidgetItem* dragged = currentItem();
        // The move is done by MoveNode, not by Qt. Leaving the event accepted would let the view
        // finish its own internal move and remove the dragged row a second time.
        event->ignore();
        if (TfrmTreeViewMenu::CanDropOn(dragged, target))
            RunGuarded([&] { FMenu->MoveNode(dragged, target); });
    }

private:
    TfrmTreeViewMenu* FMenu;
};

// Resolves a system colour to its actual value first, then gives the "#rrggbb" form that style
// sheets take.
QString ColorName(TColor color)
{
    return TSkinEngine::ToQColor(ColorToRGB(color)).name();
}

// A folder is a node with a record whose page name is empty. A node without a record is neither a
// folder nor a shortcut that can be opened.
bool IsFolder(const QTreeWidgetItem* node)
{
    TTreeNodeProperty p;
    return TfrmTreeViewMenu::NodeProperty(node, p) && p.PageName.isEmpty();
}

} // namespace TreeViewMenuDetail

using namespace TreeViewMenuDetail;

// ------------------------------------------------------------------ navigation links

std::vector<TNavigationLink> LoadNavigationLinkFile(const QString& fileName)
{
    // Without a file the three built-in links are returned, titled in the language in force, with
    // their addresses read from the preferences at the time of the call. A file that exists but
    // cannot be opened or parsed raises instead of falling back to them.
    std::vector<TNavigationLink> links;
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        const QString browser = QStringLiteral("TShowPage_WEBBrowser");
        links.push_back({TreeViewMenuText::LINK_SOLUTION_CENTER.Text(), {browser, ReadPreferenceString(QStringLiteral("SolutionCenterURL"), QString()), 38}});
        links.push_back({TreeViewMenuText::LINK_FORUM.Text(), {browser, ReadPreferenceString(QStringLiteral("ForumURL"), QString()), 37}});
        links.push_back({TreeViewMenuText::LINK_WEBSITE.Text(), {browser, ReadPreferenceString(QStringLiteral("WebsiteURL"), QString()), 36}});
        return links;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QXmlStreamReader xml(&file);
    int depth = 0;
    // Points into the links vector, so it is valid only until the next push_back. It is set again
    // at each LINK start tag and cleared at the end tag.
    TNavigationLink* link = nullptr;
    QString value;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            value.clear();
            if (depth == 1) {
                if (xml.name() != QLatin1String("NAVIGATIONLINK"))
                    throw Exception(QStringLiteral("\"%1\" has the root element \"%2\" instead of NAVIGATIONLINK")
                                        .arg(fileName, xml.name().toString()));
                rootSeen = true;
            } else if (depth == 2 && xml.name() == QLatin1String("LINK")) {
                links.push_back({});
                link = &links.back();
            }
        } else if (token == QXmlStreamReader::Characters) {
            value += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // Values are taken at the end tag, when their text is complete. Depth 3 means a direct
            // child of a LINK; other names are passed over.
            if (depth == 3 && link) {
                const auto name = xml.name();
                if (name == QLatin1String("PAGENAME"))
                    link->Link.PageName = value;
                else if (name == QLatin1String("PAGETITLE"))
                    link->PageTitle = value;
                else if (name == QLatin1String("PAGEVALUE"))
                    link->Link.PageValue = value;
                else if (name == QLatin1String("IMAGEINDEX"))
                    link->Link.ImageIndex = value.trimmed().toInt();
            } else if (depth == 2) {
                link = nullptr;
            }
            value.clear();
            --depth;
        }
    }
    if (xml.hasError() || !rootSeen)
        throw Exception(QStringLiteral("\"%1\" is not well-formed: %2 (line %3)").arg(fileName, xml.errorString()).arg(xml.lineNumber()));
    return links;
}

// ------------------------------------------------------------------ the window

TfrmTreeViewMenu::TfrmTreeViewMenu(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QString::fromLatin1(TreeViewMenuName));
    // Makes the form an ordinary child widget that can sit inside another window rather than a
    // window of its own.
    setWindowFlags(Qt::Widget);
    BuildWindow();
}

TfrmTreeViewMenu::~TfrmTreeViewMenu()
{
    // The handle is withdrawn only if it is still this window's, so destroying an old instance
    // does not cut off a newer one that has registered itself since.
    if (TreeMenuWindowHandle() == Handle())
        SetTreeMenuWindowHandle(0);
}

// Creates the widgets once, from the constructor. The object names matter: ShowProductSections,
// Recolor and the language change find widgets by them, and the style sheets select by them, so a
// renamed widget would silently stop following those calls.
void TfrmTreeViewMenu::BuildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    FHeader = new QFrame(this);
    FHeader->setObjectName(QStringLiteral("panelGradientAddView"));
    auto* headerLayout = new QHBoxLayout(FHeader);
    headerLayout->setContentsMargins(2, 2, 2, 2);
    FAddButton = new QToolButton(FHeader);
    FAddButton->setObjectName(QStringLiteral("JvTransparentButton1"));
    FAddButton->setText(QStringLiteral("Add     "));
    FAddButton->setIcon(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder));
    FAddButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The width follows the language setting, 100 for setting 1 and 70 for the others; the
    // language message repeats the same choice.
    FAddButton->setFixedWidth(GetLanguageSetting() == 1 ? 100 : 70);
    FAddButton->setPopupMode(QToolButton::InstantPopup);
    FPopupAdd = new QMenu(this);
    FPopupAdd->setObjectName(QStringLiteral("popupAdd"));
    AddGuardedAction(FPopupAdd, "Group1", QStringLiteral("Group"), [this] { Group1Click(); });
    AddGuardedAction(FPopupAdd, "Shortcut1", QStringLiteral("Shortcut"));
    FAddButton->setMenu(FPopupAdd);
    headerLayout->addWidget(FAddButton);
    headerLayout->addStretch(1);
    root->addWidget(FHeader);

    FMainTreeMenu = new TMenuTree(this, this);
    FMainTreeMenu->setObjectName(QStringLiteral("MainTreeMenu"));
    FMainTreeMenu->setHeaderHidden(true);
    FMainTreeMenu->setRootIsDecorated(true);
    FMainTreeMenu->setIndentation(15);
    FMainTreeMenu->setFrameShape(QFrame::NoFrame);
    FMainTreeMenu->setDragEnabled(true);
    FMainTreeMenu->setAcceptDrops(true);
    FMainTreeMenu->setDragDropMode(QAbstractItemView::InternalMove);
    // Double click is left out of the edit triggers because it opens the shortcut. Renaming starts
    // with the edit key or a click on a node already selected.
    FMainTreeMenu->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    FMainTreeMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(FMainTreeMenu, 1);
    // A double click on a folder arrives here as well; OpenShortcut returns at once for it, and
    // the tree's own expanding and collapsing goes on.
    connect(FMainTreeMenu, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node, int) { RunGuarded([this, node] { OpenShortcut(node); }); });
    // Qt sends this for a change to any role of a node, not just for typed text. FRenaming mutes
    // the window's own changes, and the comparison with the caption kept in Qt::UserRole drops
    // changes that left the text alone.
    connect(FMainTreeMenu, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        if (FRenaming)
            return;
        const QString old = node->data(0, Qt::UserRole).toString();
        if (old == node->text(0))
            return;
        RunGuarded([&] { StoreRename(node, old); });
    });
    // Shortcuts in the recent folder cannot be edited in place, as their captions come from the
    // closed forms. The triggers belong to the whole tree, so they are set anew for whichever node
    // becomes current, and a null node gets the normal ones.
    connect(FMainTreeMenu, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
        TTreeNodeProperty p;
        const bool recent = NodeProperty(node, p) && !p.PageName.isEmpty() && p.FolderType == ftRecentlyOpened;
        FMainTreeMenu->setEditTriggers(recent ? QAbstractItemView::NoEditTriggers
                                              : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    });

    // A tree that is never shown. It holds one entry for each use of a page not yet frequent, and
    // CountPageUse counts these entries to decide when a page moves to the frequent folder.
    FBuffer = new QTreeWidget(this);
    FBuffer->setObjectName(QStringLiteral("TreeBufferFrequently"));
    FBuffer->setHeaderHidden(true);
    FBuffer->hide();

    FTreePopup = new QMenu(this);
    FTreePopup->setObjectName(QStringLiteral("PopupTreeViewMenu"));
    QAction* clear = AddGuardedAction(FTreePopup, "ClearFolderContent", QStringLiteral("Clear Shortcuts"), [this] { ClearFolderContentClick(); });
    AddGuardedAction(FTreePopup, "DeleteTreeMenu", QStringLiteral("Delete"), [this] { DeleteTreeMenuClick(); });
    AddGuardedAction(FTreePopup, "MenuRenameTree", QStringLiteral("Rename"), [this] {
        if (QTreeWidgetItem* node = FMainTreeMenu->currentItem())
            FMainTreeMenu->editItem(node, 0);
    });
    // A right click on a node makes it current first, because the menu's commands work on the
    // current node. A click on empty space leaves the current node as it was, and the menu then
    // applies to that one.
    connect(FMainTreeMenu, &QWidget::customContextMenuRequested, this, [this, clear](const QPoint& pos) {
        if (QTreeWidgetItem* node = FMainTreeMenu->itemAt(pos))
            FMainTreeMenu->setCurrentItem(node);
        QTreeWidgetItem* node = FMainTreeMenu->currentItem();
        clear->setEnabled(node && IsFolder(node) && node->childCount() > 0);
        FTreePopup->popup(FMainTreeMenu->viewport()->mapToGlobal(pos));
    });

    // The explorer's section buttons.
    FExplorer = new QWidget(this);
    FExplorer->setObjectName(QStringLiteral("pnlExplorer"));
    auto* explorerLayout = new QVBoxLayout(FExplorer);
    explorerLayout->setContentsMargins(2, 2, 2, 2);
    // One explorer button: its object name, its caption and the section number that
    // ShowExplorerSection passes on.
    struct Section {
        const char* Name;
        const char* Caption;
        int Tag;
    };
    static constexpr Section sections[] = {
        {"ExplBtnGL", "General Ledger", 0}, {"ExplBtnCashBank", "Cash Bank", 1}, {"ExplBtnInv", "Inventory", 2},
        {"ExplBtnSales", "Sales", 3},       {"ExplBtnPurchase", "Purchase", 4},  {"ExplBtnFA", "Fixed Asset", 5},
        {"ExplBtnList", "List", 6},         {"ExpBtnRMA", "RMA", 7},             {"ExplBtnProject", "Project", 8},
        {"ExplBtnManufacture", "Manufacture", 9}, {"ExplBtnEfaktur", "e-Faktur", 10}};
    for (const Section& s : sections) {
        auto* button = new QPushButton(QString::fromLatin1(s.Caption), FExplorer);
        button->setObjectName(QString::fromLatin1(s.Name));
        button->setCursor(Qt::PointingHandCursor);
        SetTag(button, s.Tag);
        explorerLayout->addWidget(button);
        // Copied so that the click handler, which runs long after the loop has ended, holds its
        // own section number.
        const int tag = s.Tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { RunGuarded([this, tag] { ShowExplorerSection(tag); }); });
    }
    explorerLayout->addStretch(1);
    // Must follow the loop, as it finds the two buttons by name. Both stay hidden until a caller
    // turns them on.
    ShowProductSections(false, false);
    FExplorer->hide();
    root->addWidget(FExplorer, 1);

    // The links panel.
    FLinkPanel = new QFrame(this);
    FLinkPanel->setObjectName(QStringLiteral("pnlLink"));
    FLinkPanel->setMinimumHeight(21);
    auto* linkLayout = new QVBoxLayout(FLinkPanel);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    linkLayout->setSpacing(0);
    auto* linkHeader = new QFrame(FLinkPanel);
    linkHeader->setObjectName(QStringLiteral("HeaderNavLink"));
    auto* linkHeaderLayout = new QHBoxLayout(linkHeader);
    linkHeaderLayout->setContentsMargins(4, 1, 2, 1);
    auto* linkCaption = new QLabel(TreeViewMenuText::LINKS.Text(), linkHeader);
    linkCaption->setObjectName(QStringLiteral("HeaderNavLinkCaption"));
    linkHeaderLayout->addWidget(linkCaption, 1);
    QToolButton* minMax = NewToolButton(linkHeader, "MinMaxLink", QStringLiteral("\u25BE"));
    linkHeaderLayout->addWidget(minMax);
    linkLayout->addWidget(linkHeader);
    FListLink = new QListWidget(FLinkPanel);
    FListLink->setObjectName(QStringLiteral("ListLink"));
    FListLink->setFrameShape(QFrame::NoFrame);
    FListLink->setMaximumHeight(90);
    linkLayout->addWidget(FListLink);
    root->addWidget(FLinkPanel);
    connect(minMax, &QToolButton::clicked, this, [this, minMax] {
        // The visibility is read once, before it is changed, so the list and the arrow on the
        // button switch together.
        const bool collapse = FListLink->isVisible();
        FListLink->setVisible(!collapse);
        minMax->setText(collapse ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    });
    connect(FListLink, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { RunGuarded([this, item] { OpenLink(item); }); });

}

// The base class sees the key first and may already have used it up. Setting the key to 0 marks it
// as handled, in the VCL manner, before the delete question opens.
void TfrmTreeViewMenu::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Delete && sender == FMainTreeMenu && !FMainTreeMenu->isPersistentEditorOpen(FMainTreeMenu->currentItem())) {
        key = 0;
        DeleteTreeMenuClick();
    }
}

void TfrmTreeViewMenu::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
}

void TfrmTreeViewMenu::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // Applies the flags kept from the last ShowProductSections call. LoadNavigationLinks then
    // rebuilds the list on every show, so links put in through AddLink from elsewhere do not
    // outlast the next one.
    ShowProductSections(FManufactureSection, FProjectSection);
    RunGuarded([this] { LoadNavigationLinks(); });
}

// Entry point for notices from other windows. For the page notices LParam carries the form's
// window handle, which PageFormOf checks; for WM_NV_ADDTOGROUP WParam is the position of the
// target folder among the top-level nodes. Messages not listed go to the base class.
void TfrmTreeViewMenu::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    // LParam 0 loads the current user's menu; another value saves it and empties both trees, so
    // that nothing of this user remains for the next load.
    case 2128:
        if (message.LParam == 0)
            LoadTreeMenu();
        else
            SaveTreeMenu(true);
        return;
    case WM_NV_MENUFREQUENTFORM:
        if (TAnchestorForm* form = PageFormOf(message.LParam))
            CountPageUse(form);
        return;
    case WM_NV_MENURECENTFORM:
        if (TAnchestorForm* form = PageFormOf(message.LParam))
            RecordClosedForm(form);
        return;
    case WM_NV_ADDTOGROUP:
        if (TAnchestorForm* form = PageFormOf(message.LParam))
            AddFormToGroup(int(message.WParam), form);
        return;
    case 2055:
        // The main window has switched the language: the captions follow the setting.
        if (auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (GetLanguageSetting() == 1)
                language->LoadLanguage();
            else
                language->RestoreLanguage();
        }
        // The program's own folders show their names in the new language; what is stored stays.
        FRenaming = true;
        // Nodes without a stored name, such as a group just added, have nothing to translate and
        // keep their text.
        for (QTreeWidget* tree : {FBuffer, FMainTreeMenu}) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* node = tree->topLevelItem(i);
                const QVariant stored = node->data(0, RoleStoredName);
                if (!stored.isValid())
                    continue;
                const QString caption = TreeMenuFolderCaption(stored.toString());
                node->setText(0, caption);
                // The accepted caption must change along with the text. Otherwise the next change
                // to the node would look like a rename from the old language's caption.
                node->setData(0, Qt::UserRole, caption);
            }
        }
        FRenaming = false;
        FAddButton->setFixedWidth(GetLanguageSetting() == 1 ? 100 : 70);
        // The side pane's own texts: the links' header and the titles of the links the program
        // offers by itself (a link another window added keeps its title).
        if (auto* caption = findChild<QLabel*>(QStringLiteral("HeaderNavLinkCaption")))
            caption->setText(TreeViewMenuText::LINKS.Text());
        // Only rows that AddLink matched to a built-in title carry the pointer; for the others the
        // value is null and the text stays.
        for (int i = 0; i < FListLink->count(); ++i) {
            QListWidgetItem* item = FListLink->item(i);
            if (auto* title = static_cast<TResString*>(item->data(RoleLinkTitle).value<void*>()))
                item->setText(title->Text());
        }
        return;
    default:
        TAnchestorForm::WndProc(message);
    }
}

// Turns a handle from a message into a form, or nullptr if it is not a page form or its page name
// is not in the registry. Every shortcut made from a form passes this check, so its page was
// registered at that moment.
TAnchestorForm* TfrmTreeViewMenu::PageFormOf(LPARAM handle)
{
    auto* form = qobject_cast<TAnchestorForm*>(WindowFromHandle(static_cast<HWND>(handle)));
    if (!form || form->PageName().isEmpty())
        return nullptr;
    const TRegisterShowPage* registry = GetRegisterShowPage();
    return registry && registry->FindClass(form->PageName()) ? form : nullptr;
}

// ------------------------------------------------------------------ node records

bool TfrmTreeViewMenu::NodeProperty(const QTreeWidgetItem* node, TTreeNodeProperty& property)
{
    // Accepts a null node. On false the property is left untouched, so callers test the result
    // before using its fields.
    if (!node || !node->data(0, RoleHasRecord).toBool())
        return false;
    property.PageName = node->data(0, RolePageName).toString();
    property.RelationID = node->data(0, RoleRelationID).toString();
    property.FolderType = node->data(0, RoleFolderType).toInt();
    property.TabImageIndex = node->data(0, RoleTabImageIndex).toInt();
    return true;
}

// Setting RoleHasRecord is what makes a node count as having a record, even if all other values
// are empty. On a node already in a tree each call fires itemChanged; AddNode avoids that by
// filling the record before it inserts the node.
void TfrmTreeViewMenu::SetNodeProperty(QTreeWidgetItem* node, const TTreeNodeProperty& property)
{
    node->setData(0, RoleHasRecord, true);
    node->setData(0, RolePageName, property.PageName);
    node->setData(0, RoleRelationID, property.RelationID);
    node->setData(0, RoleFolderType, property.FolderType);
    node->setData(0, RoleTabImageIndex, property.TabImageIndex);
}

namespace TreeViewMenuDetail {

// Creates a node and places it at the end of its level, or at the top when first is true; a null
// parent means the top level. The caption goes into the text and into Qt::UserRole, since their
// difference is how a later rename is noticed. A null property leaves the node without a record.
// The tree owns the node once it is inserted.
QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, const TTreeNodeProperty* property,
                         bool first = false)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, caption);
    node->setData(0, Qt::UserRole, caption);
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    if (property)
        TfrmTreeViewMenu::SetNodeProperty(node, *property);
    if (parent) {
        if (first)
            parent->insertChild(0, node);
        else
            parent->addChild(node);
    } else if (first) {
        tree->insertTopLevelItem(0, node);
    } else {
        tree->addTopLevelItem(node);
    }
    return node;
}

} // namespace TreeViewMenuDetail

// ------------------------------------------------------------------ load and save

void TfrmTreeViewMenu::ClearTrees()
{
    FRenaming = true;
    FMainTreeMenu->clear();
    FBuffer->clear();
    FRenaming = false;
}

void TfrmTreeViewMenu::LoadTreeMenu()
{
    // The document is read before the trees are cleared, so if the database raises, the menu on
    // screen stays as it was.
    const QByteArray stored = LoadTreeMenuStructure(GetIBDatabase(), GetCurrentUserID());
    const TTreeMenu menu = TreeMenuFromStoredText(stored);
    ClearTrees();
    FRenaming = true;
    bool bufferSeen = false;
    for (const TTreeMenuFolder& folder : menu) {
        // The buffer folder goes into the hidden tree and the others into the visible one.
        QTreeWidget* tree = folder.FolderType == ftBufferFrequently ? FBuffer : FMainTreeMenu;
        bufferSeen = bufferSeen || folder.FolderType == ftBufferFrequently;
        const TTreeNodeProperty folderRecord{QString(), QString(), folder.FolderType, FolderImage};
        QTreeWidgetItem* node = AddNode(tree, nullptr, TreeMenuFolderCaption(folder.Name), &folderRecord);
        // Keeps the name as stored beside the caption, which may be a translation, so that saving
        // in another language writes the same name back.
        node->setData(0, RoleStoredName, folder.Name);
        for (const TTreeMenuShortcut& s : folder.TreeFolder) {
            // A shortcut takes over its folder's kind, which the document does not store per
            // shortcut. CountPageUse, RecordClosedForm and the edit triggers rely on it.
            const TTreeNodeProperty record{s.PageName, s.RelationID, folder.FolderType, s.TabImageIndex};
            AddNode(tree, node, s.TreeName, s.HasRecord ? &record : nullptr);
        }
    }
    // CountPageUse needs a buffer folder to put its entries in, so one is made when the document
    // brought none. It has no stored name, so the next save writes its node text.
    if (!bufferSeen) {
        const TTreeNodeProperty record{QString(), QString(), ftBufferFrequently, FolderImage};
        AddNode(FBuffer, nullptr, QStringLiteral("BuferFreq"), &record);
    }
    FRenaming = false;
}

TTreeMenu TfrmTreeViewMenu::TreeMenuDocument() const
{
    TTreeMenu menu;
    // The buffer tree comes first, so its folder heads the document; the visible folders follow in
    // the order shown, which is how a drag changes what is stored.
    for (QTreeWidget* tree : {FBuffer, FMainTreeMenu}) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = tree->topLevelItem(i);
            TTreeNodeProperty p;
            // Top-level nodes with a page, or without a record, are not folders and are left out.
            if (!NodeProperty(node, p) || !p.PageName.isEmpty())
                continue;
            const QVariant stored = node->data(0, RoleStoredName);
            // The stored name has precedence over the caption: a folder shown translated is saved
            // under its English name. Only a node that never got a stored name is saved under its
            // text.
            TTreeMenuFolder folder{stored.isValid() ? stored.toString() : node->text(0), p.FolderType, {}};
            for (int c = 0; c < node->childCount(); ++c) {
                const QTreeWidgetItem* child = node->child(c);
                TTreeMenuShortcut s;
                TTreeNodeProperty cp;
                // A child without a record keeps its TreeName only, and WriteTreeMenu then leaves
                // the other elements out, so it survives a load and save unchanged.
                s.HasRecord = NodeProperty(child, cp);
                if (s.HasRecord) {
                    s.PageName = cp.PageName;
                    s.RelationID = cp.RelationID;
                    s.TabImageIndex = cp.TabImageIndex;
                }
                s.TreeName = child->text(0);
                folder.TreeFolder.push_back(s);
            }
            menu.push_back(folder);
        }
    }
    return menu;
}

void TfrmTreeViewMenu::SaveTreeMenu(bool clearAfterwards)
{
    // Two empty trees mean that no menu is loaded, for example after ClearTrees. Saving then would
    // replace the user's stored document with an empty one.
    if (FMainTreeMenu->topLevelItemCount() > 0 || FBuffer->topLevelItemCount() > 0)
        SaveTreeMenuStructure(GetIBDatabase(), GetCurrentUserID(), WriteTreeMenu(TreeMenuDocument()));
    if (clearAfterwards)
        ClearTrees();
}

// ------------------------------------------------------------------ links and sections

void TfrmTreeViewMenu::LoadNavigationLinks()
{
    // The rows and FLinks are cleared together because each row holds an index into FLinks.
    FListLink->clear();
    FLinks.clear();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/NavigationLinks.xml");
    for (const TNavigationLink& link : LoadNavigationLinkFile(file))
        AddLink(link.PageTitle, link.Link.ImageIndex, link.Link.PageValue, link.Link.PageName);
}

void TfrmTreeViewMenu::AddLink(const QString& caption, int imageIndex, const QString& pageValue, const QString& pageName)
{
    auto* item = new QListWidgetItem(caption, FListLink);
    // The index is taken before the entry is appended: with two links present the new row gets 2,
    // which is where push_back then puts its data.
    item->setData(Qt::UserRole, int(FLinks.size()));
    if (TResString* title = DefaultLinkTitle(caption))
        item->setData(RoleLinkTitle, QVariant::fromValue(static_cast<void*>(title)));
    FLinks.push_back({pageName, pageValue, imageIndex});
}

void TfrmTreeViewMenu::OpenLink(QListWidgetItem* item)
{
    if (!item)
        return;
    // A negative number turns into a very large size_t, so the one comparison below rejects it
    // along with indexes past the end.
    const size_t index = size_t(item->data(Qt::UserRole).toInt());
    if (index >= FLinks.size())
        return;
    const TNavigationLinkProperty& link = FLinks[index];
    QString value = link.PageValue;
    const int marker = value.indexOf(QLatin1String("[PROGRAMPATH]"));
    // Replaces the first marker, 13 characters long with its brackets, by the local server's
    // address. "[PROGRAMPATH]/a.htm" becomes that address followed by "/a.htm"; a value without
    // the marker is passed on unchanged.
    if (marker >= 0)
        value.replace(marker, 13, GetLocalServerURL(GetMainWindow()));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The parameters are shared by all page calls, so they are emptied first; values from an
    // earlier page would otherwise reach this one. They must be filled before ShowPage.
    registry->ClearParams();
    registry->Params().Text1 = value;
    registry->Params().Int1 = link.ImageIndex;
    registry->ShowPage(link.PageName);
}

// The tree with its Add header and the explorer take turns in the same place; the links panel is
// not touched and stays in both views.
void TfrmTreeViewMenu::ShowSection(bool treeMenu)
{
    FHeader->setVisible(treeMenu);
    FMainTreeMenu->setVisible(treeMenu);
    FExplorer->setVisible(!treeMenu);
}

void TfrmTreeViewMenu::ShowExplorerSection(int section)
{
    // The form is made at the first click and used again while the pointer holds it. It is shown
    // before the section is chosen.
    if (!FImageFlow)
        FImageFlow = CreateForm<TfrmImageFlow>(GetMainWindow());
    auto* flow = static_cast<TfrmImageFlow*>(FImageFlow.data());
    ShowPageForm(flow);
    flow->ShowSection(section);
}

void TfrmTreeViewMenu::ShowProductSections(bool manufacture, bool project)
{
    // Both flags are kept as well as applied, because FormShow applies them again each time the
    // window is shown.
    FManufactureSection = manufacture;
    FProjectSection = project;
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("ExplBtnManufacture")))
        b->setVisible(manufacture);
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("ExplBtnProject")))
        b->setVisible(project);
}

void TfrmTreeViewMenu::Recolor(TColor light, TColor dark)
{
    const QString l = ColorName(light);
    const QString d = ColorName(dark);
    // The gradient runs from the light colour at the top to the dark one at the bottom. Each style
    // sheet names its widget by class and object name, so the child widgets do not take over the
    // background.
    const QString header = QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);").arg(l, d);
    FHeader->setStyleSheet(QStringLiteral("QFrame#panelGradientAddView { %1 }").arg(header));
    if (QWidget* h = findChild<QWidget*>(QStringLiteral("HeaderNavLink")))
        h->setStyleSheet(QStringLiteral("QFrame#HeaderNavLink { %1 }").arg(header));
    for (QWidget* w : std::initializer_list<QWidget*>{FMainTreeMenu, FListLink, FExplorer})
        SetWidgetColor(w, light);
    FMainTreeMenu->setStyleSheet(QStringLiteral("QTreeWidget#MainTreeMenu { background: %1; }").arg(l));
    FListLink->setStyleSheet(QStringLiteral("QListWidget#ListLink { background: %1; }").arg(l));
}

// ------------------------------------------------------------------ commands

QTreeWidgetItem* TfrmTreeViewMenu::FirstProgramFolder(QTreeWidget* tree, int folderType) const
{
    // Finds the first top-level folder of a kind, or nullptr. Page name and relation must both be
    // empty, so a shortcut of the same kind is never taken for the folder.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        TTreeNodeProperty p;
        QTreeWidgetItem* node = tree->topLevelItem(i);
        if (NodeProperty(node, p) && p.FolderType == folderType && p.PageName.isEmpty() && p.RelationID.isEmpty())
            return node;
    }
    return nullptr;
}

void TfrmTreeViewMenu::Group1Click()
{
    const QString base = ShellText::STR_NEWGROUP.Text();
    const auto taken = [this](const QString& name) {
        for (int i = 0; i < FMainTreeMenu->topLevelItemCount(); ++i)
            if (FMainTreeMenu->topLevelItem(i)->text(0).compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString name = base;
    // Looks for a caption no top-level node has, ignoring letter case. If the base name and "(2)"
    // are both taken, the third try "(3)" is used; the search ends at "(1000)".
    for (int n = 2; taken(name) && n <= 1000; ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    FRenaming = true;
    const TTreeNodeProperty record{QString(), QString(), ftGroup, FolderImage};
    QTreeWidgetItem* node = AddNode(FMainTreeMenu, nullptr, name, &record);
    // Must be false again before editItem, or the name the user types would be ignored by the
    // itemChanged handler. Nothing is saved here; the group is stored with the next SaveTreeMenu,
    // such as the one a rename makes.
    FRenaming = false;
    FMainTreeMenu->setCurrentItem(node);
    FMainTreeMenu->setFocus();
    FMainTreeMenu->editItem(node, 0);
}

// When Qt reports the edit, the node already shows the new text. The old one is put back first, so
// that RenameNode can compare the two and, if it refuses the name, the tree already shows the
// right caption.
void TfrmTreeViewMenu::StoreRename(QTreeWidgetItem* node, const QString& oldCaption)
{
    const QString caption = node->text(0);
    FRenaming = true;
    node->setText(0, oldCaption);
    FRenaming = false;
    RenameNode(node, caption);
}

void TfrmTreeViewMenu::RenameNode(QTreeWidgetItem* node, const QString& caption)
{
    if (!node)
        return;
    const QString old = node->text(0);
    if (old.compare(caption, Qt::CaseInsensitive) == 0 && old == caption)
        return;
    if (old.compare(caption, Qt::CaseInsensitive) != 0) {
        // A name must differ from every other top-level node, whatever the letter case: with
        // "Sales" present, renaming a group to "SALES" raises. The node itself is skipped, and
        // nothing has been changed when the exception leaves.
        for (int i = 0; i < FMainTreeMenu->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* other = FMainTreeMenu->topLevelItem(i);
            if (other != node && other->text(0).compare(caption, Qt::CaseInsensitive) == 0)
                throw Exception(Fmt(ShellText::MSG_CANNOTRENAMEGROUP, old));
        }
    } else {
        return;
    }
    FRenaming = true;
    node->setText(0, caption);
    node->setData(0, Qt::UserRole, caption);
    // The stored name follows the typed one. A program folder that the user has renamed thus keeps
    // that name in all languages, as TreeMenuFolderCaption no longer finds it among the English
    // names.
    node->setData(0, RoleStoredName, caption);
    FRenaming = false;
    SaveTreeMenu(false);
}

void TfrmTreeViewMenu::DeleteTreeMenuClick()
{
    QTreeWidgetItem* node = FMainTreeMenu->currentItem();
    TTreeNodeProperty p;
    if (NodeProperty(node, p)) {
        const QString what = (p.PageName.isEmpty() ? ShellText::STR_FOLDER.Text() : ShellText::STR_SHORTCUT.Text()) +
                             QStringLiteral(" \"") + node->text(0) + QLatin1Char('"');
        if (MessageDlg(Fmt(ShellText::MSG_DELETECONFIRM, what), TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes) {
            // The recent and frequent folders are filled by the program and may not be removed,
            // though shortcuts inside them may. The exception leaves before anything is deleted or
            // saved.
            if (p.PageName.isEmpty() && (p.FolderType == ftRecentlyOpened || p.FolderType == ftFrequentlyOpened))
                throw Exception(Fmt(ShellText::MSG_CANNOTDELETEFOLDER, node->text(0)));
            // Deleting a node takes it out of the tree together with its children, so a folder
            // goes with its shortcuts.
            delete node;
        }
    }
    SaveTreeMenu(false);
}

void TfrmTreeViewMenu::ClearFolderContentClick()
{
    QTreeWidgetItem* node = FMainTreeMenu->currentItem();
    // Repeats the popup menu's condition for enabling the command, so a shortcut or an empty
    // folder brings up no question.
    if (node && IsFolder(node) && node->childCount() > 0) {
        if (MessageDlg(Fmt(ShellText::MSG_DELETECONFIRM, ShellText::STR_SHORTCUTSOF.Text() + node->text(0)),
                       TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes) {
            while (node->childCount() > 0)
                delete node->takeChild(node->childCount() - 1);
        }
    }
    SaveTreeMenu(false);
}

void TfrmTreeViewMenu::OpenShortcut(QTreeWidgetItem* node)
{
    TTreeNodeProperty p;
    if (!NodeProperty(node, p) || p.PageName.isEmpty())
        return;
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // Parameters left from an earlier page call are dropped before the relation is set, so the
    // page starts with this shortcut's values alone.
    registry->ClearParams();
    // Handed over even when it is empty or the single blank that CountPageUse gives some pages;
    // such shortcuts open the page without a certain record.
    registry->SetIDText(p.RelationID);
    if (!p.RelationID.isEmpty() && p.RelationID != QLatin1String("-") && p.RelationID != QLatin1String(" ") &&
        !IsTransactionDeleted(p.PageName, p.RelationID)) {
        // Copied before the node is deleted, as the message names the shortcut.
        const QString caption = node->text(0);
        delete node;
        throw Exception(Fmt(ShellText::MSG_CANNOTFINDDATA, caption));
    }
    registry->ShowPage(p.PageName);
}

bool TfrmTreeViewMenu::CanDropOn(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target)
{
    // Two top-level nodes both have a null parent, so the parent test alone would not tell trees
    // apart; the last comparison does. Keeping to one level also keeps shortcuts in their folder,
    // whose kind their records repeat.
    return dragged && target && dragged != target && dragged->parent() == target->parent() &&
           dragged->treeWidget() == target->treeWidget();
}

void TfrmTreeViewMenu::MoveNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!CanDropOn(dragged, target))
        return;
    QTreeWidget* tree = dragged->treeWidget();
    QTreeWidgetItem* parent = dragged->parent();
    // A null parent stands for the top level, so the same steps serve folders and shortcuts.
    const auto indexOf = [&](QTreeWidgetItem* n) { return parent ? parent->indexOfChild(n) : tree->indexOfTopLevelItem(n); };
    const int from = indexOf(dragged);
    const int to = indexOf(target);
    // Read before the node is taken out, since the tree forgets the expanded state of a removed
    // item.
    const bool expanded = dragged->isExpanded();
    // In A, B, C, D, dragging D onto B takes index 3 out and inserts at 1, giving A, D, B, C; the
    // target's index is still right because the gap lies behind it. Dragging A onto B gives B, C,
    // D, A. The new order is not saved here but with the next SaveTreeMenu.
    QTreeWidgetItem* moved = parent ? parent->takeChild(from) : tree->takeTopLevelItem(from);
    // Further down: to the end of the level; further up: in front of the target.
    if (to > from) {
        if (parent)
            parent->addChild(moved);
        else
            tree->addTopLevelItem(moved);
    } else {
        if (parent)
            parent->insertChild(to, moved);
        else
            tree->insertTopLevelItem(to, moved);
    }
    moved->setExpanded(expanded);
    tree->setCurrentItem(moved);
}

// ------------------------------------------------------------------ notices of page forms

QString TfrmTreeViewMenu::ShortcutCaption(TAnchestorForm* form, bool useRegistryCaption) const
{
    QString caption;
    // The registered page caption suits a shortcut to a page in general, the form's own caption
    // one to a particular record. If the registry is absent or has no caption, the form's is used
    // in both cases.
    if (useRegistryCaption) {
        if (const TRegisterShowPage* registry = GetRegisterShowPage())
            caption = registry->GetPageCaption(form->PageName());
    }
    if (caption.isEmpty())
        caption = form->Caption();
    // A form waiting for a refresh carries a note after its title. The note and what follows are
    // cut off so that they do not become part of a stored shortcut name.
    const int marker = caption.indexOf(QStringLiteral(" - ") + ShellText::STR_NEEDREFRESH.Text());
    return marker >= 0 ? caption.left(marker) : caption;
}

void TfrmTreeViewMenu::TrimFolder(QTreeWidgetItem* folder, int maxChildren)
{
    // Cuts from the end, where the oldest entries are, since new ones are added at the top.
    while (folder->childCount() > maxChildren)
        delete folder->takeChild(folder->childCount() - 1);
}

void TfrmTreeViewMenu::CountPageUse(TAnchestorForm* form)
{
    const QString page = form->PageName();
    FRenaming = true;
    // Resets the flag however the method is left, by one of its early returns or by an exception.
    // If it stayed set, later renames by the user would go unnoticed.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FRenaming};
    const auto removeBufferEntries = [this, &page] {
        for (int i = 0; i < FBuffer->topLevelItemCount(); ++i) {
            QTreeWidgetItem* folder = FBuffer->topLevelItem(i);
            // Runs backwards because taking a child out moves those behind it one place up; going
            // forwards would skip the neighbour.
            for (int c = folder->childCount() - 1; c >= 0; --c) {
                TTreeNodeProperty p;
                if (NodeProperty(folder->child(c), p) && p.PageName == page)
                    delete folder->takeChild(c);
            }
        }
    };
    // Already frequent?
    for (int i = 0; i < FMainTreeMenu->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = FMainTreeMenu->topLevelItem(i);
        for (int c = 0; c < folder->childCount(); ++c) {
            TTreeNodeProperty p;
            // The blank counts like an empty relation, because the promotion below stores one or
            // the other depending on the page. A page found here is no longer counted, and
            // leftover buffer entries are removed.
            if (NodeProperty(folder->child(c), p) && p.FolderType == ftFrequentlyOpened && p.PageName == page &&
                (p.RelationID.isEmpty() || p.RelationID == QLatin1String(" "))) {
                removeBufferEntries();
                return;
            }
        }
    }
    int uses = 0;
    for (int i = 0; i < FBuffer->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* folder = FBuffer->topLevelItem(i);
        for (int c = 0; c < folder->childCount(); ++c) {
            TTreeNodeProperty p;
            if (NodeProperty(folder->child(c), p) && p.PageName == page)
                ++uses;
        }
    }
    const QString caption = ShortcutCaption(form, true);
    // The present use is not in the buffer yet, so two entries mean a third use. The first and
    // second use add an entry each; the third puts the page into the frequent folder and clears
    // its entries.
    if (uses >= 2) {
        QTreeWidgetItem* frequent = FirstProgramFolder(FMainTreeMenu, ftFrequentlyOpened);
        if (frequent) {
            const QString upper = page.toUpper();
            // These two pages get a blank relation instead of an empty one. OpenShortcut and the
            // check for pages already frequent treat both alike.
            const bool noRecordID = upper == QLatin1String("TSHOWPAGE_CHARTOFACCOUNT") || upper == QLatin1String("TSHOWPAGE_ITEM");
            const TTreeNodeProperty record{page, noRecordID ? QStringLiteral(" ") : QString(), ftFrequentlyOpened, form->TabImageIndex()};
            AddNode(FMainTreeMenu, frequent, caption, &record, true);
            TrimFolder(frequent, MaxProgramFolderEntries);
        }
        // Done even if there is no frequent folder; the count then starts again from zero instead
        // of growing with every use.
        removeBufferEntries();
        return;
    }
    if (QTreeWidgetItem* buffer = FirstProgramFolder(FBuffer, ftBufferFrequently)) {
        const TTreeNodeProperty record{page, QString(), ftBufferFrequently, form->TabImageIndex()};
        AddNode(FBuffer, buffer, caption, &record, true);
    }
}

void TfrmTreeViewMenu::RecordClosedForm(TAnchestorForm* form)
{
    const QString relation = form->RelationID();
    // A form without a relation, or with "-1", stands for no stored record that could be opened
    // again, so it is not listed.
    if (relation.isEmpty() || relation == QLatin1String("-1"))
        return;
    const QString page = form->PageName();
    FRenaming = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FRenaming};
    // The earlier entry for the same page and relation is removed first, so closing a record again
    // moves it to the top instead of listing it twice. The outer loop ends with the first match.
    bool removed = false;
    for (int i = 0; i < FMainTreeMenu->topLevelItemCount() && !removed; ++i) {
        QTreeWidgetItem* folder = FMainTreeMenu->topLevelItem(i);
        for (int c = 0; c < folder->childCount(); ++c) {
            TTreeNodeProperty p;
            if (NodeProperty(folder->child(c), p) && p.FolderType == ftRecentlyOpened && p.PageName == page && p.RelationID == relation) {
                delete folder->takeChild(c);
                removed = true;
                break;
            }
        }
    }
    QTreeWidgetItem* recent = FirstProgramFolder(FMainTreeMenu, ftRecentlyOpened);
    if (!recent)
        return;
    const TTreeNodeProperty record{page, relation, ftRecentlyOpened, form->TabImageIndex()};
    // Takes the form's own caption, because the entry stands for one record and not for the page.
    // As with page counts, nothing is saved here; the entry is stored with the next SaveTreeMenu.
    AddNode(FMainTreeMenu, recent, ShortcutCaption(form, false), &record, true);
    TrimFolder(recent, MaxProgramFolderEntries);
}

void TfrmTreeViewMenu::AddFormToGroup(int groupIndex, TAnchestorForm* form)
{
    // An index outside the tree gives a null node, which NodeProperty rejects in the next check.
    // The target must be a group; the recent and frequent folders are not filled this way.
    QTreeWidgetItem* group = FMainTreeMenu->topLevelItem(groupIndex);
    TTreeNodeProperty gp;
    if (!NodeProperty(group, gp) || gp.FolderType != ftGroup || !gp.PageName.isEmpty() || !gp.RelationID.isEmpty())
        return;
    const QString page = form->PageName();
    for (int i = 0; i < FMainTreeMenu->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = FMainTreeMenu->topLevelItem(i);
        // Duplicates are looked for in the folders whose caption equals the group's, which
        // includes the group itself.
        if (folder->text(0) != group->text(0))
            continue;
        for (int c = 0; c < folder->childCount(); ++c) {
            TTreeNodeProperty p;
            if (NodeProperty(folder->child(c), p) && p.PageName == page) {
                // A page already in the group is not added twice: the user is told, the group is
                // opened to show it, and the tree is saved as it stands.
                MessageDlg(Fmt(ShellText::MSG_ALREADYEXIST, folder->child(c)->text(0)), TMsgDlgType::mtInformation, mbOK);
                group->setExpanded(true);
                SaveTreeMenu(false);
                return;
            }
        }
    }
    FRenaming = true;
    // The relation is left empty, so the shortcut opens the page and not the record the form was
    // showing. Being the user's own choice, it is saved at once and not trimmed to a maximum.
    const TTreeNodeProperty record{page, QString(), ftGroup, form->TabImageIndex()};
    AddNode(FMainTreeMenu, group, ShortcutCaption(form, true), &record, true);
    FRenaming = false;
    group->setExpanded(true);
    SaveTreeMenu(false);
}
