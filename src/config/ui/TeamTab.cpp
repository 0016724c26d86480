/*
 * Builds the team page and runs it: buildForm makes the widgets, connectControls wires them and
 * load fills them from the store. m_teamId holds the team being edited and is empty while there is
 * none; saving passes it on and deleting needs it. A leader's text that matches an entry leads to
 * a lookup of that leader's team, while a row of dgTeam brings its own values, and both end in
 * showTeam. The left method list is read again with the ids of the right list excluded, so the
 * right list has to be set before searchMethods runs. Moves between the lists reach the store only
 * with SAVE.
 */
#include "config/ui/TeamTab.h"

#include "common/AppState.h"
#include "config/ConfigRights.h"
#include "config/ui/MethodList.h"
#include "db/Query.h"
#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "shell/ReportOpening.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "workflow/MasterDataLookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::config::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Error");

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* made = named(new QPushButton(caption, parent), name);
    // In a QDialog an auto-default button could be pressed by Enter while the user is typing in a
    // box.
    made->setAutoDefault(false);
    return made;
}

QComboBox* choiceBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    // The text is free so that a search can use part of a name. NoInsert goes with it: were typed
    // text added as an entry, matchesEntry would accept whatever had been typed.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Compares the whole text and its case, so with an entry "Lab" neither "lab" nor "La" passes.
bool matchesEntry(const QComboBox* box)
{
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void fillChoices(QComboBox* box, const workflow::MasterChoices& choices)
{
    // Clearing and adding change the current text. Unblocked, the leader box would run
    // db_team_leader_Change in the middle of a refill.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const auto& [id, text] : choices)
        box->addItem(text, id);
    // The first choice becomes the visible text. refillLeaders blanks it again, whereas load
    // leaves it in the section box unless the role is tied to a section.
    box->setCurrentIndex(0);
}

// A report pattern as typed: the "%" of a search becomes the report's "*".
QString reportPattern(const QString& text)
{
    // For example "Mic% " becomes "Mic*". The work is done on a copy, so the report's heading can
    // still show the text as typed.
    return QString(text).replace(QLatin1Char('%'), QLatin1Char('*')).trimmed();
}

} // namespace

// The form has to be built first, because connectControls uses its widgets and the selection model
// of dgTeam. The choices and lists stay empty until load.
TeamTab::TeamTab(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), {state.CurrentRoleCode, state.CurrentStaffId})
{
    buildForm();
    connectControls();
}

