#pragma once

#include <QObject>

namespace pelmora::registration {
struct SampleRecord;
}

namespace pelmora::registration::ui {

class RegistrationDesk;
class SampleEditing;
class SampleIdEditing;

// The analyses of the samples on the registration window: the items button (the Items window for
// the sample in the entry, and what follows it on the list, the entry and the job's status word),
// a new sample built in one step from an MRL matrix, and REFRESH of a sample's MRL values.
class SampleAnalyses : public QObject {
    Q_OBJECT
public:
    SampleAnalyses(RegistrationDesk& desk, SampleEditing& samples, SampleIdEditing& sampleIds, QObject* parent);

    // The items button: the analyses of the sample in the entry chosen in the Items window and the
    // sample confirmed with them, or the header of a listed sample rewritten from the entry when
    // the entry was edited; then the list, the entry and the job's status word follow.
    void chooseItems();
    // REFRESH: the MRL values of the selected sample's lines from its matrix, in memory.
    void refreshMrl();
    // The matrix button: a new sample of the entry's type with a line for every item and group of
    // the chosen country's MRL matrix, appended to the job and shown in the entry.
    void addMatrixSample();

private:
    // The items button's paths: a listed sample, a new one. True when the Items window was shown.
    bool confirmListedSample(SampleRecord& sample, bool matrixFound);
    bool confirmNewSample(bool matrixFound);
    // Opens the Items window for the sample in the entry and keeps what it hands back.
    void chooseAnalyses();
    // True when the entry differs from the listed sample it shows.
    bool entryDiffersFrom(const SampleRecord& sample) const;
    // Writes the entry into the sample's fields (not its lines); false, after telling the user,
    // when the entry cannot be read.
    bool rewriteSampleFromEntry(SampleRecord& sample);

    RegistrationDesk& m_desk;
    SampleEditing& m_samples;
    SampleIdEditing& m_sampleIds;
};

} // namespace pelmora::registration::ui
