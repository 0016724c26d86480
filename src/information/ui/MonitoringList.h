#pragma once

#include <QList>

namespace pelmora::widgets {
struct QueryColumn;
}

namespace pelmora::information::ui {

// The columns of the monitoring list, in the window's order.
enum MonitoringColumn {
    ReceivedColumn,
    JobNoColumn,
    SampleIdColumn,
    DescriptionColumn,
    ReferenceColumn,
    DueColumn,
    LastApprovedColumn,
    SendingMailColumn,
    PriorityColumn,
    BatchStatusColumn,
    SampleStatusColumn,
    ReportedColumn,
    CustomerColumn,
    JobIdColumn,
    InvoiceColumn,
    InvoiceAddressColumn,
    CertificateAddressColumn,
};

// The column declarations of the monitoring list: headers, widths, how each value reads and sorts.
QList<widgets::QueryColumn> MonitoringColumns();

} // namespace pelmora::information::ui
