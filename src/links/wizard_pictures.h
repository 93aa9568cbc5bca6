#pragma once
// The album wizard's pictures: main picture 1's link file "\data\spicture1.ini"
// is started from the template ([picture] fontpic=0, line=0 and empty sections
// [picture1]..[picture20]) and filled page by page, `pageSize` pictures a page;
// each item gets the picture as its picture and as its linked file.
#include <QString>

#include "links/link_file.h"

class WizardPictures {
 public:
  // The template's 23 lines.
  static QByteArray templateText();

  // Writes the template over the link file of main picture 1 (all its pages go)
  // and starts at page 1, item 0.
  void start(const QString& programFolder, int pageSize);
  bool started() const { return file_.isOpen(); }

  // Adds one picture (a full path). A file that is not inside the album is
  // skipped; returns whether it was added.
  bool add(const QString& file);

  int page() const { return page_; }
  int added() const { return added_; }
  int pageSize() const { return pageSize_; }

 private:
  QString programFolder_;
  LinkFile file_;
  int pageSize_ = 1;
  int page_ = 1;
  int item_ = 0;
  int added_ = 0;
};
