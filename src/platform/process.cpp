/*
 * Starts external programs with posix_spawn and waits for them by polling waitpid, calling back
 * into the caller between checks. Launch_Program builds the argument vector from a quoted
 * parameter text. Run_Program waits up to a limit and, past it, hands the child to a detached
 * thread that reaps it.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Blanks split words outside double quotes; the quotes are dropped and only toggle grouping.
// Example: -a "b c" "" gives -a, b c and an empty word, since a quote alone still starts a word.
std::vector<std::string> Split_Parameters(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

}  // namespace

TProgram_Run Launch_Program(const std::string& program, const std::string& parameters, bool /*hidden*/)
{
    TProgram_Run run;
    if (program.empty()) {
        run.error = "No program given";
        return run;
    }
    std::vector<std::string> words = Split_Parameters(parameters);
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    // These pointers point into words, which must outlive the posix_spawn call.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn takes the path as given, without a PATH search, and returns its error number
    // instead of setting errno.
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        run.error = "Cannot start " + program + ": " + std::strerror(rc);
        return run;
    }
    run.pid = pid;
    run.outcome = TProgram_Outcome::Still_Running;
    return run;
}

TProgram_Run Run_Program(const std::string& program, const std::string& parameters, bool hidden,
                         const std::function<void()>& pump, std::chrono::milliseconds limit,
                         std::chrono::milliseconds step)
{
    TProgram_Run run = Launch_Program(program, parameters, hidden);
    if (run.outcome == TProgram_Outcome::Not_Started) return run;

    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(run.pid, &status, WNOHANG);
        // waitpid returns 0 while the child runs. Any error other than EINTR also counts as ended,
        // leaving exit_status at -1, as does a child killed by a signal.
        if (done == run.pid || (done < 0 && errno != EINTR)) {
            run.outcome = TProgram_Outcome::Ended;
            if (done == run.pid && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
            return run;
        }
        if (std::chrono::steady_clock::now() - begin >= limit) break;
        // pump runs after each pause, so the caller's work keeps going while the child runs.
        std::this_thread::sleep_for(step);
        if (pump) pump();
    }
    // Left running: someone must still collect its exit status when it ends.
    std::thread([pid = run.pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return run;
}

void Start_Program(const std::string& program, const std::string& parameters, bool hidden,
                   const std::function<void()>& pump)
{
    Run_Program(program, parameters, hidden, pump);
}

std::string Running_Program_Path()
{
    char self[4096] = {};
    // readlink gives no terminating zero; the returned length bounds the string.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<size_t>(length)) : "the program";
}
