// A tree with includes planted against the layers: the "layering_planted" test
// checks that check_layers.py finds both (a toolkit header reaching up into the
// core, a shell screen reaching sideways into Test 1). Not compiled.
#pragma once
#include "app/core.h"
