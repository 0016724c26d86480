/*
 * Gives catalogue tests a ready set of rows, builders for item and group records, and helpers that
 * save them and look at the result. A test usually builds a record with item() or group(), saves
 * it through savedItem() or savedGroup() and uses the returned id in further calls. With refer()
 * it can then make another module's row point to that item or group. The ids filled in by the
 * constructor are shared by the builders and the stores, so records refer to rows that exist.
 */
#pragma once

#include "CatalogueScreen.h"
#include "catalogue/GroupStore.h"
#include "catalogue/ItemStore.h"
#include "support/StaffFixtures.h"

namespace pelmora::test {

// The catalogue with a method, an analyst and two item categories, the stores of an "RC" user, and
// the rows of other modules that name an item or a group.
class CatalogueRows : public CatalogueScreen {
protected:
    CatalogueRows()
    {
        // The stores act as this added user, while the builders and refer() put staff 1 into their
        // rows. A save's own stamp can thus be told from what was there before.
        userId = addStaff(db(), StaffRow::make(QStringLiteral("U7"), QStringLiteral("Saving User")));
        methodId = addMethod(QStringLiteral("PES01"), QStringLiteral("Pesticides"));
        chemId = addCategory(QStringLiteral("CHEM01"), QStringLiteral("Chemistry"));
        microId = addCategory(QStringLiteral("MICROBIO"), QStringLiteral("Microbiology"));
    }

    // Makes a new store on each call, so nothing kept inside one store object carries over between
    // two saves; what they share is the database.
    catalogue::ItemStore items()
    {
        return catalogue::ItemStore(db(), {pelmora::common::Role::fromStored(QStringLiteral("RC")), userId});
    }
    catalogue::GroupStore groups()
    {
        return catalogue::GroupStore(db(), {pelmora::common::Role::fromStored(QStringLiteral("RC")), userId});
    }

    // An item as the tab would send it: a name, a price, the method, the analyst and a category.
    catalogue::ItemRecord item(const QString& name, qint64 categoryId, const QString& price = QStringLiteral("100"))
    {
        catalogue::ItemRecord record;
        record.name = name;
        record.price = price;
        record.method.id = methodId;
        record.staff.id = 1;
        record.itemType.id = categoryId;
        return record;
    }
    // The members are item ids, so the items have to be saved first, as in group("Metals",
    // {savedItem(item("Lead", chemId))}). No analyst is set here, unlike in item().
    catalogue::GroupRecord group(const QString& name, const QList<qint64>& members,
                                 const QString& price = QStringLiteral("500"))
    {
        catalogue::GroupRecord record;
        record.name = name;
        record.price = price;
        record.method.id = methodId;
        record.members = members;
        return record;
    }
    // Without an id the record is saved as a new item; with one, that id is handed to the store
    // along with the record. A result other than Saved is reported under the record's name, but
    // the test goes on and gets whatever id the outcome holds, so later failures may stem from
    // this one.
    qint64 savedItem(const catalogue::ItemRecord& record, std::optional<qint64> id = std::nullopt)
    {
        const catalogue::CatalogueSaveOutcome outcome = items().save(record, id);
        EXPECT_EQ(outcome.result, catalogue::CatalogueSaveOutcome::Result::Saved) << record.name.toStdString();
        return outcome.id;
    }
    qint64 savedGroup(const catalogue::GroupRecord& record, std::optional<qint64> id = std::nullopt)
    {
        const catalogue::CatalogueSaveOutcome outcome = groups().save(record, id);
        EXPECT_EQ(outcome.result, catalogue::CatalogueSaveOutcome::Result::Saved) << record.name.toStdString();
        return outcome.id;
    }
    QString text(const QString& sql, qint64 id)
    {
        db::Query q(db(), sql);
        const std::optional<QVariant> value = q.bind(QStringLiteral(":id"), id).scalar();
        return value ? value->toString() : QStringLiteral("<none>");
    }
    // Clears the price lists' date, so that a save's stamp shows.
    void clearPriceDate()
    {
        db::execute(db(), QStringLiteral("UPDATE price_update SET update_date = NULL, system_staff = NULL"));
    }
    // Holds only if exactly one price_update row has a date. Call clearPriceDate() before the save
    // under test, or a date from an earlier save or from the setup would count as well.
    bool priceDateStamped()
    {
        return count(QStringLiteral("SELECT count(*) FROM price_update WHERE update_date IS NOT NULL")) == 1;
    }

