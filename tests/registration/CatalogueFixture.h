#pragma once

#include "db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::registration::test {

// Writes catalogue rows for the tests: staff, methods with instruments, items, groups with their
// members, commodities and sample types. Every insert returns the new row's id.
class CatalogueFixture {
public:
    explicit CatalogueFixture(db::Database& db);

    qint64 addStaff(const QString& code, const QString& name, const QString& active = QStringLiteral("A"));
    qint64 addInstrument(const QString& code);
    qint64 addMethod(const QString& code, const QString& name, std::optional<qint64> instrumentId);

    struct Item {
        QString name{};
        std::optional<double> price{};
        qint64 methodId = 0;
        qint64 staffId = 0;
        std::optional<double> mdl{};
        std::optional<double> uValue{};
        std::optional<double> loq{};
        std::optional<QString> mrl{};
        QString active = QStringLiteral("A");
        QString code{};        // a generated code when empty
        QString description{}; // NULL when empty
        qint64 itemTypeId = 0; // the fixture's item type when 0
    };
    qint64 addItem(const Item& item);
    qint64 addGroup(const QString& name, double price, qint64 methodId, qint64 staffId, const QList<qint64>& members,
                    const QString& groupVisible = QStringLiteral("Y"));

    qint64 addCommodity(const QString& code, const QString& name, const QString& active);
    qint64 addSampleType(const QString& code, std::optional<qint64> commodityId);

    // MRL matrices and their values for single items and for the members of a group.
    struct Values {
        std::optional<double> mrl{};
        std::optional<double> hqLoq{};
        QString unit{};
        std::optional<qint64> detected{};
        QString applyDetection = QStringLiteral("Y");
        QString applyMrl = QStringLiteral("N");
        QString halfMrl = QStringLiteral("N");
    };
    qint64 addMatrix(const QString& name);
    void addItemValues(qint64 matrixId, qint64 itemId, const Values& values);
    void addGroupValues(qint64 matrixId, qint64 groupId, qint64 itemId, const Values& values);

    // ISO marks and the marks of items.
    qint64 addIsoMark(const QString& shortName, const QString& mark, int orderNo,
                      const QString& status = QStringLiteral("Active"));
    void markItem(qint64 isoMarkId, qint64 itemId);

    void run(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values);

private:
    qint64 insert(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values);

    db::Database& m_db;
    qint64 m_itemType = 0;
    qint64 m_groupType = 0;
    int m_codes = 0;
};

} // namespace pelmora::registration::test
