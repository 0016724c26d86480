/*
 * Moves analysis items between a list of found items and a list of items chosen for a report.
 * Entries in both lists carry the item id under Qt::UserRole, so the chosen ids are read straight
 * from the widgets and no second list has to be kept in step. A search refills only the found list
 * and hands the ids already chosen to SearchItems. Adding moves entries across directly, while
 * taking back deletes them from the chosen list and searches again.
 */
#include "information/ui/ItemPicker.h"

#include "information/ui/ReportCriteriaCombos.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora::information::ui {

using widgets::named;

namespace {

QListWidget* itemList(QWidget* parent, const char* name)
{
    auto* list = named(new QListWidget(parent), name);
    // Extended selection lets several entries be marked with Ctrl or Shift, so the move buttons
    // work on a set of rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// The rows of the selected entries, from the first to the last.
QList<int> selectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (const QListWidgetItem* item : list->selectedItems())
        rows << list->row(item);
    // Qt promises no order for selectedItems(). The ascending order keeps added entries in the
    // order of the list and is what removeRows() relies on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void removeRows(QListWidget* list, const QList<int>& rows)
{
    // Goes from the highest row down because taking an entry shifts those below it: with rows 1
    // and 3, taking 1 first would turn 3 into 2. takeItem() hands the entry over, so it has to be
    // deleted here.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        delete list->takeItem(*row);
}

} // namespace

ItemPicker::ItemPicker(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    txt_gserach_code = named(new QLineEdit(this), "txt_gserach_code");
    txt_gserach_name = named(new QLineEdit(this), "txt_gserach_name");
    cmd_group_serach = named(new QPushButton(QStringLiteral("Search"), this), "cmd_group_serach");
    Lstitem = itemList(this, "Lstitem");
    Lstitemgroup = itemList(this, "Lstitemgroup");
    cmd_group_add = named(new QPushButton(QStringLiteral(">>"), this), "cmd_group_add");
    cmd_group_move = named(new QPushButton(QStringLiteral("<<"), this), "cmd_group_move");
    Option7 = named(new QRadioButton(QStringLiteral("Items Active"), this), "Option7");
    Option8 = named(new QRadioButton(QStringLiteral("Items Inactive"), this), "Option8");
    Option9 = named(new QRadioButton(QStringLiteral("All Items"), this), "Option9");

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Code"), this), 0, 0);
    search->addWidget(txt_gserach_code, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Item Name"), this), 1, 0);
    search->addWidget(txt_gserach_name, 1, 1);
    search->addWidget(cmd_group_serach, 0, 2, 2, 1);
    auto* options = new QHBoxLayout;
    for (QRadioButton* option : {Option7, Option8, Option9})
        options->addWidget(option);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmd_group_add);
    moves->addWidget(cmd_group_move);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(Lstitem, 1);
    lists->addLayout(moves);
    lists->addWidget(Lstitemgroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(search);
    layout->addLayout(options);
    layout->addLayout(lists, 1);

    connect(cmd_group_serach, &QPushButton::clicked, this, &ItemPicker::cmd_group_serach_Click);
    connect(cmd_group_add, &QPushButton::clicked, this, &ItemPicker::cmd_group_add_Click);
    connect(cmd_group_move, &QPushButton::clicked, this, &ItemPicker::cmd_group_move_Click);
}

void ItemPicker::load()
{
    Option9->setChecked(true);
    FillItemList(ActiveItems(m_db));
}

void ItemPicker::setLive(bool live)
{
    // Only the search patterns are emptied. The chosen entries stay, so chosenIds() gives the same
    // answer while the picker is greyed.
    if (!live) {
        txt_gserach_code->clear();
        txt_gserach_name->clear();
    }
    SetCriterionLive(txt_gserach_code, live);
    SetCriterionLive(txt_gserach_name, live);
    // The element type is spelled out because the compiler can't deduce one common type from
    // pointers to different widget classes.
    for (QWidget* control : std::initializer_list<QWidget*>{cmd_group_serach, Lstitem, cmd_group_add, cmd_group_move,
                                                            Lstitemgroup, Option7, Option8, Option9})
        control->setEnabled(live);
}

ItemStatusOption ItemPicker::option() const
{
    if (Option7->isChecked())
        return ItemStatusOption::Active;
    if (Option8->isChecked())
        return ItemStatusOption::Inactive;
    return ItemStatusOption::All;
}

QList<qint64> ItemPicker::chosenIds() const
{
    QList<qint64> ids;
    // The ids come in the order of the chosen list; an empty list gives an empty result.
    for (int row = 0; row < Lstitemgroup->count(); ++row)
        ids << Lstitemgroup->item(row)->data(Qt::UserRole).toLongLong();
    return ids;
}

void ItemPicker::cmd_group_serach_Click()
{
    widgets::RunAction(window()->windowTitle(), [&] {
        // The search is finished before FillItemList() clears anything, so an exception from it
        // leaves the earlier found items in place.
        FillItemList(SearchItems(m_db, option(), txt_gserach_code->text(), txt_gserach_name->text(), chosenIds()));
    });
}

void ItemPicker::cmd_group_add_Click()
{
    const QList<int> rows = selectedRows(Lstitem);
    // Clones carry the id along with the text. The originals stay until the loop is over, which
    // keeps the collected row numbers valid.
    for (const int row : rows)
        Lstitemgroup->addItem(Lstitem->item(row)->clone());
    removeRows(Lstitem, rows);
}

void ItemPicker::cmd_group_move_Click()
{
    // The removal must come before the search, which reads chosenIds(); otherwise the entries just
    // taken back would still be passed as chosen. Emptying the patterns leaves the status option
    // in force for that search.
    removeRows(Lstitemgroup, selectedRows(Lstitemgroup));
    txt_gserach_code->clear();
    txt_gserach_name->clear();
    cmd_group_serach_Click();
}

void ItemPicker::FillItemList(const QList<PickerItem>& items)
{
    Lstitem->clear();
    for (const PickerItem& item : items) {
        // Giving the list as parent appends the entry and makes the list its owner.
        auto* entry = new QListWidgetItem(item.text, Lstitem);
        entry->setData(Qt::UserRole, item.id);
    }
}

} // namespace pelmora::information::ui
