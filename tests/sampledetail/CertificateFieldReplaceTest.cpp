/*
 * Runs the search for certificate lines and the replacement of their fields against a test
 * database. The fixture's constructor inserts five jobs whose dates, sample IDs and analysts sit
 * on the edges of the search criteria, and keeps their ids for the tests. ReplaceSearch is read
 * either page by page, to check filters and sort orders, or whole through foundLines(), whose
 * result goes into ReplaceCertificateFields. The outcome is then read back with plain SQL, since
 * the replacement itself returns only a status. The lines must be found before the replacement is
 * called, because it works on that list and not on criteria.
 */
#include "support/CertificateJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "sampledetail/CertificateFieldReplace.h"
#include "sampledetail/ReplaceSearch.h"
#include "support/InsertedId.h"
#include "support/PagedReading.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// A row of the grid as a sort sees it: the sorted column's value (none when empty) and the row's
// place in the grid's own order (job, line, detail line or 0).
struct SortedRow {
    // An empty text is still a value here; only an invalid variant from the row becomes none.
    std::optional<QString> value;
    std::tuple<qint64, qint64, qint64> own;
    // Compares the text with its case, so it is stricter than follows(), for which 'Jar' and 'jar'
    // tie.
    friend bool operator==(const SortedRow&, const SortedRow&) = default;
};

// Whether a row may follow another in the grid sorted by a column: empty values below every value,
// texts without regard to case, rows of one value in the grid's own order.
bool follows(const SortedRow& before, const SortedRow& row, bool descending)
{
    // The pair compares has_value() first, and false is less than true, so none sorts below even
    // an empty text. Two rows without a value both give (false, "") and tie, as 'Jar' and 'jar' do
    // with (true, "jar").
    const auto key = [](const SortedRow& r) {
        return std::pair(r.value.has_value(), r.value.value_or(QString()).toLower());
    };
    // Only the column's comparison turns round when descending; tied rows keep their ascending own
    // order both ways.
    if (key(before) != key(row))
        return descending ? key(row) < key(before) : key(before) < key(row);
    // Strictly less, so a row repeated next to itself fails too.
    return before.own < row.own;
}

} // namespace

// Jobs received on different days, a sample ID shared by two jobs, a group line with its detail
// line, a cancelled line, unnumbered samples and a line without an analyst.
class CertificateFieldReplaceTest : public DbTest {
protected:
    // The order of the inserts matters: customer and analyst must have their ids before addJob()
    // and withAnalyst() read them, and a group line must exist before its detail line.
    CertificateFieldReplaceTest()
    {
        customer = jobs.addCustomer(QStringLiteral("C-01"), QStringLiteral("Siam Grain Export"));
        newCustomer = jobs.addCustomer(QStringLiteral("C-02"), QStringLiteral("O'Brien Trading"));
        // This address is what the customer replacement has to copy into cus_invoice_address.
        db::execute(db(), "UPDATE customer SET address = '12 Harbour Road' WHERE id = :id", {{":id", newCustomer}});
        method = insertedId(
            db(), QStringLiteral(
                      "INSERT INTO method (code, name, active) VALUES ('ISO-712', 'ISO 712:2009', 'A') RETURNING id"));
        analyst = jobs.addStaff(QStringLiteral("AN1"), QStringLiteral("Somchai"), QStringLiteral("Chemist"));
        moisture = jobs.addItem(QStringLiteral("Moisture"));
        protein = jobs.addItem(QStringLiteral("Protein"));
        lead = jobs.addItem(QStringLiteral("Lead (Pb)"));
        metals = jobs.addGroup(QStringLiteral("Heavy metals"));

        jobA = addJob(QStringLiteral("62/00001"), QDateTime(QDate(2015, 3, 2), QTime(9, 30)));
        moistureA = line(jobA, QStringLiteral("62-00001"), moisture);
        line(jobA, QStringLiteral("62-00001"), protein);
        metalsA =
            jobs.addGroupLine(jobA, QStringLiteral("62-00001"), metals, QStringLiteral("ICP-OES"), withAnalyst("A"));
        leadA = jobs.addDetailLine(metalsA, lead, 3, withAnalyst("A"));
        // One minute before job C: 31 March 23:59 against 1 April 00:00. A date bound that is off
        // by a day, or that stops at midnight, moves one of the two to the wrong side.
        jobB = addJob(QStringLiteral("62/00002"), QDateTime(QDate(2015, 3, 31), QTime(23, 59)));
        line(jobB, QStringLiteral("62-00002"), moisture, "C");
        jobC = addJob(QStringLiteral("62/00003"), QDateTime(QDate(2015, 4, 1), QTime(0, 0)));
        line(jobC, QStringLiteral("62-00001"), moisture);
        jobD = addJob(QStringLiteral("62/00004"), QDateTime(QDate(2015, 5, 10), QTime(8, 0)));
        // Jobs D and E both hold a sample with an empty ID, so a replacement that matched samples
        // by ID alone would join them.
        line(jobD, QStringLiteral(""), moisture);
        jobE = addJob(QStringLiteral("62/00005"), QDateTime(QDate(2015, 6, 1), QTime(8, 0)));
        line(jobE, QStringLiteral(""), moisture);
        jobs.addItemLine(jobE, QStringLiteral("62-00009"), moisture, 2); // no analyst: never found
    }

