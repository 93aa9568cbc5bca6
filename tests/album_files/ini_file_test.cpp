#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "album_files/album_path.h"
#include "album_files/gbk_file.h"
#include "album_files/ini_file.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ini_file_test {

class IniFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name = "sys.dat") const { return dir.path() + "/" + name; }
  QTemporaryDir dir;
};

// The reading rules, over one file holding every awkward form.
TEST_F(IniFileTest, ReadRules) {
  writeBytes(path(),
           "junk=before any section\r\n"
           "[Sec]\r\n"
           "Visible=true\r\n"
           "hex=0x1F\r\n"
           "HEXU=0X1f\r\n"
           "bad=12ab\r\n"
           "two=2\r\n"
           "yes=yes\r\n"
           "neg=-5\r\n"
           "plus=+8\r\n"
           "big=2147483648\r\n"
           "min=-2147483648\r\n"
           "ffff=0xFFFFFFFF\r\n"
           "hexlong=0x100000000\r\n"
           "short=0x\r\n"
           "  spaced   =   some text  \r\n"
           " lead=l\r\n"  // a blank at one end only of a name or a value
           "namegap\t=n\r\n"
           "valuegap= v\r\n"
           "tail=t \r\n"
           "cr=x\r\r\n"
           "empty=\r\n"
           "eqs=a=b\r\n"
           ";comment=1\r\n"
           "novalue\r\n"
           "dup=first\r\n"
           "dup=second\r\n"
           "[sec]\r\n"
           "other=in the second [sec]\r\n"
           "[ Spaced ] trailing\r\n"
           "k=v\r\n"
           "[a]b]\n"
           "lf=only\n"
           "last=no newline");
  const IniFile ini(path());
  struct Row {
    const char* section;
    const char* key;
    const char* text;  // ReadString with default "DEF"
    int integer;       // ReadInteger with default 7
  };
  const Row rows[] = {
      {"sec", "visible", "true", 7},       {"SEC", "VISIBLE", "true", 7},
      {"Sec", "Visible", "true", 7},       {"sec", "hex", "0x1F", 31},
      {"sec", "hexu", "0X1f", 31},         {"sec", "bad", "12ab", 7},
      {"sec", "two", "2", 2},              {"sec", "yes", "yes", 7},
      {"sec", "neg", "-5", -5},            {"sec", "plus", "+8", 8},
      {"sec", "big", "2147483648", 7},     {"sec", "min", "-2147483648", INT_MIN},
      {"sec", "ffff", "0xFFFFFFFF", -1},   {"sec", "hexlong", "0x100000000", 7},
      {"sec", "short", "0x", 7},           {"sec", "spaced", "some text", 7},
      {"sec", "lead", "l", 7},             {"sec", "namegap", "n", 7},
      {"sec", "valuegap", "v", 7},         {"sec", "tail", "t", 7},
      {"sec", "cr", "x", 7},
      {"sec", "empty", "", 7},             {"sec", "eqs", "a=b", 7},
      {"sec", ";comment", "DEF", 7},       {"sec", "comment", "DEF", 7},
      {"sec", "novalue", "DEF", 7},        {"sec", "dup", "first", 7},
      {"sec", "other", "DEF", 7},          {"sec", "junk", "DEF", 7},
      {"spaced", "k", "v", 7},             {"a]b", "lf", "only", 7},
      {"a]b", "last", "no newline", 7},    {"missing", "k", "DEF", 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QString("[%1] %2").arg(r.section, r.key).toStdString());
    EXPECT_EQ(ini.ReadString(r.section, r.key, "DEF"), QString(r.text));
    EXPECT_EQ(ini.ReadInteger(r.section, r.key, 7), r.integer);
  }
  // A boolean is an integer other than 0; anything else gives the default.
  EXPECT_TRUE(ini.ReadBool("sec", "two", false));
  EXPECT_FALSE(ini.ReadBool("sec", "yes", false));
  EXPECT_TRUE(ini.ReadBool("sec", "yes", true));
  EXPECT_FALSE(ini.ReadBool("sec", "missing", false));
  // Only the exact text "true" is a set text flag.
  EXPECT_TRUE(ini.IsTrue("sec", "visible"));
  EXPECT_FALSE(ini.IsTrue("sec", "yes"));

  EXPECT_EQ(ini.ReadSections(), QStringList({"Sec", "Spaced", "a]b"}));
  EXPECT_EQ(ini.ReadSection("SEC").mid(0, 3), QStringList({"Visible", "hex", "HEXU"}));
  EXPECT_EQ(ini.ReadSection("sec").count("dup"), 1);
  EXPECT_TRUE(ini.ValueExists("sec", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("sec", "novalue"));
  EXPECT_TRUE(ini.SectionExists("SPACED"));
  EXPECT_FALSE(ini.SectionExists("junk"));
}

// Line breaks are found sixteen bytes at a time: every key reads back
// wherever its line ends in a block, with LF or CR LF, and with or without a
// break after the last line.
TEST_F(IniFileTest, EveryLineIsFoundWhereverItEnds) {
  for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
    for (bool lastBreak : {true, false}) {
      QByteArray file = "[s]" + lineEnd;
      for (int n = 0; n < 40; ++n)  // names of 1 to 40 bytes: the ends move through the blocks
        file += "k" + QByteArray(n, 'x') + "=" + QByteArray::number(n) + lineEnd;
      if (!lastBreak) file.chop(lineEnd.size());
      writeBytes(path(), file);
      IniFile ini(path());
      for (int n = 0; n < 40; ++n)
        ASSERT_EQ(ini.ReadString("s", "k" + QString(n, 'x'), "-"), QString::number(n))
            << n << (lastBreak ? " with" : " without") << " a last break, line end " << lineEnd.size();
    }
  }
}

