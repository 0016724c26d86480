/*
 * Creates windows from their registrations and keeps track of the open ones by form name. Modeless
 * windows go through show(), which reuses an open window or creates one as an MDI child or a
 * top-level window; modal ones go through showModal(), which blocks and reports acceptance. Each
 * factory gets a WindowContext with the shared state, this registry and the hand-off values. Open
 * windows are held by QPointer and belong to Qt, which deletes them on close, while accepted
 * pickers may be kept for the next opening. Without an MDI area, child windows open as top-level
 * ones.
 */
#include "shell/WindowRegistry.h"

#include "shell/OpenedWindows.h"
#include "shell/PlaceholderWindow.h"
#include "widgets/ColumnFit.h"
#include "widgets/PickerDialog.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/WindowMemory.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace pelmora::shell {

namespace {

// The size a window opens at: the size the form gave itself, else the size its layout asks for;
// never less than its layout needs to show every control (the fonts may be wider than the form was
// made for). A form of fixed size that cannot hold its controls is made larger.
QSize openingSize(QWidget* widget)
{
    // WA_Resized tells whether the form set a size itself. Example: a form fixed at 400x300 whose
    // layout needs 460x280 opens at 460x300, and its fixed size is raised to that.
    const QSize wanted = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    if (!wanted.isValid())
        return widget->size(); // a window without a layout keeps the size Qt gives it
    const QSize needed = widget->minimumSizeHint().expandedTo(widget->minimumSize());
    const QSize opening = wanted.expandedTo(needed);
    // A form of fixed size grows where its controls need more room than it was given.
    if (widget->minimumSize() == widget->maximumSize() && opening != widget->minimumSize())
        widget->setFixedSize(opening);
    return opening;
}

// A child larger than the area is brought down to the area's size where its layout allows; what it
// still needs beyond that is reached through the area's scroll bars.
void fitIntoArea(QMdiSubWindow* sub, const QMdiArea& area)
{
    // A hidden area may not have its laid-out size yet, so fitting to it could shrink the window
    // for nothing.
    if (!area.isVisible())
        return;
    const QSize room = area.viewport()->size();
    // The lower bound is applied last and wins. With room for 800x600, a window of 1000x500 that
    // needs 900x300 is first cut to 800x500 and then widened to 900x500.
    const QSize fitted = sub->size().boundedTo(room).expandedTo(sub->minimumSizeHint());
    if (fitted != sub->size())
        sub->resize(fitted);
}

} // namespace

WindowRegistry::WindowRegistry(common::AppState& state, QMdiArea* area, WindowRegistrar registrar)
    : m_state(state), m_area(area), m_registrar(std::move(registrar))
{
    widgets::ColumnFit::install();
}

WindowRegistry::~WindowRegistry()
{
    discardKeptPickers();
}

void WindowRegistry::discardKeptPickers()
{
    // A kept picker has a parent window that may have deleted it already; its QPointer is then
    // null, and deleting null does nothing.
    for (const QPointer<QDialog>& picker : std::as_const(m_keptPickers))
        delete picker.data();
    m_keptPickers.clear();
}

// addSubWindow() makes the sub-window the parent of the form, so hiding, closing and raising must
// act on that frame; a top-level window is its own frame.
QWidget* WindowRegistry::frameOf(QWidget* widget) const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        return sub;
    return widget;
}

QWidget* WindowRegistry::createPage(const QString& pageName)
{
    const PageFactory* factory = m_registrar.findPage(pageName);
    if (!factory)
        return nullptr;
    // Stays nullptr when the factory throws, so the host gets the same answer as for an unknown
    // page.
    QWidget* page = nullptr;
    widgets::RunAction(pageName, [&] {
        WindowContext context{m_state, *this, m_state.handOff};
        page = (*factory)(context);
    });
    return page;
}

void WindowRegistry::addMenuEntries(const QString& menuName, QMenu& menu)
{
    if (const MenuEntries* entries = m_registrar.findMenuEntries(menuName)) {
        widgets::RunAction(menuName, [&] {
            WindowContext context{m_state, *this, m_state.handOff};
            (*entries)(context, menu);
        });
    }
}

QWidget* WindowRegistry::find(const QString& formName) const
{
    const QPointer<QWidget> widget = m_open.value(formName);
    // Closing hides a window at once but deletes it only later from the event loop. The hidden
    // test makes it count as closed in between, so show() creates a new one; after the deletion
    // the QPointer is null.
    if (!widget || frameOf(widget)->isHidden())
        return nullptr;
    return widget;
}

bool WindowRegistry::isOpen(const QString& formName) const
{
    return find(formName) != nullptr;
}

QWidget* WindowRegistry::create(const QString& formName, const WindowRegistrar::Registration& registration,
                                std::any request, std::any* reply)
{
    const WindowDefinition& definition = registration.definition;
    // A caption of blanks, such as the " " of frmShowSampleDetail, gives no usable message title,
    // so the form name stands in. The window itself still gets the caption as registered.
    const QString title = definition.caption.trimmed().isEmpty() ? formName : definition.caption;
    QWidget* widget = nullptr;
    const bool made = widgets::RunAction(title, [&] {
        WindowContext context{m_state, *this, m_state.handOff, std::move(request), reply};
        widget = registration.factory ? registration.factory(context) : new PlaceholderWindow;
    });
    if (!made)
        return nullptr;
    // RunAction succeeded but the factory returned nothing, so no error has been shown yet and the
    // user is told here.
    if (!widget) {
        qWarning("The factory of %s made no window", qPrintable(formName));
        widgets::tell(
            {title, QStringLiteral("The window %1 could not be opened.").arg(title), widgets::MessageKind::Warning});
        return nullptr;
    }
    widget->setObjectName(formName);
    if (widget->windowTitle().isEmpty())
        widget->setWindowTitle(definition.caption);
    return widget;
}

