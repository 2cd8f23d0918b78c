// EffectInstance: frame counting, emission, stopping and finishing, and what owners set on it.
#include "framework/effect/EffectInstance.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/system/Log.h"
#include "framework/effect/DeleteIf.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectParticle.h"
#include "framework/effect/Texts.h"

EffectInstance::EffectInstance(const EffectFile* file, const Tolm::Matrix& matrix)
    : file_(file), matrix_(matrix), pool_(firstSlots_, kFirstSlotBytes) {
    // The walk's hints ask for the first two lines (FetchWalk), an attack's for three (FetchSelf).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(
        offsetof(EffectInstance, particles_) + sizeof(particles_) <= 128 && offsetof(EffectInstance, sweep_) < 128,
        "the walk reads past the lines EffectInstance::FetchWalk asks for");
    static_assert(offsetof(EffectInstance, matrix_) + sizeof(matrix_) <= 192,
                  "the matrix lies past the lines EffectInstance::FetchSelf asks for");
#pragma GCC diagnostic pop
    file_->Retain();
}

EffectInstance::~EffectInstance() {
    for (EffectParticle* particle : particles_) {
        Dispose(particle);
    }
    particles_.clear();
    // Handles go before the file: nothing reads it through this instance after.
    Clear();
    file_->Release();
}

bool EffectInstance::IsStopping() const {
    return ended_ || ((file_->IsLoop() || file_->GetEnd() == 0) && HandleCount() == 0);
}

bool EffectInstance::ParticlesAllowFinish() const {
    return std::all_of(particles_.begin(), particles_.end(),
                       [](const EffectParticle* p) { return p->GetDefinition()->IsEndless() && p->GetRemain() <= 0; });
}

void EffectInstance::Update(EffectManager& manager) {
    Step(manager, false);
}

void EffectInstance::UpdateAndDraw(EffectManager& manager) {
    Step(manager, true);
}

void EffectInstance::Step(EffectManager& manager, bool draw) {
    // Finished now: Draw would skip it too.
    if (finished_) {
        return;
    }
    // Asked once, after the end test: emission and the particles' walk change neither the end nor the
    // handles, so the answer holds through the frame.
    bool stopping;
    if (!paused_) {
        if (file_->GetEnd() != 0 && frame_ >= static_cast<uint32_t>(file_->GetEnd())) {
            if (file_->IsLoop()) {
                frame_ = static_cast<uint32_t>(file_->GetLoopFrame());
            } else {
                ended_ = true;
            }
        }
        stopping = IsStopping();
        if (stopping) {
            if (!ended_ && frame_ == 0 && !file_->WarnedWithoutHandle()) {
                // Content that starts an endless effect and keeps no handle sees nothing.
                file_->SetWarnedWithoutHandle();
                Tolm::WriteLog(effecttext::EndlessWithoutHandle, file_->GetPath().c_str());
            }
            finished_ = particles_.empty() || ParticlesAllowFinish();
        } else if (frame_ <= file_->GetLastEmitFrame()) {
            // A shot's body and flash emit at its first frame only: the rest of its life asks no emitter.
            Emit(manager);
        }
    } else {
        stopping = IsStopping();
    }
    if (draw && !finished_ && visible_) {
        EffectParticle::UpdateDrawEach(particles_.data(), particles_.size(), manager, stopping);
    } else {
        EffectParticle::UpdateEach(particles_.data(), particles_.size(), manager);
    }
    // Most frames nothing finishes: the list is then left as it is, unread.
    if (sweep_) {
        sweep_ = false;
        DeleteIf(
            particles_, [](const EffectParticle* p) { return p->IsFinished(); },
            [this](EffectParticle* p) { Dispose(p); });
    }
    if (!paused_) {
        ++frame_;
    }
}

void EffectInstance::Emit(EffectManager& manager) {
    const std::vector<AppearDef>& emitters = file_->Emitters();
    for (const AppearDef& emitter : emitters) {
        if (frame_ < emitter.start || frame_ > emitter.end || (frame_ - emitter.start) % emitter.interval != 0) {
            continue;
        }
        const ParticleDef* def = file_->GetEmitterParticle(static_cast<size_t>(&emitter - emitters.data()));
        if (def == nullptr) {
            continue;
        }
        const size_t slot = EffectParticle::SlotSize(def, emitter.moveKind);
        for (uint32_t n = 0; n < emitter.num; ++n) {
            auto* particle = new (pool_.Allocate(slot)) EffectParticle(this, def, slot);
            particles_.push_back(particle);
            particle->Init(manager, file_, &matrix_, &emitter);
        }
    }
}

void EffectInstance::Dispose(EffectParticle* particle) {
    const size_t slot = particle->GetSlotSize();
    std::destroy_at(particle);
    pool_.Free(particle, slot);
}

void EffectInstance::Draw() {
    // Every draw object shows nothing while its instance is hidden.
    if (!visible_) {
        return;
    }
    EffectParticle::DrawEach(particles_.data(), particles_.size(), IsStopping());
}

void EffectInstance::SetVisible(bool visible) {
    visible_ = visible;
    for (EffectParticle* particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj()) {
            draw->SetVisible(visible);
        }
    }
}

void EffectInstance::SetColor(Tolm::Color color) {
    color_ = color;
    for (EffectParticle* particle : particles_) {
        particle->UpdateColor();
    }
}

void EffectInstance::SetPause(bool pause) {
    paused_ = pause;
    for (EffectParticle* particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj()) {
            draw->SetPause(pause);
        }
    }
}

void EffectInstance::Kill() {
    finished_ = true;
    for (EffectParticle* particle : particles_) {
        particle->Kill();
    }
}

void EffectInstance::End() {
    paused_ = false;
    ended_ = true;
    for (EffectParticle* particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj()) {
            draw->SetPause(false);
        }
        particle->End();
    }
}
