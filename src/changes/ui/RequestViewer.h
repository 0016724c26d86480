#pragma once

#include "common/AppState.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace pelmora::changes::ui {

// What the two request viewers share: the sample and item, the requester's note, the decision
// ("Approve" / "Not Approve", the second one enabling the decider's note box), and "Close". A
// viewer shows the request of the hand-off copy it got when it opened and writes nothing; without
// a line it keeps its placeholders ("xxx").
class RequestViewer : public QWidget {
    Q_OBJECT
protected:
    RequestViewer(const common::WindowHandOff& subject, const QString& deciderFrame);

    bool hasSubject() const { return m_subject.SelectedLineId.has_value(); }
    // Fills the shared fields: the requester's note, the decision from the request's state word,
    // and the decider's note.
    void showDecision(const QString& staffNote, const QString& deciderNote);
    void showEvent(QShowEvent* event) override;

    const common::WindowHandOff m_subject;
    QFormLayout* m_values;
    QLabel* lbl_result_sampleid;
    QLabel* lbl_result_item;
    QPlainTextEdit* txtremark;
    QPlainTextEdit* txtnotapp;
    QRadioButton* Option1;
    QRadioButton* Option2;

private:
    bool m_placed = false;
};

} // namespace pelmora::changes::ui
