#pragma once
// The language layer: language files (".Ina", 8-bit Windows-1252 text, or UTF-8 after a
// byte-order mark; one entry a line: a marker character, the key, ;"original";"translation"),
// the per-form component that puts the translated captions into its form and gives the design captions back, and the base of
// the message component that translates the program-wide text constants.
//
// The language number of the current user decides: 1 (Indonesian, the default) loads the
// files of the folder "Indonesia" beside the program; any other value keeps the built-in
// English texts. A language file that cannot be read, or lines in it that are no entries,
// never stop the program: what is bad is skipped (with a warning in the log) and the texts
// stay as they were.

#include "rtl/ResString.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <unordered_map>

class TLanguage : public QObject {
    Q_OBJECT
public:
    explicit TLanguage(QObject* owner = nullptr);
    ~TLanguage() override;

    // The raw lines of the language file read last.
    const QStringList& Lines() const noexcept { return FLines; }
    void SetLines(const QStringList& lines) { FLines = lines; }
    // Parallel lists of the parsed entries: marker, key (without its marker), decoded
    // original text and decoded translation.
    const QStringList& Markers() const noexcept { return FMarkers; }
    const QStringList& OriginalTexts() const noexcept { return FOriginalTexts; }
    const QStringList& Keys() const noexcept { return FKeys; }
    const QStringList& Translations() const noexcept { return FTranslations; }
    // One key for every text the last load replaced, and the text it had before, in the order
    // they were replaced.
    const QStringList& ReplacedKeys() const noexcept { return FReplacedKeys; }
    const QStringList& SavedTexts() const noexcept { return FSavedTexts; }

    // The language number this component serves (1 for the form and message components).
    int LanguageID() const noexcept { return FLanguageID; }
    // "Indonesia": the folder of the language files and the name of the message file.
    const QString& LanguageName() const noexcept { return FLanguageName; }

    // The folder of the running program + LanguageName + "/".
    virtual QString GetLanguagePath() const;
    // Nothing to free; forms call it when they are destroyed.
    virtual void ReleaseLanguage();
    // Here: parses Lines into the entry lists (and forgets the record of the last load).
    virtual void LoadLanguage();
    virtual void RestoreLanguage();
    // The current user's language setting, read anew on every call.
    virtual int GetLanguageID() const;

    // The form's name without a trailing "_" + decimal digits (frmItem_12 -> frmItem).
    static QString GetFormKey(const QString& formName);
    // "#13" becomes a carriage return, then "#10" a line feed.
    static void DecodeLineBreaks(QString& text);
    // Windows-1252 bytes to text; undefined bytes map to the same code point.
    static QString DecodeWindows1252(const QByteArray& bytes);
    // The format arguments a text reads (Format's "%s", "%d", "%1:s", ...): argument index ->
    // conversion type in lower case; "%%" reads none; a specifier Format refuses is index -1.
    static QMap<int, QChar> FormatPlaceholders(const QString& text);
    // Splits at CR LF, a lone CR or a lone LF.
    static QStringList SplitLines(const QString& text);

    // Index of a key in Keys (without regard to letter case), -1 when absent.
    int IndexOfKey(const QString& key) const;
    // The key case-folded: keys equal without regard to case give the same text.
    static QString FoldedKey(const QString& key);

protected:
    // The file in a folder, looked up without regard to letter case; empty when absent.
    static QString FindLanguageFile(const QString& folder, const QString& fileName);
    // Reads a language file into Lines. False (and a warning in the log) when it cannot be
    // read; Lines is then left as it was.
    bool ReadLanguageFile(const QString& fileName);
    // Keys sorted (message component) or in file order (form component).
    void SetSortedKeys(bool sorted) noexcept { FSortedKeys = sorted; }
    bool SortedKeys() const noexcept { return FSortedKeys; }
    // Sorted lists: the position where a key goes, before equal keys already present.
    static int SortedInsertPosition(const QStringList& list, const QString& key);
    // Sorted lists: the first of the equal keys, or -1.
    static int SortedIndexOf(const QStringList& list, const QString& key);
    // Appends (or, with sorted keys, inserts) a record of a replaced text.
    void RecordReplacedText(const QString& key, const QString& savedText);
    // Parsing of one line; false for a line that is no entry.
    static bool ParseEntry(const QString& line, QString& marker, QString& key, QString& original, QString& translation);

    QStringList FLines;
    QStringList FMarkers;
    QStringList FOriginalTexts;
    QStringList FKeys;
    QStringList FTranslations;
    QStringList FReplacedKeys;
    QStringList FSavedTexts;
    int FLanguageID = 0;
    QString FLanguageName;

private:
    bool FSortedKeys = false;
    // Each key's index (the first the search above finds), by its case-folded form: a lookup is
    // one hash probe, not a search through the keys.
    QHash<QString, int> FKeyIndex;
};

