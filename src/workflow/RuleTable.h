#pragma once

#include "common/Roles.h"

#include <QList>
#include <QString>
#include <QStringList>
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
//             RuleTable<Action>::deny(Action::Save, {"CS", "Chm"}),
//             RuleTable<Action>::allowOnly(Action::Delete, {"RC", "LM"}),
//         };
//         return table;
//     }
//     if (!rights().allows(state.CurrentRoleCode, Action::Delete)) return;
//
// Role codes are trimmed of blanks, then compared exactly (case counts) with the twelve codes of
// the system. "SSD" may take every action. A code outside the twelve loses every action that any
// of the twelve loses. An action without a rule is open to every role.
template <typename Key>
class RuleTable {
public:
    struct Rule {
        Key action;
        QStringList roles;
        bool onlyThese = false; // false: the roles are denied the action; true: only they may take it
    };

    static Rule deny(Key action, QStringList roles) { return {std::move(action), std::move(roles), false}; }
    static Rule allowOnly(Key action, QStringList roles) { return {std::move(action), std::move(roles), true}; }

    RuleTable(std::initializer_list<Rule> rules) : m_rules(rules) {}

    bool allows(const QString& roleCode, const Key& action) const
    {
        const QString role = roleCode.trimmed();
        if (role == QLatin1String("SSD"))
            return true;
        const bool known = !common::RoleDescription(role).isEmpty();
        return std::all_of(m_rules.cbegin(), m_rules.cend(), [&](const Rule& rule) {
            if (!(rule.action == action))
                return true;
            if (!known)
                return !deniesSomeKnownRole(rule);
            return rule.onlyThese == rule.roles.contains(role);
        });
    }

    bool denies(const QString& roleCode, const Key& action) const { return !allows(roleCode, action); }

    // True when every action of the table that `role` may take, `holder` may take too.
    bool grantsNothingBeyond(const QString& role, const QString& holder) const
    {
        return std::all_of(m_rules.cbegin(), m_rules.cend(),
                           [&](const Rule& rule) { return !allows(role, rule.action) || allows(holder, rule.action); });
    }

private:
    static bool deniesSomeKnownRole(const Rule& rule)
    {
        if (!rule.onlyThese)
            return !rule.roles.isEmpty();
        const QStringList& all = common::knownRoleCodes();
        return std::any_of(all.cbegin(), all.cend(), [&](const QString& code) {
            return code != QLatin1String("SSD") && !rule.roles.contains(code);
        });
    }

    QList<Rule> m_rules;
};

} // namespace pelmora::workflow
