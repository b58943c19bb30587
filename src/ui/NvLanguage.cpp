#include "ui/NvLanguage.h"
#include "ui/ToolkitTexts.h"

#include "core/UtilitySettings.h"
#include "rtl/Windows1252.h"
#include "ui/SpeedListButton.h"
#include "vcl/DBGrids.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtGui/QAction>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace NvLanguageDetail {

const QString FieldSeparator = QStringLiteral(";\"");

// The classes that stand for the captioned controls and indexed components of a form design:
// the Qt classes, and the names under which the program's own control classes (with their
// own meta-object) are known. Each accessor checks the component's type before it reads.
QHash<QString, TLanguageKind>& Kinds()
{
    static QHash<QString, TLanguageKind> kinds = [] {
        QHash<QString, TLanguageKind> k;
        TLanguageKind label;
        label.GetText = [](QObject* o, QString& t) {
            auto* w = qobject_cast<QLabel*>(o);
            if (w)
                t = w->text();
            return w != nullptr;
        };
        label.SetText = [](QObject* o, const QString& t) { static_cast<QLabel*>(o)->setText(t); };
        for (const char* name : {"QLabel", "TNvLabel", "TLabel", "TRxLabel", "TStaticText"})
            k.insert(QString::fromLatin1(name), label);

        TLanguageKind group;
        group.GetText = [](QObject* o, QString& t) {
            auto* w = qobject_cast<QGroupBox*>(o);
            if (w)
                t = w->title();
            return w != nullptr;
        };
        group.SetText = [](QObject* o, const QString& t) { static_cast<QGroupBox*>(o)->setTitle(t); };
        for (const char* name : {"QGroupBox", "TGroupBox"})
            k.insert(QString::fromLatin1(name), group);

        // A radio group: its title, then its radio buttons in order as the items.
        TLanguageKind radioGroup = group;
        const auto items = [](QObject* o) { return o->findChildren<QAbstractButton*>(); };
        radioGroup.ItemCount = [items](QObject* o) { return int(items(o).size()); };
        radioGroup.GetItem = [items](QObject* o, int i) { return items(o).at(i)->text(); };
        radioGroup.SetItem = [items](QObject* o, int i, const QString& t) { items(o).at(i)->setText(t); };
        for (const char* name : {"TRadioGroup", "TDBRadioGroup"})
            k.insert(QString::fromLatin1(name), radioGroup);

        TLanguageKind button;
        button.GetText = [](QObject* o, QString& t) {
            auto* w = qobject_cast<QAbstractButton*>(o);
            if (w)
                t = w->text();
            return w != nullptr;
        };
        button.SetText = [](QObject* o, const QString& t) { static_cast<QAbstractButton*>(o)->setText(t); };
        for (const char* name : {"QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "TButton", "TBitBtn",
                                 "TSpeedButton", "TToolButton", "TCheckBox", "TDBCheckBox", "TRadioButton",
                                 "TSpeedListButton", "TJvNavPanelButton", "TJvTransparentButton"})
            k.insert(QString::fromLatin1(name), button);

        TLanguageKind menu;
        menu.GetText = [](QObject* o, QString& t) {
            auto* w = qobject_cast<QMenu*>(o);
            if (w)
                t = w->title();
            return w != nullptr;
        };
        menu.SetText = [](QObject* o, const QString& t) { static_cast<QMenu*>(o)->setTitle(t); };
        k.insert(QStringLiteral("QMenu"), menu);

        TLanguageKind menuItem;
        menuItem.GetText = [](QObject* o, QString& t) {
            auto* a = qobject_cast<QAction*>(o);
            // The action that opens a named submenu shows the submenu's title: the submenu's own
            // entry translates and restores it. Recording it as well would save the title already
            // translated, and a switch back would leave the menu bar in the translated language.
            if (!a || (a->menu<QMenu*>() && !a->menu<QMenu*>()->objectName().isEmpty()))
                return false;
            t = a->text();
            return true;
        };
        menuItem.SetText = [](QObject* o, const QString& t) { static_cast<QAction*>(o)->setText(t); };
        for (const char* name : {"QAction", "TMenuItem"})
            k.insert(QString::fromLatin1(name), menuItem);

        // A tab sheet: a plain widget that is a page of a tab widget; its caption is the tab's text.
        TLanguageKind tabSheet;
        const auto tabOf = [](QObject* o, int& index) -> QTabWidget* {
            index = -1;
            auto* page = qobject_cast<QWidget*>(o);
            auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            index = tabs ? tabs->indexOf(page) : -1;
            return index >= 0 ? tabs : nullptr;
        };
        tabSheet.GetText = [tabOf](QObject* o, QString& t) {
            int i = -1;
            QTabWidget* tabs = tabOf(o, i);
            if (!tabs)
                return false;
            t = tabs->tabText(i);
            return true;
        };
        tabSheet.SetText = [tabOf](QObject* o, const QString& t) {
            int i = -1;
            if (QTabWidget* tabs = tabOf(o, i))
                tabs->setTabText(i, t);
        };
        for (const char* name : {"QWidget", "TTabSheet"})
            k.insert(QString::fromLatin1(name), tabSheet);

        // A list view: the captions of its columns.
        TLanguageKind listView;
        listView.PartCount = [](QObject* o) {
            auto* w = qobject_cast<QTreeWidget*>(o);
            return w ? w->columnCount() : 0;
        };
        listView.GetPart = [](QObject* o, int i) { return static_cast<QTreeWidget*>(o)->headerItem()->text(i); };
        listView.SetPart = [](QObject* o, int i, const QString& t) { static_cast<QTreeWidget*>(o)->headerItem()->setText(i, t); };
        for (const char* name : {"QTreeWidget", "TListView"})
            k.insert(QString::fromLatin1(name), listView);

        TLanguageKind speedList;
        speedList.GetText = [](QObject* o, QString& t) {
            auto* b = dynamic_cast<TSpeedListButton*>(o);
            if (b)
                t = b->Caption();
            return b != nullptr;
        };
        speedList.SetText = [](QObject* o, const QString& t) { dynamic_cast<TSpeedListButton*>(o)->SetCaption(t); };
        k.insert(QStringLiteral("TSpeedListButton"), speedList);

        // The program's data grids: the title of each column, keyed by the column's field name.
        // (The plain themed grid is not among them and keeps its design titles.)
        TLanguageKind grid;
        grid.PartCount = [](QObject* o) {
            auto* g = dynamic_cast<::TDBGrid*>(o);
            return g ? g->Columns().Count() : 0;
        };
        grid.PartKeySuffix = [](QObject* o, int i) { return dynamic_cast<::TDBGrid*>(o)->Columns().Items(i)->FieldName(); };
        grid.GetPart = [](QObject* o, int i) { return dynamic_cast<::TDBGrid*>(o)->Columns().Items(i)->Title().Caption(); };
        grid.SetPart = [](QObject* o, int i, const QString& t) {
            dynamic_cast<::TDBGrid*>(o)->Columns().Items(i)->Title().SetCaption(t);
        };
        for (const char* name : {"TNvDBGrid", "TRxDBGrid"})
            k.insert(QString::fromLatin1(name), grid);
        return k;
    }();
    return kinds;
}

