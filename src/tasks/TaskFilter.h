#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::tasks {

// One analyst of the analyst box: a staff member, by id, with the name shown and the section that
// the task rights test (none when the staff row has no section).
struct TaskAnalyst {
    qint64 staffId = 0;
    QString name;
    std::optional<qint64> sectionId;
};

// The filter panel of a task screen as a value: what a search lists and what the job assignment
// print selects. Every task screen fills one from its own controls; where the screens differ
// (when the job type applies, which status words they offer, whether item and method are read)
// the screen decides what it puts in, and the meaning of each field stays the same:
//
//   receivedFrom/To  whole days of the job's receive date, [from, to + 1 day); either may be open
//   itemId, methodId the line's analysis item and method; none: any
//   regisFlag        the job kind, 'L' (JBL) or 'I' (JBI); always applied
//   batchNo          the plain batch number yy/nnnnn as typed (a partly typed number finds
//                    nothing); empty: any
//   sampleNo         the sample ID as typed; empty: any
//   jobType          the job (shipment) type when it applies: "MA/SBS" stands for every type but
//                    'N/A', any other text for that type; none: any type
//   analyst          the line's analyst; none: every analyst ("ALL")
//   statuses         the line status codes listed (see statusCodes); always applied, and an
//                    empty code matches nothing
//   analystPattern, itemPattern, methodPattern
//                    LIKE patterns as typed ("%" and "_" act as wildcards, case ignored) on the
//                    analyst's name, the test item and the method detail; empty: any
struct TaskFilter {
    std::optional<QDate> receivedFrom;
    std::optional<QDate> receivedTo;
    std::optional<qint64> itemId;
    std::optional<qint64> methodId;
    QString regisFlag = QStringLiteral("L");
    QString batchNo;
    QString sampleNo;
    std::optional<QString> jobType;
    std::optional<TaskAnalyst> analyst;
    QStringList statuses;
    QString analystPattern;
    QString itemPattern;
    QString methodPattern;

    // The status codes of a status box's text: the pair P and RR for "Processing & Reworked",
    // otherwise the one code of the word (StatusTextToCode), "" for a word that is no status.
    static QStringList statusCodes(const QString& statusText);
};

// The status word that stands for the lines in work and those sent back to the analyst.
inline const QString kProcessingAndReworked = QStringLiteral("Processing & Reworked");
// The job type entry that means every job type, and the one that means every shipment type.
inline const QString kAllJobTypes = QStringLiteral("ALL");
inline const QString kShipmentJobTypes = QStringLiteral("MA/SBS");
// The analyst entry that means every analyst, and the section id that the task rights give it
// (no section has it).
inline const QString kAllAnalysts = QStringLiteral("ALL");
constexpr qint64 kAllAnalystsSection = -99;

} // namespace pelmora::tasks
