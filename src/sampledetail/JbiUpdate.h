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
        Finished,         // approved lines became 'F'
        NothingApproved,  // no line of the job was in 'A': nothing written
        NotAllowed,       // the user's role may not update statuses
        Gone,             // the job is gone
    };
    Result result = Result::NothingApproved;
    qint64 lines = 0;            // lines and detail lines finished
    QStringList samples;         // the samples whose lines were finished, rolled up
    bool jobFinished = false;    // the job is 'F' now
};

// The update of a job of kind I (the JBI update): every approved line and detail line of the
// whole job becomes 'F', without a log row or a print date.
class JbiUpdate {
public:
    JbiUpdate(db::Database& db, SampleDetailUser user) : m_db(db), m_user(std::move(user)) {}

    // In one transaction, with the job's row locked: lines and detail lines in 'A' become 'F',
    // every sample among them is rolled up, and the job becomes 'F' when all its live leaf lines
    // are. Needs the right of status updates. Throws DbError (nothing written).
    JbiUpdateOutcome finishApprovedLines(qint64 jobId);

private:
    db::Database& m_db;
    SampleDetailUser m_user;
};

} // namespace pelmora::sampledetail
