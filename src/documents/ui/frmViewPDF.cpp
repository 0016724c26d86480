/*
 * Searches the filed documents, lists them and opens, deletes or changes the one picked. A search
 * goes from filtersAccepted through SearchDocuments, which refills m_model, to
 * ClearDocumentFields. Picking a row fills the boxes, the edit panel and m_loaded, and delete and
 * change act on m_loaded. Both look at the folder, the file and the user's rights before the store
 * writes anything, then forget the document and search again. Four flags (m_formLoading,
 * m_resultsBound, m_searchRunning, m_deleteRefreshRunning) hold back messages and row events while
 * the window fills itself.
 */
#include "documents/ui/frmViewPDF.h"

#include "db/Query.h"
#include "documents/DocumentSearch.h"
#include "documents/ui/DocumentEditPanel.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"
#include "widgets/WindowClosing.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

const QString kTitle = QStringLiteral("VIEW PDF");
const QString kMonthMask = QStringLiteral("99/9999;_"); // mm/yyyy
const QString kFileNotFound = QStringLiteral("File not found    ");
// Widths of the window with the edit panel hidden and shown. At 1440 twips to the inch they are
// about 5.2 and 9.6 inches.
constexpr int kNarrowTwips = 7500;
constexpr int kWideTwips = 13830;

// Callers test the result with isEmpty, which would fail on an untouched box if the mask's own
// characters were returned.
QString maskedValue(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QString() : widgets::MaskedText(box);
}

// The id goes into the entry's user data, where chosenId and the findData calls in applyPresets
// look for it.
void fillCombo(QComboBox* combo, const QList<DocumentChoice>& choices)
{
    combo->clear();
    for (const DocumentChoice& choice : choices)
        combo->addItem(choice.text, choice.id);
}

// Typed text is never added as an entry, so chosenId and textUnmatched compare it with the loaded
// list alone.
QComboBox* editableCombo(QWidget* parent, const char* name)
{
    auto* combo = widgets::named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The id of the entry whose text the combo shows; nothing for an empty text or one matching no entry.
std::optional<qint64> chosenId(const QComboBox* combo)
{
    if (combo->currentText().isEmpty())
        return std::nullopt;
    // The text is looked up instead of using currentIndex, because typing in an editable combo can
    // leave the index on the entry chosen before. If two entries have the same text, the first one
    // wins.
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly);
    return index < 0 ? std::nullopt : std::optional<qint64>(combo->itemData(index).toLongLong());
}

// Tells wrong text from no text, which chosenId can't do since it gives nothing for both. An empty
// combo counts as no choice and not as an error.
bool textUnmatched(const QComboBox* combo)
{
    return !combo->currentText().isEmpty() && combo->findText(combo->currentText(), Qt::MatchExactly) < 0;
}

} // namespace

// Takes the standard platform and replaces only the way a file is opened, which goes to the
// desktop's own program for that file type. fromLocalFile is needed because a path such as
// C:/docs/a.pdf would otherwise be read as a URL with the scheme "c".
DocumentPlatform DesktopDocumentPlatform()
{
    DocumentPlatform platform = DocumentPlatform::standard();
    platform.openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return platform;
}

frmViewPDF::frmViewPDF(shell::WindowContext& context, DocumentPlatform platform)
    : m_state(context.state),
      m_store(context.state.db(), DocumentFolders::forSite(context.state.DocumentFolder, context.state.DatabaseName),
              std::move(platform)),
      m_lookups(context.state.db())
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | widgets::kTitleWithCloseBox);
    buildControls();
    widgets::CloseOnEscape(this);
    CheckDocumentDrive();
    // The lists must be filled before applyPresets, which looks up the handed-over method and
    // analyst in them.
    loadLists(context.handOff);
    // Row changes in the table are ignored until SearchDocuments has filled it once and sets this
    // to true.
    m_resultsBound = false;
    applyPresets(context.handOff);
    setPanelShown(false);
    // A sample or batch handed over starts the search at once; a method or analyst alone only
    // fills its box. m_formLoading is cleared after this search and not before, because
    // SearchDocuments reports an empty result only when the flag is false.
    if (!context.handOff.SelectedSampleNo.isEmpty() || !context.handOff.PdfSearchBatchNo.isEmpty())
        cmd_file_search_Click();
    m_formLoading = false;
}

