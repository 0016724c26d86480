/*
 * Checks the choice lists that the catalogue offers for units, categories, methods, staff,
 * commodities, sample types, instruments and matrices. One test inserts active and inactive rows,
 * mostly out of their sorted order, then reads each list once and compares its texts. This shows
 * which rows a list holds, how they are sorted and whether an entry for no choice comes first.
 */
#include "CatalogueScreen.h"

#include "catalogue/CatalogueLists.h"
#include "support/StaffFixtures.h"

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class CatalogueListsTest : public CatalogueScreen {};

// Tells the entry for no choice by its null id and not by its text, so a real row with an empty
// text would not pass for it.
QStringList texts(const workflow::MasterChoices& choices)
{
    QStringList shown;
    for (const auto& [id, text] : choices)
        shown << (id.isNull() ? QStringLiteral("<none>") : text);
    return shown;
}

} // namespace

TEST_F(CatalogueListsTest, EachListHoldsItsRowsInItsOrderAfterTheEntryForNoChoice)
{
    db::execute(db(), "INSERT INTO unit (code, name, remarks) VALUES ('MGKG', 'mg/kg', ''), ('PCT', '%', '')");
    addCategory("PES", "Pesticides");
    addCategory("MET", "Metals");
    // Two methods share a name and the later code is added first, so the expected list shows that
    // the code settles the order among equal names.
    addMethod("PES-LC01", "Pesticides");
    addMethod("PES-GC01", "Pesticides");
    addMethod("MET-ICP01", "Metals by ICP");
    addMethod("OLD-01", "Abandoned", "N");
    addStaff(db(), StaffRow::make("CHM", "Chemist One", [](StaffRow& row) { row.role = "Chm"; }));
    addStaff(db(), StaffRow::make("GONE", "Former analyst", [](StaffRow& row) { row.active = "N"; }));
    db::execute(
        db(),
        "INSERT INTO commodity (bkk_code, name, active) VALUES ('SHR', 'Shrimp', 'A'), ('RIC', 'Rice', 'A'), ('OLD', 'Old', 'N')");
    db::execute(
        db(),
        "INSERT INTO sample (code, name, active, commodity_id) VALUES ('FRT', 'Fresh fruit', 'A', 0), ('OLD', 'Old type', 'N', 0)");
    db::execute(
        db(),
        "INSERT INTO matrix (code, name, status, system_staff, system_date) VALUES ('RICE', 'Rice', 'A', 1, :now), ('FRUIT', 'Fruit', 'N', 1, :now)",
        {{":now", db().serverNow()}});

    struct Case {
        const char* name;
        workflow::MasterChoices choices;
        QStringList shown;
    };
    // The lists are read while this array is built, so the rows above must be in place by then.
    // Units, commodities, sample types and instruments start with the entry for no choice; the
    // other lists do not. Matrices also show FRUIT, whose status is 'N'.
    const Case cases[] = {
        {"units", unitChoices(db()), {"<none>", "%", "mg/kg"}},
        {"categories but the groups' one", itemCategoryChoices(db()), {"Metals", "Pesticides", "Service"}},
        {"active methods as name and code",
         activeMethodChoices(db()),
         {"Metals by ICP MET-ICP01", "Pesticides PES-GC01", "Pesticides PES-LC01"}},
        {"active staff", activeStaffChoices(db()), {"ADMINISTRATOR", "Chemist One"}},
        {"active commodities as code and name", activeCommodityChoices(db()), {"<none>", "RIC Rice", "SHR Shrimp"}},
        {"active sample types", activeSampleTypeChoices(db()), {"<none>", "Fresh fruit"}},
        {"every instrument", instrumentChoices(db()), {"<none>", "Gas chromatograph", "Liquid chromatograph", "N/A"}},
        {"every matrix by code", matrixChoices(db()), {"FRUIT", "RICE"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(c.choices), c.shown) << c.name;
    // Index 0 is the entry for no choice, so the first instrument, the gas chromatograph, is at 1.
    EXPECT_EQ(instrumentChoices(db()).at(1).first.toLongLong(), gcmsId) << "each entry stands for its row's id";
}

} // namespace pelmora::test
