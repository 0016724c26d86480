#pragma once

#include "approval/ApprovalLine.h"
#include "approval/ItemSearch.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace pelmora::db {
class Database;
class Query;
}

// The list of the approval detail window: the leaf lines of many jobs filtered by status, period,
// job, sample, analyst, section manager, job type and kind, with their MRL marks and the jobs that
// are ready for their whole-job approval. Every value reaches SQL bound.
namespace pelmora::approval {

struct DetailSearch {
    std::optional<QDate> receivedFrom;
    std::optional<QDate> receivedTo;
    std::optional<QString> statusCode;      // nothing: the status box is empty; "" for a word with no code
    QString sampleNo;                       // exact; empty: any
    QString batchNo;                        // yy/nnnnn, exact; empty: any
    QString analyst;                        // the analyst's name, without regard to case; empty: any
    std::optional<qint64> sectionManagerId; // the chosen manager (staff id)
    SectionChoice section = SectionChoice::Own;
    std::optional<QString> jobType; // nothing: "ALL"; "MA/SBS": any shipment; else that type ("" too)
    QString regisFlag = QStringLiteral("L");
    bool unitErrorsOnly = false;
    MarkFilter marks;
};

struct DetailLine {
    ApprovalLine line;
    QString sectionManager; // the section's manager, or the backup manager of this row; empty when none
    bool qc = false;        // QC documents on file
    std::optional<QString> requiresDocuments; // the document rule of the line's team; nothing without a team
    bool readyJob = false; // the line's job is ready for its whole-job approval (searches of "AR" only)
};

// The marks of a detail-list line: those of the approval lists, but a half-MRL line's detection
// flag goes by its HQ LOQ (see MrlInputs::halfMrlByHqLoq).
MrlMarks DetailMarks(const ApprovalLine& line);

struct DetailLines {
    std::vector<DetailLine> lines; // the lines that the mark filter lets through, newest job first
    int returnedRows = 0;          // every row the query returned, before the mark filter
};

// The search's query with its values bound, not yet run.
db::Query DetailLinesQuery(db::Database& db, const DetailSearch& search);
DetailLines ReadDetailLines(db::Database& db, const DetailSearch& search);

// The jobs ready for their whole-job approval, as (kind, batch number).
QSet<std::pair<QString, QString>> ReadyJobs(db::Database& db);

} // namespace pelmora::approval