void frmViewPDF::buildControls()
{
    const auto maskedBox = [this](const char* name, const QString& mask) {
        auto* box = widgets::named(new QLineEdit(this), name);
        widgets::SetUpMaskedBox(box, mask);
        return box;
    };
    const auto readOnlyBox = [this](const char* name) {
        auto* box = widgets::named(new QLineEdit(this), name);
        box->setReadOnly(true);
        return box;
    };
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = widgets::named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        return b;
    };
    Msk_batch_no = maskedBox("Msk_batch_no", widgets::kBatchNoMask);
    Msk_Sample_No = maskedBox("Msk_Sample_No", widgets::kSampleIdMask);
    db_method_code = editableCombo(this, "db_method_code");
    db_document_type = editableCombo(this, "db_document_type");
    Option3 = widgets::named(new QRadioButton(QStringLiteral("All"), this), "Option3");
    Option4 = widgets::named(new QRadioButton(QStringLiteral("Detected"), this), "Option4");
    Option5 = widgets::named(new QRadioButton(QStringLiteral("Not Deteted"), this), "Option5");
    Option3->setChecked(true);
    db_ST_staff = editableCombo(this, "db_ST_staff");
    msk_search_date = maskedBox("msk_search_date", kMonthMask);
    cmd_file_search = button(QStringLiteral("SEARCH"), "cmd_file_search");
    // An editable combo receives its typing in an inner line edit, so the filter watches that as
    // well as the combo itself.
    for (QWidget* field : {static_cast<QWidget*>(Msk_batch_no), static_cast<QWidget*>(Msk_Sample_No),
                           static_cast<QWidget*>(db_method_code), static_cast<QWidget*>(db_method_code->lineEdit())})
        field->installEventFilter(this);

    auto* filters = new QGridLayout;
    const auto label = [this](const QString& text) { return new QLabel(text, this); };
    filters->addWidget(label(QStringLiteral("Batch No :")), 0, 0);
    filters->addWidget(Msk_batch_no, 0, 1);
    filters->addWidget(label(QStringLiteral("Sample No :")), 0, 2);
    filters->addWidget(Msk_Sample_No, 0, 3);
    filters->addWidget(label(QStringLiteral("Method :")), 1, 0);
    filters->addWidget(db_method_code, 1, 1, 1, 3);
    filters->addWidget(label(QStringLiteral("Document Type :")), 2, 0);
    filters->addWidget(db_document_type, 2, 1, 1, 3);
    auto* results = new QHBoxLayout;
    for (QRadioButton* option : {Option3, Option4, Option5})
        results->addWidget(option);
    results->addStretch(1);
    filters->addWidget(label(QStringLiteral("Result :")), 3, 0);
    filters->addLayout(results, 3, 1, 1, 3);
    filters->addWidget(label(QStringLiteral("Create by :")), 4, 0);
    filters->addWidget(db_ST_staff, 4, 1);
    filters->addWidget(label(QStringLiteral("Create date :")), 4, 2);
    filters->addWidget(msk_search_date, 4, 3);
    filters->addWidget(cmd_file_search, 5, 3);

    dgHistory = widgets::named(new QTableView(this), "dgHistory");
    // The field names are those of the query's result. dgHistory_RowColChange reads sample_no,
    // method_code, type and file_name by the same names, so a renamed field must be changed in
    // both places.
    m_model = new widgets::QueryTableModel(
        {
            {.field = "mask", .header = QString(), .width = 20},
            {.field = "sample_no", .header = QStringLiteral("Sample No"), .width = 120},
            {.field = "method_code", .header = QStringLiteral("Method"), .width = 160},
            {.field = "type", .header = QStringLiteral("Type"), .width = 90},
            {.field = "detected", .header = QStringLiteral("Detected"), .width = 60},
            {.field = "file_name", .header = QStringLiteral("File Name"), .width = 220},
            {.field = "system_staff", .header = QStringLiteral("Create By"), .width = 120},
            {.field = "system_date",
             .header = QStringLiteral("Create Date Time"),
             .width = 140,
             .sort = widgets::ListSortType::Date,
             .format =
                 [](const QVariant& value) {
                     // A value that gives no valid time shows as an empty cell. 5 March 2024 at
                     // 14:07:09 shows as 05-03-2024 14:07:09; the column is declared as a date for
                     // sorting, since this text would sort by day first.
                     const QDateTime at = db::Query::toDateTime(value);
                     return at.isValid() ? at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();
                 }},
        },
        this);
    // The id has no column of its own; the model keeps it with each row and idAt returns it.
    m_model->setIdField(QStringLiteral("id"));
    m_sorter.setOneDirection(true);
    m_model->showIn(dgHistory, m_sorter);
    dgHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    dgHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgHistory->verticalHeader()->hide();
    // This must come after showIn: a table gets a new selection model when its model is set, and a
    // connection to the earlier one would miss the row changes.
    connect(dgHistory->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { dgHistory_RowColChange(current); });
    connect(dgHistory, &QTableView::doubleClicked, this, &frmViewPDF::cmd_view_Click);
    auto* grid = new QGroupBox(QStringLiteral("SEARCH RESULT"), this);
    auto* gridLayout = new QVBoxLayout(grid);
    gridLayout->addWidget(dgHistory);

    txt_sample_no = readOnlyBox("txt_sample_no");
    txt_method_code = readOnlyBox("txt_method_code");
    txt_file_name = readOnlyBox("txt_file_name");
    cmd_view = button(QStringLiteral("VIEW"), "cmd_view");
    cmd_file_delete = button(QStringLiteral("DELETE"), "cmd_file_delete");
    cmd_explain = button(QStringLiteral(">>"), "cmd_explain");
    // Both stay disabled until a row has been loaded, as VIEW needs a file name and DELETE needs
    // m_loaded.
    cmd_view->setEnabled(false);
    cmd_file_delete->setEnabled(false);
    auto* fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("Sample No :")), 0, 0);
    fields->addWidget(txt_sample_no, 0, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Method :")), 1, 0);
    fields->addWidget(txt_method_code, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("File Name :")), 2, 0);
    fields->addWidget(txt_file_name, 2, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_view);
    buttons->addWidget(cmd_file_delete);
    buttons->addStretch(1);
    buttons->addWidget(cmd_explain);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(filters);
    leftLayout->addWidget(grid, 1);
    leftLayout->addLayout(fields);
    leftLayout->addLayout(buttons);
    // The width is fixed so that opening the panel doesn't stretch the search side; the panel has
    // the stretch factor in the outer layout and takes the space gained.
    left->setFixedWidth(widgets::widthOfTwips(kNarrowTwips, this) - 24);

    m_panel = new DocumentEditPanel(
        [this](const QString& sampleNo) {
            // Set only when the lookup succeeds, so a lookup that fails counts as an unknown
            // sample.
            bool known = false;
            widgets::RunAction(kTitle, [&] { known = m_lookups.sampleExists(sampleNo); });
            return known;
        },
        this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(m_panel, 1);

    connect(cmd_file_search, &QPushButton::clicked, this, &frmViewPDF::cmd_file_search_Click);
    connect(cmd_view, &QPushButton::clicked, this, &frmViewPDF::cmd_view_Click);
    connect(cmd_file_delete, &QPushButton::clicked, this, &frmViewPDF::cmd_file_delete_Click);
    connect(cmd_explain, &QPushButton::clicked, this, &frmViewPDF::cmd_explain_Click);
    connect(m_panel->changeButton(), &QPushButton::clicked, this, &frmViewPDF::cmd_change_Click);
}