// The exact class of a component: its C++ dynamic type (so that a program class is told
// apart from its Qt base even without a meta-object of its own).
QString ExactClassName(const QObject* component)
{
    static std::unordered_map<std::type_index, QString> names;
    const std::type_info& type = typeid(*component);
    const auto it = names.find(type);
    if (it != names.end())
        return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    names.emplace(type, name);
    return name;
}

QString PartKey(const TLanguageKind& kind, QObject* component, const QString& ownKey, int index)
{
    if (kind.PartKeySuffix)
        return ownKey + kind.PartKeySuffix(component, index);
    return ownKey + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

} // namespace NvLanguageDetail

// ---------------------------------------------------------------- TLanguage

TLanguage::TLanguage(QObject* owner)
    : QObject(owner), FLanguageName(QStringLiteral("Indonesia"))
{
}

TLanguage::~TLanguage() = default;

QString TLanguage::GetLanguagePath() const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + FLanguageName + QLatin1Char('/');
}

void TLanguage::ReleaseLanguage() {}

void TLanguage::RestoreLanguage() {}

int TLanguage::GetLanguageID() const
{
    return ReadLanguageSetting();
}

QString TLanguage::GetFormKey(const QString& formName)
{
    const int underscore = formName.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return formName;
    const QString tail = formName.mid(underscore + 1);
    if (tail.isEmpty())
        return formName;
    for (const QChar c : tail)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return formName;
    return formName.left(underscore);
}

