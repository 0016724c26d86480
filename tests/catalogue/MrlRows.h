/*
 * Inserts a small catalogue straight into the database and hands out the ids, so derived fixtures
 * can add matrices in their own constructors, before a test opens the screen or asks a store.
 * Membership and values are separate rows: a member without values is made by leaving out
 * addValue. PrintTo lives in the namespace of MrlValueTexts because GoogleTest finds it by
 * argument-dependent lookup, and it is inline because several test sources include the header.
 */
#pragma once

#include "catalogue/MrlMatrixStore.h"
#include "catalogue/MrlValueStore.h"
#include "catalogue/ui/frmItemMRL.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "support/ScreenTest.h"

namespace pelmora::test {

// The MANAGE MRL screen over a small catalogue: the items Lead, Zinc and Tin of one method, the
// group Metals of Lead and Zinc, and the currencies of the seed (1 THAILAND, 2 USA). Matrices,
// members and value rows come from the helpers.
class MrlRows : public ScreenTest<catalogue::ui::frmItemMRL> {
protected:
    // The order follows the ids: addItem writes methodId and categoryId into each item, and the
    // grouping rows need both the group and its items. Tin is not linked, which leaves one item
    // outside the group.
    MrlRows()
    {
        methodId = db::insertReturningId(
            db(), "method", {{"code", "PES01"}, {"name", "Pesticides"}, {"short_name", "P"}, {"active", "A"}});
        categoryId = db::insertReturningId(db(), "item_type", {{"code", "CHEM01"}, {"name", "Chemistry"}});
        lead = addItem("PB-01", "Lead", "Total lead");
        zinc = addItem("ZN-01", "Zinc");
        tin = addItem("SN-01", "Tin");
        metals = db::insertReturningId(db(), "group_item_maintance",
                                       {{"code", "GRP-01"},
                                        {"name", "Metals"},
                                        {"price", 0},
                                        {"method_id", methodId},
                                        {"staff_id", 1},
                                        {"item_type_id", 1},
                                        {"active", "A"},
                                        {"system_staff", 1},
                                        {"system_date", db().serverNow()}});
        for (const qint64 member : {lead, zinc})
            db::execute(db(), "INSERT INTO grouping (group_item_id, item_id) VALUES (:g, :i)",
                        {{":g", metals}, {":i", member}});
    }

    // Without a description the column gets a null, which the value search shows as "Zinc -->
    // ...". The mdlunit set here is what the fill bar's "[default]" later puts into the unit
    // column.
    qint64 addItem(const QString& code, const QString& name, const QVariant& description = {})
    {
        return db::insertReturningId(db(), "item_maintance",
                                     {{"code", code},
                                      {"name", name},
                                      {"description", description},
                                      {"method_id", methodId},
                                      {"staff_id", 1},
                                      {"item_type_id", categoryId},
                                      {"active", "A"},
                                      {"mdlunit", "mg/kg"},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
    }
    // The stored country is "old" on purpose of comparison: currency 1 must show as THAILAND, so a
    // screen reading the matrix's own column would be noticed. halfMrl is what a member shows when
    // its value row has none.
    qint64 addMatrix(const QString& name, qint64 currencyId = 1, const QString& status = "A",
                     const QVariant& halfMrl = "N")
    {
        return db::insertReturningId(db(), "matrix_mrl",
                                     {{"name", name},
                                      {"description", name + " limits"},
                                      {"currency_id", currencyId},
                                      {"country", "old"},
                                      {"status", status},
                                      {"half_mrl", halfMrl},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
    }
    void addMember(qint64 matrix, qint64 item)
    {
        db::execute(
            db(),
            "INSERT INTO matrix_mrl_item_individual (matrix_mrl_id, item_id, system_staff, system_date) VALUES (:m, :i, 1, :now)",
            {{":m", matrix}, {":i", item}, {":now", db().serverNow()}});
    }
    // Writes one row per item, not per group, so a matrix can hold part of a group: Metals with
    // Lead but without Zinc, for example.
    void addGroupMember(qint64 matrix, qint64 group, qint64 item)
    {
        db::execute(
            db(),
            "INSERT INTO matrix_mrl_item_group (matrix_mrl_id, group_item_id, item_id, system_staff, system_date) VALUES (:m, :g, :i, 1, :now)",
            {{":m", matrix}, {":g", group}, {":i", item}, {":now", db().serverNow()}});
    }
    // A value row of a single item (group 0) or of a group's item.
    qint64 addValue(qint64 matrix, qint64 item, const QVariant& mrl, const QVariant& detected,
                    const QVariant& halfMrl = "N", qint64 group = 0)
    {
        // These columns are common to both value tables. The group decides the table and the extra
        // group_item_id: group 0 goes to the individual values, while addValue(rice, lead, 1.25,
        // 0, QVariant(), metals) goes to the group values with a null half_mrl. The returned id
        // therefore means something only together with its table.
        QList<std::pair<QString, QVariant>> values = {{"matrix_mrl_id", matrix},
                                                      {"item_id", item},
                                                      {"mrl", mrl},
                                                      {"hq_loq", 0.01},
                                                      {"unit", "mg/kg"},
                                                      {"detected", detected},
                                                      {"apply_detection", "Y"},
                                                      {"apply_mrl", "Y"},
                                                      {"half_mrl", halfMrl},
                                                      {"system_staff", 1},
                                                      {"system_date", db().serverNow()}};
        if (group != 0)
            values.append({"group_item_id", group});
        return db::insertReturningId(
            db(), group != 0 ? "matrix_mrl_item_group_values" : "matrix_mrl_item_individual_values", values);
    }

    catalogue::MrlMatrixStore store(const QString& role = QStringLiteral("RC"))
    {
        return catalogue::MrlMatrixStore(db(), {pelmora::common::Role::fromStored(role), 7});
    }

    QString text(const QString& sql, const QVariant& id)
    {
        db::Query q(db(), sql);
        const std::optional<QVariant> value = q.bind(":id", id).scalar();
        return value ? value->toString() : QStringLiteral("<none>");
    }
    qint64 number(const QString& sql, const QVariant& id) { return text(sql, id).toLongLong(); }

    qint64 methodId = 0, categoryId = 0, lead = 0, zinc = 0, tin = 0, metals = 0;
};

} // namespace pelmora::test

namespace pelmora::catalogue {
// Readable values in the messages of failed expectations.
inline void PrintTo(const MrlValueTexts& v, std::ostream* out)
{
    *out << QStringList({v.mrl, v.hqLoq, v.unit, v.detected, v.applyDetection, v.applyMrl, v.halfMrl})
                .join('|')
                .toStdString();
}
} // namespace pelmora::catalogue
