/*
 * Stores windows, pages and menu entries by name for WindowRegistry to look up. Windows also have
 * an order list beside their hash, because QHash keeps no order. The lookups return pointers into
 * the hashes, or nullptr for an unknown name, so a pointer must not be kept across a later
 * registration.
 */
#include "shell/WindowRegistrar.h"

namespace pelmora::shell {

void WindowRegistrar::registerWindow(const WindowDefinition& definition, WindowFactory factory)
{
    Registration registration{definition, std::move(factory)};
    const auto earlier = m_registrations.constFind(definition.formName);
    // A replaced form keeps its first place in m_order and its managed mark: registered with true
    // and later with false, it stays true.
    if (earlier == m_registrations.cend())
        m_order.append(definition.formName);
    else
        registration.definition.managed = registration.definition.managed || earlier->definition.managed;
    // Comes last because earlier points at the entry that this insert overwrites.
    m_registrations.insert(definition.formName, std::move(registration));
}

const WindowRegistrar::Registration* WindowRegistrar::find(const QString& formName) const
{
    const auto it = m_registrations.constFind(formName);
    return it == m_registrations.cend() ? nullptr : &*it;
}

void WindowRegistrar::registerPage(const QString& pageName, PageFactory factory)
{
    m_pages.insert(pageName, std::move(factory));
}

void WindowRegistrar::registerMenuEntries(const QString& menuName, MenuEntries entries)
{
    m_menus.insert(menuName, std::move(entries));
}

const PageFactory* WindowRegistrar::findPage(const QString& pageName) const
{
    const auto it = m_pages.constFind(pageName);
    return it == m_pages.cend() ? nullptr : &*it;
}

const MenuEntries* WindowRegistrar::findMenuEntries(const QString& menuName) const
{
    const auto it = m_menus.constFind(menuName);
    return it == m_menus.cend() ? nullptr : &*it;
}

// Returns a copy, which later registrations do not touch, unlike the pointer from find().
std::optional<WindowDefinition> WindowRegistrar::definition(const QString& formName) const
{
    const Registration* registration = find(formName);
    return registration ? std::optional<WindowDefinition>(registration->definition) : std::nullopt;
}

QStringList WindowRegistrar::managedForms() const
{
    QStringList managed;
    for (const QString& formName : m_order) {
        if (m_registrations.value(formName).definition.managed)
            managed.append(formName);
    }
    return managed;
}

} // namespace pelmora::shell
