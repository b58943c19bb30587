#include "shell/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"

#include "core/TextConstants.h"
#include "ledger/PeriodEndText.h"
#include "setup/SetupText.h"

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

// The texts the modules keep beside their own code without listing them in a group of theirs
// (the texts one module's namespace takes from another): bound after the catalogue's tables, so
// that they follow the language like every message. A module key that the catalogue also lists
// with another English text is left to the catalogue. (The shell's texts name the tree menu's
// stored folders: the tree menu stores their English defaults and shows the translations.)
const TLanguageBinding ModuleTexts[] = {
    {"PE_INVALID_MONTH", &PeriodEndText::INVALID_MONTH},
    {"PE_INVALID_YEAR", &PeriodEndText::INVALID_YEAR},
    {"SETUP_CURR_DELETE_ASK", &SetupText::CURR_DELETE_ASK},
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

std::span<const TLanguageBinding> TLanguageResourceMsg::ModuleBindings()
{
    // The table above, then the texts that source files keep for themselves and list in a
    // group, each under its own key (a text the table binds already is not bound twice).
    static const std::vector<TLanguageBinding> all = [] {
        std::vector<TLanguageBinding> bindings(std::begin(ResourceStringTables::ModuleTexts),
                                               std::end(ResourceStringTables::ModuleTexts));
        for (TResString* text : TResStringGroup::All()) {
            const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                           [text](const TLanguageBinding& b) { return b.Constant == text; });
            if (!bound)
                bindings.push_back({text->Key(), text});
        }
        return bindings;
    }();
    return all;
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
    BindTable(ModuleBindings());
}

void TLanguageResourceMsg::BindMoreResources()
{
    BindTable(MoreBindings());
}
