/*
 * Turns script source into a syntax tree by recursive descent with one current token, FTok, and no
 * backtracking beyond a one-token peek. ParseProgram reads declarations and the main block, while
 * ParseSingleExpression reads one bare expression; both prime FTok with Advance, and each parse
 * routine leaves FTok on the first token it did not use. Statements call down into expressions,
 * which descend through ParseExpression, ParseSimple, ParseTerm and ParseFactor from loosest to
 * tightest binding. While a procedure is parsed, FScope and FProc hold its local names and
 * declaration, so locals become numbered slots and other names stay as text. Errors leave as
 * EScriptError through FailAt; ParseBracket alone catches them.
 */
#include "FsParser.h"

#include "FsEngine.h"
#include "FsScript.h"
#include "rtl/Variant.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

namespace fsscript {

namespace parserdetail {

// Counts active guards, not brackets in the source. A parenthesis passes through both
// ParseExpression and ParseFactor and so costs two: a bare expression with 99 nested pairs reaches
// depth 200 and fits, and one more pair fails, if the stack check has not stopped it earlier.
constexpr int MaxNesting = 200;
// Limits the height of the finished tree, which MaxNesting cannot do. A chain such as a + b + c is
// built in a loop without deeper recursion, yet each operator adds a level on the left, and later
// recursive work on the tree, including its destruction, needs stack for each level.
constexpr int MaxExpressionHeight = 1000;

// Counts one level of recursion for as long as it lives. The destructor gives the level back
// during exception unwinding too, so FDepth is right again when ParseBracket catches an error and
// parsing goes on.
struct TDepthGuard {
    int& Depth;
    TDepthGuard(int& depth, TParser* parser, const std::function<void()>& fail) : Depth(depth)
    {
        Q_UNUSED(parser);
        if (++Depth > MaxNesting || StackNearlyExhausted()) {
            // A destructor does not run for an object whose constructor throws, so the level is
            // given back here before fail throws. The callback has to throw: if it returned, the
            // destructor would take the level off a second time.
            --Depth;
            fail();
        }
    }
    ~TDepthGuard() { --Depth; }
};

// Accepts one ASCII identifier with optional surrounding white space. Inner spaces, dots and
// quotes all make it false.
bool IsPlainIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    return re.match(s).hasMatch();
}

} // namespace parserdetail

using namespace parserdetail;

// FLex reads FSource and FLines, so both must be declared before it in the class, because members
// are initialized in declaration order. The line map is shared so that the temporary lexers of
// ParseBracket report positions in the same source. No token is read yet; FTok becomes valid with
// the first Advance.
TParser::TParser(const QString& source)
    : FSource(source), FLines(std::make_shared<TLineMap>(source)),
      FLex(std::make_unique<TLexer>(FSource, 0, int(FSource.size()), FLines))
{
}

// Expects the name in lower case, since the lookup is exact. An unknown name is not an error: it
// yields Empty, the same kind as variant, so a misspelled type also gives an untyped variable.
TValueKind TParser::KindOfTypeName(const QString& t)
{
    static const QHash<QString, TValueKind> kinds = {
        {QStringLiteral("integer"), TValueKind::Int}, {QStringLiteral("longint"), TValueKind::Int},
        {QStringLiteral("int64"), TValueKind::Int}, {QStringLiteral("byte"), TValueKind::Int},
        {QStringLiteral("word"), TValueKind::Int}, {QStringLiteral("cardinal"), TValueKind::Int},
        {QStringLiteral("smallint"), TValueKind::Int}, {QStringLiteral("shortint"), TValueKind::Int},
        {QStringLiteral("longword"), TValueKind::Int},
        {QStringLiteral("real"), TValueKind::Float}, {QStringLiteral("double"), TValueKind::Float},
        {QStringLiteral("extended"), TValueKind::Float}, {QStringLiteral("single"), TValueKind::Float},
        {QStringLiteral("currency"), TValueKind::Currency},
        {QStringLiteral("string"), TValueKind::String}, {QStringLiteral("ansistring"), TValueKind::String},
        {QStringLiteral("widestring"), TValueKind::String}, {QStringLiteral("char"), TValueKind::String},
        {QStringLiteral("widechar"), TValueKind::String}, {QStringLiteral("shortstring"), TValueKind::String},
        {QStringLiteral("boolean"), TValueKind::Bool},
        {QStringLiteral("tdatetime"), TValueKind::Date}, {QStringLiteral("tdate"), TValueKind::Date},
        {QStringLiteral("ttime"), TValueKind::Date},
        {QStringLiteral("variant"), TValueKind::Empty},
    };
    const auto it = kinds.find(t);
    if (it != kinds.end()) return *it;
    // Class, enumeration and other types hold any value.
    return TValueKind::Empty;
}

void TParser::Locate(int offset, int& line, int& column) const { FLines->Locate(offset, line, column); }

// Stamps a node with the line and column of a token and hands the same pointer back. Ownership
// stays with the caller.
template <typename T>
T* TParser::Place(T* node, const TToken& at)
{
    Locate(at.Start, node->Line, node->Column);
    return node;
}

// Sets the node's height to one more than its tallest child and fails above the limit. It must run
// after the children are attached and measured, since it reads only their stored Depth. Null
// children are skipped.
void TParser::Measure(TExpr& node, std::initializer_list<const TExpr*> children, const TToken& at)
{
    int height = 0;
    for (const TExpr* c : children)
        if (c) height = std::max(height, c->Depth);
    node.Depth = height + 1;
    if (node.Depth > MaxExpressionHeight) FailAt(at, QStringLiteral("Expression too long or nested too deeply"));
}

