#include "exchange/ExchangePassword.h"
#include "exchange/ExchangeText.h"

#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"

#include "crypto/AesGcm.h"
#include "crypto/Pbkdf2.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "settings/IniFile.h"

#include <QtCore/QCoreApplication>

namespace exchange {

namespace {

const QLatin1String StoredMark("KXP1:");

QByteArray ProgramKey()
{
    const QString section = QStringLiteral("ExchangePassword"), name = QStringLiteral("Key");
    // A key file made before the key came takes it from the installed values.
    const TIniFile own(GetKeySettingsFileName(), false);
    QString hex = own.ReadString(section, name, QString()).trimmed();
    if (hex.isEmpty()) {
        const TIniFile installed(QCoreApplication::applicationDirPath() + QStringLiteral("/keys.default.ini"), false);
        hex = installed.ReadString(section, name, QString()).trimmed();
    }
    const QByteArray key = QByteArray::fromHex(hex.toLatin1());
    if (key.size() != AesGcmKeyBytes)
        throw Exception(ExchangeText::STR_NO_PASSWORD_KEY.Text());
    return key;
}

// An older plain value is stored again enciphered in a transaction of its own, committed at
// once: the reader's transaction (a window's, open for long) then holds no lock on the row that
// would stop another user's reading or the preferences' saving. When another user holds the
// row, the value is stored again at a later reading.
void StoreAgainEnciphered(TIBDatabase* database, const QString& plain)
{
    const QString enciphered = EncipherStoredPassword(plain);
    TIBTransaction own;
    own.SetDefaultDatabase(database);
    own.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    own.StartTransaction();
    TIBSQL w;
    w.SetDatabase(database);
    w.SetTransaction(&own);
    try {
        ExecSQLValues(w, QStringLiteral("update EXIMPREFERENCE set ENDECRYPTPASS = ? where ENDECRYPTPASS = ?"), {enciphered, plain});
        own.Commit();
    } catch (const std::exception&) {
        if (own.InTransaction())
            own.Rollback();
    }
}

} // namespace

bool IsEncipheredStoredPassword(const QString& stored) { return stored.startsWith(StoredMark); }

QString EncipherStoredPassword(const QString& plain)
{
    const QByteArray nonce = RandomBytes(AesGcmNonceBytes);
    const QByteArray sealed = AesGcmEncipher(ProgramKey(), nonce, plain.toUtf8(), QByteArray(StoredMark.data()));
    return StoredMark + QString::fromLatin1(QByteArray(nonce + sealed).toBase64());
}

QString DecipherStoredPassword(const QString& stored)
{
    if (!IsEncipheredStoredPassword(stored))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(StoredMark.size()).toLatin1());
    const auto plain = AesGcmDecipher(ProgramKey(), raw.left(AesGcmNonceBytes), raw.mid(AesGcmNonceBytes), QByteArray(StoredMark.data()));
    if (!plain)
        throw Exception(ExchangeText::STR_STORED_PASSWORD_UNREADABLE.Text());
    return QString::fromUtf8(*plain);
}

QString ReadExchangePassword(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select ENDECRYPTPASS from EXIMPREFERENCE"));
    if (q.Eof()) {
        q.Close();
        return QString();
    }
    const QString stored = q.Fields(0).AsString();
    q.Close();
    if (!stored.isEmpty() && !IsEncipheredStoredPassword(stored))
        StoreAgainEnciphered(q.Database(), stored);
    return DecipherStoredPassword(stored);
}

void StoreExchangePassword(TIBSQL& q, const QString& plain)
{
    const QString stored = plain.isEmpty() ? QString() : EncipherStoredPassword(plain);
    if (SelectExists(q, QStringLiteral("select first 1 1 from EXIMPREFERENCE")))
        ExecSQLValues(q, QStringLiteral("update EXIMPREFERENCE set ENDECRYPTPASS = ?"), {stored});
    else
        ExecSQLValues(q, QStringLiteral("insert into EXIMPREFERENCE (ENDECRYPTPASS) values (?)"), {stored});
}

} // namespace exchange