    // Sets status and analyst only; the other values stay at their defaults. Lines need the
    // analyst to be found by the search.
    LineValues withAnalyst(const char* status)
    {
        LineValues values;
        values.status = QString::fromLatin1(status);
        values.analyst = analyst;
        return values;
    }
    qint64 addJob(const QString& batchNo, const QDateTime& received)
    {
        const qint64 job = jobs.addJob(batchNo, QStringLiteral("L"), QStringLiteral("N/A"), customer);
        // 'Old address' gives customer_address a known text, so that a test can show the
        // replacement leaves that column alone.
        db::execute(db(),
                    "UPDATE sample_regis SET receive_date = :at, customer_address = 'Old address' WHERE id = :job",
                    {{":at", received}, {":job", job}});
        return job;
    }
    qint64 line(qint64 job, const QString& sampleNo, qint64 item, const char* status = "F")
    {
        return jobs.addItemLine(job, sampleNo, item, 1, withAnalyst(status));
    }

    // "batch item" of every row, read through a list in pages (two jobs, or three rows sorted by a
    // column, a page), in the order read.
    QStringList pages(const ReplaceCriteria& criteria, const QString& sortField = {}, bool descending = false)
    {
        QStringList rows;
        for (const QVariantMap& row :
             readEveryPage(std::make_shared<ReplaceSearch>(db(), criteria, 2, 3), sortField, descending))
            rows << row.value("batch_no").toString() + QLatin1Char(' ') + row.value("item_name").toString();
        return rows;
    }
    // Every row of the grid sorted by a field, read through a list in pages of the given size.
    QList<SortedRow> sortedRows(const QString& field, bool descending, int rowsPerPage)
    {
        QList<SortedRow> rows;
        for (const QVariantMap& row : readEveryPage(
                 std::make_shared<ReplaceSearch>(db(), ReplaceCriteria{}, 2, rowsPerPage), field, descending)) {
            const QVariant value = row.value(field);
            // toLongLong() turns a missing id into 0, so an item line without a detail id sorts
            // before the detail lines of the same group-table row.
            rows << SortedRow{
                value.isValid() ? std::optional(value.toString()) : std::nullopt,
                {row.value("rid").toLongLong(), row.value("gid").toLongLong(), row.value("did").toLongLong()}};
        }
        return rows;
    }
    // Sorted by text, so the expected rows of a criterion don't depend on the list's order, which
    // has its own tests.
    QStringList search(const ReplaceCriteria& criteria)
    {
        QStringList rows = pages(criteria);
        rows.sort();
        return rows;
    }
    QList<FoundLine> found(const ReplaceCriteria& criteria) { return ReplaceSearch(db(), criteria).foundLines(); }
    QString text(const QString& sql, qint64 id)
    {
        db::Query q(db(), sql);
        q.bind(":id", id).exec();
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }

