#pragma once

#include "registration/JobSave.h"

#include <QObject>
#include <optional>

namespace pelmora::registration::ui {

class RegistrationDesk;
class SampleAnalyses;
class SampleEditing;

// SAVE of the registration window up to the stored job: the header and the samples checked, the
// question about a changed ISO scope, the whole job stored in one transaction, and the refusals
// told the window's way. A job without samples sends the user to the sample entry.
class JobSaving : public QObject {
    Q_OBJECT
public:
    JobSaving(RegistrationDesk& desk, SampleEditing& samples, SampleAnalyses& analyses, QObject* parent);

    // The outcome of a stored job; nothing after a refusal or a failure (the window stays as the
    // user left it).
    std::optional<JobSaveOutcome> save();

private:
    void tellSaveRefused(const JobSaveOutcome& outcome);

    RegistrationDesk& m_desk;
    SampleEditing& m_samples;
    SampleAnalyses& m_analyses;
};

} // namespace pelmora::registration::ui
