#pragma once

#include "sampledetail/SamplePrintability.h"

#include <QString>

namespace pelmora::sampledetail {

// Which print and update buttons of the sample detail window are enabled.
struct PrintButtonStates {
    bool certificatePrints = false; // the four Print buttons and the four sub-certificate buttons
    bool jbiUpdate = false;         // cmd_udpate_JBI: finish the approved lines of a kind I job
    bool fsiUpdate = false;         // cmd_printFSI: finish the sample without a certificate

    bool operator==(const PrintButtonStates&) const = default;
};

// The states after a refresh of the print options (when the window opens and after every print
// or update). Kind I: no certificate, the JBI update while every counted line is 'A', the FSI
// update left as it was. Kind L: the certificates by the printability rule, the FSI update with
// them on shipment jobs and off with them on every job, the JBI update left as it was. Neither
// Update button is ever on for a role that may not update statuses.
PrintButtonStates RefreshedPrintButtons(const PrintButtonStates& before, const Printability& printability,
                                        bool mayUpdateStatus);

// The states when the window opens, from those of its first refresh: the two Update buttons
// follow the role, not the line statuses: the JBI update on every kind I job, the FSI update when
// the sample's status word is "Final Approved".
PrintButtonStates OpeningPrintButtons(const PrintButtonStates& refreshed, JobKind jobKind, bool mayUpdateStatus,
                                      const QString& sampleStatusText);

} // namespace pelmora::sampledetail
