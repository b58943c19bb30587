#include "LanguageTestSupport.h"

#include "core/TextConstants.h"

#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstdlib>

using namespace languagetest;

namespace {

// The recorded catalogue: every key the program knows, with the key its constant carries, its
// English default and the text the shipped Indonesian message file gives it. One line a key, in
// catalogue order ("C" lines) and then the modules' own texts ("M" lines, ordered by key).
const char* const RecordedCatalogue = KESTROVA_SOURCE_DIR "/tests/ui/language/data/TextCatalogue.txt";

QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        default: out += ch;
        }
    }
    return out;
}

QString Line(const QStringList& fields)
{
    QStringList escaped;
    for (const QString& f : fields)
        escaped << Escaped(f);
    return escaped.join(QLatin1Char('\t'));
}

// The catalogue as the program holds it now, with the Indonesian texts of the shipped file.
QStringList CurrentCatalogue()
{
    RestoreAllTextConstants();
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    QStringList lines;
    for (const TTextConstantEntry& e : TextConstantEntries())
        lines << Line({QStringLiteral("C"), e.Group == TTextGroup::General ? QStringLiteral("general") : QStringLiteral("report"),
                       QString::fromLatin1(e.Key), QString::fromLatin1(e.Constant->Key()), e.Constant->Default(),
                       e.Constant->Text()});
    QStringList modules;
    for (const TLanguageBinding& b : TLanguageResourceMsg::ModuleBindings())
        modules << Line({QStringLiteral("M"), QString::fromLatin1(b.Key), QString::fromLatin1(b.Constant->Key()),
                         b.Constant->Default(), b.Constant->Text()});
    std::sort(modules.begin(), modules.end());
    lines << modules;
    messages.RestoreLanguage();
    return lines;
}

QStringList RecordedLines()
{
    QFile f(QString::fromUtf8(RecordedCatalogue));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class TextCatalogueTest : public LanguageFolderTest {
protected:
    void TearDown() override { RestoreAllTextConstants(); }
};

// Every key recorded keeps its constant's key, its English text and its Indonesian text, and the
// catalogue keeps its order; texts added since stand among them without changing any of them.
TEST_F(TextCatalogueTest, EveryRecordedKeyKeepsItsEnglishAndIndonesianTextAndItsPlace)
{
    const QStringList now = CurrentCatalogue();
    if (const char* out = std::getenv("KESTROVA_RECORD_TEXT_CATALOGUE")) {
        QFile f(QString::fromLocal8Bit(out));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((now.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    const QStringList recorded = RecordedLines();
    ASSERT_GT(recorded.size(), 5000) << RecordedCatalogue;

    // The catalogue lines: the recorded ones appear in the same order among the current ones.
    QStringList nowCatalogue, recordedCatalogue;
    QSet<QString> nowModules;
    for (const QString& l : now) {
        if (l.startsWith(QLatin1String("C\t")))
            nowCatalogue << l;
        else
            nowModules.insert(l);
    }
    int at = 0;
    int missing = 0;
    for (const QString& l : recorded) {
        if (!l.startsWith(QLatin1String("C\t")))
            continue;
        recordedCatalogue << l;
        const int found = int(nowCatalogue.indexOf(l, at));
        if (found < 0) {
            if (++missing <= 10)
                ADD_FAILURE() << "catalogue line changed, lost or moved: " << qPrintable(l);
            continue;
        }
        at = found + 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GE(nowCatalogue.size(), recordedCatalogue.size());

    // The modules' own texts: each recorded binding is still made, with the same texts.
    missing = 0;
    for (const QString& l : recorded) {
        if (!l.startsWith(QLatin1String("M\t")))
            continue;
        if (!nowModules.contains(l) && ++missing <= 10)
            ADD_FAILURE() << "module text changed or lost: " << qPrintable(l);
    }
    EXPECT_EQ(missing, 0);
}

// A key names one text: no key is given twice, in any letter case, and a text is listed once in
// the catalogue and once among the modules' own texts.
TEST_F(TextCatalogueTest, EveryKeyIsUniqueAndEveryTextRegisteredOnce)
{
    QSet<QString> keys;
    QHash<const TResString*, QString> listed;
    for (const TTextConstantEntry& e : TextConstantEntries()) {
        const QString key = QString::fromLatin1(e.Key).toUpper();
        EXPECT_FALSE(keys.contains(key)) << e.Key << " listed twice";
        keys.insert(key);
        // One constant answers to two keys: "TypeInputSN" is a second key of TypeSerialNumberEntry.
        if (qstrcmp(e.Key, "TypeInputSN") == 0)
            continue;
        EXPECT_FALSE(listed.contains(e.Constant)) << e.Key << " and " << qPrintable(listed.value(e.Constant))
                                                  << " list one constant";
        listed.insert(e.Constant, QString::fromLatin1(e.Key));
    }

    // The modules' own texts: each registered once. A module text under a key that another text
    // has too (the catalogue's or another module's) is a copy of it, with the same English.
    QSet<const TResString*> grouped;
    QHash<QString, const TResString*> groupKeys;
    for (const TResString* text : TResStringGroup::All()) {
        EXPECT_FALSE(grouped.contains(text)) << text->Key() << " registered twice";
        grouped.insert(text);
        EXPECT_FALSE(listed.contains(text)) << text->Key() << " is in the catalogue and in a module group";
        const QString key = QString::fromLatin1(text->Key());
        if (const TResString* other = FindTextConstant(key))
            EXPECT_EQ(text->Default(), other->Default()) << text->Key() << " has two English texts";
        if (const TResString* other = groupKeys.value(key.toUpper()))
            EXPECT_EQ(text->Default(), other->Default()) << text->Key() << " has two English texts";
        groupKeys.insert(key.toUpper(), text);
    }
}

// The catalogue is what its list files say: each group's keys, in the order of its list file.
TEST_F(TextCatalogueTest, EachGroupListsItsKeysInTheOrderOfItsListFile)
{
    const struct {
        const char* file;
        TTextGroup group;
    } lists[] = {
        {KESTROVA_SOURCE_DIR "/src/core/ProjectResourceString.def", TTextGroup::General},
        {KESTROVA_SOURCE_DIR "/src/reports/framework/ReportConst.def", TTextGroup::Report},
    };
    const QRegularExpression listed(QStringLiteral("^(TEXT|TEXT_KEY|TEXT_SECOND_KEY)\\((\\w+),|^TEXT_FROM\\(\\w+, (\\w+)\\)"));
    // A list may go on in another (#include "Y.def"), read in its place.
    const QRegularExpression goesOn(QStringLiteral("^#include \"([\\w/]+\\.def)\"$"));
    std::function<void(const QString&, QStringList&)> read = [&](const QString& path, QStringList& keys) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (const QRegularExpressionMatch more = goesOn.match(text); more.hasMatch()) {
                read(QStringLiteral(KESTROVA_SOURCE_DIR "/src/") + more.captured(1), keys);
                continue;
            }
            const QRegularExpressionMatch m = listed.match(text);
            if (m.hasMatch())
                keys << (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2));
        }
    };
    for (const auto& l : lists) {
        QStringList fromFile;
        read(QString::fromUtf8(l.file), fromFile);
        QStringList fromCatalogue;
        for (const TTextConstantEntry& e : TextConstantEntries())
            if (e.Group == l.group)
                fromCatalogue << QString::fromLatin1(e.Key);
        EXPECT_EQ(fromFile.size(), TextConstantKeyCount(l.group)) << l.file;
        EXPECT_TRUE(fromFile == fromCatalogue) << l.file;
    }
}

} // namespace
