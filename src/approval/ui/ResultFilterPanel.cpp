/*
 * Builds the filter boxes of a result tab and turns what they show into search and report filters.
 * The constructor creates the widgets first and connects them afterwards, since connectEvents uses
 * the pointers that buildLayout sets. load then puts the masks, lists and presets in place. The
 * reading methods keep no copy of the filters; they ask the widgets at each call. The names for
 * the tab decide once whether the team options and the note exist, and their pointers stay null
 * where they do not.
 */
#include "approval/ui/ResultFilterPanel.h"

#include "approval/ui/TabParts.h"
#include "widgets/EnterAction.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/ShipmentTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora::approval::ui {

namespace {

using widgets::named;

// An editable combo whose typed text is what the search reads; the list only offers texts.
QComboBox* searchCombo(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // By default Qt adds the typed text of an editable combo to its list on Enter, the key that
    // also starts a search here; NoInsert keeps the list as loaded.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(14);
    return box;
}

// Replaces the list and leaves the box empty. Adding items to an empty combo makes Qt select the
// first one, so the index and the edit text are reset afterwards; otherwise the search would start
// out filtered by the first name. The blocker keeps these steps from reaching the text-changed
// handler.
void fillTexts(QComboBox* box, const QStringList& texts)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// Gives an empty string for a masked box without input, so that the mask's own characters are not
// taken for a prefix.
QString typedPrefix(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QString() : widgets::MaskedText(box);
}

} // namespace

ResultFilterPanel::ResultFilterPanel(ApprovalTab tab, QWidget* parent) : QWidget(parent)
{
    buildLayout(ResultTabNamesOf(tab));
    connectEvents();
}

