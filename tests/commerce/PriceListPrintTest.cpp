/*
 * Tests the printing of price lists at three levels: the label texts alone, the search and report
 * documents built by PriceListPrint, and the finished output of the program. The middle level uses
 * matrices seeded by the test class. The last level builds its own SQLite file, closes it, and
 * runs the program on it twice, once for the standard list and once for the matrix list.
 */
#include "commerce/PriceListPrint.h"
#include "PriceListFixture.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"
#include "workflow/PriceEffectiveDate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

namespace {

// Returns the first formula of that name. The marker for an absent one differs from an empty
// value, so a failed comparison shows which of the two happened.
QString formula(const reporting::BatchDocument& document, const QString& name)
{
    for (const auto& [field, value] : document.formulas)
        if (field == name)
            return value.toString();
    return QStringLiteral("<missing>");
}

QStringList texts(const QList<MatrixEntry>& entries)
{
    QStringList result;
    for (const MatrixEntry& entry : entries)
        result << entry.text;
    return result;
}

// Holds three active matrices and one inactive, added out of name order so that sorting shows:
// Paddy rice comes last here and first in the results.
class PriceListPrintTest : public test::DbTest {
protected:
    PriceListPrintTest() : fixture(db()), print(db())
    {
        rice = fixture.addMatrix(QStringLiteral("R01"), QStringLiteral("Rice"));
        wheat = fixture.addMatrix(QStringLiteral("W01"), QStringLiteral("Wheat"));
        fixture.addMatrix(QStringLiteral("B01"), QStringLiteral("Barley"), QStringLiteral("N"));
        paddy = fixture.addMatrix(QStringLiteral("R02"), QStringLiteral("Paddy rice"));
    }

    test::PriceListFixture fixture;
    PriceListPrint print;
    qint64 rice = 0, wheat = 0, paddy = 0;
};

} // namespace

TEST(PriceListTextsTest, CountLabelsAndTheEffectiveDate)
{
    // Blanks around the texts belong to the expected result. Zero takes the singular "Matrix" and
    // three the plural.
    EXPECT_EQ(MatrixListCountText(0), QStringLiteral(" Total : 0 Matrix "));
    EXPECT_EQ(MatrixListCountText(3), QStringLiteral(" Total : 3 Matrixs "));
    EXPECT_EQ(MatrixSelectedCountText(2, false), QStringLiteral("Total : 2 Matrixs"));
    // The flag changes nothing but the blank at the end, which the window shows after matrices are
    // taken out of the selection.
    EXPECT_EQ(MatrixSelectedCountText(2, true), QStringLiteral("Total : 2 Matrixs "));
    EXPECT_EQ(EffectiveDateText(QDate(2016, 1, 5)), QStringLiteral("January 05, 2016"));
    EXPECT_EQ(EffectiveDateText(std::nullopt), QString());
}

