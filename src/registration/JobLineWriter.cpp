/*
 * Saves the test lines, group items and ISO marks of one job. Rows that have an id are updated one
 * by one, rows without one are inserted in multi-row chunks, and the new ids come back through
 * slots in lists that run parallel to the rows. The order is fixed by those ids: lines first, then
 * the group items that refer to them, then the marks of both, and last the updates that span all
 * rows of a sample ID. A stored row that no longer matches ends the save with a DbError. No
 * transaction is opened here, so the fate of statements already run rests with the caller.
 */
#include "registration/JobLineWriter.h"

#include "booking/BookingStore.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/MultiRowValues.h"
#include "db/Query.h"
#include "registration/CatalogueItem.h"
#include "workflow/StatusCodes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace pelmora::registration {

namespace {

// Stored as both the result and the unit of a row that is approved on entry.
const QString kApprovedOnEntryResult = QStringLiteral("-");

// The MRL matrix columns that inserts and updates of both tables write, with their placeholders.
const QString kMrlAssignments = QStringLiteral(
    "matrix_mrl_id = :matrix_mrl_id, mrl_value = :mrl_value, hq_loq_value = :hq_loq_value, unit_value = :unit_value,"
    " detected_value = :detected_value, apply_detection = :apply_detection, apply_mrl = :apply_mrl, half_mrl = :half_mrl");
// The order has to match kMrlValues, as an insert pairs columns and values by position.
const QString kMrlColumns = QStringLiteral(
    "matrix_mrl_id, mrl_value, hq_loq_value, unit_value, detected_value, apply_detection, apply_mrl, half_mrl");
// The placeholders of the MRL matrix values of a new row.
const QString kMrlValues = QStringLiteral(
    ":matrix_mrl_id, :mrl_value, :hq_loq_value, :unit_value, :detected_value, :apply_detection, :apply_mrl, :half_mrl");
// The work of a new row: what the catalogue gave it, its status and, approved on entry, its result.
const QString kWorkColumns = QStringLiteral(
    "item_maintance_id, method_detail, analysts_staff, amount, status, order_no, method_code, method_id, instrument_id,"
    " mdl_default, loq_default, u_value_default, mrl, result, unit, result_date, scope");
// Follows the order of kWorkColumns. The CASE has no ELSE, so a row that is not approved gets a
// NULL result date. The %1 takes the engine's clock expression and has to be filled before this
// text goes into a larger tuple.
const QString kWorkValues = QStringLiteral(
    ":item, :method_detail, :analysts_staff, :amount, :status, :order_no, :method_code, :method_id, :instrument_id,"
    " :mdl_default, :loq_default, :u_value_default, :mrl, :result, :unit, CASE WHEN :approved = 1 THEN %1 END, :scope");

// Sample IDs or ids per IN list: far below the bound-value limits of both engines.
constexpr qsizetype kKeysPerStatement = 500;

// A template because it serves both a whole query, in the updates, and one row of a multi-row
// insert; the two only need the same chained bind.
template <typename Binder>
void bindMrl(Binder&& q, const workflow::AnalysisLineFields& f)
{
    q.bind(QStringLiteral(":matrix_mrl_id"), f.MatrixMrlId)
        .bind(QStringLiteral(":mrl_value"), f.MrlValue)
        .bind(QStringLiteral(":hq_loq_value"), f.HqLoqValue)
        .bind(QStringLiteral(":unit_value"), f.UnitValue)
        .bind(QStringLiteral(":detected_value"), f.DetectedValue)
        .bind(QStringLiteral(":apply_detection"), f.ApplyDetection)
        .bind(QStringLiteral(":apply_mrl"), f.ApplyMrl)
        .bind(QStringLiteral(":half_mrl"), f.HalfMrl);
}

// Binds the work of a new row; an approved-on-entry row gets "A", "-" and "-" (its result date
// is the statement's clock, chosen by :approved).
void bindWork(db::MultiRowValues::Row q, const workflow::AnalysisLineFields& f, bool approved)
{
    // The caller binds the rest of the tuple, such as :staff, :scope, :item, :amount and the
    // default limits. The row's own status is used only when it is not approved on entry.
    q.bind(QStringLiteral(":method_detail"), f.MethodDetail)
        .bind(QStringLiteral(":analysts_staff"), f.AnalystsStaff)
        .bind(QStringLiteral(":status"), approved ? QStringLiteral("A") : f.Status)
        .bind(QStringLiteral(":order_no"), f.OrderNo)
        .bind(QStringLiteral(":method_code"), f.MethodCode)
        .bind(QStringLiteral(":method_id"), f.MethodId)
        .bind(QStringLiteral(":instrument_id"), f.InstrumentId)
        .bind(QStringLiteral(":mrl"), f.Mrl)
        .bind(QStringLiteral(":approved"), approved ? 1 : 0)
        .bind(QStringLiteral(":result"), approved ? QVariant(kApprovedOnEntryResult) : QVariant())
        .bind(QStringLiteral(":unit"), approved ? QVariant(kApprovedOnEntryResult) : QVariant());
    bindMrl(q, f);
}

// Runs "statement IN list" once per chunk of keys, with the statement's own values bound too.
template <typename KeyList, typename Key>
void runForKeys(db::Database& db, const QString& statement, const QList<Key>& keys, const db::Query::Values& values)
{
    // With 1200 keys this runs three statements, for 500, 500 and 200 keys. With no keys it runs
    // none, so callers need not check for an empty list.
    for (qsizetype start = 0; start < keys.size(); start += kKeysPerStatement) {
        const KeyList chunk(db.dialect(), QStringLiteral("key"), keys.mid(start, kKeysPerStatement));
        // Each chunk has a query of its own, since the number of placeholders depends on the
        // chunk. The statement must arrive with %1 standing where the list goes.
        db::Query q(db, statement.arg(chunk.placeholders()));
        for (const auto& [name, value] : values)
            q.bind(name, value);
        chunk.bindTo(q);
        q.exec();
    }
}

// Writes rows with one multi-row statement per chunk of perStatement rows: the statement of a
// full chunk is prepared once and run again for every full chunk (SQLite prepares a statement of
// many values slowly), the rest has a statement of its own. sqlFor gives the statement for a
// number of rows; write binds a chunk's values and runs it.
template <typename Row>
void writeInChunks(db::Database& db, const QList<Row>& rows, int perStatement,
                   const std::function<QString(int)>& sqlFor,
                   const std::function<void(db::Query&, const QList<Row>&)>& write)
{
    // Prepared only when a full chunk turns up, so a short list does not pay for the large
    // statement.
    std::optional<db::Query> full;
    // With 25 rows and 10 per statement, the full statement runs twice and a statement for 5 rows
    // runs once. perStatement has to be positive, or the loop would not advance.
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        const QList<Row> chunk = rows.mid(start, perStatement);
        // Only the last chunk can be short, so at most one extra statement is prepared.
        if (chunk.size() < perStatement) {
            db::Query rest(db, sqlFor(int(chunk.size())));
            write(rest, chunk);
            continue;
        }
        if (!full)
            full.emplace(db, sqlFor(perStatement));
        // The same query is run again with its earlier values still bound, so write has to bind
        // every placeholder of every row.
        write(*full, chunk);
    }
}

