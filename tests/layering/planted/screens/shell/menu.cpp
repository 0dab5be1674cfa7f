// Part of the planted tree (see toolkit/widget.h). Not compiled.
#include "app/core.h"
#include "screens/test1/quiz.h"
