// The captions the business objects offer the report designer and print in report headers, in
// the installation's language: every registered object (and the referenced object of each of its
// lookups) made in English and made again with the Indonesian texts loaded, caption by caption.
#include "model/NvModelRegistration.h"
#include "model/ObjectCaptionText.h"
#include "model/objects/NvObjDefine.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "support/IndonesianMessages.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace {

// "Class.Property" (and "Class.Lookup>Property" for the lookup's referenced object) -> caption
// and column.
struct TCaptionRow {
    QString Caption;
    QString Column;
    bool operator==(const TCaptionRow&) const = default;
};
using TCaptionTable = QMap<QString, TCaptionRow>;

void AddCaptions(TCaptionTable& table, const QString& prefix, TNvObject& obj)
{
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        TNvObjectProperty* p = obj.GetProperty(i);
        if (!p || p->Caption().isEmpty())
            continue;
        table.insert(prefix + obj.GetPropertyName(i), {p->Caption(), p->FieldName()});
    }
}

// Every caption of every registered business object and of the objects its lookups refer to.
TCaptionTable EveryCaption()
{
    RegisterBusinessObjects();
    TCaptionTable table;
    const TRegisterObject& registry = TRegisterObject::Instance();
    for (int c = 0; c < registry.Count(); ++c) {
        const TNvClassInfo* cls = registry.ClassAt(c);
        std::unique_ptr<TNvObject> obj = cls ? cls->Create() : nullptr;
        if (!obj)
            continue;
        const QString name = cls->Name + QLatin1Char('.');
        AddCaptions(table, name, *obj);
        for (int i = 1; i <= obj->GetPropertyCount(); ++i)
            if (auto* lookup = dynamic_cast<TNvLookupProperty*>(obj->GetProperty(i)))
                if (TNvObject* referenced = lookup->GetLookupObject())
                    AddCaptions(table, name + obj->GetPropertyName(i) + QLatin1Char('>'), *referenced);
    }
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    return table;
}

// Captions that are no words of the program: a column's own name or one written like it (the
// company record's "DEFAULTCURRENCYREF"), and the item custom fields' captions, which come from
// the company's setup.
bool IsNameOrCompanyData(const TCaptionRow& row)
{
    static const QRegularExpression columnName(QStringLiteral("^[A-Z0-9_]{4,}$"));
    if (row.Caption.compare(row.Column, Qt::CaseInsensitive) == 0 || columnName.match(row.Caption).hasMatch())
        return true;
    for (int n = 1; n <= 10; ++n)
        if (row.Caption == NvItemCustomFieldCaption(n))
            return true;
    return false;
}

// "Class.Property=code" -> the text a coded column prints for that code, for every registered
// object and the objects its lookups refer to.
using TCodedTable = QMap<QString, QString>;

void AddCodedTexts(TCodedTable& table, const QString& prefix, TNvObject& obj)
{
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        TNvObjectProperty* p = obj.GetProperty(i);
        if (!p || !p->HasValueList())
            continue;
        const QStringList& values = p->ListValues();
        const QStringList& captions = p->ListCaptions();
        for (int k = 0; k < captions.size(); ++k)
            table.insert(prefix + obj.GetPropertyName(i) + QLatin1Char('=') + values.value(k), captions.at(k));
    }
}

TCodedTable EveryCodedText()
{
    RegisterBusinessObjects();
    TCodedTable table;
    const TRegisterObject& registry = TRegisterObject::Instance();
    for (int c = 0; c < registry.Count(); ++c) {
        const TNvClassInfo* cls = registry.ClassAt(c);
        std::unique_ptr<TNvObject> obj = cls ? cls->Create() : nullptr;
        if (!obj)
            continue;
        const QString name = cls->Name + QLatin1Char('.');
        AddCodedTexts(table, name, *obj);
        for (int i = 1; i <= obj->GetPropertyCount(); ++i)
            if (auto* lookup = dynamic_cast<TNvLookupProperty*>(obj->GetProperty(i)))
                if (TNvObject* referenced = lookup->GetLookupObject())
                    AddCodedTexts(table, name + obj->GetPropertyName(i) + QLatin1Char('>'), *referenced);
    }
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    return table;
}

} // namespace

// The texts a coded column prints for its values ("Active", "Sales Amount", "Header") are words of
// the program like the captions: in Indonesian each is the Indonesian text.
TEST(ObjectCaptionLanguage, EveryCodedValueTextHasItsIndonesianText)
{
    const TCodedTable english = EveryCodedText();
    ASSERT_GE(english.size(), 50);
    TCodedTable indonesian;
    QSet<QString> sameInIndonesian;
    {
        testsupport::ScopedIndonesianMessages ina;
        indonesian = EveryCodedText();
        for (const QString& text : english)
            if (const TResString* t = ObjectCaptionText::Find(text); t && t->IsTranslated() && t->Text() == text)
                sameInIndonesian << text;
    }
    ASSERT_EQ(indonesian.keys(), english.keys());
    static const QRegularExpression noWord(QStringLiteral("^[^A-Za-z]*$"));
    QStringList untranslated;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString& shown = indonesian.value(it.key());
        if (noWord.match(it.value()).hasMatch() || sameInIndonesian.contains(shown))
            continue;
        if (shown == it.value())
            untranslated << it.key() + QStringLiteral(" \"") + it.value() + QLatin1Char('"');
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " coded texts without Indonesian:\n  "
                                        << untranslated.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(EveryCodedText() == english);
}

TEST(ObjectCaptionLanguage, EveryBusinessObjectCaptionHasItsIndonesianText)
{
    const TCaptionTable english = EveryCaption();
    ASSERT_GE(english.size(), 1000);
    TCaptionTable indonesian;
    // The English captions the Indonesian table gives as they are ("Bank").
    QSet<QString> sameInIndonesian;
    {
        testsupport::ScopedIndonesianMessages ina;
        indonesian = EveryCaption();
        for (const TCaptionRow& row : english)
            if (const TResString* text = ObjectCaptionText::Find(row.Caption); text && text->IsTranslated())
                sameInIndonesian << row.Caption;
    }
    ASSERT_EQ(indonesian.keys(), english.keys());
    QStringList untranslated;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString& shown = indonesian.value(it.key()).Caption;
        if (IsNameOrCompanyData(it.value()))
            continue;
        if (shown == it.value().Caption && !sameInIndonesian.contains(shown))
            untranslated << it.key() + QStringLiteral(" \"") + it.value().Caption + QLatin1Char('"');
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " captions without Indonesian:\n  "
                                        << untranslated.join(QStringLiteral("\n  ")).toStdString();
    // Back in English every caption is its English text again.
    EXPECT_TRUE(EveryCaption() == english);
}
