/*
 * Describes the accreditation body tab as data and lets MasterTabPage run it, adding a logo frame
 * that the page itself does not have. The two are joined in both directions: the table asks the
 * frame for the pending logo through a callback, and the page's signals and buttons tell the frame
 * when to show a stored logo or drop the pending one. Saves and completed deletions are passed on
 * as bodiesChanged().
 */
#include "documents/ui/IsoBodyPage.h"

#include "common/AppState.h"
#include "documents/IsoBodyTable.h"
#include "documents/IsoListings.h"
#include "shell/MasterBoxes.h"
#include "shell/MasterTabPage.h"
#include "widgets/PictureFrame.h"
#include "widgets/RunAction.h"

#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

// Builds the report from the texts shown in the boxes, not from stored rows. The four names must
// equal the objectName values in isoBodyTab(), and they are the boxes that carry reportMark there;
// the remark is left out. The bool is not used.
reporting::BatchDocument bodyListingOf(const shell::MasterBoxes& boxes, bool)
{
    return isoBodyListing({.name = boxes.shownText(QStringLiteral("txt_iso_name")),
                           .shortName = boxes.shownText(QStringLiteral("txt_short_name")),
                           .specifyMark = boxes.shownText(QStringLiteral("txt_specify_mark")),
                           .status = boxes.shownText(QStringLiteral("cbo_staff_active"))});
}

// The callback is moved into the table description, so whatever it captures must live as long as
// the page that uses the table.
shell::MasterTabDeclaration isoBodyTab(PendingLogo pendingLogo)
{
    using shell::MasterBoxKind;
    return {
        .table = isoBodyTable(std::move(pendingLogo)),
        .frameCaption = QString(),
        .boxes = {{.field = "iso_name",
                   .objectName = "txt_iso_name",
                   .label = "Accreditation Body Name :",
                   .maxLength = 200,
                   .reportMark = true},
                  {.field = "short_name",
                   .objectName = "txt_short_name",
                   .label = "Short Name :",
                   .maxLength = 4,
                   .reportMark = true},
                  {.field = "specify_mark",
                   .objectName = "txt_specify_mark",
                   .label = "Specify Mark :",
                   .maxLength = 3,
                   .reportMark = true},
                  {.field = "remarks",
                   .objectName = "txt_remark",
                   .kind = MasterBoxKind::Lines,
                   .label = "Remark Content :",
                   .maxLength = 1000},
                  {.field = "status",
                   .objectName = "cbo_staff_active",
                   .kind = MasterBoxKind::Status,
                   .label = "Status :",
                   .reportMark = true,
                   .statusWords = true}},
        .columns = {{.field = "iso_name", .header = QStringLiteral("Accreditation Body Name"), .width = 260},
                    {.field = "short_name", .header = QStringLiteral("Short Name"), .width = 90},
                    {.field = "specify_mark", .header = QStringLiteral("Specify Mark"), .width = 90},
                    {.field = "status", .header = QStringLiteral("Status"), .width = 80}},
        .names = {.list = "dgiso",
                  .newButton = "cmd_com_new",
                  .search = "cmd_com_search",
                  .save = "cmd_com_save",
                  .remove = "cmd_com_delete",
                  .report = "cmd_iso_m_report"},
        .listing = shell::MasterListing{.build = bodyListingOf},
        .refillAfterSave =
            [](const workflow::MasterValues&) {
                // The saved values are ignored: the refill holds nothing but a status of Active,
                // even when the body was saved with another status.
                return workflow::MasterValues{{QStringLiteral("status"), QStringLiteral("Active")}};
            },
    };
}

} // namespace

IsoBodyPage::IsoBodyPage(common::AppState& state, shell::MasterRowSwitch* rowSwitch, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    // Created before the page because the page's table needs it for the callback. It has no parent
    // yet; adding it to the page's layout below gives it one, which then owns it.
    m_logo = new widgets::PictureFrame({.caption = QStringLiteral("Logo :"),
                                        .frameName = QStringLiteral("fra_logo"),
                                        .pictureName = QStringLiteral("imgPreview"),
                                        .browseName = QStringLiteral("cmd_browse"),
                                        .pictureSize = QSize(200, 97),
                                        .note = QStringLiteral("Size 400 x 194 "),
                                        .dialogTitle = QStringLiteral("เลือกไฟล์รูปภาพ"),
                                        .filter = QStringLiteral("ไฟล์รูปภาพ (*.bmp *.gif *.jpg)")});
    // The lambda copies this pointer and calls pending() each time it runs, so it sees a picture
    // chosen long after construction.
    widgets::PictureFrame* logo = m_logo;
    m_page = new shell::MasterTabPage(isoBodyTab([logo] { return logo->pending(); }), state, rowSwitch, this);
    m_page->layout()->addWidget(m_logo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    connect(m_page, &shell::MasterTabPage::rowChosen, this, &IsoBodyPage::showStoredLogo);
    // Connected ahead of bodiesChanged: slots run in the order of connection, so the pending logo
    // is already gone when listeners react to the save.
    connect(m_page, &shell::MasterTabPage::saved, m_logo, &widgets::PictureFrame::clear);
    connect(m_page, &shell::MasterTabPage::saved, this, &IsoBodyPage::bodiesChanged);
    // The signal also comes with false, and then nothing is announced, since the bodies are
    // unchanged.
    connect(m_page, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
        if (deleted)
            emit bodiesChanged();
    });
    // The buttons belong to the page and are found by the names declared in isoBodyTab(). If a
    // name changes there but not here, findChild() returns null and the logo is no longer cleared
    // by that button.
    for (const char* button : {"cmd_com_new", "cmd_com_search"})
        connect(m_page->findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::clicked, m_logo,
                &widgets::PictureFrame::clear);
}

void IsoBodyPage::showStoredLogo()
{
    // Without an edited row no stored logo is read and the frame gets nullopt, so it does not keep
    // the picture of the previous body.
    widgets::RunAction(QStringLiteral(" ISO"), [&] {
        const std::optional<qint64> id = m_page->editedId();
        m_logo->showStored(id ? storedLogo(m_state.db(), *id) : std::nullopt);
    });
}

} // namespace pelmora::documents::ui
