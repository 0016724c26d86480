#pragma once

#include "commerce/PriceTemplateRows.h"
#include "common/Roles.h"
#include "db/Query.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::commerce {

// The user who acts, as the store checks the rights of a template against it.
struct PriceListUser {
    qint64 staffId = 0;
    common::Role role;
};

// A template as SAVE stores it: its header, and its rows in grid order.
struct PriceTemplateDraft {
    std::optional<qint64> templateId;     // the stored template being changed; empty for a new one
    std::optional<qint64> baseTemplateId; // the template that COPY took; a new temporary one needs it
    bool isDefault = true;
    bool active = true;
    QString note; // as typed
    QList<PriceRow> rows;
};

// Why SAVE refuses a draft, in the order it asks, with the screen's words.
enum class TemplateRefusal { None, TemporaryWithoutBase, NoteTooLong, NoRows };
TemplateRefusal CheckTemplateDraft(const PriceTemplateDraft& draft);
QString TemplateRefusalText(TemplateRefusal refusal);

enum class TemplateWrite {
    Done,
    ChangedByOthers, // the template (or the copy's base) is gone, or the user may not change it
    Refused,         // the draft does not pass its checks, or the user may not make such a template
};

struct TemplateSaveOutcome {
    TemplateWrite result = TemplateWrite::Done;
    TemplateRefusal refusal = TemplateRefusal::None;
    qint64 templateId = 0;
    QString code;
};

// The price-list templates: the lists of the screen, the rows of a template, DELETE and SAVE. A
// template is changed and deleted by its creator or by system support, and the database decides it
// again at the write: a template changed meanwhile, or one the user may not change, writes nothing.
class PriceTemplateStore {
public:
    explicit PriceTemplateStore(db::Database& db);

    // Every template with a creator, active ones first, then by code: id, code, system_id,
    // default_flag, note, default_f ("Default"/"Temp"), status ("Active"/"Inactive"), update_s
    // (the last changer, else the creator) and update_d (that date). activeOnly: the print tab's list.
    db::Query listQuery(bool activeOnly);

    // The rows of a template in load order: item rows, group rows, member rows.
    QList<PriceRow> loadRows(qint64 templateId);

    // Deletes the template with its rows, in one transaction.
    TemplateWrite remove(qint64 templateId, const PriceListUser& user);

    // Stores the template and rewrites its rows, in one transaction: a new one numbered "PLnnn"
    // (default) or after its base ("PLnnn-nnnn", temporary).
    TemplateSaveOutcome save(const PriceTemplateDraft& draft, const PriceListUser& user);

private:
    db::Database& m_db;
};

} // namespace pelmora::commerce
