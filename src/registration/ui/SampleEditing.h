#pragma once

#include <QObject>
#include <QPoint>

namespace pelmora::registration::ui {

class RegistrationDesk;
class SampleIdEditing;

// The samples of the job on the registration window: the sample entry's type, New Sample, a
// sample loaded from the receipt list, the confirm into the job, Delete Sample, Copy Sample and
// the clicks of the list that open its pop-up menu.
class SampleEditing : public QObject {
    Q_OBJECT
public:
    SampleEditing(RegistrationDesk& desk, SampleIdEditing& sampleIds, QObject* parent);

    // "New Sample" (button and list menu): the sample entry starts a new sample: no listed sample,
    // the sample-ID box and the MRL matrix choice open, every entry field empty.
    void newSample();
    // The entry of a new sample, as New Sample gives it, whatever the role (NEW, loading, saving).
    void newSampleEntry();
    // The sample-type picker: a pick makes the entry a new sample of that type.
    void pickSampleType();
    // Enter in the sample-code box: the sample type of that code, active or not.
    void findSampleTypeByCode();
    // Loads the sample of the list's selected row into the entry: its fields, its first chemist and
    // the choices for it, and what the database holds of its sample ID and MRL matrix.
    void showSelectedSample();
    // Confirms the entry into the job with the lines the analysis picker handed back (when a
    // sample type is chosen and the picker returned lines), then sets the job's status word.
    void confirmSample();
    // "Delete Sample" (button and list menu).
    void deleteSample();
    // "Copy Sample" (list menu): appends a copy of the selected sample, refreshed from the catalogue.
    void copySample();
    // A mouse button released over the list: the right button opens the list's menu on a list with
    // rows, after which a list click loads nothing until the next other release.
    void listMouseUp(Qt::MouseButton button, const QPoint& globalPos);
    // The first-chemist box was left on a chemist: the sample in the entry takes them.
    void storeFirstChemist(qint64 staffId, const QString& name);

private:
    RegistrationDesk& m_desk;
    SampleIdEditing& m_sampleIds;
};

} // namespace pelmora::registration::ui
