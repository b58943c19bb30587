#pragma once
// A program-wide, changeable text with an English default: what the message tables
// translate in place and restore again. Code reads it at the moment it needs the text.
//
// The object itself is trivially destructible (thousands of them are defined at namespace
// scope); a translation lives in a heap string that Restore releases.

#include <QtCore/QString>

#include <initializer_list>
#include <vector>

class TResString {
public:
    constexpr TResString(const char* key, const char* englishDefault) noexcept
        : FKey(key), FDefault(englishDefault) {}
    TResString(const TResString&) = delete;
    TResString& operator=(const TResString&) = delete;

    // The key under which the language files list this text.
    const char* Key() const noexcept { return FKey; }
    // The English text the constant holds from program start.
    QString Default() const { return QString::fromUtf8(FDefault); }
    // The text in force: the translation when one was applied, else the default.
    QString Text() const { return FValue ? *FValue : Default(); }
    operator QString() const { return Text(); }
    // Puts a translation in place (the message tables do this on load).
    void Assign(const QString& text);
    // Sets the English default back and releases the translation.
    void Restore() noexcept;
    bool IsTranslated() const noexcept { return FValue != nullptr; }

private:
    const char* FKey;
    const char* FDefault;
    QString* FValue = nullptr;
};

// The texts a source file keeps for itself, made known to the message tables: one object per
// file, defined beside the texts, lists them; the tables bind each under its own key.
class TResStringGroup {
public:
    TResStringGroup(std::initializer_list<TResString*> texts);
    TResStringGroup(const TResStringGroup&) = delete;
    TResStringGroup& operator=(const TResStringGroup&) = delete;
    // Every text of every group, in the order the groups were made.
    static const std::vector<TResString*>& All();
};
