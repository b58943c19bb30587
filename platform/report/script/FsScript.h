#pragma once
// The report script interpreter: a Pascal subset for report event scripts and expressions.
// A program text (procedures, functions, globals and an optional main block) is compiled once
// to a tree and then run; single expressions are compiled on first use and kept by their text.
// Host objects are QObjects reached through Qt's meta-object system (Q_PROPERTY and
// Q_INVOKABLE members); host values, functions and constants are added by name.
//
// Each run checks a stop flag in loops and calls, and a run that lasts longer than the time
// allowed ends with an error naming its line (no try..except of the script catches it).
//
// Where it is stricter than the scripts need, on purpose: a cast to a class the object does not
// inherit fails unless the host declared the classes alike (a typo would otherwise reach a
// member much later with a vaguer error); Null never silently becomes 0 or '' in arithmetic
// (IIF(x <> NULL, x, 0) is how the scripts ask for that); a text is never read as a number for
// "+" (the scripts concatenate with "+"); an undeclared name is an error when read (only an
// assignment may hand it to the host, which keeps it as a report variable); and procedure calls
// check their argument count. Each of these turns a silently wrong report into an error that
// names the line.
//
// Value rules: integers stay integers under + - * div mod, "/" gives a floating value,
// Currency stays exact with integers and Currency, TDateTime plus a number is a date.
// A text on either side of "+" makes a concatenation. Null compares equal only to Null,
// propagates through arithmetic, reads as '' in texts and cannot become a number or a date.
// "[a, b]" is a list that becomes the OR of its elements where an integer is wanted
// (Font.Style := [fsBold, fsItalic]); "[x]" alone is the value x; "x in S" tests membership
// in a list or, for an integer S, the bits of x. "Sender is TfrxMemoView" and the cast
// "TfrxMemoView(Sender)" compare class names (without C++ namespace) along the QObject
// class chain. Names are looked up: locals, program globals, program procedures, host
// values and objects, functions, the self object's members, then OnGetValue.

#include "rtl/SysUtils.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <exception>
#include <functional>
#include <memory>

struct TFormatSettings;

// A compile-time or run-time error of a script; the message names the line and the identifier.
class EScriptError : public Exception {
public:
    EScriptError(const QString& message, int line = 0, int column = 0, const QString& name = QString());
    // Line and column of the place (1-based; 0 when not known).
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    // The identifier the error is about (may be empty).
    QString Name() const { return FName; }
    // The message without the place.
    QString Text() const { return FText; }
    // The error of the host or the platform that this error wraps (a database error raised
    // inside a host function), or null.
    std::exception_ptr Inner() const { return FInner; }
    void SetInner(std::exception_ptr inner) { FInner = std::move(inner); }

private:
    QString FText;
    int FLine;
    int FColumn;
    QString FName;
    std::exception_ptr FInner;
};

namespace fsscript {
class TScriptEngine;
}

class TfsScript {
public:
    TfsScript();
    ~TfsScript();
    TfsScript(const TfsScript&) = delete;
    TfsScript& operator=(const TfsScript&) = delete;

    // The program: procedures/functions, var/const sections and an optional main "begin .. end.".
    void SetLines(const QString& programText);
    QString Lines() const;
    // Compiles the program; false on a syntax error (see ErrorMsg, ErrorLine, ErrorPos).
    bool Compile();
    QString ErrorMsg() const;
    int ErrorLine() const;
    // "line:column" of the error.
    QString ErrorPos() const;
    // Runs the main block (compiles first when needed); raises EScriptError on an error.
    void Execute();

    bool HasProcedure(const QString& name) const;
    // Calls a procedure or function of the program; var parameters are written back into args.
    // Raises EScriptError on an error.
    QVariant CallFunction(const QString& name, QVariantList& args);
    QVariant CallFunction(const QString& name);
    // Evaluates one expression with the program's globals and the host names in scope.
    // Compiled expressions are cached by their text. Raises EScriptError on an error.
    QVariant Evaluate(const QString& expression);

    // Global names given by the host. Object values travel as QVariant::fromValue<QObject*>(p).
    void AddObject(const QString& name, QObject* object);
    void AddVariable(const QString& name, const QVariant& value);
    void SetVariable(const QString& name, const QVariant& value);
    QVariant GetVariable(const QString& name) const;
    bool HasVariable(const QString& name) const;
    void AddConstant(const QString& name, const QVariant& value);

    using TScriptFunction = std::function<QVariant(QVariantList& args)>;
    // A host function (it overrides a library function of the same name); changes made to
    // args are written back when the argument is a plain variable of the script or the host.
    void AddFunction(const QString& name, TScriptFunction fn);
    using TRawFunction = std::function<QVariant(const QStringList& argumentTexts)>;
    // A host function receiving its arguments as unevaluated source texts (aggregates).
    void AddRawFunction(const QString& name, TRawFunction fn);

    // Asked for names the script does not know, for <...> terms (the text between the angle
    // brackets, e.g. `ds."Field"`, `Page#`, `SUM(<ds."F">,0,1)`) and for [...] terms that are
    // no expression (`Page#`, `Item Total Cost`). Returns true when it knows the name.
    std::function<bool(const QString& name, QVariant& value)> OnGetValue;

    // Asked when the script assigns to a name it does not know; returns true when it took the value.
    std::function<bool(const QString& name, const QVariant& value)> OnSetValue;

    // Called just before the script may change something of the host, so the host can save
    // only what changes: a property write gives the object and the property's index, a method
    // call on an object the object and -1 (it may change anything of itself). Host functions
    // and values handed to OnSetValue change no object the script reaches.
    std::function<void(QObject* object, int propertyIndex)> OnBeforeHostChange;

    // The object whose properties the script reaches by their plain names (a view's own
    // script: "Visible := False"); nullptr for none.
    void SetSelfObject(QObject* object);
    // The object whose members bare names reach when nothing else knows them (the report:
    // FreeSpace, ShowBand(Child1)); nullptr for none.
    void SetDefaultSelf(QObject* object);
    // Runs a component's own script, a statement block ("begin .. end"), with the component as
    // the self object. Compiled once per text. Raises EScriptError on an error.
    void RunObjectScript(const QString& text, QObject* self);
    // The cast className(x) also accepts objects of the class `accepted` (a dataset cast to the
    // class of another dataset wrapper that has the members used).
    void AddCastAlias(const QString& className, const QString& accepted);

    // Loops and calls stop the script with EAbort (naming the line) once RequestStop is called;
    // every thousand or so steps OnIdle is called, so a window may answer a Cancel button.
    void RequestStop();
    std::function<void()> OnIdle;
    // Longest run of one call from the host (a procedure, the main block, an expression) before
    // the script is stopped with an error naming the line it was at; 0 for no limit.
    void SetMaxRunTime(qint64 milliseconds);

    // Number and date texts of the library functions and conversions (default: the
    // program-wide settings when the script was created).
    void SetFormatSettings(const TFormatSettings& settings);
    const TFormatSettings& FormatSettingsOf() const;

    // Deepest allowed nesting of script calls before a run-time error (default 256).
    void SetMaxCallDepth(int depth);

private:
    std::unique_ptr<fsscript::TScriptEngine> FEngine;
};
