#pragma once

#include <QString>
#include <optional>

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
}

namespace pelmora::booking::ui {

// Opens the pick list of batch numbers of the series ("L" or "I"); the picked number, or nothing
// when the list was left without a pick.
std::optional<QString> pickBatchNumber(common::AppState& state, shell::WindowRegistry& windows, const QString& kind);

} // namespace pelmora::booking::ui
