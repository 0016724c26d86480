#include "information/InformationRights.h"

namespace pelmora::information {

const workflow::RuleTable<InformationAction>& InformationRights()
{
    using Table = workflow::RuleTable<InformationAction>;
    static const Table table{
        Table::deny(InformationAction::InternalReportTab, {QStringLiteral("Cert")}),
        Table::deny(InformationAction::SalesSummaryTab,
                    {QStringLiteral("RC"), QStringLiteral("TL"), QStringLiteral("Q&C"), QStringLiteral("Cert")}),
        Table::deny(InformationAction::ExpiredSampleTab,
                    {QStringLiteral("CS"), QStringLiteral("AstLM"), QStringLiteral("AsstGM"), QStringLiteral("CertM"),
                     QStringLiteral("TL"), QStringLiteral("Q&C"), QStringLiteral("Cert")}),
        Table::allowOnly(InformationAction::GoToApplication, {QStringLiteral("SSD"), QStringLiteral("RC"), QStringLiteral("LM")}),
        Table::allowOnly(InformationAction::Expire,
                         {QStringLiteral("RC"), QStringLiteral("LM"), QStringLiteral("SM"), QStringLiteral("Chm"), QStringLiteral("SSD")}),
    };
    return table;
}

} // namespace pelmora::information
