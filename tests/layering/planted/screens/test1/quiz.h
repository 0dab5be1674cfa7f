// Part of the planted tree (see toolkit/widget.h). Not compiled.
#pragma once
#include "toolkit/widget.h"
