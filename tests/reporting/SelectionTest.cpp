/*
 * Checks conditions on report records in two ways: by the ids of the rows they select from the
 * database, and by the formula text they are written out as. Conditions are built in code from f()
 * and the Selection functions, or parsed by ConditionText from command-line text, and both ways
 * give a condition that can be run or written out. The tests that select rows share the fixture's
 * rows, ids 1 to 4, and add their own from id 5 up; the formula and parsing tests need no
 * database.
 */
#include "ReportFixture.h"

#include "db/Query.h"
#include "reporting/ConditionText.h"
#include "reporting/RecordSource.h"
#include "reporting/ReportError.h"
#include "reporting/ReportTemplate.h"

#include <optional>

using namespace pelmora::reporting;

namespace {

using Ids = QList<qint64>;

// The name may carry its view, as in view_rep_sample.sample_no, or stand alone, as in qty. It is
// not checked here: a name that no view knows fails only when the condition is run, so the formula
// tests can use made-up names.
FieldCondition f(const char* name)
{
    return Selection::field(QString::fromUtf8(name));
}

} // namespace

namespace pelmora::test {

// The tests that need no database use TEST under suite names of their own, because GoogleTest does
// not let TEST and TEST_F share one suite.
class SelectionTest : public ReportFixture {};

// The expected ids rest on the fixture's rows, whose qty is 10, 5, 7 and 0 for ids 1 to 4. In the
// nested case, Alpha Foods gives rows 1 and 2 and a qty of 0 adds row 4; rows 1 and 4 have no
// note, so only row 2 is left. Changing a fixture row means working these lists out again.
TEST_F(SelectionTest, EachConstructSelectsTheRightRowsOnTheView)
{
    const QString thai = QStringLiteral("บริษัท ข้าวไทย");
    // Two cases guard against plain SQL comparisons. Equality with a null value has to become a
    // null test, since "= NULL" is true for no row. A range of whole days has to reach the start
    // of the day after its last: row 2 is stamped on 15 June 2015 at 23:30 or later, and an upper
    // bound of midnight on 15 June would lose it.
    const struct {
        const char* name;
        Condition condition;
        Ids ids;
    } cases[] = {
        {"eq text", f("view_rep_sample.sample_no").eq("57-00002"), {2}},
        {"eq Thai text", f("customer").eq(thai), {3}},
        {"eq text with a quote is bound, not pasted", f("note").eq("o'k"), {3}},
        {"ne integer", f("qty").ne(5), {1, 3, 4}},
        {"lt decimal", f("price").lt(12.5), {2, 4}},
        {"le decimal", f("price").le(12.5), {1, 2, 4}},
        {"gt date", f("received").gt(QDate(2015, 6, 15)), {3, 4}},
        {"ge date-time", f("stamped").ge(QDateTime({2015, 6, 15}, {23, 30})), {2, 3, 4}},
        {"field to field", f("qty").compare(CompareOp::Gt, f("price")), {2}},
        {"field equals field", f("qty").eq(f("qty")), {1, 2, 3, 4}},
        {"between integers, both ends included", f("qty").between(5, 7), {2, 3}},
        {"whole days on a date", f("received").betweenDays({2015, 6, 15}, {2015, 6, 30}), {2, 3}},
        {"whole days on a date-time keep the last day",
         f("stamped").betweenDays({2015, 6, 1}, {2015, 6, 30}),
         {1, 2, 3}},
        {"one whole day on a date-time", f("stamped").betweenDays({2015, 6, 15}, {2015, 6, 15}), {2}},
        {"in", f("sample_no").in({QStringLiteral("57-00001"), QStringLiteral("57-00004")}), {1, 4}},
        {"empty in matches nothing", f("sample_no").in({}), {}},
        {"like any case", f("customer").like("*FOODS"), {1, 2}},
        {"like one character", f("customer").like("Beta?Trade"), {4}},
        {"like keeps SQL wildcards literal", f("customer").like("Alpha_Foods"), {}},
        {"like literal underscore", f("customer").like("beta_*"), {4}},
        {"is null", f("note").isNull(), {1, 4}},
        {"not null", f("note").notNull(), {2, 3}},
        {"eq null is null", f("note").eq(QVariant()), {1, 4}},
        {"and, or, not nested", (f("customer").eq("Alpha Foods") || f("qty").eq(0)) && !f("note").isNull(), {2}},
        {"not of an or", !(f("qty").eq(10) || f("qty").eq(0)), {2, 3}},
        {"all records", Selection::all(), {1, 2, 3, 4}},
        {"not all records", !Selection::all(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(select(c.condition), c.ids) << c.name << ": " << c.condition.formulaText().toStdString();
}

TEST_F(SelectionTest, DaysSinceCountsWholeDaysByTheDatabaseClock)
{
    // The row's dates are counted back from the server's time, not this machine's, so a different
    // clock or time zone here cannot move the row to another day count.
    const QDateTime now = db().serverNow();
    db::Query q(
        db(),
        QStringLiteral(
            "INSERT INTO rep_sample (id, sample_no, customer, qty, price, received, stamped, note) VALUES (5, '57-00005', 'Gamma', 1, 1, :received, :stamped, NULL)"));
    q.bind(QStringLiteral(":received"), now.date().addDays(-3))
        .bind(QStringLiteral(":stamped"), now.addDays(-3))
        .exec();

    // The new row is exactly 3 days old and the fixture's rows are far older, so 3 sits on the
    // boundary: Le finds row 5 alone, Lt finds nothing, and Ge finds all five.
    const struct {
        CompareOp op;
        int days;
        Ids ids;
    } cases[] = {
        {CompareOp::Eq, 3, {5}},          {CompareOp::Le, 3, {5}},
        {CompareOp::Lt, 3, {}},           {CompareOp::Ge, 3, {1, 2, 3, 4, 5}},
        {CompareOp::Gt, 3, {1, 2, 3, 4}}, {CompareOp::Ne, 3, {1, 2, 3, 4}},
    };
    // Both columns must give the same ids, so the time of day in stamped must not change the
    // count.
    for (const auto& c : cases) {
        EXPECT_EQ(select(f("received").daysSince(c.op, c.days)), c.ids) << int(c.op);
        EXPECT_EQ(select(f("stamped").daysSince(c.op, c.days)), c.ids) << "date-time " << int(c.op);
    }
}

TEST_F(SelectionTest, ATextComparedWithoutItsLineBreaks)
{
    db::Query q(
        db(),
        QStringLiteral(
            "INSERT INTO rep_sample (id, sample_no, customer, qty, price, received, stamped, note) VALUES (:id, '57-00009', 'Gamma', 1, 1, :day, :day, :note)"));
    const QDate day(2015, 6, 1);
    // One prepared statement is run four times with new values. Each pair deduces its text as a
    // const char*, so literals of different lengths still fit in one list.
    for (const auto& [id, note] : {std::pair{5, "two\r\nlines"}, std::pair{6, "two\nlines"}, std::pair{7, "twolines"},
                                   std::pair{8, "two lines"}})
        q.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":day"), day)
            .bind(QStringLiteral(":note"), QString::fromUtf8(note))
            .exec();
    // Carriage returns and line feeds are removed from the column only. Rows 5, 6 and 7 all become
    // "twolines", while row 8 keeps its space and stays out. A search text that holds a line feed
    // itself can therefore match no row.
    EXPECT_EQ(select(f("note").eqWithoutLineBreaks(QStringLiteral("twolines"))), Ids({5, 6, 7}));
    EXPECT_EQ(select(f("note").eqWithoutLineBreaks(QStringLiteral("two\nlines"))), Ids())
        << "the text is taken as it is";
}

TEST_F(SelectionTest, UnknownFieldsAreErrorsNamingTheReport)
{
    // The three cases are a name the view lacks, a known column under another view's name, and an
    // unknown name on the right-hand side of a comparison.
    for (const Condition& c : {f("nothing").eq(1), f("other_view.qty").eq(1), f("qty").eq(f("missing"))}) {
        try {
            // The error is expected from running the condition. The conditions are built outside
            // the try, so an error thrown while building them would not be caught here.
            select(c);
            ADD_FAILURE() << c.formulaText().toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.reportName(), QStringLiteral("probe"));
        }
    }
}

TEST(SelectionFormula, ReadsLikeTheOldFormulas)
{
    // Brackets appear only where the meaning needs them: an "or" inside an "and" gets them, while
    // an "and" within an "and" is written flat. A quote inside a text is doubled, and a day range
    // ends before the following day, so 30 June becomes "< Date(2015,7,1)".
    const struct {
        Condition condition;
        const char* text;
    } cases[] = {
        {f("view_report_cer.sample_no").eq("57-00001"), "{view_report_cer.sample_no} = '57-00001'"},
        {f("v.note").eq("o'k"), "{v.note} = 'o''k'"},
        {f("v.qty").ge(5) && (f("v.a").eq("x") || !f("v.c").isNull()),
         "{v.qty} >= 5 and ({v.a} = 'x' or not (isNull({v.c})))"},
        {f("a").eq(1) && f("b").eq(2) && (f("c").eq(3) && f("d").eq(4)), "{a} = 1 and {b} = 2 and {c} = 3 and {d} = 4"},
        {(f("a").eq(1) || f("b").eq(2)) || f("c").eq(3), "{a} = 1 or {b} = 2 or {c} = 3"},
        {f("d").betweenDays({2015, 6, 1}, {2015, 6, 30}), "{d} >= Date(2015,6,1) and {d} < Date(2015,7,1)"},
        {f("n").between(1.5, 2), "{n} in 1.5 to 2"},
        {f("n").in({QStringLiteral("a"), QStringLiteral("b")}), "{n} in ['a', 'b']"},
        {f("t").ge(QDateTime({2015, 6, 15}, {23, 30})), "{t} >= DateTime(2015,6,15,23,30,0)"},
        {f("d").daysSince(CompareOp::Ge, 30), "CurrentDate - {d} >= 30"},
        {f("a").compare(CompareOp::Ne, f("b")), "{a} <> {b}"},
        {f("c").like("Alpha*"), "{c} like 'Alpha*'"},
        {f("g.d").eqWithoutLineBreaks("o'k"), "replace(replace({g.d},chr(10),''),chr(13),'') = 'o''k'"},
        {f("c").notNull(), "not isNull({c})"},
        {Selection::all(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.condition.formulaText().toStdString(), c.text);
}

TEST(ConditionTextTest, ReadsCommandLineConditions)
{
    // No column types are given here, so a value is read by its form: 2.5 as a number, 17-06-2015
    // as day, month and year, and a bare word such as Kilogram as text.
    const struct {
        const char* text;
        const char* formula;
    } good[] = {
        {"unit.id>=1", "{unit.id} >= 1"},
        {"code = 'K''G'", "{code} = 'K''G'"},
        {"price < 2.5", "{price} < 2.5"},
        {"received = 17-06-2015", "{received} = Date(2015,6,17)"},
        {"name like 'Milli*'", "{name} like 'Milli*'"},
        {"remarks is not null", "not isNull({remarks})"},
        {"remarks IS NULL", "isNull({remarks})"},
        {"name <> Kilogram", "{name} <> 'Kilogram'"},
    };
    QString error;
    for (const auto& c : good) {
        const auto condition = ConditionText::parse(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(condition) << c.text << ": " << error.toStdString();
        EXPECT_EQ(condition->formulaText().toStdString(), c.formula);
    }
    // Refused are an empty text, a field with no operator, an unknown operator, a field starting
    // with a digit, a missing value, and extra text between the field and its operator.
    for (const char* bad : {"", "id", "id ~ 3", "1id = 3", "id =", "id; drop table unit = 1"})
        EXPECT_FALSE(ConditionText::parse(QString::fromUtf8(bad), &error)) << bad;
}

// A command-line value is read as the type of its column: a number that does not fit, or a
// fraction for a whole-number column, is refused instead of selecting rows it does not name.
TEST_F(SelectionTest, CommandLineValuesAreReadAsTheirColumnsType)
{
    const ReportTemplate probe =
        ReportTemplate::parse(QStringLiteral("probe"), QStringLiteral("<!--report\nsource: view_rep_sample\n-->"));
    const RecordSource source(db(), probe);
    // The function holds a reference to source, so source must outlive every parse that is given
    // it.
    const ConditionText::ColumnType columnType = [&source](const QString& field) { return source.columnType(field); };
    const struct {
        const char* text;
        // An empty optional means that parsing must fail; an empty list would mean a valid
        // condition that selects no rows.
        std::optional<Ids> ids; // nothing: refused
    } cases[] = {
        {"id >= 99999999999999999999999", std::nullopt},
        {"id = 2.5", std::nullopt},
        {"id = '2'", Ids{2}},
        {"qty >= 7", Ids{1, 3}},
        {"id > -99999999999999999999999", std::nullopt},
        {"note = 'rush'", Ids{2}},
    };
    for (const auto& c : cases) {
        QString error;
        const auto condition = ConditionText::parse(QString::fromUtf8(c.text), &error, columnType);
        if (!c.ids) {
            EXPECT_FALSE(condition) << c.text;
            EXPECT_TRUE(error.contains(QStringLiteral("whole number"))) << c.text << ": " << error.toStdString();
            continue;
        }
        // Stops the test on a failed parse, because the condition is dereferenced next.
        ASSERT_TRUE(condition) << c.text << ": " << error.toStdString();
        EXPECT_EQ(select(*condition), *c.ids) << c.text;
    }
    // Without a known column, a number too large for 64 bits is refused all the same.
    QString error;
    EXPECT_FALSE(ConditionText::parse(QStringLiteral("id >= 99999999999999999999999"), &error));
}

} // namespace pelmora::test
