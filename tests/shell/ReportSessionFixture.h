#pragma once

#include "common/AppState.h"
#include "db/Query.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <initializer_list>
#include <utility>

namespace pelmora::test {

// A session on the test database that prints from the source tree's report folder; addUnits
// gives the unit listing rows to show.
class ReportSessionFixture : public DbTest {
protected:
    ReportSessionFixture()
    {
        state.DbConnection = &db();
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    }

    void addUnits(std::initializer_list<std::pair<const char*, const char*>> units)
    {
        for (const auto& [code, name] : units)
            db::Query(db(), QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:code, :name, '')"))
                .bind(QStringLiteral(":code"), code)
                .bind(QStringLiteral(":name"), name)
                .exec();
    }

    common::AppState state;
    RecordingPrompter prompter;
};

} // namespace pelmora::test
