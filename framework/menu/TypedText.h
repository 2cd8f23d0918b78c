// TypedText: a Shift-JIS text revealed one character at a time, as if typed.
#pragma once

#include <string>

class TypedText {
public:
    TypedText() = default;

    // Restarts from nothing with the new text.
    void Set(const std::string& text, int framesPerChar);
    // One frame: a character every framesPerChar + 1 frames.
    void Step();

    const std::string& GetText() const { return full_; }
    const std::string& GetShownText() const { return shown_; }
    int GetPosition() const { return position_; }
    int GetLength() const { return static_cast<int>(full_.size()); }
    bool IsComplete() const { return position_ >= GetLength(); }

private:
    std::string full_;
    std::string shown_;
    int position_ = 0;
    int framesPerChar_ = 0;
    int counter_ = 0;
};

// Deletes the held text and clears the pointer; nothing when it is null.
void DeleteTypedText(TypedText*& text);
