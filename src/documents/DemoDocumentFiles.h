#pragma once

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

struct DocumentFolders;

// Writes a small one-page PDF for every live document of the database whose file is missing, so
// that the demo's documents open. Called right after the demo rows were loaded; a folder that
// cannot be made or a file that cannot be written is skipped with a log line. Returns the number
// of files written.
int WriteMissingDemoFiles(db::Database& db, const DocumentFolders& folders);

} // namespace pelmora::documents
