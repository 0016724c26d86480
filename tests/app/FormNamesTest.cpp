// Every window that a screen opens is opened by a name of shell/FormNames.h, and every such name is
// a window that the program registers with its real form, so that no misspelt name opens a
// placeholder.

#include "shell/FormNames.h"
#include "ProgramWindows.h"
#include "shell/WindowRegistrar.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pelmora;

namespace {

QString sourcePath(const QString& relative)
{
    return QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(relative);
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QString kFormNamesHeader = QStringLiteral("src/shell/FormNames.h");

// The form names that the header declares, read from the header itself: a name added there is
// checked without being listed again.
QStringList declaredFormNames()
{
    const QString header = readText(sourcePath(kFormNamesHeader));
    const QString forms = header.left(header.indexOf(QStringLiteral("} // namespace pelmora::shell::forms")));
    static const QRegularExpression declaration(QStringLiteral(R"re(QLatin1StringView\s+\w+\{"([^"]+)"\})re"));
    QStringList names;
    for (const QRegularExpressionMatch& match : declaration.globalMatch(forms))
        names.append(match.captured(1));
    return names;
}

TEST(FormNames, EveryNameIsARegisteredWindowWithItsForm)
{
    const shell::WindowRegistrar windows = programWindows();
    const QStringList names = declaredFormNames();
    ASSERT_TRUE(names.contains(shell::forms::frmShowSampleDetail)) << "the header was not read";
    for (const QString& name : names) {
        const shell::WindowRegistrar::Registration* registration = windows.find(name);
        ASSERT_NE(registration, nullptr) << qPrintable(name) << " is not registered";
        // The assistant GM's decision is a dialog that the result approval window makes itself; the
        // frame only knows its name.
        if (name != shell::forms::frmagmappreve) {
            EXPECT_TRUE(bool(registration->factory)) << qPrintable(name) << " opens a placeholder";
        }
    }
    for (QLatin1StringView page : {shell::lent::InformationInternalReport, shell::lent::InformationSalesSummary,
                                   shell::lent::InformationMultiPrint})
        EXPECT_NE(windows.findPage(page), nullptr) << page.data();
    EXPECT_NE(windows.findMenuEntries(shell::lent::InformationPopupEntries), nullptr);
}

TEST(FormNames, NoSourceNamesAFormByItsText)
{
    QStringList quoted;
    for (const QString& name : declaredFormNames())
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    QStringList found;
    QDirIterator sources(sourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        if (path.endsWith(kFormNamesHeader))
            continue;
        const QStringList lines = readText(path).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (const QString& name : quoted) {
                if (lines.at(i).contains(name))
                    found.append(QStringLiteral("%1:%2: %3")
                                     .arg(QDir(sourcePath({})).relativeFilePath(path))
                                     .arg(i + 1)
                                     .arg(name));
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
}

} // namespace
