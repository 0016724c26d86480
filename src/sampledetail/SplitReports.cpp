/*
 * Stores, lists and renumbers the split reports of a sample, which exist only as member rows in
 * splitsample. Reads of free lines and of a report's lines share two column lists and readLine(),
 * so both give the same SplitLine. Those lines go back into save() and remove(), where the
 * presence of detailLineId decides how the member row is written or found. Saving and renumbering
 * take the number series of the sample inside their transaction before they rely on stored
 * numbers.
 */
#include "sampledetail/SplitReports.h"

#include "common/ValueText.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberSeries.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <algorithm>

namespace pelmora::sampledetail {

namespace {

// Sizes the series in numbers() and pads the text in numberText(); the two have to agree.
constexpr int kRunDigits = 2;

// The columns of a listed line, in the order readLine() reads them; then the order keys: item
// lines and the items of group lines share one sequence of order numbers.
const QString kItemLineColumns = QStringLiteral(
    "sg.id, NULL, im.name, im.code, im.description, sg.method_detail, sg.method_code, st.name, sg.amount, im.item_visible,"
    " sg.order_no, sg.id");
// Has to match kItemLineColumns position by position, since UNION ALL joins the two and readLine()
// reads by index. The second column is NULL there and sd.id here, which is how isDetail() tells
// the lines apart.
const QString kDetailLineColumns = QStringLiteral(
    "sd.sample_regis_group_id, sd.id, im.name, im.code, im.description, sd.method_detail, sd.method_code, st.name, sd.amount,"
    " im.item_visible, sd.order_no, sd.id");
// Positions, not names: order_no, then the row's own id to settle equal order numbers. A column
// added before them shifts both.
const QString kLineOrder = QStringLiteral(" ORDER BY 11, 12");

SplitLine readLine(const db::Query& q)
{
    SplitLine line;
    line.groupLineId = q.int64(0);
    line.detailLineId = q.optInt64(1);
    line.item = q.text(2);
    line.code = q.text(3);
    line.description = q.text(4);
    // Text "Titration" with code "T1" gives "Titration[T1]".
    if (!q.isNull(5) && !q.isNull(6))
        line.method = q.text(5) + QLatin1Char('[') + q.text(6) + QLatin1Char(']');
    line.analyst = common::ProperCase(q.text(7));
    line.price = common::FormatTrimZeros(q.text(8).trimmed());
    line.visible = q.text(9).trimmed() == QLatin1String("Y");
    return line;
}

QList<SplitLine> readLines(db::Query& q)
{
    QList<SplitLine> lines;
    while (q.next())
        lines << readLine(q);
    return lines;
}

// For sample 62-00015 the prefix is "62-00015/". Key, prefix and the :sample value of the series
// query all come from the sample ID, so each sample counts its runs on its own.
db::NumberSeries::Scope scopeOf(const QString& sampleNo)
{
    return {.key = sampleNo, .prefix = sampleNo + QLatin1Char('/'), .values = {{QStringLiteral(":sample"), sampleNo}}};
}

// Sample 62-00015 with run 3 gives "62-00015/03".
QString numberText(const QString& sampleNo, int run)
{
    return sampleNo + QLatin1Char('/') + QStringLiteral("%1").arg(run, kRunDigits, 10, QLatin1Char('0'));
}

bool reportStored(db::Database& db, const QString& reportNo)
{
    db::Query q(db, QStringLiteral("SELECT 1 FROM splitsample WHERE report_no = :report LIMIT 1"));
    q.bind(QStringLiteral(":report"), reportNo);
    return q.scalar().has_value();
}

} // namespace

const db::NumberSeries& SplitReports::numbers()
{
    // Built once, on the first call. The query finds the highest number by text order, which
    // matches run order only because the runs are zero-padded to one width: "/09" sorts below
    // "/10".
    static const db::NumberSeries series(
        QStringLiteral("split report number"), kRunDigits,
        QStringLiteral(
            "SELECT report_no FROM splitsample WHERE sample_no = :sample AND report_no >= :low AND report_no <= :high"
            " ORDER BY report_no DESC LIMIT 1"));
    return series;
}

int SplitReports::runNumber(const QString& reportNo)
{
    // The last slash is taken, so a slash within the sample ID does no harm. "62-00015/07" gives
    // 7; "62-00015/" and "62-00015/x" give -1.
    const qsizetype slash = reportNo.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return -1;
    bool ok = false;
    const int run = reportNo.mid(slash + 1).toInt(&ok);
    return ok && run >= 0 ? run : -1;
}

std::optional<QString> SplitReports::nextNumber(const QString& sampleNo, const QStringList& listed)
{
    // Starting at 0 makes an empty list yield run 1 and lets unreadable numbers (-1) drop out.
    // Gaps are not filled: "/01" and "/04" lead to "/05".
    int highest = 0;
    for (const QString& number : listed)
        highest = std::max(highest, runNumber(number));
    if (highest >= numbers().last())
        return std::nullopt;
    return numberText(sampleNo, highest + 1);
}

QList<SplitLine> SplitReports::unsplitLines(qint64 jobId, const QString& sampleNo) const
{
    if (sampleNo.isEmpty())
        return {};
    // A member row of a detail line also carries the ID of its group line, so the first half looks
    // only at member rows without a detail ID; otherwise splitting off one detail line would count
    // as splitting the group line too. The inner joins drop lines without an item or analyst.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT %1 FROM sample_regis_group sg"
            " JOIN item_maintance im ON im.id = sg.item_maintance_id"
            " JOIN staff st ON st.id = sg.analysts_staff"
            " WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample"
            "   AND NOT EXISTS (SELECT 1 FROM splitsample ss WHERE ss.sample_regis_group_id = sg.id AND ss.sample_regis_detail_id IS NULL)"
            " UNION ALL"
            " SELECT %2 FROM sample_regis_detail sd"
            " JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
            " JOIN item_maintance im ON im.id = sd.item_maintance_id"
            " JOIN staff st ON st.id = sd.analysts_staff"
            " WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample"
            "   AND NOT EXISTS (SELECT 1 FROM splitsample ss WHERE ss.sample_regis_detail_id = sd.id)")
                .arg(kItemLineColumns, kDetailLineColumns)
            + kLineOrder);
    q.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sampleNo).exec();
    return readLines(q);
}

