#pragma once

#include "registration/JobHeader.h"

namespace pelmora::registration::ui {

class CustomerPanel;
class InformationPanel;
class JobHeaderBar;
class TermsPanel;
class TotalsPanel;

// The panels of the registration window that hold the job header.
struct JobHeaderPanels {
    JobHeaderBar* header;
    InformationPanel* information;
    CustomerPanel* customer;
    TermsPanel* terms;
    TotalsPanel* totals;
};

// Reads the job header from the window for SAVE, checking the fields in SAVE's order: the batch
// number of a JBI job, the receive and due dates and their order, the registering staff, the
// currency and its rate, the priority, the certificate name, the rate as a number above 0, the
// discount (0 to 100) and VAT as numbers, the invoice date, the customer, the certificate
// customer and the physical-check staff. The first check that fails shows the window's warning,
// puts the focus where the user mends it and gives nothing. Writes nothing.
std::optional<JobHeader> ReadJobHeaderForSave(const JobHeaderPanels& panels, const QString& regisFlag);

} // namespace pelmora::registration::ui
