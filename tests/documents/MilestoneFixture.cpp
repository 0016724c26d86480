/*
 * Builds the jobs and date_entry rows that the milestone tests start from, and turns the table
 * back into short text lines they can compare. The date_entry rows are written and read with plain
 * SQL, apart from the search and save code under test. The constructor adds two staff members, and
 * dateEntries prints a staff id as "me" or "other", so expected lines need no ids from the
 * database.
 */
#include "MilestoneFixture.h"

#include "db/Query.h"
#include "support/StaffFixtures.h"

namespace pelmora::documents::test {

MilestoneTest::MilestoneTest()
{
    me = pelmora::test::addStaff(db(), pelmora::test::StaffRow::make("CE01", "Cert Clerk"));
    colleague = pelmora::test::addStaff(db(), pelmora::test::StaffRow::make("CE02", "Nok O'Brien"));
}

qint64 MilestoneTest::addJob(const QString& kind, const QString& batchNo, const QDateTime& received,
                             const QStringList& sampleNos, const QString& status)
{
    // The helper takes the batch number first and the kind last, unlike this method, and is given
    // no receive date, so that follows in an update.
    const qint64 job = jobs.addJob(batchNo, status, kind);
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET receive_date = :received WHERE id = :id"),
                {{":received", received}, {":id", job}});
    for (const QString& sampleNo : sampleNos)
        jobs.addItemLine(job, sampleNo, QStringLiteral("P"));
    return job;
}

void MilestoneTest::addDateEntry(const QString& sampleNo, const QVariant& rawDate, const QVariant& rawStaff,
                                 const QVariant& sendMailDate, const QVariant& sendMailStaff, const QVariant& remark)
{
    // An invalid QVariant ends up as NULL, so a milestone can be left out, but the two fixed
    // system dates are set even then. The staff and stamp of the remark are not written, so a
    // remark from here prints as "text|-|-".
    db::execute(db(),
                QStringLiteral("INSERT INTO date_entry (sample_no, raw_date, raw_staff, raw_system_date, sendMail_date,"
                               " sendMail_staff, sendMail_system_date, remark)"
                               " VALUES (:sample, :raw, :raw_staff, '2015-01-01 08:00:00', :mail, :mail_staff,"
                               " '2015-01-01 08:00:00', :remark)"),
                {{":sample", sampleNo},
                 {":raw", rawDate},
                 {":raw_staff", rawStaff},
                 {":mail", sendMailDate},
                 {":mail_staff", sendMailStaff},
                 {":remark", remark}});
}

QStringList MilestoneTest::dateEntries()
{
    db::Query q(
        db(),
        QStringLiteral(
            "SELECT sample_no, raw_date, raw_staff, raw_system_date, sendCer_date, sendCer_staff, sendCer_system_date,"
            " receiveOri_date, receiveOri_staff, receiveOri_system_date, sendMail_date, sendMail_staff, sendMail_system_date,"
            " remark, remark_staff, remark_system_date FROM date_entry ORDER BY sample_no"));
    q.exec();
    QStringList rows;
    while (q.next()) {
        QStringList parts{q.text(0)};
        for (int group = 0; group < 5; ++group) {
            // Column 0 is the sample, and each group takes three columns: value, staff and stamp.
            // Group 0 starts at 1, group 3 (sendMail) at 1 + 3 * 3 = 10 and group 4 (remark) at
            // 13, so the order of the SELECT list must not change.
            const int first = 1 + group * 3;
            // Groups 0 to 3 are dates. The remark is text and printed as it stands, so a line can
            // hold more spaces than the join puts in.
            const QString value = q.isNull(first) ? QStringLiteral("-")
                                  : group < 4     ? q.date(first).toString(QStringLiteral("dd-MM-yyyy"))
                                                  : q.text(first);
            const qint64 staff = q.int64(first + 1);
            const QString who = q.isNull(first + 1) ? QStringLiteral("-")
                                : staff == me       ? QStringLiteral("me")
                                                    : QStringLiteral("other");
            // The stamp is reduced to "*" because a save takes it from the clock, so its value
            // differs from run to run.
            parts << value + "|" + who + "|" + (q.isNull(first + 2) ? QStringLiteral("-") : QStringLiteral("*"));
        }
        rows << parts.join(' ');
    }
    return rows;
}

} // namespace pelmora::documents::test