void TeamTab::buildForm()
{
    auto* frame = new QGroupBox(QStringLiteral("Team Leader"), this);
    db_team_section = choiceBox("db_team_section", frame);
    db_team_leader = choiceBox("db_team_leader", frame);
    chk_TL_Req = named(new QCheckBox(QStringLiteral("Require Document (SDMS)"), frame), "chk_TL_Req");
    chk_TL_Req->setChecked(true);
    lbl_tl_lastsave = named(new QLabel(frame), "lbl_tl_lastsave");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Section :"), frame), 0, 0);
    fields->addWidget(db_team_section, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Team Leader :"), frame), 1, 0);
    fields->addWidget(db_team_leader, 1, 1);
    fields->addWidget(chk_TL_Req, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Last saved by:"), frame), 3, 0);
    fields->addWidget(lbl_tl_lastsave, 3, 1);

    cmd_team_new = button(QStringLiteral("NEW"), "cmd_team_new", frame);
    cmd_team_search = button(QStringLiteral("SEARCH"), "cmd_team_search", frame);
    cmd_team_save = button(QStringLiteral("SAVE"), "cmd_team_save", frame);
    cmd_team_delete = button(QStringLiteral("DELETE"), "cmd_team_delete", frame);
    cmd_team_rep = button(QStringLiteral("REPORT"), "cmd_team_rep", frame);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {cmd_team_new, cmd_team_search, cmd_team_save, cmd_team_delete, cmd_team_rep})
        buttons->addWidget(each);
    buttons->addStretch();

    auto* searchFrame = new QGroupBox(QStringLiteral("Search Method List "), frame);
    txt_team_metCode = named(new QLineEdit(searchFrame), "txt_team_metCode");
    txt_team_metName = named(new QLineEdit(searchFrame), "txt_team_metName");
    cmd_team_MetSearch = button(QStringLiteral("Search"), "cmd_team_MetSearch", searchFrame);
    auto* search = new QHBoxLayout(searchFrame);
    search->addWidget(new QLabel(QStringLiteral("Code"), searchFrame));
    search->addWidget(txt_team_metCode);
    search->addWidget(new QLabel(QStringLiteral("Name"), searchFrame));
    search->addWidget(txt_team_metName, 1);
    search->addWidget(cmd_team_MetSearch);

    LstMethod1 = named(new MethodList(frame), "LstMethod1");
    LstMethod2 = named(new MethodList(frame), "LstMethod2");
    // Each list is given the other one, so both must exist before they are paired.
    LstMethod1->setPartner(LstMethod2);
    LstMethod2->setPartner(LstMethod1);
    lbl_method1 = named(new QLabel(frame), "lbl_method1");
    lbl_method2 = named(new QLabel(frame), "lbl_method2");
    cmd_team_add = button(QStringLiteral(">>"), "cmd_team_add", frame);
    cmd_team_rmv = button(QStringLiteral("<<"), "cmd_team_rmv", frame);
    cmd_team_rmvall = button(QStringLiteral("Remove All"), "cmd_team_rmvall", frame);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* each : {cmd_team_add, cmd_team_rmv, cmd_team_rmvall})
        moves->addWidget(each);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Method List"), frame), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Method in Team"), frame), 0, 2);
    lists->addWidget(LstMethod1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(LstMethod2, 1, 2);
    lists->addWidget(lbl_method1, 2, 0);
    lists->addWidget(lbl_method2, 2, 2);

    dgTeam = named(new QTableView(frame), "dgTeam");
    dgTeam->setSelectionMode(QAbstractItemView::SingleSelection);
    dgTeam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgTeam->verticalHeader()->hide();
    dgTeam->horizontalHeader()->setStretchLastSection(true);
    // The method amount sorts as a number; as text, 10 would come before 9.
    m_model = new widgets::QueryTableModel(
        {{.field = "name", .header = "Section", .width = 160},
         {.field = "leader", .header = "Team Leader", .width = 200},
         {.field = "sdms", .header = "Req. Doc.", .width = 70},
         {.field = "amt", .header = "Method Amt.", .width = 80, .sort = widgets::ListSortType::LongNumber}},
        this);
    // dgTeam_RowChange relies on this field, as it takes the team's id from idAt.
    m_model->setIdField(QStringLiteral("id"));
    // The list keeps the order of its query until the user sorts it by a column.
    m_model->showIn(dgTeam, m_sorter)->sort(-1);
    // A section of -1 takes the arrow off the header, which would otherwise point to an order the
    // rows do not have.
    dgTeam->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    layout->addWidget(dgTeam, 1);
    layout->addWidget(searchFrame);
    layout->addLayout(lists, 2);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);

    auto* enterToTab = new widgets::EnterToTab(this);
    for (QWidget* box :
         std::initializer_list<QWidget*>{txt_team_metCode, txt_team_metName, db_team_section, db_team_leader})
        enterToTab->watch(box);
    showCounts();
}

