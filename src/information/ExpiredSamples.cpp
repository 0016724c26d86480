#include "information/ExpiredSamples.h"

#include "db/BoundIdList.h"
#include "db/CancellableStatements.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/JobLocks.h"
#include "workflow/RecentData.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace pelmora::information {

std::optional<qint64> ParseExpiryDays(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

namespace {

// The due samples (d) with their jobs and customers; %1 the prints read (pc), %2 the conditions on
// the prints, %3 the conditions on the job and on the printed sample (p), %4 what follows, %5 the
// order of the printed samples.
const QString kDueSamples = QStringLiteral(
    "WITH printed AS (SELECT pc.sample_regis_id AS job_id, pc.sample_no AS sample_no, max(pc.print_date) AS last_print"
    " FROM %1 WHERE pc.sample_no <> ''%2 GROUP BY pc.sample_regis_id, pc.sample_no%5),"
    " due AS (SELECT p.job_id AS id, p.sample_no AS sample_no, p.last_print AS report_date, sr.receive_date AS receive_date,"
    " sr.batch_no AS batch_no, cu.name AS customer"
    " FROM printed p JOIN sample_regis sr ON sr.id = p.job_id LEFT JOIN customer cu ON cu.id = sr.customer_id"
    " WHERE p.last_print <= :latest%3)%4");

// Whether the sample of job %1 and sample ID %2 has lines, none of them expired or cancelled.
const QString kLinesNotEnded = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = %1 AND sg.sample_no = %2)"
    " AND NOT EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = %1 AND sg.sample_no = %2"
    " AND coalesce(sg.sample_status, '') IN ('E', 'C', 'CA'))");

const QString kEveryPrint = QStringLiteral("sample_print_cer pc");

// The prints of the samples that have a line of a chemist named from :low to :high.
const QString kPrintsOfChemists =
    QStringLiteral("(SELECT DISTINCT g.sample_regis_id AS job_id, g.sample_no AS sample_no FROM staff st"
                   " JOIN sample_regis_group g ON g.first_chemist = st.id WHERE st.name >= :low AND st.name <= :high) c"
                   " JOIN sample_print_cer pc ON pc.sample_regis_id = c.job_id AND pc.sample_no = c.sample_no");

// Whether a printed sample (p) has a line of a chemist named after :high, or of any chemist.
const QString kChemistAfterHigh =
    QStringLiteral("EXISTS (SELECT 1 FROM sample_regis_group sg JOIN staff st ON st.id = sg.first_chemist"
                   " WHERE sg.sample_regis_id = p.job_id AND sg.sample_no = p.sample_no AND st.name > :high)");
const QString kAnyChemist =
    QStringLiteral("EXISTS (SELECT 1 FROM sample_regis_group sg JOIN staff st ON st.id = sg.first_chemist"
                   " WHERE sg.sample_regis_id = p.job_id AND sg.sample_no = p.sample_no)");

// The values of a due sample (d) read from its lines, by column.
const QHash<QString, QString>& lineValues()
{
    static const QHash<QString, QString> values = {
        {"sample_description", "(SELECT max(sg.sample_description) FROM sample_regis_group sg"
                               " WHERE sg.sample_regis_id = d.id AND sg.sample_no = d.sample_no)"},
        {"customer_reference", "(SELECT max(sg.customer_reference) FROM sample_regis_group sg"
                               " WHERE sg.sample_regis_id = d.id AND sg.sample_no = d.sample_no)"},
        {"lst_chemist", "(SELECT max(st.name) FROM sample_regis_group sg JOIN staff st ON st.id = sg.first_chemist"
                        " WHERE sg.sample_regis_id = d.id AND sg.sample_no = d.sample_no)"},
    };
    return values;
}

// A page: the due samples ordered by their own values and the one value of the order (%1), the page
// kept, and only its samples' line values read; %2 is the order.
const QString kDuePage =
    QStringLiteral(
        " SELECT d.receive_date AS receive_date, d.batch_no AS batch_no, d.sample_no AS sample_no, %3 AS sample_description,"
        " %4 AS customer_reference, d.customer AS customer, d.id AS id, %5 AS lst_chemist, d.report_date AS report_date"
        " FROM (SELECT d.*, %1 AS sort_value FROM due d ORDER BY %2 LIMIT :rows OFFSET :skip) d ORDER BY %2")
        .arg(QStringLiteral("%1"), QStringLiteral("%2"), lineValues().value(QStringLiteral("sample_description")),
             lineValues().value(QStringLiteral("customer_reference")),
             lineValues().value(QStringLiteral("lst_chemist")));

