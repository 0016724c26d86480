/*
 * Builds the tabs of the catalogue screen and feeds their list boxes from shared lists. A list is
 * read from the database once and handed by box name to whichever tabs have such a box, so the
 * tabs need not know of each other. Signals of the method and category pages send the affected
 * lists through the same path again. The tabs must exist before the lists are loaded, because the
 * boxes are looked up on them.
 */
#include "catalogue/ui/frmitem.h"

#include "catalogue/CatalogueLists.h"
#include "catalogue/CatalogueRights.h"
#include "catalogue/ui/CodeTabs.h"
#include "catalogue/ui/GroupTab.h"
#include "catalogue/ui/ItemTab.h"
#include "catalogue/ui/MatrixTab.h"
#include "catalogue/ui/MethodTab.h"
#include "common/AppState.h"
#include "shell/FormNames.h"
#include "shell/MasterTabPage.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// The lists that the screen reads when it opens, in this order, and the list boxes each serves.
struct SharedList {
    // Called once per entry however many boxes it serves: one read of the units fills both
    // db_gim_unit and db_im_unit.
    workflow::MasterChoices (*read)(db::Database& db);
    QStringList boxes;
};

// These two box lists are named because the opening load and the later reloads both use them; a
// box added here is served by both.
const QStringList kMethodBoxes = {QStringLiteral("db_gim_method"), QStringLiteral("db_im_method")};
const QStringList kItemCategoryBoxes = {QStringLiteral("db_im_itype")};

const QList<SharedList>& sharedLists()
{
    static const QList<SharedList> lists = {
        {unitChoices, {QStringLiteral("db_gim_unit"), QStringLiteral("db_im_unit")}},
        {itemCategoryChoices, kItemCategoryBoxes},
        // The group categories are a list of their own: it is not read again after a category save.
        {itemCategoryChoices, {QStringLiteral("db_gim_cat")}},
        {activeMethodChoices, kMethodBoxes},
        {activeStaffChoices, {QStringLiteral("db_gim_staff"), QStringLiteral("db_im_staff")}},
        {activeCommodityChoices, {QStringLiteral("db_gim_com"), QStringLiteral("db_im_com")}},
        {activeSampleTypeChoices, {QStringLiteral("db_gim_sample"), QStringLiteral("db_im_sample")}},
        {instrumentChoices, {QStringLiteral("db_met_instrument")}},
        {matrixChoices, {QStringLiteral("db_mtx_code")}},
    };
    return lists;
}

} // namespace

frmitem::frmitem(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    addTabs();
    load();
    // Connected last, so that adding the tabs and choosing the first one shown in load() does not
    // clear them.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmitem::SSTab1_Click);
}

void frmitem::addTabs()
{
    m_groups = new GroupTab(m_state);
    // A tab in m_tabs is cleared on a tab change and asked for unsaved changes on closing.
    // m_groups is kept besides for the call in load() that only it needs.
    m_tabs = {m_groups, new ItemTab(m_state)};
    SSTab1->addTab(m_tabs.at(0), QStringLiteral("Grouping"));
    SSTab1->addTab(m_tabs.at(1), QStringLiteral("Analysis Items"));

    shell::MasterTabPage* methods = addPage(new shell::MasterTabPage(methodTab(), m_state), QStringLiteral("Method"));
    connect(methods, &shell::MasterTabPage::saved, this, &frmitem::reloadMethodLists);
    // Unlike a category delete, a method delete that did not go through leaves the lists alone.
    connect(methods, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
        if (deleted)
            reloadMethodLists();
    });
    addPage(new shell::MasterTabPage(resultFormatTab(), m_state), QStringLiteral("Result Formats"));
    // The items' category list follows every category save, and every delete of one, refused or not.
    shell::MasterTabPage* categories =
        addPage(new shell::MasterTabPage(itemCategoryTab(), m_state), QStringLiteral("Category of Item"));
    connect(categories, &shell::MasterTabPage::saved, this, &frmitem::reloadItemCategoryList);
    connect(categories, &shell::MasterTabPage::deleteEnded, this, &frmitem::reloadItemCategoryList);

    m_matrix = new MatrixTab(m_state);
    SSTab1->addTab(m_matrix, QStringLiteral("Assign Matrix"));

    // The buttons are found by object name among this window's descendants, so this has to come
    // after the tabs that hold them were added.
    for (const char* date : {"cmd_price_update", "cmd_price_update1"})
        connect(findChild<QPushButton*>(QLatin1String(date)), &QPushButton::clicked, this,
                &frmitem::cmdPriceDate_Click);
}

