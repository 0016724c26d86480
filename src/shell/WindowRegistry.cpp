#include "shell/WindowRegistry.h"

#include "shell/PlaceholderWindow.h"
#include "shell/WindowCatalog.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pelmora::shell {

QHash<QString, WindowRegistry::Registration>& WindowRegistry::processRegistrations()
{
    static QHash<QString, Registration> registrations = [] {
        QHash<QString, Registration> known;
        for (const WindowDefinition& definition : managedWindowDefinitions())
            known.insert(definition.formName, {definition, {}});
        return known;
    }();
    return registrations;
}

void WindowRegistry::registerFactory(const QString& formName, WindowFactory factory)
{
    auto& registrations = processRegistrations();
    auto it = registrations.find(formName);
    if (it == registrations.end())
        it = registrations.insert(formName, {{formName, {}, WindowKind::TopLevel, false}, {}});
    it->factory = std::move(factory);
}

void WindowRegistry::registerWindow(const WindowDefinition& definition, WindowFactory factory)
{
    processRegistrations().insert(definition.formName, {definition, std::move(factory)});
}

std::optional<WindowDefinition> WindowRegistry::definition(const QString& formName)
{
    const auto& registrations = processRegistrations();
    const auto it = registrations.constFind(formName);
    return it == registrations.cend() ? std::nullopt : std::optional<WindowDefinition>(it->definition);
}

WindowRegistry::WindowRegistry(AppState& state, QMdiArea* area)
    : m_state(state), m_area(area), m_registrations(processRegistrations())
{
}

void WindowRegistry::setFactory(const QString& formName, WindowFactory factory)
{
    const auto it = m_registrations.find(formName);
    if (it != m_registrations.end())
        it->factory = std::move(factory);
}

QWidget* WindowRegistry::frameOf(QWidget* widget) const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        return sub;
    return widget;
}

QWidget* WindowRegistry::find(const QString& formName) const
{
    const QPointer<QWidget> widget = m_open.value(formName);
    if (!widget || frameOf(widget)->isHidden())
        return nullptr;
    return widget;
}

bool WindowRegistry::isOpen(const QString& formName) const
{
    return find(formName) != nullptr;
}

QWidget* WindowRegistry::show(const QString& formName, bool focus)
{
    if (QWidget* open = find(formName)) {
        QWidget* frame = frameOf(open);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            m_area->setActiveSubWindow(sub);
        frame->raise();
        if (focus) {
            frame->activateWindow();
            open->setFocus();
        }
        return open;
    }
    const auto it = m_registrations.constFind(formName);
    if (it == m_registrations.cend()) {
        qWarning("No window is registered under the form name %s", qPrintable(formName));
        return nullptr;
    }
    WindowContext context{m_state, *this};
    QWidget* widget = it->factory ? it->factory(context) : new PlaceholderWindow;
    widget->setObjectName(formName);
    if (widget->windowTitle().isEmpty())
        widget->setWindowTitle(it->definition.caption);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    if (it->definition.kind == WindowKind::Child) {
        QMdiSubWindow* sub = m_area->addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        if (focus)
            m_area->setActiveSubWindow(sub);
    } else {
        widget->show();
        if (focus)
            widget->activateWindow();
    }
    if (focus)
        widget->setFocus();
    m_open.insert(formName, widget);
    return widget;
}

bool WindowRegistry::close(const QString& formName)
{
    QWidget* widget = find(formName);
    if (!widget)
        return true;
    if (!frameOf(widget)->close())
        return false;
    m_open.remove(formName);
    return true;
}

QWidget* WindowRegistry::openMainScreen(const MainScreenRequest& request)
{
    for (const QString& formName : request.closeFirst)
        close(formName);
    QWidget* target = show(request.target, request.focus);
    if (target && request.place)
        request.place(frameOf(target));
    closeManagedExcept(QStringList(request.leftOpen) << request.target);
    return target;
}

QStringList WindowRegistry::closeManagedExcept(const QStringList& keep)
{
    QStringList refused;
    for (const WindowDefinition& definition : managedWindowDefinitions()) {
        if (!keep.contains(definition.formName) && !close(definition.formName))
            refused.append(definition.formName);
    }
    return refused;
}

bool WindowRegistry::closeAllWindows()
{
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        if (!sub->close())
            return false;
    }
    QWidget* mainWindow = m_area->window();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window == mainWindow || window->isHidden() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (!window->close())
            return false;
    }
    m_open.clear();
    return true;
}

} // namespace pelmora::shell
