#pragma once

#include "registration/RegistrationRights.h"

#include <QList>
#include <functional>
#include <utility>

class QWidget;

namespace pelmora::registration::ui {

// Whether the user's role is refused an action of the registration window.
using ActionDenied = std::function<bool(RegistrationAction)>;

// Disables each button whose action is refused; enables nothing. Every panel keeps the list of its
// own buttons and their actions.
void DisableDenied(const QList<std::pair<QWidget*, RegistrationAction>>& buttons, const ActionDenied& denied);

// Calls onEdit whenever a text box, list or text area of the panel changes its text (the boxes
// inside the lists excepted), but for the controls in skip.
void WatchEdits(QWidget* panel, const QList<QWidget*>& skip, const std::function<void()>& onEdit);

} // namespace pelmora::registration::ui
