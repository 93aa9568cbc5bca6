/*
 * Holds the shared drag position and current section, initially zero and empty.
 */
#include "editing/editing_state.h"

int DragStartX = 0;
int DragStartY = 0;
QString CurrentControlSection;
