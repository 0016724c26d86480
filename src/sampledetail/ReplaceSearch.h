#pragma once

#include "sampledetail/CertificateFieldReplace.h"

#include "db/PagedList.h"
#include "db/Query.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The search of the correction tab over every job: one row per item line and per detail line whose
// job has a customer and whose line has a sample type, an item, an analyst and (a detail line) a
// group, in every status. The result columns are those of the correction grid, among them rid (the
// job), gid (the item line, or the group line of a detail line) and did (the detail line, NULL for
// an item line).
//
// The grid is read a page at a time (a db::PagedList), so that it shows at once however many
// lines match. In its own order (jobs by id, then their lines) a page walks the jobs that have a
// matching line from the last job read (rid) and reads only the lines of the page's jobs; in the
// order of a column each half is read from the table that holds the column's value, through an
// index of that order, up to the end of the page, and a page continues after the rows read. A row
// is named by its line (gid, did).
class ReplaceSearch : public db::PagedList {
public:
    static constexpr int kJobsPerPage = 50;
    static constexpr int kRowsPerPage = 500;

    ReplaceSearch(db::Database& db, ReplaceCriteria criteria, int jobsPerPage = kJobsPerPage,
                  int rowsPerPage = kRowsPerPage);

    const ReplaceCriteria& criteria() const { return m_criteria; }

    const db::ListDeclaration& declaration() const override;
    // The next page; throws db::DbError for a field that is not an order.
    db::ListPage page(const db::PageRequest& request) override;
    // How many rows the search finds.
    qint64 count() override;
    // Every row the search finds, as the lines that Replace writes.
    QList<FoundLine> foundLines();

private:
    db::ListPage jobPage(qint64 afterJobId);
    db::ListPage sortedPage(const db::PageRequest& request);
    // The statement with the criteria placed into each half of the search (%1 item lines, %2
    // detail lines) and bound.
    db::Query prepared(const QString& sql) const;

    db::Database& m_db;
    ReplaceCriteria m_criteria;
    int m_jobsPerPage;
    int m_rowsPerPage;
};

} // namespace pelmora::sampledetail
