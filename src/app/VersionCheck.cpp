/*
 * Checks an opened database in two steps, the page check before the version gate, so a damaged
 * file is reported as damage and not as a version mismatch.
 */
#include "VersionCheck.h"

#include "common/ProgramVersion.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/LosslessText.h"
#include "workflow/VersionGate.h"

#include <cstdio>

int VersionCheck::run(pelmora::db::Database& database)
{
    const QString version = pelmora::common::programVersionDate();
    // Both steps stand in the try, so a DbError from either gives 2.
    try {
        // Opening reads only a few pages; the quick check reads every one of them.
        const QStringList damage = database.quickCheck();
        if (!damage.isEmpty()) {
            // Several findings are joined with "; " and their whitespace folded, which keeps the
            // report on one line.
            std::fprintf(stderr, "pelmora: the database file is damaged: %s\n",
                         qPrintable(pelmora::db::escapedName(damage.join(QStringLiteral("; ")).simplified())));
            return 2;
        }
        if (!pelmora::workflow::VersionGate::passes(database, version)) {
            std::fprintf(stderr, "pelmora: the database does not accept program version %s (company_version row 1)\n",
                         qPrintable(version));
            return 1;
        }
    } catch (const pelmora::db::DbError& e) {
        std::fprintf(stderr, "pelmora: %s\n", qPrintable(e.logText()));
        return 2;
    }
    std::printf("ready\n");
    return 0;
}
