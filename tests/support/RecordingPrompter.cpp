#include "support/RecordingPrompter.h"

namespace pelmora::test {

RecordingPrompter::RecordingPrompter() : m_previous(shell::Prompter::install(this)) {}

RecordingPrompter::~RecordingPrompter()
{
    shell::Prompter::install(m_previous);
}

shell::MessageAnswer RecordingPrompter::show(const shell::MessageBoxRequest& request)
{
    m_boxes.append(request);
    if (!request.isQuestion())
        return shell::MessageAnswer::Ok;
    return m_script.isEmpty() ? shell::MessageAnswer::Yes : m_script.takeFirst();
}

void RecordingPrompter::answerNext(std::initializer_list<shell::MessageAnswer> answers)
{
    m_script.append(QList<shell::MessageAnswer>(answers));
}

} // namespace pelmora::test
