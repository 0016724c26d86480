#pragma once

#include "workflow/MasterTable.h"
#include "workflow/RuleTable.h"

namespace pelmora::config {

// What the configuration window lets a role do beyond searching, browsing and printing.
enum class ConfigAction {
    KeepRecords,  // save and delete customers, holidays, units, currencies, sections, staff and backup sections
    KeepTeams,    // see the team tab, save and delete teams
    DeletePlaces, // delete countries and cities (every role saves them)
};

// The window's one table of rights: records only for SystemSupport and Receptionist, teams also for LabManager and
// SectionManager, countries and cities saved by every role and deleted by SystemSupport and Receptionist.
const workflow::RuleTable<ConfigAction>& configRights();

// The same rights as the stores of the panels ask them.
const workflow::MasterRights& recordRights();
const workflow::MasterRights& teamRights();
const workflow::MasterRights& placeRights();

} // namespace pelmora::config