// Names and values that are not valid GBK: reading one does not change how
// the names read after it are decoded, so every key stays listed and found.
TEST_F(IniFileTest, ABadlyEncodedValueLeavesTheNamesReadAfterItAsTheyWere) {
  writeBytes(path(), "[a]\r\nx=\x9f\r\n[b]\r\nk\xff\x90\x8f\x8dz=1\r\n");
  IniFile ini(path());
  ASSERT_EQ(ini.ReadSection("b").size(), 1);
  const QString name = ini.ReadSection("b").first();
  ini.ReadString("a", "x", "-");  // not valid GBK
  EXPECT_EQ(ini.ReadSection("b"), QStringList{name});
  EXPECT_EQ(ini.ReadString("b", name, "-"), "1");
}

// Reads that take a section's keys in the order of the file, and reads out
// of it, find the first line of each name: a later line of the same name in
// another case, comments and lines that are no keys between them, a key
// spelled with blanks, a value written anew, a key turned into a header.
// A section of many keys (its values decoded at each read) as well as a small one.
TEST_F(IniFileTest, ReadsInTheOrderOfTheFileAndOutOfItFindTheFirstLineOfEachName) {
  for (const int filler : {0, 1100}) {
    QByteArray more;
    for (int i = 0; i < filler; ++i) more += "z" + QByteArray::number(i) + "=" + QByteArray(i % 90, 'v') + "\r\n";
    writeBytes(path(),
             "[s]\r\n"
             "a=1\r\n"
             "; a comment\r\n"
             "b=2\r\n"
             "A=3\r\n"
             "not a key\r\n"
             "  c  = 4\r\n"
             "B=5\r\n"
             "d=\xd6\xf7\r\n" +
             more + "Z7=x\r\n"
             "@x=8\r\n"  // names alike but for 0x20 in a byte that is no letter
             "`X=9\r\n"
             "[t]\r\n"
             "a=6\r\n");
    IniFile ini(path());
    struct Read {
      const char* section;
      const char* key;
      QString value;
    };
    const QString zhu = QString::fromUtf8("\u4e3b");
    const Read inOrder[] = {{"s", "a", "1"}, {"s", "b", "2"}, {"s", "A", "1"}, {"s", "c", "4"},
                            {"s", "b", "2"}, {"s", "D", zhu}, {"s", "@x", "8"}, {"s", "`x", "9"},
                            {"t", "a", "6"}, {"s", "a", "1"}};
    const Read outOfOrder[] = {{"s", "d", zhu}, {"s", "B", "2"}, {"s", "a", "1"}, {"t", "A", "6"},
                               {"s", "C", "4"}, {"s", "`x", "9"}, {"s", "@X", "8"}, {"s", "a", "1"},
                               {"s", "b", "2"}};
    for (const auto& reads : {std::vector<Read>(std::begin(inOrder), std::end(inOrder)),
                              std::vector<Read>(std::begin(outOfOrder), std::end(outOfOrder))})
      for (const Read& r : reads) EXPECT_EQ(ini.ReadString(r.section, r.key, "-"), r.value) << r.section << " " << r.key;
    ini.WriteString("s", "b", "7");
    EXPECT_EQ(ini.ReadString("s", "a", "-"), "1");
    EXPECT_EQ(ini.ReadString("s", "b", "-"), "7");
    EXPECT_EQ(ini.ReadString("s", "A", "-"), "1");
    EXPECT_EQ(ini.ReadString("s", "c", "-"), "4");
    ini.WriteString("s", "[u", "]");  // a new key line "[u=]", which reads as a header
    EXPECT_EQ(ini.ReadSections(), QStringList({"s", "u=", "t"}));
    EXPECT_EQ(ini.ReadString("s", "a", "-"), "1");
    EXPECT_EQ(ini.ReadString("s", "b", "-"), "7");
    EXPECT_EQ(ini.ReadString("t", "a", "-"), "6");
    if (filler > 0) {
      EXPECT_EQ(ini.ReadString("s", "z7", "-"), "vvvvvvv");
      EXPECT_EQ(ini.ReadString("s", "z1099", "-"), QString(1099 % 90, 'v'));
      EXPECT_EQ(ini.ReadString("s", "z1000", "-"), QString(1000 % 90, 'v'));
      EXPECT_EQ(ini.ReadString("s", "D", "-"), zhu);
      EXPECT_EQ(ini.ReadString("s", "Z1099", "-"), QString(1099 % 90, 'v'));
    }
  }
}

