/*
 * Checks the database schema by running statements against it: the listed tables and columns can
 * be selected, the seeded rows are there, and unique indexes and foreign keys refuse bad data. The
 * connection and the row counter come from DbTest, and SchemaTest adds an insert that hands back
 * the new id. The tests for duplicates and orphans also look at the kind of DbError, so a refusal
 * for another reason fails them. Counts and fixed ids assume the seeded rows and none left over
 * from another test.
 */
#include "db/DbError.h"
#include "db/Query.h"
#include "support/InsertedId.h"
#include "support/TestDatabase.h"

#include <QStringList>

using namespace pelmora::db;
using pelmora::test::DbTest;
using pelmora::test::insertedId;

namespace {

// Both strings go unchanged into a SELECT, so columns must be a comma-separated list that is valid
// there. The names are unquoted, so the case of SDMS_Type or Contact_name does not matter:
// PostgreSQL folds it and SQLite ignores it.
struct TableColumns {
    const char* table;
    const char* columns;
};

// Every table of the system with a few columns that its readers rely on.
const TableColumns kTables[] = {
    {"backup_section", "id, sm_id, section_id, active, delete_date"},
    {"booking", "id, system_date, staff_id, batch_no, sample_no, type, status, group_no"},
    {"city", "id, code, name, country_id"},
    {"commodity", "id, bkk_code, jp_code, name, active, expiration_date, ref_commodity_id"},
    {"company_version", "id, pelmora, sg_filter_2y, sr_filter_2y, sg_filter_3y, sr_filter_3y"},
    {"container", "id, code, container_type, remarks"},
    {"country", "id, code, name"},
    {"currency", "id, code, name, ex_rate, country, active"},
    {"customer", "id, code, name, name2, Contact_name, address, city_id, currency_id, special_discount"},
    {"date_entry", "id, sample_no, approve_date, sendCer_date, receiveOri_staff, sendmail_system_date, remark"},
    {"group_item_maintance", "id, code, name, price, method_id, item_type_id, group_category_id, price_visible"},
    {"grouping", "group_item_id, item_id"},
    {"holiday", "id, holiday, holiday_desc"},
    {"instrument", "id, code, name, entry_date, life_time, specified"},
    {"iso_item", "id, iso_master_id, item_maintance_id"},
    {"iso_master", "id, iso_name, short_name, specify_mark, status, order_no, picture"},
    {"iso_sample", "id, iso_master_id, sample_regis_group_id, sample_regis_detail_id"},
    {"iso_spoce", "id, scope, create_date, staff_id"},
    {"item_maintance", "id, code, name, mdl, mdlunit, method_id, item_type_id, item_visible, font_style"},
    {"item_result", "id, code, name"},
    {"item_type", "id, code, name"},
    {"matrix", "id, code, name, status, update_date"},
    {"matrix_item_group", "id, matrix_id, group_item_id, item_id"},
    {"matrix_item_individual", "id, matrix_id, item_id"},
    {"matrix_mrl", "id, name, currency_id, country, status, half_mrl"},
    {"matrix_mrl_item_group", "matrix_mrl_id, group_item_id, item_id"},
    {"matrix_mrl_item_group_values", "id, matrix_mrl_id, group_item_id, item_id, mrl, unit, detected, del_status"},
    {"matrix_mrl_item_individual", "matrix_mrl_id, item_id"},
    {"matrix_mrl_item_individual_values", "id, matrix_mrl_id, item_id, mrl, hq_loq, apply_mrl, del_status"},
    {"method", "id, code, name, short_name, active, instrument_id, denote"},
    {"price_detail", "id, template_id, price_group_id, group_item_id, item_id, note"},
    {"price_group", "id, template_id, item_id, group_item_id, note"},
    {"price_matrix", "id, matrix_id"},
    {"price_template", "id, code, default_flag, status"},
    {"price_update", "id, update_date"},
    {"quotation", "id, qt_no, qt_date, customer_id, sample_pax, discount, print_mdl"},
    {"quotation_detail", "id, quotation_id, group_item_maintance_id, item_maintance_id, pircegrouptype"},
    {"sample", "id, code, name, active, commodity_id, instrument_id"},
    {"sample_print_cer", "id, sample_regis_id, sample_no, print_type, print_date, print_by"},
    {"sample_regis",
     "id, regis_flag, batch_no, receive_date, customer_id_cer, currency_id, flag_urgent, status, ma_sbs"},
    {"sample_regis_detail", "id, sample_regis_group_id, item_maintance_id, order_no, status, japan_manager_approve_by"},
    {"sample_regis_group", "id, sample_regis_id, sample_no, PirceGroupType, status, sample_status, last_approve_date"},
    {"schema_migrations", "version, applied_at"},
    {"sdms", "id, sample_no, method_id, type_id, file_name, status"},
    {"sdms_sample", "id, sdms_id, sample_no, method_id, status"},
    {"SDMS_Type", "id, type, sub_type_code, sub_type_desc, status"},
    {"section", "id, code, name"},
    {"splitsample", "id, sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag"},
    {"staff", "id, code, name, passwd, section_id, Active, group_staff, team_leader, japan_manager, extracts, leader"},
    {"staff_signature", "staff_id, signature"},
    {"t_method", "id, item_id, test_item_id, new_method, lm_status, new_status, remark_agm"},
    {"t_rull", "id, item_id, test_item_id, new_result, new_lod, old_commence_date, new_status"},
    {"team_leader", "id, leader_id, sdms"},
    {"team_method", "id, team_id, team_leader_id, method_id"},
    {"unit", "id, code, name, remarks"},
};

class SchemaTest : public DbTest {
protected:
    // Takes a single INSERT with no closing semicolon and no RETURNING of its own, since that
    // clause is added at the end. The table needs an id column, so a row of grouping, which is
    // listed above without one, is written with execute instead.
    qint64 insert(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {})
    {
        return insertedId(db(), sql + QStringLiteral(" RETURNING id"), values);
    }
};

} // namespace

