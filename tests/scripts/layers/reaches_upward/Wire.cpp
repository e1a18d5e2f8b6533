// Reaches a folder above its own.
#include "panes/Pane.h"
