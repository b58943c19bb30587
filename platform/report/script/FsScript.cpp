/*
 * Forwards the host's calls to the one TScriptEngine that a TfsScript owns and keeps nothing else
 * itself. New program text only marks the engine dirty; Compile or the first call that needs the
 * program turns it into a tree. Values from the host pass through Normalize on their way into the
 * engine's tables, so the script meets one form per kind. CallFunction tries the program before
 * the host functions and turns their plain exceptions into EScriptError, with the cause kept
 * inside.
 */
#include "FsScript.h"

#include "FsEngine.h"

EScriptError::EScriptError(const QString& message, int line, int column, const QString& name)
    : Exception(line > 0 ? QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column) : message),
      FText(message), FLine(line), FColumn(column), FName(name)
{
}

TfsScript::TfsScript() : FEngine(std::make_unique<fsscript::TScriptEngine>(*this)) {}

// Defined here because unique_ptr needs the complete TScriptEngine to delete it, and the header
// only declares that class.
TfsScript::~TfsScript() = default;

void TfsScript::SetLines(const QString& programText)
{
    FEngine->Lines = programText;
    FEngine->Dirty = true;
}

QString TfsScript::Lines() const { return FEngine->Lines; }

bool TfsScript::Compile() { return FEngine->Compile(); }

QString TfsScript::ErrorMsg() const { return FEngine->ErrorMsg; }

int TfsScript::ErrorLine() const { return FEngine->ErrorLine; }

QString TfsScript::ErrorPos() const
{
    if (FEngine->ErrorLine <= 0) return QString();
    return QStringLiteral("%1:%2").arg(FEngine->ErrorLine).arg(FEngine->ErrorColumn);
}

void TfsScript::Execute() { FEngine->ExecuteMain(); }

// This query may compile the program; a program that does not compile counts as having no
// procedures.
bool TfsScript::HasProcedure(const QString& name) const
{
    if (FEngine->Dirty) {
        try {
            FEngine->EnsureCompiled();
        } catch (const EScriptError&) {
            return false;
        }
    }
    return FEngine->FindProcNamed(name) != nullptr;
}

QVariant TfsScript::CallFunction(const QString& name, QVariantList& args)
{
    FEngine->EnsureCompiled();
    // Lives until the return, so it spans the program's procedure as well as the host function.
    const fsscript::TScriptEngine::TRunScope scope(*FEngine);
    if (const fsscript::TProcDecl* proc = FEngine->FindProcNamed(name)) {
        try {
            return FEngine->CallProc(*proc, args, nullptr);
        } catch (const EScriptError&) {
            // EScriptError and EAbort must be caught ahead of Exception, or an error that already
            // names its place would be wrapped again and a stop would look like a failure.
            throw;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            EScriptError err(e.Message(), proc->Line, 0, proc->Name);
            // current_exception gives the caught exception only inside the handler; it keeps the
            // concrete type that copying the message loses.
            err.SetInner(std::current_exception());
            throw err;
        }
    }
    // An entry without Fn, such as one that has only RawFn, cannot take values and ends in the
    // unknown name error.
    if (fsscript::TFunctionEntry* f = FEngine->FindFunction(name.toLower()); f && f->Fn) {
        try {
            return fsscript::Normalize(f->Fn(args));
        } catch (const EScriptError&) {
            throw;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // No script line is known here, so the function's name leads the message instead.
            EScriptError err(name + QStringLiteral(": ") + e.Message(), 0, 0, name);
            err.SetInner(std::current_exception());
            throw err;
        }
    }
    throw EScriptError(QStringLiteral("Unknown procedure or function: '%1'").arg(name), 0, 0, name);
}

QVariant TfsScript::CallFunction(const QString& name)
{
    QVariantList none;
    return CallFunction(name, none);
}

QVariant TfsScript::Evaluate(const QString& expression) { return FEngine->EvaluateText(expression); }

void TfsScript::AddObject(const QString& name, QObject* object)
{
    fsscript::TGlobalEntry& e = FEngine->HostEntry(name);
    e.IsObject = true;
    e.IsConst = false;
    e.Kind = fsscript::TValueKind::Empty;
    e.Object = object;
    e.Value = QVariant();
}

