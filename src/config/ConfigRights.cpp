/*
 * Grants rights over the configuration window from two role lists, one for records and one for
 * teams. The same lists feed the window's own rule table and the tables the stores ask, so a
 * change to a list reaches both. The lists and tables are function-local statics: built on the
 * first call and then handed out by reference.
 */
#include "config/ConfigRights.h"

namespace pelmora::config {

using enum common::Role::Code;

namespace {

const QList<common::Role>& recordKeepers()
{
    static const QList<common::Role> roles{SystemSupport, Receptionist};
    return roles;
}

const QList<common::Role>& teamKeepers()
{
    static const QList<common::Role> roles{LabManager, Receptionist, SystemSupport, SectionManager};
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
    // Save has no entry on purpose. An action that is not listed stays open to every role, so
    // adding Save here would take the saving of places away from the others.
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Delete, recordKeepers()),
    };
    return rights;
}

} // namespace pelmora::config
