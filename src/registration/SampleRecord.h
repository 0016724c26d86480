#pragma once

#include "workflow/TestLineRecord.h"

namespace pelmora::registration {

// One sample of the job with its analysis lines in display order.
struct SampleRecord {
    qint64 SampleId = 0; // the sample type (sample.id)
    QString SampleCode;  // code of the sample type
    QString SampleDescription;
    QString CustomerReference;       // blanks included
    std::optional<QString> SampleNo; // sample ID yy-nnnnn; empty until one is given
    QString Note;
    QList<workflow::TestLineRecord> Lines;
    qint64 CommodityId = 0;
    QString CommodityName; // "<code> <name>", "##-" in front when the commodity is not active
    QString Remarks;
    QString LabIden;
    // The staff whom the sample's first-chemist list may offer: the catalogue analysts of its items
    // and groups, as ids that the list's query binds (the list shows the active ones by name).
    QList<qint64> AnalystListSql;
    QString FirstChemist;                 // name of the first chemist
    std::optional<qint64> FirstChemistId; // staff id of the first chemist
    std::optional<qint64> MatrixMrlId;    // MRL matrix of the sample
    QString MatrixName;
    QString MatrixCountry;

    qsizetype LineCount() const { return Lines.size(); }
    // The sample ID as the screens show it: "N/A" until one is given.
    QString SampleNoShown() const { return SampleNo.value_or(QStringLiteral("N/A")); }

    bool operator==(const SampleRecord&) const = default;
};

} // namespace pelmora::registration