void TeamTab::connectControls()
{
    connect(cmd_team_new, &QPushButton::clicked, this, &TeamTab::cmdNew_Click);
    connect(cmd_team_search, &QPushButton::clicked, this, &TeamTab::cmdSearch_Click);
    connect(cmd_team_save, &QPushButton::clicked, this, &TeamTab::cmdSave_Click);
    connect(cmd_team_delete, &QPushButton::clicked, this, &TeamTab::cmdDelete_Click);
    connect(cmd_team_rep, &QPushButton::clicked, this, &TeamTab::cmdReport_Click);
    // searchMethods does not guard itself; like its other callers, this one has to supply the
    // RunAction.
    connect(cmd_team_MetSearch, &QPushButton::clicked, this,
            [this] { widgets::RunAction(kErrorTitle, [&] { searchMethods(); }); });
    connect(cmd_team_add, &QPushButton::clicked, this, &TeamTab::cmdAdd_Click);
    connect(cmd_team_rmv, &QPushButton::clicked, this, &TeamTab::cmdRemove_Click);
    connect(cmd_team_rmvall, &QPushButton::clicked, this, &TeamTab::cmdRemoveAll_Click);
    connect(LstMethod1, &MethodList::entryDropped, this, &TeamTab::showCounts);
    connect(LstMethod2, &MethodList::entryDropped, this, &TeamTab::showCounts);
    // The selection model belongs to the model set by showIn. Setting another model on the view
    // later would replace it and leave this connection behind.
    connect(dgTeam->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TeamTab::dgTeam_RowChange);
    // This fires for each typed character as well as for a picked entry, so code that sets the
    // leader's text itself blocks the signal first.
    connect(db_team_leader, &QComboBox::currentTextChanged, this, &TeamTab::db_team_leader_Change);
    // QComboBox has no signal for losing the focus, so eventFilter watches for it.
    db_team_section->installEventFilter(this);
}

// The rule shows in three places: load fixes and disables the section box, clear leaves its text
// alone, and a search does not try to give it the focus.
bool TeamTab::keepsOwnSection() const
{
    return m_state.CurrentRoleCode == common::Role::SectionManager;
}

// Steps depend on each other: the section must be settled before refillLeaders reads it, and both
// filters before refillTeams uses them. Exceptions are left to the caller to handle.
void TeamTab::load()
{
    cmd_team_save->setEnabled(m_store.allows(workflow::MasterAction::Save));
    cmd_team_delete->setEnabled(m_store.allows(workflow::MasterAction::Delete));
    fillChoices(db_team_section, m_store.sections());
    m_sectionLike.clear();
    m_leaderLike.clear();
    if (keepsOwnSection()) {
        db_team_section->setEditText(m_store.sectionOf(m_state.CurrentStaffId));
        db_team_section->setEnabled(false);
        // The first team list is thereby already limited to this section. For other roles both
        // filters stay empty, even though the section box may show its first entry.
        m_sectionLike = db_team_section->currentText().trimmed();
    }
    refillTeams();
    refillLeaders();
    // Read without the section or the search boxes; they count from the next searchMethods on.
    LstMethod1->setMethods(m_store.availableMethods({.narrowed = false}));
    showCounts();
}

// Empties the search boxes and the right list before searchMethods, which reads them. The rows of
// dgTeam and the remembered filters stay, so a caller that wants a fresh team list has to search
// afterwards, as cmdNew_Click does.
void TeamTab::clear()
{
    cmd_team_delete->setEnabled(false);
    m_teamId.reset();
    if (!keepsOwnSection())
        db_team_section->setEditText(QString());
    {
        // Without the block, emptying the text would run db_team_leader_Change and query the
        // methods once more than needed.
        const QSignalBlocker quiet(db_team_leader);
        db_team_leader->setEditText(QString());
    }
    txt_team_metCode->clear();
    txt_team_metName->clear();
    chk_TL_Req->setChecked(true);
    lbl_tl_lastsave->clear();
    LstMethod2->clear();
    searchMethods();
}

void TeamTab::refillTeams()
{
    // Refilling can move the current row, and dgTeam_RowChange would then load a team over the
    // boxes. The flag makes it return at once, and the rollback restores the flag even if the
    // query throws.
    const QScopedValueRollback quiet(m_reloading, true);
    // The filters are those of the last search and not the present text of the boxes, so a save or
    // a delete brings back the same selection of teams.
    db::Query rows = m_store.list(m_sectionLike, m_leaderLike);
    m_model->refill(rows);
    // With no current row, choosing any row counts as a change, including the one that was current
    // before.
    dgTeam->setCurrentIndex(QModelIndex());
}

