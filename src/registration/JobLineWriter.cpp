#include "registration/JobLineWriter.h"

#include "registration/CatalogueItem.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QSet>

namespace pelmora::registration {

namespace {

const QString kApprovedOnEntryResult = QStringLiteral("-");

// The MRL matrix columns that inserts and updates of both tables write, with their placeholders.
const QString kMrlAssignments = QStringLiteral(
    "matrix_mrl_id = :matrix_mrl_id, mrl_value = :mrl_value, hq_loq_value = :hq_loq_value, unit_value = :unit_value,"
    " detected_value = :detected_value, apply_detection = :apply_detection, apply_mrl = :apply_mrl, half_mrl = :half_mrl");
const QString kMrlColumns = QStringLiteral(
    "matrix_mrl_id, mrl_value, hq_loq_value, unit_value, detected_value, apply_detection, apply_mrl, half_mrl");
const QString kMrlValues = QStringLiteral(
    ":matrix_mrl_id, :mrl_value, :hq_loq_value, :unit_value, :detected_value, :apply_detection, :apply_mrl, :half_mrl");
// The work of a new row: what the catalogue gave it, its status and, approved on entry, its result.
const QString kWorkColumns = QStringLiteral(
    "item_maintance_id, method_detail, analysts_staff, amount, status, order_no, method_code, method_id, instrument_id,"
    " mdl_default, loq_default, u_value_default, mrl, result, unit, result_date, scope");
const QString kWorkValues = QStringLiteral(
    ":item, :method_detail, :analysts_staff, :amount, :status, :order_no, :method_code, :method_id, :instrument_id,"
    " :mdl_default, :loq_default, :u_value_default, :mrl, :result, :unit, %1, :scope");

void bindMrl(db::Query& q, const AnalysisLineFields& f)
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
void bindWork(db::Query& q, const AnalysisLineFields& f, bool approved)
{
    q.bind(QStringLiteral(":method_detail"), f.MethodDetail)
        .bind(QStringLiteral(":analysts_staff"), f.AnalystsStaff)
        .bind(QStringLiteral(":status"), approved ? QStringLiteral("A") : f.Status)
        .bind(QStringLiteral(":order_no"), f.OrderNo)
        .bind(QStringLiteral(":method_code"), f.MethodCode)
        .bind(QStringLiteral(":method_id"), f.MethodId)
        .bind(QStringLiteral(":instrument_id"), f.InstrumentId)
        .bind(QStringLiteral(":mrl"), f.Mrl)
        .bind(QStringLiteral(":approved"), approved ? 1 : 0);
    if (approved)
        q.bind(QStringLiteral(":result"), kApprovedOnEntryResult).bind(QStringLiteral(":unit"), kApprovedOnEntryResult);
    else
        q.bindNull(QStringLiteral(":result")).bindNull(QStringLiteral(":unit"));
    bindMrl(q, f);
}

// The prepared statements of one save, each prepared at its first use and run again with new
// values for every row.
class LineWriter {
public:
    LineWriter(db::Database& db, const JobLineTarget& target)
        : m_db(db)
        , m_lineInsert(db, QStringLiteral(
              "INSERT INTO sample_regis_group (system_staff, system_date, sample_regis_id, sample_id, sample_no, lab_iden,"
              " customer_reference, sample_description, commodity_id, first_chemist, group_item_maintance_id,"
              " PirceGroupType, %1, %2) VALUES (:staff, %3, :job, :sample_id, :sample_no, :lab_iden, :customer_reference,"
              " :sample_description, :commodity_id, :first_chemist, :group, :price_type, %4, %5) RETURNING id")
                                .arg(kWorkColumns, kMrlColumns, now(db), kWorkValues.arg(approvedNow(db)), kMrlValues))
        , m_lineUpdate(db, QStringLiteral(
              "UPDATE sample_regis_group SET update_staff = :staff, update_date = %1, sample_no = :sample_no,"
              " sample_id = :sample_id, lab_iden = :lab_iden, customer_reference = :customer_reference, amount = :amount,"
              " order_no = :order_no, sample_description = :sample_description, commodity_id = :commodity_id,"
              " first_chemist = :first_chemist, %2, scope = :scope WHERE id = :id AND sample_regis_id = :job")
                                .arg(now(db), kMrlAssignments))
        , m_detailInsert(db, QStringLiteral(
              "INSERT INTO sample_regis_detail (system_staff, system_date, sample_regis_group_id, %1, %2)"
              " VALUES (:staff, %3, :line, %4, %5) RETURNING id")
                                  .arg(kWorkColumns, kMrlColumns, now(db), kWorkValues.arg(approvedNow(db)), kMrlValues))
        , m_detailUpdate(db, QStringLiteral(
              "UPDATE sample_regis_detail SET update_staff = :staff, update_date = %1, order_no = :order_no, %2,"
              " scope = :scope WHERE id = :id AND sample_regis_group_id = :line")
                                  .arg(now(db), kMrlAssignments))
        , m_lineMarksDelete(db, QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_group_id = :row"))
        , m_detailMarksDelete(db, QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_detail_id = :row"))
        , m_lineMarkInsert(db, markInsert(QStringLiteral("sample_regis_group_id")))
        , m_detailMarkInsert(db, markInsert(QStringLiteral("sample_regis_detail_id")))
        , m_stamps(db, QStringLiteral(
              "UPDATE sample_regis_group SET"
              " last_approve_date = (SELECT s.last_approve_date FROM sample_regis_group s WHERE s.sample_no = :sample"
              "  AND s.last_approve_date IS NOT NULL ORDER BY s.last_approve_date DESC, s.id DESC LIMIT 1),"
              " last_approve_by = (SELECT s.last_approve_by FROM sample_regis_group s WHERE s.sample_no = :sample"
              "  AND s.last_approve_date IS NOT NULL ORDER BY s.last_approve_date DESC, s.id DESC LIMIT 1)"
              " WHERE sample_no = :sample AND last_approve_date IS NULL AND EXISTS (SELECT 1 FROM sample_regis_group s"
              "  WHERE s.sample_no = :sample AND s.last_approve_date IS NOT NULL)"))
        , m_firstChemist(db, QStringLiteral("UPDATE sample_regis_group SET first_chemist = :chemist WHERE sample_no = :sample"))
        , m_booking(db, QStringLiteral("UPDATE booking SET status = 'F' WHERE sample_no = :sample AND type = :kind"))
    {
        for (db::Query* q : {&m_lineInsert, &m_lineUpdate, &m_detailInsert, &m_detailUpdate})
            q->bind(QStringLiteral(":staff"), target.staffId).bind(QStringLiteral(":scope"), target.isoScope);
        m_lineInsert.bind(QStringLiteral(":job"), target.jobId);
        m_lineUpdate.bind(QStringLiteral(":job"), target.jobId);
        m_booking.bind(QStringLiteral(":kind"), target.regisFlag);
    }

    void save(const QList<SampleRecord>& samples)
    {
        readApprovedOnEntryItems(samples);
        for (const SampleRecord& sample : samples) {
            if (sample.Lines.isEmpty())
                continue;
            const QString sampleNo = storedSampleNo(sample);
            for (const TestLineRecord& line : sample.Lines)
                saveLine(sample, sampleNo, line);
            if (!sampleNo.isEmpty())
                finishSample(sample, sampleNo);
        }
    }

private:
    static QString now(db::Database& db) { return db.dialect().nowExpression(); }
    static QString approvedNow(db::Database& db) { return QStringLiteral("CASE WHEN :approved = 1 THEN %1 END").arg(now(db)); }
    static QString markInsert(const QString& column)
    {
        // A mark that is no longer in the master list is not linked.
        return QStringLiteral("INSERT INTO iso_sample (iso_master_id, %1) SELECT id, CAST(:row AS integer) FROM iso_master WHERE id = :mark")
            .arg(column);
    }

    // The sample ID stored on the rows: "" for a sample without one.
    static QString storedSampleNo(const SampleRecord& sample)
    {
        const QString shown = sample.SampleNoShown();
        return shown == QLatin1String("N/A") ? QString::fromLatin1("") : shown;
    }

    static bool isNewAndPending(const AnalysisLineFields& fields) { return !fields.Id && fields.Status == QLatin1String("P"); }

    // The items of new pending leaf rows that are approved on entry, read at once.
    void readApprovedOnEntryItems(const QList<SampleRecord>& samples)
    {
        QList<qint64> items;
        for (const SampleRecord& sample : samples) {
            for (const TestLineRecord& line : sample.Lines) {
                if (line.IsSingleItem() && isNewAndPending(line))
                    items << line.ItemId;
                for (const TestDetailRecord& detail : line.Details) {
                    if (isNewAndPending(detail))
                        items << detail.ItemMaintanceId;
                }
            }
        }
        if (items.isEmpty())
            return;
        const db::BoundIdList ids(QStringLiteral("item"), items);
        db::Query q(m_db, QStringLiteral("SELECT id FROM item_maintance WHERE item_type_id = :type AND id IN ") + ids.placeholders());
        q.bind(QStringLiteral(":type"), kApprovedOnEntryItemType);
        ids.bindTo(q);
        q.exec();
        while (q.next())
            m_approvedOnEntry.insert(q.int64(0));
    }

    void bindSample(db::Query& q, const SampleRecord& sample, const QString& sampleNo)
    {
        q.bind(QStringLiteral(":sample_id"), sample.SampleId)
            .bind(QStringLiteral(":sample_no"), sampleNo)
            .bind(QStringLiteral(":lab_iden"), sample.LabIden)
            .bind(QStringLiteral(":customer_reference"), sample.CustomerReference)
            .bind(QStringLiteral(":sample_description"), sample.SampleDescription)
            .bind(QStringLiteral(":commodity_id"), sample.CommodityId)
            .bind(QStringLiteral(":first_chemist"), sample.FirstChemistId);
    }

    void saveLine(const SampleRecord& sample, const QString& sampleNo, const TestLineRecord& line)
    {
        qint64 lineId = 0;
        if (line.Id) {
            lineId = *line.Id;
            bindSample(m_lineUpdate, sample, sampleNo);
            m_lineUpdate.bind(QStringLiteral(":id"), lineId).bind(QStringLiteral(":amount"), line.Amount)
                .bind(QStringLiteral(":order_no"), line.OrderNo);
            bindMrl(m_lineUpdate, line);
            requireRow(m_lineUpdate, QStringLiteral("line"), lineId);
            m_lineMarksDelete.bind(QStringLiteral(":row"), lineId).exec();
        } else {
            const bool single = line.IsSingleItem();
            bindSample(m_lineInsert, sample, sampleNo);
            bindWork(m_lineInsert, line, single && approvedOnEntry(line, line.ItemId));
            m_lineInsert.bind(QStringLiteral(":item"), single ? std::optional(line.ItemId) : std::nullopt)
                .bind(QStringLiteral(":group"), single ? std::nullopt : std::optional(line.ItemId))
                .bind(QStringLiteral(":price_type"), single ? QStringLiteral("Y") : line.PirceGroupType)
                .bind(QStringLiteral(":amount"), line.Amount)
                .bind(QStringLiteral(":mdl_default"), line.MdlDefault)
                .bind(QStringLiteral(":loq_default"), line.LoqDefault)
                .bind(QStringLiteral(":u_value_default"), line.UValueDefault);
            lineId = insertedId(m_lineInsert);
        }
        linkMarks(m_lineMarkInsert, lineId, line.IdIso);
        for (const TestDetailRecord& detail : line.Details)
            saveDetail(lineId, detail);
    }

    void saveDetail(qint64 lineId, const TestDetailRecord& detail)
    {
        qint64 detailId = 0;
        if (detail.Id) {
            detailId = *detail.Id;
            m_detailUpdate.bind(QStringLiteral(":id"), detailId).bind(QStringLiteral(":line"), lineId)
                .bind(QStringLiteral(":order_no"), detail.OrderNo);
            bindMrl(m_detailUpdate, detail);
            requireRow(m_detailUpdate, QStringLiteral("group item"), detailId);
            m_detailMarksDelete.bind(QStringLiteral(":row"), detailId).exec();
        } else {
            bindWork(m_detailInsert, detail, approvedOnEntry(detail, detail.ItemMaintanceId));
            // A group item without default limits stores 0 for them.
            m_detailInsert.bind(QStringLiteral(":line"), lineId)
                .bind(QStringLiteral(":item"), detail.ItemMaintanceId)
                .bind(QStringLiteral(":amount"), detail.Amount)
                .bind(QStringLiteral(":mdl_default"), detail.MdlDefault.value_or(0))
                .bind(QStringLiteral(":loq_default"), detail.LoqDefault.value_or(0))
                .bind(QStringLiteral(":u_value_default"), detail.UValueDefault.value_or(0));
            detailId = insertedId(m_detailInsert);
        }
        linkMarks(m_detailMarkInsert, detailId, detail.IdIso);
    }

    bool approvedOnEntry(const AnalysisLineFields& fields, qint64 itemId) const
    {
        return isNewAndPending(fields) && m_approvedOnEntry.contains(itemId);
    }

    // Runs a prepared insert again and reads the id it returns.
    static qint64 insertedId(db::Query& insert)
    {
        insert.exec();
        if (!insert.next())
            throw db::DbError(QStringLiteral("save the job's lines"), QStringLiteral("the database returned no id for a new row"));
        return insert.int64(0);
    }

    static void requireRow(db::Query& update, const QString& what, qint64 id)
    {
        update.exec();
        if (update.rowsAffected() != 1)
            throw db::DbError(QStringLiteral("save the job's lines"),
                              QStringLiteral("the stored %1 %2 is no longer part of this job; it was deleted by another user").arg(what).arg(id));
    }

    static void linkMarks(db::Query& insert, qint64 rowId, const QList<qint64>& marks)
    {
        QList<db::Query::Values> rows;
        QSet<qint64> linked;
        for (qint64 mark : marks) {
            if (mark == 0 || linked.contains(mark))
                continue;
            linked.insert(mark);
            rows.append({{QStringLiteral(":mark"), mark}});
        }
        if (rows.isEmpty())
            return;
        insert.bind(QStringLiteral(":row"), rowId);
        insert.execBatch(rows);
    }

    void finishSample(const SampleRecord& sample, const QString& sampleNo)
    {
        m_stamps.bind(QStringLiteral(":sample"), sampleNo).exec();
        m_firstChemist.bind(QStringLiteral(":sample"), sampleNo).bind(QStringLiteral(":chemist"), sample.FirstChemistId).exec();
        m_booking.bind(QStringLiteral(":sample"), sampleNo).exec();
    }

    db::Database& m_db;
    QSet<qint64> m_approvedOnEntry;
    db::Query m_lineInsert;
    db::Query m_lineUpdate;
    db::Query m_detailInsert;
    db::Query m_detailUpdate;
    db::Query m_lineMarksDelete;
    db::Query m_detailMarksDelete;
    db::Query m_lineMarkInsert;
    db::Query m_detailMarkInsert;
    db::Query m_stamps;
    db::Query m_firstChemist;
    db::Query m_booking;
};

} // namespace

void SaveTestLines(db::Database& db, const JobLineTarget& target, const QList<SampleRecord>& samples)
{
    LineWriter(db, target).save(samples);
}

} // namespace pelmora::registration
