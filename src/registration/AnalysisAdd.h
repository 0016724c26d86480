#pragma once

#include "registration/CatalogueReader.h"
#include "registration/SampleRecord.h"

#include <QStringList>

// Add of the analysis selection: the items and groups checked in the catalogue become lines of the
// sample's working list, filled from the catalogue with the MRL values of the sample's matrix and
// the items' ISO marks. Works in memory; the catalogue is read with four queries whatever is checked.
namespace pelmora::registration {

// A checked entry of the catalogue and the name it showed under.
struct CheckedAnalysis {
    qint64 id = 0;
    QString name;
};

// A checked group with its checked member items, in tree order.
struct CheckedGroup {
    CheckedAnalysis group;
    QList<CheckedAnalysis> members;
};

// What is checked: single items in list order, then groups in tree order.
struct AnalysisSelection {
    QList<CheckedAnalysis> items;
    QList<CheckedGroup> groups;
};

struct AddAnalysesOutcome {
    enum class Status {
        Added,           // the lines were added (perhaps none)
        DuplicateSample, // two samples of the job are alike: nothing changed
    };
    Status status = Status::Added;
    // "Sample Entered" when a line of the list is "SE" after Add; empty when the job's status word stays.
    std::optional<QString> jobStatusText;
    QStringList leftOut;  // entries that left the catalogue (or their group) since it was shown
    QStringList unpriced; // entries without a price in the catalogue: not added
};

// What a new line takes from its catalogue entry: method, instrument, analyst, active "A".
void FillNewLineFromAnalysis(workflow::AnalysisLineFields& line, const CatalogueAnalysis& analysis);
// What a new item line or member item takes from its catalogue item: the above, the entry status
// ("A" for the item type approved on entry, else "SE"), ISO marks, defaults and the matrix's values.
void FillNewLineFromItem(workflow::AnalysisLineFields& line, const CatalogueItem& item,
                         const workflow::IsoMarkTexts& iso);

// True when two samples of the job have the same sample type, description and customer reference.
bool HasDuplicateJobSample(const QList<SampleRecord>& samples);

// Appends the selection to lines: a checked item that is not an item line yet becomes one; a
// checked group that is a line already gets the checked members it lacks (in name order) and is
// priced again; any other checked group becomes a new group line with its checked members. Then
// group lines whose members are all approved (or cancelled) become approved, and a line with a
// member in "SE" becomes "SE". Nothing changes when the job holds duplicate samples.
AddAnalysesOutcome AddAnalyses(QList<workflow::TestLineRecord>& lines, const AnalysisSelection& selection,
                               std::optional<qint64> matrixMrlId, const QList<SampleRecord>& jobSamples,
                               CatalogueReader& catalogue);

} // namespace pelmora::registration
