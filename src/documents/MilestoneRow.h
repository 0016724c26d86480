#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pelmora::documents {

// What the certificate department records per sample, in the order of the screen: four document
// milestones, each a date, and a remark.
enum class Milestone { Raw, SendCer, ReceiveOri, SendMail, Remark };
inline constexpr std::array<Milestone, 5> kMilestones = {Milestone::Raw, Milestone::SendCer, Milestone::ReceiveOri,
                                                         Milestone::SendMail, Milestone::Remark};
inline constexpr int kMilestoneDates = 4;

// The milestones of one sample: a date per dated milestone (none when empty) and the remark.
struct MilestoneValues {
    std::array<std::optional<QDate>, kMilestoneDates> dates;
    QString remark;

    std::optional<QDate>& date(Milestone milestone) { return dates[std::size_t(milestone)]; }
    const std::optional<QDate>& date(Milestone milestone) const { return dates[std::size_t(milestone)]; }
    // True when the two hold the same value for the milestone.
    bool sameAs(const MilestoneValues& other, Milestone milestone) const
    {
        return milestone == Milestone::Remark ? remark == other.remark : date(milestone) == other.date(milestone);
    }
};

// One sample of the milestone list: its job and sample, the milestones as loaded and as edited
// since, and who set each dated milestone last ("-" for a staff id without a staff row).
struct MilestoneRow {
    QString jobReference; // "JBL" or "JBI" and the batch number
    QString sampleNo;
    QString jobStatus; // the job's status code, for display only
    std::optional<QDate> receiveDate;
    std::optional<QDate> approveDate;
    QString docYn; // "Y" when a live PDF document is filed for the sample
    MilestoneValues loaded;
    MilestoneValues working;
    std::array<QString, kMilestoneDates> editedBy;

    bool changed(Milestone milestone) const { return !working.sameAs(loaded, milestone); }
    QList<Milestone> changedMilestones() const
    {
        QList<Milestone> changed;
        for (Milestone milestone : kMilestones) {
            if (this->changed(milestone))
                changed.append(milestone);
        }
        return changed;
    }
};

} // namespace pelmora::documents
