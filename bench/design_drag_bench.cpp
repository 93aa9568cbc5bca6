// Dragging controls of the main window in design mode on the benchmark album:
// 1,000 drag steps each on a main button, a sub picture and a frame, with
// their move switches on. A step is one mouse move with the left button held,
// through the control's move handler, and the synchronous repaint of the
// region the control left and entered (the focus outline above included).
// Baseline in the same run: a plain widget of the same size moved by the
// same step and repainted the same way. Also prints the cost of a release
// (backup, two writes, repaint, outline).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "bench_album.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/project_loader.h"
#include "windows/frame_window.h"

namespace {

struct Stats {
  double median, p99;
};

Stats stats(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// One step: the pointer 1 px right (even steps) or back, measured with the
// repaint of the region left and entered.
std::vector<double> steps(QWidget* moved, const std::function<void(int)>& step) {
  std::vector<double> out;
  out.reserve(1000);
  QElapsedTimer t;
  for (int n = 0; n < 1000; ++n) {
    const QRect before = moved->geometry();
    t.start();
    step(n % 2 ? -1 : 1);
    Form3->repaint(before.united(moved->geometry()));
    out.push_back(t.nsecsElapsed() / 1e3);
  }
  return out;
}

std::vector<double> controlSteps(Control* c) {
  send(c, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  int x = 5;
  auto result = steps(c, [&](int dx) {
    // The pointer stays on the grab point's screen spot plus dx: in the
    // control's pixels that is the grab point plus the step.
    x = 5 + dx;
    send(c, QEvent::MouseMove, QPoint(x, 5), Qt::NoButton, Qt::LeftButton);
  });
  send(c, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  return result;
}

std::vector<double> baselineSteps(QSize size) {
  auto* plain = new QWidget(Form3);
  plain->setGeometry(QRect(QPoint(300, 300), size));
  plain->setAutoFillBackground(true);
  plain->show();
  auto result = steps(plain, [&](int dx) { plain->move(plain->pos() + QPoint(dx, 0)); });
  delete plain;
  return result;
}

std::vector<double> releases(Control* c) {
  std::vector<double> out;
  QElapsedTimer t;
  for (int n = 0; n < 50; ++n) {
    c->setLeft(c->left() + (n % 2 ? -1 : 1));  // moved, so the release takes its backup
    t.start();
    send(c, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    out.push_back(t.nsecsElapsed() / 1e3);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir album, config;
  if (!BenchAlbum::openInDesignMode(album.path(), config.path())) return 1;
  Form3->ConnectToolControls();
  Form3->ConnectEditing();
  Form3->SetBounds(0, 0, 800, 600);
  Form3->show();
  Form6->show();
  Form7->show();
  Form6->N16->setChecked(true);
  Form3->N4->setChecked(true);
  MenuItems::find(Form3, "N7")->setChecked(true);
  Form9->CheckBox1->setChecked(true);
  Form3->Shape2->setAlign(Align::None);  // the album aligns its frames; a free one can be dragged

  const struct {
    const char* name;
    Control* control;
  } cases[] = {{"main button SpeedButton1", Form3->SpeedButton1},
               {"sub picture Image18", Form3->Image18},
               {"frame Shape2", Form3->Shape2}};
  std::printf("drag step (1,000 each), microseconds:\n");
  for (const auto& c : cases) {
    const Stats step = stats(controlSteps(c.control));
    const Stats base = stats(baselineSteps(c.control->size()));
    const Stats release = stats(releases(c.control));
    std::printf("  %-26s median %8.1f  p99 %8.1f | plain widget median %8.1f  p99 %8.1f | ratio %.2f (goal <= 1.5)\n",
                c.name, step.median, step.p99, base.median, base.p99, step.median / base.median);
    std::printf("  %-26s release median %8.1f  p99 %8.1f\n", "", release.median, release.p99);
  }
  DestroyForms();
  return 0;
}
