#pragma once

#include <QLatin1StringView>

// The form names by which windows are registered and opened (WindowRegistrar, WindowRegistry):
// the registrar of the module that owns a form and every screen that opens it use the same
// constant, so that a misspelt name cannot open a placeholder. Each name is also the form's
// objectName and the key of its remembered geometry; it never changes.
namespace pelmora::shell::forms {

// The frame
inline constexpr QLatin1StringView frmAbout{"frmAbout"};
// Registration
inline constexpr QLatin1StringView frmSample_regisJBL{"frmSample_regisJBL"};
inline constexpr QLatin1StringView frmGroupitemList{"frmGroupitemList"};
inline constexpr QLatin1StringView frmCustomerList{"frmCustomerList"};
inline constexpr QLatin1StringView frmSample{"frmSample"};
inline constexpr QLatin1StringView frmSample_BatchNo{"frmSample_BatchNo"};
inline constexpr QLatin1StringView frmReserveBatchno{"frmReserveBatchno"};
inline constexpr QLatin1StringView frmReserveSample{"frmReserveSample"};
// Booking
inline constexpr QLatin1StringView frmMenuBatchReserve{"frmMenuBatchReserve"};
inline constexpr QLatin1StringView frmReserveJBL{"frmReserveJBL"};
inline constexpr QLatin1StringView frmReserveJBI{"frmReserveJBI"};
inline constexpr QLatin1StringView frmReserveList{"frmReserveList"};
inline constexpr QLatin1StringView frmReserveEdit{"frmReserveEdit"};
// Master data and configuration
inline constexpr QLatin1StringView frmMaster{"frmMaster"};
inline constexpr QLatin1StringView frmconfig{"frmconfig"};
// Sample detail
inline constexpr QLatin1StringView frmShowSampleDetail{"frmShowSampleDetail"};
inline constexpr QLatin1StringView frmShowreport{"frmShowreport"};
inline constexpr QLatin1StringView frmSamSplit{"frmSamSplit"};
// Catalogue
inline constexpr QLatin1StringView frmitem{"frmitem"};
inline constexpr QLatin1StringView frmEditItem{"frmEditItem"};
inline constexpr QLatin1StringView frmItemMRL{"frmItemMRL"};
// Documents
inline constexpr QLatin1StringView frmDateEntry{"frmDateEntry"};
inline constexpr QLatin1StringView frmIso{"frmIso"};
inline constexpr QLatin1StringView frmViewPDF{"frmViewPDF"};
// Tasks
inline constexpr QLatin1StringView frmScheduledTasks{"frmScheduledTasks"};
inline constexpr QLatin1StringView frmmuti_task{"frmmuti_task"};
inline constexpr QLatin1StringView frmEditChemist{"frmEditChemist"};
inline constexpr QLatin1StringView frmResultSample{"frmResultSample"};
inline constexpr QLatin1StringView FrmChangeAnalysts{"FrmChangeAnalysts"};
// Approval
inline constexpr QLatin1StringView frmApprove{"frmApprove"};
inline constexpr QLatin1StringView frmremarks{"frmremarks"};
inline constexpr QLatin1StringView frmitemreworks{"frmitemreworks"};
// Quotations and price lists
inline constexpr QLatin1StringView frmQuotation{"frmQuotation"};
inline constexpr QLatin1StringView frmPriceList{"frmPriceList"};
inline constexpr QLatin1StringView frmPriceDate{"frmPriceDate"};
inline constexpr QLatin1StringView frmItemList{"frmItemList"};
inline constexpr QLatin1StringView frmRefQuotation{"frmRefQuotation"};
// Change requests
inline constexpr QLatin1StringView FrmMenuEdit{"FrmMenuEdit"};
inline constexpr QLatin1StringView FrmChang{"FrmChang"};
inline constexpr QLatin1StringView FrmApprovedRull{"FrmApprovedRull"};
inline constexpr QLatin1StringView frmApproveMethod{"frmApproveMethod"};
inline constexpr QLatin1StringView FrmAstatus{"FrmAstatus"};
inline constexpr QLatin1StringView FrmeditResult{"FrmeditResult"};
inline constexpr QLatin1StringView FrmEditMethod{"FrmEditMethod"};
inline constexpr QLatin1StringView frmResultshow{"frmResultshow"};
inline constexpr QLatin1StringView Frmmethodshow{"Frmmethodshow"};
// The assistant GM's decision, a dialog of the result approval window; the frame knows it as a
// main screen's dialog.
inline constexpr QLatin1StringView frmagmappreve{"frmagmappreve"};
// Information
inline constexpr QLatin1StringView frmInformation{"frmInformation"};

} // namespace pelmora::shell::forms

// The pages and menu entries that one module lends to another module's window
// (WindowRegistrar::registerPage, registerMenuEntries), by the name the host asks for.
namespace pelmora::shell::lent {

inline constexpr QLatin1StringView InformationInternalReport{"frmInformation/InternalReport"};
inline constexpr QLatin1StringView InformationSalesSummary{"frmInformation/SalesSummary"};
inline constexpr QLatin1StringView InformationMultiPrint{"frmInformation/PrintMultipleCertificate"};
inline constexpr QLatin1StringView InformationPopupEntries{"frmInformation/Popmenu"};

} // namespace pelmora::shell::lent