void TLanguage::DecodeLineBreaks(QString& text)
{
    if (!text.contains(QLatin1Char('#')))
        return;
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"));
    text.replace(QStringLiteral("#10"), QStringLiteral("\n"));
}

QString TLanguage::DecodeWindows1252(const QByteArray& bytes)
{
    return TextFromWindows1252(bytes);
}

QStringList TLanguage::SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString TLanguage::FindLanguageFile(const QString& folder, const QString& fileName)
{
    const QString exact = folder + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    // The folder and the file are matched without regard to letter case.
    QDir dir(folder);
    if (!dir.exists()) {
        QDir parentDir = QFileInfo(QDir::cleanPath(folder)).dir();
        const QString folderName = QFileInfo(QDir::cleanPath(folder)).fileName();
        const QStringList entries = parentDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(folderName, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            return QString();
        dir = QDir(parentDir.filePath(*it));
    }
    const QStringList files = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        if (f.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return QString();
}

bool TLanguage::ReadLanguageFile(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning("Language file %s cannot be read; the texts stay as they are", qPrintable(fileName));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qWarning("Language file %s cannot be read (%s); the texts stay as they are", qPrintable(fileName),
                 qPrintable(file.errorString()));
        return false;
    }
    // A file saved by an editor that marks its text as UTF-8 is read as UTF-8, without the mark.
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        FLines = SplitLines(QString::fromUtf8(bytes.mid(utf8Mark.size())));
    else
        FLines = SplitLines(DecodeWindows1252(bytes));
    return true;
}

QMap<int, QChar> TLanguage::FormatPlaceholders(const QString& text)
{
    // The specifiers of a format text as Format reads them: "%" [index ":"] ["-"] [width]
    // ["." precision] type, "%%" for a percent sign, "*" for a number taking an integer argument.
    // Each argument index with the type it is read as. A specifier Format refuses (a lone percent
    // sign, an unknown type, a number beyond Format's limit) counts under index -1, so that a
    // translation that would make the format fail differs from an English text that does not.
    constexpr qint64 maxNumber = 1000000;
    QMap<int, QChar> args;
    int next = 0;
    const int n = int(text.size());
    int i = 0;
    // Digits or "*" at i: false when neither is there; a number beyond the limit gives -1.
    const auto readNumber = [&](qint64& value) {
        if (i < n && text.at(i) == QLatin1Char('*')) {
            ++i;
            args.insert(next++, QLatin1Char('d'));
            value = 0;
            return true;
        }
        if (i >= n || !text.at(i).isDigit() || text.at(i).unicode() > 0x7f)
            return false;
        value = 0;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() <= 0x7f) {
            value = value * 10 + (text.at(i).unicode() - u'0');
            if (value > maxNumber) {
                value = -1;
                return true;
            }
            ++i;
        }
        return true;
    };
    while (i < n) {
        if (text.at(i++) != QLatin1Char('%'))
            continue;
        if (i < n && text.at(i) == QLatin1Char('%')) {
            ++i;
            continue;
        }
        qint64 first = 0;
        bool haveFirst = readNumber(first);
        bool refused = first < 0;
        if (!refused && haveFirst && i < n && text.at(i) == QLatin1Char(':')) {
            next = int(first);
            ++i;
            haveFirst = false;
        }
        if (!refused && !haveFirst) {
            if (i < n && text.at(i) == QLatin1Char('-'))
                ++i;
            qint64 width = 0;
            refused = readNumber(width) && width < 0;
        }
        if (!refused && i < n && text.at(i) == QLatin1Char('.')) {
            ++i;
            qint64 precision = 0;
            refused = readNumber(precision) && precision < 0;
        }
        const QChar type = i < n ? text.at(i++).toLower() : QChar();
        if (refused || type.isNull() || !QStringLiteral("dueefgnmpsx").contains(type)) {
            args.insert(-1, QLatin1Char('!'));
            break;  // Format stops here
        }
        args.insert(next++, type);
    }
    return args;
}

