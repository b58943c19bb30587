#pragma once
// Tokens of the report script language: identifiers and keywords (without regard to case),
// numbers, single-quoted texts with '' and #nn character codes, operators, and the three
// comment forms { } (* *) //. The lexer works on demand over a range of the source so that
// the parser can re-read parts of it ([...] and <...> terms).

#include <QtCore/QString>
#include <QtCore/QVector>
#include <cstdint>
#include <memory>

namespace fsscript {

enum class TTokenKind { Eof, Ident, Int, Float, String, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::Eof;
    QString Text;   // as written (identifiers, symbols); the value for strings
    QString Lower;  // identifiers: lower case
    std::int64_t IntValue = 0;
    double FloatValue = 0;
    int Start = 0;  // offsets into the source
    int End = 0;

    bool Is(const char* symbolOrKeyword) const;
    bool IsSymbol(const char* s) const { return Kind == TTokenKind::Symbol && Text == QLatin1String(s); }
    bool IsKeyword(const char* k) const { return Kind == TTokenKind::Ident && Lower == QLatin1String(k); }
};

// Where each line of a source text begins, to turn offsets into line and column.
class TLineMap {
public:
    explicit TLineMap(const QString& text);
    void Locate(int offset, int& line, int& column) const;

private:
    QVector<int> FStarts;
};

class TLexer {
public:
    TLexer(const QString& source, int begin, int end, std::shared_ptr<TLineMap> lines);
    // The next token; raises EScriptError for a malformed one.
    TToken Next();
    int Position() const { return FPos; }
    void Seek(int offset) { FPos = offset; }
    int End() const { return FEnd; }
    const QString& Source() const { return FSource; }
    const TLineMap& Lines() const { return *FLines; }
    std::shared_ptr<TLineMap> LinesPtr() const { return FLines; }
    // From `from` (just behind an opening bracket) to its matching `close`, nesting `open`
    // and skipping quoted texts; returns the offset of the closing bracket or -1.
    int FindClosing(int from, QChar open, QChar close) const;
    [[noreturn]] void Fail(int offset, const QString& message, const QString& name = QString()) const;

private:
    void SkipBlanksAndComments();

    QString FSource;
    int FPos;
    int FEnd;
    std::shared_ptr<TLineMap> FLines;
};

bool IsReservedWord(const QString& lower);

} // namespace fsscript
