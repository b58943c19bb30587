/*
 * Keeps an INI file in memory as an ordered list of sections, each with an ordered list of
 * entries, and searches both from the front. Reload fills the list and UpdateFile writes the whole
 * of it back, so what Reload skips (comment lines, and entries before the first section) is not in
 * a saved file. The methods that change content end in Changed, which saves at once when autoSave
 * is on; otherwise the caller must call UpdateFile before Reload or the changes are gone.
 */
#include "IniFile.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

TIniFile::TIniFile(QString fileName, bool autoSave) : FFileName(std::move(fileName)), FAutoSave(autoSave)
{
    Reload();
}

// A file that is missing or cannot be opened gives an empty list and no error, so reads then
// return their defaults.
void TIniFile::Reload()
{
    FSections.clear();
    QFile f(FFileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString content = QString::fromUtf8(f.readAll());
    // Points into FSections, whose elements can move when it grows, so it is set again after each
    // push_back.
    TSection* current = nullptr;
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            const QString name = t.mid(1, t.size() - 2).trimmed();
            // A section name that appears twice continues the first section instead of making a
            // second one.
            current = FindSection(name);
            if (!current) {
                FSections.push_back({name, {}});
                current = &FSections.back();
            }
            continue;
        }
        if (!current)
            continue;
        // Splits at the first '=' of the untrimmed line, so the value keeps its blanks and any
        // later '=': "a = b=c" gives the key "a" and the value " b=c". A line without '=' is a key
        // with an empty value.
        const int eq = line.indexOf(u'=');
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        // For a repeated key the last value wins, at the place of the first.
        bool found = false;
        for (TEntry& e : current->Entries)
            if (e.Key.compare(key, Qt::CaseInsensitive) == 0) { e.Value = value; found = true; break; }
        if (!found)
            current->Entries.push_back({key, value});
    }
}

// The pointer holds only until a section is added or erased, or the file is reloaded.
const TIniFile::TSection* TIniFile::FindSection(const QString& name) const
{
    for (const TSection& s : FSections)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const QString& name)
{
    // Casting const away is allowed because this overload runs on an object that is not const.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

TIniFile::TSection& TIniFile::SectionForWrite(const QString& name)
{
    if (TSection* s = FindSection(name))
        return *s;
    FSections.push_back({name, {}});
    return FSections.back();
}

// With autoSave a failed write raises EInOutError out of the changing method, after the change was
// made in memory.
void TIniFile::Changed()
{
    if (FAutoSave)
        UpdateFile();
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            if (e.Key.compare(ident, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// The default stands for a missing key only; a key with an empty value returns the empty text.
QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            if (e.Key.compare(ident, Qt::CaseInsensitive) == 0)
                return e.Value;
    return defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    const QString v = ReadString(section, ident, QString()).trimmed();
    bool ok = false;
    // A leading '$' marks a hexadecimal number: "$1F" gives 31. Text that is empty, malformed or
    // too large for an int leaves ok false.
    const int r = v.startsWith(u'$') ? v.mid(1).toInt(&ok, 16) : v.toInt(&ok, 10);
    return ok ? r : defaultValue;
}

// Words are not understood: "true" is no integer and gives the default.
bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    TSection& s = SectionForWrite(section);
    bool found = false;
    // An existing key keeps its place and its spelling; only the value changes.
    for (TEntry& e : s.Entries)
        if (e.Key.compare(ident, Qt::CaseInsensitive) == 0) { e.Value = value; found = true; break; }
    if (!found)
        s.Entries.push_back({ident, value});
    Changed();
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::ReadSections() const
{
    QStringList r;
    for (const TSection& s : FSections) r << s.Name;
    return r;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList r;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries) r << e.Key;
    return r;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList r;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries) r << e.Key + u'=' + e.Value;
    return r;
}

void TIniFile::AddSection(const QString& section)
{
    if (FindSection(section)) return;
    FSections.push_back({section, {}});
    Changed();
}

// Returns right after the erase, which invalidates the iterator. A section that is not there
// causes no save.
void TIniFile::EraseSection(const QString& section)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it)
        if (it->Name.compare(section, Qt::CaseInsensitive) == 0) {
            FSections.erase(it);
            Changed();
            return;
        }
}

// The section stays, even when its last key is removed.
void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    if (TSection* s = FindSection(section))
        for (auto it = s->Entries.begin(); it != s->Entries.end(); ++it)
            if (it->Key.compare(ident, Qt::CaseInsensitive) == 0) {
                s->Entries.erase(it);
                Changed();
                return;
            }
}

void TIniFile::UpdateFile()
{
    QString text;
    for (const TSection& s : FSections) {
        // A section without entries still gets its heading, so one made by AddSection is found
        // again after a reload.
        text += u'[' + s.Name + QStringLiteral("]\n");
        for (const TEntry& e : s.Entries)
            text += e.Key + u'=' + e.Value + u'\n';
        text += u'\n';
    }
    const QFileInfo info(FFileName);
    // The result is not checked here: without the folder the open below fails and raises the
    // error.
    QDir().mkpath(info.absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile f(FFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        throw EInOutError(QStringLiteral("Cannot write the file %1").arg(FFileName));
}
