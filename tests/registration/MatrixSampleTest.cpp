/*
 * Checks how an MRL matrix becomes a sample with test lines, first through the function that
 * builds the lines and then through the matrix button of the registration window. The first
 * fixture fills a catalogue with items and groups that differ in which values they have, and its
 * tests check order, numbering and amounts. The second fixture opens the window over a smaller
 * matrix, and its tests cover the refusals, the appended sample and the repeated press.
 */
#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "registration/MatrixSample.h"
#include "registration/ui/SampleEntryPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// The matrix "Rice 'EU'" of Thailand lists Moisture (no values), Lead (0.2 mg/kg) and Sampling
// (approved on entry) alone; Heavy metals (Lead, Cadmium) with values for Cadmium only; Tin metals
// with values for Lead (0.9); Pesticides with Zineb (12.5) and Atrazine (13.5).
class MatrixSample : public pelmora::test::DbTest {
protected:
    MatrixSample()
    {
        CatalogueFixture& c = jobs.catalogue;
        // The quotes in the name must pass through storing and lookup unchanged.
        matrix = c.addMatrix("Rice 'EU'");
        sampling = c.addItem(
            {.name = "Sampling", .price = 50.5, .methodId = jobs.icp, .staffId = jobs.somchai, .itemTypeId = 23});
        tinMetals = c.addGroup("Tin metals", 500, jobs.icp, jobs.malee, {jobs.lead});
        const qint64 zineb = c.addItem({.name = "Zineb", .price = 12.5, .methodId = jobs.icp, .staffId = jobs.malee});
        const qint64 atrazine =
            c.addItem({.name = "Atrazine", .price = 13.5, .methodId = jobs.icp, .staffId = jobs.malee});
        pesticides = c.addGroup("Pesticides", 20, jobs.icp, jobs.malee, {zineb, atrazine});

        // These rows put the items on the matrix without any values, unlike the lead row below.
        for (const qint64 item : {sampling, jobs.moisture})
            c.run("INSERT INTO matrix_mrl_item_individual (matrix_mrl_id, item_id, system_staff, system_date)"
                  " VALUES (:matrix, :item, 1, '2015-06-01')",
                  {{":matrix", matrix}, {":item", item}});
        c.addItemValues(matrix, jobs.lead, {.mrl = 0.2, .unit = "mg/kg"});
        // Lead is a member of this group too but gets no row here, so it must not appear under
        // Heavy metals.
        c.addGroupValues(matrix, jobs.heavyMetals, jobs.cadmium, {.mrl = 0.1});
        c.addGroupValues(matrix, tinMetals, jobs.lead, {.mrl = 0.9, .applyMrl = "Y"});
        // A row without any values set is enough for a member to be taken over.
        c.addGroupValues(matrix, pesticides, zineb, {});
        c.addGroupValues(matrix, pesticides, atrazine, {});
    }

    StoredJobs jobs{db()};
    qint64 matrix = 0;
    qint64 sampling = 0;
    qint64 tinMetals = 0;
    qint64 pesticides = 0;
};

// Puts the order number after each name, as in "Cadmium 4", so that one comparison covers members,
// sequence and numbering.
QStringList namesOf(const workflow::TestLineRecord& line)
{
    QStringList names;
    for (const workflow::TestDetailRecord& member : line.Details)
        names << member.ItemName + " " + QString::number(member.OrderNo);
    return names;
}