TEST_F(SchemaTest, EveryTableExistsWithItsColumns)
{
    for (const TableColumns& t : kTables) {
        // EXPECT_NO_THROW records a failure and lets the loop go on, so one run reports every
        // broken table, and this trace names it.
        SCOPED_TRACE(t.table);
        // The condition is never true, so an empty table passes too, yet the database still has to
        // resolve the table and its columns. For section the text becomes SELECT id, code, name
        // FROM section WHERE 1 = 0. Column types are not checked.
        EXPECT_NO_THROW(Query(db(), QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(t.columns, t.table)).exec());
    }
}

TEST_F(SchemaTest, SeedRowsArePresent)
{
    const struct {
        const char* what;
        const char* sql;
        // The exact number of matches, so a seed entered twice fails just as a missing one does.
        // The system sections expect 2: id 0 with code N/A and id -1 with code AD. A wrong code in
        // one of them gives 1.
        qint64 rows;
    } seeds[] = {
        {"version gate open", "SELECT count(*) FROM company_version WHERE id = 1 AND pelmora = '' AND sg_filter_2y = 0",
         1},
        {"price date row", "SELECT count(*) FROM price_update WHERE id = 1", 1},
        {"system sections", "SELECT count(*) FROM section WHERE (id = 0 AND code = 'N/A') OR (id = -1 AND code = 'AD')",
         2},
        {"staff placeholder and administrator",
         "SELECT count(*) FROM staff WHERE id = 0 OR (code = 'ADMIN' AND group_staff = 'SSD' AND active = 'A' AND section_id = -1)",
         2},
        {"auto-approved and grouping item types", "SELECT count(*) FROM item_type WHERE id = 23 OR name = 'Grouping'",
         2},
        {"placeholder commodity", "SELECT count(*) FROM commodity WHERE id = 0 AND bkk_code = 'N/A'", 1},
        {"no sample type", "SELECT count(*) FROM sample WHERE code = 'N/A'", 1},
        {"no container", "SELECT count(*) FROM container WHERE code = 'N/A'", 1},
        {"no instrument", "SELECT count(*) FROM instrument WHERE code = 'N/A'", 1},
        {"document sub-type placeholder", "SELECT count(*) FROM SDMS_Type WHERE id = 0", 1},
        {"fixed currencies", "SELECT count(*) FROM currency WHERE id IN (1, 2)", 2},
        {"scope", "SELECT count(*) FROM iso_spoce WHERE scope IN ('In Scope', 'Out Scope')", 1},
    };
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.what);
        EXPECT_EQ(count(seed.sql), seed.rows);
    }
}

TEST_F(SchemaTest, NewRowsGetIdsPastTheSeededOnes)
{
    // The seed test expects an item type with the fixed id 23. In PostgreSQL an insert that names
    // its id does not move the column's sequence, so unless the sequence is moved on as well, new
    // rows count up from its start and run into seeded ids.
    EXPECT_GT(insert("INSERT INTO item_type (code, name) VALUES ('PEST', 'Pesticides')"), 23);
}

