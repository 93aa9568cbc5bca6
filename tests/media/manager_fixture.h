#pragma once
// The picture manager on pictures made by the test: the viewer opened on one
// of them and handed over to the manager by its double click.
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "viewer_fixture.h"

class ManagerTest : public ViewerTest {
 protected:
  // n pictures "p01.bmp" .. told apart by their widths (10 + k).
  void makePictures(int n) {
    for (int k = 1; k <= n; ++k) picture(QStringLiteral("p%1.bmp").arg(k, 2, 10, QLatin1Char('0')), {10 + k, 8});
  }
  // The viewer on `first`, handed over to the manager by its double click.
  void openManager(const QString& first) {
    // The picture that stands for every ".ptt" thumbnail.
    if (!QFile::exists(album.path("\\data\\pic\\ptt.bmp")))
      album.writePicture("\\data\\pic\\ptt.bmp", {40, 30}, Qt::magenta);
    openViewer(pictures.filePath(first));
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(20, 20));
    manager = Form42;
    ASSERT_TRUE(manager->isVisible());
    waitForThumbnails();
  }
  void waitForThumbnails() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->ThumbnailsPending() == 0; }, 10000));
  }
  QStringList visibleCells() const {
    QStringList names;
    for (int k = 0; k < TForm42::kCells; ++k) {
      EXPECT_EQ(manager->Cells[k]->isVisible(), manager->CellLabels[k]->isVisible());
      if (manager->Cells[k]->isVisible()) names << manager->CellLabels[k]->caption();
    }
    return names;
  }
  // A click on one of the scroll bar's arrows.
  void clickArrow(bool down) {
    QScrollBar* bar = manager->ScrollBar1;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect arrow = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
  }
  void pressKey(int key) { QTest::keyClick(manager->Edit3->lineEdit(), Qt::Key(key)); }
  void startRenaming(const QString& text) {
    QTest::mouseDClick(manager->Label13, Qt::LeftButton);
    ASSERT_TRUE(manager->Edit3->isVisible());
    manager->Edit3->lineEdit()->setText(text);
  }

  TForm42* manager = nullptr;
};