// The key of a sample as the marks name it.
QString markedSampleKey(const QVariantList& identity)
{
    return SampleKey(identity.value(0).toLongLong(), identity.value(1).toString());
}

const QStringList& sortableColumns()
{
    static const QStringList columns = {"receive_date",       "batch_no", "sample_no", "sample_description",
                                        "customer_reference", "customer", "id",        "lst_chemist",
                                        "report_date"};
    return columns;
}

} // namespace

ExpiredSampleSearch::ExpiredSampleSearch(db::Database& db, ExpiredSampleFilter filter, int rowsPerPage)
    : m_db(db), m_filter(std::move(filter)), m_latestPrint(db.serverNow().addDays(-m_filter.days)),
      m_rowsPerPage(rowsPerPage)
{
}

const db::ListDeclaration& ExpiredSampleSearch::declaration() const
{
    static const db::ListDeclaration declared = [] {
        db::ListDeclaration list;
        for (const QString& field : sortableColumns())
            list.orders.append({field, db::PageContinuation::Offset});
        list.identity = {QStringLiteral("id"), QStringLiteral("sample_no")};
        return list;
    }();
    return declared;
}

// A part of the list sorted by the first chemist: the samples whose chemist is named from low to
// high (in the database's order of names; a sample's chemist being the one of its lines' first
// chemists named last, as the list shows it), and with `unnamed` those without a chemist, who sort
// below every name. A part without names and without unnamed samples holds no sample.
struct ExpiredSampleSearch::ChemistSpan {
    std::optional<QString> low;
    std::optional<QString> high;
    bool unnamed = false;
    int before = 0; // rows of the list before the part
};

db::Query ExpiredSampleSearch::prepared(const QString& tail, const ChemistSpan* span, const QString& ownOrder) const
{
    // Samples named by their jobs and IDs are found through their jobs' prints; a sample ID replaces
    // the batch number.
    const bool bySample = !m_only && !m_filter.sampleNo.isEmpty();
    const bool byBatch = !m_only && !bySample && !m_filter.batchNo.trimmed().isEmpty();
    // A part without unnamed samples starts from its chemists' lines; unnamed samples are found
    // among every print. A part with them reaches the lowest name: it holds every sample of no name
    // after its highest.
    QString prints = kEveryPrint;
    QString printConditions;
    std::optional<BoundSamples> only;
    if (m_only) {
        only.emplace(m_db.dialect(), QStringLiteral("only"), *m_only);
        printConditions = QStringLiteral(" AND ")
                          + only->condition(QStringLiteral("pc.sample_regis_id"), QStringLiteral("pc.sample_no"));
    } else if (bySample) {
        printConditions = QStringLiteral(" AND pc.sample_no = :sample");
    }
    QString conditions = byBatch ? QStringLiteral(" AND sr.batch_no = :batch") : QString();
    if (span) {
        prints = span->unnamed ? kEveryPrint : kPrintsOfChemists;
        conditions += QStringLiteral(" AND NOT ") + (span->unnamed && !span->high ? kAnyChemist : kChemistAfterHigh);
    }
    // Over the whole list an engine that shares the scan of the prints among parallel workers
    // checks a sample's lines print by print, within that scan; checked once the prints are
    // grouped, they would be checked by one process. A page in the list's own order groups the
    // prints in that order instead, and checks the lines of no more samples than the page reaches.
    // An engine without workers checks them once a sample, and only for the samples whose last
    // print lies far enough back; so does every engine for a batch, whose few samples are found
    // through its jobs, for samples named by their jobs, and for a part of the first-chemist order,
    // whose samples its chemists narrow.
    const bool wholeListInParallel = m_db.dialect().scansInParallel() && !byBatch && !span && !m_only;
    if (wholeListInParallel && ownOrder.isEmpty())
        printConditions += kLinesNotEnded.arg(QStringLiteral("pc.sample_regis_id"), QStringLiteral("pc.sample_no"));
    else
        conditions += kLinesNotEnded.arg(QStringLiteral("p.job_id"), QStringLiteral("p.sample_no"));
    const QString printedOrder =
        wholeListInParallel && !ownOrder.isEmpty() ? QStringLiteral(" ORDER BY ") + ownOrder : QString();
    db::Query q(m_db, kDueSamples.arg(prints, printConditions, conditions, tail, printedOrder));
    q.bind(QStringLiteral(":latest"), m_latestPrint);
    if (bySample)
        q.bind(QStringLiteral(":sample"), m_filter.sampleNo);
    if (only)
        only->bindTo(q);
    if (byBatch)
        q.bind(QStringLiteral(":batch"), m_filter.batchNo);
    if (span && (span->high || !span->unnamed)) {
        q.bind(QStringLiteral(":high"), span->high);
        if (!span->unnamed)
            q.bind(QStringLiteral(":low"), span->low);
    }
    return q;
}

