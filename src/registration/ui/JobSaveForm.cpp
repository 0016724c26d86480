/*
 * Builds one job header by handing the same check and the same header to the panels in turn, then
 * gives it out only if no check failed.
 */
#include "registration/ui/JobSaveForm.h"

#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "widgets/FieldCheck.h"

namespace pelmora::registration::ui {

std::optional<JobHeader> ReadJobHeaderForSave(const JobHeaderPanels& panels, const QString& regisFlag)
{
    // Each panel reads its own fields; the steps interleave the panels in SAVE's order.
    widgets::FieldCheck check;
    JobHeader header;
    header.RegisFlag = regisFlag;
    header.BatchNo = panels.header->readBatchNo(check, regisFlag);
    panels.information->readReceipt(check, header);
    panels.terms->readCurrency(check, header);
    panels.customer->readCertificateName(check, header);
    panels.terms->readRate(check, header);
    panels.totals->readRates(check, header);
    panels.information->readInvoice(check, header);
    panels.customer->readCustomers(check, header);
    panels.terms->readTerms(check, header);
    // The steps have no early exit, so the later ones run after a failure too; the shared check
    // carries the failure down to here, where the partly filled header is dropped.
    if (!check.passed())
        return std::nullopt;
    return header;
}

} // namespace pelmora::registration::ui