// A value read is the caller's own: it holds its own text and no room
// beyond it (a value kept must not keep a block of other values alive), and
// stays as it was through writes, a re-read, the last handle going and
// changes to another value read.
TEST_F(IniFileTest, AValueReadIsTheCallersOwnWhateverHappensAfter) {
  const QByteArray longValue(300, 'v');
  writeBytes(path(), "[s]\r\na=one\r\nlong=" + longValue + "\r\nb=\xd6\xf7\r\nempty=\r\n"
                   ";1\r\n;2\r\n;3\r\n;4\r\n;5\r\n;6\r\n;7\r\n;8\r\n;9\r\n;10\r\nc=three\r\n");
  const QString zhu = QString::fromUtf8("\u4e3b");
  QString a, b, empty, c;
  {
    IniFile ini(path());
    a = ini.ReadString("s", "a", "-");
    EXPECT_EQ(ini.ReadString("s", "long", "-"), QString::fromLatin1(longValue));
    b = ini.ReadString("s", "b", "-");
    empty = ini.ReadString("s", "empty", "-");
    c = ini.ReadString("s", "c", "-");  // ten lines after the last key read
    EXPECT_EQ(c, "three");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    for (const QString* v : {&a, &b, &c}) {
      EXPECT_EQ(v->utf16()[v->size()], 0);  // ends in a 0 as every QString
      EXPECT_LT(v->capacity(), 64);
    }
    a += "!";
    EXPECT_EQ(ini.ReadString("s", "a", "-"), "one");
    EXPECT_EQ(ini.ReadString("s", "b", "-"), zhu);
    ini.WriteString("s", "b", "new");
    EXPECT_EQ(b, zhu);
    EXPECT_EQ(ini.ReadString("s", "b", "-"), "new");
    writeBytes(path(), "[s]\r\na=other\r\n");  // another program's version
    QTest::qWait(1);
    EXPECT_EQ(ini.ReadString("s", "a", "-"), "other");
  }
  QString held = c;
  c.append(QString(100, QLatin1Char('x')));  // the copy is the only other holder now
  EXPECT_EQ(a, "one!");
  EXPECT_EQ(b, zhu);
  EXPECT_EQ(held, "three");
  EXPECT_EQ(c, "three" + QString(100, QLatin1Char('x')));
}

// Threads reading one file each get the values they ask for.
TEST_F(IniFileTest, ThreadsReadingOneFileEachGetTheirValues) {
  QByteArray file;
  for (int s = 0; s < 20; ++s) {
    file += "[s" + QByteArray::number(s) + "]\r\n";
    for (int k = 0; k < 20; ++k) file += "k" + QByteArray::number(k) + "=" + QByteArray::number(s * 100 + k) + "\r\n";
  }
  writeBytes(path(), file);
  const IniFile ini(path());
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (int s = 0; s < 20; ++s)
          for (int k = 0; k < 20; ++k) {
            const int key = (t % 2 ? 19 - k : k);
            if (ini.ReadInteger(QString("s%1").arg(s), QString("k%1").arg(key), -1) != s * 100 + key) ++wrong;
          }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

// A text decodes alike whatever was decoded before it: after one that is not
// valid GBK, one cut inside a character, one in GB18030's four-byte form.
TEST_F(IniFileTest, ATextDecodesAlikeWhateverWasDecodedBeforeIt) {
  const QString zhu = QString::fromUtf8("\u4e3b");  // D6 F7 in GBK
  const QString euro = QString::fromUtf8("\u20ac");
  const QByteArray before[] = {"\x9f", "ab\x81", "\x81\x30\x81\x30", "\xff\xff", "plain"};
  for (const QByteArray& b : before) {
    Gbk::decode(b);
    EXPECT_EQ(Gbk::decode("\xd6\xf7"), zhu) << b.toHex().constData();
    EXPECT_EQ(Gbk::decode("x\x80"), "x" + euro) << b.toHex().constData();
    EXPECT_EQ(Gbk::decode(Gbk::encode(QString::fromUtf8("\u4e3b\U0001F600"))), QString::fromUtf8("\u4e3b\U0001F600"))
        << b.toHex().constData();
  }
}

// Every double-byte code, and texts of several, decode as a decoder made for
// the text alone decodes them (GB18030 after a GBK error): whether through
// the table of characters or the decoder, the result is the same.
TEST_F(IniFileTest, EveryDoubleByteCodeDecodesAsTheDecoderReadsIt) {
  auto reference = [](const QByteArray& bytes) {
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    const QString text = gbk.decode(bytes);
    if (!gbk.hasError()) return text;
    QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
    return QString(gb18030.decode(bytes));
  };
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    QByteArray row;
    for (int trail = 0x30; trail <= 0xFF; ++trail) {
      const QByteArray text = "k" + QByteArray(1, char(lead)) + char(trail);
      ASSERT_EQ(Gbk::decode(text), reference(text)) << text.toHex().constData();
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) row += QByteArray(1, char(lead)) + char(trail) + "=";
    }
    ASSERT_EQ(Gbk::decode(row), reference(row)) << lead;
    ASSERT_EQ(Gbk::decode(row.chopped(2)), reference(row.chopped(2))) << lead;  // ends inside a character
  }
}