    // Initialised before the constructor's body runs, which inserts everything through it.
    CertificateJobs jobs{db()};
    qint64 customer = 0, newCustomer = 0, method = 0, analyst = 0;
    qint64 moisture = 0, protein = 0, lead = 0, metals = 0;
    qint64 jobA = 0, jobB = 0, jobC = 0, jobD = 0, jobE = 0;
    qint64 moistureA = 0, metalsA = 0, leadA = 0;
};

TEST_F(CertificateFieldReplaceTest, TheSearchFindsItemAndDetailLinesByEachCriterion)
{
    const QString all =
        QStringLiteral("62/00001 Lead (Pb),62/00001 Moisture,62/00001 Protein,62/00002 Moisture,62/00003 Moisture,"
                       "62/00004 Moisture,62/00005 Moisture");
    struct Case {
        const char* name;
        ReplaceCriteria criteria;
        QString rows;
    };
    // The sample range is compared as text: '' lies below "62-00002", and 62-00009 lies inside but
    // its line has no analyst, so one row is left. The upper date takes in its whole day. The
    // group criterion gives the detail line and not the group line itself, and two criteria must
    // both hold, so moisture within metals finds nothing.
    const QList<Case> cases{
        {"no criterion, a cancelled line too", ReplaceCriteria{}, all},
        {"received from only", ReplaceCriteria{.receivedFrom = QDate(2015, 4, 1)},
         "62/00003 Moisture,62/00004 Moisture,62/00005 Moisture"},
        {"received to only, 23:59 of the last day", ReplaceCriteria{.receivedTo = QDate(2015, 3, 31)},
         "62/00001 Lead (Pb),62/00001 Moisture,62/00001 Protein,62/00002 Moisture"},
        {"received on one day", ReplaceCriteria{.receivedFrom = QDate(2015, 3, 31), .receivedTo = QDate(2015, 3, 31)},
         "62/00002 Moisture"},
        {"sample IDs as text", ReplaceCriteria{.sampleFrom = "62-00002", .sampleTo = "62-00009"}, "62/00002 Moisture"},
        {"item", ReplaceCriteria{.itemId = lead}, "62/00001 Lead (Pb)"},
        {"group", ReplaceCriteria{.groupId = metals}, "62/00001 Lead (Pb)"},
        {"item of no group line", ReplaceCriteria{.itemId = moisture, .groupId = metals}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(c.criteria).join(','), c.rows) << c.name;
    EXPECT_TRUE(ReplaceCriteria{}.isEmpty());
    // "rid" is a field of the rows but not one the list can be sorted by, so it has no order.
    EXPECT_FALSE(ReplaceSearch(db(), {}).declaration().order(QStringLiteral("rid")).has_value());
}

// Five jobs at two a page make three pages: A and B, C and D, then E. Seven rows at three a page
// make pages of 3, 3 and 1. Sorted by item name descending, the five Moisture rows take places 2
// to 6, so the tie runs across the first page break and only the list's own order can keep rows
// from being lost or repeated there.
TEST_F(CertificateFieldReplaceTest, TheListIsReadInPagesByJobOrInTheOrderOfAColumn)
{
    // Its own order: jobs by id, an item line before the detail lines of its group; two jobs a page.
    EXPECT_EQ(pages({}).join(','),
              "62/00001 Moisture,62/00001 Protein,62/00001 Lead (Pb),62/00002 Moisture,62/00003 Moisture,"
              "62/00004 Moisture,62/00005 Moisture");
    // A header's order from the database, three rows a page, ties in the list's own order.
    EXPECT_EQ(pages({}, "item_name", true).join(','),
              "62/00001 Protein,62/00001 Moisture,62/00002 Moisture,62/00003 Moisture,"
              "62/00004 Moisture,62/00005 Moisture,62/00001 Lead (Pb)");
    EXPECT_EQ(pages({.receivedFrom = QDate(2015, 4, 1)}, "batch_no", true).join(','),
              "62/00005 Moisture,62/00004 Moisture,62/00003 Moisture");
    // Asking for an unsortable field is an error; the list does not fall back to its own order.
    EXPECT_THROW(ReplaceSearch(db(), {}).page({.sortField = "rid"}), db::DbError);
    // An upper bound alone already counts as a criterion.
    EXPECT_FALSE(ReplaceCriteria{.sampleTo = "62-00001"}.isEmpty());
    // In every order, both ways, in pages of one row or job, of two, and of the list's own size.
    ExpectEveryPageSizeReadsTheWholeList(
        [&](int perPage) {
            // One size serves both kinds of page, so the jobs are capped at kJobsPerPage when the
            // size is the larger kind meant for rows.
            return std::make_shared<ReplaceSearch>(db(), ReplaceCriteria{},
                                                   std::min(perPage, ReplaceSearch::kJobsPerPage), perPage);
        },
        {1, 2, ReplaceSearch::kRowsPerPage}, ReplaceSearch(db(), {}).declaration().identity);
}

TEST_F(CertificateFieldReplaceTest, AHeaderClickReadsEveryColumnsOrderPageByPage)
{
    // Texts that differ only in case, empty texts, empty values and ties in every column sorted.
    const std::initializer_list<std::pair<QString, QVariant>> jobIds{
        {":a", jobA}, {":b", jobB}, {":c", jobC}, {":d", jobD}, {":e", jobE}};
    // A CASE without ELSE gives NULL. Ascending by packaging the rows must come as job B (NULL), E
    // (''), C ('bag'), then A's three rows and D's one, which tie on 'Jar' and 'jar'.
    db::execute(
        db(),
        "UPDATE sample_regis SET packaging_detail = CASE id WHEN :a THEN 'Jar' WHEN :c THEN 'bag' WHEN :d THEN 'jar' WHEN :e THEN '' END,"
        " customer_cert = CASE id WHEN :a THEN 'siam' WHEN :c THEN 'Siam' END,"
        " due_date = CASE WHEN id IN (:b, :d) THEN receive_date END",
        jobIds);
    // The note has the same mix: A and C tie apart from case, E is empty, B and D are NULL. The
    // ELSE branches keep the fixture's texts, so only one job differs in each of those two
    // columns.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET note = CASE sample_regis_id WHEN :a THEN 'Keep dry' WHEN :c THEN 'keep DRY' WHEN :e THEN '' END,"
        " method_code = CASE sample_regis_id WHEN :b THEN 'ISO-712' WHEN :d THEN 'AOAC' END,"
        " sample_description = CASE WHEN sample_regis_id = :d THEN 'paddy' ELSE sample_description END,"
        " customer_reference = CASE WHEN sample_regis_id = :e THEN NULL ELSE customer_reference END",
        jobIds);
    db::execute(db(), "UPDATE sample_regis_detail SET method_code = 'ICP', method_detail = 'icp-oes'");

    for (const char* field :
         {"batch_no", "receive_date", "due_date", "sample_no", "sample_description", "customer_reference", "item_code",
          "item_name", "method_code", "method_detail", "cus_cer_name", "packaging_detail", "note"}) {
        for (const bool descending : {false, true}) {
            // A hundred rows a page is more than the seven there are, so this reading meets no
            // page break and serves as the reference for the smaller pages.
            const QList<SortedRow> whole = sortedRows(QString::fromLatin1(field), descending, 100);
            // Stops here on a wrong count; an empty list would otherwise pass the loop below
            // without a single comparison.
            ASSERT_EQ(whole.size(), 7) << field;
            // Comparing neighbours is enough, because the order is transitive.
            for (qsizetype i = 1; i < whole.size(); ++i)
                EXPECT_TRUE(follows(whole.at(i - 1), whole.at(i), descending))
                    << field << (descending ? " descending, row " : " row ") << i;
            // Equality covers the ids as well as the value, so a row dropped, repeated or swapped
            // with a tied one at a page break shows up.
            EXPECT_EQ(sortedRows(QString::fromLatin1(field), descending, 3), whole)
                << field << " read three rows a page";
        }
    }
}