int TLanguage::SortedInsertPosition(const QStringList& list, const QString& key)
{
    const auto it = std::lower_bound(list.begin(), list.end(), key, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return int(it - list.begin());
}

int TLanguage::SortedIndexOf(const QStringList& list, const QString& key)
{
    const int pos = SortedInsertPosition(list, key);
    if (pos < list.size() && list.at(pos).compare(key, Qt::CaseInsensitive) == 0)
        return pos;
    return -1;
}

int TLanguage::IndexOfKey(const QString& key) const
{
    // Equal without regard to case is equal once case-folded: the index answers what a search
    // through the keys would (sorted: the first of equal keys; in file order: the first line).
    if (FKeyIndex.size() != 0 || FKeys.isEmpty()) {
        const auto it = FKeyIndex.constFind(FoldedKey(key));
        return it == FKeyIndex.constEnd() ? -1 : it.value();
    }
    if (FSortedKeys)
        return SortedIndexOf(FKeys, key);
    for (int i = 0; i < FKeys.size(); ++i)
        if (FKeys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TLanguage::RecordReplacedText(const QString& key, const QString& savedText)
{
    // Appended: a sorted insertion would move the whole list for each of the thousands of texts
    // the message file replaces at start-up.
    FReplacedKeys.append(key);
    FSavedTexts.append(savedText);
}

bool TLanguage::ParseEntry(const QString& line, QString& marker, QString& key, QString& original, QString& translation)
{
    // Read through views of the line: only the four parts become strings of their own.
    const QStringView whole(line);
    const qsizetype first = whole.indexOf(NvLanguageDetail::FieldSeparator);
    if (first < 1) // no separator, or nothing before it to hold the marker
        return false;
    const QStringView markerAndKey = whole.left(first);
    const QStringView fields = whole.mid(first + 1);
    const qsizetype second = fields.indexOf(NvLanguageDetail::FieldSeparator);
    if (second < 0) // only one field
        return false;
    const auto unquoted = [](QStringView f) {
        if (f.startsWith(QLatin1Char('"')))
            f = f.mid(1);
        if (f.endsWith(QLatin1Char('"')))
            f.chop(1);
        QString text = f.toString();
        DecodeLineBreaks(text);
        return text;
    };
    original = unquoted(fields.left(second));
    translation = unquoted(fields.mid(second + 1));
    marker = markerAndKey.left(1).toString();
    key = markerAndKey.mid(1).toString();
    return true;
}

QString TLanguage::FoldedKey(const QString& key)
{
    // Keys are plain ASCII names: folded in one pass; any other text the toolkit's way.
    QString folded(key.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return key.toCaseFolded();
        *out++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    return folded;
}

void TLanguage::LoadLanguage()
{
    FKeys.clear();
    FKeyIndex.clear();
    FMarkers.clear();
    FOriginalTexts.clear();
    FTranslations.clear();
    FReplacedKeys.clear();
    FSavedTexts.clear();
    struct Entry {
        QString Marker, Key, Original, Translation;
        QString Folded; // the key case-folded: sorted and looked up by
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(FLines.size()));
    int lineNo = 0;
    for (const QString& line : std::as_const(FLines)) {
        ++lineNo;
        Entry e;
        if (!ParseEntry(line, e.Marker, e.Key, e.Original, e.Translation)) {
            if (!line.trimmed().isEmpty())
                qWarning("Language file line %d is no entry and is skipped: %s", lineNo, qPrintable(line.left(80)));
            continue;
        }
        e.Folded = FoldedKey(e.Key);
        entries.push_back(std::move(e));
    }
    if (FSortedKeys) {
        // The whole file is sorted at once (entry by entry into a sorted list costs a move of
        // the list's tail per line). An entry goes before the equal keys of earlier lines, so
        // equal keys stand in reverse file order: the entries are taken last line first and
        // sorted stably.
        std::reverse(entries.begin(), entries.end());
        // (Comparing the case-folded keys orders as comparing the keys without regard to case.)
        // The entries' places are sorted, and the entries then moved once into that order.
        std::vector<int> order(entries.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return entries[size_t(a)].Folded < entries[size_t(b)].Folded; });
        std::vector<Entry> sorted;
        sorted.reserve(entries.size());
        for (const int i : order)
            sorted.push_back(std::move(entries[size_t(i)]));
        entries = std::move(sorted);
    }
    FKeyIndex.reserve(qsizetype(entries.size()));
    for (Entry& e : entries) {
        if (!FKeyIndex.contains(e.Folded))
            FKeyIndex.insert(e.Folded, int(FKeys.size()));
        FKeys.append(std::move(e.Key));
        FMarkers.append(std::move(e.Marker));
        FOriginalTexts.append(std::move(e.Original));
        FTranslations.append(std::move(e.Translation));
    }
}

// ---------------------------------------------------------------- TLanguageForm

TLanguageForm::TLanguageForm(QObject* owner)
    : TLanguage(owner)
{
    FLanguageID = 1;
}

void TLanguageForm::ReleaseLanguage() {}

void TLanguageForm::RegisterLanguageKind(const QString& className, TLanguageKind kind)
{
    NvLanguageDetail::Kinds().insert(className, std::move(kind));
}

const TLanguageKind* TLanguageForm::FindLanguageKind(const QObject* component)
{
    if (!component)
        return nullptr;
    const auto& kinds = NvLanguageDetail::Kinds();
    const auto it = kinds.constFind(NvLanguageDetail::ExactClassName(component));
    return it == kinds.constEnd() ? nullptr : &it.value();
}

QString TLanguageForm::FormKey() const
{
    return Form() ? GetFormKey(Form()->objectName()) : QString();
}

QList<QObject*> TLanguageForm::FormComponents() const
{
    QList<QObject*> result;
    if (!Form())
        return result;
    const QList<QObject*> all = Form()->findChildren<QObject*>();
    for (QObject* o : all)
        if (o != this && !o->objectName().isEmpty())
            result.append(o);
    return result;
}

QString TLanguageForm::GetComponentKey(int index, QObject* component) const
{
    const QString formKey = FormKey();
    if (!component)
        return formKey;
    const QString ownKey = formKey + QLatin1Char('.') + component->objectName();
    if (index < 0)
        return ownKey;
    if (const TLanguageKind* kind = FindLanguageKind(component))
        return NvLanguageDetail::PartKey(*kind, component, ownKey, index);
    return ownKey + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

bool TLanguageForm::ApplyEntry(const QString& key, const QString& current, const std::function<void(const QString&)>& set)
{
    const int i = IndexOfKey(key);
    if (i < 0)
        return false;
    RecordReplacedText(key, current);
    set(FTranslations.at(i));
    return true;
}

void TLanguageForm::RestoreEntry(const QString& key, const std::function<void(const QString&)>& set) const
{
    // A key replaced twice gives back what it had before the last replacement with sorted keys
    // (the last recorded), before the first without.
    const int n = int(FReplacedKeys.size());
    for (int k = 0; k < n; ++k) {
        const int i = SortedKeys() ? n - 1 - k : k;
        if (FReplacedKeys.at(i).compare(key, Qt::CaseInsensitive) == 0) {
            set(FSavedTexts.at(i));
            return;
        }
    }
}

void TLanguageForm::TranslateComponent(QObject* component)
{
    if (!component) {
        auto* form = qobject_cast<QWidget*>(Form());
        if (form)
            ApplyEntry(FormKey(), form->windowTitle(), [form](const QString& t) { form->setWindowTitle(t); });
        return;
    }
    const TLanguageKind* kind = FindLanguageKind(component);
    if (!kind)
        return;
    const QString ownKey = GetComponentKey(-1, component);
    QString current;
    if (kind->GetText && kind->SetText && kind->GetText(component, current)) {
        const bool found = ApplyEntry(ownKey, current, [&](const QString& t) { kind->SetText(component, t); });
        if (found && kind->ItemCount && kind->GetItem && kind->SetItem) {
            const int n = kind->ItemCount(component);
            for (int i = 0; i < n; ++i)
                ApplyEntry(ownKey + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), kind->GetItem(component, i),
                           [&](const QString& t) { kind->SetItem(component, i, t); });
        }
    }
    if (kind->PartCount && kind->GetPart && kind->SetPart) {
        const int n = kind->PartCount(component);
        for (int i = 0; i < n; ++i)
            ApplyEntry(NvLanguageDetail::PartKey(*kind, component, ownKey, i), kind->GetPart(component, i),
                       [&](const QString& t) { kind->SetPart(component, i, t); });
    }
}

QList<std::pair<QString, QString>> TLanguageForm::TranslatableTexts() const
{
    QList<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QString& key, const QString& text) {
        if (!text.isEmpty())
            texts.append({key, text});
    };
    if (auto* form = qobject_cast<QWidget*>(Form()))
        add(FormKey(), form->windowTitle());
    for (QObject* component : FormComponents()) {
        const TLanguageKind* kind = FindLanguageKind(component);
        if (!kind)
            continue;
        const QString ownKey = GetComponentKey(-1, component);
        QString current;
        if (kind->GetText && kind->GetText(component, current)) {
            add(ownKey, current);
            if (kind->ItemCount && kind->GetItem) {
                const int n = kind->ItemCount(component);
                for (int i = 0; i < n; ++i)
                    add(ownKey + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), kind->GetItem(component, i));
            }
        }
        if (kind->PartCount && kind->GetPart) {
            const int n = kind->PartCount(component);
            for (int i = 0; i < n; ++i)
                add(NvLanguageDetail::PartKey(*kind, component, ownKey, i), kind->GetPart(component, i));
        }
    }
    return texts;
}

QString TLanguageForm::LanguageText(const QString& name, const QString& english) const
{
    if (GetLanguageID() != FLanguageID)
        return english;
    const int i = IndexOfKey(FormKey() + QLatin1Char('.') + name);
    return i < 0 ? english : FTranslations.at(i);
}

void TLanguageForm::WriteLanguageTemplate() const
{
    const QString folder = qEnvironmentVariable("KESTROVA_LANGUAGE_TEMPLATES");
    if (folder.isEmpty() || !Form() || FormKey().isEmpty())
        return;
    QFile file(QDir(folder).filePath(FormKey() + QStringLiteral(".Ina")));
    QSet<QString> listed;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QString& line : SplitLines(QString::fromUtf8(file.readAll()))) {
            QString marker, key, original, translation;
            if (ParseEntry(line, marker, key, original, translation))
                listed.insert(key.toUpper());
        }
        file.close();
    }
    QByteArray out;
    for (const auto& [key, text] : TranslatableTexts()) {
        if (listed.contains(key.toUpper()))
            continue;
        listed.insert(key.toUpper());
        QString written = text;
        written.replace(QLatin1Char('\r'), QLatin1String("#13")).replace(QLatin1Char('\n'), QLatin1String("#10"));
        out += (QStringLiteral("!") + key + QStringLiteral(";\"") + written + QStringLiteral("\";\"\"\r\n")).toUtf8();
    }
    if (!out.isEmpty() && file.open(QIODevice::Append))
        file.write(out);
}

