#include "reporting/ReportApplication.h"

#include "reporting/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelmora::reporting {

namespace {
constexpr int kMaxSubreportDepth = 3;
}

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
    for (const QString& folder : m_folders) {
        found = {folder, folderPath(folder, relative)};
        if (!found.path.isEmpty() && QFileInfo::exists(found.path))
            break;
    }
    return found;
}

QString ReportApplication::readPartial(const QString& folder, const QString& reportName, const QString& fileName)
{
    const QString path = folderPath(folder, fileName);
    if (path.isEmpty())
        throw ReportError(reportName,
                          QStringLiteral("the partial file %1 lies outside the report folder").arg(fileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(reportName,
                          QStringLiteral("the partial file %1 cannot be opened").arg(QDir::toNativeSeparators(path)));
    return QString::fromUtf8(file.readAll());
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(reportName,
                          QStringLiteral("the template %1 cannot be opened").arg(QDir::toNativeSeparators(path)));
    const QString text = QString::fromUtf8(file.readAll());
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
