#pragma once

#include "workflow/TestLineRecord.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::commerce {

using workflow::TestDetailRecord;
using workflow::TestLineRecord;

// A customer as the quotation window takes it over: from its code typed in the header or from the
// customer picker. The second name, contact and address are the alternatives of the toggles.
struct QuotationCustomer {
    std::optional<qint64> Id;
    QString Code;
    QString Name;
    QString Name2;
    QString ContactName;
    QString ContactName2;
    QString Address;
    QString Address2;
    QString Tel;
    QString Fax;
    QString Mobile;
    std::optional<double> SpecialDiscount; // percent; only the picker hands one over
};

// What SAVE reads off the window, as typed. The texts are trimmed by the reader; the number boxes
// keep their texts so that the checks refuse them with the window's own words.
struct QuotationDraft {
    std::optional<qint64> Id; // the loaded quotation; empty for a new one
    QString DateText;         // dd-mm-yyyy as shown, "__-__-____" when nothing was typed
    std::optional<qint64> CustomerId;
    QString Name; // addressee ("To :")
    QString Address;
    QString Attn;
    QString Tel;
    QString Fax;
    QString Mobile;
    QString SampleDetail;
    QString SampleQty; // free text ("300-500 g.")
    QString PeriodAnalysis;
    QString Validity;
    QString Remarks;
    std::optional<qint64> LabStaff; // the approver chosen; empty when the box matches no entry
    QString DiscountText;
    QString VatText;
    QString SamplesText;
    bool PrintMdl = false;
    QList<workflow::TestLineRecord> Lines;
};

// A stored quotation as the window shows it after a load.
struct StoredQuotation {
    qint64 Id = 0;
    QString QtNo;
    std::optional<QDate> QuotationDate;
    std::optional<qint64> CustomerId;
    QString CustomerCode;
    QString Name;
    QString Address;
    QString Attn;
    QString Tel;
    QString Fax;
    QString Mobile;
    QString SampleDetail;
    QString SampleQty;
    QString PeriodAnalysis;
    QString Validity;
    QString Remarks;
    QString Status;
    QString StaffName;              // "From": who saved it last
    QString SectionName;            // that staff member's section
    std::optional<qint64> LabStaff; // the approver
    QString ApproverName;
    std::optional<double> Discount;
    std::optional<double> Vat;
    std::optional<qint64> SamplePax;
    bool PrintMdl = true; // unticked only for a stored 'N'
    qint64 SystemStaff = 0;
    QDateTime SystemDate;
    QuotationCustomer Customer;            // the customer's own names, contacts and addresses
    QList<workflow::TestLineRecord> Lines; // single items by name, then groups by id, members by name
};

// One entry of the approver list: shown by name, chosen by id.
struct ApproverChoice {
    qint64 Id = 0;
    QString Name;
    bool operator==(const ApproverChoice&) const = default;
};

} // namespace pelmora::commerce
