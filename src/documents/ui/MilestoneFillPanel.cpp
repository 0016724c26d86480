/*
 * Builds the entry boxes and buttons under the milestone grid and turns the boxes into one
 * MilestoneFill. The table of date boxes drives both the layout and the check, so the same index
 * stands for the box, its warning text and its place in the fill. The event filter puts the
 * server's date into a date box as it gains the focus, and readFill later reads whatever the boxes
 * then hold. The buttons are only created here; their clicks are connected by the panel's user.
 */
#include "documents/ui/MilestoneFillPanel.h"

#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "widgets/EnterToTab.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

constexpr int kRemarkLength = 255;

// The object name, the caption above the box and the wording used in the warning for a refused
// date.
struct DateBox {
    const char* name;
    const char* label;
    const char* warning;
};

// The order must follow the milestone dates of the grid: entry i fills dates[i], which fillMarked
// writes to the milestone kMilestones[i].
const DateBox kDateBoxes[kMilestoneDates] = {
    {"msk_raw_data", "Raw Data Submitted", "Raw data submitted"},
    {"msk_send_data", "Sending Data to Cert.", "Sending data to cert."},
    {"msk_receive_original", "Receiving Original Cert.", "Receiving original cert."},
    {"msk_send_mail", "Sending Mail", "Sending mail"},
};

} // namespace

MilestoneFillPanel::MilestoneFillPanel(std::function<QDateTime()> serverNow, QWidget* parent)
    : QWidget(parent), m_serverNow(std::move(serverNow))
{
    chk_all = widgets::named(new QCheckBox(QStringLiteral(" Check All"), this), "chk_all");
    auto* boxes = new QGridLayout;
    auto* enterToTab = new widgets::EnterToTab(this);
    for (int i = 0; i < kMilestoneDates; ++i) {
        QLineEdit* box = widgets::named(new QLineEdit(this), kDateBoxes[i].name);
        widgets::SetUpMaskedBox(box, widgets::kDateMask);
        // Only the date boxes get this filter, which is what lets eventFilter cast the watched
        // object to QLineEdit.
        box->installEventFilter(this);
        enterToTab->watch(box);
        boxes->addWidget(new QLabel(QString::fromLatin1(kDateBoxes[i].label), this), 0, i);
        boxes->addWidget(box, 1, i);
        m_dateBoxes[std::size_t(i)] = box;
    }
    txt_remark = widgets::named(new QLineEdit(this), "txt_remark");
    txt_remark->setMaxLength(kRemarkLength);
    boxes->addWidget(new QLabel(QStringLiteral("Remark"), this), 0, kMilestoneDates);
    boxes->addWidget(txt_remark, 1, kMilestoneDates);
    // The remark sits in the column after the dates and takes up the spare width.
    boxes->setColumnStretch(kMilestoneDates, 1);

    cmd_fill = widgets::named(new QPushButton(QStringLiteral("FILL"), this), "cmd_fill");
    cmd_clear = widgets::named(new QPushButton(QStringLiteral("CLEAR"), this), "cmd_clear");
    cmd_save = widgets::named(new QPushButton(QStringLiteral("SAVE"), this), "cmd_save");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chk_all);
    buttons->addStretch(1);
    for (QPushButton* button : {cmd_fill, cmd_clear, cmd_save}) {
        button->setAutoDefault(false);
        // The buttons start disabled and nothing in this class enables them; they are public so
        // that the panel's user can.
        button->setEnabled(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

bool MilestoneFillPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Each gain of focus overwrites what the box held, whatever the reason for it.
        box->setText(common::ServerDate(m_serverNow()));
        // After the kit's own select-all of a masked box.
        QTimer::singleShot(0, box, [box] { widgets::SelectMaskedBox(box, widgets::kDateMask); });
    }
    // The event is passed on, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

std::optional<MilestoneFill> MilestoneFillPanel::readFill()
{
    MilestoneFill fill;
    // The clock is read once, so that all boxes are judged against the same year, even around
    // midnight at New Year.
    const QDateTime now = m_serverNow();
    for (int i = 0; i < kMilestoneDates; ++i) {
        QLineEdit* box = m_dateBoxes[std::size_t(i)];
        // An empty box leaves its date unset, and fillMarked then keeps the row's own date.
        if (widgets::IsMaskedEmpty(box))
            continue;
        const QDate date = common::DateLiteral(box->text());
        if (!common::IsValidDate(date) || !common::IsYearInRange(now, date)) {
            widgets::WarnInvalidDate(QString::fromLatin1(kDateBoxes[i].warning));
            box->setFocus();
            // The first bad box ends the reading, so a fill is returned whole or not at all.
            return std::nullopt;
        }
        fill.dates[std::size_t(i)] = date;
    }
    if (txt_remark->text().size() > kRemarkLength) {
        widgets::WarnInvalid(QStringLiteral("remark, cannot enter remark more than 255 characters"));
        txt_remark->setFocus();
        return std::nullopt;
    }
    // The remark is taken even when empty, and an empty one clears the remark of the marked rows.
    fill.remark = txt_remark->text();
    return fill;
}

} // namespace pelmora::documents::ui
