/*
 * Runs scripts by walking their trees. Compile turns the text into a TProgram and fills its
 * globals; ExecuteMain, EvaluateText, RunObjectScript and CallProc then hand a frame to Eval and
 * Exec, which call one another down the tree. Names are looked up at run time in indexes keyed by
 * lower case, and some nodes remember the entry they found. Statements report Break, Continue and
 * Exit as a returned TFlow, while errors travel as C++ exceptions to which Rethrow adds a node's
 * position. Self and the depth counters are shared by nested runs, so the methods that change them
 * restore them through scope guards.
 */
#include "FsEngine.h"

#include "FsFunctions.h"
#include "FsParser.h"
#include "rtl/Variant.h"

#include <QtCore/QScopeGuard>

#include <pthread.h>

namespace fsscript {

namespace enginedetail {

// The lowest address of the running thread's stack, to stop nesting before the stack ends
// whatever stack size the thread was given.
char* StackLimit()
{
    // Worked out once per thread, because each thread has its own stack, and kept for later calls.
    // It stays null when either pthread query fails.
    thread_local char* const limit = [] {
        char* low = nullptr;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* address = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attr, &address, &size) == 0) low = static_cast<char*>(address);
            // The attributes were filled by pthread_getattr_np, so they are released whether or
            // not the stack query succeeded.
            pthread_attr_destroy(&attr);
        }
        return low;
    }();
    return limit;
}

} // namespace enginedetail

// Measures the room left as the distance from a local variable down to the lowest stack address,
// since the stack grows downwards. The reserve is 262144 bytes: with 200 KB left the answer is
// true, with 300 KB it is false. The reserve must be large enough for the error to be built and
// thrown.
bool StackNearlyExhausted()
{
    constexpr std::ptrdiff_t Reserve = 256 * 1024;
    char* const low = enginedetail::StackLimit();
    // With an unknown limit nothing can be measured, so the depth counters in CallProc and
    // EvaluateText are then what bounds the nesting.
    if (!low) return false;
    char here = 0;
    return &here - low < Reserve;
}

// ================================================================ engine

TScriptEngine::TScriptEngine(TfsScript& owner) : Settings(FormatSettings()), Owner(owner)
{
    RegisterLibraryFunctions(*this);
}

TScriptEngine::~TScriptEngine() = default;

void TScriptEngine::Fail(const TNode& at, const QString& message, const QString& name) const
{
    throw EScriptError(message, at.Line, at.Column, name);
}

// Throws a type of its own so that bracketed names, angle names and indexed assignments can catch
// an unknown name and try another source, while other script errors pass them by.
void TScriptEngine::FailUnknown(const TNode& at, const QString& message, const QString& name) const
{
    throw EScriptUnknownName(message, at.Line, at.Column, name);
}

// Must be called from inside a catch block: the bare throw picks up the exception being handled,
// and without one the program would terminate. It does not return. An exception matching none of
// the handlers below leaves unchanged.
void TScriptEngine::Rethrow(const TNode& at, const QString& name) const
{
    try {
        throw;
    } catch (const EScriptError&) {
        // Already carries a position. The innermost node to call Rethrow therefore sets the line,
        // and the outer statements that call it again on the way up do not overwrite it.
        throw;
    } catch (const EAbort&) {
        // A stop request keeps its type, which TTryStmt relies on to let it through script
        // handlers.
        throw;
    } catch (const Exception& e) {
        EScriptError err(name.isEmpty() ? e.Message() : name + QStringLiteral(": ") + e.Message(), at.Line, at.Column, name);
        // The original exception is kept inside the new one, so its type and details are still
        // available to whoever catches the script error.
        err.SetInner(std::current_exception());
        throw err;
    } catch (const std::exception& e) {
        EScriptError err(QString::fromLocal8Bit(e.what()), at.Line, at.Column, name);
        err.SetInner(std::current_exception());
        throw err;
    }
}

TGlobalEntry* TScriptEngine::FindScriptGlobal(const QString& lower)
{
    const auto it = FScriptGlobalIndex.constFind(lower);
    return it == FScriptGlobalIndex.constEnd() ? nullptr : &FScriptGlobals[size_t(*it)];
}

TGlobalEntry* TScriptEngine::FindHost(const QString& lower)
{
    const auto it = FHostIndex.constFind(lower);
    return it == FHostIndex.constEnd() ? nullptr : &FHost[size_t(*it)];
}

// Finds the host's entry or makes an empty one. The index stores positions in FHost, so the
// position is taken before the entry is appended: with three entries present the new one gets 3.
// The name keeps the spelling of the call that created it.
TGlobalEntry& TScriptEngine::HostEntry(const QString& name)
{
    const QString lower = name.toLower();
    if (TGlobalEntry* e = FindHost(lower)) return *e;
    FHostIndex.insert(lower, int(FHost.size()));
    FHost.emplace_back();
    FHost.back().Name = name;
    return FHost.back();
}

TFunctionEntry* TScriptEngine::FindFunction(const QString& lower)
{
    const auto it = FFunctionIndex.constFind(lower);
    return it == FFunctionIndex.constEnd() ? nullptr : &FFunctions[size_t(*it)];
}

TFunctionEntry& TScriptEngine::FunctionEntry(const QString& name)
{
    const QString lower = name.toLower();
    // A repeated registration clears the entry in place instead of adding another. The index stays
    // valid, and call nodes that already remember this entry see the new function. Limits, mask
    // and callbacks of the old one are gone.
    if (TFunctionEntry* e = FindFunction(lower)) {
        *e = TFunctionEntry();
        e->Name = name;
        return *e;
    }
    FFunctionIndex.insert(lower, int(FFunctions.size()));
    FFunctions.emplace_back();
    FFunctions.back().Name = name;
    return FFunctions.back();
}

// A negative maxArgs means no upper limit. Bit i of varMask marks argument i, counted from zero,
// as written back after the call: a mask of 2 returns the second argument to the script and leaves
// the first alone. TCallExpr::Eval applies both.
void TScriptEngine::AddLibrary(const QString& name, int minArgs, int maxArgs, unsigned varMask,
                               std::function<QVariant(QVariantList&)> fn)
{
    TFunctionEntry& e = FunctionEntry(name);
    e.Type = TFunctionEntry::TType::Library;
    e.MinArgs = minArgs;
    e.MaxArgs = maxArgs;
    e.VarMask = varMask;
    e.Fn = std::move(fn);
}

// The callback receives the call node instead of values, so it decides which arguments are
// evaluated, when and how often.
void TScriptEngine::AddLazy(const QString& name, int minArgs, int maxArgs,
                            std::function<QVariant(TEvalCtx&, const TCallExpr&)> fn)
{
    TFunctionEntry& e = FunctionEntry(name);
    e.Type = TFunctionEntry::TType::Lazy;
    e.MinArgs = minArgs;
    e.MaxArgs = maxArgs;
    e.LazyFn = std::move(fn);
}

QVariant TScriptEngine::ReadEntry(const TGlobalEntry& e) const
{
    if (e.IsObject) return MakeObject(e.Object.data());
    return e.Value;
}

