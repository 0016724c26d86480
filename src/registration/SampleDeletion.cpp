/*
 * Removes a sample by rebuilding the job's list from the backup, which must be fresh: a stale one
 * would bring old samples back.
 */
#include "registration/SampleDeletion.h"

namespace pelmora::registration {

void BackupJobSamples(JobModel& model)
{
    model.JobSamplesBackup = model.JobSamples;
}

bool RemoveSampleFromModel(JobModel& model, int removedIndex)
{
    const int backupCount = int(model.JobSamplesBackup.size());
    if (removedIndex < 0 || removedIndex >= backupCount)
        return false;
    model.JobSamples.clear();
    int source = 0;
    // With backup A, B, C and removedIndex 1, target 0 takes source 0 and target 1 skips to source
    // 2, leaving A, C.
    for (int target = 0; target < backupCount - 1; ++target, ++source) {
        if (source == removedIndex)
            ++source;
        CopySampleFromBackup(model, target, source);
    }
    return true;
}

void CopySampleFromBackup(JobModel& model, int targetIndex, int sourceIndex)
{
    if (model.JobSamples.size() <= targetIndex)
        model.JobSamples.resize(targetIndex + 1);
    model.JobSamples[targetIndex] = model.JobSamplesBackup.at(sourceIndex);
}

} // namespace pelmora::registration
