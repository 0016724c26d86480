/*
 * Tests searching and saving of MRL values against the database, without opening the screen. A
 * test reads rows with search(), wraps edited copies in changes and passes them to save(). Since
 * each change carries both the texts as read and the texts as edited, the store can write just the
 * edited columns and notice a value that someone else has altered. The order therefore matters:
 * rows must be read before a test simulates another user's write.
 */
#include "MrlRows.h"

#include "catalogue/MrlValueStore.h"

#include <functional>
#include <stdexcept>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

// Rice (THAILAND, 1/2 MRL "Y") holds Lead on its own with a value row, and Lead and Zinc of Metals,
// Zinc without a value row; Rice of the USA holds Tin.
class MrlValueStoreTest : public MrlRows {
protected:
    // Lead is in Rice twice, alone and in Metals, with different values, so a mix-up of the two
    // tables shows. The second matrix is also called Rice but belongs to the USA. The first one
    // has status "N" and is still expected in the searches.
    MrlValueStoreTest()
    {
        rice = addMatrix("Rice", 1, "N", "Y");
        addMember(rice, lead);
        addGroupMember(rice, metals, lead);
        addGroupMember(rice, metals, zinc);
        leadValue = addValue(rice, lead, 0.5, 3, "N");
        groupLeadValue = addValue(rice, lead, 1.25, 0, QVariant(), metals);
        usa = addMatrix("Rice", 2);
        addMember(usa, tin);
    }
    MrlValueStore values() { return MrlValueStore(db(), 7); }
    // The group is part of the key: without one, only the single member matches, never the same
    // item inside Metals. A miss records a failure and returns an empty row, so the test goes on.
    MrlValueRow row(const QList<MrlValueRow>& rows, qint64 matrix, qint64 item,
                    std::optional<qint64> group = std::nullopt)
    {
        for (const MrlValueRow& found : rows) {
            if (found.matrixId == matrix && found.itemId == item && found.groupId == group)
                return found;
        }
        ADD_FAILURE() << "no row";
        return {};
    }
    // Edits a copy and leaves the row as it was read, giving the store a before and an after. The
    // last part is the name reported when the change is skipped.
    MrlValueChange change(const MrlValueRow& member, const std::function<void(MrlValueTexts&)>& edit)
    {
        MrlValueTexts edited = member.values;
        edit(edited);
        return {member, edited, member.item};
    }
    // The columns are placed into the SQL as they stand, so an expression works too. The flag must
    // fit the id, as each value table has its own rows.
    QString stored(const QString& columns, qint64 valueId, bool group = false)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id")
                        .arg(columns, group ? "matrix_mrl_item_group_values" : "matrix_mrl_item_individual_values"),
                    valueId);
    }

    qint64 rice = 0, usa = 0, leadValue = 0, groupLeadValue = 0;
};

} // namespace