// A new row waiting for its insert, with what its insert needs; slot is its place in the list of
// the save's row ids.
struct NewLine {
    // Points into the caller's samples, as line does, so that list must not change while the save
    // runs.
    const SampleRecord* sample;
    // The sample ID in its stored form, from storedSampleNo, not as shown.
    QString sampleNo;
    const workflow::TestLineRecord* line;
    qsizetype slot;
};
// Can only be built once insertLines has run, because lineId must be the real id of the line above
// it.
struct NewDetail {
    qint64 lineId;
    const workflow::TestDetailRecord* detail;
    qsizetype slot;
};
// An ISO mark to link to a written row.
struct MarkLink {
    // The id of a line or of a group item; which one follows from the list that the link is put
    // in.
    qint64 rowId;
    qint64 mark;
};

// Writes the lines of one save: the new rows of each table by multi-row inserts, a stored row by
// its own update, the ISO marks and what every numbered sample takes after its lines by one
// statement for many rows.
class LineWriter {
public:
    // Prepares the two updates once for the whole save and keeps a reference to target, which must
    // outlive the writer. Both statements name the parent row in their WHERE, so a row that has
    // gone or belongs to another parent matches nothing and requireRow notices it.
    LineWriter(db::Database& db, const JobLineTarget& target)
        : m_db(db), m_target(target),
          m_lineUpdate(
              db,
              QStringLiteral(
                  "UPDATE sample_regis_group SET update_staff = :staff, update_date = %1, sample_no = :sample_no,"
                  " sample_id = :sample_id, lab_iden = :lab_iden, customer_reference = :customer_reference, amount = :amount,"
                  " order_no = :order_no, sample_description = :sample_description, commodity_id = :commodity_id,"
                  " first_chemist = :first_chemist, %2, scope = :scope WHERE id = :id AND sample_regis_id = :job")
                  .arg(now(db), kMrlAssignments)),
          m_detailUpdate(
              db,
              QStringLiteral(
                  "UPDATE sample_regis_detail SET update_staff = :staff, update_date = %1, order_no = :order_no, %2,"
                  " scope = :scope WHERE id = :id AND sample_regis_group_id = :line")
                  .arg(now(db), kMrlAssignments))
    {
        // Staff and scope are the same for every row, so they are bound once and stay bound
        // through the repeated runs.
        for (db::Query* q : {&m_lineUpdate, &m_detailUpdate})
            q->bind(QStringLiteral(":staff"), target.staffId).bind(QStringLiteral(":scope"), target.isoScope);
        m_lineUpdate.bind(QStringLiteral(":job"), target.jobId);
    }

