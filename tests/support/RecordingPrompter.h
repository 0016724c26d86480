#pragma once

#include "widgets/Prompter.h"

#include <QList>

namespace pelmora::test {

// Installed for the lifetime of the object: keeps every box that the program shows and answers
// questions from a script (Yes when the script is empty). Restores the previous prompter.
class RecordingPrompter : public widgets::Prompter {
public:
    RecordingPrompter();
    ~RecordingPrompter() override;

    widgets::MessageAnswer show(const widgets::MessageBoxRequest& request) override;

    // The answers to the next questions, in order.
    void answerNext(std::initializer_list<widgets::MessageAnswer> answers);

    const QList<widgets::MessageBoxRequest>& boxes() const { return m_boxes; }
    bool empty() const { return m_boxes.isEmpty(); }
    const widgets::MessageBoxRequest& last() const { return m_boxes.last(); }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    void clear() { m_boxes.clear(); }

private:
    widgets::Prompter* m_previous;
    QList<widgets::MessageBoxRequest> m_boxes;
    QList<widgets::MessageAnswer> m_script;
};

} // namespace pelmora::test
