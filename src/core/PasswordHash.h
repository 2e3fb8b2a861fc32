#pragma once
// The master-data password is kept only as a salted Argon2id hash string.
#include <QString>

namespace vnx {

// The hash string of a password (libsodium's crypto_pwhash_str, interactive limits).
QString HashPassword(const QString& password);
// True when the password matches the stored hash string.
bool VerifyPassword(const QString& password, const QString& stored);
// True when the stored value already is a hash string (not an older plain-text password).
bool IsPasswordHash(const QString& stored);

} // namespace vnx
