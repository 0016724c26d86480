#pragma once

#include "common/Roles.h"
#include "workflow/RuleTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::config {

// Every rule table of the program: the toolbar's and every screen's and service's. A new table is
// added here; the account rule's test fails on a rule written in the sources whose table this
// list leaves out.
const QList<const workflow::AnyRuleTable*>& ProgramRuleTables();

// True when every right that the rule tables of the system (ProgramRuleTables) give `role`, they
// give `holder` too. System support holds every right; an unknown role the fewest.
bool roleHoldsNoRightBeyond(common::Role role, common::Role holder);

// A change to a login account, as the staff rows take it.
struct AccountChange {
    enum class Action { Create, Change, Delete }; // Change: also a new password
    Action action = Action::Change;
    std::optional<qint64> accountId{}; // the staff row; none for Create
    QString roleBefore{};              // the stored role (Change, Delete)
    QString roleAfter{};               // the role to be stored (Create, Change)
};

// The user who makes the change: her staff id and her role at login.
struct AccountUser {
    qint64 staffId = 0;
    common::Role role{};
};

// Why the user may not make the change, or nothing when she may. Nobody hands out a right she does
// not hold: the account's role before and after the change must hold no right beyond hers, and only
// system support manages the accounts of system support. Her own account she may change (its password too), but never
// its role.
std::optional<QString> accountChangeRefusal(const AccountUser& user, const AccountChange& change);

} // namespace pelmora::config
