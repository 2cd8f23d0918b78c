// EmptyScene: a scene that shows nothing; the first scene until the front end exists.
#pragma once

#include "framework/scene/Scene.h"

class EmptyScene : public Scene {
public:
    EmptyScene() : Scene("Empty") {}
};
