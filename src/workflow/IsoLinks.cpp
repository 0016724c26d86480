/*
 * Stores which ISO marks the lines of a job carry and answers which scope applies. Both link
 * functions go through relink, where group and detail lines differ only in the table and column
 * names of a LineKind. The scope lookups for a job read one line and fall back to the newest
 * iso_spoce row. BatchHasIso reads the iso_sample rows that relink writes.
 */
#include "workflow/IsoLinks.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::workflow {

namespace {

// The two kinds of line that carry marks: the line table and its column in iso_sample.
struct LineKind {
    const char* table;
    const char* linkColumn;
};

constexpr LineKind kGroupLine{"sample_regis_group", "sample_regis_group_id"};
constexpr LineKind kDetailLine{"sample_regis_detail", "sample_regis_detail_id"};

void relink(db::Database& db, QString& isoIds, qint64 lineId, const QString& scope, const LineKind& kind)
{
    // Splitting an empty string still yields one empty part, which ParseIsoIdList refuses; "0"
    // passes the parser and is then removed, leaving no marks to link.
    if (isoIds.isEmpty())
        isoIds = QStringLiteral("0");
    QList<qint64> marks = ParseIsoIdList(isoIds);
    marks.removeAll(0);

    const QString table = QString::fromLatin1(kind.table);
    const QString linkColumn = QString::fromLatin1(kind.linkColumn);
    const QString line = QStringLiteral(":line");
    db::Transaction transaction(db);
    // The line's row is locked first: two users re-linking one line at once take turns, and the
    // marks and scope of the last one stand whole.
    db::Query(db,
              QStringLiteral("SELECT id FROM %1 WHERE id = :line").arg(table) + db.dialect().lockRowsForUpdateClause())
        .bind(line, lineId)
        .exec();
    db::execute(db, QStringLiteral("DELETE FROM iso_sample WHERE %1 = :line").arg(linkColumn), {{line, lineId}});
    QList<qint64> linked;
    for (qint64 mark : std::as_const(marks)) {
        if (linked.contains(mark))
            continue;
        linked << mark;
        // Selecting from iso_master makes an id without a row there insert nothing, so an unknown
        // mark neither gets a link nor stops the others.
        db::execute(
            db,
            QStringLiteral(
                "INSERT INTO iso_sample (iso_master_id, %1) SELECT id, CAST(:line AS integer) FROM iso_master WHERE id = :mark")
                .arg(linkColumn),
            {{line, lineId}, {QStringLiteral(":mark"), mark}});
    }
    db::execute(db, QStringLiteral("UPDATE %1 SET scope = :scope WHERE id = :line").arg(table),
                {{QStringLiteral(":scope"), scope}, {line, lineId}});
    transaction.commit();
}

// Expects a query with its values already bound. No row and a NULL scope both lead to the current
// scope, while an empty text that is not NULL is returned as it is.
QString firstLineScopeOr(db::Query& q, db::Database& db)
{
    q.exec();
    if (q.next() && !q.isNull(0))
        return q.text(0);
    return BatchScope(db);
}

} // namespace

QList<qint64> ParseIsoIdList(const QString& isoIds)
{
    QList<qint64> ids;
    for (const QString& part : isoIds.split(QLatin1Char(','))) {
        bool ok = false;
        // Blanks around a number are allowed: "4, 7" gives 4 and 7, but "4,,7" and a trailing
        // comma are refused because the empty part is no number.
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw db::DbError(QStringLiteral("link ISO marks"),
                              QStringLiteral("not a list of mark ids: \"%1\"").arg(isoIds));
        ids << id;
    }
    return ids;
}

void LinkIsoToGroup(db::Database& db, QString& isoIds, qint64 lineId, const QString& scope)
{
    relink(db, isoIds, lineId, scope, kGroupLine);
}

void LinkIsoToDetail(db::Database& db, QString& isoIds, qint64 detailId, const QString& scope)
{
    relink(db, isoIds, detailId, scope, kDetailLine);
}

QString BatchScope(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT scope FROM iso_spoce ORDER BY id DESC LIMIT 1"));
    const std::optional<QVariant> scope = q.scalar();
    return scope ? scope->toString() : QString();
}

QString BatchScope(db::Database& db, qint64 jobId)
{
    // Only the line with the lowest id is asked; when its scope is NULL, later lines are not
    // tried.
    db::Query q(
        db, QStringLiteral("SELECT scope FROM sample_regis_group WHERE sample_regis_id = :job ORDER BY id LIMIT 1"));
    q.bind(QStringLiteral(":job"), jobId);
    return firstLineScopeOr(q, db);
}

QString BatchScope(db::Database& db, const QString& regisFlag, const QString& batchNo)
{
    if (batchNo.isEmpty())
        return BatchScope(db);
    db::Query q(db, QStringLiteral(
                        "SELECT sg.scope FROM sample_regis_group sg JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
                        " WHERE sr.regis_flag = :flag AND sr.batch_no = :batch ORDER BY sg.id LIMIT 1"));
    q.bind(QStringLiteral(":flag"), regisFlag).bind(QStringLiteral(":batch"), batchNo);
    return firstLineScopeOr(q, db);
}

bool BatchHasIso(db::Database& db, qint64 jobId)
{
    // A mark hangs on a group line or on a detail line, and a detail line reaches its job through
    // its group line, hence the two EXISTS. CASE gives 1 or 0 on both engines, whose own truth
    // values differ in type.
    db::Query q(db,
                QStringLiteral(
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM iso_sample sp"
                    "   JOIN sample_regis_group sg ON sg.id = sp.sample_regis_group_id WHERE sg.sample_regis_id = :job)"
                    " OR EXISTS (SELECT 1 FROM iso_sample sp"
                    "   JOIN sample_regis_detail sd ON sd.id = sp.sample_regis_detail_id"
                    "   JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id WHERE sg.sample_regis_id = :job)"
                    " THEN 1 ELSE 0 END"));
    q.bind(QStringLiteral(":job"), jobId);
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

} // namespace pelmora::workflow
