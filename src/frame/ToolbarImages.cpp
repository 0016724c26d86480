/*
 * Supplies toolbar pictures from the standard icons of the Qt style instead of image files. Two
 * fixed lists give each picture a number by its position, and pictureOf turns such a number into
 * an icon drawn by the given style, so the look follows the platform.
 */
#include "frame/ToolbarImages.h"

namespace pelmora::frame {

// Position is the number, so inserting or removing a line shifts every later picture and the
// buttons that name it; append instead. Repeats are needed for the same reason: 1 and 31, 6 and
// 29, and 16 and 30 share a picture but keep their own places.
const QList<QStyle::StandardPixmap>& ImageList1()
{
    // The numbers that the toolbar design names carry their button's picture; the others are the
    // list's remaining pictures, which no button shows.
    static const QList<QStyle::StandardPixmap> list = {
        QStyle::SP_FileDialogDetailedView, // 1 CONFIG
        QStyle::SP_DirIcon,                // 2 SAMPLE
        QStyle::SP_DriveHDIcon,
        QStyle::SP_DriveNetIcon,
        QStyle::SP_DialogCancelButton,     // 5 LOGOUT
        QStyle::SP_FileDialogContentsView, // 6 TASKS
        QStyle::SP_ComputerIcon,
        QStyle::SP_DesktopIcon,
        QStyle::SP_DialogCloseButton,   // 9 EXIT
        QStyle::SP_FileDialogNewFolder, // 10 RECEIPT
        QStyle::SP_DirOpenIcon,         // 11 JBI
        QStyle::SP_FileDialogInfoView,  // 12 EDIT
        QStyle::SP_FileIcon,            // 13 QUOTATION
        QStyle::SP_TrashIcon,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogListView, // 16 ANALYSIS ITEMS
        QStyle::SP_DirLinkIcon,
        QStyle::SP_FileLinkIcon,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_FileDialogStart, // 20 RESERVE / EDIT
        QStyle::SP_DialogOpenButton,
        QStyle::SP_MessageBoxInformation, // 22 INFORMATION
        QStyle::SP_DialogApplyButton,     // 23 APPROVAL
        QStyle::SP_BrowserReload,
        QStyle::SP_ArrowDown, // 25 MENU 2
        QStyle::SP_ArrowUp,   // 26 MENU 1
        QStyle::SP_DialogHelpButton,
        QStyle::SP_DialogYesButton,        // 28 ISO
        QStyle::SP_FileDialogContentsView, // 29 DATE ENTRY
        QStyle::SP_FileDialogListView,     // 30 PRICE LIST
        QStyle::SP_FileDialogDetailedView, // 31 MANAGE MRL
    };
    return list;
}

const QList<QStyle::StandardPixmap>& ImageList2()
{
    // Read row by row, three to a row: number 10 is SP_ArrowLeft, the first of the fourth row.
    static const QList<QStyle::StandardPixmap> list = {
        QStyle::SP_MediaPlay,          QStyle::SP_MediaStop,           QStyle::SP_MediaPause,
        QStyle::SP_MediaSkipForward,   QStyle::SP_MediaSkipBackward,   QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSeekBackward,  QStyle::SP_MediaVolume,         QStyle::SP_MediaVolumeMuted,
        QStyle::SP_ArrowLeft,          QStyle::SP_ArrowRight,          QStyle::SP_ArrowBack,
        QStyle::SP_ArrowForward,       QStyle::SP_CommandLink,         QStyle::SP_VistaShield,
        QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarShadeButton, QStyle::SP_TitleBarUnshadeButton,
    };
    return list;
}

QIcon pictureOf(const QList<QStyle::StandardPixmap>& list, int number, const QStyle* style)
{
    // Numbers start at 1 and the list at 0, so 13 reads index 12, SP_FileIcon in ImageList1. 0 and
    // 32 are turned away here, before they could index outside the list.
    if (number < 1 || number > list.size())
        return {};
    return style->standardIcon(list[number - 1]);
}

} // namespace pelmora::frame
