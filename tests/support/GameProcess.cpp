/*
 * Runs the game as a child process whose standard output and error share one pipe, and lets tests
 * wait on what it prints. Every query first calls readAvailable, which moves complete lines from
 * the pipe into output and keeps an unfinished tail in partial, so lines, indexOf, count and the
 * waits all see one growing list. waitExit reaps the child once and records it in exited, which
 * the destructor and sendSignal check. The static helpers run xdotool and xwininfo or talk to X
 * directly and touch no game state.
 */
#include "support/GameProcess.h"

#include "support/RealTime.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

GameProcess::GameProcess(const std::vector<std::string>& extraEnvironment,
                         const std::string& workingDirectory, const std::string& program,
                         const std::vector<std::string>& arguments)
    : display(nullptr), config("lumen-config"), child(-1), outputFd(-1), exitStatus(-1), exited(false)
{
    // Once this connection stands, the server cannot reset under the game.
    waitUntil([this] { return (display = XOpenDisplay(nullptr)) != nullptr; }, 10.0, 0.02);
    // Made before the fork: the child may only call what is safe there.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    // Without a pipe no child starts: child and outputFd stay -1 and every read returns at once.
    if (pipe(fds) != 0)
        return;
    child = fork();
    if (child == 0)
    {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // 126 for a folder that cannot be entered and 127 for a failed exec are what waitExit then
        // reports.
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(126);
        // Set before the extra entries, so an XDG_CONFIG_HOME among them overrides the fresh
        // folder; strdup gives putenv a string that stays alive, as putenv keeps the pointer
        // itself.
        setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
        for (const std::string& entry : extraEnvironment)
            putenv(strdup(entry.c_str()));
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent drops its write end so that the pipe reaches end of file once the game's side
    // closes.
    close(fds[1]);
    outputFd = fds[0];
    fcntl(outputFd, F_SETFL, fcntl(outputFd, F_GETFL) | O_NONBLOCK);
}

GameProcess::~GameProcess()
{
    if (child > 0 && !exited)
    {
        // Ends and reaps a game still running, so no zombie outlives the test; the display closes
        // only after.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (outputFd >= 0)
        close(outputFd);
    if (display != nullptr)
        XCloseDisplay(display);
}

void GameProcess::readAvailable(int timeoutMilliseconds)
{
    if (outputFd < 0)
        return;
    pollfd entry{outputFd, POLLIN, 0};
    // poll waits up to the timeout for the first bytes, zero meaning just look; the read loop then
    // stops at end of file or when the non-blocking read finds nothing more.
    if (poll(&entry, 1, timeoutMilliseconds) <= 0)
        return;
    char buffer[4096];
    ssize_t got;
    while ((got = read(outputFd, buffer, sizeof buffer)) > 0)
    {
        partial.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = partial.find('\n')) != std::string::npos)
        {
            // A Windows program's lines end in "\r\n".
            const std::size_t length = end > 0 && partial[end - 1] == '\r' ? end - 1 : end;
            // Example: "ab\r\ncd" yields the line "ab" and leaves "cd" in partial until its line
            // end arrives.
            output.push_back(partial.substr(0, length));
            partial.erase(0, end + 1);
        }
    }
}

bool GameProcess::waitForLine(const std::string& line, double timeoutSeconds)
{
    const Clock::time_point start = Clock::now();
    std::size_t checked = 0;
    while (true)
    {
        // checked carries over, so each line is compared once however long the wait, and lines
        // already read are looked at before any timeout.
        for (; checked < output.size(); ++checked)
            if (output[checked] == line)
                return true;
        if (secondsSince(start) > timeoutSeconds)
            return false;
        readAvailable(50);
    }
}

const std::vector<std::string>& GameProcess::lines()
{
    readAvailable(0);
    return output;
}

int GameProcess::indexOf(const std::string& line)
{
    readAvailable(0);
    for (std::size_t i = 0; i < output.size(); ++i)
        if (output[i] == line)
            return static_cast<int>(i);
    return -1;
}

int GameProcess::count(const std::string& line)
{
    readAvailable(0);
    return static_cast<int>(std::count(output.begin(), output.end(), line));
}

bool GameProcess::waitForCount(const std::string& line, int times, double timeoutSeconds)
{
    const Clock::time_point start = Clock::now();
    while (count(line) < times)
    {
        if (secondsSince(start) > timeoutSeconds)
            return false;
        readAvailable(20);
    }
    return true;
}

