/*
 * Writes, reads and cancels change requests in SQL, keeping each request row in step with the
 * status of its line. A new request first moves the line with an UPDATE that matches only the
 * expected status, and its row count decides whether the rest runs. Then denied requests are
 * stamped, a number is drawn under a series lock and the row is inserted. Cancelling takes the
 * request first and the line second. A return before commit() gives up the changes made so far.
 */
#include "changes/ChangeRequestStore.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::changes {

namespace {

// A method request waits for the lab manager (lm_status 'WA' while new_status is still NULL; a
// cancelled one has 'C' there) or for the final decision (new_status 'WA').
const QString kMethodWaits = QStringLiteral("((lm_status = 'WA' AND new_status IS NULL) OR new_status = 'WA')");

// Picks the table that holds the line itself. The request tables serve both kinds of line, so
// their queries compare item_kind as well: an id alone does not name a line.
QString lineTable(const ChangeLineRef& line)
{
    return line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
}

QString requestTable(RequestKind kind)
{
    return kind == RequestKind::Result ? QStringLiteral("t_rull") : QStringLiteral("t_method");
}

// Turns an invalid QDate into an empty optional, so that an absent date is tested in the same way
// as an absent LOD or LOQ.
std::optional<QDate> optionalDate(const db::Query& q, const char* column)
{
    const QDate date = q.date(QString::fromLatin1(column));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Reads one half of a t_rull row: the prefix "new_" gives new_result, new_unit and so on, "old_"
// the values before the change. The query must have selected all five columns under that prefix.
ResultValues readValues(const db::Query& q, const char* prefix)
{
    const auto column = [prefix](const char* name) { return QString::fromLatin1(prefix) + QString::fromLatin1(name); };
    ResultValues values;
    values.result = q.text(column("result"));
    values.unit = q.text(column("unit"));
    values.lod = q.optReal(column("lod"));
    values.loq = q.optReal(column("loq"));
    // The temporary QByteArray lives until the end of the full expression, so its pointer stays
    // valid during the call.
    values.commenceDate = optionalDate(q, (QByteArray(prefix) + "commence_date").constData());
    return values;
}

} // namespace

qint64 ChangeRequestStore::nextNumber(db::Transaction& transaction, RequestKind kind, const ChangeLineRef& line)
{
    // The lock has to come before the SELECT, otherwise two transactions could read the same
    // maximum and insert the same order_no. The key holds table, kind and id, so result and method
    // requests of one line are numbered separately.
    transaction.lockSeries(QStringLiteral("%1:%2:%3").arg(requestTable(kind), line.kindCode()).arg(line.id));
    // Cancelled and denied rows count too, so a number is not used again: after 1 and a cancelled
    // 2 comes 3. With no rows max() is NULL, and coalesce makes the first number 0 + 1 = 1.
    db::Query q(m_db, QStringLiteral(
                          "SELECT coalesce(max(order_no), 0) + 1 FROM %1 WHERE item_id = :line AND item_kind = :kind")
                          .arg(requestTable(kind)));
    q.bind(QStringLiteral(":line"), line.id).bind(QStringLiteral(":kind"), line.kindCode());
    return q.scalar().value_or(1).toLongLong();
}

// Stamps the line's denied requests in both tables, whichever kind of request is being made, and
// relies on the caller's transaction to hold the two updates together.
void ChangeRequestStore::stampDenied(const ChangeLineRef& line, qint64 staffId)
{
    const QString now = m_db.dialect().nowExpression();
    const std::initializer_list<std::pair<QString, QVariant>> values{{QStringLiteral(":staff"), staffId},
                                                                     {QStringLiteral(":line"), line.id},
                                                                     {QStringLiteral(":kind"), line.kindCode()}};
    db::execute(m_db,
                QStringLiteral("UPDATE t_rull SET update_staff = :staff, update_date = %1"
                               " WHERE item_id = :line AND item_kind = :kind AND new_status = 'NA'")
                    .arg(now),
                values);
    // A method request can be denied at either stage, so either status column counts; a new_status
    // that is NULL does not stop a match on lm_status.
    db::execute(
        m_db,
        QStringLiteral("UPDATE t_method SET update_staff = :staff, update_date = %1"
                       " WHERE item_id = :line AND item_kind = :kind AND (new_status = 'NA' OR lm_status = 'NA')")
            .arg(now),
        values);
}

// Tests and changes the status in one statement, so no other user can slip in between the check
// and the write. With 'A' expected and the line now at 'CR', no row matches and the answer is
// false.
bool ChangeRequestStore::markLine(const RequestLine& line, RequestKind kind, qint64 staffId)
{
    const QString sql =
        kind == RequestKind::Result
            ? QStringLiteral(
                  "UPDATE %1 SET status = 'CR', from_edit_result = 'Y' WHERE id = :line AND status = :expected")
                  .arg(lineTable(line.line))
            : QStringLiteral(
                  "UPDATE %1 SET update_staff = :staff, update_date = %2, status = 'CM', from_edit_result = 'Y'"
                  " WHERE id = :line AND status = :expected")
                  .arg(lineTable(line.line), m_db.dialect().nowExpression());
    db::Query q(m_db, sql);
    q.bind(QStringLiteral(":line"), line.line.id).bind(QStringLiteral(":expected"), line.expected());
    // The result statement has no :staff placeholder, so the value is bound for a method request
    // only.
    if (kind == RequestKind::Method)
        q.bind(QStringLiteral(":staff"), staffId);
    q.exec();
    return q.rowsAffected() == 1;
}

RequestOutcome ChangeRequestStore::requestResult(const ResultRequest& request, qint64 staffId)
{
    db::Transaction transaction(m_db);
    // Marking comes first: when the line has moved on, the method returns before any request is
    // stamped, numbered or inserted.
    if (!markLine(request.line, RequestKind::Result, staffId))
        return RequestOutcome::ChangedByOthers;
    stampDenied(request.line.line, staffId);
    const qint64 number = nextNumber(transaction, RequestKind::Result, request.line.line);
    const QString now = m_db.dialect().nowExpression();
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO t_rull (system_staff, system_date, update_staff, update_date, new_result, new_unit, new_lod, new_loq,"
            " new_commence_date, old_result, old_unit, old_lod, old_loq, old_commence_date, remark_staff, item_id, item_kind,"
            " new_status, old_status, test_item_id, order_no)"
            " VALUES (:staff, %1, :staff, %1, :new_result, :new_unit, :new_lod, :new_loq, :new_date, :old_result, :old_unit,"
            " :old_lod, :old_loq, :old_date, :note, :line, :kind, 'WA', :old_status, :item, :number)")
            .arg(now));
    const ResultValues& next = request.newValues;
    const ResultValues& old = request.oldValues;
    // Staff and time fill both the creation and the update columns. old_status takes seenStatus
    // rather than expected(), because it is the status that cancel() later puts back on the line.
    q.bind(QStringLiteral(":staff"), staffId)
        .bind(QStringLiteral(":new_result"), next.result)
        .bind(QStringLiteral(":new_unit"), next.unit)
        .bind(QStringLiteral(":new_lod"), next.lod)
        .bind(QStringLiteral(":new_loq"), next.loq)
        .bind(QStringLiteral(":new_date"), next.commenceDate)
        .bind(QStringLiteral(":old_result"), old.result)
        .bind(QStringLiteral(":old_unit"), old.unit)
        .bind(QStringLiteral(":old_lod"), old.lod)
        .bind(QStringLiteral(":old_loq"), old.loq)
        .bind(QStringLiteral(":old_date"), old.commenceDate)
        .bind(QStringLiteral(":note"), request.note)
        .bind(QStringLiteral(":line"), request.line.line.id)
        .bind(QStringLiteral(":kind"), request.line.line.kindCode())
        .bind(QStringLiteral(":old_status"), request.line.seenStatus)
        .bind(QStringLiteral(":item"), request.line.testItemId)
        .bind(QStringLiteral(":number"), number)
        .exec();
    transaction.commit();
    return RequestOutcome::Written;
}

