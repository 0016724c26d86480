#pragma once

#include "support/TestDatabase.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmora::information::test {

// One line of a job for the summary reports: an item line (group = false) or a group line whose
// work lies in its detail lines.
struct SummaryLine {
    QString sampleNo{};
    qint64 itemId = 0; // item line; 0 on a group line
    QString status = QStringLiteral("A");
    qint64 analystId = 0; // 0: none
    std::optional<QDateTime> result{};
    double amount = 0;
    qint64 instrumentId = 0; // 0: none
    QString description = QStringLiteral("Rice");
    qint64 commodityId = 0;
    int orderNo = 1;
};

// Rows for the summary reports of the information window: items, staff in sections, customers,
// commodities, instruments, jobs with item, group and detail lines.
class SummaryTest : public pelmora::test::DbTest {
protected:
    SummaryTest();

    qint64 item(const QString& code, const QString& name, const QString& active = QStringLiteral("A"));
    qint64 section(const QString& code, const QString& name);
    qint64 staff(const QString& code, const QString& name, qint64 sectionId);
    qint64 customer(const QString& code, const QString& name);
    qint64 commodity(const QString& code, const QString& name, const QString& active = QStringLiteral("A"));
    qint64 instrument(const QString& code, const QString& name);
    // A job of the kind ('L' or 'I') received and due at the times given, in the currency given.
    qint64 job(const QString& kind, const QString& batchNo, const QDateTime& received,
               const std::optional<QDateTime>& due = {}, qint64 customerId = 0, qint64 currencyId = 1,
               double exRate = 1);
    qint64 line(qint64 jobId, const SummaryLine& line);
    // A detail line of a group line (sampleNo and description of the line are ignored).
    qint64 detail(qint64 groupLineId, const SummaryLine& line);

    static QDateTime at(int year, int month, int day, int hour = 9, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }

    qint64 m_methodId = 0;
    qint64 m_groupId = 0;
    qint64 m_sampleTypeId = 0;
};

} // namespace pelmora::information::test
