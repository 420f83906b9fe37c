// Everything a program sees of the PC.
#pragma once

#include "pcsim/clock.h"
#include "pcsim/console.h"
#include "pcsim/files.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/machine.h"
#include "pcsim/mouse.h"
#include "pcsim/printer.h"
#include "pcsim/random.h"
#include "pcsim/speaker.h"
