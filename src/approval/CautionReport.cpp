/*
 * Turns the caution report's filter boxes into the record selection, the subreport's narrower
 * selection and a line of text naming the filters in force. prepare applies all three to the
 * report. The selection starts from the status and adds each filled box with AND, so every further
 * box can only narrow the list. The text repeats the same tests, so that it names a box only when
 * the box took part.
 */
#include "approval/CautionReport.h"

#include "common/DateTexts.h"
#include "reporting/ReportDocument.h"
#include "workflow/StatusVocabulary.h"

#include <optional>

namespace pelmora::approval::CautionReport {

using reporting::Condition;
using reporting::FieldCondition;
using reporting::Selection;

namespace {

FieldCondition field(const char* column)
{
    return Selection::field(QStringLiteral("view_monitoring_caution.") + QLatin1String(column));
}

// Text that is not a valid date gives nothing, which drops that bound from both the selection and
// the printed text.
std::optional<QDate> typedDate(const QString& text)
{
    const QDate date = common::DateLiteral(text);
    return common::IsValidDate(date) ? std::optional<QDate>(date) : std::nullopt;
}

// A box's text as a pattern of the selection: "%" typed for any text, an unfilled place of the
// mask for one character.
QString boxPattern(const QString& text)
{
    QString pattern = text.trimmed();
    pattern.replace(QLatin1Char('%'), QLatin1Char('*'));
    pattern.replace(QLatin1Char('_'), QLatin1Char('?'));
    return pattern;
}

// The mark alone is not enough: the line's MRL rule must apply as well.
Condition cautionMark()
{
    return field("caution").eq(QStringLiteral("Y")) && field("apply_mrl").eq(QStringLiteral("Y"));
}

// The null test keeps out lines without an ordinal. An ordinal of 2 still passes, 3 does not.
Condition firstDetectionMark()
{
    return field("detected").notNull() && field("detected").le(2) && field("apply_detection").eq(QStringLiteral("Y"));
}

// Compares two columns of the same row, not a column with a fixed value.
Condition unitMismatch()
{
    return field("unit").compare(reporting::CompareOp::Ne, field("unit_value"));
}

} // namespace

Condition selection(const CautionReportFilter& filter)
{
    Condition condition = field("status").eq(workflow::StatusTextToCode(filter.statusWord));

    const std::optional<QDate> from = typedDate(filter.receivedFrom);
    const std::optional<QDate> to = typedDate(filter.receivedTo);
    const FieldCondition received = field("receive_date");
    if (from)
        condition = condition && received.ge(*from);
    // The upper bound is the start of the next day, exclusive. With the 5th typed, a sample
    // received on the 5th at 16:30 is below the 6th and stays in; comparing with the 5th itself
    // would lose it.
    if (to)
        condition = condition && received.lt(to->addDays(1));

    if (!filter.batch.isEmpty())
        condition = condition && field("batch_no").like(boxPattern(filter.batch));
    if (!filter.sample.isEmpty())
        condition = condition && field("sample_no").like(boxPattern(filter.sample));

    // The OR sits in its own brackets, so it is one more AND term. Ticking this box together with
    // caution therefore lists the same lines as caution alone.
    if (filter.either)
        condition = condition && (cautionMark() || firstDetectionMark() || unitMismatch());
    if (filter.caution)
        condition = condition && cautionMark();
    if (filter.firstDetection)
        condition = condition && firstDetectionMark();
    if (filter.unitError)
        condition = condition && unitMismatch();
    return condition;
}

// Keeps every filter of the main report, so with caution ticked it holds only caution lines whose
// units differ.
Condition subreportSelection(const CautionReportFilter& filter)
{
    return selection(filter) && unitMismatch();
}

// Dates and patterns appear as typed, not as converted for the selection: a batch typed with "%"
// prints with "%".
QString periods(const CautionReportFilter& filter)
{
    QString text = QStringLiteral("Status : ") + filter.statusWord + QLatin1Char(';');
    if (typedDate(filter.receivedFrom))
        text += QStringLiteral("Receive date from : ") + filter.receivedFrom + QLatin1Char(';');
    if (typedDate(filter.receivedTo))
        text += QStringLiteral("Receive date to : ") + filter.receivedTo + QLatin1Char(';');
    if (!filter.batch.isEmpty())
        text += QStringLiteral("Batch No : ") + filter.batch + QLatin1Char(';');
    if (!filter.sample.isEmpty())
        text += QStringLiteral("Sample ID : ") + filter.sample + QLatin1Char(';');
    if (filter.either)
        text += QStringLiteral("Either : Yes;");
    if (filter.caution)
        text += QStringLiteral("Caution : Yes;");
    if (filter.firstDetection)
        text += QStringLiteral("First detection : Yes;");
    if (filter.unitError)
        text += QStringLiteral("Unit mitmatch : Yes;");
    return text;
}

void prepare(reporting::ReportDocument& report, const CautionReportFilter& filter)
{
    report.setSelection(selection(filter));
    // The subreport gets its own full selection here, set apart from the main report's.
    report.subreport(kSubreportName).setSelection(subreportSelection(filter));
    report.setFormula(QStringLiteral("periods"), periods(filter));
}

} // namespace pelmora::approval::CautionReport