void ResultFilterPanel::buildLayout(const ResultTabNames& names)
{
    msk_FRec = named(new QLineEdit(this), names.receivedFrom);
    msk_TRec = named(new QLineEdit(this), names.receivedTo);
    Msk_sampleID = named(new QLineEdit(this), names.sampleId);
    Msk_batch = named(new QLineEdit(this), names.batchNo);
    for (QLineEdit* box : {msk_FRec, msk_TRec, Msk_sampleID, Msk_batch})
        box->setMaximumWidth(95);
    cbojobtype = named(new QComboBox(this), names.jobType);
    // Qt makes radio buttons with the same parent exclude one another. This pair belongs to the
    // panel, while the section and team options belong to their own group boxes, so a choice in
    // one pair leaves the others alone. Moving the options to a common parent would merge the
    // pairs.
    Option1 = named(new QRadioButton(QStringLiteral("JBL"), this), names.jbl);
    Option2 = named(new QRadioButton(QStringLiteral("JBI"), this), names.jbi);
    Option1->setChecked(true);
    db_method = searchCombo(this, names.method);
    txt_method = named(new QLineEdit(this), names.methodName);
    // Filled by showMethodName alone, hence read-only and without focus.
    txt_method->setReadOnly(true);
    txt_method->setFocusPolicy(Qt::NoFocus);
    db_leader = searchCombo(this, names.leader);
    db_analyst = searchCombo(this, names.analyst);
    cmd_search = named(new QPushButton(QStringLiteral("Search"), this), names.search);

    chk_either = named(new QCheckBox(QStringLiteral("Either"), this), names.either);
    chk_caution = named(new QCheckBox(QStringLiteral("Caut."), this), names.caution);
    chk_first_detection = named(new QCheckBox(QStringLiteral("1st Detect"), this), names.firstDetection);
    chk_unit_notice = named(new QCheckBox(QStringLiteral("Unit err."), this), names.unitNotice);

    sectionFrame = named(new QGroupBox(this), names.sectionFrame);
    opt_own_section = named(new QRadioButton(QStringLiteral("Own section"), sectionFrame), names.ownSection);
    opt_bk_section = named(new QRadioButton(QStringLiteral("Backup section"), sectionFrame), names.backupSection);
    // One option is ticked from the start, so sectionChoice has a definite answer before the user
    // picks anything.
    opt_own_section->setChecked(true);
    auto* sectionLayout = new QHBoxLayout(sectionFrame);
    sectionLayout->setContentsMargins(6, 2, 6, 2);
    sectionLayout->addWidget(opt_own_section);
    sectionLayout->addWidget(opt_bk_section);

    auto* marks = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(chk_either), static_cast<QWidget*>(chk_caution),
                            static_cast<QWidget*>(chk_first_detection), static_cast<QWidget*>(chk_unit_notice)})
        marks->addWidget(widget);
    marks->addWidget(sectionFrame);
    // Without a name for the frame the three team members keep their null defaults, so code that
    // uses them has to test for null, as connectEvents, teamChoice and setTeamOptionsVisible do.
    if (names.teamFrame) {
        teamFrame = named(new QGroupBox(this), names.teamFrame);
        opt_team = named(new QRadioButton(QStringLiteral("Team"), teamFrame), "opt_team");
        opt_non_team = named(new QRadioButton(QStringLiteral("Non-Team"), teamFrame), "opt_non_team");
        opt_non_team->setChecked(true);
        auto* teamLayout = new QHBoxLayout(teamFrame);
        teamLayout->setContentsMargins(6, 2, 6, 2);
        teamLayout->addWidget(opt_team);
        teamLayout->addWidget(opt_non_team);
        marks->addWidget(teamFrame);
    }
    if (names.remarkNote) {
        lbl_sm_remark =
            named(new QLabel(QStringLiteral("Approval will change status from 'RE' to 'A'"), this), names.remarkNote);
        lbl_sm_remark->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
        marks->addWidget(lbl_sm_remark);
    }
    marks->addStretch();

    auto* kind = new QHBoxLayout;
    kind->addWidget(Option1);
    kind->addWidget(Option2);
    auto* method = new QHBoxLayout;
    method->addWidget(db_method);
    method->addWidget(txt_method, 1);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Received Period "), 0, 0);
    grid->addWidget(msk_FRec, 0, 1);
    grid->addWidget(label("To"), 0, 2);
    grid->addWidget(msk_TRec, 0, 3);
    grid->addWidget(label("Sample ID"), 0, 4);
    grid->addWidget(Msk_sampleID, 0, 5);
    grid->addWidget(label("Batch No"), 0, 6);
    grid->addWidget(Msk_batch, 0, 7);
    grid->addWidget(label("Job Type"), 0, 8);
    grid->addWidget(cbojobtype, 0, 9);
    grid->addLayout(kind, 0, 10);
    grid->addWidget(label("Method"), 1, 0);
    // Spans columns 1 to 5, so the method code and name take the width from the first date box to
    // the sample box above.
    grid->addLayout(method, 1, 1, 1, 5);
    grid->addWidget(label("Team Leader"), 1, 6);
    grid->addWidget(db_leader, 1, 7);
    grid->addWidget(label("Analyst"), 1, 8);
    grid->addWidget(db_analyst, 1, 9);
    grid->addWidget(cmd_search, 1, 10);
    // Column 11 holds no widget and takes the spare width, which keeps the boxes together on the
    // left.
    grid->setColumnStretch(11, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addLayout(marks);

    // Each call places its second widget behind its first, so the chain has to be built from front
    // to back.
    setTabOrder(msk_FRec, msk_TRec);
    setTabOrder(msk_TRec, Msk_sampleID);
    setTabOrder(Msk_sampleID, Msk_batch);
    setTabOrder(Msk_batch, cbojobtype);
    setTabOrder(cbojobtype, Option1);
    setTabOrder(Option1, db_method);
    setTabOrder(db_method, db_leader);
    setTabOrder(db_leader, db_analyst);
    setTabOrder(db_analyst, cmd_search);
}

void ResultFilterPanel::connectEvents()
{
    auto* enterSearches = new widgets::EnterAction([this] { emit searchRequested(); }, this);
    for (QWidget* field :
         {static_cast<QWidget*>(msk_FRec), static_cast<QWidget*>(msk_TRec), static_cast<QWidget*>(Msk_sampleID),
          static_cast<QWidget*>(Msk_batch), static_cast<QWidget*>(db_method), static_cast<QWidget*>(db_leader),
          static_cast<QWidget*>(db_analyst), static_cast<QWidget*>(cbojobtype)})
        enterSearches->watch(field);
    connect(cmd_search, &QPushButton::clicked, this, &ResultFilterPanel::searchRequested);
    // The clicked signal comes from the user only, so ticking an option in code starts no search.
    // The toggled signal would also fire twice per change, once for the option that goes off and
    // once for the one that goes on. The team entries are null on a tab without them and are
    // skipped.
    for (QRadioButton* option : {opt_own_section, opt_bk_section, opt_team, opt_non_team}) {
        if (option)
            connect(option, &QRadioButton::clicked, this, &ResultFilterPanel::searchRequested);
    }
    LinkEitherBox(chk_either, chk_caution, chk_first_detection, chk_unit_notice);
    connect(db_method, &QComboBox::currentTextChanged, this, &ResultFilterPanel::showMethodName);
    // The tooltip shows a name in full when it is wider than the box. The combo is also the
    // connection's context, so the connection ends with it.
    for (QComboBox* box : {db_leader, db_analyst})
        connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) { box->setToolTip(text); });
}