    // Walks the samples once for the lines and the collected lines once for their group items. The
    // second walk needs every line id, so it cannot be merged with the first. The lists it fills
    // are not cleared, so one writer serves one save.
    void save(const QList<SampleRecord>& samples)
    {
        // Has to come before the inserts, which ask approvedOnEntry for each new row.
        readApprovedOnEntryItems(samples);
        // The lines first, then the group items under them (their line ids known), then the marks.
        QList<const workflow::TestLineRecord*> lines;
        QList<qint64> lineIds;
        QList<NewLine> newLines;
        for (const SampleRecord& sample : samples) {
            // A sample without lines writes no row and is not added to m_finished, so this save
            // does not mark its sample ID as used.
            if (sample.Lines.isEmpty())
                continue;
            const QString sampleNo = storedSampleNo(sample);
            for (const workflow::TestLineRecord& line : sample.Lines) {
                lines << &line;
                lineIds << line.Id.value_or(0);
                if (line.Id)
                    updateLine(sample, sampleNo, line);
                else
                    newLines.append({&sample, sampleNo, &line, lineIds.size() - 1});
            }
            // Samples without a sample ID are left out, since finishSamples finds rows by that ID
            // and would otherwise treat all such rows as one sample.
            if (!sampleNo.isEmpty())
                m_finished.append({sampleNo, sample.FirstChemistId});
        }
        // From here on lineIds holds a real id in every place.
        insertLines(newLines, lineIds);

        QList<const workflow::TestDetailRecord*> details;
        QList<qint64> detailIds;
        QList<NewDetail> newDetails;
        // New group items can stand under a stored line as well as a new one, so each item is
        // judged by its own Id.
        for (qsizetype at = 0; at < lines.size(); ++at) {
            linkMarks(m_lineMarks, lineIds[at], lines[at]->IdIso);
            for (const workflow::TestDetailRecord& detail : lines[at]->Details) {
                details << &detail;
                detailIds << detail.Id.value_or(0);
                if (detail.Id)
                    updateDetail(lineIds[at], detail);
                else
                    newDetails.append({lineIds[at], &detail, detailIds.size() - 1});
            }
        }
        // The marks of the group items wait for this call, which fills in the ids of the new ones.
        insertDetails(newDetails, detailIds);
        for (qsizetype at = 0; at < details.size(); ++at)
            linkMarks(m_detailMarks, detailIds[at], details[at]->IdIso);

        // Old marks go before the new ones are inserted; the other way round, the fresh links
        // would be deleted too. Only stored rows are cleared, as a row inserted in this save has
        // no marks yet.
        removeMarks(QStringLiteral("sample_regis_group_id"), m_storedLines);
        removeMarks(QStringLiteral("sample_regis_detail_id"), m_storedDetails);
        insertMarks(QStringLiteral("sample_regis_group_id"), m_lineMarks);
        insertMarks(QStringLiteral("sample_regis_detail_id"), m_detailMarks);
        // Runs last because its statements look rows up by sample_no and must see those just
        // written.
        finishSamples();
    }

private:
    // An SQL expression and not a time value, so stamps come from the database's clock.
    static QString now(db::Database& db) { return db.dialect().nowExpression(); }

