#pragma once

#include "reporting/ReportFigures.h"

// The formula fields that the windows fill from the database, for every report that has them:
// what a print from the command line computes with the windows' code, and what it needs given.
QList<pelmora::reporting::ReportFigures> programReportFigures();