// Variant for nodes with an argument list; extra is the object or base the arguments belong to and
// may be null, but the list entries may not.
void TParser::Measure(TExpr& node, const std::vector<TExprPtr>& children, const TExpr* extra, const TToken& at)
{
    int height = extra ? extra->Depth : 0;
    for (const TExprPtr& c : children) height = std::max(height, c->Depth);
    node.Depth = height + 1;
    if (node.Depth > MaxExpressionHeight) FailAt(at, QStringLiteral("Expression too long or nested too deeply"));
}

// FPrevEnd keeps the end of the token just consumed, which ParseArguments uses to cut out an
// argument's source text. Code that moves the lexer by hand must set FTok.End first, as
// ParseBracket and ParseAngle do.
void TParser::Advance()
{
    FPrevEnd = FTok.End;
    FTok = FLex->Next();
}

// Reads the token after FTok and rewinds the lexer, leaving FTok and FPrevEnd untouched. The token
// is scanned again by the next Advance.
TToken TParser::PeekToken()
{
    const int saved = FLex->Position();
    TToken t = FLex->Next();
    FLex->Seek(saved);
    return t;
}

QString TParser::Describe(const TToken& t) const
{
    switch (t.Kind) {
    case TTokenKind::Eof: return QStringLiteral("end of text");
    case TTokenKind::String: return QLatin1Char('\'') + t.Text + QLatin1Char('\'');
    default: return QLatin1Char('\'') + t.Text + QLatin1Char('\'');
    }
}

// Throws on every path, and callers rely on that by carrying on without a return. A null name
// means the token's own text is reported; callers pass a name when another word describes the
// error better.
void TParser::FailAt(const TToken& t, const QString& message, const QString& name)
{
    int line = 0, column = 0;
    Locate(t.Start, line, column);
    throw EScriptError(message, line, column, name.isNull() ? t.Text : name);
}

void TParser::Unexpected(const QString& expected)
{
    FailAt(FTok, QStringLiteral("%1 expected but %2 found").arg(expected, Describe(FTok)));
}

// The kind test keeps a string literal from passing as syntax: the quoted text 'end' does not
// close a block.
void TParser::Expect(const char* s)
{
    if (!FTok.Is(s) || (FTok.Kind != TTokenKind::Symbol && FTok.Kind != TTokenKind::Ident))
        Unexpected(QLatin1Char('\'') + QLatin1String(s) + QLatin1Char('\''));
    Advance();
}

// Returns the name as spelled in the source; callers lower it themselves where they need a lookup
// key.
QString TParser::ExpectIdent()
{
    if (FTok.Kind != TTokenKind::Ident || IsReservedWord(FTok.Lower)) Unexpected(QStringLiteral("Identifier"));
    const QString name = FTok.Text;
    Advance();
    return name;
}

// ---------------------------------------------------------------- program

std::unique_ptr<TProgram> TParser::ParseProgram()
{
    auto program = std::make_unique<TProgram>();
    Advance();
    if (FTok.IsKeyword("program")) {
        Advance();
        ExpectIdent();
        Expect(";");
    }
    // Unit names and their optional 'in' file strings are checked for form and then dropped;
    // nothing about them reaches the program.
    if (FTok.IsKeyword("uses")) {
        Advance();
        for (;;) {
            if (FTok.Kind == TTokenKind::String) Advance();
            else ExpectIdent();
            if (FTok.IsKeyword("in")) {
                Advance();
                if (FTok.Kind != TTokenKind::String) Unexpected(QStringLiteral("String"));
                Advance();
            }
            if (!FTok.IsSymbol(",")) break;
            Advance();
        }
        Expect(";");
    }
    // Sections may come in any order and may also follow the main block. Main stays null if the
    // source has no 'begin' block. FScope is empty here, because ParseProcedure clears it at its
    // end, so names in global initializers and the main block become TNameExpr rather than slots.
    while (FTok.Kind != TTokenKind::Eof) {
        if (FTok.IsKeyword("var")) {
            Advance();
            ParseVarSection(&program->Globals, nullptr);
        } else if (FTok.IsKeyword("const")) {
            Advance();
            ParseConstSection(&program->Globals, nullptr);
        } else if (FTok.IsKeyword("procedure") || FTok.IsKeyword("function")) {
            ParseProcedure(*program);
        } else if (FTok.IsKeyword("begin")) {
            if (program->Main) FailAt(FTok, QStringLiteral("The program has a second main block"));
            program->Main = ParseCompound();
            if (FTok.IsSymbol(".") || FTok.IsSymbol(";")) Advance();
        } else {
            Unexpected(QStringLiteral("'begin'"));
        }
    }
    return program;
}

// The whole source must be one expression: empty text fails at once, and anything left after the
// expression is an error. As no procedure has been opened, identifiers are not resolved to local
// slots.
TExprPtr TParser::ParseSingleExpression()
{
    Advance();
    if (FTok.Kind == TTokenKind::Eof) FailAt(FTok, QStringLiteral("Expression expected"));
    TExprPtr e = ParseExpression();
    if (FTok.Kind != TTokenKind::Eof) Unexpected(QStringLiteral("End of expression"));
    return e;
}

// Gives the name the next slot of the procedure. Names are compared in lower case, and parameters,
// variables, constants and the implicit result share one scope, so a parameter called Result or a
// local Total beside a parameter total is a redeclaration.
int TParser::AddLocal(TProcDecl& proc, const QString& name, TValueKind kind, const TToken& at)
{
    const QString lower = name.toLower();
    if (FScope.contains(lower)) FailAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(name), name);
    const int slot = proc.SlotCount++;
    FScope.insert(lower, TLocalInfo{slot, kind});
    return slot;
}

