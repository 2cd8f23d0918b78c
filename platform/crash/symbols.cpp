// Modules and names for the crash report: the loaded-object list, and libbacktrace where the compiler has it.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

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

// Text into a fixed buffer, cut to fit, always terminated: what the fault path writes with.
class Text {
public:
    Text(char* out, size_t size) : out_(out), size_(size) { out_[0] = '\0'; }
    void Put(const char* s) {
        for (; s != nullptr && *s != '\0' && n_ + 1 < size_; ++s) {
            out_[n_++] = *s;
        }
        out_[n_] = '\0';
    }
    void Number(unsigned long long v, unsigned base) {
        char digits[24];
        int k = 0;
        do {
            digits[k++] = "0123456789abcdef"[v % base];
            v /= base;
        } while (v != 0);
        char reversed[24];
        for (int i = 0; i < k; ++i) {
            reversed[i] = digits[k - 1 - i];
        }
        reversed[k] = '\0';
        Put(reversed);
    }

private:
    char* out_;
    size_t size_;
    size_t n_ = 0;
};

#ifdef VESKARO_BACKTRACE_HEADER

// Names stay as the debug information or the symbol table gives them (a symbol-table name of
// C++ stays mangled: c++filt reads it): the demangler allocates, and the fault may have left
// the allocator locked.
struct Found {
    char function[512] = {};
    char place[256] = {};
};

void OnError(void*, const char*, int) {}

// Inlined calls come innermost first: the first is the function the address is in.
int OnLine(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto* found = static_cast<Found*>(data);
    if (found->function[0] == '\0' && function != nullptr) {
        Text(found->function, sizeof found->function).Put(function);
        if (file != nullptr) {
            Text place(found->place, sizeof found->place);
            place.Put(file);
            place.Put(":");
            place.Number(static_cast<unsigned long long>(line > 0 ? line : 0), 10);
        }
    }
    return 1;
}

void OnSymbol(void* data, uintptr_t, const char* symbol, uintptr_t, uintptr_t) {
    auto* found = static_cast<Found*>(data);
    if (found->function[0] == '\0' && symbol != nullptr) {
        Text(found->function, sizeof found->function).Put(symbol);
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
    Text text(out, size);
    ModuleOf m;
    m.address = address;
    if (address == 0 || dl_iterate_phdr(FindModule, &m) == 0 || m.path == nullptr) {
        return;
    }
    text.Put(BaseName(m.path));
    text.Put("+0x");
    text.Number(address - m.base, 16);
    // A return address points after its call: the call is a byte before.
    uintptr_t pc = isReturn ? address - 1 : address;
#ifdef VESKARO_BACKTRACE_HEADER
    Found found;
    if (Name(pc, &found)) {
        text.Put(" ");
        text.Put(found.function);
        if (found.place[0] != '\0') {
            text.Put(" (");
            text.Put(found.place);
            text.Put(")");
        }
        return;
    }
#endif
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) != 0 && info.dli_sname != nullptr) {
        text.Put(" ");
        text.Put(info.dli_sname);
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
