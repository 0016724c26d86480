#pragma once

#include <QtGlobal>

class QProgressBar;

namespace pelmora::shell {

struct AppState;

// Colours the filled part of a progress bar. The colour is laid out 0x00BBGGRR.
void SetBarColor(QProgressBar* bar, quint32 colour);

// Takes the server, database and document folder from the installation's settings (AppState::Site):
// nothing is compiled in.
void LoadServerSettings(AppState& state);

// Prepares the session's connection: version date, settings, grid and print switches, opens
// DbConnection when it is closed, and takes the month folder from the client's clock. Throws
// DbError when the database cannot be reached.
void OpenDatabase(AppState& state);

} // namespace pelmora::shell