TEST_F(MrlValueStoreTest, TheSearchListsEveryMemberWithItsValuesOrTheDefaults)
{
    const QList<MrlValueRow> rows = values().search({});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).item, "Lead --> Total lead");
    EXPECT_EQ(rows.at(0).method, "PES01 --> Pesticides");
    EXPECT_EQ(rows.at(3).item, "Zinc --> ...") << "no description";

    const MrlValueRow single = row(rows, rice, lead);
    EXPECT_EQ(single.values, (MrlValueTexts{"0.5", "0.01", "mg/kg", "3", "Y", "Y", "N"}));
    EXPECT_EQ(single.valueId, leadValue);
    EXPECT_EQ(single.country, "THAILAND");
    EXPECT_EQ(row(rows, rice, lead, metals).values, (MrlValueTexts{"1.25", "0.01", "mg/kg", "0", "Y", "Y", "Y"}))
        << "the same item in a group has its own values; no 1/2 MRL of its own: the matrix's";
    const MrlValueRow bare = row(rows, rice, zinc, metals);
    // No value row exists for Zinc, so texts are empty and the two apply flags are N, but 1/2 MRL
    // comes from the matrix, which has Y.
    EXPECT_EQ(bare.values, (MrlValueTexts{"", "", "", "", "N", "N", "Y"}));
    EXPECT_FALSE(bare.valueId.has_value());
    EXPECT_EQ(row(rows, usa, tin).values.halfMrl, "N");

    // Criteria are combined and compared with the whole shown text: "Lead" finds nothing because
    // the item reads "Lead --> Total lead", while "%Zinc%" matches inside it. "Rice" covers both
    // matrices, 3 members plus 1.
    const struct {
        MrlValueCriteria criteria;
        int found;
    } searches[] = {
        {{.matrix = "Rice"}, 4},
        {{.country = "USA"}, 1},
        {{.item = "Lead --> Total lead"}, 2},
        {{.item = "Lead"}, 0},
        {{.item = "%Zinc%", .matrix = "Rice"}, 1},
        {{.method = "PES01 --> Pesticides", .country = "THAI%"}, 3},
    };
    for (const auto& s : searches)
        EXPECT_EQ(values().search(s.criteria).size(), s.found)
            << s.criteria.item.toStdString() << s.criteria.country.toStdString();
}

TEST_F(MrlValueStoreTest, OnlyTheChangedColumnsAreWrittenAndACounterMovedMeanwhileSurvives)
{
    const QList<MrlValueRow> rows = values().search({});
    // Raises the count from 3 to 4 after the rows were read. Saving all columns would put the old
    // 3 back; just mrl was edited, so 4 has to remain and the save must not count as a conflict.
    db::execute(db(), "UPDATE matrix_mrl_item_individual_values SET detected = 4 WHERE id = :id", {{":id", leadValue}});
    const MrlValueSaveOutcome outcome =
        values().save({change(row(rows, rice, lead), [](MrlValueTexts& v) { v.mrl = " 0.75"; })});
    EXPECT_EQ(outcome.saved, 1);
    EXPECT_TRUE(outcome.changedByOthers.isEmpty());
    EXPECT_EQ(stored("mrl", leadValue).toDouble(), 0.75);
    EXPECT_EQ(stored("detected || '|' || update_staff || '|' || hq_loq", leadValue).section('|', 0, 1), "4|7")
        << "the approval's count stays";

    const MrlValueSaveOutcome none = values().save({change(row(rows, rice, zinc, metals), [](MrlValueTexts&) {})});
    EXPECT_EQ(none.saved, 0) << "a member without a value row and no edit";
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_group_values"), 1);
}

TEST_F(MrlValueStoreTest, ValuesAreStoredInTheirTypesAndFlagsInUpperCase)
{
    const QList<MrlValueRow> rows = values().search({});
    const MrlValueSaveOutcome outcome = values().save({
        change(row(rows, rice, lead),
               [](MrlValueTexts& v) {
                   v.unit = " ";
                   v.applyMrl = "y";
                   v.applyDetection = "";
                   v.detected = "";
               }),
        change(row(rows, rice, zinc, metals),
               [](MrlValueTexts& v) {
                   v.mrl = "12.5";
                   v.detected = "2";
               }),
    });
    EXPECT_EQ(outcome.saved, 2);
    // Brackets make the blank unit visible as an empty one. The coalesce calls are needed because
    // a single null would turn the whole concatenation into null.
    EXPECT_EQ(
        stored(
            "'[' || unit || ']' || apply_mrl || coalesce(apply_detection, 'null') || coalesce(CAST(detected AS varchar(9)), 'null')",
            leadValue),
        "[]Ynullnull");
    EXPECT_EQ(text("SELECT mrl FROM matrix_mrl_item_group_values WHERE item_id = :id", zinc).toDouble(), 12.5);
    EXPECT_EQ(
        text(
            "SELECT detected || '|' || apply_detection || '|' || half_mrl || '|' || system_staff FROM matrix_mrl_item_group_values"
            " WHERE item_id = :id",
            zinc),
        "2|N|Y|7")
        << "the new value row takes the flags shown";
    EXPECT_EQ(row(values().search({}), rice, lead).values.applyDetection, "N") << "an emptied flag shows N";
}

