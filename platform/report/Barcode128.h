#pragma once
// Code 128 symbols: code sets A, B and C, the modulo-103 check symbol, and an automatic choice
// of code sets that keeps the symbol short (runs of digits go to set C, control characters to
// set A, lower case to set B, with a one-character shift where that is shorter).

#include "report/PreparedPages.h"

#include <QtCore/QString>
#include <vector>

namespace Barcode128 {

// Symbol values with a meaning of their own.
enum : int {
    Shift = 98,     // next character from the other of sets A and B
    CodeC = 99,     // switch to set C (from A or B)
    CodeB = 100,    // switch to set B (from A or C)
    CodeA = 101,    // switch to set A (from B or C)
    StartA = 103,
    StartB = 104,
    StartC = 105,
    Stop = 106,
};

struct TEncoding {
    std::vector<int> Symbols; // start, data and switch symbols, check symbol, stop
    int CheckSymbol = 0;
    QString Modules;          // one character per module: '1' bar, '0' space (no quiet zone)
};

// The bar and space widths of a symbol value (0..106), bar first: six widths that add up to
// 11 modules, seven (13 modules) for the stop symbol.
const char* SymbolWidths(int value);

// Encodes the text. A forced set A takes ASCII 0..95, set B ASCII 32..127, set C an even
// number of digits; Code128Auto takes ASCII 0..127. Raises EConvertError for text that the
// chosen set cannot carry, and for empty text.
TEncoding Encode(const QString& text, TfrxBarcodeType type);

// The check symbol: start value plus each following symbol value times its position, modulo 103.
int CheckSymbol(const std::vector<int>& symbolsFromStart);

// The modules of a symbol sequence (each symbol's widths expanded to bars and spaces).
QString ModulesOf(const std::vector<int>& symbols);

} // namespace Barcode128
