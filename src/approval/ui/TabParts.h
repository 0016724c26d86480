#pragma once

#include "approval/ApprovalTabs.h"

#include <QDateTime>

class QCheckBox;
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

// The mark boxes under "Either": while it is ticked, "Caut.", "1st Detect" and "Unit err." are
// cleared and disabled; cleared, they are enabled (still unticked). Acts now and on every change.
void LinkEitherBox(QCheckBox* either, QCheckBox* caution, QCheckBox* firstDetection, QCheckBox* unitError);

// A limit of the chosen line in its box, with its default in the tool tip after the prefix; the
// box is white, or purple when the value differs from the default.
void ShowLimitValue(QLineEdit* box, const QString& value, const QString& defaultValue, const QString& tipPrefix);

} // namespace pelmora::approval::ui
