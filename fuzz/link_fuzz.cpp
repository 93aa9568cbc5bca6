// libFuzzer target of the link files: arbitrary bytes as the link file of a
// main control, read (counts, pages, items, stored paths) and written (pages
// saved and deleted at fuzzed page numbers and counts). A stored path that
// stays inside the album (AlbumPath::staysInside) resolves under the album.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "album_files/album_path.h"
#include "fuzz_input.h"
#include "links/link_file.h"
#include "platform/error.h"

namespace {

QString album() {
  static const QString folder = [] {
    const QString root = fuzzAlbum();
    QDir().mkpath(root + QStringLiteral("/DATA/Pic"));
    QFile f(root + QStringLiteral("/DATA/Pic/One.JPG"));
    f.open(QIODevice::WriteOnly);
    return root;
  }();
  return folder;
}

void checkStored(const QString& stored) {
  if (stored.isEmpty() || !AlbumPath::staysInside(album(), stored)) return;
  const QString resolved = AlbumPath::resolve(album(), stored);
  if (!resolved.startsWith(album() + QLatin1Char('/'))) {
    fprintf(stderr, "link fuzz: \"%s\" stays inside but resolves to \"%s\"\n", qPrintable(stored),
            qPrintable(resolved));
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const LinkKind kind = LinkKind(in.byte() % 3);
  const int32_t page = in.int32();
  const int32_t count = in.int32();
  const int writes = in.byte() % 4;
  const QString stored = LinkFile::storedName(kind, 1);
  {
    QFile f(AlbumPath::resolve(album(), stored));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    f.write(in.bytes());
  }
  try {
    LinkFile file = LinkFile::open(album(), kind, 1);
    const int pages = file.count(LinkSet::TitlesAndPictures);
    const int linkPages = file.playPageCount();
    (void)file.counterText(LinkSet::Links);
    for (int p : {1, 2, pages, linkPages, page}) {
      for (int i = 0; i <= LinkFile::kItems + 1; ++i) {
        const LinkItem item = file.item(p, i);
        checkStored(item.picture);
        checkStored(item.link);
        (void)file.has(LinkField::Title, p, i);
      }
    }
    QString text;
    (void)LinkFile::readText(album(), page, LinkFile::linkCode(kind, 1), count, text);
    for (int w = 0; w < writes; ++w) {
      switch (w) {
        case 0: file.saveTitlePage(page, {QStringLiteral("t")}, {QStringLiteral("\\data\\pic\\one.jpg")}, count); break;
        case 1: file.saveLinkPage(page, {QStringLiteral("\\data\\a.doc")}, count); break;
        case 2: file.deleteLastPage(count % 2 ? LinkSet::Links : LinkSet::TitlesAndPictures, count % 64); break;
      }
    }
  } catch (const Error&) {
  }
  return 0;
}