TEST_F(CertificateFieldReplaceTest, TheCustomerAndPackagingGoToTheJobsFound)
{
    // Equal bounds pick one sample ID: three lines in job A (moisture, protein, lead) and one in
    // job C.
    const QList<FoundLine> lines = found({.sampleFrom = "62-00001", .sampleTo = "62-00001"});
    ASSERT_EQ(lines.size(), 4);
    // The packaging has spaces at both ends, which must be trimmed, and an apostrophe inside,
    // which must survive, as must the one in the customer's name.
    ASSERT_EQ(ReplaceCertificateFields(
                  db(), lines,
                  {.customerId = newCustomer, .packaging = QStringLiteral("  Sample is contained in jar's bag ")}),
              ReplaceResult::Done);
    for (const qint64 job : {jobA, jobC}) {
        EXPECT_EQ(
            text(
                "SELECT customer_cert || '|' || cus_invoice_address || '|' || customer_address || '|' || packaging_detail"
                " FROM sample_regis WHERE id = :id",
                job),
            "O'Brien Trading|12 Harbour Road|Old address|Sample is contained in jar's bag");
    }
    // Job B was not among the lines found. coalesce is needed because one NULL would make the
    // whole concatenation NULL and hide the other column.
    EXPECT_EQ(
        text("SELECT coalesce(customer_cert, '-') || coalesce(packaging_detail, '-') FROM sample_regis WHERE id = :id",
             jobB),
        "--");

    // A customer deleted meanwhile writes nothing.
    EXPECT_EQ(ReplaceCertificateFields(db(), found({.receivedTo = QDate(2015, 3, 31)}), {.customerId = 9999}),
              ReplaceResult::Done);
    // Job B is the one to check: it was among the lines found and had no customer yet, while job A
    // already carries the name from the first replacement.
    EXPECT_EQ(text("SELECT coalesce(customer_cert, '-') FROM sample_regis WHERE id = :id", jobB), "-");
}

