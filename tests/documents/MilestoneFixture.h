#pragma once

#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <QDateTime>
#include <QStringList>

namespace pelmora::documents::test {

// Jobs with numbered samples and their date_entry rows on a fresh database, and the staff member
// "me" who edits them.
class MilestoneTest : public pelmora::test::DbTest {
protected:
    MilestoneTest();

    // A job of the kind received at the moment, with one item line per sample ID.
    qint64 addJob(const QString& kind, const QString& batchNo, const QDateTime& received, const QStringList& sampleNos,
                  const QString& status = QStringLiteral("P"));
    // A date_entry row of the sample with its raw data and sending-mail milestones.
    void addDateEntry(const QString& sampleNo, const QVariant& rawDate, const QVariant& rawStaff,
                      const QVariant& sendMailDate, const QVariant& sendMailStaff, const QVariant& remark = {});
    // "sample raw|staff|stamped sendCer|... remark|staff|stamped" of every date_entry row by sample,
    // "-" for NULL and "*" for a stamp that is set.
    QStringList dateEntries();

    qint64 me = 0;
    qint64 colleague = 0;
    pelmora::test::WorkflowJobs jobs{db()};
};

} // namespace pelmora::documents::test
