#pragma once

#include "registration/JobModel.h"

// Removing a sample from the job in memory. The delete command of the registration screen calls
// BackupJobSamples and then RemoveSampleFromModel with the index of the deleted sample; the
// samples behind it move up by one place and the backup keeps the job as it was.
namespace pelmora::registration {

// Copies every sample of the job into JobSamplesBackup.
void BackupJobSamples(JobModel& model);

// Rebuilds JobSamples from the backup without the sample at removedIndex (0-based). Returns false
// and changes nothing when the backup has no sample at that index.
bool RemoveSampleFromModel(JobModel& model, int removedIndex);

// Puts a copy of backup sample sourceIndex at targetIndex of JobSamples, growing the list to it.
void CopySampleFromBackup(JobModel& model, int targetIndex, int sourceIndex);

} // namespace pelmora::registration
