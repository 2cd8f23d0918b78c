// Fault service on POSIX signals with an alternate stack and the unwinder's backtrace.
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>

#include <cstdlib>
#include <exception>

#include "platform/crash.h"
#include "platform/crash/symbols.h"

namespace platform {

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
FaultHandler g_handler = nullptr;
pthread_t g_thread;
char* g_altStack = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

// Codes as the system exception codes of the same faults.
uint32_t CodeOf(int sig, int siCode) {
    switch (sig) {
        case SIGSEGV:
            return 0xC0000005u;  // access violation
        case SIGBUS:
            return 0xC0000006u;  // in-page error
        case SIGFPE:
            return siCode == FPE_INTDIV ? 0xC0000094u : 0xC0000090u;
        case SIGILL:
            return 0xC000001Du;  // illegal instruction
        default:
            return 0xC0000409u;  // fail fast (abort)
    }
}

uintptr_t InstructionPointer(void* context) {
#if defined(__x86_64__)
    return static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

bool IsWrite(void* context) {
#if defined(__x86_64__)
    return (static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
    (void)context;
    return false;
#endif
}

void OnSignal(int sig, siginfo_t* info, void* context) {
    if (g_handler != nullptr && pthread_equal(pthread_self(), g_thread)) {
        FaultInfo fault;
        fault.code = CodeOf(sig, info->si_code);
        fault.address = InstructionPointer(context);
        if (sig == SIGSEGV || sig == SIGBUS) {
            // As an access violation: read (0) or write (1), then the address.
            fault.parameterCount = 2;
            fault.parameters[0] = IsWrite(context) ? 1 : 0;
            fault.parameters[1] = reinterpret_cast<uintptr_t>(info->si_addr);
        }
        void* raw[80];
        int n = backtrace(raw, 80);
        // Skip the handler's own frames: start after the faulting instruction.
        int first = 0;
        for (int i = 0; i < n; ++i) {
            if (reinterpret_cast<uintptr_t>(raw[i]) == fault.address) {
                first = i + 1;
                break;
            }
        }
        for (int i = first; i < n && fault.frameCount < 64; ++i) {
            fault.frames[fault.frameCount++] = reinterpret_cast<uintptr_t>(raw[i]);
        }
        FaultHandler handler = g_handler;
        g_handler = nullptr;  // at most once
        handler(fault);
    }
    // The default action ends the process by this signal.
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTerminate() {
    std::abort();
}

}  // namespace

namespace {
constexpr BackendRow<bool> kRows[] = {
    {BackendKind::Real, "posix signals", true},
    {BackendKind::Headless, "posix signals", true},
    {BackendKind::Null, "none", false},
};
}  // namespace

BackendChoice<bool>& CrashBackends() {
    static BackendChoice<bool> choice{kRows};
    return choice;
}

bool InstallFaultHandler(FaultHandler handler) {
    if (!CrashBackends().GetRow().entry) {
        return false;
    }
    // Load the unwinder now: inside the handler it cannot be loaded safely.
    void* warm[1];
    backtrace(warm, 1);
    PrepareNames();
    g_thread = pthread_self();
    if (g_altStack == nullptr) {
        // Room for the report and for reading the debug information behind the names.
        size_t size = 256 * 1024;
        g_altStack = static_cast<char*>(std::malloc(size));
        stack_t ss{};
        ss.ss_sp = g_altStack;
        ss.ss_size = size;
        if (g_altStack == nullptr || sigaltstack(&ss, nullptr) != 0) {
            return false;
        }
    }
    struct sigaction sa {};
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) {
        sigaction(sig, &sa, nullptr);
    }
    g_previousTerminate = std::set_terminate(OnTerminate);
    g_handler = handler;
    return true;
}

void RemoveFaultHandler() {
    g_handler = nullptr;
    for (int sig : kSignals) {
        signal(sig, SIG_DFL);
    }
    std::set_terminate(g_previousTerminate);
}

void MakeFolder(const char* path) {
    mkdir(path, 0755);
}

}  // namespace platform
