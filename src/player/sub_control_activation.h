#pragma once
// The 60 sub-control clicks (sub buttons SpeedButton11..30, sub pictures
// Image18..37, sub titles Label11..30) as one routine: item i of the family's
// current page is activated.
//  1. TForm3.Edit6 shows the item's link path (TForm1.Edit1 + [<word><i>] line<p>
//     of the family's link file; a family never selected reads as empty);
//  2. the shared picture Image54, when visible, shows the linked file if it is
//     an existing picture file; otherwise it keeps its picture and the click
//     goes on (a damaged picture is reported once);
//  3. the shared text box Memo1, when visible, shows the item's text file
//     "\data\<p><ActiveLinkCode><i>.txt" under the program folder, if it exists;
//  4. in play mode, when the linked file exists: with both the link toggle
//     (TForm15.SpeedButton39, [lines]) and the auto-activate toggle
//     (SpeedButton40, [ende]) showing their `caption`, the shell opens it as a
//     local file (and the embedded browser loads it too when Panel1 is
//     visible); otherwise the embedded browser loads it (TForm3.Button8Click).
//     Nothing is opened in any other mode;
//  5. the sub control's own click sound ([<word><i>] sound).
#include "links/link_file.h"

class TForm3;

namespace SubControlActivation {

void activate(TForm3& form, LinkKind kind, int item);

}  // namespace SubControlActivation
