/*
 * Builds the controls of a master-data tab from its declaration and arranges them in one frame on
 * the page. LayOutMasterTab walks the declared boxes, has makeBox create the control for each kind
 * and places it in a grid column, then adds the buttons, the list and the count label. Nothing is
 * returned: the objectNames set here are how the page and its boxes find the controls afterwards.
 * All widgets descend from the page, so Qt deletes them with it.
 */
#include "shell/MasterTabLayout.h"

#include "shell/MasterTabDeclaration.h"
#include "widgets/FormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora::shell {

namespace {

// The kind alone picks the control; MasterBoxes later finds it by its objectName and gives it
// lengths, keys and entries. The pointer starts as null and is used after the switch, so a new
// kind needs its own case here.
QWidget* makeBox(const MasterBox& box, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (box.kind) {
    case MasterBoxKind::Text:
    case MasterBoxKind::Date:
    case MasterBoxKind::Number:
        widget = new QLineEdit(parent);
        break;
    case MasterBoxKind::Lines: {
        auto* lines = new QPlainTextEdit(parent);
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Three lines of text plus 12 pixels: a line spacing of 16 gives a height of 60.
        lines->setFixedHeight(lines->fontMetrics().lineSpacing() * 3 + 12);
        widget = lines;
        break;
    }
    case MasterBoxKind::Status:
    case MasterBoxKind::Choice:
    case MasterBoxKind::Comparison:
        widget = new QComboBox(parent);
        break;
    case MasterBoxKind::Check:
        // A tick carries its own label, so LayOutMasterTab adds none in the label column.
        widget = new QCheckBox(box.label, parent);
        break;
    case MasterBoxKind::Options: {
        // Buttons of one parent exclude each other.
        widget = new QWidget(parent);
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        for (const MasterOption& option : box.options) {
            auto* button = new QRadioButton(option.caption, widget);
            button->setObjectName(option.objectName);
            row->addWidget(button);
        }
        row->addStretch();
        break;
    }
    }
    widget->setObjectName(box.objectName);
    return widget;
}

QPushButton* makeButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // In a dialog, Enter pressed in a field can click an auto-default button; switched off, Enter
    // stays free for moving to the next box.
    button->setAutoDefault(false);
    return button;
}

// The heights a box with a "..." button takes in turn: tall, and one line.
constexpr int kTallBox = 302;
constexpr int kOneLineBox = 21;

// The box and its "..." button side by side; the button makes a tall box one line high and any
// other tall.
QLayout* withGrowButton(QWidget* box, const QString& buttonName, QWidget* parent)
{
    QPushButton* grow = makeButton(QStringLiteral("..."), buttonName, parent);
    grow->setFixedWidth(grow->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // The test is on the present height, so a box still three lines high becomes 302 pixels tall
    // at the first click, 21 at the second and 302 again at the third. With the box as context,
    // the connection ends when the box is destroyed.
    QObject::connect(grow, &QPushButton::clicked, box,
                     [box] { box->setFixedHeight(box->height() == kTallBox ? kOneLineBox : kTallBox); });
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(grow, 0, Qt::AlignTop);
    return row;
}

} // namespace

void LayOutMasterTab(QWidget* page, const MasterTabDeclaration& declaration)
{
    auto* frame = new QGroupBox(declaration.frameCaption, page);
    // The boxes stand in one column, or in columns side by side from each box that starts one,
    // each at the top.
    auto* fields = new QHBoxLayout;
    QList<QGridLayout*> columns;
    int row = 0;
    QList<QWidget*> boxes;
    for (const MasterBox& box : declaration.boxes) {
        // The first box opens a column even without startsColumn, so there is always a last column
        // below. Rows restart in each: if the third of three boxes starts a column, the boxes take
        // rows 0 and 1 of the first column and row 0 of the second.
        if (columns.isEmpty() || box.startsColumn) {
            columns << new QGridLayout;
            columns.last()->setVerticalSpacing(widgets::kCloseRowSpacing);
            columns.last()->setColumnStretch(1, 1);
            fields->addLayout(columns.last(), 1);
            fields->setAlignment(columns.last(), Qt::AlignTop);
            row = 0;
        }
        QGridLayout* column = columns.last();
        if (box.kind != MasterBoxKind::Check)
            column->addWidget(new QLabel(box.reportMark ? box.label + QStringLiteral(" *") : box.label, frame), row, 0,
                              Qt::AlignTop);
        boxes << makeBox(box, frame);
        if (box.growButton.isEmpty())
            column->addWidget(boxes.last(), row, 1);
        else
            column->addLayout(withGrowButton(boxes.last(), box.growButton, frame), row, 1);
        ++row;
    }
    // Runs after the loop so that rowCount() puts the legend below the first column's last box. A
    // marked box implies that a first column exists.
    if (std::any_of(declaration.boxes.cbegin(), declaration.boxes.cend(),
                    [](const MasterBox& box) { return box.reportMark; }))
        columns.first()->addWidget(new QLabel(QStringLiteral("* is Synchronize with Report"), frame),
                                   columns.first()->rowCount(), 1);

    const MasterTabNames& names = declaration.names;
    auto* buttons = new QVBoxLayout;
    QPushButton* save = makeButton(QStringLiteral("SAVE"), names.save, frame);
    QPushButton* remove = makeButton(QStringLiteral("DELETE"), names.remove, frame);
    QPushButton* newButton = makeButton(QStringLiteral("NEW"), names.newButton, frame);
    QPushButton* search = makeButton(QStringLiteral("SEARCH"), names.search, frame);
    // Without a listing there is no REPORT button, and the loop below skips the null pointer.
    QPushButton* report = declaration.listing ? makeButton(QStringLiteral("REPORT"), names.report, frame) : nullptr;
    for (QPushButton* button : {newButton, search, save, remove, report}) {
        if (button)
            buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);

    auto* list = new QTableView(frame);
    list->setObjectName(names.list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    frameLayout->addWidget(list, 1);
    if (!names.count.isEmpty()) {
        auto* count = new QLabel(frame);
        count->setObjectName(names.count);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        frameLayout->addWidget(count);
    }
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);

    // Boxes in their order, then SAVE: Enter in the last box moves to SAVE.
    QWidget* previous = nullptr;
    // The chain differs from the order on screen, where NEW and SEARCH stand above SAVE. REPORT
    // and the "..." buttons are not part of it.
    for (QWidget* next : boxes + QList<QWidget*>{save, remove, newButton, search}) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace pelmora::shell