void TScriptEngine::WriteEntry(TGlobalEntry& e, const QVariant& value, const TNode* at)
{
    if (e.IsConst) {
        if (at) Fail(*at, QStringLiteral("Cannot assign to the constant '%1'").arg(e.Name), e.Name);
        throw EScriptError(QStringLiteral("Cannot assign to the constant '%1'").arg(e.Name), 0, 0, e.Name);
    }
    QVariant v = e.Kind == TValueKind::Empty ? Normalize(value) : CoerceTo(e.Kind, value, Settings);
    if (e.IsObject) {
        QObject* o = ObjectOf(v);
        // An object entry stays one when it is given an object, Null or an empty value; the latter
        // two leave it holding no object. Other values turn it into a plain entry, and its object
        // reference is dropped.
        if (KindOf(v) == TValueKind::Object || !v.isValid() || VarIsNull(v)) {
            e.Object = o;
            return;
        }
        e.IsObject = false;
        e.Object = nullptr;
    }
    e.Value = std::move(v);
}

// The handler fills a local variable, so the caller's value is untouched when there is no handler
// or it returns false. That lets callers go on to their next source.
bool TScriptEngine::AskHost(const QString& name, QVariant& value)
{
    if (!Owner.OnGetValue) return false;
    QVariant v;
    if (!Owner.OnGetValue(name, v)) return false;
    value = Normalize(v);
    return true;
}

bool TScriptEngine::TellHost(const QString& name, const QVariant& value)
{
    if (!Owner.OnSetValue) return false;
    return Owner.OnSetValue(name, value);
}

const TProcDecl* TScriptEngine::FindProc(const QString& lower) const
{
    if (!Program) return nullptr;
    const auto it = Program->ProcMap.constFind(lower);
    return it == Program->ProcMap.constEnd() ? nullptr : *it;
}

// Remembers the answer under the exact spelling, misses included, which spares the lower-casing on
// repeated calls. Two spellings of one name get two entries. Compile clears the table because the
// pointers belong to the old program.
const TProcDecl* TScriptEngine::FindProcNamed(const QString& name)
{
    if (!Program) return nullptr;
    const auto it = FProcByName.constFind(name);
    if (it != FProcByName.constEnd()) return *it;
    const TProcDecl* proc = FindProc(name.toLower());
    FProcByName.insert(name, proc);
    return proc;
}

// Returns false on a script error, leaving its text and position in the Error fields and no
// program behind. The host's entries and the registered functions are not touched, so they outlive
// a recompile.
bool TScriptEngine::Compile()
{
    Program.reset();
    FProcByName.clear();
    // Expression trees remember pointers to script globals and procedures, so those built against
    // the old program must go with it.
    FExpressions.clear();
    FScriptGlobals.clear();
    FScriptGlobalIndex.clear();
    Compiled = false;
    // Cleared before parsing, so a script that fails is not parsed again on each use;
    // EnsureCompiled repeats the stored error until the text is marked as changed.
    Dirty = false;
    ErrorMsg.clear();
    ErrorName.clear();
    ErrorLine = ErrorColumn = 0;
    try {
        TParser parser(Lines);
        std::unique_ptr<TProgram> program = parser.ParseProgram();
        // Every global gets its entry and default before any initial value is evaluated. An
        // initial value may thus name a later global and read its default, and entries that nodes
        // remember during evaluation are not followed by further additions here. Names differing
        // just in case count as redeclared.
        for (const TGlobalDecl& g : program->Globals) {
            const QString lower = g.Name.toLower();
            if (FScriptGlobalIndex.contains(lower))
                throw EScriptError(QStringLiteral("Identifier redeclared: '%1'").arg(g.Name), g.Line, g.Column, g.Name);
            FScriptGlobalIndex.insert(lower, int(FScriptGlobals.size()));
            FScriptGlobals.emplace_back();
            TGlobalEntry& e = FScriptGlobals.back();
            e.Name = g.Name;
            e.Kind = g.Kind;
            // ArraySize is -1 for a plain variable. A size of 3 makes a list of three empty
            // values, and 0 an empty list.
            e.Value = g.ArraySize >= 0 ? QVariant(QVariantList(g.ArraySize, QVariant())) : DefaultOf(g.Kind);
        }
        // Must be set before the initial values run, since FindProc looks in Program and an
        // initial value may call a procedure of the script.
        Program = std::move(program);
        // Initial values and constants, in the order written.
        TFrame frame;
        TEvalCtx ctx{*this, &frame};
        for (const TGlobalDecl& g : Program->Globals) {
            if (!g.Init) continue;
            TGlobalEntry* e = FindScriptGlobal(g.Name.toLower());
            try {
                const QVariant v = g.Init->Eval(ctx);
                e->Value = g.Kind == TValueKind::Empty ? Normalize(v) : CoerceTo(g.Kind, v, Settings);
            } catch (...) {
                Rethrow(*g.Init, g.Name);
            }
            // Set once the value is in place; from here on WriteEntry refuses assignments to a
            // constant.
            e->IsConst = g.IsConst;
        }
        Compiled = true;
        return true;
    } catch (const EScriptError& e) {
        ErrorMsg = e.Text();
        ErrorLine = e.Line();
        ErrorColumn = e.Column();
        ErrorName = e.Name();
        Program.reset();
        FScriptGlobals.clear();
        FScriptGlobalIndex.clear();
        return false;
    }
}

// Compiles when the text has changed. Otherwise it returns, or throws the stored error again if
// the last compile failed. A blank script counts as nothing to compile and raises no error.
void TScriptEngine::EnsureCompiled()
{
    if (!Dirty) {
        if (!Compiled && !Lines.trimmed().isEmpty())
            throw EScriptError(ErrorMsg, ErrorLine, ErrorColumn, ErrorName);
        return;
    }
    if (!Compile()) throw EScriptError(ErrorMsg, ErrorLine, ErrorColumn, ErrorName);
}

// Slot 0 holds the result, parameters take the following slots and locals the ones assigned to
// them: with two parameters, args[0] goes to slot 1 and args[1] to slot 2. Var parameters are
// returned through args, so the caller must copy them to its own variables. Without a node, errors
// found here point at the procedure's own line.
QVariant TScriptEngine::CallProc(const TProcDecl& proc, QVariantList& args, const TNode* at)
{
    auto fail = [&](const QString& msg) {
        if (at) Fail(*at, msg, proc.Name);
        throw EScriptError(msg, proc.Line, 0, proc.Name);
    };
    if (args.size() < qsizetype(proc.Params.size()))
        fail(QStringLiteral("Not enough actual parameters for '%1'").arg(proc.Name));
    if (args.size() > qsizetype(proc.Params.size()))
        fail(QStringLiteral("Too many actual parameters for '%1'").arg(proc.Name));
    // Two separate brakes: a fixed number of nested calls, and the stack really left, which can
    // run out sooner on a thread with a small stack or with deep expressions inside each call.
    if (CallDepth >= MaxCallDepth)
        fail(QStringLiteral("Stack overflow: calls nested more than %1 deep in '%2'").arg(MaxCallDepth).arg(proc.Name));
    if (StackNearlyExhausted())
        fail(QStringLiteral("Stack overflow: calls nested too deeply in '%1'").arg(proc.Name));
    if (at) Tick(*at);
    // Raised after the checks and Tick, which may throw, and guarded at once, so the counter
    // returns to its old value however the call ends.
    ++CallDepth;
    const auto depthGuard = qScopeGuard([this] { --CallDepth; });
    TFrame frame;
    frame.Proc = &proc;
    frame.Slots.resize(size_t(proc.SlotCount));
    frame.Slots[0] = proc.IsFunction ? DefaultOf(proc.ResultKind) : QVariant();
    for (size_t i = 0; i < proc.Params.size(); ++i) {
        const TParamDecl& p = proc.Params[i];
        try {
            frame.Slots[i + 1] = p.Kind == TValueKind::Empty ? Normalize(args[qsizetype(i)]) : CoerceTo(p.Kind, args[qsizetype(i)], Settings);
        } catch (...) {
            if (at) Rethrow(*at, p.Name);
            throw;
        }
    }
    TEvalCtx ctx{*this, &frame};
    // Locals are set up in order, after the parameters, so an initial value can use the parameters
    // and the locals before it. Each starts with its default, which its own initial value would
    // read.
    for (const TLocalDecl& l : proc.Locals) {
        if (l.ArraySize >= 0) frame.Slots[size_t(l.Slot)] = QVariantList(l.ArraySize, QVariant());
        else frame.Slots[size_t(l.Slot)] = DefaultOf(l.Kind);
        if (l.Init) {
            const QVariant v = l.Init->Eval(ctx);
            frame.Slots[size_t(l.Slot)] = l.Kind == TValueKind::Empty ? Normalize(v) : CoerceTo(l.Kind, v, Settings);
        }
    }
    // The returned flow is ignored: Exit has done its work by ending the body, and a value given
    // to it is already in slot 0.
    proc.Body->Exec(ctx);
    // Reached when the body ends without an exception; after an error args keeps what the caller
    // passed in.
    for (size_t i = 0; i < proc.Params.size(); ++i)
        if (proc.Params[i].IsVar) args[qsizetype(i)] = frame.Slots[i + 1];
    return proc.IsFunction ? frame.Slots[0] : QVariant();
}

