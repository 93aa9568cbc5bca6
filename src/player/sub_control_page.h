#pragma once
// What the sub controls show of the current link page.
//  - refresh (TForm3.Button1Click): titles and pictures of the page onto every
//    family that follows a link file (titles, then pictures, then buttons);
//    shows and hides nothing;
//  - showItems (TForm3.Button7Click): makes visible the sub controls of the
//    marked families whose project section is `visible` "true" and whose item
//    names an existing file on the page (buttons and titles: line<p>;
//    pictures: pic<p>); never hides one;
//  - showFirstPagePicture (TForm3.Button4Click): hides the title picture
//    Image53 and shows [pages] page1 in the page-number picture Image56;
//  - decodeFirstPagesAhead: the sub pictures and glyphs of the first page of
//    every main control's link file, decoded while nothing else runs and kept
//    (PictureDecodes::decodeAhead), so that a click on a main control finds
//    them decoded, however many link files the album has.
// A picture file that cannot be read or decoded is said (aside in play) and
// the control keeps its picture; the routine goes on with the next item. What
// the page before still waited for (a slow disk) is dropped by refresh; a
// family it leaves following nothing keeps showing that page, so its pictures
// still come, but their errors are not said over the new page.
class TForm3;

namespace SubControlPage {

void refresh(TForm3& form);
void showItems(TForm3& form);
void showFirstPagePicture(TForm3& form);
void decodeFirstPagesAhead(const TForm3& form);

}  // namespace SubControlPage
