#pragma once

#include <QString>

class QWidget;

namespace pelmora::widgets {

// Sends one of the keystroke sequences the screens use to a field, as real key events:
//   "{Home}+{End}"  Home, then Shift+End: selects the whole text of a line edit;
//   "{Tab}"         moves the focus to the next field in tab order.
// Any other sequence is a programming error (std::invalid_argument).
void SendKeysSafe(QWidget* target, const QString& keys);

// The same, sent to the field that has the focus; does nothing when no field has it.
void SendKeysSafe(const QString& keys);

} // namespace pelmora::widgets
