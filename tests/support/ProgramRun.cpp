#include "support/ProgramRun.h"

#include <QDir>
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

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString sourceReportFolder()
{
    return QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
}

} // namespace pelmora::test