    // Rows of other modules that name the item, or the group with the item as its member.
    enum class Reference { QuotationLine, JobLine, DetailLine, Member, MatrixAssignment, MrlValue, PriceListRow };
    // Adds the chosen kind of row along with the parent rows it needs, such as a quotation for its
    // line. Both ids go into most of these rows, so a test for an item still has to pass a group
    // and the other way round. Numbers and codes like "62/00001", "Q0001" and "RICE" are fixed, so
    // a second call of the same kind in one test repeats them.
    void refer(Reference reference, qint64 itemId, qint64 groupId)
    {
        // Taken once, so all rows of one call bear the same time.
        const QDateTime now = db().serverNow();
        // A lambda, because only job lines and detail lines need a job; the other kinds must not
        // leave one behind. Each call inserts a new job and returns its id.
        auto job = [&] {
            return db::insertReturningId(db(), "sample_regis",
                                         {{"system_staff", 1},
                                          {"system_date", now},
                                          {"regis_flag", "L"},
                                          {"batch_no", "62/00001"},
                                          {"receive_date", now},
                                          {"receive_by", 1},
                                          {"currency_id", 1},
                                          {"flag_urgent", "R"},
                                          {"status", "SE"}});
        };
        // Inserts a job line that names both the item and the group, after creating its job
        // through job(). It needs the sample type with the code 'N/A' in the database and looks up
        // its id instead of assuming one.
        auto line = [&] {
            const qint64 sampleType =
                db::Query(db(), "SELECT id FROM sample WHERE code = 'N/A'").scalar()->toLongLong();
            return db::insertReturningId(db(), "sample_regis_group",
                                         {{"sample_regis_id", job()},
                                          {"sample_no", "62-00001"},
                                          {"sample_id", sampleType},
                                          {"commodity_id", 0},
                                          {"item_maintance_id", itemId},
                                          {"group_item_maintance_id", groupId},
                                          {"order_no", 1},
                                          {"status", "SE"},
                                          {"system_staff", 1},
                                          {"system_date", now}});
        };
        switch (reference) {
        case Reference::QuotationLine: {
            const qint64 quotation = db::insertReturningId(
                db(), "quotation",
                {{"qt_no", "Q0001"}, {"qt_date", now.date()}, {"system_staff", 1}, {"system_date", now}});
            db::insertReturningId(
                db(), "quotation_detail",
                {{"quotation_id", quotation}, {"item_maintance_id", itemId}, {"group_item_maintance_id", groupId}});
            break;
        }
        case Reference::JobLine:
            line();
            break;
        // The detail line hangs on a job line from line(), which names the same item and group. A
        // test of this kind therefore finds the item in two tables, and the group in the job line
        // alone.
        case Reference::DetailLine:
            db::insertReturningId(db(), "sample_regis_detail",
                                  {{"sample_regis_group_id", line()},
                                   {"item_maintance_id", itemId},
                                   {"order_no", 1},
                                   {"status", "SE"},
                                   {"system_staff", 1},
                                   {"system_date", now}});
            break;
        // Makes the item a member of the group directly in the grouping table, without passing
        // through GroupStore, so no save and none of its effects take place.
        case Reference::Member:
            db::execute(db(), "INSERT INTO grouping (group_item_id, item_id) VALUES (:g, :i)",
                        {{":g", groupId}, {":i", itemId}});
            break;
        // The assignment needs a matrix first, since it carries the matrix's id. The matrix itself
        // names neither the item nor the group.
        case Reference::MatrixAssignment: {
            const qint64 matrix = db::insertReturningId(
                db(), "matrix",
                {{"code", "RICE"}, {"name", "Rice"}, {"status", "A"}, {"system_staff", 1}, {"system_date", now}});
            db::insertReturningId(db(), "matrix_item_group",
                                  {{"matrix_id", matrix},
                                   {"group_item_id", groupId},
                                   {"item_id", itemId},
                                   {"system_staff", 1},
                                   {"system_date", now}});
            break;
        }
        case Reference::MrlValue: {
            const qint64 mrl = db::insertReturningId(
                db(), "matrix_mrl",
                {{"name", "EU rice"}, {"currency_id", 1}, {"status", "A"}, {"system_staff", 1}, {"system_date", now}});
            db::insertReturningId(db(), "matrix_mrl_item_group_values",
                                  {{"matrix_mrl_id", mrl},
                                   {"group_item_id", groupId},
                                   {"item_id", itemId},
                                   {"system_staff", 1},
                                   {"system_date", now}});
            break;
        }
        // Three levels, inserted from the top down because each needs the id above it: the price
        // list, its row for the group, and the detail for the item. The group is named in the last
        // two, the item only in the detail.
        case Reference::PriceListRow: {
            const qint64 list = db::insertReturningId(
                db(), "price_template",
                {{"code", "STD"}, {"default_flag", "Y"}, {"status", "A"}, {"system_staff", 1}, {"system_date", now}});
            const qint64 priceGroup = db::insertReturningId(
                db(), "price_group",
                {{"template_id", list}, {"group_item_id", groupId}, {"system_staff", 1}, {"system_date", now}});
            db::insertReturningId(db(), "price_detail",
                                  {{"template_id", list},
                                   {"price_group_id", priceGroup},
                                   {"group_item_id", groupId},
                                   {"item_id", itemId},
                                   {"system_staff", 1},
                                   {"system_date", now}});
            break;
        }
        }
    }

    // Set once by the constructor from the inserted rows. The item and group builders read
    // methodId, and chemId and microId are there to be passed to item() as its category.
    qint64 userId = 0;
    qint64 methodId = 0;
    qint64 chemId = 0;
    qint64 microId = 0;
};

} // namespace pelmora::test
