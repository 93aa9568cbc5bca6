#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace file_filter_test {

// The dialog shows the description as the album wrote it and filters by the
// patterns after its "|".
TEST(FileFilter, WindowsFiltersBecomeQtFilters) {
  const struct {
    const char* windows;
    const char* qt;
  } cases[] = {
      // The import check's save dialog: the description names other patterns.
      {"Picture file (*.bmp *.jpg)|*.*", "Picture file (*.bmp *.jpg) (*.*)"},
      {"Picture file (*.bmp *.jpg *.gif)|*.*", "Picture file (*.bmp *.jpg *.gif) (*.*)"},
      // Patterns already in the description are not given twice; Qt reads them
      // separated by spaces.
      {"Name (*.a;*.b)|*.a;*.b|All|*.*", "Name (*.a *.b);;All (*.*)"},
      {"Jpg files(*.Jpg *.bmp)|*.jpg;*.bmp|all files(*.*)|*.*", "Jpg files(*.jpg *.bmp);;all files(*.*)"},
      {"Txt Filter|*.txt", "Txt Filter (*.txt)"},
      {"Picture files(*.jpg *.bmp)|*.jpg;*.bmp", "Picture files(*.jpg *.bmp)"},
      // Already Qt's form, or empty.
      {"Images (*.png)", "Images (*.png)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.windows)), QString::fromUtf8(c.qt)) << c.windows;
}

}  // namespace file_filter_test
