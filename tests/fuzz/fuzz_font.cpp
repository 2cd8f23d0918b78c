// Fuzz target: font definition text read, then a text measured and walked as drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/font/Font.h"
#include "engine/font/FontSprite.h"
#include "engine/system/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (Tolm::SetLogPath("/dev/null"), true);
    (void)once;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Glyph list files would read whatever the input names (devices included).
    std::string lower = bytes;
    // Folds only ASCII letters, by hand: 'P' (80) becomes 'p' (112), so "Path" and "PATH" are
    // caught by the search below too, while bytes from 128 up stay as they are.
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (lower.find("path") != std::string::npos) {
        return 0;
    }
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "ndx")->ReadBuffer(bytes);
    Tolm::Font font;
    std::string tex;
    uint32_t key = 0;
    font.ReadDefinition(root, "fuzz.ndx", &tex, &key);
    Tolm::FontSprite sprite(&font);
    // The raw definition serves as the text too. The cut at 256 bytes bounds the layouts below; a
    // shorter input is taken whole.
    sprite.SetText(bytes.substr(0, 256));
    for (int alignment = -1; alignment <= 9; ++alignment) {
        sprite.SetAlignment(alignment);
        sprite.Layout();
    }
    float w = 0, h = 0;
    sprite.GetExtent(&w, &h);
    // The cast keeps the comparison signed; against a size_t, -1 would become huge and end the
    // loop at once. A text of size 12 is asked at -1, 6 and 13.
    for (int n = -1; n <= static_cast<int>(sprite.GetText().size()) + 1; n += 7) {
        sprite.GetCaretRect(n);
    }
    return 0;
}
