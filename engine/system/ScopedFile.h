// ScopedFile: one C FILE handle, closed when the holder goes away.
#pragma once

#include <cstdio>

namespace Tolm {

class ScopedFile {
public:
    explicit ScopedFile(FILE* file = nullptr) : file_(file) {}
    ~ScopedFile() { Close(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    FILE* Get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }

    // Closes now; false when the close (the final flush) failed.
    bool Close() {
        if (file_ == nullptr) {
            return true;
        }
        bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

private:
    FILE* file_;
};

}  // namespace Tolm