// A file beyond the size of any album's profile file (here 9 MB) reads as
// empty and is never written, and no write makes a file that large.
TEST_F(IniFileTest, AFileBeyondTheSizeLimitReadsAsEmptyAndIsNeverWritten) {
  const QByteArray big = "[sys]\r\nkeep=true\r\n[x]\r\n" + QByteArray(9 << 20, 'a') + "\r\n";
  writeBytes(path(), big);
  IniFile ini(path());
  EXPECT_EQ(ini.ReadString("sys", "keep", "none"), "none");
  try {
    ini.WriteString("sys", "keep", "false");
    ADD_FAILURE() << "written";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "文件太大（超过 8 MB），不能打开：" + path());
  }
  EXPECT_THROW(ini.DeleteKey("sys", "keep"), Error);
  EXPECT_EQ(fileBytes(path()), big);

  const QByteArray almost = "[sys]\r\nkeep=true\r\n[x]\r\nv=" + QByteArray((8 << 20) - 100, 'a') + "\r\n";
  writeBytes(path("almost.dat"), almost);
  IniFile near(path("almost.dat"));
  EXPECT_EQ(near.ReadString("sys", "keep", "none"), "true");
  EXPECT_THROW(near.WriteString("sys", "more", QString(200, 'b')), Error);
  EXPECT_EQ(fileBytes(path("almost.dat")), almost);
}

// Every key of a section of many thousands is found (the keys of a section
// start their search in a few slots of the table).
TEST_F(IniFileTest, ASectionOfManyKeysFindsEachOfThem) {
  QByteArray file = "[form3]\r\n";
  const int keys = 60000;
  for (int i = 0; i < keys; ++i) file += "k" + QByteArray::number(i) + "=" + QByteArray::number(i * 3) + "\r\n";
  file += "[after]\r\nk1=after\r\n";
  writeBytes(path(), file);
  IniFile ini(path());
  for (int i = 0; i < keys; ++i) ASSERT_EQ(ini.ReadInteger("form3", QString("k%1").arg(i), -1), i * 3) << i;
  EXPECT_EQ(ini.ReadString("form3", "k60000", "none"), "none");
  EXPECT_EQ(ini.ReadString("after", "k1", "none"), "after");
  ini.WriteString("form3", "new", "1");
  EXPECT_EQ(ini.ReadString("form3", "new", "none"), "1");
  EXPECT_EQ(ini.ReadInteger("form3", "k59999", -1), 59999 * 3);
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndAWriteCreatesIt) {
  IniFile ini(path());
  EXPECT_EQ(ini.ReadString("sys", "keep", "false"), "false");
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  ini.WriteString("sys", "keep", "true");
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=true\r\n");
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineByteForByte) {
  const QByteArray caption = AlbumFixture::toGbk("主按钮");
  const QByteArray before = "; album file\r\n"
                            "[sbutton1]\r\n"
                            "caption=" + AlbumFixture::toGbk("旧的") + "\r\n"
                            "  Stretch = 1   \r\n"
                            "font.name=" + AlbumFixture::toGbk("宋体") + "\n"
                            "\r\n"
                            "[song]\r\n"
                            "how=3\r\n"
                            "song0=\\music\\a.mp3\r\n"
                            "song1=\\music\\b.mp3\r\n"
                            "song2=\\music\\c.mp3\r\n"
                            "; end\r\n"
                            "[form1]\r\n"
                            "visible=1";
  writeBytes(path(), before);
  IniFile ini(path());

  ini.WriteString("SButton1", "Caption", "主按钮");
  ini.WriteBool("sbutton1", "stretch", false);
  ini.DeleteKey("song", "SONG1");
  ini.WriteString("song", "cyc", "1");
  ini.WriteInteger("form1", "top", -60);
  ini.WriteBool("forms", "hint", true);

  const QByteArray after = "; album file\r\n"
                           "[sbutton1]\r\n"
                           "caption=" + caption + "\r\n"
                           "Stretch=0\r\n"
                           "font.name=" + AlbumFixture::toGbk("宋体") + "\n"
                           "\r\n"
                           "[song]\r\n"
                           "how=3\r\n"
                           "song0=\\music\\a.mp3\r\n"
                           "song2=\\music\\c.mp3\r\n"
                           "cyc=1\r\n"
                           "; end\r\n"
                           "[form1]\r\n"
                           "visible=1\r\n"
                           "top=-60\r\n"
                           "[forms]\r\n"
                           "hint=1\r\n";
  EXPECT_EQ(fileBytes(path()), after);
  EXPECT_EQ(ini.ReadString("sbutton1", "caption", ""), "主按钮");
  EXPECT_EQ(ini.ReadString("forms", "hint", ""), "1");  // a boolean true is "1"
  EXPECT_EQ(ini.ReadString("song", "song1", "none"), "none");
  EXPECT_EQ(ini.ReadString("song", "song2", ""), "\\music\\c.mp3");

  // Writing a value it already holds leaves the file alone; erasing a section
  // takes its lines and nothing else.
  ini.WriteString("sbutton1", "caption", "主按钮");
  EXPECT_EQ(fileBytes(path()), after);
  ini.EraseSection("SONG");
  EXPECT_FALSE(ini.SectionExists("song"));
  EXPECT_EQ(ini.ReadSections(), QStringList({"sbutton1", "form1", "forms"}));
  QByteArray erased = after;
  erased.remove(after.indexOf("[song]"), after.indexOf("[form1]") - after.indexOf("[song]"));
  EXPECT_EQ(fileBytes(path()), erased);
}

