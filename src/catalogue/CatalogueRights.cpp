#include "catalogue/CatalogueRights.h"

namespace pelmora::catalogue {

const workflow::MasterRights& catalogueRights()
{
    using workflow::MasterAction;
    using workflow::MasterRights;
    static const MasterRights rights{
        MasterRights::allowOnly(MasterAction::Save, {QStringLiteral("SSD"), QStringLiteral("RC")}),
        MasterRights::allowOnly(MasterAction::Delete, {QStringLiteral("SSD"), QStringLiteral("RC")}),
    };
    return rights;
}

} // namespace pelmora::catalogue
