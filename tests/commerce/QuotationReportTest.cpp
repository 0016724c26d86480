#include "commerce/QuotationMoney.h"
#include "commerce/QuotationStore.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"
#include "QuotationFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

// The command line prints a quotation without a window, with the figures that the window passes.
TEST(QuotationReportCommandLine, PrintsTheMembersTheMdlAndTheNotes)
{
    if (test::engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath("lab.db");
    {
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        test::QuotationFixture fixture(database);
        const qint64 lead = fixture.addItem("Lead", 1500);
        const qint64 cadmium = fixture.addItem("Cadmium", 1600);
        const qint64 moisture = fixture.addItem("Moisture", 100);
        db::execute(database, "UPDATE item_maintance SET mdl = 0.005, mdlunit = 'mg/kg' WHERE name = 'Lead'");
        const qint64 metals = fixture.addGroup("Heavy metals", 3000, {lead, cadmium});
        QuotationStore(database).save(fixture.draft({fixture.itemLine(moisture, "Moisture", 100),
                                                     fixture.groupLine(metals, "Heavy metals", 3000, "Y", {{lead, "Lead"}, {cadmium, "Cadmium"}})}),
                                      1, pelmora::common::Role::CustomerService);
    }
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(test::sourceReportFolder()).toUtf8());
    file.close();

    const QuotationTotals totals = ComputeQuotationTotals(310000, "2", "10", "7");
    const auto print = [&](const QString& mdl) {
        return test::runPelmora({"--config", config, "--db", "sqlite:" + settings.sqlitePath, "--report", "RepQuotation.rpt",
                                 "--where", "view_quotation.quotation_id=1", "--field", "vPrint_mdl=" + mdl,
                                 "--field", "vDenote=Prices in Baht.#NS#Samples are kept 30 days.#NS#Reports in English.",
                                 "--field", "vTotal=" + totals.total, "--field", "vSamples=2", "--field", "vQtyTotal=" + totals.qtyTotal,
                                 "--field", "vDiscount=10", "--field", "vNetTotal=" + totals.netTotal, "--field", "vVat=7",
                                 "--field", "vVatAmount=" + totals.vat, "--field", "vGrandTotal=" + totals.grand, "--text", "-"});
    };
    const test::ProgramRun withMdl = print("Y");
    ASSERT_EQ(withMdl.exitCode, 0) << withMdl.err.toStdString();
    const QString& out = withMdl.out;
    EXPECT_TRUE(out.contains("Moisture")) << out.toStdString();
    EXPECT_LT(out.indexOf("Moisture"), out.indexOf("Heavy metals")) << "single items before groups";
    EXPECT_LT(out.indexOf("Heavy metals"), out.indexOf("Cadmium")) << "members under their group";
    EXPECT_TRUE(out.contains("0.005 mg/kg"));
    ASSERT_EQ(totals.grand, "5,970.60");
    EXPECT_TRUE(out.contains("5,970.60")) << "the grand total as the window shows it";
    EXPECT_TRUE(out.contains("5,580.00"));
    EXPECT_TRUE(out.contains("Prices in Baht.\nSamples are kept 30 days.\nReports in English.")) << "markers break the lines";

    const test::ProgramRun withoutMdl = print("N");
    ASSERT_EQ(withoutMdl.exitCode, 0) << withoutMdl.err.toStdString();
    EXPECT_FALSE(withoutMdl.out.contains("mg/kg")) << withoutMdl.out.toStdString();
    EXPECT_FALSE(withoutMdl.out.contains("MDL"));
}
