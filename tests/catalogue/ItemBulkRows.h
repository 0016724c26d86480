/*
 * Writes a fixed set of base rows into a given database and keeps their ids, so that a test can
 * add items and groups to them and read single columns back. Rows go straight into the tables, so
 * codes are neither numbered nor checked here and each test picks its own. The database is held by
 * reference and must outlive this object.
 */
#pragma once

#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "support/StaffFixtures.h"

#include <QVariant>

namespace pelmora::test {

// A small catalogue for the multiple update of items: two active methods and an inactive one, an
// active and an inactive analyst, two item types, two units, and items and groups added by the
// tests (active, with LOD 1, LOQ 2, U value 3 in mg/kg unless given otherwise).
struct ItemBulkRows {
    explicit ItemBulkRows(db::Database& database) : db(database)
    {
        pesticides = method("PES01", "Pesticides", "A");
        metals = method("MET01", "Metals", "A");
        oldMethod = method("OLD01", "Old method", "N");
        somchai = addStaff(db, StaffRow::make("CH01", "Somchai"));
        // The function changes the row before it is stored; it is all that sets the inactive
        // analyst apart.
        former = addStaff(db, StaffRow::make("CH02", "Former", [](StaffRow& r) { r.active = "N"; }));
        chemistry = db::insertReturningId(db, "item_type", {{"code", "CHEM"}, {"name", "Chemistry"}});
        micro = db::insertReturningId(db, "item_type", {{"code", "MICRO"}, {"name", "Microbiology"}});
        // The unit ids are not kept, because items name their units by text, as in "mg/kg".
        db::insertReturningId(db, "unit", {{"code", "MGKG"}, {"name", "mg/kg"}});
        db::insertReturningId(db, "unit", {{"code", "PPM"}, {"name", "ppm"}});
    }

    qint64 method(const char* code, const char* name, const char* active)
    {
        return db::insertReturningId(db, "method",
                                     {{"code", code}, {"name", name}, {"short_name", name}, {"active", active}});
    }
    // A methodId of 0 stands for none given and becomes pesticides, so item("A1", "Lead") gets
    // PES01 and a test passes metals or oldMethod to get another. The other values are alike for
    // all items, so a test can see which of them an update changed.
    qint64 item(const QString& code, const QString& name, qint64 methodId = 0, const char* active = "A")
    {
        return db::insertReturningId(db, "item_maintance",
                                     {{"code", code},
                                      {"name", name},
                                      {"description", name + " in rice"},
                                      {"method_id", methodId ? methodId : pesticides},
                                      {"staff_id", somchai},
                                      {"item_type_id", chemistry},
                                      {"mdl", 1},
                                      {"mdlunit", "mg/kg"},
                                      {"loq", 2},
                                      {"loqunit", "mg/kg"},
                                      {"u_value", 3},
                                      {"u_valueunit", "mg/kg"},
                                      {"active", active},
                                      {"system_staff", 1},
                                      {"system_date", db.serverNow()}});
    }
    // Adds only the group row and no members. Its category is the fixed id 1, not chemistry or
    // micro.
    qint64 group(const QString& code, const QString& name)
    {
        return db::insertReturningId(db, "group_item_maintance",
                                     {{"code", code},
                                      {"name", name},
                                      {"price", 0},
                                      {"method_id", pesticides},
                                      {"staff_id", somchai},
                                      {"item_type_id", 1},
                                      {"mdl", 1},
                                      {"loq", 2},
                                      {"u_value", 3},
                                      {"active", "A"},
                                      {"system_staff", 1},
                                      {"system_date", db.serverNow()}});
    }
    QVariant value(const QString& table, const QString& column, qint64 id)
    {
        // Table and column names cannot be bound, so they are put into the text; the id is bound.
        db::Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(column, table));
        q.bind(QStringLiteral(":id"), id).exec();
        // A missing row gives the text "<no row>", so it cannot be mistaken for a column that is
        // null.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }

    db::Database& db;
    // Zero until the constructor body fills them in; item() needs pesticides, somchai and
    // chemistry to be set.
    qint64 pesticides = 0, metals = 0, oldMethod = 0, somchai = 0, former = 0, chemistry = 0, micro = 0;
};

} // namespace pelmora::test
