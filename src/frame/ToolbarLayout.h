#pragma once

#include <QList>
#include <QString>

namespace pelmora::frame {

// One item of the main window's toolbars, by position: toolbar 1 or 2, button from 1 (left to
// right), drop-down entry from 1 (top to bottom) or 0 for the button itself.
struct ToolbarItem {
    int toolbar = 1;
    int button = 1;
    int entry = 0;

    bool operator==(const ToolbarItem&) const = default;
};

struct ToolbarEntryDesign {
    QString caption;
    QString key;
};

struct ToolbarButtonDesign {
    QString caption;
    QString key;
    int image;                         // picture number in ImageList1
    QList<ToolbarEntryDesign> entries; // a drop-down button when not empty
};

// The design of the two toolbars: Toolbar1 (14 buttons) and Toolbar2 (6 buttons).
const QList<ToolbarButtonDesign>& toolbarDesign(int toolbar);

} // namespace pelmora::frame
