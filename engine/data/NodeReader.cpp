// Reading a node file: the whole file into memory, text-mode rules, then the form's parser.
#include "engine/data/NodeReader.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/FilePath.h"
#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/Texts.h"
#include "engine/data/XMLFormat.h"
#include "engine/system/Log.h"
#include "engine/system/ScopedFile.h"

namespace Tolm {

// Chooses a parser by extension and brings file bytes through the text-mode rules to its Parse.
// Read loads from disk and converts its own buffer in place, while ReadBuffer leaves the caller's
// bytes untouched and copies only when a CR LF must go. Both clear the target first, so a failed
// Read leaves it empty.
std::unique_ptr<NodeReader> NodeReader::Create(Node* target, std::string_view extension) {
    if (extension == "xml") {
        return std::make_unique<XMLReader>(target);
    }
    if (extension == "ndx") {
        return std::make_unique<NDXReader>(target);
    }
    return nullptr;
}

void NodeReader::Restart() {
    target_->Clear();
    unfinished_ = false;
    strayClose_ = false;
}

void NodeReader::ReadBuffer(std::string_view bytes) {
    Restart();
    ParseBuffer(bytes);
}

void NodeReader::ParseBuffer(std::string_view bytes) {
    std::string converted;
    std::string_view text = TextModeRead(bytes, &converted);
    // Only converted text may be taken; otherwise the view still points at the caller's bytes, so
    // owned is null.
    Parse(text, text.data() == converted.data() ? &converted : nullptr);
}

bool NodeReader::Read(const char* path) {
    target_->Clear();
    ScopedFile file(OpenFile(path, "rb"));
    if (!file) {
        return false;
    }
    // A folder opens on Linux but is no node file.
    struct stat st;
    if (::fstat(::fileno(file.Get()), &st) != 0 || S_ISDIR(st.st_mode)) {
        return false;
    }
    std::string bytes;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        bytes.resize(static_cast<size_t>(st.st_size));
        // Trims the unread tail if the file shrank after fstat.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.Get()));
    }
    char chunk[16384];
    size_t got;
    // Picks up what st_size did not cover: pipes, files reporting size 0, or bytes added since.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.Get())) > 0) {
        bytes.append(chunk, got);
    }
    if (std::ferror(file.Get())) {
        return false;
    }
    file.Close();
    TextModeReadInPlace(&bytes);
    unfinished_ = false;
    strayClose_ = false;
    // Parse may take bytes, so they are not used afterwards.
    Parse(bytes, &bytes);
    if (unfinished_) {
        WriteLog(datatext::NodeTextUnfinished, path);
    }
    if (strayClose_) {
        WriteLog(datatext::NodeTextStrayClose, path);
    }
    return true;
}

}  // namespace Tolm
