#pragma once

#include "db/SqlConditions.h"
#include "workflow/MasterValues.h"
#include "workflow/RuleTable.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// What a master-data screen lets a role do beyond searching, browsing and printing.
enum class MasterAction { Save, Delete };
using MasterRights = RuleTable<MasterAction>;

// How SAVE reads the text of an entry box.
enum class TextRead {
    Trimmed,   // blanks around it removed (the usual)
    UpperCase, // trimmed and in upper case (codes)
    AsTyped,   // exactly as typed
};

// The warning box that refuses a value: the message procedures of the same names; Message shows
// the word as the whole text (ShowWarning), Information likewise with the information icon
// (ShowInformation), Exclamation likewise with the exclamation icon under the refusal's title.
enum class MasterWarning {
    PleaseEnter,
    PleaseSelect,
    AlreadyExisted,
    Invalid,
    InvalidDate,
    InvalidNumber,
    Message,
    Information,
    Exclamation
};

// Why SAVE refused a record: the field to mend, the box to show and the word it shows.
struct MasterRefusal {
    QString field{};
    MasterWarning warning = MasterWarning::PleaseEnter;
    QString word{};
    QString title{}; // Exclamation: the box's title ("Warning " when empty)

    bool operator==(const MasterRefusal&) const = default;
};

// The entries of a list box: (id, text) pairs; a null id is an entry that stands for no choice.
using MasterChoices = QList<std::pair<QVariant, QString>>;

// The user on whose behalf a store writes.
struct MasterSession {
    common::Role role{};
    qint64 staffId = 0;
};

// A check of the tab's own: refuses the record or lets it pass (runs inside the save's transaction).
using MasterRule =
    std::function<std::optional<MasterRefusal>(db::Database&, const MasterValues&, std::optional<qint64> editedId)>;
// Statements of the tab's own that belong to the save, run in its transaction after the row is
// written: the saved row's id and the values as stored.
using MasterWrite = std::function<void(db::Database&, qint64 id, const MasterValues&, const MasterSession&)>;

// Who may write or delete a row beyond what the role's rights allow (the rows that hand out rights):
// asked inside the save's and the delete's transaction, before anything else is checked, with the
// user, the row's id (none for a new row) and, on SAVE, the values to be stored (nullptr on
// DELETE). A refusal ends the action with nothing written.
using MasterAuthority = std::function<std::optional<MasterRefusal>(
    db::Database&, const MasterSession&, std::optional<qint64> id, const MasterValues* saved)>;

// One step of SAVE's checks. The steps run in the order the screen gives and the first that fails
// refuses the record.
struct MasterCheck {
    enum class Kind { Required, Readable, Unique, Rule };
    Kind kind = Kind::Required;
    QString field{};
    MasterWarning warning = MasterWarning::PleaseEnter;
    QString word{};
    MasterRule rule{};

    // Nothing given: "Please enter <word>" (or "Please select <word>").
    static MasterCheck required(QString field, QString word, MasterWarning warning = MasterWarning::PleaseEnter);
    // A box that holds no value of its kind: the warning with the word, or with the typed text when
    // no word is given (the date and number warnings name what was typed).
    static MasterCheck readable(QString field, MasterWarning warning, QString word = {});
    // Another row holds the same value: "<word> already existed". The edited row is left out; an
    // empty value is not checked. Codes read in upper case compare exactly, other texts without
    // regard to case, as the unique indexes do.
    static MasterCheck unique(QString field, QString word);
    static MasterCheck custom(MasterRule rule);
};

// A column that SAVE writes, and how its text is read.
struct MasterField {
    QString column{};
    TextRead read = TextRead::Trimmed;
    QVariant fixed{}; // valid: the column always takes this value, whatever the boxes hold
    // Set: the column takes the value that follows from the other values read, whatever the caller
    // sent for it; the checks and the tab's own statements see the value derived.
    std::function<QVariant(const MasterValues&)> derived{};
};