TEST_F(IniFileTest, TextIsGbkOnDiskAndGb18030ForWhatGbkLacks) {
  IniFile ini(path());
  const QString rare = QString::fromUtf8("图\U0001F600片");  // the emoji is not in GBK
  ini.WriteString("label1", "caption", "主按钮");
  ini.WriteString("label2", "caption", rare);
  const QByteArray disk = fileBytes(path());
  EXPECT_TRUE(disk.contains("caption=" + AlbumFixture::toGbk("主按钮") + "\r\n"));
  EXPECT_FALSE(disk.contains('?'));
  // Read back by a fresh parse of the file, as another process would.
  const QString copy = path("copy.dat");
  writeBytes(copy, disk);
  const IniFile other(copy);
  EXPECT_EQ(other.ReadString("label1", "caption", ""), "主按钮");
  EXPECT_EQ(other.ReadString("label2", "caption", ""), rare);
}

TEST_F(IniFileTest, ValuesAreCutAt2047BytesOnACharacterBoundary) {
  IniFile ini(path());
  ini.WriteString("memo", "ascii", QString(3000, 'a'));
  ini.WriteString("memo", "gbk", QString(1500, QChar(0x4E2D)));  // 中: two bytes each
  ini.WriteString("memo", "odd", "a" + QString(1500, QChar(0x4E2D)));
  EXPECT_EQ(ini.ReadString("memo", "ascii", "").size(), 2047);
  EXPECT_EQ(ini.ReadString("memo", "gbk", ""), QString(1023, QChar(0x4E2D)));
  EXPECT_EQ(ini.ReadString("memo", "odd", ""), "a" + QString(1023, QChar(0x4E2D)));
  // The file keeps the whole value.
  EXPECT_TRUE(fileBytes(path()).contains(QByteArray(3000, 'a')));
}

// A line break in a value would start a new line, key or section: it is
// written as a space.
TEST_F(IniFileTest, LineBreaksInAValueBecomeSpaces) {
  IniFile ini(path());
  ini.WriteString("label1", "caption", "one\r\n[sys]\nkeep=true\rend");
  EXPECT_EQ(ini.ReadString("label1", "caption", ""), "one  [sys] keep=true end");
  EXPECT_EQ(ini.ReadSections(), QStringList({"label1"}));
  EXPECT_EQ(IniFile(path()).ReadString("sys", "keep", "false"), "false");
  EXPECT_EQ(fileBytes(path()).count('\n'), 2);
}

TEST_F(IniFileTest, EveryHandleOnAFileSeesAWriteAtOnce) {
  IniFile a(path());
  IniFile b(dir.path() + "/./sub/../sys.dat");
  QDir(dir.path()).mkdir("sub");
  ASSERT_TRUE(QFile::link(path(), path("link.dat")));
  IniFile viaLink(path("link.dat"));
  a.WriteString("sys", "keep", "true");
  EXPECT_EQ(b.ReadString("sys", "keep", "false"), "true");
  b.WriteInteger("form1", "timer1", 3000);
  EXPECT_EQ(a.ReadInteger("FORM1", "TIMER1", 0), 3000);
  EXPECT_EQ(viaLink.ReadInteger("form1", "timer1", 0), 3000);
  IniFile copy = a;
  copy.DeleteKey("sys", "keep");
  EXPECT_FALSE(b.ValueExists("sys", "keep"));
  EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());  // the link still names the file
}

