#pragma once

#include <initializer_list>

class QWidget;

namespace pelmora::widgets {

// Puts the fields into this tab order, one after the other: SetTabOrder({txtName, txtCode, cmdOK}).
void SetTabOrder(std::initializer_list<QWidget*> fields);

} // namespace pelmora::widgets