// Reports arrays through arraySize: -1 for a type that is no array, 0 for an array without bounds,
// otherwise the number of elements to hold.
TValueKind TParser::ParseType(int& arraySize)
{
    arraySize = -1;
    if (FTok.IsKeyword("array")) {
        Advance();
        arraySize = 0;
        if (FTok.IsSymbol("[")) {
            Advance();
            const TToken lowTok = FTok;
            TExprPtr low = ParseSimple();
            Expect("..");
            TExprPtr high = ParseSimple();
            Expect("]");
            auto* lc = dynamic_cast<TConstExpr*>(low.get());
            auto* hc = dynamic_cast<TConstExpr*>(high.get());
            // Nothing is folded here, so each bound has to be a plain integer literal. A named
            // constant or a sum such as 2 + 3 gives another node type and is refused.
            if (!lc || !hc || KindOf(lc->Value) != TValueKind::Int || KindOf(hc->Value) != TValueKind::Int)
                FailAt(lowTok, QStringLiteral("Array bounds must be integer numbers"));
            const qint64 hi = hc->Value.toLongLong(), lo = lc->Value.toLongLong();
            if (lo < 0 || hi < lo || hi > 100000) FailAt(lowTok, QStringLiteral("Invalid array bounds"));
            // The size counts from 0 whatever the lower bound is, so script indices can be used
            // without an offset: array[1..10] gives 11, with places 0 to 10. The cap on hi limits
            // the size to 100001.
            arraySize = int(hi) + 1;
        }
        Expect("of");
        // The element type is parsed for its syntax only. Its kind and any inner bounds are
        // dropped, so array[1..3] of array[1..4] of Integer returns List with size 4.
        int inner = -1;
        ParseType(inner);
        return TValueKind::List;
    }
    if (FTok.Kind != TTokenKind::Ident) Unexpected(QStringLiteral("Type name"));
    const TValueKind kind = KindOfTypeName(FTok.Lower);
    Advance();
    return kind;
}

// Exactly one destination is used: locals go to proc when it is set, otherwise globals must be
// non-null. FTok is expected just past 'var', and at least one declaration has to follow.
void TParser::ParseVarSection(std::vector<TGlobalDecl>* globals, TProcDecl* proc)
{
    do {
        std::vector<TToken> names;
        for (;;) {
            if (FTok.Kind != TTokenKind::Ident || IsReservedWord(FTok.Lower)) Unexpected(QStringLiteral("Identifier"));
            names.push_back(FTok);
            Advance();
            if (!FTok.IsSymbol(",")) break;
            Advance();
        }
        TValueKind kind = TValueKind::Empty;
        int arraySize = -1;
        if (FTok.IsSymbol(":")) {
            Advance();
            kind = ParseType(arraySize);
        }
        TExprPtr init;
        const bool hasInit = FTok.IsSymbol("=") || FTok.IsSymbol(":=");
        if (hasInit) {
            Advance();
            // The initializer is parsed before its name enters the scope, so in a local
            // declaration x = x + 1 the right-hand x is not the new variable.
            init = ParseExpression();
        }
        if (hasInit && names.size() > 1) FailAt(names.front(), QStringLiteral("Only one variable can be initialized"));
        Expect(";");
        for (size_t i = 0; i < names.size(); ++i) {
            // The move leaves init null after the first name. That loses nothing, because a list
            // of several names with an initializer was refused above.
            TExprPtr initCopy = std::move(init);
            if (proc) {
                TLocalDecl local;
                local.Slot = AddLocal(*proc, names[i].Text, kind, names[i]);
                local.Kind = kind;
                local.Init = std::move(initCopy);
                local.ArraySize = arraySize;
                proc->Locals.push_back(std::move(local));
            } else {
                TGlobalDecl g;
                g.Name = names[i].Text;
                g.Kind = kind;
                g.Init = std::move(initCopy);
                g.ArraySize = arraySize;
                Locate(names[i].Start, g.Line, g.Column);
                globals->push_back(std::move(g));
            }
        }
    } while (FTok.Kind == TTokenKind::Ident && !IsReservedWord(FTok.Lower));
}

// The value is kept as an unevaluated expression. For a procedure the constant becomes an
// initialized local with its own slot; a global is marked with IsConst. Any array size in the type
// is not kept.
void TParser::ParseConstSection(std::vector<TGlobalDecl>* globals, TProcDecl* proc)
{
    do {
        const TToken nameTok = FTok;
        const QString name = ExpectIdent();
        TValueKind kind = TValueKind::Empty;
        if (FTok.IsSymbol(":")) {
            Advance();
            int arraySize = -1;
            kind = ParseType(arraySize);
        }
        Expect("=");
        TExprPtr value = ParseExpression();
        Expect(";");
        if (proc) {
            TLocalDecl local;
            local.Slot = AddLocal(*proc, name, kind, nameTok);
            local.Kind = kind;
            local.Init = std::move(value);
            proc->Locals.push_back(std::move(local));
        } else {
            TGlobalDecl g;
            g.Name = name;
            g.Kind = kind;
            g.Init = std::move(value);
            g.IsConst = true;
            Locate(nameTok.Start, g.Line, g.Column);
            globals->push_back(std::move(g));
        }
    } while (FTok.Kind == TTokenKind::Ident && !IsReservedWord(FTok.Lower));
}