void TScriptEngine::ExecuteMain()
{
    EnsureCompiled();
    if (!Program || !Program->Main) return;
    const TRunScope scope(*this);
    TFrame frame;
    TEvalCtx ctx{*this, &frame};
    try {
        Program->Main->Exec(ctx);
    } catch (...) {
        Rethrow(*Program->Main, QString());
    }
}

// Evaluates a single expression against the compiled script. Trees are kept by their exact text,
// so a repeated expression is parsed once. Text that fails to parse is not stored, because the
// parser throws before the insert.
QVariant TScriptEngine::EvaluateText(const QString& expression)
{
    if (Dirty && !Lines.trimmed().isEmpty()) EnsureCompiled();
    // Shared ownership keeps this tree alive while it runs, even if evaluating it recompiles the
    // script and empties FExpressions.
    std::shared_ptr<TExpr> expr;
    const auto it = FExpressions.constFind(expression);
    if (it != FExpressions.constEnd()) {
        expr = *it;
    } else {
        TParser parser(expression);
        expr = std::shared_ptr<TExpr>(parser.ParseSingleExpression().release());
        // The store is emptied as a whole once it holds more than 20000 texts and a new one
        // arrives. This waits for the outermost evaluation, so nested ones may take it past that
        // number.
        if (EvalDepth == 0 && FExpressions.size() > 20000) FExpressions.clear();
        FExpressions.insert(expression, expr);
    }
    const TRunScope scope(*this);
    TFrame frame;
    TEvalCtx ctx{*this, &frame};
    ++EvalDepth;
    const auto guard = qScopeGuard([this] { --EvalDepth; });
    // The 65th evaluation nested in others is refused, or an earlier one if the stack runs short.
    // The guard above is already set, so the counter is right after the error too.
    if (EvalDepth > 64 || StackNearlyExhausted())
        Fail(*expr, QStringLiteral("Expressions evaluated inside each other too deeply"), expression);
    try {
        return expr->Eval(ctx);
    } catch (...) {
        Rethrow(*expr, QString());
    }
}

// OnIdle comes first, so a stop requested inside it takes effect in this same check. The order
// also means a requested stop wins over the time limit when both apply.
void TScriptEngine::CheckRun(const TNode& at)
{
    if (Owner.OnIdle) Owner.OnIdle();
    if (StopRequested) {
        // Cleared before throwing, or the next run would be stopped at its first check.
        StopRequested = false;
        throw EAbort(QStringLiteral("The script was stopped at line %1").arg(at.Line));
    }
    // A limit of zero or less switches this off, and it applies while a run is in progress. A
    // limit of 1500 is reported as 1.5 seconds.
    if (MaxRunMs > 0 && RunDepth > 0 && RunTimer.isValid() && RunTimer.elapsed() > MaxRunMs)
        throw EScriptOverrun(QStringLiteral("The script did not end within %1 seconds and was stopped (an endless loop?)")
                                 .arg(double(MaxRunMs) / 1000.0),
                             at.Line, at.Column);
}

// Runs a statement block with self as the current object. The parsed program is shared by all
// components with the same text; this works because TNameExpr looks up members of Self afresh and
// does not remember them.
void TScriptEngine::RunObjectScript(const QString& text, QObject* self)
{
    if (Dirty && !Lines.trimmed().isEmpty()) EnsureCompiled();
    std::shared_ptr<TProgram> program = FObjectScripts.value(text);
    if (!program) {
        TParser parser(text);
        program = std::shared_ptr<TProgram>(parser.ParseProgram().release());
        if (!program->Globals.empty() || !program->Procs.empty())
            throw EScriptError(QStringLiteral("A component's script is a statement block; declarations belong in the report's script"),
                               program->Globals.empty() ? program->Procs.front()->Line : program->Globals.front().Line);
        FObjectScripts.insert(text, program);
    }
    if (!program->Main) return;
    // Scripts can nest, so the previous object is put back on every way out. Held as a QPointer,
    // it becomes null if that object is deleted while the inner script runs.
    const QPointer<QObject> savedSelf = Self;
    Self = self;
    const auto restoreSelf = qScopeGuard([&] { Self = savedSelf; });
    const TRunScope scope(*this);
    TFrame frame;
    TEvalCtx ctx{*this, &frame};
    try {
        program->Main->Exec(ctx);
    } catch (...) {
        Rethrow(*program->Main, QString());
    }
}

// The current object goes before the default one, so its method hides one of the same name there.
// Null means neither has it.
QObject* TScriptEngine::SelfWithMethod(const QString& lower)
{
    if (QObject* self = Self.data(); self && HasMethod(self, lower)) return self;
    if (QObject* self = DefaultSelf.data(); self && HasMethod(self, lower)) return self;
    return nullptr;
}

// ================================================================ expressions

void TExpr::Assign(TEvalCtx& ctx, const QVariant&) const
{
    // Reached by node types that do not override Assign, such as constants, operators and calls.
    ctx.Engine.Fail(*this, QStringLiteral("Left side cannot be assigned to"), DisplayName());
}

QVariant TLocalExpr::Eval(TEvalCtx& ctx) const { return ctx.Frame->Slots[size_t(Slot)]; }

// A local without a declared kind takes whatever it is given; one with a kind converts the value,
// and keeps the old one if that fails.
void TLocalExpr::Assign(TEvalCtx& ctx, const QVariant& value) const
{
    QVariant& slot = ctx.Frame->Slots[size_t(Slot)];
    if (Kind == TValueKind::Empty) {
        slot = Normalize(value);
        return;
    }
    try {
        slot = CoerceTo(Kind, value, ctx.Engine.Settings);
    } catch (...) {
        ctx.Engine.Rethrow(*this, Name);
    }
}

