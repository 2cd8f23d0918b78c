// Telop: opening, the close by anime, key or time, and the texts of its bones.
#include "world/event/Telop.h"

#include "framework/spriteframe/SpriteFrame.h"

Telop::Telop(EventManager* manager) : manager_(manager) {}

Telop::~Telop() = default;

void Telop::Setup(const TelopData& data, const Tolm::NameKey& name) {
    data_ = data;
    name_ = name;
}

void Telop::Update() {}

void Telop::Draw() {}

void Telop::Close() {}

bool Telop::IsOpened() const {
    return false;
}

void Telop::SetText(const Tolm::NameKey& /*bone*/, const std::string& /*text*/) {}

void Telop::SetColor(const Tolm::NameKey& /*bone*/, Tolm::Color /*color*/) {}

std::string Telop::ExpandText(const std::string& text) {
    return text.substr(0, kMaxText);
}
