#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::sampledetail {

// The lines of one sample as the detail lists show them: storage of the lists' own, apart from
// the registration's job model. Texts that the database holds as NULL are empty.

// A detail line (a member item of a group line), not cancelled.
struct JobDetailItem {
    QString ItemName;
    QString MethodDetail;
    QString AnalystName;
    QString Status;       // status code
    QString ApproverName; // the lab manager, else the section manager, else the team leader
};

// An item line or a group line.
struct JobDetailLine {
    qint64 Id = 0;
    QString Name; // the item's name, or the group's
    QString MethodDetail;
    QString AnalystName;
    std::optional<double> Amount;
    QString Status;       // status code
    QString ApproverName; // as on a detail line; always empty on a group line
    QList<JobDetailItem> Details;
};

struct JobDetailSample {
    QString SampleNo;
    QString CustomerReference;
    QString SampleDescription;  // the description of the last line in list order
    QString Note;               // the greatest note among the sample's lines
    QList<JobDetailLine> Lines; // in list order
};

} // namespace pelmora::sampledetail
