/*
 * Checks the task query and the views beneath it on a test database: which lines count as tasks,
 * how filters, sorting, paging and the grid's cap choose and order them, and which values and
 * query plans result. A test inserts jobs first, then lines under them, since a line needs its
 * job's id and a detail line needs a group line. It then builds a filter, hands it to a new query
 * object and compares the rows with lists worked out by hand or read by a plain statement. The
 * last test uses the demo data instead of the fixture's rows.
 */
#include "TaskRows.h"

#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/Query.h"
#include "support/PagedReading.h"
#include "support/TestDatabase.h"
#include "tasks/TaskQuery.h"

#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace pelmora;
using namespace pelmora::tasks;

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

class TaskQueryTest : public test::DbTest {
protected:
    // The sample IDs that a filter lists, in the list's order.
    QStringList samples(const TaskFilter& filter)
    {
        // The page is a temporary, so its rows are taken into a local object that outlives the
        // statement. An empty request means the first page in the list's own order, so this sees
        // no more than one page.
        db::Query rows = *TaskQuery(db(), filter).page({}).rows;
        QStringList found;
        while (rows.next())
            found << rows.text("sample_no");
        return found;
    }
    // The lines (flag and id) that a filter lists.
    QStringList lines(const TaskFilter& filter)
    {
        db::Query rows = *TaskQuery(db(), filter).page({}).rows;
        QStringList found;
        while (rows.next())
            found << rows.text("flag") + rows.text("item_id");
        // Sorted as text, so that callers compare which lines were found and not their order;
        // detail lines (d) come before item lines (g).
        found.sort();
        return found;
    }
    // A team leader, an MRL matrix (values 3 and 5), an urgent job received now and due yesterday,
    // and a regular job received three days ago and due today.
    struct TwoJobs {
        // Callers unpack these fields by position, and the return below fills them by position
        // too. All four are plain ids, so the compiler would not notice a changed order.
        qint64 today, old, leader, matrix;
    };
    TwoJobs twoJobs()
    {
        const QDateTime now = db().serverNow();
        const qint64 leader = rows.staff("tl", "Wichai Boonmee", "TL", "CHE");
        const qint64 matrix = rows.addMatrix(3, 5);
        return {rows.addJob({"58/00001", now, "L", "N/A", now.date().addDays(-1), "U"}),
                rows.addJob({"58/00002", now.addDays(-3), "L", "N/A", now.date()}), leader, matrix};
    }
    static TaskFilter all(QStringList statuses = {"P", "RR"})
    {
        TaskFilter filter;
        filter.statuses = std::move(statuses);
        return filter;
    }

    // The analysts below are inserted through this object while the fixture is built, so it must
    // stay declared above them.
    test::TaskRows rows{db()};
    qint64 malee = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 obrien = rows.staff("chm2", "Sean O'Brien", "Chm", "CHE");
};

} // namespace

TEST_F(TaskQueryTest, EveryItemLineAndDetailLineIsATaskInItsStatus)
{
    const qint64 job = rows.addJob({"58/00001", at(2015, 5, 20, 9)});
    const QStringList statuses{"SE", "P", "RR", "RE", "AR", "A", "FA", "F", "E", "RM", "C"};
    QMap<QString, QStringList> expected;
    for (const QString& status : statuses) {
        // The position in the list gives the sample its number, padded to five digits: SE becomes
        // 58-00001 and C, the eleventh, 58-00011.
        const QString sample = QStringLiteral("58-%1").arg(statuses.indexOf(status) + 1, 5, 10, QLatin1Char('0'));
        const qint64 item = rows.addItemLine(job, {sample, status, malee});
        // The detail line hangs on a group line of its own. That group line is not in the expected
        // list, so it must not show up as a task itself.
        const qint64 detail = rows.addDetailLine(rows.addGroupLine(job, sample), {sample, status, malee});
        // Detail line first, to match the text order in which the found lines are sorted.
        expected[status] = QStringList{QStringLiteral("d%1").arg(detail), QStringLiteral("g%1").arg(item)};
    }
    for (const QString& status : statuses)
        EXPECT_EQ(lines(all({status})), expected[status]) << status.toStdString();
    // The words of the status box: the pair, a word, and a word that is no status.
    QStringList pair = expected["P"] + expected["RR"];
    // Joining the two lists gives d, g, d, g, which is not in text order, so the pair has to be
    // sorted before the comparison.
    pair.sort();
    EXPECT_EQ(lines(all(TaskFilter::statusCodes("Processing & Reworked"))), pair);
    EXPECT_EQ(lines(all(TaskFilter::statusCodes("Approved Result"))), expected["AR"]);
    // An unknown word must find nothing; if it were taken as no restriction, the whole list would
    // appear.
    EXPECT_TRUE(lines(all(TaskFilter::statusCodes("xyz"))).isEmpty());
    // A line without a sample ID is no task.
    rows.addItemLine(job, {"", "P", malee});
    EXPECT_EQ(lines(all({"P"})), expected["P"]);
}

