#pragma once

#include "registration/GroupItemListExchange.h"
#include "registration/JobModel.h"

namespace pelmora::db {
class Database;
}

// The sample entry of the registration window: what the entry boxes hold when a sample is
// confirmed into the job, and the database reads behind the entry (a sample type by its code; the
// sample ID and MRL matrix of a listed sample).
namespace pelmora::registration {

// The entry boxes, read by the window. An empty sample number is a sample without an ID.
struct SampleEntryValues {
    qint64 sampleTypeId = 0;
    QString sampleCode;
    QString description;
    QString customerReference;
    std::optional<QString> sampleNo;
    qint64 commodityId = 0;
    QString commodityName;
    QString labIden;
    QString remarks;
    std::optional<qint64> matrixMrlId;
    QString matrixName;
    QString matrixCountry;
};

// The longest sample description kept; the rest of a longer text is dropped.
constexpr int kSampleDescriptionLength = 255;

// The method name of a method text that reads "code-->name"; any other text unchanged.
QString MethodNameOf(const QString& methodText);

// The sample takes exactly these lines (method texts cut to the method name, on lines and members)
// and the analyst of its first line as first chemist.
void TakeSampleLines(SampleRecord& sample, QList<workflow::TestLineRecord> lines);

// Takes what the Items window handed back into the job's working lines. When Remove took lines
// out, the listed sample being edited takes the lines back at once: their stored rows are gone,
// so the sample must not keep them even when the confirm that follows refuses.
void TakeItemsResult(JobModel& job, const GroupItemListResult& result);

// Confirms the entry into the job: into the sample at index, or, without an index, into a new
// last sample. The sample takes the entry's fields (the description cut to its first 255
// characters, then trimmed) and exactly the lines given (method texts cut to the method name, on
// lines and members), and the analyst of its first line as first chemist. Its note and analyst
// list stay. Returns the index of the sample.
int ConfirmSample(JobModel& job, std::optional<int> index, const SampleEntryValues& entry,
                  QList<workflow::TestLineRecord> lines);

// The sample, other than the one at except, whose ID is sampleNo.
std::optional<int> SampleShowingNo(const QList<SampleRecord>& samples, const QString& sampleNo,
                                   std::optional<int> except);

// A sample type found by its code, active or not, with its commodity as "<code> <name>".
struct SampleTypeByCode {
    qint64 id = 0;
    QString code;
    QString name;
    QString commodity;
};
std::optional<SampleTypeByCode> FindSampleTypeByCode(db::Database& db, const QString& code);

// The MRL matrix of that name among the matrices of the country's currencies, whatever its status;
// nothing when there is none (also for an empty country or name).
std::optional<qint64> FindMrlMatrix(db::Database& db, const QString& country, const QString& matrixName);

// What the database knows of a listed sample's ID: whether stored lines carry it, and the MRL
// matrix that its stored lines carry (the highest matrix id), with the matrix's country and name.
struct StoredSampleNoFacts {
    bool stored = false;
    std::optional<qint64> matrixId;
    bool matrixFound = false; // the matrix row exists: country and name are its own
    QString country;
    QString matrixName;
};
// At most three small reads; nothing is read for an empty number.
StoredSampleNoFacts ReadStoredSampleNoFacts(db::Database& db, const QString& sampleNo);

} // namespace pelmora::registration
