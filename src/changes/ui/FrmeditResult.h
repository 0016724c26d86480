#pragma once

#include "changes/ChangeLine.h"
#include "changes/ui/RequestCancellation.h"
#include "common/AppState.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::changes::ui {

// The result change-request dialog ("Edit Result"): the line's current result, unit, LOD, LOQ and
// dates in red, the new values in blue. Opened from the waiting requests it shows the line's
// waiting request read-only, with "Cancel Request" for its requester or SystemSupport; otherwise the new
// values start as the current ones and OK stores a new request. The dialog works on the copy of
// the hand-off values it got when it opened; finished() tells its window to search again.
class FrmeditResult : public QWidget {
    Q_OBJECT
public:
    explicit FrmeditResult(shell::WindowContext& context);

    // Hides OK and locks the note boxes (the dialog opened from a list of requests).
    void showOnly();

signals:
    void finished();

private:
    void build();
    void Form_Load();
    void EnableResultEditing(bool enabled);
    void ApplyLimitsToResult();
    void cmd_result_ok_Click();
    void cmd_Cancel_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeAndSearch();

    common::AppState& m_state;
    const common::WindowHandOff m_subject;
    std::optional<WaitingRequest> m_waiting; // the waiting request shown

    QLabel* lbl_result_sampleid;
    QLabel* lbl_result_item;
    QLabel* lblresult;
    QLabel* lblunit;
    QLabel* lbllod;
    QLabel* lblloq;
    QLabel* lblcomdate;
    QLabel* lblresultdate;
    QComboBox* db_result;
    QComboBox* db_unit;
    QLineEdit* txtlod;
    QLineEdit* txtloq;
    QLineEdit* txt_com_date;
    QLineEdit* lblUvalue;
    QPlainTextEdit* txt_item_remark;
    QPlainTextEdit* txtremark;
    QPushButton* cmd_result_ok;
    QPushButton* Command1;
    QPushButton* cmd_Cancel;
};

} // namespace pelmora::changes::ui
