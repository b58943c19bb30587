/*
 * Converts between Windows-1252 bytes and text, one byte to one UTF-16 unit, with a shared table
 * for 0x80 to 0x9F. Every byte survives the way to text and back.
 */
#include "Windows1252.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; the five undefined bytes keep their value.
constexpr char16_t HighHalf[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString TextFromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (const char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and miss the table without
        // this cast.
        const auto b = static_cast<unsigned char>(ch);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(HighHalf[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray TextToWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Stays '?' when no case below matches; a character stored as a surrogate pair gives two
        // of them.
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (HighHalf[i] == u) {
                    b = char(0x80 + i);
                    break;
                }
        }
        bytes += b;
    }
    return bytes;
}