// Built anew from the application state at each call, so a rights check uses the role and flags of
// that moment.
DocumentUser frmViewPDF::user() const
{
    return {.staffId = m_state.CurrentStaffId,
            .role = m_state.CurrentRoleCode,
            .sectionId = m_state.CurrentSectionId,
            .labManager = m_state.LabManagerFlag,
            .japanManager = m_state.JapanManagerFlag,
            .sectionManager = m_state.SectionManagerFlag};
}

void frmViewPDF::loadLists(const common::WindowHandOff& presets)
{
    widgets::RunAction(kTitle, [&] {
        fillCombo(db_method_code, m_lookups.methods());
        fillCombo(db_document_type, m_lookups.documentTypes(true));
        m_panel->setNewTypes(m_lookups.documentTypes(false));
        // The analyst handed over goes into this lookup too, because applyPresets then searches
        // the list for exactly that name.
        fillCombo(db_ST_staff, m_lookups.creators(user(), presets.PdfSearchAnalyst));
    });
}

void frmViewPDF::applyPresets(const common::WindowHandOff& presets)
{
    if (!presets.PdfSearchBatchNo.isEmpty())
        Msk_batch_no->setText(presets.PdfSearchBatchNo);
    if (!presets.SelectedSampleNo.isEmpty())
        Msk_Sample_No->setText(presets.SelectedSampleNo);
    bool isId = false;
    // The preset counts only if it is a number that is an id in the list. Text such as "ABC", an
    // empty preset or an unknown id gives -1, and max turns that into the first entry.
    const qint64 methodId = presets.PdfSearchMethod.toLongLong(&isId);
    const int methodIndex = isId ? db_method_code->findData(methodId) : -1;
    db_method_code->setCurrentIndex(std::max(methodIndex, 0));
    // A preset longer than the box shows its start (the method code), not its end.
    db_method_code->lineEdit()->home(false);
    db_document_type->setCurrentIndex(0);
    // An analyst whose name isn't in the list gives index -1, which leaves the box empty, and the
    // search is then not limited by creator.
    if (presets.PdfSearchAnalyst.isEmpty())
        db_ST_staff->setCurrentIndex(db_ST_staff->findData(kAllCreators));
    else
        db_ST_staff->setCurrentIndex(db_ST_staff->findText(presets.PdfSearchAnalyst, Qt::MatchExactly));
}

