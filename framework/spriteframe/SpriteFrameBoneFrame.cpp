// The nested-file bone: its instance follows the bone, takes its colour and plays on notice.
#include "framework/spriteframe/SpriteFrameBoneFrame.h"

#include "framework/spriteframe/SpriteFrameFile.h"

// Runs a whole SpriteFrame instance as the drawable of one bone. Build looks up the nested file by
// the record's key and creates the instance; if there is none, nested_ stays null and the other
// operations have no effect. In each frame the bone's world matrix must be ready before Step hands
// it to the instance, and drawing follows. Colour, pause, priority and texts are passed down to
// the instance.
SpriteFrameBoneFrame::~SpriteFrameBoneFrame() = default;

void SpriteFrameBoneFrame::Build() {
    const SpriteFrameFile* file = owner_->GetFile();
    const SpriteFrameFile* nested = record_->data.IsZero() ? nullptr : file->FindSpriteFrame(record_->data);
    if (nested == nullptr) {
        return;
    }
    nested_ = std::make_unique<SpriteFrame>();
    // The identity is only a starting root; Step supplies the bone's world matrix with each
    // update.
    nested_->Init(nested, Tolm::kIdentityMatrix);
    nested_->SetColor(GetColor(nullptr));
    nested_->SetPriority(file->GetBonePhase(record_->index));
    for (const SpriteFrameBoneText& text : record_->texts) {
        nested_->SetBoneText(text.bone, text.text);
    }
}

// Takes only the bone's translation off the nested bounds, so its rotation and scale stay in the
// result. Bounds from x 110 to 150 with the bone at x 100 give 10 to 50.
Tolm::Rect SpriteFrameBoneFrame::GetLocalBounds() const {
    if (!nested_) {
        return {};
    }
    Tolm::Rect r = nested_->GetBounds();
    Tolm::Vec2 t = GetWorldMatrix().GetTranslation();
    return {r.x0 - t.x, r.y0 - t.y, r.x1 - t.x, r.y1 - t.y};
}

void SpriteFrameBoneFrame::SetPriority(int priority) {
    if (nested_) {
        nested_->SetPriority(priority);
    }
}

void SpriteFrameBoneFrame::SetViewMask(int mask) {
    if (nested_) {
        // Goes bone by bone; a Frame bone among them passes the mask on to its own instance
        // through this same method.
        for (int i = 0; i < nested_->GetBoneCount(); ++i) {
            nested_->GetBone(i)->SetViewMask(mask);
        }
    }
}

void SpriteFrameBoneFrame::SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) {
    if (nested_) {
        nested_->SetMatrixModifier(modifier);
    }
}

void SpriteFrameBoneFrame::PlayNested(const Tolm::NameKey& anime) {
    if (nested_) {
        nested_->Play(anime, 0);
    }
}

void SpriteFrameBoneFrame::ResetNested() {
    if (nested_) {
        nested_->ResetAnime();
    }
}

void SpriteFrameBoneFrame::SetNestedText(const Tolm::NameKey& bone, const std::string& text) {
    if (nested_) {
        nested_->SetBoneText(bone, text);
    }
}

void SpriteFrameBoneFrame::Step() {
    if (nested_) {
        nested_->Update(&GetWorldMatrix());
    }
}

void SpriteFrameBoneFrame::DrawShown() {
    if (nested_) {
        // Draw gets no matrix: the placement is the one Step last passed to Update.
        nested_->Draw();
    }
}

void SpriteFrameBoneFrame::ApplyAnimeValues(const SpriteFrameAnimePlayer& player) {
    SetDrawColor(GetColor(&player));
}

void SpriteFrameBoneFrame::ApplyDefaults() {
    SetDrawColor(GetColor(nullptr));
}

void SpriteFrameBoneFrame::PauseNested(bool pause) {
    if (nested_) {
        nested_->SetPause(pause);
    }
}

void SpriteFrameBoneFrame::SetDrawColor(Tolm::Color color) {
    if (nested_) {
        nested_->SetColor(color);
    }
}