// How the language layer reaches the texts of one kind of component. A kind is found by the
// exact class of the component (its C++ dynamic type), never by inheritance.
struct TLanguageKind {
    // The text under the component's own key (caption, title); none when the kind has none.
    std::function<bool(QObject*, QString&)> GetText;
    std::function<void(QObject*, const QString&)> SetText;
    // Items of a radio group, keyed own key + "[i]", translated only with the own key.
    std::function<int(QObject*)> ItemCount;
    std::function<QString(QObject*, int)> GetItem;
    std::function<void(QObject*, int, const QString&)> SetItem;
    // Indexed parts (list-view columns, action caption and category, grid column titles),
    // each translated under its own key.
    std::function<int(QObject*)> PartCount;
    // The key suffix of part i: "[i]" unless given (grids: the column's field name).
    std::function<QString(QObject*, int)> PartKeySuffix;
    std::function<QString(QObject*, int)> GetPart;
    std::function<void(QObject*, int, const QString&)> SetPart;
};

// The per-form language component: translates its owner form's captions from the form's
// language file (form key + ".Ina") and gives the replaced texts back.
class TLanguageForm : public TLanguage {
    Q_OBJECT
public:
    explicit TLanguageForm(QObject* owner);

    void ReleaseLanguage() override;
    void LoadLanguage() override;
    void RestoreLanguage() override;

    // Replaces the texts of one component; with none, the form's own caption.
    void TranslateComponent(QObject* component);
    // The key of a component (index -1), of its indexed part (0 or more; for grids the
    // column-title key) or of the form itself (no component).
    QString GetComponentKey(int index, QObject* component) const;

    // Every text of the form that a language file can replace, as it stands now: the key and
    // the text, in the order a load translates them (the form's caption, then each component's
    // own text, its items and its indexed parts). Empty texts are left out.
    QList<std::pair<QString, QString>> TranslatableTexts() const;
    // With the environment variable KESTROVA_LANGUAGE_TEMPLATES naming a folder, every load
    // first writes there (as UTF-8 language files named like the form's) the keys and texts
    // of the form that the file there does not list yet, with an empty translation: a
    // developer runs the program or its tests with it set to collect what a window shows.
    void WriteLanguageTemplate() const;

    // For a caption the form's code sets by itself (one that changes with the window's mode):
    // the translation the last load read for form key + "." + name, else the English text.
    QString LanguageText(const QString& name, const QString& english) const;

    // The form translated: the owner widget (nullptr when the owner is none).
    QObject* Form() const { return parent(); }

    // Makes a component class translatable, by its exact C++ class name (with namespaces).
    // Known from the start: the Qt labels, buttons, check and radio buttons, group boxes,
    // menus and actions (menu items), tab pages and tree widgets (list views), and the
    // program's classes of those kinds by name (TNvLabel, TSpeedListButton, TDBCheckBox,
    // TRadioGroup and TDBRadioGroup with their radio buttons as items, ...) and the data
    // grids TNvDBGrid and TRxDBGrid (column titles by field name). Other classes with texts
    // (actions with a category, header panels) register their kind. A class derived from
    // any of these is not translated.
    static void RegisterLanguageKind(const QString& className, TLanguageKind kind);
    static const TLanguageKind* FindLanguageKind(const QObject* component);

private:
    QString FormKey() const;
    // The components of the form in design order (every named descendant but this one).
    QList<QObject*> FormComponents() const;
    // Translated texts are recorded; restore finds the first record of a key.
    bool ApplyEntry(const QString& key, const QString& current, const std::function<void(const QString&)>& set);
    void RestoreEntry(const QString& key, const std::function<void(const QString&)>& set) const;
};

// The base of the message component: applies the message file (LanguageName + ".Ina") to
// the text constants its binding tables name, and writes the recorded texts back.
class TLanguageResource : public TLanguage {
    Q_OBJECT
public:
    enum class TBindMode { Apply, Restore };

    explicit TLanguageResource(QObject* owner = nullptr);

    void LoadLanguage() override;
    void RestoreLanguage() override;
    void ReleaseLanguage() override;
    // Runs the class's binding tables, BindText once per binding in table order.
    virtual void BindResources();

    void BindText(const QString& key, TResString& constant);
    void ApplyText(const QString& key, TResString& constant);
    void RestoreText(const QString& key, TResString& constant);

    TBindMode BindMode() const noexcept { return FBindMode; }
    // Set by the main window before a language switch; the component does not use it.
    QObject* ProgressBar() const noexcept { return FProgressBar; }
    void SetProgressBar(QObject* bar) noexcept { FProgressBar = bar; }

private:
    TBindMode FBindMode = TBindMode::Apply;
    QObject* FProgressBar = nullptr;
    // The text each constant had before the last load first changed it: a constant bound
    // twice (under one key or two) is given back its text from before the load.
    std::unordered_map<TResString*, QString> FSavedByConstant;
    // Keys (upper case) whose translation was refused for its placeholders: logged once.
    QSet<QString> FRefusedKeys;
};