void frmViewPDF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centreOnMainWindow();
}

// Enter moves the focus from batch to sample, to method and then to the search button, without
// pressing it. The last branch serves both the method combo and its line edit. Returning true
// keeps the key from the field itself.
bool frmViewPDF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Msk_batch_no)
                Msk_Sample_No->setFocus();
            else if (watched == Msk_Sample_No)
                db_method_code->setFocus();
            else
                cmd_file_search->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString frmViewPDF::driveMissingText() const
{
    const QString folder = m_store.folders().documents;
    // The single arg call fills both places, since each is marked %1. For the folder P:/docs the
    // text reads "Drive P:/docs not found, please set drive P:/docs".
    return QStringLiteral("Drive %1 not found, please set drive %1").arg(folder);
}

// Only warns. The opening or the search that called it goes on, because the list comes from the
// database and not from the folder.
void frmViewPDF::CheckDocumentDrive()
{
    if (!m_store.folderExists())
        widgets::ShowWarning(driveMissingText());
}

// Checks batch, sample and method in that order and stops at the first failure with one warning,
// passing the box at fault to check.fail. At least one of the three must be filled; type, result,
// creator and month only narrow a search and can't start one. It reads the database, so it has to
// run inside RunAction like its caller's other work.
bool frmViewPDF::filtersAccepted()
{
    widgets::FieldCheck check;
    const QString batch = maskedValue(Msk_batch_no);
    const QString sample = maskedValue(Msk_Sample_No);
    if (!batch.isEmpty()) {
        if (!m_lookups.batchExists(batch)) {
            widgets::WarnInvalid(QStringLiteral("batch number"));
            check.fail(Msk_batch_no);
            return false;
        }
        if (!sample.isEmpty()) {
            // With a batch given, it isn't enough that the sample exists: it must belong to that
            // batch. Without one, the branch below asks only whether the sample exists.
            if (!m_lookups.sampleInBatch(sample, batch)) {
                widgets::WarnInvalid(QStringLiteral("sample number in this batch"));
                check.fail(Msk_Sample_No);
                return false;
            }
            if (textUnmatched(db_method_code)) {
                widgets::WarnInvalid(QStringLiteral("method code          "));
                db_method_code->setEditText(QString());
                check.fail(db_method_code);
                return false;
            }
        }
    } else if (!sample.isEmpty()) {
        if (!m_lookups.sampleExists(sample)) {
            widgets::WarnInvalid(QStringLiteral("sample number"));
            check.fail(Msk_Sample_No);
            return false;
        }
        if (textUnmatched(db_method_code)) {
            widgets::WarnInvalid(QStringLiteral("method code       "));
            check.fail(db_method_code);
            return false;
        }
    } else if (db_method_code->currentText().isEmpty()) {
        widgets::ShowInformation(QStringLiteral("Please enter batch number, sample number or method code"));
        return false;
    }
    // An empty month is accepted. Otherwise "01/" makes a full date of it that QDate can test:
    // 02/2024 becomes 01/02/2024 and passes, while 13/2024 is refused.
    if (!widgets::IsMaskedEmpty(msk_search_date)
        && !QDate::fromString(QStringLiteral("01/") + widgets::MaskedText(msk_search_date),
                              QStringLiteral("dd/MM/yyyy"))
                .isValid()) {
        widgets::WarnInvalid(QStringLiteral("create date"));
        check.fail(msk_search_date);
        return false;
    }
    return true;
}

