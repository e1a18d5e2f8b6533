#pragma once
// Reaches a widget through a header of an allowed folder.
#include "state/Shared.h"
