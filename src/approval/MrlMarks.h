#pragma once

#include <QString>
#include <optional>

// The MRL marks of an analysis line, as the approval lists show them and the approvals record
// them: the caution mark (the result reaches the MRL, or half of it under the half-MRL rule), the
// detection flag (the result reaches the LOQ), the first-detection mark, the unit notice and the
// detection number.
namespace pelmora::approval {

// The number a result stands for in the mark rules: the text without one leading "<", trimmed,
// read as a plain decimal number with "." as the decimal point ("<0.01" gives 0.01). Nothing for a
// text that is no number ("-", "ND", "Not Detected", "") or not a finite one.
std::optional<double> ResultNumber(const QString& result);

// What the marks of one line are worked out from. Flags are true for a stored 'Y' (blanks ignored).
struct MrlInputs {
    QString status;                   // the line's status code
    QString result;                   // as entered
    std::optional<QString> unit;      // the result's unit; nothing for NULL
    std::optional<QString> unitValue; // the unit of the MRL values; nothing for NULL
    bool applyMrl = false;
    bool applyDetection = false;
    bool halfMrl = false;
    std::optional<double> mrlValue;
    std::optional<double> loq;
    // The approval detail list decides the detection flag of a half-MRL line by the HQ LOQ: set
    // when the line has none, else when the result reaches the LOQ (a line without LOQ: not set).
    // The other lists set it for a half-MRL line without LOQ.
    bool halfMrlByHqLoq = false;
    std::optional<double> hqLoqValue;
    std::optional<qint64> tmpDetectedValue; // detections so far on the line's MRL value row
    std::optional<qint64> detectedValue;    // the detection number the line was approved with
};

struct MrlMarks {
    bool caution = false;        // "Caution" "Y"
    bool detection = false;      // the detection flag ("counting" "Y"), which the approvals count
    bool firstDetection = false; // "First Detection" "Y": a detection with at most one so far
    bool unitNotice = false;     // "Unit Notice" "!"
    QString detectionNumber;     // "Detection Num"

    bool operator==(const MrlMarks&) const = default;

    static MrlMarks of(const MrlInputs& line);
};

// The mark filter of a list ("Either", "Caut.", "1st Detect"): which lines the list shows.
struct MarkFilter {
    bool either = false;
    bool caution = false;
    bool firstDetection = false;

    // True when the filter lets a line with these marks through: every line when nothing is
    // ticked; "Caut." and "1st Detect" ask for their marks (both when both are ticked); "Either"
    // for any of the caution mark, the first-detection mark and the unit notice.
    bool passes(const MrlMarks& marks) const;
};

} // namespace pelmora::approval