db::ListPage ExpiredSampleSearch::page(const db::PageRequest& request)
{
    const QString& sortField = request.sortField;
    const bool descending = request.descending;
    const int rowsRead = request.rowsRead;
    if (!sortField.isEmpty() && !declaration().order(sortField))
        throw db::DbError(QStringLiteral("sort the expired samples"), QStringLiteral("no column %1").arg(sortField));
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    const QString ownOrder = QStringLiteral("last_print%1, job_id%1, sample_no%1").arg(direction);
    QString order = QStringLiteral("report_date%1, id%1, sample_no%1").arg(direction);
    QString sortValue = QStringLiteral("NULL");
    if (!sortField.isEmpty()) {
        order = QStringLiteral("sort_value") + m_db.dialect().directionEmptyLowest(descending)
                + QStringLiteral(", report_date, id, sample_no");
        sortValue = lineValues().value(sortField, QStringLiteral("d.") + sortField);
    }
    // The first chemist is read from every sample's lines: over the whole laboratory the page is
    // found chemist by chemist instead (a batch or a sample ID lists few samples).
    const bool byChemist = sortField == QLatin1String("lst_chemist") && m_filter.sampleNo.isEmpty()
                           && m_filter.batchNo.trimmed().isEmpty();
    const std::optional<ChemistSpan> span = byChemist ? std::optional(chemistSpan(descending, rowsRead)) : std::nullopt;
    db::Query q =
        prepared(kDuePage.arg(sortValue, order), span ? &*span : nullptr, sortField.isEmpty() ? ownOrder : QString());
    q.bind(QStringLiteral(":rows"), m_rowsPerPage)
        .bind(QStringLiteral(":skip"), span ? rowsRead - span->before : rowsRead);
    q.exec();
    return {std::move(q), true, m_rowsPerPage};
}

ExpiredSampleSearch::ChemistSpan ExpiredSampleSearch::chemistSpan(bool descending, int rowsRead) const
{
    // The list's groups in its order: each chemist's samples by name, and those without a chemist,
    // lowest.
    QList<std::optional<QString>> groups;
    db::Query names(m_db, QStringLiteral("SELECT st.name FROM staff st WHERE EXISTS (SELECT 1 FROM sample_regis_group g"
                                         " WHERE g.first_chemist = st.id) ORDER BY st.name")
                              + (descending ? QStringLiteral(" DESC") : QString()));
    names.exec();
    while (names.next())
        groups.append(names.text(0));
    if (descending)
        groups.append(std::nullopt);
    else
        groups.prepend(std::nullopt);

    // Each group is counted no further than the page's end; the part runs from the group of the
    // page's first row to the group of its last.
    const int pageEnd = rowsRead + m_rowsPerPage;
    ChemistSpan span;
    int counted = 0;
    for (const std::optional<QString>& group : std::as_const(groups)) {
        if (counted >= pageEnd)
            break;
        const ChemistSpan one{.low = group, .high = group, .unnamed = !group, .before = 0};
        db::Query size = prepared(QStringLiteral(" SELECT count(*) FROM (SELECT 1 FROM due LIMIT :wanted) n"), &one);
        size.bind(QStringLiteral(":wanted"), pageEnd - counted);
        counted += int(size.exec().scalar().value_or(0).toLongLong());
        if (counted <= rowsRead) {
            span.before = counted;
            continue;
        }
        if (!group)
            span.unnamed = true;
        else if (!span.high)
            span.low = span.high = group;
        else
            (descending ? span.low : span.high) = group;
    }
    return span;
}

qint64 ExpiredSampleSearch::count()
{
    db::Query q = prepared(QStringLiteral(" SELECT count(*) FROM due"));
    return q.exec().scalar().value_or(0).toLongLong();
}

