#include "frame/Toolbars.h"

#include "frame/ToolbarImages.h"
#include "workflow/ToolbarRights.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace pelmora::frame {

namespace {

constexpr int kHiddenButton = 6; // Toolbar1's JBI

} // namespace

Toolbars::Toolbars(QMainWindow* window) : QObject(window)
{
    m_toolbar2 = build(2, window);
    window->addToolBar(Qt::TopToolBarArea, m_toolbar2);
    window->addToolBarBreak(Qt::TopToolBarArea);
    m_toolbar1 = build(1, window);
    window->addToolBar(Qt::TopToolBarArea, m_toolbar1);
}

QToolBar* Toolbars::build(int number, QMainWindow* window)
{
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("Toolbar%1").arg(number));
    bar->setWindowTitle(bar->objectName());
    // The toolbars are the only way to the screens: they can be neither moved nor hidden.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setVisible(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));

    for (const ToolbarButtonDesign& design : toolbarDesign(number)) {
        auto* button = bar->addAction(pictureOf(ImageList1(), design.image, window->style()), design.caption);
        button->setObjectName(design.key);
        connect(button, &QAction::triggered, this,
                [this, number, key = design.key] { emit buttonClicked(number, key); });
        QList<QAction*> actions{button};
        if (!design.entries.isEmpty()) {
            auto* menu = new QMenu(bar);
            for (const ToolbarEntryDesign& entryDesign : design.entries) {
                auto* entry = menu->addAction(entryDesign.caption);
                entry->setObjectName(entryDesign.key);
                connect(entry, &QAction::triggered, this,
                        [this, number, key = entryDesign.key] { emit menuEntryClicked(number, key); });
                actions.append(entry);
            }
            button->setMenu(menu);
            // The face opens the list as the arrow does: the button has no command of its own.
            if (auto* toolButton = qobject_cast<QToolButton*>(bar->widgetForAction(button)))
                toolButton->setPopupMode(QToolButton::InstantPopup);
        }
        m_buttons[number - 1].append(actions);
    }
    // Toolbar1's JBI has no command: it is hidden, as the demo pictures hide it.
    if (number == 1)
        m_buttons[0][kHiddenButton - 1].first()->setVisible(false);
    return bar;
}

QAction* Toolbars::action(const ToolbarItem& item) const
{
    if (item.toolbar < 1 || item.toolbar > 2)
        return nullptr;
    const auto& buttons = m_buttons[item.toolbar - 1];
    if (item.button < 1 || item.button > buttons.size())
        return nullptr;
    const auto& actions = buttons[item.button - 1];
    return item.entry >= 0 && item.entry < actions.size() ? actions[item.entry] : nullptr;
}

void Toolbars::EnterDemoMode()
{
    // The demo pictures go to the buttons in turn: the first n - 5 to Toolbar1, whose JBI (button
    // 6) is hidden and skipped, then from picture 14 on to Toolbar2, counting on from where
    // Toolbar1 stopped. A Toolbar2 button that takes no demo picture (MANAGE MRL) keeps its
    // picture number, now counted in the demo list, which does not hold it.
    const QStyle* style = m_toolbar1->style();
    const QList<QStyle::StandardPixmap>& pictures = ImageList2();
    const int count = int(pictures.size());
    auto setPicture = [&](int toolbar, int button, int picture) {
        m_buttons[toolbar - 1][button - 1].first()->setIcon(pictureOf(pictures, picture, style));
    };
    int button = 0;
    for (int picture = 1; picture <= count - 5; ++picture) {
        if (++button == kHiddenButton)
            ++button;
        setPicture(1, button, picture);
    }
    for (int picture = 14; picture <= count; ++picture)
        setPicture(2, ++button - 14, picture);
    const QList<ToolbarButtonDesign>& design = toolbarDesign(2);
    for (int untouched = button - 14 + 1; untouched <= design.size(); ++untouched)
        setPicture(2, untouched, design[untouched - 1].image);
}

void Toolbars::ApplyRoleToToolbars(common::Role role)
{
    for (int toolbar = 1; toolbar <= 2; ++toolbar) {
        const auto& buttons = m_buttons[toolbar - 1];
        const QList<ToolbarButtonDesign>& design = toolbarDesign(toolbar);
        for (int button = 0; button < buttons.size(); ++button) {
            for (int entry = 0; entry < buttons[button].size(); ++entry) {
                const QString entryKey = entry == 0 ? QString() : design[button].entries[entry - 1].key;
                if (workflow::ToolbarRights::isDenied(
                        role, workflow::toolbarActionName(toolbar, design[button].key, entryKey)))
                    buttons[button][entry]->setEnabled(false);
            }
        }
    }
}

} // namespace pelmora::frame
