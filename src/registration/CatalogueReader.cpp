/*
 * Turns catalogue rows into the structs that test lines are filled from, fetching a whole list of
 * ids with a single query. The SQL is put together from shared fragments that expect the item or
 * group table under alias c and the MRL values under alias v. The read helpers find the columns by
 * the names given there, so fragments and helpers must change together. Results are hashes by id,
 * in which an id that was not found is simply absent.
 */
#include "registration/CatalogueReader.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::registration {

namespace {

// The joins that give an item or group its method, the method's instrument and the analyst.
const QString kAnalysisJoins = QStringLiteral(" LEFT JOIN method m ON c.method_id = m.id"
                                              " LEFT JOIN instrument it ON m.instrument_id = it.id"
                                              " LEFT JOIN staff s ON c.staff_id = s.id");

// The method, instrument and staff ids come from the joined tables, not from c, so a reference to
// a row that does not exist reads as empty instead of as a dangling id.
const QString kAnalysisColumns =
    QStringLiteral("c.id, c.name, c.active, c.price, m.name AS method_name, m.id AS method_id, m.code AS method_code,"
                   " it.id AS instrument_id, s.id AS staff_id, s.name AS staff_name");

// Starts with a comma because it follows kAnalysisColumns. Only item queries add it; groups()
// selects none of these columns.
const QString kItemColumns = QStringLiteral(", c.mdl, c.u_value, c.loq, c.mrl, c.item_type_id");

// The MRL value columns of a value table joined as v.
const QString kMrlColumns = QStringLiteral(
    ", v.matrix_mrl_id AS mrl_matrix_id, v.mrl AS mrl_value, v.hq_loq AS hq_loq_value, v.unit AS unit_value,"
    " v.detected AS detected_value, v.apply_detection, v.apply_mrl, v.half_mrl");

const QString kMatrix = QStringLiteral(":matrix");

void readAnalysis(const db::Query& q, CatalogueAnalysis& analysis)
{
    analysis.id = q.int64(QStringLiteral("id"));
    analysis.name = q.text(QStringLiteral("name"));
    // Trimmed so that a padded code such as "A " still equals "A".
    analysis.active = q.text(QStringLiteral("active")).trimmed();
    analysis.price = q.optReal(QStringLiteral("price"));
    analysis.methodName = q.text(QStringLiteral("method_name"));
    analysis.methodId = q.optInt64(QStringLiteral("method_id"));
    analysis.methodCode = q.text(QStringLiteral("method_code"));
    analysis.instrumentId = q.optInt64(QStringLiteral("instrument_id"));
    analysis.staffId = q.optInt64(QStringLiteral("staff_id"));
    analysis.staffName = q.text(QStringLiteral("staff_name"));
}

// Tells a missing value row from a row with empty values. The joins demand v.matrix_mrl_id =
// :matrix, so a joined row has a matrix id, and an empty one means that the matrix holds no values
// for the item.
std::optional<MrlValues> readMrlValues(const db::Query& q)
{
    const std::optional<qint64> matrix = q.optInt64(QStringLiteral("mrl_matrix_id"));
    if (!matrix)
        return std::nullopt;
    MrlValues values;
    values.matrixMrlId = *matrix;
    // A limit that is null stays an empty optional and is not confused with a limit of 0.
    values.mrl = q.optReal(QStringLiteral("mrl_value"));
    values.hqLoq = q.optReal(QStringLiteral("hq_loq_value"));
    values.unit = q.text(QStringLiteral("unit_value"));
    values.detected = q.optInt64(QStringLiteral("detected_value"));
    values.applyDetection = q.text(QStringLiteral("apply_detection")).trimmed();
    values.applyMrl = q.text(QStringLiteral("apply_mrl")).trimmed();
    values.halfMrl = q.text(QStringLiteral("half_mrl")).trimmed();
    return values;
}

// Needs a query that selects all three column fragments, as items() and groupMembers() do. Which
// value table stands behind v is the query's choice.
CatalogueItem readItem(const db::Query& q)
{
    CatalogueItem item;
    readAnalysis(q, item);
    item.mdl = q.optReal(QStringLiteral("mdl"));
    item.uValue = q.optReal(QStringLiteral("u_value"));
    item.loq = q.optReal(QStringLiteral("loq"));
    item.mrl = q.text(QStringLiteral("mrl"));
    item.itemTypeId = q.int64(QStringLiteral("item_type_id"));
    item.mrlValues = readMrlValues(q);
    return item;
}

} // namespace