// One search criterion: the list's column or expression, compared with the field's value. A
// field without a value adds nothing; LIKE patterns are bound as typed, without wildcards added.
struct MasterSearchTerm {
    db::SqlExpression expression;
    db::Compare compare = db::Compare::Equal;
    QString field{};
    // A criterion whose text ("=", ">", ">=", "<", "<=", "<>") chooses the comparison instead; any
    // other text keeps `compare`.
    QString compareField{};
};

// The comparison that a comparison box shows: "=", ">", ">=", "<", "<=" or "<>".
std::optional<db::Compare> CompareOfText(const QString& text);

// Rows of another table that keep a record from being deleted: table.column = the record's id.
// Each is backed by a restricting foreign key, so that a reference made meanwhile still refuses.
struct MasterGuard {
    QString table{};
    QString column{};
};

// True when a row of one of the guards' tables refers to the record with this id.
bool IsReferenced(db::Database& db, const QList<MasterGuard>& guards, qint64 id);

// The placeholder row: listed or not, it is never saved or deleted from the screen. The same form
// names a reserved row (see MasterTable::reserved).
struct MasterPlaceholder {
    QString column{}; // a column of the table and of the list
    QVariant value{};

    bool matches(const QVariant& stored) const;
};

// The stamps a table carries; the server's clock and the saving user.
struct MasterStamps {
    bool created = false; // system_staff, system_date on insert
    bool changed = false; // update_staff, update_date on update
    QString savedBy{};    // a column that takes the saving user on insert and update
    QString savedAt{};    // a column that takes the server's time on insert and update
};

// A table whose DELETE withdraws a row instead of removing it: the flag column takes the withdrawn
// value, the other two the deleting user and the server's time. A withdrawn row stays in the table,
// so the list and the unique indexes look at the rows that are not withdrawn.
struct MasterWithdrawal {
    QString flagColumn{};
    QVariant withdrawnValue{};
    QString staffColumn{};
    QString dateColumn{};
};

// The declaration of one master table: everything its tab does with the database. A tab is this
// declaration and its form (shell::MasterTabDeclaration); MasterTableStore runs it.
//
//     MasterTable containers{
//         .table = "container",
//         .listSql = "SELECT id, code, container_type, remarks FROM container WHERE 1=1",
//         .listOrder = " ORDER BY code",
//         .search = {{"code", db::Compare::Like, "code"}, {"container_type", db::Compare::Like, "container_type"}},
//         .fields = {{"code", TextRead::UpperCase}, {"container_type"}, {"remarks"}},
//         .checks = {MasterCheck::required("code", "code"), MasterCheck::unique("code", "Code"), ...},
//         .placeholder = MasterPlaceholder{"code", "N/A"},
//         .rights = masterDataRights(),
//     };
struct MasterTable {
    QString table{};
    QString listSql{};   // the list: a fixed SELECT with its id column and a WHERE clause
    QString listOrder{}; // " ORDER BY ..." after the search conditions
    QList<MasterSearchTerm> search{};
    QList<MasterField> fields{};
    QList<MasterCheck> checks{};
    // What SEARCH refuses before it lists (a criterion that could not be read), in order.
    QList<MasterCheck> searchChecks{};
    QList<MasterGuard> guards{};
    std::optional<MasterPlaceholder> placeholder{};
    // Rows that other parts of the system find by their id or name: listed and read-only like the
    // placeholder, and a save or delete of one is refused as "You can not delete this record".
    QList<MasterPlaceholder> reserved{};
    MasterStamps stamps{};
    MasterRights rights{};
    MasterWrite afterWrite{};
    MasterAuthority authority{};
    // A rule of the tab's own that keeps a row from being deleted, beside the guards (a row that
    // other code relies on): asked before the question and again inside the delete.
    std::function<bool(db::Database&, qint64 id)> keeps{};
    std::optional<MasterWithdrawal> withdrawal{};
};

} // namespace pelmora::workflow
