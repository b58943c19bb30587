/*
 * Feeds translations from a language file to Qt's own texts through a translator installed in the
 * application. Loading reads the file, builds a lookup by context and source text, and then
 * replaces the translator installed before. One translator at most is kept, in a static pointer
 * that loading and restoring share.
 */
#include "ui/ToolkitTexts.h"

#include "ui/NvLanguage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QTranslator>

#include <memory>

namespace {

// A language file read as the form files are, its entries kept by context and source text.
class TToolkitLanguageFile : public TLanguage {
public:
    bool Read(const QString& folder)
    {
        const QString file = FindLanguageFile(folder, QStringLiteral("QtDialogs.Ina"));
        if (file.isEmpty() || !ReadLanguageFile(file))
            return false;
        TLanguage::LoadLanguage();
        return true;
    }
};

class TToolkitTranslator : public QTranslator {
public:
    explicit TToolkitTranslator(QObject* owner) : QTranslator(owner) {}

    void Add(const QString& context, const QString& source, const QString& translation)
    {
        // The null character keeps the two parts apart: without it "ab" with "c" and "a" with "bc"
        // would share a key.
        FTexts.insert(context + QChar(0) + source, translation);
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        if (!context || !sourceText)
            return QString();
        // An unknown text gives a null string, which makes Qt go on to the next translator or the
        // source text.
        return FTexts.value(QString::fromLatin1(context) + QChar(0) + QString::fromUtf8(sourceText));
    }

    // Qt asks this on installing. The base class would answer for a loaded .qm file, and there is
    // none here.
    bool isEmpty() const override { return FTexts.isEmpty(); }

private:
    QHash<QString, QString> FTexts;
};

TToolkitTranslator*& Installed()
{
    static TToolkitTranslator* translator = nullptr;
    return translator;
}

} // namespace

bool LoadToolkitTexts(const QString& folder)
{
    TToolkitLanguageFile file;
    // A failed read returns before anything is replaced, so the earlier translations stay in use.
    if (!file.Read(folder))
        return false;
    auto translator = std::make_unique<TToolkitTranslator>(QCoreApplication::instance());
    for (int i = 0; i < file.Keys().size(); ++i) {
        const QString& key = file.Keys().at(i);
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        const QString& translation = file.Translations().at(i);
        // The context is what precedes the first dot: "Dialog.Ok" gives "Dialog". Keys without a
        // context are skipped, and so are empty translations, which leaves the source text
        // showing.
        if (dot <= 0 || translation.isEmpty())
            continue;
        translator->Add(key.left(dot), file.OriginalTexts().at(i), translation);
    }
    RestoreToolkitTexts();
    Installed() = translator.release();
    QCoreApplication::installTranslator(Installed());
    return true;
}

void RestoreToolkitTexts()
{
    if (!Installed())
        return;
    // Removed before it is deleted, so that Qt holds no pointer to a dead translator.
    QCoreApplication::removeTranslator(Installed());
    delete Installed();
    Installed() = nullptr;
}

QString ToolkitText(const char* context, const char* sourceText)
{
    return QCoreApplication::translate(context, sourceText);
}
