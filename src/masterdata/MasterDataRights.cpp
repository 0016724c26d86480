/*
 * Builds one rights object on the first call and returns a reference to it, which the table
 * declarations share until the program ends.
 */
#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

using enum common::Role::Code;

const workflow::MasterRights& masterDataRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, {SystemSupport, Receptionist}),
        MasterRights::allowOnly(MasterAction::Delete, {SystemSupport, Receptionist}),
    };
    return rights;
}

} // namespace pelmora::masterdata
