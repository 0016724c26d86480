#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

// The rework remark of one analysis line (column remarks of its row), which the remark dialog
// shows and stores.
namespace pelmora::approval {

// A leaf line: a row of sample_regis_group (an item line) or of sample_regis_detail.
struct LineRef {
    qint64 id = 0;
    bool isGroupLine = false;
};

struct LineRemark {
    QString remarks;  // empty for NULL
    QString sampleNo; // the line's sample ID, to name it in messages
};

// The line's remark; nothing when the line does not exist (any more).
std::optional<LineRemark> ReadLineRemark(db::Database& db, const LineRef& line);

enum class RemarkSaveOutcome { Saved, LineGone };

// Stores the text as the line's remark exactly as given (an empty text stays empty, not NULL;
// line breaks stay). LineGone when no row was updated: the line was deleted meanwhile.
RemarkSaveOutcome SaveLineRemark(db::Database& db, const LineRef& line, const QString& remarks);

} // namespace pelmora::approval