void TeamTab::refillLeaders()
{
    // Unless the text is exactly one of the sections, the store gets an empty section name;
    // half-typed text is never passed on.
    fillChoices(db_team_leader, m_store.leaders(sectionMatches() ? db_team_section->currentText() : QString()));
    // fillChoices has just put the first leader into the box. Left there, it would look chosen
    // although no team was loaded for it.
    const QSignalBlocker quiet(db_team_leader);
    db_team_leader->setEditText(QString());
}

bool TeamTab::sectionMatches() const
{
    return !db_team_section->currentText().isEmpty() && matchesEntry(db_team_section);
}

// Goes by the visible text and not by the current index, which in an editable box can still point
// to an earlier entry while other text is typed. If two entries read the same, the first one
// counts.
std::optional<qint64> TeamTab::chosenLeader() const
{
    const QString text = db_team_leader->currentText();
    const int index = db_team_leader->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (text.isEmpty() || index < 0)
        return std::nullopt;
    return db_team_leader->itemData(index).toLongLong();
}

void TeamTab::searchMethods()
{
    // Methods moved to the right but not yet saved are still free as far as the store knows.
    // Excluding their ids keeps them from showing in both lists.
    LstMethod1->setMethods(
        m_store.availableMethods({.section = sectionMatches() ? db_team_section->currentText() : QString(),
                                  .code = txt_team_metCode->text(),
                                  .name = txt_team_metName->text(),
                                  .excluded = LstMethod2->ids()}));
    showCounts();
}

void TeamTab::showCounts()
{
    lbl_method1->setText(QStringLiteral("Total : %1 Methods ").arg(LstMethod1->count()));
    lbl_method2->setText(QStringLiteral("Total : %1 Methods").arg(LstMethod2->count()));
}

// Leaves the section and leader texts alone, so a SAVE that follows carries no id and uses what
// the boxes show. The right list is emptied first, or its former methods would be kept out of the
// search.
void TeamTab::showNoTeam()
{
    LstMethod2->clear();
    searchMethods();
    m_teamId.reset();
}

// The common end of both ways to load a team. It does not touch the section and leader boxes,
// which the callers have already set, and searchMethods needs that section as well as the methods
// just put in the right list.
void TeamTab::showTeam(qint64 teamId, bool requiresDocuments, qint64 updateStaff)
{
    m_teamId = teamId;
    chk_TL_Req->setChecked(requiresDocuments);
    lbl_tl_lastsave->setText(workflow::StaffName(m_state.db(), updateStaff));
    LstMethod2->setMethods(m_store.methodsOf(teamId));
    searchMethods();
}

// The leader box is refilled and blanked, so the team shown before no longer fits and is dropped.
// This happens whether or not the section's text was changed.
void TeamTab::db_team_section_LostFocus()
{
    widgets::RunAction(kErrorTitle, [&] {
        refillLeaders();
        showNoTeam();
    });
}

void TeamTab::db_team_leader_Change()
{
    widgets::RunAction(kErrorTitle, [&] {
        // While a name is only partly typed there is no match, so the store is not asked for a
        // team and the page shows none.
        const std::optional<qint64> leader = chosenLeader();
        const std::optional<TeamOfLeader> team = leader ? m_store.teamOf(*leader) : std::nullopt;
        if (!team) {
            // The check box and the last saver stay as they were.
            showNoTeam();
            return;
        }
        showTeam(team->id, team->requiresDocuments, team->updateStaff);
        cmd_team_delete->setEnabled(recordRights().allows(m_state.CurrentRoleCode, workflow::MasterAction::Delete));
    });
}

