#pragma once

#include <QString>

namespace pelmora::changes {

// The two kinds of change request: a new result, unit, LOD, LOQ and commenced date (t_rull), or a
// new method (t_method).
enum class RequestKind { Result, Method };

// An analysis line named by its id and its table: a line of sample_regis_group ('g') or of
// sample_regis_detail ('d'). The two tables number their rows apart, so the id alone is not enough.
struct ChangeLineRef {
    qint64 id = 0;
    bool isGroup = false;

    // The kind as the request tables and views store it ("item_kind", "flag").
    QString kindCode() const { return isGroup ? QStringLiteral("g") : QStringLiteral("d"); }
    // The line from a row's flag: "g" a group-table line, any other value a detail line.
    static ChangeLineRef of(qint64 id, const QString& flag) { return {id, flag.trimmed() == QLatin1String("g")}; }
    bool operator==(const ChangeLineRef&) const = default;
};

} // namespace pelmora::changes
