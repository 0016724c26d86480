#include "sampledetail/CertificateFieldReplace.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/JobLocks.h"

#include <QSet>
#include <QSqlRecord>

namespace pelmora::sampledetail {

namespace {

// Ids per statement: far below the bound-value limits of both engines.
constexpr qsizetype kChunk = 500;

QList<qint64> distinct(QList<qint64> ids)
{
    QSet<qint64> seen;
    QList<qint64> out;
    for (const qint64 id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            out << id;
        }
    return out;
}

// Runs "statement IN (ids)" once per chunk of ids, with the statement's own values bound too.
void updateIn(db::Database& db, const QString& statement, const QList<qint64>& ids,
              const QList<std::pair<QString, QVariant>>& values)
{
    for (qsizetype start = 0; start < ids.size(); start += kChunk) {
        const db::BoundIdList chunk(db.dialect(), QStringLiteral("id"), ids.mid(start, kChunk));
        db::Query q(db, statement.arg(chunk.placeholders()));
        for (const auto& [name, value] : values)
            q.bind(name, value);
        chunk.bindTo(q);
        q.exec();
    }
}

// A text of a sample: every group-table row of each numbered sample of the lines (by job and
// sample ID), and the lines themselves where their sample has no number yet.
void updateSampleText(db::Database& db, const QString& setClause, const QList<qint64>& lineIds, const QString& text)
{
    for (qsizetype start = 0; start < lineIds.size(); start += kChunk) {
        const QList<qint64> ids = lineIds.mid(start, kChunk);
        const db::BoundIdList numbered(db.dialect(), QStringLiteral("n"), ids);
        const db::BoundIdList unnumbered(db.dialect(), QStringLiteral("u"), ids);
        db::Query q(
            db, QStringLiteral(
                    "UPDATE sample_regis_group SET %1 = :text WHERE id IN ("
                    " SELECT g.id FROM sample_regis_group f"
                    " JOIN sample_regis_group g ON g.sample_regis_id = f.sample_regis_id AND g.sample_no = f.sample_no"
                    " WHERE f.id IN %2 AND f.sample_no <> '')"
                    " OR (id IN %3 AND coalesce(sample_no, '') = '')")
                    .arg(setClause, numbered.placeholders(), unnumbered.placeholders()));
        q.bind(QStringLiteral(":text"), text);
        numbered.bindTo(q);
        unnumbered.bindTo(q);
        q.exec();
    }
}

// The first row of a statement over one id, read whole (its statement ends before the next runs).
std::optional<QVariantList> rowOf(db::Database& db, const QString& sql, qint64 id)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral(":id"), id).exec();
    if (!q.next())
        return std::nullopt;
    QVariantList row;
    for (int column = 0; column < q.raw().record().count(); ++column)
        row << q.value(column);
    return row;
}

} // namespace

bool ReplaceCriteria::isEmpty() const
{
    return !receivedFrom && !receivedTo && sampleFrom.isEmpty() && sampleTo.isEmpty() && !itemId && !groupId;
}

ReplaceResult ReplaceCertificateFields(db::Database& db, const QList<FoundLine>& found, const ReplaceValues& values)
{
    QList<qint64> jobs, itemLines, detailLines, groupLinesOfDetails, lines;
    for (const FoundLine& line : found) {
        jobs << line.jobId;
        lines << line.lineId;
        if (line.detailId) {
            detailLines << *line.detailId;
            groupLinesOfDetails << line.lineId;
        } else {
            itemLines << line.lineId;
        }
    }
    jobs = distinct(jobs);
    lines = distinct(lines);

    db::Transaction tx(db);
    // The jobs before any of their lines, as every writer of a job and its lines locks them.
    workflow::LockJobs(db, jobs);
    if (values.customerId) {
        // A customer deleted meanwhile writes nothing, as a choice that matches no customer.
        if (const auto customer =
                rowOf(db, QStringLiteral("SELECT name, address FROM customer WHERE id = :id"), *values.customerId))
            updateIn(
                db,
                QStringLiteral(
                    "UPDATE sample_regis SET customer_cert = :name, cus_invoice_address = :address WHERE id IN %1"),
                jobs,
                {{QStringLiteral(":name"), customer->value(0)}, {QStringLiteral(":address"), customer->value(1)}});
    }
    if (values.methodId) {
        const auto method =
            rowOf(db, QStringLiteral("SELECT id, code, name FROM method WHERE id = :id"), *values.methodId);
        if (!method)
            return ReplaceResult::MethodGone;
        const QList<std::pair<QString, QVariant>> columns{{QStringLiteral(":code"), method->value(1)},
                                                          {QStringLiteral(":name"), method->value(2)},
                                                          {QStringLiteral(":method"), method->value(0)}};
        const QList<qint64> groupTableLines =
            distinct(values.methodOnGroupLines ? itemLines + groupLinesOfDetails : itemLines);
        updateIn(
            db,
            QStringLiteral(
                "UPDATE sample_regis_group SET method_code = :code, method_detail = :name, method_id = :method WHERE id IN %1"),
            groupTableLines, columns);
        updateIn(
            db,
            QStringLiteral(
                "UPDATE sample_regis_detail SET method_code = :code, method_detail = :name, method_id = :method WHERE id IN %1"),
            detailLines, columns);
    }
    if (values.description)
        updateSampleText(db, QStringLiteral("sample_description"), lines, values.description->trimmed());
    if (values.note)
        updateSampleText(db, QStringLiteral("note"), lines, values.note->trimmed());
    if (values.packaging)
        updateIn(db, QStringLiteral("UPDATE sample_regis SET packaging_detail = :text WHERE id IN %1"), jobs,
                 {{QStringLiteral(":text"), values.packaging->trimmed()}});
    tx.commit();
    return ReplaceResult::Done;
}

} // namespace pelmora::sampledetail
