#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {

// One key of a group of an INI file with its value, as written.
struct IniEntry {
    QString key;
    QString value;
};

// The keys of one group of an INI file (UTF-8), in the order of the file, each value as written:
// the text after '=' without the blanks at either end, up to a ';' that follows a blank (a
// comment), or the text between double quotes, where \\ stands for a backslash and \" for a quote.
// Qt's own reader takes an unquoted ',' for a list, any unquoted ';' for a comment and a backslash
// for an escape, and a byte that is not UTF-8 as another character or none; a value that it would
// read otherwise than written must be quoted, and unquoted it is refused, as is an unquoted value
// that holds a blank and then name= (two keys on one line, "port=5432 password=..."), and a line of
// the group that is not UTF-8 or not key=value: nothing, and problem says which key and how to
// write it ("cannot hold the value of password in [database] as written (an unquoted ','): write it
// in quotes ..."), never the value. A group given twice counts as one.
std::optional<QList<IniEntry>> readIniGroup(const QByteArray& text, const QString& group, QString* problem);

// The groups of an INI file that hold a line besides blanks and comments, each once, in the order
// of the file, by their names as written between the brackets (letter case counts).
QStringList iniGroupsWithKeys(const QByteArray& text);

// The group as readIniGroup and Qt's reader both read it back, value for value: its heading, then a
// key=value line for each key, the value in quotes where unquoted it would not be read as written.
QByteArray writtenIniGroup(const QString& group, const QList<IniEntry>& entries);

} // namespace pelmora::db
