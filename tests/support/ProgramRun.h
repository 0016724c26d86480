#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pelmora::test {

// One run of the pelmora program, as a site or a script would start it.
struct ProgramRun {
    int exitCode = -1; // -1 when the program crashed or did not finish
    QString out;
    QString err;
};

// The program file, for tests that drive a run themselves.
QString pelmoraExecutable();

// Runs the program to its end; input goes to its standard input, which is then closed.
ProgramRun runPelmora(const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      const QByteArray& input = {});

// Runs the program through a launcher (its program and arguments, e.g. setpriv starting it as
// another user), which is given the program and its arguments last.
ProgramRun runPelmoraThrough(const QStringList& launcher, const QStringList& arguments,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                             const QByteArray& input = {});

// A new SQLite database file made by `pelmora --init-db`, in the folder; its path.
QString initialisedSqliteDatabase(const QString& folder);

// What another program (pdftotext, pdfimages) writes to its standard output.
QString runTool(const QString& program, const QStringList& arguments);

// The report folder of the source tree, which the tests print from.
QString sourceReportFolder();

} // namespace pelmora::test
