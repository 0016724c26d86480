/*
 * Decides who may start, change and delete price templates, and turns that into the state of the
 * template area's controls. The rule table answers by role, mayChange() adds the creator's own
 * right, and ControlsFor() combines both with what is shown.
 */
#include "commerce/PriceTemplateRights.h"

namespace pelmora::commerce {

const workflow::RuleTable<PriceTemplateAction>& PriceTemplateRights::table()
{
    using Table = workflow::RuleTable<PriceTemplateAction>;
    // No role but system support (SystemSupport, allowed every action) is named.
    static const Table rights{
        Table::allowOnly(PriceTemplateAction::StartNew, {}),
        Table::allowOnly(PriceTemplateAction::ChangeAnyone, {}),
    };
    return rights;
}

bool PriceTemplateRights::mayChange(common::Role role, qint64 staffId, qint64 creatorId)
{
    // Staff id 0 never counts as the creator, so a template stored with creator 0 is not open to a
    // user without an id.
    return table().allows(role, PriceTemplateAction::ChangeAnyone) || (staffId != 0 && staffId == creatorId);
}

TemplateControls ControlsFor(TemplateShown shown, common::Role role, bool mayChange)
{
    const bool support = PriceTemplateRights::table().allows(role, PriceTemplateAction::StartNew);
    TemplateControls controls;
    controls.newEnabled = support;
    switch (shown) {
    case TemplateShown::Nothing:
        controls.saveEnabled = support;
        controls.defaultEnabled = support;
        controls.temporaryEnabled = true;
        controls.forceTemporary = !support;
        break;
    // The default and temporary options stay disabled, so the kind of a stored template can't be
    // switched.
    case TemplateShown::Saved:
        controls.copyEnabled = true;
        controls.saveEnabled = mayChange;
        controls.deleteEnabled = mayChange;
        controls.statusEnabled = mayChange;
        break;
    // Anyone may save a copy. Copy and delete stay off, as nothing is stored yet.
    case TemplateShown::Copy:
        controls.saveEnabled = true;
        controls.defaultEnabled = support;
        controls.temporaryEnabled = true;
        controls.statusEnabled = true;
        controls.forceTemporary = !support;
        break;
    }
    return controls;
}

} // namespace pelmora::commerce