// Numbers run on through the whole sample: the item lines take 1 to 3, then the members take 4
// (Cadmium), 5 (Lead), 6 (Atrazine) and 7 (Zineb). The group lines themselves stay at 0.
TEST_F(MatrixSample, ItemLinesInNameOrderThenGroupsWithTheirValuedMembers)
{
    CatalogueReader catalogue(db());
    const QList<workflow::TestLineRecord> lines = MatrixSampleLines(catalogue, matrix);
    // Guards against a query per item or group, which would make the count grow with the matrix.
    EXPECT_EQ(catalogue.queriesRun(), 7) << "a fixed number of reads whatever the matrix holds";

    // Three item lines and three group lines. The checks below index into the list, so the test
    // stops here if the size is wrong.
    ASSERT_EQ(lines.size(), 6);
    const workflow::TestLineRecord& lead = lines[0];
    EXPECT_EQ(lead.Name, "Lead");
    EXPECT_EQ(lead.OrderNo, 1);
    EXPECT_EQ(lead.Status, "SE");
    EXPECT_EQ(lead.PirceGroupType, "Y");
    EXPECT_EQ(lead.Amount, 300);
    EXPECT_EQ(lead.MatrixMrlId, matrix);
    EXPECT_EQ(lead.MrlValue, 0.2);
    EXPECT_EQ(lead.UnitValue, "mg/kg");
    EXPECT_EQ(lead.InstrumentId, jobs.icpOes);

    const workflow::TestLineRecord& moisture = lines[1];
    EXPECT_EQ(moisture.Name, "Moisture");
    EXPECT_EQ(moisture.OrderNo, 2);
    EXPECT_FALSE(moisture.MatrixMrlId) << "an item without values still becomes a line";
    EXPECT_FALSE(moisture.MrlValue);
    EXPECT_TRUE(moisture.ApplyMrl.isEmpty());

    EXPECT_EQ(lines[2].Name, "Sampling");
    EXPECT_EQ(lines[2].Status, "A");
    EXPECT_EQ(lines[2].Amount, 50.5) << "an item line keeps the fraction of its price";

    const workflow::TestLineRecord& heavy = lines[3];
    EXPECT_EQ(heavy.Flag, "g");
    EXPECT_EQ(heavy.OrderNo, 0);
    EXPECT_EQ(heavy.Status, "SE");
    EXPECT_EQ(heavy.PirceGroupType, "N");
    // Counts both members of the group, Lead and Cadmium, although only one of them is listed
    // under the line.
    EXPECT_EQ(heavy.CountGroup, 2);
    EXPECT_EQ(heavy.MatrixMrlId, matrix);
    EXPECT_EQ(namesOf(heavy), QStringList{"Cadmium 4"}) << "only members with values under this group";
    EXPECT_EQ(heavy.Details[0].MrlValue, 0.1);
    EXPECT_EQ(heavy.Amount, 0) << "a group line carries no amount";

    EXPECT_EQ(namesOf(lines[4]), QStringList{"Lead 5"});
    // Lead also stands on this matrix as a single item with 0.2, and that value must not leak into
    // the group.
    EXPECT_EQ(lines[4].Details[0].MrlValue, 0.9) << "the values of its own group";
    EXPECT_EQ(lines[4].Details[0].ApplyMrl, "Y");

    const workflow::TestLineRecord& pesticidesLine = lines[5];
    EXPECT_EQ(namesOf(pesticidesLine), (QStringList{"Atrazine 6", "Zineb 7"}));
    // Members are rounded where item lines are not: 13.5 becomes 14 and 12.5 becomes 12, while
    // Sampling above keeps its 50.5.
    EXPECT_EQ(pesticidesLine.Details[0].Amount, 14) << "halves go to the even whole number";
    EXPECT_EQ(pesticidesLine.Details[1].Amount, 12);
    EXPECT_EQ(pesticidesLine.Amount, 0) << "not the sum of its members (26)";
}

TEST_F(MatrixSample, AMatrixListingNothingGivesNoLines)
{
    CatalogueReader catalogue(db());
    EXPECT_TRUE(MatrixSampleLines(catalogue, jobs.catalogue.addMatrix("Empty")).isEmpty());
}

// The matrix button of the registration window over the same catalogue.
class MatrixSampleWindowTest : public RegistrationWindowTest {
protected:
    MatrixSampleWindowTest()
    {
        matrix = jobs.catalogue.addMatrix("Rice 'EU'");
        jobs.catalogue.addItemValues(matrix, jobs.moisture, {.mrl = 14});
        jobs.catalogue.addGroupValues(matrix, jobs.heavyMetals, jobs.lead, {.mrl = 0.2});
    }

