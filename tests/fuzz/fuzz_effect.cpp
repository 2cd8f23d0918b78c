// Fuzz target of the effect file reader: any bytes read (as xml, or ndx when they open with '{'),
// then play for a while, and the same tree read as an interference table; nothing may crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/data/ValueParsers.h"
#include "engine/math/Matrix.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereData.h"

namespace {

// Files named by the input are not opened: every asset is missing.
class NoAssets final : public EffectAssets {
public:
    void LoadList(EffectAssetKind, const Tolm::Node&) override {}
    Tolm::NameKey Add(EffectAssetKind, const char*) override { return Tolm::NameKey(); }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey&) const override { return nullptr; }
    const EffectFile* FindEffect(const Tolm::NameKey&) const override { return nullptr; }
    std::unique_ptr<EffectAssets> MakeForChild() const override { return std::make_unique<NoAssets>(); }
};

constexpr int kFrames = 40;
constexpr size_t kParticleBudget = 20000;
// Playing is only tried for inputs that emit little per frame: what is fuzzed
// is robustness, not how many particles fit in memory.
constexpr long kEmissionBudget = 64;

long EmissionOf(const Tolm::Node& node) {
    long sum = 0;
    if (const Tolm::NodeText* num = node.FindAttribute("Num")) {
        sum += std::max(1, std::min(Tolm::StringToInt(num->c_str()), 10000));
    }
    for (const Tolm::Node* child : node.Children()) {
        sum += EmissionOf(*child);
        if (sum > kEmissionBudget) {
            break;
        }
    }
    return sum;
}

size_t ParticlesOf(const EffectManager& manager) {
    size_t n = 0;
    for (size_t i = 0; i < manager.ActiveCount() + manager.PendingCount(); ++i) {
        n += manager.GetInstance(i)->ParticleCount();
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (Tolm::SetLogPath("/dev/null"), true);
    (void)once;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t first = bytes.find_first_not_of(" \t\r\n");
    const char* extension = first != std::string_view::npos && bytes[first] == '{' ? "ndx" : "xml";
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, extension)->ReadBuffer(bytes);

    EffectFile file;
    file.SetAssets(std::make_unique<NoAssets>());
    file.Read(root);
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> effect(manager.Create(&file, Tolm::Matrix::Translation(100, 100)));
    const bool play = EmissionOf(root) <= kEmissionBudget;
    for (int frame = 0; play && frame < kFrames && effect; ++frame) {
        manager.Update();
        manager.Draw();
        if (ParticlesOf(manager) > kParticleBudget) {
            break;
        }
        if (frame == kFrames / 2 && effect) {
            effect->End();
        }
    }
    manager.Clear();

    InterfereData table;
    table.SetEffectAssets(std::make_unique<NoAssets>());
    table.Read(root);
    table.Find(Tolm::NameKey("Shot"), Tolm::NameKey("Armor"), Tolm::NameKey());
    return 0;
}
