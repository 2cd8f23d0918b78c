// MenuText: a one-line text input read from the keyboard, with a caret on a text cursor bone.
#pragma once

#include <string>

#include "framework/menu/MenuObject.h"

class MenuText : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void Refresh() override;
    void HandleKeys() override;
    float GetValue() const override;
    const char* GetString() const override { return text_.c_str(); }
    void SetString(const char* text) override;

    int GetCaret() const { return caret_; }
    // The most bytes the text may hold: "Length", and never past the 1023 of the buffer.
    int GetLimit() const;

private:
    const MenuTextData& Record() const { return GetData().text; }
    // The typed character of this frame, or 0.
    char TypedChar() const;
    void Show();
    int caret_ = 0;
    std::string text_;
};