// Tries, in order, a script global, a script procedure, a host entry, a registered function, a
// member of Self, OnGetValue and a member of DefaultSelf. The order decides which one a shared
// name means. Just the two kinds of entry are remembered, since members depend on the current
// object and OnGetValue may answer differently each time.
QVariant TNameExpr::Eval(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    // What is remembered is the entry, not its value, so later assignments to the variable are
    // seen.
    if (CacheKind != TCache::None) return en.ReadEntry(*static_cast<TGlobalEntry*>(Cached));
    if (TGlobalEntry* g = en.FindScriptGlobal(Lower)) {
        CacheKind = TCache::ScriptGlobal;
        Cached = g;
        return en.ReadEntry(*g);
    }
    if (const TProcDecl* p = en.FindProc(Lower)) {
        // A bare procedure name is a call with no arguments; if the procedure has parameters,
        // CallProc reports that too few were given.
        QVariantList args;
        return en.CallProc(*p, args, this);
    }
    if (TGlobalEntry* h = en.FindHost(Lower)) {
        CacheKind = TCache::HostEntry;
        Cached = h;
        return en.ReadEntry(*h);
    }
    if (TFunctionEntry* f = en.FindFunction(Lower)) {
        // A temporary call node with no arguments lets TCallExpr::Eval do the argument check,
        // conversion and error handling, so Name and Name() behave alike for functions.
        TCallExpr call;
        call.Line = Line;
        call.Column = Column;
        call.Name = Name;
        call.Lower = Lower;
        call.CachedFunction = f;
        return call.Eval(ctx);
    }
    if (QObject* self = en.Self.data(); self && en.HasMember(self, Lower)) return en.GetMember(self, Name, Lower, *this);
    QVariant v;
    if (en.AskHost(Name, v)) return v;
    if (QObject* self = en.DefaultSelf.data(); self && en.HasMember(self, Lower)) return en.GetMember(self, Name, Lower, *this);
    en.FailUnknown(*this, QStringLiteral("Undeclared identifier: '%1'").arg(Name), Name);
}

// Shares the remembered entry with Eval. The order differs from reading: members of both Self and
// DefaultSelf come before the host's handler, which is asked last.
void TNameExpr::Assign(TEvalCtx& ctx, const QVariant& value) const
{
    TScriptEngine& en = ctx.Engine;
    TGlobalEntry* e = CacheKind != TCache::None ? static_cast<TGlobalEntry*>(Cached) : nullptr;
    if (!e) {
        if ((e = en.FindScriptGlobal(Lower))) {
            CacheKind = TCache::ScriptGlobal;
            Cached = e;
        } else if ((e = en.FindHost(Lower))) {
            CacheKind = TCache::HostEntry;
            Cached = e;
        }
    }
    if (e) {
        // A text given to a component's name goes to its Text: Memo1 := 'Total'.
        if (e->IsObject && e->Object && KindOf(value) != TValueKind::Object && KindOf(value) != TValueKind::Null
            && KindOf(value) != TValueKind::Empty && en.HasMember(e->Object.data(), QStringLiteral("text"))) {
            en.SetMember(e->Object.data(), QStringLiteral("Text"), QStringLiteral("text"), value, *this);
            return;
        }
        try {
            en.WriteEntry(*e, value, this);
        } catch (...) {
            en.Rethrow(*this, Name);
        }
        return;
    }
    if (QObject* self = en.Self.data(); self && en.HasMember(self, Lower)) {
        en.SetMember(self, Name, Lower, value, *this);
        return;
    }
    if (QObject* self = en.DefaultSelf.data(); self && en.HasMember(self, Lower)) {
        en.SetMember(self, Name, Lower, value, *this);
        return;
    }
    try {
        if (en.TellHost(Name, value)) return;
    } catch (...) {
        en.Rethrow(*this, QString()); // the host refused the name: the error names the line
    }
    en.FailUnknown(*this, QStringLiteral("Undeclared identifier: '%1'").arg(Name), Name);
}

// The host's answer wins. If it has none, the text is read as a name when Fallback exists, and an
// unknown name there becomes an error that quotes the whole angle text. Other errors from
// Fallback, such as a failed conversion, pass through.
QVariant TAngleExpr::Eval(TEvalCtx& ctx) const
{
    QVariant v;
    if (ctx.Engine.AskHost(Raw, v)) return v;
    if (Fallback) {
        try {
            return Fallback->Eval(ctx);
        } catch (const EScriptUnknownName&) {
        }
    }
    ctx.Engine.FailUnknown(*this, QStringLiteral("Unknown variable or field: '<%1>'").arg(Raw), Raw);
}

// One element without a range gives its value, not a list: [5] yields 5, while [1..3] yields a
// list of 1, 2 and 3 and [1, 5] a list of two. TInExpr therefore reads Elements itself when it
// tests membership.
QVariant TBracketExpr::Eval(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    if (!Parsed) {
        QVariant v;
        if (en.AskHost(Raw.trimmed(), v)) return v;
        en.FailUnknown(*this, QStringLiteral("Unknown variable or field: '[%1]'").arg(Raw), Raw);
    }
    if (Elements.size() == 1 && !Elements[0].High) {
        try {
            // The contents may read as an expression and still be a value name of the host, so an
            // unknown name is retried with the whole bracket text before the error goes on.
            return Elements[0].Low->Eval(ctx);
        } catch (const EScriptUnknownName&) {
            QVariant v;
            if (en.AskHost(Raw.trimmed(), v)) return v;
            throw;
        }
    }
    QVariantList list;
    for (const TElement& el : Elements) {
        const QVariant low = el.Low->Eval(ctx);
        if (!el.High) {
            list.append(low);
            continue;
        }
        const QVariant high = el.High->Eval(ctx);
        try {
            if (KindOf(low) == TValueKind::String && KindOf(high) == TValueKind::String) {
                const QString a = low.toString(), b = high.toString();
                if (a.size() != 1 || b.size() != 1) en.Fail(*this, QStringLiteral("Invalid set range"), Raw);
                // 'a'..'c' adds three one-character strings; a range whose low end is higher adds
                // nothing.
                for (char16_t c = a[0].unicode(); c <= b[0].unicode(); ++c) {
                    list.append(QString(QChar(c)));
                    // The last code unit must end the loop here, as the increment would wrap to 0
                    // and the condition would hold again.
                    if (c == 0xFFFF) break;
                }
            } else {
                const std::int64_t a = ToInt(low, en.Settings), b = ToInt(high, en.Settings);
                // Checked before the list is filled, to bound its memory. A difference of exactly
                // 65536 is still accepted.
                if (b - a > 65536) en.Fail(*this, QStringLiteral("Set range too large"), Raw);
                for (std::int64_t i = a; i <= b; ++i) list.append(MakeInt(i));
            }
        } catch (...) {
            en.Rethrow(*this, QString());
        }
    }
    return list;
}

QVariant TUnaryExpr::Eval(TEvalCtx& ctx) const
{
    const QVariant v = Operand->Eval(ctx);
    try {
        switch (Op) {
        case TOp::Neg: return Negate(v, ctx.Engine.Settings);
        case TOp::Not: return NotOp(v, ctx.Engine.Settings);
        case TOp::Plus: return v;
        }
    } catch (...) {
        ctx.Engine.Rethrow(*this, QString());
    }
    return v;
}

