// TypedText: stepping over one- and two-byte Shift-JIS characters.
#include "framework/menu/TypedText.h"

namespace {

// Every lead byte a file may hold, 0xFD to 0xFF included, so no character is split.
bool IsTypedLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || c >= 0xE0;
}

}  // namespace

void TypedText::Set(const std::string& text, int framesPerChar) {
    full_ = text;
    shown_.clear();
    position_ = 0;
    counter_ = 0;
    framesPerChar_ = framesPerChar;
}

void TypedText::Step() {
    ++counter_;
    if (counter_ <= framesPerChar_) {
        return;
    }
    if (position_ < GetLength()) {
        position_ += IsTypedLeadByte(static_cast<unsigned char>(full_[position_])) ? 2 : 1;
        shown_.assign(full_, 0, position_ < GetLength() ? position_ : full_.size());
    }
    counter_ = 0;
}

void DeleteTypedText(TypedText*& text) {
    delete text;
    text = nullptr;
}
