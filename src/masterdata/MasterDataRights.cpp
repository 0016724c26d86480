#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

const workflow::MasterRights& masterDataRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, {QStringLiteral("SSD"), QStringLiteral("RC")}),
        MasterRights::allowOnly(MasterAction::Delete, {QStringLiteral("SSD"), QStringLiteral("RC")}),
    };
    return rights;
}

} // namespace pelmora::masterdata