void frmViewPDF::cmd_file_search_Click()
{
    // Runs after the search, on every way out. This matters because a row that becomes current
    // while the table refills enables the change button in dgHistory_RowColChange.
    const auto changeOff = qScopeGuard([this] { m_panel->changeButton()->setEnabled(false); });
    widgets::RunAction(kTitle, [&] {
        if (filtersAccepted())
            runSearch();
    });
}

void frmViewPDF::runSearch()
{
    // While this is set, a row that becomes current during the refill doesn't enable VIEW and
    // DELETE. The fields are cleared after the search and not before, to remove what such a row
    // has put into them.
    m_searchRunning = true;
    const auto done = qScopeGuard([this] { m_searchRunning = false; });
    CheckDocumentDrive();
    SearchDocuments();
    ClearDocumentFields();
}

void frmViewPDF::SearchDocuments()
{
    DocumentFilter filter;
    filter.batchText = maskedValue(Msk_batch_no);
    filter.sampleNo = maskedValue(Msk_Sample_No);
    filter.methodId = chosenId(db_method_code);
    filter.typeId = chosenId(db_document_type);
    // An id of -1 stands for no limit. It is dropped here, as the query would otherwise look for
    // documents with that id. An empty optional never equals -1, so an unset filter passes through
    // unchanged.
    if (filter.methodId == -1)
        filter.methodId.reset();
    if (filter.typeId == -1)
        filter.typeId.reset();
    // With neither of these two chosen, the filter falls back to all documents.
    filter.detected = Option4->isChecked()   ? DetectedFilter::Detected
                      : Option5->isChecked() ? DetectedFilter::NotDetected
                                             : DetectedFilter::All;
    filter.creatorId = chosenId(db_ST_staff);
    if (filter.creatorId == kAllCreators)
        filter.creatorId.reset();
    // The month is handed over as its first day: 04/2024 becomes 1 April 2024.
    if (!widgets::IsMaskedEmpty(msk_search_date))
        filter.filedMonth = QDate::fromString(QStringLiteral("01/") + widgets::MaskedText(msk_search_date),
                                              QStringLiteral("dd/MM/yyyy"));
    {
        // The inner block ends the busy cursor before the message below can open.
        widgets::BusyCursor busy;
        db::Query found = searchDocuments(m_state.db(), filter);
        m_model->refill(found);
    }
    // Set after the refill, so row events during the very first one are still ignored. In later
    // searches it is already true, and m_searchRunning or m_deleteRefreshRunning does the holding
    // back.
    m_resultsBound = true;
    cmd_file_delete->setEnabled(false);
    if (m_model->totalRows() == 0 && !m_formLoading)
        widgets::ShowInformation(QStringLiteral("Search not found      "));
}

