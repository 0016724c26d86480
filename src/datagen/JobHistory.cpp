/*
 * Fills the laboratory tables with a generated history of jobs between two dates, drawing on the
 * catalogue's master data. Each working day gets the same number of jobs. A job's age on the last
 * day limits how far its samples have come, and line statuses are planned before writing so that
 * rolled-up codes can go into the job and line rows. Rows pass through one bulk insert per table,
 * flushed and committed month by month. Ids and running numbers are counted in memory from what
 * the database held before, and every random choice comes from one shared source, so adding a draw
 * changes what later draws decide.
 */
#include "datagen/JobHistory.h"

#include "datagen/BulkInsert.h"
#include "datagen/MasterData.h"
#include "datagen/Random.h"
#include "datagen/Tally.h"
#include "db/Database.h"
#include "db/FiscalYear.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/StatusRollUp.h"

#include <QDateTime>
#include <QMap>
#include <algorithm>

namespace pelmora::datagen {

namespace {

// Stored as the scope of an item that carries at least one ISO mark; an item without marks gets an
// empty text and a group line gets NULL.
const QString kScope = QStringLiteral("In Scope");

// The road of a line, in order; a sample stands at one point of it, some of its lines one behind.
const QStringList kRoad = {QStringLiteral("P"), QStringLiteral("AR"), QStringLiteral("RE"),
                           QStringLiteral("A"), QStringLiteral("FA"), QStringLiteral("F")};

// The column names of a table, written as one text with a space between two names.
QStringList columns(const char* names)
{
    // The literals below are joined by the compiler, so each continued piece must begin with a
    // space, or two names would merge into one. Surplus spaces do no harm because empty parts are
    // skipped.
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The columns of the tables that the history writes, in the order of their rows' values.
const QStringList kJobColumns = columns("id system_staff system_date regis_flag batch_no receive_date receive_by"
                                        " due_date customer_id customer_id_cer description vat discount currency_id"
                                        " ex_rate term_of_payment remarks physical_check_by packaging_detail"
                                        " flag_urgent status customer_address ma_sbs customer_cert reception_note"
                                        " approve_assignment_by approve_assignment_date approved_by approved_date"
                                        " final_approve_by final_approve_date cancel_by cancel_date");
// Both rows in writeLine(), the single item's and the group's, fill these columns by position. A
// column added or moved here needs the same change in both. The japan_manager columns take the agm
// stamps.
const QStringList kLineColumns = columns("id sample_regis_id sample_no sample_id commodity_id sample_description"
                                         " customer_reference lab_iden first_chemist sample_status item_maintance_id"
                                         " group_item_maintance_id order_no PirceGroupType amount method_detail"
                                         " method_id method_code instrument_id analysts_staff scope status result"
                                         " unit result_date commence_date mdl loq mdl_default loq_default"
                                         " matrix_mrl_id mrl_value hq_loq_value unit_value apply_detection apply_mrl"
                                         " half_mrl approve_assignment_by approve_assignment_date approve_result_by"
                                         " approve_result_date section_manager_approve_by"
                                         " section_manager_approve_date lab_manager_approve_by"
                                         " lab_manager_approve_date japan_manager_approve_by"
                                         " japan_manager_approve_date last_approve_by last_approve_date system_staff"
                                         " system_date");
// The row in writeDetail() follows this order. Unlike a line, a member has no last_approve columns
// and no sample columns; it reaches its sample through sample_regis_group_id.
const QStringList kDetailColumns = columns("id sample_regis_group_id item_maintance_id order_no amount method_detail"
                                           " method_id method_code instrument_id analysts_staff scope status result"
                                           " unit result_date commence_date mdl loq mdl_default loq_default"
                                           " matrix_mrl_id mrl_value hq_loq_value unit_value apply_detection"
                                           " apply_mrl half_mrl approve_assignment_by approve_assignment_date"
                                           " approve_result_by approve_result_date section_manager_approve_by"
                                           " section_manager_approve_date lab_manager_approve_by"
                                           " lab_manager_approve_date japan_manager_approve_by"
                                           " japan_manager_approve_date system_staff system_date");
// A link sets one of the last two columns and leaves the other NULL: the line for a single item,
// the detail for a group member.
const QStringList kIsoLinkColumns = columns("id iso_master_id sample_regis_group_id sample_regis_detail_id");
// Filled from two places: writeJob() for numbers that a job has used, with status "F", and
// writePendingBookings() for numbers still open, with status "P".
const QStringList kBookingColumns = columns("id system_date staff_id batch_no sample_no type status group_no");
const QStringList kPrintColumns = columns("id sample_regis_id sample_no print_type print_date print_by");
// The dates repeat day offsets that stampsFor() and resultFor() also use, so a change of schedule
// there has to be made in writeSampleRecords() too.
const QStringList kMilestoneColumns = columns("id sample_no approve_assignment_date result_date approve_result_date"
                                              " approve_date print_date sendCer_date sendCer_staff"
                                              " sendCer_system_date");
// item_id takes the id of the sample_regis_group line, while test_item_id takes the catalogue
// item's id.
const QStringList kResultChangeColumns = columns("id item_id item_kind test_item_id order_no new_result new_unit"
                                                 " new_lod new_loq old_result old_unit old_lod old_loq remark_staff"
                                                 " old_status new_status system_staff system_date");
const QStringList kMethodChangeColumns = columns("id item_id item_kind test_item_id order_no new_method old_method"
                                                 " remark_staff old_status lm_status system_staff system_date");

// The stamps of a line at its point of the road; empty where the line has not come that far.
struct Stamps {
    // A by and date pair is set together or not at all, so a row cannot name an approver without a
    // date.
    QVariant assignmentBy, assignmentDate, resultBy, resultDate, sectionBy, sectionDate, labBy, labDate, agmBy, agmDate;
    // A copy of the latest pair that was set; stored for lines only, as the detail table has no
    // columns for it.
    QVariant lastBy, lastDate;
};

// Compares positions on the road: P is 0, AR 1, RE 2, A 3, FA 4 and F 5. A status off the road,
// such as "SE", "C" or "CR", is at -1 and yields false. The point itself must be on the road: an
// unknown one would also be -1, and every road status would pass.
bool atLeast(const QString& status, const char* point)
{
    const qsizetype at = kRoad.indexOf(status);
    return at >= 0 && at >= kRoad.indexOf(QString::fromLatin1(point));
}

// Id 0 stands for "none" in the catalogue, as with an item without an instrument, and must not be
// stored as a reference to a row 0.
QVariant orNull(qint64 id)
{
    return id ? QVariant(id) : QVariant();
}

// "CR" and "CM" lie off the road, so atLeast() alone would miss them; a line under change request
// keeps the result that the request is about.
bool carriesResult(const QString& status)
{
    return atLeast(status, "AR") || status == QLatin1String("CR") || status == QLatin1String("CM");
}

// Holds the state of one run: the bulk inserts, the next ids, the number counters and the chosen
// approvers. It cannot be copied, since its inserts cannot, and that also keeps the addresses
// passed to sendAfter() valid.
class HistoryWriter {
public:
    // The catalogue needs at least one lab manager and one assistant general manager, because
    // constFirst() is called on both lists here. Receptionists and certificate staff must exist as
    // well, for the later writes.
    HistoryWriter(db::Database& db, Random& random, const Catalogue& catalogue, Tally& tally)
        : m_db(db), m_random(random), m_catalogue(catalogue), m_tally(tally),
          m_jobs(db, QStringLiteral("sample_regis"), kJobColumns),
          m_lines(db, QStringLiteral("sample_regis_group"), kLineColumns),
          m_details(db, QStringLiteral("sample_regis_detail"), kDetailColumns),
          m_isoLinks(db, QStringLiteral("iso_sample"), kIsoLinkColumns),
          m_bookings(db, QStringLiteral("booking"), kBookingColumns),
          m_prints(db, QStringLiteral("sample_print_cer"), kPrintColumns),
          m_milestones(db, QStringLiteral("date_entry"), kMilestoneColumns),
          m_resultChanges(db, QStringLiteral("t_rull"), kResultChangeColumns),
          m_methodChanges(db, QStringLiteral("t_method"), kMethodChangeColumns)
    {
        // Full batches go out whenever they fill up, so the table order has to be declared and not
        // left to the final flush. Details wait for lines, which in turn wait for jobs.
        m_lines.sendAfter({&m_jobs});
        m_details.sendAfter({&m_lines});
        // sendAfter() replaces the whole list of parents, so both must be named in one call. A
        // link may point to either table.
        m_isoLinks.sendAfter({&m_lines, &m_details});
        m_prints.sendAfter({&m_jobs});
        // The first free ids are read once, and from here on the writer counts up by itself.
        // Children can therefore name their parent's id before any row is sent, but nothing else
        // may insert into these tables during the run.
        m_jobId = NextId(db, QStringLiteral("sample_regis"));
        m_lineId = NextId(db, QStringLiteral("sample_regis_group"));
        m_detailId = NextId(db, QStringLiteral("sample_regis_detail"));
        m_isoId = NextId(db, QStringLiteral("iso_sample"));
        m_bookingId = NextId(db, QStringLiteral("booking"));
        m_printId = NextId(db, QStringLiteral("sample_print_cer"));
        m_milestoneId = NextId(db, QStringLiteral("date_entry"));
        m_resultChangeId = NextId(db, QStringLiteral("t_rull"));
        m_methodChangeId = NextId(db, QStringLiteral("t_method"));
        m_receptionists = catalogue.staffOfRole(common::Role::Receptionist);
        m_certificateStaff = catalogue.staffOfRole(common::Role::Certificate);
        m_labManager = catalogue.staffOfRole(common::Role::LabManager).constFirst();
        m_agm = catalogue.staffOfRole(common::Role::AssistantGeneralManager).constFirst();
        // A section without a manager or team leader of its own is approved by those of another.
        const auto staffOf = [&](common::Role role, int section) {
            // Tries the section's own staff first and then anyone with the role. With the lab
            // manager as the last resort the returned list is never empty, which the constFirst()
            // calls on it rely on.
            for (const QList<qint64>& ids : {catalogue.staffOfRole(role, section), catalogue.staffOfRole(role)}) {
                if (!ids.isEmpty())
                    return ids;
            }
            return QList<qint64>{m_labManager};
        };
        // Runs at least once, even without laboratory sections, so that index 0 exists for the
        // analysts whom stampsFor() maps to it.
        for (int s = 0; s < qMax(1, int(catalogue.labSections.size())); ++s) {
            m_sectionManagers << staffOf(common::Role::SectionManager, s).constFirst();
            m_teamLeaders << staffOf(common::Role::TeamLeader, s);
        }
        for (const StaffMember& member : catalogue.staff)
            m_sectionOfStaff.insert(member.id, member.section);
    }

    // Walks the days in ascending order, which keeps ids and running numbers rising with the
    // receive date. One transaction covers the working days of a month, so a failure leaves the
    // months committed before it in the database.
    LastNumbers write(const QDate& from, const QDate& until, int jobsPerDay)
    {
        // Set before the first job, as every job's age is measured against this day.
        m_until = until;
        std::optional<db::Transaction> month;
        for (QDate day = from; day <= until; day = day.addDays(1)) {
            if (!isWorkingDay(day))
                continue;
            // The old month is closed when the first working day of the next one arrives. The
            // reset empties the optional, so that the next step opens a new transaction.
            if (month && day.month() != m_monthOpen) {
                finishMonth(*month);
                month.reset();
            }
            if (!month) {
                month.emplace(m_db);
                m_monthOpen = day.month();
            }
            for (int j = 0; j < jobsPerDay; ++j)
                writeJob(day, j, jobsPerDay);
        }
        // A period without any working day has opened no transaction, yet the bookings and the
        // windows below still need one.
        if (!month)
            month.emplace(m_db);
        // Must follow the last job, as it takes the next numbers of the same series, and precede
        // finishMonth(), which sends its rows.
        writePendingBookings(until);
        setRecentWindows();
        finishMonth(*month);
        // Counted once at the end: rows() runs over the whole history and not over a single month.
        for (BulkInsert* insert : all())
            m_tally.add(insert->table(), insert->rows());
        // The numbers of the pending bookings are included, since those were drawn from the same
        // counters.
        return m_last;
    }

private:
    // Parents stand before their children here. A new insert has to be added to this list, or its
    // last rows would be neither flushed nor counted in the tally.
    QList<BulkInsert*> all()
    {
        return {&m_jobs,   &m_lines,      &m_details,       &m_isoLinks,     &m_bookings,
                &m_prints, &m_milestones, &m_resultChanges, &m_methodChanges};
    }

    // Flushing has to come before the commit; rows still collected at that point would otherwise
    // miss the transaction of their month.
    void finishMonth(db::Transaction& transaction)
    {
        for (BulkInsert* insert : all())
            insert->flush();
        transaction.commit();
    }

    bool isWorkingDay(const QDate& day) const
    {
        // Qt counts Monday as 1, so 5 is Friday. The binary search needs the holidays in ascending
        // order.
        return day.dayOfWeek() <= 5
               && !std::binary_search(m_catalogue.holidays.cbegin(), m_catalogue.holidays.cend(), day);
    }

    // Pads the number to five digits, so 42 in year "67" with a slash becomes "67/00042". The
    // padding makes the text order equal the numeric order, which max() in storedHighest() depends
    // on; this holds up to 99999.
    static QString number(const QString& year, QChar separator, int n)
    {
        return year + separator + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    }

    // The highest number of the series in the year that the database already holds, registered
    // or booked; 0 when none.
    int storedHighest(const QString& sql, const QString& prefix, const QString& kind)
    {
        db::Query q(m_db, sql);
        q.bind(QStringLiteral(":prefix"), prefix + QLatin1Char('%'));
        // Only the batch query has a :kind placeholder; the sample query passes an empty kind and
        // must not bind one.
        if (!kind.isEmpty())
            q.bind(QStringLiteral(":kind"), kind);
        const std::optional<QVariant> highest = q.scalar();
        // Drops the first three characters, a two-character year and its separator, so "67/00042"
        // yields 42. When max() finds no row the text is empty and converts to 0, and the series
        // begins at 1.
        return highest ? highest->toString().mid(3).toInt() : 0;
    }

    // Batch numbers run separately for each kind and fiscal year. The counter is the highest
    // number given out so far and is raised before use.
    QString nextBatchNo(const QString& kind, const QDate& day)
    {
        const QString year = db::fiscalYearPart(day, QStringLiteral("batch numbers"));
        // The database is asked only before the first number of a series. Later it would not do as
        // a source, because rows of this run may still be waiting in the bulk inserts.
        if (!m_batchCounters.contains(kind + year)) {
            m_batchCounters.insert(
                kind + year,
                storedHighest(
                    QStringLiteral(
                        "SELECT max(batch_no) FROM (SELECT batch_no FROM sample_regis WHERE regis_flag = :kind AND batch_no LIKE :prefix"
                        " UNION ALL SELECT batch_no FROM booking WHERE type = :kind AND batch_no LIKE :prefix) numbers"),
                    year + QLatin1Char('/'), kind));
        }
        // The local variable hides the static function of the same name, hence the qualified call.
        const QString number = HistoryWriter::number(year, QLatin1Char('/'), ++m_batchCounters[kind + year]);
        (kind == QLatin1String("L") ? m_last.batchNoL : m_last.batchNoI) = number;
        return number;
    }

    // Works like nextBatchNo(), but with one series per fiscal year for both kinds, a dash as the
    // separator and no kind in the key.
    QString nextSampleId(const QDate& day)
    {
        const QString year = db::fiscalYearPart(day, QStringLiteral("sample IDs"));
        if (!m_sampleCounters.contains(year)) {
            m_sampleCounters.insert(
                year,
                storedHighest(
                    QStringLiteral(
                        "SELECT max(sample_no) FROM (SELECT sample_no FROM sample_regis_group WHERE sample_no LIKE :prefix"
                        " UNION ALL SELECT sample_no FROM booking WHERE sample_no LIKE :prefix) numbers"),
                    year + QLatin1Char('-'), QString()));
        }
        m_last.sampleId = number(year, QLatin1Char('-'), ++m_sampleCounters[year]);
        return m_last.sampleId;
    }

    // What happens to a job of that age: a few are cancelled, expired or under change request.
    enum class Fate { Normal, Cancelled, CancelApproved, Expired, ChangeRequest };

    // A roll of 0 or 1 cancels the job, 2 makes the cancellation approved, 3 expires it, 4 or 5
    // puts it under change request, and the rest stay normal.
    Fate fateOf(int age)
    {
        // Drawn before the age is looked at, so a young job uses up one draw just like an old one.
        const int roll = m_random.between(0, 99);
        // Jobs younger than 20 days are left alone. A change request is dated 8 days after receipt
        // and a cancellation 2 days after, so both lie before the last day.
        if (age < 20)
            return Fate::Normal;
        if (roll < 2)
            return Fate::Cancelled;
        if (roll < 3)
            return Fate::CancelApproved;
        if (roll < 4)
            return Fate::Expired;
        if (roll < 6)
            return Fate::ChangeRequest;
        return Fate::Normal;
    }

    // The point of the road that a sample of a normal job of that age stands at.
    QString stageOf(int age)
    {
        if (age == 0)
            return QStringLiteral("SE");
        if (age <= 2)
            return m_random.percent(60) ? QStringLiteral("P") : QStringLiteral("AR");
        // Positions 1 to 3 of the road: AR, RE or A.
        if (age <= 5)
            return kRoad.at(m_random.between(1, 3));
        if (age <= 9)
            return m_random.percent(50) ? QStringLiteral("A") : QStringLiteral("FA");
        if (age <= 14)
            return m_random.percent(50) ? QStringLiteral("FA") : QStringLiteral("F");
        return QStringLiteral("F");
    }

    // A line's own status: the sample's point, or now and then one point behind on the road.
    QString lineStatus(const QString& stage, Fate fate)
    {
        switch (fate) {
        case Fate::Cancelled:
            return QStringLiteral("C");
        case Fate::CancelApproved:
            return QStringLiteral("CA");
        case Fate::Expired:
            return QStringLiteral("E");
        default:
            break;
        }
        // "SE" is not on the road and P is its first point, so neither has a point before it.
        // Lines of a finished sample are held at F. For stage A, at position 3, a line falls back
        // to RE in 20 of 100 cases.
        const qsizetype at = kRoad.indexOf(stage);
        if (at > 0 && stage != QLatin1String("F") && m_random.percent(20))
            return kRoad.at(at - 1);
        return stage;
    }

    // Adds calendar days, not working days, to the day of receipt.
    QDateTime dayAt(const QDate& receive, int days, int hour) const
    {
        return QDateTime(receive.addDays(days), QTime(hour, 0));
    }

    // Follows the road and stamps each step that the status has passed. A line at FA received on
    // the 3rd is assigned on the 4th, its result is approved on the 6th, by the section on the 7th
    // and by the lab manager on the 8th. The agm pair stays empty, and the last pair equals the
    // lab manager's.
    Stamps stampsFor(const QString& status, const QDate& receive, qint64 analyst)
    {
        Stamps s;
        // Each call also overwrites the last pair, so the steps below must stay in the order of
        // the road.
        const auto set = [&](QVariant& by, QVariant& date, qint64 who, int days) {
            by = who;
            date = dayAt(receive, days, 10);
            s.lastBy = who;
            s.lastDate = date;
        };
        const bool pastEntry = status != QLatin1String("SE");
        const bool cancelled =
            status == QLatin1String("C") || status == QLatin1String("CA") || status == QLatin1String("E");
        // A line at "SE" has not been assigned yet, and cancelled or expired lines carry no
        // approvals at all. writeJob() leaves the job's assignment empty in the same cases.
        if (!pastEntry || cancelled)
            return s;
        // Analysts outside the laboratory sections have -1, and both they and unknown ones fall to
        // section 0, which always has entries in the two approver lists.
        const int section = qMax(0, m_sectionOfStaff.value(analyst, 0));
        set(s.assignmentBy, s.assignmentDate, m_labManager, 1);
        // "CR" and "CM" count as approved up to the section manager, because a change is requested
        // on a line that had reached A. They fail the two checks below and so get no later stamp.
        const bool approved = atLeast(status, "A") || status == QLatin1String("CR") || status == QLatin1String("CM");
        if (approved) {
            set(s.resultBy, s.resultDate, m_teamLeaders.at(section).constFirst(), 3);
            set(s.sectionBy, s.sectionDate, m_sectionManagers.at(section), 4);
        }
        if (atLeast(status, "FA"))
            set(s.labBy, s.labDate, m_labManager, 5);
        if (status == QLatin1String("F"))
            set(s.agmBy, s.agmDate, m_agm, 6);
        return s;
    }

    // A default result holds only empty values, which is what a line without a result stores.
    struct Result {
        QVariant text, unit, date, commence, mdl, loq;
    };

    // Uses the day offsets that fit stampsFor(): the analysis starts on day 1 and the result is
    // entered on day 2, ahead of its approval on day 3.
    Result resultFor(const QString& status, const CatalogueItem& item, const QDate& receive)
    {
        if (!carriesResult(status))
            return {};
        // Such an item needs no measurement: its result and unit are dashes dated to the day of
        // receipt, with no start of analysis and no limits.
        if (item.approvedOnEntry)
            return {QStringLiteral("-"), QStringLiteral("-"), dayAt(receive, 0, 9), QVariant(), QVariant(), QVariant()};
        // A measured value is the drawn number plus the item's LOQ, with three decimals: a draw of
        // 0.25 on a LOQ of 0.01 gives "0.260".
        const QString text = m_random.percent(60) ? QStringLiteral("ND")
                                                  : QString::number(m_random.decimal(1, 2000, 1000) + item.loq, 'f', 3);
        return {text, item.unit, dayAt(receive, 2, 15), dayAt(receive, 1, 9), item.mdl, item.loq};
    }

    // One line of a sample as planned before it is written: a single item, or a group with the
    // statuses of its members.
    struct PlannedLine {
        // Points into Catalogue::items and is null for a group line. Writers work out the item's
        // index from this address, so it must not point to a copy.
        const CatalogueItem* item = nullptr;
        // Index into Catalogue::groups; set exactly when item is null.
        std::optional<int> group;
        QString status;
        // Runs parallel to the members of the group, with one status for each; empty for a single
        // item.
        QStringList memberStatuses;
    };

    struct Sample {
        QString sampleNo = QStringLiteral(""); // empty while unnumbered
        qint64 type = 0;
        qint64 commodity = 0;
        QString description;
        QString reference;
        // Index into Catalogue::matrices; no value means that no MRL is applied to the sample.
        std::optional<int> matrix;
        qint64 firstChemist = 0;
        // The statuses of single items and group members, from which the sample's and the job's
        // codes are rolled up. A group line's own status is not among them.
        QStringList leafStatuses;
        QVariant status; // the rolled-up sample status; NULL while unnumbered
        QList<PlannedLine> plan;
    };

    // Plans all samples before it writes anything, since the job row needs the code rolled up from
    // their statuses. Then come the job row, the lines and the records of finished samples.
    void writeJob(const QDate& day, int index, int jobsPerDay)
    {
        const int age = int(day.daysTo(m_until));
        const QString kind = m_random.percent(90) ? QStringLiteral("L") : QStringLiteral("I");
        // Spreads the jobs evenly over the eight hours from 8:00: with four jobs a day they arrive
        // at 8:00, 10:00, 12:00 and 14:00. The 64-bit product keeps a large index from
        // overflowing, and qMax() guards the division.
        const QDateTime receivedAt(day, QTime(8, 0).addSecs(qint64(index) * 8 * 3600 / qMax(1, jobsPerDay)));
        const qint64 receptionist = m_random.pick(m_receptionists);
        // Only kind "L" is ever booked ahead. A booked job gets one booking row for its batch
        // number and one for each numbered sample, all dated the day before receipt.
        const bool booked = kind == QLatin1String("L") && m_random.percent(10);
        const QString batchNo = nextBatchNo(kind, day);
        if (booked)
            m_bookings.add({m_bookingId++, receivedAt.addDays(-1), receptionist, batchNo, QVariant(), kind,
                            QStringLiteral("F"), QVariant()});
        const Fate fate = fateOf(age);
        const qint64 jobId = m_jobId++;

        // One job in twenty is large, with 8 to 20 samples. The others have 1 to 7, and the sum of
        // three small draws makes the middle sizes the most frequent.
        const int samples = m_random.percent(5)
                                ? m_random.between(8, 20)
                                : 1 + m_random.between(0, 2) + m_random.between(0, 2) + m_random.between(0, 2);
        // Type and matrix are drawn once, so all samples of a job share them. The commodity is
        // found by the same index as the type, which requires the two catalogue lists to be
        // equally long.
        const int typeIndex = m_random.between(0, int(m_catalogue.sampleTypes.size()) - 1);
        const std::optional<int> matrix = !m_catalogue.matrices.isEmpty() && m_random.percent(50)
                                              ? std::optional(m_random.between(0, int(m_catalogue.matrices.size()) - 1))
                                              : std::nullopt;
        QList<Sample> jobSamples;
        QStringList jobStatuses;
        // Shared by all samples of the job, so that no more than one line in it carries the change
        // request.
        bool changeRequested = false;
        for (int s = 0; s < samples; ++s) {
            Sample sample;
            // Drawn anew for each sample, so the samples of one job may stand at different points.
            const QString stage = age == 0 ? QStringLiteral("SE") : stageOf(age);
            // Older samples always have a number; of those received on the last day about 40 in
            // 100 are still without one.
            if (age > 0 || m_random.percent(60)) {
                sample.sampleNo = nextSampleId(day);
                if (booked)
                    m_bookings.add({m_bookingId++, receivedAt.addDays(-1), receptionist, batchNo, sample.sampleNo, kind,
                                    QStringLiteral("F"), QVariant()});
            }
            sample.type = m_catalogue.sampleTypes.at(typeIndex);
            sample.commodity = m_catalogue.sampleCommodity.at(typeIndex);
            sample.description = QStringLiteral("Lot %1, sample %2").arg(m_random.between(1000, 9999)).arg(s + 1);
            sample.reference = QStringLiteral("PO %1/%2").arg(m_random.between(100, 9999)).arg(day.year());
            sample.matrix = matrix;
            planSample(sample, stage, fate, changeRequested);
            jobStatuses << sample.leafStatuses;
            jobSamples << sample;
        }

        const int customerIndex = m_random.between(0, int(m_catalogue.customers.size()) - 1);
        const qint64 customer = m_catalogue.customers.at(customerIndex);
        // Rolled up from the single items and members of all samples, numbered or not; "E" is used
        // when the roll-up yields no code.
        const QString status = workflow::JobCodeFromStatuses(jobStatuses).value_or(QStringLiteral("E"));
        // Together with the checks in the row below, this gives the job an assignment only where
        // its lines have one.
        const bool assigned = status != QLatin1String("SE") && fate != Fate::Expired;
        const bool cancelled = fate == Fate::Cancelled || fate == Fate::CancelApproved;
        const bool finished = status == QLatin1String("F");
        // The values follow kJobColumns. The approval dates use the offsets of stampsFor():
        // assignment on day 1, lab manager on day 5 and final approval on day 6.
        m_jobs.add({jobId,
                    receptionist,
                    receivedAt,
                    kind,
                    batchNo,
                    receivedAt,
                    receptionist,
                    receivedAt.addDays(10),
                    customer,
                    customer,
                    QString(),
                    7.0,
                    0.0,
                    m_catalogue.customerBilling.at(customerIndex).currency,
                    m_catalogue.customerBilling.at(customerIndex).rate,
                    QStringLiteral("30 days"),
                    QString(),
                    receptionist,
                    QStringLiteral("Sample is contained in plastic bag"),
                    m_random.percent(10) ? QStringLiteral("U") : QStringLiteral("R"),
                    status,
                    QStringLiteral("Head office"),
                    m_random.percent(30) ? QStringLiteral("SHIPMENT") : QString(),
                    QString(),
                    QString(),
                    assigned && !cancelled ? QVariant(m_labManager) : QVariant(),
                    assigned && !cancelled ? QVariant(dayAt(day, 1, 10)) : QVariant(),
                    finished ? QVariant(m_labManager) : QVariant(),
                    finished ? QVariant(dayAt(day, 5, 10)) : QVariant(),
                    finished ? QVariant(m_agm) : QVariant(),
                    finished ? QVariant(dayAt(day, 6, 10)) : QVariant(),
                    cancelled ? QVariant(m_labManager) : QVariant(),
                    cancelled ? QVariant(dayAt(day, 2, 10)) : QVariant()});
        // The job row has been added by now and comes first through sendAfter(). A sample without
        // a number gets its lines, but no print log or milestones.
        for (const Sample& sample : std::as_const(jobSamples)) {
            writeSampleLines(jobId, sample, day);
            if (!sample.sampleNo.isEmpty())
                writeSampleRecords(jobId, sample, day);
        }
    }

    // The lines of one sample: single items and now and then a group line with its members. The
    // statuses are decided first, so that every row carries the sample's rolled-up status.
    void planSample(Sample& sample, const QString& stage, Fate fate, bool& changeRequested)
    {
        // Usually 4 to 10 single items; one sample in ten gets up to 20 more.
        int singles = 4 + m_random.between(0, 6) + (m_random.percent(10) ? m_random.between(0, 20) : 0);
        const std::optional<int> group = !m_catalogue.groups.isEmpty() && m_random.percent(40)
                                             ? std::optional(m_random.between(0, int(m_catalogue.groups.size()) - 1))
                                             : std::nullopt;
        const int members = group ? int(m_catalogue.groups.at(*group).members.size()) : 0;
        const int itemCount = int(m_catalogue.items.size());
        // Keeps single items and group members together between 5 and 40. With a group of 12 a
        // draw of 30 is cut to 28, and without a group a draw of 4 is raised to 5. The catalogue's
        // size is the last limit, so a small one can give fewer.
        singles = qMin(qBound(5 - members, singles, 40 - members), itemCount);
        // The items are taken from here at a fixed step, wrapping at the end of the catalogue.
        // With 20 singles and 60 items a step of 3 spans 57 positions and cannot meet itself; with
        // 50 items the step is 1.
        const int start = m_random.between(0, itemCount - 1);
        // A sample never takes one item twice, also from a small catalogue.
        const int step = itemCount >= singles * 3 ? m_random.between(1, 3) : 1;
        // The sample's first chemist is the analyst of the item at the start position.
        sample.firstChemist = m_catalogue.items.at(start).analystId;

        QList<PlannedLine>& plan = sample.plan;
        for (int i = 0; i < singles; ++i) {
            PlannedLine line;
            line.item = &m_catalogue.items.at((start + i * step) % m_catalogue.items.size());
            line.status = lineStatus(stage, fate);
            // In a job under change request every line stands at A, except the first single item
            // planned, which carries the request itself.
            if (fate == Fate::ChangeRequest) {
                line.status = QStringLiteral("A");
                if (!changeRequested) {
                    // "CR" asks for another result and "CM" for another method;
                    // writeChangeRequest() picks the table by this code.
                    line.status = m_random.percent(50) ? QStringLiteral("CR") : QStringLiteral("CM");
                    changeRequested = true;
                }
            }
            sample.leafStatuses << line.status;
            plan << line;
        }
        if (group) {
            PlannedLine line;
            line.group = group;
            line.status = fate == Fate::ChangeRequest ? QStringLiteral("A") : lineStatus(stage, fate);
            // Each member draws its own status, so members may differ from one another and from
            // the group line.
            for (int m = 0; m < members; ++m)
                line.memberStatuses << (fate == Fate::ChangeRequest ? QStringLiteral("A") : lineStatus(stage, fate));
            // The members enter the roll-up in place of their group line.
            sample.leafStatuses << line.memberStatuses;
            plan << line;
        }
        // An unnumbered sample stores NULL. For a numbered one an empty text is used if the
        // roll-up yields no code.
        sample.status = sample.sampleNo.isEmpty()
                            ? QVariant()
                            : QVariant(workflow::SampleCodeFromStatuses(sample.leafStatuses).value_or(QString()));
    }

    // Lines are numbered from 1 within the sample, and the members of a group from 1 within their
    // line. Change requests are looked for on single items only, the one place where planSample()
    // sets them.
    void writeSampleLines(qint64 jobId, const Sample& sample, const QDate& day)
    {
        int order = 1;
        for (const PlannedLine& line : sample.plan) {
            if (line.item) {
                const qint64 lineId = writeLine(jobId, sample, order++, line.item, nullptr, line.status, day);
                if (line.status == QLatin1String("CR") || line.status == QLatin1String("CM"))
                    writeChangeRequest(lineId, *line.item, line.status, day);
                continue;
            }
            const CatalogueGroup& g = m_catalogue.groups.at(*line.group);
            const qint64 lineId = writeLine(jobId, sample, order++, nullptr, &g, line.status, day);
            for (int m = 0; m < g.members.size(); ++m)
                writeDetail(lineId, sample, m + 1, m_catalogue.items.at(g.members.at(m)), *line.group,
                            line.memberStatuses.at(m), day);
        }
    }

    // The limit for an item, or nothing if the sample has no matrix, the matrix has no value for
    // the item or, for a group member, the matrix does not cover the group. itemValues must have
    // an entry for every catalogue item, as at() does not accept a missing index.
    std::optional<double> mrlOf(const Sample& sample, int itemIndex, std::optional<int> group) const
    {
        if (!sample.matrix)
            return std::nullopt;
        const MrlMatrix& matrix = m_catalogue.matrices.at(*sample.matrix);
        if (group && !matrix.groups.contains(*group))
            return std::nullopt;
        return matrix.itemValues.at(itemIndex);
    }

    // Expects exactly one of item and group to be set, and a group with at least one member.
    // Returns the new line's id, which details, ISO links and change requests refer to.
    qint64 writeLine(qint64 jobId, const Sample& sample, int order, const CatalogueItem* item,
                     const CatalogueGroup* group, const QString& status, const QDate& day)
    {
        const qint64 id = m_lineId++;
        // A group has no analyst of its own; its first member's analyst decides which section
        // approves the line.
        const qint64 analyst = item ? item->analystId : m_catalogue.items.at(group->members.constFirst()).analystId;
        const Stamps st = stampsFor(status, day, analyst);
        const QDateTime registered(day, QTime(9, 0));
        if (item) {
            // The index comes from the item's address, which works only because the pointer leads
            // into the catalogue's own list.
            const int itemIndex = int(item - m_catalogue.items.constData());
            const Result r = resultFor(status, *item, day);
            // A value here implies that the sample has a matrix, so the row may dereference
            // sample.matrix wherever mrl is set.
            const std::optional<double> mrl = mrlOf(sample, itemIndex, std::nullopt);
            m_lines.add({id,
                         jobId,
                         sample.sampleNo,
                         sample.type,
                         sample.commodity,
                         sample.description,
                         sample.reference,
                         QString(),
                         sample.firstChemist,
                         sample.status,
                         item->id,
                         QVariant(),
                         order,
                         QStringLiteral("Y"),
                         item->price,
                         item->methodName,
                         item->methodId,
                         item->methodCode,
                         orNull(item->instrumentId),
                         item->analystId,
                         item->isoMarks.isEmpty() ? QString() : kScope,
                         status,
                         r.text,
                         r.unit,
                         r.date,
                         r.commence,
                         r.mdl,
                         r.loq,
                         item->mdl,
                         item->loq,
                         mrl ? QVariant(m_catalogue.matrices.at(*sample.matrix).id) : QVariant(),
                         mrl ? QVariant(*mrl) : QVariant(),
                         mrl ? QVariant(item->loq) : QVariant(),
                         mrl ? QVariant(item->unit) : QVariant(),
                         mrl ? QVariant(QStringLiteral("Y")) : QVariant(),
                         mrl ? QVariant(QStringLiteral("Y")) : QVariant(),
                         mrl ? QVariant(QStringLiteral("N")) : QVariant(),
                         st.assignmentBy,
                         st.assignmentDate,
                         st.resultBy,
                         st.resultDate,
                         st.sectionBy,
                         st.sectionDate,
                         st.labBy,
                         st.labDate,
                         st.agmBy,
                         st.agmDate,
                         st.lastBy,
                         st.lastDate,
                         m_receptionists.constFirst(),
                         registered});
            // One link for each mark of the item; a group line gets none, as its members carry
            // their own.
            for (qint64 mark : item->isoMarks)
                m_isoLinks.add({m_isoId++, mark, id, QVariant()});
        } else {
            // The group line borrows method, instrument and analyst from its first member.
            // Results, limits and MRL values stay NULL because the members hold them; only the
            // matrix id is kept on the line.
            const CatalogueItem& first = m_catalogue.items.at(group->members.constFirst());
            m_lines.add({id,
                         jobId,
                         sample.sampleNo,
                         sample.type,
                         sample.commodity,
                         sample.description,
                         sample.reference,
                         QString(),
                         sample.firstChemist,
                         sample.status,
                         QVariant(),
                         group->id,
                         order,
                         group->chargedAsGroup ? QStringLiteral("Y") : QStringLiteral("N"),
                         group->price,
                         first.methodName,
                         first.methodId,
                         first.methodCode,
                         orNull(first.instrumentId),
                         first.analystId,
                         QVariant(),
                         status,
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         sample.matrix ? QVariant(m_catalogue.matrices.at(*sample.matrix).id) : QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         st.assignmentBy,
                         st.assignmentDate,
                         st.resultBy,
                         st.resultDate,
                         st.sectionBy,
                         st.sectionDate,
                         st.labBy,
                         st.labDate,
                         st.agmBy,
                         st.agmDate,
                         st.lastBy,
                         st.lastDate,
                         m_receptionists.constFirst(),
                         registered});
        }
        return id;
    }

    // Writes one member of a group line, with its own result, stamps and ISO links. The item must
    // be a reference into the catalogue, as its index is taken from its address.
    void writeDetail(qint64 lineId, const Sample& sample, int order, const CatalogueItem& item, int group,
                     const QString& status, const QDate& day)
    {
        const qint64 id = m_detailId++;
        const int itemIndex = int(&item - m_catalogue.items.constData());
        const Stamps st = stampsFor(status, day, item.analystId);
        const Result r = resultFor(status, item, day);
        // Passing the group makes the limit depend on whether the matrix covers it, a check that
        // single items skip.
        const std::optional<double> mrl = mrlOf(sample, itemIndex, group);
        m_details.add({id,
                       lineId,
                       item.id,
                       order,
                       item.price,
                       item.methodName,
                       item.methodId,
                       item.methodCode,
                       orNull(item.instrumentId),
                       item.analystId,
                       item.isoMarks.isEmpty() ? QString() : kScope,
                       status,
                       r.text,
                       r.unit,
                       r.date,
                       r.commence,
                       r.mdl,
                       r.loq,
                       item.mdl,
                       item.loq,
                       mrl ? QVariant(m_catalogue.matrices.at(*sample.matrix).id) : QVariant(),
                       mrl ? QVariant(*mrl) : QVariant(),
                       mrl ? QVariant(item.loq) : QVariant(),
                       mrl ? QVariant(item.unit) : QVariant(),
                       mrl ? QVariant(QStringLiteral("Y")) : QVariant(),
                       mrl ? QVariant(QStringLiteral("Y")) : QVariant(),
                       mrl ? QVariant(QStringLiteral("N")) : QVariant(),
                       st.assignmentBy,
                       st.assignmentDate,
                       st.resultBy,
                       st.resultDate,
                       st.sectionBy,
                       st.sectionDate,
                       st.labBy,
                       st.labDate,
                       st.agmBy,
                       st.agmDate,
                       m_receptionists.constFirst(),
                       QDateTime(day, QTime(9, 0))});
        for (qint64 mark : item.isoMarks)
            m_isoLinks.add({m_isoId++, mark, QVariant(), id});
    }

    // Dated 8 days after receipt, later than the section manager's approval on day 4. Both kinds
    // record the old status "A" and the new one "WA", and the item's analyst is the one who asks.
    void writeChangeRequest(qint64 lineId, const CatalogueItem& item, const QString& status, const QDate& day)
    {
        const QDateTime asked = dayAt(day, 8, 11);
        if (status == QLatin1String("CR")) {
            m_resultChanges.add({m_resultChangeId++, lineId, QStringLiteral("g"), item.id, 1, QStringLiteral("0.050"),
                                 item.unit, item.mdl, item.loq, QStringLiteral("ND"), item.unit, item.mdl, item.loq,
                                 QStringLiteral("Result recalculated after re-injection"), QStringLiteral("A"),
                                 QStringLiteral("WA"), item.analystId, asked});
        } else {
            // Takes the method of the next item in the catalogue as the new one; the remainder
            // brings the last item back to the first.
            const qint64 other =
                m_catalogue.items.at((&item - m_catalogue.items.constData() + 1) % m_catalogue.items.size()).methodId;
            m_methodChanges.add({m_methodChangeId++, lineId, QStringLiteral("g"), item.id, 1, other, item.methodId,
                                 QStringLiteral("Analysed by the confirmatory method"), QStringLiteral("A"),
                                 QStringLiteral("WA"), item.analystId, asked});
        }
    }

    // The print log and milestone dates of a finished sample.
    void writeSampleRecords(qint64 jobId, const Sample& sample, const QDate& day)
    {
        // Only samples at F were printed. A line reaches F no sooner than 10 days after receipt,
        // so all dates below, up to day 8, lie before the last day.
        if (sample.status.toString() != QLatin1String("F"))
            return;
        const QDateTime printed = dayAt(day, 7, 14);
        m_prints.add({m_printId++, jobId, sample.sampleNo, 1, printed, m_random.pick(m_certificateStaff)});
        // Same offsets as the stamps: assigned on day 1, result entered on day 2 and approved on
        // day 3, final approval on day 6. Printing follows on day 7 and sending on day 8.
        m_milestones.add({m_milestoneId++, sample.sampleNo, dayAt(day, 1, 10), dayAt(day, 2, 15), dayAt(day, 3, 10),
                          dayAt(day, 6, 10), printed, day.addDays(8), m_certificateStaff.constFirst(),
                          dayAt(day, 8, 9)});
    }

    // Numbers booked ahead and not used yet: the next batch numbers and sample IDs of the series.
    void writePendingBookings(const QDate& until)
    {
        const qint64 receptionist = m_receptionists.constFirst();
        const QDateTime at(until, QTime(16, 0));
        // Three batch numbers without a sample, then two sample IDs without a batch that share
        // group number 1. The numbers carry on after the last job's, in the fiscal year of the
        // last day.
        for (int i = 0; i < 3; ++i)
            m_bookings.add({m_bookingId++, at, receptionist, nextBatchNo(QStringLiteral("L"), until), QVariant(),
                            QStringLiteral("L"), QStringLiteral("P"), QVariant()});
        for (int i = 0; i < 2; ++i)
            m_bookings.add({m_bookingId++, at, receptionist, QVariant(), nextSampleId(until), QStringLiteral("L"),
                            QStringLiteral("P"), 1});
    }

    // The recent-data windows start at the first job received two and three years before the last
    // day, and at its first line.
    void setRecentWindows()
    {
        // The inner placeholder takes the name of a bound date, so one text serves both windows.
        // Without a job from that date on, coalesce() stores 0 in place of NULL.
        const QString jobs = QStringLiteral("coalesce((SELECT min(id) FROM sample_regis WHERE receive_date >= %1), 0)");
        const QString lines =
            QStringLiteral("coalesce((SELECT min(g.id) FROM sample_regis_group g WHERE g.sample_regis_id ="
                           " (SELECT min(id) FROM sample_regis WHERE receive_date >= %1)), 0)");
        // The update has no condition and therefore sets the windows in every row of
        // company_version. Passing the four texts in one arg() call fills all places in a single
        // pass, without scanning the inserted SQL for placeholders.
        db::execute(m_db,
                    QStringLiteral("UPDATE company_version SET sr_filter_2y = %1, sg_filter_2y = %2, sr_filter_3y = %3,"
                                   " sg_filter_3y = %4")
                        .arg(jobs.arg(QStringLiteral(":two")), lines.arg(QStringLiteral(":two")),
                             jobs.arg(QStringLiteral(":three")), lines.arg(QStringLiteral(":three"))),
                    {{QStringLiteral(":two"), QDateTime(m_until.addYears(-2), QTime(0, 0))},
                     {QStringLiteral(":three"), QDateTime(m_until.addYears(-3), QTime(0, 0))}});
    }

    db::Database& m_db;
    Random& m_random;
    // Held by reference, and planned lines keep pointers into its items; it must outlive the
    // writer and stay unchanged during the run.
    const Catalogue& m_catalogue;
    Tally& m_tally;
    QDate m_until;
    // Month of the open transaction, 1 to 12; meaningful only while write() has one open.
    int m_monthOpen = 0;
    BulkInsert m_jobs, m_lines, m_details, m_isoLinks, m_bookings, m_prints, m_milestones, m_resultChanges,
        m_methodChanges;
    // The next free id of each table, used first and raised afterwards.
    qint64 m_jobId = 0, m_lineId = 0, m_detailId = 0, m_isoId = 0, m_bookingId = 0, m_printId = 0, m_milestoneId = 0;
    qint64 m_resultChangeId = 0, m_methodChangeId = 0;
    // The section managers are indexed by laboratory section, one for each; the other two lists
    // have no such order.
    QList<qint64> m_receptionists, m_certificateStaff, m_sectionManagers;
    // By laboratory section; each inner list has at least one entry, and stampsFor() uses the
    // first.
    QList<QList<qint64>> m_teamLeaders;
    qint64 m_labManager = 0, m_agm = 0;
    // Laboratory section by staff id, with -1 for staff outside the sections.
    QHash<qint64, int> m_sectionOfStaff;
    QMap<QString, int> m_batchCounters;  // by kind and year
    QMap<QString, int> m_sampleCounters; // by year
    // The latest number given out in each series; a series that was not used in this run keeps its
    // default.
    LastNumbers m_last;
};

} // namespace

// Builds a fresh writer for each call, so ids and counters are read from the database again. A
// second call therefore continues after the rows that the first one committed.
LastNumbers WriteJobHistory(db::Database& db, Random& random, const Catalogue& catalogue, const QDate& from,
                            const QDate& until, int jobsPerDay, Tally& tally)
{
    return HistoryWriter(db, random, catalogue, tally).write(from, until, jobsPerDay);
}

} // namespace pelmora::datagen
