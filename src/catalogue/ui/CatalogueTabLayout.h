#pragma once

#include <QList>
#include <QString>
#include <utility>

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QToolButton;
class QWidget;

namespace pelmora::catalogue::ui {

// Small builders of the Grouping and Analysis Items tabs' layouts: every control gets its name.

// The grid of a tab's labels and boxes, its rows close together.
QGridLayout* makeFieldGrid();

// A label and a box in the next row of a grid (the box spans the given columns).
QWidget* addLineBox(QGridLayout* grid, int row, int column, const QString& label, const QString& name, int span = 1);
QWidget* addComboBox(QGridLayout* grid, int row, int column, const QString& label, const QString& name, int span = 1);

// A frame of exclusive options, named and captioned in order; the first is selected.
QGroupBox* makeOptions(const QString& caption, const QList<std::pair<QString, QString>>& options, QWidget* parent);

// A column of buttons: (name, caption) in order.
QBoxLayout* makeButtons(const QList<std::pair<QString, QString>>& buttons, QWidget* parent);

// A button that shows a standard picture with its tool tip (the grids' SEARCH, FILL, CLEAR, SAVE).
QToolButton* makePictureButton(const char* name, const QString& tip, int standardPixmap, QWidget* owner);

// The tab's list and its count label below it, added to the layout.
void addList(QBoxLayout* layout, const QString& list, const QString& count, QWidget* parent);

} // namespace pelmora::catalogue::ui