void TeamTab::dgTeam_RowChange(const QModelIndex& current)
{
    // Set by refillTeams, whose own row changes are not choices of the user.
    if (m_reloading)
        return;
    const int row = m_model->rowOf(current);
    if (row < 0)
        return;
    widgets::RunAction(kErrorTitle, [&] {
        // The section goes in first, because refillLeaders takes the leaders of the section it
        // finds in the box.
        db_team_section->setEditText(m_model->valueAt(row, QStringLiteral("name")).toString());
        refillLeaders();
        {
            // The row already holds the team's data. An unblocked change would look the same team
            // up again through the leader.
            const QSignalBlocker quiet(db_team_leader);
            db_team_leader->setEditText(m_model->valueAt(row, QStringLiteral("leader")).toString());
        }
        // Should reading the new team's methods fail, those of the former team are not left
        // standing beside it.
        LstMethod2->clear();
        // The document flag is compared after trimming, so "Y " counts as set, while "N" or an
        // empty value does not.
        showTeam(*m_model->idAt(row),
                 m_model->valueAt(row, QStringLiteral("sdms")).toString().trimmed() == QLatin1String("Y"),
                 m_model->valueAt(row, QStringLiteral("update_staff")).toLongLong());
        cmd_team_delete->setEnabled(m_store.allows(workflow::MasterAction::Delete));
    });
}

void TeamTab::cmdAdd_Click()
{
    // takeTicked removes the entries from the left list as it returns them, so none is left in
    // both lists. No query is needed.
    for (const TeamMethod& method : LstMethod1->takeTicked())
        LstMethod2->append(method);
    showCounts();
}

void TeamTab::cmdRemove_Click()
{
    // The entries taken are dropped and not appended to the left list, which is read again without
    // excluding them. The search boxes are emptied first, since an old code or name could hide
    // them.
    LstMethod2->takeTicked();
    txt_team_metCode->clear();
    txt_team_metName->clear();
    widgets::RunAction(kErrorTitle, [&] { searchMethods(); });
}

void TeamTab::cmdRemoveAll_Click()
{
    // With the list empty, cmdRemove_Click finds nothing ticked and only does its second half,
    // resetting the search boxes and reading the left list again.
    LstMethod2->clear();
    cmdRemove_Click();
}

void TeamTab::cmdNew_Click()
{
    widgets::RunAction(kErrorTitle, [&] { clear(); });
    // After clear both texts are empty, so this lists the teams without a filter, or those of the
    // own section for a section manager.
    cmdSearch_Click();
}

void TeamTab::cmdSearch_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        // Kept in members because refillTeams also runs after a save or a delete, when the boxes
        // may hold something else.
        m_sectionLike = db_team_section->currentText().trimmed();
        m_leaderLike = db_team_leader->currentText().trimmed();
        refillTeams();
        if (m_model->totalRows() == 0)
            widgets::WarnSearchNotFound();
        // The texts searched for stay in the boxes, but a team loaded earlier is let go. SAVE
        // would otherwise still carry its id.
        showNoTeam();
        // For a section manager the box is disabled and could not take the focus.
        if (!keepsOwnSection())
            db_team_section->setFocus(Qt::OtherFocusReason);
        cmd_team_delete->setEnabled(false);
    });
}

