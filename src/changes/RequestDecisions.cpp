/*
 * Carries out approvals and denials of result and method change requests, keeping the request row
 * and its analysis line in step. Both decide() methods follow one path: check the role, open a
 * transaction, read the request under the dialect's lock clause, compare its state with the listed
 * one, guard a reversal, update the request, update the line, commit. A refusal returns, and a
 * missing line or method throws, before the commit. The result decisions keep their main
 * statements in members for reuse, while the method decisions build theirs each time because the
 * SQL varies with role and state.
 */
#include "changes/RequestDecisions.h"

#include "changes/ChangeLine.h"
#include "changes/ChangeRights.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/StatusCodes.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <optional>

namespace pelmora::changes {

namespace {

// The id alone does not identify a line: groups and details are in separate tables, so the kind
// has to pick the table wherever a line is read or written.
QString lineTable(const ChangeLineRef& line)
{
    return line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
}

// NULL and blank text both come back as an empty string, so comparisons built on this do not tell
// them apart.
QString text(const db::Query& q, const QString& column)
{
    return q.value(column).isNull() ? QString() : q.value(column).toString().trimmed();
}

QVariant number(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toDouble());
}

// NULL equals only NULL, so a missing limit differs from 0. Two values match when they are less
// than 1e-9 apart, which absorbs rounding from the conversion to double: 0.3 and 0.1 + 0.2 count
// as equal.
bool sameNumber(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
}

bool exists(db::Database& db, const QString& sql, const ChangeLineRef& line,
            std::optional<qint64> requestId = std::nullopt)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral(":line"), line.id).bind(QStringLiteral(":kind"), line.kindCode());
    // Bound only when given, because the statement of resultWaits() has no :id placeholder.
    if (requestId)
        q.bind(QStringLiteral(":id"), *requestId);
    return q.scalar().has_value();
}

// A later request of the kind on the line that its requester did not cancel.
bool hasLaterRequest(db::Database& db, const QString& table, const ChangeLineRef& line, qint64 requestId)
{
    // The IS NULL test is needed because NULL <> 'C' is not true in SQL; without it a later
    // request still waiting for the lab manager would be overlooked. A higher id counts as later.
    return exists(db,
                  QStringLiteral("SELECT 1 FROM %1 WHERE item_id = :line AND item_kind = :kind AND id > :id"
                                 " AND (new_status IS NULL OR new_status <> 'C')")
                      .arg(table),
                  line, requestId);
}

bool resultWaits(db::Database& db, const ChangeLineRef& line)
{
    return exists(
        db, QStringLiteral("SELECT 1 FROM t_rull WHERE item_id = :line AND item_kind = :kind AND new_status = 'WA'"),
        line);
}

// The assignments are inserted as SQL text, so they may hold only fixed column names and
// placeholders; values belong in the binding list. Each caller must also supply :staff, which the
// statement always contains.
QString lineUpdateStatement(db::Database& db, const ChangeLineRef& line, const QString& assignments)
{
    return QStringLiteral("UPDATE %1 SET update_staff = :staff, update_date = %2, %3 WHERE id = :line")
        .arg(lineTable(line), db.dialect().nowExpression(), assignments);
}

// Runs a line's update, which must hit the line.
void runLineUpdate(db::Query& q, const ChangeLineRef& line, const QList<std::pair<QString, QVariant>>& values)
{
    q.bind(QStringLiteral(":line"), line.id);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    // Throwing here leaves the caller's transaction uncommitted, so the request update made just
    // before does not stand without its line.
    if (q.rowsAffected() != 1)
        throw db::DbError(QStringLiteral("Decision on a change request"),
                          QStringLiteral("The analysis line of the request was not found."));
}

void updateLine(db::Database& db, const ChangeLineRef& line, const QString& assignments,
                const QList<std::pair<QString, QVariant>>& values)
{
    db::Query q(db, lineUpdateStatement(db, line, assignments));
    runLineUpdate(q, line, values);
}

struct MethodRow {
    qint64 id = 0;
    QString code;
    QString name;
};

MethodRow readMethod(db::Database& db, const QVariant& methodId)
{
    db::Query q(db, QStringLiteral("SELECT id, code, name FROM method WHERE id = :id"));
    q.bind(QStringLiteral(":id"), methodId).exec();
    // A NULL id is refused like an unknown one. In both cases the exception reaches decide()
    // before its commit.
    if (methodId.isNull() || !q.next())
        throw db::DbError(QStringLiteral("Decision on a method change request"),
                          QStringLiteral("The method of the request was not found."));
    return {q.int64("id"), q.text("code"), q.text("name")};
}

} // namespace

