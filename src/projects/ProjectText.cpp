#include "projects/ProjectText.h"

namespace ProjectText {
// The texts, one line a text, are listed in ProjectText.def: TEXT(NAME, "English") is known by
// the key "PROJECTS_NAME".
#define TEXT(name, english) constinit TResString name{"PROJECTS_" #name, english};
#include "projects/ProjectText.def"
#undef TEXT

const TResStringGroup ProjectTexts{
#define TEXT(name, english) &name,
#include "projects/ProjectText.def"
#undef TEXT
};

QString FormatEndingInPercent(QString text, std::initializer_list<TVarRec> args)
{
    if (text.endsWith(QLatin1Char('%')) && !text.endsWith(QStringLiteral("%%")))
        text += QLatin1Char('%');
    return Format(text, args);
}
} // namespace ProjectText