void TeamTab::cmdSave_Click()
{
    if (!m_store.allows(workflow::MasterAction::Save))
        return;
    widgets::FieldCheck check;
    // A text good enough for a search, such as part of a name, is refused here; section and leader
    // must each be an existing entry.
    if (!sectionMatches()) {
        widgets::WarnInvalid(QStringLiteral("section"));
        check.fail(db_team_section);
        return;
    }
    const std::optional<qint64> leader = chosenLeader();
    if (!leader) {
        widgets::WarnInvalid(QStringLiteral("team leader"));
        check.fail(db_team_leader);
        return;
    }
    if (LstMethod2->count() == 0) {
        widgets::WarnMessage(QStringLiteral(" Please select method "), QStringLiteral("Warning "));
        check.fail(LstMethod1);
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        using Result = TeamSaveOutcome::Result;
        // An empty m_teamId stands for a new team. The full right list goes along and not just the
        // changes made to it.
        const TeamSaveOutcome outcome =
            m_store.save({m_teamId, *leader, chk_TL_Req->isChecked(), LstMethod2->methods()});
        switch (outcome.result) {
        case Result::NotAllowed:
            return;
        case Result::Gone:
            widgets::WarnChangedByOthers({db_team_leader->currentText()});
            return;
        case Result::LeaderTaken:
        case Result::MethodTaken:
            widgets::WarnAlreadyExisted(outcome.taken);
            // Both lists as they stand now.
            LstMethod2->setMethods(m_teamId ? m_store.methodsOf(*m_teamId) : QList<TeamMethod>());
            // Comes after the right list is reset, whose ids it excludes. For a new team that list
            // is now empty, so the methods have to be picked again.
            searchMethods();
            return;
        case Result::Saved:
            break;
        }
        // The boxes keep the saved team, so that a second SAVE updates it.
        m_teamId = outcome.id;
        // Uses the filters of the last search: a team saved under another section than the one
        // searched for does not appear in the list. The boxes are not disturbed, as row changes
        // are ignored during the refill.
        refillTeams();
        widgets::ShowActionMessage(QStringLiteral("save"));
    });
}

void TeamTab::cmdDelete_Click()
{
    if (!m_store.allows(workflow::MasterAction::Delete))
        return;
    if (!m_teamId) {
        widgets::WarnSelectRecordForDelete();
        return;
    }
    // The message doubles as the question; a false answer ends the action before anything is
    // removed.
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return;
    widgets::RunAction(kErrorTitle, [&] {
        // If nothing was removed the user is told, and the page then goes on as after a deletion,
        // with the list read again and the boxes emptied.
        if (!m_store.remove(*m_teamId))
            widgets::WarnChangedByOthers({db_team_leader->currentText()});
        refillTeams();
        cmd_team_delete->setEnabled(false);
        clear();
    });
}

// Works from what the boxes show now, not from the last search. Section and leader narrow the
// report only when filled in, the document flag in every case. With section "Mic%", no leader and
// the box ticked, it selects section_name like "Mic*" and sdms equal to "Y".
void TeamTab::cmdReport_Click()
{
    using reporting::Selection;
    const QString section = db_team_section->currentText();
    const QString leader = db_team_leader->currentText();
    const bool documents = chk_TL_Req->isChecked();
    reporting::Condition selection;
    QString shown;
    if (!section.isEmpty()) {
        selection =
            selection && Selection::field(QStringLiteral("team_leader.section_name")).like(reportPattern(section));
        shown += QStringLiteral(" Section : ") + section + QStringLiteral("; ");
    }
    if (!leader.isEmpty()) {
        selection =
            selection && Selection::field(QStringLiteral("team_leader.leader_name")).like(reportPattern(leader));
        shown += QStringLiteral(" Team Leader : ") + leader + QStringLiteral("; ");
    }
    selection = selection
                && Selection::field(QStringLiteral("team_leader.sdms"))
                       .eq(documents ? QStringLiteral("Y") : QStringLiteral("N"));
    shown += documents ? QStringLiteral(" Require Document : Yes ") : QStringLiteral(" Require Document : No ");
    const reporting::BatchDocument request{
        QStringLiteral("Master\\team_leader.rpt"), selection, {{QStringLiteral("show_condition"), shown}}, false};
    widgets::RunAction(kErrorTitle, [&] { shell::ShowReport(m_state, request, shell::ReportDestination::Viewer); });
}

bool TeamTab::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the section box for another control of the window.
    if (watched == db_team_section && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening the box's own list or switching to another window also takes the focus away.
        // Counting those as leaving would blank the leader and drop the team while the user is
        // still choosing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            db_team_section_LostFocus();
    }
    // The base class does not consume the event, so the combo box still handles its own loss of
    // focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::config::ui
