#include "core/TextConstants.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <vector>

// The key tables of the two groups, defined beside their constants.
namespace ProjectResourceString {
extern const TTextConstantEntry GeneralTextTable[];
extern const int GeneralTextTableSize;
}
namespace ReportConst {
extern const TTextConstantEntry ReportTextTable[];
extern const int ReportTextTableSize;
}

namespace TextConstantsDetail {

// Keys are plain ASCII; letter case is folded the ASCII way, independent of any locale.
inline unsigned char FoldKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : static_cast<unsigned char>(c);
}

int CompareKeys(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const unsigned char ca = FoldKeyChar(*a);
        const unsigned char cb = FoldKeyChar(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

struct Catalogue {
    std::vector<TTextConstantEntry> Entries;        // general group, then report group
    std::vector<const TTextConstantEntry*> ByKey;   // the same entries sorted by folded key
};

// Built on first use, so it never depends on the order in which units are initialised.
const Catalogue& TheCatalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.Entries.reserve(std::size_t(ProjectResourceString::GeneralTextTableSize + ReportConst::ReportTextTableSize));
        c.Entries.insert(c.Entries.end(), ProjectResourceString::GeneralTextTable,
                         ProjectResourceString::GeneralTextTable + ProjectResourceString::GeneralTextTableSize);
        c.Entries.insert(c.Entries.end(), ReportConst::ReportTextTable,
                         ReportConst::ReportTextTable + ReportConst::ReportTextTableSize);
        c.ByKey.reserve(c.Entries.size());
        for (const TTextConstantEntry& e : c.Entries)
            c.ByKey.push_back(&e);
        std::stable_sort(c.ByKey.begin(), c.ByKey.end(), [](const TTextConstantEntry* a, const TTextConstantEntry* b) {
            return CompareKeys(a->Key, b->Key) < 0;
        });
        return c;
    }();
    return catalogue;
}

} // namespace TextConstantsDetail

std::span<const TTextConstantEntry> TextConstantEntries()
{
    const auto& entries = TextConstantsDetail::TheCatalogue().Entries;
    return {entries.data(), entries.size()};
}

int TextConstantKeyCount()
{
    return ProjectResourceString::GeneralTextTableSize + ReportConst::ReportTextTableSize;
}

int TextConstantKeyCount(TTextGroup group)
{
    return group == TTextGroup::General ? ProjectResourceString::GeneralTextTableSize
                                        : ReportConst::ReportTextTableSize;
}

const TTextConstantEntry* FindTextConstantEntry(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    for (const QChar ch : key) {
        if (ch.unicode() == 0 || ch.unicode() > 0x7F)
            return nullptr; // no key holds such a character
    }
    const QByteArray wanted = key.toLatin1();
    const auto& byKey = TextConstantsDetail::TheCatalogue().ByKey;
    const auto it = std::lower_bound(byKey.begin(), byKey.end(), wanted.constData(),
                                     [](const TTextConstantEntry* e, const char* k) {
                                         return TextConstantsDetail::CompareKeys(e->Key, k) < 0;
                                     });
    if (it == byKey.end() || TextConstantsDetail::CompareKeys((*it)->Key, wanted.constData()) != 0)
        return nullptr;
    return *it;
}

TResString* FindTextConstant(const QString& key)
{
    const TTextConstantEntry* e = FindTextConstantEntry(key);
    return e ? e->Constant : nullptr;
}

void RestoreAllTextConstants()
{
    for (const TTextConstantEntry& e : TextConstantEntries())
        e.Constant->Restore();
    // and the texts that source files keep for themselves
    for (TResString* text : TResStringGroup::All())
        text->Restore();
}