    // The sample ID stored on the rows: "" for a sample without one.
    static QString storedSampleNo(const SampleRecord& sample)
    {
        // Turns the shown placeholder back into the stored form. The emptiness of the result is
        // what save tests to decide whether a sample is numbered.
        const QString shown = sample.SampleNoShown();
        return shown == QLatin1String("N/A") ? QString::fromLatin1("") : shown;
    }

    // Stored rows are excluded whatever their status, so approval on entry can only happen at the
    // insert.
    static bool isNewAndPending(const workflow::AnalysisLineFields& fields)
    {
        return !fields.Id && fields.Status == workflow::status::Processing;
    }

    // The items of new pending leaf rows that are approved on entry, read at once.
    void readApprovedOnEntryItems(const QList<SampleRecord>& samples)
    {
        // An item used in several samples is listed more than once, which does not change what the
        // IN query finds.
        QList<qint64> items;
        for (const SampleRecord& sample : samples) {
            for (const workflow::TestLineRecord& line : sample.Lines) {
                // A group line is skipped because its ItemId is the id of a group, not of an item;
                // its members are looked at one by one below.
                if (line.IsSingleItem() && isNewAndPending(line))
                    items << line.ItemId;
                for (const workflow::TestDetailRecord& detail : line.Details) {
                    if (isNewAndPending(detail))
                        items << detail.ItemMaintanceId;
                }
            }
        }
        // Without new pending rows there is nothing to ask, and the id list would be empty.
        if (items.isEmpty())
            return;
        const db::BoundIdList ids(m_db.dialect(), QStringLiteral("item"), items);
        db::Query q(m_db, QStringLiteral("SELECT id FROM item_maintance WHERE item_type_id = :type AND id IN ")
                              + ids.placeholders());
        q.bind(QStringLiteral(":type"), kApprovedOnEntryItemType);
        ids.bindTo(q);
        q.exec();
        while (q.next())
            m_approvedOnEntry.insert(q.int64(0));
    }

    // Tells whether a row is to be inserted as already approved; the answer depends on
    // readApprovedOnEntryItems having run.
    bool approvedOnEntry(const workflow::AnalysisLineFields& fields, qint64 itemId) const
    {
        return isNewAndPending(fields) && m_approvedOnEntry.contains(itemId);
    }

