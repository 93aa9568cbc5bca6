#include <gtest/gtest.h>

#include <QStringDecoder>

#include "platform/gbk.h"

namespace gbk_test {

// How the system's decoders read a text by itself: GBK, or GB18030 where GBK
// finds an error.
QString systemReading(QByteArrayView bytes) {
  QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
  const QString text = gbk.decode(bytes);
  if (!gbk.hasError()) return text;
  QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
  return gb18030.decode(bytes);
}

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out += char(v);
  return out;
}

// Every pair of bytes that begins with a byte above ASCII, alone and between
// other characters, and each lead byte's codes all in one text (whole and cut
// inside its last code), read as the system's decoders read them.
TEST(Gbk, EveryCodeReadsAsTheSystemDecoderReadsIt) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    QByteArray row;
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const QByteArray pair = bytes({lead, trail});
      const QByteArray between = "a" + pair + "\xd6\xf7";
      ASSERT_EQ(Gbk::decode(pair), systemReading(pair)) << pair.toHex().constData();
      ASSERT_EQ(Gbk::decode(between), systemReading(between)) << between.toHex().constData();
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) row += pair;
    }
    ASSERT_EQ(Gbk::decode(row), systemReading(row)) << lead;
    ASSERT_EQ(Gbk::decode(row.chopped(1)), systemReading(row.chopped(1))) << lead;
  }
}

TEST(Gbk, TextsOfEveryKindReadAsTheSystemDecoderReadsThem) {
  const QString zhu = QString::fromUtf8("\u4e3b");
  const QString smile = QString::fromUtf8("\U0001F600");
  const QByteArray written = Gbk::encode(zhu + "a" + smile);  // GB18030's four-byte form for what GBK lacks
  const struct {
    const char* name;
    QByteArray text;
    QString reads;  // when known apart from the decoders
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "caption=Hello\r\n", "caption=Hello\r\n"},
      {"codes and ASCII", "\xd6\xf7\xb0\xb4\xc5\xa5 1\r\n\xcd\xcb", QString::fromUtf8("主按钮 1\r\n退")},
      {"a NUL between codes", bytes({0xD6, 0xF7, 0, 0xD6, 0xF7}), zhu + QChar(0) + zhu},
      {"lone lead byte at the end", "ab\xd6", {}},
      {"lone lead byte alone", "\x81", {}},
      {"lead byte before a line break", "\xd6\r\n", {}},
      {"0x80", "x\x80y", QString::fromUtf8("x\u20acy")},
      {"0x80 after a code", "\xd6\xf7\x80", zhu + QString::fromUtf8("\u20ac")},
      {"0xFF", "a\xff", {}},
      {"0xFF as trail byte", "\xd6\xff", {}},
      {"0x7F as trail byte", "\xd6\x7f", {}},
      {"a four-byte form", "\x81\x30\x81\x30", QString::fromUtf8("\u0080")},
      {"four-byte forms we wrote", written, zhu + "a" + smile},
      {"four-byte form cut short", written.chopped(1), {}},
      {"user-defined area", "\xaa\xa1\xfe\xfe", {}},
  };
  for (const auto& c : cases) {
    const QString read = Gbk::decode(c.text);
    EXPECT_EQ(read, systemReading(c.text)) << c.name;
    if (!c.reads.isNull()) {
      EXPECT_EQ(read, c.reads) << c.name;
    }
    EXPECT_EQ(Gbk::decode(c.text), read) << c.name << ": again";
  }
}

// ASCII is looked at several bytes at a time: a byte of 0x80 or more is seen
// wherever it stands, in texts shorter and longer than one step.
TEST(Gbk, AByteOfGbkIsSeenWhereverItStands) {
  for (int length = 0; length <= 19; ++length) {
    QByteArray text(length, 'a');
    EXPECT_TRUE(Gbk::isAscii(text)) << length;
    for (int at = 0; at < length; ++at)
      for (char high : {'\x80', '\xFF', '\xD6'}) {
        QByteArray marked = text;
        marked[at] = high;
        EXPECT_FALSE(Gbk::isAscii(marked)) << length << " at " << at;
        EXPECT_FALSE(Gbk::isAscii(QByteArrayView(marked).sliced(at))) << length << " from " << at;
      }
  }
}

}  // namespace gbk_test
