#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::workflow {

// The fields that a test line and a member item of a group line have in common: the stored row,
// the work on the analysis, its catalogue defaults, ISO marks and MRL values. An empty optional
// means "no value" (stored as NULL); nothing here is shaped for SQL text.
struct AnalysisLineFields {
    std::optional<qint64> Id;            // stored row; empty while the line is not stored
    std::optional<qint64> SystemStaff;   // staff who created the stored row
    std::optional<QDateTime> SystemDate; // when the stored row was created
    int OrderNo = 0;                     // position number, renumbered by the save

    QString MethodDetail; // method name
    std::optional<qint64> MethodId;
    QString MethodCode;
    std::optional<qint64> InstrumentId;
    QString AnalystName;
    std::optional<qint64> AnalystsStaff; // staff id of the analyst

    QString Status; // status code: "SE", "P", "A", "FA", "F", "C", ...
    QString Result;
    std::optional<QDateTime> ResultDate;
    std::optional<QDateTime> ProcessDate;
    std::optional<QString> Unit;
    std::optional<QDateTime> CommenceDate;
    QString PositionLabel; // "3" for a line of sample 3, "3.2" for item 2 of its group line

    QString Active;                   // "A" when the catalogue item is active
    std::optional<double> MdlDefault; // catalogue defaults, taken when the line is added
    std::optional<double> UValueDefault;
    std::optional<double> LoqDefault;
    QString Mrl; // the item's own MRL text from the catalogue

    QString Iso;            // short names of the linked ISO marks, joined by ","
    QString Scope;          // "In Scope" or "Out Scope"
    QList<qint64> IdIso;    // iso_master ids of the linked ISO marks
    QString ApprovedByName; // last approver, filled by the sample detail window

    std::optional<qint64> MatrixMrlId; // MRL matrix whose values the line carries
    QString ApplyDetection;            // "Y" or "N"
    QString ApplyMrl;                  // "Y" or "N"
    std::optional<double> MrlValue;
    std::optional<double> HqLoqValue;
    QString UnitValue;
    std::optional<qint64> DetectedValue;
    QString HalfMrl; // "Y" or "N"

    bool operator==(const AnalysisLineFields&) const = default;
};

} // namespace pelmora::workflow
