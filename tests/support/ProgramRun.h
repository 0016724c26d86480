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

ProgramRun runPelmora(const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace pelmora::test
