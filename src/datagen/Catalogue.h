#pragma once

#include "common/Roles.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::datagen {

// The master data that the generated jobs draw on, as the generator wrote it.
struct StaffMember {
    qint64 id = 0;
    common::Role role; // read from group_staff
    int section = -1;  // index into Catalogue::labSections, -1 outside the laboratory sections
};

struct CatalogueItem {
    qint64 id = 0;
    qint64 methodId = 0;
    QString methodCode;
    QString methodName;
    qint64 instrumentId = 0;
    qint64 analystId = 0;
    double price = 0;
    double mdl = 0;
    double loq = 0;
    QString unit;
    bool approvedOnEntry = false; // item type 23
    QList<qint64> isoMarks;
};

struct CatalogueGroup {
    qint64 id = 0;
    QList<int> members; // indexes into Catalogue::items
    double price = 0;
    bool chargedAsGroup = true; // PirceGroupType "Y"
};

// An MRL matrix with its values: by item index for single items, and for the members of the
// groups it covers.
struct MrlMatrix {
    qint64 id = 0;
    QList<std::optional<double>> itemValues; // by item index
    QList<int> groups;                       // indexes into Catalogue::groups with member values
};

// The currency a customer's jobs are charged in and its exchange rate (baht for one unit), as the
// registration window fills them from the currency table: a currency without a usable rate (none,
// or not above 0) is charged in baht.
struct Billing {
    qint64 currency = 1; // THB
    double rate = 1;
};

inline Billing BillingIn(qint64 currency, std::optional<double> rate)
{
    if (rate && *rate > 0)
        return {currency, *rate};
    return {};
}

struct Catalogue {
    QList<qint64> labSections;
    QList<StaffMember> staff;
    QList<qint64> customers;
    QList<Billing> customerBilling; // by customer index
    QList<qint64> sampleTypes;
    QList<qint64> sampleCommodity; // by sample type index
    QList<CatalogueItem> items;
    QList<CatalogueGroup> groups;
    QList<MrlMatrix> matrices;
    QList<QDate> holidays; // sorted

    // The staff of a role, of one laboratory section or of all.
    QList<qint64> staffOfRole(common::Role role, std::optional<int> section = std::nullopt) const
    {
        QList<qint64> ids;
        for (const StaffMember& member : staff) {
            if (member.role == role && (!section || member.section == *section))
                ids << member.id;
        }
        return ids;
    }
};

} // namespace pelmora::datagen
