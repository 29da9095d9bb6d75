/*
 * Starts a program through fork and exec with a merged environment and redirected streams, then
 * keeps track of how it ended. Every wait goes through reap, which stores the result in status_
 * once the kernel hands it over. sendSignal and terminate look there first, so neither signals a
 * PID that has already been collected. startReporting builds on the class by giving the child the
 * writing end of a pipe and reading one line from the other end.
 */
#include "ChildProcess.h"

#include "Polling.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace e2e {

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (status.exited)
        return out << "exit code " << status.code;
    return out << "killed by signal " << status.code << " (" << strsignal(status.code) << ")";
}

namespace {

std::vector<std::string> mergedEnvironment(
    const std::map<std::string, std::string>& overrides, const std::vector<std::string>& unset)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto name = text.substr(0, text.find('='));
        // Overridden names are skipped here and appended below, so each appears once. The unset
        // list applies only to inherited entries: a name in both lists ends up set to its
        // override.
        if (!overrides.contains(name) && std::ranges::find(unset, name) == unset.end())
            merged.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        merged.push_back(name + "=" + value);
    return merged;
}

// The result points into strings, which must outlive it and stay unmodified. The closing null is
// how exec finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the forked child, so only async-signal-safe calls.
void redirect(const char* path, int target, int flags)
{
    const int fd = open(path, flags, 0644);
    if (fd < 0)
        _exit(126);
    dup2(fd, target);
    close(fd);
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("ChildProcess needs a program");
    // Whatever allocates is built before the fork: in the child, a heap lock held by another
    // thread would never be released.
    auto argvStrings = options.argv;
    auto envStrings = mergedEnvironment(options.environment, options.unset);
    auto argv = pointersTo(argvStrings);
    auto envp = pointersTo(envStrings);
    const std::string out = options.standardOutput.string();
    const std::string err = options.standardError.string();
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // A test runner killed on a timeout must not leave X servers behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come. A changed
        // parent PID reveals that.
        if (getppid() != parent)
            _exit(125);
        redirect("/dev/null", STDIN_FILENO, O_RDONLY);
        redirect(out.c_str(), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(err.c_str(), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        // Clears close-on-exec in the child alone; the parent's copy keeps its flag.
        if (options.inheritedDescriptor >= 0)
            fcntl(options.inheritedDescriptor, F_SETFD, 0);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only if exec failed. The codes tell the steps apart: 125 parent gone, 126
        // redirection failed, 127 no exec.
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    terminate();
}

std::optional<ExitStatus> ChildProcess::reap(bool block)
{
    // A child can be collected only once, so later calls must answer from the stored status.
    if (status_)
        return status_;
    int raw = 0;
    const pid_t result = waitpid(pid_, &raw, block ? 0 : WNOHANG);
    if (result != pid_)
        return std::nullopt;
    status_ = WIFEXITED(raw) ? ExitStatus { true, WEXITSTATUS(raw) }
                             : ExitStatus { false, WTERMSIG(raw) };
    return status_;
}

std::optional<ExitStatus> ChildProcess::waitForExit(std::chrono::milliseconds deadline)
{
    // The result can be dropped because status_ stays empty exactly when no exit was seen.
    waitUntil([&] { return reap(false).has_value(); }, deadline);
    return status_;
}

void ChildProcess::sendSignal(int number)
{
    if (pid_ > 0 && !status_)
        kill(pid_, number);
}

void ChildProcess::terminate()
{
    if (pid_ <= 0 || status_)
        return;
    kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::milliseconds(3000))) {
        // SIGKILL cannot be caught or ignored, so the blocking reap that follows is not left
        // waiting on a child that refuses to stop.
        kill(pid_, SIGKILL);
        reap(true);
    }
}

namespace {

std::string readLine(int fd, std::chrono::milliseconds deadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    std::string line;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        // Each round waits only for the time left, so a line arriving in pieces cannot stretch the
        // deadline. A timeout, an error or end of file discards any partial line.
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        line.append(buffer, static_cast<size_t>(got));
    }
    line.pop_back();
    return line;
}

} // namespace

ReportingChild startReporting(ChildProcess::Options options,
    const std::function<std::vector<std::string>(int descriptor)>& argvFor,
    std::chrono::milliseconds deadline)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    options.argv = argvFor(pipeEnds[1]);
    options.inheritedDescriptor = pipeEnds[1];
    ReportingChild child;
    // The pipe ends are plain descriptors that nothing closes by itself, hence the explicit
    // closing when the constructor throws.
    try {
        child.process = std::make_unique<ChildProcess>(options);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    // Only the child holds the writing end now, so its death ends the read at once.
    close(pipeEnds[1]);
    child.report = readLine(pipeEnds[0], deadline);
    close(pipeEnds[0]);
    return child;
}

} // namespace e2e
