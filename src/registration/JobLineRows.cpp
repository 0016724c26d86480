/*
 * Loads a job's stored test lines and group items with two queries, one per table. ReadJobSamples
 * folds the flat line rows into samples by StoredSampleKey, while ReadJobDetails returns the group
 * items keyed by line id, to be matched with the lines' Id. Both select lists end in the same
 * block of work columns, which readWork reads from a starting offset. The column enums mirror the
 * select lists by position, so a column added to a query has to be added to its enum at the same
 * place.
 */
#include "registration/JobLineRows.h"

#include "db/Query.h"
#include "registration/SampleCommodity.h"
#include "workflow/GroupLinePricing.h"

namespace pelmora::registration {

namespace {

// What makes stored lines one sample: the columns that every line of a sample carries alike.
struct StoredSampleKey {
    QString sampleNo; // '' while the sample has no sample ID
    qint64 sampleTypeId = 0;
    QString labIden;
    QString customerReference;
    QString sampleDescription;
    qint64 commodityId = 0;
    qint64 firstChemistId = 0;

    bool operator==(const StoredSampleKey&) const = default;
};

// QHash needs equal keys to hash alike, which holds because the hash takes in the same seven
// fields that the defaulted comparison checks.
size_t qHash(const StoredSampleKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.sampleNo, key.sampleTypeId, key.labIden, key.customerReference, key.sampleDescription,
                      key.commodityId, key.firstChemistId);
}

// The work on an analysis, which lines and group items carry in the same columns: one block of
// each select list, starting at the query's own offset.
QString workColumns(const QString& table)
{
    // Only the table alias is filled in; an.name is fixed text, so a query that uses this block
    // has to join the analyst's staff row under the alias an.
    return QStringLiteral(
               "%1.method_detail, %1.method_id, %1.method_code, %1.instrument_id, %1.analysts_staff, an.name, %1.status,"
               " %1.result, %1.result_date, %1.process_date, %1.unit, %1.commence_date, %1.scope, %1.matrix_mrl_id,"
               " %1.mrl_value, %1.hq_loq_value, %1.unit_value, %1.detected_value, %1.apply_detection, %1.apply_mrl,"
               " %1.half_mrl")
        .arg(table);
}

// Positions inside the block of workColumns, counted from 0 and not from the start of the row.
// MatrixMrlId is 13, so in the lines query, where the block starts at 23, it is column 36.
enum WorkColumn {
    MethodDetail,
    MethodId,
    MethodCode,
    InstrumentId,
    AnalystsStaff,
    AnalystName,
    Status,
    Result,
    ResultDate,
    ProcessDate,
    Unit,
    CommenceDate,
    Scope,
    MatrixMrlId,
    MrlValue,
    HqLoqValue,
    UnitValue,
    DetectedValue,
    ApplyDetection,
    ApplyMrl,
    HalfMrl,
};

// Positions in the select list of kLinesQuery. LineWork is the first column of the work block and
// has to stay last.
enum LineColumn {
    LineId,
    SampleNo,
    SampleTypeId,
    LabIden,
    CustomerReference,
    SampleDescription,
    CommodityId,
    FirstChemistId,
    SampleCode,
    CommodityCode,
    CommodityName,
    CommodityActive,
    FirstChemistName,
    ItemId,
    GroupId,
    ItemName,
    GroupName,
    GroupPrice,
    GroupMembers,
    LineAmount,
    LineOrderNo,
    PriceGroupType,
    AnalystFound,
    LineWork,
};

// Positions in the select list of kDetailsQuery. The work block starts at DetailWork, 8, so a
// group item's Result is column 8 + 7 = 15.
enum DetailColumn {
    GroupLineId,
    DetailId,
    DetailSystemStaff,
    DetailSystemDate,
    DetailItemId,
    DetailItemName,
    DetailAmount,
    DetailOrderNo,
    DetailWork
};

// Sample type, commodity and first chemist are inner joins, so a line lacking one of them yields
// no row. The analyst is a left join: a line without one still returns a row, with an.id NULL, and
// can still bring its sample into being. The order by id decides the order of the samples and of
// their lines.
const QString kLinesQuery =
    QStringLiteral(
        "SELECT sg.id, sg.sample_no, sg.sample_id, sg.lab_iden, sg.customer_reference, sg.sample_description,"
        " sg.commodity_id, sg.first_chemist, sp.code, co.bkk_code, co.name, co.active, fc.name,"
        " sg.item_maintance_id, sg.group_item_maintance_id, im.name, gi.name, gi.price,"
        " CASE WHEN sg.group_item_maintance_id IS NULL THEN 0"
        "  ELSE (SELECT count(*) FROM grouping gp WHERE gp.group_item_id = sg.group_item_maintance_id) END,"
        " sg.amount, sg.order_no, sg.PirceGroupType, an.id, %1"
        " FROM sample_regis_group sg"
        " JOIN sample sp ON sp.id = sg.sample_id"
        " JOIN commodity co ON co.id = sg.commodity_id"
        " JOIN staff fc ON fc.id = sg.first_chemist"
        " LEFT JOIN staff an ON an.id = sg.analysts_staff"
        " LEFT JOIN item_maintance im ON im.id = sg.item_maintance_id"
        " LEFT JOIN group_item_maintance gi ON gi.id = sg.group_item_maintance_id"
        " WHERE sg.sample_regis_id = :job"
        " ORDER BY sg.id")
        .arg(workColumns(QStringLiteral("sg")));

// The job is reached through the line, as a group item row is tied to its line here. The sort lets
// ReadJobDetails build each list in order by plain appending.
const QString kDetailsQuery =
    QStringLiteral(
        "SELECT sd.sample_regis_group_id, sd.id, sd.system_staff, sd.system_date, sd.item_maintance_id, i.name,"
        " sd.amount, sd.order_no, %1"
        " FROM sample_regis_detail sd"
        " JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
        " JOIN item_maintance i ON i.id = sd.item_maintance_id"
        " JOIN staff an ON an.id = sd.analysts_staff"
        " WHERE sg.sample_regis_id = :job"
        " ORDER BY sd.sample_regis_group_id, sd.order_no, sd.id")
        .arg(workColumns(QStringLiteral("sd")));

std::optional<QDateTime> optDateTime(const db::Query& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return q.dateTime(column);
}

// Keeps a NULL column apart from an empty text, a difference that a plain text read would lose.
std::optional<QString> optText(const db::Query& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return q.text(column);
}

// A one-letter flag as stored, without the blank padding of char(1).
QString flag(const db::Query& q, int column)
{
    return q.text(column).trimmed();
}

// Fills the fields that lines and group items share; first is the column where the query's work
// block begins.
void readWork(const db::Query& q, int first, workflow::AnalysisLineFields& fields)
{
    fields.MethodDetail = q.text(first + MethodDetail);
    fields.MethodId = q.optInt64(first + MethodId);
    fields.MethodCode = q.text(first + MethodCode);
    fields.InstrumentId = q.optInt64(first + InstrumentId);
    fields.AnalystsStaff = q.optInt64(first + AnalystsStaff);
    fields.AnalystName = q.text(first + AnalystName);
    fields.Status = q.text(first + Status).trimmed();
    fields.Result = q.text(first + Result);
    fields.ResultDate = optDateTime(q, first + ResultDate);
    fields.ProcessDate = optDateTime(q, first + ProcessDate);
    fields.Unit = optText(q, first + Unit);
    fields.CommenceDate = optDateTime(q, first + CommenceDate);
    fields.Scope = q.text(first + Scope);
    fields.MatrixMrlId = q.optInt64(first + MatrixMrlId);
    fields.MrlValue = q.optReal(first + MrlValue);
    fields.HqLoqValue = q.optReal(first + HqLoqValue);
    fields.UnitValue = q.text(first + UnitValue);
    fields.DetectedValue = q.optInt64(first + DetectedValue);
    fields.ApplyDetection = flag(q, first + ApplyDetection);
    fields.ApplyMrl = flag(q, first + ApplyMrl);
    fields.HalfMrl = flag(q, first + HalfMrl);
    // Every line of a stored job counts as active, whatever its catalogue row says now.
    fields.Active = QStringLiteral("A");
}

// A group line carries the group's current price and size, and none of the ISO scope and MRL
// values that its items carry.
void readGroupLine(const db::Query& q, workflow::TestLineRecord& line)
{
    line.Flag = QStringLiteral("g");
    line.ItemId = q.int64(GroupId);
    line.Name = q.text(GroupName);
    line.PriceGroup = q.real(GroupPrice);
    line.CountGroup = q.int64(GroupMembers);
    // readWork has already copied these from the line's own row, so the clearing must come after
    // it. MatrixMrlId is left as read.
    line.Scope.clear();
    line.MrlValue.reset();
    line.HqLoqValue.reset();
    line.UnitValue.clear();
    line.DetectedValue.reset();
    line.ApplyDetection.clear();
    line.ApplyMrl.clear();
    line.HalfMrl.clear();
}

// Reads the work block first, because readGroupLine then overwrites part of it. The line's group
// items are not filled in here.
workflow::TestLineRecord readLine(const db::Query& q)
{
    workflow::TestLineRecord line;
    readWork(q, LineWork, line);
    line.Id = q.int64(LineId);
    line.LoadedId = line.Id;
    line.LabIden = q.text(LabIden);
    line.CustomerReference = q.text(CustomerReference);
    line.Amount = q.real(LineAmount);
    line.OrderNo = int(q.int64(LineOrderNo));
    line.PirceGroupType = flag(q, PriceGroupType);
    // The group column alone decides the kind of line: NULL means a single item, and otherwise
    // ItemId holds the id of the group.
    if (q.isNull(GroupId)) {
        line.Flag = QStringLiteral("i");
        line.ItemId = q.int64(ItemId);
        line.Name = q.text(ItemName);
        line.PriceGroup = line.Amount;
    } else {
        readGroupLine(q, line);
    }
    return line;
}

// Builds a sample from the first row of its key. The lines and the MRL matrix are left to
// ReadJobSamples, which gathers them over all rows of the key.
SampleRecord readSample(const db::Query& q, const StoredSampleKey& key)
{
    SampleRecord sample;
    sample.SampleId = key.sampleTypeId;
    sample.SampleCode = q.text(SampleCode);
    sample.SampleDescription = key.sampleDescription;
    sample.CustomerReference = key.customerReference;
    // SampleNo stays unset for a sample without a sample ID, instead of holding an empty text.
    if (!key.sampleNo.isEmpty())
        sample.SampleNo = key.sampleNo;
    sample.LabIden = key.labIden;
    sample.CommodityId = key.commodityId;
    sample.CommodityName = CommodityText(q.text(CommodityCode), q.text(CommodityName), q.text(CommodityActive));
    sample.FirstChemistId = key.firstChemistId;
    sample.FirstChemist = q.text(FirstChemistName);
    return sample;
}

workflow::TestDetailRecord readDetail(const db::Query& q)
{
    workflow::TestDetailRecord detail;
    readWork(q, DetailWork, detail);
    detail.Id = q.int64(DetailId);
    detail.NumericId = *detail.Id;
    detail.SystemStaff = q.optInt64(DetailSystemStaff);
    detail.SystemDate = optDateTime(q, DetailSystemDate);
    detail.ItemMaintanceId = q.int64(DetailItemId);
    detail.ItemName = q.text(DetailItemName);
    // A group item's amount is rounded on reading, whereas readLine takes the line's amount as
    // stored.
    detail.Amount = workflow::RoundHalfToEven(q.real(DetailAmount));
    detail.OrderNo = int(q.int64(DetailOrderNo));
    return detail;
}

} // namespace

