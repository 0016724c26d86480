#pragma once

#include "reporting/ReportBatch.h"
#include "widgets/QueryTableModel.h"
#include "workflow/MasterTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora::shell {

class MasterBoxes;

// The kinds of entry box of a master-data tab. Each box edits one field of the table and serves as
// its search criterion.
enum class MasterBoxKind {
    Text,       // one line (QLineEdit): whole text selected on entry, Enter moves on
    Lines,      // several lines (QPlainTextEdit): Tab moves on, Enter starts a new line
    Status,     // "Active" / "Inactive" (QComboBox): its status code; a row shows "Active" for 'A'
    Choice,     // a list of (id, text) entries with a blank one (editable QComboBox): the chosen id;
                // searches compare its text. A text that matches no entry is unreadable.
    Date,       // dd-mm-yyyy (QLineEdit): blank until entered, then masked; "__-__-____" is no date
    Number,     // a number in the C locale (QLineEdit) that must fit the column (digits, decimals)
    Check,      // a tick (QCheckBox): 'Y' or 'N'; no search criterion
    Options,    // option buttons (QRadioButton in a QWidget of the box's objectName): the chosen one's
                // value, for SAVE and SEARCH alike; emptying chooses the first
    Comparison, // "=", ">", ">=", "<", "<=", "<>" (QComboBox): the comparison of another field's
                // search term (MasterSearchTerm::compareField); no value for SAVE; emptying shows "="
};

// One option button of an Options box.
struct MasterOption {
    QString objectName;
    QString caption;
    QString value;
};

struct MasterBox {
    QString field; // the table's field (MasterField::column, search terms)
    QString objectName;
    MasterBoxKind kind = MasterBoxKind::Text;
    QString label{};
    int maxLength = 0;          // characters; 0: no limit
    QString listColumn{};       // the list column a row change shows in it (default: field)
    bool reportMark = false;    // "*": the tab's listing takes its value from this box
    bool keys = true;           // select-all on entry, Enter to the next field
    bool onlyDigits = false;    // Text, Number: only digits and the point can be typed
    bool tip = true;            // Choice: the chosen entry's text is the box's tooltip
    bool clearsToToday = false; // Date: clearing shows today's server date, not "__-__-____"
    int digits = 0;             // Number: precision and scale of the column
    int decimals = 0;
    bool cutDecimals = false;        // Number: decimals beyond `decimals` are cut, not refused;
                                     // a row shows exactly `decimals` decimals
    bool keptAfterSave = false;      // SAVE's emptying of the boxes leaves this one as it was
    bool keptAfterDelete = false;    // likewise a DELETE that leaves the list empty
    bool secret = false;             // Text: every character shown as "*"
    bool showsById = false;          // Choice: a row shows the entry whose id is its value, and a
                                     // search compares the chosen entry's id
    bool emptiedWhenRefused = false; // a refusal that names this box empties it
    bool statusWords = false;        // Status: the box can be typed in and gives its text as it
                                     // stands, for a table that keeps the words "Active" / "Inactive"
    bool typable = false;            // Status: the box also takes typed text; a word that is no
                                     // status gives no code
    QList<MasterOption> options{};   // Options: the buttons in order; a row whose value none has
                                     // chooses the last
    QString growButton{};            // Lines: objectName of a "..." button beside the box that
                                     // makes it tall, and one line high again
    bool startsColumn = false;       // the box and those after it stand in a column of their own
                                     // beside the boxes before it
};

// The objectNames of the tab's list, count label (empty: none) and buttons.
struct MasterTabNames {
    QString list{};
    QString count{};
    QString newButton{};
    QString search{};
    QString save{};
    QString remove{};
    QString report{};
};

// The tab's listing: a report of the "Master" folder, of the whole table or of the status shown in
// a status box (its code selects the rows, its word heads the report as the formula "periods"). A
// listing filtered by more of the tab's boxes builds its whole request from them instead.
struct MasterListing {
    QString reportName{};  // "Master\\sample.rpt"
    QString statusBox{};   // objectName of the status box; empty: the whole table
    QString statusField{}; // the report field its code selects ("sample.active")
    // rowLoaded: the boxes show a row of the list (not a new record or search criteria only).
    std::function<reporting::BatchDocument(const MasterBoxes& boxes, bool rowLoaded)> build{};
    bool searchFirst = false; // the tab's SEARCH runs first, so list and listing agree
};

// Where the focus goes after a SAVE.
enum class SaveFocus {
    FirstBox,
    Unchanged,
    List,
};

// Where a tab departs from the common pattern.
struct MasterTabRules {
    bool newKeepsDelete = false;       // NEW leaves DELETE as it was
    bool rowChangeSetsSave = true;     // a row change enables SAVE by role and row, as DELETE
    bool saveTurnsRowChangeOn = false; // SAVE's refill switches the screen's row change on
    // SAVE lists the rows of the last SEARCH again (every row once the boxes were emptied since) and
    // keeps the list at the place it showed; refillAfterSave is not used then.
    bool saveReloadsSearch = false;
    SaveFocus afterSave = SaveFocus::FirstBox;
    bool backToFirstFromSave = false;   // leaving SAVE while the first box is empty returns to it
    bool enterInListGoesToFirst = true; // Enter in the list puts the focus into the first box
    bool emptySearchClears = false;     // a SEARCH without criteria empties the boxes
    // DELETE ends with every row listed again, the boxes emptied and DELETE disabled, instead of
    // moving to the deleted row's place.
    bool deleteRefillsWhole = false;
    bool clearDisablesDelete = false; // emptying the tab (NEW, a change of tab) disables DELETE
    bool searchLeavesRow = false;     // SEARCH lets go of the chosen row: a SAVE after it inserts
    bool newSetsSave = false;         // NEW enables SAVE for the roles of the rights again
};

// What a row that other code relies on leaves open on the tab once it is chosen: the row's boxes
// that stay editable, SAVE and DELETE (still only for the roles of the rights), and the box that
// takes the focus. Emptying the tab opens every box again and sets SAVE by the rights.
struct MasterRowLock {
    QStringList lockedBoxes{}; // objectNames of the boxes disabled for the row
    bool save = true;
    bool remove = true;
    QString focusBox{};
};

// A master-data tab: its table and its form. See MasterTabPage.
struct MasterTabDeclaration {
    workflow::MasterTable table;
    QString frameCaption{};
    QList<MasterBox> boxes{}; // in tab order; the first is the tab's first field
    QList<widgets::QueryColumn> columns{};
    MasterTabNames names{};
    QString countText{}; // the count label's text, %1 the number (default " Total : %1")
    std::optional<MasterListing> listing{};
    MasterTabRules rules{};
    // The criteria of the list that SAVE shows, from the values just saved (default: every row).
    std::function<workflow::MasterValues(const workflow::MasterValues& saved)> refillAfterSave{};
    // The criteria of the list that DELETE shows when the list has no row left, from the boxes as
    // they stood before the delete (default: every row).
    std::function<workflow::MasterValues(const MasterBoxes& before)> refillWhenEmptied{};
    // Criteria that every SEARCH adds to those of the boxes.
    std::function<workflow::MasterValues()> searchAdds{};
    // The lock of a chosen row by its id; nothing: every row is open.
    std::function<std::optional<MasterRowLock>(qint64 id)> rowLock{};
};

} // namespace pelmora::shell
