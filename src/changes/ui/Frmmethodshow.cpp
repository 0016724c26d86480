/*
 * Fills a read-only view of one method request from the hand-off values, looking up both method
 * names in the database. The constructor builds the two method rows first, then loads, then fixes
 * the size.
 */
#include "changes/ui/Frmmethodshow.h"

#include "changes/ChangeLookups.h"
#include "changes/ui/RequestFormParts.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace pelmora::changes::ui {

Frmmethodshow::Frmmethodshow(shell::WindowContext& context)
    : RequestViewer(context.handOff, QStringLiteral("Note On Change Request of Assistant GM"))
{
    lblold_method = valueLabel("lblold_method", kCurrentValueColour);
    lblnew_method = valueLabel("lblnew_method", kNewValueColour);
    lblold_method->setText(QStringLiteral("xxx"));
    lblnew_method->setText(QStringLiteral("xxx"));
    m_values->addRow(QStringLiteral("Method :"), lblold_method);
    m_values->addRow(QStringLiteral("Edited Method :"), lblnew_method);
    txtnotapp->setEnabled(true);
    widgets::RunAction(QStringLiteral("Show Change of Request"), [&] { Form_Load(context.state); });
    // Taken after loading, so that the size allows for the real method names and not just the
    // "xxx" texts.
    setFixedSize(sizeHint());
}

void Frmmethodshow::Form_Load(common::AppState& state)
{
    // With no subject the labels keep "xxx".
    if (!hasSubject())
        return;
    lbl_result_sampleid->setText(m_subject.SelectedSampleNo);
    lbl_result_item->setText(m_subject.SelectedItemName);
    ChangeLookups lookups(state.db());
    // A missing id or an unknown method gives an empty label.
    const auto method = [&](const std::optional<qint64>& id) {
        return id ? lookups.methodByName(*id).value_or(QString()) : QString();
    };
    lblnew_method->setText(method(m_subject.RequestNewMethodId));
    lblold_method->setText(method(m_subject.RequestOldMethodId));
    showDecision(m_subject.RequestStaffNote, m_subject.RequestAgmNote);
}

} // namespace pelmora::changes::ui
