#include "shell/WindowRegistrar.h"

namespace pelmora::shell {

void WindowRegistrar::registerWindow(const WindowDefinition& definition, WindowFactory factory)
{
    Registration registration{definition, std::move(factory)};
    const auto earlier = m_registrations.constFind(definition.formName);
    if (earlier == m_registrations.cend())
        m_order.append(definition.formName);
    else
        registration.definition.managed = registration.definition.managed || earlier->definition.managed;
    m_registrations.insert(definition.formName, std::move(registration));
}

const WindowRegistrar::Registration* WindowRegistrar::find(const QString& formName) const
{
    const auto it = m_registrations.constFind(formName);
    return it == m_registrations.cend() ? nullptr : &*it;
}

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
