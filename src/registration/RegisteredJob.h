#pragma once

#include "registration/JobHeader.h"
#include "registration/SampleRecord.h"

namespace pelmora::registration {

// A stored job as it is read for the registration window: its header, its samples with their
// lines, and the ISO scope the window works with (the scope of the job's lines, else the
// laboratory's current scope).
struct RegisteredJob {
    JobHeader header;
    QList<SampleRecord> samples;
    QString isoScope;
};

} // namespace pelmora::registration
