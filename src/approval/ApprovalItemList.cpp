#include "approval/ApprovalItemList.h"

#include "db/Query.h"
#include "db/SqlConditions.h"
#include "workflow/IsoMarkTexts.h"

#include <QHash>
#include <QList>

namespace pelmora::approval {

namespace {

// The columns read, in the order of the select list below.
enum Field {
    Flag, ItemId, JobId, GroupLineId, RegisFlag, JobBatchNo, JobNo, ReceiveDate, RecOrder, DueDate, MaSbs,
    ReceptionNote, Customer, SampleNo, SampleDescription, CustomerReference, TestItem, MethodId, MethodDetail,
    Analyst, SectionName, Status, Result, Unit, ResultDate, CommenceDate, Remarks, Mdl, Loq, UValue, MdlDefault,
    LoqDefault, UValueDefault, MatrixMrlId, MrlValue, HqLoqValue, UnitValue, DetectedValue, TmpDetectedValue,
    ApplyDetection, ApplyMrl, HalfMrl, Caution, Detected, DueOver, DocAmt, LeaderId, TeamLeader, TeamSdms,
    LastApprover,
};

const QString kSelect = QStringLiteral(
    "SELECT v.flag, v.item_id, v.id, v.Sample_regis_group_id, v.regis_flag, v.job_batch_no, v.batch_no, v.receive_date,"
    " v.rec_order, v.due_date, v.ma_sbs, v.reception_note, v.customer, v.sample_no, v.sample_description,"
    " v.customer_reference, v.test_item, v.method_id, v.method_detail, v.analysts_staff, v.section_name, v.status,"
    " v.result, v.unit, v.result_date, v.commence_date, v.remarks, v.mdl, v.loq, v.u_value, v.mdl_default,"
    " v.loq_default, v.u_value_default, v.matrix_mrl_id, v.mrl_value, v.hq_loq_value, v.unit_value, v.detected_value,"
    " v.tmp_detected_value, v.apply_detection, v.apply_mrl, v.half_mrl, v.caution, v.detected, v.due_over, v.doc_amt,"
    " st.id AS leader_id, st.name AS team_leader, tl.sdms AS team_sdms, stLA.name AS last_approve_by_name"
    " FROM view_section_manager_new v"
    " LEFT JOIN team_method tm ON tm.method_id = v.method_id"
    " LEFT JOIN team_leader tl ON tl.id = tm.team_id"
    " LEFT JOIN staff st ON st.id = tm.team_leader_id"
    " LEFT JOIN staff stLA ON stLA.id = v.last_approve_by"
    " WHERE v.sample_no <> '' AND v.status = :status AND v.regis_flag = :kind");

// Methods of a team whose method is active.
const QString kTeamMethods = QStringLiteral(
    "SELECT tmx.method_id FROM team_method tmx JOIN method mx ON mx.id = tmx.method_id"
    " JOIN staff sx ON sx.id = tmx.team_leader_id WHERE mx.active = 'A'");

// The scope's condition, with its values under names of its own (:scope_...).
QString scopeCondition(const ItemScope& scope)
{
    QString condition;
    switch (scope.kind) {
    case ScopeKind::Everything:
        break;
    case ScopeKind::LeaderMethods:
        condition = QStringLiteral(" AND v.method_id IN (") + kTeamMethods + QStringLiteral(" AND tmx.team_leader_id = :scope_staff)");
        break;
    case ScopeKind::OwnSection:
        condition = QStringLiteral(" AND v.section_id = :scope_section");
        break;
    case ScopeKind::BackupSections:
        condition = QStringLiteral(" AND v.section_id IN (SELECT b.section_id FROM backup_section b WHERE b.sm_id = :scope_staff AND b.active = 'Y')");
        if (scope.excludedSection)
            condition += QStringLiteral(" AND v.section_id <> :scope_excluded");
        break;
    }
    switch (scope.team) {
    case TeamScope::Any:
        break;
    case TeamScope::TeamMethods:
        condition += QStringLiteral(" AND v.method_id IN (") + kTeamMethods + QLatin1Char(')');
        break;
    case TeamScope::NonTeamMethods:
        // A line without a method belongs to no team.
        condition += QStringLiteral(" AND (v.method_id IS NULL OR v.method_id NOT IN (") + kTeamMethods + QStringLiteral("))");
        break;
    }
    return condition;
}

void bindScope(db::Query& query, const ItemScope& scope)
{
    switch (scope.kind) {
    case ScopeKind::Everything:
        break;
    case ScopeKind::LeaderMethods:
        query.bind(QStringLiteral(":scope_staff"), scope.staffId);
        break;
    case ScopeKind::OwnSection:
        query.bind(QStringLiteral(":scope_section"), scope.sectionId);
        break;
    case ScopeKind::BackupSections:
        query.bind(QStringLiteral(":scope_staff"), scope.staffId);
        if (scope.excludedSection)
            query.bind(QStringLiteral(":scope_excluded"), *scope.excludedSection);
        break;
    }
}

// The filters typed and chosen on the tab. Prefixes keep the mask's unfilled places, "_", which
// match any one character.
db::SqlConditions filterConditions(db::Database& db, const ItemSearch& search)
{
    using db::Compare;
    db::SqlConditions where(db);
    if (search.receivedFrom)
        where.add(QStringLiteral("v.receive_date"), Compare::GreaterOrEqual, search.receivedFrom->startOfDay());
    if (search.receivedTo)
        where.add(QStringLiteral("v.receive_date"), Compare::Less, search.receivedTo->addDays(1).startOfDay());
    if (!search.batchPrefix.isEmpty())
        where.add(QStringLiteral("v.job_batch_no"), Compare::Like, search.batchPrefix + QLatin1Char('%'));
    if (!search.samplePrefix.isEmpty())
        where.add(QStringLiteral("v.sample_no"), Compare::Like, search.samplePrefix + QLatin1Char('%'));
    if (search.jobType == QLatin1String("MA/SBS"))
        where.add(QStringLiteral("v.ma_sbs"), Compare::NotEqual, QStringLiteral("N/A"));
    else if (search.jobType != QLatin1String("ALL"))
        where.add(QStringLiteral("v.ma_sbs"), Compare::Equal, search.jobType);
    where.add(QStringLiteral("v.method_code"), Compare::Like, search.methodCode)
        .add(QStringLiteral("st.name"), Compare::Like, search.leaderName)
        .add(QStringLiteral("v.analysts_staff"), Compare::Like, search.analystName);
    return where;
}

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

void readLine(const db::Query& q, ApprovalLine& line)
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
    line.dueOver = q.text(DueOver).trimmed() == QLatin1String("1");
    line.documentCount = q.int64(DocAmt);
    line.leaderId = optionalId(q, LeaderId);
    line.teamLeader = q.text(TeamLeader);
    line.lastApprover = q.text(LastApprover);