QStringList SplitReports::reportNumbers(const QString& sampleNo) const
{
    if (sampleNo.isEmpty())
        return {};
    db::Query q(m_db, QStringLiteral(
                          "SELECT DISTINCT report_no FROM splitsample WHERE sample_no = :sample ORDER BY report_no"));
    q.bind(QStringLiteral(":sample"), sampleNo).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.text(0);
    // The query sorts as text, which would put "/10" before "/9"; this sorts by run. Unreadable
    // numbers (-1) come first, and equal runs keep their text order.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const QString& a, const QString& b) { return runNumber(a) < runNumber(b); });
    return numbers;
}

SplitReport SplitReports::report(const QString& reportNo) const
{
    SplitReport report{reportNo, {}, {}};
    // The table_flag test keeps detail members out of the first half: their rows name a group line
    // as well, which would otherwise be listed as an item line.
    db::Query lines(m_db, QStringLiteral("SELECT %1 FROM splitsample ss"
                                         " JOIN sample_regis_group sg ON sg.id = ss.sample_regis_group_id"
                                         " JOIN item_maintance im ON im.id = sg.item_maintance_id"
                                         " JOIN staff st ON st.id = sg.analysts_staff"
                                         " WHERE ss.report_no = :report AND ss.table_flag = 'g'"
                                         " UNION ALL"
                                         " SELECT %2 FROM splitsample ss"
                                         " JOIN sample_regis_detail sd ON sd.id = ss.sample_regis_detail_id"
                                         " JOIN item_maintance im ON im.id = sd.item_maintance_id"
                                         " JOIN staff st ON st.id = sd.analysts_staff"
                                         " WHERE ss.report_no = :report AND ss.table_flag = 'd'")
                                  .arg(kItemLineColumns, kDetailLineColumns)
                              + kLineOrder);
    lines.bind(QStringLiteral(":report"), reportNo).exec();
    report.lines = readLines(lines);

    // One row is enough, because save() writes the same revision text to all rows of a report.
    db::Query revise(m_db,
                     QStringLiteral("SELECT revise FROM splitsample WHERE report_no = :report ORDER BY id LIMIT 1"));
    revise.bind(QStringLiteral(":report"), reportNo);
    if (const std::optional<QVariant> text = revise.scalar())
        report.revise = text->toString();
    return report;
}

