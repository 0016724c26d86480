#pragma once

#include <QDialog>

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::changes::ui {

// What the two single-request dialogs share: the sample and item, the request's values (the
// subclass adds them to values()), the requester's note, the decider's note, "Approval :" with
// "Approve" and "Not Approve" (the second one enabling the decider's note box), the warning line,
// OK and Cancel. A dialog decides the one request it was opened on; it is owned by its screen,
// modeless, and closes with it. OK runs decide(): true ends the dialog as accepted (the screen
// then searches again, through the signal decided()), false keeps it open.
class DecisionDialog : public QDialog {
    Q_OBJECT
signals:
    void decided();

protected:
    DecisionDialog(common::AppState& state, QWidget* screen);

    virtual bool decide() = 0;

    // Chooses the option (nothing: neither) and shows the decider's note for a denial.
    void preselect(std::optional<bool> approve, const QString& deniedNote);
    // The decider's note, trimmed; when it is empty, warns with the text, focuses the box and
    // gives nothing.
    std::optional<QString> note(const QString& warning);

    common::AppState& m_state;
    QFormLayout* m_values;
    QLabel* lbl_result_sampleid;
    QLabel* lbl_result_item;
    QPlainTextEdit* txtremark;
    QPlainTextEdit* txtnotapp;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* lblwarning;

private:
    void cmd_result_ok_Click();
    void showEvent(QShowEvent* event) override;

    bool m_placed = false;
};

} // namespace pelmora::changes::ui