void TLanguageForm::LoadLanguage()
{
    WriteLanguageTemplate();
    if (GetLanguageID() != FLanguageID || !Form())
        return;
    const QString fileName = FindLanguageFile(GetLanguagePath(), FormKey() + QStringLiteral(".Ina"));
    if (fileName.isEmpty())
        return;
    if (!ReadLanguageFile(fileName))
        return;
    // A load over a load: the design texts go back first, so that what this load records
    // (and a later restore gives back) is the design and not the last translation.
    if (!FReplacedKeys.isEmpty())
        RestoreLanguage();
    TLanguage::LoadLanguage();
    TranslateComponent(nullptr);
    for (QObject* component : FormComponents())
        TranslateComponent(component);
}

void TLanguageForm::RestoreLanguage()
{
    if (auto* form = qobject_cast<QWidget*>(Form()))
        RestoreEntry(FormKey(), [form](const QString& t) { form->setWindowTitle(t); });
    for (QObject* component : FormComponents()) {
        const TLanguageKind* kind = FindLanguageKind(component);
        if (!kind)
            continue;
        const QString ownKey = GetComponentKey(-1, component);
        QString current;
        if (kind->GetText && kind->SetText && kind->GetText(component, current)) {
            RestoreEntry(ownKey, [&](const QString& t) { kind->SetText(component, t); });
            if (kind->ItemCount && kind->SetItem) {
                const int n = kind->ItemCount(component);
                for (int i = 0; i < n; ++i)
                    RestoreEntry(ownKey + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'),
                                 [&](const QString& t) { kind->SetItem(component, i, t); });
            }
        }
        if (kind->PartCount && kind->SetPart) {
            const int n = kind->PartCount(component);
            for (int i = 0; i < n; ++i)
                RestoreEntry(NvLanguageDetail::PartKey(*kind, component, ownKey, i),
                             [&](const QString& t) { kind->SetPart(component, i, t); });
        }
    }
}

