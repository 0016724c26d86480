#pragma once

#include "registration/SampleRecord.h"

// What the analysis selection window ("Items", frmGroupitemList) is opened with and what it hands
// back. The registration window opens it for one sample of its job:
//
//     GroupItemListRequest request;
//     request.JobSamples = model.JobSamples;
//     request.CurrentSampleIndex = model.CurrentSampleIndex;   // empty for a new sample
//     request.CurrentMrlMatrixId = matrixId;                     // empty: no MRL matrix
//     request.RegisFlag = "L";
//     request.BatchNo = batchNo;                                 // "" while the job has none
//     if (const auto result = ChooseSampleAnalyses(windows, request))
//         TakeItemsResult(model, *result);                        // registration/SampleEntry.h
namespace pelmora::registration {

struct GroupItemListRequest {
    // The samples of the job, copied: the window reads them, never changes them.
    QList<SampleRecord> JobSamples;
    // The sample whose lines are edited (0-based in JobSamples); empty for a sample not yet in the job.
    std::optional<int> CurrentSampleIndex;
    // The sample's MRL matrix; empty when it has none.
    std::optional<qint64> CurrentMrlMatrixId;
    // The job: its kind ('L' or 'I') and batch number ("" while it has none), for its ISO scope.
    QString RegisFlag;
    QString BatchNo;
};

struct GroupItemListResult {
    // The sample's lines as edited and renumbered; empty after Cancel. MethodDetail holds the
    // method's name, as a stored line does (the window shows "code-->name" without storing it).
    QList<workflow::TestLineRecord> WorkTestLines;
    // The number of lines handed back: 0 after Cancel.
    int WorkTestLineCount = 0;
    // The window has closed (always true in a result).
    bool WorkTestLinesDone = true;
    // True when the window was left with Cancel: the sample keeps the lines it had.
    bool Cancelled = false;
    // The job's status word when the window set one ("Sample Entered" after an Add that left a
    // line in "SE"); empty when the job keeps its word.
    std::optional<QString> CurrentJobStatusText;
    // The MRL matrix that the lines were chosen with; empty when there was none.
    std::optional<qint64> CurrentMrlMatrixId;
    // Remove took lines or members out (stored ones are deleted already): the caller takes the
    // lines back into the sample whatever else it decides.
    bool LinesRemoved = false;
};

} // namespace pelmora::registration
