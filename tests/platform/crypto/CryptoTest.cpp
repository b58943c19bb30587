// DES against the published test vectors, PBKDF2-HMAC-SHA256 against published vectors, and
// the small RSA arithmetic with strict Base64.
#include "crypto/Des.h"
#include "crypto/Pbkdf2.h"
#include "crypto/Rsa128.h"
#include "rtl/SysUtils.h"

#include <QtCore/QMessageAuthenticationCode>
#include <gtest/gtest.h>

namespace {

// Turns hex text into raw bytes, so the vectors below can stay in the hex form in which they are
// published.
QByteArray CryptoTestHex(const char* h) { return QByteArray::fromHex(h); }

TEST(Des, EncryptsAndDecryptsTheStandardVectors)
{
    struct Case { const char* key; const char* plain; const char* cipher; };
    // The last two rows swap plain text and cipher text under one key. With 0101010101010101 DES
    // is its own inverse, so encrypting 95F8A5E5DD31D900 gives back 8000000000000000.
    const Case cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const TDesCipher des(CryptoTestHex(c.key));
        // The cipher returns raw bytes and toHex writes lower case, so the result is raised to
        // upper case before it is compared with the table.
        EXPECT_EQ(des.EncryptECB(CryptoTestHex(c.plain)).toHex().toUpper(), QByteArray(c.cipher));
        EXPECT_EQ(des.DecryptECB(CryptoTestHex(c.cipher)).toHex().toUpper(), QByteArray(c.plain));
    }
}

TEST(Des, WorksBlockByBlockAndRejectsBadLengths)
{
    const TDesCipher des(CryptoTestHex("0123456789ABCDEF"));
    // The same eight bytes twice. Each block is encrypted on its own, so 3FA40E8A984D4815 must
    // also appear twice; chaining would change the second half and padding would lengthen the
    // result.
    const QByteArray two = CryptoTestHex("4E6F7720697320744E6F772069732074");
    EXPECT_EQ(des.EncryptECB(two).toHex().toUpper(), QByteArray("3FA40E8A984D48153FA40E8A984D4815"));
    // Seven bytes are one short of a block. Neither data nor key is padded or cut to fit; both
    // raise an error.
    EXPECT_THROW(des.EncryptECB(QByteArray(7, 'x')), EConvertError);
    EXPECT_THROW(TDesCipher(QByteArray(7, 'k')), EConvertError);
}

TEST(Pbkdf2, MatchesPublishedVectors)
{
    struct Case { const char* password; const char* salt; int iterations; int length; const char* key; };
    // SHA-256 yields 32 bytes per block, so the 64-byte case is the one here that needs a second
    // block and thus a block index of 2.
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.key));
    }
    EXPECT_THROW(Pbkdf2HmacSha256("p", "s", 0, 32), EConvertError);
    EXPECT_EQ(RandomBytes(16).size(), 16);
    // Two separate draws of 128 random bits practically never coincide, so equal results would
    // mean that the generator repeats itself.
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
}

// The derivation as the standard writes it, one HMAC after the other.
QByteArray CryptoTestPbkdf2Loop(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Block numbers start at 1, and whole 32-byte blocks are added until there are enough. A
    // length of 33 makes two blocks, 64 bytes, which the final left() cuts to 33.
    for (quint32 block = 1; out.size() < length; ++block) {
        // The block number goes in as four bytes, highest first: block 1 is 00 00 00 01.
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result(), t = u;
        // Starts at 1 because the HMAC over salt and index already counts as the first iteration.
        // Each later one hashes the previous result and is folded into t by XOR.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

TEST(Pbkdf2, EqualsTheHmacLoopOfTheStandard)
{
    struct Case { QByteArray password, salt; int iterations, length; };
    // The cases sit on the edges: an empty password or salt, lengths that are no multiple of 32,
    // zero bytes inside both inputs (hence the explicit size of 3), and a 200-byte password, which
    // HMAC hashes first because it exceeds the 64-byte block of SHA-256.
    const Case cases[] = {
        {"password", "salt", 1, 1},     {"RAHASIA", QByteArray(16, '\x7f'), 1000, 32}, {"", "salt", 3, 33},
        {QByteArray("p\0w", 3), QByteArray("s\0t", 3), 2, 64}, {QByteArray(200, 'x'), "", 10, 100},
        {"CAF\xc3\xa9", "salt", 20000, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex(),
                  CryptoTestPbkdf2Loop(c.password, c.salt, c.iterations, c.length).toHex());
    }
    EXPECT_THROW(Pbkdf2HmacSha256("p", "s", 1, 0), EConvertError);
}

TEST(Rsa128, ModularPowerAndHex)
{
    EXPECT_EQ(ModPow128(4, 13, 497), TUInt128(445));
    const TUInt128 big = HexToUInt128(QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
    // Squaring a number this close to 2^128 needs about 256 bits in between, so a product cut to
    // 128 bits would not give 1.
    EXPECT_EQ(ModPow128(big - 1, 2, big), TUInt128(1)); // (-1)^2
    EXPECT_EQ(UInt128ToHex(HexToUInt128(QStringLiteral("b4abe90b7d69b960009e53eb3271b093"))),
              QStringLiteral("B4ABE90B7D69B960009E53EB3271B093"));
    EXPECT_THROW(HexToUInt128(QStringLiteral("XYZ")), EConvertError);
    // 32 hex digits fill 128 bits; a 33rd is refused instead of pushing out the highest digit.
    EXPECT_THROW(HexToUInt128(QString(33, u'1')), EConvertError);
}

TEST(Rsa128, PublicEncryptionAndPrivateDecryptionInverseEachOther)
{
    const TUInt128 modulus = HexToUInt128(QStringLiteral("B4ABE90B7D69B960009E53EB3271B093"));
    const TRsa128 pub(65537, modulus);
    const TRsa128 priv(HexToUInt128(QStringLiteral("38B0C88B466AEA33625E9612A9A37CE1")), modulus);
    EXPECT_EQ(priv.BlockSize(), 16);
    // The texts run from empty to 33 characters, more than two 16-byte blocks hold, so the padding
    // must restore the exact length in each case.
    for (const char* text : {"", "a", "12345", "masterkey", "a longer secret of several blocks"}) {
        SCOPED_TRACE(text);
        const QByteArray cipher = pub.EncryptBlocks(text);
        EXPECT_EQ(cipher.size() % 16, 0);
        EXPECT_EQ(priv.DecryptBlocks(cipher), QByteArray(text));
    }
    EXPECT_THROW(priv.DecryptBlocks(QByteArray(15, 'x')), EConvertError);
    // A block the key did not make has no valid padding.
    EXPECT_THROW(priv.DecryptBlocks(QByteArray(16, '\x01')), EConvertError);
}

TEST(Base64Strict, RejectsCharactersOutsideTheAlphabet)
{
    EXPECT_EQ(DecodeBase64Strict(QStringLiteral("aGVsbG8=")), QByteArray("hello"));
    for (const char* bad : {"aGVs\r\nbG8=", "aGVs bG8=", "aGVs*bG8=", "aGVsbG8=\n"}) {
        SCOPED_TRACE(bad);
        // A plain EXPECT_THROW cannot look at the message, so the exception is caught by hand, and
        // ADD_FAILURE reports the case where nothing is thrown.
        try {
            DecodeBase64Strict(QString::fromLatin1(bad));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid Base64 Character"));
        }
    }
}

} // namespace
