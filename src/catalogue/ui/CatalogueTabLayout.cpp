/*
 * Builds the shared parts of the tabs' layouts, giving each text box, list box, option, button,
 * list and count label an object name by which callers find it later. Boxes made for a grid take
 * the grid's parent widget, which is null until that grid is installed on a widget; installing the
 * layout then gives them their parent. A search by name from the tab therefore works only once the
 * layouts are in place.
 */
#include "catalogue/ui/CatalogueTabLayout.h"

#include "widgets/FormParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

// The label goes into the given column and the box starts one column to the right: column 2 with
// span 1 puts the box in column 3. With an empty label the box keeps that place, so it stays in
// line with the boxes above it.
QWidget* addBox(QGridLayout* grid, int row, int column, const QString& label, QWidget* box, const QString& name,
                int span)
{
    box->setObjectName(name);
    if (!label.isEmpty())
        grid->addWidget(new QLabel(label, box->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1, 1, span);
    return box;
}

} // namespace

QGridLayout* makeFieldGrid()
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(widgets::kCloseRowSpacing);
    return grid;
}

QWidget* addLineBox(QGridLayout* grid, int row, int column, const QString& label, const QString& name, int span)
{
    return addBox(grid, row, column, label, new QLineEdit(grid->parentWidget()), name, span);
}

QWidget* addComboBox(QGridLayout* grid, int row, int column, const QString& label, const QString& name, int span)
{
    return addBox(grid, row, column, label, new QComboBox(grid->parentWidget()), name, span);
}

// The button group makes the options exclusive, so checking one unchecks the other. The list must
// hold at least one option, as the first is taken without a test.
QGroupBox* makeOptions(const QString& caption, const QList<std::pair<QString, QString>>& options, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (const auto& [name, text] : options) {
        auto* option = new QRadioButton(text, frame);
        option->setObjectName(name);
        group->addButton(option);
        layout->addWidget(option);
    }
    group->buttons().constFirst()->setChecked(true);
    return frame;
}

QBoxLayout* makeButtons(const QList<std::pair<QString, QString>>& buttons, QWidget* parent)
{
    auto* layout = new QVBoxLayout;
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        // Keeps Enter in a dialog from pressing one of these buttons by default.
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    layout->addStretch();
    return layout;
}

// The button is made without a parent, and owner only lends its style for the icon; the caller has
// to place the button in a layout or widget that takes ownership.
QToolButton* makePictureButton(const char* name, const QString& tip, int standardPixmap, QWidget* owner)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setIcon(owner->style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 36);
    return button;
}

void addList(QBoxLayout* layout, const QString& list, const QString& count, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(list);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // The stretch of 1 gives spare height to the list, while the count label keeps its own.
    layout->addWidget(view, 1);
    auto* label = new QLabel(parent);
    label->setObjectName(count);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label);
}

} // namespace pelmora::catalogue::ui