    // Rewrites what the sample gives to the line, along with its amount, order, scope and MRL
    // values. Status, result, analyst and method are not in the statement, so a save leaves the
    // stored work on them as it is.
    void updateLine(const SampleRecord& sample, const QString& sampleNo, const workflow::TestLineRecord& line)
    {
        m_lineUpdate.bind(QStringLiteral(":sample_id"), sample.SampleId)
            .bind(QStringLiteral(":sample_no"), sampleNo)
            .bind(QStringLiteral(":lab_iden"), sample.LabIden)
            .bind(QStringLiteral(":customer_reference"), sample.CustomerReference)
            .bind(QStringLiteral(":sample_description"), sample.SampleDescription)
            .bind(QStringLiteral(":commodity_id"), sample.CommodityId)
            .bind(QStringLiteral(":first_chemist"), sample.FirstChemistId)
            .bind(QStringLiteral(":id"), *line.Id)
            .bind(QStringLiteral(":amount"), line.Amount)
            .bind(QStringLiteral(":order_no"), line.OrderNo);
        bindMrl(m_lineUpdate, line);
        // Checked per row, which is why stored lines are updated singly: a combined statement
        // would not tell which line was missing.
        requireRow(m_lineUpdate, QStringLiteral("line"), *line.Id);
        m_storedLines << *line.Id;
    }

    // Writes only the order, scope and MRL values, besides the update stamp. The item's amount,
    // status and result stay as stored, even if the record holds others.
    void updateDetail(qint64 lineId, const workflow::TestDetailRecord& detail)
    {
        m_detailUpdate.bind(QStringLiteral(":id"), *detail.Id)
            .bind(QStringLiteral(":line"), lineId)
            .bind(QStringLiteral(":order_no"), detail.OrderNo);
        bindMrl(m_detailUpdate, detail);
        requireRow(m_detailUpdate, QStringLiteral("group item"), *detail.Id);
        // Noted only after the update has matched a row, so removeMarks deals solely with rows
        // known to belong to this job.
        m_storedDetails << *detail.Id;
    }

    static void requireRow(db::Query& update, const QString& what, qint64 id)
    {
        update.exec();
        // Both statements select by id, so the count is 1 when the row is still there under the
        // same parent and 0 when it is not. Throwing stops the save before the remaining steps.
        if (update.rowsAffected() != 1)
            throw db::DbError(
                QStringLiteral("save the job's lines"),
                QStringLiteral("the stored %1 %2 is no longer part of this job; it was deleted by another user")
                    .arg(what)
                    .arg(id));
    }

    // Runs a multi-row insert of `rows` rows and hands each row its new id. Both engines number
    // the rows of one insert in the order of its VALUES, so the ids, in ascending order, are the
    // rows' in order.
    template <typename Row>
    static void insertReturningIds(db::Query& insert, const QList<Row>& rows, QList<qint64>& idOfSlot)
    {
        // If the engine returns 102, 100, 101 for rows with slots 4, 0 and 2, the sorted ids put
        // 100 in slot 4, 101 in slot 0 and 102 in slot 2.
        insert.exec();
        QList<qint64> ids;
        ids.reserve(rows.size());
        while (insert.next())
            ids << insert.int64(0);
        // Checked before any id is handed out, since a missing one would shift every later id to
        // the wrong row.
        if (ids.size() != rows.size())
            throw db::DbError(QStringLiteral("save the job's lines"),
                              QStringLiteral("the database returned no id for a new row"));
        // RETURNING does not promise to give the rows in the order of VALUES, so the ids are
        // sorted before they are paired.
        std::sort(ids.begin(), ids.end());
        for (qsizetype row = 0; row < rows.size(); ++row)
            idOfSlot[rows[row].slot] = ids[row];
    }