QList<SampleRecord> ReadJobSamples(db::Database& db, qint64 jobId)
{
    db::Query q(db, kLinesQuery);
    q.bind(QStringLiteral(":job"), jobId).exec();
    QList<SampleRecord> samples;
    // Holds positions and not pointers, since appending to samples can move its elements.
    QHash<StoredSampleKey, qsizetype> indexOf;
    while (q.next()) {
        // The values are matched to the key's fields by position, and several share a type, so a
        // swapped pair would compile and group the lines wrongly.
        const StoredSampleKey key{q.text(SampleNo),          q.int64(SampleTypeId),     q.text(LabIden),
                                  q.text(CustomerReference), q.text(SampleDescription), q.int64(CommodityId),
                                  q.int64(FirstChemistId)};
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(key, samples.size());
            samples.append(readSample(q, key));
        }
        SampleRecord& sample = samples[*found];
        // The sample's MRL matrix is the largest of its lines'.
        const std::optional<qint64> matrix = q.optInt64(int(LineWork) + MatrixMrlId);
        // This runs before the analyst is checked, so a line that is not listed still counts.
        // Lines with matrix 3, none and 7 give the sample 7.
        if (matrix && (!sample.MatrixMrlId || *matrix > *sample.MatrixMrlId))
            sample.MatrixMrlId = matrix;
        // A line without an existing analyst is dropped here only, so a sample can come back with
        // an empty list of lines.
        if (!q.isNull(AnalystFound))
            sample.Lines.append(readLine(q));
    }
    return samples;
}

// A line without group items has no entry in the result. An entry can belong to a line that
// ReadJobSamples left out, as this query does not look at the line's own analyst.
QHash<qint64, QList<workflow::TestDetailRecord>> ReadJobDetails(db::Database& db, qint64 jobId)
{
    db::Query q(db, kDetailsQuery);
    q.bind(QStringLiteral(":job"), jobId).exec();
    QHash<qint64, QList<workflow::TestDetailRecord>> details;
    while (q.next())
        details[q.int64(GroupLineId)].append(readDetail(q));
    return details;
}

} // namespace pelmora::registration
