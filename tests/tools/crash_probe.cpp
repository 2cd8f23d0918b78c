// A program that starts the engine headless, installs the crash report and faults on purpose:
//   (none)  a null write on the main thread
//   abort   std::terminate
//   heap    a null write while every allocation blocks for ever, as when the fault left the
//           allocator's lock taken (exits 77 where a sanitizer owns the allocator)
//   thread  a null write on a second thread
//   hang    a null write whose scene dump never returns
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <exception>
#include <thread>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/app/CrashReport.h"

#if defined(__SANITIZE_ADDRESS__)
#define PROBE_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROBE_OWN_ALLOCATOR 0
#endif
#endif
#ifndef PROBE_OWN_ALLOCATOR
#define PROBE_OWN_ALLOCATOR 1
#endif

namespace {

[[noreturn]] void NullWrite() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    std::abort();
}

}  // namespace

#if PROBE_OWN_ALLOCATOR

// The C library's allocator behind entry points of our own, which can be made to block.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<bool> g_allocatorLocked{false};

void WaitIfLocked() {
    if (g_allocatorLocked.load()) {
        static const char kSaid[] = "crash_probe: the allocator was called while locked\n";
        write(2, kSaid, sizeof kSaid - 1);
        for (;;) {
            pause();
        }
    }
}

}  // namespace

extern "C" {
void* malloc(size_t size) {
    WaitIfLocked();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    WaitIfLocked();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    WaitIfLocked();
    return __libc_realloc(p, size);
}
void free(void* p) {
    WaitIfLocked();
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    WaitIfLocked();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    WaitIfLocked();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    WaitIfLocked();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return 12;  // ENOMEM
    }
    *out = p;
    return 0;
}
}

#endif

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "heap") == 0 && !PROBE_OWN_ALLOCATOR) {
        return 77;
    }
    Tolm::SetLogPath("Log.txt");
    Tolm::WriteLog("probe start");
    Tolm::WindowDesc desc;
    desc.title = "VESKARO";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    if (!Tolm::System::Create(&desc)) {
        return 2;
    }
    Tolm::System::Update();
    crashreport::Install("VESKARO");
    if (std::strcmp(mode, "abort") == 0) {
        std::terminate();
    }
    if (std::strcmp(mode, "thread") == 0) {
        std::thread worker(NullWrite);
        worker.join();
        return 0;
    }
    if (std::strcmp(mode, "hang") == 0) {
        crashreport::SetDumpTarget([](const char*) {
            for (;;) {
                pause();
            }
        });
    }
#if PROBE_OWN_ALLOCATOR
    if (std::strcmp(mode, "heap") == 0) {
        g_allocatorLocked.store(true);
    }
#endif
    // In main itself: the trace test finds the fault there.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