RequestOutcome ChangeRequestStore::requestMethod(const MethodRequest& request, qint64 staffId)
{
    db::Transaction transaction(m_db);
    if (!markLine(request.line, RequestKind::Method, staffId))
        return RequestOutcome::ChangedByOthers;
    stampDenied(request.line.line, staffId);
    const qint64 number = nextNumber(transaction, RequestKind::Method, request.line.line);
    const QString now = m_db.dialect().nowExpression();
    // The column list leaves out new_status, since kMethodWaits finds a request at its first stage
    // by lm_status 'WA' together with a NULL there.
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO t_method (system_staff, system_date, update_staff, update_date, new_method, old_method, remark_staff,"
            " item_id, item_kind, lm_status, old_status, test_item_id, order_no)"
            " VALUES (:staff, %1, :staff, %1, :new_method, :old_method, :note, :line, :kind, 'WA', :old_status, :item, :number)")
            .arg(now));
    q.bind(QStringLiteral(":staff"), staffId)
        .bind(QStringLiteral(":new_method"), request.newMethodId)
        .bind(QStringLiteral(":old_method"), request.oldMethodId)
        .bind(QStringLiteral(":note"), request.note)
        .bind(QStringLiteral(":line"), request.line.line.id)
        .bind(QStringLiteral(":kind"), request.line.line.kindCode())
        .bind(QStringLiteral(":old_status"), request.line.seenStatus)
        .bind(QStringLiteral(":item"), request.line.testItemId)
        .bind(QStringLiteral(":number"), number)
        .exec();
    transaction.commit();
    return RequestOutcome::Written;
}

