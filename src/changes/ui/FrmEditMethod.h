#pragma once

#include "changes/ui/RequestCancellation.h"
#include "common/AppState.h"
#include "tasks/TaskLookups.h"

#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::changes::ui {

// The method change-request dialog ("Edit Method"): the line's method and a list of every method
// (name-->code). Opened from the waiting requests it shows the line's waiting request read-only,
// with "Cancel Request" for its requester or SystemSupport; otherwise OK stores a new request. The dialog
// works on the copy of the hand-off values it got when it opened; finished() tells its window to
// search again.
class FrmEditMethod : public QWidget {
    Q_OBJECT
public:
    explicit FrmEditMethod(shell::WindowContext& context);

    // Hides OK and locks the note (the dialog opened from a list of requests). A waiting request
    // keeps its own note; a denied one shows the note that its list gives.
    void showOnly(const QString& listedNote);

signals:
    void finished();

private:
    void build();
    void Form_Load();
    void EnableMethodEditing(bool enabled);
    std::optional<qint64> chosenMethod() const;
    void cmd_result_ok_Click();
    void closeAndSearch();

    common::AppState& m_state;
    const common::WindowHandOff m_subject;
    QList<tasks::LookupEntry> m_methods;
    std::optional<WaitingRequest> m_waiting;

    QLabel* lbl_result_sampleid;
    QLabel* lbl_result_item;
    QLabel* lblmethod;
    QComboBox* db_Method;
    QPlainTextEdit* txtremark;
    QPushButton* cmd_result_ok;
    QPushButton* Command1;
    QPushButton* cmd_Cancel;
};

} // namespace pelmora::changes::ui
