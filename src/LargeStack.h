// Running a computation whose recursion follows the nesting of the user's text (the term
// parser) on a stack sized for the deepest text it accepts instead of the caller's. The caller
// waits for it, so nothing runs beside the calling thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace LargeStack {

// No thread with a stack of the size asked for could be started (too little memory).
struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the action on a thread of its own with a stack of that many bytes and waits for its end;
// an exception it raises is raised again here. A stack that cannot be had raises Unavailable.
void run(std::size_t stackBytes, const std::function<void()>& action);

// The result of the function, computed as run does it.
template <class F>
auto call(std::size_t stackBytes, F&& f) -> std::invoke_result_t<F&> {
    std::optional<std::invoke_result_t<F&>> result;
    run(stackBytes, [&] { result.emplace(f()); });
    return std::move(*result);
}

}  // namespace LargeStack