// The declaration is built up under a unique_ptr, and FProc is a borrowed pointer to it while the
// heading and body are parsed. The scope must be filled before the body, since NameExpr decides at
// parse time whether a name is a local slot.
void TParser::ParseProcedure(TProgram& program)
{
    const bool isFunction = FTok.IsKeyword("function");
    const TToken headTok = FTok;
    Advance();
    auto proc = std::make_unique<TProcDecl>();
    proc->IsFunction = isFunction;
    proc->Name = ExpectIdent();
    proc->Lower = proc->Name.toLower();
    int column = 0;
    Locate(headTok.Start, proc->Line, column);
    FScope.clear();
    FProc = proc.get();
    // The result takes slot 0 directly, not through AddLocal, and in procedures as well as
    // functions. For a function its kind is corrected below, once the return type is known.
    FScope.insert(QStringLiteral("result"), TLocalInfo{0, TValueKind::Empty});
    // Runs parallel to proc->Params, so that a duplicate parameter found after the heading is
    // reported at its own position.
    std::vector<TToken> paramTokens;
    if (FTok.IsSymbol("(")) {
        Advance();
        if (!FTok.IsSymbol(")")) {
            for (;;) {
                bool isVar = false;
                if (FTok.IsKeyword("var") || FTok.IsKeyword("out")) {
                    isVar = true;
                    Advance();
                } else if (FTok.IsKeyword("const")) {
                    Advance();
                }
                std::vector<TToken> names;
                for (;;) {
                    if (FTok.Kind != TTokenKind::Ident || IsReservedWord(FTok.Lower)) Unexpected(QStringLiteral("Identifier"));
                    names.push_back(FTok);
                    Advance();
                    if (!FTok.IsSymbol(",")) break;
                    Advance();
                }
                TValueKind kind = TValueKind::Empty;
                if (FTok.IsSymbol(":")) {
                    Advance();
                    int arraySize = -1;
                    kind = ParseType(arraySize);
                }
                for (const TToken& n : names) {
                    TParamDecl p;
                    p.Name = n.Text;
                    p.IsVar = isVar;
                    p.Kind = kind;
                    proc->Params.push_back(p);
                    paramTokens.push_back(n);
                }
                // Another group must follow a semicolon, so a trailing one before ')' ends in an
                // error about a missing identifier.
                if (FTok.IsSymbol(";")) {
                    Advance();
                    continue;
                }
                break;
            }
        }
        Expect(")");
    }
    if (isFunction) {
        if (FTok.IsSymbol(":")) {
            Advance();
            int arraySize = -1;
            proc->ResultKind = ParseType(arraySize);
        }
        FScope[QStringLiteral("result")].Kind = proc->ResultKind;
    }
    Expect(";");
    // Parameters are added in heading order and before any local, so they take consecutive slots
    // ahead of the locals.
    for (size_t i = 0; i < proc->Params.size(); ++i)
        AddLocal(*proc, proc->Params[i].Name, proc->Params[i].Kind, paramTokens[i]);
    // A forward heading is checked and then discarded. Calls are stored by name and not looked up
    // here, so a call before the real declaration parses without it. FProc is cleared because proc
    // is destroyed on return.
    if (FTok.IsKeyword("forward")) {
        Advance();
        Expect(";");
        FProc = nullptr;
        FScope.clear();
        return;
    }
    for (;;) {
        if (FTok.IsKeyword("var")) {
            Advance();
            ParseVarSection(nullptr, proc.get());
        } else if (FTok.IsKeyword("const")) {
            Advance();
            ParseConstSection(nullptr, proc.get());
        } else {
            break;
        }
    }
    if (!FTok.IsKeyword("begin")) Unexpected(QStringLiteral("'begin'"));
    proc->Body = ParseCompound();
    if (!FTok.IsSymbol(";")) Unexpected(QStringLiteral("';'"));
    Advance();
    FProc = nullptr;
    FScope.clear();
    // A later declaration of the same name replaces the earlier one.
    program.ProcMap.insert(proc->Lower, proc.get());
    program.Procs.push_back(std::move(proc));
}

// ---------------------------------------------------------------- statements

std::unique_ptr<TCompoundStmt> TParser::ParseCompound()
{
    auto block = std::make_unique<TCompoundStmt>();
    Place(block.get(), FTok);
    Expect("begin");
    ParseStatementList(block->Body, {"end"});
    Expect("end");
    return block;
}

// Tells whether no statement starts at FTok. It consumes nothing and accepts every closing word,
// so the enclosing construct has to check that it is the right one.
bool TParser::AtStatementEnd() const
{
    return FTok.Kind == TTokenKind::Eof || FTok.IsSymbol(";") || FTok.IsKeyword("end") || FTok.IsKeyword("else")
           || FTok.IsKeyword("until") || FTok.IsKeyword("except") || FTok.IsKeyword("finally");
}

// Stops at a terminator without consuming it, which lets the caller see which one it was. Empty
// statements are not stored, so a run of semicolons adds nothing.
void TParser::ParseStatementList(std::vector<TStmtPtr>& out, std::initializer_list<const char*> terminators)
{
    auto atTerminator = [&] {
        for (const char* t : terminators)
            if (FTok.IsKeyword(t)) return true;
        return false;
    };
    for (;;) {
        if (atTerminator()) return;
        if (FTok.Kind == TTokenKind::Eof) Unexpected(QLatin1Char('\'') + QLatin1String(*terminators.begin()) + QLatin1Char('\''));
        TStmtPtr s = ParseStatement();
        if (s) out.push_back(std::move(s));
        if (FTok.IsSymbol(";")) {
            Advance();
            continue;
        }
        // Guards against looping in place: for a stray 'until' inside begin..end, ParseStatement
        // returns null without consuming anything, and this check turns that into an error.
        if (!atTerminator()) Unexpected(QStringLiteral("';'"));
    }
}

