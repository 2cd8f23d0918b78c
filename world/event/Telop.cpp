// Telop: opening, the close by anime, key or time, and the texts of its bones.
#include "world/event/Telop.h"

#include <cstring>

#include "engine/core/ShiftJis.h"
#include "engine/graphics/DrawItem.h"
#include "engine/input/InputMode.h"
#include "engine/math/Matrix.h"
#include "framework/config/Config.h"
#include "framework/config/TextBuffer.h"
#include "framework/controller/MenuInput.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/core/World.h"
#include "world/event/EventManager.h"

// Runs one caption from Setup until it is closed: Setup places the sprite and starts its opening
// anime, Update advances both sprite and frame count and picks the moment to close, and Close
// plays a closing anime or ends at once. The state only moves forward, shown to closing to closed,
// until another Setup starts it over. The sprite may be absent; the caption then draws nothing but
// still counts frames and closes. Texts pass through a fixed buffer, and this check ties its size
// to kMaxText plus the terminator.
static_assert(Telop::kMaxText + 1 == static_cast<size_t>(kTextBufferSize));

Telop::Telop(EventManager* manager) : manager_(manager) {}

Telop::~Telop() = default;

void Telop::Setup(const TelopData& data, const Tolm::NameKey& name) {
    data_ = data;
    name_ = name;
    state_ = kShown;
    frame_ = 0;
    // Dropped before the look-up, so a repeated Setup that finds no sprite file does not keep
    // showing the old one.
    sprite_.reset();
    const MissionData* mission = manager_ != nullptr ? manager_->GetMissionData() : nullptr;
    const SpriteFrameFile* file = mission != nullptr ? mission->FindSpriteFrame(data.sprite) : nullptr;
    if (file == nullptr) {
        return;
    }
    const WorldContext& context = manager_->GetWorld()->GetContext();
    // The offset counts from the centre: in a window 1280 wide, a Pos x of -100 lands at 540.
    const Tolm::Matrix at = Tolm::Matrix::Translation(context.GetWindowWidth() * 0.5f + data.pos.x,
                                                      context.GetWindowHeight() * 0.5f + data.pos.y);
    sprite_ = std::make_unique<SpriteFrame>();
    sprite_->Init(file, at);
    // Captions stay put on the screen whatever the camera does.
    sprite_->SetMatrixModifier(Tolm::GetIdentityModifier());
    sprite_->Play(data.anime);
}

void Telop::Update() {
    if (sprite_ != nullptr) {
        sprite_->Update();
    }
    // Tested before the shown branch, so a closing anime started below gets its first sprite
    // update before its end is checked.
    if (state_ == kClosing && (sprite_ == nullptr || sprite_->IsAnimeFinished())) {
        state_ = kClosed;
    } else if (state_ == kShown) {
        if (data_.animeEndClose && (sprite_ == nullptr || sprite_->IsAnimeFinished())) {
            Close();
        } else if (data_.skip && frame_ >= data_.skipTime && MenuInput().IsAnyKey(Tolm::kInputPressed)) {
            Close();
        } else if (data_.time != 0 && frame_ >= data_.time) {
            // The counter grows after this test, so a time of 60 closes on the 61st Update; a time
            // of 0 sets no limit.
            Close();
        }
    }
    ++frame_;
}

void Telop::Draw() {
    if (sprite_ != nullptr && state_ != kClosed) {
        sprite_->Draw();
    }
}

void Telop::Close() {
    if (state_ != kShown) {
        return;
    }
    if (sprite_ != nullptr && sprite_->HasAnime(data_.closeAnime)) {
        sprite_->Play(data_.closeAnime);
        state_ = kClosing;
    } else {
        state_ = kClosed;
    }
}

bool Telop::IsOpened() const {
    if (state_ != kShown) {
        return false;
    }
    // Nothing to wait for without a sprite or an opening anime.
    return sprite_ == nullptr || !sprite_->HasCurrentAnime() || sprite_->IsAnimeFinished();
}

std::string Telop::ExpandText(const std::string& text) {
    char buffer[kTextBufferSize];
    const size_t kept = Tolm::SjisSafeCut(text.data(), text.size(), kMaxText);
    memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
    // The buffer's edits cut whatever a replacement would push past its end.
    if (const Config* config = GetConfig()) {
        config->ReplacePlaceholders(buffer);
    }
    return std::string(buffer, strnlen(buffer, kMaxText));
}

// Without a sprite the text is dropped, not kept for later, so Setup has to come first.
void Telop::SetText(const Tolm::NameKey& bone, const std::string& text) {
    if (sprite_ != nullptr) {
        sprite_->SetBoneText(bone, ExpandText(text));
    }
}

void Telop::SetColor(const Tolm::NameKey& bone, Tolm::Color color) {
    if (sprite_ != nullptr) {
        sprite_->SetBoneColor(bone, color);
    }
}
