// The game's set-up handed to the game root: the first scene and the save data.
#pragma once

#include "framework/app/GameRoot.h"

GameRootSetup MakeGameSetup();