QVariant TBinaryExpr::Eval(TEvalCtx& ctx) const
{
    const QVariant a = Left->Eval(ctx);
    // A Boolean left side can settle the result, and the right side is then not evaluated, so a
    // guard such as (o <> nil) and o.Visible works. With other kinds both sides are evaluated and
    // go to BinaryOp.
    if (Op == TBinOp::And || Op == TBinOp::Or) {
        if (KindOf(a) == TValueKind::Bool) {
            const bool x = a.toBool();
            if (Op == TBinOp::And && !x) return false;
            if (Op == TBinOp::Or && x) return true;
        }
    }
    const QVariant b = Right->Eval(ctx);
    try {
        return BinaryOp(Op, a, b, ctx.Engine.Settings);
    } catch (...) {
        ctx.Engine.Rethrow(*this, QString());
    }
}

// For a bracket list, elements are evaluated one by one and the search ends at the first match, so
// later ones may not run. A range needs both comparisons to hold and both flags to remain true.
// For other right sides the value is evaluated once and searched as a list or tested as bits.
QVariant TInExpr::Eval(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    const QVariant x = Left->Eval(ctx);
    try {
        if (auto* set = dynamic_cast<const TBracketExpr*>(Right.get()); set && set->Parsed) {
            for (const TBracketExpr::TElement& el : set->Elements) {
                const QVariant low = el.Low->Eval(ctx);
                if (!el.High) {
                    if (ValuesEqual(x, low, en.Settings)) return true;
                    continue;
                }
                const QVariant high = el.High->Eval(ctx);
                bool c1 = true, c2 = true;
                if (Compare(low, x, en.Settings, c1) <= 0 && Compare(x, high, en.Settings, c2) <= 0 && c1 && c2) return true;
            }
            return false;
        }
        const QVariant s = Right->Eval(ctx);
        switch (KindOf(s)) {
        case TValueKind::List:
            for (const QVariant& e : Normalize(s).toList())
                if (ValuesEqual(x, e, en.Settings)) return true;
            return false;
        case TValueKind::Int: case TValueKind::Empty: {
            const std::int64_t mask = ToInt(x, en.Settings);
            // All bits of the left value must be set in the right one. With 6 on the right, 4
            // matches (6 and 4 is 4) but 5 does not (6 and 5 is 4). Zero on the left matches
            // nothing.
            return mask != 0 && (ToInt(s, en.Settings) & mask) == mask;
        }
        default:
            en.Fail(*this, QStringLiteral("Set expected after 'in', found %1").arg(KindName(s)));
        }
    } catch (...) {
        en.Rethrow(*this, QString());
    }
}

QVariant TIsExpr::Eval(TEvalCtx& ctx) const
{
    const QVariant v = Left->Eval(ctx);
    QObject* o = ObjectOf(v);
    return o != nullptr && ctx.Engine.InheritsClass(o, ClassName);
}

namespace enginedetail {

// Host functions may change their arguments; the changes reach plain variables of the script
// and of the host, never properties or names only the host's OnGetValue knows.
bool IsVariableReference(TScriptEngine& en, const TExpr& e)
{
    if (dynamic_cast<const TLocalExpr*>(&e)) return true;
    if (auto* n = dynamic_cast<const TNameExpr*>(&e)) {
        if (en.FindScriptGlobal(n->Lower)) return true;
        const TGlobalEntry* h = en.FindHost(n->Lower);
        return h && !h->IsConst;
    }
    return false;
}

} // namespace enginedetail

using namespace enginedetail;

// Looks for a script procedure, a registered function, a method of the current or default object
// and last a class cast. The first two are remembered in the node; methods are looked up on each
// call because the object can change. A script procedure hides a registered function of the same
// name.
QVariant TCallExpr::Eval(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    if (!CachedProc && !CachedFunction) {
        if (const TProcDecl* p = en.FindProc(Lower)) CachedProc = p;
        else if (TFunctionEntry* f = en.FindFunction(Lower)) CachedFunction = f;
    }
    if (CachedProc) {
        QVariantList args;
        args.reserve(qsizetype(Args.size()));
        for (const TExprPtr& a : Args) args.append(a->Eval(ctx));
        QVariant result = en.CallProc(*CachedProc, args, this);
        // Var parameters work by copying in and out: the procedure changes its own slot and the
        // caller's variable gets the final value here, after the return. Until then, code inside
        // the procedure that reads the caller's variable directly sees the old value.
        for (size_t i = 0; i < CachedProc->Params.size() && i < Args.size(); ++i) {
            if (!CachedProc->Params[i].IsVar) continue;
            if (!Args[i]->IsAssignable())
                en.Fail(*Args[i], QStringLiteral("Variable required for the var parameter '%1' of '%2'").arg(CachedProc->Params[i].Name, Name), Name);
            Args[i]->Assign(ctx, args[qsizetype(i)]);
        }
        return result;
    }
    if (const TFunctionEntry* f = CachedFunction) {
        const int n = int(Args.size());
        if (n < f->MinArgs) en.Fail(*this, QStringLiteral("Not enough actual parameters for '%1'").arg(Name), Name);
        if (f->MaxArgs >= 0 && n > f->MaxArgs) en.Fail(*this, QStringLiteral("Too many actual parameters for '%1'").arg(Name), Name);
        switch (f->Type) {
        case TFunctionEntry::TType::Lazy:
            try {
                // Called before any argument is evaluated; the callback evaluates what it needs
                // from the node.
                return f->LazyFn(ctx, *this);
            } catch (...) {
                en.Rethrow(*this, Name);
            }
        case TFunctionEntry::TType::Raw:
            try {
                // Gets the source text of the arguments, which are not evaluated here.
                return Normalize(f->RawFn(ArgTexts));
            } catch (...) {
                en.Rethrow(*this, Name);
            }
        default: break;
        }
        QVariantList args;
        args.reserve(n);
        for (const TExprPtr& a : Args) args.append(a->Eval(ctx));
        // A snapshot for the comparison below, taken just for host functions. Qt shares list data
        // until one copy changes, so it costs little when the function leaves its arguments alone.
        const QVariantList before = f->Type == TFunctionEntry::TType::Host ? args : QVariantList();
        QVariant result;
        try {
            result = Normalize(f->Fn(args));
        } catch (...) {
            en.Rethrow(*this, Name);
        }
        for (int i = 0; i < n && i < args.size(); ++i) {
            bool writeBack = false;
            // Library functions state by mask which arguments return; the test against 32 keeps
            // the shift within the width of the mask. Host functions state nothing, so an argument
            // is written back if it is a plain variable and changed. The types are compared as
            // well, because QVariant finds the integer 1 equal to the floating-point 1.0.
            if (f->Type == TFunctionEntry::TType::Library) writeBack = i < 32 && (f->VarMask & (1u << i));
            else writeBack = IsVariableReference(en, *Args[size_t(i)]) && (args[i].metaType() != before[i].metaType() || args[i] != before[i]);
            if (!writeBack) continue;
            if (!Args[size_t(i)]->IsAssignable())
                en.Fail(*Args[size_t(i)], QStringLiteral("Variable required for parameter %1 of '%2'").arg(i + 1).arg(Name), Name);
            Args[size_t(i)]->Assign(ctx, args[i]);
        }
        return result;
    }
    // A method of the component whose script runs, or of the report: ShowBand(Child1).
    if (QObject* self = en.SelfWithMethod(Lower)) {
        QVariantList args;
        args.reserve(qsizetype(Args.size()));
        for (const TExprPtr& a : Args) args.append(a->Eval(ctx));
        return en.InvokeMethod(self, Name, Lower, args, *this);
    }
    // A class cast: TfrxMemoView(Sender).
    if (Args.size() == 1) {
        const QVariant v = Args[0]->Eval(ctx);
        const TValueKind k = KindOf(v);
        // Null casts to a null object under any name. An empty value does so just when the name
        // starts with t; otherwise the name is reported as undeclared, as it is for numbers and
        // text.
        if (k == TValueKind::Object || k == TValueKind::Null || (k == TValueKind::Empty && Lower.startsWith(u't'))) {
            QObject* o = ObjectOf(v);
            const auto alias = en.CastAliases.constFind(Lower);
            // An object passes if it inherits the named class or the class that CastAliases gives
            // for that name. The cast changes nothing about the object; it is a check.
            if (o && !en.InheritsClass(o, Name) && !(alias != en.CastAliases.constEnd() && en.InheritsClass(o, *alias)))
                en.Fail(*this, QStringLiteral("Invalid class typecast: %1 is not a %2").arg(QString::fromLatin1(o->metaObject()->className()), Name), Name);
            return MakeObject(o);
        }
    }
    en.FailUnknown(*this, QStringLiteral("Undeclared identifier: '%1'").arg(Name), Name);
}

