/*
 * Opens the sample type picker over a few catalogue rows, checks which types it lists and how, and
 * then what it leaves in the shared state. openModal runs the given steps on the open form and
 * returns true for a pick and false for a cancel. The second opening follows a successful pick on
 * purpose, since a cancel has to clear the earlier result.
 */
#include "CatalogueFixture.h"
#include "PickerFixture.h"

#include "registration/ui/frmSample.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pelmora;
using registration::ui::frmSample;

namespace {

class SampleTypePickerTest : public registration::test::PickerTest {
protected:
    registration::test::CatalogueFixture catalogue{db()};
};

TEST_F(SampleTypePickerTest, ActiveTypesWithACommodityByNameAndAPickHandsBackTrimmedCells)
{
    const qint64 rice = catalogue.addCommodity("RIC", "Rice", "A");
    const qint64 durian = catalogue.addCommodity("DUR", "Durian", "N");
    // OLD is inactive and NOC has no commodity, so neither is listed. FRT carries spaces around
    // its texts to show that the list and the pick trim them.
    catalogue.run("INSERT INTO sample (code, name, description, active, commodity_id) VALUES"
                  " (' FRT ', ' Fresh fruit ', ' whole fruit ', 'A', :durian),"
                  " ('MIL', 'Milled rice', NULL, 'A', :rice),"
                  " ('OLD', 'Broken rice', NULL, 'N', :rice),"
                  " ('NOC', 'Loose sample', NULL, 'A', NULL)",
                  {{":durian", durian}, {":rice", rice}});

    EXPECT_TRUE(openModal<frmSample>("frmSample", [&](frmSample& form) {
        EXPECT_EQ(form.windowTitle(), "Sample ");
        EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "## Is expired commodity ");
        // The N/A row is not inserted by this test; it is in the database beforehand.
        EXPECT_EQ(shown(form.list(), 2), QStringList({"Fresh fruit", "Milled rice", "N/A"}));
        // Durian was added with the flag N, which gives it the "##-" mark that the label explains.
        // The type itself is active and so stays in the list.
        EXPECT_EQ(shown(form.list(), 4), QStringList({"##-DUR Durian", "RIC Rice", "N/A N/A"}));
        // Return without moving first takes the row that is current on opening, here Fresh fruit.
        QTest::keyClick(form.list(), Qt::Key_Return);
    }));
    EXPECT_EQ(state.PickedSampleTypeCode, "FRT");
    EXPECT_EQ(state.PickedSampleTypeName, "Fresh fruit");
    EXPECT_EQ(state.PickedSampleTypeDescription, "whole fruit");
    EXPECT_EQ(state.PickedSampleTypeCommodity, "##-DUR Durian");
    ASSERT_TRUE(state.PickedSampleTypeId);

    EXPECT_FALSE(openModal<frmSample>("frmSample", [&](frmSample& form) {
        QTest::keyClick(form.list(), Qt::Key_Down);
        form.findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_FALSE(state.PickedSampleTypeId) << "Cancel after an earlier pick hands back nothing";
}

} // namespace
