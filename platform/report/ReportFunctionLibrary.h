#pragma once
// Function libraries of the report engine: sets of functions that every report the program
// loads or prepares knows by name, without a window declaring them. A library gives its names
// and answers calls by the name's position; it receives the arguments as the texts written in
// the layout and evaluates those it needs through the evaluator it is handed, so an argument
// may be a field, a variable or any expression of the report.
//
// A window's own functions (TfrxReport::AddFunction with OnUserFunction) come first: a name
// the window declares is answered by the window, and by a library only when the window gives
// no value (an invalid QVariant). A procedure of the report's own script comes before both.

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class TfrxFunctionLibrary {
public:
    using TEvaluator = std::function<QVariant(const QString& expression)>;

    virtual ~TfrxFunctionLibrary();
    // The library's function names; the position of a name is its function number.
    virtual QStringList FunctionNames() const = 0;
    // Answers function number `index` for the argument texts (as written, untrimmed; a missing
    // argument is not in the list). Errors raised here reach the report as the error of the
    // expression being printed.
    virtual QVariant CallFunction(int index, const QStringList& argumentTexts, const TEvaluator& evaluate) = 0;

    // True when the argument is missing or its text, trimmed of blanks, is empty.
    static bool IsEmptyArgument(const QStringList& argumentTexts, int n);
};

// Adds a library to the list every report uses from then on; a library added twice is kept once.
void frxAddFunctionLibrary(std::shared_ptr<TfrxFunctionLibrary> library);
// Removes a library (reports prepared later no longer know its names).
void frxRemoveFunctionLibrary(const TfrxFunctionLibrary* library);
// The libraries in the order they were added.
QList<std::shared_ptr<TfrxFunctionLibrary>> frxFunctionLibraries();
// The library that knows a name (without regard to case) and the name's number in it; the
// first added library wins. Null when no library knows it.
std::shared_ptr<TfrxFunctionLibrary> frxFindLibraryFunction(const QString& name, int* index = nullptr);
