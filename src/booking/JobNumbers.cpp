/*
 * Hands out batch numbers, sample IDs and booking groups by pairing a number series with a scope:
 * a lock key, a prefix and the bound values that narrow the series to a year, a kind or both. A
 * draw takes the year code from the date and allocates in the caller's transaction; the lock
 * functions build the same scope from a number's first two characters, so both meet on one key.
 * The highest-number readers run the same statements over every year and take no lock, so a caller
 * that acts on their answer locks the series first.
 */
#include "booking/JobNumbers.h"

#include "common/StoredFlags.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/FiscalYear.h"
#include "db/Transaction.h"

namespace pelmora::booking {

namespace {

// The highest batch number of a kind between :low and :high in view_batch_no (registered and
// booked), read as one index probe per table.
const QString kHighestBatchNumber = QStringLiteral(
    "SELECT max(highest) FROM ("
    " SELECT (SELECT batch_no FROM sample_regis WHERE regis_flag = :kind AND batch_no >= :low AND batch_no <= :high"
    "         ORDER BY batch_no DESC LIMIT 1) AS highest"
    " UNION ALL"
    " SELECT (SELECT batch_no FROM booking WHERE type = :kind AND batch_no >= :low AND batch_no <= :high"
    "         ORDER BY batch_no DESC LIMIT 1)"
    ") taken");

// The highest sample ID between :low and :high in view_sample_no, one index probe per table.
const QString kHighestSampleId =
    QStringLiteral("SELECT max(highest) FROM ("
                   " SELECT (SELECT sample_no FROM sample_regis_group WHERE sample_no >= :low AND sample_no <= :high"
                   "         ORDER BY sample_no DESC LIMIT 1) AS highest"
                   " UNION ALL"
                   " SELECT (SELECT sample_no FROM booking WHERE sample_no >= :low AND sample_no <= :high"
                   "         ORDER BY sample_no DESC LIMIT 1)"
                   ") taken");

// The statements compare numbers as text, which matches their numeric order only because the parts
// have a fixed width: "25/00010" sorts after "25/00009", while an unpadded "25/9" would sort after
// both.
std::optional<QString> highestOf(db::Database& db, const QString& statement, const db::Query::Values& values)
{
    db::Query q(db, statement);
    for (const auto& [placeholder, value] : values)
        q.bind(placeholder, value);
    const std::optional<QVariant> highest = q.scalar();
    return highest ? std::optional<QString>(highest->toString()) : std::nullopt;
}

// The kind is in the key and in the bound values because the prefix can't tell the two job kinds
// apart: "L" and "25" give the key "L 25" and the prefix "25/", and "I" gives that same prefix
// under the key "I 25".
db::NumberSeries::Scope batchScope(const QString& kind, const QString& yy)
{
    return {.key = kind + QLatin1Char(' ') + yy,
            .prefix = yy + QLatin1Char('/'),
            .values = {{QStringLiteral(":kind"), kind}}};
}

// No kind appears here, since both job kinds draw from one series: year "25" gives the key "25"
// and the prefix "25-".
db::NumberSeries::Scope sampleScope(const QString& yy)
{
    return {.key = yy, .prefix = yy + QLatin1Char('-'), .values = {}};
}

} // namespace

const db::NumberSeries& JobNumbers::batchNumbers()
{
    static const db::NumberSeries series(QStringLiteral("batch number"), 5, kHighestBatchNumber);
    return series;
}

const db::NumberSeries& JobNumbers::sampleIds()
{
    static const db::NumberSeries series(QStringLiteral("sample ID"), 5, kHighestSampleId);
    return series;
}

const db::NumberSeries& JobNumbers::bookingGroups()
{
    // A group is a bare count, so its statement has no :low and :high. Rows without a group are
    // left out because a database that sorts NULL first in descending order would return one of
    // them as the highest.
    static const db::NumberSeries series(
        QStringLiteral("booking group"), 0,
        QStringLiteral(
            "SELECT group_no FROM booking WHERE type = :kind AND group_no IS NOT NULL ORDER BY group_no DESC LIMIT 1"));
    return series;
}

// Runs before a kind reaches a scope, so a wrong letter throws instead of opening a series of its
// own under a new key.
void JobNumbers::checkKind(const QString& kind, const QString& operation)
{
    if (kind != common::regisFlag::Jbl && kind != common::regisFlag::Jbi)
        throw db::DbError(operation, QStringLiteral("the job kind '%1' is neither L nor I").arg(kind));
}

QStringList JobNumbers::nextBatchNumbers(db::Transaction& writing, const QString& kind, const QDate& date, int count)
{
    checkKind(kind, QStringLiteral("hand out a batch number"));
    const QString yy = db::fiscalYearPart(date, batchNumbers().name());
    return batchNumbers().allocate(writing, batchScope(kind, yy), count).texts();
}

QStringList JobNumbers::nextSampleIds(db::Transaction& writing, const QDate& date, int count)
{
    const QString yy = db::fiscalYearPart(date, sampleIds().name());
    return sampleIds().allocate(writing, sampleScope(yy), count).texts();
}

qint64 JobNumbers::nextBookingGroup(db::Transaction& writing, const QString& kind)
{
    checkKind(kind, QStringLiteral("hand out a booking group"));
    // The key is the kind alone, without a year, so the count runs on across fiscal years; with no
    // prefix the number itself is the result.
    return bookingGroups()
        .allocate(writing, {.key = kind, .prefix = {}, .values = {{QStringLiteral(":kind"), kind}}}, 1)
        .first;
}

void JobNumbers::lockBatchNumbers(db::Transaction& writing, const QString& kind, const QString& batchNo)
{
    checkKind(kind, QStringLiteral("lock the batch numbers"));
    // "25/00012" of kind "L" locks "L 25", the key under which nextBatchNumbers draws for that
    // year. The number has to start with its two-digit year, or another scope is locked.
    batchNumbers().lock(writing, batchScope(kind, batchNo.left(2)));
}

void JobNumbers::lockSampleIds(db::Transaction& writing, const QString& sampleNo)
{
    sampleIds().lock(writing, sampleScope(sampleNo.left(2)));
}

std::optional<QString> JobNumbers::highestBatchNumber(db::Database& db, const QString& kind)
{
    checkKind(kind, QStringLiteral("read the highest batch number"));
    // The bounds span all two-digit years, and the year decides before the running number:
    // "25/00001" ranks above "24/99999".
    return highestOf(db, kHighestBatchNumber,
                     {{QStringLiteral(":kind"), kind},
                      {QStringLiteral(":low"), QStringLiteral("00/00000")},
                      {QStringLiteral(":high"), QStringLiteral("99/99999")}});
}

std::optional<QString> JobNumbers::highestSampleId(db::Database& db)
{
    return highestOf(
        db, kHighestSampleId,
        {{QStringLiteral(":low"), QStringLiteral("00-00000")}, {QStringLiteral(":high"), QStringLiteral("99-99999")}});
}

} // namespace pelmora::booking
