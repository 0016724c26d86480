#pragma once

#include "common/Roles.h"

#include <QList>
#include <algorithm>

namespace pelmora::workflow {

// The rights of one screen: which role may take which action. A screen keeps one table, asks it
// when it sets what is enabled, and asks it again in every handler before it changes data (menu
// entries, Enter keys, double clicks and shortcuts included).
//
//     enum class Action { Save, Delete, Print };
//     const RuleTable<Action>& rights()
//     {
//         static const RuleTable<Action> table{
//             RuleTable<Action>::deny(Action::Save, {Role::CustomerService, Role::Chemist}),
//             RuleTable<Action>::allowOnly(Action::Delete, {Role::Receptionist, Role::LabManager}),
//         };
//         return table;
//     }
//     if (!rights().allows(state.CurrentRoleCode, Action::Delete)) return;
//
// System support may take every action. An unknown role loses every action that any of the twelve
// roles loses. An action without a rule is open to every role.
template <typename Key>
class RuleTable {
public:
    struct Rule {
        Key action;
        QList<common::Role> roles;
        bool onlyThese = false; // false: the roles are denied the action; true: only they may take it
    };

    static Rule deny(Key action, QList<common::Role> roles) { return {std::move(action), std::move(roles), false}; }
    static Rule allowOnly(Key action, QList<common::Role> roles) { return {std::move(action), std::move(roles), true}; }

    RuleTable(std::initializer_list<Rule> rules) : m_rules(rules) {}

    bool allows(common::Role role, const Key& action) const
    {
        if (role == common::Role::SystemSupport)
            return true;
        return std::all_of(m_rules.cbegin(), m_rules.cend(), [&](const Rule& rule) {
            if (!(rule.action == action))
                return true;
            if (!role.isKnown())
                return !deniesSomeKnownRole(rule);
            return rule.onlyThese == rule.roles.contains(role);
        });
    }

    bool denies(common::Role role, const Key& action) const { return !allows(role, action); }

    // True when every action of the table that `role` may take, `holder` may take too.
    bool grantsNothingBeyond(common::Role role, common::Role holder) const
    {
        return std::all_of(m_rules.cbegin(), m_rules.cend(),
                           [&](const Rule& rule) { return !allows(role, rule.action) || allows(holder, rule.action); });
    }

private:
    static bool deniesSomeKnownRole(const Rule& rule)
    {
        if (!rule.onlyThese)
            return !rule.roles.isEmpty();
        const QList<common::Role>& all = common::Role::known();
        return std::any_of(all.cbegin(), all.cend(), [&](common::Role role) {
            return role != common::Role::SystemSupport && !rule.roles.contains(role);
        });
    }

    QList<Rule> m_rules;
};

} // namespace pelmora::workflow
