/*
 * Works out from plain values which buttons are enabled. The refresh rule adjusts the previous
 * states, and the opening rule then replaces both update flags of a refreshed result while keeping
 * its certificate flag.
 */
#include "sampledetail/PrintButtonStates.h"

namespace pelmora::sampledetail {

PrintButtonStates RefreshedPrintButtons(const PrintButtonStates& before, const Printability& printability,
                                        bool mayUpdateStatus)
{
    PrintButtonStates after = before;
    if (printability.jobKind == JobKind::I) {
        after.certificatePrints = false;
        after.jbiUpdate = printability.allLinesInA();
    } else {
        after.certificatePrints = printability.certificatesPrint();
        // When certificates print on a job that is not a shipment, neither branch applies and the
        // earlier FSI flag is carried over.
        if (!after.certificatePrints)
            after.fsiUpdate = false;
        else if (printability.shipment)
            after.fsiUpdate = true;
    }
    // The right is applied last so that it also switches off a flag carried over from the earlier
    // states.
    after.jbiUpdate = after.jbiUpdate && mayUpdateStatus;
    after.fsiUpdate = after.fsiUpdate && mayUpdateStatus;
    return after;
}

PrintButtonStates OpeningPrintButtons(const PrintButtonStates& refreshed, JobKind jobKind, bool mayUpdateStatus,
                                      const QString& sampleStatusText)
{
    PrintButtonStates states = refreshed;
    states.jbiUpdate = mayUpdateStatus && jobKind == JobKind::I;
    states.fsiUpdate = mayUpdateStatus && sampleStatusText == QLatin1String("Final Approved");
    return states;
}

} // namespace pelmora::sampledetail
