// GameMenuEnvironment: the menus' view of the running game: controllers, mouse and keyboard, music, key names.
#pragma once

#include "framework/menu/MenuEnvironment.h"

class BgmPlayer;

class GameMenuEnvironment : public MenuEnvironment {
public:
    // Music goes to bgm, which must outlive the environment; none without it.
    explicit GameMenuEnvironment(BgmPlayer* bgm = nullptr) : bgm_(bgm) {}

    bool IsMenuKey(int key, int mode, bool typing) const override;
    bool IsDirection(int bit, int mode) const override;
    float GetMouseX() const override;
    float GetMouseY() const override;
    bool GetMouseButton(int button, int mode) const override;
    int GetWheel() const override;
    bool GetKey(int key, int mode) const override;
    int FindKey(int mode, int from, int to) const override;
    void SetTextInput(bool typing) override;
    void PlayBgm(const char* path, float volume) override;
    void StopBgm() override;
    void FadeBgm(int frames) override;
    void ReplacePlaceholders(char* text) const override;
    void SetClearColor(Tolm::Color color) override;

private:
    BgmPlayer* bgm_;
};

// A key a text widget types or edits with.
bool IsTypingKey(int key);
