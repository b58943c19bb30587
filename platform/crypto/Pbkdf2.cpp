#include "Pbkdf2.h"
#include "rtl/SysUtils.h"

#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRandomGenerator>

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations < 1 || length < 1)
        throw EConvertError(QStringLiteral("Invalid key derivation parameters"));
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray index(4, '\0');
        index[0] = char(block >> 24); index[1] = char(block >> 16);
        index[2] = char(block >> 8); index[3] = char(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(index);
        QByteArray u = mac.result();
        QByteArray t = u;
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

QByteArray RandomBytes(int count)
{
    QByteArray r(count, '\0');
    for (int i = 0; i < count; ++i)
        r[i] = char(QRandomGenerator::system()->bounded(256));
    return r;
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}
