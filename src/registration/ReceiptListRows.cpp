/*
 * Flattens the job in memory into the rows of the receipt list and adds up its price total in the
 * same pass. Samples, lines and member items are walked in their stored order, and each row gets
 * its source position and number before the shared helpers fill the remaining cells. Cells are
 * addressed by the column's enum value, so the enum order is also the order in the cell array. The
 * canceled flag set while filling a line decides whether its amount enters the total.
 */
#include "registration/ReceiptListRows.h"

#include "common/MoneyText.h"
#include "common/StoredFlags.h"
#include "workflow/StatusCodes.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::registration {

namespace {

QString numberText(const std::optional<double>& value)
{
    // Up to 15 significant digits are written without trailing zeros, so 0.05 stays "0.05"; a
    // missing value gives an empty text and not "0".
    return value ? QString::number(*value, 'g', 15) : QString();
}

QString idText(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QString();
}

bool isCanceled(const QString& status)
{
    return status.trimmed() == workflow::status::Canceled;
}

// The columns that every row of a sample carries, and the MRL values of the row's line or item.
void fillSampleColumns(ReceiptRow& row, const SampleRecord& sample)
{
    auto set = [&row](ReceiptColumn column, const QString& text) { row.cells[std::size_t(column)] = text; };
    set(ReceiptColumn::SampleTypeId, QString::number(sample.SampleId));
    set(ReceiptColumn::SampleCode, sample.SampleCode);
    set(ReceiptColumn::Commodity, sample.CommodityName);
    set(ReceiptColumn::SampleIndex, QString::number(row.source.sample + 1));
    set(ReceiptColumn::SampleDescriptionOfRow, sample.SampleDescription);
    set(ReceiptColumn::CustomerReferenceOfRow, sample.CustomerReference);
    set(ReceiptColumn::LabIden, sample.LabIden);
    set(ReceiptColumn::LineIndex, QString::number(row.source.line + 1));
    set(ReceiptColumn::DetailIndex, QString::number(row.source.detail ? *row.source.detail + 1 : 0));
    set(ReceiptColumn::RowNumber, QString::number(row.number));
    set(ReceiptColumn::FirstChemist, sample.FirstChemist);
}

void fillLineFields(ReceiptRow& row, const workflow::AnalysisLineFields& fields)
{
    auto set = [&row](ReceiptColumn column, const QString& text) { row.cells[std::size_t(column)] = text; };
    set(ReceiptColumn::Iso, fields.Iso);
    set(ReceiptColumn::Status, workflow::StatusCodeToText(fields.Status));
    set(ReceiptColumn::MatrixMrlId, idText(fields.MatrixMrlId));
    set(ReceiptColumn::Mrl, numberText(fields.MrlValue));
    set(ReceiptColumn::HqLoq, numberText(fields.HqLoqValue));
    set(ReceiptColumn::Unit, fields.UnitValue);
    set(ReceiptColumn::Detected, idText(fields.DetectedValue));
    set(ReceiptColumn::ApplyDetection, fields.ApplyDetection);
    set(ReceiptColumn::ApplyMrl, fields.ApplyMrl);
    set(ReceiptColumn::HalfMrl, fields.HalfMrl);
    // BuildReceiptList reads row.canceled for the total, so this function has to run before the
    // amount is added.
    if (isCanceled(fields.Status)) {
        set(ReceiptColumn::CanceledStatus, fields.Status);
        row.canceled = true;
    }
}

} // namespace

QString ProperCaseText(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

ReceiptList BuildReceiptList(const JobModel& model, std::optional<double> exchangeRate)
{
    // Prices show only with a rate above zero.
    const double rate = exchangeRate && *exchangeRate > 0 ? *exchangeRate : 0.0;
    // A missing, zero or negative rate has become 0 above, so this flag also guards the divisions
    // below against a zero divisor.
    const bool priced = rate > 0;
    ReceiptList list;
    double total = 0.0;
    for (int s = 0; s < model.JobSamples.size(); ++s) {
        const SampleRecord& sample = model.JobSamples.at(s);
        for (int l = 0; l < sample.Lines.size(); ++l) {
            const workflow::TestLineRecord& line = sample.Lines.at(l);
            ReceiptRow row;
            row.source = {s, l, std::nullopt};
            // The number is taken before the row is appended and counts member rows too. A group
            // line in row 1 with two members puts the next line in row 4.
            row.number = int(list.rows.size()) + 1;
            auto set = [&row](ReceiptColumn column, const QString& text) { row.cells[std::size_t(column)] = text; };
            // These three texts appear on the first line of a sample only, while fillSampleColumns
            // repeats description and reference in columns of their own, so they can be read from
            // any row.
            if (l == 0) {
                set(ReceiptColumn::SampleDescription, sample.SampleDescription);
                set(ReceiptColumn::CustomerReference, sample.CustomerReference);
                set(ReceiptColumn::SampleId, sample.SampleNoShown());
            }
            set(ReceiptColumn::ItemName,
                line.Active == common::activeFlag::Active ? line.Name : QStringLiteral("##") + line.Name);
            // A line with member items leaves its method empty, since each member row shows its
            // own.
            if (line.Details.isEmpty())
                set(ReceiptColumn::Method, line.MethodDetail);
            set(ReceiptColumn::Analysts,
                line.AnalystName == QLatin1String("N/A") ? QString() : ProperCaseText(line.AnalystName));
            if (priced)
                set(ReceiptColumn::Price, common::PriceText(line.Amount / rate));
            set(ReceiptColumn::LineId, idText(line.Id));
            fillSampleColumns(row, sample);
            fillLineFields(row, line);
            // A canceled line still shows its price but does not count in the total. The
            // unformatted quotient is added, not the price text: amounts of 700 and 350 at a rate
            // of 35 add 20 and 10.
            if (!row.canceled && priced)
                total += line.Amount / rate;
            list.rows.append(row);

            for (int d = 0; d < line.Details.size(); ++d) {
                const workflow::TestDetailRecord& item = line.Details.at(d);
                ReceiptRow detail;
                detail.source = {s, l, d};
                detail.number = int(list.rows.size()) + 1;
                auto put = [&detail](ReceiptColumn column, const QString& text) {
                    detail.cells[std::size_t(column)] = text;
                };
                // Both marks are seven characters or fewer in front of the name, and "##" flags an
                // inactive item just as it does on a line.
                const QString mark =
                    item.Active == common::activeFlag::Active ? QStringLiteral("      ") : QStringLiteral("     ##");
                put(ReceiptColumn::ItemName, QStringLiteral("       ") + QChar(0x2022) + mark + item.ItemName);
                put(ReceiptColumn::Method, QLatin1Char(' ') + item.MethodDetail);
                put(ReceiptColumn::Analysts, ProperCaseText(item.AnalystName));
                // A member has no price of its own here and adds nothing to the total; the amount
                // of its group line stands for it. Canceling a member alone therefore leaves the
                // total as it is.
                put(ReceiptColumn::Price, QStringLiteral(" "));
                fillSampleColumns(detail, sample);
                fillLineFields(detail, item);
                list.rows.append(detail);
            }
        }
    }
    // An empty job keeps a total of 0 even without a rate, whereas a job with lines and no usable
    // rate gets no total at all.
    const bool hasLines = !list.rows.isEmpty();
    list.total = hasLines && !priced ? std::nullopt : std::optional<double>(total);
    return list;
}

} // namespace pelmora::registration
