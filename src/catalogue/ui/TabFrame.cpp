#include "catalogue/ui/TabFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

QWidget* makeTabFrame(const TabFrameSpec& spec)
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox(spec.caption, page);
    auto* buttons = new QHBoxLayout;
    for (const auto& [objectName, caption] : spec.buttons) {
        auto* button = new QPushButton(caption, frame);
        button->setObjectName(objectName);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* list = new QTableView(frame);
    list->setObjectName(spec.list);
    list->verticalHeader()->hide();

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(buttons);
    frameLayout->addWidget(list, 1);
    if (!spec.count.isEmpty()) {
        auto* count = new QLabel(spec.countText, frame);
        count->setObjectName(spec.count);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        frameLayout->addWidget(count);
    }
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    return page;
}

} // namespace pelmora::catalogue::ui