// Returns null for an empty statement, so the Then, Else and Body of the nodes built here may be
// null and users of the tree must allow for it.
TStmtPtr TParser::ParseStatement()
{
    TDepthGuard guard(FDepth, this, [this] { FailAt(FTok, QStringLiteral("Statements nested too deeply")); });
    const TToken start = FTok;
    if (AtStatementEnd()) return nullptr;
    if (FTok.IsKeyword("begin")) return ParseCompound();
    if (FTok.IsKeyword("if")) {
        auto s = std::make_unique<TIfStmt>();
        Place(s.get(), start);
        Advance();
        s->Cond = ParseExpression();
        Expect("then");
        s->Then = ParseStatement();
        // The innermost open 'if' sees the 'else' first, so in if a then if b then x else y the
        // 'else' belongs to b. With 'else' directly after 'then', Then is null.
        if (FTok.IsKeyword("else")) {
            Advance();
            s->Else = ParseStatement();
        }
        return s;
    }
    if (FTok.IsKeyword("while")) {
        auto s = std::make_unique<TWhileStmt>();
        Place(s.get(), start);
        Advance();
        s->Cond = ParseExpression();
        Expect("do");
        s->Body = ParseStatement();
        return s;
    }
    if (FTok.IsKeyword("repeat")) {
        auto s = std::make_unique<TRepeatStmt>();
        Place(s.get(), start);
        Advance();
        ParseStatementList(s->Body, {"until"});
        Expect("until");
        s->Cond = ParseExpression();
        return s;
    }
    if (FTok.IsKeyword("for")) {
        auto s = std::make_unique<TForStmt>();
        Place(s.get(), start);
        Advance();
        const TToken varTok = FTok;
        if (FTok.Kind != TTokenKind::Ident || IsReservedWord(FTok.Lower)) Unexpected(QStringLiteral("Identifier"));
        Advance();
        // The loop variable is a plain name, never a member or an indexed element; NameExpr makes
        // it a slot or a global name.
        s->Var = NameExpr(varTok);
        Expect(":=");
        s->From = ParseExpression();
        if (FTok.IsKeyword("downto")) s->Down = true;
        else if (!FTok.IsKeyword("to")) Unexpected(QStringLiteral("'to'"));
        Advance();
        s->To = ParseExpression();
        Expect("do");
        s->Body = ParseStatement();
        return s;
    }
    if (FTok.IsKeyword("case")) {
        auto s = std::make_unique<TCaseStmt>();
        Place(s.get(), start);
        Advance();
        s->Selector = ParseExpression();
        Expect("of");
        // Each label is a pair whose high part is null for a single value: 1, 3..5: gives (1,
        // null) and (3, 5). Overlapping labels are not checked. The semicolon after a branch may
        // be left out before 'else' or 'end'.
        while (!FTok.IsKeyword("end") && !FTok.IsKeyword("else")) {
            TCaseStmt::TBranch branch;
            for (;;) {
                TExprPtr low = ParseSimple();
                TExprPtr high;
                if (FTok.IsSymbol("..")) {
                    Advance();
                    high = ParseSimple();
                }
                branch.Labels.emplace_back(std::move(low), std::move(high));
                if (!FTok.IsSymbol(",")) break;
                Advance();
            }
            Expect(":");
            branch.Body = ParseStatement();
            s->Branches.push_back(std::move(branch));
            if (FTok.IsSymbol(";")) Advance();
            else if (!FTok.IsKeyword("end") && !FTok.IsKeyword("else")) Unexpected(QStringLiteral("';'"));
        }
        if (FTok.IsKeyword("else")) {
            Advance();
            // Kept apart from ElseBody, because an 'else' part with no statements leaves that list
            // empty.
            s->HasElse = true;
            ParseStatementList(s->ElseBody, {"end"});
        }
        Expect("end");
        return s;
    }
    if (FTok.IsKeyword("try")) {
        auto s = std::make_unique<TTryStmt>();
        Place(s.get(), start);
        Advance();
        ParseStatementList(s->Body, {"except", "finally"});
        // The list above returns only at 'except' or 'finally', so testing for one settles which
        // it is. This must be read before Advance moves past the word.
        s->IsFinally = FTok.IsKeyword("finally");
        Advance();
        ParseStatementList(s->Handler, {"end"});
        Expect("end");
        return s;
    }
    if (FTok.IsKeyword("raise")) {
        auto s = std::make_unique<TRaiseStmt>();
        Place(s.get(), start);
        Advance();
        // A bare raise leaves Message null.
        if (!AtStatementEnd()) s->Message = ParseExpression();
        return s;
    }
    if (FTok.IsKeyword("with")) FailAt(FTok, QStringLiteral("'with' statements are not supported"));
    // These three words are not reserved: a local variable or parameter with such a name hides the
    // statement, and the text is then parsed as an ordinary target or call.
    if (FTok.Kind == TTokenKind::Ident && !FScope.contains(FTok.Lower)
        && (FTok.Lower == QLatin1String("exit") || FTok.Lower == QLatin1String("break") || FTok.Lower == QLatin1String("continue"))) {
        auto s = std::make_unique<TFlowStmt>();
        Place(s.get(), start);
        s->Flow = FTok.Lower == QLatin1String("exit") ? TFlow::Exit : (FTok.Lower == QLatin1String("break") ? TFlow::Break : TFlow::Continue);
        Advance();
        if (s->Flow == TFlow::Exit && FTok.IsSymbol("(")) {
            Advance();
            if (!FTok.IsSymbol(")")) {
                // Empty parentheses, Exit(), are accepted anywhere; only a value needs an
                // enclosing function. The error names Exit because the current token is already
                // the start of the value.
                if (!FProc || !FProc->IsFunction) FailAt(FTok, QStringLiteral("Exit with a value outside a function"), QStringLiteral("Exit"));
                s->Value = ParseExpression();
            }
            Expect(")");
        }
        return s;
    }
    if (FTok.Kind != TTokenKind::Ident && !FTok.IsSymbol("(") && !FTok.IsSymbol("[") && !FTok.IsSymbol("<"))
        Unexpected(QStringLiteral("Statement"));
    if (FTok.Kind == TTokenKind::Ident && IsReservedWord(FTok.Lower)) Unexpected(QStringLiteral("Statement"));
    // Assignment to the function's own name sets its result.
    if (FProc && FProc->IsFunction && FTok.Kind == TTokenKind::Ident && FTok.Lower == FProc->Lower
        && !FScope.contains(FTok.Lower) && PeekToken().IsSymbol(":=")) {
        auto target = std::make_unique<TLocalExpr>();
        Place(target.get(), FTok);
        target->Name = FTok.Text;
        target->Slot = 0;
        target->Kind = FProc->ResultKind;
        Advance();
        Advance();
        auto s = std::make_unique<TAssignStmt>();
        Place(s.get(), start);
        s->Target = std::move(target);
        s->Value = ParseExpression();
        return s;
    }
    // Parsing only a factor leaves operators unread, so a statement such as x = 1 stops at '=' and
    // is reported as a missing semicolon instead of being taken as a comparison.
    TExprPtr target = ParseFactor();
    if (FTok.IsSymbol(":=")) {
        // An indexed property may be written with its index in parentheses, as a call:
        // Report.Variables.Variables('Name') := 1 sets the indexed property.
        if (auto* call = dynamic_cast<TMethodCallExpr*>(target.get()); call && !call->Args.empty()) {
            auto member = std::make_unique<TMemberExpr>();
            member->Line = call->Line;
            member->Column = call->Column;
            member->Object = std::move(call->Object);
            member->Name = call->Name;
            member->Lower = call->Lower;
            auto index = std::make_unique<TIndexExpr>();
            index->Line = call->Line;
            index->Column = call->Column;
            index->Indices = std::move(call->Args);
            index->Base = std::move(member);
            target = std::move(index);
        }
        if (!target->IsAssignable()) FailAt(start, QStringLiteral("Left side cannot be assigned to"));
        Advance();
        auto s = std::make_unique<TAssignStmt>();
        Place(s.get(), start);
        s->Target = std::move(target);
        s->Value = ParseExpression();
        return s;
    }
    if (!AtStatementEnd()) Unexpected(QStringLiteral("';'"));
    auto s = std::make_unique<TExprStmt>();
    Place(s.get(), start);
    s->Expr = std::move(target);
    return s;
}