TEST_F(MrlValueStoreTest, NumbersThatDoNotReadAreRefusedBeforeAnyWrite)
{
    // Fields left out of a case are empty and pass. Eleven digits are refused on either side of
    // the point, detected must be a whole number, and ".5" and "5." both read as numbers.
    const struct {
        MrlValueTexts texts;
        std::optional<MrlValueField> refused;
    } cases[] = {
        {{.mrl = "1..5"}, MrlValueField::Mrl},
        {{.mrl = "."}, MrlValueField::Mrl},
        {{.hqLoq = "abc"}, MrlValueField::HqLoq},
        {{.mrl = "12345678901"}, MrlValueField::Mrl},
        {{.mrl = "0.12345678901"}, MrlValueField::Mrl},
        {{.detected = "1.5"}, MrlValueField::Detected},
        {{.mrl = "1.5", .hqLoq = ".5", .detected = "12"}, std::nullopt},
        {{.mrl = "5."}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MrlValueStore::invalidValue(c.texts), c.refused)
            << c.texts.mrl.toStdString() << c.texts.hqLoq.toStdString();

    const QList<MrlValueRow> rows = values().search({});
    // The valid change comes first, so its missing row shows that one bad number stops the whole
    // batch. The count of 1 is the fixture's own row for Lead in Metals.
    EXPECT_THROW(values().save({change(row(rows, rice, zinc, metals), [](MrlValueTexts& v) { v.mrl = "2"; }),
                                change(row(rows, rice, lead), [](MrlValueTexts& v) { v.mrl = "1..5"; })}),
                 std::invalid_argument);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_group_values"), 1) << "nothing written";
}

TEST_F(MrlValueStoreTest, RowsChangedByAnotherUserAreSkippedAndNamedWhileTheOthersAreSaved)
{
    const QList<MrlValueRow> rows = values().search({});
    std::unique_ptr<db::Database> other = database().openAnotherConnection();
    db::execute(*other, "UPDATE matrix_mrl_item_individual_values SET mrl = 9 WHERE id = :id", {{":id", leadValue}});
    // Zinc had no value row when rows was read, so the save below still takes it for a new one,
    // although staff 8 has inserted it by then.
    MrlValueStore(*other, 8).save({change(row(rows, rice, zinc, metals), [](MrlValueTexts& v) { v.mrl = "3"; })});

    const MrlValueSaveOutcome outcome = values().save({
        change(row(rows, rice, lead), [](MrlValueTexts& v) { v.mrl = "0.6"; }),
        change(row(rows, rice, zinc, metals), [](MrlValueTexts& v) { v.mrl = "4"; }),
        change(row(rows, rice, lead, metals), [](MrlValueTexts& v) { v.hqLoq = "0.02"; }),
    });
    // Lead alone was read with 0.5 but now holds 9, and Zinc has gained a row, so both are named.
    // Lead in Metals is untouched by the other user and is saved despite them.
    EXPECT_EQ(outcome.saved, 1);
    EXPECT_EQ(outcome.changedByOthers, QStringList({"Lead --> Total lead", "Zinc --> ..."}));
    EXPECT_EQ(stored("mrl", leadValue).toDouble(), 9.0);
    EXPECT_EQ(text("SELECT mrl FROM matrix_mrl_item_group_values WHERE item_id = :id", zinc).toDouble(), 3.0)
        << "two inserts for one member give one row";
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_group_values"), 2);
    EXPECT_EQ(stored("hq_loq", groupLeadValue, true).toDouble(), 0.02);
}

} // namespace pelmora::test
