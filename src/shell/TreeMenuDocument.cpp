/*
 * Converts a user's tree menu between its stored XML and the folder and shortcut structs, and
 * moves that XML in and out of the Users table. A load goes from LoadTreeMenuStructure to
 * TreeMenuFromStoredText, which calls ParseTreeMenu or falls back to the default lines, parsed the
 * same way; a save goes from WriteTreeMenu to SaveTreeMenuStructure. Nothing is kept between
 * calls, and both database functions open and commit a transaction of their own. Reading raises on
 * a database error while saving logs it and returns false.
 */
#include "shell/TreeMenuDocument.h"

#include "shell/ShellText.h"

#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace TreeMenuDetail {

// Used by both the reading and the writing function, so neither depends on a transaction the
// caller has open. With rec_version a read takes the latest committed row even while another
// connection is changing it, and nowait makes a lock conflict fail at once rather than hang the
// window.
void StartOwnTransaction(TIBTransaction& tr, TIBDatabase* db)
{
    tr.SetDefaultDatabase(db);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
}

// Surrounding blanks are dropped, so " 34 " gives 34; empty, non-numeric or overflowing text gives
// the default.
int ToInt(const QString& text, int defaultValue)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

} // namespace TreeMenuDetail

QStringList DefaultTreeMenuLines()
{
    QStringList lines{QStringLiteral("<TreeMenu>")};
    // Writes Default(), the English text, not Text(), so the stored name does not depend on the
    // language in force. The escaping keeps a name holding & or < well-formed, as ParseTreeMenu
    // reads these lines like a stored document.
    const auto folder = [&lines](const TResString& name, int kind) {
        lines << QStringLiteral(" <Folder>")
              << QStringLiteral("  <Name>") + name.Default().toHtmlEscaped() + QStringLiteral("</Name>")
              << QStringLiteral("  <FolderType>%1</FolderType>").arg(kind) << QStringLiteral(" </Folder>");
    };
    folder(ShellText::STR_BUFFERFREQUENTLY, ftBufferFrequently);
    folder(ShellText::STR_RECENTLYOPENED, ftRecentlyOpened);
    folder(ShellText::STR_FREQUENTLYOPENED, ftFrequentlyOpened);
    folder(ShellText::STR_ACTIVITIESSHORTCUT, ftGroup);
    folder(ShellText::STR_REPORTSSHORTCUT, ftGroup);
    lines << QStringLiteral("</TreeMenu>");
    return lines;
}

QString TreeMenuFolderCaption(const QString& storedName)
{
    // The comparison ignores letter case and looks at the name alone, not at the folder's kind.
    // Once a folder has another name, no constant matches and that name is shown as it is.
    for (const TResString* name : {&ShellText::STR_BUFFERFREQUENTLY, &ShellText::STR_RECENTLYOPENED,
                                   &ShellText::STR_FREQUENTLYOPENED, &ShellText::STR_ACTIVITIESSHORTCUT,
                                   &ShellText::STR_REPORTSSHORTCUT})
        if (storedName.compare(name->Default(), Qt::CaseInsensitive) == 0)
            return name->Text();
    return storedName;
}

TTreeMenu ParseTreeMenu(const QByteArray& text)
{
    TTreeMenu menu;
    QXmlStreamReader xml(text);
    // Depth tells the levels apart: 1 is the root, 2 a Folder, 3 a folder's value or a TreeFolder,
    // 4 a shortcut's value. It is raised at a start tag and lowered at the end tag, so both tags
    // of an element see the same number.
    int depth = 0;
    bool rootSeen = false;
    // Both pointers refer to elements inside vectors and hold only until the next push_back on the
    // same vector. They are set right after it and cleared at the element's end tag.
    TTreeMenuFolder* folder = nullptr;
    TTreeMenuShortcut* shortcut = nullptr;
    bool folderTypeSeen = false;
    bool pageNameSeen = false;
    QString value;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            value.clear();
            const auto name = xml.name();
            if (depth == 1) {
                if (name != QLatin1String("TreeMenu"))
                    throw Exception(QStringLiteral("The tree menu document has the root element \"%1\" instead of TreeMenu")
                                        .arg(name.toString()));
                rootSeen = true;
            } else if (depth == 2 && name == QLatin1String("Folder")) {
                menu.push_back({});
                folder = &menu.back();
                folderTypeSeen = false;
            } else if (depth == 3 && folder && name == QLatin1String("TreeFolder")) {
                folder->TreeFolder.push_back({});
                shortcut = &folder->TreeFolder.back();
                pageNameSeen = false;
            }
        } else if (token == QXmlStreamReader::Characters) {
            // The reader may deliver one element's text in several pieces, so they are joined here
            // and used at the end tag.
            value += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const auto name = xml.name();
            // While a shortcut is open, an end tag at depth 3 is the TreeFolder's own and belongs
            // to the branch further down.
            if (depth == 3 && folder && !shortcut) {
                if (name == QLatin1String("Name"))
                    folder->Name = value;
                else if (name == QLatin1String("FolderType")) {
                    folder->FolderType = TreeMenuDetail::ToInt(value, ftGroup);
                    folderTypeSeen = true;
                }
            } else if (depth == 4 && shortcut) {
                if (name == QLatin1String("PageName")) {
                    shortcut->PageName = value;
                    pageNameSeen = true;
                } else if (name == QLatin1String("RelationID"))
                    shortcut->RelationID = value;
                else if (name == QLatin1String("TabImageIndex"))
                    shortcut->TabImageIndex = TreeMenuDetail::ToInt(value, 0);
                else if (name == QLatin1String("TreeName"))
                    shortcut->TreeName = value;
            } else if (depth == 3 && shortcut && name == QLatin1String("TreeFolder")) {
                // An empty PageName element still counts as a record; a missing one does not.
                shortcut->HasRecord = pageNameSeen;
                shortcut = nullptr;
            } else if (depth == 2 && folder) {
                if (!folderTypeSeen)
                    folder->FolderType = ftGroup;
                folder = nullptr;
            }
            value.clear();
            --depth;
        }
    }
    // An XML error also ends the loop, so a damaged text arrives here with part of the menu read;
    // raising keeps that part from being used.
    if (xml.hasError() || !rootSeen)
        throw Exception(QStringLiteral("The tree menu document is not well-formed: %1 (line %2)")
                            .arg(xml.hasError() ? xml.errorString() : QStringLiteral("no root element"))
                            .arg(xml.lineNumber()));
    return menu;
}