std::optional<PendingResult> ChangeRequestStore::pendingResult(const ChangeLineRef& line)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT id, order_no, new_result, new_unit, new_lod, new_loq, new_commence_date, old_result, old_unit, old_lod, old_loq,"
            " old_commence_date, remark_staff, new_status, system_staff FROM t_rull"
            " WHERE item_id = :line AND item_kind = :kind AND new_status = 'WA' ORDER BY id DESC LIMIT 1"));
    q.bind(QStringLiteral(":line"), line.id).bind(QStringLiteral(":kind"), line.kindCode()).exec();
    if (!q.next())
        return std::nullopt;
    PendingResult pending;
    pending.id = q.int64("id");
    pending.number = q.int64("order_no");
    pending.newValues = readValues(q, "new_");
    pending.oldValues = readValues(q, "old_");
    pending.note = q.text("remark_staff");
    pending.status = q.text("new_status").trimmed();
    pending.requestedBy = q.int64("system_staff");
    return pending;
}

std::optional<PendingMethod> ChangeRequestStore::pendingMethod(const ChangeLineRef& line)
{
    // kMethodWaits brings its own outer parentheses. Without them the AND before it would bind
    // only to the first half of the OR, and requests of other lines in new_status 'WA' would
    // match.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT id, order_no, new_method, old_method, remark_staff, lm_status, new_status, system_staff FROM t_method"
            " WHERE item_id = :line AND item_kind = :kind AND %1 ORDER BY id DESC LIMIT 1")
            .arg(kMethodWaits));
    q.bind(QStringLiteral(":line"), line.id).bind(QStringLiteral(":kind"), line.kindCode()).exec();
    if (!q.next())
        return std::nullopt;
    PendingMethod pending;
    pending.id = q.int64("id");
    pending.number = q.int64("order_no");
    pending.newMethodId = q.int64("new_method");
    pending.oldMethodId = q.optInt64("old_method");
    pending.note = q.text("remark_staff");
    pending.lmStatus = q.text("lm_status").trimmed();
    pending.status = q.text("new_status").trimmed();
    pending.requestedBy = q.int64("system_staff");
    return pending;
}

CancelOutcome ChangeRequestStore::cancel(RequestKind kind, qint64 requestId, qint64 staffId)
{
    db::Transaction transaction(m_db);
    // The line and its earlier status come from the request row, read with the dialect's row lock,
    // so the caller needs to know only the request's id.
    db::Query read(m_db, QStringLiteral("SELECT item_id, item_kind, old_status FROM %1 WHERE id = :id%2")
                             .arg(requestTable(kind), m_db.dialect().lockRowsForUpdateClause()));
    read.bind(QStringLiteral(":id"), requestId).exec();
    if (!read.next())
        return CancelOutcome::ChangedByOthers;
    const ChangeLineRef line = ChangeLineRef::of(read.int64("item_id"), read.text("item_kind"));
    const QString oldStatus = read.text("old_status").trimmed();
    // The UPDATE repeats the waiting test in its WHERE, so a request already decided or cancelled
    // matches no row and its line is left alone.
    const QString waiting = kind == RequestKind::Result ? QStringLiteral("new_status = 'WA'") : kMethodWaits;
    // A method request keeps its lm_status; 'C' in new_status is enough to end the wait, because
    // kMethodWaits accepts only NULL or 'WA' there.
    const qint64 cancelled =
        db::execute(m_db,
                    QStringLiteral("UPDATE %1 SET new_status = 'C', update_staff = :staff, update_date = %2"
                                   " WHERE id = :id AND %3")
                        .arg(requestTable(kind), m_db.dialect().nowExpression(), waiting),
                    {{QStringLiteral(":staff"), staffId}, {QStringLiteral(":id"), requestId}});
    if (cancelled != 1)
        return CancelOutcome::ChangedByOthers;
    // Only a line still at 'CR' or 'CM' gets the old status back; one that has moved on to another
    // status keeps it, and the request is cancelled all the same.
    db::execute(
        m_db,
        QStringLiteral("UPDATE %1 SET status = :old WHERE id = :line AND status IN ('CR', 'CM')").arg(lineTable(line)),
        {{QStringLiteral(":old"), oldStatus}, {QStringLiteral(":line"), line.id}});
    transaction.commit();
    return CancelOutcome::Cancelled;
}

} // namespace pelmora::changes
