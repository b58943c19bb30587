/*
 * Enciphers and deciphers 64-bit blocks with the sixteen-round DES network. The constructor turns
 * the 8-byte key into sixteen 48-bit subkeys, and Crypt runs a block through the rounds with them,
 * in rising order to encipher and falling order to decipher. The ECB functions cut their data into
 * 8-byte blocks, read each as a big-endian number and write the result back at the same place.
 * After construction a cipher object is not changed, so one object can serve many calls.
 */
#include "Des.h"
#include "rtl/SysUtils.h"

namespace DesDetail {

// Tables of the standard, bit positions counted from 1 at the most significant bit.
constexpr std::uint8_t IP[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// The inverse of IP: IP takes bit 58 to place 1, and entry 58 here takes bit 1 back to place 58.
constexpr std::uint8_t FP[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25};
// Widens 32 bits to eight groups of six. Neighbouring groups share their edge bits: the first is
// 32, 1 to 5, the second begins again at 4.
constexpr std::uint8_t E[48] = {
    32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr std::uint8_t P[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};
// Bits 8, 16 and so on up to 64 do not occur, which is how the parity bits are ignored. The first
// 28 entries make one key half, the other 28 the second.
constexpr std::uint8_t PC1[56] = {
    57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
    10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
    14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};
constexpr std::uint8_t PC2[48] = {
    14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, so each 28-bit half is back at its start after the last round.
constexpr std::uint8_t Shifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Each box is four rows of sixteen laid end to end, addressed as row * 16 + column.
constexpr std::uint8_t S[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7,
     0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0,
     15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10,
     3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15,
     13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8,
     13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7,
     1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15,
     13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4,
     3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9,
     14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14,
     11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11,
     10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6,
     4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1,
     13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2,
     6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7,
     1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8,
     2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};

// Picks bits of an inWidth-bit value by the table into an outWidth-bit value.
std::uint64_t Permute(std::uint64_t in, int inWidth, const std::uint8_t* table, int outWidth)
{
    // The first table entry yields the top bit of the result. With inWidth 64 an entry of 58 reads
    // the bit at shift 64 - 58 = 6, because the tables count from the most significant end.
    std::uint64_t out = 0;
    for (int i = 0; i < outWidth; ++i)
        out = (out << 1) | ((in >> (inWidth - table[i])) & 1u);
    return out;
}

std::uint32_t Feistel(std::uint32_t r, std::uint64_t subKey)
{
    const std::uint64_t x = Permute(r, 32, E, 48) ^ subKey;
    std::uint32_t s = 0;
    for (int i = 0; i < 8; ++i) {
        // Box 0 takes the top six of the 48 bits (shift 42), box 7 the lowest six (shift 0).
        const unsigned six = unsigned(x >> (42 - 6 * i)) & 0x3Fu;
        // The two outer bits give the row and the four inner ones the column. For 011011 the row
        // is 01 = 1 and the column 1101 = 13, so the first box gives 5.
        const unsigned row = ((six & 0x20u) >> 4) | (six & 1u);
        const unsigned col = (six >> 1) & 0xFu;
        s = (s << 4) | S[i][row * 16 + col];
    }
    return std::uint32_t(Permute(s, 32, P, 32));
}

std::uint64_t BlockFromBytes(const char* p)
{
    std::uint64_t v = 0;
    // The first byte becomes the most significant one, as the bit tables expect; BlockToBytes
    // undoes this from the last byte backwards.
    for (int i = 0; i < 8; ++i) v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

void BlockToBytes(std::uint64_t v, char* p)
{
    for (int i = 7; i >= 0; --i) { p[i] = char(v & 0xFF); v >>= 8; }
}

} // namespace DesDetail

TDesCipher::TDesCipher(const QByteArray& key)
{
    using namespace DesDetail;
    if (key.size() != 8)
        throw EConvertError(QStringLiteral("A DES key has 8 bytes"));
    const std::uint64_t k = Permute(BlockFromBytes(key.constData()), 64, PC1, 56);
    std::uint32_t c = std::uint32_t(k >> 28) & 0x0FFFFFFFu;
    std::uint32_t d = std::uint32_t(k) & 0x0FFFFFFFu;
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < Shifts[round]; ++s) {
            // A rotation within 28 bits: the top bit comes back at the bottom, and the mask
            // removes its copy above bit 27.
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFFu;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFFu;
        }
        // The halves are not reset between rounds, so each subkey builds on all the shifts before
        // it.
        FSubKeys[size_t(round)] = Permute((std::uint64_t(c) << 28) | d, 56, PC2, 48);
    }
}

std::uint64_t TDesCipher::Crypt(std::uint64_t block, bool decrypt) const
{
    using namespace DesDetail;
    const std::uint64_t x = Permute(block, 64, IP, 64);
    std::uint32_t l = std::uint32_t(x >> 32), r = std::uint32_t(x);
    for (int round = 0; round < 16; ++round) {
        // Deciphering is the same network with the subkeys taken from last to first; nothing else
        // differs.
        const std::uint64_t k = FSubKeys[size_t(decrypt ? 15 - round : round)];
        const std::uint32_t next = l ^ Feistel(r, k);
        l = r;
        r = next;
    }
    // The halves go in swapped, r first. This undoes the exchange of the last round, and without
    // it the same loop could not decipher.
    return Permute((std::uint64_t(r) << 32) | l, 64, FP, 64);
}

std::uint64_t TDesCipher::EncryptBlock(std::uint64_t block) const { return Crypt(block, false); }
std::uint64_t TDesCipher::DecryptBlock(std::uint64_t block) const { return Crypt(block, true); }

QByteArray TDesCipher::EncryptECB(const QByteArray& data) const
{
    // Nothing is padded here, so the caller must fill up the last block. Empty data passes and
    // gives an empty result.
    if (data.size() % 8 != 0)
        throw EConvertError(QStringLiteral("DES data must be a multiple of 8 bytes"));
    QByteArray out(data.size(), '\0');
    for (qsizetype i = 0; i < data.size(); i += 8)
        DesDetail::BlockToBytes(EncryptBlock(DesDetail::BlockFromBytes(data.constData() + i)), out.data() + i);
    return out;
}

QByteArray TDesCipher::DecryptECB(const QByteArray& data) const
{
    if (data.size() % 8 != 0)
        throw EConvertError(QStringLiteral("DES data must be a multiple of 8 bytes"));
    QByteArray out(data.size(), '\0');
    for (qsizetype i = 0; i < data.size(); i += 8)
        DesDetail::BlockToBytes(DecryptBlock(DesDetail::BlockFromBytes(data.constData() + i)), out.data() + i);
    return out;
}
