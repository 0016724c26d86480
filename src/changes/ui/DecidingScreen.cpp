/*
 * Adds ticking and deciding to a request list screen. The subclass supplies the three list models
 * through addDecisionTabs() and does the approving and denying in its own click handlers; this
 * class keeps the buttons, "Check All" and the open dialog in step with the current tab. A tab
 * switch, like a decision made in the dialog, ends in a new search.
 */
#include "changes/ui/DecidingScreen.h"

#include "changes/ui/DecisionDialog.h"
#include "changes/ui/RequestListModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelmora::changes::ui {

// The controls get their place and parent only in addDecisionTabs(). The two buttons call virtual
// methods at click time, so the subclass's versions run.
DecidingScreen::DecidingScreen(shell::WindowContext& context) : RequestListScreen(context)
{
    chbAll = new QCheckBox(QStringLiteral("Check All"));
    chbAll->setObjectName(QStringLiteral("chbAll"));
    txtNote = new QPlainTextEdit;
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setTabChangesFocus(true);
    txtNote->setMaximumHeight(60);
    cmd_approve = new QPushButton(QStringLiteral("Approve"));
    cmd_approve->setObjectName(QStringLiteral("cmd_approve"));
    cmd_approve->setToolTip(QStringLiteral("AS"));
    cmd_deny = new QPushButton(QStringLiteral("Deny"));
    cmd_deny->setObjectName(QStringLiteral("cmd_deny"));
    cmd_deny->setToolTip(QStringLiteral("Cancel Job"));
    connect(chbAll, &QCheckBox::toggled, this, &DecidingScreen::chbAll_Click);
    connect(cmd_approve, &QPushButton::clicked, this, [this] { cmd_approve_Click(); });
    connect(cmd_deny, &QPushButton::clicked, this, [this] { cmd_deny_Click(); });
}

// The lists must be added in the order of DecisionTab's values, since currentDecisionTab() casts
// the tab index. The last step asks mayDecide(), which is pure virtual here, so the call belongs
// in the subclass's constructor or later.
void DecidingScreen::addDecisionTabs(RequestListModel* waiting, RequestListModel* approved, RequestListModel* denied)
{
    addList(QStringLiteral("Waiting for Approval"), "lst_wait", waiting);
    addList(QStringLiteral("Approved"), "lst_app", approved);
    addList(QStringLiteral("Not Approved"), "lst_notapp", denied);
    for (RequestListModel* listModel : {waiting, approved, denied})
        listModel->setCheckable(true);

    auto* strip = new QWidget;
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(chbAll, 0, 0);
    auto* noteLabel = new QLabel(QStringLiteral("Note on Change Request of Assistance GM"));
    noteLabel->setObjectName(QStringLiteral("Label10"));
    noteLabel->setBuddy(txtNote);
    grid->addWidget(noteLabel, 0, 1);
    grid->addWidget(txtNote, 1, 1);
    grid->addWidget(cmd_approve, 1, 2);
    grid->addWidget(cmd_deny, 1, 3);
    grid->setColumnStretch(1, 1);
    finishLayout(strip);
    setButtons();
}

// On the Approved tab this also gives NotApproved, but setButtons() has Approve off there;
// denyTab() mirrors this for Deny.
DecisionTab DecidingScreen::approveTab() const
{
    return currentDecisionTab() == DecisionTab::Waiting ? DecisionTab::Waiting : DecisionTab::NotApproved;
}

DecisionTab DecidingScreen::denyTab() const
{
    return currentDecisionTab() == DecisionTab::Waiting ? DecisionTab::Waiting : DecisionTab::Approved;
}

void DecidingScreen::searchEnded()
{
    chbAll->setChecked(false);
}

void DecidingScreen::tabSwitched()
{
    setButtons();
    // Unticking a ticked box fires toggled and so clears the marks of the current list through
    // chbAll_Click(); a box already off does nothing.
    chbAll->setChecked(false);
    cmd_st_search_Click();
}

void DecidingScreen::setButtons()
{
    const DecisionTab tab = currentDecisionTab();
    const bool decides = mayDecide();
    cmd_approve->setEnabled(decides && tab != DecisionTab::Approved);
    cmd_deny->setEnabled(decides && tab != DecisionTab::NotApproved);
}

void DecidingScreen::showDialog(const std::function<DecisionDialog*()>& make)
{
    // The pointer turns null once the dialog is deleted, but a closed dialog can outlive its
    // closing for a moment, hence the test for visible. The signal is connected to a new dialog
    // only, so one decision starts one search.
    if (!m_dialog || !m_dialog->isVisible()) { // a closed one is on its way out
        m_dialog = make();
        connect(m_dialog, &DecisionDialog::decided, this, &DecidingScreen::cmd_st_search_Click);
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void DecidingScreen::chbAll_Click()
{
    if (RequestListModel* listModel = model(currentTab()))
        listModel->setAllChecked(chbAll->isChecked());
}

} // namespace pelmora::changes::ui
