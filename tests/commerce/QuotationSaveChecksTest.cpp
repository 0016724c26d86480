/*
 * Checks which refusal a quotation draft gets before it is saved. Each case takes a draft that
 * passes, spoils one or two fields and compares the field, the kind of warning and its word with
 * what is expected; no refusal means the draft may be saved. The check sees nothing but the draft,
 * so the ids in it need not exist anywhere.
 */
#include "commerce/QuotationSaveChecks.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelmora::commerce;
using namespace pelmora::workflow;

namespace {

QuotationDraft passingDraft()
{
    QuotationDraft draft;
    draft.DateText = QStringLiteral("01-04-2015");
    draft.CustomerId = 5;
    draft.Name = QStringLiteral("Golden Rice Co.");
    draft.Address = QStringLiteral("12 Rice Road");
    draft.SampleDetail = QStringLiteral("Jasmine rice");
    draft.LabStaff = 3;
    // A line without any content is enough here: the draft passes with it and is refused without
    // it.
    draft.Lines.append(TestLineRecord{});
    draft.DiscountText = QStringLiteral("0.00");
    draft.VatText = QStringLiteral("7");
    draft.SamplesText = QStringLiteral("1");
    return draft;
}

} // namespace

TEST(QuotationSaveChecksTest, TheFirstFailingCheckInTheWindowsOrderIsTheRefusal)
{
    using F = QuotationField;
    using W = QuotationWarning;
    struct Case {
        const char* what;
        std::function<void(QuotationDraft&)> change;
        std::optional<QuotationRefusal> refusal;
    };
    // The cases that spoil two fields fix the order. An empty date is reported before a missing
    // customer, but a missing customer before an impossible date, so the date is judged at two
    // points. The words are compared exactly, including the space at the end of "Quotation date ".
    const QList<Case> cases = {
        {"all given", [](QuotationDraft&) {}, std::nullopt},
        {"empty date and no customer: the date first",
         [](QuotationDraft& d) {
             // The bare input mask counts as no date at all, while the half-filled "01-04-20__"
             // further down counts as an invalid one.
             d.DateText = "__-__-____";
             d.CustomerId.reset();
         },
         QuotationRefusal{F::Date, W::PleaseEnter, "Date"}},
        {"no customer before a bad date",
         [](QuotationDraft& d) {
             // April has 30 days, so this is well formed but no real date.
             d.DateText = "31-04-2015";
             d.CustomerId.reset();
         },
         QuotationRefusal{F::Customer, W::PleaseSelect, "Customer"}},
        {"impossible date", [](QuotationDraft& d) { d.DateText = "31-04-2015"; },
         QuotationRefusal{F::Date, W::InvalidDate, "Quotation date "}},
        {"half-typed date", [](QuotationDraft& d) { d.DateText = "01-04-20__"; },
         QuotationRefusal{F::Date, W::InvalidDate, "Quotation date "}},
        {"no addressee", [](QuotationDraft& d) { d.Name = "  "; },
         QuotationRefusal{F::Customer, W::PleaseSelect, "Customer"}},
        {"no address", [](QuotationDraft& d) { d.Address.clear(); },
         QuotationRefusal{F::Address, W::PleaseEnter, "address"}},
        {"no sample detail", [](QuotationDraft& d) { d.SampleDetail.clear(); },
         QuotationRefusal{F::SampleDetail, W::PleaseEnter, "Sample detail"}},
        {"no approver", [](QuotationDraft& d) { d.LabStaff.reset(); },
         QuotationRefusal{F::Approver, W::PleaseSelect, "Lap staff"}},
        {"no line", [](QuotationDraft& d) { d.Lines.clear(); },
         QuotationRefusal{F::Lines, W::PleaseEnter, "Groupitem Maintance"}},
        {"two points", [](QuotationDraft& d) { d.DiscountText = "1.2.3"; },
         QuotationRefusal{F::Discount, W::InvalidNumber, "Discount"}},
        {"discount too wide", [](QuotationDraft& d) { d.DiscountText = "1234567"; },
         QuotationRefusal{F::Discount, W::InvalidNumber, "Discount"}},
        {"VAT no number", [](QuotationDraft& d) { d.VatText = "7%"; },
         QuotationRefusal{F::Vat, W::InvalidNumber, "Vat"}},
        {"samples a fraction", [](QuotationDraft& d) { d.SamplesText = "1.5"; },
         QuotationRefusal{F::Samples, W::InvalidNumber, "Sample Qty"}},
        {"empty rates and samples",
         [](QuotationDraft& d) {
             // Empty boxes are allowed. The totals then use no discount, no VAT and one sample.
             d.DiscountText.clear();
             d.VatText.clear();
             d.SamplesText.clear();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh draft, so no change carries over into the next.
        QuotationDraft draft = passingDraft();
        c.change(draft);
        EXPECT_EQ(CheckQuotationDraft(draft), c.refusal) << c.what;
    }
}
