#pragma once

#include "shell/Prompter.h"

#include <QList>

namespace pelmora::test {

// Installed for the lifetime of the object: keeps every box that the program shows and answers
// questions from a script (Yes when the script is empty). Restores the previous prompter.
class RecordingPrompter : public shell::Prompter {
public:
    RecordingPrompter();
    ~RecordingPrompter() override;

    shell::MessageAnswer show(const shell::MessageBoxRequest& request) override;

    // The answers to the next questions, in order.
    void answerNext(std::initializer_list<shell::MessageAnswer> answers);

    const QList<shell::MessageBoxRequest>& boxes() const { return m_boxes; }
    bool empty() const { return m_boxes.isEmpty(); }
    const shell::MessageBoxRequest& last() const { return m_boxes.last(); }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    void clear() { m_boxes.clear(); }

private:
    shell::Prompter* m_previous;
    QList<shell::MessageBoxRequest> m_boxes;
    QList<shell::MessageAnswer> m_script;
};

} // namespace pelmora::test
