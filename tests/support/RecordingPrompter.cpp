/*
 * Takes the place of the current prompter and puts it back on destruction, so nested recorders
 * must end in reverse order.
 */
#include "support/RecordingPrompter.h"

namespace pelmora::test {

RecordingPrompter::RecordingPrompter() : m_previous(widgets::Prompter::install(this)) {}

RecordingPrompter::~RecordingPrompter()
{
    widgets::Prompter::install(m_previous);
}

widgets::MessageAnswer RecordingPrompter::show(const widgets::MessageBoxRequest& request)
{
    m_boxes.append(request);
    if (!request.isQuestion())
        return widgets::MessageAnswer::Ok;
    // Answers are used first in, first out; a box that asks nothing returned earlier and takes
    // none.
    return m_script.isEmpty() ? widgets::MessageAnswer::Yes : m_script.takeFirst();
}

void RecordingPrompter::answerNext(std::initializer_list<widgets::MessageAnswer> answers)
{
    m_script.append(QList<widgets::MessageAnswer>(answers));
}

} // namespace pelmora::test