std::optional<SampleCommodity> CatalogueReader::sampleCommodity(qint64 sampleTypeId)
{
    db::Query q(m_db, QStringLiteral("SELECT co.id, co.bkk_code, co.name, co.active FROM sample sa"
                                     " JOIN commodity co ON sa.commodity_id = co.id WHERE sa.id = :sample_type"));
    q.bind(QStringLiteral(":sample_type"), sampleTypeId).exec();
    // Counted before the row is looked at, so a lookup that finds nothing counts too.
    ++m_queriesRun;
    if (!q.next())
        return std::nullopt;
    return SampleCommodity{q.int64(QStringLiteral("id")),
                           CommodityText(q.text(QStringLiteral("bkk_code")), q.text(QStringLiteral("name")),
                                         q.text(QStringLiteral("active")))};
}

QHash<qint64, CatalogueItem> CatalogueReader::items(const QList<qint64>& ids, std::optional<qint64> matrixMrlId)
{
    QHash<qint64, CatalogueItem> result;
    const db::BoundIdList wanted(m_db.dialect(), QStringLiteral("id"), ids);
    // Without ids there is nothing to put into the IN list, so the call ends before a query is run
    // or counted.
    if (wanted.isEmpty())
        return result;
    // This reads the values for single items; those of group members lie in another table, see
    // groupMembers(). The matrix condition is part of the LEFT JOIN, so an item that the matrix
    // does not list is still returned, with mrlValues empty.
    db::Query q(
        m_db, QStringLiteral("SELECT ") + kAnalysisColumns + kItemColumns + kMrlColumns
                  + QStringLiteral(" FROM item_maintance c") + kAnalysisJoins
                  + QStringLiteral(
                      " LEFT JOIN matrix_mrl_item_individual_values v ON v.item_id = c.id AND v.matrix_mrl_id = :matrix"
                      " WHERE c.id IN ")
                  + wanted.placeholders());
    wanted.bindTo(q);
    q.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (q.next()) {
        const CatalogueItem item = readItem(q);
        result.insert(item.id, item);
    }
    return result;
}

QHash<qint64, CatalogueGroup> CatalogueReader::groups(const QList<qint64>& ids, std::optional<qint64> matrixMrlId)
{
    QHash<qint64, CatalogueGroup> result;
    const db::BoundIdList wanted(m_db.dialect(), QStringLiteral("id"), ids);
    if (wanted.isEmpty())
        return result;
    // Each member counts once, and the matrix lists the group when it names one of the group's
    // members under this group.
    db::Query q(
        m_db,
        QStringLiteral("SELECT ") + kAnalysisColumns
            + QStringLiteral(
                ", c.group_visible,"
                " (SELECT count(DISTINCT p.item_id) FROM grouping p WHERE p.group_item_id = c.id) AS member_count,"
                " CASE WHEN EXISTS (SELECT 1 FROM matrix_mrl_item_group mg"
                "   JOIN grouping p ON p.group_item_id = mg.group_item_id AND p.item_id = mg.item_id"
                "   WHERE mg.group_item_id = c.id AND mg.matrix_mrl_id = :matrix) THEN 1 ELSE 0 END AS in_matrix"
                " FROM group_item_maintance c")
            + kAnalysisJoins + QStringLiteral(" WHERE c.id IN ") + wanted.placeholders());
    wanted.bindTo(q);
    q.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (q.next()) {
        CatalogueGroup group;
        readAnalysis(q, group);
        // A blank code becomes the empty text here; the catalogue refresh writes it to the line as
        // one space.
        group.groupVisible = q.text(QStringLiteral("group_visible")).trimmed();
        group.memberCount = q.int64(QStringLiteral("member_count"));
        // The query answers only yes or no. The id stored is the one passed in, and a group that
        // the matrix does not list keeps it empty.
        if (q.int64(QStringLiteral("in_matrix")) == 1)
            group.matrixMrlId = matrixMrlId;
        result.insert(group.id, group);
    }
    return result;
}

