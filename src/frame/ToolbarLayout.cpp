/*
 * Describes both toolbars as data: captions, keys, picture numbers and drop-down entries. The keys
 * are what ToolbarCommands matches, so a key changed here must change there too.
 */
#include "frame/ToolbarLayout.h"

namespace pelmora::frame {

namespace {

ToolbarEntryDesign entry(const char* caption, const char* key)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(key)};
}

// Leaving out entries gives a plain button; a filled list makes it a drop-down.
ToolbarButtonDesign button(const char* caption, const char* key, int image, QList<ToolbarEntryDesign> entries = {})
{
    return {QString::fromLatin1(caption), QString::fromLatin1(key), image, std::move(entries)};
}

} // namespace

const QList<ToolbarButtonDesign>& toolbarDesign(int toolbar)
{
    // Order matters beyond looks: the rights table in frame/ToolbarRights.cpp names items by
    // position, so {1, 10, 1} is RESERVE under the tenth button. A button inserted earlier would
    // shift those rights onto its neighbours.
    static const QList<ToolbarButtonDesign> toolbar1 = {
        button("CONFIG", "section", 1),
        button("SAMPLE", "product", 2),
        button("ANALYSIS ITEMS", "item", 16),
        button("QUOTATION", "quotation", 13),
        button("RECEIPT", "jbl", 10),
        button("JBI", "jbi", 11),
        button("TASKS", "ScheduledTasks", 6),
        button("APPROVAL", "Approve", 23),
        button("INFORMATION", "information", 22),
        button("RESERVE / EDIT", "reserve_and_edit", 20, {entry("RESERVE", "reserve"), entry("EDIT", "sample edit")}),
        button("EDIT", "sample edit", 12),
        button("MENU 2", "menu2", 25),
        button("LOGOUT", "logout", 5),
        button("EXIT", "exit", 9),
    };
    static const QList<ToolbarButtonDesign> toolbar2 = {
        button("MENU 1", "menu1", 26),
        button("DATE ENTRY", "date_entry", 29),
        button("RESERVE / EDIT", "reserve_and_edit", 20,
               {entry("RESERVE", "reserve"), entry("EDIT", "sample edit"), entry("UPDATE ITEM", "update item"),
                entry("UPDATE TASK", "update task")}),
        button("ISO", "iso", 28),
        button("PRICE LIST", "price_list", 30),
        button("MANAGE MRL", "manage_mrl", 31),
    };
    // Any number other than 1 yields toolbar 2.
    return toolbar == 1 ? toolbar1 : toolbar2;
}

} // namespace pelmora::frame
