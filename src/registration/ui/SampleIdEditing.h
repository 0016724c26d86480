#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace pelmora::registration::ui {

class RegistrationDesk;

// Sample IDs on the registration window: typed or picked from the user's bookings, generated for
// a stored job (GSI), and the split-certificate opener of a numbered sample.
class SampleIdEditing : public QObject {
    Q_OBJECT
public:
    SampleIdEditing(RegistrationDesk& desk, QObject* parent);

    // The typed sample ID (Enter in the box, or leaving it): a pending booking of the user for the
    // job's batch or without a batch, shown by no other sample; taken into a listed sample without
    // an ID at once, into a new sample when it is confirmed.
    void checkTypedSampleId();
    // "..." beside the sample ID: a booked sample ID of the user, checked as if typed.
    void pickSampleId();
    // GSI: sample IDs for the stored samples of the job that have none.
    void generateSampleIds();
    // The split-certificate button: the sample detail window on the selected sample with its
    // split-sample tab only.
    void openSplitCertificate();

    // True when the user holds a pending booking of the ID, for the job's batch or without a batch;
    // nothing when it could not be read.
    std::optional<bool> isOwnBookedSampleId(const QString& sampleNo);
    // Tells the user that a typed sample ID is not one of their pending bookings.
    void tellSampleIdNotBooked(const QString& sampleNo);

private:
    // GSI is enabled on a stored job while a sample has no sample ID.
    void applyGsiRule();

    RegistrationDesk& m_desk;
    bool m_checking = false; // the check runs (its messages take the focus)
};

} // namespace pelmora::registration::ui