// ----------------------------------------------------------------------------- result requests

DecisionOutcome ResultRequestDecisions::approve(qint64 requestId, const QString& listedStatus, common::Role role,
                                                qint64 staffId, EmptyText empty)
{
    return decide(true, requestId, listedStatus, QString(), role, staffId, empty);
}

DecisionOutcome ResultRequestDecisions::deny(qint64 requestId, const QString& listedStatus, const QString& note,
                                             common::Role role, qint64 staffId, EmptyText empty)
{
    return decide(false, requestId, listedStatus, note, role, staffId, empty);
}

// The approve flag picks which half of the request goes into the line: the new_ columns when
// approving, the old_ columns when denying. A first decision and a reversal run the same writes;
// only the reversal has to pass the guard on the line first.
DecisionOutcome ResultRequestDecisions::decide(bool approve, qint64 requestId, const QString& listedStatus,
                                               const QString& note, common::Role role, qint64 staffId, EmptyText empty)
{
    if (!ChangeRights::mayDecideResults(role))
        return DecisionOutcome::NotAllowed;
    // Opened before the read, so that the row lock taken there lasts until the updates are
    // committed.
    db::Transaction transaction(m_db);
    // The request with whether a method request waits on its line, copied, and its statement read
    // to its end so that it holds nothing between decisions.
    db::Query& read = statement(
        m_readRequest,
        QStringLiteral(
            "SELECT r.item_id, r.item_kind, r.new_status, r.old_status, r.new_result, r.new_unit, r.new_lod, r.new_loq,"
            " r.new_commence_date, r.old_result, r.old_unit, r.old_lod, r.old_loq, r.old_commence_date,"
            " (SELECT count(*) FROM t_method m WHERE m.item_id = r.item_id AND m.item_kind = r.item_kind"
            "   AND ((m.lm_status = 'WA' AND m.new_status IS NULL) OR m.new_status = 'WA')) AS methods_waiting"
            " FROM t_rull r WHERE r.id = :id%1")
            .arg(m_db.dialect().lockRowsForUpdateClause()));
    read.bind(QStringLiteral(":id"), requestId).exec();
    if (!read.next())
        return DecisionOutcome::ChangedByOthers;
    QHash<QString, QVariant> request;
    for (const char* column :
         {"item_id", "item_kind", "new_status", "old_status", "new_result", "new_unit", "new_lod", "new_loq",
          "new_commence_date", "old_result", "old_unit", "old_lod", "old_loq", "old_commence_date", "methods_waiting"})
        request.insert(QString::fromLatin1(column), read.value(QString::fromLatin1(column)));
    read.next(); // past the one row of the id: the statement is done
    const auto requestText = [&](const char* column) {
        const QVariant value = request.value(QString::fromLatin1(column));
        return value.isNull() ? QString() : value.toString().trimmed();
    };
    // A list that was loaded before someone else decided ends here. A NULL status reads as empty
    // and so does not match 'WA', 'A' or 'NA'.
    if (requestText("new_status") != listedStatus)
        return DecisionOutcome::ChangedByOthers;
    const ChangeLineRef line =
        ChangeLineRef::of(request.value(QStringLiteral("item_id")).toLongLong(), requestText("item_kind"));
    const QString oldStatus = requestText("old_status");
    // Builds the column name from side and field: field(true, "lod") reads new_lod and
    // field(false, "lod") reads old_lod.
    const auto field = [&](bool newSide, const char* name) {
        return request.value((newSide ? QStringLiteral("new_") : QStringLiteral("old_")) + QString::fromLatin1(name));
    };

    // A decided request is reversed only while the line still holds what its decision wrote.
    if (listedStatus != workflow::status::WaitForApproval) {
        // The line is compared with the side the earlier decision wrote: new_ values after an
        // approval, old_ values after a denial. This is about the earlier decision, not the one
        // being taken now, which is in approve.
        const bool wasApproved = listedStatus == workflow::status::Approved;
        if (hasLaterRequest(m_db, QStringLiteral("t_rull"), line, requestId))
            return DecisionOutcome::ReversalRefused;
        db::Query current(
            m_db, QStringLiteral("SELECT result, unit, mdl, loq, commence_date, status FROM %1 WHERE id = :line")
                      .arg(lineTable(line)));
        current.bind(QStringLiteral(":line"), line.id).exec();
        if (!current.next())
            return DecisionOutcome::ReversalRefused;
        const QString status = text(current, QStringLiteral("status"));
        // Text is compared trimmed with NULL as empty, so it does not matter which EmptyText the
        // earlier decision used. The request's lod corresponds to the line's mdl column.
        // ChangedMethod passes as a status because a waiting method request puts its mark on the
        // line in place of 'A' or the former status.
        const bool holds =
            text(current, QStringLiteral("result")) == field(wasApproved, "result").toString().trimmed()
            && text(current, QStringLiteral("unit")) == field(wasApproved, "unit").toString().trimmed()
            && sameNumber(current.value(QStringLiteral("mdl")), field(wasApproved, "lod"))
            && sameNumber(current.value(QStringLiteral("loq")), field(wasApproved, "loq"))
            && current.date(QStringLiteral("commence_date")) == db::Query::toDate(field(wasApproved, "commence_date"))
            && (status == workflow::status::ChangedMethod
                || status == (wasApproved ? QString(workflow::status::Approved) : oldStatus));
        if (!holds)
            return DecisionOutcome::ReversalRefused;
    }

    const bool methodWaiting = request.value(QStringLiteral("methods_waiting")).toLongLong() > 0;
    // The method mark takes precedence over the outcome. With old_status 'X', an approval gives
    // 'A' and a denial gives 'X', but both give 'CM' while methods_waiting is above 0.
    const QString lineStatus = methodWaiting ? QStringLiteral("CM") : approve ? QStringLiteral("A") : oldStatus;
    const QString now = m_db.dialect().nowExpression();
    // The WHERE clause repeats the state check inside the write, so the update hits no row if the
    // status differs from the listed one. A reversal goes through the same statement, for example
    // from 'A' to 'NA'.
    db::Query& decided = statement(
        m_updateRequest,
        QStringLiteral(
            "UPDATE t_rull SET update_staff = :staff, update_date = %1, agm_approved_by = :staff, agm_approved_date = %1,"
            " new_status = :to, remark_agm = :note WHERE id = :id AND new_status = :listed")
            .arg(now));
    decided.bind(QStringLiteral(":staff"), staffId)
        .bind(QStringLiteral(":to"), approve ? QStringLiteral("A") : QStringLiteral("NA"))
        .bind(QStringLiteral(":note"), approve ? QString(QLatin1String("")) : note.trimmed())
        .bind(QStringLiteral(":id"), requestId)
        .bind(QStringLiteral(":listed"), listedStatus)
        .exec();
    if (decided.rowsAffected() != 1)
        return DecisionOutcome::ChangedByOthers;

    // Takes the value from the side being written and applies the caller's EmptyText after
    // trimming. A new_unit of two spaces is stored as NULL with EmptyText::Null and as '' with
    // EmptyText::Empty.
    const auto storedText = [&](const char* name) -> QVariant {
        const QString value = field(approve, name).toString().trimmed();
        if (value.isEmpty())
            return empty == EmptyText::Null ? QVariant() : QVariant(QString(QLatin1String("")));
        return value;
    };
    const QDate commenced = db::Query::toDate(field(approve, "commence_date"));
    // A table name cannot be bound, so group and detail lines each need a prepared statement of
    // their own.
    db::Query& lineUpdate =
        statement(line.isGroup ? m_updateGroupLine : m_updateDetailLine,
                  lineUpdateStatement(m_db, line,
                                      QStringLiteral("result = :result, unit = :unit, status = :status,"
                                                     " mdl = :lod, loq = :loq, commence_date = :commenced")));
    // The statement may have been run for another line before, so every placeholder is bound
    // again, including those whose value is NULL.
    runLineUpdate(lineUpdate, line,
                  {{QStringLiteral(":staff"), staffId},
                   {QStringLiteral(":result"), storedText("result")},
                   {QStringLiteral(":unit"), storedText("unit")},
                   {QStringLiteral(":status"), lineStatus},
                   {QStringLiteral(":lod"), number(field(approve, "lod"))},
                   {QStringLiteral(":loq"), number(field(approve, "loq"))},
                   {QStringLiteral(":commenced"),
                    commenced.isValid() ? QVariant(QDateTime(commenced, QTime(0, 0))) : QVariant()}});
    // Both rows have been written once by now; committing any earlier could leave a decided
    // request with an unchanged line.
    transaction.commit();
    return DecisionOutcome::Decided;
}