TEST_F(SchemaTest, UniqueIndexesRefuseDuplicates)
{
    // Apart from the milestone pair, the two statements differ in a column that must not matter.
    // The units have different codes, so only mg/kg against MG/KG can collide. The registrations
    // are an hour apart. The bookings have types L and I, so a sample number is taken for both at
    // once.
    const struct {
        const char* what;
        const char* first;
        const char* duplicate;
    } cases[] = {
        {"name regardless of case", "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')",
         "INSERT INTO unit (code, name) VALUES ('MGKG2', 'MG/KG')"},
        {"batch number per job kind",
         "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id, flag_urgent, status)"
         " VALUES (1, '2015-06-17 10:00:00', 'L', '15/00001', '2015-06-17 00:00:00', 1, 1, 'R', 'SE')",
         "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id, flag_urgent, status)"
         " VALUES (1, '2015-06-17 11:00:00', 'L', '15/00001', '2015-06-17 00:00:00', 1, 1, 'R', 'SE')"},
        {"one milestone row per sample", "INSERT INTO date_entry (sample_no) VALUES ('15-00001')",
         "INSERT INTO date_entry (sample_no) VALUES ('15-00001')"},
        {"booked sample ID",
         "INSERT INTO booking (system_date, staff_id, sample_no, type, status) VALUES ('2015-06-17 10:00:00', 1, '15-00002', 'L', 'P')",
         "INSERT INTO booking (system_date, staff_id, sample_no, type, status) VALUES ('2015-06-17 10:00:00', 1, '15-00002', 'I', 'P')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays outside the try block, so that a failure of the first row ends the test instead of
        // passing for the expected refusal.
        Query(db(), c.first).exec();
        try {
            Query(db(), c.duplicate).exec();
            ADD_FAILURE() << "duplicate accepted";
        } catch (const DbError& e) {
            // A missing column or a broken foreign key would be refused too, so the kind of error
            // is checked, not just that one came.
            EXPECT_TRUE(e.isUniqueViolation()) << e.logText().toStdString();
        }
    }
}

TEST_F(SchemaTest, TheSameBatchNumberMayServeBothJobKinds)
{
    for (const char* kind : {"L", "I"})
        Query(
            db(),
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id, flag_urgent, status)"
            " VALUES (1, '2015-06-17 10:00:00', :kind, '15/00001', '2015-06-17 00:00:00', 1, 1, 'R', 'SE')")
            .bind(":kind", kind)
            .exec();
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis WHERE batch_no = '15/00001'"), 2);
}

TEST_F(SchemaTest, ForeignKeysRefuseOrphansAndReferencedDeletes)
{
    // Section 999 must not exist, section -1 is still used by the seeded administrator, and
    // currency 77 lies outside the fixed ids 1 and 2. SQLite enforces foreign keys only on
    // connections that switch this on, so the test depends on that setting too.
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"staff in a section that does not exist",
         "INSERT INTO staff (code, name, section_id, active) VALUES ('X', 'Nobody', 999, 'A')"},
        {"section that staff belong to", "DELETE FROM section WHERE id = -1"},
        {"currency of the fixed rows",
         "INSERT INTO customer (code, name, active, currency_id, system_staff, system_date, update_staff, update_date)"
         " VALUES ('C1', 'Customer', 'A', 77, 1, '2015-06-17 10:00:00', 1, '2015-06-17 10:00:00')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Query(db(), c.sql).exec();
            ADD_FAILURE() << "statement accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isForeignKeyViolation()) << e.logText().toStdString();
        }
    }
}

TEST_F(SchemaTest, DeletingAnItemGroupRemovesItsMembersButNotItsItems)
{
    const qint64 method = insert("INSERT INTO method (code, name, active) VALUES ('M1', 'Oven', 'A')");
    const qint64 item = insert(
        "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
        " VALUES ('SRV-0001', 'Moisture', :method, 1, 23, 'A', 1, '2015-06-17 10:00:00')",
        {{":method", method}});
    const qint64 group = insert(
        "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
        " VALUES ('LT-GRP0001', 'Basic', 100, :method, 1, 1, 'A', 1, '2015-06-17 10:00:00')",
        {{":method", method}});
    execute(db(), "INSERT INTO grouping (group_item_id, item_id) VALUES (:g, :i)", {{":g", group}, {":i", item}});

    // Has to run before the group is deleted: the grouping row is what protects the item, and it
    // goes away with the group.
    EXPECT_THROW(execute(db(), "DELETE FROM item_maintance WHERE id = :i", {{":i", item}}), DbError);
    execute(db(), "DELETE FROM group_item_maintance WHERE id = :g", {{":g", group}});
    // No statement here deletes from grouping directly, so zero means that deleting the group
    // cascaded to its member row. Both counts take in the whole table, so neither table may
    // contain seeded rows.
    EXPECT_EQ(count("SELECT count(*) FROM grouping"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM item_maintance"), 1);
}
