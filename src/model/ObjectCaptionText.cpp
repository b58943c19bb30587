#include "model/ObjectCaptionText.h"

#include "model/NvObject.h"
#include "model/property/NvObjectProperty.h"

#include <QtCore/QHash>

namespace ObjectCaptionText {
// The captions, one line a caption, are listed in ObjectCaptionText.def: TEXT(NAME, "English") is known
// by the key "OBJCAP_NAME".
#define TEXT(name, english) constinit TResString name{"OBJCAP_" #name, english};
#include "model/ObjectCaptionText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup ObjectCaptionTexts{
#define TEXT(name, english) &name,
#include "model/ObjectCaptionText.def"
#undef TEXT
};

namespace {
// Each caption by its English text.
const QHash<QString, const TResString*>& ByEnglish()
{
    static const QHash<QString, const TResString*> texts = [] {
        QHash<QString, const TResString*> h;
#define TEXT(name, english) h.insert(QStringLiteral(english), &name);
#include "model/ObjectCaptionText.def"
#undef TEXT
        return h;
    }();
    return texts;
}
} // namespace

const TResString* Find(const QString& english)
{
    const auto& texts = ByEnglish();
    const auto it = texts.constFind(english);
    return it == texts.constEnd() ? nullptr : *it;
}

void ShowInLanguage(TNvObject& object)
{
    for (int i = 1; i <= object.GetPropertyCount(); ++i) {
        TNvObjectProperty* p = object.GetProperty(i);
        if (!p)
            continue;
        if (const TResString* text = p->Caption().isEmpty() ? nullptr : Find(p->Caption()))
            p->SetCaption(text->Text().trimmed());
        // The texts a coded column prints for its values (its values stay as they are).
        for (QString& caption : p->ListCaptions())
            if (const TResString* text = caption.isEmpty() ? nullptr : Find(caption))
                caption = text->Text();
    }
}
} // namespace ObjectCaptionText
