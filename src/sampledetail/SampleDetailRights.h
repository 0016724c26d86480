#pragma once

#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::sampledetail {

// What a role may do in the sample detail window. The window asks when it sets what is shown and
// enabled; the print and update services ask again before they write.
enum class SampleDetailAction {
    FinalPrint,          // the Print buttons of the certificates with their counters; a logged print
    StatusUpdate,        // the two Update buttons: the JBI update and the FSI-analysis update
    SplitAndReplaceTabs, // the tabs "Split Sample" and "Replace"
    JobSummary,          // the job-summary print of the frame "Report"
    SubCertificatePrint, // the sub-certificate buttons of the tab "Split Sample"
};

// Every role may make drafts. Final prints are for the chemists, the certificate department and
// system support; the roles that make drafts only see no Print button.
const workflow::RuleTable<SampleDetailAction>& SampleDetailRights();

// The user on whose behalf a print or update writes: the staff member stamped on what it writes,
// and the role whose rights it asks.
struct SampleDetailUser {
    qint64 staffId = 0;
    common::Role role;

    bool may(SampleDetailAction action) const { return SampleDetailRights().allows(role, action); }
};

} // namespace pelmora::sampledetail