TEST_F(TaskQueryTest, FiltersNarrowTheListAsTheBoxesSay)
{
    // The receive times sit on the edges of May: 31 May at 14:00, 1 May at midnight and 30 April
    // at 23:59. A To date compared as midnight would lose the first, and a From date of 1 May has
    // to keep the second and drop the third.
    const qint64 mayLast = rows.addJob({"58/00001", at(2015, 5, 31, 14), "L", "N/A"});
    const qint64 mayFirst = rows.addJob({"58/00002", at(2015, 5, 1), "L", "MA RICE SHIPMENT"});
    // Has the same batch number as the first job but the other kind, so a batch number alone does
    // not identify a job.
    const qint64 loading = rows.addJob({"58/00001", at(2015, 5, 20, 9), "I", "LOADING"});
    const qint64 april = rows.addJob({"58/00003", at(2015, 4, 30, 23, 59), "L", "N/A"});
    rows.addItemLine(mayLast, {"58-00001", "P", malee});
    rows.addItemLine(mayFirst, {"58-00002", "RR", obrien});
    rows.addItemLine(loading, {"58-00003", "P", malee});
    const qint64 aprilLine = rows.addItemLine(april, {"58-00004", "P", malee});
    // Moves the April line to another item and method, so that the item and method filters have
    // exactly one line to find.
    db::execute(db(), "UPDATE sample_regis_group SET item_maintance_id = :item, method_id = :method WHERE id = :line",
                {{":item", rows.otherItemId()}, {":method", rows.otherMethodId()}, {":line", aprilLine}});

    struct Case {
        const char* name;
        std::function<void(TaskFilter&)> set;
        QStringList samples;
    };
    const TaskAnalyst maleeBox{malee, "Malee Suksawat", std::nullopt};
    const TaskAnalyst obrienBox{obrien, "Sean O'Brien", std::nullopt};
    const std::vector<Case> cases = {
        // Newest receive day first.
        {"no filter but kind and status", [](TaskFilter&) {}, {"58-00001", "58-00002", "58-00004"}},
        {"From only", [](TaskFilter& f) { f.receivedFrom = QDate(2015, 5, 1); }, {"58-00001", "58-00002"}},
        {"To only: the whole To day",
         [](TaskFilter& f) { f.receivedTo = QDate(2015, 5, 31); },
         {"58-00001", "58-00002", "58-00004"}},
        {"To before the last job", [](TaskFilter& f) { f.receivedTo = QDate(2015, 5, 30); }, {"58-00002", "58-00004"}},
        {"From and To",
         [](TaskFilter& f) {
             f.receivedFrom = QDate(2015, 5, 1);
             f.receivedTo = QDate(2015, 5, 31);
         },
         {"58-00001", "58-00002"}},
        {"MA/SBS: every shipment type", [](TaskFilter& f) { f.jobType = "MA/SBS"; }, {"58-00002"}},
        {"N/A", [](TaskFilter& f) { f.jobType = "N/A"; }, {"58-00001", "58-00004"}},
        {"one shipment type", [](TaskFilter& f) { f.jobType = "MA RICE SHIPMENT"; }, {"58-00002"}},
        {"analyst with an apostrophe", [&](TaskFilter& f) { f.analyst = obrienBox; }, {"58-00002"}},
        {"analyst", [&](TaskFilter& f) { f.analyst = maleeBox; }, {"58-00001", "58-00004"}},
        {"batch of a JBL job", [](TaskFilter& f) { f.batchNo = "58/00001"; }, {"58-00001"}},
        {"the same batch of a JBI job",
         [](TaskFilter& f) {
             f.batchNo = "58/00001";
             f.regisFlag = "I";
         },
         {"58-00003"}},
        {"a partly typed batch", [](TaskFilter& f) { f.batchNo = "58/0"; }, {}},
        {"sample", [](TaskFilter& f) { f.sampleNo = "58-00002"; }, {"58-00002"}},
        {"item", [&](TaskFilter& f) { f.itemId = rows.otherItemId(); }, {"58-00004"}},
        {"method", [&](TaskFilter& f) { f.methodId = rows.otherMethodId(); }, {"58-00004"}},
        {"analyst name pattern", [](TaskFilter& f) { f.analystPattern = "%O'Brien"; }, {"58-00002"}},
        {"item name pattern", [](TaskFilter& f) { f.itemPattern = "Lead"; }, {"58-00004"}},
        {"a word that is no status", [](TaskFilter& f) { f.statuses = TaskFilter::statusCodes("xyz"); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new filter, so that no setting carries over from the case
        // before.
        TaskFilter filter = all();
        c.set(filter);
        EXPECT_EQ(samples(filter), c.samples) << c.name;
        // The count is of the lines that the list shows, one here for each sample.
        EXPECT_EQ(TaskQuery(db(), filter).count(), c.samples.size()) << c.name;
    }
}

TEST_F(TaskQueryTest, TheListIsReadInPagesInTheOrderOfTheSortedColumn)
{
    // In the list's own order the newer job comes first with 58-00005 and 58-00002, then the older
    // one with 58-00003 and 58-00001.
    const qint64 older = rows.addJob({"58/00001", at(2015, 5, 1, 9)});
    const qint64 newer = rows.addJob({"58/00002", at(2015, 5, 20, 9)});
    rows.addItemLine(older, {"58-00003", "P", malee});
    rows.addItemLine(older, {"58-00001", "RR", obrien});
    rows.addItemLine(newer, {"58-00005", "P", obrien});
    rows.addDetailLine(rows.addGroupLine(newer, "58-00002"), {"58-00002", "P", malee});
    rows.addItemLine(newer, {"58-00004", "SE", malee}); // not in the statuses searched
    TaskQuery query(db(), all());

    // The field rowsRead is the number of rows to skip and rows is the page size: skipping 2 with
    // a size of 2 gives the third and fourth line.
    struct Case {
        const char* name;
        const char* sortField;
        bool descending;
        int rowsRead;
        int rows;
        QStringList samples;
    };
    // Lines equal in the sorted column follow by ascending sample ID, even when the column itself
    // descends. By analyst descending, Sean O'Brien's 58-00001 and 58-00005 come before Malee
    // Suksawat's 58-00002 and 58-00003.
    const std::vector<Case> cases = {
        {"own order: newest day first, then sample descending", "", false, 0, 2, {"58-00005", "58-00002"}},
        {"its next page", "", false, 2, 2, {"58-00003", "58-00001"}},
        {"after the last row", "", false, 4, 2, {}},
        {"sample ID ascending", "sample_no", false, 0, 3, {"58-00001", "58-00002", "58-00003"}},
        {"sample ID descending, second page", "sample_no", true, 3, 3, {"58-00001"}},
        {"analyst descending, then sample ID",
         "analysts_staff",
         true,
         0,
         4,
         {"58-00001", "58-00005", "58-00002", "58-00003"}},
        {"status by its word", "status", false, 0, 4, {"58-00002", "58-00003", "58-00005", "58-00001"}},
    };
    for (const Case& c : cases) {
        db::ListPage page =
            TaskQuery(db(), all(), c.rows).page({QString::fromLatin1(c.sortField), c.descending, c.rowsRead});
        // The page reports the size it was asked for, even when it holds fewer rows or none.
        EXPECT_EQ(page.size, c.rows) << c.name;
        QStringList found;
        while (page.rows->next())
            found << page.rows->text("sample_no");
        EXPECT_EQ(found, c.samples) << c.name;
    }
    // The count covers the whole filtered list, not one page, and leaves out the SE line.
    EXPECT_EQ(query.count(), 4);
    EXPECT_EQ(TaskQuery(db(), all({"SE"})).count(), 1);
    // Only the list's own columns have an order.
    EXPECT_FALSE(query.declaration().order("id; DROP TABLE staff").has_value());
    // A column without a declared order makes the request fail; it does not fall back to the
    // list's own order.
    EXPECT_THROW(query.page({.sortField = QStringLiteral("id")}), db::DbError);

    // In every order, both ways, in pages of one line, of two, and of the list's own size.
    test::ExpectEveryPageSizeReadsTheWholeList(
        [&](int perPage) { return std::make_shared<TaskQuery>(db(), all(), perPage); }, {1, 2, TaskQuery::kRowsPerPage},
        query.declaration().identity);
}

TEST_F(TaskQueryTest, TheGridKeepsTheFirstLinesOfItsOrderUpToItsCap)
{
    // The cap falls inside the middle job, whose samples each have an item line and a detail line
    // of one item and an item line of another; the oldest job lies past the cap, and a JBI job with
    // the newest batch number is of the other kind. Older jobs follow, the oldest of them outside
    // the newest thousand.
    const qint64 oldest = rows.addJob({"58/00001", at(2015, 5, 1, 9)});
    const qint64 middle = rows.addJob({"58/00002", at(2015, 5, 2, 9)});
    const qint64 newest = rows.addJob({"58/00003", at(2015, 5, 3, 9)});
    const qint64 otherKind = rows.addJob({"58/00009", at(2015, 5, 4, 9), "I"});
    // Both jobs get the same finished sample. The one of the oldest job is the single line added
    // at the end of the expected total; the other must stay out because of its kind.
    for (const qint64 job : {oldest, otherKind})
        rows.addItemLine(job, {"58-00001", "F", malee});
    // Serves as the template for the bulk insert below. Its status A keeps it out of the finished
    // lines that are counted later.
    const qint64 unfinished = rows.addItemLine(newest, {"58-00000", "A", malee});
    const QString items = QStringLiteral("(%1, %2)").arg(rows.itemId()).arg(rows.otherItemId());
    // Counts to 4100 and pairs each number with the two items, which gives the newest job 8200
    // finished lines, samples 58-10001 to 58-14100.
    db::execute(
        db(),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4100)"
            " INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, method_id,"
            " analysts_staff, status, system_staff, system_date)"
            " SELECT t.sample_regis_id, '58-' || (10000 + i), t.sample_id, t.commodity_id, it.id, 1, t.method_id, t.analysts_staff, 'F', 1,"
            " t.system_date FROM n, sample_regis_group t, item_maintance it WHERE t.id = %1 AND it.id IN %2")
            .arg(unfinished)
            .arg(items));
    const qint64 groupLine = rows.addGroupLine(middle, "58-20000");
    // Adds 150 copies to the first group line, so the middle job has 151 samples, 58-20000 to
    // 58-20150, and so far nothing but group lines.
    db::execute(
        db(),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)"
            " INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, group_item_maintance_id, order_no, method_id,"
            " status, system_staff, system_date)"
            " SELECT t.sample_regis_id, '58-' || (20000 + i), t.sample_id, t.commodity_id, t.group_item_maintance_id, 0, t.method_id,"
            " 'P', 1, t.system_date FROM n, sample_regis_group t WHERE t.id = %1")
            .arg(groupLine));
    // Gives each line of the middle job a detail line. It has to run before the next insert: it
    // selects by job alone, so the item lines added there would get detail lines as well.
    db::execute(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, method_id, method_detail, analysts_staff,"
            " status, system_staff, system_date)"
            " SELECT g.id, %1, 2, g.method_id, 'Pesticides by GC', %2, 'F', 1, g.system_date"
            " FROM sample_regis_group g WHERE g.sample_regis_id = %3")
            .arg(rows.itemId())
            .arg(malee)
            .arg(middle));
    // Adds two item lines for each of the 151 samples. Together with the detail lines that makes 3
    // * 151 = 453 finished lines. The test on the group column picks the group lines as the
    // source.
    db::execute(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, method_id,"
            " analysts_staff, status, system_staff, system_date)"
            " SELECT g.sample_regis_id, g.sample_no, g.sample_id, g.commodity_id, it.id, 1, g.method_id, %1, 'F', 1, g.system_date"
            " FROM sample_regis_group g, item_maintance it WHERE g.sample_regis_id = %2 AND g.group_item_maintance_id IS NOT NULL"
            " AND it.id IN %3")
            .arg(malee)
            .arg(middle)
            .arg(items));
    // Copies the oldest job 998 times as batches 57/10001 to 57/10998. With the three jobs above
    // that makes 1001 JBL jobs, so the lowest batch, 57/10001, is just outside the newest
    // thousand.
    db::execute(
        db(),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 998)"
            " INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,"
            " currency_id, flag_urgent, status, ma_sbs, reception_note)"
            " SELECT t.system_staff, t.system_date, t.regis_flag, '57/' || (10000 + i), t.receive_date, t.receive_by, t.due_date, t.customer_id,"
            " t.currency_id, t.flag_urgent, t.status, t.ma_sbs, t.reception_note FROM n, sample_regis t WHERE t.id = %1")
            .arg(oldest));
    const qint64 outside = db::Query(db(), QStringLiteral("SELECT id FROM sample_regis WHERE batch_no = '57/10001'"))
                               .scalar()
                               ->toLongLong();
    // Of the two lines with status E, one is in the newest job and one in the job past the newest
    // thousand, so a search that stopped at the newest thousand jobs would miss this one.
    rows.addItemLine(outside, {"57-00001", "E", malee});
    rows.addItemLine(newest, {"58-00001", "E", malee});

    // The JBL lines of a status in the grid's order, read by a plain statement over the task view.
    const auto ordered = [&](const QString& status, const QString& batch) {
        // The order ends in flag and id because an item line and a detail line can share sample
        // and item; without these two the order of such lines would be open and the comparison
        // could fail by chance. The batch is matched with LIKE, so % stands for any batch and a
        // full number for itself.
        db::Query q(db(),
                    QStringLiteral(
                        "SELECT flag, item_id, batch_no, sample_no, test_item FROM view_scheduled_table"
                        " WHERE sample_no <> '' AND status = :status AND regis_flag = 'L' AND job_batch_no LIKE :batch"
                        " ORDER BY batch_no DESC, sample_no DESC, test_item, flag, item_id"));
        q.bind(QStringLiteral(":status"), status).bind(QStringLiteral(":batch"), batch).exec();
        QStringList lines;
        while (q.next())
            lines << QStringList{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}.join(' ');
        return lines;
    };
    const QStringList finished = ordered(QStringLiteral("F"), QStringLiteral("%"));
    // 8200 lines of the newest job, 453 of the middle one and 1 of the oldest: 8654 in all.
    ASSERT_EQ(finished.size(), 8200 + 3 * 151 + 1);
    EXPECT_TRUE(finished.at(kTaskGridLimit - 1).contains("JBL58/00002")) << "the cap falls inside the middle job";
    struct Case {
        const char* name;
        QString status;
        QString batch;
        QStringList lines;
    };
    // An empty batch sets no batch filter. The first case must equal the start of the full ordered
    // list, cut at the cap; the second has 453 lines and must come back whole.
    const std::vector<Case> cases = {
        {"capped: the newest job whole and the first lines of the middle one",
         "F",
         {},
         finished.mid(0, kTaskGridLimit)},
        {"one job, under the cap", "F", "58/00002", ordered("F", "58/00002")},
        {"the newest jobs do not fill the grid: a line of an older job", "E", {}, ordered("E", "%")},
    };
    // Makes sure that the expected list really holds both E lines; otherwise the last case could
    // pass without reaching the older job.
    ASSERT_EQ(cases.back().lines.size(), 2);
    for (const Case& c : cases) {
        TaskFilter filter = all({c.status});
        filter.batchNo = c.batch;
        db::Query q = TaskQuery(db(), filter).taskGrid(false);
        QStringList lines;
        while (q.next())
            lines << QStringList{q.text("flag"), q.text("item_id"), q.text("batch_no"), q.text("sample_no"),
                                 q.text("test_item")}
                         .join(' ');
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST_F(TaskQueryTest, DocumentsCountOnlyLiveOnesOfTheSampleAndMethod)
{
    const qint64 job = rows.addJob({"58/00001", at(2015, 5, 20, 9)});
    // One sample is an item line and the other a detail line, so the count is checked for both
    // kinds.
    rows.addItemLine(job, {"58-00001", "P", malee});
    rows.addDetailLine(rows.addGroupLine(job, "58-00002"), {"58-00002", "P", malee});
    rows.addDocument("58-00001", rows.methodId(), true);
    rows.addDocument("58-00001", rows.methodId(), true, false); // the link without a method: the document's
    rows.addDocument("58-00001", rows.methodId(), false);       // deleted
    rows.addDocument("58-00001", rows.otherMethodId(), true);   // another method
    rows.addDocument("58-00002", rows.methodId(), true);        // another sample

    db::Query q = *TaskQuery(db(), all({"P"})).page({}).rows;
    QMap<QString, int> documents;
    // Keyed by sample, which is enough because each sample has one task here. Of the four
    // documents of 58-00001 two count, as one is deleted and one belongs to another method.
    while (q.next())
        documents[q.text("sample_no")] = q.value("doc_amt").toInt();
    EXPECT_EQ(documents, (QMap<QString, int>{{"58-00001", 2}, {"58-00002", 1}}));
}

TEST_F(TaskQueryTest, RowsCarryTheirJobAnalystMrlAndDueState)
{
    const auto [today, old, leader, matrix] = twoJobs();
    db::execute(db(), "UPDATE sample_regis_group SET first_chemist = :first", {{":first", obrien}});
    const qint64 overdue = rows.addItemLine(today, {"58-00001", "P", malee, leader, matrix, "Y", "Y", 1});
    // Same job and due date as the line above, so the difference in the overdue mark comes from
    // the status.
    const qint64 approved = rows.addItemLine(today, {"58-00001", "A", malee, std::nullopt, matrix, "Y", "", 1});
    const qint64 detail =
        rows.addDetailLine(rows.addGroupLine(old, "58-00002"), {"58-00002", "RE", malee, std::nullopt, matrix});
    db::execute(db(), "UPDATE sample_regis_group SET first_chemist = :first WHERE first_chemist IS NULL",
                {{":first", obrien}});

    db::Query q(db(), "SELECT * FROM view_scheduled_report2 ORDER BY flag DESC, item_id");
    q.exec();
    // The fields are filled by position from the list in the loop below, so the two must keep the
    // same order. Here batch is the bare number (58/00001) and job the one with its kind in front
    // (JBL58/00001).
    struct Seen {
        QString flag, batch, job, analyst, teamLeader, firstChemist, priority, commodity, customer, newCome, dueOver;
        QVariant tmpDetected;
        qint64 analystId;
    };
    // Item lines and detail lines have ids from different tables that can be equal, so the key
    // adds a last digit for the kind: id 3 becomes 31 for an item line and 32 for a detail line.
    QMap<qint64, Seen> seen;
    while (q.next())
        seen[q.int64("item_id") * 10 + (q.text("flag") == "g" ? 1 : 2)] = {
            q.text("flag"),        q.text("job_batch_no"), q.text("batch_no"), q.text("analysts_staff"),
            q.text("team_leader"), q.text("from_to"),      q.text("piority"),  q.text("com_code"),
            q.text("customer"),    q.text("new_come"),     q.text("due_over"), q.value("tmp_detected_value"),
            q.int64("analyst_id")};
    // Three lines and not four: the group line above the detail line does not appear.
    ASSERT_EQ(seen.size(), 3);
    const Seen& first = seen[overdue * 10 + 1];
    EXPECT_EQ(first.batch, "58/00001");
    EXPECT_EQ(first.job, "JBL58/00001");
    EXPECT_EQ(first.analyst, "Malee Suksawat");
    EXPECT_EQ(first.analystId, malee);
    EXPECT_EQ(first.teamLeader, "Wichai Boonmee");
    EXPECT_EQ(first.firstChemist, "Sean O'Brien");
    EXPECT_EQ(first.priority, "Urgent");
    EXPECT_EQ(first.commodity, "RIC/Rice");
    EXPECT_EQ(first.customer, "Siam Rice Export");
    EXPECT_EQ(first.newCome, "Y");
    EXPECT_EQ(first.dueOver, "1") << "due yesterday, still processing";
    EXPECT_EQ(first.tmpDetected.toInt(), 3) << "the item's value row";
    EXPECT_EQ(seen[approved * 10 + 1].dueOver, "0") << "approved lines are never overdue";
    const Seen& member = seen[detail * 10 + 2];
    EXPECT_EQ(member.flag, "d");
    EXPECT_EQ(member.job, "JBL58/00002");
    EXPECT_EQ(member.priority, "Regular");
    EXPECT_EQ(member.newCome, "N");
    EXPECT_EQ(member.dueOver, "0") << "due today";
    // The matrix was added with the values 3 and 5; an item line reads the first and a detail line
    // the second.
    EXPECT_EQ(member.tmpDetected.toInt(), 5) << "the group member's value row";
}

TEST_F(TaskQueryTest, APageCarriesTheValuesOfTheWholeList)
{
    const auto [today, old, leader, matrix] = twoJobs();
    rows.addItemLine(today, {"58-00001", "P", malee, leader, matrix, "Y", "Y", 1});
    // Together with 58-00004 below, this checks that a line without analyst, leader or matrix
    // stays in the list and has the same values in a page as in the whole list, for both kinds of
    // line.
    rows.addItemLine(today, {"58-00003", "RR"}); // no analyst, leader nor matrix
    rows.addDetailLine(rows.addGroupLine(old, "58-00002"), {"58-00002", "P", obrien, leader, matrix});
    rows.addDetailLine(rows.addGroupLine(old, "58-00004"), {"58-00004", "RR"});
    db::execute(db(),
                "UPDATE sample_regis_group SET first_chemist = :first WHERE sample_no IN ('58-00001', '58-00002')",
                {{":first", obrien}});
    rows.addDocument("58-00001", rows.methodId(), true);
    const TaskQuery query(db(), all());

    // Each line's columns as the list shows them, by its key.
    const auto valuesByLine = [](db::Query& q) {
        QMap<QString, QVariantList> found;
        while (q.next()) {
            const QSqlRecord record = q.raw().record();
            QVariantList values;
            // Columns whose names begin with sort_ are left out, so the two queries may differ in
            // them. The other values are compared by position and must come in the same column
            // order.
            for (int i = 0; i < record.count(); ++i) {
                if (!record.fieldName(i).startsWith(QLatin1String("sort_")))
                    values << record.value(i);
            }
            found[q.text("key_flag") + q.text("key_id")] = values;
        }
        return found;
    };
    // The unpaged list is the yardstick: whatever the order or page, a line must carry the values
    // that it has here.
    db::Query whole = query.wholeTaskList();
    const QMap<QString, QVariantList> expected = valuesByLine(whole);
    ASSERT_EQ(expected.size(), 4);
    struct Case {
        const char* name;
        db::PageRequest request;
        int rows;
        int lines;
    };
    // With four lines in the list, skipping 1 with a size of 2 leaves two lines, and skipping 3
    // leaves one.
    const std::vector<Case> cases = {
        {"own order", {}, TaskQuery::kRowsPerPage, 4},
        {"own order, second page", {.rowsRead = 1}, 2, 2},
        {"by team leader",
         {.sortField = QStringLiteral("team_leader"), .descending = false},
         TaskQuery::kRowsPerPage,
         4},
        {"by customer descending, last page",
         {.sortField = QStringLiteral("customer"), .descending = true, .rowsRead = 3},
         TaskQuery::kRowsPerPage,
         1},
    };
    for (const Case& c : cases) {
        db::Query page = *TaskQuery(db(), all(), c.rows).page(c.request).rows;
        const QMap<QString, QVariantList> found = valuesByLine(page);
        EXPECT_EQ(found.size(), c.lines) << c.name;
        // A line that is not in the whole list gets an empty list as its expected value, so a
        // stray line fails here too.
        for (auto line = found.cbegin(); line != found.cend(); ++line)
            EXPECT_EQ(line.value(), expected.value(line.key())) << c.name << " " << line.key().toStdString();
    }
}

TEST_F(TaskQueryTest, SearchConditionsReachBothBranchesOfTheViews)
{
    // Literal values: only the plan is read. SQLite names the index of every step; PostgreSQL, which
    // plans by statistics that these small tables do not have, shows each condition at the tables of
    // both branches (item lines and detail lines).
    const QString prefix = isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
    auto plan = [&](const QString& where) {
        db::Query q(db(), prefix
                              + "SELECT flag, item_id, doc_amt FROM view_scheduled_report2 WHERE sample_no <> '' AND "
                              + where);
        q.exec();
        QStringList text;
        // Takes the last column of each plan row: in SQLite that is the text of the step, after
        // its numbers, and in PostgreSQL it is the one column there is.
        while (q.next())
            text << q.raw().record().value(q.raw().record().count() - 1).toString();
        return text.join('\n');
    };
    // The view calls the column analyst_id, while the plan must show it as analysts_staff, the
    // column of the tables beneath. That is the sign that the condition has reached them.
    const QString ownTasks =
        plan(QStringLiteral("analyst_id = %1 AND status IN ('P', 'RR') AND regis_flag IN ('L')").arg(malee));
    const QString batch = plan("regis_flag IN ('L') AND job_batch_no = '58/00001' AND status IN ('P')");
    const QString days = plan("receive_date >= '2015-05-01' AND receive_date < '2015-06-01' AND status IN ('F')");
    if (isPostgres()) {
        // Two matches mean one for each branch; a condition applied above the union of the
        // branches would appear once.
        EXPECT_EQ(ownTasks.count(QStringLiteral("analysts_staff = %1").arg(malee)), 2) << ownTasks.toStdString();
        EXPECT_EQ(batch.count("batch_no)::text = '58/00001'"), 2) << batch.toStdString();
        EXPECT_EQ(days.count("receive_date >= '2015-05-01"), 2) << days.toStdString();
    } else {
        // In SQLite's plan g stands for the item lines and d for the detail lines. SEARCH with
        // both columns named means that analyst and status narrow the index together, where SCAN
        // would read every entry.
        EXPECT_TRUE(
            ownTasks.contains("SEARCH g USING INDEX ix_sample_regis_group_analyst (analysts_staff=? AND status=?)"))
            << ownTasks.toStdString();
        EXPECT_TRUE(
            ownTasks.contains("SEARCH d USING INDEX ix_sample_regis_detail_analyst (analysts_staff=? AND status=?)"))
            << ownTasks.toStdString();
        // Both branches join the same job table, so the same step has to appear twice.
        EXPECT_EQ(batch.count("SEARCH sr USING INDEX ux_sample_regis_batch (regis_flag=? AND batch_no=?)"), 2)
            << batch.toStdString();
    }
}

TEST(DemoTasksTest, TheDemoChemistFindsWorkOnTheFirstDay)
{
    // Uses a database of its own, because the expected statuses hold for the demo data alone and
    // the fixture would add its own staff.
    test::TestDatabase database;
    db::DemoData::load(database.db());
    db::Query chemist(database.db(), "SELECT id, name, section_id FROM staff WHERE code = 'chm'");
    chemist.exec();
    ASSERT_TRUE(chemist.next());
    TaskFilter filter;
    filter.analyst = TaskAnalyst{chemist.int64(0), chemist.text(1), chemist.optInt64(2)};
    filter.statuses = TaskFilter::statusCodes("Processing & Reworked");
    // The range ends today by the database's clock and starts one month earlier. To is set first
    // because From is derived from it.
    filter.receivedTo = database.db().serverNow().date();
    filter.receivedFrom = filter.receivedTo->addMonths(-1);
    db::Query rows = *TaskQuery(database.db(), filter).page({}).rows;
    QStringList statuses;
    while (rows.next())
        statuses << rows.text("status");
    // Sorted, so that the check depends on how many tasks of each status are found and not on
    // their dates.
    statuses.sort();
    EXPECT_EQ(statuses, QStringList({"P", "P", "P", "RR"}));
}