namespace enginedetail {

// Evaluates the part before the dot and returns a non-null object or throws, so callers need no
// null check. A value of the wrong kind and a missing object get different messages, both placed
// at the node given as at.
QObject* ObjectOperand(TEvalCtx& ctx, const TExpr& objectExpr, const TExpr& at, const QString& member)
{
    const QVariant v = objectExpr.Eval(ctx);
    const TValueKind k = KindOf(v);
    if (k != TValueKind::Object && k != TValueKind::Null && k != TValueKind::Empty)
        ctx.Engine.Fail(at, QStringLiteral("'%1' is not an object (reading '%2')").arg(objectExpr.DisplayName(), member), member);
    QObject* o = ObjectOf(v);
    if (!o) ctx.Engine.Fail(at, QStringLiteral("Object '%1' is nil (reading '%2')").arg(objectExpr.DisplayName(), member), member);
    return o;
}

// Lists count from 0 and strings from 1: index 1 of 'abc' is 'a', while index 1 of a list is its
// second element. Indexing Null or an empty value yields Null without looking at the index, so a
// missing inner list does not stop a read.
QVariant IndexValue(TScriptEngine& en, const TExpr& at, const QVariant& container, const QVariant& index)
{
    const TValueKind k = KindOf(container);
    if (k == TValueKind::List) {
        const QVariantList l = Normalize(container).toList();
        const std::int64_t i = ToInt(index, en.Settings);
        if (i < 0 || i >= l.size()) en.Fail(at, QStringLiteral("Index out of bounds: %1").arg(i), at.DisplayName());
        return l[qsizetype(i)];
    }
    if (k == TValueKind::String) {
        const QString s = Normalize(container).toString();
        const std::int64_t i = ToInt(index, en.Settings);
        if (i < 1 || i > s.size()) en.Fail(at, QStringLiteral("Index out of bounds: %1").arg(i), at.DisplayName());
        return QString(s[qsizetype(i - 1)]);
    }
    if (k == TValueKind::Null || k == TValueKind::Empty) return VarNull();
    en.Fail(at, QStringLiteral("'%1' cannot be indexed").arg(at.DisplayName()), at.DisplayName());
}

// Works on a copy and returns it; nothing changes until the caller stores the result. A string
// keeps its length and takes exactly one character at an existing position. A list grows as
// needed, and an empty or Null container becomes a new list.
QVariant StoreIndex(TScriptEngine& en, const TExpr& at, const QVariant& container, const QVariant& index, const QVariant& value)
{
    const TValueKind k = KindOf(container);
    if (k == TValueKind::String) {
        QString s = Normalize(container).toString();
        const std::int64_t i = ToInt(index, en.Settings);
        if (i < 1 || i > s.size()) en.Fail(at, QStringLiteral("Index out of bounds: %1").arg(i), at.DisplayName());
        const QString c = ToStr(value, en.Settings);
        if (c.size() != 1) en.Fail(at, QStringLiteral("A character expected"), at.DisplayName());
        s[qsizetype(i - 1)] = c[0];
        return s;
    }
    if (k != TValueKind::List && k != TValueKind::Empty && k != TValueKind::Null)
        en.Fail(at, QStringLiteral("'%1' cannot be indexed").arg(at.DisplayName()), at.DisplayName());
    QVariantList l = k == TValueKind::List ? Normalize(container).toList() : QVariantList();
    const std::int64_t i = ToInt(index, en.Settings);
    // Bounds the growth below, so a wrong index cannot fill memory. Storing at index 4 in a list
    // of two makes five elements, with 2 and 3 left empty.
    if (i < 0 || i > 1000000) en.Fail(at, QStringLiteral("Index out of bounds: %1").arg(i), at.DisplayName());
    while (l.size() <= i) l.append(QVariant());
    l[qsizetype(i)] = Normalize(value);
    return l;
}

} // namespace enginedetail

using namespace enginedetail;

QVariant TMemberExpr::Eval(TEvalCtx& ctx) const
{
    QObject* o = ObjectOperand(ctx, *Object, *this, Name);
    return ctx.Engine.GetMember(o, Name, Lower, *this);
}

void TMemberExpr::Assign(TEvalCtx& ctx, const QVariant& value) const
{
    QObject* o = ObjectOperand(ctx, *Object, *this, Name);
    ctx.Engine.SetMember(o, Name, Lower, value, *this);
}

namespace enginedetail {
// Declared ahead of its definition because TMethodCallExpr::Eval already needs it.
const QString& GetIndexedName();
} // namespace enginedetail

QVariant TMethodCallExpr::Eval(TEvalCtx& ctx) const
{
    QObject* o = ObjectOperand(ctx, *Object, *this, Name);
    QVariantList args;
    args.reserve(qsizetype(Args.size()));
    for (const TExprPtr& a : Args) args.append(a->Eval(ctx));
    // No method of that name: an indexed property read with its index in parentheses
    // (Report.Variables.Variables('Name')).
    if (!args.isEmpty() && !ctx.Engine.HasMethod(o, Lower) && ctx.Engine.HasMethod(o, enginedetail::GetIndexedName())) {
        // The indexed reader takes a name and one index value. A single argument is passed as it
        // is, while two or more are packed into one list.
        QVariantList indexed{Name, args.size() == 1 ? args.front() : QVariant(args)};
        return ctx.Engine.InvokeMethod(o, QStringLiteral("GetIndexedProp"), enginedetail::GetIndexedName(), indexed, *this);
    }
    return ctx.Engine.InvokeMethod(o, Name, Lower, args, *this);
}

namespace enginedetail {

// One index stays a plain value and several become a list, so an indexed property receives the
// same two or three arguments whatever the number of indices.
QVariant IndexArgument(TEvalCtx& ctx, const std::vector<TExprPtr>& indices)
{
    if (indices.size() == 1) return indices[0]->Eval(ctx);
    QVariantList l;
    for (const TExprPtr& i : indices) l.append(i->Eval(ctx));
    return l;
}

// Kept in lower case, the form in which method names are looked up, and built once for all calls.
const QString& GetIndexedName()
{
    static const QString n = QStringLiteral("getindexedprop");
    return n;
}
const QString& SetIndexedName()
{
    static const QString n = QStringLiteral("setindexedprop");
    return n;
}

} // namespace enginedetail

