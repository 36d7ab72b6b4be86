// Included by the file holding main(): on Android SDL renames main so its activity can call it.
#pragma once

#include <SDL_main.h>
