/*
 * Starts a child with its streams and environment set as asked, and sees to it that the child is
 * reaped. The constructor builds argv before the fork; the child then applies the options and
 * execs. WaitForExit polls for the end, and the destructor uses it between SIGTERM and SIGKILL.
 * Once reaped_ is true the id is not signalled again, since the system may give it to another
 * process.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

// Runs in the forked child, so only async-signal-safe calls.
void RedirectTo(const char* path, int target)
{
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        _exit(126);
    dup2(fd, target);
    close(fd);
}

void RedirectToNull(int target)
{
    RedirectTo("/dev/null", target);
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("ChildProcess needs a program");
    // execvp wants pointers to writable characters, so argv points into this copy, which must
    // outlive the exec.
    std::vector<std::string> argvStrings = options.argv;
    std::vector<char*> argv;
    argv.reserve(argvStrings.size() + 1);
    for (std::string& argument : argvStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // A bench killed half-way must not leave X servers behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent died between fork and prctl, the death signal would never come; a changed
        // parent id shows that case.
        if (getppid() != parent)
            _exit(125);
        RedirectToNull(STDIN_FILENO);
        if (options.quiet) {
            RedirectToNull(STDOUT_FILENO);
            RedirectToNull(STDERR_FILENO);
        }
        // Comes after the quiet block, so a named file wins over /dev/null.
        if (!options.standardError.empty())
            RedirectTo(options.standardError.c_str(), STDERR_FILENO);
        // A child given an X display talks X to it, even when the bench runs on a Wayland
        // desktop, where our program would go to the compositor instead.
        if (!options.display.empty()) {
            setenv("DISPLAY", options.display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("WAYLAND_SOCKET");
        }
        // Removals come before additions, so a name in both lists ends up set.
        for (const std::string& name : options.unset)
            unsetenv(name.c_str());
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        // Clears close-on-exec in the child's own descriptor table, leaving the flag in the bench
        // as it was.
        if (options.inheritedDescriptor >= 0)
            fcntl(options.inheritedDescriptor, F_SETFD, 0);
        execvp(argv[0], argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and the stdio buffers copied
        // from the parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (reaped_)
        return;
    kill(pid_, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(3))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds deadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (!reaped_) {
        reaped_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
        // The clock is read after the poll, so even a zero deadline checks the child once.
        if (reaped_ || std::chrono::steady_clock::now() >= giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return reaped_;
}

} // namespace bench
