#pragma once

#include "db/InsertReturningId.h"
#include "masterdata/ui/frmMaster.h"
#include "support/ScreenTest.h"

namespace pelmora::test {

// The SAMPLE screen with one active commodity (RIC Rice) to choose.
class SampleScreen : public ScreenTest<masterdata::ui::frmMaster> {
protected:
    SampleScreen()
    {
        ricId = db::insertReturningId(db(), "commodity", {{"bkk_code", "RIC"}, {"name", "Rice"}, {"active", "A"}});
    }

    qint64 ricId = 0;
};

} // namespace pelmora::test
