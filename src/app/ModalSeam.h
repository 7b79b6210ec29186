#pragma once
// The modal dialog seam lives with the controls.
#include "controls/ModalSeam.h"
