#pragma once

#include "commerce/QuotationRecord.h"

#include <optional>

namespace pelmora::commerce {

// The box (or picker) that a refused SAVE sends the user to.
enum class QuotationField {
    Date,
    Customer, // the customer picker opens
    Address,
    SampleDetail,
    Approver,
    Lines, // the item picker opens
    Discount,
    Vat,
    Samples,
};

// Which standard warning the refusal shows with its word.
enum class QuotationWarning { PleaseEnter, PleaseSelect, InvalidDate, InvalidNumber };

struct QuotationRefusal {
    QuotationField field;
    QuotationWarning warning;
    QString word;
    bool operator==(const QuotationRefusal&) const = default;
};

// SAVE's checks in the window's order; the first that fails is returned, nothing when all hold.
std::optional<QuotationRefusal> CheckQuotationDraft(const QuotationDraft& draft);

// The typed values of a draft that passed the checks.
QDate DraftDate(const QuotationDraft& draft);
std::optional<double> DraftRate(const QString& text);
qint64 DraftSamples(const QString& text);

} // namespace pelmora::commerce
