/*
 * Walks the tree with std::filesystem, whose paths keep the raw bytes of names for escaping.
 */
#include "support/FolderListing.h"

#include "db/LosslessText.h"

#include <QFile>
#include <filesystem>

namespace pelmora::test {

QStringList entriesBelow(const QString& folder)
{
    const std::filesystem::path root(QFile::encodeName(folder).toStdString());
    QStringList entries;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(root))
        entries << db::escapedText(QByteArray::fromStdString(entry.path().lexically_relative(root).string()));
    // The iteration order is unspecified, so sorting makes listings comparable.
    entries.sort();
    return entries;
}

} // namespace pelmora::test
