#pragma once

#include <QtGlobal>

namespace pelmora::common {

struct AppState;

// Takes the server, database and document folder from the installation's settings (AppState::Site):
// nothing is compiled in.
void LoadServerSettings(AppState& state);

// Prepares the session's connection: version date, settings, grid and print switches, opens
// DbConnection when it is closed, and takes the month folder from the client's clock. Throws
// DbError when the database cannot be reached.
void OpenDatabase(AppState& state);

} // namespace pelmora::common