TEST_F(IniFileTest, AChangeByAnotherProgramIsSeenAtTheNextRead) {
  IniFile ini(path());
  ini.WriteString("sys", "keep", "true");
  ASSERT_EQ(ini.ReadString("sys", "keep", ""), "true");

  // Replaced by rename, same size and the same second: a new file.
  {
    QSaveFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[sys]\r\nkeep=err!\r\n");
    ASSERT_TRUE(f.commit());
  }
  EXPECT_EQ(ini.ReadString("sys", "keep", ""), "err!");
  // Rewritten in place.
  writeBytes(path(), "[sys]\r\nkeep=false\r\n");
  EXPECT_EQ(ini.ReadString("sys", "keep", ""), "false");
  // A write starts from what is on disk now.
  writeBytes(path(), "[sys]\r\nkeep=false\r\ncdrom=1\r\n");
  ini.WriteString("sys", "tryrun", "false");
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=false\r\ncdrom=1\r\ntryrun=false\r\n");
  // Removed.
  QFile::remove(path());
  EXPECT_EQ(ini.ReadString("sys", "keep", "gone"), "gone");
}

TEST_F(IniFileTest, AFailedWriteRaisesUnableToWriteWithThePath) {
  const QString missing = dir.path() + "/no such folder/sys.dat";
  IniFile ini(missing);
  try {
    ini.WriteString("sys", "keep", "true");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Unable to write to " + missing + ": " + systemReason(ENOENT));
  }
  EXPECT_EQ(ini.ReadString("sys", "keep", "false"), "false");

  // A folder where the file should be.
  QDir(dir.path()).mkdir("folder.dat");
  IniFile onFolder(path("folder.dat"));
  EXPECT_THROW(onFolder.WriteInteger("a", "b", 1), Error);
  EXPECT_EQ(onFolder.ReadInteger("a", "b", 5), 5);
}

// A failed write says why beside "Unable to write to <path>", saved at once
// or when the command ends: no folder, a folder or a FIFO in the file's
// place, a file larger than the process may make. A file that is there but
// could not be read is never replaced by the keys written.
TEST_F(IniFileTest, AFailedWriteSaysWhy) {
  FakeServices fakes;
  QDir(dir.path()).mkdir("folder.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.dat")).constData(), 0600), 0);
  const QByteArray big = "[sys]\r\nkeep=true\r\n" + QByteArray(4096, ';') + "\r\n";
  writeBytes(path("big.dat"), big);
  const struct {
    const char* file;
    QString reason;
    rlim_t sizeLimit;  // 0: none
  } rows[] = {
      {"no such folder/sys.dat", systemReason(ENOENT), 0},
      {"folder.dat", systemReason(EISDIR), 0},
      {"fifo.dat", "Not a regular file", 0},
      {"big.dat", systemReason(EFBIG), 1024},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const QString file = path(row.file);
    const QString expected = "Unable to write to " + file + ": " + row.reason;
    std::unique_ptr<FileSizeLimit> limit;
    if (row.sizeLimit) limit = std::make_unique<FileSizeLimit>(row.sizeLimit);
    try {
      IniFile(file).WriteString("sys", "cdrom", "1");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), expected);
    }
    fakes.messages->errors.clear();
    EXPECT_FALSE(guard([&] { IniFile(file).WriteString("sys", "cdrom", "1"); }));
    EXPECT_EQ(fakes.messages->errors, QStringList{expected});
  }
  EXPECT_FALSE(QFileInfo(path("fifo.dat")).isFile());  // still the FIFO
  EXPECT_EQ(fileBytes(path("big.dat")), big);

  // Not readable: refused with the reason, the file keeps its bytes. (The
  // administrator reads every file.)
  if (::geteuid() != 0) {
    writeBytes(path("locked.dat"), "[sys]\r\nkeep=true\r\n");
    QFile::setPermissions(path("locked.dat"), QFileDevice::WriteOwner);
    const QString expected = "Unable to write to " + path("locked.dat") + ": " + systemReason(EACCES);
    fakes.messages->errors.clear();
    EXPECT_FALSE(guard([&] { IniFile(path("locked.dat")).WriteString("sys", "cdrom", "1"); }));
    EXPECT_EQ(fakes.messages->errors, QStringList{expected});
    QFile::setPermissions(path("locked.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(path("locked.dat")), "[sys]\r\nkeep=true\r\n");
  }
}

// Album files that lead out of the album (the project file, an interface
// file, a link file linked to a file outside, or the data folder that holds
// them linked to a folder outside) are missing: nothing of the file outside is
// read, and a write is refused with a message naming both places, the file
// outside keeping its bytes. The same file named by its own path is no album
// file either; as a file the user chose (the builder's output) it is read and
// written.
TEST_F(IniFileTest, AlbumFilesThatLeadOutOfTheAlbumAreMissing) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/victim.dat";
  const QByteArray bytes = "[sys]\r\nkeep=true\r\n[button1]\r\ntitle1=outside\r\n";
  writeBytes(target, bytes);
  writeBytes(outside.path() + "/sbutton1.ini", bytes);
  QDir(dir.path()).mkpath("album/data");
  const QString album = path("album");
  ASSERT_TRUE(QFile::link(target, album + "/sys.dat"));
  ASSERT_TRUE(QFile::link(target, album + "/skin1.dat"));
  ASSERT_TRUE(QFile::link(target, album + "/data/sbutton1.ini"));
  ASSERT_TRUE(QFile::link(outside.path(), album + "/DATA"));
  AlbumPath::setAlbumFolder(album);
  for (const char* name : {"sys.dat", "skin1.dat", "data/sbutton1.ini", "DATA/sbutton1.ini"}) {
    SCOPED_TRACE(name);
    IniFile ini(album + "/" + name);
    EXPECT_EQ(ini.ReadString("sys", "keep", "none"), "none");
    EXPECT_EQ(ini.ReadString("button1", "title1", "none"), "none");
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.ValueExists("sys", "keep"));
    try {
      ini.WriteString("sys", "keep", "false");
      ADD_FAILURE() << "the write went through the link";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().startsWith("Unable to write to " + album + "/" + name)) << e.what();
      EXPECT_TRUE(e.message().contains(outside.path())) << e.what();
    }
    EXPECT_THROW(ini.DeleteKey("sys", "keep"), Error);
    EXPECT_THROW(ini.EraseSection("sys"), Error);
    EXPECT_EQ(ini.ReadString("sys", "keep", "none"), "none");
  }
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(IniFile(target).ReadString("sys", "keep", "none"), "none");
  EXPECT_THROW(IniFile(target).WriteString("sys", "keep", "false"), Error);
  IniFile direct(target, IniFile::Place::Chosen);
  EXPECT_EQ(direct.ReadString("sys", "keep", "none"), "true");
  direct.WriteString("sys", "keep", "false");
  EXPECT_EQ(direct.ReadString("sys", "keep", "none"), "false");
  EXPECT_EQ(IniFile(album + "/sys.dat").ReadString("sys", "keep", "none"), "none");
  AlbumPath::setAlbumFolder(QString());
}

