/*
 * Turns one row of a line view into an ApprovalLine. The select list, the joins and the field
 * numbers of the reader form one contract: a caller puts ApprovalLineColumns() first in its
 * SELECT, names the view "v", adds ApprovalLineJoins(), runs the query and passes the current row
 * to ReadApprovalLine. Columns are read by position, not by name, so a column added, removed or
 * moved in the text needs the same change in the enum. The MRL marks are worked out last, from the
 * fields already read.
 */
#include "approval/ApprovalLineReader.h"

#include "db/Query.h"

namespace pelmora::approval {

namespace {

// The columns read, in the order of kApprovalLineColumns.
enum Field {
    Flag,
    ItemId,
    JobId,
    GroupLineId,
    RegisFlag,
    JobBatchNo,
    JobNo,
    ReceiveDate,
    RecOrder,
    DueDate,
    MaSbs,
    ReceptionNote,
    Customer,
    SampleNo,
    SampleDescription,
    CustomerReference,
    TestItem,
    MethodId,
    MethodDetail,
    Analyst,
    SectionName,
    Status,
    Result,
    Unit,
    ResultDate,
    CommenceDate,
    Remarks,
    Mdl,
    Loq,
    UValue,
    MdlDefault,
    LoqDefault,
    UValueDefault,
    MatrixMrlId,
    MrlValue,
    HqLoqValue,
    UnitValue,
    DetectedValue,
    TmpDetectedValue,
    ApplyDetection,
    ApplyMrl,
    HalfMrl,
    Caution,
    Detected,
    DueOver,
    DocAmt,
    LeaderId,
    TeamLeader,
    TeamSdms,
    LastApprover,
    // One past the last column, so it equals the number of columns: LastApprover is 49 and this is
    // 50. It has to stay the last entry, because a query's own columns start at this index.
    FieldCount,
};

} // namespace

QString ApprovalLineColumns()
{
    return QStringLiteral(
        "v.flag, v.item_id, v.id, v.Sample_regis_group_id, v.regis_flag, v.job_batch_no, v.batch_no, v.receive_date,"
        " v.rec_order, v.due_date, v.ma_sbs, v.reception_note, v.customer, v.sample_no, v.sample_description,"
        " v.customer_reference, v.test_item, v.method_id, v.method_detail, v.analysts_staff, v.section_name, v.status,"
        " v.result, v.unit, v.result_date, v.commence_date, v.remarks, v.mdl, v.loq, v.u_value, v.mdl_default,"
        " v.loq_default, v.u_value_default, v.matrix_mrl_id, v.mrl_value, v.hq_loq_value, v.unit_value, v.detected_value,"
        " v.tmp_detected_value, v.apply_detection, v.apply_mrl, v.half_mrl, v.caution, v.detected, v.due_over, v.doc_amt,"
        " ls.id AS leader_id, ls.name AS team_leader, tl.sdms AS team_sdms, stLA.name AS last_approve_by_name");
}

// Left joins keep a line whose method has no team or that has no last approver; the joined columns
// are then NULL. A method with several team_method rows gives its line once for each of them. The
// leader comes from tm.team_leader_id, while tl supplies just the team's document rule. The
// leading space lets the text follow a FROM clause directly.
QString ApprovalLineJoins()
{
    return QStringLiteral(" LEFT JOIN team_method tm ON tm.method_id = v.method_id"
                          " LEFT JOIN team_leader tl ON tl.id = tm.team_id"
                          " LEFT JOIN staff ls ON ls.id = tm.team_leader_id"
                          " LEFT JOIN staff stLA ON stLA.id = v.last_approve_by");
}

int ApprovalLineColumnCount()
{
    return FieldCount;
}

namespace {

// Keeps NULL apart from a stored 0. It also serves whole numbers that are not ids, such as
// detected_value.
std::optional<qint64> optionalId(const db::Query& q, int field)
{
    return q.isNull(field) ? std::nullopt : std::optional<qint64>(q.int64(field));
}

std::optional<double> optionalNumber(const db::Query& q, int field)
{
    return q.isNull(field) ? std::nullopt : std::optional<double>(q.real(field));
}

std::optional<QString> optionalText(const db::Query& q, int field)
{
    return q.isNull(field) ? std::nullopt : std::optional<QString>(q.text(field));
}

} // namespace

// Overwrites the fields of the line from the row. Codes and flags are trimmed because they are
// compared exactly later: a padded "g " would otherwise fail the test for a group line, and "Y "
// would count as not set.
void ReadApprovalLine(const db::Query& q, ApprovalLine& line)
{
    line.flag = q.text(Flag).trimmed();
    line.isGroupLine = line.flag == QLatin1String("g");
    line.lineId = q.int64(ItemId);
    line.jobId = q.int64(JobId);
    line.groupLineId = q.int64(GroupLineId);
    line.regisFlag = q.text(RegisFlag).trimmed();
    line.jobBatchNo = q.text(JobBatchNo);
    line.jobNo = q.text(JobNo);
    line.receiveDate = q.date(ReceiveDate);
    line.recOrder = q.text(RecOrder);
    line.dueDate = q.date(DueDate);
    line.maSbs = q.text(MaSbs);
    line.receptionNote = q.text(ReceptionNote);
    line.customer = q.text(Customer).trimmed();
    line.sampleNo = q.text(SampleNo);
    line.sampleDescription = q.text(SampleDescription);
    line.customerReference = q.text(CustomerReference);
    line.testItem = q.text(TestItem).trimmed();
    line.methodId = optionalId(q, MethodId);
    line.methodDetail = q.text(MethodDetail).trimmed();
    line.analyst = q.text(Analyst).trimmed();
    line.section = q.text(SectionName).trimmed();
    line.status = q.text(Status).trimmed();
    line.result = q.text(Result).trimmed();
    line.unit = optionalText(q, Unit);
    line.resultDate = q.date(ResultDate);
    line.commenceDate = q.date(CommenceDate);
    line.remarks = q.text(Remarks).trimmed();
    line.mdl = optionalNumber(q, Mdl);
    line.loq = optionalNumber(q, Loq);
    line.uValue = optionalNumber(q, UValue);
    line.mdlDefault = optionalNumber(q, MdlDefault);
    line.loqDefault = optionalNumber(q, LoqDefault);
    line.uValueDefault = optionalNumber(q, UValueDefault);
    line.matrixMrlId = optionalId(q, MatrixMrlId);
    line.mrlValue = optionalNumber(q, MrlValue);
    line.hqLoqValue = optionalNumber(q, HqLoqValue);
    line.unitValue = optionalText(q, UnitValue);
    line.detectedValue = optionalId(q, DetectedValue);
    line.tmpDetectedValue = optionalId(q, TmpDetectedValue);
    line.applyDetection = q.text(ApplyDetection).trimmed();
    line.applyMrl = q.text(ApplyMrl).trimmed();
    line.halfMrl = q.text(HalfMrl).trimmed();
    line.caution = optionalText(q, Caution);
    line.detected = optionalId(q, Detected);
    // The flag is compared as text, so "1" means overdue and every other value, an empty one
    // included, does not.
    line.dueOver = q.text(DueOver).trimmed() == QLatin1String("1");
    line.documentCount = q.int64(DocAmt);
    line.leaderId = optionalId(q, LeaderId);
    line.teamLeader = q.text(TeamLeader);
    line.lastApprover = q.text(LastApprover);

    // Has to come after the assignments above, since MrlInputsOf takes status, result, limits and
    // flags from the line and not from the row.
    line.marks = MrlMarks::of(MrlInputsOf(line));
}

// Works from the line alone, so marks can be computed again without a query. A flag counts as set
// just for an exact "Y"; "N" and an empty text both give false.
MrlInputs MrlInputsOf(const ApprovalLine& line)
{
    const auto yes = [](const QString& flag) { return flag == QLatin1String("Y"); };
    return {.status = line.status,
            .result = line.result,
            .unit = line.unit,
            .unitValue = line.unitValue,
            .applyMrl = yes(line.applyMrl),
            .applyDetection = yes(line.applyDetection),
            .halfMrl = yes(line.halfMrl),
            .mrlValue = line.mrlValue,
            .loq = line.loq,
            .hqLoqValue = line.hqLoqValue,
            .tmpDetectedValue = line.tmpDetectedValue,
            .detectedValue = line.detectedValue};
}

// Read straight from the row, as ApprovalLine has no field for it. The query must have selected
// ApprovalLineColumns() first.
std::optional<QString> ApprovalLineTeamDocumentFlag(const db::Query& q)
{
    return optionalText(q, TeamSdms);
}

qint64 ApprovalLineDocumentCount(const db::Query& q)
{
    return q.int64(DocAmt);
}

} // namespace pelmora::approval
