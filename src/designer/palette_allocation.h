#pragma once
// PaletteAllocation: what the palette's eight commands share. A family stays
// a prefix: members 1..m placed (`visible` exactly "true") and m+1..N free
// (exactly "false"); the command allocates member m+1 and allocates nothing
// for a family that breaks the rule. Allocation never writes `visible`: the
// placement does.
#include "designer/control_families.h"

class IniFile;

namespace PaletteAllocation {

// The free slot of the family as `visible` reads now: k in 1..N, N+1 when the
// family is full, 0 when no pattern matches (a gap, or any value that is not
// exactly "true" or "false", a missing one included).
int freeSlot(const IniFile& ini, ControlFamilies::Kind kind);

// One palette command: captions, overlay, the free slot's defaults and the
// PendingControl, or the family's message when it is full.
void run(ControlFamilies::Kind kind);

}  // namespace PaletteAllocation