int GameProcess::waitFor(const std::function<bool(const std::string&)>& wanted, double timeoutSeconds,
                         std::size_t from)
{
    const Clock::time_point start = Clock::now();
    std::size_t checked = from;
    while (true)
    {
        for (; checked < output.size(); ++checked)
            if (wanted(output[checked]))
                return static_cast<int>(checked);
        if (secondsSince(start) > timeoutSeconds)
            return -1;
        readAvailable(50);
    }
}

bool GameProcess::waitForMainLoop(double timeoutSeconds)
{
    const auto clockLine = [](const std::string& line) { return line.rfind("QueryPerformanceFrequency: ", 0) == 0; };
    return waitFor(clockLine, timeoutSeconds) >= 0;
}

pid_t GameProcess::pid() const
{
    return child;
}

double GameProcess::processorSeconds() const
{
    // Fields 14 and 15 of /proc/<pid>/stat: user and system time in clock
    // ticks; the command name before them is in parentheses and may hold
    // spaces.
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(child) + "/stat").c_str(), "r");
    if (stat == nullptr)
        return -1.0;
    char text[1024] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    const char* after = std::strrchr(text, ')');
    unsigned long user = 0;
    unsigned long system = 0;
    // After the last ')', which ends the command name even if the name holds one, come the state
    // character and fields 4 to 13, all skipped, then user and system ticks.
    if (got == 0 || after == nullptr ||
        std::sscanf(after + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return -1.0;
    // Ticks become seconds by the system's tick rate: 150 ticks at 100 a second are 1.5 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool GameProcess::clickIntoPlay(const std::string& window)
{
    xdotool("mousemove --window " + window + " 400 300 click 1");
    // The click that starts play waits until the instructions picture has loaded.
    if (!waitForLine("Loaded texture ./img/instructions.jpg", 10))
        return false;
    xdotool("click 1");
    return waitForLine("Playing gong", 10);
}

std::string GameProcess::findWindow(double timeoutSeconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < timeoutSeconds)
    {
        // GLUT does not publish the process id on its window, so the window
        // is found by its title; the tests run one game at a time.
        std::string found =
            GameProcess::outputOf("xdotool search --onlyvisible --name '^TODO: CHANGE THIS$' 2>/dev/null");
        const std::size_t end = found.find('\n');
        // The first id of xdotool's one-per-line list; no output means not yet. readAvailable is
        // the pause between searches and keeps the pipe drained meanwhile.
        if (end != std::string::npos && end > 0)
            return found.substr(0, end);
        readAvailable(100);
    }
    return std::string();
}

int GameProcess::xdotool(const std::string& arguments)
{
    const int status = std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str());
    // -1 if the command did not end normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool GameProcess::windowSize(const std::string& window, int& width, int& height)
{
    const std::string info = GameProcess::outputOf("xwininfo -id " + window + " 2>/dev/null");
    const std::size_t w = info.find("Width: ");
    const std::size_t h = info.find("Height: ");
    if (w == std::string::npos || h == std::string::npos)
        return false;
    // 7 and 8 are the lengths of "Width: " and "Height: "; atoi stops at the line end after the
    // number.
    width = std::atoi(info.c_str() + w + 7);
    height = std::atoi(info.c_str() + h + 8);
    return true;
}

bool GameProcess::requestClose(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask X delivers the message to the client that created the window. The return
    // only says the request was queued; XCloseDisplay flushes it to the server.
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0;
}

void GameProcess::sendSignal(int signalNumber)
{
    // Only a child not yet reaped: a child of -1 would make kill signal every process it may, and
    // a reaped id could belong to another process.
    if (child > 0 && !exited)
        kill(child, signalNumber);
}

int GameProcess::waitExit(double timeoutSeconds)
{
    const Clock::time_point start = Clock::now();
    while (!exited)
    {
        int status = 0;
        // WNOHANG checks without blocking, so a timeout of 0 still looks once; -1 then means the
        // game still runs.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
        {
            exited = true;
            // Like a shell: SIGKILL (9) gives 137.
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (secondsSince(start) > timeoutSeconds)
            return -1;
        readAvailable(20);
    }
    // Drains what the game printed before ending; once exited, later calls skip waitpid and return
    // the stored status.
    readAvailable(0);
    return exitStatus;
}

std::string GameProcess::outputOf(const std::string& command)
{
    std::string output;
    // The command runs through the shell, so its redirections work; pclose waits for it to end.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}