// ---------------------------------------------------------------- expressions

TExprPtr TParser::ParseExpression()
{
    TDepthGuard guard(FDepth, this, [this] { FailAt(FTok, QStringLiteral("Expression nested too deeply")); });
    TExprPtr left = ParseSimple();
    for (;;) {
        // A copy is needed because Advance overwrites FTok, while the node's position and any
        // height error still refer to the operator.
        const TToken opTok = FTok;
        TBinOp op;
        if (FTok.IsSymbol("=")) op = TBinOp::Eq;
        else if (FTok.IsSymbol("<>")) op = TBinOp::Ne;
        else if (FTok.IsSymbol("<")) op = TBinOp::Lt;
        else if (FTok.IsSymbol("<=")) op = TBinOp::Le;
        else if (FTok.IsSymbol(">")) op = TBinOp::Gt;
        else if (FTok.IsSymbol(">=")) op = TBinOp::Ge;
        else if (FTok.IsKeyword("in")) {
            Advance();
            auto e = std::make_unique<TInExpr>();
            Place(e.get(), opTok);
            e->Left = std::move(left);
            e->Right = ParseSimple();
            Measure(*e, {e->Left.get(), e->Right.get()}, opTok);
            left = std::move(e);
            continue;
        } else if (FTok.IsKeyword("is")) {
            Advance();
            auto e = std::make_unique<TIsExpr>();
            Place(e.get(), opTok);
            e->Left = std::move(left);
            e->ClassName = ExpectIdent();
            Measure(*e, {e->Left.get()}, opTok);
            left = std::move(e);
            continue;
        } else {
            return left;
        }
        left = Binary(std::move(left), op, opTok, &TParser::ParseSimple);
    }
}

// One binary operation: the operator token is current; its right operand is parsed by the
// routine of the next tighter level.
TExprPtr TParser::Binary(TExprPtr left, TBinOp op, const TToken& opTok, TExprPtr (TParser::*operand)())
{
    Advance();
    auto e = std::make_unique<TBinaryExpr>();
    Place(e.get(), opTok);
    e->Op = op;
    e->Left = std::move(left);
    e->Right = (this->*operand)();
    Measure(*e, {e->Left.get(), e->Right.get()}, opTok);
    return e;
}

TExprPtr TParser::ParseSimple()
{
    TExprPtr left = ParseTerm();
    for (;;) {
        const TToken opTok = FTok;
        TBinOp op;
        if (FTok.IsSymbol("+")) op = TBinOp::Add;
        else if (FTok.IsSymbol("-")) op = TBinOp::Sub;
        else if (FTok.IsKeyword("or")) op = TBinOp::Or;
        else if (FTok.IsKeyword("xor")) op = TBinOp::Xor;
        else return left;
        left = Binary(std::move(left), op, opTok, &TParser::ParseTerm);
    }
}

TExprPtr TParser::ParseTerm()
{
    TExprPtr left = ParseFactor();
    for (;;) {
        const TToken opTok = FTok;
        TBinOp op;
        if (FTok.IsSymbol("*")) op = TBinOp::Mul;
        else if (FTok.IsSymbol("/")) op = TBinOp::Div;
        else if (FTok.IsKeyword("div")) op = TBinOp::IntDiv;
        else if (FTok.IsKeyword("mod")) op = TBinOp::Mod;
        else if (FTok.IsKeyword("and")) op = TBinOp::And;
        else if (FTok.IsKeyword("shl")) op = TBinOp::Shl;
        else if (FTok.IsKeyword("shr")) op = TBinOp::Shr;
        else return left;
        left = Binary(std::move(left), op, opTok, &TParser::ParseFactor);
    }
}