// Both lists apply to all groups at once: with groups 1 and 2 and item 7 asked for, item 7 comes
// back under each of the two that has it as a member. Look up by group first, then by item.
QHash<qint64, QHash<qint64, CatalogueItem>> CatalogueReader::groupMembers(const QList<qint64>& groupIds,
                                                                          const QList<qint64>& itemIds,
                                                                          std::optional<qint64> matrixMrlId)
{
    QHash<qint64, QHash<qint64, CatalogueItem>> result;
    // The two lists need different names because their placeholders stand in the same query.
    const db::BoundIdList groups(m_db.dialect(), QStringLiteral("group"), groupIds);
    const db::BoundIdList items(m_db.dialect(), QStringLiteral("item"), itemIds);
    if (groups.isEmpty() || items.isEmpty())
        return result;
    // The value row is matched by group as well as item, so one item can carry different limits in
    // two groups.
    db::Query q(m_db,
                QStringLiteral("SELECT p.group_item_id AS group_id, ") + kAnalysisColumns + kItemColumns + kMrlColumns
                    + QStringLiteral(" FROM grouping p JOIN item_maintance c ON c.id = p.item_id") + kAnalysisJoins
                    + QStringLiteral(" LEFT JOIN matrix_mrl_item_group_values v ON v.group_item_id = p.group_item_id"
                                     " AND v.item_id = p.item_id AND v.matrix_mrl_id = :matrix"
                                     " WHERE p.group_item_id IN ")
                    + groups.placeholders() + QStringLiteral(" AND p.item_id IN ") + items.placeholders());
    groups.bindTo(q);
    items.bindTo(q);
    q.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (q.next()) {
        const CatalogueItem item = readItem(q);
        // The inner hash is created with the first member found, so a group without any wanted
        // member has no entry at all.
        result[q.int64(QStringLiteral("group_id"))].insert(item.id, item);
    }
    return result;
}

MatrixListing CatalogueReader::matrixListing(qint64 matrixMrlId)
{
    MatrixListing listing;
    // The join supplies the name to sort by, and also leaves out listed ids that no longer have an
    // item row.
    db::Query items(m_db, QStringLiteral("SELECT mi.item_id FROM matrix_mrl_item_individual mi"
                                         " JOIN item_maintance i ON i.id = mi.item_id"
                                         " WHERE mi.matrix_mrl_id = :matrix ORDER BY i.name, i.id"));
    items.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (items.next())
        listing.itemIds << items.int64(0);

    // The table has a row for each member listed under a group, so without DISTINCT a group would
    // repeat.
    db::Query groups(m_db, QStringLiteral("SELECT DISTINCT group_item_id FROM matrix_mrl_item_group"
                                          " WHERE matrix_mrl_id = :matrix ORDER BY group_item_id"));
    groups.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (groups.next())
        listing.groupIds << groups.int64(0);

    // Comes from a different table than groupIds, so a listed group may have no entry here. The
    // members of a group are in no set order.
    db::Query members(m_db, QStringLiteral("SELECT group_item_id, item_id FROM matrix_mrl_item_group_values"
                                           " WHERE matrix_mrl_id = :matrix"));
    members.bind(kMatrix, matrixMrlId).exec();
    ++m_queriesRun;
    while (members.next())
        listing.valuedMembers[members.int64(0)] << members.int64(1);
    return listing;
}

QHash<qint64, workflow::IsoMarkTexts> CatalogueReader::isoMarks(const QList<qint64>& itemIds)
{
    if (itemIds.isEmpty())
        return {};
    // The read happens outside this class, which keeps the counter private, so it is counted here.
    ++m_queriesRun;
    return workflow::ReadIsoMarkTexts(m_db, workflow::IsoMarkOwner::CatalogueItem, itemIds);
}

} // namespace pelmora::registration
