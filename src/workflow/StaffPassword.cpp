/*
 * Stores a password hash on a staff row and answers whether a code exists or has a password. Each
 * lookup trims the code, ignores case and skips the row with id 0. Setting a password goes in a
 * fixed order: hash, find the single matching row, write it, read it back, commit.
 */
#include "workflow/StaffPassword.h"

#include "db/PasswordHash.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QList>

namespace pelmora::workflow {

namespace {

// Returns every match, not just the first, so that set can refuse a code shared by rows such as
// "ab1" and "AB1".
QList<qint64> staffWithCode(db::Database& db, const QString& staffCode)
{
    db::Query q(db, QStringLiteral("SELECT id FROM staff WHERE lower(code) = lower(:code) AND id <> 0 ORDER BY id"));
    q.bind(QStringLiteral(":code"), staffCode.trimmed()).exec();
    QList<qint64> ids;
    while (q.next())
        ids << q.int64(0);
    return ids;
}

} // namespace

StaffPassword::Outcome StaffPassword::set(db::Database& db, const QString& staffCode, const QString& password)
{
    const QString secret = password.trimmed();
    if (secret.isEmpty())
        return Outcome::EmptyPassword;
    // Hashing is slow on purpose: it is done before the write transaction begins.
    const QString hash = db::PasswordHash::hash(secret);
    db::Transaction tx(db);
    const QList<qint64> ids = staffWithCode(db, staffCode);
    if (ids.size() != 1)
        return ids.isEmpty() ? Outcome::UnknownCode : Outcome::AmbiguousCode;
    db::execute(db, QStringLiteral("UPDATE staff SET passwd = :hash WHERE id = :id"),
                {{QStringLiteral(":hash"), hash}, {QStringLiteral(":id"), ids.first()}});
    // The hash is salted anew: only the row that holds it now was written.
    db::Query stored(db, QStringLiteral("SELECT passwd FROM staff WHERE id = :id"));
    stored.bind(QStringLiteral(":id"), ids.first());
    // A missing row or a null column reads as an empty string here and so counts as not stored.
    // Returning before the commit drops the update.
    if (stored.scalar().value_or(QVariant()).toString() != hash)
        return Outcome::NotStored;
    tx.commit();
    return Outcome::Set;
}

bool StaffPassword::exists(db::Database& db, const QString& staffCode)
{
    return !staffWithCode(db, staffCode).isEmpty();
}

bool StaffPassword::isSet(db::Database& db, const QString& staffCode)
{
    db::Query q(db, QStringLiteral("SELECT count(*) FROM staff WHERE lower(code) = lower(:code) AND id <> 0"
                                   " AND passwd IS NOT NULL AND trim(passwd) <> ''"));
    // Where several rows share the code, one with a password is enough.
    q.bind(QStringLiteral(":code"), staffCode.trimmed());
    return q.scalar().value_or(QVariant(0)).toLongLong() > 0;
}

} // namespace pelmora::workflow
