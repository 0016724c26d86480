/*
 * Fills a list with sample types once, when the window is built, and copies the picked row into
 * the shared AppState. There is no search: the constructor runs the single query and gives the
 * list the focus, so the keyboard works at once. sampleTypeColumns() and takeRow() are tied
 * together by the field names, so a field renamed in one must be renamed in the other and in the
 * query.
 */
#include "registration/ui/frmSample.h"

#include "common/AppState.h"
#include "registration/SampleTypePickList.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

QString trimmedText(const QVariant& value)
{
    return value.toString().trimmed();
}

// The id and the description have width 0: they take no room in the list but must stay among the
// columns, because takeRow() reads them from the model by field name.
QList<widgets::QueryColumn> sampleTypeColumns()
{
    return {
        {.field = QStringLiteral("id"), .header = QStringLiteral("Id"), .width = 0},
        {.field = QStringLiteral("code"), .header = QStringLiteral("Code"), .width = 37, .format = trimmedText},
        {.field = QStringLiteral("name"), .header = QStringLiteral("Name"), .width = 167, .format = trimmedText},
        {.field = QStringLiteral("description"),
         .header = QStringLiteral("Description"),
         .width = 0,
         .format = trimmedText},
        {.field = QStringLiteral("commodity"),
         .header = QStringLiteral(" Code Commodity"),
         .width = 267,
         .format = trimmedText},
    };
}

} // namespace

frmSample::frmSample(shell::WindowContext& context) : PickerDialog(sampleTypeColumns(), {}), m_state(context.state)
{
    setWindowTitle(QStringLiteral("Sample "));
    widgets::named(list(), "mfgsample");
    list()->setMinimumSize(430, 404);

    auto* tabs = widgets::named(new QTabWidget(this), "TabStrip1");
    tabs->addTab(list(), QStringLiteral("Sample Detail"));
    auto* legend = widgets::named(new QLabel(QStringLiteral("## Is expired commodity "), this), "Label1");
    legend->setStyleSheet(QStringLiteral("color: blue;"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(legend);
    bottom->addStretch();
    bottom->addWidget(makeCancelButton("Command1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);

    widgets::RunAction(windowTitle(), [&] {
        db::Query rows = listSampleTypes(m_state.db());
        fill(rows);
    });
    list()->setFocus();
}

void frmSample::clearResult()
{
    // Only the id is emptied. The four texts keep the values of an earlier pick, so an opener must
    // test the id before it uses them.
    m_state.PickedSampleTypeId.reset();
}

bool frmSample::takeRow(int row)
{
    const auto text = [&](const char* field) {
        return model()->valueAt(row, QString::fromLatin1(field)).toString().trimmed();
    };
    m_state.PickedSampleTypeCode = text("code");
    m_state.PickedSampleTypeName = text("name");
    m_state.PickedSampleTypeDescription = text("description");
    m_state.PickedSampleTypeCommodity = text("commodity");
    // The id is what marks a pick as made, so it is set after the texts that belong to it. A value
    // that isn't a number would become 0, not an empty optional.
    m_state.PickedSampleTypeId = model()->valueAt(row, QStringLiteral("id")).toLongLong();
    return true;
}

} // namespace pelmora::registration::ui