// The sign and 'not' apply to a whole factor including its postfix parts, and bind tighter than
// any binary operator: -a.b * c is (-(a.b)) * c, and not a = b is (not a) = b.
TExprPtr TParser::ParseFactor()
{
    TDepthGuard guard(FDepth, this, [this] { FailAt(FTok, QStringLiteral("Expression nested too deeply")); });
    const TToken t = FTok;
    if (FTok.IsKeyword("not") || FTok.IsSymbol("-") || FTok.IsSymbol("+")) {
        Advance();
        auto e = std::make_unique<TUnaryExpr>();
        Place(e.get(), t);
        e->Op = t.IsKeyword("not") ? TUnaryExpr::TOp::Not : (t.IsSymbol("-") ? TUnaryExpr::TOp::Neg : TUnaryExpr::TOp::Plus);
        e->Operand = ParseFactor();
        Measure(*e, {e->Operand.get()}, t);
        return e;
    }
    return ParsePostfix(ParsePrimary());
}

// A local found in FScope is bound to its slot and kind for good; any other name keeps its text
// and lower-case form for later lookup. It consumes no token.
TExprPtr TParser::NameExpr(const TToken& t)
{
    const auto it = FScope.find(t.Lower);
    if (it != FScope.end()) {
        auto e = std::make_unique<TLocalExpr>();
        Place(e.get(), t);
        e->Name = t.Text;
        e->Slot = it->Slot;
        e->Kind = it->Kind;
        return e;
    }
    auto e = std::make_unique<TNameExpr>();
    Place(e.get(), t);
    e->Name = t.Text;
    e->Lower = t.Lower;
    return e;
}

// Looks at the raw source from an offset, past white space, without scanning a token or moving the
// lexer. The end of the source gives false.
bool TParser::NextCharIs(int from, char16_t c) const
{
    int i = from;
    while (i < FSource.size() && FSource.at(i).isSpace())
        ++i;
    return i < FSource.size() && FSource.at(i) == QChar(c);
}

TExprPtr TParser::ParsePrimary()
{
    const TToken t = FTok;
    switch (t.Kind) {
    case TTokenKind::Int: {
        Advance();
        auto e = std::make_unique<TConstExpr>();
        Place(e.get(), t);
        e->Value = MakeInt(t.IntValue);
        return e;
    }
    case TTokenKind::Float: {
        Advance();
        auto e = std::make_unique<TConstExpr>();
        Place(e.get(), t);
        e->Value = t.FloatValue;
        return e;
    }
    case TTokenKind::String: {
        Advance();
        auto e = std::make_unique<TConstExpr>();
        Place(e.get(), t);
        e->Value = t.Text;
        return e;
    }
    // Unexpected throws, so control does not run on into the next case; the same holds at the end
    // of the Symbol case.
    case TTokenKind::Eof: Unexpected(QStringLiteral("Expression"));
    case TTokenKind::Symbol:
        if (t.IsSymbol("(")) {
            Advance();
            TExprPtr e = ParseExpression();
            Expect(")");
            return e;
        }
        // These signs open a bracket or angle name only where an operand is due. After an operand,
        // '[' is an index taken by ParsePostfix and '<' is a comparison taken by ParseExpression.
        if (t.IsSymbol("[")) return ParseBracket(t);
        if (t.IsSymbol("<")) return ParseAngle(t);
        // The address sign is dropped and leaves no node, so @x gives the same tree as x.
        if (t.IsSymbol("@")) {
            Advance();
            return ParseFactor();
        }
        Unexpected(QStringLiteral("Expression"));
    case TTokenKind::Ident: break;
    }
    // Only an 'if' in operand position gets here, since ParseStatement takes the statement form
    // first. The result is the same node as a call written IIF(...), with the argument texts kept.
    // The two Advance calls skip the word and the parenthesis.
    if (t.Lower == QLatin1String("if") && NextCharIs(t.End, u'(')) {
        // if(condition, then, else) in an expression: the printed forms' conditional, IIF.
        Advance();
        auto call = std::make_unique<TCallExpr>();
        Place(call.get(), t);
        call->Name = QStringLiteral("IIF");
        call->Lower = QStringLiteral("iif");
        call->HasParens = true;
        Advance();
        ParseArguments(call->Args, &call->ArgTexts, ")");
        Measure(*call, call->Args, nullptr, t);
        return call;
    }
    if (IsReservedWord(t.Lower)) Unexpected(QStringLiteral("Expression"));
    Advance();
    // The literal words are not reserved, so a local of the same name hides them.
    if (!FScope.contains(t.Lower)) {
        auto literal = [&](const QVariant& v) {
            auto e = std::make_unique<TConstExpr>();
            Place(e.get(), t);
            e->Value = v;
            return e;
        };
        if (t.Lower == QLatin1String("true")) return literal(true);
        if (t.Lower == QLatin1String("false")) return literal(false);
        if (t.Lower == QLatin1String("nil")) return literal(MakeObject(nullptr));
        if (t.Lower == QLatin1String("null")) return literal(VarNull());
        if (t.Lower == QLatin1String("unassigned")) return literal(QVariant());
    }
    // A name known as a local is never made into a call; the '(' after it stays unread for the
    // caller. A function's own name is not in the scope by itself, which is what allows recursive
    // calls.
    if (FTok.IsSymbol("(") && !FScope.contains(t.Lower)) {
        auto call = std::make_unique<TCallExpr>();
        Place(call.get(), t);
        call->Name = t.Text;
        call->Lower = t.Lower;
        call->HasParens = true;
        Advance();
        ParseArguments(call->Args, &call->ArgTexts, ")");
        Measure(*call, call->Args, nullptr, t);
        return call;
    }
    return NameExpr(t);
}

// Expects FTok just past the opening sign and consumes the closing one. When texts is given, it
// receives one entry per argument, holding the source as written: ( a + b , 2) gives 'a + b' and
// '2'.
void TParser::ParseArguments(std::vector<TExprPtr>& args, QStringList* texts, const char* close)
{
    if (FTok.IsSymbol(close)) {
        Advance();
        return;
    }
    for (;;) {
        const int start = FTok.Start;
        args.push_back(ParseExpression());
        if (texts) texts->append(FSource.mid(start, FPrevEnd - start).trimmed());
        if (FTok.IsSymbol(",")) {
            Advance();
            continue;
        }
        break;
    }
    Expect(close);
}

