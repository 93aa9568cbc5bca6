#pragma once
// Picture sections: one step applies any of them to its picture box.
#include <QString>

#include "project/display_rules.h"

class Image;
class PictureDecodes;
class ProjectKeys;
struct PictureLayout;

struct PictureMember {
  // The members whose step differs from the common one.
  enum Variant {
    Plain,
    Decoration,   // pic1..pic5: no cursor
    Changing,     // changeforpic: time/page1, timer, ChangeImageIndex
    TitleBar,     // picforcaption: align "altop", no stretch
    Shared,       // allpic: transparent sets Center
  };
  QString section;
  Image* image = nullptr;
  int defaultHeight = 48;
  int defaultWidth = 48;
  ShowRule rule;
  Variant variant = Plain;
};

// Applies the member's section under the `visible` guard (exactly "true"):
// top/left/height/width, cursor, the picture file (kept when missing or
// unreadable), autosize, proportional, transparent, stretch, then the show rule.
// The picture is decoded for the box as the section leaves it.
void ApplyPictureSection(const ProjectKeys& keys, const PictureMember& member);

// The layout the member's box has once its section is applied.
PictureLayout PictureSectionLayout(const ProjectKeys& keys, const PictureMember& member);
// Adds the picture the section would load, with that layout, to `decodes`.
void ListPictureSection(const ProjectKeys& keys, const PictureMember& member, PictureDecodes& decodes);