TEST_F(CertificateFieldReplaceTest, TheMethodGoesToTheLinesFoundAndOnRequestToTheirGroupLines)
{
    // A table name can't be a bound parameter, so it is put into the text and only the id is
    // bound. The result is empty when one of the three columns is NULL, since the bars would
    // otherwise remain.
    const auto methodOf = [&](const char* table, qint64 id) {
        return text(
            QStringLiteral("SELECT method_code || '|' || method_detail || '|' || method_id FROM %1 WHERE id = :id")
                .arg(QLatin1String(table)),
            id);
    };
    const QString replaced = QStringLiteral("ISO-712|ISO 712:2009|%1").arg(method);

    // The group criterion finds only the lead detail line, so without the flag its own row alone
    // gets the method.
    ASSERT_EQ(ReplaceCertificateFields(db(), found({.groupId = metals}), {.methodId = method}), ReplaceResult::Done);
    EXPECT_EQ(methodOf("sample_regis_detail", leadA), replaced);
    EXPECT_EQ(methodOf("sample_regis_group", metalsA), "") << "the group line keeps its method";
    EXPECT_EQ(methodOf("sample_regis_group", moistureA), "");

    ASSERT_EQ(
        ReplaceCertificateFields(db(), found({.groupId = metals}), {.methodId = method, .methodOnGroupLines = true}),
        ReplaceResult::Done);
    EXPECT_EQ(methodOf("sample_regis_group", metalsA), replaced);

    // Finds job A's moisture line alone. An item line is itself a row of the group table, so it
    // gets the method there without methodOnGroupLines.
    ASSERT_EQ(ReplaceCertificateFields(db(), found({.receivedTo = QDate(2015, 3, 2), .itemId = moisture}),
                                       {.methodId = method}),
              ReplaceResult::Done);
    EXPECT_EQ(methodOf("sample_regis_group", moistureA), replaced);

    // Unlike an unknown customer, an unknown method is reported, and the note given in the same
    // call is not written either.
    EXPECT_EQ(
        ReplaceCertificateFields(db(), found({.itemId = protein}), {.methodId = 9999, .note = QStringLiteral("x")}),
        ReplaceResult::MethodGone);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE note = 'x'"), 0);
}