    const auto yes = [](const QString& flag) { return flag == QLatin1String("Y"); };
    line.marks = MrlMarks::of({.status = line.status,
                               .result = line.result,
                               .unit = line.unit,
                               .unitValue = line.unitValue,
                               .applyMrl = yes(line.applyMrl),
                               .applyDetection = yes(line.applyDetection),
                               .halfMrl = yes(line.halfMrl),
                               .mrlValue = line.mrlValue,
                               .loq = line.loq,
                               .tmpDetectedValue = line.tmpDetectedValue,
                               .detectedValue = line.detectedValue});
}

void addIsoMarks(db::Database& db, ApprovalLines& lines)
{
    QList<qint64> itemLines;
    QList<qint64> detailLines;
    for (const ApprovalLine& line : lines)
        (line.isGroupLine ? itemLines : detailLines).append(line.lineId);
    const auto itemMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, itemLines);
    const auto detailMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, detailLines);
    for (ApprovalLine& line : lines)
        line.iso = (line.isGroupLine ? itemMarks : detailMarks).value(line.lineId).names;
}

} // namespace

db::Query ApprovalLinesQuery(db::Database& db, const ItemSearch& search)
{
    const db::SqlConditions where = filterConditions(db, search);
    QString sql = kSelect + where.andText() + scopeCondition(search.scope);
    if (search.unitErrorsOnly)
        sql += QStringLiteral(" AND v.unit_value <> v.unit AND (v.apply_mrl = 'Y' OR v.apply_detection = 'Y')");
    sql += QStringLiteral(" ORDER BY v.id DESC, v.sample_no, v.order_no, v.flag DESC, v.item_id");

    db::Query q(db, sql);
    q.bind(QStringLiteral(":status"), search.statusCode).bind(QStringLiteral(":kind"), search.regisFlag);
    where.bindTo(q);
    bindScope(q, search.scope);
    return q;
}

ApprovalLines ReadApprovalLines(db::Database& db, const ItemSearch& search)
{
    db::Query q = ApprovalLinesQuery(db, search);
    q.exec();
    ApprovalLines lines;
    if (const int rows = q.raw().size(); rows > 0)   // known ahead on PostgreSQL
        lines.reserve(std::size_t(rows));
    while (q.next()) {
        if (!FileSplitKeeps(search.split, optionalText(q, TeamSdms), q.int64(DocAmt)))
            continue;
        readLine(q, lines.emplace_back());
        if (!search.marks.passes(lines.back().marks))
            lines.pop_back();
    }
    addIsoMarks(db, lines);
    return lines;
}

} // namespace pelmora::approval
