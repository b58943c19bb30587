#pragma once
// Recursive-descent parser of the report script language into the trees of FsAst.h.

#include "FsAst.h"
#include "FsLexer.h"

#include <QtCore/QHash>
#include <memory>

namespace fsscript {

class TParser {
public:
    explicit TParser(const QString& source);
    // A whole program: header, declarations, optional main block. Raises EScriptError.
    std::unique_ptr<TProgram> ParseProgram();
    // One expression filling the whole text. Raises EScriptError.
    TExprPtr ParseSingleExpression();

    static TValueKind KindOfTypeName(const QString& lower);

private:
    struct TLocalInfo {
        int Slot;
        TValueKind Kind;
    };

    void Advance();
    TToken PeekToken();
    void Expect(const char* symbolOrKeyword);
    QString ExpectIdent();
    [[noreturn]] void FailAt(const TToken& t, const QString& message, const QString& name = QString());
    [[noreturn]] void Unexpected(const QString& expected);
    QString Describe(const TToken& t) const;
    template <typename T> T* Place(T* node, const TToken& at);
    // Sets the node's height from its children and refuses trees too deep to evaluate.
    void Measure(TExpr& node, std::initializer_list<const TExpr*> children, const TToken& at);
    void Measure(TExpr& node, const std::vector<TExprPtr>& children, const TExpr* extra, const TToken& at);
    void Locate(int offset, int& line, int& column) const;

    // declarations
    void ParseVarSection(std::vector<TGlobalDecl>* globals, TProcDecl* proc);
    void ParseConstSection(std::vector<TGlobalDecl>* globals, TProcDecl* proc);
    TValueKind ParseType(int& arraySize);
    void ParseProcedure(TProgram& program);
    int AddLocal(TProcDecl& proc, const QString& name, TValueKind kind, const TToken& at);

    // statements
    std::unique_ptr<TCompoundStmt> ParseCompound();
    void ParseStatementList(std::vector<TStmtPtr>& out, std::initializer_list<const char*> terminators);
    TStmtPtr ParseStatement();
    bool AtStatementEnd() const;

    // expressions
    TExprPtr ParseExpression();
    TExprPtr ParseSimple();
    TExprPtr Binary(TExprPtr left, TBinOp op, const TToken& opTok, TExprPtr (TParser::*operand)());
    TExprPtr ParseTerm();
    TExprPtr ParseFactor();
    TExprPtr ParsePrimary();
    // Whether the first character after the offset that is not a blank is c.
    bool NextCharIs(int from, char16_t c) const;
    TExprPtr ParsePostfix(TExprPtr base);
    TExprPtr NameExpr(const TToken& t);
    TExprPtr ParseBracket(const TToken& open);
    TExprPtr ParseAngle(const TToken& open);
    void ParseArguments(std::vector<TExprPtr>& args, QStringList* texts, const char* close);

    QString FSource;
    std::shared_ptr<TLineMap> FLines;
    std::unique_ptr<TLexer> FLex;
    TToken FTok;
    int FPrevEnd = 0;
    int FDepth = 0;
    TProcDecl* FProc = nullptr;
    QHash<QString, TLocalInfo> FScope;
};

} // namespace fsscript
