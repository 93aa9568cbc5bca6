/*
 * Moves pages of twenty items between the link editor's boxes and the link file. Titles with
 * pictures form one set and links the other, each with its own current page and total, held as
 * label captions on the form. load starts both sets at page 1; previous, next and deleteLast
 * change the captions and then call refill, which reads the page they name. add only prepares an
 * empty page, and the file changes only in save and deleteLast.
 */
#include "links/link_editor_pages.h"

#include <QStringList>
#include <algorithm>

#include "links/link_editor_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/str_to_int.h"
#include "platform/label.h"
#include "platform/services.h"

namespace {

// Boxes of a field: titles Edit1.., pictures Edit21.., links Edit41...
int firstEdit(LinkField field) {
  // Each field owns a run of twenty boxes, so item i is at first + i - 1: the link of item 5 is in
  // Edit45.
  switch (field) {
    case LinkField::Title: return 1;
    case LinkField::Picture: return 21;
    case LinkField::Link: return 41;
  }
  return 1;
}

// The key families of a set, in the order they are read and written.
QList<LinkField> fieldsOf(LinkSet set) {
  if (set == LinkSet::Links) return {LinkField::Link};
  return {LinkField::Title, LinkField::Picture};
}

const QString kEmptyFirstLink =
    QStringLiteral("第1项没有连接文件，本页连接没有保存：请先给第1项选择连接文件。");

}  // namespace

LinkEditorPages::LinkEditorPages(TForm8& form) : form_(form) {}

// The kind is read from Label63 on each call. Any other text there gives no kind, and the callers
// then leave the file alone.
std::optional<LinkKind> LinkEditorPages::kind() const {
  const QString text = form_.Label63->caption();
  for (LinkKind k : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    if (text == LinkFile::kindName(k)) return k;
  return std::nullopt;
}

Label* LinkEditorPages::current(LinkSet set) const {
  return set == LinkSet::Links ? form_.Label28 : form_.Label23;
}

Label* LinkEditorPages::total(LinkSet set) const {
  return set == LinkSet::Links ? form_.Label31 : form_.Label26;
}

// Opens the file anew for each operation, by the name held in LinkEditorIni; while that is not
// open, a LinkFile without a name is returned.
LinkFile LinkEditorPages::file(LinkKind kind) const {
  if (!form_.LinkEditorIni.isOpen()) return LinkFile();
  return LinkFile(form_.LinkEditorIni.fileName(), kind);
}

int LinkEditorPages::number(const Label* label) {
  return StrToInt(label->caption());
}

void LinkEditorPages::setCount(LinkSet set, int value) {
  total(set)->setCaption(QString::number(value));
}

void LinkEditorPages::load() {
  const std::optional<LinkKind> k = kind();
  if (!k) return;
  const LinkFile f = file(*k);
  form_.Label23->setCaption(QStringLiteral("1"));
  form_.Label28->setCaption(QStringLiteral("1"));
  // A file without its header counts 0 pages, so that its first save works.
  for (LinkSet set : {LinkSet::TitlesAndPictures, LinkSet::Links})
    setCount(set, std::clamp(f.count(set, 0), 0, kMaxPages));
  for (LinkField field : {LinkField::Title, LinkField::Picture, LinkField::Link}) {
    if (!LinkFile::kindHas(*k, field)) continue;
    for (int i = 1; i <= LinkFile::kItems; ++i)
      form_.edit(firstEdit(field) + i - 1)->setText(f.read(field, 1, i));
  }
}

void LinkEditorPages::save(LinkSet set) {
  // Indexed by the enum value of the field, so the three LinkField values must stay 0 to 2.
  QStringList values[3];
  for (LinkField field : {LinkField::Title, LinkField::Picture, LinkField::Link})
    for (int i = 1; i <= LinkFile::kItems; ++i)
      values[int(field)] << form_.edit(firstEdit(field) + i - 1)->text();

  if (set == LinkSet::Links && values[int(LinkField::Link)].first().isEmpty()) {
    // Stored albums rely on an empty first link meaning "nothing saved".
    Services::messages().show(kEmptyFirstLink);
    return;
  }
  const int count = number(total(set));
  const int page = number(current(set));
  // A page just past the total is a new one and raises the total. With total 3 and page 4, the
  // label becomes 4, while the save below still gets the old count 3. Saving an existing page
  // leaves the total alone.
  if (count == page - 1) setCount(set, count + 1);
  const std::optional<LinkKind> k = kind();
  if (!k) return;
  LinkFile f = file(*k);
  if (set == LinkSet::Links)
    f.saveLinkPage(page, values[int(LinkField::Link)], count);
  else
    f.saveTitlePage(page, values[int(LinkField::Title)], values[int(LinkField::Picture)], count);
}

void LinkEditorPages::clear(LinkSet set) {
  const int first = set == LinkSet::Links ? 41 : 1;
  const int last = set == LinkSet::Links ? 60 : 40;
  for (int n = first; n <= last; ++n) form_.edit(n)->setText(QString());
}

// The total stays as it is until save, so an added page that is not saved leaves no trace in the
// file. The sum is done in 64 bits so that adding 1 cannot overflow.
void LinkEditorPages::add(LinkSet set) {
  clear(set);
  current(set)->setCaption(QString::number(qint64(number(total(set))) + 1));
}

// Removes the last page, whichever page is shown, and then shows the new last one: with three
// pages, total and current both become 2. The captions must change before refill, which takes its
// page from them.
void LinkEditorPages::deleteLast(LinkSet set) {
  const int n = number(total(set));
  const std::optional<LinkKind> k = kind();
  if (n > 0 && k) {
    LinkFile f = file(*k);
    f.deleteLastPage(set, n);
    setCount(set, n - 1);
    current(set)->setCaption(total(set)->caption());
    refill(set, *k);
  }
  // After the only page is deleted the current page would read 0. Page 1 with total 0 is the state
  // in which save counts a new first page.
  if (number(total(set)) == 0) current(set)->setCaption(QStringLiteral("1"));
}

// The boxes are refilled from the file, so edits not saved before changing the page are lost; the
// same holds for next.
void LinkEditorPages::previous(LinkSet set) {
  const int page = number(current(set));
  const std::optional<LinkKind> k = kind();
  if (page <= 1 || !k) return;
  current(set)->setCaption(QString::number(page - 1));
  refill(set, *k);
}

void LinkEditorPages::next(LinkSet set) {
  const int page = number(current(set));
  const std::optional<LinkKind> k = kind();
  // A page being added lies past the total, so next does nothing there.
  if (page >= number(total(set)) || !k) return;
  current(set)->setCaption(QString::number(page + 1));
  refill(set, *k);
}

void LinkEditorPages::refill(LinkSet set, LinkKind k) {
  const LinkFile f = file(k);
  const int page = number(current(set));
  for (LinkField field : fieldsOf(set)) {
    // Boxes of a field this kind does not have keep their text.
    if (!LinkFile::kindHas(k, field)) continue;
    for (int i = 1; i <= LinkFile::kItems; ++i)
      form_.edit(firstEdit(field) + i - 1)->setText(f.read(field, page, i));
  }
}
