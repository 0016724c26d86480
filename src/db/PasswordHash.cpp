/*
 * Hashes staff passwords with libsodium and checks them against stored text. New hashes take the
 * process-wide cost that setCost() changes, while checking takes its cost from the stored hash.
 * Both paths start libsodium first.
 */
#include "db/PasswordHash.h"

#include "db/DbError.h"

#include <sodium.h>

namespace pelmora::db {

namespace {

void ensureSodium()
{
    // Runs once, on first use; sodium_init() returns 1 when the library is already started, so
    // only a negative result is a failure.
    static const int ready = sodium_init();
    if (ready < 0)
        throw DbError(QStringLiteral("initialise password hashing"), QStringLiteral("libsodium could not start"));
}

PasswordHash::Cost& currentCost()
{
    static PasswordHash::Cost cost = PasswordHash::productionCost();
    return cost;
}

} // namespace

PasswordHash::Cost PasswordHash::productionCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

void PasswordHash::setCost(Cost cost)
{
    // Hashes made earlier still verify, since each carries its own cost.
    currentCost() = cost;
}

PasswordHash::Cost PasswordHash::cost()
{
    return currentCost();
}

QString PasswordHash::hash(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const Cost cost = currentCost();
    // The length is in UTF-8 bytes, not characters: "é" counts as 2.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), cost.passes, cost.memoryBytes) != 0)
        throw DbError(QStringLiteral("hash password"), QStringLiteral("out of memory"));
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& storedHash, const QString& password)
{
    // Legacy plain text never matches here, even when equal to the password.
    if (!isHash(storedHash))
        return false;
    ensureSodium();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void PasswordHash::verifyDummy(const QString& password)
{
    // The hash of a random text that was thrown away, made with the parameters of hash().
    static const QString kDummy = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$1qlOGf22nwt7ZD/3IOKmEQ$M1qzFtuoxW52bM3m1JhJ+82OK/2YJUJheasRWl8NWvY");
    // The cost is read from the fixed hash, so setCost() does not change it.
    verify(kDummy, password);
}

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

} // namespace pelmora::db
