#include "reporting/ReportApplication.h"

#include "db/OthersMayWrite.h"
#include "reporting/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace pelmora::reporting {

namespace {

constexpr int kMaxSubreportDepth = 3;

// Why another user could add the file at path, which is not there, to the report folder: the
// deepest folder on its way that there is may be written by others (db::othersMayWrite). Empty
// where nobody could, or where that folder cannot be looked at.
QString othersMayAdd(const QString& path, const QString& reportFolder)
{
    QString deepest = QFileInfo(path).absolutePath();
    while (!QFileInfo(deepest).isDir() && QFileInfo(deepest).absolutePath() != deepest)
        deepest = QFileInfo(deepest).absolutePath();
    const int folder = ::open(QFile::encodeName(deepest).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {};
    const QString refusal = db::othersMayWrite(folder, reportFolder);
    ::close(folder);
    return refusal.isEmpty() ? refusal
                             : QStringLiteral("the folder %1 %2").arg(QDir::toNativeSeparators(deepest), refusal);
}

// The text of a template or partial file (what: "the template") of the report folder; throws
// ReportError where it cannot be opened or is not taken.
QString readTrusted(const QString& reportName, const QString& what, const QString& path, const QString& folder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(reportName,
                          QStringLiteral("%1 %2 cannot be opened").arg(what, QDir::toNativeSeparators(path)));
    const QString refusal = db::othersMayWrite(file.handle(), folder);
    if (!refusal.isEmpty())
        throw ReportError(reportName, QStringLiteral("%1 %2 %3").arg(what, QDir::toNativeSeparators(path), refusal));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString ReportApplication::folderPath(const QString& folder, QString relative)
{
    relative = relative.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative)
        || relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    const QString path = QDir(folder).filePath(relative);
    // A symbolic link (to the file or to a folder on its way) must not lead outside either; the
    // file that the links lead to is what is opened.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return path;
    const QString canonicalFolder = QDir(folder).canonicalPath();
    return file.startsWith(canonicalFolder + QLatin1Char('/')) ? file : QString();
}

ReportApplication::TemplateFile ReportApplication::templateFile(const QString& reportName) const
{
    QString relative = reportName.trimmed();
    if (relative.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        relative.chop(4);
    relative += QStringLiteral(".html");
    TemplateFile found;
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        found = {m_folders[i], folderPath(m_folders[i], relative)};
        if (found.path.isEmpty() || QFileInfo::exists(found.path) || i == m_folders.size() - 1)
            break;
        const QString refusal = othersMayAdd(found.path, found.folder);
        if (!refusal.isEmpty())
            throw ReportError(reportName, refusal);
    }
    return found;
}

QString ReportApplication::readPartial(const QString& folder, const QString& reportName, const QString& fileName)
{
    const QString path = folderPath(folder, fileName);
    if (path.isEmpty())
        throw ReportError(reportName,
                          QStringLiteral("the partial file %1 lies outside the report folder").arg(fileName));
    return readTrusted(reportName, QStringLiteral("the partial file"), path, folder);
}

std::unique_ptr<ReportDocument> ReportApplication::open(const QString& reportName) const
{
    return open(reportName, 0);
}

std::unique_ptr<ReportDocument> ReportApplication::open(const QString& reportName, int depth) const
{
    const TemplateFile found = templateFile(reportName);
    const QString& path = found.path;
    if (path.isEmpty())
        throw ReportError(reportName, QStringLiteral("the name leads outside the report folder"));
    const QString text = readTrusted(reportName, QStringLiteral("the template"), path, found.folder);
    ReportTemplate parsed =
        ReportTemplate::parse(reportName, text, QFileInfo(path).absolutePath(),
                              [&](const QString& fileName) { return readPartial(found.folder, reportName, fileName); });
    const QList<SubreportDeclaration> subreports = parsed.subreports;
    if (!subreports.isEmpty() && depth >= kMaxSubreportDepth)
        throw ReportError(reportName, QStringLiteral("subreports are nested too deep"));

    auto document = std::make_unique<ReportDocument>(m_db, std::move(parsed));
    for (const SubreportDeclaration& s : subreports)
        document->attachSubreport(s.name, open(s.fileName, depth + 1));
    return document;
}

} // namespace pelmora::reporting