void TfsScript::AddVariable(const QString& name, const QVariant& value)
{
    fsscript::TGlobalEntry& e = FEngine->HostEntry(name);
    e.IsConst = false;
    e.Kind = fsscript::TValueKind::Empty;
    // Normalizing comes first, so a pointer to a QObject subclass is a plain QObject* when its
    // kind is tested. Then either Object or Value is filled and the other cleared.
    const QVariant v = fsscript::Normalize(value);
    e.IsObject = fsscript::KindOf(v) == fsscript::TValueKind::Object;
    e.Object = e.IsObject ? fsscript::ObjectOf(v) : nullptr;
    e.Value = e.IsObject ? QVariant() : v;
}

void TfsScript::SetVariable(const QString& name, const QVariant& value)
{
    const QString lower = name.toLower();
    // A program global hides a host value of the same name; GetVariable looks in the same order.
    if (fsscript::TGlobalEntry* g = FEngine->FindScriptGlobal(lower)) {
        FEngine->WriteEntry(*g, value, nullptr);
        return;
    }
    if (fsscript::TGlobalEntry* h = FEngine->FindHost(lower); h && !h->IsConst) {
        FEngine->WriteEntry(*h, value, nullptr);
        return;
    }
    // Reached for an unknown name and for a host constant, which AddVariable replaces by a
    // variable.
    AddVariable(name, value);
}

QVariant TfsScript::GetVariable(const QString& name) const
{
    const QString lower = name.toLower();
    if (const fsscript::TGlobalEntry* g = FEngine->FindScriptGlobal(lower)) return FEngine->ReadEntry(*g);
    if (const fsscript::TGlobalEntry* h = FEngine->FindHost(lower)) return FEngine->ReadEntry(*h);
    // An unknown name gives an invalid QVariant, as an Empty variable may; HasVariable tells them
    // apart.
    return QVariant();
}

bool TfsScript::HasVariable(const QString& name) const
{
    const QString lower = name.toLower();
    return FEngine->FindScriptGlobal(lower) != nullptr || FEngine->FindHost(lower) != nullptr;
}

void TfsScript::AddConstant(const QString& name, const QVariant& value)
{
    AddVariable(name, value);
    // Must follow AddVariable, which clears IsConst.
    FEngine->HostEntry(name).IsConst = true;
}

void TfsScript::AddFunction(const QString& name, TScriptFunction fn)
{
    fsscript::TFunctionEntry& e = FEngine->FunctionEntry(name);
    e.Type = fsscript::TFunctionEntry::TType::Host;
    e.Fn = std::move(fn);
}

void TfsScript::AddRawFunction(const QString& name, TRawFunction fn)
{
    fsscript::TFunctionEntry& e = FEngine->FunctionEntry(name);
    e.Type = fsscript::TFunctionEntry::TType::Raw;
    e.RawFn = std::move(fn);
}

void TfsScript::SetSelfObject(QObject* object) { FEngine->Self = object; }

void TfsScript::SetDefaultSelf(QObject* object) { FEngine->DefaultSelf = object; }

void TfsScript::RunObjectScript(const QString& text, QObject* self) { FEngine->RunObjectScript(text, self); }

void TfsScript::AddCastAlias(const QString& className, const QString& accepted)
{
    FEngine->CastAliases.insert(className.toLower(), accepted);
}

void TfsScript::RequestStop() { FEngine->StopRequested = true; }

void TfsScript::SetMaxRunTime(qint64 milliseconds) { FEngine->MaxRunMs = milliseconds < 0 ? 0 : milliseconds; }

void TfsScript::SetFormatSettings(const TFormatSettings& settings) { FEngine->Settings = settings; }

const TFormatSettings& TfsScript::FormatSettingsOf() const { return FEngine->Settings; }

void TfsScript::SetMaxCallDepth(int depth) { FEngine->MaxCallDepth = depth < 1 ? 1 : depth; }