// The SQL counts only on the first call for a slot; later calls ignore it and return the prepared
// query. A slot must therefore always be given the same text, with everything that varies between
// decisions bound as a value.
db::Query& ResultRequestDecisions::statement(std::optional<db::Query>& slot, const QString& sql)
{
    if (!slot)
        slot.emplace(m_db, sql);
    return *slot;
}

// ----------------------------------------------------------------------------- method requests

DecisionOutcome MethodRequestDecisions::approve(qint64 requestId, const MethodRequestState& listed, common::Role role,
                                                qint64 staffId)
{
    return decide(true, requestId, listed, QString(), role, staffId);
}

DecisionOutcome MethodRequestDecisions::deny(qint64 requestId, const MethodRequestState& listed, const QString& note,
                                             common::Role role, qint64 staffId)
{
    return decide(false, requestId, listed, note, role, staffId);
}

// One method serves both stages. The lab manager's decision changes only the line's status, while
// the final decision also writes the method into the line, so the guard and the line update differ
// by stage.
DecisionOutcome MethodRequestDecisions::decide(bool approve, qint64 requestId, const MethodRequestState& listed,
                                               const QString& note, common::Role role, qint64 staffId)
{
    if (!ChangeRights::mayDecideMethods(role))
        return DecisionOutcome::NotAllowed;
    // Any other role that passed the rights check takes the final decider's path.
    const bool labManager = role == common::Role::LabManager;
    db::Transaction transaction(m_db);
    db::Query request(
        m_db,
        QStringLiteral(
            "SELECT item_id, item_kind, lm_status, new_status, old_status, new_method, old_method, agm_approved_by"
            " FROM t_method WHERE id = :id%1")
            .arg(m_db.dialect().lockRowsForUpdateClause()));
    request.bind(QStringLiteral(":id"), requestId).exec();
    if (!request.next())
        return DecisionOutcome::ChangedByOthers;
    const MethodRequestState state{text(request, QStringLiteral("lm_status")),
                                   text(request, QStringLiteral("new_status"))};
    // Both status columns must match. A request listed as 'A' with 'WA' is refused once the final
    // decision has set new_status to 'A'.
    if (state != listed)
        return DecisionOutcome::ChangedByOthers;
    // Tested after the state comparison, so an outdated list is reported as ChangedByOthers first.
    // Only the lab manager's denial is blocked, not an approval.
    if (labManager && !approve && !request.value(QStringLiteral("agm_approved_by")).isNull())
        return DecisionOutcome::Blocked;
    const ChangeLineRef line = ChangeLineRef::of(request.int64("item_id"), request.text("item_kind"));
    const QString oldStatus = text(request, QStringLiteral("old_status"));
    const QVariant newMethod = request.value(QStringLiteral("new_method"));
    const QVariant oldMethod = request.value(QStringLiteral("old_method"));

    // A decided request is reversed only while the line still holds what its decision wrote.
    const bool labManagerDecided = labManager && listed.lmStatus != workflow::status::WaitForApproval;
    const bool finalDecided = !labManager && listed.newStatus != workflow::status::WaitForApproval;
    if (labManagerDecided || finalDecided) {
        if (hasLaterRequest(m_db, QStringLiteral("t_method"), line, requestId))
            return DecisionOutcome::ReversalRefused;
        db::Query current(m_db,
                          QStringLiteral("SELECT method_id, status FROM %1 WHERE id = :line").arg(lineTable(line)));
        current.bind(QStringLiteral(":line"), line.id).exec();
        if (!current.next())
            return DecisionOutcome::ReversalRefused;
        const QString status = text(current, QStringLiteral("status"));
        bool holds = false;
        if (labManagerDecided) {
            // The method itself is not compared, because a lab manager's decision writes only the
            // status. After an approval the line must carry the method mark; after a denial it
            // must have its former status or the mark of a waiting result request.
            holds = listed.lmStatus == workflow::status::Approved
                        ? status == workflow::status::ChangedMethod
                        : (status == oldStatus || status == workflow::status::ChangedResult);
        } else {
            const bool wasApproved = listed.newStatus == workflow::status::Approved;
            // A final decision wrote a method too, so the line must still hold the requested one
            // after an approval or the former one after a denial. The result mark passes as a
            // status, since it replaces 'A' or the former status while a result request waits.
            holds = sameNumber(current.value(QStringLiteral("method_id")), wasApproved ? newMethod : oldMethod)
                    && (status == workflow::status::ChangedResult
                        || status == (wasApproved ? QString(workflow::status::Approved) : oldStatus));
        }
        if (!holds)
            return DecisionOutcome::ReversalRefused;
    }

    const QString now = m_db.dialect().nowExpression();
    // In SQL a NULL column is not matched by =, so an empty listed status needs IS NULL. That form
    // has no :listed_new placeholder, which is why the binding below depends on the same
    // condition.
    const QString expected =
        listed.newStatus.isEmpty() ? QStringLiteral("new_status IS NULL") : QStringLiteral("new_status = :listed_new");
    QString assignments;
    QList<std::pair<QString, QVariant>> values{{QStringLiteral(":staff"), staffId}};
    if (labManager) {
        // Approving sets both codes at once and so moves the request into the final decider's
        // Waiting tab. Denying sets new_status back to NULL, which also withdraws a request that
        // was already passed on.
        assignments =
            approve
                ? QStringLiteral("lm_approved_by = :staff, lm_approved_date = %1, lm_status = 'A', new_status = 'WA'")
                      .arg(now)
                : QStringLiteral("lm_approved_by = :staff, lm_approved_date = %1, lm_status = 'NA', new_status = NULL,"
                                 " remark_agm = :note")
                      .arg(now);
    } else {
        assignments =
            QStringLiteral("agm_approved_by = :staff, agm_approved_date = %1, new_status = :to, remark_agm = :note")
                .arg(now);
        values.append({QStringLiteral(":to"), approve ? QStringLiteral("A") : QStringLiteral("NA")});
    }
    // The lab manager's approval is the one statement without :note; it leaves remark_agm as it
    // was.
    if (!(labManager && approve))
        values.append({QStringLiteral(":note"), approve ? QString(QLatin1String("")) : note.trimmed()});
    // The assignments had their own %1 filled beforehand, because arg() with several strings
    // replaces the markers in one pass and does not look into the inserted text.
    db::Query decided(m_db, QStringLiteral("UPDATE t_method SET update_staff = :staff, update_date = %1, %2"
                                           " WHERE id = :id AND lm_status = :listed_lm AND %3")
                                .arg(now, assignments, expected));
    decided.bind(QStringLiteral(":id"), requestId).bind(QStringLiteral(":listed_lm"), listed.lmStatus);
    if (!listed.newStatus.isEmpty())
        decided.bind(QStringLiteral(":listed_new"), listed.newStatus);
    for (const auto& [name, value] : values)
        decided.bind(name, value);
    decided.exec();
    if (decided.rowsAffected() != 1)
        return DecisionOutcome::ChangedByOthers;

    if (labManager && approve) {
        // Only the mark is set here; the line keeps its former method until the final decision.
        updateLine(m_db, line, QStringLiteral("status = 'CM'"), {{QStringLiteral(":staff"), staffId}});
    } else {
        // An empty mark means that no result request waits on the line. Otherwise 'CR' replaces
        // the status that the decision would have given.
        const QString waitingMark = resultWaits(m_db, line) ? QStringLiteral("CR") : QString();
        if (labManager) {
            updateLine(m_db, line, QStringLiteral("status = :status"),
                       {{QStringLiteral(":staff"), staffId},
                        {QStringLiteral(":status"), waitingMark.isEmpty() ? oldStatus : waitingMark}});
        } else {
            // Id, code and name come from one row of the method table, so the line's three method
            // columns agree. Approving looks up the requested method, denying the former one.
            const MethodRow method = readMethod(m_db, approve ? newMethod : oldMethod);
            // Order of choice: a waiting result request gives 'CR', then an approval gives 'A',
            // then a denial gives the former status.
            const QString status = !waitingMark.isEmpty() ? waitingMark : approve ? QStringLiteral("A") : oldStatus;
            updateLine(
                m_db, line,
                QStringLiteral("method_id = :method, method_code = :code, method_detail = :name, status = :status"),
                {{QStringLiteral(":staff"), staffId},
                 {QStringLiteral(":method"), method.id},
                 {QStringLiteral(":code"), method.code},
                 {QStringLiteral(":name"), method.name},
                 {QStringLiteral(":status"), status}});
        }
    }
    transaction.commit();
    return DecisionOutcome::Decided;
}

} // namespace pelmora::changes
