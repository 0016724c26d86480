#pragma once

#include "workflow/MasterTable.h"

#include <QString>
#include <optional>

namespace pelmora::catalogue {

// How a SAVE of an analysis item or an item group ended.
struct CatalogueSaveOutcome {
    enum class Result {
        Saved,      // written: id and code
        Refused,    // a check refused the record: refusal (the field is the column, or "members")
        NotAllowed, // the role may not save
        Gone,       // the edited record no longer exists (deleted by another user)
    };
    Result result = Result::Saved;
    qint64 id = 0;
    QString code{};
    std::optional<workflow::MasterRefusal> refusal{};
};

} // namespace pelmora::catalogue
