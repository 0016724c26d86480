#include "frame/MainScreens.h"

#include "frame/frmAbout.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::frame {

namespace {

shell::WindowDefinition child(const char* formName, const char* caption)
{
    return {QString::fromLatin1(formName), QString::fromLatin1(caption), shell::WindowKind::Child, true};
}

shell::WindowDefinition topLevel(const char* formName, const char* caption)
{
    return {QString::fromLatin1(formName), QString::fromLatin1(caption), shell::WindowKind::TopLevel, true};
}

} // namespace

const QList<shell::WindowDefinition>& mainScreenDefinitions()
{
    static const QList<shell::WindowDefinition> definitions = {
        child("frmconfig", "Configuration"),
        child("frmMaster", "SAMPLE"),
        child("frmitem", "ANALYSIS ITEMS"),
        child("frmQuotation", "Quotation"),
        child("frmSample_regisJBL", "JBL"),
        child("frmScheduledTasks", "Scheduled Tasks"),
        child("frmApprove", "Approval"),
        child("frmInformation", "Information"),
        child("frmDateEntry", "Date Entry"),
        child("frmIso", " ISO"),
        child("frmPriceList", "Price List"),
        child("frmItemMRL", "MANAGE MRL"),
        child("frmMenuBatchReserve", "MENU"),
        child("FrmMenuEdit", "MENU"),
        child("frmEditItem", "Multiple Update Item"),
        child("frmEditChemist", "Multiple Update Task"),
        child("frmmuti_task", "Scheduled Tasks"),
        child("FrmChang", "LOQ "),
        topLevel("FrmEditMethod", "Edit Method"),
        topLevel("FrmeditResult", "Edit Result"),
        child("FrmApprovedRull", "Assistant GM Approve"),
        child("frmApproveMethod", "xxxx"),
        topLevel("frmagmappreve", "Approval by Assistant GM"),
        child("FrmAstatus", "Status of Change Request"),
        child("frmReserveJBL", "Booking JBL Number"),
        child("frmReserveJBI", "Booking JBI Number"),
        child("frmReserveList", "Booking List For Batch No. / Sample ID"),
    };
    return definitions;
}

void registerFrameWindows(shell::WindowRegistrar& windows)
{
    for (const shell::WindowDefinition& definition : mainScreenDefinitions())
        windows.registerWindow(definition);
    windows.registerWindow({QStringLiteral("frmAbout"), QStringLiteral("About Pelmora"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext&) { return new frmAbout; });
}

} // namespace pelmora::frame