QByteArray WriteTreeMenu(const TTreeMenu& menu)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement(QStringLiteral("TreeMenu"));
    for (const TTreeMenuFolder& folder : menu) {
        xml.writeStartElement(QStringLiteral("Folder"));
        xml.writeTextElement(QStringLiteral("Name"), folder.Name);
        xml.writeTextElement(QStringLiteral("FolderType"), QString::number(folder.FolderType));
        for (const TTreeMenuShortcut& s : folder.TreeFolder) {
            xml.writeStartElement(QStringLiteral("TreeFolder"));
            // PageName must be left out altogether for a shortcut without a record, since its mere
            // presence makes ParseTreeMenu set HasRecord.
            if (s.HasRecord) {
                xml.writeTextElement(QStringLiteral("PageName"), s.PageName);
                xml.writeTextElement(QStringLiteral("RelationID"), s.RelationID);
                xml.writeTextElement(QStringLiteral("TabImageIndex"), QString::number(s.TabImageIndex));
            }
            xml.writeTextElement(QStringLiteral("TreeName"), s.TreeName);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    out.append('\n');
    return out;
}

TTreeMenu TreeMenuFromStoredText(const QByteArray& stored, bool* usedDefault)
{
    const auto fallback = [usedDefault] {
        if (usedDefault)
            *usedDefault = true;
        return ParseTreeMenu(DefaultTreeMenuLines().join(QLatin1Char('\n')).toUtf8());
    };
    if (usedDefault)
        *usedDefault = false;
    const QByteArray text = stored.trimmed();
    if (text.isEmpty())
        return fallback();
    // ParseTreeMenu takes the root's name in its exact case and would raise on "<treemenu/>";
    // catching the empty root here gives the default without a warning.
    const QByteArray firstLine = text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n')).trimmed();
    if (firstLine.toUpper() == "<TREEMENU/>")
        return fallback();
    try {
        TTreeMenu menu = ParseTreeMenu(text);
        if (menu.empty())
            return fallback();
        return menu;
    } catch (const Exception& e) {
        qWarning().noquote() << "The stored tree menu cannot be read; the default menu is used:" << e.Message();
        return fallback();
    }
}

QByteArray LoadTreeMenuStructure(TIBDatabase* db, int userID)
{
    if (!db || !db->Connected())
        return {};
    // Errors are not caught, so a caller can tell a failed read from an empty column. The bytes
    // are taken before the query closes.
    TIBTransaction tr;
    TreeMenuDetail::StartOwnTransaction(tr, db);
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select TreeMenuStructure from Users where UserID=:UserID"));
    q.ParamByName(QStringLiteral("UserID")).SetAsInteger(userID);
    q.ExecQuery();
    QByteArray result;
    if (!q.Eof() && !q.FieldByName(QStringLiteral("TreeMenuStructure")).IsNull())
        result = q.FieldByName(QStringLiteral("TreeMenuStructure")).AsBytes();
    q.Close();
    tr.Commit();
    return result;
}

bool SaveTreeMenuStructure(TIBDatabase* db, int userID, const QByteArray& document)
{
    if (!db || !db->Connected())
        return false;
    try {
        TIBTransaction tr;
        TreeMenuDetail::StartOwnTransaction(tr, db);
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("Update Users set TreeMenuStructure=:TreeMenuStructure where UserID=:UserID"));
        q.ParamByName(QStringLiteral("TreeMenuStructure")).SetAsBytes(document);
        q.ParamByName(QStringLiteral("UserID")).SetAsInteger(userID);
        q.ExecQuery();
        q.Close();
        // Reached only if the update ran without raising; an error before or during the commit
        // goes to the handler, which returns false.
        tr.Commit();
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << "The tree menu of user" << userID << "was not stored:" << QString::fromUtf8(e.what());
        return false;
    }
}
