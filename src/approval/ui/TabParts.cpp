/*
 * Builds and fills small pieces of the approval tabs: buttons, the status bar, the framed list,
 * date boxes, linked check boxes and limit boxes. The functions keep no state of their own; the
 * widgets they create belong to their Qt parents, so callers hold plain pointers and delete
 * nothing.
 */
#include "approval/ui/TabParts.h"

#include "common/DateTexts.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/ProgramFont.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::approval::ui {

using widgets::named;

QPushButton* ActionButton(QWidget* parent, const char* name, const char* caption, const char* toolTip)
{
    auto* button = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    button->setToolTip(QString::fromLatin1(toolTip));
    return button;
}

QTabBar* StatusTabBar(QWidget* parent, const char* name, ApprovalTab tab)
{
    auto* tabs = named(new QTabBar(parent), name);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    // A tab's index is its place in this caption list, and ResultTab compares that index with the
    // status tab constants, so the order of both must agree.
    for (const QString& caption : StatusTabCaptions(tab))
        tabs->addTab(caption);
    return tabs;
}

FramedList ListInFrame(QWidget* parent, const char* frameName, const char* listName)
{
    auto* frame = named(new QGroupBox(parent), frameName);
    auto* list = named(new QTreeView(frame), listName);
    list->setFont(widgets::formFont());
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list);
    return {frame, list};
}

void PresetReceivedPeriod(QLineEdit* from, QLineEdit* to, const QDateTime& serverNow)
{
    // The mask is set up before the text goes in. addMonths() stops at the end of a shorter month,
    // so 31 March gives the last day of February as the start.
    for (QLineEdit* box : {from, to})
        widgets::SetUpMaskedBox(box, widgets::kDateMask);
    from->setText(common::ScreenDate(serverNow.date().addMonths(-1)));
    to->setText(common::ScreenDate(serverNow.date()));
}

void LinkEitherBox(QCheckBox* either, QCheckBox* caution, QCheckBox* firstDetection, QCheckBox* unitError)
{
    // Ticking clears and disables the three other boxes; unticking enables them again but does not
    // bring back their ticks. The direct call at the end makes the boxes fit the starting state,
    // for which no signal comes.
    const auto apply = [=](bool ticked) {
        for (QCheckBox* box : {caution, firstDetection, unitError}) {
            if (ticked)
                box->setChecked(false);
            box->setEnabled(!ticked);
        }
    };
    QObject::connect(either, &QCheckBox::toggled, either, apply);
    apply(either->isChecked());
}

void ShowLimitValue(QLineEdit* box, const QString& value, const QString& defaultValue, const QString& tipPrefix)
{
    box->setText(value);
    box->setToolTip(tipPrefix + defaultValue);
    QPalette palette = box->palette();
    // Compares the texts as shown, so two missing limits, both "-", count as equal and stay white.
    // A value of "0.01" against a default of "0.05" turns the box purple, with the default in the
    // tooltip.
    palette.setColor(QPalette::Base, value == defaultValue ? QColor(Qt::white) : QColor(0xC0, 0x00, 0xC0));
    box->setPalette(palette);
}

} // namespace pelmora::approval::ui
