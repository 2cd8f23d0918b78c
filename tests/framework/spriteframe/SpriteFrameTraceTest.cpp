// Pins the exact output of animated instances over many frames: bone matrices, colours and queued vertices.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/sprite/RectSprite.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameBoneSprites.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace {

// FNV-1a over raw bytes: any change in any bit of the output changes the sum.
class Digest {
public:
    // Each byte is XORed in and then multiplied modulo 2^64, so the sum depends on the order of
    // the bytes as well as on their values. Successive calls continue one running sum, and
    // reordering the Add calls in a test changes its result.
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the object's own memory, padding included, so it suits plain value types. A pointer
    // passed here would add its address, which differs from run to run; the two-argument form
    // above takes the data behind one.
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

void Attr(Tolm::Node* node, const char* name, const std::string& value) {
    node->AddAttribute(name, value.c_str());
}

// Every channel kind and interpolation, both direction types, loop and one-shot animes.
void BuildFile(Tolm::Node& root, const std::string& texture) {
    Attr(root.AppendChild("Tex")->AppendChild("Tex"), "Path", texture);
    Tolm::Node* pieces = root.AppendChild("Piece");
    // The first letter picks the variant. "Cells" has a stride of 16, which fits three 16-pixel
    // cells into the 48-pixel texture, while "Red" has no stride. Both name the texture "cells",
    // after the cells.bmp that Load writes.
    for (const char* kind : {"Page", "Rect"}) {
        Tolm::Node* piece = pieces->AppendChild(kind);
        Attr(piece, "Name", kind[0] == 'P' ? "Cells" : "Red");
        Attr(piece, "Tex", "cells");
        Attr(piece, "Rect", "0,0,16,16");
        if (kind[0] == 'P') {
            Attr(piece, "Stride", "16,0");
        }
    }
    Tolm::Node* bones = root.AppendChild("Bone");
    Tolm::Node* parent = bones->AppendChild("Bone");
    Attr(parent, "Name", "B0");
    Attr(parent, "Size", "32,32");
    Attr(parent, "Piece", "Cells");
    Attr(parent, "Center", "16,16");
    Attr(parent, "Rot", "30");
    constexpr int kBones = 8;
    // Builds a branching tree: every odd bone becomes the parent of the next ones. The chain is
    // B0, B1, B3, B5, with B2 hanging from B1, B4 from B3, and B6 and B7 from B5, so inherited
    // transforms are tested several levels deep.
    for (int b = 1; b < kBones; ++b) {
        Tolm::Node* bone = parent->AppendChild("Bone");
        Attr(bone, "Name", "B" + std::to_string(b));
        Attr(bone, "Size", "16,16");
        Attr(bone, "Piece", b == 5 ? "Red" : "Cells");
        Attr(bone, "Pos", "3," + std::to_string(b * 5));
        Attr(bone, "Scale", b == 3 ? "1.5,0.5" : "1,1");
        Attr(bone, "Color", b == 4 ? "200,100,50,128" : "255,255,255,255");
        // Holds for B2 and B5. B2 is a leaf, but B5 has children, so the fixed direction is also
        // seen from below.
        if (b % 3 == 2) {
            Attr(bone, "DirType", "Fix");
        }
        if (b == 6) {
            Attr(bone, "Phase", "2");
        }
        // Must come after the bone is attached, or an odd bone would not hang from the previous
        // parent.
        parent = (b % 2 == 1) ? bone : parent;
    }
    Tolm::Node* animes = root.AppendChild("Anime");
    const char* intps[3] = {"Fix", "Lerp", "Curve"};
    // "Walk" loops over 0 to 40 and "Turn" from 47 back to 7, so one loop returns to the start and
    // one to a later frame. "Once" ends at 40 without looping.
    for (int a = 0; a < 3; ++a) {
        Tolm::Node* anime = animes->AppendChild("Anime");
        Attr(anime, "Name", a == 0 ? "Walk" : (a == 1 ? "Turn" : "Once"));
        Attr(anime, "Loop", a == 2 ? "false" : "true");
        Attr(anime, "End", a == 1 ? "47" : "40");
        Attr(anime, "LoopFrame", a == 1 ? "7" : "0");
        for (int b = 0; b < kBones; ++b) {
            Tolm::Node* track = anime->AppendChild("Bone");
            Attr(track, "Name", "B" + std::to_string(b));
            // Keys lie 10, 11 or 12 frames apart depending on bone and anime, so tracks rarely
            // share key frames. A step of 10 gives five keys, 0 to 40; a step of 12 gives four, 0
            // to 36. "Turn" therefore also plays past its last key.
            for (int f = 0; f <= 40; f += 10 + (b + a) % 3) {
                std::string frame = std::to_string(f);
                const char* intp = intps[(f / 10 + b + a) % 3];
                Tolm::Node* rot = track->AppendChild("Rot");
                Attr(rot, "Frame", frame);
                // Gives whole degrees from -360 to 359 with large swings between keys. B0 in
                // "Walk" has -360, 10 and -340 at frames 0, 10 and 20.
                Attr(rot, "Rot", std::to_string((f * 37 + b * 71 + a * 13) % 720 - 360));
                Attr(rot, "Intp", intp);
                Attr(rot, "Loop", (f + b) % 4 == 0 ? "false" : "true");
                Tolm::Node* pos = track->AppendChild("Pos");
                Attr(pos, "Frame", frame);
                Attr(pos, "Pos", std::to_string((f * 3 + b) % 17 - 8) + "," + std::to_string(10 + (f + b) % 7));
                // Uses the frame itself, not the key's number, so positions mostly interpolate
                // differently from the rotation beside them. Where keys are 12 apart, the whole
                // position track keeps one kind.
                Attr(pos, "Intp", intps[(f + b) % 3]);
                // Even bones get scale and alpha, odd ones a moving centre, so every bone also
                // lacks some channel and has to do without its keys.
                if (b % 2 == 0) {
                    Tolm::Node* scale = track->AppendChild("Scale");
                    Attr(scale, "Frame", frame);
                    Attr(scale, "Scale", std::to_string(0.5 + (f % 3) * 0.25) + ",1.25");
                    Attr(scale, "Intp", intp);
                    Tolm::Node* alpha = track->AppendChild("Alpha");
                    Attr(alpha, "Frame", frame);
                    Attr(alpha, "Alpha", std::to_string((f * 29 + b * 7) % 256));
                    Attr(alpha, "Intp", intp);
                } else {
                    Tolm::Node* center = track->AppendChild("Center");
                    Attr(center, "Frame", frame);
                    Attr(center, "Center", std::to_string(f % 9) + ",4");
                    Attr(center, "Intp", intp);
                }
                Tolm::Node* color = track->AppendChild("Color");
                Attr(color, "Frame", frame);
                // Alternates between three and four components, so colours with and without an
                // alpha value are both read.
                Attr(color, "Color", (f / 10 + b) % 2 == 0 ? "255,255,255" : "255,128,64,200");
                Attr(color, "Intp", (b % 3 == 0) ? "Curve" : "Lerp");
            }
            Tolm::Node* index = track->AppendChild("Index");
            // A single key drives the cell for the whole anime. B3, for example, starts at cell 1
            // and steps by -1 with an interval of 4, which takes the index below zero unless it
            // wraps.
            Attr(index, "Frame", "0");
            Attr(index, "Index", std::to_string(b % 2));
            Attr(index, "Step", b % 3 == 0 ? "-1" : "1");
            Attr(index, "Interval", std::to_string(1 + b % 4));
            // B5 starts on "Red", so this key changes its piece in "Walk" only; in the other two
            // it names the piece the bone already has.
            if (b == 5) {
                Tolm::Node* piece = track->AppendChild("Piece");
                Attr(piece, "Frame", "20");
                Attr(piece, "Piece", a == 0 ? "Cells" : "Red");
            }
        }
    }
}

class SpriteFrameTrace : public gfxtest::RecordingFixture {
protected:
    // The file of BuildFile over a white texture in the test folder.
    void Load(SpriteFrameFile* file) {
        std::vector<uint32_t> rgb(48 * 16, 0xFFFFFFu);
        std::string texture = dir_ / "cells.bmp";
        testsupport::WriteFileBytes(texture, gfxtest::MakeBmp24(48, 16, rgb));
        // The node tree dies when Load returns while the file lives on, so the tests rely on Read
        // having taken everything it needs out of the nodes.
        Tolm::Node root;
        BuildFile(root, texture);
        file->Read(root, "Trace.xml");
    }
};

TEST_F(SpriteFrameTrace, ManyFramesGiveTheRecordedOutput) {
    SpriteFrameFile file;
    Load(&file);
    ASSERT_EQ(file.GetBoneCount(), 8);

    constexpr int kInstances = 3;
    std::vector<std::unique_ptr<SpriteFrame>> frames;
    // The instances share one file but start on different animes, so state leaking from one into
    // another through the file would show in the sum.
    for (int i = 0; i < kInstances; ++i) {
        frames.push_back(std::make_unique<SpriteFrame>());
        frames.back()->Init(&file);
        frames.back()->Play(i == 0 ? "Walk" : (i == 1 ? "Turn" : "Once"));
    }
    Digest digest;
    Tolm::DrawList* list = graphics_->GetDrawList();
    for (int f = 0; f < 160; ++f) {
        for (int i = 0; i < kInstances; ++i) {
            SpriteFrame& sf = *frames[i];
            // Mid-run changes: a blended switch, a restart, colours, visibility, a moved bone.
            if (f == 55) {
                // The second argument is 6, 7 or 8 by instance, so the three blends do not run in
                // step.
                sf.Play(i == 0 ? "Turn" : "Walk", 6 + i);
            }
            // Instance 2 has been on "Walk" since frame 55. The 70 updates left from here exceed
            // the 40 frames of "Once", so its end is covered too.
            if (f == 90 && i == 2) {
                sf.Play("Once");
            }
            if (f == 30) {
                sf.SetColor(Tolm::Color(0x80FF8040u));
                sf.SetBoneColor("B2", Tolm::Color(0xFF40C0FFu));
            }
            if (f == 70) {
                // Hides B3 for instance 1 only. B3 has bones below it, so the effect on its
                // children is recorded as well.
                sf.SetBoneVisible("B3", (i & 1) == 0);
            }
            if (f == 100 && i == 1) {
                sf.SetBonePosition("B1", 4.0f, -3.0f);
                // The pause covers the ten updates from 100 to 109. The placement still changes
                // during them, so a paused instance must go on producing matrices.
                sf.SetPause(true);
            }
            if (f == 110 && i == 1) {
                sf.SetPause(false);
            }
            Tolm::Matrix place = Tolm::Matrix::Rotation(0.01f * static_cast<float>(f + i)) *
                                 Tolm::Matrix::Translation(100.5f + 37.0f * static_cast<float>(i), 80.25f);
            // Every seventh frame, starting with frame 3, passes no placement, which mixes placed
            // and unplaced updates in one run.
            sf.Update(f % 7 == 3 ? nullptr : &place);
            sf.Draw();
            for (int b = 0; b < sf.GetBoneCount(); ++b) {
                digest.Add(sf.GetBoneMatrixAt(b));
                digest.Add(sf.GetBoneColor(sf.GetBoneName(b)).argb);
                digest.Add(sf.GetBoneRectAt(b));
            }
        }
        // The queue holds the sprites of all three instances in drawing order, so a change in that
        // order alters the sum even if each sprite is the same.
        for (const Tolm::DrawItem* item : list->GetLayer(1)) {
            const auto* rect = dynamic_cast<const Tolm::RectSprite*>(item);
            ASSERT_NE(rect, nullptr);
            digest.Add(rect->Vertices(), sizeof(Tolm::DrawVertex) * 4);
            digest.Add(rect->priority);
            digest.Add(rect->GetPieceIndex());
        }
        // The count is added too, so a frame that queues nothing still leaves its mark. Clearing
        // comes last, or the next frame would hash these sprites again.
        digest.Add(list->GetLayer(1).size());
        list->Clear();
    }
    // The value holds only while every float comes out bit for bit the same. On a mismatch the
    // message prints the new sum in hex, ready to be compared or recorded after an intended
    // change.
    EXPECT_EQ(digest.Value(), 0xfae55a4f7f90013aull) << std::hex << digest.Value();
}

// Poses worked out by one instance and read back by a later one give the later one the same
// matrices and colours the first one had.
TEST_F(SpriteFrameTrace, KeptPosesMatchFreshOnes) {
    SpriteFrameFile file;
    Load(&file);
    auto run = [&](SpriteFrame& sf) {
        std::vector<Tolm::Matrix> out;
        std::vector<uint32_t> colors;
        for (int f = 0; f < 100; ++f) {
            sf.Update(nullptr);
            for (int b = 0; b < sf.GetBoneCount(); ++b) {
                out.push_back(sf.GetBoneMatrixAt(b));
                colors.push_back(sf.GetBoneColor(sf.GetBoneName(b)).argb);
            }
        }
        return std::make_pair(out, colors);
    };
    SpriteFrame first;
    // This instance has to run first: it is the one that works the poses out for the shared file.
    first.Init(&file);
    first.Play("Turn");
    auto fresh = run(first);
    // Another way there: a different anime first, so only the frame and the keys are shared.
    SpriteFrame second;
    second.Init(&file);
    second.Play("Walk");
    for (int f = 0; f < 37; ++f) {
        second.Update(nullptr);
    }
    second.Play("Turn");
    auto kept = run(second);
    // Both runs must hold 100 updates of 8 bones, since the comparison below reads as many bytes
    // from the second as the first one has.
    ASSERT_EQ(fresh.first.size(), kept.first.size());
    // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(0, std::memcmp(fresh.first.data(), kept.first.data(), sizeof(Tolm::Matrix) * fresh.first.size()));
    EXPECT_EQ(fresh.second, kept.second);
}

// The draw takes the colour and cell of the last update; an update after the draw still reaches
// the queued picture, as does a look at a bone's sprite.
TEST_F(SpriteFrameTrace, QueuedSpritesTakeTheLatestUpdate) {
    SpriteFrameFile file;
    Load(&file);
    SpriteFrame sf;
    sf.Init(&file);
    sf.Play("Walk");
    Tolm::DrawList* list = graphics_->GetDrawList();
    auto* rect = dynamic_cast<SpriteFrameBoneRect*>(sf.GetBone(1));
    ASSERT_NE(rect, nullptr);
    for (int f = 0; f < 12; ++f) {
        sf.Update(nullptr);
        // The steps repeat in threes: update and draw; update, draw and update again; update
        // without a draw.
        if (f % 3 != 2) {
            sf.Draw();
        }
        if (f % 3 == 1) {
            // Bone 1's sprite is queued second; this update must reach it all the same.
            ASSERT_EQ(list->GetLayer(1).size(), 8u);
            const auto* queued = dynamic_cast<const Tolm::RectSprite*>(list->GetLayer(1)[1]);
            ASSERT_NE(queued, nullptr);
            // The queued sprite is checked before GetSprite is called in this pass, so the fresh
            // colour and cell cannot come from that call.
            sf.Update(nullptr);
            EXPECT_EQ(queued->Vertices()[3].color, sf.GetBoneColor("B1").argb) << f;
            EXPECT_EQ(queued->GetPieceIndex(), sf.GetActivePlayer()->GetIndex(1)) << f;
        }
        // Not drawn (f % 3 == 2): the sprite still shows the update when looked at.
        const Tolm::RectSprite* sprite = rect->GetSprite();
        EXPECT_EQ(sprite->Vertices()[3].color, sf.GetBoneColor("B1").argb) << f;
        EXPECT_EQ(sprite->GetPieceIndex(), sf.GetActivePlayer()->GetIndex(1)) << f;
        // Empties the queue so that the next draw again gives exactly eight sprites, with bone 1
        // at position 1.
        list->Clear();
    }
}

}  // namespace