TEST_F(CertificateFieldReplaceTest, DescriptionAndNoteGoToTheWholeSampleOfItsJobOnly)
{
    // Found by one detail line of 62-00001 in job A: every group-table row of that sample changes,
    // the sample of the same ID in job C does not.
    ASSERT_EQ(ReplaceCertificateFields(
                  db(), found({.itemId = lead}),
                  {.description = QStringLiteral(" Farmer's rice "), .note = QStringLiteral(" Keep dry ")}),
              ReplaceResult::Done);
    // The three rows are the moisture line, the protein line and the group line above the lead
    // detail. Both texts arrive trimmed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE sample_regis_id = %1"
                                   " AND sample_description = 'Farmer''s rice' AND note = 'Keep dry'")
                        .arg(jobA)),
              3);
    // The same count without the job condition: a fourth row would be the one in job C.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE sample_description = 'Farmer''s rice'"), 3);

    // An unnumbered sample: only the row found; an empty text clears.
    ASSERT_EQ(ReplaceCertificateFields(db(),
                                       found({.receivedFrom = QDate(2015, 5, 1), .receivedTo = QDate(2015, 5, 31)}),
                                       {.description = QStringLiteral("Paddy"), .note = QStringLiteral("   ")}),
              ReplaceResult::Done);
    // Only job D was received in May. A note of blanks is trimmed and stored as an empty text, not
    // as NULL, which note = '' would not match.
    EXPECT_EQ(
        count(QStringLiteral(
                  "SELECT count(*) FROM sample_regis_group WHERE sample_regis_id = %1 AND sample_description = 'Paddy'"
                  " AND note = ''")
                  .arg(jobD)),
        1);
    // Job E's sample has an empty ID too and must not be taken for the same sample.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE sample_description = 'Paddy'"), 1);
}

TEST_F(CertificateFieldReplaceTest, AFailureInTheLastFieldLeavesEveryFieldAsItWas)
{
    // Covers both tables the earlier fields go to. The group line has one detail line, so the join
    // gives one row, and each coalesce keeps a NULL from blanking the whole text.
    const auto snapshot = [&] {
        return text(
            "SELECT coalesce(g.method_detail, '-') || '|' || coalesce(g.sample_description, '-') || '|' || coalesce(g.note, '-')"
            " || '|' || coalesce(d.method_detail, '-') FROM sample_regis_group g JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id"
            " WHERE g.id = :id",
            metalsA);
    };
    const QString before = snapshot();
    // Packaging is the one field of this call kept in sample_regis, so the call fails there while
    // the method, description and note go to other tables.
    RefuseUpdatesOf(db(), QStringLiteral("sample_regis"));
    EXPECT_THROW(ReplaceCertificateFields(db(), found({.groupId = metals}),
                                          {.methodId = method,
                                           .methodOnGroupLines = true,
                                           .description = QStringLiteral("New"),
                                           .note = QStringLiteral("New"),
                                           .packaging = QStringLiteral("Jar")}),
                 db::DbError);
    // Holds only if the replacement is all or nothing: writes made before the failure have to be
    // rolled back with it.
    EXPECT_EQ(snapshot(), before);
}

} // namespace pelmora::test
