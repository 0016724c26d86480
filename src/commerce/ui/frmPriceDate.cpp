/*
 * Asks for the date from which the price list counts and stores it with the id of the current
 * staff member. On opening, the label shows the stored date and the box is filled with the
 * server's date as a proposal. OK checks the typed date, writes it through PriceEffectiveDate and
 * closes the dialog only when that has worked; Cancel closes it without writing.
 */
#include "commerce/ui/frmPriceDate.h"

#include "common/AppState.h"
#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterToTab.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/WindowClosing.h"
#include "workflow/PriceEffectiveDate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Price List Update");

} // namespace

frmPriceDate::frmPriceDate(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(QStringLiteral("Price List Update"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | widgets::kTitleWithCloseBox);
    auto* frame = new QGroupBox(this);
    lbl_price_date = named(new QLabel(frame), "lbl_price_date");
    msk_price_date = named(new QLineEdit(frame), "msk_price_date");
    widgets::SetUpMaskedBox(msk_price_date, widgets::kDateMask);
    msk_price_date->setFixedWidth(90);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Price List Date In System"), frame), 0, 0, Qt::AlignRight);
    grid->addWidget(lbl_price_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Price List Update Date"), frame), 1, 0, Qt::AlignRight);
    grid->addWidget(msk_price_date, 1, 1);
    cmd_OK = named(new QPushButton(QStringLiteral("OK"), this), "cmd_OK");
    cmd_Cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmd_Cancel");
    // Keeps Enter from pressing a button by default, since EnterToTab uses that key in the date
    // box.
    cmd_OK->setAutoDefault(false);
    cmd_Cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Comes after the layouts are filled, because sizeHint is worked out from them. Each side is
    // the larger of hint and minimum: a hint of 300 by 100 gives 300 by 115.
    setFixedSize(sizeHint().expandedTo(QSize(264, 115)));

    (new widgets::EnterToTab(this))->watch(msk_price_date);
    connect(cmd_OK, &QPushButton::clicked, this, &frmPriceDate::cmd_OK_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    widgets::RunAction(kErrorTitle, [&] {
        msk_price_date->setText(common::ServerDate(m_state.db()));
        const std::optional<QDate> stored = workflow::PriceEffectiveDate(m_state.db()).read();
        // With no date stored yet the label stays empty.
        lbl_price_date->setText(stored ? common::ScreenDate(*stored) : QString());
    });
}

void frmPriceDate::cmd_OK_Click()
{
    const QDate date = common::DateLiteral(msk_price_date->text());
    // An untouched mask and an impossible date are treated alike: a message, the focus back in the
    // box, and nothing written.
    if (widgets::IsMaskedEmpty(msk_price_date) || !common::IsValidDate(date)) {
        widgets::WarnInvalidDate(QStringLiteral("Date"));
        msk_price_date->setFocus();
        return;
    }
    // accept depends on the result of RunAction, so after a failed write the dialog stays open
    // with the typed date still in the box.
    if (widgets::RunAction(kErrorTitle,
                           [&] { workflow::PriceEffectiveDate(m_state.db()).set(date, m_state.CurrentStaffId); }))
        accept();
}

} // namespace pelmora::commerce::ui
