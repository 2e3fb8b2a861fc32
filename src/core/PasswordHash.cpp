/*
 * Turns a password into a self-describing hash string and checks passwords against it. Both paths
 * start libsodium first, and a failed start is thrown as db::DbError.
 */
#include "core/PasswordHash.h"

#include "platform/db/Database.h"

#include <sodium.h>

namespace vnx {

namespace {
void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw db::DbError(QStringLiteral("Die Verschlüsselungsbibliothek konnte nicht gestartet werden."));
}
} // namespace

QString HashPassword(const QString& password)
{
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(QStringLiteral("Das Kennwort konnte nicht verschlüsselt werden (zu wenig Speicher)."));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& password, const QString& stored)
{
    // An old plain-text value never matches here; callers can recognise it with IsPasswordHash.
    if (!IsPasswordHash(stored))
        return false;
    initSodium();
    const QByteArray pw = password.toUtf8();
    const QByteArray hash = stored.toLatin1();
    // The salt and cost settings are read from the stored string, so hashes made with other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

bool IsPasswordHash(const QString& stored)
{
    // An older installation stored at most 10 characters in plain text.
    return stored.size() > 10 && stored.startsWith(QLatin1String("$argon2"));
}

} // namespace vnx