// Empties only what is shown. m_loaded stays until forgetLoadedDocument resets it or another row
// is picked; after a plain search the disabled delete and change buttons keep the earlier document
// from being used.
void frmViewPDF::ClearDocumentFields()
{
    for (QLineEdit* box : {txt_sample_no, txt_method_code, txt_file_name})
        box->clear();
    m_panel->clear();
    cmd_file_delete->setEnabled(false);
    cmd_view->setEnabled(false);
}

void frmViewPDF::dgHistory_RowColChange(const QModelIndex& current)
{
    // The row is negative when no cell is current, for example after the table has been emptied.
    const int row = m_model->rowOf(current);
    if (!m_resultsBound || row < 0)
        return;
    widgets::RunAction(kTitle, [&] {
        const std::optional<qint64> id = m_model->idAt(row);
        if (!id)
            return;
        const QString method = m_model->valueAt(row, QStringLiteral("method_code")).toString();
        txt_sample_no->setText(m_model->valueAt(row, QStringLiteral("sample_no")).toString());
        txt_method_code->setText(method);
        txt_file_name->setText(m_model->valueAt(row, QStringLiteral("file_name")).toString());
        // Keeps the id together with the file name shown at this moment. Delete and change pass
        // both to the store, so they act on the document the user saw.
        m_loaded = LoadedDocument{*id, txt_file_name->text()};
        // The number is padded to five digits: 42 shows as 00042, and 123456 keeps its six. The
        // links are read from the database here; if that throws, the lines that enable the buttons
        // are not reached.
        m_panel->showDocument(QStringLiteral("%1").arg(*id, 5, 10, QLatin1Char('0')),
                              m_model->valueAt(row, QStringLiteral("type")).toString(), method, m_lookups.links(*id));
        // During a search or the refresh after a delete the fields are about to be cleared, so the
        // two buttons must not come on for them.
        if (!m_searchRunning && !m_deleteRefreshRunning) {
            cmd_view->setEnabled(true);
            cmd_file_delete->setEnabled(true);
        }
        m_panel->changeButton()->setEnabled(true);
    });
}

void frmViewPDF::cmd_view_Click()
{
    const QString fileName = txt_file_name->text();
    // The file is found by the name in the box, without m_loaded. A missing file and a file type
    // without a program get different warnings, as the user can mend only the second on this
    // computer.
    switch (m_store.open(fileName)) {
    case DocumentStore::Opening::Opened:
        break;
    case DocumentStore::Opening::NotFound:
        widgets::ShowWarning(kFileNotFound);
        break;
    case DocumentStore::Opening::NoProgram:
        widgets::ShowWarning(QStringLiteral("No program on this computer can open the file %1").arg(fileName));
        break;
    }
}

void frmViewPDF::cmd_explain_Click()
{
    setPanelShown(!m_panel->isVisible());
    // The width has just changed, and without this the window would grow or shrink at its right
    // edge only.
    centreOnMainWindow();
}

