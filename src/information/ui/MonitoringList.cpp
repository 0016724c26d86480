/*
 * Describes the monitoring list as data: each column names its query field, header and width, and
 * where needed a sort type or a function that turns the raw value into display text. The position
 * of a column here must agree with the MonitoringColumn enum, since both number the columns in the
 * same order.
 */
#include "information/ui/MonitoringList.h"

#include "widgets/QueryTableModel.h"
#include "widgets/Twips.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::information::ui {

namespace {

QString statusWord(const QVariant& code)
{
    return workflow::StatusCodeToText(code.toString());
}

// A null or empty sample number reads as "N/A"; other values are shown unchanged.
QString sampleId(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

} // namespace

QList<widgets::QueryColumn> MonitoringColumns()
{
    using widgets::ListSortType;
    // Leaves the sort type and the formatter at the defaults of QueryColumn.
    const auto text = [](const char* field, const char* header, int twips) {
        return widgets::QueryColumn{.field = QString::fromLatin1(field),
                                    .header = QString::fromUtf8(header),
                                    .width = widgets::widthOfTwips(twips)};
    };
    const auto day = [](const char* field, const char* header, int twips) {
        return widgets::QueryColumn{.field = QString::fromLatin1(field),
                                    .header = QString::fromUtf8(header),
                                    .width = widgets::widthOfTwips(twips),
                                    .sort = ListSortType::Date};
    };
    // Counted from 0, "receive_date" is ReceivedColumn (0), "id" is JobIdColumn (13) and
    // "customer_address" is CertificateAddressColumn (16). A column inserted or moved here needs
    // the same change in the enum. The columns "id" and "inv_no" get width 0, so they carry their
    // values without taking room.
    return {
        day("receive_date", "Received Date", 1200),
        text("job_no", "Batch No", 1200),
        {.field = QStringLiteral("sample_no"),
         .header = QStringLiteral("Sample ID"),
         .width = widgets::widthOfTwips(1100),
         .format = sampleId},
        text("sample_description", "Sample Description", 2100),
        text("customer_reference", "Customer's reference", 2300),
        day("due_date", "Due Date", 1100),
        day("last_approve_date", "Last Approved Date", 1100),
        day("sendmail_date", "Sending Mail", 1100),
        text("piority", "Priority", 800),
        {.field = QStringLiteral("status"),
         .header = QStringLiteral("Batch Status"),
         .width = widgets::widthOfTwips(1200),
         .format = statusWord},
        {.field = QStringLiteral("sample_status"),
         .header = QStringLiteral("Sample Status"),
         .width = widgets::widthOfTwips(1200),
         .format = statusWord},
        day("report_date", "Reported Date", 1100),
        text("customer", "Customer", 2100),
        {.field = QStringLiteral("id"), .header = QStringLiteral("id"), .width = 0, .sort = ListSortType::LongNumber},
        text("inv_no", "", 0),
        text("cus_invoice_address", "Invoice adress", 1000),
        text("customer_address", "Certificate adress", 1000),
    };
}

} // namespace pelmora::information::ui
