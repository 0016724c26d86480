#pragma once

#include <QMetaObject>
#include <QString>

class QFontMetricsF;

namespace pelmora::widgets {

// Text that names paths and shell commands, shown in lines of lineWidth pixels in the font so that
// a long line wraps at its blanks and after a '/' only, never inside a name (after its hyphens or
// dots, as the text layout would): a word joiner (U+2060), which takes no room, stands at every
// other place where a line could break. A part between those places that is wider than a line (a
// folder's name of 200 letters) would run past the edge: it wraps wherever its line is full, a
// zero-width space (U+200B) between each two of its characters.
QString wrappingAtBlanksAndSlashesOnly(const QString& line, const QFontMetricsF& font, qreal lineWidth);

// While it lives, what the user copies (the clipboard, and X11's selection that the middle button
// pastes) is put back without the word joiners and zero-width spaces, so that a path or a command
// pastes as it reads. The program's messages hold neither of them of their own: a name that holds
// one is shown escaped (db::escapedName).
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
