/*
 * Checks which toolbar buttons and drop-down entries each staff role may use, and that an item's
 * position leads to the expected action. The role test builds new toolbars for each stored role
 * code, applies the role and compares the enabled state of the visible items with a table of
 * expected losses. The item names tie the tables together: the same text identifies an item in the
 * position list and in a role's losses. The second test applies no role and looks only at texts,
 * object names and positions that do not exist.
 */
#include "frame/Toolbars.h"

#include <QAction>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace pelmora::frame;

namespace {

// Every button and drop-down entry of both toolbars, by position, with a short name for the table.
struct NamedItem {
    // Also the key looked up in a role's losses, so both spellings must match exactly.
    const char* name;
    ToolbarItem item;
};

// Positions count from 1. A third number of 0 is the button itself, and higher ones are its
// drop-down entries: {2, 3, 0} is RESERVE/EDIT and {2, 3, 4} its UPDATE TASK. An item left out
// here is not checked for any role.
const std::vector<NamedItem> kAllItems = {
    {"T1 CONFIG", {1, 1, 0}},
    {"T1 SAMPLE", {1, 2, 0}},
    {"T1 ANALYSIS ITEMS", {1, 3, 0}},
    {"T1 QUOTATION", {1, 4, 0}},
    {"T1 RECEIPT", {1, 5, 0}},
    {"T1 JBI", {1, 6, 0}},
    {"T1 TASKS", {1, 7, 0}},
    {"T1 APPROVAL", {1, 8, 0}},
    {"T1 INFORMATION", {1, 9, 0}},
    {"T1 RESERVE/EDIT", {1, 10, 0}},
    {"T1 RESERVE/EDIT.RESERVE", {1, 10, 1}},
    {"T1 RESERVE/EDIT.EDIT", {1, 10, 2}},
    {"T1 EDIT", {1, 11, 0}},
    {"T1 MENU 2", {1, 12, 0}},
    {"T1 LOGOUT", {1, 13, 0}},
    {"T1 EXIT", {1, 14, 0}},
    {"T2 MENU 1", {2, 1, 0}},
    {"T2 DATE ENTRY", {2, 2, 0}},
    {"T2 RESERVE/EDIT", {2, 3, 0}},
    {"T2 RESERVE/EDIT.RESERVE", {2, 3, 1}},
    {"T2 RESERVE/EDIT.EDIT", {2, 3, 2}},
    {"T2 RESERVE/EDIT.UPDATE ITEM", {2, 3, 3}},
    {"T2 RESERVE/EDIT.UPDATE TASK", {2, 3, 4}},
    {"T2 ISO", {2, 4, 0}},
    {"T2 PRICE LIST", {2, 5, 0}},
    {"T2 MANAGE MRL", {2, 6, 0}},
};

// The union of the losses of the known roles below. An item that a role newly loses belongs here
// too: T1 INFORMATION, for instance, is listed because Chm loses it.
const QStringList kUnknownCodeLoses = {
    "T1 QUOTATION",
    "T1 RECEIPT",
    "T1 JBI",
    "T1 TASKS",
    "T1 APPROVAL",
    "T1 INFORMATION",
    "T1 RESERVE/EDIT",
    "T1 RESERVE/EDIT.RESERVE",
    "T1 EDIT",
    "T2 DATE ENTRY",
    "T2 RESERVE/EDIT.UPDATE ITEM",
    "T2 RESERVE/EDIT.UPDATE TASK",
};

struct RoleCase {
    QString role;
    // Items expected to be disabled; visible items not named here must be enabled.
    QStringList loses;
};

} // namespace

TEST(ToolbarRights, EachRoleLosesExactlyItsItems)
{
    // A button and its entries are judged separately: CS loses the button T1 RESERVE/EDIT, yet its
    // RESERVE and EDIT entries must stay enabled.
    const std::vector<RoleCase> cases = {
        {"RC", {"T1 APPROVAL"}},
        {"CS",
         {"T1 RECEIPT", "T1 JBI", "T1 APPROVAL", "T1 RESERVE/EDIT", "T2 RESERVE/EDIT.UPDATE ITEM",
          "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"AstLM",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 TASKS", "T1 APPROVAL", "T1 RESERVE/EDIT", "T2 DATE ENTRY",
          "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"LM", {"T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"SM", {"T1 RECEIPT", "T1 JBI", "T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM"}},
        {"TL",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 RESERVE/EDIT", "T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM"}},
        {"Q&C",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 APPROVAL", "T1 RESERVE/EDIT", "T2 DATE ENTRY",
          "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"Chm",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 APPROVAL", "T1 INFORMATION", "T1 RESERVE/EDIT", "T2 DATE ENTRY",
          "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"AsstGM",
         {"T1 RECEIPT", "T1 JBI", "T1 TASKS", "T1 RESERVE/EDIT.RESERVE", "T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM",
          "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"Cert",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 TASKS", "T1 APPROVAL", "T1 RESERVE/EDIT.RESERVE", "T1 EDIT",
          "T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"CertM",
         {"T1 QUOTATION", "T1 RECEIPT", "T1 JBI", "T1 TASKS", "T1 APPROVAL", "T1 RESERVE/EDIT.RESERVE", "T1 EDIT",
          "T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"SSD", {}},
        // Codes outside the twelve lose whatever any role loses, and nothing more.
        {"XYZ", kUnknownCodeLoses},
        {"", kUnknownCodeLoses},
        {"lm", kUnknownCodeLoses},
        {"ssd", kUnknownCodeLoses},
        // Blanks around a code do not change the role.
        {" LM", {"T2 DATE ENTRY", "T2 RESERVE/EDIT.UPDATE ITEM", "T2 RESERVE/EDIT.UPDATE TASK"}},
        {"RC ", {"T1 APPROVAL"}},
        {" RC", {"T1 APPROVAL"}},
        {" SSD ", {}},
    };
    for (const RoleCase& c : cases) {
        QMainWindow window;
        // New toolbars for each case, so nothing disabled for one role carries over to the next.
        Toolbars toolbars(&window);
        toolbars.ApplyRoleToToolbars(pelmora::common::Role::fromStored(c.role));
        for (const NamedItem& named : kAllItems) {
            QAction* action = toolbars.action(named.item);
            // Ends the whole test on a missing action, before the pointer is used below.
            ASSERT_NE(action, nullptr) << named.name;
            // This is the action's own setting, so it can be true although the window is never
            // shown.
            if (!action->isVisible())
                continue; // JBI: never shown, it has no command
            EXPECT_EQ(action->isEnabled(), !c.loses.contains(named.name))
                << "role '" << qPrintable(c.role) << "' " << named.name;
        }
    }
}

TEST(ToolbarRights, ToolbarsFollowTheirDesign)
{
    QMainWindow window;
    Toolbars toolbars(&window);
    EXPECT_EQ(toolbars.action({1, 6, 0})->text(), "JBI");
    EXPECT_EQ(toolbars.action({1, 14, 0})->objectName(), "exit");
    EXPECT_EQ(toolbars.action({2, 6, 0})->text(), "MANAGE MRL");
    EXPECT_EQ(toolbars.action({2, 3, 4})->objectName(), "update task");
    // One past the end gives null: toolbar 1 has 14 buttons, and its RESERVE/EDIT has two entries.
    EXPECT_EQ(toolbars.action({1, 15, 0}), nullptr);
    EXPECT_EQ(toolbars.action({1, 10, 3}), nullptr);
}
