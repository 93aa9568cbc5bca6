#pragma once
// The main window's embedded picture browser (Panel1, [picshell]): loading the
// file of Edit6 (".jpg", ".bmp" or the program's own ".ptt", told by the last
// three characters without regard to case), fitting it proportionally into the
// panel and centring it (halves rounded to even), the magnifier's picture in
// the small browser TForm22, and the hand-over to the picture viewer.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class TForm3;

// Last three characters of the path last loaded, and the path's length
// (shared with the viewer).
extern QString PictureExt;
extern int PicturePathLength;
// Shown and natural length of the side that governed the last fit: their ratio
// is the magnifier's scale.
extern int BrowserShownExtent;
extern int BrowserNaturalExtent;

class PictureBrowser {
 public:
  struct Fit {
    QRect picture;  // bounds of Image62 (and Shape7) in the panel
    int shownExtent = 0;
    int naturalExtent = 0;
  };
  // Fits a picture of natural size into a panel: the taller or square picture
  // by its height, the wider by its width; centred. Nothing for an empty picture.
  static bool fit(QSize natural, QSize panel, Fit& result);

  // TForm3.Button8Click.
  static void load(TForm3& form);

  // Natural size of the picture the browser holds (the hidden Label50/Label51).
  static QSize naturalSize();

  // The magnifier's clip rectangle in the main window's client coordinates:
  // inset on every side by half the magnifier's height in shown pixels.
  // Empty (no area) when nothing is shown or the magnifier has no picture.
  static QRect clipRect(const TForm3& form);

 private:
  static void viewerStep(TForm3& form, bool pictureRead);
};

// Rounds to the nearest integer, an exact half to the even neighbour.
int roundHalfEven(double value);
