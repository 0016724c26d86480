#pragma once

#include "sampledetail/JobDetail.h"

#include <QDialog>
#include <optional>

class QLabel;

namespace pelmora::db {
class Database;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::sampledetail::ui {

class JobDetailList;

// The older, read-only list of one sample's lines that the task screens open: each line with its
// method, analyst, price and status, group lines followed by their detail lines. It keeps the job
// and sample it was opened with and the lines it read in storage of its own; nothing refreshes it
// while it is open.
class frmShowreport : public QDialog {
    Q_OBJECT
public:
    explicit frmShowreport(shell::WindowContext& context);

    QLabel* Label10;
    JobDetailList* LVJobDetail;

private:
    void LoadSampleLines();

    db::Database& m_db;
    const std::optional<qint64> m_jobId;
    const QString m_sampleNo;
    std::optional<JobDetailSample> m_samples;
};

} // namespace pelmora::sampledetail::ui