// ---------------------------------------------------------------- TLanguageResource

TLanguageResource::TLanguageResource(QObject* owner)
    : TLanguage(owner)
{
    FLanguageID = 1;
    SetSortedKeys(true);
}

void TLanguageResource::ReleaseLanguage() {}

void TLanguageResource::BindResources() {}

void TLanguageResource::LoadLanguage()
{
    if (GetLanguageID() != FLanguageID)
        return;
    const QString fileName = FindLanguageFile(GetLanguagePath(), FLanguageName + QStringLiteral(".Ina"));
    if (fileName.isEmpty())
        return;
    if (!ReadLanguageFile(fileName))
        return;
    // A load over a load: the texts of before the first one go back first, so that a later
    // restore gives back the defaults and not the last translation.
    if (!FSavedByConstant.empty())
        RestoreLanguage();
    TLanguage::LoadLanguage();
    FSavedByConstant.clear();
    FBindMode = TBindMode::Apply;
    BindResources();
    // The toolkit's own dialogs and menus speak the same language as the messages.
    LoadToolkitTexts(GetLanguagePath());
}

void TLanguageResource::RestoreLanguage()
{
    FBindMode = TBindMode::Restore;
    BindResources();
    RestoreToolkitTexts();
}

void TLanguageResource::BindText(const QString& key, TResString& constant)
{
    // Stored texts may carry the written form of line breaks; defaults hold real ones.
    QString current = constant.Text();
    if (current.contains(QLatin1Char('#'))) {
        const QString before = current;
        DecodeLineBreaks(current);
        if (current != before)
            constant.Assign(current);
    }
    if (FBindMode == TBindMode::Apply)
        ApplyText(key, constant);
    else
        RestoreText(key, constant);
}

