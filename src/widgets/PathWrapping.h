#pragma once

#include <QMetaObject>
#include <QString>

namespace pelmora::widgets {

// Text that names paths and shell commands, shown so that a long line wraps at its blanks and
// after a '/' only, never inside a name (after its hyphens or dots, as the text layout would): a
// word joiner (U+2060), which takes no room, stands at every other place where a line could break.
QString wrappingAtBlanksAndSlashesOnly(const QString& line);

// While it lives, what the user copies (the clipboard, and X11's selection that the middle button
// pastes) is put back without the word joiners, so that a path or a command pastes as it reads.
class CopiedWithoutJoiners {
public:
    CopiedWithoutJoiners();
    ~CopiedWithoutJoiners();
    CopiedWithoutJoiners(const CopiedWithoutJoiners&) = delete;
    CopiedWithoutJoiners& operator=(const CopiedWithoutJoiners&) = delete;

private:
    QMetaObject::Connection m_copied;
    QMetaObject::Connection m_selected;
};

} // namespace pelmora::widgets
