// Effect test helpers: effect files from inline node text, and stepping a manager.
#pragma once

#include <memory>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectParticle.h"

namespace effecttest {

// The root of an xml text.
inline std::unique_ptr<Tolm::Node> ParseNode(std::string_view xml) {
    auto root = std::make_unique<Tolm::Node>();
    Tolm::NodeReader::Create(root.get(), "xml")->ReadBuffer(xml);
    return root;
}

inline std::unique_ptr<EffectFile> ParseEffect(std::string_view xml) {
    auto file = std::make_unique<EffectFile>();
    file->Read(*ParseNode(xml));
    return file;
}

}  // namespace effecttest
