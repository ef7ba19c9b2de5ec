// Running a computation whose recursion follows the nesting of the user's text (the term
// parser) on a stack sized for the deepest text it accepts instead of the caller's. The caller
// waits for it, so nothing runs beside the calling thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace LargeStack {

// Runs the action on a thread of its own with a stack of that many bytes and waits for its end;
// an exception it raises is raised again here. A stack that cannot be had raises
// std::runtime_error.
void run(std::size_t stackBytes, const std::function<void()>& action);

// The result of the function, computed as run does it.
template <class F>
auto call(std::size_t stackBytes, F&& f) -> std::invoke_result_t<F&> {
    std::optional<std::invoke_result_t<F&>> result;
    run(stackBytes, [&] { result.emplace(f()); });
    return std::move(*result);
}

}  // namespace LargeStack
