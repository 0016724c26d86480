/*
 * Checks the documents built for printing the method, group and item listings from what is typed
 * in the search boxes. The first tests compare just the record selection formula and the "periods"
 * text that tells the reader which filters were used, without a database. The fixture tests then
 * render the reports over real rows and look for codes in the printed text, once side by side with
 * the search of MasterTableStore, so that the printout and the screen agree on the rows.
 */
#include "CatalogueScreen.h"

#include "catalogue/CatalogueListings.h"
#include "catalogue/MethodTable.h"
#include "reporting/ReportApplication.h"
#include "workflow/MasterTableStore.h"

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

// One listing with its expected texts. The formula selects the records, and the periods text
// repeats the filters for the reader, so the two treat the same input differently: "pes%" becomes
// 'pes*' in the first and stays "pes%" in the second.
struct Expected {
    const char* name;
    reporting::BatchDocument document;
    const char* formula;
    const char* periods;
};

void expectListing(const Expected& c, const char* reportName)
{
    EXPECT_EQ(c.document.reportName, reportName) << c.name;
    EXPECT_EQ(c.document.selection.formulaText().toStdString(), c.formula) << c.name;
    // Stops here if the count is wrong, since the lines below read the entry at index 0. ASSERT_EQ
    // leaves just this helper, so the caller's loop goes on with the next case.
    ASSERT_EQ(c.document.formulas.size(), 1) << c.name;
    EXPECT_EQ(c.document.formulas.at(0).first, "periods");
    EXPECT_EQ(c.document.formulas.at(0).second.toString().toStdString(), c.periods) << c.name;
    EXPECT_FALSE(c.document.requireRecords) << "printed also without rows";
}

class CatalogueListingsTest : public CatalogueScreen {
protected:
    // Opens the report from the configured folder on the test's database and returns the rendered
    // text, so the selection formula is really run and not just compared.
    QString print(const reporting::BatchDocument& document)
    {
        return document.open(reporting::ReportApplication(db(), state.ReportFolder))->render().text();
    }
};

} // namespace

TEST(CatalogueListingFilters, TheMethodListingTakesEachBoxInTheTabsOrderAndTheStatusLast)
{
    // Typed text is trimmed at its end and has its apostrophes doubled in the formula, while the
    // periods text keeps it as typed. A box with blanks still filters, here with like ''. An
    // instrument works through its id: with id 5 the formula has "= 5", and text without an id
    // gives "in []", which matches no record. The detail box compares with "=", so the '*' made
    // from '%' is no wildcard there. The status comes last and is present in each case, with an
    // unknown one compared to ''.
    const Expected cases[] = {
        {"nothing typed", methodListing({.status = "Active"}), "{method.active} = 'A'", " Status : Active;"},
        {"code with the typed wildcard", methodListing({.code = "pes%", .status = "Active"}),
         "{method.code} like 'pes*' and {method.active} = 'A'", " code : pes%; Status : Active;"},
        {"name with an apostrophe", methodListing({.name = "O'Brien ", .status = "Active"}),
         "{method.name} like 'O''Brien' and {method.active} = 'A'", " Name : O'Brien ; Status : Active;"},
        {"blanks count as typed", methodListing({.shortName = "  ", .status = "Active"}),
         "{method.short_name} like '' and {method.active} = 'A'", " Short Name :   ; Status : Active;"},
        {"denote", methodListing({.denote = "See note", .status = "Active"}),
         "{method.denote} like 'See note' and {method.active} = 'A'", " Denote : See note; Status : Active;"},
        {"chosen instrument", methodListing({.instrument = "Gas chromatograph", .instrumentId = 5, .status = "Active"}),
         "{method.instrument_id} = 5 and {method.active} = 'A'",
         " Instrument -->code : Gas chromatograph; Status : Active;"},
        {"instrument that is no entry", methodListing({.instrument = "Mass", .status = "Active"}),
         "{method.instrument_id} in [] and {method.active} = 'A'", " Instrument -->code : Mass; Status : Active;"},
        {"detail compared whole", methodListing({.detail = "QuEChERS%", .status = "Active"}),
         "{method.detail} = 'QuEChERS*' and {method.active} = 'A'", " Detail : QuEChERS%; Status : Active;"},
        {"inactive", methodListing({.status = "Inactive"}), "{method.active} = 'N'", " Status : Inactive;"},
        {"unknown status selects nothing", methodListing({.status = "Gone"}), "{method.active} = ''",
         " Status : Gone;"},
        {"all in order",
         methodListing({.code = "C",
                        .name = "N",
                        .shortName = "S",
                        .denote = "D",
                        .instrument = "I",
                        .instrumentId = 2,
                        .detail = "T",
                        .status = "Active"}),
         "{method.code} like 'C' and {method.name} like 'N' and {method.short_name} like 'S' and {method.denote} like 'D' and "
         "{method.instrument_id} = 2 and {method.detail} = 'T' and {method.active} = 'A'",
         " code : C; Name : N; Short Name : S; Denote : D; Instrument -->code : I; Detail : T; Status : Active;"},
    };
    for (const Expected& c : cases)
        expectListing(c, "Master\\method.rpt");
}