SplitSaveOutcome SplitReports::save(const QString& sampleNo, const QString& reportNo, bool isNew,
                                    const QList<SplitLine>& lines, const QString& revise)
{
    using Result = SplitSaveOutcome::Result;
    SplitSaveOutcome outcome{Result::Saved, reportNo, {}};
    // With no member row there is nothing that could carry the number, so this returns Saved
    // without opening a transaction or using up a run.
    if (isNew && lines.isEmpty())
        return outcome;

    db::Transaction transaction(m_db);
    if (isNew) {
        // The number shown stays when it is still free; another user may have taken it meanwhile.
        const db::NumberSeries::Run next = numbers().allocate(transaction, scopeOf(sampleNo), 1);
        // Free means at or above the next run of the series. If that is 4, a shown "/04" or "/06"
        // stays, while "/03" becomes "/04". A number with another sample's prefix is replaced too.
        const bool shownIsFree = reportNo.startsWith(sampleNo + QLatin1Char('/')) && runNumber(reportNo) >= next.first
                                 && runNumber(reportNo) <= numbers().last();
        if (!shownIsFree)
            outcome.reportNo = next.text(0);
    } else {
        // The lock comes before the check: renumber() takes the same one, so it cannot move the
        // report to another number between this check and the inserts.
        numbers().lock(transaction, scopeOf(sampleNo));
        if (!reportStored(m_db, reportNo))
            return {Result::Gone, reportNo, {}};
    }

    // Stored as the empty text, not NULL, when the box is empty.
    const QString text = revise.trimmed().isEmpty() ? QStringLiteral("") : revise.trimmed();
    db::Query insert(
        m_db,
        QStringLiteral(
            "INSERT INTO splitsample (sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag)"
            " VALUES (:sample, :report, :revise, :group, :detail, :flag)"));
    // These three values stay bound for the whole loop; only group, detail and flag change from
    // line to line.
    insert.bind(QStringLiteral(":sample"), sampleNo)
        .bind(QStringLiteral(":report"), outcome.reportNo)
        .bind(QStringLiteral(":revise"), text);
    for (const SplitLine& line : lines) {
        insert.bind(QStringLiteral(":group"), line.groupLineId)
            .bind(QStringLiteral(":detail"), line.detailLineId)
            .bind(QStringLiteral(":flag"), line.flag());
        try {
            insert.exec();
        } catch (const db::DbError& e) {
            // The unique indexes decide whether a line is already split, so a line taken by
            // another user since the list was read is caught here. Returning before commit() also
            // gives up the lines inserted earlier in the loop. Other database errors go on to the
            // caller.
            if (!e.isUniqueViolation())
                throw;
            return {Result::AlreadySplit, outcome.reportNo, line.item};
        }
    }
    // Members stored by earlier saves still have the old revision text, so the whole report is
    // brought level. For a stored report saved without lines this is the only write.
    db::execute(m_db, QStringLiteral("UPDATE splitsample SET revise = :revise WHERE report_no = :report"),
                {{QStringLiteral(":revise"), text}, {QStringLiteral(":report"), outcome.reportNo}});
    transaction.commit();
    return outcome;
}

qint64 SplitReports::remove(const QString& reportNo, const QList<SplitLine>& lines)
{
    QList<db::Query::Values> itemLines;
    QList<db::Query::Values> detailLines;
    for (const SplitLine& line : lines) {
        // Item and detail lines are deleted by different keys, hence two batches. The item delete
        // also tests table_flag, as detail members share the group line's ID.
        if (line.isDetail())
            detailLines << db::Query::Values{{QStringLiteral(":line"), *line.detailLineId}};
        else
            itemLines << db::Query::Values{{QStringLiteral(":line"), line.groupLineId}};
    }
    db::Transaction transaction(m_db);
    db::Query items(
        m_db,
        QStringLiteral(
            "DELETE FROM splitsample WHERE report_no = :report AND table_flag = 'g' AND sample_regis_group_id = :line"));
    db::Query details(
        m_db, QStringLiteral("DELETE FROM splitsample WHERE report_no = :report AND sample_regis_detail_id = :line"));
    items.bind(QStringLiteral(":report"), reportNo);
    details.bind(QStringLiteral(":report"), reportNo);
    // A line that is no longer in the report deletes nothing and is not counted, so the result can
    // be lower than the number of lines passed in.
    const qint64 removed = items.execBatch(itemLines) + details.execBatch(detailLines);
    transaction.commit();
    return removed;
}

int SplitReports::renumber(const QString& sampleNo)
{
    if (sampleNo.isEmpty())
        return 0;
    db::Transaction transaction(m_db);
    numbers().lock(transaction, scopeOf(sampleNo));
    // Read after the lock is taken, so the list cannot be outdated by another save or renumbering
    // of this sample.
    const QStringList stored = reportNumbers(sampleNo);
    db::Query rename(m_db, QStringLiteral("UPDATE splitsample SET report_no = :new WHERE report_no = :old"));
    // Going upwards matters. With runs 02, 05, 07 the first moves to 01, then 05 takes the 02 just
    // vacated and 07 becomes 03. In the opposite order 05 would move to 02 while that number was
    // still in use, and the two reports would merge.
    for (int i = 0; i < stored.size(); ++i) {
        const QString target = numberText(sampleNo, i + 1);
        if (stored[i] != target)
            rename.bind(QStringLiteral(":new"), target).bind(QStringLiteral(":old"), stored[i]).exec();
    }
    transaction.commit();
    return static_cast<int>(stored.size());
}

} // namespace pelmora::sampledetail
