#pragma once
// The compiled form of a script: expression and statement trees, procedures and the program.
// Nodes are immutable after compiling except for their name-resolution caches.

#include "FsValue.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <vector>

namespace fsscript {

class TScriptEngine;
struct TProcDecl;
struct TFunctionEntry;
struct TGlobalEntry;

struct TFrame {
    std::vector<QVariant> Slots;
    const TProcDecl* Proc = nullptr;
};

struct TEvalCtx {
    TScriptEngine& Engine;
    TFrame* Frame;
};

struct TNode {
    int Line = 0;
    int Column = 0;
    virtual ~TNode() = default;
};

struct TExpr : TNode {
    // Height of the tree below this node (1 for a leaf); bounded by the parser so that
    // evaluation never recurses too deeply.
    int Depth = 1;
    virtual QVariant Eval(TEvalCtx& ctx) const = 0;
    virtual bool IsAssignable() const { return false; }
    virtual void Assign(TEvalCtx& ctx, const QVariant& value) const;
    // The name shown in messages about this expression (identifier, property, function).
    virtual QString DisplayName() const { return QString(); }
};
using TExprPtr = std::unique_ptr<TExpr>;

enum class TFlow { Normal, Break, Continue, Exit };

struct TStmt : TNode {
    virtual TFlow Exec(TEvalCtx& ctx) const = 0;
};
using TStmtPtr = std::unique_ptr<TStmt>;

// ---- expressions

struct TConstExpr : TExpr {
    QVariant Value;
    QVariant Eval(TEvalCtx&) const override { return Value; }
};

struct TLocalExpr : TExpr {
    QString Name;
    int Slot = 0;
    TValueKind Kind = TValueKind::Empty;
    QVariant Eval(TEvalCtx& ctx) const override;
    bool IsAssignable() const override { return true; }
    void Assign(TEvalCtx& ctx, const QVariant& value) const override;
    QString DisplayName() const override { return Name; }
};

// A name that is not a local: a global of the program, a host value, a parameterless
// function, a property of the current object, or a value asked for through OnGetValue.
struct TNameExpr : TExpr {
    QString Name;
    QString Lower;
    enum class TCache { None, ScriptGlobal, HostEntry };
    mutable TCache CacheKind = TCache::None;
    mutable void* Cached = nullptr;
    QVariant Eval(TEvalCtx& ctx) const override;
    bool IsAssignable() const override { return true; }
    void Assign(TEvalCtx& ctx, const QVariant& value) const override;
    QString DisplayName() const override { return Name; }
};

// <...> in an expression: the text is handed to OnGetValue.
struct TAngleExpr : TExpr {
    QString Raw;
    TExprPtr Fallback;  // the text read as a name, when it is one
    QVariant Eval(TEvalCtx& ctx) const override;
    QString DisplayName() const override { return QLatin1Char('<') + Raw + QLatin1Char('>'); }
};

// [...] as an operand: a set constructor, or a bracketed value name ([Page#], [Item Cost]).
struct TBracketExpr : TExpr {
    QString Raw;
    struct TElement {
        TExprPtr Low;
        TExprPtr High;  // null unless a range a..b
    };
    std::vector<TElement> Elements;
    bool Parsed = false;  // false: Raw is no expression list and goes to OnGetValue
    QVariant Eval(TEvalCtx& ctx) const override;
    QString DisplayName() const override { return QLatin1Char('[') + Raw + QLatin1Char(']'); }
};

struct TUnaryExpr : TExpr {
    enum class TOp { Neg, Plus, Not } Op = TOp::Neg;
    TExprPtr Operand;
    QVariant Eval(TEvalCtx& ctx) const override;
};

struct TBinaryExpr : TExpr {
    TBinOp Op = TBinOp::Add;
    TExprPtr Left, Right;
    QVariant Eval(TEvalCtx& ctx) const override;
};

struct TInExpr : TExpr {
    TExprPtr Left;
    TExprPtr Right;  // a TBracketExpr (membership) or any value (list or bit mask)
    QVariant Eval(TEvalCtx& ctx) const override;
};

struct TIsExpr : TExpr {
    TExprPtr Left;
    QString ClassName;
    QVariant Eval(TEvalCtx& ctx) const override;
};

struct TCallExpr : TExpr {
    QString Name;
    QString Lower;
    std::vector<TExprPtr> Args;
    QStringList ArgTexts;
    bool HasParens = false;
    mutable const TProcDecl* CachedProc = nullptr;
    mutable TFunctionEntry* CachedFunction = nullptr;
    QVariant Eval(TEvalCtx& ctx) const override;
    QString DisplayName() const override { return Name; }
};

struct TMemberExpr : TExpr {
    TExprPtr Object;
    QString Name;
    QString Lower;
    QVariant Eval(TEvalCtx& ctx) const override;
    bool IsAssignable() const override { return true; }
    void Assign(TEvalCtx& ctx, const QVariant& value) const override;
    QString DisplayName() const override { return Name; }
};

struct TMethodCallExpr : TExpr {
    TExprPtr Object;
    QString Name;
    QString Lower;
    std::vector<TExprPtr> Args;
    QVariant Eval(TEvalCtx& ctx) const override;
    QString DisplayName() const override { return Name; }
};

struct TIndexExpr : TExpr {
    TExprPtr Base;
    std::vector<TExprPtr> Indices;
    QVariant Eval(TEvalCtx& ctx) const override;
    bool IsAssignable() const override { return true; }
    void Assign(TEvalCtx& ctx, const QVariant& value) const override;
    QString DisplayName() const override { return Base ? Base->DisplayName() : QString(); }
};

// ---- statements

struct TAssignStmt : TStmt {
    TExprPtr Target, Value;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TExprStmt : TStmt {
    TExprPtr Expr;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TCompoundStmt : TStmt {
    std::vector<TStmtPtr> Body;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TIfStmt : TStmt {
    TExprPtr Cond;
    TStmtPtr Then, Else;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TWhileStmt : TStmt {
    TExprPtr Cond;
    TStmtPtr Body;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TRepeatStmt : TStmt {
    std::vector<TStmtPtr> Body;
    TExprPtr Cond;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TForStmt : TStmt {
    TExprPtr Var, From, To;
    bool Down = false;
    TStmtPtr Body;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TCaseStmt : TStmt {
    struct TBranch {
        std::vector<std::pair<TExprPtr, TExprPtr>> Labels;  // value or range low..high
        TStmtPtr Body;
    };
    TExprPtr Selector;
    std::vector<TBranch> Branches;
    std::vector<TStmtPtr> ElseBody;
    bool HasElse = false;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TFlowStmt : TStmt {
    TFlow Flow = TFlow::Exit;
    TExprPtr Value;  // Exit(value)
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TTryStmt : TStmt {
    std::vector<TStmtPtr> Body;
    std::vector<TStmtPtr> Handler;
    bool IsFinally = false;
    TFlow Exec(TEvalCtx& ctx) const override;
};

struct TRaiseStmt : TStmt {
    TExprPtr Message;  // null: re-raise the error being handled
    TFlow Exec(TEvalCtx& ctx) const override;
};

// ---- declarations

struct TParamDecl {
    QString Name;
    bool IsVar = false;
    TValueKind Kind = TValueKind::Empty;
};

struct TLocalDecl {
    int Slot = 0;
    TValueKind Kind = TValueKind::Empty;
    TExprPtr Init;
    int ArraySize = -1;
};

struct TProcDecl {
    QString Name;
    QString Lower;
    bool IsFunction = false;
    TValueKind ResultKind = TValueKind::Empty;
    std::vector<TParamDecl> Params;  // slots 1..n (slot 0 is Result)
    std::vector<TLocalDecl> Locals;
    int SlotCount = 1;
    std::unique_ptr<TCompoundStmt> Body;
    int Line = 0;
};

struct TGlobalDecl {
    QString Name;
    TValueKind Kind = TValueKind::Empty;
    TExprPtr Init;
    bool IsConst = false;
    int ArraySize = -1;
    int Line = 0;
    int Column = 0;
};

struct TProgram {
    std::vector<std::unique_ptr<TProcDecl>> Procs;
    QHash<QString, TProcDecl*> ProcMap;
    std::vector<TGlobalDecl> Globals;
    std::unique_ptr<TCompoundStmt> Main;
};

} // namespace fsscript
