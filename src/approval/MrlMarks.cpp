/*
 * Derives the marks of an analysis line from its result, limits and status, and filters lines by
 * them. ResultNumber turns the result text into a number first; without one, neither caution nor
 * detection can be set.
 */
#include "approval/MrlMarks.h"

#include <QLocale>
#include <cmath>

namespace pelmora::approval {

namespace {

bool isOneOf(const QString& status, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (status == QLatin1String(code))
            return true;
    return false;
}

QString countText(const std::optional<qint64>& count)
{
    return count ? QString::number(*count) : QString();
}

} // namespace

std::optional<double> ResultNumber(const QString& result)
{
    QString text = result;
    if (text.startsWith(QLatin1Char('<')))
        text.remove(0, 1);
    text = text.trimmed();
    // The C locale expects a decimal point whatever the user's settings, and "1,000" is rejected
    // instead of read as 1000.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = plain.toDouble(text, &ok);
    // "inf" and "nan" can parse without an error, so finiteness is tested as well.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

MrlMarks MrlMarks::of(const MrlInputs& line)
{
    MrlMarks marks;
    const std::optional<double> number = ResultNumber(line.result);
    // Reaching the limit is enough: with an MRL of 0.02 and halfMrl set, a result of 0.01 raises
    // the caution.
    if (number && line.applyMrl && line.mrlValue)
        marks.caution = *number >= (line.halfMrl ? *line.mrlValue / 2 : *line.mrlValue);
    if (number && line.applyDetection) {
        const bool reachesLoq = line.loq && *number >= *line.loq;
        // With both flags set and no hqLoqValue, any numeric result is a detection. In the other
        // case a missing loq leaves the decision to halfMrl.
        if (line.halfMrl && line.halfMrlByHqLoq)
            marks.detection = !line.hqLoqValue || reachesLoq;
        else
            marks.detection = line.loq ? reachesLoq : line.halfMrl;
    }
    // A line without a detection count has had none yet: it counts as 0.
    marks.firstDetection = marks.detection && line.tmpDetectedValue.value_or(0) <= 1;
    marks.unitNotice =
        line.unit && line.unitValue && *line.unit != *line.unitValue && (line.applyMrl || line.applyDetection);

    const QString status = line.status.trimmed();
    // These statuses show the stored count even without a detection, so they are tested first. A
    // detected line in none of the listed statuses shows the next number: a count of 2 gives "3",
    // no count gives "1".
    if (isOneOf(status, {"RR", "AR", "P", "SE", "RE"}))
        marks.detectionNumber = countText(line.tmpDetectedValue);
    else if (!marks.detection)
        marks.detectionNumber.clear();
    else if (isOneOf(status, {"A", "F", "FA", "C", "CA", "E"}))
        marks.detectionNumber = countText(line.detectedValue);
    else
        marks.detectionNumber = QString::number(line.tmpDetectedValue.value_or(0) + 1);
    return marks;
}

bool MarkFilter::passes(const MrlMarks& marks) const
{
    // Ticking caution and firstDetection together demands both marks, while either also admits a
    // line with just one of the three marks.
    if (!either && !caution && !firstDetection)
        return true;
    if (caution && !firstDetection && marks.caution)
        return true;
    if (firstDetection && !caution && marks.firstDetection)
        return true;
    if (caution && firstDetection && marks.caution && marks.firstDetection)
        return true;
    return either && (marks.caution || marks.firstDetection || marks.unitNotice);
}

} // namespace pelmora::approval
