#pragma once

#include "sampledetail/JobDetail.h"
#include "sampledetail/JobDetailRows.h"

#include <QTreeWidget>
#include <optional>

namespace pelmora::sampledetail::ui {

// The read-only list of a sample's lines, LVJobDetail of both detail windows: the columns of its
// set, each line followed by its detail lines. Rows keep the order of the sample's lines; the
// list does not sort.
class JobDetailList : public QTreeWidget {
    Q_OBJECT
public:
    JobDetailList(JobDetailColumns columns, QWidget* parent = nullptr);

    // Replaces the rows by those of the sample; no sample leaves the list empty.
    void showSample(const std::optional<JobDetailSample>& sample);

private:
    JobDetailColumns m_columns;
};

} // namespace pelmora::sampledetail::ui
