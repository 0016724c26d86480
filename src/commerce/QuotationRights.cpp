/*
 * Holds one table, built on the first call, that denies all five actions to the three viewing
 * roles. The store's save and remove consult it before they touch the database.
 */
#include "commerce/QuotationRights.h"

namespace pelmora::commerce {

using enum common::Role::Code;

const workflow::RuleTable<QuotationAction>& QuotationRights::table()
{
    using Table = workflow::RuleTable<QuotationAction>;
    const QList<common::Role> viewers{TeamLeader, AssistantLabManager, AssistantGeneralManager};
    static const Table rights{
        Table::deny(QuotationAction::Save, viewers),       Table::deny(QuotationAction::Delete, viewers),
        Table::deny(QuotationAction::DeleteLine, viewers), Table::deny(QuotationAction::Copy, viewers),
        Table::deny(QuotationAction::PickItems, viewers),
    };
    return rights;
}

} // namespace pelmora::commerce