QWidget* WindowRegistry::show(const QString& formName, bool focus)
{
    // At most one window per form name is shown: an open one is brought forward, and its factory
    // is not called again.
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
    const WindowRegistrar::Registration* registration = m_registrar.find(formName);
    if (!registration) {
        qWarning("No window is registered under the form name %s", qPrintable(formName));
        return nullptr;
    }
    QWidget* widget = create(formName, *registration);
    if (!widget)
        return nullptr;
    widget->setAttribute(Qt::WA_DeleteOnClose);
    if (registration->definition.kind == WindowKind::Child && m_area) {
        const QSize opening = openingSize(widget);
        QMdiSubWindow* sub = m_area->addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The sub-window's frame (its border and title bar) lies in its contents margins.
        const QMargins frame = sub->contentsMargins();
        // The opening size is meant for the form, so the frame is added around it: 400x300 with
        // margins of 4 at the left, right and bottom and 30 at the top gives 408x334.
        sub->resize(opening + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        widgets::WindowMemory::attach(sub, widget, formName);
        fitIntoArea(sub, *m_area);
        sub->show();
        if (focus)
            m_area->setActiveSubWindow(sub);
    } else {
        widget->resize(openingSize(widget));
        widgets::WindowMemory::attach(widget, widget, formName);
        // Top-level windows are not in the area's sub-window list; closeAllWindows finds them
        // through OpenedWindows.
        OpenedWindows::add(widget);
        widget->show();
        if (focus)
            widget->activateWindow();
    }
    if (focus)
        widget->setFocus();
    m_open.insert(formName, widget);
    return widget;
}

// Returns either a kept picker as it was left or a newly made form with its owner and size set.
// take() removes the picker from the kept ones, so showModal must put it back after the next
// accepted pick.
QWidget* WindowRegistry::modalWindow(const QString& formName, const WindowRegistrar::Registration& registration,
                                     std::any request, std::any* reply)
{
    // A kept picker hands its pick back through AppState, never to a reply of an earlier opening:
    // opened with a request, the form is made afresh.
    QPointer<QDialog> kept = m_keptPickers.take(formName);
    if (kept && !request.has_value())
        return kept;
    delete kept.data();
    QWidget* widget = create(formName, registration, std::move(request), reply);
    if (!widget)
        return nullptr;
    QWidget* owner = m_area ? m_area->window() : QApplication::activeWindow();
    // The Dialog flag keeps the widget a window of its own; given a parent without a window flag,
    // it would be embedded in the owner.
    widget->setParent(owner, widget->windowFlags() | Qt::Dialog);
    widget->resize(openingSize(widget));
    widgets::WindowMemory::attach(widget, widget, formName);
    return widget;
}

bool WindowRegistry::showModal(const QString& formName)
{
    std::any noReply;
    return showModal(formName, {}, noReply);
}

bool WindowRegistry::showModal(const QString& formName, std::any request, std::any& reply)
{
    // Both results are cleared before anything can fail, so a window that cannot be opened never
    // leaves the answer of an earlier one behind.
    reply.reset();
    m_state.handOff.DialogAccepted = false;
    const WindowRegistrar::Registration* registration = m_registrar.find(formName);
    if (!registration) {
        qWarning("No window is registered under the form name %s", qPrintable(formName));
        return false;
    }
    // Read now, because the request is moved away in the next call.
    const bool withRequest = request.has_value();
    QWidget* widget = modalWindow(formName, *registration, std::move(request), &reply);
    if (!widget)
        return false;

    bool accepted = false;
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        // The dialog is deleted at the end of this block unless it is released to the kept
        // pickers. Delete-on-close must be off, or Qt would delete it a second time and its result
        // could not be read after exec().
        std::unique_ptr<QDialog> owned(dialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        accepted = dialog->exec() == QDialog::Accepted;
        const auto* picker = qobject_cast<widgets::PickerDialog*>(dialog);
        // Only an accepted picker opened without a request is kept; a cancelled one is deleted and
        // made afresh next time.
        if (accepted && picker && picker->keepsAfterPick() && !withRequest)
            m_keptPickers.insert(formName, owned.release());
    } else {
        QPointer<QWidget> window(widget);
        // A form that is no QDialog has no accept result, so accepted stays false. Closing deletes
        // the widget, and its destroyed signal ends the wait.
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
        widget->show();
        loop.exec();
    }
    // Set again after the wait, because a modal window opened from this one writes the same flag.
    m_state.handOff.DialogAccepted = accepted;
    return accepted;
}

// A form that is not open counts as closed. False means that the window refused to close, and it
// then stays registered as open.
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

// Windows in closeFirst go before the target is created, the other managed ones only after it is
// shown and placed. A refusal to close does not stop the change of screen.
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

// Goes on after a refusal: if the second of three windows stays open, the third is still asked and
// only the second is returned.
QStringList WindowRegistry::closeManagedExcept(const QStringList& keep)
{
    QStringList refused;
    for (const QString& formName : m_registrar.managedForms()) {
        if (!keep.contains(formName) && !close(formName))
            refused.append(formName);
    }
    return refused;
}

// Stops at the first window that refuses; those closed before it stay closed. The open list and
// the kept pickers are cleared only when every window has agreed.
bool WindowRegistry::closeAllWindows()
{
    if (m_area) {
        for (QMdiSubWindow* sub : m_area->subWindowList()) {
            if (!sub->close())
                return false;
        }
    }
    for (QWidget* window : OpenedWindows::shown()) {
        if (!window->close())
            return false;
    }
    m_open.clear();
    discardKeptPickers();
    return true;
}

} // namespace pelmora::shell
