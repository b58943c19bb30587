#pragma once
// An INI file that keeps its sections and keys in file order (grid layouts are read in the
// order their keys were written) and finds them without regard to letter case.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class TIniFile {
public:
    // Loads the file when it exists. With autoSave every change is written at once;
    // otherwise UpdateFile writes the changes.
    explicit TIniFile(QString fileName, bool autoSave = true);

    const QString& FileName() const noexcept { return FFileName; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // A missing value or one that is no integer gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // Stored as 0/1; any integer other than 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Section names, and the keys of one section, in file order.
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;
    // "key=value" lines of one section, in file order.
    QStringList ReadSectionValues(const QString& section) const;

    // Adds an empty section when it is missing.
    void AddSection(const QString& section);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Writes the content to the file (creating its folder); raises EInOutError on failure.
    void UpdateFile();
    // Drops unsaved changes and reads the file again.
    void Reload();

private:
    struct TEntry { QString Key, Value; };
    struct TSection { QString Name; std::vector<TEntry> Entries; };

    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);
    TSection& SectionForWrite(const QString& name);
    void Changed();

    QString FFileName;
    bool FAutoSave;
    std::vector<TSection> FSections;
};
