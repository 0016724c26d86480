#include "approval/DetailButtons.h"

namespace pelmora::approval {

DetailButtonStates ApplyDetailButtonStates(const QString& statusCode, const QString& roleCode)
{
    const bool assistantGeneralManager = roleCode == QLatin1String("AsstGM");
    const auto is = [&](const char* code) { return statusCode == QLatin1String(code); };
    DetailButtonStates states;
    states.cancel = !is("C");
    states.sampleEnteredNote = is("SE");
    states.mrlPrint = is("A") || is("FA") || is("C");
    if (is("RE") || is("AR")) {
        states.approve = true;
        states.rework = true;
    } else if (is("RM")) {
        states.approve = true;
    } else if (is("SE")) {
        states.approve = !assistantGeneralManager;
    } else if (is("A")) {
        states.approve = assistantGeneralManager;
        states.rework = assistantGeneralManager;
    }
    return states;
}

} // namespace pelmora::approval
