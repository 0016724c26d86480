/*
 * Flattens a loaded sample into rows of display text, each line followed directly by its detail
 * rows. Cells are known only by their position, so both kinds of row must fill the same columns:
 * nine for SampleDetail, eight for OlderList. A column added to one kind has to be added to the
 * other.
 */
#include "sampledetail/JobDetailRows.h"

#include "common/ValueText.h"
#include "reporting/ValueFormat.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::sampledetail {

namespace {

const QString kNotApplicable = QStringLiteral("N/A");
// Seven blanks, the bullet, six blanks: the indent of a detail row's item name.
const QString kDetailIndent = QStringLiteral("       \u2022      ");

QString analystText(const QString& name, JobDetailColumns columns)
{
    return columns == JobDetailColumns::SampleDetail ? ProperCaseName(name) : common::ProperCase(name);
}

QString priceText(const std::optional<double>& amount)
{
    return amount ? reporting::ValueFormat::number(*amount, QStringLiteral("#,###.00")) : QString();
}

} // namespace

QString ProperCaseName(const QString& name)
{
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QList<QStringList> JobDetailRows(const JobDetailSample& sample, JobDetailColumns columns)
{
    const bool withApprover = columns == JobDetailColumns::SampleDetail;
    QList<QStringList> rows;
    bool first = true;
    for (const JobDetailLine& line : sample.Lines) {
        // A group line whose detail lines are all cancelled has none here, so it shows its own
        // status as an item line does.
        const bool hasDetails = !line.Details.isEmpty();
        QStringList row;
        if (first)
            row << sample.SampleDescription << sample.CustomerReference << sample.SampleNo;
        else
            row << QString() << QString() << QString();
        first = false;
        // "N/A" is matched exactly and on the raw name, before the change of case, since
        // ProperCaseName would turn it into "N/a".
        row << line.Name << (line.MethodDetail == kNotApplicable ? QString() : line.MethodDetail)
            << (line.AnalystName == kNotApplicable ? QString() : analystText(line.AnalystName, columns))
            << priceText(line.Amount) << (hasDetails ? QString() : workflow::StatusCodeToText(line.Status));
        if (withApprover)
            row << (hasDetails ? QString() : line.ApproverName);
        rows << row;

        for (const JobDetailItem& item : line.Details) {
            // No "N/A" test is made on detail rows, so such a method stays visible and such an
            // analyst reads "N/a" in SampleDetail.
            QStringList detail{QString(),           QString(),
                               QString(),           kDetailIndent + item.ItemName,
                               item.MethodDetail,   analystText(item.AnalystName, columns),
                               QStringLiteral(" "), workflow::StatusCodeToText(item.Status)};
            if (withApprover)
                detail << item.ApproverName;
            rows << detail;
        }
    }
    return rows;
}

} // namespace pelmora::sampledetail
