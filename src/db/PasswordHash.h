#pragma once

#include <QString>
#include <cstddef>

namespace pelmora::db {

// Staff passwords are stored as Argon2id hashes (libsodium's crypto_pwhash_str format).
class PasswordHash {
public:
    // The work of one hash: Argon2id passes and memory. A stored hash records the cost it was made
    // with, and verify() reads it from there.
    struct Cost {
        unsigned long long passes;
        std::size_t memoryBytes;
        bool operator==(const Cost&) const = default;
    };
    // libsodium's interactive limits: the cost of every hash that the program makes.
    static Cost productionCost();
    // The cost of the hashes made from now on. Only the test programs lower it, so that their
    // fixtures hash in microseconds instead of a fifth of a second.
    static void setCost(Cost cost);
    static Cost cost();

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