void TLanguageResource::ApplyText(const QString& key, TResString& constant)
{
    const int i = IndexOfKey(key);
    if (i < 0)
        return;
    // A translation that reads other arguments than the English text would make the format
    // fail, or show the wrong values, wherever the text is used: the English text stays.
    // An English text that Format itself would refuse is no format text: it is shown as it stands,
    // and so may its translation.
    // (Texts without a percent sign read no arguments: only those with one are compared.)
    const QString english = constant.Default();
    const QString& translation = FTranslations.at(i);
    const bool formats = english.contains(QLatin1Char('%')) || translation.contains(QLatin1Char('%'));
    const QMap<int, QChar> englishArgs = formats ? FormatPlaceholders(english) : QMap<int, QChar>();
    if (formats && !englishArgs.contains(-1) && FormatPlaceholders(translation) != englishArgs) {
        if (!FRefusedKeys.contains(key.toUpper())) {
            FRefusedKeys.insert(key.toUpper());
            qWarning("Language file entry %s is ignored: its placeholders differ from the English text \"%s\"",
                     qPrintable(key), qPrintable(constant.Default()));
        }
        return;
    }
    // The text before the load, to give back: a constant not translated before holds its
    // English default, which it keeps itself (a null text stands for it). The constants are what
    // the message tables give back, by the constant: no list of replaced keys is kept beside them.
    FSavedByConstant.try_emplace(&constant, constant.IsTranslated() ? constant.Text() : QString());
    constant.Assign(FTranslations.at(i));
}

void TLanguageResource::RestoreText(const QString& key, TResString& constant)
{
    const auto it = FSavedByConstant.find(&constant);
    if (it == FSavedByConstant.end())
        return;
    if (it->second.isNull() || it->second == constant.Default())
        constant.Restore();
    else
        constant.Assign(it->second);
}
