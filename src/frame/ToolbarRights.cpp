#include "frame/ToolbarRights.h"

#include "common/Roles.h"

#include <QStringList>

namespace pelmora::frame {

namespace {

struct RightsRule {
    ToolbarItem item;
    QStringList deniedTo;
};

// The whole rights table: an item not listed here is usable by every role.
const QList<RightsRule>& rules()
{
    static const QList<RightsRule> table = {
        {{1, 4, 0}, {"AstLM", "TL", "Q&C", "Chm", "Cert", "CertM"}},                              // QUOTATION
        {{1, 5, 0}, {"CS", "AstLM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}},        // RECEIPT
        {{1, 6, 0}, {"CS", "AstLM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}},        // JBI
        {{1, 7, 0}, {"AstLM", "AsstGM", "Cert", "CertM"}},                                        // TASKS
        {{1, 8, 0}, {"RC", "CS", "AstLM", "Q&C", "Chm", "Cert", "CertM"}},                        // APPROVAL
        {{1, 9, 0}, {"Chm"}},                                                                     // INFORMATION
        {{1, 10, 0}, {"CS", "AstLM", "TL", "Q&C", "Chm"}},                                        // RESERVE / EDIT
        {{1, 10, 1}, {"AsstGM", "Cert", "CertM"}},                                                // its RESERVE
        {{1, 11, 0}, {"Cert", "CertM"}},                                                          // EDIT
        {{2, 2, 0}, {"AstLM", "LM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}},        // DATE ENTRY
        {{2, 3, 3}, {"CS", "LM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}},           // UPDATE ITEM
        {{2, 3, 4}, {"CS", "AstLM", "LM", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}},              // UPDATE TASK
    };
    return table;
}

} // namespace

bool ToolbarRights::isDenied(const QString& roleCode, const ToolbarItem& item)
{
    if (roleCode == QLatin1String("SSD"))
        return false;
    // Every role the system knows has a description; any other code is denied every listed item.
    const bool known = !common::RoleDescription(roleCode).isEmpty();
    for (const RightsRule& rule : rules()) {
        if (rule.item == item)
            return known ? rule.deniedTo.contains(roleCode) : true;
    }
    return false;
}

} // namespace pelmora::frame
