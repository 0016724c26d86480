#pragma once

#include "common/Roles.h"

#include <QList>
#include <algorithm>
#include <source_location>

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
//
// Every table of the program is counted by the rule on who may manage which login account
// (config::ProgramRuleTables): a new table is added there, and that rule's test finds every rule
// written in the sources by the place it was written (Rule::where) and names the ones left out.

// A rule table of any kind of action, as the account rule compares roles over every table.
class AnyRuleTable {
public:
    // True when every action of the table that `role` may take, `holder` may take too.
    virtual bool grantsNothingBeyond(common::Role role, common::Role holder) const = 0;
    // Where each rule of the table is written in the sources.
    virtual QList<std::source_location> ruleOrigins() const = 0;

protected:
    AnyRuleTable() = default;
    AnyRuleTable(const AnyRuleTable&) = default;
    AnyRuleTable& operator=(const AnyRuleTable&) = default;
    ~AnyRuleTable() = default;
};

template <typename Key>
class RuleTable final : public AnyRuleTable {
public:
    // A rule is made by deny or allowOnly, which note where it is written.
    class Rule {
    public:
        Key action;
        QList<common::Role> roles;
        bool onlyThese = false; // false: the roles are denied the action; true: only they may take it
        std::source_location where;

    private:
        friend class RuleTable;
        Rule(Key action, QList<common::Role> roles, bool onlyThese, std::source_location where)
            : action(std::move(action)), roles(std::move(roles)), onlyThese(onlyThese), where(where)
        {
        }
    };

    static Rule deny(Key action, QList<common::Role> roles,
                     std::source_location where = std::source_location::current())
    {
        return {std::move(action), std::move(roles), false, where};
    }
    static Rule allowOnly(Key action, QList<common::Role> roles,
                          std::source_location where = std::source_location::current())
    {
        return {std::move(action), std::move(roles), true, where};
    }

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

    bool grantsNothingBeyond(common::Role role, common::Role holder) const override
    {
        return std::all_of(m_rules.cbegin(), m_rules.cend(),
                           [&](const Rule& rule) { return !allows(role, rule.action) || allows(holder, rule.action); });
    }

    QList<std::source_location> ruleOrigins() const override
    {
        QList<std::source_location> origins;
        for (const Rule& rule : m_rules)
            origins.append(rule.where);
        return origins;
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
