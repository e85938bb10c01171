#pragma once

#include "Comforts.h"
#include "EndState.h"
#include "LiveMode.h"
#include "Narrator.h"
#include "StartState.h"

#include "glframework/Camera.h"

// The program-wide objects, constructed before main in this order: the camera,
// the narrator, then the play, start and end screens, then the comforts
// around them. They live for the whole run.
extern Camera camera;
extern Narrator narrator;
extern LiveMode liveMode;
extern StartState startState;
extern EndState endState;
extern Comforts comforts;
