#include "db/sqlite/ForeignDatabase.h"

#include "db/LosslessText.h"
#include "db/Migrations.h"

#include <QFile>
#include <QUrl>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace pelmora::db {

namespace {

// A statement's count, one value bound where given. Nothing where it failed for another reason
// than a schema that lacks what it names (SQLITE_ERROR: "no such table", "no such column").
enum class Count { Some, None, Lacking, Unreadable };

Count countOf(sqlite3* connection, const char* sql, const QByteArray& bound = {})
{
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (result == SQLITE_OK && !bound.isNull())
        result = sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
    std::optional<sqlite3_int64> count;
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    if (count)
        return *count > 0 ? Count::Some : Count::None;
    return (result & 0xff) == SQLITE_ERROR ? Count::Lacking : Count::Unreadable;
}

// Whether the database holds a schema without the program's ledger listing its first script;
// nothing where it cannot be read.
std::optional<bool> holdsAnotherProgramsSchema(sqlite3* connection)
{
    switch (countOf(connection, "SELECT count(*) FROM sqlite_master")) {
    case Count::None:
        return false;
    case Count::Some:
        break;
    case Count::Lacking:
    case Count::Unreadable:
        return std::nullopt;
    }
    // The ledger's name comes from the program (Migrations), never from outside.
    const QByteArray ledger = Migrations::ledger().toUtf8();
    switch (countOf(connection, QByteArray("SELECT count(*) FROM \"" + ledger + "\" WHERE version = ?").constData(),
                    Migrations::firstScript().toUtf8())) {
    case Count::Some:
        return false;
    case Count::None:
    case Count::Lacking:
        return true;
    case Count::Unreadable:
        break;
    }
    return std::nullopt;
}

// Whether a write-ahead log with frames lies beside the database: its main file may then lag behind
// it, or be written by a checkpoint at the moment, and a read of the main file alone may see it in
// part.
bool hasLogWithFrames(const QString& realPath)
{
    struct stat log = {};
    return ::lstat(QFile::encodeName(realPath + QStringLiteral("-wal")).constData(), &log) == 0 && log.st_size > 0;
}

QString refusal(const QString& realPath)
{
    return QStringLiteral("%1 is not this program's database: it holds the tables of another program, without the "
                          "program's list of its schema's scripts (%2); nothing is made beside it or changed in it")
        .arg(escapedName(realPath), Migrations::ledger());
}

} // namespace

QString anotherProgramsFile(const QString& realPath)
{
    // As a URI whose every byte but the letters, digits and "/-._~" is %-encoded: nothing in the
    // path is read as a parameter.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFile::encodeName(realPath), "/") + "?immutable=1";
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(uri.constData(), &connection,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    const std::optional<bool> foreign = opened == SQLITE_OK ? holdsAnotherProgramsSchema(connection) : std::nullopt;
    sqlite3_close_v2(connection);
    return foreign.value_or(false) && !hasLogWithFrames(realPath) ? refusal(realPath) : QString();
}

QString anotherProgramsConnection(sqlite3* connection, const QString& realPath)
{
    if (!connection || !holdsAnotherProgramsSchema(connection).value_or(false))
        return {};
    // The connection's close, the last of the file's, would write the other program's log into it.
    if (hasLogWithFrames(realPath))
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return refusal(realPath);
}

} // namespace pelmora::db
