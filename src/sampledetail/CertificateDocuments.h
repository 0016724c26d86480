#pragma once

#include "reporting/ReportBatch.h"
#include "sampledetail/CertificateRequest.h"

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

    // The split report numbers of a sample, in number order.
    QStringList splitReportsOf(const QString& sampleNo) const;

private:
    db::Database& m_db;
};

} // namespace pelmora::sampledetail
