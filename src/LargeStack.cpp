/*
 * Runs an action on a new POSIX thread with the stack size asked for, joins it and carries any
 * exception back to the caller.
 */
#include "LargeStack.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace LargeStack {

namespace {

struct Job {
    const std::function<void()>* action;
    std::exception_ptr failure;
};

void* runJob(void* arg) {
    Job* job = static_cast<Job*>(arg);
    try {
        (*job->action)();
    } catch (...) {
        // An exception leaving the thread's start function would end the program, so it is kept
        // here and raised again after the join.
        job->failure = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void run(std::size_t stackBytes, const std::function<void()>& action) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) throw Unavailable("no thread could be started");
    Job job{&action, nullptr};
    pthread_t thread;
    int failed = pthread_attr_setstacksize(&attr, stackBytes);
    if (failed == 0) failed = pthread_create(&thread, &attr, runJob, &job);
    pthread_attr_destroy(&attr);
    if (failed != 0)
        throw Unavailable("no thread with a stack of " + std::to_string(stackBytes >> 20) +
                          " MiB could be started");
    // The thread uses job and action from the caller's frame, so run must not return before the
    // join, which also makes failure readable here.
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace LargeStack