// A command (a handler under guard(), with the inner guards of a modal
// dialog) saves each file it changed once, when its outermost guard returns,
// also when it ends with an error; until then every handle sees the writes.
TEST_F(IniFileTest, ACommandsWritesAreSavedTogetherWhenItsOutermostGuardReturns) {
  FakeServices fakes;
  writeBytes(path(), "[sys]\r\nkeep=false\r\n");
  writeBytes(path("link.dat"), "[button]\r\ncount=0\r\n");
  IniFile ini(path());
  EXPECT_TRUE(guard([&] {
    ini.WriteString("sys", "keep", "true");
    IniFile(path("link.dat")).WriteInteger("button", "count", 3);  // a handle that goes at once
    ini.WriteInteger("form1", "top", 5);
    EXPECT_TRUE(guard([&] {
      ini.DeleteKey("sys", "keep");
      ini.WriteString("sys", "keep", "yes");
    }));
    EXPECT_EQ(IniFile(dir.path() + "/./sys.dat").ReadString("sys", "keep", ""), "yes");
    EXPECT_EQ(IniFile(path("link.dat")).ReadInteger("button", "count", 0), 3);
    EXPECT_EQ(ini.ReadSections(), QStringList({"sys", "form1"}));
    EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=false\r\n");
    EXPECT_EQ(fileBytes(path("link.dat")), "[button]\r\ncount=0\r\n");
  }));
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=yes\r\n[form1]\r\ntop=5\r\n");
  EXPECT_EQ(fileBytes(path("link.dat")), "[button]\r\ncount=3\r\n");

  EXPECT_FALSE(guard([&] {
    ini.WriteString("sys", "cdrom", "1");
    throw Error("JPEG error #53");
  }));
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=yes\r\ncdrom=1\r\n[form1]\r\ntop=5\r\n");
  EXPECT_EQ(fakes.messages->errors, QStringList({"JPEG error #53"}));
}

