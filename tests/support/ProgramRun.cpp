/*
 * Starts pelmora and helper programs as child processes, waits for them and hands back what they
 * wrote. runPelmora is runPelmoraThrough with an empty launcher, and initialisedSqliteDatabase
 * uses it to make a database. Output is read after the wait, so a run that times out still returns
 * what it had written by then.
 */
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace pelmora::test {

QString pelmoraExecutable()
{
    return QStringLiteral(PELMORA_EXECUTABLE);
}

ProgramRun runPelmora(const QStringList& arguments, const QProcessEnvironment& environment, const QByteArray& input)
{
    return runPelmoraThrough({}, arguments, environment, input);
}

ProgramRun runPelmoraThrough(const QStringList& launcher, const QStringList& arguments,
                             const QProcessEnvironment& environment, const QByteArray& input)
{
    QProcess pelmora;
    // The program looks for leaks as the tests do, with the same list of allocations not ours.
    QProcessEnvironment withLeakCheck = environment;
    // A caller's own LSAN_OPTIONS wins over the default.
    if (!withLeakCheck.contains(QStringLiteral("LSAN_OPTIONS")))
        withLeakCheck.insert(QStringLiteral("LSAN_OPTIONS"),
                             QStringLiteral("suppressions=" PELMORA_LSAN_SUPPRESSIONS ":print_suppressions=0"));
    pelmora.setProcessEnvironment(withLeakCheck);
    // A launcher of "setpriv", "--reuid=5" starts setpriv with --reuid=5, the pelmora path and
    // then the arguments.
    if (launcher.isEmpty())
        pelmora.start(pelmoraExecutable(), arguments);
    else
        pelmora.start(launcher.constFirst(), launcher.mid(1) + QStringList{pelmoraExecutable()} + arguments);
    pelmora.write(input);
    // The channel closes once the buffered input is written, so a program that reads to end of
    // file gets it whole.
    pelmora.closeWriteChannel();
    ProgramRun run;
    const bool finished = pelmora.waitForFinished(120000);
    run.out = QString::fromLocal8Bit(pelmora.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(pelmora.readAllStandardError());
    // A failed start, a crash or a run past 120 seconds leaves exitCode at -1; a program still
    // running is killed when the QProcess is destroyed.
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

QString initialisedSqliteDatabase(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("initialised.db"));
    const QString settings = QDir(folder).filePath(QStringLiteral("initialised.ini"));
    // Opening for writing creates an empty settings file, or empties an existing one, and the
    // temporary closes it at once.
    QFile(settings).open(QIODevice::WriteOnly);
    const ProgramRun init = runPelmora({QStringLiteral("--config"), settings, QStringLiteral("--db"),
                                        QStringLiteral("sqlite:") + path, QStringLiteral("--init-db")});
    // The failure is recorded without ending the test, and the path is returned either way.
    if (init.exitCode != 0)
        ADD_FAILURE() << "pelmora --init-db failed: " << init.err.toStdString();
    return path;
}

} // namespace pelmora::test
