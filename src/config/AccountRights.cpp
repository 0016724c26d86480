#include "config/AccountRights.h"

#include "booking/BookingRights.h"
#include "catalogue/CatalogueRights.h"
#include "catalogue/MrlMatrixStore.h"
#include "changes/ChangeRights.h"
#include "commerce/PriceTemplateRights.h"
#include "commerce/QuotationRights.h"
#include "common/Roles.h"
#include "config/ConfigRights.h"
#include "documents/IsoBodyTable.h"
#include "documents/IsoMarkStore.h"
#include "information/InformationRights.h"
#include "masterdata/MasterDataRights.h"
#include "registration/RegistrationRights.h"
#include "sampledetail/SampleDetailRights.h"
#include "tasks/TaskRights.h"
#include "workflow/ToolbarRights.h"

namespace pelmora::config {

namespace {

QString roleName(const QString& storedCode)
{
    const QString description = common::Role::fromStored(storedCode).description();
    return description.isEmpty() ? storedCode.trimmed() : description;
}

} // namespace

bool roleHoldsNoRightBeyond(common::Role role, common::Role holder)
{
    const auto within = [&](const auto& table) { return table.grantsNothingBeyond(role, holder); };
    return within(workflow::ToolbarRights::table()) && within(registration::RegistrationRights::table())
        && within(booking::bookingRights()) && within(tasks::TaskRights::table()) && within(changes::ChangeRights::table())
        && within(changes::ChangeRights::menu()) && within(sampledetail::SampleDetailRights())
        && within(information::InformationRights()) && within(commerce::QuotationRights::table())
        && within(commerce::PriceTemplateRights::table()) && within(catalogue::catalogueRights())
        && within(catalogue::mrlMatrixRights()) && within(masterdata::masterDataRights()) && within(documents::isoRights())
        && within(documents::isoBodyRights()) && within(configRights()) && within(recordRights()) && within(teamRights())
        && within(placeRights());
}

std::optional<QString> accountChangeRefusal(const AccountUser& user, const AccountChange& change)
{
    using Action = AccountChange::Action;
    const bool changesRole = change.action == Action::Change && change.roleAfter.trimmed() != change.roleBefore.trimmed();
    if (change.accountId && *change.accountId == user.staffId) {
        if (changesRole)
            return QStringLiteral("You can not change the group of your own account");
        if (change.action == Action::Change)
            return std::nullopt;
    }
    QStringList roles;
    if (change.action != Action::Create)
        roles << change.roleBefore;
    if (change.action != Action::Delete)
        roles << change.roleAfter;
    for (const QString& storedCode : std::as_const(roles)) {
        const common::Role role = common::Role::fromStored(storedCode);
        if (role == common::Role::SystemSupport && user.role != common::Role::SystemSupport)
            return QStringLiteral("Only System Support Division can manage the accounts of System Support Division");
        if (!roleHoldsNoRightBeyond(role, user.role))
            return QStringLiteral("You can not manage the accounts of %1: that group holds rights that your group does not")
                .arg(roleName(storedCode));
    }
    return std::nullopt;
}

} // namespace pelmora::config
