#include "config/ConfigRights.h"

namespace pelmora::config {

namespace {

const QStringList& recordKeepers()
{
    static const QStringList roles{QStringLiteral("SSD"), QStringLiteral("RC")};
    return roles;
}

const QStringList& teamKeepers()
{
    static const QStringList roles{QStringLiteral("LM"), QStringLiteral("RC"), QStringLiteral("SSD"), QStringLiteral("SM")};
    return roles;
}

} // namespace

const workflow::RuleTable<ConfigAction>& configRights()
{
    using Rights = workflow::RuleTable<ConfigAction>;
    static const Rights rights{
        Rights::allowOnly(ConfigAction::KeepRecords, recordKeepers()),
        Rights::allowOnly(ConfigAction::KeepTeams, teamKeepers()),
        Rights::allowOnly(ConfigAction::DeletePlaces, recordKeepers()),
    };
    return rights;
}

const workflow::MasterRights& recordRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, recordKeepers()),
        MasterRights::allowOnly(MasterAction::Delete, recordKeepers()),
    };
    return rights;
}

const workflow::MasterRights& teamRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, teamKeepers()),
        MasterRights::allowOnly(MasterAction::Delete, teamKeepers()),
    };
    return rights;
}

const workflow::MasterRights& placeRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Delete, recordKeepers()),
    };
    return rights;
}

} // namespace pelmora::config
