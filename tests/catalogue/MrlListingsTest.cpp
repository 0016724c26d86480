/*
 * Checks the two MRL listings at three depths: the selection built from a name, the text of the
 * printed report, and the button that opens a viewer. The first test compares document
 * descriptions and needs no database, so it stands outside the fixture. The others print from
 * value rows that the fixture stores for two matrices.
 */
#include "MrlRows.h"

#include "catalogue/MrlListings.h"
#include "reporting/ReportApplication.h"
#include "reporting/ui/frmReportViewer.h"

#include <QComboBox>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class MrlListingsTest : public MrlRows {
protected:
    // Only value rows are added here, no members, so what the listings print comes from the
    // values. The odd item's name holds a % and a quote, the two characters that the selection has
    // to convert.
    MrlListingsTest()
    {
        const qint64 rice = addMatrix("Rice", 1);
        addValue(rice, lead, 0.5, 3);
        addValue(rice, zinc, 2.5, 1, "N", metals);
        odd = addItem("OD-01", "Cd 5% O'Neil");
        addValue(addMatrix("Fruit", 2), odd, 0.25, 0);
    }
    QString print(const reporting::BatchDocument& document)
    {
        return document.open(reporting::ReportApplication(db(), state.ReportFolder))->render().text();
    }

    qint64 odd = 0;
};

} // namespace

TEST(MrlListingFilters, TheNameSelectsTheItemOrMatrixWithTheListingsWildcard)
{
    const struct {
        reporting::BatchDocument document;
        const char* report;
        const char* formula;
        const char* periods;
    } cases[] = {
        {mrlListingByItem("Cd 5% O'Neil "), "Master\\mrl_listed_by_item.rpt",
         "{view_mrl_listed.item} like 'Cd 5* O''Neil'", "Analysis item : Cd 5% O'Neil ;"},
        {mrlListingByItem(""), "Master\\mrl_listed_by_item.rpt", "", ""},
        {mrlListingByMatrix("Ri%"), "Master\\mrl_listed_by_matrix.rpt", "{view_mrl_listed.matrix} like 'Ri*'",
         "Matrix : Ri%;"},
        {mrlListingByMatrix(""), "Master\\mrl_listed_by_matrix.rpt", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.document.reportName, c.report);
        EXPECT_EQ(c.document.selection.formulaText().toStdString(), c.formula);
        ASSERT_EQ(c.document.formulas.size(), 1);
        EXPECT_EQ(c.document.formulas.at(0).second.toString().toStdString(), c.periods);
        EXPECT_FALSE(c.document.requireRecords);
    }
}

TEST_F(MrlListingsTest, TheListingsPrintTheValueRowsOfTheView)
{
    // The % in the name acts as a wildcard, which also matches the % in the stored name.
    const QString byItem = print(mrlListingByItem("Cd 5% O'Neil"));
    EXPECT_TRUE(byItem.contains("Analysis item : Cd 5% O'Neil;"));
    EXPECT_TRUE(byItem.contains("Fruit")) << byItem.toStdString();
    EXPECT_FALSE(byItem.contains("Lead"));

    const QString everything = print(mrlListingByMatrix(""));
    for (const char* shown : {"Lead", "Zinc", "Metals", "Cd 5% O'Neil", "USA", "THAILAND", "MRL values: 3"})
        EXPECT_TRUE(everything.contains(shown)) << shown << "\n" << everything.toStdString();
}

TEST_F(MrlListingsTest, TheReportTabTakesTheItemsNameAndOpensAViewer)
{
    open();
    combo("db_print_item")->setCurrentIndex(combo("db_print_item")->findText("Lead --> PB-01"));
    click("cmd_print_item");
    EXPECT_EQ(button("cmd_print_item")->toolTip(), "Print Receipt of Sample");
    QList<reporting::ui::frmReportViewer*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<reporting::ui::frmReportViewer*>(window))
            shown << viewer;
    }
    ASSERT_EQ(shown.size(), 1) << prompter.lastText().toStdString();
    // A viewer left open would still be among the top-level widgets for a later test in the same
    // process.
    delete shown.at(0);
    EXPECT_EQ(combo("db_print_matrix")->count(), 2);
}

} // namespace pelmora::test
