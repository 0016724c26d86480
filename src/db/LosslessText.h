#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pelmora::db {

// The system names files in bytes (an argument, the target of a symbolic link); the program holds
// names as text and gives the kernel the text's bytes back (QFile::encodeName, UTF-8). Bytes that
// are not UTF-8 would come back as others, naming another file: such a name is refused, never
// replaced.

// The bytes as text, or nothing where the text would not give the same bytes back.
std::optional<QString> losslessText(const QByteArray& bytes);

// The bytes as text for a message: each byte that the text cannot hold shown as \xNN, and each
// character that would act on a terminal, hide, or look like another as C writes it (\n, \t, \r,
// \xNN below 0x80, else \uNNNN or \UNNNNNNNN), so that the message names the bytes that the system
// holds, on one line, every one of them seen, and nothing in it acts on a terminal or turns the
// text around it. Escaped are: control characters; format characters (bidirectional overrides and
// isolates, zero-width spaces and joiners, the soft hyphen, tags); line and paragraph separators;
// every blank but the plain space (a no-break space, which a shell reads as part of a word); the
// characters that show nothing (Hangul fillers, variation selectors, the blank braille cell);
// private-use, unassigned and surrogate code points, which no font is known to show. A combining
// mark stays where it follows a letter or a number, at most four on one (the accents of names
// written decomposed, the vowel signs of many scripts); elsewhere it would be drawn over a slash,
// a quote or a blank, and the marks past the fourth over the lines around, as does every
// enclosing mark. A backslash stays: what shows \x1b is seen, and acts on nothing.
QString escapedText(const QByteArray& bytes);
// A name that the program holds as text (a path, a value given to it), as a message shows it: each
// of its characters as escapedText shows it.
QString escapedName(const QString& name);
// Whether a message shows the text otherwise than it is (escapedName changes it): no command may
// name it, since what the command would show is not what it acts on.
bool holdsEscapedCharacter(const QString& text);

} // namespace pelmora::db