void ResultFilterPanel::load(const QDateTime& serverNow, const QList<MethodChoice>& methods, const QStringList& leaders,
                             const QStringList& staff, const QString& leaderPreset)
{
    PresetReceivedPeriod(msk_FRec, msk_TRec, serverNow);
    widgets::SetUpMaskedBox(Msk_sampleID, widgets::kSampleIdMask);
    widgets::SetUpMaskedBox(Msk_batch, widgets::kBatchNoMask);

    chk_either->setChecked(true);

    {
        // Blocked signals keep showMethodName from running at the steps of the refill.
        const QSignalBlocker quiet(db_method);
        db_method->clear();
        // The name travels as item data beside the code, which is where showMethodName looks it
        // up.
        for (const MethodChoice& choice : methods)
            db_method->addItem(choice.code, choice.name);
        db_method->setCurrentIndex(-1);
        db_method->setEditText(QString());
    }
    fillTexts(db_leader, leaders);
    fillTexts(db_analyst, staff);
    // Has to follow fillTexts, which empties the edit text. Signals are no longer blocked here, so
    // the tooltip takes over the preset.
    db_leader->setEditText(leaderPreset);
    widgets::FillShipmentTypes(cbojobtype, 0);
}

// Section and team choices are not part of the result; a caller asks sectionChoice and teamChoice
// for them.
std::optional<ItemSearch> ResultFilterPanel::read() const
{
    widgets::FieldCheck check;
    ItemSearch search;
    search.receivedFrom = check.dateOrEmpty(msk_FRec, QStringLiteral("Date"));
    search.receivedTo = check.dateOrEmpty(msk_TRec, QStringLiteral("Date"));
    // Asked after both dates were read, so one test covers both, and no half-filled search leaves
    // the method.
    if (!check.passed())
        return std::nullopt;
    search.batchPrefix = typedPrefix(Msk_batch);
    search.samplePrefix = typedPrefix(Msk_sampleID);
    search.jobType = cbojobtype->currentText();
    // Only the method code is trimmed; the leader and analyst names go into the search exactly as
    // they stand in their boxes.
    search.methodCode = db_method->currentText().trimmed();
    // The two options exclude each other, so testing one is enough: JBL gives "L", JBI gives "I".
    search.regisFlag = Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    search.leaderName = db_leader->currentText();
    search.analystName = db_analyst->currentText();
    search.unitErrorsOnly = chk_unit_notice->isChecked();
    search.marks = {.either = chk_either->isChecked(),
                    .caution = chk_caution->isChecked(),
                    .firstDetection = chk_first_detection->isChecked()};
    return search;
}

// Unlike read, this passes the received dates on as text and checks nothing, so the receiver
// cannot count on real dates. Method, leader, analyst, job type and job kind are not handed over.
CautionReport::CautionReportFilter ResultFilterPanel::cautionReportFilter() const
{
    return {.receivedFrom = widgets::MaskedText(msk_FRec),
            .receivedTo = widgets::MaskedText(msk_TRec),
            .batch = typedPrefix(Msk_batch),
            .sample = typedPrefix(Msk_sampleID),
            .either = chk_either->isChecked(),
            .caution = chk_caution->isChecked(),
            .firstDetection = chk_first_detection->isChecked(),
            .unitError = chk_unit_notice->isChecked()};
}

SectionChoice ResultFilterPanel::sectionChoice() const
{
    return opt_bk_section->isChecked() ? SectionChoice::Backup : SectionChoice::Own;
}

// A tab without team options answers NonTeam.
TeamChoice ResultFilterPanel::teamChoice() const
{
    return opt_team && opt_team->isChecked() ? TeamChoice::Team : TeamChoice::NonTeam;
}

// Changes visibility only: the ticked team option stays ticked, and teamChoice goes on reporting
// it while the frame is hidden.
void ResultFilterPanel::setTeamOptionsVisible(bool visible)
{
    if (teamFrame)
        teamFrame->setVisible(visible);
    if (lbl_sm_remark)
        lbl_sm_remark->setVisible(visible);
}

// A later setTeamOptionsVisible(true) brings the team options back but not the section frame.
void ResultFilterPanel::hideSectionManagerOptions()
{
    sectionFrame->hide();
    setTeamOptionsVisible(false);
}

// MatchFixedString compares the whole text without regard to case, so "ab1" finds an entry "AB1",
// while "ab" does not. A text that matches no entry gives -1 and clears the name.
void ResultFilterPanel::showMethodName()
{
    const int entry = db_method->findText(db_method->currentText(), Qt::MatchFixedString);
    txt_method->setText(entry >= 0 ? db_method->itemData(entry).toString() : QString());
}

} // namespace pelmora::approval::ui
