#pragma once

#include "registration/JobModel.h"
#include "registration/ReceiptRowSource.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The rows of the registration window's receipt list, built from the job in memory: one row per
// line of every sample, each group line followed by one row per member item.
namespace pelmora::registration {

// The columns of the list, in their order. The columns without a width on screen hold the
// values that the window's handlers read back from a row.
enum class ReceiptColumn {
    SampleDescription,
    CustomerReference,
    SampleId,
    ItemName,
    Iso,
    Method,
    Analysts,
    Price,
    SampleTypeId,
    SampleCode,
    Commodity,
    SampleIndex,
    SampleDescriptionOfRow,
    CustomerReferenceOfRow,
    LabIden,
    LineIndex,
    DetailIndex,
    RowNumber,
    CanceledStatus,
    FirstChemist,
    LineId,
    Status,
    MatrixMrlId,
    Mrl,
    HqLoq,
    Unit,
    Detected,
    ApplyDetection,
    ApplyMrl,
    HalfMrl,
};
constexpr int kReceiptColumnCount = 30;

struct ReceiptRow {
    ReceiptRowSource source;                        // where the row comes from (0-based)
    int number = 0;                                 // the row's number in the list, from 1
    std::array<QString, kReceiptColumnCount> cells; // the text of every column
    bool canceled = false;                          // the canceled-status column shows in red

    const QString& cell(ReceiptColumn column) const { return cells[std::size_t(column)]; }
};

struct ReceiptList {
    QList<ReceiptRow> rows;
    // The sum of the prices of the lines that are not canceled, in the job's currency; empty when
    // the job has lines and the exchange rate is not a number above 0.
    std::optional<double> total = 0.0;
};

// The first character in upper case, the rest in lower case ("ANALYST ONE" gives "Analyst one").
QString ProperCaseText(const QString& text);

// Builds the list. A line's price is its amount divided by the exchange rate; without a usable
// rate (none, or 0 or less) prices are left empty and so is the total. A job without lines never
// needs the rate.
ReceiptList BuildReceiptList(const JobModel& model, std::optional<double> exchangeRate);

} // namespace pelmora::registration
