#pragma once
// The interpreter behind TfsScript: symbol tables (program globals, host values, functions),
// calls of script procedures, the bridge to QObject properties and methods, and the
// evaluation of the compiled trees.

#include "FsAst.h"
#include "FsScript.h"
#include "rtl/Format.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace fsscript {

// True when the running thread has little stack left: deeper nesting is refused.
bool StackNearlyExhausted();

// A name nobody knows: lets [..] and <..> terms fall back to the host.
class EScriptUnknownName : public EScriptError {
public:
    using EScriptError::EScriptError;
};

// A script stopped for running too long: no exception handler of the script catches it.
class EScriptOverrun : public EScriptError {
public:
    using EScriptError::EScriptError;
};

struct TGlobalEntry {
    QString Name;
    QVariant Value;
    TValueKind Kind = TValueKind::Empty;
    bool IsConst = false;
    bool IsObject = false;
    QPointer<QObject> Object;
};

struct TFunctionEntry {
    enum class TType { Host, Library, Raw, Lazy };
    QString Name;
    TType Type = TType::Host;
    int MinArgs = 0;
    int MaxArgs = -1;  // -1: any number
    unsigned VarMask = 0;  // library functions: arguments written back
    std::function<QVariant(QVariantList&)> Fn;
    std::function<QVariant(const QStringList&)> RawFn;
    std::function<QVariant(TEvalCtx&, const TCallExpr&)> LazyFn;
};

class TScriptEngine {
public:
    explicit TScriptEngine(TfsScript& owner);
    ~TScriptEngine();

    TFormatSettings Settings;
    int MaxCallDepth = 256;
    // The object whose members bare names reach first (a component's own script), and the one
    // reached after everything else (the report).
    QPointer<QObject> Self;
    QPointer<QObject> DefaultSelf;
    // Casts to a class (lower-case name) that also accept objects of another class.
    QHash<QString, QString> CastAliases;

    // ---- run control: loops and calls tick; every so often the host gets the idle call, a
    // stop request or an overlong run ends the script with an error naming the line.
    bool StopRequested = false;
    std::uint32_t Ticks = 0;
    qint64 MaxRunMs = 0;
    QElapsedTimer RunTimer;
    int RunDepth = 0;
    void Tick(const TNode& at)
    {
        if ((++Ticks & 0x3FF) == 0 || StopRequested) CheckRun(at);
    }
    void CheckRun(const TNode& at);
    // Counts an entry from the host: the outermost one starts the run's clock.
    struct TRunScope {
        TScriptEngine& En;
        explicit TRunScope(TScriptEngine& en) : En(en)
        {
            if (En.RunDepth++ == 0) En.RunTimer.start();
        }
        ~TRunScope() { --En.RunDepth; }
        TRunScope(const TRunScope&) = delete;
        TRunScope& operator=(const TRunScope&) = delete;
    };
    // A component's own script (a statement block), compiled once per text, run with the
    // component as self.
    void RunObjectScript(const QString& text, QObject* self);
    // A method of the self objects answering a bare call, or nullptr.
    QObject* SelfWithMethod(const QString& lower);

    // ---- program
    QString Lines;
    bool Dirty = true;
    bool Compiled = false;
    QString ErrorMsg;
    int ErrorLine = 0;
    int ErrorColumn = 0;
    QString ErrorName;
    bool Compile();
    void EnsureCompiled();
    std::unique_ptr<TProgram> Program;
    const TProcDecl* FindProc(const QString& lower) const;
    // The procedure of a name as the caller spells it (events name theirs the same way for
    // every record): looked up once per spelling and program.
    const TProcDecl* FindProcNamed(const QString& name);
    QVariant CallProc(const TProcDecl& proc, QVariantList& args, const TNode* at);
    void ExecuteMain();
    QVariant EvaluateText(const QString& expression);

    // ---- names
    TGlobalEntry* FindScriptGlobal(const QString& lower);
    TGlobalEntry* FindHost(const QString& lower);
    TGlobalEntry& HostEntry(const QString& name);
    TFunctionEntry* FindFunction(const QString& lower);
    TFunctionEntry& FunctionEntry(const QString& name);
    QVariant ReadEntry(const TGlobalEntry& e) const;
    void WriteEntry(TGlobalEntry& e, const QVariant& value, const TNode* at);
    void AddLibrary(const QString& name, int minArgs, int maxArgs, unsigned varMask, std::function<QVariant(QVariantList&)> fn);
    void AddLazy(const QString& name, int minArgs, int maxArgs, std::function<QVariant(TEvalCtx&, const TCallExpr&)> fn);
    bool AskHost(const QString& name, QVariant& value);
    void BeforeHostChange(QObject* object, int propertyIndex)
    {
        if (Owner.OnBeforeHostChange) Owner.OnBeforeHostChange(object, propertyIndex);
    }
    bool TellHost(const QString& name, const QVariant& value);

    // ---- objects
    bool HasMember(QObject* obj, const QString& lower);
    QVariant GetMember(QObject* obj, const QString& name, const QString& lower, const TNode& at);
    void SetMember(QObject* obj, const QString& name, const QString& lower, const QVariant& value, const TNode& at);
    bool HasMethod(QObject* obj, const QString& lower);
    QVariant InvokeMethod(QObject* obj, const QString& name, const QString& lower, QVariantList& args, const TNode& at);
    bool InheritsClass(QObject* obj, const QString& className) const;
    QVariant ConvertForType(const QMetaType& type, const QVariant& value, const QString& name, const TNode& at);

    // ---- errors
    [[noreturn]] void Fail(const TNode& at, const QString& message, const QString& name = QString()) const;
    [[noreturn]] void FailUnknown(const TNode& at, const QString& message, const QString& name) const;
    [[noreturn]] void Rethrow(const TNode& at, const QString& name) const;

    int CallDepth = 0;
    int HandlerDepth = 0;
    int EvalDepth = 0;

    TfsScript& Owner;

private:
    struct TMetaInfo {
        QHash<QString, int> Props;
        QHash<QString, QVector<int>> Methods;
    };
    const TMetaInfo& MetaInfo(const QMetaObject* mo);

    std::deque<TGlobalEntry> FScriptGlobals;
    QHash<QString, int> FScriptGlobalIndex;
    std::deque<TGlobalEntry> FHost;
    QHash<QString, int> FHostIndex;
    std::deque<TFunctionEntry> FFunctions;
    QHash<QString, int> FFunctionIndex;
    QHash<const QMetaObject*, std::shared_ptr<TMetaInfo>> FMeta;
    QHash<QString, std::shared_ptr<TExpr>> FExpressions;
    QHash<QString, std::shared_ptr<TProgram>> FObjectScripts;
    QHash<QString, const TProcDecl*> FProcByName;
    // Whether a class (by its meta-object) is or descends from a class name: casts ask it for
    // every record.
    mutable QHash<QPair<const QMetaObject*, QString>, bool> FInherits;
};

} // namespace fsscript
