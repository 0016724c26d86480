#pragma once

#include <QHash>
#include <QString>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::changes::ui {

class ChangeGridModel;

// Send of the change-request window: reads every row of the grid, ticked or not, refuses what
// cannot be sent ("Please select method from list ", "No edited data request ", the note and
// number checks), asks "Are you sure you want to send edit data request n items ", and writes the
// requests one transaction each. Rows that could not be sent are listed with the reason.
// methodIds: the method entries of the grid (code --> name) with their ids. True when requests
// were sent (the window then searches again).
bool SendGridRequests(common::AppState& state, const ChangeGridModel& grid, const QHash<QString, qint64>& methodIds);

} // namespace pelmora::changes::ui
