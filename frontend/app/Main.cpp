// Program entry: the game with its own set-up; it takes no arguments.
#include "frontend/app/GameMain.h"
#include "frontend/app/GameSetup.h"

int main() {
    return RunGame(MakeGameSetup());
}