    void insertLines(const QList<NewLine>& lines, QList<qint64>& lineIds)
    {
        // The clock is put into kWorkValues first, and then the three parts are filled in by a
        // single call, which does not search inserted text for further place markers.
        const db::MultiRowValues values(
            QStringLiteral(
                "(:staff, %1, :job, :sample_id, :sample_no, :lab_iden, :customer_reference, :sample_description, :commodity_id,"
                " :first_chemist, :group, :price_type, %2, %3)")
                .arg(now(m_db), kWorkValues.arg(now(m_db)), kMrlValues));
        // The column list here and the tuple above are paired by position, so a new column needs
        // its value at the same place in the tuple.
        const auto sql = [&](int rows) {
            return QStringLiteral(
                       "INSERT INTO sample_regis_group (system_staff, system_date, sample_regis_id, sample_id, sample_no, lab_iden,"
                       " customer_reference, sample_description, commodity_id, first_chemist, group_item_maintance_id,"
                       " PirceGroupType, %1, %2) VALUES %3 RETURNING id")
                .arg(kWorkColumns, kMrlColumns, values.text(rows));
        };
        writeInChunks<NewLine>(
            m_db, lines, db::MultiRowValues::rowsPerStatement(m_db.dialect(), 42), sql,
            [&](db::Query& insert, const QList<NewLine>& chunk) {
                for (int row = 0; row < chunk.size(); ++row) {
                    const NewLine& n = chunk[row];
                    const workflow::TestLineRecord& line = *n.line;
                    // Decides which of the two id columns is filled: a single item sets :item and
                    // leaves :group empty, and a group line does the reverse. readLine relies on
                    // this, as it takes an empty group column to mean a single item. Single items
                    // get the price type Y.
                    const bool single = line.IsSingleItem();
                    db::MultiRowValues::Row bound = db::MultiRowValues::row(insert, row);
                    bound.bind(QStringLiteral(":staff"), m_target.staffId)
                        .bind(QStringLiteral(":job"), m_target.jobId)
                        .bind(QStringLiteral(":scope"), m_target.isoScope)
                        .bind(QStringLiteral(":sample_id"), n.sample->SampleId)
                        .bind(QStringLiteral(":sample_no"), n.sampleNo)
                        .bind(QStringLiteral(":lab_iden"), n.sample->LabIden)
                        .bind(QStringLiteral(":customer_reference"), n.sample->CustomerReference)
                        .bind(QStringLiteral(":sample_description"), n.sample->SampleDescription)
                        .bind(QStringLiteral(":commodity_id"), n.sample->CommodityId)
                        .bind(QStringLiteral(":first_chemist"), n.sample->FirstChemistId)
                        .bind(QStringLiteral(":item"), single ? std::optional(line.ItemId) : std::nullopt)
                        .bind(QStringLiteral(":group"), single ? std::nullopt : std::optional(line.ItemId))
                        .bind(QStringLiteral(":price_type"), single ? QStringLiteral("Y") : line.PirceGroupType)
                        .bind(QStringLiteral(":amount"), line.Amount)
                        .bind(QStringLiteral(":mdl_default"), line.MdlDefault)
                        .bind(QStringLiteral(":loq_default"), line.LoqDefault)
                        .bind(QStringLiteral(":u_value_default"), line.UValueDefault);
                    // The test for a single item comes first because a group's id could equal the
                    // id of an item in the approved set. A group line therefore keeps its own
                    // status.
                    bindWork(bound, line, single && approvedOnEntry(line, line.ItemId));
                }
                // The ids are read inside the callback, before the same statement is run again for
                // the next chunk.
                insertReturningIds(insert, chunk, lineIds);
            });
    }

