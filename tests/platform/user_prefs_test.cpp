/*
 * Checks a store of named, typed settings kept in a text file under XDG_CONFIG_HOME. The fixture
 * points that variable at a temporary folder before each test and puts it back afterwards. A
 * handle has to be opened with OpenKey() before values can be written. Failures arrive as thrown
 * errors, whose messages the tests compare as text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/user_prefs.h"

namespace user_prefs_test {

// Per-user settings go to a temporary XDG_CONFIG_HOME.
class UserPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    saved = qgetenv("XDG_CONFIG_HOME");
    // qgetenv() gives an empty array both for an unset variable and for an empty one; this flag
    // lets TearDown tell them apart.
    hadValue = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  }
  void TearDown() override {
    if (hadValue) qputenv("XDG_CONFIG_HOME", saved);
    else qunsetenv("XDG_CONFIG_HOME");
  }
  // Gives the message of the Error that `f` throws, or an empty string if it throws nothing, so a
  // missing error fails the comparison too.
  static QString errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.message();
    }
    return {};
  }
  QTemporaryDir config;
  QByteArray saved;
  bool hadValue = false;
};

TEST_F(UserPrefsTest, OpenKeyCreatesTheKeyUnderTheConfigFolder) {
  EXPECT_TRUE(UserPrefs::filePath().startsWith(config.path() + "/"));
  // Asking for the path creates nothing; the file appears with OpenKey().
  EXPECT_FALSE(QFile::exists(UserPrefs::filePath()));
  UserPrefs prefs;
  ASSERT_TRUE(prefs.OpenKey());
  EXPECT_TRUE(QFile::exists(UserPrefs::filePath()));
  EXPECT_FALSE(prefs.ValueExists("Skins"));
}

TEST_F(UserPrefsTest, ValuesRoundTripUnderNamesWithoutRegardToCase) {
  {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger("Form3.Top", -20);
    prefs.WriteInteger("form3.top", 40);  // the same value
    prefs.WriteBool("play", false);
    prefs.WriteBool("song2", true);
    // The newline followed by "next=1" would read as a value of its own if it were stored raw; the
    // check for "next" below rules that out.
    prefs.WriteString("song", "/home/王/music\nnext=1 \\ [x]");
    prefs.WriteString("a=b", "");
    prefs.CloseKey();
  }
  UserPrefs prefs;  // another handle, as every use opens its own
  ASSERT_TRUE(prefs.OpenKey());
  EXPECT_EQ(prefs.ReadInteger("FORM3.TOP"), 40);
  EXPECT_FALSE(prefs.ReadBool("Play"));
  EXPECT_TRUE(prefs.ReadBool("SONG2"));
  // A bool can be read as an integer, true giving 1.
  EXPECT_EQ(prefs.ReadInteger("song2"), 1);
  EXPECT_EQ(prefs.ReadString("song"), "/home/王/music\nnext=1 \\ [x]");
  // An empty string is a stored value, not a missing one, and a name may itself contain "=".
  EXPECT_TRUE(prefs.ValueExists("A=B"));
  EXPECT_EQ(prefs.ReadString("a=b"), "");
  EXPECT_FALSE(prefs.ValueExists("next"));
  QFile f(UserPrefs::filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("Form3.Top=dword:40\n"));  // the first spelling stays
  // Six writes leave five values, as Form3.Top and form3.top are one. A further line break, such
  // as a raw one from "song", would change the count.
  EXPECT_EQ(text.count('\n'), 6);
}

TEST_F(UserPrefsTest, MissingValuesAndWrongTypesRaiseTheRegistryErrors) {
  UserPrefs prefs;
  ASSERT_TRUE(prefs.OpenKey());
  prefs.WriteString("song", "none");
  prefs.WriteInteger("svk2", 3);
  // A missing name and a value of another type give different messages.
  EXPECT_EQ(errorOf([&] { prefs.ReadInteger("part.width"); }), "Failed to get data for 'part.width'");
  EXPECT_EQ(errorOf([&] { prefs.ReadInteger("song"); }), "Invalid data type for 'song'");
  EXPECT_EQ(errorOf([&] { prefs.ReadString("svk2"); }), "Invalid data type for 'svk2'");
  EXPECT_EQ(errorOf([&] { prefs.ReadBool("song"); }), "Invalid data type for 'song'");
  // A value changes type when written with the other type.
  prefs.WriteInteger("song", 1);
  EXPECT_EQ(prefs.ReadInteger("song"), 1);
}

TEST_F(UserPrefsTest, AKeyThatCannotBeCreatedDoesNotOpen) {
  // The configuration folder is a file.
  QFile blocker(config.path() + "/blocked");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName()));
  UserPrefs prefs;
  EXPECT_FALSE(prefs.OpenKey());
  // On a handle that did not open, looking up a value answers false, while writing throws.
  EXPECT_FALSE(prefs.ValueExists("Skins"));
  EXPECT_EQ(errorOf([&] { prefs.WriteInteger("Skins", 0); }), "Failed to set data for 'Skins'");
}

}  // namespace user_prefs_test
