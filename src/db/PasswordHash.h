#pragma once

#include <QString>

namespace pelmora::db {

// Staff passwords are stored as Argon2id hashes (libsodium's crypto_pwhash_str format).
class PasswordHash {
public:
    static QString hash(const QString& password);
    static bool verify(const QString& storedHash, const QString& password);
    // Spends the time of one verification against a fixed hash that no password matches, so that
    // a login whose code names no user (or a user without a password) takes as long as one that
    // does, and staff codes cannot be found by timing.
    static void verifyDummy(const QString& password);
    // True when the stored text is a hash rather than a legacy plain-text password.
    static bool isHash(const QString& stored);
};

} // namespace pelmora::db
