#pragma once

#include "db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::test {

// Catalogue rows and price-list templates for the price-list tests; every insert returns its id.
class PriceListFixture {
public:
    explicit PriceListFixture(db::Database& db);

    qint64 addCategory(const QString& name);
    qint64 addItem(const QString& code, const QString& name, qint64 categoryId, std::optional<double> price = 100.0,
                   const QString& active = QStringLiteral("A"));
    // categoryId empty: no price-list category; priceVisible empty: NULL.
    qint64 addGroup(const QString& code, const QString& name, std::optional<qint64> categoryId,
                    const QString& priceVisible, const QList<qint64>& members, double price = 500.0);
    qint64 addStaff(const QString& code, const QString& name);
    qint64 addTemplate(const QString& code, qint64 creator, const QString& defaultFlag = QStringLiteral("Y"),
                       const QString& status = QStringLiteral("A"), const QString& note = {});
    // Stored rows as SAVE writes them; addGroupRow returns the price_group id for its members.
    void addItemRow(qint64 templateId, qint64 itemId, const QString& note = {});
    qint64 addGroupRow(qint64 templateId, qint64 groupId, const QString& note = {});
    void addMemberRow(qint64 templateId, qint64 groupRowId, qint64 groupId, qint64 itemId, const QString& note = {});
    qint64 addMatrix(const QString& code, const QString& name, const QString& status = QStringLiteral("A"));

    qint64 methodId() const { return m_methodId; }

private:
    db::Database& m_db;
    qint64 m_methodId = 0;
    int m_codes = 0;
};

} // namespace pelmora::test
