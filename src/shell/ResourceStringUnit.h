#pragma once
// The message tables: the fixed bindings of message-file keys to the program-wide text
// constants (general texts and report texts), and the one message component of the program.
// The main window creates a TLanguageResourceMsg and loads it at start-up; a language switch
// restores or loads it again. Code never looks a text up by key: it reads the constant.

#include "ui/NvLanguage.h"

#include <span>

// One binding: the key under which the message file lists a text, and the constant it sets.
struct TLanguageBinding {
    const char* Key;
    TResString* Constant;
};

class TLanguageResources : public TLanguageResource {
    Q_OBJECT
public:
    explicit TLanguageResources(QObject* owner = nullptr) : TLanguageResource(owner) {}
    void BindResources() override;

    // The class's own binding table.
    static std::span<const TLanguageBinding> Bindings();

protected:
    void BindTable(std::span<const TLanguageBinding> table);
};

class TLanguageResourceMsg : public TLanguageResources {
    Q_OBJECT
public:
    explicit TLanguageResourceMsg(QObject* owner = nullptr) : TLanguageResources(owner) {}
    // The inherited table, then the own table, then BindMoreResources, then the modules' texts.
    void BindResources() override;
    void BindMoreResources();

    static std::span<const TLanguageBinding> OwnBindings();
    static std::span<const TLanguageBinding> MoreBindings();
    // The modules' own texts, bound after BindMoreResources.
    static std::span<const TLanguageBinding> ModuleBindings();
};
