#pragma once

#include "shell/WindowRegistry.h"

#include <optional>
#include <stdexcept>

// Modal windows that take a typed request and give back a typed result, opened by form name
// through the window registry (so that they keep their geometry and open under the error
// boundary like every other window). The opener:
//
//     const std::optional<ItemsResult> result = shell::askModal<ItemsResult>(windows, "frmItems", request);
//     if (!result)
//         return;          // the window could not open
//
// The window, made by its registered factory:
//
//     frmItems::frmItems(shell::WindowContext& context)
//         : m_request(shell::requestOf<ItemsRequest>(context)), m_reply(context.reply) {}
//     ... when it closes: shell::giveReply(m_reply, result);
namespace pelmora::shell {

// Opens the window modally with the request and returns the result it left; empty when the window
// could not be made or left no result.
template <typename Result, typename Request>
std::optional<Result> askModal(WindowRegistry& windows, const QString& formName, Request request)
{
    std::any reply;
    windows.showModal(formName, std::move(request), reply);
    if (const Result* result = std::any_cast<Result>(&reply))
        return *result;
    return std::nullopt;
}

// The request a window was opened with. A window opened without one (or with one of another type)
// cannot work: this throws, and the registry opens nothing and reports it.
template <typename Request>
Request requestOf(const WindowContext& context)
{
    if (const Request* request = std::any_cast<Request>(&context.request))
        return *request;
    throw std::logic_error("the window was opened without its request");
}

// Leaves the window's result for its opener (nothing when nobody waits for one).
template <typename Result>
void giveReply(std::any* reply, Result result)
{
    if (reply)
        *reply = std::move(result);
}

} // namespace pelmora::shell
