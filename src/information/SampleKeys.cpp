/*
 * Names a set of due samples in an SQL statement through bound lists. Each sample becomes a text
 * key of job and sample ID, built here once in C++ for the bound values and once as an SQL
 * expression for the row, so the two forms have to stay alike character for character.
 */
#include "information/SampleKeys.h"

#include <QStringList>

namespace pelmora::information {

QString SampleKey(qint64 job, const QString& sampleNo)
{
    return QString::number(job) + QLatin1Char('/') + sampleNo;
}

QString SampleKeySql(const QString& job, const QString& sampleNo)
{
    return QStringLiteral("CAST(%1 AS varchar(20)) || '/' || %2").arg(job, sampleNo);
}

QList<qint64> JobsOf(const QList<DueSample>& samples)
{
    QList<qint64> jobs;
    for (const DueSample& sample : samples)
        jobs << sample.job;
    return jobs;
}

namespace {

QStringList keysOf(const QList<DueSample>& samples)
{
    QStringList keys;
    for (const DueSample& sample : samples)
        keys << SampleKey(sample.job, sample.sampleNo);
    return keys;
}

} // namespace

BoundSamples::BoundSamples(const db::Dialect& dialect, const QString& name, const QList<DueSample>& samples)
    : m_jobs(dialect, name + QStringLiteral("_job"), JobsOf(samples)),
      m_keys(dialect, name + QStringLiteral("_sample"), keysOf(samples))
{
}

QString BoundSamples::condition(const QString& job, const QString& sampleNo) const
{
    // Both tests are needed for exact pairs by index: with samples 7/A and 9/B in the set, a row
    // of job 7 and sample B passes the job list, but its key 7/B is not among the keys.
    return job + QStringLiteral(" IN ") + m_jobs.placeholders() + QStringLiteral(" AND ") + SampleKeySql(job, sampleNo)
           + QStringLiteral(" IN ") + m_keys.placeholders();
}

void BoundSamples::bindTo(db::Query& query) const
{
    m_jobs.bindTo(query);
    m_keys.bindTo(query);
}

} // namespace pelmora::information
