#pragma once
// The start sequence of the start window: the viewer music settings, the mode,
// the interface shown at play time, the first half of a test run, the design or
// play set-up, the start window's layout (start picture, video, web page or the
// design-mode start screen), the main window's frame, the designer's windows and
// the project loader; then the end of the start window after the start time.
#include <QPoint>
#include <QString>
#include <memory>

class IniFile;
class PictureDecodes;
class TForm1;

// The mode a start runs in.
enum class StartMode {
  Viewer,  // a file on the command line: only the picture viewer
  Design,  // [sys] keep "false" (or missing)
  Play,    // [sys] keep "true"
  Other    // any other keep: no set-up, the main window after the design interval
};

class StartSequence {
 public:
  explicit StartSequence(TForm1& window);
  ~StartSequence();

  // The mode of this start, from the command line and the shown file.
  StartMode mode() const;

  // The whole sequence (the start window's first activation): layOut, then
  // finish.
  void run();
  // The part the start window's first paint needs, which touches no other
  // window: the shown file, the mode, the design-mode start screen or the
  // play-mode start picture, video and web page, the start window's place,
  // size, colour and transparency.
  void layOut();
  // The start picture laid out by layOut, into its box. It is decoded on a pool
  // thread from layOut on, so that the window is made and shown meanwhile; a
  // damaged picture is reported here.
  void placeStartPicture();
  // The rest, once every window exists: the viewer, the designer's and the
  // main window's set-up, the decoration window, then the project loader.
  void finish();
  // Timer1: the start window ends, its reveal chain with it; the main window
  // (and in design mode the designer and the palette) comes.
  void endStartWindow();
  void readLinkFilesAhead();
  // One step of the reveal chain (timer number 2..12).
  void revealStep(int timerNumber);
  // The start video ended: successful ends the start time early.
  void videoEnded(bool successful);
  // A click on a start picture: in design mode the start screen ends at once.
  void pictureClicked();

  // Geometry of the design-mode start screen: the picture's place on a 640 x 480
  // design centred on a screen of the given size (halves to the even neighbour).
  static QPoint startScreenPlace(int imageNumber, int screenWidth, int screenHeight);

 private:
  void restoreViewerMusic();
  void refreshScreenSize();
  void recordScreenSize();
  void captionMenus();
  void chooseInterface();
  void designStartScreen();
  void designSetUp();
  void showUserTools();
  void switchDisplayMode();
  void placeStartScreen();
  void placeDesignerWindows();
  void frameMainWindow();
  void playSetUp();
  void layOutStartWindow(const IniFile& shown);
  void decodeViewerPictureAhead();
  void startVideo(const IniFile& shown);
  void startWebPage(const IniFile& shown);
  void setUpDecorationWindow(const IniFile& shown);
  void runLoader();

  // The shown file's [sys] keep with the given default.
  QString keep(const QString& def = QStringLiteral("false")) const;
  // The media base folder + a stored path, and whether that file exists.
  QString mediaPath(const QString& stored) const;
  bool mediaExists(const QString& stored) const;

  TForm1& f_;
  std::unique_ptr<PictureDecodes> startPicture_;  // the start picture, decoding
  QString startPicturePath_;
};
