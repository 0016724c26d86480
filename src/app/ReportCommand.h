#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::db {
class Database;
}

// Prints a report without a window: pelmora --report "Master\unit.rpt" --where "unit.id>=1"
// --field "head=TEST REPORT" --pdf out.pdf (or --text out.txt, "-" for standard output).
struct ReportRequest {
    QString reportName;
    QStringList conditions;   // "field op value", all of them must hold
    QStringList fields;       // "name=value"
    QString pdfPath;
    QString textPath;

    bool isSet() const { return !reportName.isEmpty(); }
};

class ReportCommand {
public:
    // Exit code 0 on success; 2 with one line in error otherwise (unknown report, bad condition
    // or field, a file that cannot be written).
    static int run(pelmora::db::Database& db, const QStringList& reportFolders, const ReportRequest& request, QString* error);
};