// For o.P[i] the object is first asked for P by name and index, then the object held in P for its
// unnamed indexed property, and last P's value is indexed as a list or string. The member node is
// taken apart here so that o is evaluated once.
QVariant TIndexExpr::Eval(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    if (auto* m = dynamic_cast<const TMemberExpr*>(Base.get())) {
        QObject* o = ObjectOperand(ctx, *m->Object, *m, m->Name);
        const QVariant index = IndexArgument(ctx, Indices);
        if (en.HasMethod(o, GetIndexedName())) {
            QVariantList args{m->Name, index};
            return en.InvokeMethod(o, QStringLiteral("GetIndexedProp"), GetIndexedName(), args, *this);
        }
        const QVariant container = en.GetMember(o, m->Name, m->Lower, *m);
        if (QObject* inner = ObjectOf(container); inner && en.HasMethod(inner, GetIndexedName())) {
            QVariantList args{QString(), index};
            return en.InvokeMethod(inner, QStringLiteral("GetIndexedProp"), GetIndexedName(), args, *this);
        }
        try {
            return IndexValue(en, *this, container, index);
        } catch (...) {
            en.Rethrow(*this, m->Name);
        }
    }
    QVariant value = Base->Eval(ctx);
    if (QObject* o = ObjectOf(value)) {
        const QVariant index = IndexArgument(ctx, Indices);
        if (!en.HasMethod(o, GetIndexedName())) en.Fail(*this, QStringLiteral("'%1' has no default indexed property").arg(Base->DisplayName()), Base->DisplayName());
        // The empty name asks for the object's default indexed property.
        QVariantList args{QString(), index};
        return en.InvokeMethod(o, QStringLiteral("GetIndexedProp"), GetIndexedName(), args, *this);
    }
    try {
        // Several indices are applied from left to right: a[1, 2] takes element 1 of a and then
        // element 2 of that. If the inner value is a string, the second index picks a character.
        for (const TExprPtr& i : Indices) value = IndexValue(en, *this, value, i->Eval(ctx));
    } catch (...) {
        en.Rethrow(*this, Base->DisplayName());
    }
    return value;
}

// Follows the same choices as Eval, with the indexed writer in place of the reader. Lists and
// strings are values, so a changed copy is made and the whole of it is assigned back to the
// property or variable.
void TIndexExpr::Assign(TEvalCtx& ctx, const QVariant& value) const
{
    TScriptEngine& en = ctx.Engine;
    if (auto* m = dynamic_cast<const TMemberExpr*>(Base.get())) {
        QObject* o = ObjectOperand(ctx, *m->Object, *m, m->Name);
        const QVariant index = IndexArgument(ctx, Indices);
        if (en.HasMethod(o, SetIndexedName())) {
            QVariantList args{m->Name, index, value};
            en.InvokeMethod(o, QStringLiteral("SetIndexedProp"), SetIndexedName(), args, *this);
            return;
        }
        const QVariant container = en.GetMember(o, m->Name, m->Lower, *m);
        if (QObject* inner = ObjectOf(container); inner && en.HasMethod(inner, SetIndexedName())) {
            QVariantList args{QString(), index, value};
            en.InvokeMethod(inner, QStringLiteral("SetIndexedProp"), SetIndexedName(), args, *this);
            return;
        }
        QVariant updated;
        try {
            updated = StoreIndex(en, *this, container, index, value);
        } catch (...) {
            en.Rethrow(*this, m->Name);
        }
        // The property is written as a whole, so its setter runs even though one element changed.
        en.SetMember(o, m->Name, m->Lower, updated, *m);
        return;
    }
    // An array the script has not made yet is made by its first element (BARIS[n] := x).
    QVariant container;
    // An unknown name leaves the container empty, from which StoreIndex makes a list. The
    // assignment at the end must still find a place for that name, or it reports it as undeclared.
    try {
        container = Base->Eval(ctx);
    } catch (const EScriptUnknownName&) {
        if (!Base->IsAssignable()) throw;
    }
    if (QObject* o = ObjectOf(container)) {
        if (!en.HasMethod(o, SetIndexedName())) en.Fail(*this, QStringLiteral("'%1' has no default indexed property").arg(Base->DisplayName()), Base->DisplayName());
        QVariantList args{QString(), IndexArgument(ctx, Indices), value};
        en.InvokeMethod(o, QStringLiteral("SetIndexedProp"), SetIndexedName(), args, *this);
        return;
    }
    // a[i, j] := v stores into the nested lists from the inside out.
    std::vector<QVariant> indexValues;
    for (const TExprPtr& i : Indices) indexValues.push_back(i->Eval(ctx));
    // Holds the container at each level, outermost first. A missing or out-of-range level is
    // entered as an empty value, which StoreIndex turns into a list, or rejects later if the index
    // is negative.
    std::vector<QVariant> chain{container};
    QVariant updated;
    try {
        for (size_t k = 0; k + 1 < indexValues.size(); ++k) {
            const QVariant& c = chain.back();
            const TValueKind kind = KindOf(c);
            const QVariantList l = kind == TValueKind::List ? Normalize(c).toList() : QVariantList();
            const std::int64_t ix = ToInt(indexValues[k], en.Settings);
            chain.push_back(ix >= 0 && ix < l.size() ? l[qsizetype(ix)] : QVariant());
        }
        updated = value;
        // With a = [[1, 2]] and a[0, 1] := 9, the chain is a and [1, 2]. The last index makes [1,
        // 9] from the inner list, then the first one puts that into a, giving [[1, 9]].
        for (size_t k = indexValues.size(); k-- > 0;) updated = StoreIndex(en, *this, chain[k], indexValues[k], updated);
    } catch (...) {
        en.Rethrow(*this, Base->DisplayName());
    }
    if (!Base->IsAssignable()) en.Fail(*this, QStringLiteral("Left side cannot be assigned to"), Base->DisplayName());
    Base->Assign(ctx, updated);
}

// ================================================================ statements

TFlow TAssignStmt::Exec(TEvalCtx& ctx) const
{
    // The right side is evaluated before the target's object and indices, so its side effects are
    // seen by them. If it fails, the target is not touched.
    Target->Assign(ctx, Value->Eval(ctx));
    return TFlow::Normal;
}

TFlow TExprStmt::Exec(TEvalCtx& ctx) const
{
    Expr->Eval(ctx);
    return TFlow::Normal;
}

TFlow TCompoundStmt::Exec(TEvalCtx& ctx) const
{
    for (const TStmtPtr& s : Body) {
        TFlow f;
        try {
            // A foreign exception gets this statement's position here if no inner node has given
            // it one already.
            f = s->Exec(ctx);
        } catch (...) {
            ctx.Engine.Rethrow(*s, QString());
        }
        // The rest of the block is skipped and the flow is handed up to the enclosing loop or, for
        // Exit, to the end of the procedure.
        if (f != TFlow::Normal) return f;
    }
    return TFlow::Normal;
}

namespace enginedetail {

// Null counts as false rather than as a conversion error. Booleans take the short way without
// ToBool, which matters as loops come here on each pass.
bool Condition(TEvalCtx& ctx, const TExpr& e)
{
    const QVariant v = e.Eval(ctx);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (KindOf(v) == TValueKind::Null) return false;
    try {
        return ToBool(v, ctx.Engine.Settings);
    } catch (...) {
        ctx.Engine.Rethrow(e, QString());
    }
}

} // namespace enginedetail

TFlow TIfStmt::Exec(TEvalCtx& ctx) const
{
    if (Condition(ctx, *Cond)) return Then ? Then->Exec(ctx) : TFlow::Normal;
    return Else ? Else->Exec(ctx) : TFlow::Normal;
}