    // Types both names into the boxes, so a test can also enter a country or matrix that does not
    // exist.
    void press(const QString& country, const QString& matrixName)
    {
        control<QComboBox>(window, "db_country")->setEditText(country);
        control<QComboBox>(window, "db_mrl_matrix")->setEditText(matrixName);
        QTest::mouseClick(control<QPushButton>(window, "cmd_add_matrix"), Qt::LeftButton);
    }

    StoredJobs jobs{db()};
    qint64 matrix = 0;
};

// Each case has one thing wrong: no country, no matrix, a pair that does not exist, or no sample
// type. One window serves them all, because a refusal must leave the job without samples.
TEST_F(MatrixSampleWindowTest, RefusalsInTheirOrderAddNothing)
{
    struct Case {
        QString country;
        QString matrixName;
        bool typeChosen;
        QString message;
    };
    const QList<Case> cases{
        {"", "Rice 'EU'", true, "Please select country and MRL matrix"},
        {"THAILAND", "", true, "Please select country and MRL matrix"},
        {"USA", "Rice 'EU'", true, "This MRL matrix with country does not exist "},
        {"THAILAND", "Rice 'EU'", false, "Please select sample code "},
    };
    openWindow();
    for (const Case& c : cases) {
        // Clears what the case before has entered; otherwise the last case would still have the
        // rice type chosen.
        control<QLineEdit>(window, "txt_reg_sam_code")->clear();
        control<QLineEdit>(window, "txt_reg_sam_id")->clear();
        if (c.typeChosen) {
            control<QLineEdit>(window, "txt_reg_sam_code")->setText("RICE");
            // Return makes the window take up the typed code; the last case skips this step to
            // leave the type unchosen.
            QTest::keyClick(control<QLineEdit>(window, "txt_reg_sam_code"), Qt::Key_Return);
        }
        press(c.country, c.matrixName);
        EXPECT_EQ(prompter.lastText(), c.message) << c.country.toStdString() << "/" << c.matrixName.toStdString();
        EXPECT_EQ(window->job().JobSampleCount(), 0);
    }
}

TEST_F(MatrixSampleWindowTest, ANewSampleOfTheMatrixIsAppendedAndShownOnce)
{
    openWindow();
    control<QLineEdit>(window, "txt_reg_sam_code")->setText("RICE");
    QTest::keyClick(control<QLineEdit>(window, "txt_reg_sam_code"), Qt::Key_Return);
    control<QLineEdit>(window, "txt_reg_sam_des")->setText(" Lot 9 ");
    // 250 letters, 6 spaces and "tail" make 260 characters. The cut to 255 leaves the letters and
    // 5 spaces, and the trim then removes the spaces. Trimming before the cut would leave those 5
    // spaces in place.
    control<QLineEdit>(window, "txt_reg_sam_name")->setText(QString(250, 'x') + "      tail");
    press("THAILAND", "Rice 'EU'");

    ASSERT_EQ(window->job().JobSampleCount(), 1);
    const SampleRecord& sample = window->job().JobSamples[0];
    // No sample ID was entered, so the new sample gets this text as its number.
    EXPECT_EQ(sample.SampleNo, "N/A");
    EXPECT_EQ(sample.SampleId, jobs.riceType);
    EXPECT_EQ(sample.CustomerReference, " Lot 9 ") << "kept as typed";
    EXPECT_EQ(sample.SampleDescription, QString(250, 'x')) << "cut to 255 characters, then trimmed";
    EXPECT_EQ(sample.MatrixMrlId, matrix);
    ASSERT_EQ(sample.Lines.size(), 2);
    EXPECT_EQ(sample.Lines[0].Name, "Moisture");
    // The group line holds Lead alone, since Cadmium has no values for this matrix.
    EXPECT_EQ(sample.Lines[1].Details.size(), 1);
    EXPECT_EQ(sample.FirstChemistId, jobs.somchai) << "the analyst of the first line";
    EXPECT_EQ(window->job().CurrentSampleIndex, 0) << "the entry shows the new sample";

    // The window now shows the sample just added, so a second press is refused and must not append
    // a duplicate.
    press("THAILAND", "Rice 'EU'");
    EXPECT_EQ(prompter.lastText(), "Sample already selected, please new sample id ");
    EXPECT_EQ(window->job().JobSampleCount(), 1);
}

} // namespace