shell::MasterTabPage* frmitem::addPage(shell::MasterTabPage* page, const QString& caption)
{
    SSTab1->addTab(page, caption);
    // Being in m_pages is what gets a page its lists, its clearing on a tab change and its say in
    // closeEvent().
    m_pages.append(page);
    return page;
}

void frmitem::load()
{
    // The status boxes show "Active" and each page sets its SAVE and DELETE by the rights as it is
    // made.
    widgets::RunAction(kErrorTitle, [&] {
        // The loop is one action: an exception from one list leaves the lists after it unread. A
        // list that no box asks for costs no query.
        for (const SharedList& list : sharedLists()) {
            if (hasAnyBox(list.boxes))
                showList(list.boxes, list.read(m_state.db()));
        }
    });
    m_groups->listActiveGroups();
    m_matrix->listEveryMatrix();
    // Index 1 is "Analysis Items", by the order in addTabs().
    SSTab1->setCurrentIndex(1);
}

void frmitem::SSTab1_Click()
{
    // Every change of tab drops what the boxes hold and the remembered searches; the lists keep
    // their rows.
    for (CatalogueTab* tab : std::as_const(m_tabs))
        tab->clear();
    for (shell::MasterTabPage* page : std::as_const(m_pages))
        page->clear();
}

void frmitem::cmdPriceDate_Click()
{
    m_windows.showModal(shell::forms::frmPriceDate);
}

void frmitem::showList(const QStringList& boxes, const workflow::MasterChoices& entries)
{
    // Generic because the three kinds of tab are held by different pointer types; each needs only
    // hasBox() and setChoices(). m_matrix is in neither list and is therefore handled by itself.
    const auto give = [&](auto* tab) {
        for (const QString& box : boxes) {
            if (tab->hasBox(box))
                tab->setChoices(box, entries);
        }
    };
    std::for_each(m_tabs.cbegin(), m_tabs.cend(), give);
    std::for_each(m_pages.cbegin(), m_pages.cend(), give);
    give(m_matrix);
}

bool frmitem::hasAnyBox(const QStringList& boxes) const
{
    // Stops at the first tab with one of the boxes, and is false for an empty list of names.
    const auto hasOne = [&](const auto* tab) {
        return std::any_of(boxes.cbegin(), boxes.cend(), [&](const QString& box) { return tab->hasBox(box); });
    };
    return std::any_of(m_tabs.cbegin(), m_tabs.cend(), hasOne) || std::any_of(m_pages.cbegin(), m_pages.cend(), hasOne)
           || hasOne(m_matrix);
}

void frmitem::reloadMethodLists()
{
    // The check comes first so that the query is skipped when no tab would show its result.
    if (hasAnyBox(kMethodBoxes))
        widgets::RunAction(kErrorTitle, [&] { showList(kMethodBoxes, activeMethodChoices(m_state.db())); });
}

void frmitem::reloadItemCategoryList()
{
    if (hasAnyBox(kItemCategoryBoxes))
        widgets::RunAction(kErrorTitle, [&] { showList(kItemCategoryBoxes, itemCategoryChoices(m_state.db())); });
}

void frmitem::closeEvent(QCloseEvent* event)
{
    const bool unsavedTab =
        std::any_of(m_tabs.cbegin(), m_tabs.cend(), [](const CatalogueTab* tab) { return tab->hasUnsavedChanges(); });
    // Unsaved work on a catalogue tab brings up one confirmation, and its answer decides alone:
    // MayCloseMasterPages() is then not called. Without such work the master pages decide.
    if (unsavedTab ? !widgets::ConfirmDiscardChanges() : !shell::MayCloseMasterPages(m_pages)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::catalogue::ui
