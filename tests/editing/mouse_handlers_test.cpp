// The main window's mouse handlers by name: a real press, move or release on
// a control of each family reaches the handler its row names (and only it:
// with that one connection undone, the event does nothing any more).
#include "editing/editing_fixture.h"

namespace mouse_handlers_test {

using MouseHandlersTest = EditingTest;

TEST_F(MouseHandlersTest, EachFamilysPressReachesTheHandlerOfItsName) {
  struct Case {
    const char* component;
    void (TForm3::*press)(Qt::MouseButton, Qt::KeyboardModifiers, int, int);
    const char* item = nullptr;  // a sub control's item number (TForm3.Edit2)
  } cases[] = {
      {"SpeedButton1", &TForm3::SpeedButton1MouseDown},  // main button
      {"SpeedButton33", &TForm3::SpeedButton33MouseDown},  // page button
      {"SpeedButton40", &TForm3::SpeedButton40MouseDown},  // tool button
      {"Label2", &TForm3::Label2MouseDown},                // main title
      {"Label31", &TForm3::Label31MouseDown},              // tool title
      {"Image3", &TForm3::Image3MouseDown},                // decoration picture
      {"Image8", &TForm3::Image8MouseDown},                // main picture
      {"Image39", &TForm3::Image39MouseDown},              // tool picture
      {"Shape2", &TForm3::Shape2MouseDown},                // frame
      {"SpeedButton11", &TForm3::SpeedButton11MouseDown, "1"},  // sub button
      {"Label12", &TForm3::Label12MouseDown, "2"},              // sub title
      {"Image20", &TForm3::Image20MouseDown, "3"},              // sub picture
  };
  start();
  form_->ConnectInPlaceEditing();
  form_->ConnectPlayback();  // the sub controls' presses
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    auto* control = form_->findChild<Control*>(c.component);
    ASSERT_NE(control, nullptr);
    control->setBounds(200, 200, 60, 30);
    control->show();
    DragStartX = DragStartY = -1;
    form_->Edit2->setText(QString());
    press(control, {5, 6});
    release(control, {5, 6});
    EXPECT_EQ(QPoint(DragStartX, DragStartY), QPoint(5, 6));
    if (c.item) {
      EXPECT_EQ(form_->Edit2->text(), c.item);
    }

    EXPECT_TRUE(QObject::disconnect(control, &Control::mouseDown, form_, c.press));
    DragStartX = DragStartY = -1;
    press(control, {7, 8});
    release(control, {7, 8});
    EXPECT_EQ(QPoint(DragStartX, DragStartY), QPoint(-1, -1));
    control->hide();
  }
}

TEST_F(MouseHandlersTest, MovesAndReleasesReachTheHandlersOfTheirNames) {
  start({{"sbutton2", "visible", "true"}, {"shape3", "visible", "true"}});
  form_->ConnectInPlaceEditing();
  // A move over a main button selects it while the designer shows.
  SpeedButton* button = form_->SpeedButton2;
  showAt(button, "sbutton2", 100, 100, 80, 40);
  moveTo(button, {3, 3});
  EXPECT_EQ(CurrentControlSection, "sbutton2");
  CurrentControlSection.clear();
  EXPECT_TRUE(QObject::disconnect(button, &Control::mouseMove, form_, &TForm3::SpeedButton2MouseMove));
  moveTo(button, {4, 4});
  EXPECT_EQ(CurrentControlSection, "");

  // A release over a frame stores its place while the palette shows.
  Shape* frame = form_->Shape4;  // shape3
  showAt(frame, "shape3", 300, 120, 50, 50);
  IniFile(album_.path("\\sys.dat")).WriteInteger("shape3", "left", 1);
  press(frame, {2, 2});
  release(frame, {2, 2});
  EXPECT_EQ(key("shape3", "left"), "300");
  IniFile(album_.path("\\sys.dat")).WriteInteger("shape3", "left", 1);
  EXPECT_TRUE(QObject::disconnect(frame, &Control::mouseUp, form_, &TForm3::Shape4MouseUp));
  press(frame, {2, 2});
  release(frame, {2, 2});
  EXPECT_EQ(key("shape3", "left"), "1");
}

}  // namespace mouse_handlers_test
