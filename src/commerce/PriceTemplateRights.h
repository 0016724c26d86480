#pragma once

#include "workflow/RuleTable.h"

#include <QString>
#include <optional>

namespace pelmora::commerce {

// What the rights of the price-list screen rest on. Only system support starts a template from
// nothing or makes a default one; a template is changed and deleted by its creator or by system
// support; anyone may copy a template into a temporary one of their own.
enum class PriceTemplateAction {
    StartNew,     // NEW, and a new default template
    ChangeAnyone, // SAVE, DELETE and the status of a template that another user created
};

class PriceTemplateRights {
public:
    static const workflow::RuleTable<PriceTemplateAction>& table();
    // The user may save, delete and set the status of a template created by creatorId.
    static bool mayChange(common::Role role, qint64 staffId, qint64 creatorId);
};

// What the template area shows.
enum class TemplateShown {
    Nothing, // after the opening, NEW, DELETE and SAVE
    Saved,   // a stored template chosen in the list
    Copy,    // an unsaved copy of a stored template
};

// The buttons and options of the template area in one state. An option left empty keeps what it
// was.
struct TemplateControls {
    bool newEnabled = false;
    bool copyEnabled = false;
    bool saveEnabled = false;
    bool deleteEnabled = false;
    bool defaultEnabled = false;
    bool temporaryEnabled = false;
    std::optional<bool> statusEnabled;
    // "Temporary" is chosen whatever the kind was (a copy or a fresh start of a user who may not
    // make default templates).
    bool forceTemporary = false;
};

// mayChange: the user may change the shown template (only asked for TemplateShown::Saved).
TemplateControls ControlsFor(TemplateShown shown, common::Role role, bool mayChange);

} // namespace pelmora::commerce
