/*
 * Holds the fixed list of main windows as data and hands it to the window registrar. The two small
 * helpers build one definition each, and registerFrameWindows walks the finished list, then adds
 * the about box. A listed window is registered by its definition alone, while the about box also
 * brings the function that creates it.
 */
#include "frame/MainScreens.h"

#include "frame/frmAbout.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::frame {

namespace {

// Captions go through fromLatin1, so a caption written here has to stay within Latin-1; a UTF-8
// literal with other letters would come out garbled.
shell::WindowDefinition child(QLatin1StringView formName, const char* caption)
{
    return {formName, QString::fromLatin1(caption), shell::WindowKind::Child, true};
}

shell::WindowDefinition topLevel(QLatin1StringView formName, const char* caption)
{
    return {formName, QString::fromLatin1(caption), shell::WindowKind::TopLevel, true};
}

} // namespace

const QList<shell::WindowDefinition>& mainScreenDefinitions()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later calls cost nothing. Captions may repeat, as with "MENU" and "Scheduled
    // Tasks"; the form name is what tells two entries apart.
    static const QList<shell::WindowDefinition> definitions = {
        child(shell::forms::frmconfig, "Configuration"),
        child(shell::forms::frmMaster, "SAMPLE"),
        child(shell::forms::frmitem, "ANALYSIS ITEMS"),
        child(shell::forms::frmQuotation, "Quotation"),
        child(shell::forms::frmSample_regisJBL, "JBL"),
        child(shell::forms::frmScheduledTasks, "Scheduled Tasks"),
        child(shell::forms::frmApprove, "Approval"),
        child(shell::forms::frmInformation, "Information"),
        child(shell::forms::frmDateEntry, "Date Entry"),
        child(shell::forms::frmIso, " ISO"),
        child(shell::forms::frmPriceList, "Price List"),
        child(shell::forms::frmItemMRL, "MANAGE MRL"),
        child(shell::forms::frmMenuBatchReserve, "MENU"),
        child(shell::forms::FrmMenuEdit, "MENU"),
        child(shell::forms::frmEditItem, "Multiple Update Item"),
        child(shell::forms::frmEditChemist, "Multiple Update Task"),
        child(shell::forms::frmmuti_task, "Scheduled Tasks"),
        child(shell::forms::FrmChang, "LOQ "),
        topLevel(shell::forms::FrmEditMethod, "Edit Method"),
        topLevel(shell::forms::FrmeditResult, "Edit Result"),
        child(shell::forms::FrmApprovedRull, "Assistant GM Approve"),
        child(shell::forms::frmApproveMethod, "xxxx"),
        topLevel(shell::forms::frmagmappreve, "Approval by Assistant GM"),
        child(shell::forms::FrmAstatus, "Status of Change Request"),
        child(shell::forms::frmReserveJBL, "Booking JBL Number"),
        child(shell::forms::frmReserveJBI, "Booking JBI Number"),
        child(shell::forms::frmReserveList, "Booking List For Batch No. / Sample ID"),
    };
    return definitions;
}

void registerFrameWindows(shell::WindowRegistrar& windows)
{
    for (const shell::WindowDefinition& definition : mainScreenDefinitions())
        windows.registerWindow(definition);
    // The definition stops after the window kind, leaving the last field that child and topLevel
    // set to true at its default. The factory ignores the context because frmAbout is built
    // without one.
    windows.registerWindow({shell::forms::frmAbout, QStringLiteral("About Pelmora"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext&) { return new frmAbout; });
}

} // namespace pelmora::frame
