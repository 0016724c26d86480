#pragma once

#include "db/BoundIdList.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Dialect;
class Query;
} // namespace pelmora::db

namespace pelmora::information {

// A sample of the expired-sample list: its job and its sample ID.
struct DueSample {
    qint64 job = 0;
    QString sampleNo;
};

// The jobs of the samples, one for each sample.
QList<qint64> JobsOf(const QList<DueSample>& samples);

// A sample in one text, its job id and sample ID (a sample ID is unique only within its job kind).
QString SampleKey(qint64 job, const QString& sampleNo);
// The same text in SQL, from the expressions of a row's job id and sample ID.
QString SampleKeySql(const QString& job, const QString& sampleNo);

// Some samples named by their jobs and sample IDs, as a bound condition on a row's job id and
// sample ID: its job among theirs (which an index by job finds) and its key among their keys.
class BoundSamples {
public:
    // The name names the placeholders; two sets of one statement take different names.
    BoundSamples(const db::Dialect& dialect, const QString& name, const QList<DueSample>& samples);

    // "job IN (...) AND key IN (...)" over the expressions of a row's job id and sample ID.
    QString condition(const QString& job, const QString& sampleNo) const;
    void bindTo(db::Query& query) const;

private:
    db::BoundIdList m_jobs;
    db::BoundTextList m_keys;
};

} // namespace pelmora::information
