#pragma once

#include "sampledetail/CertificateFieldReplace.h"

#include "db/Query.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// Which rows of the correction grid a page continues after, and in which order.
struct ReplacePageRequest {
    QString sortField{};                // empty: the order of the jobs and their lines (see page())
    bool descending = false;
    int rowsRead = 0;                   // rows of the grid read so far
    std::optional<qint64> lastJobId{};  // the job (rid) of the last of them
};

// A page of the correction grid: the executed query of its rows, and whether more may follow.
struct ReplacePage {
    db::Query rows;
    bool more = false;
};

// The search of the correction tab over every job: one row per item line and per detail line whose
// job has a customer and whose line has a sample type, an item, an analyst and (a detail line) a
// group, in every status. The result columns are those of the correction grid, among them rid (the
// job), gid (the item line, or the group line of a detail line) and did (the detail line, NULL for
// an item line).
//
// The grid is read a page at a time, so that it shows at once however many lines match. In its own
// order (jobs by id, then their lines) a page walks the jobs that have a matching line from the
// last job read and reads only the lines of the page's jobs; in the order of a column each half is
// read from the table that holds the column's value, through an index of that order, up to the
// end of the page, and a page continues after the rows read.
class ReplaceSearch {
public:
    static constexpr int kJobsPerPage = 50;
    static constexpr int kRowsPerPage = 500;

    ReplaceSearch(db::Database& db, ReplaceCriteria criteria, int jobsPerPage = kJobsPerPage, int rowsPerPage = kRowsPerPage);

    const ReplaceCriteria& criteria() const { return m_criteria; }
    // Whether the grid can be ordered by a column of its result.
    static bool sortsBy(const QString& field);

    // The next page; throws db::DbError for a field that sortsBy() refuses.
    ReplacePage page(const ReplacePageRequest& request);
    // Every row the search finds, as the lines that Replace writes.
    QList<FoundLine> foundLines();

private:
    ReplacePage jobPage(const ReplacePageRequest& request);
    ReplacePage sortedPage(const ReplacePageRequest& request);
    // The statement with the criteria placed into each half of the search (%1 item lines, %2
    // detail lines) and bound.
    db::Query prepared(const QString& sql) const;

    db::Database& m_db;
    ReplaceCriteria m_criteria;
    int m_jobsPerPage;
    int m_rowsPerPage;
};

} // namespace pelmora::sampledetail