db::Query ExpiredSampleSearch::overMarked(const QString& tail, const db::MarkedRows& marks) const
{
    QStringList keys;
    for (const QVariantList& sample : marks.rows)
        keys << markedSampleKey(sample);
    const db::BoundTextList named(m_db.dialect(), QStringLiteral("marked"), keys);
    QString marked = QStringLiteral(", marked AS (SELECT d.id AS id, d.sample_no AS sample_no FROM due d");
    if (!named.isEmpty() || !marks.allBut) {
        marked += QStringLiteral(" WHERE ") + SampleKeySql(QStringLiteral("d.id"), QStringLiteral("d.sample_no"))
                  + (marks.allBut ? QStringLiteral(" NOT IN ") : QStringLiteral(" IN ")) + named.placeholders();
    }
    db::Query q = prepared(marked + QStringLiteral(")") + tail);
    named.bindTo(q);
    return q;
}

ExpiredSampleSearch ExpiredSampleSearch::ofSamples(const QList<DueSample>& samples) const
{
    ExpiredSampleSearch narrowed(*this);
    narrowed.m_only = samples;
    return narrowed;
}

namespace {

// Those of the samples that the search still lists.
QList<DueSample> stillListed(const ExpiredSampleSearch& search, const QList<DueSample>& samples)
{
    db::Query read = search.ofSamples(samples).overMarked(QStringLiteral(" SELECT id, sample_no FROM marked"),
                                                          {.allBut = true, .rows = {}});
    read.exec();
    QList<DueSample> listed;
    while (read.next())
        listed.append({read.int64(0), read.text(1)});
    return listed;
}

// The detail lines and the lines of the samples 'E' (those cancelled or assignment-cancelled keep
// their status), the samples' status 'E' and their expiry time: both statements name the samples by
// their jobs and sample IDs, so that they write the same samples whatever others commit between them.
void expireWhole(db::Database& db, const QList<DueSample>& samples)
{
    const BoundSamples named(db.dialect(), QStringLiteral("expired"), samples);
    db::Query details(db,
                      QStringLiteral("UPDATE sample_regis_detail SET status = 'E' WHERE status NOT IN ('C', 'CA')"
                                     " AND sample_regis_group_id IN (SELECT g.id FROM sample_regis_group g WHERE %1)")
                          .arg(named.condition(QStringLiteral("g.sample_regis_id"), QStringLiteral("g.sample_no"))));
    named.bindTo(details);
    details.exec();
    db::Query lines(
        db, QStringLiteral(
                "UPDATE sample_regis_group SET status = CASE WHEN status IN ('C', 'CA') THEN status ELSE 'E' END,"
                " sample_status = 'E', expire_date = %1 WHERE %2")
                .arg(db.dialect().nowExpression(),
                     named.condition(QStringLiteral("sample_regis_id"), QStringLiteral("sample_no"))));
    named.bindTo(lines);
    lines.exec();
}

// Expires those of the samples that the search still lists, each whole, and each job whose counted
// lines are then all expired, as one unit of the caller's transaction; returns the sample IDs of
// those it no longer lists, of which nothing is written.
QStringList expireSamplesStillDue(db::Database& db, const ExpiredSampleSearch& search, const QList<DueSample>& samples)
{
    db::Transaction unit(db);
    // The samples' jobs first, as a certificate print locks its job before it writes: the print
    // of a sample and its expiry take turns, so the expiry reads whether a sample is still due
    // after the prints committed before it, and a print that comes later waits for its commit.
    workflow::LockJobs(db, JobsOf(samples));
    const QList<DueSample> due = stillListed(search, samples);
    QSet<QString> dueKeys;
    for (const DueSample& sample : due)
        dueKeys.insert(SampleKey(sample.job, sample.sampleNo));
    QStringList gone;
    for (const DueSample& sample : samples) {
        if (!dueKeys.contains(SampleKey(sample.job, sample.sampleNo)))
            gone << sample.sampleNo;
    }
    if (due.isEmpty())
        return gone;
    expireWhole(db, due);
    ExpireJobsIfAllExpired(db, JobsOf(due));
    unit.commit();
    return gone;
}

// The failure of a group of samples whose transaction the database rolled back: none of them
// stayed expired. It names the group by its first and last sample in the list's order, so that the
// message of a group of a hundred still fits its box.
db::DbError groupLost(const QList<DueSample>& group, const db::DbError& error)
{
    const QString samples = group.size() == 1 ? QStringLiteral("sample %1").arg(group.first().sampleNo)
                                              : QStringLiteral("the %1 samples from %2 to %3")
                                                    .arg(group.size())
                                                    .arg(group.first().sampleNo, group.last().sampleNo);
    return db::DbError(QStringLiteral("expire ") + samples, error.driverText(), error.sql());
}

} // namespace

