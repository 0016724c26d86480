#pragma once

#include "information/InternalReports.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pelmora::db {
class Database;
}

namespace pelmora::information::ui {

// The item picker of the internal report tab: a search over the analysis items by code and name
// patterns and by active state, the items found, the items chosen for the report and the two move
// buttons. Every entry carries its item's id. The lists, the option and the chosen items keep
// their state while the window lives.
class ItemPicker : public QWidget {
    Q_OBJECT
public:
    ItemPicker(db::Database& db, QWidget* parent = nullptr);

    // Lists the active items, with "All Items" chosen (the state when the window opens).
    void load();
    // Enables or greys out the picker; greying empties the two search boxes.
    void setLive(bool live);

    ItemStatusOption option() const;
    QList<qint64> chosenIds() const;

    QLineEdit* txt_gserach_code;
    QLineEdit* txt_gserach_name;
    QPushButton* cmd_group_serach;
    QListWidget* Lstitem;
    QListWidget* Lstitemgroup;
    QPushButton* cmd_group_add;
    QPushButton* cmd_group_move;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QRadioButton* Option9;

private:
    void cmd_group_serach_Click();
    void cmd_group_add_Click();
    void cmd_group_move_Click();
    void FillItemList(const QList<PickerItem>& items);

    db::Database& m_db;
};

} // namespace pelmora::information::ui
