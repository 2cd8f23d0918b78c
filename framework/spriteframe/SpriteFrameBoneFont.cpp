// The text bone: layout in its rectangle, colour from the anime, text keys and the backdrop.
#include "framework/spriteframe/SpriteFrameBoneFont.h"

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameBoneSprites.h"
#include "framework/spriteframe/SpriteFrameFile.h"

// Shows a bone's text through a FontSprite, with a RectSprite behind it when the text record has a
// backdrop colour. Build makes both from the file's data; without a text record or a font, text_
// stays null and the other methods do nothing or answer empty. Colour comes through GetColor, and
// the backdrop follows only its alpha. The world matrix is read at draw time, so it has to be
// computed before the bone is drawn.
void SpriteFrameBoneFont::Build() {
    const SpriteFrameFile& file = *owner_->GetFile();
    const SpriteFrameFontText* text = file.FindFontText(record_->index);
    const Tolm::Font* font = record_->data.IsZero() ? nullptr : file.FindFont(record_->data);
    if (text == nullptr || font == nullptr) {
        return;
    }
    // Kept as a copy because drawing reads the rectangle's corner from it and SetBackdropAlpha the
    // backdrop colour.
    record_text_ = *text;
    text_ = std::make_unique<Tolm::FontSprite>(font);
    text_->SetText(text->text);
    text_->SetAlignment(text->align);
    text_->SetBox(text->left, text->top, text->right, text->bottom);
    // Layout comes after text, alignment and box, since it works from all three.
    text_->Layout();
    text_->SetColor(GetColor(nullptr).argb);
    text_->blendMode = file.GetBoneBlend(record_->index);
    text_->priority = file.GetBonePhase(record_->index);
    // A colour of 0 means no backdrop, so later code tests backdrop_ apart from text_.
    if (text->rectColor.argb != 0) {
        backdrop_ = std::make_unique<Tolm::RectSprite>();
        backdrop_->SetSize(text->right - text->left, text->bottom - text->top);
        backdrop_->SetColor(text->rectColor.argb);
        backdrop_->blendMode = text_->blendMode;
        backdrop_->priority = text_->priority;
    }
}

Tolm::Rect SpriteFrameBoneFont::GetLocalBounds() const {
    if (!text_) {
        return {};
    }
    Tolm::Vec2 origin = text_->GetOrigin();
    Tolm::Vec2 corner = text_->GetExtentCorner();
    return {origin.x, origin.y, corner.x, corner.y};
}

Tolm::Rect SpriteFrameBoneFont::GetCaretRect(int n) const {
    return text_ ? text_->GetCaretRect(n) : Tolm::Rect{};
}

std::string SpriteFrameBoneFont::GetText() const {
    return text_ ? text_->GetText() : std::string();
}

// Lays out again at once, so bounds and caret positions asked for next belong to the new text.
void SpriteFrameBoneFont::SetText(const std::string& text) {
    if (text_) {
        text_->SetText(text);
        text_->Layout();
    }
}

void SpriteFrameBoneFont::SetPriority(int priority) {
    if (text_) {
        text_->priority = priority;
    }
    if (backdrop_) {
        backdrop_->priority = priority;
    }
}

void SpriteFrameBoneFont::SetViewMask(int mask) {
    if (text_) {
        text_->viewMask = mask;
    }
    if (backdrop_) {
        backdrop_->viewMask = mask;
    }
}

void SpriteFrameBoneFont::SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) {
    if (text_) {
        text_->modifier = SpriteFrameModifierOrNormal(modifier);
    }
    if (backdrop_) {
        backdrop_->modifier = SpriteFrameModifierOrNormal(modifier);
    }
}

void SpriteFrameBoneFont::DrawShown() {
    if (!text_) {
        return;
    }
    // The offset stands left of the world matrix, so it is turned and scaled with the bone.
    // Backdrop and text share one priority, so priority alone gives no order between them.
    if (backdrop_) {
        // Over the text's rectangle, wherever its top-left corner lies.
        backdrop_->DrawMatrix(Tolm::Matrix::Translation(record_text_.left, record_text_.top) * GetWorldMatrix());
    }
    text_->SetMatrix(GetWorldMatrix());
    text_->Queue();
}

void SpriteFrameBoneFont::ApplyAnimeValues(const SpriteFrameAnimePlayer& player) {
    if (!text_) {
        return;
    }
    Tolm::Color color = GetColor(&player);
    text_->SetColor(color.argb);
    const std::string* text = player.GetText(record_->index);
    // Comparing first saves a new layout on each step that keeps the text. A null text leaves the
    // current one, even one given through SetText.
    if (text != nullptr && *text != text_->GetText()) {
        SetText(*text);
    }
    SetBackdropAlpha(color.Alpha());
}

void SpriteFrameBoneFont::ApplyDefaults() {
    if (text_) {
        text_->SetColor(GetColor(nullptr).argb);
    }
}

void SpriteFrameBoneFont::SetDrawColor(Tolm::Color color) {
    if (text_) {
        text_->SetColor(color.argb);
        SetBackdropAlpha(color.Alpha());
    }
}

void SpriteFrameBoneFont::SetBackdropAlpha(int alpha) {
    if (backdrop_) {
        // Starts from the record's colour each time and replaces its alpha: a record alpha of 128
        // with a bone alpha of 255 gives 255, not a product.
        Tolm::Color c = record_text_.rectColor;
        c.SetAlpha(alpha);
        backdrop_->SetColor(c.argb);
    }
}
