// Test program entry: an off-screen QApplication, then every GoogleTest of the program (CTest runs
// each test suite in a process of its own). A run meant for PostgreSQL exits with 77 (CTest: skipped)
// when no test server is given.

#include "db/PasswordHash.h"
#include "support/LeftBehindCheck.h"
#include "support/TestDatabase.h"
#include "widgets/ProgramFont.h"
#include "widgets/WindowMemory.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The sanitizer build looks for leaks when a test program ends; the allocations of Qt, its
// plugins and the database drivers that are not ours are listed in the suppression file.
// ASAN_OPTIONS and LSAN_OPTIONS override these.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" PELMORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PELMORA_SOURCE_DIR"))
        qputenv("PELMORA_SOURCE_DIR", PELMORA_SOURCE_DIR);
    QApplication app(argc, argv);
    // The tests measure the forms with the program's own font.
    pelmora::widgets::UseProgramFont();
    QApplication::setOrganizationName(QStringLiteral("PelmoraTests"));
    QApplication::setApplicationName(QStringLiteral("pelmora-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // Nothing that a test run remembers reaches the user's own settings or another run: each run
    // keeps its settings in a folder of its own, so that runs side by side never meet.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir remembered;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, remembered.path());
    pelmora::widgets::WindowMemory::setStoreFile(remembered.filePath(QStringLiteral("windows.ini")));
    // Fixtures hash passwords in microseconds; the program itself keeps the production cost.
    pelmora::db::PasswordHash::setCost({1, 8192});
    ::testing::UnitTest::GetInstance()->listeners().Append(new pelmora::test::LeftBehindCheck);

    if (pelmora::test::engineUnderTest() == pelmora::db::Engine::Postgres && !pelmora::test::postgresAvailable()) {
        std::fprintf(stderr, "PELMORA_TEST_PG is not set: PostgreSQL run skipped\n");
        return 77;
    }
    std::fprintf(stderr, "database engine under test: %s\n",
                 pelmora::test::engineUnderTest() == pelmora::db::Engine::Postgres ? "postgresql" : "sqlite");
    return RUN_ALL_TESTS();
}
