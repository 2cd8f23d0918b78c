// Font definition reading, glyph look-up and the font texture.
#include "engine/font/Font.h"

#include <cstdio>

#include "engine/core/FilePath.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/font/Texts.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/system/Log.h"
#include "engine/system/ScopedFile.h"

namespace Tolm {

namespace {

// Turns a font definition tree into glyph pages and answers look-ups for one-byte and two-byte
// characters. Load reads the tree, has ReadDefinition build the pages and default sizes, passes
// the colour key to the graphics device if there is one, and loads the texture last. Look-ups ask
// the pages in definition order, so rectangle and advance come from the same glyph; a character on
// no page gets the default sizes. Device loss and reset touch the texture alone, while the pages
// stay.
std::string ReadWholeFile(const char* path, bool* ok) {
    std::string bytes;
    // Binary mode keeps CR bytes and a 0x1A as they stand; AddCharacters skips the CRs itself.
    ScopedFile file(OpenFile(path, "rb"));
    *ok = static_cast<bool>(file);
    if (!file) {
        return bytes;
    }
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.Get())) > 0) {
        bytes.append(buffer, got);
    }
    return bytes;
}

// Keeps the entries in file order, which matters because the first entry listing a character
// decides its width. Without a "Width" section the list is empty and each glyph is as wide as its
// cell.
FontWidthList ReadWidths(const Node& root, const char* path) {
    FontWidthList widths;
    const Node* section = root.FindChild("Width", nullptr);
    if (section == nullptr) {
        return widths;
    }
    for (const Node* child : section->Children()) {
        FontWidth entry;
        entry.width = AttrInt(child, "Width");
        entry.chars = AttrString(child, "String");
        if (entry.width < 0) {
            // A negative advance would walk the pen backwards over the text.
            WriteLog(text::FontBadWidth, path, AttrText(child, "Width"));
            continue;
        }
        widths.push_back(entry);
    }
    return widths;
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

// The old pages go first, so a failed call leaves none behind. The default sizes are set only once
// the header and texture name have been found.
bool Font::ReadDefinition(const Node& root, const char* path, std::string* texPath, uint32_t* transKey) {
    pages_.clear();
    const Node* header = root.FindChild("Header", nullptr);
    if (header == nullptr) {
        WriteLog(text::FontNoHeader, path);
        return false;
    }
    FontWidthList widths = ReadWidths(root, path);
    const NodeText* tex = FindAttr(header, "Tex");
    if (tex == nullptr) {
        WriteLog(text::FontNoTexture, path);
        return false;
    }
    *texPath = *tex;
    *transKey = AttrColorKey(header, "Trans");
    for (const Node* letter = header->FindChild("Letter", nullptr); letter != nullptr;
         letter = header->FindChild("Letter", letter)) {
        Vec2 cell = AttrPair(letter, "Size");
        Vec2 offset = AttrPair(letter, "Offset");
        // Empty cells would catch their characters and draw them as nothing; cells wider than
        // any texture would overflow the whole-pixel glyph widths.
        constexpr float kMaxCell = 16384.0f;
        // Written as a negated "all good" test so that a NaN, for which each comparison is false,
        // is refused too. A cell of 0 by 16 is skipped; 16384 by 16384 still passes.
        if (!(cell.x > 0.0f && cell.y > 0.0f && cell.x <= kMaxCell && cell.y <= kMaxCell)) {
            WriteLog(text::FontBadLetter, path);
            continue;
        }
        auto page = std::make_unique<FontPage>(cell.x, cell.y, offset.x, offset.y);
        if (const NodeText* chars = FindAttr(letter, "Text")) {
            page->AddCharacters(chars->data(), chars->size(), widths);
        }
        // "Text" and "Path" may both be given. Each AddCharacters call counts again from column 0,
        // row 0, and a character in both keeps its place from "Text".
        if (const NodeText* charPath = FindAttr(letter, "Path")) {
            bool opened = false;
            std::string chars = ReadWholeFile(charPath->c_str(), &opened);
            // Not fatal: chars is then empty, so the page is still added with whatever "Text" gave
            // it.
            if (!opened) {
                WriteLog(text::FontPathFailed, charPath->c_str());
            }
            page->AddCharacters(chars.data(), chars.size(), widths);
        }
        pages_.push_back(std::move(page));
    }
    Vec2 size = AttrPair(header, "Size");
    defaultWidth_ = size.x;
    lineHeight_ = size.y;
    return true;
}

bool Font::Load(const char* path) {
    Node root;
    if (!root.Load(path)) {
        WriteLog(text::FontLoadFailed, path);
        return false;
    }
    std::string texPath;
    uint32_t transKey = 0;
    if (!ReadDefinition(root, path, &texPath, &transKey)) {
        return false;
    }
    if (GraphicsDevice* device = CurrentGraphicsDevice()) {
        device->SetColorKey(transKey);
    }
    texture_ = std::make_unique<Texture>();
    if (!texture_->Load(texPath.c_str())) {
        WriteLog(text::FontTextureFailed, texPath.c_str());
        // Texture and pages are dropped together, so look-ups after a failed load find no glyph
        // that would point into a missing texture.
        texture_.reset();
        pages_.clear();
        return false;
    }
    return true;
}

// Writes page only on a hit. GetGlyph needs it because cell size and offset belong to the page,
// not to the glyph.
const FontGlyph* Font::FindGlyph(unsigned char b1, unsigned char b2, const FontPage** page) const {
    uint16_t key = FontKey(b1, b2);
    for (const auto& p : pages_) {
        if (const FontGlyph* glyph = p->Find(key)) {
            *page = p.get();
            return glyph;
        }
    }
    return nullptr;
}

Rect Font::GetGlyph(unsigned char b1, unsigned char b2) const {
    const FontPage* page = nullptr;
    if (const FontGlyph* glyph = FindGlyph(b1, b2, &page)) {
        return page->GlyphRect(*glyph);
    }
    Rect r;
    r.x0 = 0.0f;
    r.y0 = 0.0f;
    r.x1 = defaultWidth_;
    r.y1 = lineHeight_;
    return r;
}

float Font::GetAdvance(unsigned char b1, unsigned char b2) const {
    const FontPage* page = nullptr;
    if (const FontGlyph* glyph = FindGlyph(b1, b2, &page)) {
        return static_cast<float>(glyph->width);
    }
    return defaultWidth_;
}

void Font::OnDeviceLost() {
    if (texture_) {
        texture_->Release();
    }
}

bool Font::OnDeviceReset() {
    // Having no texture counts as success, since there is nothing to recreate.
    return texture_ ? texture_->Recreate() : true;
}

}  // namespace Tolm
