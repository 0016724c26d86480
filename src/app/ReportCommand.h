#pragma once

#include "reporting/ReportFigures.h"

#include <QString>
#include <QStringList>

// Prints a report without a window: pelmora --report "Master\unit.rpt" --where "unit.id>=1"
// --field "head=TEST REPORT" --pdf out.pdf (or --text out.txt, "-" for standard output).
struct ReportRequest {
    QString reportName;
    QStringList conditions; // "field op value", all of them must hold
    QStringList fields;     // "name=value"
    QString pdfPath;
    QString textPath;

    bool isSet() const { return !reportName.isEmpty(); }
};

class ReportCommand {
public:
    // Prints the report with the formula fields that the windows fill from the database, computed
    // by the windows' own code (figures: programReportFigures()), and the fields given, which
    // stand as given. Exit code 0 on success; 2 with one line in error otherwise (unknown report,
    // bad condition or field, figures that the selection does not give or that must be given, a
    // file that cannot be written).
    static int run(pelmora::db::Database& db, const QStringList& reportFolders,
                   const QList<pelmora::reporting::ReportFigures>& figures, const ReportRequest& request,
                   QString* error);
};
