#pragma once

#include "sampledetail/SampleDetailRights.h"

#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// What the JBI update did.
struct JbiUpdateOutcome {
    enum class Result {
        Finished,        // approved lines became 'F'
        NothingApproved, // no line of the job was in 'A': nothing written
        NotAllowed,      // the user's role may not update statuses
        Gone,            // the job is gone
    };
    Result result = Result::NothingApproved;
    qint64 lines = 0;    // lines and detail lines finished
    QStringList samples; // the samples whose lines were finished, rolled up
    QString jobStatus;   // the job's status after the update, as its lines give it
    // The sample shown: finished when it has live leaf lines and all of them are 'F'; otherwise the
    // statuses of its live leaf lines that are not, which the update left as they were.
    bool sampleFinished = false;
    QStringList sampleOpenStatuses;
};

// The update of a job of kind I (the JBI update): every approved line and detail line of the
// whole job becomes 'F', without a log row or a print date.
class JbiUpdate {
public:
    JbiUpdate(db::Database& db, SampleDetailUser user) : m_db(db), m_user(std::move(user)) {}

    // In one transaction, with the job's row locked: lines and detail lines in 'A' become 'F',
    // every sample among them is rolled up, and the job follows its lines (workflow::RollUpBatchStatus).
    // The outcome tells whether the sample shown is finished now. Needs the right of status
    // updates. Throws DbError (nothing written).
    JbiUpdateOutcome finishApprovedLines(qint64 jobId, const QString& shownSampleNo);

private:
    db::Database& m_db;
    SampleDetailUser m_user;
};

} // namespace pelmora::sampledetail
