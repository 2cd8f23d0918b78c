// Fault service on POSIX signals with an alternate stack and the unwinder's backtrace.
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>

#include "platform/crash.h"
#include "platform/crash/symbols.h"

namespace platform {

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::atomic<FaultHandler> g_handler{nullptr};
pthread_t g_thread;
// Set by the first fault: the thread that reports it.
std::atomic<bool> g_reporting{false};
std::atomic<pthread_t> g_reporter{};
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

// The signal takes its default course: the process ends by it. A fault returns to its
// instruction and faults again; a raised signal is held until the handler returns.
void Die(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    raise(sig);
}

// From here the process ends within the seconds given, even when the report hangs.
void StartWatchdog(unsigned seconds) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(seconds);
}

void OnSignal(int sig, siginfo_t* info, void* context) {
    bool idle = false;
    if (g_handler.load() == nullptr) {
        Die(sig);
        return;
    }
    if (!g_reporting.compare_exchange_strong(idle, true)) {
        // A report is under way: on its own thread the report itself faulted, and ends here;
        // another thread waits for the process to end with the report.
        if (!pthread_equal(pthread_self(), g_reporter.load())) {
            for (;;) {
                pause();
            }
        }
        Die(sig);
        return;
    }
    g_reporter.store(pthread_self());
    StartWatchdog(kFaultWatchdogSeconds);
    FaultInfo fault;
    fault.code = CodeOf(sig, info->si_code);
    fault.address = InstructionPointer(context);
    fault.onInstallingThread = pthread_equal(pthread_self(), g_thread) != 0;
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
    if (FaultHandler handler = g_handler.exchange(nullptr)) {
        handler(fault);
    }
    Die(sig);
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
    PrepareFaultClock();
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
    // The handler stays for every thread's faults; it resets the signal itself once it is done.
    // The other fault signals wait while it runs; a fault of the report itself ends the process.
    struct sigaction sa {};
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) {
        sigaddset(&sa.sa_mask, sig);
    }
    for (int sig : kSignals) {
        sigaction(sig, &sa, nullptr);
    }
    g_previousTerminate = std::set_terminate(OnTerminate);
    g_handler.store(handler);
    return true;
}

void RemoveFaultHandler() {
    g_handler.store(nullptr);
    for (int sig : kSignals) {
        signal(sig, SIG_DFL);
    }
    std::set_terminate(g_previousTerminate);
}

}  // namespace platform
