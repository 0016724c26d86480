/*
 * Fills a test catalogue once and then builds job records that refer to it. The constructor writes
 * the catalogue rows and keeps their ids in the members; the builders read those ids without
 * touching the database, so the records they return have no stored ids yet. A job is written by
 * store(), which storeSimpleJob() calls as its last step.
 */
#include "StoredJobs.h"

#include "support/InsertedId.h"

namespace pelmora::registration::test {

namespace {

// Derives the other texts from the short name: "AAAA" gives the name "AAAA body" and the mark "A".
// The order number is passed separately, so it need not follow the order of insertion.
qint64 addMark(db::Database& db, const QString& shortName, int orderNo)
{
    return pelmora::test::insertedId(
        db,
        "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES (:name, :short, :mark, 'Active', :order)"
        " RETURNING id",
        {{":name", shortName + " body"}, {":short", shortName}, {":mark", shortName.left(1)}, {":order", orderNo}});
}

} // namespace

StoredJobs::StoredJobs(db::Database& db) : catalogue(db), m_writer(db)
{
    // The order of these calls matters, because later rows take the ids of earlier ones: the
    // instrument goes into the method, the method and analyst into the items, and the items into
    // the group.
    malee = catalogue.addStaff("MALEE", "Malee");
    somchai = catalogue.addStaff("SOMCHAI", "Somchai");
    icpOes = catalogue.addInstrument("ICP");
    icp = catalogue.addMethod("ICP-01", "ICP-OES", icpOes);
    lead = catalogue.addItem({.name = "Lead", .price = 300, .methodId = icp, .staffId = malee});
    cadmium = catalogue.addItem({.name = "Cadmium", .price = 400, .methodId = icp, .staffId = malee});
    moisture = catalogue.addItem({.name = "Moisture", .price = 100, .methodId = icp, .staffId = somchai});
    // The group costs 650, less than the 300 + 400 = 700 of its two items. heavyMetalsLine()
    // repeats the 650 as PriceGroup, so the two figures must stay equal.
    heavyMetals = catalogue.addGroup("Heavy metals", 650, icp, malee, {lead, cadmium});
    // item() and groupItem() look names up here, so a further item needs an entry too; an unknown
    // id would give an empty name.
    m_itemNames = {{lead, "Lead"}, {cadmium, "Cadmium"}, {moisture, "Moisture"}};
    rice = catalogue.addCommodity("RC01", "Rice", "A");
    riceType = catalogue.addSampleType("RICE", rice);
    wheatType = catalogue.addSampleType("WHEAT", rice);
    customer = pelmora::test::insertedId(
        db,
        "INSERT INTO customer (code, name, address, active, special_discount, system_staff, system_date, update_staff, update_date)"
        " VALUES ('TRE', 'Thai Rice Export', '12 Rama IV Road', 'A', 5, 1, '2015-01-01', 1, '2015-01-01') RETURNING id");
    // Marks come in the order of the bodies: B before A.
    markA = addMark(db, "AAAA", 2);
    markB = addMark(db, "BBBB", 1);
}

JobHeader StoredJobs::header(const QString& batchNo, const QString& regisFlag) const
{
    JobHeader h;
    h.RegisFlag = regisFlag;
    h.BatchNo = batchNo;
    h.SystemStaff = 1;
    h.SystemDate = QDateTime(QDate(2015, 6, 12), QTime(9, 30, 15, 250));
    h.ReceiveDate = QDate(2015, 6, 12);
    h.ReceiveBy = malee;
    // StoredJobWriter stores the ids but not the names beside them, so these texts must repeat
    // those of the catalogue for the header to equal a loaded one.
    h.ReceiveByName = "Malee";
    h.DueDate = QDate(2015, 6, 19);
    h.CustomerId = customer;
    h.CustomerName = "Thai Rice Export";
    h.CustomerAddress = "12 Rama IV Road";
    h.CustomerIdCer = customer;
    h.CustomerCert = "Thai Rice Export Co.";
    h.CusInvoiceAddress = "Bangkok";
    h.Vat = 7;
    h.Discount = 2.5;
    h.CurrencyId = 1;
    h.CurrencyCode = "THB";
    h.ExRate = 1;
    h.TermOfPayment = "30 days";
    h.FlagUrgent = "U";
    h.MaSbs = "N/A";
    h.PackagingDetail = "Sample is contained in plastic bag";
    h.PhysicalCheckBy = somchai;
    h.PhysicalCheckByName = "Somchai";
    h.Remarks = "Keep dry";
    h.ReceptionNote = "Two bags";
    h.Status = "SE";
    return h;
}

SampleRecord StoredJobs::sample(const std::optional<QString>& sampleNo, qint64 sampleType, const QString& reference,
                                QList<workflow::TestLineRecord> lines) const
{
    SampleRecord s;
    s.SampleId = sampleType;
    s.SampleCode = sampleType == riceType ? "RICE" : "WHEAT";
    s.SampleDescription = "Jasmine rice";
    s.CustomerReference = reference;
    s.SampleNo = sampleNo;
    s.CommodityId = rice;
    s.CommodityName = "RC01 Rice";
    s.FirstChemist = "Somchai";
    s.FirstChemistId = somchai;
    s.Lines = std::move(lines);
    // Runs over s.Lines because lines has been moved from. The writer stores the reference and
    // LabIden of the sample, not those of the line, so the copies in the lines must agree with the
    // sample.
    for (workflow::TestLineRecord& line : s.Lines) {
        line.CustomerReference = reference;
        line.LabIden = s.LabIden;
    }
    return s;
}

void StoredJobs::fillWork(workflow::AnalysisLineFields& f, const QString& status) const
{
    f.MethodDetail = "ICP-OES";
    f.MethodId = icp;
    f.MethodCode = "ICP-01";
    f.InstrumentId = icpOes;
    f.AnalystName = "Malee";
    f.AnalystsStaff = malee;
    f.Status = status;
    f.Active = "A";
}

workflow::TestLineRecord StoredJobs::item(qint64 itemId, int orderNo, double amount, const QString& status) const
{
    workflow::TestLineRecord line;
    fillWork(line, status);
    line.Flag = "i";
    line.ItemId = itemId;
    line.Name = m_itemNames.value(itemId);
    line.OrderNo = orderNo;
    line.Amount = amount;
    line.PriceGroup = amount;
    line.PirceGroupType = "Y";
    line.Scope = "In Scope";
    return line;
}

workflow::TestLineRecord StoredJobs::heavyMetalsLine(QList<workflow::TestDetailRecord> items, double amount,
                                                     const QString& status) const
{
    workflow::TestLineRecord line;
    fillWork(line, status);
    line.Flag = "g";
    line.ItemId = heavyMetals;
    line.Name = "Heavy metals";
    line.Amount = amount;
    line.PriceGroup = 650;
    line.CountGroup = 2;
    // The size has to be read before items is moved away on the next line. Two items give "Y", one
    // or three give "N", while CountGroup stays 2 in either case.
    line.PirceGroupType = items.size() == 2 ? "Y" : "N";
    line.Details = std::move(items);
    return line;
}

workflow::TestDetailRecord StoredJobs::groupItem(qint64 itemId, int orderNo, qint64 amount, const QString& status) const
{
    workflow::TestDetailRecord detail;
    fillWork(detail, status);
    detail.ItemMaintanceId = itemId;
    detail.ItemName = m_itemNames.value(itemId);
    detail.OrderNo = orderNo;
    detail.Amount = amount;
    detail.SystemStaff = 1;
    detail.SystemDate = QDateTime(QDate(2015, 6, 12), QTime(9, 30));
    detail.Scope = "In Scope";
    return detail;
}

// The items cost 300 + 400, but their line is charged the group price of 650. The records are
// local, so the caller gets the job id alone; a test that needs line ids has to build its own
// records and call store().
qint64 StoredJobs::storeSimpleJob(const QString& batchNo, const QString& regisFlag, const QString& sampleNo,
                                  const QString& status)
{
    JobHeader h = header(batchNo, regisFlag);
    QList<SampleRecord> samples{
        sample(sampleNo, riceType, "Lot 1",
               {item(moisture, 1, 100, status),
                heavyMetalsLine({groupItem(lead, 2, 300, status), groupItem(cadmium, 3, 400, status)}, 650, status)})};
    return store(h, samples);
}

} // namespace pelmora::registration::test
