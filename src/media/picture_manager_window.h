#pragma once
// TForm42: the picture manager "图片管理". It pages through the viewer's
// folder picture list (Tform27.FileListBox1), 12 thumbnails to a page, with a
// preview of the selected picture, and opens, renames and deletes pictures;
// its buttons open the batch rename (TForm43), the about box (TForm12), the
// folder window (TForm44) and the format converter (TForm47), each of which
// enables the manager again when it closes. Closing the manager ends the
// program.
//
// Thumbnails are decoded on worker threads at the cell's size; a cell shows
// when its thumbnail arrives, a page change drops what the old page still
// waits for. The preview shows the cell's thumbnail until its own decode at
// the preview's size arrives.
//
// The handlers are in two files:
//   picture_manager_window.cpp  components, buttons, opening, renaming, deleting, closing
//   picture_manager_pages.cpp   reload, paging, cells, thumbnails, selecting, preview
#include <QPushButton>
#include <QString>
#include <array>

#include "platform/form.h"

class QProgressBar;
class QScrollBar;
class Edit;
class Image;
class Label;
class Shape;
class ThumbnailLoader;

class TForm42 : public Form {
  Q_OBJECT
 public:
  static constexpr int kCells = 12;
  static constexpr int kCellWidth = 130;
  static constexpr int kCellHeight = 100;
  static constexpr int kPreviewWidth = 249;
  static constexpr int kPreviewHeight = 246;

  explicit TForm42(QWidget* parent = nullptr);
  ~TForm42() override;

  // ---- components
  std::array<Image*, kCells> Cells{};       // Image1 .. Image12: the thumbnail cells
  std::array<Label*, kCells> CellLabels{};  // Label1 .. Label12: their file names
  QScrollBar* ScrollBar1 = nullptr;         // pages; its tool tip is the page number
  Image* Image13 = nullptr;   // "当前图片": preview of the selected picture
  Label* Label13 = nullptr;   // the previewed picture's file name
  Edit* Edit3 = nullptr;      // rename editor over Label13 (hidden)
  Label* Label14 = nullptr;   // status line
  Shape* Shape1 = nullptr;    // frame of the preview
  Shape* Shape2 = nullptr;    // frame of the previewed name
  Edit* Edit1 = nullptr;      // the list's folder (hidden)
  Edit* Edit2 = nullptr;      // reload mark: not empty = read the folder again at the next activation
  QProgressBar* ThumbnailProgress = nullptr;  // the page's thumbnails arriving
  QPushButton* Button1 = nullptr;  // "显示图片" (hidden)
  QPushButton* XP_Button1 = nullptr;  // "上一图片"
  QPushButton* XP_Button2 = nullptr;  // "下一图片"
  QPushButton* XP_Button3 = nullptr;  // "批量重命名"
  QPushButton* XP_Button4 = nullptr;  // "关  于"
  QPushButton* XP_Button5 = nullptr;  // "退  出"
  QPushButton* XP_Button6 = nullptr;  // "删  除"
  QPushButton* XP_Button7 = nullptr;  // "图片路径"
  QPushButton* XP_Button8 = nullptr;  // "格式转换"

  // ---- state
  int ManagerPage = 0;           // the page shown, from 0
  int ManagerPictureCount = 0;   // entries of the list at the last reload
  int ManagerSelectedCell = 0;   // 1..12, or 0 for the preview itself

  // ---- window (picture_manager_window.cpp)
  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;
  void Button1Click();
  void XP_Button1Click();
  void XP_Button2Click();
  void XP_Button3Click();
  void XP_Button4Click();
  void XP_Button5Click();
  void XP_Button6Click();
  void XP_Button7Click();
  void XP_Button8Click();
  void Image13Click();
  void Label13DblClick();
  // Enter renames, Escape cancels; true when the key was one of them.
  bool Edit3KeyPress(int key);
  void EndRenaming();

  // ---- pages (picture_manager_pages.cpp)
  // The reload when the mark is set; Edit2 is emptied in any case.
  void Reload();
  // What the scroll bar reports.
  enum ScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
  void ScrollBar1Scroll(ScrollCode code);
  void ImageClick(int cell);
  void ImageDblClick(int cell);
  void LabelMouseMove(int cell);
  // The handlers of each cell by name, forwarding to the three above.
  void Image1Click(); void Image1DblClick(); void Label1MouseMove();
  void Image2Click(); void Image2DblClick(); void Label2MouseMove();
  void Image3Click(); void Image3DblClick(); void Label3MouseMove();
  void Image4Click(); void Image4DblClick(); void Label4MouseMove();
  void Image5Click(); void Image5DblClick(); void Label5MouseMove();
  void Image6Click(); void Image6DblClick(); void Label6MouseMove();
  void Image7Click(); void Image7DblClick(); void Label7MouseMove();
  void Image8Click(); void Image8DblClick(); void Label8MouseMove();
  void Image9Click(); void Image9DblClick(); void Label9MouseMove();
  void Image10Click(); void Image10DblClick(); void Label10MouseMove();
  void Image11Click(); void Image11DblClick(); void Label11MouseMove();
  void Image12Click(); void Image12DblClick(); void Label12MouseMove();
  int PageCount() const;
  // Thumbnails asked for and not arrived yet (the page's and the preview's).
  int ThumbnailsPending() const;
  // The path of a name in the manager's folder.
  QString PathOf(const QString& name) const;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void FillPage(int page);
  void FillCell(int cell, int entry);
  void ShowStatus();
  void ShowPreview(int cell);
  void ThumbnailArrived(int id, const QString& path, const QImage& image);

  ThumbnailLoader* thumbnails_ = nullptr;
  ThumbnailLoader* previews_ = nullptr;
  std::array<QString, kCells> cellFiles_;    // the picture file of each cell
  std::array<QString, kCells> cellSources_;  // what its thumbnail is decoded from
  QString previewFile_;     // the previewed picture file
  QString previewSource_;   // what the preview's own decode is of
  bool previewOwn_ = false; // the preview shows its own decode
};

extern TForm42* Form42;
