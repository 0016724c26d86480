// Test program entry: an off-screen QApplication, then every GoogleTest of the program.
// A run meant for PostgreSQL exits with 77 (CTest: skipped) when no test server is given.

#include "support/TestDatabase.h"
#include "widgets/WindowMemory.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("PelmoraTests"));
    QApplication::setApplicationName(QStringLiteral("pelmora-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // Nothing that a test run remembers reaches the user's own settings or another run.
    QStandardPaths::setTestModeEnabled(true);
    // Each run keeps its settings in a folder of its own, so that runs side by side never meet.
    QTemporaryDir remembered;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, remembered.path());
    pelmora::widgets::WindowMemory::setStoreFile(remembered.filePath(QStringLiteral("windows.ini")));

    if (pelmora::test::engineUnderTest() == pelmora::db::Engine::Postgres && !pelmora::test::postgresAvailable()) {
        std::fprintf(stderr, "PELMORA_TEST_PG is not set: PostgreSQL run skipped\n");
        return 77;
    }
    std::fprintf(stderr, "database engine under test: %s\n",
                 pelmora::test::engineUnderTest() == pelmora::db::Engine::Postgres ? "postgresql" : "sqlite");
    return RUN_ALL_TESTS();
}
