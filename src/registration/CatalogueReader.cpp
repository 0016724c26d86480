#include "registration/CatalogueReader.h"

#include "db/Query.h"

#include <QSet>
#include <QStringList>

namespace pelmora::registration {

namespace {

// The joins that give an item or group its method, the method's instrument and the analyst.
const QString kAnalysisJoins = QStringLiteral(
    " LEFT JOIN method m ON c.method_id = m.id"
    " LEFT JOIN instrument it ON m.instrument_id = it.id"
    " LEFT JOIN staff s ON c.staff_id = s.id");

const QString kAnalysisColumns = QStringLiteral(
    "c.id, c.name, c.active, c.price, m.name AS method_name, m.id AS method_id, m.code AS method_code,"
    " it.id AS instrument_id, s.id AS staff_id, s.name AS staff_name");

QList<qint64> distinct(const QList<qint64>& ids)
{
    QList<qint64> result;
    QSet<qint64> seen;
    for (qint64 id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            result.append(id);
        }
    }
    return result;
}

// "c.id IN (:id0, :id1, ...)": one placeholder per id, every id bound.
QString idCondition(qsizetype count)
{
    QStringList placeholders;
    for (qsizetype i = 0; i < count; ++i)
        placeholders << QStringLiteral(":id%1").arg(i);
    return QStringLiteral(" WHERE c.id IN (") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void bindIds(db::Query& query, const QList<qint64>& ids)
{
    for (qsizetype i = 0; i < ids.size(); ++i)
        query.bind(QStringLiteral(":id%1").arg(i), ids.at(i));
}

void readAnalysis(const db::Query& q, CatalogueAnalysis& analysis)
{
    analysis.id = q.int64(QStringLiteral("id"));
    analysis.name = q.text(QStringLiteral("name"));
    analysis.active = q.text(QStringLiteral("active")).trimmed();
    analysis.price = q.optReal(QStringLiteral("price"));
    analysis.methodName = q.text(QStringLiteral("method_name"));
    analysis.methodId = q.optInt64(QStringLiteral("method_id"));
    analysis.methodCode = q.text(QStringLiteral("method_code"));
    analysis.instrumentId = q.optInt64(QStringLiteral("instrument_id"));
    analysis.staffId = q.optInt64(QStringLiteral("staff_id"));
    analysis.staffName = q.text(QStringLiteral("staff_name"));
}

} // namespace

std::optional<SampleCommodity> CatalogueReader::sampleCommodity(qint64 sampleTypeId)
{
    db::Query q(m_db, QStringLiteral("SELECT co.id, co.bkk_code, co.name, co.active FROM sample sa"
                                     " JOIN commodity co ON sa.commodity_id = co.id WHERE sa.id = :sample_type"));
    q.bind(QStringLiteral(":sample_type"), sampleTypeId).exec();
    ++m_queriesRun;
    if (!q.next())
        return std::nullopt;
    const bool active = q.text(QStringLiteral("active")).trimmed() == QLatin1String("A");
    const QString text = q.text(QStringLiteral("bkk_code")) + QLatin1Char(' ') + q.text(QStringLiteral("name"));
    return SampleCommodity{q.int64(QStringLiteral("id")), active ? text : QStringLiteral("##-") + text};
}

QHash<qint64, CatalogueItem> CatalogueReader::items(const QList<qint64>& ids)
{
    QHash<qint64, CatalogueItem> result;
    const QList<qint64> wanted = distinct(ids);
    if (wanted.isEmpty())
        return result;
    db::Query q(m_db, QStringLiteral("SELECT ") + kAnalysisColumns + QStringLiteral(", c.mdl, c.u_value, c.loq, c.mrl"
                      " FROM item_maintance c") + kAnalysisJoins + idCondition(wanted.size()));
    bindIds(q, wanted);
    q.exec();
    ++m_queriesRun;
    while (q.next()) {
        CatalogueItem item;
        readAnalysis(q, item);
        item.mdl = q.optReal(QStringLiteral("mdl"));
        item.uValue = q.optReal(QStringLiteral("u_value"));
        item.loq = q.optReal(QStringLiteral("loq"));
        item.mrl = q.text(QStringLiteral("mrl"));
        result.insert(item.id, item);
    }
    return result;
}

QHash<qint64, CatalogueGroup> CatalogueReader::groups(const QList<qint64>& ids)
{
    QHash<qint64, CatalogueGroup> result;
    const QList<qint64> wanted = distinct(ids);
    if (wanted.isEmpty())
        return result;
    db::Query q(m_db, QStringLiteral("SELECT ") + kAnalysisColumns + QStringLiteral(", c.group_visible,"
                      " (SELECT count(*) FROM grouping p WHERE p.group_item_id = c.id) AS member_count"
                      " FROM group_item_maintance c") + kAnalysisJoins + idCondition(wanted.size()));
    bindIds(q, wanted);
    q.exec();
    ++m_queriesRun;
    while (q.next()) {
        CatalogueGroup group;
        readAnalysis(q, group);
        group.groupVisible = q.text(QStringLiteral("group_visible")).trimmed();
        group.memberCount = q.int64(QStringLiteral("member_count"));
        result.insert(group.id, group);
    }
    return result;
}

} // namespace pelmora::registration
