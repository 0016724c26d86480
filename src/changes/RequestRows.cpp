/*
 * Turns one row of a request list, reached through a by-name column lookup, into a typed row
 * object. Both read functions wrap the lookup in a Reader, which trims texts and turns an
 * unreadable number or date into an empty optional. They parse the two ids first and return
 * nothing if either fails. After that no missing value refuses the row: it only leaves its own
 * member empty.
 */
#include "changes/RequestRows.h"

#include "common/ValueText.h"
#include "db/Query.h"

namespace pelmora::changes {

namespace {

// Holds the lookup by reference, so a Reader must not outlive the argument of the read call that
// made it.
struct Reader {
    const RowFields& fields;

    // NULL and a column of blanks both come out as an empty string, so callers cannot tell them
    // apart.
    QString text(const char* field) const
    {
        const QVariant value = fields(QString::fromLatin1(field));
        return value.isNull() ? QString() : value.toString().trimmed();
    }
    QString number(const char* field) const { return common::FormatTrimZeros(text(field)); }
    // An empty text does not parse, so a NULL id gives nullopt and is never mistaken for id 0.
    std::optional<qint64> id(const char* field) const
    {
        bool ok = false;
        const qint64 value = text(field).toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    std::optional<QDate> date(const char* field) const
    {
        const QDate value = db::Query::toDate(fields(QString::fromLatin1(field)));
        return value.isValid() ? std::optional<QDate>(value) : std::nullopt;
    }
    // The sample ID of a listed "yy-nnnnn-n".
    QString sample() const { return text("sample_no").left(8); }
};

} // namespace

std::optional<ResultRequestRow> ResultRequestRow::read(const RowFields& fields)
{
    const Reader r{fields};
    const std::optional<qint64> request = r.id("t_rull_id");
    const std::optional<qint64> line = r.id("item_id");
    // The test is for presence, not value: an id of 0 parses and is accepted.
    if (!request || !line)
        return std::nullopt;
    ResultRequestRow row;
    row.requestId = *request;
    row.line = ChangeLineRef::of(*line, r.text("flag"));
    // A listed "24-00123-1" is cut to its first 8 characters, "24-00123"; a shorter text stays
    // whole.
    row.sampleNo = r.sample();
    row.itemName = r.text("test_item");
    row.newResult = r.text("new_result");
    row.newUnit = r.text("new_unit");
    row.newLod = r.number("new_lod");
    row.newLoq = r.number("new_loq");
    row.newCommenceDate = r.date("new_commence_date");
    row.oldResult = r.text("old_result");
    row.oldUnit = r.text("old_unit");
    row.oldLod = r.number("old_lod");
    row.oldLoq = r.number("old_loq");
    row.oldCommenceDate = r.date("old_commence_date");
    row.lineCommenceDate = r.date("commence_date");
    row.lineResultDate = r.date("result_date");
    row.lineRemarks = r.text("remarks");
    row.uValue = r.number("u_value_default");
    row.staffNote = r.text("note_staff");
    row.agmNote = r.text("note_agm");
    row.newStatus = r.text("new_status");
    row.oldStatus = r.text("old_status");
    return row;
}

std::optional<MethodRequestRow> MethodRequestRow::read(const RowFields& fields)
{
    const Reader r{fields};
    const std::optional<qint64> request = r.id("t_method_id");
    const std::optional<qint64> line = r.id("item_id");
    if (!request || !line)
        return std::nullopt;
    MethodRequestRow row;
    row.requestId = *request;
    row.line = ChangeLineRef::of(*line, r.text("flag"));
    row.sampleNo = r.sample();
    row.itemName = r.text("test_item");
    // Unlike the two ids above, the method ids may be absent without losing the row.
    row.newMethodId = r.id("new_method");
    row.oldMethodId = r.id("old_method");
    row.lmStatus = r.text("lm_status");
    row.newStatus = r.text("new_status");
    row.oldStatus = r.text("old_status");
    row.staffNote = r.text("note_staff");
    row.agmNote = r.text("note_agm");
    return row;
}

} // namespace pelmora::changes
