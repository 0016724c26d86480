#pragma once

#include "CatalogueFixture.h"
#include "StoredJobWriter.h"

#include <QHash>

namespace pelmora::registration::test {

// A small catalogue (two analysts, an ICP method with its instrument, Lead, Cadmium and Moisture,
// the group Heavy metals of Lead and Cadmium, rice and wheat sample types, two ISO marks, a
// customer) and builders of stored jobs whose records look exactly as a load returns them.
class StoredJobs {
public:
    explicit StoredJobs(db::Database& db);

    // A header with every field set, received 12-06-2015 by Malee for Thai Rice Export.
    JobHeader header(const QString& batchNo, const QString& regisFlag = QStringLiteral("L")) const;
    // A sample of that type (first chemist Somchai) with its lines; no sample ID gives "N/A".
    SampleRecord sample(const std::optional<QString>& sampleNo, qint64 sampleType, const QString& reference,
                        QList<workflow::TestLineRecord> lines) const;
    // An item line by Malee at the ICP method, charged amount, in status status.
    workflow::TestLineRecord item(qint64 itemId, int orderNo, double amount,
                                  const QString& status = QStringLiteral("SE")) const;
    // A group line of Heavy metals with its items.
    workflow::TestLineRecord heavyMetalsLine(QList<workflow::TestDetailRecord> items, double amount,
                                             const QString& status = QStringLiteral("SE")) const;
    workflow::TestDetailRecord groupItem(qint64 itemId, int orderNo, qint64 amount,
                                         const QString& status = QStringLiteral("SE")) const;

    // Stores the job; its records get their stored ids.
    qint64 store(JobHeader& header, QList<SampleRecord>& samples) { return m_writer.store(header, samples); }
    // A stored job of one numbered sample with an item line and a group line, all in status.
    qint64 storeSimpleJob(const QString& batchNo, const QString& regisFlag, const QString& sampleNo,
                          const QString& status = QStringLiteral("SE"));

    CatalogueFixture catalogue;
    qint64 malee = 0;
    qint64 somchai = 0;
    qint64 icpOes = 0;
    qint64 icp = 0;
    qint64 lead = 0;
    qint64 cadmium = 0;
    qint64 moisture = 0;
    qint64 heavyMetals = 0;
    qint64 rice = 0;
    qint64 riceType = 0;
    qint64 wheatType = 0;
    qint64 customer = 0;
    qint64 markA = 0;
    qint64 markB = 0;

private:
    void fillWork(workflow::AnalysisLineFields& fields, const QString& status) const;

    StoredJobWriter m_writer;
    QHash<qint64, QString> m_itemNames;
};

} // namespace pelmora::registration::test
