#pragma once

#include <QString>
#include <optional>

namespace pelmora::registration {

// What an analysis item or item group gives a test line from the current catalogue: its name,
// method with the method's instrument, default analyst, price and active code.
struct CatalogueAnalysis {
    qint64 id = 0;
    QString name;
    QString active;
    QString methodName;
    std::optional<qint64> methodId;
    QString methodCode;
    std::optional<qint64> instrumentId;
    std::optional<double> price;
    std::optional<qint64> staffId;
    QString staffName;
};

} // namespace pelmora::registration
