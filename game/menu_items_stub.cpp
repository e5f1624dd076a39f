// Temporary stand-ins so that the program links before the journeys, the map
// walk and the question game exist. Each later part removes its own
// stand-in; the last one removes the file.
#include "game/menu_items.h"

void play_questions() {}
