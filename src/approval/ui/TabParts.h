#pragma once

#include "approval/ApprovalTabs.h"

#include <QDateTime>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeView;
class QWidget;

// The parts that the role tabs of the approval screen are built of.
namespace pelmora::approval::ui {

// An action button with its caption and tool tip.
QPushButton* ActionButton(QWidget* parent, const char* name, const char* caption, const char* toolTip);

// The status tabs of a role tab, with their captions.
QTabBar* StatusTabBar(QWidget* parent, const char* name, ApprovalTab tab);

// A list (Tahoma 8 points) in its frame; the frame goes into the tab's layout.
struct FramedList {
    QGroupBox* frame;
    QTreeView* list;
};
FramedList ListInFrame(QWidget* parent, const char* frameName, const char* listName);

// The received-period boxes: date masks, from one month back to today by the server's clock.
void PresetReceivedPeriod(QLineEdit* from, QLineEdit* to, const QDateTime& serverNow);

} // namespace pelmora::approval::ui
