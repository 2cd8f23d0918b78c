// Starts the real game binary in a folder and waits for it, for end-to-end tests.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace testsupport {

struct GameExit {
    bool exited = false;  // ended by itself (else by a signal)
    int code = -1;        // exit code, or the signal number
};

class GameProcess {
public:
    // env entries override the test environment for the child.
    GameProcess(const std::string& folder, const std::map<std::string, std::string>& env = {},
                const std::string& program = "", const std::string& argument = "") {
        const char* game = std::getenv("VESKARO_GAME_BINARY");
        std::string binary = !program.empty() ? program : game ? game : "veskaro";
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0) {
                _exit(127);
            }
            for (const auto& [k, v] : env) {
                setenv(k.c_str(), v.c_str(), 1);
            }
            if (argument.empty()) {
                execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            } else {
                execl(binary.c_str(), binary.c_str(), argument.c_str(), static_cast<char*>(nullptr));
            }
            _exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }

    void Signal(int sig) { kill(pid_, sig); }

    // Waits up to timeout; exited=false, code=-1 when it is still running.
    GameExit Wait(std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                done_ = true;
                if (WIFEXITED(status)) {
                    return {true, WEXITSTATUS(status)};
                }
                return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    pid_t pid_ = -1;
    bool done_ = false;
};

}  // namespace testsupport
