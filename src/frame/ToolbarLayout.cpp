#include "frame/ToolbarLayout.h"

namespace pelmora::frame {

namespace {

ToolbarEntryDesign entry(const char* caption, const char* key)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(key)};
}

ToolbarButtonDesign button(const char* caption, const char* key, QStyle::StandardPixmap icon, QList<ToolbarEntryDesign> entries = {})
{
    return {QString::fromLatin1(caption), QString::fromLatin1(key), icon, std::move(entries)};
}

} // namespace

const QList<ToolbarButtonDesign>& toolbarDesign(int toolbar)
{
    static const QList<ToolbarButtonDesign> toolbar1 = {
        button("CONFIG", "section", QStyle::SP_FileDialogDetailedView),
        button("SAMPLE", "product", QStyle::SP_DirIcon),
        button("ANALYSIS ITEMS", "item", QStyle::SP_FileDialogListView),
        button("QUOTATION", "quotation", QStyle::SP_FileIcon),
        button("RECEIPT", "jbl", QStyle::SP_FileDialogNewFolder),
        button("JBI", "jbi", QStyle::SP_DirOpenIcon),
        button("TASKS", "ScheduledTasks", QStyle::SP_FileDialogContentsView),
        button("APPROVAL", "Approve", QStyle::SP_DialogApplyButton),
        button("INFORMATION", "information", QStyle::SP_MessageBoxInformation),
        button("RESERVE / EDIT", "reserve_and_edit", QStyle::SP_FileDialogStart,
               {entry("RESERVE", "reserve"), entry("EDIT", "sample edit")}),
        button("EDIT", "sample edit", QStyle::SP_FileDialogInfoView),
        button("MENU 2", "menu2", QStyle::SP_ArrowDown),
        button("LOGOUT", "logout", QStyle::SP_DialogCancelButton),
        button("EXIT", "exit", QStyle::SP_DialogCloseButton),
    };
    static const QList<ToolbarButtonDesign> toolbar2 = {
        button("MENU 1", "menu1", QStyle::SP_ArrowUp),
        button("DATE ENTRY", "date_entry", QStyle::SP_FileDialogContentsView),
        button("RESERVE / EDIT", "reserve_and_edit", QStyle::SP_FileDialogStart,
               {entry("RESERVE", "reserve"), entry("EDIT", "sample edit"), entry("UPDATE ITEM", "update item"),
                entry("UPDATE TASK", "update task")}),
        button("ISO", "iso", QStyle::SP_DialogYesButton),
        button("PRICE LIST", "price_list", QStyle::SP_FileDialogListView),
        button("MANAGE MRL", "manage_mrl", QStyle::SP_FileDialogDetailedView),
    };
    return toolbar == 1 ? toolbar1 : toolbar2;
}

} // namespace pelmora::frame
