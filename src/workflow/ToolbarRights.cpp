#include "workflow/ToolbarRights.h"

namespace pelmora::workflow {

QString toolbarActionName(int toolbar, const QString& buttonKey, const QString& entryKey)
{
    QString name = QString::number(toolbar) + QLatin1Char(':') + buttonKey;
    if (!entryKey.isEmpty())
        name += QLatin1Char('/') + entryKey;
    return name;
}

const RuleTable<QString>& ToolbarRights::table()
{
    using Rules = RuleTable<QString>;
    static const Rules rules = {
        Rules::deny("1:quotation", {"AstLM", "TL", "Q&C", "Chm", "Cert", "CertM"}),
        Rules::deny("1:jbl", {"CS", "AstLM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}),
        Rules::deny("1:jbi", {"CS", "AstLM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}),
        Rules::deny("1:ScheduledTasks", {"AstLM", "AsstGM", "Cert", "CertM"}),
        Rules::deny("1:Approve", {"RC", "CS", "AstLM", "Q&C", "Chm", "Cert", "CertM"}),
        Rules::deny("1:information", {"Chm"}),
        Rules::deny("1:reserve_and_edit", {"CS", "AstLM", "TL", "Q&C", "Chm"}),
        Rules::deny("1:reserve_and_edit/reserve", {"AsstGM", "Cert", "CertM"}),
        Rules::deny("1:sample edit", {"Cert", "CertM"}),
        Rules::deny("2:date_entry", {"AstLM", "LM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}),
        Rules::deny("2:reserve_and_edit/update item", {"CS", "LM", "SM", "TL", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}),
        Rules::deny("2:reserve_and_edit/update task", {"CS", "AstLM", "LM", "Q&C", "Chm", "AsstGM", "Cert", "CertM"}),
    };
    return rules;
}

} // namespace pelmora::workflow
