/*
 * Builds the rights of the catalogue once, on the first call, and hands the same constant object
 * to whoever asks afterwards.
 */
#include "catalogue/CatalogueRights.h"

namespace pelmora::catalogue {

using enum common::Role::Code;

const workflow::MasterRights& catalogueRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, {SystemSupport, Receptionist}),
        MasterRights::allowOnly(MasterAction::Delete, {SystemSupport, Receptionist}),
    };
    return rights;
}

} // namespace pelmora::catalogue
