#include "support/ProgramRun.h"

#include <QProcess>

namespace pelmora::test {

ProgramRun runPelmora(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess pelmora;
    pelmora.setProcessEnvironment(environment);
    pelmora.start(QStringLiteral(PELMORA_EXECUTABLE), arguments);
    ProgramRun run;
    const bool finished = pelmora.waitForFinished(120000);
    run.out = QString::fromLocal8Bit(pelmora.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(pelmora.readAllStandardError());
    if (finished && pelmora.exitStatus() == QProcess::NormalExit)
        run.exitCode = pelmora.exitCode();
    return run;
}

} // namespace pelmora::test
