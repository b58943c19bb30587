/*
 * Both functions drive OpenSSL's EVP interface in the same order: choose the cipher, set the nonce
 * length, give key and nonce, feed the additional data, feed the text, finish, and read or check
 * the tag. Enciphering reports a failed step by raising EConvertError; deciphering answers with an
 * empty optional, whatever step refused. No state outlives a call.
 */
#include "AesGcm.h"
#include "rtl/SysUtils.h"

#include <openssl/evp.h>
#include <memory>

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

} // namespace

QByteArray AesGcmEncipher(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain, const QByteArray& additional)
{
    if (key.size() != AesGcmKeyBytes || nonce.size() != AesGcmNonceBytes)
        throw EConvertError(QStringLiteral("Invalid cipher parameters"));
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // The cipher is chosen without key and nonce at first, because the nonce length must be set
    // before the nonce is read. The second init call passes a null cipher to keep the one already
    // chosen.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, AesGcmNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1)
        throw EConvertError(QStringLiteral("The cipher could not start"));
    int n = 0;
    // A null output buffer marks the input as additional data: it enters the tag but yields no
    // cipher text. It has to come before the text.
    if (!additional.isEmpty() && EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(additional), int(additional.size())) != 1)
        throw EConvertError(QStringLiteral("The cipher failed"));
    // GCM does not pad, so a text of 5 bytes gives 5 + 16 = 21 bytes.
    QByteArray out(plain.size() + AesGcmTagBytes, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (!plain.isEmpty()) {
        if (EVP_EncryptUpdate(ctx.get(), o, &n, Bytes(plain), int(plain.size())) != 1)
            throw EConvertError(QStringLiteral("The cipher failed"));
        written = n;
    }
    // This computes the tag, so it must run before the tag is read.
    if (EVP_EncryptFinal_ex(ctx.get(), o + written, &n) != 1)
        throw EConvertError(QStringLiteral("The cipher failed"));
    written += n;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, AesGcmTagBytes, o + written) != 1)
        throw EConvertError(QStringLiteral("The cipher failed"));
    out.truncate(written + AesGcmTagBytes);
    return out;
}

std::optional<QByteArray> AesGcmDecipher(const QByteArray& key, const QByteArray& nonce, const QByteArray& cipherAndTag,
                                         const QByteArray& additional)
{
    // At least a whole tag is required, which keeps cipherBytes from going negative. Exactly 16
    // bytes stand for an empty text.
    if (key.size() != AesGcmKeyBytes || nonce.size() != AesGcmNonceBytes || cipherAndTag.size() < AesGcmTagBytes)
        return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, AesGcmNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1)
        return std::nullopt;
    int n = 0;
    if (!additional.isEmpty() && EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(additional), int(additional.size())) != 1)
        return std::nullopt;
    const qsizetype cipherBytes = cipherAndTag.size() - AesGcmTagBytes;
    QByteArray out(cipherBytes, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (cipherBytes > 0) {
        if (EVP_DecryptUpdate(ctx.get(), o, &n, Bytes(cipherAndTag), int(cipherBytes)) != 1)
            return std::nullopt;
        written = n;
    }
    // A copy, because the control call wants a pointer it could write through.
    QByteArray tag = cipherAndTag.right(AesGcmTagBytes);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, AesGcmTagBytes, tag.data()) != 1)
        return std::nullopt;
    // The tag is compared here. Until this succeeds the bytes in `out` are unconfirmed, so a
    // failure drops them all.
    if (EVP_DecryptFinal_ex(ctx.get(), o + written, &n) != 1)
        return std::nullopt;
    out.truncate(written + n);
    return out;
}
