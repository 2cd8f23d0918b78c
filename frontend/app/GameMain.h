// RunGame: the program's whole run, from the log's banner through the frame loop to the closing line.
#pragma once

#include "framework/app/GameRoot.h"

// Told after every engine frame that presented (frame 1 is the first); false leaves the loop
// as a quit would. For the start-up benchmark.
using FramePresented = bool (*)(int frame);

// Returns the process's exit code: non-zero when the engine could not start.
int RunGame(const GameRootSetup& setup, FramePresented framePresented = nullptr);
