#pragma once

#include "documents/ui/MilestoneGridModel.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelmora::documents::ui {

// The panel under the milestone grid: " Check All", a date box per milestone and the remark box
// that FILL puts into the marked rows, and the FILL, CLEAR and SAVE buttons. A date box takes
// today's date (the server's), selected, whenever it gets the focus, so that passing through it
// fills it; the boxes keep what they hold across fills, saves and searches.
class MilestoneFillPanel : public QWidget {
    Q_OBJECT
public:
    MilestoneFillPanel(std::function<QDateTime()> serverNow, QWidget* parent);

    // The fill of the boxes, or nothing after the warning of the first box that does not read (a
    // date that is no calendar date or lies outside the server's year plus or minus one, a remark
    // over 255 characters), which then has the focus.
    std::optional<MilestoneFill> readFill();

    QCheckBox* chk_all;
    QPushButton* cmd_fill;
    QPushButton* cmd_clear;
    QPushButton* cmd_save;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QDateTime()> m_serverNow;
    std::array<QLineEdit*, kMilestoneDates> m_dateBoxes;
    QLineEdit* txt_remark;
};

} // namespace pelmora::documents::ui
