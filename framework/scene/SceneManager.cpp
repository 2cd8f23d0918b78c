// The scene switch: clear sounds and effects, enter the next, delete the old.
#include "framework/scene/SceneManager.h"

#include "framework/scene/Scene.h"

void Scene::Change(Scene* next) {
    if (manager_ != nullptr) {
        manager_->SetNext(next);
    } else if (next != this) {
        // Nobody would ever run or free it.
        delete next;
    }
}

void Scene::Quit() {
    if (manager_ != nullptr) {
        manager_->RequestQuit();
    }
}

SceneManager::~SceneManager() {
    delete current_;
    current_ = nullptr;
    delete pending_;
    pending_ = nullptr;
}

void SceneManager::SetNext(Scene* scene) {
    if (scene == pending_) {
        return;
    }
    delete pending_;
    pending_ = scene;
    if (scene != nullptr) {
        scene->manager_ = this;
    }
}

void SceneManager::Update() {
    if (pending_ != nullptr || quit_) {
        Switch();
    }
    if (current_ != nullptr) {
        current_->Update();
    }
}

void SceneManager::Switch() {
    Scene* old = current_;
    if (listener_ != nullptr) {
        listener_->DeleteSoundEffects();
        listener_->ClearEffects();
    }
    current_ = pending_;
    pending_ = nullptr;
    if (current_ != nullptr && current_ == old) {
        // Changing to the running scene enters it again; it has no other previous
        // scene and must live on.
        current_->Enter(nullptr);
        return;
    }
    if (current_ != nullptr) {
        current_->Enter(old);
    }
    // After the enter, so the new scene could read the old one.
    delete old;
}

void SceneManager::DumpCrash(const char* folder) {
    if (current_ != nullptr) {
        current_->DumpCrash(folder);
    }
}
