/*
 * Checks a quotation draft in a fixed order and turns its typed texts into values.
 * CheckQuotationDraft stops at the first failure and names the field, the warning and the word to
 * show. The Draft functions report no error themselves: DraftSamples gives 0 for text that is no
 * whole number, so its result counts only after a passed check.
 */
#include "commerce/QuotationSaveChecks.h"

#include "common/DateTexts.h"
#include "common/ValueChecks.h"

namespace pelmora::commerce {

namespace {

// An empty text passes. CheckIntegerDigits answers with something when the digits do not fit, so a
// number passes only when it answers with nothing.
bool isRate(const QString& text, int totalDigits, int decimals)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    return common::ParseNumber(trimmed) && !common::CheckIntegerDigits(trimmed, totalDigits, decimals);
}

bool isSampleCount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    // toLongLong takes whole numbers only, so "2.5" is refused. 0 passes, and the upper limit is
    // the largest signed 32-bit integer.
    bool whole = false;
    const qint64 count = trimmed.toLongLong(&whole);
    return whole && count >= 0 && count <= 2147483647;
}

} // namespace

QDate DraftDate(const QuotationDraft& draft)
{
    return common::DateLiteral(draft.DateText);
}

std::optional<double> DraftRate(const QString& text)
{
    return common::ParseNumber(text.trimmed());
}

qint64 DraftSamples(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty box counts as one sample, as it does in the totals.
    return trimmed.isEmpty() ? 1 : trimmed.toLongLong();
}

std::optional<QuotationRefusal> CheckQuotationDraft(const QuotationDraft& draft)
{
    using F = QuotationField;
    using W = QuotationWarning;
    if (draft.DateText == QLatin1String("__-__-____") || draft.DateText.trimmed().isEmpty())
        return QuotationRefusal{F::Date, W::PleaseEnter, QStringLiteral("Date")};
    if (!draft.CustomerId)
        return QuotationRefusal{F::Customer, W::PleaseSelect, QStringLiteral("Customer")};
    // The date is parsed only after the customer check, so a malformed date in a draft without a
    // customer is answered with the customer first.
    if (!common::IsValidDate(DraftDate(draft)))
        return QuotationRefusal{F::Date, W::InvalidDate, QStringLiteral("Quotation date ")};
    if (draft.Name.trimmed().isEmpty())
        return QuotationRefusal{F::Customer, W::PleaseSelect, QStringLiteral("Customer")};
    if (draft.Address.trimmed().isEmpty())
        return QuotationRefusal{F::Address, W::PleaseEnter, QStringLiteral("address")};
    if (draft.SampleDetail.trimmed().isEmpty())
        return QuotationRefusal{F::SampleDetail, W::PleaseEnter, QStringLiteral("Sample detail")};
    if (!draft.LabStaff)
        return QuotationRefusal{F::Approver, W::PleaseSelect, QStringLiteral("Lap staff")};
    if (draft.Lines.isEmpty())
        return QuotationRefusal{F::Lines, W::PleaseEnter, QStringLiteral("Groupitem Maintance")};
    // The discount is kept to six decimals in twelve digits, the VAT to two in five.
    if (!isRate(draft.DiscountText, 12, 6))
        return QuotationRefusal{F::Discount, W::InvalidNumber, QStringLiteral("Discount")};
    if (!isRate(draft.VatText, 5, 2))
        return QuotationRefusal{F::Vat, W::InvalidNumber, QStringLiteral("Vat")};
    if (!isSampleCount(draft.SamplesText))
        return QuotationRefusal{F::Samples, W::InvalidNumber, QStringLiteral("Sample Qty")};
    return std::nullopt;
}

} // namespace pelmora::commerce
