// Modules and names for the crash report: the loaded-object list, and libbacktrace where the compiler has it.
#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/crash.h"
#include "platform/crash/symbols.h"

#ifdef VESKARO_BACKTRACE_HEADER
#include VESKARO_BACKTRACE_HEADER
#endif

namespace platform {

namespace {

// The program's own path: the loaded-object list names it "".
const char* ProgramPath() {
    static char path[512] = {};
    if (path[0] == '\0') {
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        path[n > 0 ? n : 0] = '\0';
    }
    return path;
}

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

struct ModuleOf {
    uintptr_t address = 0;
    const char* path = nullptr;
    uintptr_t base = 0;
};

int FindModule(dl_phdr_info* info, size_t, void* data) {
    auto* m = static_cast<ModuleOf*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && m->address >= start && m->address < start + ph.p_memsz) {
            m->path = info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' ? info->dlpi_name : ProgramPath();
            m->base = info->dlpi_addr;
            return 1;
        }
    }
    return 0;
}

// A mangled name made readable into out; the name itself when it is not a C++ one.
void Demangled(const char* name, char* out, size_t size) {
    int status = -1;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::snprintf(out, size, "%s", status == 0 && readable != nullptr ? readable : name);
    std::free(readable);
}

#ifdef VESKARO_BACKTRACE_HEADER

struct Found {
    char function[512] = {};
    char place[256] = {};
};

void OnError(void*, const char*, int) {}

// Inlined calls come innermost first: the first is the function the address is in.
int OnLine(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto* found = static_cast<Found*>(data);
    if (found->function[0] == '\0' && function != nullptr) {
        Demangled(function, found->function, sizeof found->function);
        if (file != nullptr) {
            std::snprintf(found->place, sizeof found->place, "%s:%d", file, line);
        }
    }
    return 1;
}

void OnSymbol(void* data, uintptr_t, const char* symbol, uintptr_t, uintptr_t) {
    auto* found = static_cast<Found*>(data);
    if (found->function[0] == '\0' && symbol != nullptr) {
        Demangled(symbol, found->function, sizeof found->function);
    }
}

backtrace_state* State() {
    // Made once, before any fault: the state itself is not safe to make in a signal handler.
    static backtrace_state* state = backtrace_create_state(nullptr, 0, OnError, nullptr);
    return state;
}

bool Name(uintptr_t pc, Found* found) {
    if (State() == nullptr) {
        return false;
    }
    backtrace_pcinfo(State(), pc, OnLine, OnError, found);
    if (found->function[0] == '\0') {
        backtrace_syminfo(State(), pc, OnSymbol, OnError, found);
    }
    return found->function[0] != '\0';
}

#endif

}  // namespace

void ForEachModule(ModuleVisitor visit, void* data) {
    struct Visit {
        ModuleVisitor visit;
        void* data;
    } v{visit, data};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* p) {
            auto* v = static_cast<Visit*>(p);
            const char* name = info->dlpi_name;
            if (name == nullptr || name[0] == '\0') {
                name = ProgramPath();
            }
            v->visit(name, info->dlpi_addr, v->data);
            return 0;
        },
        &v);
}

void DescribeAddress(uintptr_t address, bool isReturn, char* out, size_t size) {
    if (size == 0) {
        return;
    }
    out[0] = '\0';
    ModuleOf m;
    m.address = address;
    if (address == 0 || dl_iterate_phdr(FindModule, &m) == 0 || m.path == nullptr) {
        return;
    }
    int n = std::snprintf(out, size, "%s+0x%llx", BaseName(m.path), static_cast<unsigned long long>(address - m.base));
    if (n < 0 || static_cast<size_t>(n) >= size) {
        return;
    }
    // A return address points after its call: the call is a byte before.
    uintptr_t pc = isReturn ? address - 1 : address;
#ifdef VESKARO_BACKTRACE_HEADER
    Found found;
    if (Name(pc, &found)) {
        if (found.place[0] != '\0') {
            std::snprintf(out + n, size - static_cast<size_t>(n), " %s (%s)", found.function, found.place);
        } else {
            std::snprintf(out + n, size - static_cast<size_t>(n), " %s", found.function);
        }
        return;
    }
#endif
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) != 0 && info.dli_sname != nullptr) {
        char readable[512];
        Demangled(info.dli_sname, readable, sizeof readable);
        std::snprintf(out + n, size - static_cast<size_t>(n), " %s", readable);
    }
}

void PrepareNames() {
    ProgramPath();
#ifdef VESKARO_BACKTRACE_HEADER
    State();
#endif
}

bool CanNameFunctions() {
#ifdef VESKARO_BACKTRACE_HEADER
    return true;
#else
    return false;
#endif
}

}  // namespace platform