    // Works like insertLines for the rows below the lines; every lineId must already be a real id,
    // as it is written as the parent.
    void insertDetails(const QList<NewDetail>& details, QList<qint64>& detailIds)
    {
        const db::MultiRowValues values(
            QStringLiteral("(:staff, %1, :line, %2, %3)").arg(now(m_db), kWorkValues.arg(now(m_db)), kMrlValues));
        const auto sql = [&](int rows) {
            return QStringLiteral(
                       "INSERT INTO sample_regis_detail (system_staff, system_date, sample_regis_group_id, %1, %2) VALUES %3 RETURNING id")
                .arg(kWorkColumns, kMrlColumns, values.text(rows));
        };
        writeInChunks<NewDetail>(m_db, details, db::MultiRowValues::rowsPerStatement(m_db.dialect(), 29), sql,
                                 [&](db::Query& insert, const QList<NewDetail>& chunk) {
                                     for (int row = 0; row < chunk.size(); ++row) {
                                         const workflow::TestDetailRecord& detail = *chunk[row].detail;
                                         db::MultiRowValues::Row bound = db::MultiRowValues::row(insert, row);
                                         // A group item without default limits stores 0 for them.
                                         bound.bind(QStringLiteral(":staff"), m_target.staffId)
                                             .bind(QStringLiteral(":scope"), m_target.isoScope)
                                             .bind(QStringLiteral(":line"), chunk[row].lineId)
                                             .bind(QStringLiteral(":item"), detail.ItemMaintanceId)
                                             .bind(QStringLiteral(":amount"), detail.Amount)
                                             .bind(QStringLiteral(":mdl_default"), detail.MdlDefault.value_or(0))
                                             .bind(QStringLiteral(":loq_default"), detail.LoqDefault.value_or(0))
                                             .bind(QStringLiteral(":u_value_default"),
                                                   detail.UValueDefault.value_or(0));
                                         // Each group item is judged by itself, so one new group
                                         // can hold approved and pending items side by side.
                                         bindWork(bound, detail, approvedOnEntry(detail, detail.ItemMaintanceId));
                                     }
                                     insertReturningIds(insert, chunk, detailIds);
                                 });
    }

    // Every written row gets its ISO marks anew: each mark once, none for 0.
    static void linkMarks(QList<MarkLink>& links, qint64 rowId, const QList<qint64>& marks)
    {
        // Only queues links; insertMarks writes them later. Marks 5, 0, 5, 8 give the row two
        // links, to 5 and 8.
        QSet<qint64> linked;
        for (qint64 mark : marks) {
            if (mark == 0 || linked.contains(mark))
                continue;
            linked.insert(mark);
            links.append({rowId, mark});
        }
    }

    void removeMarks(const QString& column, const QList<qint64>& rows)
    {
        // The second argument puts %1 back into the text, leaving the place that runForKeys fills
        // with each chunk's list. The column says whether the rows are lines or group items.
        runForKeys<db::BoundIdList>(
            m_db, QStringLiteral("DELETE FROM iso_sample WHERE %1 IN %2").arg(column, QStringLiteral("%1")), rows, {});
    }

    // A mark that is no longer in the master list is not linked.
    void insertMarks(const QString& column, const QList<MarkLink>& links)
    {
        // Values in a bare VALUES list have no table column to take a type from, so the casts fix
        // them as integers for the join and the insert. The tuple's order matters: column1 is the
        // mark and column2 the row.
        const db::MultiRowValues values(QStringLiteral("(CAST(:mark AS bigint), CAST(:row AS bigint))"));
        const auto sql = [&](int rows) {
            return QStringLiteral(
                       "INSERT INTO iso_sample (iso_master_id, %1) SELECT m.id, v.column2 FROM (VALUES %2) AS v"
                       " JOIN iso_master m ON m.id = v.column1")
                .arg(column, values.text(rows));
        };
        // Each tuple binds two values, the mark and the row.
        writeInChunks<MarkLink>(m_db, links, db::MultiRowValues::rowsPerStatement(m_db.dialect(), 2), sql,
                                [](db::Query& insert, const QList<MarkLink>& chunk) {
                                    for (int row = 0; row < chunk.size(); ++row)
                                        db::MultiRowValues::row(insert, row)
                                            .bind(QStringLiteral(":mark"), chunk[row].mark)
                                            .bind(QStringLiteral(":row"), chunk[row].rowId);
                                    // No ids are asked for, so a mark dropped by the join passes
                                    // quietly, unlike a missing id in insertReturningIds.
                                    insert.exec();
                                });
    }

