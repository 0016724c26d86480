// COPY, DELET, the line delete, the group price update, PRINT and the reference picker of the
// quotation window.
#include "commerce/ui/frmQuotation.h"

#include "commerce/QuotationCatalogue.h"
#include "commerce/QuotationLines.h"
#include "commerce/QuotationPrint.h"
#include "commerce/ui/QuotationMoneyPanel.h"
#include "common/AppState.h"
#include "common/MoneyText.h"
#include "common/ServerDates.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace pelmora::commerce::ui {

namespace {

bool confirmDelete(const QString& question)
{
    return widgets::ask({QStringLiteral("Confirm Delete"), question, widgets::MessageKind::InformationQuestion});
}

} // namespace

// Turns the quotation on screen into a new one in memory; nothing goes through m_store until SAVE.
// The catalogue entries and the server's date are read before the first line is touched, so a read
// that throws leaves the lines and the boxes as they were.
void frmQuotation::cmd_copy_job_Click()
{
    if (!allows(QuotationAction::Copy))
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        QuotationCatalogue catalogue(m_state.db());
        const QHash<qint64, CatalogueEntry> items = catalogue.items(ItemIdsOf(m_lines));
        const QHash<qint64, CatalogueEntry> groups = catalogue.groups(GroupIdsOf(m_lines));
        const QString today = common::ServerDate(m_state.db());
        for (workflow::TestLineRecord& line : m_lines)
            CopyFromCatalogue(line, items, groups);
        FillQuotationGrid();
        // An empty id makes the next SAVE draft a new quotation and skip its check of the
        // reference number. Until then DELET and PRINT return without doing anything.
        m_quotationId.reset();
        msk_quo_ref->setInputMask(QString());
        msk_quo_ref->setText(QStringLiteral("__/____"));
        msk_quo_date->setText(today);
        markChanged();
        widgets::tell({QStringLiteral("information"), QStringLiteral("Copy  Completed    "), widgets::MessageKind::Information});
    });
}

void frmQuotation::cmd_quo_del_Click()
{
    if (!allows(QuotationAction::Delete) || !m_quotationId)
        return;
    if (!confirmDelete(QStringLiteral("Are you sure you want to delete Reference no. ") + LoadedQuotationRef))
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        // The role goes along so that the store can judge the right for itself; NotAllowed ends
        // here with the screen untouched.
        const QuotationDeleteOutcome outcome = m_store.remove(*m_quotationId, m_state.CurrentRoleCode);
        if (outcome == QuotationDeleteOutcome::NotAllowed)
            return;
        // Gone warns and then runs on into the reset, because a quotation that no longer exists
        // must not stay on screen.
        if (outcome == QuotationDeleteOutcome::Gone)
            widgets::WarnChangedByOthers({LoadedQuotationRef});
        ResetQuotationScreen();
        // Follows the reset, so that a change marked while the screen is being emptied is dropped
        // too.
        m_changed = false;
        widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
        QPalette buttonFace = msk_quo_ref->palette();
        buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
        msk_quo_ref->setPalette(buttonFace);
    });
}

void frmQuotation::Command2_Click()
{
    if (!allows(QuotationAction::DeleteLine))
        return;
    std::optional<LinePosition> position;
    if (m_row)
        position = PositionOfRow(m_lines, *m_row);
    else if (m_lines.size() == 1)
        position = LinePosition{0, std::nullopt};
    if (!position || !confirmDelete(QStringLiteral("Are you sure you want to delete and refresh data ?    ")))
        return;
    if (position->member)
        DeleteGroupMember(m_lines, position->line, *position->member);
    else
        DeleteQuotationLine(m_lines, position->line);
    m_row.reset();
    m_lineIndex.reset();
    FillQuotationGrid();
    txt_price->clear();
    EnablePriceOfGroup(false);
    markChanged();
}

void frmQuotation::cmd_update_price_Click()
{
    // Without a selected line that is still within the list no price is changed, but the grid is
    // refilled and the price box emptied all the same.
    if (m_lineIndex && *m_lineIndex < m_lines.size()) {
        const std::optional<double> amount = common::ShownNumber(txt_price->text());
        // Leaves before the line is touched and keeps the typed text in the box for correction.
        if (!amount) {
            widgets::WarnInvalidNumber(QStringLiteral("Price of Group"));
            return;
        }
        workflow::TestLineRecord& line = m_lines[*m_lineIndex];
        line.PirceGroupType = Optgroup->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        line.Amount = *amount;
        markChanged();
    }
    FillQuotationGrid();
    txt_price->clear();
    EnablePriceOfGroup(false);
}

void frmQuotation::Command1_Click()
{
    if (!m_quotationId)
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        const QString denote = m_store.QuotationDenoteText(*m_quotationId);
        // The stored id picks the quotation, while the totals, discount, VAT and sample quantity
        // are taken from the screen as it stands at the click.
        const reporting::BatchDocument document = QuotationDocument(
            *m_quotationId, denote, Chk_show_mdl->isChecked(), m_money->shownTotals(), m_money->txt_quo_DIS->text(),
            m_money->txt_quo_VAT->text(), m_money->txt_sample_qty->text());
        shell::ShowReport(m_state, document, shell::ReportDestination::Viewer, QStringLiteral("Quotation"));
    });
}

void frmQuotation::Command7_Click()
{
    if (!m_windows.showModal(QStringLiteral("frmRefQuotation")) || !m_state.PickedQuotationRef || m_state.PickedQuotationRef->isEmpty())
        return;
    widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    msk_quo_ref->setText(*m_state.PickedQuotationRef);
    if (widgets::MaskedText(msk_quo_ref) != QLatin1String("__/_____"))
        LoadQuotation();
}

} // namespace pelmora::commerce::ui