// Wraps base once for each suffix, from left to right: a.b(1)[2] becomes an index over a method
// call over a.
TExprPtr TParser::ParsePostfix(TExprPtr base)
{
    for (;;) {
        const TToken t = FTok;
        if (t.IsSymbol(".")) {
            Advance();
            // Reserved words are allowed after a dot, so a member may be called End or Type.
            if (FTok.Kind != TTokenKind::Ident) Unexpected(QStringLiteral("Identifier"));
            const TToken nameTok = FTok;
            Advance();
            if (FTok.IsSymbol("(")) {
                auto call = std::make_unique<TMethodCallExpr>();
                Place(call.get(), nameTok);
                call->Object = std::move(base);
                call->Name = nameTok.Text;
                call->Lower = nameTok.Lower;
                Advance();
                ParseArguments(call->Args, nullptr, ")");
                Measure(*call, call->Args, call->Object.get(), nameTok);
                base = std::move(call);
            } else {
                auto m = std::make_unique<TMemberExpr>();
                Place(m.get(), nameTok);
                m->Object = std::move(base);
                m->Name = nameTok.Text;
                m->Lower = nameTok.Lower;
                Measure(*m, {m->Object.get()}, nameTok);
                base = std::move(m);
            }
            continue;
        }
        if (t.IsSymbol("[")) {
            Advance();
            auto ix = std::make_unique<TIndexExpr>();
            Place(ix.get(), t);
            ix->Base = std::move(base);
            ParseArguments(ix->Indices, nullptr, "]");
            if (ix->Indices.empty()) FailAt(t, QStringLiteral("Index expected"));
            Measure(*ix, ix->Indices, ix->Base.get(), t);
            base = std::move(ix);
            continue;
        }
        // The dereference sign adds no node: p^.Name gives the same tree as p.Name.
        if (t.IsSymbol("^")) {
            Advance();
            continue;
        }
        return base;
    }
}

// Raw always keeps the text between the brackets, while Elements holds values and low..high ranges
// if that text also reads as a list. Parsed tells which view applies.
TExprPtr TParser::ParseBracket(const TToken& open)
{
    const int close = FLex->FindClosing(open.End, u'[', u']');
    if (close < 0) FailAt(open, QStringLiteral("']' expected"), QStringLiteral("["));
    auto e = std::make_unique<TBracketExpr>();
    Place(e.get(), open);
    e->Raw = FSource.mid(open.End, close - open.End);
    // Read the contents as a list of expressions; text that is none ([Page#], [Item Cost])
    // stays a name for OnGetValue.
    auto saved = std::move(FLex);
    const TToken savedTok = FTok;
    const int savedPrevEnd = FPrevEnd;
    FLex = std::make_unique<TLexer>(FSource, open.End, close, FLines);
    try {
        Advance();
        while (FTok.Kind != TTokenKind::Eof) {
            TBracketExpr::TElement el;
            el.Low = ParseExpression();
            if (FTok.IsSymbol("..")) {
                Advance();
                el.High = ParseExpression();
            }
            e->Elements.push_back(std::move(el));
            if (FTok.Kind == TTokenKind::Eof) break;
            // For [Item Cost] the expression ends after Item, and this call throws on Cost, so the
            // contents count as a name. A trailing comma, as in [1,], ends the same way through
            // the check below.
            Expect(",");
            if (FTok.Kind == TTokenKind::Eof) Unexpected(QStringLiteral("Expression"));
        }
        e->Parsed = true;
        int height = 0;
        for (const TBracketExpr::TElement& el : e->Elements)
            height = std::max({height, el.Low->Depth, el.High ? el.High->Depth : 0});
        e->Depth = height + 1;
    } catch (const EScriptError&) {
        e->Elements.clear();
        e->Parsed = false;
    }
    FLex = std::move(saved);
    FTok = savedTok;
    FPrevEnd = savedPrevEnd;
    // Parsing resumes behind the ']'. FTok is still the '[' token, so its end is moved past the
    // bracket; Advance then puts that into FPrevEnd, and an argument text ending in a bracket
    // includes all of it.
    FLex->Seek(close + 1);
    FTok.End = close + 1;
    Advance();
    if (!e->Parsed && e->Raw.trimmed().isEmpty()) e->Parsed = true;
    return e;
}

// Keeps the trimmed text between the signs as a name. If it is a plain identifier, Fallback also
// holds it as an ordinary name, bound to a local slot where one matches; otherwise Fallback is
// left unset.
TExprPtr TParser::ParseAngle(const TToken& open)
{
    const int close = FLex->FindClosing(open.End, u'<', u'>');
    if (close < 0) FailAt(open, QStringLiteral("'>' expected"), QStringLiteral("<"));
    auto e = std::make_unique<TAngleExpr>();
    Place(e.get(), open);
    e->Raw = FSource.mid(open.End, close - open.End).trimmed();
    if (e->Raw.isEmpty()) FailAt(open, QStringLiteral("Name expected between '<' and '>'"), QStringLiteral("<>"));
    if (IsPlainIdentifier(e->Raw)) {
        // A token is made up for NameExpr, placed just after the '<' so that the node has a
        // position in the source.
        TToken nameTok = open;
        nameTok.Start = open.End;
        nameTok.Text = e->Raw;
        nameTok.Lower = e->Raw.toLower();
        e->Fallback = NameExpr(nameTok);
    }
    // As in ParseBracket, the lexer and the token end are moved past the closing sign before the
    // next token is read.
    FLex->Seek(close + 1);
    FTok.End = close + 1;
    Advance();
    return e;
}

} // namespace fsscript
