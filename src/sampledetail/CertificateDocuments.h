#pragma once

#include "reporting/ReportBatch.h"
#include "sampledetail/CertificateRequest.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// Turns a certificate request into the documents to print, with their formula values computed:
// what a window shows (shell::ShowReport) or a batch prints (ReportBatch).
class CertificateDocuments {
public:
    explicit CertificateDocuments(db::Database& db) : m_db(db) {}

    // One document, or for SplitReportsOfSample one per split report of the sample in number
    // order (none when it has none). Nothing for an empty subject. Throws DbError.
    QList<reporting::BatchDocument> documents(const CertificateRequest& request) const;

    // The documents of each request, in the order given: for a batch, whose formula values and
    // split reports are read by a fixed number of queries however many requests it holds.
    QList<QList<reporting::BatchDocument>> documentsOfEach(const QList<CertificateRequest>& requests) const;

    // The split report numbers of a sample, in number order.
    QStringList splitReportsOf(const QString& sampleNo) const;

private:
    // The split report numbers of each sample named, in number order.
    QHash<QString, QStringList> splitReportsOf(const QStringList& sampleNos) const;

    db::Database& m_db;
};

} // namespace pelmora::sampledetail