TEST(CatalogueListingFilters, TheGroupAndItemListingsTakeTheirTabsBoxes)
{
    // The group's description is compared after its line feeds and carriage returns are taken out
    // of both sides: "Rice\r\npackage%" is sought as 'Ricepackage*', while the periods text puts
    // one space for the break. The analyst loses the blanks at both ends in the formula only. The
    // periods text of the name has no leading blank, unlike the others here.
    const Expected groups[] = {
        {"name", groupListing({.name = "Rice%", .status = "Active"}),
         "{group_item_maintance.name} like 'Rice*' and {group_item_maintance.active} = 'A'",
         "Group Item Name : Rice%; Status : Active;"},
        {"analyst, trimmed in the selection only", groupListing({.staff = " Chemist One ", .status = "Active"}),
         "{group_item_maintance.staff} = 'Chemist One' and {group_item_maintance.active} = 'A'",
         " Analysts :  Chemist One ; Status : Active;"},
        {"method", groupListing({.method = "Pesticides PES-GC01", .methodId = 3, .status = "Inactive"}),
         "{group_item_maintance.method_id} = 3 and {group_item_maintance.active} = 'N'",
         " Method : Pesticides PES-GC01; Status : Inactive;"},
        {"description without its line breaks", groupListing({.description = "Rice\r\npackage%", .status = "Active"}),
         "replace(replace({group_item_maintance.description},chr(10),''),chr(13),'') = 'Ricepackage*' and {group_item_maintance.active} = 'A'",
         " Description : Rice package%; Status : Active;"},
    };
    for (const Expected& c : groups)
        expectListing(c, "Master\\group_item_maintance.rpt");

    // Items differ from groups in their description, which is a "like" pattern and is dropped when
    // it holds only blanks, whereas blanks in a method's short name do filter. The category is
    // compared by its name and not by an id, and the code loses its leading blank in the formula.
    const Expected items[] = {
        {"name", itemListing({.name = "Lead", .status = "Active"}),
         "{item_maintance.name} like 'Lead' and {item_maintance.active} = 'A'", " Item Name : Lead; Status : Active;"},
        {"analyst", itemListing({.staff = "Chemist One", .status = "Active"}),
         "{item_maintance.staff} = 'Chemist One' and {item_maintance.active} = 'A'",
         " Analysts : Chemist One; Status : Active;"},
        {"category by name", itemListing({.itemType = "Pesticides", .status = "Active"}),
         "{item_maintance.item_type} = 'Pesticides' and {item_maintance.active} = 'A'",
         " Item Type : Pesticides; Status : Active;"},
        {"method", itemListing({.method = "Metals M2", .methodId = 9, .status = "Active"}),
         "{item_maintance.method_id} = 9 and {item_maintance.active} = 'A'", " Method : Metals M2; Status : Active;"},
        {"description of blanks is no filter", itemListing({.description = "   ", .status = "Active"}),
         "{item_maintance.active} = 'A'", " Status : Active;"},
        {"description", itemListing({.description = "%rice%", .status = "Active"}),
         "{item_maintance.description} like '*rice*' and {item_maintance.active} = 'A'",
         " Description : %rice%; Status : Active;"},
        {"code pattern", itemListing({.code = " PES%", .status = "Active"}),
         "{item_maintance.code} like 'PES*' and {item_maintance.active} = 'A'", " Code :  PES%; Status : Active;"},
    };
    for (const Expected& c : items)
        expectListing(c, "Master\\item_maintance.rpt");
}

