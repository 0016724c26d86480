#pragma once

#include "workflow/RuleTable.h"

namespace pelmora::commerce {

// What a user may change on the quotation window. Team leaders and the assistant managers view
// and print quotations only; the item picker opens for every role from the grid.
enum class QuotationAction {
    Save,       // Cmd_quo_save
    Delete,     // cmd_quo_del
    DeleteLine, // Command2
    Copy,       // cmd_copy_job
    PickItems,  // cmd_quo_group
};

class QuotationRights {
public:
    static const workflow::RuleTable<QuotationAction>& table();
};

} // namespace pelmora::commerce