void frmViewPDF::setPanelShown(bool shown)
{
    m_panel->setVisible(shown);
    cmd_explain->setText(shown ? QStringLiteral("<<") : QStringLiteral(">>"));
    // Width and height are both fixed, so the user can't resize the window and >> is the only way
    // to change its width.
    setFixedWidth(widgets::widthOfTwips(shown ? kWideTwips : kNarrowTwips, this));
    setFixedHeight(widgets::heightOfTwips(8200, this));
}

void frmViewPDF::centreOnMainWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(top); main && main->isVisible()) {
            // Only the horizontal place changes. With the main window at x 100 and 1200 wide, a
            // window 600 wide moves to 100 + 300 = 400. The first visible main window is used;
            // without one the window stays where it is.
            move(main->x() + (main->width() - width()) / 2, y());
            return;
        }
    }
}

// Reads m_loaded without testing it, so callers must have made sure that a document is loaded. The
// verb goes into the message as given, and each refusal is told here, so callers just return on
// false.
bool frmViewPDF::editAllowed(const QString& verb)
{
    switch (m_store.editRight(user(), m_loaded->id)) {
    case EditRight::Allowed:
        return true;
    case EditRight::PermissionDenied:
        widgets::ShowInformation(QStringLiteral("Cannot %1, permission deny").arg(verb));
        break;
    case EditRight::Approved:
        widgets::ShowInformation(QStringLiteral("Cannot %1, file was approved").arg(verb));
        break;
    }
    return false;
}

void frmViewPDF::cmd_file_delete_Click()
{
    deleteDocument();
}

// Returns true only after the document was removed and the list searched again. A refusal, a "no"
// from the user or an error gives false, and cmd_change_Click then does the refresh itself.
bool frmViewPDF::deleteDocument()
{
    if (!m_loaded)
        return false;
    bool refreshed = false;
    widgets::RunAction(kTitle, [&] {
        const DocumentFile file = m_store.locate(m_loaded->fileName);
        if (!m_store.folderExists()) {
            widgets::ShowWarning(driveMissingText() + QStringLiteral(" and try again"));
            return;
        }
        if (file.state == FileState::Unsafe) {
            widgets::ShowWarning(kFileNotFound);
            return;
        }
        // A missing file is only reported and the delete goes on, so a document whose file is gone
        // can still be taken off the list. The Unsafe state above does end it.
        if (file.state == FileState::Missing)
            widgets::ShowWarning(kFileNotFound);
        if (!widgets::ShowActionMessage(QStringLiteral("delete")))
            return;
        if (m_store.isOpenElsewhere(file)) {
            widgets::ShowInformation(QStringLiteral("Cannot delete, file already open"));
            return;
        }
        if (!editAllowed(QStringLiteral("delete")))
            return;
        // The store can still refuse although editAllowed agreed a moment ago, so permission and
        // approval are handled again below.
        const EditResult result = m_store.remove(user(), *m_loaded);
        switch (result.outcome) {
        case EditOutcome::Done:
            break;
        case EditOutcome::ChangedByOthers:
            widgets::WarnChangedByOthers({m_panel->documentNumber()});
            return;
        case EditOutcome::PermissionDenied:
            widgets::ShowInformation(QStringLiteral("Cannot delete, permission deny"));
            return;
        case EditOutcome::Approved:
            widgets::ShowInformation(QStringLiteral("Cannot delete, file was approved"));
            return;
        // The outcomes not named above, Missing and Unsafe among them, all end with the same
        // warning and leave the list as it is.
        default:
            widgets::ShowWarning(kFileNotFound);
            return;
        }
        // The document is already deleted at this point, so a file left behind brings a warning
        // but doesn't stop the refresh.
        if (!result.leftoverFile.isEmpty())
            widgets::ShowWarning(QStringLiteral("The document was deleted, but its file could not be removed: %1")
                                     .arg(result.leftoverFile));
        refreshAfterDelete();
        refreshed = true;
    });
    return refreshed;
}