TFlow TWhileStmt::Exec(TEvalCtx& ctx) const
{
    while (Condition(ctx, *Cond)) {
        // Called on every pass, even with an empty body, so a loop without statements is counted
        // too. Continue needs no case of its own: the next step is the condition either way.
        ctx.Engine.Tick(*this);
        const TFlow f = Body ? Body->Exec(ctx) : TFlow::Normal;
        if (f == TFlow::Break) break;
        if (f == TFlow::Exit) return f;
    }
    return TFlow::Normal;
}

TFlow TRepeatStmt::Exec(TEvalCtx& ctx) const
{
    for (;;) {
        ctx.Engine.Tick(*this);
        TFlow f = TFlow::Normal;
        for (const TStmtPtr& s : Body) {
            try {
                f = s->Exec(ctx);
            } catch (...) {
                ctx.Engine.Rethrow(*s, QString());
            }
            // Leaves just the list of statements. After Continue the until condition below is
            // still tested, so Continue can end the loop.
            if (f != TFlow::Normal) break;
        }
        if (f == TFlow::Break) break;
        if (f == TFlow::Exit) return f;
        // The condition ends the loop when true, the reverse of while, and is tested after the
        // body, which therefore runs at least once.
        if (Condition(ctx, *Cond)) break;
    }
    return TFlow::Normal;
}

// Both bounds are evaluated once, before the first pass, so changing them in the body has no
// effect. The count is kept in i, not in the script's variable: assigning to that variable in the
// body does not alter the number of passes.
TFlow TForStmt::Exec(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    std::int64_t from = 0, to = 0;
    try {
        from = ToInt(From->Eval(ctx), en.Settings);
        to = ToInt(To->Eval(ctx), en.Settings);
    } catch (...) {
        en.Rethrow(*this, Var->DisplayName());
    }
    if (Down ? from < to : from > to) return TFlow::Normal;
    for (std::int64_t i = from;; Down ? --i : ++i) {
        en.Tick(*this);
        Var->Assign(ctx, MakeInt(i));
        const TFlow f = Body ? Body->Exec(ctx) : TFlow::Normal;
        if (f == TFlow::Break) break;
        if (f == TFlow::Exit) return f;
        // Tested before the step, so i does not move past the end and cannot overflow when the
        // bound is the largest integer. For 3 to 5 the variable gets 3, 4 and 5 and still holds 5
        // afterwards.
        if (i == to) break;
    }
    return TFlow::Normal;
}

// The selector is evaluated once. Labels are evaluated in the order written until one matches, and
// that branch alone runs; with overlapping labels such as 1..5 and 3, the earlier one wins for 3.
TFlow TCaseStmt::Exec(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    const QVariant sel = Selector->Eval(ctx);
    for (const TBranch& b : Branches) {
        for (const auto& label : b.Labels) {
            bool hit = false;
            try {
                const QVariant low = label.first->Eval(ctx);
                if (!label.second) {
                    hit = ValuesEqual(sel, low, en.Settings);
                } else {
                    const QVariant high = label.second->Eval(ctx);
                    bool c1 = true, c2 = true;
                    hit = Compare(low, sel, en.Settings, c1) <= 0 && Compare(sel, high, en.Settings, c2) <= 0 && c1 && c2;
                }
            } catch (...) {
                en.Rethrow(*label.first, QString());
            }
            if (hit) return b.Body ? b.Body->Exec(ctx) : TFlow::Normal;
        }
    }
    if (HasElse) {
        for (const TStmtPtr& s : ElseBody) {
            TFlow f;
            try {
                f = s->Exec(ctx);
            } catch (...) {
                en.Rethrow(*s, QString());
            }
            if (f != TFlow::Normal) return f;
        }
    }
    return TFlow::Normal;
}

TFlow TFlowStmt::Exec(TEvalCtx& ctx) const
{
    if (Value) {
        QVariant v = Value->Eval(ctx);
        const TProcDecl* proc = ctx.Frame->Proc;
        const TValueKind kind = proc ? proc->ResultKind : TValueKind::Empty;
        try {
            // The value is converted to the declared result kind and put in slot 0, where CallProc
            // picks it up after the body ends.
            ctx.Frame->Slots[0] = kind == TValueKind::Empty ? Normalize(v) : CoerceTo(kind, v, ctx.Engine.Settings);
        } catch (...) {
            ctx.Engine.Rethrow(*this, QStringLiteral("Exit"));
        }
    }
    return Flow;
}

namespace enginedetail {

// Runs a statement list as TCompoundStmt does, for the two parts of a try statement, which are
// held as bare lists.
TFlow RunList(TEvalCtx& ctx, const std::vector<TStmtPtr>& list)
{
    for (const TStmtPtr& s : list) {
        TFlow f;
        try {
            f = s->Exec(ctx);
        } catch (...) {
            ctx.Engine.Rethrow(*s, QString());
        }
        if (f != TFlow::Normal) return f;
    }
    return TFlow::Normal;
}

} // namespace enginedetail

TFlow TTryStmt::Exec(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    if (IsFinally) {
        TFlow f;
        try {
            f = RunList(ctx, Body);
        } catch (...) {
            // The flow of the cleanup part is dropped here, so an Exit inside it does not swallow
            // the error, which is thrown on unchanged.
            RunList(ctx, Handler);
            throw;
        }
        const TFlow g = RunList(ctx, Handler);
        // Cleanup also runs after Exit, Break or Continue in the body, as these are returned
        // values. Its own flow takes precedence: Exit in the body and Break in the cleanup part
        // give Break.
        return g != TFlow::Normal ? g : f;
    }
    try {
        // A stop request and an exceeded time limit must pass script handlers, or a loop around a
        // try block could catch them and run on. Their catch clauses therefore stand before the
        // general one.
        return RunList(ctx, Body);
    } catch (const EAbort&) {
        throw;
    } catch (const EScriptOverrun&) {
        throw;
    } catch (const std::exception&) {
        ++en.HandlerDepth;
        const auto guard = qScopeGuard([&en] { --en.HandlerDepth; });
        // Runs inside the catch block on purpose: the exception is still being handled, which is
        // what lets a plain raise in the handler throw it again. HandlerDepth tells TRaiseStmt so.
        return RunList(ctx, Handler);
    }
}

TFlow TRaiseStmt::Exec(TEvalCtx& ctx) const
{
    TScriptEngine& en = ctx.Engine;
    if (!Message) {
        // A bare C++ throw with no exception in progress would terminate the process, so the depth
        // is tested first.
        if (en.HandlerDepth <= 0) en.Fail(*this, QStringLiteral("'raise' without an error outside an exception handler"));
        throw;
    }
    // raise Exception.Create('text') reads the text; any other value is the message itself.
    const TExpr* textExpr = Message.get();
    // The form is recognised by its shape: a method named create, one argument, and a plain name
    // before the dot. That name is not looked up, so different class names raise the same kind of
    // error, with just the text kept.
    if (auto* m = dynamic_cast<const TMethodCallExpr*>(Message.get());
        m && m->Lower == QLatin1String("create") && m->Args.size() == 1 && dynamic_cast<const TNameExpr*>(m->Object.get()))
        textExpr = m->Args[0].get();
    const QVariant v = textExpr->Eval(ctx);
    en.Fail(*this, ToStr(v, en.Settings));
}

} // namespace fsscript
