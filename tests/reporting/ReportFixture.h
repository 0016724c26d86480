#pragma once

#include "reporting/ReportApplication.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace pelmora::test {

// A small sample table with a view over it, and a temporary report folder to write templates in.
//   id  sample_no  customer          qty  price   received    stamped              note
//   1   57-00001   Alpha Foods       10   12.50   2015-06-01  2015-06-01 08:00     NULL
//   2   57-00002   Alpha Foods        5    3.25   2015-06-15  2015-06-15 23:30     'rush'
//   3   57-00003   บริษัท ข้าวไทย     7  100.00   2015-06-30  2015-06-30 12:00     'o''k'
//   4   57-00004   Beta_Trade         0    0.00   2015-07-01  2015-07-01 00:00     NULL
class ReportFixture : public DbTest {
protected:
    void SetUp() override;

    // Writes reports/<name>.html (name in the report folder, "/" for sub-folders).
    void writeTemplate(const QString& relativePath, const QString& text);
    std::unique_ptr<reporting::ReportDocument> open(const QString& reportName);
    // Ids of view_rep_sample rows that a condition selects, in id order.
    QList<qint64> select(const reporting::Condition& condition);
    // Adds n more rows (ids 5..) for long listings.
    void addRows(int n);
    // The text of a PDF file in reading order (pdftotext -raw).
    static QString pdfText(const QString& path);
    // "w1 w2 ... wN": a text long enough to run over pages, each word telling its place.
    static QString numberedWords(int count);

    QTemporaryDir folder;
    std::unique_ptr<reporting::ReportApplication> application;
};

} // namespace pelmora::test
