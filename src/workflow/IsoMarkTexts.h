#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The ISO marks of an analysis item or of a job's line, as lines carry and screens show them: the
// marks' short names joined by "," and their iso_master ids in the same order. Marks are ordered
// by iso_master.order_no, then id.
struct IsoMarkTexts {
    QString names;     // "ISO1,ISO2"
    QList<qint64> ids; // the iso_master ids, one per name

    bool operator==(const IsoMarkTexts&) const = default;
};

// What carries the marks: an analysis item of the catalogue (iso_item), or a stored line of a job
// (iso_sample, by sample_regis_group_id or by sample_regis_detail_id).
enum class IsoMarkOwner { CatalogueItem, GroupLine, DetailLine };

// The marks of every given owner, read with one query (one for every 5,000 owners of a long list);
// an owner without marks is left out of the result. No query runs for an empty list.
QHash<qint64, IsoMarkTexts> ReadIsoMarkTexts(db::Database& db, IsoMarkOwner owner, const QList<qint64>& ownerIds);

} // namespace pelmora::workflow