TEST_F(PriceListPrintTest, TheMatrixSearchTakesPatternsAsTypedAndLeavesOutTheSelected)
{
    struct Case {
        const char* name;
        QString code, namePattern;
        QList<qint64> selected;
        QStringList expected;
    };
    // Patterns are matched without regard to case and blank ones are ignored. "%rice" finds both
    // Rice and Paddy rice, and the selected id then removes Rice. In "R'%" the quote has to be
    // matched as text: the search returns an empty list and does not break the statement.
    const QList<Case> cases{
        {"every active matrix by name and code", {}, {}, {}, {"Paddy rice R02", "Rice R01", "Wheat W01"}},
        {"blanks add no condition", QStringLiteral("  "), {}, {}, {"Paddy rice R02", "Rice R01", "Wheat W01"}},
        {"a code pattern", QStringLiteral("R%"), {}, {}, {"Paddy rice R02", "Rice R01"}},
        {"a name without wildcard is the whole name, any case", {}, QStringLiteral("rice"), {}, {"Rice R01"}},
        {"the selected ones are left out", {}, QStringLiteral("%rice"), {rice}, {"Paddy rice R02"}},
        {"an apostrophe is only a character", QStringLiteral("R'%"), {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(print.activeMatrices(c.code, c.namePattern, c.selected)), c.expected) << c.name;
}

TEST_F(PriceListPrintTest, TheMatrixListFindsItsMatricesById)
{
    // Both changes are made after the ids were taken, so the list has to look up current names by
    // id: one matrix is renamed, another no longer exists.
    db::execute(db(), QStringLiteral("UPDATE matrix SET name = 'Jasmine rice' WHERE id = :id"), {{":id", rice}});
    db::execute(db(), QStringLiteral("DELETE FROM matrix WHERE id = :id"), {{":id", paddy}});
    workflow::PriceEffectiveDate(db()).set(QDate(2016, 1, 5), 1);

    // The result keeps the order of the ids passed in: Wheat precedes Jasmine rice, which sorting
    // by name would reverse.
    const std::optional<reporting::BatchDocument> two = print.matrixList(12, {wheat, paddy, rice});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->reportName, QStringLiteral("pricelist_matrix.rpt"));
    EXPECT_EQ(formula(*two, "conditions"), QStringLiteral("Wheat, Jasmine rice"))
        << "renamed, still found; the deleted one left out";
    // Each id is quoted and joined with a comma; ids 2 and 1 would give '2', '1'. The deleted
    // matrix is missing here as well.
    EXPECT_EQ(formula(*two, "pm_matrix_id"), QStringLiteral("'%1', '%2'").arg(wheat).arg(rice));
    EXPECT_EQ(formula(*two, "eff_date"), QStringLiteral("January 05, 2016"));

    const std::optional<reporting::BatchDocument> one = print.matrixList(12, {rice});
    ASSERT_TRUE(one);
    EXPECT_EQ(formula(*one, "pm_matrix_id"), QStringLiteral("'%1'").arg(rice));
    EXPECT_EQ(formula(*one, "conditions"), QStringLiteral("Jasmine rice"));

    EXPECT_EQ(print.matrixList(12, {paddy}), std::nullopt) << "nothing printed when no selected matrix exists";
    // The standard list needs no matrix, so it returns a document directly and not an optional.
    EXPECT_EQ(print.standardList(12).reportName, QStringLiteral("pricelist_standard.rpt"));
}

// The command line prints both lists of a template without a window, as a site would.
TEST(PriceListReportCommandLine, BothListsRenderTheTemplateWithTheDateAndTheMatrices)
{
    if (test::engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    // The folder is removed with its contents when the test ends, so database and configuration
    // leave nothing behind.
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath("lab.db");
    // Both ids are declared outside the block because the command lines below need them after the
    // database object is gone.
    qint64 templateId = 0;
    qint64 rice = 0;
    {
        // The block ends this connection before the program opens the same file.
        db::Database database(settings);
        database.open();
        // The tables must exist before the fixture is constructed, since its constructor already
        // inserts a method.
        db::Migrations::apply(database);
        test::PriceListFixture fixture(database);
        const qint64 metals = fixture.addCategory(QStringLiteral("Heavy metals"));
        const qint64 lead = fixture.addItem(QStringLiteral("PB-01"), QStringLiteral("Lead"), metals, 1234.5);
        const qint64 cadmium = fixture.addItem(QStringLiteral("CD-01"), QStringLiteral("Cadmium"), metals, 800);
        const qint64 moisture = fixture.addItem(QStringLiteral("MO-01"), QStringLiteral("Moisture"), metals, 300);
        // Without a category the group is printed under N/A, which gives the order checks a second
        // category after Heavy metals.
        const qint64 group = fixture.addGroup(QStringLiteral("G-01"), QStringLiteral("Metal screen"), std::nullopt,
                                              QStringLiteral("Y"), {lead, cadmium}, 1900);
        templateId = fixture.addTemplate(QStringLiteral("PL001"), 1);
        fixture.addItemRow(templateId, moisture, QStringLiteral("per lot"));
        const qint64 groupRow = fixture.addGroupRow(templateId, group);
        fixture.addMemberRow(templateId, groupRow, group, lead);
        fixture.addMemberRow(templateId, groupRow, group, cadmium);
        rice = fixture.addMatrix(QStringLiteral("R01"), QStringLiteral("Rice"));
        // The matrix is linked to Lead within the group and to nothing else, so Cadmium and
        // Moisture must be absent from its list although the template holds them.
        db::execute(database,
                    QStringLiteral(
                        "INSERT INTO matrix_item_group (matrix_id, group_item_id, item_id, system_staff, system_date)"
                        " VALUES (:m, :g, :i, 1, '2016-01-01')"),
                    {{":m", rice}, {":g", group}, {":i", lead}});
        workflow::PriceEffectiveDate(database).set(QDate(2016, 1, 5), 1);
    }
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Points the program at the report folder of the source tree, so the reports tested are the
    // ones found there.
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(test::sourceReportFolder()).toUtf8());
    // Closing writes out buffered data before the program reads the file.
    file.close();

    // The template is chosen by a condition on the report's view, and "--text -" sends the text to
    // standard output, where the checks below can search it.
    const test::ProgramRun standard = test::runPelmora(
        {"--config", config, "--db", "sqlite:" + settings.sqlitePath, "--report", "pricelist_standard.rpt", "--where",
         QStringLiteral("view_pricelist_report.template_id=%1").arg(templateId), "--field", "eff_date=January 05, 2016",
         "--text", "-"});
    // A failed run stops the test here and shows the program's error output, as the text checks
    // would say little without it.
    ASSERT_EQ(standard.exitCode, 0) << standard.err.toStdString();
    const QString& out = standard.out;
    EXPECT_TRUE(out.contains("January 05, 2016")) << out.toStdString();
    // The stored 1234.5 is printed with a thousands separator and two decimals.
    EXPECT_TRUE(out.contains("1,234.50"));
    EXPECT_TRUE(out.contains("per lot"));
    EXPECT_LT(out.indexOf("Heavy metals"), out.indexOf("Moisture"));
    EXPECT_LT(out.indexOf("Moisture"), out.indexOf("N/A")) << "categories by name";
    EXPECT_LT(out.indexOf("Metal screen"), out.indexOf("Cadmium")) << "members under their group";

    // The three fields carry what matrixList puts into its document: the date, the matrix names
    // and the quoted ids.
    const test::ProgramRun matrix = test::runPelmora(
        {"--config", config, "--db", "sqlite:" + settings.sqlitePath, "--report", "pricelist_matrix.rpt", "--where",
         QStringLiteral("view_pricelist_matrix_report.matrix_id=%1").arg(rice), "--field", "eff_date=January 05, 2016",
         "--field", "conditions=Rice", "--field", QStringLiteral("pm_matrix_id='%1'").arg(rice), "--text", "-"});
    ASSERT_EQ(matrix.exitCode, 0) << matrix.err.toStdString();
    EXPECT_TRUE(matrix.out.contains("Sample matrix: Rice")) << matrix.out.toStdString();
    EXPECT_TRUE(matrix.out.contains("Lead"));
    EXPECT_FALSE(matrix.out.contains("Cadmium")) << "only what the matrix names";
    EXPECT_FALSE(matrix.out.contains("Moisture"));
}
