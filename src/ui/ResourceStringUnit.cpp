#include "ui/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"

#include "core/TextConstants.h"

#include <algorithm>
#include <iterator>
#include <vector>

// The binding tables: each key of the message file and the text constant it translates. They
// are cut from the text-constant catalogue (general texts, then report texts, each in catalogue
// order), so a constant added to the catalogue is bound without a second list to keep: each
// table takes the general texts before the report texts of its share. The second spellings of
// keys that the language files write in two letter cases, and the late binding of
// "TypeInputSN" (which answers to the same constant as "TypeSerialNumberEntry" and wins over
// it), stand last.
namespace ResourceStringTables {

// Where the catalogue is cut: general texts [0, 2371) and report texts [0, 59) make the first
// table of 2430 bindings; general [2371, 2775) and report [59, 2064) the second of 2409; the
// rest the further bindings.
constexpr std::size_t FirstGeneralEnd = 2371;
constexpr std::size_t FirstReportEnd = 59;
constexpr std::size_t SecondGeneralEnd = 2775;
constexpr std::size_t SecondReportEnd = 2064;

const TLanguageBinding SecondSpellings[] = {
    {"STR_CODE", &ReportConst::Str_Code},
    {"Str_CostType", &ReportConst::STR_COSTTYPE},
    {"Str_FormNo", &ProjectResourceString::STR_FORMNO},
    {"Str_PONO", &ReportConst::STR_PONo},
    {"Str_ShipDate", &ReportConst::STR_SHIPDATE},
    {"Str_SONO", &ReportConst::STR_SONO},
    {"STR_SUBPROJECT", &ReportConst::STR_SubProject},
    {"TypeInputSN", &ProjectResourceString::TypeSerialNumberEntry},
};

struct Tables {
    std::vector<TLanguageBinding> First, Second, More;
};

const Tables& TheTables()
{
    static const Tables tables = [] {
        std::vector<TLanguageBinding> general, report;
        for (const TTextConstantEntry& e : TextConstantEntries()) {
            if (qstrcmp(e.Key, "TypeInputSN") == 0)
                continue;  // bound last, after the key it shares its constant with
            (e.Group == TTextGroup::General ? general : report).push_back({e.Key, e.Constant});
        }
        auto slice = [](std::vector<TLanguageBinding>& to, const std::vector<TLanguageBinding>& from,
                        std::size_t begin, std::size_t end) {
            end = std::min(end, from.size());
            for (std::size_t i = std::min(begin, end); i < end; ++i)
                to.push_back(from[i]);
        };
        Tables t;
        slice(t.First, general, 0, FirstGeneralEnd);
        slice(t.First, report, 0, FirstReportEnd);
        slice(t.Second, general, FirstGeneralEnd, SecondGeneralEnd);
        slice(t.Second, report, FirstReportEnd, SecondReportEnd);
        slice(t.More, general, SecondGeneralEnd, general.size());
        slice(t.More, report, SecondReportEnd, report.size());
        t.More.insert(t.More.end(), std::begin(SecondSpellings), std::end(SecondSpellings));
        return t;
    }();
    return tables;
}

} // namespace ResourceStringTables

std::span<const TLanguageBinding> TLanguageResources::Bindings()
{
    return ResourceStringTables::TheTables().First;
}

std::span<const TLanguageBinding> TLanguageResourceMsg::OwnBindings()
{
    return ResourceStringTables::TheTables().Second;
}

std::span<const TLanguageBinding> TLanguageResourceMsg::MoreBindings()
{
    return ResourceStringTables::TheTables().More;
}

void TLanguageResources::BindTable(std::span<const TLanguageBinding> table)
{
    for (const TLanguageBinding& b : table)
        if (b.Key && b.Constant) // a binding without key or constant binds nothing
            BindText(QString::fromLatin1(b.Key), *b.Constant);
}

void TLanguageResources::BindResources()
{
    BindTable(Bindings());
}

void TLanguageResourceMsg::BindResources()
{
    TLanguageResources::BindResources();
    BindTable(OwnBindings());
    BindMoreResources();
}

void TLanguageResourceMsg::BindMoreResources()
{
    BindTable(MoreBindings());
}
