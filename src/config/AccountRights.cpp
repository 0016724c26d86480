/*
 * Decides whether a user may create, change or delete a login account, by comparing rights instead
 * of ranking roles. accountChangeRefusal gathers the roles the change touches and asks
 * roleHoldsNoRightBeyond about each; that in turn asks every table in ProgramRuleTables. The
 * answer is therefore only as complete as that list. The result is a message for the user, or
 * nothing when the change is allowed.
 */
#include "config/AccountRights.h"

#include "approval/ApprovalRights.h"
#include "booking/BookingRights.h"
#include "catalogue/CatalogueRights.h"
#include "catalogue/MrlMatrixStore.h"
#include "changes/ChangeRights.h"
#include "commerce/PriceTemplateRights.h"
#include "commerce/QuotationRights.h"
#include "common/Roles.h"
#include "config/ConfigRights.h"
#include "documents/DocumentRights.h"
#include "documents/IsoBodyTable.h"
#include "documents/IsoMarkStore.h"
#include "information/InformationRights.h"
#include "masterdata/MasterDataRights.h"
#include "registration/RegistrationRights.h"
#include "sampledetail/SampleDetailRights.h"
#include "tasks/TaskRights.h"
#include "workflow/ToolbarRights.h"

#include <algorithm>

namespace pelmora::config {

namespace {

// Name of a group for messages: its description, or the trimmed stored code when the role is
// unknown, so that the message still names something.
QString roleName(const QString& storedCode)
{
    const QString description = common::Role::fromStored(storedCode).description();
    return description.isEmpty() ? storedCode.trimmed() : description;
}

} // namespace

const QList<const workflow::AnyRuleTable*>& ProgramRuleTables()
{
    // Made at the first call and kept. It holds pointers, not copies, so the tables must outlive
    // it. A table left out is not compared, and a right granted only there would go unnoticed.
    static const QList<const workflow::AnyRuleTable*> tables{
        &workflow::ToolbarRights::table(),
        &registration::RegistrationRights::table(),
        &booking::bookingRights(),
        &tasks::TaskRights::table(),
        &approval::ApprovalRights(),
        &changes::ChangeRights::table(),
        &changes::ChangeRights::menu(),
        &sampledetail::SampleDetailRights(),
        &information::InformationRights(),
        &commerce::QuotationRights::table(),
        &commerce::PriceTemplateRights::table(),
        &catalogue::catalogueRights(),
        &catalogue::mrlMatrixRights(),
        &masterdata::masterDataRights(),
        &documents::isoRights(),
        &documents::isoBodyRights(),
        &documents::DocumentRights::rules(),
        &configRights(),
        &recordRights(),
        &teamRights(),
        &placeRights(),
    };
    return tables;
}

bool roleHoldsNoRightBeyond(common::Role role, common::Role holder)
{
    const QList<const workflow::AnyRuleTable*>& tables = ProgramRuleTables();
    // One table that grants the role something the holder lacks is enough for false. Two equal
    // roles need no special case here.
    return std::all_of(tables.cbegin(), tables.cend(),
                       [&](const workflow::AnyRuleTable* table) { return table->grantsNothingBeyond(role, holder); });
}

std::optional<QString> accountChangeRefusal(const AccountUser& user, const AccountChange& change)
{
    using Action = AccountChange::Action;
    // Both codes are trimmed as fromStored does, so a difference in blanks alone is no change of
    // role.
    const bool changesRole =
        change.action == Action::Change && change.roleAfter.trimmed() != change.roleBefore.trimmed();
    // An account without an id, as in Create, is never taken for the user's own.
    if (change.accountId && *change.accountId == user.staffId) {
        // Tested before the general permission below, so even a move to a role with fewer rights
        // is refused on one's own account.
        if (changesRole)
            return QStringLiteral("You can not change the group of your own account");
        if (change.action == Action::Change)
            return std::nullopt;
    }
    // Create has only a role after, Delete only a role before, and Change has both. Checking both
    // stops a user from taking over an account with more rights as well as from raising one beyond
    // her own.
    QStringList roles;
    if (change.action != Action::Create)
        roles << change.roleBefore;
    if (change.action != Action::Delete)
        roles << change.roleAfter;
    for (const QString& storedCode : std::as_const(roles)) {
        const common::Role role = common::Role::fromStored(storedCode);
        // Stands before the general comparison, so it holds whatever the rule tables say and gives
        // its own message. A Lab Manager who creates an account with the code "SSD" is stopped
        // here.
        if (role == common::Role::SystemSupport && user.role != common::Role::SystemSupport)
            return QStringLiteral("Only System Support Division can manage the accounts of System Support Division");
        if (!roleHoldsNoRightBeyond(role, user.role))
            return QStringLiteral(
                       "You can not manage the accounts of %1: that group holds rights that your group does not")
                .arg(roleName(storedCode));
    }
    return std::nullopt;
}

} // namespace pelmora::config
