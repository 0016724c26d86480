/*
 * Searches bookings by series, number patterns, dates and booker, and shows the lines with two
 * totals. Input flows from readSearch through RefreshBookingList into the model, and a
 * double-click or Enter on a sample-ID line opens the edit dialog, after which the search runs
 * again. The window also lists on its first showing and whenever its sub-window becomes active
 * after another one. m_listedOnce and m_lastActive keep these automatic searches from repeating
 * needlessly.
 */
#include "booking/ui/frmReserveList.h"

#include "booking/BookingLists.h"
#include "booking/ui/BookingLinesModel.h"
#include "booking/ui/ReserveEditRequest.h"
#include "common/AppState.h"
#include "db/Database.h"
#include "reporting/ValueFormat.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterAction.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::booking::ui {

namespace {

// Item data of the "ALL" entry. It must differ from every booker's ID, or choosing that booker
// would drop the filter.
constexpr qint64 kAllBookers = -1;

QString totalText(qint64 total)
{
    // The count passes through double, which holds whole numbers exactly up to 2^53.
    return reporting::ValueFormat::number(double(total), QStringLiteral("###,##0"));
}

QString patternOf(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QString() : widgets::MaskedText(box).trimmed();
}

} // namespace

// Nothing is searched here; the first listing waits for showEvent, when the window has its place
// in the MDI area.
frmReserveList::frmReserveList(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    setWindowTitle(QStringLiteral("Booking List For Batch No. / Sample ID"));
    buildControls();
    fillBookers();
    optJBL->setChecked(true);
}

// A starting size, not a fixed one: at 96 dpi it is 570 by 557 pixels.
QSize frmReserveList::sizeHint() const
{
    return widgets::sizeOfTwips(8550, 8355, this);
}

void frmReserveList::buildControls()
{
    const auto maskedBox = [this](const char* name, const QString& mask) {
        auto* box = widgets::named(new QLineEdit(this), name);
        widgets::SetUpMaskedBox(box, mask);
        return box;
    };
    mskBatchNo = maskedBox("mskBatchNo", widgets::kBatchNoMask);
    mskDateFrom = maskedBox("mskDateFrom", widgets::kDateMask);
    mskDateTo = maskedBox("mskDateTo", widgets::kDateMask);
    mskSample = maskedBox("mskSample", widgets::kSampleIdMask);
    dbcboStaff = widgets::named(new QComboBox(this), "dbcboStaff");
    dbcboStaff->setEditable(true);
    // Typed text must not become an entry. It would have no ID, and readSearch would find it, read
    // its missing data as 0 and search for booker 0 instead of for the text.
    dbcboStaff->setInsertPolicy(QComboBox::NoInsert);
    optJBL = widgets::named(new QRadioButton(QStringLiteral("JBL"), this), "optJBL");
    optJBI = widgets::named(new QRadioButton(QStringLiteral("JBI"), this), "optJBI");
    cmd_st_search = widgets::named(
        new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this), "cmd_st_search");
    cmd_st_search->setToolTip(QStringLiteral("View Job"));
    cmd_st_search->setAutoDefault(false);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Batch No :"), this), 0, 0);
    filters->addWidget(mskBatchNo, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Booking Date :"), this), 0, 2);
    filters->addWidget(mskDateFrom, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("To"), this), 0, 4);
    filters->addWidget(mskDateTo, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("Sample ID :"), this), 1, 0);
    filters->addWidget(mskSample, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Booked By :"), this), 1, 2);
    filters->addWidget(dbcboStaff, 1, 3, 1, 3);
    auto* series = new QHBoxLayout;
    series->addWidget(optJBL);
    series->addWidget(optJBI);
    series->addStretch(1);
    series->addWidget(cmd_st_search);
    filters->addLayout(series, 2, 0, 1, 6);

    lsvBooking = widgets::named(new QTreeView(this), "lsvBooking");
    m_model = new BookingLinesModel({{QStringLiteral("Booking Date"), 2000},
                                     {QStringLiteral("Batch No."), 2000},
                                     {QStringLiteral("Sample ID"), 2000},
                                     {QStringLiteral("Booking By"), 3500, Qt::AlignLeft | Qt::AlignVCenter}},
                                    this);
    m_model->showIn(lsvBooking);

    lblTotalBatch = widgets::named(new QLabel(this), "lblTotalBatch");
    lblTotalSample = widgets::named(new QLabel(this), "lblTotalSample");
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Batch No."), this), 0, 1, Qt::AlignHCenter);
    totals->addWidget(new QLabel(QStringLiteral("Sample ID"), this), 0, 2, Qt::AlignHCenter);
    totals->addWidget(new QLabel(QStringLiteral("Total Item :"), this), 1, 0, Qt::AlignRight);
    for (QLabel* total : {lblTotalBatch, lblTotalSample}) {
        total->setFrameShape(QFrame::Panel);
        total->setFrameShadow(QFrame::Sunken);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFixedWidth(widgets::widthOfTwips(2000, this));
    }
    totals->addWidget(lblTotalBatch, 1, 1);
    totals->addWidget(lblTotalSample, 1, 2);
    totals->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(lsvBooking, 1);
    layout->addLayout(totals);

    widgets::SetTabOrder(
        {mskBatchNo, mskDateFrom, mskDateTo, mskSample, optJBL, optJBI, cmd_st_search, lsvBooking, dbcboStaff});

    connect(cmd_st_search, &QPushButton::clicked, this, &frmReserveList::RefreshBookingList);
    connect(lsvBooking, &QTreeView::doubleClicked, this, &frmReserveList::lsvBooking_DblClick);
    // Enter searches from these fields. The first date is left out because Enter there moves on
    // like Tab, and in the list Enter does the same as a double-click.
    auto* enterSearches = new widgets::EnterAction([this] { RefreshBookingList(); }, this);
    for (QWidget* field : std::initializer_list<QWidget*>{dbcboStaff, mskBatchNo, mskSample, mskDateTo, optJBL, optJBI})
        enterSearches->watch(field);
    (new widgets::EnterToTab(this))->watch(mskDateFrom);
    (new widgets::EnterAction([this] { lsvBooking_DblClick(); }, this))->watch(lsvBooking);
}

