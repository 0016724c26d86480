#pragma once

#include "registration/SampleRecord.h"

#include <algorithm>

namespace pelmora::registration {

// The job that the registration screen edits in memory until it is saved. Every list is 0-based
// and holds only real entries; copying a record copies everything it holds.
struct JobModel {
    QList<SampleRecord> JobSamples;        // the samples of the job in list order
    QList<SampleRecord> JobSamplesBackup;  // the samples as they were before the last deletion
    std::optional<int> CurrentSampleIndex; // sample shown in the entry controls; empty while a new one is entered
    QList<workflow::TestLineRecord> WorkTestLines;   // the lines of one sample while the analysis picker is open
    int WorkTestLineCount = 0;                       // lines the picker returned with OK; 0 after a cancel
    bool WorkTestLinesDone = false;                  // the analysis picker has closed at least once
    QList<workflow::TestLineRecord> QuotationLines;  // the lines of the quotation being edited
    QList<workflow::TestLineRecord> ItemPickerLines; // the quotation item picker's working copy

    qsizetype JobSampleCount() const { return JobSamples.size(); }
    // True when a sample has no sample ID yet (none, blank or "N/A"): GSI has work to do.
    bool HasSampleWithoutNo() const
    {
        return std::any_of(JobSamples.cbegin(), JobSamples.cend(), [](const SampleRecord& sample) {
            return !sample.SampleNo || sample.SampleNo->trimmed().isEmpty() || *sample.SampleNo == QLatin1String("N/A");
        });
    }
};

} // namespace pelmora::registration
