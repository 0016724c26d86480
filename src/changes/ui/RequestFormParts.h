#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace pelmora::changes::ui {

// The pieces that the request dialogs and viewers share.
inline const QColor kCurrentValueColour(192, 0, 0); // the line's values
inline const QColor kNewValueColour(0, 0, 128);     // the requested values
inline constexpr int kNoteLength = 300;

// A label of a value, named and in the given colour.
QLabel* valueLabel(const char* name, const QColor& colour);
// A multi-line note box that keeps at most kNoteLength characters.
QPlainTextEdit* noteBox(const char* name);
// Gives a widget the text colour of its values.
void paintValues(QWidget* widget, const QColor& colour);
// Places a top-level window in the middle of its screen.
void centreOnScreen(QWidget* window);

} // namespace pelmora::changes::ui
