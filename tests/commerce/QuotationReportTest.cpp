/*
 * Stores one quotation in a new SQLite file, runs the program on that file and searches the text
 * it prints. The data goes in through the fixture and the quotation store and comes back only as
 * program output. The expected money is worked out by ComputeQuotationTotals from the same
 * samples, discount and VAT as the stored draft. A second run changes nothing in the file and
 * differs only in one field given as an argument.
 */
#include "QuotationFixture.h"
#include "commerce/QuotationMoney.h"
#include "commerce/QuotationStore.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

// The command line prints a stored quotation without a window, with the figures that the window
// shows after loading it; a field given on the command line stands as given.
TEST(QuotationReportCommandLine, PrintsTheMembersTheMdlTheMoneyAndTheNotes)
{
    if (test::engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    // Holds the database and the settings file, and deletes both when it goes out of scope, so it
    // has to outlive both runs.
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath("lab.db");
    {
        // The connection lives only inside this block, so it is gone before the program opens the
        // same file.
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        test::QuotationFixture fixture(database);
        const qint64 lead = fixture.addItem("Lead", 1500);
        const qint64 cadmium = fixture.addItem("Cadmium", 1600);
        const qint64 moisture = fixture.addItem("Moisture", 100);
        db::execute(database, "UPDATE item_maintance SET mdl = 0.005, mdlunit = 'mg/kg' WHERE name = 'Lead'");
        // The note mixes both kinds of line ending, and the output is expected with plain "\n"
        // throughout.
        db::execute(database, "UPDATE quotation_note SET note = :note WHERE id = 1",
                    {{":note", QStringLiteral("Prices in Baht.\r\nSamples are kept 30 days.\nReports in English.")}});
        const qint64 metals = fixture.addGroup("Heavy metals", 3000, {lead, cadmium});
        QuotationDraft draft = fixture.draft(
            {fixture.itemLine(moisture, "Moisture", 100),
             fixture.groupLine(metals, "Heavy metals", 3000, "Y", {{lead, "Lead"}, {cadmium, "Cadmium"}})});
        draft.SamplesText = "2";
        draft.DiscountText = "10";
        draft.PrintMdl = true;
        // The first quotation in an empty database gets id 1, and the --where argument below
        // relies on that.
        QuotationStore(database).save(draft, 1, pelmora::common::Role::CustomerService);
    }
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(test::sourceReportFolder()).toUtf8());
    // Closing writes out what is still buffered; the program reads this file next.
    file.close();

    const auto print = [&](const QStringList& fields) {
        QStringList arguments{"--config", config,
                              "--db",     "sqlite:" + settings.sqlitePath,
                              "--report", "RepQuotation.rpt",
                              "--where",  "view_quotation.quotation_id=1",
                              "--text",   "-"};
        for (const QString& field : fields)
            arguments << "--field" << field;
        return test::runPelmora(arguments);
    };
    const test::ProgramRun stored = print({});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    const QString& out = stored.out;
    // indexOf gives -1 for a missing text, which would pass as "before". With Moisture known to be
    // present, a missing "Heavy metals" or "Cadmium" fails the comparisons below.
    EXPECT_TRUE(out.contains("Moisture")) << out.toStdString();
    EXPECT_LT(out.indexOf("Moisture"), out.indexOf("Heavy metals")) << "single items before groups";
    EXPECT_LT(out.indexOf("Heavy metals"), out.indexOf("Cadmium")) << "members under their group";
    EXPECT_TRUE(out.contains("0.005 mg/kg")) << "the stored choice to show the MDL";
    // The lines cost 100 + 3,000 = 3,100.00. Two samples make 6,200.00, less 10 % is 5,580.00, and
    // 7 % VAT of 390.60 gives 5,970.60.
    const QuotationTotals totals = ComputeQuotationTotals(310000, "2", "10", "7");
    ASSERT_EQ(totals.grand, "5,970.60");
    EXPECT_TRUE(out.contains("Grand Total | 5,970.60")) << "the grand total as the window shows it";
    EXPECT_TRUE(out.contains("Net Total | 5,580.00"));
    EXPECT_TRUE(out.contains("Prices in Baht.\nSamples are kept 30 days.\nReports in English."))
        << "the notes, line by line";

    // The stored draft asks for the MDL, so its absence here comes from the field alone.
    const test::ProgramRun withoutMdl = print({"vPrint_mdl=N"});
    ASSERT_EQ(withoutMdl.exitCode, 0) << withoutMdl.err.toStdString();
    EXPECT_FALSE(withoutMdl.out.contains("mg/kg")) << withoutMdl.out.toStdString();
    EXPECT_FALSE(withoutMdl.out.contains("MDL"));
}