TEST_F(CatalogueListingsTest, TheMethodListingPrintsTheRowsThatTheSearchFinds)
{
    addMethod("PES-GC01", "Pesticides by GC");
    addMethod("PES-LC01", "Pesticides by LC");
    addMethod("MET-ICP01", "Metals by ICP");
    addMethod("PES-OLD", "Pesticides, old", "N");
    addMethod("OBR-01", "O'Brien extraction");

    workflow::MasterTableStore methods(db(), methodTable(), {pelmora::common::Role::fromStored("RC"), 1});
    // The same filter as the listing below, run through the search: of the four codes other than
    // OBR-01, the pattern drops MET-ICP01 and the status drops PES-OLD.
    db::Query searched = methods.list({{"code", "PES%"}, {"active", "A"}});
    QStringList found;
    while (searched.next())
        found << searched.text("code");
    // Has to hold before going on, as the loop over the found codes would check nothing if the
    // list were empty.
    ASSERT_EQ(found, QStringList({"PES-GC01", "PES-LC01"}));

    QString text = print(methodListing({.code = "PES%", .status = "Active"}));
    for (const QString& code : found)
        EXPECT_TRUE(text.contains(code)) << text.toStdString();
    EXPECT_FALSE(text.contains("MET-ICP01")) << text.toStdString();
    EXPECT_FALSE(text.contains("PES-OLD")) << text.toStdString();
    EXPECT_TRUE(text.contains("code : PES%; Status : Active;")) << text.toStdString();

    // The apostrophe has to pass through the formula as a doubled one and still match the single
    // one stored in the name.
    text = print(methodListing({.name = "O'Brien%", .status = "Active"}));
    EXPECT_TRUE(text.contains("OBR-01 | O'Brien extraction")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name : O'Brien%; Status : Active;")) << text.toStdString();

    text = print(methodListing({.status = "Inactive"}));
    EXPECT_TRUE(text.contains("PES-OLD")) << text.toStdString();
    EXPECT_FALSE(text.contains("PES-GC01")) << text.toStdString();

    // No method has this code, yet the report is printed with a count of 0, because the listing
    // does not require records.
    text = print(methodListing({.code = "XYZ", .status = "Active"}));
    EXPECT_TRUE(text.contains("Methods: 0")) << text.toStdString();
}

TEST_F(CatalogueListingsTest, TheGroupAndItemListingsSelectByTheirJoins)
{
    const qint64 gc = addMethod("PES-GC01", "Pesticides by GC");
    const qint64 icp = addMethod("MET-ICP01", "Metals by ICP");
    const qint64 pesticides = addCategory("PES", "Pesticides");
    const qint64 metals = addCategory("MET", "Metals");
    addItem("PES-0001", gc, pesticides);
    addItem("MET-0001", icp, metals);
    const qint64 rice = addGroup("LT-GRP0001", gc);
    addGroup("LT-GRP0002", icp);
    // Stored with carriage return and line feed, but searched below with a line feed alone. Both
    // come down to "Ricepackage", so the kind of line break does not decide whether the group is
    // found.
    db::execute(db(), "UPDATE group_item_maintance SET description = :text WHERE id = :id",
                {{":text", QStringLiteral("Rice\r\npackage")}, {":id", rice}});

    QString text = print(groupListing({.description = "Rice\npackage", .status = "Active"}));
    EXPECT_TRUE(text.contains("LT-GRP0001")) << text.toStdString();
    EXPECT_FALSE(text.contains("LT-GRP0002")) << text.toStdString();
    EXPECT_TRUE(text.contains("Description : Rice package; Status : Active;")) << text.toStdString();

    // The id selects the group, and the typed method text serves the periods line.
    text = print(groupListing({.method = "Metals by ICP MET-ICP01", .methodId = icp, .status = "Active"}));
    EXPECT_TRUE(text.contains("LT-GRP0002")) << text.toStdString();
    EXPECT_FALSE(text.contains("LT-GRP0001")) << text.toStdString();

    // Analyst and category are both given as names, so the report has to reach them through the
    // item's joined rows. Both conditions must hold, and the category is what keeps PES-0001 out.
    text = print(itemListing({.staff = "ADMINISTRATOR", .itemType = "Metals", .status = "Active"}));
    EXPECT_TRUE(text.contains("MET-0001")) << text.toStdString();
    EXPECT_FALSE(text.contains("PES-0001")) << text.toStdString();

    // Text without a method id must not fall back to listing every item: it selects none.
    text = print(itemListing({.method = "Unknown", .status = "Active"}));
    EXPECT_TRUE(text.contains("Items: 0")) << text.toStdString();
}

} // namespace pelmora::test