    // For every numbered sample, after its lines: rows without an approval stamp take the sample's
    // latest stamp, every row of the sample takes its first chemist (the last sample of the ID
    // saved gives it), and the sample ID's booking becomes used, whichever series booked it.
    void finishSamples()
    {
        // Collects each sample ID once, in the order first seen. For A with chemist 3, B with 5
        // and A with 4, the list is A, B and the chemist kept for A is 4.
        QStringList sampleNos;
        QHash<QString, std::optional<qint64>> chemistOf;
        for (const auto& [sampleNo, chemist] : std::as_const(m_finished)) {
            // Has to be asked before the insert below, which would make the ID look already
            // listed.
            if (!chemistOf.contains(sampleNo))
                sampleNos << sampleNo;
            chemistOf.insert(sampleNo, chemist);
        }
        // Used once for the date and once for the staff. Both copies sort alike, with the highest
        // id deciding between equal dates, so the two values come from the same row.
        const QString latestStamp = QStringLiteral(
            "(SELECT s.%1 FROM sample_regis_group s WHERE s.sample_no = sample_regis_group.sample_no AND s.last_approve_date IS NOT NULL"
            " ORDER BY s.last_approve_date DESC, s.id DESC LIMIT 1)");
        // Matches by sample_no alone, so rows of other jobs with the same sample ID are filled
        // too. The EXISTS keeps samples that have no stamp at all out of the update.
        runForKeys<db::BoundTextList>(
            m_db,
            QStringLiteral(
                "UPDATE sample_regis_group SET last_approve_date = %1, last_approve_by = %2"
                " WHERE sample_no IN %3 AND last_approve_date IS NULL AND EXISTS (SELECT 1 FROM sample_regis_group s"
                "  WHERE s.sample_no = sample_regis_group.sample_no AND s.last_approve_date IS NOT NULL)")
                .arg(latestStamp.arg(QStringLiteral("last_approve_date")),
                     latestStamp.arg(QStringLiteral("last_approve_by")), QStringLiteral("%1")),
            sampleNos, {});
        // Grouping by chemist lets samples with the same one share a statement. The key -1 stands
        // for no chemist and relies on real staff ids not being negative.
        QHash<qint64, QStringList> byChemist; // -1: none
        for (const QString& sampleNo : std::as_const(sampleNos))
            byChemist[chemistOf.value(sampleNo).value_or(-1)] << sampleNo;
        for (auto chemist = byChemist.cbegin(); chemist != byChemist.cend(); ++chemist) {
            // Rows of the sample ID take the chemist whether or not this save wrote them. The key
            // -1 becomes an empty value, which clears the column.
            runForKeys<db::BoundTextList>(
                m_db, QStringLiteral("UPDATE sample_regis_group SET first_chemist = :chemist WHERE sample_no IN %1"),
                chemist.value(),
                {{QStringLiteral(":chemist"), chemist.key() < 0 ? QVariant() : QVariant(chemist.key())}});
        }
        // Gets each sample ID once, and only those of samples that had lines in this save.
        booking::BookingStore(m_db).markSampleIdsUsed(sampleNos);
    }

    db::Database& m_db;
    const JobLineTarget& m_target;
    // Item ids, filled once at the start of the save and only read after that.
    QSet<qint64> m_approvedOnEntry;
    db::Query m_lineUpdate;
    db::Query m_detailUpdate;
    QList<qint64> m_storedLines; // stored rows written: their marks are replaced
    QList<qint64> m_storedDetails;
    // Links are gathered over the whole save, so that each table's marks go out in a few large
    // inserts.
    QList<MarkLink> m_lineMarks;
    QList<MarkLink> m_detailMarks;
    // Can name a sample ID more than once, in saving order; finishSamples lets the last entry win.
    QList<std::pair<QString, std::optional<qint64>>> m_finished; // numbered samples with their first chemist
};

} // namespace

// Makes a new writer for each call, so no ids, marks or finished samples carry over from an
// earlier save. The writer lives only for this statement, within the lifetime of the target and
// samples it refers to.
void SaveTestLines(db::Database& db, const JobLineTarget& target, const QList<SampleRecord>& samples)
{
    LineWriter(db, target).save(samples);
}

} // namespace pelmora::registration