ExpiryOutcome ExpireSamples(db::Database& db, const ExpiredSampleSearch& search, const db::MarkedRows& marks,
                            const ExpiryProgress& progress, int samplesPerCommit)
{
    ExpiryOutcome outcome;
    if (marks.none())
        return outcome;
    // The marked samples that the search lists now, job by job.
    QList<DueSample> samples;
    {
        db::Query read =
            search.overMarked(QStringLiteral(" SELECT id, sample_no FROM marked ORDER BY id, sample_no"), marks);
        read.exec();
        while (read.next())
            samples.append({read.int64(0), read.text(1)});
    }
    if (!marks.allBut) {
        QSet<QString> listed;
        for (const DueSample& sample : std::as_const(samples))
            listed.insert(SampleKey(sample.job, sample.sampleNo));
        for (const QVariantList& sample : marks.rows) {
            if (!listed.contains(markedSampleKey(sample)))
                outcome.noLongerDue << sample.value(1).toString();
        }
    }
    const qint64 total = samples.size();
    for (qint64 done = 0; done < total;) {
        const QList<DueSample> group = samples.mid(done, qMax(1, samplesPerCommit));
        qint64 expired = 0;
        QStringList gone;
        try {
            db::Transaction transaction(db);
            const auto expire = [&](const QList<DueSample>& some) {
                const QStringList passedOver = expireSamplesStillDue(db, search, some);
                expired += some.size() - passedOver.size();
                gone += passedOver;
            };
            try {
                expire(group);
            } catch (const db::DbError& groupError) {
                // Rolled back whole by the database, the group keeps nothing and is not gone through again.
                if (transaction.isLost())
                    throw groupLost(group, groupError);
                // The failing sample is found by going through the group again one sample at a time:
                // those before it stay expired, and the run stops at it.
                for (const DueSample& sample : group) {
                    try {
                        expire({sample});
                    } catch (const db::DbError& sampleError) {
                        if (transaction.isLost())
                            throw groupLost(group, sampleError);
                        outcome.failure = db::DbError(QStringLiteral("expire sample %1").arg(sample.sampleNo),
                                                      sampleError.driverText(), sampleError.sql());
                        break;
                    }
                }
            }
            transaction.commit();
        } catch (const db::StatementCancelled&) {
            return outcome; // the wait for the turn to write was given up: nothing more was written
        } catch (const db::DbError& error) {
            // The group's transaction failed: the database rolled it back or refused its commit, and
            // none of its samples stayed expired, or the server did not answer its commit, and the
            // error tells whether they did.
            outcome.failure = error;
            return outcome;
        }
        outcome.expired += expired;
        outcome.noLongerDue += gone;
        done += group.size();
        if (outcome.failure || (progress && !progress(done, total)))
            break;
    }
    return outcome;
}

qint64 ExpireJobsIfAllExpired(db::Database& db, const QList<qint64>& jobIds)
{
    // A counted leaf line of the job (j): an item line, or a detail line under any line of the job,
    // neither cancelled nor assignment-cancelled, within the recent-data window; %2 narrows it.
    const QString countedLine =
        QStringLiteral(
            "EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.sample_regis_id = sample_regis.id AND g.id >= %1"
            " AND ((g.order_no <> 0 AND g.status NOT IN ('C', 'CA'%2))"
            " OR EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.sample_regis_group_id = g.id AND d.status NOT IN ('C', 'CA'%2))))")
            .arg(workflow::RecentLineIdStart());
    db::Transaction transaction(db);
    qint64 changed = 0;
    for (qsizetype first = 0; first < jobIds.size(); first += workflow::kJobsPerStatement) {
        const db::BoundIdList jobs(db.dialect(), QStringLiteral("job"), jobIds.mid(first, workflow::kJobsPerStatement));
        db::Query set(db, QStringLiteral(
                              "UPDATE sample_regis SET status = 'E', expire_date = %1 WHERE id IN %2 AND %3 AND NOT %4")
                              .arg(db.dialect().nowExpression(), jobs.placeholders(), countedLine.arg(QString()),
                                   countedLine.arg(QStringLiteral(", 'E'"))));
        jobs.bindTo(set);
        set.exec();
        changed += set.rowsAffected();
    }
    transaction.commit();
    return changed;
}

} // namespace pelmora::information
