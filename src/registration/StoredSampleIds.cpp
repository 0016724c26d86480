/*
 * Checks the job's sample IDs against the stored lines: the IDs are gathered into a set, then
 * queried chunk by chunk until one is missing or all are found.
 */
#include "registration/StoredSampleIds.h"

#include "db/Query.h"

#include <QSet>
#include <QStringList>

namespace pelmora::registration {

namespace {

// Sample IDs are looked up in chunks, each bound as one value per placeholder.
constexpr qsizetype kChunk = 200;

QSet<QString> numbersInMemory(const JobModel& model)
{
    QSet<QString> numbers;
    for (const SampleRecord& sample : model.JobSamples) {
        const QString number = sample.SampleNo.value_or(QString()).trimmed();
        if (!number.isEmpty() && number != QLatin1String("N/A"))
            numbers.insert(number);
    }
    return numbers;
}

} // namespace

bool SampleIdsAreStored(db::Database& db, const JobModel& model)
{
    const QStringList numbers = numbersInMemory(model).values();
    for (qsizetype start = 0; start < numbers.size(); start += kChunk) {
        const QStringList chunk = numbers.mid(start, kChunk);
        QStringList placeholders;
        // The placeholders start at :n0 again in each chunk; 450 numbers make three queries, of
        // 200, 200 and 50.
        for (qsizetype i = 0; i < chunk.size(); ++i)
            placeholders << QStringLiteral(":n%1").arg(i);
        db::Query q(db, QStringLiteral("SELECT DISTINCT sample_no FROM sample_regis_group WHERE sample_no IN (%1)")
                            .arg(placeholders.join(QStringLiteral(", "))));
        for (qsizetype i = 0; i < chunk.size(); ++i)
            q.bind(placeholders.at(i), chunk.at(i));
        q.exec();
        QSet<QString> found;
        while (q.next())
            found.insert(q.text(0));
        // The text read back must equal the trimmed number exactly; one that the database matched
        // by ignoring case counts as missing.
        for (const QString& number : chunk) {
            if (!found.contains(number))
                return false;
        }
    }
    return true;
}

} // namespace pelmora::registration
