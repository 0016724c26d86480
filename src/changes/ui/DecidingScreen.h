#pragma once

#include "changes/DecisionStage.h"
#include "changes/ui/DecisionDialog.h"
#include "changes/ui/RequestListScreen.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QDialog;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::changes::ui {

// A request screen whose lists are ticked to decide many requests at once: "Check All", the note
// of a denial and the buttons "Approve" (waiting and not approved requests) and "Deny" (waiting
// and approved requests). The tabs are "Waiting for Approval", "Approved", "Not Approved".
class DecidingScreen : public RequestListScreen {
    Q_OBJECT
public:
    DecisionTab currentDecisionTab() const { return DecisionTab(currentTab()); }

protected:
    explicit DecidingScreen(shell::WindowContext& context);

    // Adds the three tabs with their lists, then the strip of the decisions under them.
    void addDecisionTabs(RequestListModel* waiting, RequestListModel* approved, RequestListModel* denied);

    // Whether the user's role may decide the screen's requests (Approve and Deny are off otherwise).
    virtual bool mayDecide() const = 0;
    virtual void cmd_approve_Click() = 0;
    virtual void cmd_deny_Click() = 0;

    void searchEnded() override;
    void tabSwitched() override;

    // The list that Approve decides on the current tab ("Waiting for Approval", else "Not
    // Approved"), and the one that Deny decides ("Waiting for Approval", else "Approved").
    DecisionTab approveTab() const;
    DecisionTab denyTab() const;

    // Shows the single-request dialog that the factory makes, unless one is open: that one comes
    // to the front unchanged. A decision in it searches again.
    void showDialog(const std::function<DecisionDialog*()>& make);

    QCheckBox* chbAll;
    QPlainTextEdit* txtNote;
    QPushButton* cmd_approve;
    QPushButton* cmd_deny;

private:
    void chbAll_Click();
    void setButtons();

    QPointer<DecisionDialog> m_dialog;
};

} // namespace pelmora::changes::ui