void frmViewPDF::refreshAfterDelete()
{
    // The deleted document is forgotten before the new search, because a row that becomes current
    // during the refill sets m_loaded again.
    forgetLoadedDocument();
    m_deleteRefreshRunning = true;
    const auto done = qScopeGuard([this] { m_deleteRefreshRunning = false; });
    // Calls the search directly, without filtersAccepted, so no question about the filters comes
    // between the delete and the new list.
    SearchDocuments();
    ClearDocumentFields();
}

void frmViewPDF::forgetLoadedDocument()
{
    m_loaded.reset();
    m_panel->changeButton()->setEnabled(false);
}

void frmViewPDF::cmd_change_Click()
{
    if (!m_loaded)
        return;
    // Text in the new type box that matches no type stops the edit. With no new type chosen the id
    // stays empty, and the change is then about the samples only.
    if (m_panel->newTypeChosen() && !m_panel->newTypeId()) {
        widgets::WarnPleaseSelect(QStringLiteral("New Type"));
        return;
    }
    widgets::RunAction(kTitle, [&] {
        const DocumentFile file = m_store.locate(m_loaded->fileName);
        if (!m_store.folderExists()) {
            widgets::ShowWarning(driveMissingText() + QStringLiteral(" and try again"));
            return;
        }
        // Stricter than the delete: without its file a document can't be edited, so a missing file
        // ends the action here.
        if (!file.present()) {
            widgets::ShowWarning(kFileNotFound);
            return;
        }
        if (m_store.isOpenElsewhere(file)) {
            widgets::ShowInformation(QStringLiteral("Cannot Edit, file already open"));
            return;
        }
        if (!editAllowed(QStringLiteral("Edit")))
            return;
        const QStringList samples = m_panel->selectedSamples();
        if (samples.isEmpty()) {
            // A document left with no sample is deleted instead of changed. deleteDocument makes
            // its own checks and asks the user first. If it doesn't delete, the loaded document is
            // dropped and the list is read again, so the choices made in the panel are lost.
            if (!deleteDocument()) {
                forgetLoadedDocument();
                ClearDocumentFields();
                SearchDocuments();
            }
            return;
        }
        // The store gets the document as it was loaded, the new type or an empty id, and the full
        // list of samples it shall have, not just the differences.
        const EditResult result = m_store.change(user(), {*m_loaded, m_panel->newTypeId(), samples});
        switch (result.outcome) {
        case EditOutcome::Done:
            break;
        // The message builds the name that is taken from the file's name and the new type. It
        // reads both without testing them, so it relies on this outcome coming only when a new
        // type was chosen.
        case EditOutcome::TargetExists:
            widgets::ShowWarning(
                QStringLiteral("Cannot Edit, %1 already exists").arg(file.name->withType(*m_panel->newTypeId())));
            return;
        case EditOutcome::ChangedByOthers:
            widgets::WarnChangedByOthers({m_panel->documentNumber()});
            return;
        case EditOutcome::PermissionDenied:
            widgets::ShowInformation(QStringLiteral("Cannot Edit, permission deny"));
            return;
        case EditOutcome::Approved:
            widgets::ShowInformation(QStringLiteral("Cannot Edit, file was approved"));
            return;
        case EditOutcome::Unsafe:
        case EditOutcome::Missing:
            widgets::ShowWarning(kFileNotFound);
            return;
        }
        // Here the fields are cleared before the search, unlike in runSearch, and neither running
        // flag is set. A row that becomes current during the refill therefore stays loaded and
        // shown, with VIEW enabled, while SearchDocuments turns DELETE off at its end.
        forgetLoadedDocument();
        ClearDocumentFields();
        SearchDocuments();
    });
}

} // namespace pelmora::documents::ui
