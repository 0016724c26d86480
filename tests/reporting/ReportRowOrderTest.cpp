// Rows that tie on a report's groups and sort keys are printed in one order, whatever plan the
// database picks for the report's statement: after the template's keys come the source's other
// columns that the template prints, ordered alike on both engines.

#include "ProgramTemplates.h"
#include "ReportFixture.h"

#include "db/DemoData.h"
#include "db/Query.h"
#include "support/ProgramRun.h"

#include <algorithm>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

// The first line where two texts differ, for a message that fits on a screen.
QString firstDifference(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1: \"%2\" became \"%3\"").arg(i + 1).arg(a.value(i), b.value(i));
    }
    return {};
}

// A session setting under which the database plans the same statements otherwise, and the
// statement that takes it back. PostgreSQL joins by hash, nested loop or merge as its settings
// allow, each giving the joined rows in another order; SQLite walks its tables backwards.
struct PlanSetting {
    QString set;
    QString reset;
};

QList<PlanSetting> otherPlans(bool postgres)
{
    if (postgres)
        return {{QStringLiteral("SET enable_hashjoin = off"), QStringLiteral("RESET enable_hashjoin")},
                {QStringLiteral("SET enable_nestloop = off"), QStringLiteral("RESET enable_nestloop")}};
    return {{QStringLiteral("PRAGMA reverse_unordered_selects = ON"),
             QStringLiteral("PRAGMA reverse_unordered_selects = OFF")}};
}

} // namespace

class ReportRowOrderTest : public ReportFixture {};

TEST_F(ReportRowOrderTest, RowsTiedOnTheSortKeyFollowTheirOtherColumnsAlikeOnBothEngines)
{
    // The note column declares a collation of a language's rules (case ignored, or lower case
    // first), the rows are stored in no order the report could keep by chance, and the last
    // column is of a type that PostgreSQL cannot order.
    const QString noteCollation = isPostgres() ? QStringLiteral("\"und-x-icu\"") : QStringLiteral("NOCASE");
    db::execute(db(), QStringLiteral("CREATE TABLE rep_tied (customer varchar(20) NOT NULL, note varchar(20) COLLATE "
                                     "%1 NULL, sample_no varchar(8) NOT NULL, detail json NULL)")
                          .arg(noteCollation));
    db::execute(db(),
                QStringLiteral(
                    "INSERT INTO rep_tied (customer, note, sample_no) VALUES ('Beta', 'x', '57-00005'), ('Alpha', 'b', "
                    "'57-00001'), ('Alpha', 'B', '57-00002'), ('Alpha', NULL, '57-00003'), "
                    "('Alpha', 'a', '57-00004'), ('Alpha', 'a', '57-00000')"));
    writeTemplate(
        QStringLiteral("tied.html"),
        QStringLiteral(
            "<!--report\nsource: rep_tied\nsort: customer\n-->\n"
            "<!--row-->\n<tr><td>{{customer}}</td><td>{{note}}</td><td>{{sample_no}}</td><td>{{detail}}</td></tr>\n"));
    // Empty values first, then texts by the code points of their characters.
    EXPECT_EQ(open(QStringLiteral("tied.rpt"))->render().text().toStdString(), "=== page 1 of 1 ===\n"
                                                                               "Alpha |  | 57-00003\n"
                                                                               "Alpha | B | 57-00002\n"
                                                                               "Alpha | a | 57-00000\n"
                                                                               "Alpha | a | 57-00004\n"
                                                                               "Alpha | b | 57-00001\n"
                                                                               "Beta | x | 57-00005\n");
}

TEST(ReportTemplateTest, AColumnMayBePrintedWhenTheTemplateNamesItAsAWord)
{
    ReportTemplate report;
    report.bands.row = QStringLiteral("<td>{{Customer}}</td><td>{{formula.head}}</td>");
    SubreportDeclaration lines;
    lines.childField = QStringLiteral("job_id");
    lines.parentField = QStringLiteral("id");
    report.subreports.append(lines);
    report.exportField = QStringLiteral("job_no");
    const struct {
        const char* column;
        bool printed;
    } cases[] = {
        {"customer", true},     // a band's tag, in another case
        {"id", true},           // a linked subreport's parent field
        {"job_no", true},       // the exported file's name
        {"customer_id", false}, // only starts with a printed word
        {"job", false},         // only a part of a word named
        {"sample_no", false},   // named nowhere
    };
    for (const auto& c : cases)
        EXPECT_EQ(report.mayPrint(QString::fromLatin1(c.column)), c.printed) << c.column;
}

class ReportPlanTest : public DbTest {};

TEST_F(ReportPlanTest, EveryTemplatePrintsTheDemoAlikeUnderOtherPlans)
{
    db::DemoData::load(db());
    const QString folder = sourceReportFolder();
    const ReportApplication application(db(), folder);
    const auto print = [&](const QString& name) { return openAsItsScreenDoes(application, name)->render().text(); };
    const QStringList names = templateNames(folder);
    QHash<QString, QString> usual;
    for (const QString& name : names)
        usual[name] = print(name);
    for (const PlanSetting& plan : otherPlans(isPostgres())) {
        SCOPED_TRACE(plan.set.toStdString());
        db::execute(db(), plan.set);
        for (const QString& name : names) {
            const QString text = print(name);
            EXPECT_TRUE(text == usual[name])
                << name.toStdString() << ", " << firstDifference(usual[name], text).toStdString();
        }
        db::execute(db(), plan.reset);
    }
}

} // namespace pelmora::test
