#pragma once
// The per-user tree menu document: folders of shortcuts to pages, kept as one XML text in the
// user's row (Users.TreeMenuStructure).
//
//   <TreeMenu>
//     <Folder> <Name/> <FolderType/> <TreeFolder>* </Folder>*
//   </TreeMenu>
//   TreeFolder: <PageName/> <RelationID/> <TabImageIndex/> <TreeName/>
//
// Every value is element text. Folder kinds: -1 the hidden buffer of used pages, 1 recently
// opened forms, 2 frequently opened forms, 3 a user's group of shortcuts.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class TIBDatabase;

inline constexpr int ftBufferFrequently = -1;
inline constexpr int ftRecentlyOpened = 1;
inline constexpr int ftFrequentlyOpened = 2;
inline constexpr int ftGroup = 3;

// One shortcut. A shortcut read without a PageName element has no record: it is written back
// with its TreeName only.
struct TTreeMenuShortcut {
    bool HasRecord = true;
    QString PageName;
    QString RelationID;
    int TabImageIndex = 0;
    QString TreeName;
};

struct TTreeMenuFolder {
    QString Name;
    int FolderType = ftGroup;
    std::vector<TTreeMenuShortcut> TreeFolder;
};

using TTreeMenu = std::vector<TTreeMenuFolder>;

// The lines of the default document; the program's folders under their English names.
QStringList DefaultTreeMenuLines();

// The caption the tree shows for a folder stored under this name: the program's own folders are
// stored under their English names, which stay the same whatever the language, and shown in the
// language of the messages; a folder the user named shows its name.
QString TreeMenuFolderCaption(const QString& storedName);
// Parses a document. A text that is not well-formed XML, or whose root is not TreeMenu,
// raises. A Folder without FolderType reads as a group (3); a missing or non-numeric
// TabImageIndex as 0.
TTreeMenu ParseTreeMenu(const QByteArray& text);
// Writes the document: no XML declaration, one element a line; Folder holds Name and
// FolderType before its TreeFolder elements, TreeFolder holds PageName, RelationID,
// TabImageIndex and TreeName in that order.
QByteArray WriteTreeMenu(const TTreeMenu& menu);
// The menu a stored text gives: the default when the text is empty, its first line is an empty
// root ("<TreeMenu/>" in any letter case) or it holds no folder; a text that cannot be read
// gives the default too, with a warning in the log. usedDefault tells which happened.
TTreeMenu TreeMenuFromStoredText(const QByteArray& stored, bool* usedDefault = nullptr);

// The user's stored document; empty when the column is null or the user has no row. Reading
// errors (a lost connection) raise.
QByteArray LoadTreeMenuStructure(TIBDatabase* db, int userID);
// Stores the document in the user's row and commits. Failures are logged and swallowed (the
// stored text keeps its previous value); returns whether it was stored.
bool SaveTreeMenuStructure(TIBDatabase* db, int userID, const QByteArray& document);