// A save that fails when the command ends shows "Unable to write to <path>"
// there; that file keeps its last whole version on disk and the copy in memory
// follows it again; the other files of the command are saved. A write whose
// save cannot work (here: no folder) ends the command at that write, and the
// writes before it are saved.
TEST_F(IniFileTest, ASaveThatFailsShowsUnableToWriteAndKeepsTheFileWhole) {
  FakeServices fakes;
  QDir(dir.path()).mkdir("sub");
  const QString lostPath = path("sub/sys.dat");
  writeBytes(lostPath, "[sys]\r\nkeep=false\r\n");
  IniFile lost(lostPath);
  IniFile ini(path());
  EXPECT_FALSE(guard([&] {
    lost.WriteString("sys", "keep", "true");
    ini.WriteString("sys", "keep", "true");
    EXPECT_EQ(lost.ReadString("sys", "keep", "false"), "true");
    ASSERT_TRUE(QDir(path("sub")).removeRecursively());  // gone before the save
  }));
  EXPECT_EQ(fakes.messages->errors, QStringList({"Unable to write to " + lostPath + ": " + systemReason(ENOENT)}));
  EXPECT_EQ(lost.ReadString("sys", "keep", "gone"), "gone");
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=true\r\n");

  fakes.messages->errors.clear();
  const QString missing = dir.path() + "/no such folder/sys.dat";
  bool after = false;
  EXPECT_FALSE(guard([&] {
    ini.WriteString("sys", "cdrom", "1");
    IniFile(missing).WriteString("sys", "keep", "true");
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_EQ(fakes.messages->errors, QStringList({"Unable to write to " + missing + ": " + systemReason(ENOENT)}));
  EXPECT_EQ(fileBytes(path()), "[sys]\r\nkeep=true\r\ncdrom=1\r\n");
}

// Writes not saved yet: a change another program makes meanwhile is kept
// beside them (they win on their own keys), and whatever copies or reads the
// file whole (undo backup, interface files, builder, text reads) gets them.
TEST_F(IniFileTest, WritesNotSavedYetWinOverAnotherProgramAndGoWithEveryCopy) {
  FakeServices fakes;
  writeBytes(path(), "[sys]\r\nkeep=false\r\n");
  IniFile ini(path());
  EXPECT_TRUE(guard([&] {
    ini.WriteString("sys", "keep", "true");
    writeBytes(path(), "[sys]\r\nkeep=err!\r\ncdrom=1\r\n");
    QTest::qSleep(1);
    EXPECT_EQ(ini.ReadString("sys", "cdrom", ""), "1");
    EXPECT_EQ(ini.ReadString("sys", "keep", ""), "true");
    ini.WriteString("sys", "tryrun", "false");
  }));
  const QByteArray saved = "[sys]\r\nkeep=true\r\ncdrom=1\r\ntryrun=false\r\n";
  EXPECT_EQ(fileBytes(path()), saved);

  EXPECT_TRUE(guard([&] {
    ini.WriteString("sys", "keep", "false");
    // The undo backup, an interface file saved: the bytes as every handle sees them.
    const std::optional<QByteArray> bytes = ini.bytes();
    ASSERT_TRUE(bytes);
    IniFile(path("bak.dat")).replaceAll(*bytes);
    QString text;
    ASSERT_TRUE(Gbk::readFile(path(), text));
    EXPECT_TRUE(text.contains("keep=false"));
  }));
  EXPECT_EQ(fileBytes(path("bak.dat")), "[sys]\r\nkeep=false\r\ncdrom=1\r\ntryrun=false\r\n");
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

// A sanitizer build on a loaded machine takes minutes for the 200 kills; the
// bound stays under the test runner's own limit.
constexpr int kWriterWaitMs = 250000;

// Runs the kill helper with `args` (album, kills, seed, mode); `lines` is what
// it printed, one line a kill.
static void runKillWriter(const QStringList& args, QStringList& lines) {
  QProcess writer;
  writer.setProcessChannelMode(QProcess::MergedChannels);
  writer.start(TESSALY_INI_KILL_WRITER, args);
  ASSERT_TRUE(writer.waitForStarted());
  ASSERT_TRUE(writer.waitForFinished(kWriterWaitMs));
  lines = QString::fromLocal8Bit(writer.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(writer.exitCode(), 0) << lines.mid(std::max<qsizetype>(0, lines.size() - 5)).join('\n').toStdString();
  ASSERT_FALSE(lines.isEmpty());
}

// A writer of the project file and its undo backup killed 200 times at random
// moments: each kill leaves whole versions only, and the leftovers of the save
// in flight go at the next start (the helper checks every kill, see there).
TEST_F(IniFileTest, KilledInTheMiddleOfSavesAndBackupsLeavesWholeFiles) {
  const int seed = int(QRandomGenerator::global()->bounded(1, 1 << 30));
  SCOPED_TRACE("seed " + std::to_string(seed));
  QStringList lines;
  ASSERT_NO_FATAL_FAILURE(runKillWriter({path("album"), "200", QString::number(seed)}, lines));
  EXPECT_TRUE(lines.last().startsWith("200 kills, all whole")) << lines.last().toStdString();
  // The kills came while saving: the file moved on through many versions.
  const IniFile sys(path("album/sys.dat"));
  EXPECT_GT(sys.ReadString("data", "k1", "").size(), 400);
  EXPECT_GE(lines.size(), 201);
}

// The same with commands of 25 writes each, saved when the command's guard
// returns: a kill between two commands leaves every write of the last one on
// disk, a kill during one leaves it whole before or after.
TEST_F(IniFileTest, KilledBetweenCommandsLeavesEveryWriteOfTheLastOneWhole) {
  const int seed = int(QRandomGenerator::global()->bounded(1, 1 << 30));
  SCOPED_TRACE("seed " + std::to_string(seed));
  QStringList lines;
  ASSERT_NO_FATAL_FAILURE(runKillWriter({path("album"), "100", QString::number(seed), "commands"}, lines));
  EXPECT_TRUE(lines.last().startsWith("100 kills, all whole")) << lines.last().toStdString();
  const IniFile sys(path("album/sys.dat"));
  EXPECT_GT(sys.ReadString("data", "k24", "").size(), 400);
}

}  // namespace ini_file_test
