// The game's set-up: the opening as the first scene, and the save data the game root reads at start-up and deletes
// unsaved at the end.
#include "frontend/app/GameSetup.h"

#include "frontend/savedata/SaveData.h"
#include "frontend/scene/OpeningScene.h"

namespace {

Scene* MakeOpening() {
    return new OpeningScene;
}

SaveData* LoadSaveData() {
    auto* data = new SaveData;
    data->Load();
    return data;
}

void DeleteSaveData(SaveData* data) {
    delete data;
}

}  // namespace

GameRootSetup MakeGameSetup() {
    GameRootSetup setup;
    setup.makeFirstScene = MakeOpening;
    setup.loadSaveData = LoadSaveData;
    setup.deleteSaveData = DeleteSaveData;
    return setup;
}
