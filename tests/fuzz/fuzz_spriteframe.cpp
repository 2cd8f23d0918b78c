// Fuzz target: sprite-frame file text read (XML form), then an instance built, every anime played and queried.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAssets.h"
#include "framework/spriteframe/SpriteFrameFile.h"

namespace {

// Paths in the input are never opened: every asset fails to load.
class NoAssets : public SpriteFrameAssets {
public:
    std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind, const char*, uint32_t) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shared by every run in the process; it holds no state, so nothing carries over from one
    // input to the next.
    static NoAssets assets;
    // The comma expression runs SetLogPath while the static is initialised, so once per process
    // and not once per input.
    static bool once = (Tolm::SetLogPath("/dev/null"), true);
    (void)once;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(bytes);
    SpriteFrameFile file;
    file.Read(root, "fuzz.xml", assets);
    SpriteFrame sf;
    sf.Init(&file);
    Tolm::Matrix place = Tolm::Matrix::Translation(10, 20);
    for (const Tolm::Node* section : root.Children()) {
        // Candidate names come from the node tree, whatever the section is called, so HasAnime
        // must filter out those the sprite does not know before Play.
        for (const Tolm::Node* anime : section->Children()) {
            const Tolm::NodeText* name = anime->FindAttribute("Name");
            if (name == nullptr || !sf.HasAnime(Tolm::NameKey::FromString(*name))) {
                continue;
            }
            sf.Play(Tolm::NameKey::FromString(*name), 3);
            // The instance is not initialised again between animes, so each one starts from the
            // state the last one left.
            for (int i = 0; i < 40; ++i) {
                sf.Update(&place);
                sf.Draw();
            }
        }
    }
    // Asked after the loop, so these see the last anime played, or the freshly initialised
    // instance when no name matched.
    sf.GetBounds();
    for (int i = 0; i < sf.GetBoneCount(); ++i) {
        sf.GetBoneCollide(i);
        sf.GetBoneLocalAngle(sf.GetBoneName(i), 1.0f);
    }
    return 0;
}