void frmReserveList::fillBookers()
{
    // Added before the query, so the box has its default entry at index 0 even if no bookers can
    // be read.
    dbcboStaff->addItem(QStringLiteral("ALL"), kAllBookers);
    widgets::RunAction(windowTitle(), [&] {
        for (const Booker& booker : bookers(m_state.db()))
            dbcboStaff->addItem(booker.name, booker.id);
    });
    dbcboStaff->setCurrentIndex(0);
}

// Gives no search when a date fails its check, and RefreshBookingList then leaves the shown lines
// alone.
std::optional<BookingSearch> frmReserveList::readSearch()
{
    widgets::FieldCheck check;
    const std::optional<QDate> from = check.dateOrEmpty(mskDateFrom, QStringLiteral("Booking Date"));
    const std::optional<QDate> to = check.dateOrEmpty(mskDateTo, QStringLiteral("Booking Date"));
    if (!check.passed())
        return std::nullopt;
    BookingSearch search;
    search.kind = optJBI->isChecked() ? QStringLiteral("I") : QStringLiteral("L");
    search.batchPattern = patternOf(mskBatchNo);
    search.samplePattern = patternOf(mskSample);
    const QString booker = dbcboStaff->currentText().trimmed();
    // MatchFixedString compares the whole text without regard to case. Typing "all" finds the
    // first entry, whose ID is -1, so no booker filter is set; a fragment that equals no entry
    // gives -1 as the index and is searched as bookerText.
    const int entry = dbcboStaff->findText(booker, Qt::MatchFixedString);
    if (entry >= 0) {
        const qint64 id = dbcboStaff->itemData(entry).toLongLong();
        if (id != kAllBookers)
            search.bookerId = id;
    } else {
        search.bookerText = booker;
    }
    search.from = from;
    search.to = to;
    return search;
}

void frmReserveList::RefreshBookingList()
{
    const std::optional<BookingSearch> search = readSearch();
    if (!search)
        return;
    // Set once the input has passed and before the query runs, so the queued first listing does
    // not search again even when this search fails.
    m_listedOnce = true;
    widgets::RunAction(windowTitle(), [&] {
        BookingSearchResult result = searchBookings(m_state.db(), *search);
        // Taken before the lines are moved into the model, since result.lines cannot be relied on
        // afterwards.
        const bool found = !result.lines.isEmpty();
        m_model->setLines(std::move(result.lines));
        lblTotalBatch->setText(totalText(result.totals.batchNumbers));
        lblTotalSample->setText(totalText(result.totals.sampleIds));
        if (!found)
            widgets::tell({QStringLiteral("Search Result"), QStringLiteral("Search not found."),
                           widgets::MessageKind::Information});
    });
}

void frmReserveList::lsvBooking_DblClick()
{
    // This points into the model's own lines, which the refresh at the end replaces; neither line
    // nor booking may be used after it.
    const BookingLine* line = m_model->lineAt(lsvBooking->currentIndex());
    if (!line)
        return;
    const ListedBooking& booking = line->booking;
    // Only sample IDs are moved, and only those that a batch or a group holds together.
    if (!booking.number.isSampleId() || booking.batchLabel() == QLatin1String("ALL"))
        return;
    std::any reply;
    m_windows.showModal(
        shell::forms::frmReserveEdit,
        ReserveEditRequest{booking.number.kind, booking.number.batchNo, booking.groupNo, booking.batchLabel()}, reply);
    // The list is read again however the dialog ended, so it also picks up changes made elsewhere
    // in the meantime.
    RefreshBookingList();
}

// The listing is queued to run after the show event, from the event loop. With this as its context
// object, the call is dropped if the window is destroyed first. Later showings queue it too, but
// m_listedOnce then makes it do nothing.
void frmReserveList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchActivation();
    // The first showing lists, also where no activation of a sub-window follows.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_listedOnce)
                RefreshBookingList();
        },
        Qt::QueuedConnection);
}

// Runs at each showing because the parent sub-window does not exist yet in the constructor.
// Outside an MDI area there is nothing to watch.
void frmReserveList::watchActivation()
{
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = subWindow ? subWindow->mdiArea() : nullptr;
    if (!area || m_lastActive)
        return;
    m_lastActive = area->activeSubWindow();
    // If no sub-window was active, m_lastActive is still null and the next showing comes here
    // again; UniqueConnection then prevents a second connection and doubled searches.
    connect(area, &QMdiArea::subWindowActivated, this, &frmReserveList::subWindowActivated, Qt::UniqueConnection);
}

// Going from the list to another sub-window and back refreshes. Going from the list to a message
// box and back does not, because the null activation leaves m_lastActive untouched; otherwise
// closing "Search not found." could start the same search and bring the box up again.
void frmReserveList::subWindowActivated(QMdiSubWindow* active)
{
    // No active sub-window: the main window lost the focus for a moment (a message box, a dialog).
    if (!active)
        return;
    const bool returning = active == parentWidget() && m_lastActive != active;
    // Updated before the refresh, so an activation signal that arrives during the search is not
    // taken for another return.
    m_lastActive = active;
    if (returning)
        RefreshBookingList();
}

} // namespace pelmora::booking::ui
