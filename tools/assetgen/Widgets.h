// Widgets: the button, panel and icon vocabulary shared by the menu and play-scene sprites,
// so every screen speaks one visual language (jade, gold, cinnabar on ivory and umber).
#pragma once

#include <functional>
#include <string>

#include "Faces.h"
#include "Paint.h"

namespace assetgen {

// Palette of the interface.
constexpr Rgb kJade = Hex(0x23917A);
constexpr Rgb kGold = Hex(0xE9B440);
constexpr Rgb kCinnabar = Hex(0xC8432E);
constexpr Rgb kIndigo = Hex(0x33427E);
constexpr Rgb kPlum = Hex(0x7A3F8F);
constexpr Rgb kUmber = Hex(0x3A2518);
constexpr Rgb kCream = Hex(0xFFF6E2);

using Icon = std::function<void(cairo_t*)>;  // draws in [-1, 1]^2 with the current source

// A round glossy button filling a size x size sprite, icon in cream on top.
void RoundButton(cairo_t* cr, double size, Rgb base, const Icon& icon);
// A wide pill button with an icon disc on the left and a label.
void PillButton(cairo_t* cr, double w, double h, Rgb base, const Icon& icon,
                const std::string& label);
// A parchment panel with a gold frame, filling (x, y, w, h).
void Panel(cairo_t* cr, double x, double y, double w, double h);
// A ribbon banner centred at (cx, cy) with a label; tails fold behind at both ends.
void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb base,
            const std::string& label);
// Gold lettering with a dark outline and soft shadow, fitted into the box.
void GoldLettering(cairo_t* cr, const std::string& text, const char* family, double cx, double cy,
                   double maxW, double maxH);

// Renders one face to a square surface of `pixels` (for sprites that show a tile).
SurfacePtr RenderFace(const FaceDef& face, int pixels);
// A cube in oblique view: front face shows `face`, top and right sides in ivory shades.
// (x, y) is the front face's top-left corner, `s` its edge.
void ObliqueCube(cairo_t* cr, cairo_surface_t* face, double x, double y, double s);

// Icons, all in [-1, 1]^2.
void IconSpeaker(cairo_t* cr, bool on);
void IconQuestion(cairo_t* cr);
void IconStyle(cairo_t* cr);
void IconHome(cairo_t* cr);
void IconChevron(cairo_t* cr, int direction, bool fast);  // direction -1 left, +1 right
void IconBulb(cairo_t* cr);
void IconShuffle(cairo_t* cr);
void IconPlay(cairo_t* cr);
void IconAgain(cairo_t* cr);
void IconPause(cairo_t* cr);
void IconDie(cairo_t* cr);  // a die in perspective, its own colours on the faces
void IconPadlock(cairo_t* cr, Rgb body);                     // draws its own colours
void IconStar(cairo_t* cr, double cx, double cy, double r);  // path only
void IconTrophy(cairo_t* cr);
void IconCubes(cairo_t* cr, int count);  // 1, 3 or 6 small cubes stacked

}  // namespace assetgen
